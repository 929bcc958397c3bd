#pragma once
// The "Processando..." window of long operations, behind a replaceable indicator: the windows layer
// installs the real window (TFCarregando); without one, a headless indicator keeps only its state.
#include <QString>

#include <memory>

namespace bv::app {

class IndicadorCarregando {
public:
  virtual ~IndicadorCarregando() = default;
  // Creates the window when there is none.
  virtual void Cria() = 0;
  // Shows it without blocking, paints it and brings it to the front.
  virtual void Mostra() = 0;
  // Shuts and frees it.
  virtual void Fecha() = 0;
  virtual bool Existe() const = 0;
  // Changes its text and paints it at once.
  virtual void DefineTexto(const QString& Texto) = 0;
};

// Main thread only.
std::shared_ptr<IndicadorCarregando> GetIndicadorCarregando();
// Installs an indicator; null restores the headless one. Returns the one it replaces.
std::shared_ptr<IndicadorCarregando> SetIndicadorCarregando(std::shared_ptr<IndicadorCarregando> i);

} // namespace bv::app
