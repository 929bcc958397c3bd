// User reports over a sales list: the definition kept to the list's columns, the print rows against a
// hand-written query, formulas, and the printed layout read back from its PDF.
#include "backoffice/bvModeloTabela.h"
#include "backoffice/reports/CFuncoesModuloRelatorio.h"
#include "backoffice/reports/dbDMRelatorio.h"
#include "backoffice/reports/bvFormulaRelatorio.h"
#include "backoffice/reports/uConsultaRelatorio.h"
#include "backoffice/reports/uImprimeRelatorio.h"
#include "platform/db/Query.h"
#include "platform/report/bvRelatorio.h"
#include "support/bvTestBanco.h"
#include "support/bvTestMain.h"

#include "platform/rtl/BrFormat.h"

#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace test_relatorios {

[[maybe_unused]] static const bool usaGui = bvtest::SetAppFactory(
    [](int& argc, char** argv) -> QCoreApplication* { return new QGuiApplication(argc, argv); });

using namespace bv::retaguarda;
using namespace bv::retaguarda::relatorio;
namespace banco = bvtest::banco;

// The sales list: its own condition leaves out sales without a total.
const QString kSqlVendas = QStringLiteral(
    "select v.codvenda, v.nome, v.numeronf, v.valortotalnf, v.valorfrete, v.dataemisao from venda v "
    "where v.valortotalnf > 0 order by v.codvenda");

TColunasLista ColunasVendas()
{
  return TColunasLista({{"codvenda", "v.codvenda", "Código", TTipoColuna::Inteiro, 8},
                        {"nome", "v.nome", "Cliente", TTipoColuna::Texto, 20},
                        {"numeronf", "v.numeronf", "Número", TTipoColuna::Inteiro, 8, false},
                        {"valortotalnf", "v.valortotalnf", "Total", TTipoColuna::Decimal, 10},
                        {"valorfrete", "v.valorfrete", "Frete", TTipoColuna::Decimal, 10},
                        {"dataemisao", "v.dataemisao", "Emissão", TTipoColuna::Data, 10}});
}

class Relatorios : public ::testing::Test {
protected:
  void SetUp() override
  {
    banco::Exec("delete from relatoriocampo; delete from relatoriofiltro; delete from relatorioordenacao; "
                "delete from relatorio; delete from historicoregistro; delete from venda");
    banco::Exec("insert into funcionario (codfuncionario, nome) values (931, 'Dora') on conflict do nothing");
    ctx.Conexao = &banco::Conexao();
    ctx.Funcionario = {931, "Dora", false};
  }
  int32_t CampoPorCaption(int32_t rel, const QString& caption)
  {
    return int32_t(banco::Numero(
        QStringLiteral(
            "select codrelatoriocampo from relatoriocampo where codrelatorio = :rel and caption = :caption"),
        {{"rel", rel}, {"caption", caption}}));
  }
  TContextoRetaguarda ctx;
  TModuloRelatorio mod{&banco::Conexao(), ColunasVendas()};
};

// 150 sales: every fifth without a total (left out by the list), names with an "X" every seventh, freight
// in five steps.
void Vendas()
{
  banco::Exec(
      "insert into venda (codvenda, nome, numeronf, valortotalnf, valorfrete, dataemisao) "
      "select g, 'Cliente ' || lpad(g::text, 3, '0') || case when g % 7 = 0 then ' X' else '' end, g + 1000, "
      "case when g % 5 = 0 then 0 else g * 1.25 end, (g % 5) * 2, date '2024-01-01' + g from "
      "generate_series(1, 150) g");
}

TEST_F(Relatorios, RowsEqualAHandWrittenQueryAndThePdfShowsThemInOrderOverSeveralPages)
{
  Vendas();
  const int32_t rel = mod.Novo("Vendas", "Vendas Por Frete", ColunasDaLista(ColunasVendas()));
  TCampoRelatorio calc;
  calc.Caption = "Total Com Frete";
  calc.Formula = "\"total\" + \"Frete\"";
  calc.Visivel = true;
  mod.GravaCampoCalculado(rel, calc);
  TFiltroRelatorio f1;
  f1.Campo = "valortotalnf";
  f1.Filtro = "Maior ou Igual";
  f1.Valorpadrao = "20";
  mod.GravaFiltro(rel, f1);
  TFiltroRelatorio f2;
  f2.Campo = "nome";
  f2.Filtro = "Não Contém";
  mod.GravaFiltro(rel, f2);
  mod.GravaOrdenacao(rel, {0, "valorfrete", {}, true, 0});
  mod.GravaOrdenacao(rel, {0, "codvenda", {}, false, 0});

  const TDefinicaoRelatorio d = mod.Carrega(rel);
  ASSERT_EQ(d.Campos.size(), 7u);
  EXPECT_FALSE(d.Campos[2].Visivel) << "a hidden grid column is kept hidden";
  EXPECT_EQ(OrdenacaoRelatorio(d, ColunasVendas()), "v.valorfrete desc, v.codvenda");

  bv::db::Query q(&banco::Conexao());
  AbreConsultaRelatorio(q, kSqlVendas, ColunasVendas(), d, {"20", "x"});
  bv::db::Query esperado(&banco::Conexao());
  esperado.SetSQL("select codvenda, nome from venda v where v.valortotalnf >= 20 and v.nome not ilike '%x%' "
                  "order by v.valorfrete desc, v.codvenda");
  esperado.Open();
  ASSERT_GT(esperado.RecordCount(), 60);
  ASSERT_EQ(q.RecordCount(), esperado.RecordCount());
  QStringList nomes;
  for (q.First(), esperado.First(); !esperado.Eof(); q.Next(), esperado.Next()) {
    ASSERT_EQ(q.FieldByName("codvenda").AsInteger(), esperado.Fields(0).AsInteger());
    nomes << esperado.Fields(1).AsString();
  }

  QTemporaryDir dir;
  const QString pdf = dir.filePath("vendas.pdf");
  bv::report::Relatorio r =
      MontaRelatorio(d, q, {"Loja Modelo Ltda", QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9))});
  const int paginas = bv::report::SalvaPdfPorPagina(r, pdf);
  ASSERT_GT(paginas, 1);
  QProcess p;
  p.start("pdftotext", {"-layout", pdf, "-"});
  ASSERT_TRUE(p.waitForFinished(30000));
  const QString texto = QString::fromUtf8(p.readAllStandardOutput());
  EXPECT_EQ(texto.count(u'\f'), paginas);
  EXPECT_TRUE(texto.contains("Vendas Por Frete"));
  EXPECT_TRUE(texto.contains("Loja Modelo Ltda"));
  EXPECT_TRUE(texto.contains(QString("1 de %1").arg(paginas)));
  EXPECT_TRUE(texto.contains(QString("%1 de %1").arg(paginas)));
  // "Total Com Frete" is wider than its 65 units: its title wraps in its cell.
  EXPECT_EQ(texto.count("Total Com"), paginas) << "the titles on every page";
  EXPECT_LT(texto.indexOf("Loja Modelo Ltda"), texto.indexOf("Total Com"))
      << "the title band above the column titles on the first page";
  // The rows in the query's order, each once.
  qsizetype pos = 0;
  for (const QString& nome : nomes) {
    const qsizetype onde = texto.indexOf(nome + ' ', pos);
    ASSERT_GE(onde, 0) << qPrintable(nome);
    pos = onde;
  }
  EXPECT_FALSE(texto.contains("Cliente 005")) << "below the filter's 20";
  EXPECT_FALSE(texto.contains("Cliente 014")) << "the 'Não Contém' filter";
  // Sale 149: total 186,25 + freight 8 = 194,25 per row; the calculated column summed at the end.
  EXPECT_TRUE(texto.contains(QRegularExpression("Cliente 149 +186\\.25 +8 +.*194,25")))
      << qPrintable(texto.mid(texto.indexOf("Cliente 149"), 120));
  double soma = 0;
  for (esperado.First(); !esperado.Eof(); esperado.Next()) {
    bv::db::Query v(&banco::Conexao());
    v.SetSQL("select valortotalnf + valorfrete from venda where codvenda = :c");
    v.ParamByName("c").SetAsInteger(esperado.Fields(0).AsInteger());
    v.Open();
    soma += v.Fields(0).AsFloat();
  }
  EXPECT_TRUE(texto.contains(bv::FormatFloat("0.##########", soma))) << qPrintable(texto.right(400));
}

TEST_F(Relatorios, EveryNameComesFromTheListAndEveryValueIsBound)
{
  Vendas();
  const int32_t rel = mod.Novo("Vendas", "Vendas", ColunasDaLista(ColunasVendas()));
  struct Caso {
    const char* nome;
    std::function<void()> f;
    const char* mensagem;
  } casos[] = {
      {"filter on a column the list lacks",
       [&] {
         mod.GravaFiltro(rel, {0, "Igual", "senha", {}, {}, {}});
       },
       "Coluna Não Pertence à Lista: senha"},
      {"filter condition its kind lacks",
       [&] {
         mod.GravaFiltro(rel, {0, "Contém", "valortotalnf", {}, {}, {}});
       },
       "Filtro Contém Não Permitido Para o Campo Total"},
      {"sort on a hidden column",
       [&] {
         mod.GravaOrdenacao(rel, {0, "numeronf", {}, false, 0});
       },
       "Campo Número Não Pode Ser Ordenado"},
      {"formula with an unknown function",
       [&] {
         mod.GravaCampoCalculado(rel, {0, {}, "C1", 0, true, 65, false, {}, {}, "pg_sleep(\"Total\")"});
       },
       "Fórmula Inválida: função \"pg_sleep\" desconhecida"},
      {"formula naming a text column",
       [&] {
         mod.GravaCampoCalculado(rel, {0, {}, "C2", 0, true, 65, false, {}, {}, "\"Cliente\" * 2"});
       },
       "Fórmula Inválida: o campo \"Cliente\" não é um campo numérico visível do relatório"},
      {"formula naming a hidden number",
       [&] {
         mod.GravaCampoCalculado(rel, {0, {}, "C3", 0, true, 65, false, {}, {}, "\"Número\" + 1"});
       },
       "Fórmula Inválida: o campo \"Número\" não é um campo numérico visível do relatório"},
      {"calculated caption repeated",
       [&] {
         mod.GravaCampoCalculado(rel, {0, {}, "total", 0, true, 65, false, {}, {}, "1"});
       },
       nullptr},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    try {
      c.f();
      ADD_FAILURE() << "accepted";
    } catch (const bv::Exception& e) {
      if (c.mensagem) EXPECT_EQ(e.Message(), QString::fromUtf8(c.mensagem));
    }
  }
  EXPECT_EQ(banco::Numero("select count(*) from relatoriofiltro"), 0);
  EXPECT_EQ(banco::Numero("select count(*) from relatoriocampo where tipocampo = 'Calculado'"), 0);

  // A row changed behind the editor's back names no column of the list: the report is read without it.
  banco::Exec(QStringLiteral(
                  "update relatoriocampo set campo = 'senha' where codrelatorio = :rel and campo = 'nome'"),
              {{"rel", rel}});
  for (const TCampoRelatorio& c : mod.Carrega(rel).Campos)
    EXPECT_NE(c.Campo, "senha");
  EXPECT_EQ(mod.Carrega(rel).Campos.size(), 5u);
  banco::Exec(QStringLiteral(
                  "update relatoriocampo set campo = 'nome' where codrelatorio = :rel and campo = 'senha'"),
              {{"rel", rel}});

  // A typed value reaches the database only as a bound value.
  TFiltroRelatorio f;
  f.Campo = "nome";
  f.Filtro = "Igual";
  mod.GravaFiltro(rel, f);
  bv::db::Query q(&banco::Conexao());
  AbreConsultaRelatorio(q, kSqlVendas, ColunasVendas(), mod.Carrega(rel), {"x' or '1'='1"});
  EXPECT_EQ(q.RecordCount(), 0);
  EXPECT_FALSE(q.SQLText().contains("1'='1"));
  AbreConsultaRelatorio(q, kSqlVendas, ColunasVendas(), mod.Carrega(rel), {"Cliente 003"});
  EXPECT_EQ(q.RecordCount(), 1);
  AbreConsultaRelatorio(q, kSqlVendas, ColunasVendas(), mod.Carrega(rel), {""});
  EXPECT_EQ(q.RecordCount(), 0) << "an emptied text filter still compares with the empty text";
}

TEST_F(Relatorios, DefinitionRoutines)
{
  const int32_t rel = mod.Novo("Vendas", "Vendas", ColunasDaLista(ColunasVendas()));
  EXPECT_EQ(
      banco::Texto(
          QStringLiteral("select string_agg(campo || posicao || visivel::text, ',' order by posicao) from "
                         "relatoriocampo where codrelatorio = :rel"),
          {{"rel", rel}}),
      "codvenda0true,nome1true,numeronf2false,valortotalnf3true,valorfrete4true,dataemisao5true");
  EXPECT_EQ(banco::Texto(QStringLiteral("select coalesce(datarelatorio::text, '-') from relatorio where "
                                        "codrelatorio = :rel"),
                         {{"rel", rel}}),
            "-")
      << "the creation date is not the module's to write";
  const int32_t cod = CampoPorCaption(rel, "Código"), emissao = CampoPorCaption(rel, "Emissão");
  mod.SobeCampo(rel, cod);
  mod.DesceCampo(rel, emissao);
  EXPECT_EQ(banco::Numero(QStringLiteral("select posicao from relatoriocampo where codrelatoriocampo = :cod"),
                          {{"cod", cod}}),
            0);
  mod.DesceCampo(rel, cod);
  EXPECT_EQ(mod.Carrega(rel).Campos[0].Caption, "Cliente");
  // Read through the module's datasets.
  ASSERT_NE(DMRelatorio, nullptr);
  EXPECT_EQ(DMRelatorio->QRelatorio.FieldByName("nomerelatorio").AsString(), "Vendas");
  EXPECT_EQ(DMRelatorio->TabCampo.RecordCount(), 6);

  // Totals and formats only for decimals and calculated columns.
  TCampoRelatorio c = mod.Carrega(rel).Campos[0];
  c.Totalizar = true;
  c.Formato = "2 Casas Decimais";
  mod.AtualizaCampo(c);
  EXPECT_FALSE(mod.Carrega(rel).Campos[0].Totalizar);
  EXPECT_EQ(mod.Carrega(rel).Campos[0].Formato, "Nenhuma");
  // An integer column is no decimal: it takes neither; a decimal one takes both.
  for (const auto& [caption, aceita] : {std::pair{"Código", false}, std::pair{"Total", true}}) {
    SCOPED_TRACE(caption);
    const int32_t codigo = CampoPorCaption(rel, QString::fromUtf8(caption));
    for (TCampoRelatorio campo : mod.Carrega(rel).Campos)
      if (campo.Codrelatoriocampo == codigo) {
        campo.Totalizar = true;
        campo.Formato = "4 Casas Decimais";
        mod.AtualizaCampo(campo);
      }
    EXPECT_EQ(banco::Texto(QStringLiteral("select totalizar::text || ' ' || formato from relatoriocampo where "
                                          "codrelatoriocampo = :c"),
                           {{"c", codigo}}),
              aceita ? "true 4 Casas Decimais" : "false Nenhuma");
  }

  mod.MarcaTodos(rel, false);
  mod.MarcaTodos(rel, true);
  banco::Exec(QStringLiteral("update relatoriocampo set visivel = false where codrelatoriocampo = :emissao"),
              {{"emissao", emissao}});
  mod.ExcluiNaoMarcados(rel);
  EXPECT_EQ(mod.Carrega(rel).Campos.size(), 5u);
  TCampoRelatorio dobro;
  dobro.Caption = "Dobro";
  dobro.Formula = "\"Total\" * 2";
  dobro.Codrelatoriocampo = mod.GravaCampoCalculado(rel, dobro);
  // Changed under its own caption: its own row is no repeat.
  dobro.Formula = "\"Total\" * 3";
  mod.GravaCampoCalculado(rel, dobro);
  EXPECT_EQ(banco::Texto(QStringLiteral("select formula from relatoriocampo where codrelatoriocampo = :c"),
                         {{"c", dobro.Codrelatoriocampo}}),
            "\"Total\" * 3");
  TCampoRelatorio largo = mod.Carrega(rel).Campos[0];
  largo.Largura = 333;
  mod.AtualizaCampo(largo);
  mod.CarregaCamposRelatorio(rel, ColunasDaLista(ColunasVendas()));
  EXPECT_EQ(mod.Carrega(rel).Campos.size(), 6u) << "restored from the grid";
  EXPECT_EQ(banco::Numero(QStringLiteral("select count(*) from relatoriocampo where codrelatorio = :rel and "
                                         "(tipocampo = 'Calculado' or largura = 333)"),
                          {{"rel", rel}}),
            0)
      << "the calculated column and the changed width are gone";

  // A supplied report is printed, never changed or deleted.
  banco::Exec(QStringLiteral("update relatorio set numerorelatorio = 1 where codrelatorio = :rel"),
              {{"rel", rel}});
  TDefinicaoRelatorio d = mod.Carrega(rel);
  d.Nomerelatorio = "Outro";
  EXPECT_THROW(mod.GravaCabecalho(d), bv::Exception);
  EXPECT_THROW(mod.Exclui(rel, ctx), bv::Exception);
  banco::Exec(QStringLiteral("update relatorio set numerorelatorio = null where codrelatorio = :rel"),
              {{"rel", rel}});
  mod.GravaFiltro(rel, {0, "Igual", "nome", {}, {}, {}});
  mod.GravaOrdenacao(rel, {0, "nome", {}, false, 0});
  mod.Exclui(rel, ctx);
  EXPECT_EQ(banco::Numero(
                "select (select count(*) from relatorio) + (select count(*) from relatoriocampo) + (select "
                "count(*) from relatoriofiltro) + (select count(*) from relatorioordenacao)"),
            0);
  EXPECT_EQ(banco::Texto("select tipoalteracao from historicoregistro where tabelabanco = 'relatorio'"),
            "Exclusão");
}

// The four definition tables: each column in its type and default, and the columns with an index.
TEST_F(Relatorios, TheDefinitionTablesColumnsDefaultsAndIndexes)
{
  const struct {
    const char *tabela, *colunas, *indices;
  } casos[] = {
      {"relatorio",
       "codrelatorio integer default nextval('relatorio_codrelatorio_seq'), nomerelatorio character varying(150), "
       "modulo character varying(150) default '', orientacao character varying(10) default 'Retrato', "
       "numerorelatorio integer, arquivorelatorio bytea, datarelatorio date, tabelamodulo character varying(150) "
       "default '', tamanhofonte integer default 10, zebrado boolean default true",
       "codrelatorio modulo"},
      {"relatoriocampo",
       "codrelatoriocampo integer default nextval('relatoriocampo_codrelatoriocampo_seq'), codrelatorio integer, "
       "campo character varying(150) default '', caption character varying(150) default '', posicao integer, "
       "visivel boolean default false, largura double precision default 0, agrupar boolean default false, "
       "totalizar boolean default false, tipocampo character varying(30) default '', alinhamento character "
       "varying(15) default 'Esquerda', formula character varying(1000) default '', formato character "
       "varying(25) default 'Nenhuma'",
       "codrelatorio codrelatoriocampo"},
      {"relatoriofiltro",
       "codrelatoriofiltro integer default nextval('relatoriofiltro_codrelatoriofiltro_seq'), codrelatorio "
       "integer, filtro character varying(150) default '', campo character varying(150) default '', caption "
       "character varying(150) default '', valorpadrao character varying(150) default '', posicao integer, "
       "tipocampo character varying(30) default ''",
       "codrelatorio codrelatoriofiltro"},
      {"relatorioordenacao",
       "codrelatorioordenacao integer default nextval('relatorioordenacao_codrelatorioordenacao_seq'), "
       "codrelatorio integer, campo character varying(150) default '', caption character varying(150) default "
       "'', decrescente boolean default false, posicao integer",
       "codrelatorio codrelatorioordenacao"},
  };
  for (const auto& c : casos) {
    const bvtest::Parametros p{{"tabela", QString::fromLatin1(c.tabela)}};
    EXPECT_EQ(banco::Texto("select string_agg(column_name || ' ' || data_type || coalesce('(' || "
                           "character_maximum_length || ')', '') || coalesce(' default ' || "
                           "regexp_replace(column_default, '::[a-z ]+', '', 'g'), ''), ', ' order by "
                           "ordinal_position) from information_schema.columns where table_schema = "
                           "current_schema() and table_name = :tabela",
                           p),
              QLatin1String(c.colunas))
        << c.tabela;
    EXPECT_EQ(banco::Texto("select string_agg(distinct a.attname, ' ' order by a.attname) from pg_index i join "
                           "pg_class t on t.oid = i.indrelid join pg_attribute a on a.attrelid = t.oid and "
                           "a.attnum = i.indkey[0] where t.relname = :tabela and i.indnatts = 1 and i.indpred is "
                           "null",
                           p),
              QLatin1String(c.indices))
        << c.tabela;
  }
}

// A yes/no column and a calculated one are neither filtered nor sorted on; a hidden column is filtered on
// but not sorted on.
TEST_F(Relatorios, YesNoAndCalculatedColumnsTakeNoFilterNorSortAndAHiddenOneOnlyAFilter)
{
  std::vector<TColunaLista> colunas = ColunasVendas().Todas();
  colunas.push_back({"cancelada", "v.cancelada", "Cancelada", TTipoColuna::Logico, 5});
  TModuloRelatorio m(&banco::Conexao(), TColunasLista(colunas));
  const int32_t rel = m.Novo("Vendas", "Vendas", ColunasDaLista(m.Colunas()));
  TCampoRelatorio dobro;
  dobro.Caption = "Dobro";
  dobro.Formula = "\"Total\" * 2";
  dobro.Visivel = true;
  m.GravaCampoCalculado(rel, dobro);
  const struct {
    const char* nome;
    std::function<void()> f;
    const char* mensagem; // nullptr: accepted
  } casos[] = {
      {"filter on yes/no", [&] { m.GravaFiltro(rel, {0, "Igual", "cancelada", {}, "Sim", {}}); },
       "Filtro Igual Não Permitido Para o Campo Cancelada"},
      {"sort on yes/no", [&] { m.GravaOrdenacao(rel, {0, "cancelada", {}, false, 0}); },
       "Campo Cancelada Não Pode Ser Ordenado"},
      {"filter on the calculated column", [&] { m.GravaFiltro(rel, {0, "Igual", "", {}, "1", {}}); },
       "Coluna Não Pertence à Lista: "},
      {"sort on the calculated column", [&] { m.GravaOrdenacao(rel, {0, "", {}, false, 0}); },
       "Coluna Não Pertence à Lista: "},
      {"filter on the hidden number", [&] { m.GravaFiltro(rel, {0, "Maior", "numeronf", {}, "1000", {}}); }, nullptr},
      {"sort on the hidden number", [&] { m.GravaOrdenacao(rel, {0, "numeronf", {}, false, 0}); },
       "Campo Número Não Pode Ser Ordenado"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    try {
      c.f();
      EXPECT_EQ(c.mensagem, nullptr) << "accepted";
    } catch (const bv::Exception& e) {
      EXPECT_EQ(e.Message(), QString::fromUtf8(c.mensagem ? c.mensagem : "(accepted)"));
    }
  }
  EXPECT_EQ(banco::Texto("select string_agg(campo || ' ' || tipocampo, ',') from relatoriofiltro"),
            "numeronf TIntegerField");
  EXPECT_EQ(banco::Numero("select count(*) from relatorioordenacao"), 0);
}

// Sort keys move as columns do: the first not up, the last not down; a move across a gap in the numbering
// renumbers only the row moved; another report's rows at the same positions stay where they are.
TEST_F(Relatorios, SortKeysMoveLikeColumnsAndAGapRenumbersOnlyTheMovedRow)
{
  const int32_t rel = mod.Novo("Vendas", "Vendas", ColunasDaLista(ColunasVendas()));
  const int32_t outro = mod.Novo("Vendas", "Outro", ColunasDaLista(ColunasVendas()));
  const int32_t nome = mod.GravaOrdenacao(rel, {0, "nome", {}, false, 0});
  const int32_t total = mod.GravaOrdenacao(rel, {0, "valortotalnf", {}, true, 0});
  mod.GravaOrdenacao(outro, {0, "nome", {}, false, 0});
  mod.GravaOrdenacao(outro, {0, "valortotalnf", {}, true, 0});
  auto ordem = [&] {
    QStringList r;
    for (const TOrdenacaoRelatorio& o : mod.Carrega(rel).Ordenacoes)
      r << o.Campo + QString::number(o.Posicao);
    return r.join(',');
  };
  EXPECT_EQ(ordem(), "nome0,valortotalnf1");
  mod.SobeOrdenacao(rel, nome);
  mod.DesceOrdenacao(rel, total);
  EXPECT_EQ(ordem(), "nome0,valortotalnf1");
  mod.SobeOrdenacao(rel, total);
  EXPECT_EQ(ordem(), "valortotalnf0,nome1");

  banco::Exec(QStringLiteral("delete from relatoriocampo where codrelatorio = :rel and campo = 'numeronf'"),
              {{"rel", rel}});
  mod.SobeCampo(rel, CampoPorCaption(rel, "Total"));
  EXPECT_EQ(banco::Texto(QStringLiteral("select string_agg(campo || posicao, ',' order by codrelatoriocampo) from "
                                        "relatoriocampo where codrelatorio = :rel"),
                         {{"rel", rel}}),
            "codvenda0,nome1,valortotalnf2,valorfrete4,dataemisao5");
  mod.DesceCampo(rel, CampoPorCaption(rel, "Código"));
  EXPECT_EQ(banco::Texto(QStringLiteral("select string_agg(campo || posicao, ',' order by codrelatoriocampo) from "
                                        "relatoriocampo where codrelatorio = :outro"),
                         {{"outro", outro}}) +
                " " +
                banco::Texto(QStringLiteral("select string_agg(campo || posicao, ',' order by "
                                            "codrelatorioordenacao) from relatorioordenacao where codrelatorio = "
                                            ":outro"),
                             {{"outro", outro}}),
            "codvenda0,nome1,numeronf2,valortotalnf3,valorfrete4,dataemisao5 nome0,valortotalnf1");

  // A report without columns puts its first calculated column at position 0.
  mod.ExcluirCampos(outro);
  TCampoRelatorio um;
  um.Caption = "Um";
  um.Formula = "1";
  const int32_t calculado = mod.GravaCampoCalculado(outro, um);
  EXPECT_EQ(banco::Numero(QStringLiteral("select posicao from relatoriocampo where codrelatoriocampo = :c"),
                          {{"c", calculado}}),
            0);
}

// The list no longer declares two of the columns a report was made on: its columns, filters and sort keys
// on them are left out, so it is still read, printed and deleted.
TEST_F(Relatorios, AReportOnFieldsTheListNoLongerHasIsReadPrintedAndDeletedWithoutThem)
{
  Vendas();
  const int32_t rel = mod.Novo("Vendas", "Vendas", ColunasDaLista(ColunasVendas()));
  TCampoRelatorio calc;
  calc.Caption = "Total Com Frete";
  calc.Formula = "\"Total\" + \"Frete\"";
  calc.Visivel = true;
  mod.GravaCampoCalculado(rel, calc);
  mod.GravaFiltro(rel, {0, "Maior ou Igual", "valortotalnf", {}, {}, {}});
  mod.GravaFiltro(rel, {0, "Contém", "nome", {}, {}, {}});
  mod.GravaOrdenacao(rel, {0, "valorfrete", {}, true, 0});
  mod.GravaOrdenacao(rel, {0, "codvenda", {}, false, 0});

  const TColunasLista todas = ColunasVendas();
  std::vector<TColunaLista> restantes;
  for (const TColunaLista& c : todas.Todas())
    if (c.Campo != "nome" && c.Campo != "valorfrete") restantes.push_back(c);
  const TColunasLista colunas(restantes);
  TModuloRelatorio menor(&banco::Conexao(), colunas);
  const TDefinicaoRelatorio d = menor.Carrega(rel);
  QStringList campos;
  for (const TCampoRelatorio& c : d.Campos)
    campos << (c.Calculado() ? c.Caption : c.Campo);
  EXPECT_EQ(campos.join(','), "codvenda,numeronf,valortotalnf,dataemisao,Total Com Frete");
  ASSERT_EQ(d.Filtros.size(), 1u);
  EXPECT_EQ(d.Filtros[0].Campo, "valortotalnf");
  ASSERT_EQ(d.Ordenacoes.size(), 1u);
  EXPECT_EQ(d.Ordenacoes[0].Campo, "codvenda");
  EXPECT_EQ(menor.Itens(rel).Campos.size(), d.Campos.size()) << "the editor reads the same";

  bv::db::Query q(&banco::Conexao());
  AbreConsultaRelatorio(q, kSqlVendas, colunas, d, {"150"});
  EXPECT_EQ(q.RecordCount(), banco::Numero("select count(*) from venda where valortotalnf >= 150"));
  bv::report::Relatorio r = MontaRelatorio(d, q, {"Loja", QDateTime::currentDateTime()});
  EXPECT_GE(bv::report::Prepara(r).Paginas.size(), 1u);

  menor.Exclui(rel, ctx);
  EXPECT_EQ(banco::Numero(
                "select (select count(*) from relatorio) + (select count(*) from relatoriocampo) + (select "
                "count(*) from relatoriofiltro) + (select count(*) from relatorioordenacao)"),
            0);
  EXPECT_EQ(banco::Texto("select tipoalteracao from historicoregistro where tabelabanco = 'relatorio'"),
            "Exclusão");
}

TEST(FormulaRelatorio, ReadsOnlyNumbersOperatorsFunctionsAndCaptions)
{
  const QStringList captions{"Total", "Frete"};
  const std::pair<const char*, std::optional<double>> casos[] = {
      {"\"Total\" + \"frete\"", 12.5},
      {"(\"TOTAL\" - 4) * 2 / 3", 4.0},
      {"-\"Frete\" + 1,5", -1.0},
      {"ROUND(\"Total\" / 3; 2)", 3.33},
      {"max(\"Total\"; 20) + abs(-1) + MIN(1; 2)", 22.0},
      {"\"Total\" / 0", std::nullopt},
  };
  for (const auto& [texto, esperado] : casos) {
    SCOPED_TRACE(texto);
    const TFormula f = TFormula::Le(QString::fromUtf8(texto), captions);
    const std::optional<double> v =
        f.Calcula([&](int i) -> std::optional<double> { return f.Campos().at(i) == "Total" ? 10.0 : 2.5; });
    ASSERT_EQ(v.has_value(), esperado.has_value());
    if (v) EXPECT_NEAR(*v, *esperado, 1e-9);
  }
  for (const char* ruim :
       {"", "\"Total\" +", "\"Outro\"", "system(1)", "1; drop table venda", "(1", "\"Total", "1 2"}) {
    SCOPED_TRACE(ruim);
    EXPECT_THROW(TFormula::Le(QString::fromUtf8(ruim), captions), bv::Exception);
  }
}

// Two visible columns sharing a caption: a formula's quoted caption reads the first of them (by position) and
// every other caption still reads its own column.
TEST_F(Relatorios, AFormulaOverACaptionTwoColumnsShareReadsTheFirstAndTheOthersTheirOwn)
{
  banco::Exec("insert into venda (codvenda, nome, valortotalnf, valorfrete) values (1, 'A', 10, 3)");
  TDefinicaoRelatorio d;
  d.Orientacao = "Retrato";
  d.Campos = {{0, "valortotalnf", "Total", 0, true, 60, false, "TFloatField"},
              {0, "codvenda", "Total", 1, true, 60, false, "TIntegerField"},
              {0, "valorfrete", "Frete", 2, true, 60, false, "TFloatField"},
              {0, {}, "Soma", 3, true, 60, false, "Calculado", "Direita", "\"Total\" + \"Frete\"", "2 Casas Decimais"}};
  bv::db::Query q(&banco::Conexao());
  q.SetSQL("select valortotalnf, codvenda, valorfrete from venda");
  q.Open();
  bv::report::Relatorio r = MontaRelatorio(d, q, {"Loja", QDateTime::currentDateTime()});
  const bv::report::RelatorioPreparado p = bv::report::Prepara(r);
  ASSERT_EQ(p.Paginas.size(), 1u);
  int treze = 0;
  for (const auto& it : p.Paginas[0].Itens)
    if (it.Linhas.join(' ') == "13,00") ++treze;
  EXPECT_EQ(treze, 2) << "the row's value and the footer's sum: 10 + 3";
}

// Each number format of a column: fixed point without thousands, money with them; any other text leaves the
// value as the field gives it.
TEST(FormatoRelatorio, EachNumberFormat)
{
  const struct {
    const char* formato;
    const char* texto;
  } casos[] = {{"Nenhuma", "como veio"},
               {"2 Casas Decimais", "1234,50"},
               {"4 Casas Decimais", "1234,5000"},
               {"R$ 2 Casas Decimais", "R$ 1.234,50"},
               {"R$ 4 Casas Decimais", "R$ 1.234,5000"},
               {"3 Casas Decimais", "como veio"},
               {"", "como veio"}};
  for (const auto& c : casos)
    EXPECT_EQ(FormataNumero(1234.5, QString::fromUtf8(c.formato), QStringLiteral("como veio")),
              QString::fromUtf8(c.texto))
        << c.formato;
}

// A column's alignment names left, centre or right; any other text leaves its cells on the left. The
// titles are always on the left.
TEST_F(Relatorios, EachColumnAlignment)
{
  TDefinicaoRelatorio d;
  d.Orientacao = "Retrato";
  const char* alinhamentos[] = {"Esquerda", "Centralizado", "Direita", "Meio"};
  const Qt::Alignment esperados[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignLeft};
  for (int i = 0; i < 4; ++i)
    d.Campos.push_back({0, "valortotalnf", QStringLiteral("T%1").arg(i), i, true, 50, false, "TFloatField",
                        QString::fromUtf8(alinhamentos[i])});
  bv::db::Query q(&banco::Conexao());
  q.SetSQL("select valortotalnf from venda");
  q.Open();
  bv::report::Relatorio r = MontaRelatorio(d, q, {"Loja", QDateTime::currentDateTime()});
  EXPECT_EQ(r.Formato.Largura, 210);
  const bv::report::Banda* dados = r.BandaPorNome("MasterData1");
  const bv::report::Banda* cab = r.BandaPorNome("PageHeader1");
  const bv::report::Banda* total = r.BandaPorNome("Footer1");
  ASSERT_EQ(dados->Objetos.size(), 5u);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(alinhamentos[i]);
    EXPECT_EQ(dados->Objetos[size_t(i) + 1].Alinhamento & Qt::AlignHorizontal_Mask, esperados[i]);
    EXPECT_EQ(total->Objetos[size_t(i) + 1].Alinhamento & Qt::AlignHorizontal_Mask, esperados[i]);
    EXPECT_EQ(cab->Objetos[size_t(i) + 1].Alinhamento & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
  }
}

TEST_F(Relatorios, LayoutPositionsHeightsShadingAndTotals)
{
  EXPECT_DOUBLE_EQ(AlturaLinhaRelatorio(10), 17.00787402);
  EXPECT_NEAR(AlturaLinhaRelatorio(8), 13.606299216, 1e-9);
  EXPECT_NEAR(AlturaLinhaRelatorio(12), 20.409448824, 1e-9);
  EXPECT_DOUBLE_EQ(AlturaLinhaRelatorio(0), 17.00787402) << "no size given: the rows of size 10, never none";
  banco::Exec(
      "insert into venda (codvenda, nome, valortotalnf, valorfrete) values (1, 'A', 10, 1), (2, 'B', 20, 2), "
      "(3, 'C', 30.5, 3)");
  TDefinicaoRelatorio d;
  d.Nomerelatorio = "Três";
  d.Orientacao = "retrato";
  d.Campos = {
      {0, "nome", "Cliente", 0, true, 100, false, "TStringField"},
      {0, "valortotalnf", "Total", 1, true, 60, true, "TFloatField", "Direita", {}, "R$ 2 Casas Decimais"},
      {0, "valorfrete", "Frete", 2, true, 80, false, "TFloatField"},
      {0, {}, "Dobro", 3, true, 65, false, "Calculado", "Direita", "\"Frete\" * 2", "2 Casas Decimais"}};
  for (const bool zebrado : {true, false}) {
    SCOPED_TRACE(zebrado);
    d.Zebrado = zebrado;
    bv::db::Query q(&banco::Conexao());
    q.SetSQL("select nome, valortotalnf, valorfrete from venda order by codvenda");
    q.Open();
    bv::report::Relatorio r = MontaRelatorio(d, q, {"Loja", QDateTime::currentDateTime()});
    EXPECT_EQ(r.Formato.Largura, 297) << "anything but \"Retrato\" prints landscape";
    const bv::report::Banda* cab = r.BandaPorNome("PageHeader1");
    ASSERT_EQ(cab->Objetos.size(), 5u);
    for (const auto& [i, x] : std::vector<std::pair<int, double>>{{1, 2}, {2, 104}, {3, 166}, {4, 248}})
      EXPECT_NEAR(cab->Objetos[size_t(i)].Area.left(), x * kMmPorUnidade, 1e-9);
    EXPECT_NEAR(cab->Altura, 21.00787402 * kMmPorUnidade, 1e-9);
    const bv::report::RelatorioPreparado p = bv::report::Prepara(r);
    ASSERT_EQ(p.Paginas.size(), 1u);
    int sombras = 0;
    QStringList textos;
    for (const auto& it : p.Paginas[0].Itens) {
      if (it.Fundo.isValid()) {
        ++sombras;
        EXPECT_EQ(it.Fundo, QColor(228, 228, 228)) << "light grey";
      }
      textos << it.Linhas.join(' ');
    }
    EXPECT_EQ(sombras, zebrado ? 2 : 0) << "rows 1 and 3";
    EXPECT_TRUE(textos.contains("R$ 30,50"));
    EXPECT_TRUE(textos.contains("R$ 60,50")) << "the total of Total";
    EXPECT_FALSE(textos.contains("6")) << "Frete is not totalled";
    EXPECT_TRUE(textos.contains("12,00")) << "a calculated column is always summed";
  }
}

// The fixed cells of the title band, the header box, the footer line and the page footer stand where each
// paper puts them.
TEST_F(Relatorios, TheFixedCellsStandWhereEachPaperPutsThem)
{
  struct Celula {
    const char* banda;
    const char* nome;
    double retrato, paisagem, topo, largura, altura, fonte;
    Qt::Alignment alinhamento = {}; // across the cell; none: not looked at
  };
  const double faixaRetrato = 755.906, faixaPaisagem = 1084.72511;
  const Celula celulas[] = {
      {"ReportTitle1", "SysMemo2", 644.79561, 976.14224, 49.13385827, 60.47248, 13.22834646, 8},
      {"ReportTitle1", "SysMemo1", 706.5201, 1037.86673, 49.13385827, 45.35436, 13.22834646, 8},
      {"ReportTitle1", "TITULO", 0, 0, 3.77952756, 0, 22.67716535, 14, Qt::AlignHCenter},
      {"ReportTitle1", "frxDBEmitenterazaosocial", (faixaRetrato - 347.71676) / 2, (faixaPaisagem - 347.71676) / 2,
       26.45669291, 347.71676, 22.67716535, 14, Qt::AlignHCenter},
      {"PageFooter1", "SysMemo3", 657.63822, 986.45733, 0, 94.48825, 17.00787402, 10, Qt::AlignRight},
      // The header box, a unit short of its band; the footer line on top of its band (no font).
      {"PageHeader1", "CaixaCabecalho", 0, 0, 0, 0, 20.00787402, 0},
      {"Footer1", "LinhaRodape", 0, 0, 0, 0, 0, 0},
  };
  // Anything but "Retrato", none at all too, is the landscape paper.
  for (const char* orientacao : {"Retrato", "Paisagem", ""}) {
    SCOPED_TRACE(orientacao);
    const bool retrato = QLatin1String(orientacao) == u"Retrato";
    TDefinicaoRelatorio d;
    d.Nomerelatorio = "Fixas";
    d.Orientacao = orientacao;
    bv::db::Query q(&banco::Conexao());
    q.SetSQL("select nome from venda");
    q.Open();
    bv::report::Relatorio r = MontaRelatorio(d, q, {"Loja", QDateTime(QDate(2026, 12, 31), QTime(9, 5, 7))});
    EXPECT_NEAR(r.BandaPorNome("ReportTitle1")->Altura, 64.2519685 * kMmPorUnidade, 1e-9);
    // A4 on its side or standing, 5 mm on every side.
    const bv::report::Pagina& pg = r.Formato;
    EXPECT_EQ(QList<double>({pg.Largura, pg.Altura}), QList<double>({retrato ? 210.0 : 297.0, retrato ? 297.0 : 210.0}));
    EXPECT_EQ(QList<double>({pg.MargemEsquerda, pg.MargemDireita, pg.MargemSuperior, pg.MargemInferior}),
              QList<double>({5, 5, 5, 5}));
    for (const Celula& c : celulas) {
      SCOPED_TRACE(c.nome);
      const bv::report::Banda* b = r.BandaPorNome(QString::fromLatin1(c.banda));
      ASSERT_NE(b, nullptr);
      const auto o = std::find_if(b->Objetos.begin(), b->Objetos.end(),
                                  [&](const bv::report::Objeto& x) { return x.Nome == QLatin1String(c.nome); });
      ASSERT_NE(o, b->Objetos.end());
      // Cells without a width of their own are centred over the whole band.
      const double largura = c.largura > 0 ? c.largura : retrato ? faixaRetrato : faixaPaisagem;
      EXPECT_NEAR(o->Area.left(), (retrato ? c.retrato : c.paisagem) * kMmPorUnidade, 1e-6);
      EXPECT_NEAR(o->Area.top(), c.topo * kMmPorUnidade, 1e-6);
      EXPECT_NEAR(o->Area.width(), largura * kMmPorUnidade, 1e-6);
      EXPECT_NEAR(o->Area.height(), c.altura * kMmPorUnidade, 1e-6);
      if (c.fonte > 0) EXPECT_EQ(o->TamanhoFonte, c.fonte);
      if (c.alinhamento) EXPECT_EQ(o->Alinhamento & Qt::AlignHorizontal_Mask, c.alinhamento);
    }
    const auto texto = [&](const char* banda, const char* nome) {
      for (const auto& o : r.BandaPorNome(QString::fromLatin1(banda))->Objetos)
        if (o.Nome == QLatin1String(nome)) return o.Texto;
      return QString();
    };
    EXPECT_EQ(texto("ReportTitle1", "TITULO"), "Fixas");
    EXPECT_EQ(texto("ReportTitle1", "frxDBEmitenterazaosocial"), "Loja");
    EXPECT_EQ(texto("ReportTitle1", "SysMemo2"), "31/12/2026");
    EXPECT_EQ(texto("ReportTitle1", "SysMemo1"), "09:05:07");
    EXPECT_EQ(texto("PageFooter1", "SysMemo3"), "[Pagina] de [TotalPaginas]");
  }
}

// The report starts from every row of the list's statement: its own WHERE clause goes (with the
// parameters in it), a subquery's, a derived table's, a common table's and a join's conditions stay.
TEST_F(Relatorios, TheListsOwnWhereClauseIsRemovedAndNothingElse)
{
  Vendas();
  struct Caso {
    const char* nome;
    QString sql;
    int linhas;
    std::function<void(bv::db::Query&)> confere;
  } casos[] = {
      {"the list's condition and its ordering", kSqlVendas, 150,
       [](bv::db::Query& q) {
         q.First();
         EXPECT_EQ(q.FieldByName("codvenda").AsInteger(), 1) << "the ordering stays";
       }},
      {"a subquery in the select list",
       "select v.codvenda, (select count(*) from venda w where w.codvenda < v.codvenda) as antes from venda "
       "v "
       "where v.codvenda > 140 order by v.codvenda",
       150,
       [](bv::db::Query& q) {
         q.SetRecNo(10);
         EXPECT_EQ(q.FieldByName("antes").AsInteger(), 9) << "the subquery's condition stays";
       }},
      {"a derived table",
       "select x.codvenda from (select codvenda from venda where codvenda % 2 = 0) x where x.codvenda > 100",
       75,
       {}},
      {"a join's condition and a parameter in the WHERE",
       "select v.codvenda from venda v inner join venda w on w.codvenda = v.codvenda and w.valortotalnf > 0 "
       "where v.codvenda = :codvenda",
       120,
       {}},
      {"a common table",
       "with t as (select codvenda from venda where codvenda <= 10) select codvenda from t where codvenda > "
       "5 "
       "order by codvenda",
       10,
       {}},
      {"a WHERE inside a literal",
       "select v.codvenda, 'where 1 = 0' as texto from venda v where v.valortotalnf > 0 limit 200",
       150,
       {}},
  };
  const auto parametros = [](bv::db::Query& q) {
    if (bv::db::Param* p = q.FindParam("codvenda")) p->SetAsInteger(3);
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    bv::db::Query q(&banco::Conexao());
    AbreConsultaRelatorio(q, c.sql, ColunasVendas(), TDefinicaoRelatorio{}, {}, parametros);
    EXPECT_EQ(q.RecordCount(), c.linhas) << q.SQLText().toStdString();
    if (c.confere) c.confere(q);
  }

  // The report's own filters make the new clause; a date filter adds no condition.
  TDefinicaoRelatorio d;
  d.Filtros = {{0, "Maior", "codvenda", "Código", "100", "TIntegerField"},
               {0, "Igual", "dataemisao", "Emissão", "01/01/2024", "TDateField"}};
  bv::db::Query q(&banco::Conexao());
  AbreConsultaRelatorio(q, kSqlVendas, ColunasVendas(), d, {"100", {}});
  EXPECT_EQ(q.RecordCount(), 50);
  EXPECT_FALSE(q.SQLText().contains("valortotalnf >")) << q.SQLText().toStdString();
  d.Filtros.erase(d.Filtros.begin());
  AbreConsultaRelatorio(q, kSqlVendas, ColunasVendas(), d, {{}});
  EXPECT_EQ(q.RecordCount(), 150) << "only date filters: no condition";
  EXPECT_FALSE(q.SQLText().contains("where", Qt::CaseInsensitive)) << q.SQLText().toStdString();
  // A whole or decimal number left empty adds nothing either.
  d.Filtros = {{0, "Maior", "codvenda", "Código", "100", "TIntegerField"},
               {0, "Menor", "valortotalnf", "Total", "5", "TFloatField"}};
  AbreConsultaRelatorio(q, kSqlVendas, ColunasVendas(), d, {QString(), QString()});
  EXPECT_EQ(q.RecordCount(), 150);
  EXPECT_FALSE(q.SQLText().contains("where", Qt::CaseInsensitive)) << q.SQLText().toStdString();
  // A decimal filter takes its value with a decimal comma: only sale 149 (186.25) is above 186,2.
  d.Filtros = {{0, "Maior", "valortotalnf", "Total", "", "TFloatField"}};
  AbreConsultaRelatorio(q, kSqlVendas, ColunasVendas(), d, {QStringLiteral("186,2")});
  ASSERT_EQ(q.RecordCount(), 1) << q.SQLText().toStdString();
  EXPECT_EQ(q.FieldByName("codvenda").AsInteger(), 149);

  // An emptied text filter still compares: "Contém" keeps every name there is, "Diferente" every one not empty.
  banco::Exec("update venda set nome = null where codvenda = 1; update venda set nome = '' where codvenda = 2");
  const struct {
    const char* filtro;
    int linhas;
  } vazios[] = {{"Contém", 149}, {"Diferente", 148}, {"Igual", 1}};
  for (const auto& v : vazios) {
    SCOPED_TRACE(v.filtro);
    d.Filtros = {{0, v.filtro, "nome", "Cliente", "Cliente 003", "TStringField"}};
    AbreConsultaRelatorio(q, kSqlVendas, ColunasVendas(), d, {QString()});
    EXPECT_EQ(q.RecordCount(), v.linhas) << q.SQLText().toStdString();
  }
}

// A list column marked as money: a new report takes it with "R$ 2 Casas Decimais", the list and its print
// show it as money.
TEST_F(Relatorios, AMoneyColumnOfTheListIsCopiedWithTheMoneyFormatAndShownAsMoney)
{
  const TColunasLista colunas({{"codvenda", "v.codvenda", "Código", TTipoColuna::Inteiro, 8},
                               {"nome", "v.nome", "Cliente", TTipoColuna::Texto, 20},
                               ColunaMoeda("valortotalnf", "v.valortotalnf", "Total", 10),
                               {"valorfrete", "v.valorfrete", "Frete", TTipoColuna::Decimal, 10}});
  const std::vector<TColunaGrade> grade = ColunasDaLista(colunas);
  ASSERT_EQ(grade.size(), 4u);
  for (const TColunaGrade& g : grade)
    EXPECT_EQ(g.Moeda, g.Coluna.Campo == "valortotalnf") << g.Coluna.Campo.toStdString();
  TModuloRelatorio m(&banco::Conexao(), colunas);
  const int32_t rel = m.Novo("Vendas", "Totais", grade);
  EXPECT_EQ(
      banco::Texto(QStringLiteral("select string_agg(campo || ':' || formato, ' ' order by posicao) from "
                                  "relatoriocampo where codrelatorio = :rel"),
                   {{"rel", rel}}),
      "codvenda:Nenhuma nome:Nenhuma valortotalnf:R$ 2 Casas Decimais valorfrete:Nenhuma");

  banco::Exec("insert into venda (codvenda, nome, valortotalnf, valorfrete) values (1, 'A', 1234.5, 2)");
  bv::db::Query q(&banco::Conexao());
  q.SetSQL("select nome, valortotalnf, valorfrete from venda");
  q.Open();
  EXPECT_EQ(TextoColuna(q.FieldByName("valortotalnf"), TTipoColuna::Decimal, true), "R$ 1.234,50");
  EXPECT_EQ(TextoColuna(q.FieldByName("valorfrete"), TTipoColuna::Decimal), "2,00");
  const std::vector<TColunaImpressa> impressas{{"valortotalnf", "Total", 80, true, TTipoColuna::Decimal},
                                               {"valorfrete", "Frete", 80, false, TTipoColuna::Decimal}};
  bv::report::Relatorio r = MontaLista("Vendas", impressas, q, TFonteImpressa{}, false, {}, {},
                                       {"Loja", QDateTime::currentDateTime()});
  const bv::report::RelatorioPreparado p = bv::report::Prepara(r);
  QStringList textos;
  for (const auto& it : p.Paginas.at(0).Itens)
    textos << it.Linhas.join(' ');
  EXPECT_TRUE(textos.contains("R$ 1.234,50")) << textos.join('|').toStdString();
  EXPECT_TRUE(textos.contains("2,00"));
}

// The items of a prepared page that carry text, by their text.
std::vector<const bv::report::ItemPreparado*> ComTexto(const bv::report::PaginaPreparada& p, const QString& t)
{
  std::vector<const bv::report::ItemPreparado*> r;
  for (const auto& it : p.Itens)
    if (it.Linhas.join(' ') == t) r.push_back(&it);
  return r;
}

// The grid's print: every cell in the column's font, rows as high as that font asks, a long value wrapped
// in its cell with its row grown under it (the row's shading and the next row with it), rows 1, 3, ...
// shaded, and no "Filtro Aplicado: " without a search or filter.
TEST_F(Relatorios, TheGridsPrintTakesItsFontsWrapsLongValuesAndShowsNoEmptyFilter)
{
  const QString longo = "um nome comprido que nunca cabe na coluna estreita";
  banco::Exec(QStringLiteral(
                  "insert into venda (codvenda, nome, valortotalnf) values (1, 'Curto', 1), (2, :longo, 2), "
                  "(3, 'Fim', 3), (4, 'Quarto', 4)"),
              {{"longo", longo}});
  bv::db::Query q(&banco::Conexao());
  q.SetSQL("select nome, valortotalnf from venda order by codvenda");
  q.Open();
  const TFonteImpressa fonte{"DejaVu Sans", 12, true};
  std::vector<TColunaImpressa> colunas{{"nome", "Cliente", 90, false, TTipoColuna::Texto},
                                       {"valortotalnf", "Total", 60, false, TTipoColuna::Decimal}};
  for (TColunaImpressa& c : colunas)
    c.Fonte = fonte;
  bv::report::Relatorio r =
      MontaLista("Vendas", colunas, q, fonte, false, {}, {}, {"Loja", QDateTime::currentDateTime()});
  const double h = AlturaLinhaRelatorio(12);
  EXPECT_NEAR(r.BandaPorNome("MasterData1")->Altura, h * kMmPorUnidade, 1e-9);
  EXPECT_NEAR(r.BandaPorNome("PageHeader1")->Altura, (h + 4) * kMmPorUnidade, 1e-9);
  for (const char* banda : {"Footer1", "PageFooter1"})
    EXPECT_NEAR(r.BandaPorNome(banda)->Altura, kAlturaLinha * kMmPorUnidade, 1e-9) << banda << " keeps its height";
  // The columns from x = 2, each after the one before, its width and a gap of 2; a title as high as its band.
  const bv::report::Banda* cab = r.BandaPorNome("PageHeader1");
  const bv::report::Banda* linha = r.BandaPorNome("MasterData1");
  ASSERT_EQ(cab->Objetos.size(), 3u);
  ASSERT_EQ(linha->Objetos.size(), 3u);
  const struct {
    size_t celula;
    double x, largura;
  } colunasImpressas[] = {{1, 2, 90}, {2, 94, 60}};
  for (const auto& c : colunasImpressas) {
    SCOPED_TRACE(c.x);
    for (const bv::report::Banda* b : {cab, linha}) {
      EXPECT_NEAR(b->Objetos[c.celula].Area.left(), c.x * kMmPorUnidade, 1e-9) << b->Nome.toStdString();
      EXPECT_NEAR(b->Objetos[c.celula].Area.width(), c.largura * kMmPorUnidade, 1e-9) << b->Nome.toStdString();
    }
    EXPECT_NEAR(cab->Objetos[c.celula].Area.height(), (h + 4) * kMmPorUnidade, 1e-9);
  }
  {
    TDefinicaoRelatorio d12;
    d12.Tamanhofonte = 12;
    d12.Campos = {{0, "valortotalnf", "Total", 0, true, 60, true, "TFloatField"}};
    bv::report::Relatorio r12 = MontaRelatorio(d12, q, {"Loja", QDateTime::currentDateTime()});
    for (const char* banda : {"MasterData1", "Footer1", "PageFooter1"})
      EXPECT_NEAR(r12.BandaPorNome(banda)->Altura, h * kMmPorUnidade, 1e-9) << banda << " of a user report";
    EXPECT_NEAR(r12.BandaPorNome("PageHeader1")->Altura, (h + 4) * kMmPorUnidade, 1e-9);
    // The column's title, value and total in the report's size, each as high as its band.
    for (const auto& [banda, altura] : {std::pair{"PageHeader1", h + 4}, std::pair{"MasterData1", h},
                                        std::pair{"Footer1", h}}) {
      SCOPED_TRACE(banda);
      const bv::report::Objeto& celula = r12.BandaPorNome(banda)->Objetos.back();
      EXPECT_DOUBLE_EQ(celula.TamanhoFonte, 12);
      EXPECT_NEAR(celula.Area.height(), altura * kMmPorUnidade, 1e-9);
      EXPECT_NEAR(celula.Area.width(), 60 * kMmPorUnidade, 1e-9);
    }
  }
  const bv::report::RelatorioPreparado p = bv::report::Prepara(r);
  ASSERT_EQ(p.Paginas.size(), 1u);
  const bv::report::PaginaPreparada& pg = p.Paginas[0];
  for (const char* t : {"Cliente", "Total", "Curto", "Fim", "1,00", "2,00"}) {
    SCOPED_TRACE(t);
    const auto itens = ComTexto(pg, t);
    ASSERT_EQ(itens.size(), 1u);
    EXPECT_EQ(itens[0]->Fonte, "DejaVu Sans");
    EXPECT_DOUBLE_EQ(itens[0]->TamanhoFonte, 12);
    EXPECT_TRUE(itens[0]->Negrito);
  }
  const auto quebrado = ComTexto(pg, longo);
  ASSERT_EQ(quebrado.size(), 1u);
  EXPECT_GT(quebrado[0]->Linhas.size(), 2) << "wrapped at the column's width";
  EXPECT_LE(quebrado[0]->Area.width(), 90 * kMmPorUnidade + 1e-9);
  const QRectF linha2 = quebrado[0]->Area;
  EXPECT_GT(linha2.height(), h * kMmPorUnidade * 2) << "the row grew with the lines";
  EXPECT_NEAR(ComTexto(pg, "2,00")[0]->Area.height(), linha2.height(), 1e-6) << "the row's other cell too";
  EXPECT_NEAR(ComTexto(pg, "Fim")[0]->Area.top(), linha2.bottom(), 1e-6) << "the next row below it";
  std::vector<QRectF> sombras;
  for (const auto& it : pg.Itens)
    if (it.Fundo.isValid()) sombras.push_back(it.Area);
  ASSERT_EQ(sombras.size(), 2u) << "rows 1 and 3";
  EXPECT_NEAR(sombras[1].top(), linha2.bottom(), 1e-6);
  EXPECT_NEAR(sombras[0].height(), h * kMmPorUnidade, 1e-6);
  for (const auto& it : pg.Itens)
    EXPECT_FALSE(it.Linhas.join(' ').contains("Filtro Aplicado")) << "no search, no filter";

  // A user report's cells wrap the same way.
  TDefinicaoRelatorio d;
  d.Campos = {{0, "nome", "Cliente", 0, true, 90, false, "TStringField"}};
  bv::report::Relatorio rel = MontaRelatorio(d, q, {"Loja", QDateTime::currentDateTime()});
  const bv::report::RelatorioPreparado prel = bv::report::Prepara(rel);
  const auto itens = ComTexto(prel.Paginas.at(0), longo);
  ASSERT_EQ(itens.size(), 1u);
  EXPECT_GT(itens[0]->Linhas.size(), 2);
}

// The grid's print shows "Filtro Aplicado: " with the search, a blank and the applied filters when either
// is in effect, framed across the footer; with neither, no such cell.
TEST_F(Relatorios, TheGridsPrintShowsTheSearchAndTheFiltersWhenEitherIsInEffect)
{
  banco::Exec("insert into venda (codvenda, nome) values (1, 'A')");
  bv::db::Query q(&banco::Conexao());
  q.SetSQL("select nome from venda");
  q.Open();
  const struct {
    const char* pesquisa;
    const char* filtro;
    const char* texto; // empty: no cell
  } casos[] = {{"", "", ""},
               {"ab", "", "Filtro Aplicado: ab "},
               {"", "Cliente Contém a", "Filtro Aplicado:  Cliente Contém a"},
               {"ab", "Cliente Contém a | Total Maior 6", "Filtro Aplicado: ab Cliente Contém a | Total Maior 6"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.filtro);
    bv::report::Relatorio r =
        MontaLista("Vendas", {{"nome", "Cliente", 90}}, q, {}, true, QString::fromUtf8(c.pesquisa),
                   QString::fromUtf8(c.filtro), {"Loja", QDateTime::currentDateTime()});
    const bv::report::Banda* rodape = r.BandaPorNome("Footer1");
    EXPECT_NEAR(rodape->Altura, kAlturaLinha * kMmPorUnidade, 1e-9) << "the footer keeps its height";
    QStringList textos;
    int molduras = 0;
    for (const bv::report::Objeto& o : rodape->Objetos) {
      if (!o.Texto.isEmpty()) textos << o.Texto;
      if (o.Tipo == bv::report::TipoObjeto::Retangulo) {
        ++molduras;
        EXPECT_NEAR(o.Area.left(), 0, 1e-9);
        EXPECT_NEAR(o.Area.width(), 1084.72511 * kMmPorUnidade, 1e-9);
        EXPECT_NEAR(o.Area.height(), 19 * kMmPorUnidade, 1e-9);
      }
    }
    EXPECT_EQ(textos, *c.texto ? QStringList{QString::fromUtf8(c.texto)} : QStringList{});
    EXPECT_EQ(molduras, *c.texto ? 1 : 0);
  }
}

// A report whose columns are all hidden, a calculated one too, prints the title, the header box, an empty
// shaded or white band per row and the footer line.
TEST_F(Relatorios, AReportWithEveryColumnHiddenPrintsTheFrameOnly)
{
  banco::Exec("insert into venda (codvenda, nome) values (1, 'A'), (2, 'B'), (3, 'C')");
  bv::db::Query q(&banco::Conexao());
  q.SetSQL("select nome from venda order by codvenda");
  q.Open();
  TDefinicaoRelatorio d;
  d.Nomerelatorio = "Vazio";
  d.Campos = {{0, "nome", "Cliente", 0, false, 100, false, "TStringField"},
              {0, {}, "Dois", 1, false, 65, false, "Calculado", "Direita", "1 + 1", "2 Casas Decimais"}};
  bv::report::Relatorio r = MontaRelatorio(d, q, {"Loja", QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9))});
  const bv::report::RelatorioPreparado p = bv::report::Prepara(r);
  ASSERT_EQ(p.Paginas.size(), 1u);
  QStringList textos;
  int retangulos = 0, sombras = 0, linhas = 0;
  for (const auto& it : p.Paginas[0].Itens) {
    if (it.Tipo == bv::report::TipoObjeto::Retangulo) (it.Fundo.isValid() ? sombras : retangulos)++;
    if (it.Tipo == bv::report::TipoObjeto::Linha) ++linhas;
    const QString t = it.Linhas.join(' ');
    if (!t.isEmpty()) textos << t;
  }
  EXPECT_EQ(textos, (QStringList{"Vazio", "Loja", "06/05/2024", "07:08:09", "[Pagina] de [TotalPaginas]"}));
  EXPECT_EQ(retangulos, 2) << "the title's frame and the header box";
  EXPECT_EQ(sombras, 2) << "rows 1 and 3";
  EXPECT_EQ(linhas, 1) << "the footer line";
}

// A formula over a caption of a text column or of a hidden one does not read: its cells, in the rows and in
// the footer, print nothing, and the other cells print as usual.
TEST_F(Relatorios, AFormulaThatDoesNotReadLeavesOnlyItsOwnCellsEmpty)
{
  banco::Exec("insert into venda (codvenda, nome, valorfrete) values (1, 'A', 1), (2, 'B', 2)");
  bv::db::Query q(&banco::Conexao());
  q.SetSQL("select nome, valorfrete from venda order by codvenda");
  q.Open();
  TDefinicaoRelatorio d;
  d.Nomerelatorio = "Formulas";
  d.Orientacao = "Retrato";
  d.Campos = {{0, "nome", "Cliente", 0, true, 100, false, "TStringField"},
              {0, "valorfrete", "Frete", 1, false, 60, false, "TFloatField"},
              {0, {}, "Texto", 2, true, 60, false, "Calculado", "Direita", "\"Cliente\" * 2", "2 Casas Decimais"},
              {0, {}, "Oculta", 3, true, 60, false, "Calculado", "Direita", "\"Frete\" + 1", "2 Casas Decimais"},
              {0, {}, "Dois", 4, true, 60, false, "Calculado", "Direita", "1 + 1", "2 Casas Decimais"}};
  bv::report::Relatorio r = MontaRelatorio(d, q, {"Loja", QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9))});
  const bv::report::RelatorioPreparado p = bv::report::Prepara(r);
  ASSERT_EQ(p.Paginas.size(), 1u);
  QStringList textos;
  for (const auto& it : p.Paginas[0].Itens)
    if (const QString t = it.Linhas.join(' '); !t.isEmpty()) textos << t;
  textos.sort();
  QStringList esperados{"Formulas", "Loja",  "06/05/2024", "07:08:09", "[Pagina] de [TotalPaginas]",
                        "Cliente",  "Texto", "Oculta",     "Dois",     "A",
                        "2,00",     "B",     "2,00",       "4,00"};
  esperados.sort();
  EXPECT_EQ(textos, esperados);
}

} // namespace test_relatorios
