/*
 * Reads, sums and stores a sale's payment lines, and brings the sale up to date after its NFC-e
 * changes. Each read starts from a new DAO of GetDao and adds its filters before Find. The counts
 * and sums leave out cancelled lines, while DaoPagamentos lets the caller choose.
 * AtualizaVendaAposNFCe touches no payment line: it hands the work to TController_Venda inside one
 * transaction.
 */
#include "entities/sale/Controller.PgtoVenda.h"

#include "entities/sale/Controller.Venda.h"
#include "persistence/bvConexao.h"
#include "persistence/bvTransacao.h"
#include "platform/db/DbError.h"
#include "platform/rtl/BrFormat.h"
#include "platform/rtl/Exceptions.h"

using namespace bv;
using T = TPgtoVenda;

ibvDAO<T> TController_PgtoVenda::GetDao(db::Connection* conn)
{
  return NewDAO<T>(conn, true);
}

std::unique_ptr<T> TController_PgtoVenda::Get(int32_t Codpgtomovimentoecf, db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->AddWhere(&T::Codpgtomovimentoecf, Codpgtomovimentoecf).Find(1);
  return dao->First();
}

// The two flags are alternatives to each other, while the sale and the not-cancelled filter must
// both hold. A line flagged both Prazo and Cheque is one row, so it counts once.
int TController_PgtoVenda::PossuiPrazoOuCheque(int32_t codvenda, db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->AddWhere(&T::Codvenda, codvenda)
      .AddWhere(&T::Cancelado, false)
      .AddWhereOr({CampoValor(&T::Prazo, true), CampoValor(&T::Cheque, true)})
      .Find(0);
  return dao->Itens().Count();
}

int TController_PgtoVenda::PossuiPagamento(int32_t codvenda, db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->AddWhere(&T::Codvenda, codvenda).AddWhere(&T::Cancelado, false).Find(0);
  return dao->Itens().Count();
}

ibvDAO<T> TController_PgtoVenda::DaoPagamentos(int32_t codvenda, bool IncluirCancelados, db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->AddWhere(&T::Codvenda, codvenda);
  if (!IncluirCancelados) dao->AddWhere(&T::Cancelado, false);
  // In the order typed: an updated row would otherwise come back after the others.
  dao->Order(&T::Codpgtomovimentoecf);
  return dao;
}

std::unique_ptr<TObjectList<T>> TController_PgtoVenda::GetPagamentos(int32_t codvenda, bool IncluirCancelados,
                                                                      db::Connection* conn)
{
  auto dao = DaoPagamentos(codvenda, IncluirCancelados, conn);
  dao->Find(0);
  return dao->ItensCopia();
}

// The database does the sum, and the total comes back in Valorpago of a single result row, which
// is no payment line. Change is not taken off here; GetTotalLiquido does that.
double TController_PgtoVenda::GetTotalPago(int32_t codvenda, db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->CamposAgrupado({NovoCampoAgrupado(Membro<T>(&T::Valorpago).Nome(), TCATSum)})
      .AddWhere(&T::Codvenda, codvenda)
      .AddWhere(&T::Cancelado, false)
      .Find(1);
  return dao->Itens().Count() > 0 ? dao->Itens()[0].Valorpago : 0;
}

double TController_PgtoVenda::GetTotalLiquido(int32_t codvenda, db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->CamposAgrupado({NovoCampoAgrupado(Membro<T>(&T::Valorpago).Nome(), TCATSum),
                       NovoCampoAgrupado(Membro<T>(&T::Troco).Nome(), TCATSum)})
      .AddWhere(&T::Codvenda, codvenda)
      .AddWhere(&T::Cancelado, false)
      .Find(1);
  const auto somas = dao->First();
  // Money in the exact type: 55.50 - 5.50 is 50.00, never 49.999...
  const Currency liquido = Currency(somas->Valorpago) - Currency(somas->Troco);
  return RoundABNT(liquido, 2).ToDouble();
}

void TController_PgtoVenda::Salvar(T& Pagamento, db::Connection* conn)
{
  // Both arms pass the failure to db::Relanca with its text; that of a standard exception is read
  // as UTF-8.
  try {
    GetDao(conn)->InsertOrUpdate(Pagamento, 0);
  } catch (const Exception& e) {
    db::Relanca(e, e.Message());
  } catch (const std::exception& e) {
    db::Relanca(e, QString::fromUtf8(e.what()));
  }
}

void TController_PgtoVenda::AtualizaVendaAposNFCe(int32_t codvenda, db::Connection* conn, const QString* Status,
                                                  bool EstoqueMovido)
{
  if (codvenda <= 0) return;
  db::Connection* c = ConexaoOuPadrao(conn, QStringLiteral("TController_PgtoVenda.AtualizaVendaAposNFCe"));
  // One transaction holds both steps, so the sale's mark and its stock update are kept or undone
  // together. Status is passed on as it came, null included.
  EmTransacao(c, [&] {
    TController_Venda::DesmarcaSincronizado(codvenda, c);
    if (!EstoqueMovido) TController_Venda::AtualizaEstoqueVenda(codvenda, c, Status);
  });
}
