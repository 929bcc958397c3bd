#pragma once
// A check box bound to one key/value setting: "True" when ticked, "False" otherwise; a stored text ticks
// it when it reads as true (ConfigTextoVerdadeiro). Its caption label (_Titulo) is bold while it has the
// focus; _OnEnter and _OnExit fire after that.
#include "entities/config/Controller.Config.h"
#include "frame/ui/bvTituloFoco.h"

#include <QCheckBox>

#include <functional>

class TConfCheckBoxC final : public QCheckBox, public IconfComponenteC {
public:
  explicit TConfCheckBoxC(QWidget* parent = nullptr) : QCheckBox(parent) {}

  void SetConteudo(const QString& valor) override;
  QString GetConteudo() const override;
  QString Get_01_Chave() const override { return _01_Chave; }
  QString Get_02_Nome() const override { return _02_Nome; }
  QString Get_03_Identificador() const override { return _03_Identificador; }

  // The three key parts, set when the window is built (empty when not set).
  QString _01_Chave;
  QString _02_Nome;
  QString _03_Identificador;
  QLabel* _Titulo = nullptr; // not owned; may be absent
  std::function<void(QObject*)> _OnEnter;
  std::function<void(QObject*)> _OnExit;

protected:
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

private:
  TTituloFoco titulo_;
};
