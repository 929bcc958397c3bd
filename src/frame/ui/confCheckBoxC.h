#pragma once
// A check box bound to one key/value setting: "True" when ticked, "False" otherwise; a stored text ticks
// it when it reads as true (ConfigTextoVerdadeiro).
#include "frame/ui/confComponenteC.h"

#include <QCheckBox>

class TConfCheckBoxC final : public TConfComponenteC<QCheckBox> {
public:
  using TConfComponenteC::TConfComponenteC;

  void SetConteudo(const QString& valor) override;
  QString GetConteudo() const override;
};
