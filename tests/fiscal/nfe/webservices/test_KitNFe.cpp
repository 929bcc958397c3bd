// The component's QR-code texts, consultation address, contingency data key and status-code classes.
#include "fiscal/nfe/signing/KitDFeUtil.h"
#include "fiscal/nfe/webservices/KitNFe.NotasFiscais.h"
#include "fiscal/nfe/webservices/KitNFe.h"
#include "support/bvTestDb.h"
#include "support/bvTestPrint.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <gtest/gtest.h>

namespace test_KitNFe {

using namespace kit;

namespace {

// Goes into the SHA-1 of the QR-code texts, so the hashes written out below hold for this value
// alone; changing it means working them out again.
const QString kCSC = QStringLiteral("A1B2C3D4E5F6G7H8I9J0K1L2M3N4O5P6");

// Common starting point: model NFC-e, São Paulo, production, a fixed time zone. It leaves the
// QR-code version to the test, and it sets the address table, so a test with a table of its own
// must call SetIniServicos after this.
void ConfiguraNFCe(TKitNFe& k)
{
  auto& c = k.Configuracoes();
  c.Geral().SetModeloDF(moNFCe);
  c.Geral().SetCSC(kCSC);
  // Written with its zeros in the first version's text (cIdToken=000001) and as a plain number in
  // the second's (|1|).
  c.Geral().SetIdCSC(QStringLiteral("000001"));
  c.WebServices().SetUF(QStringLiteral("SP"));
  c.WebServices().Ambiente = taProducao;
  // A fixed offset keeps the first version's emission time, and the hash that covers it, the same
  // on any machine: it ends in 2d30333a3030, the hex of "-03:00".
  c.WebServices().TimeZoneConf.ModoDeteccao = tzManual;
  c.WebServices().TimeZoneConf.TimeZoneStr = QStringLiteral("-03:00");
  c.Arquivos().SetPathSchemas(QStringLiteral(BV_SOURCE_DIR "/resources/Schemas/NFe"));
  // Nothing here creates this path; with it the expected addresses are those of the delivered
  // table.
  c.Arquivos().SetIniServicos(bvtest::TempDir() + QStringLiteral("/sem-tabela/nada.ini"));
}

// The document of the writer's golden "nfce-simples-nacional": SP, production, vNF 43.05, vICMS 0, no
// recipient, dhEmi 2025-03-10T14:30:05, DigestValue "bWVyY2VhcmlhIGJvbSBwcmVjbz0=".
NotaFiscal& CarregaGolden(TKitNFe& k)
{
  // Empties the list first, so that item 0 is the document loaded next. The reference returned
  // points into k, which must outlive it.
  k.NotasFiscais().Clear();
  // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function returning a
  // reference cannot do.
  EXPECT_TRUE(k.NotasFiscais().LoadFromFile(QStringLiteral(BV_GOLDEN_DIR "/nfce-simples-nacional.xml")));
  return k.NotasFiscais().Items(0);
}

// The golden's key with emission type 9 and its check digit worked out by hand.
const QString kChaveOffline = QStringLiteral("NFe35250311222333000181650010000001019202504117");
// The production address before the text is joined to it, with "?p=" from the second version on
// and with "?chNFe=" in the first.
const QString kUrlSP =
    QStringLiteral("https://www.nfce.fazenda.sp.gov.br/NFCeConsultaPublica/Paginas/ConsultaQRCode.aspx");

} // namespace

// A second-version text reads key|2|environment|CSC id|hash, as in ...111|2|1|1|4E6C... Offline,
// the day, the total and the digest in hex come between the environment and the id:
// |2|1|10|43.05|6257...|1|20E0... The third version online stops after the environment and has no
// hash.
TEST(QRCodeNFCe, TextsOfEachVersionOnlineAndOfflineAgainstHandWorkedHashes)
{
  // Hashes: SHA-1 over the text before the id, the id and the CSC, worked out apart from the code.
  struct Caso {
    const char* nome;
    TpcnVersaoQrCode versao;
    bool offline;
    QString esperado;
    int cUF = 0; // another state than the golden's
    QString destinatario = {};
  } casos[] = {
      {"v2 online", veqr200, false,
       kUrlSP + QStringLiteral("?p=35250311222333000181650010000001011202504111|2|1|1|"
                               "4E6C927C92377961A0093F47900DB9398EF70918")},
      // Offline in state 35: day, total and the digest's hex in lower case; the hash stays upper case.
      {"v2 offline", veqr200, true,
       kUrlSP + QStringLiteral("?p=35250311222333000181650010000001019202504117|2|1|10|43.05|"
                               "6257567959325668636d6c6849474a7662534277636d566a627a303d|1|"
                               "20E03BF22F090495B5A69EF6EF4E57C4587312EE")},
      {"v1", veqr100, false,
       kUrlSP +
           QStringLiteral("?chNFe=35250311222333000181650010000001011202504111&nVersao=100&tpAmb=1&dhEmi="
                          "323032352d30332d31305431343a33303a30352d30333a3030&vNF=43.05&vICMS=0.00&digVal="
                          "6257567959325668636d6c6849474a7662534277636d566a627a303d&cIdToken=000001"
                          "&cHashQRCode=BD70F821ABEBE1A18924186EE007022CDD1A72E1")},
      {"v3 online", veqr300, false,
       kUrlSP + QStringLiteral("?p=35250311222333000181650010000001011202504111|3|1")},
      // Outside states 35, 41 and 50 the digest's hex stays in upper case.
      {"v2 offline in RJ", veqr200, true,
       QStringLiteral("http://www4.fazenda.rj.gov.br/consultaNFCe/QRCode?p=33250311222333000181650010000001019202504117|"
                      "2|1|10|43.05|6257567959325668636D6C6849474A7662534277636D566A627A303D|1|"
                      "C958739E3B3BE22AFC8D0A7C782FB1280464345F"),
       33},
      {"v2 offline in MS", veqr200, true,
       QStringLiteral("http://www.dfe.ms.gov.br/nfce/qrcode?p=50250311222333000181650010000001019202504117|2|1|10|43.05|"
                      "6257567959325668636d6c6849474a7662534277636d566a627a303d|1|"
                      "C20B3943249D1E6E3BFC106B156CCFC8392ADF6C"),
       50},
      {"v2 offline in PR", veqr200, true,
       QStringLiteral("http://www.fazenda.pr.gov.br/nfce/qrcode?p=41250311222333000181650010000001019202504117|2|1|10|"
                      "43.05|6257567959325668636d6c6849474a7662534277636d566a627a303d|1|"
                      "F77DE35819A9A773A0E88EB5586F7F8317D336B3"),
       41},
      // The first version names a recipient by the letters and digits of its document.
      {"v1 with a recipient", veqr100, false,
       kUrlSP +
           QStringLiteral("?chNFe=35250311222333000181650010000001011202504111&nVersao=100&tpAmb=1&cDest=52998224725"
                          "&dhEmi=323032352d30332d31305431343a33303a30352d30333a3030&vNF=43.05&vICMS=0.00&digVal="
                          "6257567959325668636d6c6849474a7662534277636d566a627a303d&cIdToken=000001"
                          "&cHashQRCode=1DFE0B32B68F9ACB601D68FCB938CBC8F9B2D3EC"),
       0, QStringLiteral(" 529.982.247-25 ")},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // A new component for each case, since the cases change the loaded document and its changes
    // must not reach the next one.
    TKitNFe k;
    ConfiguraNFCe(k);
    k.Configuracoes().Geral().VersaoQRCode = c.versao;
    NotaFiscal& n = CarregaGolden(k);
    // Replacing the key is enough to get the offline text. The digit after the document number,
    // the 35th of 44, is 9 here in place of 1; Ide.tpEmis stays as loaded.
    if (c.offline) n.NFe().infNFe.ID = kChaveOffline;
    if (!c.destinatario.isEmpty()) n.NFe().Dest.CNPJCPF = c.destinatario;
    if (c.cUF) {
      n.NFe().Ide.cUF = c.cUF;
      // The ID opens with "NFe", so the state's two digits stand at positions 3 and 4: NFe3525...
      // becomes NFe3325... for state 33. The check digit is not worked out again, and the expected
      // keys still end in 7.
      n.NFe().infNFe.ID.replace(3, 2, QString::number(c.cUF));
    }
    EXPECT_EQ(k.GetURLQRCode(n.NFe()), c.esperado);
  }
}

// An address that already carries the text's opening keeps it: "?p=" is not repeated, and the first
// version's text joins an address holding a "?" with "&".
TEST(QRCodeNFCe, AnAddressThatAlreadyOpensTheTextKeepsIt)
{
  const QString tabela = bvtest::TempDir() + QStringLiteral("/qr-aberto/DEDaZEdUvuvizuz.ini");
  // QFile does not create folders, so opening the file for writing would fail without this.
  QDir().mkpath(QFileInfo(tabela).path());
  QFile f(tabela);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // A section is named by model, state and environment, P being production. Each version has an
  // address of its own: the first already holds a "?" with a parameter, the other two already end
  // in "?p=".
  f.write("[NFCe_SP_P]\r\nURL-QRCode_1.00=https://qr/v1?x=1\r\nURL-QRCode_2.00=https://qr/v2?p=\r\n"
          "URL-QRCode_3.00=https://qr/v3?p=\r\n");
  // The component reads the table by its path, so the buffered text has to be on disk before the
  // first address is asked for.
  f.close();
  const struct {
    TpcnVersaoQrCode versao;
    const char* inicio;
  } casos[] = {
      {veqr100, "https://qr/v1?x=1&chNFe=35250311222333000181650010000001011202504111&nVersao=100"},
      {veqr200, "https://qr/v2?p=35250311222333000181650010000001011202504111|2|1|1|"},
      {veqr300, "https://qr/v3?p=35250311222333000181650010000001011202504111|3|1"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(int(c.versao));
    TKitNFe k;
    ConfiguraNFCe(k);
    // Must follow ConfiguraNFCe, which points the setting at another path.
    k.Configuracoes().Arquivos().SetIniServicos(tabela);
    k.Configuracoes().Geral().VersaoQRCode = c.versao;
    NotaFiscal& n = CarregaGolden(k);
    const QString qr = k.GetURLQRCode(n.NFe());
    // Only the opening is compared: what matters is how address and text join, and the first two
    // versions go on to a hash that is checked elsewhere.
    EXPECT_TRUE(qr.startsWith(QLatin1String(c.inicio))) << qr.toStdString();
  }
}

// The first version's emission time carries the offset the time-zone settings give: with the state's rule, the
// document's own state (AM is an hour behind São Paulo), else the offset written in the settings.
TEST(QRCodeNFCe, TheFirstVersionsEmissionTimeTakesTheOffsetOfTheTimeZoneSettings)
{
  const QString tabela = bvtest::TempDir() + QStringLiteral("/qr-fuso/DEDaZEdUvuvizuz.ini");
  QDir().mkpath(QFileInfo(tabela).path());
  QFile f(tabela);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // A section for state 13 is needed because the document is moved there below, and the address is
  // looked up by the document's state.
  f.write("[NFCe_AM_P]\r\nURL-QRCode_1.00=https://qr/am\r\n");
  f.close();
  const struct {
    TTimeZoneModoDeteccao modo;
    const char* dhEmi;
  } casos[] = {
      {tzPCN, "2025-03-10T14:30:05-04:00"},
      {tzManual, "2025-03-10T14:30:05-03:00"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.dhEmi);
    TKitNFe k;
    ConfiguraNFCe(k);
    k.Configuracoes().Arquivos().SetIniServicos(tabela);
    k.Configuracoes().Geral().VersaoQRCode = veqr100;
    k.Configuracoes().WebServices().TimeZoneConf.ModoDeteccao = c.modo;
    NotaFiscal& n = CarregaGolden(k);
    // The document and its key move to state 13 while the settings stay at SP. An offset of -04:00
    // can therefore come only from the document's state; with the manual mode the configured
    // -03:00 wins over it.
    n.NFe().Ide.cUF = 13;
    n.NFe().infNFe.ID.replace(3, 2, QStringLiteral("13"));
    const QString qr = k.GetURLQRCode(n.NFe());
    // Outside states 35, 41 and 50 the hex stays in upper case.
    const QString hex = QString::fromLatin1(QByteArray(c.dhEmi).toHex().toUpper());
    // Enclosed between the two parameter names, so that the whole value is compared and nothing
    // may follow the offset. The text is hexed character by character: "2025-" gives 323032352D.
    EXPECT_TRUE(qr.contains(QStringLiteral("&dhEmi=") + hex + QStringLiteral("&vNF="))) << qr.toStdString();
  }
}

TEST(QRCodeNFCe, AnEmptyCscRefusesTheTextInsteadOfInventingOne)
{
  // Both of these versions close with a hash over the CSC, which cannot be made without one. The
  // third version is not in the list, as its online text carries no hash.
  for (TpcnVersaoQrCode v : {veqr100, veqr200}) {
    TKitNFe k;
    ConfiguraNFCe(k);
    k.Configuracoes().Geral().SetCSC({});
    k.Configuracoes().Geral().VersaoQRCode = v;
    NotaFiscal& n = CarregaGolden(k);
    try {
      k.GetURLQRCode(n.NFe());
      // Reached only when the call returns a text, which would be one hashed with an empty CSC.
      ADD_FAILURE() << "no exception";
    } catch (const EKitNFeException& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("CSC não informado: não é possível gerar o QR-Code da NFC-e."));
    }
  }
}

TEST(QRCodeNFCe, ModelFiftyFiveAlwaysTakesVersionThreeAndTheLayoutDecidesTheVersion)
{
  TKitNFe k;
  ConfiguraNFCe(k);
  // Deliberately at odds with the document below: these settings say NFC-e and first version, and
  // neither may show in the result.
  k.Configuracoes().Geral().VersaoQRCode = veqr100;
  NotaFiscal& n = CarregaGolden(k);
  const QString tabela = bvtest::TempDir() + QStringLiteral("/qr55/DEDaZEdUvuvizuz.ini");
  QDir().mkpath(QFileInfo(tabela).path());
  QFile f(tabela);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // One address without a version in its key: a request for the third version falls back on it.
  f.write("[NFe_SP_P]\r\nURL-QRCode=https://qr.exemplo/nfe\r\n");
  f.close();
  k.Configuracoes().Arquivos().SetIniServicos(tabela);
  // The document's model, not the configured one, selects the section NFe_SP_P and the third
  // version's text.
  n.NFe().Ide.modelo = 55;
  EXPECT_EQ(k.GetURLQRCode(n.NFe()),
            QStringLiteral("https://qr.exemplo/nfe?p=35250311222333000181650010000001011202504111|3|1"));

  // A layout of 3.10 gives veqr000, whatever version is set. With 4.00 the setting stands, except
  // that an unset version, veqr000, is raised to veqr100.
  struct {
    TpcnVersaoQrCode qr;
    TpcnVersaoDF layout;
    TpcnVersaoQrCode esperado;
  } casos[] = {{veqr300, ve310, veqr000},
               {veqr200, ve400, veqr200},
               {veqr300, ve400, veqr300},
               {veqr000, ve400, veqr100},
               {veqr100, ve400, veqr100}};
  for (const auto& c : casos)
    EXPECT_EQ(k.AjustarVersaoQRCode(c.qr, c.layout), c.esperado);
}

TEST(QRCodeNFCe, ConsultationAddressByModelAndQrVersion)
{
  TKitNFe k;
  ConfiguraNFCe(k);
  EXPECT_EQ(k.GetURLConsultaNFCe(35, taProducao, 4.00),
            QStringLiteral("https://www.nfce.fazenda.sp.gov.br/consulta"));
  EXPECT_EQ(k.GetURLConsultaNFCe(35, taHomologacao, 4.00),
            QStringLiteral("https://www.homologacao.nfce.fazenda.sp.gov.br/consulta"));
  // The consultation address has no document to go by, so the configured model decides: the same
  // state and environment now give the national portal.
  k.Configuracoes().Geral().SetModeloDF(moNFe);
  EXPECT_EQ(k.GetURLConsultaNFCe(35, taProducao, 4.00),
            QStringLiteral("https://www.nfe.fazenda.gov.br/portal/consultaRecaptcha.aspx"));

  // The key asked with the QR version's number: the highest version listed not above it, else the key
  // without a version (a layout before 4.00 asks with none).
  const QString tabela = bvtest::TempDir() + QStringLiteral("/consulta-versao/DEDaZEdUvuvizuz.ini");
  QDir().mkpath(QFileInfo(tabela).path());
  QFile f(tabela);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // The two sections differ in the version they list beside the plain key: 2.00 for NFC-e and 1.00
  // for NF-e. That gives the cases below both a listed version under the one asked and one above
  // it.
  f.write("[NFCe_SP_P]\r\nURL-ConsultaNFCe=https://base/nfce\r\nURL-ConsultaNFCe_2.00=https://v2/nfce\r\n"
          "[NFe_SP_P]\r\nURL-ConsultaNFe=https://base/nfe\r\nURL-ConsultaNFe_1.00=https://v1/nfe\r\n");
  f.close();
  // Traced for NFC-e: version 3 finds 2.00 as the highest not above it, version 1 finds 2.00 too
  // high and takes the plain key, and layout 3.10 asks without a version and takes the plain key
  // as well. For NF-e, version 2 goes down to 1.00.
  const struct {
    TpcnModeloDF modelo;
    TpcnVersaoQrCode qr;
    double layout;
    const char* url;
  } casos[] = {
      {moNFCe, veqr300, 4.00, "https://v2/nfce"}, {moNFCe, veqr200, 4.00, "https://v2/nfce"},
      {moNFCe, veqr100, 4.00, "https://base/nfce"}, {moNFCe, veqr300, 3.10, "https://base/nfce"},
      {moNFe, veqr200, 4.00, "https://v1/nfe"},     {moNFe, veqr200, 3.10, "https://base/nfe"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << int(c.modelo) << " " << int(c.qr) << " " << c.layout);
    TKitNFe v;
    ConfiguraNFCe(v);
    // Replaces the path ConfiguraNFCe has just set, so this order matters.
    v.Configuracoes().Arquivos().SetIniServicos(tabela);
    v.Configuracoes().Geral().SetModeloDF(c.modelo);
    v.Configuracoes().Geral().VersaoQRCode = c.qr;
    EXPECT_EQ(v.GetURLConsultaNFCe(35, taProducao, c.layout), QLatin1String(c.url));
  }
}

// Two rows for each of 27 states, production and homologation. A change of address in the
// delivered table has to be made here as well, and so does a change of its confirmed mark.
TEST(QRCodeNFCe, EveryStateHasItsPublishedAddressesInBothEnvironments)
{
  // QR-code base and consultation page of the delivered table; the two flags say whether the address came
  // from a published source (false: marked for the installation to check).
  struct Caso {
    int cUF;
    TKitTipoAmbiente amb;
    const char* qrCode;
    const char* urlChave;
    // The marks are kept per address and per environment. State 31, for one, has its homologation
    // QR address confirmed but not its consultation page, while in production both are.
    bool qrConfirmado, chaveConfirmada;
  } casos[] = {
      {12, taProducao, "http://www.sefaznet.ac.gov.br/nfce/qrcode",
       "www.sefaznet.ac.gov.br/nfce/consulta", true, true},
      {12, taHomologacao, "http://www.hml.sefaznet.ac.gov.br/nfce/qrcode",
       "www.sefaznet.ac.gov.br/nfce/consulta", true, true},
      {27, taProducao, "http://nfce.sefaz.al.gov.br/QRCode/consultarNFCe.jsp",
       "www.sefaz.al.gov.br/nfce/consulta", true, true},
      {27, taHomologacao, "http://nfce.sefaz.al.gov.br/QRCode/consultarNFCe.jsp",
       "www.sefaz.al.gov.br/nfce/consulta", true, true},
      {16, taProducao, "https://www.sefaz.ap.gov.br/nfce/nfcep.php",
       "www.sefaz.ap.gov.br/nfce/consulta", false, true},
      {16, taHomologacao, "https://www.sefaz.ap.gov.br/nfcehml/nfce.php",
       "www.sefaz.ap.gov.br/nfce/consulta", false, true},
      {13, taProducao, "http://sistemas.sefaz.am.gov.br/nfceweb/consultarNFCe.jsp",
       "www.sefaz.am.gov.br/nfce/consulta", true, true},
      {13, taHomologacao, "https://sistemas.sefaz.am.gov.br/nfceweb-hom/consultarNFCe.jsp",
       "www.sefaz.am.gov.br/nfce/consulta", true, true},
      {29, taProducao, "http://nfe.sefaz.ba.gov.br/servicos/nfce/qrcode.aspx",
       "www.sefaz.ba.gov.br/nfce/consulta", true, true},
      {29, taHomologacao, "http://hnfe.sefaz.ba.gov.br/servicos/nfce/qrcode.aspx",
       "http://hinternet.sefaz.ba.gov.br/nfce/consulta", true, true},
      {23, taProducao, "http://nfce.sefaz.ce.gov.br/pages/ShowNFCe.html",
       "www.sefaz.ce.gov.br/nfce/consulta", true, true},
      {23, taHomologacao, "http://nfceh.sefaz.ce.gov.br/pages/ShowNFCe.html",
       "www.sefaz.ce.gov.br/nfce/consulta", true, true},
      {53, taProducao, "http://www.fazenda.df.gov.br/nfce/qrcode",
       "www.fazenda.df.gov.br/nfce/consulta", true, true},
      {53, taHomologacao, "http://dec.fazenda.df.gov.br/ConsultarNFCe.aspx",
       "www.fazenda.df.gov.br/nfce/consulta", true, true},
      {32, taProducao, "http://app.sefaz.es.gov.br/ConsultaNFCe/qrcode.aspx",
       "www.sefaz.es.gov.br/nfce/consulta", true, true},
      {32, taHomologacao, "http://homologacao.sefaz.es.gov.br/ConsultaNFCe/qrcode.aspx",
       "www.sefaz.es.gov.br/nfce/consulta", true, true},
      {52, taProducao, "https://nfeweb.sefaz.go.gov.br/nfeweb/sites/nfce/danfeNFCe",
       "www.sefaz.go.gov.br/nfce/consulta", false, true},
      {52, taHomologacao, "https://nfewebhomolog.sefaz.go.gov.br/nfeweb/sites/nfce/danfeNFCe",
       "www.sefaz.go.gov.br/nfce/consulta", false, true},
      {21, taProducao, "http://www.nfce.sefaz.ma.gov.br/portal/consultarNFCe.jsp",
       "www.sefaz.ma.gov.br/nfce/consulta", true, true},
      {21, taHomologacao, "http://www.hom.nfce.sefaz.ma.gov.br/portal/consultarNFCe.jsp",
       "www.sefaz.ma.gov.br/nfce/consulta", true, true},
      {51, taProducao, "http://www.sefaz.mt.gov.br/nfce/consultanfce",
       "http://www.sefaz.mt.gov.br/nfce/consultanfce", true, true},
      {51, taHomologacao, "http://homologacao.sefaz.mt.gov.br/nfce/consultanfce",
       "http://homologacao.sefaz.mt.gov.br/nfce/consultanfce", true, true},
      {50, taProducao, "http://www.dfe.ms.gov.br/nfce/qrcode",
       "http://www.dfe.ms.gov.br/nfce/consulta", true, true},
      {50, taHomologacao, "http://www.dfe.ms.gov.br/nfce/qrcode",
       "http://www.dfe.ms.gov.br/nfce/consulta", true, true},
      {31, taProducao, "https://portalsped.fazenda.mg.gov.br/portalnfce/sistema/qrcode.xhtml",
       "https://portalsped.fazenda.mg.gov.br/portalnfce", true, true},
      {31, taHomologacao, "https://portalsped.fazenda.mg.gov.br/portalnfce/sistema/qrcode.xhtml",
       "https://hportalsped.fazenda.mg.gov.br/portalnfce", true, false},
      {15, taProducao, "https://appnfc.sefa.pa.gov.br/portal/view/consultas/nfce/nfceForm.seam",
       "www.sefa.pa.gov.br/nfce/consulta", true, true},
      {15, taHomologacao, "https://appnfc.sefa.pa.gov.br/portal-homologacao/view/consultas/nfce/nfceForm.seam",
       "www.sefa.pa.gov.br/nfce/consulta", true, true},
      {25, taProducao, "http://www.sefaz.pb.gov.br/nfce",
       "www.sefaz.pb.gov.br/nfce/consulta", true, true},
      {25, taHomologacao, "http://www.sefaz.pb.gov.br/nfcehom",
       "www.sefaz.pb.gov.br/nfcehom", true, false},
      {41, taProducao, "http://www.fazenda.pr.gov.br/nfce/qrcode",
       "http://www.fazenda.pr.gov.br/nfce/consulta", true, true},
      {41, taHomologacao, "http://www.fazenda.pr.gov.br/nfce/qrcode",
       "http://www.fazenda.pr.gov.br/nfce/consulta", true, true},
      {26, taProducao, "http://nfce.sefaz.pe.gov.br/nfce/consulta",
       "nfce.sefaz.pe.gov.br/nfce/consulta", true, true},
      {26, taHomologacao, "http://nfcehomolog.sefaz.pe.gov.br/nfce/consulta",
       "nfce.sefaz.pe.gov.br/nfce/consulta", true, true},
      {22, taProducao, "http://www.sefaz.pi.gov.br/nfce/qrcode",
       "www.sefaz.pi.gov.br/nfce/consulta", true, true},
      {22, taHomologacao, "http://www.sefaz.pi.gov.br/nfce/qrcode",
       "www.sefaz.pi.gov.br/nfce/consulta", true, true},
      {33, taProducao, "http://www4.fazenda.rj.gov.br/consultaNFCe/QRCode",
       "www.fazenda.rj.gov.br/nfce/consulta", false, true},
      {33, taHomologacao, "http://www4.fazenda.rj.gov.br/consultaNFCe/QRCode",
       "www.fazenda.rj.gov.br/nfce/consulta", true, true},
      {24, taProducao, "http://nfce.set.rn.gov.br/consultarNFCe.aspx",
       "www.set.rn.gov.br/nfce/consulta", true, true},
      {24, taHomologacao, "http://hom.nfce.set.rn.gov.br/consultarNFCe.aspx",
       "www.set.rn.gov.br/nfce/consulta", true, true},
      {43, taProducao, "https://www.sefaz.rs.gov.br/NFCE/NFCE-COM.aspx",
       "www.sefaz.rs.gov.br/nfce/consulta", true, true},
      {43, taHomologacao, "https://www.sefaz.rs.gov.br/NFCE/NFCE-COM.aspx",
       "www.sefaz.rs.gov.br/nfce/consulta", true, true},
      {11, taProducao, "http://www.nfce.sefin.ro.gov.br/consultanfce/consulta.jsp",
       "www.sefin.ro.gov.br/nfce/consulta", true, true},
      {11, taHomologacao, "http://www.nfce.sefin.ro.gov.br/consultanfce/consulta.jsp",
       "www.sefin.ro.gov.br/nfce/consulta", true, true},
      {14, taProducao, "https://www.sefaz.rr.gov.br/nfce/servlet/qrcode",
       "www.sefaz.rr.gov.br/nfce/consulta", false, true},
      {14, taHomologacao, "http://200.174.88.103:8080/nfce/servlet/qrcode",
       "www.sefaz.rr.gov.br/nfce/consulta", true, true},
      {42, taProducao, "https://sat.sef.sc.gov.br/nfce/consulta",
       "https://sat.sef.sc.gov.br/nfce/consulta", true, true},
      {42, taHomologacao, "https://hom.sat.sef.sc.gov.br/nfce/consulta",
       "https://hom.sat.sef.sc.gov.br/nfce/consulta", true, false},
      {28, taProducao, "http://www.nfce.se.gov.br/nfce/qrcode",
       "http://www.nfce.se.gov.br/nfce/consulta", true, true},
      {28, taHomologacao, "http://www.hom.nfe.se.gov.br/nfce/qrcode",
       "http://www.hom.nfe.se.gov.br/nfce/consulta", true, true},
      {17, taProducao, "http://www.sefaz.to.gov.br/nfce/qrcode",
       "www.sefaz.to.gov.br/nfce/consulta", true, true},
      {17, taHomologacao, "http://homologacao.sefaz.to.gov.br/nfce/qrcode",
       "http://homologacao.sefaz.to.gov.br/nfce/consulta.jsf", true, true},
      {35, taProducao, "https://www.nfce.fazenda.sp.gov.br/NFCeConsultaPublica/Paginas/ConsultaQRCode.aspx",
       "https://www.nfce.fazenda.sp.gov.br/consulta", true, true},
      {35, taHomologacao, "https://www.homologacao.nfce.fazenda.sp.gov.br/NFCeConsultaPublica/Paginas/ConsultaQRCode.aspx",
       "https://www.homologacao.nfce.fazenda.sp.gov.br/consulta", true, true},
  };
  TKitNFe k;
  ConfiguraNFCe(k);
  // The second version joins its text with "?p=", the mark used below to cut the address off.
  k.Configuracoes().Geral().VersaoQRCode = veqr200;
  NotaFiscal& n = CarregaGolden(k);
  // Collects the state codes met, so that the count after the loop shows whether a state was left
  // out; the second row of a state adds nothing.
  QSet<int> estados;
  for (const auto& c : casos) {
    const QString uf = UFDoCodigoIBGE(c.cUF);
    SCOPED_TRACE(uf.toStdString() + (c.amb == taProducao ? " P" : " H"));
    estados << c.cUF;
    // One document serves all the rows, because state and environment are set anew in each. The
    // key still begins with 35 and the settings still say SP and production, so the address
    // follows these two fields of the document.
    n.NFe().Ide.cUF = c.cUF;
    n.NFe().Ide.tpAmb = c.amb;
    const QString qr = k.GetURLQRCode(n.NFe());
    // Without a "?p=" indexOf gives -1 and left(-1) returns the whole text, which then fails the
    // comparison and is printed.
    EXPECT_EQ(qr.left(qr.indexOf(QLatin1String("?p="))), QString::fromLatin1(c.qrCode)) << qr.toStdString();
    EXPECT_EQ(k.GetURLConsultaNFCe(c.cUF, c.amb, 4.00), QString::fromLatin1(c.urlChave));
    // The mark is asked for with the plain key name, without the version suffix an address may be
    // listed under.
    EXPECT_EQ(k.EnderecoConfirmado(QStringLiteral("NFCe"), uf, c.amb, QStringLiteral("URL-QRCode")), c.qrConfirmado);
    EXPECT_EQ(k.EnderecoConfirmado(QStringLiteral("NFCe"), uf, c.amb, QStringLiteral("URL-ConsultaNFCe")),
              c.chaveConfirmada);
  }
  EXPECT_EQ(estados.size(), 27);
}

// The key's 36 digits are state (2), emission (1), recipient (14), total in cents (14), ICMS flag,
// ST flag, day (2) and check digit. The first case reads 99 0 00000000000000 00000000012345 1 2 07
// 6: a flag is 1 when the value is there and 2 when it is zero.
TEST(ChaveContingencia, StateEmissionRecipientCentsFlagsDayAndCheckDigit)
{
  struct Caso {
    const char* nome;
    QString ufDest;
    TKitTipoEmissao tpEmis;
    double vNF, vICMS, vST;
    QString esperado;
  } casos[] = {
      // Abroad: "99" and fourteen zeros for the recipient; teOffLine has no emission digit of its own.
      {"exterior", QStringLiteral("EX"), teOffLine, 123.45, 1, 0,
       QStringLiteral("990000000000000000000000001234512076")},
      // A half cent goes to the even cent: 123456.5 -> 123456 and 123457.5 -> 123458.
      {"metade para par abaixo", QStringLiteral("SP"), teContingencia, 1234.565, 1, 0,
       QStringLiteral("352123456780001950000000012345612077")},
      {"metade para par acima", QStringLiteral("SP"), teContingencia, 1234.575, 0, 2,
       QStringLiteral("352123456780001950000000012345821075")},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    nfe::TNFe n;
    n.Ide.tpNF = tnSaida;
    n.Ide.tpEmis = c.tpEmis;
    // The day alone enters the key, in two digits: 07.
    n.Ide.dEmi = TDateTime(bv::EncodeDate(2025, 3, 7));
    // "EX" outweighs the municipality and the document set below: the first case still has 3550308
    // and a CNPJ, yet its key begins with 99 and has zeros for the recipient. For SP the state
    // comes out as 35.
    n.Dest.EnderDest.UF = c.ufDest;
    n.Dest.EnderDest.cMun = 3550308;
    n.Dest.CNPJCPF = QStringLiteral("12345678000195");
    // 1234.565 and 1234.575 fall exactly on half a cent. Rounding halves upwards would give 123457
    // for the first, and so another total and possibly another check digit.
    n.Total.ICMSTot.vNF = Currency(c.vNF);
    n.Total.ICMSTot.vICMS = Currency(c.vICMS);
    n.Total.ICMSTot.vST = Currency(c.vST);
    const QString chave = TKitNFe::GerarChaveContingencia(n);
    EXPECT_EQ(chave, c.esperado);
    EXPECT_EQ(chave.size(), 36);
  }
}

// An entry takes its state from the issuer's municipality; each contingency form has its digit; a recipient
// document is padded to fourteen digits, or cut to its first fourteen.
TEST(ChaveContingencia, AnEntryTakesTheIssuersStateAndEachFormItsDigit)
{
  // Read as 41 5 12345678000195 00000000001000 2 2 07 0, the first case has issuer state 41, FS-DA
  // as 5, ten reais in cents and neither tax. SVC-AN gives 6 and SVC-RS gives 7. The CPF loses its
  // blanks and becomes 00052998224725.
  const struct {
    const char* nome;
    TTipoNFe tpNF;
    TKitTipoEmissao tpEmis;
    const char* documento;
    double vICMS, vST;
    const char* esperado;
  } casos[] = {
      {"an entry in FS-DA", tnEntrada, teFSDA, "12345678000195", 0, 0,
       "415123456780001950000000000100022070"},
      {"SVC-AN, a document too long", tnSaida, teSVCAN, "123456789012345678", 1, 0,
       "356123456789012340000000000100012071"},
      {"SVC-RS, a CPF", tnSaida, teSVCRS, " 52998224725 ", 0, 1, "357000529982247250000000000100021070"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    nfe::TNFe n;
    n.Ide.tpNF = c.tpNF;
    n.Ide.tpEmis = c.tpEmis;
    n.Ide.dEmi = TDateTime(bv::EncodeDate(2025, 3, 7));
    // Issuer and recipient lie in different states, 41 and 35, so the first two digits show which
    // of them was taken: the issuer for an entry, the recipient for the two outgoing cases.
    n.Emit.EnderEmit.cMun = 4106902;
    n.Dest.EnderDest.UF = QStringLiteral("SP");
    n.Dest.EnderDest.cMun = 3550308;
    n.Dest.CNPJCPF = QString::fromLatin1(c.documento);
    n.Total.ICMSTot.vNF = Currency(10);
    n.Total.ICMSTot.vICMS = Currency(c.vICMS);
    n.Total.ICMSTot.vST = Currency(c.vST);
    EXPECT_EQ(TKitNFe::GerarChaveContingencia(n), QString::fromLatin1(c.esperado));
  }
}

TEST(StatusNFe, CodeClassesAndTheAuthorisationService)
{
  // These codes count as confirmed and as processed alike, and must not count as cancelled.
  for (int c : {100, 120, 150})
    EXPECT_TRUE(TKitNFe::CstatConfirmada(c) && TKitNFe::CstatProcessado(c) && !TKitNFe::CstatCancelada(c)) << c;
  // A cancelled document is in neither of the other two classes, so code that asks for a processed
  // one does not take it in.
  for (int c : {101, 135, 151, 155})
    EXPECT_TRUE(TKitNFe::CstatCancelada(c) && !TKitNFe::CstatConfirmada(c) && !TKitNFe::CstatProcessado(c)) << c;
  // Belong to none of the three classes: a false answer from one of the checks does not mean that
  // another is true.
  for (int c : {0, 103, 104, 110, 204, 217, 539}) {
    EXPECT_FALSE(TKitNFe::CstatConfirmada(c) || TKitNFe::CstatProcessado(c) || TKitNFe::CstatCancelada(c)) << c;
  }
  // For NFC-e in layout 3.10 the answer depends on the state: 13 does not use the authorisation
  // service and 35 does. The state makes no difference for 13 in layout 4.00 or with model NF-e,
  // and the layouts 2.00 and 3.00 tried here give false even in 35.
  EXPECT_FALSE(TKitNFe::EhAutorizacao(ve310, moNFCe, 13));
  EXPECT_TRUE(TKitNFe::EhAutorizacao(ve310, moNFCe, 35));
  EXPECT_TRUE(TKitNFe::EhAutorizacao(ve400, moNFCe, 13));
  EXPECT_TRUE(TKitNFe::EhAutorizacao(ve310, moNFe, 13));
  EXPECT_FALSE(TKitNFe::EhAutorizacao(ve300, moNFe, 35));
  EXPECT_FALSE(TKitNFe::EhAutorizacao(ve200, moNFCe, 35));
}

// A service's address comes from the contingency authoriser of the emission type, with the version of its
// key; the version of a service is asked of the state's own section.
TEST(KitNFe, TheServiceLookupFollowsTheEmissionTypeAndTheVersionTheState)
{
  const QString pasta = bvtest::TempDir() + QStringLiteral("/servico-svc");
  // Clears what an earlier run may have left, so that the folder holds just the files written
  // here.
  QDir(pasta).removeRecursively();
  QDir().mkpath(pasta + QStringLiteral("/schemas"));
  // The folder holds one schema, and not one of the status service. Neither 4.00 nor 3.10 below
  // can thus have been read from a schema's file name.
  QFile outro(pasta + QStringLiteral("/schemas/outro_v1.00.xsd"));
  ASSERT_TRUE(outro.open(QIODevice::WriteOnly));
  outro.write("<x/>");
  outro.close();
  QFile f(pasta + QStringLiteral("/DEDaZEdUvuvizuz.ini"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // The state and SVC-AN list the service under different versions, which tells the two sections
  // apart in the results. SVC-RS has no section, for the case that must fail.
  f.write("[NFCe_SP_H]\r\nNfeStatusServico_4.00=https://sp/status\r\n"
          "[NFCe_SVC-AN_H]\r\nNfeStatusServico_3.10=https://svcan/status\r\n");
  f.close();
  const struct {
    TKitTipoEmissao emissao;
    const char* url;
    double versao;
    // Null when the lookup must succeed; otherwise the exact message, which names the section
    // sought and the table file without its extension.
    const char* erro;
  } casos[] = {
      {teNormal, "https://sp/status", 4.00, nullptr},
      {teSVCAN, "https://svcan/status", 3.10, nullptr},
      {teSVCRS, "", 0, "Sessão \"NFCe_SVC-RS_H\", não encontrada no arquivo \"DEDaZEdUvuvizuz\""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(int(c.emissao));
    TKitNFe k;
    auto& conf = k.Configuracoes();
    conf.Geral().SetModeloDF(moNFCe);
    conf.Geral().FormaEmissao = c.emissao;
    conf.WebServices().SetUF(QStringLiteral("SP"));
    conf.WebServices().Ambiente = taHomologacao;
    conf.Arquivos().SetPathSchemas(pasta + QStringLiteral("/schemas"));
    conf.Arquivos().SetIniServicos(pasta + QStringLiteral("/DEDaZEdUvuvizuz.ini"));
    double versao = 0;
    QString url, servico, acao;
    try {
      // Fills the last four arguments; version and address are compared after the try block.
      k.LerServicoDeParams(LayNfeStatusServico, versao, url, servico, acao);
      // Reached when nothing was raised, so it fails for a case that expected an error.
      EXPECT_EQ(c.erro, nullptr);
    } catch (const EKitDFeException& e) {
      // When no error was expected the message is compared with an empty text, so an unexpected
      // exception fails and its message is shown.
      EXPECT_EQ(e.Message(), QString::fromUtf8(c.erro ? c.erro : ""));
    }
    // After the expected error there are no results to compare.
    if (c.erro) continue;
    EXPECT_EQ(url, QLatin1String(c.url));
    EXPECT_DOUBLE_EQ(versao, c.versao);
    // Holds for the SVC-AN case too: its service was found under 3.10, yet the version asked by
    // itself is the 4.00 of the section NFCe_SP_H.
    EXPECT_EQ(k.LerVersaoDeParams(LayNfeStatusServico), QStringLiteral("4.00"));
  }
}

TEST(KitNFe, AStoredTextIsToldByItsInformationGroupOrItsEventType)
{
  // The document's group is looked for first, then cancellation and number voiding, then the event
  // type, read without its outer blanks. A text with none of these groups counts as a document,
  // and an event without a type as schEnvCCe.
  const struct {
    const char* xml;
    TSchemaNFe esperado;
  } casos[] = {
      {"<NFe><infNFe Id=\"NFe1\"><ide/></infNFe></NFe>", schNfe},
      // The document wins over an event it carries.
      {"<nfeProc><NFe><infNFe/></NFe><infEvento><tpEvento>110111</tpEvento></infEvento></nfeProc>", schNfe},
      {"<cancNFe><infCanc Id=\"ID1\"/></cancNFe>", schcancNFe},
      {"<inutNFe><infInut Id=\"ID1\"/></inutNFe>", schInutNFe},
      {"<outro/>", schNfe},
      {"<evento><infEvento><tpEvento> 110111 </tpEvento></infEvento></evento>", schEnvEventoCancNFe},
      {"<evento><infEvento><tpEvento>210200</tpEvento></infEvento></evento>", schEnvConfRecebto},
      {"<evento><infEvento><tpEvento>210210</tpEvento></infEvento></evento>", schEnvConfRecebto},
      {"<evento><infEvento><tpEvento>210220</tpEvento></infEvento></evento>", schEnvConfRecebto},
      {"<evento><infEvento><tpEvento>210240</tpEvento></infEvento></evento>", schEnvConfRecebto},
      {"<evento><infEvento><tpEvento>110140</tpEvento></infEvento></evento>", schEnvEPEC},
      {"<evento><infEvento><tpEvento>110110</tpEvento></infEvento></evento>", schEnvCCe},
      {"<evento><infEvento><tpEvento>110112</tpEvento></infEvento></evento>", schEnvCCe},
      {"<evento><infEvento/></evento>", schEnvCCe},
  };
  // Compared as integers so that a failure prints both numbers, next to the text that gave them.
  for (const auto& c : casos)
    EXPECT_EQ(int(TKitNFe::IdentificaSchema(QString::fromUtf8(c.xml))), int(c.esperado)) << c.xml;
}

// The component's schema of a service: the stem of its layout's schema, letter case ignored; none for a
// name that is no service.
TEST(KitNFe, TheSchemaOfAServiceIsTheStemOfItsLayoutOrNone)
{
  // Needs no settings: the name of the service alone decides, and the const object shows that
  // asking changes nothing in the component.
  const TKitNFe k;
  const struct {
    const char* servico;
    const char* esquema;
  } casos[] = {
      {"NfeAutorizacao", "Nfe"},          {"RecepcaoEvento", "envEvento"},  {"NfeRetAutorizacao", "retEnviNFe"},
      {"nfestatusservico", "consStatServ"}, {"EventoEPEC", "eventoEPEC"},   {"NfeConsulta", ""},
      {"", ""},
  };
  for (const auto& c : casos)
    EXPECT_EQ(k.NomeSchemaDoServico(QString::fromUtf8(c.servico)), QString::fromUtf8(c.esquema)) << c.servico;
}

// A service's schema file: its stem looked for in the schema folder with the best version not above the one
// asked; a layout without a schema (the QR code) has none.
TEST(KitNFe, TheSchemaFileOfALayout)
{
  TKitNFe k;
  const QString pasta = QStringLiteral(BV_SOURCE_DIR "/resources/Schemas/NFe");
  k.Configuracoes().Arquivos().SetPathSchemas(pasta);
  // Both sides pass through QFileInfo, so the comparison is between paths written the same way.
  EXPECT_EQ(QFileInfo(k.GerarNomeArqSchema(LayNfeStatusServico, 4.00)).filePath(),
            QFileInfo(pasta + QStringLiteral("/consStatServ_v4.00.xsd")).filePath());
  // The folder has no schema for 3.50, and 4.00 lies above it, so the search goes down to 3.10.
  EXPECT_TRUE(k.GerarNomeArqSchema(LayNfeStatusServico, 3.50).endsWith(QLatin1String("/consStatServ_v3.10.xsd")));
  EXPECT_TRUE(k.GerarNomeArqSchema(LayNfeAutorizacao, 4.00).endsWith(QLatin1String("/nfe_v4.00.xsd")));
  EXPECT_TRUE(k.GerarNomeArqSchema(LayNFeURLQRCode, 4.00).isEmpty());
}

// The detail schema file of an event: the schema folder, the event's stem (EPEC with the configured model),
// "_v" and the version with two decimals; none for version 0. The file is not looked for.
TEST(KitNFe, TheDetailSchemaFileOfAnEvent)
{
  TKitNFe k;
  // The folder need not exist, since the name is only put together from its parts.
  k.Configuracoes().Arquivos().SetPathSchemas(QStringLiteral("/esquemas"));
  // Traced: model NF-e, schEnvEPEC and 1.0 give e110140 + NFe + _v1.00.xsd. The model shows in the
  // EPEC names alone, and 1.5 is written 1.50.
  const struct {
    TpcnModeloDF modelo;
    TSchemaNFe esquema;
    double versao;
    const char* arquivo;
  } casos[] = {
      {moNFCe, schcancNFe, 1.0, "/esquemas/e110111_v1.00.xsd"},
      {moNFCe, schEnvEPEC, 1.0, "/esquemas/e110140NFCe_v1.00.xsd"},
      {moNFe, schEnvEPEC, 1.0, "/esquemas/e110140NFe_v1.00.xsd"},
      {moNFe, schCancSubst, 1.5, "/esquemas/e110112_v1.50.xsd"},
      {moNFCe, schcancNFe, 0, ""},
  };
  for (const auto& c : casos) {
    // Set for each case because one component serves them all and the EPEC name depends on it.
    k.Configuracoes().Geral().SetModeloDF(c.modelo);
    EXPECT_EQ(k.GerarNomeArqSchemaEvento(c.esquema, c.versao), QString::fromUtf8(c.arquivo)) << c.arquivo;
  }
}

TEST(KitNFe, TheEventLotStreamIsItsRequestAndTheEventMailNeedsAPrintLayout)
{
  TKitNFe k;
  ConfiguraNFCe(k);
  // The reference points into the event list of k, so filling it fills the request generated
  // further down.
  TInfEvento& ev = k.EventoNFe().Evento.New()->InfEvento;
  // Made up of "ID", the event type 110111, the 44 digits of the access key and the sequence
  // number as 01; it has to agree with the fields set below.
  ev.id = QStringLiteral("ID1101113525031122233300018165001000000101120250411101");
  ev.chNFe = QStringLiteral("35250311222333000181650010000001011202504111");
  ev.CNPJ = QStringLiteral("11222333000181");
  ev.tpEvento = teCancelamento;
  ev.nSeqEvento = 1;
  ev.dhEvento = bv::Now();
  ev.detEvento.nProt = QStringLiteral("135250000012345");
  ev.detEvento.xJust = QStringLiteral("Cliente desistiu da compra");
  k.EventoNFe().idLote = 12;
  // An empty request is generated first; a written one is given as it stands.
  QBuffer gerado;
  gerado.open(QIODevice::WriteOnly);
  // XmlEnvio has not been set yet, so this call builds the request from the event above.
  k.GravarStream(gerado);
  const QString texto = QString::fromUtf8(gerado.data());
  EXPECT_TRUE(texto.contains(QLatin1String("<envEvento"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QLatin1String("<xJust>Cliente desistiu da compra</xJust>")));
  // Plainly not a valid request, and it has a letter outside ASCII: coming out unchanged shows
  // that the text is neither rebuilt from the event nor altered on its way.
  k.EventoNFe().XmlEnvio = QStringLiteral("<envEvento>já escrito ç</envEvento>");
  QBuffer escrito;
  // A second buffer, so that the bytes compared are those of the second call alone.
  escrito.open(QIODevice::WriteOnly);
  k.GravarStream(escrito);
  // Compared byte by byte, which also fixes the encoding of the stream as UTF-8.
  EXPECT_EQ(escrito.data(), QStringLiteral("<envEvento>já escrito ç</envEvento>").toUtf8());

  try {
    // No print component has been attached to k, and the message checked is the one that says so.
    k.EnviarEmailEvento(QStringLiteral("loja@example.com"), QStringLiteral("Evento"), {});
    ADD_FAILURE() << "sent without a print layout";
  } catch (const EKitDFeException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Componente DANFE não associado."));
  }
}

TEST(QRCodeNFCe, TheValuesOneByOneGiveTheDocumentsTextOrTheSecondLayoutWithTheConfiguredNumber)
{
  struct {
    const char* nome;
    TpcnVersaoQrCode versao;
    bool offline;
  } casos[] = {{"v1", veqr100, false}, {"v2 online", veqr200, false}, {"v2 offline", veqr200, true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    TKitNFe k;
    ConfiguraNFCe(k);
    k.Configuracoes().Geral().VersaoQRCode = c.versao;
    NotaFiscal& n = CarregaGolden(k);
    // As with the document's own text, the key by itself makes it an offline one; both calls below
    // read it from the same document.
    if (c.offline) n.NFe().infNFe.ID = kChaveOffline;
    const auto& d = n.NFe();
    // The overload taking single values has to agree with the one taking the document, in the hash
    // too, so a change to how one of them builds the text has to be made for both.
    EXPECT_EQ(k.GetURLQRCode(d.Ide.cUF, d.Ide.tpAmb, d.infNFe.ID, d.Dest.CNPJCPF, d.Ide.dEmi,
                             d.Total.ICMSTot.vNF.ToDouble(), d.Total.ICMSTot.vICMS.ToDouble(),
                             d.signature.DigestValue, d.infNFe.Versao),
              k.GetURLQRCode(d));
  }

  // A version 3 setting keeps the second layout with its own number, hashed with it.
  TKitNFe k;
  ConfiguraNFCe(k);
  k.Configuracoes().Geral().VersaoQRCode = veqr300;
  NotaFiscal& n = CarregaGolden(k);
  const auto& d = n.NFe();
  // The document overload would end this text after "|3|1" in the third version. Given the values
  // one by one, the text goes on with the CSC id and a hash, as in the second.
  const QString qr = k.GetURLQRCode(d.Ide.cUF, d.Ide.tpAmb, d.infNFe.ID, {}, d.Ide.dEmi, 43.05, 0,
                                    d.signature.DigestValue, 4.0);
  // The part before the id, its closing bar included: key, version 3 and environment 1.
  const QString p = QStringLiteral("35250311222333000181650010000001011202504111|3|1|");
  // Worked out here from the same rule as the fixed hashes: SHA-1 over this part, the id "1" and
  // the CSC, with no bar between the last two, written in upper-case hex.
  const QString hash = QString::fromLatin1(
      QCryptographicHash::hash((p + QStringLiteral("1") + kCSC).toUtf8(), QCryptographicHash::Sha1)
          .toHex()
          .toUpper());
  // The bar after the id stands in the address but is not part of what was hashed.
  EXPECT_EQ(qr, kUrlSP + QStringLiteral("?p=") + p + QStringLiteral("1|") + hash);
  // A layout before 4.00 always takes the first version.
  EXPECT_TRUE(k.GetURLQRCode(d.Ide.cUF, d.Ide.tpAmb, d.infNFe.ID, {}, d.Ide.dEmi, 43.05, 0,
                             d.signature.DigestValue, 3.10)
                  .contains(QLatin1String("&nVersao=100&")));
}

} // namespace test_KitNFe
