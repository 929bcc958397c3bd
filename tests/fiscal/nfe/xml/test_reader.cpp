/*
 * Feeds small XML texts to TNFeXmlReader and checks what ends up in the TNFe model, or which
 * message ends the read. A test builds its text with Documento or Item, reads it through Ler or
 * through Erro when the message matters, and then compares fields of the model. Many tests are
 * tables of cases run in a loop under SCOPED_TRACE, so a failure names its case. A case starts
 * from a new TNFe because the reader adds to what the model already holds. When a reader is driven
 * directly, its text has to be set or loaded before LerXml is called.
 */
#include "LeitorTeste.h"

#include "platform/rtl/DateTime.h"
#include "platform/xml/KitExceptions.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <functional>

namespace test_reader {

using namespace kit;
using namespace kit::nfe;
using namespace leitor;

// The reader's frame, identification and parties.
namespace {

// Builds the expected moment for comparisons with date fields. The time arguments default to zero,
// so a date alone means midnight of that day.
TDateTime DataHora(int y, int m, int d, int h = 0, int n = 0, int s = 0)
{
  // The date part counts whole days and the time part is a fraction of a day, so adding them gives
  // one moment: 14:30 adds 14.5/24, about 0.604, to the day number.
  return TDateTime(double(bv::EncodeDate(y, m, d)) + double(bv::EncodeTime(h, n, s)));
}

// The message of the error the read ends with, or "no error".
QString Erro(TNFe& nfe, const QString& xml)
{
  // The model belongs to the caller, who can look at it after the failure to see how far the read
  // went; ErroAoLer hides its model. The result of Ler is dropped, so a read that returned false
  // without throwing would also give "no error".
  return ErroDe([&] { Ler(nfe, xml); });
}

} // namespace

// These failures come from the frame around the groups: the text itself, infNFe and its two
// attributes. Four of the messages carry no document prefix; the one for a versao that is no
// number already names NFe1, because the Id is known by then.
TEST(Reader, FrameFailuresEndTheReadWithTheirMessage)
{
  struct Caso {
    const char* nome;
    QString xml;
    QString mensagem;
  } casos[] = {
      {"empty text", QString(), QStringLiteral("Arquivo xml da Nfe não carregado.")},
      {"no infNFe", QStringLiteral("<NFe><ide/></NFe>"), QStringLiteral("Arquivo xml incorreto.")},
      {"no Id", QStringLiteral("<NFe><infNFe versao=\"4.00\"/></NFe>"),
       QStringLiteral("Não encontrei o atributo: Id")},
      {"no versao", QStringLiteral("<NFe><infNFe Id=\"NFe1\"/></NFe>"),
       QStringLiteral("Não encontrei o atributo: versao")},
      {"versao no number", QStringLiteral("<NFe><infNFe Id=\"NFe1\" versao=\"quatro\"/></NFe>"),
       QStringLiteral("Documento NFe1, campo infNFe/@versao: 'quatro' não é um valor de ponto flutuante válido")},
  };
  // Messages are compared whole, so a change in wording, accents or the quoted value shows here.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TNFe n;
    EXPECT_EQ(Erro(n, c.xml), c.mensagem);
  }
  // A reader can be built without a destination. The refusal comes from LerXml, which is why the
  // construction and the assignment of the text stay outside the expectation.
  TNFeXmlReader semDestino(nullptr);
  semDestino.Arquivo = Documento({});
  // EXPECT_THROW checks just the type of the exception. The inner try looks at the message and
  // then throws again; without that second throw the outer check would see no exception and fail.
  EXPECT_THROW(
      {
        try {
          semDestino.LerXml();
        } catch (const EKitException& e) {
          EXPECT_STREQ(e.what(), "Destino não informado, informe a classe [TNFe] de destino.");
          throw;
        }
      },
      EKitException);
  TNFe n;
  // Text whose elements are never closed is not well-formed XML, and it fails with
  // EKitXmlException. The type alone is checked, since the message comes from the parsing step.
  EXPECT_THROW(Ler(n, QStringLiteral("<NFe><infNFe Id=\"NFe1\" versao=\"4.00\">")), EKitXmlException);
}

// The cases pin the reading order of ide: cUF, indPag, nNF, tpNF, tpImp, tpEmis, cDV, then tpAmb.
// Fields read before the failing one keep their values in the model, so a caller that catches the
// error holds a partly filled document.
TEST(Reader, StrictCodesEndTheReadAndKeepWhatWasReadBefore)
{
  struct Caso {
    const char* nome;
    // An empty 'depois' removes the field. To add a field, the case replaces a neighbour by itself
    // plus the new text, as with indPag put before mod.
    QString antes, depois; // the ide text is cut from 'antes' to 'depois'
    QString mensagem;
    // Without tpEmis the pair is 77 and 0, without tpAmb it is 77 and 7, and with a bad indPag it
    // is 0 and 0.
    int nNF, cDV; // read before the failure, or never reached (0): nNF comes after indPag, cDV after tpEmis
  } casos[] = {
      {"no tpNF",
       QStringLiteral("<tpNF>1</tpNF>"),
       {},
       QStringLiteral("Documento NFe1, campo ide/tpNF: Valor string inválido para TTipoNFe: "),
       77,
       0},
      {"no tpImp",
       QStringLiteral("<tpImp>1</tpImp>"),
       {},
       QStringLiteral("Documento NFe1, campo ide/tpImp: Valor string inválido para TKitTipoImpressao: "),
       77,
       0},
      {"no tpEmis",
       QStringLiteral("<tpEmis>1</tpEmis>"),
       {},
       QStringLiteral("Documento NFe1, campo ide/tpEmis: Valor string inválido para TKitTipoEmissao: "),
       77,
       0},
      {"no tpAmb",
       QStringLiteral("<tpAmb>2</tpAmb>"),
       {},
       QStringLiteral("Documento NFe1, campo ide/tpAmb: Valor string inválido para TKitTipoAmbiente: "),
       77,
       7},
      {"no procEmi",
       QStringLiteral("<procEmi>0</procEmi>"),
       {},
       QStringLiteral("Documento NFe1, campo ide/procEmi: Valor string inválido para TKitProcessoEmissao: "),
       77,
       7},
      // Two strict fields absent: the one read first fails.
      {"no tpNF nor tpImp", QStringLiteral("<tpNF>1</tpNF><tpImp>1</tpImp>"), {},
       QStringLiteral("Documento NFe1, campo ide/tpNF: Valor string inválido para TTipoNFe: "), 77, 0},
      {"no tpImp nor tpEmis", QStringLiteral("<tpImp>1</tpImp><tpEmis>1</tpEmis>"), {},
       QStringLiteral("Documento NFe1, campo ide/tpImp: Valor string inválido para TKitTipoImpressao: "),
       77, 0},
      {"no tpEmis nor tpAmb", QStringLiteral("<tpEmis>1</tpEmis><tpAmb>2</tpAmb>"), {},
       QStringLiteral("Documento NFe1, campo ide/tpEmis: Valor string inválido para TKitTipoEmissao: "),
       77, 0},
      {"tpAmb 3", QStringLiteral("<tpAmb>2</tpAmb>"), QStringLiteral("<tpAmb>3</tpAmb>"),
       QStringLiteral("Documento NFe1, campo ide/tpAmb: Valor string inválido para TKitTipoAmbiente: 3"), 77,
       7},
      {"indPag 7", QStringLiteral("<mod>55</mod>"), QStringLiteral("<indPag>7</indPag><mod>55</mod>"),
       QStringLiteral(
           "Documento NFe1, campo ide/indPag: Valor string inválido para TpcnIndicadorPagamento: 7"),
       0, 0},
      {"tpNFDebito 09", QStringLiteral("<procEmi>0</procEmi>"),
       QStringLiteral("<procEmi>0</procEmi><tpNFDebito>09</tpNFDebito>"),
       QStringLiteral("Documento NFe1, campo ide/tpNFDebito: Valor string inválido para TtpNFDebito: 09"), 77,
       7},
      {"tpNFCredito 07", QStringLiteral("<procEmi>0</procEmi>"),
       QStringLiteral("<procEmi>0</procEmi><tpNFCredito>07</tpNFCredito>"),
       QStringLiteral("Documento NFe1, campo ide/tpNFCredito: Valor string inválido para TtpNFCredito: 07"),
       77, 7},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // nNF and cDV stand after the coded fields in the text, so their having been read before a
    // failure shows that the reader follows its own order and not that of the file. The emit group
    // is there to show that nothing after ide is reached.
    QString xml = Documento(QStringLiteral("<emit><xNome>Loja</xNome></emit>"),
                            QStringLiteral("<nNF>77</nNF><cDV>7</cDV>"));
    // If the text to cut were not found, the document would stay valid and Erro would give "no
    // error", so a mistyped case fails on its message and does not pass unnoticed.
    xml.replace(c.antes, c.depois);
    TNFe n;
    EXPECT_EQ(Erro(n, xml), c.mensagem);
    EXPECT_EQ(n.Ide.cUF, 35);           // read before the failure
    EXPECT_EQ(n.Ide.nNF, c.nNF);
    EXPECT_EQ(n.Ide.cDV, c.cDV);
    EXPECT_EQ(n.Emit.xNome, QString()); // never reached
  }

  // The same strictness outside ide. The path in the message follows the nesting of the groups, as
  // in agropecuario/guiaTransito/tpGuia, and the offending code closes the message, with nothing
  // after the colon when the field is absent.
  struct Grupo {
    const char* nome;
    QString corpo;
    QString mensagem;
  } grupos[] = {
      {"dest of 4.00 without indIEDest", QStringLiteral("<dest><CPF>12345678909</CPF></dest>"),
       QStringLiteral("Documento NFe1, campo dest/indIEDest: Valor string inválido para TindIEDest: ")},
      {"guiaTransito with tpGuia 8",
       QStringLiteral(
           "<agropecuario><guiaTransito><UFGuia>SP</UFGuia><tpGuia>8</tpGuia></guiaTransito></agropecuario>"),
       QStringLiteral("Documento NFe1, campo agropecuario/guiaTransito/tpGuia: Valor string inválido para TtpGuia: 8")},
  };
  for (const Grupo& g : grupos) {
    SCOPED_TRACE(g.nome);
    TNFe n;
    // The text has a valid ide, so the read gets past it and the message can come from the group
    // under test.
    EXPECT_EQ(Erro(n, Documento(g.corpo)), g.mensagem);
  }
}

// Each coded field that may be absent, absent: the value of its table's empty code, or, for a tolerant
// table, its first value; whatever the document held before is replaced.
TEST(Reader, EachCodedFieldAbsentGivesItsEmptyValue)
{
  TNFe n;
  // The values set here differ from the ones expected below. A field that the reader skipped when
  // absent would keep its old value and fail its check.
  n.Ide.indPag = ipPrazo;
  n.Ide.tpNFDebito = tdAnulacao;
  n.Ide.tpNFCredito = tcRetorno;
  n.Ide.idDest = doExterior;
  n.Ide.finNFe = fnDebito;
  n.Ide.indFinal = cfConsumidorFinal;
  n.Ide.indPres = pcInternet;
  n.Ide.indIntermed = iiOperacaoComIntermediador;
  n.Emit.CRT = crtMEI;
  n.agropecuario.guiaTransito.tpGuia = tpgGTA;
  // The groups that hold the coded fields are present with some other field filled, as in a refECF
  // with nECF and nCOO but no mod. It is the missing field that is tested, not a missing group.
  ASSERT_TRUE(Ler(n, Documento(QStringLiteral("<emit><xNome>Loja</xNome></emit>"
                                              "<agropecuario><guiaTransito><UFGuia>SP</UFGuia></guiaTransito>"
                                              "</agropecuario>"),
                               QStringLiteral("<NFref><refECF><nECF>1</nECF><nCOO>2</nCOO></refECF></NFref>"))));
  EXPECT_EQ(n.Ide.indPag, ipNenhum);
  EXPECT_EQ(n.Ide.tpNFDebito, tdNenhum);
  EXPECT_EQ(n.Ide.tpNFCredito, tcNenhum);
  EXPECT_EQ(n.Ide.idDest, doInterna);
  EXPECT_EQ(n.Ide.finNFe, fnNormal);
  EXPECT_EQ(n.Ide.indFinal, cfNao);
  EXPECT_EQ(n.Ide.indPres, pcNao);
  EXPECT_EQ(n.Ide.indIntermed, iiSemOperacao);
  // A fatal check, so that the test stops here when no reference was read and the list is not
  // indexed past its end.
  ASSERT_EQ(n.Ide.NFref.Count(), 1);
  EXPECT_EQ(n.Ide.NFref[0]->RefECF.modelo, ECFModRefVazio);
  // The reference exists although its model code is missing; the code gets the empty value and the
  // rest of the group is still read.
  EXPECT_EQ(n.Emit.CRT, crtRegimeNormal);
  EXPECT_EQ(n.agropecuario.guiaTransito.tpGuia, tpgNenhum);
}

TEST(Reader, IdentificationFieldsByKind)
{
  TNFe n;
  // Gives verProc a value that the text does not mention, to see whether an absent text field
  // clears it.
  n.Ide.verProc = QStringLiteral("preset");
  // One field or more of each kind: numbers, moments with an offset, a fraction or a date alone,
  // codes, texts with blanks around them, and a group with a repeated element.
  ASSERT_TRUE(
      Ler(n, Documento({}, QStringLiteral("<cNF>00000000</cNF><serie>123</serie>"
                                          "<dhEmi>2024-05-10T14:30:00-03:00</dhEmi>"
                                          "<dhSaiEnt>2024-05-11T08:15:30.250Z</dhSaiEnt>"
                                          "<dPrevEntrega>2024-06-01</dPrevEntrega>"
                                          "<idDest>7</idDest><finNFe>4</finNFe><indPres>9</indPres>"
                                          "<indIntermed>1</indIntermed><cMunFGIBS>3550308</cMunFGIBS>"
                                          "<natOp>\n\t Venda de mercadoria \r\n</natOp><cDV> 7 </cDV>"
                                          "<gCompraGov><tpEnteGov>1</tpEnteGov><pRedutor>12.5000</pRedutor>"
                                          "<refDFeAnt>A</refDFeAnt><refDFeAnt>B</refDFeAnt></gCompraGov>"))));
  const TIde& i = n.Ide;
  // A cNF written with zeros alone does not read as 0 but as -2, while 12345678 further down reads
  // as its own number. Code that compares cNF with 0 would miss this case.
  EXPECT_EQ(i.cNF, -2);
  EXPECT_EQ(i.serie, 123);
  // The text has no nNF, and an absent number gives 0 without an error.
  EXPECT_EQ(i.nNF, 0);
  // The offset is dropped and not applied: 14:30 at -03:00 stays 14:30 and does not become 17:30.
  // The model therefore holds the local time as written.
  EXPECT_EQ(i.dEmi, DataHora(2024, 5, 10, 14, 30));
  // The fraction of a second and the Z are dropped as well, so 08:15:30.250Z reads as 08:15:30.
  EXPECT_EQ(i.dSaiEnt, DataHora(2024, 5, 11, 8, 15, 30));
  EXPECT_EQ(i.dPrevEntrega, DataHora(2024, 6, 1));
  EXPECT_EQ(i.idDest, doInterna); // tolerant: an unknown code gives the first value
  EXPECT_EQ(i.finNFe, fnDevolucao);
  EXPECT_EQ(i.indPres, pcOutros);
  EXPECT_EQ(i.indIntermed, iiOperacaoComIntermediador);
  EXPECT_EQ(i.indPag, ipNenhum);
  EXPECT_EQ(i.tpNFDebito, tdNenhum);
  EXPECT_EQ(i.verProc, QString()); // an absent text replaces the preset
  EXPECT_EQ(i.cMunFGIBS, 3550308);
  EXPECT_EQ(i.natOp, QStringLiteral("Venda de mercadoria")); // blanks and control characters around dropped
  // Blanks around a number are ignored, unlike a letter among its digits, which is refused.
  EXPECT_EQ(i.cDV, 7);
  EXPECT_EQ(i.gCompraGov.tpEnteGov, tcgUniao);
  EXPECT_EQ(i.gCompraGov.pRedutor, 12.5);
  // A repeated element adds one entry for each occurrence, in document order, so "B" is at index
  // 1.
  ASSERT_EQ(i.gCompraGov.refDFeAnt.Count(), 2);
  EXPECT_EQ(i.gCompraGov.refDFeAnt[1]->refDFeChave, QStringLiteral("B"));

  // The Id is taken as written, blanks included; "1.4.00" keeps its last separator only.
  TNFe c;
  // The replacement puts blanks inside the Id value, to show that attributes are not trimmed the
  // way element texts such as natOp are.
  ASSERT_TRUE(Ler(c, Documento({}, QStringLiteral("<cNF>12345678</cNF>"), QStringLiteral("1.4.00"))
                         .replace(QLatin1String("Id=\"NFe1\""), QLatin1String("Id=\" NFe1 \""))));
  EXPECT_EQ(c.Ide.cNF, 12345678);
  EXPECT_EQ(c.infNFe.ID, QStringLiteral(" NFe1 "));
  // The first point is taken as a grouping mark and removed, so "1.4.00" becomes 14.00 and the
  // version is 14, not 1.4. The version gates then compare against that number.
  EXPECT_EQ(c.infNFe.Versao, 14.0);
}

// The message carries the Id of the document and the path of the field, and a path through an item
// names it by its number, as in det[nItem=1]/prod/qCom. Whoever changes the path building or the
// names of the groups has to keep these texts in step.
TEST(Reader, ANumberFieldHoldingNoNumberIsRefusedWithItsDocumentAndField)
{
  // Integer fields are held to digits and to the width of the field, so a sign, a separator or one
  // digit too many is refused. Decimal fields accept separators and a sign, and fail on text such
  // as 'string' or '1,2,x'.
  struct Caso {
    const char* nome;
    QString xml;
    QString mensagem;
  } casos[] = {
      {"integer", Documento({}, QStringLiteral("<nNF>abc</nNF>")),
       QStringLiteral("Documento NFe1, campo ide/nNF: 'abc' não é um número válido")},
      // Digits with a letter among them are not their digits: another number, another municipality.
      {"integer ending in a letter", Documento({}, QStringLiteral("<nNF>47428a</nNF>")),
       QStringLiteral("Documento NFe1, campo ide/nNF: '47428a' não é um número válido")},
      {"municipality with the letter O", Documento({}, QStringLiteral("<cMunFG>35491O2</cMunFG>")),
       QStringLiteral("Documento NFe1, campo ide/cMunFG: '35491O2' não é um número válido")},
      {"signed integer", Documento({}, QStringLiteral("<serie>-1</serie>")),
       QStringLiteral("Documento NFe1, campo ide/serie: '-1' não é um número válido")},
      {"decimal in an integer field", Documento({}, QStringLiteral("<serie>12.34</serie>")),
       QStringLiteral("Documento NFe1, campo ide/serie: '12.34' não é um número válido")},
      // The point is XML's decimal separator, and the schema takes no grouping either.
      {"thousands grouping in an integer field", Documento({}, QStringLiteral("<nNF>1.234</nNF>")),
       QStringLiteral("Documento NFe1, campo ide/nNF: '1.234' não é um número válido")},
      // Past the digits of the field's schema type the value could not be written again.
      {"number of 10 digits", Documento({}, QStringLiteral("<nNF>1234567890</nNF>")),
       QStringLiteral("Documento NFe1, campo ide/nNF: '1234567890' não é um número válido")},
      {"municipality of 8 digits", Documento({}, QStringLiteral("<cMunFG>35503080</cMunFG>")),
       QStringLiteral("Documento NFe1, campo ide/cMunFG: '35503080' não é um número válido")},
      {"series of 4 digits", Documento({}, QStringLiteral("<serie>1000</serie>")),
       QStringLiteral("Documento NFe1, campo ide/serie: '1000' não é um número válido")},
      {"recipient's post code of 9 digits",
       Documento(QStringLiteral("<dest><CPF>12345678909</CPF><xNome>A</xNome><enderDest><xLgr>R</xLgr><nro>1"
                                "</nro><xBairro>B</xBairro><cMun>3550308</cMun><xMun>SP</xMun><UF>SP</UF><CEP>"
                                "010010000</CEP></enderDest><indIEDest>9</indIEDest></dest>")),
       QStringLiteral("Documento NFe1, campo dest/enderDest/CEP: '010010000' não é um número válido")},
      // Past the field's width the value would read as 0.
      {"integer above 32 bits", Documento({}, QStringLiteral("<nNF>2147483648</nNF>")),
       QStringLiteral("Documento NFe1, campo ide/nNF: '2147483648' não é um número válido")},
      {"integer above 64 bits", Documento(QStringLiteral("<transp><modFrete>9</modFrete><vol><qVol>"
                                                         "9223372036854775808</qVol></vol></transp>")),
       QStringLiteral("Documento NFe1, campo transp/vol/qVol: '9223372036854775808' não é um número válido")},
      {"64-bit integer", Documento(QStringLiteral("<transp><modFrete>9</modFrete><vol><qVol>um</qVol></vol></transp>")),
       QStringLiteral("Documento NFe1, campo transp/vol/qVol: 'um' não é um número válido")},
      {"exit time of the older layouts with letters for hours",
       Documento({}, QStringLiteral("<hSaiEnt>ab:10</hSaiEnt>"), QStringLiteral("2.00")),
       QStringLiteral("Documento NFe1, campo ide/hSaiEnt: 'ab:10' não é uma hora válida")},
      {"exit time of the older layouts with letters for minutes",
       Documento({}, QStringLiteral("<hSaiEnt>09:1x:00</hSaiEnt>"), QStringLiteral("2.00")),
       QStringLiteral("Documento NFe1, campo ide/hSaiEnt: '09:1x:00' não é uma hora válida")},
      {"money of two decimals", Documento(QStringLiteral("<total><ICMSTot><vNF>string</vNF></ICMSTot></total>")),
       QStringLiteral("Documento NFe1, campo total/ICMSTot/vNF: 'string' não é um número válido")},
      {"quantity of four decimals", Item({}, QStringLiteral("<qCom>1,2,x</qCom>")),
       QStringLiteral("Documento NFe1, campo det[nItem=1]/prod/qCom: '1,2,x' não é um número válido")},
      // A code read as a number, not as its text.
      {"import intermediation", Item({}, QStringLiteral("<DI><nDI>1</nDI><tpIntermedio>x</tpIntermedio></DI>")),
       QStringLiteral("Documento NFe1, campo det[nItem=1]/prod/DI/tpIntermedio: 'x' não é um número válido")},
      {"unit price of ten decimals", Item({}, QStringLiteral("<vUnCom>abc</vUnCom>")),
       QStringLiteral("Documento NFe1, campo det[nItem=1]/prod/vUnCom: 'abc' não é um número válido")},
      {"tax-reform rate", Item(QStringLiteral("<IBSCBS><CST>000</CST><cClassTrib>000001</cClassTrib><gIBSCBS>"
                                              "<vBC>10.00</vBC><gIBSUF><pIBSUF>0,1%</pIBSUF></gIBSUF>"
                                              "</gIBSCBS></IBSCBS>")),
       QStringLiteral("Documento NFe1, campo det[nItem=1]/imposto/IBSCBS/gIBSCBS/gIBSUF/pIBSUF: '0,1%' não é um "
                      "número válido")},
  };
  // The failing field is the one that holds the bad text, even when others are absent, because an
  // absent number is no error.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TNFe n;
    EXPECT_EQ(Erro(n, c.xml), c.mensagem);
  }

  // Numbers as the reader has always taken them still read: separators, digits among signs, empty fields.
  TNFe n;
  // In a decimal field the last separator is the decimal one and those before it are grouping:
  // "1.234,5" gives 1234.5. The integer case above refuses "1.234", where the same mark could mean
  // either thing.
  ASSERT_TRUE(Ler(n, Item({}, QStringLiteral("<qCom>1.234,5</qCom><vUnCom></vUnCom><vProd>-2</vProd>"))));
  EXPECT_EQ(n.Det[0]->Prod.qCom, Currency(1234.5));
  // An element that is present but empty counts as 0, like an absent one.
  EXPECT_EQ(n.Det[0]->Prod.vUnCom, 0);
  EXPECT_EQ(n.Det[0]->Prod.vProd, Currency(-2));

  // A 64-bit field reads a value past 32 bits whole.
  TNFe v;
  // The largest 32-bit signed value is 2147483647. The 3000000000 used here is beyond it, so it
  // comes back whole only if the conversion and the field are both 64 bits wide.
  ASSERT_TRUE(Ler(v, Documento(QStringLiteral("<transp><modFrete>9</modFrete><vol><qVol>3000000000</qVol>"
                                              "</vol></transp>"))));
  ASSERT_EQ(v.Transp.Vol.Count(), 1);
  // The LL suffix keeps the expected literal in 64 bits whatever the width of int and long on the
  // platform.
  EXPECT_EQ(v.Transp.Vol[0]->qVol, 3000000000LL);

  // The widest values the schema's types allow read whole.
  TNFe w;
  // These have 3, 9 and 7 digits. The refused cases above have one digit more: 1000, 1234567890
  // and 35503080. The limit is thus checked from both sides.
  ASSERT_TRUE(Ler(w, Documento({}, QStringLiteral("<serie>999</serie><nNF>999999999</nNF><cMunFG>5300108</cMunFG>"))));
  EXPECT_EQ(w.Ide.serie, 999);
  EXPECT_EQ(w.Ide.nNF, 999999999);
  EXPECT_EQ(w.Ide.cMunFG, 5300108);
}

// The same ide text, with the old and the new date fields together, is read as 2.00 and as 3.10.
// Nothing but the version decides which of them reach the model, and fields that the version does
// not know are ignored without an error.
TEST(Reader, VersionGatesChooseTheFieldsOfTheOlderLayouts)
{
  const QString ide =
      QStringLiteral("<dEmi>2010-02-03</dEmi><dSaiEnt>2010-02-04</dSaiEnt><hSaiEnt>09:10</hSaiEnt>"
                     "<dhEmi>2024-05-10T14:30:00-03:00</dhEmi><idDest>2</idDest><indFinal>1</indFinal>"
                     "<indPres>1</indPres><indIntermed>1</indIntermed><tpNFDebito>01</tpNFDebito>"
                     "<tpNFCredito>01</tpNFCredito>");
  // The group has no indIEDest. Version 2.00 accepts that, while the 3.10 case has to add the
  // field before it can be read.
  const QString dest = QStringLiteral("<dest><CNPJ>45997418000153</CNPJ><idEstrangeiro>X1</idEstrangeiro>"
                                      "<IM>99</IM><email>a@b.c</email></dest>");
  TNFe v2;
  ASSERT_TRUE(Ler(v2, Documento(dest, ide, QStringLiteral("2.00"))));
  EXPECT_EQ(v2.infNFe.Versao, 2.0);
  // Below the newer layouts the issue date comes from dEmi. The dhEmi of 2024 in the same text has
  // no effect.
  EXPECT_EQ(v2.Ide.dEmi, DataHora(2010, 2, 3));
  EXPECT_EQ(v2.Ide.dSaiEnt, DataHora(2010, 2, 4));
  // The exit time stands alone in its own field, with no day part, and is not merged into dSaiEnt.
  EXPECT_EQ(v2.Ide.hSaiEnt, TDateTime(bv::EncodeTime(9, 10, 0)));
  // The text says idDest 2, but this version does not read it, so the field holds the same value
  // as when the element is absent.
  EXPECT_EQ(v2.Ide.idDest, doInterna);
  EXPECT_EQ(v2.Ide.indFinal, cfNao);
  EXPECT_EQ(v2.Ide.indPres, pcNao);
  EXPECT_EQ(v2.Dest.idEstrangeiro, QString());
  EXPECT_EQ(v2.Dest.IM, QString());
  EXPECT_EQ(v2.Dest.indIEDest, inContribuinte); // not read below 3.00, so a dest without it is no error
  EXPECT_EQ(v2.Dest.Email, QStringLiteral("a@b.c"));
  // The exit time of an older layout takes numbers for its hours and minutes; anything else ends the read.
  for (const char* hora : {"xx:10", "09:yy"}) {
    TNFe v;
    // The replacement works on a copy of ide, because the loop needs the original text for its
    // second round and the 3.10 document below uses it again.
    const QString texto = Erro(v, Documento(QString(), QString(ide).replace(QLatin1String("09:10"), QLatin1String(hora)),
                                             QStringLiteral("2.00")));
    // Just the beginning of the message is compared here; two cases of the previous test pin its
    // full wording.
    EXPECT_TRUE(texto.startsWith(QStringLiteral("Documento NFe1, campo ide/hSaiEnt: "))) << qPrintable(texto);
    EXPECT_EQ(v.Ide.dSaiEnt, DataHora(2010, 2, 4)) << "read before the time";
  }

  TNFe v31;
  // The version is written with a comma and still reads as 3.1, since comma and point are both
  // taken as separators.
  ASSERT_TRUE(Ler(v31, Documento(QString(dest).replace(QLatin1String("</dest>"),
                                                       QLatin1String("<indIEDest>9</indIEDest></dest>")),
                                 ide, QStringLiteral("3,10"))));
  EXPECT_EQ(v31.infNFe.Versao, 3.1);
  // From this version on the issue moment comes from dhEmi, now with its time, and the dEmi of
  // 2010 is left aside.
  EXPECT_EQ(v31.Ide.dEmi, DataHora(2024, 5, 10, 14, 30));
  EXPECT_EQ(v31.Ide.idDest, doInterestadual);
  EXPECT_EQ(v31.Ide.indFinal, cfConsumidorFinal);
  EXPECT_EQ(v31.Ide.indIntermed, iiSemOperacao); // from 4.00 only
  EXPECT_EQ(v31.Ide.tpNFDebito, tdNenhum);
  EXPECT_EQ(v31.Ide.tpNFCredito, tcNenhum);
  // The foreign identification and IM were in the 2.00 text too and came out empty there.
  EXPECT_EQ(v31.Dest.idEstrangeiro, QStringLiteral("X1"));
  EXPECT_EQ(v31.Dest.IM, QStringLiteral("99"));
  EXPECT_EQ(v31.Dest.indIEDest, inNaoContribuinte);
}

// Each NFref gives one entry of the list, filled in the part that matches the kind of reference it
// holds.
TEST(Reader, ReferencedDocuments)
{
  TNFe n;
  ASSERT_TRUE(Ler(
      n, Documento({},
                   QStringLiteral(
                       "<NFref><refNFe>3525</refNFe></NFref>"
                       "<NFref><refNF><cUF>35</cUF><AAMM>2401</AAMM><CNPJ>11222333000181</CNPJ>"
                       "<mod>01</mod><serie>2</serie><nNF>33</nNF></refNF></NFref>"
                       "<NFref><refNFP><cUF>31</cUF><AAMM>2312</AAMM><CNPJ></CNPJ><CPF>12345678909</CPF>"
                       "<IE>ISENTO</IE><mod>04</mod><serie>0</serie><nNF>9</nNF></refNFP></NFref>"
                       "<NFref><refECF><mod>2D</mod><nECF>001</nECF><nCOO>000123</nCOO></refECF></NFref>"))));
  ASSERT_EQ(n.Ide.NFref.Count(), 4);
  EXPECT_EQ(n.Ide.NFref[0]->refNFe, QStringLiteral("3525"));
  // This model code is a number, so "01" becomes 1.
  EXPECT_EQ(n.Ide.NFref[1]->RefNF.modelo, 1);
  EXPECT_EQ(n.Ide.NFref[1]->RefNF.CNPJ, QStringLiteral("11222333000181"));
  // The CNPJ element is there but empty, and the CPF is then used. Testing only for the presence
  // of the element would leave the field blank.
  EXPECT_EQ(n.Ide.NFref[2]->RefNFP.CNPJCPF, QStringLiteral("12345678909"));
  // Here the model code is a text, yet the leading zero of "04" is lost. Code that compares or
  // writes it must expect "4".
  EXPECT_EQ(n.Ide.NFref[2]->RefNFP.modelo, QStringLiteral("4"));
  EXPECT_EQ(n.Ide.NFref[3]->RefECF.modelo, ECFModRef2D);
  // nCOO is kept as text with its leading zeros, in contrast with the model codes above.
  EXPECT_EQ(n.Ide.NFref[3]->RefECF.nCOO, QStringLiteral("000123"));

  // Read again into the same document, the list grows: nothing is cleared first.
  TNFeXmlReader r(&n);
  r.Arquivo = Documento({}, QStringLiteral("<NFref><refNFe>3526</refNFe></NFref>"));
  ASSERT_TRUE(r.LerXml());
  // The four earlier references remain and the new one takes index 4. Single fields are replaced
  // on a second read, but lists are not, so a caller that wants just the second document must
  // start from a new TNFe.
  ASSERT_EQ(n.Ide.NFref.Count(), 5);
  EXPECT_EQ(n.Ide.NFref[4]->refNFe, QStringLiteral("3526"));
}

TEST(Reader, PartiesAndPlaces)
{
  // Each case carries its own checks as a function, since the cases look at different groups of
  // the model.
  struct Caso {
    const char* nome;
    QString corpo;
    std::function<void(const TNFe&)> verificar;
  } casos[] = {
      {"emit without CRT and country",
       QStringLiteral("<emit><CPF>12345678909</CPF><xNome>A &amp;amp; "
                      "B</xNome><enderEmit><xLgr>R</xLgr></enderEmit></emit>"),
       [](const TNFe& n) {
         EXPECT_EQ(n.Emit.CNPJCPF, QStringLiteral("12345678909"));
         EXPECT_EQ(n.Emit.CRT, crtRegimeNormal);
         // The parser turns "&amp;amp;" into "&amp;", and the issuer's name stops there. The names
         // of dest and retirada go through a second decoding and end as "&".
         EXPECT_EQ(n.Emit.xNome, QStringLiteral("A &amp; B")); // only the named parties are decoded again
         // An address of emit or dest without a country gets 1058 and BRASIL. The pick-up and
         // delivery places do not get this default.
         EXPECT_EQ(n.Emit.EnderEmit.cPais, 1058);
         EXPECT_EQ(n.Emit.EnderEmit.xPais, QStringLiteral("BRASIL"));
         // With no dest group at all the value is inNaoContribuinte, unlike a 2.00 dest that lacks
         // the field, which gives inContribuinte. The absence of the group and the absence of the
         // field are two different cases.
         EXPECT_EQ(n.Dest.indIEDest, inNaoContribuinte);
       }},
      {"emit of the simple regime", QStringLiteral("<emit><CNPJ>11222333000181</CNPJ><CRT>1</CRT></emit>"),
       [](const TNFe& n) { EXPECT_EQ(n.Emit.CRT, crtSimplesNacional); }},
      {"dest with a twice escaped name and an address without country",
       QStringLiteral(
           "<dest><CNPJ>45997418000153</CNPJ><xNome>A &amp;amp; B &amp;Atilde;o</xNome>"
           "<enderDest><xLgr>Av</xLgr><CEP>01310100</CEP></enderDest><indIEDest>2</indIEDest></dest>"),
       [](const TNFe& n) {
         // The parser leaves "A &amp; B &Atilde;o", and the second decoding turns that into "A & B
         // Ão".
         EXPECT_EQ(n.Dest.xNome, QStringLiteral("A & B Ão"));
         EXPECT_EQ(n.Dest.indIEDest, inIsento);
         // The post code is a number in the model, so the leading zero of 01310100 is gone, and
         // whoever writes it out has to fill it to eight digits again.
         EXPECT_EQ(n.Dest.EnderDest.CEP, 1310100);
         EXPECT_EQ(n.Dest.EnderDest.cPais, 1058);
         EXPECT_EQ(n.Dest.EnderDest.xPais, QStringLiteral("BRASIL"));
       }},
      {"pick-up and delivery places keep an empty country",
       QStringLiteral(
           "<retirada><CNPJ>1</CNPJ><xNome>R &amp;amp; S</xNome><xLgr>L</xLgr></retirada>"
           "<entrega><CPF>2</CPF><xLgr>E</xLgr><cPais>1058</cPais><email>e@x</email><IE>3</IE></entrega>"),
       [](const TNFe& n) {
         EXPECT_EQ(n.Retirada.xNome, QStringLiteral("R & S"));
         // The number of an absent country stays 0 here, so code that prints these places must
         // cope with a missing country.
         EXPECT_EQ(n.Retirada.cPais, 0);
         EXPECT_EQ(n.Retirada.xPais, QString());
         EXPECT_EQ(n.Entrega.CNPJCPF, QStringLiteral("2"));
         EXPECT_EQ(n.Entrega.cPais, 1058);
         EXPECT_EQ(n.Entrega.Email, QStringLiteral("e@x"));
         EXPECT_EQ(n.Entrega.IE, QStringLiteral("3"));
       }},
      {"three autXML in order",
       QStringLiteral(
           "<autXML><CNPJ>1</CNPJ></autXML><autXML><CPF>2</CPF></autXML><autXML><CNPJ>3</CNPJ></autXML>"),
       [](const TNFe& n) {
         // A fatal check inside a function object leaves that function alone, and the loop goes on
         // with the next case. It still prevents indexing a list that is too short.
         ASSERT_EQ(n.autXML.Count(), 3);
         EXPECT_EQ(n.autXML[0]->CNPJCPF, QStringLiteral("1"));
         EXPECT_EQ(n.autXML[1]->CNPJCPF, QStringLiteral("2"));
         EXPECT_EQ(n.autXML[2]->CNPJCPF, QStringLiteral("3"));
       }},
      {"avulsa",
       QStringLiteral("<avulsa><CNPJ>9</CNPJ><dEmi>2024-01-02</dEmi><vDAR>1.234,56</vDAR></avulsa>"),
       [](const TNFe& n) {
         EXPECT_EQ(n.Avulsa.dEmi, DataHora(2024, 1, 2));
         // Point as grouping and comma as decimal mark: "1.234,56" gives 1234.56.
         EXPECT_EQ(n.Avulsa.vDAR, Currency(1234.56));
       }},
      {"agropecuario",
       QStringLiteral("<agropecuario><defensivo><nReceituario>R1</nReceituario><CPFRespTec>1</CPFRespTec>"
                      "</defensivo><defensivo><nReceituario>R2</nReceituario></defensivo>"
                      "<guiaTransito><UFGuia>MT</UFGuia><tpGuia>5</tpGuia><nGuia>7</nGuia></guiaTransito>"
                      "</agropecuario>"),
       [](const TNFe& n) {
         ASSERT_EQ(n.agropecuario.defensivo.Count(), 2);
         EXPECT_EQ(n.agropecuario.defensivo[1]->nReceituario, QStringLiteral("R2"));
         EXPECT_EQ(n.agropecuario.guiaTransito.tpGuia, tpgPTV);
         EXPECT_EQ(n.agropecuario.guiaTransito.nGuia, QStringLiteral("7"));
       }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TNFe n;
    // A failed read ends the whole test here, because the checks of the case would otherwise run
    // on a half-filled model.
    ASSERT_TRUE(Ler(n, Documento(c.corpo)));
    c.verificar(n);
  }
}

// Every text and number of the identification, its references and the parties, each with a value of its own,
// lands in the field of its name: a field read into another, or left unread, shows.
TEST(Reader, EveryFieldOfTheIdentificationAndThePartiesLandsInItsOwn)
{
  // The letter given marks the values of one address, so "E" yields EL, ENR, EC and so on. The
  // letter tells one address from another, and 11, 22 and 33 tell the three numbers of an address
  // apart.
  const auto endereco = [](const char* p) {
    return QStringLiteral("<xLgr>%1L</xLgr><nro>%1NR</nro><xCpl>%1C</xCpl><xBairro>%1B</xBairro><cMun>11</cMun>"
                          "<xMun>%1M</xMun><UF>%1U</UF><CEP>22</CEP><cPais>33</cPais><xPais>%1P</xPais>"
                          "<fone>%1F</fone>")
        .arg(QLatin1String(p));
  };
  // The four references each use a different kind, and their series and numbers differ (7 and 8
  // against 5 and 9), so a value that lands in the wrong part cannot match.
  const QString ide = QStringLiteral(
      "<nNF>4321</nNF><cMunFG>3550308</cMunFG><cDV>7</cDV><verProc>VP</verProc>"
      "<dhCont>2024-05-12T10:11:12-03:00</dhCont><xJust>JUST</xJust><cIndOp>OP1</cIndOp>"
      "<NFref><refNFeSig>SIG</refNFeSig></NFref><NFref><refCTe>CTE</refCTe></NFref>"
      "<NFref><refNF><cUF>41</cUF><AAMM>2402</AAMM><CNPJ>C1</CNPJ><mod>01</mod><serie>7</serie><nNF>8</nNF></refNF>"
      "</NFref><NFref><refNFP><cUF>31</cUF><AAMM>2312</AAMM><CNPJ>P1</CNPJ><IE>IEP</IE><mod>04</mod><serie>5</serie>"
      "<nNF>9</nNF></refNFP></NFref>");
  // The prefixes follow the groups: E for the issuer, A for avulsa, D for the recipient and G for
  // agropecuario. They combine with a short mark for the field, as in EIE and DIE for the two IE
  // fields.
  const QString corpo =
      QStringLiteral("<emit><CNPJ>E1</CNPJ><xNome>EN</xNome><xFant>EF</xFant><enderEmit>") + endereco("E") +
      QStringLiteral("</enderEmit><IE>EIE</IE><IEST>EST</IEST><IM>EIM</IM><CNAE>ECN</CNAE><CRT>3</CRT>"
                     "<ISUFEmit>ESU</ISUFEmit></emit>"
                     "<avulsa><CNPJ>A1</CNPJ><xOrgao>AO</xOrgao><matr>AM</matr><xAgente>AA</xAgente><fone>AF</fone>"
                     "<UF>AU</UF><nDAR>AN</nDAR><dEmi>2024-01-02</dEmi><vDAR>5.50</vDAR><repEmi>AR</repEmi>"
                     "<dPag>2024-01-03</dPag></avulsa>"
                     "<dest><CNPJ>D1</CNPJ><idEstrangeiro>DX</idEstrangeiro><xNome>DN</xNome><enderDest>") +
      endereco("D") +
      QStringLiteral("</enderDest><indIEDest>1</indIEDest><IE>DIE</IE><ISUF>DSU</ISUF><IM>DIM</IM>"
                     "<email>DE</email></dest>"
                     "<agropecuario><defensivo><nReceituario>GR1</nReceituario><CPFRespTec>GC1</CPFRespTec>"
                     "</defensivo><defensivo><nReceituario>GR2</nReceituario><CPFRespTec>GC2</CPFRespTec>"
                     "</defensivo><guiaTransito><UFGuia>GU</UFGuia><tpGuia>1</tpGuia><serieGuia>GS</serieGuia>"
                     "<nGuia>GN</nGuia></guiaTransito></agropecuario>");
  // Both places share one layout, so one builder serves them, with the element name and the prefix
  // as its parameters.
  const auto local = [&](const char* grupo, const char* p) {
    // The marks #G and #P are replaced by hand because the text puts digits right after them. In a
    // QString::arg pattern, "%21" would be read as place 21 and not as place 2 followed by 1.
    const auto preenche = [&](QString t) {
      return t.replace(QLatin1String("#G"), QLatin1String(grupo)).replace(QLatin1String("#P"), QLatin1String(p));
    };
    return preenche(QStringLiteral("<#G><CNPJ>#P1</CNPJ><xNome>#PN</xNome>")) + endereco(p) +
           preenche(QStringLiteral("<email>#PE</email><IE>#PIE</IE></#G>"));
  };
  TNFe n;
  ASSERT_TRUE(Ler(n, Documento(corpo + local("retirada", "R") + local("entrega", "T"), ide)));
  // These lines use the "path=value" form that Campos produces, with the path in the model and not
  // in the XML. The model codes appear as 1 and 4, since their leading zeros are dropped on
  // reading.
  QStringList esperados = {
      "Ide.nNF=4321", "Ide.cMunFG=3550308", "Ide.cDV=7", "Ide.verProc=VP", "Ide.xJust=JUST", "Ide.cIndOp=OP1",
      "Ide.NFref.Count=4", "Ide.NFref[0].refNFeSig=SIG", "Ide.NFref[1].refCTe=CTE", "Ide.NFref[2].RefNF.cUF=41",
      "Ide.NFref[2].RefNF.AAMM=2402", "Ide.NFref[2].RefNF.CNPJ=C1", "Ide.NFref[2].RefNF.modelo=1",
      "Ide.NFref[2].RefNF.serie=7", "Ide.NFref[2].RefNF.nNF=8", "Ide.NFref[3].RefNFP.cUF=31",
      "Ide.NFref[3].RefNFP.AAMM=2312", "Ide.NFref[3].RefNFP.CNPJCPF=P1", "Ide.NFref[3].RefNFP.IE=IEP",
      "Ide.NFref[3].RefNFP.modelo=4", "Ide.NFref[3].RefNFP.serie=5", "Ide.NFref[3].RefNFP.nNF=9",
      "Emit.CNPJCPF=E1", "Emit.xNome=EN", "Emit.xFant=EF", "Emit.IE=EIE", "Emit.IEST=EST", "Emit.IM=EIM",
      "Emit.CNAE=ECN", "Emit.ISUFEmit=ESU", "Avulsa.CNPJ=A1", "Avulsa.xOrgao=AO", "Avulsa.matr=AM",
      "Avulsa.xAgente=AA", "Avulsa.fone=AF", "Avulsa.UF=AU", "Avulsa.nDAR=AN", "Avulsa.repEmi=AR",
      "Dest.CNPJCPF=D1", "Dest.idEstrangeiro=DX", "Dest.xNome=DN", "Dest.IE=DIE", "Dest.ISUF=DSU", "Dest.IM=DIM",
      "Dest.Email=DE", "agropecuario.defensivo[0].nReceituario=GR1", "agropecuario.defensivo[0].CPFRespTec=GC1",
      "agropecuario.defensivo[1].nReceituario=GR2", "agropecuario.defensivo[1].CPFRespTec=GC2",
      "agropecuario.guiaTransito.UFGuia=GU", "agropecuario.guiaTransito.serieGuia=GS",
      "agropecuario.guiaTransito.nGuia=GN"};
  // Pairs the path of an address in the model with the prefix its values were written with, so one
  // list of fields checks the four addresses.
  for (const auto& [grupo, p] : {std::pair{"Emit.EnderEmit.", "E"}, std::pair{"Dest.EnderDest.", "D"},
                                 std::pair{"Retirada.", "R"}, std::pair{"Entrega.", "T"}}) {
    for (const char* campo : {"xLgr=%1L", "nro=%1NR", "xCpl=%1C", "xBairro=%1B", "cMun=11", "xMun=%1M", "UF=%1U",
                              "CEP=22", "cPais=33", "xPais=%1P", "fone=%1F"})
      esperados << QLatin1String(grupo) + QString::fromLatin1(campo).replace(QLatin1String("%1"), QLatin1String(p));
  }
  // The last two groups also hold an identification, a name, an e-mail and an IE. In "CNPJCPF=%11"
  // the 1 after the mark belongs to the value, and replace keeps it: R gives "CNPJCPF=R1".
  // QString::arg would look for place 11.
  for (const auto& [grupo, p] : {std::pair{"Retirada.", "R"}, std::pair{"Entrega.", "T"}})
    for (const char* campo : {"CNPJCPF=%11", "xNome=%1N", "Email=%1E", "IE=%1IE"})
      esperados << QLatin1String(grupo) + QString::fromLatin1(campo).replace(QLatin1String("%1"), QLatin1String(p));
  const QStringList campos = Campos(n);
  // An expected line has to equal a whole entry of the list, so a value with something extra
  // before or after it does not match. The failure prints the missing line and with it the field
  // that went wrong.
  for (const QString& e : esperados) EXPECT_TRUE(campos.contains(e)) << qPrintable(e);
  // Codes, dates and the avulsa amount are compared directly, because the list above holds just
  // texts and plain numbers.
  EXPECT_EQ(n.Emit.CRT, crtRegimeNormal);
  EXPECT_EQ(n.Ide.dhCont, DataHora(2024, 5, 12, 10, 11, 12));
  EXPECT_EQ(n.Avulsa.dEmi, DataHora(2024, 1, 2));
  EXPECT_EQ(n.Avulsa.vDAR, Currency(5.5));
  EXPECT_EQ(n.Avulsa.dPag, DataHora(2024, 1, 3));
  EXPECT_EQ(n.Dest.indIEDest, inContribuinte);
}

// The references left in a party's name once the XML is read: numeric ones and the names of the table are
// turned into their characters, everything else stays as written.
TEST(Reader, ReferencesInANameFollowTheTableOfNames)
{
  // A name passes through two steps. The parser turns "&amp;Ccedil;" into "&Ccedil;", and the
  // second decoding turns that into "Ç". The first member is the raw XML and the second is what
  // the model must hold after both.
  const struct {
    const char* nome; // as the file writes it
    const char* lido;
  } casos[] = {
      {"A&amp;nbsp;B", "A B"}, // a plain blank
      {"&amp;Ccedil;&amp;atilde;o &amp;Uuml;&amp;ecirc;&amp;Igrave;&amp;ograve;", "Ção ÜêÌò"},
      {"&amp;euro;&amp;cent;&amp;pound;&amp;yen;&amp;copy;&amp;reg;&amp;quot;&amp;lt;&amp;gt;", "€¢£¥©®\"<>"},
      {"&amp;Ntilde;&amp;szlig;&amp;iexcl;&amp;Aring;&amp;yuml;&amp;AGRAVE;&amp;apos;",
       "&Ntilde;&szlig;&iexcl;&Aring;&yuml;&AGRAVE;&apos;"}, // not in the table
      {"&amp;#65;&amp;#x42;&amp;#X43;&amp;#39;&amp;#000068;", "ABC'D"},
      {"&amp;#xZZ;&amp;#;&amp;#-1;&amp;# 65;&amp;;", "&#xZZ;&#;&#-1;&# 65;&;"}, // cannot be converted
      // Every accented letter of the table, capital and small.
      {"&amp;Agrave;&amp;Aacute;&amp;Acirc;&amp;Atilde;&amp;Auml;&amp;Ccedil;&amp;Egrave;&amp;Eacute;"
       "&amp;Ecirc;&amp;Euml;&amp;Igrave;&amp;Iacute;&amp;Icirc;&amp;Iuml;&amp;Ograve;&amp;Oacute;"
       "&amp;Ocirc;&amp;Otilde;&amp;Ouml;&amp;Ugrave;&amp;Uacute;&amp;Ucirc;&amp;Uuml;&amp;agrave;"
       "&amp;aacute;&amp;acirc;&amp;atilde;&amp;auml;&amp;ccedil;&amp;egrave;&amp;eacute;&amp;ecirc;"
       "&amp;euml;&amp;igrave;&amp;iacute;&amp;icirc;&amp;iuml;&amp;ograve;&amp;oacute;&amp;ocirc;"
       "&amp;otilde;&amp;ouml;&amp;ugrave;&amp;uacute;&amp;ucirc;&amp;uuml;",
       "ÀÁÂÃÄÇÈÉÊËÌÍÎÏÒÓÔÕÖÙÚÛÜàáâãäçèéêëìíîïòóôõöùúûü"},
      {"&amp;amp;lt;", "&lt;"},                           // one pass
      {"A &amp; B", "A & B"},                             // no semicolon after it
      {"A &amp; B &amp;amp; C", "A & B & C"},
  };
  // The second decoding runs once: "&amp;amp;lt;" leaves the parser as "&amp;lt;" and ends as
  // "&lt;", not as "<". A bare "&" with no reference after it stays, and does not keep the decoder
  // from finding a later "&amp;".
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    TNFe n;
    // The name goes into the document unescaped, so a new case has to be well-formed XML by
    // itself.
    ASSERT_TRUE(Ler(n, Documento(QStringLiteral("<dest><CNPJ>45997418000153</CNPJ><xNome>%1</xNome>"
                                                "<indIEDest>9</indIEDest></dest>")
                                     .arg(QString::fromUtf8(c.nome)))));
    // Both texts are UTF-8 in the source and are converted here, which the accented letters and
    // the euro sign need.
    EXPECT_EQ(n.Dest.xNome, QString::fromUtf8(c.lido));
  }
}

// The groups are read in their fixed order, whatever the order of the file (here the reverse): a failure in
// one group leaves the groups before it read and the ones after it, and those after infNFe, unread.
TEST(Reader, TheGroupsAreReadInTheirOrderAndAFailureStopsTheRest)
{
  // The mark that the groups put in one of their text fields. Finding it in the model proves that
  // the group was read.
  const QString m = QStringLiteral("M");
  // The position in this table is the expected reading order, and the loops below rely on it. A
  // new group has to be entered at the place where the reader gets to it, not at its place in the
  // file.
  const struct Grupo {
    const char* nome;
    QString lido, falha; // the group as read, and failing (empty: a group that cannot fail)
    // Tells from the model whether the group was read. Groups that form a list are judged by their
    // count, and total by its amount.
    std::function<bool(const TNFe&)> foiLido;
  } grupos[] = {
      {"emit", QStringLiteral("<emit><xNome>M</xNome></emit>"),
       QStringLiteral("<emit><enderEmit><cMun>x</cMun></enderEmit></emit>"),
       [&](const TNFe& n) { return n.Emit.xNome == m; }},
      {"avulsa", QStringLiteral("<avulsa><xOrgao>M</xOrgao></avulsa>"), QStringLiteral("<avulsa><vDAR>x</vDAR></avulsa>"),
       [&](const TNFe& n) { return n.Avulsa.xOrgao == m; }},
      {"dest", QStringLiteral("<dest><xNome>M</xNome><indIEDest>9</indIEDest></dest>"),
       QStringLiteral("<dest><CPF>1</CPF></dest>"), [&](const TNFe& n) { return n.Dest.xNome == m; }},
      {"retirada", QStringLiteral("<retirada><xNome>M</xNome></retirada>"),
       QStringLiteral("<retirada><cMun>x</cMun></retirada>"), [&](const TNFe& n) { return n.Retirada.xNome == m; }},
      {"entrega", QStringLiteral("<entrega><xNome>M</xNome></entrega>"),
       QStringLiteral("<entrega><cMun>x</cMun></entrega>"), [&](const TNFe& n) { return n.Entrega.xNome == m; }},
      {"autXML", QStringLiteral("<autXML><CNPJ>M</CNPJ></autXML>"), {},
       [](const TNFe& n) { return n.autXML.Count() == 1; }},
      {"det", QStringLiteral("<det nItem=\"1\"><prod><xProd>M</xProd></prod><imposto></imposto></det>"),
       QStringLiteral("<det nItem=\"1\"><prod><qCom>x</qCom></prod><imposto></imposto></det>"),
       [](const TNFe& n) { return n.Det.Count() == 1; }},
      {"total", QStringLiteral("<total><ICMSTot><vNF>1.00</vNF></ICMSTot></total>"),
       QStringLiteral("<total><ICMSTot><vNF>x</vNF></ICMSTot></total>"),
       [](const TNFe& n) { return n.Total.ICMSTot.vNF == Currency(1); }},
      {"transp", QStringLiteral("<transp><modFrete>9</modFrete><vagao>M</vagao></transp>"),
       QStringLiteral("<transp><modFrete>9</modFrete><vol><qVol>um</qVol></vol></transp>"),
       [&](const TNFe& n) { return n.Transp.vagao == m; }},
      {"cobr", QStringLiteral("<cobr><fat><nFat>M</nFat></fat></cobr>"),
       QStringLiteral("<cobr><fat><vOrig>x</vOrig></fat></cobr>"), [&](const TNFe& n) { return n.Cobr.Fat.nFat == m; }},
      {"infIntermed", QStringLiteral("<infIntermed><CNPJ>M</CNPJ></infIntermed>"), {},
       [&](const TNFe& n) { return n.infIntermed.CNPJ == m; }},
      {"infAdic", QStringLiteral("<infAdic><infCpl>M</infCpl></infAdic>"), {},
       [&](const TNFe& n) { return n.InfAdic.infCpl == m; }},
      {"exporta", QStringLiteral("<exporta><UFSaidaPais>M</UFSaidaPais></exporta>"), {},
       [&](const TNFe& n) { return n.exporta.UFSaidaPais == m; }},
      {"compra", QStringLiteral("<compra><xNEmp>M</xNEmp></compra>"), {},
       [&](const TNFe& n) { return n.compra.xNEmp == m; }},
      {"cana", QStringLiteral("<cana><safra>M</safra></cana>"), QStringLiteral("<cana><qTotMes>x</qTotMes></cana>"),
       [&](const TNFe& n) { return n.cana.safra == m; }},
      {"infRespTec", QStringLiteral("<infRespTec><CNPJ>M</CNPJ></infRespTec>"),
       QStringLiteral("<infRespTec><idCSRT>x</idCSRT></infRespTec>"),
       [&](const TNFe& n) { return n.infRespTec.CNPJ == m; }},
      {"agropecuario", QStringLiteral("<agropecuario><defensivo><nReceituario>M</nReceituario></defensivo></agropecuario>"),
       QStringLiteral("<agropecuario><guiaTransito><tpGuia>8</tpGuia></guiaTransito></agropecuario>"),
       [](const TNFe& n) { return n.agropecuario.defensivo.Count() == 1; }},
  };
  // After infNFe, in the document element.
  const QString depois = QStringLiteral("<Signature><SignatureValue>M</SignatureValue></Signature>"
                                        "<infPAA><CNPJPAA>M</CNPJPAA></infPAA><infNFeSupl><qrCode>M</qrCode></infNFeSupl>");
  // Collects the three groups that stand outside infNFe in one list, so that a single comparison
  // covers them.
  const auto depoisLido = [&](const TNFe& n) {
    return QList<bool>{n.infNFeSupl.qrCode == m, n.infPAA.CNPJPAA == m, n.signature.SignatureValue == m};
  };
  const int total = int(std::size(grupos));
  // The round with -1 lets nothing fail and expects the whole document read. Each later round
  // makes the group at index k fail.
  for (int k = -1; k < total; ++k) {
    // A group without a failing form cannot be the one that stops the read, but it still appears
    // in the other rounds as read or not read.
    if (k >= 0 && grupos[k].falha.isEmpty()) continue;
    SCOPED_TRACE(k < 0 ? "none fails" : grupos[k].nome);
    QString corpo;
    // The text is put together from the last group to the first. If the reader followed the file,
    // the groups after the failing one would be the ones read, and the checks below would fail.
    for (int i = total - 1; i >= 0; --i)
      corpo += i == k ? grupos[i].falha : grupos[i].lido;
    TNFe n;
    const QString erro = Erro(n, Documento(corpo, {}, QStringLiteral("4.00"), depois));
    // Both sides are conditions: the message must be "no error" exactly when no group was made to
    // fail.
    EXPECT_EQ(erro == QStringLiteral("no error"), k < 0) << erro.toStdString();
    // The failing group itself is left out because it may have been read in part. With total
    // failing at index 7, groups 0 to 6 must be there and those from 8 on must not.
    for (int i = 0; i < total; ++i)
      if (i != k) EXPECT_EQ(grupos[i].foiLido(n), k < 0 || i < k) << grupos[i].nome;
    // The list is three times the same value: the groups after infNFe are all read when nothing
    // fails and none is read otherwise.
    EXPECT_EQ(depoisLido(n), QList<bool>(3, k < 0));
  }
}

TEST(Reader, FirstOfARepeatedGroupWinsAndNamespacesPlayNoPart)
{
  QString xml = Documento({}, QStringLiteral("<nNF>1</nNF>"));
  // Adds a second ide right after the first, with another number and none of the required codes.
  // Reading it would change nNF or end in an error about a strict code.
  xml.replace(QLatin1String("</ide>"), QLatin1String("</ide><ide><nNF>2</nNF></ide>"));
  TNFe n;
  ASSERT_TRUE(Ler(n, xml));
  EXPECT_EQ(n.Ide.nNF, 1);

  // A document of another namespace (or none) reads by local names alike.
  for (const QString& ns : {QStringLiteral("urn:outro"), QString()}) {
    // A golden document is used here because it is complete, so the comparison covers a full
    // reading and not just a few fields.
    QString outro = QString::fromUtf8(Golden(QStringLiteral("nfce-regime-normal.xml")));
    outro.replace(QLatin1String("http://www.portalfiscal.inf.br/nfe"), ns);
    // Putting nothing in place of the address leaves an empty xmlns attribute. It is removed as
    // well, so that this round has no declaration where the address stood.
    if (ns.isEmpty()) outro.replace(QLatin1String(" xmlns=\"\""), QString());
    TNFe o;
    ASSERT_TRUE(Ler(o, outro));
    // The count of items and the total are enough to show that the nested groups were found under
    // the other namespace.
    EXPECT_EQ(o.Det.Count(), 2);
    EXPECT_EQ(o.Total.ICMSTot.vNF, Currency(53.4));
  }
}

TEST(Reader, AccentedTextAndFilesInTheirDeclaredEncoding)
{
  // The text holds "&amp;" for the ampersand, so one unescaping by the parser gives this name. The
  // issuer's name is not decoded a second time.
  const QString nome = QStringLiteral("Açaí & Pão Ltda");
  TNFe n;
  ASSERT_TRUE(Ler(n, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") +
                         Documento(QStringLiteral("<emit><xNome>Açaí &amp; Pão Ltda</xNome></emit>"))));
  EXPECT_EQ(n.Emit.xNome, nome);

  // A file in ISO-8859-1 and one in UTF-8 give the same text.
  for (const char* enc : {"ISO-8859-1", "UTF-8"}) {
    SCOPED_TRACE(enc);
    const QString texto = QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>").arg(QLatin1String(enc)) +
                          Documento(QStringLiteral("<emit><xNome>Açaí &amp; Pão Ltda</xNome></emit>"));
    // In ISO-8859-1 the "ç" is one byte, E7, and in UTF-8 it is two, C3 A7. Reading either file
    // with the other encoding would spoil the name, so the declaration has to be obeyed.
    QByteArray bytes = qstrcmp(enc, "UTF-8") == 0 ? texto.toUtf8() : texto.toLatin1();
    // The buffer works on the array it is given and does not copy it, so the array has to stay
    // alive and unchanged while the reader uses the buffer.
    QBuffer buf(&bytes);
    ASSERT_TRUE(buf.open(QIODevice::ReadOnly));
    TNFe f;
    TNFeXmlReader r(&f);
    // Loading and reading are two steps: the first takes in the text of the file and the second
    // fills the model from it.
    ASSERT_TRUE(r.CarregarArquivo(buf));
    ASSERT_TRUE(r.LerXml());
    EXPECT_EQ(f.Emit.xNome, nome);
  }
}

// A file is read whole in its declared encoding; one that cannot be opened is refused naming it.
TEST(Reader, AFileIsReadByItsPathInItsDeclaredEncoding)
{
  // The folder and what is in it are removed when this object goes out of scope, so the test
  // leaves no files behind.
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  const QString arquivo = pasta.filePath(QStringLiteral("nota.xml"));
  {
    // The file object lives in its own block so that it is closed, and its bytes are on disk,
    // before the reader opens the same path.
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write((QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>") +
             Documento(QStringLiteral("<emit><xNome>Açaí &amp; Pão Ltda</xNome></emit>")))
                .toLatin1());
  }
  TNFe n;
  TNFeXmlReader r(&n);
  ASSERT_TRUE(r.CarregarArquivo(arquivo));
  ASSERT_TRUE(r.LerXml());
  EXPECT_EQ(n.Emit.xNome, QStringLiteral("Açaí & Pão Ltda"));
  // This name was never created in the folder, so opening it must fail on any system.
  const QString ausente = pasta.filePath(QStringLiteral("nada.xml"));
  // The same reader is used again after a successful read; a failed load raises its error at once
  // and does not wait for LerXml.
  const QString erro = ErroDe([&] { r.CarregarArquivo(ausente); });
  // The comparison ends at the colon, where the message must have named the full path; what
  // follows it is left open.
  EXPECT_TRUE(erro.startsWith(QStringLiteral("Não foi possível abrir o arquivo \"") + ausente + QStringLiteral("\": ")))
      << erro.toStdString();
}

} // namespace test_reader
