#pragma once
// The program entry's steps: the packed libraries, the application data modules in their order, the
// login, then the main window or the cancelled-login path.
class QWidget;

// The main window after a successful login; null before.
extern QWidget* FPrincipal;

namespace bv::app::ui {

// The unit start-up: the library sets "DLL", then "PDV", beside the program (uDLL64.h).
void ExtraiBibliotecas();
// TDM1, TDMConexao, TDMListaBancos, TDMOperador, TDMPDVRelatorio, TDMReceituario, TDMUteis, TDMPedido,
// TDMPDVPedido, TDMPagamentoPDV, in this order, owned by Dono.
void CriaModulos(QObject* Dono);
// The cancelled-login order: TDMListaBancos, TDMOperador, TDMPDVRelatorio, TDMReceituario, TDMUteis,
// TDMPedido, TDMPDVPedido, TDMPagamentoPDV, TDMConexao, TDM1; each global is emptied before its module
// is freed; an error stops the freeing silently.
void LiberaModulos();
// Everything after the single-instance guard and the application object: the windows' presenter, the
// data modules, the login and then the main loop (its exit code is returned), or, on a cancelled login,
// the modules freed and the process ended at once with exit code 0.
int ExecutaPrograma();

} // namespace bv::app::ui
