#pragma once
// The common base of the fake peers: a listener on a free loopback port, served by a thread of its own,
// one connection at a time. A fake writes down what it received (Registro<T>) before it answers, so a
// test reads it as soon as its own call returns.
#include <QByteArray>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace bvtest::fakes {

// What a fake received, safe to read from the test's thread.
template <class T>
class Registro {
public:
  void Add(T item)
  {
    {
      std::lock_guard lock(mutex_);
      itens_.push_back(std::move(item));
    }
    changed_.notify_all();
  }
  std::vector<T> Todos() const
  {
    std::lock_guard lock(mutex_);
    return itens_;
  }
  size_t Count() const
  {
    std::lock_guard lock(mutex_);
    return itens_.size();
  }
  // Waits until at least n items arrived; false after the time-out.
  bool Espera(size_t n, std::chrono::milliseconds timeout = std::chrono::seconds(10)) const
  {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return itens_.size() >= n; });
  }
  void Clear()
  {
    std::lock_guard lock(mutex_);
    itens_.clear();
  }

private:
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::vector<T> itens_;
};

// One accepted connection, plain or TLS.
class Canal {
public:
  virtual ~Canal() = default;
  // Up to n bytes; 0 at the end of the stream or on an error.
  virtual int Read(char* buffer, int n) = 0;
  virtual bool Write(const char* data, int n) = 0;

  bool Write(const QByteArray& data) { return Write(data.constData(), int(data.size())); }
  // A line without its CR LF (or LF); false at the end of the stream.
  bool ReadLine(QByteArray& line, int max = 64 * 1024);
  // Exactly n bytes (false when the stream ends first).
  bool ReadExactly(QByteArray& out, qsizetype n);

private:
  QByteArray pending_;
  bool Fill();
};

class FakeServer {
public:
  FakeServer();
  virtual ~FakeServer(); // subclasses call Stop() in their own destructors
  FakeServer(const FakeServer&) = delete;
  FakeServer& operator=(const FakeServer&) = delete;

  int Port() const { return port_; }
  QString Host() const { return QStringLiteral("127.0.0.1"); }
  // Starts the serving thread (once).
  void Start();
  // Stops accepting, ends the connection being served and joins the thread. Idempotent.
  void Stop();
  // The service taken away: stopped and its port closed, so a client's connection is refused; Volta
  // listens on the same port again and serves as before.
  void Fora();
  void Volta();
  // True once no connection is being served and none waits to be accepted: whatever a client sent before
  // it died has been served. False after the limit (a bound that only turns a hang into a failure).
  bool EsperaOcioso(std::chrono::milliseconds limite = std::chrono::seconds(30));
  // The connection kept for the client's next request is closed as soon as it is idle, as a server ends
  // an idle connection (EsperaOcioso then tells when it is gone).
  void FechaConexaoMantida();

protected:
  // Serves one connection; returning ends it.
  virtual void Serve(int fd) = 0;
  // True once Stop() began: long-running Serve loops check it.
  bool Stopping() const { return stopping_; }
  // Holds the connection fd until its client gives up (it closes the connection or sends more) or the
  // server stops. The limit only turns a client that never gives up into an answer. True when the client
  // gave up.
  bool EsperaClienteDesistir(int fd, std::chrono::milliseconds limite = std::chrono::seconds(120));
  // On a kept connection between two requests: true once the client sent more (or closed: the read then
  // ends the connection); false when another client is waiting to connect or the server stops, since one
  // idle client must not hold the others off (a client then finds its kept connection closed).
  bool EsperaProximaRequisicao(int fd);

private:
  void Loop();
  void Servido();
  int listen_ = -1;
  int wake_[2] = {-1, -1};
  int fecha_[2] = {-1, -1};
  std::atomic<int> current_{-1};
  // Set from the moment a connection is taken from the backlog until it was served.
  bool servindo_ = false;
  std::mutex mutexServico_;
  std::condition_variable servido_;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

// A Canal over a plain socket.
class CanalSocket final : public Canal {
public:
  explicit CanalSocket(int fd) : fd_(fd) {}
  int Read(char* buffer, int n) override;
  bool Write(const char* data, int n) override;
  using Canal::Write;

private:
  int fd_;
};

} // namespace bvtest::fakes
