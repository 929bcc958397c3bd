#pragma once
// What the TEF data module asks of the windows layer: the wait window it keeps for the run of the
// program, and the three windows it opens for one request each (a menu, a typed field, a timed message).
#include "platform/rtl/bvGancho.h"
#include "platform/ui/bvJanelasPedidas.h"

#include <QStringList>
#include <memory>

namespace bv::tef {

// The wait window: shown while a TEF operation runs, with the operator's and the customer's line, a QR
// code and, once allowed, the operator's cancel (Esc or a click).
class ITelaEsperaTEF {
public:
  virtual ~ITelaEsperaTEF() = default;
  // Shown in front of the other windows, without waiting; every show clears Cancelado.
  virtual void Mostrar() = 0;
  virtual void Ocultar() = 0;
  virtual void SetPodeCancelar(bool v) = 0;
  virtual bool Cancelado() const = 0;
  virtual void SetCancelado(bool v) = 0;
  // Empty: no QR code.
  virtual void SetQRCode(const QString& texto) = 0;
  // Each line is shown only when its trimmed text is not empty.
  virtual void SetLinhas(const QString& operador, const QString& cliente) = 0;
  // Lets the window paint and take the operator's keys while the TEF client holds the thread.
  virtual void ProcessarEventos() = 0;
};

// The result of the TEF windows, as their buttons give it.
enum class TResultadoTef { Ok, Cancelar, Voltar };

// The menu window (TFOpcoesTEF).
class TPedidoOpcoesTEF final : public bv::ui::PedidoJanela {
public:
  QString Janela() const override { return QStringLiteral("TFOpcoesTEF"); }
  QString Titulo;
  QStringList Opcoes;
  bool UsaTeclasDeAtalho = false;
  int ItemSelecionado = -1;
  TResultadoTef Resultado = TResultadoTef::Cancelar;
};

// The kind of answer of the field window, in this order.
enum TTipoCampo { tcoString, tcoNumeric, tcoCurrency, tcoAlfa, tcoAlfaNum, tcoDecimal };

// The field window (TFObterCampoTEF).
class TPedidoObterCampoTEF final : public bv::ui::PedidoJanela {
public:
  QString Janela() const override { return QStringLiteral("TFObterCampoTEF"); }
  QString Titulo;
  int TamanhoMinimo = 0, TamanhoMaximo = 0;
  QString Resposta; // in: the initial text; out: the answer in the kind's form
  bool Ocultar = false;
  QString Mascara; // "@" marks a typed character
  TTipoCampo TipoCampo = tcoString;
  bool SomenteLeitura = false;
  bool ExibeVoltar = false;
  TResultadoTef Resultado = TResultadoTef::Cancelar;
};

// The timed message window (TFExibeMensagemTef): TempoEspera milliseconds, 0 or less waits for OK.
class TPedidoExibeMensagemTef final : public bv::ui::PedidoJanela {
public:
  QString Janela() const override { return QStringLiteral("TFExibeMensagemTef"); }
  QString Mensagem;
  int TempoEspera = 0;
};

// The status window of a payment on the payment terminal: the amount, a message, the seconds since it
// appeared; no button. Exibir holds the caller (running the events) until FinalizarComSucesso.
class ITelaStatusSmartpos {
public:
  virtual ~ITelaStatusSmartpos() = default;
  // A blank message keeps the standing text.
  virtual void DefinirPagamento(double Valor, const QString& Mensagem) = 0;
  virtual void Exibir() = 0;
  // Ends Exibir; acts once.
  virtual void FinalizarComSucesso() = 0;
};

namespace ganchos {
using U = bv::TUsoGancho;
// The status window of the payment-terminal clients. Empty: the client waits on an event loop of its own.
// Filled by: tef/ui (bv::LigaTefUi)
inline Gancho<std::unique_ptr<ITelaStatusSmartpos>()> CriaTelaStatusSmartpos{"CriaTelaStatusSmartpos", U::Opcional};
// The wait window of the TEF data module. Empty: no wait window (the lines go to nowhere and the
// operator cannot cancel from it).
// Filled by: tef/ui (bv::LigaTefUi)
inline Gancho<std::unique_ptr<ITelaEsperaTEF>()> CriaTelaEsperaTEF{"CriaTelaEsperaTEF", U::Opcional};
inline bv::ui::JanelaPedida JanelaOpcoesTEF{"TFOpcoesTEF"};
inline bv::ui::JanelaPedida JanelaObterCampoTEF{"TFObterCampoTEF"};
inline bv::ui::JanelaPedida JanelaExibeMensagemTef{"TFExibeMensagemTef"};
} // namespace ganchos

} // namespace bv::tef
