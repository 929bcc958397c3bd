#include "backoffice/ui/EditFiltroC.h"

#include <QKeyEvent>

void TEditFiltroC::keyPressEvent(QKeyEvent* e)
{
  if (TipoValor != bv::retaguarda::TNenhum) {
    // The Ctrl letters type control characters (Ctrl+V pastes, Ctrl+X cuts): refused with the other
    // characters a number does not take. Keys that type nothing (arrows, Delete) and backspace pass.
    const int k = e->key();
    if ((e->modifiers() & Qt::ControlModifier) && k >= Qt::Key_A && k <= Qt::Key_Z) return;
    const QString t = e->text();
    if (k != Qt::Key_Backspace && !t.isEmpty() && t.at(0).isPrint()) {
      const QChar c = t.at(0);
      const bool aceita = (c >= u'0' && c <= u'9') || (TipoValor == bv::retaguarda::TFloat && c == u',');
      if (!aceita) return;
    }
  }
  QLineEdit::keyPressEvent(e);
}
