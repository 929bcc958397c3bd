#include "backoffice/ui/EditFiltroC.h"

#include <QKeyEvent>

void TEditFiltroC::keyPressEvent(QKeyEvent* e)
{
  const QString t = e->text();
  if (TipoValor != bv::retaguarda::TNenhum && !t.isEmpty() && t.at(0).isPrint()) {
    const QChar c = t.at(0);
    const bool aceita = (c >= u'0' && c <= u'9') || (TipoValor == bv::retaguarda::TFloat && c == u',');
    if (!aceita) return;
  }
  QLineEdit::keyPressEvent(e);
}
