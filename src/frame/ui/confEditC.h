#pragma once
// An edit box bound to one key/value setting: its text is the stored value, unchanged both ways. Its
// caption label (_Titulo) is bold while it has the focus; _OnEnter and _OnExit fire after that.
#include "entities/config/Controller.Config.h"
#include "frame/ui/bvTituloFoco.h"

#include <QLineEdit>

#include <functional>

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
  QLabel* _Titulo = nullptr; // not owned; may be absent
  std::function<void(QObject*)> _OnEnter;
  std::function<void(QObject*)> _OnExit;

protected:
  void focusInEvent(QFocusEvent* e) override
  {
    QLineEdit::focusInEvent(e);
    titulo_.Entrou(_Titulo);
    if (_OnEnter) _OnEnter(this);
  }
  void focusOutEvent(QFocusEvent* e) override
  {
    QLineEdit::focusOutEvent(e);
    titulo_.Saiu(_Titulo);
    if (_OnExit) _OnExit(this);
  }

private:
  TTituloFoco titulo_;
};
