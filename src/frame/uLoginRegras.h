#pragma once
// The rules of the login, without widgets: the station's opening, the operator check, the automatic login
// of touch-comanda tills and kiosks, and the F10 key. Each answers what the window shows; none raises:
// a failure is logged and, where the operator acted, becomes the message.
#include "frame/bvTentativasSenha.h"

#include <QString>

#include <cstdint>

#include <optional>

// What the opening found: the four lamps, and whether the login must end.
struct TAberturaLogin {
  bool Banco = false; // the database is reachable: user, password and Confirm stay enabled
  bool NFCe = false;
  bool Balanca = false;
  bool TEF = false;
  bool Encerrar = false; // the application was told to end: the login ends with Cancel
};

// The answer to the operator's action.
struct TResultadoLogin {
  bool Prossegue = false; // the window ends with OK
  QString Mensagem;       // shown (TAPressioneESC) with the focus back on the user field; empty: none
};

// The till's own user, logged in by key (no password is ever read back).
struct TUsuarioAutomatico {
  int32_t Codfuncionario = 0;
  QString Usuario;
};

class TLoginRegras {
public:
  TLoginRegras() = delete;

  // The opening, in order: the program updater when a newer version exists, TDM1.VersaoApp, the schema
  // update under the loading window, the database connection, the NFC-e start checks and, with the
  // database up, the scale and the card-payment and PIX objects into TDM1.
  static TAberturaLogin Abre();
  // Checks user and password as typed: an empty password is refused; the employees of that user name
  // are read (bound parameter) and the password is compared with each stored hash here, never in SQL;
  // exactly one must match, be active, not a back-office user, and pass the supervisor rule; then the
  // logged user's dataset is opened by key, the working database connected for the user (AtivarDB) and
  // the dashboard outbox started. Failures are bounded per employee at this till (Limite: the bound and
  // the clock; the program's by default): a locked employee is refused with the lock's message.
  static TResultadoLogin Logar(const QString& Usuario, const QString& Senha);
  static TResultadoLogin Logar(const QString& Usuario, const QString& Senha, const bv::senha::TLimite& Limite);
  // The same checks for the till's own user, by key and without a password (touch comanda, kiosk).
  static TResultadoLogin LogarFuncionario(int32_t CodFuncionario);
  // The till's default user on a touch-comanda till or a kiosk; none otherwise, or without such an
  // employee.
  static std::optional<TUsuarioAutomatico> UsuarioAutomatico();
  // F10: the short configuration window, told whether the database is reachable; "Função Não
  // Disponível!" when the program has none.
  static TResultadoLogin MenuFiscal(bool Banco);
};
