// Text rules of the A4 DANFE base: product details, references, contingency, protocol, SUFRAMA, payments
// and the additional-data box.
#include "fiscal/nfce/danfe/KitNFeDANFEClass.h"
#include "fiscal/nfe/signing/KitDFeUtil.h"
#include "platform/rtl/DateTime.h"
#include "support/bvTestPrint.h"

#include <QDate>
#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace test_textos_nfe {

using namespace kit;
using kit::nfe::TNFe;

namespace {

// The CR LF that the item detail texts are built with. A detail block opens with one and ends each
// of its lines with one, so a block of two lines holds three of them, and blocks can be joined
// with no separator between them.
const QString S = QStringLiteral("\r\n");

// Gives a note the least the item texts need: layout version 4 and an item at index 0. It returns
// the same object, so calls can be chained. It sets the version on each call, so a test that wants
// 3.10 must set it afterwards.
TNFe& Documento(TNFe& n)
{
  n.infNFe.Versao = 4;
  // The guard keeps a second call from adding another item. Tests that treat index 1 as out of
  // range depend on there being exactly one.
  if (n.Det.Count() == 0) n.Det.New()->Prod.nItem = 1;
  return n;
}

// Midnight of the given year, month and day as the double that the note's date fields hold. In
// these fields 0.0 stands for no date, which tests use to blank a date again.
double Data(int a, int m, int d) { return bv::FromQDateTime(QDateTime(QDate(a, m, d), QTime(0, 0))); }

} // namespace

// The options of both classes as they are made.
TEST(DanfeDetalhes, OpcoesComoCriadas)
{
  // Left untouched so that the values read below are the ones set at construction. Other tests
  // lean on these defaults, so changing one alters their expected texts as well as this list.
  const TKitNFeDANFEClass a;
  EXPECT_EQ(a.ImprimeValor, iuComercial);
  EXPECT_FALSE(a.ImprimeDescPorPercentual);
  EXPECT_TRUE(a.ImprimeDetalhamentoEspecifico);
  EXPECT_EQ(a.ImprimeDescAcrescItem, idaiSempre);
  EXPECT_EQ(a.PosCanhoto, prCabecalho);
  EXPECT_EQ(a.PosCanhotoLayout, prlPadrao);
  EXPECT_TRUE(a.ExibeResumoCanhoto);
  EXPECT_TRUE(a.TextoResumoCanhoto.isEmpty());
  EXPECT_TRUE(a.ExibeCampoFatura);
  EXPECT_FALSE(a.ExibeDadosISSQN);
  EXPECT_TRUE(a.ExibeDadosDocReferenciados);
  EXPECT_TRUE(a.ExibeDadosInscricaoSuframa);
  // These seven members decide which lines a vehicle prints when nobody has chosen. The colour
  // code is not among them, so a filled cCor stays out of the text until a caller asks for it.
  EXPECT_EQ(a.DetVeiculos, (TDetVeiculos{dv_chassi, dv_xCor, dv_nSerie, dv_tpComb, dv_nMotor, dv_anoMod, dv_anoFab}));
  // Only the sizes are checked for these four sets. They match the members that
  // CadaMembroDesligadoTiraSoASuaLinha switches off one at a time, starting from the same
  // defaults: 5 for medicine, 4 for weapons, 8 for fuel and 5 for lots.
  EXPECT_EQ(a.DetMedicamentos.size(), 5u);
  EXPECT_EQ(a.DetArmamentos.size(), 4u);
  EXPECT_EQ(a.DetCombustiveis.size(), 8u);
  EXPECT_EQ(a.DetRastros.size(), 5u);
  EXPECT_EQ(a.TributosPercentual(), ptValorProdutos);
  EXPECT_EQ(a.TributosPercentualPersonalizado(), 0);
  EXPECT_FALSE(a.ExpandirDadosAdicionaisAuto);
  EXPECT_EQ(a.ExibeCampoDePagamento, eipNunca);
  EXPECT_FALSE(a.FormularioContinuo);
  EXPECT_FALSE(a.Etiqueta);
  EXPECT_TRUE(a.FormatarNumeroDocumento);
  EXPECT_TRUE(a.ExibeCampoDuplicata);
  EXPECT_FALSE(a.LogoemCima);

  // The receipt class has its own defaults under some of the same names. ImprimeDescAcrescItem is
  // a plain yes or no here, while the A4 class has a three-way setting, so the two cannot be
  // swapped.
  const TKitNFeDANFCEClass c;
  EXPECT_EQ(c.LarguraBobina, 302);
  EXPECT_TRUE(c.ImprimeDescAcrescItem);
  EXPECT_TRUE(c.ImprimeItens);
  EXPECT_FALSE(c.ImprimeQRCodeLateral);
  EXPECT_FALSE(c.ImprimeLogoLateral);
  EXPECT_EQ(c.EspacoFinal, 38);
  EXPECT_EQ(c.DescricaoPagamentos, (TDescricaoPagamentos{icaTipo, icaBandeira}));
  EXPECT_FALSE(c.ImprimeEmUmaLinha());
  EXPECT_FALSE(c.ImprimeEmDuasLinhas());
  EXPECT_FALSE(c.FormularioContinuo);
  EXPECT_TRUE(c.FormatarNumeroDocumento);
  EXPECT_FALSE(c.ViaConsumidor);
  EXPECT_EQ(c.vTroco, 0);
}

// One item is read three times while it is filled and the member set is changed, so the order of
// the steps matters: each expected text reflects all that was assigned before it.
TEST(DanfeDetalhes, Veiculo)
{
  TKitNFeDANFEClass r;
  TNFe n;
  // A reference into the note's own item, so each later assignment shows up in the next call
  // without rebuilding anything.
  auto& v = Documento(n).Det[0]->Prod.veicProd;
  // The colour name belongs to the default members, so the empty text that follows can only be due
  // to the missing chassis.
  v.xCor = QStringLiteral("PRATA");
  EXPECT_EQ(r.ManterVeiculos(n, 0), QString()); // no chassis, no text
  v.chassi = QStringLiteral("9BWZZZ377VT004251");
  v.nSerie = QStringLiteral("S1");
  v.tpComb = QStringLiteral("02");
  v.nMotor = QStringLiteral("M1");
  v.anoMod = 2024;
  v.anoFab = 2023;
  // Filled but not selected by default: the first full text below must not show it, and it appears
  // once dv_cCor is asked for.
  v.cCor = QStringLiteral("7");
  // Lines come in member order, not in the order the fields were assigned. The fuel wording is
  // taken from VeiculoCombustivelStr, so this pins the label and position and leaves the wording
  // to that function.
  EXPECT_EQ(r.ManterVeiculos(n, 0), S + QStringLiteral("CHASSI: 9BWZZZ377VT004251") + S + QStringLiteral("NOME DA COR: PRATA") +
                                        S + QStringLiteral("NÚMERO DE SÉRIE: S1") + S + QStringLiteral("COMBUSTÍVEL: ") +
                                        VeiculoCombustivelStr(QStringLiteral("02")) + S + QStringLiteral("NÚMERO DO MOTOR: M1") +
                                        S + QStringLiteral("ANO DO MODELO: 2024") + S +
                                        QStringLiteral("ANO DE FABRICAÇÃO: 2023") + S);
  // The chassis still opens the text although its own line is no longer selected. The capacity was
  // never filled and prints as 0: here a zero number does not suppress the line, as it does for a
  // lot's quantity.
  r.DetVeiculos = {dv_cCor, dv_lota};
  EXPECT_EQ(r.ManterVeiculos(n, 0), S + QStringLiteral("CÓDIGO DA COR: 7") + S + QStringLiteral("CAPACIDADE MÁXIMA DE LOTAÇÃO: 0") + S);
}

// Every member of the vehicle, weapon and fuel details under its own label, in member order.
TEST(DanfeDetalhes, CadaMembroComSeuRotuloNaOrdem)
{
  TKitNFeDANFEClass r;
  TNFe n;
  auto& p = Documento(n).Det[0]->Prod;
  auto& v = p.veicProd;
  // Each field gets a value that differs from its neighbours, such as PL and PB for the two
  // weights, so that two labels reading each other's field would show up as a mismatch.
  v.tpOP = toFaturamentoDireto;
  v.chassi = QStringLiteral("CH");
  v.cCor = QStringLiteral("CC");
  v.xCor = QStringLiteral("XC");
  v.pot = QStringLiteral("PO");
  v.Cilin = QStringLiteral("CI");
  v.pesoL = QStringLiteral("PL");
  v.pesoB = QStringLiteral("PB");
  v.nSerie = QStringLiteral("NS");
  v.tpComb = QStringLiteral("16");
  v.nMotor = QStringLiteral("NM");
  v.CMT = QStringLiteral("CM");
  v.dist = QStringLiteral("DI");
  v.anoMod = 2021;
  v.anoFab = 2020;
  v.tpPint = QStringLiteral("TP");
  v.tpVeic = 6;
  v.espVeic = 2;
  v.VIN = QStringLiteral("R");
  v.condVeic = cvSemiAcabado;
  v.cMod = QStringLiteral("MO");
  v.cCorDENATRAN = QStringLiteral("04");
  v.lota = 5;
  v.tpRest = 1;
  r.DetVeiculos.clear();
  // Walks the enumerators from first to last, which needs them to be contiguous. A member added
  // after dv_tpRest is not covered until this bound moves and the list below gets its line.
  for (int m = dv_tpOp; m <= dv_tpRest; ++m) r.DetVeiculos.insert(TDetVeiculo(m));
  const QStringList veiculo = {
      QStringLiteral("TIPO DA OPERAÇÃO: ") + VeiculoTipoOperacaoStr(toFaturamentoDireto),
      QStringLiteral("CHASSI: CH"),
      QStringLiteral("CÓDIGO DA COR: CC"),
      QStringLiteral("NOME DA COR: XC"),
      QStringLiteral("POTÊNCIA DO MOTOR: PO"),
      QStringLiteral("CILINDRADAS: CI"),
      QStringLiteral("PESO LÍQUIDO: PL"),
      QStringLiteral("PESO BRUTO: PB"),
      QStringLiteral("NÚMERO DE SÉRIE: NS"),
      QStringLiteral("COMBUSTÍVEL: ") + VeiculoCombustivelStr(QStringLiteral("16")),
      QStringLiteral("NÚMERO DO MOTOR: NM"),
      QStringLiteral("CAP. MÁX. TRAÇÃO: CM"),
      QStringLiteral("DISTÂNCIA ENTRE EIXOS: DI"),
      QStringLiteral("ANO DO MODELO: 2021"),
      QStringLiteral("ANO DE FABRICAÇÃO: 2020"),
      QStringLiteral("TIPO DE PINTURA: TP"),
      QStringLiteral("TIPO DE VEÍCULO: ") + VeiculoTipoStr(6),
      QStringLiteral("ESPÉCIE DO VEÍCULO: ") + VeiculoEspecieStr(2),
      QStringLiteral("VIN (CHASSI): ") + VeiculoVINStr(QStringLiteral("R")),
      QStringLiteral("CONDIÇÃO DO VEÍCULO: ") + VeiculoCondicaoStr(cvSemiAcabado),
      QStringLiteral("CÓDIGO MARCA MODELO: MO"),
      QStringLiteral("CÓDIGO COR DENATRAN: ") + VeiculoCorDENATRANStr(QStringLiteral("04")),
      QStringLiteral("CAPACIDADE MÁXIMA DE LOTAÇÃO: 5"),
      QStringLiteral("RESTRIÇÃO: ") + VeiculoRestricaoStr(1),
  };
  // With every member on and every field filled, the 24 lines are joined by 23 breaks, and one
  // more stands at each end.
  EXPECT_EQ(r.ManterVeiculos(n, 0), S + veiculo.join(S) + S);

  auto* a = p.arma.New();
  a->tpArma = taUsoRestrito;
  a->nSerie = QStringLiteral("A1");
  a->nCano = QStringLiteral("C1");
  a->descr = QStringLiteral("Pistola");
  // All four weapon members are on by default, so the set needs no change. The expected order is
  // type, serial number, barrel number, description.
  EXPECT_EQ(r.ManterArma(n, 0), S + QStringLiteral("TIPO DE ARMA: ") + ArmaTipoStr(taUsoRestrito) + S +
                                    QStringLiteral("No. SÉRIE ARMA: A1") + S + QStringLiteral("No. SÉRIE CANO: C1") + S +
                                    QStringLiteral("DESCRIÇÃO ARMA: Pistola") + S);

  auto& c = p.comb;
  c.cProdANP = 210203001;
  c.CODIF = QStringLiteral("CF9");
  c.UFcons = QStringLiteral("RJ");
  c.encerrante.nBico = 1;
  c.encerrante.nBomba = 4;
  c.encerrante.nTanque = 2;
  // Narrowed to one member, which drops the ANP code and the state though both are filled. The
  // meter group still prints, since no member controls it, and its two readings print as 0,000
  // when they were never set.
  r.DetCombustiveis = {dc_CODIF};
  EXPECT_EQ(r.ManterCombustivel(n, 0), S + QStringLiteral("AUTORIZAÇÃO/CODIF: CF9") + S + QStringLiteral("ENCERRANTE") + S +
                                           QStringLiteral("BICO: 1") + S + QStringLiteral("BOMBA: 4") + S +
                                           QStringLiteral("TANQUE: 2") + S + QStringLiteral("NO INÍCIO: 0,000") + S +
                                           QStringLiteral("NO FINAL: 0,000") + S);
}

// All the details share one item and one report object, and the state builds up: sets that are
// narrowed or cleared in one step are put back before the combined text is built near the end.
// Moving a block changes what later ones expect.
TEST(DanfeDetalhes, MedicamentoLoteArmaECombustivel)
{
  TKitNFeDANFEClass r;
  TNFe n;
  Documento(n);
  auto& p = n.Det[0]->Prod;
  auto* m = p.med.New();
  m->cProdANVISA = QStringLiteral("1234567890123");
  m->nLote = QStringLiteral("L9");
  m->qLote = Currency(2);
  m->dVal = Data(2027, 1, 31);
  m->vPMC = Currency(12.5);
  // Under version 4 the lot number, quantity and expiry of the medicine are filled and selected,
  // yet only the registration code and the price print.
  EXPECT_EQ(r.ManterMedicamentos(n, 0),
            S + QStringLiteral("Registro ANVISA 1234567890123") + S + QStringLiteral("PMC: R$12,50") + S);
  // The same data under an older layout: the lot lines come back and the registration code goes.
  // The price prints in both.
  n.infNFe.Versao = 3.10;
  EXPECT_EQ(r.ManterMedicamentos(n, 0), S + QStringLiteral("LOTE: L9") + S + QStringLiteral("QTD: 2,000") + S +
                                            QStringLiteral("VAL: 31/01/2027") + S + QStringLiteral("PMC: R$12,50") + S);
  m->dFab = Data(2025, 1, 2);
  // The version is still 3.10 here, so the two chosen dates print and the price, no longer
  // selected, goes.
  r.DetMedicamentos = {dm_dFab, dm_dVal};
  EXPECT_EQ(r.ManterMedicamentos(n, 0), S + QStringLiteral("FAB: 02/01/2025") + S + QStringLiteral("VAL: 31/01/2027") + S);
  // From version 4.00 the ANVISA code is printed whatever members are asked; the price still needs its own.
  n.infNFe.Versao = 4;
  EXPECT_EQ(r.ManterMedicamentos(n, 0), S + QStringLiteral("Registro ANVISA 1234567890123") + S);
  // Puts all five members back and blanks the manufacturing date, so that the combined item text
  // further down sees the medicine with its usual options.
  r.DetMedicamentos = {dm_nLote, dm_qLote, dm_dFab, dm_dVal, dm_vPMC};
  m->dFab = 0.0;
  n.infNFe.Versao = 4;

  // The expiry date is left unset at first. Its line must be missing, and once the date is set it
  // must appear between the manufacturing date and the aggregation code, not at the end.
  auto* x = p.rastro.New();
  x->nLote = QStringLiteral("R1");
  x->qLote = Currency(1.5);
  x->dFab = Data(2025, 2, 3);
  x->cAgreg = QStringLiteral("AG");
  EXPECT_EQ(r.ManterRastro(n, 0), S + QStringLiteral("LOTE: R1") + S + QStringLiteral("QTD: 1,500") + S +
                                      QStringLiteral("FAB: 03/02/2025") + S + QStringLiteral("C.AGREGAÇÃO: AG") + S);
  x->dVal = Data(2027, 6, 30);
  EXPECT_EQ(r.ManterRastro(n, 0), S + QStringLiteral("LOTE: R1") + S + QStringLiteral("QTD: 1,500") + S +
                                      QStringLiteral("FAB: 03/02/2025") + S + QStringLiteral("VAL: 30/06/2027") + S +
                                      QStringLiteral("C.AGREGAÇÃO: AG") + S);
  // With no member chosen the result is wholly empty, without even the opening break. That differs
  // from chosen members whose values are all empty, where the bare break remains.
  r.DetRastros.clear();
  EXPECT_EQ(r.ManterRastro(n, 0), QString());

  auto* a = p.arma.New();
  a->nSerie = QStringLiteral("A1");
  a->nCano = QStringLiteral("C1");
  a->descr = QStringLiteral("Pistola");
  // The barrel number is filled but left out of the set, so its line must not appear between the
  // other two.
  r.DetArmamentos = {da_nSerie, da_descr};
  EXPECT_EQ(r.ManterArma(n, 0), S + QStringLiteral("No. SÉRIE ARMA: A1") + S + QStringLiteral("DESCRIÇÃO ARMA: Pistola") + S);

  auto& c = p.comb;
  c.encerrante.nBico = 3;
  c.encerrante.nTanque = 2;
  c.encerrante.vEncIni = Currency(1000);
  c.encerrante.vEncFin = Currency(1040.5);
  EXPECT_EQ(r.ManterCombustivel(n, 0), QString()); // no ANP code: nothing, even with a meter group
  c.cProdANP = 320102001;
  c.UFcons = QStringLiteral("SP");
  c.qTemp = Currency(40.5);
  c.CIDE.qBCProd = Currency(10);
  c.CIDE.vAliqProd = Currency(0.1);
  c.CIDE.vCIDE = Currency(1);
  // The number of decimals depends on the line: four for the quantity, the CIDE base and the rate,
  // two for the CIDE value, three for the meter readings. CODIF and the pump number are still
  // empty or 0 here and give no line.
  EXPECT_EQ(r.ManterCombustivel(n, 0),
            S + QStringLiteral("CÓD. PRODUTO ANP: 320102001") + S + QStringLiteral("QTD. FATURADA TEMP. AMBIENTE: 40,5000") + S +
                QStringLiteral("UF DE CONSUMO: SP") + S + QStringLiteral("BASE DE CÁLCULO CIDE: 10,0000") + S +
                QStringLiteral("ALÍQUOTA CIDE: 0,1000") + S + QStringLiteral("VALOR CIDE: 1,00") + S + QStringLiteral("ENCERRANTE") +
                S + QStringLiteral("BICO: 3") + S + QStringLiteral("TANQUE: 2") + S + QStringLiteral("NO INÍCIO: 1.000,000") + S +
                QStringLiteral("NO FINAL: 1.040,500") + S);
  // An authorisation code and a pump number add their lines where they belong.
  c.CODIF = QStringLiteral("AB123");
  c.encerrante.nBomba = 4;
  EXPECT_EQ(r.ManterCombustivel(n, 0),
            S + QStringLiteral("CÓD. PRODUTO ANP: 320102001") + S + QStringLiteral("AUTORIZAÇÃO/CODIF: AB123") + S +
                QStringLiteral("QTD. FATURADA TEMP. AMBIENTE: 40,5000") + S + QStringLiteral("UF DE CONSUMO: SP") + S +
                QStringLiteral("BASE DE CÁLCULO CIDE: 10,0000") + S + QStringLiteral("ALÍQUOTA CIDE: 0,1000") + S +
                QStringLiteral("VALOR CIDE: 1,00") + S + QStringLiteral("ENCERRANTE") + S + QStringLiteral("BICO: 3") + S +
                QStringLiteral("BOMBA: 4") + S + QStringLiteral("TANQUE: 2") + S + QStringLiteral("NO INÍCIO: 1.000,000") + S +
                QStringLiteral("NO FINAL: 1.040,500") + S);

  // The item's additional text gathers them in order, the approximate tributes first.
  r.ExibeTotalTributosItem = true;
  // The base for the percentage: 20 of approximate tributes over a product value of 200 gives
  // 10,00%.
  p.vProd = Currency(200);
  n.Det[0]->Imposto.vTotTrib = Currency(20);
  const QString tudo = r.ManterinfAdProd(n, 0);
  // No chassis has been set yet, so the vehicle adds nothing and the medicine follows the tributes
  // directly. The break between them is the one that opens the medicine block.
  EXPECT_TRUE(tudo.startsWith(S + QStringLiteral("Val Aprox Tributos: 20,00 (10,00%)") + S + QStringLiteral("Registro ANVISA")))
      << qPrintable(tudo);
  // Each detail in its place: vehicle, medicine, lot, weapon, fuel.
  p.veicProd.chassi = QStringLiteral("9BWZZZ377VT004251");
  // The lot members were cleared above. One has to come back, or the lot would be an empty part
  // and its place in the order would go untested.
  r.DetRastros = {dr_nLote};
  // The parts are taken from the same methods that build the whole, so the comparison below is
  // about order and completeness, not about the wording of each.
  const QString partes[] = {r.ManterValAprox(n, 0), r.ManterVeiculos(n, 0), r.ManterMedicamentos(n, 0),
                            r.ManterRastro(n, 0),   r.ManterArma(n, 0),     r.ManterCombustivel(n, 0)};
  // An empty part would fit anywhere in the joined text, so each must have content before the
  // order check means anything.
  for (const QString& parte : partes)
    EXPECT_FALSE(parte.isEmpty());
  EXPECT_EQ(r.ManterinfAdProd(n, 0), partes[0] + partes[1] + partes[2] + partes[3] + partes[4] + partes[5]);
  // This switch removes the five product details at once but not the tributes, which depend on
  // ExibeTotalTributosItem.
  r.ImprimeDetalhamentoEspecifico = false;
  EXPECT_EQ(r.ManterinfAdProd(n, 0), S + QStringLiteral("Val Aprox Tributos: 20,00 (10,00%)"));
  // Over the document's value the item's freight, other charges, insurance, IPI and withheld ICMS join the
  // base; the other settings keep the product's value.
  p.vFrete = Currency(20);
  p.vOutro = Currency(10);
  p.vSeg = Currency(5);
  n.Det[0]->Imposto.IPI.vIPI = Currency(10);
  n.Det[0]->Imposto.ICMS.vICMSST = Currency(5);
  r.SetTributosPercentual(ptValorNF);
  // 200 + 20 + 10 + 5 + 10 + 5 makes a base of 250, and 20 over 250 is 8,00%.
  EXPECT_EQ(r.ManterValAprox(n, 0), S + QStringLiteral("Val Aprox Tributos: 20,00 (8,00%)"));
  r.SetTributosPercentual(ptPersonalizado);
  // Back to 200 as the base, so 10,00% again, though the freight and the other amounts are still
  // filled.
  EXPECT_EQ(r.ManterValAprox(n, 0), S + QStringLiteral("Val Aprox Tributos: 20,00 (10,00%)"));
  r.ExibeTotalTributosItem = false;
  EXPECT_EQ(r.ManterValAprox(n, 0), QString());
}

// A detail whose value is empty or zero prints no line, with every member on: the medicine's lot, quantity,
// dates and price, the lot's five values, and the fuel's authorisation, quantity and CIDE group.
TEST(DanfeDetalhes, ValorVazioOuZeroNaoImprimeSuaLinha)
{
  TKitNFeDANFEClass r;
  // Selects every fuel member explicitly, so a missing line can only be due to its value and the
  // test does not lean on the default set.
  for (int m = dc_cProdANP; m <= dc_vCIDE; ++m) r.DetCombustiveis.insert(TDetCombustivel(m));
  TNFe n;
  auto& p = Documento(n).Det[0]->Prod;
  auto* med = p.med.New();
  // The one filled field of the medicine. It prints from version 4.00 on, so the same entry gives
  // a bare break under 3.10 and a line under 4.00.
  med->cProdANVISA = QStringLiteral("1234567890123");
  // The lot entry exists with nothing filled in. An entry whose members are selected but empty
  // still leaves the opening break.
  p.rastro.New();
  p.comb.cProdANP = 320102001;
  p.comb.UFcons = QStringLiteral("SP");
  // The rate and the value are above zero while the base qBCProd stays at 0. Neither of them
  // prints, so the base decides for the whole CIDE group.
  p.comb.CIDE.vAliqProd = Currency(0.1);
  p.comb.CIDE.vCIDE = Currency(1);
  const struct {
    const char* nome;
    double versao;
    // The three rules share one signature, so a pointer to the method lets a single loop run them
    // all.
    QString (TKitNFeDANFEClass::*regra)(const TNFe&, int) const;
    // A bare S means that the entry was visited but gave no line, which is not the same as an
    // empty string.
    QString esperado;
  } casos[] = {
      {"medicine, version 3.10", 3.10, &TKitNFeDANFEClass::ManterMedicamentos, S},
      {"medicine, version 4.00", 4, &TKitNFeDANFEClass::ManterMedicamentos,
       S + QStringLiteral("Registro ANVISA 1234567890123") + S},
      {"lot", 4, &TKitNFeDANFEClass::ManterRastro, S},
      {"fuel", 4, &TKitNFeDANFEClass::ManterCombustivel,
       S + QStringLiteral("CÓD. PRODUTO ANP: 320102001") + S + QStringLiteral("UF DE CONSUMO: SP") + S},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    n.infNFe.Versao = c.versao;
    // The inner parentheses are required: a call binds tighter than the .* operator.
    EXPECT_EQ((r.*c.regra)(n, 0), c.esperado);
  }
}

// The consumption state with its member and the tank of a meter group print whatever their value: an empty
// state and tank 0 still give their lines.
TEST(DanfeDetalhes, UFDeConsumoETanqueSaemMesmoVazios)
{
  TKitNFeDANFEClass r;
  TNFe n;
  auto& c = Documento(n).Det[0]->Prod.comb;
  c.cProdANP = 320102001;
  // A nozzle number alone is enough to bring in the whole meter group. The pump, left at 0, is the
  // one line of the group that drops out.
  c.encerrante.nBico = 2;
  // The ANP code is filled above only to open the fuel text. It is not selected, so its own line
  // does not print.
  r.DetCombustiveis = {dc_UFCons};
  EXPECT_EQ(r.ManterCombustivel(n, 0), S + QStringLiteral("UF DE CONSUMO: ") + S + QStringLiteral("ENCERRANTE") + S +
                                           QStringLiteral("BICO: 2") + S + QStringLiteral("TANQUE: 0") + S +
                                           QStringLiteral("NO INÍCIO: 0,000") + S + QStringLiteral("NO FINAL: 0,000") + S);
}

// Each member of the lot, medicine, weapon and fuel details, switched off alone, takes out its own line and
// no other; the CIDE member has no line of its own.
TEST(DanfeDetalhes, CadaMembroDesligadoTiraSoASuaLinha)
{
  TNFe n;
  auto& p = Documento(n).Det[0]->Prod;
  n.infNFe.Versao = 3.10; // the medicine's lot lines belong to the older layouts
  // From here on every field of the four details gets a non-empty value. A field left blank would
  // print no line, and switching its member off could then not be told from leaving it on.
  auto* x = p.rastro.New();
  x->nLote = QStringLiteral("R1");
  x->qLote = Currency(1.5);
  x->dFab = Data(2025, 2, 3);
  x->dVal = Data(2027, 6, 30);
  x->cAgreg = QStringLiteral("AG");
  auto* m = p.med.New();
  m->nLote = QStringLiteral("L9");
  m->qLote = Currency(2);
  m->dFab = Data(2025, 1, 2);
  m->dVal = Data(2027, 1, 31);
  m->vPMC = Currency(12.5);
  auto* a = p.arma.New();
  a->tpArma = taUsoRestrito;
  a->nSerie = QStringLiteral("A1");
  a->nCano = QStringLiteral("C1");
  a->descr = QStringLiteral("Pistola");
  auto& c = p.comb;
  c.cProdANP = 320102001;
  c.CODIF = QStringLiteral("AB123");
  c.qTemp = Currency(40.5);
  c.UFcons = QStringLiteral("SP");
  c.CIDE.qBCProd = Currency(10);
  c.CIDE.vAliqProd = Currency(0.1);
  c.CIDE.vCIDE = Currency(1);
  using Regra = QString (TKitNFeDANFEClass::*)(const TNFe&, int) const;
  // Short names for the four rules, so that each row of the table can say which text its switch
  // belongs to.
  const Regra lote = &TKitNFeDANFEClass::ManterRastro, remedio = &TKitNFeDANFEClass::ManterMedicamentos,
              arma = &TKitNFeDANFEClass::ManterArma, comb = &TKitNFeDANFEClass::ManterCombustivel;
  const struct {
    Regra regra;
    // Takes exactly one member out of the default set of the object it is given. The rest of the
    // options stay as constructed.
    std::function<void(TKitNFeDANFEClass&)> desliga;
    QString linha; // empty: none goes
  } casos[] = {
      {lote, [](TKitNFeDANFEClass& r) { r.DetRastros.erase(dr_nLote); }, QStringLiteral("LOTE: R1")},
      {lote, [](TKitNFeDANFEClass& r) { r.DetRastros.erase(dr_qLote); }, QStringLiteral("QTD: 1,500")},
      {lote, [](TKitNFeDANFEClass& r) { r.DetRastros.erase(dr_dFab); }, QStringLiteral("FAB: 03/02/2025")},
      {lote, [](TKitNFeDANFEClass& r) { r.DetRastros.erase(dr_dVal); }, QStringLiteral("VAL: 30/06/2027")},
      {lote, [](TKitNFeDANFEClass& r) { r.DetRastros.erase(dr_cAgreg); }, QStringLiteral("C.AGREGAÇÃO: AG")},
      {remedio, [](TKitNFeDANFEClass& r) { r.DetMedicamentos.erase(dm_nLote); }, QStringLiteral("LOTE: L9")},
      {remedio, [](TKitNFeDANFEClass& r) { r.DetMedicamentos.erase(dm_qLote); }, QStringLiteral("QTD: 2,000")},
      {remedio, [](TKitNFeDANFEClass& r) { r.DetMedicamentos.erase(dm_dFab); }, QStringLiteral("FAB: 02/01/2025")},
      {remedio, [](TKitNFeDANFEClass& r) { r.DetMedicamentos.erase(dm_dVal); }, QStringLiteral("VAL: 31/01/2027")},
      {remedio, [](TKitNFeDANFEClass& r) { r.DetMedicamentos.erase(dm_vPMC); }, QStringLiteral("PMC: R$12,50")},
      {arma, [](TKitNFeDANFEClass& r) { r.DetArmamentos.erase(da_tpArma); },
       QStringLiteral("TIPO DE ARMA: ") + ArmaTipoStr(taUsoRestrito)},
      {arma, [](TKitNFeDANFEClass& r) { r.DetArmamentos.erase(da_nSerie); }, QStringLiteral("No. SÉRIE ARMA: A1")},
      {arma, [](TKitNFeDANFEClass& r) { r.DetArmamentos.erase(da_nCano); }, QStringLiteral("No. SÉRIE CANO: C1")},
      {arma, [](TKitNFeDANFEClass& r) { r.DetArmamentos.erase(da_descr); }, QStringLiteral("DESCRIÇÃO ARMA: Pistola")},
      {comb, [](TKitNFeDANFEClass& r) { r.DetCombustiveis.erase(dc_cProdANP); },
       QStringLiteral("CÓD. PRODUTO ANP: 320102001")},
      {comb, [](TKitNFeDANFEClass& r) { r.DetCombustiveis.erase(dc_CODIF); }, QStringLiteral("AUTORIZAÇÃO/CODIF: AB123")},
      {comb, [](TKitNFeDANFEClass& r) { r.DetCombustiveis.erase(dc_qTemp); },
       QStringLiteral("QTD. FATURADA TEMP. AMBIENTE: 40,5000")},
      {comb, [](TKitNFeDANFEClass& r) { r.DetCombustiveis.erase(dc_UFCons); }, QStringLiteral("UF DE CONSUMO: SP")},
      {comb, [](TKitNFeDANFEClass& r) { r.DetCombustiveis.erase(dc_CIDE); }, QString()},
      {comb, [](TKitNFeDANFEClass& r) { r.DetCombustiveis.erase(dc_qBCProd); },
       QStringLiteral("BASE DE CÁLCULO CIDE: 10,0000")},
      {comb, [](TKitNFeDANFEClass& r) { r.DetCombustiveis.erase(dc_vAliqProd); }, QStringLiteral("ALÍQUOTA CIDE: 0,1000")},
      {comb, [](TKitNFeDANFEClass& r) { r.DetCombustiveis.erase(dc_vCIDE); }, QStringLiteral("VALOR CIDE: 1,00")},
  };
  for (const auto& k : casos) {
    // The CIDE row has no line to be named by, so it gets a fixed label in the failure output.
    SCOPED_TRACE(k.linha.isEmpty() ? std::string("CIDE") : k.linha.toStdString());
    // The reference text comes from an object with every default on, and the expected text is made
    // by cutting one line out of it. Neighbouring lines are thus checked to be unchanged,
    // including their order.
    const TKitNFeDANFEClass todos;
    QString esperado = (todos.*k.regra)(n, 0);
    if (!k.linha.isEmpty()) {
      // Searching with a break on both sides matches a complete line only, never a piece of a
      // longer one.
      const qsizetype i = esperado.indexOf(S + k.linha + S);
      // Must stop the test here: with -1 the removal below would cut at a wrong place and the
      // comparison would mislead.
      ASSERT_GE(i, 0) << qPrintable(esperado);
      // The index points at the break before the line, which has to stay. For "LOTE: R1" at index
      // 0 the cut starts at 2 and takes 8 + 2 characters, the line and its closing break, so QTD
      // moves up behind the opening break.
      esperado.remove(i + S.size(), k.linha.size() + S.size());
    }
    // A new object for each row, so that members switched off by earlier rows are on again.
    TKitNFeDANFEClass r;
    k.desliga(r);
    EXPECT_EQ((r.*k.regra)(n, 0), esperado);
  }
}

// Each entry of the weapon, medicine and lot lists prints its lines, in the list's order.
TEST(DanfeDetalhes, CadaEntradaDaListaNaOrdem)
{
  TKitNFeDANFEClass r;
  TNFe n;
  auto& p = Documento(n).Det[0]->Prod;
  // Fills two entries in each of the three lists, with values ending in 1 and 2 so that a swapped
  // or repeated entry is visible.
  for (const char* k : {"1", "2"}) {
    auto* a = p.arma.New();
    a->nSerie = QStringLiteral("A") + QLatin1String(k);
    auto* m = p.med.New();
    m->cProdANVISA = QStringLiteral("M") + QLatin1String(k);
    p.rastro.New()->nLote = QStringLiteral("R") + QLatin1String(k);
  }
  // Keeps one line per weapon, which makes the expected text a plain sequence of the two serial
  // numbers.
  r.DetArmamentos = {da_nSerie};
  const struct {
    const char* nome;
    QString (TKitNFeDANFEClass::*regra)(const TNFe&, int) const;
    // The opening break belongs to the list and not to each entry: two entries give three breaks,
    // with no blank line between them.
    QString esperado;
  } casos[] = {
      {"weapon", &TKitNFeDANFEClass::ManterArma, S + QStringLiteral("No. SÉRIE ARMA: A1") + S + QStringLiteral("No. SÉRIE ARMA: A2") + S},
      {"medicine", &TKitNFeDANFEClass::ManterMedicamentos,
       S + QStringLiteral("Registro ANVISA M1") + S + QStringLiteral("Registro ANVISA M2") + S},
      {"lot", &TKitNFeDANFEClass::ManterRastro, S + QStringLiteral("LOTE: R1") + S + QStringLiteral("LOTE: R2") + S},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ((r.*c.regra)(n, 0), c.esperado);
  }
}

// The document grows during the test: two keys first, then a cash register coupon, and a second
// document starts with another kind of key.
TEST(DanfeDocumentos, Referenciados)
{
  TKitNFeDANFEClass r;
  TNFe n;
  // The two digits after the issuer's CNPJ are the document model. Both keys carry 65, which is
  // why they share the NFCe label.
  const QString k1 = QStringLiteral("35250311222333000181650010000001011202504111");
  const QString k2 = QStringLiteral("35250311222333000181650010000001021202504122");
  for (const QString& k : {k1, k2}) n.Ide.NFref.New()->refNFe = k;
  // The label is written once. The second key continues the text with "), (" and only the last one
  // is followed by the break.
  EXPECT_EQ(r.ManterDocreferenciados(n), QStringLiteral("NFCe Ref.:(") + FormatarChaveAcesso(k1) + QStringLiteral("), (") +
                                             FormatarChaveAcesso(k2) + QStringLiteral(")") + S);
  auto* ecf = n.Ide.NFref.New();
  ecf->RefECF.modelo = ECFModRef2D;
  ecf->RefECF.nECF = QStringLiteral("001");
  ecf->RefECF.nCOO = QStringLiteral("000123");
  // Only the end of the text is compared, as the part with the two keys was checked just above.
  EXPECT_TRUE(r.ManterDocreferenciados(n).endsWith(QStringLiteral(", ECF Ref.:(modelo: ") + ECFModRefToStr(ECFModRef2D) +
                                                   QStringLiteral(" ECF: 001 COO: 000123)") + S));
  // A label already in the text, though not first, is not written again.
  const QString cte = QStringLiteral("35250311222333000181570010000000011000000012");
  TNFe m;
  m.Ide.NFref.New()->refCTe = cte;
  for (const QString& k : {k1, k2}) m.Ide.NFref.New()->refNFe = k;
  EXPECT_EQ(r.ManterDocreferenciados(m), QStringLiteral("CTe Ref.:(") + FormatarChaveAcesso(cte) + QStringLiteral("), NFCe Ref.:(") +
                                             FormatarChaveAcesso(k1) + QStringLiteral("), (") + FormatarChaveAcesso(k2) +
                                             QStringLiteral(")") + S);
  r.ExibeDadosDocReferenciados = false;
  // The document still holds three references, so the empty result comes from the switch alone.
  EXPECT_EQ(r.ManterDocreferenciados(n), QString());
}

// Each kind of referenced document under its own label, the key's model choosing the label of a key.
TEST(DanfeDocumentos, CadaEspecieDeReferenciadoComSeuRotulo)
{
  // The model digits of the three keys are 57, 59 and 55 in this order. A wrong digit here would
  // move a key under another label.
  const QString cte = QStringLiteral("35250311222333000181570010000000011000000012");
  const QString sat = QStringLiteral("35250311222333000181590010000000011000000010");
  const QString nfe = QStringLiteral("35250311222333000181550010000000011000000016");
  TKitNFeDANFEClass r;
  TNFe n;
  // The refNFe field holds both the SAT key and the NF-e key, so the field alone cannot tell them
  // apart.
  n.Ide.NFref.New()->refNFe = sat;
  n.Ide.NFref.New()->refNFe = nfe;
  n.Ide.NFref.New()->refCTe = cte;
  // A paper invoice has no key and is described by its series, number, issuer and model. The
  // fourteen digits of the issuer come out with CNPJ punctuation.
  auto* nf = n.Ide.NFref.New();
  nf->RefNF.CNPJ = QStringLiteral("11222333000181");
  nf->RefNF.serie = 1;
  nf->RefNF.nNF = 55;
  nf->RefNF.modelo = 1;
  auto* nfp = n.Ide.NFref.New();
  nfp->RefNFP.nNF = 9;
  nfp->RefNFP.serie = 2;
  nfp->RefNFP.modelo = QStringLiteral("4");
  // Eleven digits, so it is punctuated as a CPF. The state code 35 below comes out as SP.
  nfp->RefNFP.CNPJCPF = QStringLiteral("12345678909");
  nfp->RefNFP.IE = QStringLiteral("110042490114");
  nfp->RefNFP.cUF = 35;
  n.Ide.NFref.New()->RefNFP.nNF = 0; // a producer's invoice without a number is none
  // The text follows the order in which the references were added. The sixth one, without a
  // number, leaves no trace, not even a separating comma.
  EXPECT_EQ(r.ManterDocreferenciados(n),
            QStringLiteral("CFe-SAT Ref.:(") + FormatarChaveAcesso(sat) + QStringLiteral("), NFe Ref.:(") +
                FormatarChaveAcesso(nfe) + QStringLiteral("), CTe Ref.:(") + FormatarChaveAcesso(cte) +
                QStringLiteral("), NF Ref.:(série: 1 número: 55 emit: 11.222.333/0001-81 modelo: 1), NFP Ref.:(série: 2 "
                               "número: 9 modelo: 4 emit: 123.456.789-09 IE: 110042490114 UF: SP)") +
                S);
}

// Goes through the notices one by one and then through the box that joins them. One document is
// reused, so fields filled for one notice are cleared when the next must not see them.
TEST(DanfeDocumentos, ContingenciaProtocoloEDadosAdicionais)
{
  TKitNFeDANFEClass r;
  TNFe n;
  // Nothing is filled in, so the box stays empty: labels such as the SUFRAMA one do not appear
  // without a value, although their switches are on by default.
  EXPECT_EQ(r.ManterInformacoesDadosAdicionais(n), QString());
  struct Caso {
    TKitTipoEmissao tp;
    // The complete expected text, since the loop compares for equality. The vertical bar is still
    // there as the line break, because only the joined box turns it into CR LF.
    const char* inicio;
  } casos[] = {
      {teNormal, ""},
      {teOffLine, "DANFE EM CONTINGÊNCIA, IMPRESSO EM DECORRÊNCIA DE PROBLEMAS TÉCNICOS|"},
      {teSVCAN, "DANFE EM CONTINGÊNCIA, IMPRESSO EM DECORRÊNCIA DE PROBLEMAS TÉCNICOS|"},
      {teContingencia, "DANFE EM CONTINGÊNCIA, IMPRESSO EM DECORRÊNCIA DE PROBLEMAS TÉCNICOS|"},
      {teSCAN, "DANFE EM CONTINGÊNCIA, IMPRESSO EM DECORRÊNCIA DE PROBLEMAS TÉCNICOS|"},
      {teFSDA, "DANFE EM CONTINGÊNCIA, IMPRESSO EM DECORRÊNCIA DE PROBLEMAS TÉCNICOS|"},
      {teSVCRS, "DANFE EM CONTINGÊNCIA, IMPRESSO EM DECORRÊNCIA DE PROBLEMAS TÉCNICOS|"},
      {teSVCSP, "DANFE EM CONTINGÊNCIA, IMPRESSO EM DECORRÊNCIA DE PROBLEMAS TÉCNICOS|"},
      {teDPEC, "DANFE IMPRESSO EM CONTINGÊNCIA - DPEC REGULARMENTE RECEBIDA PELA RECEITA FEDERAL DO BRASIL|DATA/HORA "
               "INÍCIO:  |MOTIVO CONTINGÊNCIA:  |"},
  };
  // The date and the reason are still empty here. Only the DPEC notice has places for them, and
  // there each one leaves a single blank after its label.
  for (const auto& c : casos) {
    n.Ide.tpEmis = c.tp;
    EXPECT_EQ(r.ManterContingencia(n), QString::fromUtf8(c.inicio)) << int(c.tp);
  }
  n.Ide.tpEmis = teDPEC;
  n.Ide.dhCont = bv::FromQDateTime(QDateTime(QDate(2025, 3, 10), QTime(8, 5, 0)));
  n.Ide.xJust = QStringLiteral("Falha de rede");
  EXPECT_EQ(r.ManterContingencia(n), QStringLiteral("DANFE IMPRESSO EM CONTINGÊNCIA - DPEC REGULARMENTE RECEBIDA PELA "
                                                    "RECEITA FEDERAL DO BRASIL|DATA/HORA INÍCIO: 10/03/2025 08:05:00|MOTIVO "
                                                    "CONTINGÊNCIA: Falha de rede|"));
  // Blanks the date and the reason again, so that only the protocol data set below is in play.
  n.Ide.dhCont = 0.0;
  n.Ide.xJust.clear();
  n.procNFe.cStat = 100;
  n.procNFe.nProt = QStringLiteral("135250000000001");
  n.procNFe.dhRecbto = bv::FromQDateTime(QDateTime(QDate(2025, 3, 10), QTime(14, 31, 2)));
  // The protocol is complete and its status is 100, yet a normal emission prints nothing. The same
  // data prints once the emission type changes to contingency.
  n.Ide.tpEmis = teNormal;
  EXPECT_EQ(r.ManterProtocolo(n), QString());
  n.Ide.tpEmis = teContingencia;
  EXPECT_EQ(r.ManterProtocolo(n), QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO: 135250000000001 10/03/2025 14:31:02|"));

  n.Dest.ISUF = QStringLiteral("123");
  // A bar typed in the free text counts as a line break too, and the checks on the joined box
  // below cover it.
  n.InfAdic.infCpl = QStringLiteral("Volte sempre|Obrigado");
  auto* p = n.pag.New();
  p->tPag = fpDinheiro;
  p->vPag = Currency(10);
  auto* p2 = n.pag.New();
  p2->tPag = fpPagamentoInstantaneo;
  p2->vPag = Currency(5);
  // Payments are left out by default. This value is the one that sends them to the additional
  // data.
  r.ExibeCampoDePagamento = eipAdicionais;
  // One label and one pair of parentheses hold all the payments, separated by commas. This text
  // already ends in CR LF rather than in a bar.
  EXPECT_EQ(r.ManterPagamentos(n), QStringLiteral("Pagamento(s): (") + FormaPagamentoToDescricao(fpDinheiro) +
                                       QStringLiteral(" R$10,00, ") + FormaPagamentoToDescricao(fpPagamentoInstantaneo) +
                                       QStringLiteral(" R$5,00)") + S);
  const QString tudo = r.ManterInformacoesDadosAdicionais(n);
  EXPECT_FALSE(tudo.contains(QLatin1Char('|')));
  // Fixes the start of the box: the protocol, then SUFRAMA, then the payments, each beginning on
  // its own line.
  EXPECT_TRUE(tudo.startsWith(QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO: 135250000000001 10/03/2025 14:31:02") + S +
                              QStringLiteral("INSCRIÇÃO SUFRAMA: 123") + S + QStringLiteral("Pagamento(s): (")));
  EXPECT_TRUE(tudo.endsWith(QStringLiteral("Volte sempre") + S + QStringLiteral("ObrigadoDANFE EM CONTINGÊNCIA, IMPRESSO EM "
                                                                               "DECORRÊNCIA DE PROBLEMAS TÉCNICOS") + S))
      << qPrintable(tudo);

  // Under this setting the discount column depends on the amount: 0 hides it and 1 shows it.
  r.ImprimeDescAcrescItem = idaiComValor;
  EXPECT_FALSE(r.ManterColunaDesconto(0));
  EXPECT_TRUE(r.ManterColunaDesconto(1));
  r.ImprimeDescPorPercentual = true;
  // A discount of 5 over 10 x 5 = 50 is 10 percent.
  EXPECT_DOUBLE_EQ(r.ManterVDesc(5, 10, 5), 10);
  // A zero in the middle argument would make the divisor 0, so the result is 0 instead.
  EXPECT_DOUBLE_EQ(r.ManterVDesc(5, 0, 5), 0);
  // Each of the three must be above 0: no quantity, or a discount that is none, gives no percentage.
  for (const auto& [desc, qtd] : {std::pair{5.0, 0.0}, std::pair{-5.0, 5.0}})
    EXPECT_DOUBLE_EQ(r.ManterVDesc(desc, 10, qtd), 0) << desc << " " << qtd;
}

// A payment of another kind is described by the name the document gives it, in the A4 payments text and in
// the receipt's payment line alike.
TEST(DanfeDocumentos, PagamentoDeOutraEspecieComONomeDoDocumento)
{
  TNFe n;
  auto* p = Documento(n).pag.New();
  // This payment kind makes the text use xPag. For the other kinds tested in this file the name
  // comes from FormaPagamentoToDescricao.
  p->tPag = fpOutro;
  p->xPag = QStringLiteral("Vale da loja");
  p->vPag = Currency(7);
  TKitNFeDANFEClass a4;
  a4.ExibeCampoDePagamento = eipAdicionais;
  EXPECT_EQ(a4.ManterPagamentos(n), QStringLiteral("Pagamento(s): (Vale da loja R$7,00)") + S);
  const TKitNFeDANFCEClass bobina;
  // The receipt's text is the description alone, with a trailing blank and no amount, while the A4
  // text puts the amount right after the name.
  EXPECT_EQ(bobina.ManterDescricaoPagamentos(*p), QStringLiteral("Vale da loja "));
}

// The additional-data box joins its ten parts in their order, each present and different, and only then turns
// the line-break character into CR LF.
TEST(DanfeDocumentos, DadosAdicionaisNaOrdemDasPartes)
{
  TKitNFeDANFEClass r;
  // Needed because payments are off by default, and an empty part would fail the check further
  // down.
  r.ExibeCampoDePagamento = eipAdicionais;
  r.ImprimeInfContr = true;
  TNFe n;
  Documento(n);
  // Contingency together with status 100 is what makes both the protocol and the contingency
  // notice appear. A normal emission would leave both empty.
  n.Ide.tpEmis = teContingencia;
  n.procNFe.cStat = 100;
  n.procNFe.nProt = QStringLiteral("135250000000001");
  n.procNFe.dhRecbto = bv::FromQDateTime(QDateTime(QDate(2025, 3, 10), QTime(14, 31, 2)));
  n.Dest.ISUF = QStringLiteral("123");
  auto* p = n.pag.New();
  p->tPag = fpDinheiro;
  p->vPag = Currency(10);
  n.Ide.NFref.New()->refNFe = QStringLiteral("35250311222333000181650010000001011202504111");
  n.InfAdic.infAdFisco = QStringLiteral("Fisco diz");
  auto* obs = n.InfAdic.obsFisco.New();
  obs->xCampo = QStringLiteral("CampoF");
  obs->xTexto = QStringLiteral("TextoF");
  n.InfAdic.procRef.New()->nProc = QStringLiteral("PROC9");
  auto* cont = n.InfAdic.obsCont.New();
  cont->xCampo = QStringLiteral("CampoC");
  cont->xTexto = QStringLiteral("TextoC");
  n.InfAdic.infCpl = QStringLiteral("Volte sempre");
  // The order of this list is the order the box must follow. A part added to the box or moved in
  // it needs the same change here.
  const QStringList partes = {r.ManterProtocolo(n),       r.ManterSuframa(n),         r.ManterPagamentos(n),
                              r.ManterDocreferenciados(n), r.ManterInfAdFisco(n),      r.ManterObsFisco(n),
                              r.ManterProcreferenciado(n), r.ManterInfContr(n),        r.ManterInfCompl(n),
                              r.ManterContingencia(n)};
  // Rules out blank parts and equal parts. With either, two parts could be swapped or one dropped
  // and the joined text might still match.
  for (int i = 0; i < partes.size(); ++i) {
    EXPECT_FALSE(partes[i].isEmpty()) << i;
    for (int j = 0; j < i; ++j) EXPECT_NE(partes[i], partes[j]) << i << " " << j;
  }
  // The parts are joined with nothing in between, as each brings its own ending, and the bars are
  // replaced over the whole result.
  EXPECT_EQ(r.ManterInformacoesDadosAdicionais(n), partes.join(QString()).replace(QLatin1Char('|'), S));
}

// The switches of the A4 texts, each way: the discount column by its setting, the discount as given when not
// asked as a percentage, SUFRAMA and payments only when asked, the protocol only for an authorised
// contingency or security-form copy, and an item that is not there gives nothing.
TEST(DanfeDocumentos, CadaOpcaoNosDoisSentidos)
{
  TKitNFeDANFEClass r;
  const struct {
    TpcnImprimeDescAcrescItem opcao;
    // The expected answers for an amount of 0 and for one of 2.5. Only idaiComValor gives a
    // different answer for the two.
    bool semValor, comValor;
  } colunas[] = {{idaiSempre, true, true}, {idaiNunca, false, false}, {idaiComValor, false, true}};
  for (const auto& c : colunas) {
    r.ImprimeDescAcrescItem = c.opcao;
    EXPECT_EQ(r.ManterColunaDesconto(0), c.semValor) << int(c.opcao);
    EXPECT_EQ(r.ManterColunaDesconto(2.5), c.comValor) << int(c.opcao);
  }
  // The percentage option is off by default, so the discount of 5 comes back unchanged, where the
  // percentage would have been 10.
  EXPECT_DOUBLE_EQ(r.ManterVDesc(5, 10, 5), 5);
  // A zero base gives 0 and not a division by zero.
  EXPECT_DOUBLE_EQ(r.ManterVTribPerc(10, 0, 50), 0);

  TNFe n;
  Documento(n).Dest.ISUF = QStringLiteral("123");
  // A payment must be present, or the empty texts expected below would prove nothing about the
  // setting.
  n.pag.New()->tPag = fpDinheiro;
  EXPECT_EQ(r.ManterSuframa(n), QStringLiteral("INSCRIÇÃO SUFRAMA: 123|"));
  r.ExibeDadosInscricaoSuframa = false;
  EXPECT_EQ(r.ManterSuframa(n), QString());
  // Asking for the separate payment frame keeps payments out of this text just as asking for none
  // does.
  for (const TpcnInformacoesDePagamento e : {eipNunca, eipQuadro}) {
    r.ExibeCampoDePagamento = e;
    EXPECT_EQ(r.ManterPagamentos(n), QString()) << int(e);
  }
  // Asked for in the additional data, but the document has no payment: no label either.
  r.ExibeCampoDePagamento = eipAdicionais;
  TNFe semPagamento;
  EXPECT_EQ(r.ManterPagamentos(Documento(semPagamento)), QString());

  n.procNFe.nProt = QStringLiteral("135250000000001");
  n.procNFe.dhRecbto = bv::FromQDateTime(QDateTime(QDate(2025, 3, 10), QTime(14, 31, 2)));
  const struct {
    TKitTipoEmissao tp;
    int cStat;
    // Both conditions have to hold: contingency with status 110 fails on the status, and offline
    // emission with status 100 fails on the type, although offline does get the contingency
    // notice.
    bool impresso;
  } protocolos[] = {{teFSDA, 100, true}, {teContingencia, 110, false}, {teOffLine, 100, false}};
  for (const auto& c : protocolos) {
    n.Ide.tpEmis = c.tp;
    n.procNFe.cStat = c.cStat;
    EXPECT_EQ(r.ManterProtocolo(n).isEmpty(), !c.impresso) << int(c.tp) << " " << c.cStat;
  }

  // The approximate tributes: none without a value; without a base, no percentage.
  r.ExibeTotalTributosItem = true;
  // The switch is on but the item has no tribute value yet, so there is no label either.
  EXPECT_EQ(r.ManterValAprox(n, 0), QString());
  n.Det[0]->Imposto.vTotTrib = Currency(3);
  // The product value was never set, so the base is 0. The amount prints without the part in
  // parentheses.
  EXPECT_EQ(r.ManterValAprox(n, 0), S + QStringLiteral("Val Aprox Tributos: 3,00"));
  n.Det[0]->Prod.veicProd.chassi = QStringLiteral("9BWZZZ377VT004251");
  // Makes sure the vehicle text has content, or its place in the description below would not be
  // tested.
  EXPECT_FALSE(r.ManterVeiculos(n, 0).isEmpty());
  // The description takes the A4's own item details, through the base's rule.
  const TKitDFeDANFeReport& base = r;
  EXPECT_EQ(base.ManterXProd(n, 0), n.Det[0]->Prod.xProd + S + QStringLiteral("Val Aprox Tributos: 3,00") +
                                        r.ManterVeiculos(n, 0));
  // The indexes just before and just after the only item. The item still has a chassis and a
  // tribute value, so empty results here come from the range check.
  for (const int fora : {-1, 1}) {
    EXPECT_EQ(r.ManterVeiculos(n, fora), QString()) << fora;
    EXPECT_EQ(r.ManterinfAdProd(n, fora), QString()) << fora;
  }
}

} // namespace test_textos_nfe
