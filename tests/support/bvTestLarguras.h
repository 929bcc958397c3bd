#pragma once
// What a window shows cut: a list's title or value wider than its column, a column past the list's right
// edge (seen only by scrolling sideways), an edit's text wider than the edit, a caption wider than its label or button, two captions drawn over each other. Each is named by the
// text cut, so a table of windows reads as the operator would.
#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QWidget>

namespace bvtest {

namespace detalhe {

// The room the style leaves around an item's text: one margin on each side.
inline int MargemItem(const QWidget* w)
{
  return 2 * (w->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1);
}

inline bool Visivel(const QWidget* w, const QWidget* janela)
{
  return w->isVisibleTo(janela) && w->width() > 0;
}

} // namespace detalhe

// The texts of the window's visible controls that do not fit where they are shown; empty when all fit.
inline QStringList Cortados(QWidget* janela)
{
  // The window as it settles: a list's columns measured again, its layout and size after them.
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents();
    QApplication::processEvents();
  }
  QStringList r;
  for (QTableView* t : janela->findChildren<QTableView*>()) {
    if (!detalhe::Visivel(t, janela) || !t->model()) continue;
    const QAbstractItemModel* m = t->model();
    QHeaderView* h = t->horizontalHeader();
    const QFontMetrics fonte(t->font()), titulo(h->font());
    for (int c = 0; c < m->columnCount(); ++c) {
      if (t->isColumnHidden(c) || t->columnWidth(c) <= 0) continue;
      const int largura = t->columnWidth(c);
      const QString nome = m->headerData(c, Qt::Horizontal).toString();
      if (!h->isHidden() && h->sectionSizeHint(c) > largura) r << QStringLiteral("título: ") + nome;
      if (h->sectionPosition(c) + largura > t->viewport()->width()) r << QStringLiteral("fora de vista: ") + nome;
      for (int l = 0; l < m->rowCount(); ++l) {
        if (t->isRowHidden(l)) continue;
        const QString texto = m->index(l, c).data().toString();
        if (!texto.contains(u'\n') && fonte.horizontalAdvance(texto) + detalhe::MargemItem(t) > largura)
          r << nome + QStringLiteral(": ") + texto;
      }
    }
  }
  for (QLineEdit* e : janela->findChildren<QLineEdit*>()) {
    if (!detalhe::Visivel(e, janela) || (e->parentWidget() && qobject_cast<QAbstractItemView*>(e->parentWidget())))
      continue;
    QStyleOptionFrame o;
    o.initFrom(e);
    const int livre = e->style()->subElementRect(QStyle::SE_LineEditContents, &o, e).width() - 4;
    for (const QString& t : {e->displayText(), e->placeholderText(), e->inputMask().isEmpty() ? QString() : e->text()})
      if (!t.isEmpty() && e->fontMetrics().horizontalAdvance(t) > livre) r << e->objectName() + QStringLiteral(": ") + t;
  }
  QList<QLabel*> rotulos;
  for (QLabel* l : janela->findChildren<QLabel*>()) {
    if (!detalhe::Visivel(l, janela) || l->text().isEmpty() || l->wordWrap() || !l->pixmap().isNull()) continue;
    rotulos << l;
    if (l->fontMetrics().size(Qt::TextShowMnemonic, l->text()).width() + 2 * l->margin() > l->contentsRect().width())
      r << l->text();
  }
  for (QAbstractButton* b : janela->findChildren<QAbstractButton*>())
    if (detalhe::Visivel(b, janela) && !b->text().isEmpty() && b->icon().isNull() &&
        b->fontMetrics().size(Qt::TextShowMnemonic, b->text()).width() + 8 > b->width())
      r << b->text();
  // Captions side by side in one place draw over each other.
  for (int i = 0; i < rotulos.size(); ++i)
    for (int k = i + 1; k < rotulos.size(); ++k) {
      const QRect a(rotulos[i]->mapTo(janela, QPoint()), rotulos[i]->size());
      const QRect b(rotulos[k]->mapTo(janela, QPoint()), rotulos[k]->size());
      if (a.intersects(b) && !rotulos[i]->isAncestorOf(rotulos[k]) && !rotulos[k]->isAncestorOf(rotulos[i]))
        r << rotulos[i]->text() + QStringLiteral(" sobre ") + rotulos[k]->text();
    }
  return r;
}

// The window past its screen's edges (the till's screen, bvTestTelaCaixa.h), named by the edge: empty when
// the whole window is in sight.
inline QStringList ForaDaTela(const QWidget* janela)
{
  const QScreen* s = janela->screen();
  if (!s) return {QStringLiteral("sem tela")};
  const QRect tela = s->availableGeometry(), f = janela->frameGeometry();
  QStringList r;
  if (f.left() < tela.left()) r << QStringLiteral("fora da tela à esquerda");
  if (f.top() < tela.top()) r << QStringLiteral("fora da tela acima");
  if (f.right() > tela.right()) r << QStringLiteral("fora da tela à direita: %1 px").arg(f.right() - tela.right());
  if (f.bottom() > tela.bottom()) r << QStringLiteral("fora da tela abaixo: %1 px").arg(f.bottom() - tela.bottom());
  return r;
}

// What the operator cannot read whole on the till's screen: the texts cut (Cortados) and the window's
// edges past the screen's.
inline QStringList CortadosNaTela(QWidget* janela)
{
  return Cortados(janela) + ForaDaTela(janela);
}

} // namespace bvtest
