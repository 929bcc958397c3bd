#pragma once
// Test databases on the private servers that scripts/db.sh starts (scripts/test.sh does it for CTest).
//
// Server coordinates come from the environment:
//   BV_TEST_PG_HOST (127.0.0.1)  BV_TEST_PG_PORT (15432)  BV_TEST_PG_USER (postgres)  BV_TEST_PG_PASSWORD
//   ("") BV_TEST_MY_HOST (127.0.0.1)  BV_TEST_MY_PORT (13306)  BV_TEST_MY_USER (root) BV_TEST_MY_PASSWORD
//   ("")
// Use an address for the MariaDB host: "localhost" makes the client library use its default socket.
//
// Each database is named "t_<binary>_<pid>" (lower case, other characters replaced by "_"), so binaries
// run in parallel never share one. PostgreSQL databases are UTF8 from template0, MariaDB ones utf8mb4.
// Everything is removed when the binary ends normally (return from main or exit()); a crashed binary
// leaves its database behind on the private server, and a later binary with the same name and pid
// replaces it.
//
// A database with the program's schema comes from support/bvTestSchema.h (PgSchema()): a copy of a
// template database that the first binary to need it builds, under a server-wide lock.
#include <QString>

#include <functional>

namespace bvtest {

struct DbInfo {
  QString host;
  int port = 0;
  QString user;
  QString password;
  QString database;
  bool mysql = false; // a MariaDB server
};

// A fresh database for this test binary, created on first call, dropped when the binary ends.
// Throws std::runtime_error with a clear message (server, port, cause) when the server cannot be reached,
// so the test fails; it never skips.
const DbInfo& Pg(); // PostgreSQL
const DbInfo& My(); // MariaDB
QString TempDir();  // a fresh temporary folder for this test binary, removed at the end

namespace internal {
// A database of this binary ("t_<binary>_<pid>_<suffix>") copied from the PostgreSQL template
// `templateName`, created on first call and dropped when the binary ends. When the template does not
// exist yet, `build` fills a fresh empty database (its argument) and that becomes the template; the
// server-wide lock held meanwhile makes binaries run in parallel wait for one build, and a build that
// failed leaves no template behind. Other templates named "<family>_*" are dropped then, so a server keeps
// only the current one. `build` reports failure by throwing.
const DbInfo& PgCopy(const QString& suffix, const QString& family, const QString& templateName,
                     const std::function<void(const DbInfo&)>& build);

// Drops the databases and removes the folder; called by the test main and at exit. Idempotent, and a
// no-op in a forked child.
void Cleanup();
} // namespace internal

} // namespace bvtest
