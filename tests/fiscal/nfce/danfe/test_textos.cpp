// Text rules of the receipt layouts: number formats, file and folder names, the item, reference,
// contingency, protocol and payment texts.
#include "fiscal/nfce/danfe/KitNFeDANFEClass.h"
#include "support/bvTestPrint.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace test_textos {

using namespace kit;
using kit::nfe::TNFe;

namespace {

const QString CRLF = QStringLiteral("\r\n");

TNFe& ComItem(TNFe& n)
{
  if (n.Det.Count() == 0) n.Det.New()->Prod.nItem = 1;
  return n;
}

} // namespace

TEST(DanfeNumeros, QuantidadesPrecosEAliquotas)
{
  struct Caso {
    int qCom;
    double valor;
    bool forca;
    const char* esperado;
  } casos[] = {
      {2, 2, false, "2"},        {3, 2, true, "2,000"},    {3, 1234.5, false, "1.234,500"},
      {2, 1234.5, true, "1.234,50"}, {0, 7.6, true, "8"},  {4, 0.1234, false, "0,1234"},
  };
  for (const auto& c : casos) {
    TKitDFeReport r;
    r.CasasDecimais.SetqCom(c.qCom);
    EXPECT_EQ(r.FormatarQuantidade(c.valor, c.forca), QString::fromUtf8(c.esperado)) << c.valor << " " << c.qCom;
  }
  TKitDFeReport r;
  r.CasasDecimais.Formato = tdetMascara;
  r.CasasDecimais.MaskqCom = QStringLiteral(",0.0000");
  r.CasasDecimais.MaskvUnCom = QStringLiteral("0.0");
  EXPECT_EQ(r.FormatarQuantidade(1.5), QStringLiteral("1,5000"));
  EXPECT_EQ(r.FormatarValorUnitario(1234.56), QStringLiteral("1234,6"));
  EXPECT_EQ(r.FormatarAliquota(18), QStringLiteral("18,00"));
  EXPECT_EQ(MascaraDecimais(0), QStringLiteral("0"));
  EXPECT_EQ(MascaraDecimais(3), QStringLiteral(",0.000"));
}

TEST(DanfeNumeros, CasasDecimaisLimitadas)
{
  struct Caso {
    void (TCasasDecimais::*set)(int);
    int (TCasasDecimais::*get)() const;
    int escrito, lido;
  } casos[] = {
      {&TCasasDecimais::SetqCom, &TCasasDecimais::qCom, 9, 4},
      {&TCasasDecimais::SetqCom, &TCasasDecimais::qCom, -1, 0},
      {&TCasasDecimais::SetvUnCom, &TCasasDecimais::vUnCom, 12, 10},
      {&TCasasDecimais::SetvUnCom, &TCasasDecimais::vUnCom, 7, 7},
      {&TCasasDecimais::SetAliquota, &TCasasDecimais::Aliquota, 5, 4},
  };
  for (const auto& c : casos) {
    TCasasDecimais d;
    (d.*c.set)(c.escrito);
    EXPECT_EQ((d.*c.get)(), c.lido) << c.escrito;
  }
}

TEST(DanfeArquivos, NomeDocumentoEPastaDoPdf)
{
  TKitDFeReport r;
  EXPECT_EQ(r.PathPDF(), QCoreApplication::applicationDirPath() + QStringLiteral("/pdf/"));
  r.SetNomeDocumento(QStringLiteral("  /tmp/saida/cupom  "));
  EXPECT_EQ(r.PathPDFArmazenado(), QStringLiteral("/tmp/saida/"));
  EXPECT_EQ(r.NomeDocumento(), QStringLiteral("cupom.pdf"));
  r.SetNomeDocumento(QStringLiteral("nota.txt"));
  EXPECT_EQ(r.NomeDocumento(), QStringLiteral("nota.txt"));
  r.SetNomeDocumento(QStringLiteral("   "));
  EXPECT_EQ(r.NomeDocumento(), QStringLiteral("nota.txt"));
  r.SetPathPDF(QStringLiteral("/var/pdfs/venda-12.pdf"));
  EXPECT_EQ(r.PathPDF(), QStringLiteral("/var/pdfs/"));
  EXPECT_EQ(r.NomeDocumento(), QStringLiteral("venda-12.pdf"));
  r.SetPathPDF(QStringLiteral("/var/outra"));
  EXPECT_EQ(r.PathPDF(), QStringLiteral("/var/outra/"));
  EXPECT_EQ(SomenteLetrasEDigitos(QStringLiteral("../35 25/x\r\n-ç.pdf")), QStringLiteral("3525xpdf"));
}

TEST(DanfeTextos, CodigoNomeDocumentoECst)
{
  TKitDFeDANFeReport r;
  EXPECT_EQ(r.ManterCodigo(QStringLiteral("7891234567895"), QStringLiteral(" 12 ")), QStringLiteral("12"));
  r.ImprimeCodigoEan = true;
  EXPECT_EQ(r.ManterCodigo(QStringLiteral("  SEM GTIN  "), QStringLiteral(" 12 ")), QStringLiteral("12"));
  EXPECT_EQ(r.ManterCodigo(QStringLiteral("7891234567895"), QStringLiteral("12")), QStringLiteral("7891234567895"));
  EXPECT_EQ(r.ManterCodigo(QString(), QStringLiteral("12")), QStringLiteral("12"));

  EXPECT_EQ(r.TrataDocumento(QStringLiteral("12345678909")), QStringLiteral(" CPF: 123.456.789-09"));
  EXPECT_EQ(r.TrataDocumento(QStringLiteral("11222333000181")), QStringLiteral(" CNPJ: 11.222.333/0001-81"));
  EXPECT_EQ(r.TrataDocumento(QString()), QString());

  EXPECT_EQ(r.ManterCst(crtSimplesNacional, csosn102, cst61), CSTIcmsToStr(cst61));
  EXPECT_EQ(r.ManterCst(crtMEI, csosn102, cst00), CSOSNIcmsToStr(csosn102));
  EXPECT_EQ(r.ManterCst(crtRegimeNormal, csosn102, cst00), CSTIcmsToStr(cst00));

  EXPECT_EQ(r.ManterNomeImpresso(QStringLiteral("Razão"), QStringLiteral("Fantasia")), QStringLiteral("Razão"));
  r.ImprimeNomeFantasia = true;
  EXPECT_EQ(r.ManterNomeImpresso(QStringLiteral("Razão"), QStringLiteral("Fantasia")), QStringLiteral("Fantasia"));
  EXPECT_EQ(r.ManterNomeImpresso(QStringLiteral("Razão"), QString()), QStringLiteral("Razão"));
  EXPECT_EQ(r.ManterQuantidades(2, 3), QStringLiteral("2,00") + CRLF + QStringLiteral("3,00"));
  EXPECT_EQ(r.ManterUnidades(QStringLiteral(" UN "), QString()), QStringLiteral("UN"));
  EXPECT_EQ(r.ManterdvTotTrib(5), QStringLiteral("0,00"));
  r.ExibeTotalTributosItem = true;
  EXPECT_EQ(r.ManterdvTotTrib(1234.5), QStringLiteral("1.234,50"));
  EXPECT_EQ(r.ManterValoresUnitarios(1.5, 0), QStringLiteral("1,50"));
  EXPECT_EQ(r.ManterValoresUnitarios(1.5, 2.25), QStringLiteral("1,50") + CRLF + QStringLiteral("2,25"));
  EXPECT_EQ(r.ManterUnidades(QStringLiteral(" UN "), QStringLiteral(" KG ")), QStringLiteral("UN") + CRLF + QStringLiteral("KG"));
  EXPECT_EQ(r.ManterVprod(100, 10), QStringLiteral("100,00"));
}

TEST(DanfeTextos, InformacoesAdicionais)
{
  TKitDFeDANFeReport r;
  TNFe n;
  ComItem(n);
  for (auto [campo, texto] : {std::pair{"Caixa", "01"}, std::pair{"Operador", "Ana"}}) {
    auto* o = n.InfAdic.obsCont.New();
    o->xCampo = QString::fromUtf8(campo);
    o->xTexto = QString::fromUtf8(texto);
  }
  EXPECT_EQ(r.ManterInfContr(n), QStringLiteral("Caixa: 01|Operador: Ana| "));
  r.QuebraDeLinha = QStringLiteral(";");
  EXPECT_EQ(r.ManterInfContr(n), QStringLiteral("Caixa: 01;Operador: Ana; "));
  r.QuebraDeLinha.clear();
  r.ImprimeInfContr = false;
  EXPECT_EQ(r.ManterInfContr(n), QString());
  EXPECT_EQ(r.ManterObsFisco(n), QString());

  for (auto [proc, ind] : {std::pair{"111", ipSEFAZ}, std::pair{"222", ipJusticaFederal}, std::pair{"333", ipOutros}}) {
    auto* p = n.InfAdic.procRef.New();
    p->nProc = QString::fromUtf8(proc);
    p->indProc = ind;
  }
  const QString procs = r.ManterProcreferenciado(n);
  EXPECT_EQ(procs.count(QStringLiteral("PROCESSO OU ATO CONCESSÓRIO Nº: ")), 3);
  EXPECT_TRUE(procs.startsWith(QStringLiteral("PROCESSO OU ATO CONCESSÓRIO Nº: 111 - ORIGEM: ") +
                               IndicadorProcessoToDescrStr(ipSEFAZ) + QStringLiteral("|")));
  EXPECT_TRUE(procs.endsWith(QStringLiteral("| ")));

  n.InfAdic.infAdFisco = QStringLiteral("Fisco\r\n");
  EXPECT_EQ(r.ManterInfAdFisco(n), QStringLiteral("Fisco|"));
  n.InfAdic.infAdFisco = QStringLiteral("Fisco|");
  EXPECT_EQ(r.ManterInfAdFisco(n), QStringLiteral("Fisco|"));
  TNFe so;
  so.InfAdic.infAdFisco = QStringLiteral("Fisco\r\n");
  EXPECT_EQ(r.ManterInfAdFisco(so), QStringLiteral("Fisco"));

  n.Det[0]->infAdProd = QStringLiteral(" Lote 1|lote 2 ");
  n.Det[0]->Prod.xProd = QStringLiteral("Arroz");
  EXPECT_EQ(r.ManterinfAdProd(n, 0), CRLF + QStringLiteral("Lote 1") + CRLF + QStringLiteral("lote 2"));
  r.QuebraLinhaEmDetalhamentos = false;
  EXPECT_EQ(r.ManterinfAdProd(n, 0), QStringLiteral(" - Lote 1 - lote 2"));
  EXPECT_EQ(r.ManterinfAdProd(n, 1), QString());
  r.ExibeInforAdicProduto = infSeparadamente;
  EXPECT_EQ(r.ManterinfAdProd(n, 0), QString());
  r.ImprimeXPedNItemPed = true;
  n.Det[0]->Prod.xPed = QStringLiteral("P;1");
  n.Det[0]->Prod.nItemPed = QStringLiteral("7");
  EXPECT_EQ(r.ManterXProd(n, 0), QStringLiteral("Arroz - N.Pedido = P - 1  N.Item = 7"));
  EXPECT_EQ(r.ManterXProd(n, 3), QString());
}

TEST(DanfeCalculos, DescontoEValorLiquido)
{
  TKitDFeDANFeReport r;
  TNFe n;
  auto& p = ComItem(n).Det[0]->Prod;
  p.vProd = Currency(100);
  p.vDesc = Currency(10);
  p.vFrete = Currency(5);
  p.vSeg = Currency(2);
  p.vOutro = Currency(1);
  n.Det[0]->Imposto.ICMS.vICMSDeson = Currency(3);
  n.Total.ICMSTot.vDesc = Currency(10);
  n.Total.ICMSTot.vICMSDeson = Currency(3);
  struct Caso {
    TValorLiquidoFlag f;
    bool deson;
    double esperado;
  } casos[] = {
      {TVLFrete, false, 107},   {TVLSeguros, false, 107}, {TVLDesconto, false, 90}, {TVLDesconto, true, 87},
      {TVLOutros, false, 101},  {TVLTodos, false, 98},    {0, false, 100},
  };
  for (const auto& c : casos) {
    r.ExibeICMSDesoneradoComoDesconto = c.deson;
    EXPECT_DOUBLE_EQ(r.CalcularValorLiquidoItem(n, 0, c.f), c.esperado) << c.f << " " << c.deson;
  }
  EXPECT_DOUBLE_EQ(r.CalcularValorDescontoTotal(n), 10);
  r.ExibeICMSDesoneradoComoDesconto = true;
  EXPECT_DOUBLE_EQ(r.CalcularValorDescontoTotal(n), 13);
  EXPECT_DOUBLE_EQ(r.CalcularValorLiquidoItem(n, 5), 0);
  r.ImprimeTotalLiquido = true;
  EXPECT_EQ(r.ManterVprod(100, 10), QStringLiteral("90,00"));
}

TEST(DanfeEntradas, FalhasDoQueOLayoutNaoTem)
{
  TKitNFeDANFCEClass r;
  TNFe n;
  try {
    r.ImprimirINUTILIZACAO(&n);
    FAIL() << "no failure";
  } catch (const EKitDANFE& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("ImprimirINUTILIZACAO não implementado em: TKitNFeDANFCEClass"));
  }
  try {
    r.ImprimirDANFE(nullptr);
    FAIL() << "no failure";
  } catch (const EKitDANFE& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("ImprimirDANFE não implementado em: TKitNFeDANFCEClass"));
  }
  // The base's cancelled print clears the flag again when printing fails.
  EXPECT_THROW(r.ImprimirDANFECancelado(&n), EKitDANFE);
  EXPECT_FALSE(r.Cancelada);

  // A layout that prints: the document goes to its print as cancelled, and the flag is cleared after.
  struct Impressora : TKitNFeDANFCEClass {
    const TNFe* impresso = nullptr;
    bool comoCancelada = false;
    void ImprimirDANFE(const TNFe* NFe) override
    {
      impresso = NFe;
      comoCancelada = Cancelada;
    }
  } p;
  p.ImprimirDANFECancelado(&n);
  EXPECT_EQ(p.impresso, &n);
  EXPECT_TRUE(p.comoCancelada);
  EXPECT_FALSE(p.Cancelada);
}

TEST(DanfceOpcoes, UmaOuDuasLinhas)
{
  TKitNFeDANFCEClass r;
  r.SetImprimeEmDuasLinhas(true);
  EXPECT_FALSE(r.ImprimeEmUmaLinha());
  r.SetImprimeEmUmaLinha(true);
  EXPECT_FALSE(r.ImprimeEmDuasLinhas());
  r.SetImprimeEmUmaLinha(false);
  EXPECT_FALSE(r.ImprimeEmDuasLinhas());

  TKitNFeDANFEClass a;
  a.SetTributosPercentual(ptValorNF);
  a.SetTributosPercentualPersonalizado(12);
  EXPECT_EQ(a.TributosPercentualPersonalizado(), 0);
  a.SetTributosPercentual(ptPersonalizado);
  a.SetTributosPercentualPersonalizado(12);
  EXPECT_EQ(a.ManterVTribPerc(1, 1, 1), 12);
  a.SetTributosPercentual(ptValorProdutos);
  EXPECT_EQ(a.TributosPercentualPersonalizado(), 0);
  EXPECT_DOUBLE_EQ(a.ManterVTribPerc(10, 200, 50), 5);
  a.SetTributosPercentual(ptValorNF);
  EXPECT_DOUBLE_EQ(a.ManterVTribPerc(10, 200, 50), 20);
  EXPECT_DOUBLE_EQ(a.ManterVTribPerc(10, 200, 0), 0);
}

TEST(DanfceTextos, DescricaoDosPagamentos)
{
  TKitNFeDANFCEClass r;
  nfe::TpagCollectionItem dinheiro;
  dinheiro.tPag = fpDinheiro;
  dinheiro.vPag = Currency(10);
  const QString desc = FormaPagamentoToDescricao(fpDinheiro);
  EXPECT_EQ(r.ManterDescricaoPagamentos(dinheiro), desc + QLatin1Char(' '));
  nfe::TpagCollectionItem cartao;
  cartao.tPag = fpCartaoCredito;
  cartao.tBand = bcVisa;
  cartao.cAut = QStringLiteral("123456");
  r.DescricaoPagamentos = {icaTipo, icaBandeira, icaAutorizacao};
  EXPECT_EQ(r.ManterDescricaoPagamentos(cartao), FormaPagamentoToDescricao(fpCartaoCredito) + QLatin1Char(' ') +
                                                     BandeiraCartaoToDescStr(bcVisa) + QStringLiteral(" - Aut: 123456"));
  r.DescricaoPagamentos = {icaTipo};
  EXPECT_EQ(r.ManterDescricaoPagamentos(dinheiro), desc + QLatin1Char(' '));
}

} // namespace test_textos
