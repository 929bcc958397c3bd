#pragma once
// The test database of this binary with the program's schema, and a connection to it that is the
// default connection of the records.
#include "platform/db/Connection.h"

#include <QString>

#include <memory>

namespace teste {

// Connected on first use, and set as the default connection.
bv::db::Connection& Conexao();
// Another connection to the same database, as a second till has.
std::unique_ptr<bv::db::Connection> OutraConexao();
void Exec(const QString& sql);
// The first column of the first row as text ("<vazio>" without rows, "<null>" for a null).
QString Texto(const QString& sql);
int64_t Numero(const QString& sql);

} // namespace teste
