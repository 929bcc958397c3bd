#pragma once
// Connects begun early in the start, each on a thread of its own, while the main thread goes on (the
// loading window is painted, the update check runs): the log-ins wait on the server together. Nothing else
// touches such a connection until its owner claims it, which waits for its connect; no statement runs on
// those threads. With the statement monitor on nothing is begun early (its log is written from one thread).
#include <exception>
#include <optional>

namespace bv::db {
class Connection;
}

namespace bv::app {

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
