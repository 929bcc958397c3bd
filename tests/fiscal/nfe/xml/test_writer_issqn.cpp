#include "EscritorTeste.h"

#include <functional>

namespace test_writer_issqn {

using namespace kit;
using namespace kit::nfe;

namespace {

const QString kInvalido = QStringLiteral("Conteúdo inválido");

void Servico(TISSQN& s)
{
  s.vBC = 100;
  s.vAliq = 5;
  s.vISSQN = 5;
  s.cMunFG = 3550308;
  s.cListServ = "14.01";
  s.indISS = iiExigivel;
  s.indIncentivo = iiNao;
}

} // namespace

TEST(WriterISSQN, ServiceTax)
{
  struct Caso {
    const char* nome;
    double versao;
    bool validarLista;
    std::function<void(TISSQN&)> preparo;
    QString xml; // whole element, or empty to check the children only
    QStringList filhos;
    QStringList alertas;
  };
  const QStringList base{"vBC", "vAliq", "vISSQN", "cMunFG", "cListServ", "indISS", "indIncentivo"};
  const Caso casos[] = {
      {"nothing to write", 4.0, false, [](TISSQN&) {}, "-", {}, {}},
      {"layout 4.00", 4.0, true, Servico,
       "<ISSQN><vBC>100.00</vBC><vAliq>5.0000</vAliq><vISSQN>5.00</vISSQN><cMunFG>3550308</cMunFG>"
       "<cListServ>14.01</cListServ><indISS>1</indISS><indIncentivo>2</indIncentivo></ISSQN>",
       {},
       {}},
      // Layout 3.10 already has the five-character code, checked as its number, and the fields of 3.10.
      {"layout 3.10", 3.1, true,
       [](TISSQN& s) {
         Servico(s);
         s.vISSRet = 1;
       },
       "<ISSQN><vBC>100.00</vBC><vAliq>5.0000</vAliq><vISSQN>5.00</vISSQN><cMunFG>3550308</cMunFG>"
       "<cListServ>14.01</cListServ><vISSRet>1.00</vISSRet><indISS>1</indISS><indIncentivo>2</indIncentivo></ISSQN>",
       {},
       {}},
      {"every optional field", 4.0, false,
       [](TISSQN& s) {
         Servico(s);
         s.vDeducao = 1;
         s.vOutro = 2;
         s.vDescIncond = 3;
         s.vDescCond = 4;
         s.vISSRet = 5;
         s.cServico = "S1";
         s.cMun = 3304557;
         s.cPais = 1058;
         s.nProcesso = "P1";
       },
       "<ISSQN><vBC>100.00</vBC><vAliq>5.0000</vAliq><vISSQN>5.00</vISSQN><cMunFG>3550308</cMunFG>"
       "<cListServ>14.01</cListServ><vDeducao>1.00</vDeducao><vOutro>2.00</vOutro><vDescIncond>3.00</vDescIncond>"
       "<vDescCond>4.00</vDescCond><vISSRet>5.00</vISSRet><indISS>1</indISS><cServico>S1</cServico>"
       "<cMun>3304557</cMun><cPais>1058</cPais><nProcesso>P1</nProcesso><indIncentivo>2</indIncentivo></ISSQN>",
       {},
       {}},
      // The texts go out cleaned: no accents, no runs of blanks, none at the ends.
      {"texts with accents and blanks", 4.0, false,
       [](TISSQN& s) {
         Servico(s);
         s.cServico = QStringLiteral(" Serviço  1 ");
         s.nProcesso = QStringLiteral("Ação   7 ");
       },
       "<ISSQN><vBC>100.00</vBC><vAliq>5.0000</vAliq><vISSQN>5.00</vISSQN><cMunFG>3550308</cMunFG>"
       "<cListServ>14.01</cListServ><indISS>1</indISS><cServico>Servico 1</cServico>"
       "<nProcesso>Acao 7</nProcesso><indIncentivo>2</indIncentivo></ISSQN>",
       {},
       {}},
      {"municipality without a check digit of its own", 4.0, false,
       [](TISSQN& s) {
         Servico(s);
         s.cMunFG = 9999999;
       },
       {}, base, {}},
      {"wrong check digit", 4.0, false,
       [](TISSQN& s) {
         Servico(s);
         s.cMunFG = 3550309;
       },
       {}, base, {Alerta("U05", "cMunFG", "Código do Município FG", kInvalido)}},
      {"item not on the list, checked", 4.0, true,
       [](TISSQN& s) {
         Servico(s);
         s.cListServ = "14.99";
       },
       {}, base, {Alerta("U06", "cListServ", "Lista Prestação de Serviços", kInvalido)}},
      // Without a code there is nothing to look up in the list.
      {"no code, checks on", 4.0, true,
       [](TISSQN& s) {
         Servico(s);
         s.cListServ.clear();
       },
       {}, base, {Alerta("U06", "cListServ", "Lista Prestação de Serviços", "Nenhum valor informado")}},
      // A code of blanks is a code: looked up, and no item of the list.
      {"a code of blanks, checks on", 4.0, true,
       [](TISSQN& s) {
         Servico(s);
         s.cListServ = "     ";
       },
       {}, base,
       {Alerta("U06", "cListServ", "Lista Prestação de Serviços", "Nenhum valor informado"),
        Alerta("U06", "cListServ", "Lista Prestação de Serviços", kInvalido)}},
      {"item not on the list, unchecked", 4.0, false,
       [](TISSQN& s) {
         Servico(s);
         s.cListServ = "14.99";
       },
       {}, base, {}},
      {"layout 2.00", 2.0, true,
       [](TISSQN& s) {
         Servico(s);
         s.cListServ = "1401";
         s.cSitTrib = ISSQNcSitTribNORMAL;
       },
       "<ISSQN><vBC>100.00</vBC><vAliq>5.00</vAliq><vISSQN>5.00</vISSQN><cMunFG>3550308</cMunFG>"
       "<cListServ>1401</cListServ><cSitTrib>N</cSitTrib></ISSQN>",
       {},
       {}},
      // The code's size follows the layout: two digits, a point and two digits from 3.10 on, 3 or 4 before.
      {"a code of 4 characters on layout 4.00", 4.0, false,
       [](TISSQN& s) {
         Servico(s);
         s.cListServ = "1401";
       },
       {}, base, {Alerta("U06", "cListServ", "Lista Prestação de Serviços", "Tamanho menor que o mínimo permitido [1401]")}},
      {"a code of 5 characters on layout 2.00", 2.0, false,
       [](TISSQN& s) {
         Servico(s);
         s.cListServ = "14.01";
         s.cSitTrib = ISSQNcSitTribNORMAL;
       },
       {}, {"vBC", "vAliq", "vISSQN", "cMunFG", "cListServ", "cSitTrib"},
       {Alerta("U06", "cListServ", "Lista Prestação de Serviços", "Tamanho maior que o máximo permitido [14.01]")}},
      {"a code of 2 characters on layout 2.00", 2.0, false,
       [](TISSQN& s) {
         Servico(s);
         s.cListServ = "14";
         s.cSitTrib = ISSQNcSitTribNORMAL;
       },
       {}, {"vBC", "vAliq", "vISSQN", "cMunFG", "cListServ", "cSitTrib"},
       {Alerta("U06", "cListServ", "Lista Prestação de Serviços", "Tamanho menor que o mínimo permitido [14]")}},
      // From 3.10 the number is the first two characters and the last two, whatever stands between them.
      {"item of the list behind another separator", 4.0, true,
       [](TISSQN& s) {
         Servico(s);
         s.cListServ = "14-01";
       },
       {}, base, {}},
      // Before 3.10 the code itself is the number checked: one that is no number is checked as 0.
      {"a code that is no number, layout 2.00", 2.0, true,
       [](TISSQN& s) {
         Servico(s);
         s.cListServ = "abc";
         s.cSitTrib = ISSQNcSitTribNORMAL;
       },
       {}, {"vBC", "vAliq", "vISSQN", "cMunFG", "cListServ", "cSitTrib"},
       {Alerta("U06", "cListServ", "Lista Prestação de Serviços", kInvalido)}},
      // A longer code before 3.10 is still checked as its whole number.
      {"a code of 5 digits on layout 2.00, checked", 2.0, true,
       [](TISSQN& s) {
         Servico(s);
         s.cListServ = "14011";
         s.cSitTrib = ISSQNcSitTribNORMAL;
       },
       {}, {"vBC", "vAliq", "vISSQN", "cMunFG", "cListServ", "cSitTrib"},
       {Alerta("U06", "cListServ", "Lista Prestação de Serviços", "Tamanho maior que o máximo permitido [14011]"),
        Alerta("U06", "cListServ", "Lista Prestação de Serviços", kInvalido)}},
      // The tax code belongs to the layouts from 2.00 to 3.00: an older one has none either.
      {"layout 1.10", 1.1, false,
       [](TISSQN& s) {
         Servico(s);
         s.cListServ = "1401";
         s.cSitTrib = ISSQNcSitTribNORMAL;
       },
       {}, {"vBC", "vAliq", "vISSQN", "cMunFG", "cListServ"}, {}},
      // Layout 3.00 lies between the two: neither the tax code of 2.00 nor the fields of 3.10.
      {"layout 3.00", 3.0, false,
       [](TISSQN& s) {
         Servico(s);
         s.cListServ = "1401";
         s.cSitTrib = ISSQNcSitTribNORMAL;
         s.vDeducao = 1;
       },
       "<ISSQN><vBC>100.00</vBC><vAliq>5.00</vAliq><vISSQN>5.00</vISSQN><cMunFG>3550308</cMunFG>"
       "<cListServ>1401</cListServ></ISSQN>",
       {},
       {}},
  };
  for (const Caso& c : casos) {
    TEscritorTeste t(c.versao);
    t.W.Opcoes().ValidarListaServicos = c.validarLista;
    c.preparo(t.Imposto().ISSQN);
    TKitXmlNode* iss = t.W.Gerar_Det_Imposto_ISSQN(0);
    if (!c.xml.isEmpty())
      EXPECT_EQ(Xml(iss), c.xml) << c.nome;
    else
      EXPECT_EQ(Filhos(iss), c.filhos) << c.nome;
    EXPECT_EQ(t.Alertas(), c.alertas) << c.nome;
    if (iss && c.versao >= 4.0) EXPECT_TRUE(NaOrdemDoPacote(iss, "det/imposto/ISSQN")) << c.nome;
  }
}

// Any one of the base, rate, tax, municipality above zero or a service code makes the group; none, no group.
TEST(WriterISSQN, AnyOneValueOrTheServiceCodeWritesTheGroup)
{
  const std::pair<const char*, std::function<void(TISSQN&)>> casos[] = {
      {"vBC", [](TISSQN& s) { s.vBC = Currency(0.01); }},
      {"vAliq", [](TISSQN& s) { s.vAliq = Currency(0.01); }},
      {"vISSQN", [](TISSQN& s) { s.vISSQN = Currency(0.01); }},
      {"cMunFG", [](TISSQN& s) { s.cMunFG = 3550308; }},
      {"cMunFG at its least", [](TISSQN& s) { s.cMunFG = 1; }},
      {"cListServ", [](TISSQN& s) { s.cListServ = "14.01"; }},
      {"cListServ of blanks", [](TISSQN& s) { s.cListServ = "     "; }},
  };
  for (const auto& [nome, preparo] : casos) {
    TEscritorTeste t(4.0);
    preparo(t.Imposto().ISSQN);
    EXPECT_NE(t.W.Gerar_Det_Imposto_ISSQN(0), nullptr) << nome;
  }
  TEscritorTeste t(4.0);
  TISSQN& s = t.Imposto().ISSQN;
  s.vBC = s.vAliq = s.vISSQN = Currency(-1);
  s.cMunFG = -1;
  EXPECT_EQ(t.W.Gerar_Det_Imposto_ISSQN(0), nullptr) << "negative values";
}

TEST(WriterISSQN, InterstateShareOfTheIcms)
{
  struct Caso {
    const char* nome;
    double versao;
    Currency pICMSInter;
    QString xml;
    QStringList alertas;
  };
  const Caso casos[] = {
      {"layout 4.00", 4.0, 12,
       "<ICMSUFDest><vBCUFDest>100.00</vBCUFDest><vBCFCPUFDest>90.00</vBCFCPUFDest><pFCPUFDest>2.0000"
       "</pFCPUFDest><pICMSUFDest>18.0000</pICMSUFDest><pICMSInter>12.00</pICMSInter><pICMSInterPart>100.0000"
       "</pICMSInterPart><vFCPUFDest>3.00</vFCPUFDest><vICMSUFDest>6.00</vICMSUFDest><vICMSUFRemet>1.00"
       "</vICMSUFRemet></ICMSUFDest>",
       {}},
      {"layout 3.10", 3.1, 4,
       "<ICMSUFDest><vBCUFDest>100.00</vBCUFDest><pFCPUFDest>2.0000</pFCPUFDest><pICMSUFDest>18.0000"
       "</pICMSUFDest><pICMSInter>4.00</pICMSInter><pICMSInterPart>100.0000</pICMSInterPart><vFCPUFDest>3.00"
       "</vFCPUFDest><vICMSUFDest>6.00</vICMSUFDest><vICMSUFRemet>1.00</vICMSUFRemet></ICMSUFDest>",
       {}},
      // A rate the schema does not list is written as it is: the schema's check refuses it, not the writer.
      {"a rate that is none of the schema's", 4.0, 10,
       "<ICMSUFDest><vBCUFDest>100.00</vBCUFDest><vBCFCPUFDest>90.00</vBCFCPUFDest><pFCPUFDest>2.0000"
       "</pFCPUFDest><pICMSUFDest>18.0000</pICMSUFDest><pICMSInter>10.00</pICMSInter><pICMSInterPart>100.0000"
       "</pICMSInterPart><vFCPUFDest>3.00</vFCPUFDest><vICMSUFDest>6.00</vICMSUFDest><vICMSUFRemet>1.00"
       "</vICMSUFRemet></ICMSUFDest>",
       {}},
      // Before 3.10 the three rates follow the two-decimal format, and there is no base of the poverty fund.
      {"layout 3.00", 3.0, 12,
       "<ICMSUFDest><vBCUFDest>100.00</vBCUFDest><pFCPUFDest>2.00</pFCPUFDest><pICMSUFDest>18.00</pICMSUFDest>"
       "<pICMSInter>12.00</pICMSInter><pICMSInterPart>100.00</pICMSInterPart><vFCPUFDest>3.00</vFCPUFDest>"
       "<vICMSUFDest>6.00</vICMSUFDest><vICMSUFRemet>1.00</vICMSUFRemet></ICMSUFDest>",
       {}},
  };
  for (const Caso& c : casos) {
    TEscritorTeste t(c.versao);
    t.Imposto().ICMSUFDest.vBCUFDest = 7; // an item before it: the group is the one of the item asked for
    TICMSUFDest& u = t.NFe.Det.New()->Imposto.ICMSUFDest;
    u.vBCUFDest = 100;
    u.vBCFCPUFDest = 90; // each value its own, so that no field can be written from another
    u.pFCPUFDest = 2;
    u.pICMSUFDest = 18;
    u.pICMSInter = c.pICMSInter;
    u.pICMSInterPart = 100;
    u.vFCPUFDest = 3;
    u.vICMSUFDest = 6;
    u.vICMSUFRemet = 1;
    TKitXmlNode* g = t.W.Gerar_Det_Imposto_ICMSUFDest(1);
    if (!c.xml.isEmpty()) EXPECT_EQ(Xml(g), c.xml) << c.nome;
    EXPECT_EQ(t.Alertas(), c.alertas) << c.nome;
    EXPECT_TRUE(NaOrdemDoPacote(g, "det/imposto/ICMSUFDest")) << c.nome;
  }
}

// Each field under its identifier and description, seen in the alert of a value too long; the rates of the
// shared ICMS take seven digits with four decimals, the interstate rate five (two decimals) whatever the format.
TEST(WriterISSQN, FieldsUnderTheirIdentifiersAndSizes)
{
  const auto tamanhos = [](const QStringList& alertas) {
    QStringList r;
    for (const QString& a : alertas)
      if (a.contains(QStringLiteral("Tamanho"))) r << a.mid(a.indexOf(QStringLiteral("ID:"))).section(QStringLiteral(" - "), 0, 0);
    return r;
  };
  const Currency grande(1e13); // 16 characters with its decimals, above the 15 allowed
  {
    TEscritorTeste t(4.0);
    TISSQN& s = t.Imposto().ISSQN;
    Servico(s);
    s.vBC = s.vISSQN = s.vDeducao = s.vOutro = s.vDescIncond = s.vDescCond = s.vISSRet = grande;
    s.vAliq = 1000; // eight digits with its decimals, above the 7 allowed
    s.cMunFG = 12345678;
    s.cListServ = "14.011";
    s.cServico = QString(21, u'S');
    s.cMun = 12345678;
    s.cPais = 12345;
    s.nProcesso = QString(31, u'P');
    t.W.Gerar_Det_Imposto_ISSQN(0);
    EXPECT_EQ(tamanhos(t.Alertas()),
              (QStringList{"ID:U02/vBC(Valor da Base de Cálculo do ISSQN)", "ID:U03/vAliq(Alíquota)",
                           "ID:U04/vISSQN(Valor do Imposto sobre Serviço de Qualquer Natureza)",
                           "ID:U05/cMunFG(Código do Município FG)", "ID:U06/cListServ(Lista Prestação de Serviços)",
                           "ID:U07/vDeducao(Valor da Dedução)", "ID:U08/vOutro(Valor Outras Deduções)",
                           "ID:U09/vDescIncond(Valor Desconto Incondicionado)",
                           "ID:U10/vDescCond(Valor Desconto Condicionado)", "ID:U12/vISSRet(Valor Retenção ISS)",
                           "ID:U14/cServico(Código do Serviço)", "ID:U15/cMun(Código IBGE do município)",
                           "ID:U16/cPais(Código do País)", "ID:U17/nProcesso(Número do Processo)"}));
  }
  // The coded fields left without a code, each under its own identifier and description.
  for (const double versao : {2.0, 4.0}) {
    TEscritorTeste t(versao);
    TISSQN& s = t.Imposto().ISSQN;
    Servico(s);
    s.cListServ = versao < 3.1 ? "1401" : "14.01";
    s.cSitTrib = TpcnISSQNcSitTrib(200);
    s.indISS = TpcnindISS(200);
    s.indIncentivo = TindIncentivo(200);
    t.W.Gerar_Det_Imposto_ISSQN(0);
    const QString nenhum = QStringLiteral("Nenhum valor informado");
    EXPECT_EQ(t.Alertas(),
              versao < 3.1 ? QStringList{Alerta("U07", "cSitTrib", "Código de Tributação do ISSQN", nenhum)}
                           : (QStringList{Alerta("U13", "indISS", "Indicador da Exigibilidade do ISS", nenhum),
                                          Alerta("U18", "indIncentivo", "Indicador de Incentivo Fiscal", nenhum)}))
        << versao;
  }
  struct Caso {
    const char* nome;
    Currency valor, aliquota, interestadual;
    QStringList alertas;
  };
  const Caso casos[] = {
      {"at their longest", 100, Currency(999.9999), Currency(999.99), {}},
      {"too long", grande, 1000, 1000,
       {"ID:NA03/vBCUFDest(Valor da BC do ICMS na UF do destinatário)",
        "ID:NA04/vBCFCPUFDest(Valor da BC do ICMS na UF do destinatário)",
        "ID:NA05/pFCPUFDest(Alíquota do ICMS realtivo ao Fundo de Combate à Pobreza)",
        "ID:NA07/pICMSUFDest(Alíquota interna da UF do destinatário)",
        "ID:NA09/pICMSInter(Alíquota interestadual das UF envolvidas)",
        "ID:NA11/pICMSInterPart(Percentual provisório de partilha entre os Estados)",
        "ID:NA13/vFCPUFDest(Valor do ICMS realtivo ao Fundo de Combate à Pobreza)",
        "ID:NA15/vICMSUFDest(Valor do ICMS de partilha para a UF do destinatário)",
        "ID:NA17/vICMSUFRemet(Valor do ICMS de partilha para a UF do remetente)"}},
  };
  // Below layout 3.10 the rates have two decimals and take five digits.
  for (const bool longa : {false, true}) {
    TEscritorTeste t(3.0);
    ASSERT_FALSE(t.W.FpUsar_tcDe4);
    TISSQN& s = t.Imposto().ISSQN;
    Servico(s);
    s.cListServ = "1401";
    const Currency aliquota = longa ? Currency(1000) : Currency(999.99);
    s.vAliq = aliquota;
    TICMSUFDest& u = t.Imposto().ICMSUFDest;
    u.pFCPUFDest = u.pICMSUFDest = u.pICMSInterPart = aliquota;
    t.W.Gerar_Det_Imposto_ISSQN(0);
    t.W.Gerar_Det_Imposto_ICMSUFDest(0);
    EXPECT_EQ(tamanhos(t.Alertas()),
              (longa ? QStringList{"ID:U03/vAliq(Alíquota)",
                                  "ID:NA05/pFCPUFDest(Alíquota do ICMS realtivo ao Fundo de Combate à Pobreza)",
                                  "ID:NA07/pICMSUFDest(Alíquota interna da UF do destinatário)",
                                  "ID:NA11/pICMSInterPart(Percentual provisório de partilha entre os Estados)"}
                     : QStringList{}))
        << longa;
  }
  for (const Caso& c : casos) {
    TEscritorTeste t(4.0);
    ASSERT_TRUE(t.W.FpUsar_tcDe4);
    TICMSUFDest& u = t.Imposto().ICMSUFDest;
    u.vBCUFDest = u.vBCFCPUFDest = u.vFCPUFDest = u.vICMSUFDest = u.vICMSUFRemet = c.valor;
    u.pFCPUFDest = u.pICMSUFDest = u.pICMSInterPart = c.aliquota;
    u.pICMSInter = c.interestadual;
    t.W.Gerar_Det_Imposto_ICMSUFDest(0);
    EXPECT_EQ(tamanhos(t.Alertas()), c.alertas) << c.nome;
  }
}

} // namespace test_writer_issqn
