#pragma once
// An edit box bound to one key/value setting: its text is the stored value, unchanged both ways.
#include "frame/ui/confComponenteC.h"

#include <QLineEdit>

class TConfEditC final : public TConfComponenteC<QLineEdit> {
public:
  using TConfComponenteC::TConfComponenteC;

  void SetConteudo(const QString& valor) override { setText(valor); }
  QString GetConteudo() const override { return text(); }
};
