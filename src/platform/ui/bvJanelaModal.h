#pragma once
// The handler of a window request shown as a modal window.
#include "platform/ui/bvJanelasPedidas.h"

#include <QApplication>
#include <QDialog>

namespace bv::ui {

// The modal window W over the request's rules R, over the active window unless told otherwise; true when
// confirmed. A request of another kind under the same name is cancelled.
template <class W, class R, bool SobreAtiva = true>
bool JanelaModal(PedidoJanela& p)
{
  auto* r = dynamic_cast<R*>(&p);
  if (!r) return false;
  W w(*r, SobreAtiva ? QApplication::activeWindow() : nullptr);
  return w.exec() == QDialog::Accepted;
}

} // namespace bv::ui
