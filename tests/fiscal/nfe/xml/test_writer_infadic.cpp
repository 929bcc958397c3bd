/*
 * Exercises the XML writer for the closing groups of an NF-e: additional information,
 * intermediary, export, purchase, sugar cane and technical responsible. The tests fill the invoice
 * data in a TEscritorTeste's NFe, call a Gerar_ method on its W, then compare the node's text from
 * Xml() and the messages from Alertas(), where "-" is the text expected when no group is produced.
 * Problems in the data are expected as alerts while the value is still written, so XML and alerts
 * are asserted separately. Alerts gather in the fixture in the order the groups are generated, so
 * the tables build a new fixture per case and the order of calls matters where one fixture serves
 * several groups.
 */
#include "EscritorTeste.h"

#include "fiscal/nfe/signing/KitDFeUtil.h"

#include <QRegularExpression>

#include <functional>

namespace test_writer_infadic {

using namespace kit;
using namespace kit::nfe;

namespace {

// Expected when a value is present but fails its check. An empty state of embarkation draws both
// messages, kNenhum first and then this one, because the empty text also fails the check for a
// state.
const QString kInvalido = QStringLiteral("Conteúdo inválido");
const QString kNenhum = QStringLiteral("Nenhum valor informado");
const QString kCampo = QStringLiteral("Identificação do Campo");
// Expected as the description in two different count alerts, Z07 for obsFisco and Z10 for procRef,
// so a change to this text touches both expectations.
const QString kObsFisco = QStringLiteral("Observações de interesse do Fisco");
// The export state keeps this description and the ID ZA02 in both layouts; just the tag in the
// alert changes between UFSaidaPais and UFEmbarq.
const QString kUFEmbarque = QStringLiteral("Sigla da UF onde ocorrerá o embarque dos produtos");

} // namespace

// Runs a table of infAdic contents, from blank text to linked processes, and compares the exact
// XML and the exact alert list, in order, for each row.
TEST(WriterInfAdic, AdditionalInformation)
{
  // One row: preparo fills a fresh TInfAdic, xml is the complete expected text of the group, and
  // alertas lists the expected alerts in the order they are raised. An empty alertas asserts that
  // nothing was reported.
  struct Caso {
    const char* nome;
    std::function<void(TInfAdic&)> preparo;
    QString xml;
    QStringList alertas;
  };
  const Caso casos[] = {
      {"blank texts are absent", [](TInfAdic& a) { a.infCpl = "   "; }, "-", {}},
      {"texts",
       [](TInfAdic& a) {
         a.infAdFisco = "Documento emitido por ME ou EPP optante pelo Simples Nacional";
         a.infCpl = "Troco: R$ 5,00";
       },
       "<infAdic><infAdFisco>Documento emitido por ME ou EPP optante pelo Simples Nacional</infAdFisco>"
       "<infCpl>Troco: R$ 5,00</infCpl></infAdic>",
       {}},
      {"observations only; the field name goes unchanged into the attribute",
       [](TInfAdic& a) {
         // One character over the limit of 20, so the alert is about size, yet the whole name is
         // still written. The ampersand shows that the attribute value is escaped on output.
         TobsContCollectionItem& o = *a.obsCont.New();
         o.xCampo = "Vendedor & caixa 01 X"; // 21 characters
         o.xTexto = "Maria";
         TobsFiscoCollectionItem& f = *a.obsFisco.New();
         // The two blanks reach the attribute untouched, but the alert says that no value was
         // given: the check works on the trimmed name, the output on the name as given.
         f.xCampo = "  ";
         f.xTexto = "x";
       },
       "<infAdic><obsCont xCampo=\"Vendedor &amp; caixa 01 X\"><xTexto>Maria</xTexto></obsCont>"
       "<obsFisco xCampo=\"  \"><xTexto>x</xTexto></obsFisco></infAdic>",
       {Alerta("Z05", "xCampo", kCampo, "Tamanho maior que o máximo permitido"), Alerta("Z08", "xCampo", kCampo, kNenhum)}},
      // The limit is on the trimmed name: 20 characters between blanks are within it.
      {"a field name of 20 characters between blanks",
       [](TInfAdic& a) {
         TobsFiscoCollectionItem& f = *a.obsFisco.New();
         // 24 characters as given, 20 once the two blanks at each end are trimmed. All 24 are
         // written and no alert is expected, which would fail if the raw length were measured.
         f.xCampo = "  Vendedor e caixa 012  ";
         f.xTexto = "Maria";
       },
       "<infAdic><obsFisco xCampo=\"  Vendedor e caixa 012  \"><xTexto>Maria</xTexto></obsFisco></infAdic>", {}},
      {"processes",
       [](TInfAdic& a) {
         // The two items set different fields. The first leaves tpAto alone and gets no tpAto
         // element; the second leaves indProc alone and still gets indProc with 0, so that one is
         // written even when untouched.
         TprocRefCollectionItem& p = *a.procRef.New();
         p.nProc = "123";
         p.indProc = ipJusticaFederal;
         TprocRefCollectionItem& q = *a.procRef.New();
         q.nProc = "456";
         q.tpAto = taTermoAcordo;
       },
       "<infAdic><procRef><nProc>123</nProc><indProc>1</indProc></procRef>"
       "<procRef><nProc>456</nProc><indProc>0</indProc><tpAto>08</tpAto></procRef></infAdic>",
       {}},
  };
  for (const Caso& c : casos) {
    // Built inside the loop so that neither the data nor the alerts of one case reach the next.
    TEscritorTeste t;
    c.preparo(t.NFe.InfAdic);
    TKitXmlNode* g = t.W.Gerar_InfAdic();
    EXPECT_EQ(Xml(g), c.xml) << c.nome;
    EXPECT_EQ(t.Alertas(), c.alertas) << c.nome;
    // removeDuplicates returns how many names it removed, so 0 means that all child names differ.
    // The order check runs just for those groups: the case with two procRef children removes one
    // name and skips it.
    QStringList nomes = Filhos(g);
    if (g && nomes.removeDuplicates() == 0) {
      EXPECT_TRUE(NaOrdemDoPacote(g, QStringLiteral("infAdic"))) << c.nome;
    }
  }
}

// Goes one item past each limit (11, 11 and 101) to show that the surplus is still written and
// costs one alert per collection, then repeats with exactly 10, 10 and 100 items.
TEST(WriterInfAdic, CountLimits)
{
  TEscritorTeste t;
  for (int i = 0; i < 11; ++i) {
    TobsContCollectionItem& o = *t.NFe.InfAdic.obsCont.New();
    // Name and text are filled so that these items raise no alerts of their own; the two items
    // emptied further down are then the sole source of item alerts.
    o.xCampo = "c";
    o.xTexto = "t";
  }
  for (int i = 0; i < 11; ++i) {
    TobsFiscoCollectionItem& o = *t.NFe.InfAdic.obsFisco.New();
    o.xCampo = "f";
    o.xTexto = "t";
  }
  for (int i = 0; i < 101; ++i) t.NFe.InfAdic.procRef.New()->nProc = "1";
  // The observations' count alerts come before their items' alerts, the processes' after theirs.
  t.NFe.InfAdic.obsCont[0]->xCampo = "";
  // With one faulty item in procRef, its own alert Z11 can be placed against the count alert Z10.
  // The obsCont item emptied above does the same for Z05 and Z04, with the opposite order.
  t.NFe.InfAdic.procRef[0]->nProc = "";
  const QStringList filhos = Filhos(t.W.Gerar_InfAdic());
  EXPECT_EQ(filhos.count(QStringLiteral("obsCont")), 11);
  EXPECT_EQ(filhos.count(QStringLiteral("obsFisco")), 11);
  EXPECT_EQ(filhos.count(QStringLiteral("procRef")), 101);
  EXPECT_EQ(t.Alertas(), QStringList({AlertaOcorrencias("Z04", "obsCont", "Observações de interesse do Contribuite", 10),
                                      Alerta("Z05", "xCampo", kCampo, kNenhum),
                                      AlertaOcorrencias("Z07", "obsFisco", kObsFisco, 10),
                                      Alerta("Z11", "nProc", "Identificador do processo ou ato concessório", kNenhum),
                                      AlertaOcorrencias("Z10", "procRef", kObsFisco, 100)}));

  // Ten of each are within the limit.
  TEscritorTeste dez;
  // The texts are left empty here, so these observations may raise alerts of their own.
  for (int i = 0; i < 10; ++i) {
    dez.NFe.InfAdic.obsCont.New()->xCampo = "c";
    dez.NFe.InfAdic.obsFisco.New()->xCampo = "f";
  }
  for (int i = 0; i < 100; ++i) dez.NFe.InfAdic.procRef.New()->nProc = "1";
  dez.W.Gerar_InfAdic();
  // Looks for the wording of the count alerts instead of expecting an empty list, because the
  // items without text may be reported for other reasons.
  for (const QString& a : dez.Alertas()) EXPECT_FALSE(a.contains(QStringLiteral("ocorrências"))) << a;
}

// Covers the groups whose presence or shape depends on the layout version, then shows that fields
// holding just blanks do not bring a group into being.
TEST(WriterInfAdic, IntermediaryExportAndPurchase)
{
  {
    // The constructor argument is the layout version. The same CNPJ that yields nothing at 3.10
    // yields the group with the default fixture below.
    TEscritorTeste t(3.1);
    t.NFe.infIntermed.CNPJ = "11222333000181";
    EXPECT_EQ(Xml(t.W.Gerar_InfIntermed()), QStringLiteral("-")) << "never below 4.00";
    TEscritorTeste n;
    n.NFe.infIntermed.CNPJ = "11222333000181";
    n.NFe.infIntermed.idCadIntTran = "loja-01";
    EXPECT_EQ(Xml(n.W.Gerar_InfIntermed()),
              QStringLiteral("<infIntermed><CNPJ>11222333000181</CNPJ><idCadIntTran>loja-01</idCadIntTran></infIntermed>"));
  }
  // The version is part of each row because the export group has two forms. The rows for 3.0 and
  // 3.1 pin the switch: 3.0 still writes UFEmbarq and xLocEmbarq, 3.1 already writes UFSaidaPais
  // and xLocExporta.
  struct Caso {
    const char* nome;
    double versao;
    std::function<void(TExporta&)> preparo;
    QString xml;
    QStringList alertas;
  };
  const Caso casos[] = {
      {"4.00 ignores the old fields", 4.0,
       [](TExporta& e) {
         // Old and new fields are filled together with different values, so a leak of PR or
         // Paranaguá into the newer form would show in the XML.
         e.UFembarq = "PR";
         e.xLocEmbarq = "Paranaguá";
         e.UFSaidaPais = "SP";
         e.xLocExporta = "Santos";
         e.xLocDespacho = "Porto";
       },
       "<exporta><UFSaidaPais>SP</UFSaidaPais><xLocExporta>Santos</xLocExporta><xLocDespacho>Porto</xLocDespacho>"
       "</exporta>",
       {}},
      {"place alone: empty required state", 4.0, [](TExporta& e) { e.xLocExporta = "Santos"; },
       "<exporta><UFSaidaPais></UFSaidaPais><xLocExporta>Santos</xLocExporta></exporta>",
       {Alerta("ZA02", "UFSaidaPais", kUFEmbarque, kNenhum), Alerta("ZA02", "UFSaidaPais", kUFEmbarque, kInvalido)}},
      {"3.10 has the newer form", 3.1,
       [](TExporta& e) {
         e.UFembarq = "PR";
         e.xLocEmbarq = "Paranagua";
         e.UFSaidaPais = "SP";
         e.xLocExporta = "Santos";
       },
       "<exporta><UFSaidaPais>SP</UFSaidaPais><xLocExporta>Santos</xLocExporta></exporta>", {}},
      {"below 3.10 the old form", 2.0,
       [](TExporta& e) {
         // UFSaidaPais is filled as well, to prove that the old form takes nothing from the newer
         // fields.
         e.UFembarq = "PR";
         e.xLocEmbarq = "Paranagua";
         e.UFSaidaPais = "SP";
       },
       "<exporta><UFEmbarq>PR</UFEmbarq><xLocEmbarq>Paranagua</xLocEmbarq></exporta>", {}},
      {"3.00 still has the old form", 3.0,
       [](TExporta& e) {
         e.UFembarq = "PR";
         e.xLocEmbarq = "Paranagua";
         e.UFSaidaPais = "SP";
         e.xLocExporta = "Santos";
       },
       "<exporta><UFEmbarq>PR</UFEmbarq><xLocEmbarq>Paranagua</xLocEmbarq></exporta>", {}},
      {"below 3.10 a state that is none, reported under the old tag", 2.0,
       [](TExporta& e) {
         // XX is not empty, so the one alert is about invalid content, without the message for a
         // missing value. The text is written all the same.
         e.UFembarq = "XX";
         e.xLocEmbarq = "Paranagua";
       },
       "<exporta><UFEmbarq>XX</UFEmbarq><xLocEmbarq>Paranagua</xLocEmbarq></exporta>",
       {Alerta("ZA02", "UFEmbarq", kUFEmbarque, kInvalido)}},
      {"old fields in 4.00 write nothing", 4.0, [](TExporta& e) { e.UFembarq = "PR"; }, "-", {}},
      {"blanks are nothing", 4.0,
       [](TExporta& e) {
         // Both fields hold blanks, so the condition for the group sees them as empty and no
         // required state is asked for: no XML and no alert.
         e.UFSaidaPais = "  ";
         e.xLocExporta = " ";
       },
       "-", {}},
  };
  for (const Caso& c : casos) {
    TEscritorTeste t(c.versao);
    c.preparo(t.NFe.exporta);
    EXPECT_EQ(Xml(t.W.Gerar_Exporta()), c.xml) << c.nome;
    EXPECT_EQ(t.Alertas(), c.alertas) << c.nome;
  }

  // Blanks are no intermediary, purchase or sugar cane.
  TEscritorTeste t;
  // One fixture serves the intermediary, cane and purchase checks that follow, since each call
  // reads its own part of the invoice and the alerts are not compared here.
  t.NFe.infIntermed.CNPJ = "  ";
  t.NFe.infIntermed.idCadIntTran = " ";
  EXPECT_EQ(Xml(t.W.Gerar_InfIntermed()), QStringLiteral("-"));
  t.NFe.cana.safra = t.NFe.cana.ref = "   ";
  EXPECT_EQ(Xml(t.W.Gerar_Cana()), QStringLiteral("-"));
  t.NFe.compra.xNEmp = t.NFe.compra.xCont = "  ";
  EXPECT_EQ(Xml(t.W.Gerar_Compra()), QStringLiteral("-"));
  // The other two purchase fields still hold blanks from above. The order number alone brings the
  // group, and the blank ones leave no empty tags in it.
  t.NFe.compra.xPed = "P-9";
  EXPECT_EQ(Xml(t.W.Gerar_Compra()), QStringLiteral("<compra><xPed>P-9</xPed></compra>"));
}

// Each field that the group's condition looks at brings the group alone; the state is checked as given.
TEST(WriterInfAdic, EachFieldAloneBringsItsGroup)
{
  // The three totals are written with ten decimals even when they were never set, so every sugar
  // cane row below contains them.
  const QString zeros = QStringLiteral("<qTotMes>0.0000000000</qTotMes><qTotAnt>0.0000000000</qTotAnt>"
                                       "<qTotGer>0.0000000000</qTotGer>");
  // Includes the closing cana tag. The rows are put together as opening part + zeros + valores,
  // with deduc, when there is one, between the two.
  const QString valores = QStringLiteral("<vFor>0.00</vFor><vTotDed>0.00</vTotDed><vLiqFor>0.00</vLiqFor></cana>");
  const QString local = QStringLiteral("Local onde ocorrerá o embarque dos produtos");
  // The rows cover four different groups, so preparo receives the whole invoice and gerar names
  // the writer method whose result is compared.
  struct Caso {
    const char* nome;
    double versao;
    std::function<void(TNFe&)> preparo;
    std::function<TKitXmlNode*(TNFeXmlWriter&)> gerar;
    QString xml;
    QStringList alertas;
  };
  const auto infAdic = [](TNFeXmlWriter& w) { return w.Gerar_InfAdic(); };
  const auto exporta = [](TNFeXmlWriter& w) { return w.Gerar_Exporta(); };
  const auto compra = [](TNFeXmlWriter& w) { return w.Gerar_Compra(); };
  const auto cana = [](TNFeXmlWriter& w) { return w.Gerar_Cana(); };
  const Caso casos[] = {
      {"fiscal text", 4.0, [](TNFe& n) { n.InfAdic.infAdFisco = "Fisco"; }, infAdic,
       "<infAdic><infAdFisco>Fisco</infAdFisco></infAdic>", {}},
      // The field name's alerts come before the text's.
      {"one empty observation", 4.0, [](TNFe& n) { n.InfAdic.obsCont.New(); }, infAdic,
       "<infAdic><obsCont xCampo=\"\"><xTexto></xTexto></obsCont></infAdic>",
       {Alerta("Z05", "xCampo", kCampo, kNenhum), Alerta("Z06", "xTexto", "Conteúdo do Campo", kNenhum)}},
      {"old state alone", 3.0, [](TNFe& n) { n.exporta.UFembarq = "PR"; }, exporta,
       "<exporta><UFEmbarq>PR</UFEmbarq><xLocEmbarq></xLocEmbarq></exporta>",
       {Alerta("ZA03", "xLocEmbarq", local, kNenhum)}},
      {"old place alone", 3.0, [](TNFe& n) { n.exporta.xLocEmbarq = "Paranagua"; }, exporta,
       "<exporta><UFEmbarq></UFEmbarq><xLocEmbarq>Paranagua</xLocEmbarq></exporta>",
       {Alerta("ZA02", "UFEmbarq", kUFEmbarque, kNenhum), Alerta("ZA02", "UFEmbarq", kUFEmbarque, kInvalido)}},
      {"state between blanks", 4.0,
       [](TNFe& n) {
         // The leading blank is trimmed from the XML, giving SP, but the check sees the text with
         // its blank and reports it as invalid.
         n.exporta.UFSaidaPais = " SP";
         n.exporta.xLocExporta = "Santos";
       },
       exporta, "<exporta><UFSaidaPais>SP</UFSaidaPais><xLocExporta>Santos</xLocExporta></exporta>",
       {Alerta("ZA02", "UFSaidaPais", kUFEmbarque, kInvalido)}},
      {"commitment note alone", 4.0, [](TNFe& n) { n.compra.xNEmp = "NE-1"; }, compra,
       "<compra><xNEmp>NE-1</xNEmp></compra>", {}},
      {"contract alone", 4.0, [](TNFe& n) { n.compra.xCont = "C-7"; }, compra, "<compra><xCont>C-7</xCont></compra>",
       {}},
      {"month alone", 4.0, [](TNFe& n) { n.cana.ref = "03/2024"; }, cana,
       "<cana><ref>03/2024</ref>" + zeros + valores, {}},
      {"daily supply alone", 4.0, [](TNFe& n) { n.cana.fordia.New()->dia = 3; }, cana,
       "<cana><forDia dia=\"3\"><qtde>0.0000000000</qtde></forDia>" + zeros + valores, {}},
      {"deduction alone", 4.0,
       [](TNFe& n) {
         // Only the description is set. The value is then written as 0.00 without an alert, and a
         // single deduction is enough to bring the totals and values with it.
         TDeducCollectionItem& d = *n.cana.deduc.New();
         d.xDed = "Taxa";
       },
       cana, "<cana>" + zeros + "<deduc><xDed>Taxa</xDed><vDed>0.00</vDed></deduc>" + valores, {}},
  };
  for (const Caso& c : casos) {
    TEscritorTeste t(c.versao);
    c.preparo(t.NFe);
    EXPECT_EQ(Xml(c.gerar(t.W)), c.xml) << c.nome;
    EXPECT_EQ(t.Alertas(), c.alertas) << c.nome;
  }
}

// Checks a complete sugar cane group first, then the limits on daily supplies and deductions
// through the methods that generate those lists on their own.
TEST(WriterInfAdic, SugarCane)
{
  TEscritorTeste t;
  // A reference into the fixture's invoice, so what is assigned to c below is what the next
  // Gerar_Cana writes. The call that follows at once must find the group untouched and produce
  // nothing.
  Tcana& c = t.NFe.cana;
  EXPECT_EQ(Xml(t.W.Gerar_Cana()), QStringLiteral("-"));
  c.safra = "2023/2024";
  c.ref = "03/2024";
  TForDiaCollectionItem& d = *c.fordia.New();
  d.dia = 5;
  // These are 15 significant digits, as many as a double is sure to preserve, so the ten decimals
  // can be compared as exact text.
  d.qtde = 12345.0123456789; // ten decimals kept
  c.qTotMes = 1.5;
  TDeducCollectionItem& e = *c.deduc.New();
  e.xDed = "Taxa";
  e.vDed = Currency(3);
  c.vFor = Currency(100);
  TKitXmlNode* g = t.W.Gerar_Cana();
  EXPECT_EQ(Xml(g), QStringLiteral(
      "<cana><safra>2023/2024</safra><ref>03/2024</ref><forDia dia=\"5\"><qtde>12345.0123456789</qtde></forDia>"
      "<qTotMes>1.5000000000</qTotMes><qTotAnt>0.0000000000</qTotAnt><qTotGer>0.0000000000</qTotGer>"
      "<deduc><xDed>Taxa</xDed><vDed>3.00</vDed></deduc><vFor>100.00</vFor><vTotDed>0.00</vTotDed>"
      "<vLiqFor>0.00</vLiqFor></cana>"));
  // Covers both calls of Gerar_Cana on this fixture, the one on the empty group and the one on the
  // filled group.
  EXPECT_EQ(t.Alertas(), QStringList());
  EXPECT_TRUE(NaOrdemDoPacote(g, QStringLiteral("cana")));

  // 31 daily supplies are within the limit, 32 are all written after one alert; the count alert comes
  // before the first item's own alert.
  for (int n : {31, 32}) {
    TEscritorTeste u;
    // The days run from 1 to n, so the entry at index 1 must carry day 2. With 32 entries the last
    // day is 32, and no alert about that day is expected, just the one about the count.
    for (int i = 0; i < n; ++i) u.NFe.cana.fordia.New()->dia = i + 1;
    // Too large for the quantity field. It gives the first item an alert of its own, against which
    // the position of the count alert can be seen.
    u.NFe.cana.fordia[0]->qtde = 1e12;
    const TKitXmlNodeArray dias = u.W.Gerar_Cana_fordia();
    // Must stop the test on a mismatch, because the next line indexes the second node.
    ASSERT_EQ(dias.Count(), n);
    EXPECT_EQ(dias[1]->AttributeValue(QStringLiteral("dia")), "2") << "each day from its own entry";
    QStringList alertas = u.Alertas();
    // Cuts the offending value from the end of the alert: a text ending in "permitido [value]."
    // becomes "permitido.". The expected alert then does not depend on how 1e12 is formatted.
    for (QString& a : alertas) a.replace(QRegularExpression(QStringLiteral(" \\[[^\\]]*\\]\\.$")), QStringLiteral("."));
    QStringList esperados{Alerta("ZC06", "qtde", "Quantidade", "Tamanho maior que o máximo permitido")};
    // For 31 entries the list holds the quantity alert alone; for 32 the count alert is put in
    // front of it.
    if (n > 31) esperados.prepend(AlertaOcorrencias("ZC04", "forDia", "Grupo de Fornecimento diário de cana", 31));
    EXPECT_EQ(alertas, esperados) << n;
  }

  // 10 deductions are within the limit, 11 are all written after one alert, which comes before the items'.
  for (int n : {10, 11}) {
    TEscritorTeste u;
    for (int i = 0; i < n; ++i) {
      TDeducCollectionItem& x = *u.NFe.cana.deduc.New();
      // The first deduction keeps an empty description and so raises ZC11. Values are i + 1, so
      // the node at index 1 must show 2.00.
      if (i > 0) x.xDed = "Taxa";
      x.vDed = Currency(i + 1);
    }
    const TKitXmlNodeArray deducoes = u.W.Gerar_Cana_deduc();
    ASSERT_EQ(deducoes.Count(), n);
    EXPECT_EQ(Xml(deducoes[1]), "<deduc><xDed>Taxa</xDed><vDed>2.00</vDed></deduc>") << "each from its own entry";
    QStringList esperados{Alerta("ZC11", "xDed", "Descrição da Dedução", QStringLiteral("Nenhum valor informado"))};
    if (n > 10) esperados.prepend(AlertaOcorrencias("ZC10", "deduc", "Grupo de Deduções – Taxas e Contribuições", 10));
    EXPECT_EQ(u.Alertas(), esperados) << n;
  }
}

// Follows the pair idCSRT and hashCSRT: it is written when the group exists, the id is not 0 and
// the code is not empty. Otherwise the group ends with the phone.
TEST(WriterInfAdic, TechnicalResponsibleWithTheHashOfItsCode)
{
  // The 44-digit access key. The fixed hash in the table belongs to this key together with the
  // code below, so changing either one means a new expected hash.
  const QString chave = QStringLiteral("41180678393592000146558900000006041028190697");
  const QString csrt = QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO");
  // There is no column for alerts, since every row is expected to raise none. The id is given as a
  // number and written with two digits, 1 as 01.
  struct Caso {
    const char* nome;
    QString cnpj;
    int id;
    QString codigo;
    QString xml;
  };
  const QString contato = QStringLiteral("<xContato>Suporte</xContato><email>suporte@empresa.com.br</email>"
                                         "<fone>1133334444</fone>");
  const Caso casos[] = {
      {"no CNPJ, no group", "", 1, csrt, "-"},
      {"with the hash", "11222333000181", 1, csrt,
       "<infRespTec><CNPJ>11222333000181</CNPJ>" + contato +
           "<idCSRT>01</idCSRT><hashCSRT>aWv6LeEM4X6u4+qBI2OYZ8grigw=</hashCSRT></infRespTec>"},
      {"id 0 ends with the phone", "11222333000181", 0, csrt, "<infRespTec><CNPJ>11222333000181</CNPJ>" + contato + "</infRespTec>"},
      {"no code ends with the phone", "11222333000181", 2, "", "<infRespTec><CNPJ>11222333000181</CNPJ>" + contato + "</infRespTec>"},
      // The code is tested as it stands: blanks are a code, hashed like any other.
      {"a code of blanks", "11222333000181", 2, "  ",
       "<infRespTec><CNPJ>11222333000181</CNPJ>" + contato + "<idCSRT>02</idCSRT><hashCSRT>" +
           CalcularHashCSRT("  ", chave) + "</hashCSRT></infRespTec>"},
  };
  for (const Caso& c : casos) {
    TEscritorTeste t;
    // The key reaches the writer through the invoice ID, behind the prefix NFe, and has to be set
    // before the group is generated because the hash depends on it.
    t.NFe.infNFe.ID = "NFe" + chave;
    t.NFe.infRespTec.CNPJ = c.cnpj;
    t.NFe.infRespTec.xContato = "Suporte";
    t.NFe.infRespTec.email = "suporte@empresa.com.br";
    t.NFe.infRespTec.fone = "1133334444";
    // The id and the code are properties of the writer, not of the invoice data.
    t.W.IdCSRT = c.id;
    t.W.CSRT = c.codigo;
    TKitXmlNode* g = t.W.Gerar_InfRespTec();
    EXPECT_EQ(Xml(g), c.xml) << c.nome;
    EXPECT_EQ(t.Alertas(), QStringList()) << c.nome;
    // The row without a CNPJ produces no group, so there is no order to check.
    if (g) {
      EXPECT_TRUE(NaOrdemDoPacote(g, QStringLiteral("infRespTec"))) << c.nome;
    }
  }

  // The CNPJ is asked for as it stands: blanks are a CNPJ, written (and reported) with the group.
  {
    TEscritorTeste t;
    t.NFe.infRespTec.CNPJ = QStringLiteral("   ");
    TKitXmlNode* g = t.W.Gerar_InfRespTec();
    ASSERT_NE(g, nullptr);
    // Contact, e-mail and phone were never set and still get their tags: once the group exists,
    // these four are required. The CSRT pair is absent because the writer has no code.
    EXPECT_EQ(Filhos(g), (QStringList{"CNPJ", "xContato", "email", "fone"}));
  }

  // Phones of 6 and 14 digits are within the layout.
  for (const char* fone : {"123456", "55113333444455"}) {
    TEscritorTeste t;
    t.NFe.infRespTec.CNPJ = "11222333000181";
    t.NFe.infRespTec.xContato = "Suporte";
    // Six characters, enough for the e-mail field; contact and phone are valid too, so an empty
    // alert list speaks for the phone length alone.
    t.NFe.infRespTec.email = "a@b.cd";
    t.NFe.infRespTec.fone = fone;
    t.W.Gerar_InfRespTec();
    EXPECT_EQ(t.Alertas(), QStringList()) << fone;
  }

  // Another key, another hash: the code itself never reaches the XML.
  TEscritorTeste t;
  // Replaces just the last digit of the key, 7 by 8. The fixed hash must then disappear and the
  // one calculated from the changed key must take its place.
  t.NFe.infNFe.ID = "NFe" + chave.left(43) + "8";
  t.NFe.infRespTec.CNPJ = "11222333000181";
  t.W.IdCSRT = 1;
  t.W.CSRT = csrt;
  const QString xml = Xml(t.W.Gerar_InfRespTec());
  EXPECT_FALSE(xml.contains(QStringLiteral("aWv6LeEM4X6u4+qBI2OYZ8grigw=")));
  EXPECT_TRUE(xml.contains(CalcularHashCSRT(csrt, chave.left(43) + "8")));
  EXPECT_FALSE(xml.contains(csrt));
}


// The fields whose minimum lies above two characters, each one character short: written as they are, and
// reported under their own ID, tag and description.
TEST(WriterInfAdic, FieldsOneCharacterBelowTheirMinimum)
{
  TEscritorTeste t;
  // 13 digits where a CNPJ has 14. One alert about the length is expected for it, and none about
  // invalid content.
  t.NFe.infIntermed.CNPJ = QStringLiteral("1122233300018");
  t.NFe.infIntermed.idCadIntTran = QStringLiteral("loja-01");
  t.NFe.cana.safra = QStringLiteral("202");
  t.NFe.cana.ref = QStringLiteral("324");
  t.NFe.infRespTec.CNPJ = QStringLiteral("11222333000181");
  t.NFe.infRespTec.xContato = QStringLiteral("Suporte");
  // Five characters, one fewer than the address accepted in the test of the phones.
  t.NFe.infRespTec.email = QStringLiteral("a@b.c");
  t.NFe.infRespTec.fone = QStringLiteral("1133334444");
  QString xml;
  // The elements of a braced list are evaluated from left to right, so the three groups are
  // generated in this order before the loop starts, and the expected alerts follow it.
  for (TKitXmlNode* g : {t.W.Gerar_InfIntermed(), t.W.Gerar_Cana(), t.W.Gerar_InfRespTec()}) xml += Xml(g);
  // The enclosing > and < make the match cover the whole content of an element, so a padded, cut
  // or emptied value would not pass.
  for (const char* v : {">1122233300018<", ">202<", ">324<", ">a@b.c<"}) EXPECT_TRUE(xml.contains(QLatin1String(v))) << v;
  // Here the value in brackets stays in the comparison; arg puts it in place of %1, as in "[202]".
  const QString menor = QStringLiteral("Tamanho menor que o mínimo permitido [%1]");
  EXPECT_EQ(t.Alertas(), (QStringList{Alerta("YB02", "CNPJ", "CNPJ do Intermediador da Transação", menor.arg("1122233300018")),
                                      Alerta("ZC02", "safra", "Identificação da safra", menor.arg("202")),
                                      Alerta("ZC03", "ref", "Mês e ano de referência", menor.arg("324")),
                                      Alerta("#084", "email", "Endereço de E-mail", menor.arg("a@b.c"))}));
}


// Every field of these groups too wide: each is reported under its own ID, tag and description, in the
// groups' order; an intermediary with only its id writes the required CNPJ empty.
TEST(WriterInfAdic, EveryFieldReportsUnderItsOwnIdAndDescription)
{
  TEscritorTeste t;
  const auto longo = [](int n) { return QString(n, QLatin1Char('x')); };
  // 15 characters against the 14 of a CNPJ. The lengths passed to longo below each exceed the
  // maximum of their field, from 15 here up to 5001 for infCpl.
  t.NFe.infIntermed.CNPJ = longo(15);
  t.NFe.infIntermed.idCadIntTran = longo(61);
  TInfAdic& a = t.NFe.InfAdic;
  a.infAdFisco = longo(2001);
  a.infCpl = longo(5001);
  TobsContCollectionItem& oc = *a.obsCont.New();
  // Field names are kept short in both observations so that the alerts come from their texts, Z06
  // and Z09.
  oc.xCampo = QStringLiteral("c");
  oc.xTexto = longo(61);
  TobsFiscoCollectionItem& of = *a.obsFisco.New();
  of.xCampo = QStringLiteral("f");
  of.xTexto = longo(61);
  TprocRefCollectionItem& p = *a.procRef.New();
  p.nProc = longo(61);
  p.tpAto = taTermoAcordo;
  // A valid state, because a wrong one would be reported as invalid content and not as too long.
  t.NFe.exporta.UFSaidaPais = QStringLiteral("SP");
  t.NFe.exporta.xLocExporta = longo(61);
  t.NFe.exporta.xLocDespacho = longo(61);
  t.NFe.compra.xNEmp = longo(23);
  t.NFe.compra.xPed = longo(61);
  t.NFe.compra.xCont = longo(61);
  Tcana& c = t.NFe.cana;
  c.safra = longo(10);
  c.ref = longo(10);
  c.fordia.New()->qtde = 1e12;
  c.qTotMes = c.qTotAnt = c.qTotGer = 1e12;
  TDeducCollectionItem& d = *c.deduc.New();
  d.xDed = longo(61);
  // 15 digits before the decimals, too wide for the amount fields. The same amount goes into the
  // three values of the group below.
  d.vDed = Currency(int64_t(100000000000000));
  c.vFor = c.vTotDed = c.vLiqFor = Currency(int64_t(100000000000000));
  t.NFe.infRespTec.CNPJ = QStringLiteral("11222333000181");
  t.NFe.infRespTec.xContato = longo(61);
  t.NFe.infRespTec.email = longo(61);
  t.NFe.infRespTec.fone = QString(15, QLatin1Char('9'));
  t.NFe.infNFe.ID = QStringLiteral("NFe41180678393592000146558900000006041028190697");
  // Three digits where the tag normally shows two, so the id itself is reported as too long; the
  // id and its hash are still written.
  t.W.IdCSRT = 123;
  t.W.CSRT = QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO");
  QStringList ordem;
  // The order of the calls in this list fixes the order of the alerts, and the rows of campos
  // further down must follow it.
  for (TKitXmlNode* g : {t.W.Gerar_InfIntermed(), t.W.Gerar_InfAdic(), t.W.Gerar_Exporta(), t.W.Gerar_Compra(),
                         t.W.Gerar_Cana(), t.W.Gerar_InfRespTec()})
    ordem << g->Name() + QStringLiteral(":") + Filhos(g).join(u',');
  // Shows that an oversized value does not remove its field: every group keeps its full list of
  // children in order.
  EXPECT_EQ(ordem, QStringList({"infIntermed:CNPJ,idCadIntTran", "infAdic:infAdFisco,infCpl,obsCont,obsFisco,procRef",
                                "exporta:UFSaidaPais,xLocExporta,xLocDespacho", "compra:xNEmp,xPed,xCont",
                                "cana:safra,ref,forDia,qTotMes,qTotAnt,qTotGer,deduc,vFor,vTotDed,vLiqFor",
                                "infRespTec:CNPJ,xContato,email,fone,idCSRT,hashCSRT"}));
  const QString maior = QStringLiteral("Tamanho maior que o máximo permitido");
  // Each row holds ID, tag and description. Z06 and Z09 share both tag and description, as the two
  // kinds of observation do, so the ID alone tells them apart.
  const char* const campos[][3] = {
      {"YB02", "CNPJ", "CNPJ do Intermediador da Transação"},
      {"YB03", "idCadIntTran", "Nome do usuário ou identificação do perfil do vendedor no site do intermediador"},
      {"Z02", "infAdFisco", "Informações adicionais de interesse do Fisco"},
      {"Z03", "infCpl", "Informações complementares de interesse do Contribuinte"},
      {"Z06", "xTexto", "Conteúdo do Campo"},
      {"Z09", "xTexto", "Conteúdo do Campo"},
      {"Z11", "nProc", "Identificador do processo ou ato concessório"},
      {"ZA03", "xLocExporta", "Local onde ocorrerá o embarque dos produtos"},
      {"ZA04", "xLocDespacho", "Local de Despacho"},
      {"ZB02", "xNEmp", "Nota de Empenho"},
      {"ZB03", "xPed", "Pedido"},
      {"ZB04", "xCont", "Contrato"},
      {"ZC02", "safra", "Identificação da safra"},
      {"ZC03", "ref", "Mês e ano de referência"},
      {"ZC06", "qtde", "Quantidade"},
      {"ZC07", "qTotMes", "Quantidade Total do Mês"},
      {"ZC08", "qTotAnt", "Quantidade Total Anterior"},
      {"ZC09", "qTotGer", "Quantidade Total Geral"},
      {"ZC11", "xDed", "Descrição da Dedução"},
      {"ZC12", "vDed", "Valor da Dedução"},
      {"ZC13", "vFor", "Valor dos Fornecimentos"},
      {"ZC14", "vTotDed", "Valor Total da Dedução"},
      {"ZC15", "vLiqFor", "Valor Líquido dos Fornecimentos"},
      {"#083", "xContato", "Nome da pessoa a ser contatada"},
      {"#084", "email", "Endereço de E-mail"},
      {"#085", "fone", "Telefone"},
      {"#086", "idCSRT", "Identificador do código de segurança do responsável técnico"},
  };
  QStringList esperados;
  // The descriptions contain accented letters and are decoded as UTF-8; IDs and tags are plain
  // ASCII, for which Latin-1 is enough.
  for (const auto& f : campos)
    esperados << Alerta(QLatin1String(f[0]), QLatin1String(f[1]), QString::fromUtf8(f[2]), maior);
  QStringList vistos = t.Alertas();
  // The values themselves left out of the comparison.
  for (QString& v : vistos) v.replace(QRegularExpression(QStringLiteral(" \\[[^\\]]*\\]\\.$")), QStringLiteral("."));
  EXPECT_EQ(vistos, esperados);

  // The process origin without a code and a technical responsible's CNPJ that fails its check, each under its own
  // identifier.
  TEscritorTeste cod;
  TprocRefCollectionItem& semCodigo = *cod.NFe.InfAdic.procRef.New();
  semCodigo.nProc = QStringLiteral("123");
  // A number outside the enumeration has no code to write, so it is reported as a missing value
  // under Z12.
  semCodigo.indProc = TpcnIndicadorProcesso(200);
  // Full length, but the last digit is 2 where the valid number used elsewhere ends in 1. The
  // check digit fails and the alert is about content, not size.
  cod.NFe.infRespTec.CNPJ = QStringLiteral("11222333000182");
  cod.NFe.infRespTec.xContato = QStringLiteral("Suporte");
  cod.NFe.infRespTec.email = QStringLiteral("a@b.cd");
  cod.NFe.infRespTec.fone = QStringLiteral("1133334444");
  // infAdic comes first, so Z12 precedes #082 in the list compared below.
  cod.W.Gerar_InfAdic();
  cod.W.Gerar_InfRespTec();
  EXPECT_EQ(cod.Alertas(), (QStringList{Alerta("Z12", "indProc", "Indicador da origem do processo", kNenhum),
                                        Alerta("#082", "CNPJ", "CNPJ(MF)", kInvalido)}));

  // An intermediary known only by its id: the required CNPJ goes empty and is reported.
  TEscritorTeste id;
  id.NFe.infIntermed.idCadIntTran = QStringLiteral("loja-01");
  EXPECT_EQ(Xml(id.W.Gerar_InfIntermed()),
            QStringLiteral("<infIntermed><CNPJ></CNPJ><idCadIntTran>loja-01</idCadIntTran></infIntermed>"));
  EXPECT_EQ(id.Alertas(), QStringList{Alerta("YB02", "CNPJ", "CNPJ do Intermediador da Transação",
                                             QStringLiteral("Nenhum valor informado"))});
}

} // namespace test_writer_infadic
