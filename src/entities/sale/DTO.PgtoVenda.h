#pragma once
// One payment line of a sale (table pgtomovimentoecf), read with its form of payment (an inner join: a
// line whose form of payment is gone is not found). Lines are never deleted: a line that no longer counts
// is stored with Cancelado set.
#include "persistence/bvEntidade.h"

class TPgtoVenda final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Empresa_id = 0;
  int32_t Codpgtomovimentoecf = 0;
  int32_t Codvenda = 0;
  int32_t Venda_Id = 0;
  int32_t Codformapagamento = 0;
  int32_t FormaPagamentoApp_Id = 0;
  QString FormaPagamento;
  QString NomePagamentoNfce;
  double Valorpago = 0;
  double Troco = 0;
  QString Ecf;
  bool Vinculado = false;
  bool Cancelado = false;
  TDateTime Datahora;
  QString Nsu;
  int32_t Codcaixa = 0;
  bool Prazo = false;
  bool Cheque = false;
  bool Tef = false;
  bool Guiacheque = false;
  bool Cartaopos = false;
  int32_t Codmovimentoacumulado = 0;
  QString Status;
  QString Pay_tipo_operacao;
  double ValorDescontoCupom = 0;
  double ValorAcrescimoCupom = 0;
  int32_t CodPromocao = 0;
  int32_t CodRespostaTef = 0;
  int32_t CodRespostaTefCancelamento = 0;
  bool PixPsp = false;
  int32_t CodPedidoVenda = 0;
  int32_t CodPgtoPedidoVenda = 0;
  bool PdvLivroCaixa = false;
  int32_t CodPlanoDeContasCaixa = 0;
  QString TipoTratamento;
  int32_t Sequenciaapp = 0;
  QString Imei;
  QString pay_cnpj;
  QString pay_bandeira;
  QString pay_cartao;
  QString pay_operacao;
  QString pay_valor;
  QString pay_tipo;
  QString pay_data;
  QString pay_hora;
  QString pay_nsu;
  QString pay_aid;
  QString pay_ns;
  QString pay_parcelas;
  QString pay_atk;
  QString pay_documentovinculado;
  QString pix_psp;
  QString pix_chave;
  QString pix_pagador;
  QString pix_pagador_documento;
  QString pix_endtoendid;
  QString pix_txid;
  QString RespostaSipag;
  bool CanceladoPos = false;
  bv::Nullable<TDateTime> CanceladoPos_Data;
  QString ArqBackup;
  bv::Nullable<int32_t> Codtransacaopagamento;
  bv::Nullable<int32_t> Codpedidocomanda;
};
