#pragma once
// The bound on failed tries of a password or a consent card: after a few failures in a row for an
// employee, at any of the shop's tills, he is locked everywhere for some minutes (an administrator releases
// him earlier through the employee register). Cards that match nobody are counted per till, and a user name
// nobody has as a known one is, so that the login answers both alike. A failure more than the lock's
// minutes after the one before starts the count again. Each failure goes to the error log, a lock to
// operacaoadm too. The clock and the bound are given, so a test checks the decision and not the time.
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

class TTentativas {
public:
  TTentativas(bv::db::Connection& Conexao, int32_t CodCaixa, TLimite Limite = {});

  // The message the operator reads while the employee is locked; empty when he is not.
  QString Bloqueio(int32_t CodFuncionario);
  // One more failure, written to the error log under Formulario. The failure that reaches the bound
  // locks the employee (an operacaoadm row records it) and answers the lock's message; others answer
  // empty.
  QString Falha(int32_t CodFuncionario, const QString& Formulario);
  // A right password: the failures in a row start again.
  void Sucesso(int32_t CodFuncionario);

  // Cards that match nobody, at this till: the lock's message (empty: none), and one more failure.
  QString BloqueioCartao();
  QString FalhaCartao(const QString& Formulario);
  // A user name that nobody has, counted as a known user's failures are.
  QString BloqueioUsuario(const QString& Usuario);
  QString FalhaUsuario(const QString& Usuario, const QString& Formulario);

  // The employee's password checked against his stored hash, in the program: a locked employee is not
  // checked, a wrong or empty password is a failure. Aceita, or the message the
  // operator reads (Bloqueio: the lock's; empty: the caller's own refusal).
  struct TConferencia {
    bool Aceita = false;
    QString Bloqueio;
  };
  TConferencia ConfereSenha(int32_t CodFuncionario, const QString& Senha, const QString& Formulario);

  // Releases the employee at every till.
  static void Libera(bv::db::Connection& Conexao, int32_t CodFuncionario);
  // Releases the cards of every till; answers how many tills were counting.
  static int LiberaCartoes(bv::db::Connection& Conexao);

private:
  // Whose failures a row counts: its key, the employee (0: none) and how the log names it.
  struct TConta {
    QString Chave;
    int32_t CodFuncionario = 0;
    QString Nome;
  };
  TConta Funcionario(int32_t CodFuncionario) const;
  TConta Cartoes() const;
  TConta Usuario(const QString& Usuario) const;
  QString Bloqueio(const TConta& Conta);
  QString Falha(const TConta& Conta, const QString& Formulario);
  TDateTime Agora() const;
  QString Mensagem(const TConta& Conta) const;

  bv::db::Connection& conexao_;
  int32_t codcaixa_;
  TLimite limite_;
};

// One operacaoadm row: the window, who consented (or was locked), the operation, the till, the sale
// (0: none) and when.
void RegistraOperacao(bv::db::Connection& Conexao, const QString& Formulario, const QString& Operacao,
                      int32_t CodUsuario, int32_t CodCaixa, int32_t CodVenda, TDateTime Quando);

} // namespace bv::senha
