#include "support/fakes/bvCanalTls.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <stdexcept>

namespace bvtest::fakes {

QString ErrosOpenssl()
{
  QString r;
  while (const unsigned long e = ERR_get_error()) {
    char texto[256];
    ERR_error_string_n(e, texto, sizeof texto);
    if (!r.isEmpty()) r += QStringLiteral("; ");
    r += QString::fromUtf8(texto);
  }
  return r;
}

std::shared_ptr<ssl_ctx_st> ContextoServidorTls(const CertificadosTeste& certificados)
{
  std::shared_ptr<SSL_CTX> ctx(SSL_CTX_new(TLS_server_method()), SSL_CTX_free);
  if (!ctx) throw std::runtime_error("fake tls: SSL_CTX_new failed");
  SSL_CTX_set_min_proto_version(ctx.get(), TLS1_2_VERSION);
  if (SSL_CTX_use_certificate_chain_file(ctx.get(), certificados.ServidorCert.toLocal8Bit().constData()) != 1 ||
      SSL_CTX_use_PrivateKey_file(ctx.get(), certificados.ServidorChave.toLocal8Bit().constData(), SSL_FILETYPE_PEM) != 1)
    throw std::runtime_error("fake tls: cannot load the test certificates: " + ErrosOpenssl().toStdString());
  return ctx;
}

CanalTls::CanalTls(ssl_ctx_st* ctx, int fd) : CanalTls(SSL_new(ctx), fd) {}

CanalTls::CanalTls(ssl_st* sessao, int fd) : ssl_(sessao)
{
  if (!ssl_) {
    erro_ = QStringLiteral("SSL_new failed");
    return;
  }
  SSL_set_fd(ssl_, fd);
  ERR_clear_error();
  aceito_ = SSL_accept(ssl_) == 1;
  if (!aceito_) erro_ = ErrosOpenssl();
}

CanalTls::~CanalTls()
{
  if (!ssl_) return;
  if (aceito_) SSL_shutdown(ssl_);
  SSL_free(ssl_);
}

int CanalTls::Read(char* buffer, int n)
{
  if (!aceito_) return 0;
  const int r = SSL_read(ssl_, buffer, n);
  return r > 0 ? r : 0;
}

bool CanalTls::Write(const char* data, int n)
{
  if (!aceito_) return false;
  while (n > 0) {
    const int w = SSL_write(ssl_, data, n);
    if (w <= 0) return false;
    data += w;
    n -= w;
  }
  return true;
}

} // namespace bvtest::fakes
