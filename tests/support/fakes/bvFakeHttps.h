#pragma once
// An HTTPS server with the certificates of a CertificadosTeste: records every request (method, target,
// headers, body, the client certificate's subject) and answers each with a canned response chosen by
// method and path. One request per connection (it answers "Connection: close") unless asked to keep
// connections, then as many as the client sends over HTTP/1.1. When asked, it refuses a client without a
// certificate signed by the test CA in the TLS handshake. It speaks HTTP/1.1 only, and records which
// protocols the client offered in the handshake (ALPN).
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
  QByteArray Versao;                         // of the request line, "HTTP/1.1"
  QList<QByteArray> AlpnOferecido;           // the protocols the client offered, {"h2", "http/1.1"}
  int Conexao = 0;                           // which accepted connection carried it, from 1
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
  // The connection is closed as soon as the request is read, without an answer: an answer lost on the way
  // (the peer did its work), told to the client at once, whatever its time-out.
  bool Perdida = false;
  QByteArray TextoStatus; // the reason phrase of the status line; empty: the usual one for Status
  QByteArray NomeTamanho = "Content-Length"; // the name the body's length goes under, in the letters given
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
  // Every connection is taken and held without a TLS handshake until the client gives up: a server reached
  // whose answer to the connection never comes, so nothing of a request reaches it.
  void SemHandshake(bool calado);
  // Keeps each connection open for the client's next request (HTTP/1.1 keep-alive) until the client
  // closes it, asks "Connection: close", or another client is waiting to connect.
  void ConexoesPersistentes(bool manter);
  // The TLS connections accepted so far (handshakes that succeeded), and how many of them resumed a TLS
  // session of an earlier one (a short handshake) instead of a full handshake.
  int ConexoesAceitas() const;
  int SessoesRetomadas() const;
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
