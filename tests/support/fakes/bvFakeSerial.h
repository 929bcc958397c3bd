#pragma once
// A serial device on a pseudo-terminal: the program opens Dispositivo() as it would open the port of a
// scale or a drawer; the fake records every byte it receives and answers canned replies. The line is
// raw (no echo, no line editing), as a real serial port is.
#include "support/fakes/bvFakeServer.h"

#include <functional>

namespace bvtest::fakes {

class FakeSerial final {
public:
  FakeSerial();
  ~FakeSerial();
  FakeSerial(const FakeSerial&) = delete;
  FakeSerial& operator=(const FakeSerial&) = delete;

  // The device path to open, "/dev/pts/N".
  QString Dispositivo() const { return dispositivo_; }
  // Whenever the bytes received since the last answer end with `pedido`, writes `resposta`. The same
  // request given several answers gets them in turn, the last one kept.
  void Responde(const QByteArray& pedido, const QByteArray& resposta);
  // Hangs the line up (the device unplugged) once the bytes received end with `pedido`, before any answer:
  // every later read or write of the program on the port fails.
  void DesligaAo(const QByteArray& pedido);
  // Writes bytes to the program as the device would, unasked.
  void Envia(const QByteArray& dados);

  // Every byte received, in order.
  QByteArray Recebido() const;
  // Waits until at least n bytes arrived; false after the time-out.
  bool Espera(qsizetype n, std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

private:
  void Loop();
  int master_ = -1;
  int slave_ = -1; // held open, so the line keeps its settings and never hangs up
  int wake_[2] = {-1, -1};
  QString dispositivo_;
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  QByteArray recebido_, pendente_;
  std::vector<std::pair<QByteArray, QByteArray>> respostas_;
  QByteArray desliga_;
  std::thread thread_;
};

} // namespace bvtest::fakes
