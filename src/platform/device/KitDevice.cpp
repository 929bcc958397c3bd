/*
 * Opens a device named by a port string, then sends and reads raw bytes through it. TipoDaPorta
 * turns the string into a type, and Ativar uses that type to build one Transporte: serial or TCP,
 * file descriptor, print queue, hooks or the null sink. EnviaString passes bytes straight to that
 * transport, while LeString cuts its input into replies and keeps the surplus in pendente_ for the
 * next call. SetPorta must come before Ativar, and sending or reading without a transport throws.
 * The station settings are shared by all devices under one mutex, and the USB list is read from
 * sysfs on each request.
 */
#include "platform/device/KitDevice.h"

#include "platform/device/KitUSBID.h"
#include "platform/os/bvCaminhos.h"
#include "platform/rede/bvRede.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>
#include <utility>

namespace kit {

// Gives "[STX]" for 2; codes of 32 and above give an empty string, so the caller must show those
// itself.
QString NomeControle(unsigned c)
{
  static const char* const nomes[32] = {"NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL",
                                        "BS",  "HT",  "LF",  "VT",  "FF",  "CR",  "SO",  "SI",
                                        "DLE", "DC1", "DC2", "DC3", "DC4", "NAK", "SYN", "ETB",
                                        "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};
  return c < 32 ? QLatin1Char('[') + QLatin1String(nomes[c]) + QLatin1Char(']') : QString();
}

namespace {

// Guards the three settings below. It is not recursive: CaminhoSerial, PastaSpool and RaizSysfs
// each take it, so none of them may be called while it is held.
std::mutex g_config;
QMap<QString, QString> g_mapaSerial;
QString g_pastaSpool;
QString g_raizSysfs = QStringLiteral("/sys");

// A pause this long after the last byte ends a burst.
constexpr int kFimRajada = 50;

// Only COM and LPT names are upper-cased, so " com3 " becomes "COM3". Anything else keeps its
// case, because device paths, file names and queue names are case-sensitive here.
QString Normaliza(const QString& porta)
{
  QString p = porta.trimmed();
  if (p.startsWith(QLatin1String("COM"), Qt::CaseInsensitive) ||
      p.startsWith(QLatin1String("LPT"), Qt::CaseInsensitive))
    p = p.toUpper();
  return p;
}

// Marked noreturn so that callers can use it as the last word of a branch, with no return after
// it.
[[noreturn]] void Falha(const QString& msg)
{
  throw EKitDeviceException(msg);
}

// A file that can't be opened gives the same empty text as an empty one, and callers take both as
// "no value". The trim removes the newline that ends a sysfs attribute.
QString LeArquivo(const QString& caminho)
{
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
}

// Blocks the caller, up to 5 s for the start and 10 s for the end. A program that can't start or
// that crashes gives status -1, so callers need only compare with 0.
QString ExecutaCups(const QString& programa, const QStringList& args, int* status = nullptr)
{
  QProcess p;
  p.start(programa, args);
  if (!p.waitForStarted(5000)) {
    if (status) *status = -1;
    return {};
  }
  p.closeWriteChannel();
  p.waitForFinished(10000);
  if (status) *status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  return QString::fromLocal8Bit(p.readAllStandardOutput());
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Transports

class TKitDevice::Transporte {
public:
  virtual ~Transporte() = default;
  virtual void Escreve(const QByteArray& dados) = 0;
  // Up to the deadline, at least one byte; empty when nothing came.
  virtual QByteArray Le(int ms) = 0;
  // A transport that can't tell what is waiting reports 0; BytesParaLer then counts only the bytes
  // kept from an earlier read.
  virtual int Disponivel() { return 0; }
  virtual void Limpa() {}
};

namespace {

// A serial port or TCP connection (Qt's I/O device of it), which can wait for input without an event loop.
class TransportePorta final : public TKitDevice::Transporte {
public:
  explicit TransportePorta(std::unique_ptr<bv::rede::IPorta> p) : p_(std::move(p)), d_(&p_->Dispositivo()) {}
  void Escreve(const QByteArray& dados) override
  {
    qint64 feito = 0;
    // The device may accept only part of the block, so each turn goes on from the first byte not
    // yet taken.
    while (feito < dados.size()) {
      const qint64 n = d_->write(dados.constData() + feito, dados.size() - feito);
      if (n < 0) Falha(QStringLiteral("Erro ao enviar dados: %1").arg(d_->errorString()));
      feito += n;
    }
    // write() may only queue the bytes, and with no event loop nothing else would push them out.
    // The 5 s limit holds for each wait, not for the whole block.
    while (d_->bytesToWrite() > 0)
      if (!d_->waitForBytesWritten(5000))
        Falha(QStringLiteral("Erro ao enviar dados: %1").arg(d_->errorString()));
  }
  QByteArray Le(int ms) override
  {
    // Waits only when nothing is buffered, then hands over everything there is. That may be more
    // than one reply; LeString splits it.
    if (d_->bytesAvailable() == 0 && !d_->waitForReadyRead(ms)) return {};
    return d_->readAll();
  }
  int Disponivel() override
  {
    if (d_->bytesAvailable() == 0) d_->waitForReadyRead(0); // takes in what the system holds
    return int(d_->bytesAvailable());
  }
  void Limpa() override { p_->Limpa(); }

private:
  std::unique_ptr<bv::rede::IPorta> p_;
  // Belongs to p_ and must stay declared after it: members are initialised in declaration order,
  // and the constructor reads p_ to set this.
  QIODevice* d_;
};

// Settings out of range don't stop the opening: they fall back to 8 data bits, no parity, one stop
// bit and no flow control.
std::unique_ptr<TKitDevice::Transporte> AbreSerial(const QString& caminho, const TKitDevice& cfg)
{
  bv::rede::TParametrosSerial p;
  p.Baud = cfg.Baud;
  p.BitsDados = cfg.Data >= 5 && cfg.Data <= 8 ? cfg.Data : 8;
  // The number is cast as it is, so the parity values of the device and of TParidade must keep the
  // same order.
  p.Paridade = cfg.Parity >= 0 && cfg.Parity <= 4 ? bv::rede::TParametrosSerial::TParidade(cfg.Parity)
                                                   : bv::rede::TParametrosSerial::SemParidade;
  p.Parada = cfg.Stop == s2         ? bv::rede::TParametrosSerial::DoisBits
             : cfg.Stop == s1eMeio ? bv::rede::TParametrosSerial::UmBitEMeio
                                   : bv::rede::TParametrosSerial::UmBit;
  p.Fluxo = cfg.HandShake == hsXON_XOFF   ? bv::rede::TParametrosSerial::XonXoff
            : cfg.HandShake == hsRTS_CTS ? bv::rede::TParametrosSerial::RtsCts
                                         : bv::rede::TParametrosSerial::SemFluxo;
  bool naoEncontrada = false;
  QString erro;
  auto porta = bv::rede::Rede().AbreSerial(caminho, p, naoEncontrada, erro);
  if (!porta) {
    // A missing device gets its own message, whether the opener reported it or the path simply
    // isn't there; other failures carry the system's text.
    if (naoEncontrada || !QFileInfo::exists(caminho)) Falha(QStringLiteral("Porta %1 não encontrada").arg(cfg.Porta()));
    Falha(QStringLiteral("Erro ao abrir a porta %1: %2").arg(cfg.Porta(), erro));
  }
  return std::make_unique<TransportePorta>(std::move(porta));
}

std::unique_ptr<TKitDevice::Transporte> ConectaTcp(const QString& porta, int timeoutMs)
{
  const auto [host, numero] = TKitDevice::EnderecoTcp(porta);
  QString erro;
  auto sock = bv::rede::Rede().ConectaTcp(host, numero, timeoutMs, erro);
  if (!sock) Falha(QStringLiteral("Erro ao conectar em %1: %2").arg(porta, erro));
  return std::make_unique<TransportePorta>(std::move(sock));
}

// Serves the "NULL" ports. Since Le returns at once with nothing, LeString on such a port throws
// its timeout error without waiting.
class TransporteNulo final : public TKitDevice::Transporte {
public:
  void Escreve(const QByteArray&) override {}
  QByteArray Le(int) override { return {}; }
};

// A file or device file opened by descriptor (files of the spool folder, /dev/usb/lp*).
class TransporteArquivo final : public TKitDevice::Transporte {
public:
  TransporteArquivo(const QString& caminho, const QString& porta, bool trunca)
  {
    const QByteArray c = QFile::encodeName(caminho);
    // A spool file is created or emptied at each activation and is write-only. A device file must
    // already exist and is opened both ways; O_NOCTTY keeps a terminal from becoming the process's
    // controlling one.
    fd_ = ::open(c.constData(), trunca ? (O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC)
                                       : (O_RDWR | O_CLOEXEC | O_NOCTTY), 0600);
    if (fd_ < 0) Falha(QStringLiteral("Porta %1 não acessível").arg(porta));
    // A spool file holds what the till printed: readable by the till's user alone, also when an older
    // run made it. A device file keeps its own mode.
    struct stat st {};
    if (::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode)) ::fchmod(fd_, S_IRUSR | S_IWUSR);
    porta_ = porta;
  }
  // The descriptor is valid here: the constructor throws when open fails, and then no destructor
  // runs.
  ~TransporteArquivo() override { ::close(fd_); }
  void Escreve(const QByteArray& dados) override
  {
    qsizetype feito = 0;
    while (feito < dados.size()) {
      const ssize_t n = ::write(fd_, dados.constData() + feito, size_t(dados.size() - feito));
      if (n < 0) {
        // A signal that interrupts the write before any byte went out is no error; the same piece
        // is tried again.
        if (errno == EINTR) continue;
        Falha(QStringLiteral("Erro ao enviar dados para a porta %1").arg(porta_));
      }
      feito += n;
    }
  }
  QByteArray Le(int ms) override
  {
    pollfd p{fd_, POLLIN, 0};
    // Timeout, error and hang-up without data all give an empty result. A spool file polls as
    // ready, but it is open for writing only, so the read fails and the result is empty too.
    if (::poll(&p, 1, ms) <= 0 || !(p.revents & POLLIN)) return {};
    char b[512];
    const ssize_t n = ::read(fd_, b, sizeof b);
    return n > 0 ? QByteArray(b, n) : QByteArray();
  }

private:
  int fd_ = -1;
  QString porta_;
};

// A printer queue: every write is one raw job (CUPS "lp -o raw").
class TransporteFila final : public TKitDevice::Transporte {
public:
  explicit TransporteFila(const QString& fila) : fila_(fila) {}
  void Escreve(const QByteArray& dados) override
  {
    QString nome = fila_;
    // The "*" port looks up the default printer at each write, so a change of default takes effect
    // with the next job. A named queue is checked against the installed ones first, with an exact,
    // case-sensitive match.
    if (nome == QLatin1String("*")) {
      nome = TKitDevice::ImpressoraPadrao();
      if (nome.isEmpty()) Falha(QStringLiteral("Erro Nenhuma impressora Padrão foi detectada"));
    } else if (!TKitDevice::ImpressorasInstaladas().contains(nome)) {
      Falha(QStringLiteral("Impressora não encontrada [%1]").arg(nome));
    }
    QProcess lp;
    // The final "-" makes lp take the job from its standard input.
    lp.start(QStringLiteral("lp"), {QStringLiteral("-d"), nome, QStringLiteral("-o"), QStringLiteral("raw"),
                                    QStringLiteral("-")});
    if (!lp.waitForStarted(5000)) Falha(QStringLiteral("Impressora não encontrada [%1]").arg(nome));
    lp.write(dados);
    // End of input is what tells lp that the job is complete; without it lp would wait for more
    // and the wait below would run out.
    lp.closeWriteChannel();
    // Exit code 0 means that the queue took the job, not that paper came out.
    if (!lp.waitForFinished(30000) || lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0)
      Falha(QStringLiteral("Erro ao imprimir em [%1]: %2")
                .arg(nome, QString::fromLocal8Bit(lp.readAllStandardError()).trimmed()));
  }
  QByteArray Le(int) override { return {}; }

private:
  QString fila_;
};

// The vendor-library route.
class TransporteHook final : public TKitDevice::Transporte {
public:
  // Keeps a reference to the device that owns it and reads the hooks at each call, so a hook set
  // or changed after Ativar still counts.
  explicit TransporteHook(TKitDevice& d) : d_(d) {}
  void Escreve(const QByteArray& dados) override
  {
    if (!d_.HookEnviaString) Falha(QStringLiteral("Porta %1 sem biblioteca associada").arg(d_.Porta()));
    d_.HookEnviaString(dados);
  }
  QByteArray Le(int ms) override
  {
    // LeString calls HookLeString directly when it is set, so this path mainly serves Limpar,
    // which drains with a wait of 0.
    if (!d_.HookLeString) return {};
    return d_.HookLeString(0, ms);
  }

private:
  TKitDevice& d_;
};

// A file port's path: inside the spool folder, never outside it.
QString CaminhoArquivo(const QString& porta)
{
  QString nome = porta;
  if (nome.startsWith(QLatin1String("FILE:"), Qt::CaseInsensitive)) nome = nome.mid(5);
  nome.replace('\\', '/');
  const QString pasta = QDir::cleanPath(TKitDevice::PastaSpool());
  // Tested on the raw parts before cleanPath folds them away. Only a whole ".." part is refused; a
  // name such as "a..b.txt" passes.
  const bool temVolta = nome.split('/').contains(QLatin1String(".."));
  // With the folder /app/spool, "FILE:dia\x.txt" becomes /app/spool/dia/x.txt. An absolute path is
  // taken as given and must pass the same folder test.
  const QString caminho = QDir::cleanPath(QDir::isAbsolutePath(nome) ? nome : pasta + '/' + nome);
  // The slash added to the folder matters: without it /app/spool2/x.txt would pass as being inside
  // /app/spool.
  if (nome.trimmed().isEmpty() || temVolta || !caminho.startsWith(pasta + '/'))
    Falha(QStringLiteral("Porta %1 não acessível").arg(porta));
  // Subfolders named in the port are created here, since opening the file would not make them.
  QDir().mkpath(QFileInfo(caminho).absolutePath());
  return caminho;
}

// "(COMn)" inside a name, as "VCOM", so that a USB name matches whichever COM number it got.
QString SemNumeroCom(QString s)
{
  static const QRegularExpression com(QStringLiteral("\\(COM\\d+\\)"));
  // "Leitor (COM5)" becomes "LEITOR (VCOM)". Both sides of a comparison must go through this,
  // since it also changes the case.
  return s.toUpper().replace(com, QStringLiteral("(VCOM)"));
}

QString ComDoNome(const QString& nome)
{
  static const QRegularExpression com(QStringLiteral("\\((COM\\d+)\\)"));
  const auto m = com.match(nome.toUpper());
  return m.hasMatch() ? m.captured(1) : QString();
}

// A device's interface path as the "\\?\usb" port form writes it: its vendor and product numbers, then its
// device file.
QString CaminhoInterface(const TKitUSBDispositivo& d)
{
  return QStringLiteral("\\\\?\\USB#VID_%1&PID_%2#%3").arg(d.Vendor, d.Produto, d.Caminho).toUpper();
}

// The device of a serial or USB port in the USB list.
bool AchaDispositivo(const QString& porta, const QList<TKitUSBDispositivo>& lista, TKitUSBDispositivo& d)
{
  // The first device that matches wins, and d is left untouched when none does. A COM name is
  // searched with its brackets, so COM1 doesn't match "(COM10)". A USB name needs only to match
  // the start of the device's name, after its 4-character prefix is cut.
  const QString p = porta.toUpper();
  for (const auto& x : lista) {
    bool ok = false;
    if (p.startsWith(QLatin1String("COM")))
      ok = x.Nome.toUpper().contains('(' + p + ')');
    else if (p.startsWith(QLatin1String("USB")))
      ok = SemNumeroCom(x.Nome).startsWith(SemNumeroCom(porta.mid(4)));
    else if (p.startsWith(QLatin1String("\\\\?")))
      ok = CaminhoInterface(x).startsWith(p);
    else if (porta.startsWith(QLatin1String("/dev/")))
      ok = x.Caminho == porta;
    if (ok) {
      d = x;
      return true;
    }
  }
  return false;
}

} // namespace

// ---------------------------------------------------------------------------------------------------

TKitDevice::TKitDevice() = default;
// Desativar swallows what the closing hook throws, which matters here: an exception leaving a
// destructor would end the program.
TKitDevice::~TKitDevice()
{
  Desativar();
}

// The order of the tests decides. ".TXT" comes before LPT and COM, so "COM1.TXT" is a file;
// "/dev/usb/lp" comes before the general "/dev/" test, which means serial. dtNenhum stands both
// for a "NULL" port and for a name nobody knows, and Ativar tells them apart.
TKitDeviceType TKitDevice::TipoDaPorta(const QString& portaDada)
{
  const QString porta = Normaliza(portaDada);
  const QString u = porta.toUpper();
  if (porta == QLatin1String("*")) return dtRawPrinter;
  if (porta.isEmpty()) return dtNenhum;
  if (u.startsWith(QLatin1String("NULL"))) return dtNenhum;
  if (u.startsWith(QLatin1String("TCP:"))) return dtTCP;
  if (u.startsWith(QLatin1String("RAW:"))) return dtRawPrinter;
  if (u.startsWith(QLatin1String("BTH:"))) return dtBlueTooth;
  if (u.endsWith(QLatin1String(".TXT"))) return dtFile;
  if (u.startsWith(QLatin1String("FILE:"))) return dtFile;
  if (u.startsWith(QLatin1String("LPT"))) return dtParallel;
  if (u.startsWith(QLatin1String("COM"))) return dtSerial;
  if (u.startsWith(QLatin1String("\\\\.\\"))) return dtSerial;
  if (u.startsWith(QLatin1String("DLL"))) return dtHook;
  if (u.startsWith(QLatin1String("USB"))) return dtUSB;
  if (u.startsWith(QLatin1String("\\\\?\\USB"))) return dtUSB;
  if (porta.startsWith(QLatin1String("/dev/usb/lp"))) return dtUSB;
  if (porta.startsWith(QLatin1String("/dev/"))) return dtSerial;
  // The "\\.\" and "\\?\USB" forms have been taken above, so what still holds a backslash is
  // treated as a file path.
  if (porta.contains('\\')) return dtFile;
  // Left for last because it runs lpstat, which the other forms don't need.
  if (ImpressorasInstaladas().contains(porta)) return dtRawPrinter;
  return dtNenhum;
}

void TKitDevice::SetPorta(const QString& porta)
{
  const QString p = Normaliza(porta);
  // Comes before the active test, so setting the same port again on an open device is no error. It
  // also means that the type is worked out only when the name changes.
  if (p == porta_) return;
  if (ativo_) Falha(QStringLiteral("Não é possível mudar a Porta com o Dispositivo Ativo"));
  porta_ = p;
  tipo_ = TipoDaPorta(p);
}

void TKitDevice::SetDefaultValues()
{
  Baud = 9600;
  Data = 8;
  Parity = pNone;
  Stop = s1;
  HandShake = hsNenhum;
}

// Each case either sets t_ or throws, and ativo_ is set only after the switch. A failed opening
// therefore leaves the device inactive, and Ativar can be called again.
void TKitDevice::Ativar()
{
  if (ativo_) return;
  const QString u = porta_.toUpper();
  switch (tipo_) {
  case dtNenhum:
    if (!u.startsWith(QLatin1String("NULL"))) Falha(QStringLiteral("Porta não definida"));
    t_ = std::make_unique<TransporteNulo>();
    break;
  case dtSerial: {
    QString caminho = porta_;
    // "\\.\COM12" loses its 4-character prefix and is then mapped like "COM12"; a /dev path goes
    // to the opener unchanged.
    if (u.startsWith(QLatin1String("\\\\.\\"))) caminho = porta_.mid(4);
    if (caminho.toUpper().startsWith(QLatin1String("COM"))) caminho = CaminhoSerial(caminho.toUpper());
    t_ = AbreSerial(caminho, *this);
    break;
  }
  case dtTCP: t_ = ConectaTcp(porta_, timeoutMs_); break;
  case dtFile: t_ = std::make_unique<TransporteArquivo>(CaminhoArquivo(porta_), porta_, true); break;
  case dtRawPrinter:
    t_ = std::make_unique<TransporteFila>(u.startsWith(QLatin1String("RAW:")) ? porta_.mid(4) : porta_);
    break;
  case dtHook:
    // Runs before the transport exists, so a hook that throws leaves nothing to close.
    if (HookAtivar) HookAtivar(porta_);
    t_ = std::make_unique<TransporteHook>(*this);
    break;
  case dtUSB: {
    QString caminho = porta_;
    if (!porta_.startsWith(QLatin1String("/dev/"))) {
      TKitUSBDispositivo d;
      // A listed device may have no device file: those found only on the USB bus carry a name but
      // an empty Caminho, and can't be opened.
      if (!AchaDispositivo(porta_, DispositivosUSB(), d) || d.Caminho.isEmpty())
        Falha(QStringLiteral("Porta %1 não acessível").arg(porta_));
      caminho = d.Caminho;
    }
    t_ = std::make_unique<TransporteArquivo>(caminho, porta_, false);
    break;
  }
  case dtParallel: t_ = std::make_unique<TransporteArquivo>(CaminhoParalela(porta_), porta_, false); break;
  case dtBlueTooth:
    Falha(QStringLiteral("Porta %1: Bluetooth não é suportado neste sistema").arg(porta_));
  }
  ativo_ = true;
}

void TKitDevice::Desativar()
{
  if (!ativo_) return;
  // Cleared first, so that a hook calling Desativar again returns at once, and a hook that throws
  // still leaves the device inactive.
  ativo_ = false;
  pendente_.clear();
  try {
    if (tipo_ == dtHook && HookDesativar) HookDesativar();
  } catch (...) {
    // shutting a port never fails the caller
  }
  t_.reset();
}

// Drops input in three places: the bytes kept by LeString, the transport's own buffers, and
// whatever can still be read without waiting.
void TKitDevice::Limpar()
{
  pendente_.clear();
  if (!t_) return;
  t_->Limpa();
  while (!t_->Le(0).isEmpty()) {
  }
}

void TKitDevice::EnviaString(const QByteArray& dados)
{
  if (!t_) Falha(QStringLiteral("Porta %1 não está ativa").arg(porta_));
  t_->Escreve(dados);
}

// Three ways to end a read: after NumBytes bytes, at Terminador, or, with neither, at a pause in
// the input. NumBytes wins when both are given. Running out of time throws; an empty result can
// only mean that the terminator came first or that a hook returned nothing.
QByteArray TKitDevice::LeString(int ATimeOutMilissegundos, int NumBytes, const QByteArray& Terminador)
{
  if (!t_) Falha(QStringLiteral("Porta %1 não está ativa").arg(porta_));
  // Zero or a negative time means the device's own timeout.
  const int ms = ATimeOutMilissegundos > 0 ? ATimeOutMilissegundos : timeoutMs_;
  if (tipo_ == dtHook && HookLeString) return HookLeString(NumBytes, ms);
  const QDeadlineTimer prazo(ms);
  const auto esgotado = [&] {
    return EKitDeviceException(QStringLiteral("Tempo de espera esgotado na leitura da porta %1").arg(porta_));
  };
  // Starts from what the last call left over, and empties it so that no byte is delivered twice.
  QByteArray lido = std::exchange(pendente_, {});
  if (NumBytes > 0) {
    while (lido.size() < NumBytes) {
      // One deadline covers the whole loop: each wait gets only the time left, so a device sending
      // byte by byte can't stretch the limit.
      const QByteArray b = t_->Le(int(prazo.remainingTime()));
      if (b.isEmpty()) throw esgotado();
      lido += b;
    }
    // Asked for 4 bytes with 6 received, it returns the first 4 and keeps 2 for the next call.
    pendente_ = lido.mid(NumBytes);
    return lido.left(NumBytes);
  }
  if (!Terminador.isEmpty()) {
    qsizetype fim;
    // Searches everything read so far, because a terminator of several bytes may arrive split
    // between two reads.
    while ((fim = lido.indexOf(Terminador)) < 0) {
      const QByteArray b = t_->Le(int(prazo.remainingTime()));
      if (b.isEmpty()) throw esgotado();
      lido += b;
    }
    // The terminator is dropped from both parts: "OK\r\nAB" with "\r\n" returns "OK" and keeps
    // "AB".
    pendente_ = lido.mid(fim + Terminador.size());
    return lido.left(fim);
  }
  // Leftover bytes count as the start of the burst, so the full wait applies only when there are
  // none.
  if (lido.isEmpty()) lido = t_->Le(ms);
  if (lido.isEmpty()) throw esgotado();
  for (QByteArray b; !(b = t_->Le(kFimRajada)).isEmpty();)
    lido += b;
  return lido;
}

int TKitDevice::BytesParaLer()
{
  return t_ ? int(pendente_.size()) + t_->Disponivel() : 0;
}

// A serial port at its defaults reads like "COM1 9600,8,N,1"; other types show just the port. The
// tables are indexed by the setting's numeric value, so they must follow the order of the
// enumerations.
QString TKitDevice::DeviceToString() const
{
  if (tipo_ != dtSerial) return porta_;
  static const char paridade[] = {'N', 'O', 'E', 'M', 'S'};
  static const char* const parada[] = {"1", "1,5", "2"};
  static const char* const fluxo[] = {"", ",XON/XOFF", ",RTS/CTS", ",DTR/DSR"};
  return QStringLiteral("%1 %2,%3,%4,%5%6")
      .arg(porta_)
      .arg(Baud)
      .arg(Data)
      .arg(QLatin1Char(Parity >= 0 && Parity <= 4 ? paridade[Parity] : '?'))
      .arg(QLatin1String(Stop >= 0 && Stop <= 2 ? parada[Stop] : "?"))
      .arg(QLatin1String(HandShake >= 0 && HandShake <= 3 ? fluxo[HandShake] : ""));
}

void TKitDevice::AcharPortasSeriais(QStringList& lista, int ultima)
{
  for (int i = 1; i <= ultima; ++i) {
    const QString com = QStringLiteral("COM%1").arg(i);
    const QString caminho = CaminhoSerial(com);
    // A port is listed unless opening it finds no device, is denied (a directory is denied too) or is
    // refused as invalid; a port failing otherwise (busy, say) is there.
    if (!QFileInfo::exists(caminho)) continue;
    // O_NONBLOCK keeps the open from waiting for a modem's carrier signal, which could hang the
    // search on an idle port.
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
      ::close(fd);
    } else {
      const int e = errno;
      if (e == ENOENT || e == ENODEV || e == ENXIO || e == EACCES || e == EPERM || e == EISDIR || e == EINVAL)
        continue;
    }
    lista << com;
  }
}

void TKitDevice::AcharPortasUSB(QStringList& lista)
{
  for (const auto& d : DispositivosUSB())
    lista << QStringLiteral("USB:") + d.Nome;
}

void TKitDevice::AcharPortasRAW(QStringList& lista)
{
  for (const QString& f : ImpressorasInstaladas())
    lista << QStringLiteral("RAW:") + f;
}

// When no device is found, ProtocoloKit is 0 but TipoHardware keeps the caller's value, so the
// caller must set it beforehand.
void TKitDevice::DetectarTipoEProtocoloDispositivoUSB(TKitUSBHardwareType& TipoHardware, int& ProtocoloKit)
{
  ProtocoloKit = 0;
  if (tipo_ != dtSerial && tipo_ != dtUSB) return;
  TKitUSBDispositivo d;
  if (!AchaDispositivo(porta_, DispositivosUSB(), d)) return;
  TipoHardware = TKitUSBHardwareType(d.Tipo >= 0 && d.Tipo <= 3 ? d.Tipo : 0);
  ProtocoloKit = d.Protocolo;
  const QString com = ComDoNome(d.Nome);
  // A USB port whose device name ends in, say, "(COM5)" becomes the serial port COM5, type
  // included. This is done only while inactive, because SetPorta throws on an open device.
  if (tipo_ == dtUSB && !com.isEmpty() && !ativo_) SetPorta(com);
}

// --- Station settings -------------------------------------------------------------------------------

void TKitDevice::SetMapaSerial(const QMap<QString, QString>& mapa)
{
  std::lock_guard lock(g_config);
  g_mapaSerial.clear();
  // Keys are trimmed and upper-cased because CaminhoDoNome looks them up in that form.
  for (auto it = mapa.cbegin(); it != mapa.cend(); ++it)
    g_mapaSerial.insert(it.key().trimmed().toUpper(), it.value().trimmed());
}

// Cuts the 4-character "TCP:" prefix and splits at the last colon. "TCP:cozinha:9101" gives
// cozinha and 9101; with no number, or nothing after the colon, the port is 9100. A number outside
// 1 to 65535 throws.
QPair<QString, quint16> TKitDevice::EnderecoTcp(const QString& porta)
{
  const QString resto = porta.mid(4);
  const qsizetype dois = resto.lastIndexOf(':');
  if (dois < 0) return {resto, quint16(9100)};
  const QString texto = resto.mid(dois + 1, 5);
  if (texto.isEmpty()) return {resto.left(dois), quint16(9100)};
  bool ok = false;
  const int n = texto.toInt(&ok);
  if (!ok || n <= 0 || n > 65535) Falha(QStringLiteral("Porta TCP inválida [%1]").arg(porta));
  return {resto.left(dois), quint16(n)};
}

namespace {

// A COM or LPT name's device: the station's map, else the system's n-th device of that kind.
QString CaminhoDoNome(const QString& nome, const char* dispositivo)
{
  // The map wins over the numbering. Without an entry, COM3 gives /dev/ttyS2 and LPT1 gives
  // /dev/lp0, since Linux counts from 0; a name without a positive number gives an empty path.
  const QString c = nome.trimmed().toUpper();
  {
    std::lock_guard lock(g_config);
    const auto it = g_mapaSerial.constFind(c);
    if (it != g_mapaSerial.constEnd()) return *it;
  }
  bool ok = false;
  const int n = c.mid(3).toInt(&ok);
  return ok && n > 0 ? QLatin1String(dispositivo) + QString::number(n - 1) : QString();
}

} // namespace

QString TKitDevice::CaminhoSerial(const QString& com)
{
  return CaminhoDoNome(com, "/dev/ttyS");
}

QString TKitDevice::CaminhoParalela(const QString& lpt)
{
  return CaminhoDoNome(lpt, "/dev/lp");
}

void TKitDevice::SetPastaSpool(const QString& pasta)
{
  std::lock_guard lock(g_config);
  g_pastaSpool = pasta;
}

QString TKitDevice::PastaSpool()
{
  std::lock_guard lock(g_config);
  // The default folder is worked out at each call and not stored, so setting an empty folder
  // brings it back.
  return g_pastaSpool.isEmpty() ? bv::os::PastaExecutavel() + QStringLiteral("/spool") : g_pastaSpool;
}

void TKitDevice::SetRaizSysfs(const QString& raiz)
{
  std::lock_guard lock(g_config);
  g_raizSysfs = raiz.isEmpty() ? QStringLiteral("/sys") : raiz;
}

QString TKitDevice::RaizSysfs()
{
  std::lock_guard lock(g_config);
  return g_raizSysfs;
}

namespace {

// The USB device folder above a class entry: the first folder upwards that holds idVendor.
QString PastaUSB(const QString& entrada)
{
  // Resolves the "device" link to its real folder, then tests that folder and up to three parents.
  // For a USB serial adapter the numbers sit on the USB device, above the port and interface
  // folders. An entry that isn't on USB gives an empty path.
  QString p = QFileInfo(entrada + QStringLiteral("/device")).canonicalFilePath();
  for (int i = 0; i < 4 && !p.isEmpty(); ++i) {
    if (QFileInfo::exists(p + QStringLiteral("/idVendor"))) return p;
    p = QFileInfo(p).path();
  }
  return {};
}

// Besides returning the name, it fills d.Tipo and d.Protocolo when the table knows the product;
// otherwise they stay as they were.
QString NomeDispositivo(const QString& vendor, const QString& produto, const QString& nomeSistema,
                        TKitUSBDispositivo& d)
{
  const TKitUSBID& tabela = TKitUSBID::Tabela();
  TKitUSBProduto p;
  const bool conhecido = tabela.Produto(vendor, produto, p);
  if (conhecido) {
    d.Tipo = p.Tipo;
    d.Protocolo = p.Protocolo;
  }
  const QString nomeVendor = tabela.NomeVendor(vendor);
  QString nome;
  QString parteVendor;
  if (conhecido && !p.Modelo.isEmpty()) {
    // A model with a comma already carries its maker: "Marca, X1" gives "Marca" and is used whole.
    // Without a comma, the vendor's name is put in front if it is known.
    parteVendor = p.Modelo.contains(',') ? p.Modelo.section(',', 0, 0).trimmed() : nomeVendor;
    nome = p.Modelo.contains(',') || nomeVendor.isEmpty() ? p.Modelo : nomeVendor + QStringLiteral(", ") + p.Modelo;
  } else if (!nomeVendor.isEmpty()) {
    parteVendor = nomeVendor;
    nome = nomeVendor + QStringLiteral(", ") + produto;
  } else {
    nome = vendor + QStringLiteral(", ") + produto;
  }
  const bool soNumeros = parteVendor.isEmpty();
  // The name reported by the device replaces the built one when no maker is known, or when it
  // begins with that maker's name. Otherwise the table's name stands.
  if (!nomeSistema.isEmpty() &&
      (soNumeros || (!parteVendor.isEmpty() && nomeSistema.startsWith(parteVendor, Qt::CaseInsensitive))))
    nome = nomeSistema;
  return nome;
}

// Reverses CaminhoSerial by trying COM1 to COM64; the lowest number wins. A /dev/ttyUSB or
// /dev/ttyACM path matches only through the station's map, as the default names are all ttyS.
QString ComDoCaminho(const QString& caminho)
{
  for (int i = 1; i <= 64; ++i) {
    const QString com = QStringLiteral("COM%1").arg(i);
    if (TKitDevice::CaminhoSerial(com) == caminho) return com;
  }
  return {};
}

} // namespace

// Looks in three places in turn: USB printer files, USB serial ports, then the whole bus. The
// order counts for AchaDispositivo, which takes the first match.
QList<TKitUSBDispositivo> TKitDevice::DispositivosUSB()
{
  QList<TKitUSBDispositivo> lista;
  const QString raiz = RaizSysfs();
  // Real folders of the devices already listed, so that the bus search doesn't list them again
  // without a device file.
  QStringList vistos;
  const auto adiciona = [&](const QString& classe, const QStringList& filtros, const QString& pastaDev) {
    const QDir dir(raiz + QStringLiteral("/class/") + classe);
    for (const QString& nome : dir.entryList(filtros, QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name)) {
      const QString usb = PastaUSB(dir.filePath(nome));
      if (usb.isEmpty()) continue;
      TKitUSBDispositivo d;
      d.Vendor = LeArquivo(usb + QStringLiteral("/idVendor")).toLower();
      d.Produto = LeArquivo(usb + QStringLiteral("/idProduct")).toLower();
      if (d.Vendor.isEmpty() || d.Produto.isEmpty()) continue;
      d.Caminho = pastaDev + nome;
      d.Nome = NomeDispositivo(d.Vendor, d.Produto, LeArquivo(usb + QStringLiteral("/product")), d);
      if (classe == QLatin1String("tty")) {
        const QString com = ComDoCaminho(d.Caminho);
        // This suffix is what AchaDispositivo and ComDoNome look for to link a device to its COM
        // port.
        if (!com.isEmpty()) d.Nome += QStringLiteral(" (") + com + ')';
      }
      vistos << usb;
      lista << d;
    }
  };
  adiciona(QStringLiteral("usbmisc"), {QStringLiteral("lp*")}, QStringLiteral("/dev/usb/"));
  adiciona(QStringLiteral("tty"), {QStringLiteral("ttyUSB*"), QStringLiteral("ttyACM*")}, QStringLiteral("/dev/"));
  // Any other USB device the table knows as a POS printer of a named vendor.
  const QDir todos(raiz + QStringLiteral("/bus/usb/devices"));
  for (const QString& nome : todos.entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name)) {
    // The entries here are links; the resolved path has the same form as PastaUSB returns, which
    // the comparison with vistos needs.
    const QString usb = QFileInfo(todos.filePath(nome)).canonicalFilePath();
    if (usb.isEmpty() || vistos.contains(usb)) continue;
    TKitUSBDispositivo d;
    d.Vendor = LeArquivo(usb + QStringLiteral("/idVendor")).toLower();
    d.Produto = LeArquivo(usb + QStringLiteral("/idProduct")).toLower();
    TKitUSBProduto p;
    // Produto fills p, so it has to be tested before p.Tipo is read.
    if (!TKitUSBID::Tabela().Produto(d.Vendor, d.Produto, p) || p.Tipo != htPOSPrinter ||
        TKitUSBID::Tabela().NomeVendor(d.Vendor).isEmpty())
      continue;
    d.Nome = NomeDispositivo(d.Vendor, d.Produto, LeArquivo(usb + QStringLiteral("/product")), d);
    lista << d;
  }
  return lista;
}

// A failing lpstat gives an empty list, just as a station without printers does; a bare queue name
// is then not recognised as a port.
QStringList TKitDevice::ImpressorasInstaladas()
{
  int status = 0;
  const QString saida = ExecutaCups(QStringLiteral("lpstat"), {QStringLiteral("-e")}, &status);
  if (status != 0) return {};
  QStringList filas;
  for (const QString& l : saida.split('\n', Qt::SkipEmptyParts))
    filas << l.trimmed();
  return filas;
}

QString TKitDevice::ImpressoraPadrao()
{
  int status = 0;
  const QString saida = ExecutaCups(QStringLiteral("lpstat"), {QStringLiteral("-d")}, &status);
  if (status != 0) return {};
  // Only the colon is relied on, not the words before it, which change with the system's language.
  // A reply without a colon means that there is no default.
  const qsizetype dois = saida.indexOf(':');
  return dois < 0 ? QString() : saida.mid(dois + 1).trimmed();
}

} // namespace kit
