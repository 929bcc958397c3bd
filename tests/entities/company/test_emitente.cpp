// The emitter: which row it is, what a missing one gives, the columns PostgreSQL leaves out, the export
// profile, and the cuts of texts written through statements.
#include "BancoCompany.h"
#include "entities/company/Controller.Emitente.h"
#include "platform/rtl/Exceptions.h"
#include "support/bvTestConnection.h"
#include "support/bvTestPrint.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace test_emitente {

using C = TController_Emitente;
using teste::Exec;
using teste::Texto;

namespace {

class Emitente : public testing::Test {
protected:
  void SetUp() override
  {
    teste::Conexao();
    Exec(QStringLiteral("delete from emitente"));
    Exec(QStringLiteral("delete from cidade"));
    Exec(QStringLiteral("insert into cidade (codcidade, codigomunicipio, nomecidade, uf) "
                        "values (7, 5103403, 'Cuiabá', 'MT')"));
  }
  void TearDown() override
  {
    Exec(QStringLiteral("delete from emitente"));
    Exec(QStringLiteral("delete from cidade"));
  }
  // An emitter row; a city of 0 is null.
  static void Emite(int cod, const char* cnpj, const char* razao, int cidade)
  {
    Exec(QStringLiteral("insert into emitente (codemitente, cnpjcpf, razaosocial, codcidade, cep) "
                        "values (:cod, :cnpj, :razao, :cidade, '78000-000')"),
         {{"cod", cod},
          {"cnpj", QString::fromLatin1(cnpj)},
          {"razao", QString::fromUtf8(razao)},
          {"cidade", cidade > 0 ? bv::Value(cidade) : bv::Value::Null()}});
  }
  static void EsperaSemEmitente()
  {
    const std::function<QString()> leituras[] = {[] { return C::GetCnpjCpf(); },
                                                 [] { return C::GetRazaoSocial(); }};
    for (const auto& f : leituras) {
      try {
        f();
        ADD_FAILURE() << "no error";
      } catch (const bv::Exception& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Emitente não cadastrado")))
            << e.Message().toStdString();
      }
    }
    const auto e = C::GetEmitente();
    EXPECT_EQ(e->CodEmitente, 0);
    EXPECT_TRUE(e->Cnpjcpf.isEmpty());
    EXPECT_TRUE(e->Razaosocial.isEmpty());
  }
};

TEST_F(Emitente, MissingOrCitylessEmitterGivesAClearMessageOrABlankRecord)
{
  EsperaSemEmitente();
  Emite(1, "11.222.333/0001-81", "Sem Cidade", 0);
  Emite(2, "11.222.333/0001-81", "Cidade Errada", 99);
  EsperaSemEmitente();
}

TEST_F(Emitente, TheLowestKeyWithACityIsTheEmitterAsStored)
{
  Emite(9, "99.999.999/0001-91", "Filial", 7);
  Emite(3, "11.222.333/0001-81", "Matriz Ltda", 7);
  Emite(1, "00.000.000/0001-91", "Sem Cidade", 0);
  EXPECT_EQ(C::GetCnpjCpf(), "11.222.333/0001-81");
  EXPECT_EQ(C::GetRazaoSocial(), "Matriz Ltda");

  const auto e = C::GetEmitente();
  EXPECT_EQ(e->CodEmitente, 3);
  EXPECT_EQ(e->UF, "MT");
  EXPECT_EQ(e->NomeCidade, "Cuiabá");
  EXPECT_EQ(e->CodigoMunicipio, 5103403);
  EXPECT_EQ(e->CEP, "78000-000");
}

TEST_F(Emitente, ColumnsLeftOutOnPostgreSqlKeepTheirDefaults)
{
  Emite(1, "11.222.333/0001-81", "Matriz", 7);
  Exec(QStringLiteral("update emitente set app_pix = true, app_receber = true"));
  const auto e = C::GetEmitente();
  EXPECT_TRUE(e->App_pix);
  EXPECT_TRUE(e->App_Receber);
  EXPECT_FALSE(e->Somentebanco || e->Taliscopeonline || e->Status || e->Habilitar_Ecommerce ||
               e->Habilitar_App);
  EXPECT_FALSE(e->UsaIdNuvem());
  EXPECT_EQ(e->PerfilExportacao(), peNenhum);
  EXPECT_FALSE(e->ExportaEcommerce());
}

TEST(EmitentePerfil, ExportProfileAndCloudIdsFollowTheirFlags)
{
  struct Caso {
    bool somentebanco, ecommerce, app, online;
    TPerfilExportacao perfil;
    bool nuvem;
  };
  const Caso casos[] = {
      {false, false, false, false, peNenhum, false},   {true, false, false, false, peApp, true},
      {false, true, false, false, peEcommerce, false}, {true, true, false, false, peAmbos, true},
      {false, false, true, false, peNenhum, false},    {false, false, false, true, peNenhum, true},
  };
  for (const Caso& c : casos) {
    TEmitente e;
    e.Somentebanco = c.somentebanco;
    e.Habilitar_Ecommerce = c.ecommerce;
    e.Habilitar_App = c.app;
    e.Taliscopeonline = c.online;
    EXPECT_EQ(e.PerfilExportacao(), c.perfil) << c.somentebanco << c.ecommerce << c.app << c.online;
    EXPECT_EQ(e.ExportaEcommerce(), c.ecommerce);
    EXPECT_EQ(e.UsaIdNuvem(), c.nuvem);
  }
}

TEST_F(Emitente, TextsWrittenThroughStatementsAreCutToTheirSizes)
{
  Emite(1, "1", "x", 7);
  auto e = C::GetEmitente();
  e->Razaosocial = QString(61, u'R');
  e->Nomefantasia = QString(42, u'N');
  e->Cnpjcpf = QString(19, u'1');
  e->Telefone = QString(15, u'6');
  e->Email = QString(101, u'e');
  C::GetDao()->Update(*e);
  EXPECT_EQ(Texto(QStringLiteral("select length(razaosocial) || '/' || length(nomefantasia) || '/' || "
                                 "length(cnpjcpf) || '/' || length(telefone) || '/' || length(email) "
                                 "from emitente")),
            "60/41/18/14/100");
}

TEST(EmitenteMy, CompanyRowWithItsFiscalSettings)
{
  auto c = bvtest::OpenConnection(bvtest::My());
  bvtest::ExecutaScript(*c, QStringLiteral(BV_SOURCE_DIR "/sql/mysql/empresas.sql"),
                        {"empresas", "config_notas", "tributacaos"});
  teste::Conexao(); // registers the entities
  c->ExecSQL(QStringLiteral("insert into empresas (id, nome, cnpj, somentebanco, habilitar_ecommerce) "
                            "values (4, 'Quatro', '44.444.444/0001-44', 1, 1)"));
  c->ExecSQL(
      QStringLiteral("insert into config_notas (empresa_id, nome_fantasia, municipio, uf, codMun, logo) "
                     "values (4, 'Loja 4', 'Cuiabá', 'MT', 5103403, 'logo.png')"));
  EXPECT_EQ(C::GetCnpjCpf(c.get()), "44.444.444/0001-44");
  const auto e = C::GetEmitente(c.get());
  EXPECT_EQ(e->CodEmitente, 4);
  EXPECT_EQ(e->Razaosocial, "Quatro");
  EXPECT_EQ(e->Nomefantasia, "Loja 4");
  EXPECT_EQ(e->NomeCidade, "Cuiabá");
  EXPECT_EQ(e->UF, "MT");
  EXPECT_EQ(e->CodigoMunicipio, 5103403);
  EXPECT_EQ(e->Logo, "logo.png");
  EXPECT_EQ(e->PerfilExportacao(), peAmbos);
  EXPECT_TRUE(e->UsaIdNuvem());
}

} // namespace

} // namespace test_emitente
