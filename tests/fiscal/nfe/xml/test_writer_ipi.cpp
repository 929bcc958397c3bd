/*
 * Exercises the writer of the NF-e item's IPI and import tax groups, one table of cases after
 * another. A case fills the tax model inside a fresh TEscritorTeste, calls one of the
 * Gerar_Det_Imposto methods for item 0, then compares the resulting XML or child names, the alerts
 * gathered on the way, or both. In the expected XML, "-" stands for a group that was left out. The
 * model is shared between test and writer, and the IPI build writes a default cEnq back into it,
 * so values taken from the model before and after a build can differ.
 */
#include "EscritorTeste.h"

#include <functional>

namespace test_writer_ipi {

using namespace kit;
using namespace kit::nfe;

// Covers when the IPI group appears and which form it takes: document model, layout version, the
// option for untaxed codes, and the two value pairs. When vBC and pIPI sum above zero and so do
// qUnid and vUnid, the unit form is written and one alert reports the clash.
TEST(WriterIPI, ChoosesTheGroupByCodeAndValues)
{
  struct Caso {
    const char* nome;
    std::function<void(TEscritorTeste&)> preparo;
    QString xml;
    QStringList alertas;
    // Stays empty when no group is written. When one is written, an empty cEnq becomes "999" in
    // the model as well as in the XML, while a given code such as "12" is kept.
    QString cEnqDepois; // the model's cEnq after the build
    // The defaults below let a row stop early. Initialisation goes by position, so a row that
    // changes the option must also spell out the version and the model.
    double versao = 4.0;
    int modelo = 55;
    bool naoTributado = true; // GerarTagIPIparaNaoTributado
  };
  const auto cst = [](TpcnCstIpi c) { return [c](TEscritorTeste& t) { t.Imposto().IPI.CST = c; }; };
  // Fills the rate pair, whose sum is 100 + 10 = 110. Rows that add to it capture it by reference,
  // which holds because the table and the lambda live in the same test body.
  const auto porAliquota = [](TEscritorTeste& t) {
    TIPI& i = t.Imposto().IPI;
    i.CST = ipi50;
    i.vBC = 100;
    i.pIPI = 10;
    i.vIPI = 10;
  };
  const Caso casos[] = {
      {"NFC-e", porAliquota, "-", {}, "", 4.0, 65},
      {"untaxed, option off", cst(ipi52), "-", {}, "", 4.0, 55, false},
      {"untaxed, option on", cst(ipi52), "<IPI><cEnq>999</cEnq><IPINT><CST>52</CST></IPINT></IPI>", {}, "999"},
      {"taxed code 00 without values", cst(ipi00), "-", {}, ""},
      {"by rate", porAliquota,
       "<IPI><cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>100.00</vBC><pIPI>10.0000</pIPI><vIPI>10.00</vIPI>"
       "</IPITrib></IPI>",
       {}, "999"},
      {"by rate, layout 2.00", porAliquota,
       "<IPI><cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>100.00</vBC><pIPI>10.00</pIPI><vIPI>10.00</vIPI>"
       "</IPITrib></IPI>",
       {}, "999", 2.0},
      {"both pairs: the unit form wins",
       [&](TEscritorTeste& t) {
         porAliquota(t);
         // The unit pair now sums to 2 + 5 = 7 beside the rate pair's 110, so both count as filled
         // and the alert is due.
         t.Imposto().IPI.qUnid = 2;
         t.Imposto().IPI.vUnid = 5;
       },
       "<IPI><cEnq>999</cEnq><IPITrib><CST>50</CST><qUnid>2.0000</qUnid><vUnid>5.0000</vUnid><vIPI>10.00</vIPI>"
       "</IPITrib></IPI>",
       {Alerta("O07", "IPITrib", "IPI Tributável",
               "As TAG <vBC> e <pIPI> não podem ser informadas em conjunto com as TAG <qUnid> e <vUnid>")},
       "999"},
      // The package takes an enquadramento code of one to three characters and a seal count of twelve digits.
      {"producer, seal and a short code",
       [&](TEscritorTeste& t) {
         porAliquota(t);
         TIPI& i = t.Imposto().IPI;
         i.CNPJProd = "11222333000181";
         i.cSelo = "SELO1";
         // Twelve digits, too large for a 32-bit integer, so this also shows that the count comes
         // through whole.
         i.qSelo = 123456789012;
         i.cEnq = "12";
         // Set on purpose although the expected XML has no clEnq: layout 4.00 drops it without an
         // alert, while the 3.10 row at the end of the table writes it.
         i.clEnq = "ABC";
       },
       "<IPI><CNPJProd>11222333000181</CNPJProd><cSelo>SELO1</cSelo><qSelo>123456789012</qSelo><cEnq>12</cEnq>"
       "<IPITrib><CST>50</CST><vBC>100.00</vBC><pIPI>10.0000</pIPI><vIPI>10.00</vIPI></IPITrib></IPI>",
       {}, "12"},
      // Each pair counts by its sum: a quantity and a value per unit that cancel out leave the rate form.
      {"unit pair summing to zero",
       [&](TEscritorTeste& t) {
         porAliquota(t);
         t.Imposto().IPI.qUnid = 2;
         // 2 + (-2) = 0, so the unit pair counts as absent: the rate form is written, and no alert
         // speaks of both pairs.
         t.Imposto().IPI.vUnid = -2;
       },
       "<IPI><cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>100.00</vBC><pIPI>10.0000</pIPI><vIPI>10.00</vIPI>"
       "</IPITrib></IPI>",
       {}, "999"},
      {"rate pair summing to zero",
       [](TEscritorTeste& t) {
         TIPI& i = t.Imposto().IPI;
         i.CST = ipi50;
         i.vBC = 10;
         // 10 + (-10) = 0 makes the rate pair count as absent although both fields are filled, so
         // the unit form is written without the alert.
         i.pIPI = -10;
         i.qUnid = 2;
         i.vUnid = 5;
         i.vIPI = 10;
       },
       "<IPI><cEnq>999</cEnq><IPITrib><CST>50</CST><qUnid>2.0000</qUnid><vUnid>5.0000</vUnid><vIPI>10.00</vIPI>"
       "</IPITrib></IPI>",
       {}, "999"},
      {"by unit",
       [](TEscritorTeste& t) {
         TIPI& i = t.Imposto().IPI;
         i.CST = ipi50;
         i.qUnid = 2;
         i.vUnid = 5;
         i.vIPI = 10;
       },
       "<IPI><cEnq>999</cEnq><IPITrib><CST>50</CST><qUnid>2.0000</qUnid><vUnid>5.0000</vUnid><vIPI>10.00</vIPI>"
       "</IPITrib></IPI>",
       {}, "999"},
      {"class of cigarettes below 4.00",
       [&](TEscritorTeste& t) {
         porAliquota(t);
         t.Imposto().IPI.clEnq = "ABC";
       },
       "<IPI><clEnq>ABC</clEnq><cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>100.00</vBC><pIPI>10.0000</pIPI>"
       "<vIPI>10.00</vIPI></IPITrib></IPI>",
       {}, "999", 3.1},
  };
  for (const Caso& c : casos) {
    TEscritorTeste t(c.versao, c.modelo);
    // Must be set before the build, which decides by it whether an untaxed code yields a group.
    t.W.Opcoes().GerarTagIPIparaNaoTributado = c.naoTributado;
    c.preparo(t);
    TKitXmlNode* ipi = t.W.Gerar_Det_Imposto_IPI(0);
    EXPECT_EQ(Xml(ipi), c.xml) << c.nome;
    EXPECT_EQ(t.Alertas(), c.alertas) << c.nome;
    EXPECT_EQ(t.Imposto().IPI.cEnq, c.cEnqDepois) << c.nome;
    // Rows below 4.00 skip the order check, and a null node has nothing to check. One of the
    // skipped rows writes clEnq, an element the 4.00 rows do not have.
    if (ipi && c.versao >= 4.0) EXPECT_TRUE(NaOrdemDoPacote(ipi, "det/imposto/IPI")) << c.nome;
  }
}

// The import tax group is written when the CFOP begins with 3, even with every value zero, or when
// at least one of the four values is above zero. Once written, it carries all four elements, zeros
// included.
TEST(WriterIPI, ImportTax)
{
  struct Caso {
    const char* nome;
    QString CFOP;
    Currency vII;
    QString xml;
    // These come after the XML so that most rows can omit them. The order is base, customs costs,
    // IOF: "0, 3" at the end of a row sets the customs costs alone.
    Currency vBc = 0, vDespAdu = 0, vIOF = 0;
  };
  const Caso casos[] = {
      {"import without values", "3102", 0,
       "<II><vBC>0.00</vBC><vDespAdu>0.00</vDespAdu><vII>0.00</vII><vIOF>0.00</vIOF></II>"},
      {"domestic without values", "5102", 0, "-"},
      {"domestic holding a 3 further on", "5403", 0, "-"},
      {"domestic with a value", "5102", 5,
       "<II><vBC>0.00</vBC><vDespAdu>0.00</vDespAdu><vII>5.00</vII><vIOF>0.00</vIOF></II>"},
      {"domestic with a base", "5102", 0,
       "<II><vBC>7.00</vBC><vDespAdu>0.00</vDespAdu><vII>0.00</vII><vIOF>0.00</vIOF></II>", 7},
      {"domestic with customs costs", "5102", 0,
       "<II><vBC>0.00</vBC><vDespAdu>3.00</vDespAdu><vII>0.00</vII><vIOF>0.00</vIOF></II>", 0, 3},
      {"domestic with IOF", "5102", 0,
       "<II><vBC>0.00</vBC><vDespAdu>0.00</vDespAdu><vII>0.00</vII><vIOF>1.50</vIOF></II>", 0, 0, Currency(1.5)},
      // Only values above zero call for the group.
      {"domestic with values below zero", "5102", -1, "-", -2, -3, -4},
  };
  for (const Caso& c : casos) {
    TEscritorTeste t;
    // The first digit decides: "3102" calls for the group, while "5403" does not, although it
    // holds a 3 in third place.
    t.Prod().CFOP = c.CFOP;
    t.Imposto().II.vII = c.vII;
    t.Imposto().II.vBc = c.vBc;
    t.Imposto().II.vDespAdu = c.vDespAdu;
    t.Imposto().II.vIOF = c.vIOF;
    EXPECT_EQ(Xml(t.W.Gerar_Det_Imposto_II(0)), c.xml) << c.nome;
    EXPECT_TRUE(t.Alertas().isEmpty()) << c.nome;
  }
}

// A service item takes the IPI before its ISSQN from layout 3.00 on, and never the import tax.
TEST(WriterIPI, AServiceItemTakesTheIpiFromLayout300)
{
  // The expected names are in document order, and the lists are compared whole, so an ISSQN ahead
  // of the IPI would fail as surely as a missing group.
  const struct {
    double versao;
    QStringList grupos;
  } casos[] = {{2.0, {"ISSQN"}}, {3.0, {"IPI", "ISSQN"}}, {4.0, {"IPI", "ISSQN"}}};
  for (const auto& c : casos) {
    TEscritorTeste t(c.versao, 55);
    TImposto& imp = t.Imposto();
    imp.ISSQN.cSitTrib = ISSQNcSitTribNORMAL;
    imp.ISSQN.vBC = 10;
    imp.ISSQN.vAliq = 2;
    imp.ISSQN.vISSQN = Currency(0.2);
    imp.ISSQN.cMunFG = 3550308;
    imp.IPI.CST = ipi50;
    imp.IPI.vBC = 100;
    imp.IPI.pIPI = 10;
    imp.IPI.vIPI = 10;
    // A value above zero would bring the import tax group into a goods item, so its absence here
    // comes from the item being a service.
    imp.II.vII = 1;
    QStringList grupos = Filhos(t.W.Gerar_Det_Imposto(0));
    // Other children of the tax element are dropped so that they cannot disturb the comparison. II
    // stays in the filter so that it would show up if it were written.
    grupos.removeIf([](const QString& g) { return g != u"IPI" && g != u"ISSQN" && g != u"II"; });
    EXPECT_EQ(grupos, c.grupos) << c.versao;
  }
}

// Each of the fourteen codes takes its own element: the four taxed ones IPITrib, the ten others IPINT, which
// the option leaves out.
TEST(WriterIPI, EveryTaxSituationCodeTakesItsElement)
{
  // The flag is written by hand for each code rather than worked out, so the table checks the
  // writer's own split between IPITrib and IPINT.
  const struct {
    TpcnCstIpi cst;
    bool tributado;
  } codigos[] = {{ipi00, true},  {ipi49, true},  {ipi50, true},  {ipi99, true},  {ipi01, false},
                 {ipi02, false}, {ipi03, false}, {ipi04, false}, {ipi05, false}, {ipi51, false},
                 {ipi52, false}, {ipi53, false}, {ipi54, false}, {ipi55, false}};
  // Fourteen codes with the option on and off make 28 builds. The option may change the result of
  // untaxed codes alone.
  for (const auto& c : codigos)
    for (const bool opcao : {true, false}) {
      TEscritorTeste t;
      t.W.Opcoes().GerarTagIPIparaNaoTributado = opcao;
      TIPI& i = t.Imposto().IPI;
      i.CST = c.cst;
      // Code 00 would lose its group without values, so every code gets the same ones. For the
      // untaxed codes they must leave no trace: IPINT holds nothing but the CST.
      i.vBC = 100;
      i.pIPI = 10;
      i.vIPI = 10;
      const QString codigo = CstIpiToStr(c.cst);
      const QString esperado =
          !c.tributado && !opcao ? QStringLiteral("-")
          : c.tributado ? "<IPI><cEnq>999</cEnq><IPITrib><CST>" + codigo +
                              "</CST><vBC>100.00</vBC><pIPI>10.0000</pIPI><vIPI>10.00</vIPI></IPITrib></IPI>"
                        : "<IPI><cEnq>999</cEnq><IPINT><CST>" + codigo + "</CST></IPINT></IPI>";
      EXPECT_EQ(Xml(t.W.Gerar_Det_Imposto_IPI(0)), esperado) << qPrintable(codigo) << " option " << opcao;
    }
}

// Only code 00 with no enquadramento code and every value zero leaves the group out: any one of them
// brings it back.
TEST(WriterIPI, LeftOutOnlyWithoutCodeAndValues)
{
  const struct {
    const char* nome;
    std::function<void(TIPI&)> preparo;
    // Null means that the whole group is expected to be missing. With neither pair filled the rate
    // form is the fallback, while a quantity or a unit value alone, summing to 1, is enough to
    // switch to the unit form.
    const char* trib; // IPITrib's children after CST
  } casos[] = {
      {"nothing", [](TIPI&) {}, nullptr},
      {"an enquadramento code", [](TIPI& i) { i.cEnq = "123"; },
       "<vBC>0.00</vBC><pIPI>0.0000</pIPI><vIPI>0.00</vIPI>"},
      {"another taxed code", [](TIPI& i) { i.CST = ipi50; }, "<vBC>0.00</vBC><pIPI>0.0000</pIPI><vIPI>0.00</vIPI>"},
      {"a base", [](TIPI& i) { i.vBC = 1; }, "<vBC>1.00</vBC><pIPI>0.0000</pIPI><vIPI>0.00</vIPI>"},
      {"a rate", [](TIPI& i) { i.pIPI = 1; }, "<vBC>0.00</vBC><pIPI>1.0000</pIPI><vIPI>0.00</vIPI>"},
      {"a tax value", [](TIPI& i) { i.vIPI = 1; }, "<vBC>0.00</vBC><pIPI>0.0000</pIPI><vIPI>1.00</vIPI>"},
      {"a quantity", [](TIPI& i) { i.qUnid = 1; }, "<qUnid>1.0000</qUnid><vUnid>0.0000</vUnid><vIPI>0.00</vIPI>"},
      {"a value per unit", [](TIPI& i) { i.vUnid = 1; },
       "<qUnid>0.0000</qUnid><vUnid>1.0000</vUnid><vIPI>0.00</vIPI>"},
  };
  for (const auto& c : casos) {
    TEscritorTeste t;
    TIPI& i = t.Imposto().IPI;
    i.CST = ipi00;
    c.preparo(i);
    // Worked out before the build, because i refers to the model itself and the writer fills an
    // empty cEnq there. Read afterwards, it would compare the writer's result with itself.
    const QString cEnq = i.cEnq.isEmpty() ? QStringLiteral("999") : i.cEnq;
    const QString esperado = c.trib ? "<IPI><cEnq>" + cEnq + "</cEnq><IPITrib><CST>" + CstIpiToStr(i.CST) + "</CST>" +
                                          QLatin1String(c.trib) + "</IPITrib></IPI>"
                                    : QStringLiteral("-");
    EXPECT_EQ(Xml(t.W.Gerar_Det_Imposto_IPI(0)), esperado) << c.nome;
    // A group left out must also leave the model untouched, so cEnq is still empty in that row.
    EXPECT_EQ(i.cEnq, c.trib ? cEnq : QString()) << c.nome;
    EXPECT_TRUE(t.Alertas().isEmpty()) << c.nome << ": " << qPrintable(t.Alertas().join('|'));
  }
}

// Every field too wide is still written and reported under its own ID, tag and description; the rate takes
// five characters below layout 3.10 and seven from it.
TEST(WriterIPI, EveryFieldReportsUnderItsIdAndDescription)
{
  // Ten to the thirteenth has fourteen whole digits, one more than the thirteen the widest value
  // fields allow, so it is too wide for each Currency field used here.
  const Currency largo(int64_t(10000000000000));
  const QString maior = QStringLiteral("Tamanho maior que o máximo permitido [%1]");
  const QString l = QStringLiteral("10000000000000");
  {
    // Layout 3.10 is used because clEnq is not written at 4.00 and so could not be reported there.
    TEscritorTeste t(3.1);
    TIPI& i = t.Imposto().IPI;
    i.CST = ipi50;
    // Each text or count below exceeds its limit: fifteen characters for a CNPJ of fourteen,
    // thirteen digits for a seal count of twelve, four characters for a cEnq of three.
    i.clEnq = "ABCDEF";
    i.CNPJProd = "112223330001810";
    i.cSelo = QString(61, QLatin1Char('S'));
    i.qSelo = 1234567890123;
    i.cEnq = "1234";
    i.vBC = largo;
    i.pIPI = largo;
    i.vIPI = largo;
    // A fatal check: on null it ends the whole test, as the alerts would mean little without a
    // group. The list below follows the order in which the elements are written.
    ASSERT_NE(t.W.Gerar_Det_Imposto_IPI(0), nullptr);
    EXPECT_EQ(t.Alertas(),
              QStringList({Alerta("O02", "clEnq", "Classe de enquadramento do IPI para Cigarros e Bebidas",
                                  maior.arg("ABCDEF")),
                           Alerta("O03", "CNPJProd", "CNPJ do produtor da mercadoria, quando diferente do emitente",
                                  maior.arg("112223330001810")),
                           Alerta("O04", "cSelo", "Código do selo", maior.arg(QString(61, QLatin1Char('S')))),
                           Alerta("O05", "qSelo", "Quantidade de selo de controle", maior.arg("1234567890123")),
                           Alerta("O06", "cEnq", "Código de Enquadramento Legal do IPI", maior.arg("1234")),
                           Alerta("O10", "vBC", "Valor da BC do ICMS", maior.arg(l)),
                           Alerta("O13", "pIPI", "Alíquota do IPI", maior.arg(l)),
                           Alerta("O14", "vIPI", "Valor do Imposto sobre Produtos Industrializados", maior.arg(l))}));
  }
  {
    // The unit fields need a build of their own, since the rate and unit forms exclude each other.
    // The rate pair stays at zero, which keeps the alert about both pairs out of the list.
    TEscritorTeste t;
    TIPI& i = t.Imposto().IPI;
    i.CST = ipi50;
    i.qUnid = largo;
    i.vUnid = largo;
    i.vIPI = 1;
    ASSERT_NE(t.W.Gerar_Det_Imposto_IPI(0), nullptr);
    EXPECT_EQ(t.Alertas(),
              QStringList({Alerta("O11", "qUnid",
                                  "Quantidade total na unidade padrão para tributação (somente para os produtos "
                                  "tributados por unidade)",
                                  maior.arg(l)),
                           Alerta("O12", "vUnid", "Valor por Unidade Tributável", maior.arg(l))}));
  }
  for (const double versao : {2.0, 4.0}) {
    TEscritorTeste t(versao);
    TIPI& i = t.Imposto().IPI;
    i.CST = ipi50;
    i.vBC = 100;
    // One above the largest whole part at either layout: 1000.00 has six digits against five, and
    // 1000.0000 has eight against seven. The point is not counted.
    i.pIPI = 1000;
    ASSERT_NE(t.W.Gerar_Det_Imposto_IPI(0), nullptr);
    EXPECT_EQ(t.Alertas(), QStringList{Alerta("O13", "pIPI", "Alíquota do IPI", maior.arg("1000"))}) << versao;
    // Emptied so that the second build with the same model is judged by its own alerts alone.
    t.Alertas().clear();
    // The largest rate that fits: 999.99 uses the five digits with two decimals, 999.9999 the
    // seven with four.
    i.pIPI = versao < 3.1 ? 999.99 : 999.9999;
    t.W.Gerar_Det_Imposto_IPI(0);
    EXPECT_TRUE(t.Alertas().isEmpty()) << versao << ": " << qPrintable(t.Alertas().join('|'));
  }
  // A code outside the table is no taxed code: IPINT with an empty CST, reported under its own ID.
  {
    TEscritorTeste t;
    TIPI& i = t.Imposto().IPI;
    // The option is not set here, so the expected IPINT also relies on the fixture having it on by
    // default.
    i.CST = TpcnCstIpi(200);
    i.vBC = 100;
    EXPECT_EQ(Xml(t.W.Gerar_Det_Imposto_IPI(0)), "<IPI><cEnq>999</cEnq><IPINT><CST></CST></IPINT></IPI>");
    EXPECT_EQ(t.Alertas(), QStringList{Alerta("O09", "CST", "Código da situação tributária", "Nenhum valor informado")});
  }
  {
    TEscritorTeste t;
    TII& ii = t.Imposto().II;
    // No CFOP is needed, as values above zero call for the group by themselves.
    ii.vBc = ii.vDespAdu = ii.vII = ii.vIOF = largo;
    ASSERT_NE(t.W.Gerar_Det_Imposto_II(0), nullptr);
    EXPECT_EQ(t.Alertas(),
              QStringList({Alerta("P02", "vBC", "Valor da BC do ICMS", maior.arg(l)),
                           Alerta("P03", "vDespAdu", "Valor das despesas aduaneiras", maior.arg(l)),
                           Alerta("P04", "vII", "Valor do Imposto de Importação", maior.arg(l)),
                           Alerta("P04", "vIOF", "Valor do Imposto sobre operações Financeiras", maior.arg(l))}));
  }
}

// Each value field takes up to its own count of whole digits: the largest value goes without an alert, the
// next one is reported under the field's ID, tag and description. A producer CNPJ short of 14 is reported too.
TEST(WriterIPI, EachValueFieldTakesItsOwnSize)
{
  using Poe = void (*)(TImposto&, Currency);
  const struct {
    const char *id, *tag, *descr;
    int digitos; // whole digits allowed
    // The decimals do not count towards this number, so the limit under test is a power of ten.
    Poe poe;
    bool ii; // the import tax group, else the IPI
  } casos[] = {
      {"O10", "vBC", "Valor da BC do ICMS", 13, [](TImposto& m, Currency v) { m.IPI.vBC = v; }, false},
      {"O14", "vIPI", "Valor do Imposto sobre Produtos Industrializados", 13,
       [](TImposto& m, Currency v) { m.IPI.vIPI = v; }, false},
      {"O11", "qUnid",
       "Quantidade total na unidade padrão para tributação (somente para os produtos tributados por unidade)", 12,
       [](TImposto& m, Currency v) { m.IPI.qUnid = v; }, false},
      {"O12", "vUnid", "Valor por Unidade Tributável", 11, [](TImposto& m, Currency v) { m.IPI.vUnid = v; }, false},
      {"P02", "vBC", "Valor da BC do ICMS", 13, [](TImposto& m, Currency v) { m.II.vBc = v; }, true},
      {"P03", "vDespAdu", "Valor das despesas aduaneiras", 13, [](TImposto& m, Currency v) { m.II.vDespAdu = v; },
       true},
      {"P04", "vII", "Valor do Imposto de Importação", 13, [](TImposto& m, Currency v) { m.II.vII = v; }, true},
      {"P04", "vIOF", "Valor do Imposto sobre operações Financeiras", 13,
       [](TImposto& m, Currency v) { m.II.vIOF = v; }, true},
  };
  for (const auto& c : casos) {
    // Becomes ten to the power of digitos, the smallest value that is too wide. For vUnid, with
    // eleven digits, 99999999999 passes and 100000000000 is reported.
    int64_t limite = 1;
    for (int d = 0; d < c.digitos; ++d) limite *= 10;
    for (const int64_t valor : {limite - 1, limite}) {
      TEscritorTeste t;
      // Code 50 makes the IPI group appear whichever single field the row fills. The import tax
      // rows need no such help, since their one value is above zero.
      t.Imposto().IPI.CST = ipi50;
      c.poe(t.Imposto(), Currency(valor));
      ASSERT_NE(c.ii ? t.W.Gerar_Det_Imposto_II(0) : t.W.Gerar_Det_Imposto_IPI(0), nullptr) << c.tag;
      const QStringList esperado =
          valor < limite ? QStringList()
                         : QStringList{Alerta(c.id, c.tag, c.descr,
                                              QStringLiteral("Tamanho maior que o máximo permitido [%1]").arg(valor))};
      EXPECT_EQ(t.Alertas(), esperado) << c.id << " " << c.tag << " " << valor;
    }
  }
  TEscritorTeste t;
  t.Imposto().IPI.CST = ipi50;
  t.Imposto().IPI.vBC = 1;
  // Thirteen digits, one short. This gives the alert for a value below the minimum, where the
  // fifteen-digit CNPJ of the previous test gives the one for a value above the maximum.
  t.Imposto().IPI.CNPJProd = "1122233300018";
  ASSERT_NE(t.W.Gerar_Det_Imposto_IPI(0), nullptr);
  EXPECT_EQ(t.Alertas(), QStringList{Alerta("O03", "CNPJProd", "CNPJ do produtor da mercadoria, quando diferente do emitente",
                                            "Tamanho menor que o mínimo permitido [1122233300018]")});
}

} // namespace test_writer_ipi
