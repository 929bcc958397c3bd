/*
 * Checks how the invoice reader fills a TNFe with the totals, transport, billing, payments and
 * closing groups. A test wraps an XML fragment with Documento, optionally naming a layout version,
 * reads it with Ler into a model and compares properties; ErroAoLer gives the message of a reading
 * that must fail. Many models are preset before reading, because what the reader leaves alone,
 * resets or empties matters as much as what it reads. The tests share only one constant fragment
 * and build their own models, so they can run in any order.
 */
#include "LeitorTeste.h"

#include "platform/rtl/DateTime.h"

#include <QMap>

#include <algorithm>
#include <functional>

namespace test_reader_total {

using namespace kit;
using namespace kit::nfe;
using namespace leitor;

// Totals, transport, billing and payment, and the groups after the items.
namespace {

// A base fragment that tests vary by text replacement: the opening total tag and the closing
// ISSQNtot tag serve as insertion points. Each must stand in it once, since QString::replace
// changes every occurrence.
const QString kISSQNtot =
    QStringLiteral("<total><ISSQNtot><vServ>10.00</vServ><vBC>10.00</vBC><vISS>0.50</vISS>"
                   "<dCompet>2024-05-01</dCompet><vDeducao>1.00</vDeducao></ISSQNtot></total>");

} // namespace

// Reads much the same service totals under 2.00, under 3.00 and with no version given, to pin
// which fields depend on the layout. The fragment carries dCompet and vDeducao each time, so a
// zero in the model means the reader passed over them, not that they were missing.
TEST(ReaderTotal, TotalsByLayoutVersion)
{
  // The ICMS totals are read whatever the layout.
  TNFe v2;
  ASSERT_TRUE(Ler(v2, Documento(QString(kISSQNtot).replace(QLatin1String("<total>"),
                                                             QLatin1String("<total><ICMSTot><vNF>9.99</vNF></ICMSTot>")),
                                {}, QStringLiteral("2.00"))));
  EXPECT_EQ(v2.Total.ICMSTot.vNF, Currency(9.99));
  EXPECT_EQ(v2.Total.ISSQNtot.vISS, Currency(0.5));
  // Both fields stand in the document with values, 2024-05-01 and 1.00, yet under 2.00 the model
  // keeps zero for them, while vISS beside them is read.
  EXPECT_EQ(v2.Total.ISSQNtot.dCompet, TDateTime(0));
  EXPECT_EQ(v2.Total.ISSQNtot.vDeducao, Currency(0));

  TNFe v4;
  // Preset to a regime other than the expected one, so that the check below can tell a reset from
  // a field left untouched.
  v4.Total.ISSQNtot.cRegTrib = RTISSCooperativa;
  v4.Total.vNFTot = 7; // an absent total is read as 0, not left as it was
  ASSERT_TRUE(Ler(v4, Documento(kISSQNtot)));
  EXPECT_EQ(v4.Total.ISSQNtot.dCompet, TDateTime(bv::EncodeDate(2024, 5, 1)));
  EXPECT_EQ(v4.Total.ISSQNtot.vDeducao, Currency(1));
  // The element is absent, and the reader then gives the regime that code 0 converts to, replacing
  // the preset cooperative.
  EXPECT_EQ(v4.Total.ISSQNtot.cRegTrib, StrToRegTribISSQN(QStringLiteral("0")));
  EXPECT_EQ(v4.Total.vNFTot, 0.0);
  // From 3.00 on the later fields are read, and the regime's code trimmed.
  TNFe v3;
  // The blanks around the 6 are part of the case: the conversion must see the bare code to give
  // RTISSMEEPP.
  ASSERT_TRUE(Ler(v3, Documento(QString(kISSQNtot).replace(QLatin1String("</ISSQNtot>"),
                                                             QLatin1String("<cRegTrib> 6 </cRegTrib></ISSQNtot>")),
                                {}, QStringLiteral("3.00"))));
  EXPECT_EQ(v3.Total.ISSQNtot.vDeducao, Currency(1));
  EXPECT_EQ(v3.Total.ISSQNtot.cRegTrib, RTISSMEEPP);

  // A code outside the list stops the reading instead of falling back to a default. The message
  // names the document, the path of the field from total downwards and the offending text, so
  // changing any of these wordings breaks this check.
  EXPECT_EQ(ErroAoLer(Documento(QString(kISSQNtot).replace(
                QLatin1String("</ISSQNtot>"), QLatin1String("<cRegTrib>9</cRegTrib></ISSQNtot>")))),
            QStringLiteral("Documento NFe1, campo total/ISSQNtot/cRegTrib: Valor string inválido para TRegTribISSQN: 9"));

  TNFe t;
  // Here the other parts of the totals stand side by side. vNFTot is a direct child of total, not
  // of a group, and the four decimals of qBCMono must come out as 2.5.
  ASSERT_TRUE(Ler(t, Documento(QStringLiteral(
                         "<total><ICMSTot><vBC>1.00</vBC><qBCMono>2.5000</qBCMono><vNF>9.99</vNF></ICMSTot>"
                         "<retTrib><vRetPIS>0.10</vRetPIS><vRetPrev>0.20</vRetPrev></retTrib>"
                         "<ISTot><vIS>3.00</vIS></ISTot><vNFTot>12.99</vNFTot></total>"))));
  EXPECT_EQ(t.Total.ICMSTot.vNF, Currency(9.99));
  EXPECT_EQ(t.Total.ICMSTot.qBCMono, Currency(2.5));
  EXPECT_EQ(t.Total.retTrib.vRetPrev, Currency(0.2));
  // These two are compared with plain doubles, unlike the Currency amounts above. The equality is
  // exact, so the text 12.99 must convert to the very double the literal gives.
  EXPECT_EQ(t.Total.ISTot.vIS, 3.0);
  EXPECT_EQ(t.Total.vNFTot, 12.99);
}

// The shape of the payments changes with the layout: in the 4.00 cases one pag holds several
// detPag and the change, in the 3.x cases pag itself repeats, once for each payment, and under
// 2.00 nothing is taken from it.
TEST(ReaderTotal, PaymentsByLayoutVersion)
{
  // Two payments for the 4.00 shape. The first has only the means and the amount, to show what
  // absent fields give; the second adds the indicator, a date and a card, with 77 as a means of
  // payment that is no known code.
  const QString detPag =
      QStringLiteral("<detPag><tPag>01</tPag><vPag>10.00</vPag></detPag>"
                     "<detPag><indPag>0</indPag><tPag>77</tPag><vPag>5.00</vPag><dPag>2025-04-10</dPag>"
                     "<card><tpIntegra>2</tpIntegra><tBand>02</tBand><cAut>X</cAut></card></detPag>");
  // itens and troco are the count and the change expected after reading into a model that already
  // holds one payment and a change of 1.
  struct Caso {
    const char* nome;
    QString versao, corpo;
    int itens;
    Currency troco;
  } casos[] = {
      {"4.00 with change", QStringLiteral("4.00"),
       QStringLiteral("<pag>%1<vTroco>5.00</vTroco></pag>").arg(detPag), 2, Currency(5)},
      {"4.00 without pag", QStringLiteral("4.00"), QString(), 0, Currency(1)},
      {"4.00 with pag but no change", QStringLiteral("4.00"), QStringLiteral("<pag>%1</pag>").arg(detPag), 2, Currency(0)},
      {"3.10 with pag groups", QStringLiteral("3.10"),
       QStringLiteral(
           "<pag><tPag>01</tPag><vPag>1.00</vPag></pag><pag><tPag>03</tPag><vPag>2.00</vPag></pag>"),
       2, Currency(1)},
      {"3.00 with pag groups", QStringLiteral("3.00"),
       QStringLiteral("<pag><tPag>01</tPag></pag><pag><tPag>03</tPag></pag>"), 2, Currency(1)},
      {"2.00 leaves the list", QStringLiteral("2.00"),
       QStringLiteral("<pag><tPag>01</tPag></pag><pag><tPag>03</tPag></pag>"), 1, Currency(1)},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TNFe n;
    // The presets make the outcomes distinct. A change of 1 means it was not touched, 0 that it
    // was reset, 5 that it was read. One payment left under 2.00 is this preset, as two from the
    // document would give 2, or 3 if they were appended.
    n.pag.vTroco = Currency(1);
    n.pag.New()->xPag = QStringLiteral("preset");
    ASSERT_TRUE(Ler(n, Documento(c.corpo, {}, c.versao)));
    // The 4.00 case without pag expects 0 payments but a change of 1: the list is emptied even
    // though the group is missing, while the change is reset only when pag is there.
    EXPECT_EQ(n.pag.Count(), c.itens);
    EXPECT_EQ(n.pag.vTroco, c.troco);
  }

  // A fresh model without presets, to look at the fields themselves: the first payment shows the
  // values for absent elements, the second those read.
  TNFe n;
  ASSERT_TRUE(Ler(n, Documento(QStringLiteral("<pag>%1</pag>").arg(detPag))));
  ASSERT_EQ(n.pag.Count(), 2);
  EXPECT_EQ(n.pag[0]->indPag, ipNenhum);
  EXPECT_EQ(n.pag[0]->tpIntegra, tiNaoInformado);
  EXPECT_EQ(n.pag[1]->indPag, ipVista);
  EXPECT_EQ(n.pag[1]->tPag, fpDinheiro); // an unknown code gives that of "01"
  EXPECT_EQ(n.pag[1]->vPag, Currency(5));
  EXPECT_EQ(n.pag[1]->dPag, TDateTime(bv::EncodeDate(2025, 4, 10)));
  EXPECT_EQ(n.pag[0]->dPag, TDateTime(0));
  // tpIntegra, tBand and cAut stand inside the card element in the file, but the model has them on
  // the payment itself.
  EXPECT_EQ(n.pag[1]->tpIntegra, tiPagNaoIntegrado);
  EXPECT_EQ(n.pag[1]->tBand, bcMasterCard);
  EXPECT_EQ(n.pag[1]->cAut, QStringLiteral("X"));

  // The card brand: a text that is no code gives that of "01"; an empty or absent one, no brand.
  const struct {
    // card is the inner XML of the card element, put in place of the marker below; it is also
    // printed when the check fails.
    const char* card;
    TpcnBandeiraCartao bandeira;
  } bandeiras[] = {{"<tBand>98</tBand>", bcVisa}, {"<tBand>99</tBand>", bcOutros}, {"<tBand></tBand>", TpcnBandeiraCartao(255)},
                   {"<cAut>1</cAut>", TpcnBandeiraCartao(255)}};
  for (const auto& b : bandeiras) {
    TNFe m;
    ASSERT_TRUE(Ler(m, Documento(QStringLiteral("<pag><detPag><tPag>03</tPag><card>%1</card></detPag></pag>")
                                     .arg(QLatin1String(b.card)))));
    ASSERT_EQ(m.pag.Count(), 1);
    // Compared as int so that a failure prints numbers, which also suits the 255 used for no
    // brand.
    EXPECT_EQ(int(m.pag[0]->tBand), int(b.bandeira)) << b.card;
  }

  // The indicator and the integration type are strict, unlike the means of payment and the brand:
  // an unknown code there ends the reading with an error that gives the full path, down through
  // card for the second.
  EXPECT_EQ(ErroAoLer(Documento(QStringLiteral("<pag><detPag><indPag>7</indPag></detPag></pag>"))),
            QStringLiteral("Documento NFe1, campo pag/detPag/indPag: Valor string inválido para TpcnIndicadorPagamento: 7"));
  EXPECT_EQ(ErroAoLer(Documento(
                QStringLiteral("<pag><detPag><card><tpIntegra>3</tpIntegra></card></detPag></pag>"))),
            QStringLiteral("Documento NFe1, campo pag/detPag/card/tpIntegra: Valor string inválido para TtpIntegra: 3"));
}

// The charge is present but has no fat, so the preset invoice number must survive, while the
// preset instalment must go: the count is 2, not 3.
TEST(ReaderTotal, BillingKeepsItsInvoiceWhenAbsentAndRefillsTheInstalments)
{
  TNFe n;
  n.Cobr.Fat.nFat = QStringLiteral("preset");
  n.Cobr.Dup.New()->nDup = QStringLiteral("antiga");
  ASSERT_TRUE(
      Ler(n, Documento(QStringLiteral("<cobr><dup><nDup>001</nDup><dVenc>2025-04-10</dVenc><vDup>1,5</vDup>"
                                      "</dup><dup><nDup>002</nDup></dup></cobr>"))));
  EXPECT_EQ(n.Cobr.Fat.nFat, QStringLiteral("preset"));
  ASSERT_EQ(n.Cobr.Dup.Count(), 2);
  EXPECT_EQ(n.Cobr.Dup[0]->nDup, QStringLiteral("001"));
  // The document writes this amount with a decimal comma, 1,5, and it must give the same value as
  // 1.5 would.
  EXPECT_EQ(n.Cobr.Dup[0]->vDup, Currency(1.5));
  // The second instalment has only its number; a missing due date gives the zero date.
  EXPECT_EQ(n.Cobr.Dup[1]->dVenc, TDateTime(0));
}

// One document with awkward values on purpose: an unknown freight code, an empty CNPJ before a
// CPF, a name escaped twice, a large volume count, and lists nested within a list.
TEST(ReaderTotal, TransportGroups)
{
  TNFe n;
  ASSERT_TRUE(
      Ler(n, Documento(QStringLiteral(
                 "<transp><modFrete>X</modFrete><transporta><CNPJ></CNPJ><CPF>12345678909</CPF>"
                 "<xNome>Leva &amp;amp; Traz</xNome><UF>SP</UF></transporta>"
                 "<retTransp><vServ>10.00</vServ><pICMSRet>12.0000</pICMSRet><CFOP>5352</CFOP>"
                 "<cMunFG>3550308</cMunFG></retTransp><veicTransp><placa>ABC1D23</placa></veicTransp>"
                 "<reboque><placa>R1</placa></reboque><reboque><placa>R2</placa><RNTC>9</RNTC></reboque>"
                 "<vol><qVol>123456789012345</qVol><pesoL>1.250</pesoL><lacres><nLacre>1</nLacre></lacres>"
                 "<lacres><nLacre>2</nLacre></lacres><lacres><nLacre>3</nLacre></lacres></vol>"
                 "<vol><esp>CAIXA</esp></vol><vagao>V</vagao></transp>"))));
  const TTransp& t = n.Transp;
  // X is no freight code, and the reader answers with mfContaEmitente instead of an error.
  EXPECT_EQ(t.modFrete, mfContaEmitente);
  // CNPJ and CPF share one property. The CNPJ element is there but empty, so the CPF must be
  // taken; testing only for the presence of CNPJ would leave this blank.
  EXPECT_EQ(t.Transporta.CNPJCPF, QStringLiteral("12345678909"));
  // The name is escaped twice in the file. The XML parser undoes one level and still leaves an
  // entity in the text; the second level must be undone as well to give a plain ampersand.
  EXPECT_EQ(t.Transporta.xNome, QStringLiteral("Leva & Traz"));
  EXPECT_EQ(t.retTransp.pICMSRet, Currency(12));
  EXPECT_EQ(t.retTransp.CFOP, QStringLiteral("5352"));
  EXPECT_EQ(t.retTransp.cMunFG, 3550308);
  EXPECT_EQ(t.veicTransp.placa, QStringLiteral("ABC1D23"));
  ASSERT_EQ(t.Reboque.Count(), 2);
  EXPECT_EQ(t.Reboque[1]->RNTC, QStringLiteral("9"));
  ASSERT_EQ(t.Vol.Count(), 2);
  // The count is far above the 32-bit limit of about 2.1 thousand million, so reading it through
  // an int would lose it.
  EXPECT_EQ(t.Vol[0]->qVol, int64_t(123456789012345));
  EXPECT_EQ(t.Vol[0]->pesoL, Currency(1.25));
  // The three seals belong to the first volume only; they are counted on that volume, not on the
  // transport.
  ASSERT_EQ(t.Vol[0]->Lacres.Count(), 3);
  EXPECT_EQ(t.Vol[0]->Lacres[2]->nLacre, QStringLiteral("3"));
  EXPECT_EQ(t.Vol[1]->esp, QStringLiteral("CAIXA"));
  EXPECT_EQ(t.vagao, QStringLiteral("V"));

  // The counterpart of the unknown code above: 9 is a real one and must give mfSemFrete, not the
  // fallback.
  TNFe s;
  ASSERT_TRUE(Ler(s, Documento(QStringLiteral("<transp><modFrete>9</modFrete></transp>"))));
  EXPECT_EQ(s.Transp.modFrete, mfSemFrete);
}

// Every field of the groups after the items, each with a value of its own, lands in its own property: a
// swapped pair or a field read from another element shows.
TEST(ReaderTotal, EachFieldOfTheGroupsLandsInItsOwnProperty)
{
  // One row describes one group. The path builds the XML and the prefix the expected property
  // names, and the two may differ: card is an element of its own, but its fields are expected
  // under pag[0]. A list gets one element here, hence the index 0 in its prefix.
  struct Grupo {
    const char* caminho;  // the group's elements, outermost first, blank-separated
    const char* prefixo;  // its place among the model's fields
    QStringList valores;  // amounts
    QStringList textos;   // texts; "elemento>propriedade" where the names differ
  } grupos[] = {
      {"total ICMSTot", "Total.ICMSTot.",
       {"vBC", "vICMS", "vICMSDeson", "vFCPUFDest", "vICMSUFDest", "vICMSUFRemet", "vFCP", "vBCST", "vST",
        "vFCPST", "vFCPSTRet", "qBCMono", "vICMSMono", "qBCMonoReten", "vICMSMonoReten", "qBCMonoRet",
        "vICMSMonoRet", "vProd", "vFrete", "vSeg", "vDesc", "vII", "vIPI", "vIPIDevol", "vPIS", "vCOFINS",
        "vOutro", "vNF", "vTotTrib"},
       {}},
      {"total ISSQNtot", "Total.ISSQNtot.",
       {"vServ", "vBC", "vISS", "vPIS", "vCOFINS", "vDeducao", "vOutro", "vDescIncond", "vDescCond", "vISSRet"},
       {}},
      {"total retTrib", "Total.retTrib.",
       {"vRetPIS", "vRetCOFINS", "vRetCSLL", "vBCIRRF", "vIRRF", "vBCRetPrev", "vRetPrev"},
       {}},
      {"transp", "Transp.", {}, {"vagao", "balsa"}},
      {"transp transporta", "Transp.Transporta.", {}, {"xNome", "IE", "xEnder", "xMun", "UF"}},
      {"transp retTransp", "Transp.retTransp.", {"vServ", "vBCRet", "pICMSRet", "vICMSRet"}, {"CFOP"}},
      {"transp veicTransp", "Transp.veicTransp.", {}, {"placa", "UF", "RNTC"}},
      {"transp reboque", "Transp.Reboque[0].", {}, {"placa", "UF", "RNTC"}},
      {"transp vol", "Transp.Vol[0].", {"pesoL", "pesoB"}, {"esp", "marca", "nVol"}},
      {"cobr fat", "Cobr.Fat.", {"vOrig", "vDesc", "vLiq"}, {"nFat"}},
      {"pag detPag", "pag[0].", {"vPag"}, {"xPag", "CNPJPag", "UFPag"}},
      {"pag detPag card", "pag[0].", {}, {"CNPJ", "cAut", "CNPJReceb", "idTermPag"}},
      {"infIntermed", "infIntermed.", {}, {"CNPJ", "idCadIntTran"}},
      {"infAdic", "InfAdic.", {}, {"infAdFisco", "infCpl"}},
      {"exporta", "exporta.", {},
       {"UFEmbarq>UFembarq", "xLocEmbarq", "UFSaidaPais", "xLocExporta", "xLocDespacho"}},
      {"compra", "compra.", {}, {"xNEmp", "xPed", "xCont"}},
      {"cana", "cana.", {"vFor", "vTotDed", "vLiqFor"}, {"safra", "ref"}},
      {"infRespTec", "infRespTec.", {}, {"CNPJ", "xContato", "email", "fone", "hashCSRT"}},
  };
  // The groups nested as their paths say, one element per group level, children in the order listed.
  QMap<QString, QString> conteudo; // path -> its own children
  // Expected lines of the form property=value, gathered while the XML is written so that both come
  // from the same table row.
  QStringList esperados;
  // Numbers the fields across all groups, amounts and texts alike, so no two fields share a value.
  int k = 0;
  for (const Grupo& g : grupos) {
    QString& c = conteudo[QLatin1String(g.caminho)];
    for (const QString& v : g.valores) {
      ++k;
      // The number appears before the point and, in two digits, after it: the first field gives
      // 1.01, the 31st gives 31.31. So vBC of ICMSTot holds 1.01 and vBC of ISSQNtot 31.31, and
      // reading one for the other shows.
      const QString texto = QStringLiteral("%1.%2").arg(k).arg(k % 100, 2, 10, QLatin1Char('0'));
      c += QStringLiteral("<%1>%2</%1>").arg(v, texto);
      // Passing the text through Currency writes the amount as the model would, so the line can be
      // compared as text with those of Campos.
      esperados << QLatin1String(g.prefixo) + v + u'=' + Currency(texto.toDouble()).ToString();
    }
    for (const QString& t : g.textos) {
      ++k;
      // For UFEmbarq>UFembarq this gives UFEmbarq as the element and UFembarq as the property.
      // Without the separator both sections return the whole name.
      const QString elemento = t.section(u'>', 0, 0), propriedade = t.section(u'>', -1);
      const QString texto = QStringLiteral("T%1").arg(k);
      c += QStringLiteral("<%1>%2</%1>").arg(elemento, texto);
      esperados << QLatin1String(g.prefixo) + propriedade + u'=' + texto;
    }
  }
  // Inner groups go inside their parent's text.
  QStringList caminhos = conteudo.keys();
  // Deepest paths first, counted by their blanks. The card group, with two, must be written before
  // detPag, with one, because detPag picks up its inner groups at the moment it is wrapped; in
  // another order the card would be missing from the XML.
  std::sort(caminhos.begin(), caminhos.end(), [](const QString& a, const QString& b) {
    return a.count(u' ') > b.count(u' ');
  });
  // Finished inner groups, keyed by their parent's path. Parents without a row of their own, such
  // as total, cobr and pag, exist only here and are written by the last loop. That loop uses the
  // key as the element name, so such a parent must be a single outermost element; a deeper one
  // needs its own row in the table.
  QMap<QString, QString> filhos;
  QString corpo;
  for (const QString& caminho : caminhos) {
    const QString nome = caminho.section(u' ', -1);
    // A group's own fields come first and its inner groups after them, all in one element named by
    // the last word of the path.
    const QString xml = QStringLiteral("<%1>%2%3</%1>").arg(nome, conteudo.value(caminho), filhos.value(caminho));
    // A path with a blank has a parent, found by dropping its last word: pag detPag card goes to
    // pag detPag. A path of one word goes straight into the body.
    if (caminho.contains(u' '))
      filhos[caminho.section(u' ', 0, -2)] += xml;
    else
      corpo += xml;
  }
  // Parents that hold only inner groups.
  for (auto it = filhos.cbegin(); it != filhos.cend(); ++it)
    if (!conteudo.contains(it.key())) corpo += QStringLiteral("<%1>%2</%1>").arg(it.key(), it.value());
  TNFe n;
  ASSERT_TRUE(Ler(n, Documento(corpo))) << corpo.toStdString();
  // Only the expected lines are looked for; other lines of the model are ignored. Two swapped
  // fields make two expected lines missing, and each is printed by name.
  const QStringList lidos = Campos(n);
  for (const QString& e : esperados) EXPECT_TRUE(lidos.contains(e)) << e.toStdString();
}

// A table of small documents, each with its own checks, for the supplement, the PAA, the
// signature, the additional information, the trade groups and the sugar cane.
TEST(ReaderTotal, FinalGroups)
{
  // corpo and depois go to different arguments of Documento: the supplement, the PAA and the
  // signature are given in depois, the other groups in corpo.
  struct Caso {
    const char* nome;
    QString corpo, depois;
    // Returns void because the fatal gtest assertions need it. Such an assertion leaves only the
    // lambda, so the cases after it still run.
    std::function<void(const TNFe&)> verificar;
  } casos[] = {
      {"QR code whose CDATA marks came as text",
       {},
       QStringLiteral("<infNFeSupl><qrCode>&lt;![CDATA[https://qr?p=1|2]]&gt;</qrCode><urlChave>u</"
                      "urlChave></infNFeSupl>"),
       [](const TNFe& n) {
         // The marks are escaped in the file, so the parser sees no CDATA section and hands them
         // over as plain characters; the reader has to strip them.
         EXPECT_EQ(n.infNFeSupl.qrCode, QStringLiteral("https://qr?p=1|2"));
         EXPECT_EQ(n.infNFeSupl.urlChave, QStringLiteral("u"));
       }},
      // Only the first mark of each kind goes.
      {"QR code with its CDATA marks twice as text",
       {},
       QStringLiteral("<infNFeSupl><qrCode>&lt;![CDATA[A]]&gt;&lt;![CDATA[B]]&gt;</qrCode></infNFeSupl>"),
       [](const TNFe& n) { EXPECT_EQ(n.infNFeSupl.qrCode, QStringLiteral("A<![CDATA[B]]>")); }},
      {"QR code in a CDATA section",
       {},
       QStringLiteral("<infNFeSupl><qrCode><![CDATA[https://qr?chNFe=1&nVersao=100]]></qrCode></infNFeSupl>"),
       [](const TNFe& n) {
         // A true CDATA section: the parser removes the marks itself, and the bare ampersand in
         // the address must come through unchanged.
         EXPECT_EQ(n.infNFeSupl.qrCode, QStringLiteral("https://qr?chNFe=1&nVersao=100"));
       }},
      {"PAA and a signature with a prefix",
       {},
       QStringLiteral(
           "<infPAA><CNPJPAA>1</CNPJPAA><PAASignature><SignatureValue>S</SignatureValue><RSAKeyValue>"
           "<Modulus>M</Modulus><Exponent>AQAB</Exponent></RSAKeyValue></PAASignature></infPAA>"
           "<ds:Signature xmlns:ds=\"http://www.w3.org/2000/09/xmldsig#\"><ds:SignedInfo>"
           "<ds:Reference URI=\" #NFe1 \"><ds:DigestValue>D</ds:DigestValue></ds:Reference></ds:SignedInfo>"
           "<ds:SignatureValue>V</ds:SignatureValue></ds:Signature>"),
       [](const TNFe& n) {
         EXPECT_EQ(n.infPAA.SignatureValue, QStringLiteral("S"));
         EXPECT_EQ(n.infPAA.CNPJPAA, QStringLiteral("1"));
         EXPECT_EQ(n.infPAA.Modulus, QStringLiteral("M"));
         EXPECT_EQ(n.infPAA.Exponent, QStringLiteral("AQAB"));
         // The attribute has a blank on each side in the file, and the reference is expected
         // without them.
         EXPECT_EQ(n.signature.URI, QStringLiteral("#NFe1"));
         EXPECT_EQ(n.signature.DigestValue, QStringLiteral("D"));
         EXPECT_EQ(n.signature.SignatureValue, QStringLiteral("V"));
         // The signature has no KeyInfo, which leaves the certificate empty and is no error.
         EXPECT_EQ(n.signature.X509Certificate, QString());
       }},
      {"additional information",
       QStringLiteral(
           "<infAdic><infCpl>C</infCpl><obsCont><xTexto>sem campo</xTexto></obsCont>"
           "<obsCont xCampo=\" A \"><xTexto>T</xTexto></obsCont><obsFisco xCampo=\"F\"><xTexto>X</xTexto>"
           "</obsFisco><procRef><nProc>P</nProc><indProc>9</indProc><tpAto>08</tpAto></procRef>"
           "<procRef><nProc>Q</nProc><indProc>Z</indProc><tpAto>77</tpAto></procRef></infAdic>"),
       {},
       [](const TNFe& n) {
         const TInfAdic& a = n.InfAdic;
         EXPECT_EQ(a.infCpl, QStringLiteral("C"));
         ASSERT_EQ(a.obsCont.Count(), 2);
         // The first note has no xCampo attribute; it is still added to the list, with an empty
         // name.
         EXPECT_EQ(a.obsCont[0]->xCampo, QString());
         // Blanks in this attribute are kept, unlike those around the signature's URI.
         EXPECT_EQ(a.obsCont[1]->xCampo, QStringLiteral(" A "));
         ASSERT_EQ(a.obsFisco.Count(), 1);
         EXPECT_EQ(a.obsFisco[0]->xCampo, QStringLiteral("F"));
         ASSERT_EQ(a.procRef.Count(), 2);
         EXPECT_EQ(a.procRef[0]->indProc, ipOutros);
         EXPECT_EQ(a.procRef[0]->tpAto, taTermoAcordo);
         // Z and 77 are no codes, and neither stops the reading: the origin falls back to ipSEFAZ
         // and the kind of act to taNenhum. The first reference, with 9 and 08, shows the proper
         // conversions.
         EXPECT_EQ(a.procRef[1]->indProc, ipSEFAZ);
         EXPECT_EQ(a.procRef[1]->tpAto, taNenhum);
       }},
      {"export, purchase, intermediary and technical responsible",
       QStringLiteral(
           "<infIntermed><CNPJ>1</CNPJ><idCadIntTran>loja</idCadIntTran></infIntermed>"
           "<exporta><UFEmbarq>SP</UFEmbarq><xLocEmbarq>Santos</xLocEmbarq><UFSaidaPais>RJ</UFSaidaPais>"
           "</exporta><compra><xPed>P1</xPed></compra><infRespTec><CNPJ>2</CNPJ><idCSRT>01</idCSRT>"
           "<hashCSRT>H</hashCSRT></infRespTec>"),
       {},
       [](const TNFe& n) {
         EXPECT_EQ(n.infIntermed.idCadIntTran, QStringLiteral("loja"));
         EXPECT_EQ(n.exporta.UFembarq, QStringLiteral("SP"));
         EXPECT_EQ(n.exporta.UFSaidaPais, QStringLiteral("RJ"));
         EXPECT_EQ(n.compra.xPed, QStringLiteral("P1"));
         // The identifier is a number in the model, so the leading zero of 01 is not kept.
         EXPECT_EQ(n.infRespTec.idCSRT, 1);
         EXPECT_EQ(n.infRespTec.hashCSRT, QStringLiteral("H"));
       }},
      {"sugar cane",
       QStringLiteral("<cana><safra>2024/2025</safra><forDia dia=\"1\"><qtde>1.5000000000</qtde></forDia>"
                      "<forDia dia=\"2\"><qtde>2</qtde></forDia><qTotMes>3.5</qTotMes><qTotAnt>10.25</qTotAnt>"
                      "<qTotGer>13.75</qTotGer><deduc><xDed>D</xDed>"
                      "<vDed>1.00</vDed></deduc><vLiqFor>9.00</vLiqFor></cana>"),
       {},
       [](const TNFe& n) {
         ASSERT_EQ(n.cana.fordia.Count(), 2);
         // The day comes from the attribute of forDia, the quantity from its child element.
         EXPECT_EQ(n.cana.fordia[1]->dia, 2);
         // These quantities are exact in binary, so plain equality with a double holds.
         EXPECT_EQ(n.cana.fordia[0]->qtde, 1.5);
         EXPECT_EQ(n.cana.qTotMes, 3.5);
         EXPECT_EQ(n.cana.qTotAnt, 10.25);
         EXPECT_EQ(n.cana.qTotGer, 13.75);
         ASSERT_EQ(n.cana.deduc.Count(), 1);
         EXPECT_EQ(n.cana.deduc[0]->vDed, Currency(1));
         EXPECT_EQ(n.cana.vLiqFor, Currency(9));
       }},
      {"sugar cane totals of ten decimals",
       QStringLiteral("<cana><safra>2024/2025</safra><qTotMes>1.1234567891</qTotMes><qTotAnt>2.0000000001</qTotAnt>"
                      "<qTotGer>3.1234567892</qTotGer></cana>"),
       {},
       [](const TNFe& n) {
         // Rounding to four decimals anywhere on the way would give 1.1235 and fail.
         // EXPECT_DOUBLE_EQ allows for the last bits of the conversion and nothing coarser.
         EXPECT_DOUBLE_EQ(n.cana.qTotMes, 1.1234567891);
         EXPECT_DOUBLE_EQ(n.cana.qTotAnt, 2.0000000001);
         EXPECT_DOUBLE_EQ(n.cana.qTotGer, 3.1234567892);
       }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TNFe n;
    // A document that cannot be read ends the whole test here, since there would be nothing for
    // the checks to look at.
    ASSERT_TRUE(Ler(n, Documento(c.corpo, {}, QStringLiteral("4.00"), c.depois)));
    c.verificar(n);
  }
  // The export group gives all five fields whatever the layout.
  TNFe antiga;
  ASSERT_TRUE(Ler(antiga, Documento(QStringLiteral("<exporta><UFEmbarq>SP</UFEmbarq><xLocEmbarq>Santos</xLocEmbarq>"
                                                   "<UFSaidaPais>RJ</UFSaidaPais><xLocExporta>Rio</xLocExporta>"
                                                   "<xLocDespacho>Porto</xLocDespacho></exporta>"),
                                    {}, QStringLiteral("2.00"))));
  // The outer parentheses are needed: the preprocessor would otherwise split the braced lists at
  // their commas into extra macro arguments.
  EXPECT_EQ((QStringList{antiga.exporta.UFembarq, antiga.exporta.xLocEmbarq, antiga.exporta.UFSaidaPais,
                         antiga.exporta.xLocExporta, antiga.exporta.xLocDespacho}),
            (QStringList{"SP", "Santos", "RJ", "Rio", "Porto"}));

  // The day must be an integer. An absent attribute is treated like an empty one and fails too,
  // with empty quotes in the message, whereas a missing xCampo is accepted.
  EXPECT_EQ(ErroAoLer(Documento(QStringLiteral("<cana><forDia dia=\"x\"/></cana>"))),
            QStringLiteral("Documento NFe1, campo cana/forDia/dia: 'x' não é um valor inteiro válido"));
  EXPECT_EQ(ErroAoLer(Documento(QStringLiteral("<cana><forDia/></cana>"))),
            QStringLiteral("Documento NFe1, campo cana/forDia/dia: '' não é um valor inteiro válido"));
}

// The charge, the payments and the signature's parts are found by the name after a prefix the parser left
// in place (one no namespace declares), the charge's instalments only by their exact name; the charge is left
// as it was when the document has none.
TEST(ReaderTotal, ElementsWithAPrefixLeftInTheirNameAreFoundByTheirBareName)
{
  // Works like the table of the final groups: corpo and depois build the document, verificar looks
  // at the model.
  const struct {
    const char* nome;
    QString corpo, depois;
    std::function<void(const TNFe&)> verificar;
  } casos[] = {
      {"charge",
       QStringLiteral("<x:cobr><y:fat><nFat>F1</nFat></y:fat><dup><nDup>001</nDup></dup>"
                      "<z:dup><nDup>002</nDup></z:dup></x:cobr>"),
       {},
       [](const TNFe& n) {
         EXPECT_EQ(n.Cobr.Fat.nFat, QStringLiteral("F1"));
         // Two instalments stand in the charge, but the one written z:dup is passed over, so only
         // 001 arrives.
         ASSERT_EQ(n.Cobr.Dup.Count(), 1);
         EXPECT_EQ(n.Cobr.Dup[0]->nDup, QStringLiteral("001"));
       }},
      {"payments",
       QStringLiteral("<x:pag><y:detPag><tPag>03</tPag><vPag>2.00</vPag></y:detPag><detPag><tPag>01</tPag>"
                      "</detPag><vTroco>1.00</vTroco></x:pag>"),
       {},
       [](const TNFe& n) {
         // The prefixed and the plain detPag both count, in document order, so the first is the
         // one of 2.00.
         ASSERT_EQ(n.pag.Count(), 2);
         EXPECT_EQ(n.pag[0]->vPag, Currency(2));
         EXPECT_EQ(n.pag.vTroco, Currency(1));
       }},
      {"signature",
       {},
       QStringLiteral("<Signature><ds:SignedInfo><ds:Reference URI=\"#NFe1\"><ds:DigestValue>D</ds:DigestValue>"
                      "</ds:Reference></ds:SignedInfo><ds:SignatureValue>V</ds:SignatureValue><ds:KeyInfo>"
                      "<ds:X509Data><ds:X509Certificate>C</ds:X509Certificate></ds:X509Data></ds:KeyInfo></Signature>"),
       [](const TNFe& n) {
         // Nothing declares the ds prefix here, so it stays in the element names. In the final
         // groups' case it is declared, which is the other way a prefix can reach the reader.
         EXPECT_EQ(n.signature.URI, QStringLiteral("#NFe1"));
         EXPECT_EQ(n.signature.DigestValue, QStringLiteral("D"));
         EXPECT_EQ(n.signature.SignatureValue, QStringLiteral("V"));
         EXPECT_EQ(n.signature.X509Certificate, QStringLiteral("C"));
       }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    TNFe n;
    ASSERT_TRUE(Ler(n, Documento(c.corpo, {}, QStringLiteral("4.00"), c.depois)));
    c.verificar(n);
  }
  // The payment groups of a 3.x layout stand right under infNFe and are found the same way.
  TNFe v3;
  ASSERT_TRUE(Ler(v3, Documento(QStringLiteral("<x:pag><tPag>03</tPag><vPag>2.00</vPag></x:pag>"
                                               "<pag><tPag>01</tPag></pag>"),
                                {}, QStringLiteral("3.10"))));
  ASSERT_EQ(v3.pag.Count(), 2);
  EXPECT_EQ(v3.pag[0]->vPag, Currency(2));
  // With no charge in the document neither the invoice nor the instalments change. Compare the
  // billing test, where the mere presence of cobr empties the list.
  TNFe n;
  n.Cobr.Fat.nFat = QStringLiteral("preset");
  n.Cobr.Dup.New()->nDup = QStringLiteral("antiga");
  ASSERT_TRUE(Ler(n, Documento({})));
  EXPECT_EQ(n.Cobr.Fat.nFat, QStringLiteral("preset"));
  EXPECT_EQ(n.Cobr.Dup.Count(), 1);
}

// A list of a group the document holds is emptied first: what the model held before is gone.
TEST(ReaderTotal, ListsOfAPresentGroupAreRefilled)
{
  // One old entry goes into each list and the document brings one new entry for each. A count of 2
  // afterwards would mean the reader appended instead of refilling.
  TNFe n;
  n.Transp.Reboque.New()->placa = QStringLiteral("antiga");
  n.Transp.Vol.New()->esp = QStringLiteral("antiga");
  n.InfAdic.obsCont.New()->xTexto = QStringLiteral("antiga");
  n.InfAdic.obsFisco.New()->xTexto = QStringLiteral("antiga");
  n.InfAdic.procRef.New()->nProc = QStringLiteral("antiga");
  n.cana.fordia.New()->dia = 9;
  n.cana.deduc.New()->xDed = QStringLiteral("antiga");
  ASSERT_TRUE(Ler(n, Documento(QStringLiteral(
                         "<transp><modFrete>9</modFrete><reboque><placa>N</placa></reboque><vol><esp>N</esp></vol>"
                         "</transp><infAdic><obsCont xCampo=\"c\"><xTexto> N </xTexto></obsCont><obsFisco "
                         "xCampo=\"f\"><xTexto>N</xTexto></obsFisco><procRef><nProc>N</nProc><indProc>0</indProc>"
                         "<tpAto>08</tpAto></procRef></infAdic><cana><safra>2024</safra><forDia dia=\"1\"><qtde>1"
                         "</qtde></forDia><deduc><xDed>N</xDed><vDed>1.00</vDed></deduc></cana>"))));
  const QString novo = QStringLiteral("N");
  // Both columns are needed: a count of 1 would also come out if the old entry had stayed and the
  // new one had been dropped.
  const struct {
    const char* lista;
    int itens;
    bool lido;
  } casos[] = {
      {"Reboque", n.Transp.Reboque.Count(), n.Transp.Reboque[0]->placa == novo},
      {"Vol", n.Transp.Vol.Count(), n.Transp.Vol[0]->esp == novo},
      {"obsCont", n.InfAdic.obsCont.Count(), n.InfAdic.obsCont[0]->xTexto == novo},
      {"obsFisco", n.InfAdic.obsFisco.Count(), n.InfAdic.obsFisco[0]->xTexto == novo},
      {"procRef", n.InfAdic.procRef.Count(), n.InfAdic.procRef[0]->nProc == novo},
      {"fordia", n.cana.fordia.Count(), n.cana.fordia[0]->dia == 1},
      {"deduc", n.cana.deduc.Count(), n.cana.deduc[0]->xDed == novo},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(c.itens, 1) << c.lista;
    EXPECT_TRUE(c.lido) << c.lista;
  }
}

// A group the document lacks leaves what the model held: the groups after the items, and the parts of the
// totals, the transport and the PAA read only when they stand in the file.
TEST(ReaderTotal, AnAbsentGroupLeavesWhatTheModelHeld)
{
  const QString antes = QStringLiteral("antes");
  // Puts one recognisable value in each group or part: 7 for amounts, the text above for strings,
  // mfSemFrete for the freight. A case that replaces one must bring another value, or the
  // replacement would go unseen.
  const auto preparar = [&](TNFe& n) {
    n.Total.ICMSTot.vBC = Currency(7);
    n.Total.ISSQNtot.vServ = Currency(7);
    n.Total.retTrib.vRetPIS = Currency(7);
    n.Total.vNFTot = 7;
    n.Transp.modFrete = mfSemFrete;
    n.Transp.Transporta.xNome = antes;
    n.Transp.retTransp.vServ = Currency(7);
    n.Transp.veicTransp.placa = antes;
    n.infIntermed.CNPJ = antes;
    n.InfAdic.infCpl = antes;
    n.exporta.xLocExporta = antes;
    n.compra.xPed = antes;
    n.cana.safra = antes;
    n.infRespTec.CNPJ = antes;
    n.infNFeSupl.qrCode = antes;
    n.infPAA.CNPJPAA = antes;
    n.infPAA.SignatureValue = antes;
    n.infPAA.Modulus = antes;
  };
  const auto mantidos = [&](const TNFe& n) {
    QStringList r;
    const auto ver = [&](const char* nome, bool igual) {
      if (igual) r << QLatin1String(nome);
    };
    ver("ICMSTot", n.Total.ICMSTot.vBC == Currency(7));
    ver("ISSQNtot", n.Total.ISSQNtot.vServ == Currency(7));
    ver("retTrib", n.Total.retTrib.vRetPIS == Currency(7));
    ver("vNFTot", n.Total.vNFTot == 7);
    ver("modFrete", n.Transp.modFrete == mfSemFrete);
    ver("transporta", n.Transp.Transporta.xNome == antes);
    ver("retTransp", n.Transp.retTransp.vServ == Currency(7));
    ver("veicTransp", n.Transp.veicTransp.placa == antes);
    ver("infIntermed", n.infIntermed.CNPJ == antes);
    ver("infAdic", n.InfAdic.infCpl == antes);
    ver("exporta", n.exporta.xLocExporta == antes);
    ver("compra", n.compra.xPed == antes);
    ver("cana", n.cana.safra == antes);
    ver("infRespTec", n.infRespTec.CNPJ == antes);
    ver("infNFeSupl", n.infNFeSupl.qrCode == antes);
    ver("CNPJPAA", n.infPAA.CNPJPAA == antes);
    ver("PAASignature", n.infPAA.SignatureValue == antes);
    ver("RSAKeyValue", n.infPAA.Modulus == antes);
    return r;
  };
  // Must keep the order of the ver calls, because the lists are compared as wholes, order
  // included.
  const QStringList todos{"ICMSTot",     "ISSQNtot", "retTrib", "vNFTot",     "modFrete",   "transporta",
                          "retTransp",   "veicTransp", "infIntermed", "infAdic", "exporta", "compra",
                          "cana",        "infRespTec", "infNFeSupl", "CNPJPAA", "PAASignature", "RSAKeyValue"};
  const struct {
    const char* nome;
    QString corpo, depois;
    // vNFTot belongs here whenever the document has a total, even one without that element,
    // because an absent vNFTot inside a present total is read as 0.
    QStringList lidos; // the preset values the document replaces
  } casos[] = {
      {"no group at all", {}, {}, {}},
      {"the totals, the transport and the PAA without their parts",
       QStringLiteral("<total><vNFTot>1.00</vNFTot></total><transp><modFrete>0</modFrete></transp>"),
       QStringLiteral("<infPAA><CNPJPAA>1</CNPJPAA></infPAA>"),
       {"vNFTot", "modFrete", "CNPJPAA"}},
      {"the PAA signature without its key", {},
       QStringLiteral("<infPAA><CNPJPAA>1</CNPJPAA><PAASignature><SignatureValue>S</SignatureValue></PAASignature>"
                      "</infPAA>"),
       {"CNPJPAA", "PAASignature"}},
  };
  for (const auto& c : casos) {
    TNFe n;
    preparar(n);
    ASSERT_TRUE(Ler(n, Documento(c.corpo, {}, QStringLiteral("4.00"), c.depois))) << c.nome;
    // What should survive is everything except the names the case lists. For the PAA signature
    // without its key, CNPJPAA and PAASignature drop out and RSAKeyValue stays, next to the
    // fifteen groups outside the PAA.
    QStringList esperados = todos;
    for (const QString& l : c.lidos) esperados.removeAll(l);
    // Equality works in both directions: it fails if a preset value was lost that should have
    // stayed, and also if one stayed that the document should have replaced.
    EXPECT_EQ(mantidos(n), esperados) << c.nome;
  }
}

} // namespace test_reader_total
