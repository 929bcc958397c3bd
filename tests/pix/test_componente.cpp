#include "pix/KitPIXBRCode.h"
#include "pix/KitPixEndPoints.h"

#include "support/bvTestPrint.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace test_componente {

using namespace kit::pix;

namespace {

class TKitPSPSemRede final : public TKitPSPCertificate {
public:
  using TKitPSP::DefineToken;
  QString ObterURLAmbientePadrao(TKitPixCDAmbiente a) override
  {
    return a == TKitPixCDAmbiente::ambProducao ? QStringLiteral("https://producao.exemplo") : QStringLiteral("https://sandbox.exemplo");
  }
};

QString Dinamico(const QString& url, const QString& txid, const QString& chave = {})
{
  TKitPIXQRCodeDinamico qr;
  qr.IgnoreErrors = true;
  qr.SetMerchantName(QStringLiteral("LOJA TESTE"));
  qr.SetMerchantCity(QStringLiteral("CURITIBA"));
  qr.SetURL(url);
  if (!chave.isEmpty()) qr.SetPixKey(chave);
  if (!txid.isEmpty()) qr.SetTxId(txid);
  return qr.AsString();
}

QString MensagemDe(const std::function<void()>& f)
{
  try {
    f();
  } catch (const EKitPixException& e) {
    return e.Message();
  }
  return {};
}

} // namespace

TEST(Componente, ChecagemDoCopiaECola)
{
  TKitPixCD pix;
  pix.Recebedor.SetNome(QStringLiteral("LOJA TESTE"));
  pix.Recebedor.SetCidade(QStringLiteral("SAO PAULO"));
  QStringList log;
  pix.NivelLog = 3;
  pix.QuandoGravarLog = [&](const QString& l, bool&) { log << l; };
  TKitPSPSemRede psp;
  pix.SetPSP(&psp);
  const QString url = QStringLiteral("pix.exemplo.com/qr/v2/abc");
  const QString txid = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ1");

  // A text whose CRC has a letter, written in lower case.
  QString comLetra;
  for (int i = 0; comLetra.isEmpty(); ++i) {
    const QString t = Dinamico(url + QString::number(i), {});
    if (t.right(4) != t.right(4).toLower()) comLetra = t.left(t.size() - 4) + t.right(4).toLower();
  }
  const struct {
    const char* caso;
    QString texto, location, esperado;
    const char* mensagem;
  } casos[] = {
      {"intact", Dinamico(url, txid), QStringLiteral("https://") + url, txid, ""},
      {"location in capitals", Dinamico(QStringLiteral("HTTPS://") + url, txid), QStringLiteral("HTTPS://") + url, txid, ""},
      {"location given by http", Dinamico(url, txid), QStringLiteral("Http://") + url, txid, ""},
      {"the component's own code of a location in capitals", pix.GerarQRCodeDinamico(QStringLiteral("HTTPS://") + url),
       QStringLiteral("HTTPS://") + url, {}, ""},
      {"blank text", QStringLiteral("  "), QStringLiteral("x"), txid, ""},
      {"unreadable text", QStringLiteral("XX01A"), QStringLiteral("https://") + url, txid, "String EMV inválida"},
      {"lower-case CRC", comLetra, {}, {}, "Falha de seguranca: CRC16 CopiaECola invalido. A resposta do PSP pode ter sido adulterada"},
      {"other location", Dinamico(url, txid), QStringLiteral("https://outro.exemplo/qr"), txid,
       "Falha de seguranca: location \"pix.exemplo.com/qr/v2/abc\" difere da location do PSP \"https://outro.exemplo/qr\""},
      {"static key", Dinamico(url, txid, QStringLiteral("loja@pix.com.br")), url, txid,
       "Falha de seguranca: QR dinamico com chave estatica(\"loja@pix.com.br\"). Possivel substituicao."},
      {"static key and another txid: the key is checked first", Dinamico(url, txid, QStringLiteral("loja@pix.com.br")),
       url, QStringLiteral("ZZZZZZZZZZZZZZZZZZZZZZZZZZ9"),
       "Falha de seguranca: QR dinamico com chave estatica(\"loja@pix.com.br\"). Possivel substituicao."},
      {"other txid", Dinamico(url, txid), url, QStringLiteral("ZZZZZZZZZZZZZZZZZZZZZZZZZZ9"),
       "Falha de seguranca: txid \"ABCDEFGHIJKLMNOPQRSTUVWXYZ1\" difere do esperado \"ZZZZZZZZZZZZZZZZZZZZZZZZZZ9\""},
      {"txid in another case", Dinamico(url, txid), url, txid.toLower(), ""},
      {"expected ***", Dinamico(url, txid), url, QStringLiteral("***"), ""},
      {"expected *** with blanks", Dinamico(url, QStringLiteral("OUTROTXID")), url, QStringLiteral(" *** "), ""},
      {"a key and no location asked", Dinamico(url, txid, QStringLiteral("loja@pix.com.br")), {}, txid, ""},
      {"no txid expected", Dinamico(url, txid), url, {}, ""},
      {"http location", Dinamico(QStringLiteral("http://pix.exemplo.com/qr"), {}), {}, {},
       "Falha de seguranca: location usa HTTP(nao HTTPS): http://pix.exemplo.com/qr"},
      {"http location in capitals", Dinamico(QStringLiteral("HTTP://pix.exemplo.com/qr"), {}), {}, {},
       "Falha de seguranca: location usa HTTP(nao HTTPS): HTTP://pix.exemplo.com/qr"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(MensagemDe([&] { psp.ValidarSegurancaCopiaECola(c.texto, c.location, c.esperado); }),
              QString::fromUtf8(c.mensagem))
        << c.caso;
  EXPECT_TRUE(log.join('\n').contains("seguranca: cidade do recebedor \"CURITIBA\" difere da configurada \"SAO PAULO\""))
      << "another city is only a warning";
  EXPECT_FALSE(log.join('\n').contains("nome do recebedor"));

  // The name is compared without regard to case; another name is only a warning as well.
  log.clear();
  pix.Recebedor.SetNome(QStringLiteral("loja teste"));
  psp.ValidarSegurancaCopiaECola(Dinamico(url, txid), url, txid);
  EXPECT_FALSE(log.join('\n').contains("nome do recebedor"));
  pix.Recebedor.SetNome(QStringLiteral("OUTRA LOJA"));
  EXPECT_EQ(MensagemDe([&] { psp.ValidarSegurancaCopiaECola(Dinamico(url, txid), url, txid); }), QString());
  EXPECT_TRUE(log.join('\n').contains("seguranca: nome do recebedor \"LOJA TESTE\" difere do configurado \"OUTRA LOJA\""))
      << log.join('\n').toStdString();

  // A provider's code that writes the receiver with accents matches the configured one without them.
  log.clear();
  pix.Recebedor.SetNome(QStringLiteral("Padaria Sao Joao"));
  pix.Recebedor.SetCidade(QStringLiteral("Sao Paulo"));
  TKitPIXQRCodeDinamico acentuado;
  acentuado.IgnoreErrors = true;
  acentuado.SetMerchantName(QStringLiteral("PADARIA SÃO JOÃO"));
  acentuado.SetMerchantCity(QStringLiteral("SÃO PAULO"));
  acentuado.SetURL(url);
  QString comAcentos = acentuado.AsString().chopped(4);
  comAcentos.replace(QStringLiteral("SAO"), QStringLiteral("SÃO")).replace(QStringLiteral("JOAO"), QStringLiteral("JOÃO"));
  comAcentos += PIXCRC16(comAcentos);
  EXPECT_EQ(MensagemDe([&] { psp.ValidarSegurancaCopiaECola(comAcentos, url, {}); }), QString());
  EXPECT_FALSE(log.join('\n').contains("seguranca: ")) << log.join('\n').toStdString();
}

TEST(Componente, RecebedorEBRCodes)
{
  TKitPixCD pix;
  pix.Recebedor.SetNome(QStringLiteral("  Padaria São João da Esquina Nova "));
  EXPECT_EQ(pix.Recebedor.Nome(), QStringLiteral("Padaria Sao Joao da Esqui"));
  pix.Recebedor.SetCEP(QStringLiteral("80010-000"));
  EXPECT_EQ(pix.Recebedor.CEP(), QStringLiteral("80010000"));
  EXPECT_THROW(pix.Recebedor.SetCodCategoriaComerciante(99), EKitPixException);
  pix.Recebedor.SetCodCategoriaComerciante(100);
  pix.Recebedor.SetUF(QStringLiteral(" PR "));
  EXPECT_EQ(MensagemDe([&] { pix.Recebedor.SetUF(QStringLiteral("XX")); }), QStringLiteral("UF inválida: XX"));
  EXPECT_EQ(pix.Recebedor.UF(), QStringLiteral("PR")) << "a refused value leaves the old one";
  pix.Recebedor.SetCodCategoriaComerciante(9999); // both ends of the range are codes
  EXPECT_EQ(pix.Recebedor.CodCategoriaComerciante(), 9999);
  pix.Recebedor.SetCodCategoriaComerciante(100);
  EXPECT_THROW(pix.Recebedor.SetCodCategoriaComerciante(10000), EKitPixException);
  EXPECT_EQ(pix.Recebedor.CodCategoriaComerciante(), 100);
  pix.Recebedor.SetCodCategoriaComerciante(0); // no category at all is a value too
  EXPECT_EQ(pix.Recebedor.CodCategoriaComerciante(), 0);
  pix.Recebedor.SetCidade(QStringLiteral(" São José dos Pinhais "));
  EXPECT_EQ(pix.Recebedor.Cidade(), QStringLiteral("Sao Jose dos Pi"));
  pix.Recebedor.SetCidade(QString());
  {
    TKitPixCD semNome;
    // The refusal is logged before it is raised: the exception's class and its message.
    semNome.NivelLog = 0;
    QStringList log;
    semNome.QuandoGravarLog = [&](const QString& l, bool&) { log << l; };
    const QString faltas = QStringLiteral("Nome do Recebedor não informado\nCidade do Recebedor não informada\nChave "
                                          "Pix não informada\nChave Pix inválida\n");
    EXPECT_EQ(MensagemDe([&] { semNome.GerarQRCodeEstatico(QString(), Currency(1), {}, {}); }), faltas);
    EXPECT_EQ(log.value(log.size() - 1), QStringLiteral("EKitPixException: ") + faltas);
    EXPECT_EQ(MensagemDe([&] { semNome.GerarQRCodeDinamico(QStringLiteral("pix.exemplo.com/qr/v2/1")); }),
              QStringLiteral("Nome do Recebedor não informado\nCidade do Recebedor não informada\n"));
    EXPECT_EQ(log.value(log.size() - 1),
              QStringLiteral("EKitPixException: Nome do Recebedor não informado\nCidade do Recebedor não informada\n"));
    log.clear();
    EXPECT_EQ(MensagemDe([&] { semNome.GerarQRCodeEstatico(Currency(1)); }), QStringLiteral("Componente KitPSP não atribuido"));
    EXPECT_EQ(log, QStringList{QStringLiteral("EKitPixException: Componente KitPSP não atribuido")});
    semNome.QuandoGravarLog = nullptr;
    EXPECT_EQ(MensagemDe([&] { semNome.Recebedor.SetCodCategoriaComerciante(10000); }),
              QStringLiteral("MCC fora da Faixa, 0100-9999"));
  }

  EXPECT_EQ(MensagemDe([&] { pix.GerarQRCodeEstatico(Currency(1)); }), QStringLiteral("Componente KitPSP não atribuido"));
  EXPECT_EQ(MensagemDe([&] { pix.GerarQRCodeEstatico(QString(), Currency(1), {}, {}); }),
            QStringLiteral("Cidade do Recebedor não informada\nChave Pix não informada\nChave Pix inválida\n"));
  pix.Recebedor.SetCidade(QStringLiteral("Curitiba"));
  // The BR Code lines reach the log handler whatever the level.
  pix.NivelLog = 0;
  QStringList log;
  pix.QuandoGravarLog = [&](const QString& l, bool&) { log << l; };
  const QString estatico = pix.GerarQRCodeEstatico(QStringLiteral("loja@pix.com.br"), Currency(10.5), {}, {});
  EXPECT_EQ(log, (QStringList{QStringLiteral("GerarQRCodeEstatico( 10.5, loja@pix.com.br, ,  )"),
                              QStringLiteral("   ") + estatico}));
  log.clear();
  TKitPIXQRCodeEstatico lido;
  lido.SetAsString(estatico);
  EXPECT_EQ(lido.PixKey(), QStringLiteral("loja@pix.com.br"));
  EXPECT_EQ(lido.PostalCode(), QStringLiteral("80010000"));

  const QString dinamico = pix.GerarQRCodeDinamico(QStringLiteral("pix.exemplo.com/qr/v2/1"));
  EXPECT_EQ(log, (QStringList{QStringLiteral("GerarQRCodeDinamico( pix.exemplo.com/qr/v2/1 )"),
                              QStringLiteral("   ") + dinamico}));
  pix.QuandoGravarLog = nullptr;
  // The additional information and the txid go into the static code as given.
  TKitPIXQRCodeEstatico comInfo;
  comInfo.SetAsString(pix.GerarQRCodeEstatico(QStringLiteral("loja@pix.com.br"), Currency(3), QStringLiteral("Mesa 4"),
                                              QStringLiteral("PEDIDO42")));
  EXPECT_EQ(comInfo.AdditionalInfo(), QStringLiteral("Mesa 4"));
  EXPECT_EQ(comInfo.TxId(), QStringLiteral("PEDIDO42"));
  TKitPIXQRCodeDinamico d;
  d.SetAsString(dinamico);
  EXPECT_EQ(d.TxId(), QStringLiteral("***"));
  EXPECT_EQ(d.PostalCode(), QStringLiteral("80010000"));
  EXPECT_EQ(d.TransactionAmount(), Currency());
  // With a txid and an amount: both in the call's line and in the code.
  pix.QuandoGravarLog = [&](const QString& l, bool&) { log << l; };
  log.clear();
  const QString comValor = pix.GerarQRCodeDinamico(QStringLiteral("pix.exemplo.com/qr/v2/2"), QStringLiteral("TX900000000000000000000000001"), Currency(12.5));
  pix.QuandoGravarLog = nullptr;
  ASSERT_FALSE(log.isEmpty());
  EXPECT_EQ(log.first(), QStringLiteral("GerarQRCodeDinamico( pix.exemplo.com/qr/v2/2, TX900000000000000000000000001, 12.5 )"));
  d.SetAsString(comValor);
  EXPECT_EQ(d.TxId(), QStringLiteral("TX900000000000000000000000001"));
  EXPECT_EQ(d.TransactionAmount(), Currency(12.5));

  TKitPSPSemRede psp;
  EXPECT_THROW(psp.SetChavePIX(QStringLiteral("nada")), EKitPixException);
  psp.SetChavePIX(QStringLiteral(" +5541999998888 "));
  EXPECT_EQ(psp.TipoChave(), TKitPIXTipoChave::tchCelular);
  EXPECT_EQ(psp.ChavePIX(), QStringLiteral("+5541999998888"));
  EXPECT_EQ(MensagemDe([&] { psp.SetChavePIX(QStringLiteral(" nada ")); }), QStringLiteral("Chave Inválida:  nada "));
  EXPECT_EQ(psp.ChavePIX(), QStringLiteral("+5541999998888")) << "a refused key leaves the old one";
  EXPECT_EQ(psp.TipoChave(), TKitPIXTipoChave::tchCelular);
  // Without a key of its own, the static code takes the linked provider's.
  pix.SetPSP(&psp);
  TKitPIXQRCodeEstatico daPsp;
  daPsp.SetAsString(pix.GerarQRCodeEstatico(Currency(2)));
  EXPECT_EQ(daPsp.PixKey(), QStringLiteral("+5541999998888"));
  pix.SetPSP(nullptr);
  psp.SetClientSecret(QStringLiteral("segredo"));
  EXPECT_EQ(psp.ClientSecret(), QStringLiteral("segredo"));
  // Held as Windows-1252 bytes and read back as they were given, the characters of its 0x80-0x9F too.
  psp.SetClientSecret(QStringLiteral("s€gr—dø"));
  EXPECT_EQ(psp.ClientSecret(), QStringLiteral("s€gr—dø"));
  psp.SetClientID(QStringLiteral("loja‰1"));
  EXPECT_EQ(psp.ClientID(), QStringLiteral("loja‰1"));
  EXPECT_EQ(psp.ScopesToString(psp.Scopes), QStringLiteral("cob.write cob.read pix.write pix.read"));
  // Every scope by its member, in order, under its OAuth text; one outside the list has none.
  const std::pair<TKitPSPScope, const char*> escopos[] = {
      {TKitPSPScope::scCobWrite, "cob.write"},
      {TKitPSPScope::scCobRead, "cob.read"},
      {TKitPSPScope::scCobVWrite, "cobv.write"},
      {TKitPSPScope::scCobVRead, "cobv.read"},
      {TKitPSPScope::scLoteCobVWrite, "lotecobv.write"},
      {TKitPSPScope::scLoteCobVRead, "lotecobv.read"},
      {TKitPSPScope::scPixWrite, "pix.write"},
      {TKitPSPScope::scPixRead, "pix.read"},
      {TKitPSPScope::scWebhookWrite, "webhook.write"},
      {TKitPSPScope::scWebhookRead, "webhook.read"},
      {TKitPSPScope::scPayloadLocationWrite, "payloadlocation.write"},
      {TKitPSPScope::scPayloadLocationRead, "payloadlocation.read"},
      {TKitPSPScope::scRecWrite, "rec.write"},
      {TKitPSPScope::scRecRead, "rec.read"},
      {TKitPSPScope::scSolicRecWrite, "solicrec.write"},
      {TKitPSPScope::scSolicRecRead, "solicrec.read"},
      {TKitPSPScope::scCobRWrite, "cobr.write"},
      {TKitPSPScope::scCobRRead, "cobr.read"},
      {TKitPSPScope::scWebhookRecWrite, "webhookrec.write"},
      {TKitPSPScope::scWebhookRecRead, "webhookrec.read"},
      {TKitPSPScope::scWebhookCobRWrite, "webhookcobr.write"},
      {TKitPSPScope::scWebhookCobRRead, "webhookcobr.read"},
      {TKitPSPScope::scPayloadLocationRecWrite, "payloadlocationrec.write"},
      {TKitPSPScope::scPayloadLocationRecRead, "payloadlocationrec.read"},
      {TKitPSPScope::scBolePixRead, "bolepix.read"},
      {TKitPSPScope::scBolePixWrite, "bolepix.write"},
  };
  QStringList todos;
  for (int n = 0; n < int(std::size(escopos)); ++n) {
    const auto& [escopo, texto] = escopos[n];
    EXPECT_EQ(int(escopo), n) << texto;
    EXPECT_EQ(psp.ScopeToString(escopo), QLatin1String(texto));
    EXPECT_EQ(psp.ScopesToString(TKitPSPScopes(1) << n), QLatin1String(texto));
    todos << QLatin1String(texto);
  }
  EXPECT_EQ(psp.ScopesToString(~TKitPSPScopes(0)), todos.join(QLatin1Char(' ')));
  EXPECT_EQ(psp.ScopeToString(TKitPSPScope(26)), QString());

  psp.SetPFX("conteudo");
  psp.SetArquivoPFX(QStringLiteral(" /x/y.pfx "));
  EXPECT_TRUE(psp.PFX().isEmpty());
  EXPECT_EQ(psp.ArquivoPFX(), QStringLiteral("/x/y.pfx"));
  psp.SetCertificado("c");
  EXPECT_TRUE(psp.ArquivoCertificado().isEmpty());
  // Each credential is a file or a content: the one given last stands, the other is emptied.
  psp.SetArquivoCertificado(QStringLiteral(" /x/c.pem "));
  EXPECT_TRUE(psp.Certificado().isEmpty());
  EXPECT_EQ(psp.ArquivoCertificado(), QStringLiteral("/x/c.pem"));
  psp.SetCertificado("c");
  EXPECT_TRUE(psp.ArquivoCertificado().isEmpty());
  psp.SetPFX("conteudo");
  EXPECT_TRUE(psp.ArquivoPFX().isEmpty());
  psp.SetChavePrivada("k");
  psp.SetArquivoChavePrivada(QStringLiteral(" /x/k.pem "));
  EXPECT_TRUE(psp.ChavePrivada().isEmpty());
  EXPECT_EQ(psp.ArquivoChavePrivada(), QStringLiteral("/x/k.pem"));
  psp.SetChavePrivada("k");
  EXPECT_TRUE(psp.ArquivoChavePrivada().isEmpty());

  // Without a PKCS#12 the pair goes to the TLS layer with the password: a DER certificate in its PEM form,
  // a PEM content as it is.
  TKitPixCD ligado;
  ligado.SetPSP(&psp);
  psp.SetArquivoPFX(QString());
  const QByteArray der("\x30\x82\x01\x0a\x02\x01\x01", 7);
  const QByteArray chavePem("-----BEGIN PRIVATE KEY-----\nQUJD\n-----END PRIVATE KEY-----\n");
  psp.SetCertificado(der);
  psp.SetChavePrivada(chavePem);
  psp.SetSenhaPFX("senha1");
  psp.ConfigurarHeaders(QStringLiteral("GET"), QStringLiteral("https://pix.test/cob"));
  EXPECT_TRUE(psp.Http.Pkcs12.isEmpty());
  EXPECT_EQ(psp.Http.CertificadoPem,
            QByteArray("-----BEGIN CERTIFICATE-----\n") + der.toBase64() + "\n-----END CERTIFICATE-----\n");
  EXPECT_EQ(psp.Http.ChavePem, chavePem);
  EXPECT_EQ(psp.Http.SenhaChave, QByteArray("senha1"));
  // A PKCS#12 given takes the place of the pair.
  psp.SetPFX("pkcs12");
  psp.ConfigurarHeaders(QStringLiteral("GET"), QStringLiteral("https://pix.test/cob"));
  EXPECT_EQ(psp.Http.Pkcs12, QByteArray("pkcs12"));
  EXPECT_TRUE(psp.Http.CertificadoPem.isEmpty());
  EXPECT_TRUE(psp.Http.ChavePem.isEmpty());
  EXPECT_EQ(psp.Http.SenhaChave, QByteArray("senha1"));
  // A certificate without a key: no key, so no key password either.
  psp.SetPFX({});
  psp.SetChavePrivada({});
  psp.ConfigurarHeaders(QStringLiteral("GET"), QStringLiteral("https://pix.test/cob"));
  EXPECT_FALSE(psp.Http.CertificadoPem.isEmpty());
  EXPECT_TRUE(psp.Http.ChavePem.isEmpty());
  EXPECT_TRUE(psp.Http.SenhaChave.isEmpty());
  ligado.SetPSP(nullptr);
}

// A credential's bytes against its key: each one exclusive-or'ed with the key's byte at its place, the key
// repeated, a byte equal to that key byte left alone; the second pass gives the bytes back. Assigned, it is
// read back as given, and assigning what is held tells that nothing changed.
TEST(Componente, SegredoEmbaralhadoComAChave)
{
  const struct {
    QByteArray dados, chave, embaralhado;
  } casos[] = {
      {"abc", "a1", QByteArray("aS\x02", 3)},
      {"abcd", "12", "PPRV"},
      {"ab", "12345", "PP"},
      {"", "123", ""},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.dados.toStdString());
    const QByteArray e = TKitSegredo::Embaralha(k.dados, k.chave);
    EXPECT_EQ(e, k.embaralhado);
    EXPECT_EQ(TKitSegredo::Embaralha(e, k.chave), k.dados);
  }
  TKitSegredo s;
  EXPECT_TRUE(s.Vazio());
  EXPECT_TRUE(s.Atribui("segredo"));
  EXPECT_EQ(s.Valor(), QByteArray("segredo"));
  EXPECT_FALSE(s.Atribui("segredo"));
  EXPECT_TRUE(s.Atribui("outro"));
  EXPECT_EQ(s.Valor(), QByteArray("outro"));
}

// A new component's settings; a time-out of 0 leaves the HTTP client's own, any other becomes it.
TEST(Componente, ValoresIniciaisETempoLimite)
{
  TKitPixCD pix;
  EXPECT_EQ(pix.TimeOut, 90000);
  EXPECT_EQ(pix.NivelLog, 1);
  EXPECT_EQ(pix.Ambiente, TKitPixCDAmbiente::ambTeste);
  EXPECT_TRUE(pix.ValidarCopiaECola);
  EXPECT_TRUE(pix.ArqLOG.isEmpty());
  EXPECT_EQ(pix.PSP(), nullptr);
  TKitPSPSemRede psp;
  pix.SetPSP(&psp);
  const struct {
    int timeOut, doCliente, esperado;
  } casos[] = {{0, 5000, 5000}, {0, 0, 0}, {300, 5000, 300}, {90000, 0, 90000}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.timeOut);
    pix.TimeOut = k.timeOut;
    psp.Http.TempoLimiteMs = k.doCliente;
    psp.ConfigurarHTTP();
    EXPECT_EQ(psp.Http.TempoLimiteMs, k.esperado);
  }
}

// A PSP linked to no component refuses a request, and its proxy and time-out settings, before anything is sent.
TEST(Componente, PspSemComponenteRecusaOPedido)
{
  TKitPSPSemRede psp;
  int codigo = 0;
  QByteArray corpo;
  const std::pair<const char*, std::function<void()>> casos[] = {
      {"PrepararHTTP", [&] { psp.PrepararHTTP(); }},
      {"TransmitirHttp", [&] { psp.TransmitirHttp(QStringLiteral("GET"), QStringLiteral("https://sandbox.exemplo/cob"), codigo, corpo); }},
      {"ConfigurarProxy", [&] { psp.ConfigurarProxy(); }},
      {"ConfigurarTimeOut", [&] { psp.ConfigurarTimeOut(); }},
      {"ConsultarCobrancaImediata", [&] { psp.epCob->ConsultarCobrancaImediata(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ1")); }},
  };
  for (const auto& [nome, chamada] : casos) {
    SCOPED_TRACE(nome);
    EXPECT_EQ(MensagemDe(chamada), QStringLiteral("Componente KitPSP não atribuido"));
  }
}

TEST(Componente, LigacaoComOPSPNoLog)
{
  TKitPixCD pix;
  pix.NivelLog = 0;
  QStringList log;
  pix.QuandoGravarLog = [&](const QString& l, bool&) { log << l; };
  int alteracoes = 0;
  pix.OnQuandoAlterarPSP = [&] { ++alteracoes; };
  TKitPSPSemRede outro;
  outro.NomeComponente = QStringLiteral("pspOutro");
  {
    TKitPSPSemRede psp;
    psp.NomeComponente = QStringLiteral("pspLoja");
    pix.SetPSP(&psp);
    EXPECT_EQ(psp.KitPixCD(), &pix);
    pix.SetPSP(&psp);
    outro.SetKitPixCD(&pix);
    EXPECT_EQ(pix.PSP(), &outro);
    EXPECT_EQ(psp.KitPixCD(), nullptr);
    pix.SetPSP(&psp);
    EXPECT_EQ(outro.KitPixCD(), nullptr);
  }
  EXPECT_EQ(pix.PSP(), nullptr);
  pix.SetPSP(nullptr);
  pix.SetPSP(&outro);
  pix.SetPSP(nullptr);
  EXPECT_EQ(outro.KitPixCD(), nullptr);
  EXPECT_EQ(log, QStringList({QStringLiteral("Atribuindo PSP: TKitPSPSemRede, Nome: pspLoja"),
                              QStringLiteral("Atribuindo PSP: TKitPSPSemRede, Nome: pspOutro"),
                              QStringLiteral("Atribuindo PSP: TKitPSPSemRede, Nome: pspLoja"),
                              QStringLiteral("Removendo PSP: TKitPSPSemRede, Nome: pspLoja"),
                              QStringLiteral("Atribuindo PSP: TKitPSPSemRede, Nome: pspOutro"),
                              QStringLiteral("Atribuindo PSP: Nil")}));
  EXPECT_EQ(alteracoes, 5);
  // A component that goes leaves its PSP unlinked.
  {
    TKitPixCD breve;
    breve.SetPSP(&outro);
    EXPECT_EQ(outro.KitPixCD(), &breve);
  }
  EXPECT_EQ(outro.KitPixCD(), nullptr);
}

// The token held goes as the first of the request's headers, ahead of any set before; without one no
// Authorization header is added.
TEST(Componente, OTokenVaiNoPrimeiroCabecalho)
{
  using Cabecalhos = QList<QPair<QByteArray, QByteArray>>;
  const struct {
    const char* token;
    Cabecalhos esperados;
  } casos[] = {
      {"tok-1", {{"Authorization", "Bearer tok-1"}, {"X-Antes", "1"}}},
      {"", {{"X-Antes", "1"}}},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.token);
    TKitPSPSemRede psp;
    psp.DefineToken(QString::fromLatin1(k.token), TDateTime());
    psp.Http.Cabecalhos = {{"X-Antes", "1"}};
    psp.ConfigurarAutenticacao(QStringLiteral("GET"), QStringLiteral("/cob"));
    EXPECT_EQ(psp.Http.Cabecalhos, k.esperados);
  }
}

// The log file: one line per call within the level, "dd/mm/yy hh:nn:ss:zzz - " and the text in Windows-1252;
// a line the handler took is not written; a file that cannot be written loses the line and raises nothing.
TEST(Componente, LinhasDoArquivoDeLog)
{
  QTemporaryDir pasta;
  TKitPixCD pix;
  pix.ArqLOG = pasta.filePath(QStringLiteral("pix.log"));
  pix.NivelLog = 2;
  QStringList vistas;
  pix.QuandoGravarLog = [&](const QString& l, bool& tratado) {
    vistas << l;
    tratado = l.startsWith(QLatin1String("tratada"));
  };
  pix.RegistrarLog(QStringLiteral("Cobrança criada"), 1);
  pix.RegistrarLog(QStringLiteral("nível 3"), 3);
  pix.RegistrarLog(QStringLiteral("tratada pelo programa"), 1);
  pix.RegistrarLog(QStringLiteral("nível 2"), 2);
  EXPECT_EQ(vistas, (QStringList{QStringLiteral("Cobrança criada"), QStringLiteral("nível 3"),
                                 QStringLiteral("tratada pelo programa"), QStringLiteral("nível 2")}));
  QFile f(pix.ArqLOG);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QList<QByteArray> linhas = f.readAll().split('\n');
  ASSERT_EQ(linhas.size(), 3) << "two lines and the end";
  EXPECT_TRUE(linhas[2].isEmpty());
  const QRegularExpression carimbo(QStringLiteral("^\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d:\\d\\d\\d - $"));
  const QByteArray textos[] = {"Cobran\xe7" "a criada\r", "n\xedvel 2\r"};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(carimbo.match(QString::fromLatin1(linhas[i].left(24))).hasMatch()) << linhas[i].toStdString();
    EXPECT_EQ(linhas[i].mid(24), textos[i]);
  }
  pix.ArqLOG = pasta.filePath(QStringLiteral("nao/existe/pix.log"));
  EXPECT_NO_THROW(pix.RegistrarLog(QStringLiteral("perdida"), 1));
  EXPECT_EQ(vistas.last(), QStringLiteral("perdida"));
}

TEST(Componente, CarregaDeIni)
{
  TKitPIXCobSolicitada cob;
  cob.LoadFromIni(QStringLiteral("[CobSolicitada]\nchave=loja@pix.com.br\nvalorOriginal=12,5\ndevedorCPF=123.456.789-09\n"
                                 "devedorNome=Fulano\n[infoAdicionais001]\nnome=Pedido\nvalor=42\n"
                                 "[infoAdicionais003]\nnome=Mesa\nvalor=7\n"));
  EXPECT_EQ(cob.chave(), QStringLiteral("loja@pix.com.br"));
  EXPECT_EQ(cob.calendario.expiracao, 3600);
  EXPECT_EQ(cob.valor.original, Currency(12.5));
  EXPECT_EQ(cob.devedor.cpf(), QStringLiteral("12345678909"));
  ASSERT_EQ(cob.infoAdicionais.Count(), 1) << "the walk stops at the missing infoAdicionais002";
  EXPECT_EQ(cob.infoAdicionais.Items(0).nome(), QStringLiteral("Pedido"));
  EXPECT_EQ(cob.infoAdicionais.Items(0).valor(), QStringLiteral("42"));
  EXPECT_EQ(cob.devedor.nome(), QStringLiteral("Fulano"));
  EXPECT_FALSE(cob.valor.modalidadeAlteracao);

  // Read again over what it holds, nothing cleared first: the key and the payer's request as written (no
  // key check, no cut), the amount to four decimals, the flag and the payer's CNPJ.
  const QString pedido(200, u'p');
  cob.LoadFromIni(QStringLiteral("[CobSolicitada]\nchave=não é chave\nsolicitacaoPagador=%1\nvalorOriginal=1.23456\n"
                                 "modalidadeAlteracao=1\ndevedorCNPJ=11.222.333/0001-81\n[infoAdicionais001]\nnome=Mesa\n")
                      .arg(pedido));
  EXPECT_EQ(cob.chave(), QStringLiteral("não é chave"));
  EXPECT_EQ(cob.solicitacaoPagador(), pedido);
  EXPECT_EQ(cob.valor.original, Currency(1.2346));
  EXPECT_TRUE(cob.valor.modalidadeAlteracao);
  EXPECT_EQ(cob.devedor.cnpj(), QStringLiteral("11222333000181"));
  ASSERT_EQ(cob.infoAdicionais.Count(), 2) << "appended to the item already there";
  EXPECT_EQ(cob.infoAdicionais.Items(1).nome(), QStringLiteral("Mesa"));

  // A revision reads its own section, with the status by its ordinal.
  TKitPIXCobRevisada rev;
  rev.LoadFromIni(QStringLiteral("[CobSolicitada]\nchave=outra@pix.com.br\n[CobRevisada]\nsolicitacaoPagador=Mesa 4\n"
                                 "expiracao=600\nstatus=3\n"));
  EXPECT_TRUE(rev.chave().isEmpty());
  EXPECT_EQ(rev.solicitacaoPagador(), QStringLiteral("Mesa 4"));
  EXPECT_EQ(rev.calendario.expiracao, 600);
  EXPECT_EQ(rev.status, TKitPIXStatusCobranca::stcREMOVIDA_PELO_USUARIO_RECEBEDOR);
  // Read again without "status": its default, none, over the one held.
  rev.LoadFromIni(QStringLiteral("[CobRevisada]\nsolicitacaoPagador=Mesa 5\n"));
  EXPECT_EQ(rev.solicitacaoPagador(), QStringLiteral("Mesa 5"));
  EXPECT_EQ(rev.status, TKitPIXStatusCobranca::stcNENHUM);

  TKitPIXDevolucaoSolicitada dev;
  dev.LoadFromIni(QStringLiteral("[DevolucaoSolicitada]\ndescricao=Devolucao\nnaturezaDevolucao=1\nvalor=3.25\n"));
  EXPECT_EQ(dev.AsJSON(), QStringLiteral(R"({"descricao":"Devolucao","natureza":"ORIGINAL","valor":"3.25"})"));
  EXPECT_THROW(dev.LoadFromIni(QStringLiteral("/nao/existe.ini")), EKitPixException);
  // Read as written: the description not cut, the amount to four decimals; a key not there takes its default.
  const QString longa(150, u'd');
  dev.LoadFromIni(QStringLiteral("[DevolucaoSolicitada]\ndescricao=%1\nnaturezaDevolucao=2\nvalor=1.23456\n").arg(longa));
  EXPECT_EQ(dev.descricao(), longa);
  EXPECT_EQ(dev.natureza, TKitPIXNaturezaDevolucao::ndRETIRADA);
  EXPECT_EQ(dev.valor, Currency(1.2346));
  dev.LoadFromIni(QStringLiteral("[DevolucaoSolicitada]\nvalor=2\n"));
  EXPECT_TRUE(dev.descricao().isEmpty());
  EXPECT_EQ(dev.natureza, TKitPIXNaturezaDevolucao::ndNENHUMA);
  EXPECT_EQ(dev.valor, Currency(2));
}

} // namespace test_componente
