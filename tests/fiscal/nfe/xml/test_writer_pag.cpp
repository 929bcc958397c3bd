/*
 * Checks the writer that turns the billing, payment, government purchase, advance payment and
 * payment link data of an invoice into XML. A test fills the model held by a TEscritorTeste, or a
 * group of its own, calls one of the Gerar methods of W and compares both the serialized text and
 * the exact list of alerts. Xml gives "-" where no group is produced, which differs from an empty
 * element such as "<pag></pag>". Alerts pile up in the writer over successive calls, so a test
 * either takes a fresh TEscritorTeste or clears the list before the next comparison. The writer
 * also keeps the entity kind and reducer of a purchase for the items written later, which makes
 * the order of those calls matter.
 */
#include "EscritorTeste.h"

#include "platform/rtl/DateTime.h"

#include <QRegularExpression>

#include <functional>

namespace test_writer_pag {

using namespace kit;
using namespace kit::nfe;

namespace {

// Expected text for a code that exists in the enum but not in the layout's list. The code is still
// written to the XML; only the alert tells the difference.
const QString kForaDoLeiaute = QStringLiteral("Código não aceito pelo leiaute");

// Appends a payment to the invoice and returns a reference to the stored item, so callers go on
// filling the same object the writer will read. The amount is in whole units: 10 comes out as
// "10.00".
TpagCollectionItem& Pagamento(TNFe& nfe, TpcnFormaPagamento forma, int valor)
{
  TpagCollectionItem& p = *nfe.pag.New();
  p.tPag = forma;
  p.vPag = Currency(valor);
  return p;
}

} // namespace

// Table of billing cases, each run on its own writer. An invoice part appears when its number is
// not blank or one of its values is above zero, and instalments bring the billing group even
// without it.
TEST(WriterPag, BillingGroup)
{
  struct Caso {
    const char* nome;
    double versao;
    // Goes to CamposFatObrigatorios. It has an effect from layout 4.00 on only: the same net value
    // of 90 gives three value fields in 4.0 and just vLiq in 3.1.
    bool obrigatorios;
    std::function<void(TCobr&)> preparo;
    QString xml;
  };
  const Caso casos[] = {
      {"empty", 4.0, true, [](TCobr&) {}, "-"},
      {"a negative value is no invoice", 4.0, true, [](TCobr& c) { c.Fat.vLiq = Currency(-1); }, "-"},
      // A number of blanks is no number: neither billing nor invoice, and instalments stand alone.
      {"a blank number is no invoice", 4.0, true, [](TCobr& c) { c.Fat.nFat = "   "; }, "-"},
      {"a blank number beside instalments", 4.0, true,
       [](TCobr& c) {
         c.Fat.nFat = "   ";
         // Only the value is set, so the 4.0 layout shows nDup and dVenc as empty elements. The
         // last case of the table has the same gap in 3.1, where both elements disappear and vDup
         // stays, even at 0.00.
         c.Dup.New()->vDup = Currency(45);
       },
       "<cobr><dup><nDup></nDup><dVenc></dVenc><vDup>45.00</vDup></dup></cobr>"},
      // The schema refuses an empty nFat: a blank number is left out, the values stay required.
      {"invoice by its net value alone, fields required", 4.0, true,
       [](TCobr& c) {
         c.Fat.nFat = "  ";
         // A net value of 90 is enough to bring the invoice. With the option on, the untouched
         // vOrig and vDesc are then written as 0.00 instead of being dropped.
         c.Fat.vLiq = Currency(90);
       },
       "<cobr><fat><vOrig>0.00</vOrig><vDesc>0.00</vDesc><vLiq>90.00</vLiq></fat></cobr>"},
      {"invoice without the option: only what is filled", 4.0, false,
       [](TCobr& c) {
         c.Fat.nFat = "001";
         c.Fat.vLiq = Currency(90);
       },
       "<cobr><fat><nFat>001</nFat><vLiq>90.00</vLiq></fat></cobr>"},
      // Each value of the invoice alone brings it, with the option off only the filled field.
      {"invoice by its number alone", 4.0, false, [](TCobr& c) { c.Fat.nFat = "7"; },
       "<cobr><fat><nFat>7</nFat></fat></cobr>"},
      {"invoice by its original value alone", 4.0, false, [](TCobr& c) { c.Fat.vOrig = Currency(100); },
       "<cobr><fat><vOrig>100.00</vOrig></fat></cobr>"},
      {"invoice by its discount alone", 4.0, false, [](TCobr& c) { c.Fat.vDesc = Currency(10); },
       "<cobr><fat><vDesc>10.00</vDesc></fat></cobr>"},
      {"instalments without invoice", 4.0, true,
       [](TCobr& c) {
         TDupCollectionItem& d = *c.Dup.New();
         d.nDup = "001";
         d.dVenc = bv::EncodeDate(2024, 7, 10);
         d.vDup = Currency(45);
         c.Dup.New()->vDup = Currency(45);
       },
       "<cobr><dup><nDup>001</nDup><dVenc>2024-07-10</dVenc><vDup>45.00</vDup></dup>"
       "<dup><nDup></nDup><dVenc></dVenc><vDup>45.00</vDup></dup></cobr>"},
      {"below 4.00 the option leaves the invoice fields optional", 3.1, true,
       [](TCobr& c) { c.Fat.vLiq = Currency(90); }, "<cobr><fat><vLiq>90.00</vLiq></fat></cobr>"},
      {"instalments in 3.10 leave empty number and date out", 3.1, true,
       [](TCobr& c) { c.Dup.New(); },
       "<cobr><dup><vDup>0.00</vDup></dup></cobr>"},
  };
  for (const Caso& c : casos) {
    // The layout version is fixed at construction and the option must be set before Gerar_Cobr
    // runs, since it decides which fields are written during that call.
    TEscritorTeste t(c.versao);
    t.W.Opcoes().CamposFatObrigatorios = c.obrigatorios;
    c.preparo(t.NFe.Cobr);
    EXPECT_EQ(Xml(t.W.Gerar_Cobr()), c.xml) << c.nome;
    // A blank or missing number must stay silent even where the invoice fields are required. Only
    // alerts that mention nFat count here, so the ones an empty instalment number or date may
    // raise do not disturb the case.
    EXPECT_FALSE(t.Alertas().join(u'\n').contains(QLatin1String("nFat"))) << c.nome;
  }

  // 120 instalments are within the limit, 121 are all written after one alert.
  for (int n : {120, 121}) {
    TEscritorTeste t;
    for (int i = 0; i < n; ++i) {
      TDupCollectionItem& d = *t.NFe.Cobr.Dup.New();
      // Number and date are both filled, because a missing one could bring an alert of its own and
      // the list below is compared whole. The value can stay at zero, which raises none.
      d.nDup = QString::number(i + 1);
      d.dVenc = bv::EncodeDate(2024, 1, 1);
    }
    EXPECT_EQ(t.W.Gerar_Cobr_Dup().Count(), n);
    EXPECT_EQ(t.Alertas(), n > 120 ? QStringList{AlertaOcorrencias("Y07", "dup", "Numero do item", 120)}
                                   : QStringList())
        << n;
  }
}

// Every field of the invoice, an instalment, a payment with its card and the change, each too long (or a
// required date missing): each alerts under its own ID, tag and description, in the order written.
TEST(WriterPag, EveryFieldAlertsUnderItsIdAndDescription)
{
  TEscritorTeste t(4.0, 65);
  // Ten trillion has fourteen digits before the decimal point, too many for each of the value
  // fields that receive it below.
  const Currency grande(1e13);
  TFat& f = t.NFe.Cobr.Fat;
  f.nFat = QString(61, u'N');
  f.vOrig = f.vDesc = f.vLiq = grande;
  // dVenc is left unset on purpose: it is the one field here that reports a missing value instead
  // of an excessive length, as the Y09 entry expects.
  TDupCollectionItem& d = *t.NFe.Cobr.Dup.New();
  d.nDup = QString(61, u'D');
  d.vDup = grande;
  TpagCollectionItem& p = Pagamento(t.NFe, fpCartaoCredito, 0);
  p.xPag = QString(61, u'X');
  p.vPag = grande;
  p.CNPJPag = QStringLiteral("112223330001810");
  p.UFPag = QStringLiteral("SPX");
  // The card group is written only when an integration kind is set. Without this line CNPJ, cAut,
  // CNPJReceb and idTermPag would not be written, and their four alerts would be absent.
  p.tpIntegra = tiPagIntegrado;
  p.CNPJ = QStringLiteral("112223330001810");
  p.tBand = bcVisa;
  p.cAut = QString(129, u'A');
  p.CNPJReceb = QStringLiteral("445556660001720");
  p.idTermPag = QString(41, u'T');
  t.NFe.pag.vTroco = grande;
  // Alerts are listed in the order of the calls, so billing has to be written before payment for
  // the Y entries to precede the YA ones in the expected list.
  t.W.Gerar_Cobr();
  t.W.Gerar_Pag();
  const QString maior = QStringLiteral("Tamanho maior que o máximo permitido");
  const QStringList esperado{
      Alerta("Y03", "nFat", "Número da fatura", maior),
      Alerta("Y04", "vOrig", "Valor Original da Fatura", maior),
      Alerta("Y05", "vDesc", "Valor do desconto", maior),
      Alerta("Y06", "vLiq", "Valor Líquido da Fatura", maior),
      Alerta("Y08", "nDup", "Número da duplicata", maior),
      Alerta("Y09", "dVenc", "Data de vencimento", "Nenhum valor informado"),
      Alerta("Y10", "vDup", "Valor da duplicata", maior),
      Alerta("YA02a", "xPag", "Descrição da forma de Pagamento", maior),
      Alerta("YA03", "vPag", "Valor do Pagamento", maior),
      Alerta("YA03c", "CNPJPag", "CNPJ Transacional do Pagamento", maior),
      Alerta("YA03d", "UFPag", "UF do CNPJ do estabelecimento onde o pagamento foi processado/transacionado/recebido",
             maior),
      Alerta("YA05", "CNPJ", "CNPJ(MF)", maior),
      Alerta("YA07", "cAut", "Número da Autorização", maior),
      Alerta("YA07a", "CNPJReceb", "CNPJ do beneficiário do pagamento", maior),
      Alerta("YA07b", "idTermPag", "Identificador do terminal de pagamento", maior),
      Alerta("YA09", "vTroco", "Valor do Pagamento", maior),
  };
  QStringList alertas;
  // Reduces the alerts to a comparable form. Other kinds of alert are passed over, and the
  // offending value in brackets at the end is cut off: "permitido [SPX]." becomes "permitido.". A
  // missing value carries no brackets and stays as it is. The pattern is anchored at the end, so
  // brackets elsewhere in the text are not touched.
  for (QString a : t.Alertas()) {
    if (!a.contains(maior) && !a.contains(QLatin1String("Nenhum valor informado"))) continue;
    a.replace(QRegularExpression(QStringLiteral(" \\[[^\\]]*\\]\\.$")), QStringLiteral("."));
    alertas << a;
  }
  EXPECT_EQ(alertas, esperado);
}

// Each CNPJ of a payment one digit short is still written, and reported under its own ID, tag and description.
TEST(WriterPag, EveryPaymentCnpjBelowItsMinimum)
{
  TEscritorTeste t(4.0, 65);
  TpagCollectionItem& p = Pagamento(t.NFe, fpCartaoCredito, 10);
  p.CNPJPag = QStringLiteral("1122233300018");
  // A transaction CNPJ brings the state field along with it, and an empty state would add an alert
  // for YA03d to the exact list below.
  p.UFPag = QStringLiteral("SP");
  p.tpIntegra = tiPagIntegrado;
  p.tBand = bcVisa;
  // Thirteen digits like the one above, but ending in 9 instead of 8. With equal values the search
  // in the XML could find one element twice and miss that the other was not written.
  p.CNPJ = QStringLiteral("1122233300019");
  p.CNPJReceb = QStringLiteral("4455566600017");
  const QString xml = Xml(t.W.Gerar_Pag());
  for (const QString& v : {p.CNPJPag, p.CNPJ, p.CNPJReceb}) EXPECT_TRUE(xml.contains(">" + v + "<")) << qPrintable(v);
  const QString menor = QStringLiteral("Tamanho menor que o mínimo permitido [%1]");
  EXPECT_EQ(t.Alertas(), (QStringList{Alerta("YA03c", "CNPJPag", "CNPJ Transacional do Pagamento", menor.arg(p.CNPJPag)),
                                      Alerta("YA05", "CNPJ", "CNPJ(MF)", menor.arg(p.CNPJ)),
                                      Alerta("YA07a", "CNPJReceb", "CNPJ do beneficiário do pagamento",
                                             menor.arg(p.CNPJReceb))}));
}

// Two payments in one pag: the cash one has an indicator and no card group, the card one the
// reverse. The change follows both payments, and data of the expected length leaves the alert list
// empty.
TEST(WriterPag, CashAndCardWithChange)
{
  TEscritorTeste t(4.0, 65);
  Pagamento(t.NFe, fpDinheiro, 50).indPag = ipVista;
  TpagCollectionItem& cartao = Pagamento(t.NFe, fpCartaoCredito, 30);
  cartao.tpIntegra = tiPagNaoIntegrado;
  cartao.CNPJ = "11222333000181";
  cartao.tBand = bcMasterCard;
  cartao.cAut = "A1B2C3";
  t.NFe.pag.vTroco = Currency(5);

  const TKitXmlNodeArray r = t.W.Gerar_Pag();
  // Stops the test if there is no single pag, since r[0] is dereferenced further down.
  ASSERT_EQ(r.Count(), 1);
  EXPECT_EQ(Xml(r), QStringLiteral(
      "<pag><detPag><indPag>0</indPag><tPag>01</tPag><vPag>50.00</vPag></detPag>"
      "<detPag><tPag>03</tPag><vPag>30.00</vPag><card><tpIntegra>2</tpIntegra><CNPJ>11222333000181</CNPJ>"
      "<tBand>02</tBand><cAut>A1B2C3</cAut></card></detPag><vTroco>5.00</vTroco></pag>"));
  EXPECT_EQ(t.Alertas(), QStringList());
  // Payments keep the order in which they were added, so index 1 is the card. Only this one has a
  // card group, whose own children are checked for order separately from those of detPag.
  TKitXmlNode* detCartao = r[0]->FindAll(QStringLiteral("detPag"))[1];
  EXPECT_TRUE(NaOrdemDoPacote(detCartao, QStringLiteral("detPag")));
  EXPECT_TRUE(NaOrdemDoPacote(detCartao->Find(QStringLiteral("card")), QStringLiteral("card")));
}

TEST(WriterPag, PaymentFieldRules)
{
  struct Caso {
    const char* nome;
    std::function<void(TpagCollectionItem&)> preparo;
    QString detPag;
    QStringList alertas;
  };
  // Each case alters a cash payment of 10, so tPag 01 and vPag 10.00 appear wherever the case does
  // not replace them. The casts of 200 produce enum values that have no code: the required element
  // is then written empty and reported as having no value.
  const Caso casos[] = {
      {"instalment indicator", [](TpagCollectionItem& p) { p.indPag = ipPrazo; },
       "<detPag><indPag>1</indPag><tPag>01</tPag><vPag>10.00</vPag></detPag>", {}},
      {"indicator 2 is outside the layout's list",
       [](TpagCollectionItem& p) { p.indPag = ipOutras; },
       "<detPag><indPag>2</indPag><tPag>01</tPag><vPag>10.00</vPag></detPag>",
       {Alerta("YA01b", "indPag", "Indicador da forma de pagamento", kForaDoLeiaute)}},
      {"no card group without an integration kind",
       [](TpagCollectionItem& p) {
         // Card data is filled but tpIntegra keeps its default, so the whole group is dropped
         // without an alert. A caller that forgets the integration kind gets no other sign of it.
         p.CNPJ = "11222333000181";
         p.tBand = bcVisa;
         p.cAut = "9";
       },
       "<detPag><tPag>01</tPag><vPag>10.00</vPag></detPag>", {}},
      {"integrated card with its receiver and terminal, card last",
       [](TpagCollectionItem& p) {
         p.tPag = fpCartaoDebito;
         // The payment date belongs to detPag and stands before the card group, while the
         // receiver's CNPJ and the terminal go inside card, after cAut.
         p.dPag = bv::EncodeDate(2024, 3, 1);
         p.tpIntegra = tiPagIntegrado;
         p.CNPJ = "11222333000181";
         p.tBand = bcVisa;
         p.cAut = "AUT9";
         p.CNPJReceb = "44555666000172";
         p.idTermPag = "TERM-01";
       },
       "<detPag><tPag>04</tPag><vPag>10.00</vPag><dPag>2024-03-01</dPag><card><tpIntegra>1</tpIntegra>"
       "<CNPJ>11222333000181</CNPJ><tBand>01</tBand><cAut>AUT9</cAut><CNPJReceb>44555666000172</CNPJReceb>"
       "<idTermPag>TERM-01</idTermPag></card></detPag>",
       {}},
      {"state of the transaction alone brings an empty required CNPJ",
       [](TpagCollectionItem& p) { p.UFPag = "SP"; },
       "<detPag><tPag>01</tPag><vPag>10.00</vPag><CNPJPag></CNPJPag><UFPag>SP</UFPag></detPag>",
       {Alerta("YA03c", "CNPJPag", "CNPJ Transacional do Pagamento", "Nenhum valor informado")}},
      {"a blank transaction CNPJ is not empty: both fields, blank ones alerted",
       [](TpagCollectionItem& p) { p.CNPJPag = " "; },
       "<detPag><tPag>01</tPag><vPag>10.00</vPag><CNPJPag></CNPJPag><UFPag></UFPag></detPag>",
       {Alerta("YA03c", "CNPJPag", "CNPJ Transacional do Pagamento", "Nenhum valor informado"),
        Alerta("YA03d", "UFPag",
               "UF do CNPJ do estabelecimento onde o pagamento foi processado/transacionado/recebido",
               "Nenhum valor informado")}},
      // The coded required fields without a code, each reported under its own identifier.
      {"a form of payment without a code", [](TpagCollectionItem& p) { p.tPag = TpcnFormaPagamento(200); },
       "<detPag><tPag></tPag><vPag>10.00</vPag></detPag>",
       {Alerta("YA02", "tPag", "Forma de Pagamento", "Nenhum valor informado")}},
      // The model's payment starts with no card brand, whose empty code leaves tBand out.
      {"an integration kind without a code", [](TpagCollectionItem& p) { p.tpIntegra = TtpIntegra(200); },
       "<detPag><tPag>01</tPag><vPag>10.00</vPag><card><tpIntegra></tpIntegra></card></detPag>", {Alerta("YA04a", "tpIntegra", "Tipo de Integração para pagamento", "Nenhum valor informado")}},
      {"description and payment date",
       [](TpagCollectionItem& p) {
         p.tPag = fpOutro;
         p.xPag = "Vale da casa";
         p.dPag = bv::EncodeDate(2024, 2, 29);
       },
       "<detPag><tPag>99</tPag><xPag>Vale da casa</xPag><vPag>10.00</vPag><dPag>2024-02-29</dPag></detPag>", {}},
  };
  for (const Caso& c : casos) {
    TEscritorTeste t(4.0, 65);
    // The item is changed after it has joined the invoice, which works because Pagamento returns
    // the stored item and not a copy.
    c.preparo(Pagamento(t.NFe, fpDinheiro, 10));
    EXPECT_EQ(Xml(t.W.Gerar_Pag()), "<pag>" + c.detPag + "</pag>") << c.nome;
    EXPECT_EQ(t.Alertas(), c.alertas) << c.nome;
  }
}

TEST(WriterPag, LayoutVersionsAndCounts)
{
  {
    TEscritorTeste t(4.0, 55);
    EXPECT_EQ(Xml(t.W.Gerar_Pag()), QStringLiteral("<pag></pag>")) << "no payments still a pag";
    t.NFe.pag.vTroco = Currency(2);
    // The second call on the same writer builds the group from the current model: the earlier
    // empty pag is not repeated, and a change of 2 is written even without payments.
    EXPECT_EQ(Xml(t.W.Gerar_Pag()), QStringLiteral("<pag><vTroco>2.00</vTroco></pag>"));
  }
  {
    // Before 4.00 one pag element per payment, without indPag and change.
    TEscritorTeste t(3.1, 65);
    Pagamento(t.NFe, fpDinheiro, 1).indPag = ipVista;
    Pagamento(t.NFe, fpCheque, 2);
    t.NFe.pag.vTroco = Currency(2);
    const TKitXmlNodeArray r = t.W.Gerar_Pag();
    // Here the array length equals the number of payments, while layout 4.00 returns one pag that
    // holds them all as detPag children.
    EXPECT_EQ(r.Count(), 2);
    EXPECT_EQ(Xml(r), QStringLiteral("<pag><tPag>01</tPag><vPag>1.00</vPag></pag>"
                                     "<pag><tPag>02</tPag><vPag>2.00</vPag></pag>"));
  }
  // 100 payments are within the limit, 101 are all written after one alert, in either layout.
  for (double versao : {4.0, 3.1})
    for (int n : {100, 101}) {
      TEscritorTeste t(versao, 65);
      for (int i = 0; i < n; ++i) Pagamento(t.NFe, fpDinheiro, 1);
      const TKitXmlNodeArray r = t.W.Gerar_Pag();
      // The count is read where the layout puts the payments: among the children of the single pag
      // in 4.0, in the array itself in 3.1. No change is set, so vTroco does not add a child to
      // the first count.
      EXPECT_EQ(versao >= 4.0 ? int(Filhos(r[0]).size()) : r.Count(), n) << versao;
      EXPECT_EQ(t.Alertas(), n > 100 ? QStringList{AlertaOcorrencias("YA01", "pag", "", 100)} : QStringList())
          << versao << " " << n;
    }
}

// The purchase group depends on a reducer above zero; the entity and operation kinds alone do not
// bring it. The advance payment group depends on having at least one key.
TEST(WriterPag, GovernmentPurchaseAndAdvancePayment)
{
  const QString chave = QStringLiteral("35240311222333000181550010000001231123456786");
  struct Caso {
    const char* nome;
    std::function<void(TgCompraGov&)> preparo;
    QString xml;
    QStringList alertas;
  };
  const Caso casos[] = {
      {"no reducer, no group, but the entity kind is kept",
       [](TgCompraGov& g) { g.tpEnteGov = tcgEstados; }, "-", {}},
      {"a negative reducer is no reducer",
       [](TgCompraGov& g) {
         g.tpEnteGov = tcgUniao;
         g.pRedutor = -5;
         g.tpOperGov = togFornecimento;
       },
       "-", {}},
      {"with reducer",
       [](TgCompraGov& g) {
         g.tpEnteGov = tcgUniao;
         // The reducer is written with four decimals, 12.5 as 12.5000.
         g.pRedutor = 12.5;
         g.tpOperGov = togFornecimento;
       },
       "<gCompraGov><tpEnteGov>1</tpEnteGov><pRedutor>12.5000</pRedutor><tpOperGov>1</tpOperGov></gCompraGov>", {}},
      {"codes and keys the layout has no place for",
       [&](TgCompraGov& g) {
         // Three alerts come from one call, but with different outcomes: the two unlisted codes
         // are still written as 5 and 3, whereas the key is left out of the XML altogether.
         g.tpEnteGov = tcgConsorcioPublico;
         g.pRedutor = 1;
         g.tpOperGov = togFornecimentoPagRealizado;
         g.refDFeAnt.New()->refDFeChave = chave;
       },
       "<gCompraGov><tpEnteGov>5</tpEnteGov><pRedutor>1.0000</pRedutor><tpOperGov>3</tpOperGov></gCompraGov>",
       {Alerta("B32", "tpEnteGov", "Tipo de Ente governamental", kForaDoLeiaute),
        Alerta("B34", "tpOperGov", "Tipo de Operação com o ente governamental", kForaDoLeiaute),
        Alerta("B35", "refDFeAnt", "Chave do DFe", "Grupo não previsto no leiaute; não gerado")}},
      {"reducer without a kind of entity",
       [](TgCompraGov& g) {
         g.pRedutor = 5;
         g.tpOperGov = togFornecimento;
       },
       "<gCompraGov><tpEnteGov></tpEnteGov><pRedutor>5.0000</pRedutor><tpOperGov>1</tpOperGov></gCompraGov>",
       {Alerta("B32", "tpEnteGov", "Tipo de Ente governamental", "Nenhum valor informado")}},
  };
  for (const Caso& c : casos) {
    // A fresh writer per case matters for more than the alerts, because a purchase leaves its
    // entity kind and reducer behind in the writer.
    TEscritorTeste t;
    c.preparo(t.NFe.Ide.gCompraGov);
    TKitXmlNode* g = t.W.Gerar_gCompraGov(t.NFe.Ide.gCompraGov);
    EXPECT_EQ(Xml(g), c.xml) << c.nome;
    EXPECT_EQ(t.Alertas(), c.alertas) << c.nome;
    // The group is null in the cases that expect "-", so there are no children to check for order.
    if (g) {
      EXPECT_TRUE(NaOrdemDoPacote(g, QStringLiteral("gCompraGov"))) << c.nome;
    }
  }

  TEscritorTeste t;
  EXPECT_EQ(Xml(t.W.Gerar_gPagAntecipado(t.NFe.Ide.gPagAntecipado)), QStringLiteral("-"));
  // 99 keys are within the limit; the hundredth brings the alert.
  for (int i = 0; i < 99; ++i) t.NFe.Ide.gPagAntecipado.refNFe.New()->refDFEChave = chave;
  EXPECT_EQ(Filhos(t.W.Gerar_gPagAntecipado(t.NFe.Ide.gPagAntecipado)).size(), 99);
  EXPECT_EQ(t.Alertas(), QStringList());
  // The list was just shown to be empty, so the one alert expected after this hundredth key comes
  // from the second call, without a clear in between.
  t.NFe.Ide.gPagAntecipado.refNFe.New()->refDFEChave = chave;
  TKitXmlNode* g = t.W.Gerar_gPagAntecipado(t.NFe.Ide.gPagAntecipado);
  EXPECT_EQ(Filhos(g), QStringList(100, QStringLiteral("refNFe")));
  EXPECT_EQ(t.Alertas(), QStringList{AlertaOcorrencias("BB02", "refNFe", "NFe Referenciada", 99)});

  // A key of the wrong length is written as it is, with its size alert.
  TEscritorTeste curta;
  // One character short of the 44 of an access key. The size alert uses the identifier BC02, while
  // too many keys are reported under BB02.
  curta.NFe.Ide.gPagAntecipado.refNFe.New()->refDFEChave = chave.left(43);
  EXPECT_EQ(Xml(curta.W.Gerar_gPagAntecipado(curta.NFe.Ide.gPagAntecipado)),
            "<gPagAntecipado><refNFe>" + chave.left(43) + "</refNFe></gPagAntecipado>");
  EXPECT_EQ(curta.Alertas(), QStringList{Alerta("BC02", "refNFe", "NFe Referenciada",
                                                "Tamanho menor que o mínimo permitido [" + chave.left(43) + "]")});
}

// The header and item forms the document writer does not call: the reduced purchase, the keys written as
// chDFePagAnt, and one item's advance payment.
TEST(WriterPag, OtherFormsOfPurchaseAndAdvancePayment)
{
  const QString chave = QStringLiteral("35240311222333000181550010000001231123456786");
  TEscritorTeste t(4.0, 55);
  TgCompraGovReduzido r;
  r.tpEnteGov = tcgEstados;
  // A null result does not mean that nothing happened: this call also hands the entity kind to the
  // writer, which the item below relies on.
  EXPECT_EQ(t.W.Gerar_gCompraGovReduzido(r), nullptr);
  // The entity kind is kept although no group is written: the item gets its purchase taxation.
  TIBSCBS item;
  item.CST = cst000;
  item.cClassTrib = QStringLiteral("000001");
  item.gIBSCBS.gTribCompraGov.pAliqIBSUF = 0.1;
  // Gerar_IBSCBS takes only the item, so the purchase can reach it solely through what the writer
  // kept. The purchase must therefore be written before the items, and its taxation comes last in
  // the group.
  EXPECT_EQ(Filhos(t.W.Gerar_IBSCBS(item)->Find(QStringLiteral("gIBSCBS"))).last(), QStringLiteral("gTribCompraGov"));
  // The same object is written again, now with a reducer, and the writer's kept values follow the
  // latest call. The unsupported key is reported as B35 but does not hold back the rest of the
  // group.
  r.pRedutor = 20;
  r.tpOperGov = togFornecimento;
  r.refDFe.New()->refDFeAnt = chave;
  EXPECT_EQ(Xml(t.W.Gerar_gCompraGovReduzido(r)),
            QStringLiteral("<gCompraGov><tpEnteGov>2</tpEnteGov><pRedutor>20.0000</pRedutor><tpOperGov>1</tpOperGov>"
                           "</gCompraGov>"));
  EXPECT_EQ(t.Alertas(), QStringList{Alerta("B35", "refDFeAnt", "Chave do DFe", "Grupo não previsto no leiaute; não gerado")});
  // Its reducer is kept too: every part of the item's group now carries its reduction.
  TKitXmlNode* gg = t.W.Gerar_IBSCBS(item)->Find(QStringLiteral("gIBSCBS"));
  for (const char* parte : {"gIBSUF", "gIBSMun", "gCBS"})
    EXPECT_TRUE(Filhos(gg->Find(QLatin1String(parte))).contains("gRed")) << parte;

  // Drops the B35 alert from above, since the next comparison expects the occurrence alert alone.
  t.Alertas().clear();
  TgPagAntecipado p;
  EXPECT_EQ(t.W.Gerar_gPagAntecipadoIde(p), nullptr);
  p.refNFe.New()->refDFEChave = chave;
  EXPECT_EQ(Xml(t.W.Gerar_gPagAntecipadoIde(p)),
            "<gPagAntecipado><chDFePagAnt>" + chave + "</chDFePagAnt></gPagAntecipado>");
  // Starts at 1 because the list already holds one key, which makes 100 in total, one over the
  // limit of 99. The alert keeps the identifier BB02 but names the tag of this form, chDFePagAnt.
  for (int i = 1; i < 100; ++i) p.refNFe.New()->refDFEChave = chave;
  EXPECT_EQ(Filhos(t.W.Gerar_gPagAntecipadoIde(p)).size(), 100);
  EXPECT_EQ(t.Alertas(), QStringList{AlertaOcorrencias("BB02", "chDFePagAnt", "NFe Referenciada", 99)});

  t.Alertas().clear();
  TgPagAntecipadoProd prod;
  prod.chDFePagAnt = chave;
  EXPECT_EQ(Xml(t.W.Gerar_gPagAntecipadoProd(prod)),
            "<gPagAntecipado><chDFePagAnt>" + chave + "</chDFePagAnt></gPagAntecipado>");
  // Until this point the item number was zero, and the element was left out without an alert. A
  // value above zero adds it after the key.
  prod.nItemPagAnt = 2;
  EXPECT_EQ(Xml(t.W.Gerar_gPagAntecipadoProd(prod)),
            "<gPagAntecipado><chDFePagAnt>" + chave + "</chDFePagAnt><nItemPagAnt>2</nItemPagAnt></gPagAntecipado>");
  EXPECT_EQ(t.Alertas(), QStringList());
}

TEST(WriterPag, PaymentLinks)
{
  TEscritorTeste t;
  TpgtoVinc v;
  // Without links the whole group is left out and no alert is raised, as the empty list checked
  // further down confirms.
  EXPECT_EQ(Xml(t.W.Gerar_pgtoVinc(v)), QStringLiteral("-"));
  TpgtoCollectionItem& p = *v.pgto.New();
  // The transaction identifier is left unset. It is an attribute that is written even when empty,
  // and it raises no alert.
  p.nPag = 3;
  p.tpMeioPgto = "17";
  p.CNPJReceb = "11222333000181";
  p.CNPJBasePSP = "12345678";
  EXPECT_EQ(Xml(t.W.Gerar_pgtoVinc(v)),
            QStringLiteral("<pgtoVinc><pgto nPag=\"3\" idTransacao=\"\"><tpMeioPgto>17</tpMeioPgto>"
                           "<CNPJReceb>11222333000181</CNPJReceb><CNPJBasePSP>12345678</CNPJBasePSP></pgto></pgtoVinc>"));
  EXPECT_EQ(t.Alertas(), QStringList());
  // Called directly, the list writer does report an empty collection as below its minimum of one.
  // Gerar_pgtoVinc gave no such alert for the same empty state.
  EXPECT_EQ(t.W.Gerar_pgto(TpgtoCollection()).Count(), 0);
  EXPECT_EQ(t.Alertas(), QStringList{Alerta("#42", "pgto", "",
                                            "Número de ocorrências menor que o mínimo permitido - Mínimo 1")});

  // A hundred links: every one written, and one alert.
  t.Alertas().clear();
  // Adds 98 copies to the one link present, which gives 99. p still refers to that first item
  // while the list grows, so the collection has to keep its items in place when New is called.
  for (int i = 1; i < 99; ++i) *v.pgto.New() = p;
  EXPECT_EQ(t.W.Gerar_pgto(v.pgto).Count(), 99);
  EXPECT_EQ(t.Alertas(), QStringList()) << "99 links are within the limit";
  *v.pgto.New() = p;
  EXPECT_EQ(t.W.Gerar_pgto(v.pgto).Count(), 100);
  EXPECT_EQ(t.Alertas(), QStringList{AlertaOcorrencias("#42", "pgto", "", 99)});
}

// A code outside the package's list for its field gets the alert, every listed code none.
TEST(WriterPag, CodesCheckedAgainstThePackage)
{
  // The accepted codes are read from the package and not repeated here, so the expectation follows
  // the package when its lists change.
  const QStringList indPag = bvtest::CodigosDoPacote(QStringLiteral("detPag/indPag"));
  for (TpcnIndicadorPagamento v : {ipVista, ipPrazo, ipOutras, ipNenhum}) {
    TEscritorTeste t(4.0, 65);
    Pagamento(t.NFe, fpDinheiro, 1).indPag = v;
    t.W.Gerar_Pag();
    const QString codigo = IndicadorPagamentoToStrEx(v);
    // Works in both directions: a listed code must raise no alert and an unlisted one must raise
    // some. ipNenhum has an empty code, which leaves the field out and therefore raises none
    // either.
    EXPECT_EQ(t.Alertas().isEmpty(), codigo.isEmpty() || indPag.contains(codigo)) << codigo.toStdString();
  }
  const QStringList ente = bvtest::CodigosDoPacote(QStringLiteral("gCompraGov/tpEnteGov"));
  const QStringList oper = bvtest::CodigosDoPacote(QStringLiteral("gCompraGov/tpOperGov"));
  // An empty list would turn each code into an expected alert, so the test stops here instead of
  // failing once for each pair.
  ASSERT_FALSE(ente.isEmpty());
  ASSERT_FALSE(oper.isEmpty());
  // Walks both enums by their integer values, from the first to the last named one. A value added
  // outside these bounds is not covered until the bounds are moved.
  for (int e = tcgUniao; e <= tcgComiteGestorIBS; ++e)
    for (int o = togFornecimento; o <= togRecebimentoPagFornecPosterior; ++o) {
      TEscritorTeste t;
      TgCompraGov& g = t.NFe.Ide.gCompraGov;
      g.tpEnteGov = TtpEnteGov(e);
      g.tpOperGov = TtpOperGov(o);
      // Without a reducer above zero the group is not written, and neither code would be checked.
      g.pRedutor = 10;
      t.W.Gerar_gCompraGov(g);
      // Each unlisted code counts for one alert, so a pair gives 0, 1 or 2. Any additional alert
      // from the group also fails the comparison.
      const int esperados =
          int(!ente.contains(TpEnteGovToStr(g.tpEnteGov))) + int(!oper.contains(TpOperGovToStr(g.tpOperGov)));
      EXPECT_EQ(t.Alertas().size(), esperados) << e << "/" << o;
    }
}

// Keys and links come in list order; each field reports under its own ID, tag and description.
TEST(WriterPag, ListOrderAndFieldsOfPurchaseAdvanceAndLinks)
{
  const QString k1 = QStringLiteral("35240311222333000181550010000001231123456786");
  // Differs from k1 in the digits near its end, so swapped or repeated keys show up in the
  // comparison.
  const QString k2 = QStringLiteral("35240311222333000181550010000001241123456781");
  TEscritorTeste t;
  TgPagAntecipado p;
  p.refNFe.New()->refDFEChave = k1;
  p.refNFe.New()->refDFEChave = k2;
  EXPECT_EQ(Xml(t.W.Gerar_gPagAntecipado(p)),
            "<gPagAntecipado><refNFe>" + k1 + "</refNFe><refNFe>" + k2 + "</refNFe></gPagAntecipado>");
  EXPECT_EQ(Xml(t.W.Gerar_gPagAntecipadoIde(p)),
            "<gPagAntecipado><chDFePagAnt>" + k1 + "</chDFePagAnt><chDFePagAnt>" + k2 +
                "</chDFePagAnt></gPagAntecipado>");
  EXPECT_TRUE(t.Alertas().isEmpty()) << qPrintable(t.Alertas().join('|'));

  TgCompraGov g;
  g.tpEnteGov = tcgUniao;
  g.tpOperGov = togFornecimento;
  // Four digits before the decimal point are too many for the percentage. The group is still
  // produced, and the alert quotes the value as 1000, without the four decimals.
  g.pRedutor = 1000;
  ASSERT_NE(t.W.Gerar_gCompraGov(g), nullptr);
  TgPagAntecipadoProd prod;
  prod.chDFePagAnt = k1.left(43);
  prod.nItemPagAnt = 1000;
  EXPECT_EQ(Xml(t.W.Gerar_gPagAntecipadoProd(prod)),
            "<gPagAntecipado><chDFePagAnt>" + k1.left(43) + "</chDFePagAnt><nItemPagAnt>1000</nItemPagAnt>"
                                                            "</gPagAntecipado>");
  // The alerts of both calls are compared together, in call order: the purchase first, then key
  // and item number. Descriptions must match the writer's text to the letter, accents included.
  EXPECT_EQ(t.Alertas(),
            QStringList({Alerta("B33", "pRedutor", "Percentual de redução de aliquota em compra governamental",
                                "Tamanho maior que o máximo permitido [1000]"),
                         Alerta("#171", "chDFePagAnt", "Chave de acesso do DF-e de antecipação de pagamento",
                                "Tamanho menor que o mínimo permitido [" + k1.left(43) + "]"),
                         Alerta("#172", "nItemPagAnt",
                                "Nùmero do item do DF-e de antecipação para refência direta a um item",
                                "Tamanho maior que o máximo permitido [1000]")}));

  t.Alertas().clear();
  TpgtoVinc v;
  // The first link is valid in all its fields, so the three alerts expected below can only come
  // from the second one.
  TpgtoCollectionItem& a = *v.pgto.New();
  a.nPag = 1;
  a.idTransacao = "T1";
  a.tpMeioPgto = "17";
  a.CNPJReceb = "11222333000181";
  a.CNPJBasePSP = "12345678";
  TpgtoCollectionItem& b = *v.pgto.New();
  b.nPag = 2;
  // Each value is one character longer than the valid one in the first link: 3 against 2, 15
  // against 14 and 9 against 8. They are written in full all the same.
  b.tpMeioPgto = "031";
  b.CNPJReceb = "112223330001811";
  b.CNPJBasePSP = "123456789";
  EXPECT_EQ(Xml(t.W.Gerar_pgtoVinc(v)),
            QStringLiteral("<pgtoVinc><pgto nPag=\"1\" idTransacao=\"T1\"><tpMeioPgto>17</tpMeioPgto>"
                           "<CNPJReceb>11222333000181</CNPJReceb><CNPJBasePSP>12345678</CNPJBasePSP></pgto>"
                           "<pgto nPag=\"2\" idTransacao=\"\"><tpMeioPgto>031</tpMeioPgto>"
                           "<CNPJReceb>112223330001811</CNPJReceb><CNPJBasePSP>123456789</CNPJBasePSP></pgto>"
                           "</pgtoVinc>"));
  // The three fields share the identifier #44, so only the tag and the description tell their
  // alerts apart.
  EXPECT_EQ(t.Alertas(),
            QStringList({Alerta("#44", "tpMeioPgto", "Meio de pagamento utilizado",
                                "Tamanho maior que o máximo permitido [031]"),
                         Alerta("#44", "CNPJReceb", "CNPJ do recebedor do pagamento",
                                "Tamanho maior que o máximo permitido [112223330001811]"),
                         Alerta("#44", "CNPJBasePSP", "CNPJ base da instituição financeira",
                                "Tamanho maior que o máximo permitido [123456789]")}));
}

} // namespace test_writer_pag
