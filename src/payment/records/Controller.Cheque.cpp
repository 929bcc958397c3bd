#include "payment/records/Controller.Cheque.h"

using namespace bv;

ibvDAO<TCheque> TController_Cheque::GetDao(db::Connection* conn)
{
  return NewDAO<TCheque>(conn, true);
}

void TController_Cheque::ExcluirPorPagamento(const TPgtoVenda& Pagamento, db::Connection* conn)
{
  GetDao(conn)->Delete({CampoValor(&TCheque::Codvenda, Pagamento.Codvenda),
                        CampoValor(&TCheque::Codpgtomovimentoecf, Pagamento.Codpgtomovimentoecf)},
                       0);
}

void TController_Cheque::DesvincularPagamento(const TPgtoVenda& Pagamento, db::Connection* conn)
{
  GetDao(conn)->Update({NovoCampoValorNull(Membro<TCheque>(&TCheque::Codvenda).Nome()),
                        NovoCampoValorNull(Membro<TCheque>(&TCheque::Codpgtomovimentoecf).Nome())},
                       {CampoValor(&TCheque::Codvenda, Pagamento.Codvenda),
                        CampoValor(&TCheque::Codpgtomovimentoecf, Pagamento.Codpgtomovimentoecf)});
}

void TController_Cheque::TransferirPagamento(int32_t CodPgtoNovo, int32_t CodPgtoAntigo, int32_t CodVendaNova,
                                             db::Connection* conn)
{
  GetDao(conn)->Update({CampoValor(&TCheque::Codvenda, CodVendaNova),
                        CampoValor(&TCheque::Codpgtomovimentoecf, CodPgtoNovo)},
                       {CampoValor(&TCheque::Codpgtomovimentoecf, CodPgtoAntigo)});
}
