#include "platform/os/uDLL64.h"

#include "TestTexto.h"
#include "platform/os/bvBibliotecas.h"
#include "support/bvTestDb.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace test_DLL64 {

using namespace bv::os;

namespace {

QByteArray Comprime(const QByteArray& dados)
{
  uLongf n = compressBound(uLong(dados.size()));
  QByteArray out(qsizetype(n), Qt::Uninitialized);
  EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(out.data()), &n,
                      reinterpret_cast<const Bytef*>(dados.constData()), uLong(dados.size()), 9),
            Z_OK);
  out.resize(qsizetype(n));
  return out;
}

// A fake program folder with its resources, a fallback data folder and a log of the findings.
class DLL64 : public ::testing::Test {
protected:
  void SetUp() override
  {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    raiz = bvtest::TempDir() + '/' + QString::fromUtf8(info->name());
    QDir(raiz).removeRecursively();
    opcoes.PastaRecursos = raiz + "/recursos";
    opcoes.PastaExe = raiz + "/exe";
    opcoes.PastaDadosLocais = raiz + "/dados";
    opcoes.Registra = [this](const QString& s) { log << s; };
    opcoes.AoCalcularSha1 = [this] { ++hashes; };
    QDir().mkpath(opcoes.PastaRecursos);
    QDir().mkpath(opcoes.PastaExe);
    DefinePastaBibliotecas({});
  }
  void TearDown() override { DefinePastaBibliotecas({}); }

  struct Lib {
    QString nome;
    QByteArray conteudo;
    QString substituir = "1"; // empty: no fifth field
  };
  // Writes the index and the packed resources of a set.
  void Pacote(const QString& prefixo, const QList<Lib>& libs)
  {
    QByteArray indice;
    for (qsizetype i = 0; i < libs.size(); ++i) {
      const Lib& l = libs[i];
      indice += l.nome.toUtf8() + '|' + QByteArray::number(l.conteudo.size()) + '|' +
                QCryptographicHash::hash(l.conteudo, QCryptographicHash::Sha1).toHex().toUpper() + '|' +
                QByteArray::number(kData) +
                (l.substituir.isEmpty() ? QByteArray() : '|' + l.substituir.toUtf8()) + "\r\n";
      Grava(opcoes.PastaRecursos + '/' + prefixo + '_' + QString::number(i + 1), Comprime(l.conteudo));
    }
    Grava(opcoes.PastaRecursos + '/' + prefixo + "_INDICE", indice);
  }
  static void Grava(const QString& arquivo, const QByteArray& dados)
  {
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dados);
  }
  static QByteArray Le(const QString& arquivo)
  {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
  }
  static int64_t FileTime(const QString& arquivo)
  {
    struct stat st {};
    if (::stat(QFile::encodeName(arquivo).constData(), &st) != 0) return -1;
    return UnixNsParaFileTime(int64_t(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec);
  }
  static void Toca(const QString& arquivo, int64_t unixSeg, long ns = 0)
  {
    struct timespec t[2] = {{0, UTIME_OMIT}, {time_t(unixSeg), ns}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(arquivo).constData(), t, 0), 0);
  }
  QStringList Temporarios(const QString& pasta)
  {
    return QDir(pasta).entryList({"*.tmp"}, QDir::AllEntries | QDir::NoDotAndDotDot);
  }

  // 2023-11-14 22:13:20.1234500 UTC as a Windows file time.
  static constexpr int64_t kData = 133444736001234500LL;
  const QList<Lib> dll{{"libxml2.so.2", QByteArray(300000, 'x') + "fim"},
                       {"libssl.so.3", "ssl bytes"},
                       {"libiconv.so", QByteArray()}};
  QString raiz;
  TOpcoesDLL opcoes;
  QStringList log;
  int hashes = 0;
};

TEST_F(DLL64, FirstStartWritesEverythingAndTheNextOneNothing)
{
  Pacote("DLL", dll);
  ExtraiDLLs("DLL", opcoes);
  EXPECT_EQ(log, QStringList({"libxml2.so.2: gravada", "libssl.so.3: gravada", "libiconv.so: gravada",
                              opcoes.PastaExe + ": 0 de 3 já estavam lá"}));
  for (const Lib& l : dll) {
    SCOPED_TRACE(l.nome.toStdString());
    EXPECT_EQ(Le(opcoes.PastaExe + '/' + l.nome), l.conteudo);
    EXPECT_EQ(FileTime(opcoes.PastaExe + '/' + l.nome), kData);
  }
  EXPECT_TRUE(Temporarios(opcoes.PastaExe).isEmpty());
  EXPECT_TRUE(PastaBibliotecas().isEmpty());

  // Size and time match: accepted without reading the content (even a changed one).
  Grava(opcoes.PastaExe + "/libssl.so.3", "SSL BYTES");
  Toca(opcoes.PastaExe + "/libssl.so.3", 1700000000, 123450000); // kData
  log.clear();
  ExtraiDLLs("DLL", opcoes);
  EXPECT_EQ(log, QStringList({opcoes.PastaExe + ": 3 de 3 já estavam lá"}));
  EXPECT_EQ(hashes, 0);
  EXPECT_EQ(Le(opcoes.PastaExe + "/libssl.so.3"), "SSL BYTES");

  // The same second but 100 ns later is another time: the digest tells the content apart.
  Toca(opcoes.PastaExe + "/libssl.so.3", 1700000000, 123450100);
  log.clear();
  ExtraiDLLs("DLL", opcoes);
  EXPECT_EQ(hashes, 1);
  EXPECT_EQ(log, QStringList({"libssl.so.3: gravada", opcoes.PastaExe + ": 2 de 3 já estavam lá"}));
  EXPECT_EQ(Le(opcoes.PastaExe + "/libssl.so.3"), "ssl bytes");
}

TEST_F(DLL64, TouchedFileWithTheSameContentIsKeptAfterTheDigest)
{
  Pacote("DLL", dll);
  ExtraiDLLs("DLL", opcoes);
  Toca(opcoes.PastaExe + "/libxml2.so.2", 1600000000);
  log.clear();
  ExtraiDLLs("DLL", opcoes);
  EXPECT_EQ(hashes, 1);
  EXPECT_EQ(log, QStringList({opcoes.PastaExe + ": 3 de 3 já estavam lá"}));
  EXPECT_EQ(FileTime(opcoes.PastaExe + "/libxml2.so.2"), UnixNsParaFileTime(1600000000LL * 1000000000LL));

  // Same size, another time and another content: the digest differs and the library is written again.
  Grava(opcoes.PastaExe + "/libssl.so.3", "SSL BYTES");
  Toca(opcoes.PastaExe + "/libssl.so.3", 1600000000);
  log.clear();
  hashes = 0;
  ExtraiDLLs("DLL", opcoes);
  EXPECT_EQ(hashes, 2); // libxml2.so.2 keeps its touched time, so its digest is taken again
  EXPECT_EQ(log, QStringList({"libssl.so.3: gravada", opcoes.PastaExe + ": 2 de 3 já estavam lá"}));
  EXPECT_EQ(Le(opcoes.PastaExe + "/libssl.so.3"), "ssl bytes");
  EXPECT_EQ(FileTime(opcoes.PastaExe + "/libssl.so.3"), kData);
}

// Our own ELF header changed one field at a time: only another word size or another processor is another
// platform; an unset machine field, a short file or a file of another format is not.
TEST_F(DLL64, HeaderOfAnotherProcessorOrWordSize)
{
  QFile proprio("/proc/self/exe");
  ASSERT_TRUE(proprio.open(QIODevice::ReadOnly));
  const QByteArray nosso = proprio.read(64);
  ASSERT_EQ(nosso.size(), 64);
  ASSERT_EQ(nosso[5], 1) << "little-endian header";
  const auto com = [&](int pos, QByteArray bytes) {
    QByteArray h = nosso;
    h.replace(pos, bytes.size(), bytes);
    return h;
  };
  const struct {
    const char* caso;
    QByteArray cabecalho;
    bool outra;
  } casos[] = {
      {"ours", nosso, false},
      {"other word size", com(4, QByteArray(1, nosso[4] == 2 ? '\x01' : '\x02')), true},
      {"other processor", com(18, QByteArray(1, char(nosso[18] ^ 0x01))), true},
      {"machine field 0", com(18, QByteArray(2, '\0')), false},
      {"cut short", nosso.left(19), false},
      {"not ELF", com(0, "MZ\x90\0"), false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const QString arquivo = raiz + "/cabecalho.so";
    Grava(arquivo, c.cabecalho);
    EXPECT_EQ(OutraPlataforma(arquivo, opcoes), c.outra);
  }
  EXPECT_TRUE(log.isEmpty());
}

TEST_F(DLL64, DifferingFilesAreReplacedUnlessWrittenOnlyWhenMissing)
{
  Pacote("PDV", {{"libclisitef.so", "nova clisitef", "0"}, {"libcurl.so.4", "novo curl", "1"}});
  Grava(opcoes.PastaExe + "/libclisitef.so", "antiga, de outro tamanho");
  Grava(opcoes.PastaExe + "/libcurl.so.4", "antigo");
  ExtraiDLLs("PDV", opcoes);
  EXPECT_EQ(log, QStringList({"libclisitef.so: já existe e fica (só se grava se faltar)",
                              "libcurl.so.4: gravada", opcoes.PastaExe + ": 1 de 2 já estavam lá"}));
  EXPECT_EQ(Le(opcoes.PastaExe + "/libclisitef.so"), "antiga, de outro tamanho");
  EXPECT_EQ(Le(opcoes.PastaExe + "/libcurl.so.4"), "novo curl");

  QFile::remove(opcoes.PastaExe + "/libclisitef.so");
  log.clear();
  ExtraiDLLs("PDV", opcoes);
  EXPECT_EQ(Le(opcoes.PastaExe + "/libclisitef.so"), "nova clisitef");
}

TEST_F(DLL64, DamagedPackedLibraryKeepsTheOldFile)
{
  const struct {
    const char* caso;
    QByteArray recurso; // replaces the packed stream; empty: the resource is missing
    const char* motivo;
  } casos[] = {
      {"not a zlib stream", "isto não é zlib",
       "libssl.so.3: dados comprimidos inválidos (incorrect header check)"},
      {"cut short", Comprime("ssl bytes").left(8), "libssl.so.3: dados comprimidos incompletos"},
      {"other content of the same size", Comprime("SSL BYTES"), nullptr},
      {"missing", QByteArray(), "libssl.so.3: recurso DLL_2 não encontrado"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    Pacote("DLL", dll);
    if (c.recurso.isEmpty())
      QFile::remove(opcoes.PastaRecursos + "/DLL_2");
    else
      Grava(opcoes.PastaRecursos + "/DLL_2", c.recurso);
    Grava(opcoes.PastaExe + "/libssl.so.3", "a que funcionava");
    log.clear();
    ExtraiDLLs("DLL", opcoes);
    QStringList esperado;
    if (c.motivo) esperado << QString::fromUtf8(c.motivo);
    esperado << "libssl.so.3: falhou";
    EXPECT_EQ(log.filter("libssl.so.3"), esperado);
    EXPECT_EQ(Le(opcoes.PastaExe + "/libssl.so.3"), "a que funcionava");
    EXPECT_TRUE(Temporarios(opcoes.PastaExe).isEmpty());
    EXPECT_TRUE(PastaBibliotecas().isEmpty()); // a failed write is not a folder that refuses writes
  }
}

// A packed stream that holds more than the index's size: exactly the size is written, and it is the library.
TEST_F(DLL64, OnlyTheIndexedSizeIsWritten)
{
  Pacote("DLL", dll);
  Grava(opcoes.PastaRecursos + "/DLL_2", Comprime("ssl bytes e o que sobra"));
  // A longer temporary file an earlier start left under this process's name is written anew.
  Grava(opcoes.PastaExe + QStringLiteral("/libssl.so.3.%1.tmp").arg(::getpid()), "restos de uma partida anterior");
  ExtraiDLLs("DLL", opcoes);
  EXPECT_EQ(log.filter("libssl.so.3"), QStringList({"libssl.so.3: gravada"}));
  EXPECT_EQ(Le(opcoes.PastaExe + "/libssl.so.3"), "ssl bytes");
}

TEST_F(DLL64, FileThatCannotBeReplacedStays)
{
  Pacote("DLL", dll);
  // A target that a move cannot replace, as a folder in the library's place.
  ASSERT_TRUE(QDir().mkpath(opcoes.PastaExe + "/libssl.so.3/ocupado"));
  ExtraiDLLs("DLL", opcoes);
  // Its header cannot be read: logged, and it is taken for no other processor's library.
  EXPECT_TRUE(log.contains("libssl.so.3: cabeçalho ilegível (file to open is a directory)"))
      << log.join('\n').toStdString();
  EXPECT_TRUE(log.contains("libssl.so.3: em uso por outro programa aberto, mantida a que já estava"));
  EXPECT_TRUE(QFileInfo(opcoes.PastaExe + "/libssl.so.3/ocupado").isDir());
  EXPECT_TRUE(Temporarios(opcoes.PastaExe).isEmpty());
  EXPECT_EQ(Le(opcoes.PastaExe + "/libiconv.so"), QByteArray());
  // Kept in use, it is neither present nor sent elsewhere.
  EXPECT_EQ(log.last(), opcoes.PastaExe + ": 0 de 3 já estavam lá");
  EXPECT_FALSE(QFileInfo::exists(opcoes.PastaExe + "/DLL64"));
  EXPECT_TRUE(PastaBibliotecas().isEmpty());
}

// The header of a 32-bit x86 ELF file.
QByteArray Elf32()
{
  QByteArray elf32("\x7F"
                   "ELF\x01\x01\x01",
                   7);
  elf32 += QByteArray(9, '\0');
  elf32 += QByteArray("\x03\x00\x03\x00", 4);
  elf32 += QByteArray(40, '\0');
  return elf32;
}

TEST_F(DLL64, LibraryOfAnotherProcessorStaysAndOursGoesToDLL64)
{
  const QByteArray elf32 = Elf32();
  Pacote("DLL", dll);
  Grava(opcoes.PastaExe + "/libssl.so.3", elf32);
  ExtraiDLLs("DLL", opcoes);
  const QString dll64 = opcoes.PastaExe + "/DLL64";
  EXPECT_EQ(log, QStringList({"libxml2.so.2: gravada",
                              "libssl.so.3: na pasta do exe está a da outra plataforma, que fica lá",
                              "libiconv.so: gravada", opcoes.PastaExe + ": 0 de 3 já estavam lá",
                              "libssl.so.3: gravada", dll64 + ": 0 de 1 já estavam lá",
                              "essas DLLs serão carregadas de " + dll64}));
  EXPECT_EQ(Le(opcoes.PastaExe + "/libssl.so.3"), elf32);
  EXPECT_EQ(Le(dll64 + "/libssl.so.3"), "ssl bytes");
  EXPECT_EQ(PastaBibliotecas(), dll64);

  // The next start finds ours current in "DLL64" by size and time: nothing is written, and the folder is set
  // again.
  DefinePastaBibliotecas({});
  log.clear();
  ExtraiDLLs("DLL", opcoes);
  EXPECT_EQ(log, QStringList({"libssl.so.3: na pasta do exe está a da outra plataforma, que fica lá",
                              opcoes.PastaExe + ": 2 de 3 já estavam lá", dll64 + ": 1 de 1 já estavam lá",
                              "essas DLLs serão carregadas de " + dll64}));
  EXPECT_EQ(hashes, 0);
  EXPECT_EQ(PastaBibliotecas(), dll64);

  // Our own processor's ELF file is no other platform.
  EXPECT_FALSE(OutraPlataforma("/proc/self/exe", opcoes));
  EXPECT_FALSE(OutraPlataforma(opcoes.PastaExe + "/naoexiste", opcoes));
}

// Another processor's library is sent elsewhere even in a set written only when missing: it is not the one
// this program keeps.
TEST_F(DLL64, AnotherProcessorsLibraryOfASetWrittenOnlyWhenMissingGoesElsewhere)
{
  Pacote("PDV", {{"libclisitef.so", "nova clisitef", "0"}, {"libcurl.so.4", "novo curl", "0"}});
  Grava(opcoes.PastaExe + "/libclisitef.so", Elf32());
  ExtraiDLLs("PDV", opcoes);
  const QString dll64 = opcoes.PastaExe + "/DLL64";
  EXPECT_EQ(log, QStringList({"libclisitef.so: na pasta do exe está a da outra plataforma, que fica lá",
                              "libcurl.so.4: gravada", opcoes.PastaExe + ": 0 de 2 já estavam lá",
                              "libclisitef.so: gravada", dll64 + ": 0 de 1 já estavam lá",
                              "essas DLLs serão carregadas de " + dll64}));
  EXPECT_EQ(Le(opcoes.PastaExe + "/libclisitef.so"), Elf32());
  EXPECT_EQ(Le(dll64 + "/libclisitef.so"), "nova clisitef");
}

TEST_F(DLL64, FolderThatRefusesWritesSendsTheRestElsewhere)
{
  Pacote("DLL", dll);
  // The first library's temporary file cannot be created in the executable's folder.
  const QString tmp = QStringLiteral("/libxml2.so.2.%1.tmp").arg(::getpid());
  ASSERT_TRUE(QDir().mkpath(opcoes.PastaExe + tmp));
  ExtraiDLLs("DLL", opcoes);
  const QString dll64 = opcoes.PastaExe + "/DLL64";
  EXPECT_EQ(
      log, QStringList({"libxml2.so.2: sem permissão de gravação", opcoes.PastaExe + ": 0 de 3 já estavam lá",
                        "libxml2.so.2: gravada", "libssl.so.3: gravada", "libiconv.so: gravada",
                        dll64 + ": 0 de 3 já estavam lá", "essas DLLs serão carregadas de " + dll64}));
  EXPECT_FALSE(QFile::exists(opcoes.PastaExe + "/libssl.so.3")); // not tried after the first refusal
  EXPECT_EQ(PastaBibliotecas(), dll64);

  // "DLL64" cannot be made either: the user's local data folder takes them.
  QDir(dll64).removeRecursively();
  Grava(dll64, "um arquivo no lugar da pasta");
  log.clear();
  ExtraiDLLs("DLL", opcoes);
  const QString dados = opcoes.PastaDadosLocais + "/Taliscope/DLL64";
  EXPECT_EQ(Le(dados + "/libxml2.so.2"), dll[0].conteudo);
  EXPECT_EQ(PastaBibliotecas(), dados);
  EXPECT_EQ(log.last(), "essas DLLs serão carregadas de " + dados);

  // Neither folder can take them: no library folder is set, and the libraries are simply absent.
  QDir(dados).removeRecursively();
  Grava(dados, "um arquivo no lugar da pasta");
  log.clear();
  ExtraiDLLs("DLL", opcoes);
  EXPECT_EQ(log, QStringList({"libxml2.so.2: sem permissão de gravação", opcoes.PastaExe + ": 0 de 3 já estavam lá",
                              dll64 + ": 0 de 3 já estavam lá", dados + ": 0 de 3 já estavam lá"}));
  EXPECT_EQ(PastaBibliotecas(), dados); // the earlier setting, not replaced
  EXPECT_FALSE(QFile::exists(opcoes.PastaExe + "/libxml2.so.2"));

  // "DLL64" refuses its first library: nothing more is written there, and the local data folder takes all.
  QFile::remove(dll64);
  QFile::remove(dados);
  ASSERT_TRUE(QDir().mkpath(dll64 + tmp));
  log.clear();
  ExtraiDLLs("DLL", opcoes);
  EXPECT_EQ(log, QStringList({"libxml2.so.2: sem permissão de gravação", opcoes.PastaExe + ": 0 de 3 já estavam lá",
                              "libxml2.so.2: sem permissão de gravação", dll64 + ": 0 de 3 já estavam lá",
                              "libxml2.so.2: gravada", "libssl.so.3: gravada", "libiconv.so: gravada",
                              dados + ": 0 de 3 já estavam lá", "essas DLLs serão carregadas de " + dados}));
  EXPECT_FALSE(QFile::exists(dll64 + "/libssl.so.3"));
  EXPECT_EQ(PastaBibliotecas(), dados);

  // The local data folder is there but refuses its first library too: it is not set as the library folder.
  QDir(dados).removeRecursively();
  ASSERT_TRUE(QDir().mkpath(dados + tmp));
  DefinePastaBibliotecas({});
  log.clear();
  ExtraiDLLs("DLL", opcoes);
  EXPECT_EQ(log, QStringList({"libxml2.so.2: sem permissão de gravação", opcoes.PastaExe + ": 0 de 3 já estavam lá",
                              "libxml2.so.2: sem permissão de gravação", dll64 + ": 0 de 3 já estavam lá",
                              "libxml2.so.2: sem permissão de gravação", dados + ": 0 de 3 já estavam lá"}));
  EXPECT_EQ(PastaBibliotecas(), QString());
}

// The folder elsewhere keeps a library that is written only when missing, whatever its size, and counts it.
TEST_F(DLL64, TheFolderElsewhereKeepsALibraryWrittenOnlyWhenMissing)
{
  Pacote("PDV", {{"libclisitef.so", "nova clisitef", "0"}, {"libcurl.so.4", "novo curl", "0"}});
  ASSERT_TRUE(QDir().mkpath(opcoes.PastaExe + QStringLiteral("/libclisitef.so.%1.tmp").arg(::getpid())));
  const QString dll64 = opcoes.PastaExe + "/DLL64";
  Grava(dll64 + "/libclisitef.so", "antiga, de outro tamanho");
  ExtraiDLLs("PDV", opcoes);
  EXPECT_EQ(log, QStringList({"libclisitef.so: sem permissão de gravação", opcoes.PastaExe + ": 0 de 2 já estavam lá",
                              "libclisitef.so: já existe e fica (só se grava se faltar)", "libcurl.so.4: gravada",
                              dll64 + ": 1 de 2 já estavam lá", "essas DLLs serão carregadas de " + dll64}));
  EXPECT_EQ(Le(dll64 + "/libclisitef.so"), "antiga, de outro tamanho");
  EXPECT_EQ(Le(dll64 + "/libcurl.so.4"), "novo curl");
}

TEST_F(DLL64, IndexLinesAndMissingIndex)
{
  Grava(opcoes.PastaRecursos + "/PDV_INDICE", "a.so|3|abc|10\r\n"
                                              "curta|3|abc\r\n"
                                              "b.so|4|ABC|11|0\r\n"
                                              "c.so|5|abc|12|x\n"
                                              "../d.so|5|abc|12|1\r\n");
  const QList<TItemDLL> itens = CarregaIndice("PDV", opcoes);
  ASSERT_EQ(itens.size(), 3);
  EXPECT_EQ(itens[0].Nome, "a.so");
  EXPECT_EQ(itens[0].Tamanho, 3);
  EXPECT_EQ(itens[0].DataHora, 10);
  EXPECT_TRUE(itens[0].Substituir);
  EXPECT_EQ(itens[0].Recurso, "PDV_1");
  EXPECT_EQ(itens[1].Nome, "b.so");
  EXPECT_FALSE(itens[1].Substituir);
  EXPECT_EQ(itens[1].Recurso, "PDV_3"); // numbered by its line in the index
  EXPECT_TRUE(itens[2].Substituir);
  EXPECT_EQ(log,
            QStringList({"linha 2 do índice PDV_INDICE ignorada", "linha 5 do índice PDV_INDICE ignorada"}));

  log.clear();
  ExtraiDLLs("DLL", opcoes);
  EXPECT_EQ(log, QStringList({"falha ao extrair as DLLs (DLL): índice DLL_INDICE não encontrado"}));

  // An index without libraries: the executable's folder holds all none of them.
  log.clear();
  Grava(opcoes.PastaRecursos + "/PDV_INDICE", "");
  ExtraiDLLs("PDV", opcoes);
  EXPECT_EQ(log, QStringList{opcoes.PastaExe + ": 0 de 0 já estavam lá"});
  EXPECT_TRUE(PastaBibliotecas().isEmpty());

  // Without a receiver of its own every finding goes to the debug output, after "uDLL64: ".
  static QStringList depuracao;
  depuracao.clear();
  const QtMessageHandler antes = qInstallMessageHandler(
      [](QtMsgType, const QMessageLogContext&, const QString& m) { depuracao << m; });
  opcoes.Registra = nullptr;
  ExtraiDLLs("DLL", opcoes);
  qInstallMessageHandler(antes);
  EXPECT_EQ(depuracao, QStringList({"uDLL64: falha ao extrair as DLLs (DLL): índice DLL_INDICE não encontrado"}));
}

TEST(Bibliotecas, LoadsFromTheProgramsLibraryFolder)
{
  Dl_info info{};
  ASSERT_NE(::dladdr(reinterpret_cast<void*>(&zlibVersion), &info), 0);
  const QString pasta = bvtest::TempDir() + "/libs";
  QDir().mkpath(pasta);
  QFile::remove(pasta + "/libzcopia.so");
  ASSERT_TRUE(QFile::copy(QString::fromLocal8Bit(info.dli_fname), pasta + "/libzcopia.so"));

  QString erro;
  EXPECT_EQ(CarregaBiblioteca("libzcopia.so", &erro), nullptr);
  EXPECT_FALSE(erro.isEmpty());
  ASSERT_TRUE(DefinePastaBibliotecas(pasta));
  void* h = CarregaBiblioteca("libzcopia.so", &erro);
  ASSERT_NE(h, nullptr) << erro.toStdString();
  EXPECT_NE(::dlsym(h, "zlibVersion"), nullptr);
  ::dlclose(h);
  EXPECT_EQ(CarregaBiblioteca("../libs/libzcopia.so", &erro), nullptr);
  EXPECT_FALSE(DefinePastaBibliotecas(pasta + "/naoexiste"));
  EXPECT_EQ(PastaBibliotecas(), pasta);
  DefinePastaBibliotecas({});
}

} // namespace

} // namespace test_DLL64
