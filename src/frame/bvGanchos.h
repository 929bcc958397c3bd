#pragma once
// The frame's hooks: what its start-up, connection set-up, login, data module and helper routines call of
// the libraries above it. The program start (src/app) fills them.
#include "frame/bvEstacaoFrame.h"
#include "frame/uPixCDIntf.h"
#include "frame/uTEfApiIntf.h"
#include "platform/device/KitDevicesIntf.h"
#include "platform/rtl/bvGancho.h"
#include "platform/ui/bvJanelasPedidas.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class QWidget;
namespace bv::report {
struct RelatorioPreparado;
}

namespace bv::ganchos {

using U = TUsoGancho;

// ---- Update service ----
// The program's version text, kept in TDM1.VersaoApp by the login.
// Filled by: maintenance (bv::LigaMaintenance)
inline Gancho<QString()> VersaoPrograma{"VersaoPrograma", U::Necessario};
// The schema update the login runs under the loading window.
// Filled by: maintenance (bv::LigaMaintenance)
inline Gancho<void()> VerificaAtualizacao{"VerificaAtualizacao", U::Necessario};
// Begins the update's connect early, on a thread of its own (bvConexoesAntecipadas.h), for
// VerificaAtualizacao to take; empty: it connects when it runs.
// Filled by: maintenance (bv::LigaMaintenance)
inline Gancho<void()> AntecipaAtualizacao{"AntecipaAtualizacao", U::Opcional};
// Empty: no newer program version is looked for.
// Filled by: maintenance (bv::LigaMaintenance)
inline Gancho<bool()> PossuiAtualizacaoAPI{"PossuiAtualizacaoAPI", U::Opcional};
// Starts the program updater; empty: nothing is started.
// Filled by: maintenance (bv::LigaMaintenance)
inline Gancho<void(const QString& Parametro)> ChamaAtualizador{"ChamaAtualizador", U::Opcional};

// ---- Performance steps ----
// Each step of a measured routine, by name, whether the performance log is on or off. Empty: nothing.
// Filled by: the program start of a build with the tests' ways in (BV_GANCHOS_TESTE; empty in a shop's)
inline Gancho<void(const QString& Etapa)> EtapaMarcada{"EtapaMarcada", U::Opcional};

// ---- Station ----
// The station installed in place of the main data module's (a test's), for the frame's helper routines
// (bv::frame::EstacaoFrame). Empty or null: they read the main data module.
// Filled by: till (bv::LigaTill)
inline Gancho<bv::frame::IEstacaoFrame*()> EstacaoInstalada{"EstacaoInstalada", U::Opcional};

// ---- Sale core ----
// Reopens the till's settings rows after connecting. Empty: ReabreConfiguracaoCaixaPadrao.
// Filled by: no subsystem yet (empty in the program)
inline Gancho<void()> ReabreConfiguracaoCaixa{"ReabreConfiguracaoCaixa", U::Opcional};
// Refreshes the product list after connecting; empty: there is no list to refresh.
// Filled by: till (bv::LigaTill)
inline Gancho<void()> AtualizaListaProdutos{"AtualizaListaProdutos", U::Opcional};
// Mails the shift closing report of a movement, the report's PDF attached (becomes TDMOperador.EnviarEmail);
// empty: no closing mail is sent.
// Filled by: till (bv::LigaTill)
inline Gancho<void(int codmovimento, const QString& anexo)> EnviarFechamentoEmail{"EnviarFechamentoEmail",
                                                                                  U::Opcional};
// The short configuration window (F10 on the login), told whether the database is reachable. Empty: the
// key answers "Função Não Disponível!".
// Filled by: till (bv::LigaTill)
inline Gancho<void(bool Banco)> AbreConfiguracaoMinima{"AbreConfiguracaoMinima", U::Opcional};

// ---- Program start: the windows after the login ----
// The till's main window; empty: the frame's stand-in main window.
// Filled by: till/ui (bv::LigaTillUi)
inline Gancho<QWidget*()> CriaPrincipal{"CriaPrincipal", U::Opcional};
// The touch comanda's data module and window, for tills with pdvcomandatouch; empty: not shown. The
// window asks the program to end (bv::app::SolicitaEncerramento) when the operator leaves from it.
// Filled by: tables/touch/ui (bv::LigaTablesTouchUi)
inline Gancho<void()> CriarDMComandaTouch{"CriarDMComandaTouch", U::Opcional};
// Filled by: tables/touch/ui (bv::LigaTablesTouchUi)
inline Gancho<void()> ExibirComandaTouch{"ExibirComandaTouch", U::Opcional};

// ---- Card payment and PIX (created by the login into TDM1.bvTef and TDM1.bvPixCD) ----
// Empty: no object is created and the TEF lamp stays red.
// Filled by: tef/pdv (bv::LigaTefPdv)
inline Gancho<std::shared_ptr<ibvTefApi>(int CodCaixa)> NewTefApi{"NewTefApi", U::Opcional};
// Filled by: tef/pdv (bv::LigaTefPdv)
inline Gancho<std::shared_ptr<ibvTefApi>(int CodCaixa, const QString& CnpjCpf)> NewTefSmartposApi{
    "NewTefSmartposApi", U::Opcional};
// Filled by: no subsystem yet (empty in the program)
inline Gancho<std::shared_ptr<ibvPixCD>()> NewPixCD{"NewPixCD", U::Opcional};

// ---- Dashboard ----
// Starts the dashboard outbox after a login; empty: nothing is sent to the dashboard.
// Filled by: dashboard (bv::LigaDashboard)
inline Gancho<void()> DashboardIniciar{"DashboardIniciar", U::Opcional};
// Stops the dashboard outbox when the program ends (what is queued is stored first); empty: nothing.
// Filled by: dashboard (bv::LigaDashboard)
inline Gancho<void()> DashboardFinalizar{"DashboardFinalizar", U::Opcional};

// ---- Devices (created by TDM1) ----
// Empty: the data module holds no such device.
// Filled by: devices/ui (bv::LigaDevicesUi)
inline Gancho<std::shared_ptr<IKitBAL>()> NewBalanca{"NewBalanca", U::Opcional};
// Filled by: devices/ui (bv::LigaDevicesUi)
inline Gancho<std::shared_ptr<IKitPosPrinter>()> NewPosPrinter{"NewPosPrinter", U::Opcional};
// Filled by: no subsystem yet (empty in the program)
inline Gancho<std::shared_ptr<IKitFala>()> NewFala{"NewFala", U::Opcional};
// The scale set-up window: reads balanca.ini and applies it to TDM1.balancacaixa. Empty: the scale is
// left as it is.
// Filled by: devices/ui (bv::LigaDevicesUi)
inline Gancho<void()> ConfiguraBalanca{"ConfiguraBalanca", U::Opcional};

// ---- Windows: filled by the windows library (bv::LigaFrameUi, frame/ui/bvLigacaoFrameUi.h) ----
// Hides the form's "pnTeclado" panels and shrinks the form by them (TFuncoesUteis::OcultaTeclado).
// Filled by: frame/ui (bv::LigaFrameUi)
inline Gancho<void(QWidget* Form, bool PelaLargura)> OcultaTeclado{"OcultaTeclado", U::Necessario};
// The modal preview of a prepared report; the operator prints from it through Imprime.
// Filled by: frame/ui (bv::LigaFrameUi)
inline Gancho<void(const bv::report::RelatorioPreparado& Relatorio, const std::function<void()>& Imprime)>
    VisualizaRelatorio{"VisualizaRelatorio", U::Necessario};
// The windows the frame asks of the presenter; their handlers are installed by the same routine.
inline bv::ui::JanelaPedida JanelaSelecionaCliente{"TFSelecionaCliente"};
inline bv::ui::JanelaPedida JanelaSelecaoCidade{"TFSelecaoCidade"};
inline bv::ui::JanelaPedida JanelaSelecaoCidadeOffline{"TFSelecaoCidadeOffline"};
inline bv::ui::JanelaPedida JanelaSelecionaCaixa{"TFSelecionaCaixa"};
inline bv::ui::JanelaPedida JanelaQrCode{"TFQrCode"};
// The quick customer registration, online and offline (TPedidoCadastroCliente).
// Shown by: backoffice/ui (bv::LigaBackofficeUi)
inline bv::ui::JanelaPedida JanelaCadastroClienteUtil{"TFCadastroClienteUtil"};
inline bv::ui::JanelaPedida JanelaCadastroClienteUtilOffline{"TFCadastroClienteUtilOffline"};

} // namespace bv::ganchos
