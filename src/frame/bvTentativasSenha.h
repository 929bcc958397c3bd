#pragma once
// The bound on failed tries of a password or a consent card: after a few failures in a row for an
// employee, at any of the shop's tills, he is locked everywhere for some minutes (an administrator releases
// him earlier through the employee register). Cards that match nobody are counted per till, and a user name
// nobody has as a known one is, so that the login answers both alike. A failure more than the lock's
// minutes after the one before starts the count again. Each failure goes to the error log, a lock to
// operacaoadm too. The clock and the bound are given, so a test checks the decision and not the time.
// A try is counted before its check (Toma), in one statement that also answers whether it may be checked,
// so tries made at the same time at several tills never pass the bound: the try that reaches it locks at
// once, its failure keeps the lock and a right password lifts it.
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

  // Whose failures a row counts: its key, the employee (0: none) and how the log names it.
  struct TConta {
    QString Chave;
    int32_t CodFuncionario = 0;
    QString Nome;
  };
  // A try taken before its check. Bloqueio not empty: the account is locked and the try is not checked.
  struct TTentativa {
    TConta Conta;
    QString Bloqueio;
    int Numero = 0;       // the try's place in the count
    bool Ultima = false;  // it reached the bound: the lock holds from now, its failure keeps it
    TDateTime Quando;
  };
  TTentativa Toma(int32_t CodFuncionario);
  TTentativa TomaCartao();
  TTentativa TomaUsuario(const QString& Usuario);
  // The taken try failed its check: written to the error log under Formulario; the lock's message when it
  // was the one that reached the bound (an operacaoadm row records the lock), else empty.
  QString Recusada(const TTentativa& Tentativa, const QString& Formulario);
  // The taken try was no guess at this account (another of the same name matched): given back, unless
  // another try was taken since.
  void Devolve(const TTentativa& Tentativa);

  // The message the operator reads while the employee is locked; empty when he is not.
  QString Bloqueio(int32_t CodFuncionario);
  // One more failure (a try taken and refused), written to the error log under Formulario. The failure
  // that reaches the bound locks the employee (an operacaoadm row records it) and answers the lock's
  // message, as one while he is locked does; others answer empty.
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
  TConta Funcionario(int32_t CodFuncionario) const;
  TConta Cartoes() const;
  TConta Usuario(const QString& Usuario) const;
  QString Bloqueio(const TConta& Conta);
  QString Falha(const TConta& Conta, const QString& Formulario);
  TTentativa Toma(const TConta& Conta);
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
