#pragma once
// Settings of the installation, kept out of the code: read by the program start from the installation
// file, empty otherwise. Secrets here are never logged or shown.
#include <QString>

namespace bv::app {

struct TConfigInstalacao {
  // The database-server password used when arquivo.ini has none, and by the offline server connection.
  QString SenhaBancoPadrao;
  // Where the remote-support tool "bvDesk.exe" is downloaded from, and its SHA-256 in hex.
  QString SuporteRemotoEndereco;
  QString SuporteRemotoSha256;
};

TConfigInstalacao& ConfigInstalacao();

// Reads an installation file: [banco] senha, [suporteremoto] endereco and sha256. A missing file leaves
// every setting empty.
void CarregaConfigInstalacao(const QString& Arquivo);

} // namespace bv::app
