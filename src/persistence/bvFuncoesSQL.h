#pragma once
#include <QString>

namespace bv {

// Every apostrophe becomes a blank, then, for MySQL, every backslash is doubled: a text that cannot end an
// SQL literal of the dialect. PostgreSQL reads backslashes in a literal as they stand.
QString TrataTextoSQL(const QString& text, bool IsPg = false);
QString CopiaEsquerda(const QString& text, int count);
// 1-based position of the last occurrence (A-Z compared in lower case); 0 when absent.
int UltimaPosicao(const QString& sub, const QString& text);
// The gzip text of the system: UTF-8, gzip at level 9, Base64 on one line.
QString CompactaTexto(const QString& text);
// The reverse; the input itself when any step fails.
QString DescompactaTexto(const QString& text);

} // namespace bv
