// Saved orderings (sort text, moves by neighbouring positions, only the list's columns), layouts stored
// per employee and window, and the change history filtered by whole days, employee and record.
#include "backoffice/bvLayoutLista.h"
#include "backoffice/bvModeloTabela.h"
#include "backoffice/cFuncoesModuloOrdenacao.h"
#include "backoffice/uHistoricoPadraoRegras.h"
#include "platform/db/Query.h"
#include "support/bvTestBanco.h"

#include <gtest/gtest.h>

namespace test_ordenacao {

using namespace bv::retaguarda;
namespace banco = bvtest::banco;

// The columns leave their second member empty, and "nome" names no kind, so it takes the default
// one. The sort tests measure saved fields against these three names: "senha" is not among them
// and is refused.
TColunasLista Colunas()
{
  return TColunasLista({{"codbairro", {}, "Código", TTipoColuna::Inteiro}, {"nome", {}, "Descrição"},
                        {"taxa", {}, "Taxa", TTipoColuna::Decimal}});
}

// Every test starts from emptied ordering, layout, history and bairro tables, with employee 921 as
// the current one and 922 at hand as somebody else. What a test inserts is cleared by the next
// SetUp, not by the test itself.
class Ordenacao : public ::testing::Test {
protected:
  void SetUp() override
  {
    // Sort fields go before their orderings, because the database refuses to delete an ordering
    // that still has fields. The other order would fail as soon as a test had left some behind.
    banco::Exec("delete from ordenacaocampo; delete from ordenacao; delete from configuracaoformulariolistas; "
                "delete from configuracaoformulario; delete from historicoregistro; delete from bairro");
    // The employees are not deleted between tests, so from the second SetUp on both rows already
    // exist and the conflict clause lets the insert pass.
    banco::Exec("insert into funcionario (codfuncionario, nome) values (921, 'Dora'), (922, 'Eli') on conflict do nothing");
    ctx.Conexao = &banco::Conexao();
    ctx.Funcionario = {921, "Dora", false};
  }
  // Lists each field with its position, ordered by the row's code and not by the position. The
  // names therefore stay in place in the text and a move shows only in the digits: "taxa1,nome2"
  // becomes "taxa2,nome1".
  QString Posicoes(int ordem)
  {
    return banco::Texto(
        QStringLiteral(
            "select string_agg(campo || posicao, ',' order by codordenacaocampo) from ordenacaocampo "
            "where codordenacao = :ordem"),
        {{"ordem", ordem}});
  }
  TContextoRetaguarda ctx;
};

TEST_F(Ordenacao, SortTextAndMovesWorkOnNeighbouringPositions)
{
  // Three cases by explicit code: 1 gets three fields, 2 stays empty, and 3 belongs to another
  // module, so it must be missing from the Bairro list.
  banco::Exec("insert into ordenacao (codordenacao, modulo, nomeordenacao) values (1, 'Bairro', 'Padrão'), "
              "(2, 'Bairro', 'Vazia'), (3, 'Outro', 'Alheia')");
  // Ordering 3 uses positions 1 and 2 as well, so a move that looked for its neighbour by position
  // alone, without the ordering, would disturb its rows.
  banco::Exec("insert into ordenacaocampo (codordenacaocampo, codordenacao, campo, decrescente, posicao) values "
              "(11, 1, 'taxa', true, 1), (12, 1, 'nome', false, 2), (13, 1, 'codbairro', true, 3), "
              "(14, 3, 'nome', false, 1), (15, 3, 'taxa', false, 2)");
  // A descending field gets " DESC" and an ascending one stands bare, with ";" between them.
  EXPECT_EQ(TextoOrdenacao(ctx.Conexao, 1, Colunas()), "taxa DESC;nome;codbairro DESC");
  EXPECT_EQ(TextoOrdenacao(ctx.Conexao, 2, Colunas()), "");
  const auto lista = ListaOrdenacoes(ctx.Conexao, "Bairro");
  ASSERT_EQ(lista.size(), 2u);
  EXPECT_EQ(lista[0].Nome, "Padrão");

  Campos_OrdenacaoSubir(ctx.Conexao, 11);
  Campos_OrdenacaoDescer(ctx.Conexao, 13);
  EXPECT_EQ(Posicoes(1), "taxa1,nome2,codbairro3") << "the first up and the last down stay";
  // Row 11 goes from position 1 to 2 and "nome", which held 2, takes 1. Both rows have to change,
  // or two fields would share a position.
  Campos_OrdenacaoDescer(ctx.Conexao, 11);
  EXPECT_EQ(Posicoes(1), "taxa2,nome1,codbairro3");
  EXPECT_EQ(Posicoes(3), "nome1,taxa2") << "another ordering's fields stay where they are";
  // 1 and 3 left after the middle one goes: the last moves to 2, the first keeps 1.
  banco::Exec("delete from ordenacaocampo where codordenacaocampo = 11");
  // A move goes to the next number, not past the nearest row. With "nome" at 1 and "codbairro" at
  // 3, moving up finds nobody at 2, so only "codbairro" changes.
  Campos_OrdenacaoSubir(ctx.Conexao, 13);
  EXPECT_EQ(Posicoes(1), "nome1,codbairro2");
  // Positions 1 and 2 are taken, so the next is 3; an ordering without fields starts at 1.
  EXPECT_EQ(Campos_OrdenacaoProximaPosicao(ctx.Conexao, 1), 3);
  EXPECT_EQ(Campos_OrdenacaoProximaPosicao(ctx.Conexao, 2), 1);

  // The stored field name is checked when the sort text is built. One unknown field makes the
  // whole call throw; it is not just left out of the text.
  banco::Exec("insert into ordenacaocampo (codordenacao, campo, posicao) values (1, 'senha', 9)");
  EXPECT_THROW(TextoOrdenacao(ctx.Conexao, 1, Colunas()), bv::Exception) << "a field the list does not show";
  EXPECT_THROW(banco::Exec("delete from ordenacao where codordenacao = 1"), std::exception)
      << "an ordering with sort fields is not deleted";
}

TEST_F(Ordenacao, LayoutsAreStoredPerEmployeeAndWindow)
{
  // Loading a window never saved is no error: it gives a configuration with Existe false and last
  // ordering 0.
  TConfiguracaoJanela vazia = CarregaConfiguracaoFormulario(ctx, "FListaBairro", {"DGLista"});
  EXPECT_FALSE(vazia.Existe);
  EXPECT_EQ(vazia.CodigoUltimaOrdenacao, 0);

  TConfiguracaoJanela cfg;
  cfg.CodigoUltimaOrdenacao = 5;
  cfg.Grades.push_back({"DGLista", {{"nome", "Descrição", 120, true}, {"codbairro", "Código", 40, false}}, 11, true,
                        "nome DESC", false});
  SalvaConfiguracaoFormulario(ctx, "FListaBairro", cfg);
  // Both the window's value and the grid's are changed before the second save, so the later reads
  // prove that the two existing rows were updated, not merely left alone.
  cfg.CodigoUltimaOrdenacao = 6;
  cfg.Grades[0].TamanhoFonte = 12;
  SalvaConfiguracaoFormulario(ctx, "FListaBairro", cfg);
  EXPECT_EQ(banco::Numero("select count(*) from configuracaoformulario"), 1) << "saved again over its own row";
  EXPECT_EQ(banco::Numero("select count(*) from configuracaoformulariolistas"), 1);

  // The result has one entry for each grid name asked for, in that order. "DGOutra" was never
  // saved, yet it has its entry, with Existe false.
  const TConfiguracaoJanela lido = CarregaConfiguracaoFormulario(ctx, "FListaBairro", {"DGLista", "DGOutra"});
  ASSERT_TRUE(lido.Existe);
  EXPECT_EQ(lido.CodigoUltimaOrdenacao, 6);
  ASSERT_EQ(lido.Grades.size(), 2u);
  EXPECT_TRUE(lido.Grades[0].Existe);
  EXPECT_FALSE(lido.Grades[1].Existe);
  ASSERT_EQ(lido.Grades[0].Colunas.size(), 2u);
  EXPECT_EQ(lido.Grades[0].Colunas[1].Campo, "codbairro");
  EXPECT_FALSE(lido.Grades[0].Colunas[1].Visivel);
  EXPECT_EQ(lido.Grades[0].Colunas[0].Largura, 120);
  EXPECT_EQ(lido.Grades[0].TamanhoFonte, 12);
  EXPECT_TRUE(lido.Grades[0].Negrito);
  EXPECT_EQ(lido.Grades[0].Ordenacao, "nome DESC");
  // Every column whole, in its order, and each value in its own column of the two tables.
  QStringList colunas;
  for (const auto& c : lido.Grades[0].Colunas)
    colunas << QStringLiteral("%1|%2|%3|%4").arg(c.Campo, c.Titulo).arg(c.Largura).arg(c.Visivel);
  EXPECT_EQ(colunas, (QStringList{"nome|Descrição|120|1", "codbairro|Código|40|0"}));
  // Read straight from the tables, so that two columns swapped alike in saving and loading would
  // still be noticed. concat_ws writes a boolean as "t", hence the last part.
  EXPECT_EQ(banco::Texto("select concat_ws('|', f.codfuncionario, f.formulario, f.codigoultimaordenacao, l.nomelista, "
                         "l.tamanhofonte, l.ordenacao, l.negrito) from configuracaoformulario f join "
                         "configuracaoformulariolistas l using (codconfiguracaoformulario)"),
            QString::number(ctx.Funcionario.Codigo) + "|FListaBairro|6|DGLista|12|nome DESC|t");

  // The copy shares the connection and differs only in the employee code, so a layout found here
  // could only come from a search that ignored the employee.
  TContextoRetaguarda outro = ctx;
  outro.Funcionario.Codigo = 922;
  EXPECT_FALSE(CarregaConfiguracaoFormulario(outro, "FListaBairro", {"DGLista"}).Existe);
  // Each employee's save touches his own row only.
  TConfiguracaoJanela dele;
  dele.CodigoUltimaOrdenacao = 9;
  SalvaConfiguracaoFormulario(outro, "FListaBairro", dele);
  cfg.CodigoUltimaOrdenacao = 7;
  SalvaConfiguracaoFormulario(ctx, "FListaBairro", cfg);
  EXPECT_EQ(CarregaConfiguracaoFormulario(outro, "FListaBairro", {"DGLista"}).CodigoUltimaOrdenacao, 9);
  EXPECT_EQ(CarregaConfiguracaoFormulario(ctx, "FListaBairro", {"DGLista"}).CodigoUltimaOrdenacao, 7);
  EXPECT_FALSE(CarregaConfiguracaoFormulario(ctx, "FPesquisaBairro", {"DGLista"}).Existe);
  // Stored column text that is not valid JSON gives an empty list and no exception.
  EXPECT_TRUE(LeColunas("não é json").empty());

  // Two grids of one window, each in its own row, saved again over them.
  TConfiguracaoJanela duas;
  duas.Grades.push_back({"DGMestre", {{"nome", "Nome", 90, true}}, 10, false, "nome", false});
  duas.Grades.push_back({"DGDetalhe", {{"taxa", "Taxa", 50, true}}, 14, true, "taxa DESC", false});
  SalvaConfiguracaoFormulario(ctx, "FDuasListas", duas);
  SalvaConfiguracaoFormulario(ctx, "FDuasListas", duas);
  // The names are asked for in the reverse of the order they were saved in, and the grids must
  // come back as asked.
  const TConfiguracaoJanela lidas = CarregaConfiguracaoFormulario(ctx, "FDuasListas", {"DGDetalhe", "DGMestre"});
  ASSERT_EQ(lidas.Grades.size(), 2u);
  QStringList grades;
  // The empty check keeps a grid that lost its columns from being indexed out of range; it then
  // shows as a difference in the text.
  for (const auto& g : lidas.Grades)
    grades << QStringLiteral("%1|%2|%3|%4|%5").arg(g.NomeLista, g.Colunas.empty() ? QString() : g.Colunas[0].Campo)
                  .arg(g.TamanhoFonte).arg(g.Negrito).arg(g.Ordenacao);
  EXPECT_EQ(grades, (QStringList{"DGDetalhe|taxa|14|1|taxa DESC", "DGMestre|nome|10|0|nome"}));
}

// The two tables as the schema leaves them: a window's row with an empty name and ordering 0 until given,
// a grid's sort text of up to 255 characters, and a grid's row that names an existing window's row (and goes
// with it).
TEST_F(Ordenacao, TheLayoutTablesKeepTheirDefaultsTypesAndOwnership)
{
  const int pai = int(banco::Numero("insert into configuracaoformulario (codfuncionario) values (931) "
                                    "returning codconfiguracaoformulario"));
  // In SQL a null joined with || makes the whole text null, so "|0" also proves that the window
  // name defaults to an empty string and not to null.
  EXPECT_EQ(banco::Texto("select formulario || '|' || codigoultimaordenacao from configuracaoformulario "
                         "where codconfiguracaoformulario = " + QString::number(pai)),
            "|0");
  EXPECT_EQ(banco::Texto("select data_type || ' ' || character_maximum_length from information_schema.columns "
                         "where table_name = 'configuracaoformulariolistas' and column_name = 'ordenacao'"),
            "character varying 255");
  EXPECT_ANY_THROW(banco::Exec("insert into configuracaoformulariolistas (codconfiguracaoformulario, nomelista) "
                               "values (-5, 'DGLista')"));
  banco::Exec("insert into configuracaoformulariolistas (codconfiguracaoformulario, nomelista) values (" +
              QString::number(pai) + ", 'DGLista')");
  // Only the window's row is deleted here; the grid's row has to disappear through the database's
  // own cascade.
  banco::Exec("delete from configuracaoformulario where codconfiguracaoformulario = " + QString::number(pai));
  EXPECT_EQ(banco::Numero("select count(*) from configuracaoformulariolistas where codconfiguracaoformulario = " +
                          QString::number(pai)),
            0);
}

TEST_F(Ordenacao, HistoryCoversWholeDaysAndFiltersByEmployeeAndRecord)
{
  banco::Exec("insert into bairro (codbairro, nome) values (7, 'Centro')");
  // Rows "a" and "b" carry fractions of a second at the two ends of November: an end bound of
  // 23:59:59 would lose "b" at 23:59:59.7. Row "e", at midnight on 1 December, must stay out, so
  // the bound is below the next day. Row "f" has the same record code 7 but another module and
  // table.
  banco::Exec("insert into historicoregistro (codfuncionario, datahora, modulo, tabelabanco, codregistro, "
              "sequenciaregistro, informacoes, tipoalteracao) values "
              "(921, '2026-11-01 00:00:00.4', 'Bairro', 'bairro', 7, 0, 'a', 'Inserção'), "
              "(921, '2026-11-30 23:59:59.7', 'Bairro', 'bairro', 7, 0, 'b', 'Alteração'), "
              "(922, '2026-11-15 10:00', 'Bairro', 'bairro', 7, 0, 'c', 'Alteração'), "
              "(921, '2026-11-16 10:00', 'Bairro', 'bairro', 8, 0, 'd', 'Exclusão'), "
              "(921, '2026-12-01 00:00', 'Bairro', 'bairro', 7, 0, 'e', 'Alteração'), "
              "(921, '2026-11-16 10:00', 'Ordenacao', 'ordenacao', 7, 0, 'f', 'Inserção')");
  THistoricoRegras h(ctx, {"Bairro", "bairro", "codbairro", "nome", "Descrição"});
  bv::db::Query q(ctx.Conexao);
  // Takes the filter by value and sets November in it, so each call below varies only the flags
  // and the record. Each row gives its text joined to the record's name, as in "aCentro".
  auto linhas = [&](TFiltroHistorico f) {
    f.Inicial = QDate(2026, 11, 1);
    f.Final = QDate(2026, 11, 30);
    h.Filtra(q, f);
    QStringList r;
    for (q.First(); !q.Eof(); q.Next()) r << q.FieldByName("informacoes").AsString() + q.FieldByName("nome").AsString();
    return r.join(',');
  };
  EXPECT_EQ(linhas({{}, {}, false, false, 7}), "aCentro,bCentro") << "the first and last instants of the period";
  q.Last();
  // The stored 23:59:59.7 is shown cut to the whole second; rounding it would show the following
  // day.
  EXPECT_EQ(q.FieldByName("datahora").AsString(), "30/11/2026 23:59:59") << "day/month/year on a 24-hour clock";
  // The first flag lifts the employee condition, which lets in "c" of employee 922. It stands
  // between "a" and "b" because the rows come in order of time.
  EXPECT_EQ(linhas({{}, {}, true, false, 7}), "aCentro,cCentro,bCentro");
  // The second flag lifts the record condition and lets in "d" of record 8. No bairro has that
  // code, so "Excluído" stands in for the name.
  EXPECT_EQ(linhas({{}, {}, false, true, 7}), "aCentro,dExcluído,bCentro");
  EXPECT_EQ(linhas({{}, {}, false, false, 0}), "") << "an empty list selects nothing";
  q.First();
  // The starting period runs from the first to the last day of a month: one day after its end is
  // again a day 1, whatever the month's length.
  const TFiltroHistorico ini = h.FiltroInicial(7);
  EXPECT_EQ(ini.Inicial.day(), 1);
  EXPECT_EQ(ini.Final.addDays(1).day(), 1);
  EXPECT_FALSE(ini.TodosFuncionarios);
  // Table and column names cannot be bound as parameters, so the constructor itself refuses text
  // that is not a plain name, before any query is built.
  EXPECT_THROW(THistoricoRegras(ctx, {"Bairro", "bairro b; drop table bairro", "codbairro", "nome", "x"}), bv::Exception);
}

TEST_F(Ordenacao, AMarkerColumnTogglesItsRowAndTheModelFollowsTheDatasetsOrder)
{
  banco::Exec("insert into ordenacao (codordenacao, modulo, nomeordenacao, posicionainiciolista) values "
              "(1, 'Bairro', 'B', false), (2, 'Bairro', 'A', true)");
  bv::db::Query q(ctx.Conexao);
  q.SetSQL("select codordenacao, nomeordenacao, posicionainiciolista from ordenacao order by codordenacao");
  // With cached updates an edit stays in the dataset until it is applied, so the count read from
  // the table after the toggle shows that ApplyAposMarcador sent it.
  q.SetCachedUpdates(true);
  q.Open();
  TModeloTabela m(q, TColunasLista({{"codordenacao", {}, "Código", TTipoColuna::Inteiro},
                                    {"nomeordenacao", {}, "Nome Ordenação"},
                                    {"posicionainiciolista", {}, "Início", TTipoColuna::Logico}}));
  m.CamposMarcador = {"posicionainiciolista"};
  m.ApplyAposMarcador = true;
  int depois = 0;
  m.DepoisExecutarMarcador = [&] { ++depois; };
  EXPECT_EQ(m.data(m.index(0, 2), Qt::CheckStateRole).toInt(), Qt::Unchecked);
  m.AlternaMarcador(0, 2);
  EXPECT_EQ(banco::Numero("select count(*) from ordenacao where codordenacao = 1 and posicionainiciolista"), 1);
  EXPECT_EQ(m.data(m.index(0, 2), Qt::CheckStateRole).toInt(), Qt::Checked);
  m.AlternaMarcador(1, 1); // not a marker column: nothing changes, the event still fires
  EXPECT_EQ(banco::Numero("select count(*) from ordenacao where posicionainiciolista"), 2);
  EXPECT_EQ(depois, 2);

  // The first call on a column sorts ascending, the second turns it. The dataset itself is
  // reordered, so row 0 is "A" and then "B".
  m.Ordena(1);
  EXPECT_EQ(m.data(m.index(0, 1), Qt::DisplayRole).toString(), "A");
  m.Ordena(1);
  EXPECT_EQ(m.data(m.index(0, 1), Qt::DisplayRole).toString(), "B");
  EXPECT_EQ(q.IndexFieldNames(), "nomeordenacao DESC");
  EXPECT_EQ(m.data(m.index(0, 2), Qt::DisplayRole), QVariant()) << "a marker shows its box, not a text";

  // A marker is named as its field is, letter case included.
  m.CamposMarcador = {"PosicionaInicioLista"};
  // Row 0 is now "B", still marked from the first toggle. With the name in another letter case the
  // column counts as no marker: it loses its check box and the toggle leaves the table's count as
  // it was.
  EXPECT_FALSE(m.flags(m.index(0, 2)) & Qt::ItemIsUserCheckable);
  const int antes = banco::Numero("select count(*) from ordenacao where posicionainiciolista");
  m.AlternaMarcador(0, 2);
  EXPECT_EQ(banco::Numero("select count(*) from ordenacao where posicionainiciolista"), antes);
}

} // namespace test_ordenacao
