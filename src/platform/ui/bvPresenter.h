#pragma once
// The replaceable presenter through which every question and notice reaches the operator. The windows
// layer installs one that shows dialogs; tests install one that answers by the text; with none installed
// a prompt is written to the debug output and answered with the second button, so a headless run never
// waits on an invisible dialog.
#include <QString>
#include <QtGlobal>

#include <memory>
#include <mutex>

namespace bv {

// The kind of a message box, in this order.
enum TTipoAlerta { TAConfirmaCancela, TASimNao, TAPressioneESC, TANaoSim, TAPersonalizado };

namespace ui {

struct Prompt {
  QString Texto;
  TTipoAlerta Tipo = TAPressioneESC;
  QString Botao1; // TAPersonalizado: the captions given by the caller
  QString Botao2;
  bool TelaCheia = false;
};

class Presenter {
public:
  virtual ~Presenter() = default;
  // A message box; true only when the operator chose the first button.
  virtual bool Mostrar(const Prompt& p) = 0;
  // The platform's standard box for an exception that no code handled.
  virtual void MostrarExcecao(const QString& mensagem) = 0;
};

namespace detail {
class PresenterPadrao final : public Presenter {
public:
  bool Mostrar(const Prompt& p) override
  {
    qWarning("%s", qUtf8Printable(p.Texto));
    return false;
  }
  void MostrarExcecao(const QString& mensagem) override { qWarning("%s", qUtf8Printable(mensagem)); }
};

struct PresenterSlot {
  std::mutex mutex;
  std::shared_ptr<Presenter> atual;
};
inline PresenterSlot& Slot()
{
  static PresenterSlot s;
  return s;
}
} // namespace detail

// The presenter in use (the default one when none was set).
inline std::shared_ptr<Presenter> GetPresenter()
{
  auto& s = detail::Slot();
  std::lock_guard lock(s.mutex);
  if (!s.atual) s.atual = std::make_shared<detail::PresenterPadrao>();
  return s.atual;
}

// Installs a presenter; null restores the default. Returns the one it replaces.
inline std::shared_ptr<Presenter> SetPresenter(std::shared_ptr<Presenter> p)
{
  auto& s = detail::Slot();
  std::lock_guard lock(s.mutex);
  auto antigo = std::move(s.atual);
  s.atual = std::move(p);
  return antigo;
}

} // namespace ui
} // namespace bv
