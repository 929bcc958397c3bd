#include "support/fakes/bvFakeServer.h"

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <csignal>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace bvtest::fakes {

bool Canal::Fill()
{
  char buffer[16 * 1024];
  const int n = Read(buffer, int(sizeof buffer));
  if (n <= 0) return false;
  pending_.append(buffer, n);
  return true;
}

bool Canal::ReadLine(QByteArray& line, int max)
{
  for (;;) {
    const qsizetype lf = pending_.indexOf('\n');
    if (lf >= 0) {
      line = pending_.left(lf);
      pending_.remove(0, lf + 1);
      if (line.endsWith('\r')) line.chop(1);
      return true;
    }
    if (pending_.size() > max || !Fill()) return false;
  }
}

bool Canal::ReadExactly(QByteArray& out, qsizetype n)
{
  while (pending_.size() < n)
    if (!Fill()) return false;
  out = pending_.left(n);
  pending_.remove(0, n);
  return true;
}

int CanalSocket::Read(char* buffer, int n)
{
  for (;;) {
    const ssize_t r = ::recv(fd_, buffer, size_t(n), 0);
    if (r < 0 && errno == EINTR) continue;
    return r < 0 ? 0 : int(r);
  }
}

bool CanalSocket::Write(const char* data, int n)
{
  while (n > 0) {
    const ssize_t w = ::send(fd_, data, size_t(n), MSG_NOSIGNAL);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    data += w;
    n -= int(w);
  }
  return true;
}

namespace {

// A socket listening on 127.0.0.1 at the port (0: one the system picks); its port in `porta`.
int Escuta(int& porta)
{
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::runtime_error("fake server: socket() failed");
  const int sim = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &sim, sizeof sim);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(uint16_t(porta));
  socklen_t len = sizeof a;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 16) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
    ::close(fd);
    throw std::runtime_error("fake server: cannot listen on 127.0.0.1");
  }
  porta = ntohs(a.sin_port);
  return fd;
}

} // namespace

FakeServer::FakeServer()
{
  // A client that hangs up mid-answer (a refused TLS handshake) must not end the test binary: TLS writes
  // go through write(), which raises SIGPIPE on a closed socket.
  ::signal(SIGPIPE, SIG_IGN);
  listen_ = Escuta(port_);
  if (::pipe2(wake_, O_CLOEXEC) != 0 || ::pipe2(fecha_, O_CLOEXEC | O_NONBLOCK) != 0) {
    ::close(listen_);
    throw std::runtime_error("fake server: pipe2() failed");
  }
}

FakeServer::~FakeServer()
{
  Stop();
  ::close(listen_);
  ::close(wake_[0]);
  ::close(wake_[1]);
  ::close(fecha_[0]);
  ::close(fecha_[1]);
}

void FakeServer::FechaConexaoMantida()
{
  const char b = 1;
  [[maybe_unused]] const ssize_t w = ::write(fecha_[1], &b, 1);
}

void FakeServer::Start()
{
  if (!thread_.joinable() && !stopping_) thread_ = std::thread([this] { Loop(); });
}

void FakeServer::Stop()
{
  if (stopping_.exchange(true)) {
    if (thread_.joinable()) thread_.join();
    return;
  }
  const char b = 1;
  [[maybe_unused]] const ssize_t w = ::write(wake_[1], &b, 1);
  const int fd = current_.load();
  if (fd >= 0) ::shutdown(fd, SHUT_RDWR); // wakes a Serve blocked on reading
  if (thread_.joinable()) thread_.join();
}

void FakeServer::Fora()
{
  Stop();
  if (listen_ >= 0) ::close(listen_);
  listen_ = -1;
}

void FakeServer::Volta()
{
  if (listen_ >= 0) return;
  listen_ = Escuta(port_);
  // The wake-up Stop wrote is taken back, so the loop serves again.
  char b = 0;
  pollfd p{wake_[0], POLLIN, 0};
  while (::poll(&p, 1, 0) > 0 && (p.revents & POLLIN) && ::read(wake_[0], &b, 1) == 1) {
  }
  stopping_ = false;
  Start();
}

bool FakeServer::EsperaClienteDesistir(int fd, std::chrono::milliseconds limite)
{
  const auto prazo = std::chrono::steady_clock::now() + limite;
  while (!stopping_ && std::chrono::steady_clock::now() < prazo) {
    // Short slices, so a stop is seen soon; the client's closing wakes it at once.
    pollfd p{fd, POLLIN | POLLRDHUP, 0};
    const int r = ::poll(&p, 1, 20);
    if (r < 0 && errno != EINTR) return true;
    if (r > 0) return true;
  }
  return false;
}

bool FakeServer::EsperaProximaRequisicao(int fd)
{
  for (;;) {
    pollfd p[4] = {{fd, POLLIN | POLLRDHUP, 0}, {listen_, POLLIN, 0}, {wake_[0], POLLIN, 0}, {fecha_[0], POLLIN, 0}};
    const int r = ::poll(p, 4, -1);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0 || stopping_ || p[2].revents) return false;
    if (p[3].revents) {
      char b;
      [[maybe_unused]] const ssize_t n = ::read(fecha_[0], &b, 1);
      return false;
    }
    if (p[0].revents) return true;
    if (p[1].revents) return false;
  }
}

void FakeServer::Loop()
{
  while (!stopping_) {
    pollfd p[2] = {{listen_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    if (::poll(p, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (p[1].revents || stopping_) return;
    {
      std::lock_guard lock(mutexServico_);
      servindo_ = true;
    }
    const int fd = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) {
      Servido();
      continue;
    }
    current_ = fd;
    if (stopping_) ::shutdown(fd, SHUT_RDWR);
    try {
      Serve(fd);
    } catch (...) {
      // a broken exchange ends the connection only
    }
    current_ = -1;
    ::close(fd);
    Servido();
  }
}

void FakeServer::Servido()
{
  {
    std::lock_guard lock(mutexServico_);
    servindo_ = false;
  }
  servido_.notify_all();
}

bool FakeServer::EsperaOcioso(std::chrono::milliseconds limite)
{
  const auto fim = std::chrono::steady_clock::now() + limite;
  std::unique_lock lock(mutexServico_);
  for (;;) {
    // The backlog first: a connection taken from it after this look has servindo_ set already.
    pollfd p{listen_, POLLIN, 0};
    const bool espera = listen_ >= 0 && ::poll(&p, 1, 0) > 0;
    if (!espera && !servindo_) return true;
    // A connection still in the backlog wakes nobody when it is taken: look again in a moment.
    if (servido_.wait_until(lock, std::min(fim, std::chrono::steady_clock::now() + std::chrono::milliseconds(20))) ==
            std::cv_status::timeout &&
        std::chrono::steady_clock::now() >= fim)
      return false;
  }
}

} // namespace bvtest::fakes
