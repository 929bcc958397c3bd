#pragma once
#include <QString>

namespace bv {

// Every apostrophe becomes a blank, then every backslash is doubled: a text that cannot end an SQL literal.
QString TrataTextoSQL(const QString& text);
QString CopiaEsquerda(const QString& text, int count);
// 1-based position of the last occurrence (A-Z compared in lower case); 0 when absent.
int UltimaPosicao(const QString& sub, const QString& text);
// The gzip text of the system: UTF-8, gzip at level 9, Base64 on one line.
QString CompactaTexto(const QString& text);
// The reverse; the input itself when any step fails.
QString DescompactaTexto(const QString& text);

} // namespace bv
