#pragma once
// The test database of this binary with the program's schema, and a connection to it that is the
// default connection of the records.
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QString>

namespace teste {

// Connected on first use, and set as the default connection.
bv::db::Connection& Conexao();
// Runs a statement on that connection.
void Exec(const QString& sql);
// The first column of the first row as text ("<vazio>" without rows, "<null>" for a null).
QString Texto(const QString& sql);

} // namespace teste
