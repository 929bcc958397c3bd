#pragma once
// The rules of the kiosk's windows, without widgets: the CPF and phone keypads, the payment choice's
// buttons and the start screen's keys.
#include "till/bvEstacao.h"

#include <QString>

#include <optional>

// A keypad of digits with a display and a message line.
class TTecladoAutoAtendimento {
public:
  enum class TTipo { Cpf, Telefone };
  explicit TTecladoAutoAtendimento(TTipo tipo) : tipo_(tipo) {}

  void Digito(int d);     // appended while fewer than the kind's maximum (14, 11)
  void Apaga();           // the last digit off
  void Limpa();           // every digit off
  // The value when it is accepted (the document or number's digits); otherwise the message line is set.
  std::optional<QString> Confirma();

  const QString& Digitos() const { return digitos_; }
  // The digits as typed, or the empty mask.
  QString Visor() const;
  const QString& Mensagem() const { return mensagem_; }

private:
  TTipo tipo_;
  QString digitos_, mensagem_;
};

// The payment choice: the form of payment of each button (0: hidden).
struct TBotoesPagamento {
  int Credito = 0, Debito = 0, Pix = 0;
  // From configuracao2.pdvcomandatouchfpcredito, pdvcomandatouchfpdebito and pdvcomandatouchfppix of the
  // station (the program's unless another is given).
  static TBotoesPagamento DaConfiguracao(bv::pdv::IEstacao& Estacao = bv::pdv::Estacao());
};

// The start screen's keys.
class TaaPrincipalRegras {
public:
  // A touch is needed (second layout or any identification step, as the station's settings say): the
  // scanner does not start a turn.
  static bool PrecisaToque(bv::pdv::IEstacao& Estacao = bv::pdv::Estacao());
  // The operator's keys of the start screen: F10, Esc, Ctrl+M, Ctrl+U, Ctrl+R. On a kiosk a customer
  // stands there: each asks an administrator first. True when the key is one of them.
  enum class TTecla { Nenhuma, Configuracao, Sair, VisualizarVendas, ImprimeUltimaVenda, ReimprimirGerencial };
  static TTecla TeclaOperador(int tecla, bool ctrl);
  // Runs it after the consent; true when the program is to end.
  static bool Executa(TTecla tecla);
};
