// Typed filters and paged browsing over a table of conditions: every value bound, only the list's own
// columns accepted, the list's own conditions kept; pages, counts and page buttons at the ends.
#include "backoffice/uFuncoesModuloFiltro.h"
#include "backoffice/uPaginacao.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "support/bvTestBanco.h"
#include "support/bvTestComandos.h"

#include <gtest/gtest.h>

#include <functional>

namespace test_filtros {

using namespace bv::retaguarda;
namespace banco = bvtest::banco;

TColunasLista Colunas()
{
  return TColunasLista({{"codigo", "c.codigo", "Código", TTipoColuna::Inteiro},
                        {"nome", "c.nome", "Nome", TTipoColuna::Texto},
                        {"valor", "c.valor", "Valor", TTipoColuna::Decimal},
                        {"dia", "c.dia", "Dia", TTipoColuna::Data},
                        {"ativo", "c.ativo", "Ativo", TTipoColuna::Logico},
                        {"grupo", "c.grupo", "Grupo", TTipoColuna::Inteiro, 0, false}});
}

class Filtros : public ::testing::Test {
protected:
  static void SetUpTestSuite()
  {
    banco::Exec("drop table if exists tfiltro; create table tfiltro (codigo serial primary key, nome varchar(60), "
                "valor double precision, dia date, ativo boolean, grupo integer)");
    // 60 rows: group 1 for the first 50, group 2 for the rest; names "Item 01".."Item 60" and two special.
    banco::Exec("insert into tfiltro (nome, valor, dia, ativo, grupo) select 'Item ' || lpad(i::text, 2, '0'), i * 1.5, "
                "date '2026-01-01' + i, i % 2 = 0, case when i <= 50 then 1 else 2 end from generate_series(1, 58) i");
    banco::Exec("insert into tfiltro (nome, valor, dia, ativo, grupo) values ('D''Avila Cruz', 2.5, '2026-03-10', true, 1), "
                "('Santa Cruz', 100, '2026-03-11', false, 2)");
  }
  static constexpr const char* kBase = "select c.codigo, c.nome, c.valor, c.dia, c.ativo, c.grupo from tfiltro c";

  QString Codigos(bv::db::Query& q)
  {
    QStringList r;
    for (q.First(); !q.Eof(); q.Next()) r << q.FieldByName("codigo").AsString();
    return r.join(',');
  }
};

struct Caso {
  const char* coluna;
  const char* operador;
  const char* valor;
  QDate data;
  bool marcado;
  const char* condicao; // "" when no condition is added
  const char* linhas;   // the codes the base query keeps (group 1 only)
};

TEST_F(Filtros, EachDialogKindBuildsABoundConditionOnTopOfTheListsOwnWhere)
{
  const Caso casos[] = {
      {"nome", "Igual", "item 03", {}, false, "upper(c.nome) = upper(:bvfiltro1)", "3"},
      {"nome", "Contém", "'Avila", {}, false, "c.nome ilike :bvfiltro1", "59"},
      {"nome", "Igual", "x' or '1'='1", {}, false, "upper(c.nome) = upper(:bvfiltro1)", ""},
      {"nome", "Igual", " ", {}, false, "upper(c.nome) = upper(:bvfiltro1)", ""}, // a blank is a value
      {"nome", "Diferente", "ITEM 03", {}, false, "upper(c.nome) <> upper(:bvfiltro1)", nullptr},
      {"nome", "", "Item", {}, false, "", nullptr},
      {"codigo", "Maior", "48", {}, false, "c.codigo > :bvfiltro1", "49,50,59"},
      {"codigo", "Igual", "4 or 1=1", {}, false, "", nullptr},
      {"codigo", "Maior", "99999999999999999999", {}, false, "c.codigo > :bvfiltro1", ""}, // past 64 bits
      {"valor", "Menor ou Igual", "3", {}, false, "c.valor <= :bvfiltro1", "1,2,59"},
      {"valor", "Menor ou Igual", "3,0", {}, false, "", nullptr}, // digits only, as a whole number
      {"dia", "Maior ou Igual", "", QDate(2026, 3, 10), false, "c.dia >= :bvfiltro1", "59"},
      {"ativo", "", "", {}, true, "c.ativo is true", nullptr},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.coluna) + " " + c.operador + " " + c.valor);
    TFiltrosLista f(Colunas());
    TPedidoFiltro p{c.coluna, "Coluna", c.operador, c.valor, c.data, c.marcado};
    const bool adicionou = f.Adiciona(p);
    EXPECT_EQ(adicionou, *c.condicao != 0);
    if (!adicionou) continue;
    EXPECT_EQ(f.Condicoes().at(0).Texto.toStdString(), c.condicao);
    bv::db::Query q(&banco::Conexao());
    f.Aplica(q, QString(kBase) + " where c.grupo = 1 order by c.codigo");
    q.Open();
    if (c.linhas) {
      EXPECT_EQ(Codigos(q).toStdString(), c.linhas);
    } else if (QLatin1String(c.operador) == u"Diferente") {
      EXPECT_EQ(q.RecordCount(), 50) << "every row of the group but item 03";
      EXPECT_FALSE(Codigos(q).split(',').contains("3"));
    }
    for (int i = 0; i < q.RecordCount(); ++i) {
      q.SetRecNo(i + 1);
      EXPECT_EQ(q.FieldByName("grupo").AsInteger(), 1) << "the list's own condition stays";
    }
  }
}

// Each operator the date dialog offers compares the column with the chosen day its own way.
TEST_F(Filtros, EachDateOperatorComparesTheDayItsOwnWay)
{
  const struct {
    const char* operador;
    const char* condicao;
    int linhas; // rows 59 and 60 fall on 10 and 11 March, the others before
    bool tem59, tem60;
  } casos[] = {
      {"Igual", "c.dia = :bvfiltro1", 1, true, false},
      {"Menor ou Igual", "c.dia <= :bvfiltro1", 59, true, false},
      {"Menor", "c.dia < :bvfiltro1", 58, false, false},
      {"Maior", "c.dia > :bvfiltro1", 1, false, true},
      {"Maior ou Igual", "c.dia >= :bvfiltro1", 2, true, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.operador);
    TFiltrosLista f(Colunas());
    ASSERT_TRUE(f.Adiciona({"dia", "Dia", c.operador, "", QDate(2026, 3, 10), false}));
    EXPECT_EQ(f.Condicoes().at(0).Texto.toStdString(), c.condicao);
    bv::db::Query q(&banco::Conexao());
    f.Aplica(q, kBase);
    q.Open();
    EXPECT_EQ(q.RecordCount(), c.linhas);
    const QStringList codigos = Codigos(q).split(',');
    EXPECT_EQ(codigos.contains("59"), c.tem59);
    EXPECT_EQ(codigos.contains("60"), c.tem60);
  }
}

TEST_F(Filtros, FiltersPileUpInTheMemoAndOnlyTheListsColumnsAreAccepted)
{
  TFiltrosLista f(Colunas());
  EXPECT_TRUE(f.Adiciona({"nome", "Nome", "Contém", "Cruz", {}, false}));
  EXPECT_FALSE(f.Adiciona({"nome", "Nome", "", "Item", {}, false})) << "no operator: a memo line, no condition";
  EXPECT_TRUE(f.Adiciona({"valor", "Valor", "Maior", "50", {}, false}));
  EXPECT_TRUE(f.Adiciona({"dia", "Dia", "Menor ou Igual", "", QDate(2026, 3, 11), false}));
  // A dialog that builds nothing adds no memo line: an empty text, a number with other characters, no date.
  EXPECT_FALSE(f.Adiciona({"nome", "Nome", "Igual", "", {}, false}));
  EXPECT_FALSE(f.Adiciona({"codigo", "Código", "Igual", "4 or 1=1", {}, false}));
  EXPECT_FALSE(f.Adiciona({"valor", "Valor", "Maior", "3,0", {}, false}));
  EXPECT_FALSE(f.Adiciona({"dia", "Dia", "Igual", "", QDate(), false}));
  EXPECT_EQ(f.Memo(), "Nome Contém Cruz\n | Nome  Item\n | Valor Maior 50\n | Dia Menor ou Igual 11/03/2026");
  bv::db::Query q(&banco::Conexao());
  f.Aplica(q, kBase);
  q.Open();
  EXPECT_EQ(Codigos(q), "60");
  EXPECT_THROW(f.Adiciona({"senha", "Senha", "Igual", "x", {}, false}), bv::Exception);
  EXPECT_THROW(f.Adiciona({"nome) or (1=1", "x", "Igual", "x", {}, false}), bv::Exception);
  LimpaFiltro(f, q, kBase);
  EXPECT_TRUE(f.Memo().isEmpty());
  EXPECT_TRUE(f.Condicoes().empty());
  EXPECT_FALSE(q.Active());
  EXPECT_EQ(q.SQLText(), kBase);
  q.Open();
  EXPECT_EQ(q.RecordCount(), 60);

  TTipoColuna t;
  EXPECT_TRUE(TipoPorClasse("TFloatField", t));
  EXPECT_EQ(t, TTipoColuna::Decimal);
  EXPECT_FALSE(TipoPorClasse("TDateTimeField", t));
  EXPECT_FALSE(TipoPorClasse("TWideStringField", t));
}

// A number or date dialog confirmed without an operator gives its memo line and no condition, as the text one.
TEST_F(Filtros, ANumberOrDateWithoutAnOperatorStillGivesItsMemoLine)
{
  const struct {
    const char *coluna, *caption, *valor;
    QDate data;
    const char* memo;
  } casos[] = {
      {"codigo", "Código", "7", {}, "Código  7"},
      {"valor", "Valor", "3", {}, "Valor  3"},
      {"dia", "Dia", "", QDate(2026, 3, 10), "Dia  10/03/2026"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.coluna);
    TFiltrosLista f(Colunas());
    EXPECT_FALSE(f.Adiciona({c.coluna, QString::fromUtf8(c.caption), "", c.valor, c.data, false}));
    EXPECT_EQ(f.Memo(), QString::fromUtf8(c.memo));
    EXPECT_TRUE(f.Condicoes().empty());
  }
}

TEST_F(Filtros, TheFilterEditBindsItsValueByKind)
{
  auto c = FormulaWhare("valor", "Maior", TFloat, "12,5", "p1");
  EXPECT_EQ(c.Texto, "valor > :p1");
  EXPECT_EQ(c.Valores.at(0).second.ToDouble(), 12.5);
  c = FormulaWhare("nome", "Igual", TNenhum, "D'Avila", "p1");
  EXPECT_EQ(c.Texto, "nome = :p1");
  EXPECT_EQ(c.Valores.at(0).second.ToString(), "D'Avila");
  EXPECT_TRUE(FormulaWhare("codigo", "Igual", TInteiro, "", "p1").Vazia());
  EXPECT_TRUE(FormulaWhare("valor", "Igual", TFloat, "1.2.3", "p1").Vazia());
  // Every operator by its name, the value as its kind reads it; an unknown operator gives nothing.
  const struct {
    const char* filtro;
    TTipoValor tipo;
    const char* texto;
    const char* condicao; // "" when none
    bv::Value valor;
  } casos[] = {
      {"Maior ou Igual", TInteiro, "7", "codigo >= :p1", bv::Value(int64_t(7))},
      {"Menor ou Igual", TFloat, "5,", "codigo <= :p1", bv::Value(5.0)},
      {"Menor", TFloat, ",5", "codigo < :p1", bv::Value(0.5)},
      {"Diferente", TNenhum, "", "codigo <> :p1", bv::Value(QString())},
      {"Contém", TNenhum, "Cruz", "codigo ilike :p1", bv::Value(QStringLiteral("%Cruz%"))},
      {"Parecido", TNenhum, "Cruz", "", bv::Value()},
      {"Igual", TFloat, ",", "", bv::Value()},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(std::string(k.filtro) + " " + k.texto);
    const TCondicaoSql r = FormulaWhare("codigo", k.filtro, k.tipo, k.texto, "p1");
    EXPECT_EQ(r.Texto.toStdString(), k.condicao);
    if (!*k.condicao) continue;
    ASSERT_EQ(r.Valores.size(), 1u);
    EXPECT_EQ(r.Valores[0].second, k.valor);
  }
  EXPECT_THROW(FormulaWhare("codigo", "Igual", TInteiro, "12a", "p1"), bv::EConvertError);
  EXPECT_THROW(FormulaWhare("codigo;drop", "Igual", TInteiro, "1", "p1"), bv::Exception);
}

TEST_F(Filtros, PagesCountsAndButtonsAreRightAtTheEnds)
{
  bv::db::Query q(&banco::Conexao());
  q.SetSQL(kBase);
  TPaginacao p(q, Colunas(), "codigo");
  p.AbrirLista();
  EXPECT_EQ(p.TotalRegistros(), 60);
  EXPECT_EQ(p.PaginaTotal(), 3);
  EXPECT_EQ(q.RecordCount(), 25);
  EXPECT_EQ(p.TextoTotalRegistros(), "Mostrando de 1 até 25 de 60 registros");
  p.Ir_Anterior();
  EXPECT_EQ(p.PaginaAtual, 1);
  p.Ir_Ultima();
  EXPECT_EQ(p.TextoTotalRegistros(), "Mostrando de 51 até 60 de 60 registros");
  EXPECT_EQ(p.TextoTotalPagina(), "Página 3 / 3");
  EXPECT_EQ(Codigos(q), "51,52,53,54,55,56,57,58,59,60");
  p.Ir_Proxima();
  EXPECT_EQ(p.PaginaAtual, 3);
  auto b = p.BotoesPagina();
  EXPECT_FALSE(b[0].Habilitado);
  EXPECT_FALSE(b[1].Habilitado);
  EXPECT_EQ(b[2].Numero, 1);
  EXPECT_TRUE(b[4].Negrito);
  EXPECT_EQ(b[4].Numero, 3);

  // 12 pages: a window of five around the current one.
  p.ItensPorPaginaDefault = 5;
  const std::pair<int, int> janelas[] = {{5, 3}, {11, 8}, {2, 1}, {12, 8}, {9, 7}, {10, 8}};
  for (auto [atual, primeiro] : janelas) {
    p.Ir_Pagina(atual);
    b = p.BotoesPagina();
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(b[size_t(i)].Numero, primeiro + i) << "page " << atual;
      EXPECT_EQ(b[size_t(i)].Negrito, primeiro + i == atual);
    }
  }
  p.SetItensPorPaginaTexto("10");
  EXPECT_EQ(p.ItensPorPagina(), 10);
  p.AbrirLista();
  EXPECT_EQ(p.PaginaAtual, 1) << "a new page size starts again at page 1";
  EXPECT_EQ(p.PaginaTotal(), 6);
  p.SetItensPorPaginaTexto("abc");
  EXPECT_EQ(p.ItensPorPagina(), 5) << "no number: the default, not the size chosen before";
  p.SetItensPorPaginaTexto("");

  // Ordering by a column of the list, ties broken by the key; the same column again turns it.
  p.ItensPorPaginaDefault = 25;
  p.OrdenaPor("ativo");
  p.AbrirLista();
  EXPECT_EQ(q.FieldByName("codigo").AsInteger(), 1);
  p.OrdenaPor("ativo");
  p.AbrirLista();
  EXPECT_EQ(q.FieldByName("codigo").AsInteger(), 2);
  EXPECT_THROW(p.OrdenaPor("random()"), bv::Exception);
}

// The rows are counted when the list is opened or searched, not for each page; a page whose text or bound
// values differ from the last count's is counted again.
TEST_F(Filtros, RowsAreCountedOncePerSearchNotPerPage)
{
  bv::db::Query q(&banco::Conexao());
  q.SetSQL(QString(kBase) + " where c.grupo = :grupo");
  TPaginacao p(q, Colunas(), "codigo");
  p.ItensPorPaginaDefault = 5;
  int grupo = 1;
  p.PreencherParametros = [&](bv::db::Query& x) { x.ParamByName("grupo").SetAsInteger(grupo); };
  int contagens = 0;
  bv::db::Connection::SetMonitor([&](const QString& t, bv::db::TTraceFlag f) {
    if (f == bv::db::tfQExecute && t.contains("count(*)")) ++contagens;
  });
  struct Passo {
    const char* oque;
    std::function<void()> faz;
    int contagens;
    int total;
    int pagina;
  } passos[] = {
      {"open", [&] { p.AbrirLista(); }, 1, 51, 1},
      {"next", [&] { p.Ir_Proxima(); }, 0, 51, 2},
      {"last", [&] { p.Ir_Ultima(); }, 0, 51, 11},
      {"page", [&] { p.Ir_Pagina(4); }, 0, 51, 4},
      {"search", [&] { p.AdicionaPesquisa("|item 1|"); }, 1, 10, 1},
      {"next of the search", [&] { p.Ir_Proxima(); }, 0, 10, 2},
      {"the same search again", [&] { p.AdicionaPesquisa("|item 1|"); }, 1, 10, 1},
      {"another value bound, no row: nothing to count", [&] { grupo = 2; p.Ir_Primeira(); }, 0, 0, 1},
      {"no search, another order", [&] { p.AdicionaPesquisa(""); p.OrdenaPor("nome"); p.AbrirLista(); }, 1, 9, 1},
      {"a page of it", [&] { p.Ir_Ultima(); }, 0, 9, 2},
  };
  for (const Passo& k : passos) {
    SCOPED_TRACE(k.oque);
    contagens = 0;
    k.faz();
    EXPECT_EQ(p.TotalRegistros(), k.total);
    EXPECT_EQ(contagens, k.contagens);
    EXPECT_EQ(p.PaginaAtual, k.pagina);
  }
  bv::db::Connection::SetMonitor(nullptr);
}

TEST_F(Filtros, TheOpeningReadsThePageFirstAndCountsOnlyWhenATotalIsAskedFor)
{
  bv::db::Query q(&banco::Conexao());
  q.SetSQL(kBase);
  TPaginacao p(q, Colunas(), "codigo");
  QStringList textos;
  EXPECT_EQ(bvtest::IdasAoBanco([&] { p.AbrirLista(); }, &textos), 1);
  ASSERT_EQ(textos.size(), 1);
  EXPECT_TRUE(textos[0].contains("LIMIT")) << textos[0].toStdString();
  EXPECT_TRUE(q.SQLText().endsWith("\n   LIMIT :itenspagina OFFSET( :pagina - 1) * :itenspagina   "))
      << q.SQLText().toStdString();
  EXPECT_EQ(q.RecordCount(), 25);
  textos.clear();
  EXPECT_EQ(bvtest::IdasAoBanco([&] { EXPECT_EQ(p.TextoTotalPagina(), QString::fromUtf8("Página 1 / 3")); }, &textos), 1);
  ASSERT_EQ(textos.size(), 1);
  EXPECT_EQ(textos[0], "select count(*) as totalregistros from ( " + QString(kBase) + " ) as q1");
  EXPECT_EQ(bvtest::IdasAoBanco([&] { p.TotalRegistros(); p.BotoesPagina(); }), 0) << "counted once";

  // A list the first page holds whole is never counted.
  p.SetItensPorPaginaTexto("100");
  EXPECT_EQ(bvtest::IdasAoBanco([&] {
              p.AbrirLista();
              EXPECT_EQ(p.TextoTotalRegistros(), "Mostrando de 1 até 60 de 60 registros");
            }),
            1);
  // Nor a list whose page reaches its end.
  p.SetItensPorPaginaTexto("25");
  p.AbrirLista();
  EXPECT_EQ(bvtest::IdasAoBanco([&] {
              p.Ir_Pagina(3);
              EXPECT_EQ(p.TotalRegistros(), 60);
            }),
            1);
  // A page past the end of a list that shrank: counted, then its last page.
  banco::Exec("create temp table tfiltro_curta as select * from tfiltro where codigo <= 30");
  bv::db::Query c(&banco::Conexao());
  c.SetSQL("select c.codigo, c.nome, c.valor, c.dia, c.ativo, c.grupo from tfiltro_curta c");
  TPaginacao curta(c, Colunas(), "codigo");
  curta.ItensPorPaginaDefault = 10;
  curta.Ir_Pagina(5);
  EXPECT_EQ(curta.PaginaAtual, 3);
  EXPECT_EQ(Codigos(c), "21,22,23,24,25,26,27,28,29,30");
  EXPECT_EQ(curta.TextoTotalRegistros(), "Mostrando de 21 até 30 de 30 registros");
}

TEST_F(Filtros, TheSearchAddsBoundTermsToTheBaseConditions)
{
  bv::db::Query q(&banco::Conexao());
  q.SetSQL(QString(kBase) + " where c.grupo = :grupo");
  TPaginacao p(q, Colunas(), "codigo");
  p.PreencherParametros = [](bv::db::Query& x) { x.ParamByName("grupo").SetAsInteger(2); };

  struct Pesquisa {
    const char* campo;
    const char* operador;
    const char* texto;
    int total;
  } casos[] = {
      {"Todos", "", "cruz santa", 1},      // both words, each in some column
      {"Todos", "", "|santa cruz|", 1},    // one term with its blank
      {"Todos", "", "cruz*santa", 1},      // "*" separates terms as a blank does
      {"Todos", "", "|cruz santa|", 0},    // kept whole, that term is in no column
      {"Todos", "", "cruz' or 1=1 --", 0}, // the quote is text
      {"Todos", "", "2", 1},               // "Item 52" by its name; the hidden group, 2 on every row, is not searched
      {"Valor", "Entre", "80 87", 5},      // items 54..58 of group 2
      {"Valor", "Entre", "80 87 50", 5},   // a third bound gives no condition
      {"Valor", "Maior", "87", 1},
      {"Valor", "Maior ou Igual", "87", 2},
      {"Valor", "Menor", "78", 1},
      {"Valor", "Menor ou Igual", "79,5", 3},
      {"Código", "Contém", "55", 1},       // on a number "Contém" compares equal
      {"Valor", "Maior", "abc", 9},        // letters give no condition
      {"Código", "Igual", "55", 1},
      {"Dia", "Menor", "10/03/2026", 8},
      {"Dia", "Igual", "28/2/2026", 1},        // the date as typed, without leading zeros
      {"Dia", "Maior ou Igual", "|28/02/26 10:30|", 1}, // one term, its time of day kept
      {"Valor", "Igual", "0,0", 9},           // a zero only as the bare "0"
      {"Valor", "Igual", "79,5", 1},          // a decimal comma: item 53
      {"Código", "Igual", "0", 0},
      {"Ativo", "", "sim", 4},
      {"Ativo", "", "TRUE", 4},
      {"Ativo", "", "NAO", 5},
      {"Ativo", "", "NÃO", 5},
      {"Ativo", "", "não", 9}, // only a to z upper-cased: "NãO" is no yes/no word
      {"Ativo", "", "false", 5},
      {"Ativo", "", "talvez", 9}, // no yes/no word: no condition
      {"Nome", "Igual", "item 51", 0}, // Igual is exact
      {"Nome", "Igual", "|item 51|", 0}, // in its letters' case too
      {"Nome", "Igual", "|Item 51|", 1},
      {"Dia", "Entre", "21/02/2026 23/02/2026", 3}, // a date range: items 51..53
      {"Nome", "Maior", "item", 9},    // a comparison on a text column gives no condition
  };
  for (const Pesquisa& c : casos) {
    SCOPED_TRACE(std::string(c.campo) + " " + c.texto);
    p.SetCampoPesquisar(c.campo);
    if (*c.operador) p.SetOperadorPesquisa(c.operador);
    p.AdicionaPesquisa(c.texto);
    EXPECT_EQ(p.TotalRegistros(), c.total);
    EXPECT_EQ(q.RecordCount(), c.total);
    for (q.First(); !q.Eof(); q.Next()) EXPECT_EQ(q.FieldByName("grupo").AsInteger(), 2);
  }
  // The operators each kind of column offers, in order.
  const QStringList comparacoes = {"Igual", "Maior", "Maior ou Igual", "Menor", "Menor ou Igual", "Entre"};
  const std::pair<const char*, QStringList> operadores[] = {{"Nome", {"Contém", "Igual"}}, {"Código", comparacoes},
                                                            {"Valor", comparacoes},           {"Dia", comparacoes},
                                                            {"Ativo", {}},                    {"Todos", {}}};
  for (const auto& [campo, ops] : operadores) {
    p.SetCampoPesquisar(QString::fromUtf8(campo));
    EXPECT_EQ(p.OperadoresPesquisa(), ops) << campo;
    EXPECT_EQ(p.OperadorPesquisa(), ops.isEmpty() ? QString() : ops.first()) << campo;
  }
  p.SetCampoPesquisar("Valor");
  EXPECT_EQ(p.OperadoresPesquisa().last(), "Entre");
  p.SetOperadorPesquisa("Entre");
  EXPECT_EQ(p.FundoEdtPesquisa(), "De: Valor Até: Valor");
  p.SetOperadorPesquisa("Maior");
  EXPECT_EQ(p.FundoEdtPesquisa(), "  ");
  p.SetCampoPesquisar("Grupo");
  EXPECT_EQ(p.CampoPesquisar(), "Todos") << "a hidden column is not searched";
  EXPECT_EQ(p.CamposPesquisa(), QStringList({"Todos", "Código", "Nome", "Valor", "Dia", "Ativo"}));

  p.AdicionaPesquisa("");
  EXPECT_EQ(p.TotalRegistros(), 9);
  p.Ir_Ultima();
  p.RestoreSqlQuery();
  EXPECT_EQ(q.SQLText(), QString(kBase) + " where c.grupo = :grupo");
}

// Without an ordering the pages come in the order of the first shown column, a hidden one passed over.
TEST_F(Filtros, WithoutAnOrderingTheFirstShownColumnOrdersThePages)
{
  bv::db::Query q(&banco::Conexao());
  q.SetSQL(kBase);
  TPaginacao p(q, TColunasLista({{"grupo", "c.grupo", "Grupo", TTipoColuna::Inteiro, 0, false},
                                 {"nome", "c.nome", "Nome", TTipoColuna::Texto},
                                 {"codigo", "c.codigo", "Código", TTipoColuna::Inteiro}}),
               "codigo");
  p.AbrirLista();
  EXPECT_EQ(p.CampoOrdenado(), "nome");
  q.First();
  EXPECT_EQ(q.FieldByName("nome").AsString(), "D'Avila Cruz");
}

// The database's failure reaches the caller as it is, and the list query is left closed.
TEST_F(Filtros, AFailedPageQueryRaisesTheDatabasesErrorAndLeavesTheQueryClosed)
{
  bv::db::Query q(&banco::Conexao());
  q.SetSQL(QString(kBase) + " where c.grupo = 1 / :zero");
  TPaginacao p(q, Colunas(), "codigo");
  p.PreencherParametros = [](bv::db::Query& x) { x.ParamByName("zero").SetAsInteger(0); };
  try {
    p.AbrirLista();
    ADD_FAILURE() << "opened";
  } catch (const bv::db::EDatabaseError& e) {
    EXPECT_EQ(e.SqlState(), "22012") << e.Message().toStdString();
  }
  EXPECT_FALSE(q.Active());
}

// The one-shot defaults take effect at the next opening and are emptied; a field, an operator or an
// ordering the list does not have falls back and reaches no SQL.
TEST_F(Filtros, TheOneShotDefaultsApplyAtTheNextOpeningOnly)
{
  bv::db::Query q(&banco::Conexao());
  q.SetSQL(kBase);
  TPaginacao p(q, Colunas(), "codigo");
  struct Padrao {
    const char* campo;
    const char* operador;
    const char* ordenacao;
    const char* campoVisto;
    const char* operadorVisto;
    const char* ordenado;
    bool decrescente;
  } casos[] = {
      {"Valor", "Maior", "c.nome desc", "Valor", "Maior", "nome", true},
      {"Valor", "Parecido", "valor ASC", "Valor", "Igual", "valor", false},
      {"Grupo", "Igual", "c.nome; drop table tfiltro DESC", "Todos", "", "nome", false},
      {"Sem Coluna", "", "c.codigo", "Todos", "", "codigo", false},
      {" Valor ", " Menor ", "c.valor DESC", "Valor", "Menor", "valor", true}, // the defaults taken trimmed
      {"", "Parecido", "c.valor DESC", "Valor", "Igual", "valor", true}, // an operator not offered: the first one
  };
  for (const Padrao& c : casos) {
    SCOPED_TRACE(c.campo);
    p.SetOrdenacao("nome", false);
    p.CampoPesquisaPadrao = c.campo;
    p.OperadorPadrao = c.operador;
    p.OrdenacaoPadrao = c.ordenacao;
    p.AbrirLista();
    EXPECT_EQ(p.CampoPesquisar(), c.campoVisto);
    EXPECT_EQ(p.OperadorPesquisa(), c.operadorVisto);
    EXPECT_EQ(p.CampoOrdenado(), c.ordenado);
    EXPECT_EQ(p.OrdenacaoDecrescente(), c.decrescente);
    EXPECT_EQ(p.CampoOrdenacao(), QStringLiteral("c.") + c.ordenado + (c.decrescente ? " DESC" : " ASC"));
    EXPECT_TRUE(p.CampoPesquisaPadrao.isEmpty() && p.OperadorPadrao.isEmpty() && p.OrdenacaoPadrao.isEmpty());
    EXPECT_EQ(p.TotalRegistros(), 60);
  }
  // Emptied: the next opening keeps what the operator chose since.
  p.SetCampoPesquisar("Nome");
  p.SetOrdenacao("valor", true);
  p.AbrirLista();
  EXPECT_EQ(p.CampoPesquisar(), "Nome");
  EXPECT_EQ(p.CampoOrdenado(), "valor");
  q.First();
  EXPECT_EQ(q.FieldByName("nome").AsString(), "Santa Cruz") << "valor 100, the highest";

  // An ordering default whose term two columns share names the last of them.
  bv::db::Query d(&banco::Conexao());
  d.SetSQL("select c.codigo, c.nome, c.nome as apelido from tfiltro c");
  TPaginacao dupla(d,
                   TColunasLista({{"codigo", "c.codigo", "Código", TTipoColuna::Inteiro},
                                  {"nome", "c.nome", "Nome", TTipoColuna::Texto},
                                  {"apelido", "c.nome", "Apelido", TTipoColuna::Texto}}),
                   "codigo");
  dupla.OrdenacaoPadrao = "c.nome DESC";
  dupla.AbrirLista();
  EXPECT_EQ(dupla.TextoCampoOrdenado(), "Apelido");
  EXPECT_EQ(dupla.CampoOrdenacao(), "c.nome DESC");
}

} // namespace test_filtros
