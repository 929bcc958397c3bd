#pragma once
// The bound on failed tries of a password or a consent card: after a few failures in a row for an
// employee at a till, he is locked there for some minutes (an administrator releases him earlier through
// the employee register). Each failure goes to the error log, a lock to operacaoadm too. The clock and
// the bound are given, so a test checks the decision and not the time.
#include "platform/rtl/DateTime.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace bv::db {
class Connection;
class Query;
} // namespace bv::db

namespace bv::senha {

struct TLimite {
  int Falhas = 5;                    // failures in a row that lock
  int Minutos = 15;                  // how long the lock lasts
  std::function<TDateTime()> Agora;  // the clock; empty: the program's
};

// The employee code under which the failed tries of a consent card (which names nobody) are counted.
inline constexpr int32_t kCartaoDesconhecido = 0;

class TTentativas {
public:
  TTentativas(bv::db::Connection& Conexao, int32_t CodCaixa, TLimite Limite = {});

  // The message the operator reads while the employee is locked at this till; empty when he is not.
  QString Bloqueio(int32_t CodFuncionario);
  // One more failure, written to the error log under Formulario. The failure that reaches the bound
  // locks the employee (an operacaoadm row records it) and answers the lock's message; others answer
  // empty.
  QString Falha(int32_t CodFuncionario, const QString& Formulario);
  // A right password: the failures in a row start again.
  void Sucesso(int32_t CodFuncionario);

  // The employee's password checked against his stored hash, in the program: a locked employee is not
  // checked, an empty password never matches, a wrong one is a failure. Aceita, or the message the
  // operator reads (Bloqueio: the lock's; empty: the caller's own refusal).
  struct TConferencia {
    bool Aceita = false;
    QString Bloqueio;
  };
  TConferencia ConfereSenha(int32_t CodFuncionario, const QString& Senha, const QString& Formulario);

  // Releases the employee at every till.
  static void Libera(bv::db::Connection& Conexao, int32_t CodFuncionario);

private:
  TDateTime Agora() const;
  // A statement on this employee (:f) at this till (:c).
  void Prepara(bv::db::Query& q, const QString& Sql, int32_t CodFuncionario) const;
  QString Mensagem() const;

  bv::db::Connection& conexao_;
  int32_t codcaixa_;
  TLimite limite_;
};

// One operacaoadm row: the window, who consented (or was locked), the operation, the till, the sale
// (0: none) and when.
void RegistraOperacao(bv::db::Connection& Conexao, const QString& Formulario, const QString& Operacao,
                      int32_t CodUsuario, int32_t CodCaixa, int32_t CodVenda, TDateTime Quando);

} // namespace bv::senha
