// What the schema steps clear or set in the registers and settings the back office shares.
#include "EtapaTeste.h"
#include "support/bvTestConnection.h"

#include <gtest/gtest.h>

namespace test_limpeza_cadastros {

namespace {

using bvtest::Coluna;
using bvtest::Executa;

} // namespace

TEST(LimpezaCadastros, UnusableBarCodesGoAndTheFirstOfARepeatStays)
{
  auto c = bvtest::OpenConnection(bvtest::PgSchema());
  Executa(*c, "delete from codigobarra where codcodigobarra between 990600 and 990699;"
              "delete from produto where codproduto in (990601, 990602);"
              "insert into produto (codproduto, descricao) values (990601, 'Um'), (990602, 'Dois');"
              "insert into codigobarra (codcodigobarra, codproduto, codigobarra) values "
              "(990600, 990601, '7891000100103'),"   // kept
              "(990601, 990601, '7891000100103'),"   // a repeat of 990600
              "(990602, 990602, '7891000100103'),"   // the same code of another product: kept
              "(990603, null, '7891000100110'),"     // no product
              "(990604, 0, '7891000100127'),"        // no product
              "(990605, 990699, '7891000100134')," // a product that does not exist
              "(990606, 990601, ''),"
              "(990607, 990601, '   '),"
              "(990608, 990602, null),"
              "(990609, 990601, 'sem gtin'),"
              "(990610, 990602, ' SEM GTIN '),"
              "(990611, 990602, 'SEM GTIN 2'),"      // not the placeholder: kept
              "(990612, 990601, '7891000100141'),"   // kept
              "(990613, 990601, '7891000100141'),"
              "(990614, 990601, '7891000100141')");
  EXPECT_EQ(bvtest::ExecutaEtapa(*c, QStringLiteral("0067-codigobarra-limpeza.sql")), 0);
  EXPECT_EQ(Coluna(*c, "select codcodigobarra from codigobarra where codcodigobarra between 990600 and 990699 "
                       "order by 1"),
            (QStringList{"990600", "990602", "990611", "990612"}));
  Executa(*c, "delete from codigobarra where codcodigobarra between 990600 and 990699;"
              "delete from produto where codproduto in (990601, 990602)");
}

// The contingency exit thresholds: a new settings row starts at 30 minutes and 10 documents; the step takes
// every stored row, empty or set, to 2000.
TEST(LimpezaCadastros, ContingencyThresholdsTakeTheirDefaultsAndTheStoredOnesAreRaised)
{
  auto c = bvtest::OpenConnection(bvtest::PgSchema());
  c->StartTransaction();
  Executa(*c, "insert into configuracaonfce (codconfiguracao) values (990701);"
              "insert into configuracaonfce (codconfiguracao, temposaidacontigencia, qtdemcontigencia) "
              "values (990702, null, null), (990703, 60, 5)");
  EXPECT_EQ(Coluna(*c, "select temposaidacontigencia || '/' || qtdemcontigencia from configuracaonfce "
                       "where codconfiguracao = 990701"),
            QStringList{"30/10"});
  EXPECT_EQ(bvtest::ExecutaEtapa(*c, QStringLiteral("0068-contingencia-limites.sql")), 0);
  EXPECT_EQ(Coluna(*c, "select coalesce(temposaidacontigencia, -1) || '/' || coalesce(qtdemcontigencia, -1) "
                       "from configuracaonfce where codconfiguracao between 990701 and 990703 order by 1"),
            (QStringList{"2000/2000", "2000/2000", "2000/2000"}));
  c->Rollback();
}

} // namespace test_limpeza_cadastros
