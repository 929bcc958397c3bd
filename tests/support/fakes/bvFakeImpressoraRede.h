#pragma once
// A network POS printer on loopback ("TCP:127.0.0.1:" + Port()): records the bytes of each connection and
// answers the requests it is given.
#include "support/fakes/bvFakeServer.h"

#include <utility>
#include <vector>

namespace bvtest::fakes {

class FakeImpressoraRede final : public FakeServer {
public:
  FakeImpressoraRede() { Start(); }
  ~FakeImpressoraRede() override { Stop(); }
  QString Porta() const { return QStringLiteral("TCP:127.0.0.1:%1").arg(Port()); }
  // Every byte of each connection, recorded when the connection ends.
  Registro<QByteArray> Conexoes;
  // Whenever the bytes received since the last answer end with the first, writes the second.
  std::vector<std::pair<QByteArray, QByteArray>> Respostas;

protected:
  void Serve(int fd) override;
};

} // namespace bvtest::fakes
