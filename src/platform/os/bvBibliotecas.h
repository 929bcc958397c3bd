#pragma once
// The program's own library search: a library is looked for beside the executable, then in the
// program's library folder (set by the library unpacking when the executable's folder could not take
// the libraries), then where the system looks.
#include <QString>

namespace bv::os {

// Sets the program's library folder; an empty text clears it. A later setting replaces an earlier one.
bool DefinePastaBibliotecas(const QString& Pasta);
QString PastaBibliotecas();

// Loads a library by file name (no folder allowed) through that search; the handle of dlopen, or null
// with the reason in Erro.
void* CarregaBiblioteca(const QString& Nome, QString* Erro = nullptr, const QString& PastaExe = {});

} // namespace bv::os
