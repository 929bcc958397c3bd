#pragma once
// An edit box bound to one key/value setting: its text is the stored value, unchanged both ways.
#include "entities/config/Controller.Config.h"

#include <QLineEdit>

class TConfEditC final : public QLineEdit, public IconfComponenteC {
public:
  explicit TConfEditC(QWidget* parent = nullptr) : QLineEdit(parent) {}

  void SetConteudo(const QString& valor) override { setText(valor); }
  QString GetConteudo() const override { return text(); }
  QString Get_01_Chave() const override { return _01_Chave; }
  QString Get_02_Nome() const override { return _02_Nome; }
  QString Get_03_Identificador() const override { return _03_Identificador; }

  // The three key parts, set when the window is built (empty when not set).
  QString _01_Chave;
  QString _02_Nome;
  QString _03_Identificador;
};
