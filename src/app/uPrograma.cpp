#include "app/uPrograma.h"

#include "app/bvFontes.h"
#include "platform/db/Field.h"
#include "frame/dbDMConexao.h"
#include "frame/dbDMListasBancos.h"
#include "platform/os/uDLL64.h"
#include "frame/uDM1.h"
#include "frame/uDMModulos.h"
#include "platform/os/uInstanciaUnica.h"
#include "frame/ui/uLogin.h"
#include "frame/ui/uPresenterJanelas.h"
#include "frame/ui/uPrincipalProvisorio.h"
#include "frame/bvEncerramento.h"
#include "frame/bvGanchos.h"

#include "frame/bvInstalacao.h"
#include "maintenance/uDMAtualizacao.h"
#include "pharmacy/uDMReceituario.h"
#include "platform/rtl/Exceptions.h"
#include "tables/import/uDMPedido.h"
#include "tables/orderroute/uDMPDVPedido.h"
#include "till/bvEstacao.h"

#include <QApplication>

#include <atomic>

QWidget* FPrincipal = nullptr;

TAplicacao::TAplicacao(int& argc, char** argv) : QApplication(argc, argv) {}

bool TAplicacao::notify(QObject* Receptor, QEvent* Evento)
{
  try {
    return QApplication::notify(Receptor, Evento);
  } catch (const std::exception& e) {
    TDM1::AppEventsException(Receptor, e);
  } catch (...) {
    TDM1::AppEventsException(Receptor, bv::Exception(QStringLiteral("Erro desconhecido")));
  }
  return false;
}

namespace bv::app::ui {

namespace {

std::atomic<bool> g_sinal{false};

template <class T>
void Libera(T*& global)
{
  T* m = global;
  global = nullptr;
  delete m;
}

} // namespace

void CarregaInstalacao(const QString& Arquivo)
{
  CarregaConfigInstalacao(Arquivo);
  const TConfigInstalacao& i = ConfigInstalacao();
  auto& a = bv::maint::ConfigAtualizacao();
  a.SenhaPadraoBanco = i.SenhaBancoPadrao;
  a.ChaveSenha = i.ChaveSenha;
  a.NuvemServidor = i.NuvemServidor;
  a.NuvemPorta = i.NuvemPorta;
  a.NuvemUsuario = i.NuvemUsuario;
  a.NuvemSenha = i.NuvemSenha;
}

void EncerraPorSinal()
{
  g_sinal = true;
  QCoreApplication::exit(0);
}

bool EncerramentoPorSinal()
{
  return g_sinal;
}

void ExtraiBibliotecas(const bv::os::TOpcoesDLL& Opcoes)
{
  bv::os::ExtraiDLLs(QStringLiteral("DLL"), Opcoes);
  bv::os::ExtraiDLLs(QStringLiteral("PDV"), Opcoes);
}

void CriaModulos(QObject* Dono)
{
  new TDM1(Dono);
  new TDMConexao(Dono);
  new TDMListaBancos(Dono);
  new TDMOperador(Dono);
  new TDMPDVRelatorio(Dono);
  new TDMReceituario(Dono);
  new TDMUteis(Dono);
  new TDMPedido(Dono);
  new TDMPDVPedido(Dono);
  new TDMPagamentoPDV(Dono);
}

void LiberaModulos()
{
  try {
    Libera(DMListaBancos);
    Libera(DMOperador);
    Libera(DMPDVRelatorio);
    Libera(DMReceituario);
    Libera(DMUteis);
    Libera(DMPedido);
    Libera(DMPDVPedido);
    Libera(DMPagamentoPDV);
    Libera(DMConexao);
    Libera(DM1);
  } catch (...) {
  }
}

int AbrePrincipal()
{
  FPrincipal = bv::ganchos::CriaPrincipal ? bv::ganchos::CriaPrincipal() : new TFPrincipalProvisorio();
  FPrincipal->setAttribute(Qt::WA_DeleteOnClose);
  QObject::connect(FPrincipal, &QObject::destroyed, [] { FPrincipal = nullptr; });
  // A touch-comanda till shows its comanda window first; the main window follows once it is dismissed.
  const bool comandaTouch = DM1 && bv::pdv::Estacao().Caixa().PdvComandaTouch;
  if (comandaTouch) {
    try {
      if (bv::ganchos::CriarDMComandaTouch) bv::ganchos::CriarDMComandaTouch();
    } catch (...) {
    }
    if (bv::ganchos::ExibirComandaTouch) bv::ganchos::ExibirComandaTouch();
    // Left from the comanda screen (Esc, authorised and confirmed): the program ends there.
    if (bv::app::EncerramentoSolicitado()) return 0;
  }
  if (EncerramentoPorSinal()) return 0;
  if (FPrincipal) FPrincipal->show();
  const int r = QApplication::exec();
  if (bv::ganchos::DashboardFinalizar) bv::ganchos::DashboardFinalizar();
  return r;
}

int ExecutaPrograma()
{
  InstalaJanelas();
  CriaModulos(QCoreApplication::instance());
  bv::app::AguardaLeituraFontes();
  FLogin = new TFLogin();
  const int resultado = FLogin->exec();
  if (resultado == QDialog::Accepted && !bv::app::EncerramentoSolicitado() && !EncerramentoPorSinal()) {
    Libera(FLogin);
    return AbrePrincipal();
  }
  QCoreApplication::processEvents();
  Libera(FLogin);
  LiberaModulos();
  QCoreApplication::quit();
  TInstanciaUnica::EncerrarProcessoAtual();
}

} // namespace bv::app::ui
