#pragma once
// The caption label of a field control: bold only while the control has the focus, its own style back
// (a mandatory field's bold and underlined) when the focus leaves.
#include <QFont>
#include <QLabel>

class TTituloFoco {
public:
  void Entrou(QLabel* l)
  {
    if (!l) return;
    QFont f = l->font();
    negrito_ = f.bold();
    sublinhado_ = f.underline();
    guardado_ = true;
    f.setBold(true);
    f.setUnderline(false);
    l->setFont(f);
  }
  void Saiu(QLabel* l)
  {
    if (!l || !guardado_) return;
    QFont f = l->font();
    f.setBold(negrito_);
    f.setUnderline(sublinhado_);
    l->setFont(f);
    guardado_ = false;
  }

private:
  bool guardado_ = false;
  bool negrito_ = false;
  bool sublinhado_ = false;
};
