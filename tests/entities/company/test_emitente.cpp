// The emitter: which row it is, what a missing one gives, the columns PostgreSQL leaves out, the export
// profile, and the cuts of texts written through statements.
#include "BancoCompany.h"
#include "entities/company/Controller.Emitente.h"
#include "persistence/bvSQL.h"
#include "platform/rtl/Exceptions.h"
#include "support/bvTestComandos.h"
#include "support/bvTestConnection.h"
#include "support/bvTestMapeamento.h"
#include "support/bvTestPrint.h"

#include <QFile>
#include <QRegularExpression>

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
  // Nothing is trimmed either.
  Exec(QStringLiteral("update emitente set cnpjcpf = ' 123.456.789-09 ', razaosocial = ' Matriz ' "
                      "where codemitente = 3"));
  EXPECT_EQ(C::GetCnpjCpf(), " 123.456.789-09 ");
  EXPECT_EQ(C::GetRazaoSocial(), " Matriz ");
  Exec(QStringLiteral("update emitente set cnpjcpf = '11.222.333/0001-81', razaosocial = 'Matriz Ltda' "
                      "where codemitente = 3"));

  const auto e = C::GetEmitente();
  EXPECT_EQ(e->CodEmitente, 3);
  EXPECT_EQ(e->UF, "MT");
  EXPECT_EQ(e->NomeCidade, "Cuiabá");
  EXPECT_EQ(e->CodigoMunicipio, 5103403);
  EXPECT_EQ(e->CEP, "78000-000");
}

// Each routine runs one statement of one row over the emitter joined with its city: the document and the
// legal name read their one column alone, the record its whole select list.
TEST_F(Emitente, EachRoutineReadsOneRowOfItsColumns)
{
  Emite(1, "11.222.333/0001-81", "Matriz", 7);
  const QString fonte = QStringLiteral(" FROM emitente e inner join cidade cid on cid.codcidade = e.codcidade "
                                       "order by e.codemitente asc limit 1");
  QString lista;
  bv::TbvSQL(TEmitente::Meta(), true).Select(lista);
  lista = lista.simplified();
  lista = lista.left(lista.indexOf(QStringLiteral(" FROM ")));
  const struct {
    const char* rotina;
    std::function<void()> chamada;
    QString comando;
  } casos[] = {
      {"GetCnpjCpf", [] { EXPECT_EQ(C::GetCnpjCpf(), "11.222.333/0001-81"); }, "SELECT e.cnpjcpf" + fonte},
      {"GetRazaoSocial", [] { EXPECT_EQ(C::GetRazaoSocial(), "Matriz"); }, "SELECT e.razaosocial" + fonte},
      {"GetEmitente", [] { EXPECT_EQ(C::GetEmitente()->CodEmitente, 1); }, lista + fonte},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.rotina);
    QStringList comandos;
    EXPECT_EQ(bvtest::IdasAoBanco(c.chamada, &comandos), 1) << comandos.join('\n').toStdString();
    ASSERT_FALSE(comandos.isEmpty());
    for (const QString& t : comandos) EXPECT_EQ(t.simplified(), c.comando);
  }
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

// A new emitter written with key 0 takes its key from the table's sequence; a company id narrows nothing.
TEST_F(Emitente, ANewEmitterTakesItsKeyFromTheSequenceAndACompanyIdChangesNothing)
{
  TEmitente novo;
  novo.Razaosocial = QStringLiteral("Nova Loja");
  novo.Cnpjcpf = QStringLiteral("11.222.333/0001-81");
  novo.CodCidade = 7;
  C::GetDao()->InsertOrUpdate(novo);
  EXPECT_GT(novo.CodEmitente, 0);
  EXPECT_EQ(Texto(QStringLiteral("select codemitente || '/' || razaosocial from emitente")),
            QStringLiteral("%1/Nova Loja").arg(novo.CodEmitente));
  auto dao = C::GetDao();
  dao->AddEmpresaID(99).Find(1);
  ASSERT_EQ(dao->Itens().Count(), 1);
  EXPECT_EQ(dao->Itens()[0].CodEmitente, novo.CodEmitente);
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

// The lists the mapping gives each dialect, in the declared order: what is read, inserted and updated,
// and the key the update is narrowed by.
TEST(EmitenteMapeamento, SelectInsertAndUpdateListsOfEachDialect)
{
  teste::Conexao(); // registers the entities
  const QString apps = "app_rep, app_pix, app_pedido, app_restaurante, app_cliente, app_consultaproduto, "
                       "app_solicitacaoproduto, app_coleta, app_conferenciaentrada, app_pdv, app_ficha, "
                       "app_ingresso";
  QString appsE = apps;
  appsE.replace("app_", "e.app_");
  const struct {
    bool pg;
    QString select, tabela, insert, chave;
  } casos[] = {
      {true,
       "e.codemitente, e.razaosocial, e.nomefantasia, e.cnpjcpf, " + appsE +
           ", e.telefone, e.email, e.app_receber, e.codcidade, cid.uf, cid.nomecidade, cid.codigomunicipio, "
           "e.cep, app_exporta_contasareceber",
       "emitente e inner join cidade cid on cid.codcidade = e.codcidade",
       "codemitente, razaosocial, nomefantasia, cnpjcpf, " + apps +
           ", telefone, email, app_receber, codcidade, cep, app_exporta_contasareceber",
       "codemitente"},
      {false,
       "e.id, e.nome, c.nome_fantasia, e.cnpj, " + appsE +
           ", e.somentebanco, e.taliscopeonline, e.status, e.telefone, e.email, c.nat_op_padrao_app, "
           "c.nat_op_padrao, e.app_receber, c.uf, c.municipio, c.codmun, c.logo, app_exporta_contasareceber, "
           "e.dashboard_integrado_restaurante, e.dashboard_integrado_pdv, "
           "e.dashboard_integrado_movimentacao_produto, e.tokenapp, e.habilitar_ecommerce, e.habilitar_app",
       "empresas e left join config_notas c on c.empresa_id = e.id",
       "id, nome, cnpj, " + apps +
           ", somentebanco, taliscopeonline, status, telefone, email, app_receber, app_exporta_contasareceber, "
           "dashboard_integrado_restaurante, dashboard_integrado_pdv, dashboard_integrado_movimentacao_produto, "
           "tokenapp, habilitar_ecommerce, habilitar_app",
       "id"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.pg ? "PostgreSQL" : "MySQL");
    bv::TbvSQL sql(TEmitente::Meta(), c.pg);
    QString s;
    sql.Select(s);
    EXPECT_EQ(s.simplified(), "SELECT " + c.select + " FROM " + c.tabela);
    EXPECT_EQ(c.select.count(", ") + 1, c.pg ? 25 : 35);

    TEmitente e;
    e.CodEmitente = 3;
    bv::TbvParams ps;
    s.clear();
    sql.InsertItem(false, e, s, &ps);
    const auto ins = QRegularExpression(R"(^INSERT INTO (\w+) \(([^)]*?) ?\))").match(s.simplified());
    ASSERT_TRUE(ins.hasMatch()) << s.toStdString();
    EXPECT_EQ(ins.captured(1), c.pg ? "emitente" : "empresas");
    EXPECT_EQ(ins.captured(2), c.insert);
    EXPECT_EQ(c.insert.count(", ") + 1, c.pg ? 22 : 28);

    // The update sets every inserted column but the key, and is narrowed by the key alone.
    QStringList sets = c.insert.split(", ");
    sets.removeFirst();
    QStringList partes;
    for (int i = 0; i < sets.size(); ++i)
      partes << QStringLiteral("%1 = :p_%2").arg(sets[i]).arg(i);
    ps.clear();
    s.clear();
    sql.Update(e, s, &ps);
    EXPECT_EQ(s.simplified(), QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :p_%4")
                                  .arg(c.pg ? "emitente" : "empresas", partes.join(", "), c.chave)
                                  .arg(sets.size()));
    EXPECT_EQ(ps.back().Valor, bv::Value(int32_t(3)));
  }
}

TEST(EmitenteMapeamento, EveryPropertyInItsOrderWithItsColumnsMarkersAndSizes)
{
  const bv::EntityMeta& m = TEmitente::Meta();
  EXPECT_EQ(m.GetTableName(true, true), QStringLiteral("emitente e"));
  EXPECT_EQ(m.GetTableName(false, false), QStringLiteral("empresas"));
  EXPECT_EQ(m.GetJoin(true), QStringLiteral(" inner join cidade cid on cid.codcidade = e.codcidade "));
  EXPECT_EQ(m.GetJoin(false), QStringLiteral(" left join config_notas c on c.empresa_id = e.id "));
  const bvtest::PropEsperada props[] = {
      {"CodEmitente", "codemitente", "id", "e", "PKPg PKMy", "", 0, 0},
      {"Razaosocial", "razaosocial", "nome", "e", "", "", 60, 0},
      {"Nomefantasia", "nomefantasia", "nome_fantasia", "e", "CampoJoinMy", "", 41, 0},
      {"Cnpjcpf", "cnpjcpf", "cnpj", "e", "", "", 18, 0},
      {"App_rep", "app_rep", "app_rep", "e", "", "", 0, 0},
      {"App_pix", "app_pix", "app_pix", "e", "", "", 0, 0},
      {"App_pedido", "app_pedido", "app_pedido", "e", "", "", 0, 0},
      {"App_restaurante", "app_restaurante", "app_restaurante", "e", "", "", 0, 0},
      {"App_cliente", "app_cliente", "app_cliente", "e", "", "", 0, 0},
      {"App_consultaproduto", "app_consultaproduto", "app_consultaproduto", "e", "", "", 0, 0},
      {"App_solicitacaoproduto", "app_solicitacaoproduto", "app_solicitacaoproduto", "e", "", "", 0, 0},
      {"App_coleta", "app_coleta", "app_coleta", "e", "", "", 0, 0},
      {"App_conferenciaentrada", "app_conferenciaentrada", "app_conferenciaentrada", "e", "", "", 0, 0},
      {"App_pdv", "app_pdv", "app_pdv", "e", "", "", 0, 0},
      {"App_ficha", "app_ficha", "app_ficha", "e", "", "", 0, 0},
      {"App_ingresso", "app_ingresso", "app_ingresso", "e", "", "", 0, 0},
      {"Somentebanco", "somentebanco", "somentebanco", "e", "IgnorePg", "", 0, 0},
      {"Taliscopeonline", "taliscopeonline", "taliscopeonline", "e", "IgnorePg", "", 0, 0},
      {"Status", "status", "status", "e", "IgnorePg", "", 0, 0},
      {"Telefone", "telefone", "telefone", "e", "", "", 14, 0},
      // Cut to the column's width.
      {"Email", "email", "email", "e", "", "", 100, 0},
      {"Nat_Op_Padrao_App", "nat_op_padrao_app", "nat_op_padrao_app", "c", "IgnorePg CampoJoinMy", "", 0, 0},
      {"Nat_op_padrao", "nat_op_padrao", "nat_op_padrao", "c", "IgnorePg CampoJoinMy", "", 0, 0},
      {"App_Receber", "app_receber", "app_receber", "e", "", "", 0, 0},
      {"CodCidade", "codcidade", "codcidade", "e", "IgnoreMy", "", 0, 0},
      {"UF", "uf", "uf", "cid", "CampoJoinPg CampoJoinMy", "", 0, 0},
      {"NomeCidade", "nomecidade", "municipio", "cid", "CampoJoinPg CampoJoinMy", "", 0, 0},
      {"CodigoMunicipio", "codigomunicipio", "codmun", "cid", "CampoJoinPg CampoJoinMy", "", 0, 0},
      {"CEP", "cep", "", "e", "IgnoreMy", "", 0, 0},
      {"Logo", "logo", "logo", "c", "CampoJoinMy IgnorePg", "", 0, 0},
      {"App_Exporta_Contasareceber", "app_exporta_contasareceber", "app_exporta_contasareceber", "", "", "",
       0, 0},
      {"Dashboard_Integrado_Restaurante", "dashboard_integrado_restaurante",
       "dashboard_integrado_restaurante", "e", "IgnorePg", "", 0, 0},
      {"Dashboard_Integrado_Pdv", "dashboard_integrado_pdv", "dashboard_integrado_pdv", "e", "IgnorePg", "",
       0, 0},
      {"Dashboard_Integrado_Movimentacao_Produto", "dashboard_integrado_movimentacao_produto",
       "dashboard_integrado_movimentacao_produto", "e", "IgnorePg", "", 0, 0},
      {"tokenapp", "tokenapp", "tokenapp", "e", "IgnorePg", "", 0, 0},
      {"Habilitar_Ecommerce", "habilitar_ecommerce", "habilitar_ecommerce", "e", "IgnorePg", "", 0, 0},
      {"Habilitar_App", "habilitar_app", "habilitar_app", "e", "IgnorePg", "", 0, 0},
  };
  bvtest::ConfereProps(m, props);
  // The MySQL qualifier where it is not the PostgreSQL one.
  const bvtest::AliasMy aliasMy[] = {
      {"Nomefantasia", "c"}, {"UF", "c"}, {"NomeCidade", "c"}, {"CodigoMunicipio", "c"}};
  bvtest::ConfereAliasMyEFotos(m, props, aliasMy);
}

// A database error reaches the caller; GetEmitente answers no blank record for it.
TEST(EmitenteFalha, ADatabaseErrorReachesTheCaller)
{
  auto c = teste::OutraConexao();
  c->Disconnect();
  c->SetDatabase(c->Database() + QStringLiteral("_inexistente"));
  EXPECT_THROW(C::GetCnpjCpf(c.get()), std::exception);
  EXPECT_THROW(C::GetRazaoSocial(c.get()), std::exception);
  EXPECT_THROW(C::GetEmitente(c.get()), std::exception);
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

  // The reads go through a connection of their own: what the caller's open transaction changed is unseen.
  c->StartTransaction();
  c->ExecSQL(QStringLiteral("update empresas set cnpj = '55.555.555/0001-55', nome = 'Aberta' where id = 4"));
  EXPECT_EQ(C::GetCnpjCpf(c.get()), "44.444.444/0001-44");
  EXPECT_EQ(C::GetRazaoSocial(c.get()), "Quatro");
  EXPECT_EQ(C::GetEmitente(c.get())->Razaosocial, "Quatro");
  c->Rollback();

  // On MySQL the insert-or-update writes through a statement, so its texts are cut to their sizes too.
  TEmitente novo;
  novo.CodEmitente = 5;
  novo.Razaosocial = QString(61, u'R');
  novo.Cnpjcpf = QString(19, u'1');
  C::GetDao(c.get())->InsertOrUpdate(novo);
  EXPECT_EQ(bvtest::Texto(*c, QStringLiteral("select concat(length(nome), '/', length(cnpj)) from empresas where id = 5")),
            QStringLiteral("60/18"));
}

} // namespace

} // namespace test_emitente
