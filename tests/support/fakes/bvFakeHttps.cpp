#include "support/fakes/bvFakeHttps.h"

#include "support/fakes/bvCanalTls.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <stdexcept>

namespace bvtest::fakes {
namespace {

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
    const qsizetype n = linha.split(';').first().trimmed().toLongLong(&ok, 16);
    if (!ok || n < 0) return false;
    if (n == 0) {
      while (c.ReadLine(linha) && !linha.isEmpty()) {
      }
      return true;
    }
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

struct FakeHttps::Impl {
  SSL_CTX* ctx = nullptr;
  std::mutex mutex;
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
    SSL_CTX_free(d_->ctx);
    throw std::runtime_error("fake https: cannot load the test certificates: " + erro.toStdString());
  }
  SSL_CTX_set_client_CA_list(d_->ctx, SSL_load_client_CA_file(certificados.Ca.toLocal8Bit().constData()));
  Start();
}

FakeHttps::~FakeHttps()
{
  Stop();
  SSL_CTX_free(d_->ctx);
}

void FakeHttps::Responde(const QByteArray& metodo, const QByteArray& caminho, const RespostaHttp& resposta)
{
  std::lock_guard lock(d_->mutex);
  d_->respostas.insert({metodo, caminho}, resposta);
}

void FakeHttps::RespondeCom(std::function<RespostaHttp(const RequisicaoHttp&)> tratador)
{
  std::lock_guard lock(d_->mutex);
  d_->tratador = std::move(tratador);
}

void FakeHttps::ExigeCertificadoCliente(bool exige)
{
  std::lock_guard lock(d_->mutex);
  SSL_CTX_set_verify(d_->ctx, exige ? SSL_VERIFY_PEER | SSL_VERIFY_FAIL_IF_NO_PEER_CERT : SSL_VERIFY_NONE,
                     nullptr);
}

void FakeHttps::PedeCertificadoCliente()
{
  std::lock_guard lock(d_->mutex);
  SSL_CTX_set_verify(d_->ctx, SSL_VERIFY_PEER, nullptr);
}

QString FakeHttps::Url() const
{
  return QStringLiteral("https://localhost:%1").arg(Port());
}

void FakeHttps::Serve(int fd)
{
  SSL* sessao = nullptr;
  {
    std::lock_guard lock(d_->mutex); // the context's settings change under this lock
    sessao = SSL_new(d_->ctx);
  }
  CanalTls c(sessao, fd);
  if (!c.Aceito()) {
    falhasTls.Add(c.Erro());
    return;
  }

  RequisicaoHttp r;
  QByteArray linha;
  if (!c.ReadLine(linha)) return;
  const QList<QByteArray> partes = linha.split(' ');
  if (partes.size() != 3) return;
  r.Metodo = partes[0];
  r.Alvo = partes[1];
  r.Caminho = r.Alvo.left(r.Alvo.indexOf('?') >= 0 ? r.Alvo.indexOf('?') : r.Alvo.size());
  while (c.ReadLine(linha) && !linha.isEmpty()) {
    const qsizetype dois = linha.indexOf(':');
    if (dois > 0) r.Cabecalhos.append(qMakePair(linha.left(dois).trimmed(), linha.mid(dois + 1).trimmed()));
  }
  if (r.Cabecalho("Expect").compare("100-continue", Qt::CaseInsensitive) == 0)
    c.Write(QByteArrayLiteral("HTTP/1.1 100 Continue\r\n\r\n"));
  if (r.Cabecalho("Transfer-Encoding").toLower().contains("chunked")) {
    if (!LeChunked(c, r.Corpo)) return;
  } else if (const QByteArray n = r.Cabecalho("Content-Length"); !n.isEmpty()) {
    bool ok = false;
    const qsizetype tamanho = n.toLongLong(&ok);
    if (!ok || tamanho < 0 || !c.ReadExactly(r.Corpo, tamanho)) return;
  }
  if (X509* cert = SSL_get1_peer_certificate(c.Sessao())) {
    char texto[512];
    X509_NAME_oneline(X509_get_subject_name(cert), texto, sizeof texto);
    r.SujeitoCliente = QString::fromUtf8(texto);
    X509_free(cert);
  }

  RespostaHttp resp;
  resp.Status = 404;
  resp.Corpo = "not found";
  std::function<RespostaHttp(const RequisicaoHttp&)> tratador;
  {
    std::lock_guard lock(d_->mutex);
    tratador = d_->tratador;
    if (auto it = d_->respostas.find({r.Metodo, r.Caminho}); it != d_->respostas.end())
      resp = *it;
    else if (auto any = d_->respostas.find({"*", r.Caminho}); any != d_->respostas.end())
      resp = *any;
  }
  if (tratador) resp = tratador(r);
  requisicoes.Add(r);
  if (resp.Retida && EsperaClienteDesistir(fd)) return;
  // A late answer that still comes within the client's time-out (a slow peer, not a lost answer).
  for (int esperado = 0; esperado < resp.AtrasoMs && !Stopping(); esperado += 10)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));

  QByteArray saida = "HTTP/1.1 " + QByteArray::number(resp.Status) + ' ' + Motivo(resp.Status) + "\r\n";
  saida += "Content-Type: " + resp.TipoConteudo + "\r\n";
  saida += "Content-Length: " + QByteArray::number(resp.Corpo.size()) + "\r\n";
  for (const auto& [n, v] : resp.Cabecalhos)
    saida += n + ": " + v + "\r\n";
  saida += "Connection: close\r\n\r\n";
  if (r.Metodo != "HEAD") saida += resp.Corpo;
  c.Write(saida);
}

} // namespace bvtest::fakes
