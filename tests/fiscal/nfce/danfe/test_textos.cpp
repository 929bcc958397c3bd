// Text rules of the receipt layouts: number formats, file and folder names, the item, reference,
// contingency, protocol and payment texts.
#include "fiscal/nfce/danfe/KitNFeDANFEClass.h"
#include "support/bvTestPrint.h"

#include <QBuffer>
#include <QCoreApplication>
#include <gtest/gtest.h>

#include <functional>

namespace test_textos {

using namespace kit;
using kit::nfe::TNFe;

namespace {

const QString CRLF = QStringLiteral("\r\n");

// Adds an item numbered 1 only while the list is empty, so a second call leaves the note as it is.
// It returns the same note, not a copy, which lets a test chain straight into Det[0].
TNFe& ComItem(TNFe& n)
{
  if (n.Det.Count() == 0) n.Det.New()->Prod.nItem = 1;
  return n;
}

} // namespace

TEST(DanfeNumeros, QuantidadesPrecosEAliquotas)
{
  // Two things decide the decimals: a whole value keeps none unless forca is set, while a value
  // with a fraction takes qCom places either way. With three places, 2 forced gives "2,000" and
  // 1234.5 unforced gives "1.234,500"; with none, 7.6 rounds to "8".
  struct Caso {
    int qCom;
    double valor;
    bool forca;
    const char* esperado;
  } casos[] = {
      {2, 2, false, "2"},        {3, 2, true, "2,000"},    {3, 1234.5, false, "1.234,500"},
      {2, 1234.5, true, "1.234,50"}, {0, 7.6, true, "8"},  {4, 0.1234, false, "0,1234"},
      {2, 1500, false, "1500"}, // a whole quantity as it stands: no grouping
  };
  for (const auto& c : casos) {
    TKitDFeReport r;
    r.CasasDecimais.SetqCom(c.qCom);
    EXPECT_EQ(r.FormatarQuantidade(c.valor, c.forca), QString::fromUtf8(c.esperado)) << c.valor << " " << c.qCom;
  }
  TKitDFeReport r;
  // In mask mode the masks replace the decimal counts. A comma in the mask asks for thousands
  // grouping and its point marks the decimals, so "0.0" prints 1234.56 as "1234,6", rounded and
  // ungrouped.
  r.CasasDecimais.Formato = tdetMascara;
  r.CasasDecimais.MaskqCom = QStringLiteral(",0.0000");
  r.CasasDecimais.MaskvUnCom = QStringLiteral("0.0");
  EXPECT_EQ(r.FormatarQuantidade(1.5), QStringLiteral("1,5000"));
  EXPECT_EQ(r.FormatarQuantidade(2, false), QStringLiteral("2")) << "a whole quantity as it stands, mask or not";
  EXPECT_EQ(r.FormatarValorUnitario(1234.56), QStringLiteral("1234,6"));
  // MaskAliquota was not touched, so its initial ",0.00" applies and a whole rate still shows both
  // decimals, unlike the whole quantity two checks earlier.
  EXPECT_EQ(r.FormatarAliquota(18), QStringLiteral("18,00"));
  // Zero places yields a bare "0", with neither grouping comma nor decimal point; the grouping
  // comma appears once there are decimals.
  EXPECT_EQ(MascaraDecimais(0), QStringLiteral("0"));
  EXPECT_EQ(MascaraDecimais(3), QStringLiteral(",0.000"));
}

TEST(DanfeNumeros, CasasDecimaisLimitadas)
{
  // Setter and getter are held as member pointers so that one loop covers the three pairs. Values
  // out of range are clamped to the nearest limit rather than refused: 9 is read back as 4 for
  // qCom, 12 as 10 for vUnCom, and -1 as 0. A value within range, such as 7 for vUnCom, is kept.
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
    // A new object for each row, so a value left by an earlier row cannot make a later one pass.
    TCasasDecimais d;
    (d.*c.set)(c.escrito);
    EXPECT_EQ((d.*c.get)(), c.lido) << c.escrito;
  }
}

TEST(DanfeArquivos, NomeDocumentoEPastaDoPdf)
{
  // One report runs through the whole test, and several checks depend on what the previous calls
  // left behind, so the order of the steps matters.
  TKitDFeReport r;
  EXPECT_EQ(r.PathPDF(), QCoreApplication::applicationDirPath() + QStringLiteral("/pdf/"));
  // The outer blanks are trimmed, the folder part moves to the stored PDF path, and a name without
  // an extension receives ".pdf".
  r.SetNomeDocumento(QStringLiteral("  /tmp/saida/cupom  "));
  EXPECT_EQ(r.PathPDFArmazenado(), QStringLiteral("/tmp/saida/"));
  EXPECT_EQ(r.NomeDocumento(), QStringLiteral("cupom.pdf"));
  // A name that already has an extension keeps it, even when it is not ".pdf".
  r.SetNomeDocumento(QStringLiteral("nota.txt"));
  EXPECT_EQ(r.NomeDocumento(), QStringLiteral("nota.txt"));
  // A name of blanks only is ignored, so the earlier "nota.txt" has to survive.
  r.SetNomeDocumento(QStringLiteral("   "));
  EXPECT_EQ(r.NomeDocumento(), QStringLiteral("nota.txt"));
  // A path ending in a PDF file name is split between folder and document name. The next path has
  // no such ending, so it is taken whole as a folder and gets its closing slash.
  r.SetPathPDF(QStringLiteral("/var/pdfs/venda-12.pdf"));
  EXPECT_EQ(r.PathPDF(), QStringLiteral("/var/pdfs/"));
  EXPECT_EQ(r.NomeDocumento(), QStringLiteral("venda-12.pdf"));
  r.SetPathPDF(QStringLiteral("/var/outra"));
  EXPECT_EQ(r.PathPDF(), QStringLiteral("/var/outra/"));
  // A file name without a folder: the name is the document's, the folder the default one.
  r.SetPathPDF(QStringLiteral(" venda-13.pdf "));
  // The folder set just before, "/var/outra/", is not carried over: a bare file name brings back
  // the default folder.
  EXPECT_EQ(r.PathPDF(), QCoreApplication::applicationDirPath() + QStringLiteral("/pdf/"));
  EXPECT_EQ(r.NomeDocumento(), QStringLiteral("venda-13.pdf"));
  // Separators, blanks, line breaks, points and the non-ASCII "ç" all go. The point before "pdf"
  // goes as well, so an extension must be added after this filter, not before it.
  EXPECT_EQ(SomenteLetrasEDigitos(QStringLiteral("../35 25/x\r\n-ç.pdf")), QStringLiteral("3525xpdf"));
}

TEST(DanfeTextos, CodigoNomeDocumentoECst)
{
  TKitDFeDANFeReport r;
  // With ImprimeCodigoEan still off, the product code is used even though a valid EAN is given.
  EXPECT_EQ(r.ManterCodigo(QStringLiteral("7891234567895"), QStringLiteral(" 12 ")), QStringLiteral("12"));
  r.ImprimeCodigoEan = true;
  // The words "SEM GTIN", once trimmed, count as no EAN at all, so the product code is used even
  // with the option on. An empty EAN falls back in the same way.
  EXPECT_EQ(r.ManterCodigo(QStringLiteral("  SEM GTIN  "), QStringLiteral(" 12 ")), QStringLiteral("12"));
  EXPECT_EQ(r.ManterCodigo(QStringLiteral("7891234567895"), QStringLiteral("12")), QStringLiteral("7891234567895"));
  EXPECT_EQ(r.ManterCodigo(QStringLiteral(" 7891234567895 "), QStringLiteral("12")), QStringLiteral("7891234567895"))
      << "the EAN trimmed as the product code is";
  EXPECT_EQ(r.ManterCodigo(QString(), QStringLiteral("12")), QStringLiteral("12"));

  // The result begins with a blank so that it can be appended to other text. An empty number gives
  // an empty text, without a label.
  EXPECT_EQ(r.TrataDocumento(QStringLiteral("12345678909")), QStringLiteral(" CPF: 123.456.789-09"));
  EXPECT_EQ(r.TrataDocumento(QStringLiteral("11222333000181")), QStringLiteral(" CNPJ: 11.222.333/0001-81"));
  EXPECT_EQ(r.TrataDocumento(QString()), QString());

  // The tax regime alone does not decide: CST 61 is printed as a CST under the Simples too,
  // whereas CST 00 under crtMEI gives way to the CSOSN.
  EXPECT_EQ(r.ManterCst(crtSimplesNacional, csosn102, cst61), CSTIcmsToStr(cst61));
  EXPECT_EQ(r.ManterCst(crtMEI, csosn102, cst00), CSOSNIcmsToStr(csosn102));
  EXPECT_EQ(r.ManterCst(crtRegimeNormal, csosn102, cst00), CSTIcmsToStr(cst00));

  EXPECT_EQ(r.ManterNomeImpresso(QStringLiteral("Razão"), QStringLiteral("Fantasia")), QStringLiteral("Razão"));
  r.ImprimeNomeFantasia = true;
  EXPECT_EQ(r.ManterNomeImpresso(QStringLiteral("Razão"), QStringLiteral("Fantasia")), QStringLiteral("Fantasia"));
  EXPECT_EQ(r.ManterNomeImpresso(QStringLiteral("Razão"), QString()), QStringLiteral("Razão"));
  EXPECT_EQ(r.ManterNomeImpresso(QStringLiteral("Razão"), QStringLiteral(" Fantasia ")), QStringLiteral(" Fantasia "))
      << "the name as the document holds it";
  EXPECT_EQ(r.ManterNomeImpresso(QStringLiteral("Razão"), QStringLiteral("  ")), QStringLiteral("  "))
      << "blanks are not an empty name";
  // A second quantity goes on its own line in the same cell; a second value of zero adds no line,
  // as the unit prices below show.
  EXPECT_EQ(r.ManterQuantidades(2, 3), QStringLiteral("2,00") + CRLF + QStringLiteral("3,00"));
  EXPECT_EQ(r.ManterUnidades(QStringLiteral(" UN "), QString()), QStringLiteral("UN"));
  // With the option off the cell shows "0,00", not an empty text, whatever amount is passed.
  EXPECT_EQ(r.ManterdvTotTrib(5), QStringLiteral("0,00"));
  r.ExibeTotalTributosItem = true;
  EXPECT_EQ(r.ManterdvTotTrib(1234.5), QStringLiteral("1.234,50"));
  EXPECT_EQ(r.ManterValoresUnitarios(1.5, 0), QStringLiteral("1,50"));
  EXPECT_EQ(r.ManterValoresUnitarios(1.5, 2.25), QStringLiteral("1,50") + CRLF + QStringLiteral("2,25"));
  EXPECT_EQ(r.ManterUnidades(QStringLiteral(" UN "), QStringLiteral(" KG ")), QStringLiteral("UN") + CRLF + QStringLiteral("KG"));
  // The second unit is trimmed before it is tested, so blanks add no line. The trade name above
  // follows the opposite rule.
  EXPECT_EQ(r.ManterUnidades(QStringLiteral(" UN "), QStringLiteral("   ")), QStringLiteral("UN"));
  // ImprimeTotalLiquido is off at the start, so the discount of 10 is passed over and the gross
  // 100 is printed.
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
  // The separator follows every observation, the last one included, and a single blank closes the
  // text.
  EXPECT_EQ(r.ManterInfContr(n), QStringLiteral("Caixa: 01|Operador: Ana| "));
  r.QuebraDeLinha = QStringLiteral(";");
  EXPECT_EQ(r.ManterInfContr(n), QStringLiteral("Caixa: 01;Operador: Ana; "));
  r.QuebraDeLinha.clear();
  // The observations are still in the note, so the empty result comes from the switch. The empty
  // ManterObsFisco result has another cause: no tax observation was added.
  r.ImprimeInfContr = false;
  EXPECT_EQ(r.ManterInfContr(n), QString());
  EXPECT_EQ(r.ManterObsFisco(n), QString());

  for (auto [proc, ind] : {std::pair{"111", ipSEFAZ}, std::pair{"222", ipJusticaFederal}, std::pair{"333", ipOutros}}) {
    auto* p = n.InfAdic.procRef.New();
    p->nProc = QString::fromUtf8(proc);
    p->indProc = ind;
  }
  // QuebraDeLinha was cleared above, yet the processes are still parted by "|".
  const QString procs = r.ManterProcreferenciado(n);
  EXPECT_EQ(procs.count(QStringLiteral("PROCESSO OU ATO CONCESSÓRIO Nº: ")), 3);
  EXPECT_TRUE(procs.startsWith(QStringLiteral("PROCESSO OU ATO CONCESSÓRIO Nº: 111 - ORIGEM: ") +
                               IndicadorProcessoToDescrStr(ipSEFAZ) + QStringLiteral("|")));
  EXPECT_TRUE(procs.endsWith(QStringLiteral("| ")));
  // Each process with its own origin, in the printed words.
  EXPECT_EQ(procs, QStringLiteral("PROCESSO OU ATO CONCESSÓRIO Nº: 111 - ORIGEM: SEFAZ|"
                                  "PROCESSO OU ATO CONCESSÓRIO Nº: 222 - ORIGEM: JUSTIÇA FEDERAL|"
                                  "PROCESSO OU ATO CONCESSÓRIO Nº: 333 - ORIGEM: OUTROS| "));

  // This note also holds observations and processes, so the fiscal text must end in a separator.
  // Its own trailing line break is dropped first, and a text that already ends in "|" does not get
  // a second one.
  n.InfAdic.infAdFisco = QStringLiteral("Fisco\r\n");
  EXPECT_EQ(r.ManterInfAdFisco(n), QStringLiteral("Fisco|"));
  n.InfAdic.infAdFisco = QStringLiteral("Fisco|");
  EXPECT_EQ(r.ManterInfAdFisco(n), QStringLiteral("Fisco|"));
  // A note with the fiscal text alone: nothing follows it, so no separator is added.
  TNFe so;
  so.InfAdic.infAdFisco = QStringLiteral("Fisco\r\n");
  EXPECT_EQ(r.ManterInfAdFisco(so), QStringLiteral("Fisco"));
  so.InfAdic.infAdFisco = QStringLiteral("Fisco\r\n\r\n");
  EXPECT_EQ(r.ManterInfAdFisco(so), QStringLiteral("Fisco\r\n")) << "one line break dropped";

  n.Det[0]->infAdProd = QStringLiteral(" Lote 1|lote 2 ");
  n.Det[0]->Prod.xProd = QStringLiteral("Arroz");
  // The text is trimmed, split at "|" and each piece starts with a line break, since it is placed
  // after the product name. With QuebraLinhaEmDetalhamentos off, " - " takes the place of each
  // break.
  EXPECT_EQ(r.ManterinfAdProd(n, 0), CRLF + QStringLiteral("Lote 1") + CRLF + QStringLiteral("lote 2"));
  r.QuebraLinhaEmDetalhamentos = false;
  EXPECT_EQ(r.ManterinfAdProd(n, 0), QStringLiteral(" - Lote 1 - lote 2"));
  // The note has a single item; an index past the end yields an empty text instead of reaching
  // into the list.
  EXPECT_EQ(r.ManterinfAdProd(n, 1), QString());
  r.ExibeInforAdicProduto = infSeparadamente;
  EXPECT_EQ(r.ManterinfAdProd(n, 0), QString());
  r.ImprimeXPedNItemPed = true;
  n.Det[0]->Prod.xPed = QStringLiteral("P;1");
  n.Det[0]->Prod.nItemPed = QStringLiteral("7");
  // The lot text stays out because infSeparadamente is set, which leaves the name followed by the
  // order text. The ";" inside "P;1" comes out as " - ", the same joint used before "N.Pedido"
  // while line breaks are off.
  EXPECT_EQ(r.ManterXProd(n, 0), QStringLiteral("Arroz - N.Pedido = P - 1  N.Item = 7"));
  EXPECT_EQ(r.ManterXProd(n, 3), QString());
}

// What a layout starts with: every setting of the two bases and of their number and logo parts.
TEST(DanfeTextos, OsValoresIniciaisDeUmLayout)
{
  TKitDFeDANFeReport r;
  const auto b = [](bool v) { return v ? QStringLiteral("1") : QStringLiteral("0"); };
  // Taking a double lets integers, reals and the plain enums share one helper through implicit
  // conversion.
  const auto n = [](double v) { return QString::number(v); };
  const TCasasDecimais& c = r.CasasDecimais;
  const TExpandeLogoMarcaConfig& l = r.ExpandeLogoMarcaConfig;
  // The comparison is by position: a setting added here needs its expected value at the same place
  // in the list below. PathPDFArmazenado starts empty although PathPDF already answers with the
  // default folder.
  const QStringList valores = {
      r.Impressora, r.NomeDocumento(), n(r.NumCopias()), b(r.MostraPreview), b(r.MostraSetup), b(r.MostraStatus),
      r.PathPDFArmazenado(), r.ArquivoPDF(), b(r.UsaSeparadorPathPDF), r.Logo, r.Sistema, r.Usuario, r.Site, r.Email,
      n(r.MargemInferior), n(r.MargemSuperior), n(r.MargemEsquerda), n(r.MargemDireita), b(r.ExpandeLogoMarca),
      b(r.AlterarEscalaPadrao), n(r.NovaEscala), n(r.IndexImpressaoIndividual), n(r.IndexImpressaoEventosIndividual),
      // number formats
      n(c.Formato), n(c.qCom()), n(c.vUnCom()), n(c.Aliquota()), c.MaskqCom, c.MaskvUnCom, c.MaskAliquota,
      // logo placement
      n(l.Altura), n(l.Esquerda), n(l.Topo), n(l.Largura), b(l.Dimensionar), b(l.Esticar),
      // the DANFE's own
      n(r.TipoDANFE), b(r.QuebraLinhaEmDetalhamentos), b(r.ImprimeTotalLiquido), n(r.ImprimeTributos),
      b(r.ExibeICMSDesoneradoComoDesconto), b(r.ExibeTotalTributosItem), n(r.ExibeInforAdicProduto),
      b(r.ImprimeCodigoEan), b(r.ImprimeInfContr), b(r.ImprimeNomeFantasia), b(r.ImprimeXPedNItemPed),
      // run-time
      r.Protocolo, b(r.Cancelada), n(r.vTribFed), n(r.vTribEst), n(r.vTribMun), r.FonteTributos, r.ChaveTributos};
  EXPECT_EQ(valores.join(u'|'),
            QStringList({"", "", "1", "1", "0", "1", "", "", "0", "", "TaliscopePDV", "", "", "", "8", "8", "6", "5.1",
                         "0", "0", "96", "0", "0", n(tdetInteger), "2", "2", "2", ",0.00", ",0.00", ",0.00", "0", "0",
                         "0", "0", "0", "1", n(tiRetrato), "1", "0", n(trbNormal), "0", "0", n(infDescricao), "0", "1",
                         "0", "0", "", "0", "0", "0", "0", "", ""})
                .join(u'|'));
  // A negative number of copies is passed over.
  r.SetNumCopias(3);
  r.SetNumCopias(-1);
  EXPECT_EQ(r.NumCopias(), 3);
  // None is a number of copies too: only below it is refused.
  r.SetNumCopias(0);
  EXPECT_EQ(r.NumCopias(), 0);
}

// The rules with every branch of their conditions: the fiscal text followed by each kind of other text alone,
// the tax observations whatever the contributor's setting, the single-phase CSTs of the Simples, a number
// that is neither a CPF nor a CNPJ, the price and rate decimals.
TEST(DanfeTextos, CadaRamoDasRegras)
{
  TKitDFeDANFeReport r;
  // Each row adds one kind of text to a new note holding only the fiscal text. An entry made with
  // New() and left blank is enough to call for the separator: it is the presence of the entry that
  // counts.
  const struct {
    const char* caso;
    std::function<void(TNFe&)> outro;
    const char* esperado;
  } fiscos[] = {
      {"nothing follows", [](TNFe&) {}, "Fisco"},
      {"the complement", [](TNFe& n) { n.InfAdic.infCpl = QStringLiteral("x"); }, "Fisco|"},
      {"a tax observation", [](TNFe& n) { n.InfAdic.obsFisco.New(); }, "Fisco|"},
      {"a process", [](TNFe& n) { n.InfAdic.procRef.New(); }, "Fisco|"},
      {"a contributor's observation", [](TNFe& n) { n.InfAdic.obsCont.New(); }, "Fisco|"},
  };
  for (const auto& f : fiscos) {
    TNFe n;
    n.InfAdic.infAdFisco = QStringLiteral("Fisco");
    f.outro(n);
    EXPECT_EQ(r.ManterInfAdFisco(n), QString::fromUtf8(f.esperado)) << f.caso;
  }

  TNFe n;
  for (auto [campo, texto] : {std::pair{"Lei", "123"}, std::pair{"Regime", "Especial"}}) {
    auto* o = n.InfAdic.obsFisco.New();
    o->xCampo = QString::fromUtf8(campo);
    o->xTexto = QString::fromUtf8(texto);
  }
  EXPECT_EQ(r.ManterObsFisco(n), QStringLiteral("Lei: 123|Regime: Especial| "));
  // This switch governs the contributor's observations only; the tax observations must come out
  // unchanged.
  r.ImprimeInfContr = false;
  EXPECT_EQ(r.ManterObsFisco(n), QStringLiteral("Lei: 123|Regime: Especial| "));
  n.InfAdic.infCpl = QStringLiteral("Complemento");
  EXPECT_EQ(r.ManterInfCompl(n), QStringLiteral("Complemento"));

  // The csosn column says whether the CSOSN is expected. Under crtSimplesNacional, CSTs 02, 15, 53
  // and 61 stay CSTs, while 20 is replaced. crtSimplesExcessoReceita prints the CST even for 00,
  // as the normal regime does.
  const struct {
    TpcnCRT crt;
    TCSTIcms cst;
    bool csosn;
  } csts[] = {
      {crtSimplesNacional, cst02, false}, {crtSimplesNacional, cst15, false}, {crtSimplesNacional, cst53, false},
      {crtSimplesNacional, cst61, false}, {crtSimplesNacional, cst20, true},  {crtMEI, cst02, false},
      {crtMEI, cst60, true},              {crtSimplesExcessoReceita, cst00, false}, {crtRegimeNormal, cst00, false},
  };
  for (const auto& c : csts)
    EXPECT_EQ(r.ManterCst(c.crt, csosn500, c.cst), c.csosn ? CSOSNIcmsToStr(csosn500) : CSTIcmsToStr(c.cst))
        << int(c.crt) << " " << CSTIcmsToStr(c.cst).toStdString();

  // Five characters get the CPF label, and with neither 11 nor 14 digits the number is printed
  // without punctuation.
  EXPECT_EQ(r.TrataDocumento(QStringLiteral("12345")), QStringLiteral(" CPF: 12345"));
  // The label counts the characters as given, the picture the digits: a CPF written with its points and
  // dash has 14 characters, a CNPJ with its own has 18.
  EXPECT_EQ(r.TrataDocumento(QStringLiteral("123.456.789-09")), QStringLiteral(" CNPJ: 123.456.789-09"));
  EXPECT_EQ(r.TrataDocumento(QStringLiteral("11.222.333/0001-81")), QStringLiteral(" CPF: 11.222.333/0001-81"));

  // The order's number and item: off, none of the two, or either one alone.
  TNFe pedido;
  ComItem(pedido);
  // One filled field is enough to print both labels, the other being left blank after its equals
  // sign. The leading line break comes from QuebraLinhaEmDetalhamentos, which is on at the start.
  const struct {
    bool liga;
    const char *xPed, *nItem, *esperado;
  } pedidos[] = {
      {false, "P1", "7", ""},
      {true, "", "", ""},
      {true, "P1", "", "\r\nN.Pedido = P1  N.Item = "},
      {true, "", "7", "\r\nN.Pedido =   N.Item = 7"},
  };
  for (const auto& c : pedidos) {
    r.ImprimeXPedNItemPed = c.liga;
    pedido.Det[0]->Prod.xPed = QString::fromLatin1(c.xPed);
    pedido.Det[0]->Prod.nItemPed = QString::fromLatin1(c.nItem);
    EXPECT_EQ(r.ManterXPedNItemPed(pedido, 0), QString::fromLatin1(c.esperado)) << c.liga << c.xPed << c.nItem;
  }
  EXPECT_EQ(r.ManterQuantidades(2, 0), QStringLiteral("2,00"));
  // Indexes on both sides of the single item, 1 and -1, must give zero rather than touch the list.
  EXPECT_DOUBLE_EQ(r.CalcularValorDescontoItem(pedido, 1), 0);
  EXPECT_DOUBLE_EQ(r.CalcularValorDescontoItem(pedido, -1), 0);

  // A letter as the line-break character is replaced in either case.
  TKitDFeDANFeReport q;
  q.QuebraDeLinha = QStringLiteral("x");
  pedido.Det[0]->infAdProd = QStringLiteral("Lote 1XValidade 2026xFim");
  EXPECT_EQ(q.ManterinfAdProd(pedido, 0),
            CRLF + QStringLiteral("Lote 1") + CRLF + QStringLiteral("Validade 2026") + CRLF + QStringLiteral("Fim"));

  // The initial format works from decimal counts, so 1234.5 with four places becomes "1.234,5000",
  // grouped. A rate with no places is rounded: 17.6 prints as "18".
  r.CasasDecimais.SetvUnCom(4);
  r.CasasDecimais.SetAliquota(3);
  EXPECT_EQ(r.FormatarValorUnitario(1234.5), QStringLiteral("1.234,5000"));
  EXPECT_EQ(r.FormatarAliquota(18), QStringLiteral("18,000"));
  r.CasasDecimais.SetAliquota(0);
  EXPECT_EQ(r.FormatarAliquota(17.6), QStringLiteral("18"));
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
  // Starting from a product value of 100: freight or insurance alone gives 100 + 5 + 2 = 107, the
  // discount 100 - 10 = 90, or 87 once the exempted ICMS of 3 counts as discount, and the other
  // costs 101. All together, 100 + 5 + 2 + 1 - 10 = 98. No flag leaves the 100.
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
  // The last row of the table left the ICMS option off, so only the 10 counts here; turning it on
  // gives 10 + 3 = 13. These amounts come from the note's totals, not from its items.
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
  // The text of the failure is checked as well as its type, hence the explicit catch. The name in
  // it is that of the object's own class, although the entry point belongs to the base.
  try {
    r.ImprimirINUTILIZACAO(&n);
    FAIL() << "no failure";
  } catch (const EKitDANFE& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("ImprimirINUTILIZACAO não implementado em: TKitNFeDANFCEClass"));
  }
  try {
    // The same failure is expected with a null document: the missing print is reported before the
    // document matters.
    r.ImprimirDANFE(nullptr);
    FAIL() << "no failure";
  } catch (const EKitDANFE& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("ImprimirDANFE não implementado em: TKitNFeDANFCEClass"));
  }
  // The base's cancelled print clears the flag again when printing fails.
  EXPECT_THROW(r.ImprimirDANFECancelado(&n), EKitDANFE);
  // If the flag outlived the exception, the next ordinary receipt printed by the same object would
  // come out as cancelled.
  EXPECT_FALSE(r.Cancelada);

  // A layout that prints: the document goes to its print as cancelled, and the flag is cleared after.
  struct Impressora : TKitNFeDANFCEClass {
    const TNFe* impresso = nullptr;
    bool comoCancelada = false;
    void ImprimirDANFE(const TNFe* NFe) override
    {
      impresso = NFe;
      // The flag has to be copied during the print, because it is already cleared by the time
      // ImprimirDANFECancelado returns.
      comoCancelada = Cancelada;
    }
  } p;
  p.ImprimirDANFECancelado(&n);
  EXPECT_EQ(p.impresso, &n);
  EXPECT_TRUE(p.comoCancelada);
  EXPECT_FALSE(p.Cancelada);
}

// Every print entry point of the base names itself and the layout's class when the layout does not have it,
// the PDF variants to a stream included; nothing is written to the stream.
TEST(DanfeEntradas, CadaEntradaDaBaseDizSeuNome)
{
  TKitDFeDANFeReport r;
  TNFe n;
  QBuffer saida;
  ASSERT_TRUE(saida.open(QIODevice::WriteOnly));
  // Names that appear twice are the overloads without and with a stream; both must report the same
  // name.
  const struct {
    const char* nome;
    std::function<void()> chama;
  } entradas[] = {
      {"ImprimirDANFE", [&] { r.ImprimirDANFE(&n); }},
      {"ImprimirDANFEResumido", [&] { r.ImprimirDANFEResumido(&n); }},
      {"ImprimirDANFEPDF", [&] { r.ImprimirDANFEPDF(&n); }},
      {"ImprimirDANFEPDF", [&] { r.ImprimirDANFEPDF(saida, &n); }},
      {"ImprimirDANFEResumidoPDF", [&] { r.ImprimirDANFEResumidoPDF(&n); }},
      {"ImprimirDANFEResumidoPDF", [&] { r.ImprimirDANFEResumidoPDF(saida, &n); }},
      {"ImprimirEVENTO", [&] { r.ImprimirEVENTO(&n); }},
      {"ImprimirEVENTOPDF", [&] { r.ImprimirEVENTOPDF(&n); }},
      {"ImprimirEVENTOPDF", [&] { r.ImprimirEVENTOPDF(saida, &n); }},
      {"ImprimirINUTILIZACAO", [&] { r.ImprimirINUTILIZACAO(&n); }},
      {"ImprimirINUTILIZACAOPDF", [&] { r.ImprimirINUTILIZACAOPDF(&n); }},
      {"ImprimirINUTILIZACAOPDF", [&] { r.ImprimirINUTILIZACAOPDF(saida, &n); }},
      {"ImprimirCupomVerde", [&] { r.ImprimirCupomVerde(QStringLiteral("qr"), QStringLiteral("rodape"), &n); }},
  };
  int i = 0;
  for (const auto& e : entradas) {
    // The row number tells apart the entries that share a name.
    SCOPED_TRACE(testing::Message() << e.nome << " #" << i++);
    try {
      e.chama();
      // A non-fatal failure, so the remaining entries are still checked when one of them does not
      // throw.
      ADD_FAILURE() << "no failure";
    } catch (const EKitDANFE& falha) {
      EXPECT_EQ(falha.Message(), QString::fromLatin1(e.nome) + QStringLiteral(" não implementado em: TKitDFeDANFeReport"));
    }
  }
  EXPECT_EQ(saida.size(), 0);
}

TEST(DanfceOpcoes, UmaOuDuasLinhas)
{
  TKitNFeDANFCEClass r;
  // The two options exclude each other only when one is turned on. Turning one off does not turn
  // the other on, so both may be off at once.
  r.SetImprimeEmDuasLinhas(true);
  EXPECT_FALSE(r.ImprimeEmUmaLinha());
  r.SetImprimeEmUmaLinha(true);
  EXPECT_FALSE(r.ImprimeEmDuasLinhas());
  r.SetImprimeEmUmaLinha(false);
  EXPECT_FALSE(r.ImprimeEmDuasLinhas());
  // Setting either to false leaves the other as it was.
  r.SetImprimeEmUmaLinha(true);
  r.SetImprimeEmDuasLinhas(false);
  EXPECT_TRUE(r.ImprimeEmUmaLinha());
  r.SetImprimeEmDuasLinhas(true);
  r.SetImprimeEmUmaLinha(false);
  EXPECT_TRUE(r.ImprimeEmDuasLinhas());

  TKitNFeDANFEClass a;
  // The custom percentage is accepted only while the kind is ptPersonalizado, so the kind must be
  // set first: the 12 written under ptValorNF is discarded and 0 is read back.
  a.SetTributosPercentual(ptValorNF);
  a.SetTributosPercentualPersonalizado(12);
  EXPECT_EQ(a.TributosPercentualPersonalizado(), 0);
  a.SetTributosPercentual(ptPersonalizado);
  a.SetTributosPercentualPersonalizado(12);
  // With a custom percentage the three amounts play no part in the result.
  EXPECT_EQ(a.ManterVTribPerc(1, 1, 1), 12);
  a.SetTributosPercentual(ptPersonalizado);
  EXPECT_EQ(a.TributosPercentualPersonalizado(), 12) << "the same kind written again keeps its value";
  // Changing to another kind resets the custom percentage to zero.
  a.SetTributosPercentual(ptValorProdutos);
  EXPECT_EQ(a.TributosPercentualPersonalizado(), 0);
  // The kind picks the divisor: 10 over the products' 200 is 5 percent, 10 over the note's 50 is
  // 20 percent. A divisor of zero gives 0 instead of a division.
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
  // The card has an authorisation code, but the initial options show only type and brand, each
  // followed by one blank.
  EXPECT_EQ(r.ManterDescricaoPagamentos(cartao),
            FormaPagamentoToDescricao(fpCartaoCredito) + QLatin1Char(' ') + BandeiraCartaoToDescStr(bcVisa) +
                QLatin1Char(' '));
  // The authorisation brings its own "- " and no closing blank. After type and brand, the blank
  // they leave completes the " - Aut:" joint; alone, the text starts at the dash.
  r.DescricaoPagamentos = {icaAutorizacao};
  EXPECT_EQ(r.ManterDescricaoPagamentos(cartao), QStringLiteral("- Aut: 123456"));
  r.DescricaoPagamentos = {icaTipo, icaBandeira, icaAutorizacao};
  EXPECT_EQ(r.ManterDescricaoPagamentos(cartao), FormaPagamentoToDescricao(fpCartaoCredito) + QLatin1Char(' ') +
                                                     BandeiraCartaoToDescStr(bcVisa) + QStringLiteral(" - Aut: 123456"));
  r.DescricaoPagamentos = {icaTipo};
  EXPECT_EQ(r.ManterDescricaoPagamentos(dinheiro), desc + QLatin1Char(' '));
  // The last of the defined brands is named too.
  r.DescricaoPagamentos = {icaBandeira};
  cartao.tBand = bcOutros;
  // Without this check an empty brand name would reduce the expected text to a blank, and the
  // comparison could pass with no brand printed.
  ASSERT_FALSE(BandeiraCartaoToDescStr(bcOutros).isEmpty());
  EXPECT_EQ(r.ManterDescricaoPagamentos(cartao), BandeiraCartaoToDescStr(bcOutros) + QLatin1Char(' '));
}

} // namespace test_textos
