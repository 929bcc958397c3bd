#include "tables/dialogs/ui/bvLigacaoTablesDialogsUi.h"

#include "payment/road/bvGanchosPagamento.h"
#include "tables/dialogs/ui/uDadosEntregaVenda.h"

void bv::LigaTablesDialogsUi()
{
  bv::pagamento::ganchos::EditaDadosEntrega = &TFDadosEntregaVenda::Edita;
}
