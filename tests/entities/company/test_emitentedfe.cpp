// The emitter's fiscal view: the CRT rule of vcrtemitente, which rows are visible, the accountant chosen,
// the document reduced to letters and digits and the state's name.
#include "BancoCompany.h"
#include "entities/company/Controller.EmitenteDFe.h"
#include "persistence/bvSQL.h"
#include "platform/rtl/Exceptions.h"
#include "support/bvTestComandos.h"
#include "support/bvTestConnection.h"
#include "support/bvTestMapeamento.h"
#include "support/bvTestPrint.h"

#include <QFile>

#include <functional>

#include <gtest/gtest.h>

namespace test_emitentedfe {

using C = TController_EmitenteDFe;
using teste::Exec;
using teste::Texto;

namespace {

// Checks how the emitter's fiscal data is read, from database rows to the fields a caller
// receives. The fixture's tests empty and fill the PostgreSQL tables by statement, then compare
// what GetCrt and GetEmitente answer, so the view, the joins and the row order are tested
// together. Other tests need no rows: they check the text methods on a bare entity, and the SQL
// and mapping built for each dialect. The last ones force database errors and repeat the read on
// MySQL, where the company number picks the row. The fixture's tests share one connection and the
// same four tables, so each starts and ends with them empty.
class EmitenteDFe : public testing::Test {
protected:
  // Clears before inserting as well as in TearDown, so rows left by a run that stopped halfway
  // cannot change the answers. City 7 is the one Emite uses by default.
  void SetUp() override
  {
    teste::Conexao();
    Limpa();
    Exec(QStringLiteral("insert into cidade (codcidade, codigomunicipio, nomecidade, uf) "
                        "values (7, 3550308, 'São Paulo', 'SP')"));
  }
  void TearDown() override { Limpa(); }
  // A table name cannot be a bound parameter, so it is joined to the text; the names come from
  // this fixed list alone.
  static void Limpa()
  {
    for (const char* t : {"emitente", "cidade", "regimetributario", "contador"})
      Exec(QStringLiteral("delete from ") + QLatin1String(t));
  }
  // The name carries the key ("Loja 5" for code 5), so a test can tell which row was read. Neither
  // the regime nor the city is created here: the caller must insert the regime, and a city other
  // than 7, or the emitter stays out of the joined rows.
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

// The flags count only when the regime name contains "Simples" in that letter case: no flag gives
// 1, excess revenue 2, mei 4, and both together 3. Any other name tried here gives 3 whatever its
// flags, so "Lucro Real" with mei is 3 and not 4.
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
  // With a city but no emitter the answer is 0, which none of the cases below expects, so "no
  // emitter" stays distinct from a real code.
  EXPECT_EQ(C::GetCrt(), 0);
  for (const Caso& c : casos) {
    // This also removes the city SetUp inserted, hence the insert that follows. A bare key is
    // enough there, since the inner join only needs the row to exist.
    Limpa();
    Exec(QStringLiteral("insert into cidade (codcidade) values (7)"));
    Regime(1, c.regime);
    Emite(1, 1, c.excesso, c.mei);
    EXPECT_EQ(C::GetCrt(), c.crt) << c.regime << " " << c.excesso << " " << c.mei;
    // The same rule is read through the whole entity, so the short read and the full one cannot
    // drift apart.
    EXPECT_EQ(C::GetEmitente()->Crt, c.crt) << c.regime;
    // On PostgreSQL the company number changes nothing.
    EXPECT_EQ(C::GetCrt(7), c.crt) << c.regime;
    // The emitter's key is 1, so a 7 used as a filter would find no row and give 0.
    EXPECT_EQ(C::GetEmitente(7)->Crt, c.crt) << c.regime;
  }
}

TEST_F(EmitenteDFe, OnlyEmittersWithCityAndRegimeAreVisibleTheLowestKeyFirst)
{
  Regime(1, "Simples Nacional");
  // Each of these two rows fails one condition only: emitter 1 has city 7 but no regime 99,
  // emitter 2 has regime 1 but no city 8. Their keys are the lowest in the test, so if either
  // became visible it would also be the one chosen below.
  Emite(1, 99, false, false);     // unregistered regime
  Emite(2, 1, false, false, 8);   // no such city
  EXPECT_EQ(C::GetCrt(), 0);
  // With no visible row the caller still gets an object, with blank fields, and not a null
  // pointer.
  EXPECT_EQ(C::GetEmitente()->Razaosocial, "");

  // Emitter 9 goes in before 5, and its excess flag makes its code 2 against 1 for emitter 5. A
  // read in insertion order would therefore give both the wrong name and the wrong code.
  Emite(9, 1, true, false);
  Emite(5, 1, false, false);
  EXPECT_EQ(C::GetCrt(), 1) << "the regime of the emitter GetEmitente gives, not of emitter 9";
  // The code is read alone, in one statement of one row.
  QStringList comandos;
  // Counts the statements the lambda sends and keeps their text; the size is asserted next because
  // the lines after it index the list.
  EXPECT_EQ(bvtest::IdasAoBanco([] { C::GetCrt(); }, &comandos), 1);
  ASSERT_EQ(comandos.size(), 1);
  EXPECT_TRUE(comandos[0].simplified().startsWith(QStringLiteral("SELECT crt FROM emitente e inner join")))
      << comandos[0].toStdString();
  EXPECT_TRUE(comandos[0].simplified().endsWith(QStringLiteral(" limit 1"))) << comandos[0].toStdString();
  const auto e = C::GetEmitente();
  EXPECT_EQ(e->Razaosocial, "Loja 5");
  EXPECT_EQ(e->Crt, 1);
  EXPECT_EQ(e->Nomecidade, "São Paulo");
  EXPECT_EQ(e->Uf, "SP");
  EXPECT_EQ(e->Codigomunicipio, 3550308);
  EXPECT_EQ(e->Logradouro, "Rua A");
  // The accountant comes by a left join, so an emitter without one is still returned, with these
  // fields blank.
  EXPECT_TRUE(e->Contador_Cnpj.isEmpty()); // no accountant registered
  EXPECT_TRUE(e->Contador_Cpf.isEmpty());
  EXPECT_TRUE(e->Contador_BaixarXml.isEmpty());
  EXPECT_EQ(e->Empresa_id, 0) << "not read on PostgreSQL";
  EXPECT_TRUE(e->Regime.isEmpty()) << "not read on PostgreSQL";

  // Accountant 20 is listed first and 10 must win, since the join takes the lowest codcontador.
  // The two rows differ in document and download choice, so a mix of them would show.
  Exec(QStringLiteral("insert into contador (codcontador, cnpj, cpf, baixarxml) values "
                      "(20, '22.222.222/0001-22', '', 'CNPJ'), (10, '', '111.111.111-11', 'CPF')"));
  const auto com = C::GetEmitente();
  EXPECT_EQ(com->Razaosocial, "Loja 5");
  EXPECT_EQ(com->Contador_Cpf, "111.111.111-11");
  EXPECT_EQ(com->Contador_BaixarXml, "CPF");
}

// The emitter's text columns at the sizes of the document fields, and the accountant's download choice
// starting at "Nenhum".
TEST_F(EmitenteDFe, ColumnTypesAndTheAccountantsDefault)
{
  // Each entry is the column, its type and, where there is one, its default, written just as the
  // query below builds it: "cep varchar(9)" without a default, "mei boolean false" with one.
  const char* const colunas =
      "razaosocial varchar(60)|nomefantasia varchar(41)|cep varchar(9)|logradouro varchar(41)|"
      "numero varchar(10)|complemento varchar(10)|bairro varchar(41)|telefone varchar(14)|"
      "cnpjcpf varchar(18)|inscricaoestadualrg varchar(20)|inscricaomunicipal varchar(10)|"
      "cnaeprimario varchar(20)|email varchar(100)|codultimomodelo integer|codcidade integer|"
      "codregime integer|excessofaturamento boolean false|mei boolean false";
  for (const QString& linha : QString::fromLatin1(colunas).split(u'|')) {
    // The first word is the column name, used as the bound search key; the whole entry is then the
    // expected answer.
    const QString nome = linha.section(u' ', 0, 0);
    // concat_ws skips nulls, so a column without a default leaves no trailing blank.
    // current_schema() keeps out a table of the same name in another schema.
    EXPECT_EQ(Texto(QStringLiteral("select concat_ws(' ', column_name, case when data_type = 'character varying' "
                                   "then 'varchar(' || character_maximum_length || ')' else data_type end, "
                                   "column_default) from information_schema.columns where table_schema = "
                                   "current_schema() and table_name = 'emitente' and column_name = :c"),
                    {{"c", nome}}),
              linha);
  }
  // Here the parts are joined with ||, which gives null if any part is null, so a missing default
  // fails the comparison too.
  EXPECT_EQ(Texto(QStringLiteral("select 'varchar(' || character_maximum_length || ') ' || column_default from "
                                 "information_schema.columns where table_schema = current_schema() and "
                                 "table_name = 'contador' and column_name = 'baixarxml'")),
            "varchar(15) 'Nenhum'::character varying");
}

TEST(EmitenteDFeTextos, DocumentLettersAndDigitsAndStateName)
{
  TEmitenteDFe e;
  struct Doc {
    const char* entrada;
    const char* saida;
  };
  // Small letters become capitals, and accented letters are dropped rather than stripped of their
  // accent: " Çá-1 " leaves only "1".
  for (const Doc& d : {Doc{"12.abc.345/01de-35", "12ABC34501DE35"}, Doc{"123.456.789-09", "12345678909"},
                       Doc{" Çá-1 ", "1"}, Doc{"12.ab/3-4 é", "12AB34"}, Doc{"", ""}}) {
    e.Cnpjcpf = QString::fromUtf8(d.entrada);
    EXPECT_EQ(e.CnpjCpf_OnlyNumber(), QString::fromUtf8(d.saida)) << d.entrada;
  }
  struct Uf {
    const char* sigla;
    const char* nome;
  };
  // The code is matched in either letter case but not trimmed, so " SP" finds nothing. A code that
  // is not found gives an empty name, not an error.
  for (const Uf& u : {Uf{"SP", "São Paulo"}, Uf{"mt", "Mato Grosso"}, Uf{"TO", "Tocantins"}, Uf{"AC", "Acre"}, Uf{"sp", "São Paulo"}, Uf{"DF", "Distrito Federal"},
                      Uf{" SP", ""}, Uf{"XX", ""}, Uf{"", ""}}) {
    e.Uf = QString::fromUtf8(u.sigla);
    EXPECT_EQ(e.UF_Extenso(), QString::fromUtf8(u.nome)) << u.sigla;
  }
  // The whole table, each code in capitals and in small letters.
  const char* const estados =
      "AC Acre|AL Alagoas|AM Amazonas|AP Amapá|BA Bahia|CE Ceará|DF Distrito Federal|ES Espírito Santo|"
      "GO Goiás|MA Maranhão|MG Minas Gerais|MS Mato Grosso do Sul|MT Mato Grosso|PA Pará|PB Paraíba|"
      "PE Pernambuco|PI Piauí|PR Paraná|RJ Rio de Janeiro|RN Rio Grande do Norte|RO Rondônia|RR Roraima|"
      "RS Rio Grande do Sul|SC Santa Catarina|SE Sergipe|SP São Paulo|TO Tocantins";
  const QStringList linhas = QString::fromUtf8(estados).split(u'|');
  // The 26 states and the federal district; the count catches an entry lost or merged while
  // editing the list.
  ASSERT_EQ(linhas.size(), 27);
  for (const QString& linha : linhas) {
    // The code is the first two characters and the name starts at index 3, past the blank: "SP São
    // Paulo" gives "SP" and "São Paulo".
    const QString sigla = linha.left(2);
    for (const QString& escrita : {sigla, sigla.toLower()}) {
      e.Uf = escrita;
      EXPECT_EQ(e.UF_Extenso(), linha.mid(3)) << escrita.toStdString();
    }
  }
}

// The select of each dialect, in the declared order: the accountant's columns under their own names, the
// regime code unqualified, and only the columns each side has.
TEST(EmitenteDFeMapeamento, SelectListOfEachDialect)
{
  teste::Conexao(); // registers the entities
  QString pg, my;
  // The second argument picks the dialect: true for PostgreSQL, false for MySQL. Only text is
  // built here, so the MySQL list is checked without a MySQL server.
  bv::TbvSQL(TEmitenteDFe::Meta(), true).Select(pg);
  bv::TbvSQL(TEmitenteDFe::Meta(), false).Select(my);
  EXPECT_EQ(pg.simplified(),
            "SELECT e.razaosocial, e.nomefantasia, e.cep, e.logradouro, e.numero, e.complemento, e.bairro, "
            "e.telefone, e.cnpjcpf, e.inscricaoestadualrg, e.inscricaomunicipal, e.cnaeprimario, c.nomecidade, "
            "c.uf, c.codigomunicipio, crt, cont.baixarxml as contador_baixarxml, cont.cnpj as contador_cnpj, "
            "cont.cpf as contador_cpf, e.codultimomodelo, e.email, e.codemitente FROM emitente e inner join "
            "cidade c on c.codcidade=e.codcidade inner join vcrtemitente cr on cr.codemitente = e.codemitente "
            "left join lateral (select * from contador order by codcontador limit 1) cont on true");
  EXPECT_EQ(my.simplified(),
            "SELECT e.id, e.nome, e.nome_fantasia, c.cep, c.logradouro, c.numero, c.complemento, c.bairro, "
            "e.telefone, e.cnpj, c.ie, c.inscricao_municipal, c.municipio, c.uf, c.codmun, t.regime, e.email "
            "FROM empresas e left join config_notas c on c.empresa_id = e.id left join tributacaos t on "
            "t.empresa_id = e.id");
}

TEST(EmitenteDFeMapeamento, EveryPropertyInItsOrderWithItsColumnsMarkersAndQualifiers)
{
  const bv::EntityMeta& m = TEmitenteDFe::Meta();
  // The first argument is the dialect and the second asks for the alias after the table name.
  EXPECT_EQ(m.GetTableName(true, true), QStringLiteral("emitente e"));
  // The same call without the alias gives the bare table name.
  EXPECT_EQ(m.GetTableName(false, false), QStringLiteral("empresas"));
  // The accountant with the lowest key, so every till takes the same one.
  EXPECT_EQ(m.GetJoin(true), QStringLiteral(" inner join cidade c on c.codcidade=e.codcidade   inner join vcrtemitente "
                                            "cr on cr.codemitente = e.codemitente  left join lateral (select * from "
                                            "contador order by codcontador limit 1) cont on true "));
  // The join texts are compared without simplified(), so blanks count, unlike in the select test
  // above.
  EXPECT_EQ(m.GetJoin(false), QStringLiteral(" left join config_notas c on c.empresa_id = e.id left join tributacaos t "
                                             "on t.empresa_id = e.id"));
  const bvtest::PropEsperada props[] = {
      {"Empresa_id", "empresa_id", "id", "e", "IgnorePg PKMy", "", 0, 0},
      {"Razaosocial", "razaosocial", "nome", "e", "", "", 0, 0},
      {"Nomefantasia", "nomefantasia", "nome_fantasia", "e", "", "", 0, 0},
      {"Cep", "cep", "cep", "e", "CampoJoinMy", "", 0, 0},
      {"Logradouro", "logradouro", "logradouro", "e", "CampoJoinMy", "", 0, 0},
      {"Numero", "numero", "numero", "e", "CampoJoinMy", "", 0, 0},
      {"Complemento", "complemento", "complemento", "e", "CampoJoinMy", "", 0, 0},
      {"Bairro", "bairro", "bairro", "e", "CampoJoinMy", "", 0, 0},
      {"Telefone", "telefone", "telefone", "e", "CampoJoinMy", "", 0, 0},
      {"Cnpjcpf", "cnpjcpf", "cnpj", "e", "", "", 0, 0},
      {"Inscricaoestadualrg", "inscricaoestadualrg", "ie", "e", "CampoJoinMy", "", 0, 0},
      {"Inscricaomunicipal", "inscricaomunicipal", "inscricao_municipal", "e", "CampoJoinMy", "", 0, 0},
      {"Cnaeprimario", "cnaeprimario", "", "e", "IgnoreMy", "", 0, 0},
      // The city's three columns, the regime and the CRT are columns of the joined tables, not of the
      // emitter's: they carry the join markers, so that the schema check and any write know them so.
      {"Nomecidade", "nomecidade", "municipio", "c", "CampoJoinPg CampoJoinMy", "", 0, 0},
      {"Uf", "uf", "uf", "c", "CampoJoinPg CampoJoinMy", "", 0, 0},
      {"Codigomunicipio", "codigomunicipio", "codmun", "c", "CampoJoinPg CampoJoinMy", "", 0, 0},
      {"Crt", "crt", "", "", "IgnoreMy CampoJoinPg", "", 0, 0},
      {"Contador_BaixarXml", "baixarxml", "", "cont", "IgnoreMy CampoJoinPg", "contador_baixarxml", 0, 0},
      {"Contador_Cnpj", "cnpj", "", "cont", "IgnoreMy CampoJoinPg", "contador_cnpj", 0, 0},
      {"Contador_Cpf", "cpf", "", "cont", "IgnoreMy CampoJoinPg", "contador_cpf", 0, 0},
      {"CodUltimoModelo", "codultimomodelo", "", "e", "IgnoreMy FKPg", "", 0, 0},
      {"Regime", "regime", "regime", "t", "IgnorePg CampoJoinMy", "", 0, 0},
      {"Email", "email", "email", "e", "", "", 0, 0},
      // Orders the rows, so every till takes the emitter with the lowest key.
      {"CodEmitente", "codemitente", "", "e", "IgnoreMy", "", 0, 0},
  };
  bvtest::ConfereProps(m, props);
  // The qualifier each property takes on MySQL, in the order of the table above. Address fields
  // such as Cep move from "e" to "c", because config_notas holds them there, while Telefone stays
  // on "e". Properties that MySQL lacks keep their PostgreSQL alias.
  const char* qualificadorMy[] = {"e", "e", "e", "c", "c", "c", "c", "c", "e", "e", "c", "c",
                                  "e", "c", "c", "c", "",  "cont", "cont", "cont", "e", "t", "e", "e"};
  // Asserted, not just expected: the loop indexes both arrays by the same position and would read
  // past the shorter one.
  ASSERT_EQ(m.Props.size(), std::size(qualificadorMy));
  for (std::size_t i = 0; i < m.Props.size(); ++i)
    EXPECT_EQ(m.Props[i].GetAliasTabelaMy(), QLatin1String(qualificadorMy[i])) << m.Props[i].Name.toStdString();
}

TEST(EmitenteDFeMapeamento, TheDaoOpensItsOwnMySqlConnection)
{
  bvtest::ConfereDaoPropriaNoMySql<C>();
}

// A database error reaches the caller with the driver's message; neither routine answers a blank.
TEST(EmitenteDFeFalha, ADatabaseErrorReachesTheCaller)
{
  // A connection of its own, so that pointing it at a missing database leaves the shared one
  // working for the rest of the test.
  auto c = teste::OutraConexao();
  // Closed before the name is changed, so the next use has to connect again and meets the missing
  // database.
  c->Disconnect();
  c->SetDatabase(c->Database() + QStringLiteral("_inexistente"));
  EXPECT_THROW(C::GetCrt(0, c.get()), std::exception);
  EXPECT_THROW(C::GetEmitente(0, c.get()), std::exception);

  // A query that fails on a working connection: the driver's text, naming the relation it misses.
  teste::Conexao();
  // The view is renamed back in the destructor, so it returns even if the test leaves early by an
  // exception; otherwise later tests that read the emitter would fail.
  struct SemVista {
    SemVista() { Exec(QStringLiteral("alter view vcrtemitente rename to vcrtemitente_bv_falha")); }
    ~SemVista() { Exec(QStringLiteral("alter view vcrtemitente_bv_falha rename to vcrtemitente")); }
  } semVista;
  // The two lambdas have different types, so std::function gives them the common type the list
  // needs.
  for (const auto& le : {std::function<void()>([] { C::GetCrt(); }), std::function<void()>([] { C::GetEmitente(); })}) {
    try {
      le();
      // Reached only when the read did not throw. An exception of another type is not caught here
      // and fails the test through the framework.
      ADD_FAILURE() << "no error";
    } catch (const bv::Exception& e) {
      EXPECT_TRUE(e.Message().contains(QStringLiteral("vcrtemitente"))) << e.Message().toStdString();
    }
  }
}

TEST(EmitenteDFeMy, CompanyRowWithItsFiscalSettingsAndRegime)
{
  auto c = bvtest::OpenConnection(bvtest::My());
  // The tables come from the project's own MySQL script, so the mapping is tried against those
  // definitions and not a copy kept in the test.
  bvtest::ExecutaScript(*c, QStringLiteral(BV_SOURCE_DIR "/sql/mysql/empresas.sql"),
                        {"empresas", "config_notas", "tributacaos"});
  teste::Conexao(); // registers the entities
  // Company 3 has the lower key and no settings or regime, so a read that ignored the company
  // number could return "Tres" instead of "Quatro".
  c->ExecSQL(QStringLiteral("insert into empresas (id, nome, cnpj, email) values (3, 'Tres', '3', 'a@b'), "
                            "(4, 'Quatro', '4', 'c@d')"));
  // The column is written codMun here and codmun in the mapping; MySQL compares column names
  // without regard to letter case.
  c->ExecSQL(QStringLiteral("insert into config_notas (empresa_id, municipio, uf, codMun, cep, ie) values "
                            "(4, 'Cuiabá', 'MT', 5103403, '78000-000', '123')"));
  c->ExecSQL(QStringLiteral("insert into tributacaos (empresa_id, regime) values (4, 'Simples')"));
  // On this side the company number does filter, unlike on PostgreSQL, and the connection passed
  // in decides the dialect.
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
  // What only PostgreSQL has stays blank.
  EXPECT_TRUE(e->Cnaeprimario.isEmpty());
  EXPECT_EQ(e->Crt, 0);
  EXPECT_TRUE(e->Contador_BaixarXml.isEmpty() && e->Contador_Cnpj.isEmpty() && e->Contador_Cpf.isEmpty());
  EXPECT_EQ(e->CodUltimoModelo, 0);
}

} // namespace

} // namespace test_emitentedfe
