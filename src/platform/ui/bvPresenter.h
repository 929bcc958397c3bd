#pragma once
// The replaceable presenter through which every question and notice reaches the operator. The windows
// layer installs one that shows dialogs; tests install one that answers by the text; with none installed
// a prompt is written to the debug output and answered with the second button, so a headless run never
// waits on an invisible dialog.
#include <QString>
#include <QtGlobal>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace bv {

// The kind of a message box, in this order, on one byte: any byte a caller passes is a value of the type
// (one outside the five shows a plain notice).
enum TTipoAlerta : uint8_t { TAConfirmaCancela, TASimNao, TAPressioneESC, TANaoSim, TAPersonalizado };

namespace ui {

struct Prompt {
  QString Texto;
  TTipoAlerta Tipo = TAPressioneESC;
  QString Botao1; // TAPersonalizado: the captions given by the caller
  QString Botao2;
  bool TelaCheia = false;
  // Not empty: the platform's standard message box with this title (an error icon when Erro, a question's
  // icon for the kinds with two buttons), in place of the program's alert window.
  QString Titulo;
  bool Erro = false;
};

// The kind of value of the one-value prompt, in this order.
enum TCOperacaoCampo : uint8_t { tcString, tcDouble, tcInteger, tcSenha };

// The one-value prompt (TFObterCampo): a caption, a label and one typed value.
struct PedidoCampo {
  QString Titulo; // the window's caption
  QString Rotulo; // the label above the value
  QString Texto;  // the value the edit starts with
  double ValorInicial = 0; // tcDouble: shown instead of Texto when above 0
  TCOperacaoCampo Operacao = tcString;
  int TamanhoMaximo = 0; // characters, 0: no limit
  // Called with the typed text when the operator confirms: a message refuses it (shown, the prompt stays
  // open), an empty text accepts it. Empty: every text is accepted.
  std::function<QString(const QString& Texto)> Valida;
};

// The administrator's consent (TFADM): an employee picked from the list and his password, or a card.
struct UsuarioAutorizacao {
  int32_t Codigo = 0;
  QString Nome;
};
struct PedidoAutorizacao {
  QString Legenda; // "Administrador" or "Usuário"
  std::vector<UsuarioAutorizacao> Usuarios;
  bool SolicitaCartao = false; // the card is asked first; F1 switches to the password
};
struct RespostaAutorizacao {
  bool Cartao = false; // answered with a card rather than a password
  int32_t Codigo = 0;  // the employee picked, 0: none
  QString Senha;
  QString CartaoDigitado;
};

// A window of a higher layer shown modally (a picker, a registration window): the request names the
// window and carries the widget-free rules it works on; the window answers through them.
class PedidoJanela {
public:
  virtual ~PedidoJanela() = default;
  virtual QString Janela() const = 0; // the window's class name, "TFSelecionaCliente"
};

class Presenter {
public:
  virtual ~Presenter() = default;
  // A message box; true only when the operator chose the first button.
  virtual bool Mostrar(const Prompt& p) = 0;
  // The platform's standard box for an exception that no code handled.
  virtual void MostrarExcecao(const QString& mensagem) = 0;
  // The one-value prompt: true with the typed text when confirmed, false when cancelled. Without an
  // answer of its own, a presenter cancels.
  virtual bool ObterCampo(const PedidoCampo& p, QString& Texto)
  {
    qWarning("%s", qUtf8Printable(p.Rotulo));
    Texto.clear();
    return false;
  }
  // The administrator's consent: true with who answered and how, false when cancelled. The caller checks
  // the answer; a presenter never keeps or shows the password. Without an answer of its own: cancelled.
  virtual bool AutorizaAdministrador(const PedidoAutorizacao& p, RespostaAutorizacao& r)
  {
    qWarning("%s", qUtf8Printable(p.Legenda));
    r = {};
    return false;
  }
  // A window of a higher layer: true when it was confirmed. Without a window for it: cancelled.
  virtual bool MostrarJanela(PedidoJanela& p)
  {
    qWarning("%s", qUtf8Printable(p.Janela()));
    return false;
  }
};

namespace detail {
class PresenterPadrao final : public Presenter {
public:
  bool Mostrar(const Prompt& p) override
  {
    qWarning("%s", qUtf8Printable(p.Texto));
    return false;
  }
  void MostrarExcecao(const QString& mensagem) override { qWarning("%s", qUtf8Printable(mensagem)); }
};

struct PresenterSlot {
  std::mutex mutex;
  std::shared_ptr<Presenter> atual;
};
inline PresenterSlot& Slot()
{
  static PresenterSlot s;
  return s;
}
} // namespace detail

// The presenter in use (the default one when none was set).
inline std::shared_ptr<Presenter> GetPresenter()
{
  auto& s = detail::Slot();
  std::lock_guard lock(s.mutex);
  if (!s.atual) s.atual = std::make_shared<detail::PresenterPadrao>();
  return s.atual;
}

// Installs a presenter; null restores the default. Returns the one it replaces.
inline std::shared_ptr<Presenter> SetPresenter(std::shared_ptr<Presenter> p)
{
  auto& s = detail::Slot();
  std::lock_guard lock(s.mutex);
  auto antigo = std::move(s.atual);
  s.atual = std::move(p);
  return antigo;
}

} // namespace ui
} // namespace bv
