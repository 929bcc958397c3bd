/*
 * Answers HTTPS requests on a loopback socket for tests, with OpenSSL doing the TLS. The
 * constructor builds one SSL context and starts the server; Serve then takes a connection through
 * handshake, request parsing, choice of answer and writing, looping while the connection is kept.
 * Tests change the canned answers, the handler and the client certificate mode from their own
 * thread, so these sit in Impl under a mutex that Serve takes only briefly. Requests and failed
 * handshakes are recorded for the test to read afterwards.
 */
#include "support/fakes/bvFakeHttps.h"

#include "support/fakes/bvCanalTls.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <cerrno>
#include <stdexcept>

namespace bvtest::fakes {
namespace {

// A status not listed, such as 418, goes out with the word "Status" unless the answer brings its
// own TextoStatus.
QByteArray Motivo(int status)
{
  switch (status) {
  case 200: return "OK";
  case 201: return "Created";
  case 204: return "No Content";
  case 400: return "Bad Request";
  case 401: return "Unauthorized";
  case 403: return "Forbidden";
  case 404: return "Not Found";
  case 500: return "Internal Server Error";
  case 503: return "Service Unavailable";
  default: return "Status";
  }
}

// Reads the body of a request with chunked transfer coding.
bool LeChunked(Canal& c, QByteArray& corpo)
{
  QByteArray linha, parte;
  for (;;) {
    if (!c.ReadLine(linha)) return false;
    bool ok = false;
    // The size is hexadecimal and may carry extensions after a semicolon: "1a;x=y" gives 26.
    const qsizetype n = linha.split(';').first().trimmed().toLongLong(&ok, 16);
    if (!ok || n < 0) return false;
    if (n == 0) {
      // Trailer lines after the zero chunk are read and dropped up to the blank line, so that a
      // kept connection starts its next request at the right byte.
      while (c.ReadLine(linha) && !linha.isEmpty()) {
      }
      return true;
    }
    // The extra ReadLine takes the line end that follows the chunk's data; left there, it would be
    // read as an empty size and fail the request.
    if (!c.ReadExactly(parte, n) || !c.ReadLine(linha)) return false;
    corpo += parte;
  }
}

} // namespace

QByteArray RequisicaoHttp::Cabecalho(const QByteArray& nome) const
{
  for (const auto& [n, v] : Cabecalhos)
    if (n.compare(nome, Qt::CaseInsensitive) == 0) return v;
  return {};
}

// The mutex covers the context's settings, persistentes, respostas and tratador; the atomics are
// read without it.
struct FakeHttps::Impl {
  SSL_CTX* ctx = nullptr;
  std::mutex mutex;
  bool persistentes = false;
  std::atomic<bool> semHandshake{false};
  std::atomic<int> aceitas{0};
  std::atomic<int> retomadas{0};
  QList<QByteArray> alpn; // the offer of the handshake being served (the serving thread only)
  QMap<QPair<QByteArray, QByteArray>, RespostaHttp> respostas;
  std::function<RespostaHttp(const RequisicaoHttp&)> tratador;
};

FakeHttps::FakeHttps(const CertificadosTeste& certificados) : d_(std::make_unique<Impl>())
{
  d_->ctx = SSL_CTX_new(TLS_server_method());
  if (!d_->ctx) throw std::runtime_error("fake https: SSL_CTX_new failed");
  SSL_CTX_set_min_proto_version(d_->ctx, TLS1_2_VERSION);
  if (SSL_CTX_use_certificate_chain_file(d_->ctx, certificados.ServidorCert.toLocal8Bit().constData()) != 1 ||
      SSL_CTX_use_PrivateKey_file(d_->ctx, certificados.ServidorChave.toLocal8Bit().constData(),
                                  SSL_FILETYPE_PEM) != 1 ||
      SSL_CTX_load_verify_locations(d_->ctx, certificados.Ca.toLocal8Bit().constData(), nullptr) != 1) {
    const QString erro = ErrosOpenssl();
    // The destructor does not run when the constructor throws, so the context is freed here, after
    // the error text has been taken.
    SSL_CTX_free(d_->ctx);
    throw std::runtime_error("fake https: cannot load the test certificates: " + erro.toStdString());
  }
  // The CA loaded above verifies client certificates; this list is what the server names to the
  // client when it asks for one.
  SSL_CTX_set_client_CA_list(d_->ctx, SSL_load_client_CA_file(certificados.Ca.toLocal8Bit().constData()));
  // Clients resume their TLS sessions, as with any server; a server that asks for client certificates
  // resumes only sessions of its own context.
  static const unsigned char contexto[] = "bvtest-fakehttps";
  SSL_CTX_set_session_id_context(d_->ctx, contexto, sizeof contexto - 1);
  // The offer is a run of length-prefixed names: for h2 and http/1.1, n is 12, with entries at 0
  // (length 2) and 3 (length 8). The loop goes on after a match so that the whole offer is
  // recorded. Without http/1.1 in it, the handshake continues with no protocol agreed.
  SSL_CTX_set_alpn_select_cb(
      d_->ctx,
      [](SSL*, const unsigned char** escolhido, unsigned char* tamanho, const unsigned char* oferta,
         unsigned int n, void* arg) -> int {
        auto* d = static_cast<Impl*>(arg);
        int r = SSL_TLSEXT_ERR_NOACK;
        for (unsigned int i = 0; i < n && i + 1 + oferta[i] <= n; i += 1u + oferta[i]) {
          const QByteArray p(reinterpret_cast<const char*>(oferta + i + 1), oferta[i]);
          d->alpn.append(p);
          if (p == "http/1.1") {
            *escolhido = oferta + i + 1;
            *tamanho = oferta[i];
            r = SSL_TLSEXT_ERR_OK;
          }
        }
        return r;
      },
      d_.get());
  // Comes last because Serve creates its sessions from the context set up above.
  Start();
}

FakeHttps::~FakeHttps()
{
  // The server stops before the context is freed, since Serve still uses both the context and
  // Impl.
  Stop();
  SSL_CTX_free(d_->ctx);
}

void FakeHttps::Responde(const QByteArray& metodo, const QByteArray& caminho, const RespostaHttp& resposta)
{
  std::lock_guard lock(d_->mutex);
  // A second answer for the same method and path replaces the first.
  d_->respostas.insert({metodo, caminho}, resposta);
}

void FakeHttps::RespondeCom(std::function<RespostaHttp(const RequisicaoHttp&)> tratador)
{
  std::lock_guard lock(d_->mutex);
  // An empty function brings the canned answers back into use.
  d_->tratador = std::move(tratador);
}

void FakeHttps::ExigeCertificadoCliente(bool exige)
{
  std::lock_guard lock(d_->mutex);
  // Sessions copy this mode when created, so a change reaches later connections only.
  // PedeCertificadoCliente sets the same mode: the last call wins.
  SSL_CTX_set_verify(d_->ctx, exige ? SSL_VERIFY_PEER | SSL_VERIFY_FAIL_IF_NO_PEER_CERT : SSL_VERIFY_NONE,
                     nullptr);
}

void FakeHttps::PedeCertificadoCliente()
{
  std::lock_guard lock(d_->mutex);
  // Without the FAIL_IF_NO_PEER_CERT flag a client may send no certificate, but one that does not
  // verify against the CA still fails the handshake.
  SSL_CTX_set_verify(d_->ctx, SSL_VERIFY_PEER, nullptr);
}

void FakeHttps::ConexoesPersistentes(bool manter)
{
  std::lock_guard lock(d_->mutex);
  d_->persistentes = manter;
}

void FakeHttps::SemHandshake(bool calado) { d_->semHandshake = calado; }

int FakeHttps::ConexoesAceitas() const { return d_->aceitas.load(); }

int FakeHttps::SessoesRetomadas() const { return d_->retomadas.load(); }

QString FakeHttps::Url() const
{
  return QStringLiteral("https://localhost:%1").arg(Port());
}

void FakeHttps::Serve(int fd)
{
  // An answer goes out in several TLS records: without this, the last waits for the client's delayed
  // acknowledgement of the first (about 40 ms), as no real server makes its clients wait.
  const int um = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &um, sizeof um);
  if (d_->semHandshake) {
    // What the client sends (its hello) is read and dropped, unanswered, until it closes the connection.
    char lixo[4096];
    while (EsperaClienteDesistir(fd)) {
      // Reading does not block: finding no data returns to the wait above, while 0 means the
      // client has closed.
      const ssize_t n = ::recv(fd, lixo, sizeof lixo, MSG_DONTWAIT);
      if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) break;
    }
    return;
  }
  SSL* sessao = nullptr;
  bool persistentes = false;
  {
    std::lock_guard lock(d_->mutex); // the context's settings change under this lock
    sessao = SSL_new(d_->ctx);
    persistentes = d_->persistentes;
  }
  // The ALPN callback only appends, so the previous connection's offer must go before this
  // handshake.
  d_->alpn.clear();
  CanalTls c(sessao, fd);
  if (!c.Aceito()) {
    falhasTls.Add(c.Erro());
    return;
  }
  // Failed handshakes have returned by now and take no number.
  const int conexao = ++d_->aceitas;
  if (SSL_session_reused(c.Sessao())) ++d_->retomadas;
  const QList<QByteArray> alpn = d_->alpn;
  QString sujeito;
  if (X509* cert = SSL_get1_peer_certificate(c.Sessao())) {
    char texto[512];
    X509_NAME_oneline(X509_get_subject_name(cert), texto, sizeof texto);
    sujeito = QString::fromUtf8(texto);
    X509_free(cert);
  }

  for (bool primeira = true;; primeira = false) {
    if (!primeira && !EsperaProximaRequisicao(fd)) return;
    RequisicaoHttp r;
    r.AlpnOferecido = alpn;
    r.Conexao = conexao;
    r.SujeitoCliente = sujeito;
    QByteArray linha;
    if (!c.ReadLine(linha)) return;
    // A request line without exactly three parts closes the connection, unanswered and unrecorded.
    const QList<QByteArray> partes = linha.split(' ');
    if (partes.size() != 3) return;
    r.Metodo = partes[0];
    r.Alvo = partes[1];
    r.Versao = partes[2];
    r.Caminho = r.Alvo.left(r.Alvo.indexOf('?') >= 0 ? r.Alvo.indexOf('?') : r.Alvo.size());
    while (c.ReadLine(linha) && !linha.isEmpty()) {
      // Split at the first colon only, so "Host: localhost:8443" keeps its port.
      const qsizetype dois = linha.indexOf(':');
      if (dois > 0) r.Cabecalhos.append(qMakePair(linha.left(dois).trimmed(), linha.mid(dois + 1).trimmed()));
    }
    // Such a client may hold its body back until this interim answer, so it goes out before the
    // body is read.
    if (r.Cabecalho("Expect").compare("100-continue", Qt::CaseInsensitive) == 0)
      c.Write(QByteArrayLiteral("HTTP/1.1 100 Continue\r\n\r\n"));
    if (r.Cabecalho("Transfer-Encoding").toLower().contains("chunked")) {
      if (!LeChunked(c, r.Corpo)) return;
    } else if (const QByteArray n = r.Cabecalho("Content-Length"); !n.isEmpty()) {
      bool ok = false;
      const qsizetype tamanho = n.toLongLong(&ok);
      if (!ok || tamanho < 0 || !c.ReadExactly(r.Corpo, tamanho)) return;
    }

    RespostaHttp resp;
    resp.Status = 404;
    resp.Corpo = "not found";
    std::function<RespostaHttp(const RequisicaoHttp&)> tratador;
    {
      // The handler is copied under the lock but called outside it, so it may itself call Responde
      // or RespondeCom without a deadlock.
      std::lock_guard lock(d_->mutex);
      tratador = d_->tratador;
      if (auto it = d_->respostas.find({r.Metodo, r.Caminho}); it != d_->respostas.end())
        resp = *it;
      else if (auto any = d_->respostas.find({"*", r.Caminho}); any != d_->respostas.end())
        resp = *any;
    }
    if (tratador) resp = tratador(r);
    const bool manter = persistentes && r.Versao == "HTTP/1.1" &&
                        r.Cabecalho("Connection").compare("close", Qt::CaseInsensitive) != 0;
    const bool head = r.Metodo == "HEAD";
    // Recorded before any answer leaves, so a client holding its answer finds the request here,
    // and lost or held ones are recorded too. r is moved from, hence manter and head are worked
    // out first.
    requisicoes.Add(std::move(r));
    if (resp.Perdida || (resp.Retida && EsperaClienteDesistir(fd))) return;
    // A late answer that still comes within the client's time-out (a slow peer, not a lost answer).
    for (int esperado = 0; esperado < resp.AtrasoMs && !Stopping(); esperado += 10)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));

    QByteArray saida = "HTTP/1.1 " + QByteArray::number(resp.Status) + ' ' +
                       (resp.TextoStatus.isEmpty() ? Motivo(resp.Status) : resp.TextoStatus) + "\r\n";
    saida += "Content-Type: " + resp.TipoConteudo + "\r\n";
    // For HEAD this still gives the size of the body that is left out below.
    saida += resp.NomeTamanho + ": " + QByteArray::number(resp.Corpo.size()) + "\r\n";
    for (const auto& [n, v] : resp.Cabecalhos)
      saida += n + ": " + v + "\r\n";
    saida += manter ? "\r\n" : "Connection: close\r\n\r\n";
    if (!head) saida += resp.Corpo;
    if (!c.Write(saida) || !manter) return;
  }
}

} // namespace bvtest::fakes
