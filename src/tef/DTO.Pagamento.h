#pragma once
// The payment record of the payment-terminal service (first version): the terminal's answer, and the
// transaction a cancellation names.
#include "persistence/bvEntidade.h"
#include "tef/DTO.RespostaTEF.h"

#include <memory>

class TPagamento final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t CodPagamento = 0;
  TDateTime DataHora;
  double Valor = 0;
  QString Imei;
  int32_t SequenciaApp = 0;
  bool Cancelado = false;
  QString Pay_Cnpj;
  QString Pay_Bandeira;
  QString Pay_Cartao;
  QString Pay_Operacao;
  QString Pay_Valor;
  QString Pay_Tipo;
  QString Pay_Data;
  QString Pay_Hora;
  QString Pay_Nsu;
  QString Pay_Aid;
  QString Pay_Ns;
  QString Pay_Parcelas;
  QString Pay_Tipo_Operacao;
  QString Pix_Psp;
  QString Pix_Chave;
  QString Pix_Pagador;
  QString Pix_Pagador_Documento;
  QString Pix_EndToEndId;
  QString Pix_TxId;
  int32_t CodMovimentoApp = 0;
  int32_t CodMovimentoAcumulado = 0;
  QString BrivantPay_Tipo;
  QString Pay_Atk;
  int32_t CodRespostaTef = 0;
  std::unique_ptr<TRespostaTEF> RespostaTef;
  QString Pay_DocumentoVinculado;
  QString RespostaSipag;
  bool CanceladoPos = false;
  bv::Nullable<TDateTime> CanceladoPos_Data;
};
