#include "EscritorTeste.h"

#include "fiscal/nfe/signing/KitDFeUtil.h"
#include "platform/rtl/DateTime.h"

#include <functional>

namespace test_writer_mono {

using namespace kit;
using namespace kit::nfe;

namespace {

QString SemLugar(const QString& campo)
{
  return Alerta("", campo, "", "Campo sem lugar no grupo gIBSCBSMono do leiaute");
}

void Padrao(TgIBSCBSMono& m)
{
  m.gIBSMonoAdRem.gMonoPadrao.qBCMono = 100;
  m.gIBSMonoAdRem.gMonoPadrao.adRemIBS = 0.1;
  m.gIBSMonoAdRem.gMonoPadrao.vIBSMono = 10;
  m.gCBSMonoAdRem.gMonoPadrao.qBCMono = 100;
  m.gCBSMonoAdRem.gMonoPadrao.adRemCBS = 0.2;
  m.gCBSMonoAdRem.gMonoPadrao.vCBSMono = 20;
  m.vTotIBSMonoItem = 10;
  m.vTotCBSMonoItem = 20;
}

const char* const kPadrao = "<gMonoPadrao><qBCMono>100.0000</qBCMono><adRemIBS>0.1000</adRemIBS><adRemCBS>0.2000"
                            "</adRemCBS><vIBSMono>10.00</vIBSMono><vCBSMono>20.00</vCBSMono></gMonoPadrao>";
const char* const kTotais = "<vTotIBSMonoItem>10.00</vTotIBSMonoItem><vTotCBSMonoItem>20.00</vTotCBSMonoItem>";

} // namespace

// The package holds one set of single-phase groups for both taxes, by quantity; the model's ad rem parts fill
// them, its ad valorem parts and biofuel differences have no element.
TEST(WriterMono, SinglePhaseGroupsOfThePackage)
{
  struct Caso {
    const char* nome;
    std::function<void(TgIBSCBSMono&)> preparo;
    QString xml; // whole element, or empty to check the children only
    QStringList filhos;
    QStringList alertas;
  };
  const Caso casos[] = {
      {"standard taxation of both", Padrao, QString("<gIBSCBSMono>") + kPadrao + kTotais + "</gIBSCBSMono>", {}, {}},
      {"quantity of the CBS only",
       [](TgIBSCBSMono& m) {
         Padrao(m);
         m.gIBSMonoAdRem.gMonoPadrao.qBCMono = 0;
       },
       QString("<gIBSCBSMono>") + kPadrao + kTotais + "</gIBSCBSMono>", {}, {}},
      {"two quantities",
       [](TgIBSCBSMono& m) {
         Padrao(m);
         m.gCBSMonoAdRem.gMonoPadrao.qBCMono = 90;
       },
       QString("<gIBSCBSMono>") + kPadrao + kTotais + "</gIBSCBSMono>", {},
       {Alerta("UB85", "qBCMono", "Quantidade tributada", "Quantidade do IBS diferente da quantidade da CBS")}},
      {"both ways for the IBS: the quantity's",
       [](TgIBSCBSMono& m) {
         Padrao(m);
         m.gIBSMonoAdValorem.gMonoPadrao.vBCMono = 100;
       },
       QString("<gIBSCBSMono>") + kPadrao + kTotais + "</gIBSCBSMono>", {}, {SemLugar("gIBSMonoAdValorem")}},
      {"a quantity with zero rates",
       [](TgIBSCBSMono& m) {
         m.gIBSMonoAdRem.gMonoPadrao.qBCMono = 100;
         m.vTotIBSMonoItem = 10;
         m.vTotCBSMonoItem = 20;
       },
       QString("<gIBSCBSMono><gMonoPadrao><qBCMono>100.0000</qBCMono><adRemIBS>0.0000</adRemIBS><adRemCBS>0.0000"
               "</adRemCBS><vIBSMono>0.00</vIBSMono><vCBSMono>0.00</vCBSMono></gMonoPadrao>") +
           kTotais + "</gIBSCBSMono>",
       {}, {}},
      {"nothing at all", [](TgIBSCBSMono&) {}, "-", {}, {}},
      {"withheld now, withheld before and deferred",
       [](TgIBSCBSMono& m) {
         m.gIBSMonoAdRem.gMonoReten.qBCMonoReten = 10;
         m.gCBSMonoAdRem.gMonoReten.adRemCBSReten = 1;
         m.gCBSMonoAdRem.gMonoRet.vCBSMonoRet = 3;
         m.gCBSMonoAdRem.gMonoRet.qBCMonoRet = 5;
         m.gMonoDif.pDifIBS = 50;
       },
       {}, {"gMonoReten", "gMonoRet", "gMonoDif", "vTotIBSMonoItem", "vTotCBSMonoItem"}, {}},
      {"withheld now, the CBS only",
       [](TgIBSCBSMono& m) { m.gCBSMonoAdRem.gMonoReten.qBCMonoReten = 10; }, {},
       {"gMonoReten", "vTotIBSMonoItem", "vTotCBSMonoItem"}, {}},
      {"withheld before, the CBS amount only",
       [](TgIBSCBSMono& m) { m.gCBSMonoAdRem.gMonoRet.vCBSMonoRet = 3; }, {},
       {"gMonoRet", "vTotIBSMonoItem", "vTotCBSMonoItem"}, {}},
      {"ad valorem only, no totals",
       [](TgIBSCBSMono& m) { m.gIBSMonoAdValorem.gMonoPadrao.vBCMono = 100; }, "-", {},
       {SemLugar("gIBSMonoAdValorem")}},
      {"ad valorem with totals",
       [](TgIBSCBSMono& m) {
         m.gCBSMonoAdValorem.gMonoRet.vCBSMonoRet = 1;
         m.vTotIBSMonoItem = 10;
         m.vTotCBSMonoItem = 20;
       },
       QString("<gIBSCBSMono>") + kTotais + "</gIBSCBSMono>", {},
       {SemLugar("gCBSMonoAdValorem")}},
      {"biofuel difference only",
       [](TgIBSCBSMono& m) { m.gIBSMonoAdRem.gpBioDiferenca.qBCBioComb = 5; }, "-", {},
       {SemLugar("gpBioDiferenca")}},
  };
  for (const Caso& c : casos) {
    TEscritorTeste t(4.0, 65);
    TgIBSCBSMono m;
    c.preparo(m);
    TKitXmlNode* g = t.W.Gerar_gIBSCBSMono(m);
    if (!c.xml.isEmpty())
      EXPECT_EQ(Xml(g), c.xml) << c.nome;
    else
      EXPECT_EQ(Filhos(g), c.filhos) << c.nome;
    EXPECT_EQ(t.Alertas(), c.alertas) << c.nome;
    if (!g) continue;
    EXPECT_TRUE(NaOrdemDoPacote(g, "gIBSCBSMono")) << c.nome;
    for (const char* sub : {"gMonoPadrao", "gMonoReten", "gMonoRet", "gMonoDif"})
      if (TKitXmlNode* s = g->Find(sub))
        EXPECT_EQ(Filhos(s), bvtest::FilhosDoPacote(QString("gIBSCBSMono/") + sub)) << c.nome << " " << sub;
  }
}

TEST(WriterMono, SelectiveTax)
{
  struct Caso {
    const char* nome;
    std::function<void(TgIS&)> preparo;
    QString corpo; // what follows CSTIS and cClassTribIS
    QStringList alertas;
  };
  const Caso casos[] = {
      {"code only", [](TgIS&) {}, "", {}},
      {"by rate",
       [](TgIS& s) {
         s.vBCIS = 100;
         s.pIS = 10;
         s.vIS = 10;
       },
       "<vBCIS>100.00</vBCIS><pIS>10.00</pIS><vIS>10.00</vIS>", {}},
      // The rate per unit is pISEspec, with up to three integer digits.
      {"by unit",
       [](TgIS& s) {
         s.vBCIS = 100;
         s.adRemIS = 999.1234;
         s.uTrib = "KG";
         s.qTrib = 2;
         s.vIS = 5;
       },
       "<vBCIS>100.00</vBCIS><pIS>0.00</pIS><pISEspec>999.1234</pISEspec><uTrib>KG</uTrib><qTrib>2.0000</qTrib>"
       "<vIS>5.00</vIS>",
       {}},
      {"quantity without unit",
       [](TgIS& s) {
         s.vBCIS = 100;
         s.qTrib = 2;
       },
       "<vBCIS>100.00</vBCIS><pIS>0.00</pIS><uTrib></uTrib><qTrib>2.0000</qTrib><vIS>0.00</vIS>",
       {Alerta("UB09", "uTrib", "Unidade Tributável", "Nenhum valor informado")}},
      {"unit without quantity",
       [](TgIS& s) {
         s.vBCIS = 100;
         s.uTrib = "KG";
       },
       "<vBCIS>100.00</vBCIS><pIS>0.00</pIS><uTrib>KG</uTrib><vIS>0.00</vIS>",
       {Alerta("UB10", "qTrib", "Quantidade Tributável", "Nenhum valor informado")}},
  };
  for (const Caso& c : casos) {
    TEscritorTeste t;
    TgIS s;
    s.CSTIS = "000";
    s.cClassTribIS = "000001";
    c.preparo(s);
    TKitXmlNode* g = t.W.Gerar_ISel(s);
    EXPECT_EQ(Xml(g), "<IS><CSTIS>000</CSTIS><cClassTribIS>000001</cClassTribIS>" + c.corpo + "</IS>") << c.nome;
    EXPECT_EQ(t.Alertas(), c.alertas) << c.nome;
    EXPECT_TRUE(NaOrdemDoPacote(g, "det/imposto/IS")) << c.nome;
  }
}

TEST(WriterMono, ReferencedItemOfAnotherDocument)
{
  const QString chave = GerarChaveAcesso(35, bv::EncodeDate(2024, 3, 5), "11222333000181", 1, 123, 1, 12345678, 55);
  ASSERT_TRUE(ValidarChaveAcesso(chave));
  QString errada = chave;
  errada[43] = QChar('0' + (chave[43].digitValue() + 1) % 10);
  const QString descr = "Chave de acesso do DF-e referenciado";
  struct Caso {
    const char* nome;
    QString chave;
    int nItem;
    QString xml;
    QStringList alertas;
  };
  const Caso casos[] = {
      {"blank key", "   ", 3, "-", {}},
      {"valid key", chave, 3,
       "<DFeReferenciado><chaveAcesso>" + chave + "</chaveAcesso><nItem>3</nItem></DFeReferenciado>", {}},
      {"wrong check digit, no item", errada, 0,
       "<DFeReferenciado><chaveAcesso>" + errada + "</chaveAcesso></DFeReferenciado>",
       {Alerta("VB02", "chaveAcesso", descr, "Conteúdo inválido")}},
      // A document holds at most 990 items.
      {"item beyond the last", chave, 991,
       "<DFeReferenciado><chaveAcesso>" + chave + "</chaveAcesso><nItem>991</nItem></DFeReferenciado>",
       {Alerta("VB03", "nItem", "Numero do item", "Conteúdo inválido")}},
  };
  for (const Caso& c : casos) {
    TEscritorTeste t;
    TDFeReferenciado r;
    r.chaveAcesso = c.chave;
    r.nItem = c.nItem;
    EXPECT_EQ(Xml(t.W.Gerar_DFeReferenciado(r)), c.xml) << c.nome;
    EXPECT_EQ(t.Alertas(), c.alertas) << c.nome;
  }
}

// Any one of the base, the rate, the quantity, the unit and the tax value brings the block after the codes;
// the rate per unit alone does not.
TEST(WriterMono, EachValueOfTheSelectiveTaxOpensItsBlock)
{
  const QString semUnidade = Alerta("UB09", "uTrib", "Unidade Tributável", "Nenhum valor informado");
  const QString semQuantidade = Alerta("UB10", "qTrib", "Quantidade Tributável", "Nenhum valor informado");
  const struct {
    const char* nome;
    std::function<void(TgIS&)> preparo;
    QString corpo;
    QStringList alertas;
  } casos[] = {
      {"base", [](TgIS& s) { s.vBCIS = 100; }, "<vBCIS>100.00</vBCIS><pIS>0.00</pIS><vIS>0.00</vIS>", {}},
      {"rate", [](TgIS& s) { s.pIS = 10; }, "<vBCIS>0.00</vBCIS><pIS>10.00</pIS><vIS>0.00</vIS>", {}},
      {"tax value", [](TgIS& s) { s.vIS = 5; }, "<vBCIS>0.00</vBCIS><pIS>0.00</pIS><vIS>5.00</vIS>", {}},
      {"quantity", [](TgIS& s) { s.qTrib = 2; },
       "<vBCIS>0.00</vBCIS><pIS>0.00</pIS><uTrib></uTrib><qTrib>2.0000</qTrib><vIS>0.00</vIS>", {semUnidade}},
      {"unit", [](TgIS& s) { s.uTrib = "KG"; }, "<vBCIS>0.00</vBCIS><pIS>0.00</pIS><uTrib>KG</uTrib><vIS>0.00</vIS>",
       {semQuantidade}},
      {"rate per unit alone", [](TgIS& s) { s.adRemIS = 5; }, "", {}},
  };
  for (const auto& c : casos) {
    TEscritorTeste t;
    TgIS s;
    s.CSTIS = "000";
    s.cClassTribIS = "000001";
    c.preparo(s);
    EXPECT_EQ(Xml(t.W.Gerar_ISel(s)), "<IS><CSTIS>000</CSTIS><cClassTribIS>000001</cClassTribIS>" + c.corpo + "</IS>")
        << c.nome;
    EXPECT_EQ(t.Alertas(), c.alertas) << c.nome;
  }
}

// Codes of the wrong length are written as they are, with their size alerts; every field reports under its
// own ID, tag and description, the percentage rate within five characters.
TEST(WriterMono, SelectiveTaxAndTotalsReportUnderTheirIdsAndDescriptions)
{
  const QString maior = QStringLiteral("Tamanho maior que o máximo permitido [%1]");
  const QString l = QStringLiteral("10000000000000");
  TEscritorTeste t;
  TgIS s;
  s.CSTIS = "00";
  s.cClassTribIS = "0000011";
  s.vBCIS = 1e13;
  s.pIS = 1000;
  s.adRemIS = 1e13;
  s.uTrib = "CAIXAS1";
  s.qTrib = 1e13;
  s.vIS = 1e13;
  EXPECT_EQ(Filhos(t.W.Gerar_ISel(s)),
            QStringList({"CSTIS", "cClassTribIS", "vBCIS", "pIS", "pISEspec", "uTrib", "qTrib", "vIS"}));
  EXPECT_EQ(t.Alertas(),
            QStringList({Alerta("UB03", "CSTIS", "Código da situação tributária",
                                "Tamanho menor que o mínimo permitido [00]"),
                         Alerta("UB04", "cClassTribIS", "Código de Classificação Tributária do IBS e CBS",
                                maior.arg("0000011")),
                         Alerta("UB06", "vBCIS", "Valor da Base de Cálculo do Imposto Seletivo", maior.arg(l)),
                         Alerta("UB07", "pIS", "Alíquota do Imposto Seletivo (percentual)", maior.arg("1000")),
                         Alerta("UB08", "pISEspec", "Alíquota do Imposto Seletivo (por valor)", maior.arg(l)),
                         Alerta("UB09", "uTrib", "Unidade Tributável", maior.arg("CAIXAS1")),
                         Alerta("UB10", "qTrib", "Quantidade Tributável", maior.arg(l)),
                         Alerta("UB11", "vIS", "Valor do Imposto Seletivo", maior.arg(l))}));

  t.Alertas().clear();
  s.pIS = 999.99;
  s.vBCIS = 1;
  s.adRemIS = s.qTrib = s.vIS = 1;
  s.CSTIS = "000";
  s.cClassTribIS = "000001";
  s.uTrib = "KG";
  t.W.Gerar_ISel(s);
  EXPECT_TRUE(t.Alertas().isEmpty()) << qPrintable(t.Alertas().join('|'));

  TgIBSCBSMono m;
  Padrao(m);
  m.vTotIBSMonoItem = m.vTotCBSMonoItem = 1e13;
  ASSERT_NE(t.W.Gerar_gIBSCBSMono(m), nullptr);
  EXPECT_EQ(t.Alertas(), QStringList({Alerta("UB104", "vTotIBSMonoItem", "Total de IBS Monofásico.", maior.arg(l)),
                                      Alerta("UB105", "vTotCBSMonoItem", "Total da CBS Monofásica", maior.arg(l))}));
}

// Every field of the single-phase groups above its size: each reports under its own ID, tag and description.
TEST(WriterMono, EverySinglePhaseFieldReportsUnderItsName)
{
  const QString maior = QStringLiteral("Tamanho maior que o máximo permitido [%1]");
  for (const double v : {1e13, 99999.99}) {
    const QString l = QString::number(v, 'f', v > 1e6 ? 0 : 2);
    TgIBSCBSMono m;
    auto& pi = m.gIBSMonoAdRem.gMonoPadrao;
    auto& pc = m.gCBSMonoAdRem.gMonoPadrao;
    pi.qBCMono = pc.qBCMono = pi.adRemIBS = pc.adRemCBS = pi.vIBSMono = pc.vCBSMono = v;
    auto& ri = m.gIBSMonoAdRem.gMonoReten;
    auto& rc = m.gCBSMonoAdRem.gMonoReten;
    ri.qBCMonoReten = rc.qBCMonoReten = ri.adRemIBSReten = ri.vIBSMonoReten = rc.adRemCBSReten = rc.vCBSMonoReten = v;
    auto& ti = m.gIBSMonoAdRem.gMonoRet;
    auto& tc = m.gCBSMonoAdRem.gMonoRet;
    ti.qBCMonoRet = tc.qBCMonoRet = ti.adRemIBSRet = ti.vIBSMonoRet = tc.adRemCBSRet = tc.vCBSMonoRet = v;
    m.gMonoDif.pDifIBS = m.gMonoDif.vIBSMonoDif = m.gMonoDif.pDifCBS = m.gMonoDif.vCBSMonoDif = v;
    m.vTotIBSMonoItem = m.vTotCBSMonoItem = 1;
    TEscritorTeste t(4.0, 65);
    ASSERT_NE(t.W.Gerar_gIBSCBSMono(m), nullptr);
    const QString descrDif = QStringLiteral("Percentual do diferimento do imposto monofásico");
    const QString a = maior.arg(l);
    // The rates take seven digits; the quantities and the amounts fifteen.
    const QStringList taxas{Alerta("UB86", "adRemIBS", "Alíquota ad rem do IBS", a),
                            Alerta("UB87", "adRemCBS", "Alíqutoa ad rem da CBS", a),
                            Alerta("UB92", "adRemIBSReten", "Alíquota ad rem do imposto sujeito a retenção", a),
                            Alerta("UB93a", "adRemCBSReten", "Alíquota ad rem da CBS sujeita à retenção", a),
                            Alerta("UB96", "adRemIBSRet", "Alíquota ad rem do IBS retido anteriormente", a),
                            Alerta("UB98", "adRemCBSRet", "Alíquota ad rem da CBS retida anteriormente", a),
                            Alerta("UB100", "pDifIBS", descrDif, a),
                            Alerta("UB102", "pDifCBS", descrDif, a)};
    const QStringList todos{Alerta("UB85", "qBCMono", "Quantidade tributada", a),
                            taxas[0],
                            taxas[1],
                            Alerta("UB88", "vIBSMono", "Valor do IBS monofásico", a),
                            Alerta("UB89", "vCBSMono", "Valor da CBS monofásica", a),
                            Alerta("UB91", "qBCMonoReten", "Quantidade tributada sujeita a retenção", a),
                            taxas[2],
                            Alerta("UB93", "vIBSMonoReten", "Valor do IBS monofásico sujeito a retenção", a),
                            taxas[3],
                            Alerta("UB93b", "vCBSMonoReten", "Valor total da CBS monofásica sujeita a retenção", a),
                            Alerta("UB95", "qBCMonoRet", "Quantidade tributada retida anteriormente", a),
                            taxas[4],
                            Alerta("UB97", "vIBSMonoRet", "Valor do IBS monofásico retido anteriormente", a),
                            taxas[5],
                            Alerta("UB99", "vCBSMonoRet", "Valor da CBS monofásica retida anteriormente", a),
                            taxas[6],
                            Alerta("UB101", "vIBSMonoDif", "Valor do IBS monofásico diferido", a),
                            taxas[7],
                            Alerta("UB103", "vCBSMonoDif", "Valor da CBS monofásica diferida", a)};
    EXPECT_EQ(t.Alertas(), v > 1e6 ? todos : taxas) << v;
  }
}

// Under a default prefix the groups of the selective tax, the single-phase taxation and the referenced item
// keep their bare names, made in the document itself; their fields take the prefix.
TEST(WriterMono, TheGroupsTakeNoPrefix)
{
  TEscritorTeste t;
  t.W.PrefixoPadrao = QStringLiteral("p");
  TgIS s;
  s.CSTIS = "000";
  s.cClassTribIS = "000001";
  TKitXmlNode* is = t.W.Gerar_ISel(s);
  EXPECT_EQ(is->Name(), "IS");
  EXPECT_EQ(Filhos(is), QStringList({"p:CSTIS", "p:cClassTribIS"}));
  TgIBSCBSMono m;
  m.gIBSMonoAdRem.gMonoPadrao.qBCMono = 1;
  m.gIBSMonoAdRem.gMonoReten.qBCMonoReten = 1;
  m.gIBSMonoAdRem.gMonoRet.vIBSMonoRet = 1;
  m.gMonoDif.pDifIBS = 1;
  TKitXmlNode* mono = t.W.Gerar_gIBSCBSMono(m);
  EXPECT_EQ(mono->Name(), "gIBSCBSMono");
  EXPECT_EQ(Filhos(mono), QStringList({"gMonoPadrao", "gMonoReten", "gMonoRet", "gMonoDif", "p:vTotIBSMonoItem",
                                       "p:vTotCBSMonoItem"}));
  TDFeReferenciado r;
  r.chaveAcesso = GerarChaveAcesso(35, bv::EncodeDate(2024, 3, 5), "11222333000181", 1, 123, 1, 12345678, 55);
  r.nItem = 1;
  TKitXmlNode* ref = t.W.Gerar_DFeReferenciado(r);
  EXPECT_EQ(ref->Name(), "DFeReferenciado");
  EXPECT_EQ(Filhos(ref), QStringList({"p:chaveAcesso", "p:nItem"}));
}

} // namespace test_writer_mono
