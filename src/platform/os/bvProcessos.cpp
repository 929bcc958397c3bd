#include "platform/os/bvProcessos.h"

#include "platform/os/bvCaminhos.h"
#include "platform/rtl/AsciiCaixa.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace bv::os {

namespace {

QByteArray LeArquivoProc(pid_t pid, const char* nome)
{
  QFile f(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(nome)));
  if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return {};
  return f.read(1 << 20);
}

// Process descriptors: a signal through one cannot reach a process that took over the id.
int AbreProcesso(pid_t pid)
{
  return int(::syscall(SYS_pidfd_open, pid, 0));
}
bool Sinaliza(int pidfd, int sinal)
{
  return ::syscall(SYS_pidfd_send_signal, pidfd, sinal, nullptr, 0) == 0;
}

// A process that was killed ends within this time.
constexpr int kEsperaMorteMs = 2000;

// Kernel audit sessions count from 1; this value means "no session".
constexpr const char* kSemSessaoAudit = "4294967295";

class Descritor {
public:
  explicit Descritor(int fd) : fd_(fd) {}
  ~Descritor()
  {
    if (fd_ >= 0) ::close(fd_);
  }
  Descritor(const Descritor&) = delete;
  Descritor& operator=(const Descritor&) = delete;
  int get() const { return fd_; }

private:
  int fd_;
};

} // namespace

std::vector<pid_t> ListaProcessos()
{
  std::vector<pid_t> r;
  const QStringList nomes = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  for (const QString& n : nomes) {
    bool ok = false;
    const int pid = n.toInt(&ok);
    if (ok && pid > 0) r.push_back(pid_t(pid));
  }
  std::sort(r.begin(), r.end());
  return r;
}

QString ExecutavelDoProcesso(pid_t pid)
{
  char buf[4096];
  const QByteArray link = "/proc/" + QByteArray::number(pid) + "/exe";
  const ssize_t n = ::readlink(link.constData(), buf, sizeof buf - 1);
  if (n <= 0) return {};
  QString s = QString::fromLocal8Bit(buf, n);
  if (s.endsWith(QLatin1String(" (deleted)"))) s.chop(10); // replaced on disk while it runs
  return s;
}

std::optional<uid_t> UsuarioDoProcesso(pid_t pid)
{
  const QByteArray status = LeArquivoProc(pid, "status");
  for (const QByteArray& linha : status.split('\n')) {
    if (!linha.startsWith("Uid:")) continue;
    const QList<QByteArray> campos = linha.mid(4).simplified().split(' ');
    bool ok = false;
    const uint uid = campos.value(0).toUInt(&ok);
    if (ok) return uid_t(uid);
  }
  return std::nullopt;
}

std::optional<QString> SessaoDeAmbiente(const QByteArray& ambiente, const QByteArray& sessaoAudit)
{
  auto valor = [&](const QByteArray& nome) -> QByteArray {
    const QByteArray chave = nome + '=';
    for (const QByteArray& v : ambiente.split('\0'))
      if (v.startsWith(chave)) return v.mid(chave.size());
    return {};
  };
  if (const QByteArray id = valor("XDG_SESSION_ID"); !id.isEmpty()) return QString::fromUtf8(id);
  const QByteArray audit = sessaoAudit.trimmed();
  if (!audit.isEmpty() && audit != kSemSessaoAudit) return QString::fromLatin1(audit);
  // No login session: the display the process shows its windows on.
  if (const QByteArray w = valor("WAYLAND_DISPLAY"); !w.isEmpty()) {
    // A relative name lies in the runtime folder of the process.
    QString socket = QString::fromUtf8(w);
    if (!socket.startsWith(u'/')) socket = QString::fromUtf8(valor("XDG_RUNTIME_DIR")) + u'/' + socket;
    return QStringLiteral("wayland:") + QDir::cleanPath(socket);
  }
  if (const QByteArray d = valor("DISPLAY"); !d.isEmpty()) {
    // [host]:display[.screen]: the screens of one display are one session; "unix" is the local host.
    const qsizetype dois = d.lastIndexOf(':');
    if (dois >= 0) {
      QByteArray host = d.left(dois).toLower();
      if (host == "unix") host.clear();
      QByteArray numero = d.mid(dois + 1);
      if (const qsizetype ponto = numero.indexOf('.'); ponto >= 0) numero.truncate(ponto);
      return QStringLiteral("x11:") + QString::fromUtf8(host) + u':' + QString::fromLatin1(numero);
    }
    return QStringLiteral("x11:") + QString::fromUtf8(d);
  }
  return std::nullopt;
}

std::optional<QString> SessaoDoProcesso(pid_t pid)
{
  return SessaoDeAmbiente(LeArquivoProc(pid, "environ"), LeArquivoProc(pid, "sessionid"));
}

bool MesmasSessoes(const std::optional<QString>& a, const std::optional<QString>& b)
{
  if (!a || !b) return !a && !b;
  return *a == *b;
}

bool MesmaSessao(pid_t pid)
{
  return MesmasSessoes(SessaoDoProcesso(pid), SessaoDoProcesso(::getpid()));
}

bool MesmoUsuarioESessao(pid_t pid)
{
  const auto uid = UsuarioDoProcesso(pid);
  return uid && *uid == ::getuid() && MesmaSessao(pid);
}

bool EncerraProcesso(pid_t pid, int EsperaMs, const QString& ExecutavelEsperado)
{
  Descritor pfd(AbreProcesso(pid));
  if (pfd.get() < 0) return false;
  // From here on the id cannot be taken over: check that it still is the program we mean.
  if (!ExecutavelEsperado.isEmpty() && ExecutavelDoProcesso(pid) != ExecutavelEsperado) return false;
  if (!Sinaliza(pfd.get(), SIGTERM)) return false;
  pollfd p{pfd.get(), POLLIN, 0};
  int r;
  do {
    r = ::poll(&p, 1, EsperaMs);
  } while (r < 0 && errno == EINTR);
  if (r == 0 && Sinaliza(pfd.get(), SIGKILL)) {
    // Killed: gone in a moment, so a caller can rely on it.
    do {
      r = ::poll(&p, 1, kEsperaMorteMs);
    } while (r < 0 && errno == EINTR);
  }
  return true;
}

namespace {

// Equal texts, the letters A to Z taken in either case and every other character as it stands.
bool IguaisSemCaixaAscii(const QString& a, const QString& b)
{
  if (a.size() != b.size()) return false;
  for (qsizetype i = 0; i < a.size(); ++i)
    if (MaiusculaAscii(a[i]) != MaiusculaAscii(b[i])) return false;
  return true;
}

} // namespace

bool EncerraProcessosPorNome(const QString& Nome, int EsperaMs)
{
  const QString nome = Nome.trimmed();
  if (nome.isEmpty()) return false;
  const pid_t eu = ::getpid();
  bool resultado = false;
  bool euTambem = false;
  for (pid_t pid : ListaProcessos()) {
    const QString exe = ExecutavelDoProcesso(pid);
    if (exe.isEmpty()) continue;
    if (!IguaisSemCaixaAscii(QFileInfo(exe).fileName(), nome) && !IguaisSemCaixaAscii(exe, nome)) continue;
    if (!MesmoUsuarioESessao(pid)) continue;
    if (pid == eu) {
      euTambem = true;
      continue;
    }
    if (EsperaMs > 0) {
      if (EncerraProcesso(pid, EsperaMs, exe)) resultado = true;
      continue;
    }
    Descritor pfd(AbreProcesso(pid));
    if (pfd.get() >= 0 && ExecutavelDoProcesso(pid) == exe && Sinaliza(pfd.get(), SIGTERM)) resultado = true;
  }
  if (euTambem && ::kill(eu, SIGTERM) == 0) resultado = true;
  return resultado;
}

} // namespace bv::os

#include <QProcess>

namespace bv::os {

TResultadoProcesso ExecutaProcessoOculto(const QString& Programa, const QStringList& Argumentos,
                                         const QString& Pasta, int TempoLimiteMs)
{
  TResultadoProcesso r;
  QProcess p;
  p.setProgram(Programa);
  p.setArguments(Argumentos);
  if (!Pasta.isEmpty()) p.setWorkingDirectory(Pasta);
  p.setStandardErrorFile(QProcess::nullDevice());
  p.setStandardInputFile(QProcess::nullDevice());
  p.start(QIODevice::ReadOnly);
  if (!p.waitForStarted(-1)) return r;
  r.Iniciado = true;
  r.Terminou = p.waitForFinished(TempoLimiteMs < 0 ? -1 : TempoLimiteMs);
  if (!r.Terminou) {
    p.kill();
    p.waitForFinished(-1);
  }
  r.Saida = p.readAllStandardOutput();
  if (r.Terminou && p.exitStatus() == QProcess::NormalExit) r.Codigo = p.exitCode();
  return r;
}

} // namespace bv::os
