// A slower link to the database for the benchmarks: a relay on loopback that passes every byte between a
// client and the server, each way after half the given round trip, in order, as a shop's Wi-Fi or a
// hosted database would.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "support/bvTestDb.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <list>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace bvbench {

class Rele {
public:
  using Relogio = std::chrono::steady_clock;

  Rele(int portaServidor, std::chrono::microseconds idaEVolta) : servidor_(portaServidor), meia_(idaEVolta / 2)
  {
    escuta_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    if (escuta_ < 0 || ::bind(escuta_, reinterpret_cast<sockaddr*>(&a), n) != 0 || ::listen(escuta_, 16) != 0 ||
        ::getsockname(escuta_, reinterpret_cast<sockaddr*>(&a), &n) != 0)
      throw std::runtime_error("the relay cannot listen on loopback");
    porta_ = ntohs(a.sin_port);
    aceita_ = std::thread([this] { Aceita(); });
  }
  Rele(const Rele&) = delete;
  Rele& operator=(const Rele&) = delete;
  ~Rele()
  {
    fim_ = true;
    ::shutdown(escuta_, SHUT_RDWR);
    ::close(escuta_);
    aceita_.join();
    std::lock_guard<std::mutex> g(m_);
    for (Sentido& s : sentidos_) {
      ::shutdown(s.de, SHUT_RDWR);
      ::shutdown(s.para, SHUT_RDWR);
      {
        std::lock_guard<std::mutex> f(s.m);
        s.fechado = true;
      }
      s.cv.notify_all();
    }
    for (Sentido& s : sentidos_) {
      s.le.join();
      s.escreve.join();
    }
    for (int fd : abertos_) ::close(fd);
  }
  int Porta() const { return porta_; }

private:
  struct Pedaco {
    Relogio::time_point quando;
    std::vector<char> bytes;
  };
  // One way of one connection: bytes read from `de`, written to `para` when their time comes.
  struct Sentido {
    int de = -1, para = -1;
    std::mutex m;
    std::condition_variable cv;
    std::deque<Pedaco> fila;
    bool fechado = false;
    std::thread le, escreve;
  };

  static int SemAtraso(int fd)
  {
    const int um = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &um, sizeof um);
    return fd;
  }

  void Aceita()
  {
    while (!fim_) {
      const int cliente = ::accept(escuta_, nullptr, nullptr);
      if (cliente < 0) return;
      const int servidor = ::socket(AF_INET, SOCK_STREAM, 0);
      sockaddr_in a{};
      a.sin_family = AF_INET;
      a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      a.sin_port = htons(uint16_t(servidor_));
      if (servidor < 0 || ::connect(servidor, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(cliente);
        if (servidor >= 0) ::close(servidor);
        continue;
      }
      std::lock_guard<std::mutex> g(m_);
      abertos_.push_back(SemAtraso(cliente));
      abertos_.push_back(SemAtraso(servidor));
      Liga(sentidos_.emplace_back(), cliente, servidor);
      Liga(sentidos_.emplace_back(), servidor, cliente);
    }
  }

  void Liga(Sentido& s, int de, int para)
  {
    s.de = de;
    s.para = para;
    s.le = std::thread([this, &s] {
      std::vector<char> b(65536);
      for (;;) {
        const ssize_t n = ::recv(s.de, b.data(), b.size(), 0);
        std::lock_guard<std::mutex> g(s.m);
        if (n <= 0) {
          s.fechado = true;
          s.cv.notify_all();
          return;
        }
        s.fila.push_back({Relogio::now() + meia_, std::vector<char>(b.begin(), b.begin() + n)});
        s.cv.notify_all();
      }
    });
    s.escreve = std::thread([&s] {
      for (;;) {
        Pedaco p;
        {
          std::unique_lock<std::mutex> g(s.m);
          s.cv.wait(g, [&] { return s.fechado || !s.fila.empty(); });
          if (s.fila.empty()) {
            ::shutdown(s.para, SHUT_WR);
            return;
          }
          p = std::move(s.fila.front());
          s.fila.pop_front();
        }
        std::this_thread::sleep_until(p.quando);
        for (size_t feito = 0; feito < p.bytes.size();) {
          const ssize_t n = ::send(s.para, p.bytes.data() + feito, p.bytes.size() - feito, MSG_NOSIGNAL);
          if (n <= 0) return;
          feito += size_t(n);
        }
      }
    });
  }

  int servidor_;
  std::chrono::microseconds meia_;
  int escuta_ = -1, porta_ = 0;
  std::atomic<bool> fim_{false};
  std::thread aceita_;
  std::mutex m_;
  std::list<Sentido> sentidos_;
  std::vector<int> abertos_;
};

// The database `d` as the till reaches it through a relay adding `ms` of round trip, kept in `rele`; `d`
// itself, with no relay, for 0.
inline bvtest::DbInfo PeloRele(const bvtest::DbInfo& d, int64_t ms, std::unique_ptr<Rele>& rele)
{
  if (ms <= 0) return d;
  rele = std::make_unique<Rele>(d.port, std::chrono::milliseconds(ms));
  bvtest::DbInfo ligacao = d;
  ligacao.host = QStringLiteral("127.0.0.1");
  ligacao.port = rele->Porta();
  return ligacao;
}

} // namespace bvbench
