#pragma once
// A receivable instalment (table contasareceber on both sides). The key column is spelled
// codcontasarecebeer; the columns of other tables that point to it, codcontasareceber. Situacao "0" is
// open, "1" settled.
#include "persistence/bvEntidade.h"

class TContasaReceber final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Empresa_id = 0;
  int32_t Codcontasarecebeer = 0;
  int32_t Codvenda = 0;
  int32_t Codnfcom = 0;
  QString Documento;
  int32_t Codplanoconta = 0;
  int32_t Codformapagamento = 0;
  int32_t Codcliente = 0;
  TDate Dataemissao;
  TDate Datavencimento;
  QString Parcela;
  double Valor = 0;
  double Valortotal = 0;
  double Valorresto = 0;
  QString Situacao;
  QString Portador;
  int32_t Codpgtomovimentoecf = 0;
  int32_t Codpedidovenda = 0;
  int32_t CodPgtoPedidoVenda = 0;
  int32_t Resto = 0;
  bv::Nullable<TDate> DataRecebido;
  bv::Nullable<int32_t> CodVendedorQuitacao;
  bv::Nullable<TDate> DataQuitacao;
  bv::Nullable<QString> HoraQuitacao;
  double ValorRecebido = 0;
  bool ParcelaReaberta = false;
  bool ParcelaReabertaGrupoQuitacao = false;
  TDateTime Created_at;
  TDateTime Updated_at;
};
