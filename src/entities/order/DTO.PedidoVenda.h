#pragma once
// A sales order (DAV) taken in the back office or the apps (table pedidovenda), read with its customer's
// name and its form of payment's description. The till never creates or deletes one: it imports it into a
// sale, marks it invoiced and links it to that sale, and unlinks it when the sale is cancelled.
#include "persistence/bvEntidade.h"
#include "persistence/bvNullable.h"
#include "platform/rtl/DateTime.h"

class TPedidoVenda final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Empresa_id = 0; // cloud side only
  int32_t Codpedidovenda = 0;
  int32_t Idnuvem = 0; // the cloud row's id
  int32_t Codpedidoweb = 0;
  bool Pedidoexportadonuvem = false;
  int32_t Codcliente = 0;
  int32_t Cliente_ID = 0; // cloud side only
  int32_t Codvendedor = 0;
  int32_t Usuario_id = 0; // cloud side only
  QString Tipo;
  QString Status; // "A" open, "P" ready, "F" finished
  QString Condicional;
  TDate Dataentrega;
  TDate Datapedido; // a date column: a date, so no time part is lost on the way
  TTime Horapedido;
  double Valortotalprodutos = 0;
  double Acrescimo = 0;
  double Desconto = 0;
  double Valortotalpedido = 0;
  QString Observacao;
  QString Faturamento;
  bool Stpedido = false;
  bool Tipobonificacaoapp = false;
  int32_t QtdProduto = 0;
  double QtdTotal = 0;
  QString Razaosocialnome; // the customer's, read only
  double ValorSt = 0;
  double DescontoPorcentagem = 0;
  double AcrescimoPorcentagem = 0;
  int32_t CodFormaPagamento = 0;
  int32_t FormaPagamentoApp_Id = 0; // cloud side only
  bool Contagem = false;
  QString FormaPagamento; // the form of payment's description, read only
  int32_t IdApp = 0;
  QString Imei;
  int32_t Natureza_Id = 0;  // cloud side only
  QString Estado;           // cloud side only
  QString Tipo_Pagamento;   // cloud side only
  TDateTime Created_at;
  TDateTime Updated_at;
  int32_t CodMovimentoAcumulado = 0; // cloud side only: the till opening
  int32_t Codmovimentoapp = 0;       // cloud side only
  bool Entrega = false;
  double TaxaDeEntrega = 0;
  int32_t CodVenda = 0;
  int32_t CodCupomDesconto = 0;
  double ValorCupomDesconto = 0;
  QString NumeroNfEcf; // the importing sale's codvenda as text; empty while not imported
  bv::Nullable<bool> ProntaEntrega;
  double DescontoAcrescimo = 0;
  bv::Nullable<double> Total_Deb_Cred;

  // The signed net adjustment of the header: DescontoAcrescimo when set, else Acrescimo - Desconto.
  double DescontoAcrescimoLiquido() const;
};
