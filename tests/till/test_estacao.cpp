// The station context over the main data module: the till row and the operator as records as their
// datasets hold them, the open sale, the settings by key, and a test's station installed in its place.
#include "ambiente_caixa.h"
#include "support/bvTestEstacao.h"
#include "till/bvEstacao.h"
#include "till/uPDVInterno.h"

namespace test_estacao {

namespace {

using Estacao = bvtest::AmbienteCaixa;

TEST_F(Estacao, TheDataModulesStationReadsItsDatasetsByMember)
{
  bv::pdv::IEstacao& e = bv::pdv::Estacao();
  EXPECT_EQ(&e.Conexao(), dm->GetConn());
  const TCaixa& c = e.Caixa();
  EXPECT_EQ(c.Codcaixa, 1);
  EXPECT_EQ(c.Numerocaixa, QStringLiteral("007"));
  EXPECT_EQ(c.Codmodeloserie, 1);
  EXPECT_EQ(c.Status, QStringLiteral("Livre"));
  EXPECT_EQ(e.CodVenda(), 0);
  EXPECT_EQ(e.DataVenda(), TDateTime());

  const TFuncionario& f = e.Operador();
  EXPECT_EQ(f.Codfuncionario, 5);
  EXPECT_EQ(f.Nome, QStringLiteral("Ana Operadora"));
  EXPECT_TRUE(f.Administrador);
  EXPECT_TRUE(f.Senha.isEmpty()) << "the password is never read";

  // A sale opened: the till's datasets follow, and so does the station.
  const int codvenda = Inicia();
  EXPECT_EQ(e.CodVenda(), codvenda);
  EXPECT_EQ(e.Caixa().Status, QStringLiteral("Em Venda"));
  EXPECT_EQ(e.Caixa().Codvenda.trimmed(), QString::number(codvenda));
  EXPECT_NE(e.DataVenda(), TDateTime());

  // A change of the row made elsewhere is read on demand.
  Executa("update caixa set numerocaixa = '008' where codcaixa = 1");
  EXPECT_EQ(e.Caixa().Numerocaixa, QStringLiteral("007"));
  EXPECT_EQ(e.Caixa(true).Numerocaixa, QStringLiteral("008"));

  // The settings by key, on the data module's settings rows.
  EXPECT_FALSE(e.Configuracao("pdvtouch"));
  Executa("update configuracao set pdvtouch = true");
  dm->TabConfiguracao.Close();
  EXPECT_TRUE(e.Configuracao("pdvtouch"));
  EXPECT_TRUE(bv::pdv::Configuracao("pdvtouch")) << "the till's own reader agrees";
  PDV::LiberaCaixa();
  EXPECT_EQ(e.CodVenda(), 0);
}

TEST_F(Estacao, ATestsStationStandsInWhileItLives)
{
  Executa("insert into caixa (codcaixa, numerocaixa, codmodeloserie, status, codvenda) values "
          "(2, '012', 1, 'Em Venda', '77')");
  {
    bvtest::EstacaoTeste teste(2);
    bv::pdv::IEstacao& e = bv::pdv::Estacao();
    EXPECT_EQ(&e, &teste);
    EXPECT_NE(&e.Conexao(), dm->GetConn());
    EXPECT_EQ(e.Caixa().Numerocaixa, QStringLiteral("012"));
    EXPECT_EQ(e.CodVenda(), 77) << "the sale the till row names";
    teste.Venda = 0;
    EXPECT_EQ(e.CodVenda(), 0);
    teste.Funcionario.Codfuncionario = 9;
    EXPECT_EQ(e.Operador().Codfuncionario, 9);
    Executa("update configuracao set pdvtouch = true");
    teste.RelerConfiguracao();
    EXPECT_TRUE(e.Configuracao("pdvtouch"));
  }
  EXPECT_EQ(bv::pdv::Estacao().Caixa().Codcaixa, 1) << "the data module's station again";
}

} // namespace

} // namespace test_estacao
