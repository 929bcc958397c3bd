#pragma once
// The database backup made when the till is left: a pg_dump archive of the working database and a
// zlib-packed container holding it, both in the folder "BACKUP" beside the program. It runs only where the
// PostgreSQL client tools stand in a folder "POSTGRESQL" beside the program.
#include <QDateTime>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace bv::db {
class Connection;
}

namespace bv::maint {

struct TOpcoesCopiaSeguranca {
  QString PastaPrograma;                   // empty: the running program's folder
  const bv::db::Connection* Conexao = nullptr; // empty: TDM1's working connection
  int PausaMs = 5000;                      // the wait window stays up this long before the dump starts
  QDateTime Momento;                       // invalid: now
  std::function<void()> PecaCompactada;    // runs after each piece of the dump is packed (empty: none)
};

// The backup with its messages. Returns true when a backup was made and verified; false when it failed
// (the operator was told) or when the station has no "POSTGRESQL" folder (nothing shown). The files take
// their names only once whole: a copy cut short leaves none under a copy's name.
bool EfetuaCopiaSeguranca(const TOpcoesCopiaSeguranca& Opcoes = {});

// Writes the container at Container with the listed files, in list order (see the .cpp for its layout).
// Throws bv::Exception when a file cannot be read, the container cannot be written or a file holds 4 GiB
// or more (the size field has 32 bits).
void CompactaArquivos(const QString& Container, const QStringList& Arquivos);

// Runs Programa with Argumentos in Pasta, the program's environment plus Variaveis, and waits for it
// without a time limit. Its exit code; -1 when it cannot be started or does not end normally. Its standard
// output is discarded; its error output goes to Erros when given, else is discarded too.
int ExecutaProcessoEspera(const QString& Programa, const QStringList& Argumentos, const QString& Pasta,
                          const QProcessEnvironment& Variaveis = {}, QByteArray* Erros = nullptr);

// The size of a file in bytes; 0 when it does not exist.
int64_t TamanhoArquivo(const QString& Caminho);

// Whether a file is a whole archive in pg_dump's tar format: a tar whose first entry is "toc.dat", every
// header sound (magic, checksum, size) with its data present, every data member toc.dat names present,
// closed by the two end-of-archive blocks.
bool DumpTarLegivel(const QString& Caminho);

} // namespace bv::maint
