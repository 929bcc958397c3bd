#include "platform/os/uDLL64.h"

#include "platform/rtl/Exceptions.h"
#include "platform/os/bvBibliotecas.h"
#include "platform/os/bvCaminhos.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace bv::os {

namespace {

constexpr int64_t kDe1601a1970 = 116444736000000000LL; // in 100-nanosecond intervals
constexpr qsizetype kBuffer = 1048576;

void Registra(const TOpcoesDLL& o, const QString& texto)
{
  if (o.Registra)
    o.Registra(texto);
  else
    qDebug("uDLL64: %s", qUtf8Printable(texto));
}

QString Junta(const QString& pasta, const QString& nome)
{
  return pasta.endsWith(u'/') ? pasta + nome : pasta + u'/' + nome;
}

QString Sha1DoArquivo(const QString& arquivo, const TOpcoesDLL& o)
{
  if (o.AoCalcularSha1) o.AoCalcularSha1();
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) return {};
  QCryptographicHash h(QCryptographicHash::Sha1);
  if (!h.addData(&f)) return {};
  return QString::fromLatin1(h.result().toHex());
}

bool MantemExistente(const TItemDLL& item, const QString& arquivo, const TOpcoesDLL& o)
{
  if (item.Substituir || !QFileInfo::exists(arquivo)) return false;
  Registra(o, item.Nome + QStringLiteral(": já existe e fica (só se grava se faltar)"));
  return true;
}

// A name of the index is a plain file name.
bool NomeAceito(const QString& nome)
{
  return !nome.isEmpty() && !nome.contains(u'/') && !nome.contains(u'\\') && nome != u"." && nome != u"..";
}

class Arquivo {
public:
  explicit Arquivo(int fd) : fd_(fd) {}
  ~Arquivo()
  {
    if (fd_ >= 0) ::close(fd_);
  }
  Arquivo(const Arquivo&) = delete;
  Arquivo& operator=(const Arquivo&) = delete;
  int fd() const { return fd_; }
  bool Fecha()
  {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

private:
  int fd_;
};

class Inflador {
public:
  Inflador()
  {
    std::memset(&z_, 0, sizeof z_);
    if (inflateInit2(&z_, 15) != Z_OK) throw bv::Exception(QStringLiteral("zlib não iniciou"));
  }
  ~Inflador() { inflateEnd(&z_); }
  Inflador(const Inflador&) = delete;
  Inflador& operator=(const Inflador&) = delete;
  z_stream z_;
};

void EscreveTudo(int fd, const char* dados, qsizetype n)
{
  while (n > 0) {
    const ssize_t w = ::write(fd, dados, size_t(n));
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) throw bv::Exception(QString::fromLocal8Bit(std::strerror(errno)));
    dados += w;
    n -= w;
  }
}

// Inflates the resource into fd, exactly item.Tamanho bytes; returns the SHA-1 of what was written.
QString Descomprime(const TItemDLL& item, const TOpcoesDLL& o, int fd)
{
  QFile recurso(Junta(o.PastaRecursos, item.Recurso));
  if (!recurso.open(QIODevice::ReadOnly))
    throw bv::Exception(QStringLiteral("recurso %1 não encontrado").arg(item.Recurso));
  Inflador inf;
  QCryptographicHash h(QCryptographicHash::Sha1);
  QByteArray entrada(kBuffer, Qt::Uninitialized);
  QByteArray saida(kBuffer, Qt::Uninitialized);
  int64_t falta = item.Tamanho;
  bool fimDoFluxo = false;
  while (falta > 0 && !fimDoFluxo) {
    const qint64 lidos = recurso.read(entrada.data(), kBuffer);
    if (lidos < 0) throw bv::Exception(recurso.errorString());
    if (lidos == 0) break;
    inf.z_.next_in = reinterpret_cast<Bytef*>(entrada.data());
    inf.z_.avail_in = uInt(lidos);
    do {
      inf.z_.next_out = reinterpret_cast<Bytef*>(saida.data());
      inf.z_.avail_out = uInt(kBuffer);
      const int r = inflate(&inf.z_, Z_NO_FLUSH);
      if (r == Z_BUF_ERROR && inf.z_.avail_in == 0) break; // needs more input
      if (r != Z_OK && r != Z_STREAM_END)
        throw bv::Exception(QStringLiteral("dados comprimidos inválidos (%1)")
                                .arg(QString::fromLatin1(inf.z_.msg ? inf.z_.msg : "zlib")));
      const qsizetype produzidos = std::min<int64_t>(kBuffer - qsizetype(inf.z_.avail_out), falta);
      EscreveTudo(fd, saida.constData(), produzidos);
      h.addData(QByteArrayView(saida.constData(), produzidos));
      falta -= produzidos;
      fimDoFluxo = r == Z_STREAM_END;
    } while (!fimDoFluxo && falta > 0 && (inf.z_.avail_in > 0 || inf.z_.avail_out == 0));
  }
  if (falta > 0) throw bv::Exception(QStringLiteral("dados comprimidos incompletos"));
  return QString::fromLatin1(h.result().toHex());
}

// The executable's folder; the items that must go elsewhere.
QList<TItemDLL> ProcessaPastaExe(const QList<TItemDLL>& itens, const QString& pasta, const TOpcoesDLL& o)
{
  QList<TItemDLL> resto;
  int presentes = 0;
  bool semPermissao = false;
  for (const TItemDLL& item : itens) {
    const QString arquivo = Junta(pasta, item.Nome);
    if (ArquivoAtualizado(item, pasta, o)) {
      ++presentes;
    } else if (OutraPlataforma(arquivo, o)) {
      Registra(o, item.Nome + QStringLiteral(": na pasta do exe está a da outra plataforma, que fica lá"));
      resto.append(item);
    } else if (MantemExistente(item, arquivo, o)) {
      ++presentes;
    } else if (semPermissao || InstalaItem(item, pasta, o) == sgSemPermissao) {
      semPermissao = true;
      resto.append(item);
    }
  }
  Registra(o, QStringLiteral("%1: %2 de %3 já estavam lá").arg(pasta).arg(presentes).arg(itens.size()));
  return resto;
}

bool ProcessaPasta(const QList<TItemDLL>& itens, const QString& pasta, const TOpcoesDLL& o)
{
  bool usavel = QDir().mkpath(pasta) && QFileInfo(pasta).isDir();
  int presentes = 0;
  for (const TItemDLL& item : itens) {
    if (ArquivoAtualizado(item, pasta, o) || MantemExistente(item, Junta(pasta, item.Nome), o))
      ++presentes;
    else if (usavel)
      usavel = InstalaItem(item, pasta, o) != sgSemPermissao;
  }
  if (!itens.isEmpty())
    Registra(o, QStringLiteral("%1: %2 de %3 já estavam lá").arg(pasta).arg(presentes).arg(itens.size()));
  return usavel;
}

void DefinePastaAlternativa(const QList<TItemDLL>& itens, const QString& pastaExe, const TOpcoesDLL& o)
{
  QString pasta = Junta(pastaExe, QStringLiteral("DLL64"));
  if (!ProcessaPasta(itens, pasta, o)) {
    const QString locais = o.PastaDadosLocais.isEmpty() ? bv::os::PastaDadosLocais() : o.PastaDadosLocais;
    pasta = Junta(locais, QStringLiteral("Taliscope/DLL64"));
    if (!ProcessaPasta(itens, pasta, o)) pasta.clear();
  }
  if (!pasta.isEmpty() && DefinePastaBibliotecas(pasta))
    Registra(o, QStringLiteral("essas DLLs serão carregadas de ") + pasta);
}

} // namespace

int64_t FileTimeParaUnixNs(int64_t FileTime)
{
  return (FileTime - kDe1601a1970) * 100;
}

int64_t UnixNsParaFileTime(int64_t UnixNs)
{
  return UnixNs / 100 + kDe1601a1970;
}

QString TextoStatus(TStatusGravacao Status)
{
  switch (Status) {
  case sgGravada: return QStringLiteral("gravada");
  case sgEmUso: return QStringLiteral("em uso por outro programa aberto, mantida a que já estava");
  case sgSemPermissao: return QStringLiteral("sem permissão de gravação");
  case sgFalhou: break;
  }
  return QStringLiteral("falhou");
}

QList<TItemDLL> CarregaIndice(const QString& Prefixo, const TOpcoesDLL& Opcoes)
{
  QFile f(Junta(Opcoes.PastaRecursos, Prefixo + QStringLiteral("_INDICE")));
  if (!f.open(QIODevice::ReadOnly))
    throw bv::Exception(QStringLiteral("índice %1_INDICE não encontrado").arg(Prefixo));
  QStringList linhas = QString::fromUtf8(f.readAll()).split(u'\n');
  if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
  QList<TItemDLL> itens;
  for (qsizetype i = 0; i < linhas.size(); ++i) {
    QString linha = linhas[i];
    if (linha.endsWith(u'\r')) linha.chop(1);
    const QStringList campos = linha.split(u'|');
    TItemDLL item;
    item.Recurso = Prefixo + u'_' + QString::number(i + 1);
    bool okTamanho = false, okData = false;
    if (campos.size() >= 4) {
      item.Nome = campos[0];
      item.Tamanho = campos[1].toLongLong(&okTamanho);
      item.Sha1 = campos[2];
      item.DataHora = campos[3].toLongLong(&okData);
      item.Substituir = campos.size() < 5 || campos[4] != u"0";
    }
    if (!okTamanho || !okData || item.Tamanho < 0 || !NomeAceito(item.Nome)) {
      Registra(Opcoes, QStringLiteral("linha %1 do índice %2_INDICE ignorada").arg(i + 1).arg(Prefixo));
      continue;
    }
    itens.append(item);
  }
  return itens;
}

bool ArquivoAtualizado(const TItemDLL& Item, const QString& Pasta, const TOpcoesDLL& Opcoes)
{
  const QString arquivo = Junta(Pasta, Item.Nome);
  struct stat st {};
  if (::stat(QFile::encodeName(arquivo).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  if (int64_t(st.st_size) != Item.Tamanho) return false;
  const int64_t ns = int64_t(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  if (UnixNsParaFileTime(ns) == Item.DataHora) return true;
  return Sha1DoArquivo(arquivo, Opcoes).compare(Item.Sha1, Qt::CaseInsensitive) == 0;
}

bool OutraPlataforma(const QString& Arquivo, const TOpcoesDLL& Opcoes)
{
  QFile f(Arquivo);
  if (!f.exists()) return false;
  if (!f.open(QIODevice::ReadOnly)) {
    Registra(Opcoes, QFileInfo(Arquivo).fileName() + QStringLiteral(": cabeçalho ilegível (") +
                         f.errorString() + u')');
    return false;
  }
  const QByteArray cab = f.read(20);
  if (cab.size() < 20 || !cab.startsWith("\x7F"
                                         "ELF"))
    return false;
  const bool pequenoPrimeiro = cab[5] == 1;
  const auto b18 = uint8_t(cab[18]), b19 = uint8_t(cab[19]);
  const unsigned maquina = pequenoPrimeiro ? unsigned(b18 | (b19 << 8)) : unsigned((b18 << 8) | b19);
  const int classe = sizeof(void*) == 8 ? 2 : 1;
#if defined(__x86_64__)
  constexpr unsigned kMinha = 62; // EM_X86_64
#elif defined(__aarch64__)
  constexpr unsigned kMinha = 183; // EM_AARCH64
#elif defined(__i386__)
  constexpr unsigned kMinha = 3; // EM_386
#else
  constexpr unsigned kMinha = 0;
#endif
  if (maquina == 0 || kMinha == 0) return false;
  return cab[4] != classe || maquina != kMinha;
}

TStatusGravacao InstalaItem(const TItemDLL& Item, const QString& Pasta, const TOpcoesDLL& Opcoes)
{
  const QString alvo = Junta(Pasta, Item.Nome);
  const QString temporario = alvo + u'.' + QString::number(::getpid()) + QStringLiteral(".tmp");
  const QByteArray tmp = QFile::encodeName(temporario);
  TStatusGravacao status = sgFalhou;
  {
    const int fd = ::open(tmp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0755);
    if (fd < 0) {
      status = sgSemPermissao;
    } else {
      Arquivo arq(fd);
      try {
        const QString sha1 = Descomprime(Item, Opcoes, fd);
        const int64_t ns = FileTimeParaUnixNs(Item.DataHora);
        struct timespec tempos[2];
        tempos[0].tv_sec = 0;
        tempos[0].tv_nsec = UTIME_OMIT;
        tempos[1].tv_sec = time_t(ns / 1000000000LL);
        tempos[1].tv_nsec = long(ns % 1000000000LL);
        if (tempos[1].tv_nsec < 0) {
          tempos[1].tv_nsec += 1000000000L;
          --tempos[1].tv_sec;
        }
        if (::futimens(fd, tempos) != 0 || ::fsync(fd) != 0 || !arq.Fecha())
          throw bv::Exception(QString::fromLocal8Bit(std::strerror(errno)));
        status = sha1.compare(Item.Sha1, Qt::CaseInsensitive) == 0 ? sgGravada : sgFalhou;
      } catch (const std::exception& e) {
        Registra(Opcoes, Item.Nome + QStringLiteral(": ") + bv::ExceptionMessage(e));
        status = sgFalhou;
      }
    }
  }
  if (status == sgGravada) {
    if (::rename(tmp.constData(), QFile::encodeName(alvo).constData()) != 0) {
      status = sgEmUso;
    } else {
      const int dir = ::open(QFile::encodeName(Pasta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
      }
    }
  }
  if (status != sgGravada && status != sgSemPermissao) ::unlink(tmp.constData());
  Registra(Opcoes, Item.Nome + QStringLiteral(": ") + TextoStatus(status));
  return status;
}

void ExtraiDLLs(const QString& Prefixo, const TOpcoesDLL& Opcoes)
{
  try {
    const QString pastaExe = Opcoes.PastaExe.isEmpty() ? PastaExecutavel() : Opcoes.PastaExe;
    if (pastaExe.isEmpty()) throw bv::Exception(QStringLiteral("pasta do programa desconhecida"));
    const QList<TItemDLL> itens = CarregaIndice(Prefixo, Opcoes);
    const QList<TItemDLL> resto = ProcessaPastaExe(itens, pastaExe, Opcoes);
    if (!resto.isEmpty()) DefinePastaAlternativa(resto, pastaExe, Opcoes);
  } catch (const std::exception& e) {
    Registra(Opcoes, QStringLiteral("falha ao extrair as DLLs (") + Prefixo + QStringLiteral("): ") +
                         bv::ExceptionMessage(e));
  }
}

} // namespace bv::os
