// User reports over a sales list: the definition kept to the list's columns, the print rows against a
// hand-written query, formulas, and the printed layout read back from its PDF.
#include "backoffice/reports/CFuncoesModuloRelatorio.h"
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
        QString("select codrelatoriocampo from relatoriocampo where codrelatorio = %1 and caption = '%2'")
            .arg(rel)
            .arg(caption)));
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
  esperado.SetSQL("select codvenda, nome from venda v where v.valortotalnf > 0 and v.valortotalnf >= 20 and "
                  "v.nome not ilike '%x%' order by v.valorfrete desc, v.codvenda");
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
  EXPECT_EQ(texto.count("Total Com Frete"), paginas) << "the titles on every page";
  EXPECT_LT(texto.indexOf("Loja Modelo Ltda"), texto.indexOf("Total Com Frete"))
      << "the title band above the column titles on the first page";
  // The rows in the query's order, each once.
  qsizetype pos = 0;
  for (const QString& nome : nomes) {
    const qsizetype onde = texto.indexOf(nome + ' ', pos);
    ASSERT_GE(onde, 0) << qPrintable(nome);
    pos = onde;
  }
  EXPECT_FALSE(texto.contains("Cliente 005")) << "the list's own condition stays";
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
  banco::Exec(QString("update relatoriocampo set campo = 'senha' where codrelatorio = %1 and campo = 'nome'")
                  .arg(rel));
  for (const TCampoRelatorio& c : mod.Carrega(rel).Campos)
    EXPECT_NE(c.Campo, "senha");
  EXPECT_EQ(mod.Carrega(rel).Campos.size(), 5u);
  banco::Exec(QString("update relatoriocampo set campo = 'nome' where codrelatorio = %1 and campo = 'senha'")
                  .arg(rel));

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
      banco::Texto(QString("select string_agg(campo || posicao || visivel::text, ',' order by posicao) from "
                           "relatoriocampo where codrelatorio = %1")
                       .arg(rel)),
      "codvenda0true,nome1true,numeronf2false,valortotalnf3true,valorfrete4true,dataemisao5true");
  const int32_t cod = CampoPorCaption(rel, "Código"), emissao = CampoPorCaption(rel, "Emissão");
  mod.MoveCampo(rel, cod, -1);
  mod.MoveCampo(rel, emissao, +1);
  EXPECT_EQ(
      banco::Numero(QString("select posicao from relatoriocampo where codrelatoriocampo = %1").arg(cod)), 0);
  mod.MoveCampo(rel, cod, +1);
  EXPECT_EQ(mod.Carrega(rel).Campos[0].Caption, "Cliente");

  // Totals and formats only for decimals and calculated columns.
  TCampoRelatorio c = mod.Carrega(rel).Campos[0];
  c.Totalizar = true;
  c.Formato = "2 Casas Decimais";
  mod.AtualizaCampo(c);
  EXPECT_FALSE(mod.Carrega(rel).Campos[0].Totalizar);
  EXPECT_EQ(mod.Carrega(rel).Campos[0].Formato, "Nenhuma");

  mod.MarcaTodos(rel, false);
  mod.MarcaTodos(rel, true);
  banco::Exec(QString("update relatoriocampo set visivel = false where codrelatoriocampo = %1").arg(emissao));
  mod.ExcluiNaoMarcados(rel);
  EXPECT_EQ(mod.Carrega(rel).Campos.size(), 5u);
  mod.CarregaCamposRelatorio(rel, ColunasDaLista(ColunasVendas()));
  EXPECT_EQ(mod.Carrega(rel).Campos.size(), 6u) << "restored from the grid";

  // A supplied report is printed, never changed or deleted.
  banco::Exec(QString("update relatorio set numerorelatorio = 1 where codrelatorio = %1").arg(rel));
  TDefinicaoRelatorio d = mod.Carrega(rel);
  d.Nomerelatorio = "Outro";
  EXPECT_THROW(mod.GravaCabecalho(d), bv::Exception);
  EXPECT_THROW(mod.Exclui(rel, ctx), bv::Exception);
  banco::Exec(QString("update relatorio set numerorelatorio = null where codrelatorio = %1").arg(rel));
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

TEST_F(Relatorios, LayoutPositionsHeightsShadingAndTotals)
{
  EXPECT_DOUBLE_EQ(AlturaLinhaRelatorio(10), 17.00787402);
  EXPECT_NEAR(AlturaLinhaRelatorio(8), 13.606299216, 1e-9);
  EXPECT_NEAR(AlturaLinhaRelatorio(12), 20.409448824, 1e-9);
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
      if (it.Fundo.isValid()) ++sombras;
      textos << it.Linhas.join(' ');
    }
    EXPECT_EQ(sombras, zebrado ? 2 : 0) << "rows 1 and 3";
    EXPECT_TRUE(textos.contains("R$ 30,50"));
    EXPECT_TRUE(textos.contains("R$ 60,50")) << "the total of Total";
    EXPECT_FALSE(textos.contains("6")) << "Frete is not totalled";
    EXPECT_TRUE(textos.contains("12,00")) << "a calculated column is always summed";
  }
}

} // namespace test_relatorios
