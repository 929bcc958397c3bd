#pragma once
// Unpacking of the shared libraries the program carries inside itself, before the program entry runs.
//
// A set of libraries is an index resource <prefix>_INDICE (UTF-8 text, one library per line: file name,
// size, SHA-1 in hex, last-write time as a Windows file time, replace flag, separated by "|") and one
// zlib stream <prefix>_<n> per line. A library is written beside the executable when it is missing or
// differs; when the executable's folder cannot take it, it goes to a folder "DLL64" beside the
// executable, or to "Taliscope/DLL64" in the user's local data folder, and that folder becomes the
// program's library folder (bvBibliotecas.h). Nothing is ever shown: every finding goes to the debug
// output with the prefix "uDLL64: ", and no failure stops the start.
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>

namespace bv::os {

struct TItemDLL {
  QString Nome;
  int64_t Tamanho = 0;
  QString Sha1;
  int64_t DataHora = 0; // 100-nanosecond intervals since 1601-01-01 UTC
  bool Substituir = true;
  QString Recurso;
};

enum TStatusGravacao { sgGravada = 0, sgEmUso = 1, sgSemPermissao = 2, sgFalhou = 3 };

struct TOpcoesDLL {
  // Folder of the resources: the program's own (":/bibliotecas") or, in tests, any folder.
  QString PastaRecursos = QStringLiteral(":/bibliotecas");
  // Empty: the running executable's folder.
  QString PastaExe;
  // Empty: PastaDadosLocais() (bvCaminhos.h).
  QString PastaDadosLocais;
  // Receives each finding; empty: the debug output, prefixed "uDLL64: ".
  std::function<void(const QString&)> Registra;
  // Counts the SHA-1 digests computed of files on disk (tests).
  std::function<void()> AoCalcularSha1;
};

// The whole job for one set ("DLL", "PDV"). Never raises.
void ExtraiDLLs(const QString& Prefixo, const TOpcoesDLL& Opcoes = {});

// The steps of ExtraiDLLs, for tests. CarregaIndice raises bv::Exception when the index cannot be read.
QList<TItemDLL> CarregaIndice(const QString& Prefixo, const TOpcoesDLL& Opcoes);
bool ArquivoAtualizado(const TItemDLL& Item, const QString& Pasta, const TOpcoesDLL& Opcoes);
TStatusGravacao InstalaItem(const TItemDLL& Item, const QString& Pasta, const TOpcoesDLL& Opcoes);
// A library for another processor or word size lies there (an ELF file that this process could not load).
bool OutraPlataforma(const QString& Arquivo, const TOpcoesDLL& Opcoes);
QString TextoStatus(TStatusGravacao Status);

// Conversions between Windows file times and Unix times in nanoseconds.
int64_t FileTimeParaUnixNs(int64_t FileTime);
int64_t UnixNsParaFileTime(int64_t UnixNs);

} // namespace bv::os
