// The data grid as it draws: grey and white rows, the selected one on the highlight colour, marker cells
// drawn as their pictures (centred, never left of the grid) and the user's draw event after each cell;
// without both pictures the markers are plain cells yet a left click still toggles them.
#include "backoffice/bvModeloTabela.h"
#include "backoffice/bvLayoutLista.h"
#include "backoffice/uPaginacao.h"
#include "backoffice/ui/DBControlesC.h"
#include "backoffice/ui/DBGridC.h"
#include "backoffice/ui/uBarraPaginacao.h"
#include "backoffice/ui/uEditarLista.h"
#include "platform/db/Query.h"
#include "support/bvTestBanco.h"
#include "support/bvTestPresenter.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <tuple>

namespace test_grade {

using namespace bv::retaguarda;
namespace banco = bvtest::banco;

QPixmap Quadrado(Qt::GlobalColor cor, int largura = 6)
{
  QPixmap p(largura, 6);
  p.fill(cor);
  return p;
}

class Grade : public ::testing::Test {
protected:
  void SetUp() override
  {
    banco::Exec("drop table if exists tgrade; create table tgrade (id integer primary key, nome varchar(20), "
                "marca boolean); insert into tgrade values (1, 'a', true), (2, 'b', false), (3, 'c', false), "
                "(4, 'd', true)");
    q.SetSQL("select id, nome, marca from tgrade order by id");
    q.SetCachedUpdates(true);
    q.SetUpdatingTable("tgrade");
    q.Open();
    modelo = std::make_unique<TModeloTabela>(q, TColunasLista({{"id", {}, "Código", TTipoColuna::Inteiro},
                                                               {"nome", {}, "Nome"},
                                                               {"marca", {}, "Marca", TTipoColuna::Logico}}));
    grade.Set_11CampoMarcador("x,marca");
    grade._10UsaCampoMarcador = true;
    grade.SetModelo(modelo.get());
    grade.resize(400, 200);
  }
  QRect Celula(int linha, int coluna) const { return grade.visualRect(modelo->index(linha, coluna)); }
  QColor Cor(const QImage& i, QPoint p) const { return i.pixelColor(p); }
  // A point of a text cell clear of its text and of the grid lines.
  static QPoint Fundo(const QRect& r) { return {r.right() - 3, r.center().y()}; }
  // A point of the marker's picture drawn in that cell.
  static QPoint Marca(const QRect& r) { return {TDBGridC::PosicaoMarcador(r, 6) + 2, r.top() + 2}; }

  bv::db::Query q{&banco::Conexao()};
  std::unique_ptr<TModeloTabela> modelo;
  TDBGridC grade;
};

TEST_F(Grade, RowsMarkersAndTheUserDrawEventAsTheGridPaints)
{
  EXPECT_EQ(modelo->CamposMarcador, QStringList({"x", "marca"}));
  grade._12ImgTrue = Quadrado(Qt::red);
  grade._13ImgFalse = Quadrado(Qt::blue, 10); // wider: its place is still reckoned from the true picture
  std::vector<std::pair<QRect, int>> desenhadas;
  QRect selecionada;
  grade._OnDrawColumnCell = [&](TDBGridC* g, QPainter&, const QRect& r, int coluna, QStyle::State estado) {
    EXPECT_EQ(g, &grade);
    desenhadas.emplace_back(r, coluna);
    if (estado & QStyle::State_Selected) selecionada = selecionada.united(r);
  };
  grade.show();
  grade.selectRow(1);
  const QImage i = grade.viewport()->grab().toImage();

  // Records count from 1: odd ones grey, even ones white, the selected one on the highlight colour.
  EXPECT_EQ(Cor(i, Fundo(Celula(0, 1))), QColor(233, 233, 233));
  EXPECT_EQ(Cor(i, Fundo(Celula(1, 1))), grade.palette().color(QPalette::Highlight));
  EXPECT_EQ(Cor(i, Fundo(Celula(2, 1))), QColor(233, 233, 233));
  EXPECT_EQ(Cor(i, Fundo(Celula(3, 1))), QColor(Qt::white));
  // The text: white on the selected row, black on the others (its glyphs' darkest or lightest pixels, the
  // edges being smoothed into the background).
  const auto conta = [&](const QRect& r, bool claro) {
    int n = 0;
    const QRect dentro = r.adjusted(2, 2, -2, -2);
    for (int y = dentro.top(); y <= dentro.bottom(); ++y)
      for (int x = dentro.left(); x <= dentro.right(); ++x) {
        const QColor c = i.pixelColor(x, y);
        n += claro ? std::min({c.red(), c.green(), c.blue()}) >= 230 : std::max({c.red(), c.green(), c.blue()}) <= 60;
      }
    return n;
  };
  EXPECT_GT(conta(Celula(1, 1), true), 0);
  EXPECT_EQ(conta(Celula(1, 1), false), 0);
  EXPECT_GT(conta(Celula(0, 1), false), 0);
  EXPECT_GT(conta(Celula(3, 1), false), 0);
  EXPECT_EQ(Cor(i, Marca(Celula(0, 2))), QColor(Qt::red));
  EXPECT_EQ(Cor(i, Marca(Celula(1, 2))), QColor(Qt::blue));
  EXPECT_EQ(Cor(i, Marca(Celula(3, 2))), QColor(Qt::red));
  EXPECT_EQ(Cor(i, {Celula(2, 2).left() + 1, Celula(2, 2).bottom() - 2}), QColor(233, 233, 233))
      << "the cell is filled with its background under the picture";
  // Nothing of the platform's own cell (its check box) is left around the picture.
  const auto estranhos = [&](int linha, const QColor& fundo, const QColor& figura) {
    int n = 0;
    const QRect r = Celula(linha, 2).adjusted(0, 0, -1, -1);
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) n += Cor(i, {x, y}) != fundo && Cor(i, {x, y}) != figura;
    return n;
  };
  EXPECT_EQ(estranhos(2, QColor(233, 233, 233), Qt::blue), 0);
  EXPECT_EQ(estranhos(3, Qt::white, Qt::red), 0);
  EXPECT_EQ(estranhos(1, grade.palette().color(QPalette::Highlight), Qt::blue), 0);
  // Each picture starts at the cell's top, at the left the true picture's width gives.
  for (const auto& [linha, cor] : {std::pair{0, QColor(Qt::red)}, std::pair{2, QColor(Qt::blue)}}) {
    const QRect r = Celula(linha, 2);
    const int x = TDBGridC::PosicaoMarcador(r, 6);
    EXPECT_EQ(Cor(i, {x, r.top()}), cor) << linha;
    EXPECT_NE(Cor(i, {x - 1, r.top() + 2}), cor) << linha;
    EXPECT_NE(Cor(i, {x + 2, r.top() + 6}), cor) << linha;
  }

  // The event after every cell, with the cell's rectangle and column.
  EXPECT_NE(std::find(desenhadas.begin(), desenhadas.end(), std::pair(Celula(2, 1), 1)), desenhadas.end());
  EXPECT_NE(std::find(desenhadas.begin(), desenhadas.end(), std::pair(Celula(3, 2), 2)), desenhadas.end());
  EXPECT_EQ(selecionada, Celula(1, 0).united(Celula(1, 2))) << "only the selected row's cells";

  // Centred in its cell, the division truncated; a picture wider than the cell overlaps its neighbours,
  // but never starts left of the grid.
  struct Caso {
    QRect celula;
    int largura, x;
  } casos[] = {{{10, 0, 50, 20}, 6, 32},
               {{10, 0, 50, 20}, 51, 10},
               {{100, 0, 50, 20}, 80, 85},
               {{10, 0, 50, 20}, 80, 0}};
  for (const Caso& c : casos)
    EXPECT_EQ(TDBGridC::PosicaoMarcador(c.celula, c.largura), c.x) << c.largura;
}

// A title click orders by its column, ascending then descending by turns; another column starts ascending
// and the first loses its arrow and bold. By name the column is found whatever the letter case.
TEST_F(Grade, ATitleClickOrdersItsColumnByTurnsAndAnotherColumnStartsAscending)
{
  QStringList eventos, vistos;
  auto titulo = [&](int c) { return modelo->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(); };
  // The before-event sees the rows and titles as they were; the after-event sees the new ordering.
  grade._03AntesdeOrdenarLista = [&](int c) {
    eventos << QStringLiteral("antes %1").arg(c);
    vistos << q.IndexFieldNames() + u'|' + titulo(1);
  };
  grade._04DepoisdeOrdenarLista = [&](int c) {
    eventos << QStringLiteral("depois %1").arg(c);
    vistos << q.IndexFieldNames() + u'|' + titulo(1);
  };
  auto negrito = [&](int c) { return modelo->headerData(c, Qt::Horizontal, Qt::FontRole).value<QFont>().bold(); };
  const auto clica = [&](int c) { emit grade.horizontalHeader()->sectionClicked(c); };

  clica(1);
  EXPECT_TRUE(eventos.isEmpty()) << "a grid not ordered by its titles";
  EXPECT_EQ(q.IndexFieldNames(), "");
  grade._01OrdenaPorTitulo = true;
  const struct {
    std::function<void()> faz;
    const char* indice;
    const char* nome;
    const char* codigo;
    int emNegrito;
    const char* primeiro; // the first row's name
  } casos[] = {
      {[&] { clica(1); }, "nome ASC", "Nome ↓", "Código", 1, "a"},
      {[&] { clica(1); }, "nome DESC", "Nome ↑", "Código", 1, "d"},
      {[&] { clica(1); }, "nome ASC", "Nome ↓", "Código", 1, "a"},
      {[&] { clica(0); }, "id ASC", "Nome", "Código ↓", 0, "a"},
      {[&] { grade.Ordenar(QStringLiteral("NOME")); }, "nome ASC", "Nome ↓", "Código", 1, "a"},
      {[&] { grade.Ordenar(QStringLiteral("NOME")); }, "nome DESC", "Nome ↑", "Código", 1, "d"},
  };
  for (const auto& c : casos) {
    c.faz();
    EXPECT_EQ(q.IndexFieldNames(), QString::fromUtf8(c.indice));
    EXPECT_EQ(titulo(1), QString::fromUtf8(c.nome)) << c.indice;
    EXPECT_EQ(titulo(0), QString::fromUtf8(c.codigo)) << c.indice;
    EXPECT_EQ(negrito(c.emNegrito), true) << c.indice;
    EXPECT_EQ(negrito(1 - c.emNegrito), false) << c.indice;
    EXPECT_EQ(modelo->data(modelo->index(0, 1), Qt::DisplayRole).toString(), QString::fromUtf8(c.primeiro)) << c.indice;
  }
  EXPECT_EQ(eventos, (QStringList{"antes 1", "depois 1", "antes 1", "depois 1", "antes 1", "depois 1", "antes 0",
                                  "depois 0", "antes 1", "depois 1", "antes 1", "depois 1"}));
  EXPECT_EQ(vistos, (QStringList{"|Nome", "nome ASC|Nome ↓", "nome ASC|Nome ↓", "nome DESC|Nome ↑",
                                  "nome DESC|Nome ↑", "nome ASC|Nome ↓", "nome ASC|Nome ↓", "id ASC|Nome", "id ASC|Nome",
                                  "nome ASC|Nome ↓", "nome ASC|Nome ↓", "nome DESC|Nome ↑"}));
  eventos.clear();
  grade.Ordenar(QStringLiteral("inexistente"));
  EXPECT_TRUE(eventos.isEmpty());
  EXPECT_EQ(q.IndexFieldNames(), "nome DESC");

  // The direction follows the rows as they stand: a saved ordering ascending by the column turns on the
  // first click, another saved ordering (the same in other letters included) starts ascending.
  for (const auto& [salva, indice, nome] : {std::tuple{"nome ASC", "nome DESC", "Nome ↑"},
                                            std::tuple{"nome DESC", "nome ASC", "Nome ↓"},
                                            std::tuple{"id ASC;nome ASC", "nome ASC", "Nome ↓"},
                                            std::tuple{"NOME ASC", "nome ASC", "Nome ↓"}}) {
    q.SetIndexFieldNames(QString::fromLatin1(salva));
    grade.LimparTitulos();
    clica(1);
    EXPECT_EQ(q.IndexFieldNames(), QString::fromLatin1(indice)) << salva;
    EXPECT_EQ(titulo(1), QString::fromUtf8(nome)) << salva;
  }

  // Every ordering by a column leaves the saved orderings' lookup on no ordering, telling it once.
  TDBLookupComboBoxC ordenacoes;
  ordenacoes.SetLista({{0, QString()}, {5, QStringLiteral("Por nome")}});
  ordenacoes.SetKeyValue(5);
  int trocas = 0;
  ordenacoes._OnChange = [&](QObject*) {
    ++trocas;
    eventos << QStringLiteral("troca");
  };
  grade._09DBLookupOrdenacao = &ordenacoes;
  eventos.clear();
  for (int vez = 1; vez <= 2; ++vez) {
    clica(1);
    EXPECT_EQ(ordenacoes.KeyValue().toInt(), 0) << vez;
    EXPECT_EQ(trocas, 1) << "a key already 0 is no change: " << vez;
  }
  EXPECT_EQ(eventos, (QStringList{"antes 1", "troca", "depois 1", "antes 1", "depois 1"}))
      << "the lookup is reset before the after-event";
  ordenacoes.SetKeyValue(5);
  grade.Ordenar(QStringLiteral("nome"));
  EXPECT_EQ(ordenacoes.KeyValue().toInt(), 0) << "by name too";
  grade._09DBLookupOrdenacao = nullptr;

  // By name the grid orders whether or not its titles do.
  grade._01OrdenaPorTitulo = false;
  const QString antes = q.IndexFieldNames();
  clica(0);
  EXPECT_EQ(q.IndexFieldNames(), antes);
  grade.Ordenar(QStringLiteral("Id"));
  EXPECT_EQ(q.IndexFieldNames(), "id ASC");
  EXPECT_EQ(titulo(0), QString::fromUtf8("Código ↓"));
}

// Linked to its pages, a title click orders the page query and opens it again from the first page; the
// direction follows the pages' ordering in effect, whoever set it, and one without a direction starts
// ascending.
// A title whose field the query lacks: the click is told to the operator, nothing escapes it, and the rows keep
// their order.
TEST_F(Grade, ATitleWhoseFieldTheQueryLacksIsToldAndOrdersNothing)
{
  TModeloTabela m(q, TColunasLista({{"id", {}, "Código", TTipoColuna::Inteiro}, {"ausente", {}, "Ausente"}}));
  grade.SetModelo(&m);
  grade._01OrdenaPorTitulo = true;
  auto presenter = bvtest::PresenterTeste::Instala();
  EXPECT_NO_THROW(emit grade.horizontalHeader()->sectionClicked(1));
  EXPECT_EQ(presenter->Textos().size(), 1) << presenter->Textos().join(" | ").toStdString();
  EXPECT_EQ(presenter->Textos().value(0), QStringLiteral("Erro ao acessar o Banco de Dados"));
  EXPECT_EQ(q.IndexFieldNames(), QString());
  EXPECT_EQ(m.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Ausente")) << "no arrow";
  emit grade.horizontalHeader()->sectionClicked(0);
  EXPECT_EQ(q.IndexFieldNames(), QStringLiteral("id ASC")) << "another title still orders";
  bv::ui::SetPresenter(nullptr);
  grade.SetModelo(modelo.get());
}

TEST_F(Grade, OnAPagedGridATitleClickOrdersThePagesFromTheFirst)
{
  TPaginacao p(q, modelo->Colunas(), QStringLiteral("id"));
  p.ItensPorPaginaDefault = 2;
  grade.Set_Paginacao(&p);
  grade._01OrdenaPorTitulo = true;
  p.AbrirLista();
  const auto clica = [&](int c) { emit grade.horizontalHeader()->sectionClicked(c); };
  const auto titulo = [&](int c) { return modelo->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(); };
  const auto negrito = [&](int c) { return modelo->headerData(c, Qt::Horizontal, Qt::FontRole).value<QFont>().bold(); };
  const auto nomes = [&] {
    QStringList r;
    for (int l = 0; l < modelo->rowCount(); ++l) r << modelo->data(modelo->index(l, 1), Qt::DisplayRole).toString();
    return r.join(',');
  };
  const struct {
    std::function<void()> antes;
    int coluna;
    const char* campo;
    bool desc;
    const char* nome;
    const char* codigo;
    const char* linhas;
  } casos[] = {
      {[&] { p.Ir_Proxima(); }, 1, "nome", false, "Nome ↓", "Código", "a,b"},
      {[&] { p.Ir_Proxima(); }, 1, "nome", true, "Nome ↑", "Código", "d,c"},
      {[] {}, 0, "id", false, "Nome", "Código ↓", "a,b"},
      {[&] { grade.LimparTitulos(); }, 0, "id", true, "Nome", "Código ↑", "d,c"},
      {[&] {
         p.OrdenacaoPadrao = QStringLiteral("nome ASC");
         p.AbrirLista();
       },
       1, "nome", true, "Nome ↑", "Código", "d,c"},
      {[&] {
         p.OrdenacaoPadrao = QStringLiteral("nome");
         p.AbrirLista();
       },
       1, "nome", false, "Nome ↓", "Código", "a,b"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    c.antes();
    clica(c.coluna);
    EXPECT_EQ(p.CampoOrdenado(), QLatin1String(c.campo));
    EXPECT_EQ(p.OrdenacaoDecrescente(), c.desc);
    EXPECT_EQ(p.PaginaAtual, 1);
    EXPECT_EQ(nomes(), QLatin1String(c.linhas)) << "the first page, opened again in that order";
    EXPECT_EQ(titulo(1), QString::fromUtf8(c.nome));
    EXPECT_EQ(titulo(0), QString::fromUtf8(c.codigo));
    EXPECT_TRUE(negrito(c.coluna));
    EXPECT_FALSE(negrito(1 - c.coluna));
    EXPECT_EQ(p.TextoCampoOrdenado(), titulo(c.coluna)) << "the ordered title as it reads, arrow included";
  }
  // An ordering the pages take by themselves names the column's title alone.
  p.OrdenacaoPadrao = QStringLiteral("id DESC");
  p.AbrirLista();
  EXPECT_EQ(p.TextoCampoOrdenado(), "Código");
}

// The search field and operator a list is told to open with show in its paging bar, the operator's choices
// those of that field, and search it; another operator chosen empties the text typed for the one before.
TEST_F(Grade, ThePagingBarShowsTheSearchDefaultsTheOpeningApplied)
{
  bv::db::Query l(&banco::Conexao());
  l.SetSQL("select id, nome, marca from tgrade");
  TPaginacao p(l,
               TColunasLista({{"id", "id", "Código", TTipoColuna::Inteiro},
                              {"nome", "nome", "Nome"},
                              {"marca", "marca", "Marca", TTipoColuna::Logico}}),
               "id");
  TBarraPaginacao b(p, [](const QString&, const std::function<void()>& f) { f(); });
  p.DepoisAbrirLista = [&] { b.Atualiza(); };
  b.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&b));
  const auto ids = [&] {
    QStringList r;
    for (l.First(); !l.Eof(); l.Next()) r << l.FieldByName("id").AsString();
    return r.join(',');
  };
  const auto itens = [](const QComboBox* c) {
    QStringList r;
    for (int i = 0; i < c->count(); ++i) r << c->itemText(i);
    return r;
  };
  p.CampoPesquisaPadrao = QStringLiteral("Código");
  p.OperadorPadrao = QStringLiteral("Maior");
  p.AbrirLista();
  EXPECT_EQ(b.CbCampoPesquisa->currentText(), "Código");
  EXPECT_TRUE(b.CbOperadorPesquisa->isEnabled());
  EXPECT_EQ(itens(b.CbOperadorPesquisa),
            (QStringList{"Igual", "Maior", "Maior ou Igual", "Menor", "Menor ou Igual", "Entre"}));
  EXPECT_EQ(b.CbOperadorPesquisa->currentText(), "Maior");
  QTest::keyClicks(b.EdtPesquisa, "2");
  QTest::keyClick(b.EdtPesquisa, Qt::Key_Return);
  EXPECT_EQ(ids(), "3,4");
  EXPECT_EQ(b.EdtPesquisa->text(), "2");
  b.CbOperadorPesquisa->setFocus();
  QTest::keyClick(b.CbOperadorPesquisa, Qt::Key_Down);
  EXPECT_EQ(b.CbOperadorPesquisa->currentText(), "Maior ou Igual");
  EXPECT_TRUE(b.EdtPesquisa->text().isEmpty()) << "the text typed for the operator before";
  // Opened again, the bar keeps the operator's choice; a default operator alone shows too.
  QTest::keyClicks(b.EdtPesquisa, "3");
  p.AbrirLista();
  EXPECT_EQ(b.CbOperadorPesquisa->currentText(), "Maior ou Igual");
  EXPECT_EQ(b.EdtPesquisa->text(), "3");
  p.OperadorPadrao = QStringLiteral("Entre");
  p.AbrirLista();
  EXPECT_EQ(b.CbCampoPesquisa->currentText(), "Código");
  EXPECT_EQ(b.CbOperadorPesquisa->currentText(), "Entre");
  EXPECT_EQ(b.EdtPesquisa->placeholderText(), "De: Código Até: Código");
  p.CampoPesquisaPadrao = QStringLiteral("Marca");
  p.AbrirLista();
  EXPECT_EQ(b.CbCampoPesquisa->currentText(), "Marca");
  EXPECT_FALSE(b.CbOperadorPesquisa->isEnabled());
  EXPECT_EQ(b.CbOperadorPesquisa->count(), 0);
}

TEST_F(Grade, WithoutBothPicturesMarkersArePlainCellsButLeftClicksStillToggleThem)
{
  grade._12ImgTrue = Quadrado(Qt::red);
  int depois = 0;
  std::vector<Qt::MouseButton> botoes;
  modelo->DepoisExecutarMarcador = [&] { ++depois; };
  std::vector<std::tuple<Qt::KeyboardModifiers, QPoint>> onde;
  std::vector<bool> marcaNoSolto; // the field as the user's mouse-up event sees it
  grade._OnMouseUP = [&](TDBGridC* g, Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
    EXPECT_EQ(g, &grade);
    botoes.push_back(b);
    onde.emplace_back(m, QPoint(x, y));
    marcaNoSolto.push_back(q.FieldByName("marca").AsBoolean());
  };
  grade.show();
  const QImage i = grade.viewport()->grab().toImage();
  EXPECT_NE(Cor(i, Marca(Celula(0, 2))), QColor(Qt::red)) << "one picture missing: the platform's own cell";
  grade._12ImgTrue = QPixmap();
  grade._13ImgFalse = Quadrado(Qt::blue);
  const QImage semVerdadeira = grade.viewport()->grab().toImage();
  int azuis = 0;
  for (int y = Celula(1, 2).top(); y <= Celula(1, 2).bottom(); ++y)
    for (int x = Celula(1, 2).left(); x <= Celula(1, 2).right(); ++x) azuis += Cor(semVerdadeira, {x, y}) == QColor(Qt::blue);
  EXPECT_EQ(azuis, 0) << "the other one missing: no false picture either";

  QTest::mouseClick(grade.viewport(), Qt::LeftButton, {}, Celula(2, 2).center());
  EXPECT_TRUE(q.FieldByName("marca").AsBoolean());
  EXPECT_EQ(q.State(), bv::db::dsEdit) << "changed, not posted";
  EXPECT_EQ(modelo->data(modelo->index(2, 2), Qt::CheckStateRole).toInt(), Qt::Checked);
  QTest::mouseClick(grade.viewport(), Qt::RightButton, Qt::ShiftModifier, Celula(2, 2).center());
  EXPECT_TRUE(q.FieldByName("marca").AsBoolean()) << "a right click never toggles";
  QTest::mouseClick(grade.viewport(), Qt::LeftButton, {}, Celula(2, 1).center());
  EXPECT_TRUE(q.FieldByName("marca").AsBoolean()) << "not a marker column";
  EXPECT_EQ(depois, 2) << "every left release, on a marker column or not";
  EXPECT_EQ(botoes, (std::vector<Qt::MouseButton>{Qt::LeftButton, Qt::RightButton, Qt::LeftButton}));
  ASSERT_EQ(onde.size(), 3u);
  EXPECT_EQ(onde[1], std::make_tuple(Qt::KeyboardModifiers(Qt::ShiftModifier), Celula(2, 2).center()))
      << "the keys held and the point, as the grid received them";
  EXPECT_EQ(std::get<1>(onde[2]), Celula(2, 1).center());
  EXPECT_EQ(marcaNoSolto, (std::vector<bool>{true, true, true})) << "fired after the grid's own toggle";

  // A marker name is the field's name exactly: another letter case names no marker column.
  grade.Set_11CampoMarcador("MARCA");
  QTest::mouseClick(grade.viewport(), Qt::LeftButton, {}, Celula(2, 2).center());
  EXPECT_TRUE(q.FieldByName("marca").AsBoolean()) << "not toggled by \"MARCA\"";
  EXPECT_EQ(modelo->data(modelo->index(2, 2), Qt::CheckStateRole), QVariant()) << "nor drawn as a marker";
}

// Marker mode off, as a new grid has it: the marker fields are neither drawn as pictures nor toggled, and no
// marker event fires; the user's mouse-up event still does.
TEST_F(Grade, WithMarkerModeOffNoMarkerIsDrawnOrToggled)
{
  grade._10UsaCampoMarcador = TDBGridC()._10UsaCampoMarcador; // off until a form turns it on
  grade._12ImgTrue = Quadrado(Qt::red);
  grade._13ImgFalse = Quadrado(Qt::blue);
  int depois = 0, soltos = 0;
  grade.Set_OnDepoisExecutarMarcador([&] { ++depois; });
  grade._OnMouseUP = [&](TDBGridC*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { ++soltos; };
  grade.show();
  const QImage i = grade.viewport()->grab().toImage();
  EXPECT_NE(Cor(i, Marca(Celula(0, 2))), QColor(Qt::red));
  EXPECT_NE(Cor(i, Marca(Celula(1, 2))), QColor(Qt::blue));
  QTest::mouseClick(grade.viewport(), Qt::LeftButton, {}, Celula(1, 2).center());
  EXPECT_FALSE(q.FieldByName("marca").AsBoolean());
  EXPECT_EQ(q.State(), bv::db::dsBrowse);
  EXPECT_EQ(depois, 0);
  EXPECT_EQ(soltos, 1);
}

// Apply-after-marker set on the grid: every left release applies the pending change, on a marker column or
// not; a right release applies nothing. What is set on the grid before its model reaches the model.
TEST_F(Grade, TheGridsApplyAfterMarkerAppliesThePendingChangeAtEveryLeftRelease)
{
  int depois = 0;
  const auto marcados = [] { return banco::Numero("select count(*) from tgrade where marca"); };
  std::vector<int> noEvento; // the stored marks as the after-marker event sees them
  grade.Set_OnDepoisExecutarMarcador([&] {
    ++depois;
    noEvento.push_back(int(marcados()));
  });
  grade.show();
  QTest::mouseClick(grade.viewport(), Qt::LeftButton, {}, Celula(2, 2).center());
  EXPECT_EQ(q.State(), bv::db::dsEdit);
  EXPECT_EQ(marcados(), 2) << "without the flag: changed, not applied";
  grade.Set_11ApplyAposMarcador(true);
  EXPECT_TRUE(grade._11ApplyAposMarcador());
  QTest::mouseClick(grade.viewport(), Qt::RightButton, {}, Celula(2, 1).center());
  EXPECT_EQ(marcados(), 2) << "a right release applies nothing";
  QTest::mouseClick(grade.viewport(), Qt::LeftButton, {}, Celula(2, 1).center());
  EXPECT_EQ(marcados(), 3) << "a left release on a plain column applies the pending change";
  EXPECT_EQ(depois, 2);
  QTest::mouseClick(grade.viewport(), Qt::LeftButton, {}, Celula(0, 2).center());
  EXPECT_EQ(marcados(), 2) << "a marker toggled and applied at once";
  EXPECT_EQ(depois, 3);
  EXPECT_EQ(noEvento, (std::vector<int>{2, 3, 2})) << "the event fires after the apply";

  TModeloTabela outro(q, TColunasLista({{"id", {}, "Código", TTipoColuna::Inteiro}, {"marca", {}, "Marca", TTipoColuna::Logico}}));
  TPaginacao paginacao(q, outro.Colunas(), QStringLiteral("id"));
  TDBGridC g;
  g.Set_11ApplyAposMarcador(true);
  g.Set_Paginacao(&paginacao);
  g.Set_OnDepoisExecutarMarcador([&] { depois = -1; });
  g.SetModelo(&outro);
  EXPECT_TRUE(outro.ApplyAposMarcador);
  EXPECT_EQ(outro.Paginacao(), &paginacao);
  EXPECT_EQ(g._Paginacao(), &paginacao);
  ASSERT_TRUE(outro.DepoisExecutarMarcador);
  outro.DepoisExecutarMarcador();
  EXPECT_EQ(depois, -1);
}

// The layout editor offers the columns titled otherwise than their field; however it is left (Esc, Enter in
// the size) the marks, size and weight as they stand are applied, and "Restaurar Padrão" brings the default
// back with the bare-named column hidden. A stored size of 0 keeps the grid's own.
TEST_F(Grade, TheLayoutEditorAppliesWhateverWayItIsLeftAndRestoresTheDefault)
{
  TModeloTabela m(q, TColunasLista({{"id", {}, "Código", TTipoColuna::Inteiro},
                                    {"nome", {}, "nome"},
                                    {"marca", {}, "Marca", TTipoColuna::Logico}}));
  grade.SetModelo(&m);
  grade.show();
  QStringList vistos;
  auto edita = [&](const std::function<void(TFEditarLista&)>& f) {
    QTimer::singleShot(0, [&, f] {
      auto* w = dynamic_cast<TFEditarLista*>(QApplication::activeModalWidget());
      ASSERT_NE(w, nullptr);
      vistos.clear();
      for (int i = 0; i < w->clCampos->count(); ++i)
        vistos << w->clCampos->item(i)->text() + (w->clCampos->item(i)->checkState() == Qt::Checked ? "+" : "-");
      f(*w);
    });
    EditarLista(grade);
  };
  edita([](TFEditarLista& w) {
    EXPECT_EQ(w.windowTitle(), "Alterar Coluna");
    EXPECT_EQ(w.findChild<QLabel*>("Label3")->text(), "Tamanho da Fonte");
    EXPECT_EQ(w.CBNegrito->text(), "Negrito");
    EXPECT_EQ(w.findChild<QPushButton*>("btnLimparXXX")->text(), "Restaurar Padrão");
    // The size takes digits only.
    w.EdtFonte->clear();
    QTest::keyClicks(w.EdtFonte, "1x,1");
    EXPECT_EQ(w.EdtFonte->text(), "11");
    w.clCampos->item(1)->setCheckState(Qt::Unchecked);
    w.EdtFonte->setText("11");
    w.CBNegrito->setChecked(true);
    QTest::keyClick(&w, Qt::Key_Escape);
  });
  EXPECT_EQ(vistos, (QStringList{"Código+", "Marca+"})) << "a column titled by its field is not offered";
  EXPECT_TRUE(grade.isColumnHidden(2));
  EXPECT_EQ(grade.font().pointSize(), 11);
  EXPECT_TRUE(grade.font().bold());

  edita([](TFEditarLista& w) {
    EXPECT_EQ(w.EdtFonte->text(), "11");
    EXPECT_TRUE(w.CBNegrito->isChecked());
    w.clCampos->item(1)->setCheckState(Qt::Checked);
    w.CBNegrito->setChecked(false);
    w.EdtFonte->setFocus();
    w.EdtFonte->setText("9");
    QTest::keyClick(w.EdtFonte, Qt::Key_Return);
  });
  EXPECT_EQ(vistos, (QStringList{"Código+", "Marca-"}));
  EXPECT_FALSE(grade.isColumnHidden(2));
  EXPECT_EQ(grade.font().pointSize(), 9);
  EXPECT_FALSE(grade.font().bold());

  grade.setColumnHidden(0, true);
  grade.setColumnWidth(2, 333);
  grade.horizontalHeader()->moveSection(2, 0);
  edita([](TFEditarLista& w) { w.findChild<QPushButton*>("btnLimparXXX")->click(); });
  EXPECT_EQ(grade.columnWidth(2), grade.horizontalHeader()->defaultSectionSize()) << "the default width back";
  EXPECT_EQ(grade.horizontalHeader()->visualIndex(2), 2) << "and the default order";
  EXPECT_EQ(vistos, (QStringList{"Marca+", "Código-"})) << "in the order the grid shows them";
  EXPECT_FALSE(grade.isColumnHidden(0));
  EXPECT_TRUE(grade.isColumnHidden(1)) << "the bare-named column is hidden by the default";
  EXPECT_FALSE(grade.isColumnHidden(2));
  EXPECT_EQ(grade.font().pointSize(), 8);
  EXPECT_FALSE(grade.font().bold());

  q.SetIndexFieldNames("nome DESC;id");
  TLayoutGrade g = grade.Layout();
  EXPECT_EQ(g.Ordenacao, "nome DESC;id") << "the sort the dataset holds is stored";
  g.Existe = true;
  g.TamanhoFonte = 0;
  g.Negrito = true;
  grade.AplicaLayout(g);
  EXPECT_EQ(grade.font().pointSize(), 8) << "a stored size of 0 keeps the grid's";
  EXPECT_TRUE(grade.font().bold());
  g.Negrito = false;
  grade.AplicaLayout(g);
  EXPECT_FALSE(grade.font().bold()) << "a stored regular weight makes a bold grid regular";
}

// The editor is a tool window opening on its list, its size takes digits alone, and "Restaurar Padrão" gives
// each titled column its field's own visibility again, though the user had shown it.
TEST_F(Grade, TheLayoutEditorOpensOnItsListTakesDigitsAndRestoresEachFieldsOwnVisibility)
{
  TModeloTabela m(q, TColunasLista({{"id", {}, "Código", TTipoColuna::Inteiro},
                                    {"nome", {}, "Nome", TTipoColuna::Texto, 0, false},
                                    {"marca", {}, "Marca", TTipoColuna::Logico}}));
  grade.SetModelo(&m);
  grade.show();
  ASSERT_TRUE(grade.isColumnHidden(1));
  QStringList vistos;
  auto edita = [&](const std::function<void(TFEditarLista&)>& f) {
    QTimer::singleShot(0, [&, f] {
      auto* w = dynamic_cast<TFEditarLista*>(QApplication::activeModalWidget());
      ASSERT_NE(w, nullptr);
      vistos.clear();
      for (int i = 0; i < w->clCampos->count(); ++i)
        vistos << w->clCampos->item(i)->text() + (w->clCampos->item(i)->checkState() == Qt::Checked ? "+" : "-");
      f(*w);
    });
    EditarLista(grade);
  };
  edita([](TFEditarLista& w) {
    EXPECT_EQ(w.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_EQ(w.focusWidget(), w.clCampos) << "the list is the one to take the keys";
    w.EdtFonte->clear();
    w.EdtFonte->setFocus();
    QTest::keyClicks(w.EdtFonte, "1a2");
    EXPECT_EQ(w.EdtFonte->text(), "12");
    w.clCampos->item(1)->setCheckState(Qt::Checked);
    QTest::keyClick(w.EdtFonte, Qt::Key_Return);
  });
  EXPECT_EQ(vistos, (QStringList{"Código+", "Nome-", "Marca+"}));
  EXPECT_FALSE(grade.isColumnHidden(1)) << "shown by the user";
  EXPECT_EQ(grade.font().pointSize(), 12);

  edita([](TFEditarLista& w) { w.findChild<QPushButton*>("btnLimparXXX")->click(); });
  EXPECT_TRUE(grade.isColumnHidden(1)) << "its field is not visible";
  EXPECT_FALSE(grade.isColumnHidden(0));
  EXPECT_FALSE(grade.isColumnHidden(2));

  // Two columns of one title: each mark of that title hides or shows both.
  TModeloTabela dois(q, TColunasLista({{"id", {}, "Código", TTipoColuna::Inteiro},
                                       {"nome", {}, "Nome"},
                                       {"marca", {}, "Nome", TTipoColuna::Logico}}));
  grade.SetModelo(&dois);
  edita([](TFEditarLista& w) {
    for (int i = 1; i < w.clCampos->count(); ++i) w.clCampos->item(i)->setCheckState(Qt::Unchecked);
    QTest::keyClick(&w, Qt::Key_Escape);
  });
  EXPECT_EQ(vistos, (QStringList{"Código+", "Nome+", "Nome+"}));
  EXPECT_TRUE(grade.isColumnHidden(1));
  EXPECT_TRUE(grade.isColumnHidden(2));
  EXPECT_FALSE(grade.isColumnHidden(0));
}

} // namespace test_grade
