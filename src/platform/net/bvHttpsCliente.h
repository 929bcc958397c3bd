#pragma once
// One blocking HTTPS request over libcurl, optionally with a client certificate held in memory.
//
// Security: only https addresses; TLS 1.2 or higher; the server's certificate always verified against
// the authorities of CaCertificados (or the system's) and its name checked; redirections are followed
// only where the request asks for them, to https addresses alone. The client key never touches the disk
// and is not logged.
#include "platform/rtl/Exceptions.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

namespace bv::net {

// A request that did not get an answer: the connection, TLS or the transfer failed (or was cancelled).
class EHttps : public Exception {
public:
  EHttps(const QString& mensagem, int codigoInterno, bool tempoEsgotado = false)
      : Exception(mensagem), CodigoInterno(codigoInterno), TempoEsgotado(tempoEsgotado)
  {
  }
  int CodigoInterno;  // libcurl's code (a time-out after the request went whole: kTempoEsgotadoAposPedido)
  bool TempoEsgotado; // no answer within the time limit
};

// The code of a time-out that ran out after the whole request reached the server (libcurl's own code, 28,
// says the same of a connection never made): the server took the request and its answer never came.
inline constexpr int kTempoEsgotadoAposPedido = 1028;

enum class TlsMinimo { Tls12, Tls13 };

struct RequisicaoHttps {
  QByteArray Metodo = "GET"; // "HEAD" asks for the headers only
  QString Url;
  QByteArray Corpo;
  QList<QPair<QByteArray, QByteArray>> Cabecalhos;
  // The client certificate and its key in PEM; both empty: no client certificate.
  QByteArray CertificadoPem;
  QByteArray ChavePem;
  // Instead of the PEM pair: a PKCS#12 with the client certificate and its key.
  QByteArray Pkcs12;
  // The password of the PKCS#12 or of the PEM key; empty: none.
  QByteArray SenhaChave;
  QString CaCertificados; // a PEM file of authorities to trust instead of the system's; empty: system
  QString ProxyHost, ProxyPort, ProxyUser, ProxyPass;
  int TempoLimiteMs = 5000;
  // The limit of the connection alone; 0: TempoLimiteMs.
  int TempoConexaoMs = 0;
  // The longest wait, once connected, with no byte going either way (counted in whole seconds, a part
  // taken as one); 0: none.
  int TempoLeituraMs = 0;
  // How many redirections are followed, to https addresses only; 0: none (the 3xx answer is the answer).
  int Redirecionamentos = 0;
  TlsMinimo Tls = TlsMinimo::Tls12;
  // HTTP/1.1 only: HTTP/2 is not offered in the TLS handshake. Otherwise HTTP/2 where the server takes it.
  bool Http11 = false;
  // Set from another thread to end the transfer.
  const std::atomic<bool>* Cancelar = nullptr;
  // When set, the body goes here piece by piece (on the calling thread) instead of into the answer's
  // Corpo; returning false ends the transfer as cancelled.
  std::function<bool(const char* Dados, size_t Tamanho)> RecebeCorpo;
};

struct RespostaHttps {
  int Status = 0;
  QByteArray TextoStatus; // the reason phrase of the status line, "Not Found"
  QByteArray Corpo;
  QList<QPair<QByteArray, QByteArray>> Cabecalhos;
};

// Runs the request on a connection of its own, closed afterwards; throws EHttps when no answer came (the
// partial answer, if any, stays in `parcial`).
RespostaHttps ExecutaHttps(const RequisicaoHttps& req, RespostaHttps* parcial = nullptr);

// As ExecutaHttps, on a connection kept for the next request to the same server with the same proxy, TLS
// settings, client certificate and authorities (their file as it reads now), anywhere in the program: no
// new TCP and TLS handshake, and a new connection resumes the TLS session. A connection the server closed
// meanwhile is made again; a request that went whole on a kept connection that then died unanswered is
// not sent again (an answer lost, RespostaPerdida). Requests from several threads run side by side, each
// on a connection of its own.
RespostaHttps ExecutaHttpsMantida(const RequisicaoHttps& req, RespostaHttps* parcial = nullptr);
// Closes the connections ExecutaHttpsMantida keeps, and forgets their TLS sessions.
void FechaHttpsMantidas();

// A client that keeps its connections open between requests, as ExecutaHttpsMantida, of its own.
// Requests from several threads are served one at a time.
class ClienteHttps {
public:
  ClienteHttps();
  ~ClienteHttps();
  ClienteHttps(const ClienteHttps&) = delete;
  ClienteHttps& operator=(const ClienteHttps&) = delete;

  // As ExecutaHttps.
  RespostaHttps Executa(const RequisicaoHttps& req, RespostaHttps* parcial = nullptr);
  // Closes the kept connections.
  void Fecha();

private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};

// Whether an EHttps code means the server's certificate was refused (an unknown authority, another host's
// name, an unreadable authorities file), as opposed to the server not being reached.
bool CertificadoDoServidorRecusado(int CodigoInterno);
// The connection was made and the request went, but the server's answer never came (closed without a
// word, cut while it was read, or not come within the time limit).
bool RespostaPerdida(int CodigoInterno);

// Why a request got no answer, in the operator's words, as a phrase to follow a colon ("o servidor
// sefaz.sp.gov.br recusou a conexão"): the server's name not found, the connection refused, no answer in
// time, its certificate refused, the connection broken; the server as the address names it (with a port
// other than 443). Any other code: a failure of the communication with the server.
QString TextoFalhaConexao(int CodigoInterno, const QString& Url);

// libcurl's global set-up, once per process (every client of this folder calls it first).
void IniciaCurl();

} // namespace bv::net
