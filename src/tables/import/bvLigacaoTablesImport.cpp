/*
 * Assigns the order import's start routine and the lookup of a sale's delivery fee to hooks, which
 * must happen before either is called.
 */
#include "tables/import/bvLigacaoTablesImport.h"

#include "entities/order/Controller.Entrega.h"
#include "payment/road/bvGanchosPagamento.h"
#include "tables/import/uFuncoesImportaPedido.h"
#include "till/bvGanchosPDV.h"

namespace bv {

void LigaTablesImport()
{
  pdv::ganchos::ChamaImportacao = &TFuncoesImportaPedido::ChamaImportacao;
  pagamento::ganchos::TaxaEntregaImportada = [](int codvenda) { return TController_Entrega::TaxaEntregaDaVenda(codvenda); };
}

} // namespace bv
