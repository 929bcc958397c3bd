// The program entry: the packed libraries, the single-instance guard, the application, the wiring of the
// subsystems into the frame, then the data modules and the login (uPrograma.h).
#include "entities/config/Controller.Configuracao2.h"
#include "frame/bvInstalacao.h"
#include "frame/bvPrograma.h"
#include "frame/cFuncoesConexaoBanco.h"
#include "maintenance/uAtualizacao.h"
#include "frame/uFuncoesUteis.h"
#include "platform/os/uInstanciaUnica.h"
#include "app/uPrograma.h"
#include "frame/uServicos.h"
#include "maintenance/ui/uStatusAtualizacao.h"

#include <QApplication>

namespace {

// The subsystems this program carries, joined to the frame's start-up, connection set-up and login.
void LigaSubsistemas()
{
  bv::app::CarregaConfigInstalacao(bv::app::PastaPrograma() + QStringLiteral("instalacao.ini"));
  bv::maint::ConfigAtualizacao().SenhaPadraoBanco = bv::app::ConfigInstalacao().SenhaBancoPadrao;
  bv::maint::ui::RegistraJanelaStatusAtualizacao();

  auto& s = bv::app::Servicos();
  s.VerificaAtualizacao = [] { VerificaAtualizacao(); };
  s.VersaoPrograma = [] { return QStringLiteral("TaliscopePDV : ") + QStringLiteral(BV_VERSAO); };
  s.TefSmartpos = [] { return TController_Configuracao2::TefSmartpos(); };

  TFuncoesUteis::TLeitores l = TFuncoesUteis::Leitores();
  l.AlertaTelaCheia = [] { return TController_Configuracao2::Pdv_Alerta_Tela_Cheia(); };
  TFuncoesUteis::SetLeitores(l);
  bv::app::LigaLeitoresConexao();
}

} // namespace

int main(int argc, char** argv)
{
  bv::app::ui::ExtraiBibliotecas();
  TInstanciaUnica::Garantir(QStringLiteral("TaliscopePDV"));
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("TaliscopePDV"));
  LigaSubsistemas();
  const int codigo = bv::app::ui::ExecutaPrograma();
  TInstanciaUnica::Liberar();
  return codigo;
}
