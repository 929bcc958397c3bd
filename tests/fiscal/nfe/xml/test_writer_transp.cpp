/*
 * Checks the transport group of the document: freight modality, carrier, withheld ICMS, vehicle,
 * trailers, wagon, ferry and volumes. The tests fill NFe.Transp in a fixture, call Gerar_Transp or
 * the method of one part, and compare the XML, then the alerts gathered by that writer. An alert
 * does not stop the writing: a bad value is normally written and reported as well. Several cases
 * turn on the difference between a value as held, which is what gets checked, and the trimmed or
 * digits-only form that gets written.
 */
#include "EscritorTeste.h"

#include <QRegularExpression>

#include <functional>

namespace test_writer_transp {

using namespace kit;
using namespace kit::nfe;

namespace {

// The closing texts that the expected alerts share: one for a value that fails its check, one for
// a required value that is missing.
const QString kInvalido = QStringLiteral("Conteúdo inválido");
const QString kNenhum = QStringLiteral("Nenhum valor informado");

} // namespace

TEST(WriterTransp, EmptyTransportHasTheFreightModalityOnly)
{
  TEscritorTeste t(4.0, 65);
  // The modality is written as its code, here 9, and not as its position among the constants. It
  // is the one child written even when nothing else is filled.
  t.NFe.Transp.modFrete = mfSemFrete;
  EXPECT_EQ(Xml(t.W.Gerar_Transp()), QStringLiteral("<transp><modFrete>9</modFrete></transp>"));
  TEscritorTeste padrao;
  EXPECT_EQ(Xml(padrao.W.Gerar_Transp()), QStringLiteral("<transp><modFrete>0</modFrete></transp>"));
  EXPECT_EQ(padrao.Alertas(), QStringList());
}

// Each row fills a carrier and gives the element and alerts expected from it. The rows combine
// three questions: whether the group is opened, what form each value is written in, and which form
// is checked. "-" means no element, while an empty transporta element means that the group was
// opened but its one value wrote nothing.
TEST(WriterTransp, Carrier)
{
  struct Caso {
    const char* nome;
    // Goes into ValidarInscricoes, which governs the state registration alone. The checks of CNPJ,
    // CPF and state code run with it off too, as rows with false here and an alert show.
    bool validar;
    std::function<void(TTransporta&)> preparo;
    QString xml;
    QStringList alertas;
  };
  const Caso casos[] = {
      {"exempt registration, with blanks", true,
       [](TTransporta& c) {
         // The punctuation is dropped and the 14 digits left are written as CNPJ; the next row has
         // 11 digits and becomes a CPF.
         c.CNPJCPF = "11.222.333/0001-81";
         c.xNome = "Transportes Ltda";
         // The blanks around the word are dropped in the output, and the exemption passes the
         // check although the option is on.
         c.IE = " ISENTO ";
         c.UF = "SP";
       },
       "<transporta><CNPJ>11222333000181</CNPJ><xNome>Transportes Ltda</xNome><IE>ISENTO</IE><UF>SP</UF>"
       "</transporta>",
       {}},
      {"registration written as its digits and checked", true,
       [](TTransporta& c) {
         c.CNPJCPF = "123.456.789-09";
         c.IE = "110.042.490.114";
         c.UF = "SP";
       },
       "<transporta><CPF>12345678909</CPF><IE>110042490114</IE><UF>SP</UF></transporta>", {}},
      {"a wrong registration is an alert only when checks are on", true,
       [](TTransporta& c) {
         // Differs from the valid number of the row above in its last digit. It is written all the
         // same, and the alert is the only sign of the failure.
         c.IE = "110.042.490.115";
         c.UF = "SP";
       },
       "<transporta><IE>110042490115</IE><UF>SP</UF></transporta>",
       {Alerta("X07", "IE", "Inscrição Estadual", kInvalido)}},
      {"the registration is checked in the carrier's own state", true,
       [](TTransporta& c) {
         // The number accepted for SP two rows above is refused once the state is RJ, so the UF
         // field takes part in the check of the registration.
         c.IE = "110.042.490.114";
         c.UF = "RJ";
       },
       "<transporta><IE>110042490114</IE><UF>RJ</UF></transporta>",
       {Alerta("X07", "IE", "Inscrição Estadual", kInvalido)}},
      {"same without checks", false,
       [](TTransporta& c) {
         c.IE = "110.042.490.115";
         c.UF = "SP";
       },
       "<transporta><IE>110042490115</IE><UF>SP</UF></transporta>", {}},
      {"registration without digits writes nothing; unknown state", false,
       [](TTransporta& c) {
         // Without digits there is nothing to write, so the IE element is missing. The unknown
         // state is both written and reported, even with the option off.
         c.IE = "NAO TEM";
         c.xMun = "Campinas";
         c.UF = "XX";
       },
       "<transporta><xMun>Campinas</xMun><UF>XX</UF></transporta>", {Alerta("X10", "UF", "Sigla da UF", kInvalido)}},
      {"blank state writes no UF", true,
       [](TTransporta& c) {
         // The address opens the group. A state of blanks leaves no UF element here and raises no
         // alert either, unlike the vehicle and trailer states tested further down.
         c.xEnder = "Rua A, 1";
         c.UF = "  ";
       },
       "<transporta><xEnder>Rua A, 1</xEnder></transporta>", {}},
      {"blanks only", true, [](TTransporta& c) { c.xNome = "   "; }, "-", {}},
      {"a document of blanks writes no CNPJ or CPF", false,
       [](TTransporta& c) {
         c.CNPJCPF = "   ";
         c.xNome = "Transportes Ltda";
       },
       "<transporta><xNome>Transportes Ltda</xNome></transporta>", {}},
      {"exemption in lower case is no exemption", false, [](TTransporta& c) { c.IE = "isento"; }, "<transporta></transporta>",
       {}},
      // The check is given the registration as held, not its digits: the lower-case word passes it.
      {"the registration checked as held", true,
       [](TTransporta& c) {
         c.IE = "isento";
         c.UF = "SP";
       },
       "<transporta><UF>SP</UF></transporta>", {}},
      // Blanks are a registration held: they are checked, and no digits are written.
      {"a registration of blanks is checked", true,
       [](TTransporta& c) {
         c.IE = "  ";
         c.UF = "SP";
       },
       "<transporta><UF>SP</UF></transporta>", {Alerta("X07", "IE", "Inscrição Estadual", kInvalido)}},
      {"a short CPF is filled with zeros", false, [](TTransporta& c) { c.CNPJCPF = "191"; },
       "<transporta><CPF>00000000191</CPF></transporta>", {}},
      {"a CPF that fails its check, under its own ID", false, [](TTransporta& c) { c.CNPJCPF = "11144477736"; },
       "<transporta><CPF>11144477736</CPF></transporta>", {Alerta("X05", "CPF", "CPF", kInvalido)}},
      {"a short CNPJ is filled with zeros and checked under its own ID", false,
       [](TTransporta& c) { c.CNPJCPF = "1222333000189"; }, "<transporta><CNPJ>01222333000189</CNPJ></transporta>",
       {Alerta("X04", "CNPJ", "CNPJ", kInvalido)}},
      {"the state alone", false, [](TTransporta& c) { c.UF = "RJ"; }, "<transporta><UF>RJ</UF></transporta>", {}},
      // The state is written trimmed but checked as held.
      {"a state within blanks", false, [](TTransporta& c) { c.UF = " SP "; }, "<transporta><UF>SP</UF></transporta>",
       {Alerta("X10", "UF", "Sigla da UF", kInvalido)}},
  };
  for (const Caso& c : casos) {
    TEscritorTeste t;
    // Has to be set before the carrier is written, because the check happens during the writing.
    t.W.Opcoes().ValidarInscricoes = c.validar;
    c.preparo(t.NFe.Transp.Transporta);
    TKitXmlNode* g = t.W.Gerar_Transp_Transporta();
    EXPECT_EQ(Xml(g), c.xml) << c.nome;
    EXPECT_EQ(t.Alertas(), c.alertas) << c.nome;
    // The row made of blanks gives no node, so the order is checked only where there is an
    // element.
    if (g) {
      EXPECT_TRUE(NaOrdemDoPacote(g, QStringLiteral("transporta"))) << c.nome;
    }
  }
}

TEST(WriterTransp, WithheldIcmsOfTheService)
{
  {
    TEscritorTeste t;
    // The municipality alone opens the group. The four amounts then appear as 0.00 and the CFOP as
    // an empty element.
    t.NFe.Transp.retTransp.cMunFG = 3550308;
    EXPECT_EQ(Xml(t.W.Gerar_Transp_RetTransp()),
              QStringLiteral("<retTransp><vServ>0.00</vServ><vBCRet>0.00</vBCRet><pICMSRet>0.00</pICMSRet>"
                             "<vICMSRet>0.00</vICMSRet><CFOP></CFOP><cMunFG>3550308</cMunFG></retTransp>"));
    // One empty CFOP raises two alerts under the same ID: first the check of its content, then the
    // one for a required value that is missing. Both are expected, in this order.
    EXPECT_EQ(t.Alertas(), QStringList({Alerta("X16", "CFOP", "CFOP", kInvalido), Alerta("X16", "CFOP", "CFOP", kNenhum)}));
  }
  // The municipality is checked whatever the registration option says.
  for (const bool validar : {false, true}) {
    // A fixture for each setting of the option, so the single alert expected below belongs to this
    // pass.
    TEscritorTeste t;
    t.W.Opcoes().ValidarInscricoes = validar;
    TretTransp& r = t.NFe.Transp.retTransp;
    r.vServ = Currency(100);
    r.vBCRet = Currency(100);
    r.pICMSRet = Currency(12);
    r.vICMSRet = Currency(12);
    // Written as its digits, 5353, and accepted without an alert in that punctuated form.
    r.CFOP = "5.353";
    // Only the last digit differs from 3550308, the code accepted above. That digit is a check
    // digit, so the change makes the code invalid.
    r.cMunFG = 3550307;
    TKitXmlNode* g = t.W.Gerar_Transp_RetTransp();
    EXPECT_EQ(Xml(g), QStringLiteral("<retTransp><vServ>100.00</vServ><vBCRet>100.00</vBCRet><pICMSRet>12.00</pICMSRet>"
                                     "<vICMSRet>12.00</vICMSRet><CFOP>5353</CFOP><cMunFG>3550307</cMunFG></retTransp>"));
    EXPECT_EQ(t.Alertas(), QStringList{Alerta("X17", "cMunFG", "Código do Município FG", kInvalido)}) << validar;
    EXPECT_TRUE(NaOrdemDoPacote(g, QStringLiteral("retTransp")));
  }
  // Negative values and a blank CFOP count as nothing.
  TEscritorTeste vazio;
  vazio.NFe.Transp.retTransp.vServ = Currency(-1);
  vazio.NFe.Transp.retTransp.CFOP = "  ";
  // A negative code does not open the group either, so all three assignments together still give
  // no element.
  vazio.NFe.Transp.retTransp.cMunFG = -1;
  EXPECT_EQ(Xml(vazio.W.Gerar_Transp_RetTransp()), QStringLiteral("-"));
}

TEST(WriterTransp, VehicleTrailersAndVolumes)
{
  TEscritorTeste t;
  TTransp& tr = t.NFe.Transp;
  tr.modFrete = mfContaDestinatario;
  tr.veicTransp.placa = "ABC1D23";
  tr.veicTransp.UF = "sp";
  tr.veicTransp.RNTC = "123";
  // One trailer more than the limit of five. All six are written and the excess is reported by a
  // single alert. Only the first has a state, so the others write the plate alone.
  for (int i = 0; i < 6; ++i) {
    TReboqueCollectionItem& r = *tr.Reboque.New();
    r.placa = "XYZ0000";
    r.UF = i == 0 ? "PR" : "";
  }
  tr.vagao = "V1";
  TVolCollectionItem& v = *tr.Vol.New();
  // The quantity is written even at zero, whereas the empty texts of the same volume leave no
  // element.
  v.qVol = 0;
  v.esp = "CAIXA";
  // The raw value counts ten-thousandths: 12345 is 1.2345, and the weight's three decimals make it
  // 1.235.
  v.pesoL = Currency::FromRaw(12345);
  v.Lacres.New()->nLacre = "L1";
  // A second seal with no number. It is not skipped: it writes its group with an empty nLacre and
  // raises the alert for a missing value.
  v.Lacres.New();
  TVolCollectionItem& muitos = *tr.Vol.New();
  muitos.qVol = 123456789012345; // 15 digits
  muitos.pesoB = Currency(2);

  TKitXmlNode* g = t.W.Gerar_Transp();
  EXPECT_EQ(Filhos(g), QStringList({"modFrete", "veicTransp", "reboque", "reboque", "reboque", "reboque", "reboque",
                                    "reboque", "vagao", "vol", "vol"}));
  const QString xml = Xml(g);
  // The state in lower case is written as it stands, "sp", and reported as invalid, so the writer
  // does not change the case of what it is given.
  EXPECT_TRUE(xml.startsWith(QStringLiteral(
      "<transp><modFrete>1</modFrete><veicTransp><placa>ABC1D23</placa><UF>sp</UF><RNTC>123</RNTC></veicTransp>"
      "<reboque><placa>XYZ0000</placa><UF>PR</UF></reboque><reboque><placa>XYZ0000</placa></reboque>")))
      << xml.toStdString();
  EXPECT_TRUE(xml.endsWith(QStringLiteral(
      "<vagao>V1</vagao><vol><qVol>0</qVol><esp>CAIXA</esp><pesoL>1.235</pesoL><lacres><nLacre>L1</nLacre></lacres>"
      "<lacres><nLacre></nLacre></lacres></vol><vol><qVol>123456789012345</qVol><pesoB>2.000</pesoB></vol></transp>")))
      << xml.toStdString();
  // The three alerts come in writing order. The 15-digit quantity of the second volume is absent
  // from the list, so that width is still accepted.
  EXPECT_EQ(t.Alertas(), QStringList({Alerta("X20", "UF", "Sigla da UF", kInvalido),
                                      AlertaOcorrencias("X22", "reboque", "Reboque", 5),
                                      Alerta("X34", "nLacre", "Número dos Lacres", kNenhum)}));
}

// Every group of the transport in its place; vehicle, wagon and ferry do not exclude one another.
TEST(WriterTransp, EveryGroupInItsOrder)
{
  TEscritorTeste t;
  TTransp& tr = t.NFe.Transp;
  tr.Transporta.xNome = "Transportes Ltda";
  // Filled with valid values, but the alerts are not compared here; this test looks only at which
  // children appear and in what order.
  tr.retTransp.vServ = Currency(10);
  tr.retTransp.CFOP = "5353";
  tr.retTransp.cMunFG = 3550308;
  tr.veicTransp.placa = "ABC1D23";
  tr.Reboque.New()->placa = "XYZ0000";
  tr.vagao = "V1";
  tr.balsa = "B1";
  tr.Vol.New()->qVol = 1;
  EXPECT_EQ(Filhos(t.W.Gerar_Transp()), QStringList({"modFrete", "transporta", "retTransp", "veicTransp", "reboque",
                                                     "vagao", "balsa", "vol"}));
}

TEST(WriterTransp, TrailerStateIsCheckedAndTheFerryWritten)
{
  TEscritorTeste t;
  TReboqueCollectionItem& r = *t.NFe.Transp.Reboque.New();
  r.placa = "XYZ0000";
  // The unknown state is written and reported under X24, the trailer's own ID, not the X20 of the
  // vehicle.
  r.UF = "XX";
  t.NFe.Transp.balsa = "B1";
  t.NFe.Transp.veicTransp.placa = "   "; // blanks: no vehicle
  EXPECT_EQ(Xml(t.W.Gerar_Transp()), QStringLiteral("<transp><modFrete>0</modFrete><reboque><placa>XYZ0000</placa>"
                                                    "<UF>XX</UF></reboque><balsa>B1</balsa></transp>"));
  EXPECT_EQ(t.Alertas(), QStringList{Alerta("X24", "UF", "Sigla da UF", kInvalido)});
}

// A vehicle without a state writes none and its state is not checked; a state of blanks is, for a trailer too.
TEST(WriterTransp, AVehicleWithoutStateIsNotChecked)
{
  TEscritorTeste t;
  t.NFe.Transp.veicTransp.placa = "ABC1D23";
  t.NFe.Transp.veicTransp.RNTC = "123";
  EXPECT_EQ(Xml(t.W.Gerar_Transp_VeicTransp()),
            QStringLiteral("<veicTransp><placa>ABC1D23</placa><RNTC>123</RNTC></veicTransp>"));
  EXPECT_EQ(t.Alertas(), QStringList());
  // A state of blanks is not empty: it is checked, and fails.
  TEscritorTeste brancos;
  brancos.NFe.Transp.veicTransp.placa = "ABC1D23";
  brancos.NFe.Transp.veicTransp.UF = "  ";
  brancos.W.Gerar_Transp_VeicTransp();
  // Keeps only the alerts that mention X20, so others raised for this sparsely filled vehicle do
  // not matter. The same is done below with X24 for the trailer.
  EXPECT_EQ(brancos.Alertas().filter(QStringLiteral("X20")), QStringList{Alerta("X20", "UF", "Sigla da UF", kInvalido)});
  TEscritorTeste reboque;
  TReboqueCollectionItem& r = *reboque.NFe.Transp.Reboque.New();
  r.placa = "XYZ0000";
  r.UF = "  ";
  reboque.W.Gerar_Transp_Reboque();
  EXPECT_EQ(reboque.Alertas().filter(QStringLiteral("X24")), QStringList{Alerta("X24", "UF", "Sigla da UF", kInvalido)});
}

// Each of the values of the withheld ICMS and of the vehicle brings its group alone; five trailers are
// within the limit.
TEST(WriterTransp, EachValueBringsItsGroup)
{
  struct Caso {
    const char* nome;
    // Fills one value in an otherwise empty transport, so the group that appears can only come
    // from that value.
    std::function<void(TTransp&)> preparo;
    QStringList filhos;
  };
  const Caso casos[] = {
      {"service value", [](TTransp& t) { t.retTransp.vServ = Currency(1); }, {"modFrete", "retTransp"}},
      {"withheld base", [](TTransp& t) { t.retTransp.vBCRet = Currency(1); }, {"modFrete", "retTransp"}},
      {"withheld rate", [](TTransp& t) { t.retTransp.pICMSRet = Currency(1); }, {"modFrete", "retTransp"}},
      {"withheld ICMS", [](TTransp& t) { t.retTransp.vICMSRet = Currency(1); }, {"modFrete", "retTransp"}},
      {"CFOP", [](TTransp& t) { t.retTransp.CFOP = "5353"; }, {"modFrete", "retTransp"}},
      {"negative values", [](TTransp& t) { t.retTransp.vBCRet = t.retTransp.pICMSRet = t.retTransp.vICMSRet = Currency(-1); },
       {"modFrete"}},
      {"vehicle state", [](TTransp& t) { t.veicTransp.UF = "SP"; }, {"modFrete", "veicTransp"}},
      {"vehicle registration", [](TTransp& t) { t.veicTransp.RNTC = "123"; }, {"modFrete", "veicTransp"}},
      {"vehicle blanks", [](TTransp& t) { t.veicTransp.UF = t.veicTransp.RNTC = "  "; }, {"modFrete"}},
      {"carrier's address", [](TTransp& t) { t.Transporta.xEnder = "Rua A"; }, {"modFrete", "transporta"}},
      {"carrier's town", [](TTransp& t) { t.Transporta.xMun = "Campinas"; }, {"modFrete", "transporta"}},
      {"five trailers",
       [](TTransp& t) {
         for (int i = 0; i < 5; ++i) t.Reboque.New()->placa = "XYZ0000";
       },
       {"modFrete", "reboque", "reboque", "reboque", "reboque", "reboque"}},
  };
  for (const Caso& c : casos) {
    TEscritorTeste t;
    c.preparo(t.NFe.Transp);
    // Goes through the whole transport group and not the method of one part, so the names also
    // show that no other group was opened by the value.
    EXPECT_EQ(Filhos(t.W.Gerar_Transp()), c.filhos) << c.nome;
    // Passes with the five trailers because the alert for too many occurrences is expected only
    // from the sixth on, as in the test with six. For the other rows it holds because they have no
    // trailer.
    EXPECT_TRUE(t.Alertas().filter(QStringLiteral("/reboque(")).isEmpty()) << c.nome;
  }
}

// Every field too wide is still written and reported under its own ID, tag and description.
TEST(WriterTransp, EveryFieldReportsUnderItsIdAndDescription)
{
  TEscritorTeste t;
  TTransp& tr = t.NFe.Transp;
  // Texts longer than their fields take: 61 characters for names, address, marks and seals, 21 for
  // the carrier registry, wagon and ferry.
  const QString t61(61, QLatin1Char('A')), t21(21, QLatin1Char('R'));
  const Currency largo(int64_t(10000000000000));
  // A number that is none of the modalities. It finds no code to write, so the alert is the one
  // for a missing value and not one for width.
  tr.modFrete = TpcnModalidadeFrete(200);
  tr.Transporta.xNome = tr.Transporta.xEnder = tr.Transporta.xMun = t61;
  tr.Transporta.IE = "123456789012345";
  // Three letters break two rules, so each state gives two alerts, width first and content second.
  tr.Transporta.UF = "SPX";
  TretTransp& r = tr.retTransp;
  r.vServ = r.vBCRet = r.vICMSRet = largo;
  r.pICMSRet = Currency(1000);
  r.CFOP = "53531";
  r.cMunFG = 35503080;
  tr.veicTransp.placa = "ABCDEFGH";
  tr.veicTransp.UF = "SPX";
  tr.veicTransp.RNTC = t21;
  TReboqueCollectionItem& b = *tr.Reboque.New();
  // The one value in this test that is too short: five characters, against the eight of the
  // vehicle's plate, which are too many. Together they exercise both ends of the allowed length.
  b.placa = "ABC12";
  b.UF = "SPX";
  b.RNTC = t21;
  tr.vagao = tr.balsa = t21;
  TVolCollectionItem& v = *tr.Vol.New();
  // Sixteen digits, one more than the 15 accepted in the test with two volumes.
  v.qVol = 1234567890123456;
  v.esp = v.marca = v.nVol = t61;
  v.pesoL = v.pesoB = largo;
  v.Lacres.New()->nLacre = t61;
  ASSERT_NE(t.W.Gerar_Transp(), nullptr);
  const QString maior = QStringLiteral("Tamanho maior que o máximo permitido");
  const QString menor = QStringLiteral("Tamanho menor que o mínimo permitido");
  const QString semValor = QStringLiteral("Nenhum valor informado");
  QStringList alertas = t.Alertas();
  // Cuts the value in brackets from the end of each alert, so that "permitido [10000000000000]."
  // becomes "permitido." and the list below need not repeat each value. Alerts without brackets
  // stay as they are.
  for (QString& a : alertas) a.replace(QRegularExpression(QStringLiteral(" \\[[^\\]]*\\]\\.$")), QStringLiteral("."));
  // The order is that of the elements, which puts IE between the name and the address. For the
  // CFOP and the IE only the width is reported, while the municipality also fails its content
  // check.
  EXPECT_EQ(alertas,
            QStringList({Alerta("X02", "modFrete", "Modalidade do Frete", semValor),
                         Alerta("X06", "xNome", "Razão social ou Nome", maior),
                         Alerta("X07", "IE", "Inscrição Estadual", maior),
                         Alerta("X08", "xEnder", "Endereço Completo", maior),
                         Alerta("X09", "xMun", "Nome do município", maior),
                         Alerta("X10", "UF", "Sigla da UF", maior),
                         Alerta("X10", "UF", "Sigla da UF", kInvalido),
                         Alerta("X12", "vServ",
                                "Valor total dos Serviços sob não incidência ou não Tributados pelo ICMS  / Valor do "
                                "Serviço",
                                maior),
                         Alerta("X13", "vBCRet", "BC da Retenção do ICMS", maior),
                         Alerta("X14", "pICMSRet", "Alíquota da Retenção", maior),
                         Alerta("X15", "vICMSRet", "Valor do ICMS Retido", maior),
                         Alerta("X16", "CFOP", "CFOP", maior),
                         Alerta("X17", "cMunFG", "Código do Município FG", maior),
                         Alerta("X17", "cMunFG", "Código do Município FG", kInvalido),
                         Alerta("X19", "placa", "Placa do Veículo", maior),
                         Alerta("X20", "UF", "Sigla da UF", maior),
                         Alerta("X20", "UF", "Sigla da UF", kInvalido),
                         Alerta("X21", "RNTC", "Registro Nacional de Transportador de Carga (ANTT)", maior),
                         Alerta("X23", "placa", "Placa do Veículo", menor),
                         Alerta("X24", "UF", "Sigla da UF", maior),
                         Alerta("X24", "UF", "Sigla da UF", kInvalido),
                         Alerta("X25", "RNTC", "Registro Nacional de Transportador de Carga (ANTT)", maior),
                         Alerta("X25a", "vagao", "Identificação do vagão", maior),
                         Alerta("X25b", "balsa", "Identificação da balsa", maior),
                         Alerta("X27", "qVol", "Quantidade de volumes transportados", maior),
                         Alerta("X28", "esp", "Espécie dos volumes transportados", maior),
                         Alerta("X29", "marca", "Marca dos volumes transportados", maior),
                         Alerta("X30", "nVol", "Numeração dos volumes transportados", maior),
                         Alerta("X31", "pesoL", "Peso Líquido (em kg)", maior),
                         Alerta("X32", "pesoB", "Peso Bruto (em kg)", maior),
                         Alerta("X34", "nLacre", "Número dos Lacres", maior)}));
  // The rate takes three integer digits.
  TEscritorTeste cabe;
  // The largest rate with three integer digits and two decimals; 1000 in the list above has four
  // and is reported. The valid CFOP and municipality keep their own alerts away, so an empty list
  // speaks for the rate.
  cabe.NFe.Transp.retTransp.pICMSRet = Currency(999.99);
  cabe.NFe.Transp.retTransp.CFOP = "5353";
  cabe.NFe.Transp.retTransp.cMunFG = 3550308;
  cabe.W.Gerar_Transp();
  EXPECT_EQ(cabe.Alertas(), QStringList());
}

} // namespace test_writer_transp
