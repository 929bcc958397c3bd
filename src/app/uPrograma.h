#pragma once
// The program entry's steps: the packed libraries, the application data modules in their order, the
// login, then the main window or the cancelled-login path.
#include "platform/os/uDLL64.h"

#include <QApplication>

class QWidget;

// The main window after a successful login; null before.
extern QWidget* FPrincipal;

// The program's application object. An exception that escapes an event handler (a timer, a slot, a
// window event) goes to the last-resort handler, TDM1::AppEventsException, and the event loop goes on.
class TAplicacao : public QApplication {
  Q_OBJECT
public:
  TAplicacao(int& argc, char** argv);
  bool notify(QObject* Receptor, QEvent* Evento) override;
};

namespace bv::app::ui {

// Reads the installation settings (bvInstalacao.h) and hands the schema update its share: the default
// database password, the key of the scrambled password form and the update service's server.
void CarregaInstalacao(const QString& Arquivo);
// What SIGTERM does once the event loop has taken it over: every running loop ends (exit code 0), and a
// login still open ends as cancelled, so the program leaves through its normal end.
void EncerraPorSinal();
bool EncerramentoPorSinal();

// The unit start-up: the library sets "DLL", then "PDV", beside the program (uDLL64.h).
void ExtraiBibliotecas(const bv::os::TOpcoesDLL& Opcoes = {});
// TDM1, TDMConexao, TDMListaBancos, TDMOperador, TDMPDVRelatorio, TDMReceituario, TDMUteis, TDMPedido,
// TDMPDVPedido, TDMPagamentoPDV, in this order, owned by Dono.
void CriaModulos(QObject* Dono);
// The cancelled-login order: TDMListaBancos, TDMOperador, TDMPDVRelatorio, TDMReceituario, TDMUteis,
// TDMPedido, TDMPDVPedido, TDMPagamentoPDV, TDMConexao, TDM1; each global is emptied before its module
// is freed; an error stops the freeing silently.
void LiberaModulos();
// After a successful login: creates the main window (FPrincipal); on a touch-comanda till
// (QCaixa.pdvcomandatouch) the comanda's data module is created and its window shown (modal) first; then
// the main window is shown and the main loop runs. Its exit code.
int AbrePrincipal();
// Everything after the single-instance guard and the application object: the windows' presenter, the
// data modules, the end of the font reading (bvFontes.h), the login and then the main loop (its exit code is returned), or, on a cancelled login,
// the modules freed and the process ended at once with exit code 0.
int ExecutaPrograma();

} // namespace bv::app::ui
