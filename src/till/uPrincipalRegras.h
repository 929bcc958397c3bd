#pragma once
// The key dispatcher of the till's main window, without widgets: every function key, Esc and the Ctrl
// combinations of the till, each handed to its sale routine. A command of another part of the program
// that is not there answers "Função Não Disponível!".
#include "platform/rtl/bvGancho.h"

#include <Qt>

// The steps of the window's first showing that are routines of the till's other units (NFC-e start
// checks, the prescription module, the operator, logo, touch mode, contingency). The program runs the
// till's own (PassosAberturaPDV); a test may stand in for some (a wrong CFOP ends the program).
class TPassosAbertura {
public:
  virtual ~TPassosAbertura() = default;
  virtual void VerificaAmbienteNFCe();
  virtual void VerificaSaidaContingencia();
  virtual void VerificaCFOPAliquotas();
  virtual void VerificaCertificadoDigital();
  virtual void CriarDMReceituario();
  virtual void RecuperaOperadorAberto();
  virtual void CarregaLogoPrincipal();
  virtual void ConfiguraTelaTouch();
  virtual void EntrarContingenciaPDV();
};
TPassosAbertura& PassosAberturaPDV();

class TPrincipalRegras {
public:
  TPrincipalRegras() = delete;

  // Recusada: refused on a blocked till; the focused control does not get the key either.
  enum class Resultado { Nada, Sair, Recusada };
  // FormKeyDown: one key with its modifiers (only Ctrl is looked at). Sair: the operator confirmed
  // leaving the program; the window closes, which ends this process alone. On a blocked till only F12
  // and Esc do anything.
  static Resultado TeclaPressionada(int tecla, Qt::KeyboardModifiers modificadores);

  // The start-up sequence of the window's first showing: date, colours, totals and captions, the NFC-e
  // start checks, the operator of the open shift settled, the open sale offered for recovery (or the
  // till released), the pharmacy module, the status line, the logo, touch or normal mode, the kiosk's
  // start screen, the blocked-till message, the offline contingency and the touch group grid, in that
  // order.
  static void FormShow(TPassosAbertura& Passos = PassosAberturaPDV());

  // F2 and the touch button "Inicia Venda": a sale started under the loading window.
  static void IniciaVenda();
  // The touch button "Fechar Venda": the payment of the sale on screen, without the item check of F3.
  static void FechaVenda();
  // F12 and the touch option "Operador": the supervisor menu, then (F12 only: status) the status line; a
  // sale left open on a till that was blocked until its shift ended is offered once the shift is ended.
  static void AbreSupervisor(bool status = true);
  // Runs a command of another part of the program; "Função Não Disponível!" while it is not there.
  static void Comando(const bv::Gancho<void()>& g);

  // Leaving the program: the question, and an administrator's consent when the shop asks for one.
  static bool ConfirmaSaida();
};
