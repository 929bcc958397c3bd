// The program's way to Qt's network, serial-port and WebSocket classes (platform/rede/bvRede.h): the module
// of platform/rede, which the program carries as a resource, loaded from memory at the first use, so that
// those Qt modules and their libraries are not loaded at process start. Tests and tools link the
// implementation itself instead.
#include "platform/rede/bvRede.h"
#include "platform/rtl/Exceptions.h"

#include <QResource>

#include <cerrno>
#include <cstring>

#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>

namespace bv::rede {

namespace {

#ifdef MFD_EXEC
constexpr unsigned kMfdExec = MFD_EXEC;
#else
constexpr unsigned kMfdExec = 0x0010U;
#endif

[[noreturn]] void Falha(const QString& motivo)
{
  throw bv::Exception(QStringLiteral("Módulo de rede não carregado: ") + motivo);
}

IRede* Carrega()
{
  const QResource recurso(QStringLiteral(":/modulos/bv_rede.so"));
  const QByteArray dados = recurso.uncompressedData();
  if (dados.isEmpty()) Falha(QStringLiteral("o programa não o contém"));
  // Executable by request: a kernel that seals memory files against execution by default
  // (vm.memfd_noexec) would refuse the mapping; one older than the flag refuses the flag.
  int fd = ::memfd_create("bv_rede", MFD_CLOEXEC | kMfdExec);
  if (fd < 0 && errno == EINVAL) fd = ::memfd_create("bv_rede", MFD_CLOEXEC);
  if (fd < 0) Falha(QString::fromLocal8Bit(::strerror(errno)));
  for (qsizetype feito = 0; feito < dados.size();) {
    const ssize_t n = ::write(fd, dados.constData() + feito, size_t(dados.size() - feito));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const QString erro = QString::fromLocal8Bit(::strerror(errno));
      ::close(fd);
      Falha(erro);
    }
    feito += n;
  }
  void* h = ::dlopen(QByteArray("/proc/self/fd/" + QByteArray::number(fd)).constData(), RTLD_NOW | RTLD_LOCAL);
  ::close(fd); // the mapping keeps the module
  if (!h) Falha(QString::fromLocal8Bit(::dlerror()));
  auto* entrada = reinterpret_cast<IRede* (*)()>(::dlsym(h, "bv_rede_modulo"));
  if (!entrada) Falha(QString::fromLocal8Bit(::dlerror()));
  return entrada();
}

} // namespace

IRede& Rede()
{
  static IRede* const r = Carrega();
  return *r;
}

} // namespace bv::rede
