#pragma once
// A database server that goes silent, on loopback: a TCP relay in front of the real server.
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace bvtest::fakes {

// A TCP relay on loopback between the client and a server. Frozen, it stops passing bytes either way but
// keeps every socket open, as a server process stopped with SIGSTOP does: the kernel still accepts the
// bytes, nobody answers.
class Relay {
public:
  explicit Relay(int targetPort) : target_(targetPort)
  {
    listen_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listen_, 16) != 0)
      throw std::runtime_error("relay: bind/listen failed");
    socklen_t len = sizeof a;
    getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { Run(); });
  }
  ~Relay()
  {
    stop_ = true;
    thread_.join();
    for (auto& p : pairs_) {
      close(p.first);
      close(p.second);
    }
    for (auto& p : stranded_) {
      close(p.first);
      close(p.second);
    }
    close(listen_);
  }
  int Port() const { return port_; }
  // The links accepted so far (each connect of a client is one).
  int Conexoes() const { return conexoes_; }
  void Freeze(bool v)
  {
    frozen_ = v;
    Settle();
  }
  // The links relayed so far go dead for good, each end left open as a link lost in the network leaves
  // it: nothing passes and neither side hears an end. New links are relayed as before.
  void Strand()
  {
    strand_ = true;
    Settle();
  }
  // Drops every relayed link (a restarted server, say); new ones are accepted again.
  void Cut()
  {
    cut_ = true;
    Settle();
  }

private:
  // Returns once the relay has gone round twice, so that it acts on what was set.
  void Settle()
  {
    const uint64_t at = rounds_;
    while (rounds_ < at + 2)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  void Run()
  {
    for (; !stop_; ++rounds_) {
      if (cut_.exchange(false)) {
        for (auto& p : pairs_) {
          close(p.first);
          close(p.second);
        }
        pairs_.clear();
        for (auto& p : stranded_) {
          close(p.first);
          close(p.second);
        }
        stranded_.clear();
      }
      if (strand_.exchange(false)) {
        stranded_.insert(stranded_.end(), pairs_.begin(), pairs_.end());
        pairs_.clear();
      }
      std::vector<pollfd> fds{{listen_, POLLIN, 0}};
      if (!frozen_)
        for (auto& p : pairs_) {
          fds.push_back({p.first, POLLIN, 0});
          fds.push_back({p.second, POLLIN, 0});
        }
      if (poll(fds.data(), fds.size(), 20) <= 0) continue;
      if (fds[0].revents & POLLIN) Accept();
      for (size_t i = 1; i < fds.size(); ++i) {
        if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        auto& p = pairs_[(i - 1) / 2];
        const int from = fds[i].fd, to = from == p.first ? p.second : p.first;
        char buf[65536];
        const ssize_t n = read(from, buf, sizeof buf);
        if (n <= 0) {
          shutdown(to, SHUT_WR);
          continue;
        }
        for (ssize_t off = 0; off < n;) {
          const ssize_t w = write(to, buf + off, size_t(n - off));
          if (w <= 0) break;
          off += w;
        }
      }
    }
  }
  void Accept()
  {
    const int in = accept(listen_, nullptr, nullptr);
    if (in < 0) return;
    ++conexoes_;
    const int out = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(uint16_t(target_));
    if (connect(out, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
      close(in);
      close(out);
      return;
    }
    pairs_.push_back({in, out});
  }

  int target_;
  int listen_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false}, frozen_{false}, cut_{false}, strand_{false};
  std::atomic<uint64_t> rounds_{0};
  std::atomic<int> conexoes_{0};
  std::vector<std::pair<int, int>> pairs_, stranded_;
  std::thread thread_;
};

} // namespace bvtest::fakes
