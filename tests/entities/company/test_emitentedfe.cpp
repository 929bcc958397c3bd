// The emitter's fiscal view: the CRT rule of vcrtemitente, which rows are visible, the accountant chosen,
// the document reduced to letters and digits and the state's name.
#include "BancoCompany.h"
#include "entities/company/Controller.EmitenteDFe.h"
#include "support/bvTestConnection.h"
#include "support/bvTestPrint.h"

#include <QFile>

#include <gtest/gtest.h>

namespace test_emitentedfe {

using C = TController_EmitenteDFe;
using teste::Exec;

namespace {

class EmitenteDFe : public testing::Test {
protected:
  void SetUp() override
  {
    teste::Conexao();
    Limpa();
    Exec(QStringLiteral("insert into cidade (codcidade, codigomunicipio, nomecidade, uf) "
                        "values (7, 3550308, 'São Paulo', 'SP')"));
  }
  void TearDown() override { Limpa(); }
  static void Limpa()
  {
    for (const char* t : {"emitente", "cidade", "regimetributario", "contador"})
      Exec(QStringLiteral("delete from ") + QLatin1String(t));
  }
  static void Emite(int cod, int regime, bool excesso, bool mei, int cidade = 7)
  {
    Exec(
        QStringLiteral("insert into emitente (codemitente, razaosocial, cnpjcpf, codcidade, codregime, "
                       "excessofaturamento, mei, logradouro, numero, cep) values (:cod, :razao, "
                       "'12.ABC.345/01DE-35', :cidade, :regime, :excesso, :mei, 'Rua A', '10', '01001-000')"),
        {{"cod", cod},
         {"razao", QStringLiteral("Loja %1").arg(cod)},
         {"cidade", cidade},
         {"regime", regime},
         {"excesso", excesso},
         {"mei", mei}});
  }
  static void Regime(int cod, const char* nome)
  {
    Exec(QStringLiteral("insert into regimetributario (codregime, nomeregime) values (:cod, :nome)"),
         {{"cod", cod}, {"nome", QString::fromUtf8(nome)}});
  }
};

TEST_F(EmitenteDFe, CrtFollowsTheRegimeNameAndTheTwoFlags)
{
  struct Caso {
    const char* regime;
    bool excesso, mei;
    int crt;
  };
  const Caso casos[] = {
      {"Simples Nacional", false, false, 1}, {"Simples Nacional", true, false, 2},
      {"Simples Nacional", false, true, 4},  {"Simples Nacional", true, true, 3},
      {"Lucro Presumido", false, false, 3},  {"Lucro Real", true, false, 3},
      {"Lucro Real", false, true, 3},        {"Regime do Simples - ME", false, false, 1},
      {"regime simples", false, false, 3}, // the name is searched with its letter case
  };
  EXPECT_EQ(C::GetCrt(), 0);
  for (const Caso& c : casos) {
    Limpa();
    Exec(QStringLiteral("insert into cidade (codcidade) values (7)"));
    Regime(1, c.regime);
    Emite(1, 1, c.excesso, c.mei);
    EXPECT_EQ(C::GetCrt(), c.crt) << c.regime << " " << c.excesso << " " << c.mei;
    EXPECT_EQ(C::GetEmitente()->Crt, c.crt) << c.regime;
    // On PostgreSQL the company number changes nothing.
    EXPECT_EQ(C::GetCrt(7), c.crt) << c.regime;
    EXPECT_EQ(C::GetEmitente(7)->Crt, c.crt) << c.regime;
  }
}

TEST_F(EmitenteDFe, OnlyEmittersWithCityAndRegimeAreVisibleTheLowestKeyFirst)
{
  Regime(1, "Simples Nacional");
  Emite(1, 99, false, false);     // unregistered regime
  Emite(2, 1, false, false, 8);   // no such city
  EXPECT_EQ(C::GetCrt(), 0);
  EXPECT_EQ(C::GetEmitente()->Razaosocial, "");

  Emite(9, 1, true, false);
  Emite(5, 1, false, false);
  const auto e = C::GetEmitente();
  EXPECT_EQ(e->Razaosocial, "Loja 5");
  EXPECT_EQ(e->Crt, 1);
  EXPECT_EQ(e->Nomecidade, "São Paulo");
  EXPECT_EQ(e->Uf, "SP");
  EXPECT_EQ(e->Codigomunicipio, 3550308);
  EXPECT_EQ(e->Logradouro, "Rua A");
  EXPECT_TRUE(e->Contador_Cnpj.isEmpty()); // no accountant registered

  Exec(QStringLiteral("insert into contador (codcontador, cnpj, cpf, baixarxml) values "
                      "(20, '22.222.222/0001-22', '', 'CNPJ'), (10, '', '111.111.111-11', 'CPF')"));
  const auto com = C::GetEmitente();
  EXPECT_EQ(com->Razaosocial, "Loja 5");
  EXPECT_EQ(com->Contador_Cpf, "111.111.111-11");
  EXPECT_EQ(com->Contador_BaixarXml, "CPF");
}

TEST(EmitenteDFeTextos, DocumentLettersAndDigitsAndStateName)
{
  TEmitenteDFe e;
  struct Doc {
    const char* entrada;
    const char* saida;
  };
  for (const Doc& d : {Doc{"12.abc.345/01de-35", "12ABC34501DE35"}, Doc{"123.456.789-09", "12345678909"},
                       Doc{" Çá-1 ", "1"}, Doc{"", ""}}) {
    e.Cnpjcpf = QString::fromUtf8(d.entrada);
    EXPECT_EQ(e.CnpjCpf_OnlyNumber(), QString::fromUtf8(d.saida)) << d.entrada;
  }
  struct Uf {
    const char* sigla;
    const char* nome;
  };
  for (const Uf& u : {Uf{"SP", "São Paulo"}, Uf{"mt", "Mato Grosso"}, Uf{"TO", "Tocantins"}, Uf{"AC", "Acre"},
                      Uf{" SP", ""}, Uf{"XX", ""}, Uf{"", ""}}) {
    e.Uf = QString::fromUtf8(u.sigla);
    EXPECT_EQ(e.UF_Extenso(), QString::fromUtf8(u.nome)) << u.sigla;
  }
}

TEST(EmitenteDFeMy, CompanyRowWithItsFiscalSettingsAndRegime)
{
  auto c = bvtest::OpenConnection(bvtest::My());
  bvtest::ExecutaScript(*c, QStringLiteral(BV_SOURCE_DIR "/sql/mysql/empresas.sql"),
                        {"empresas", "config_notas", "tributacaos"});
  teste::Conexao(); // registers the entities
  c->ExecSQL(QStringLiteral("insert into empresas (id, nome, cnpj, email) values (3, 'Tres', '3', 'a@b'), "
                            "(4, 'Quatro', '4', 'c@d')"));
  c->ExecSQL(QStringLiteral("insert into config_notas (empresa_id, municipio, uf, codMun, cep, ie) values "
                            "(4, 'Cuiabá', 'MT', 5103403, '78000-000', '123')"));
  c->ExecSQL(QStringLiteral("insert into tributacaos (empresa_id, regime) values (4, 'Simples')"));
  const auto e = C::GetEmitente(4, c.get());
  EXPECT_EQ(e->Empresa_id, 4);
  EXPECT_EQ(e->Razaosocial, "Quatro");
  EXPECT_EQ(e->Nomecidade, "Cuiabá");
  EXPECT_EQ(e->Uf, "MT");
  EXPECT_EQ(e->Codigomunicipio, 5103403);
  EXPECT_EQ(e->Cep, "78000-000");
  EXPECT_EQ(e->Inscricaoestadualrg, "123");
  EXPECT_EQ(e->Regime, "Simples");
  EXPECT_EQ(e->Email, "c@d");
  EXPECT_EQ(C::GetCrt(4, c.get()), 0); // no regime code on this side
}

} // namespace

} // namespace test_emitentedfe
