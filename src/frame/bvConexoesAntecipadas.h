#pragma once
// Connects begun early in the start, each on a thread of its own, while the main thread goes on (the
// loading window is painted, the update check runs): the log-ins wait on the server together. Nothing else
// touches such a connection until its owner claims it, which waits for its connect; no statement runs on
// those threads. With the statement monitor on nothing is begun early (its log is written from one thread).
#include <QString>

#include <exception>
#include <optional>

namespace bv::db {
class Connection;
}

namespace bv::app {

// The server, database and log-in a connection is set to.
struct TAlvoConexao {
  QString Servidor, Banco, Usuario, Senha;
  QString Porta; // as written: a text that is no number is refused when it is set, the rest set before it
};

// c set to `alvo` (not connected by this); a port that is no number raises, as StrToInt does.
void DefineAlvo(bv::db::Connection& c, const TAlvoConexao& alvo);
// Whether c is set to `alvo`: an early connect is taken only for the target its owner then reads.
bool NoAlvo(const bv::db::Connection& c, const TAlvoConexao& alvo);

// Begins c's connect to the target it holds. Its error handler is off until the claim: a failure goes to
// the claimer, as the connect's own raise would.
void AntecipaConexao(bv::db::Connection& c);

// Waits for c's early connect and gives c back to its owner with its error handler: nothing when none was
// begun for c; otherwise the connect's failure, null when it connected.
std::optional<std::exception_ptr> ReclamaConexao(bv::db::Connection& c);

// Waits for every early connect nobody claimed and drops those connections: a start that ended before
// using them leaves them as it found them.
void EncerraConexoesAntecipadas();

} // namespace bv::app
