#include "frame/ui/confCheckBoxC.h"

#include "entities/config/uHelperConfig.h"

void TConfCheckBoxC::SetConteudo(const QString& valor)
{
  setChecked(bv::ConfigTextoVerdadeiro(valor));
}

QString TConfCheckBoxC::GetConteudo() const
{
  return isChecked() ? QStringLiteral("True") : QStringLiteral("False");
}

void TConfCheckBoxC::focusInEvent(QFocusEvent* e)
{
  QCheckBox::focusInEvent(e);
  titulo_.Entrou(_Titulo);
  if (_OnEnter) _OnEnter(this);
}

void TConfCheckBoxC::focusOutEvent(QFocusEvent* e)
{
  QCheckBox::focusOutEvent(e);
  titulo_.Saiu(_Titulo);
  if (_OnExit) _OnExit(this);
}
