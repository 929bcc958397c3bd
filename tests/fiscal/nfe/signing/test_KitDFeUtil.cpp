#include "fiscal/nfe/signing/KitDFeUtil.h"

#include "platform/xml/KitExceptions.h"
#include "support/bvTestPrint.h"

#include <QDate>

#include <gtest/gtest.h>

namespace test_KitDFeUtil {

using namespace kit;

namespace {

TEST(Validadores, StateCodesAndAbbreviations)
{
  for (int uf : {12, 27, 16, 13, 29, 23, 53, 32, 52, 21, 51, 50, 31, 15, 25, 41, 26, 22, 33, 24, 43, 11, 14, 42,
                 35, 28, 17, 90, 91})
    EXPECT_TRUE(ValidarCodigoUF(uf)) << uf;
  for (int uf : {0, 10, 18, 30, 54, 89, 92, 99, -35}) EXPECT_FALSE(ValidarCodigoUF(uf)) << uf;

  for (const char* uf : {"SP", "EX", "DF", "TO", "AC"}) EXPECT_TRUE(ValidarUF(QLatin1String(uf))) << uf;
  for (const char* uf : {"sp", "", "XX", "SP ", ".SP", "S"}) EXPECT_FALSE(ValidarUF(QLatin1String(uf))) << uf;
}

TEST(Validadores, PeriodAndNumbers)
{
  struct {
    const char* texto;
    bool valido;
  } periodos[] = {{"2412", true}, {"0001", true}, {"9901", true}, {"2413", false}, {"2400", false},
                  {"24A1", false}, {"241", false}, {"24012", false}, {"", false}};
  for (const auto& p : periodos) EXPECT_EQ(ValidarPeriodoAAMM(QLatin1String(p.texto)), p.valido) << p.texto;
}

TEST(Validadores, Documents)
{
  struct Caso {
    const char* doc;
    bool cnpj, cpf, cnpjOuCpf;
  } casos[] = {
      {"11.222.333/0001-81", true, false, true},
      {"11222333000181", true, false, true},
      {"11222333000182", false, false, false},
      {"12ABC34501DE35", true, false, true},     // alphanumeric CNPJ
      {"12.abc.345/01de-35", true, false, true}, // letters in lower case count as upper case
      {"00000000000000", false, false, false},
      {"123.456.789-09", false, true, true},
      {"12345678909", false, true, true},
      {"12345678900", false, false, false},
      {"11111111111", false, false, false},
      {"", false, false, false},
      // characters outside the document rule refuse it, whatever the digits are
      {"123*456*789*09", false, false, false},
      {"11 222 333 0001 81", false, false, false},
      {"11_222_333/0001-81", false, false, false},
      {"12.abc.345/01de-35!", false, false, false},
  };
  for (const Caso& c : casos) {
    const QString d = QLatin1String(c.doc);
    EXPECT_EQ(ValidarCNPJ(d), c.cnpj) << c.doc;
    EXPECT_EQ(ValidarCPF(d), c.cpf) << c.doc;
    EXPECT_EQ(ValidarCNPJouCPF(d), c.cnpjOuCpf) << c.doc;
  }
}

TEST(Validadores, StateRegistrationGoesToTheValidatorOfItsState)
{
  EXPECT_TRUE(ValidarInscricaoEstadual(QStringLiteral("110.042.490.114"), QStringLiteral("SP")));
  EXPECT_TRUE(ValidarInscricaoEstadual(QStringLiteral("ISENTO"), QStringLiteral("SP")));
  EXPECT_FALSE(ValidarInscricaoEstadual(QStringLiteral("110.042.490.114"), QStringLiteral("MG")));
  EXPECT_FALSE(ValidarInscricaoEstadual(QStringLiteral("110.042.490.115"), QStringLiteral("SP")));
  EXPECT_FALSE(ValidarInscricaoEstadual(QString(), QStringLiteral("SP")));
}

TEST(Validadores, Suframa)
{
  struct {
    const char* texto;
    bool valido;
  } casos[] = {{"100110231", true}, {"10.0110.231", true}, {"200010107", true}, {"100110232", false},
               {"10011023", false}, {"", false}};
  for (const auto& c : casos) EXPECT_EQ(ValidarInscricaoSUFRAMA(QLatin1String(c.texto)), c.valido) << c.texto;
}

TEST(Validadores, MunicipalityCodes)
{
  struct {
    int codigo;
    bool valido;
  } casos[] = {
      {3550308, true},  {3304557, true},  {5300108, true},  {9999999, true},
      {3550307, false}, {2201919, true},  {2201918, false}, // shares its first six digits with a listed code
      {5203962, true},  {5203961, false}, {3500002, false}, // digits 3-6 are 0000
      {1000008, false},                                     // state 10
      {355030, false},  {35503080, false}, {0, false},      {-3550308, false},
  };
  for (const auto& c : casos) EXPECT_EQ(ValidarCodigoMunicipio(c.codigo), c.valido) << c.codigo;
}

TEST(Validadores, CountryCodes)
{
  struct {
    int codigo;
    int16_t resultado;
  } casos[] = {{1058, 1}, {132, 1}, {9946, 1}, {19, 0}, {18, -1}, {0, 0}, {1, -1}, {1057, -1}, {12345, -1},
               {11058, 1}}; // its last four digits are listed
  for (const auto& c : casos) EXPECT_EQ(ValidarCodigoPais(c.codigo), c.resultado) << c.codigo;
}

TEST(Validadores, ReferencedModelAndServiceList)
{
  EXPECT_TRUE(ValidarModeloNFReferenciada(1, 3.1));
  EXPECT_FALSE(ValidarModeloNFReferenciada(2, 3.1));
  EXPECT_TRUE(ValidarModeloNFReferenciada(2, 4.0));
  EXPECT_FALSE(ValidarModeloNFReferenciada(4, 4.0));

  int validos = 0;
  for (int i = -10; i <= 5000; ++i) validos += ValidarItemListaServico(i);
  EXPECT_EQ(validos, 193);
  for (int i : {101, 108, 423, 1706, 1708, 4001}) EXPECT_TRUE(ValidarItemListaServico(i)) << i;
  for (int i : {0, 100, 109, 301, 714, 1707, 4002}) EXPECT_FALSE(ValidarItemListaServico(i)) << i;
}

// Module-11 digit with weights 2 to 9 from the right.
QString ComDv(const QString& s)
{
  int soma = 0, peso = 2;
  for (qsizetype i = s.size() - 1; i >= 0; --i) {
    soma += (s.at(i).unicode() - '0') * peso;
    peso = peso == 9 ? 2 : peso + 1;
  }
  const int r = soma % 11;
  return s + QString::number(r < 2 ? 0 : 11 - r);
}

TEST(Validadores, ExportRegistrationAndDrawbackFollowTheCurrentYear)
{
  const int y = QDate::currentDate().year() % 100;
  auto ano = [](int a) { return QStringLiteral("%1").arg(((a % 100) + 100) % 100, 2, 10, QLatin1Char('0')); };

  struct Caso {
    QString texto;
    bool valido;
  } registros[] = {
      {QString(), true},
      {QStringLiteral("000000000000"), true},
      {ano(y) + QStringLiteral("0000000001"), true},
      {ano(y + 1) + QStringLiteral("1234567999"), true},
      {ano(y - 1) + QStringLiteral("0000000001"), true},
      {ano(y - 2) + QStringLiteral("0000000001"), false},
      {ano(y) + QStringLiteral("0000000000"), false},
      {ano(y) + QStringLiteral("000000001"), false},   // 11 digits
      {ano(y) + QStringLiteral("00000000001"), false}, // 13 digits
      {ano(y) + QStringLiteral("00000000A1"), false},
  };
  for (const Caso& c : registros) EXPECT_EQ(ValidarRegistroExportacao(c.texto), c.valido) << c.texto.toStdString();

  const QString ato = ComDv(ano(y) + QStringLiteral("123456"));
  QString atoErrado = ato;
  atoErrado[8] = QChar('0' + (ato.at(8).unicode() - '0' + 1) % 10);
  Caso atos[] = {
      {ato, true},
      {QStringLiteral("20") + ato, true}, // 11 digits: the last nine
      {ato.left(2) + u'.' + ato.mid(2, 3) + u'-' + ato.mid(5), true},
      {ComDv(ano(y + 2) + QStringLiteral("000001")), true},
      {ComDv(ano(y - 3) + QStringLiteral("000001")), false},
      {atoErrado, false},
      {ato.left(8), false},
  };
  for (const Caso& c : atos) EXPECT_EQ(ValidarAtoDrawback(c.texto), c.valido) << c.texto.toStdString();
}

TEST(Validadores, RecopiAndNve)
{
  struct {
    const char* texto;
    bool valido;
  } recopi[] = {{"20101201123456789063", true}, {"2010.1201.1234.5678.9063", true},
                {"20101201123456789064", false}, {"20101201123456789053", false}, {"2010120112345678906", false}};
  for (const auto& c : recopi) EXPECT_EQ(ValidarNumeroRECOPI(QLatin1String(c.texto)), c.valido) << c.texto;

  struct {
    const char* texto;
    bool valido;
  } nve[] = {{"AA0001", true}, {"zb1234", true}, {"A10001", false}, {"AA001", false}, {"AA00011", false},
             {"ÁA0001", false}, {"", false}};
  for (const auto& c : nve) EXPECT_EQ(ValidarCodigoNVE(QString::fromUtf8(c.texto)), c.valido) << c.texto;
}

TEST(Validadores, StreetNumber)
{
  struct {
    bool ajustar;
    const char* in;
    const char* out;
  } casos[] = {{true, " 7 ", "007"}, {true, "12", "012"}, {true, "123", "123"}, {true, "12A", "12A"},
               {true, " 1/2 ", "1/2"}, {true, "", ""},    {false, " 7 ", "7"},   {false, "12", "12"}};
  for (const auto& c : casos)
    EXPECT_EQ(AjustarNumeroLogradouro(c.ajustar, QLatin1String(c.in)), QLatin1String(c.out)) << c.in;
}

TEST(DocumentHelpers, SignatureAndGroupCutOut)
{
  EXPECT_TRUE(XmlPossuiAssinatura(QStringLiteral("<NFe><Signature xmlns=\"x\"/></NFe>")));
  EXPECT_FALSE(XmlPossuiAssinatura(QStringLiteral("<ds:Signature/>")));
  EXPECT_FALSE(XmlPossuiAssinatura(QStringLiteral("<NFe><infNFe/></NFe>")));

  const QString ns = QStringLiteral("http://www.portalfiscal.inf.br/nfe");
  const QString decl = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  const QString nfe = QStringLiteral("<NFe xmlns=\"") + ns + QStringLiteral("\"><infNFe Id=\"NFe1\"><a>1</a></infNFe></NFe>");
  const QString proc = decl + QStringLiteral("<nfeProc versao=\"4.00\" xmlns=\"") + ns + QStringLiteral("\">") + nfe +
                       QStringLiteral("<protNFe><x/></protNFe></nfeProc>");
  EXPECT_EQ(ExtrairGrupoDFeXml(proc, QStringLiteral("NFe"), ns), decl + nfe);
  EXPECT_EQ(ExtrairGrupoDFeXml(proc.mid(decl.size()), QStringLiteral("NFe"), ns), nfe);

  // Without its own namespace (a prefix, other letter case): the namespace given is put on it.
  const QString prefixado = QStringLiteral("<p:nfeProc xmlns:p=\"u\"><p:nfe Id=\"1\"><p:a>1</p:a></p:nfe></p:nfeProc>");
  EXPECT_EQ(ExtrairGrupoDFeXml(prefixado, QStringLiteral("NFe"), ns),
            QStringLiteral("<NFe xmlns=\"") + ns + QStringLiteral("\"><p:a>1</p:a></NFe>"));
  EXPECT_EQ(ExtrairGrupoDFeXml(proc, QStringLiteral("retEvento"), ns), QString());
}

TEST(DocumentHelpers, HashCsrtOfTheTechnicalNoteExample)
{
  const QString h = CalcularHashCSRT(QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO"),
                                     QStringLiteral("41180678393592000146558900000006041028190697"));
  EXPECT_EQ(h, QStringLiteral("aWv6LeEM4X6u4+qBI2OYZ8grigw="));
  EXPECT_EQ(h.size(), 28);
}

TEST(DocumentHelpers, SignatureTemplate)
{
  const QString sha1 = GerarElementoSignature(QStringLiteral("NFe123"), true, QString(), dgstSHA1, QString(), false);
  EXPECT_EQ(sha1,
            QStringLiteral("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
                           "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\" />"
                           "<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\" />"
                           "<Reference URI=\"#NFe123\"><Transforms>"
                           "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\" />"
                           "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\" />"
                           "</Transforms><DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\" />"
                           "<DigestValue></DigestValue></Reference></SignedInfo><SignatureValue></SignatureValue>"
                           "<KeyInfo><X509Data><X509Certificate></X509Certificate></X509Data></KeyInfo></Signature>"));

  const QString sha256 = GerarElementoSignature(QString(), false, QStringLiteral(" Id=\"S1\""), dgstSHA256,
                                                QStringLiteral(" Id=\"V1\""), true);
  EXPECT_TRUE(sha256.startsWith(QStringLiteral("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\" Id=\"S1\">")));
  EXPECT_TRUE(sha256.contains(QStringLiteral("<Reference URI=\"\">")));
  EXPECT_TRUE(sha256.contains(QStringLiteral("xmldsig-more#rsa-sha256\" />")));
  EXPECT_TRUE(sha256.contains(QStringLiteral("<DigestMethod Algorithm=\"http://www.w3.org/2001/04/xmlenc#sha256\" />")));
  EXPECT_EQ(sha256.count(QStringLiteral("http://www.w3.org/2001/10/xml-exc-c14n#")), 2);
  EXPECT_TRUE(sha256.contains(QStringLiteral("<SignatureValue Id=\"V1\"></SignatureValue><KeyInfo></KeyInfo>")));
  EXPECT_TRUE(GerarElementoSignature(QString(), false, QString(), dgstSHA512, QString(), false)
                  .contains(QStringLiteral("xmlenc#sha512")));
}

TEST(DocumentHelpers, SignatureUri)
{
  const QString xml = QStringLiteral("<NFe><infNFe versao=\"4.00\" Id=\"NFe3519\"><ide Id=\"x\"/></infNFe></NFe>");
  EXPECT_EQ(ExtrairURIAssinatura(xml, QStringLiteral("infNFe")), QStringLiteral("NFe3519"));
  EXPECT_EQ(ExtrairURIAssinatura(xml, QStringLiteral("ide")), QStringLiteral("x"));
  EXPECT_EQ(ExtrairURIAssinatura(xml, QStringLiteral("infNFe"), QStringLiteral("versao")), QStringLiteral("4.00"));
  EXPECT_EQ(ExtrairURIAssinatura(xml, QStringLiteral("evento")), QString());
  EXPECT_EQ(ExtrairURIAssinatura(QStringLiteral("<a b=\"1\"/>")), QString());
  const struct {
    QString xml;
    const char* mensagem;
  } semAspas[] = {{QStringLiteral("<a Id=x/>"), "Não encontrei inicio do URI: aspas inicial"},
                  {QStringLiteral("<a Id=\"x/>"), "Não encontrei inicio do URI: aspas final"}};
  for (const auto& c : semAspas) {
    try {
      ExtrairURIAssinatura(c.xml, QStringLiteral("a"));
      ADD_FAILURE() << "a missing quote raises: " << c.xml.toStdString();
    } catch (const EKitDFeException& e) {
      EXPECT_EQ(e.Message(), QString::fromUtf8(c.mensagem));
    }
  }
}

} // namespace

} // namespace test_KitDFeUtil
