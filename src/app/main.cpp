// The program entry: the packed libraries, the single-instance guard, the application, the wiring of the
// subsystems into the frame, then the data modules and the login (uPrograma.h).
#include "entities/config/Controller.Configuracao2.h"
#include "entities/company/RegistroCompany.h"
#include "entities/product/RegistroProduct.h"
#include "entities/config/RegistroConfig.h"
#include "fiscal/tax/RegistroFiscalTax.h"
#include "frame/bvInstalacao.h"
#include "frame/bvPrograma.h"
#include "frame/cFuncoesConexaoBanco.h"
#include "maintenance/uAtualizacao.h"
#include "frame/uDM1.h"
#include "frame/uFuncoesUteis.h"
#include "platform/os/uInstanciaUnica.h"
#include "app/uPrograma.h"
#include "app/uLigacao.h"

#include <QApplication>

namespace {

// The subsystems this program carries, joined to the frame's start-up, connection set-up and login.
void LigaSubsistemas()
{
  bv::RegistraEntidadesConfig();
  bv::RegistraEntidadesCompany();
  bv::RegistraEntidadesProduct();
  bv::RegistraEntidadesFiscalTax();
  bv::app::LigaSubsistemas();
  bv::app::VerificaGanchos();
}

} // namespace

int main(int argc, char** argv)
{
  bv::app::ui::ExtraiBibliotecas();
  TInstanciaUnica::Garantir(QStringLiteral("TaliscopePDV"));
  TAplicacao app(argc, argv);
  TInstanciaUnica::LigaSIGTERMAoLaco(bv::app::ui::EncerraPorSinal);
  QApplication::setApplicationName(QStringLiteral("TaliscopePDV"));
  int codigo = 1;
  try {
    bv::app::ui::CarregaInstalacao(bv::app::PastaPrograma() + QStringLiteral("instalacao.ini"));
    LigaSubsistemas();
    codigo = bv::app::ui::ExecutaPrograma();
  } catch (const std::exception& e) {
    TDM1::AppEventsException(nullptr, e);
  }
  TInstanciaUnica::Liberar();
  return codigo;
}
