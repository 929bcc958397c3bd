/*
 * Draws a list model's rows and turns clicks on titles and marker cells into calls on that model.
 * Settings made on the grid before SetModelo wait in its own members and are handed over when the
 * model arrives; later calls of the setters write to both. Selection and the model's current row
 * follow each other: a change of row here is passed to the model, and a dataset move or model
 * reset selects the row again. Layout and AplicaLayout carry column order, widths, font and sort
 * out of the grid and back in.
 */
#include "backoffice/ui/DBGridC.h"

#include "backoffice/bvModeloTabela.h"
#include "backoffice/ui/DBControlesC.h"
#include "frame/bvGuarda.h"
#include "platform/db/Query.h"
#include "platform/ui/bvComponentes.h"

#include "backoffice/UFuncoesFormulariosPadrao.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>

using bv::retaguarda::TModeloTabela;

namespace {

// Every cell of the grid: its colours, the platform's drawing, a marker's picture over it, then the
// grid's user event.
class TDesenhoCelula final : public QStyledItemDelegate {
public:
  explicit TDesenhoCelula(TDBGridC* g) : QStyledItemDelegate(g), g_(g) {}

  void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override
  {
    QStyleOptionViewItem opt(o);
    const bool selecionada = opt.state & QStyle::State_Selected;
    // The row's colour comes from the model (odd records grey).
    const QColor fundo = selecionada ? g_->palette().color(QPalette::Highlight)
                                     : i.data(Qt::BackgroundRole).value<QBrush>().color();
    const QColor texto = selecionada ? QColor(Qt::white) : QColor(Qt::black);
    opt.palette.setColor(QPalette::Highlight, fundo);
    opt.palette.setColor(QPalette::HighlightedText, texto);
    if (selecionada) p->fillRect(opt.rect, fundo);
    QStyledItemDelegate::paint(p, opt, i);
    const TModeloTabela* m = g_->Modelo();
    if (g_->_10UsaCampoMarcador && m && !m->CamposMarcador.isEmpty() && !g_->_12ImgTrue.isNull() &&
        !g_->_13ImgFalse.isNull() && m->EhMarcador(i.column())) {
      // Filled a second time, so that the text or check box the base class has just drawn does not
      // show around the picture.
      p->fillRect(opt.rect, fundo);
      const bool marcado = i.data(Qt::CheckStateRole).toInt() == Qt::Checked;
      p->drawPixmap(TDBGridC::PosicaoMarcador(opt.rect, g_->_12ImgTrue.width()), opt.rect.top(),
                    marcado ? g_->_12ImgTrue : g_->_13ImgFalse);
    }
    if (g_->_OnDrawColumnCell) g_->_OnDrawColumnCell(g_, *p, opt.rect, i.column(), opt.state);
  }

private:
  TDBGridC* g_;
};

} // namespace

TDBGridC::TDBGridC(QWidget* parent) : QTableView(parent)
{
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setTabKeyNavigation(false); // a read-only list: Tab leaves it, the arrows move in it
  verticalHeader()->hide();
  bv::ui::ColunasCabem(this); // every title and value in view whole, wider than a layout's width if need be
  horizontalHeader()->setSectionsMovable(true);
  horizontalHeader()->setHighlightSections(false);
  // sectionClicked passes the logical index, which remains the model's column number after the
  // operator has dragged titles about.
  connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
    if (_01OrdenaPorTitulo)
      bv::TGuarda::Protege("TDBGridC.OrdenaColuna", bv::TGuarda::ErroBanco(), [this, c] { OrdenaColuna(c); });
  });
  // A view does not own its delegate; being the grid's child is what frees it.
  setItemDelegate(new TDesenhoCelula(this));
}

int TDBGridC::PosicaoMarcador(const QRect& celula, int largura)
{
  // A cell starting at 100 and 40 wide puts a 16-wide picture at 100 + 12 = 112. A cell scrolled
  // partly out, starting at -30, would give -18 and is raised to 0.
  return std::max(0, celula.left() + (celula.width() - largura) / 2);
}

void TDBGridC::Set_11CampoMarcador(const QString& v)
{
  campoMarcador_ = v;
  if (modelo_) modelo_->CamposMarcador = bv::retaguarda::ListaString(v, QStringLiteral(","));
}

void TDBGridC::Set_11ApplyAposMarcador(bool v)
{
  applyAposMarcador_ = v;
  if (modelo_) modelo_->ApplyAposMarcador = v;
}

void TDBGridC::Set_OnDepoisExecutarMarcador(std::function<void()> f)
{
  depoisExecutarMarcador_ = std::move(f);
  if (modelo_) modelo_->DepoisExecutarMarcador = depoisExecutarMarcador_;
}

void TDBGridC::Set_Paginacao(bv::retaguarda::TPaginacao* p)
{
  paginacao_ = p;
  if (modelo_) modelo_->SetPaginacao(p);
}

// The grid keeps a plain pointer and does not own the model. setModel has to come before the
// column widths and the connections below, because it creates the header sections and the
// selection model they work on.
void TDBGridC::SetModelo(TModeloTabela* m)
{
  modelo_ = m;
  setModel(m);
  if (!m) return;
  if (!campoMarcador_.isEmpty())
    m->CamposMarcador = bv::retaguarda::ListaString(campoMarcador_, QStringLiteral(","));
  // What was set on the grid before its model reaches the model; a model's own settings stay otherwise.
  if (applyAposMarcador_) m->ApplyAposMarcador = true;
  if (depoisExecutarMarcador_) m->DepoisExecutarMarcador = depoisExecutarMarcador_;
  if (paginacao_) m->SetPaginacao(paginacao_);
  for (int i = 0; i < m->Colunas().Count(); ++i) {
    setColumnHidden(i, !m->Colunas()[i].Visivel);
    if (m->Colunas()[i].Largura > 0) setColumnWidth(i, LarguraPadrao(i));
  }
  // The callback is kept by the model, so it holds the grid through a QPointer: if the model
  // outlives the grid, the pointer reads null and nothing is called.
  m->AoMoverLinha = [grade = QPointer<TDBGridC>(this)] {
    if (grade) grade->MostraLinhaAtual();
  };
  connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& i) { modelo_->SetLinhaAtual(i.row()); });
  // A reset clears the view's selection without signals, so the model still knows its row and the
  // grid has to select it again.
  connect(m, &QAbstractItemModel::modelReset, this, [this] {
    const int r = modelo_->LinhaAtual();
    if (r >= 0) selectRow(r);
  });
  // A list with rows but no current one (LinhaAtual -1) starts on row 0.
  if (m->rowCount() > 0) selectRow(std::max(0, m->LinhaAtual()));
}

void TDBGridC::MostraLinhaAtual()
{
  const int r = modelo_ ? modelo_->LinhaAtual() : -1;
  // selectRow leads back to the model through currentRowChanged. Should that call this method
  // again, the row is already current and the exchange ends here.
  if (r < 0 || r == currentIndex().row()) return;
  selectRow(r);
  scrollTo(model()->index(r, 0));
}

void TDBGridC::OrdenaColuna(int coluna)
{
  if (!modelo_ || coluna < 0) return;
  if (_03AntesdeOrdenarLista) _03AntesdeOrdenarLista(coluna);
  modelo_->Ordena(coluna);
  // Key 0 goes in before the closing callback, so _04DepoisdeOrdenarLista already finds the lookup
  // of saved orderings reset.
  if (_09DBLookupOrdenacao) _09DBLookupOrdenacao->SetKeyValue(0);
  if (_04DepoisdeOrdenarLista) _04DepoisdeOrdenarLista(coluna);
}

void TDBGridC::Ordenar(const QString& campo)
{
  if (!modelo_) return;
  const int i = modelo_->Colunas().IndiceCampo(campo);
  // By way of OrdenaColuna, so both callbacks run and the lookup is reset as for a title click,
  // whatever _01OrdenaPorTitulo says.
  if (i >= 0) OrdenaColuna(i);
}

void TDBGridC::LimparTitulos()
{
  if (modelo_) modelo_->LimparTitulos();
}

QStringList TDBGridC::CamposVisiveis() const
{
  QStringList r;
  if (!modelo_) return r;
  // Walks the places on screen and turns each into its model column: with A, B, C dragged to C, A,
  // B, place 0 gives column 2.
  for (int v = 0; v < horizontalHeader()->count(); ++v) {
    const int l = horizontalHeader()->logicalIndex(v);
    if (!isColumnHidden(l)) r << modelo_->Colunas()[l].Campo;
  }
  return r;
}

bv::retaguarda::TLayoutGrade TDBGridC::Layout() const
{
  bv::retaguarda::TLayoutGrade g;
  g.NomeLista = objectName();
  if (modelo_) {
    for (int v = 0; v < horizontalHeader()->count(); ++v) {
      const int l = horizontalHeader()->logicalIndex(v);
      const auto& c = modelo_->Colunas()[l];
      g.Colunas.push_back({c.Campo, c.Titulo, columnWidth(l), !isColumnHidden(l)});
    }
    g.Ordenacao = modelo_->Query().IndexFieldNames();
    // A paged list is ordered by its page query, not in memory.
    if (g.Ordenacao.isEmpty() && modelo_->Paginacao() && modelo_->ColunaOrdenada() >= 0)
      g.Ordenacao = modelo_->Colunas()[modelo_->ColunaOrdenada()].Campo +
                    (modelo_->Decrescente() ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
  }
  g.TamanhoFonte = font().pointSize();
  g.Negrito = font().bold();
  return g;
}

void TDBGridC::AplicaLayout(const bv::retaguarda::TLayoutGrade& g)
{
  if (!modelo_ || !g.Existe) return;
  int destino = 0;
  for (const auto& c : g.Colunas) {
    const int l = modelo_->Colunas().IndiceCampo(c.Campo);
    if (l < 0) continue;
    // destino advances only for fields the list knows: for a stored B, X, A with X unknown, B goes
    // to place 0 and A to 1. Columns the layout does not name end up behind them.
    horizontalHeader()->moveSection(horizontalHeader()->visualIndex(l), destino++);
    setColumnHidden(l, !c.Visivel);
    // Qt reports width 0 for a hidden column, so Layout stores 0 for it and the width it has is
    // kept here.
    if (c.Largura > 0) setColumnWidth(l, c.Largura);
  }
  QFont f = font();
  // pointSize gives -1 for a font sized in pixels; such a stored size leaves the present one.
  if (g.TamanhoFonte > 0) f.setPointSize(g.TamanhoFonte);
  f.setBold(g.Negrito);
  setFont(f);
  // The stored sort comes back when it names columns of this list only.
  const QStringList campos = [&] {
    QStringList r;
    for (QString p : g.Ordenacao.split(u';', Qt::SkipEmptyParts)) {
      p = p.trimmed();
      const bool desc = p.endsWith(QStringLiteral(" DESC"), Qt::CaseInsensitive);
      if (desc || p.endsWith(QStringLiteral(" ASC"), Qt::CaseInsensitive)) p = p.section(u' ', 0, 0);
      r << p;
    }
    return r;
  }();
  // A sort of one field goes back to the model, whose Ordena takes one column: "nome DESC" gives
  // "nome" and descending. "nome;taxa" gives two names and leaves the order as it is.
  if (campos.size() == 1 && modelo_->Colunas().PorCampo(campos.first())) {
    const int l = modelo_->Colunas().IndiceCampo(campos.first());
    // Straight to the model, so the ordering callbacks and the lookup reset of OrdenaColuna do not
    // run.
    modelo_->Ordena(l, g.Ordenacao.endsWith(QStringLiteral(" DESC"), Qt::CaseInsensitive));
  }
}

// Needs a model. The declared width counts characters: 8 of them at an average of 6 pixels give 8
// * 6 + 8 = 56 pixels.
int TDBGridC::LarguraPadrao(int coluna) const
{
  const int largura = modelo_->Colunas()[coluna].Largura;
  return largura > 0 ? largura * fontMetrics().averageCharWidth() + 8 : horizontalHeader()->defaultSectionSize();
}

void TDBGridC::RestauraPadrao()
{
  if (!modelo_) return;
  QFont f = font();
  f.setPointSize(8);
  f.setBold(false);
  // The font is set before the loop because LarguraPadrao measures with it.
  setFont(f);
  for (int i = 0; i < modelo_->Colunas().Count(); ++i) {
    // Going upwards, places 0 to i - 1 are already right and moving column i to place i leaves
    // them alone.
    horizontalHeader()->moveSection(horizontalHeader()->visualIndex(i), i);
    // A column titled by its bare field name is not offered in the editor, and hidden here.
    const auto& c = modelo_->Colunas()[i];
    setColumnHidden(i, !c.Visivel || c.Titulo == c.Campo);
    setColumnWidth(i, LarguraPadrao(i));
  }
}

void TDBGridC::mouseReleaseEvent(QMouseEvent* e)
{
  // The cell is looked up before the base handling, whose signals may run code that changes the
  // list. The column comes from the click, the row from the grid's current row when there is one.
  const QModelIndex i = indexAt(e->pos());
  QTableView::mouseReleaseEvent(e);
  if (_10UsaCampoMarcador && modelo_ && e->button() == Qt::LeftButton && !modelo_->CamposMarcador.isEmpty() &&
      modelo_->Query().Active())
    modelo_->AlternaMarcador(currentIndex().row() >= 0 ? currentIndex().row() : i.row(), i.column());
  if (_OnMouseUP) {
    const QPoint p = e->position().toPoint();
    _OnMouseUP(this, e->button(), e->modifiers(), p.x(), p.y());
  }
}
