/*
 * Runs the tax engine on small items and compares the amounts with worked figures. A table holds
 * the cases: each fills a set of inputs, often through helpers for ICMS, DIFAL or the tax reform,
 * and one parameterised test computes it and checks the listed fields. Separate tests cover the
 * questions put to the rule provider and their order, results that start from amounts already
 * given, and the CST tables. The helpers replace the set of taxes, so a case calls its helper
 * first and adds other taxes afterwards. Percentages are written as 18 for 18%.
 */
#include "TaxFixture.h"

#include "fiscal/tax/MotorFiscal.Calculo.Federais.h"

#include <functional>

namespace test_Calculos {

using namespace taxtest;

namespace {

using Campo = std::function<Currency(const TResultadoFiscal&)>;
// Turns a member path of the result, such as ICMS.VBC, into a function that reads it, so a row can
// list fields of different groups side by side. A macro is needed because such a path is no
// expression on its own; a call such as TotalTributos() works in its place too.
#define F(x) Campo([](const TResultadoFiscal& r) { return r.x; })

// One row of the table. prepara receives a new Entrada and changes only what the case needs, so
// the other inputs keep their defaults. esperado holds pairs of a reader and a decimal text,
// compared in order; fields that are not listed are not checked. campos should hold one name for
// each pair, separated by single blanks.
struct Caso {
  const char* nome;
  std::function<void(Entrada&)> prepara;
  std::vector<std::pair<Campo, const char*>> esperado;
  const char* campos; // the field names, in the order of 'esperado', for the failure message
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Caso;
// without it a failing case would be printed as raw bytes.
void PrintTo(const Caso& c, std::ostream* os)
{
  *os << c.nome;
}

// Prepares an item for ICMS alone under one tax code. The code is stored exactly as given, blanks
// included, and the regime is not touched, so the Simples cases set it themselves. Discount,
// freight, margin and ST rate are also left to the case.
void Icms(Entrada& e, const char* cst, const char* vprod, const char* picms)
{
  // An assignment, not an addition: taxes included before this call would be lost.
  e.Op.Tributos = {TTipoImposto::tiICMS};
  e.Item.ICMS.CstCsosn = QString::fromLatin1(cst);
  e.Item.VProd = C(vprod);
  e.Item.ICMS.PICMS = C(picms);
}

// A CST with IBS/CBS and the classification "000001" under it; the default rates.
void Reforma(Entrada& e, std::function<void(TRegraCST&, TRegraClassTrib&)> ajusta = {})
{
  // Also an assignment, so a tax added before this call is dropped. 100 of goods less 10 of
  // discount gives the base of 90 found in many cases below: 0.9% of it is 0.81 of CBS and 0.1% is
  // 0.09 of IBS.
  e.Op.Tributos = {TTipoImposto::tiIBSCBS};
  e.Item.VProd = C("100");
  e.Item.VDesc = C("10");
  e.Item.Reforma.CClassTrib = "000001";
  TRegraCST cst;
  cst.Cst = "000";
  cst.IndIBSCBS = true;
  TRegraClassTrib ct;
  ct.CClassTrib = "000001";
  ct.Cst = "000";
  // Runs before the rows are stored, so what it changes, codes included, is what the provider will
  // answer. A case without adjustments passes no function, and calling an empty std::function
  // would throw.
  if (ajusta) ajusta(cst, ct);
  e.Prov->Csts[cst.Cst] = cst;
  e.Prov->Classes[ct.CClassTrib] = ct;
}

// Reforma, with a main classification that requires the regular group and the regular classification
// "000002" under CST "200" (IBS/CBS due), each adjusted as asked.
void Regular(Entrada& e, std::function<void(TRegraCST&, TRegraClassTrib&)> ajusta)
{
  // The main rows carry only the regular requirement. Reductions and deferral asked for through
  // ajusta go to the regular rows, so the two sides can be told apart in the result.
  Reforma(e, [](TRegraCST&, TRegraClassTrib& c) { c.IndTribRegular = true; });
  TRegraClassTrib reg;
  reg.CClassTrib = "000002", reg.Cst = "200";
  TRegraCST cst;
  cst.Cst = "200", cst.IndIBSCBS = true;
  // Called without a test for emptiness, so each caller has to pass a function. It runs after the
  // defaults above and before the rows are stored.
  ajusta(cst, reg);
  e.Prov->Classes[reg.CClassTrib] = reg;
  e.Prov->Csts[cst.Cst] = cst;
  // Together with IndTribRegular this code makes the engine fill the regular group; without the
  // code the group stays at its defaults.
  e.Item.Reforma.CClassTribReg = "000002";
}

// An interstate sale to a final consumer who is no taxpayer; take away one of these three
// conditions and the DIFAL is zero. On the double base, 100 - 12 = 88 divided by 0.82 gives
// 107.32; 18% of it less 12 is 7.32, and the FCP of 2% is 2.15. On the single base the amounts are
// 6 and 2.
void Difal(Entrada& e)
{
  e.Op.Tributos = {TTipoImposto::tiDIFAL};
  e.Op.Interestadual = true;
  e.Dest.ConsumidorFinal = true;
  e.Dest.Contribuinte = false;
  e.Item.VProd = C("100");
  e.Item.ICMS.PICMSInterestadual = C("12");
  e.Item.ICMS.PICMSInternaDestino = C("18");
  e.Item.DIFAL.PFCPDestino = C("2");
}

// Rows are independent and their order carries no meaning. Their names must stay unique after
// characters other than letters and digits become underscores, since they are turned into test
// names. Within a row the reader, the expected text and the name in campos go by position, so a
// field added to one list must be added to the other at the same place.
const Caso casos[] = {
    // ICMS
    {"CST 00 with freight", [](Entrada& e) { Icms(e, "00", "100", "18"), e.Item.VDesc = C("10"), e.Item.VFrete = C("5"); },
     {{F(ICMS.VBC), "95"}, {F(ICMS.VICMS), "17.1"}}, "VBC VICMS"},
    {"CST 00 freight outside the base",
     [](Entrada& e) { Icms(e, "00", "100", "18"), e.Item.VDesc = C("10"), e.Item.VFrete = C("5"), e.Item.FreteCompoeBase = false; },
     {{F(ICMS.VBC), "90"}, {F(ICMS.VICMS), "16.2"}}, "VBC VICMS"},
    {"CST 00 base with insurance and other charges",
     [](Entrada& e) { Icms(e, "00", "100", "18"), e.Item.VSeg = C("2"), e.Item.VOutro = C("3"), e.Item.VDesc = C("10"); },
     {{F(ICMS.VBC), "95"}, {F(ICMS.VICMS), "17.1"}}, "VBC VICMS"},
    {"discount above the value", [](Entrada& e) { Icms(e, "00", "10", "18"), e.Item.VDesc = C("12"); },
     {{F(ICMS.VBC), "0"}, {F(ICMS.VICMS), "0"}}, "VBC VICMS"},
    {"CST 20 zero reduction rounds", [](Entrada& e) { Icms(e, "20", "95.005", "18"); }, {{F(ICMS.VBC), "95.01"}}, "VBC"},
    {"CST 51 keeps four decimals", [](Entrada& e) { Icms(e, "51", "95.005", "18"); }, {{F(ICMS.VBC), "95.005"}}, "VBC"},
    {"CST 90 keeps four decimals", [](Entrada& e) { Icms(e, "90", "95.005", "18"); }, {{F(ICMS.VBC), "95.005"}}, "VBC"},
    {"CST 20 negative reduction enlarges the base",
     [](Entrada& e) { Icms(e, "20", "100", "18"), e.Item.ICMS.PReducaoICMS = C("-10"); },
     {{F(ICMS.VBC), "110"}, {F(ICMS.VICMS), "19.8"}}, "VBC VICMS"},
    // CST 90 takes its own ICMS only with a rate and the ST only with a margin.
    {"CST 90 without a margin has no ST", [](Entrada& e) { Icms(e, "90", "100", "18"); },
     {{F(ICMS.VICMS), "18"}, {F(ST.VBC), "0"}, {F(ST.PICMSST), "0"}}, "VICMS ST.VBC ST.PICMSST"},
    {"CST 90 without a rate has no own ICMS", [](Entrada& e) { Icms(e, "90", "100", "0"); },
     {{F(ICMS.VBC), "0"}, {F(ICMS.VICMS), "0"}}, "VBC VICMS"},
    {"CST 90 ignores a negative reduction",
     [](Entrada& e) { Icms(e, "90", "100", "18"), e.Item.ICMS.PReducaoICMS = C("-10"); },
     {{F(ICMS.VBC), "100"}, {F(ICMS.VICMS), "18"}}, "VBC VICMS"},
    {"CST 70 negative reduction enlarges the base",
     [](Entrada& e) { Icms(e, "70", "100", "18"), e.Item.ICMS.PReducaoICMS = C("-10"); },
     {{F(ICMS.VBC), "110"}, {F(ICMS.VICMS), "19.8"}}, "VBC VICMS"},
    {"CST 51 ignores a negative reduction",
     [](Entrada& e) { Icms(e, "51", "100", "18"), e.Item.ICMS.PReducaoICMS = C("-10"); },
     {{F(ICMS.VBC), "100"}, {F(ICMS.VICMS), "18"}}, "VBC VICMS"},
    {"CST 51 reduces by a positive reduction",
     [](Entrada& e) { Icms(e, "51", "100", "18"), e.Item.ICMS.PReducaoICMS = C("33.33"); },
     {{F(ICMS.VBC), "66.67"}, {F(ICMS.VICMS), "12"}}, "VBC VICMS"},
    {"CST 90 reduces by a positive reduction",
     [](Entrada& e) { Icms(e, "90", "100", "18"), e.Item.ICMS.PReducaoICMS = C("33.33"); },
     {{F(ICMS.VBC), "66.67"}, {F(ICMS.VICMS), "12"}}, "VBC VICMS"},
    {"CST 20 reduction and relief",
     [](Entrada& e) { Icms(e, "20", "100", "18"), e.Item.ICMS.PReducaoICMS = C("33.33"), e.Item.ICMS.MotivoDesoneracao = 9; },
     {{F(ICMS.VBC), "66.67"}, {F(ICMS.VICMS), "12"}, {F(ICMS.VICMSDeson), "6"},
      {Campo([](const TResultadoFiscal& r) { return Currency(r.ICMS.MotDeson); }), "9"}},
     "VBC VICMS VICMSDeson MotDeson"},
    // The relief is the full base's ICMS less the ICMS due after its deferral.
    {"CST 51 half deferral and relief",
     [](Entrada& e) {
       // The full ICMS on 100 is 18. Half of it, 9, is deferred and 9 stays due, so the relief is
       // 18 - 9 = 9. Measured before the deferral it would be 0, as the base is not reduced.
       Icms(e, "51", "100", "18"), e.Item.ICMS.PDiferimentoICMS = C("50"), e.Item.ICMS.MotivoDesoneracao = 9;
     },
     {{F(ICMS.VICMSOp), "18"}, {F(ICMS.VICMSDif), "9"}, {F(ICMS.VICMS), "9"}, {F(ICMS.VICMSDeson), "9"}},
     "VICMSOp VICMSDif VICMS VICMSDeson"},
    {"CST 51 whole deferral", [](Entrada& e) { Icms(e, "51", "100", "18"), e.Item.ICMS.PDiferimentoICMS = C("100"); },
     {{F(ICMS.VICMSOp), "18"}, {F(ICMS.PDif), "100"}, {F(ICMS.VICMSDif), "18"}, {F(ICMS.VICMS), "0"}},
     "VICMSOp PDif VICMSDif VICMS"},
    // A deferral, a Simples credit or a relief reason at or below zero writes none of its fields.
    {"CST 51 negative deferral defers nothing",
     [](Entrada& e) { Icms(e, "51", "100", "18"), e.Item.ICMS.PDiferimentoICMS = C("-10"); },
     {{F(ICMS.PDif), "0"}, {F(ICMS.VICMSDif), "0"}, {F(ICMS.VICMS), "18"}}, "PDif VICMSDif VICMS"},
    {"Simples 101 negative credit gives none",
     [](Entrada& e) {
       // 101 is a code that grants the credit, so the zero comes from the negative rate and not
       // from the code.
       Icms(e, "101", "100", "18"), e.Emit.Regime = TRegimeTributario::rtSimplesNacional;
       e.Item.ICMS.PCredSN = C("-1.25");
     },
     {{F(ICMS.PCredSN), "0"}, {F(ICMS.VCredSN), "0"}}, "PCredSN VCredSN"},
    {"CST 40 negative relief reason gives no relief",
     [](Entrada& e) { Icms(e, "40", "100", "18"), e.Item.ICMS.MotivoDesoneracao = -1; },
     {{F(ICMS.VICMSDeson), "0"}, {Campo([](const TResultadoFiscal& r) { return Currency(r.ICMS.MotDeson); }), "0"}},
     "VICMSDeson MotDeson"},
    {"CST 40 relief", [](Entrada& e) { Icms(e, "40", "100", "18"), e.Item.ICMS.MotivoDesoneracao = 7; },
     {{F(ICMS.VBC), "0"}, {F(ICMS.VICMS), "0"}, {F(ICMS.PICMS), "18"}, {F(ICMS.VICMSDeson), "18"}},
     "VBC VICMS PICMS VICMSDeson"},
    {"CST 10 ST with adjusted MVA",
     [](Entrada& e) {
       // The margin is adjusted by the two rates: 1.40 x 0.88 / 0.82 - 1 gives 50.2439%. On 100
       // that is a base of 150.24; 18% of it is 27.04, and less the own ICMS of 12 that leaves
       // 15.04. The FCP of the ST is 2% of the same base, 3.00.
       Icms(e, "10", "100", "12"), e.Item.ICMS.PICMSInterestadual = C("12"), e.Item.ST.PICMSST = C("18");
       e.Item.ST.PMVA = C("40"), e.Item.ST.PFCPST = C("2");
     },
     {{F(ICMS.VICMSOp), "12"}, {F(ST.PMVA), "50.2439"}, {F(ST.VBC), "150.24"}, {F(ST.VICMSST), "15.04"},
      {F(FCP.VBCFCPST), "150.24"}, {F(FCP.PFCPST), "2"}, {F(FCP.VFCPST), "3"}},
     "VICMSOp PMVA ST.VBC VICMSST VBCFCPST PFCPST VFCPST"},
    {"CST 10 without interstate rate",
     [](Entrada& e) { Icms(e, "10", "100", "12"), e.Item.ST.PICMSST = C("18"), e.Item.ST.PMVA = C("40"); },
     {{F(ST.PMVA), "40"}, {F(ST.VBC), "140"}, {F(ST.VICMSST), "13.2"}}, "PMVA ST.VBC VICMSST"},
    {"no margin stays no margin",
     [](Entrada& e) {
       // With both rates present the adjustment would turn a margin of 0 into about 7.32% (0.88 /
       // 0.82). It must not be applied to an absent margin: the base stays 100 and the ST is 18 -
       // 12 = 6.
       Icms(e, "10", "100", "12"), e.Item.ICMS.PICMSInterestadual = C("12"), e.Item.ST.PICMSST = C("18");
     },
     {{F(ST.PMVA), "0"}, {F(ST.VBC), "100"}, {F(ST.VICMSST), "6"}}, "PMVA ST.VBC VICMSST"},
    {"ST rate of 100 keeps the MVA",
     [](Entrada& e) {
       // The adjustment divides by 1 less the ST rate, which is 0 at 100%. The margin is left at
       // 40 instead.
       Icms(e, "10", "100", "12"), e.Item.ICMS.PICMSInterestadual = C("12"), e.Item.ST.PICMSST = C("100");
       e.Item.ST.PMVA = C("40");
     },
     {{F(ST.PMVA), "40"}}, "PMVA"},
    {"no ST rate nor own rate keeps the MVA",
     [](Entrada& e) { Icms(e, "10", "100", "0"), e.Item.ICMS.PICMSInterestadual = C("12"), e.Item.ST.PMVA = C("40"); },
     {{F(ST.PMVA), "40"}, {F(ST.VBC), "140"}}, "PMVA ST.VBC"},
    {"ST from a list price, reduced",
     [](Entrada& e) {
       // The informed price of 200 is halved to 100 by the reduction, and 18 - 12 leaves 6. The
       // margin of 40 is present but not used, which the result states as 0.
       Icms(e, "10", "100", "12"), e.Item.ST.ModalidadeBCST = TModalidadeBCST::mbPauta, e.Item.ST.PMVA = C("40");
       e.Item.ST.VBCSTInformada = C("200"), e.Item.ST.PReducaoBaseST = C("50"), e.Item.ST.PICMSST = C("18");
     },
     {{F(ST.PMVA), "0"}, {F(ST.VBC), "100"}, {F(ST.VICMSST), "6"}}, "PMVA ST.VBC VICMSST"},
    // A margin-built ST base is reduced too, and its FCP goes on the reduced base.
    {"ST by margin, reduced",
     [](Entrada& e) {
       // 140 less 10% is 126. Its 18% is 22.68, less the own 12 gives 10.68, and the FCP is 2% of
       // 126, which is 2.52; on the unreduced 140 it would be 2.80.
       Icms(e, "10", "100", "12"), e.Item.ST.PICMSST = C("18"), e.Item.ST.PMVA = C("40");
       e.Item.ST.PReducaoBaseST = C("10"), e.Item.ST.PFCPST = C("2");
     },
     {{F(ST.PMVA), "40"}, {F(ST.VBC), "126"}, {F(ST.VICMSST), "10.68"}, {F(FCP.VFCPST), "2.52"}},
     "PMVA ST.VBC VICMSST VFCPST"},
    {"negative informed ST",
     [](Entrada& e) {
       // An informed ST is taken in place of the computed one but does not go below zero. An
       // informed own ICMS has no such floor, as the PIS case with an ICMS of -10 shows.
       Icms(e, "10", "100", "12"), e.Item.Devolucao.UsarVICMSSTInformado = true;
       e.Item.Devolucao.VICMSSTInformado = C("-5");
     },
     {{F(ST.VICMSST), "0"}}, "VICMSST"},
    {"ST from a table price",
     [](Entrada& e) {
       // Like the list price, a table price replaces the margin: 18% of 200 is 36, and less the
       // own 12 that gives 24.
       Icms(e, "10", "100", "12"), e.Item.ST.ModalidadeBCST = TModalidadeBCST::mbPrecoTabelado;
       e.Item.ST.PMVA = C("40"), e.Item.ST.VBCSTInformada = C("200"), e.Item.ST.PICMSST = C("18");
     },
     {{F(ST.PMVA), "0"}, {F(ST.VBC), "200"}, {F(ST.VICMSST), "24"}}, "PMVA ST.VBC VICMSST"},
    {"relief never below zero",
     [](Entrada& e) { Icms(e, "20", "100", "18"), e.Item.ICMS.PReducaoICMS = C("-10"), e.Item.ICMS.MotivoDesoneracao = 9; },
     {{F(ICMS.VICMS), "19.8"}, {F(ICMS.VICMSDeson), "0"}}, "VICMS VICMSDeson"},
    {"mono 61 leaves the other ICMS groups alone",
     [](Entrada& e) {
       // Inputs of ST, FCP, earlier withholding and effective ICMS are all filled, so the zeros
       // show that CST 61 skips those groups and not that their inputs were empty. Only 10 x 1.5 =
       // 15 is reported.
       Icms(e, "61", "100", "18"), e.Item.ST.VICMSSTRet = C("4.5"), e.Item.ST.VBCSTRet = C("30");
       e.Item.ST.PICMSST = C("18"), e.Item.ST.PMVA = C("40"), e.Item.ST.PICMSEfet = C("17");
       e.Item.ICMS.CalculaFCP = true, e.Item.ICMS.PFCP = C("2");
       e.Item.Mono.QBCMonoRetICMS = C("10"), e.Item.Mono.AdRemICMSRet = C("1.5");
     },
     {{F(ICMSMono.VICMSMonoRet), "15"}, {F(ICMS.VBC), "0"}, {F(ICMS.PICMS), "0"}, {F(ICMS.VICMS), "0"},
      {F(ST.VBC), "0"}, {F(ST.VICMSST), "0"}, {F(FCP.VFCP), "0"}, {F(ICMSRet.VICMSSTRet), "0"},
      {F(ICMSRet.VBCSTRet), "0"}, {F(ICMSRet.VICMSEfet), "0"}},
     "VICMSMonoRet VBC PICMS VICMS ST.VBC VICMSST VFCP VICMSSTRet VBCSTRet VICMSEfet"},
    {"withheld earlier and effective ICMS on CST 00",
     [](Entrada& e) {
       // Neither group depends on a substitution code: they are filled under CST 00 too. With no
       // effective base given, the operation's 100 is used; less 10% it is 90, and 17% of that is
       // 15.30.
       Icms(e, "00", "100", "18"), e.Item.ST.VICMSSTRet = C("4.5"), e.Item.ST.VBCSTRet = C("30");
       e.Item.ST.PICMSEfet = C("17"), e.Item.ST.PRedBCEfet = C("10");
     },
     {{F(ICMSRet.VICMSSTRet), "4.5"}, {F(ICMSRet.VBCSTRet), "30"}, {F(ICMSRet.VBCEfet), "90"},
      {F(ICMSRet.PICMSEfet), "17"}, {F(ICMSRet.VICMSEfet), "15.3"}},
     "VICMSSTRet VBCSTRet VBCEfet PICMSEfet VICMSEfet"},
    // The FCP takes the ICMS base after its reduction.
    {"FCP on the reduced base",
     [](Entrada& e) {
       // The base of 100 is halved to 50, so 2% gives 1; on the full base it would be 2.
       Icms(e, "20", "100", "18"), e.Item.ICMS.PReducaoICMS = C("50"), e.Item.ICMS.CalculaFCP = true;
       e.Item.ICMS.PFCP = C("2");
     },
     {{F(ICMS.VBC), "50"}, {F(FCP.VBC), "50"}, {F(FCP.PFCP), "2"}, {F(FCP.VFCP), "1"}}, "VBC FCP.VBC PFCP VFCP"},
    {"FCP", [](Entrada& e) { Icms(e, "00", "100", "18"), e.Item.ICMS.CalculaFCP = true, e.Item.ICMS.PFCP = C("2"); },
     {{F(FCP.VBC), "100"}, {F(FCP.VFCP), "2"}}, "FCP.VBC VFCP"},
    // Any one of the three amounts withheld earlier brings the group over.
    {"withheld earlier from its base and the substitute's ICMS",
     [](Entrada& e) {
       // VICMSSTRet is not given, so the base and the substitute's ICMS have to bring the rate
       // over with them.
       Icms(e, "60", "100", "18"), e.Item.ST.VBCSTRet = C("30"), e.Item.ST.PSTRet = C("15");
       e.Item.ST.VICMSSubstituto = C("2");
     },
     {{F(ICMSRet.VBCSTRet), "30"}, {F(ICMSRet.PST), "15"}, {F(ICMSRet.VICMSSubstituto), "2"}},
     "VBCSTRet PST VICMSSubstituto"},
    {"withheld earlier from its base alone", [](Entrada& e) { Icms(e, "60", "100", "18"), e.Item.ST.VBCSTRet = C("30"); },
     {{F(ICMSRet.VBCSTRet), "30"}, {F(ICMSRet.VICMSSTRet), "0"}}, "VBCSTRet VICMSSTRet"},
    {"withheld earlier from its ICMS alone", [](Entrada& e) { Icms(e, "60", "100", "18"), e.Item.ST.VICMSSTRet = C("4.5"); },
     {{F(ICMSRet.VICMSSTRet), "4.5"}, {F(ICMSRet.VBCSTRet), "0"}}, "VICMSSTRet VBCSTRet"},
    {"withheld earlier from a negative ICMS alone", [](Entrada& e) { Icms(e, "60", "100", "18"), e.Item.ST.VICMSSTRet = C("-4.5"), e.Item.ST.PSTRet = C("15"); },
     {{F(ICMSRet.VICMSSTRet), "-4.5"}, {F(ICMSRet.PST), "15"}}, "VICMSSTRet PST"},
    {"withheld earlier from the substitute's ICMS alone",
     [](Entrada& e) { Icms(e, "60", "100", "18"), e.Item.ST.VICMSSubstituto = C("2"), e.Item.ST.PSTRet = C("15"); },
     {{F(ICMSRet.VICMSSubstituto), "2"}, {F(ICMSRet.PST), "15"}}, "VICMSSubstituto PST"},
    {"negative reductions of the ST and effective bases are ignored",
     [](Entrada& e) {
       // Applied as they stand, the negative reductions would enlarge the two bases by a tenth, to
       // 154 and 110. Unlike the own ICMS base under CST 20 and 70, these stay at 140 and 100.
       Icms(e, "10", "100", "12"), e.Item.ST.PICMSST = C("18"), e.Item.ST.PMVA = C("40");
       e.Item.ST.PReducaoBaseST = C("-10"), e.Item.ST.PICMSEfet = C("17"), e.Item.ST.PRedBCEfet = C("-10");
     },
     {{F(ST.VBC), "140"}, {F(ICMSRet.VBCEfet), "100"}, {F(ICMSRet.VICMSEfet), "17"}}, "ST.VBC VBCEfet VICMSEfet"},
    {"a negative effective base takes the operation's",
     [](Entrada& e) { Icms(e, "00", "100", "18"), e.Item.ST.PICMSEfet = C("17"), e.Item.ST.VBCEfet = C("-50"); },
     {{F(ICMSRet.VBCEfet), "100"}, {F(ICMSRet.VICMSEfet), "17"}}, "VBCEfet VICMSEfet"},
    {"effective ICMS on its own base", [](Entrada& e) { Icms(e, "00", "100", "18"), e.Item.ST.PICMSEfet = C("17"), e.Item.ST.VBCEfet = C("50"); },
     {{F(ICMSRet.VBCEfet), "50"}, {F(ICMSRet.VICMSEfet), "8.5"}}, "VBCEfet VICMSEfet"},
    {"FCP only when asked", [](Entrada& e) { Icms(e, "00", "100", "18"), e.Item.ICMS.PFCP = C("2"); },
     {{F(FCP.VBC), "0"}, {F(FCP.PFCP), "0"}, {F(FCP.VFCP), "0"}}, "FCP.VBC PFCP VFCP"},
    {"FCP needs a rate", [](Entrada& e) { Icms(e, "00", "100", "18"), e.Item.ICMS.CalculaFCP = true; },
     {{F(FCP.VBC), "0"}, {F(FCP.VFCP), "0"}}, "FCP.VBC VFCP"},
    {"FCP needs a base", [](Entrada& e) { Icms(e, "40", "100", "18"), e.Item.ICMS.CalculaFCP = true, e.Item.ICMS.PFCP = C("2"); },
     {{F(FCP.VBC), "0"}, {F(FCP.PFCP), "0"}, {F(FCP.VFCP), "0"}}, "FCP.VBC PFCP VFCP"},
    {"informed base below zero", [](Entrada& e) { Icms(e, "00", "100", "18"), e.Item.ICMS.BaseICMSInformada = true, e.Item.ICMS.VBCICMSInformada = C("-5"); },
     {{F(ICMS.VBC), "0"}, {F(ICMS.VICMS), "0"}}, "VBC VICMS"},
    // Without an ST rate the item's own rate applies to the ST.
    {"ST at the own rate", [](Entrada& e) { Icms(e, "10", "100", "12"), e.Item.ST.PMVA = C("40"); },
     {{F(ST.PICMSST), "12"}, {F(ST.VBC), "140"}, {F(ST.VICMSST), "4.8"}}, "ST.PICMSST ST.VBC VICMSST"},
    {"Simples 101 credit",
     [](Entrada& e) {
       // 1.25% of 100 is credited while the own base and ICMS stay 0, even though the item has a
       // rate of 18.
       Icms(e, "101", "100", "18"), e.Emit.Regime = TRegimeTributario::rtSimplesNacional;
       e.Item.ICMS.PCredSN = C("1.25");
     },
     {{F(ICMS.VCredSN), "1.25"}, {F(ICMS.VICMS), "0"}, {F(ICMS.VBC), "0"}}, "VCredSN VICMS VBC"},
    {"Simples CSOSN with blanks is no code of credit, ST or own ICMS",
     [](Entrada& e) {
       // The CSOSN is matched as written, without trimming. The PIS/COFINS and IPI codes differ in
       // this: blanks around them are ignored.
       Icms(e, " 101 ", "100", "18"), e.Emit.Regime = TRegimeTributario::rtSimplesNacional;
       e.Item.ICMS.PCredSN = C("1.25");
     },
     {{F(ICMS.VCredSN), "0"}, {F(ICMS.VICMS), "0"}}, "VCredSN VICMS"},
    {"Simples CSOSN 900 with a blank takes no own ICMS nor ST",
     [](Entrada& e) {
       // Under a plain 900 this item would have 18 of own ICMS and, through its margin, ST. The
       // trailing blank takes both away, so the caller has to hand over the code already trimmed.
       Icms(e, "900 ", "100", "18"), e.Emit.Regime = TRegimeTributario::rtSimplesNacional;
       e.Item.ST.PICMSST = C("18"), e.Item.ST.PMVA = C("40");
     },
     {{F(ICMS.VICMS), "0"}, {F(ST.VICMSST), "0"}}, "VICMS VICMSST"},
    {"Simples 201 deducts the interstate rate",
     [](Entrada& e) {
       // 201 has no own ICMS to deduct, so 12% of 100 stands in for it. The same rate also adjusts
       // the margin to 50.2439%: 18% of 150.24 is 27.04, and less 12 that is 15.04.
       Icms(e, "201", "100", "0"), e.Emit.Regime = TRegimeTributario::rtSimplesNacional;
       e.Item.ICMS.PICMSInterestadual = C("12"), e.Item.ST.PICMSST = C("18"), e.Item.ST.PMVA = C("40");
     },
     {{F(ST.VBC), "150.24"}, {F(ST.VICMSST), "15.04"}, {F(ICMS.VICMS), "0"}}, "ST.VBC VICMSST VICMS"},
    {"Simples 201 deducts its own informed rate",
     [](Entrada& e) {
       // With no interstate rate the margin stays at 40 and the base is 140. 18% of it is 25.20,
       // and less 7% of 100 that leaves 18.20.
       Icms(e, "201", "100", "0"), e.Emit.Regime = TRegimeTributario::rtSimplesNacional;
       e.Item.ST.PICMSST = C("18"), e.Item.ST.PMVA = C("40"), e.Item.ST.DeduzICMSProprioST = true;
       e.Item.ST.PICMSProprioST = C("7");
     },
     {{F(ST.VBC), "140"}, {F(ST.VICMSST), "18.2"}}, "ST.VBC VICMSST"},
    // Its own rate counts only with the flag; without it, and without an interstate rate, the ST rate.
    {"Simples 201 without the flag deducts at the ST rate",
     [](Entrada& e) {
       // 25.20 less 18% of 100 leaves 7.20. Had the 7 in PICMSProprioST been used, 18.20 would be
       // due.
       Icms(e, "201", "100", "0"), e.Emit.Regime = TRegimeTributario::rtSimplesNacional;
       e.Item.ST.PICMSST = C("18"), e.Item.ST.PMVA = C("40"), e.Item.ST.PICMSProprioST = C("7");
     },
     {{F(ST.VBC), "140"}, {F(ST.VICMSST), "7.2"}}, "ST.VBC VICMSST"},
    // The flag without a rate of its own: the ST rate is deducted.
    {"Simples 201 with the flag and no own rate deducts at the ST rate",
     [](Entrada& e) {
       // The absent rate is not taken as a deduction of nothing, which would leave 25.20. It falls
       // back to 18% of 100, so 7.20 is due.
       Icms(e, "201", "100", "0"), e.Emit.Regime = TRegimeTributario::rtSimplesNacional;
       e.Item.ST.PICMSST = C("18"), e.Item.ST.PMVA = C("40"), e.Item.ST.DeduzICMSProprioST = true;
     },
     {{F(ST.VBC), "140"}, {F(ST.VICMSST), "7.2"}}, "ST.VBC VICMSST"},
    {"Simples 201 takes the credit too",
     [](Entrada& e) {
       // The credit is 1.25% of the operation's 100, not of the ST base, where 140 would give
       // 1.75. It needs no own ICMS: the item's rate is 0.
       Icms(e, "201", "100", "0"), e.Emit.Regime = TRegimeTributario::rtSimplesNacional;
       e.Item.ICMS.PCredSN = C("1.25"), e.Item.ST.PICMSST = C("18"), e.Item.ST.PMVA = C("40");
     },
     {{F(ICMS.PCredSN), "1.25"}, {F(ICMS.VCredSN), "1.25"}, {F(ICMS.VICMS), "0"}}, "PCredSN VCredSN VICMS"},
    {"Simples 202 has ST and no credit",
     [](Entrada& e) {
       // A credit rate is given, so the zero credit comes from the code. The ST is worked out as
       // for 201 with the interstate rate: 27.04 - 12.
       Icms(e, "202", "100", "0"), e.Emit.Regime = TRegimeTributario::rtSimplesNacional;
       e.Item.ICMS.PCredSN = C("1.25"), e.Item.ICMS.PICMSInterestadual = C("12"), e.Item.ST.PICMSST = C("18");
       e.Item.ST.PMVA = C("40");
     },
     {{F(ST.VBC), "150.24"}, {F(ST.VICMSST), "15.04"}, {F(ICMS.VCredSN), "0"}}, "ST.VBC VICMSST VCredSN"},
    {"Simples 203 has ST and no credit",
     [](Entrada& e) {
       // Same inputs as for 202: both codes must stay in the ST class and out of the credit class.
       Icms(e, "203", "100", "0"), e.Emit.Regime = TRegimeTributario::rtSimplesNacional;
       e.Item.ICMS.PCredSN = C("1.25"), e.Item.ICMS.PICMSInterestadual = C("12"), e.Item.ST.PICMSST = C("18");
       e.Item.ST.PMVA = C("40");
     },
     {{F(ST.VBC), "150.24"}, {F(ST.VICMSST), "15.04"}, {F(ICMS.VCredSN), "0"}}, "ST.VBC VICMSST VCredSN"},
    {"Simples 900 with a rate has its own ICMS, the credit and no ST",
     [](Entrada& e) {
       // 900 is decided by the inputs. The rate brings the own ICMS, the credit rate brings the
       // credit, and with no margin, informed base or informed value there is no ST.
       Icms(e, "900", "100", "18"), e.Emit.Regime = TRegimeTributario::rtSimplesNacional;
       e.Item.ICMS.PCredSN = C("1.25");
     },
     {{F(ICMS.VBC), "100"}, {F(ICMS.VICMS), "18"}, {F(ICMS.VCredSN), "1.25"}, {F(ST.VBC), "0"}, {F(ST.PICMSST), "0"}},
     "VBC VICMS VCredSN ST.VBC ST.PICMSST"},
    {"Simples 900 ST by its MVA deducts its own ICMS",
     [](Entrada& e) {
       // Here there is an own ICMS, so its 12 is what comes off the 25.20, leaving 13.20. The ST
       // rate, which stands in for it under 201, would take off 18.
       Icms(e, "900", "100", "12"), e.Emit.Regime = TRegimeTributario::rtSimplesNacional;
       e.Item.ST.PICMSST = C("18"), e.Item.ST.PMVA = C("40");
     },
     {{F(ICMS.VICMS), "12"}, {F(ST.VBC), "140"}, {F(ST.VICMSST), "13.2"}}, "VICMS ST.VBC VICMSST"},
    {"Simples 900 ST by an informed base",
     [](Entrada& e) {
       // The informed base is enough to make the ST apply. With the modality left at its default
       // the ST base is still built from the operation value and the margin, here 100 plus
       // nothing, and not from the 200.
       Icms(e, "900", "100", "0"), e.Emit.Regime = TRegimeTributario::rtSimplesNacional;
       e.Item.ST.VBCSTInformada = C("200"), e.Item.ST.PICMSST = C("18");
     },
     {{F(ST.VBC), "100"}, {F(ST.PICMSST), "18"}, {F(ICMS.VICMS), "0"}, {F(ICMS.VBC), "0"}},
     "ST.VBC ST.PICMSST VICMS VBC"},
    {"Simples 900 ST by an informed value",
     [](Entrada& e) {
       // The informed value alone brings the ST in: neither rate, margin nor base is given. The 7
       // is then reported as it stands.
       Icms(e, "900", "100", "0"), e.Emit.Regime = TRegimeTributario::rtSimplesNacional;
       e.Item.Devolucao.UsarVICMSSTInformado = true, e.Item.Devolucao.VICMSSTInformado = C("7");
     },
     {{F(ST.VICMSST), "7"}}, "VICMSST"},
    {"Simples item with its own ICMS shown",
     [](Entrada& e) {
       // Code 102 alone brings no own ICMS; the flag adds base and amount at the item's rate of
       // 18.
       Icms(e, "102", "100", "18"), e.Emit.Regime = TRegimeTributario::rtSimplesNacional;
       e.Item.Devolucao.DestacaICMSProprioSN = true;
     },
     {{F(ICMS.VBC), "100"}, {F(ICMS.VICMS), "18"}}, "VBC VICMS"},
    {"CST 30 has ST and no own ICMS",
     [](Entrada& e) { Icms(e, "30", "100", "12"), e.Item.ST.PICMSST = C("18"), e.Item.ST.PMVA = C("40"); },
     {{F(ICMS.VBC), "0"}, {F(ICMS.VICMS), "0"}, {F(ICMS.PICMS), "12"}, {F(ST.VBC), "140"}, {F(ST.VICMSST), "25.2"}},
     "VBC VICMS PICMS ST.VBC VICMSST"},
    {"CST 60 has no own ICMS", [](Entrada& e) { Icms(e, "60", "100", "18"); },
     {{F(ICMS.VBC), "0"}, {F(ICMS.VICMS), "0"}, {F(ICMS.PICMS), "18"}}, "VBC VICMS PICMS"},
    {"CST 90 with a margin has ST",
     [](Entrada& e) { Icms(e, "90", "100", "12"), e.Item.ST.PICMSST = C("18"), e.Item.ST.PMVA = C("40"); },
     {{F(ICMS.VICMS), "12"}, {F(ST.VBC), "140"}, {F(ST.PMVA), "40"}, {F(ST.VICMSST), "13.2"}},
     "VICMS ST.VBC PMVA VICMSST"},
    {"CST 70 reduces its own base, not the ST's",
     [](Entrada& e) {
       // The own base is 50 and its ICMS 6. The ST starts again from the full 100, so its base is
       // 140 and 25.20 - 6 = 19.20 is due: the lower own ICMS raises the ST.
       Icms(e, "70", "100", "12"), e.Item.ICMS.PReducaoICMS = C("50"), e.Item.ST.PICMSST = C("18");
       e.Item.ST.PMVA = C("40");
     },
     {{F(ICMS.VBC), "50"}, {F(ICMS.VICMS), "6"}, {F(ST.VBC), "140"}, {F(ST.VICMSST), "19.2"}},
     "VBC VICMS ST.VBC VICMSST"},
    {"ST on the operation value",
     [](Entrada& e) {
       // In this modality the base is the operation value itself. The margin is dropped and
       // reported as 0, and 18 - 12 leaves 6.
       Icms(e, "10", "100", "12"), e.Item.ST.ModalidadeBCST = TModalidadeBCST::mbValorOperacao;
       e.Item.ST.PICMSST = C("18"), e.Item.ST.PMVA = C("40");
     },
     {{F(ST.PMVA), "0"}, {F(ST.VBC), "100"}, {F(ST.VICMSST), "6"}}, "PMVA ST.VBC VICMSST"},
    {"ST base with IPI on a resale",
     [](Entrada& e) {
       // The IPI is added before the margin: (100 + 10) x 1.40 = 154. 18% of it is 27.72, and less
       // 12 that leaves 15.72. Icms has just set the list of taxes, so the IPI has to be included
       // after it.
       Icms(e, "10", "100", "12"), e.Op.Tributos.Inclui(TTipoImposto::tiIPI), e.Item.IPI.PIPI = C("10");
       e.Item.ST.PICMSST = C("18"), e.Item.ST.PMVA = C("40"), e.Item.ST.IncluiIPInaBaseST = true;
     },
     {{F(ICMS.VBC), "100"}, {F(ICMS.VICMS), "12"}, {F(ST.VBC), "154"}, {F(ST.VICMSST), "15.72"}},
     "VBC VICMS ST.VBC VICMSST"},
    // A final consumer's own ICMS takes the IPI; the ST base and the Simples credit never do.
    {"ST base without the IPI of a final consumer",
     [](Entrada& e) {
       // The own base takes the IPI and gives 13.20 on 110, while the ST base stays at 140. The
       // deduction is the larger own ICMS, so 25.20 - 13.20 leaves 12.
       Icms(e, "10", "100", "12"), e.Op.Tributos.Inclui(TTipoImposto::tiIPI), e.Item.IPI.PIPI = C("10");
       e.Op.Finalidade = TFinalidadeOperacao::foConsumoFinal, e.Item.ST.PICMSST = C("18"), e.Item.ST.PMVA = C("40");
     },
     {{F(ICMS.VBC), "110"}, {F(ICMS.VICMS), "13.2"}, {F(ST.VBC), "140"}, {F(ST.VICMSST), "12"}},
     "VBC VICMS ST.VBC VICMSST"},
    // Fixed assets take the IPI into the own ICMS base as a final consumer does; goods for industrialisation
    // do not.
    {"own ICMS base with the IPI of a fixed asset",
     [](Entrada& e) {
       // 10% of IPI on 100 lifts the base to 110, and 18% of that is 19.80.
       Icms(e, "00", "100", "18"), e.Op.Tributos.Inclui(TTipoImposto::tiIPI), e.Item.IPI.PIPI = C("10");
       e.Op.Finalidade = TFinalidadeOperacao::foAtivoImobilizado;
     },
     {{F(ICMS.VBC), "110"}, {F(ICMS.VICMS), "19.8"}}, "VBC VICMS"},
    // The relief is worked out on the full base, the IPI of a final consumer included, before its reduction.
    {"relief on the full base with the IPI of a final consumer",
     [](Entrada& e) {
       // The full base of 110 gives 19.80; halved to 55 it gives 9.90, and the difference is the
       // relief. Measured from a full base of 100 the relief would be 8.10.
       Icms(e, "20", "100", "18"), e.Op.Tributos.Inclui(TTipoImposto::tiIPI), e.Item.IPI.PIPI = C("10");
       e.Op.Finalidade = TFinalidadeOperacao::foConsumoFinal;
       e.Item.ICMS.PReducaoICMS = C("50"), e.Item.ICMS.MotivoDesoneracao = 9;
     },
     {{F(ICMS.VBC), "55"}, {F(ICMS.VICMS), "9.9"}, {F(ICMS.VICMSDeson), "9.9"}}, "VBC VICMS VICMSDeson"},
    {"own ICMS base without the IPI of industrialisation",
     [](Entrada& e) {
       // VIPI is checked as well, to show that an IPI of 10 existed and was kept out of the base.
       Icms(e, "00", "100", "18"), e.Op.Tributos.Inclui(TTipoImposto::tiIPI), e.Item.IPI.PIPI = C("10");
       e.Op.Finalidade = TFinalidadeOperacao::foIndustrializacao;
     },
     {{F(IPI.VIPI), "10"}, {F(ICMS.VBC), "100"}, {F(ICMS.VICMS), "18"}}, "VIPI VBC VICMS"},
    // A Simples code of no ICMS of its own, ST or credit still copies the ICMS withheld earlier and the
    // effective ICMS.
    {"Simples 500 withheld earlier and effective ICMS",
     [](Entrada& e) {
       // The credit rate and the own rate are filled although 500 uses neither, so their zeros are
       // the code's doing. The effective base falls back to the operation's 100.
       Icms(e, "500", "100", "18"), e.Emit.Regime = TRegimeTributario::rtSimplesNacional;
       e.Item.ST.VICMSSTRet = C("4.5"), e.Item.ST.VBCSTRet = C("30"), e.Item.ST.PSTRet = C("15");
       e.Item.ST.PICMSEfet = C("17"), e.Item.ICMS.PCredSN = C("1.25");
     },
     {{F(ICMSRet.VICMSSTRet), "4.5"}, {F(ICMSRet.VBCSTRet), "30"}, {F(ICMSRet.PST), "15"},
      {F(ICMSRet.VBCEfet), "100"}, {F(ICMSRet.VICMSEfet), "17"}, {F(ICMS.VICMS), "0"}, {F(ICMS.VCredSN), "0"},
      {F(ST.VICMSST), "0"}},
     "VICMSSTRet VBCSTRet PST VBCEfet VICMSEfet VICMS VCredSN VICMSST"},
    {"Simples credit without the IPI of a final consumer",
     [](Entrada& e) {
       // With the IPI the credit would be 1.25% of 110, about 1.38; it stays at 1.25 on the 100 of
       // goods.
       Icms(e, "101", "100", "18"), e.Emit.Regime = TRegimeTributario::rtSimplesNacional;
       e.Op.Tributos.Inclui(TTipoImposto::tiIPI), e.Item.IPI.PIPI = C("10");
       e.Op.Finalidade = TFinalidadeOperacao::foConsumoFinal, e.Item.ICMS.PCredSN = C("1.25");
     },
     {{F(IPI.VIPI), "10"}, {F(ICMS.VCredSN), "1.25"}}, "VIPI VCredSN"},
    {"informed base and relief on the full base",
     [](Entrada& e) {
       // The informed 80 is used as given, and the 50% reduction is not applied to it. The relief
       // still compares with the full base: 10% of 100 is 10, and less the 8 due that leaves 2.
       Icms(e, "20", "100", "10"), e.Item.ICMS.PReducaoICMS = C("50"), e.Item.ICMS.BaseICMSInformada = true;
       e.Item.ICMS.VBCICMSInformada = C("80"), e.Item.ICMS.MotivoDesoneracao = 9;
     },
     {{F(ICMS.VBC), "80"}, {F(ICMS.VICMS), "8"}, {F(ICMS.VICMSDeson), "2"}}, "VBC VICMS VICMSDeson"},
    // An informed ICMS keeps its base also where the class computes no ICMS of its own.
    {"returned goods under CST 40 keep the base",
     [](Entrada& e) {
       // CST 40 alone reports a base of 0. Informing the ICMS brings the base of 100 back and puts
       // 7 in both amounts.
       Icms(e, "40", "100", "18"), e.Item.Devolucao.UsarVICMSInformado = true;
       e.Item.Devolucao.VICMSInformado = C("7");
     },
     {{F(ICMS.VBC), "100"}, {F(ICMS.VICMSOp), "7"}, {F(ICMS.VICMS), "7"}}, "VBC VICMSOp VICMS"},
    {"returned goods keep the informed ICMS",
     [](Entrada& e) {
       // 18% of 100 would be 18; the informed 7 replaces it, while the base is still computed.
       Icms(e, "00", "100", "18"), e.Item.Devolucao.UsarVICMSInformado = true;
       e.Item.Devolucao.VICMSInformado = C("7");
     },
     {{F(ICMS.VBC), "100"}, {F(ICMS.VICMSOp), "7"}, {F(ICMS.VICMS), "7"}}, "VBC VICMSOp VICMS"},
    {"mono 61 withheld earlier only",
     [](Entrada& e) {
       // Quantity and rate of the own monophase ICMS are filled, yet 61 ignores them. The 15
       // withheld earlier is reported but does not count as a tax of this item, so the total is 0.
       Icms(e, "61", "0", "0"), e.Item.Mono.QBCMonoICMS = C("10"), e.Item.Mono.AdRemICMS = C("1.2");
       e.Item.Mono.QBCMonoRetICMS = C("10"), e.Item.Mono.AdRemICMSRet = C("1.5");
     },
     {{F(ICMSMono.VICMSMono), "0"}, {F(ICMSMono.QBCMono), "0"}, {F(ICMSMono.QBCMonoRet), "10"},
      {F(ICMSMono.AdRemICMSRet), "1.5"}, {F(ICMSMono.VICMSMonoRet), "15"}, {F(TotalTributos()), "0"}},
     "VICMSMono QBCMono QBCMonoRet AdRemICMSRet VICMSMonoRet TotalTributos"},
    {"mono 15",
     [](Entrada& e) {
       // 10 x 1.2 = 12 of its own and 10 x 0.5 = 5 retained make 17 in total. Only the retained 5
       // goes into TotalTributosPorFora.
       Icms(e, "15", "0", "0"), e.Item.Mono.QBCMonoICMS = C("10"), e.Item.Mono.AdRemICMS = C("1.2");
       e.Item.Mono.QBCMonoRetenICMS = C("10"), e.Item.Mono.AdRemICMSReten = C("0.5");
     },
     {{F(ICMSMono.QBCMono), "10"}, {F(ICMSMono.AdRemICMS), "1.2"}, {F(ICMSMono.VICMSMono), "12"},
      {F(ICMSMono.QBCMonoReten), "10"}, {F(ICMSMono.AdRemICMSReten), "0.5"}, {F(ICMSMono.VICMSMonoReten), "5"},
      {F(TotalTributos()), "17"}, {F(TotalTributosPorFora()), "5"}},
     "QBCMono AdRemICMS VICMSMono QBCMonoReten AdRemICMSReten VICMSMonoReten TotalTributos TotalTributosPorFora"},
    // Quantity times rate goes to the cent, half away from zero.
    {"mono 15 amounts to the cent",
     [](Entrada& e) {
       // 3.333 x 1.47 = 4.89951 becomes 4.90, and 3.333 x 0.5 = 1.6665 becomes 1.67.
       Icms(e, "15", "0", "0"), e.Item.Mono.QBCMonoICMS = C("3.333"), e.Item.Mono.AdRemICMS = C("1.47");
       e.Item.Mono.QBCMonoRetenICMS = C("3.333"), e.Item.Mono.AdRemICMSReten = C("0.5");
     },
     {{F(ICMSMono.VICMSMonoOp), "4.9"}, {F(ICMSMono.VICMSMono), "4.9"}, {F(ICMSMono.VICMSMonoReten), "1.67"}},
     "VICMSMonoOp VICMSMono VICMSMonoReten"},
    {"mono 61 amount to the cent",
     [](Entrada& e) { Icms(e, "61", "0", "0"), e.Item.Mono.QBCMonoRetICMS = C("3.333"), e.Item.Mono.AdRemICMSRet = C("0.5"); },
     {{F(ICMSMono.VICMSMonoRet), "1.67"}}, "VICMSMonoRet"},
    {"mono 53 deferral",
     [](Entrada& e) {
       // 100 x 1.47 = 147 is the amount before the deferral; half of it, 73.50, is deferred and
       // the other half is due.
       Icms(e, "53", "0", "0"), e.Item.Mono.PDifICMSMono = C("50"), e.Item.Mono.QBCMonoICMS = C("100");
       e.Item.Mono.AdRemICMS = C("1.47");
     },
     {{F(ICMSMono.VICMSMonoOp), "147"}, {F(ICMSMono.PDif), "50"}, {F(ICMSMono.VICMSMonoDif), "73.5"},
      {F(ICMSMono.VICMSMono), "73.5"}},
     "VICMSMonoOp PDif VICMSMonoDif VICMSMono"},
    // IPI
    {"IPI CST 50", [](Entrada& e) { e.Op.Tributos = {TTipoImposto::tiIPI}, e.Item.VProd = C("100"), e.Item.IPI.PIPI = C("10"), e.Item.IPI.Cst = "50"; },
     {{F(IPI.VBC), "100"}, {F(IPI.PIPI), "10"}, {F(IPI.VIPI), "10"}}, "VBC PIPI VIPI"},
    {"IPI CST 51", [](Entrada& e) { e.Op.Tributos = {TTipoImposto::tiIPI}, e.Item.VProd = C("100"), e.Item.IPI.PIPI = C("10"), e.Item.IPI.Cst = "51"; },
     {{F(IPI.VBC), "100"}, {F(IPI.PIPI), "0"}, {F(IPI.VIPI), "0"}}, "VBC PIPI VIPI"},
    {"IPI CST 52", [](Entrada& e) { e.Op.Tributos = {TTipoImposto::tiIPI}, e.Item.VProd = C("100"), e.Item.IPI.PIPI = C("10"), e.Item.IPI.Cst = "52"; },
     {{F(IPI.VBC), "0"}, {F(IPI.VIPI), "0"}}, "VBC VIPI"},
    // The percentage mode states no quantity or value per unit, whatever the item holds.
    {"IPI percentage mode writes no unit values",
     [](Entrada& e) {
       // The per-unit input is filled but the mode stays at percentage: 10% of 100 is owed, not 10
       // x 0.5 = 5.
       e.Op.Tributos = {TTipoImposto::tiIPI}, e.Item.VProd = C("100"), e.Item.IPI.PIPI = C("10");
       e.Item.Quantidade = C("10"), e.Item.IPI.VPorUnidade = C("0.5");
     },
     {{F(IPI.VIPI), "10"}, {F(IPI.QUnid), "0"}, {F(IPI.VUnid), "0"}}, "VIPI QUnid VUnid"},
    {"IPI empty CST reduced", [](Entrada& e) { e.Op.Tributos = {TTipoImposto::tiIPI}, e.Item.VProd = C("100"), e.Item.IPI.PIPI = C("10"), e.Item.IPI.PReducao = C("50"); },
     {{F(IPI.VBC), "50"}, {F(IPI.VIPI), "5"}}, "VBC VIPI"},
    // The item's rate is not the per-unit mode's: no rate is stated.
    {"IPI per unit", [](Entrada& e) { e.Op.Tributos = {TTipoImposto::tiIPI}, e.Item.IPI.Modo = TModoIPI::miPorUnidade, e.Item.Quantidade = C("10"), e.Item.IPI.VPorUnidade = C("0.5"), e.Item.IPI.PIPI = C("10"); },
     {{F(IPI.VIPI), "5"}, {F(IPI.VBC), "0"}, {F(IPI.PIPI), "0"}, {F(IPI.QUnid), "10"}, {F(IPI.VUnid), "0.5"}},
     "VIPI VBC PIPI QUnid VUnid"},
    // The amount per unit times the quantity is brought to 2 places, half away from zero.
    {"IPI per unit rounded", [](Entrada& e) { e.Op.Tributos = {TTipoImposto::tiIPI}, e.Item.IPI.Modo = TModoIPI::miPorUnidade, e.Item.Quantidade = C("5"), e.Item.IPI.VPorUnidade = C("0.0333"); },
     {{F(IPI.VIPI), "0.17"}, {F(IPI.VUnid), "0.0333"}}, "VIPI VUnid"},
    {"IPI per unit CST 53", [](Entrada& e) { e.Op.Tributos = {TTipoImposto::tiIPI}, e.Item.IPI.Modo = TModoIPI::miPorUnidade, e.Item.Quantidade = C("10"), e.Item.IPI.VPorUnidade = C("0.5"), e.Item.IPI.Cst = "53"; },
     {{F(IPI.VIPI), "0"}, {F(IPI.QUnid), "10"}, {F(IPI.VUnid), "0.5"}}, "VIPI QUnid VUnid"},
    // CST 51 has a base but no tax: per unit it owes nothing either.
    {"IPI per unit CST 51", [](Entrada& e) { e.Op.Tributos = {TTipoImposto::tiIPI}, e.Item.IPI.Modo = TModoIPI::miPorUnidade, e.Item.Quantidade = C("10"), e.Item.IPI.VPorUnidade = C("0.5"), e.Item.IPI.Cst = "51"; },
     {{F(IPI.VIPI), "0"}, {F(IPI.QUnid), "10"}, {F(IPI.VUnid), "0.5"}}, "VIPI QUnid VUnid"},
    {"IPI freight outside the base",
     [](Entrada& e) {
       // ICMS and IPI share the switch FreteCompoeBase, so turning it off takes the 5 out of this
       // base as well. The base of IBS and CBS keeps the freight whatever the switch says.
       e.Op.Tributos = {TTipoImposto::tiIPI}, e.Item.VProd = C("100"), e.Item.VFrete = C("5");
       e.Item.FreteCompoeBase = false, e.Item.IPI.PIPI = C("10");
     },
     {{F(IPI.VBC), "100"}, {F(IPI.VIPI), "10"}}, "VBC VIPI"},
    {"IPI discount above the value", [](Entrada& e) { e.Op.Tributos = {TTipoImposto::tiIPI}, e.Item.VProd = C("10"), e.Item.VDesc = C("12"), e.Item.IPI.PIPI = C("10"); },
     {{F(IPI.VBC), "0"}, {F(IPI.VIPI), "0"}}, "VBC VIPI"},
    // Neither the import duty nor a conditional discount enters the IPI, PIS/COFINS or DIFAL bases.
    {"import duty and conditional discount outside the bases",
     [](Entrada& e) {
       // Difal sets the list of taxes, so the other two are added after it. BaseDupla is turned
       // off so that the DIFAL base is the plain operation value and can be compared with the
       // other two.
       Difal(e), e.Op.Tributos.Inclui(TTipoImposto::tiIPI), e.Op.Tributos.Inclui(TTipoImposto::tiPISCOFINS);
       e.Item.VII = C("7"), e.Item.VDescCondicional = C("3"), e.Item.DIFAL.BaseDupla = false;
       e.Item.PISCOFINS.CstPis = "01", e.Item.PISCOFINS.PPIS = C("1.65");
     },
     {{F(IPI.VBC), "100"}, {F(PIS.VBC), "100"}, {F(DIFAL.VBCUFDest), "100"}}, "IPI.VBC PIS.VBC VBCUFDest"},
    // IPI, PIS/COFINS and DIFAL start from one operation value: goods, insurance, other charges and freight
    // less the discount.
    {"one operation value for IPI, PIS/COFINS and DIFAL",
     [](Entrada& e) {
       // 100 + 2 + 3 + 5 - 4 = 106 in each of the three bases.
       Difal(e), e.Op.Tributos.Inclui(TTipoImposto::tiIPI), e.Op.Tributos.Inclui(TTipoImposto::tiPISCOFINS);
       e.Item.VSeg = C("2"), e.Item.VOutro = C("3"), e.Item.VFrete = C("5"), e.Item.VDesc = C("4");
       e.Item.DIFAL.BaseDupla = false, e.Item.PISCOFINS.CstPis = "01", e.Item.PISCOFINS.PPIS = C("1.65");
     },
     {{F(IPI.VBC), "106"}, {F(PIS.VBC), "106"}, {F(DIFAL.VBCUFDest), "106"}}, "IPI.VBC PIS.VBC VBCUFDest"},
    // Only a reduction above 0 is applied: none at 0, so the base keeps its four decimals.
    {"IPI zero reduction keeps four decimals", [](Entrada& e) { e.Op.Tributos = {TTipoImposto::tiIPI}, e.Item.VProd = C("95.005"), e.Item.IPI.PIPI = C("10"); },
     {{F(IPI.VBC), "95.005"}}, "VBC"},
    {"IPI negative reduction ignored", [](Entrada& e) { e.Op.Tributos = {TTipoImposto::tiIPI}, e.Item.VProd = C("100"), e.Item.IPI.PIPI = C("10"), e.Item.IPI.PReducao = C("-50"); },
     {{F(IPI.VBC), "100"}, {F(IPI.VIPI), "10"}}, "VBC VIPI"},
    // PIS/COFINS
    {"PIS/COFINS 01 less ICMS",
     [](Entrada& e) {
       // The ICMS has to be worked out first, since its 18 comes off here: 100 - 18 = 82. 1.65% of
       // 82 is 1.353 and 7.6% is 6.232, each rounded to the cent on its own.
       Icms(e, "00", "100", "18"), e.Op.Tributos.Inclui(TTipoImposto::tiPISCOFINS);
       e.Item.PISCOFINS.AbaterICMS = true, e.Item.PISCOFINS.CstPis = "01", e.Item.PISCOFINS.CstCofins = "01";
       e.Item.PISCOFINS.PPIS = C("1.65"), e.Item.PISCOFINS.PCOFINS = C("7.6");
     },
     {{F(PIS.VBC), "82"}, {F(PIS.PPIS), "1.65"}, {F(PIS.VPIS), "1.35"}, {F(COFINS.VBC), "82"},
      {F(COFINS.PCOFINS), "7.6"}, {F(COFINS.VCOFINS), "6.23"}},
     "PIS.VBC PPIS VPIS COFINS.VBC PCOFINS VCOFINS"},
    // The ICMS taken off is the ICMS due, after its deferral.
    {"PIS/COFINS less the deferred ICMS due",
     [](Entrada& e) {
       // The 18 before the deferral is not what comes off: 100 - 9 = 91, and 1.65% of it is
       // 1.5015, so 1.50.
       Icms(e, "51", "100", "18"), e.Item.ICMS.PDiferimentoICMS = C("50"), e.Op.Tributos.Inclui(TTipoImposto::tiPISCOFINS);
       e.Item.PISCOFINS.AbaterICMS = true, e.Item.PISCOFINS.CstPis = "01", e.Item.PISCOFINS.PPIS = C("1.65");
     },
     {{F(ICMS.VICMS), "9"}, {F(PIS.VBC), "91"}, {F(PIS.VPIS), "1.5"}}, "VICMS PIS.VBC VPIS"},
    {"PIS/COFINS 50 credit",
     [](Entrada& e) {
       // A credit code reports base and rate as usual but puts the amount in VCredito and leaves
       // VPIS at 0. The 1.65 and 7.60 make 9.25 of credits, which do not enter the total of the
       // taxes.
       e.Op.Tributos = {TTipoImposto::tiPISCOFINS}, e.Item.VProd = C("100"), e.Item.PISCOFINS.CstPis = "50";
       e.Item.PISCOFINS.CstCofins = "50", e.Item.PISCOFINS.PPIS = C("1.65"), e.Item.PISCOFINS.PCOFINS = C("7.6");
     },
     {{F(PIS.VBC), "100"}, {F(PIS.PPIS), "1.65"}, {F(PIS.VPIS), "0"}, {F(PIS.VCredito), "1.65"},
      {F(TotalCreditos()), "9.25"}, {F(TotalTributos()), "0"}},
     "VBC PPIS VPIS VCredito TotalCreditos TotalTributos"},
    {"PIS/COFINS 01 cumulative regime",
     [](Entrada& e) {
       // Same inputs and figures as the case of PIS/COFINS 01 less ICMS, apart from the regime: it
       // changes neither the base nor the amounts, which follow the rates given.
       Icms(e, "00", "100", "18"), e.Op.Tributos.Inclui(TTipoImposto::tiPISCOFINS);
       e.Item.PISCOFINS.Regime = TRegimePISCOFINS::rpcCumulativo;
       e.Item.PISCOFINS.AbaterICMS = true, e.Item.PISCOFINS.CstPis = "01", e.Item.PISCOFINS.CstCofins = "01";
       e.Item.PISCOFINS.PPIS = C("1.65"), e.Item.PISCOFINS.PCOFINS = C("7.6");
     },
     {{F(PIS.VBC), "82"}, {F(PIS.VPIS), "1.35"}, {F(COFINS.VCOFINS), "6.23"}}, "PIS.VBC VPIS VCOFINS"},
    {"PIS/COFINS informed base keeps the ICMS",
     [](Entrada& e) {
       // An informed base is final: AbaterICMS is on and the ICMS is 18, but the base stays at 100
       // and does not fall to 82.
       Icms(e, "00", "100", "18"), e.Op.Tributos.Inclui(TTipoImposto::tiPISCOFINS);
       e.Item.PISCOFINS.AbaterICMS = true, e.Item.PISCOFINS.BaseInformada = true;
       e.Item.PISCOFINS.VBCInformada = C("100"), e.Item.PISCOFINS.CstPis = "01", e.Item.PISCOFINS.CstCofins = "01";
       e.Item.PISCOFINS.PPIS = C("1.65"), e.Item.PISCOFINS.PCOFINS = C("7.6");
     },
     {{F(PIS.VBC), "100"}, {F(PIS.VPIS), "1.65"}, {F(COFINS.VBC), "100"}, {F(COFINS.VCOFINS), "7.6"}},
     "PIS.VBC VPIS COFINS.VBC VCOFINS"},
    {"PIS 49 base only", [](Entrada& e) { e.Op.Tributos = {TTipoImposto::tiPISCOFINS}, e.Item.VProd = C("100"), e.Item.PISCOFINS.CstPis = "49", e.Item.PISCOFINS.PPIS = C("1.65"); },
     {{F(PIS.VBC), "100"}, {F(PIS.PPIS), "0"}, {F(PIS.VPIS), "0"}}, "VBC PPIS VPIS"},
    {"PIS 06 nothing", [](Entrada& e) { e.Op.Tributos = {TTipoImposto::tiPISCOFINS}, e.Item.VProd = C("100"), e.Item.PISCOFINS.CstPis = "06", e.Item.PISCOFINS.PPIS = C("1.65"); },
     {{F(PIS.VBC), "0"}, {F(PIS.PPIS), "0"}, {F(PIS.VPIS), "0"}}, "VBC PPIS VPIS"},
    {"PIS 03 per unit", [](Entrada& e) { e.Op.Tributos = {TTipoImposto::tiPISCOFINS}, e.Item.VProd = C("100"), e.Item.PISCOFINS.CstPis = "03", e.Item.PISCOFINS.PPIS = C("1.65"), e.Item.Quantidade = C("4"), e.Item.PISCOFINS.VPisPorUnidade = C("0.125"); },
     {{F(PIS.VBC), "0"}, {F(PIS.PPIS), "1.65"}, {F(PIS.VPIS), "0.5"}}, "VBC PPIS VPIS"},
    {"PIS and COFINS 03 per unit rounded",
     [](Entrada& e) {
       // 3 x 0.0555 = 0.1665 becomes 0.17 and 3 x 0.3333 = 0.9999 becomes 1.00. The amounts per
       // unit keep their four decimals until the product is taken.
       e.Op.Tributos = {TTipoImposto::tiPISCOFINS}, e.Item.VProd = C("100"), e.Item.Quantidade = C("3");
       e.Item.PISCOFINS.CstPis = e.Item.PISCOFINS.CstCofins = "03";
       e.Item.PISCOFINS.VPisPorUnidade = C("0.0555"), e.Item.PISCOFINS.VCofinsPorUnidade = C("0.3333");
     },
     {{F(PIS.VPIS), "0.17"}, {F(COFINS.VCOFINS), "1"}}, "VPIS VCOFINS"},
    {"PIS 03 with blanks around it per unit", [](Entrada& e) { e.Op.Tributos = {TTipoImposto::tiPISCOFINS}, e.Item.VProd = C("100"), e.Item.PISCOFINS.CstPis = " 03 ", e.Item.PISCOFINS.PPIS = C("1.65"), e.Item.Quantidade = C("4"), e.Item.PISCOFINS.VPisPorUnidade = C("0.125"); },
     {{F(PIS.VBC), "0"}, {F(PIS.PPIS), "1.65"}, {F(PIS.VPIS), "0.5"}}, "VBC PPIS VPIS"},
    // Written without its leading zero, 3 is due but valued on the base by the rate, still with base 0.
    {"PIS 3 without its zero", [](Entrada& e) { e.Op.Tributos = {TTipoImposto::tiPISCOFINS}, e.Item.VProd = C("100"), e.Item.PISCOFINS.CstPis = "3", e.Item.PISCOFINS.PPIS = C("1.65"), e.Item.Quantidade = C("4"), e.Item.PISCOFINS.VPisPorUnidade = C("0.125"); },
     {{F(PIS.VBC), "0"}, {F(PIS.PPIS), "1.65"}, {F(PIS.VPIS), "1.65"}}, "VBC PPIS VPIS"},
    // The ICMS comes off the operation value before its clamp: an informed ICMS below zero adds to it.
    {"PIS base from the value before its clamp",
     [](Entrada& e) {
       // 10 - 15 = -5, and taking off an ICMS of -10 gives 5. With the clamp first, 0 + 10 would
       // give 10. The rate of 10% then yields 0.50.
       Icms(e, "00", "10", "18"), e.Op.Tributos.Inclui(TTipoImposto::tiPISCOFINS), e.Item.VDesc = C("15");
       e.Item.Devolucao.UsarVICMSInformado = true, e.Item.Devolucao.VICMSInformado = C("-10");
       e.Item.PISCOFINS.AbaterICMS = true, e.Item.PISCOFINS.CstPis = "01", e.Item.PISCOFINS.PPIS = C("10");
     },
     {{F(ICMS.VICMS), "-10"}, {F(PIS.VBC), "5"}, {F(PIS.VPIS), "0.5"}}, "VICMS PIS.VBC VPIS"},
    {"PIS discount above the value", [](Entrada& e) { e.Op.Tributos = {TTipoImposto::tiPISCOFINS}, e.Item.VProd = C("10"), e.Item.VDesc = C("12"), e.Item.PISCOFINS.CstPis = "01", e.Item.PISCOFINS.PPIS = C("1.65"); },
     {{F(PIS.VBC), "0"}, {F(PIS.VPIS), "0"}}, "VBC VPIS"},
    {"PIS informed negative base", [](Entrada& e) { e.Op.Tributos = {TTipoImposto::tiPISCOFINS}, e.Item.VProd = C("100"), e.Item.PISCOFINS.CstPis = "01", e.Item.PISCOFINS.PPIS = C("1.65"), e.Item.PISCOFINS.BaseInformada = true, e.Item.PISCOFINS.VBCInformada = C("-3"); },
     {{F(PIS.VBC), "0"}, {F(PIS.VPIS), "0"}}, "VBC VPIS"},
    // Each contribution by its own code, rate and amount per unit.
    {"PIS due and COFINS credit",
     [](Entrada& e) {
       // The two codes differ, so one item has a PIS that is due and a COFINS that is credited,
       // each with its counterpart field at 0.
       e.Op.Tributos = {TTipoImposto::tiPISCOFINS}, e.Item.VProd = C("100"), e.Item.PISCOFINS.CstPis = "01";
       e.Item.PISCOFINS.CstCofins = "50", e.Item.PISCOFINS.PPIS = C("1.65"), e.Item.PISCOFINS.PCOFINS = C("7.6");
     },
     {{F(PIS.VPIS), "1.65"}, {F(PIS.VCredito), "0"}, {F(COFINS.VCOFINS), "0"}, {F(COFINS.VCredito), "7.6"}},
     "VPIS PIS.VCredito VCOFINS COFINS.VCredito"},
    {"PIS and COFINS 03 each by its amount per unit",
     [](Entrada& e) {
       // Four units at 0.125 give 0.50 and at 0.5 give 2.00. The amounts per unit differ, so
       // COFINS valued with the one for PIS would be noticed.
       e.Op.Tributos = {TTipoImposto::tiPISCOFINS}, e.Item.VProd = C("100"), e.Item.Quantidade = C("4");
       e.Item.PISCOFINS.CstPis = e.Item.PISCOFINS.CstCofins = "03";
       e.Item.PISCOFINS.VPisPorUnidade = C("0.125"), e.Item.PISCOFINS.VCofinsPorUnidade = C("0.5");
     },
     {{F(PIS.VPIS), "0.5"}, {F(COFINS.VCOFINS), "2"}}, "VPIS VCOFINS"},
    // ISS
    {"ISS on services", [](Entrada& e) { e.Op.Tributos = {TTipoImposto::tiISS}, e.Item.VServ = C("200"), e.Item.VProd = C("50"), e.Item.ISS.PISS = C("5"), e.Item.ISS.Retido = true; },
     {{F(ISS.VBC), "200"}, {F(ISS.PISS), "5"}, {F(ISS.VISS), "10"}, {F(TotalTributos()), "10"}},
     "VBC PISS VISS TotalTributos"},
    {"ISS on goods value", [](Entrada& e) { e.Op.Tributos = {TTipoImposto::tiISS}, e.Item.VProd = C("50"), e.Item.ISS.PISS = C("5"); },
     {{F(ISS.VBC), "50"}, {F(ISS.VISS), "2.5"}}, "VBC VISS"},
    {"ISS negative services value takes the goods value", [](Entrada& e) { e.Op.Tributos = {TTipoImposto::tiISS}, e.Item.VServ = C("-10"), e.Item.VProd = C("50"), e.Item.ISS.PISS = C("5"); },
     {{F(ISS.VBC), "50"}, {F(ISS.VISS), "2.5"}}, "VBC VISS"},
    {"ISS leaves out discount, freight and other values",
     [](Entrada& e) {
       // Only the services value counts: 5% of 200 is 10. Taking the other values in would give a
       // base of 190 and an ISS of 9.50.
       e.Op.Tributos = {TTipoImposto::tiISS}, e.Item.VServ = C("200"), e.Item.VDesc = C("20"), e.Item.VFrete = C("5");
       e.Item.VOutro = C("3"), e.Item.VSeg = C("2"), e.Item.ISS.PISS = C("5");
     },
     {{F(ISS.VBC), "200"}, {F(ISS.VISS), "10"}}, "VBC VISS"},
    {"ISS goods value below zero is not clamped", [](Entrada& e) { e.Op.Tributos = {TTipoImposto::tiISS}, e.Item.VProd = C("-40"), e.Item.ISS.PISS = C("5"); },
     {{F(ISS.VBC), "-40"}, {F(ISS.VISS), "-2"}}, "VBC VISS"},
    // DIFAL
    {"DIFAL double base", Difal,
     {{F(DIFAL.VBCUFDest), "107.32"}, {F(DIFAL.VICMSUFDest), "7.32"}, {F(DIFAL.VFCPUFDest), "2.15"},
      {F(DIFAL.VICMSUFRemet), "0"}},
     "VBCUFDest VICMSUFDest VFCPUFDest VICMSUFRemet"},
    {"DIFAL single base", [](Entrada& e) { Difal(e), e.Item.DIFAL.BaseDupla = false; },
     {{F(DIFAL.VBCUFDest), "100"}, {F(DIFAL.VICMSUFDest), "6"}, {F(DIFAL.VFCPUFDest), "2"}},
     "VBCUFDest VICMSUFDest VFCPUFDest"},
    // One percentage of the rate difference: 6% of 0.30 is 0.018, where 18% and 12% apart would give 0.01.
    {"DIFAL single base at the rate difference", [](Entrada& e) { Difal(e), e.Item.VProd = C("0.3"), e.Item.DIFAL.BaseDupla = false; },
     {{F(DIFAL.VBCUFDest), "0.3"}, {F(DIFAL.VICMSUFDest), "0.02"}}, "VBCUFDest VICMSUFDest"},
    {"DIFAL share 60", [](Entrada& e) { Difal(e), e.Item.DIFAL.PPartilhaDestino = C("60"); },
     {{F(DIFAL.VICMSUFDest), "4.39"}, {F(DIFAL.VICMSUFRemet), "0"}, {F(DIFAL.PICMSUFDest), "18"},
      {F(DIFAL.PICMSInter), "12"}, {F(DIFAL.PPartilha), "60"}},
     "VICMSUFDest VICMSUFRemet PICMSUFDest PICMSInter PPartilha"},
    // Any share but 100 is applied as given, one above 100 too.
    {"DIFAL share 120", [](Entrada& e) { Difal(e), e.Item.DIFAL.PPartilhaDestino = C("120"); },
     {{F(DIFAL.VICMSUFDest), "8.78"}, {F(DIFAL.PPartilha), "120"}}, "VICMSUFDest PPartilha"},
    {"DIFAL share 0", [](Entrada& e) { Difal(e), e.Item.DIFAL.PPartilhaDestino = C("0"); },
     {{F(DIFAL.VICMSUFDest), "0"}, {F(DIFAL.PPartilha), "0"}, {F(DIFAL.VFCPUFDest), "2.15"}},
     "VICMSUFDest PPartilha VFCPUFDest"},
    {"DIFAL internal below interstate", [](Entrada& e) { Difal(e), e.Item.ICMS.PICMSInternaDestino = C("7"); },
     {{F(DIFAL.VICMSUFDest), "0"}}, "VICMSUFDest"},
    {"DIFAL discount above the value", [](Entrada& e) { Difal(e), e.Item.VProd = C("10"), e.Item.VDesc = C("12"), e.Item.DIFAL.BaseDupla = false; },
     {{F(DIFAL.VBCUFDest), "0"}, {F(DIFAL.VFCPUFDest), "0"}}, "VBCUFDest VFCPUFDest"},
    {"DIFAL to a taxpayer", [](Entrada& e) { Difal(e), e.Dest.Contribuinte = true; },
     {{F(DIFAL.VBCUFDest), "0"}, {F(DIFAL.VICMSUFDest), "0"}}, "VBCUFDest VICMSUFDest"},
    {"DIFAL internal rate of 100", [](Entrada& e) { Difal(e), e.Item.ICMS.PICMSInternaDestino = C("100"); },
     {{F(DIFAL.VBCUFDest), "100"}, {F(DIFAL.VICMSUFDest), "88"}, {F(DIFAL.VFCPUFDest), "2"}},
     "VBCUFDest VICMSUFDest VFCPUFDest"},
    {"DIFAL internal rate of 0 takes the single base", [](Entrada& e) { Difal(e), e.Item.ICMS.PICMSInternaDestino = C("0"); },
     {{F(DIFAL.VBCUFDest), "100"}, {F(DIFAL.VICMSUFDest), "0"}, {F(DIFAL.VFCPUFDest), "2"}},
     "VBCUFDest VICMSUFDest VFCPUFDest"},
    {"DIFAL base without the IPI",
     [](Entrada& e) { Difal(e), e.Op.Tributos.Inclui(TTipoImposto::tiIPI), e.Item.IPI.PIPI = C("10"); },
     {{F(IPI.VIPI), "10"}, {F(DIFAL.VBCUFDest), "107.32"}, {F(DIFAL.VICMSUFDest), "7.32"}, {F(DIFAL.VFCPUFDest), "2.15"}},
     "VIPI VBCUFDest VICMSUFDest VFCPUFDest"},
    {"DIFAL not to a final consumer", [](Entrada& e) { Difal(e), e.Dest.ConsumidorFinal = false; },
     {{F(DIFAL.VBCUFDest), "0"}, {F(DIFAL.VFCPUFDest), "0"}}, "VBCUFDest VFCPUFDest"},
    {"DIFAL to a default recipient", [](Entrada& e) { Difal(e), e.Dest = TPerfilFiscal(); },
     {{F(DIFAL.VBCUFDest), "0"}, {F(DIFAL.VFCPUFDest), "0"}}, "VBCUFDest VFCPUFDest"},
    {"DIFAL not interstate", [](Entrada& e) { Difal(e), e.Op.Interestadual = false; },
     {{F(DIFAL.VBCUFDest), "0"}}, "VBCUFDest"},
    // withholdings
    {"withholdings under the floor",
     [](Entrada& e) {
       // 0.65 + 3 + 1 = 4.65 for the three contributions together and 1.50 of IRRF both stay under
       // the default floor of 10, so no amount is withheld. The rates are reported all the same.
       e.Op.Tributos = {TTipoImposto::tiRetencoes}, e.Item.VProd = C("100"), e.Item.Retencoes.PRetPIS = C("0.65");
       e.Item.Retencoes.PRetCOFINS = C("3"), e.Item.Retencoes.PRetCSLL = C("1"), e.Item.Retencoes.PRetIRRF = C("1.5");
     },
     {{F(TribRetido.VRetPIS), "0"}, {F(TribRetido.VRetPCC), "0"}, {F(TribRetido.PRetCOFINS), "3"},
      {F(TribRetido.VRetIRRF), "0"}, {F(TribRetido.PRetPIS), "0.65"}, {F(TribRetido.PRetCSLL), "1"},
      {F(TribRetido.PRetIRRF), "1.5"}},
     "VRetPIS VRetPCC PRetCOFINS VRetIRRF PRetPIS PRetCSLL PRetIRRF"},
    {"withholdings on a services value below zero take the goods value", [](Entrada& e) { e.Op.Tributos = {TTipoImposto::tiRetencoes}, e.Item.VServ = C("-10"), e.Item.VProd = C("1000"), e.Item.Retencoes.PRetIRRF = C("1.5"); },
     {{F(TribRetido.VBC), "1000"}, {F(TribRetido.VRetIRRF), "15"}}, "VBC VRetIRRF"},
    {"withholdings on a value below zero", [](Entrada& e) { e.Op.Tributos = {TTipoImposto::tiRetencoes}, e.Item.VProd = C("-100"), e.Item.Retencoes.PRetIRRF = C("1.5"); },
     {{F(TribRetido.VBC), "0"}, {F(TribRetido.VRetIRRF), "0"}}, "VBC VRetIRRF"},
    // Only an amount between 0 and the floor is dropped: a negative rate's amount stays.
    {"negative withholding rate kept", [](Entrada& e) { e.Op.Tributos = {TTipoImposto::tiRetencoes}, e.Item.VServ = C("1000"), e.Item.Retencoes.PRetPIS = C("-1"); },
     {{F(TribRetido.VRetPIS), "-10"}, {F(TribRetido.VRetPCC), "-10"}, {F(TribRetido.VRetTotal), "-10"}},
     "VRetPIS VRetPCC VRetTotal"},
    {"negative IRRF rate kept", [](Entrada& e) { e.Op.Tributos = {TTipoImposto::tiRetencoes}, e.Item.VServ = C("1000"), e.Item.Retencoes.PRetIRRF = C("-0.5"); },
     {{F(TribRetido.VRetIRRF), "-5"}, {F(TribRetido.VRetTotal), "-5"}}, "VRetIRRF VRetTotal"},
    {"withholdings above the floor",
     [](Entrada& e) {
       // PIS alone is 6.50, below the floor of 10, yet it is kept: the three contributions are
       // held against the floor by their sum, 46.50. The IRRF of 15 is tested separately, and the
       // total is 61.50.
       e.Op.Tributos = {TTipoImposto::tiRetencoes}, e.Item.VServ = C("1000"), e.Item.Retencoes.PRetPIS = C("0.65");
       e.Item.Retencoes.PRetCOFINS = C("3"), e.Item.Retencoes.PRetCSLL = C("1"), e.Item.Retencoes.PRetIRRF = C("1.5");
     },
     {{F(TribRetido.VRetPIS), "6.5"}, {F(TribRetido.VRetCOFINS), "30"}, {F(TribRetido.VRetCSLL), "10"},
      {F(TribRetido.VRetPCC), "46.5"}, {F(TribRetido.VRetIRRF), "15"}, {F(TribRetido.VRetTotal), "61.5"},
      {F(TribRetido.VBC), "1000"}, {F(TribRetido.PRetPIS), "0.65"}, {F(TribRetido.PRetCOFINS), "3"},
      {F(TribRetido.PRetCSLL), "1"}, {F(TribRetido.PRetIRRF), "1.5"}},
     "VRetPIS VRetCOFINS VRetCSLL VRetPCC VRetIRRF VRetTotal VBC PRetPIS PRetCOFINS PRetCSLL PRetIRRF"},
    // An amount equal to the floor does not exceed it: nothing is withheld.
    {"withholdings at the floor",
     [](Entrada& e) {
       // The three add up to 3 + 5 + 2 = 10 and the IRRF is 10, both exactly the default floor.
       e.Op.Tributos = {TTipoImposto::tiRetencoes}, e.Item.VServ = C("1000"), e.Item.Retencoes.PRetPIS = C("0.3");
       e.Item.Retencoes.PRetCOFINS = C("0.5"), e.Item.Retencoes.PRetCSLL = C("0.2"), e.Item.Retencoes.PRetIRRF = C("1");
     },
     {{F(TribRetido.VRetPIS), "0"}, {F(TribRetido.VRetCOFINS), "0"}, {F(TribRetido.VRetCSLL), "0"},
      {F(TribRetido.VRetPCC), "0"}, {F(TribRetido.VRetIRRF), "0"}, {F(TribRetido.VRetTotal), "0"}},
     "VRetPIS VRetCOFINS VRetCSLL VRetPCC VRetIRRF VRetTotal"},
    // The floor is the item's: at 50, 46.50 of PIS, COFINS and CSLL and 15.00 of IRRF are both under it.
    {"withholdings under the item's own floor",
     [](Entrada& e) {
       // Rates and value are those of the case above the floor, so only Piso makes the difference.
       e.Op.Tributos = {TTipoImposto::tiRetencoes}, e.Item.VServ = C("1000"), e.Item.Retencoes.PRetPIS = C("0.65");
       e.Item.Retencoes.PRetCOFINS = C("3"), e.Item.Retencoes.PRetCSLL = C("1"), e.Item.Retencoes.PRetIRRF = C("1.5");
       e.Item.Retencoes.Piso = C("50");
     },
     {{F(TribRetido.VRetPCC), "0"}, {F(TribRetido.VRetPIS), "0"}, {F(TribRetido.VRetIRRF), "0"},
      {F(TribRetido.VRetTotal), "0"}},
     "VRetPCC VRetPIS VRetIRRF VRetTotal"},
    {"IRRF on 500 under the floor", [](Entrada& e) { e.Op.Tributos = {TTipoImposto::tiRetencoes}, e.Item.VProd = C("500"), e.Item.Retencoes.PRetIRRF = C("1.5"); },
     {{F(TribRetido.VRetIRRF), "0"}}, "VRetIRRF"},
    // The services value comes before the goods value, and the IRRF is held against the floor alone.
    {"IRRF alone above the floor on the services value",
     [](Entrada& e) {
       // The contributions add up to 0, which must not hold back the IRRF: 1.5% of 1000 is 15,
       // above 10. On the goods value of 100 it would be 1.50 and dropped.
       e.Op.Tributos = {TTipoImposto::tiRetencoes}, e.Item.VServ = C("1000"), e.Item.VProd = C("100");
       e.Item.Retencoes.PRetIRRF = C("1.5");
     },
     {{F(TribRetido.VBC), "1000"}, {F(TribRetido.VRetPCC), "0"}, {F(TribRetido.VRetIRRF), "15"},
      {F(TribRetido.VRetTotal), "15"}},
     "VBC VRetPCC VRetIRRF VRetTotal"},
    // IBS / CBS
    {"IBS/CBS default rates", [](Entrada& e) { Reforma(e); },
     {{F(IBSUF.VBC), "90"}, {F(IBSUF.PAliq), "0.1"}, {F(IBSUF.VTrib), "0.09"}, {F(IBSMun.VTrib), "0"},
      {F(CBS.PAliq), "0.9"}, {F(CBS.VTrib), "0.81"}},
     "IBSUF.VBC IBSUF.PAliq IBSUF.VTrib IBSMun.VTrib CBS.PAliq CBS.VTrib"},
    // The classification's reductions count only under the CST's flags: neither reduced nor deferred here.
    {"reductions without the CST's flags", [](Entrada& e) { Reforma(e, [](TRegraCST&, TRegraClassTrib& c) { c.PRedIBS = c.PRedCBS = C("60"); }); },
     {{F(IBSUF.PRedAliq), "0"}, {F(IBSUF.PAliqEfet), "0"}, {F(IBSUF.PDif), "0"}, {F(IBSUF.VDif), "0"},
      {F(IBSMun.PDif), "0"}, {F(CBS.PRedAliq), "0"}, {F(CBS.PDif), "0"}, {F(CBS.VTrib), "0.81"}},
     "IBSUF.PRedAliq IBSUF.PAliqEfet IBSUF.PDif IBSUF.VDif IBSMun.PDif CBS.PRedAliq CBS.PDif CBS.VTrib"},
    {"rate reduction 60", [](Entrada& e) { Reforma(e, [](TRegraCST& s, TRegraClassTrib& c) { s.IndRedAliq = true, c.PRedIBS = c.PRedCBS = C("60"); }); },
     {{F(IBSUF.PRedAliq), "60"}, {F(IBSUF.PAliqEfet), "0.04"}, {F(IBSUF.VTrib), "0.04"}, {F(CBS.PAliqEfet), "0.36"},
      {F(CBS.VTrib), "0.32"}, {F(CBS.VBC), "90"}},
     "PRedAliq IBSUF.PAliqEfet IBSUF.VTrib CBS.PAliqEfet CBS.VTrib CBS.VBC"},
    // A municipal rate in force: the municipal share at that rate, reduced by PRedIBS, in the main and in the
    // regular groups.
    {"municipal rate reduced",
     [](Entrada& e) {
       // This adjustment reaches the regular rows only; the main ones are changed by the lines
       // after it.
       Regular(e, [](TRegraCST& s, TRegraClassTrib& c) { s.IndRedAliq = true, c.PRedIBS = C("60"), c.PRedCBS = C("40"); });
       // Works because Regular has already stored this row: indexing gives a reference to it.
       // Placed before that call, the change would go into a new default row that Reforma then
       // overwrites.
       e.Prov->Csts["000"].IndRedAliq = true;
       e.Prov->Classes["000001"].PRedIBS = C("60");
       // 0.5% less 60% is 0.2%, and 0.2% of 90 is 0.18. The reduction of 40% belongs to CBS and
       // must not touch the municipal share.
       e.Prov->Aliquotas.PIBSMun = C("0.5");
     },
     {{F(IBSMun.VBC), "90"}, {F(IBSMun.PAliq), "0.5"}, {F(IBSMun.PRedAliq), "60"}, {F(IBSMun.PAliqEfet), "0.2"},
      {F(IBSMun.VTrib), "0.18"}, {F(TribRegular.PAliqEfetRegIBSMun), "0.2"}, {F(TribRegular.VTribRegIBSMun), "0.18"}},
     "IBSMun.VBC IBSMun.PAliq IBSMun.PRedAliq IBSMun.PAliqEfet IBSMun.VTrib PAliqEfetRegIBSMun VTribRegIBSMun"},
    {"base reduction shares PRedIBS",
     [](Entrada& e) {
       // PRedIBS cuts the base for both taxes: 90 less 60% is 36. PRedCBS cuts only the CBS rate,
       // from 0.9 to 0.54, and 0.54% of 36 is 0.1944, so 0.19.
       Reforma(e, [](TRegraCST& s, TRegraClassTrib& c) { s.IndRedBC = s.IndRedAliq = true, c.PRedIBS = C("60"), c.PRedCBS = C("40"); });
     },
     {{F(IBSUF.VBC), "36"}, {F(CBS.VBC), "36"}, {F(CBS.PAliqEfet), "0.54"}, {F(CBS.VTrib), "0.19"}},
     "IBSUF.VBC CBS.VBC CBS.PAliqEfet CBS.VTrib"},
    {"deferral", [](Entrada& e) { Reforma(e, [](TRegraCST& s, TRegraClassTrib&) { s.IndDif = true; }); },
     {{F(IBSUF.PDif), "100"}, {F(IBSUF.VDif), "0.09"}, {F(IBSUF.VTrib), "0"}, {F(CBS.VDif), "0.81"}, {F(CBS.VTrib), "0"},
      {F(IBSMun.PDif), "100"}, {F(CBS.PDif), "100"}},
     "PDif IBSUF.VDif IBSUF.VTrib CBS.VDif CBS.VTrib IBSMun.PDif CBS.PDif"},
    {"reduction 100 and deferral",
     [](Entrada& e) { Reforma(e, [](TRegraCST& s, TRegraClassTrib& c) { s.IndDif = s.IndRedAliq = true, c.PRedCBS = C("100"); }); },
     {{F(CBS.PAliqEfet), "0"}, {F(CBS.VDif), "0.81"}, {F(CBS.VTrib), "0"}}, "PAliqEfet VDif VTrib"},
    // Deferred under a reduced rate: the deferred amount is taken at the effective rate.
    {"deferral at the reduced rate",
     [](Entrada& e) { Reforma(e, [](TRegraCST& s, TRegraClassTrib& c) { s.IndDif = s.IndRedAliq = true, c.PRedIBS = c.PRedCBS = C("60"); }); },
     {{F(IBSUF.VDif), "0.04"}, {F(IBSUF.VTrib), "0"}, {F(CBS.PAliqEfet), "0.36"}, {F(CBS.VDif), "0.32"},
      {F(CBS.VTrib), "0"}},
     "IBSUF.VDif IBSUF.VTrib CBS.PAliqEfet CBS.VDif CBS.VTrib"},
    {"reduction above 100", [](Entrada& e) { Reforma(e, [](TRegraCST& s, TRegraClassTrib& c) { s.IndRedAliq = true, c.PRedCBS = C("150"); }); },
     {{F(CBS.PRedAliq), "150"}, {F(CBS.PAliqEfet), "0"}, {F(CBS.VTrib), "0"}}, "PRedAliq PAliqEfet VTrib"},
    {"reduction 100 without deferral",
     [](Entrada& e) { Reforma(e, [](TRegraCST& s, TRegraClassTrib& c) { s.IndRedAliq = true, c.PRedCBS = C("100"); }); },
     {{F(CBS.PAliqEfet), "0"}, {F(CBS.VTrib), "0"}, {F(CBS.PAliq), "0.9"}}, "PAliqEfet VTrib PAliq"},
    {"no rate", [](Entrada& e) { Reforma(e, [](TRegraCST&, TRegraClassTrib& c) { c.TipoAliquota = "3 - Sem Alíquota"; }); },
     {{F(IBSUF.VBC), "90"}, {F(IBSUF.PAliq), "0"}, {F(CBS.PAliq), "0"}, {F(CBS.VTrib), "0"}, {F(IBSUF.VTrib), "0"},
      {F(IBSMun.VBC), "90"}, {F(CBS.VBC), "90"}},
     "VBC PAliq CBS.PAliq CBS.VTrib IBSUF.VTrib IBSMun.VBC CBS.VBC"},
    // The code 3 alone in its first character says it, whatever follows.
    {"no rate, by its code alone", [](Entrada& e) { Reforma(e, [](TRegraCST&, TRegraClassTrib& c) { c.TipoAliquota = " 3"; }); },
     {{F(CBS.PAliq), "0"}, {F(IBSUF.VTrib), "0"}, {F(CBS.VBC), "90"}}, "PAliq IBSUF.VTrib VBC"},
    {"no rate, words only", [](Entrada& e) { Reforma(e, [](TRegraCST&, TRegraClassTrib& c) { c.TipoAliquota = " SEM ALIQUOTA "; }); },
     {{F(CBS.PAliq), "0"}}, "PAliq"},
    {"no rate, accented words", [](Entrada& e) { Reforma(e, [](TRegraCST&, TRegraClassTrib& c) { c.TipoAliquota = "Sem Alíquota"; }); },
     {{F(CBS.PAliq), "0"}, {F(IBSUF.PAliq), "0"}, {F(CBS.VTrib), "0"}, {F(CBS.VBC), "90"}}, "PAliq IBSUF.PAliq VTrib VBC"},
    // Only the ASCII letters are compared without case: a capital accented letter is another text.
    {"an accented capital is not the words", [](Entrada& e) { Reforma(e, [](TRegraCST&, TRegraClassTrib& c) { c.TipoAliquota = "SEM ALÍQUOTA"; }); },
     {{F(CBS.PAliq), "0.9"}, {F(CBS.VTrib), "0.81"}}, "PAliq VTrib"},
    {"no rate with deferral keeps rates",
     [](Entrada& e) { Reforma(e, [](TRegraCST& s, TRegraClassTrib& c) { s.IndDif = true, c.TipoAliquota = "Sem Alíquota"; }); },
     {{F(CBS.PAliq), "0.9"}, {F(CBS.VDif), "0.81"}, {F(IBSUF.PAliq), "0.1"}, {F(IBSUF.VDif), "0.09"}},
     "PAliq VDif IBSUF.PAliq IBSUF.VDif"},
    {"standard rate type", [](Entrada& e) { Reforma(e, [](TRegraCST&, TRegraClassTrib& c) { c.TipoAliquota = "2 - Padrão"; }); },
     {{F(CBS.VTrib), "0.81"}}, "VTrib"},
    {"rounding of 33.33", [](Entrada& e) { Reforma(e), e.Item.VDesc = C("66.67"); },
     {{F(CBS.VTrib), "0.3"}, {F(IBSUF.VTrib), "0.03"}}, "CBS IBSUF"},
    // The base keeps what the item's values carry below the cent; a reduced base is rounded to it.
    {"a base below the cent stays whole", [](Entrada& e) { Reforma(e), e.Item.VProd = C("10.005"), e.Item.VDesc = Currency(); },
     {{F(IBSUF.VBC), "10.005"}, {F(CBS.VBC), "10.005"}, {F(CBS.VTrib), "0.09"}}, "IBSUF.VBC CBS.VBC CBS.VTrib"},
    {"a reduced base rounded to the cent",
     [](Entrada& e) { Reforma(e, [](TRegraCST& s, TRegraClassTrib& c) { s.IndRedBC = true, c.PRedIBS = C("60"); }), e.Item.VDesc = C("66.67"); },
     {{F(IBSUF.VBC), "13.33"}, {F(CBS.VBC), "13.33"}}, "IBSUF.VBC CBS.VBC"},
    {"discount above value", [](Entrada& e) { Reforma(e), e.Item.VProd = C("10"), e.Item.VDesc = C("12"); },
     {{F(CBS.VBC), "0"}, {F(CBS.VTrib), "0"}, {F(CBS.PAliq), "0.9"}}, "VBC VTrib PAliq"},
    {"selective tax", [](Entrada& e) { Reforma(e), e.Op.Tributos.Inclui(TTipoImposto::tiIS), e.Prov->Aliquotas.PIS = C("10"); },
     {{F(Seletivo.VBC), "90"}, {F(Seletivo.PIS), "10"}, {F(Seletivo.VIS), "9"}, {F(IBSUF.VBC), "99"}, {F(CBS.VBC), "99"}},
     "IS.VBC IS.PIS VIS IBSUF.VBC CBS.VBC"},
    {"selective tax without a rate in force", [](Entrada& e) { Reforma(e), e.Op.Tributos.Inclui(TTipoImposto::tiIS); },
     {{F(Seletivo.VBC), "0"}, {F(Seletivo.PIS), "0"}, {F(Seletivo.VIS), "0"}, {F(CBS.VBC), "90"}},
     "IS.VBC IS.PIS VIS CBS.VBC"},
    {"base less the classic taxes",
     [](Entrada& e) {
       // Without the discount, goods and freight make 105.
       Reforma(e), e.Item.VDesc = Currency(), e.Item.VFrete = C("5");
       // The engine has to run these classic taxes before IBS and CBS, whose base depends on their
       // amounts. On 105 they are 18.90 + 2.10 + 1.73 + 7.98 = 30.71, which leaves 74.29.
       e.Op.Tributos.Inclui(TTipoImposto::tiICMS).Inclui(TTipoImposto::tiPISCOFINS);
       e.Item.ICMS.CstCsosn = "00", e.Item.ICMS.PICMS = C("18"), e.Item.ICMS.CalculaFCP = true, e.Item.ICMS.PFCP = C("2");
       e.Item.PISCOFINS.CstPis = e.Item.PISCOFINS.CstCofins = "01";
       e.Item.PISCOFINS.PPIS = C("1.65"), e.Item.PISCOFINS.PCOFINS = C("7.6");
     },
     {{F(ICMS.VICMS), "18.9"}, {F(FCP.VFCP), "2.1"}, {F(PIS.VPIS), "1.73"}, {F(COFINS.VCOFINS), "7.98"},
      {F(CBS.VBC), "74.29"}},
     "VICMS VFCP VPIS VCOFINS CBS.VBC"},
    {"monophase standard with deferral",
     [](Entrada& e) {
       // IndIBSCBS is switched off and the monophase on. The percentage groups of IBS and CBS then
       // stay empty, rates included, even though the provider has rates in force.
       Reforma(e, [](TRegraCST& s, TRegraClassTrib& c) { s.IndIBSCBS = false, s.IndIBSCBSMono = true, c.MonofasiaPadrao = true; });
       // 10 x 0.1234 = 1.234 and 10 x 0.5678 = 5.678, reported as 1.23 and 5.68.
       e.Item.Reforma.QBCMono = C("10"), e.Item.Reforma.AdRemIBS = C("0.1234"), e.Item.Reforma.AdRemCBS = C("0.5678");
       // Half of 1.23 is 0.615, deferred as 0.62, and 1.23 - 0.62 leaves 0.61. CBS is given no
       // deferral, so its total stays at 5.68.
       e.Item.Reforma.PDifIBSMono = C("50");
     },
     {{F(IBSCBSMono.Padrao.VIBSMono), "1.23"}, {F(IBSCBSMono.Padrao.VCBSMono), "5.68"}, {F(IBSCBSMono.Dif.PDifIBS), "50"},
      {F(IBSCBSMono.Dif.VIBSMonoDif), "0.62"}, {F(IBSCBSMono.Dif.VCBSMonoDif), "0"}, {F(IBSCBSMono.VTotIBSMonoItem), "0.61"},
      {F(IBSCBSMono.VTotCBSMonoItem), "5.68"}, {F(IBSUF.VBC), "0"}, {F(CBS.VBC), "0"}, {F(IBSMun.PAliq), "0"},
      {F(IBSCBSMono.Padrao.QBCMono), "10"}, {F(IBSCBSMono.Padrao.AdRemIBS), "0.1234"},
      {F(IBSCBSMono.Padrao.AdRemCBS), "0.5678"}, {F(IBSUF.PAliq), "0"}, {F(CBS.PAliq), "0"}, {F(IBSMun.VBC), "0"},
      {F(IBSCBSMono.Dif.PDifCBS), "0"}},
     "Padrao.VIBS Padrao.VCBS PDifIBS VIBSMonoDif VCBSMonoDif VTotIBS VTotCBS IBSUF.VBC CBS.VBC IBSMun.PAliq "
     "Padrao.QBC Padrao.AdRemIBS Padrao.AdRemCBS IBSUF.PAliq CBS.PAliq IBSMun.VBC PDifCBS"},
    {"monophase retained earlier",
     [](Entrada& e) {
       // IndIBSCBS stays on here beside the monophase flag. The classification's flag picks the
       // group that gets quantity and rates, so Padrao stays empty and Ret is filled.
       Reforma(e, [](TRegraCST& s, TRegraClassTrib& c) { s.IndIBSCBSMono = true, c.MonofasiaRetidaAnt = true; });
       // Ret reports no IBS amount, yet the item's totals hold 1.23 and 5.68: in this case the
       // amounts have to be read from the totals.
       e.Item.Reforma.QBCMono = C("10"), e.Item.Reforma.AdRemIBS = C("0.1234"), e.Item.Reforma.AdRemCBS = C("0.5678");
     },
     {{F(IBSCBSMono.Padrao.QBCMono), "0"}, {F(IBSCBSMono.Ret.QBCMono), "10"}, {F(IBSCBSMono.Ret.AdRemCBS), "0.5678"},
      {F(IBSCBSMono.Ret.VIBSMono), "0"}, {F(IBSCBSMono.VTotIBSMonoItem), "1.23"}, {F(IBSCBSMono.VTotCBSMonoItem), "5.68"}},
     "Padrao.QBC Ret.QBC Ret.AdRemCBS Ret.VIBS VTotIBS VTotCBS"},
    {"monophase subject to retention",
     [](Entrada& e) {
       // Reten takes quantity and rates in the place of Ret, and here too the group's CBS amount
       // stays 0 while the totals carry the figures.
       Reforma(e, [](TRegraCST& s, TRegraClassTrib& c) { s.IndIBSCBSMono = true, c.MonofasiaSujeitaRetencao = true; });
       e.Item.Reforma.QBCMono = C("10"), e.Item.Reforma.AdRemIBS = C("0.1234"), e.Item.Reforma.AdRemCBS = C("0.5678");
       // The deferral applies outside the standard group as well: 10% of 5.68 is 0.568, so 0.57,
       // and 5.68 - 0.57 leaves 5.11.
       e.Item.Reforma.PDifCBSMono = C("10");
     },
     {{F(IBSCBSMono.Ret.QBCMono), "0"}, {F(IBSCBSMono.Reten.QBCMono), "10"}, {F(IBSCBSMono.Reten.AdRemIBS), "0.1234"},
      {F(IBSCBSMono.Reten.VCBSMono), "0"}, {F(IBSCBSMono.Dif.PDifCBS), "10"}, {F(IBSCBSMono.Dif.VCBSMonoDif), "0.57"},
      {F(IBSCBSMono.VTotIBSMonoItem), "1.23"}, {F(IBSCBSMono.VTotCBSMonoItem), "5.11"}},
     "Ret.QBC Reten.QBC Reten.AdRemIBS Reten.VCBS PDifCBS VCBSMonoDif VTotIBS VTotCBS"},
    // The deferral is a share of the amount already to the cent: 90% of 0.02, not of 0.016.
    {"monophase deferral of the amount to the cent",
     [](Entrada& e) {
       Reforma(e, [](TRegraCST& s, TRegraClassTrib& c) { s.IndIBSCBSMono = true, c.MonofasiaPadrao = true; });
       // 1 x 0.016 is rounded to 0.02 first; 90% of that is 0.018, so 0.02, and nothing is left to
       // pay. Taken from 0.016 the deferral would be 0.0144, or 0.01.
       e.Item.Reforma.QBCMono = C("1"), e.Item.Reforma.AdRemIBS = C("0.016"), e.Item.Reforma.PDifIBSMono = C("90");
     },
     {{F(IBSCBSMono.Padrao.VIBSMono), "0.02"}, {F(IBSCBSMono.Dif.VIBSMonoDif), "0.02"},
      {F(IBSCBSMono.VTotIBSMonoItem), "0"}},
     "Padrao.VIBS VIBSMonoDif VTotIBS"},
    {"regular taxation",
     [](Entrada& e) {
       Reforma(e, [](TRegraCST&, TRegraClassTrib& c) { c.IndTribRegular = true; });
       TRegraClassTrib reg;
       // The regular classification points to CST "000", whose row Reforma has already stored, so
       // no CST row is added here. Neither side has a reduction, so the group repeats the main
       // figures: 0.09 and 0.81 on 90.
       reg.CClassTrib = "000002", reg.Cst = "000";
       e.Prov->Classes[reg.CClassTrib] = reg;
       e.Item.Reforma.CClassTribReg = "000002";
     },
     {{F(TribRegular.PAliqEfetRegIBSUF), "0.1"}, {F(TribRegular.VTribRegIBSUF), "0.09"},
      {F(TribRegular.PAliqEfetRegIBSMun), "0"}, {F(TribRegular.VTribRegIBSMun), "0"},
      {F(TribRegular.PAliqEfetRegCBS), "0.9"}, {F(TribRegular.VTribRegCBS), "0.81"}},
     "PAliqEfetRegIBSUF VTribRegIBSUF PAliqEfetRegIBSMun VTribRegIBSMun PAliqEfetRegCBS VTribRegCBS"},
    // The regular group takes the regular classification's reductions under its own CST's flags; the main
    // groups keep theirs.
    {"regular taxation with its own reductions",
     [](Entrada& e) {
       Reforma(e, [](TRegraCST&, TRegraClassTrib& c) { c.IndTribRegular = true; });
       TRegraClassTrib reg;
       // 0.1 less 60% is 0.04 and 0.9 less 40% is 0.54. On 90 that makes 0.036, so 0.04, and
       // 0.486, so 0.49.
       reg.CClassTrib = "000002", reg.Cst = "200", reg.PRedIBS = C("60"), reg.PRedCBS = C("40");
       e.Prov->Classes[reg.CClassTrib] = reg;
       TRegraCST cst;
       // IndRedAliq is set on this CST only. Reading the flag from the main CST "000" would leave
       // the regular rates unreduced.
       cst.Cst = "200", cst.IndIBSCBS = cst.IndRedAliq = true;
       e.Prov->Csts[cst.Cst] = cst;
       e.Item.Reforma.CClassTribReg = "000002";
     },
     {{F(TribRegular.PAliqEfetRegIBSUF), "0.04"}, {F(TribRegular.VTribRegIBSUF), "0.04"},
      {F(TribRegular.PAliqEfetRegIBSMun), "0"}, {F(TribRegular.VTribRegIBSMun), "0"},
      {F(TribRegular.PAliqEfetRegCBS), "0.54"}, {F(TribRegular.VTribRegCBS), "0.49"}, {F(CBS.VTrib), "0.81"},
      {F(IBSUF.VTrib), "0.09"}},
     "PAliqEfetRegIBSUF VTribRegIBSUF PAliqEfetRegIBSMun VTribRegIBSMun PAliqEfetRegCBS VTribRegCBS CBS.VTrib "
     "IBSUF.VTrib"},
    // The regular base is reduced by the regular classification's PRedIBS, for CBS as well.
    {"regular taxation with a reduced base",
     [](Entrada& e) { Regular(e, [](TRegraCST& s, TRegraClassTrib& c) { s.IndRedBC = true, c.PRedIBS = C("60"), c.PRedCBS = C("40"); }); },
     {{F(TribRegular.VTribRegIBSUF), "0.04"}, {F(TribRegular.VTribRegCBS), "0.32"}, {F(TribRegular.PAliqEfetRegCBS), "0.9"}},
     "VTribRegIBSUF VTribRegCBS PAliqEfetRegCBS"},
    // Deferred, nothing is due: no rate is reported.
    {"regular taxation deferred",
     [](Entrada& e) { Regular(e, [](TRegraCST& s, TRegraClassTrib&) { s.IndDif = true; }); },
     {{F(TribRegular.VTribRegCBS), "0"}, {F(TribRegular.PAliqEfetRegCBS), "0"}, {F(TribRegular.PAliqEfetRegIBSUF), "0"}},
     "VTribRegCBS PAliqEfetRegCBS PAliqEfetRegIBSUF"},
};

// An empty fixture: a case carries everything it needs, so no state is shared through the class.
class Calculos : public ::testing::TestWithParam<Caso> {};

// Runs one row: prepares the inputs, calculates once and compares field by field. EXPECT_EQ does
// not stop at the first difference, so a failing case lists all its wrong fields. The expected
// texts are read into Currency, which makes the comparison exact, without a tolerance.
TEST_P(Calculos, WorkedExample)
{
  const Caso& c = GetParam();
  // A new Entrada also makes its own provider, so rules stored by one case do not reach another.
  Entrada e;
  c.prepara(e);
  const auto r = e.Calcula();
  // Splitting at each blank means that two blanks in a row would give an empty name and shift the
  // names after it.
  const QStringList nomes = QString::fromLatin1(c.campos).split(' ');
  // value() returns an empty string past the end of the list, so a missing name costs only the
  // label in the failure message.
  for (size_t i = 0; i < c.esperado.size(); ++i)
    EXPECT_EQ(c.esperado[i].first(*r), C(c.esperado[i].second)) << nomes.value(qsizetype(i)).toStdString();
}

// GoogleTest allows only letters, digits and underscores in these names and needs them to be
// unique within the suite: "CST 00 with freight" becomes CST_00_with_freight.
INSTANTIATE_TEST_SUITE_P(MotorFiscal, Calculos, ::testing::ValuesIn(casos), [](const auto& info) {
  std::string n;
  // std::isalnum is undefined for negative values other than EOF, hence the conversion to unsigned
  // char before each character is tested.
  for (const char* p = info.param.nome; *p; ++p)
    n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return n;
});

} // namespace

// Follows the regular group through its conditions, then a main classification that is unknown or
// empty. The Entrada named reg is calculated three times with only its regular code changed, and
// each result replaces the one before in r.
TEST(MotorFiscalReforma, RegularGroupAndMissingRules)
{
  Entrada e;
  // The classification carries no regular requirement: being monophase must not switch the regular
  // group on.
  Reforma(e, [](TRegraCST& s, TRegraClassTrib& c) { s.IndIBSCBSMono = true, c.MonofasiaPadrao = true; });
  auto r = e.Calcula();
  EXPECT_TRUE(r->IBSCBSMono.Aplicavel);
  EXPECT_FALSE(r->TribRegular.Aplicavel);

  Entrada reg;
  Reforma(reg, [](TRegraCST&, TRegraClassTrib& c) { c.IndTribRegular = true; });
  reg.Item.Reforma.CClassTribReg = "000002"; // no row: no reduction, empty CST
  r = reg.Calcula();
  // The group is filled although the code has no row. The provider answers with a default row, so
  // the CST is empty, no reduction applies and the CBS is 0.9% of 90, which is 0.81.
  EXPECT_TRUE(r->TribRegular.Aplicavel);
  EXPECT_EQ(r->TribRegular.CstReg, "");
  EXPECT_EQ(r->TribRegular.CClassTribReg, "000002");
  EXPECT_EQ(r->TribRegular.VTribRegCBS, C("0.81"));
  TRegraClassTrib regular;
  // CST "200" has no row of its own. The group still reports it, because the code is taken from
  // the classification and not from the CST's row.
  regular.CClassTrib = "000003", regular.Cst = "200";
  reg.Prov->Classes[regular.CClassTrib] = regular;
  reg.Item.Reforma.CClassTribReg = "000003"; // a row: its CST is the group's
  r = reg.Calcula();
  EXPECT_TRUE(r->TribRegular.Aplicavel);
  EXPECT_EQ(r->TribRegular.CstReg, "200");
  EXPECT_EQ(r->TribRegular.CClassTribReg, "000003");
  reg.Item.Reforma.CClassTribReg.clear(); // required, but no regular code given: the group is left alone
  r = reg.Calcula();
  // Compared as a whole with a default group, so no single field may be filled.
  EXPECT_EQ(r->TribRegular, TResTribRegular());

  Entrada semClasse;
  Reforma(semClasse);
  // The provider returns a default row for an unknown code, and IBS and CBS must not be worked out
  // from it: both groups stay at their defaults, base included.
  semClasse.Item.Reforma.CClassTrib = "999999";
  r = semClasse.Calcula();
  EXPECT_EQ(r->CBS, TResImpostoRT());
  EXPECT_EQ(r->IBSUF, TResImpostoRT());

  Entrada vazio;
  Reforma(vazio);
  vazio.Item.Reforma.CClassTrib.clear();
  // The selective tax asks for its rates without looking at a classification row first, so
  // including it shows that an empty code stops that question too.
  vazio.Op.Tributos.Inclui(TTipoImposto::tiIS);
  r = vazio.Calcula();
  EXPECT_EQ(vazio.Prov->Perguntas, 0);
  EXPECT_EQ(r->TotalTributos(), Currency());
}

// The regular group is worked out whatever the main rules give IBS and CBS: no IBS/CBS under the CST, no
// rate, monophase. A monophase CST clears the state, municipal and CBS groups a result already held.
TEST(MotorFiscalReforma, RegularGroupWhateverTheMainRulesAndMonophaseClears)
{
  // Each entry changes the main rows only. The regular rows are the same in each round, so one
  // expected group serves them all.
  const std::function<void(TRegraCST&, TRegraClassTrib&)> principais[] = {
      [](TRegraCST& s, TRegraClassTrib&) { s.IndIBSCBS = false; },
      [](TRegraCST&, TRegraClassTrib& c) { c.TipoAliquota = "3 - Sem Alíquota"; },
      [](TRegraCST& s, TRegraClassTrib& c) { s.IndIBSCBS = false, s.IndIBSCBSMono = c.MonofasiaPadrao = true; },
  };
  int n = 0;
  for (const auto& principal : principais) {
    SCOPED_TRACE(n++);
    Entrada e;
    // The lambda captures by reference, which holds because Reforma calls it before returning. The
    // regular requirement is added after the entry's own change, so no entry has to repeat it.
    Reforma(e, [&](TRegraCST& s, TRegraClassTrib& c) { principal(s, c), c.IndTribRegular = true; });
    TRegraClassTrib reg;
    reg.CClassTrib = "000002", reg.Cst = "200";
    e.Prov->Classes[reg.CClassTrib] = reg;
    TRegraCST cstReg;
    cstReg.Cst = "200", cstReg.IndIBSCBS = true;
    e.Prov->Csts[cstReg.Cst] = cstReg;
    e.Item.Reforma.CClassTribReg = "000002";
    const auto r = e.Calcula();
    // Starts from a default group, so the municipal rate and amount are expected to be 0: no
    // municipal rate is in force. The others are 0.1% and 0.9% of the base of 90.
    TResTribRegular esperado;
    esperado.Aplicavel = true, esperado.CstReg = "200", esperado.CClassTribReg = "000002";
    esperado.PAliqEfetRegIBSUF = C("0.1"), esperado.VTribRegIBSUF = C("0.09");
    esperado.PAliqEfetRegCBS = C("0.9"), esperado.VTribRegCBS = C("0.81");
    EXPECT_EQ(r->TribRegular, esperado);
  }

  Entrada mono;
  Reforma(mono, [](TRegraCST& s, TRegraClassTrib& c) { s.IndIBSCBSMono = true, c.MonofasiaPadrao = true; });
  mono.Item.Reforma.QBCMono = C("10"), mono.Item.Reforma.AdRemIBS = C("0.1234");
  // Stands for a result handed in by the caller, with amounts in the three groups that a
  // percentage calculation would fill.
  TResultadoFiscal antes;
  for (TResImpostoRT* g : {&antes.IBSUF, &antes.IBSMun, &antes.CBS})
    g->VBC = C("90"), g->PAliq = C("1"), g->VTrib = C("0.9");
  // This form of Calcular starts from the given result instead of an empty one. Under a monophase
  // CST the three groups must be cleared, not merely left unwritten, or the old base of 90 would
  // remain.
  const auto r = TMotorFiscal(mono.Prov).Calcular(mono.Item, mono.Emit, mono.Dest, mono.Op, antes);
  EXPECT_TRUE(r->IBSCBSMono.Aplicavel);
  EXPECT_EQ(r->IBSCBSMono.Padrao.VIBSMono, C("1.23"));
  EXPECT_EQ(r->IBSUF, TResImpostoRT());
  EXPECT_EQ(r->IBSMun, TResImpostoRT());
  EXPECT_EQ(r->CBS, TResImpostoRT());
}

// The questions of one item, in order: the rates of the day of issue at the recipient's place for the
// selective tax, then classification, CST and rates for IBS and again for CBS, then for the regular group
// the main classification, the regular one, its CST and the rates.
TEST(MotorFiscalReforma, TheRuleQuestionsOfAnItemInOrder)
{
  Entrada e;
  Reforma(e, [](TRegraCST&, TRegraClassTrib& c) { c.IndTribRegular = true; });
  e.Op.Tributos.Inclui(TTipoImposto::tiIS);
  // A fixed day makes the text of the question predictable: the rates are asked for the date of
  // issue, not for the day the test runs.
  e.Op.DataEmissao = bv::EncodeDate(2026, 3, 2);
  // Emitter and recipient sit in different places, so the text of the question shows whose place
  // was used.
  e.Emit.UF = "SP", e.Emit.CodMunicipio = "3550308";
  e.Dest.UF = "RJ", e.Dest.CodMunicipio = "3304557";
  TRegraClassTrib reg;
  // No row is stored for CST "200"; the question is still asked and recorded.
  reg.CClassTrib = "000002", reg.Cst = "200";
  e.Prov->Classes[reg.CClassTrib] = reg;
  e.Item.Reforma.CClassTribReg = "000002";
  const auto r = e.Calcula();
  EXPECT_TRUE(r->TribRegular.Aplicavel);
  // Written in the same format as the provider's own line, so that the day number matches to the
  // last character.
  const QString aliquotas = QStringLiteral("Aliquotas %1 RJ 3304557").arg(QString::number(bv::EncodeDate(2026, 3, 2).Val, 'f', 2));
  // Comparing the whole list fixes both number and order: one question for the selective tax,
  // three for IBS, three for CBS and four for the regular group, eleven in all. Answers are not
  // kept from one tax to the next, so a cache in the engine would change this list.
  EXPECT_EQ(e.Prov->Vistas, (QStringList{aliquotas, "ClassTrib 000001", "CST 000", aliquotas, "ClassTrib 000001",
                                         "CST 000", aliquotas, "ClassTrib 000001", "ClassTrib 000002", "CST 200",
                                         aliquotas}));

  // Under a CST without IBS/CBS the rates are not asked; without the regular requirement the group stops at
  // the main classification.
  Entrada sem;
  Reforma(sem, [](TRegraCST& s, TRegraClassTrib&) { s.IndIBSCBS = false; });
  sem.Calcula();
  // Two questions each for IBS and CBS, then one for the regular group.
  EXPECT_EQ(sem.Prov->Vistas,
            (QStringList{"ClassTrib 000001", "CST 000", "ClassTrib 000001", "CST 000", "ClassTrib 000001"}));
}

// The reform's base is vProd + vServ + vFrete + vSeg + vOutro + vII - vDesc less the item's PIS, COFINS, ICMS,
// ICMS and FCP of the destination, FCP, monophase ICMS and ISS, whether its calculators ran or the caller gave
// the amounts its document carries.
TEST(MotorFiscalReforma, TheBaseLeavesOutTheTaxesOfTheDocument)
{
  // One amount that the reform's base leaves out. campo returns a reference, so the same function
  // writes the amount into the given result and reads it back from the computed one.
  struct Parcela {
    const char* nome;
    std::function<Currency&(TResultadoFiscal&)> campo;
  };
  const Parcela parcelas[] = {
      {"vPIS", [](TResultadoFiscal& r) -> Currency& { return r.PIS.VPIS; }},
      {"vCOFINS", [](TResultadoFiscal& r) -> Currency& { return r.COFINS.VCOFINS; }},
      {"vICMS", [](TResultadoFiscal& r) -> Currency& { return r.ICMS.VICMS; }},
      {"vICMSUFDest", [](TResultadoFiscal& r) -> Currency& { return r.DIFAL.VICMSUFDest; }},
      {"vFCP", [](TResultadoFiscal& r) -> Currency& { return r.FCP.VFCP; }},
      {"vFCPUFDest", [](TResultadoFiscal& r) -> Currency& { return r.DIFAL.VFCPUFDest; }},
      {"vICMSMono", [](TResultadoFiscal& r) -> Currency& { return r.ICMSMono.VICMSMono; }},
      {"vISSQN", [](TResultadoFiscal& r) -> Currency& { return r.ISS.VISS; }},
  };
  Entrada e;
  Reforma(e);
  // These amounts all differ, so the size of an error in the base of 105 points to the value that
  // was left out or counted twice.
  e.Item.VFrete = C("5"), e.Item.VSeg = C("2"), e.Item.VOutro = C("3"), e.Item.VII = C("1"), e.Item.VServ = C("4");
  // One engine serves all the calculations on this item. Each starts from the result passed to it,
  // so the amounts of an earlier round must not show up in a later one.
  const TMotorFiscal motor(e.Prov);
  // 100 + 4 + 5 + 2 + 3 + 1 - 10 = 105, less each amount alone, then all of them.
  TResultadoFiscal todos;
  Currency soma;
  int n = 0;
  for (const Parcela& p : parcelas) {
    SCOPED_TRACE(p.nome);
    TResultadoFiscal antes;
    // Multiples of 1.25 are exact in binary and differ for each tax: 1.25, 2.50 and so on up to
    // 10.00. The eight together make 45.
    const Currency v = Currency(1.25 * ++n);
    p.campo(antes) = v;
    // Collected for the calculation after the loop, where all the amounts are present at once.
    p.campo(todos) = v;
    soma += v;
    const auto r = motor.Calcular(e.Item, e.Emit, e.Dest, e.Op, antes);
    // Only IBS and CBS are asked for, so the amount taken off comes from the given result and not
    // from a calculator that ran.
    EXPECT_EQ(r->CBS.VBC, C("105") - v);
    EXPECT_EQ(r->IBSUF.VBC, C("105") - v);
    EXPECT_EQ(p.campo(*r), v) << "the amount given stays in the result";
  }
  auto r = motor.Calcular(e.Item, e.Emit, e.Dest, e.Op, todos);
  EXPECT_EQ(r->CBS.VBC, C("105") - soma); // 105 - 45 = 60
  // 0.9% of 60 is 0.54 and 0.1% of it is 0.06.
  EXPECT_EQ(r->CBS.VTrib, C("0.54"));
  EXPECT_EQ(r->IBSUF.VTrib, C("0.06"));
  // More than the value: the base is zero, and a selective tax is added after that floor.
  todos.ICMS.VICMS = C("100");
  // The ICMS of 100 replaces its former 3.75, so 141.25 comes off 105 and the base would be -36.25
  // without the floor.
  r = motor.Calcular(e.Item, e.Emit, e.Dest, e.Op, todos);
  EXPECT_EQ(r->CBS.VBC, Currency());
  // The selective tax counts from the given result even though its own calculator is not asked
  // for.
  todos.Seletivo.VIS = C("4");
  r = motor.Calcular(e.Item, e.Emit, e.Dest, e.Op, todos);
  // 0 + 4 = 4. Adding the 4 before the floor would give -32.25, and so 0.
  EXPECT_EQ(r->CBS.VBC, C("4"));

  // What stays in the base: freight also when it is kept out of the ICMS base, the conditional discount,
  // the IPI, the ICMS-ST and the issuer's share of the DIFAL.
  const std::function<void(TItemFiscal&, TResultadoFiscal&)> fora[] = {
      [](TItemFiscal& i, TResultadoFiscal&) { i.FreteCompoeBase = false; },
      [](TItemFiscal& i, TResultadoFiscal&) { i.VDescCondicional = C("3"); },
      [](TItemFiscal&, TResultadoFiscal& a) { a.IPI.VIPI = C("6"); },
      [](TItemFiscal&, TResultadoFiscal& a) { a.ST.VICMSST = C("7"); },
      [](TItemFiscal&, TResultadoFiscal& a) { a.DIFAL.VICMSUFRemet = C("8"); },
  };
  n = 0;
  for (const auto& f : fora) {
    SCOPED_TRACE(n++);
    // A copy for each round, so that a change made by one entry does not meet the next.
    TItemFiscal item = e.Item;
    TResultadoFiscal antes;
    f(item, antes);
    r = motor.Calcular(item, e.Emit, e.Dest, e.Op, antes);
    // Each entry would move the base if it counted: leaving the freight of 5 out would give 100,
    // and taking off the conditional discount of 3 would give 102.
    EXPECT_EQ(r->CBS.VBC, C("105"));
  }

  // The monophase ICMS the engine works out itself comes off as well.
  Entrada mono;
  Reforma(mono);
  mono.Op.Tributos.Inclui(TTipoImposto::tiICMS);
  // 10 x 1.2 = 12 of monophase ICMS, which comes off the base of 90 and leaves 78.
  mono.Item.ICMS.CstCsosn = "02", mono.Item.Mono.QBCMonoICMS = C("10"), mono.Item.Mono.AdRemICMS = C("1.2");
  r = mono.Calcula();
  EXPECT_EQ(r->ICMSMono.VICMSMono, C("12"));
  EXPECT_EQ(r->CBS.VBC, C("78"));
}

// Every two-digit CST against the tables: contribution due, credit or neither, with a base or not; IPI taxed,
// with a base or not. Blanks around a code do not count; a text that is no number is no code.
TEST(MotorFiscalFederais, EveryCstInItsClass)
{
  // Going through all of 00 to 99 also covers the numbers that no table lists, so a class that was
  // widened by mistake would be noticed.
  for (int n = 0; n <= 99; ++n) {
    // Padded to two digits, so 3 is tried as 03. The leading zero matters for the IPI codes, which
    // are compared as text.
    const QString cst = QStringLiteral("%1").arg(n, 2, 10, QChar('0'));
    SCOPED_TRACE(cst.toStdString());
    // 1 stands for a contribution due, 2 for a credit and 0 for neither. The credit codes are two
    // separate ranges: 57 to 59 lie between them and give nothing.
    const int tipo = (n == 1 || n == 2 || n == 3 || n == 99) ? 1 : ((n >= 50 && n <= 56) || (n >= 60 && n <= 67)) ? 2 : 0;
    EXPECT_EQ(CSTPisCofinsNumero(cst), n);
    EXPECT_EQ(TipoCSTPisCofins(cst), tipo);
    EXPECT_EQ(TipoCSTPisCofins(" " + cst + " "), tipo);
    // 03 is due but has no base, since it is charged per unit. From 49 up each code has a base,
    // including those that neither owe nor credit anything, such as 70.
    EXPECT_EQ(CSTPisCofinsComBase(cst), n == 1 || n == 2 || n >= 49);
    const bool tributado = n == 0 || n == 49 || n == 50 || n == 99;
    EXPECT_EQ(IPITributado(cst), tributado);
    EXPECT_EQ(IPITributado(" " + cst), tributado);
    // 51 is the one code with a base but no tax.
    EXPECT_EQ(IPIComBase(cst), tributado || n == 51);
  }
  // The whole text has to be a number: 5a is not read as 5. The -1 returned for such a text lies
  // below the codes, so it falls into no class and has no base.
  for (const char* texto : {"", " ", "x1", "5a"}) {
    EXPECT_EQ(CSTPisCofinsNumero(texto), -1) << texto;
    EXPECT_EQ(TipoCSTPisCofins(texto), 0) << texto;
    EXPECT_FALSE(CSTPisCofinsComBase(texto)) << texto;
  }
  // The largest int is a code with a base; one past it is no number.
  EXPECT_EQ(CSTPisCofinsNumero(" 2147483647 "), 2147483647);
  // The rule that codes from 49 up have a base knows no upper limit, so it holds for this number
  // as well.
  EXPECT_TRUE(CSTPisCofinsComBase("2147483647"));
  // A number too large for an int is treated like a text that is no number; it is neither cut down
  // nor wrapped round to some other code.
  EXPECT_EQ(CSTPisCofinsNumero("2147483648"), -1);
  EXPECT_EQ(CSTPisCofinsNumero("99999999999999999999"), -1);
  // For the IPI an empty or blank code means taxed, with a base. That is the opposite of
  // PIS/COFINS, where it is no code at all.
  EXPECT_TRUE(IPITributado("") && IPITributado("  ") && IPIComBase(""));
  // For the IPI 5 is neither 05 nor 50, and a text that is no code has no base.
  EXPECT_FALSE(IPITributado("5") || IPIComBase("x"));
}

// A CST of no contribution, or no number at all, still goes into the result as given.
TEST(MotorFiscalFederais, PisCofinsKeepTheCstTextAsGiven)
{
  Entrada e;
  e.Op.Tributos = {TTipoImposto::tiPISCOFINS};
  e.Item.VProd = C("100");
  // This one is a number in no class once the blank is ignored, and the COFINS code below is no
  // number at all. Both rates are filled, so the zeros checked at the end come from the codes.
  e.Item.PISCOFINS.CstPis = " 06";
  e.Item.PISCOFINS.CstCofins = "x1 ";
  e.Item.PISCOFINS.PPIS = C("1.65");
  e.Item.PISCOFINS.PCOFINS = C("7.6");
  const auto r = e.Calcula();
  // The stored text keeps its blank although the classification ignores it, so whoever reads the
  // result gets the code untrimmed.
  EXPECT_EQ(r->PIS.Cst, " 06");
  EXPECT_EQ(r->COFINS.Cst, "x1 ");
  EXPECT_EQ(r->PIS.PPIS, Currency());
  EXPECT_EQ(r->COFINS.VBC, Currency());
  EXPECT_EQ(r->COFINS.VCredito, Currency());
}

// The withheld flag of the ISS goes into the result as given, and its value counts among the taxes either way.
TEST(MotorFiscalFederais, IssWithheldOrNotIsCopiedAndCounted)
{
  for (bool retido : {true, false}) {
    Entrada e;
    e.Op.Tributos = {TTipoImposto::tiISS};
    // 5% of 200 is 10 in both rounds, so only the flag differs between them.
    e.Item.VServ = C("200");
    e.Item.ISS.PISS = C("5");
    e.Item.ISS.Retido = retido;
    const auto r = e.Calcula();
    EXPECT_EQ(r->ISS.Retido, retido);
    EXPECT_EQ(r->TotalTributos(), C("10")) << retido;
  }
}

} // namespace test_Calculos
