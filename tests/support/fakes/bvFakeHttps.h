#pragma once
// An HTTPS server with the certificates of a CertificadosTeste: records every request (method, target,
// headers, body, the client certificate's subject) and answers each with a canned response chosen by
// method and path. One request per connection (it answers "Connection: close"). When asked, it refuses
// a client without a certificate signed by the test CA in the TLS handshake.
#include "support/fakes/bvCertificadosTeste.h"
#include "support/fakes/bvFakeServer.h"

#include <QList>
#include <QMap>
#include <QPair>

#include <functional>

namespace bvtest::fakes {

struct RequisicaoHttp {
  QByteArray Metodo;                         // "POST"
  QByteArray Alvo;                           // the request target, "/ws/nfe?x=1"
  QByteArray Caminho;                        // the target without its query, "/ws/nfe"
  QList<QPair<QByteArray, QByteArray>> Cabecalhos; // in order, as received
  QByteArray Corpo;                          // the body (chunked transfer undone)
  QString SujeitoCliente;                    // the client certificate's subject, "" without one

  // The value of the first header of this name (case-insensitive); "" when missing.
  QByteArray Cabecalho(const QByteArray& nome) const;
};

struct RespostaHttp {
  int Status = 200;
  QByteArray Corpo;
  QByteArray TipoConteudo = "text/plain; charset=utf-8";
  QList<QPair<QByteArray, QByteArray>> Cabecalhos; // further headers
  int AtrasoMs = 0; // the answer goes out this long after the request was read
  // The answer is held until the client gives up on it (it closes the connection) or the server stops: a
  // peer that does not answer in time, however slow the client is. A client that gave up gets nothing.
  bool Retida = false;
};

class FakeHttps final : public FakeServer {
public:
  explicit FakeHttps(const CertificadosTeste& certificados);
  ~FakeHttps() override;

  // The answer to method and path (the target without its query); "*" as method matches any. A request
  // without an answer gets 404.
  void Responde(const QByteArray& metodo, const QByteArray& caminho, const RespostaHttp& resposta);
  // Every request is answered by this routine (run on the server's thread) instead of the canned answers.
  void RespondeCom(std::function<RespostaHttp(const RequisicaoHttp&)> tratador);
  // Clients must present a certificate signed by the test CA.
  void ExigeCertificadoCliente(bool exige);
  // Clients are asked for a certificate (recorded when given) but may connect without one.
  void PedeCertificadoCliente();
  // "https://localhost:<port>"
  QString Url() const;

  Registro<RequisicaoHttp> requisicoes;
  Registro<QString> falhasTls; // handshakes that failed, with OpenSSL's reason

protected:
  void Serve(int fd) override;

private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};

} // namespace bvtest::fakes
