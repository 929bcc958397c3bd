#pragma once
// The look of the program's windows: the colour 14194534 (a Windows BGR value) around white panels, the
// selected row of a list white on the system's highlight colour.
#include <QAbstractItemView>
#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QVBoxLayout>
#include <QWidget>

namespace bv::frame::ui {

inline const QColor kCorJanela(102, 151, 216);

inline void PintaFundoJanela(QWidget& w)
{
  QPalette pal = w.palette();
  pal.setColor(QPalette::Window, kCorJanela);
  w.setPalette(pal);
  w.setAutoFillBackground(true);
}

// A panel or group frame that holds controls: white over the window's colour.
inline void PintaPainelBranco(QWidget& w)
{
  QPalette pal = w.palette();
  pal.setColor(QPalette::Window, Qt::white);
  w.setPalette(pal);
  w.setAutoFillBackground(true);
}

// The selected row in white on the system's highlight, whether the list has the focus or not.
inline void PintaSelecaoLista(QAbstractItemView& v)
{
  QPalette p = v.palette();
  const QColor realce = QApplication::palette().color(QPalette::Active, QPalette::Highlight);
  for (auto grupo : {QPalette::Active, QPalette::Inactive}) {
    p.setColor(grupo, QPalette::Highlight, realce);
    p.setColor(grupo, QPalette::HighlightedText, Qt::white);
  }
  v.setPalette(p);
}

// The window in its colour around one white panel "pnJanela" in a narrow border of that colour; the
// window's controls are laid out on the panel returned. The window has no layout of its own yet.
inline QWidget* PainelJanela(QWidget& janela)
{
  PintaFundoJanela(janela);
  auto* painel = new QWidget;
  painel->setObjectName(QStringLiteral("pnJanela"));
  PintaPainelBranco(*painel);
  auto* borda = new QVBoxLayout(&janela);
  borda->setContentsMargins(6, 6, 6, 6);
  borda->addWidget(painel);
  return painel;
}

} // namespace bv::frame::ui
