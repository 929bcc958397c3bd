#include "pix/KitPIXPSPComum.h"
#include "pix/KitPIXPSPs.h"
#include "pix/KitPixEndPointCobV.h"
#include "pix/KitPixEndPoints.h"

#include "support/bvTestDb.h"
#include "support/bvTestFuso.h"
#include "support/fakes/bvFakeHttps.h"
#include "support/fakes/bvFakeMercadoPagoPix.h"
#include "support/fakes/bvFakePsp.h"

#include <QByteArrayList>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrlQuery>

#include <openssl/pem.h>
#include <openssl/x509.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <optional>

namespace test_provedores {

using namespace kit::pix;
using bvtest::fakes::CertificadosDoBinario;
using bvtest::fakes::CertificadosTeste;
using bvtest::fakes::FakeMercadoPagoPix;
using bvtest::fakes::FakePsp;
using bvtest::fakes::PerfilPsp;

namespace {

// One driver of each provider as the program makes it (ProvedoresPSP), kept so that a test can point its
// addresses at a fake; chosen by the provider's name as the settings give it and configured as the program
// configures its driver.
class TKitPSPsDoCaixa {
  std::vector<TKitPSPProvedor> provedores_ = ProvedoresPSP();
  std::vector<std::unique_ptr<TKitPSP>> drivers_ = [this] {
    std::vector<std::unique_ptr<TKitPSP>> r;
    for (const TKitPSPProvedor& p : provedores_)
      r.push_back(p.Cria());
    return r;
  }();
  template <class T>
  T& De(const char* nome)
  {
    return dynamic_cast<T&>(*Driver(QString::fromUtf8(nome)));
  }

public:
  TKitPSPBancoDoBrasil& BancoDoBrasil = De<TKitPSPBancoDoBrasil>("Banco do Brasil");
  TKitPSPItau& Itau = De<TKitPSPItau>("Itaú");
  TKitPSPSantander& Santander = De<TKitPSPSantander>("Santander");
  TKitPSPSicredi& Sicredi = De<TKitPSPSicredi>("Sicredi");
  TKitPSPSicoob& Sicoob = De<TKitPSPSicoob>("Sicoob");
  TKitPSPPagSeguro& PagSeguro = De<TKitPSPPagSeguro>("PagSeguro");
  TKitPSPBradesco& Bradesco = De<TKitPSPBradesco>("Bradesco");
  TKitPSPInter& Inter = De<TKitPSPInter>("Inter");
  TKitPSPMercadoPago& MercadoPago = De<TKitPSPMercadoPago>("Mercado Pago");

  TKitPSP* Driver(const QString& nome)
  {
    const TKitPSPProvedor* p = ProvedorPSP(provedores_, nome);
    return p ? drivers_[size_t(p - provedores_.data())].get() : nullptr;
  }
  TKitPSP& Escolhe(TKitPixCD& pix, const TKitPSPConfiguracao& c)
  {
    const TKitPSPProvedor* p = ProvedorPSP(provedores_, c.Psp);
    if (!p) throw std::invalid_argument("no driver named " + c.Psp.toStdString());
    TKitPSP& psp = *Driver(c.Psp);
    TKitPSPConfiguracao d = c;
    d.ComSegredo = p->ClientSecret;
    d.PFX = p->PFX;
    ConfiguraPSP(psp, d);
    pix.SetPSP(&psp);
    return psp;
  }
};

const QString kCnpjSoftwareHouse = QStringLiteral("12345678000195");
const QString kChaveDev = QStringLiteral("d27b3a7f0a1b2c3d4e5f60718293a4b5");

// One provider as the shop configures it, and how its PSP behaves.
struct Provedor {
  QString psp;
  std::optional<PerfilPsp> perfil; // none: Mercado Pago's payments API
  // Points the driver's addresses at the fake.
  std::function<void(TKitPSPsDoCaixa&, const QString& url)> enderecos;
};

PerfilPsp Perfil(const char* nome, QByteArray token, QByteArray base, PerfilPsp::Token forma)
{
  PerfilPsp p;
  p.Nome = QString::fromUtf8(nome);
  p.CaminhoToken = std::move(token);
  p.BaseApi = std::move(base);
  p.FormaToken = forma;
  p.ExigeCertificado = true;
  return p;
}

std::vector<Provedor> Provedores()
{
  using T = PerfilPsp::Token;
  std::vector<Provedor> r;
  {
    PerfilPsp p = Perfil("bb", "/oauth/token", "/pix/v2", T::Basic);
    p.Cabecalhos = {{"x-bb-portal-devx-cnpj-parceiro", kCnpjSoftwareHouse}};
    p.QueryApi = {{"gw-dev-app-key", kChaveDev}};
    p.Devolucao200 = true;
    p.NomeCopiaECola = "textoImagemQRcode";
    r.push_back({"Banco do Brasil", p, [](TKitPSPsDoCaixa& d, const QString& u) {
                   d.BancoDoBrasil.URLProducaoV2 = u;
                   d.BancoDoBrasil.URLTokenProducao = u;
                 }});
  }
  {
    PerfilPsp p = Perfil("itau", "/as/token.oauth2", "/pix_recebimentos/v2", T::Formulario);
    p.EscopoNoToken = false;
    p.Cabecalhos = {{"x-itau-correlationID", "\\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\}"}, {"x-itau-apikey", "loja-teste-id"}};
    r.push_back({"Itaú", p, [](TKitPSPsDoCaixa& d, const QString& u) {
                   d.Itau.URLSegurancaProducao = u;
                   d.Itau.URLApiProducao = u;
                 }});
  }
  {
    PerfilPsp p = Perfil("santander", "/oauth/token", "/api/v1", T::Formulario);
    p.EscopoNoToken = false;
    p.GrantNaQuery = true;
    p.ClientIdNaResposta = true;
    p.SoPutCria = true;
    r.push_back({"Santander", p, [](TKitPSPsDoCaixa& d, const QString& u) { d.Santander.URLProducaoSantander = u; }});
  }
  {
    PerfilPsp p = Perfil("sicredi", "/oauth/token", "/api/v2", T::Basic);
    p.Devolucao200 = true;
    r.push_back({"Sicredi", p, [](TKitPSPsDoCaixa& d, const QString& u) { d.Sicredi.URLProducaoSicredi = u; }});
  }
  {
    PerfilPsp p = Perfil("sicoob", "/auth/realms/cooperado/protocol/openid-connect/token", "/pix/api/v2", T::SemSegredo);
    p.Cabecalhos = {{"client_id", "loja-teste-id"}};
    p.Devolucao200 = true;
    p.NomeCopiaECola = "brcode";
    r.push_back({"Sicoob", p, [](TKitPSPsDoCaixa& d, const QString& u) {
                   d.Sicoob.URLProducaoSicoob = u;
                   d.Sicoob.URLAutenticacaoSicoob = u;
                 }});
  }
  {
    PerfilPsp p = Perfil("pagseguro", "/secure/pix/oauth2", "/secure/instant-payments", T::BasicJson);
    p.SoPutCria = true;
    r.push_back({"PagSeguro", p, [](TKitPSPsDoCaixa& d, const QString& u) { d.PagSeguro.URLSeguraProducao = u + "/secure"; }});
  }
  {
    PerfilPsp p = Perfil("bradesco", "/oauth/token", "/v2", T::BasicSoGrant);
    p.EscopoNoToken = false;
    p.Cria200 = true;
    p.Devolucao200 = true;
    r.push_back({"Bradesco", p, [](TKitPSPsDoCaixa& d, const QString& u) { d.Bradesco.URLApiQRCode = u; }});
  }
  {
    PerfilPsp p = Perfil("inter", "/oauth/v2/token", "/pix/v2", T::Formulario);
    r.push_back({"Inter", p, [](TKitPSPsDoCaixa& d, const QString& u) {
                   d.Inter.URLProducaoInter = u;
                 }});
  }
  r.push_back({"Mercado Pago", std::nullopt, [](TKitPSPsDoCaixa& d, const QString& u) { d.MercadoPago.URLProducao = u; }});
  return r;
}

// The settings of the shop for any provider (each driver takes what it uses).
TKitPSPConfiguracao Configuracao(const QString& psp)
{
  TKitPSPConfiguracao c;
  c.Psp = psp;
  c.ChavePix = QStringLiteral("123e4567-e89b-12d3-a456-426614174000");
  c.ClientId = QStringLiteral("loja-teste-id");
  c.ClientSecret = QStringLiteral("s3gr3d0-cl13nt3-t3st3");
  c.ConsumerKey = c.ClientId; // Santander's names of the same pair
  c.ConsumerSecret = c.ClientSecret;
  c.DeveloperApplicationKey = kChaveDev;
  c.AccessToken = QStringLiteral("APP_USR-teste-123");
  c.ArquivoPFX = CertificadosDoBinario().ClientePfx;
  c.SenhaPFX = CertificadosDoBinario().SenhaPfx.toUtf8();
  c.ArquivoCertificado = CertificadosDoBinario().ClienteCert;
  c.ArquivoChavePrivada = CertificadosDoBinario().ClienteChave;
  return c;
}

// The till's PIX component in production, logging everything.
struct Caixa {
  QStringList log;
  TKitPixCD pix;
  TKitPSPsDoCaixa psps;
  Caixa()
  {
    pix.Recebedor.SetNome(QStringLiteral("LOJA TESTE"));
    pix.Recebedor.SetCidade(QStringLiteral("CURITIBA"));
    pix.Ambiente = TKitPixCDAmbiente::ambProducao;
    pix.DadosAutomacao.CNPJSoftwareHouse = kCnpjSoftwareHouse;
    pix.TimeOut = 10000;
    pix.NivelLog = 4;
    pix.QuandoGravarLog = [this](const QString& l, bool&) { log << l; };
  }
  // An immediate charge of the amount without a txid; the txid the provider gave.
  QString Cobra(Currency valor)
  {
    TKitPixEndPointCob& cob = *pix.PSP()->epCob;
    cob.CobSolicitada.Clear();
    cob.CobSolicitada.Setchave(pix.PSP()->ChavePIX());
    cob.CobSolicitada.calendario.expiracao = 3600;
    cob.CobSolicitada.valor.original = valor;
    if (!cob.CriarCobrancaImediata({})) {
      ADD_FAILURE() << cob.Problema.AsJSON().toStdString();
      return {};
    }
    return cob.CobGerada.txId();
  }
  // The Mercado Pago driver, its address the fake's and trusting the fake's authority.
  TKitPSPMercadoPago& MercadoPago(const QString& url)
  {
    psps.MercadoPago.URLProducao = url;
    auto& mp = dynamic_cast<TKitPSPMercadoPago&>(psps.Escolhe(pix, Configuracao("Mercado Pago")));
    mp.ArquivoCA = CertificadosDoBinario().Ca;
    return mp;
  }
};

} // namespace

TEST(Provedores, CadaPspAutenticaCobraVePagoEDevolve)
{
  for (const Provedor& p : Provedores()) {
    SCOPED_TRACE(p.psp.toStdString());
    std::unique_ptr<FakePsp> fake;
    std::unique_ptr<FakeMercadoPagoPix> mp;
    QString url;
    if (p.perfil) {
      fake = std::make_unique<FakePsp>(CertificadosDoBinario(), *p.perfil);
      url = fake->https.Url();
    } else {
      mp = std::make_unique<FakeMercadoPagoPix>(CertificadosDoBinario());
      url = mp->Url();
    }
    Caixa c;
    p.enderecos(c.psps, url);
    TKitPSP& psp = c.psps.Escolhe(c.pix, Configuracao(p.psp));
    ASSERT_EQ(c.pix.PSP(), &psp);
    psp.ArquivoCA = CertificadosDoBinario().Ca;
    // No key of the provider's locations is stored: the signed payload is checked by its key set.
    ASSERT_TRUE(psp.ChavePublicaLocation.isEmpty());

    const QString txid = c.Cobra(Currency(42.5));
    ASSERT_FALSE(txid.isEmpty());
    if (fake) {
      int jwks = 0;
      for (const auto& r : fake->https.requisicoes.Todos()) jwks += r.Metodo == "GET" && r.Caminho == "/jwks";
      EXPECT_EQ(jwks, 1);
    }
    TKitPixEndPointCob& cob = *psp.epCob;
    EXPECT_EQ(cob.CobGerada.status, TKitPIXStatusCobranca::stcATIVA);
    EXPECT_EQ(cob.CobGerada.valor.original, Currency(42.5));
    EXPECT_FALSE(cob.CobGerada.pixCopiaECola.isEmpty());

    // The payer pays; the till sees the charge concluded with its PIX.
    if (fake)
      fake->Paga(txid);
    else
      mp->Paga(txid);
    ASSERT_TRUE(cob.ConsultarCobrancaImediata(txid)) << cob.Problema.AsJSON().toStdString();
    EXPECT_EQ(cob.CobCompleta.status, TKitPIXStatusCobranca::stcCONCLUIDA);
    ASSERT_EQ(cob.CobCompleta.pix.Count(), 1);
    EXPECT_EQ(cob.CobCompleta.pix.Items(0).valor, Currency(42.5));
    // Under Mercado Pago the payment id stands for the end-to-end id.
    const QString e2e = fake ? cob.CobCompleta.pix.Items(0).endToEndId() : txid;

    TKitPixEndPointPix& ep = *psp.epPix;
    ep.DevolucaoSolicitada.Clear();
    ep.DevolucaoSolicitada.valor = Currency(42.5);
    ep.DevolucaoSolicitada.natureza = TKitPIXNaturezaDevolucao::ndORIGINAL;
    ASSERT_TRUE(ep.SolicitarDevolucaoPix(e2e, QStringLiteral("D1"))) << ep.Problema.AsJSON().toStdString();
    EXPECT_EQ(ep.Devolucao.valor, Currency(42.5));
    EXPECT_NE(ep.Devolucao.status, TKitPIXStatusDevolucao::stdNAO_REALIZADO);

    if (fake) {
      EXPECT_EQ(fake->TokensEmitidos(), 1);
      EXPECT_TRUE(fake->Violacoes().isEmpty()) << fake->Violacoes().join('\n').toStdString();
    } else {
      EXPECT_TRUE(mp->Violacoes().isEmpty()) << mp->Violacoes().join('\n').toStdString();
    }
    // Nothing secret reached the log.
    const QString log = c.log.join('\n');
    const TKitPSPConfiguracao cfg = Configuracao(p.psp);
    for (const QString& segredo : {cfg.ClientSecret, cfg.AccessToken, QString::fromUtf8(cfg.SenhaPFX), kChaveDev,
                                   QString::fromLatin1(PIXCredencialBasic(cfg.ClientId, cfg.ClientSecret).mid(6))})
      EXPECT_FALSE(log.contains(segredo)) << segredo.toStdString();
    static const QRegularExpression token(QStringLiteral("tok-[0-9a-f]{8}"));
    EXPECT_FALSE(log.contains(token));
  }
}

// Bradesco and PagSeguro speak HTTP/1.1 from their token request on: their requests offer no HTTP/2 in the
// handshake; a driver that does not ask it (Inter) offers HTTP/2 too.
TEST(Provedores, BradescoEPagSeguroFalamHttp11)
{
  for (const char* nome : {"Bradesco", "PagSeguro", "Inter"}) {
    SCOPED_TRACE(nome);
    const QString psp = QString::fromUtf8(nome);
    std::optional<Provedor> p;
    for (const Provedor& q : Provedores())
      if (q.psp == psp) p = q;
    ASSERT_TRUE(p && p->perfil);
    FakePsp fake(CertificadosDoBinario(), *p->perfil);
    Caixa c;
    p->enderecos(c.psps, fake.https.Url());
    TKitPSP& driver = c.psps.Escolhe(c.pix, Configuracao(psp));
    driver.ArquivoCA = CertificadosDoBinario().Ca;
    driver.ChavePublicaLocation = fake.ChavePublicaPem();
    const QString txid = c.Cobra(Currency(3.5));
    ASSERT_FALSE(txid.isEmpty());
    ASSERT_TRUE(driver.epCob->ConsultarCobrancaImediata(txid)) << driver.epCob->Problema.AsJSON().toStdString();
    const auto recebidas = fake.https.requisicoes.Todos();
    ASSERT_EQ(recebidas.size(), 4u); // token, charge, its location, the query
    const QList<QByteArray> esperado =
        psp == QLatin1String("Inter") ? QList<QByteArray>{"h2", "http/1.1"} : QList<QByteArray>{"http/1.1"};
    for (const auto& r : recebidas) {
      EXPECT_EQ(r.Versao, "HTTP/1.1") << r.Caminho.constData();
      EXPECT_EQ(r.AlpnOferecido, esperado) << r.Caminho.constData();
    }
    EXPECT_TRUE(fake.Violacoes().isEmpty()) << fake.Violacoes().join('\n').toStdString();
  }
}

} // namespace test_provedores

namespace test_provedores {

using bvtest::Fuso;

TEST(Provedores, TrocarOPspNasConfiguracoesValeNaProximaCobranca)
{
  FakePsp bb(CertificadosDoBinario(), Provedores()[0].perfil.value());
  FakePsp inter(CertificadosDoBinario(), Provedores()[7].perfil.value());
  Caixa c;
  c.psps.BancoDoBrasil.URLProducaoV2 = c.psps.BancoDoBrasil.URLTokenProducao = bb.https.Url();
  c.psps.Inter.URLProducaoInter = inter.https.Url();
  for (TKitPSP* p : {static_cast<TKitPSP*>(&c.psps.BancoDoBrasil), static_cast<TKitPSP*>(&c.psps.Inter)}) {
    p->ArquivoCA = CertificadosDoBinario().Ca;
    p->ChavePublicaLocation = p == &c.psps.Inter ? inter.ChavePublicaPem() : bb.ChavePublicaPem();
  }
  TKitPSPConfiguracao cfg = Configuracao(QStringLiteral("Banco do Brasil"));
  c.psps.Escolhe(c.pix, cfg);
  ASSERT_FALSE(c.Cobra(Currency(10)).isEmpty());
  cfg.Psp = QStringLiteral("inter"); // the name is compared whole: no provider
  EXPECT_THROW(c.psps.Escolhe(c.pix, cfg), std::invalid_argument);
  cfg.Psp = QStringLiteral("Inter");
  c.psps.Escolhe(c.pix, cfg);
  EXPECT_EQ(c.pix.PSP(), &c.psps.Inter);
  ASSERT_FALSE(c.Cobra(Currency(11)).isEmpty());
  // Choosing the same provider again keeps its token.
  c.psps.Escolhe(c.pix, cfg);
  ASSERT_FALSE(c.Cobra(Currency(12)).isEmpty());
  EXPECT_EQ(bb.TokensEmitidos(), 1);
  EXPECT_EQ(inter.TokensEmitidos(), 1);
  EXPECT_EQ(inter.https.requisicoes.Todos().size(), 3u + 2u); // token, two charges and their location checks
}

// Given a PKCS#12 and a PEM pair, only the PKCS#12 goes to the TLS layer, unless the driver does not use one:
// Santander's sandbox takes the pair; its pre-production, like production, the PKCS#12.
TEST(Provedores, UmPfxEUmParPemSoOPfxSalvoQuandoOProvedorNaoOUsa)
{
  TKitPixCD pix;
  TKitPSPSantander santander;
  pix.SetPSP(&santander);
  santander.SetArquivoPFX(CertificadosDoBinario().ClientePfx);
  santander.SetSenhaPFX(CertificadosDoBinario().SenhaPfx.toUtf8());
  santander.SetArquivoCertificado(CertificadosDoBinario().ClienteCert);
  santander.SetArquivoChavePrivada(CertificadosDoBinario().ClienteChave);
  for (const auto ambiente : {TKitPixCDAmbiente::ambProducao, TKitPixCDAmbiente::ambPreProducao, TKitPixCDAmbiente::ambTeste}) {
    SCOPED_TRACE(int(ambiente));
    pix.Ambiente = ambiente;
    santander.ConfigurarHeaders(QStringLiteral("POST"), QStringLiteral("https://pix.test/cob"));
    const bool pfx = ambiente != TKitPixCDAmbiente::ambTeste;
    EXPECT_EQ(santander.Http.Pkcs12.isEmpty(), !pfx);
    EXPECT_EQ(santander.Http.CertificadoPem.isEmpty(), pfx);
    EXPECT_EQ(santander.Http.ChavePem.isEmpty(), pfx);
  }
  // Itaú sends a given PKCS#12 in every case: in the sandbox and on the certificate request too.
  TKitPSPItau itau;
  pix.SetPSP(&itau);
  itau.SetArquivoPFX(CertificadosDoBinario().ClientePfx);
  itau.SetSenhaPFX(CertificadosDoBinario().SenhaPfx.toUtf8());
  itau.SetArquivoCertificado(CertificadosDoBinario().ClienteCert);
  itau.SetArquivoChavePrivada(CertificadosDoBinario().ClienteChave);
  for (const auto& [ambiente, url] : std::vector<std::pair<TKitPixCDAmbiente, QString>>{
           {TKitPixCDAmbiente::ambTeste, "https://pix.test/cob"},
           {TKitPixCDAmbiente::ambProducao, "https://sts.test/seguranca/v1/certificado/solicitacao"},
           {TKitPixCDAmbiente::ambProducao, "https://pix.test/cob"}}) {
    SCOPED_TRACE(url.toStdString() + " " + std::to_string(int(ambiente)));
    pix.Ambiente = ambiente;
    itau.ConfigurarHeaders(QStringLiteral("POST"), url);
    EXPECT_FALSE(itau.Http.Pkcs12.isEmpty());
    EXPECT_TRUE(itau.Http.CertificadoPem.isEmpty());
    EXPECT_TRUE(itau.Http.ChavePem.isEmpty());
  }
  pix.SetPSP(nullptr);
}

TEST(Provedores, CertificadoAusenteOuIlegivelERecusadoComOCaminho)
{
  const QString pasta = QDir(bvtest::TempDir()).filePath("certificados-pix");
  QDir().mkpath(pasta);
  const QString invalido = pasta + "/invalido.pem";
  QFile f(invalido);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("nada aqui");
  f.close();
  const QString leitura = QStringLiteral("Não foi possível ler o arquivo %1"), conteudo = QStringLiteral("Certificado inválido no arquivo %1");
  for (const auto& [psp, arquivo, mensagem] : std::vector<std::tuple<QString, QString, QString>>{
           {"Inter", pasta + "/nao-existe.pem", leitura},
           {"Bradesco", pasta + "/nao-existe.pfx", leitura},
           {"Sicoob", pasta, leitura}, // a folder where the file should be
           {"Sicredi", invalido, conteudo},
           {"Santander", invalido, conteudo}}) {
    SCOPED_TRACE(psp.toStdString());
    FakePsp fake(CertificadosDoBinario());
    Caixa c;
    TKitPSPConfiguracao cfg = Configuracao(psp);
    cfg.ArquivoPFX = cfg.ArquivoCertificado = arquivo;
    c.psps.Inter.URLProducaoInter = c.psps.Bradesco.URLApiQRCode = c.psps.Sicredi.URLProducaoSicredi = fake.https.Url();
    c.psps.Sicoob.URLAutenticacaoSicoob = c.psps.Santander.URLProducaoSantander = fake.https.Url();
    c.psps.Escolhe(c.pix, cfg);
    try {
      c.pix.PSP()->epCob->CobSolicitada.valor.original = Currency(1);
      c.pix.PSP()->epCob->CriarCobrancaImediata({});
      ADD_FAILURE() << "charge without a readable certificate";
    } catch (const EKitPixHttpException& e) {
      EXPECT_EQ(e.Message(), mensagem.arg(arquivo));
    }
    EXPECT_TRUE(fake.https.requisicoes.Todos().empty());
  }
}

TEST(Provedores, EnderecosEMetodosDeCadaPsp)
{
  struct Caso {
    const char* nome;
    QString psp;
    TKitPixCDAmbiente amb;
    std::function<void(TKitPSPsDoCaixa&)> ajuste;
    QString metodo, endPoint;
    QStringList path;
    QString metodoEnviado, urlEnviada; // the URL as a pattern
  };
  using A = TKitPixCDAmbiente;
  const auto v1 = [](TKitPSPsDoCaixa& d) {
    d.BancoDoBrasil.BBAPIVersao = TKitBBAPIVersao::apiVersao1;
    d.BancoDoBrasil.URLProducaoV1 = "https://bb1.test";
    d.BancoDoBrasil.URLSandboxBB = "https://bbh.test/";
  };
  const auto nada = [](TKitPSPsDoCaixa&) {};
  const QString hex = QStringLiteral("[0-9A-F]{32}");
  const std::vector<Caso> casos{
      {"bb v1 teste sem txid", "Banco do Brasil", A::ambTeste, v1, "POST", "/cob", {}, "PUT", "https://bbh\\.test/pix/v1/cobqrcode/"},
      {"bb v1 teste com txid", "Banco do Brasil", A::ambTeste, v1, "PUT", "/cob", {"T1"}, "PUT", "https://bbh\\.test/pix/v1/cobqrcode/T1"},
      {"bb v1 teste, caixa baixa", "Banco do Brasil", A::ambTeste, v1, "post", "/cob", {}, "PUT", "https://bbh\\.test/pix/v1/cobqrcode/"},
      {"bb v1 produção", "Banco do Brasil", A::ambProducao, v1, "POST", "/cob", {}, "PUT", "https://bb1\\.test/pix/v1/cob/"},
      {"bb v1 teste consulta", "Banco do Brasil", A::ambTeste, v1, "GET", "/cob", {"T1"}, "GET", "https://bbh\\.test/pix/v1/cob/T1"},
      {"bb v1 pré-produção", "Banco do Brasil", A::ambPreProducao, v1, "POST", "/cob", {}, "PUT", "https://bbh\\.test/pix/v1/cob/"},
      {"bb v1 devolução", "Banco do Brasil", A::ambTeste, v1, "post", "/pix", {"E1"}, "PUT", "https://bbh\\.test/pix/v1/pix/E1"},
      // Only "/cob" itself takes the QR-code path and the trailing slash.
      {"bb v1 teste cobv", "Banco do Brasil", A::ambTeste, v1, "PUT", "/cobv", {"T1"}, "PUT", "https://bbh\\.test/pix/v1/cobv/T1"},
      {"bb v1 produção lista cobv", "Banco do Brasil", A::ambProducao, v1, "GET", "/cobv", {}, "GET", "https://bb1\\.test/pix/v1/cobv"},
      {"bb v2 teste com txid", "Banco do Brasil", A::ambTeste, [](TKitPSPsDoCaixa& d) { d.BancoDoBrasil.URLSandboxBB = "https://bbh.test"; },
       "PUT", "/cob", {"T1"}, "PUT", "https://bbh\\.test/pix/v2/cob/T1"},
      {"bb v2 produção", "Banco do Brasil", A::ambProducao, [](TKitPSPsDoCaixa& d) {
         d.BancoDoBrasil.URLProducaoV2 = "https://bb2.test";
         d.BancoDoBrasil.SetArquivoPFX("cliente.pfx");
       },
       "POST", "/cob", {}, "POST", "https://bb2\\.test/pix/v2/cob"},
      {"itau cobr sempre produção", "Itaú", A::ambTeste,
       [](TKitPSPsDoCaixa& d) { d.Itau.URLPixAutomaticoProducao = "https://pa.test"; }, "GET", "/cobr", {"R1"}, "GET",
       "https://pa\\.test/pixautomatico/v1/cobr/R1"},
      {"itau rec homologação", "Itaú", A::ambTeste, [](TKitPSPsDoCaixa& d) { d.Itau.URLPixAutomaticoHomologacao = "https://ph.test"; },
       "GET", "/rec", {"R1"}, "GET", "https://ph\\.test/pixautomatico/v1/rec/R1"},
      {"itau locrec produção", "Itaú", A::ambProducao, [](TKitPSPsDoCaixa& d) { d.Itau.URLPixAutomaticoProducao = "https://pa.test"; },
       "GET", "/locrec", {"7"}, "GET", "https://pa\\.test/pixautomatico/v1/locrec/7"},
      {"itau solicrec homologação", "Itaú", A::ambTeste, [](TKitPSPsDoCaixa& d) { d.Itau.URLPixAutomaticoHomologacao = "https://ph.test"; },
       "GET", "/solicrec", {"S1"}, "GET", "https://ph\\.test/pixautomatico/v1/solicrec/S1"},
      {"itau webhookrec produção", "Itaú", A::ambProducao, [](TKitPSPsDoCaixa& d) { d.Itau.URLPixAutomaticoProducao = "https://pa.test"; },
       "GET", "/webhookrec", {}, "GET", "https://pa\\.test/pixautomatico/v1/webhookrec"},
      {"itau status_code", "Itaú", A::ambProducao,
       [](TKitPSPsDoCaixa& d) {
         d.Itau.URLApiProducao = "https://it.test";
         d.Itau.SandboxStatusCode = "201";
       },
       "GET", "/cob", {"T1"}, "GET", "https://it\\.test/pix_recebimentos/v2/cob/T1\\?status_code=201"},
      {"itau url própria", "Itaú", A::ambProducao, [](TKitPSPsDoCaixa& d) { d.Itau.URLProducao = "https://meu.test/v9/"; },
       "GET", "/cob", {"T1"}, "GET", "https://meu\\.test/v9/cob/T1"},
      {"itau rec sem a url própria", "Itaú", A::ambTeste,
       [](TKitPSPsDoCaixa& d) {
         d.Itau.URLSandbox = "https://meu.test";
         d.Itau.URLPixAutomaticoHomologacao = "https://ph.test";
       },
       "GET", "/rec", {"R1"}, "GET", "https://ph\\.test/pixautomatico/v1/rec/R1"},
      {"santander pré-produção", "Santander", A::ambPreProducao,
       [](TKitPSPsDoCaixa& d) { d.Santander.URLPreProducaoSantander = "https://sp.test"; }, "POST", "/cob", {}, "PUT",
       "https://sp\\.test/api/v1/cob/" + hex},
      {"santander cria com txid", "Santander", A::ambProducao,
       [](TKitPSPsDoCaixa& d) { d.Santander.URLProducaoSantander = "https://st.test"; }, "POST", "/cob", {}, "PUT",
       "https://st\\.test/api/v1/cob/" + hex},
      {"santander cria, caixa alta", "Santander", A::ambProducao,
       [](TKitPSPsDoCaixa& d) { d.Santander.URLProducaoSantander = "https://st.test"; }, "post", "/COBV", {}, "PUT",
       "https://st\\.test/api/v1/COBV/" + hex},
      {"santander sandbox", "Santander", A::ambTeste, [](TKitPSPsDoCaixa& d) { d.Santander.URLSandboxSantander = "https://sts.test"; },
       "POST", "/cobv", {}, "POST", "https://sts\\.test/api/v1/sandbox/cobv/" + hex},
      {"santander devolução sandbox", "Santander", A::ambTeste,
       [](TKitPSPsDoCaixa& d) { d.Santander.URLSandboxSantander = "https://sts.test"; }, "PUT", "/pix", {"E1", "devolucao", "D1"},
       "POST", "https://sts\\.test/api/v1/sandbox/pix/E1/devolucao/D1"},
      {"santander devolução sandbox, caixa baixa", "Santander", A::ambTeste,
       [](TKitPSPsDoCaixa& d) { d.Santander.URLSandboxSantander = "https://sts.test"; }, "put", "/pix", {"E1", "devolucao", "D1"},
       "POST", "https://sts\\.test/api/v1/sandbox/pix/E1/devolucao/D1"},
      {"santander revisão v2", "Santander", A::ambProducao,
       [](TKitPSPsDoCaixa& d) { d.Santander.URLProducaoSantander = "https://st.test"; }, "PATCH", "/cob", {"T1"}, "PATCH",
       "https://st\\.test/api/v2/cob/T1"},
      {"santander revisão v2 sandbox", "Santander", A::ambTeste,
       [](TKitPSPsDoCaixa& d) { d.Santander.URLSandboxSantander = "https://sts.test"; }, "PATCH", "/cob", {"T1"}, "PATCH",
       "https://sts\\.test/api/v2/sandbox/cob/T1"},
      {"santander revisão de cobv v2", "Santander", A::ambProducao,
       [](TKitPSPsDoCaixa& d) { d.Santander.URLProducaoSantander = "https://st.test"; }, "PATCH", "/cobv", {"T1"}, "PATCH",
       "https://st\\.test/api/v2/cobv/T1"},
      {"santander patch em caixa baixa fica em v1", "Santander", A::ambProducao,
       [](TKitPSPsDoCaixa& d) { d.Santander.URLProducaoSantander = "https://st.test"; }, "patch", "/cob", {"T1"}, "patch",
       "https://st\\.test/api/v1/cob/T1"},
      {"bradesco recorrência", "Bradesco", A::ambProducao, [](TKitPSPsDoCaixa& d) { d.Bradesco.URLApiPix = "https://bp.test"; },
       "GET", "/rec", {"R1"}, "GET", "https://bp\\.test/v1/rec/R1"},
      {"bradesco v2 sandbox", "Bradesco", A::ambTeste,
       [](TKitPSPsDoCaixa& d) {
         d.Bradesco.APIVersao = TKitBradescoAPIVersao::braVersao2;
         d.Bradesco.URLSandboxV2 = "https://b2.test";
       },
       "GET", "/rec", {"R1"}, "GET", "https://b2\\.test/v2/rec/R1"},
      {"bradesco url própria", "Bradesco", A::ambProducao, [](TKitPSPsDoCaixa& d) { d.Bradesco.URLProducao = "https://meu.test/v9"; },
       "GET", "/cob", {"T1"}, "GET", "https://meu\\.test/v9/cob/T1"},
      {"pagseguro cria com txid", "PagSeguro", A::ambProducao, [](TKitPSPsDoCaixa& d) { d.PagSeguro.URLSeguraProducao = "https://secure.ps.test"; },
       "POST", "/cob", {}, "PUT", "https://secure\\.ps\\.test/instant-payments/cob/" + hex},
      {"pagseguro cria, caixa alta", "PagSeguro", A::ambProducao,
       [](TKitPSPsDoCaixa& d) { d.PagSeguro.URLSeguraProducao = "https://secure.ps.test"; }, "post", "/COB", {}, "PUT",
       "https://secure\\.ps\\.test/instant-payments/COB/" + hex},
      {"pagseguro com txid", "PagSeguro", A::ambProducao,
       [](TKitPSPsDoCaixa& d) { d.PagSeguro.URLSeguraProducao = "https://secure.ps.test"; }, "PUT", "/cob", {"T1"}, "PUT",
       "https://secure\\.ps\\.test/instant-payments/cob/T1"},
      {"sicoob sandbox", "Sicoob", A::ambTeste, [](TKitPSPsDoCaixa& d) { d.Sicoob.URLSandboxSicoob = "https://sc.test"; }, "GET",
       "/cob", {"T1"}, "GET", "https://sc\\.test/sicoob/sandbox/pix/api/v2/cob/T1"},
      {"sicoob pré-produção", "Sicoob", A::ambPreProducao, [](TKitPSPsDoCaixa& d) { d.Sicoob.URLSandboxSicoob = "https://sc.test/"; },
       "GET", "/cob", {"T1"}, "GET", "https://sc\\.test/sicoob/sandbox/pix/api/v2/cob/T1"},
      {"mercado pago revisão", "Mercado Pago", A::ambProducao, nada, "PATCH", "/cob", {"99"}, "PUT", "https://mp\\.test/v1/payments/99"},
      {"mercado pago cria", "Mercado Pago", A::ambProducao, nada, "PUT", "/cob", {"99"}, "POST", "https://mp\\.test/v1/payments"},
      {"mercado pago devolução", "Mercado Pago", A::ambProducao, nada, "PUT", "/pix", {"99", "devolucao", "D1"}, "POST",
       "https://mp\\.test/v1/payments/99/refunds"},
      {"mercado pago consulta devolução", "Mercado Pago", A::ambProducao, nada, "GET", "/pix", {"99", "devolucao", "D1"}, "GET",
       "https://mp\\.test/v1/payments/99/refunds/D1"},
      {"mercado pago cobv sem caminho", "Mercado Pago", A::ambProducao, nada, "GET", "/cobv", {"T1"}, "GET", "https://mp\\.test/T1"},
      {"mercado pago sem endereço", "Mercado Pago", A::ambProducao, [](TKitPSPsDoCaixa& d) { d.MercadoPago.URLProducao.clear(); },
       "GET", "/cob", {"99"}, "GET", "/v1/payments/99"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    Caixa c;
    c.pix.Ambiente = k.amb;
    c.psps.MercadoPago.URLProducao = "https://mp.test";
    k.ajuste(c.psps);
    TKitPSP& psp = *c.psps.Driver(k.psp);
    c.pix.SetPSP(&psp);
    psp.LimparHTTP();
    psp.URLPathParams = k.path;
    c.log.clear();
    QString url = psp.CalcularURLEndPoint(k.metodo, k.endPoint), metodo = k.metodo;
    // At the most detailed level (the fixture's) every driver traces the URL it computed.
    EXPECT_TRUE(c.log.contains(QStringLiteral("CalcularURLEndPoint( %1, %2 )").arg(k.metodo, k.endPoint)))
        << c.log.join(u'|').toStdString();
    EXPECT_TRUE(c.log.contains(QStringLiteral("  ") + url)) << c.log.join(u'|').toStdString();
    QByteArray corpo;
    if (psp.QuandoAcessarEndPoint) psp.QuandoAcessarEndPoint(k.endPoint, url, metodo, corpo);
    EXPECT_EQ(metodo, k.metodoEnviado);
    EXPECT_TRUE(QRegularExpression(QLatin1Char('^') + k.urlEnviada + QLatin1Char('$')).match(url).hasMatch()) << url.toStdString();
  }
}

// Bradesco's token, charge API and recurrence addresses by environment and API version; a custom address
// replaces only the charge API's.
TEST(Provedores, EnderecosDoBradescoETokenDeContaDoPagSeguro)
{
  using A = TKitPixCDAmbiente;
  using V = TKitBradescoAPIVersao;
  const struct {
    A amb;
    V versao;
    QString proprio, token, cob, rec;
  } casos[] = {
      {A::ambProducao, V::braVersao1, {}, "https://qr.test/oauth/token", "https://qr.test/v2/cob/T1", "https://px.test/v1/rec/R1"},
      {A::ambProducao, V::braVersao2, {}, "https://qr.test/auth/server/oauth/token", "https://qr.test/v2/cob/T1",
       "https://px.test/v1/rec/R1"},
      {A::ambTeste, V::braVersao1, {}, "https://qrh.test/oauth/token", "https://qrh.test/v2/cob/T1", "https://pxh.test/v1/rec/R1"},
      {A::ambPreProducao, V::braVersao2, {}, "https://sb.test/auth/server/oauth/token", "https://sb.test/v2/cob/T1",
       "https://sb.test/v2/rec/R1"},
      {A::ambProducao, V::braVersao1, "https://meu.test/v9/", "https://qr.test/oauth/token", "https://meu.test/v9/cob/T1",
       "https://px.test/v1/rec/R1"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(testing::Message() << int(k.amb) << " " << int(k.versao) << " " << k.proprio.toStdString());
    Caixa c;
    c.pix.Ambiente = k.amb;
    TKitPSPBradesco& b = c.psps.Bradesco;
    b.URLApiQRCode = "https://qr.test/";
    b.URLApiPix = "https://px.test";
    b.URLHomologacaoQRCode = "https://qrh.test";
    b.URLHomologacaoPix = "https://pxh.test";
    b.URLSandboxV2 = "https://sb.test";
    b.APIVersao = k.versao;
    b.URLProducao = k.proprio;
    c.pix.SetPSP(&b);
    EXPECT_EQ(b.ObterURLAutenticacao(k.amb), k.token);
    b.LimparHTTP();
    b.URLPathParams = QStringList{QStringLiteral("T1")};
    EXPECT_EQ(b.CalcularURLEndPoint(QStringLiteral("GET"), QStringLiteral("/cob")), k.cob);
    b.URLPathParams = QStringList{QStringLiteral("R1")};
    EXPECT_EQ(b.CalcularURLEndPoint(QStringLiteral("GET"), QStringLiteral("/rec")), k.rec);
  }

  // Each recurrence endpoint goes to the recurrence host, every other to the charge API.
  {
    Caixa c;
    TKitPSPBradesco& b = c.psps.Bradesco;
    b.URLApiQRCode = "https://qr.test";
    b.URLApiPix = "https://px.test";
    c.pix.SetPSP(&b);
    const std::pair<const char*, bool> endPoints[] = {{"/cobr", true},        {"/rec", true},         {"/locrec", true},
                                                      {"/solicrec", true},    {"/webhookcobr", true}, {"/webhookrec", true},
                                                      {"/cob", false},        {"/cobv", false},       {"/pix", false},
                                                      {"/loc", false},        {"/webhook", false},    {"/REC", false}};
    for (const auto& [endPoint, recorrencia] : endPoints) {
      b.LimparHTTP();
      EXPECT_EQ(b.CalcularURLEndPoint(QStringLiteral("GET"), QString::fromLatin1(endPoint)),
                (recorrencia ? QStringLiteral("https://px.test/v1") : QStringLiteral("https://qr.test/v2")) + QLatin1String(endPoint));
    }
  }

  // PagSeguro's charge API and account hosts by environment; pre-production is the sandbox's.
  for (const A amb : {A::ambProducao, A::ambTeste, A::ambPreProducao}) {
    Caixa c;
    TKitPSPPagSeguro& ps = c.psps.PagSeguro;
    ps.URLSeguraProducao = "https://secure.ps.test/";
    ps.URLSeguraSandbox = "https://secure.sandbox.ps.test";
    ps.URLContaProducao = "https://conta.ps.test/";
    ps.URLContaSandbox = "https://conta.sandbox.ps.test";
    const bool producao = amb == A::ambProducao;
    EXPECT_EQ(ps.ObterURLAmbientePadrao(amb), producao ? QStringLiteral("https://secure.ps.test/instant-payments")
                                                       : QStringLiteral("https://secure.sandbox.ps.test/instant-payments"));
    EXPECT_EQ(ps.ObterURLAmbienteConta(amb), producao ? QStringLiteral("https://conta.ps.test") : QStringLiteral("https://conta.sandbox.ps.test"));
  }

  // Without a PIX component Bradesco has no environment to pick its host by.
  TKitPSPBradesco solto;
  solto.LimparHTTP();
  for (const char* endPoint : {"/cob", "/rec"}) {
    try {
      solto.CalcularURLEndPoint(QStringLiteral("GET"), QString::fromLatin1(endPoint));
      ADD_FAILURE() << endPoint;
    } catch (const EKitPixException& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Componente KitPSP não atribuido")) << endPoint;
    }
  }

  // PagSeguro's account token goes to the endpoint "/pay" alone, compared exactly, ahead of the headers set
  // before it.
  TKitPSPPagSeguro ps;
  ps.TokenPay = QStringLiteral("conta-123");
  for (const char* endPoint : {"/pay", "/PAY", "/cob"}) {
    ps.LimparHTTP();
    ps.Http.Cabecalhos.append(qMakePair(QByteArray("Accept-Encoding"), QByteArray("gzip")));
    ps.ConfigurarAutenticacao(QStringLiteral("POST"), QString::fromLatin1(endPoint));
    const bool conta = QByteArray(endPoint) == "/pay";
    ASSERT_EQ(ps.Http.Cabecalhos.size(), conta ? 2 : 1) << endPoint;
    if (conta) EXPECT_EQ(ps.Http.Cabecalhos[0], qMakePair(QByteArray("Authorization"), QByteArray("Bearer conta-123")));
  }

  // A request keeps PagSeguro's PEM pair only when its URL holds "secure", in lower case.
  ps.SetArquivoCertificado(CertificadosDoBinario().ClienteCert);
  ps.SetArquivoChavePrivada(CertificadosDoBinario().ClienteChave);
  const std::pair<const char*, bool> urls[] = {
      {"https://api.secure.ps.test/x", true}, {"https://SECURE.ps.test/x", false}, {"https://conta.ps.test/x", false}};
  for (const auto& [url, comPar] : urls) {
    SCOPED_TRACE(url);
    ps.LimparHTTP();
    ps.ConfigurarHeaders(QStringLiteral("POST"), QString::fromLatin1(url));
    const bool campos[] = {ps.Http.CertificadoPem.isEmpty(), ps.Http.ArquivoCertificado.isEmpty(),
                           ps.Http.ChavePem.isEmpty(), ps.Http.ArquivoChave.isEmpty()};
    for (const bool vazio : campos)
      EXPECT_EQ(vazio, !comPar);
  }
}

// A path segment of dots is refused by every driver, on the charge API and on a second API host alike.
TEST(Provedores, SegmentoDePontosRecusadoPorTodoPsp)
{
  for (const TKitPSPProvedor& p : ProvedoresPSP()) {
    for (const char* endPoint : {"/cob", "/rec", "/cobr"}) {
      SCOPED_TRACE(p.Nome.toStdString() + " " + endPoint);
      Caixa c;
      c.psps.MercadoPago.URLProducao = "https://mp.test";
      TKitPSP& psp = *c.psps.Driver(p.Nome);
      c.pix.SetPSP(&psp);
      psp.LimparHTTP();
      psp.URLPathParams = QStringList{QStringLiteral("T1"), QStringLiteral(" .. ")};
      EXPECT_THROW(psp.CalcularURLEndPoint(QStringLiteral("GET"), QString::fromLatin1(endPoint)), EKitPixException);
      psp.URLPathParams = QStringList{QStringLiteral("a..b")};
      EXPECT_TRUE(psp.CalcularURLEndPoint(QStringLiteral("GET"), QString::fromLatin1(endPoint)).endsWith(QLatin1String("/a..b")));
    }
  }
}

TEST(Provedores, DatasDasConsultasEValidadeComOFusoDaMaquina)
{
  const Fuso fuso("America/Sao_Paulo"); // UTC-3, no daylight saving since 2019
  // Banco do Brasil: the local period in UTC with milliseconds; Santander: as it stands, without them.
  Caixa c;
  for (const auto& [psp, esperado] : std::vector<std::pair<QString, QString>>{
           {"Banco do Brasil", "2024-01-10T11:00:00.000Z"}, {"Santander", "2024-01-10T08:00:00Z"}}) {
    TKitPSP& p = *c.psps.Driver(psp);
    c.pix.SetPSP(&p);
    p.LimparHTTP();
    p.URLQueryParams.Add("inicio", "2024-01-10T08:00:00.123Z");
    p.URLQueryParams.Add("fim", "2024-01-10T08:00:00.456Z");
    p.URLQueryParams.Add("txid", "T1");
    p.ConfigurarParametrosURL("GET", "/pix");
    EXPECT_EQ(p.URLQueryParams.Value("inicio"), esperado) << psp.toStdString();
    EXPECT_EQ(p.URLQueryParams.Value("fim"), esperado) << psp.toStdString();
    EXPECT_EQ(p.URLQueryParams.Value("txid"), "T1");
  }
  // Santander rewrites the period of a GET on "/pix" only.
  TKitPSP& st = *c.psps.Driver("Santander");
  c.pix.SetPSP(&st);
  for (const auto& [metodo, endPoint] : std::vector<std::pair<QString, QString>>{{"PUT", "/pix"}, {"GET", "/cob"}}) {
    st.LimparHTTP();
    st.URLQueryParams.Add("inicio", "2024-01-10T08:00:00.123Z");
    st.ConfigurarParametrosURL(metodo, endPoint);
    EXPECT_EQ(st.URLQueryParams.Value("inicio"), "2024-01-10T08:00:00.123Z") << metodo.toStdString() << endPoint.toStdString();
  }
  // Mercado Pago: the expiry carries the local offset (the clock an hour ahead).
  TKitPSPMercadoPago& mp = c.psps.MercadoPago;
  mp.epCob->CobSolicitada.calendario.expiracao = 3600;
  mp.epCob->CobSolicitada.valor.original = Currency(10.5);
  QString corpo;
  const qint64 antes = QDateTime::currentSecsSinceEpoch();
  mp.ConfigurarBody("POST", "/cob", corpo);
  const qint64 depois = QDateTime::currentSecsSinceEpoch();
  const QString exp = mp.PagamentoSolicitado.dateExpiration;
  EXPECT_TRUE(exp.endsWith("-03:00")) << exp.toStdString();
  // An hour after the moment the body was written, whenever that was.
  const qint64 quando = QDateTime::fromString(exp, Qt::ISODateWithMs).toSecsSinceEpoch();
  EXPECT_GE(quando, antes + 3600) << exp.toStdString();
  EXPECT_LE(quando, depois + 3600) << exp.toStdString();
  EXPECT_TRUE(corpo.contains("\"transaction_amount\":10.50") || corpo.contains("\"transaction_amount\":10.5")) << corpo.toStdString();
  EXPECT_TRUE(corpo.contains("\"payment_method_id\":\"pix\""));
  // Without an expiry of its own the payment keeps the provider's: it is not sent to expire at once.
  mp.epCob->CobSolicitada.calendario.expiracao = 0;
  mp.ConfigurarBody("POST", "/cob", corpo);
  EXPECT_TRUE(mp.PagamentoSolicitado.dateExpiration.isEmpty()) << mp.PagamentoSolicitado.dateExpiration.toStdString();
  EXPECT_FALSE(corpo.contains("date_of_expiration")) << corpo.toStdString();

  // Under daylight saving each time takes the offset its own date has, whatever the offset of today.
  const Fuso verao("Europe/Berlin");
  TKitPSP& bb = *c.psps.Driver("Banco do Brasil");
  c.pix.SetPSP(&bb);
  for (const auto& [local, utc] : std::vector<std::pair<QString, QString>>{
           {"2024-01-10T08:00:00.000Z", "2024-01-10T07:00:00.000Z"}, {"2024-07-10T08:00:00.000Z", "2024-07-10T06:00:00.000Z"}}) {
    bb.LimparHTTP();
    bb.URLQueryParams.Add("inicio", local);
    bb.URLQueryParams.Add("fim", local);
    bb.ConfigurarParametrosURL("GET", "/pix");
    EXPECT_EQ(bb.URLQueryParams.Value("inicio"), utc) << local.toStdString();
    EXPECT_EQ(bb.URLQueryParams.Value("fim"), utc) << local.toStdString();
  }
}

// Banco do Brasil's partner header only with a software house CNPJ; its period rewrite only on GET /pix
// (compared as written) with a start.
TEST(Provedores, CabecalhoEPeriodoDoBancoDoBrasilSoOndeCabem)
{
  Caixa c;
  TKitPSPBancoDoBrasil& bb = c.psps.BancoDoBrasil;
  c.pix.SetPSP(&bb);
  for (const QByteArray& cnpj : {kCnpjSoftwareHouse.toLatin1(), QByteArray()}) {
    c.pix.DadosAutomacao.CNPJSoftwareHouse = QString::fromLatin1(cnpj);
    bb.LimparHTTP();
    bb.ConfigurarHeaders(QStringLiteral("POST"), QStringLiteral("https://bb.test/oauth/token"));
    QList<QByteArray> parceiro;
    for (const auto& [nome, valor] : bb.Http.Cabecalhos)
      if (nome == "x-bb-portal-devx-cnpj-parceiro") parceiro << valor;
    EXPECT_EQ(parceiro, cnpj.isEmpty() ? QList<QByteArray>{} : QList<QByteArray>{cnpj}) << cnpj.constData();
  }

  const QString quando = QStringLiteral("2024-01-10T08:00:00Z");
  const struct {
    const char* metodo;
    const char* endPoint;
    bool comInicio, reescreve;
  } casos[] = {{"GET", "/pix", true, true},   {"GET", "/pix", false, false}, {"get", "/pix", true, false},
               {"POST", "/pix", true, false}, {"GET", "/cob", true, false},  {"GET", "/PIX", true, false}};
  for (const auto& k : casos) {
    SCOPED_TRACE(testing::Message() << k.metodo << ' ' << k.endPoint << ' ' << k.comInicio);
    bb.LimparHTTP();
    if (k.comInicio) bb.URLQueryParams.Add("inicio", quando);
    bb.URLQueryParams.Add("fim", quando);
    bb.ConfigurarParametrosURL(QString::fromLatin1(k.metodo), QString::fromLatin1(k.endPoint));
    const QString fim = bb.URLQueryParams.Value("fim");
    EXPECT_EQ(fim != quando, k.reescreve) << fim.toStdString();
    if (k.reescreve) EXPECT_TRUE(fim.endsWith(QLatin1String(".000Z"))) << fim.toStdString();
  }
}

// A driver whose token the test sets, as a successful Autenticar leaves it.
struct BancoDoBrasilAutenticado : TKitPSPBancoDoBrasil {
  void Autentica() { DefineToken(QStringLiteral("tok"), 0); }
};

// The bank's two error shapes fill the problem over what it held and keep the token, also on 401; any other
// body falls to the base, which clears the problem and, on 401, the token. Only an empty title has the
// problem filled from the HTTP answer.
TEST(Provedores, RespostasDeErroDoBancoDoBrasil)
{
  const struct {
    QByteArray corpo;
    const char* title; // nullptr: the HTTP status text
    QString detail;
    int status;        // 0: the HTTP status
    bool doBanco;
  } casos[] = {
      {R"({"erros":[{"ocorrencia":"X","codigo":"abc","mensagem":"M"}]})", "X", "M", -1, true},
      {R"({"erros":[{"ocorrencia":"Y","codigo":"4588","mensagem":"N"}]})", "Y", "N", 4588, true},
      {R"({"erros":[{"ocorrencia":"P","codigo":"7","mensagem":"primeiro"},{"ocorrencia":"S","codigo":"8","mensagem":"segundo"}]})",
       "P", "primeiro", 7, true},
      {R"({"statusCode":404,"error":"Not Found","message":"sem cob"})", "Not Found", "sem cob", 404, true},
      {R"({"erros":[],"ocorrencia":1})", nullptr, "corpo http", 0, true},
      {R"({"statusCode":500,"message":"falhou"})", nullptr, "falhou", 500, true},
      {R"({"erros":[{"ocorrencia":"Z","codigo":"12"}]})", "Z", "", 12, true},
      {R"({"statusCode":404,"error":"Not Found"})", "Not Found", "", 404, true},
      // The word alone, not as a member name, leaves the body of the other shape.
      {R"({"statusCode":409,"error":"Conflict","message":"ocorrencia repetida"})", "Conflict", "ocorrencia repetida",
       409, true},
      {R"({"type":"t","title":"Cobrança inválida.","status":400,"detail":"d"})", "Cobrança inválida.", "d", 400, false},
  };
  for (const int codigo : {400, 401})
    for (const auto& k : casos) {
      SCOPED_TRACE(testing::Message() << codigo << ' ' << k.corpo.constData());
      BancoDoBrasilAutenticado bb;
      bb.Autentica();
      bb.Http.ResultCode = codigo;
      bb.Http.TextoStatus = codigo == 401 ? "Unauthorized" : "Bad Request";
      bb.Http.Resposta = "corpo http";
      TKitPIXProblema p;
      p.correlationId = QStringLiteral("anterior");
      bb.TratarRetornoComErro(codigo, k.corpo, p);
      EXPECT_EQ(p.title, k.title ? QString::fromUtf8(k.title) : QString::fromUtf8(bb.Http.TextoStatus));
      EXPECT_EQ(p.detail, k.detail);
      EXPECT_EQ(p.status, k.status ? k.status : codigo);
      EXPECT_EQ(p.correlationId, k.doBanco ? QStringLiteral("anterior") : QString());
      EXPECT_EQ(bb.Autenticado(), k.doBanco || codigo != 401);
    }

  // A body of one of the bank's shapes that is no JSON object: the reader's failure reaches the caller unlogged.
  Caixa c;
  TKitPSPBancoDoBrasil& bb = c.psps.BancoDoBrasil;
  c.pix.SetPSP(&bb);
  for (const QByteArray& corpo : {QByteArray(R"(["ocorrencia"])"), QByteArray(R"("statusCode": 500)")}) {
    SCOPED_TRACE(corpo.constData());
    c.log.clear();
    TKitPIXProblema p;
    EXPECT_THROW(bb.TratarRetornoComErro(400, corpo, p), bv::Exception);
    EXPECT_TRUE(c.log.isEmpty()) << c.log.join(u'|').toStdString();
  }
}

// Banco do Brasil's answers as the endpoints read them, its guard on the certificate, its developer key
// and its homologation payment.
TEST(Provedores, RespostasChaveECertificadoDoBancoDoBrasil)
{
  const QByteArray soTexto = R"({"textoImagemQRcode":"000201"})";
  const QByteArray copia = R"({"pixCopiaECola":"000201"})";
  const QByteArray ambos = R"({"pixCopiaECola":"000201","textoImagemQRcode":"x"})";
  const QString lista = QStringLiteral("https://bb.test/pix/v2/cob?inicio=2024-01-10T00:00:00Z&fim=2024-01-11T00:00:00Z");
  const struct {
    const char* caso;
    QString metodo, endPoint, url;
    int status;
    QByteArray corpo;
    int statusVisto;
    QByteArray corpoVisto;
    bool naoImplementado;
  } casos[] = {
      {"refund 200", "PUT", "/pix", "https://bb.test/pix/v2/pix/E1/devolucao/D1", 200, "{}", 201, "{}", false},
      {"refund 202 untouched", "PUT", "/pix", "https://bb.test/pix/v2/pix/E1/devolucao/D1", 202, soTexto, 202, soTexto, false},
      {"charge 200 renamed", "put", "/cob", "https://bb.test/pix/v2/cob/T1", 200, soTexto, 201, copia, false},
      {"every name renamed", "GET", "/cob", "https://bb.test/pix/v2/cob/T1", 200, R"({"textoImagemQRcode":"1","loc":{"textoImagemQRcode":"2"}})",
       200, R"({"pixCopiaECola":"1","loc":{"pixCopiaECola":"2"}})", false},
      {"due-date charge 200", "PUT", "/cobv", "https://bb.test/pix/v2/cobv/T1", 200, "{}", 201, "{}", false},
      {"both names kept", "GET", "/cob", "https://bb.test/pix/v2/cob/T1", 200, ambos, 200, ambos, false},
      {"revision 201", "PATCH", "/cob", "https://bb.test/pix/v2/cob/T1", 201, "{}", 200, "{}", false},
      {"due-date revision 201 untouched", "PATCH", "/cobv", "https://bb.test/pix/v2/cobv/T1", 201, "{}", 201, "{}", false},
      {"revision refused", "PATCH", "/cob", "https://bb.test/pix/v2/cob/T1", 400, "{}", 400, "{}", false},
      {"error untouched", "POST", "/cob", "https://bb.test/pix/v2/cob", 404, soTexto, 404, soTexto, false},
      {"charge list refused", "GET", "/cob", lista, 400, "{}", 0, {}, true},
      {"charge list refused, other case", "get", "/cob", QString(lista).replace("inicio", "INICIO"), 400, "{}", 0, {}, true},
      {"charge list answered", "GET", "/cob", lista, 200, "{}", 200, "{}", false},
      // Any status but 200 to the list, a success among them.
      {"charge list answered 201", "GET", "/cob", lista, 201, "{}", 0, {}, true},
      {"one charge refused", "GET", "/cob", "https://bb.test/pix/v2/cob/T1", 404, "{}", 404, "{}", false},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    TKitPSPBancoDoBrasil bb;
    int status = k.status;
    QByteArray corpo = k.corpo;
    try {
      bb.QuandoReceberRespostaEndPoint(k.endPoint, k.url, k.metodo, status, corpo);
      EXPECT_FALSE(k.naoImplementado);
      EXPECT_EQ(status, k.statusVisto);
      EXPECT_EQ(corpo, k.corpoVisto);
    } catch (const EKitPixException& e) {
      EXPECT_TRUE(k.naoImplementado);
      EXPECT_EQ(e.Message(), QStringLiteral("Endpoint não implementado pelo PSP"));
    }
  }

  // Version 2 in production asks for a PFX, or a certificate and its key, before anything is sent; each
  // may be a file or its contents in memory.
  enum Onde { Nenhum, Arquivo, Memoria };
  const auto conteudo = [](const QString& caminho) {
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    return f.readAll();
  };
  const struct {
    TKitPixCDAmbiente ambiente;
    Onde pfx, certificado, chave;
    bool recusa;
  } certificados[] = {{TKitPixCDAmbiente::ambProducao, Nenhum, Nenhum, Nenhum, true},
                      {TKitPixCDAmbiente::ambProducao, Nenhum, Arquivo, Nenhum, true},
                      {TKitPixCDAmbiente::ambProducao, Nenhum, Nenhum, Arquivo, true},
                      {TKitPixCDAmbiente::ambProducao, Nenhum, Memoria, Nenhum, true},
                      {TKitPixCDAmbiente::ambProducao, Nenhum, Nenhum, Memoria, true},
                      {TKitPixCDAmbiente::ambProducao, Nenhum, Arquivo, Arquivo, false},
                      {TKitPixCDAmbiente::ambProducao, Nenhum, Memoria, Arquivo, false},
                      {TKitPixCDAmbiente::ambProducao, Nenhum, Arquivo, Memoria, false},
                      {TKitPixCDAmbiente::ambProducao, Arquivo, Nenhum, Nenhum, false},
                      {TKitPixCDAmbiente::ambProducao, Memoria, Nenhum, Nenhum, false},
                      {TKitPixCDAmbiente::ambTeste, Nenhum, Nenhum, Nenhum, false}};
  for (const auto& k : certificados) {
    SCOPED_TRACE(testing::Message() << int(k.ambiente) << k.pfx << k.certificado << k.chave);
    Caixa c;
    c.pix.Ambiente = k.ambiente;
    TKitPSPBancoDoBrasil& bb = c.psps.BancoDoBrasil;
    c.pix.SetPSP(&bb);
    const auto& arquivos = CertificadosDoBinario();
    if (k.pfx == Arquivo) bb.SetArquivoPFX(arquivos.ClientePfx);
    if (k.pfx == Memoria) bb.SetPFX(conteudo(arquivos.ClientePfx));
    if (k.certificado == Arquivo) bb.SetArquivoCertificado(arquivos.ClienteCert);
    if (k.certificado == Memoria) bb.SetCertificado(conteudo(arquivos.ClienteCert));
    if (k.chave == Arquivo) bb.SetArquivoChavePrivada(arquivos.ClienteChave);
    if (k.chave == Memoria) bb.SetChavePrivada(conteudo(arquivos.ClienteChave));
    QString url = QStringLiteral("https://bb.test/pix/v2/cob"), metodo = QStringLiteral("POST");
    QByteArray corpo;
    try {
      bb.QuandoAcessarEndPoint(QStringLiteral("/cob"), url, metodo, corpo);
      EXPECT_FALSE(k.recusa);
    } catch (const EKitPixHttpException& e) {
      EXPECT_TRUE(k.recusa);
      EXPECT_EQ(e.Message(), QStringLiteral("Certificado e/ou Chave Privada não informados"));
    }
    EXPECT_EQ(url, QStringLiteral("https://bb.test/pix/v2/cob"));
    EXPECT_EQ(metodo, QStringLiteral("POST"));
  }

  // The developer key goes on every endpoint request only when there is one.
  for (const QString& chave : {QString(), kChaveDev}) {
    TKitPSPBancoDoBrasil bb;
    for (const char* metodo : {"GET", "POST"}) {
      bb.LimparHTTP();
      bb.URLQueryParams.Add("txid", "T1");
      bb.DeveloperApplicationKey = chave;
      bb.ConfigurarParametrosURL(QString::fromLatin1(metodo), QStringLiteral("/cob"));
      EXPECT_EQ(bb.URLQueryParams.AsURL(), chave.isEmpty() ? QStringLiteral("txid=T1") : "txid=T1&gw-dev-app-key=" + chave);
    }
  }

  // The homologation payment: the sandbox host with the test application key, the bearer token, no
  // developer key; a refusal names the status and the address.
  bvtest::fakes::FakeHttps h(CertificadosDoBinario());
  h.Responde("POST", "/oauth/token",
             {200, R"({"access_token":"tok-12345678","expires_in":600})", "application/json", {}, 0});
  h.Responde("POST", "/testes-portal-desenvolvedor/v1/boletos-pix/pagar",
             {200, R"({"code":0,"texto":"Pagamento efetuado"})", "application/json", {}, 0});
  h.Start();
  Caixa c;
  c.pix.Ambiente = TKitPixCDAmbiente::ambTeste;
  TKitPSPBancoDoBrasil& bb = c.psps.BancoDoBrasil;
  c.pix.SetPSP(&bb);
  ConfiguraPSP(bb, Configuracao(QStringLiteral("Banco do Brasil")));
  bb.ArquivoCA = CertificadosDoBinario().Ca;
  bb.URLSandboxBB = h.Url() + QStringLiteral("/pix/v2");
  bb.URLTokenSandbox = h.Url();
  bb.SetClientSecret(QStringLiteral("segrédo")); // the credentials go as 8-bit text
  int code = -1;
  QString texto;
  try {
    bb.SimularPagamentoPIX(QStringLiteral("  "), code, texto);
    ADD_FAILURE() << "a blank text paid";
  } catch (const EKitPixException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Parâmetros pixCopiaECola inválido ou não informado"));
  }
  EXPECT_TRUE(h.requisicoes.Todos().empty());
  bb.SimularPagamentoPIX(QStringLiteral("00020101PIX"), code, texto);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(texto, QStringLiteral("Pagamento efetuado"));
  const auto reqs = h.requisicoes.Todos();
  ASSERT_EQ(reqs.size(), 2u);
  EXPECT_EQ(reqs[0].Cabecalho("Authorization"), "Basic " + (bb.ClientID().toLatin1() + ":segr\xE9" "do").toBase64());
  EXPECT_EQ(reqs[1].Alvo, "/testes-portal-desenvolvedor/v1/boletos-pix/pagar?gw-app-key=" + bb.ChaveAplicacaoTeste.toLatin1());
  EXPECT_EQ(reqs[1].Cabecalho("Authorization"), "Bearer tok-12345678");
  EXPECT_EQ(reqs[1].Cabecalho("Content-Type"), "application/json");
  EXPECT_EQ(reqs[1].Corpo, R"({"pix":"00020101PIX"})");
  bb.SimularPagamentoPIX(QStringLiteral("6009São Paulo"), code, texto); // the body as 8-bit text
  EXPECT_EQ(h.requisicoes.Todos().back().Corpo.toHex(), QByteArray("{\"pix\":\"6009S\xE3o Paulo\"}").toHex());
  // Only a 200 pays: another success status with a payment's body is refused as well.
  for (const auto& [status, corpo, tipo] : std::vector<std::tuple<int, QByteArray, QByteArray>>{
           {500, "", "text/plain"}, {201, R"({"code":0,"texto":"Pagamento efetuado"})", "application/json"}}) {
    SCOPED_TRACE(status);
    h.Responde("POST", "/testes-portal-desenvolvedor/v1/boletos-pix/pagar", {status, corpo, tipo, {}, 0});
    try {
      bb.SimularPagamentoPIX(QStringLiteral("00020101PIX"), code, texto);
      ADD_FAILURE() << "payment refused by the bank";
    } catch (const EKitPixHttpException& e) {
      EXPECT_EQ(e.Message().section(u'\n', 0, 0), QStringLiteral("Erro HTTP: %3, Metodo: POST, URL: %1/testes-portal-desenvolvedor/v1/boletos-pix/pagar?gw-app-key=%2")
                                 .arg(h.Url(), bb.ChaveAplicacaoTeste)
                                 .arg(status));
      // Logged before it is raised, the key masked as every secret is.
      EXPECT_TRUE(c.log.contains("EKitPixHttpException: " + QString(e.Message()).replace(bb.ChaveAplicacaoTeste, "****")))
          << c.log.join('\n').toStdString();
    }
  }
  h.Stop();

  // A driver as created speaks the bank's version 1, with no developer key.
  const TKitPSPBancoDoBrasil novo;
  EXPECT_EQ(novo.BBAPIVersao, TKitBBAPIVersao::apiVersao1);
  EXPECT_TRUE(novo.DeveloperApplicationKey.isEmpty());
  EXPECT_EQ(novo.APIVersion, TKitPIXAPIVersion::ver262);
}

TEST(Provedores, ItauPedeCertificadoComCsrAssinado)
{
  FakePsp fake(CertificadosDoBinario());
  fake.https.RespondeCom([](const bvtest::fakes::RequisicaoHttp& r) {
    bvtest::fakes::RespostaHttp resp;
    resp.Status = r.Cabecalho("Content-Type") == "text/plain" && r.Corpo.startsWith("-----BEGIN CERTIFICATE REQUEST") ? 200 : 400;
    resp.Corpo = "-----BEGIN CERTIFICATE-----\nEMITIDO\n-----END CERTIFICATE-----\n";
    if (r.Cabecalho("Authorization") == "Bearer vencido") resp.Status = 403;
    return resp;
  });
  Caixa c;
  c.pix.DadosAutomacao.NomeAplicacao = QStringLiteral("TaliscopePDV");
  TKitPSPItau& itau = c.psps.Itau;
  itau.ArquivoCA = CertificadosDoBinario().Ca;
  itau.URLSegurancaProducao = fake.https.Url();
  itau.SetClientID(QStringLiteral("cliente-itau"));
  itau.SetArquivoChavePrivada(CertificadosDoBinario().ClienteChave);
  itau.SetArquivoCertificado(CertificadosDoBinario().ClienteCert);
  c.pix.SetPSP(&itau);
  // The receiver's state is required.
  try {
    itau.GerarCertificadoCSR();
    ADD_FAILURE() << "CSR without the receiver's state";
  } catch (const EKitPSPException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Propriedade KitPixCD.Recebedor.UF não atribuida"));
  }
  c.pix.Recebedor.SetUF(QStringLiteral("PR"));
  EXPECT_EQ(itau.SolicitarCertificado(QStringLiteral("temporario")), QStringLiteral("-----BEGIN CERTIFICATE-----\nEMITIDO\n-----END CERTIFICATE-----\n"));
  const auto reqs = fake.https.requisicoes.Todos();
  ASSERT_EQ(reqs.size(), 1u);
  EXPECT_EQ(reqs[0].Caminho, "/seguranca/v1/certificado/solicitacao");
  EXPECT_EQ(reqs[0].Cabecalho("Authorization"), "Bearer temporario");
  EXPECT_TRUE(reqs[0].SujeitoCliente.isEmpty()); // the request goes without the certificate it replaces
  // The request names the client and the shop.
  BIO* bio = BIO_new_mem_buf(reqs[0].Corpo.constData(), int(reqs[0].Corpo.size()));
  X509_REQ* csr = PEM_read_bio_X509_REQ(bio, nullptr, nullptr, nullptr);
  BIO_free(bio);
  ASSERT_NE(csr, nullptr);
  char sujeito[512];
  X509_NAME_oneline(X509_REQ_get_subject_name(csr), sujeito, sizeof sujeito);
  EVP_PKEY* chave = X509_REQ_get0_pubkey(csr);
  EXPECT_EQ(X509_REQ_verify(csr, chave), 1);
  int resumo = 0, algoritmo = 0;
  ASSERT_EQ(OBJ_find_sigid_algs(X509_REQ_get_signature_nid(csr), &resumo, &algoritmo), 1);
  EXPECT_EQ(resumo, NID_sha512); // signed with SHA-512
  X509_REQ_free(csr);
  EXPECT_EQ(QString::fromUtf8(sujeito), QStringLiteral("/CN=cliente-itau/O=LOJA TESTE/OU=TaliscopePDV/L=CURITIBA/ST=PR/C=BR"));
  // A request the bank refuses gives no certificate.
  try {
    itau.SolicitarCertificado(QStringLiteral("vencido"));
    ADD_FAILURE() << "certificate request refused";
  } catch (const EKitPixHttpException& e) {
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Erro HTTP: 403, Metodo: POST, URL: %1/seguranca/v1/certificado/solicitacao")
                                           .arg(fake.https.Url())))
        << e.Message().toStdString();
  }

  // With neither a key file nor a key in memory, the key is asked for, by its kind.
  QFile arquivoChave(CertificadosDoBinario().ClienteChave);
  ASSERT_TRUE(arquivoChave.open(QIODevice::ReadOnly));
  const QByteArray pemChave = arquivoChave.readAll();
  itau.SetArquivoChavePrivada(QString());
  QList<TKitOpenSSLCredential> pedidas;
  itau.QuandoNecessitarCredenciais = [&](TKitOpenSSLCredential tipo, QByteArray& credencial) {
    pedidas << tipo;
    credencial = "\n" + pemChave + "  ";
  };
  const QString csrPedido = itau.GerarCertificadoCSR();
  EXPECT_EQ(pedidas, QList<TKitOpenSSLCredential>{TKitOpenSSLCredential::crePrivKey});
  EXPECT_TRUE(csrPedido.startsWith(QStringLiteral("-----BEGIN CERTIFICATE REQUEST")));
  // A key file that is not there is no key: it is asked for as well.
  itau.SetArquivoChavePrivada(QDir(bvtest::TempDir()).filePath(QStringLiteral("sem-chave-itau.pem")));
  pedidas.clear();
  EXPECT_TRUE(itau.GerarCertificadoCSR().startsWith(QStringLiteral("-----BEGIN CERTIFICATE REQUEST")));
  EXPECT_EQ(pedidas, QList<TKitOpenSSLCredential>{TKitOpenSSLCredential::crePrivKey});
  // A key in memory is taken before the key is asked for.
  itau.SetChavePrivada(pemChave);
  pedidas.clear();
  EXPECT_TRUE(itau.GerarCertificadoCSR().startsWith(QStringLiteral("-----BEGIN CERTIFICATE REQUEST")));
  EXPECT_TRUE(pedidas.isEmpty());
  itau.QuandoNecessitarCredenciais = nullptr;
}

// The signing request names the first datum missing, in the order client id, receiver's name, city and
// state, application name; the private key was asked for before.
TEST(Provedores, ItauCsrNomeiaOPrimeiroDadoQueFalta)
{
  QFile arquivoChave(CertificadosDoBinario().ClienteChave);
  ASSERT_TRUE(arquivoChave.open(QIODevice::ReadOnly));
  const QByteArray pemChave = arquivoChave.readAll();
  const char* const dados[] = {"ClientID", "KitPixCD.Recebedor.Nome", "KitPixCD.Recebedor.Cidade",
                               "KitPixCD.Recebedor.UF", "KitPixCD.DadosAutomacao.NomeAplicacao"};
  for (int falta = 0; falta < 5; ++falta) {
    SCOPED_TRACE(dados[falta]);
    Caixa c;
    TKitPSPItau& itau = c.psps.Itau;
    int pedidas = 0;
    itau.QuandoNecessitarCredenciais = [&](TKitOpenSSLCredential, QByteArray& credencial) {
      ++pedidas;
      credencial = pemChave;
    };
    c.pix.SetPSP(&itau);
    // What comes before the missing datum is given; it and what follows are blank.
    itau.SetClientID(falta > 0 ? QStringLiteral("cliente-itau") : QStringLiteral(" "));
    c.pix.Recebedor.SetNome(falta > 1 ? QStringLiteral("LOJA TESTE") : QStringLiteral(" "));
    c.pix.Recebedor.SetCidade(falta > 2 ? QStringLiteral("CURITIBA") : QStringLiteral(" "));
    if (falta > 3) c.pix.Recebedor.SetUF(QStringLiteral("PR"));
    c.pix.DadosAutomacao.NomeAplicacao = QStringLiteral(" ");
    try {
      itau.GerarCertificadoCSR();
      ADD_FAILURE() << "signing request without " << dados[falta];
    } catch (const EKitPSPException& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Propriedade %1 não atribuida").arg(QLatin1String(dados[falta])));
    }
    EXPECT_EQ(pedidas, 1);
  }
  // Every datum given but no private key anywhere: the request cannot be signed.
  Caixa c;
  TKitPSPItau& itau = c.psps.Itau;
  c.pix.SetPSP(&itau);
  itau.SetClientID(QStringLiteral("cliente-itau"));
  c.pix.Recebedor.SetNome(QStringLiteral("LOJA TESTE"));
  c.pix.Recebedor.SetCidade(QStringLiteral("CURITIBA"));
  c.pix.Recebedor.SetUF(QStringLiteral("PR"));
  c.pix.DadosAutomacao.NomeAplicacao = QStringLiteral("TaliscopePDV");
  try {
    itau.GerarCertificadoCSR();
    ADD_FAILURE() << "signed without a key";
  } catch (const EKitPSPException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Chave privada não informada ou inválida"));
  }
}

// Itaú outside production: the sandbox portal's token form, no client certificate, the sandbox token once
// one is held, a new correlation id per request unless one is set. In production a certificate request
// without a token carries no authorization, and a renewal goes with the token and the present certificate.
TEST(Provedores, ItauNoSandboxEnaRenovacaoDoCertificado)
{
  const QString txid = QStringLiteral("ITAU0000000000000000000000001");
  bvtest::fakes::FakeHttps h(CertificadosDoBinario());
  h.PedeCertificadoCliente();
  h.Responde("POST", "/api/jwt", {200, R"({"access_token":"tok-5a5a5a5a","expires_in":300,"refresh_token":"r-1"})", "application/json", {}, 0});
  h.Responde("POST", "/as/token.oauth2", {200, R"({"access_token":"tok-6b6b6b6b","expires_in":300})", "application/json", {}, 0});
  h.Responde("GET", "/sandboxapi/pix_recebimentos_ext_v2/v2/cob/" + txid.toLatin1(),
             {200,
              R"({"calendario":{"criacao":"2024-01-10T10:00:00.000Z","expiracao":3600},"txid":")" + txid.toLatin1() +
                  R"(","revisao":0,"status":"ATIVA","valor":{"original":"1.00"},"chave":"123e4567-e89b-12d3-a456-426614174000"})",
              "application/json", {}, 0});
  h.Responde("GET", "/pix_recebimentos/v2/cob/" + txid.toLatin1(),
             {200, R"({"txid":")" + txid.toLatin1() + R"(","revisao":0,"status":"ATIVA","valor":{"original":"1.00"}})",
              "application/json", {}, 0});
  const QByteArray emitido = "-----BEGIN CERTIFICATE-----\nNOVO\n-----END CERTIFICATE-----\n";
  for (const char* caminho : {"/seguranca/v1/certificado/solicitacao", "/seguranca/v2/certificado/renovacao",
                              "/sandboxapi/seguranca/v1/certificado/solicitacao", "/sandboxapi/seguranca/v2/certificado/renovacao"})
    h.Responde("POST", caminho, {200, emitido, "text/plain", {}, 0});
  h.Start();

  Caixa c;
  c.pix.Ambiente = TKitPixCDAmbiente::ambTeste;
  c.pix.Recebedor.SetUF(QStringLiteral("PR"));
  c.pix.DadosAutomacao.NomeAplicacao = QStringLiteral("TaliscopePDV");
  TKitPSPItau& itau = c.psps.Itau;
  itau.URLSandboxPortal = itau.URLSegurancaProducao = h.Url();
  c.psps.Escolhe(c.pix, Configuracao(QStringLiteral("Itaú")));
  itau.ArquivoCA = CertificadosDoBinario().Ca;
  // The headers as the driver hands them to the transport, which would drop an empty one on the way.
  QList<QByteArrayList> entregues;
  itau.QuandoTransmitirHttp = [&entregues](QString&, QString&, TKitCabecalhosHttp& cabecalhos, QByteArray&) {
    QByteArrayList nomes;
    for (const auto& par : cabecalhos) nomes << par.first.toLower();
    entregues << nomes;
  };
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(itau.epCob->ConsultarCobrancaImediata(txid)) << itau.epCob->Problema.AsJSON().toStdString();
  itau.QuandoTransmitirHttp = nullptr;
  ASSERT_EQ(entregues.size(), 3);
  EXPECT_FALSE(entregues[0].contains("x-sandbox-token")) << "no sandbox token before one is held";
  EXPECT_TRUE(entregues[1].contains("x-sandbox-token"));
  auto reqs = h.requisicoes.Todos();
  ASSERT_EQ(reqs.size(), 3u);
  EXPECT_EQ(reqs[0].Caminho, "/api/jwt");
  EXPECT_EQ(reqs[0].Corpo, "grant_type=client_credentials&client_id=loja-teste-id&client_secret=s3gr3d0-cl13nt3-t3st3");
  EXPECT_EQ(reqs[0].Cabecalho("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(itau.APIVersion, TKitPIXAPIVersion::ver262);
  EXPECT_TRUE(reqs[0].Cabecalho("Authorization").isEmpty());
  EXPECT_TRUE(reqs[0].Cabecalho("x-sandbox-token").isEmpty());
  const QRegularExpression guid(QStringLiteral("^\\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\}$"));
  for (const auto& r : reqs) {
    EXPECT_TRUE(r.SujeitoCliente.isEmpty()) << r.Caminho.constData();
    EXPECT_TRUE(guid.match(QString::fromLatin1(r.Cabecalho("x-itau-correlationID"))).hasMatch()) << r.Caminho.constData();
    EXPECT_EQ(r.Cabecalho("x-itau-apikey"), "loja-teste-id");
  }
  EXPECT_NE(reqs[1].Cabecalho("x-itau-correlationID"), reqs[2].Cabecalho("x-itau-correlationID"));
  EXPECT_EQ(reqs[1].Cabecalho("x-sandbox-token"), "tok-5a5a5a5a");
  EXPECT_EQ(reqs[2].Cabecalho("Authorization"), "Bearer tok-5a5a5a5a");

  // The receiver's city is required for the signing request; nothing is sent without it.
  Caixa p;
  p.pix.DadosAutomacao.NomeAplicacao = QStringLiteral("TaliscopePDV");
  p.pix.Recebedor.SetUF(QStringLiteral("PR"));
  p.pix.Recebedor.SetCidade(QStringLiteral(" "));
  TKitPSPItau& prod = p.psps.Itau;
  prod.URLSegurancaProducao = h.Url();
  p.psps.Escolhe(p.pix, Configuracao(QStringLiteral("Itaú")));
  prod.ArquivoCA = CertificadosDoBinario().Ca;
  prod.xCorrelationID = QStringLiteral(" corr-7 ");
  try {
    prod.SolicitarCertificado({});
    ADD_FAILURE() << "signing request without the receiver's city";
  } catch (const EKitPSPException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Propriedade KitPixCD.Recebedor.Cidade não atribuida"));
  }
  EXPECT_EQ(h.requisicoes.Todos().size(), 3u);
  p.pix.Recebedor.SetCidade(QStringLiteral("CURITIBA"));
  EXPECT_EQ(prod.SolicitarCertificado(QStringLiteral("  ")), QString::fromLatin1(emitido));
  EXPECT_EQ(prod.RenovarCertificado(), QString::fromLatin1(emitido));
  reqs = h.requisicoes.Todos();
  ASSERT_EQ(reqs.size(), 6u);
  EXPECT_EQ(reqs[3].Caminho, "/seguranca/v1/certificado/solicitacao");
  EXPECT_TRUE(reqs[3].Cabecalho("Authorization").isEmpty());
  EXPECT_TRUE(reqs[3].SujeitoCliente.isEmpty());
  EXPECT_EQ(reqs[4].Caminho, "/as/token.oauth2");
  EXPECT_FALSE(reqs[4].SujeitoCliente.isEmpty());
  EXPECT_EQ(reqs[5].Caminho, "/seguranca/v2/certificado/renovacao");
  EXPECT_EQ(reqs[5].Cabecalho("Authorization"), "Bearer tok-6b6b6b6b");
  EXPECT_EQ(reqs[5].Cabecalho("Content-Type"), "text/plain");
  EXPECT_TRUE(reqs[5].Corpo.startsWith("-----BEGIN CERTIFICATE REQUEST"));
  EXPECT_FALSE(reqs[5].SujeitoCliente.isEmpty());
  for (size_t i = 3; i < reqs.size(); ++i) {
    EXPECT_EQ(reqs[i].Cabecalho("x-itau-correlationID"), "corr-7");
    EXPECT_TRUE(reqs[i].Cabecalho("x-sandbox-token").isEmpty()) << "a token held, but in production";
  }
  // A charge request in production goes with the client certificate.
  prod.URLApiProducao = h.Url();
  ASSERT_TRUE(prod.epCob->ConsultarCobrancaImediata(txid)) << prod.epCob->Problema.AsJSON().toStdString();
  reqs = h.requisicoes.Todos();
  ASSERT_EQ(reqs.size(), 7u);
  EXPECT_EQ(reqs[6].Caminho, "/pix_recebimentos/v2/cob/" + txid.toLatin1());
  EXPECT_FALSE(reqs[6].SujeitoCliente.isEmpty());

  // Outside production the certificate is asked for and renewed at the sandbox portal with the token held,
  // without a client certificate.
  EXPECT_EQ(itau.SolicitarCertificado({}), QString::fromLatin1(emitido));
  EXPECT_EQ(itau.RenovarCertificado(), QString::fromLatin1(emitido));
  reqs = h.requisicoes.Todos();
  ASSERT_EQ(reqs.size(), 9u) << "no new token request";
  EXPECT_EQ(reqs[7].Caminho, "/sandboxapi/seguranca/v1/certificado/solicitacao");
  EXPECT_EQ(reqs[8].Caminho, "/sandboxapi/seguranca/v2/certificado/renovacao");
  for (size_t i = 7; i < reqs.size(); ++i) {
    EXPECT_EQ(reqs[i].Cabecalho("Authorization"), "Bearer tok-5a5a5a5a") << reqs[i].Caminho.constData();
    EXPECT_TRUE(reqs[i].SujeitoCliente.isEmpty()) << reqs[i].Caminho.constData();
    EXPECT_TRUE(reqs[i].Corpo.startsWith("-----BEGIN CERTIFICATE REQUEST")) << reqs[i].Caminho.constData();
  }
  // A temporary token is taken trimmed; a blank one leaves the token held.
  const struct {
    QString temporario;
    QByteArray autorizacao;
  } temporarios[] = {{QStringLiteral("   "), "Bearer tok-5a5a5a5a"}, {QStringLiteral(" tmp-9e9e "), "Bearer tmp-9e9e"}};
  for (const auto& k : temporarios) {
    SCOPED_TRACE(k.temporario.toStdString());
    EXPECT_EQ(itau.SolicitarCertificado(k.temporario), QString::fromLatin1(emitido));
    EXPECT_EQ(h.requisicoes.Todos().back().Cabecalho("Authorization"), k.autorizacao);
  }
  // Outside production a driver that holds no token yet asks for one before it sends the request.
  for (const bool renova : {false, true}) {
    SCOPED_TRACE(renova ? "renewal" : "request");
    Caixa n;
    n.pix.Ambiente = TKitPixCDAmbiente::ambTeste;
    n.pix.Recebedor.SetUF(QStringLiteral("PR"));
    n.pix.DadosAutomacao.NomeAplicacao = QStringLiteral("TaliscopePDV");
    TKitPSPItau& novo = n.psps.Itau;
    novo.URLSandboxPortal = h.Url();
    n.psps.Escolhe(n.pix, Configuracao(QStringLiteral("Itaú")));
    novo.ArquivoCA = CertificadosDoBinario().Ca;
    const size_t antes = h.requisicoes.Todos().size();
    EXPECT_EQ(renova ? novo.RenovarCertificado() : novo.SolicitarCertificado({}), QString::fromLatin1(emitido));
    reqs = h.requisicoes.Todos();
    ASSERT_EQ(reqs.size(), antes + 2);
    EXPECT_EQ(reqs[antes].Caminho, "/api/jwt");
    EXPECT_EQ(reqs[antes + 1].Caminho, renova ? "/sandboxapi/seguranca/v2/certificado/renovacao"
                                              : "/sandboxapi/seguranca/v1/certificado/solicitacao");
    EXPECT_EQ(reqs[antes + 1].Cabecalho("Authorization"), "Bearer tok-5a5a5a5a");
  }
  h.Stop();

  // The sandbox token goes in the test environment alone, not in pre-production.
  struct Autenticavel : TKitPSPItau {
    using TKitPSPItau::DefineToken;
  };
  for (const TKitPixCDAmbiente ambiente : {TKitPixCDAmbiente::ambTeste, TKitPixCDAmbiente::ambPreProducao}) {
    SCOPED_TRACE(int(ambiente));
    Caixa outra;
    outra.pix.Ambiente = ambiente;
    Autenticavel a;
    outra.pix.SetPSP(&a);
    a.DefineToken(QStringLiteral("tok-9e9e9e9e"), TDateTime(bv::Now().Val + 1));
    a.LimparHTTP();
    a.ConfigurarHeaders(QStringLiteral("GET"), QStringLiteral("https://itau.test/cob"));
    QList<QByteArray> sandbox;
    for (const auto& [nome, valor] : a.Http.Cabecalhos)
      if (nome == "x-sandbox-token") sandbox << valor;
    EXPECT_EQ(sandbox, ambiente == TKitPixCDAmbiente::ambTeste ? QList<QByteArray>{"tok-9e9e9e9e"} : QList<QByteArray>{});
    outra.pix.SetPSP(nullptr);
  }
}

// Santander's sandbox: the token of another client is refused; charge and single-PIX answers given as lists
// reach the endpoint as their first element, a creation answered 200 as 201.
TEST(Provedores, SantanderNoSandbox)
{
  bvtest::fakes::FakeHttps h(CertificadosDoBinario());
  h.PedeCertificadoCliente();
  h.Responde("POST", "/sandbox/oauth/token",
             {200, R"({"client_id":"outro-cliente","access_token":"tok-7c7c7c7c","expires_in":300})", "application/json", {}, 0});
  h.Start();
  Caixa c;
  c.pix.Ambiente = TKitPixCDAmbiente::ambTeste;
  TKitPSPSantander& st = c.psps.Santander;
  st.URLSandboxSantander = h.Url();
  TKitPSPConfiguracao cfg = Configuracao(QStringLiteral("Santander"));
  cfg.ConsumerKey = QStringLiteral("consumidor-1");
  c.psps.Escolhe(c.pix, cfg);
  st.ArquivoCA = CertificadosDoBinario().Ca;
  EXPECT_EQ(st.ConsumerKey(), QStringLiteral("consumidor-1"));
  try {
    st.VerificarAutenticacao();
    ADD_FAILURE() << "token of another client";
  } catch (const EKitPixHttpException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Cliente_Id diferente do Informado"));
  }
  EXPECT_FALSE(st.Autenticado());
  EXPECT_FALSE(c.log.join('\n').contains("Cliente_Id diferente do Informado")) << "raised, not logged";
  EXPECT_TRUE(c.log.join('\n').contains("outro-cliente")) << "the answer itself is in the log";
  const auto reqs = h.requisicoes.Todos();
  ASSERT_EQ(reqs.size(), 1u);
  EXPECT_EQ(reqs[0].Alvo, "/sandbox/oauth/token?grant_type=client_credentials");
  EXPECT_EQ(reqs[0].Corpo, "client_id=consumidor-1&client_secret=s3gr3d0-cl13nt3-t3st3");
  EXPECT_EQ(reqs[0].Cabecalho("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_TRUE(reqs[0].Cabecalho("Authorization").isEmpty());
  EXPECT_TRUE(reqs[0].SujeitoCliente.isEmpty()) << "no client certificate in the sandbox";
  // The answer's client is compared without its surrounding blanks.
  h.Responde("POST", "/sandbox/oauth/token",
             {200, R"({"client_id":" consumidor-1 ","access_token":"tok-8d8d8d8d","expires_in":300})", "application/json", {}, 0});
  EXPECT_NO_THROW(st.VerificarAutenticacao());
  EXPECT_TRUE(st.Autenticado());
  h.Stop();

  // The consumer key and secret are the client pair under the bank's names: a new one of either ends the
  // authentication held.
  struct Autenticavel : TKitPSPSantander {
    using TKitPSPSantander::DefineToken;
  };
  for (const bool chave : {true, false}) {
    SCOPED_TRACE(chave);
    Autenticavel a;
    a.DefineToken(QStringLiteral("tok-1"), TDateTime(bv::Now().Val + 1));
    ASSERT_TRUE(a.Autenticado());
    chave ? a.SetConsumerKey(QStringLiteral("outra-chave")) : a.SetConsumerSecret(QStringLiteral("outro-segredo"));
    EXPECT_FALSE(a.Autenticado());
    EXPECT_EQ(chave ? a.ClientID() : a.ClientSecret(), chave ? QStringLiteral("outra-chave") : QStringLiteral("outro-segredo"));
  }

  const QByteArray cobs = R"({"cobs":[{"txid":"PRIMEIRA0000000000000000001","status":"ATIVA"},{"txid":"SEGUNDA00000000000000000002"}]})";
  const QByteArray pix = R"({"pix":[{"endToEndId":"E1","valor":"1.00"},{"endToEndId":"E2","valor":"2.00"}]})";
  const struct {
    TKitPixCDAmbiente ambiente;
    QString metodo, endPoint, url;
    int status;
    QByteArray corpo;
    int statusVisto;
    QByteArray contem; // what the body handed on holds
    bool reduzido;     // the body became its first element
  } casos[] = {
      {TKitPixCDAmbiente::ambTeste, "POST", "/cob", "https://s/api/v1/sandbox/cob/X", 200, cobs, 201, "PRIMEIRA", true},
      {TKitPixCDAmbiente::ambTeste, "POST", "/cobv", "https://s/api/v1/sandbox/cobv/X", 400, cobs, 400, "PRIMEIRA", true},
      {TKitPixCDAmbiente::ambProducao, "PUT", "/cob", "https://s/api/v1/cob/X", 200, cobs, 200, "SEGUNDA", false},
      {TKitPixCDAmbiente::ambProducao, "POST", "/cob", "https://s/api/v1/cob/X", 200, cobs, 201, "SEGUNDA", false},
      // A list of charges asked for in the sandbox is left whole.
      {TKitPixCDAmbiente::ambTeste, "GET", "/cob", "https://s/api/v1/sandbox/cob?inicio=x&fim=y", 200, cobs, 200, "SEGUNDA", false},
      {TKitPixCDAmbiente::ambTeste, "GET", "/pix", "https://s/api/v1/sandbox/pix/E1", 200, pix, 200, "E1", true},
      {TKitPixCDAmbiente::ambTeste, "GET", "/pix", "https://s/api/v1/sandbox/pix?inicio=x&fim=y", 200, pix, 200, "E2", false},
      {TKitPixCDAmbiente::ambProducao, "GET", "/pix", "https://s/api/v1/pix/E1", 200, pix, 200, "E2", false},
      // A list of one is that one.
      {TKitPixCDAmbiente::ambTeste, "POST", "/cob", "https://s/api/v1/sandbox/cob/X", 201,
       R"({"cobs":[{"txid":"UNICA000000000000000000003"}]})", 201, "UNICA", true},
      {TKitPixCDAmbiente::ambTeste, "GET", "/pix", "https://s/api/v1/sandbox/pix/E3", 200,
       R"({"pix":[{"endToEndId":"E3","valor":"3.00"}]})", 200, "E3", true},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(testing::Message() << k.metodo.toStdString() << " " << k.url.toStdString());
    c.pix.Ambiente = k.ambiente;
    int status = k.status;
    QByteArray corpo = k.corpo;
    st.QuandoReceberRespostaEndPoint(k.endPoint, k.url, k.metodo, status, corpo);
    EXPECT_EQ(status, k.statusVisto);
    EXPECT_TRUE(corpo.contains(k.contem)) << corpo.constData();
    EXPECT_EQ(corpo == k.corpo, !k.reduzido) << corpo.constData();
  }
}

// The token forms of Inter, Sicoob and Sicredi leave out what is empty; the API goes to a custom address
// with the status code asked for, the token request to the provider's own address without it. A refund
// answered 200 is created for Sicoob and Sicredi only; Sicoob's "brcode" is renamed in a creation only.
TEST(Provedores, TokenEAjustesDeInterSicoobESicredi)
{
  const QString txid = QStringLiteral("COOP0000000000000000000000001");
  const QByteArray cob = R"({"calendario":{"criacao":"2024-01-10T10:00:00.000Z","expiracao":3600},"txid":")" + txid.toLatin1() +
                         R"(","revisao":0,"status":"ATIVA","valor":{"original":"1.00"},"chave":"123e4567-e89b-12d3-a456-426614174000"})";
  bvtest::fakes::FakeHttps h(CertificadosDoBinario());
  h.PedeCertificadoCliente();
  h.RespondeCom([&](const bvtest::fakes::RequisicaoHttp& r) {
    bvtest::fakes::RespostaHttp resp;
    resp.TipoConteudo = "application/json";
    resp.Corpo = r.Metodo == "POST" ? QByteArray(R"({"access_token":"tok-8d8d8d8d","expires_in":300,"refresh_token":"r-9"})") : cob;
    return resp;
  });
  h.Start();
  const QStringList todos{"grant_type=client_credentials", "client_id=loja-teste-id", "client_secret=s3gr3d0-cl13nt3-t3st3",
                          "scope=cob.write cob.read pix.write pix.read"};
  const struct {
    const char* psp;
    const char* caso;
    bool semSegredo, semEscopo, semCliente;
    QByteArray caminhoToken;
    QStringList form; // of `todos`, in order
    bool basic, cabecalhoCliente, statusCode;
  } casos[] = {
      {"Inter", "without secret", true, false, false, "/oauth/v2/token", {todos[0], todos[1], todos[3]}, false, false, false},
      {"Inter", "without scopes", false, true, false, "/oauth/v2/token", {todos[0], todos[1], todos[2]}, false, false, false},
      {"Sicoob", "whole", false, false, false, "/auth/realms/cooperado/protocol/openid-connect/token", {todos[0], todos[1], todos[3]},
       false, true, true},
      {"Sicoob", "without client", false, false, true, "/auth/realms/cooperado/protocol/openid-connect/token", {todos[0], todos[3]},
       false, false, true},
      {"Sicoob", "without scopes", false, true, false, "/auth/realms/cooperado/protocol/openid-connect/token", {todos[0], todos[1]},
       false, true, true},
      {"Sicredi", "whole", false, false, false, "/oauth/token", {todos[0], todos[3]}, true, false, true},
      {"Sicredi", "without scopes", false, true, false, "/oauth/token", {todos[0]}, true, false, true},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(std::string(k.psp) + " " + k.caso);
    h.requisicoes.Clear();
    Caixa c;
    c.psps.Inter.URLProducaoInter = c.psps.Sicoob.URLAutenticacaoSicoob = c.psps.Sicredi.URLProducaoSicredi = h.Url();
    TKitPSPConfiguracao cfg = Configuracao(QString::fromUtf8(k.psp));
    if (k.semSegredo) cfg.ClientSecret.clear();
    if (k.semCliente) cfg.ClientId.clear();
    TKitPSP& psp = c.psps.Escolhe(c.pix, cfg);
    psp.ArquivoCA = CertificadosDoBinario().Ca;
    if (k.semEscopo) psp.Scopes = 0;
    psp.URLProducao = h.Url() + QStringLiteral("/meu/");
    c.psps.Sicoob.SandboxStatusCode = c.psps.Sicredi.SandboxStatusCode = QStringLiteral("201");
    ASSERT_TRUE(psp.epCob->ConsultarCobrancaImediata(txid)) << psp.epCob->Problema.AsJSON().toStdString();
    const auto reqs = h.requisicoes.Todos();
    ASSERT_EQ(reqs.size(), 2u);
    EXPECT_EQ(reqs[0].Alvo, k.caminhoToken);
    QStringList form = QString::fromUtf8(reqs[0].Corpo).split(u'&');
    for (QString& f : form) f = QUrl::fromPercentEncoding(f.replace(u'+', u' ').toUtf8());
    EXPECT_EQ(form, k.form);
    EXPECT_EQ(reqs[0].Cabecalho("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(reqs[0].Cabecalho("Authorization"), k.basic ? PIXCredencialBasic(cfg.ClientId, cfg.ClientSecret) : QByteArray());
    EXPECT_EQ(reqs[1].Alvo, "/meu/cob/" + txid.toLatin1() + (k.statusCode ? "?status_code=201" : ""));
    for (const auto& r : reqs) {
      EXPECT_FALSE(r.SujeitoCliente.isEmpty()) << r.Caminho.constData();
      EXPECT_EQ(r.Cabecalho("client_id"), k.cabecalhoCliente ? QByteArray("loja-teste-id") : QByteArray()) << r.Caminho.constData();
    }
  }
  h.Stop();

  const struct {
    const char* psp;
    QString metodo, endPoint;
    int status;
    int statusVisto;
    bool renomeia;
  } respostas[] = {
      {"Inter", "PUT", "/pix", 200, 200, false},   {"Sicredi", "PUT", "/pix", 200, 201, false},
      {"Sicredi", "PUT", "/pix", 202, 202, false}, {"Sicoob", "PUT", "/pix", 202, 202, false},
      {"Sicredi", "PUT", "/cob", 200, 200, false}, {"Sicoob", "put", "/pix", 200, 201, false},
      {"Sicredi", "put", "/pix", 200, 201, false},
      {"Sicoob", "POST", "/cob", 201, 201, true},  {"Sicoob", "PUT", "/cobv", 201, 201, true},
      {"Sicoob", "POST", "/cobv", 201, 201, false}, {"Sicoob", "PUT", "/cob", 201, 201, true},
      {"Sicoob", "GET", "/cob", 200, 200, false},
      {"Sicoob", "PUT", "/cob", 200, 200, false},  {"Bradesco", "PUT", "/cob", 200, 200, false},
      {"Bradesco", "post", "/cob", 200, 201, false}, {"Bradesco", "PUT", "/cobv", 200, 201, false},
      {"Bradesco", "PUT", "/pix", 200, 201, false}, {"Bradesco", "POST", "/cobv", 200, 200, false},
      {"Bradesco", "put", "/cobv", 200, 201, false}, {"Bradesco", "Put", "/pix", 200, 201, false},
      // An error answer stays an error: only a 200 counts as created.
      {"Bradesco", "POST", "/cob", 400, 400, false}, {"Bradesco", "PUT", "/cobv", 404, 404, false},
      {"Bradesco", "PUT", "/pix", 500, 500, false},  {"Sicredi", "PUT", "/pix", 400, 400, false},
      {"Sicoob", "PUT", "/pix", 422, 422, false},    {"Sicoob", "POST", "/cob", 400, 400, false},
      // Another success status is left as it came: only a 200 becomes 201.
      {"Bradesco", "POST", "/cob", 202, 202, false}, {"Bradesco", "PUT", "/pix", 204, 204, false},
      {"Bradesco", "PUT", "/cobv", 202, 202, false},
      // Endpoints are compared as the endpoint object names them.
      {"Sicoob", "PUT", "/PIX", 200, 200, false},  {"Sicredi", "PUT", "/Pix", 200, 200, false},
      {"Sicoob", "POST", "/COB", 201, 201, false},
  };
  for (const auto& k : respostas) {
    SCOPED_TRACE(testing::Message() << k.psp << " " << k.metodo.toStdString() << " " << k.endPoint.toStdString());
    TKitPSPsDoCaixa d;
    TKitPSP& psp = *d.Driver(QString::fromUtf8(k.psp));
    int status = k.status;
    // Only "brcode" as it is spelt is renamed.
    QByteArray corpo = R"({"brcode":"000201","x":{"brcode":"1"},"BrCode":"2"})";
    if (psp.QuandoReceberRespostaEndPoint) psp.QuandoReceberRespostaEndPoint(k.endPoint, "https://p/cob", k.metodo, status, corpo);
    EXPECT_EQ(status, k.statusVisto);
    EXPECT_EQ(corpo, k.renomeia ? QByteArray(R"({"pixCopiaECola":"000201","x":{"pixCopiaECola":"1"},"BrCode":"2"})")
                                : QByteArray(R"({"brcode":"000201","x":{"brcode":"1"},"BrCode":"2"})"));
  }
}

// Outside production Inter, Sicredi and Banco do Brasil ask their token of the sandbox (homologation) host and speak the
// API there, under the same paths; the production host is never reached.
TEST(Provedores, TokenEApiForaDaProducaoDeInterSicrediEBancoDoBrasil)
{
  bvtest::fakes::FakeHttps h(CertificadosDoBinario());
  h.RespondeCom([](const bvtest::fakes::RequisicaoHttp&) {
    bvtest::fakes::RespostaHttp resp;
    resp.TipoConteudo = "application/json";
    resp.Corpo = R"({"access_token":"tok-sandbox-1","expires_in":300})";
    return resp;
  });
  h.Start();
  const QString producao = QStringLiteral("https://127.0.0.1:1");
  const struct {
    const char* psp;
    QByteArray token;
    QString cob;
  } casos[] = {{"Inter", "/oauth/v2/token", "/pix/v2/cob"},
               {"Sicredi", "/oauth/token", "/api/v2/cob"},
               {"Banco do Brasil", "/oauth/token", "/pix/v2/cob?gw-dev-app-key=" + kChaveDev}};
  for (const auto& k : casos) {
    for (const TKitPixCDAmbiente amb : {TKitPixCDAmbiente::ambTeste, TKitPixCDAmbiente::ambPreProducao}) {
      SCOPED_TRACE(testing::Message() << k.psp << " " << int(amb));
      h.requisicoes.Clear();
      Caixa c;
      c.pix.Ambiente = amb;
      c.psps.Inter.URLSandboxInter = c.psps.Sicredi.URLHomologacaoSicredi = c.psps.BancoDoBrasil.URLTokenSandbox =
          h.Url() + QStringLiteral("/");
      c.psps.BancoDoBrasil.URLSandboxBB = h.Url();
      c.psps.Inter.URLProducaoInter = c.psps.Sicredi.URLProducaoSicredi = c.psps.BancoDoBrasil.URLTokenProducao =
          c.psps.BancoDoBrasil.URLProducaoV2 = producao;
      TKitPSP& psp = c.psps.Escolhe(c.pix, Configuracao(QString::fromUtf8(k.psp)));
      psp.ArquivoCA = CertificadosDoBinario().Ca;
      psp.VerificarAutenticacao();
      EXPECT_TRUE(psp.Autenticado());
      const auto reqs = h.requisicoes.Todos();
      ASSERT_EQ(reqs.size(), 1u);
      EXPECT_EQ(reqs[0].Metodo, "POST");
      EXPECT_EQ(reqs[0].Alvo, k.token);
      psp.LimparHTTP();
      EXPECT_EQ(psp.CalcularURLEndPoint(QStringLiteral("GET"), QStringLiteral("/cob")), h.Url() + k.cob);
    }
  }
}

TEST(Provedores, SegredosDosPspsMascaradosNoLog)
{
  const struct {
    QString linha, segredo;
  } casos[] = {
      {"TransmitirHttp( POST, https://h/testes/v1/boletos-pix/pagar?gw-app-key=95cad3f0 )", "95cad3f0"},
      {"GET https://h/pix/v2/cob?gw-dev-app-key=d27b3a7f&inicio=x", "d27b3a7f"},
      {"  Req.Headers:\nx-sandbox-token: tok-sand-1\nx-itau-apikey: cliente", "tok-sand-1"},
      {"  Req.Headers:\nAuthorization: Bearer conta-123\nX_CHALLENGE: desafio-9", "desafio-9"},
      {"  Req.Headers:\nAuthorization: Bearer conta-123\nX_CHALLENGE: desafio-9", "conta-123"},
      {"Req.Body:\ngrant_type=client_credentials&client_id=loja&client_secret=s3gr3d0", "s3gr3d0"},
      {R"(Resp.Body: {"client_id":"loja","client_secret":"novo-segredo"})", "novo-segredo"},
      {R"(Resp.Body: {"id":"c1","pem":"LS0tLS1CRUdJTg==","key":"LS0tLS1CRUdJTiBQUklW"})", "LS0tLS1CRUdJTiBQUklW"},
  };
  for (const auto& k : casos) EXPECT_FALSE(PIXMascararSegredos(k.linha).contains(k.segredo)) << k.linha.toStdString();
  // What is no secret stays readable.
  EXPECT_TRUE(PIXMascararSegredos("x-itau-apikey: cliente").contains("cliente"));
}

TEST(Provedores, TokenRecusadoOuAusente)
{
  // A refused token request names the status and the address; the PSP stays unauthenticated.
  FakePsp bb(CertificadosDoBinario(), Provedores()[0].perfil.value());
  Caixa c;
  c.psps.BancoDoBrasil.URLProducaoV2 = c.psps.BancoDoBrasil.URLTokenProducao = bb.https.Url();
  c.psps.BancoDoBrasil.ArquivoCA = CertificadosDoBinario().Ca;
  TKitPSPConfiguracao cfg = Configuracao(QStringLiteral("Banco do Brasil"));
  cfg.ClientSecret = QStringLiteral("segredo-errado");
  c.psps.Escolhe(c.pix, cfg);
  try {
    c.Cobra(Currency(1));
    ADD_FAILURE() << "charge with a refused token";
  } catch (const EKitPixHttpException& e) {
    EXPECT_EQ(e.Message(),
              QStringLiteral("Erro HTTP: 401, Metodo: POST, URL: %1/oauth/token\ninvalid_client").arg(bb.https.Url()));
  }
  EXPECT_FALSE(c.psps.BancoDoBrasil.Autenticado());
  EXPECT_TRUE(c.log.join('\n').contains("EKitPixHttpException: Erro HTTP: 401"));

  // Banco do Brasil answered 200 with a blank token: an authentication failure, logged, still unauthenticated.
  {
    bvtest::fakes::FakeHttps h(CertificadosDoBinario());
    h.PedeCertificadoCliente();
    h.Responde("POST", "/oauth/token", {200, R"({"access_token":"   ","expires_in":600})", "application/json", {}, 0});
    h.Start();
    Caixa b;
    b.psps.BancoDoBrasil.URLProducaoV2 = b.psps.BancoDoBrasil.URLTokenProducao = h.Url();
    TKitPSP& psp = b.psps.Escolhe(b.pix, Configuracao(QStringLiteral("Banco do Brasil")));
    psp.ArquivoCA = CertificadosDoBinario().Ca;
    try {
      psp.VerificarAutenticacao();
      ADD_FAILURE() << "a blank token accepted";
    } catch (const EKitPixHttpException& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Erro de Autenticação"));
    }
    EXPECT_FALSE(psp.Autenticado());
    EXPECT_TRUE(b.log.join('\n').contains(QStringLiteral("EKitPixHttpException: Erro de Autenticação")))
        << b.log.join('\n').toStdString();
    ASSERT_EQ(h.requisicoes.Todos().size(), 1u);
    EXPECT_EQ(h.requisicoes.Todos()[0].Caminho, "/oauth/token");
    h.Stop();
  }

  // Sicoob outside production takes the given token, valid for a day, and asks for none.
  Caixa s;
  s.pix.Ambiente = TKitPixCDAmbiente::ambTeste;
  TKitPSPSicoob& sicoob = s.psps.Sicoob;
  s.pix.SetPSP(&sicoob);
  sicoob.TokenSandbox = QStringLiteral("   ");
  try {
    sicoob.VerificarAutenticacao();
    ADD_FAILURE() << "sandbox without a token";
  } catch (const EKitPixHttpException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Access Token para o ambiente Sandbox não foi informado!"));
  }
  EXPECT_TRUE(s.log.contains(QStringLiteral("EKitPixHttpException: Access Token para o ambiente Sandbox não foi informado!")))
      << "logged before it is raised: " << s.log.join('\n').toStdString();
  int pedidos = 0;
  sicoob.QuandoNecessitarCredenciais = [&](TKitOpenSSLCredential, QByteArray&) { ++pedidos; };
  sicoob.TokenSandbox = QStringLiteral("tok-sandbox");
  const double antes = bv::Now().Val;
  sicoob.VerificarAutenticacao();
  const double depois = bv::Now().Val;
  EXPECT_TRUE(sicoob.Autenticado());
  // A whole day from the moment it was taken.
  EXPECT_GE(sicoob.ValidadeToken().Val, antes + 1.0);
  EXPECT_LE(sicoob.ValidadeToken().Val, depois + 1.0);
  // Pre-production is outside production as well: the given token, and no request to the token host (a
  // closed port here, which a request would fail on).
  {
    Caixa pre;
    pre.pix.Ambiente = TKitPixCDAmbiente::ambPreProducao;
    pre.psps.Sicoob.URLAutenticacaoSicoob = QStringLiteral("https://127.0.0.1:1");
    pre.pix.SetPSP(&pre.psps.Sicoob);
    pre.psps.Sicoob.TokenSandbox = QStringLiteral("tok-pre");
    pre.psps.Sicoob.VerificarAutenticacao();
    EXPECT_TRUE(pre.psps.Sicoob.Autenticado());
    EXPECT_NEAR(pre.psps.Sicoob.ValidadeToken().Val - bv::Now().Val, 1.0, 0.01);
  }
  // The given token is taken as it stands, blanks and all.
  {
    Caixa t;
    struct Sicoob final : TKitPSPSicoob {
      using TKitPSPSicoob::Token;
    } dado;
    t.pix.Ambiente = TKitPixCDAmbiente::ambTeste;
    t.pix.SetPSP(&dado);
    dado.TokenSandbox = QStringLiteral(" tok-dado ");
    dado.VerificarAutenticacao();
    EXPECT_EQ(dado.Token(), QStringLiteral(" tok-dado "));
  }
  // The credentials event of Sicoob and Sicredi is kept for the set-up, never raised, emptied by Clear.
  EXPECT_EQ(pedidos, 0);
  s.psps.Sicredi.QuandoNecessitarCredenciais = [&](TKitOpenSSLCredential, QByteArray&) { ++pedidos; };
  sicoob.SandboxStatusCode = s.psps.Sicredi.SandboxStatusCode = QStringLiteral("201");
  sicoob.Clear();
  s.psps.Sicredi.Clear();
  EXPECT_FALSE(sicoob.QuandoNecessitarCredenciais);
  EXPECT_FALSE(s.psps.Sicredi.QuandoNecessitarCredenciais);
  // Clear empties the status code asked of the sandbox and keeps Sicoob's given token.
  EXPECT_TRUE(sicoob.SandboxStatusCode.isEmpty());
  EXPECT_TRUE(s.psps.Sicredi.SandboxStatusCode.isEmpty());
  EXPECT_EQ(sicoob.TokenSandbox, QStringLiteral("tok-sandbox"));
}

// A refused token request of Inter, Sicoob, Sicredi, Itaú and Santander (also in pre-production) names its
// status, method and the driver's token address; a 200 whose token is blank or whose body is empty is an
// authentication failure (for Santander an empty body names another client).
// Each is logged with its class and leaves the driver unauthenticated, its validity as it was.
TEST(Provedores, TokenRecusadoOuEmBrancoDeInterSicoobSicrediItauESantander)
{
  bvtest::fakes::FakeHttps h(CertificadosDoBinario());
  h.PedeCertificadoCliente();
  int status = 200;
  bool vazio = false;
  h.RespondeCom([&status, &vazio](const bvtest::fakes::RequisicaoHttp&) {
    bvtest::fakes::RespostaHttp resp;
    resp.Status = status;
    resp.TipoConteudo = "application/json";
    // The configured client named, as Santander's answer must.
    if (status == 200 && !vazio) resp.Corpo = R"({"client_id":"loja-teste-id","access_token":"   ","expires_in":300})";
    return resp;
  });
  h.Start();
  const struct {
    const char* nome;
    QString token; // the address of its token request
    TKitPixCDAmbiente ambiente = TKitPixCDAmbiente::ambProducao;
  } casos[] = {{"Inter", h.Url() + QStringLiteral("/oauth/v2/token")},
               {"Sicoob", h.Url() + QStringLiteral("/auth/realms/cooperado/protocol/openid-connect/token")},
               {"Sicredi", h.Url() + QStringLiteral("/oauth/token")},
               {"Itaú", h.Url() + QStringLiteral("/as/token.oauth2")},
               {"Santander", h.Url() + QStringLiteral("/oauth/token?grant_type=client_credentials")},
               {"Santander", h.Url() + QStringLiteral("/pre/oauth/token?grant_type=client_credentials"),
                TKitPixCDAmbiente::ambPreProducao}};
  for (const auto& k : casos) {
    for (const int s : {401, 200, 0}) { // 0: a 200 with an empty body, read as an empty object
      SCOPED_TRACE(std::string(k.nome) + " " + std::to_string(int(k.ambiente)) + " " + std::to_string(s));
      Caixa c;
      c.pix.Ambiente = k.ambiente;
      c.psps.Inter.URLProducaoInter = c.psps.Sicoob.URLAutenticacaoSicoob = c.psps.Sicredi.URLProducaoSicredi = h.Url();
      c.psps.Itau.URLSegurancaProducao = c.psps.Santander.URLProducaoSantander = h.Url();
      c.psps.Santander.URLPreProducaoSantander = h.Url() + QStringLiteral("/pre");
      TKitPSP& psp = c.psps.Escolhe(c.pix, Configuracao(QString::fromUtf8(k.nome)));
      psp.ArquivoCA = CertificadosDoBinario().Ca;
      status = s == 0 ? 200 : s;
      vazio = s == 0;
      // An empty answer names no client: Santander refuses it as another client's, unlogged.
      const bool outroCliente = vazio && k.nome == std::string("Santander");
      const QString esperado = s == 401      ? QStringLiteral("Erro HTTP: 401, Metodo: POST, URL: %1").arg(k.token)
                               : outroCliente ? QStringLiteral("Cliente_Id diferente do Informado")
                                              : QStringLiteral("Erro de Autenticação");
      try {
        psp.VerificarAutenticacao();
        ADD_FAILURE() << "authenticated";
      } catch (const EKitPixHttpException& e) {
        EXPECT_EQ(e.Message(), esperado);
      }
      EXPECT_FALSE(psp.Autenticado());
      EXPECT_EQ(psp.ValidadeToken().Val, 0.0) << "the validity as it was";
      EXPECT_EQ(c.log.join('\n').contains(QStringLiteral("EKitPixHttpException: ") + esperado), !outroCliente)
          << c.log.join('\n').toStdString();
    }
  }
  h.Stop();
}

// Bradesco's and PagSeguro's own token requests: a refusal names its status, method and address, a blank
// token is an authentication failure; each is logged with its class and leaves the driver unauthenticated.
TEST(Provedores, TokenRecusadoOuEmBrancoDoBradescoEDoPagSeguro)
{
  bvtest::fakes::FakeHttps h(CertificadosDoBinario());
  h.PedeCertificadoCliente();
  int status = 401;
  h.RespondeCom([&status](const bvtest::fakes::RequisicaoHttp&) {
    bvtest::fakes::RespostaHttp resp;
    resp.Status = status;
    resp.TipoConteudo = "application/json";
    resp.Corpo = status == 200 ? R"({"access_token":"   ","expires_in":300})" : R"({"error":"invalid_client"})";
    return resp;
  });
  h.Start();
  const struct {
    const char* nome;
    QString token; // the address of its token request
    TKitPixCDAmbiente ambiente = TKitPixCDAmbiente::ambProducao;
  } casos[] = {{"Bradesco", h.Url() + QStringLiteral("/oauth/token")},
               {"PagSeguro", h.Url() + QStringLiteral("/secure/pix/oauth2")},
               {"PagSeguro", h.Url() + QStringLiteral("/sandbox/secure/pix/oauth2"), TKitPixCDAmbiente::ambTeste}};
  for (const auto& k : casos) {
    for (const int s : {401, 200}) {
      SCOPED_TRACE(std::string(k.nome) + " " + std::to_string(int(k.ambiente)) + " " + std::to_string(s));
      Caixa c;
      c.pix.Ambiente = k.ambiente;
      c.psps.Bradesco.URLApiQRCode = h.Url();
      c.psps.PagSeguro.URLSeguraProducao = h.Url() + QStringLiteral("/secure");
      c.psps.PagSeguro.URLSeguraSandbox = h.Url() + QStringLiteral("/sandbox/secure");
      TKitPSP& psp = c.psps.Escolhe(c.pix, Configuracao(QString::fromUtf8(k.nome)));
      psp.ArquivoCA = CertificadosDoBinario().Ca;
      status = s;
      const size_t antes = h.requisicoes.Todos().size();
      const QString esperado = s == 200 ? QStringLiteral("Erro de Autenticação")
                                        : QStringLiteral("Erro HTTP: 401, Metodo: POST, URL: %1").arg(k.token);
      try {
        psp.VerificarAutenticacao();
        ADD_FAILURE() << "authenticated";
      } catch (const EKitPixHttpException& e) {
        EXPECT_TRUE(e.Message().startsWith(esperado)) << e.Message().toStdString();
      }
      EXPECT_FALSE(psp.Autenticado());
      EXPECT_EQ(psp.ValidadeToken().Val, 0.0) << "the validity as it was";
      EXPECT_TRUE(c.log.join('\n').contains(QStringLiteral("EKitPixHttpException: ") + esperado))
          << c.log.join('\n').toStdString();
      ASSERT_GT(h.requisicoes.Todos().size(), antes);
      EXPECT_EQ(h.requisicoes.Todos().back().Metodo, "POST");
    }
  }
  h.Stop();
}

// A token request refused or answered without a token, after a token was granted, leaves the token in hand:
// still authenticated, its validity as it was, and the next API request carries it.
TEST(Provedores, UmaRenovacaoRecusadaDoBradescoEDoPagSeguroMantemOTokenEmMaos)
{
  bvtest::fakes::FakeHttps h(CertificadosDoBinario());
  h.PedeCertificadoCliente();
  bvtest::fakes::RespostaHttp token{200, R"({"access_token":"tok-d4d4d4d4","expires_in":300})", "application/json", {}, 0};
  h.RespondeCom([&token](const bvtest::fakes::RequisicaoHttp& r) {
    if (r.Caminho.endsWith("/oauth/token") || r.Caminho.endsWith("/pix/oauth2")) return token;
    return bvtest::fakes::RespostaHttp{404, R"({"title":"Nao encontrado","status":404})", "application/json", {}, 0};
  });
  h.Start();
  for (const char* nome : {"Bradesco", "PagSeguro"}) {
    for (const auto& [status, corpo] : {std::pair{401, R"({"error":"invalid_client"})"},
                                        std::pair{200, R"({"access_token":"  ","expires_in":300})"}}) {
      SCOPED_TRACE(std::string(nome) + " " + std::to_string(status));
      Caixa c;
      c.psps.Bradesco.URLApiQRCode = h.Url();
      c.psps.PagSeguro.URLSeguraProducao = h.Url() + QStringLiteral("/secure");
      TKitPSP& psp = c.psps.Escolhe(c.pix, Configuracao(QString::fromUtf8(nome)));
      psp.ArquivoCA = CertificadosDoBinario().Ca;
      token = {200, R"({"access_token":"tok-d4d4d4d4","expires_in":300})", "application/json", {}, 0};
      psp.VerificarAutenticacao();
      ASSERT_TRUE(psp.Autenticado());
      const double validade = psp.ValidadeToken().Val;
      token = {status, corpo, "application/json", {}, 0};
      EXPECT_THROW(psp.Autenticar(), EKitPixHttpException);
      EXPECT_TRUE(psp.Autenticado());
      EXPECT_EQ(psp.ValidadeToken().Val, validade);
      const size_t pedidos = h.requisicoes.Todos().size();
      EXPECT_FALSE(psp.epCob->ConsultarCobrancaImediata(QStringLiteral("T") + QString(30, QLatin1Char('1'))));
      ASSERT_EQ(h.requisicoes.Todos().size(), pedidos + 1) << "no token asked again";
      EXPECT_EQ(h.requisicoes.Todos().back().Cabecalho("Authorization"), "Bearer tok-d4d4d4d4");
    }
  }
  h.Stop();
}

// PagSeguro asks its token with a JSON body of the grant and the scopes, the scopes written also when none is set.
TEST(Provedores, OTokenDoPagSeguroLevaSempreOsEscopos)
{
  bvtest::fakes::FakeHttps h(CertificadosDoBinario());
  h.PedeCertificadoCliente();
  h.RespondeCom([](const bvtest::fakes::RequisicaoHttp&) {
    bvtest::fakes::RespostaHttp resp;
    resp.TipoConteudo = "application/json";
    resp.Corpo = R"({"access_token":"tok-9c9c9c9c","expires_in":300})";
    return resp;
  });
  h.Start();
  const struct {
    TKitPSPScopes escopos;
    QByteArray corpo;
  } casos[] = {
      {(TKitPSPScopes(1) << int(TKitPSPScope::scCobWrite)) | (TKitPSPScopes(1) << int(TKitPSPScope::scPixRead)),
       R"({"grant_type":"client_credentials","scope":"cob.write pix.read"})"},
      {TKitPSPScopes(0), R"({"grant_type":"client_credentials","scope":""})"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.corpo.constData());
    Caixa c;
    c.psps.PagSeguro.URLSeguraProducao = h.Url() + QStringLiteral("/secure");
    TKitPSP& psp = c.psps.Escolhe(c.pix, Configuracao(QStringLiteral("PagSeguro")));
    psp.ArquivoCA = CertificadosDoBinario().Ca;
    psp.Scopes = k.escopos;
    psp.VerificarAutenticacao();
    EXPECT_TRUE(psp.Autenticado());
    const auto r = h.requisicoes.Todos().back();
    EXPECT_EQ(r.Caminho, "/secure/pix/oauth2");
    EXPECT_EQ(r.Corpo, k.corpo);
    EXPECT_EQ(r.Cabecalho("Content-Type"), "application/json");
  }
  h.Stop();
}

// The token of a provider that answers it lives the given seconds, counted from the moment it was asked.
void AutenticaPorSegundos(TKitPSP& psp, int segundos)
{
  psp.ArquivoCA = CertificadosDoBinario().Ca;
  const double antes = bv::Now().Val;
  psp.VerificarAutenticacao();
  const double depois = bv::Now().Val;
  EXPECT_TRUE(psp.Autenticado());
  EXPECT_GE(psp.ValidadeToken().Val, antes + segundos / 86400.0);
  EXPECT_LE(psp.ValidadeToken().Val, depois + segundos / 86400.0);
}

// Inter's, Sicoob's, Sicredi's, Bradesco's and PagSeguro's tokens live the seconds their answers give, from the
// moment of the answer: one that lives 0 seconds is valid until that moment, so the next request asks again (a
// validity of none would never be renewed).
TEST(Provedores, TokenDeInterSicoobSicrediBradescoEPagSeguroValeOsSegundosDaResposta)
{
  int segundos = 0;
  bvtest::fakes::FakeHttps h(CertificadosDoBinario());
  h.PedeCertificadoCliente();
  h.RespondeCom([&segundos](const bvtest::fakes::RequisicaoHttp&) {
    bvtest::fakes::RespostaHttp resp;
    resp.TipoConteudo = "application/json";
    resp.Corpo = R"({"access_token":"tok-0e0e0e0e","expires_in":)" + QByteArray::number(segundos) + "}";
    return resp;
  });
  h.Start();
  for (const int s : {0, 300}) {
    for (const char* nome : {"Inter", "Sicoob", "Sicredi", "Bradesco", "PagSeguro"}) {
      SCOPED_TRACE(testing::Message() << nome << " " << s);
      segundos = s;
      Caixa c;
      c.psps.Inter.URLProducaoInter = c.psps.Sicoob.URLAutenticacaoSicoob = c.psps.Sicredi.URLProducaoSicredi = h.Url();
      c.psps.Bradesco.URLApiQRCode = h.Url();
      c.psps.PagSeguro.URLSeguraProducao = h.Url() + QStringLiteral("/secure");
      AutenticaPorSegundos(c.psps.Escolhe(c.pix, Configuracao(QString::fromUtf8(nome))), s);
    }
  }
  h.Stop();
}

// A token asked after an API request starts from a cleared request: the old bearer goes with none of it
// (a driver's own Basic header once), the same body to the same address. Only a 200 gives a token.
TEST(Provedores, TokenDepoisDeUmaRequisicaoComecaLimpoESoCom200)
{
  const QString txid = QStringLiteral("COOP0000000000000000000000002");
  const QByteArray cob = R"({"calendario":{"criacao":"2024-01-10T10:00:00.000Z","expiracao":3600},"txid":")" + txid.toLatin1() +
                         R"(","revisao":0,"status":"ATIVA","valor":{"original":"1.00"},"chave":"123e4567-e89b-12d3-a456-426614174000"})";
  bvtest::fakes::FakeHttps h(CertificadosDoBinario());
  h.PedeCertificadoCliente();
  int statusToken = 200;
  h.RespondeCom([&](const bvtest::fakes::RequisicaoHttp& r) {
    bvtest::fakes::RespostaHttp resp;
    resp.TipoConteudo = "application/json";
    if (r.Metodo == "POST") resp.Status = statusToken;
    resp.Corpo = r.Metodo == "POST" ? QByteArray(R"({"access_token":"tok-7c7c7c7c","expires_in":300})") : cob;
    return resp;
  });
  h.Start();
  const struct {
    const char* nome;
    bool basic; // the token request's own credentials header
  } psps[] = {{"Inter", false}, {"Sicoob", false}, {"Sicredi", true}, {"Bradesco", true}, {"PagSeguro", true}};
  for (const auto& [nome, comBasic] : psps) {
    SCOPED_TRACE(nome);
    h.requisicoes.Clear();
    statusToken = 200;
    Caixa c;
    c.psps.Inter.URLProducaoInter = c.psps.Sicoob.URLAutenticacaoSicoob = c.psps.Sicredi.URLProducaoSicredi = h.Url();
    c.psps.Bradesco.URLApiQRCode = h.Url();
    c.psps.PagSeguro.URLSeguraProducao = h.Url() + QStringLiteral("/secure");
    TKitPSP& psp = c.psps.Escolhe(c.pix, Configuracao(QString::fromUtf8(nome)));
    psp.ArquivoCA = CertificadosDoBinario().Ca;
    psp.URLProducao = h.Url();
    ASSERT_TRUE(psp.epCob->ConsultarCobrancaImediata(txid)) << psp.epCob->Problema.AsJSON().toStdString();
    QString token;
    TDateTime validade;
    ASSERT_TRUE(psp.GerarToken(token, validade));
    const auto reqs = h.requisicoes.Todos();
    ASSERT_EQ(reqs.size(), 3u);
    ASSERT_EQ(reqs[1].Metodo, "GET");
    EXPECT_EQ(reqs[1].Cabecalho("Authorization"), "Bearer tok-7c7c7c7c");
    const auto& renovado = reqs[2];
    EXPECT_EQ(renovado.Metodo, "POST");
    EXPECT_EQ(renovado.Alvo, reqs[0].Alvo);
    EXPECT_EQ(renovado.Corpo, reqs[0].Corpo);
    QList<QByteArray> autorizacoes;
    for (const auto& [n, v] : renovado.Cabecalhos)
      if (n.compare("Authorization", Qt::CaseInsensitive) == 0) autorizacoes << v;
    const QByteArray basic = reqs[0].Cabecalho("Authorization");
    EXPECT_EQ(basic.startsWith("Basic "), comBasic);
    EXPECT_EQ(autorizacoes, basic.isEmpty() ? QList<QByteArray>{} : QList<QByteArray>{basic});

    // A token answered with another success status is refused like any other status.
    statusToken = 201;
    try {
      psp.GerarToken(token, validade);
      ADD_FAILURE() << "a token answered 201 accepted";
    } catch (const EKitPixHttpException& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Erro HTTP: 201, Metodo: POST, URL: %1%2")
                                 .arg(h.Url(), QString::fromLatin1(reqs[0].Alvo)));
    }
  }
  h.Stop();
}

// Itaú's, Santander's and Banco do Brasil's tokens live the seconds their answers give, from the moment of the
// answer.
TEST(Provedores, TokenDoItauDoSantanderEDoBancoDoBrasilValeOsSegundosDaResposta)
{
  bvtest::fakes::FakeHttps h(CertificadosDoBinario());
  h.PedeCertificadoCliente();
  h.RespondeCom([](const bvtest::fakes::RequisicaoHttp&) {
    bvtest::fakes::RespostaHttp resp;
    resp.TipoConteudo = "application/json";
    resp.Corpo = R"({"client_id":"loja-teste-id","access_token":"tok-2f2f2f2f","expires_in":300,"refresh_token":"r-2"})";
    return resp;
  });
  h.Start();
  for (const char* nome : {"Itaú", "Santander", "Banco do Brasil"}) {
    SCOPED_TRACE(nome);
    Caixa c;
    c.psps.Itau.URLSegurancaProducao = c.psps.Santander.URLProducaoSantander = c.psps.BancoDoBrasil.URLTokenProducao =
        h.Url();
    AutenticaPorSegundos(c.psps.Escolhe(c.pix, Configuracao(QString::fromUtf8(nome))), 300);
  }
  h.Stop();
}

// Santander: a 200 answer that is no JSON, to the token request or, in the sandbox, to a charge created or
// a single PIX asked for, fails the reading and reaches the caller as it is, without being logged.
TEST(Provedores, SantanderRespostaQueNaoEJsonChegaAoChamadorSemRegistro)
{
  bvtest::fakes::FakeHttps h(CertificadosDoBinario());
  h.PedeCertificadoCliente();
  bool tokenLegivel = false;
  h.RespondeCom([&tokenLegivel](const bvtest::fakes::RequisicaoHttp& r) {
    bvtest::fakes::RespostaHttp resp;
    resp.TipoConteudo = "application/json";
    resp.Corpo = tokenLegivel && r.Caminho == "/sandbox/oauth/token"
                     ? QByteArray(R"({"client_id":"loja-teste-id","access_token":"tok-3e3e3e3e","expires_in":300})")
                     : QByteArray("<html>manutencao</html>");
    return resp;
  });
  h.Start();
  Caixa c;
  c.pix.Ambiente = TKitPixCDAmbiente::ambTeste;
  TKitPSPSantander& st = c.psps.Santander;
  st.URLSandboxSantander = h.Url();
  c.psps.Escolhe(c.pix, Configuracao(QStringLiteral("Santander")));
  st.ArquivoCA = CertificadosDoBinario().Ca;
  const struct {
    const char* caso;
    bool tokenLegivel;
    std::function<void()> chamada;
    QByteArray caminho; // of the last request
  } casos[] = {
      {"token", false, [&] { st.VerificarAutenticacao(); }, "/sandbox/oauth/token"},
      {"charge created", true,
       [&] {
         TKitPixEndPointCob& cob = *st.epCob;
         cob.CobSolicitada.Clear();
         cob.CobSolicitada.Setchave(st.ChavePIX());
         cob.CobSolicitada.calendario.expiracao = 3600;
         cob.CobSolicitada.valor.original = Currency(1);
         cob.CriarCobrancaImediata({});
       },
       "/api/v1/sandbox/cob/"},
      {"single PIX", true, [&] { st.epPix->ConsultarPix(QStringLiteral("E1234567820240110100000000000001")); },
       "/api/v1/sandbox/pix/E1234567820240110100000000000001"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    tokenLegivel = k.tokenLegivel;
    c.log.clear();
    try {
      k.chamada();
      ADD_FAILURE() << "read";
    } catch (const EKitPixException& e) {
      EXPECT_TRUE(e.Message().startsWith(QStringLiteral("JSON inválido"))) << e.Message().toStdString();
      EXPECT_FALSE(c.log.join('\n').contains(e.Message())) << "not logged";
    }
    ASSERT_FALSE(h.requisicoes.Todos().empty());
    EXPECT_TRUE(h.requisicoes.Todos().back().Caminho.startsWith(k.caminho)) << h.requisicoes.Todos().back().Caminho.constData();
    EXPECT_EQ(st.Autenticado(), k.tokenLegivel);
  }
  h.Stop();
}

// Bradesco's API version changes the next token request's address, not the token in hand.
TEST(Provedores, OutraVersaoDoBradescoMantemOToken)
{
  bvtest::fakes::FakeHttps h(CertificadosDoBinario());
  h.PedeCertificadoCliente();
  h.RespondeCom([](const bvtest::fakes::RequisicaoHttp&) {
    bvtest::fakes::RespostaHttp resp;
    resp.TipoConteudo = "application/json";
    resp.Corpo = R"({"access_token":"tok-b1b1b1b1","expires_in":300})";
    return resp;
  });
  h.Start();
  Caixa c;
  c.psps.Bradesco.URLApiQRCode = h.Url();
  TKitPSP& psp = c.psps.Escolhe(c.pix, Configuracao(QStringLiteral("Bradesco")));
  psp.ArquivoCA = CertificadosDoBinario().Ca;
  psp.VerificarAutenticacao();
  ASSERT_TRUE(psp.Autenticado());
  const double validade = psp.ValidadeToken().Val;
  ASSERT_EQ(h.requisicoes.Todos().size(), 1u);
  EXPECT_EQ(h.requisicoes.Todos().back().Caminho, "/oauth/token");
  c.psps.Bradesco.APIVersao = TKitBradescoAPIVersao::braVersao2;
  EXPECT_TRUE(psp.Autenticado());
  EXPECT_EQ(psp.ValidadeToken().Val, validade);
  psp.VerificarAutenticacao(); // the token in hand still serves
  EXPECT_EQ(h.requisicoes.Todos().size(), 1u);
  psp.Autenticar();
  EXPECT_EQ(h.requisicoes.Todos().back().Caminho, "/auth/server/oauth/token");
  h.Stop();
}

// The token request of a driver that gets no answer, or one that is no JSON, says which.
TEST(Provedores, TokenSemRespostaOuIlegivel)
{
  bvtest::fakes::FakeHttps lixo(CertificadosDoBinario());
  lixo.Responde("POST", "/oauth/token", {200, "<html>manutencao</html>", "text/html", {}, 0});
  lixo.Start();
  QString morto;
  {
    bvtest::fakes::FakeHttps f(CertificadosDoBinario());
    morto = f.Url(); // its port closed again: nothing answers there
  }
  const CertificadosTeste outra(QDir(bvtest::TempDir()).filePath("token-outra-ca"));
  const struct {
    const char* caso;
    QString url, ca, mensagem;
  } casos[] = {
      {"another authority", lixo.Url(), outra.Ca, QStringLiteral("Certificado do servidor recusado: %1/oauth/token").arg(lixo.Url())},
      {"nothing listening", morto, CertificadosDoBinario().Ca, QStringLiteral("Servidor não responde: %1/oauth/token").arg(morto)},
      {"markup in a 200", lixo.Url(), CertificadosDoBinario().Ca, QStringLiteral("Resposta inválida do provedor")},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    Caixa c;
    c.psps.BancoDoBrasil.URLProducaoV2 = c.psps.BancoDoBrasil.URLTokenProducao = k.url;
    c.psps.BancoDoBrasil.ArquivoCA = k.ca;
    c.psps.Escolhe(c.pix, Configuracao(QStringLiteral("Banco do Brasil")));
    try {
      c.Cobra(Currency(1));
      ADD_FAILURE() << "charge without a token";
    } catch (const EKitPixHttpException& e) {
      EXPECT_EQ(e.Message(), k.mensagem);
    }
    EXPECT_FALSE(c.psps.BancoDoBrasil.Autenticado());
  }
  lixo.Stop();
}

TEST(Provedores, OperacoesDeContaDoPagSeguro)
{
  bvtest::fakes::FakeHttps conta(CertificadosDoBinario());
  conta.PedeCertificadoCliente();
  int status = 200;
  conta.RespondeCom([&status](const bvtest::fakes::RequisicaoHttp&) {
    bvtest::fakes::RespostaHttp r;
    r.Status = status;
    r.TipoConteudo = "application/json";
    // A token with its lifetime: one without would lapse at once and be asked for again.
    r.Corpo = R"({"client_id":"novo-id","client_secret":"novo-segredo","challenge":"ch-1","access_token":"tk-1",)"
              R"("expires_in":3600,"id":"cert-1","pem":"UEVN","key":"S0VZ"})";
    return r;
  });
  conta.Start();
  Caixa c;
  TKitPSPPagSeguro& ps = c.psps.PagSeguro;
  ps.ArquivoCA = CertificadosDoBinario().Ca;
  ps.URLContaProducao = ps.URLContaSandbox = conta.Url();
  ps.SetArquivoCertificado(CertificadosDoBinario().ClienteCert);
  ps.SetArquivoChavePrivada(CertificadosDoBinario().ClienteChave);
  c.pix.SetPSP(&ps);

  // Without the account token nothing is sent.
  QString id, segredo;
  EXPECT_THROW(ps.SolicitarCredenciais("Caixa", id, segredo), EKitPSPException);
  EXPECT_THROW(ps.SimularPagamentoPIX(QStringLiteral(" ")), EKitPSPException);
  EXPECT_TRUE(conta.requisicoes.Todos().empty());
  ps.TokenPay = QStringLiteral("conta-123");

  // Only 201 creates credentials; the certificate comes with 200 or 201, not 202; the challenge and the payment
  // with 200 alone.
  const struct {
    const char* operacao;
    int status;
    bool aceita;
    const char* caminho;
  } casos[] = {{"credenciais", 201, true, "/oauth2/application"}, {"credenciais", 200, false, "/oauth2/application"},
               {"certificado", 200, true, "/certificates"},       {"certificado", 201, true, "/certificates"},
               {"certificado", 202, false, "/certificates"},      {"desafio", 200, true, "/oauth2/token"},
               {"pagamento", 200, true, "/pix/pay/TX1"},           {"desafio", 201, false, "/oauth2/token"},
               {"pagamento", 201, false, "/pix/pay/TX1"}};
  for (const auto& k : casos) {
    SCOPED_TRACE(std::string(k.operacao) + " " + std::to_string(k.status));
    status = k.status;
    QString a, b;
    QByteArray cert, chave;
    bool ok = false;
    try {
      if (QByteArray(k.operacao) == "credenciais") ok = ps.SolicitarCredenciais("Caixa", a, b) && a == "novo-id" && b == "novo-segredo";
      if (QByteArray(k.operacao) == "certificado") ok = ps.SolicitarCertificado("tk-1", "ch-1", a, cert, chave) && a == "cert-1" && cert == "PEM" && chave == "KEY";
      if (QByteArray(k.operacao) == "desafio") ok = ps.SolicitarDesafioCertificado(a, b) && a == "ch-1" && b == "tk-1";
      if (QByteArray(k.operacao) == "pagamento") ok = ps.SimularPagamentoPIX("TX1");
    } catch (const EKitPixHttpException& e) {
      // The first line names the status, the method and the whole address asked.
      EXPECT_EQ(e.Message().section(QLatin1Char('\n'), 0, 0), QStringLiteral("Erro HTTP: %1, Metodo: POST, URL: %2%3")
                                                                  .arg(k.status)
                                                                  .arg(conta.Url(), QLatin1String(k.caminho)));
    }
    EXPECT_EQ(ok, k.aceita);
    const auto r = conta.requisicoes.Todos().back();
    EXPECT_EQ(r.Caminho, k.caminho);
    EXPECT_TRUE(r.SujeitoCliente.isEmpty()); // no client certificate to the account host
    EXPECT_EQ(r.Cabecalho("Authorization"), QByteArray(k.operacao) == "certificado" ? "Bearer tk-1" : "Bearer conta-123");
  }
  const auto todas = conta.requisicoes.Todos();
  EXPECT_EQ(todas[0].Caminho, "/oauth2/application");
  EXPECT_EQ(todas[0].Corpo, R"({"name":"Caixa"})");
  EXPECT_EQ(todas[0].Cabecalho("Content-Type"), "application/json");
  EXPECT_EQ(todas[2].Caminho, "/certificates");
  EXPECT_EQ(todas[2].Cabecalho("X_CHALLENGE"), "ch-1");
  QList<QByteArray> ordem; // the bearer is the first of the two
  for (const auto& [n, v] : todas[2].Cabecalhos)
    if (n.compare("Authorization", Qt::CaseInsensitive) == 0 || n.compare("X_CHALLENGE", Qt::CaseInsensitive) == 0) ordem << n;
  EXPECT_EQ(ordem, (QList<QByteArray>{"Authorization", "X_CHALLENGE"}));
  EXPECT_TRUE(todas[2].Corpo.isEmpty());
  EXPECT_TRUE(todas[2].Cabecalho("Content-Type").isEmpty());
  EXPECT_EQ(todas[5].Caminho, "/oauth2/token");
  EXPECT_EQ(todas[5].Corpo, R"({"grant_type":"challenge","scope":"certificate.create"})");
  EXPECT_EQ(todas[5].Cabecalho("Content-Type"), "application/json");
  EXPECT_EQ(todas.back().Caminho, "/pix/pay/TX1");
  EXPECT_EQ(todas.back().Corpo, R"({"status":"PAID","tx_id":"TX1"})");
  // An application without a name still sends the member.
  status = 201;
  QString semNomeId, semNomeSegredo;
  EXPECT_TRUE(ps.SolicitarCredenciais(QString(), semNomeId, semNomeSegredo));
  EXPECT_EQ(conta.requisicoes.Todos().back().Corpo, R"({"name":""})");
  // The payment is simulated on the sandbox account host in production too.
  ps.URLContaProducao = QStringLiteral("https://conta.invalid");
  status = 200;
  EXPECT_TRUE(ps.SimularPagamentoPIX(QStringLiteral("TX2")));
  EXPECT_EQ(conta.requisicoes.Todos().back().Caminho, "/pix/pay/TX2");
  // The txid trimmed in the address, as given in the body.
  EXPECT_TRUE(ps.SimularPagamentoPIX(QStringLiteral(" TX3 ")));
  EXPECT_EQ(conta.requisicoes.Todos().back().Caminho, "/pix/pay/TX3");
  EXPECT_EQ(conta.requisicoes.Todos().back().Corpo, R"({"status":"PAID","tx_id":" TX3 "})");
  // A txid cannot change the address: its reserved characters go encoded into the one path segment.
  EXPECT_TRUE(ps.SimularPagamentoPIX(QStringLiteral("../T?X#4")));
  EXPECT_EQ(conta.requisicoes.Todos().back().Alvo, "/pix/pay/..%2FT%3FX%234");
  // The account token goes through the driver's own authentication, which traces its call from level 3.
  EXPECT_TRUE(c.log.contains(QStringLiteral("ConfigurarAutenticacao( POST, /pay )"))) << c.log.join('\n').toStdString();
  const int nivel = c.pix.NivelLog;
  for (const int n : {2, 3}) {
    c.pix.NivelLog = n;
    c.log.clear();
    ps.ConfigurarAutenticacao(QStringLiteral("POST"), QStringLiteral("/cob"));
    EXPECT_EQ(c.log.contains(QStringLiteral("ConfigurarAutenticacao( POST, /cob )")), n > 2) << n;
  }
  c.pix.NivelLog = nivel;

  // The onboarding operations go to the account host of the environment: production's, else the sandbox's.
  ps.URLContaProducao = conta.Url();
  ps.URLContaSandbox = conta.Url() + QStringLiteral("/sandbox");
  for (const TKitPixCDAmbiente amb : {TKitPixCDAmbiente::ambProducao, TKitPixCDAmbiente::ambTeste}) {
    SCOPED_TRACE(int(amb));
    c.pix.Ambiente = amb;
    const QByteArray prefixo = amb == TKitPixCDAmbiente::ambProducao ? QByteArray() : QByteArray("/sandbox");
    QString a, b;
    QByteArray cert, chave;
    status = 201;
    EXPECT_TRUE(ps.SolicitarCredenciais("Caixa", a, b));
    EXPECT_EQ(conta.requisicoes.Todos().back().Caminho, prefixo + "/oauth2/application");
    status = 200;
    EXPECT_TRUE(ps.SolicitarDesafioCertificado(a, b));
    EXPECT_EQ(conta.requisicoes.Todos().back().Caminho, prefixo + "/oauth2/token");
    EXPECT_TRUE(ps.SolicitarCertificado("tk-1", "ch-1", a, cert, chave));
    EXPECT_EQ(conta.requisicoes.Todos().back().Caminho, prefixo + "/certificates");
  }
  c.pix.Ambiente = TKitPixCDAmbiente::ambProducao;

  // The next requests to a mutual-TLS host, its token and a charge query, carry the certificate again.
  ps.URLSeguraProducao = ps.URLSeguraSandbox = conta.Url() + QStringLiteral("/secure");
  const size_t antesSegura = conta.requisicoes.Todos().size();
  (void)ps.epCob->ConsultarCobrancaImediata(QStringLiteral("T") + QString(30, QLatin1Char('1')));
  const auto seguras = conta.requisicoes.Todos();
  ASSERT_EQ(seguras.size(), antesSegura + 2);
  for (size_t i = antesSegura; i < seguras.size(); ++i) {
    SCOPED_TRACE(seguras[i].Caminho.toStdString());
    EXPECT_TRUE(seguras[i].Caminho.startsWith("/secure/"));
    EXPECT_FALSE(seguras[i].SujeitoCliente.isEmpty());
  }
}

// Each refusal of the account operations, raised before anything is sent, names what is missing and is
// logged with its class first.
TEST(Provedores, RecusasDasOperacoesDeContaDoPagSeguro)
{
  const QString semToken = QStringLiteral("Token para simular pagamento não informado");
  // The outputs of the challenge and the certificate, emptied before any check.
  QString desafio, tokenDesafio, idCertificado;
  QByteArray certificado, chavePrivada;
  const struct {
    const char* caso;
    bool anexado;
    QString tokenPay;
    std::function<void(TKitPSPPagSeguro&)> operacao;
    QString classe, mensagem;
  } casos[] = {
      {"txid em branco", true, "conta-123", [](TKitPSPPagSeguro& p) { p.SimularPagamentoPIX(QStringLiteral("  ")); },
       "EKitPSPException", QStringLiteral("Parâmetros txID inválido ou não informado")},
      {"txid em branco, sem token", true, {}, [](TKitPSPPagSeguro& p) { p.SimularPagamentoPIX({}); }, "EKitPSPException",
       QStringLiteral("Parâmetros txID inválido ou não informado")},
      {"pagamento sem token", true, {}, [](TKitPSPPagSeguro& p) { p.SimularPagamentoPIX(QStringLiteral("TX1")); },
       "EKitPSPException", semToken},
      {"credenciais sem token", true, {}, [](TKitPSPPagSeguro& p) {
         QString a = "a", b = "b";
         p.SolicitarCredenciais(QStringLiteral("Caixa"), a, b);
       },
       "EKitPSPException", semToken},
      {"desafio sem token", true, {}, [&](TKitPSPPagSeguro& p) { p.SolicitarDesafioCertificado(desafio, tokenDesafio); },
       "EKitPSPException", semToken},
      {"certificado sem token do desafio", true, "conta-123", [&](TKitPSPPagSeguro& p) {
         p.SolicitarCertificado({}, QStringLiteral("ch-1"), idCertificado, certificado, chavePrivada);
       },
       "EKitPSPException", semToken},
      {"credenciais sem componente", false, "conta-123", [](TKitPSPPagSeguro& p) {
         QString a, b;
         p.SolicitarCredenciais(QStringLiteral("Caixa"), a, b);
       },
       {}, QStringLiteral("Componente KitPSP não atribuido")},
      {"desafio sem componente", false, "conta-123", [&](TKitPSPPagSeguro& p) {
         p.SolicitarDesafioCertificado(desafio, tokenDesafio);
       },
       {}, QStringLiteral("Componente KitPSP não atribuido")},
      {"certificado sem componente", false, "conta-123", [&](TKitPSPPagSeguro& p) {
         p.SolicitarCertificado(QStringLiteral("tk-1"), QStringLiteral("ch-1"), idCertificado, certificado, chavePrivada);
       },
       {}, QStringLiteral("Componente KitPSP não atribuido")},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    Caixa c;
    TKitPSPPagSeguro& ps = c.psps.PagSeguro;
    ps.URLContaProducao = ps.URLContaSandbox = QStringLiteral("https://127.0.0.1:1"); // would fail otherwise
    ps.TokenPay = k.tokenPay;
    if (k.anexado) c.pix.SetPSP(&ps);
    desafio = tokenDesafio = idCertificado = QStringLiteral("antes");
    certificado = chavePrivada = "antes";
    try {
      k.operacao(ps);
      ADD_FAILURE() << "accepted";
    } catch (const EKitPixHttpException& e) {
      ADD_FAILURE() << "sent: " << e.Message().toStdString();
    } catch (const EKitPSPException& e) {
      EXPECT_FALSE(k.classe.isEmpty()) << e.Message().toStdString();
      EXPECT_EQ(e.Message(), k.mensagem);
    } catch (const EKitPixException& e) {
      EXPECT_TRUE(k.classe.isEmpty());
      EXPECT_EQ(e.Message(), k.mensagem);
    }
    if (!k.classe.isEmpty()) EXPECT_TRUE(c.log.contains(k.classe + QStringLiteral(": ") + k.mensagem)) << c.log.join('\n').toStdString();
    const QString caso = QString::fromLatin1(k.caso);
    if (caso.startsWith(QLatin1String("desafio"))) EXPECT_EQ(desafio + tokenDesafio, QString());
    if (caso.startsWith(QLatin1String("certificado")))
      EXPECT_EQ(idCertificado + QString::fromLatin1(certificado + chavePrivada), QString());
  }
}

} // namespace test_provedores

namespace test_provedores {

// Mercado Pago's own records on the way out and back: the payment request the fake receives, the payment,
// refund and error answers read into their records, and the PIX schemas made of them.
TEST(MercadoPago, RegistrosDoPagamentoDoReembolsoEDoErro)
{
  FakeMercadoPagoPix fake(CertificadosDoBinario());
  Caixa c;
  TKitPSPMercadoPago& mp = c.MercadoPago(fake.Url());
  TKitPixEndPointCob& cob = *mp.epCob;
  struct Caso {
    const char *nome, *cpf, *cnpj;
    TMercadoPagoPayerIdentificationType tipo;
    const char* enviado; // the identification the fake received, "" for none
  } casos[] = {
      {"Fulano", "52998224725", "", TMercadoPagoPayerIdentificationType::mitCPF, R"({"type":"CPF","number":"52998224725"})"},
      {"Beta Ltda", "", "11222333000181", TMercadoPagoPayerIdentificationType::mitCNPJ,
       R"({"type":"CNPJ","number":"11222333000181"})"},
      {"", "", "", TMercadoPagoPayerIdentificationType::mitNone, ""},
  };
  QString txid;
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    cob.CobSolicitada.Clear();
    cob.CobSolicitada.calendario.expiracao = 3600;
    cob.CobSolicitada.valor.original = Currency(42.5);
    cob.CobSolicitada.devedor.Setnome(QString::fromUtf8(k.nome));
    cob.CobSolicitada.devedor.Setcpf(QString::fromUtf8(k.cpf));
    cob.CobSolicitada.devedor.Setcnpj(QString::fromUtf8(k.cnpj));
    ASSERT_TRUE(cob.CriarCobrancaImediata({})) << cob.Problema.AsJSON().toStdString();
    txid = cob.CobGerada.txId();
    const TMercadoPagoPaymentRequest& s = mp.PagamentoSolicitado;
    EXPECT_EQ(s.transactionAmount, Currency(42.5));
    EXPECT_EQ(s.paymentMethodID, "pix");
    EXPECT_EQ(s.payer.email, mp.EmailPagador);
    EXPECT_EQ(s.payer.firstName, QString::fromUtf8(k.nome));
    EXPECT_EQ(s.payer.identification.type_, k.tipo);
    const QJsonObject enviado = QJsonDocument::fromJson(fake.https.requisicoes.Todos().back().Corpo).object();
    EXPECT_EQ(enviado["transaction_amount"].toDouble(), 42.5);
    EXPECT_EQ(enviado["payer"].toObject()["identification"].toObject(),
              QJsonDocument::fromJson(*k.enviado ? k.enviado : "{}").object());
    const TMercadoPagoPayment& p = mp.PagamentoGerado;
    EXPECT_EQ(p.id, txid);
    EXPECT_EQ(p.status, TMercadoPagoPaymentStatus::mpsPending);
    EXPECT_EQ(p.currencyId, "BRL");
    EXPECT_EQ(p.pointOfInteraction.type_, "PIX");
    EXPECT_EQ(p.pointOfInteraction.transactionData.qrcode, cob.CobGerada.pixCopiaECola);
    // The location is the URL the copy-and-paste code carries.
    EXPECT_EQ(cob.CobGerada.location, fake.Url().mid(8) + "/qr/" + txid);
    EXPECT_EQ(cob.CobGerada.loc.location, cob.CobGerada.location);
    EXPECT_EQ(cob.CobGerada.loc.tipoCob, TKitPIXTipoCobranca::tcoCob);
    EXPECT_FALSE(p.dateCreated.Vazio());
    EXPECT_NEAR(double(cob.CobGerada.calendario.expiracao), 3600.0, 2.0);
    EXPECT_EQ(cob.CobGerada.status, TKitPIXStatusCobranca::stcATIVA);
  }

  // A charge given up by revision is cancelled at the provider.
  const QString desistida = cob.CobGerada.txId();
  cob.CobRevisada.Clear();
  cob.CobRevisada.status = TKitPIXStatusCobranca::stcREMOVIDA_PELO_USUARIO_RECEBEDOR;
  ASSERT_TRUE(cob.RevisarCobrancaImediata(desistida)) << cob.Problema.AsJSON().toStdString();
  EXPECT_EQ(fake.https.requisicoes.Todos().back().Corpo, R"({"status":"cancelled"})");
  EXPECT_EQ(mp.PagamentoAtualizado.status, TMercadoPagoPaymentStatus::mpsCancelled);
  EXPECT_EQ(mp.PagamentoGerado.status, TMercadoPagoPaymentStatus::mpsCancelled);
  EXPECT_EQ(cob.CobGerada.status, TKitPIXStatusCobranca::stcREMOVIDA_PELO_USUARIO_RECEBEDOR);
  cob.CobSolicitada.Clear();
  cob.CobSolicitada.valor.original = Currency(42.5);
  ASSERT_TRUE(cob.CriarCobrancaImediata({}));
  txid = cob.CobGerada.txId();

  // Paid, refunded in part and then the rest (a refund of zero asks for the whole remainder).
  fake.Paga(txid);
  TKitPixEndPointPix& ep = *mp.epPix;
  for (const Currency valor : {Currency(10), Currency()}) {
    ep.DevolucaoSolicitada.Clear();
    ep.DevolucaoSolicitada.valor = valor;
    ep.DevolucaoSolicitada.natureza = TKitPIXNaturezaDevolucao::ndORIGINAL;
    ASSERT_TRUE(ep.SolicitarDevolucaoPix(txid, QStringLiteral("D1"))) << ep.Problema.AsJSON().toStdString();
    EXPECT_EQ(fake.https.requisicoes.Todos().back().Corpo, valor == Currency() ? QByteArray("{}") : QByteArray(R"({"amount":10})"));
    const TMercadoPagoRefund& r = mp.ReembolsoGerado;
    EXPECT_EQ(QString::number(r.paymentId), txid);
    EXPECT_EQ(r.amount, valor == Currency() ? Currency(32.5) : valor);
    EXPECT_EQ(r.status, TMercadoPagoRefundStatus::mrsApproved);
    EXPECT_EQ(r.refundMode, "standard");
    EXPECT_EQ(r.source.type_, TMercadoPagoRefundSourceType::mrtCollector);
    EXPECT_EQ(ep.Devolucao.status, TKitPIXStatusDevolucao::stdDEVOLVIDO);
    EXPECT_EQ(ep.Devolucao.id(), QString::number(r.id));
  }
  // One query parameter (the revision) is still a single payment, not a search.
  ASSERT_TRUE(cob.ConsultarCobrancaImediata(txid, 1)) << cob.Problema.AsJSON().toStdString();
  EXPECT_EQ(cob.CobCompleta.status, TKitPIXStatusCobranca::stcREMOVIDA_PELO_USUARIO_RECEBEDOR);
  EXPECT_EQ(cob.CobCompleta.txId(), txid);
  ASSERT_TRUE(cob.ConsultarCobrancaImediata(txid)) << cob.Problema.AsJSON().toStdString();
  EXPECT_EQ(mp.PagamentoGerado.status, TMercadoPagoPaymentStatus::mpsRefunded);
  EXPECT_EQ(mp.PagamentoGerado.transactionAmountRefunded, Currency(42.5));
  ASSERT_EQ(mp.PagamentoGerado.refunds.Count(), 2);
  EXPECT_EQ(mp.PagamentoGerado.refunds.Items(1).amount, Currency(32.5));
  EXPECT_EQ(cob.CobCompleta.status, TKitPIXStatusCobranca::stcREMOVIDA_PELO_USUARIO_RECEBEDOR);
  ASSERT_EQ(cob.CobCompleta.pix.Count(), 1);
  EXPECT_EQ(cob.CobCompleta.pix.Items(0).devolucoes.Count(), 2);

  // The provider's error answer: its record and the endpoint's problem.
  EXPECT_FALSE(cob.ConsultarCobrancaImediata(QStringLiteral("999")));
  EXPECT_EQ(mp.ResponseError.error, "not_found");
  EXPECT_EQ(mp.ResponseError.status, 404);
  EXPECT_EQ(mp.ResponseError.message, "Payment not found");
  EXPECT_EQ(cob.Problema.title, "not_found");
  EXPECT_EQ(cob.Problema.status, 404);
  EXPECT_EQ(cob.Problema.detail, "Payment not found");
  EXPECT_EQ(fake.Violacoes(), QStringList{QStringLiteral("404 not_found: Payment not found")}) << "only the query asked for";
}

// The charge list goes to the payment search with only its period, sorted; each payment found is a charge.
// A creation answered 200, 201 or 202 is created; one answered 400 is the provider's error; one whose body
// is no JSON object fails.
TEST(MercadoPago, ListaPelaBuscaECriacaoPeloStatus)
{
  const Fuso fuso("America/Sao_Paulo");
  bvtest::fakes::FakeHttps h(CertificadosDoBinario());
  h.Responde("GET", "/v1/payments/search",
             {200,
              R"({"paging":{"total":2,"limit":30,"offset":0},"results":[)"
              R"({"id":"71","status":"approved","transaction_amount":5,"date_created":"2024-01-10T09:00:00.000-03:00"},)"
              R"({"id":"72","status":"pending","transaction_amount":7.25}]})",
              "application/json", {}, 0});
  h.Start();
  Caixa c;
  TKitPSPMercadoPago& mp = c.MercadoPago(h.Url());
  TKitPixEndPointCob& cob = *mp.epCob;
  ASSERT_TRUE(cob.ConsultarCobrancas(TDateTime(bv::EncodeDate(2024, 1, 10).Val + 8.0 / 24), TDateTime(bv::EncodeDate(2024, 1, 11).Val + 8.0 / 24),
                                     QStringLiteral("52998224725"), false, TKitPIXStatusCobranca::stcNENHUM, 2, 50))
      << cob.Problema.AsJSON().toStdString();
  ASSERT_EQ(h.requisicoes.Todos().size(), 1u);
  const QByteArray alvo = h.requisicoes.Todos()[0].Alvo;
  const QUrlQuery q(QString::fromUtf8(alvo.mid(alvo.indexOf('?') + 1)));
  EXPECT_EQ(alvo.left(alvo.indexOf('?')), "/v1/payments/search");
  QStringList nomes;
  for (const auto& [n, v] : q.queryItems(QUrl::FullyDecoded)) nomes << n;
  EXPECT_EQ(nomes, (QStringList{"sort", "criteria", "begin_date", "end_date"}));
  EXPECT_EQ(q.queryItemValue("sort"), "date_created");
  EXPECT_EQ(q.queryItemValue("criteria"), "asc");
  // The local clock times of the period, with the zone the till has.
  EXPECT_EQ(q.queryItemValue("begin_date", QUrl::FullyDecoded), "2024-01-10T08:00:00.000-03:00") << alvo.constData();
  EXPECT_EQ(q.queryItemValue("end_date", QUrl::FullyDecoded), "2024-01-11T08:00:00.000-03:00") << alvo.constData();
  EXPECT_EQ(mp.PagamentosConsultados.paging.total, 2);
  ASSERT_EQ(cob.CobsConsultadas.cobs.Count(), 2);
  EXPECT_EQ(cob.CobsConsultadas.cobs.Items(0).txId(), "71");
  EXPECT_EQ(cob.CobsConsultadas.cobs.Items(0).status, TKitPIXStatusCobranca::stcCONCLUIDA);
  EXPECT_EQ(cob.CobsConsultadas.cobs.Items(0).pix.Count(), 1);
  EXPECT_EQ(cob.CobsConsultadas.cobs.Items(1).valor.original, Currency(7.25));
  EXPECT_EQ(cob.CobsConsultadas.cobs.Items(1).status, TKitPIXStatusCobranca::stcATIVA);

  for (const int status : {200, 201, 202, 400}) {
    SCOPED_TRACE(status);
    h.Responde("POST", "/v1/payments",
               {status,
                status == 400 ? R"({"message":"invalid amount","error":"bad_request","status":400,"cause":[{"code":4020}]})"
                              : R"({"id":"80","status":"pending","transaction_amount":3})",
                "application/json", {}, 0});
    cob.CobSolicitada.Clear();
    cob.CobSolicitada.valor.original = Currency(3);
    mp.ResponseError.Clear();
    const bool criada = cob.CriarCobrancaImediata({});
    EXPECT_EQ(criada, status != 400);
    if (criada) {
      EXPECT_EQ(cob.CobGerada.txId(), "80");
      EXPECT_EQ(mp.ResponseError.status, 0);
    } else {
      EXPECT_EQ(mp.ResponseError.error, "bad_request");
      ASSERT_EQ(mp.ResponseError.cause.Count(), 1);
      EXPECT_EQ(mp.ResponseError.cause.Items(0).code, 4020);
      EXPECT_EQ(cob.Problema.status, 400);
      EXPECT_EQ(cob.Problema.detail, "invalid amount");
    }
  }
  // An answer, success or error, that is no JSON object fails the request with the reader's error.
  for (const int status : {201, 500}) {
    SCOPED_TRACE(status);
    h.Responde("POST", "/v1/payments", {status, "<html>manutencao</html>", "text/html", {}, 0});
    cob.CobSolicitada.Clear();
    cob.CobSolicitada.valor.original = Currency(3);
    EXPECT_THROW(cob.CriarCobrancaImediata({}), bv::Exception);
  }
  // A refused token is the provider's problem; the requests after it send the same token again, and no
  // token is ever asked for.
  const size_t antes = h.requisicoes.Todos().size();
  h.Responde("GET", "/v1/payments/5",
             {401, R"({"message":"invalid access token","error":"unauthorized","status":401,"cause":[]})",
              "application/json", {}, 0});
  EXPECT_FALSE(cob.ConsultarCobrancaImediata(QStringLiteral("5")));
  EXPECT_EQ(cob.Problema.status, 401);
  EXPECT_EQ(cob.Problema.title, "unauthorized");
  EXPECT_EQ(mp.AccessToken(), "APP_USR-teste-123");
  h.Responde("GET", "/v1/payments/5", {200, R"({"id":"5","status":"pending","transaction_amount":1})", "application/json", {}, 0});
  ASSERT_TRUE(cob.ConsultarCobrancaImediata(QStringLiteral("5"))) << cob.Problema.AsJSON().toStdString();
  const auto pedidos = h.requisicoes.Todos();
  ASSERT_GE(pedidos.size(), antes + 2); // the refused one may be repeated once
  for (size_t i = antes; i < pedidos.size(); ++i) {
    EXPECT_EQ(pedidos[i].Caminho, "/v1/payments/5");
    EXPECT_EQ(pedidos[i].Cabecalho("Authorization"), "Bearer APP_USR-teste-123");
  }

  // A due-date charge has no mapping here: it goes to the base address followed only by its txid, with the
  // method and the body its endpoint made, and its answer reaches the endpoint as it came.
  const QByteArray txid = "VENC" + QByteArray(28, '0');
  h.Responde("PUT", "/" + txid,
             {201, R"({"txid":")" + txid + R"(","revisao":0,"status":"ATIVA","valor":{"original":"3.00"}})",
              "application/json", {}, 0});
  TKitPixEndPointCobV& cobv = *mp.epCobV;
  cobv.CobVSolicitada.valor.original = Currency(3);
  ASSERT_TRUE(cobv.CriarCobranca(QString::fromLatin1(txid))) << cobv.Problema.AsJSON().toStdString();
  const auto ultimo = h.requisicoes.Todos().back();
  EXPECT_EQ(ultimo.Metodo, "PUT");
  EXPECT_EQ(ultimo.Caminho, "/" + txid);
  EXPECT_EQ(ultimo.Corpo, R"({"valor":{"original":"3.00"}})");
  EXPECT_TRUE(ultimo.Cabecalho("X-Idempotency-Key").isEmpty());
  EXPECT_EQ(cobv.CobVGerada.txId(), QString::fromLatin1(txid));
  EXPECT_EQ(cobv.CobVGerada.status, TKitPIXStatusCobranca::stcATIVA);
  // A POST that is no payment carries no idempotency key either.
  h.Responde("POST", "/", {201, R"({"id":9,"location":"loc.test/9"})", "application/json", {}, 0});
  mp.epLocRec->CriarLocation();
  EXPECT_EQ(h.requisicoes.Todos().back().Metodo, "POST");
  EXPECT_EQ(h.requisicoes.Todos().back().Caminho, "/");
  EXPECT_TRUE(h.requisicoes.Todos().back().Cabecalho("X-Idempotency-Key").isEmpty());
  h.Stop();
}

// A refused creation or refund leaves no record of the exchange before it: the payment, the search and
// the refund read earlier are gone once the next request of their kind is built.
TEST(MercadoPago, UmPedidoRecusadoNaoDeixaORegistroDoAnterior)
{
  bvtest::fakes::FakeHttps h(CertificadosDoBinario());
  h.Responde("GET", "/v1/payments/search",
             {200, R"({"paging":{"total":1},"results":[{"id":"70","status":"pending","transaction_amount":2}]})",
              "application/json", {}, 0});
  h.Start();
  Caixa c;
  TKitPSPMercadoPago& mp = c.MercadoPago(h.Url());
  TKitPixEndPointCob& cob = *mp.epCob;
  TKitPixEndPointPix& pix = *mp.epPix;
  const auto busca = [&] {
    return cob.ConsultarCobrancas(TDateTime(bv::EncodeDate(2024, 1, 10).Val), TDateTime(bv::EncodeDate(2024, 1, 11).Val),
                                  QString(), false, TKitPIXStatusCobranca::stcNENHUM, 0, 0);
  };
  const auto cria = [&] {
    cob.CobSolicitada.Clear();
    cob.CobSolicitada.valor.original = Currency(3);
    return cob.CriarCobrancaImediata({});
  };
  const auto devolve = [&] {
    pix.DevolucaoSolicitada.Clear();
    pix.DevolucaoSolicitada.valor = Currency(1);
    return pix.SolicitarDevolucaoPix(QStringLiteral("71"), QStringLiteral("D1"));
  };
  const QByteArray pagamento = R"({"id":"71","status":"pending","transaction_amount":3})";
  const QByteArray reembolso = R"({"id":12,"payment_id":71,"amount":1,"status":"approved"})";
  const struct {
    const char* nome;
    std::function<bool()> antes, recusado;
    QByteArray caminho; // of the refused POST
    std::function<bool()> vazio; // the record the refused request must not keep
  } casos[] = {
      {"criação depois de uma busca", busca, cria, "/v1/payments", [&] { return mp.PagamentosConsultados.IsEmpty(); }},
      {"criação depois de outra", cria, cria, "/v1/payments", [&] { return mp.PagamentoGerado.IsEmpty(); }},
      {"devolução depois de outra", devolve, devolve, "/v1/payments/71/refunds", [&] { return mp.ReembolsoGerado.IsEmpty(); }},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.nome);
    h.Responde("POST", "/v1/payments", {201, pagamento, "application/json", {}, 0});
    h.Responde("POST", "/v1/payments/71/refunds", {201, reembolso, "application/json", {}, 0});
    ASSERT_TRUE(k.antes()) << cob.Problema.AsJSON().toStdString();
    ASSERT_FALSE(k.vazio());
    h.Responde("POST", k.caminho,
               {400, R"({"message":"recusado","error":"bad_request","status":400,"cause":[]})", "application/json", {}, 0});
    EXPECT_FALSE(k.recusado());
    EXPECT_EQ(mp.ResponseError.message, "recusado");
    EXPECT_TRUE(k.vazio());
  }
  h.Stop();
}

// A payment answer becomes the charge the endpoint reads, by its status and refunds; the records read and
// write the provider's texts.
TEST(MercadoPago, PagamentoViraCobrancaETextosDosRegistros)
{
  const QString reembolsos =
      R"("refunds":[{"id":11,"payment_id":7,"amount":1.5,"status":"approved","date_created":"2025-03-10T14:10:00.000-04:00",)"
      R"("source":{"id":"9","name":"Loja","type":"Collector"}},{"id":12,"payment_id":7,"amount":2,"status":"in_process"}])";
  const struct {
    const char* status;
    TKitPIXStatusCobranca cobranca;
    int pix;
  } casos[] = {{"approved", TKitPIXStatusCobranca::stcCONCLUIDA, 1},
               {"pending", TKitPIXStatusCobranca::stcATIVA, 0},
               {" Charged_Back", TKitPIXStatusCobranca::stcNENHUM, 0},
               {"mystery", TKitPIXStatusCobranca::stcNENHUM, 0}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.status);
    TKitPSPMercadoPago mp;
    mp.LimparHTTP();
    // A static code: it carries no URL.
    QByteArray corpo = QStringLiteral(R"({"id":7,"status":"%1","transaction_amount":10.5,)"
                                      R"("point_of_interaction":{"type":"PIX","transaction_data":{"qr_code":)"
                                      R"("00020126580014br.gov.bcb.pix0136123e4567-e89b-12d3-a456-4266141740005204)"
                                      R"(00005303986540510.505802BR5904LOJA6008CURITIBA62070503***6304D6A0"}},)"
                                      R"("date_created":"2025-03-10T14:00:00.000-04:00",)"
                                      R"("date_of_expiration":"2025-03-10T15:00:00.000-04:00",%2})")
                           .arg(QLatin1String(k.status), reembolsos)
                           .toUtf8();
    int codigo = 200;
    mp.QuandoReceberRespostaEndPoint(QStringLiteral("/cob"), QStringLiteral("https://mp.test/v1/payments/7"),
                                     QStringLiteral("GET"), codigo, corpo);
    ASSERT_EQ(mp.PagamentoGerado.refunds.Count(), 2);
    const TMercadoPagoRefund& r = mp.PagamentoGerado.refunds.Items(0);
    EXPECT_EQ(r.source.type_, TMercadoPagoRefundSourceType::mrtCollector);
    EXPECT_EQ(r.source.name, "Loja");
    EXPECT_EQ(r.dataCreated.bias, 240);
    EXPECT_EQ(mp.PagamentoGerado.refunds.Items(1).status, TMercadoPagoRefundStatus::mrsInProcess);
    TKitPIXCobCompleta c;
    c.SetIsBacen(false);
    c.SetAsJSON(QString::fromUtf8(corpo));
    EXPECT_EQ(c.status, k.cobranca);
    EXPECT_EQ(c.txId(), "7");
    EXPECT_DOUBLE_EQ(c.calendario.criacao.Val, bv::EncodeDate(2025, 3, 10).Val + 14.0 / 24);
    EXPECT_EQ(c.calendario.criacao_Bias, 240);
    EXPECT_EQ(c.calendario.expiracao, 3600);
    EXPECT_EQ(c.valor.original, Currency(10.5));
    // A copy-and-paste code without a URL gives no location; the kind is still an immediate charge.
    EXPECT_TRUE(c.pixCopiaECola.endsWith(QLatin1String("6304D6A0")));
    EXPECT_TRUE(c.location.isEmpty());
    EXPECT_TRUE(c.loc.location.isEmpty());
    EXPECT_EQ(c.loc.tipoCob, TKitPIXTipoCobranca::tcoCob);
    ASSERT_EQ(c.pix.Count(), k.pix);
    if (k.pix) {
      ASSERT_EQ(c.pix.Items(0).devolucoes.Count(), 2);
      EXPECT_EQ(c.pix.Items(0).devolucoes.Items(0).status, TKitPIXStatusDevolucao::stdDEVOLVIDO);
      EXPECT_EQ(c.pix.Items(0).devolucoes.Items(1).status, TKitPIXStatusDevolucao::stdEM_PROCESSAMENTO);
      EXPECT_EQ(c.pix.Items(0).devolucoes.Items(1).valor, Currency(2));
    }
  }

  // Texts read without regard to blanks and case (the document kinds in upper case); unknown ones are None.
  EXPECT_EQ(StringToMercadoPagoPayerIdentificationType(" cpf "), TMercadoPagoPayerIdentificationType::mitCPF);
  EXPECT_EQ(StringToMercadoPagoPayerIdentificationType("Rut"), TMercadoPagoPayerIdentificationType::mitRUT);
  EXPECT_EQ(StringToMercadoPagoPayerIdentificationType("RG"), TMercadoPagoPayerIdentificationType::mitNone);
  EXPECT_EQ(StringToMercadoPagoPayerType("GUEST"), TMercadoPagoPayerType::mptGuest);
  EXPECT_EQ(StringToMercadoPagoPayerEntityType("association"), TMercadoPagoPayerEntityType::metAssociation);
  EXPECT_EQ(StringToMercadoPagoRefundSourceType("bpp"), TMercadoPagoRefundSourceType::mrtBPP);
  EXPECT_EQ(StringToMercadoPagoRefundSourceType(""), TMercadoPagoRefundSourceType::mrtNone);

  // What each record writes: members in order, empty ones left out where the provider allows it.
  TMercadoPagoPaymentRequest pedido;
  pedido.transactionAmount = Currency(10.5);
  pedido.payer.email = "a@b.com";
  pedido.payer.type_ = TMercadoPagoPayerType::mptCustomer;
  pedido.payer.identification.number = "1";
  EXPECT_EQ(pedido.AsJSON(),
            R"({"transaction_amount":10.5,"payment_method_id":"pix","payer":{"email":"a@b.com","type":"customer","identification":{"number":"1"}}})");
  TMercadoPagoRefund vazio;
  EXPECT_EQ(vazio.AsJSON(), "{}") << "an empty refund writes nothing";
  vazio.id = 5;
  EXPECT_EQ(vazio.AsJSON(), R"({"id":5,"payment_id":0,"amount":0,"date_created":"","unique_sequence_number":"",)"
                            R"("refund_mode":"","adjustment_amount":0,"status":"","reason":"","source":{"type":""}})");
  TMercadoPagoError erro;
  EXPECT_EQ(erro.AsJSON(), R"({"message":"","error":"","status":0,"cause":[]})") << "an error is never empty";
  TMercadoPagoPaymentUpdate revisao;
  revisao.status = TMercadoPagoPaymentStatus::mpsCancelled;
  EXPECT_EQ(revisao.AsJSON(), R"({"status":"cancelled"})");
}

// Every member of each of the provider's enumerations against its text, both ways; every payment and refund
// status against the PIX status it becomes; every charge status a revision can carry against the payment
// status it sends.
TEST(MercadoPago, TabelasDeTextosEStatusCompletas)
{
  using P = TMercadoPagoPaymentStatus;
  using C = TKitPIXStatusCobranca;
  const struct {
    P status;
    const char* texto;
    C cobranca;
  } pagamentos[] = {
      {P::mpsNone, "", C::stcNENHUM},
      {P::mpsPending, "pending", C::stcATIVA},
      {P::mpsApproved, "approved", C::stcCONCLUIDA},
      {P::mpsAuthorized, "authorized", C::stcATIVA},
      {P::mpsInProcess, "in_process", C::stcATIVA},
      {P::mpsInMediation, "in_mediation", C::stcATIVA},
      {P::mpsRejected, "rejected", C::stcREMOVIDA_PELO_PSP},
      {P::mpsCancelled, "cancelled", C::stcREMOVIDA_PELO_USUARIO_RECEBEDOR},
      {P::mpsRefunded, "refunded", C::stcREMOVIDA_PELO_USUARIO_RECEBEDOR},
      {P::mpsChargedBack, "charged_back", C::stcNENHUM},
  };
  for (const auto& k : pagamentos) {
    SCOPED_TRACE(k.texto);
    EXPECT_EQ(MercadoPagoPaymentStatusToString(k.status), QLatin1String(k.texto));
    EXPECT_EQ(StringToMercadoPagoPaymentStatus(QStringLiteral(" %1 ").arg(QString::fromLatin1(k.texto).toUpper())), k.status);
    EXPECT_EQ(MercadoPagoStatusCobranca(k.status), k.cobranca);
  }
  using R = TMercadoPagoRefundStatus;
  using D = TKitPIXStatusDevolucao;
  const struct {
    R status;
    const char* texto;
    D devolucao;
  } reembolsos[] = {
      {R::mrsNone, "", D::stdNENHUM},
      {R::mrsApproved, "approved", D::stdDEVOLVIDO},
      {R::mrsInProcess, "in_process", D::stdEM_PROCESSAMENTO},
      {R::mrsRejected, "rejected", D::stdNAO_REALIZADO},
      {R::mrsCancelled, "cancelled", D::stdNAO_REALIZADO},
      {R::mrsAuthorized, "authorized", D::stdNENHUM},
  };
  for (const auto& k : reembolsos) {
    SCOPED_TRACE(k.texto);
    EXPECT_EQ(MercadoPagoRefundStatusToString(k.status), QLatin1String(k.texto));
    EXPECT_EQ(StringToMercadoPagoRefundStatus(QStringLiteral(" %1 ").arg(QString::fromLatin1(k.texto).toUpper())), k.status);
    EXPECT_EQ(MercadoPagoStatusDevolucao(k.status), k.devolucao);
  }
  EXPECT_EQ(StringToMercadoPagoPaymentStatus("paid"), P::mpsNone);
  EXPECT_EQ(StringToMercadoPagoRefundStatus("pending"), R::mrsNone);

  // The other enumerations: the whole list of texts in member order, read back in another case.
  const auto confere = [](const QStringList& textos, const auto& paraTexto, const auto& deTexto, bool maiusculas) {
    for (int i = 0; i < textos.size(); ++i) {
      SCOPED_TRACE(textos[i].toStdString());
      using E = decltype(deTexto(QString()));
      EXPECT_EQ(paraTexto(E(i)), textos[i]);
      EXPECT_EQ(deTexto(QLatin1Char(' ') + (maiusculas ? textos[i].toLower() : textos[i].toUpper()) + QLatin1Char(' ')), E(i));
    }
  };
  confere({"", "individual", "association"}, MercadoPagoPayerEntityTypeToString, StringToMercadoPagoPayerEntityType, false);
  confere({"", "customer", "guest"}, MercadoPagoPayerTypeToString, StringToMercadoPagoPayerType, false);
  confere({"", "CPF", "CNPJ", "CUIT", "CUIL", "DNI", "CURP", "RFC", "CC", "RUT", "CI"},
          MercadoPagoPayerIdentificationTypeToString, StringToMercadoPagoPayerIdentificationType, true);
  confere({"", "admin", "collector", "bpp", "marketplace"}, MercadoPagoRefundSourceTypeToString,
          StringToMercadoPagoRefundSourceType, false);

  // A revision's body: the payment status of the charge status, and the amount.
  const struct {
    const char* revisada;
    const char* enviado;
  } revisoes[] = {
      {R"({"status":"ATIVA"})", R"({"status":"pending"})"},
      {R"({"status":"CONCLUIDA"})", R"({"status":"approved"})"},
      {R"({"status":"REMOVIDA_PELO_USUARIO_RECEBEDOR"})", R"({"status":"cancelled"})"},
      {R"({"status":"REMOVIDA_PELO_PSP"})", R"({"status":"cancelled"})"},
      {R"({"valor":{"original":"2.50"}})", R"({"transaction_amount":2.5})"},
      {R"({})", R"({})"},
  };
  TKitPSPMercadoPago mp;
  for (const auto& k : revisoes) {
    SCOPED_TRACE(k.revisada);
    QString corpo = QString::fromUtf8(k.revisada);
    mp.ConfigurarBody(QStringLiteral("PATCH"), QStringLiteral("/cob"), corpo);
    EXPECT_EQ(corpo, QString::fromUtf8(k.enviado));
  }
  // Other endpoints keep the body they made.
  QString corpo = QStringLiteral(R"({"valor":{"original":"3.00"}})");
  mp.ConfigurarBody(QStringLiteral("PUT"), QStringLiteral("/cobv"), corpo);
  EXPECT_EQ(corpo, QStringLiteral(R"({"valor":{"original":"3.00"}})"));
}

// The queries of the two endpoints it maps: a look-up with one parameter keeps its own path and query, a
// list goes to the search (a charge list with only its period, renamed and sorted; a received-PIX list with
// its query unchanged); the method is changed on "/cob" and "/pix" only, and only as written.
TEST(MercadoPago, ConsultasEMetodosPorEndPoint)
{
  const struct {
    const char *nome, *metodo, *endPoint;
    QStringList caminho;
    QList<QPair<QString, QString>> consulta;
    const char *enviado, *url;
  } casos[] = {
      {"cobrança com revisão", "GET", "/cob", {"T1"}, {{"revisao", "2"}}, "GET", "https://mp.test/v1/payments/T1?revisao=2"},
      {"lista de cobranças", "GET", "/cob", {}, {{"inicio", "A"}, {"fim", "B"}, {"cpf", "C"}, {"paginacao.paginaAtual", "2"}},
       "GET", "https://mp.test/v1/payments/search?sort=date_created&criteria=asc&begin_date=A&end_date=B"},
      {"pix recebidos", "GET", "/pix", {}, {{"inicio", "A"}, {"fim", "B"}, {"txid", "T"}}, "GET",
       "https://mp.test/v1/payments/search?inicio=A&fim=B&txid=T"},
      {"pix recebidos só do período", "GET", "/pix", {}, {{"inicio", "A"}, {"fim", "B"}}, "GET",
       "https://mp.test/v1/payments/search?inicio=A&fim=B"},
      {"pix", "GET", "/pix", {"E1"}, {}, "GET", "https://mp.test/v1/payments/E1"},
      {"put noutro endpoint", "PUT", "/cobv", {"T1"}, {}, "PUT", "https://mp.test/T1"},
      {"patch noutro endpoint", "PATCH", "/cobv", {"T1"}, {}, "PATCH", "https://mp.test/T1"},
      {"post cria", "POST", "/cob", {}, {}, "POST", "https://mp.test/v1/payments"},
      {"put em minúsculas", "put", "/cob", {}, {}, "put", "https://mp.test/v1/payments"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.nome);
    Caixa c;
    c.psps.MercadoPago.URLProducao = "https://mp.test";
    TKitPSP& psp = c.psps.MercadoPago;
    c.pix.SetPSP(&psp);
    psp.LimparHTTP();
    psp.URLPathParams = k.caminho;
    for (const auto& [n, v] : k.consulta) psp.URLQueryParams.Add(n, v);
    QString url = psp.CalcularURLEndPoint(QLatin1String(k.metodo), QLatin1String(k.endPoint));
    QString metodo = QLatin1String(k.metodo);
    QByteArray corpo;
    psp.QuandoAcessarEndPoint(QLatin1String(k.endPoint), url, metodo, corpo);
    EXPECT_EQ(url, QLatin1String(k.url));
    EXPECT_EQ(metodo, QLatin1String(k.enviado));
  }
}

// The provider's error answers: from log level 3 a line with the status; an empty body leaves the problem to
// the HTTP result; a 401 takes the authenticated flag away.
TEST(MercadoPago, RespostasDeErro)
{
  bvtest::fakes::FakeHttps h(CertificadosDoBinario());
  h.Responde("GET", "/v1/payments/1", {200, R"({"id":"1","status":"pending","transaction_amount":1})", "application/json", {}, 0});
  h.Responde("GET", "/v1/payments/2", {503, "", "application/json", {}, 0});
  h.Responde("GET", "/v1/payments/3",
             {401, R"({"message":"invalid access token","error":"unauthorized","status":401,"cause":[]})", "application/json", {}, 0});
  h.Start();
  Caixa c;
  TKitPSPMercadoPago& mp = c.MercadoPago(h.Url());
  TKitPixEndPointCob& cob = *mp.epCob;
  ASSERT_TRUE(cob.ConsultarCobrancaImediata(QStringLiteral("1"))) << cob.Problema.AsJSON().toStdString();
  EXPECT_TRUE(mp.Autenticado());

  c.pix.NivelLog = 3;
  c.log.clear();
  EXPECT_FALSE(cob.ConsultarCobrancaImediata(QStringLiteral("2")));
  EXPECT_EQ(cob.Problema.status, 503);
  EXPECT_EQ(cob.Problema.title, QString::fromUtf8(mp.Http.TextoStatus));
  EXPECT_FALSE(cob.Problema.title.isEmpty());
  EXPECT_TRUE(c.log.contains(QStringLiteral("TratarRetornoComErro( 503 )"))) << c.log.join(u'|').toStdString();
  EXPECT_TRUE(mp.Autenticado()) << "only a 401 takes the flag away";

  c.pix.NivelLog = 2;
  c.log.clear();
  EXPECT_FALSE(cob.ConsultarCobrancaImediata(QStringLiteral("3")));
  EXPECT_FALSE(mp.Autenticado());
  EXPECT_EQ(cob.Problema.title, "unauthorized");
  EXPECT_EQ(cob.Problema.detail, "invalid access token");
  EXPECT_TRUE(c.log.filter(QStringLiteral("TratarRetornoComErro")).isEmpty()) << c.log.join(u'|').toStdString();
  // From level 3 the 401 is told once.
  c.pix.NivelLog = 3;
  c.log.clear();
  EXPECT_FALSE(cob.ConsultarCobrancaImediata(QStringLiteral("3")));
  EXPECT_EQ(c.log.filter(QStringLiteral("TratarRetornoComErro")), QStringList{QStringLiteral("TratarRetornoComErro( 401 )")});
  h.Stop();

  // An error body that does not read is passed over: the problem stays as cleared.
  TKitPIXProblema problema;
  problema.title = QStringLiteral("antes");
  problema.status = 418;
  EXPECT_NO_THROW(mp.TratarRetornoComErro(502, "<html>erro</html>", problema));
  EXPECT_TRUE(problema.title.isEmpty());
  EXPECT_EQ(problema.status, 0);
}

// Neither the driver nor the immediate-charge schemas apply the Central Bank's checks; Clear empties the
// seven provider records along with the base.
TEST(MercadoPago, SemModoBacenEClearDosSeteRegistros)
{
  TKitPSPMercadoPago mp;
  EXPECT_FALSE(mp.IsBacen());
  TKitPixEndPointCob& cob = *mp.epCob;
  for (const TKitPIXSchema* s : std::initializer_list<const TKitPIXSchema*>{&cob.CobsConsultadas, &cob.CobSolicitada, &cob.CobGerada,
                                                                            &cob.CobRevisada, &cob.CobCompleta})
    EXPECT_FALSE(s->IsBacen());
  EXPECT_NO_THROW(cob.CobGerada.SettxId(QStringLiteral("curto-1"))) << "no txid format check";

  mp.SetAccessToken(QStringLiteral("APP_USR-1"));
  EXPECT_EQ(mp.AccessToken(), "APP_USR-1");
  mp.PagamentoSolicitado.transactionAmount = Currency(1);
  mp.PagamentoGerado.id = "1";
  mp.PagamentosConsultados.paging.total = 1;
  mp.PagamentoAtualizado.status = TMercadoPagoPaymentStatus::mpsApproved;
  mp.ReembolsoSolicitado.amount = Currency(1);
  mp.ReembolsoGerado.id = 1;
  mp.ResponseError.status = 400;
  mp.Clear();
  EXPECT_TRUE(mp.PagamentoSolicitado.IsEmpty());
  EXPECT_TRUE(mp.PagamentoGerado.IsEmpty());
  EXPECT_TRUE(mp.PagamentosConsultados.IsEmpty());
  EXPECT_TRUE(mp.PagamentoAtualizado.IsEmpty());
  EXPECT_TRUE(mp.ReembolsoSolicitado.IsEmpty());
  EXPECT_TRUE(mp.ReembolsoGerado.IsEmpty());
  EXPECT_EQ(mp.ResponseError.status, 0);
  EXPECT_EQ(mp.ObterURLAmbientePadrao(TKitPixCDAmbiente::ambProducao), "");
}

// The other answer conversions: a refund becomes the PIX refund (id, amount, request time, status), a
// revision's payment the revised charge, a payment looked up on "/pix" the received PIX only once paid.
TEST(MercadoPago, ReembolsoRevisaoEPixConvertidos)
{
  TKitPSPMercadoPago mp;
  mp.LimparHTTP();
  const auto converte = [&](const char* endPoint, const char* url, const char* metodo, const QByteArray& corpo) {
    int codigo = 200;
    QByteArray b = corpo;
    mp.QuandoReceberRespostaEndPoint(QLatin1String(endPoint), QLatin1String(url), QLatin1String(metodo), codigo, b);
    return QString::fromUtf8(b);
  };
  TKitPIXDevolucao dev;
  dev.SetIsBacen(false);
  dev.SetAsJSON(converte("/pix", "https://mp.test/v1/payments/7/refunds", "POST",
                         R"({"id":11,"payment_id":7,"amount":1.5,"status":"rejected","date_created":"2025-03-10T14:10:00.000-04:00"})"));
  EXPECT_EQ(dev.id(), "11");
  EXPECT_EQ(dev.valor, Currency(1.5));
  EXPECT_EQ(dev.status, TKitPIXStatusDevolucao::stdNAO_REALIZADO);
  EXPECT_DOUBLE_EQ(dev.horario.solicitacao.Val, bv::EncodeDate(2025, 3, 10).Val + (14 * 60 + 10) / 1440.0);
  EXPECT_EQ(dev.horario.solicitacao_Bias, 240);
  EXPECT_EQ(mp.ReembolsoGerado.id, 11);

  TKitPIXCobRevisada rev;
  rev.SetIsBacen(false);
  rev.SetAsJSON(converte("/cob", "https://mp.test/v1/payments/7", "PUT", R"({"id":"7","status":"rejected","transaction_amount":4})"));
  EXPECT_EQ(rev.status, TKitPIXStatusCobranca::stcREMOVIDA_PELO_PSP);
  EXPECT_EQ(rev.valor.original, Currency(4));

  for (const auto& [status, pago] : {std::pair{"approved", true}, std::pair{"refunded", true}, std::pair{"in_process", false}}) {
    SCOPED_TRACE(status);
    TKitPIX pix;
    pix.SetIsBacen(false);
    pix.SetAsJSON(converte("/pix", "https://mp.test/v1/payments/8", "get",
                           QStringLiteral(R"({"id":"8","status":"%1","transaction_amount":6})").arg(QLatin1String(status)).toUtf8()));
    EXPECT_EQ(pix.txid(), pago ? "8" : "");
    EXPECT_EQ(pix.valor, pago ? Currency(6) : Currency());
  }
}

// Each provider record read and written back with every member set: the members and their order whole.
TEST(MercadoPago, RegistrosCompletosIdaEVolta)
{
  const QString pagamento = QStringLiteral(
      R"({"id":"7","date_created":"2025-03-10T14:00:00.000Z","date_approved":"2025-03-10T14:05:00.000Z",)"
      R"("date_last_update":"2025-03-10T14:06:00.000Z","date_of_expiration":"2025-03-10T15:00:00.000Z","status":"approved",)"
      R"("status_detail":"accredited","currency_id":"BRL","payment_method_id":"pix","transaction_amount":10.5,)"
      R"("transaction_amount_refunded":1.5,"payer":{"email":"a@b.com","entity_type":"individual","type":"guest","id":"9",)"
      R"("first_name":"Fulano","last_name":"Tal","identification":{"type":"CPF","number":"52998224725"}},)"
      R"("point_of_interaction":{"type":"PIX","transaction_data":{"qr_code":"000201","qr_code_base64":"iVBO","ticket_url":"https://t"}},)"
      R"("refunds":[{"id":11,"payment_id":7,"amount":1.5,"date_created":"2025-03-10T14:10:00.000Z","unique_sequence_number":"u1",)"
      R"("refund_mode":"standard","adjustment_amount":0.25,"status":"approved","reason":"r","source":{"id":"9","name":"Loja","type":"collector"}}]})");
  TMercadoPagoPayment p;
  p.SetAsJSON(pagamento);
  EXPECT_EQ(p.AsJSON(), pagamento);
  // A time read with its zone is written back as its clock with "Z"; one before the dates' epoch, not at all.
  TMercadoPagoPayment zonado;
  zonado.SetAsJSON(R"({"id":"8","date_created":"2025-03-10T14:00:00.000-04:00",)"
                   R"("date_approved":"1899-12-29T12:00:00.000Z"})");
  EXPECT_EQ(zonado.AsJSON(),
            R"({"id":"8","date_created":"2025-03-10T14:00:00.000Z","transaction_amount_refunded":0})");

  const QString busca = QStringLiteral(R"({"paging":{"total":2,"limit":30,"offset":5},"results":[{"id":"1","transaction_amount_refunded":0},)"
                                       R"({"id":"2","status":"pending","transaction_amount_refunded":0}]})");
  TMercadoPagoConsultedPayments b;
  b.SetAsJSON(busca);
  EXPECT_EQ(b.AsJSON(), busca);

  const QString erro = QStringLiteral(
      R"({"message":"invalid","error":"bad_request","status":400,"cause":[{"code":4020,"description":"d","data":"x"}]})");
  TMercadoPagoError e;
  e.SetAsJSON(erro);
  EXPECT_EQ(e.AsJSON(), erro);

  const QString pedido = QStringLiteral(
      R"({"transaction_amount":3,"description":"d","payment_method_id":"pix","date_of_expiration":"2025-03-10T15:00:00.000-03:00",)"
      R"("authorization_code":"a","payer":{"email":"a@b.com","entity_type":"association","type":"customer","id":"9",)"
      R"("first_name":"F","last_name":"T","identification":{"type":"CNPJ","number":"11222333000181"}}})");
  TMercadoPagoPaymentRequest r;
  r.SetAsJSON(pedido);
  EXPECT_EQ(r.AsJSON(), pedido);

  const QString atualizacao = QStringLiteral(R"({"date_of_expiration":"2025-03-10T15:00:00.000Z","status":"cancelled","transaction_amount":2})");
  TMercadoPagoPaymentUpdate u;
  u.SetAsJSON(atualizacao);
  EXPECT_EQ(u.AsJSON(), atualizacao);
}

} // namespace test_provedores
