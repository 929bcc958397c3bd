/*
 * Checks the writer that turns an in-memory NF-e or NFC-e model into its XML, by comparing the
 * element tree, the raw text, the alerts and the values the build puts back into the model. Most
 * tests fill a TDocumento, change a few fields, run a whole build and walk the tree from the root
 * or from "infNFe". Tests aimed at one group's alerts use TEscritorTeste and call a single Gerar_
 * method, which skips the key, the totals and the other groups. Model, options and writer state
 * persist between builds of one object, so several tests build twice on purpose to show that
 * results follow the current model. Expected alerts are compared as full texts and, where lists
 * are compared, in the order of writing.
 */
#include "EscritorTeste.h"

#include "fiscal/nfe/signing/KitDFeUtil.h"
#include "platform/rtl/DateTime.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimeZone>

namespace test_writer {

using namespace kit;
using namespace kit::nfe;

namespace {

// The defaults put a date given without a time at noon, which keeps date-only uses clear of
// midnight, where summer time starts and ends.
TDateTime DataHora(int y, int m, int d, int h = 12, int n = 0, int s = 0)
{
  // A TDateTime counts days with the time of day as the fraction, so date and time are encoded
  // apart and added: 2025-03-10 at 12:00 is that day's whole number plus 0.5. Day zero is
  // 1899-12-30, which is why a date left unset shows up as that day in the contingency test.
  return TDateTime(double(bv::EncodeDate(y, m, d)) + double(bv::EncodeTime(h, n, s)));
}

// A small NFC-e of one item, with every required group of the frame filled.
void PreencherBasico(TNFe& n, int modelo = 65)
{
  // A document filled by this function alone must build without a single alert; the test over the
  // coded fields ends by asserting exactly that. Keep every value here valid when adding or
  // changing fields, or tests that compare whole alert lists start to fail for reasons unrelated
  // to what they check.
  n.infNFe.Versao = 4.0;
  TIde& ide = n.Ide;
  ide.cUF = 35;
  // A non-zero code keeps the access key predictable, since a code of zero is replaced by a drawn
  // one. With the values here the first 43 digits are 35, 2503, 11222333000181, the model, 001,
  // 000000042, the emission type's digit and 00001234; the check digit makes 44.
  ide.cNF = 1234;
  ide.natOp = QStringLiteral("VENDA");
  // The parameter changes just the model number. The print format below and the consumer
  // indicators stay those of an NFC-e even for model 55, so an NF-e test that depends on them has
  // to set them itself.
  ide.modelo = modelo;
  ide.serie = 1;
  ide.nNF = 42;
  ide.dEmi = DataHora(2025, 3, 10, 14, 30, 5);
  ide.tpNF = tnSaida;
  ide.cMunFG = 3550308;
  ide.tpImp = tiNFCe;
  ide.tpAmb = taProducao;
  ide.indFinal = cfConsumidorFinal;
  ide.indPres = pcPresencial;
  ide.verProc = QStringLiteral("TaliscopePDV 1.0");
  n.Emit.CNPJCPF = QStringLiteral("11222333000181");
  n.Emit.xNome = QStringLiteral("LOJA EXEMPLO LTDA");
  // The punctuation is deliberate: the writer reduces the registration to 111111111119, and the
  // emitter test expects that text.
  n.Emit.IE = QStringLiteral("111.111.111.119");
  n.Emit.CRT = crtSimplesNacional;
  n.Emit.EnderEmit.xLgr = QStringLiteral("RUA DAS FLORES");
  n.Emit.EnderEmit.nro = QStringLiteral("7");
  n.Emit.EnderEmit.xBairro = QStringLiteral("CENTRO");
  n.Emit.EnderEmit.cMun = 3550308;
  n.Emit.EnderEmit.xMun = QStringLiteral("SAO PAULO");
  n.Emit.EnderEmit.UF = QStringLiteral("SP");
  // The postcode is held as a number and so loses its leading zero; it is written back to eight
  // digits as 01001000.
  n.Emit.EnderEmit.CEP = 1001000;
  TDetCollectionItem* d = n.Det.New();
  d->Prod.nItem = 1;
  d->Prod.cProd = QStringLiteral("001");
  d->Prod.xProd = QStringLiteral("CAFE");
  d->Prod.NCM = QStringLiteral("09012100");
  d->Prod.CFOP = QStringLiteral("5102");
  d->Prod.uCom = d->Prod.uTrib = QStringLiteral("UN");
  d->Prod.qCom = d->Prod.qTrib = Currency(1);
  d->Prod.vUnCom = d->Prod.vUnTrib = 10;
  d->Prod.vProd = Currency(10);
  // The tax codes match the emitter's regime set above: a CSOSN belongs to an emitter under
  // Simples Nacional, where another regime would carry a CST.
  d->Imposto.ICMS.CSOSN = csosn102;
  d->Imposto.PIS.CST = pis49;
  d->Imposto.COFINS.CST = cof49;
}

// Walks down from a node by child names parted by slashes, one Find per part. The start node is
// not part of the path: from the "nfeProc" root the item frame is "NFe/infNFe". Among repeated
// siblings the first is taken, so later entries need FindAll.
TKitXmlNode* Caminho(TKitXmlNode* n, const QString& caminho)
{
  for (const QString& parte : caminho.split(QLatin1Char('/'))) {
    // A part that was not found ends the walk with null, as does a null start node, so callers can
    // chain this on the result of another search and compare the outcome with nullptr.
    if (!n) return nullptr;
    n = n->Find(parte);
  }
  return n;
}

// Gives the text at a path, with a marker for a missing element. The marker keeps two outcomes
// apart that a plain empty string would merge: an element written empty yields "", one left out
// yields "<absent>". Many tests here turn on that difference.
QString Texto(TKitXmlNode* raiz, const QString& caminho)
{
  TKitXmlNode* n = Caminho(raiz, caminho);
  return n ? n->Content() : QStringLiteral("<absent>");
}

// Binds one model to one writer and fixes the settings that would otherwise make results depend on
// the machine. Tests change NFe and W freely between builds, because the writer reads the model at
// build time and not when it is constructed.
struct TDocumento {
  TNFe NFe;
  // Declared after the model because members are initialised in order of declaration and the
  // writer is built on NFe. It works on this very object: the constructor fills the model later,
  // and a build puts the key, its check digit and other values back into it.
  TNFeXmlWriter W{NFe};
  explicit TDocumento(int modelo = 65)
  {
    PreencherBasico(NFe, modelo);
    // The writer holds its own idea of the model beside the one in the identification, so both are
    // set from the same parameter. A test that later changes Ide.modelo alone leaves this one as
    // it was.
    W.ModeloDF = modelo == 65 ? moNFCe : moNFe;
    // A manual offset makes the expected date-times the same on every machine; with the system
    // setting they would follow the local time zone. The protocol's receipt time does not use this
    // setting but the state's offset.
    W.TimeZoneConf.ModoDeteccao = tzManual;
    W.TimeZoneConf.TimeZone = QStringLiteral("-03:00");
  }
  // Runs a whole build and hands out the root of the writer's document. The node belongs to the
  // writer, and the tests fetch nodes again after each build instead of holding on to those of an
  // earlier one.
  TKitXmlNode* Gerar()
  {
    W.GerarXml();
    return W.Document().Root();
  }
  // Builds and returns "infNFe" whichever root came out: under "nfeProc" it sits one level deeper,
  // inside "NFe". Each call is a new build, so the alert list and the model's key afterwards
  // belong to that call.
  TKitXmlNode* InfNFe()
  {
    TKitXmlNode* r = Gerar();
    TKitXmlNode* nfe = r->Name() == QLatin1String("nfeProc") ? r->Find(QStringLiteral("NFe")) : r;
    return nfe->Find(QStringLiteral("infNFe"));
  }
};

} // namespace

// ---- frame -------------------------------------------------------------------------------------------------

TEST(WriterFrame, TheKeyIsCompletedInTheModelAndTheRootDependsOnTheProtocol)
{
  // First build without a protocol, then two more on the same writer with one, to show that the
  // root is chosen anew each time.
  TDocumento d;
  TKitXmlNode* raiz = d.Gerar();
  const QString chave = d.W.FpChaveNFe;
  // Stops the test here on a key of another size, since the checks below take its last digit and
  // build the file name from it.
  ASSERT_EQ(chave.size(), 44);
  EXPECT_TRUE(ValidarChaveAcesso(chave));
  EXPECT_EQ(d.NFe.infNFe.ID, QStringLiteral("NFe") + chave);
  // The code was given, so it must come back unchanged, while the check digit is worked out by the
  // build and stored in the model, where it started without a value.
  EXPECT_EQ(d.NFe.Ide.cNF, 1234);
  EXPECT_EQ(d.NFe.Ide.cDV, chave.right(1).toInt());
  EXPECT_EQ(raiz->Name(), QStringLiteral("NFe"));
  EXPECT_EQ(raiz->NamespaceURI(), QStringLiteral("http://www.portalfiscal.inf.br/nfe"));
  TKitXmlNode* inf = raiz->Find(QStringLiteral("infNFe"));
  EXPECT_EQ(inf->AttributeValue(QStringLiteral("Id")), d.NFe.infNFe.ID);
  EXPECT_EQ(inf->AttributeValue(QStringLiteral("versao")), QStringLiteral("4.00"));
  // The code 1234 is padded to the eight digits it takes inside the key.
  EXPECT_EQ(Texto(inf, QStringLiteral("ide/cNF")), QStringLiteral("00001234"));
  EXPECT_EQ(d.W.ObterNomeArquivo(), chave + QStringLiteral("-nfe.xml"));

  // A protocol number with its receipt time is enough to wrap the document, as the payment test
  // shows by filling nothing else; here the state code and the key are added to follow their
  // texts.
  d.NFe.procNFe.nProt = QStringLiteral("135250000000001");
  d.NFe.procNFe.chDFe = chave;
  d.NFe.procNFe.cStat = 100;
  d.NFe.procNFe.dhRecbto = DataHora(2025, 3, 10, 14, 31, 0);
  raiz = d.Gerar();
  EXPECT_EQ(raiz->Name(), QStringLiteral("nfeProc"));
  EXPECT_EQ(Filhos(raiz), (QStringList{QStringLiteral("NFe"), QStringLiteral("protNFe")}));
  EXPECT_EQ(Texto(raiz, QStringLiteral("protNFe/infProt/dhRecbto")), QStringLiteral("2025-03-10T14:31:00-03:00"));
  EXPECT_EQ(Texto(raiz, QStringLiteral("protNFe/infProt/cStat")), QStringLiteral("100"));
  // Every field of the protocol is written, the empty ones too.
  EXPECT_EQ(Filhos(Caminho(raiz, QStringLiteral("protNFe/infProt"))).size(), 8);
  // Both elements declare the namespace, the wrapper and the "NFe" inside it, so the inner one
  // keeps the same text when it is taken out of the wrapper.
  EXPECT_TRUE(d.W.Document().Xml().startsWith(
      QStringLiteral("<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><NFe xmlns=")));
  // With a protocol the signature stays inside "NFe", the protocol after it.
  d.W.Opcoes().GerarTagAssinatura = taSempre;
  raiz = d.Gerar();
  EXPECT_EQ(Filhos(raiz), (QStringList{QStringLiteral("NFe"), QStringLiteral("protNFe")}));
  // The signature has to be the sibling of "infNFe" within "NFe". The root list above alone could
  // not show where it went, hence the second check one level down.
  EXPECT_EQ(Filhos(raiz->Find(QStringLiteral("NFe"))), (QStringList{QStringLiteral("infNFe"), QStringLiteral("Signature")}));
}

// Every group of infNFe present: all in the layout's order; the key on the tax office's CNPJ, not the
// emitter's. The protocol's fields in their order, each with its value.
TEST(WriterFrame, EveryGroupInTheLayoutsOrderAndTheWholeProtocol)
{
  // Fills just enough of each group to make it appear, mostly one field apiece, so the order of
  // the whole frame can be compared in one list. Groups such as "total", "transp" and "dest" come
  // without being filled because the NF-e writes them regardless.
  TDocumento d(55);
  TNFe& n = d.NFe;
  // Differs from the emitter's 11222333000181 on purpose, since the key check below could not tell
  // the two sources apart if they were equal.
  n.Avulsa.CNPJ = QStringLiteral("00394460005887");
  n.Retirada.xLgr = QStringLiteral("RUA A");
  n.Entrega.xLgr = QStringLiteral("RUA B");
  n.autXML.New()->CNPJCPF = QStringLiteral("12345678909");
  n.autXML.New()->CNPJCPF = QStringLiteral("11222333000181");
  n.Cobr.Fat.nFat = QStringLiteral("1");
  n.pag.New()->vPag = Currency(10);
  n.infIntermed.CNPJ = QStringLiteral("11222333000181");
  n.InfAdic.infCpl = QStringLiteral("OBS");
  n.exporta.UFSaidaPais = QStringLiteral("SP");
  n.compra.xPed = QStringLiteral("P1");
  n.cana.safra = QStringLiteral("2024");
  n.infRespTec.CNPJ = QStringLiteral("11222333000181");
  n.agropecuario.guiaTransito.tpGuia = tpgGTA;
  // The identification says production while the protocol says homologation, so the expected
  // "tpAmb=2" can come from the protocol alone. In the same way the key text "CHAVE" proves that
  // the protocol's own field is written and not the key just built.
  n.procNFe.tpAmb = taHomologacao;
  n.procNFe.verAplic = QStringLiteral("SP_NFE_PL_009");
  n.procNFe.chDFe = QStringLiteral("CHAVE");
  n.procNFe.dhRecbto = DataHora(2025, 3, 10, 14, 31, 0);
  n.procNFe.nProt = QStringLiteral("135250000000001");
  n.procNFe.digVal = QStringLiteral("ZGln");
  n.procNFe.cStat = 100;
  n.procNFe.xMotivo = QStringLiteral("Autorizado o uso da NF-e");
  TKitXmlNode* raiz = d.Gerar();
  EXPECT_EQ(Filhos(Caminho(raiz, QStringLiteral("NFe/infNFe"))),
            QStringList({"ide", "emit", "avulsa", "dest", "retirada", "entrega", "autXML", "autXML", "det", "total",
                         "transp", "cobr", "pag", "infIntermed", "infAdic", "exporta", "compra", "cana", "infRespTec",
                         "agropecuario"}));
  // The second entry is examined because a writer that read the first one twice would still
  // produce the right number of elements.
  const TKitXmlNodeArray autorizados = Caminho(raiz, QStringLiteral("NFe/infNFe"))->FindAll(QStringLiteral("autXML"));
  ASSERT_EQ(autorizados.Count(), 2);
  EXPECT_EQ(Texto(autorizados[1], QStringLiteral("CNPJ")), "11222333000181") << "each party from its own entry";
  // Positions 6 to 19 of the key hold the CNPJ, after two digits of state and four of year and
  // month.
  EXPECT_EQ(d.W.FpChaveNFe.mid(6, 14), QStringLiteral("00394460005887"));
  TKitXmlNode* prot = raiz->Find(QStringLiteral("protNFe"));
  EXPECT_EQ(prot->AttributeValue(QStringLiteral("versao")), QStringLiteral("4.00"));
  QStringList campos;
  // Joins name and content in one text, so a single comparison covers the order of the fields,
  // their presence and their values.
  for (TKitXmlNode* c : Caminho(prot, QStringLiteral("infProt"))->Childrens()) campos << c->Name() + u'=' + c->Content();
  EXPECT_EQ(campos, QStringList({"tpAmb=2", "verAplic=SP_NFE_PL_009", "chNFe=CHAVE", "dhRecbto=2025-03-10T14:31:00-03:00",
                                 "nProt=135250000000001", "digVal=ZGln", "cStat=100",
                                 "xMotivo=Autorizado o uso da NF-e"}));
  // The protocol as written: only its version on "protNFe", nothing on "infProt".
  EXPECT_TRUE(d.W.Document().Xml().contains(
      QStringLiteral("<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP_NFE_PL_009</verAplic>")))
      << qPrintable(d.W.Document().Xml());
}

// Each build sets the formats of its layout, whatever the writer held before: four-decimal rates from 3.10,
// ten-decimal unit values from 2.00.
TEST(WriterFrame, TheBuildSetsTheFormatsOfItsLayout)
{
  // The rows stand on both sides of each limit: 1.1 and 2.0 for the ten-decimal unit values, 3.0
  // and 3.1 for the four-decimal rates. Layout 3.0 is the mixed case, with ten decimals for unit
  // values but still two for rates.
  const struct {
    double versao;
    bool de4;
    TKitTipoCampo valor4ou2, valor10ou4;
  } casos[] = {{1.1, false, tcDe2, tcDe4}, {2.0, false, tcDe2, tcDe10}, {3.0, false, tcDe2, tcDe10},
               {3.1, true, tcDe4, tcDe10}, {4.0, true, tcDe4, tcDe10}};
  for (const auto& c : casos) {
    TDocumento d(55);
    d.NFe.infNFe.Versao = c.versao;
    // Sets the state to values the build must not leave: the opposite flag and a text format for
    // both numbers. For layout 3.1 the flag thus starts false and has to end true; without this a
    // default that happened to be right would pass.
    d.W.FpUsar_tcDe4 = !c.de4;
    d.W.FormatoValor4ou2 = d.W.FormatoValor10ou4 = tcStr;
    d.Gerar();
    EXPECT_EQ(d.W.FpUsar_tcDe4, c.de4) << c.versao;
    EXPECT_EQ(d.W.FormatoValor4ou2, c.valor4ou2) << c.versao;
    EXPECT_EQ(d.W.FormatoValor10ou4, c.valor10ou4) << c.versao;
  }
}

// Below layout 4.00 the technical responsible and the intermediary are never written, however filled.
TEST(WriterFrame, NoTechnicalResponsibleOrIntermediaryBelowLayout400)
{
  // The same filled model goes through both layouts, so the sole reason for a difference is the
  // version. A literal 4.0 is exact as a double and 3.1 lies well below it, so the plain
  // comparison is enough.
  for (const double versao : {3.1, 4.0}) {
    TDocumento d(55);
    d.NFe.infNFe.Versao = versao;
    d.NFe.infRespTec.CNPJ = QStringLiteral("11222333000181");
    d.NFe.infIntermed.CNPJ = QStringLiteral("11222333000181");
    const QStringList grupos = Filhos(d.InfNFe());
    EXPECT_EQ(grupos.contains(QStringLiteral("infRespTec")), versao >= 4.0) << versao;
    EXPECT_EQ(grupos.contains(QStringLiteral("infIntermed")), versao >= 4.0) << versao;
  }
}

// The options as a new writer holds them.
TEST(WriterFrame, TheOptionsDefaults)
{
  TNFe n;
  TNFeXmlWriter w(n);
  const TNFeXmlWriterOptions& o = w.Opcoes();
  // The two lists correspond by position: the second entry, true, is GerarTagIPIparaNaoTributado
  // and the sixth, true, is CamposFatObrigatorios. An option inserted into one list needs its
  // value at the same place in the other.
  EXPECT_EQ(QList<bool>({o.AjustarTagNro, o.GerarTagIPIparaNaoTributado, o.NormatizarMunicipios, o.ValidarInscricoes,
                         o.ValidarListaServicos, o.CamposFatObrigatorios}),
            QList<bool>({false, true, false, false, false, true}));
  EXPECT_TRUE(o.PathArquivoMunicipios.isEmpty());
  EXPECT_EQ(o.GerarTagAssinatura, taSomenteSeAssinada);
  EXPECT_EQ(o.ForcarGerarTagRejeicao938, fgtNunca);
  EXPECT_EQ(o.ForcarGerarTagRejeicao906, fgtNunca);
}

// The key from the identification's values, the emission type by its code (offline contingency "9").
TEST(WriterFrame, TheKeyFromTheIdentificationAndTheEmissionTypesCode)
{
  // The series and the emission type differ from the basic document, so their places in the key
  // are visible.
  TDocumento d;
  d.NFe.Ide.tpEmis = teOffLine;
  d.NFe.Ide.serie = 3;
  d.Gerar();
  // Read in pieces, the text is 35, 2503, 11222333000181, 65, 003, 000000042, 9 and 00001234:
  // state, year and month, CNPJ, model, series, number, emission type and code. The forty-fourth
  // digit is the check digit and is compared with the model on the next line.
  EXPECT_EQ(d.W.FpChaveNFe.left(43), QStringLiteral("3525031122233300018165003000000042900001234"));
  EXPECT_EQ(d.NFe.Ide.cDV, d.W.FpChaveNFe.right(1).toInt());
  // A blank tax-office CNPJ writes no loose-invoice group and leaves the key on the emitter's.
  d.NFe.Avulsa.CNPJ = QStringLiteral("  ");
  EXPECT_FALSE(Filhos(d.InfNFe()).contains(QStringLiteral("avulsa")));
  EXPECT_EQ(d.W.FpChaveNFe.mid(6, 14), QStringLiteral("11222333000181"));
}

// A code of zero stands for none given. The drawn value cannot be known beforehand, so the test
// checks that the model and the identifier agree: both the code and the check digit read back from
// the ID must equal those left in the model.
TEST(WriterFrame, ACodeOfZeroIsDrawnAndComesBackIntoTheModel)
{
  TDocumento d;
  d.NFe.Ide.cNF = 0;
  d.Gerar();
  EXPECT_GT(d.NFe.Ide.cNF, 0);
  EXPECT_EQ(d.NFe.Ide.cNF, ExtrairCodigoChaveAcesso(d.NFe.infNFe.ID));
  EXPECT_EQ(d.NFe.Ide.cDV, ExtrairDigitoChaveAcesso(d.NFe.infNFe.ID));
}

// The conditional options are mirror images: one writes for a signed model, the other for an
// unsigned one, and each is tried with both states. The remaining two ignore the state, so each is
// tried against the state that would tempt it the other way.
TEST(WriterFrame, TheSignatureFollowsItsOption)
{
  struct Caso {
    TKitTagAssinatura opcao;
    bool assinada, escrita;
  } casos[] = {{taSempre, false, true},           {taNunca, true, false},
               {taSomenteSeAssinada, false, false}, {taSomenteSeAssinada, true, true},
               {taSomenteParaNaoAssinada, false, true}, {taSomenteParaNaoAssinada, true, false}};
  for (const Caso& c : casos) {
    TDocumento d;
    d.W.Opcoes().GerarTagAssinatura = c.opcao;
    // A model counts as signed with these three values together; the next test shows what happens
    // with just a part of them.
    if (c.assinada) {
      d.NFe.signature.DigestValue = QStringLiteral("ZGln");
      d.NFe.signature.SignatureValue = QStringLiteral("c2ln");
      d.NFe.signature.X509Certificate = QStringLiteral("Y2VydA==");
    }
    // The supplement is filled so that the signature's place after it can be checked. The address
    // contains "?p=" and ends in sixty digits, which keeps it out of the CDATA form and above the
    // smallest size.
    d.NFe.infNFeSupl.qrCode = QStringLiteral("https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p=") +
                              QString(60, QLatin1Char('1'));
    d.NFe.infNFeSupl.urlChave = QStringLiteral("https://www.nfce.fazenda.sp.gov.br/consulta");
    const QStringList filhos = Filhos(d.Gerar());
    SCOPED_TRACE(int(c.opcao));
    if (c.escrita) {
      EXPECT_EQ(filhos, (QStringList{QStringLiteral("infNFe"), QStringLiteral("infNFeSupl"), QStringLiteral("Signature")}));
      // Writing the signature also fills its reference in the model: the document's identifier
      // behind a "#", as XML signatures point to an element of the same document.
      EXPECT_EQ(d.NFe.signature.URI, QStringLiteral("#") + d.NFe.infNFe.ID);
    } else {
      EXPECT_EQ(filhos, (QStringList{QStringLiteral("infNFe"), QStringLiteral("infNFeSupl")}));
    }
  }
}

// A model signed in part is neither signed nor unsigned: with any one of the three values missing, or any one
// present alone, neither conditional option writes the signature.
TEST(WriterFrame, APartlySignedModelGetsNoSignature)
{
  // Pointers to members let the loops below pick a signature value by its index instead of
  // repeating the test three times.
  QString TSignature::*const valores[] = {&TSignature::DigestValue, &TSignature::SignatureValue,
                                          &TSignature::X509Certificate};
  for (int falta = 0; falta < 3; ++falta)
    for (const TKitTagAssinatura opcao : {taSomenteSeAssinada, taSomenteParaNaoAssinada}) {
      TDocumento d;
      d.W.Opcoes().GerarTagAssinatura = opcao;
      // One condition serves both options. For the signed-only option it fills every value except
      // the chosen one; for the unsigned-only option it fills that one alone. With falta at 1, the
      // first gets the digest and the certificate and the second gets just the signature value.
      // Neither state is complete or empty.
      for (int k = 0; k < 3; ++k)
        if ((opcao == taSomenteSeAssinada) == (k != falta)) d.NFe.signature.*valores[k] = QStringLiteral("dmFs");
      EXPECT_FALSE(Filhos(d.Gerar()).contains(QStringLiteral("Signature"))) << falta << ' ' << int(opcao);
    }
}

// The choice hangs on the marker "?p=" in the address and not on its content: without it the text
// goes out raw in a CDATA section, with it the usual escaping applies.
TEST(WriterFrame, OnlyAnOldQrCodeBecomesACDataSection)
{
  // Its parameters are joined with "&", which would have to be escaped in plain text; inside the
  // section it appears as it is.
  const QString antigo = QStringLiteral("https://nfce.exemplo/qrcode?chNFe=1&nVersao=100&tpAmb=2&cDest=&dhEmi=1&vNF=1") +
                         QString(20, QLatin1Char('a'));
  TDocumento d;
  d.NFe.infNFeSupl.qrCode = antigo;
  d.NFe.infNFeSupl.urlChave = QStringLiteral("https://www.nfce.fazenda.sp.gov.br/consulta");
  d.Gerar();
  EXPECT_TRUE(d.W.Document().Xml().contains(QStringLiteral("<qrCode><![CDATA[") + antigo + QStringLiteral("]]></qrCode>")));
  // Any text without "?p=" is wrapped, also one with nothing to escape.
  const QString umCampo = QStringLiteral("https://nfce.exemplo/qrcode?chNFe=") + QString(44, QLatin1Char('1'));
  d.NFe.infNFeSupl.qrCode = umCampo;
  d.Gerar();
  EXPECT_TRUE(d.W.Document().Xml().contains(QStringLiteral("<qrCode><![CDATA[") + umCampo + QStringLiteral("]]></qrCode>")));

  // Ends in characters that need escaping, so the test sees both halves of the rule: no CDATA
  // anywhere in the document, and "&" and "<" written as entities.
  const QString v2 = QStringLiteral("https://nfce.exemplo/qrcode?p=") + QString(40, QLatin1Char('1')) +
                     QStringLiteral("|2|1|1|ABC&<x>");
  d.NFe.infNFeSupl.qrCode = v2;
  d.Gerar();
  const QString xml = d.W.Document().Xml();
  EXPECT_FALSE(xml.contains(QStringLiteral("CDATA")));
  EXPECT_TRUE(xml.contains(QStringLiteral("|ABC&amp;&lt;x&gt;</qrCode>")));
}

// The old QR code's markers count in its size; the key-lookup address only from layout 4.00.
TEST(WriterFrame, TheQrCodesSizeWithItsMarkersAndTheLookupAddressByLayout)
{
  // The section's markers, nine characters before and three after, make 48 into 60, which is the
  // smallest size accepted. One character fewer gives 59 and the alert. The third address has
  // "?p=", gets no markers, and counts with its own 41 characters.
  const QString curto = QStringLiteral("https://nfce.exemplo/qrcode?chNFe=12&nVersao=100"); // 48, 60 with markers
  ASSERT_EQ(curto.size(), 48);
  const struct {
    QString qr;
    int alertas;
  } tamanhos[] = {{curto, 0},
                  {curto.chopped(1), 1}, // 59 with its markers
                  {QStringLiteral("https://nfce.exemplo/qrcode?p=1|2|1|1|ABC"), 1}};
  for (const auto& t : tamanhos) {
    SCOPED_TRACE(qPrintable(t.qr));
    TDocumento d;
    d.NFe.infNFeSupl.qrCode = t.qr;
    d.NFe.infNFeSupl.urlChave = QStringLiteral("https://www.nfce.fazenda.sp.gov.br/consulta");
    d.Gerar();
    // Counting the alerts by the field's ID leaves out whatever else the document reports.
    EXPECT_EQ(d.W.ListaDeAlertas.filter(QStringLiteral("ZX02")).size(), t.alertas)
        << qPrintable(d.W.ListaDeAlertas.join(u'|'));
  }
  for (const double versao : {3.1, 4.0}) {
    TDocumento d;
    d.NFe.infNFe.Versao = versao;
    d.NFe.infNFeSupl.qrCode = QStringLiteral("https://nfce.exemplo/qrcode?p=") + QString(40, QLatin1Char('1'));
    d.NFe.infNFeSupl.urlChave = QStringLiteral("https://www.nfce.fazenda.sp.gov.br/consulta");
    TKitXmlNode* raiz = d.Gerar();
    // The same two fields are filled in both layouts; what changes is whether the lookup address
    // is written beside the code.
    EXPECT_EQ(Filhos(raiz->Find(QStringLiteral("infNFeSupl"))),
              versao < 4.0 ? QStringList{"qrCode"} : QStringList({"qrCode", "urlChave"}))
        << versao;
  }
}

// The QR code group's two fields up to their largest sizes, each alert under its own ID and description,
// and their texts written as given, not cleaned.
TEST(WriterFrame, TheQrCodeGroupsLargestSizesAndUncleanedTexts)
{
  const QString descQr = QStringLiteral("Texto com o QR-Code impresso no DANFE NFC-e.");
  const QString descUrl = QStringLiteral("URL de consulta por chave de acesso a ser impressa no DANFE NFC-e");
  const QString baseQr = QStringLiteral("https://nfce.exemplo/qrcode?p=");
  const QString baseUrl = QStringLiteral("https://www.nfce.fazenda.sp.gov.br/consulta");
  // Zero gives the largest size accepted and one goes a single character beyond it, for both
  // fields at once.
  for (const int excesso : {0, 1}) {
    SCOPED_TRACE(excesso);
    TDocumento d;
    // Pads to an exact total: the base has 30 characters, so 970 digits make 1000 and 971 make
    // 1001. The address below works alike, 43 characters and 57 letters making 100.
    const QString qr = baseQr + QString(1000 + excesso - baseQr.size(), QLatin1Char('1'));
    const QString url = baseUrl + QString(100 + excesso - baseUrl.size(), QLatin1Char('a'));
    d.NFe.infNFeSupl.qrCode = qr;
    d.NFe.infNFeSupl.urlChave = url;
    TKitXmlNode* supl = d.Gerar()->Find(QStringLiteral("infNFeSupl"));
    // The over-long texts are still written in full. A size alert reports the value, it neither
    // cuts it nor drops the element.
    EXPECT_EQ(Texto(supl, QStringLiteral("qrCode")), qr);
    EXPECT_EQ(Texto(supl, QStringLiteral("urlChave")), url);
    const QStringList esperado =
        excesso == 0 ? QStringList()
                     : QStringList{Alerta("ZX02", "qrCode", descQr, "Tamanho maior que o máximo permitido [" + qr + "]"),
                                   Alerta("ZX03", "urlChave", descUrl,
                                          "Tamanho maior que o máximo permitido [" + url + "]")};
    EXPECT_EQ(d.W.ListaDeAlertas.filter(QStringLiteral("ID:ZX")), esperado);
  }
  // Accents and the doubled blank must survive, unlike in fields whose text is cleaned before
  // writing; the comparison is with the model's own text.
  TDocumento d;
  d.NFe.infNFeSupl.qrCode = baseQr + QStringLiteral("São  João|") + QString(40, QLatin1Char('1'));
  d.NFe.infNFeSupl.urlChave = baseUrl + QStringLiteral("/São  João");
  TKitXmlNode* supl = d.Gerar()->Find(QStringLiteral("infNFeSupl"));
  EXPECT_EQ(Texto(supl, QStringLiteral("qrCode")), d.NFe.infNFeSupl.qrCode);
  EXPECT_EQ(Texto(supl, QStringLiteral("urlChave")), d.NFe.infNFeSupl.urlChave);
  EXPECT_EQ(d.W.ListaDeAlertas.filter(QStringLiteral("ID:ZX")), QStringList());
}

TEST(WriterFrame, TextThatLooksLikeCDataIsEscaped)
{
  TDocumento d;
  // Text typed by a user may look like the marker the QR code gets from the writer. It has to come
  // out as ordinary escaped content, or the reader would see "x" in place of what was typed.
  d.NFe.Det[0]->infAdProd = QStringLiteral("<![CDATA[x]]>");
  d.Gerar();
  EXPECT_TRUE(d.W.Document().Xml().contains(QStringLiteral("<infAdProd>&lt;![CDATA[x]]&gt;</infAdProd>")));
}

TEST(WriterFrame, TheRecipientOfAnNFCeOnlyWhenItHasOne)
{
  // An NFC-e gets the group for a CNPJ or CPF, for a foreign document or for the state "EX"; a
  // Brazilian state alone is not enough. An NF-e gets it even with nothing filled. Rows that leave
  // out the last member have an empty foreign document.
  struct Caso {
    int modelo;
    QString cpf, uf;
    bool dest;
    QString estrangeiro;
  } casos[] = {{65, {}, QStringLiteral("SP"), false},
               {65, QStringLiteral("12345678909"), {}, true},
               {65, {}, QStringLiteral("EX"), true},
               {65, {}, QStringLiteral("ex"), false}, // the foreign mark in capitals only
               {65, {}, QStringLiteral("SP"), true, QStringLiteral("P1234567")},
               {55, {}, {}, true}};
  for (const Caso& c : casos) {
    TDocumento d(c.modelo);
    d.NFe.Dest.CNPJCPF = c.cpf;
    d.NFe.Dest.idEstrangeiro = c.estrangeiro;
    d.NFe.Dest.EnderDest.UF = c.uf;
    EXPECT_EQ(Filhos(d.InfNFe()).contains(QStringLiteral("dest")), c.dest) << c.modelo << qPrintable(c.cpf);
  }
}

// The places of pick-up and delivery only with a street: a blank one writes neither.
TEST(WriterFrame, APlaceWithABlankStreetIsLeftOut)
{
  for (const char* rua : {"", "   ", "RUA A"}) {
    TDocumento d(55);
    d.NFe.Retirada.xLgr = QLatin1String(rua);
    d.NFe.Entrega.xLgr = QLatin1String(rua);
    const QStringList grupos = Filhos(d.InfNFe());
    // The expectation is derived from the street itself, so a row of blanks can be added to the
    // list without a second column.
    const bool com = QByteArray(rua).trimmed().size() > 0;
    EXPECT_EQ(grupos.contains(QStringLiteral("retirada")), com) << '"' << rua << '"';
    EXPECT_EQ(grupos.contains(QStringLiteral("entrega")), com) << '"' << rua << '"';
  }
}

TEST(WriterFrame, PaymentsAndProtocolByLayout)
{
  // The same document, with two payments and a protocol, is built in two layouts to compare how
  // payments are grouped.
  for (double versao : {3.1, 4.0}) {
    TDocumento d;
    d.NFe.infNFe.Versao = versao;
    for (int k = 0; k < 2; ++k) d.NFe.pag.New()->vPag = Currency(5);
    d.NFe.infRespTec.CNPJ = QStringLiteral("11222333000181");
    d.NFe.procNFe.nProt = QStringLiteral("135250000000001");
    d.NFe.procNFe.dhRecbto = DataHora(2025, 3, 10, 14, 31, 0);
    TKitXmlNode* raiz = d.Gerar();
    TKitXmlNode* inf = Caminho(raiz, QStringLiteral("NFe/infNFe"));
    // Before 4.00 each payment is its own "pag" and two are found. From 4.00 one "pag" holds the
    // payments, so the count is 1 although the model has two.
    EXPECT_EQ(inf->FindAll(QStringLiteral("pag")).Count(), versao < 4.0 ? 2 : 1) << versao;
    EXPECT_EQ(inf->FindAll(QStringLiteral("infRespTec")).Count(), versao < 4.0 ? 0 : 1) << versao;
    EXPECT_EQ(Texto(raiz, QStringLiteral("protNFe/infProt/dhRecbto")), QStringLiteral("2025-03-10T14:31:00-03:00"));
  }
  // An NFC-e has its payment groups from 3.00 on, below none.
  for (const double versao : {2.0, 3.0}) {
    // Sets the lower limit for the NFC-e: none at 2.00, one at 3.00. The NF-e below differs, as it
    // still has no payment group at 3.00.
    TDocumento nfce;
    nfce.NFe.infNFe.Versao = versao;
    nfce.NFe.pag.New()->vPag = Currency(5);
    EXPECT_EQ(nfce.InfNFe()->FindAll(QStringLiteral("pag")).Count(), versao < 3.0 ? 0 : 1) << versao;
  }

  TDocumento antigo(55);
  antigo.NFe.infNFe.Versao = 3.0;
  antigo.NFe.pag.New()->vPag = Currency(5);
  antigo.NFe.procNFe.nProt = QStringLiteral("135250000000001");
  antigo.NFe.procNFe.dhRecbto = DataHora(2014, 3, 10, 14, 31, 0);
  TKitXmlNode* raiz = antigo.Gerar();
  EXPECT_EQ(Caminho(raiz, QStringLiteral("NFe/infNFe"))->FindAll(QStringLiteral("pag")).Count(), 0);
  // At this layout the receipt time carries no offset, whereas the same field at 3.10 ends in
  // "-03:00".
  EXPECT_EQ(Texto(raiz, QStringLiteral("protNFe/infProt/dhRecbto")), QStringLiteral("2014-03-10T14:31:00"));
}

// The protocol's receipt time carries the offset of the document's state, not the writer's time-zone setting.
TEST(WriterFrame, TheReceiptTimeTakesTheStatesOffset)
{
  // The rows vary what must matter, the state and the date, and what must not, the mode. State 35
  // gives -03:00 in March 2025 and -02:00 in January 2016, when summer time applied.
  const struct {
    TKitTimeZoneModoDeteccao modo;
    int cUF;
    TDateTime recebido;
    const char* esperado;
  } casos[] = {
      {tzManual, 35, DataHora(2025, 3, 10, 14, 31, 0), "2025-03-10T14:31:00-03:00"},
      {tzManual, 13, DataHora(2025, 3, 10, 14, 31, 0), "2025-03-10T14:31:00-04:00"},
      {tzManual, 35, DataHora(2016, 1, 10, 9, 0, 0), "2016-01-10T09:00:00-02:00"},
      {tzSistema, 12, DataHora(2025, 3, 10, 14, 31, 0), "2025-03-10T14:31:00-05:00"},
  };
  for (const auto& c : casos) {
    TDocumento d;
    d.W.TimeZoneConf.ModoDeteccao = c.modo;
    // An offset none of the expected texts contains, so a build that used the writer's setting
    // would be seen at once.
    d.W.TimeZoneConf.TimeZone = QStringLiteral("+01:00");
    d.NFe.Ide.cUF = c.cUF;
    d.NFe.procNFe.nProt = QStringLiteral("135250000000001");
    d.NFe.procNFe.dhRecbto = c.recebido;
    EXPECT_EQ(Texto(d.Gerar(), QStringLiteral("protNFe/infProt/dhRecbto")), QLatin1String(c.esperado)) << c.cUF;
  }
  // A receipt time read with its own offset is written back with it; once the time changes, the state's.
  TDocumento d;
  d.NFe.procNFe.nProt = QStringLiteral("135250000000001");
  d.NFe.procNFe.dhRecbto = DataHora(2025, 3, 10, 14, 31, 0);
  // The offset is stored together with the time it was read for. It is used as long as that time
  // still equals dhRecbto; the assignment below moves the receipt one hour on, the pair no longer
  // matches and the state's offset returns.
  d.NFe.procNFe.FusoRecbto = {d.NFe.procNFe.dhRecbto, QStringLiteral("-02:00")};
  EXPECT_EQ(Texto(d.Gerar(), QStringLiteral("protNFe/infProt/dhRecbto")), QStringLiteral("2025-03-10T14:31:00-02:00"));
  d.NFe.procNFe.dhRecbto = DataHora(2025, 3, 10, 15, 31, 0);
  EXPECT_EQ(Texto(d.Gerar(), QStringLiteral("protNFe/infProt/dhRecbto")), QStringLiteral("2025-03-10T15:31:00-03:00"));
}

// A filled group that has no element in the schema is reported and left out: one alert tells the
// user that the data was not written.
TEST(WriterFrame, ThePAAGroupHasNoElementInThePackage)
{
  TDocumento d;
  d.NFe.infPAA.CNPJPAA = QStringLiteral("11222333000181");
  EXPECT_FALSE(Filhos(d.InfNFe()).contains(QStringLiteral("infPAA")));
  EXPECT_EQ(d.W.ListaDeAlertas.filter(QStringLiteral("/infPAA(")).size(), 1);
}

TEST(WriterFrame, EveryBuildStartsAfresh)
{
  TDocumento d;
  // A missing name makes sure that there is at least one alert. With none, a list that kept
  // growing from build to build would stay at zero and the comparison below would prove nothing.
  d.NFe.Emit.xNome.clear();
  d.Gerar();
  const int alertas = int(d.W.ListaDeAlertas.size());
  EXPECT_GT(alertas, 0);
  const QString xml = d.W.Document().Xml();
  d.Gerar();
  EXPECT_EQ(d.W.ListaDeAlertas.size(), alertas);
  // Equal text also shows that the first build left nothing in the model or the writer that
  // changes the second, such as a second root or a new code.
  EXPECT_EQ(d.W.Document().Xml(), xml);
}

// The tax-reform totals of a build follow its own items, never an earlier build's.
TEST(WriterFrame, TaxReformTotalsOnlyForABuildWithAnItemGroup)
{
  // Builds twice on one writer: first with a tax-reform code on the item, then without. The group
  // in the totals must vanish together with the item's, since an accumulator kept from the first
  // build would write it again.
  TDocumento d;
  TIBSCBS& g = d.NFe.Det[0]->Imposto.IBSCBS;
  g.CST = cst000;
  g.cClassTrib = QStringLiteral("000001");
  EXPECT_NE(Caminho(d.InfNFe(), QStringLiteral("total/IBSCBSTot")), nullptr);
  g.CST = cstNenhum;
  EXPECT_EQ(Caminho(d.InfNFe(), QStringLiteral("total/IBSCBSTot")), nullptr);
  EXPECT_EQ(Caminho(d.InfNFe(), QStringLiteral("det/imposto/IBSCBS")), nullptr);
}

// The items of a build take the government purchase of its own header: the reducer forces the reduction
// group and the kind of entity the purchase taxation; the next build without the purchase has neither.
TEST(WriterFrame, ItemsTakeTheGovernmentPurchaseOfTheirOwnBuild)
{
  TDocumento d(55);
  TIBSCBS& g = d.NFe.Det[0]->Imposto.IBSCBS;
  g.CST = cst000;
  g.cClassTrib = QStringLiteral("000001");
  // This rate stays in the model through both builds. That the purchase taxation disappears in the
  // second one therefore comes from the header alone.
  g.gIBSCBS.gTribCompraGov.pAliqIBSUF = 1;
  d.NFe.Ide.gCompraGov.tpEnteGov = tcgMunicipios;
  d.NFe.Ide.gCompraGov.pRedutor = 10;
  d.NFe.Ide.gCompraGov.tpOperGov = togFornecimento;
  const QString grupo = QStringLiteral("det/imposto/IBSCBS/gIBSCBS");
  // A first build with the purchase in the header, where the item has no reduction of its own: the
  // "gRed" found below can just come from the header's reducer of 10.
  TKitXmlNode* gg = Caminho(d.InfNFe(), grupo);
  ASSERT_NE(gg, nullptr);
  EXPECT_EQ(Filhos(gg).last(), QStringLiteral("gTribCompraGov"));
  EXPECT_TRUE(Filhos(gg->Find(QStringLiteral("gCBS"))).contains(QStringLiteral("gRed")));

  // Assigning a fresh object clears the whole group in one step, including the kind of entity and
  // the reducer, while the item is left as it was.
  d.NFe.Ide.gCompraGov = TgCompraGov();
  gg = Caminho(d.InfNFe(), grupo);
  ASSERT_NE(gg, nullptr);
  EXPECT_EQ(Filhos(gg).last(), QStringLiteral("gCBS"));
  EXPECT_FALSE(Filhos(gg->Find(QStringLiteral("gCBS"))).contains(QStringLiteral("gRed")));
}

// Each build tells the tax-reform writer the document's model and kind of debit note: a stock-loss debit note
// of an NF-e carries the credit reversal on its items and CST 510 its ordinary group; the same NFC-e neither.
TEST(WriterFrame, TheBuildGivesTheTaxReformWriterItsModelAndDebitKind)
{
  // Item, purpose and debit kind are the same for both models, so the two differences below can
  // come from nothing but the model handed on by the build.
  for (const int modelo : {55, 65}) {
    SCOPED_TRACE(modelo);
    TDocumento d(modelo);
    d.NFe.Ide.finNFe = fnDebito;
    d.NFe.Ide.tpNFDebito = tdPerdaEmEstoque;
    TIBSCBS& g = d.NFe.Det[0]->Imposto.IBSCBS;
    g.CST = cst510;
    g.cClassTrib = QStringLiteral("510001");
    const QStringList filhos = Filhos(Caminho(d.InfNFe(), QStringLiteral("det/imposto/IBSCBS")));
    EXPECT_EQ(filhos.contains(QStringLiteral("gIBSCBS")), modelo == 55) << qPrintable(filhos.join(','));
    EXPECT_EQ(filhos.contains(QStringLiteral("gEstornoCred")), modelo == 55) << qPrintable(filhos.join(','));
  }
}

// ---- identification ----------------------------------------------------------------------------------------

TEST(WriterIde, FieldsOfAnNFCeOfLayout400)
{
  // First the exact list of fields of the smallest document, then a second document in which the
  // values differ from the basic ones, so that a field written from its neighbour's value would
  // show.
  TDocumento d;
  TKitXmlNode* ide = Caminho(d.InfNFe(), QStringLiteral("ide"));
  EXPECT_EQ(Filhos(ide), QStringList({"cUF", "cNF", "natOp", "mod", "serie", "nNF", "dhEmi", "tpNF", "idDest",
                                      "cMunFG", "tpImp", "tpEmis", "cDV", "tpAmb", "finNFe", "indFinal", "indPres",
                                      "procEmi", "verProc"}));
  EXPECT_EQ(Texto(ide, QStringLiteral("dhEmi")), QStringLiteral("2025-03-10T14:30:05-03:00"));
  EXPECT_TRUE(NaOrdemDoPacote(ide, QStringLiteral("ide")));

  // Every field from its own value.
  TDocumento v;
  TIde& i = v.NFe.Ide;
  i.serie = 3;
  i.tpNF = tnEntrada;
  i.idDest = doInterestadual;
  i.tpEmis = teOffLine;
  i.tpAmb = taHomologacao;
  i.finNFe = fnComplementar;
  i.indPres = pcInternet;
  i.procEmi = peAvulsaFisco;
  ide = Caminho(v.InfNFe(), QStringLiteral("ide"));
  QStringList valores;
  for (TKitXmlNode* c : ide->Childrens()) valores << c->Name() + u'=' + c->Content();
  // The check digit in the expected text is read from the model, and that works because the build
  // above has already stored it there. Moving this comparison before the build would compare with
  // a digit not yet worked out.
  EXPECT_EQ(valores, (QStringList{"cUF=35", "cNF=00001234", "natOp=VENDA", "mod=65", "serie=3", "nNF=42",
                                  "dhEmi=2025-03-10T14:30:05-03:00", "tpNF=0", "idDest=2", "cMunFG=3550308", "tpImp=4",
                                  "tpEmis=9", "cDV=" + QString::number(i.cDV), "tpAmb=2", "finNFe=2", "indFinal=1",
                                  "indPres=2", "procEmi=1", "verProc=TaliscopePDV 1.0"}));
}

// The exit date-time is an NF-e field only, and only when there is one.
TEST(WriterIde, ExitDateOnlyForAnNFeThatHasOne)
{
  // The three rows separate the two conditions: a date on an NFC-e, a date on an NF-e, and an NF-e
  // without a date.
  struct Caso {
    int modelo;
    bool comData;
    QString esperado;
  } casos[] = {{65, true, QStringLiteral("<absent>")},
               {55, true, QStringLiteral("2025-03-11T08:00:00-03:00")},
               {55, false, QStringLiteral("<absent>")}};
  for (const Caso& c : casos) {
    TDocumento d(c.modelo);
    if (c.comData) d.NFe.Ide.dSaiEnt = DataHora(2025, 3, 11, 8, 0, 0);
    EXPECT_EQ(Texto(Caminho(d.InfNFe(), QStringLiteral("ide")), QStringLiteral("dhSaiEnt")), c.esperado)
        << c.modelo << ' ' << c.comData;
  }
}

TEST(WriterIde, OlderLayoutsAndContingency)
{
  // Layout 2.00 writes plain dates and keeps the exit time in a field of its own.
  TDocumento d(55);
  d.NFe.infNFe.Versao = 2.0;
  // The helper puts this date at noon, yet the time written is 08:15:00. The layout takes the hour
  // from hSaiEnt and ignores the fraction in the date.
  d.NFe.Ide.dSaiEnt = DataHora(2010, 5, 1);
  d.NFe.Ide.hSaiEnt = TDateTime(double(bv::EncodeTime(8, 15, 0)));
  // The reference is given with the prefix used in document identifiers; the element must hold the
  // 44 digits alone.
  d.NFe.Ide.NFref.New()->refNFe = QStringLiteral("NFe") + QString(44, QLatin1Char('1'));
  TKitXmlNode* ide = Caminho(d.InfNFe(), QStringLiteral("ide"));
  const QStringList f = Filhos(ide);
  // None of the fields of 3.00 (destination, final consumer, presence) and the references after the municipality.
  EXPECT_EQ(f, QStringList({"cUF", "cNF", "natOp", "indPag", "mod", "serie", "nNF", "dEmi", "dSaiEnt", "hSaiEnt",
                            "tpNF", "cMunFG", "NFref", "tpImp", "tpEmis", "cDV", "tpAmb", "finNFe", "procEmi",
                            "verProc"}));
  EXPECT_EQ(Texto(ide, QStringLiteral("dEmi")), QStringLiteral("2025-03-10"));
  EXPECT_EQ(Texto(ide, QStringLiteral("hSaiEnt")), QStringLiteral("08:15:00"));
  EXPECT_EQ(Texto(ide, QStringLiteral("NFref/refNFe")), QString(44, QLatin1Char('1')));
  // An exit time without an exit date: neither is written.
  TDocumento semData(55);
  semData.NFe.infNFe.Versao = 2.0;
  semData.NFe.Ide.hSaiEnt = TDateTime(double(bv::EncodeTime(8, 15, 0)));
  const QStringList semSaida = Filhos(Caminho(semData.InfNFe(), QStringLiteral("ide")));
  EXPECT_FALSE(semSaida.contains(QStringLiteral("hSaiEnt")) || semSaida.contains(QStringLiteral("dSaiEnt")))
      << qPrintable(semSaida.join(u','));

  TDocumento c;
  // A reason without a date: the reason alone makes the group appear. The date is then written
  // from its zero value as 1899-12-30 at midnight, and no alert is raised for it.
  c.NFe.Ide.xJust = QStringLiteral("SEM CONEXAO COM A SEFAZ AUTORIZADORA");
  c.NFe.Ide.tpEmis = teOffLine;
  ide = Caminho(c.InfNFe(), QStringLiteral("ide"));
  // In this layout eighteen fields stand before "verProc", from "cUF" to "procEmi", so the slice
  // begins at it and shows what closes the header.
  EXPECT_EQ(Filhos(ide).mid(18), QStringList({"verProc", "dhCont", "xJust"}));
  EXPECT_EQ(Texto(ide, QStringLiteral("dhCont")), QStringLiteral("1899-12-30T00:00:00-03:00"));
  EXPECT_FALSE(c.W.ListaDeAlertas.join(QLatin1Char('\n')).contains(QStringLiteral("dhCont")));
}

// Layout 3.00 already has the fields of 3.00: the date-times with offset, the destination, the final consumer
// and the presence, the references after the contingency fields; the payment indicator stays until 4.00.
TEST(WriterIde, TheFieldsOfLayout300)
{
  // Compared with the 2.00 list, the references move from behind the municipality to the very end,
  // and the exit time is part of "dhSaiEnt" rather than a field of its own.
  TDocumento d(55);
  d.NFe.infNFe.Versao = 3.0;
  d.NFe.Ide.dSaiEnt = DataHora(2025, 3, 11, 8, 0, 0);
  d.NFe.Ide.xJust = QStringLiteral("SEM CONEXAO COM A SEFAZ AUTORIZADORA");
  d.NFe.Ide.dhCont = DataHora(2025, 3, 10, 9, 15, 0);
  d.NFe.Ide.NFref.New()->refCTe = QString(44, QLatin1Char('1'));
  TKitXmlNode* ide = Caminho(d.InfNFe(), QStringLiteral("ide"));
  EXPECT_EQ(Filhos(ide), QStringList({"cUF", "cNF", "natOp", "indPag", "mod", "serie", "nNF", "dhEmi", "dhSaiEnt",
                                      "tpNF", "idDest", "cMunFG", "tpImp", "tpEmis", "cDV", "tpAmb", "finNFe",
                                      "indFinal", "indPres", "procEmi", "verProc", "dhCont", "xJust", "NFref"}));
  EXPECT_EQ(Texto(ide, QStringLiteral("dhEmi")), QStringLiteral("2025-03-10T14:30:05-03:00"));
  EXPECT_EQ(Texto(ide, QStringLiteral("dhCont")), QStringLiteral("2025-03-10T09:15:00-03:00"));
}

// A contingency date without its reason still writes the reason, empty, with its alert; the layout 2.00 date
// carries no offset and is sized without it.
TEST(WriterIde, ContingencyWithoutItsReason)
{
  // A date alone opens the group here, without changing the emission type. The date is valid, so
  // the one problem left to report is the missing reason.
  for (double versao : {4.0, 2.0}) {
    TDocumento d(55);
    d.NFe.infNFe.Versao = versao;
    d.NFe.Ide.dhCont = DataHora(2025, 3, 10, 9, 15, 0);
    TKitXmlNode* ide = Caminho(d.InfNFe(), QStringLiteral("ide"));
    EXPECT_EQ(Texto(ide, QStringLiteral("dhCont")),
              versao >= 3.0 ? QStringLiteral("2025-03-10T09:15:00-03:00") : QStringLiteral("2025-03-10T09:15:00"));
    // The empty text, as opposed to the absent marker, shows that the element was written.
    EXPECT_EQ(Texto(ide, QStringLiteral("xJust")), QString()) << versao;
    EXPECT_EQ(d.W.ListaDeAlertas.filter(QStringLiteral("/xJust(")),
              QStringList{Alerta("B29", "xJust", "Justificativa da entrada em contingência", "Nenhum valor informado")})
        << versao;
    EXPECT_EQ(d.W.ListaDeAlertas.filter(QStringLiteral("/dhCont(")), QStringList()) << versao; // of its size
  }
}

// The contingency reason takes at least fifteen characters: a shorter one is still written, with its alert.
TEST(WriterIde, TheContingencyReasonHasAtLeastFifteenCharacters)
{
  // One character below the minimum and exactly at it. The short reason is still compared with the
  // model, since the alert does not keep it from being written.
  for (const int tamanho : {14, 15}) {
    TDocumento d;
    d.NFe.Ide.tpEmis = teOffLine;
    d.NFe.Ide.dhCont = DataHora(2025, 3, 10, 9, 15, 0);
    d.NFe.Ide.xJust = QString(tamanho, u'J');
    EXPECT_EQ(Texto(Caminho(d.InfNFe(), QStringLiteral("ide")), QStringLiteral("xJust")), d.NFe.Ide.xJust);
    EXPECT_EQ(d.W.ListaDeAlertas.filter(QStringLiteral("/xJust(")),
              tamanho < 15 ? QStringList{Alerta("B29", "xJust", "Justificativa da entrada em contingência",
                                                "Tamanho menor que o mínimo permitido [" + d.NFe.Ide.xJust + "]")}
                           : QStringList())
        << tamanho;
  }
}

// Layout 3.10 against 4.00: the payment indicator is still written, a referenced invoice of model 2 is refused
// (taken from 4.00 on), and a reason of blanks alone is already a contingency.
TEST(WriterIde, Layout310AgainstLayout400)
{
  // The full alert for a referenced invoice's model, shared by both layouts, where it must appear
  // in one and be missing in the other.
  const QString modelo = Alerta("B18", "mod", "Modelo do Documento Fiscal", "Modelo de documento inválido");
  for (const double versao : {3.1, 4.0}) {
    TDocumento d(55);
    d.NFe.infNFe.Versao = versao;
    // One blank is enough to open the contingency group in both layouts; unlike the street of a
    // place, the reason is not trimmed before the decision.
    d.NFe.Ide.xJust = QStringLiteral(" ");
    TRefNF& r = d.NFe.Ide.NFref.New()->RefNF;
    r.cUF = 35;
    r.AAMM = QStringLiteral("2502");
    r.CNPJ = QStringLiteral("11222333000181");
    r.modelo = 2;
    r.serie = 1;
    r.nNF = 10;
    const QStringList f = Filhos(Caminho(d.InfNFe(), QStringLiteral("ide")));
    EXPECT_EQ(f.contains(QStringLiteral("indPag")), versao < 4.0) << versao;
    // Takes three fields from "verProc" on. Finding its position first keeps the check independent
    // of the fields that differ between the layouts before it.
    EXPECT_EQ(f.mid(f.indexOf(QStringLiteral("verProc")), 3), QStringList({"verProc", "dhCont", "xJust"})) << versao;
    EXPECT_EQ(d.W.ListaDeAlertas.contains(modelo), versao < 4.0) << versao;
  }
}

// The fixed-size fields one character short: the keys of 43 digits, a period of three, an issue date-time whose
// offset text is short; each written and reported under its own ID, tag and description.
TEST(WriterIde, FixedSizeFieldsOneCharacterShort)
{
  // One digit short of the 44 of an access key.
  const QString k43 = QStringLiteral("3525031122233300018165001000000042100001234");
  TEscritorTeste t(4.0, 55);
  t.W.TimeZoneConf.ModoDeteccao = tzManual;
  // With this text a date-time has 24 characters, 19 for date and time plus 5, where the full form
  // has 25. The manual setting is taken as given, and that is what lets the test reach the size
  // check.
  t.W.TimeZoneConf.TimeZone = QStringLiteral("-03:0");
  TIde& i = t.NFe.Ide;
  i.cUF = 35;
  i.cMunFG = 3550308;
  i.dEmi = DataHora(2025, 3, 10, 14, 30, 5);
  TNFrefCollectionItem* r = i.NFref.New();
  r->refNFe = k43;
  r->refCTe = k43;
  r->RefNF.cUF = 35;
  r->RefNF.AAMM = QStringLiteral("251");
  r->RefNF.CNPJ = QStringLiteral("11222333000181");
  r->RefNF.modelo = 1;
  r->RefNF.nNF = 1;
  r->RefNFP.cUF = 35;
  r->RefNFP.AAMM = QStringLiteral("252");
  r->RefNFP.CNPJCPF = QStringLiteral("12345678909");
  r->RefNFP.IE = QStringLiteral("ISENTO");
  r->RefNFP.modelo = QStringLiteral("04");
  r->RefNFP.nNF = 1;
  // In an entry of its own, because a signed key is not written beside a plain one, as the next
  // test shows.
  i.NFref.New()->refNFeSig = k43;
  t.W.Gerar_Ide();
  const QString menor = QStringLiteral("Tamanho menor que o mínimo permitido [%1]");
  const QString chave = QStringLiteral("Chave de acesso das NF-e referenciadas");
  // Just the alerts for a minimum size are compared. These short keys have invalid content too,
  // and those alerts would otherwise mix with the ones under test.
  EXPECT_EQ(t.Alertas().filter(QStringLiteral("mínimo")),
            (QStringList{Alerta("B09", "dhEmi", "Data de emissão", menor.arg("2025-03-10T14:30:05-03:0")),
                         Alerta("B13", "refNFe", chave, menor.arg(k43)), Alerta("B16", "AAMM", "Ano e Mês", menor.arg("251")),
                         Alerta("B20c", "AAMM", "Ano e Mês", menor.arg("252")),
                         Alerta("B20i", "refCTe", "Chave de acesso do CT-e referenciado", menor.arg(k43)),
                         Alerta("B13", "refNFeSig", chave, menor.arg(k43))}));
}

TEST(WriterIde, ReferencesAndTheirChecks)
{
  // One entry carrying several faults at once: a key whose content is rejected, an unknown state,
  // month 13 in "2513" and a model that references do not take. Each has to raise its own alert
  // while both references are still written.
  TDocumento d;
  TNFrefCollectionItem* r = d.NFe.Ide.NFref.New();
  r->refNFe = QStringLiteral("NFe35250311222333000181650010000000421000012340");
  r->refNFeSig = QString(44, QLatin1Char('9')); // the key goes first: the signed one is not written beside it
  r->RefNF.nNF = 10;
  r->RefNF.cUF = 99;
  r->RefNF.AAMM = QStringLiteral("2513");
  r->RefNF.CNPJ = QStringLiteral("11222333000181");
  r->RefNF.modelo = 4;
  TKitXmlNode* ide = Caminho(d.InfNFe(), QStringLiteral("ide"));
  TKitXmlNode* nfref = ide->Find(QStringLiteral("NFref"));
  EXPECT_EQ(Filhos(nfref), (QStringList{QStringLiteral("refNFe"), QStringLiteral("refNF")}));
  EXPECT_EQ(Texto(nfref, QStringLiteral("refNFe")), QStringLiteral("35250311222333000181650010000000421000012340"));
  const QString alertas = d.W.ListaDeAlertas.join(QLatin1Char('\n'));
  EXPECT_TRUE(alertas.contains(Alerta("B13", "refNFe", "Chave de acesso das NF-e referenciadas", "Conteúdo inválido")));
  EXPECT_TRUE(alertas.contains(Alerta("B15", "cUF", "Código IBGE da UF", "Conteúdo inválido")));
  EXPECT_TRUE(alertas.contains(Alerta("B16", "AAMM", "Ano e Mês", "Periodo inválido")));
  EXPECT_TRUE(alertas.contains(Alerta("B18", "mod", "Modelo do Documento Fiscal", "Modelo de documento inválido")));

  // Each reference writes its own transport key.
  TDocumento dois;
  // Two entries with different keys, so that the second element can be shown to come from the
  // second entry.
  dois.NFe.Ide.NFref.New()->refCTe = QString(44, QLatin1Char('1'));
  dois.NFe.Ide.NFref.New()->refCTe = QString(44, QLatin1Char('2'));
  const TKitXmlNodeArray refs = Caminho(dois.InfNFe(), QStringLiteral("ide"))->FindAll(QStringLiteral("NFref"));
  ASSERT_EQ(refs.Count(), 2);
  EXPECT_EQ(Texto(refs[1], QStringLiteral("refCTe")), QString(44, QLatin1Char('2')));

  // Up to 999 references without the alert; above, all written and one alert.
  for (const int quantas : {999, 1000}) {
    // The limit is tried at 999 and at 1000. No element is dropped above it, and the whole excess
    // gives one alert, not one per extra reference.
    TDocumento mil;
    for (int i = 0; i < quantas; ++i) mil.NFe.Ide.NFref.New()->refCTe = QString(44, QLatin1Char('1'));
    ide = Caminho(mil.InfNFe(), QStringLiteral("ide"));
    EXPECT_EQ(ide->FindAll(QStringLiteral("NFref")).Count(), quantas);
    EXPECT_EQ(mil.W.ListaDeAlertas.count(AlertaOcorrencias("B12a", "NFref", "Quantidade de Documento Fiscal", 999)),
              quantas > 999 ? 1 : 0)
        << quantas;
  }
}

// Each paper reference is written by its number alone: the other fields filled without it write nothing.
TEST(WriterIde, APaperReferenceOnlyWithItsNumber)
{
  // Pairs of rows for each kind of paper reference: several fields filled without the deciding
  // one, then the deciding one alone. The adjustments are lambdas without captures, which is what
  // allows them to be held as plain function pointers in the table.
  struct Caso {
    const char* nome;
    void (*ajuste)(TNFrefCollectionItem&);
    QStringList filhos;
  } casos[] = {
      {"invoice without its number",
       [](TNFrefCollectionItem& r) {
         r.RefNF.cUF = 35;
         r.RefNF.AAMM = QStringLiteral("2502");
         r.RefNF.serie = 1;
       },
       {}},
      {"invoice number alone", [](TNFrefCollectionItem& r) { r.RefNF.nNF = 10; }, {"refNF"}},
      {"producer's invoice without its number",
       [](TNFrefCollectionItem& r) {
         r.RefNFP.cUF = 35;
         r.RefNFP.AAMM = QStringLiteral("2502");
         r.RefNFP.serie = 1;
       },
       {}},
      {"producer's invoice number alone", [](TNFrefCollectionItem& r) { r.RefNFP.nNF = 12; }, {"refNFP"}},
      {"coupon without its counter",
       [](TNFrefCollectionItem& r) {
         r.RefECF.modelo = ECFModRef2D;
         r.RefECF.nECF = QStringLiteral("7");
       },
       {}},
      {"coupon counter alone", [](TNFrefCollectionItem& r) { r.RefECF.nCOO = QStringLiteral("123"); }, {"refECF"}},
  };
  for (const Caso& c : casos) {
    TDocumento d;
    c.ajuste(*d.NFe.Ide.NFref.New());
    TKitXmlNode* nfref = Caminho(d.InfNFe(), QStringLiteral("ide/NFref"));
    // The entry itself is written even when it ends up empty; the condition applies to the groups
    // within it.
    ASSERT_NE(nfref, nullptr) << c.nome;
    EXPECT_EQ(Filhos(nfref), c.filhos) << c.nome;
  }
}

// The optional fields of "ide", each under its own condition and in its place.
TEST(WriterIde, OptionalFieldsUnderTheirConditions)
{
  // A row gives the layout, the change to the header and the outcome. A null text means that the
  // field must be missing, and a null neighbour means that its place is not checked.
  struct Caso {
    const char* nome;
    double versao;
    void (*ajuste)(TIde&);
    const char* campo;
    const char* texto; // null: absent
    const char* depois; // the field it follows
  } casos[] = {
      {"delivery forecast", 4.0, [](TIde& i) { i.dPrevEntrega = DataHora(2025, 3, 20, 0, 0, 0); }, "dPrevEntrega",
       "2025-03-20", "dhEmi"},
      {"no delivery forecast", 4.0, [](TIde&) {}, "dPrevEntrega", nullptr, nullptr},
      {"debit note", 4.0,
       [](TIde& i) {
         // The debit kind needs the matching purpose. Of the three rows for it, this one has both
         // purpose and layout 4.00, and the other two lack one of them each.
         i.finNFe = fnDebito;
         i.tpNFDebito = tdPerdaEmEstoque;
       },
       "tpNFDebito", "07", "finNFe"},
      {"debit kind of a normal document", 4.0, [](TIde& i) { i.tpNFDebito = tdPerdaEmEstoque; }, "tpNFDebito",
       nullptr, nullptr},
      {"debit note of layout 3.10", 3.1,
       [](TIde& i) {
         i.finNFe = fnDebito;
         i.tpNFDebito = tdPerdaEmEstoque;
       },
       "tpNFDebito", nullptr, nullptr},
      {"credit note", 4.0,
       [](TIde& i) {
         i.finNFe = fnCredito;
         i.tpNFCredito = tcMultaJuros;
       },
       "tpNFCredito", "01", "finNFe"},
      {"credit kind of a debit note", 4.0,
       [](TIde& i) {
         i.finNFe = fnDebito;
         i.tpNFCredito = tcMultaJuros;
       },
       "tpNFCredito", nullptr, nullptr},
      {"place of supply", 4.0, [](TIde& i) { i.cIndOp = QStringLiteral("123456"); }, "cIndOp", "123456", "indPres"},
      {"place of supply of layout 3.10", 3.1, [](TIde& i) { i.cIndOp = QStringLiteral("123456"); }, "cIndOp",
       nullptr, nullptr},
      {"intermediary", 4.0, [](TIde& i) { i.indIntermed = iiOperacaoSemIntermediador; }, "indIntermed", "0",
       "indPres"},
      {"intermediary of layout 3.10", 3.1, [](TIde& i) { i.indIntermed = iiOperacaoSemIntermediador; },
       "indIntermed", nullptr, nullptr},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TDocumento d;
    d.NFe.infNFe.Versao = c.versao;
    c.ajuste(d.NFe.Ide);
    TKitXmlNode* ide = Caminho(d.InfNFe(), QStringLiteral("ide"));
    const QStringList f = Filhos(ide);
    const QString campo = QLatin1String(c.campo);
    EXPECT_EQ(Texto(ide, campo), c.texto ? QString::fromUtf8(c.texto) : QStringLiteral("<absent>"));
    // Compares positions instead of the full list, so each row states just the neighbour that
    // matters and does not change when another optional field is added elsewhere.
    if (c.depois) EXPECT_EQ(f.indexOf(campo), f.indexOf(QLatin1String(c.depois)) + 1) << qPrintable(f.join(','));
  }
}

// The government purchase and the advance payment close the header, the keys in their order.
TEST(WriterIde, GovernmentPurchaseAndAdvancePaymentCloseTheHeader)
{
  // Two different keys, so that a swapped or repeated entry shows in the comparison of their order
  // at the end.
  const QString k1 = QStringLiteral("35240311222333000181550010000001231123456786");
  const QString k2 = QStringLiteral("35240311222333000181550010000001241123456781");
  TDocumento d(55);
  d.NFe.Ide.gCompraGov.tpEnteGov = tcgUniao;
  d.NFe.Ide.gCompraGov.pRedutor = 10;
  d.NFe.Ide.gCompraGov.tpOperGov = togFornecimento;
  d.NFe.Ide.gPagAntecipado.refNFe.New()->refDFEChave = k1;
  d.NFe.Ide.gPagAntecipado.refNFe.New()->refDFEChave = k2;
  TKitXmlNode* ide = Caminho(d.InfNFe(), QStringLiteral("ide"));
  const QStringList f = Filhos(ide);
  // Guards the slice below, whose start would be negative with fewer than two fields.
  ASSERT_GE(f.size(), 2);
  EXPECT_EQ(f.mid(f.size() - 2), QStringList({"gCompraGov", "gPagAntecipado"}));
  QStringList chaves;
  for (TKitXmlNode* c : ide->Find(QStringLiteral("gPagAntecipado"))->Childrens()) chaves << c->Content();
  EXPECT_EQ(chaves, QStringList({k1, k2}));
}

// A producer's invoice and a fiscal-printer coupon, field by field: the texts read as whole numbers are
// written to their sizes, and one that is no number as zeros of its size.
TEST(WriterIde, ProducersInvoiceAndCouponReferencesFieldByField)
{
  // Two entries, one of each kind, so the two groups are checked apart and nothing of one may show
  // up in the other.
  TDocumento d;
  TRefNFP& p = d.NFe.Ide.NFref.New()->RefNFP;
  p.cUF = 35;
  p.AAMM = QStringLiteral("2502");
  p.CNPJCPF = QStringLiteral("12345678909");
  p.IE = QStringLiteral("ISENTO");
  // Held as text but written as a number of two digits: "4" becomes "04". The printer's number "7"
  // becomes "007" in the same way, to three digits.
  p.modelo = QStringLiteral("4");
  p.serie = 3;
  p.nNF = 12;
  TRefECF& e = d.NFe.Ide.NFref.New()->RefECF;
  e.modelo = ECFModRef2D;
  e.nECF = QStringLiteral("7");
  // No whole number, so it counts as zero and fills its six digits as 000000. The alert quotes the
  // original text, which is the one place where the user can see what was wrong.
  e.nCOO = QStringLiteral("12A");
  TKitXmlNode* ide = Caminho(d.InfNFe(), QStringLiteral("ide"));
  const TKitXmlNodeArray refs = ide->FindAll(QStringLiteral("NFref"));
  ASSERT_EQ(refs.Count(), 2);
  TKitXmlNode* nfp = refs[0]->Find(QStringLiteral("refNFP"));
  EXPECT_EQ(Filhos(refs[0]), QStringList{QStringLiteral("refNFP")});
  EXPECT_EQ(Filhos(nfp), (QStringList{"cUF", "AAMM", "CPF", "IE", "mod", "serie", "nNF"}));
  QStringList valores;
  for (TKitXmlNode* c : nfp->Childrens()) valores << c->Content();
  EXPECT_EQ(valores, (QStringList{"35", "2502", "12345678909", "ISENTO", "04", "3", "12"}));
  TKitXmlNode* ecf = refs[1]->Find(QStringLiteral("refECF"));
  EXPECT_EQ(Filhos(refs[1]), QStringList{QStringLiteral("refECF")});
  EXPECT_EQ(Filhos(ecf), (QStringList{"mod", "nECF", "nCOO"}));
  EXPECT_EQ(Texto(ecf, QStringLiteral("mod")), QStringLiteral("2D"));
  EXPECT_EQ(Texto(ecf, QStringLiteral("nECF")), QStringLiteral("007"));
  EXPECT_EQ(Texto(ecf, QStringLiteral("nCOO")), QStringLiteral("000000"));
  EXPECT_EQ(d.W.ListaDeAlertas.filter(QRegularExpression(QStringLiteral("ID:B20"))),
            QStringList{Alerta("B20m", "nCOO", "Número do Contador de Ordem de Operação - COO",
                               "Conteúdo inválido [12A]")});
}

// The checks of "ide" and of its references, each on its own field: nothing else alerts.
TEST(WriterIde, StateMunicipalityAndReferenceChecks)
{
  // The filter below covers the state, the municipalities and the references, and whole lists are
  // compared, so a check that also raised an alert under a neighbouring ID would fail its row.
  struct Caso {
    const char* nome;
    void (*ajuste)(TIde&);
    QStringList alertas;
    bool comIBS;
  } casos[] = {
      {"valid", [](TIde&) {}, {}, false},
      {"state", [](TIde& i) { i.cUF = 99; }, {Alerta("B02", "cUF", "Código IBGE da UF", "Conteúdo inválido")}, false},
      {"municipality", [](TIde& i) { i.cMunFG = 1234567; },
       {Alerta("B12", "cMunFG", "Código do Município FG", "Conteúdo inválido")}, false},
      {"municipality of consumption", [](TIde& i) { i.cMunFGIBS = 1234567; },
       {Alerta("B12a", "cMunFGIBS", "Código do Município de consumo, fato gerador do IBS / CBS", "Conteúdo inválido")},
       true},
      {"municipality of consumption valid", [](TIde& i) { i.cMunFGIBS = 3550308; }, {}, true},
      {"signed key, not checked",
       [](TIde& i) { i.NFref.New()->refNFeSig = QStringLiteral("NFe") + QString(44, QLatin1Char('1')); }, {}, false},
      {"producer's invoice",
       [](TIde& i) {
         // Two faults in one reference, the state 99 and month 00 in "2500"; the other fields are
         // valid, so exactly two alerts may follow, in the order of the fields.
         TRefNFP& r = i.NFref.New()->RefNFP;
         r.nNF = 5;
         r.cUF = 99;
         r.AAMM = QStringLiteral("2500");
         r.CNPJCPF = QStringLiteral("12345678909");
         r.IE = QStringLiteral("ISENTO");
         r.modelo = QStringLiteral("04");
       },
       {Alerta("B20b", "cUF", "Código IBGE da UF", "Conteúdo inválido"),
        Alerta("B20c", "AAMM", "Ano e Mês", "Periodo inválido")},
       false},
      {"transport document", [](TIde& i) { i.NFref.New()->refCTe = QString(44, QLatin1Char('1')); },
       {Alerta("B20i", "refCTe", "Chave de acesso do CT-e referenciado", "Conteúdo inválido")}, false},
  };
  for (const Caso& c : casos) {
    TDocumento d(55);
    // Gives the NF-e recipient a valid document, so the fault under test is the one change made to
    // the document.
    d.NFe.Dest.CNPJCPF = QStringLiteral("11222333000181");
    c.ajuste(d.NFe.Ide);
    TKitXmlNode* ide = Caminho(d.InfNFe(), QStringLiteral("ide"));
    EXPECT_EQ(Filhos(ide).contains(QStringLiteral("cMunFGIBS")), c.comIBS) << c.nome;
    const QStringList alertas =
        d.W.ListaDeAlertas.filter(QRegularExpression(QStringLiteral("ID:(B02|B12|B12a|B13|B20[a-z])/")));
    EXPECT_EQ(alertas, c.alertas) << c.nome << '\n' << qPrintable(d.W.ListaDeAlertas.join('\n'));
  }
}

// Every code of the coded fields of "ide": an alert exactly for the codes that the package refuses.
TEST(WriterIde, CodesThePackageRefusesGetAnAlert)
{
  // For each field: its path in the package, the start of its alert, how many values to try, how
  // to set one and how to turn it into its code. The count is the last enumerator plus one, so a
  // value added after that enumerator is not tried until the table names it.
  struct Campo {
    const char *caminho, *alerta;
    int valores;
    void (*ajuste)(TIde&, int);
    QString (*codigo)(const TIde&);
  } campos[] = {
      {"ide/tpImp", "ID:B21/tpImp", tiSimplificadoTipo2 + 1, [](TIde& i, int v) { i.tpImp = TKitTipoImpressao(v); },
       [](const TIde& i) { return TipoImpressaoToStr(i.tpImp); }},
      {"ide/tpEmis", "ID:B22/tpEmis", teOffLine + 1, [](TIde& i, int v) { i.tpEmis = TKitTipoEmissao(v); },
       [](const TIde& i) { return TipoEmissaoToStr(i.tpEmis); }},
      {"ide/procEmi", "ID:B26/procEmi", peProvedorAssinaturaAutorizacao + 1,
       [](TIde& i, int v) { i.procEmi = TKitProcessoEmissao(v); },
       [](const TIde& i) { return ProcessoEmissaoToStr(i.procEmi); }},
      {"ide/tpNFCredito", "ID:B25b/tpNFCredito", tcRetornoRecusaParcial + 1,
       [](TIde& i, int v) {
         // The credit kind is written just for a credit note, so the purpose is set along with it;
         // without that the field would be missing and no value could raise its alert.
         i.finNFe = fnCredito;
         i.tpNFCredito = TtpNFCredito(v);
       },
       [](const TIde& i) { return TpNFCreditoToStr(i.tpNFCredito); }},
  };
  for (const Campo& c : campos) {
    const QStringList aceitos = bvtest::CodigosDoPacote(QLatin1String(c.caminho));
    // An empty list would mean that the path found nothing in the package, and the loop would then
    // expect an alert for each code.
    ASSERT_FALSE(aceitos.isEmpty()) << c.caminho;
    for (int v = 0; v < c.valores; ++v) {
      TDocumento d;
      c.ajuste(d.NFe.Ide, v);
      const QString codigo = c.codigo(d.NFe.Ide);
      // Values without a code have nothing to look up in the package and are passed over.
      if (codigo.isEmpty()) continue;
      d.Gerar();
      const bool alerta = d.W.ListaDeAlertas.join(QLatin1Char('\n')).contains(QLatin1String(c.alerta));
      // Works in both directions: a refused code without an alert fails, and so does an accepted
      // code with one.
      EXPECT_EQ(alerta, !aceitos.contains(codigo)) << c.caminho << ' ' << qPrintable(codigo);
    }
  }
  // The basic document has to be free of alerts altogether. This is the baseline on which the
  // other comparisons of alert lists rest.
  TDocumento ok;
  ok.Gerar();
  EXPECT_TRUE(ok.W.ListaDeAlertas.isEmpty()) << qPrintable(ok.W.ListaDeAlertas.join(QLatin1Char('\n')));
}

// Each field of "ide" and of its references above its largest size, or a required one left without a value:
// every alert names its field by identifier, tag and description. The references of one entry in their order,
// an empty entry as an empty element, and the list after the contingency fields.
TEST(WriterIde, EveryFieldByItsNameAndSize)
{
  // The three messages differ in kind: a value too long is quoted, a missing one and an invalid
  // one are not. One field can raise two, first for its size and then for its content, as the
  // state 123 does.
  const QString maior = QStringLiteral("Tamanho maior que o máximo permitido [%1]");
  const QString nenhum = QStringLiteral("Nenhum valor informado");
  const QString invalido = QStringLiteral("Conteúdo inválido");
  TEscritorTeste t(4.0, 55);
  t.W.TimeZoneConf.ModoDeteccao = tzManual;
  // One character too many, giving date-times of 26 characters instead of 25, so the largest size
  // of these fields is reached through the manual setting.
  t.W.TimeZoneConf.TimeZone = QStringLiteral("-03:000");
  TIde& i = t.NFe.Ide;
  i.cUF = 123;
  i.cNF = 123456789;
  i.natOp = QString(61, u'N');
  i.modelo = 55;
  i.serie = 1000;
  i.nNF = 1234567890;
  i.dEmi = DataHora(2025, 3, 10, 14, 30, 5);
  i.dSaiEnt = DataHora(2025, 3, 11, 8, 0, 0);
  // A number outside the enumeration has no code, so the field comes out without a value. The same
  // cast is used for the other coded fields below to raise "Nenhum valor informado".
  i.tpNF = TTipoNFe(200);
  i.idDest = TpcnDestinoOperacao(200);
  i.cMunFG = 12345678;
  i.cMunFGIBS = 12345678;
  i.tpImp = TKitTipoImpressao(200);
  i.tpEmis = TKitTipoEmissao(200);
  i.cDV = 12;
  i.tpAmb = TKitTipoAmbiente(200);
  i.finNFe = TpcnFinalidadeNFe(200);
  i.indFinal = TpcnConsumidorFinal(200);
  i.indPres = TpcnPresencaComprador(200);
  i.cIndOp = QStringLiteral("1234567");
  i.procEmi = TKitProcessoEmissao(200);
  i.verProc = QString(21, u'V');
  i.dhCont = DataHora(2025, 3, 10, 9, 15, 0);
  i.xJust = QString(257, u'J');
  TNFrefCollectionItem* r = i.NFref.New();
  // The signed key is used because the plain key is left empty here; with both filled this one
  // would not be written.
  r->refNFeSig = QString(45, u'1');
  r->RefNF.cUF = 123;
  r->RefNF.AAMM = QStringLiteral("12345");
  r->RefNF.modelo = 123;
  r->RefNF.serie = 1000;
  r->RefNF.nNF = 1234567890;
  r->RefNFP.cUF = 123;
  r->RefNFP.AAMM = QStringLiteral("12345");
  // A valid CPF, so that the producer's document adds no alert and the list below holds none for
  // it. The invoice's CNPJ above is left empty instead and raises two.
  r->RefNFP.CNPJCPF = QStringLiteral("12345678909");
  r->RefNFP.IE = QString(15, u'9');
  r->RefNFP.modelo = QStringLiteral("123");
  r->RefNFP.serie = 1000;
  r->RefNFP.nNF = 1234567890;
  r->refCTe = QString(45, u'2');
  r->RefECF.modelo = ECFModRefVazio;
  r->RefECF.nECF = QStringLiteral("1234");
  r->RefECF.nCOO = QStringLiteral("1234567");
  // An entry with nothing in it, to see that it still becomes an element.
  i.NFref.New();
  TKitXmlNode* ide = t.W.Gerar_Ide();
  const QStringList f = Filhos(ide);
  EXPECT_EQ(f.mid(f.indexOf(QStringLiteral("verProc"))), QStringList({"verProc", "dhCont", "xJust", "NFref", "NFref"}));
  const TKitXmlNodeArray refs = ide->FindAll(QStringLiteral("NFref"));
  ASSERT_EQ(refs.Count(), 2);
  EXPECT_EQ(Filhos(refs[0]), QStringList({"refNFeSig", "refNF", "refNFP", "refCTe", "refECF"}));
  EXPECT_EQ(Xml(refs[1]), QStringLiteral("<NFref></NFref>"));
  const QString dh = QStringLiteral("2025-03-10T14:30:05-03:000"), saida = QStringLiteral("2025-03-11T08:00:00-03:000"),
                cont = QStringLiteral("2025-03-10T09:15:00-03:000");
  const QString uf = QStringLiteral("Código IBGE da UF"), mod = QStringLiteral("Modelo do Documento Fiscal"),
                serie = QStringLiteral("Série do Documento Fiscal"), num = QStringLiteral("Numero do Documento Fiscal"),
                mes = QStringLiteral("Ano e Mês");
  // The whole list is compared, so its order matters as well: header fields first, then the
  // contingency, then the reference groups in the order in which they are written. A new check in
  // the header needs its line at the same place here.
  EXPECT_EQ(t.Alertas(),
            (QStringList{
                Alerta("B02", "cUF", uf, maior.arg("123")),
                Alerta("B02", "cUF", uf, invalido),
                Alerta("B03", "cNF", "Código do Documento Fiscal", maior.arg("123456789")),
                Alerta("B04", "natOp", "Descrição da Natureza da Operação", maior.arg(i.natOp)),
                Alerta("B07", "serie", serie, maior.arg("1000")),
                Alerta("B08", "nNF", num, maior.arg("1234567890")),
                Alerta("B09", "dhEmi", "Data de emissão", maior.arg(dh)),
                Alerta("B10", "dhSaiEnt", "Data de saída ou entrada da mercadoria/produto", maior.arg(saida)),
                Alerta("B11", "tpNF", "Tipo do Documento Fiscal", nenhum),
                Alerta("B11a", "idDest", "Destino da Operação", nenhum),
                Alerta("B12", "cMunFG", "Código do Município FG", maior.arg("12345678")),
                Alerta("B12", "cMunFG", "Código do Município FG", invalido),
                Alerta("B12a", "cMunFGIBS", "Código do Município de consumo, fato gerador do IBS / CBS",
                       maior.arg("12345678")),
                Alerta("B12a", "cMunFGIBS", "Código do Município de consumo, fato gerador do IBS / CBS", invalido),
                Alerta("B21", "tpImp", "Formato de Impressão do Documento Auxiliar", nenhum),
                Alerta("B22", "tpEmis", "Tipo de Emissão", nenhum),
                Alerta("B23", "cDV", "Digito Verificador", maior.arg("12")),
                Alerta("B24", "tpAmb", "Identificação do Ambiente", nenhum),
                Alerta("B25", "finNFe", "Finalidade de emissão da NFe", nenhum),
                Alerta("B25a", "indFinal", "Indicador de Operação com Consumidor Final", nenhum),
                Alerta("B25b", "indPres", "Indicador de Presença do Consumidor Final", nenhum),
                Alerta("B25c", "cIndOp", "Código indicador do local da operação de fornecimento", maior.arg("1234567")),
                Alerta("B26", "procEmi", "Processo de emissão do DF-e", nenhum),
                Alerta("B27", "verProc", "Versão do processo de emissão", maior.arg(i.verProc)),
                Alerta("B28", "dhCont", "Data e Hora da entrada em contingência", maior.arg(cont)),
                Alerta("B29", "xJust", "Justificativa da entrada em contingência", maior.arg(i.xJust)),
                Alerta("B13", "refNFeSig", "Chave de acesso das NF-e referenciadas", maior.arg(r->refNFeSig)),
                Alerta("B15", "cUF", uf, maior.arg("123")),
                Alerta("B15", "cUF", uf, invalido),
                Alerta("B16", "AAMM", mes, maior.arg("12345")),
                Alerta("B16", "AAMM", mes, QStringLiteral("Periodo inválido")),
                Alerta("B17", "CNPJ", "CNPJ(MF)", nenhum),
                Alerta("B17", "CNPJ", "CNPJ(MF)", invalido),
                Alerta("B18", "mod", mod, maior.arg("123")),
                Alerta("B18", "mod", mod, QStringLiteral("Modelo de documento inválido")),
                Alerta("B19", "serie", serie, maior.arg("1000")),
                Alerta("B20", "nNF", num, maior.arg("1234567890")),
                Alerta("B20b", "cUF", uf, maior.arg("123")),
                Alerta("B20b", "cUF", uf, invalido),
                Alerta("B20c", "AAMM", mes, maior.arg("12345")),
                Alerta("B20c", "AAMM", mes, QStringLiteral("Periodo inválido")),
                Alerta("B20f", "IE", "Inscrição Estadual", maior.arg(r->RefNFP.IE)),
                Alerta("B20f", "mod", mod, maior.arg("123")),
                Alerta("B20g", "serie", serie, maior.arg("1000")),
                Alerta("B20h", "nNF", num, maior.arg("1234567890")),
                Alerta("B20i", "refCTe", "Chave de acesso do CT-e referenciado", maior.arg(r->refCTe)),
                Alerta("B20i", "refCTe", "Chave de acesso do CT-e referenciado", invalido),
                Alerta("B20k", "mod", mod, nenhum),
                Alerta("B20l", "nECF", "Número de ordem seqüencial do ECF", maior.arg("1234")),
                Alerta("B20m", "nCOO", "Número do Contador de Ordem de Operação - COO", maior.arg("1234567")),
            }))
      << qPrintable(t.Alertas().join('\n'));

  // Layout 2.00: the payment indicator, the plain dates and the model; no exit time without an exit date.
  TEscritorTeste v(2.0, 123);
  // This document leaves the issue date unset, so its alert joins those of the payment indicator
  // and of the three-digit model passed to the constructor.
  v.NFe.Ide.indPag = TpcnIndicadorPagamento(200);
  v.NFe.Ide.hSaiEnt = TDateTime(double(bv::EncodeTime(8, 15, 0)));
  v.NFe.Ide.cUF = 35;
  v.NFe.Ide.cMunFG = 3550308;
  TKitXmlNode* antigo = v.W.Gerar_Ide();
  EXPECT_FALSE(Filhos(antigo).contains(QStringLiteral("dSaiEnt")));
  EXPECT_FALSE(Filhos(antigo).contains(QStringLiteral("hSaiEnt")));
  // The pattern keeps the IDs B05 to B09, since the nearly empty header raises further alerts that
  // do not concern this layout's own fields.
  EXPECT_EQ(v.Alertas().filter(QRegularExpression(QStringLiteral("ID:B0[5-9]/"))),
            (QStringList{Alerta("B05", "indPag", "Indicador da forma de pagamento", nenhum),
                         Alerta("B06", "mod", mod, maior.arg("123")),
                         Alerta("B09", "dEmi", "Data de emissão", nenhum)}))
      << qPrintable(v.Alertas().join('\n'));
}

// The offset of a state's date-times agrees with the system's time-zone data, in and out of the summer time
// of the years it applied.
TEST(WriterIde, StateOffsetsAgreeWithTheTimeZoneData)
{
  // Each state code is paired with the named zone that covers it, which gives an independent
  // source for the expected offsets.
  struct Zona {
    int cUF;
    const char* zona;
  } zonas[] = {{35, "America/Sao_Paulo"}, {43, "America/Sao_Paulo"}, {50, "America/Campo_Grande"},
               {51, "America/Cuiaba"},    {13, "America/Manaus"},    {26, "America/Recife"},
               {53, "America/Sao_Paulo"}};
  // The Sundays the summer time began (in it) and ended (out of it) are among the days.
  const QDate dias[] = {{2009, 1, 15}, {2009, 7, 15}, {2012, 2, 20}, {2012, 2, 26}, {2012, 2, 27}, {2015, 2, 20},
                        {2015, 2, 22}, {2015, 2, 23}, {2016, 10, 14}, {2016, 10, 16}, {2016, 10, 17}, {2018, 10, 25},
                        {2018, 11, 4}, {2018, 11, 5}, {2019, 2, 16}, {2019, 2, 17}, {2019, 2, 18}, {2019, 11, 15},
                        {2020, 1, 15}, {2025, 12, 25}};
  for (const Zona& z : zonas) {
    const QTimeZone tz(z.zona);
    // Fails clearly when the system has no data for the zone, instead of comparing with the offset
    // of an invalid one.
    ASSERT_TRUE(tz.isValid()) << z.zona;
    for (const QDate& dia : dias) {
      // Noon lies away from the midnight at which the clocks changed, so the day of a change
      // belongs wholly to one side in both sources.
      const QDateTime local(dia, QTime(12, 0), tz);
      const int esperado = tz.offsetFromUtc(local);
      // Turns seconds into the text form: -10800 gives the sign "-" and 10800 / 3600 = 3, filled
      // to "03", so "-03:00". The minutes are fixed at zero, which holds for the zones listed.
      const QString texto = QStringLiteral("%1%2:00").arg(esperado < 0 ? '-' : '+').arg(std::abs(esperado) / 3600, 2, 10, QLatin1Char('0'));
      EXPECT_EQ(TimeZoneUF(z.cUF, DataHora(dia.year(), dia.month(), dia.day())), texto)
          << z.zona << ' ' << qPrintable(dia.toString(Qt::ISODate));
    }
  }
  // Two codes checked by hand beside the table: 12 at five hours, and 91, which is not the code of
  // a state and still takes the summer time on that day.
  EXPECT_EQ(TimeZoneUF(12, DataHora(2025, 1, 1)), QStringLiteral("-05:00"));
  EXPECT_EQ(TimeZoneUF(91, DataHora(2016, 1, 10)), QStringLiteral("-02:00"));
}

// The producer's document: required and zero-filled, a CPF under B20e and a CNPJ under B20d.
TEST(WriterIde, TheProducersDocumentZeroFilledUnderItsIds)
{
  // The three digits 191 are filled up to an eleven-digit CPF and pass. The other two rows have a
  // wrong final digit, so the field is written unchanged and reported under the ID that goes with
  // its tag.
  const struct {
    const char* dado;
    const char* tag;
    const char* escrito;
    QStringList alertas;
  } casos[] = {
      {"191", "CPF", "00000000191", {}},
      {"12345678900", "CPF", "12345678900", {Alerta("B20e", "CPF", "CPF", "Conteúdo inválido")}},
      {"11222333000180", "CNPJ", "11222333000180", {Alerta("B20d", "CNPJ", "CNPJ", "Conteúdo inválido")}},
  };
  for (const auto& c : casos) {
    TEscritorTeste t(4.0, 55);
    TRefNFP& p = t.NFe.Ide.NFref.New()->RefNFP;
    p.cUF = 35;
    p.AAMM = QStringLiteral("2502");
    p.CNPJCPF = QLatin1String(c.dado);
    p.IE = QStringLiteral("ISENTO");
    p.modelo = QStringLiteral("4");
    p.serie = 1;
    p.nNF = 12;
    // Called with the index of the entry to write; with a single reference that is 0. Going
    // straight to the group leaves out the header's own alerts.
    TKitXmlNode* nfp = t.W.Gerar_refNFP(0);
    EXPECT_EQ(Texto(nfp, QLatin1String(c.tag)), QLatin1String(c.escrito)) << c.dado;
    EXPECT_EQ(t.Alertas(), c.alertas) << c.dado;
  }
}

// Every state code's offset out of and in the summer time: AC five hours behind, AM, RR, RO, MT and MS four,
// the others three; the summer time moves only MT, MS, GO, MG, ES, RJ, SP, PR, SC, RS and DF (90 and 91 too).
TEST(WriterIde, EveryStatesOffset)
{
  // The expectations are built from the rules and not listed per state: a standard offset, and a
  // list of those that move by one hour.
  const QList<int> menos4 = {13, 14, 11, 51, 50};
  const QList<int> comVerao = {51, 50, 52, 31, 32, 33, 35, 41, 42, 43, 53, 90, 91};
  const QList<int> codigos = {12, 27, 16, 13, 29, 23, 53, 32, 52, 21, 51, 50, 31, 15, 25,
                              41, 26, 22, 33, 24, 43, 11, 14, 42, 35, 28, 17, 90, 91};
  for (const int cUF : codigos) {
    // Five, four or three hours; in summer one less for the codes in the list. State 51 is thus
    // -04:00 in July 2025 and -03:00 in January 2016, and state 12 stays at -05:00 on both dates.
    const int horas = cUF == 12 ? 5 : menos4.contains(cUF) ? 4 : 3;
    const int verao = comVerao.contains(cUF) ? horas - 1 : horas;
    EXPECT_EQ(TimeZoneUF(cUF, DataHora(2025, 7, 1)), QStringLiteral("-0%1:00").arg(horas)) << cUF;
    EXPECT_EQ(TimeZoneUF(cUF, DataHora(2016, 1, 10)), QStringLiteral("-0%1:00").arg(verao)) << cUF;
  }
}

// One document goes through the three modes, with state and date chosen so that they differ: state
// 50 stands at four hours and in January 2017 had summer time, so the mode that follows the state
// gives -03:00 where the manual text gives -04:00.
TEST(WriterIde, TheThreeTimeZoneSettings)
{
  TDocumento d;
  d.NFe.Ide.cUF = 50;
  d.NFe.Ide.dEmi = DataHora(2017, 1, 10, 9, 0, 0);
  d.W.TimeZoneConf.ModoDeteccao = tzPCN;
  EXPECT_EQ(Texto(d.InfNFe(), QStringLiteral("ide/dhEmi")), QStringLiteral("2017-01-10T09:00:00-03:00"));
  d.W.TimeZoneConf.ModoDeteccao = tzManual;
  d.W.TimeZoneConf.TimeZone = QStringLiteral("-04:00");
  EXPECT_EQ(Texto(d.InfNFe(), QStringLiteral("ide/dhEmi")), QStringLiteral("2017-01-10T09:00:00-04:00"));
  d.W.TimeZoneConf.ModoDeteccao = tzSistema;
  // Asks for the offset of that very moment, not of today, because the machine's own zone may also
  // have summer time.
  const int s = QDateTime(QDate(2017, 1, 10), QTime(9, 0)).offsetFromUtc();
  // Includes the minutes, so the test holds on a machine whose zone is not at a full hour: 19800
  // seconds become 5 and 30, written "+05:30".
  const QString sistema = QStringLiteral("%1%2:%3")
                              .arg(s < 0 ? '-' : '+')
                              .arg(std::abs(s) / 3600, 2, 10, QLatin1Char('0'))
                              .arg(std::abs(s) % 3600 / 60, 2, 10, QLatin1Char('0'));
  EXPECT_EQ(Texto(d.InfNFe(), QStringLiteral("ide/dhEmi")), QStringLiteral("2017-01-10T09:00:00") + sistema);
}

// ---- emitter, recipient and places ---------------------------------------------------------------------------

TEST(WriterPartes, EmitterFields)
{
  // Turns on the adjustment of the house number, which fills a numeric one to three digits: "7"
  // becomes "007", while "S/N" further down stays as it is.
  TDocumento d;
  d.W.Opcoes().AjustarTagNro = true;
  // Set to a foreign code to show that the emitter's country does not come from the model; 1058 is
  // written regardless.
  d.NFe.Emit.EnderEmit.cPais = 249;
  TKitXmlNode* em = Caminho(d.InfNFe(), QStringLiteral("emit"));
  EXPECT_EQ(Texto(em, QStringLiteral("IE")), QStringLiteral("111111111119"));
  EXPECT_EQ(Texto(em, QStringLiteral("enderEmit/nro")), QStringLiteral("007"));
  EXPECT_EQ(Texto(em, QStringLiteral("enderEmit/cPais")), QStringLiteral("1058"));
  EXPECT_TRUE(NaOrdemDoPacote(em, QStringLiteral("emit")));
  EXPECT_TRUE(NaOrdemDoPacote(em->Find(QStringLiteral("enderEmit")), QStringLiteral("enderEmit")));

  // The package's emitter has no SUFRAMA registration.
  d.NFe.Emit.ISUFEmit = QStringLiteral("123456789");
  d.NFe.Emit.IE = QStringLiteral("ISENTO");
  d.NFe.Emit.EnderEmit.nro = QStringLiteral("S/N");
  em = Caminho(d.InfNFe(), QStringLiteral("emit"));
  EXPECT_EQ(Texto(em, QStringLiteral("IE")), QStringLiteral("ISENTO"));
  EXPECT_EQ(Texto(em, QStringLiteral("enderEmit/nro")), QStringLiteral("S/N"));
  EXPECT_FALSE(Filhos(em).contains(QStringLiteral("ISUFEmit")));
  EXPECT_EQ(d.W.ListaDeAlertas.filter(QStringLiteral("/ISUFEmit(")).size(), 1);
  EXPECT_TRUE(NaOrdemDoPacote(em, QStringLiteral("emit")));

  // The activity code goes only with a municipal registration.
  d.NFe.Emit.CNAE = QStringLiteral("4711302");
  // The first of two builds, without the municipal registration: the activity code is held in the
  // model and yet stays out. Adding the registration brings it in, directly behind.
  d.NFe.Emit.IM.clear();
  EXPECT_FALSE(Filhos(Caminho(d.InfNFe(), QStringLiteral("emit"))).contains(QStringLiteral("CNAE")));
  d.NFe.Emit.IM = QStringLiteral("12345");
  const QStringList f = Filhos(Caminho(d.InfNFe(), QStringLiteral("emit")));
  EXPECT_EQ(f.indexOf(QStringLiteral("CNAE")), f.indexOf(QStringLiteral("IM")) + 1) << qPrintable(f.join(','));
}

// Each field of the emitter, the recipient and a place from its own value, in its place.
TEST(WriterPartes, EveryPartyFieldFromItsOwnValue)
{
  // Lists the children as name and content. A child that has children of its own shows as "{}", so
  // a group's place is checked here and its fields in a separate comparison. A missing group gives
  // an empty list rather than a null access.
  const auto valores = [](TKitXmlNode* g) {
    QStringList r;
    if (g)
      for (TKitXmlNode* c : g->Childrens()) r << c->Name() + u'=' + (c->Childrens().Count() ? QStringLiteral("{}") : c->Content());
    return r;
  };
  TDocumento d(55);
  TEmit& em = d.NFe.Emit;
  em.xFant = QStringLiteral("EXEMPLO");
  em.IEST = QStringLiteral("22334455");
  em.IM = QStringLiteral("12345");
  em.CNAE = QStringLiteral("4711302");
  em.EnderEmit.xCpl = QStringLiteral("LOJA 2");
  em.EnderEmit.xPais = QStringLiteral("BRASIL");
  // Phones are given in three different styles in this test, with brackets, blanks and hyphens;
  // the digits alone must remain, as in 1133334444.
  em.EnderEmit.fone = QStringLiteral("(11) 3333-4444");
  TDest& de = d.NFe.Dest;
  de.CNPJCPF = QStringLiteral("11222333000181");
  de.xNome = QStringLiteral("CLIENTE");
  de.indIEDest = inNaoContribuinte;
  de.ISUF = QStringLiteral("123456789");
  de.IM = QStringLiteral("998877");
  de.Email = QStringLiteral("cliente@exemplo.com.br");
  TEnderDest& ed = de.EnderDest;
  ed.xLgr = QStringLiteral("RUA A");
  ed.nro = QStringLiteral("1");
  ed.xCpl = QStringLiteral("APTO 3");
  ed.xBairro = QStringLiteral("CENTRO");
  ed.cMun = 3550308;
  ed.xMun = QStringLiteral("SAO PAULO");
  ed.UF = QStringLiteral("SP");
  ed.CEP = 1002000;
  ed.cPais = 1058;
  ed.xPais = QStringLiteral("BRASIL");
  ed.fone = QStringLiteral("11 98888-7777");
  // Filled before the pick-up place although it is written after it, so the final order cannot be
  // an echo of the order of assignment.
  auto& en = d.NFe.Entrega;
  en.CNPJCPF = QStringLiteral("12345678909");
  en.xNome = QStringLiteral("RECEBEDOR");
  en.xLgr = QStringLiteral("RUA B");
  en.nro = QStringLiteral("20");
  en.xCpl = QStringLiteral("FUNDOS");
  en.xBairro = QStringLiteral("VILA");
  en.cMun = 3304557;
  en.xMun = QStringLiteral("RIO DE JANEIRO");
  en.UF = QStringLiteral("RJ");
  en.CEP = 20010000;
  en.cPais = 1058;
  en.xPais = QStringLiteral("BRASIL");
  en.fone = QStringLiteral("(21) 2222-1111");
  en.Email = QStringLiteral("recebe@exemplo.com.br");
  en.IE = QStringLiteral("11.111.11-1");
  auto& re = d.NFe.Retirada;
  re.CNPJCPF = QStringLiteral("11222333000181");
  re.xNome = QStringLiteral("DEPOSITO");
  re.xLgr = QStringLiteral("RUA C");
  re.nro = QStringLiteral("300");
  re.xCpl = QStringLiteral("GALPAO");
  re.xBairro = QStringLiteral("DISTRITO");
  re.cMun = 3106200;
  re.xMun = QStringLiteral("BELO HORIZONTE");
  re.UF = QStringLiteral("MG");
  re.CEP = 30110000;
  re.cPais = 1058;
  re.xPais = QStringLiteral("BRASIL");
  re.fone = QStringLiteral("(31) 3333-2222");
  re.Email = QStringLiteral("deposito@exemplo.com.br");
  // Both kinds of separator are dropped here, dots and the slash, which leaves 0623079040081.
  re.IE = QStringLiteral("062.307.904/0081");
  TKitXmlNode* inf = d.InfNFe();
  EXPECT_EQ(valores(inf->Find(QStringLiteral("emit"))),
            (QStringList{"CNPJ=11222333000181", "xNome=LOJA EXEMPLO LTDA", "xFant=EXEMPLO", "enderEmit={}",
                         "IE=111111111119", "IEST=22334455", "IM=12345", "CNAE=4711302", "CRT=1"}));
  EXPECT_EQ(valores(Caminho(inf, QStringLiteral("emit/enderEmit"))),
            (QStringList{"xLgr=RUA DAS FLORES", "nro=7", "xCpl=LOJA 2", "xBairro=CENTRO", "cMun=3550308",
                         "xMun=SAO PAULO", "UF=SP", "CEP=01001000", "cPais=1058", "xPais=BRASIL", "fone=1133334444"}));
  EXPECT_EQ(valores(inf->Find(QStringLiteral("dest"))),
            (QStringList{"CNPJ=11222333000181", "xNome=CLIENTE", "enderDest={}", "indIEDest=9", "ISUF=123456789",
                         "IM=998877", "email=cliente@exemplo.com.br"}));
  EXPECT_EQ(valores(Caminho(inf, QStringLiteral("dest/enderDest"))),
            (QStringList{"xLgr=RUA A", "nro=1", "xCpl=APTO 3", "xBairro=CENTRO", "cMun=3550308", "xMun=SAO PAULO",
                         "UF=SP", "CEP=01002000", "cPais=1058", "xPais=BRASIL", "fone=11988887777"}));
  EXPECT_EQ(valores(inf->Find(QStringLiteral("entrega"))),
            (QStringList{"CPF=12345678909", "xNome=RECEBEDOR", "xLgr=RUA B", "nro=20", "xCpl=FUNDOS", "xBairro=VILA",
                         "cMun=3304557", "xMun=RIO DE JANEIRO", "UF=RJ", "CEP=20010000", "cPais=1058", "xPais=BRASIL",
                         "fone=2122221111", "email=recebe@exemplo.com.br", "IE=11111111"}));
  EXPECT_EQ(valores(inf->Find(QStringLiteral("retirada"))),
            (QStringList{"CNPJ=11222333000181", "xNome=DEPOSITO", "xLgr=RUA C", "nro=300", "xCpl=GALPAO",
                         "xBairro=DISTRITO", "cMun=3106200", "xMun=BELO HORIZONTE", "UF=MG", "CEP=30110000",
                         "cPais=1058", "xPais=BRASIL", "fone=3133332222", "email=deposito@exemplo.com.br",
                         "IE=0623079040081"}));
  EXPECT_EQ(Filhos(inf).mid(Filhos(inf).indexOf(QStringLiteral("dest")), 3),
            (QStringList{"dest", "retirada", "entrega"}));
}

TEST(WriterPartes, ForeignAndNationalRecipients)
{
  // A recipient with country 249 and no document. The group must then open with an empty foreign
  // document, and the address takes fixed marks for the municipality, its name and the state,
  // whatever the model holds in those fields.
  TDocumento d(55);
  d.NFe.Dest.xNome = QStringLiteral("CLIENTE DE FORA");
  d.NFe.Dest.indIEDest = inNaoContribuinte;
  TEnderDest& e = d.NFe.Dest.EnderDest;
  e.cPais = 249;
  e.xPais = QStringLiteral("ESTADOS UNIDOS");
  e.xLgr = QStringLiteral("MAIN STREET");
  e.nro = QStringLiteral("100");
  e.xBairro = QStringLiteral("DOWNTOWN");
  TKitXmlNode* dest = Caminho(d.InfNFe(), QStringLiteral("dest"));
  EXPECT_EQ(Filhos(dest).first(), QStringLiteral("idEstrangeiro"));
  EXPECT_EQ(Texto(dest, QStringLiteral("idEstrangeiro")), QString());
  EXPECT_EQ(Texto(dest, QStringLiteral("enderDest/cMun")), QStringLiteral("9999999"));
  EXPECT_EQ(Texto(dest, QStringLiteral("enderDest/xMun")), QStringLiteral("EXTERIOR"));
  EXPECT_EQ(Texto(dest, QStringLiteral("enderDest/UF")), QStringLiteral("EX"));
  EXPECT_EQ(Texto(dest, QStringLiteral("enderDest/cPais")), QStringLiteral("249"));
  EXPECT_FALSE(Filhos(dest).contains(QStringLiteral("IE")));
  EXPECT_TRUE(NaOrdemDoPacote(dest, QStringLiteral("dest")));
  EXPECT_TRUE(NaOrdemDoPacote(dest->Find(QStringLiteral("enderDest")), QStringLiteral("enderDest")));

  TDocumento c;
  // In homologation the recipient's name is replaced by the fixed text, and the replacement also
  // reaches the model. Code that needs the real name after a build has to keep it beforehand.
  c.NFe.Ide.tpAmb = taHomologacao;
  c.NFe.Dest.CNPJCPF = QStringLiteral("123.456.789-09");
  c.NFe.Dest.indIEDest = inIsento;
  // An exempt recipient has no registration written, even though the model holds one.
  c.NFe.Dest.IE = QStringLiteral("123");
  dest = Caminho(c.InfNFe(), QStringLiteral("dest"));
  EXPECT_EQ(Filhos(dest), QStringList({"CPF", "xNome", "indIEDest"}));
  EXPECT_EQ(Texto(dest, QStringLiteral("xNome")),
            QStringLiteral("NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"));
  EXPECT_EQ(c.NFe.Dest.xNome, QStringLiteral("NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"));

  // In production an NFC-e consumer known by the CPF alone has no name and no address.
  TDocumento p;
  p.NFe.Ide.tpAmb = taProducao;
  p.NFe.Dest.CNPJCPF = QStringLiteral("123.456.789-09");
  p.NFe.Dest.indIEDest = inNaoContribuinte;
  dest = Caminho(p.InfNFe(), QStringLiteral("dest"));
  EXPECT_EQ(Filhos(dest), QStringList({"CPF", "indIEDest"}));
  EXPECT_EQ(Texto(dest, QStringLiteral("CPF")), QStringLiteral("12345678909"));

  // An NFC-e consumer without a document, its state "EX" but no country: no CNPJ or CPF, only an NF-e's
  // recipient must have one.
  TDocumento x;
  // The state "EX" is what makes the group appear. The address abroad is decided by the country
  // code, which is missing, so no foreign document is written either.
  x.NFe.Ide.tpAmb = taProducao;
  x.NFe.Dest.indIEDest = inNaoContribuinte;
  x.NFe.Dest.EnderDest.UF = QStringLiteral("EX");
  dest = Caminho(x.InfNFe(), QStringLiteral("dest"));
  EXPECT_EQ(Filhos(dest), QStringList({"indIEDest"}));

  // An NF-e recipient has its address even when the model holds no street.
  TDocumento n(55);
  n.NFe.Dest.CNPJCPF = QStringLiteral("11222333000181");
  n.NFe.Dest.xNome = QStringLiteral("CLIENTE");
  n.NFe.Dest.indIEDest = inNaoContribuinte;
  dest = Caminho(n.InfNFe(), QStringLiteral("dest"));
  EXPECT_EQ(Filhos(dest), QStringList({"CNPJ", "xNome", "enderDest", "indIEDest"}));

  // Below layout 3.00 a recipient abroad is still named by its CNPJ or CPF.
  d.NFe.infNFe.Versao = 2.0;
  d.NFe.Dest.CNPJCPF = QStringLiteral("11222333000181");
  dest = Caminho(d.InfNFe(), QStringLiteral("dest"));
  EXPECT_EQ(Filhos(dest).first(), QStringLiteral("CNPJ"));
  EXPECT_FALSE(Filhos(dest).contains(QStringLiteral("idEstrangeiro")));
}

// A foreigner's document stands in place of the CNPJ or CPF from layout 3.00 whenever it is filled, also for an
// address in Brazil; it is written as held and reported under its own ID. An empty one with country code 0 (taken
// as Brazil) leaves the CNPJ or CPF. The tax regime comes from layout 2.00.
TEST(WriterPartes, TheForeignDocumentWheneverItIsFilledAndTheRegimeFrom200)
{
  const QString descr = QStringLiteral("Documento de Identificação do Estrangeiro");
  // The rows vary layout, country and foreign document against a CNPJ that is filled throughout.
  // The last document has 21 characters, one above the largest size, and is written in full with
  // its alert.
  const struct {
    double versao;
    int cPais;
    const char* id;
    const char* primeiro;
    const char* alerta; // nullptr: no alert under E03a
  } casos[] = {
      {4.0, 1058, "P1234567", "idEstrangeiro", nullptr},
      {4.0, 0, "P1234567", "idEstrangeiro", nullptr},
      {4.0, 0, "", "CNPJ", nullptr},
      {3.0, 1058, "P1234567", "idEstrangeiro", nullptr},
      {2.0, 1058, "P1234567", "CNPJ", nullptr},
      {4.0, 1058, "P12345678901234567890", "idEstrangeiro",
       "Tamanho maior que o máximo permitido [P12345678901234567890]"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.versao << " " << c.cPais << " " << c.id);
    TEscritorTeste t(c.versao, 55);
    TDest& de = t.NFe.Dest;
    de.CNPJCPF = QStringLiteral("11222333000181");
    de.idEstrangeiro = QString::fromLatin1(c.id);
    de.xNome = QStringLiteral("CLIENTE");
    de.EnderDest.cPais = c.cPais;
    // Writes this one group, so the first child can be compared without building the document
    // around it.
    TKitXmlNode* dest = t.W.Gerar_Dest();
    const QStringList f = Filhos(dest);
    EXPECT_EQ(f.first(), QLatin1String(c.primeiro));
    EXPECT_EQ(f.contains(QStringLiteral("CNPJ")), QLatin1String(c.primeiro) == QLatin1String("CNPJ"));
    if (f.first() == QLatin1String("idEstrangeiro")) EXPECT_EQ(Texto(dest, QStringLiteral("idEstrangeiro")), c.id);
    EXPECT_EQ(t.Alertas().filter(QStringLiteral("ID:E03a/")),
              c.alerta ? QStringList{Alerta("E03a", "idEstrangeiro", descr, c.alerta)} : QStringList{});
  }
  for (const double versao : {1.1, 2.0}) {
    TEscritorTeste t(versao, 55);
    t.NFe.Emit.CRT = crtSimplesNacional;
    EXPECT_EQ(Filhos(t.W.Gerar_Emit()).contains(QStringLiteral("CRT")), versao >= 2.0) << versao;
  }
}

// The recipient's state registration by its indicator, its text, the model and the layout; below 3.10 the
// indicator is not written and the model is left holding "contributor".
TEST(WriterPartes, TheRecipientsRegistration)
{
  // The decision depends on several things at once. An exempt recipient loses a filled
  // registration; an empty one is written at 2.00 and left out from 3.00; and a text of three
  // blanks is not empty for an NF-e, which writes an empty element, while an NFC-e drops it.
  struct Caso {
    int modelo;
    double versao;
    TindIEDest indicador;
    const char* ie;
    const char* escrita; // nullptr: no "IE"
  } casos[] = {
      {55, 4.0, inContribuinte, "110.042.490.114", "110042490114"},
      {55, 4.0, inContribuinte, "ISENTO", "ISENTO"},
      {55, 4.0, inIsento, "110.042.490.114", nullptr},
      {55, 4.0, inNaoContribuinte, "", nullptr},
      {55, 2.0, inNaoContribuinte, "", ""},
      // The indicator from 3.10, the empty registration left out from 3.00.
      {55, 3.0, inNaoContribuinte, "", nullptr},
      {55, 3.1, inNaoContribuinte, "", nullptr},
      {65, 4.0, inNaoContribuinte, "   ", nullptr},
      {55, 4.0, inNaoContribuinte, "   ", ""},
  };
  for (const Caso& c : casos) {
    TDocumento d(c.modelo);
    d.NFe.infNFe.Versao = c.versao;
    d.NFe.Dest.CNPJCPF = QStringLiteral("11222333000181");
    d.NFe.Dest.xNome = QStringLiteral("CLIENTE");
    d.NFe.Dest.indIEDest = c.indicador;
    d.NFe.Dest.IE = QString::fromUtf8(c.ie);
    TKitXmlNode* dest = Caminho(d.InfNFe(), QStringLiteral("dest"));
    SCOPED_TRACE(QStringLiteral("%1 %2 %3 '%4'").arg(c.modelo).arg(c.versao).arg(int(c.indicador)).arg(c.ie).toStdString());
    EXPECT_EQ(Texto(dest, QStringLiteral("IE")), c.escrita ? QString::fromUtf8(c.escrita) : QStringLiteral("<absent>"));
    EXPECT_EQ(Filhos(dest).contains(QStringLiteral("indIEDest")), c.versao >= 3.1);
    // The build changes the model here: below 3.10 the indicator cannot be written, and
    // "contributor" is left in its place. A model built at an old layout and reused at a newer one
    // therefore no longer holds the original indicator.
    if (c.versao < 3.1) EXPECT_EQ(d.NFe.Dest.indIEDest, inContribuinte);
  }
}

TEST(WriterPartes, PlacesAndAuthorisedParties)
{
  TDocumento d(55);
  d.NFe.Dest.CNPJCPF = QStringLiteral("11222333000181");
  d.NFe.Entrega.CNPJCPF = QStringLiteral("12345678909");
  d.NFe.Entrega.xLgr = QStringLiteral("RUA B");
  d.NFe.Entrega.nro = QStringLiteral("10");
  d.NFe.Entrega.xBairro = QStringLiteral("BAIRRO");
  // One above the valid code 3550308, so its last digit does not fit and the delivery place's own
  // ID reports it.
  d.NFe.Entrega.cMun = 3550309;
  d.NFe.Entrega.xMun = QStringLiteral("SAO PAULO");
  d.NFe.Entrega.UF = QStringLiteral("SP");
  // One more than the ten allowed. The eleven elements are written, and the excess gives a single
  // alert.
  for (int i = 0; i < 11; ++i) d.NFe.autXML.New()->CNPJCPF = QStringLiteral("12345678909");
  // A pick-up place whose street is only blanks is none.
  d.NFe.Retirada.xLgr = QStringLiteral("  ");
  TKitXmlNode* inf = d.InfNFe();
  TKitXmlNode* entrega = inf->Find(QStringLiteral("entrega"));
  ASSERT_NE(entrega, nullptr);
  EXPECT_TRUE(NaOrdemDoPacote(entrega, QStringLiteral("entrega")));
  EXPECT_EQ(inf->FindAll(QStringLiteral("autXML")).Count(), 11);
  EXPECT_EQ(inf->Find(QStringLiteral("retirada")), nullptr);
  const QStringList& a = d.W.ListaDeAlertas;
  EXPECT_TRUE(a.contains(Alerta("G07", "cMun", "Código IBGE do município", "Conteúdo inválido")));
  EXPECT_EQ(a.count(AlertaOcorrencias("G50", "autXML", "", 10)), 1);
}

// The recipient's and the authorised parties' documents are left-filled with zeros; a place's is written as
// held.
TEST(WriterPartes, APlacesDocumentIsWrittenAsHeldTheOthersZeroFilled)
{
  TDocumento d(55);
  // The same three digits go into three groups, so the results can be compared directly:
  // 00000000191 for the recipient and the authorised party, 191 for the place.
  d.NFe.Dest.CNPJCPF = QStringLiteral("191");
  d.NFe.Dest.xNome = QStringLiteral("CLIENTE");
  d.NFe.Retirada.CNPJCPF = QStringLiteral("191");
  d.NFe.Retirada.xLgr = QStringLiteral("RUA A");
  d.NFe.Entrega.xLgr = QStringLiteral(" "); // only blanks: no delivery place
  d.NFe.autXML.New()->CNPJCPF = QStringLiteral("191");
  TKitXmlNode* inf = d.InfNFe();
  EXPECT_EQ(inf->Find(QStringLiteral("entrega")), nullptr);
  EXPECT_EQ(Texto(inf, QStringLiteral("dest/CPF")), QStringLiteral("00000000191"));
  EXPECT_EQ(Texto(inf, QStringLiteral("autXML/CPF")), QStringLiteral("00000000191"));
  EXPECT_EQ(Texto(inf, QStringLiteral("retirada/CPF")), QStringLiteral("191"));
}

// An NFC-e recipient with a street has its address. A place's name may be left out, but not a place's or an
// authorised party's document: an empty one is still written, the place's empty and the party's as zeros.
TEST(WriterPartes, AnNFCeRecipientsStreetAndTheDocumentsOfEmptyEntries)
{
  TDocumento d;
  d.NFe.Dest.CNPJCPF = QStringLiteral("12345678909");
  d.NFe.Dest.EnderDest.xLgr = QStringLiteral("RUA A");
  d.NFe.Retirada.xLgr = QStringLiteral("RUA B");
  // An entry with no document at all. It has no CPF's worth of digits either, so it comes out as a
  // CNPJ of fourteen zeros.
  d.NFe.autXML.New();
  TKitXmlNode* inf = d.InfNFe();
  EXPECT_TRUE(Filhos(inf->Find(QStringLiteral("dest"))).contains(QStringLiteral("enderDest")));
  TKitXmlNode* retirada = inf->Find(QStringLiteral("retirada"));
  ASSERT_NE(retirada, nullptr);
  EXPECT_EQ(Filhos(retirada).mid(0, 2), QStringList({"CNPJ", "xLgr"}));
  EXPECT_EQ(Texto(retirada, QStringLiteral("CNPJ")), QString());
  EXPECT_EQ(Texto(inf, QStringLiteral("autXML/CNPJ")), QStringLiteral("00000000000000"));
  EXPECT_TRUE(d.W.ListaDeAlertas.filter(QStringLiteral("ID:F02b/")).isEmpty()) << qPrintable(d.W.ListaDeAlertas.join('\n'));
}

// The country code of the recipient and of the places: written as held, left out when 0, and a wrong check
// digit alerts with the group's own ID.
TEST(WriterPartes, CountryCodesOfRecipientAndPlaces)
{
  // A row names the group, the ID expected in its alert and the code. 1057 differs from Brazil's
  // 1058 in its last digit and is refused, 2496 passes, and 0 means that there is no code, so
  // nothing is written. The code 5 separates the groups: "05" for the recipient, "5" for a place.
  struct Caso {
    const char* grupo;
    const char* id;
    int cPais;
    const char* escrito;
    bool alerta;
  } casos[] = {
      {"dest/enderDest", "E14", 0, "<absent>", false}, {"dest/enderDest", "E14", 2496, "2496", false},
      {"dest/enderDest", "E14", 1057, "1057", true},   {"retirada", "F11", 1057, "1057", true},
      {"entrega", "G11", 1057, "1057", true},          {"entrega", "G11", 1058, "1058", false},
      // The recipient's code takes at least two digits, a place's one.
      {"dest/enderDest", "E14", 5, "05", true},        {"retirada", "F11", 5, "5", true},
  };
  for (const Caso& c : casos) {
    TDocumento d(55);
    TDest& dest = d.NFe.Dest;
    dest.CNPJCPF = QStringLiteral("11222333000181");
    dest.xNome = QStringLiteral("CLIENTE");
    // A generic lambda because the recipient's address and the two places are different types that
    // share these field names. It leaves the country out, as the row decides which group gets one.
    auto endereco = [&](auto& e) {
      e.xLgr = QStringLiteral("RUA A");
      e.nro = QStringLiteral("1");
      e.xBairro = QStringLiteral("CENTRO");
      e.cMun = 3550308;
      e.xMun = QStringLiteral("SAO PAULO");
      e.UF = QStringLiteral("SP");
    };
    endereco(dest.EnderDest);
    endereco(d.NFe.Retirada);
    endereco(d.NFe.Entrega);
    d.NFe.Retirada.CNPJCPF = d.NFe.Entrega.CNPJCPF = QStringLiteral("11222333000181");
    const QString grupo = QLatin1String(c.grupo);
    if (grupo == QLatin1String("dest/enderDest")) dest.EnderDest.cPais = c.cPais;
    else if (grupo == QLatin1String("retirada")) d.NFe.Retirada.cPais = c.cPais;
    else d.NFe.Entrega.cPais = c.cPais;
    TKitXmlNode* g = Caminho(d.InfNFe(), grupo);
    ASSERT_NE(g, nullptr) << c.grupo;
    EXPECT_EQ(Texto(g, QStringLiteral("cPais")), QLatin1String(c.escrito)) << c.grupo << ' ' << c.cPais;
    // Filtering by the field and comparing the whole list shows two things: that the alert has
    // this group's ID, and that the other groups, without a code, stay quiet.
    EXPECT_EQ(d.W.ListaDeAlertas.filter(QStringLiteral("/cPais(")),
              c.alerta ? QStringList{Alerta(c.id, "cPais", "Código do País", "Conteúdo inválido")} : QStringList{})
        << c.grupo << ' ' << c.cPais;
  }
}

// An NF-e recipient's name is required: without one it is written empty with its alert; an NFC-e's is left out.
TEST(WriterPartes, OnlyAnNFeRecipientsNameIsRequired)
{
  for (const int modelo : {55, 65}) {
    SCOPED_TRACE(modelo);
    TEscritorTeste s(4.0, modelo);
    // A document is filled, so the group has its usual first field and the name is the one
    // difference between the models.
    s.NFe.Dest.CNPJCPF = QStringLiteral("12345678909");
    TKitXmlNode* dest = s.W.Gerar_Dest();
    EXPECT_EQ(Texto(dest, QStringLiteral("xNome")), modelo == 55 ? QString() : QStringLiteral("<absent>"));
    EXPECT_EQ(s.Alertas().filter(QStringLiteral("/xNome(")),
              modelo == 55 ? QStringList{Alerta("E04", "xNome", "Razão social ou Nome", "Nenhum valor informado")}
                           : QStringList());
  }
}

// The emitter's postcode is required, written as zeros when the model holds none; the recipient's and the
// places' are left out.
TEST(WriterPartes, OnlyTheEmittersPostcodeIsRequired)
{
  const struct {
    const char* grupo;
    const char* escrito;
  } casos[] = {{"emit/enderEmit", "00000000"}, {"dest/enderDest", "<absent>"}, {"retirada", "<absent>"},
               {"entrega", "<absent>"}};
  TDocumento d(55);
  d.NFe.Dest.CNPJCPF = QStringLiteral("11222333000181");
  d.NFe.Dest.xNome = QStringLiteral("CLIENTE");
  auto endereco = [](auto& e) {
    e.xLgr = QStringLiteral("RUA A");
    e.nro = QStringLiteral("1");
    e.xBairro = QStringLiteral("CENTRO");
    e.cMun = 3550308;
    e.xMun = QStringLiteral("SAO PAULO");
    e.UF = QStringLiteral("SP");
    // Zero is how the model holds a missing postcode. For the emitter it becomes eight zeros and
    // raises no alert, so this case is not reported to the user.
    e.CEP = 0;
  };
  endereco(d.NFe.Emit.EnderEmit);
  endereco(d.NFe.Dest.EnderDest);
  endereco(d.NFe.Retirada);
  endereco(d.NFe.Entrega);
  d.NFe.Retirada.CNPJCPF = d.NFe.Entrega.CNPJCPF = QStringLiteral("11222333000181");
  TKitXmlNode* inf = d.InfNFe();
  for (const auto& c : casos) {
    TKitXmlNode* g = Caminho(inf, QLatin1String(c.grupo));
    ASSERT_NE(g, nullptr) << c.grupo;
    EXPECT_EQ(Texto(g, QStringLiteral("CEP")), QLatin1String(c.escrito)) << c.grupo;
  }
  EXPECT_TRUE(d.W.ListaDeAlertas.filter(QStringLiteral("/CEP(")).isEmpty()) << qPrintable(d.W.ListaDeAlertas.join('\n'));
}

// The municipality table the writer completes places from, in a folder of the test.
static void TabelaMunicipios(const QTemporaryDir& pasta, const char* linhas)
{
  // The assertions return from this function alone. Callers therefore wrap the call in
  // ASSERT_NO_FATAL_FAILURE, which ends the test as well when the table could not be made.
  ASSERT_TRUE(pasta.isValid());
  // The writer is given the folder and looks for this file name in it. Each line holds the code,
  // the state and the name, parted by semicolons.
  QFile tabela(pasta.filePath(QStringLiteral("KitIBGE.txt")));
  ASSERT_TRUE(tabela.open(QIODevice::WriteOnly));
  // The file is flushed and closed when the QFile goes out of scope at the end of the function,
  // before a writer reads it.
  tabela.write(linhas);
}

TEST(WriterPartes, MunicipalitiesCompletedFromTheTable)
{
  // The folder is removed at the end of the test, so the builds that read the table have to stay
  // within this scope.
  QTemporaryDir pasta;
  ASSERT_NO_FATAL_FAILURE(TabelaMunicipios(pasta, "3550308;SP;São Paulo\n3304557;RJ;Rio de Janeiro\n"));

  TDocumento d(55);
  d.W.Opcoes().NormatizarMunicipios = true;
  d.W.Opcoes().PathArquivoMunicipios = pasta.path();
  // The emitter has a name without a code and the recipient, below, a code without a name, so one
  // build looks up the table in both directions. "SAO PAULO" finds "São Paulo": case and accents
  // do not count.
  d.NFe.Emit.EnderEmit.cMun = 0;
  d.NFe.Emit.EnderEmit.xMun = QStringLiteral("SAO PAULO");
  TEnderDest& e = d.NFe.Dest.EnderDest;
  e.xLgr = QStringLiteral("Rua A");
  e.nro = QStringLiteral("1");
  e.xBairro = QStringLiteral("Centro");
  e.cMun = 3304557;
  TKitXmlNode* inf = d.InfNFe();
  EXPECT_EQ(Texto(inf, QStringLiteral("emit/enderEmit/cMun")), QStringLiteral("3550308"));
  EXPECT_EQ(Texto(inf, QStringLiteral("dest/enderDest/xMun")), QStringLiteral("Rio de Janeiro"));
  EXPECT_EQ(Texto(inf, QStringLiteral("dest/enderDest/UF")), QStringLiteral("RJ"));

  // A code the table lacks leaves both the name and the state empty; a name it lacks gives the code 0.
  e.cMun = 3106200;
  // A state is given and yet comes out empty, because with the option on, name and state are taken
  // from the table's answer and the lookup of the code found nothing.
  e.UF = QStringLiteral("MG");
  d.NFe.Emit.EnderEmit.xMun = QStringLiteral("Campinas");
  inf = d.InfNFe();
  EXPECT_EQ(Texto(inf, QStringLiteral("dest/enderDest/xMun")), QString());
  EXPECT_EQ(Texto(inf, QStringLiteral("dest/enderDest/UF")), QString());
  EXPECT_EQ(Texto(inf, QStringLiteral("emit/enderEmit/cMun")), QStringLiteral("0"));
  EXPECT_TRUE(d.W.ListaDeAlertas.contains(Alerta("E12", "UF", "Sigla da UF", "Conteúdo inválido")))
      << qPrintable(d.W.ListaDeAlertas.join('\n'));
  // Puts the recipient right again, so the cases below concern the emitter's address alone.
  e.cMun = 3304557;

  // A code sought without a name, or in a state the table does not know, is not found: 0, and the alerts
  // of the address; nothing is raised.
  const struct {
    const char* nome;
    const char* uf;
  } semCodigo[] = {{"", "SP"}, {"Campinas", "XX"}};
  for (const auto& c : semCodigo) {
    SCOPED_TRACE(c.uf);
    d.NFe.Emit.EnderEmit.xMun = QString::fromUtf8(c.nome);
    d.NFe.Emit.EnderEmit.UF = QString::fromUtf8(c.uf);
    // The build is inside the assertion because the point is that a failed lookup ends in a code
    // of 0 and an alert, and does not throw. A throw would stop the test here.
    ASSERT_NO_THROW(inf = d.InfNFe());
    EXPECT_EQ(Texto(inf, QStringLiteral("emit/enderEmit/cMun")), QStringLiteral("0"));
    EXPECT_TRUE(d.W.ListaDeAlertas.contains(Alerta("C10", "cMun", "Código IBGE do município", "Conteúdo inválido")))
        << qPrintable(d.W.ListaDeAlertas.join('\n'));
  }
  d.NFe.Emit.EnderEmit.UF = QStringLiteral("SP");
  d.NFe.Emit.EnderEmit.xMun = QStringLiteral("SAO PAULO");

  // Without the option the address is written as held.
  d.W.Opcoes().NormatizarMunicipios = false;
  inf = d.InfNFe();
  EXPECT_EQ(Texto(inf, QStringLiteral("emit/enderEmit/cMun")), QStringLiteral("0"));
  EXPECT_EQ(Texto(inf, QStringLiteral("dest/enderDest/xMun")), QString());
}

// With the table on, a Brazilian place named "EXTERIOR" without a code is not looked up by its name, and one
// with the foreign code 9999999 without a name is not looked up by its code.
TEST(WriterPartes, TheForeignMarksAreNotLookedUp)
{
  QTemporaryDir pasta;
  // The table gives a real code the name "Exterior", so a lookup by name would visibly turn 0 into
  // 3550308.
  ASSERT_NO_FATAL_FAILURE(TabelaMunicipios(pasta, "3550308;SP;Exterior\n"));
  const struct {
    // The first two rows differ in case alone. The mark is recognised in capitals, so "EXTERIOR"
    // keeps the code 0 while "Exterior" is looked up like another name. The third has the foreign
    // code without a name and must keep both.
    int cMun;
    const char* xMun;
    const char *cMunEscrito, *xMunEscrito, *ufEscrita;
  } casos[] = {{0, "EXTERIOR", "0", "EXTERIOR", "SP"},
               {0, "Exterior", "3550308", "Exterior", "SP"}, // any other name is looked up
               {9999999, "", "9999999", "", "SP"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.xMun);
    TDocumento d(55);
    d.W.Opcoes().NormatizarMunicipios = true;
    d.W.Opcoes().PathArquivoMunicipios = pasta.path();
    TenderEmit& e = d.NFe.Emit.EnderEmit;
    e.cMun = c.cMun;
    e.xMun = QLatin1String(c.xMun);
    e.UF = QStringLiteral("SP");
    TKitXmlNode* inf = d.InfNFe();
    EXPECT_EQ(Texto(inf, QStringLiteral("emit/enderEmit/cMun")), QLatin1String(c.cMunEscrito));
    EXPECT_EQ(Texto(inf, QStringLiteral("emit/enderEmit/xMun")), QLatin1String(c.xMunEscrito));
    EXPECT_EQ(Texto(inf, QStringLiteral("emit/enderEmit/UF")), QLatin1String(c.ufEscrita));
  }
}

// The loose invoice's phone below its six digits and its amount above its size, each under its description.
TEST(WriterPartes, TheLooseInvoicesPhoneAndAmountUnderTheirSizes)
{
  TEscritorTeste t(4.0, 55);
  TAvulsa& a = t.NFe.Avulsa;
  a.CNPJ = QStringLiteral("11222333000181");
  a.xOrgao = a.matr = a.xAgente = a.repEmi = QStringLiteral("X");
  a.UF = QStringLiteral("SP");
  // The phone is measured after the punctuation is gone: five digits remain, one below the
  // minimum, and the alert quotes those digits and not the text as typed.
  a.fone = QStringLiteral("(1) 2345");
  a.vDAR = Currency(1e13);
  t.W.Gerar_Avulsa();
  EXPECT_EQ(t.Alertas(),
            (QStringList{Alerta("D06", "fone", "Telefone", "Tamanho menor que o mínimo permitido [12345]"),
                         Alerta("D10", "vDAR", "Valor total constante no Documento de arrecadação de Receita",
                                "Tamanho maior que o máximo permitido [10000000000000]")}))
      << qPrintable(t.Alertas().join('\n'));
  // Direct calls to the group methods add to the same list, so it is emptied before the valid
  // values are tried. Six digits and twelve places before the decimal point are the limits
  // accepted here.
  t.Alertas().clear();
  a.fone = QStringLiteral("123456");
  a.vDAR = Currency(999999999999.99);
  t.W.Gerar_Avulsa();
  EXPECT_TRUE(t.Alertas().isEmpty()) << qPrintable(t.Alertas().join('\n'));
}

TEST(WriterPartes, LooseInvoiceIssuedByTheTaxOffice)
{
  // The first build leaves out the optional fields, which gives the short list; the second adds
  // them and compares the values.
  TDocumento d(55);
  TAvulsa& a = d.NFe.Avulsa;
  a.CNPJ = QStringLiteral("11222333000181");
  a.xOrgao = QStringLiteral("SEFAZ");
  a.matr = QStringLiteral("123");
  a.xAgente = QStringLiteral("AGENTE");
  a.fone = QStringLiteral("(11) 3333-4444");
  // An unknown state, to raise this group's own alert; the second half replaces it with a valid
  // one.
  a.UF = QStringLiteral("XX");
  a.repEmi = QStringLiteral("POSTO FISCAL");
  a.vDAR = Currency(12.5);
  TKitXmlNode* av = Caminho(d.InfNFe(), QStringLiteral("avulsa"));
  ASSERT_NE(av, nullptr);
  EXPECT_EQ(Filhos(av), QStringList({"CNPJ", "xOrgao", "matr", "xAgente", "fone", "UF", "vDAR", "repEmi"}));
  EXPECT_TRUE(NaOrdemDoPacote(av, QStringLiteral("avulsa")));
  EXPECT_EQ(Texto(av, QStringLiteral("fone")), QStringLiteral("1133334444"));
  EXPECT_EQ(Texto(av, QStringLiteral("vDAR")), QStringLiteral("12.50"));
  EXPECT_TRUE(d.W.ListaDeAlertas.contains(Alerta("D07", "UF", "Sigla da UF", "Conteúdo inválido")));
  // The key is built on the office's CNPJ.
  EXPECT_EQ(d.W.FpChaveNFe.mid(6, 14), QStringLiteral("11222333000181"));

  // Every field from its own value.
  a.nDAR = QStringLiteral("DAR-77");
  a.dEmi = DataHora(2024, 3, 5);
  a.dPag = DataHora(2024, 3, 6);
  a.UF = QStringLiteral("SP");
  av = Caminho(d.InfNFe(), QStringLiteral("avulsa"));
  QStringList valores;
  for (TKitXmlNode* c : av->Childrens()) valores << c->Name() + u'=' + c->Content();
  EXPECT_EQ(valores, (QStringList{"CNPJ=11222333000181", "xOrgao=SEFAZ", "matr=123", "xAgente=AGENTE",
                                  "fone=1133334444", "UF=SP", "nDAR=DAR-77", "dEmi=2024-03-05", "vDAR=12.50",
                                  "repEmi=POSTO FISCAL", "dPag=2024-03-06"}));

  // Blanks count as no CNPJ, and the group disappears although its other fields are still filled.
  a.CNPJ = QStringLiteral("   ");
  EXPECT_EQ(Caminho(d.InfNFe(), QStringLiteral("avulsa")), nullptr);
}

TEST(WriterPartes, RegistrationChecksOnlyWithTheirOption)
{
  // Each row is a change to a valid document and the one alert it should cause. The rows are run
  // with the option off as well, where none of them may report anything.
  struct Caso {
    const char* nome;
    void (*ajuste)(TNFe&);
    const char* alerta; // nullptr: none
  } casos[] = {
      {"valid", [](TNFe&) {}, nullptr},
      {"emitter without IE", [](TNFe& n) { n.Emit.IE.clear(); }, "ID:C17/IE(Inscrição Estadual) - Nenhum valor informado."},
      {"emitter IE of another state", [](TNFe& n) { n.Ide.cUF = 31; }, "ID:C17/IE(Inscrição Estadual) - Conteúdo inválido."},
      {"tax office issuing", [](TNFe& n) { n.Emit.IE.clear(); n.Ide.procEmi = peAvulsaFisco; }, nullptr},
      {"recipient IE against the UF written", [](TNFe& n) { n.Dest.EnderDest.UF = QStringLiteral("MG"); },
       "ID:E17/IE(Inscrição Estadual) - Conteúdo inválido."},
      // The address abroad is written with the state "EX", not the model's "SP".
      {"recipient IE against the UF written abroad", [](TNFe& n) { n.Dest.EnderDest.cPais = 249; },
       "ID:E17/IE(Inscrição Estadual) - Conteúdo inválido."},
      {"recipient exempt", [](TNFe& n) { n.Dest.IE = QStringLiteral("ISENTO"); }, nullptr},
      {"SUFRAMA", [](TNFe& n) { n.Dest.ISUF = QStringLiteral("100110232"); },
       "ID:E18/ISUF(Inscrição na SUFRAMA) - Conteúdo inválido."},
      // Without an address the registration is checked against no state.
      {"recipient IE without an address",
       [](TNFe& n) {
         // Changes the identification's model and empties the street, so no address is written.
         // The registration, valid for SP, then has no state to be checked against and is
         // reported.
         n.Ide.modelo = 65;
         n.Dest.EnderDest.xLgr.clear();
       },
       "ID:E17/IE(Inscrição Estadual) - Conteúdo inválido."},
  };
  for (const Caso& c : casos)
    for (bool validar : {false, true}) {
      TDocumento d(55);
      d.W.Opcoes().ValidarInscricoes = validar;
      d.NFe.Emit.IE = QStringLiteral("110.042.490.114");
      TDest& dest = d.NFe.Dest;
      dest.CNPJCPF = QStringLiteral("11222333000181");
      dest.xNome = QStringLiteral("CLIENTE");
      dest.IE = QStringLiteral("110.042.490.114");
      dest.ISUF = QStringLiteral("100110231");
      dest.EnderDest.xLgr = QStringLiteral("RUA A");
      dest.EnderDest.nro = QStringLiteral("1");
      dest.EnderDest.xBairro = QStringLiteral("CENTRO");
      dest.EnderDest.cMun = 3550308;
      dest.EnderDest.xMun = QStringLiteral("SAO PAULO");
      dest.EnderDest.UF = QStringLiteral("SP");
      c.ajuste(d.NFe);
      d.Gerar();
      // The opening bracket closes the tag name, so the substitute's registration, tag "IEST", is
      // not caught with "IE".
      const QStringList inscricoes =
          d.W.ListaDeAlertas.filter(QRegularExpression(QStringLiteral("/(IE|ISUF)\\(")));
      if (validar && c.alerta)
        EXPECT_EQ(inscricoes, QStringList{QString::fromUtf8(c.alerta).prepend(QStringLiteral("TAG: "))}) << c.nome;
      else
        EXPECT_TRUE(inscricoes.isEmpty()) << c.nome << ' ' << validar << qPrintable(inscricoes.join('\n'));
    }
}

TEST(WriterPartes, FarmGroupPrescriptionsOrTransitGuide)
{
  // Starts with the transit guide alone, then adds prescriptions, then removes the guide and
  // finally the prescriptions, with a build after each step.
  TDocumento d(55);
  Tagropecuario& agro = d.NFe.agropecuario;
  agro.guiaTransito.tpGuia = tpgGTA;
  agro.guiaTransito.UFGuia = QStringLiteral("SP");
  agro.guiaTransito.serieGuia = QStringLiteral("A");
  agro.guiaTransito.nGuia = QStringLiteral("123");
  TKitXmlNode* inf = d.InfNFe();
  EXPECT_EQ(Filhos(inf).last(), QStringLiteral("agropecuario"));
  TKitXmlNode* guia = Caminho(inf, QStringLiteral("agropecuario/guiaTransito"));
  EXPECT_EQ(Filhos(guia), QStringList({"tpGuia", "UFGuia", "serieGuia", "nGuia"}));
  EXPECT_TRUE(NaOrdemDoPacote(guia, QStringLiteral("agropecuario/guiaTransito")));
  EXPECT_EQ(Texto(guia, QStringLiteral("tpGuia")), TpGuiaToStr(tpgGTA));
  EXPECT_EQ(Texto(guia, QStringLiteral("UFGuia")), QStringLiteral("SP"));
  EXPECT_EQ(Texto(guia, QStringLiteral("serieGuia")), QStringLiteral("A"));
  EXPECT_EQ(Texto(guia, QStringLiteral("nGuia")), QStringLiteral("123"));

  // Prescriptions take the place of the guide; above 20 all are written with one alert.
  for (int i = 0; i < 21; ++i) {
    TdefensivoCollectionItem* r = agro.defensivo.New();
    r->nReceituario = QStringLiteral("R%1").arg(i);
    // The second entry has a CPF of its own, so the full text compared below can come from no
    // other entry.
    r->CPFRespTec = QString::fromLatin1(i == 1 ? "11144477735" : "12345678909");
  }
  TKitXmlNode* g = Caminho(d.InfNFe(), QStringLiteral("agropecuario"));
  // Each prescription from its own entry.
  const TKitXmlNodeArray receitas = g->FindAll(QStringLiteral("defensivo"));
  ASSERT_EQ(receitas.Count(), 21);
  EXPECT_EQ(Xml(receitas[1]),
            "<defensivo><nReceituario>R1</nReceituario><CPFRespTec>11144477735</CPFRespTec></defensivo>");
  EXPECT_EQ(g->FindAll(QStringLiteral("defensivo")).Count(), 21);
  // The guide is still filled in the model at this point; the prescriptions replace it instead of
  // standing beside it.
  EXPECT_EQ(g->Find(QStringLiteral("guiaTransito")), nullptr);
  EXPECT_EQ(Texto(g, QStringLiteral("defensivo/nReceituario")), QStringLiteral("R0"));
  EXPECT_EQ(Texto(g, QStringLiteral("defensivo/CPFRespTec")), QStringLiteral("12345678909"));
  EXPECT_EQ(Filhos(g->Find(QStringLiteral("defensivo"))), QStringList({"nReceituario", "CPFRespTec"}));
  EXPECT_EQ(d.W.ListaDeAlertas.count(AlertaOcorrencias("ZF02", "defensivo", "", 20)), 1);

  // Prescriptions alone write the group; without them and without a guide there is none.
  agro.guiaTransito.tpGuia = tpgNenhum;
  TKitXmlNode* soReceitas = Caminho(d.InfNFe(), QStringLiteral("agropecuario"));
  ASSERT_NE(soReceitas, nullptr);
  EXPECT_EQ(soReceitas->FindAll(QStringLiteral("defensivo")).Count(), 21);
  agro.defensivo.Clear();
  EXPECT_FALSE(Filhos(d.InfNFe()).contains(QStringLiteral("agropecuario")));
}

// The authorised parties and the prescriptions at their largest count and one above: the alert only above it.
TEST(WriterPartes, TheListsAlertOnlyAboveTheirLargestCount)
{
  // The two lists have different limits, ten and twenty, and each is tried at the limit and one
  // above it.
  struct Caso {
    int quantas;
    bool receitas;
    int alertas;
  } casos[] = {{10, false, 0}, {11, false, 1}, {20, true, 0}, {21, true, 1}};
  for (const Caso& c : casos) {
    TDocumento d(55);
    for (int i = 0; i < c.quantas; ++i) {
      if (c.receitas) {
        TdefensivoCollectionItem* r = d.NFe.agropecuario.defensivo.New();
        r->nReceituario = QStringLiteral("R%1").arg(i);
        r->CPFRespTec = QStringLiteral("12345678909");
      } else {
        d.NFe.autXML.New()->CNPJCPF = QStringLiteral("12345678909");
      }
    }
    TKitXmlNode* inf = d.InfNFe();
    const QString alerta = c.receitas ? AlertaOcorrencias("ZF02", "defensivo", "", 20)
                                      : AlertaOcorrencias("G50", "autXML", "", 10);
    // The authorised parties are direct children of "infNFe", while the prescriptions sit one
    // level deeper in their group, so the search starts at a different node.
    TKitXmlNode* lista = c.receitas ? Caminho(inf, QStringLiteral("agropecuario")) : inf;
    ASSERT_NE(lista, nullptr) << c.quantas;
    const int escritos = lista->FindAll(QLatin1String(c.receitas ? "defensivo" : "autXML")).Count();
    EXPECT_EQ(escritos, c.quantas) << c.quantas;
    EXPECT_EQ(d.W.ListaDeAlertas.count(alerta), c.alertas) << c.quantas;
  }
}

// Each field of the parties and places under its ID, tag, description and size: every one too long (or, where
// the minimum is above two, too short) gives its own alert, in the order of the layout.
TEST(WriterPartes, EveryFieldByItsNameAndSize)
{
  const QString maior = QStringLiteral("Tamanho maior que o máximo permitido [%1]");
  const QString menor = QStringLiteral("Tamanho menor que o mínimo permitido [%1]");
  const QString nenhum = QStringLiteral("Nenhum valor informado");
  const QString invalido = QStringLiteral("Conteúdo inválido");
  // One character above the limits: 61 for texts of up to 60 and fifteen digits for phones and
  // registrations of up to 14.
  const QString t61 = QString(61, u'X'), d15 = QString(15, u'9');
  const QString lgr = QStringLiteral("Logradouro"), nro = QStringLiteral("Número do Logradouro"),
                cpl = QStringLiteral("Complemento"), bairro = QStringLiteral("Bairro"),
                mun = QStringLiteral("Código IBGE do município"), xmun = QStringLiteral("Nome do município"),
                uf = QStringLiteral("Sigla da UF"), pais = QStringLiteral("Nome do País"),
                fone = QStringLiteral("Telefone"), nome = QStringLiteral("Razão social ou Nome"),
                ie = QStringLiteral("Inscrição Estadual"), im = QStringLiteral("Inscrição Municipal");
  const auto endereco = [&](auto& e) {
    e.xLgr = e.nro = e.xCpl = e.xBairro = e.xMun = e.xPais = t61;
    e.cMun = 12345678;
    e.UF = QStringLiteral("SPX");
    e.CEP = 123456789;
    // A valid country code, so this field raises nothing and its ID is skipped in the list of
    // expected alerts.
    e.cPais = 1058;
    e.fone = d15;
  };
  // The address fields from xLgr to fone under the IDs of a group; the emitter's country code is its own.
  const auto alertasEndereco = [&](const QString& l, const QStringList& n) {
    // The IDs are a letter with a number from the list. The index follows the address fields, and
    // 8, the country code, is not used because that code is valid here. Municipality and state
    // each appear twice, for their size and for their content.
    const auto id = [&](int i) { return l + n[i]; };
    return QStringList{Alerta(id(0), "xLgr", lgr, maior.arg(t61)),        Alerta(id(1), "nro", nro, maior.arg(t61)),
                       Alerta(id(2), "xCpl", cpl, maior.arg(t61)),        Alerta(id(3), "xBairro", bairro, maior.arg(t61)),
                       Alerta(id(4), "cMun", mun, maior.arg("12345678")), Alerta(id(4), "cMun", mun, invalido),
                       Alerta(id(5), "xMun", xmun, maior.arg(t61)),       Alerta(id(6), "UF", uf, maior.arg("SPX")),
                       Alerta(id(6), "UF", uf, invalido),                 Alerta(id(7), "CEP", "CEP", maior.arg("123456789")),
                       Alerta(id(9), "xPais", pais, maior.arg(t61)),      Alerta(id(10), "fone", fone, maior.arg(d15))};
  };

  TEscritorTeste t(4.0, 55);
  TEmit& em = t.NFe.Emit;
  em.CNPJCPF = QStringLiteral("11222333000181");
  em.xNome = em.xFant = t61;
  endereco(em.EnderEmit);
  em.IE = d15;
  em.IEST = QString(15, u'E');
  em.IM = QString(16, u'M');
  em.CNAE = QStringLiteral("12345678");
  // Outside the enumeration, so there is no code and the regime is reported as missing.
  em.CRT = TpcnCRT(200);
  t.W.Gerar_Emit();
  EXPECT_EQ(t.Alertas(),
            (QStringList{Alerta("C03", "xNome", nome, maior.arg(t61)),
                        Alerta("C04", "xFant", "Nome fantasia", maior.arg(t61))}
                << alertasEndereco("C", {"06", "07", "08", "09", "10", "11", "12", "13", "14", "15", "16"})
                << QStringList{Alerta("C17", "IE", ie, maior.arg(d15)),
                               Alerta("C18", "IEST", "Inscrição Estadual do Substituto tributário",
                                      maior.arg(em.IEST)),
                               Alerta("C19", "IM", im, maior.arg(em.IM)),
                               Alerta("C20", "CNAE", "Classificação Nacional de Atividades Econômicas",
                                      maior.arg("12345678")),
                               Alerta("C21", "CRT", "Código de Regime Tributário", nenhum)}))
      << qPrintable(t.Alertas().join('\n'));

  // The alerts of one group must not run into the next comparison, since the same writer is used
  // for the parties, the places and the farm group.
  t.Alertas().clear();
  TAvulsa& a = t.NFe.Avulsa;
  a.CNPJ = QStringLiteral("112223330001810");
  a.xOrgao = a.matr = a.xAgente = a.nDAR = a.repEmi = t61;
  a.fone = d15;
  a.UF = QStringLiteral("SPX");
  t.W.Gerar_Avulsa();
  EXPECT_EQ(t.Alertas(),
            (QStringList{Alerta("D02", "CNPJ", "CNPJ(MF)", maior.arg(a.CNPJ)),
                         Alerta("D03", "xOrgao", "Orgão emitente", maior.arg(t61)),
                         Alerta("D04", "matr", "Matrícula do agente", maior.arg(t61)),
                         Alerta("D05", "xAgente", "Nome do agente", maior.arg(t61)),
                         Alerta("D06", "fone", fone, maior.arg(d15)), Alerta("D07", "UF", uf, maior.arg("SPX")),
                         Alerta("D07", "UF", uf, invalido),
                         Alerta("D08", "nDAR", "Número do Documento Arrecadação de Receita", maior.arg(t61)),
                         Alerta("D11", "repEmi", "Repartição Fiscal emitente", maior.arg(t61))}))
      << qPrintable(t.Alertas().join('\n'));

  t.Alertas().clear();
  TDest& de = t.NFe.Dest;
  de.CNPJCPF = QStringLiteral("11222333000181");
  de.xNome = t61;
  endereco(de.EnderDest);
  de.IE = d15;
  de.ISUF = QStringLiteral("1234567890");
  de.IM = QString(16, u'M');
  de.Email = t61;
  t.W.Gerar_Dest();
  EXPECT_EQ(t.Alertas(),
            (QStringList{Alerta("E04", "xNome", nome, maior.arg(t61))}
                << alertasEndereco("E", {"06", "07", "08", "09", "10", "11", "12", "13", "14", "15", "16"})
                << QStringList{Alerta("E17", "IE", ie, maior.arg(d15)),
                               Alerta("E18", "ISUF", "Inscrição na SUFRAMA", maior.arg(de.ISUF)),
                               Alerta("E18a", "IM", im, maior.arg(de.IM)),
                               Alerta("E19", "email", "Endereço de E-mail", maior.arg(t61))}))
      << qPrintable(t.Alertas().join('\n'));

  // The two places, each under its own letter.
  for (const char* letra : {"F", "G"}) {
    // F stands for the pick-up place and G for the delivery place. Their fields and limits are the
    // same, so one set of expectations is used with the letter exchanged.
    t.Alertas().clear();
    const bool retirada = QLatin1String(letra) == QLatin1String("F");
    auto preencher = [&](auto& l) {
      l.CNPJCPF = QStringLiteral("11222333000181");
      l.xNome = l.Email = t61;
      endereco(l);
      l.IE = d15;
    };
    if (retirada) {
      preencher(t.NFe.Retirada);
      t.W.Gerar_Retirada();
    } else {
      preencher(t.NFe.Entrega);
      t.W.Gerar_Entrega();
    }
    const QString l = QLatin1String(letra);
    EXPECT_EQ(t.Alertas(),
              (QStringList{Alerta(l + "02b", "xNome", nome, maior.arg(t61))}
                  << alertasEndereco(l, {"03", "04", "05", "06", "07", "08", "09", "10", "11", "12", "13"})
                  << QStringList{Alerta(l + "14", "email", "Endereço de E-mail", maior.arg(t61)),
                                 Alerta(l + "15", "IE", ie, maior.arg(d15))}))
        << letra << qPrintable(t.Alertas().join('\n'));
  }

  t.Alertas().clear();
  TguiaTransito& g = t.NFe.agropecuario.guiaTransito;
  g.tpGuia = tpgGTA;
  g.UFGuia = QStringLiteral("SPX");
  g.serieGuia = g.nGuia = QStringLiteral("1234567890");
  // The alerts are not cleared between the two calls. The first reports the guide; the second,
  // with a prescription added, no longer writes the guide, so its alerts do not repeat and the
  // list has both parts in order.
  t.W.Gerar_Agropecuario();
  TdefensivoCollectionItem* r = t.NFe.agropecuario.defensivo.New();
  r->nReceituario = QString(31, u'R');
  r->CPFRespTec = QStringLiteral("123456789012");
  t.W.Gerar_Agropecuario();
  EXPECT_EQ(t.Alertas(), (QStringList{Alerta("ZF05", "UFGuia", "", maior.arg("SPX")),
                                      Alerta("ZF07", "serieGuia", "", maior.arg("1234567890")),
                                      Alerta("ZF08", "nGuia", "", maior.arg("1234567890")),
                                      Alerta("ZF03", "nReceituario", "", maior.arg(r->nReceituario)),
                                      Alerta("ZF03a", "CPFRespTec", "", maior.arg("123456789012"))}))
      << qPrintable(t.Alertas().join('\n'));

  // The minimums above two characters.
  TEscritorTeste m(4.0, 55);
  m.NFe.Emit.CNPJCPF = m.NFe.Dest.CNPJCPF = QStringLiteral("11222333000181");
  m.NFe.Emit.xNome = m.NFe.Dest.xNome = QStringLiteral("LOJA");
  // Valid addresses for the emitter and the recipient, so the alerts left are those of the values
  // set too short below.
  const auto valido = [](auto& e) {
    e.xLgr = e.nro = e.xBairro = QStringLiteral("RUA");
    e.cMun = 3550308;
    e.xMun = QStringLiteral("SAO PAULO");
    e.UF = QStringLiteral("SP");
    e.CEP = 1001000;
  };
  valido(m.NFe.Emit.EnderEmit);
  valido(m.NFe.Dest.EnderDest);
  m.NFe.Emit.EnderEmit.fone = QStringLiteral("12345");
  m.NFe.Emit.IE = QStringLiteral("ISENTO");
  // Needed for the next field: without a municipal registration the activity code is not written,
  // and its size would not be checked.
  m.NFe.Emit.IM = QStringLiteral("1");
  // Six digits where seven are the minimum. The others are one short as well: five digits for the
  // phone, thirteen for the CNPJ and seven for the SUFRAMA registration.
  m.NFe.Emit.CNAE = QStringLiteral("123456");
  m.NFe.Dest.ISUF = QStringLiteral("1234567");
  m.NFe.Avulsa.CNPJ = QStringLiteral("1122233300018");
  m.NFe.Avulsa.xOrgao = m.NFe.Avulsa.matr = m.NFe.Avulsa.xAgente = m.NFe.Avulsa.repEmi = QStringLiteral("X");
  m.NFe.Avulsa.UF = QStringLiteral("SP");
  // The order of these three calls is the order of the alerts compared below.
  m.W.Gerar_Emit();
  m.W.Gerar_Avulsa();
  m.W.Gerar_Dest();
  EXPECT_EQ(m.Alertas(), (QStringList{Alerta("C16", "fone", fone, menor.arg("12345")),
                                      Alerta("C20", "CNAE", "Classificação Nacional de Atividades Econômicas",
                                             menor.arg("123456")),
                                      Alerta("D02", "CNPJ", "CNPJ(MF)", menor.arg("1122233300018")),
                                      Alerta("E18", "ISUF", "Inscrição na SUFRAMA", menor.arg("1234567"))}))
      << qPrintable(m.Alertas().join('\n'));
}

} // namespace test_writer
