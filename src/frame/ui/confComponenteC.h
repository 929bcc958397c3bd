#pragma once
// What the controls bound to one key/value setting share: the three key parts, and a caption label
// (_Titulo) bold while the control has the focus, _OnEnter and _OnExit firing after that.
#include "entities/config/Controller.Config.h"
#include "frame/ui/bvTituloFoco.h"

#include <QFocusEvent>

#include <functional>

template <class TControle>
class TConfComponenteC : public TControle, public IconfComponenteC {
public:
  explicit TConfComponenteC(QWidget* parent = nullptr) : TControle(parent) {}

  QString Get_01_Chave() const override { return _01_Chave; }
  QString Get_02_Nome() const override { return _02_Nome; }
  QString Get_03_Identificador() const override { return _03_Identificador; }
  void Set_01_Chave(const QString& valor) override { _01_Chave = valor; }
  void Set_02_Nome(const QString& valor) override { _02_Nome = valor; }
  void Set_03_Identificador(const QString& valor) override { _03_Identificador = valor; }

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
    TControle::focusInEvent(e);
    titulo_.Entrou(_Titulo);
    if (_OnEnter) _OnEnter(this);
  }
  void focusOutEvent(QFocusEvent* e) override
  {
    TControle::focusOutEvent(e);
    titulo_.Saiu(_Titulo);
    if (_OnExit) _OnExit(this);
  }

private:
  TTituloFoco titulo_;
};
