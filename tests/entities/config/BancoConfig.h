#pragma once
// The test database of this binary, brought to the program's schema by the program's own update, and a
// main data module working on it.
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "frame/uDM1.h"

#include <QString>

namespace teste {

TDM1& Dm();
// Runs a statement on the data module's connection.
void Exec(const QString& sql);
// The first column of the first row as text ("<vazio>" without rows, "<null>" for a null).
QString Texto(const QString& sql);

} // namespace teste
