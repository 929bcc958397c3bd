#pragma once
// Whether the keyboard's place is seen: the focus frame drawn along the edges of the focused control.
#include "platform/ui/bvComponentes.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QWidget>

namespace bvtest {

// True when the middle of each edge of the control, one pixel inside, is drawn in the frame's colour.
inline bool MolduraVisivel(QWidget* focado)
{
  QWidget* c = bv::ui::ControleDoFoco(focado);
  if (!c || !c->isVisible() || c->width() < 8 || c->height() < 8) return false;
  const QImage img = c->grab().toImage();
  const int w = img.width() - 1, h = img.height() - 1;
  for (const QPoint p : {QPoint(w / 2, 1), QPoint(w / 2, h - 1), QPoint(1, h / 2), QPoint(w - 1, h / 2)})
    if (img.pixelColor(p) != bv::ui::CorMolduraFoco()) return false;
  return true;
}

// The focused control of the application, framed.
inline bool FocoVisivel()
{
  return MolduraVisivel(QApplication::focusWidget());
}

} // namespace bvtest
