#include "TaxFixture.h"

#include "fiscal/tax/MotorFiscal.Builder.h"

namespace test_Builder {

using namespace taxtest;

TEST(FiscalBuilder, DefaultsGiveZeroTotals)
{
  const auto prov = std::make_shared<ProvedorMemoria>();
  const auto r = TMotorFiscal(prov).NovoCalculo()->Calcular();
  EXPECT_EQ(r->TotalTributos(), Currency());
  EXPECT_EQ(r->TotalTributosPorFora(), Currency());
  EXPECT_EQ(r->TotalCreditos(), Currency());
  EXPECT_EQ(prov->Perguntas, 0);
}

TEST(FiscalBuilder, StepsFillTheInputsAndRunTheEngine)
{
  const auto prov = std::make_shared<ProvedorMemoria>();
  const auto b = TMotorFiscal(prov).NovoCalculo();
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
  const TItemFiscal& it = b->ItemFiscal();
  EXPECT_EQ(it.IPI.Modo, TModoIPI::miPorUnidade);
  EXPECT_EQ(it.IPI.VPorUnidade, C("0.3"));
  EXPECT_EQ(it.IPI.PIPI, C("5"));
  EXPECT_TRUE(it.ICMS.BaseICMSInformada);
  EXPECT_EQ(it.Ncm, "22030000");
  EXPECT_EQ(b->PerfilEmitente().UF, "MG");
  EXPECT_TRUE(b->PerfilDestinatario().ConsumidorFinal);

  // The informed zero base: no own ICMS, so ST deducts nothing.
  auto r1 = b->Calcular();
  EXPECT_EQ(r1->ICMS.VBC, Currency());
  EXPECT_EQ(r1->ST.VICMSST, C("27.04"));
  auto r2 = b->Item().Bruto([](TItemFiscal& i) { i.ICMS.BaseICMSInformada = false; }).Calcular();
  EXPECT_NE(r1.get(), r2.get());
  EXPECT_EQ(r2->ST.VICMSST, C("15.04"));
  r1.reset();
  EXPECT_EQ(r2->ICMS.VICMS, C("12"));

  b->Operacao().Tributos({TTipoImposto::tiIBSCBS});
  b->Item().CClassTrib("000001");
  b->Calcular();
  // IBS and CBS each ask for the (absent) classification and its empty CST; the regular group for the first.
  EXPECT_EQ(prov->Perguntas, 5);
}

} // namespace test_Builder
