#pragma once
// Where the program lives: its file and its folder, beside which the logs, "arquivo.ini" and the
// program's folders ("LOG", "XML" ...) are kept.
#include <QString>

namespace bv::app {

// Full path of the running executable (or of the one set by SetArquivoPrograma).
QString ArquivoPrograma();
// The executable's folder, with a trailing "/".
QString PastaPrograma();
// The executable's file name without its folder and extension ("TaliscopePDV").
QString NomePrograma();
// "arquivo.ini" in the program's folder.
QString ArquivoIni();

// Makes the program live elsewhere (tests, tools). An empty text restores the real executable.
void SetArquivoPrograma(const QString& caminho);

} // namespace bv::app
