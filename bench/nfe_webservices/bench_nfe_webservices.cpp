// One NFC-e of 50 items written, signed, validated, wrapped, posted to the fake SEFAZ on loopback and its
// answer read, per document; beside the same post of the envelope the component sent, with libcurl alone.
// Both go through the same strict fake, so the difference is the component's own work.
// Ten NFC-e in a row over the connection the component keeps, and ten posts of one envelope each on a new
// connection beside ten on the kept one, with the fake's count of connections and TLS handshakes.
// And the QR-code text of that NFC-e from the services table the program carries, beside the same text
// built from an address already at hand (its SHA-1 over the fields and the CSC).
#include "fiscal/nfe/webservices/KitNFe.NotasFiscais.h"
#include "fiscal/nfe/webservices/KitNFe.WebServices.h"
#include "platform/net/bvHttpsCliente.h"
#include "support/bvTestDb.h"
#include "support/fakes/bvFakeSefaz.h"
#include "support/bvBench.h"
#include "support/bvBenchQt.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <memory>
#include <stdexcept>

using namespace kit;

namespace {

struct Ambiente {
  bvtest::fakes::CertificadosTeste certs{bvtest::TempDir() + QStringLiteral("/certificados")};
  bvtest::fakes::FakeSefaz sefaz{certs, QStringLiteral(BV_SOURCE_DIR "/resources/Schemas/NFe")};
  QString documento; // the golden NFC-e with its item repeated to 50
};

Ambiente& Amb()
{
  static Ambiente a;
  if (a.documento.isEmpty()) {
    a.sefaz.ConfereAtraso = false; // the golden document keeps its own date
    QFile f(QStringLiteral(BV_GOLDEN_DIR "/nfce-simples-nacional.xml"));
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("golden");
    QString t = QString::fromUtf8(f.readAll());
    const QRegularExpression det(QStringLiteral("<det nItem=\"1\">.*?</det>"),
                                 QRegularExpression::DotMatchesEverythingOption);
    const QString item = det.match(t).captured(0);
    QString itens;
    for (int i = 1; i <= 50; ++i) {
      QString d = item;
      itens += d.replace(QStringLiteral("nItem=\"1\""), QStringLiteral("nItem=\"%1\"").arg(i));
    }
    t.replace(QRegularExpression(QStringLiteral("<det nItem=.*</det>"),
                                 QRegularExpression::DotMatchesEverythingOption),
              itens);
    a.documento = t;
  }
  return a;
}

std::unique_ptr<TKitNFe> Componente()
{
  auto& a = Amb();
  auto k = std::make_unique<TKitNFe>();
  auto& c = k->Configuracoes();
  c.Geral().SetSSLLib(libOpenSSL);
  c.Geral().SetModeloDF(moNFCe);
  c.Geral().SetCSC(QStringLiteral("A1B2C3D4E5F6G7H8I9J0K1L2M3N4O5P6"));
  c.Geral().SetIdCSC(QStringLiteral("000001"));
  c.Geral().Salvar = false;
  c.Certificados().SetArquivoPFX(a.certs.ClientePfx);
  c.Certificados().SetSenha(a.certs.SenhaPfx.toUtf8());
  c.WebServices().SetUF(QStringLiteral("SP"));
  c.WebServices().Ambiente = taProducao;
  c.WebServices().SetArquivoCA(a.certs.Ca);
  c.Arquivos().SetPathSchemas(QStringLiteral(BV_SOURCE_DIR "/resources/Schemas/NFe"));
  c.Arquivos().SetIniServicos(a.sefaz.GravaTabelaServicos(bvtest::TempDir() + QStringLiteral("/tabela")));
  c.Arquivos().Salvar = false;
  return k;
}

void BM_ComponenteAutorizaNFCe(benchmark::State& state)
{
  auto k = Componente();
  for (auto _ : state) {
    k->NotasFiscais().Clear();
    k->NotasFiscais().LoadFromString(Amb().documento);
    auto& n = k->NotasFiscais().Items(0);
    n.NFe().signature.Clear();
    n.NFe().infNFeSupl.qrCode.clear();
    Amb().sefaz.chaves.Clear(); // the same document each time, to a SEFAZ that has not seen it
    if (!k->Enviar(QStringLiteral("1"), false, true, true)) state.SkipWithError("not authorised");
    benchmark::DoNotOptimize(n.XMLOriginal());
  }
  if (Amb().sefaz.problemas.Count() > 0) state.SkipWithError("the fake refused a request");
}
BENCHMARK(BM_ComponenteAutorizaNFCe)->Unit(benchmark::kMillisecond)->MinTime(bvbench::TempoMinimo(3.0));

size_t Ignora(char*, size_t s, size_t n, void*)
{
  return s * n;
}

// The authorisation envelope the component sends for the golden document, as the fake received it; empty
// when none came.
QByteArray EnvelopeDoComponente()
{
  auto& a = Amb();
  auto k = Componente();
  k->NotasFiscais().LoadFromString(a.documento);
  k->NotasFiscais().Items(0).NFe().signature.Clear();
  a.sefaz.requisicoes.Clear();
  a.sefaz.chaves.Clear();
  k->Enviar(QStringLiteral("1"), false, true, true);
  const auto reqs = a.sefaz.requisicoes.Todos();
  return reqs.empty() ? QByteArray() : reqs.back().Envelope;
}

void BM_CurlPostaOMesmoEnvelope(benchmark::State& state)
{
  auto& a = Amb();
  const QByteArray corpo = EnvelopeDoComponente();
  if (corpo.isEmpty()) {
    state.SkipWithError("no envelope");
    return;
  }
  const QByteArray url = (a.sefaz.Url() + QStringLiteral("/ws/NFeAutorizacao4.asmx")).toUtf8();
  const QByteArray cert = a.certs.ClienteCert.toUtf8(), chave = a.certs.ClienteChave.toUtf8(),
                   ca = a.certs.Ca.toUtf8();
  for (auto _ : state) {
    CURL* c = curl_easy_init();
    curl_slist* h = curl_slist_append(
        nullptr, "Content-Type: application/soap+xml; charset=utf-8;action=\""
                 "http://www.portalfiscal.inf.br/nfe/wsdl/NFeAutorizacao4/nfeAutorizacaoLoteZIP\"");
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, corpo.constData());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, long(corpo.size()));
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, h);
    curl_easy_setopt(c, CURLOPT_SSLCERT, cert.constData());
    curl_easy_setopt(c, CURLOPT_SSLKEY, chave.constData());
    curl_easy_setopt(c, CURLOPT_CAINFO, ca.constData());
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Ignora);
    if (curl_easy_perform(c) != CURLE_OK) state.SkipWithError("curl failed");
    curl_slist_free_all(h);
    curl_easy_cleanup(c);
  }
}
BENCHMARK(BM_CurlPostaOMesmoEnvelope)->Unit(benchmark::kMillisecond)->MinTime(bvbench::TempoMinimo(3.0));

// Ten NFC-e sent back to back by the component, as a till sends its sales: over one kept connection, one
// TLS handshake for the ten. The connections, full and resumed handshakes are counted by the fake SEFAZ,
// per ten; each ten starts with no connection kept and no TLS session to resume.
void BM_DezNFCeNumaConexao(benchmark::State& state)
{
  auto& a = Amb();
  auto k = Componente();
  a.sefaz.Https().ConexoesPersistentes(true);
  const int conexoes = a.sefaz.Https().ConexoesAceitas(), retomadas = a.sefaz.Https().SessoesRetomadas();
  for (auto _ : state) {
    state.PauseTiming();
    bv::net::FechaHttpsMantidas();
    state.ResumeTiming();
    for (int i = 0; i < 10; ++i) {
      k->NotasFiscais().Clear();
      k->NotasFiscais().LoadFromString(a.documento);
      auto& n = k->NotasFiscais().Items(0);
      n.NFe().signature.Clear();
      n.NFe().infNFeSupl.qrCode.clear();
      a.sefaz.chaves.Clear();
      if (!k->Enviar(QStringLiteral("1"), false, true, true)) state.SkipWithError("not authorised");
    }
  }
  const int c = a.sefaz.Https().ConexoesAceitas() - conexoes, r = a.sefaz.Https().SessoesRetomadas() - retomadas;
  state.counters["conexoes"] = benchmark::Counter(c, benchmark::Counter::kAvgIterations);
  state.counters["handshakes"] = benchmark::Counter(c - r, benchmark::Counter::kAvgIterations);
  state.counters["retomadas"] = benchmark::Counter(r, benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(state.iterations() * 10);
  a.sefaz.Https().ConexoesPersistentes(false);
  bv::net::FechaHttpsMantidas();
  if (a.sefaz.problemas.Count() > 0) state.SkipWithError("the fake refused a request");
}
BENCHMARK(BM_DezNFCeNumaConexao)->Unit(benchmark::kMillisecond)->MinTime(bvbench::TempoMinimo(3.0));

// The same envelope posted ten times by the client layer: each on a connection of its own (a full TLS
// handshake each, as every send went before) or on the kept one, side by side; counted by the server. The
// server is the fake SEFAZ (its checks of each envelope, xmlsec1 among them, take most of the time), or a
// bare HTTPS server with the same certificates that answers at once, so the connection's own cost shows.
void BM_DezEnvelopes(benchmark::State& state)
{
  const bool mantida = state.range(0) != 0, sefaz = state.range(1) == 0;
  state.SetLabel(QStringLiteral("%1, %2")
                     .arg(mantida ? QLatin1String("conexao mantida") : QLatin1String("conexao nova por envio"),
                          sefaz ? QLatin1String("SEFAZ") : QLatin1String("https nu"))
                     .toStdString());
  auto& a = Amb();
  const QByteArray corpo = EnvelopeDoComponente();
  if (corpo.isEmpty()) {
    state.SkipWithError("no envelope");
    return;
  }
  std::unique_ptr<bvtest::fakes::FakeHttps> nu;
  if (!sefaz) {
    nu = std::make_unique<bvtest::fakes::FakeHttps>(a.certs);
    nu->ExigeCertificadoCliente(true);
    bvtest::fakes::RespostaHttp r;
    r.Corpo = "ok";
    nu->Responde("POST", "/ws/NFeAutorizacao4.asmx", r);
  }
  bvtest::fakes::FakeHttps& servidor = sefaz ? a.sefaz.Https() : *nu;
  bv::net::RequisicaoHttps req;
  req.Metodo = "POST";
  req.Url = servidor.Url() + QStringLiteral("/ws/NFeAutorizacao4.asmx");
  req.Corpo = corpo;
  req.Cabecalhos = {{"Content-Type", "application/soap+xml; charset=utf-8;action=\""
                                     "http://www.portalfiscal.inf.br/nfe/wsdl/NFeAutorizacao4/nfeAutorizacaoLoteZIP\""}};
  QFile cert(a.certs.ClienteCert), chave(a.certs.ClienteChave);
  if (!cert.open(QIODevice::ReadOnly) || !chave.open(QIODevice::ReadOnly)) {
    state.SkipWithError("client certificate");
    return;
  }
  req.CertificadoPem = cert.readAll();
  req.ChavePem = chave.readAll();
  req.CaCertificados = a.certs.Ca;
  req.TempoLimiteMs = 30000;
  servidor.ConexoesPersistentes(mantida);
  bv::net::FechaHttpsMantidas();
  const int conexoes = servidor.ConexoesAceitas(), retomadas = servidor.SessoesRetomadas();
  for (auto _ : state) {
    state.PauseTiming();
    bv::net::FechaHttpsMantidas();
    state.ResumeTiming();
    for (int i = 0; i < 10; ++i) {
      a.sefaz.chaves.Clear();
      const auto r = mantida ? bv::net::ExecutaHttpsMantida(req) : bv::net::ExecutaHttps(req);
      if (r.Status != 200) state.SkipWithError("no answer");
    }
  }
  const int c = servidor.ConexoesAceitas() - conexoes, r = servidor.SessoesRetomadas() - retomadas;
  state.counters["conexoes"] = benchmark::Counter(c, benchmark::Counter::kAvgIterations);
  state.counters["handshakes"] = benchmark::Counter(c - r, benchmark::Counter::kAvgIterations);
  state.counters["retomadas"] = benchmark::Counter(r, benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(state.iterations() * 10);
  servidor.ConexoesPersistentes(false);
  bv::net::FechaHttpsMantidas();
  if (a.sefaz.problemas.Count() > 0) state.SkipWithError("the fake refused a request");
}
BENCHMARK(BM_DezEnvelopes)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(bvbench::TempoMinimo(3.0));

void BM_TextoQRCode(benchmark::State& state)
{
  auto k = Componente();
  k->Configuracoes().Arquivos().SetIniServicos(bvtest::TempDir() + QStringLiteral("/sem-tabela/nada.ini"));
  k->NotasFiscais().LoadFromString(Amb().documento);
  const auto& nfe = k->NotasFiscais().Items(0).NFe();
  for (auto _ : state) {
    const QString texto = k->GetURLQRCode(nfe);
    if (!texto.startsWith(QLatin1String("https://"))) state.SkipWithError("no QR-code address");
    benchmark::DoNotOptimize(texto);
  }
}
BENCHMARK(BM_TextoQRCode)->Unit(benchmark::kMicrosecond);

// The floor: the same kind of text from an address at hand.
void BM_TextoQRCode_EnderecoAMao(benchmark::State& state)
{
  const QString url =
      QStringLiteral("https://www.nfce.fazenda.sp.gov.br/NFCeConsultaPublica/Paginas/ConsultaQRCode.aspx");
  const QString chave = QStringLiteral("35240112345678000195650010000000011000000010");
  const QString csc = QStringLiteral("A1B2C3D4E5F6G7H8I9J0K1L2M3N4O5P6");
  for (auto _ : state) {
    const QString campos = chave + QStringLiteral("|2|1|1");
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash((campos + csc).toUtf8(), QCryptographicHash::Sha1).toHex().toUpper());
    const QString texto = url + QStringLiteral("?p=") + campos + u'|' + hash;
    benchmark::DoNotOptimize(texto);
  }
}
BENCHMARK(BM_TextoQRCode_EnderecoAMao)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
  return bvbench::RodaComQt(argc, argv);
}
