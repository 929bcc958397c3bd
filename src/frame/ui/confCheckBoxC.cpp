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
