#include "frame/ui/uHelperComponentes.h"

#include "frame/uFuncoesUteis.h"

#include <QLineEdit>

void MascaraData(QLineEdit& Edit)
{
  Edit.setInputMask(QStringLiteral("99/99/9999; "));
}

bool DataValida(const QLineEdit& Edit)
{
  return TFuncoesUteis::ValidaData(Edit.displayText());
}

void Limpar(QLineEdit& Edit)
{
  Edit.clear();
}
