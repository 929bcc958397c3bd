#include "entities/product/Controller.SaldoProduto.h"

#include "persistence/bvConexao.h"
#include "platform/db/Query.h"
#include "platform/rtl/BrFormat.h"
#include "platform/rtl/Exceptions.h"

using namespace bv;
using T = TSaldoProduto;

namespace {

QString SemProduto(int32_t codproduto)
{
  return QStringLiteral("Produto %1 não encontrado").arg(codproduto);
}

// The stored balance has 4 places already, so adding the rounded quantity in the statement gives the
// rounded balance plus the rounded quantity.
double Move(int32_t codproduto, double delta, db::Connection* conn)
{
  db::Query q(ConexaoOuPadrao(conn, QStringLiteral("TController_SaldoProduto")));
  q.SetSQL(QStringLiteral("update produto set quantidade = round(coalesce(quantidade, 0), 4) + :delta "
                          "where codproduto = :codproduto returning quantidade"));
  q.ParamByName(u"delta").SetAsFloat(RoundABNT(delta, 4));
  q.ParamByName(u"codproduto").SetAsInteger(codproduto);
  q.Open();
  if (q.IsEmpty()) throw Exception(SemProduto(codproduto));
  return q.Fields(0).AsFloat();
}

} // namespace

ibvDAO<T> TController_SaldoProduto::GetDao(db::Connection* conn)
{
  return NewDAO<T>(conn, true);
}

std::unique_ptr<T> TController_SaldoProduto::GetSaldo(int32_t codproduto, db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->AddWhere(&T::Codproduto, codproduto);
  dao->Find(0);
  return dao->First();
}

TTipoProduto TController_SaldoProduto::GetTipoProduto(int32_t codproduto, db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->Campos({&T::Tipo}).AddWhere(&T::Codproduto, codproduto);
  dao->Find(0);
  if (dao->Itens().Count() == 0) throw Exception(SemProduto(codproduto));
  return dao->First()->TipoProduto();
}

double TController_SaldoProduto::SobeQuantidade(int32_t codproduto, double quantidade, db::Connection* conn)
{
  return Move(codproduto, quantidade, conn);
}

double TController_SaldoProduto::BaixaQuantidade(int32_t codproduto, double quantidade, db::Connection* conn)
{
  return Move(codproduto, -quantidade, conn);
}
