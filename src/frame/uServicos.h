#pragma once
// What the frame's start-up, connection set-up and login need of subsystems built above it (the sale
// core, the scale set-up window, the update service, the NFC-e start checks, the card-payment and PIX
// objects, the emitter records, the dashboard outbox, the touch comanda). The program entry fills in the
// routines of the subsystems it links; one left empty is skipped, or its stated default is used.
#include <QString>

#include <cstdint>
#include <functional>

class QWidget;

namespace bv::app {

struct TServicos {
  // Sale core. ReabreConfiguracaoCaixa empty: TabConfiguracao and TabConfiguracao2 of DM1 are reopened,
  // then ReabreConfiguracao.
  std::function<void()> ReabreConfiguracaoCaixa;
  std::function<void()> AtualizaListaProdutos;
  std::function<void()> EnviarFechamentoEmail;
  std::function<void(bool Banco)> AbreConfiguracaoMinima;
  // Scale set-up window: creates it once, reads balanca.ini (LerIni) and applies it to DM1->balancacaixa
  // (carregacomponente).
  std::function<void()> ConfiguraBalanca;
  // Update service.
  std::function<bool()> PossuiAtualizacaoAPI;
  std::function<void(const QString& Parametro)> ChamaAtualizador;
  std::function<QString()> VersaoPrograma;
  std::function<void()> VerificaAtualizacao;
  // NFC-e start checks; empty: VerificaCaixaMinima (uVerificaCaixa.h).
  std::function<bool()> VerificaCaixa;
  // configuracao2.tefsmartpos.
  std::function<bool()> TefSmartpos;
  // The emitter's CNPJ/CPF (TController_Emitente.GetCnpjCpf); empty: read from emitente.
  std::function<QString()> GetCnpjCpf;
  // The dashboard outbox (TDashboardSync.Iniciar).
  std::function<void()> DashboardIniciar;
  // The till's main window (TFPrincipal), created after a successful login; empty: the frame's own
  // stand-in window.
  std::function<QWidget*()> CriaPrincipal;
  // Touch comanda: its data module and its window.
  std::function<void()> CriarDMComandaTouch;
  std::function<void()> ExibirComandaTouch;
};

TServicos& Servicos();

// The application was told to end during the login (a till that is not defined or is duplicated): the
// login ends with Cancel and the program takes the cancelled-login path.
void SolicitaEncerramento();
bool EncerramentoSolicitado();
void RedefineEncerramento();

} // namespace bv::app
