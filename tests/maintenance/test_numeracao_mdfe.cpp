// The MDF-e table a shop database may hold numbers its rows from their series as the sales do, once the
// schema step has run over it; a table without the series and number columns is left alone.
#include "EtapaTeste.h"
#include "support/bvTestConnection.h"

#include <gtest/gtest.h>

namespace test_numeracao_mdfe {

namespace {

using bvtest::ExecutaEtapa;
using bvtest::Executa;
using bvtest::Scalar;

const QString kEtapa = QStringLiteral("0078-mdfe-numeracao.sql");

} // namespace

TEST(NumeracaoMdfe, AnMdfeTakesTheNumberOfItsSeriesAndTheLastGivesItBack)
{
  auto c = bvtest::OpenConnection(bvtest::PgSchema());
  struct Remove {
    bv::db::Connection& c;
    ~Remove() { Executa(c, "drop table if exists mdfe; delete from modeloserie where modelo = '58'"); }
  } remove{*c};
  const int64_t s = Scalar(*c, "insert into modeloserie (modelo, serie, numeroinicionf) values ('58', '1', 7) "
                               "returning codmodeloserie");
  const auto guardado = [&] {
    return Scalar(*c, "select numeroinicionf from modeloserie where codmodeloserie = :s", {{"s", s}});
  };
  const auto novo = [&](const char* numero) {
    return Scalar(*c, QStringLiteral("insert into mdfe (codmodeloserie, numeronf) values (:s, %1) "
                                     "returning numeronf")
                          .arg(QLatin1String(numero)),
                  {{"s", s}});
  };

  // Without the two columns the step changes nothing and fails nowhere.
  Executa(*c, "drop table if exists mdfe; create table mdfe (codmdfe serial primary key, codmodeloserie integer)");
  EXPECT_EQ(ExecutaEtapa(*c, kEtapa), 0);
  Executa(*c, "insert into mdfe (codmodeloserie) values (:s)", {{"s", s}});
  EXPECT_EQ(guardado(), 7);

  Executa(*c, "drop table mdfe; create table mdfe (codmdfe serial primary key, codmodeloserie integer, "
              "numeronf integer)");
  EXPECT_EQ(ExecutaEtapa(*c, kEtapa), 0);
  EXPECT_EQ(ExecutaEtapa(*c, kEtapa), 0) << "run again over a table that has the triggers";
  EXPECT_EQ(novo("null"), 7);
  EXPECT_EQ(novo("null"), 8);
  EXPECT_EQ(guardado(), 9);
  Executa(*c, "delete from mdfe where numeronf = 8");
  EXPECT_EQ(guardado(), 8) << "the last number taken goes back";
  EXPECT_EQ(novo("500"), 500); // a number of its own stays, and the series still advances
  EXPECT_EQ(guardado(), 9);
  Executa(*c, "delete from mdfe where numeronf in (500, 7)");
  EXPECT_EQ(guardado(), 9) << "neither is the last number taken";
}

} // namespace test_numeracao_mdfe
