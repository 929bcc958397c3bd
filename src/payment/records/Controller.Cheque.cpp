#include "payment/records/Controller.Cheque.h"

#include "entities/sale/uVinculosVenda.h"

using namespace bv;

ibvDAO<TCheque> TController_Cheque::GetDao(db::Connection* conn)
{
  return NewDAO<TCheque>(conn, true);
}

void TController_Cheque::ExcluirPorPagamento(const TPgtoVenda& Pagamento, db::Connection* conn)
{
  venda::vinculos::ExcluirChequesPorPagamento(Pagamento, conn);
}

void TController_Cheque::DesvincularPagamento(const TPgtoVenda& Pagamento, db::Connection* conn)
{
  venda::vinculos::DesvincularCheques(Pagamento, conn);
}

void TController_Cheque::TransferirPagamento(int32_t CodPgtoNovo, int32_t CodPgtoAntigo, int32_t CodVendaNova,
                                             db::Connection* conn)
{
  venda::vinculos::TransferirCheques(CodPgtoNovo, CodPgtoAntigo, CodVendaNova, conn);
}
