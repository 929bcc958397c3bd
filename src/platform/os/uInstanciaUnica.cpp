#include "platform/os/uInstanciaUnica.h"

#include "platform/os/bvCaminhos.h"
#include "platform/os/bvProcessos.h"
#include "platform/rtl/bvLog.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <unistd.h>

namespace {

std::mutex g_mutex;
int g_fd = -1;

// SIGTERM: the sender's id is written to this pipe, read by the event loop once it watches the other end.
// Without the pipe the process ends at once.
std::atomic<int> g_sinalEscrita{-1};
std::atomic<int> g_sinalLeitura{-1};
std::atomic<bool> g_ligadoAoLaco{false};

// Runs inside the signal: only async-signal-safe calls.
void EncerraPorSinal(int, siginfo_t* info, void*)
{
  const int fd = g_sinalEscrita.load();
  if (fd < 0) ::_exit(0);
  const int erro = errno;
  const pid_t remetente = info ? info->si_pid : 0;
  // One pid is far below PIPE_BUF, so it is written whole; a full pipe already holds a request.
  [[maybe_unused]] const ssize_t n = ::write(fd, &remetente, sizeof remetente);
  errno = erro;
}

void EncerraComZeroAoReceberSIGTERM()
{
  static std::once_flag instalado;
  std::call_once(instalado, [] {
    struct sigaction sa {};
    sa.sa_sigaction = EncerraPorSinal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART | SA_SIGINFO;
    ::sigaction(SIGTERM, &sa, nullptr);
  });
}

// The pipe the handler writes to, made once; false when it cannot be made.
bool CriaTuboDoSinal()
{
  static std::once_flag criado;
  std::call_once(criado, [] {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return;
    g_sinalLeitura = fds[0];
    g_sinalEscrita = fds[1];
  });
  return g_sinalEscrita.load() >= 0;
}

// The sender of the first request the pipe holds (nullopt: none), the rest read and dropped.
std::optional<pid_t> PedidoPendente(int fd)
{
  std::optional<pid_t> primeiro;
  pid_t remetente = 0;
  while (::read(fd, &remetente, sizeof remetente) == ssize_t(sizeof remetente))
    if (!primeiro) primeiro = remetente;
  return primeiro;
}

bool Trava(int fd, short tipo, off_t byte, int cmd)
{
  struct flock fl {};
  fl.l_type = tipo;
  fl.l_whence = SEEK_SET;
  fl.l_start = byte;
  fl.l_len = 1;
  int r;
  do {
    r = ::fcntl(fd, cmd, &fl);
  } while (r < 0 && errno == EINTR);
  return r == 0;
}

// Byte 0: every running copy holds a shared lock. Byte 1: held exclusively while a copy looks for the
// others, so two copies starting together do not both see themselves as the older one.
bool OutroDetentor(int fd)
{
  struct flock fl {};
  fl.l_type = F_WRLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = 0;
  fl.l_len = 1;
  if (::fcntl(fd, F_OFD_GETLK, &fl) != 0) return false;
  return fl.l_type != F_UNLCK;
}

int32_t EncerrarOutrasInstancias(const QString& executavel)
{
  const QString nome = QFileInfo(executavel).fileName();
  const pid_t eu = ::getpid();
  int32_t n = 0;
  for (pid_t pid : bv::os::ListaProcessos()) {
    if (pid == eu) continue;
    const QString exe = bv::os::ExecutavelDoProcesso(pid);
    if (exe.isEmpty() || QFileInfo(exe).fileName().compare(nome, Qt::CaseInsensitive) != 0) continue;
    if (!bv::os::MesmoUsuarioESessao(pid)) continue;
    if (bv::os::EncerraProcesso(pid, TInstanciaUnica::kEsperaMs, exe)) ++n;
  }
  return n;
}

} // namespace

QString TInstanciaUnica::MotivoEncerramento(pid_t Remetente)
{
  const QString exe = Remetente > 0 ? bv::os::ExecutavelDoProcesso(Remetente) : QString();
  const QString nome = QFileInfo(bv::os::ExecutavelAtual()).fileName();
  if (!exe.isEmpty() && QFileInfo(exe).fileName().compare(nome, Qt::CaseInsensitive) == 0) {
    const QString sessao = bv::os::SessaoDoProcesso(::getpid()).value_or(QStringLiteral("sem sessão"));
    return QStringLiteral("Programa encerrado: outra cópia (processo %1) foi iniciada na mesma sessão (%2)")
        .arg(Remetente)
        .arg(sessao);
  }
  if (Remetente > 0)
    return QStringLiteral("Programa encerrado a pedido do processo %1 (%2)")
        .arg(Remetente)
        .arg(exe.isEmpty() ? QStringLiteral("programa desconhecido") : exe);
  return QStringLiteral("Programa encerrado a pedido do sistema");
}

QString TInstanciaUnica::ArquivoTrava(const QString& ANomeMutex)
{
  const QString pasta = bv::os::PastaExecucaoUsuario();
  if (pasta.isEmpty()) return {};
  QString nome;
  for (QChar c : ANomeMutex.trimmed())
    nome += (c.isLetterOrNumber() && c.unicode() < 128) || c == u'-' || c == u'_' ? c : QChar(u'_');
  if (const auto sessao = bv::os::SessaoDoProcesso(::getpid())) {
    nome += u'.';
    for (QChar c : *sessao)
      nome += c.isLetterOrNumber() && c.unicode() < 128 ? c : QChar(u'_');
  }
  return pasta + u'/' + nome + QStringLiteral(".lock");
}

int32_t TInstanciaUnica::Garantir(const QString& ANomeMutex)
{
  if (ANomeMutex.trimmed().isEmpty()) return 0;
  EncerraComZeroAoReceberSIGTERM();
  bool existia = false;
  {
    std::lock_guard lock(g_mutex);
    if (g_fd < 0) {
      const QString arquivo = ArquivoTrava(ANomeMutex);
      if (arquivo.isEmpty()) return 0;
      const int fd =
          ::open(QFile::encodeName(arquivo).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
      if (fd < 0) return 0;
      if (!Trava(fd, F_WRLCK, 1, F_OFD_SETLKW)) {
        ::close(fd);
        return 0;
      }
      existia = OutroDetentor(fd);
      const bool mantida = Trava(fd, F_RDLCK, 0, F_OFD_SETLK);
      Trava(fd, F_UNLCK, 1, F_OFD_SETLK);
      if (!mantida) {
        ::close(fd);
        return 0;
      }
      g_fd = fd;
    } else {
      existia = OutroDetentor(g_fd);
    }
  }
  if (!existia) return 0;
  return EncerrarOutrasInstancias(bv::os::ExecutavelAtual());
}

void TInstanciaUnica::Liberar()
{
  std::lock_guard lock(g_mutex);
  if (g_fd >= 0) ::close(g_fd);
  g_fd = -1;
}

void TInstanciaUnica::TomaSIGTERM()
{
  if (CriaTuboDoSinal()) EncerraComZeroAoReceberSIGTERM();
}

void TInstanciaUnica::LigaSIGTERMAoLaco(std::function<void()> AoEncerrar)
{
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || g_ligadoAoLaco.exchange(true)) return;
  if (!CriaTuboDoSinal()) {
    EncerraComZeroAoReceberSIGTERM();
    return;
  }
  const int fd = g_sinalLeitura.load();
  const auto encerra = [AoEncerrar](pid_t remetente) {
    bv::LogErro(QStringLiteral("TInstanciaUnica"), MotivoEncerramento(remetente));
    if (AoEncerrar)
      AoEncerrar();
    else
      QCoreApplication::exit(0);
  };
  auto* aviso = new QSocketNotifier(fd, QSocketNotifier::Read, app);
  QObject::connect(aviso, &QSocketNotifier::activated, aviso, [fd, encerra] {
    if (const auto remetente = PedidoPendente(fd)) encerra(*remetente);
  });
  EncerraComZeroAoReceberSIGTERM();
  // A request that came while the program was starting ends it now.
  if (const auto remetente = PedidoPendente(fd)) encerra(*remetente);
}

void TInstanciaUnica::EncerrarProcessoAtual()
{
  Liberar();
  ::_exit(0);
}
