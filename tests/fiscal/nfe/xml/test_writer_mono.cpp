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

} // namespace test_writer_mono
