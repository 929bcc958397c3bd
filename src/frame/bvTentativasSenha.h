#pragma once
// The bound on failed tries of a password or a consent card: after a few failures in a row for an
// employee, at any of the shop's tills, he is locked everywhere for some minutes (an administrator releases
// him earlier through the employee register). Cards that match nobody are counted per till, and a user name
// nobody has as a known one is, so that the login answers both alike. A failure more than the lock's
// minutes after the one before starts the count again. Each failure goes to the error log, a lock to
// operacaoadm too. Every try is dated and every lock judged by the database server's clock, never a
// station's.
// A try is taken before its check (Toma) and holds a place while it is checked: the failures and the tries
// in flight together never pass the bound, so tries made at the same time at several tills never check
// more than it; a try that finds the bound full waits for one in flight to be decided. Only failures lock:
// the one that reaches the bound sets the lock, and a right password clears the count.
#include "platform/rtl/DateTime.h"

#include <QList>
#include <QPair>
#include <QString>

#include <cstdint>

namespace bv::db {
class Connection;
class Query;
} // namespace bv::db

namespace bv::senha {

struct TLimite {
  int Falhas = 5;   // failures in a row that lock
  int Minutos = 15; // how long the lock lasts
};

class TTentativas {
public:
  TTentativas(bv::db::Connection& Conexao, int32_t CodCaixa, TLimite Limite = {});
  // The places of tries still in flight are let go.
  ~TTentativas();
  TTentativas(const TTentativas&) = delete;
  TTentativas& operator=(const TTentativas&) = delete;

  // Whose failures a row counts: its key, the employee (0: none) and how the log names it.
  struct TConta {
    QString Chave;
    int32_t CodFuncionario = 0;
    QString Nome;
  };
  // A try taken before its check, holding its place until it is decided (Recusada, Devolve, Sucesso).
  // Bloqueio not empty: the account is locked and the try is not checked.
  struct TTentativa {
    TConta Conta;
    QString Bloqueio;
  };
  TTentativa Toma(int32_t CodFuncionario);
  TTentativa TomaCartao();
  TTentativa TomaUsuario(const QString& Usuario);
  // The taken try failed its check: counted and written to the error log under Formulario; the lock's
  // message when it reached the bound (an operacaoadm row records the lock) or the account was locked
  // meanwhile, else empty.
  QString Recusada(const TTentativa& Tentativa, const QString& Formulario);
  // The taken try was no guess at this account (another of the same name matched): given back uncounted.
  void Devolve(const TTentativa& Tentativa);

  // The message the operator reads while the employee is locked; empty when he is not.
  QString Bloqueio(int32_t CodFuncionario);
  // One more failure (a try taken and refused), written to the error log under Formulario. The failure
  // that reaches the bound locks the employee (an operacaoadm row records it) and answers the lock's
  // message, as one while he is locked does; others answer empty.
  QString Falha(int32_t CodFuncionario, const QString& Formulario);
  // A right password: the failures in a row start again, and this one's try is decided.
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
  // Takes place Indice of the account's tries (Espera: waits until the one holding it lets it go, and holds
  // nothing).
  bool Lugar(const QString& Chave, int Indice, bool Espera);
  void Solta(QString Chave); // by value: it may name an entry of emcurso_, which it removes
  QString Mensagem(const TConta& Conta) const;

  bv::db::Connection& conexao_;
  int32_t codcaixa_;
  TLimite limite_;
  QList<QPair<QString, int>> emcurso_; // the places this object's tries hold
};

// One operacaoadm row: the window, who consented (or was locked), the operation, the till, the sale
// (0: none) and when.
void RegistraOperacao(bv::db::Connection& Conexao, const QString& Formulario, const QString& Operacao,
                      int32_t CodUsuario, int32_t CodCaixa, int32_t CodVenda, TDateTime Quando);

} // namespace bv::senha
