/*
 * Builds and reads back the text that joins a signed document with its authorisation protocol. For
 * writing, XML_DFe and XML_prot go into a TProcDFe and GerarXML returns one string, which is
 * compared byte for byte or expected empty. For reading, Ler fills a TNFe from such a string and
 * the protocol's values are looked up in its procNFe. The tests share one golden document and the
 * helpers below, so the golden file's access key, item count and signature are fixed by the
 * expectations here.
 */
#include "LeitorTeste.h"

#include "platform/rtl/DateTime.h"
#include "platform/xml/KitExceptions.h"

namespace test_reader_proc {

using namespace kit;
using namespace kit::nfe;
using namespace leitor;

// The processed document: a signed NF-e joined with its authorisation protocol, and read back.
namespace {

// The whole attribute, name and quotes included, because GerarXML puts this text into the group's
// start tag as it stands.
const QString kNameSpace = QStringLiteral("xmlns=\"http://www.portalfiscal.inf.br/nfe\"");

QString Protocolo(const QString& infProt)
{
  return QStringLiteral("<protNFe versao=\"4.00\"><infProt Id=\"ID135250000012345\">%1</infProt></protNFe>")
      .arg(infProt);
}

// The reading tests compare these values one by one. The tpAmb element must keep exactly this
// spelling, since a later test removes that piece of text to get a protocol without environment.
const QString kInfProt =
    QStringLiteral("<tpAmb>2</tpAmb><verAplic>SP_NFCE_PL_009_V400</"
                   "verAplic><chNFe>35250311222333000181650010000001011202504111</chNFe>"
                   "<dhRecbto>2025-03-10T14:31:02-03:00</dhRecbto><nProt>135250000012345</nProt>"
                   "<digVal>bWVyY2VhcmlhIGJvbSBwcmVjbz0=</digVal><cStat>100</cStat><xMotivo>Autorizado o uso "
                   "da NF-e</xMotivo>"
                   "<cMsg>7</cMsg><xMsg>Mensagem da SEFAZ</xMsg>");

// The arguments are the version, the namespace text, the tag of the group to write and the tag of
// the document to look for in XML_DFe.
TProcDFe Construtor()
{
  return TProcDFe(QStringLiteral("4.00"), kNameSpace, QStringLiteral("nfeProc"), QStringLiteral("NFe"));
}

} // namespace

TEST(ReaderProc, TheProcessedDocumentHoldsTheSignedDocumentByteForByteThenTheProtocol)
{
  const QString nfe = QString::fromUtf8(Golden(QStringLiteral("nfce-simples-nacional.xml")));
  TProcDFe p = Construtor();
  // The XML declaration put in front is missing from the expected result: copying starts at the
  // document's own start tag, so no declaration lands in the middle of the wrapper.
  p.XML_DFe = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + nfe;
  p.XML_prot = Protocolo(kInfProt);
  const QString proc = p.GerarXML();
  EXPECT_EQ(proc, QStringLiteral("<nfeProc ") + kNameSpace + QStringLiteral(" versao=\"4.00\">") + nfe +
                      p.XML_prot + QStringLiteral("</nfeProc>"));
  // The copy ends at the first end tag after the opening: a second document behind it stays out.
  p.XML_DFe = nfe + nfe;
  EXPECT_EQ(p.GerarXML(), proc);
  // The group's name, namespace text and version are the ones the wrapper was made with.
  TProcDFe outro(QStringLiteral("3.10"), QStringLiteral("xmlns=\"urn:y\""), QStringLiteral("procNFe"), QStringLiteral("NFe"));
  // The document is still found because the fourth argument is NFe again; only the surrounding
  // group changes.
  outro.XML_DFe = nfe;
  outro.XML_prot = p.XML_prot;
  EXPECT_EQ(outro.GerarXML(), QStringLiteral("<procNFe xmlns=\"urn:y\" versao=\"3.10\">") + nfe + p.XML_prot +
                                  QStringLiteral("</procNFe>"));
}

// GerarXML needs both parts and gives an empty text rather than half a document when one can't be
// used.
TEST(ReaderProc, AMissingPartGivesAnEmptyProcessedDocument)
{
  const QString nfe = QString::fromUtf8(Golden(QStringLiteral("nfce-simples-nacional.xml")));
  // The last two rows do supply both texts, so it is the search for the document that fails: one
  // start tag has no xmlns after the name, the other document has no end tag to stop the copy at.
  struct Caso {
    const char* nome;
    QString dfe, prot;
  } casos[] = {
      {"protocol only", {}, Protocolo(kInfProt)},
      {"document only", nfe, {}},
      {"document element without its namespace first", QStringLiteral("<NFe><infNFe/></NFe>"),
       Protocolo(kInfProt)},
      {"document element never closed", QStringLiteral("<NFe xmlns=\"x\"><infNFe/>"), Protocolo(kInfProt)}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TProcDFe p = Construtor();
    p.XML_DFe = c.dfe;
    p.XML_prot = c.prot;
    EXPECT_EQ(p.GerarXML(), QString());
  }
}

// A copy takes every value of the protocol and the texts to wrap, never the four texts the wrapper was made
// with: the document model's protocol record stays a record.
TEST(ReaderProc, AssignCopiesTheProtocolNotTheCreationTexts)
{
  // Texts and numbers are moved away from their starting values, so one that Assign left out would
  // differ in the comparison below.
  TProcDFe origem = Construtor();
  origem.PathDFe = QStringLiteral("a.xml");
  origem.PathRetConsReciDFe = QStringLiteral("b.xml");
  origem.PathRetConsSitDFe = QStringLiteral("c.xml");
  origem.Id = QStringLiteral("ID135250000012345");
  origem.tpAmb = taHomologacao;
  origem.verAplic = QStringLiteral("SP_NFCE_PL_009_V400");
  origem.chDFe = QStringLiteral("35250311222333000181650010000001011202504111");
  // A TDateTime counts days, so the date is the whole part and the time the fraction: 14:31:02 is
  // 52262 of 86400 seconds, about 0.6049 of a day.
  origem.dhRecbto = TDateTime(double(bv::EncodeDate(2025, 3, 10)) + double(bv::EncodeTime(14, 31, 2)));
  origem.nProt = QStringLiteral("135250000012345");
  origem.digVal = QStringLiteral("bWVy");
  origem.cStat = 100;
  origem.xMotivo = QStringLiteral("Autorizado o uso da NF-e");
  origem.cMsg = 7;
  origem.xMsg = QStringLiteral("Mensagem da SEFAZ");
  origem.XML_DFe = QStringLiteral("<NFe xmlns=\"x\"/>");
  origem.XML_prot = Protocolo(kInfProt);
  // Puts the sixteen copied values into one list so that a single comparison covers them.
  // Seventeen significant digits keep a double exact, so times differing in the last bit stay
  // different. A field added to Assign has to be added here too.
  const auto valores = [](const TProcDFe& p) {
    return QStringList{p.PathDFe, p.PathRetConsReciDFe, p.PathRetConsSitDFe, p.Id, QString::number(int(p.tpAmb)),
                       p.verAplic, p.chDFe, QString::number(double(p.dhRecbto), 'g', 17), p.nProt, p.digVal,
                       QString::number(p.cStat), p.xMotivo, QString::number(p.cMsg), p.xMsg, p.XML_DFe, p.XML_prot};
  };
  EXPECT_EQ(valores(Construtor()), QStringList({"", "", "", "", "0", "", "", "0", "", "", "0", "", "0", "", "", ""}))
      << "a new protocol holds nothing but its four texts";
  TProcDFe registro;
  registro.Assign(origem);
  EXPECT_EQ(valores(registro), valores(origem));
  EXPECT_EQ(QStringList({registro.Versao(), registro.NameSpace(), registro.tagGrupo(), registro.tagDFe()}),
            QStringList({QString(), QString(), QString(), QString()}));
  // The target now has creation texts of its own and must keep them. Only three are compared, as
  // the document tag is NFe in both wrappers and couldn't show a difference.
  TProcDFe outro(QStringLiteral("3.10"), QStringLiteral("xmlns=\"y\""), QStringLiteral("procNFe"), QStringLiteral("NFe"));
  outro.Assign(origem);
  EXPECT_EQ(valores(outro), valores(origem));
  EXPECT_EQ(QStringList({outro.Versao(), outro.NameSpace(), outro.tagGrupo()}),
            QStringList({QStringLiteral("3.10"), QStringLiteral("xmlns=\"y\""), QStringLiteral("procNFe")}));
}

TEST(ReaderProc, AProcessedDocumentReadsItsProtocolSignatureAndQrCode)
{
  const QByteArray original = Golden(QStringLiteral("nfce-simples-nacional.xml"));
  TProcDFe p = Construtor();
  p.XML_DFe = QString::fromUtf8(original);
  p.XML_prot = Protocolo(kInfProt);
  TNFe nfe;
  ASSERT_TRUE(Ler(nfe, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + p.GerarXML()));

  const TProcDFe& lido = nfe.procNFe;
  EXPECT_EQ(lido.tpAmb, taHomologacao);
  EXPECT_EQ(lido.verAplic, QStringLiteral("SP_NFCE_PL_009_V400"));
  EXPECT_EQ(lido.chDFe, QStringLiteral("35250311222333000181650010000001011202504111"));
  // The clock time as written; the offset is dropped.
  EXPECT_EQ(lido.dhRecbto,
            TDateTime(double(bv::EncodeDate(2025, 3, 10)) + double(bv::EncodeTime(14, 31, 2))));
  EXPECT_EQ(lido.nProt, QStringLiteral("135250000012345"));
  EXPECT_EQ(lido.digVal, QStringLiteral("bWVyY2VhcmlhIGJvbSBwcmVjbz0="));
  EXPECT_EQ(lido.cStat, 100);
  EXPECT_EQ(lido.xMotivo, QStringLiteral("Autorizado o uso da NF-e"));
  EXPECT_EQ(lido.cMsg, 7);
  EXPECT_EQ(lido.xMsg, QStringLiteral("Mensagem da SEFAZ"));

  EXPECT_EQ(nfe.signature.DigestValue, QStringLiteral("bWVyY2VhcmlhIGJvbSBwcmVjbz0="));
  EXPECT_EQ(nfe.signature.SignatureValue, QStringLiteral("YXNzaW5hdHVyYSBkZSB0ZXN0ZQ=="));
  EXPECT_EQ(nfe.signature.X509Certificate, QStringLiteral("Y2VydGlmaWNhZG8gZGUgdGVzdGU="));
  EXPECT_EQ(nfe.infNFeSupl.qrCode, QStringLiteral("https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p="
                                                  "35250311222333000181650010000001011202504111|2|1|1|"
                                                  "0123456789ABCDEF0123456789ABCDEF01234567"));
  EXPECT_EQ(nfe.infNFeSupl.urlChave,
            QStringLiteral("https://www.homologacao.nfce.fazenda.sp.gov.br/consulta"));

  // The document inside reads as the plain one did, and the writer's own processed form reads back the same
  // protocol.
  const QByteArray escrito = Reescrever(nfe);
  // The golden text is the bare document and the rewritten one has the wrapper around it, so the
  // extracts made by InfNFe are compared, not the whole bytes.
  EXPECT_EQ(InfNFe(escrito), InfNFe(original));
  ASSERT_TRUE(escrito.startsWith("<nfeProc")) << escrito.constData();
  TNFe outra;
  ASSERT_TRUE(Ler(outra, QString::fromUtf8(escrito)));
  EXPECT_EQ(outra.procNFe.nProt, lido.nProt);
  EXPECT_EQ(outra.procNFe.dhRecbto, lido.dhRecbto);
  EXPECT_EQ(outra.procNFe.digVal, lido.digVal);
  EXPECT_EQ(outra.procNFe.cStat, 100);
}

// The item count shows whether the document was reached and nProt whether the protocol was. The
// first two rows put the protocol before and after the document: the order inside the wrapper
// makes no difference.
TEST(ReaderProc, TheRootDecidesWhereTheDocumentIs)
{
  const QString nfe = QString::fromUtf8(Golden(QStringLiteral("nfce-simples-nacional.xml")));
  const QString prot = Protocolo(kInfProt);
  struct Caso {
    const char* nome;
    QString xml;
    QString nProt;
    int itens;
  } casos[] = {
      {"nfeProc", QStringLiteral("<nfeProc>%1%2</nfeProc>").arg(prot, nfe), QStringLiteral("135250000012345"),
       2},
      {"procNFe", QStringLiteral("<procNFe>%1%2</procNFe>").arg(nfe, prot), QStringLiteral("135250000012345"),
       2},
      {"nfeProc without NFe: the protocol only", QStringLiteral("<nfeProc>%1</nfeProc>").arg(prot),
       QStringLiteral("135250000012345"), 0},
      {"nfeProc without infProt", QStringLiteral("<nfeProc><protNFe/>%1</nfeProc>").arg(nfe), QString(), 2},
      {"any other root is the document",
       QString(nfe)
           .replace(QLatin1String("NFe xmlns"), QLatin1String("Nota xmlns"))
           .replace(QLatin1String("</NFe>"), QLatin1String("</Nota>")),
       QString(), 2},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TNFe n;
    ASSERT_TRUE(Ler(n, c.xml));
    EXPECT_EQ(n.procNFe.nProt, c.nProt);
    EXPECT_EQ(n.Det.Count(), c.itens);
  }
}

TEST(ReaderProc, AProtocolWithoutEnvironmentEndsTheRead)
{
  const QString nfe = QString::fromUtf8(Golden(QStringLiteral("nfce-simples-nacional.xml")));
  QString semAmbiente = kInfProt;
  semAmbiente.remove(QStringLiteral("<tpAmb>2</tpAmb>"));
  TNFe n;
  try {
    // Filling both places in one arg call keeps a percent sign inside the first text from being
    // taken for a place marker.
    Ler(n, QStringLiteral("<nfeProc>%1%2</nfeProc>").arg(Protocolo(semAmbiente), nfe));
    ADD_FAILURE() << "no error";
  } catch (const EKitException& e) {
    // The protocol is read first; the failure names the document it belongs to.
    EXPECT_STREQ(e.what(), "Documento NFe35250311222333000181650010000001011202504111, campo protNFe/infProt/tpAmb: "
                           "Valor string inválido para TKitTipoAmbiente: ");
  }
  // The protocol failed before the items were reached, so the list is still empty.
  EXPECT_EQ(n.Det.Count(), 0);
}

} // namespace test_reader_proc
