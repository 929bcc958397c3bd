/*
 * Checks the XML that the writer makes for a document's totals and the alerts it raises on the
 * way. Each test fills the totals of a document, calls one of the Gerar_ methods, and compares the
 * resulting text or child names, then the alert list, with expected values. A group that is not
 * written comes back as a null node, which Xml shows as "-". The writer works on the caller's
 * document, so a field changed between two calls shows in the second. Alerts pile up in the writer
 * in writing order, which is why most cases start from a fresh one and read the list last.
 */
#include "EscritorTeste.h"

#include "platform/rtl/DateTime.h"

#include <functional>

namespace test_writer_total {

using namespace kit;
using namespace kit::nfe;

namespace {

// A writer whose document already had an item with an "IBSCBS" group.
struct TEscritorComIBSCBS : TNFeXmlWriter {
  using TNFeXmlWriter::TNFeXmlWriter;
  // Sets the inherited flag by hand, so that no item has to be built and written first. Until it
  // is set, Gerar_Total leaves IBSCBSTot out, so the tests call this ahead of the output they want
  // to see.
  void ItemComIBSCBS() { FpGerarGrupoIBSCBSTot = true; }
};

// Builds the expected text of a run of zero amounts, in the order given: Zeros({"vBC", "vNF"})
// gives <vBC>0.00</vBC><vNF>0.00</vNF>. The order of the list is therefore part of what a
// comparison checks.
QString Zeros(std::initializer_list<const char*> tags)
{
  QString s;
  // QString::arg replaces each occurrence of %1, so one argument fills both the opening and the
  // closing tag.
  for (const char* t : tags) s += QStringLiteral("<%1>0.00</%1>").arg(QLatin1String(t));
  return s;
}

} // namespace

// An untouched ICMSTot still writes its mandatory fields as zeros, and the version decides which
// ones: 19 at 4.0, 15 at 3.10 and 14 at 2.00. The four that 3.10 lacks are vFCP, vFCPST, vFCPSTRet
// and vIPIDevol; 2.00 also lacks vICMSDeson.
TEST(WriterTotal, IcmsTotFieldsFollowTheLayoutVersion)
{
  struct Caso {
    double versao;
    QString xml;
  } casos[] = {
      {4.0, "<ICMSTot>" +
                Zeros({"vBC", "vICMS", "vICMSDeson", "vFCP", "vBCST", "vST", "vFCPST", "vFCPSTRet", "vProd", "vFrete",
                       "vSeg", "vDesc", "vII", "vIPI", "vIPIDevol", "vPIS", "vCOFINS", "vOutro", "vNF"}) +
                "</ICMSTot>"},
      {3.1, "<ICMSTot>" +
                Zeros({"vBC", "vICMS", "vICMSDeson", "vBCST", "vST", "vProd", "vFrete", "vSeg", "vDesc", "vII", "vIPI",
                       "vPIS", "vCOFINS", "vOutro", "vNF"}) +
                "</ICMSTot>"},
      {2.0, "<ICMSTot>" +
                Zeros({"vBC", "vICMS", "vBCST", "vST", "vProd", "vFrete", "vSeg", "vDesc", "vII", "vIPI", "vPIS",
                       "vCOFINS", "vOutro", "vNF"}) +
                "</ICMSTot>"},
  };
  for (const Caso& c : casos) {
    // A new fixture for each version keeps the alerts of one case out of the next.
    TEscritorTeste t(c.versao);
    EXPECT_EQ(Xml(t.W.Gerar_Total_ICMSTot()), c.xml) << c.versao;
    EXPECT_EQ(t.Alertas(), QStringList()) << c.versao;
  }

  // The optional fields appear when filled, in the package's order.
  TEscritorTeste t;
  // A reference into the fixture's document, so the assignments below, and those made after the
  // first call, reach the writer without any further step.
  TICMSTot& i = t.NFe.Total.ICMSTot;
  i.vFCPUFDest = Currency(1);
  i.vICMSUFDest = Currency(2);
  i.vICMSUFRemet = Currency(3);
  i.qBCMono = Currency(4);
  i.vICMSMono = Currency(5);
  i.qBCMonoReten = Currency(6);
  i.vICMSMonoReten = Currency(7);
  i.qBCMonoRet = Currency(8);
  i.vICMSMonoRet = Currency(9);
  // The raw value counts ten-thousandths: 123456 is 12.3456, which is written with two decimals as
  // 12.35. This makes the last field a check of the rounding too.
  i.vTotTrib = Currency::FromRaw(123456);
  i.vNF = Currency(100);
  TKitXmlNode* g = t.W.Gerar_Total_ICMSTot();
  // The 19 fields that version 4.0 writes even at zero, plus the ten optional ones filled above:
  // three of the interstate share, six of the single-phase tax, and vTotTrib.
  EXPECT_EQ(Filhos(g).size(), 29);
  EXPECT_TRUE(NaOrdemDoPacote(g, QStringLiteral("ICMSTot")));
  EXPECT_TRUE(Xml(g).endsWith(QStringLiteral("<vNF>100.00</vNF><vTotTrib>12.35</vTotTrib></ICMSTot>")));

  // Filled, the fields of a later layout still stay out of an older one.
  const struct {
    // The version put into the document before writing, with the child names expected from it.
    // Names are enough here, since the amounts were already compared above.
    double versao;
    QStringList filhos;
  } antigos[] = {
      {3.1, {"vBC", "vICMS", "vICMSDeson", "vFCPUFDest", "vICMSUFDest", "vICMSUFRemet", "vBCST", "vST", "vProd",
             "vFrete", "vSeg", "vDesc", "vII", "vIPI", "vPIS", "vCOFINS", "vOutro", "vNF", "vTotTrib"}},
      {2.0, {"vBC", "vICMS", "vBCST", "vST", "vProd", "vFrete", "vSeg", "vDesc", "vII", "vIPI", "vPIS", "vCOFINS",
             "vOutro", "vNF", "vTotTrib"}},
  };
  // These five join the optional fields filled earlier, so a name missing from the lists below is
  // missing because of the version and not because its amount is zero. For instance vICMSDeson,
  // now 1, shows at 3.10 but not at 2.00.
  i.vICMSDeson = i.vFCP = i.vFCPST = i.vFCPSTRet = i.vIPIDevol = Currency(1);
  for (const auto& a : antigos) {
    // The same writer is used again after the version changes, so this also relies on the version
    // being read at each call and not once at construction.
    t.NFe.infNFe.Versao = a.versao;
    EXPECT_EQ(Filhos(t.W.Gerar_Total_ICMSTot()), a.filhos) << a.versao;
  }
}

// Each row fills the totals through its own function, then both groups are written by the same
// writer and compared along with the alerts. The rows cover what opens a group, what merely rides
// along in an open one, and what the layout version adds.
TEST(WriterTotal, ServiceTotalsAndWithheldTaxes)
{
  struct Caso {
    const char* nome;
    double versao;
    std::function<void(TTotal&)> preparo;
    // Expected text of the two groups, with "-" where the group must not be written at all, which
    // is different from an empty element.
    QString issqn, ret;
    QStringList alertas;
  };
  const Caso casos[] = {
      {"empty", 4.0, [](TTotal&) {}, "-", "-", {}},
      {"only deductions, withholding and negative amounts do not count", 4.0,
       [](TTotal& t) {
         // Three reasons for silence in one row: vServ and vRetPIS are negative, while vDeducao
         // and vISSRet are positive but belong to the fields that do not open ISSQNtot.
         t.ISSQNtot.vServ = Currency(-1);
         t.ISSQNtot.vDeducao = Currency(5);
         t.ISSQNtot.vISSRet = Currency(1);
         t.retTrib.vRetPIS = Currency(-1);
       },
       "-", "-", {}},
      {"services from 3.10", 4.0,
       [](TTotal& t) {
         t.ISSQNtot.vServ = Currency(10);
         t.ISSQNtot.dCompet = bv::EncodeDate(2024, 5, 31);
         t.ISSQNtot.vISSRet = Currency(1);
         // The regime is written as a digit, here 6, and comes last in the group.
         t.ISSQNtot.cRegTrib = RTISSMEEPP;
         t.retTrib.vIRRF = Currency(2);
       },
       "<ISSQNtot><vServ>10.00</vServ><dCompet>2024-05-31</dCompet><vISSRet>1.00</vISSRet><cRegTrib>6</cRegTrib>"
       "</ISSQNtot>",
       "<retTrib><vIRRF>2.00</vIRRF></retTrib>",
       {}},
      {"competence date is required", 3.1,
       [](TTotal& t) {
         // The amount opens the group and the date is left unset, so dCompet is still written, but
         // empty, with an alert. The regime "none" writes no cRegTrib element at all.
         t.ISSQNtot.vCOFINS = Currency(1);
         t.ISSQNtot.cRegTrib = RTISSNenhum;
       },
       "<ISSQNtot><vCOFINS>1.00</vCOFINS><dCompet></dCompet></ISSQNtot>", "-",
       {Alerta("W22a", "dCompet", "Data da Prestação do Serviço", "Nenhum valor informado")}},
      {"below 3.10 only the five amounts", 2.0,
       [](TTotal& t) {
         // vISS opens the group at 2.00, yet the other five amounts are dropped although filled.
         // The date is unset here as well and raises no alert, since dCompet does not belong to
         // this layout.
         t.ISSQNtot.vISS = Currency(3);
         t.ISSQNtot.vDeducao = Currency(1);
         t.ISSQNtot.vOutro = Currency(1);
         t.ISSQNtot.vDescIncond = Currency(1);
         t.ISSQNtot.vDescCond = Currency(1);
         t.ISSQNtot.vISSRet = Currency(1);
       },
       "<ISSQNtot><vISS>3.00</vISS></ISSQNtot>", "-", {}},
      {"the fields of 3.10 at 3.10", 3.1,
       [](TTotal& t) {
         // Distinct amounts from 1 to 5 after the service value, so that two swapped fields would
         // change the expected text. The date stands before the deductions, not at the end.
         t.ISSQNtot.vServ = Currency(10);
         t.ISSQNtot.dCompet = bv::EncodeDate(2024, 5, 31);
         t.ISSQNtot.vDeducao = Currency(1);
         t.ISSQNtot.vOutro = Currency(2);
         t.ISSQNtot.vDescIncond = Currency(3);
         t.ISSQNtot.vDescCond = Currency(4);
         t.ISSQNtot.vISSRet = Currency(5);
         t.ISSQNtot.cRegTrib = RTISSCooperativa;
       },
       "<ISSQNtot><vServ>10.00</vServ><dCompet>2024-05-31</dCompet><vDeducao>1.00</vDeducao><vOutro>2.00</vOutro>"
       "<vDescIncond>3.00</vDescIncond><vDescCond>4.00</vDescCond><vISSRet>5.00</vISSRet><cRegTrib>4</cRegTrib>"
       "</ISSQNtot>",
       "-", {}},
  };
  for (const Caso& c : casos) {
    TEscritorTeste t(c.versao);
    c.preparo(t.NFe.Total);
    // The services go first and the withholdings second; the alert list read afterwards covers
    // both calls.
    EXPECT_EQ(Xml(t.W.Gerar_Total_ISSQNtot()), c.issqn) << c.nome;
    EXPECT_EQ(Xml(t.W.Gerar_Total_retTrib()), c.ret) << c.nome;
    EXPECT_EQ(t.Alertas(), c.alertas) << c.nome;
  }
}

// Each amount the services' and the withheld taxes' groups count opens its group alone, holding that amount;
// the same amount below zero opens neither.
TEST(WriterTotal, EachCountedAmountOpensItsGroupAlone)
{
  // One row per amount that counts. The setter takes the value as an argument so that the loop can
  // run the same row first with 1 and then with -1.
  const struct {
    const char* campo;
    bool servicos; // ISSQNtot, else retTrib
    std::function<void(TTotal&, Currency)> preenche;
  } casos[] = {
      {"vServ", true, [](TTotal& t, Currency v) { t.ISSQNtot.vServ = v; }},
      {"vBC", true, [](TTotal& t, Currency v) { t.ISSQNtot.vBC = v; }},
      {"vISS", true, [](TTotal& t, Currency v) { t.ISSQNtot.vISS = v; }},
      {"vPIS", true, [](TTotal& t, Currency v) { t.ISSQNtot.vPIS = v; }},
      {"vCOFINS", true, [](TTotal& t, Currency v) { t.ISSQNtot.vCOFINS = v; }},
      {"vRetPIS", false, [](TTotal& t, Currency v) { t.retTrib.vRetPIS = v; }},
      {"vRetCOFINS", false, [](TTotal& t, Currency v) { t.retTrib.vRetCOFINS = v; }},
      {"vRetCSLL", false, [](TTotal& t, Currency v) { t.retTrib.vRetCSLL = v; }},
      {"vBCIRRF", false, [](TTotal& t, Currency v) { t.retTrib.vBCIRRF = v; }},
      {"vIRRF", false, [](TTotal& t, Currency v) { t.retTrib.vIRRF = v; }},
      {"vBCRetPrev", false, [](TTotal& t, Currency v) { t.retTrib.vBCRetPrev = v; }},
      {"vRetPrev", false, [](TTotal& t, Currency v) { t.retTrib.vRetPrev = v; }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.campo);
    // At 2.00 the service group holds just the five amounts listed here, so no date has to be
    // supplied.
    TEscritorTeste t(2.0);
    c.preenche(t.NFe.Total, Currency(1));
    TKitXmlNode* issqn = t.W.Gerar_Total_ISSQNtot();
    TKitXmlNode* ret = t.W.Gerar_Total_retTrib();
    EXPECT_EQ(issqn != nullptr, c.servicos);
    EXPECT_EQ(ret != nullptr, !c.servicos);
    // If the expected group were missing, Xml would return "-" and this line would fail with a
    // message instead of reading through a null pointer.
    EXPECT_TRUE(Xml(c.servicos ? issqn : ret).contains(QStringLiteral("<%1>1.00</%1>").arg(QLatin1String(c.campo))));
    // Overwrites the same field in the same document, so the null results below show that nothing
    // of the first pass lingers.
    c.preenche(t.NFe.Total, Currency(-1));
    EXPECT_EQ(t.W.Gerar_Total_ISSQNtot(), nullptr);
    EXPECT_EQ(t.W.Gerar_Total_retTrib(), nullptr);
  }
}

TEST(WriterTotal, OversizedTotalsAlertWithTheirFieldDescriptions)
{
  // Still written, each too-wide value is reported under its own ID, tag and description.
  const Currency largo(int64_t(10000000000000));
  // The chosen value has 14 integer digits, one more than the 13 these fields take. The cast in
  // its declaration selects Currency's integer constructor.
  TEscritorTeste t;
  t.NFe.Total.ICMSTot.vFCPUFDest = largo;
  t.NFe.Total.ICMSTot.vFCPSTRet = largo;
  t.NFe.Total.ISSQNtot.vServ = largo;
  // Filled so that the alert for a missing date does not join the width alerts expected below.
  t.NFe.Total.ISSQNtot.dCompet = bv::EncodeDate(2024, 5, 31);
  t.NFe.Total.retTrib.vRetCSLL = largo;
  // This call also produces the alerts, so it has to run before the list is read.
  EXPECT_TRUE(Xml(t.W.Gerar_Total()).contains(QStringLiteral("<vFCPUFDest>10000000000000.00</vFCPUFDest>")));
  const QString maior = QStringLiteral("Tamanho maior que o máximo permitido [10000000000000]");
  // The list follows the writing order: ICMSTot, then ISSQNtot, then retTrib. The text in brackets
  // is the value without its decimals.
  EXPECT_EQ(t.Alertas(),
            QStringList({Alerta("W04c", "vFCPUFDest", "Valor do ICMS", maior),
                         Alerta("W06b", "vFCPSTRet", "Valor do FCP retido por Substituição Tributária", maior),
                         Alerta("W18", "vServ",
                                "Valor total dos Serviços sob não incidência ou não Tributados pelo ICMS  / Valor do "
                                "Serviço",
                                maior),
                         Alerta("W26", "vRetCSLL", "Valor Retido da CONTRIBUIÇÃO SOCIAL SOBRE O LUCRO LÍQUIDO",
                                maior)}));
}

// Every field of the three groups and vNFTot too wide, each a value of its own: every one is written in the
// layout's order and reported under its own ID, tag and description.
TEST(WriterTotal, EveryFieldReportsUnderItsOwnIdAndDescription)
{
  // One expected field. The tables below serve twice: as the order of the alerts and as the order
  // of the child elements, so a row in the wrong place fails both checks.
  struct Campo {
    const char *id, *tag, *descricao;
  };
  // The descriptions are compared literally, even where several fields share one. The three
  // interstate amounts carry the same text as vICMS and can be told apart only by ID and tag.
  const Campo icms[] = {
      {"W03", "vBC", "Valor da BC do ICMS"},
      {"W04", "vICMS", "Valor do ICMS"},
      {"W04a", "vICMSDeson", "Valor do ICMS Desoneração"},
      {"W04c", "vFCPUFDest", "Valor do ICMS"},
      {"W04e", "vICMSUFDest", "Valor do ICMS"},
      {"W04g", "vICMSUFRemet", "Valor do ICMS"},
      {"W04h", "vFCP", "Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"},
      {"W05", "vBCST", "Valor da BC do ICMS ST"},
      {"W06", "vST", "Valor TOTAL Icms substituição Tributária"},
      {"W06a", "vFCPST", "Valor do FCP retido por Substituição Tributária"},
      {"W06b", "vFCPSTRet", "Valor do FCP retido por Substituição Tributária"},
      {"W06b1", "qBCMono", "Quantidade tributada"},
      {"W06c", "vICMSMono", "Valor do ICMS próprio"},
      {"W06c1", "qBCMonoReten", "Quantidade tributada sujeita a retenção"},
      {"W06d", "vICMSMonoReten", "Valor do ICMS com retenção"},
      {"W06d1", "qBCMonoRet", "Quantidade tributada retida anteriormente"},
      {"W06e", "vICMSMonoRet", "Valor do ICMS retido anteriormente"},
      {"W07", "vProd", "Valor Total Bruto dos Produtos ou Serviços"},
      {"W08", "vFrete", "Valor Total do Frete"},
      {"W09", "vSeg", "Valor Total do Seguro"},
      {"W10", "vDesc", "Valor do desconto"},
      {"W11", "vII", "Valor do Imposto de Importação"},
      {"W12", "vIPI", "Valor do Imposto sobre Produtos Industrializados"},
      {"W12a", "vIPIDevol", "Valor do IPI Devolvido"},
      {"W13", "vPIS", "Valor do PIS"},
      {"W14", "vCOFINS", "Valor do COFINS"},
      {"W15", "vOutro", "Outras Despesas Acessórias"},
      {"W16", "vNF", "Valor Total do DF-e"},
      {"W16a", "vTotTrib", "Valor Aproximado Total de Tributos"},
  };
  // The first five rows are the amounts that open the group, and a loop further down depends on
  // that position. The date and the regime are missing from the table because they raise no width
  // alert, so they are added to the expected children by hand.
  const Campo issqn[] = {
      {"W18", "vServ", "Valor total dos Serviços sob não incidência ou não Tributados pelo ICMS  / Valor do Serviço"},
      {"W19", "vBC", "Valor da BC do ICMS"},
      {"W20", "vISS", "Valor do Imposto sobre Serviço"},
      {"W21", "vPIS", "Valor do PIS"},
      {"W22", "vCOFINS", "Valor do COFINS"},
      {"W22b", "vDeducao", "Valor da Dedução"},
      {"W22c", "vOutro", "Valor Outras Deduções"},
      {"W22d", "vDescIncond", "Valor Desconto Incondicionado"},
      {"W22e", "vDescCond", "Valor Desconto Condicionado"},
      {"W22f", "vISSRet", "Valor Retenção ISS"},
  };
  const Campo ret[] = {
      {"W24", "vRetPIS", "Valor Retido do PIS"},
      {"W25", "vRetCOFINS", "Valor Retido do COFINS"},
      {"W26", "vRetCSLL", "Valor Retido da CONTRIBUIÇÃO SOCIAL SOBRE O LUCRO LÍQUIDO"},
      {"W27", "vBCIRRF", "Base de Cálculo do IRRF"},
      {"W28", "vIRRF", "Valor do Imposto de Renda Retido na Fonte"},
      {"W29", "vBCRetPrev", "Base de Cálculo da Retenção da Previdência Social"},
      {"W30", "vRetPrev", "Valor da Retenção da Previdência Social"},
  };
  TEscritorTeste t;
  // Each call of largo takes the next number, so every amount gets its own too-wide value: vBC
  // gets 10000000000000, vServ ends in 029 after the 29 ICMS amounts, and vRetPIS ends in 039
  // after the ten service amounts.
  int64_t n = 10000000000000;
  const auto largo = [&n] { return Currency(n++); };
  TICMSTot& i = t.NFe.Total.ICMSTot;
  // The pointers must stand in the same order as the rows of the icms table, because the counter k
  // below walks that table and expects to meet the same numbers. The two lists that follow are
  // tied to issqn and ret in the same way.
  for (Currency* c : {&i.vBC, &i.vICMS, &i.vICMSDeson, &i.vFCPUFDest, &i.vICMSUFDest, &i.vICMSUFRemet, &i.vFCP,
                      &i.vBCST, &i.vST, &i.vFCPST, &i.vFCPSTRet, &i.qBCMono, &i.vICMSMono, &i.qBCMonoReten,
                      &i.vICMSMonoReten, &i.qBCMonoRet, &i.vICMSMonoRet, &i.vProd, &i.vFrete, &i.vSeg, &i.vDesc,
                      &i.vII, &i.vIPI, &i.vIPIDevol, &i.vPIS, &i.vCOFINS, &i.vOutro, &i.vNF, &i.vTotTrib})
    *c = largo();
  TISSQNtot& s = t.NFe.Total.ISSQNtot;
  for (Currency* c : {&s.vServ, &s.vBC, &s.vISS, &s.vPIS, &s.vCOFINS, &s.vDeducao, &s.vOutro, &s.vDescIncond,
                      &s.vDescCond, &s.vISSRet})
    *c = largo();
  s.dCompet = bv::EncodeDate(2024, 5, 31);
  s.cRegTrib = RTISSCooperativa;
  TretTrib& r = t.NFe.Total.retTrib;
  for (Currency* c : {&r.vRetPIS, &r.vRetCOFINS, &r.vRetCSLL, &r.vBCIRRF, &r.vIRRF, &r.vBCRetPrev, &r.vRetPrev})
    *c = largo();
  // After 29 + 10 + 7 amounts n stands at 10000000000046. This field is a double, which holds
  // integers of that size exactly, so the alert shows the number unchanged.
  t.NFe.Total.vNFTot = double(n);

  TKitXmlNode* total = t.W.Gerar_Total();
  QStringList alertas, filhos;
  // Restarts at the same number as n and moves on by one per expected alert, so every bracketed
  // value proves which field the alert came from.
  int64_t k = 10000000000000;
  const QString maior = QStringLiteral("Tamanho maior que o máximo permitido [%1]");
  // Adds one field to both expectations. The alerts run on through all groups, while filhos is
  // cleared before each group because it is compared with the children of one element at a time.
  const auto esperado = [&](const Campo& c) {
    alertas << Alerta(QLatin1String(c.id), QLatin1String(c.tag), QString::fromUtf8(c.descricao), maior.arg(k++));
    filhos << QLatin1String(c.tag);
  };
  for (const Campo& c : icms) esperado(c);
  EXPECT_EQ(Filhos(total->Find(QStringLiteral("ICMSTot"))), filhos);
  filhos.clear();
  for (const Campo& c : issqn) {
    esperado(c);
    // The date sits between vCOFINS and vDeducao in the element. Only its name is added: it was
    // filled in, so no alert is expected and k must not move.
    if (QLatin1String(c.tag) == QLatin1String("vCOFINS")) filhos << QStringLiteral("dCompet");
  }
  filhos << QStringLiteral("cRegTrib");
  EXPECT_EQ(Filhos(total->Find(QStringLiteral("ISSQNtot"))), filhos);
  filhos.clear();
  for (const Campo& c : ret) esperado(c);
  EXPECT_EQ(Filhos(total->Find(QStringLiteral("retTrib"))), filhos);
  // vNFTot is written after the groups, so its alert is the last one, with the number
  // 10000000000046.
  esperado({"W60", "vNFTot", "Valor Total da NF considerando os impostos por fora IBS, CBS e IS"});
  EXPECT_EQ(t.Alertas(), alertas);
  EXPECT_TRUE(Xml(total).contains(QStringLiteral("<cRegTrib>4</cRegTrib>"))) << Xml(total).toStdString();

  // Each regime but none writes its own code; each of the five amounts alone opens the service totals, each
  // withheld tax alone the withholdings.
  const std::pair<TRegTribISSQN, const char*> regimes[] = {
      {RTISSMicroempresaMunicipal, "1"}, {RTISSEstimativa, "2"}, {RTISSSociedadeProfissionais, "3"},
      {RTISSCooperativa, "4"}, {RTISSMEI, "5"}, {RTISSMEEPP, "6"}, {RTISSNenhum, nullptr}};
  for (const auto& [regime, codigo] : regimes) {
    TEscritorTeste e;
    // A regime does not open the group by itself, so one counted amount is needed for there to be
    // any text to search.
    e.NFe.Total.ISSQNtot.vPIS = Currency(1);
    e.NFe.Total.ISSQNtot.cRegTrib = regime;
    const QString xml = Xml(e.W.Gerar_Total_ISSQNtot());
    // With a null code the search is for an empty cRegTrib element, which must not be there
    // either. The next check is the stricter one for that case: the tag may not appear in any
    // form.
    EXPECT_EQ(xml.contains(QStringLiteral("<cRegTrib>%1</cRegTrib>").arg(QLatin1String(codigo ? codigo : ""))), codigo != nullptr)
        << xml.toStdString();
    EXPECT_EQ(xml.contains(QLatin1String("cRegTrib")), codigo != nullptr) << xml.toStdString();
  }
  for (const Campo& c : issqn) {
    TEscritorTeste e;
    TISSQNtot& u = e.NFe.Total.ISSQNtot;
    // The index of the row in issqn picks the field, so this array must repeat the order of the
    // table. The subtraction gives an index only because the loop takes c by reference; a copy
    // would have an unrelated address.
    Currency* campos[] = {&u.vServ, &u.vBC, &u.vISS, &u.vPIS, &u.vCOFINS, &u.vDeducao, &u.vOutro, &u.vDescIncond,
                          &u.vDescCond, &u.vISSRet};
    *campos[&c - issqn] = Currency(1);
    // Rows 0 to 4, vServ to vCOFINS, open the group; from vDeducao on the result is "-".
    EXPECT_EQ(Xml(e.W.Gerar_Total_ISSQNtot()) != QStringLiteral("-"), &c - issqn < 5) << c.tag;
  }
  for (const Campo& c : ret) {
    TEscritorTeste e;
    TretTrib& u = e.NFe.Total.retTrib;
    Currency* campos[] = {&u.vRetPIS, &u.vRetCOFINS, &u.vRetCSLL, &u.vBCIRRF, &u.vIRRF, &u.vBCRetPrev, &u.vRetPrev};
    *campos[&c - ret] = Currency(1);
    // Compares the whole text, so the other six withholdings must be left out when they are zero,
    // unlike the mandatory zeros of ICMSTot.
    EXPECT_EQ(Xml(e.W.Gerar_Total_retTrib()), QStringLiteral("<retTrib><%1>1.00</%1></retTrib>").arg(QLatin1String(c.tag)));
  }
}

TEST(WriterTotal, TotalGroupOrderAndTaxReformTotals)
{
  // Built without the fixture because the flag is reachable only through the derived writer. That
  // writer refers to nfe, so the totals may be filled after it is made.
  TNFe nfe;
  nfe.infNFe.Versao = 4.0;
  TEscritorComIBSCBS w(nfe);
  TTotal& t = nfe.Total;
  t.retTrib.vRetCSLL = Currency(1);
  t.ISTot.vIS = 2.5;
  t.IBSCBSTot.vBCIBSCBS = 100;
  t.IBSCBSTot.gIBS.gIBSUFTot.vIBSUF = 9; // alone it does not open gIBS
  // The only non-zero amount of gCBS. It opens the group, and the other four fields then follow as
  // 0.00.
  t.IBSCBSTot.gCBS.vCredPresCondSus = 1.25;
  t.vNFTot = 103.75;

  // Without an item that wrote IBSCBS there is no IBSCBSTot, whatever the totals hold.
  const QString semIBSCBS = Xml(w.Gerar_Total());
  EXPECT_FALSE(semIBSCBS.contains(QStringLiteral("IBSCBSTot")));

  // The same totals are written a second time with nothing but the flag changed, which ties the
  // appearance of IBSCBSTot to the flag alone.
  w.ItemComIBSCBS();
  TKitXmlNode* total = w.Gerar_Total();
  // ISSQNtot is absent because no service amount was filled, while ICMSTot is there although
  // nothing in it was.
  EXPECT_EQ(Filhos(total), QStringList({"ICMSTot", "retTrib", "ISTot", "IBSCBSTot", "vNFTot"}));
  EXPECT_TRUE(NaOrdemDoPacote(total, QStringLiteral("total")));
  const QString xml = Xml(total);
  EXPECT_TRUE(xml.contains(QStringLiteral("<ISTot><vIS>2.50</vIS></ISTot>"))) << xml.toStdString();
  // Matching to the very end also shows that gIBS is missing: the base is followed directly by
  // gCBS, although vIBSUF holds 9.
  EXPECT_TRUE(xml.endsWith(QStringLiteral(
      "<IBSCBSTot><vBCIBSCBS>100.00</vBCIBSCBS><gCBS><vDif>0.00</vDif><vDevTrib>0.00</vDevTrib><vCBS>0.00</vCBS>"
      "<vCredPres>0.00</vCredPres><vCredPresCondSus>1.25</vCredPresCondSus></gCBS></IBSCBSTot>"
      "<vNFTot>103.75</vNFTot></total>")))
      << xml.toStdString();
  // The alerts of both Gerar_Total calls are gathered here, so neither of them may have raised
  // one.
  EXPECT_EQ(w.ListaDeAlertas, QStringList());

  // Zero vNFTot and vIS write nothing; zero IBS/CBS totals leave only the base.
  TNFe vazio;
  vazio.infNFe.Versao = 4.0;
  TEscritorComIBSCBS w2(vazio);
  w2.ItemComIBSCBS();
  // ICMSTot followed directly by IBSCBSTot shows that no ISTot was written, and the closing tag
  // right after it that there is no vNFTot.
  EXPECT_TRUE(Xml(w2.Gerar_Total()).endsWith(
      QStringLiteral("</ICMSTot><IBSCBSTot><vBCIBSCBS>0.00</vBCIBSCBS></IBSCBSTot></total>")));
  TISTot negativo;
  negativo.vIS = -1;
  EXPECT_EQ(w2.Gerar_ISTot(negativo), nullptr) << "only a positive selective tax opens the group";
}

TEST(WriterTotal, TaxReformSubTotals)
{
  // Gerar_IBSCBSTot is called directly with a separate totals object, so the document can stay
  // empty.
  TNFe nfe;
  TEscritorComIBSCBS w(nfe);
  w.ItemComIBSCBS();
  TIBSCBSTot t;
  // Once any amount opens gIBS, both the state and the municipal part are written in full. Here
  // each has one non-zero amount, and the rest of both appears as 0.00. Nothing is filled in gCBS,
  // so that group is left out between gIBS and gMono.
  t.gIBS.gIBSMunTot.vDevTrib = 0.5;
  t.gIBS.gIBSUFTot.vIBSUF = 3;
  t.gIBS.vIBS = 4;
  t.gMono.vCBSMonoRet = 7;
  // Written as 12345678.90, eleven characters, with no alert expected.
  t.gEstornoCred.vIBSEstCred = 12345678.9; // wider than seven characters: the layout takes 13 digits
  TKitXmlNode* g = w.Gerar_IBSCBSTot(t);
  EXPECT_EQ(Xml(g), QStringLiteral(
      "<IBSCBSTot><vBCIBSCBS>0.00</vBCIBSCBS>"
      "<gIBS><gIBSUF><vDif>0.00</vDif><vDevTrib>0.00</vDevTrib><vIBSUF>3.00</vIBSUF></gIBSUF>"
      "<gIBSMun><vDif>0.00</vDif><vDevTrib>0.50</vDevTrib><vIBSMun>0.00</vIBSMun></gIBSMun>"
      "<vIBS>4.00</vIBS><vCredPres>0.00</vCredPres><vCredPresCondSus>0.00</vCredPresCondSus></gIBS>"
      "<gMono><vIBSMono>0.00</vIBSMono><vCBSMono>0.00</vCBSMono><vIBSMonoReten>0.00</vIBSMonoReten>"
      "<vCBSMonoReten>0.00</vCBSMonoReten><vIBSMonoRet>0.00</vIBSMonoRet><vCBSMonoRet>7.00</vCBSMonoRet></gMono>"
      "<gEstornoCred><vIBSEstCred>12345678.90</vIBSEstCred><vCBSEstCred>0.00</vCBSEstCred></gEstornoCred>"
      "</IBSCBSTot>"));
  EXPECT_EQ(w.ListaDeAlertas, QStringList());
  EXPECT_TRUE(NaOrdemDoPacote(g, QStringLiteral("IBSCBSTot")));
}

// Every amount of the totals distinct, so that each lands in its own field.
TEST(WriterTotal, EveryTaxReformTotalInItsOwnField)
{
  TNFe nfe;
  TEscritorComIBSCBS w(nfe);
  w.ItemComIBSCBS();
  TIBSCBSTot t;
  // The amounts count from 1 to 23 in writing order, so the expected text reads as an unbroken
  // count, and a field read from the wrong member shows up as a number out of place.
  t.vBCIBSCBS = 1;
  t.gIBS.gIBSUFTot.vDif = 2;
  t.gIBS.gIBSUFTot.vDevTrib = 3;
  t.gIBS.gIBSUFTot.vIBSUF = 4;
  t.gIBS.gIBSMunTot.vDif = 5;
  t.gIBS.gIBSMunTot.vDevTrib = 6;
  t.gIBS.gIBSMunTot.vIBSMun = 7;
  t.gIBS.vIBS = 8;
  t.gIBS.vCredPres = 9;
  t.gIBS.vCredPresCondSus = 10;
  t.gCBS.vDif = 11;
  t.gCBS.vDevTrib = 12;
  t.gCBS.vCBS = 13;
  t.gCBS.vCredPres = 14;
  t.gCBS.vCredPresCondSus = 15;
  t.gMono.vIBSMono = 16;
  t.gMono.vCBSMono = 17;
  t.gMono.vIBSMonoReten = 18;
  t.gMono.vCBSMonoReten = 19;
  t.gMono.vIBSMonoRet = 20;
  t.gMono.vCBSMonoRet = 21;
  t.gEstornoCred.vIBSEstCred = 22;
  t.gEstornoCred.vCBSEstCred = 23;
  EXPECT_EQ(Xml(w.Gerar_IBSCBSTot(t)), QStringLiteral(
      "<IBSCBSTot><vBCIBSCBS>1.00</vBCIBSCBS>"
      "<gIBS><gIBSUF><vDif>2.00</vDif><vDevTrib>3.00</vDevTrib><vIBSUF>4.00</vIBSUF></gIBSUF>"
      "<gIBSMun><vDif>5.00</vDif><vDevTrib>6.00</vDevTrib><vIBSMun>7.00</vIBSMun></gIBSMun>"
      "<vIBS>8.00</vIBS><vCredPres>9.00</vCredPres><vCredPresCondSus>10.00</vCredPresCondSus></gIBS>"
      "<gCBS><vDif>11.00</vDif><vDevTrib>12.00</vDevTrib><vCBS>13.00</vCBS><vCredPres>14.00</vCredPres>"
      "<vCredPresCondSus>15.00</vCredPresCondSus></gCBS>"
      "<gMono><vIBSMono>16.00</vIBSMono><vCBSMono>17.00</vCBSMono><vIBSMonoReten>18.00</vIBSMonoReten>"
      "<vCBSMonoReten>19.00</vCBSMonoReten><vIBSMonoRet>20.00</vIBSMonoRet><vCBSMonoRet>21.00</vCBSMonoRet></gMono>"
      "<gEstornoCred><vIBSEstCred>22.00</vIBSEstCred><vCBSEstCred>23.00</vCBSEstCred></gEstornoCred>"
      "</IBSCBSTot>"));
  EXPECT_EQ(w.ListaDeAlertas, QStringList());
}

// Each amount that opens a sub-total opens it alone, and only its own; the state and municipal IBS values
// alone open none.
TEST(WriterTotal, EachAmountOpensItsSubTotalAlone)
{
  using Preenche = std::function<void(TIBSCBSTot&)>;
  // One row per amount, each set to 1 except the last. The name is used only in the failure
  // message; the group is what must follow the base.
  const struct {
    const char* nome;
    Preenche preenche;
    const char* grupo; // nullptr: no sub-total
  } casos[] = {
      {"gIBS.vIBS", [](TIBSCBSTot& t) { t.gIBS.vIBS = 1; }, "gIBS"},
      {"gIBSUF.vDif", [](TIBSCBSTot& t) { t.gIBS.gIBSUFTot.vDif = 1; }, "gIBS"},
      {"gIBSMun.vDif", [](TIBSCBSTot& t) { t.gIBS.gIBSMunTot.vDif = 1; }, "gIBS"},
      {"gIBSUF.vDevTrib", [](TIBSCBSTot& t) { t.gIBS.gIBSUFTot.vDevTrib = 1; }, "gIBS"},
      {"gIBSMun.vDevTrib", [](TIBSCBSTot& t) { t.gIBS.gIBSMunTot.vDevTrib = 1; }, "gIBS"},
      {"gIBS.vCredPres", [](TIBSCBSTot& t) { t.gIBS.vCredPres = 1; }, "gIBS"},
      {"gIBS.vCredPresCondSus", [](TIBSCBSTot& t) { t.gIBS.vCredPresCondSus = 1; }, "gIBS"},
      {"gIBSUF.vIBSUF", [](TIBSCBSTot& t) { t.gIBS.gIBSUFTot.vIBSUF = 1; }, nullptr},
      {"gIBSMun.vIBSMun", [](TIBSCBSTot& t) { t.gIBS.gIBSMunTot.vIBSMun = 1; }, nullptr},
      {"gCBS.vCBS", [](TIBSCBSTot& t) { t.gCBS.vCBS = 1; }, "gCBS"},
      {"gCBS.vDif", [](TIBSCBSTot& t) { t.gCBS.vDif = 1; }, "gCBS"},
      {"gCBS.vDevTrib", [](TIBSCBSTot& t) { t.gCBS.vDevTrib = 1; }, "gCBS"},
      {"gCBS.vCredPres", [](TIBSCBSTot& t) { t.gCBS.vCredPres = 1; }, "gCBS"},
      {"gCBS.vCredPresCondSus", [](TIBSCBSTot& t) { t.gCBS.vCredPresCondSus = 1; }, "gCBS"},
      {"vIBSMono", [](TIBSCBSTot& t) { t.gMono.vIBSMono = 1; }, "gMono"},
      {"vCBSMono", [](TIBSCBSTot& t) { t.gMono.vCBSMono = 1; }, "gMono"},
      {"vIBSMonoReten", [](TIBSCBSTot& t) { t.gMono.vIBSMonoReten = 1; }, "gMono"},
      {"vCBSMonoReten", [](TIBSCBSTot& t) { t.gMono.vCBSMonoReten = 1; }, "gMono"},
      {"vIBSMonoRet", [](TIBSCBSTot& t) { t.gMono.vIBSMonoRet = 1; }, "gMono"},
      {"vCBSMonoRet", [](TIBSCBSTot& t) { t.gMono.vCBSMonoRet = 1; }, "gMono"},
      {"vIBSEstCred", [](TIBSCBSTot& t) { t.gEstornoCred.vIBSEstCred = 1; }, "gEstornoCred"},
      {"vCBSEstCred", [](TIBSCBSTot& t) { t.gEstornoCred.vCBSEstCred = 1; }, "gEstornoCred"},
      {"a negative amount", [](TIBSCBSTot& t) { t.gCBS.vCBS = -1; }, nullptr},
  };
  for (const auto& c : casos) {
    TNFe nfe;
    TEscritorComIBSCBS w(nfe);
    w.ItemComIBSCBS();
    // A new totals object per row, so that exactly one amount differs from zero.
    TIBSCBSTot t;
    c.preenche(t);
    // The base is written in every case, even at zero, so a row without a sub-total still expects
    // one child.
    const QStringList esperado =
        c.grupo ? QStringList{"vBCIBSCBS", QLatin1String(c.grupo)} : QStringList{"vBCIBSCBS"};
    EXPECT_EQ(Filhos(w.Gerar_IBSCBSTot(t)), esperado) << c.nome;
  }
}

// Every field of the tax-reform totals too wide is still written and reported under its own ID, tag and
// description, in the order of the group.
TEST(WriterTotal, TaxReformTotalsReportUnderTheirIdsAndDescriptions)
{
  // Fourteen integer digits again, this time as a double, which represents 1e13 exactly. All
  // fields share the value, so the tag and the position in the list tell the alerts apart.
  const double largo = 1e13;
  const QString m = QStringLiteral("Tamanho maior que o máximo permitido [10000000000000]");
  TNFe nfe;
  TEscritorComIBSCBS w(nfe);
  w.ItemComIBSCBS();
  TIBSCBSTot t;
  t.vBCIBSCBS = largo;
  t.gIBS.gIBSUFTot.vDif = t.gIBS.gIBSUFTot.vDevTrib = t.gIBS.gIBSUFTot.vIBSUF = largo;
  t.gIBS.gIBSMunTot.vDif = t.gIBS.gIBSMunTot.vDevTrib = t.gIBS.gIBSMunTot.vIBSMun = largo;
  t.gIBS.vIBS = t.gIBS.vCredPres = t.gIBS.vCredPresCondSus = largo;
  t.gCBS.vDif = t.gCBS.vDevTrib = t.gCBS.vCBS = t.gCBS.vCredPres = t.gCBS.vCredPresCondSus = largo;
  t.gMono.vIBSMono = t.gMono.vCBSMono = t.gMono.vIBSMonoReten = largo;
  t.gMono.vCBSMonoReten = t.gMono.vIBSMonoRet = t.gMono.vCBSMonoRet = largo;
  t.gEstornoCred.vIBSEstCred = t.gEstornoCred.vCBSEstCred = largo;
  // The alerts are what matters here, but a null group would make the long comparison below fail
  // confusingly, so the test stops at once.
  ASSERT_NE(w.Gerar_IBSCBSTot(t), nullptr);
  TISTot is;
  is.vIS = largo;
  // Called after the IBS and CBS totals, so its alert comes last. Within Gerar_Total the order is
  // the reverse, with ISTot first.
  ASSERT_NE(w.Gerar_ISTot(is), nullptr);
  const QString credPres = QStringLiteral("Valor do Crédito Presumido");
  const QString condSus = QStringLiteral("Valor do Crédito Presumido em condição suspensiva.");
  // An ID alone does not identify a field: "#15" stands for five of them and "#1" for three. The
  // credit fields of gIBS and gCBS even share ID, tag and description, so only their position
  // separates them.
  EXPECT_EQ(w.ListaDeAlertas,
            QStringList({Alerta("#1", "vBCIBSCBS", "Total da Base de cálculo do IBS/CBS", m),
                         Alerta("#4", "vDif", "Valor do Diferimento", m),
                         Alerta("#5", "vDevTrib", "Valor do tributo devolvido", m),
                         Alerta("#7", "vIBSUF", "Valor do IBS de competência da UF", m),
                         Alerta("#9", "vDif", "Valor do Diferimento", m),
                         Alerta("#10", "vDevTrib", "Valor do tributo devolvido", m),
                         Alerta("#12", "vIBSMun", "Valor do IBS de competência do Município", m),
                         Alerta("#15", "vIBS", "Total do IBS (IBS UF + IBS Mun)", m),
                         Alerta("#15", "vCredPres", credPres, m),
                         Alerta("#15", "vCredPresCondSus", condSus, m),
                         Alerta("#17", "vDif", "Valor do Diferimento", m),
                         Alerta("#18", "vDevTrib", "Valor do tributo devolvido", m),
                         Alerta("#21", "vCBS", "Valor da CBS", m),
                         Alerta("#15", "vCredPres", credPres, m),
                         Alerta("#15", "vCredPresCondSus", condSus, m),
                         Alerta("W58", "vIBSMono", "Valor do IBS monofásico", m),
                         Alerta("W59", "vCBSMono", "Valor da CBS monofásica", m),
                         Alerta("W58", "vIBSMonoReten", "Valor do IBS monofásico sujeito a retenção", m),
                         Alerta("W59", "vCBSMonoReten", "Valor total da CBS monofásica sujeita a retenção", m),
                         Alerta("W58", "vIBSMonoRet", "Valor do IBS monofásico retido anteriormente", m),
                         Alerta("W59", "vCBSMonoRet", "Valor da CBS monofásica retida anteriormente", m),
                         Alerta("#1", "vIBSEstCred", "Valor do IBS a ser estornado", m),
                         Alerta("#1", "vCBSEstCred", "Valor do CBS a ser estornado", m),
                         Alerta("W35", "vIS", "Valor Total do Imposto Seletivo", m)}));
}

// Under a default prefix, the groups made in the document itself keep their bare names and the others take
// the prefix.
TEST(WriterTotal, TaxReformGroupsOfTheDocumentTakeNoPrefix)
{
  TNFe nfe;
  TEscritorComIBSCBS w(nfe);
  w.ItemComIBSCBS();
  // Set after construction and before the first group is made, since the names compared below are
  // given when the nodes are created.
  w.PrefixoPadrao = QStringLiteral("p");
  TIBSCBSTot t;
  t.gIBS.vIBS = t.gCBS.vCBS = t.gMono.vIBSMono = t.gEstornoCred.vIBSEstCred = 1;
  TKitXmlNode* tot = w.Gerar_IBSCBSTot(t);
  EXPECT_EQ(tot->Name(), "p:IBSCBSTot");
  // gMono stands bare among prefixed siblings, so code that looks up these children by name has to
  // allow for both forms under one parent.
  EXPECT_EQ(Filhos(tot), QStringList({"p:vBCIBSCBS", "p:gIBS", "p:gCBS", "gMono", "p:gEstornoCred"}));
  // Index 1 is p:gIBS, after the base at index 0. Only its first two children are compared; the
  // plain amounts come after them.
  EXPECT_EQ(Filhos(tot->Childrens()[1]).mid(0, 2), QStringList({"p:gIBSUF", "p:gIBSMun"}));
  TISTot is;
  is.vIS = 1;
  EXPECT_EQ(w.Gerar_ISTot(is)->Name(), "ISTot");
  TgCompraGov g;
  g.tpEnteGov = tcgUniao;
  g.pRedutor = 1;
  EXPECT_EQ(w.Gerar_gCompraGov(g)->Name(), "gCompraGov");
  TgCompraGovReduzido r;
  r.pRedutor = 1;
  EXPECT_EQ(w.Gerar_gCompraGovReduzido(r)->Name(), "gCompraGov");
  TgPagAntecipado p;
  // An access key of 44 digits, the length such a key has. New adds an item to the list and
  // returns it, so the field can be filled in the same statement.
  p.refNFe.New()->refDFEChave = QString(44, QLatin1Char('1'));
  EXPECT_EQ(w.Gerar_gPagAntecipado(p)->Name(), "gPagAntecipado");
  EXPECT_EQ(w.Gerar_gPagAntecipadoIde(p)->Name(), "gPagAntecipado");
  // Given an object with nothing filled in, this method still returns its element.
  EXPECT_EQ(w.Gerar_gPagAntecipadoProd(TgPagAntecipadoProd())->Name(), "gPagAntecipado");
  TpgtoVinc v;
  v.pgto.New()->nPag = 1;
  TKitXmlNode* vinc = w.Gerar_pgtoVinc(v);
  // Here both the group and its child take the prefix, in contrast to the five calls before it.
  EXPECT_EQ(vinc->Name(), "p:pgtoVinc");
  EXPECT_EQ(Filhos(vinc), QStringList{"p:pgto"});
}

} // namespace test_writer_total
