#pragma once
// The presenter and the loading indicator of the windows: message boxes become TFAlerta or
// TFAlertaTelaCheia, the one-value prompt TFObterCampo, the administrator's consent TFADM, the loading
// indicator TFCarregando. Installed by the program once a QApplication
// exists.
#include "platform/ui/bvPresenter.h"
#include "frame/uCarregando.h"

namespace bv::app::ui {

class TPresenterJanelas final : public bv::ui::Presenter {
public:
  TPresenterJanelas(); // starts following the input's time stamps (TFAlertaBase::AcompanhaEntrada)
  // Creates a window of its own into its global, prepares it, shows it modally, reads the answer, frees
  // the window and puts back what the global held before (also when something fails on the way).
  bool Mostrar(const bv::ui::Prompt& p) override;
  void MostrarExcecao(const QString& mensagem) override;
  // TFObterCampo and TFADM, created into their globals and freed the same way.
  bool ObterCampo(const bv::ui::PedidoCampo& p, QString& Texto) override;
  bool AutorizaAdministrador(const bv::ui::PedidoAutorizacao& p, bv::ui::RespostaAutorizacao& r) override;
  // The window's handler installed by a wiring routine (bvJanelasPedidas.h); without one: "Função Não
  // Disponível!" and cancelled.
  bool MostrarJanela(bv::ui::PedidoJanela& p) override;
};

class TIndicadorCarregandoJanela final : public bv::app::IndicadorCarregando {
public:
  void Cria() override;
  void Mostra() override;
  void Fecha() override;
  bool Existe() const override;
  void DefineTexto(const QString& Texto) override;
};

// Installs both; nothing without a QApplication.
void InstalaJanelas();

} // namespace bv::app::ui
