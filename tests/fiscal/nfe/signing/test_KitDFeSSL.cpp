/*
 * Exercises the TDFeSSL facade from certificate loading through hashing, XML signing and schema
 * validation to HTTPS sends, and checks its results against the openssl and xmlsec1 command lines,
 * a separate libxml2 canonicalisation and fixed values. Certs() builds a small certificate
 * authority and its PFX files at first use, and the later tests share that folder. Facade() hands
 * out a new facade pointed at one of those files, which loads nothing until a test asks for
 * certificate data, a signature or a send. NFCe() and Cancelamento() supply the documents to sign,
 * and the Https fixture adds a local server that records each request it receives. The openssl and
 * xmlsec1 programs must be on the path, and scratch files need distinct names because the folder
 * is common.
 */
#include "fiscal/nfe/signing/KitDFeSSL.h"

#include "fiscal/nfe/signing/KitDFe.h"
#include "fiscal/nfe/signing/KitDFeHttpCurl.h"
#include "fiscal/nfe/signing/KitDFeOpenSSL.h"
#include "fiscal/nfe/signing/KitDFeUtil.h"
#include "fiscal/nfe/signing/KitNFe.EnvEvento.h"
#include "platform/net/bvHttpsCliente.h"
#include "support/bvTestDb.h"
#include "support/bvTestPresenter.h"
#include "support/bvTestPrint.h"
#include "support/fakes/bvCertificadosTeste.h"
#include "support/fakes/bvFakeHttps.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>
#include <libxml/c14n.h>
#include <libxml/parser.h>
#include <openssl/evp.h>

namespace test_KitDFeSSL {

using namespace kit;
using bvtest::fakes::CertificadosTeste;

namespace {

// Used both to build the documents and to tell xmlsec1 which element carries the Id, so the two
// uses have to agree.
const char* const kNamespaceNFe = "http://www.portalfiscal.inf.br/nfe";
// Protects each PFX that Certificados makes, and is what Facade passes by default. It holds
// spaces, so it must reach openssl as a single argument, which the QStringList form of Executa
// ensures.
const char* const kSenha = "senha do PFX";

// Runs a program to its end and returns what it printed. With codigo given, a non-zero exit code
// is handed back for the caller to judge; without it the same code throws and the program's output
// goes into the exception text, so a failing openssl step explains itself. A program that can't
// start, crashes or runs beyond 60 seconds throws in both cases.
QString Executa(const QString& programa, const QStringList& args, const QString& pasta, int* codigo = nullptr)
{
  QProcess p;
  // Callers pass bare file names such as "empresa.pem", and ca.cnf names its database the same
  // way, so these resolve only while the program runs inside pasta.
  p.setWorkingDirectory(pasta);
  // openssl and xmlsec1 report errors on standard error; merging the channels puts that text into
  // saida and so into the exception below.
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(programa, args);
  if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
    throw std::runtime_error((programa + QStringLiteral(" did not run: ") + p.errorString()).toStdString());
  const QString saida = QString::fromLocal8Bit(p.readAll());
  if (codigo)
    *codigo = p.exitCode();
  else if (p.exitCode() != 0)
    throw std::runtime_error((programa + u' ' + args.join(u' ') + QStringLiteral(" failed:\n") + saida).toStdString());
  return saida;
}

// Reads a file whole as raw bytes. A file that can't be opened throws instead of giving empty
// contents, so comparing two copies can't succeed merely because both are absent.
QByteArray Le(const QString& arquivo)
{
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + arquivo.toStdString());
  return f.readAll();
}

// Replaces the file's contents with exactly these bytes. No text mode is used, so line ends and
// UTF-8 stay as given, and a short write throws. It makes no folder: the parent must exist
// already.
void Grava(const QString& arquivo, const QByteArray& dados)
{
  QFile f(arquivo);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(dados) != dados.size())
    throw std::runtime_error("cannot write " + arquivo.toStdString());
}

// The test CA (with the HTTPS fake's server certificate) and the company certificates it signs, as PFX
// files protected by kSenha.
struct Certificados {
  // Declared before pasta and built first. Pfx signs with this authority's certificate and key, so
  // it has to be complete before the constructor's body runs.
  CertificadosTeste ca;
  QString pasta;
  QString empresa;      // CN "EMPRESA TESTE LTDA:11222333000181", valid, client authentication
  // Pfx leaves this PEM beside the PFX. The tests read the serial number from it, and xmlsec1
  // signs with it together with empresa.key.
  QString empresaPem;   // its certificate
  QString outraEmpresa; // CN "OUTRA EMPRESA SA:11444777000161"
  QString vencida;      // valid in January 2020 only
  QString semChave;     // the company certificate without its key
  QString legado;       // the company certificate in a PFX of the older algorithms (RC2, 3DES)
  QString outraCa;      // a CA that signed none of these

  explicit Certificados(const QString& p) : ca(p + QStringLiteral("/ca")), pasta(p)
  {
    // Configuration for "openssl ca". Its relative paths rely on the working folder Executa sets.
    // unique_subject=no allows several certificates of one subject, as the expired certificate and
    // the ones made later for the fifteen-day test are, and preserve=yes keeps the order of the
    // name parts as requested.
    Grava(pasta + QStringLiteral("/ca.cnf"),
          "[ca]\ndefault_ca=d\n[d]\ndatabase=index.txt\nnew_certs_dir=.\nserial=serial\ndefault_md=sha256\n"
          "policy=p\nunique_subject=no\npreserve=yes\n[p]\ncountryName=optional\norganizationName=optional\n"
          "organizationalUnitName=optional\ncommonName=supplied\n");
    // "openssl ca" refuses to work without its database and serial files. The database starts
    // empty and the serial is hexadecimal, so the first certificate issued, the company's, gets
    // serial 1000 and the next one 1001.
    Grava(pasta + QStringLiteral("/index.txt"), "");
    Grava(pasta + QStringLiteral("/serial"), "1000\n");
    // Extensions that Pfx puts on each certificate it issues: an end-entity certificate, allowed
    // to sign and to identify a TLS client. The clientAuth part matters to the HTTPS tests, whose
    // server demands a client certificate.
    Grava(pasta + QStringLiteral("/cliente.ext"),
          "basicConstraints=CA:FALSE\nkeyUsage=digitalSignature,nonRepudiation,keyEncipherment\n"
          "extendedKeyUsage=clientAuth,emailProtection\n");
    // The order of the steps from here on matters: semchave.pfx and legado.pfx are built from the
    // empresa.pem and empresa.key that this call leaves in the folder.
    empresa = Pfx(QStringLiteral("empresa"), QStringLiteral("/C=BR/O=ICP-Brasil/OU=Teste/CN=EMPRESA TESTE LTDA:11222333000181"),
                  QStringLiteral("20200101000000Z"), QStringLiteral("20991231000000Z"));
    empresaPem = pasta + QStringLiteral("/empresa.pem");
    outraEmpresa = Pfx(QStringLiteral("outra"), QStringLiteral("/C=BR/CN=OUTRA EMPRESA SA:11444777000161"),
                       QStringLiteral("20200101000000Z"), QStringLiteral("20991231000000Z"));
    vencida = Pfx(QStringLiteral("vencida"), QStringLiteral("/C=BR/CN=EMPRESA TESTE LTDA:11222333000181"),
                  QStringLiteral("20200101000000Z"), QStringLiteral("20200201000000Z"));
    semChave = pasta + QStringLiteral("/semchave.pfx");
    // A PFX that opens with the right password yet holds no private key, so the test can tell that
    // failure apart from a wrong password or damaged contents.
    Executa(QStringLiteral("openssl"),
            {"pkcs12", "-export", "-nokeys", "-in", "empresa.pem", "-out", "semchave.pfx", "-passout",
             QStringLiteral("pass:") + kSenha},
            pasta);
    legado = pasta + QStringLiteral("/legado.pfx");
    // Same certificate and key as empresa.pfx, in another container. Tests use it both to show
    // that old algorithms are readable and as a changed source whose certificate hasn't changed.
    // The -legacy switch needs an openssl that has the legacy provider.
    Executa(QStringLiteral("openssl"),
            {"pkcs12", "-export", "-legacy", "-in", "empresa.pem", "-inkey", "empresa.key", "-out", "legado.pfx",
             "-passout", QStringLiteral("pass:") + kSenha},
            pasta);
    // An unrelated authority in its own subfolder. Just the path of its certificate is kept, for
    // the test in which the client trusts a different CA from the server's.
    CertificadosTeste outra(pasta + QStringLiteral("/outra-ca"));
    outraCa = outra.Ca;
  }

  // Issues a certificate in three steps: a new 2048-bit RSA key with its request, the signature by
  // the test CA for the given period, and the bundling into a PFX under kSenha. Dates are UTC in
  // the form 20200101000000Z. The .key, .csr, .pem and .pfx files all stay in pasta under nome, so
  // reusing a name overwrites an earlier certificate.
  QString Pfx(const QString& nome, const QString& sujeito, const QString& inicio, const QString& fim)
  {
    Executa(QStringLiteral("openssl"),
            {"req", "-new", "-newkey", "rsa:2048", "-nodes", "-keyout", nome + ".key", "-out", nome + ".csr",
             "-subj", sujeito},
            pasta);
    // -startdate and -enddate are why "openssl ca" is used with its database files: they allow a
    // period wholly in the past, which the expired certificate needs. -batch stops openssl from
    // waiting for a confirmation nobody would type.
    Executa(QStringLiteral("openssl"),
            {"ca", "-batch", "-config", "ca.cnf", "-cert", ca.Ca, "-keyfile", ca.Pasta + QStringLiteral("/ca.key"),
             "-in", nome + ".csr", "-out", nome + ".pem", "-startdate", inicio, "-enddate", fim, "-notext",
             "-extfile", "cliente.ext"},
            pasta);
    Executa(QStringLiteral("openssl"),
            {"pkcs12", "-export", "-in", nome + ".pem", "-inkey", nome + ".key", "-out", nome + ".pfx",
             "-passout", QStringLiteral("pass:") + kSenha},
            pasta);
    return pasta + u'/' + nome + QStringLiteral(".pfx");
  }
};

// Gives the one shared set of certificates, built on the first call. Several RSA keys are
// generated there, so building it per test would be slow. If the construction throws, the static
// stays unset and the next call tries again.
Certificados& Certs()
{
  static Certificados c(bvtest::TempDir() + QStringLiteral("/certificados"));
  return c;
}

// A facade with the program's library choice and the company certificate.
std::unique_ptr<TDFeSSL> Facade(const QString& pfx = Certs().empresa, const QByteArray& senha = kSenha)
{
  // Sets the choices and the source without reading the PFX. A missing file or wrong password
  // therefore doesn't throw here but at the first call that needs the certificate, which the test
  // of unusable files relies on when it calls Facade outside its try block.
  auto ssl = std::make_unique<TDFeSSL>();
  ssl->SetSSLCryptLib(cryWinCrypt);
  ssl->SetSSLHttpLib(httpWinHttp);
  ssl->SetSSLXmlSignLib(xsLibXml2);
  ssl->SetArquivoPFX(pfx);
  ssl->SetSenha(senha);
  return ssl;
}

// The digits repeat fields that NFCe() writes: 35 is cUF, then come the year and month 2501, the
// CNPJ, 65 for mod, 001 for serie and 000000001 for nNF, and the closing 9 is cDV. Change the key
// and those fields together.
const QString kChave = QStringLiteral("35250111222333000181650010000000011000000019");

// A complete document that the signer and the schema both have to take. Accented letters and the
// escaped ampersand and angle brackets lie inside infNFe, so encoding and escaping affect the
// digest. The CDATA section lies in infNFeSupl, outside the signed element. Tests edit this text
// by exact string replacement, so a change of spelling here can turn one of those edits into no
// change at all.
QString NFCe()
{
  return QStringLiteral(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFe xmlns=\"%1\"><infNFe versao=\"4.00\" Id=\"NFe%2\">"
             "<ide><cUF>35</cUF><cNF>00000001</cNF><natOp>VENDA</natOp><mod>65</mod><serie>1</serie><nNF>1</nNF>"
             "<dhEmi>2025-01-15T10:00:00-03:00</dhEmi><tpNF>1</tpNF><idDest>1</idDest><cMunFG>3550308</cMunFG>"
             "<tpImp>4</tpImp><tpEmis>1</tpEmis><cDV>9</cDV><tpAmb>2</tpAmb><finNFe>1</finNFe>"
             "<indFinal>1</indFinal><indPres>1</indPres><procEmi>0</procEmi><verProc>TaliscopePDV 1.0</verProc>"
             "</ide><emit><CNPJ>11222333000181</CNPJ><xNome>EMPRESA TESTE LTDA</xNome><enderEmit>"
             "<xLgr>RUA DAS AÇÕES</xLgr><nro>1</nro><xBairro>CENTRO</xBairro><cMun>3550308</cMun>"
             "<xMun>SAO PAULO</xMun><UF>SP</UF><CEP>01001000</CEP><cPais>1058</cPais><xPais>BRASIL</xPais>"
             "</enderEmit><IE>111111111111</IE><CRT>1</CRT></emit><det nItem=\"1\"><prod><cProd>1</cProd>"
             "<cEAN>SEM GTIN</cEAN><xProd>CAFÉ &amp; PÃO &lt;1&gt;</xProd><NCM>22021000</NCM><CFOP>5102</CFOP>"
             "<uCom>UN</uCom><qCom>1.0000</qCom><vUnCom>10.00</vUnCom><vProd>10.00</vProd>"
             "<cEANTrib>SEM GTIN</cEANTrib><uTrib>UN</uTrib><qTrib>1.0000</qTrib><vUnTrib>10.00</vUnTrib>"
             "<indTot>1</indTot></prod><imposto><ICMS><ICMSSN102><orig>0</orig><CSOSN>102</CSOSN></ICMSSN102>"
             "</ICMS><PIS><PISNT><CST>07</CST></PISNT></PIS><COFINS><COFINSNT><CST>07</CST></COFINSNT></COFINS>"
             "</imposto></det><total><ICMSTot><vBC>0.00</vBC><vICMS>0.00</vICMS><vICMSDeson>0.00</vICMSDeson>"
             "<vFCP>0.00</vFCP><vBCST>0.00</vBCST><vST>0.00</vST><vFCPST>0.00</vFCPST><vFCPSTRet>0.00</vFCPSTRet>"
             "<vProd>10.00</vProd><vFrete>0.00</vFrete><vSeg>0.00</vSeg><vDesc>0.00</vDesc><vII>0.00</vII>"
             "<vIPI>0.00</vIPI><vIPIDevol>0.00</vIPIDevol><vPIS>0.00</vPIS><vCOFINS>0.00</vCOFINS>"
             "<vOutro>0.00</vOutro><vNF>10.00</vNF></ICMSTot></total><transp><modFrete>9</modFrete></transp>"
             "<pag><detPag><tPag>01</tPag><vPag>10.00</vPag></detPag></pag></infNFe><infNFeSupl><qrCode>"
             "<![CDATA[https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p=%2|2|2|1|"
             "3A5B1C2D3E4F5A6B7C8D9E0F1A2B3C4D5E6F7A8B]]></qrCode>"
             "<urlChave>https://www.homologacao.nfce.fazenda.sp.gov.br/consulta</urlChave></infNFeSupl></NFe>")
      .arg(QLatin1String(kNamespaceNFe), kChave);
}

// The second kind of document to sign, with other element names than NFCe() and no XML
// declaration, so signing is tried with and without one. It shares the text "<tpAmb>2</tpAmb>"
// with NFCe(), which the tampering check replaces in both.
QString Cancelamento()
{
  return QStringLiteral(
             "<evento xmlns=\"%1\" versao=\"1.00\"><infEvento Id=\"ID110111%201\"><cOrgao>35</cOrgao>"
             "<tpAmb>2</tpAmb><CNPJ>11222333000181</CNPJ><chNFe>%2</chNFe>"
             "<dhEvento>2025-01-15T10:05:00-03:00</dhEvento><tpEvento>110111</tpEvento><nSeqEvento>1</nSeqEvento>"
             "<verEvento>1.00</verEvento><detEvento versao=\"1.00\"><descEvento>Cancelamento</descEvento>"
             "<nProt>135250000000001</nProt><xJust>Cancelamento por erro de digitação</xJust></detEvento>"
             "</infEvento></evento>")
      .arg(QLatin1String(kNamespaceNFe), kChave);
}

// Returns the text of the first element of that name, or an empty string if there is none. Only an
// element without child elements matches, as its text may not contain "<". White space is dropped
// because Base64 may be wrapped into lines by one signer and not by another, while the value is
// the same.
QString Valor(const QString& xml, const QString& elemento)
{
  const QRegularExpression re(QStringLiteral("<%1[^>]*>([^<]*)</%1>").arg(elemento));
  QString v = re.match(xml).captured(1);
  v.remove(QRegularExpression(QStringLiteral("\\s")));
  return v;
}

// Turns a signed document into a template for xmlsec1: the digest and signature values go, while
// the elements and their attributes stay. The group captured as \1 keeps an attribute such as
// Id="Val1", without which the template would no longer be the same document.
QString SemValores(QString xml)
{
  for (const char* e : {"DigestValue", "SignatureValue"})
    xml.replace(QRegularExpression(QStringLiteral("<%1([^>]*)>[^<]*</%1>").arg(QLatin1String(e))),
                QStringLiteral("<%1\\1></%1>").arg(QLatin1String(e)));
  return xml;
}

// BV_SOURCE_DIR is joined at compile time, so the schemas are read from the source tree the tests
// were built from.
QString PastaSchemas() { return QStringLiteral(BV_SOURCE_DIR "/resources/Schemas/NFe"); }

// ---------------------------------------------------------------------------------------------------------

TEST(DFeSSL, ANewFacadeHasTheBaseObjectsAndNoCertificateSource)
{
  TDFeSSL ssl;
  EXPECT_EQ(ssl.SSLCryptClass().NomeClasse(), "TDFeSSLCryptClass");
  EXPECT_EQ(ssl.SSLXmlSignClass().NomeClasse(), "TDFeSSLXmlSignClass");
  EXPECT_EQ(ssl.TimeOut, 5000);
  EXPECT_EQ(ssl.SSLType, LT_TLSv1_2);
  EXPECT_EQ(ssl.SSLDgst, dgstSHA1);
  EXPECT_EQ(ssl.StoreName, "My");
  EXPECT_TRUE(ssl.UseCertificateHTTP);
  try {
    ssl.Assinar(NFCe(), QStringLiteral("NFe"), QStringLiteral("infNFe"));
    // Reached only if the call above didn't throw. ADD_FAILURE records a failure without throwing,
    // so the catch below can't swallow it. The same pattern serves the other tests that expect a
    // message.
    ADD_FAILURE() << "signed without a library";
  } catch (const EKitDFeException& e) {
    EXPECT_EQ(e.Message(), "TDFeSSLXmlSignClass.Assinar, não implementado");
  }
  try {
    ssl.CertCNPJ();
    ADD_FAILURE() << "no source, yet a certificate";
  } catch (const EKitDFeException& e) {
    EXPECT_EQ(e.Message(), "DadosPFX, ArquivoPFX, URLPFX ou NumeroSerie não especificados !");
  }
}

// Every setting and object as a new facade has them, and as Clear puts them back.
TEST(DFeSSL, ClearPutsEverySettingAndObjectBack)
{
  // One list of expectations serves both the new and the cleared facade, so the two states can't
  // drift apart in the test. The trace text tells which of them failed.
  auto confere = [](TDFeSSL& ssl, const char* quando) {
    SCOPED_TRACE(quando);
    EXPECT_EQ(ssl.SSLCryptLib(), cryNone);
    EXPECT_EQ(ssl.SSLHttpLib(), httpNone);
    EXPECT_EQ(ssl.SSLXmlSignLib(), xsNone);
    EXPECT_EQ(ssl.SSLCryptClass().NomeClasse(), "TDFeSSLCryptClass");
    // The HTTP object is told apart by type here, while the other two are told apart by
    // NomeClasse. A null cast means no transport library is in place.
    EXPECT_EQ(dynamic_cast<TDFeHttpCurl*>(&ssl.SSLHttpClass()), nullptr);
    EXPECT_EQ(ssl.SSLXmlSignClass().NomeClasse(), "TDFeSSLXmlSignClass");
    EXPECT_EQ(ssl.SSLType, LT_TLSv1_2);
    EXPECT_EQ(ssl.SSLDgst, dgstSHA1);
    EXPECT_EQ(ssl.SSLC14NMode, cmC14N_1_0);
    EXPECT_EQ(ssl.StoreLocation, slCurrentUser);
    EXPECT_EQ(ssl.StoreName, "My");
    EXPECT_EQ(ssl.TimeOut, 5000);
    EXPECT_FALSE(ssl.TimeOutPorThread);
    EXPECT_TRUE(ssl.UseCertificateHTTP);
    for (const QString& v : {ssl.ArquivoPFX(), ssl.URLPFX(), ssl.NumeroSerie(), ssl.ProxyHost, ssl.ProxyPort,
                             ssl.ProxyUser, ssl.ProxyPass, ssl.NameSpaceURI})
      EXPECT_TRUE(v.isEmpty()) << v.toStdString();
    EXPECT_TRUE(ssl.DadosPFX().isEmpty());
    EXPECT_TRUE(ssl.Senha().isEmpty());
    EXPECT_FALSE(ssl.CertificadoLido());
  };
  TDFeSSL ssl;
  confere(ssl, "new");
  auto carregada = Facade();
  carregada->CarregarCertificado();
  // Each value from here on differs from its default, otherwise Clear could leave it alone and the
  // check would still pass. A new setting needs a line here as well as one in confere.
  carregada->SSLType = LT_TLSv1_3;
  carregada->SSLDgst = dgstSHA256;
  carregada->SSLC14NMode = cmC14N_EXCLUSIVE;
  carregada->StoreLocation = slLocalMachine;
  carregada->StoreName = QStringLiteral("Loja");
  carregada->TimeOut = 30000;
  carregada->TimeOutPorThread = true;
  carregada->UseCertificateHTTP = false;
  carregada->ProxyHost = QStringLiteral("proxy");
  carregada->ProxyPort = QStringLiteral("3128");
  carregada->ProxyUser = QStringLiteral("u");
  carregada->ProxyPass = QStringLiteral("p");
  carregada->NameSpaceURI = QLatin1String(kNamespaceNFe);
  // The address and the file don't empty each other, so both still hold a value when Clear runs.
  // Any other pair of sources would leave just one to clear.
  carregada->SetURLPFX(QStringLiteral("https://127.0.0.1/a.pfx"));
  carregada->SetArquivoPFX(QStringLiteral("/tmp/a.pfx"));
  carregada->Clear();
  confere(*carregada, "cleared");
}

// Each library choice and the class of the object it makes (OpenSSL and libcurl stand for every library).
TEST(DFeSSL, EachLibraryChoiceMakesItsObject)
{
  // One facade goes through each table in order, so every entry also tests the replacement of the
  // object left by the entry before. The crypto table ends with cryNone, the choice that the last
  // check of the test repeats.
  TDFeSSL ssl;
  struct {
    TSSLCryptLib escolha;
    const char* classe;
  } cripto[] = {{cryOpenSSL, "TDFeOpenSSL"}, {cryNone, "TDFeSSLCryptClass"}, {cryWinCrypt, "TDFeOpenSSL"},
                {cryCNGCrypt, "TDFeOpenSSL"}, {cryNone, "TDFeSSLCryptClass"}};
  for (const auto& c : cripto) {
    ssl.SetSSLCryptLib(c.escolha);
    EXPECT_EQ(ssl.SSLCryptLib(), c.escolha);
    EXPECT_EQ(ssl.SSLCryptClass().NomeClasse(), c.classe) << int(c.escolha);
  }
  struct {
    TSSLXmlSignLib escolha;
    const char* classe;
  } assinatura[] = {{xsLibXml2, "TDFeSSLXmlSignLibXml2"}, {xsNone, "TDFeSSLXmlSignClass"}};
  for (const auto& c : assinatura) {
    ssl.SetSSLXmlSignLib(c.escolha);
    EXPECT_EQ(ssl.SSLXmlSignLib(), c.escolha);
    EXPECT_EQ(ssl.SSLXmlSignClass().NomeClasse(), c.classe) << int(c.escolha);
  }
  struct {
    TSSLHttpLib escolha;
    bool curl;
  } http[] = {{httpWinINet, true}, {httpNone, false}, {httpWinHttp, true}, {httpOpenSSL, true}, {httpNone, false},
              {httpIndy, true}};
  for (const auto& c : http) {
    ssl.SetSSLHttpLib(c.escolha);
    EXPECT_EQ(ssl.SSLHttpLib(), c.escolha);
    // Compares "is a curl object" with the expected flag, so one line covers both the library
    // choices and the return to httpNone.
    EXPECT_EQ(dynamic_cast<TDFeHttpCurl*>(&ssl.SSLHttpClass()) != nullptr, c.curl) << int(c.escolha);
  }
  // The same choice again keeps the object.
  TDFeSSLCryptClass* antes = &ssl.SSLCryptClass();
  ssl.SetSSLCryptLib(cryNone);
  EXPECT_EQ(&ssl.SSLCryptClass(), antes);
}

// The owning list of certificates and the data of one.
TEST(DFeSSL, TheCertificateListAndTheDataOfACertificate)
{
  // The list owns its items: New appends one and returns a pointer that stays the list's, and Add
  // takes ownership and returns the zero-based index, 1 for the second item. SetObject replaces an
  // item in place, so the count stays at 2.
  TListaCertificados lista;
  lista.New()->NumeroSerie = QStringLiteral("A1");
  auto segundo = std::make_unique<TDadosCertificado>();
  segundo->NumeroSerie = QStringLiteral("B2");
  EXPECT_EQ(lista.Add(std::move(segundo)), 1);
  auto troca = std::make_unique<TDadosCertificado>();
  troca->NumeroSerie = QStringLiteral("C3");
  lista.SetObject(0, std::move(troca));
  ASSERT_EQ(lista.Count(), 2);
  EXPECT_EQ(lista.GetObject(0)->NumeroSerie, "C3");
  EXPECT_EQ(lista.GetObject(1)->NumeroSerie, "B2");
  // With two items the valid indexes are 0 and 1. Both ends are tried, and SetObject at index 2
  // must throw as well: it can't be used to append.
  EXPECT_THROW(lista.GetObject(2), EKitListError);
  EXPECT_THROW(lista.GetObject(-1), EKitListError);
  EXPECT_THROW(lista.SetObject(2, std::make_unique<TDadosCertificado>()), EKitListError);

  // Fills the direct fields and the ones derived from the names, since Clear has to reset both
  // sorts. RazaoSocial and CNPJ come from the subject and Certificadora from the issuer.
  TDadosCertificado d;
  d.NumeroSerie = QStringLiteral("01");
  d.SetSubjectName(QStringLiteral("CN=EMPRESA X LTDA:11222333000181"));
  d.SetIssuerName(QStringLiteral("CN=AC Teste RFB"));
  d.DERBase64 = QStringLiteral("TUlJ");
  d.DataVenc = bv::Now();
  d.Tipo = tpcA1;
  d.Clear();
  for (const QString& v : {d.NumeroSerie, d.SubjectName(), d.RazaoSocial(), d.CNPJ(), d.IssuerName(),
                           d.Certificadora(), d.DERBase64})
    EXPECT_TRUE(v.isEmpty()) << v.toStdString();
  EXPECT_EQ(double(d.DataVenc), 0.0);
  EXPECT_EQ(d.Tipo, tpcDesconhecido);
  // After Clear the same names derive their parts again.
  d.SetSubjectName(QStringLiteral("CN=EMPRESA X LTDA:11222333000181"));
  EXPECT_EQ(d.CNPJ(), "11222333000181");
}

// What a library class must supply, the base classes refuse by name.
TEST(DFeSSL, TheBaseObjectsRefuseWhatOnlyALibraryGives)
{
  TDFeSSL ssl;
  QString msg;
  // The calls run in this order on one facade. The first ones need no certificate source, so the
  // library object is what refuses them; the last two set a source first, to reach the loading
  // methods.
  struct {
    std::function<void()> chamada;
    const char* mensagem;
  } casos[] = {
      {[&] { ssl.CalcHash(QByteArray("abc"), dgstSHA1); }, "\"CalcHash\" não suportado em: TDFeSSLCryptClass"},
      {[&] { ssl.ValidarHash("abc", dgstSHA1, "x"); }, "\"ValidarHash\" não suportado em: TDFeSSLCryptClass"},
      {[&] { ssl.SelecionarCertificado(); }, "\"SelecionarCertificado\" não suportado em: TDFeSSLCryptClass"},
      {[&] { ssl.LerCertificadosStore(); }, "\"LerCertificadosStore\" não suportado em: TDFeSSLCryptClass"},
      {[&] { ssl.CarregarCertificadoPublico(QStringLiteral("TUlJ")); },
       "\"CarregarCertificadoPublico\" não suportado em: TDFeSSLCryptClass"},
      {[&] { ssl.SSLXmlSignClass().Validar(QStringLiteral("<a/>"), QStringLiteral("a.xsd"), msg); },
       "\"Validar\" não suportado em: TDFeSSLXmlSignClass"},
      {[&] { ssl.VerificarAssinatura(QStringLiteral("<a/>"), msg); },
       "\"ValidarAssinatura\" não suportado em: TDFeSSLXmlSignClass"},
      {[&] {
         // A serial number as the source sends the load to the library's search by serial number.
         ssl.SetNumeroSerie(QStringLiteral("AB12"));
         ssl.CarregarCertificado();
       },
       "\"CarregarCertificadoDeNumeroSerie\" não suportado em: TDFeSSLCryptClass"},
      {[&] {
         // Setting contents empties the serial number the case before left, so the load now takes
         // the route for PFX contents and gives that route's message.
         ssl.SetDadosPFX("bytes");
         ssl.CarregarCertificado();
       },
       "CarregarCertificadoDeDadosPFX não implementado em: TDFeSSLCryptClass"},
  };
  for (const auto& c : casos) {
    try {
      c.chamada();
      ADD_FAILURE() << c.mensagem;
    } catch (const EKitDFeException& e) {
      EXPECT_EQ(e.Message(), QString::fromUtf8(c.mensagem));
    }
  }
  EXPECT_FALSE(ssl.CertificadoLido());
  // Empty text returns false although the same call with text has just thrown: the facade answers
  // by itself before it reaches the library object.
  EXPECT_FALSE(ssl.CarregarCertificadoPublico(QString())) << "no data, no question to the library";
}

// The digest is read from the text of the SignatureMethod element, by the name after "#". Both
// namespace spellings are accepted, and the case of the name doesn't matter, as RSA-SHA512 shows.
// Without that element, or with a name such as dsa-sha1, the call throws instead of falling back
// to a default.
TEST(DFeSSL, TheSignatureMethodOfASignedDocument)
{
  const QString w3c = QStringLiteral("<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#");
  const QString rfc = QStringLiteral("<SignatureMethod Algorithm=\"http://www.w3.org/2001/04/xmldsig-more#");
  struct {
    QString xml;
    TSSLDgst digest;
  } lidos[] = {{w3c + "rsa-sha1\"/>", dgstSHA1},
               {rfc + "rsa-sha256\"/>", dgstSHA256},
               {rfc + "RSA-SHA512\"/>", dgstSHA512}};
  for (const auto& l : lidos) EXPECT_EQ(TDFeSSLXmlSignClass::ObterAlgoritmoDigest(l.xml), l.digest) << l.xml.toStdString();

  struct {
    QString xml;
    const char* mensagem;
  } falhas[] = {{QStringLiteral("<Signature/>"), "Não foi possivel recuperar o \"Digest Algorithm\" do XML"},
                {w3c + "dsa-sha1\"/>", "Digest Algorithm, \"dsa-sha1\" não suportado"}};
  for (const auto& f : falhas) {
    try {
      TDFeSSLXmlSignClass::ObterAlgoritmoDigest(f.xml);
      ADD_FAILURE() << f.mensagem;
    } catch (const EKitDFeException& e) {
      EXPECT_EQ(e.Message(), QString::fromUtf8(f.mensagem));
    }
  }
}

TEST(DFeSSL, ARefusedLibraryChoiceKeepsThePreviousObject)
{
  TDFeSSL ssl;
  ssl.SetSSLCryptLib(cryOpenSSL);
  ssl.SetSSLXmlSignLib(xsLibXml2);
  // The addresses are kept to prove that a refused choice leaves the very same objects in place. A
  // setter must therefore throw before it lets go of the old object or records the new choice.
  TDFeSSLCryptClass* crypt = &ssl.SSLCryptClass();
  TDFeSSLXmlSignClass* sign = &ssl.SSLXmlSignClass();
  struct {
    std::function<void()> escolha;
    const char* inicio;
  } casos[] = {
      {[&] { ssl.SetSSLCryptLib(cryCapicom); }, "Suporte a libCapicom foi desativado por compilação {$DEFINE DFE_SEM_CAPICOM}"},
      {[&] { ssl.SetSSLXmlSignLib(xsXmlSec); },
       "Suporte a \"xsXmlSec\" foi desativado por compilação {$DEFINE DFE_SEM_OPENSSL} ou {$DEFINE DFE_SEM_XMLSEC}"},
      {[&] { ssl.SetSSLXmlSignLib(xsMsXml); }, "Suporte a \"xsMsXml\" foi desativado por compilação {$DEFINE DFE_SEM_MSXML}"},
      {[&] { ssl.SetSSLXmlSignLib(xsMsXmlCapicom); },
       "Suporte a \"xsMsXmlCapicom\" só está disponível em compilações Windows sem {$DEFINE DFE_SEM_MSXML}"},
  };
  for (const auto& c : casos) {
    try {
      c.escolha();
      ADD_FAILURE() << c.inicio;
    } catch (const EKitDFeException& e) {
      // The message is compared in full, accents included, although the field is called inicio.
      EXPECT_EQ(e.Message(), QString::fromUtf8(c.inicio));
    }
  }
  EXPECT_EQ(&ssl.SSLCryptClass(), crypt);
  EXPECT_EQ(&ssl.SSLXmlSignClass(), sign);
  EXPECT_EQ(ssl.SSLCryptLib(), cryOpenSSL);
  EXPECT_EQ(ssl.SSLXmlSignLib(), xsLibXml2);
}

TEST(DFeSSL, CertificateSourcesEmptyTheirCompetitors)
{
  TDFeSSL ssl;
  // The contents are set first so that the serial number has something to empty. The number itself
  // loses its spaces and goes to capitals, "  ab 12 cd " becoming "AB12CD", so values typed in
  // groups still match.
  ssl.SetDadosPFX("bytes");
  ssl.SetNumeroSerie(QStringLiteral("  ab 12 cd "));
  EXPECT_EQ(ssl.NumeroSerie(), "AB12CD");
  EXPECT_TRUE(ssl.DadosPFX().isEmpty());

  ssl.SetURLPFX(QStringLiteral("https://certificados.example/a.pfx"));
  ssl.SetArquivoPFX(QStringLiteral("/tmp/a.pfx"));
  EXPECT_EQ(ssl.URLPFX(), "https://certificados.example/a.pfx"); // the file is the download's copy
  EXPECT_TRUE(ssl.NumeroSerie().isEmpty());

  ssl.SetDadosPFX("bytes");
  EXPECT_TRUE(ssl.ArquivoPFX().isEmpty());
  EXPECT_TRUE(ssl.URLPFX().isEmpty());

  // Each source against each competitor: what stays after the second is set (file, contents, address,
  // serial number; "" for an emptied one).
  using Passo = std::function<void(TDFeSSL&)>;
  // Each step is one setter call, and a case is a sequence of them on a new facade. The two steps
  // with empty text show that clearing one half of the address and file pair leaves the other half
  // alone.
  const Passo arquivo = [](TDFeSSL& s) { s.SetArquivoPFX(QStringLiteral("a.pfx")); };
  const Passo dados = [](TDFeSSL& s) { s.SetDadosPFX("d"); };
  const Passo url = [](TDFeSSL& s) { s.SetURLPFX(QStringLiteral("https://u")); };
  const Passo serie = [](TDFeSSL& s) { s.SetNumeroSerie(QStringLiteral("n1")); };
  const Passo arquivoVazio = [](TDFeSSL& s) { s.SetArquivoPFX({}); };
  const Passo urlVazia = [](TDFeSSL& s) { s.SetURLPFX({}); };
  // Address and file form a pair and survive each other; contents and serial number each empty
  // everything else. For {arquivo, url, dados} the file and the address are set together, then
  // SetDadosPFX removes both and "d" alone remains. A new source needs a row against each of the
  // others.
  struct {
    const char* nome;
    std::vector<Passo> passos;
    const char *arq, *dad, *end, *num;
  } casos[] = {
      {"contents, then a file", {dados, arquivo}, "a.pfx", "", "", ""},
      {"a serial, then a file", {serie, arquivo}, "a.pfx", "", "", ""},
      {"an address, then a file", {url, arquivo}, "a.pfx", "", "https://u", ""},
      {"a file, then an address", {arquivo, url}, "a.pfx", "", "https://u", ""},
      {"contents, then an address", {dados, url}, "", "", "https://u", ""},
      {"a serial, then an address", {serie, url}, "", "", "https://u", ""},
      {"a file and an address, then contents", {arquivo, url, dados}, "", "d", "", ""},
      {"a serial, then contents", {serie, dados}, "", "d", "", ""},
      {"a file and an address, then a serial", {arquivo, url, serie}, "", "", "", "N1"},
      {"contents, then a serial", {dados, serie}, "", "", "", "N1"},
      {"a file and an address, the address emptied", {arquivo, url, urlVazia}, "a.pfx", "", "", ""},
      {"a file and an address, the file emptied", {arquivo, url, arquivoVazio}, "", "", "https://u", ""},
  };
  for (const auto& c : casos) {
    TDFeSSL s;
    for (const auto& p : c.passos) p(s);
    EXPECT_EQ(s.ArquivoPFX(), QLatin1String(c.arq)) << c.nome;
    // An empty QByteArray equals a null one in this comparison, so "" in the table fits a value
    // that was emptied and one that was never set.
    EXPECT_EQ(s.DadosPFX(), QByteArray(c.dad)) << c.nome;
    EXPECT_EQ(s.URLPFX(), QLatin1String(c.end)) << c.nome;
    EXPECT_EQ(s.NumeroSerie(), QLatin1String(c.num)) << c.nome;
  }
}

TEST(DFeSSL, PasswordScramblingIsItsOwnInverse)
{
  const QByteArray chave = "123456789";
  // The values cover text, a single byte, control and non-ASCII bytes, one longer than the
  // nine-byte key and an empty one, since the key has to be stretched or cut to fit each length.
  struct {
    QByteArray valor;
  } casos[] = {{"senha-teste"}, {"1"}, {"\x01\x02 ção"}, {"123456789abc"}, {""}};
  for (const auto& c : casos) {
    const QByteArray s = StrCrypt(c.valor, chave);
    // A value equal to the start of the key comes out unchanged, as "1" does against "123456789",
    // so it can't be expected to differ. "123456789abc" goes beyond the key and must differ. The
    // round trip below is checked for every case.
    if (!c.valor.isEmpty() && c.valor != chave.left(c.valor.size())) {
      EXPECT_NE(s, c.valor);
    }
    EXPECT_EQ(StrCrypt(s, chave), c.valor) << c.valor.constData();
  }
  // A byte equal to its key byte stays, so nothing turns into a zero byte.
  EXPECT_EQ(StrCrypt("1x3", chave).left(1), "1");
  EXPECT_FALSE(StrCrypt("1x3", chave).contains('\0'));
  EXPECT_EQ(StrCrypt("abc", {}), "abc");

  TDFeSSL ssl;
  // The password comes back in clear through Senha(), whatever form the facade holds it in.
  ssl.SetSenha(kSenha);
  EXPECT_EQ(ssl.Senha(), kSenha);
  // The key is the time of day: hours, minutes, seconds and milliseconds.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]{9}$")).match(QString::fromLatin1(ChaveDoRelogio())).hasMatch())
      << ChaveDoRelogio().constData();
}

// A folder split by CNPJ without a CNPJ given takes the certificate's, which is loaded for it.
TEST(DFeSSL, TheFolderOfNoCnpjIsTheCertificates)
{
  TKitDFe componente;
  TConfiguracoes& conf = componente.Configuracoes();
  conf.Geral().SetSSLLib(libWinCrypt);
  conf.Certificados().SetArquivoPFX(Certs().empresa);
  conf.Certificados().SetSenha(kSenha);
  // This setting makes GetPath append the CNPJ as a folder. With an empty CNPJ argument it has to
  // ask for the certificate's, which triggers the load.
  conf.Arquivos().SepararPorCNPJ = true;
  const QString base = bvtest::TempDir() + QStringLiteral("/pasta-cnpj");
  QDir(base).removeRecursively();
  EXPECT_EQ(conf.Arquivos().GetPath(base, {}, {}, {}, bv::FromQDate(QDate(2025, 3, 15))),
            base + QStringLiteral("/11222333000181"));
  // A CNPJ given by the caller wins over the certificate's. It is stripped of punctuation and put
  // in capitals before it becomes a folder name, so "ab.123/x" can't open a deeper folder and
  // gives AB123X.
  EXPECT_EQ(conf.Arquivos().GetPath(base, {}, QStringLiteral("ab.123/x"), {}, bv::FromQDate(QDate(2025, 3, 15))),
            base + QStringLiteral("/AB123X"));
}

TEST(DFeSSL, CertificateFromAPfxFile)
{
  auto ssl = Facade();
  // The first question about the certificate loads it; the lines below read the data that load
  // left behind.
  EXPECT_EQ(ssl->CertCNPJ(), "11222333000181");
  EXPECT_EQ(ssl->CertRazaoSocial(), "EMPRESA TESTE LTDA");
  EXPECT_EQ(ssl->CertCertificadora(), "Autoridade de teste");
  // The PFX ends at midnight UTC of 31 December 2099, and the day expected is the one of that UTC
  // time.
  EXPECT_EQ(bv::ToQDate(ssl->CertDataVenc()), QDate(2099, 12, 31));
  EXPECT_EQ(ssl->CertTipo(), tpcA1);
  EXPECT_TRUE(ssl->CertificadoLido());
  // Loading turns the file source into contents: the path is emptied and DadosPFX holds the bytes
  // of the file. Code that wants the path after a load must keep it itself.
  EXPECT_TRUE(ssl->ArquivoPFX().isEmpty());
  EXPECT_EQ(ssl->DadosPFX(), Le(Certs().empresa));
  // openssl prints "serial=1000"; dropping the seven characters of "serial=" leaves the number in
  // the hexadecimal form the facade reports.
  const QString serie =
      Executa(QStringLiteral("openssl"), {"x509", "-in", Certs().empresaPem, "-noout", "-serial"}, Certs().pasta)
          .trimmed()
          .mid(7);
  EXPECT_EQ(ssl->CertNumeroSerie(), serie);
  EXPECT_TRUE(ssl->CertSubjectName().contains(QLatin1String("O=ICP-Brasil"))) << ssl->CertSubjectName();

  auto legado = Facade(Certs().legado);
  EXPECT_EQ(legado->CertNumeroSerie(), serie);

  // An expired certificate still loads and reports its date. Refusing it is the job of
  // VerificarValidadeCertificado, tested separately.
  auto vencida = Facade(Certs().vencida);
  EXPECT_EQ(bv::ToQDate(vencida->CertDataVenc()), QDate(2020, 2, 1));
  EXPECT_LT(double(vencida->CertDataVenc()), double(bv::Now()));
}

// A loaded certificate stays until a source, the password or the crypto library changes.
TEST(DFeSSL, ANewSourceOrPasswordUnloadsTheCertificate)
{
  // What counts is whether the value changes, not whether a setter is called. After a load the
  // contents are those of the file, so setting them again changes nothing. legado.pfx holds the
  // same certificate in another container and still unloads it, because the source is what
  // differs. Emptying the contents or the already empty path leaves the loaded certificate in use.
  struct {
    const char* nome;
    std::function<void(TDFeSSL&)> muda;
    bool continua;
  } casos[] = {
      {"the same password", [](TDFeSSL& s) { s.SetSenha(kSenha); }, true},
      {"the same contents", [](TDFeSSL& s) { s.SetDadosPFX(s.DadosPFX()); }, true},
      {"the contents emptied", [](TDFeSSL& s) { s.SetDadosPFX({}); }, true},
      {"a file emptied", [](TDFeSSL& s) { s.SetArquivoPFX({}); }, true},
      {"another password", [](TDFeSSL& s) { s.SetSenha("outra"); }, false},
      {"a file", [](TDFeSSL& s) { s.SetArquivoPFX(Certs().legado); }, false},
      {"an address", [](TDFeSSL& s) { s.SetURLPFX(QStringLiteral("https://127.0.0.1/a.pfx")); }, false},
      {"a serial number", [](TDFeSSL& s) { s.SetNumeroSerie(QStringLiteral("01")); }, false},
      {"other contents", [](TDFeSSL& s) { s.SetDadosPFX(Le(Certs().legado)); }, false},
      {"the crypto library", [](TDFeSSL& s) { s.SetSSLCryptLib(cryNone); }, false},
  };
  for (const auto& c : casos) {
    auto ssl = Facade();
    ssl->CarregarCertificado();
    // Proves the starting state; without it the rows that expect an unloaded certificate would
    // pass on a facade that never loaded one.
    ASSERT_TRUE(ssl->CertificadoLido()) << c.nome;
    c.muda(*ssl);
    EXPECT_EQ(ssl->CertificadoLido(), c.continua) << c.nome;
  }
}

TEST(DFeSSL, UnusablePfxGivesAClearMessageAndStaysUnloaded)
{
  Grava(Certs().pasta + QStringLiteral("/lixo.pfx"), "isto não é um PFX");
  // Each row breaks one thing: the password, the key, the format or the file's existence. A null
  // message marks the row whose text holds the path and is built when it is checked.
  struct {
    QString arquivo;
    QByteArray senha;
    const char* mensagem;
  } casos[] = {
      {Certs().empresa, "outra senha", "Senha do certificado inválida"},
      {Certs().semChave, kSenha, "O certificado PFX não contém a chave privada"},
      {Certs().pasta + QStringLiteral("/lixo.pfx"), kSenha, "Dados do certificado PFX inválidos"},
      {Certs().pasta + QStringLiteral("/nenhum.pfx"), kSenha, nullptr},
  };
  for (const auto& c : casos) {
    auto ssl = Facade(c.arquivo, c.senha);
    try {
      ssl->CarregarCertificado();
      ADD_FAILURE() << c.arquivo;
    } catch (const EKitDFeException& e) {
      const QString esperado = c.mensagem ? QString::fromUtf8(c.mensagem)
                                          : QStringLiteral("Arquivo: %1 não encontrado").arg(c.arquivo);
      EXPECT_EQ(e.Message(), esperado);
      // Messages can end up on screen or in a log, so the password tried must not appear in them,
      // whatever the reason for the failure.
      EXPECT_FALSE(e.Message().contains(QString::fromLatin1(c.senha))) << "the password leaked into the message";
    }
    // After a failed load no half-read certificate may count as loaded.
    EXPECT_FALSE(ssl->CertificadoLido());
  }
}

TEST(DFeSSL, AnExpiredCertificateIsRefusedBeforeASend)
{
  // The message carries the end date as day, month and year, 01/02/2020 for the certificate that
  // ended on 20200201. The same certificate passes with VerificarValidade off, which shows that
  // the setting decides and not the load.
  struct {
    QString arquivo;
    bool verificar;
    const char* mensagem; // nullptr: passes
  } casos[] = {{Certs().vencida, true, "Data de Validade do Certificado já expirou: 01/02/2020"},
               {Certs().vencida, false, nullptr},
               {Certs().empresa, true, nullptr}};
  for (const auto& c : casos) {
    TKitDFe componente;
    TCertificadosConf& conf = componente.Configuracoes().Certificados();
    componente.Configuracoes().Geral().SetSSLLib(libWinCrypt);
    conf.SetArquivoPFX(c.arquivo);
    conf.SetSenha(kSenha);
    conf.VerificarValidade = c.verificar;
    try {
      componente.VerificarValidadeCertificado();
      EXPECT_EQ(c.mensagem, nullptr) << c.arquivo;
    } catch (const EKitDFeException& e) {
      ASSERT_NE(c.mensagem, nullptr) << e.Message();
      EXPECT_EQ(e.Message(), QString::fromUtf8(c.mensagem));
    }
  }
  // With no certificate configured there is no date to judge, and the check returns quietly
  // instead of asking for a source.
  TKitDFe semCertificado;
  EXPECT_NO_THROW(semCertificado.VerificarValidadeCertificado());
}

// A folder split by CNPJ takes the certificate's own when the document gives none.
TEST(DFeSSL, AFolderByCnpjFallsBackToTheCertificatesOwn)
{
  TKitDFe componente;
  componente.Configuracoes().Geral().SetSSLLib(libWinCrypt);
  componente.Configuracoes().Certificados().SetArquivoPFX(Certs().empresa);
  componente.Configuracoes().Certificados().SetSenha(kSenha);
  TArquivosConf& a = componente.Configuracoes().Arquivos();
  a.SepararPorCNPJ = true;
  const QString base = bvtest::TempDir() + QStringLiteral("/pasta-por-cnpj");
  // Starts without the folder a former run may have left, so the path doesn't depend on what is
  // already on disk.
  QDir(base).removeRecursively();
  EXPECT_EQ(a.GetPath(base, {}, {}, {}, TDateTime(0.0)), base + QStringLiteral("/11222333000181"));
  // The document's CNPJ has the same fourteen digits with or without punctuation, so both
  // spellings must lead to one folder, and it is used even though the certificate belongs to
  // another company.
  EXPECT_EQ(a.GetPath(base, {}, QStringLiteral("11.444.777/0001-61"), {}, TDateTime(0.0)),
            base + QStringLiteral("/11444777000161"));
}

TEST(DFeSSL, DocumentCnpjAgainstTheCertificate)
{
  auto ssl = Facade();
  // The first eight characters identify the company, so 11222333000262 passes against
  // 11222333000181, while 11222334000126 differs in the eighth and is refused. The last row shares
  // those eight but fails its own check digits, which gives a separate message. Empty text and an
  // eleven-digit CPF pass without a comparison.
  struct {
    const char* documento;
    const char* erro; // nullptr: passes
  } casos[] = {
      {"11.222.333/0001-81", nullptr},
      {"11222333000262", nullptr}, // another branch of the same company
      {"12345678901", nullptr},    // a CPF is not checked
      {"", nullptr},
      {"11444777000161", "O CNPJ do Documento é diferente do CNPJ do Certificado Digital"},
      {"11222334000126", "O CNPJ do Documento é diferente do CNPJ do Certificado Digital"}, // the 8th differs
      {"11222333000182", "Erro CNPJ Documento: CNPJ inválido"},
  };
  for (const auto& c : casos) {
    try {
      ssl->ValidarCNPJCertificado(QString::fromUtf8(c.documento));
      EXPECT_EQ(c.erro, nullptr) << c.documento;
    } catch (const EKitDFeException& e) {
      ASSERT_NE(c.erro, nullptr) << c.documento << ": " << e.Message();
      EXPECT_EQ(e.Message(), QString::fromUtf8(c.erro));
    }
  }
  // A CNPJ with letters is compared in capitals, whatever case the document gives it in.
  TDFeSSL letras;
  // Filling in the data by hand stands in for a load: with a serial number present the facade
  // answers from these data and asks for no source.
  letras.DadosCertificado().NumeroSerie = QStringLiteral("01");
  letras.DadosCertificado().SetSubjectName(QStringLiteral("CN=EMPRESA L:12ABC34501DE35"));
  ASSERT_EQ(letras.CertCNPJ(), "12ABC34501DE35");
  EXPECT_NO_THROW(letras.ValidarCNPJCertificado(QStringLiteral("12.abc.345/01de-35")));
}

TEST(DFeSSL, HolderNameDocumentAndAuthorityFromTheCertificateNames)
{
  // The name runs from "CN=" to the ":" after it, and what follows is the document, of which at
  // most fourteen characters are taken. For "11.222.333/0001-81" that is "11.222.333/000", which
  // cleans to 11222333000 and is dropped, so the punctuated form gives no document at all. A
  // number that fails its check digits is dropped too, while the name stays.
  struct {
    const char* sujeito;
    const char* razao;
    const char* documento;
  } sujeitos[] = {
      {"C=BR, O=ICP-Brasil, CN=EMPRESA X LTDA:11222333000181", "EMPRESA X LTDA", "11222333000181"},
      {"CN=FULANO DE TAL:12345678909", "FULANO DE TAL", "12345678909"},         // a CPF certificate
      {"CN=EMPRESA Y:11.222.333/0001-81", "EMPRESA Y", ""}, // 14 characters taken, then cleaned: 11 digits
      {"CN=EMPRESA Z:11222333000182", "EMPRESA Z", ""},                          // fails its check digits
      {"OU=Loja, CN=LOJA SEM DOCUMENTO, O=Rede", "LOJA SEM DOCUMENTO", ""},      // no ":": up to the comma
      {"OU=AR Teste:Loja, CN=EMPRESA W:11222333000181", "EMPRESA W", "11222333000181"}, // the ":" after CN=
      {"CN=SO O NOME", "SO O NOME", ""},
      {"O=Sem titular", "", ""},
  };
  for (const auto& c : sujeitos) {
    TDadosCertificado d;
    d.SetSubjectName(QString::fromUtf8(c.sujeito));
    EXPECT_EQ(d.RazaoSocial(), QString::fromUtf8(c.razao)) << c.sujeito;
    EXPECT_EQ(d.CNPJ(), QString::fromUtf8(c.documento)) << c.sujeito;
  }
  // The authority's name starts after "CN=" and ends before "RFB", or else at the comma, or else
  // at the end, and is then trimmed. "CN=AC Loja RFB v2" gives "AC Loja". Both marks are looked
  // for after "CN=", so an "RFB" in an earlier part of the issuer doesn't cut anything.
  struct {
    const char* emissor;
    const char* certificadora;
  } emissores[] = {{"C=BR, O=ICP-Brasil, CN=AC Certisign RFB G5", "AC Certisign"},
                   {"CN=AC Certisign RFB G5, OU=Secretaria da Receita Federal do Brasil - RFB, O=ICP-Brasil",
                    "AC Certisign"}, // "RFB" before the comma
                   {"CN=AC SOLUTI Multipla v5, O=ICP-Brasil", "AC SOLUTI Multipla v5"},
                   {"O=ICP-Brasil, CN= AC Teste ", "AC Teste"},
                   {"OU=RFB, O=ICP-Brasil, CN=AC Loja RFB v2", "AC Loja"},       // the "RFB" after CN=
                   {"O=ICP-Brasil, CN=AC Loja v2, OU=Teste", "AC Loja v2"},     // the "," after CN=
                   {"O=Sem nome", ""}};
  for (const auto& c : emissores) {
    TDadosCertificado d;
    d.SetIssuerName(QString::fromUtf8(c.emissor));
    EXPECT_EQ(d.Certificadora(), QString::fromUtf8(c.certificadora)) << c.emissor;
  }

  // A certificate of a CPF: no document CNPJ is compared with it.
  TDFeSSL ssl;
  // The holder's document has eleven digits here, so there is no company to compare with and the
  // whole check is skipped.
  ssl.DadosCertificado().NumeroSerie = QStringLiteral("01");
  ssl.DadosCertificado().SetSubjectName(QStringLiteral("CN=FULANO DE TAL:12345678909"));
  EXPECT_NO_THROW(ssl.ValidarCNPJCertificado(QStringLiteral("11444777000161")));
  // Nor is the document CNPJ's own check made.
  EXPECT_NO_THROW(ssl.ValidarCNPJCertificado(QStringLiteral("11222333000182")));
}

TEST(DFeSSL, DigestsSignaturesAndHmac)
{
  auto ssl = Facade();
  // The published SHA-1 of "abc", which pins down the capitals of the hexadecimal form. The line
  // after expects the same twenty bytes in Base64.
  EXPECT_EQ(ssl->CalcHash(QByteArray("abc"), dgstSHA1, outHexa), "A9993E364706816ABA3E25717850C26C9CD0D89D");
  EXPECT_EQ(ssl->CalcHash(QByteArray("abc"), dgstSHA1, outBase64), "qZk+NkcGgWq6PiVxeFDCbJzQ2J0=");
  Grava(Certs().pasta + QStringLiteral("/abc.txt"), "abc");
  EXPECT_EQ(ssl->CalcHashArquivo(Certs().pasta + QStringLiteral("/abc.txt"), dgstSHA1, outHexa),
            "A9993E364706816ABA3E25717850C26C9CD0D89D");
  try {
    // Hashing nothing is treated as a mistake of the caller, although SHA-1 is defined for empty
    // input. A file that can't be opened gets another message below.
    ssl->CalcHash(QByteArray(), dgstSHA1, outHexa);
    ADD_FAILURE();
  } catch (const EKitDFeException& e) {
    EXPECT_EQ(e.Message(), "Stream vazio");
  }
  try {
    ssl->CalcHashArquivo(Certs().pasta + QStringLiteral("/nenhum.txt"), dgstSHA1, outHexa);
    ADD_FAILURE();
  } catch (const EKitDFeException& e) {
    EXPECT_EQ(e.Message(), "Stream inválido");
  }

  try {
    // An empty signature and an empty message are refused with an exception, whereas a signature
    // that simply doesn't match returns false. Callers have to handle both outcomes.
    ssl->ValidarHash("mensagem", dgstSHA1, QByteArray());
    ADD_FAILURE();
  } catch (const EKitDFeException& e) {
    EXPECT_EQ(e.Message(), "Hash vazio");
  }
  try {
    ssl->ValidarHash(QByteArray(), dgstSHA1, "x");
    ADD_FAILURE();
  } catch (const EKitDFeException& e) {
    EXPECT_EQ(e.Message(), "Stream vazio");
  }

  // A list is hashed as it is saved, each line ended by a line break; its hash checks the same way.
  const QStringList linhas{QStringLiteral("linha 1"), QStringLiteral("ação")};
  // Two lines give "linha 1", CR LF, "ação", CR LF in UTF-8: the last line has its break too.
  // Hashing the joined text without it would give another digest.
  const QByteArray texto = QStringLiteral("linha 1\r\nação\r\n").toUtf8();
  EXPECT_EQ(ssl->CalcHash(linhas, dgstSHA1, outHexa), ssl->CalcHash(texto, dgstSHA1, outHexa));
  // The final argument asks for a signature made with the certificate's private key instead of a
  // plain digest, and ValidarHash needs the same flag to check it as one.
  const QByteArray daLista = ssl->CalcHash(linhas, dgstSHA256, outBinary, true);
  EXPECT_TRUE(ssl->ValidarHash(texto, dgstSHA256, daLista, true));
  EXPECT_TRUE(ssl->ValidarHash(linhas, dgstSHA256, daLista, true));
  EXPECT_FALSE(ssl->ValidarHash(QStringList{QStringLiteral("linha 1")}, dgstSHA256, daLista, true));

  const QByteArray assinado = ssl->CalcHash(QByteArray("mensagem"), dgstSHA256, outBinary, true);
  // An RSA signature is as long as the modulus: 2048 bits are 256 bytes.
  EXPECT_EQ(assinado.size(), 256);
  EXPECT_TRUE(ssl->ValidarHash("mensagem", dgstSHA256, assinado, true));
  EXPECT_FALSE(ssl->ValidarHash("mensagen", dgstSHA256, assinado, true));

  // Against the openssl command line, with keys shorter and longer than every block size.
  struct {
    TSSLDgst digest;
    const char* nome;
    int tamanhoChave;
  } hmacs[] = {{dgstSHA1, "sha1", 20}, {dgstSHA256, "sha256", 100}, {dgstSHA512, "sha512", 100},
               {dgstSHA512, "sha512", 140}, {dgstMD5, "md5", 70}};
  for (const auto& h : hmacs) {
    // The key goes to openssl in hexadecimal, because bytes of 0xAA couldn't be passed reliably as
    // command-line text.
    const QByteArray chave(h.tamanhoChave, '\xaa');
    const QByteArray msg = "Test Using Larger Than Block-Size Key - Hash Key First";
    Grava(Certs().pasta + QStringLiteral("/hmac.txt"), msg);
    const QString saida = Executa(QStringLiteral("openssl"),
                                  {"dgst", QStringLiteral("-") + h.nome, "-mac", "HMAC", "-macopt",
                                   QStringLiteral("hexkey:") + QString::fromLatin1(chave.toHex()), "hmac.txt"},
                                  Certs().pasta);
    // The openssl line ends with the digest after its last space, so taking the last section works
    // whatever label comes first.
    const QString esperado = saida.trimmed().section(u' ', -1);
    EXPECT_EQ(QString::fromLatin1(ssl->CalcHMAC(msg, chave, h.digest).toHex()), esperado)
        << h.nome << " key " << h.tamanhoChave;
  }
}

// A public certificate given in Base64 is loaded without its key: its data are read and the signatures of its
// owner check against it. The facade unloads the certificate it had before it asks.
TEST(DFeSSL, APublicCertificateInBase64)
{
  auto dono = Facade();
  ASSERT_EQ(dono->CertCNPJ(), "11222333000181");
  // The certificate alone, as text, with no private key. It is what the second facade receives.
  const QString der = dono->DadosCertificado().DERBase64;
  ASSERT_FALSE(der.isEmpty());
  // Signed while the owner's certificate is still loaded, since the next call unloads it.
  const QByteArray assinado = dono->CalcHash(QByteArray("mensagem"), dgstSHA256, outBinary, true);
  ASSERT_TRUE(dono->CertificadoLido());
  // Empty text returns false, yet the certificate held before is gone: the facade unloads first
  // and looks at the text afterwards.
  EXPECT_FALSE(dono->CarregarCertificadoPublico(QString()));
  EXPECT_FALSE(dono->CertificadoLido());

  TDFeSSL ssl;
  ssl.SetSSLCryptLib(cryOpenSSL);
  // Text that yields no certificate is answered with false, not with an exception, and the facade
  // stays unloaded.
  EXPECT_FALSE(ssl.CarregarCertificadoPublico(QStringLiteral("bmFvIGUgY2VydGlmaWNhZG8=")));
  EXPECT_FALSE(ssl.CertificadoLido());
  ASSERT_TRUE(ssl.CarregarCertificadoPublico(der));
  EXPECT_TRUE(ssl.CertificadoLido());
  EXPECT_EQ(ssl.CertCNPJ(), "11222333000181");
  EXPECT_EQ(ssl.CertRazaoSocial(), "EMPRESA TESTE LTDA");
  // Checking a signature needs just the public key, so a facade that couldn't sign can still
  // verify what the owner signed.
  EXPECT_TRUE(ssl.ValidarHash("mensagem", dgstSHA256, assinado, true));
  EXPECT_FALSE(ssl.ValidarHash("mensagen", dgstSHA256, assinado, true));
}

// Our signature against xmlsec1: it verifies ours, and signing the same template with the same key gives the
// same digest and signature values.
void ConfereComXmlsec(const QString& assinado, const QString& idElemento, const QString& nome)
{
  const QString pasta = Certs().pasta;
  Grava(pasta + u'/' + nome + QStringLiteral(".xml"), assinado.toUtf8());
  // Without a DTD xmlsec1 can't know that Id is an identifier. This option names the attribute and
  // noId the element, by namespace and local name, so the reference "#..." can be resolved.
  const QString idAttr = QStringLiteral("--id-attr:Id");
  const QString noId = QLatin1String(kNamespaceNFe) + u':' + idElemento;
  // No exit code is asked for, so a failed verification makes Executa throw and ends the test with
  // the output of xmlsec1.
  Executa(QStringLiteral("xmlsec1"),
          {"--verify", idAttr, noId, "--trusted-pem", Certs().ca.Ca, nome + ".xml"}, pasta);

  // RSA signing with PKCS#1 v1.5 padding has no random part: the same canonical bytes and key give
  // the same signature. That is why values can be compared here and not just verified. It holds
  // for documents signed with the company key, which is the one passed to xmlsec1.
  Grava(pasta + u'/' + nome + QStringLiteral("-modelo.xml"), SemValores(assinado).toUtf8());
  Executa(QStringLiteral("xmlsec1"),
          {"--sign", "--privkey-pem", QStringLiteral("empresa.key,empresa.pem"), idAttr, noId, "--output",
           nome + "-xmlsec.xml", nome + "-modelo.xml"},
          pasta);
  const QString xmlsec = QString::fromUtf8(Le(pasta + u'/' + nome + QStringLiteral("-xmlsec.xml")));
  for (const char* campo : {"DigestValue", "SignatureValue", "X509Certificate"}) {
    // Two missing values would be equal, so each one must be present before the comparison means
    // anything.
    EXPECT_FALSE(Valor(assinado, QLatin1String(campo)).isEmpty()) << campo;
    EXPECT_EQ(Valor(assinado, QLatin1String(campo)), Valor(xmlsec, QLatin1String(campo))) << nome << " " << campo;
  }
}

TEST(DFeSSL, SignedDocumentsAreAcceptedByXmlsecWithTheSameValues)
{
  auto ssl = Facade();
  // doc names the element that receives the signature and inf the one inside it that is signed.
  struct {
    QString xml, doc, inf, nome;
  } casos[] = {
      {NFCe(), QStringLiteral("NFe"), QStringLiteral("infNFe"), QStringLiteral("nfce")},
      {Cancelamento(), QStringLiteral("evento"), QStringLiteral("infEvento"), QStringLiteral("cancelamento")},
  };
  for (const auto& c : casos) {
    const QString assinado = ssl->Assinar(c.xml, c.doc, c.inf);
    ConfereComXmlsec(assinado, c.inf, c.nome);
    QString erro;
    EXPECT_TRUE(ssl->VerificarAssinatura(assinado, erro, c.inf)) << erro;

    // Signing again replaces the signature instead of adding one.
    const QString deNovo = ssl->Assinar(assinado, c.doc, c.inf);
    EXPECT_EQ(deNovo.count(QLatin1String("<Signature ")), 1);
    // The second signature covers the same content with the same key, so the whole text must come
    // back identical. Content lost or moved while the old signature was taken out would show here.
    EXPECT_EQ(deNovo, assinado);

    QString alterado = assinado;
    // One digit inside the signed element changes while the signature stays, so the recomputed
    // digest no longer matches the stored one.
    alterado.replace(QLatin1String("<tpAmb>2</tpAmb>"), QLatin1String("<tpAmb>1</tpAmb>"));
    EXPECT_FALSE(ssl->VerificarAssinatura(alterado, erro, c.inf));
    EXPECT_EQ(erro, "DigestValue não confere com o conteúdo assinado");

    // A second element with the signed Id (the signed part kept aside, another one read) is refused.
    const QString id = QRegularExpression(QStringLiteral("<%1[^>]* Id=\"([^\"]+)\"").arg(c.inf)).match(assinado).captured(1);
    ASSERT_FALSE(id.isEmpty());
    QString duplicado = assinado;
    // The extra element sits in another namespace, outside the signed element, so the digest would
    // still match. The refusal must come from the count of elements with that Id, which is why the
    // message is checked too.
    duplicado.replace(QStringLiteral("</%1>").arg(c.doc),
                      QStringLiteral("<Outro xmlns=\"urn:x\" Id=\"%1\"/></%2>").arg(id, c.doc));
    EXPECT_FALSE(ssl->VerificarAssinatura(duplicado, erro, c.inf));
    EXPECT_EQ(erro, QStringLiteral("Mais de um elemento com o Id %1").arg(id));
  }
}

// The digest setting picks the signature and digest methods; the Ids given go on Signature and SignatureValue.
TEST(DFeSSL, TheDigestSettingAndTheSignatureIdsShapeTheSignature)
{
  auto ssl = Facade();
  // This setting governs both the method of the signature and that of the reference digest.
  // Leaving it at the default gives SHA-1 for both.
  ssl->SSLDgst = dgstSHA256;
  const QString assinado = ssl->Assinar(NFCe(), QStringLiteral("NFe"), QStringLiteral("infNFe"), {}, {},
                                        QStringLiteral("Ass1"), {}, QStringLiteral("Val1"));
  EXPECT_EQ(TDFeSSLXmlSignClass::ObterAlgoritmoDigest(assinado), dgstSHA256);
  // The SHA-256 digest method lives in the xmlenc namespace, while the RSA-SHA256 signature method
  // lives in xmldsig-more. Both addresses have to be right for another program to verify the
  // document.
  EXPECT_TRUE(assinado.contains(QLatin1String("<DigestMethod Algorithm=\"http://www.w3.org/2001/04/xmlenc#sha256\"")))
      << assinado.toStdString();
  EXPECT_TRUE(assinado.contains(QRegularExpression(QStringLiteral("<Signature [^>]*Id=\"Ass1\""))));
  EXPECT_TRUE(assinado.contains(QLatin1String("<SignatureValue Id=\"Val1\">")));
  ConfereComXmlsec(assinado, QStringLiteral("infNFe"), QStringLiteral("sha256-ids"));
  QString erro;
  EXPECT_TRUE(ssl->VerificarAssinatura(assinado, erro, QStringLiteral("infNFe"))) << erro;
}

// The signed element in surroundings that canonicalisation must carry into it or leave out: a namespace
// and an xml:lang declared above it, a prefixed attribute of that namespace inside, siblings before and
// after it, comments and processing instructions, default namespaces changed and undone below it.
QString NFCeComArredores()
{
  QString xml = NFCe();
  // The declarations are placed on NFe, above the signed infNFe. xsi is used by an attribute
  // inside it, so either canonical form has to bring that declaration along, while xml:lang is
  // inherited by the inclusive form alone.
  xml.replace(QStringLiteral("<NFe xmlns=\"%1\">").arg(QLatin1String(kNamespaceNFe)),
              QStringLiteral("<!-- emitida pelo caixa 1 --><NFe xmlns=\"%1\" "
                             "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xml:lang=\"pt-BR\">"
                             "<antes xmlns=\"urn:outro\" b=\"2\" a=\"1\"/>")
                  .arg(QLatin1String(kNamespaceNFe)));
  // The comment must not count in the digest and the processing instruction must. xsi:type depends
  // on the prefix declared on the root.
  xml.replace(QLatin1String("<ide>"), QLatin1String("<?marca caixa?><!-- ide --><ide xsi:type=\"tIde\">"));
  // obs switches the default namespace and y switches it off again with an empty one, so the
  // canonical form has to write xmlns="" at the right place.
  xml.replace(QLatin1String("<transp>"),
              QLatin1String("<obs xmlns=\"urn:outro\"><x>1</x><y xmlns=\"\">2</y></obs><transp>"));
  return xml;
}

// The digest of the element as the whole document's canonical form, walked node by node, gives it.
QString DigestNoDocumentoInteiro(const QString& assinado, const char* elemento, bool exclusivo)
{
  // A second route to the digest: the whole document is canonicalised with a filter that lets
  // through the nodes of one element. The result comes from the signed text alone and shares no
  // code with the signer. It uses SHA-1, so it fits signatures made with the default SSLDgst.
  const QByteArray texto = assinado.toUtf8();
  xmlDocPtr doc = xmlReadMemory(texto.constData(), int(texto.size()), nullptr, nullptr, XML_PARSE_NONET);
  // Unreadable text gives an empty digest, which can't equal a real one, so the caller's
  // comparison fails.
  if (!doc) return {};
  struct Alvo {
    const char* nome;
  } alvo{elemento};
  // Says whether a node belongs to the output: it climbs from the node to the document and accepts
  // when it or an ancestor has the wanted name. The name arrives through the user pointer because
  // a C callback can't capture.
  auto dentro = [](void* u, xmlNodePtr n, xmlNodePtr pai) -> int {
    // libxml2 passes namespace declarations through this parameter although their structure has no
    // parent link where a node has one, so climbing must start from the owning element given as
    // pai. Attributes are treated the same way.
    xmlNodePtr e = (n->type == XML_NAMESPACE_DECL || n->type == XML_ATTRIBUTE_NODE) ? pai : n;
    for (; e && e->type != XML_DOCUMENT_NODE; e = e->parent)
      if (e->type == XML_ELEMENT_NODE && xmlStrEqual(e->name, reinterpret_cast<const xmlChar*>(static_cast<Alvo*>(u)->nome)))
        return 1;
    return 0;
  };
  xmlOutputBufferPtr buf = xmlAllocOutputBuffer(nullptr);
  // The 0 leaves comments out, as the canonicalisation used for signing does, and the null list
  // names no prefixes for special treatment in the exclusive form.
  const int r = xmlC14NExecute(doc, dentro, &alvo, exclusivo ? XML_C14N_EXCLUSIVE_1_0 : XML_C14N_1_0, nullptr, 0, buf);
  QByteArray forma;
  // Copied before the buffer is closed, since closing frees the memory it points to. After a
  // failed canonicalisation forma stays empty.
  if (r >= 0) forma = QByteArray(reinterpret_cast<const char*>(xmlOutputBufferGetContent(buf)), int(xmlOutputBufferGetSize(buf)));
  xmlOutputBufferClose(buf);
  xmlFreeDoc(doc);
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  EVP_Digest(forma.constData(), size_t(forma.size()), md, &n, EVP_sha1(), nullptr);
  return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(md), int(n)).toBase64());
}

TEST(DFeSSL, TheSignedElementIsCanonicalisedAsInItsDocument)
{
  for (const bool exclusivo : {false, true}) {
    SCOPED_TRACE(exclusivo ? "exclusive" : "inclusive");
    auto ssl = Facade();
    ssl->SSLC14NMode = exclusivo ? cmC14N_EXCLUSIVE : cmC14N_1_0;
    const QString assinado = ssl->Assinar(NFCeComArredores(), QStringLiteral("NFe"), QStringLiteral("infNFe"));
    // Guards the setup: a replacement that found nothing would leave the plain document, and the
    // test would pass without trying any of the surroundings. It also shows that signing keeps
    // comments in the text.
    ASSERT_TRUE(assinado.contains(QLatin1String("<!-- ide -->"))) << assinado.toStdString();
    EXPECT_EQ(Valor(assinado, QStringLiteral("DigestValue")), DigestNoDocumentoInteiro(assinado, "infNFe", exclusivo));
    ConfereComXmlsec(assinado, QStringLiteral("infNFe"), exclusivo ? QStringLiteral("arredores-exc") : QStringLiteral("arredores"));
    QString erro;
    EXPECT_TRUE(ssl->VerificarAssinatura(assinado, erro, QStringLiteral("infNFe"))) << erro;
    // The language declared above is part of the inclusive form only.
    QString alterado = assinado;
    alterado.replace(QLatin1String("xml:lang=\"pt-BR\""), QLatin1String("xml:lang=\"en\""));
    // The inclusive form copies xml:lang from the root into the signed element, so the change
    // breaks the digest and false is expected; the exclusive form ignores it and the signature
    // stays valid. Hence the expected result equals exclusivo.
    EXPECT_EQ(ssl->VerificarAssinatura(alterado, erro, QStringLiteral("infNFe")), exclusivo) << erro;
  }
}

TEST(DFeSSL, SignedNfceKeepsItsDeclarationAndPassesTheSchema)
{
  auto ssl = Facade();
  const QString assinado = ssl->Assinar(NFCe(), QStringLiteral("NFe"), QStringLiteral("infNFe"));
  EXPECT_TRUE(assinado.startsWith(QLatin1String("<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFe")));
  // Single quotes and small letters still name UTF-8, so the declaration has to come back exactly
  // as written, not in the signer's own spelling.
  const QString outra = ssl->Assinar(QString(NFCe()).replace(QLatin1String("encoding=\"UTF-8\""),
                                                               QLatin1String("encoding='utf-8'")),
                                     QStringLiteral("NFe"), QStringLiteral("infNFe"));
  EXPECT_TRUE(outra.startsWith(QLatin1String("<?xml version=\"1.0\" encoding='utf-8'?><NFe"))) << outra.left(60);
  // Only a declaration naming UTF-8 within the first 50 characters is kept; any other gives way to the signer's.
  for (const QString& declaracao : {QStringLiteral("<?xml version=\"1.0\" encoding='ISO-8859-1'?>"),
                                    QStringLiteral("<?xml version=\"1.0\"") + QString(40, u' ') +
                                        QStringLiteral("encoding='utf-8'?>")}) {
    const QString assinadoOutra = ssl->Assinar(QString(NFCe()).replace(
                                                   QLatin1String("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"), declaracao),
                                               QStringLiteral("NFe"), QStringLiteral("infNFe"));
    EXPECT_TRUE(assinadoOutra.startsWith(QLatin1String("<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFe")))
        << assinadoOutra.left(80);
  }

  QString erro;
  const QString schema = PastaSchemas() + QStringLiteral("/nfe_v4.00.xsd");
  EXPECT_TRUE(ssl->Validar(assinado, schema, erro)) << erro;
  // With xNome gone the schema error may name the element that is absent or the one found in its
  // place, enderEmit, so either name is accepted.
  QString semEmitente = assinado;
  semEmitente.remove(QLatin1String("<xNome>EMPRESA TESTE LTDA</xNome>"));
  EXPECT_FALSE(ssl->Validar(semEmitente, schema, erro));
  EXPECT_TRUE(erro.contains(QLatin1String("xNome")) || erro.contains(QLatin1String("enderEmit"))) << erro;

  struct {
    QString arquivo;
    QString mensagem;
  } faltas[] = {{QString(), QStringLiteral("Arquivo de Schema não especificado")},
                {PastaSchemas() + QStringLiteral("/nada.xsd"),
                 QStringLiteral("Arquivo \n%1\nNão encontrado").arg(PastaSchemas() + QStringLiteral("/nada.xsd"))}};
  for (const auto& f : faltas) {
    // Starts with old text to show that Validar empties the message before it throws. A caller
    // that shows erro after an exception won't repeat an earlier one.
    erro = QStringLiteral("de antes");
    try {
      // A missing schema throws, whereas a document that breaks the schema returns false with a
      // message. The two mustn't be handled alike.
      ssl->Validar(assinado, f.arquivo, erro);
      ADD_FAILURE() << f.arquivo;
    } catch (const EKitDFeException& e) {
      EXPECT_EQ(e.Message(), f.mensagem);
    }
    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
  }
}

TEST(DFeSSL, TheHookBeforeSigningMaySuppressTheSignature)
{
  auto ssl = Facade();
  int chamadas = 0;
  // This hook looks at the arguments and leaves the text alone, so the normal signature follows.
  // Its checks show that the signer passes on the names, the path, the namespaces and the Id just
  // as the caller gave them.
  ssl->AntesDeAssinar = [&](QString&, const QString& doc, const QString& inf, const QString& no, const QString& ns,
                            const QString& id) {
    ++chamadas;
    EXPECT_EQ(doc, "NFe");
    EXPECT_EQ(inf, "infNFe");
    EXPECT_EQ(no, "./ds:Signature");
    EXPECT_EQ(ns, "xmlns:ds='http://www.w3.org/2000/09/xmldsig#'");
    EXPECT_EQ(id, "Ass1");
  };
  EXPECT_TRUE(ssl->Assinar(NFCe(), QStringLiteral("NFe"), QStringLiteral("infNFe"), QStringLiteral("./ds:Signature"),
                           QStringLiteral("xmlns:ds='http://www.w3.org/2000/09/xmldsig#'"), QStringLiteral("Ass1"))
                  .contains(QLatin1String("<SignatureValue>")));
  // This hook replaces the text through the reference, and that text is returned as it is, with no
  // signature added. An outside signer can be plugged in this way, and then carries the whole duty
  // of signing.
  ssl->AntesDeAssinar = [&](QString& xml, const QString&, const QString&, const QString&, const QString&,
                            const QString&) {
    ++chamadas;
    xml = QStringLiteral("<assinado/>");
  };
  EXPECT_EQ(ssl->Assinar(NFCe(), QStringLiteral("NFe"), QStringLiteral("infNFe")), "<assinado/>");
  // One call for each Assinar: the hook isn't run a second time for the text it replaced.
  EXPECT_EQ(chamadas, 2);
}

TEST(DFeSSL, TheStoreFolderIsChosenBySerialNumber)
{
  // StoreName is used as a folder of PFX files here. The names a.pfx and b.pfx fix the order
  // expected of the list: the company's certificate at index 0 and the other at index 1.
  const QString store = Certs().pasta + QStringLiteral("/store");
  QDir().mkpath(store);
  QFile::copy(Certs().empresa, store + QStringLiteral("/a.pfx"));
  QFile::copy(Certs().outraEmpresa, store + QStringLiteral("/b.pfx"));
  auto ssl = Facade();
  ssl->StoreName = store;
  // The files in the folder are opened with the password the facade already has, so they must
  // share kSenha.
  ssl->LerCertificadosStore();
  ASSERT_EQ(ssl->ListaCertificados().Count(), 2);
  const QString serieEmpresa = ssl->ListaCertificados().GetObject(0)->NumeroSerie;
  const QString serieOutra = ssl->ListaCertificados().GetObject(1)->NumeroSerie;
  EXPECT_EQ(ssl->ListaCertificados().GetObject(1)->CNPJ(), "11444777000161");

  // Setting a serial number empties the PFX file that Facade gave, so the certificate now comes
  // from the store folder.
  ssl->SetNumeroSerie(serieOutra.toLower());
  EXPECT_EQ(ssl->CertCNPJ(), "11444777000161");

  auto presenter = std::make_shared<bvtest::PresenterTeste>();
  // The presenter is global to the program: the former one is put back after the call so that
  // later tests don't get the scripted answers.
  const auto anterior = bv::ui::SetPresenter(presenter);
  // Answers to be given in turn: "0" matches no certificate and makes the selection ask again, and
  // the second one is the company's serial number.
  presenter->campos = {QStringLiteral("0"), serieEmpresa.toLower()};
  const QString escolhida = ssl->SelecionarCertificado();
  bv::ui::SetPresenter(anterior);
  EXPECT_EQ(escolhida, serieEmpresa);
  EXPECT_TRUE(ssl->CertificadoLido()) << "the chosen certificate is loaded at once";
  EXPECT_EQ(ssl->CertCNPJ(), "11222333000181");
  EXPECT_EQ(ssl->NumeroSerie(), escolhida);
  ASSERT_EQ(presenter->vistos.size(), 1u); // the unknown number was refused
  // The text of the question names the certificates on offer, so the user can copy a number from
  // it.
  EXPECT_TRUE(presenter->camposVistos.at(0).Rotulo.contains(QLatin1String("OUTRA EMPRESA SA")));
}

// A written lot, signed as the event service signs it, against the package's lot and detail schemas; read
// back as a bare signed event it carries its signature.
TEST(DFeSSL, SignedEventLotsPassTheEventSchemas)
{
  auto ssl = Facade();
  const QString chave = GerarChaveAcesso(35, bv::FromQDate(QDate(2025, 1, 15)), QStringLiteral("11222333000181"), 1,
                                         1, 1, 12345678, 65);
  // Each kind of event has its own lot schema and its own detail schema, besides the general lot
  // schema that both must meet.
  struct {
    TKitTipoEvento tipo;
    const char* lote;
    const char* detalhe;
  } casos[] = {{teCancelamento, "envEventoCancNFe_v1.00.xsd", "e110111_v1.00.xsd"},
               {teCancSubst, "envEventoCancSubst_v1.00.xsd", "e110112_v1.00.xsd"}};
  for (const auto& c : casos) {
    TEventoNFe lote;
    lote.Versao = QStringLiteral("1.00");
    lote.idLote = 7;
    // A reference into the lot, read again after the XML is written: e.id isn't set here, so the
    // check of the signature's URI depends on GerarXml having filled it.
    TInfEvento& e = lote.Evento.New()->InfEvento;
    e.chNFe = chave;
    e.CNPJ = QStringLiteral("11222333000181");
    e.tpAmb = taHomologacao;
    e.dhEvento = bv::Now();
    e.tpEvento = c.tipo;
    e.nSeqEvento = 1;
    e.detEvento.nProt = QStringLiteral("135250000000001");
    e.detEvento.xJust = QStringLiteral("Sem Retorno da Sefaz de Origem");
    e.detEvento.cOrgaoAutor = 35;
    e.detEvento.verAplic = QStringLiteral("1.0.0.0");
    // The key of the document that replaces the cancelled one, so it is built from other numbers
    // than chave.
    e.detEvento.chNFeRef = GerarChaveAcesso(35, bv::FromQDate(QDate(2025, 1, 15)), QStringLiteral("11222333000181"),
                                            1, 2, 9, 12345678, 65);
    ASSERT_TRUE(lote.GerarXml());
    EXPECT_TRUE(lote.ListaDeAlertas.isEmpty()) << lote.ListaDeAlertas.join(u'\n');
    // The root is the lot, but the signature belongs in evento. Passing the element names makes
    // the signer work on a part of the document instead of its root.
    const QString assinado = ssl->Assinar(lote.XmlEnvio, QStringLiteral("evento"), QStringLiteral("infEvento"));
    QString erro;
    for (const char* schema : {"envEvento_v1.00.xsd", c.lote})
      EXPECT_TRUE(ssl->Validar(assinado, PastaSchemas() + u'/' + QLatin1String(schema), erro)) << schema << ": " << erro;
    // The detail is cut out as text, and there it inherits its namespace from an element above. On
    // its own it has to declare it: "<detEvento" is 10 characters long, so the declaration goes in
    // right after the name. The pattern doesn't cross line breaks, so it needs the lot on one
    // line.
    QString detalhe = QRegularExpression(QStringLiteral("<detEvento .*</detEvento>")).match(assinado).captured(0);
    detalhe.insert(10, QStringLiteral(" xmlns=\"%1\"").arg(QLatin1String(kNamespaceNFe)));
    EXPECT_TRUE(ssl->Validar(detalhe, PastaSchemas() + u'/' + QLatin1String(c.detalhe), erro)) << c.detalhe << ": " << erro;
    EXPECT_TRUE(ssl->VerificarAssinatura(assinado, erro, QStringLiteral("infEvento"))) << erro;

    QString quebrado = assinado;
    // A letter where the schema wants a number proves that the lot schema is really applied and
    // that the passes above mean something.
    quebrado.replace(QLatin1String("<nSeqEvento>1</nSeqEvento>"), QLatin1String("<nSeqEvento>x</nSeqEvento>"));
    EXPECT_FALSE(ssl->Validar(quebrado, PastaSchemas() + u'/' + QLatin1String(c.lote), erro));

    // Cuts the single event out of the lot. The namespace is given because the cut text has to be
    // readable without the lot around it.
    QString evento = ExtrairGrupoDFeXml(assinado, QStringLiteral("evento"), QLatin1String(kNamespaceNFe));
    TEventoNFe lido;
    ASSERT_TRUE(lido.LerXMLFromString(evento));
    const TInfEventoCollectionItem& item = *lido.Evento.Items(0);
    EXPECT_EQ(item.InfEvento.tpEvento, c.tipo);
    EXPECT_EQ(item.signature.URI, u'#' + e.id);
    // Compares what was read back with the signed text itself, so a signature skipped by the
    // reader shows up as an empty value.
    EXPECT_EQ(item.signature.DigestValue, Valor(assinado, QStringLiteral("DigestValue")));
    EXPECT_EQ(item.signature.X509Certificate, ssl->DadosCertificado().DERBase64);
  }
}

// ---------------------------------------------------------------------------------------------------------
// HTTPS with the client certificate

struct Https : ::testing::Test {
  // GoogleTest builds a new fixture for each test, so requests and canned answers don't carry
  // over, while the certificates behind Certs() are shared.
  bvtest::fakes::FakeHttps servidor{Certs().ca};
  std::unique_ptr<TDFeSSL> ssl = Facade();
  void SetUp() override
  {
    // The server's certificate comes from the test CA, which the client has to be told to trust.
    // Demanding a client certificate is the normal case; tests that need the opposite turn it off
    // themselves.
    ssl->ArquivoCA = Certs().ca.Ca;
    servidor.ExigeCertificadoCliente(true);
  }
};

TEST_F(Https, PostsWithTheClientCertificate)
{
  bvtest::fakes::RespostaHttp r;
  r.Corpo = QStringLiteral("<retorno>ação</retorno>").toUtf8();
  servidor.Responde("POST", "/ws/NFeAutorizacao4.asmx", r);
  // Text goes out as UTF-8 and the answer is read as UTF-8, which the accents on both sides check.
  // The third argument is the SOAP action: it travels inside Content-Type, as SOAP 1.2 has it, not
  // in a header of its own.
  const QString resposta = ssl->Enviar(QStringLiteral("<soap>çã</soap>"), servidor.Url() + QStringLiteral("/ws/NFeAutorizacao4.asmx"),
                                       QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/NFeAutorizacao4"));
  EXPECT_EQ(resposta, QStringLiteral("<retorno>ação</retorno>"));
  ASSERT_EQ(servidor.requisicoes.Count(), 1u);
  const auto req = servidor.requisicoes.Todos().front();
  // Seen from the server's side: the certificate was actually presented in the handshake, not just
  // loaded by the facade.
  EXPECT_TRUE(req.SujeitoCliente.contains(QLatin1String("EMPRESA TESTE LTDA"))) << req.SujeitoCliente;
  EXPECT_EQ(req.Corpo, QStringLiteral("<soap>çã</soap>").toUtf8());
  EXPECT_TRUE(req.Cabecalho("Content-Type").startsWith("application/soap+xml; charset=utf-8"));
  EXPECT_TRUE(req.Cabecalho("Content-Type").contains("NFeAutorizacao4")) << req.Cabecalho("Content-Type").constData();
  EXPECT_EQ(ssl->HTTPResultCode(), 200);

  // No message: a GET.
  servidor.Responde("GET", "/consulta", r);
  ssl->Enviar(QString(), servidor.Url() + QStringLiteral("/consulta"), {});
  EXPECT_EQ(servidor.requisicoes.Todos().back().Metodo, "GET");
}

// An authorisation header goes with a send of the caller's thread; the send thread sends none.
TEST_F(Https, TheAuthorisationHeaderGoesOnlyWithASendOfTheCallersThread)
{
  bvtest::fakes::RespostaHttp r;
  r.Corpo = "<ok/>";
  servidor.Responde("POST", "/ws", r);
  for (const bool thread : {false, true}) {
    ssl->TimeOutPorThread = thread;
    // Ten whole seconds for the thread, long enough that the round with the thread doesn't fail
    // for lack of time.
    ssl->TimeOut = 10000;
    EXPECT_EQ(ssl->Enviar(QStringLiteral("<a/>"), servidor.Url() + QStringLiteral("/ws"), {}, {},
                          QStringLiteral("Bearer abc"), true),
              "<ok/>");
    EXPECT_EQ(servidor.requisicoes.Todos().back().Cabecalho("Authorization"), thread ? "" : "Bearer abc") << thread;
  }
}

// The plain requests take the bytes as they are and hand back the answer whatever its status.
TEST_F(Https, PlainGetAndPostKeepTheirBytesAndCheckNoStatus)
{
  bvtest::fakes::RespostaHttp r;
  r.Status = 500;
  // These two bytes aren't valid UTF-8, so any passage through text on the way out or back would
  // alter them. The 500 status shows that no exception is raised: callers must look at
  // HTTPResultCode themselves.
  r.Corpo = QByteArray("\xe7\xe3o");
  servidor.Responde("POST", "/bruto", r);
  EXPECT_EQ(ssl->HTTPPost(QByteArray("a\xe7\xe3o"), servidor.Url() + QStringLiteral("/bruto")), r.Corpo);
  EXPECT_EQ(servidor.requisicoes.Todos().back().Corpo, QByteArray("a\xe7\xe3o"));
  EXPECT_EQ(ssl->HTTPResultCode(), 500);
  servidor.Responde("GET", "/bruto", r);
  // An authorisation of an earlier send does not go with a plain request.
  bvtest::fakes::RespostaHttp ok;
  ok.Corpo = "<ok/>";
  servidor.Responde("POST", "/ok", ok);
  ssl->Enviar(QStringLiteral("<a/>"), servidor.Url() + QStringLiteral("/ok"), {}, {}, QStringLiteral("Bearer abc"));
  ASSERT_EQ(servidor.requisicoes.Todos().back().Cabecalho("Authorization"), "Bearer abc");
  EXPECT_EQ(ssl->HTTPGet(servidor.Url() + QStringLiteral("/bruto")), r.Corpo);
  EXPECT_EQ(servidor.requisicoes.Todos().back().Metodo, "GET");
  EXPECT_TRUE(servidor.requisicoes.Todos().back().Corpo.isEmpty());
  EXPECT_EQ(servidor.requisicoes.Todos().back().Cabecalho("Authorization"), "");
  // The header is set once more before the plain POST, because the GET above has already shown
  // that it is dropped, and the POST needs its own proof.
  ssl->Enviar(QStringLiteral("<a/>"), servidor.Url() + QStringLiteral("/ok"), {}, {}, QStringLiteral("Bearer abc"));
  EXPECT_EQ(ssl->HTTPPost(QByteArray("b"), servidor.Url() + QStringLiteral("/bruto")), r.Corpo);
  EXPECT_EQ(servidor.requisicoes.Todos().back().Cabecalho("Authorization"), "");
}

TEST_F(Https, FailuresCarryTheCodesAndTheAnswer)
{
  bvtest::fakes::RespostaHttp r;
  r.Status = 500;
  r.Corpo = "<falha/>";
  servidor.Responde("POST", "/ws", r);
  try {
    ssl->Enviar(QStringLiteral("<a/>"), servidor.Url() + QStringLiteral("/ws"), {});
    ADD_FAILURE();
  } catch (const EKitDFeException& e) {
    EXPECT_TRUE(e.Message().startsWith(QLatin1String("Erro Interno: 0\nErro HTTP: 500\nURL: https://localhost"))) << e.Message();
    EXPECT_TRUE(e.Message().endsWith(QLatin1String("<falha/>")));
    // The transport had no error of its own: its line is empty.
    EXPECT_EQ(e.Message(), QStringLiteral("Erro Interno: 0\nErro HTTP: 500\nURL: %1/ws\n\n<falha/>").arg(servidor.Url()));
  }
  // The false at the end turns the status check off, so the body of a 500 answer is returned like
  // any other.
  EXPECT_EQ(ssl->Enviar(QStringLiteral("<a/>"), servidor.Url() + QStringLiteral("/ws"), {}, {}, {}, false), "<falha/>");

  // Only 200, 201 and 202 are answers.
  for (const auto& [status, aceito] : {std::pair{201, true}, {202, true}, {203, false}, {400, false}}) {
    bvtest::fakes::RespostaHttp s;
    s.Status = status;
    s.Corpo = "<r/>";
    servidor.Responde("POST", "/status", s);
    try {
      EXPECT_EQ(ssl->Enviar(QStringLiteral("<a/>"), servidor.Url() + QStringLiteral("/status"), {}), "<r/>");
      EXPECT_TRUE(aceito) << status;
    } catch (const EKitDFeException& e) {
      EXPECT_FALSE(aceito) << status << ": " << e.Message();
      EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Erro Interno: 0\nErro HTTP: %1\n").arg(status))) << e.Message();
    }
  }

  // Without a certificate to present, nothing leaves the station.
  const size_t antes = servidor.requisicoes.Count();
  TDFeSSL semCertificado;
  semCertificado.SetSSLCryptLib(cryOpenSSL);
  semCertificado.SetSSLHttpLib(httpOpenSSL);
  semCertificado.ArquivoCA = Certs().ca.Ca;
  try {
    semCertificado.Enviar(QStringLiteral("<a/>"), servidor.Url() + QStringLiteral("/ws"), {});
    ADD_FAILURE() << "sent without a certificate";
  } catch (const EKitDFeException& e) {
    EXPECT_EQ(e.Message(), "DadosPFX, ArquivoPFX, URLPFX ou NumeroSerie não especificados !");
  }
  EXPECT_EQ(servidor.requisicoes.Count(), antes);
}

// A send that presents no certificate loads none: a facade without a source still sends.
TEST_F(Https, ASendWithoutTheClientCertificateLoadsNone)
{
  // The server must drop its demand, otherwise the handshake would fail for a reason this test
  // isn't about.
  servidor.ExigeCertificadoCliente(false);
  bvtest::fakes::RespostaHttp r;
  r.Corpo = "<ok/>";
  servidor.Responde("POST", "/ws", r);
  TDFeSSL semFonte;
  semFonte.SetSSLCryptLib(cryOpenSSL);
  semFonte.SetSSLHttpLib(httpOpenSSL);
  semFonte.ArquivoCA = Certs().ca.Ca;
  semFonte.UseCertificateHTTP = false;
  EXPECT_EQ(semFonte.Enviar(QStringLiteral("<a/>"), servidor.Url() + QStringLiteral("/ws"), {}), "<ok/>");
  EXPECT_FALSE(semFonte.CertificadoLido());
  ASSERT_EQ(servidor.requisicoes.Count(), 1u);
  EXPECT_TRUE(servidor.requisicoes.Todos().front().SujeitoCliente.isEmpty());
}

TEST_F(Https, AnUntrustedServerOrAMissingClientCertificateIsRefused)
{
  // The client now trusts an authority that didn't sign the server's certificate, so the handshake
  // has to fail and the request must not reach the server.
  ssl->ArquivoCA = Certs().outraCa;
  try {
    ssl->Enviar(QStringLiteral("<a/>"), servidor.Url() + QStringLiteral("/ws"), {});
    ADD_FAILURE() << "an untrusted server was accepted";
  } catch (const EKitDFeException& e) {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("não é confiável"))) << e.Message();
  }
  EXPECT_EQ(servidor.requisicoes.Count(), 0u);

  // Only https: the same server asked in plain http is not even contacted.
  ssl->ArquivoCA = Certs().ca.Ca;
  // The server notes the failed handshake on its own side, perhaps after the client has already
  // thrown. Waiting for it first makes the count below stable, so a rise would have to come from
  // the plain http attempt.
  ASSERT_TRUE(servidor.falhasTls.Espera(1)); // the refused handshake, as the server saw it
  const size_t falhas = servidor.falhasTls.Count();
  EXPECT_THROW(ssl->Enviar(QStringLiteral("<a/>"), QStringLiteral("http://localhost:%1/ws").arg(servidor.Port()), {}),
               EKitDFeException);
  EXPECT_EQ(servidor.requisicoes.Count(), 0u);
  EXPECT_EQ(servidor.falhasTls.Count(), falhas);

  // Trust is in order again, but the client presents nothing while the server insists on a
  // certificate, so the send must fail without a request being recorded.
  ssl->UseCertificateHTTP = false;
  EXPECT_THROW(ssl->Enviar(QStringLiteral("<a/>"), servidor.Url() + QStringLiteral("/ws"), {}), EKitDFeException);
  EXPECT_EQ(servidor.requisicoes.Count(), 0u);
  EXPECT_GE(servidor.falhasTls.Count(), 1u);
}

TEST_F(Https, ACertificateDownloadedFromAnAddress)
{
  servidor.ExigeCertificadoCliente(false);
  bvtest::fakes::RespostaHttp pfx;
  pfx.Corpo = Le(Certs().empresa);
  servidor.Responde("GET", "/cert.pfx", pfx);
  bvtest::fakes::RespostaHttp lixo;
  lixo.Corpo = "nada";
  servidor.Responde("GET", "/lixo.pfx", lixo);
  const QString copia = Certs().pasta + QStringLiteral("/baixado.pfx");
  QFile::remove(copia);

  // Builds a facade whose source is an address with arquivo as the local copy; with an empty
  // arquivo there is no copy and each load has to download. The two setters keep each other's
  // value. Nothing is fetched until the certificate is asked for.
  auto baixa = [&](const QString& caminho, const QString& arquivo) {
    auto s = std::make_unique<TDFeSSL>();
    s->SetSSLCryptLib(cryOpenSSL);
    s->SetSSLHttpLib(httpOpenSSL);
    s->ArquivoCA = Certs().ca.Ca;
    s->SetURLPFX(servidor.Url() + caminho);
    s->SetArquivoPFX(arquivo);
    s->SetSenha(kSenha);
    return s;
  };
  auto ok = baixa(QStringLiteral("/cert.pfx"), copia);
  EXPECT_EQ(ok->CertCNPJ(), "11222333000181");
  EXPECT_TRUE(ok->UseCertificateHTTP); // back after the download
  EXPECT_EQ(Le(copia), Le(Certs().empresa));
  ASSERT_EQ(servidor.requisicoes.Count(), 1u);
  // The download presents no client certificate, for the one it would present is the one being
  // fetched. UseCertificateHTTP is on by default, so it has to be off during this request and is
  // put back afterwards.
  EXPECT_TRUE(servidor.requisicoes.Todos().front().SujeitoCliente.isEmpty());

  // A local copy far from its expiry is used as it is.
  EXPECT_EQ(baixa(QStringLiteral("/cert.pfx"), copia)->CertCNPJ(), "11222333000181");
  EXPECT_EQ(servidor.requisicoes.Count(), 1u);

  // An expired copy: used while it was fetched today, fetched again once older; the company's certificate
  // must come back, never another company's.
  bvtest::fakes::RespostaHttp outra;
  outra.Corpo = Le(Certs().outraEmpresa);
  servidor.Responde("GET", "/outra.pfx", outra);
  // Puts the expired certificate in place of the copy and dates the file so many days back, since
  // the age of the file decides whether a new download is tried. ASSERT inside a lambda leaves
  // just the lambda, not the test. setFileTime needs an open file, hence the open.
  auto copiaVencida = [&](int diasAtras) {
    QFile::remove(copia);
    ASSERT_TRUE(QFile::copy(Certs().vencida, copia));
    QFile f(copia);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addDays(-diasAtras), QFileDevice::FileModificationTime));
  };
  // Expired, but dated today: the copy is used as it is and the request count stays at 1, which
  // avoids a download at every load when the address still serves the old certificate.
  copiaVencida(0);
  EXPECT_EQ(bv::ToQDate(baixa(QStringLiteral("/cert.pfx"), copia)->CertDataVenc()), QDate(2020, 2, 1));
  EXPECT_EQ(servidor.requisicoes.Count(), 1u) << "fetched today: kept";
  copiaVencida(2);
  try {
    // Two days old, so a download is made. The CNPJ fetched is compared with the one in the
    // expired copy before the copy is overwritten, so a wrong address can't destroy it.
    baixa(QStringLiteral("/outra.pfx"), copia)->CarregarCertificado();
    ADD_FAILURE() << "another company's certificate was taken";
  } catch (const EKitDFeException& e) {
    EXPECT_EQ(e.Message(),
              QStringLiteral("CNPJ do Certificado obtido de %1/outra.pfx é diferente do CNPJ atual").arg(servidor.Url()));
  }
  EXPECT_EQ(Le(copia), Le(Certs().vencida)) << "the copy is not replaced by the refused download";
  EXPECT_EQ(baixa(QStringLiteral("/cert.pfx"), copia)->CertCNPJ(), "11222333000181");
  EXPECT_EQ(Le(copia), Le(Certs().empresa)) << "the older copy is replaced by the download";
  // One request from the first load, one for the refused certificate and one for the renewal; the
  // loads in between used the copy.
  EXPECT_EQ(servidor.requisicoes.Count(), 3u);

  struct {
    const char* caminho;
    QString mensagem;
  } falhas[] = {{"/nenhum.pfx", QStringLiteral("Http erro 404, baixando Certificado de %1/nenhum.pfx").arg(servidor.Url())},
                {"/lixo.pfx", QStringLiteral("Certificado obtido de %1/lixo.pfx é inválido").arg(servidor.Url())},
                {"/vazio.pfx", QStringLiteral("Certificado obtido de %1/vazio.pfx é inválido").arg(servidor.Url())}};
  servidor.Responde("GET", "/vazio.pfx", bvtest::fakes::RespostaHttp());
  // No copy to fall back on, so each fault reaches the caller: an HTTP error carries its status,
  // while contents that are no PFX, or are empty, count as an invalid certificate. The facade
  // stays unloaded after each.
  for (const auto& f : falhas) {
    auto s = baixa(QString::fromLatin1(f.caminho), {});
    try {
      s->CarregarCertificado();
      ADD_FAILURE() << f.caminho;
    } catch (const EKitDFeException& e) {
      EXPECT_EQ(e.Message(), f.mensagem);
    }
    EXPECT_FALSE(s->CertificadoLido());
  }

  // 201 and 202 bring the certificate as 200 does; 203 is an error.
  for (const int status : {201, 202, 203}) {
    SCOPED_TRACE(status);
    bvtest::fakes::RespostaHttp r;
    r.Status = status;
    r.Corpo = Le(Certs().empresa);
    const QString caminho = QStringLiteral("/status%1.pfx").arg(status);
    servidor.Responde("GET", caminho.toLatin1(), r);
    auto s = baixa(caminho, {});
    try {
      EXPECT_EQ(s->CertCNPJ(), "11222333000181");
      // Reached only when the download was accepted, so it fails if 203 brings a certificate; the
      // catch does the opposite check for 201 and 202.
      EXPECT_NE(status, 203);
    } catch (const EKitDFeException& e) {
      EXPECT_EQ(status, 203);
      EXPECT_EQ(e.Message(), QStringLiteral("Http erro 203, baixando Certificado de %1%2").arg(servidor.Url(), caminho));
    }
  }

  // A facade that presents no certificate keeps presenting none after the download.
  auto semCertificado = baixa(QStringLiteral("/cert.pfx"), {});
  // The download turns the setting off for its own request. It must restore the value it found,
  // false here, and not simply switch it on.
  semCertificado->UseCertificateHTTP = false;
  EXPECT_EQ(semCertificado->CertCNPJ(), "11222333000181");
  EXPECT_FALSE(semCertificado->UseCertificateHTTP);
}

// A local copy is used as it stands while more than 15 whole days are left before it expires: with 16 it is
// kept, with exactly 15 it is fetched again (the copy dated two days back, so that its date does not decide).
TEST_F(Https, ALocalCopyWithFifteenDaysLeftIsFetchedAgain)
{
  servidor.ExigeCertificadoCliente(false);
  bvtest::fakes::RespostaHttp pfx;
  pfx.Corpo = Le(Certs().empresa);
  servidor.Responde("GET", "/cert.pfx", pfx);
  const QString copia = Certs().pasta + QStringLiteral("/prazo.pfx");
  const struct {
    int dias;
    bool baixa;
  } casos[] = {{16, false}, {15, true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.dias);
    QDate hoje;
    bool baixou = false;
    do { // a day that turns meanwhile moves the bound: the case runs again
      hoje = QDate::currentDate();
      // A certificate that ends so many days from today: with 1 March 2025 and 16 days the end is
      // 20250317120000Z. It carries the same CNPJ as the one served, so a renewal passes the
      // comparison of companies and the remaining days alone decide.
      const QString gerado =
          Certs().Pfx(QStringLiteral("prazo%1").arg(c.dias), QStringLiteral("/C=BR/CN=EMPRESA TESTE LTDA:11222333000181"),
                      QStringLiteral("20200101000000Z"), hoje.addDays(c.dias).toString(QStringLiteral("yyyyMMdd")) +
                                                             QStringLiteral("120000Z"));
      QFile::remove(copia);
      ASSERT_TRUE(QFile::copy(gerado, copia));
      {
        // The inner block closes the file before the facade reads it, and the date two days back
        // rules out the "fetched today" exception.
        QFile f(copia);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addDays(-2), QFileDevice::FileModificationTime));
      }
      const auto antes = servidor.requisicoes.Count();
      TDFeSSL s;
      s.SetSSLCryptLib(cryOpenSSL);
      s.SetSSLHttpLib(httpOpenSSL);
      s.ArquivoCA = Certs().ca.Ca;
      s.SetURLPFX(servidor.Url() + QStringLiteral("/cert.pfx"));
      s.SetArquivoPFX(copia);
      s.SetSenha(kSenha);
      s.CarregarCertificado();
      // A request at the server is the evidence of a download. Counting from antes keeps the
      // rounds apart, including those that are run again.
      baixou = servidor.requisicoes.Count() > antes;
    } while (QDate::currentDate() != hoje);
    EXPECT_EQ(baixou, c.baixa);
    // The generated PFX differs from the served one, so equal bytes mean the copy was replaced,
    // and that must go together with a download.
    EXPECT_EQ(Le(copia) == Le(Certs().empresa), c.baixa) << "the copy replaced by the download";
  }
}

TEST_F(Https, TheSendThreadGivesUpAtItsDeadline)
{
  // The thread is given the whole seconds of TimeOut.
  for (const auto& [timeOut, segundos] : {std::pair{5000, 5}, {5999, 5}, {1000, 1}, {999, 0}, {0, 0}})
    EXPECT_EQ(SegundosDoPrazo(timeOut), segundos) << timeOut;
  bvtest::fakes::RespostaHttp lenta;
  lenta.Corpo = "<tarde/>";
  // The server holds this answer back, so the send can end only through a time-out and the test
  // doesn't depend on a delay of its own.
  lenta.Retida = true;
  servidor.Responde("POST", "/lenta", lenta);
  bvtest::fakes::RespostaHttp rapida;
  rapida.Corpo = "<pronto/>";
  servidor.Responde("POST", "/rapida", rapida);
  ssl->TimeOutPorThread = true;
  ssl->TimeOut = 999; // whole seconds: none
  try {
    ssl->Enviar(QStringLiteral("<a/>"), servidor.Url() + QStringLiteral("/lenta"), {});
    ADD_FAILURE() << "no time-out";
  } catch (const EKitDFeExceptionTimeOut& e) {
    EXPECT_EQ(e.Message(), "Timeout - Não foi possível obter a resposta do servidor");
  }
  // The send given up does not hold the next one back.
  ssl->TimeOut = 10000;
  // The thread given up on may still be waiting for its answer. The next send must have its own
  // state, both through a new thread and, below, directly on the caller's thread.
  EXPECT_EQ(ssl->Enviar(QStringLiteral("<a/>"), servidor.Url() + QStringLiteral("/rapida"), {}), "<pronto/>");
  ssl->TimeOutPorThread = false;
  EXPECT_EQ(ssl->Enviar(QStringLiteral("<a/>"), servidor.Url() + QStringLiteral("/rapida"), {}), "<pronto/>");
  ssl->TimeOutPorThread = true;

  // Without the thread the transport's own time-out ends the send: the server had read the request, so its
  // code is the one of an answer that did not come in time.
  ssl->TimeOutPorThread = false;
  // Without the thread the milliseconds count as they are, so 300 is a real limit here, not zero
  // seconds. The exception has the same type as the thread's but another text, starting with the
  // transport's code.
  ssl->TimeOut = 300;
  try {
    ssl->Enviar(QStringLiteral("<a/>"), servidor.Url() + QStringLiteral("/lenta"), {});
    ADD_FAILURE() << "no time-out";
  } catch (const EKitDFeExceptionTimeOut& e) {
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Erro Interno: %1\n").arg(bv::net::kTempoEsgotadoAposPedido)))
        << e.Message();
  }

  // A refusal inside the send thread comes back with its text.
  ssl->TimeOutPorThread = true;
  // Enough time for the thread to finish, so what comes back is the refusal and not a time-out.
  ssl->TimeOut = 10000;
  bvtest::fakes::RespostaHttp recusa;
  recusa.Status = 500;
  recusa.Corpo = "<falha/>";
  servidor.Responde("POST", "/recusa", recusa);
  try {
    ssl->Enviar(QStringLiteral("<a/>"), servidor.Url() + QStringLiteral("/recusa"), {});
    ADD_FAILURE() << "a refusal taken for an answer";
  } catch (const EKitDFeException& e) {
    // An exception can't cross threads by itself: its text is carried over and thrown again on the
    // caller's side with a prefix, the rest being the same layout as for a direct send.
    EXPECT_TRUE(e.Message().startsWith(QLatin1String("Erro na thread de envio: Erro Interno: 0\nErro HTTP: 500\n")))
        << e.Message();
    EXPECT_TRUE(e.Message().endsWith(QLatin1String("<falha/>"))) << e.Message();
    EXPECT_EQ(e.Message(),
              QStringLiteral("Erro na thread de envio: Erro Interno: 0\nErro HTTP: 500\nURL: %1/recusa\n\n<falha/>")
                  .arg(servidor.Url()));
  }
  ssl->TimeOutPorThread = false;

  // A send thread without its facade, message or address is refused before it starts.
  const struct {
    // The empty message is refused here although Enviar without a message makes a GET on the
    // caller's thread. The check is in the constructor, so no thread exists yet when it throws.
    TDFeSSL* facade;
    QString mensagem, url;
  } invalidos[] = {{ssl.get(), QString(), servidor.Url()},
                   {ssl.get(), QStringLiteral("<a/>"), QString()},
                   {nullptr, QStringLiteral("<a/>"), servidor.Url()}};
  for (const auto& c : invalidos) {
    try {
      TDFeSendThread t(c.facade, c.mensagem, c.url, {}, {});
      ADD_FAILURE() << qPrintable(c.mensagem) << ' ' << qPrintable(c.url);
    } catch (const EKitDFeException& e) {
      EXPECT_EQ(e.Message(), "TDFeSendThread, parâmetros inválidos");
    }
  }
}

} // namespace

} // namespace test_KitDFeSSL
