#pragma once
// What the schema update shows while it runs: the progress window, or nothing in a headless run.
#include <QString>
#include <memory>

namespace bv::maint {

class IStatusAtualizacao {
public:
  virtual ~IStatusAtualizacao() = default;
  virtual void Mostrar() = 0;
  virtual void Ocultar() = 0;
  virtual void SetStatus(const QString& texto) = 0; // LbStatus
  virtual void SetMaximo(int maximo) = 0;           // ProgressBar1
  virtual void SetPosicao(int posicao) = 0;
  // Lets the window repaint (pending window messages).
  virtual void ProcessaMensagens() = 0;
};

} // namespace bv::maint
