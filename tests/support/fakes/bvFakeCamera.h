#pragma once
// An IP camera on loopback: an RTSP server (RTP over the RTSP connection, interleaved) that streams a
// generated test pattern, H.264 encoded by an ffmpeg child that sends its RTP packets to the fake. It
// asks for Basic credentials and refuses DESCRIBE, SETUP and PLAY without the right ones; every request is
// recorded with the credentials it carried.
#include "support/fakes/bvFakeServer.h"

#include <QByteArray>
#include <QString>

#include <memory>

class QProcess;

namespace bvtest::fakes {

struct PedidoRtsp {
  QByteArray Metodo, Url;
  QString Credenciais; // "user:password" of the Basic header, empty without one
};

class FakeCamera final : public FakeServer {
public:
  FakeCamera(const QString& Usuario, const QString& Senha);
  ~FakeCamera() override;

  // The pattern's generator is running and its stream description known.
  bool Pronta() const { return !fmtp_.isEmpty(); }
  Registro<PedidoRtsp> pedidos;
  // Connections that reached PLAY.
  Registro<int> reproducoes;
  // Connections that reached PLAY and were then closed by the client.
  Registro<int> encerradas;

protected:
  void Serve(int fd) override;

private:
  QString usuario_, senha_;
  int udp_ = -1;
  std::unique_ptr<QProcess> gerador_;
  QByteArray fmtp_;
};

} // namespace bvtest::fakes
