#pragma once
// The background of the frame's own windows (the alerts, the loading window, the consent): the colour
// 14194534, a Windows BGR value.
#include <QColor>
#include <QPalette>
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

} // namespace bv::frame::ui
