// The fake peers, each met by the real client a program would use: libcurl for SMTP and HTTPS, a
// terminal device opened as a serial port.
#include "support/bvTestDb.h"
#include "support/bvTestPrint.h"
#include "support/fakes/bvCertificadosTeste.h"
#include "support/fakes/bvFakeHttps.h"
#include "support/fakes/bvFakeSerial.h"
#include "support/fakes/bvFakeSmtp.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <memory>

namespace test_fakes {

namespace {

using namespace bvtest::fakes;

struct Curl {
  Curl() : h(curl_easy_init())
  {
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_TIMEOUT, 20L);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &Curl::Grava);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &resposta);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, erro);
  }
  ~Curl()
  {
    curl_slist_free_all(lista);
    curl_slist_free_all(cabecalhos);
    curl_easy_cleanup(h);
  }
  static size_t Grava(char* p, size_t s, size_t n, void* d)
  {
    static_cast<QByteArray*>(d)->append(p, qsizetype(s * n));
    return s * n;
  }
  static size_t Le(char* p, size_t s, size_t n, void* d)
  {
    auto* fonte = static_cast<QByteArray*>(d);
    const size_t k = std::min(size_t(fonte->size()), s * n);
    memcpy(p, fonte->constData(), k);
    fonte->remove(0, qsizetype(k));
    return k;
  }
  void Opt(CURLoption o, const QString& v) { curl_easy_setopt(h, o, v.toUtf8().constData()); }
  long Status()
  {
    long s = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &s);
    return s;
  }
  CURL* h;
  curl_slist* lista = nullptr;
  curl_slist* cabecalhos = nullptr;
  QByteArray resposta;
  char erro[CURL_ERROR_SIZE] = {};
};

// --- SMTP

TEST(FakeSmtp, RecordsTheEnvelopeAndTheMessageOfEachMail)
{
  FakeSmtp smtp;
  smtp.ExigeLogin(QStringLiteral("loja@exemplo.com.br"), QStringLiteral("s3nha"));

  struct Caso {
    const char* senha;
    CURLcode esperado;
  } casos[] = {{"errada", CURLE_LOGIN_DENIED}, {"s3nha", CURLE_OK}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.senha);
    Curl c;
    c.Opt(CURLOPT_URL, QStringLiteral("smtp://127.0.0.1:%1/caixa01").arg(smtp.Port()));
    c.Opt(CURLOPT_USERNAME, QStringLiteral("loja@exemplo.com.br"));
    c.Opt(CURLOPT_PASSWORD, QString::fromUtf8(caso.senha));
    c.Opt(CURLOPT_MAIL_FROM, QStringLiteral("<loja@exemplo.com.br>"));
    c.lista = curl_slist_append(c.lista, "<contador@exemplo.com.br>");
    c.lista = curl_slist_append(c.lista, "<dono@exemplo.com.br>");
    curl_easy_setopt(c.h, CURLOPT_MAIL_RCPT, c.lista);
    QByteArray corpo = "Subject: XML do dia\r\n\r\nSegue.\r\n.linha com ponto\r\n";
    curl_easy_setopt(c.h, CURLOPT_READFUNCTION, &Curl::Le);
    curl_easy_setopt(c.h, CURLOPT_READDATA, &corpo);
    curl_easy_setopt(c.h, CURLOPT_UPLOAD, 1L);
    EXPECT_EQ(curl_easy_perform(c.h), caso.esperado) << c.erro;
  }

  const auto m = smtp.mensagens.Todos();
  ASSERT_EQ(m.size(), 1u) << "only the mail with the right password arrives";
  EXPECT_EQ(m[0].Helo, "caixa01");
  EXPECT_EQ(m[0].Usuario, "loja@exemplo.com.br");
  EXPECT_EQ(m[0].De, "loja@exemplo.com.br");
  EXPECT_EQ(m[0].Para, QStringList({"contador@exemplo.com.br", "dono@exemplo.com.br"}));
  EXPECT_EQ(m[0].Dados, "Subject: XML do dia\r\n\r\nSegue.\r\n.linha com ponto\r\n")
      << "the dot libcurl doubles at a line start is taken off again";
}

// --- HTTPS

class FakeHttpsTest : public testing::Test {
protected:
  static void SetUpTestSuite() { certs = std::make_unique<CertificadosTeste>(bvtest::TempDir() + "/pki"); }
  static void TearDownTestSuite() { certs.reset(); }
  static std::unique_ptr<CertificadosTeste> certs;
};
std::unique_ptr<CertificadosTeste> FakeHttpsTest::certs;

TEST_F(FakeHttpsTest, RecordsTheRequestAndAnswersTheCannedResponse)
{
  FakeHttps https(*certs);
  RespostaHttp r;
  r.Status = 201;
  r.Corpo = R"({"status":"ATIVA"})";
  r.TipoConteudo = "application/json";
  r.Cabecalhos.append(qMakePair(QByteArray("X-Lote"), QByteArray("7")));
  https.Responde("POST", "/v2/cob", r);

  Curl c;
  c.Opt(CURLOPT_URL, https.Url() + QStringLiteral("/v2/cob?txid=abc"));
  c.Opt(CURLOPT_CAINFO, certs->Ca);
  c.cabecalhos = curl_slist_append(c.cabecalhos, "Authorization: Bearer token-de-teste");
  c.cabecalhos = curl_slist_append(c.cabecalhos, "Content-Type: application/json");
  curl_easy_setopt(c.h, CURLOPT_HTTPHEADER, c.cabecalhos);
  const QByteArray corpo = R"({"valor":{"original":"12.50"}})";
  curl_easy_setopt(c.h, CURLOPT_POSTFIELDS, corpo.constData());
  ASSERT_EQ(curl_easy_perform(c.h), CURLE_OK) << c.erro;
  EXPECT_EQ(c.Status(), 201);
  EXPECT_EQ(c.resposta, r.Corpo);

  Curl nada;
  nada.Opt(CURLOPT_URL, https.Url() + QStringLiteral("/outro"));
  nada.Opt(CURLOPT_CAINFO, certs->Ca);
  ASSERT_EQ(curl_easy_perform(nada.h), CURLE_OK) << nada.erro;
  EXPECT_EQ(nada.Status(), 404) << "a path without an answer";

  const auto req = https.requisicoes.Todos();
  ASSERT_EQ(req.size(), 2u);
  EXPECT_EQ(req[0].Metodo, "POST");
  EXPECT_EQ(req[0].Alvo, "/v2/cob?txid=abc");
  EXPECT_EQ(req[0].Caminho, "/v2/cob");
  EXPECT_EQ(req[0].Cabecalho("authorization"), "Bearer token-de-teste");
  EXPECT_EQ(req[0].Cabecalho("Host"), QByteArray("localhost:") + QByteArray::number(https.Port()));
  EXPECT_EQ(req[0].Corpo, corpo);
  EXPECT_TRUE(req[0].SujeitoCliente.isEmpty());
  EXPECT_EQ(req[1].Metodo, "GET");
}

// The server is verified against the test CA, and a client certificate is checked when required.
TEST_F(FakeHttpsTest, VerificationAndClientCertificates)
{
  FakeHttps https(*certs);
  https.Responde("*", "/nfce", RespostaHttp{200, "ok", "text/plain", {}});
  const CertificadosTeste outra(bvtest::TempDir() + "/outra-pki");

  struct Caso {
    const char* nome;
    bool exige;
    const QString* ca;
    bool comCertificado;
    CURLcode esperado;
  } casos[] = {
      {"server unknown to the client's CA", false, &outra.Ca, false, CURLE_PEER_FAILED_VERIFICATION},
      {"no client certificate", true, &certs->Ca, false, CURLE_RECV_ERROR},
      {"client certificate", true, &certs->Ca, true, CURLE_OK},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    https.ExigeCertificadoCliente(caso.exige);
    Curl c;
    c.Opt(CURLOPT_URL, https.Url() + QStringLiteral("/nfce"));
    c.Opt(CURLOPT_CAINFO, *caso.ca);
    if (caso.comCertificado) {
      c.Opt(CURLOPT_SSLCERT, certs->ClientePfx);
      c.Opt(CURLOPT_SSLCERTTYPE, QStringLiteral("P12"));
      c.Opt(CURLOPT_KEYPASSWD, certs->SenhaPfx);
    }
    const CURLcode rc = curl_easy_perform(c.h);
    if (caso.esperado == CURLE_OK) {
      EXPECT_EQ(rc, CURLE_OK) << c.erro;
    } else {
      EXPECT_NE(rc, CURLE_OK);
    }
  }
  const auto req = https.requisicoes.Todos();
  ASSERT_EQ(req.size(), 1u) << "only the request with a client certificate gets through";
  EXPECT_TRUE(req[0].SujeitoCliente.contains("cliente-teste")) << req[0].SujeitoCliente.toStdString();
  EXPECT_GE(https.falhasTls.Count(), 1u) << "the refused handshake is recorded";
}

// --- serial device

TEST(FakeSerial, AnswersTheRequestAndRecordsWhatTheProgramSent)
{
  FakeSerial balanca;
  balanca.Responde(QByteArray("\x05"), QByteArray("\x02" "01.250\x03"));

  const int fd = ::open(balanca.Dispositivo().toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
  ASSERT_GE(fd, 0) << balanca.Dispositivo().toStdString();
  ASSERT_EQ(::write(fd, "\x05", 1), 1);
  QByteArray lido;
  while (lido.size() < 8) {
    pollfd p{fd, POLLIN, 0};
    ASSERT_EQ(::poll(&p, 1, 5000), 1) << "the fake answers within five seconds";
    char b[64];
    const ssize_t n = ::read(fd, b, sizeof b);
    ASSERT_GT(n, 0);
    lido.append(b, n);
  }
  EXPECT_EQ(lido, QByteArray("\x02" "01.250\x03"));

  balanca.Envia("\r\n");
  char crlf[2] = {};
  ASSERT_EQ(::read(fd, crlf, 2), 2);
  EXPECT_EQ(QByteArray(crlf, 2), "\r\n") << "raw line: CR LF pass unchanged";

  ASSERT_EQ(::write(fd, "P\r", 2), 2);
  ASSERT_TRUE(balanca.Espera(3));
  EXPECT_EQ(balanca.Recebido(), QByteArray("\x05" "P\r")) << "no echo, no translation";
  ::close(fd);
}

} // namespace

} // namespace test_fakes
