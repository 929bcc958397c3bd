#include "tables/import/bvLigacaoTablesImport.h"

#include "tables/import/uFuncoesImportaPedido.h"
#include "till/bvGanchosPDV.h"

namespace bv {

void LigaTablesImport()
{
  pdv::ganchos::ChamaImportacao = &TFuncoesImportaPedido::ChamaImportacao;
}

} // namespace bv
