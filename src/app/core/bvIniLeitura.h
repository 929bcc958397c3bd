#pragma once
// Reading one key of an INI file as the Windows profile functions do: sections and keys compare without
// regard to letter case, the first match wins, blanks around keys and values are dropped, one pair of
// matching quotes around a value is removed, lines starting with ";" are comments. No escaping.
#include <QString>

namespace bv::app {

// The value, or Padrao when the file, the section or the key is missing. A file that cannot be read
// raises bv::Exception.
QString LeChaveIni(const QString& arquivo, const QString& secao, const QString& chave, const QString& padrao);

} // namespace bv::app
