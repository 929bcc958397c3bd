#pragma once
// The till's windows for the sale routines' requests (the consumer window); a sale routine's window the
// program lacks is answered as unavailable (TPedidoJanelaPDV::Indisponivel); every other prompt and
// window goes to the presenter installed before. The main window installs it for its lifetime.
#include "platform/ui/bvPresenter.h"

#include <memory>

class TPresenterPDV final : public bv::ui::Presenter {
public:
  explicit TPresenterPDV(std::shared_ptr<bv::ui::Presenter> anterior);
  const std::shared_ptr<bv::ui::Presenter>& Anterior() const { return anterior_; }

  bool Mostrar(const bv::ui::Prompt& p) override { return anterior_->Mostrar(p); }
  void MostrarExcecao(const QString& mensagem) override { anterior_->MostrarExcecao(mensagem); }
  bool ObterCampo(const bv::ui::PedidoCampo& p, QString& Texto) override { return anterior_->ObterCampo(p, Texto); }
  bool AutorizaAdministrador(const bv::ui::PedidoAutorizacao& p, bv::ui::RespostaAutorizacao& r) override
  {
    return anterior_->AutorizaAdministrador(p, r);
  }
  bool MostrarJanela(bv::ui::PedidoJanela& p) override;

  // Installs one over the presenter in use; Remove puts that one back, unless another presenter was
  // installed since.
  static std::shared_ptr<TPresenterPDV> Instala();
  // "Text (*.a;*.b)|*.a;*.b|..." pairs as the file dialog's filters "Text (*.a *.b);;...".
  static QString FiltroDialogo(const QString& pares);
  static void Remove(const std::shared_ptr<TPresenterPDV>& p);

private:
  std::shared_ptr<bv::ui::Presenter> anterior_;
};
