#pragma once
// Test databases on the private servers that scripts/db.sh starts (scripts/test.sh does it for CTest).
//
// Server coordinates come from the environment:
//   BV_TEST_PG_HOST (127.0.0.1)  BV_TEST_PG_PORT (55432)  BV_TEST_PG_USER (postgres)  BV_TEST_PG_PASSWORD
//   ("") BV_TEST_MY_HOST (127.0.0.1)  BV_TEST_MY_PORT (53306)  BV_TEST_MY_USER (root) BV_TEST_MY_PASSWORD
//   ("")
// Use an address for the MariaDB host: "localhost" makes the client library use its default socket.
//
// Each database is named "t_<binary>_<pid>" (lower case, other characters replaced by "_"), so binaries
// run in parallel never share one. PostgreSQL databases are UTF8 from template0, MariaDB ones utf8mb4.
// Everything is removed when the binary ends normally (return from main or exit()); a crashed binary
// leaves its database behind on the private server, and a later binary with the same name and pid
// replaces it.
#include <QString>

namespace bvtest {

struct DbInfo {
  QString host;
  int port = 0;
  QString user;
  QString password;
  QString database;
};

// A fresh database for this test binary, created on first call, dropped when the binary ends.
// Throws std::runtime_error with a clear message (server, port, cause) when the server cannot be reached,
// so the test fails; it never skips.
const DbInfo& Pg(); // PostgreSQL
const DbInfo& My(); // MariaDB
QString TempDir();  // a fresh temporary folder for this test binary, removed at the end

namespace internal {
// Drops the databases and removes the folder; called by the test main and at exit. Idempotent, and a
// no-op in a forked child.
void Cleanup();
} // namespace internal

} // namespace bvtest
