/*
 * Checks that the chained steps of the fiscal builder land in the right input fields and that its
 * calculation runs the tax engine on them. A test gets the builder from the engine over an
 * in-memory or a failing rule provider, chains steps through the item, emitter, recipient and
 * operation groups, then reads the stored inputs back through a cast to the concrete builder or
 * looks at the computed amounts. One builder may compute repeatedly: its inputs persist between
 * calculations, while each result is a separate object that outlives the other results and the
 * builder.
 */
#include "TaxFixture.h"

#include "fiscal/tax/MotorFiscal.Builder.h"

#include <functional>
#include <stdexcept>

namespace test_Builder {

using namespace taxtest;

namespace {
// The inputs a builder holds (the caller sees only its navigation).
const TFiscalBuilder& Dados(const std::shared_ptr<IFiscalNav>& b)
{
  // The cast is to a reference, so a navigation that is not a TFiscalBuilder throws std::bad_cast
  // instead of giving a null to check. The pointer must not be empty, and the returned reference
  // is good only while some shared_ptr still owns the builder.
  return dynamic_cast<const TFiscalBuilder&>(*b);
}
} // namespace

// Nothing is executed here: decltype only looks at the type of the expression, so the null
// provider is never used. Callers hold the interface pointer, and a change to a concrete return
// type stops the build at this point.
static_assert(std::is_same_v<decltype(TMotorFiscal(nullptr).NovoCalculo()), std::shared_ptr<IFiscalNav>>,
              "the engine hands out the builder as its navigation");
// The free factory function is held to the same return type as the engine's own method.
static_assert(std::is_same_v<decltype(NovoFiscalBuilder(nullptr)), std::shared_ptr<IFiscalNav>>);

TEST(FiscalBuilder, DefaultsGiveZeroTotals)
{
  // Kept in a named pointer, because its counter is read after the calculation.
  const auto prov = std::make_shared<ProvedorMemoria>();
  // The engine is a temporary that ends with this statement, so the result has to stand without
  // it.
  const auto r = TMotorFiscal(prov).NovoCalculo()->Calcular();
  EXPECT_EQ(r->TotalTributos(), Currency());
  EXPECT_EQ(r->TotalTributosPorFora(), Currency());
  EXPECT_EQ(r->TotalCreditos(), Currency());
  // A default operation must not reach the rule provider at all, which zero totals alone would not
  // show.
  EXPECT_EQ(prov->Perguntas, 0);
}

TEST(FiscalBuilder, StepsFillTheInputsAndRunTheEngine)
{
  const auto prov = std::make_shared<ProvedorMemoria>();
  // The provider is shared by the three calculations below, so its counter at the end covers them
  // all.
  const auto b = TMotorFiscal(prov).NovoCalculo();
  // One chain crosses the groups: Emitente, Destinatario and Operacao switch to another group, and
  // the steps after them belong to that one. Order matters for IPI and IPIPorUnidade, since the
  // later one sets the mode. BaseICMS with zero still counts as an informed base.
  b->Item()
      .VProd(C("100"))
      .Cst("10")
      .AliqICMS(C("12"))
      .AliqInterestadual(C("12"))
      .AliqICMSST(C("18"))
      .MVA(C("40"))
      .IPI(C("5"))
      .IPIPorUnidade(C("0.3"))
      .BaseICMS(Currency())
      .Bruto({})
      .Bruto([](TItemFiscal& i) { i.Ncm = "22030000"; })
      .Emitente()
      .UF("MG")
      .Destinatario()
      .ConsumidorFinal(true)
      .Operacao()
      .Tributos({TTipoImposto::tiICMS});
  // A reference into the builder, not a copy, so it also sees what later steps write.
  const TItemFiscal& it = Dados(b).ItemFiscal();
  EXPECT_EQ(it.IPI.Modo, TModoIPI::miPorUnidade);
  EXPECT_EQ(it.IPI.VPorUnidade, C("0.3"));
  EXPECT_EQ(it.IPI.PIPI, C("5"));
  EXPECT_TRUE(it.ICMS.BaseICMSInformada);
  EXPECT_EQ(it.Ncm, "22030000");
  EXPECT_EQ(Dados(b).PerfilEmitente().UF, "MG");
  EXPECT_TRUE(Dados(b).PerfilDestinatario().ConsumidorFinal);

  // The informed zero base: no own ICMS, so ST deducts nothing.
  auto r1 = b->Calcular();
  // The margin of 40, adjusted for 12% against 18%, becomes 50.2439%, so the ST base is 150.24 and
  // 18% of it is 27.04. The own ICMS on the informed base is 0, and the full 27.04 remains.
  EXPECT_EQ(r1->ICMS.VBC, Currency());
  EXPECT_EQ(r1->ST.VICMSST, C("27.04"));
  // Only the flag is cleared; the other inputs persist from the first chain. The own base returns
  // to 100 and its ICMS to 12, so the ST falls to 27.04 - 12 = 15.04.
  auto r2 = b->Item().Bruto([](TItemFiscal& i) { i.ICMS.BaseICMSInformada = false; }).Calcular();
  EXPECT_NE(r1.get(), r2.get());
  EXPECT_EQ(r2->ST.VICMSST, C("15.04"));
  // Dropping the first result must leave the second one readable, which rules out storage shared
  // between them.
  r1.reset();
  EXPECT_EQ(r2->ICMS.VICMS, C("12"));

  // Tributos replaces the set of taxes rather than adding to it, so ICMS is no longer computed
  // though the item still holds its rates.
  b->Operacao().Tributos({TTipoImposto::tiIBSCBS});
  b->Item().CClassTrib("000001");
  const auto r3 = b->Calcular();
  // Only the reform's calculators ran: the ICMS and ST the item gave above are not there.
  EXPECT_EQ(r3->ICMS.VICMS, Currency());
  EXPECT_EQ(r3->ST.VICMSST, Currency());
  // IBS and CBS each ask for the (absent) classification and its empty CST; the regular group for the first.
  EXPECT_EQ(prov->Perguntas, 5);
}

// Each step writes its own field: every step is given a value of its own, and each value is found where it belongs.
TEST(FiscalBuilder, EachStepWritesItsOwnField)
{
  const auto b = TMotorFiscal(std::make_shared<ProvedorMemoria>()).NovoCalculo();
  auto n = [](int v) { return Currency(v); };
  // Each step gets its own number, so a step that wrote a neighbour's field would show up as a
  // wrong value. Steps with two numbers take the second from the hundreds: Pis receives the code
  // 28 and the rate 128. IPIPorUnidade comes after IPI, which settles the mode checked below.
  b->Item()
      .VProd(n(1)).Quantidade(n(2)).Frete(n(3)).Seguro(n(4)).Outras(n(5)).Desconto(n(6)).ImpostoImportacao(n(7))
      .Servico(n(8)).Origem("9").Cst("10").AliqICMS(n(11)).ReducaoICMS(n(12)).Desoneracao(13).BaseICMS(n(14))
      .DestacaICMSSimples(true).ICMSInformado(n(16)).STInformado(n(17)).FCP(n(18), true).MVA(n(19))
      .AliqInterestadual(n(20)).AliqInternaDestino(n(21)).FCPST(n(22)).AliqICMSST(n(23)).IPI(n(24))
      .IPIPorUnidade(n(25)).ReducaoIPI(n(26)).CstIPI("27").Pis("28", n(128)).Cofins("29", n(129))
      .BasePisCofins(n(30)).AbaterICMSPisCofins(true).AliqISS(n(32)).CClassTrib("33").DescontoCondicional(n(34))
      .FreteCompoeBase(false).DiferimentoICMS(n(36)).CredSimples(n(37)).ReducaoBaseST(n(38)).DifalBaseDupla(false)
      .AliqPisPorUnidade(n(40)).AliqCofinsPorUnidade(n(41)).RetPIS(n(42)).RetCOFINS(n(43)).RetCSLL(n(44))
      .RetIRRF(n(45)).MonofasicoICMS(n(46), n(146)).MonofasicoICMSReten(n(47), n(147))
      .MonofasicoICMSRet(n(48), n(148)).DiferimentoICMSMono(n(49)).DeduzICMSProprioST(n(50))
      .Emitente().Regime(TRegimeTributario::rtSimplesNacional).UF("E1").Municipio("E2")
      .Destinatario().DestUF("D1").DestMunicipio("D2").ConsumidorFinal(true).Contribuinte(false)
      .Operacao().Documento(TTipoDocumento::tdNFCe).Finalidade(TFinalidadeOperacao::foConsumoFinal).Cfop("5102")
      .DataEmissao(TDateTime(46100.5)).Interestadual(true).Tributos({TTipoImposto::tiISS});
  const TItemFiscal& i = Dados(b).ItemFiscal();
  // Pairs each amount read back with the number its step was given above; the text, enumeration
  // and Boolean fields are checked separately below.
  const std::vector<std::pair<Currency, int>> valores = {
      {i.VProd, 1}, {i.Quantidade, 2}, {i.VFrete, 3}, {i.VSeg, 4}, {i.VOutro, 5}, {i.VDesc, 6}, {i.VII, 7},
      {i.VServ, 8}, {i.ICMS.PICMS, 11}, {i.ICMS.PReducaoICMS, 12}, {i.ICMS.VBCICMSInformada, 14},
      {i.Devolucao.VICMSInformado, 16}, {i.Devolucao.VICMSSTInformado, 17}, {i.ICMS.PFCP, 18}, {i.ST.PMVA, 19},
      {i.ICMS.PICMSInterestadual, 20}, {i.ICMS.PICMSInternaDestino, 21}, {i.ST.PFCPST, 22}, {i.ST.PICMSST, 23},
      {i.IPI.PIPI, 24}, {i.IPI.VPorUnidade, 25}, {i.IPI.PReducao, 26}, {i.PISCOFINS.PPIS, 128},
      {i.PISCOFINS.PCOFINS, 129}, {i.PISCOFINS.VBCInformada, 30}, {i.ISS.PISS, 32}, {i.VDescCondicional, 34},
      {i.ICMS.PDiferimentoICMS, 36}, {i.ICMS.PCredSN, 37}, {i.ST.PReducaoBaseST, 38},
      {i.PISCOFINS.VPisPorUnidade, 40}, {i.PISCOFINS.VCofinsPorUnidade, 41}, {i.Retencoes.PRetPIS, 42},
      {i.Retencoes.PRetCOFINS, 43}, {i.Retencoes.PRetCSLL, 44}, {i.Retencoes.PRetIRRF, 45},
      {i.Mono.QBCMonoICMS, 46}, {i.Mono.AdRemICMS, 146}, {i.Mono.QBCMonoRetenICMS, 47},
      {i.Mono.AdRemICMSReten, 147}, {i.Mono.QBCMonoRetICMS, 48}, {i.Mono.AdRemICMSRet, 148},
      {i.Mono.PDifICMSMono, 49}, {i.ST.PICMSProprioST, 50}};
  // The expected number is printed on failure and leads back to the step that was given it.
  for (const auto& [v, esperado] : valores)
    EXPECT_EQ(v, Currency(esperado)) << esperado;
  EXPECT_EQ(i.Origem, "9");
  EXPECT_EQ(i.ICMS.CstCsosn, "10");
  EXPECT_EQ(i.ICMS.MotivoDesoneracao, 13);
  EXPECT_EQ(i.IPI.Cst, "27");
  EXPECT_EQ(i.PISCOFINS.CstPis, "28");
  EXPECT_EQ(i.PISCOFINS.CstCofins, "29");
  EXPECT_EQ(i.Reforma.CClassTrib, "33");
  // Flags that start as false and are turned on by a step, either through its argument or as a
  // side effect of giving an amount.
  EXPECT_TRUE(i.ICMS.BaseICMSInformada && i.Devolucao.DestacaICMSProprioSN && i.Devolucao.UsarVICMSInformado &&
              i.Devolucao.UsarVICMSSTInformado && i.ICMS.CalculaFCP && i.PISCOFINS.BaseInformada &&
              i.PISCOFINS.AbaterICMS && i.ST.DeduzICMSProprioST);
  EXPECT_FALSE(i.FreteCompoeBase);
  EXPECT_FALSE(i.DIFAL.BaseDupla);
  EXPECT_EQ(i.IPI.Modo, TModoIPI::miPorUnidade);
  EXPECT_EQ(Dados(b).PerfilEmitente().Regime, TRegimeTributario::rtSimplesNacional);
  EXPECT_EQ(Dados(b).PerfilEmitente().UF, "E1");
  EXPECT_EQ(Dados(b).PerfilEmitente().CodMunicipio, "E2");
  EXPECT_EQ(Dados(b).PerfilDestinatario().UF, "D1");
  EXPECT_EQ(Dados(b).PerfilDestinatario().CodMunicipio, "D2");
  EXPECT_TRUE(Dados(b).PerfilDestinatario().ConsumidorFinal);
  EXPECT_FALSE(Dados(b).PerfilDestinatario().Contribuinte);
  // Emitter and recipient share one type, so a step could write to the wrong one. Regime was set
  // on the emitter only and Contribuinte on the recipient only; the other profile must still hold
  // its default.
  EXPECT_EQ(Dados(b).PerfilDestinatario().Regime, TRegimeTributario::rtNormal);
  EXPECT_TRUE(Dados(b).PerfilEmitente().Contribuinte);
  const TOperacaoFiscal& op = Dados(b).OperacaoFiscal();
  EXPECT_EQ(op.TipoDocumento, TTipoDocumento::tdNFCe);
  EXPECT_EQ(op.Finalidade, TFinalidadeOperacao::foConsumoFinal);
  EXPECT_EQ(op.Cfop, "5102");
  // 46100.5 has an exact binary form, so the date can be compared without a tolerance.
  EXPECT_EQ(op.DataEmissao.Val, 46100.5);
  EXPECT_TRUE(op.Interestadual);
  EXPECT_TRUE(op.Tributos == TTributos({TTipoImposto::tiISS}));
}

// Each step that sets a flag sets its own alone; of IPI and IPIPorUnidade the later decides the mode, in
// either order, the other's value kept; a repeated step keeps its last value; a result outlives its builder.
TEST(FiscalBuilder, FlagsModesAndRepeatedSteps)
{
  const auto prov = std::make_shared<ProvedorMemoria>();
  using Flag = bool (*)(const TItemFiscal&);
  // Each row names a step, calls it and reads the flag it should change. Steps that take an amount
  // are given zero, so the flag has to come from the call and not from the amount. FreteCompoeBase
  // and DifalBaseDupla start as true, so their rows switch them off and read the flag negated.
  const struct {
    const char* passo;
    std::function<void(IItemBuilder&)> da;
    Flag flag;
  } passos[] = {
      {"BaseICMS", [](IItemBuilder& i) { i.BaseICMS(Currency()); }, [](const TItemFiscal& i) { return i.ICMS.BaseICMSInformada; }},
      {"DestacaICMSSimples", [](IItemBuilder& i) { i.DestacaICMSSimples(true); }, [](const TItemFiscal& i) { return i.Devolucao.DestacaICMSProprioSN; }},
      {"ICMSInformado", [](IItemBuilder& i) { i.ICMSInformado(Currency()); }, [](const TItemFiscal& i) { return i.Devolucao.UsarVICMSInformado; }},
      {"STInformado", [](IItemBuilder& i) { i.STInformado(Currency()); }, [](const TItemFiscal& i) { return i.Devolucao.UsarVICMSSTInformado; }},
      {"FCP", [](IItemBuilder& i) { i.FCP(Currency(), true); }, [](const TItemFiscal& i) { return i.ICMS.CalculaFCP; }},
      {"BasePisCofins", [](IItemBuilder& i) { i.BasePisCofins(Currency()); }, [](const TItemFiscal& i) { return i.PISCOFINS.BaseInformada; }},
      {"AbaterICMSPisCofins", [](IItemBuilder& i) { i.AbaterICMSPisCofins(true); }, [](const TItemFiscal& i) { return i.PISCOFINS.AbaterICMS; }},
      {"DeduzICMSProprioST", [](IItemBuilder& i) { i.DeduzICMSProprioST(Currency()); }, [](const TItemFiscal& i) { return i.ST.DeduzICMSProprioST; }},
      {"FreteCompoeBase", [](IItemBuilder& i) { i.FreteCompoeBase(false); }, [](const TItemFiscal& i) { return !i.FreteCompoeBase; }},
      {"DifalBaseDupla", [](IItemBuilder& i) { i.DifalBaseDupla(false); }, [](const TItemFiscal& i) { return !i.DIFAL.BaseDupla; }},
  };
  for (const auto& p : passos) {
    SCOPED_TRACE(p.passo);
    // A new builder for each row, or the flags set by earlier rows would still be on.
    const auto b = TMotorFiscal(prov).NovoCalculo();
    p.da(b->Item());
    // Every flag is read after one step, and only that step's own may be on. The rows are told
    // apart by address, so both loops must bind by reference; a copy would not match.
    for (const auto& outro : passos)
      EXPECT_EQ(outro.flag(Dados(b).ItemFiscal()), &outro == &p) << outro.passo;
  }

  auto b = TMotorFiscal(prov).NovoCalculo();
  int chamadas = 0;
  const TItemFiscal* dado = nullptr;
  // Bruto runs the procedure before it returns: the captured count and address are checked
  // straight after, with no calculation in between.
  b->Item().Bruto([&](TItemFiscal& i) {
    ++chamadas;
    dado = &i;
  });
  EXPECT_EQ(chamadas, 1);
  EXPECT_EQ(dado, &Dados(b).ItemFiscal()) << "the builder's own item";
  // Without a procedure nothing happens and the item group comes back.
  const TItemFiscal antes = Dados(b).ItemFiscal();
  // Two addresses are compared: an empty procedure must still return the item group for the chain
  // to go on.
  EXPECT_EQ(&b->Item().Bruto({}), &b->Item());
  EXPECT_EQ(Dados(b).ItemFiscal().VProd, antes.VProd);
  EXPECT_EQ(chamadas, 1);
  // The reverse of the order used in StepsFillTheInputsAndRunTheEngine: the percentage comes last
  // and decides the mode, while 0.3 per unit stays stored.
  b->Item().IPIPorUnidade(C("0.3")).IPI(C("5")).VProd(C("1")).VProd(C("200"));
  EXPECT_EQ(Dados(b).ItemFiscal().IPI.Modo, TModoIPI::miPercentual);
  EXPECT_EQ(Dados(b).ItemFiscal().IPI.PIPI, C("5"));
  EXPECT_EQ(Dados(b).ItemFiscal().IPI.VPorUnidade, C("0.3"));
  EXPECT_EQ(Dados(b).ItemFiscal().VProd, C("200"));
  b->Operacao().Tributos({TTipoImposto::tiIPI});
  const auto r = b->Item().CstIPI("50").Calcular();
  b.reset();
  EXPECT_EQ(r->IPI.VIPI, C("10")) << "5% of 200, the percentage the later step chose";
}

// Each Boolean step stores the value it is given, either value, whatever the field held before.
TEST(FiscalBuilder, EachBooleanStepStoresTheValueGiven)
{
  // Each row pairs a step with the field it should write. The step is reached through the
  // navigation, so those of the recipient and the operation fit in one table with the item's.
  const struct {
    const char* passo;
    std::function<void(IFiscalNav&, bool)> da;
    std::function<bool(const TFiscalBuilder&)> le;
  } passos[] = {
      {"FCP", [](IFiscalNav& b, bool v) { b.Item().FCP(C("2"), v); },
       [](const TFiscalBuilder& b) { return b.ItemFiscal().ICMS.CalculaFCP; }},
      {"DestacaICMSSimples", [](IFiscalNav& b, bool v) { b.Item().DestacaICMSSimples(v); },
       [](const TFiscalBuilder& b) { return b.ItemFiscal().Devolucao.DestacaICMSProprioSN; }},
      {"AbaterICMSPisCofins", [](IFiscalNav& b, bool v) { b.Item().AbaterICMSPisCofins(v); },
       [](const TFiscalBuilder& b) { return b.ItemFiscal().PISCOFINS.AbaterICMS; }},
      {"FreteCompoeBase", [](IFiscalNav& b, bool v) { b.Item().FreteCompoeBase(v); },
       [](const TFiscalBuilder& b) { return b.ItemFiscal().FreteCompoeBase; }},
      {"DifalBaseDupla", [](IFiscalNav& b, bool v) { b.Item().DifalBaseDupla(v); },
       [](const TFiscalBuilder& b) { return b.ItemFiscal().DIFAL.BaseDupla; }},
      {"ConsumidorFinal", [](IFiscalNav& b, bool v) { b.Destinatario().ConsumidorFinal(v); },
       [](const TFiscalBuilder& b) { return b.PerfilDestinatario().ConsumidorFinal; }},
      {"Contribuinte", [](IFiscalNav& b, bool v) { b.Destinatario().Contribuinte(v); },
       [](const TFiscalBuilder& b) { return b.PerfilDestinatario().Contribuinte; }},
      {"Interestadual", [](IFiscalNav& b, bool v) { b.Operacao().Interestadual(v); },
       [](const TFiscalBuilder& b) { return b.OperacaoFiscal().Interestadual; }},
  };
  for (const auto& p : passos) {
    SCOPED_TRACE(p.passo);
    const auto b = TMotorFiscal(std::make_shared<ProvedorMemoria>()).NovoCalculo();
    // The sequence covers both values and both changes between them, whatever the field's default
    // is. A step that could only switch on would fail at false, and one that could only switch off
    // would fail at true.
    for (const bool v : {true, false, true}) {
      p.da(*b, v);
      EXPECT_EQ(p.le(Dados(b)), v) << v;
    }
  }
}

// Calcular runs the engine on the builder's own emitter and recipient: the emitter's regime picks the ICMS
// calculation, the recipient decides the DIFAL (on the double base: 107.32 x 18% - 12).
TEST(FiscalBuilder, CalcularUsesTheBuildersProfiles)
{
  // The steps of a row touch only the profiles, so any difference between the rows comes from the
  // emitter or the recipient. The expected amounts are texts read by C.
  const struct {
    const char* caso;
    std::function<void(IFiscalNav&)> perfil;
    const char *icms, *difal;
  } casos[] = {
      {"defaults", [](IFiscalNav&) {}, "12", "0"},
      {"simples emitter", [](IFiscalNav& b) { b.Emitente().Regime(TRegimeTributario::rtSimplesNacional); }, "0", "0"},
      {"final consumer recipient",
       [](IFiscalNav& b) { b.Destinatario().ConsumidorFinal(true).Contribuinte(false); }, "12", "7.32"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const auto b = TMotorFiscal(std::make_shared<ProvedorMemoria>()).NovoCalculo();
    b->Item().VProd(C("100")).Cst("00").AliqICMS(C("12")).AliqInterestadual(C("12")).AliqInternaDestino(C("18"));
    // Each row is interstate and asks for the DIFAL, so a zero DIFAL is the recipient's doing. In
    // the last row 88 / 0.82 gives 107.32, 18% of it is 19.32, and less 12 that leaves 7.32.
    b->Operacao().Interestadual(true).Tributos({TTipoImposto::tiICMS, TTipoImposto::tiDIFAL});
    c.perfil(*b);
    const auto r = b->Calcular();
    EXPECT_EQ(r->ICMS.VICMS, C(c.icms));
    EXPECT_EQ(r->DIFAL.VICMSUFDest, C(c.difal));
  }
}

namespace {
// A type of its own lets the test tell this exception from a std::runtime_error thrown anew with
// the same text.
struct RegrasForaDoAr final : std::runtime_error {
  RegrasForaDoAr() : std::runtime_error("regras fora do ar") {}
};
// Each question throws, so the failure comes whichever the engine asks first.
class RegrasQueFalham final : public IProvedorRegrasRT {
public:
  TRegraCST ObterCST(const QString&) override { throw RegrasForaDoAr(); }
  TRegraClassTrib ObterClassTrib(const QString&) override { throw RegrasForaDoAr(); }
  TAliquotasRT ObterAliquotasVigentes(TDateTime, const QString&, const QString&) override { throw RegrasForaDoAr(); }
};
} // namespace

// The engine's failure reaches the caller unchanged (its own type and text) and the builder's inputs stay as
// they were.
TEST(FiscalBuilder, AFailureOfTheEnginePassesAndTheInputsStay)
{
  const auto b = TMotorFiscal(std::make_shared<RegrasQueFalham>()).NovoCalculo();
  b->Item().VProd(C("100")).CClassTrib("000001").Operacao().Tributos({TTipoImposto::tiIBSCBS});
  QString texto;
  // The handler for the exact type must come first, because the std::exception one would catch it
  // as well. If nothing is thrown, texto stays empty and the comparison below fails.
  try {
    b->Calcular();
  } catch (const RegrasForaDoAr& e) {
    texto = e.what();
  } catch (const std::exception& e) {
    texto = QStringLiteral("another exception: ") + e.what();
  }
  EXPECT_EQ(texto, "regras fora do ar");
  EXPECT_EQ(Dados(b).ItemFiscal().VProd, C("100"));
  EXPECT_EQ(Dados(b).ItemFiscal().Reforma.CClassTrib, "000001");
  EXPECT_TRUE(Dados(b).OperacaoFiscal().Tributos == TTributos({TTipoImposto::tiIBSCBS}));
  // ISS needs no rule from the provider, so it does not matter that the provider still fails: 5%
  // of the stored 100 is 5.
  b->Operacao().Tributos({TTipoImposto::tiISS});
  b->Item().AliqISS(C("5"));
  EXPECT_EQ(b->Calcular()->ISS.VISS, C("5")) << "the same builder computes again";
}

} // namespace test_Builder
