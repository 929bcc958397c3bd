#pragma once
// TLS on the server side of a fake: a context with the test server certificate, and a Canal over an
// accepted TLS session.
#include "support/fakes/bvCertificadosTeste.h"
#include "support/fakes/bvFakeServer.h"

#include <memory>

struct ssl_st;
struct ssl_ctx_st;

namespace bvtest::fakes {

// OpenSSL's queued errors as one text, emptying the queue.
QString ErrosOpenssl();

// A server context with the certificate and key of `certificados`; throws std::runtime_error.
std::shared_ptr<ssl_ctx_st> ContextoServidorTls(const CertificadosTeste& certificados);

class CanalTls final : public Canal {
public:
  // Runs the server handshake on fd; Aceito() tells whether it succeeded (Erro() says why not).
  CanalTls(ssl_ctx_st* ctx, int fd);
  // The same over a session the caller made (SSL_new), which the channel then owns.
  CanalTls(ssl_st* sessao, int fd);
  ~CanalTls() override;
  bool Aceito() const { return aceito_; }
  const QString& Erro() const { return erro_; }
  ssl_st* Sessao() const { return ssl_; }
  int Read(char* buffer, int n) override;
  bool Write(const char* data, int n) override;
  using Canal::Write;

private:
  ssl_st* ssl_ = nullptr;
  bool aceito_ = false;
  QString erro_;
};

} // namespace bvtest::fakes
