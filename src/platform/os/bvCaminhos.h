#pragma once
// Where the running program lives and where the user's own files go.
#include <QByteArray>
#include <QString>

namespace bv::os {

// Full path of the running executable (/proc/self/exe), empty when it cannot be read.
QString ExecutavelAtual();
// Its folder, without a trailing "/".
QString PastaExecutavel();
// The user's local data folder: $XDG_DATA_HOME, else $HOME/.local/share (the counterpart of the local
// application-data folder).
QString PastaDadosLocais();
// The folder of the user's runtime files: $XDG_RUNTIME_DIR when it names a folder, else /tmp/<uid>,
// created with mode 0700 and accepted only when it is a folder of this user and no one else may write
// there. Empty when neither can be used.
QString PastaExecucaoUsuario();

// Writes a program file whole or not at all (a partial write leaves the old file), executable by all
// (rwxr-xr-x). Throws bv::Exception with the file system's reason.
void GravaExecutavel(const QString& Caminho, const QByteArray& Dados);

} // namespace bv::os
