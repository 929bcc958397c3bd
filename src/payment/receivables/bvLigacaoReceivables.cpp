/*
 * Points three hooks of the payment and till code at the receivables functions that serve them; it
 * has to run before the first call through any of them.
 */
#include "payment/receivables/bvLigacaoReceivables.h"

#include "payment/receivables/uReceber.h"
#include "payment/receivables/uReceberPagamento.h"
#include "payment/receivables/uRecargaCelularPDV.h"
#include "payment/road/bvGanchosPagamento.h"
#include "till/bvGanchosPDV.h"

void bv::LigaReceivables()
{
  bv::pagamento::ganchos::PreparaFinanceiroPagamento = &TReceberPagamento::PreparaFinanceiro;
  bv::pdv::ganchos::AbreContasAReceber = &TQuitaContaReceberRegras::AbreContasAReceber;
  bv::pdv::ganchos::RecargaCelularTEF = &TRecargaCelularPDV::EfetuaRecargaCelular;
}
