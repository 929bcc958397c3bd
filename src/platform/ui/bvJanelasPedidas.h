#pragma once
// The windows that lower layers ask of the presenter (PedidoJanela), by name. Each is declared beside the
// hooks of the layer that asks for it; the windows library that shows it installs its handler in its
// wiring routine. The program start lists the declared windows without a handler, as it lists the empty
// hooks, and a request without a handler answers "Função Não Disponível!" (Presenter::MostrarJanela).
#include "platform/ui/bvPresenter.h"

#include <QStringList>

#include <map>

namespace bv::ui {

using TratadorJanela = std::function<bool(PedidoJanela& Pedido)>;

namespace detail {
struct Janelas {
  std::mutex mutex;
  QStringList declaradas;
  std::map<QString, TratadorJanela> tratadores;
};
inline Janelas& TodasJanelas()
{
  static Janelas j;
  return j;
}
} // namespace detail

// One window a layer asks for, declared once as an inline variable of its hooks header.
class JanelaPedida {
public:
  explicit JanelaPedida(const char* nome) : nome_(QString::fromUtf8(nome))
  {
    auto& j = detail::TodasJanelas();
    std::lock_guard lock(j.mutex);
    if (!j.declaradas.contains(nome_)) j.declaradas << nome_;
  }
  JanelaPedida(const JanelaPedida&) = delete;
  JanelaPedida& operator=(const JanelaPedida&) = delete;
  const QString& Nome() const { return nome_; }

private:
  QString nome_;
};

// The routine that shows the window Nome (Pedido.Janela()) and answers its request; replaces any before.
inline void InstalaTratadorJanela(const QString& Nome, TratadorJanela Tratador)
{
  auto& j = detail::TodasJanelas();
  std::lock_guard lock(j.mutex);
  j.tratadores[Nome] = std::move(Tratador);
}

// The handler of the window Nome; empty when none was installed.
inline TratadorJanela TratadorDe(const QString& Nome)
{
  auto& j = detail::TodasJanelas();
  std::lock_guard lock(j.mutex);
  const auto it = j.tratadores.find(Nome);
  return it == j.tratadores.end() ? TratadorJanela() : it->second;
}

// The declared windows without a handler, in the order they were declared.
inline QStringList JanelasSemTratador()
{
  auto& j = detail::TodasJanelas();
  std::lock_guard lock(j.mutex);
  QStringList r;
  for (const QString& n : j.declaradas)
    if (!j.tratadores.count(n)) r << n;
  return r;
}

} // namespace bv::ui
