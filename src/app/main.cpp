// The program entry: the packed libraries, the single-instance guard, the application, the wiring of the
// subsystems into the frame, then the data modules and the login (uPrograma.h).
#include "app/bvCargaTardia.h"
#include "app/bvFontes.h"
#ifdef BV_GANCHOS_TESTE
#include "app/bvSonda.h"
#endif
#include "app/uLigacao.h"
#include "app/uPrograma.h"
#include "frame/bvPrograma.h"
#include "frame/uDM1.h"
#include "frame/ui/uPresenterJanelas.h"
#include "platform/os/uInstanciaUnica.h"

#include <QApplication>

int main(int argc, char** argv)
{
  // SIGTERM is held from here until the event loop takes it over, so that any end by it is logged.
  TInstanciaUnica::TomaSIGTERM();
  bv::app::IniciaLeituraFontes();
  bv::app::ui::ExtraiBibliotecas();
  TInstanciaUnica::Garantir(QStringLiteral("TaliscopePDV"));
  TAplicacao app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("TaliscopePDV"));
#ifdef BV_GANCHOS_TESTE
  bv::app::IniciaSonda();
#endif
  // The database client loads while the login window is built and shown: its opening connects at once.
  bv::app::IniciaCargaBanco();
  int codigo = 1;
  try {
    bv::app::ui::CarregaInstalacao(bv::app::PastaPrograma() + QStringLiteral("instalacao.ini"));
    bv::app::LigaSubsistemas();
#ifdef BV_GANCHOS_TESTE
    bv::app::IniciaEncerramentoEmEtapa();
    bv::app::FalhaNaPartida();
#endif
    // The error log is ready: a SIGTERM held until now is written there and ends the program here.
    TInstanciaUnica::LigaSIGTERMAoLaco(bv::app::ui::EncerraPorSinal);
    if (bv::app::ui::EncerramentoPorSinal()) {
      TInstanciaUnica::Liberar();
      return 0;
    }
    bv::app::VerificaGanchos();
    bv::app::VerificaJanelas();
    codigo = bv::app::ui::ExecutaPrograma();
  } catch (const std::exception& e) {
    // Told in the program's message window, also when the start failed before the windows were set up.
    bv::app::ui::InstalaJanelas();
    TDM1::AppEventsException(nullptr, e);
  }
  TInstanciaUnica::Liberar();
  return codigo;
}
