#pragma once
// The rules of the supervisor menu (TFSupervisor): which of its six buttons are usable, from operator
// control, the till row and the shift-end lock, and the frame every button runs its action in.
#include "platform/ui/bvPresenter.h"

#include <QString>

class TSupervisorRegras final : public bv::ui::PedidoJanela {
public:
  QString Janela() const override { return QStringLiteral("TFSupervisor"); }

  enum TAcao { Abertura, Suprimento, Saldo, Fechamento, Sangria, Reimprimir };
  struct TBotoes {
    bool Abertura = true, Suprimento = true, Saldo = true, Fechamento = true, Sangria = true, Reimprimir = true;
    bool operator==(const TBotoes&) const = default;
  };
  // The buttons' states for the till row as the database holds it now.
  TBotoes HabilitaBotoes();
  // Pure form of HabilitaBotoes.
  static TBotoes Botoes(bool Supervisor, bool OperadorAberto, bool Bloqueado);
  // The shift-end lock over the states: only the balance and the shift's end stay usable.
  static void Bloqueia(TBotoes& Botoes, bool Bloqueado);
  // One button: the shift-end question (Fechamento only), the button's senhaadm_ authorisation, then
  // its action. False when it was declined or refused before the action ran.
  bool Executa(TAcao Acao);
};
