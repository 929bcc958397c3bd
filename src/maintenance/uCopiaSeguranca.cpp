#include "maintenance/uCopiaSeguranca.h"

#include "frame/uDM1.h"
#include "frame/uFuncoesUteis.h"
#include "maintenance/bvGanchosAtualizacao.h"
#include "platform/db/Connection.h"
#include "platform/os/bvCaminhos.h"
#include "platform/rtl/Exceptions.h"
#include "till/bvEstacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>

namespace bv::maint {

namespace {

constexpr qint64 kMinimoBytes = 1000;
constexpr QFileDevice::Permissions kSoDono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// A zlib stream (RFC 1950) at the best compression, written to an open file.
class Compactador {
public:
  explicit Compactador(QFile& destino) : destino_(destino)
  {
    if (deflateInit(&z_, Z_BEST_COMPRESSION) != Z_OK) throw bv::Exception(QStringLiteral("zlib indisponível"));
  }
  ~Compactador() { deflateEnd(&z_); }
  void Escreve(const void* dados, size_t tamanho) { Passa(dados, tamanho, Z_NO_FLUSH); }
  template <typename T> void Inteiro(T v)
  {
    unsigned char b[sizeof(T)];
    for (size_t i = 0; i < sizeof(T); ++i) b[i] = static_cast<unsigned char>(uint64_t(v) >> (8 * i));
    Escreve(b, sizeof b);
  }
  void Termina() { Passa(nullptr, 0, Z_FINISH); }

private:
  void Passa(const void* dados, size_t tamanho, int modo)
  {
    z_.next_in = static_cast<Bytef*>(const_cast<void*>(dados));
    z_.avail_in = uInt(tamanho);
    int r = Z_OK;
    do {
      unsigned char saida[64 * 1024];
      z_.next_out = saida;
      z_.avail_out = sizeof saida;
      r = deflate(&z_, modo);
      if (r == Z_STREAM_ERROR) throw bv::Exception(QStringLiteral("Falha ao compactar a cópia de segurança"));
      const qint64 n = qint64(sizeof saida - z_.avail_out);
      if (n > 0 && destino_.write(reinterpret_cast<const char*>(saida), n) != n)
        throw bv::Exception(QStringLiteral("Falha ao gravar ") + destino_.fileName() + QStringLiteral(": ") +
                            destino_.errorString());
    } while (z_.avail_out == 0 || (modo == Z_FINISH && r != Z_STREAM_END));
  }

  QFile& destino_;
  z_stream z_{};
};

QString Pasta(const QString& base, const QString& nome)
{
  return base + QLatin1Char('/') + nome;
}

} // namespace

namespace {

// Writes the container (layout below) with the files at Caminhos under the names Nomes; Peca runs after
// each piece of a file is packed.
void Compacta(const QString& Container, const QStringList& Caminhos, const QStringList& Nomes,
              const std::function<void()>& Peca)
{
  QFile destino(Container);
  if (!destino.open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw bv::Exception(QStringLiteral("Não foi possível criar ") + Container + QStringLiteral(": ") +
                        destino.errorString());
  destino.setPermissions(kSoDono);
  Compactador z(destino);
  z.Inteiro(int32_t(Caminhos.size()));
  for (qsizetype i = 0; i < Caminhos.size(); ++i) {
    const QString& caminho = Caminhos[i];
    QFile origem(caminho);
    if (!origem.open(QIODevice::ReadOnly))
      throw bv::Exception(QStringLiteral("Não foi possível ler ") + caminho + QStringLiteral(": ") +
                          origem.errorString());
    if (origem.size() > qint64(std::numeric_limits<uint32_t>::max()))
      throw bv::Exception(QStringLiteral("Arquivo grande demais para a cópia de segurança: ") + caminho);
    const QString& nome = Nomes[i];
    z.Inteiro(uint32_t(nome.size()));
    for (const QChar c : nome) z.Inteiro(uint16_t(c.unicode()));
    z.Inteiro(uint32_t(origem.size()));
    QByteArray pedaco;
    qint64 copiados = 0;
    while (!(pedaco = origem.read(1024 * 1024)).isEmpty()) {
      z.Escreve(pedaco.constData(), size_t(pedaco.size()));
      copiados += pedaco.size();
      if (Peca) Peca();
    }
    if (copiados != origem.size())
      throw bv::Exception(QStringLiteral("Leitura incompleta de ") + caminho);
    z.Inteiro(uint8_t(0));
  }
  z.Termina();
  if (!destino.flush() || ::fsync(destino.handle()) != 0)
    throw bv::Exception(QStringLiteral("Falha ao gravar ") + Container);
}

// Gives a finished file its final name in one step, replacing nothing but an older file of that name.
void Renomeia(const QString& De, const QString& Para)
{
  if (::rename(QFile::encodeName(De).constData(), QFile::encodeName(Para).constData()) != 0)
    throw bv::Exception(QStringLiteral("Não foi possível renomear ") + De + QStringLiteral(" para ") + Para +
                        QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno)));
}

// The suffix of a file still being written: a copy cut by a kill keeps it, so no partial file bears a
// good copy's name.
const QString kParcial = QStringLiteral(".parcial");

} // namespace

// Container layout, integers little-endian, the whole file one zlib stream: count (int32); per file: name
// length in UTF-16 code units (uint32), the name in UTF-16LE, size (uint32), the bytes; then one 0 byte.
void CompactaArquivos(const QString& Container, const QStringList& Arquivos)
{
  QStringList nomes;
  for (const QString& a : Arquivos) nomes << QFileInfo(a).fileName();
  Compacta(Container, Arquivos, nomes, {});
}

int ExecutaProcessoEspera(const QString& Programa, const QStringList& Argumentos, const QString& Pasta,
                          const QProcessEnvironment& Variaveis, QByteArray* Erros)
{
  QProcess p;
  p.setProgram(Programa);
  p.setArguments(Argumentos);
  p.setWorkingDirectory(Pasta);
  QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
  ambiente.insert(Variaveis);
  p.setProcessEnvironment(ambiente);
  // What the tool writes is for the till's user alone (a dump holds the whole database).
  p.setChildProcessModifier([] { ::umask(077); });
  p.setStandardOutputFile(QProcess::nullDevice());
  if (!Erros) p.setStandardErrorFile(QProcess::nullDevice());
  p.start();
  if (!p.waitForStarted(-1)) return -1;
  p.waitForFinished(-1);
  if (Erros) *Erros = p.readAllStandardError();
  return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

int64_t TamanhoArquivo(const QString& Caminho)
{
  const QFileInfo f(Caminho);
  return f.exists() && f.isFile() ? f.size() : 0;
}

namespace {

// An octal field of a tar header (blanks and NULs end it); -1 when it holds anything else.
int64_t CampoOctal(const QByteArray& cabecalho, int inicio, int tamanho)
{
  int64_t v = 0;
  int i = inicio;
  while (i < inicio + tamanho && cabecalho[i] == ' ') ++i;
  bool algum = false;
  for (; i < inicio + tamanho; ++i) {
    const char c = cabecalho[i];
    if (c == '\0' || c == ' ') break;
    if (c < '0' || c > '7' || v > (int64_t(1) << 40)) return -1;
    v = v * 8 + (c - '0');
    algum = true;
  }
  return algum ? v : -1;
}

// Whether the header's checksum field matches its bytes (the field itself counted as blanks).
bool SomaConfere(const QByteArray& cabecalho)
{
  int64_t soma = 0;
  for (int i = 0; i < 512; ++i) soma += (i >= 148 && i < 156) ? ' ' : uint8_t(cabecalho[i]);
  return CampoOctal(cabecalho, 148, 8) == soma;
}

} // namespace

namespace {

// What toc.dat says the archive holds: the data member of each entry that has data, and the table of
// contents of each large-object entry (blobs.toc, or blobs_<id>.toc), whose lines name its blob_<oid>.dat
// members. Read as pg_dump writes it: integers as a sign byte and `intSize` little-endian bytes, strings as
// their length (-1: none) and their bytes.
class LeitorIndice {
public:
  explicit LeitorIndice(const QByteArray& toc) : d_(toc) {}

  bool Le(QSet<QByteArray>& dados, QList<QList<QByteArray>>& indicesBlobs)
  {
    if (!d_.startsWith("PGDMP") || d_.size() < 11) return false;
    pos_ = 5;
    // The version, the sizes of an integer and an offset, the format (3: tar), the compression (its
    // algorithm from 1.15, its level before), the creation time, then the database's name and the
    // server's and pg_dump's versions.
    const int maior = Byte(), menor = Byte();
    Byte();
    tamInt_ = Byte();
    Byte();
    if (Byte() != 3 || maior != 1 || menor < 12 || tamInt_ < 1 || tamInt_ > 8) return false;
    if (menor >= 15)
      Byte();
    else
      Int();
    Pula(7, 3);
    const int64_t entradas = Int();
    if (!ok_ || entradas < 0 || entradas > 10000000) return false;
    for (int64_t n = 0; n < entradas && ok_; ++n) {
      // An entry: its id, whether it has data, its table oid, oid and tag, its kind, its section, its
      // definition, drop, copy, namespace, tablespace and access method, its relkind (from 1.16), its owner
      // and "with oids", its dependencies up to a null string, and the tar member of its data.
      const int64_t id = Int();
      const bool temDados = Int() != 0;
      Pula(0, 3);
      const QByteArray tipo = Str();
      Pula(1, 6);
      if (menor >= 16) Int();
      Pula(0, 2);
      for (bool nulo = false; ok_ && !nulo;)
        Str(&nulo);
      const QByteArray arquivo = Str();
      if (!ok_) break;
      if (!temDados) continue;
      if (tipo == "BLOBS") {
        indicesBlobs.append({QByteArray("blobs.toc"), QByteArray("blobs_") + QByteArray::number(id) + ".toc"});
      } else if (!arquivo.isEmpty()) {
        if (arquivo.contains('/') || arquivo.contains('\0')) return false;
        dados.insert(arquivo);
      }
    }
    return ok_;
  }

private:
  void Pula(int inteiros, int textos)
  {
    for (int i = 0; i < inteiros; ++i)
      Int();
    for (int i = 0; i < textos; ++i)
      Str();
  }
  int Byte()
  {
    if (pos_ >= d_.size()) {
      ok_ = false;
      return -1;
    }
    return uint8_t(d_[pos_++]);
  }
  int64_t Int()
  {
    const int sinal = Byte();
    uint64_t v = 0;
    for (int i = 0; i < tamInt_; ++i) v |= uint64_t(uint8_t(Byte())) << (8 * i);
    if (!ok_ || v > uint64_t(std::numeric_limits<int64_t>::max())) {
      ok_ = false;
      return 0;
    }
    return sinal ? -int64_t(v) : int64_t(v);
  }
  QByteArray Str(bool* nulo = nullptr)
  {
    const int64_t n = Int();
    if (nulo) *nulo = n < 0;
    if (!ok_ || n < 0) return {};
    if (n > d_.size() - pos_) {
      ok_ = false;
      return {};
    }
    const QByteArray r = d_.mid(pos_, qsizetype(n));
    pos_ += qsizetype(n);
    return r;
  }

  const QByteArray& d_;
  qsizetype pos_ = 0;
  int tamInt_ = 4;
  bool ok_ = true;
};

// The members a large objects' table of contents names: lines "<oid> blob_<oid>.dat".
bool MembrosDosBlobs(const QByteArray& indice, QSet<QByteArray>& r)
{
  static const QRegularExpression linha(QStringLiteral("^(\\d+) (blob_\\1\\.dat(\\.gz)?)$"));
  for (const QByteArray& l : indice.split('\n')) {
    if (l.isEmpty()) continue;
    const auto m = linha.match(QString::fromLatin1(l));
    if (!m.hasMatch()) return false;
    r.insert(m.captured(2).toLatin1());
  }
  return true;
}

} // namespace

bool DumpTarLegivel(const QString& Caminho)
{
  QFile f(Caminho);
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray zeros(512, '\0');
  bool primeiro = true;
  QSet<QByteArray> indicados, presentes;
  QList<QList<QByteArray>> indicesBlobs; // per large-object entry, the names its table of contents may have
  QMap<QByteArray, QByteArray> conteudos; // the large objects' tables of contents the archive holds
  for (;;) {
    const QByteArray cabecalho = f.read(512);
    if (cabecalho.size() != 512) return false; // cut before the end-of-archive blocks
    if (cabecalho == zeros) {
      // The end: a second zero block, then nothing but zeros (the record's padding).
      if (primeiro || f.read(512) != zeros) return false;
      for (QByteArray resto; !(resto = f.read(64 * 1024)).isEmpty();)
        if (resto.count('\0') != resto.size()) return false;
      // Every data member the table of contents names is in the archive, and each large-object entry's
      // own table of contents with every object it names.
      for (const QList<QByteArray>& nomes : indicesBlobs) {
        const auto achado = std::find_if(nomes.begin(), nomes.end(),
                                         [&](const QByteArray& n) { return conteudos.contains(n); });
        if (achado == nomes.end() || !MembrosDosBlobs(conteudos.value(*achado), indicados)) return false;
      }
      return presentes.contains(indicados);
    }
    // ustar header: the name at 0, the size at 124, the checksum at 148, the magic "ustar" at 257.
    if (cabecalho.mid(257, 5) != "ustar" || !SomaConfere(cabecalho)) return false;
    if (primeiro && !cabecalho.startsWith(QByteArray("toc.dat\0", 8))) return false;
    const int64_t tamanho = CampoOctal(cabecalho, 124, 12);
    if (tamanho < 0) return false;
    const int64_t blocos = (tamanho + 511) / 512 * 512;
    if (f.pos() + blocos > f.size()) return false;
    const QByteArray nome = cabecalho.left(cabecalho.indexOf('\0') < 0 || cabecalho.indexOf('\0') > 100
                                               ? 100
                                               : cabecalho.indexOf('\0'));
    const bool indiceBlobs = !primeiro && nome.startsWith("blobs") && nome.endsWith(".toc");
    if (primeiro || indiceBlobs) {
      if (tamanho > 256 * 1024 * 1024) return false;
      const QByteArray conteudo = f.read(tamanho);
      if (conteudo.size() != tamanho) return false;
      if (primeiro && !LeitorIndice(conteudo).Le(indicados, indicesBlobs)) return false;
      if (indiceBlobs) conteudos.insert(nome, conteudo);
      if (!f.seek(f.pos() - tamanho)) return false;
    }
    if (!primeiro) presentes.insert(nome);
    primeiro = false;
    if (!f.seek(f.pos() + blocos)) return false;
  }
}

bool EfetuaCopiaSeguranca(const TOpcoesCopiaSeguranca& Opcoes)
{
  const QString programa = Opcoes.PastaPrograma.isEmpty() ? bv::os::PastaExecutavel() : Opcoes.PastaPrograma;
  const QString ferramentas = Pasta(programa, QStringLiteral("POSTGRESQL"));
  if (!QFileInfo(ferramentas).isDir()) return false;
  const bv::db::Connection* conexao =
      Opcoes.Conexao ? Opcoes.Conexao : (DM1 ? &bv::pdv::Estacao().Conexao() : nullptr);

  std::unique_ptr<IStatusAtualizacao> espera =
      ganchos::NovaJanelaCopiaSeguranca ? ganchos::NovaJanelaCopiaSeguranca() : nullptr;
  if (espera) {
    espera->Mostrar();
    espera->ProcessaMensagens();
  }
  if (Opcoes.PausaMs > 0) QThread::msleep(ulong(Opcoes.PausaMs));

  bool ok = false;
  QStringList parciais;
  try {
    const QString destino = Pasta(programa, QStringLiteral("BACKUP"));
    if (!QDir().mkpath(destino)) throw bv::Exception(QStringLiteral("Não foi possível criar ") + destino);
    // Only the till's user enters the folder, and only it reads the copies.
    if (!QFile::setPermissions(destino, kSoDono | QFileDevice::ExeOwner))
      throw bv::Exception(QStringLiteral("Não foi possível proteger ") + destino);
    const QDateTime agora = Opcoes.Momento.isValid() ? Opcoes.Momento : QDateTime::currentDateTime();
    const QString base = Pasta(destino, QStringLiteral("dados_") + agora.toString(QStringLiteral("dd-MM-yyyy_HH-mm-ss")));
    const QString dump = base + QStringLiteral(".sql");
    const QString container = base + QStringLiteral(".Bkp");
    if (!conexao) throw bv::Exception(QStringLiteral("Sem conexão com o banco de dados"));
    // Both files are written under names of their own and take the copy's names only once verified; the
    // partial files a killed copy left are removed.
    for (const QString& velho :
         QDir(destino).entryList({QStringLiteral("dados_*") + kParcial}, QDir::Files | QDir::Hidden))
      QFile::remove(Pasta(destino, velho));
    const QString dumpParcial = dump + kParcial;
    const QString containerParcial = container + kParcial;
    parciais = {dumpParcial, containerParcial};

    // The password reaches the tool only through its environment.
    QProcessEnvironment senha;
    if (!conexao->Password().isEmpty()) senha.insert(QStringLiteral("PGPASSWORD"), conexao->Password());
    const int porta = conexao->Port() > 0 ? conexao->Port() : 5432;
    const int saida = ExecutaProcessoEspera(
        Pasta(ferramentas, QStringLiteral("pg_dump")),
        {QStringLiteral("--host"), conexao->Server(), QStringLiteral("--port"), QString::number(porta),
         QStringLiteral("--username"), conexao->Username(), QStringLiteral("--format"), QStringLiteral("tar"),
         QStringLiteral("--verbose"), QStringLiteral("--file"), dumpParcial, QStringLiteral("--"),
         conexao->Database()},
        ferramentas, senha);
    // A tool that failed, or wrote no whole archive of more than 1000 bytes, made no copy.
    if (saida == 0 && DumpTarLegivel(dumpParcial) && TamanhoArquivo(dumpParcial) > kMinimoBytes) {
      const auto peca = [&] {
        if (espera) espera->ProcessaMensagens();
        if (Opcoes.PecaCompactada) Opcoes.PecaCompactada();
      };
      Compacta(containerParcial, {dumpParcial}, {QFileInfo(dump).fileName()}, peca);
      if (TamanhoArquivo(containerParcial) > kMinimoBytes && QFile::setPermissions(dumpParcial, kSoDono) &&
          QFile::setPermissions(containerParcial, kSoDono)) {
        QFile d(dumpParcial);
        if (!d.open(QIODevice::ReadOnly) || ::fsync(d.handle()) != 0)
          throw bv::Exception(QStringLiteral("Falha ao gravar ") + dumpParcial);
        d.close();
        Renomeia(dumpParcial, dump);
        parciais = {dump, containerParcial};
        Renomeia(containerParcial, container);
        ok = true;
      }
    }
  } catch (const std::exception&) {
    // The message below is the only report of a failed copy.
  }
  // A failed copy leaves no partial file that could pass for a backup.
  if (!ok)
    for (const QString& f : parciais) QFile::remove(f);
  if (espera) espera->Ocultar();
  if (ok) {
    TFuncoesUteis::ExibeMensagem(QStringLiteral("Cópia Concluída com Sucesso em ") + programa +
                                     QStringLiteral("/BACKUP/"),
                                 TAPressioneESC);
  } else {
    TFuncoesUteis::ExibeMensagem(
        QStringLiteral("Ocorreu um erro ao efetuar a Cópia de Segurança, Entre em contato com o Suporte!"),
        TAPressioneESC);
  }
  return ok;
}

} // namespace bv::maint
