#pragma once
// A delivery ("ENTREGA") or counter order ("BALCAO") (table entrega; the cloud side venda_caixas). The
// employee, the delivery person and the customer with the address are read through the PostgreSQL joins.
// "Fechada" without a sale is ready to be billed; CodVenda names the sale that settled it.
#include "persistence/bvEntidade.h"
#include "platform/rtl/DateTime.h"

class TEntrega final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Codentrega = 0;
  int32_t Empresa_id = 0;
  int32_t Codcliente = 0;
  int32_t Codcaixa = 0;
  int32_t Codmovimentoacumulado = 0;
  int32_t Codmovimentoapp = 0;
  int32_t Codpedidoapp = 0;
  QString Uuid;
  QString MotivoCancelamento;
  int32_t Sequencia = 0;
  int32_t Sequenciadiariabalcao = 0;
  int32_t Sequenciadiariaentrega = 0;
  TDateTime Datahorafechamento;
  TDateTime Datahorasolicitacao;
  bool Ficha = false;
  bool Fichaapp = false;
  bool IngressoApp = false;
  QString Imei;
  QString Observacoes;
  QString Status;
  QString Etapa;
  TDateTime Datahoraetapa;
  int32_t Codintegracao = 0;
  double Taxaentrega = 0;
  double Taxatotalgeral = 0;
  QString Tipo;
  double Totalprodutos = 0;
  double Troco = 0;
  int32_t CodFuncionario = 0;
  int32_t Natureza_Id = 0;
  TDateTime Created_at;
  TDateTime Updated_at;
  bool Fechada = false;
  double AcrescimoEntrega = 0;
  double DescontoEntrega = 0;
  int32_t CodVenda = 0;
  TDate DataUtilizacao;
  int32_t CodCupomDesconto = 0;
  double ValorCupomDesconto = 0;
  bv::Nullable<int32_t> CodPolling;
  QString Funcionario;
  bv::Nullable<int32_t> CodFuncionarioEntrega;
  bv::Nullable<QString> Entregador;
  bv::Nullable<QString> Cliente;
  bv::Nullable<QString> Endereco;
};
