// The cheques of a payment line deleted, unlinked and moved by the cheque controller: only the line's
// own under its sale, and a move that follows the old line whatever sale its cheques are on.
#include "payment/records/Controller.Cheque.h"
#include "support/bvTestConnection.h"
#include "support/bvTestSchema.h"

#include <gtest/gtest.h>

#include <functional>

namespace test_cheque {

namespace {

class Cheque : public ::testing::Test {
protected:
  std::unique_ptr<bv::db::Connection> c = bvtest::OpenConnection(bvtest::PgSchema());
  void SetUp() override
  {
    c->ExecSQL(QStringLiteral("delete from cheque;"
                              "insert into cheque (codvenda, codpgtomovimentoecf, numerocheque) values "
                              "(10, 500, 'a'), (10, 500, 'b'), (11, 500, 'c'), (10, 501, 'd'), (null, 500, 'e')"));
  }
  // Each cheque as number:sale:line, in number order.
  QString Cheques()
  {
    return bvtest::Texto(*c, QStringLiteral("select string_agg(numerocheque || ':' || coalesce(codvenda::text, '-') "
                                            "|| ':' || coalesce(codpgtomovimentoecf::text, '-'), ' ' order by "
                                            "numerocheque) from cheque"));
  }
};

TPgtoVenda Linha(int32_t codvenda, int32_t codpgto)
{
  TPgtoVenda p;
  p.Codvenda = codvenda;
  p.Codpgtomovimentoecf = codpgto;
  return p;
}

TEST_F(Cheque, TheLinesChequesDeletedUnlinkedOrMoved)
{
  const struct {
    const char* caso;
    std::function<void()> faz;
    const char* depois;
  } casos[] = {
      {"deleted under its sale", [&] { TController_Cheque::ExcluirPorPagamento(Linha(10, 500), c.get()); },
       "c:11:500 d:10:501 e:-:500"},
      {"a line without cheques", [&] { TController_Cheque::ExcluirPorPagamento(Linha(10, 777), c.get()); },
       "a:10:500 b:10:500 c:11:500 d:10:501 e:-:500"},
      {"unlinked under its sale", [&] { TController_Cheque::DesvincularPagamento(Linha(10, 500), c.get()); },
       "a:-:- b:-:- c:11:500 d:10:501 e:-:500"},
      {"moved whatever their sale", [&] { TController_Cheque::TransferirPagamento(600, 500, 42, c.get()); },
       "a:42:600 b:42:600 c:42:600 d:10:501 e:42:600"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    SetUp();
    k.faz();
    EXPECT_EQ(Cheques(), QString::fromUtf8(k.depois));
  }
}

} // namespace

} // namespace test_cheque
