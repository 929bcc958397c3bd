#pragma once
// The key dispatcher of the till's main window, without widgets: every function key, Esc and the Ctrl
// combinations of the till, each handed to its sale routine. A command this program does not offer yet
// answers "Função Não Disponível!".
#include <Qt>

class TPrincipalRegras {
public:
  TPrincipalRegras() = delete;

  enum class Resultado { Nada, Sair };
  // FormKeyDown: one key with its modifiers (only Ctrl is looked at). Sair: the operator confirmed
  // leaving the program; the window closes, which ends this process alone.
  static Resultado TeclaPressionada(int tecla, Qt::KeyboardModifiers modificadores);

  // The start-up sequence of the window's first showing: colours and captions aside, the open sale is
  // offered for recovery (or the till released) and the status line set.
  static void FormShow();

  // Leaving the program: the question, and an administrator's consent when the shop asks for one.
  static bool ConfirmaSaida();

  // "Caixa bloqueado para venda ..." with the logged-in employee's name.
  static QString MensagemCaixaBloqueado();
};
