/*
 * Keeps a pseudo-terminal whose slave end the program opens, while a thread reads the master end.
 * Loop appends what it reads to a full record and to a pending tail, matches the end of that tail
 * against the registered requests, and writes the reply. The mutex covers the records and the
 * canned replies, which callers set from their own thread. The destructor wakes the thread through
 * a pipe and joins it before closing descriptors.
 */
#include "support/fakes/bvFakeSerial.h"

#include <algorithm>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>

namespace bvtest::fakes {
namespace {

void EscreveTudo(int fd, const QByteArray& dados)
{
  const char* p = dados.constData();
  qsizetype n = dados.size();
  while (n > 0) {
    const ssize_t w = ::write(fd, p, size_t(n));
    if (w < 0 && errno == EINTR) continue;
    // A failed write drops the rest silently; the caller is not told.
    if (w <= 0) return;
    p += w;
    n -= w;
  }
}

} // namespace

FakeSerial::FakeSerial()
{
  master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0)
    throw std::runtime_error("fake serial: no pseudo-terminal");
  char nome[128];
  if (::ptsname_r(master_, nome, sizeof nome) != 0) throw std::runtime_error("fake serial: ptsname failed");
  dispositivo_ = QString::fromLocal8Bit(nome);
  slave_ = ::open(nome, O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (slave_ < 0) throw std::runtime_error("fake serial: cannot open " + std::string(nome));
  // Raw mode is set before the thread starts, so echo cannot send a reply back as a new request.
  termios t{};
  ::tcgetattr(slave_, &t);
  ::cfmakeraw(&t);
  ::tcsetattr(slave_, TCSANOW, &t);
  if (::pipe2(wake_, O_CLOEXEC) != 0) throw std::runtime_error("fake serial: pipe2() failed");
  thread_ = std::thread([this] { Loop(); });
}

FakeSerial::~FakeSerial()
{
  const char b = 1;
  // The byte makes Loop's endless poll return; without it the join would never end.
  [[maybe_unused]] const ssize_t w = ::write(wake_[1], &b, 1);
  if (thread_.joinable()) thread_.join();
  ::close(wake_[0]);
  ::close(wake_[1]);
  ::close(slave_);
  // Already -1 when Loop hung the line up.
  if (master_ >= 0) ::close(master_);
}

void FakeSerial::Responde(const QByteArray& pedido, const QByteArray& resposta)
{
  std::lock_guard lock(mutex_);
  respostas_.emplace_back(pedido, resposta);
}

void FakeSerial::DesligaAo(const QByteArray& pedido)
{
  std::lock_guard lock(mutex_);
  desliga_ = pedido;
}

void FakeSerial::Envia(const QByteArray& dados)
{
  EscreveTudo(master_, dados);
}

QByteArray FakeSerial::Recebido() const
{
  std::lock_guard lock(mutex_);
  return recebido_;
}

bool FakeSerial::Espera(qsizetype n, std::chrono::milliseconds timeout) const
{
  std::unique_lock lock(mutex_);
  // The count runs from construction, so bytes that arrived before the call satisfy it too.
  return changed_.wait_for(lock, timeout, [&] { return recebido_.size() >= n; });
}

void FakeSerial::Loop()
{
  for (;;) {
    pollfd p[2] = {{master_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    if (::poll(p, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (p[1].revents) return;
    char buffer[4096];
    const ssize_t n = ::read(master_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    QByteArray resposta;
    bool desliga = false;
    {
      std::lock_guard lock(mutex_);
      recebido_.append(buffer, n);
      pendente_.append(buffer, n);
      // Tested before a matching answer empties the pending bytes.
      desliga = !desliga_.isEmpty() && pendente_.endsWith(desliga_);
      for (auto i = respostas_.begin(); i != respostas_.end(); ++i)
        if (pendente_.endsWith(i->first)) {
          resposta = i->second;
          // With answers "1" and "2" both given for "P", the first "P" gets "1" and drops that
          // entry; later ones get "2".
          pendente_.clear();
          // A later answer to the same request takes over from this one.
          if (std::any_of(i + 1, respostas_.end(), [&](const auto& r) { return r.first == i->first; }))
            respostas_.erase(i);
          break;
        }
    }
    // Signalled before the reply is written, so the request is already on record when the program
    // reads its answer.
    changed_.notify_all();
    if (desliga) {
      // The master's end closed hangs the line up for every opener of the device.
      ::close(master_);
      master_ = -1;
      return;
    }
    if (!resposta.isEmpty()) EscreveTudo(master_, resposta);
  }
}

} // namespace bvtest::fakes
