#include "app/uPrograma.h"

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
#include "frame/uServicos.h"

#include <QApplication>

QWidget* FPrincipal = nullptr;

namespace bv::app::ui {

namespace {

template <class T>
void Libera(T*& global)
{
  T* m = global;
  global = nullptr;
  delete m;
}

} // namespace

void ExtraiBibliotecas()
{
  bv::os::ExtraiDLLs(QStringLiteral("DLL"));
  bv::os::ExtraiDLLs(QStringLiteral("PDV"));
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

int ExecutaPrograma()
{
  InstalaJanelas();
  CriaModulos(QCoreApplication::instance());
  FLogin = new TFLogin();
  const int resultado = FLogin->exec();
  if (resultado == QDialog::Accepted && !bv::app::EncerramentoSolicitado()) {
    Libera(FLogin);
    const auto& cria = bv::app::Servicos().CriaPrincipal;
    FPrincipal = cria ? cria() : new TFPrincipalProvisorio();
    FPrincipal->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(FPrincipal, &QObject::destroyed, [] { FPrincipal = nullptr; });
    FPrincipal->show();
    bool comandaTouch = false;
    if (DM1 && DM1->QCaixa.Active() && !DM1->QCaixa.IsEmpty())
      comandaTouch = DM1->QCaixa.FieldByName(QStringLiteral("pdvcomandatouch")).AsBoolean();
    if (comandaTouch) {
      try {
        if (const auto& f = bv::app::Servicos().CriarDMComandaTouch) f();
      } catch (...) {
      }
      if (const auto& f = bv::app::Servicos().ExibirComandaTouch) f();
    }
    return QApplication::exec();
  }
  QCoreApplication::processEvents();
  Libera(FLogin);
  LiberaModulos();
  QCoreApplication::quit();
  TInstanciaUnica::EncerrarProcessoAtual();
}

} // namespace bv::app::ui
