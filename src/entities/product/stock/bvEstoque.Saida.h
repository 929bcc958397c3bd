#pragma once
// Stock out for the items of sales, table and comanda orders and deliveries, its give-back on
// cancellation, and the stock check before an item is registered. An item's own balance gives when it
// covers the quantity; otherwise a linked product ("Produto Baixar", "Acréscimo") gives, or a composite
// product is produced from its recipe when the shop asks for it, or the own balance goes negative.
//
// Every item and document operation is one transaction (joining the caller's): the item rows are locked,
// the balances move, and only then are the item's stock flags written, so a failure changes nothing and
// two tills never move the same item twice.
#include "entities/product/DTO.SaldoProduto.h"
#include "entities/product/stock/bvEstoque.Producao.h"

namespace bv::db {
class Query;
}

// What the stock check reads first: the product's balance row (Codproduto 0 when there is none) and the
// shop's stock settings (Configuracao false when the settings row is missing).
struct TSaldoEConfigEstoque {
  TSaldoProduto Saldo;
  bool Configuracao = false;
  bool EstoqueNegativo = false;
  bool BaixaRestaurante = false;
  bool BaixaComposicao = false;
};
// That read as part of a caller's own statement (PostgreSQL): a relation of one row for the product of
// the parameter :codproduto_estoque, to be joined as "cross join lateral (<text>) alias", its columns
// named "estoque_*"; SaldoEConfigEstoqueDe reads them back from the caller's current row.
QString SqlSaldoEConfigEstoque();
TSaldoEConfigEstoque SaldoEConfigEstoqueDe(bv::db::Query& q);

class ibvEstoqueSaida {
public:
  virtual ~ibvEstoqueSaida() = default;
  // Whether stock allows selling the quantity; moves nothing.
  virtual bool VerificarQuantidade(TTipoMovimentacao Tipo, int32_t CodProduto, double Quantidade) = 0;
  // The same on the balance and settings read beforehand (SqlSaldoEConfigEstoque); what else a linked
  // product or a recipe needs is read here.
  virtual bool VerificarQuantidade(TTipoMovimentacao Tipo, int32_t CodProduto, double Quantidade,
                                   const TSaldoEConfigEstoque& lido) = 0;
  // Takes the item's stock out unless it already was (or its kind or CFOP moves none).
  virtual void BaixaItem(TTipoMovimentacao Tipo, int32_t Sequencia) = 0;
  // Gives back what the item took, once; LimpaDadosEstoque leaves it as never moved.
  virtual void VoltaItem(TTipoMovimentacao Tipo, int32_t Sequencia, bool LimpaDadosEstoque) = 0;
  // VoltaItem for every item of the document, all or none.
  virtual void VoltaOperacao(TTipoMovimentacao Tipo, int32_t CodOperacao, bool LimpaDadosEstoque) = 0;
  // Takes out again every item of the document that was taken out and given back.
  virtual void BaixaOperacaoQueJaVoltouEstoque(TTipoMovimentacao Tipo, int32_t CodOperacao,
                                               bool LimpaDadosEstoque) = 0;
};

std::shared_ptr<ibvEstoqueSaida> NovoEstoqueSaida(std::shared_ptr<ibvEstoqueProducao> producao,
                                                  bv::db::Connection* conn = nullptr);
