/*
 * Exercises the tax engine from its smallest parts up to whole runs: the rounding helpers, the
 * starting values and totals of the model types, the choice and order of calculators, and finally
 * complete calculations. The engine tests fill an Entrada with item, parties, operation and rule
 * provider, then call Calcula, which returns a result of its own for each run. Within a run the
 * calculators work in a fixed order on one context and write into one shared result, so a later
 * one can read what an earlier one left. Two local helpers, Nomes and GruposEscritos, reduce a
 * calculator list or a result to names, so that expectations can be written as plain lists.
 */
#include "TaxFixture.h"

#include "fiscal/tax/MotorFiscal.Calculo.CBS.h"
#include "fiscal/tax/MotorFiscal.Calculo.IBS.h"
#include "fiscal/tax/MotorFiscal.Calculo.Seletivo.h"
#include "fiscal/tax/MotorFiscal.Calculo.TribRegular.h"
#include "fiscal/tax/MotorFiscal.Factory.h"
#include "platform/rtl/Exceptions.h"
#include "fiscal/tax/MotorFiscal.Util.h"

#include <stdexcept>

namespace test_MotorFiscal {

using namespace taxtest;

// Covers two tie rules that must not be mixed up. Arredondar, used for amounts, sends a half away
// from zero, while Produto and DeContagem send a half to the even neighbour in the last of the
// four decimals that Currency holds.
TEST(MotorFiscalUtil, RoundingAndPercentage)
{
  // The row 1.005 to 1.01 needs exact decimal arithmetic: a binary double stores 1.005 slightly
  // below its value and would round to 1.00. A negative number of places behaves like zero places,
  // so 7.5 with -1 gives 8 and not 10. Asking for six places leaves the value as it is.
  struct {
    const char* v;
    int casas;
    const char* esperado;
  } arred[] = {{"2.345", 2, "2.35"}, {"-2.345", 2, "-2.35"}, {"2.3449", 2, "2.34"},   {"0", 2, "0"},
               {"1.005", 2, "1.01"}, {"-1.005", 2, "-1.01"}, {"1.2345", 4, "1.2345"}, {"7.5", 0, "8"},
               {"7.5", -1, "8"},    {"-7.5", -3, "-8"},    {"1.2345", 6, "1.2345"},
               // one and three places round too, half away from zero
               {"2.25", 1, "2.3"},   {"-2.25", 1, "-2.3"},  {"1.0005", 3, "1.001"}, {"-1.0005", 3, "-1.001"},
               {"2.3449", 3, "2.345"}};
  for (const auto& c : arred)
    EXPECT_EQ(Arredondar(C(c.v), c.casas), C(c.esperado)) << c.v << " to " << c.casas;
  // A rate keeps its four decimals.
  for (const char* a : {"0.0001", "-0.0005", "1.2345", "17.9999"})
    EXPECT_EQ(ArredondarAliquota(C(a)), C(a)) << a;

  // Percentual returns an amount with two places. The row 0.0495 at 10 percent shows an
  // intermediate step at four decimals: the exact 0.00495 first becomes 0.0050 and then 0.01,
  // whereas rounding it straight to two places would give 0.00. The last row goes from 0.29997 to
  // 0.30.
  struct {
    const char *b, *a, *esperado;
  } perc[] = {{"0", "18", "0"},        {"100", "0", "0"},        {"100", "18", "18"},
              {"-10", "7.5", "-0.75"}, {"0.0495", "10", "0.01"}, {"33.33", "0.9", "0.3"}};
  for (const auto& c : perc)
    EXPECT_EQ(Percentual(C(c.b), C(c.a)), C(c.esperado)) << c.b << " x " << c.a;

  // Products come back to four decimals with ties to even.
  EXPECT_EQ(Produto(C("0.0001"), C("0.5")), C("0"));
  // Counted in units of 0.0001 this is 1.5 going to 2, while the product before it is 0.5 going to
  // 0. Both are needed: rounding halves up would turn the first into 1, and truncation would turn
  // the second into 1.
  EXPECT_EQ(Produto(C("0.0003"), C("0.5")), C("0.0002"));
  // The negative case mirrors the positive one, -1.5 units to -2, so the sign does not change
  // which neighbour is chosen.
  EXPECT_EQ(Produto(C("-0.0003"), C("0.5")), C("-0.0002"));
  // The argument counts raw units of 0.0001 and not whole currency units, so 2.5 becomes raw 2,
  // that is 0.0002. Together with 3.5 going to raw 4 it shows the tie to even.
  EXPECT_EQ(DeContagem(2.5), Currency::FromRaw(2));
  EXPECT_EQ(DeContagem(3.5), Currency::FromRaw(4));
}

// Pins the starting values that a caller relies on when it fills only part of an item, profile or
// operation. Changing one of these defaults changes the tax of callers that never set the field.
TEST(MotorFiscalModelo, DefaultsAndTotals)
{
  const TOperacaoFiscal op;
  // 127 is the low seven bits set. The eighth member, tiRetencoes, has the value 128 and stays
  // out, so withholdings are calculated only when the caller asks for them.
  EXPECT_EQ(op.Tributos.Byte(), 127);
  EXPECT_FALSE(op.Tributos.Contem(TTipoImposto::tiRetencoes));
  EXPECT_EQ(op.TipoDocumento, TTipoDocumento::tdNFe);

  const TItemFiscal it;
  EXPECT_TRUE(it.FreteCompoeBase);
  EXPECT_EQ(it.ST.ModalidadeBCST, TModalidadeBCST::mbMargemValorAgregado);
  EXPECT_EQ(it.IPI.Modo, TModoIPI::miPercentual);
  EXPECT_EQ(it.PISCOFINS.Regime, TRegimePISCOFINS::rpcNaoCumulativo);
  // This floor and the destination share below are the two amounts of the item that do not start
  // at zero, which is why the long list of zero amounts in the next test leaves them out.
  EXPECT_EQ(it.Retencoes.Piso, C("10"));
  EXPECT_EQ(it.DIFAL.PPartilhaDestino, C("100"));
  EXPECT_TRUE(it.DIFAL.BaseDupla);
  EXPECT_EQ(it.VProd, Currency());
  // The other switches of the item start off, its codes empty.
  const bool desligados[] = {it.ICMS.CalculaFCP,
                             it.ICMS.BaseICMSInformada,
                             it.ST.IncluiIPInaBaseST,
                             it.ST.DeduzICMSProprioST,
                             it.PISCOFINS.AbaterICMS,
                             it.PISCOFINS.BaseInformada,
                             it.ISS.Retido,
                             it.Devolucao.DestacaICMSProprioSN,
                             it.Devolucao.UsarVICMSInformado,
                             it.Devolucao.UsarVICMSSTInformado};
  // The array holds copies of the flags without their names, so the index in the message is what
  // leads back to the field: switch 3 is ST.DeduzICMSProprioST.
  for (size_t i = 0; i < std::size(desligados); ++i)
    EXPECT_FALSE(desligados[i]) << "switch " << i;
  for (const QString* t : {&it.Origem, &it.Ncm, &it.Cest, &it.ICMS.CstCsosn, &it.IPI.Cst, &it.PISCOFINS.CstPis,
                           &it.PISCOFINS.CstCofins, &it.Reforma.CClassTrib, &it.Reforma.CClassTribReg})
    EXPECT_TRUE(t->isEmpty());
  EXPECT_EQ(op.Finalidade, TFinalidadeOperacao::foRevenda);
  EXPECT_FALSE(op.Interestadual);
  EXPECT_EQ(double(op.DataEmissao), 0.0);
  EXPECT_TRUE(op.Cfop.isEmpty());

  // Member n of the set at bit n, in the declared order.
  const TTipoImposto membros[] = {TTipoImposto::tiIPI,       TTipoImposto::tiICMS, TTipoImposto::tiDIFAL,
                                  TTipoImposto::tiPISCOFINS, TTipoImposto::tiISS,  TTipoImposto::tiIS,
                                  TTipoImposto::tiIBSCBS,    TTipoImposto::tiRetencoes};
  // Byte() exposes the set as a bit mask, so the position of a member in the enumeration is part
  // of its stored form. Moving tiICMS, for example, would change the meaning of bit 1 in a mask
  // passed to FromByte.
  for (size_t n = 0; n < std::size(membros); ++n)
    EXPECT_EQ(TTributos({membros[n]}).Byte(), 1u << n) << n;

  const TPerfilFiscal p;
  EXPECT_EQ(p.Regime, TRegimeTributario::rtNormal);
  EXPECT_TRUE(p.Contribuinte);
  EXPECT_FALSE(p.ConsumidorFinal);
  EXPECT_TRUE(p.UF.isEmpty() && p.CodMunicipio.isEmpty() && p.CnpjCpf.isEmpty());

  // From here one result is filled step by step and the totals are read again after each step, so
  // the expected figures accumulate.
  TResultadoFiscal r;
  EXPECT_EQ(r.TotalTributos(), Currency());
  EXPECT_EQ(r.TotalTributosPorFora(), Currency());
  EXPECT_EQ(r.TotalCreditos(), Currency());
  // The origin state's share counts in the overall total but not in the amount added on top of the
  // price, unlike VICMSUFDest, which counts in both.
  r.DIFAL.VICMSUFRemet = C("3.21");
  EXPECT_EQ(r.TotalTributos(), C("3.21"));
  EXPECT_EQ(r.TotalTributosPorFora(), Currency());
  r.ICMSMono.VICMSMono = C("1");
  r.ICMSMono.VICMSMonoReten = C("2");
  r.PIS.VCredito = C("0.5");
  r.COFINS.VCredito = C("0.25");
  // 3.21 + 1 + 2 = 6.21. The credits of 0.5 and 0.25 are already set at this point and are neither
  // added nor subtracted.
  EXPECT_EQ(r.TotalTributos(), C("6.21"));
  // Of the three taxes set, VICMSMonoReten alone is charged on top of the price, hence 2.
  EXPECT_EQ(r.TotalTributosPorFora(), C("2"));
  EXPECT_EQ(r.TotalCreditos(), C("0.75"));
}

// Every amount, rate and code of a new item and of a new result starts at zero, false or empty; the
// enumerations hold their members in the declared order, each in one byte.
TEST(MotorFiscalModelo, EveryOtherValueStartsAtZero)
{
  const TItemFiscal it;
  // A new amount field belongs in this list by hand, as nothing here finds it automatically.
  // Append it at the end if the indexes in old failure messages should keep their meaning.
  const Currency item[] = {
      it.VProd, it.Quantidade, it.VFrete, it.VSeg, it.VOutro, it.VDesc, it.VDescCondicional, it.VII, it.VServ,
      it.ICMS.PReducaoICMS, it.ICMS.PICMS, it.ICMS.PFCP, it.ICMS.PDiferimentoICMS, it.ICMS.PCredSN,
      it.ICMS.PICMSInterestadual, it.ICMS.PICMSInternaDestino, it.ICMS.VBCICMSInformada, it.ST.PMVA,
      it.ST.VBCSTInformada, it.ST.PReducaoBaseST, it.ST.PFCPST, it.ST.PICMSST, it.ST.PICMSProprioST,
      it.ST.VBCSTRet, it.ST.PSTRet, it.ST.VICMSSubstituto, it.ST.VICMSSTRet, it.ST.VBCEfet, it.ST.PRedBCEfet,
      it.ST.PICMSEfet, it.Mono.QBCMonoICMS, it.Mono.AdRemICMS, it.Mono.PDifICMSMono, it.Mono.QBCMonoRetenICMS,
      it.Mono.AdRemICMSReten, it.Mono.QBCMonoRetICMS, it.Mono.AdRemICMSRet, it.IPI.PIPI, it.IPI.PReducao,
      it.IPI.VPorUnidade, it.PISCOFINS.PPIS, it.PISCOFINS.PCOFINS, it.PISCOFINS.VPisPorUnidade,
      it.PISCOFINS.VCofinsPorUnidade, it.PISCOFINS.VBCInformada, it.ISS.PISS, it.Retencoes.PRetPIS,
      it.Retencoes.PRetCOFINS, it.Retencoes.PRetCSLL, it.Retencoes.PRetIRRF, it.DIFAL.PFCPDestino,
      it.Devolucao.VICMSInformado, it.Devolucao.VICMSSTInformado, it.Reforma.QBCMono, it.Reforma.AdRemIBS,
      it.Reforma.AdRemCBS, it.Reforma.PDifIBSMono, it.Reforma.PDifCBSMono};
  for (size_t i = 0; i < std::size(item); ++i)
    EXPECT_EQ(item[i], Currency()) << "item amount " << i;
  EXPECT_EQ(it.ICMS.MotivoDesoneracao, 0);

  // Totals are not read here. Each stored field is checked on its own, because a wrong starting
  // value in a field that enters no total would otherwise stay hidden.
  const TResultadoFiscal r;
  const auto& m = r.IBSCBSMono;
  const Currency res[] = {
      r.ICMS.VBC, r.ICMS.PICMS, r.ICMS.VICMSOp, r.ICMS.PDif, r.ICMS.VICMSDif, r.ICMS.VICMS, r.ICMS.PCredSN,
      r.ICMS.VCredSN, r.ICMS.VICMSDeson, r.ICMSMono.QBCMono, r.ICMSMono.AdRemICMS, r.ICMSMono.VICMSMonoOp,
      r.ICMSMono.PDif, r.ICMSMono.VICMSMonoDif, r.ICMSMono.VICMSMono, r.ICMSMono.QBCMonoReten,
      r.ICMSMono.AdRemICMSReten, r.ICMSMono.VICMSMonoReten, r.ICMSMono.QBCMonoRet, r.ICMSMono.AdRemICMSRet,
      r.ICMSMono.VICMSMonoRet, r.ICMSRet.VBCSTRet, r.ICMSRet.PST, r.ICMSRet.VICMSSubstituto,
      r.ICMSRet.VICMSSTRet, r.ICMSRet.VBCEfet, r.ICMSRet.PICMSEfet, r.ICMSRet.VICMSEfet, r.ST.VBC, r.ST.PICMSST,
      r.ST.PMVA, r.ST.VICMSST, r.FCP.VBC, r.FCP.PFCP, r.FCP.VFCP, r.FCP.VBCFCPST, r.FCP.PFCPST, r.FCP.VFCPST,
      r.DIFAL.VBCUFDest, r.DIFAL.PICMSUFDest, r.DIFAL.PICMSInter, r.DIFAL.PPartilha, r.DIFAL.VICMSUFDest,
      r.DIFAL.VICMSUFRemet, r.DIFAL.VFCPUFDest, r.IPI.VBC, r.IPI.PIPI, r.IPI.VIPI, r.IPI.QUnid, r.IPI.VUnid,
      r.PIS.VBC, r.PIS.PPIS, r.PIS.VPIS, r.PIS.VCredito, r.COFINS.VBC, r.COFINS.PCOFINS, r.COFINS.VCOFINS,
      r.COFINS.VCredito, r.ISS.VBC, r.ISS.PISS, r.ISS.VISS, r.Seletivo.VBC, r.Seletivo.PIS, r.Seletivo.VIS,
      m.VTotIBSMonoItem, m.VTotCBSMonoItem, r.TribRegular.PAliqEfetRegIBSUF, r.TribRegular.VTribRegIBSUF,
      r.TribRegular.PAliqEfetRegIBSMun, r.TribRegular.VTribRegIBSMun, r.TribRegular.PAliqEfetRegCBS,
      r.TribRegular.VTribRegCBS, r.TribRetido.VBC, r.TribRetido.PRetPIS, r.TribRetido.VRetPIS,
      r.TribRetido.PRetCOFINS, r.TribRetido.VRetCOFINS, r.TribRetido.PRetCSLL, r.TribRetido.VRetCSLL,
      r.TribRetido.PRetIRRF, r.TribRetido.VRetIRRF, r.TribRetido.VRetPCC, r.TribRetido.VRetTotal};
  for (size_t i = 0; i < std::size(res); ++i)
    EXPECT_EQ(res[i], Currency()) << "result value " << i;
  EXPECT_EQ(r.ICMS.MotDeson, 0);
  EXPECT_FALSE(r.ISS.Retido);
  EXPECT_FALSE(m.Aplicavel);
  EXPECT_FALSE(r.TribRegular.Aplicavel);
  EXPECT_TRUE(r.PIS.Cst.isEmpty() && r.COFINS.Cst.isEmpty());
  EXPECT_TRUE(r.TribRegular.CstReg.isEmpty() && r.TribRegular.CClassTribReg.isEmpty());
  // These groups are compared as a whole with a freshly made one through their equality operator,
  // instead of field by field.
  for (const TResImpostoRT* g : {&r.IBSUF, &r.IBSMun, &r.CBS})
    EXPECT_EQ(*g, TResImpostoRT{});
  for (const TResIBSCBSMonoGrupo* g : {&m.Padrao, &m.Reten, &m.Ret})
    EXPECT_EQ(*g, TResIBSCBSMonoGrupo{});
  EXPECT_EQ(m.Dif, TResIBSCBSMonoDif{});

  // Checked while compiling, so a widened enumeration stops the build before a test runs.
  // TTributos has to fit one byte because its eight members use exactly the eight bits that Byte()
  // and FromByte exchange.
  static_assert(sizeof(TRegimeTributario) == 1 && sizeof(TTipoDocumento) == 1 &&
                sizeof(TFinalidadeOperacao) == 1 && sizeof(TTipoImposto) == 1 && sizeof(TModoIPI) == 1 &&
                sizeof(TModalidadeBCST) == 1 && sizeof(TRegimePISCOFINS) == 1 && sizeof(TTributos) == 1);
  // Fixes the number behind each member, so that inserting one in the middle, which would shift
  // those after it, fails here. TTipoImposto is missing from the table because its order is
  // already checked through the bits of the set in DefaultsAndTotals.
  const struct {
    int ordinal, esperado;
  } ordinais[] = {
      {int(TRegimeTributario::rtSimplesNacional), 0}, {int(TRegimeTributario::rtNormal), 1},
      {int(TTipoDocumento::tdNFe), 0},                {int(TTipoDocumento::tdNFCe), 1},
      {int(TTipoDocumento::tdNFSe), 2},               {int(TTipoDocumento::tdCTe), 3},
      {int(TTipoDocumento::tdNFCom), 4},              {int(TTipoDocumento::tdOutro), 5},
      {int(TFinalidadeOperacao::foRevenda), 0},       {int(TFinalidadeOperacao::foConsumoFinal), 1},
      {int(TFinalidadeOperacao::foAtivoImobilizado), 2}, {int(TFinalidadeOperacao::foIndustrializacao), 3},
      {int(TModoIPI::miPercentual), 0},               {int(TModoIPI::miPorUnidade), 1},
      {int(TModalidadeBCST::mbMargemValorAgregado), 0}, {int(TModalidadeBCST::mbPauta), 1},
      {int(TModalidadeBCST::mbPrecoTabelado), 2},     {int(TModalidadeBCST::mbValorOperacao), 3},
      {int(TRegimePISCOFINS::rpcCumulativo), 0},      {int(TRegimePISCOFINS::rpcNaoCumulativo), 1},
  };
  for (size_t i = 0; i < std::size(ordinais); ++i)
    EXPECT_EQ(ordinais[i].ordinal, ordinais[i].esperado) << "member " << i;
}

// Each amount alone, so that a term left out of a total or put into the wrong one shows.
TEST(MotorFiscalModelo, EachAmountInItsTotals)
{
  // One row per amount that enters TotalTributos. A new tax amount needs a row here as well as its
  // term in the totals.
  struct {
    const char* campo;
    // Tells whether the amount is also part of TotalTributosPorFora. That total is a subset of
    // TotalTributos, so a row with true is expected in both.
    bool porFora;
    // A plain function pointer is enough because the lambdas capture nothing; the result to change
    // and the value arrive as arguments.
    void (*define)(TResultadoFiscal&, Currency);
  } casos[] = {
      {"ICMS.VICMS", false, [](TResultadoFiscal& r, Currency v) { r.ICMS.VICMS = v; }},
      {"ICMSMono.VICMSMono", false, [](TResultadoFiscal& r, Currency v) { r.ICMSMono.VICMSMono = v; }},
      {"ICMSMono.VICMSMonoReten", true,
       [](TResultadoFiscal& r, Currency v) { r.ICMSMono.VICMSMonoReten = v; }},
      {"ST.VICMSST", true, [](TResultadoFiscal& r, Currency v) { r.ST.VICMSST = v; }},
      {"FCP.VFCP", false, [](TResultadoFiscal& r, Currency v) { r.FCP.VFCP = v; }},
      {"FCP.VFCPST", true, [](TResultadoFiscal& r, Currency v) { r.FCP.VFCPST = v; }},
      {"DIFAL.VICMSUFDest", true, [](TResultadoFiscal& r, Currency v) { r.DIFAL.VICMSUFDest = v; }},
      {"DIFAL.VICMSUFRemet", false, [](TResultadoFiscal& r, Currency v) { r.DIFAL.VICMSUFRemet = v; }},
      {"DIFAL.VFCPUFDest", true, [](TResultadoFiscal& r, Currency v) { r.DIFAL.VFCPUFDest = v; }},
      {"IPI.VIPI", true, [](TResultadoFiscal& r, Currency v) { r.IPI.VIPI = v; }},
      {"PIS.VPIS", false, [](TResultadoFiscal& r, Currency v) { r.PIS.VPIS = v; }},
      {"COFINS.VCOFINS", false, [](TResultadoFiscal& r, Currency v) { r.COFINS.VCOFINS = v; }},
      {"ISS.VISS", false, [](TResultadoFiscal& r, Currency v) { r.ISS.VISS = v; }},
      {"Seletivo.VIS", true, [](TResultadoFiscal& r, Currency v) { r.Seletivo.VIS = v; }},
      {"IBSUF.VTrib", true, [](TResultadoFiscal& r, Currency v) { r.IBSUF.VTrib = v; }},
      {"IBSMun.VTrib", true, [](TResultadoFiscal& r, Currency v) { r.IBSMun.VTrib = v; }},
      {"CBS.VTrib", true, [](TResultadoFiscal& r, Currency v) { r.CBS.VTrib = v; }},
  };
  int porFora = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.campo);
    // A new result for each row keeps the amount of the previous row out of the totals.
    TResultadoFiscal r;
    // The value uses all four decimals, so a total that rounded to two places would return 1.23
    // and fail.
    c.define(r, C("1.2345"));
    EXPECT_EQ(r.TotalTributos(), C("1.2345"));
    EXPECT_EQ(r.TotalTributosPorFora(), c.porFora ? C("1.2345") : Currency());
    EXPECT_EQ(r.TotalCreditos(), Currency());
    // The flag adds 0 or 1, which makes this a count of the rows marked true.
    porFora += c.porFora;
  }
  // Ten of the seventeen amounts are charged on top of the price. The fixed count makes dropping a
  // row or changing its flag a deliberate act, even when the totals were changed to match.
  EXPECT_EQ(porFora, 10);
  // Amounts of the operation, deferred, retained earlier or of the regular taxation are in no total.
  TResultadoFiscal r;
  // All seven amounts below get 5 and should leave both tax totals at zero, so a single one
  // slipping into a sum shows up as 5.
  r.ICMS.VICMSOp = C("5");
  r.ICMS.VICMSDif = C("5");
  r.ICMSMono.VICMSMonoRet = C("5");
  r.ICMSRet.VICMSSTRet = C("5");
  r.TribRetido.VRetTotal = C("5");
  // The single-phase IBS total of the item is kept for information in its group and is likewise
  // outside the totals.
  r.IBSCBSMono.VTotIBSMonoItem = C("5");
  r.TribRegular.VTribRegCBS = C("5");
  // A credit is set among them to show that it reaches TotalCreditos and nothing else.
  r.PIS.VCredito = C("0.5");
  EXPECT_EQ(r.TotalTributos(), Currency());
  EXPECT_EQ(r.TotalTributosPorFora(), Currency());
  EXPECT_EQ(r.TotalCreditos(), C("0.5"));
}

// The regime is decided before the code: under rtSimplesNacional even 00 goes to TCalculoICMSSN.
// Otherwise the code is trimmed and its last two characters select the calculator, so 053 is read
// as 53 and 161 as 61. A code that matches nothing, such as 7, 99, the empty text or 0101 (read as
// 01), falls back to TCalculoICMS90 and raises no error.
TEST(MotorFiscalFabrica, IcmsDispatch)
{
  struct {
    const char* cst;
    TRegimeTributario regime;
    const char* calculador;
  } casos[] = {
      {"00", TRegimeTributario::rtNormal, "TCalculoICMS00"},
      {"000", TRegimeTributario::rtNormal, "TCalculoICMS00"},
      {" 00 ", TRegimeTributario::rtNormal, "TCalculoICMS00"},
      {"\t00\r\n", TRegimeTributario::rtNormal, "TCalculoICMS00"},
      {"02", TRegimeTributario::rtNormal, "TCalculoICMSMono02"},
      {"15", TRegimeTributario::rtNormal, "TCalculoICMSMono15"},
      {"053", TRegimeTributario::rtNormal, "TCalculoICMSMono53"},
      {"161", TRegimeTributario::rtNormal, "TCalculoICMSMono61"},
      {"10", TRegimeTributario::rtNormal, "TCalculoICMS10"},
      {"20", TRegimeTributario::rtNormal, "TCalculoICMS20"},
      {"30", TRegimeTributario::rtNormal, "TCalculoICMS30"},
      {"40", TRegimeTributario::rtNormal, "TCalculoICMS40_50"},
      {"41", TRegimeTributario::rtNormal, "TCalculoICMS40_50"},
      {"041", TRegimeTributario::rtNormal, "TCalculoICMS40_50"},
      {"50", TRegimeTributario::rtNormal, "TCalculoICMS40_50"},
      {"51", TRegimeTributario::rtNormal, "TCalculoICMS51"},
      {"060", TRegimeTributario::rtNormal, "TCalculoICMS60"},
      {"70", TRegimeTributario::rtNormal, "TCalculoICMS70"},
      {"90", TRegimeTributario::rtNormal, "TCalculoICMS90"},
      {"99", TRegimeTributario::rtNormal, "TCalculoICMS90"},
      {"7", TRegimeTributario::rtNormal, "TCalculoICMS90"},
      {"", TRegimeTributario::rtNormal, "TCalculoICMS90"},
      {"0101", TRegimeTributario::rtNormal, "TCalculoICMS90"},
      {"00", TRegimeTributario::rtSimplesNacional, "TCalculoICMSSN"},
      {"102", TRegimeTributario::rtSimplesNacional, "TCalculoICMSSN"},
  };
  for (const auto& c : casos) {
    TItemFiscal it;
    it.ICMS.CstCsosn = QString::fromLatin1(c.cst);
    EXPECT_STREQ(ObterCalculoICMS(it, c.regime)->Nome(), c.calculador) << '"' << c.cst << '"';
  }
  // CodigoSituacao is the normalising step on its own. A text shorter than two characters is
  // returned as it is, without padding, so 7 does not become 07. Control characters are stripped
  // like blanks. The literal with \x01 is split in two because a hex escape takes every hex digit
  // that follows and would otherwise swallow the 5.
  const struct {
    const char* codigo;
    const char* situacao;
  } codigos[] = {{"0101", "01"}, {" 7 ", "7"}, {"\t7\r\n", "7"}, {"\x01" "5", "5"}};
  for (const auto& c : codigos)
    EXPECT_EQ(CodigoSituacao(QString::fromLatin1(c.codigo)), QString::fromLatin1(c.situacao)) << c.codigo;
}

namespace {
// Returns the names of the calculators chosen for a set of taxes, in running order, without
// calculating anything. The item and the issuer keep their defaults, so the regime is rtNormal and
// the ICMS code is empty; that is why ICMS appears as TCalculoICMS90 in the lists below.
std::vector<std::string> Nomes(const TTributos& t)
{
  TItemFiscal it;
  TPerfilFiscal emitente;
  TOperacaoFiscal op;
  op.Tributos = t;
  std::vector<std::string> n;
  for (const auto& c : ObterCalculadores(it, emitente, op))
    n.push_back(c->Nome());
  return n;
}
} // namespace

// The order is part of the contract, since calculators read earlier results: IPI has to come
// before ICMS, whose base may include it. One member can also stand for several calculators, as
// tiIBSCBS does with three.
TEST(MotorFiscalFabrica, RunningOrder)
{
  using Lista = std::vector<std::string>;
  EXPECT_EQ(Nomes({TTipoImposto::tiIBSCBS}), (Lista{"TCalculoIBS", "TCalculoCBS", "TCalculoTribRegular"}));
  EXPECT_EQ(Nomes(TOperacaoFiscal().Tributos),
            (Lista{"TCalculoIPI", "TCalculoICMS90", "TCalculoDIFAL", "TCalculoPISCOFINS", "TCalculoISS",
                   "TCalculoSeletivo", "TCalculoIBS", "TCalculoCBS", "TCalculoTribRegular"}));
  // With all eight bits set, withholdings run between ISS and Seletivo although tiRetencoes is the
  // last member of the enumeration. The running order therefore cannot be derived from the bit
  // order.
  EXPECT_EQ(
      Nomes(TTributos::FromByte(255)),
      (Lista{"TCalculoIPI", "TCalculoICMS90", "TCalculoDIFAL", "TCalculoPISCOFINS", "TCalculoISS",
             "TCalculoRetencoes", "TCalculoSeletivo", "TCalculoIBS", "TCalculoCBS", "TCalculoTribRegular"}));
  // An empty set gives an empty list and no fallback calculator, so a run with no tax selected
  // leaves the result untouched.
  EXPECT_TRUE(Nomes(TTributos()).empty());
}

// Each tax alone runs its own calculators and no other.
TEST(MotorFiscalFabrica, EachTaxAloneRunsItsOwnCalculators)
{
  using Lista = std::vector<std::string>;
  using enum TTipoImposto;
  // Selecting one member at a time shows a calculator tied to the wrong tax, which the full list
  // above could not reveal, as it would look the same.
  const struct {
    TTipoImposto membro;
    Lista calculadores;
  } casos[] = {
      {tiIPI, {"TCalculoIPI"}},
      {tiICMS, {"TCalculoICMS90"}},
      {tiDIFAL, {"TCalculoDIFAL"}},
      {tiPISCOFINS, {"TCalculoPISCOFINS"}},
      {tiISS, {"TCalculoISS"}},
      {tiIS, {"TCalculoSeletivo"}},
      {tiIBSCBS, {"TCalculoIBS", "TCalculoCBS", "TCalculoTribRegular"}},
      {tiRetencoes, {"TCalculoRetencoes"}},
  };
  for (const auto& c : casos)
    EXPECT_EQ(Nomes({c.membro}), c.calculadores) << int(c.membro);
}

namespace {
// The groups of a result that differ from a new result's.
std::vector<std::string> GruposEscritos(const TResultadoFiscal& r)
{
  // The reference is a new result, so a group counts as written only when some value in it differs
  // from the default. A calculator that stores zeros in a group is not noticed.
  const TResultadoFiscal n;
  std::vector<std::string> g;
  // Names are appended in the order of the calls below, not in the order the calculators ran.
  // Expected lists must follow it, for example ICMS, ST, FCP.
  const auto marca = [&g](bool difere, const char* nome) {
    if (difere) g.push_back(nome);
  };
  marca(!(r.ICMS == n.ICMS), "ICMS");
  marca(!(r.ICMSMono == n.ICMSMono), "ICMSMono");
  marca(!(r.ICMSRet == n.ICMSRet), "ICMSRet");
  marca(!(r.ST == n.ST), "ST");
  marca(!(r.FCP == n.FCP), "FCP");
  marca(!(r.DIFAL == n.DIFAL), "DIFAL");
  marca(!(r.IPI == n.IPI), "IPI");
  marca(!(r.PIS == n.PIS), "PIS");
  marca(!(r.COFINS == n.COFINS), "COFINS");
  marca(!(r.ISS == n.ISS), "ISS");
  marca(!(r.Seletivo == n.Seletivo), "Seletivo");
  marca(!(r.IBSUF == n.IBSUF), "IBSUF");
  marca(!(r.IBSMun == n.IBSMun), "IBSMun");
  marca(!(r.CBS == n.CBS), "CBS");
  marca(!(r.IBSCBSMono == n.IBSCBSMono), "IBSCBSMono");
  marca(!(r.TribRegular == n.TribRegular), "TribRegular");
  marca(!(r.TribRetido == n.TribRetido), "TribRetido");
  return g;
}
} // namespace

// Over an item that gives every tax something to do, each tax alone writes only its own groups.
TEST(MotorFiscal, EachTaxWritesOnlyItsOwnGroups)
{
  using Lista = std::vector<std::string>;
  using enum TTipoImposto;
  Entrada e;
  e.Item.VProd = C("100");
  e.Item.VServ = C("50");
  e.Item.Quantidade = C("2");
  e.Item.IPI.Cst = "50";
  e.Item.IPI.PIPI = C("10");
  // Code 10 selects TCalculoICMS10, which covers the own ICMS and the tax substitution in one
  // step. With the FCP switch on as well, a single tax fills three groups.
  e.Item.ICMS.CstCsosn = "10";
  e.Item.ICMS.PICMS = C("18");
  e.Item.ICMS.PFCP = C("2");
  e.Item.ICMS.CalculaFCP = true;
  e.Item.ST.PMVA = C("40");
  e.Item.ST.PICMSST = C("18");
  e.Item.ICMS.PICMSInterestadual = C("12");
  e.Item.ICMS.PICMSInternaDestino = C("18");
  // An interstate sale to a final consumer who is not a contributor is the situation in which
  // DIFAL is due, so these three settings go together with the two ICMS rates above.
  e.Op.Interestadual = true;
  e.Dest.ConsumidorFinal = true;
  e.Dest.Contribuinte = false;
  e.Item.PISCOFINS.CstPis = e.Item.PISCOFINS.CstCofins = "01";
  e.Item.PISCOFINS.PPIS = C("1.65");
  e.Item.PISCOFINS.PCOFINS = C("7.6");
  e.Item.ISS.PISS = C("5");
  e.Item.Retencoes.PRetIRRF = C("15");
  e.Item.Reforma.CClassTrib = "000001";
  // This rate belongs to the provider's table and is separate from the item's own PPIS set above.
  e.Prov->Aliquotas.PIS = C("1");
  // The classification on the item leads to the rules in two steps: 000001 finds the class record,
  // and its Cst, 000, finds this one. Both records are stored under their own code, and the codes
  // must agree for the chain to hold.
  TRegraCST cst;
  cst.Cst = "000";
  cst.IndIBSCBS = true;
  e.Prov->Csts[cst.Cst] = cst;
  TRegraClassTrib ct;
  ct.CClassTrib = "000001";
  ct.Cst = "000";
  e.Prov->Classes[ct.CClassTrib] = ct;
  // For tiIBSCBS three calculators run, but TribRegular is not expected, since the item leaves
  // CClassTribReg empty and that group stays as new.
  const struct {
    TTipoImposto membro;
    Lista grupos;
  } casos[] = {
      {tiIPI, {"IPI"}},
      {tiICMS, {"ICMS", "ST", "FCP"}},
      {tiDIFAL, {"DIFAL"}},
      {tiPISCOFINS, {"PIS", "COFINS"}},
      {tiISS, {"ISS"}},
      {tiIS, {"Seletivo"}},
      {tiIBSCBS, {"IBSUF", "IBSMun", "CBS"}},
      {tiRetencoes, {"TribRetido"}},
  };
  for (const auto& c : casos) {
    // The selected tax is the one thing that changes between runs. The item stays the same, so a
    // difference in the groups comes from the calculators chosen.
    e.Op.Tributos = {c.membro};
    EXPECT_EQ(GruposEscritos(*e.Calcula()), c.grupos) << int(c.membro);
  }
}

namespace {
// The provider's own kind of error, so that a wrapped or rethrown copy shows.
struct BancoFora : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// Fails in the class lookup alone; the other two calls answer with default records. The error
// therefore appears as soon as a classified item makes a calculator look up its class.
class ProvedorQueFalha final : public IProvedorRegrasRT {
public:
  TRegraCST ObterCST(const QString&) override { return {}; }
  TRegraClassTrib ObterClassTrib(const QString&) override { throw BancoFora("banco fora"); }
  TAliquotasRT ObterAliquotasVigentes(TDateTime, const QString&, const QString&) override { return {}; }
};
} // namespace

TEST(MotorFiscal, RunsAreIndependentAndErrorsPass)
{
  Entrada e;
  e.Item.VProd = C("100");
  e.Item.ICMS.CstCsosn = "00";
  e.Item.ICMS.PICMS = C("18");
  const auto r1 = e.Calcula();
  const auto r2 = e.Calcula();
  // Both results are still held at this point, so different addresses prove two objects. Had the
  // first been released, the second could have reused its address.
  EXPECT_NE(r1.get(), r2.get());
  EXPECT_EQ(r1->ICMS.VICMS, C("18"));
  EXPECT_EQ(r2->ICMS.VICMS, C("18"));
  EXPECT_TRUE(*r1 == *r2) << "equal contents";
  TResultadoFiscal outro = *r1;
  // Works on a copy, so r1 remains the unchanged side of the comparison.
  outro.PIS.Cst = "99";
  EXPECT_FALSE(outro == *r1) << "a text of a group counts";

  e.Op.Tributos = TTributos();
  EXPECT_EQ(e.Calcula()->TotalTributos(), Currency());
  EXPECT_TRUE(*e.Calcula() == TResultadoFiscal()) << "no tax selected: every group as new";

  // Selects a tax that consults the provider and classifies the item; without both, the failing
  // lookup would not be reached.
  e.Op.Tributos = {TTipoImposto::tiIBSCBS};
  e.Item.Reforma.CClassTrib = "000001";
  EXPECT_THROW(TMotorFiscal(std::make_shared<ProvedorQueFalha>()).Calcular(e.Item, e.Emit, e.Dest, e.Op),
               BancoFora);
  // The check above already requires the throw and its type. This second run is there to read the
  // message, which must arrive unchanged.
  try {
    TMotorFiscal(std::make_shared<ProvedorQueFalha>()).Calcular(e.Item, e.Emit, e.Dest, e.Op);
  } catch (const BancoFora& x) {
    EXPECT_STREQ(x.what(), "banco fora") << "the provider's own error";
  }
}

// An engine made without a rule provider: a classified item is refused with an error the caller catches,
// by each tax-reform calculator; an item without a classification asks nothing and passes.
TEST(MotorFiscal, ClassifiedItemWithoutAProviderIsAnError)
{
  // The calculators are called directly, without the engine, so each one has to refuse by itself
  // and cannot lean on a check made by another that ran before it.
  const Calculador calculadores[] = {std::make_shared<TCalculoSeletivo>(), std::make_shared<TCalculoIBS>(),
                                     std::make_shared<TCalculoCBS>(), std::make_shared<TCalculoTribRegular>()};
  for (const Calculador& c : calculadores) {
    SCOPED_TRACE(c->Nome());
    Entrada e;
    e.Item.VProd = C("100");
    TResultadoFiscal res;
    // The context refers to the caller's item and does not copy it. The classification set two
    // lines later is therefore visible through this same context, and the second call sees a
    // classified item.
    const TContextoCalculo ctx(e.Item, e.Emit, e.Dest, e.Op, res, nullptr);
    EXPECT_NO_THROW(c->Calcular(ctx));
    e.Item.Reforma.CClassTrib = "000001";
    EXPECT_THROW(c->Calcular(ctx), bv::Exception);
  }
  // The same refusal must also come out of a complete run through the engine, not just from a
  // calculator called alone.
  Entrada e;
  e.Op.Tributos = {TTipoImposto::tiIBSCBS};
  e.Item.Reforma.CClassTrib = "000001";
  EXPECT_THROW(TMotorFiscal(nullptr).Calcular(e.Item, e.Emit, e.Dest, e.Op), bv::Exception);
}

// A later calculator sees what an earlier one wrote in the same run: the ICMS base takes the IPI for final
// consumption and fixed assets, not for resale or manufacture.
TEST(MotorFiscal, ContextCarriesEarlierResults)
{
  // IPI is 10 percent of 100, that is 10. When it joins the base, ICMS is 18 percent of 110 =
  // 19.8; when it stays out, 18 percent of 100 = 18.
  const struct {
    TFinalidadeOperacao finalidade;
    const char* vbc;
    const char* vicms;
  } casos[] = {{TFinalidadeOperacao::foConsumoFinal, "110", "19.8"},
               {TFinalidadeOperacao::foAtivoImobilizado, "110", "19.8"},
               {TFinalidadeOperacao::foRevenda, "100", "18"},
               {TFinalidadeOperacao::foIndustrializacao, "100", "18"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(int(c.finalidade));
    Entrada e;
    // Both taxes must be selected, because the ICMS calculator takes the IPI from the shared
    // result. The order written here has no effect: the set is only bits, and the factory puts IPI
    // first.
    e.Op.Tributos = {TTipoImposto::tiIPI, TTipoImposto::tiICMS};
    e.Op.Finalidade = c.finalidade;
    e.Item.VProd = C("100");
    e.Item.IPI.PIPI = C("10");
    e.Item.ICMS.CstCsosn = "00";
    e.Item.ICMS.PICMS = C("18");
    const auto r = e.Calcula();
    EXPECT_EQ(r->ICMS.VBC, C(c.vbc));
    EXPECT_EQ(r->ICMS.VICMS, C(c.vicms));
  }
}

// The context hands out the very objects it was made with; it holds the provider while it lives and
// leaves the inputs and the result to their owners.
TEST(MotorFiscal, ContextGivesBackItsInputsAndFreesNone)
{
  Entrada e;
  TResultadoFiscal res;
  // Taken as a starting point, so the checks below depend on the change in the count and not on
  // how many owners the fixture itself has.
  const long antes = e.Prov.use_count();
  {
    const TContextoCalculo ctx(e.Item, e.Emit, e.Dest, e.Op, res, e.Prov);
    // The accessors are used through the interface, the way calculators see the context.
    const IContextoCalculo& i = ctx;
    // Addresses are compared because a copy would have equal contents and pass a comparison by
    // value.
    EXPECT_EQ(&i.Item(), &e.Item);
    EXPECT_EQ(&i.Emitente(), &e.Emit);
    EXPECT_EQ(&i.Destinatario(), &e.Dest);
    EXPECT_EQ(&i.Operacao(), &e.Op);
    EXPECT_EQ(&i.Resultado(), &res);
    EXPECT_EQ(i.ProvedorRT(), e.Prov.get());
    // Exactly one more owner: the context shares the provider, so it stays alive even if the
    // caller lets go of it during a calculation.
    EXPECT_EQ(e.Prov.use_count(), antes + 1);
    // The result can be changed through a const context, which is how calculators deliver their
    // values.
    i.Resultado().ICMS.VICMS = C("7");
  }
  // The block above has ended and the context is gone, so its share of the provider must have been
  // given back.
  EXPECT_EQ(e.Prov.use_count(), antes);
  // The value written through the context is still in the caller's result after the context has
  // been destroyed.
  EXPECT_EQ(res.ICMS.VICMS, C("7"));
}

} // namespace test_MotorFiscal
