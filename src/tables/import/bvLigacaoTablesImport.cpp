#include "tables/import/bvLigacaoTablesImport.h"

#include "entities/company/Controller.Bairro.h"
#include "payment/road/bvGanchosPagamento.h"
#include "tables/import/uFuncoesImportaPedido.h"
#include "till/bvGanchosPDV.h"

namespace bv {

void LigaTablesImport()
{
  pdv::ganchos::ChamaImportacao = &TFuncoesImportaPedido::ChamaImportacao;
  pagamento::ganchos::TaxaBairroCliente = [](int codcliente) { return TController_Bairro::TaxaBairroCliente(codcliente); };
}

} // namespace bv
