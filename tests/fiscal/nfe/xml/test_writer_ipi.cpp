#include "EscritorTeste.h"

#include <functional>

namespace test_writer_ipi {

using namespace kit;
using namespace kit::nfe;

TEST(WriterIPI, ChoosesTheGroupByCodeAndValues)
{
  struct Caso {
    const char* nome;
    std::function<void(TEscritorTeste&)> preparo;
    QString xml;
    QStringList alertas;
    QString cEnqDepois; // the model's cEnq after the build
    double versao = 4.0;
    int modelo = 55;
    bool naoTributado = true; // GerarTagIPIparaNaoTributado
  };
  const auto cst = [](TpcnCstIpi c) { return [c](TEscritorTeste& t) { t.Imposto().IPI.CST = c; }; };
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
         i.qSelo = 123456789012;
         i.cEnq = "12";
         i.clEnq = "ABC";
       },
       "<IPI><CNPJProd>11222333000181</CNPJProd><cSelo>SELO1</cSelo><qSelo>123456789012</qSelo><cEnq>12</cEnq>"
       "<IPITrib><CST>50</CST><vBC>100.00</vBC><pIPI>10.0000</pIPI><vIPI>10.00</vIPI></IPITrib></IPI>",
       {}, "12"},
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
    t.W.Opcoes().GerarTagIPIparaNaoTributado = c.naoTributado;
    c.preparo(t);
    TKitXmlNode* ipi = t.W.Gerar_Det_Imposto_IPI(0);
    EXPECT_EQ(Xml(ipi), c.xml) << c.nome;
    EXPECT_EQ(t.Alertas(), c.alertas) << c.nome;
    EXPECT_EQ(t.Imposto().IPI.cEnq, c.cEnqDepois) << c.nome;
    if (ipi && c.versao >= 4.0) EXPECT_TRUE(NaOrdemDoPacote(ipi, "det/imposto/IPI")) << c.nome;
  }
}

TEST(WriterIPI, ImportTax)
{
  struct Caso {
    const char* nome;
    QString CFOP;
    Currency vII;
    QString xml;
    Currency vBc = 0, vDespAdu = 0, vIOF = 0;
  };
  const Caso casos[] = {
      {"import without values", "3102", 0,
       "<II><vBC>0.00</vBC><vDespAdu>0.00</vDespAdu><vII>0.00</vII><vIOF>0.00</vIOF></II>"},
      {"domestic without values", "5102", 0, "-"},
      {"domestic with a value", "5102", 5,
       "<II><vBC>0.00</vBC><vDespAdu>0.00</vDespAdu><vII>5.00</vII><vIOF>0.00</vIOF></II>"},
      {"domestic with a base", "5102", 0,
       "<II><vBC>7.00</vBC><vDespAdu>0.00</vDespAdu><vII>0.00</vII><vIOF>0.00</vIOF></II>", 7},
      {"domestic with customs costs", "5102", 0,
       "<II><vBC>0.00</vBC><vDespAdu>3.00</vDespAdu><vII>0.00</vII><vIOF>0.00</vIOF></II>", 0, 3},
      {"domestic with IOF", "5102", 0,
       "<II><vBC>0.00</vBC><vDespAdu>0.00</vDespAdu><vII>0.00</vII><vIOF>1.50</vIOF></II>", 0, 0, Currency(1.5)},
  };
  for (const Caso& c : casos) {
    TEscritorTeste t;
    t.Prod().CFOP = c.CFOP;
    t.Imposto().II.vII = c.vII;
    t.Imposto().II.vBc = c.vBc;
    t.Imposto().II.vDespAdu = c.vDespAdu;
    t.Imposto().II.vIOF = c.vIOF;
    EXPECT_EQ(Xml(t.W.Gerar_Det_Imposto_II(0)), c.xml) << c.nome;
    EXPECT_TRUE(t.Alertas().isEmpty()) << c.nome;
  }
}

} // namespace test_writer_ipi
