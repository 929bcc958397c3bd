// The roll receipts rendered to PDF: their texts in order and the QR code, for 80 mm and 58 mm rolls,
// homologation, contingency, unsent and cancelled documents.
#include "DocumentoTeste.h"
#include "fiscal/nfce/danfe/KitDANFCeFortesFr.h"
#include "fiscal/nfe/model/pcnConversaoNFe.h"
#include "fiscal/nfe/signing/KitDFeUtil.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QGuiApplication>

#include <algorithm>
#include <iterator>
#include <set>
#include <thread>
#include <vector>

#include "support/bvTestMain.h"

namespace test_layout {

[[maybe_unused]] static const bool bvtestUsaGui_ = ::bvtest::SetAppFactory(
    [](int& argc, char** argv) -> QCoreApplication* { return new QGuiApplication(argc, argv); });

using namespace kit;
using kit::nfe::TNFe;

namespace {

TKitNFeDANFCeFortes Layout(int larguraPx, bool lateral)
{
  TKitNFeDANFCeFortes d;
  d.LarguraBobina = larguraPx;
  d.ImprimeQRCodeLateral = lateral;
  d.MargemEsquerda = d.MargemDireita = 1;
  d.MargemSuperior = d.MargemInferior = 2;
  d.ImprimeNomeFantasia = true;
  d.CasasDecimais.SetqCom(3);
  d.Sistema = QStringLiteral("TaliscopePDV");
  return d;
}

QByteArray Pdf(TKitNFeDANFCeFortes& d, const TNFe& n, bool cancelamento = false)
{
  QBuffer b;
  b.open(QIODevice::WriteOnly);
  if (cancelamento)
    d.ImprimirEVENTOPDF(b, &n);
  else
    d.ImprimirDANFEPDF(b, &n);
  return b.data();
}

QString Chave(const TNFe& n) { return FormatarChaveAcesso(ExtrairChaveAcesso(n.infNFe.ID)); }

// What a receipt lays out: each item's kind, place, font, lines and measured widths, in full precision.
QStringList Disposicao(const TKitNFeDANFCeFortes& d, const TNFe& n)
{
  bv::report::Relatorio r = d.MontarVenda(n, false);
  QStringList out;
  for (const auto& pg : bv::report::Prepara(r).Paginas)
    for (const auto& it : pg.Itens) {
      QString s = QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 ")
                      .arg(int(it.Tipo))
                      .arg(it.Area.x(), 0, 'g', 17)
                      .arg(it.Area.y(), 0, 'g', 17)
                      .arg(it.Area.width(), 0, 'g', 17)
                      .arg(it.Area.height(), 0, 'g', 17)
                      .arg(it.Fonte)
                      .arg(it.TamanhoFonte, 0, 'g', 17)
                      .arg(int(it.Negrito));
      s += it.Linhas.join(QLatin1Char('|'));
      for (const double w : it.Larguras) s += QLatin1Char(' ') + QString::number(w, 'g', 17);
      out << s;
    }
  return out;
}

} // namespace

TEST(DanfceLayout, VendaAutorizadaNasDuasLarguras)
{
  TNFe n;
  danfe::Autorizada(n);
  ASSERT_FALSE(n.infNFeSupl.qrCode.isEmpty());
  struct Caso {
    int largura;
    bool lateral;
    int mm;
  } casos[] = {{302, true, 80}, {302, false, 80}, {219, false, 58}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.largura);
    SCOPED_TRACE(c.lateral);
    TKitNFeDANFCeFortes d = Layout(c.largura, c.lateral);
    EXPECT_EQ(d.LarguraPapelMm(), c.mm);
    const QByteArray pdf = Pdf(d, n);
    const QString t = danfe::TextoDoPdf(pdf);
    EXPECT_TRUE(danfe::NaOrdem(t, {
                                      QStringLiteral("Bom Preco"),
                                      QStringLiteral("CNPJ: 11.222.333/0001-81 Mercearia Bom Preco Ltda"),
                                      QStringLiteral("Rua das Flores"),
                                      QStringLiteral("DOCUMENTO AUXILIAR DA NOTA FISCAL DE CONSUMIDOR ELETRÔNICA"),
                                      QStringLiteral("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO"),
                                      QStringLiteral("001 100 NOTA FISCAL"),
                                      QStringLiteral("39,90"),
                                      QStringLiteral("002"),
                                      QStringLiteral("Refrigerante lata 350ml"),
                                      QStringLiteral("13,50"),
                                      QStringLiteral("QTD. TOTAL DE ITENS 002"),
                                      QStringLiteral("VALOR TOTAL R$ 53,40"),
                                      QStringLiteral("FORMA DE PAGAMENTO Valor Pago"),
                                      QStringLiteral("20,00"),
                                      FormaPagamentoToDescricao(fpDinheiro),
                                      QStringLiteral("40,00"),
                                      QStringLiteral("Troco R$ 6,60"),
                                      QStringLiteral("Consulte pela Chave de Acesso em"),
                                      n.infNFeSupl.urlChave,
                                      Chave(n),
                                  }));
    EXPECT_TRUE(danfe::NaOrdem(t, {QStringLiteral("CONSUMIDOR CPF: 123.456.789-09"), QStringLiteral("Maria da Silva"),
                                   QStringLiteral("Protocolo de Autorização: 333250000012345"),
                                   QStringLiteral("Data de Autorização 10/03/2025 14:30:09")}));
    EXPECT_TRUE(t.contains(QStringLiteral("NFC-e nº 000000102")));
    EXPECT_TRUE(t.contains(QStringLiteral("Série 001")));
    EXPECT_FALSE(t.contains(QStringLiteral("Via Empresa")));
    EXPECT_FALSE(t.contains(QStringLiteral("CONTINGÊNCIA")));
    EXPECT_EQ(danfe::QrCodesDoPdf(pdf), QStringList{n.infNFeSupl.qrCode});
  }
  // A protocol without its receipt time prints no authorisation date, in the side column or below.
  n.procNFe.dhRecbto = TDateTime(0);
  for (const bool lateral : {true, false}) {
    TKitNFeDANFCeFortes d = Layout(302, lateral);
    const QString t = danfe::TextoDoPdf(Pdf(d, n));
    EXPECT_TRUE(t.contains(QStringLiteral("Protocolo de Autorização: 333250000012345"))) << lateral;
    EXPECT_FALSE(t.contains(QStringLiteral("Data de Autorização"))) << lateral;
  }
}

// The change line: the document's change, else the component's, and none when both are 0. The print
// job's title without a document name: the access key, "-cancelado" for the cancellation, "-nfe.xml".
TEST(DanfceLayout, TrocoDoDocumentoOuDoComponenteETituloDaImpressao)
{
  TNFe n;
  danfe::Autorizada(n);
  n.pag.vTroco = Currency(0);
  TKitNFeDANFCeFortes d = Layout(302, true);
  EXPECT_FALSE(danfe::TextoDoPdf(Pdf(d, n)).contains(QStringLiteral("Troco")));
  d.vTroco = 2.5;
  EXPECT_TRUE(danfe::TextoDoPdf(Pdf(d, n)).contains(QStringLiteral("Troco R$ 2,50")));
  n.pag.vTroco = Currency(6.6);
  const QString t = danfe::TextoDoPdf(Pdf(d, n));
  EXPECT_TRUE(t.contains(QStringLiteral("Troco R$ 6,60")));
  EXPECT_FALSE(t.contains(QStringLiteral("2,50")));

  const QString chave = ExtrairChaveAcesso(n.infNFe.ID);
  EXPECT_EQ(d.TituloImpressao(n, false), chave + QStringLiteral("-nfe.xml"));
  EXPECT_EQ(d.TituloImpressao(n, true), chave + QStringLiteral("-cancelado-nfe.xml"));
  EXPECT_EQ(TKitNFeDANFCeFortes::NomeArquivoPadrao(n), chave + QStringLiteral("-nfe.pdf"));
  d.SetNomeDocumento(QStringLiteral("cupom-102"));
  EXPECT_EQ(d.TituloImpressao(n, true), d.NomeDocumento());
  EXPECT_TRUE(d.NomeDocumento().startsWith(QStringLiteral("cupom-102")));
}

// The printer and copies of a print run: chosen only when copies are asked for.
TEST(DanfceLayout, ImpressoraECopiasDoComponente)
{
  const struct {
    int copias;
    const char* impressora;
    const char* escolhida;
    int feitas;
  } casos[] = {{0, "Balcao", "", 1}, {2, "Balcao", "Balcao", 2}, {1, "", "", 1}, {3, "", "", 3}};
  for (const auto& c : casos) {
    TKitNFeDANFCeFortes d;
    d.SetNumCopias(c.copias);
    d.Impressora = QString::fromUtf8(c.impressora);
    const TDFeReportFortes::AjusteImpressao a = TDFeReportFortes::AjustarReport(d);
    EXPECT_EQ(a.Impressora, QString::fromUtf8(c.escolhida)) << c.copias << " " << c.impressora;
    EXPECT_EQ(a.Copias, c.feitas) << c.copias << " " << c.impressora;
  }
}

// The component's options: items off prints the receipt summarised, the trade name only when asked for,
// and the final blank as high as EspacoFinal, on both receipts.
TEST(DanfceLayout, ItensNomeFantasiaEEspacoFinalDoComponente)
{
  {
    // What the component starts with: the logo's size and the items' monospaced 7-point font.
    const TKitNFeDANFCeFortes padrao;
    EXPECT_EQ(padrao.TamanhoLogoHeight, 50);
    EXPECT_EQ(padrao.TamanhoLogoWidth, 77);
    EXPECT_EQ(padrao.FonteLinhaItem.Familia, QStringLiteral("Liberation Mono"));
    EXPECT_DOUBLE_EQ(padrao.FonteLinhaItem.Pontos(), 7);
    EXPECT_FALSE(padrao.FonteLinhaItem.Negrito);
  }
  TNFe n;
  danfe::Autorizada(n);
  TKitNFeDANFCeFortes d = Layout(302, true);
  d.ImprimeItens = false;
  const QString t = danfe::TextoDoPdf(Pdf(d, n));
  EXPECT_FALSE(t.contains(QStringLiteral("Refrigerante")));
  EXPECT_FALSE(t.contains(QStringLiteral("Vl Total")));
  EXPECT_TRUE(danfe::NaOrdem(t, {QStringLiteral("VALOR TOTAL R$ 53,40"), QStringLiteral("Troco R$ 6,60")}));
  for (const bool fantasia : {true, false}) {
    d.ImprimeNomeFantasia = fantasia;
    auto r = d.MontarVenda(n, false);
    EXPECT_EQ(r.ObjetoPorNome(QStringLiteral("lNomeFantasia")) != nullptr, fantasia);
  }
  d.EspacoFinal = 96;
  auto venda = d.MontarVenda(n, false);
  auto cancelamento = d.MontarCancelamento(n);
  ASSERT_NE(venda.BandaPorNome(QStringLiteral("pGapEspacofinalVenda")), nullptr);
  ASSERT_NE(cancelamento.BandaPorNome(QStringLiteral("pGapEspacofinalCancelamento")), nullptr);
  EXPECT_NEAR(venda.BandaPorNome(QStringLiteral("pGapEspacofinalVenda"))->Altura, 25.4, 1e-6);
  EXPECT_NEAR(cancelamento.BandaPorNome(QStringLiteral("pGapEspacofinalCancelamento"))->Altura, 25.4, 1e-6);
}

// Another scale asked for resizes the layout's own fonts, value columns and QR box from 96 pixels per inch;
// the items' font, the final blank and the paper stay as set. Without the request the scale is ignored.
TEST(DanfceLayout, OutraEscalaRedimensionaOLayout)
{
  TNFe n;
  danfe::Autorizada(n);
  const TKitNFeDANFCeFortes base = Layout(302, true);
  auto vendaBase = base.MontarVenda(n, false);
  auto cancBase = base.MontarCancelamento(n);
  const struct {
    bool alterar;
    int escala;
    double fator;
  } casos[] = {{false, 192, 1}, {true, 192, 2}, {true, 96, 1}, {true, 120, 1.25}};
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.alterar << " " << c.escala);
    TKitNFeDANFCeFortes d = Layout(302, true);
    d.AlterarEscalaPadrao = c.alterar;
    d.NovaEscala = c.escala;
    auto venda = d.MontarVenda(n, false);
    auto canc = d.MontarCancelamento(n);
    const auto objeto = [](bv::report::Relatorio& r, const char* nome) {
      const bv::report::Objeto* o = r.ObjetoPorNome(QLatin1String(nome));
      EXPECT_NE(o, nullptr) << nome;
      return o ? *o : bv::report::Objeto{};
    };
    for (const char* texto : {"lNomeFantasia", "rlbMsgDANFe", "lTitConsulteChave", "lSistema"})
      EXPECT_DOUBLE_EQ(objeto(venda, texto).TamanhoFonte, objeto(vendaBase, texto).TamanhoFonte * c.fator) << texto;
    EXPECT_DOUBLE_EQ(objeto(canc, "lNomeFantasiaCanc").TamanhoFonte,
                     objeto(cancBase, "lNomeFantasiaCanc").TamanhoFonte * c.fator);
    EXPECT_DOUBLE_EQ(objeto(venda, "mLinhaItem").TamanhoFonte, objeto(vendaBase, "mLinhaItem").TamanhoFonte);
    EXPECT_NEAR(objeto(venda, "rlbTotalValorValor").Area.width(),
                objeto(vendaBase, "rlbTotalValorValor").Area.width() * c.fator, 1e-9);
    EXPECT_NEAR(objeto(canc, "imgQRCodeCanc").Area.width(), objeto(cancBase, "imgQRCodeCanc").Area.width() * c.fator,
                1e-9);
    EXPECT_NEAR(venda.BandaPorNome(QStringLiteral("pGapEspacofinalVenda"))->Altura,
                vendaBase.BandaPorNome(QStringLiteral("pGapEspacofinalVenda"))->Altura, 1e-9);
    EXPECT_EQ(d.LarguraPapelMm(), 80);
  }
}

// The tax authority's message to the taxpayer: after the homologation lines of the sale receipt, in the
// side column or under the consumer, and at the end of the cancellation receipt's fiscal block.
TEST(DanfceLayout, MensagemDoFiscoNosDoisRecibos)
{
  TNFe n;
  danfe::Autorizada(n);
  n.procNFe.xMsg = QStringLiteral("Obrigado por exigir a nota");
  for (const bool lateral : {true, false}) {
    TKitNFeDANFCeFortes d = Layout(302, lateral);
    EXPECT_TRUE(danfe::NaOrdem(danfe::TextoDoPdf(Pdf(d, n)), {QStringLiteral("SEM VALOR FISCAL"), Chave(n),
                                                            QStringLiteral("Obrigado por exigir a nota")}))
        << lateral;
  }
  TKitNFeDANFCeFortes d = Layout(302, true);
  EXPECT_TRUE(danfe::NaOrdem(danfe::TextoDoPdf(Pdf(d, n, true)), {QStringLiteral("CHAVE DE ACESSO"), Chave(n),
                                                                QStringLiteral("Obrigado por exigir a nota"),
                                                                QStringLiteral("Consulta via leitor de QR Code")}));
}

TEST(DanfceLayout, ContingenciaNaoEnviadaEResumida)
{
  TNFe n;
  danfe::Autorizada(n);
  n.Ide.tpAmb = taProducao;
  n.Ide.tpEmis = teOffLine;
  n.procNFe.nProt.clear();
  n.procNFe.cStat = 0;
  n.infNFeSupl.qrCode = QStringLiteral("https://www.nfce.fazenda.sp.gov.br/qrcode?p=%1|2|1|10|53.40|6a6b|1|abcdef")
                            .arg(ExtrairChaveAcesso(n.infNFe.ID));
  n.Dest.CNPJCPF.clear();
  TKitNFeDANFCeFortes d = Layout(302, true);
  QByteArray pdf = Pdf(d, n);
  QString t = danfe::TextoDoPdf(pdf);
  EXPECT_TRUE(danfe::NaOrdem(t, {QStringLiteral("EMITIDA EM CONTINGÊNCIA"), QStringLiteral("Pendente de Autorização"),
                                 QStringLiteral("Refrigerante"), Chave(n)}));
  EXPECT_TRUE(t.contains(QStringLiteral("Via Empresa")));
  EXPECT_TRUE(t.contains(QStringLiteral("CONSUMIDOR NÃO IDENTIFICADO")));
  EXPECT_FALSE(t.contains(QStringLiteral("Maria da Silva")));
  EXPECT_FALSE(t.contains(QStringLiteral("Protocolo de Autorização")));
  EXPECT_FALSE(t.contains(QStringLiteral("HOMOLOGAÇÃO")));
  EXPECT_EQ(danfe::QrCodesDoPdf(pdf), QStringList{n.infNFeSupl.qrCode});

  // Issued normally but never answered: the key gives way to the notice.
  n.Ide.tpEmis = teNormal;
  d.ViaConsumidor = true;
  t = danfe::TextoDoPdf(Pdf(d, n));
  EXPECT_TRUE(t.contains(QStringLiteral("NFC-E NÃO ENVIADA PARA SEFAZ")));
  EXPECT_FALSE(t.contains(Chave(n)));
  EXPECT_TRUE(t.contains(QStringLiteral("Via Consumidor")));

  // Summarised: no item lines, every total and payment.
  QBuffer b;
  b.open(QIODevice::WriteOnly);
  d.ImprimirDANFEResumidoPDF(b, &n);
  t = danfe::TextoDoPdf(b.data());
  EXPECT_FALSE(t.contains(QStringLiteral("Refrigerante")));
  EXPECT_FALSE(t.contains(QStringLiteral("Vl Total")));
  EXPECT_TRUE(danfe::NaOrdem(t, {QStringLiteral("VALOR TOTAL R$ 53,40"), QStringLiteral("Troco R$ 6,60")}));
}

// The side column beside the QR code: each text in its own weight (consumer, name, number, protocol, date and the
// contingency lines bold; the address and the fiscal message regular), one under another without overlapping,
// a blank one leaving no gap.
TEST(DanfceLayout, ColunaAoLadoDoQrCodeComOPesoDeCadaTexto)
{
  const struct {
    const char* caso;
    bool pendente; // a contingency document in homologation, not authorised yet
  } casos[] = {{"authorised", false}, {"pending offline in homologation", true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    TNFe n;
    danfe::Autorizada(n);
    n.Dest.EnderDest.xLgr = QStringLiteral("Rua das Palmeiras");
    n.Dest.EnderDest.nro = QStringLiteral("45");
    n.Ide.tpAmb = c.pendente ? taHomologacao : taProducao;
    if (c.pendente) {
      n.Ide.tpEmis = teOffLine;
      n.procNFe.nProt.clear();
    }
    TKitNFeDANFCeFortes d = Layout(302, true);
    auto r = d.MontarVenda(n, false);
    const auto p = bv::report::Prepara(r);
    ASSERT_EQ(p.Paginas.size(), 1u);
    const bv::report::ItemPreparado* qr = nullptr;
    std::vector<const bv::report::ItemPreparado*> coluna;
    for (const auto& it : p.Paginas[0].Itens) {
      if (it.Tipo == bv::report::TipoObjeto::QrCode) qr = &it;
      else if (qr && it.Tipo == bv::report::TipoObjeto::Memo && it.Area.left() > qr->Area.right()) coluna.push_back(&it);
    }
    ASSERT_NE(qr, nullptr);
    std::vector<std::pair<QString, bool>> esperados{{QStringLiteral("CONSUMIDOR CPF: 123.456.789-09"), true},
                                                    {QStringLiteral("Maria da Silva"), true},
                                                    {QStringLiteral("Rua das Palmeiras 45"), false},
                                                    {QStringLiteral("NFC-e nº 000000102 "), true}};
    if (c.pendente) {
      esperados.push_back({QStringLiteral("EMITIDA EM CONTINGÊNCIA"), true});
      esperados.push_back({QStringLiteral("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO"), false});
    } else {
      esperados.push_back({QStringLiteral("Protocolo de Autorização: 333250000012345"), true});
      esperados.push_back({QStringLiteral("Data de Autorização 10/03/2025 14:30:09"), true});
    }
    ASSERT_EQ(coluna.size(), esperados.size());
    for (size_t i = 0; i < coluna.size(); ++i) {
      SCOPED_TRACE(esperados[i].first.toStdString());
      ASSERT_FALSE(coluna[i]->Linhas.isEmpty());
      EXPECT_EQ(coluna[i]->Linhas.join(u' ').left(esperados[i].first.size()), esperados[i].first);
      EXPECT_EQ(coluna[i]->Negrito, esperados[i].second);
      if (i > 0) EXPECT_NEAR(coluna[i]->Area.top(), coluna[i - 1]->Area.bottom(), 1e-6);
    }
  }
}

// A document never answered prints the notice in red in place of the key, on both receipts (the sale
// receipt only when issued normally); every other text stays black. Homologation and contingency put a
// silver background behind the banner's lines, across its whole width; a normal authorised sale has none.
TEST(DanfceLayout, AvisoDeNaoEnviadaEmVermelhoEFundoPrataDoBanner)
{
  const QString aviso = QStringLiteral("NFC-E NÃO ENVIADA PARA SEFAZ");
  const QColor prata(0xC0, 0xC0, 0xC0);
  struct Caso {
    const char* nome;
    TKitTipoAmbiente amb;
    TKitTipoEmissao emis;
    int cStat;
    bool avisoVenda, avisoCancelamento, fundo;
  } casos[] = {
      {"nunca respondida", taProducao, teNormal, 0, true, true, false},
      {"autorizada", taProducao, teNormal, 100, false, false, false},
      {"homologação", taHomologacao, teNormal, 100, false, false, true},
      {"contingência pendente", taProducao, teOffLine, 0, false, true, true},
  };
  for (const auto& c : casos)
    for (const bool lateral : {true, false}) {
      SCOPED_TRACE(c.nome);
      SCOPED_TRACE(lateral);
      TNFe n;
      danfe::Autorizada(n);
      n.Ide.tpAmb = c.amb;
      n.Ide.tpEmis = c.emis;
      n.procNFe.cStat = c.cStat;
      if (c.cStat == 0) n.procNFe.nProt.clear();
      TKitNFeDANFCeFortes d = Layout(302, lateral);
      for (const bool cancelamento : {false, true}) {
        SCOPED_TRACE(cancelamento);
        auto r = cancelamento ? d.MontarCancelamento(n) : d.MontarVenda(n, false);
        const auto p = bv::report::Prepara(r);
        ASSERT_EQ(p.Paginas.size(), 1u);
        const bool comAviso = cancelamento ? c.avisoCancelamento : c.avisoVenda;
        int chaves = 0, avisos = 0, fundos = 0;
        const bv::report::ItemPreparado* banner = nullptr;
        const bv::report::ItemPreparado* fundo = nullptr;
        for (const auto& it : p.Paginas[0].Itens) {
          if (it.Tipo == bv::report::TipoObjeto::Retangulo && it.Fundo.isValid()) {
            ++fundos;
            fundo = &it;
            EXPECT_EQ(it.Fundo, prata);
            EXPECT_EQ(it.Espessura, 0);
          }
          if (it.Tipo != bv::report::TipoObjeto::Texto && it.Tipo != bv::report::TipoObjeto::Memo) continue;
          const bool eAviso = it.Linhas == QStringList{aviso};
          avisos += eAviso;
          chaves += it.Linhas == QStringList{Chave(n)};
          EXPECT_EQ(it.Cor, eAviso ? QColor(Qt::red) : QColor(Qt::black)) << it.Linhas.join('|').toStdString();
          if (eAviso) EXPECT_FALSE(it.Negrito);
          if (!cancelamento && !it.Linhas.isEmpty() && it.Linhas[0].startsWith(QStringLiteral("EMITIDA EM")) && !banner)
            banner = &it;
        }
        EXPECT_EQ(avisos, comAviso ? 1 : 0);
        EXPECT_EQ(chaves, comAviso ? 0 : 1);
        EXPECT_EQ(fundos, !cancelamento && c.fundo ? 1 : 0);
        if (!fundo) continue;
        ASSERT_NE(banner, nullptr);
        EXPECT_GE(banner->Linhas.size(), 2);
        EXPECT_EQ(fundo->Area, banner->Area) << "behind the banner's lines, across its width";
        EXPECT_LT(fundo - p.Paginas[0].Itens.data(), banner - p.Paginas[0].Itens.data()) << "drawn under the text";
      }
    }
}

// A document without its QR code and consultation address takes those of the NF-e component the layout
// is linked to, on the sale receipt and on the cancellation receipt; unlinked, it has none to take.
TEST(DanfceLayout, SemQrCodeNemEnderecoOsDoComponente)
{
  struct Componente : TKitNFeVinculoDANFE {
    int QuantidadeNFe() override { return 0; }
    const TNFe& NFeDaLista(int) override { throw std::out_of_range("sem notas"); }
    TEventoNFe* EventoDANFE() override { return nullptr; }
    const TInutilizacaoDANFE* InutilizacaoDANFE() override { return nullptr; }
    QString URLConsultaNFCeDANFE(int CUF, TKitTipoAmbiente, double) override
    {
      return QStringLiteral("https://consulta.exemplo/nfce/%1").arg(CUF);
    }
    QString URLQRCodeDANFE(const TNFe& n) override
    {
      return QStringLiteral("https://qr.exemplo/?p=") + ExtrairChaveAcesso(n.infNFe.ID);
    }
    QString ChaveContingenciaDANFE(const TNFe&) override { return {}; }
  } componente;
  TNFe n;
  danfe::Autorizada(n);
  n.infNFeSupl.qrCode.clear();
  n.infNFeSupl.urlChave.clear();
  const QString qr = QStringLiteral("https://qr.exemplo/?p=") + ExtrairChaveAcesso(n.infNFe.ID);
  const QString url = QStringLiteral("https://consulta.exemplo/nfce/%1").arg(n.Ide.cUF);
  for (const bool cancelamento : {false, true}) {
    SCOPED_TRACE(cancelamento);
    TKitNFeDANFCeFortes d = Layout(302, true);
    d.SetKitNFe(&componente);
    const QByteArray pdf = Pdf(d, n, cancelamento);
    EXPECT_EQ(danfe::QrCodesDoPdf(pdf), QStringList{qr});
    EXPECT_TRUE(danfe::TextoDoPdf(pdf).contains(url)) << danfe::TextoDoPdf(pdf).toStdString();
    d.SetKitNFe(nullptr);
    EXPECT_FALSE(danfe::TextoDoPdf(Pdf(d, n, cancelamento)).contains(url));
  }
}

// The QR code holds the document's text without the blanks around it; a text of blanks alone is none, and the
// linked component's is printed.
TEST(DanfceLayout, TextoDoQrCodeSemBrancosEmVolta)
{
  struct Componente : TKitNFeVinculoDANFE {
    int QuantidadeNFe() override { return 0; }
    const TNFe& NFeDaLista(int) override { throw std::out_of_range("sem notas"); }
    TEventoNFe* EventoDANFE() override { return nullptr; }
    const TInutilizacaoDANFE* InutilizacaoDANFE() override { return nullptr; }
    QString URLConsultaNFCeDANFE(int, TKitTipoAmbiente, double) override { return {}; }
    QString URLQRCodeDANFE(const TNFe&) override { return QStringLiteral("https://qr.exemplo/componente"); }
    QString ChaveContingenciaDANFE(const TNFe&) override { return {}; }
  } componente;
  TNFe n;
  danfe::Autorizada(n);
  const QString qr = n.infNFeSupl.qrCode;
  const struct {
    QString texto, impresso;
  } casos[] = {{QStringLiteral(" \n") + qr + QStringLiteral(" \r\n"), qr},
               {QStringLiteral(" \t "), QStringLiteral("https://qr.exemplo/componente")}};
  TKitNFeDANFCeFortes d = Layout(302, true);
  d.SetKitNFe(&componente);
  for (const auto& c : casos) {
    n.infNFeSupl.qrCode = c.texto;
    EXPECT_EQ(d.TextoQRCode(n), c.impresso);
    EXPECT_EQ(danfe::QrCodesDoPdf(Pdf(d, n)), QStringList{c.impresso});
  }
}

// The footer: the observations, then the tributes, then the credit line; no tributes line when none is printed.
TEST(DanfceLayout, RodapeComObservacoesTributosESistema)
{
  TNFe n;
  danfe::Autorizada(n);
  n.InfAdic.infCpl = QStringLiteral("Volte sempre");
  n.Total.ICMSTot.vTotTrib = Currency(7.5);
  const struct {
    TpcnTributos tributos;
    const char* texto; // empty: no tributes line
  } casos[] = {
      {trbNormal, "Tributos Totais Incidentes(Lei Federal 12.741/12): R$ 7,50"},
      {trbSeparadamente, "Tributos Incidentes Lei Federal 12.741/12 - Total R$ 3,00 Federal R$ 1,00 Estadual R$ 2,00 "
                         "Municipal R$ 0,00"},
      {trbNenhum, ""},
  };
  for (const auto& c : casos)
    for (const bool lateral : {true, false}) {
      SCOPED_TRACE(c.texto);
      SCOPED_TRACE(lateral);
      TKitNFeDANFCeFortes d = Layout(302, lateral);
      d.ImprimeTributos = c.tributos;
      d.vTribFed = 1;
      d.vTribEst = 2;
      const QString t = danfe::TextoDoPdf(Pdf(d, n));
      if (*c.texto)
        EXPECT_TRUE(danfe::NaOrdem(t, {Chave(n), QStringLiteral("Volte sempre"), QString::fromUtf8(c.texto),
                                       QStringLiteral("TaliscopePDV")}));
      else
        EXPECT_TRUE(danfe::NaOrdem(t, {Chave(n), QStringLiteral("Volte sempre"), QStringLiteral("TaliscopePDV")}));
      EXPECT_EQ(t.contains(QStringLiteral("Tributos")), *c.texto != 0);
    }
}

TEST(DanfceLayout, DescontoFreteEAcrescimoDoItem)
{
  TNFe n;
  danfe::Autorizada(n);
  auto& p = n.Det[1]->Prod;
  p.vDesc = Currency(1.5);
  p.vFrete = Currency(2);
  n.Total.ICMSTot.vDesc = Currency(1.5);
  n.Total.ICMSTot.vFrete = Currency(2);
  n.Total.ICMSTot.vNF = Currency(53.9);
  TKitNFeDANFCeFortes d = Layout(302, true);
  const QString t = danfe::TextoDoPdf(Pdf(d, n));
  EXPECT_TRUE(danfe::NaOrdem(t, {QStringLiteral("Refrigerante"), QStringLiteral("Desconto -1,50"), QStringLiteral("Frete +2,00"),
                                 QStringLiteral("Valor Líquido 14,00"), QStringLiteral("Descontos R$ -1,50"),
                                 QStringLiteral("Frete R$ +2,00"), QStringLiteral("VALOR A PAGAR R$ 53,90")}));
  // the discount band loses its net line when freight follows
  EXPECT_EQ(t.count(QStringLiteral("Valor Líquido")), 1);
  // Switched off, the item's bands go and the totals stay.
  d.ImprimeDescAcrescItem = false;
  const QString sem = danfe::TextoDoPdf(Pdf(d, n));
  EXPECT_FALSE(sem.contains(QStringLiteral("Valor Líquido")));
  EXPECT_FALSE(sem.contains(QStringLiteral("Desconto -1,50")));
  EXPECT_TRUE(danfe::NaOrdem(sem, {QStringLiteral("Descontos R$ -1,50"), QStringLiteral("Frete R$ +2,00")}));
  d.ImprimeDescAcrescItem = true;

  // Insurance and other charges: the item's surcharge band and the total's; without any adjustment there is
  // no amount to pay line.
  TNFe a;
  danfe::Autorizada(a);
  EXPECT_FALSE(danfe::TextoDoPdf(Pdf(d, a)).contains(QStringLiteral("VALOR A PAGAR")));
  // A discount of the total alone gives the amount to pay too.
  TNFe s;
  danfe::Autorizada(s);
  s.Total.ICMSTot.vDesc = Currency(1);
  s.Total.ICMSTot.vNF = Currency(52.4);
  EXPECT_TRUE(danfe::TextoDoPdf(Pdf(d, s)).contains(QStringLiteral("VALOR A PAGAR R$ 52,40")));
  a.Det[0]->Prod.vSeg = Currency(0.5);
  a.Det[0]->Prod.vOutro = Currency(1);
  a.Total.ICMSTot.vSeg = Currency(0.5);
  a.Total.ICMSTot.vOutro = Currency(1);
  a.Total.ICMSTot.vNF = Currency(54.9);
  const QString u = danfe::TextoDoPdf(Pdf(d, a));
  EXPECT_TRUE(danfe::NaOrdem(u, {QStringLiteral("Acréscimo +1,50"), QStringLiteral("Valor Líquido 41,40"),
                                 QStringLiteral("Refrigerante"), QStringLiteral("Acréscimos R$ +1,50"),
                                 QStringLiteral("VALOR A PAGAR R$ 54,90")}))
      << u.toStdString();
  EXPECT_FALSE(u.contains(QStringLiteral("Descontos R$")));
  EXPECT_FALSE(u.contains(QStringLiteral("Frete")));

  // A discount alone keeps its net line; freight with other charges leaves the net line to the last band,
  // which counts the discount, the freight and the charges.
  TNFe b;
  danfe::Autorizada(b);
  b.Det[0]->Prod.vDesc = Currency(1);
  auto& q = b.Det[1]->Prod;
  q.vDesc = Currency(0.5);
  q.vFrete = Currency(2);
  q.vOutro = Currency(1);
  const QString v = danfe::TextoDoPdf(Pdf(d, b));
  EXPECT_TRUE(danfe::NaOrdem(v, {QStringLiteral("Desconto -1,00"), QStringLiteral("Valor Líquido 38,90"),
                                 QStringLiteral("Refrigerante"), QStringLiteral("Desconto -0,50"),
                                 QStringLiteral("Frete +2,00"), QStringLiteral("Acréscimo +1,00"),
                                 QStringLiteral("Valor Líquido 16,00")}))
      << v.toStdString();
  EXPECT_EQ(v.count(QStringLiteral("Valor Líquido")), 2);
  {
    // The discount and surcharge bands in the items' font, the freight band in the receipt's.
    d.FonteLinhaItem = {QStringLiteral("Liberation Mono"), 10 / 0.75, false};
    auto r = d.MontarVenda(b, false);
    const struct {
      const char* objeto;
      const char* fonte;
      double pontos;
    } fontes[] = {{"rlbDescItemTitulo", "Liberation Mono", 10},   {"rlbDescItemValor", "Liberation Mono", 10},
                  {"rlbFreteItemTitulo", "Liberation Sans", 6.75}, {"rlbFreteItemValor", "Liberation Sans", 6.75},
                  {"rlbOutroItemTitulo", "Liberation Mono", 10},  {"rlbOutroItemValor", "Liberation Mono", 10}};
    for (const auto& f : fontes) {
      const bv::report::Objeto* o = r.ObjetoPorNome(QLatin1String(f.objeto));
      ASSERT_NE(o, nullptr) << f.objeto;
      EXPECT_EQ(o->Fonte, QLatin1String(f.fonte)) << f.objeto;
      EXPECT_DOUBLE_EQ(o->TamanhoFonte, f.pontos) << f.objeto;
    }
    d.FonteLinhaItem = TKitNFeDANFCeFortes().FonteLinhaItem;
  }

  // A discount with other charges and no freight: the net line only after the surcharge.
  TNFe o;
  danfe::Autorizada(o);
  o.Det[0]->Prod.vDesc = Currency(1);
  o.Det[0]->Prod.vOutro = Currency(1);
  const QString w = danfe::TextoDoPdf(Pdf(d, o));
  EXPECT_TRUE(danfe::NaOrdem(w, {QStringLiteral("Desconto -1,00"), QStringLiteral("Acréscimo +1,00"),
                                 QStringLiteral("Valor Líquido 39,90")}))
      << w.toStdString();
  EXPECT_EQ(w.count(QStringLiteral("Valor Líquido")), 1);
}

TEST(DanfceLayout, ReciboDeCancelamento)
{
  TNFe n;
  danfe::Autorizada(n);
  n.InfAdic.infCpl = QStringLiteral("Obrigado|Volte sempre");
  TKitNFeDANFCeFortes d = Layout(302, true);
  d.Cancelada = true;
  const QByteArray pdf = Pdf(d, n, true);
  const QString t = danfe::TextoDoPdf(pdf);
  EXPECT_TRUE(danfe::NaOrdem(t, {QStringLiteral("Bom Preco"), QStringLiteral("CNPJ:11222333000181 IE:111222333444"),
                                 QStringLiteral("DOCUMENTO CANCELADO"),
                                 QStringLiteral("AREA DE MENSAGEM DE INTERESSE DO CONTRIBUINTE"), QStringLiteral("Obrigado"),
                                 QStringLiteral("Volte sempre"), QStringLiteral("CONSUMIDOR CPF: 123.456.789-09 Maria da Silva"),
                                 QStringLiteral("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"),
                                 QStringLiteral("Número 000000102 - Série 001"), QStringLiteral("Via Estabelecimento"),
                                 QStringLiteral("CHAVE DE ACESSO"), Chave(n), QStringLiteral("NFC-e CANCELADA"),
                                 QStringLiteral("Consulta via leitor de QR Code"),
                                 QStringLiteral("Protocolo de Autorização: 333250000012345 10/03/2025 14:30:09")}));
  EXPECT_FALSE(t.contains(QStringLiteral("Refrigerante")));
  EXPECT_EQ(danfe::QrCodesDoPdf(pdf), QStringList{n.infNFeSupl.qrCode});
  // The notice only when the caller marks the document cancelled.
  d.Cancelada = false;
  EXPECT_FALSE(danfe::TextoDoPdf(Pdf(d, n, true)).contains(QStringLiteral("NFC-e CANCELADA")));
  d.Cancelada = true;
  // The component's page margins, the inner millimetre of its bands on each side.
  const auto r = d.MontarCancelamento(n);
  EXPECT_EQ(r.Formato.MargemSuperior, 2);
  EXPECT_EQ(r.Formato.MargemInferior, 2);
  EXPECT_EQ(r.Formato.MargemEsquerda, 2);
  EXPECT_EQ(r.Formato.MargemDireita, 2);

  // Each block opens with a line two pixels thick; the taxpayer's block, and its line, only with a text for it.
  const struct {
    const char* infCpl;
    int linhas;
    bool bloco;
  } blocos[] = {{"Obrigado", 7, true}, {"", 6, false}};
  for (const auto& b : blocos) {
    SCOPED_TRACE(b.infCpl);
    n.InfAdic.infCpl = QString::fromUtf8(b.infCpl);
    auto c = d.MontarCancelamento(n);
    int linhas = 0;
    for (const bv::report::Banda* banda : c.TodasAsBandas())
      for (const auto& o : banda->Objetos)
        if (o.Tipo == bv::report::TipoObjeto::Linha) {
          ++linhas;
          EXPECT_NEAR(o.Espessura, TDFeReportFortes::PxParaMm(2), 1e-9) << o.Nome.toStdString();
        }
    EXPECT_EQ(linhas, b.linhas);
    EXPECT_EQ(danfe::TextoDoPdf(Pdf(d, n, true)).contains(QStringLiteral("AREA DE MENSAGEM DE INTERESSE DO CONTRIBUINTE")),
              b.bloco);
  }
}

// The cancellation receipt's emitter documents: the CNPJ as stored, then the state and the municipal
// registrations each only when there is one.
TEST(DanfceLayout, DocumentosDoEmitenteNoReciboDeCancelamento)
{
  const struct {
    const char *ie, *im, *texto;
  } casos[] = {{"111222333444", "", "CNPJ:11222333000181 IE:111222333444"},
               {"111222333444", "98765", "CNPJ:11222333000181 IE:111222333444 IM:98765"},
               {"", "98765", "CNPJ:11222333000181 IM:98765"},
               {"", "", "CNPJ:11222333000181"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    TNFe n;
    danfe::Autorizada(n);
    n.Emit.IE = QString::fromLatin1(c.ie);
    n.Emit.IM = QString::fromLatin1(c.im);
    TKitNFeDANFCeFortes d = Layout(302, true);
    auto r = d.MontarCancelamento(n);
    const bv::report::Objeto* o = r.ObjetoPorNome(QStringLiteral("lEmitCNPJ_IE_IM_Camc"));
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->Texto, QString::fromLatin1(c.texto));
  }
}

// The cancellation receipt's consumer line (the name after the document), its fiscal message by environment
// and kind of issue, and its copy.
TEST(DanfceLayout, ConsumidorMensagemEViaDoReciboDeCancelamento)
{
  const struct {
    const char* nome;
    const char* cpf;
    const char* estrangeiro;
    TKitTipoAmbiente amb;
    TKitTipoEmissao emis;
    bool viaConsumidor;
    const char* consumidor;
    const char* mensagem; // "-": no message printed
    const char* via;
  } casos[] = {
      {"foreign", "", "AB123", taHomologacao, teNormal, false, "CONSUMIDOR ID Estrangeiro: AB123 Maria da Silva",
       "EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL", "Via Estabelecimento"},
      {"foreign with a CPF", "12345678909", "AB123", taProducao, teNormal, false,
       "CONSUMIDOR ID Estrangeiro: AB123 Maria da Silva", "-", "Via Estabelecimento"},
      {"company", "11222333000181", "", taProducao, teOffLine, true,
       "CONSUMIDOR CNPJ: 11.222.333/0001-81 Maria da Silva", "EMITIDA EM CONTINGÊNCIA", "Via Consumidor"},
      {"unidentified", "", "", taProducao, teNormal, false, "CONSUMIDOR NÃO IDENTIFICADO", "-", "Via Estabelecimento"},
      {"homologation in contingency", "", "", taHomologacao, teOffLine, false, "CONSUMIDOR NÃO IDENTIFICADO",
       "EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL", "Via Estabelecimento"},
      {"twelve characters", " 112223330001 ", "", taProducao, teNormal, false,
       "CONSUMIDOR CNPJ: 112223330001 Maria da Silva", "-", "Via Estabelecimento"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    TNFe n;
    danfe::Autorizada(n);
    n.Dest.CNPJCPF = QString::fromUtf8(c.cpf);
    n.Dest.idEstrangeiro = QString::fromUtf8(c.estrangeiro);
    n.Ide.tpAmb = c.amb;
    n.Ide.tpEmis = c.emis;
    TKitNFeDANFCeFortes d = Layout(302, true);
    d.ViaConsumidor = c.viaConsumidor;
    auto r = d.MontarCancelamento(n);
    const auto texto = [&r](const char* objeto) {
      const bv::report::Objeto* o = r.ObjetoPorNome(QString::fromLatin1(objeto));
      return o ? o->Texto : QStringLiteral("-");
    };
    EXPECT_EQ(texto("lCPF_CNPJ_ID_Canc"), QString::fromUtf8(c.consumidor));
    EXPECT_EQ(texto("lMensagemFiscalCanc"), QString::fromUtf8(c.mensagem));
    EXPECT_EQ(texto("lEmissaoViaCanc"),
              QStringLiteral("Emissão ") +
                  bv::ToQDateTime(double(n.Ide.dEmi)).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) +
                  QStringLiteral(" - ") + QString::fromUtf8(c.via));
  }
}

// The consumer's address on both receipts: street, number, complement, district and town trimmed and joined by
// single blanks (the state left out), and no line at all when every part is blank.
TEST(DanfceLayout, EnderecoDoConsumidorNosDoisRecibos)
{
  const struct {
    const char *lgr, *nro, *cpl, *bairro, *mun, *texto; // "-": no address line
  } casos[] = {{" Rua B ", "5", " ", "Centro", " Santos ", "Rua B 5 Centro Santos"},
               {"Rua B", "", "fundos", "", "Santos", "Rua B fundos Santos"},
               {" ", "", "", " ", "", "-"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    TNFe n;
    danfe::Autorizada(n);
    auto& e = n.Dest.EnderDest;
    e.xLgr = QString::fromUtf8(c.lgr);
    e.nro = QString::fromUtf8(c.nro);
    e.xCpl = QString::fromUtf8(c.cpl);
    e.xBairro = QString::fromUtf8(c.bairro);
    e.xMun = QString::fromUtf8(c.mun);
    e.UF = QStringLiteral("SP");
    const auto texto = [](bv::report::Relatorio r, const char* objeto) {
      const bv::report::Objeto* o = r.ObjetoPorNome(QString::fromLatin1(objeto));
      return o ? o->Texto : QStringLiteral("-");
    };
    TKitNFeDANFCeFortes lateral = Layout(302, true), abaixo = Layout(302, false);
    EXPECT_EQ(texto(lateral.MontarVenda(n, false), "lEnderecoConsumidor1"), QString::fromUtf8(c.texto));
    EXPECT_EQ(texto(abaixo.MontarVenda(n, false), "lEnderecoConsumidor"), QString::fromUtf8(c.texto));
    EXPECT_EQ(texto(lateral.MontarCancelamento(n), "lEnderecoConsumidorCanc"), QString::fromUtf8(c.texto));
  }
}

TEST(DanfceLayout, ArquivoPdfComNomeSeguro)
{
  TNFe n;
  danfe::Autorizada(n);
  n.infNFe.ID = QStringLiteral("NFe35/../../x\r\n25");
  TKitNFeDANFCeFortes d = Layout(302, true);
  d.SetPathPDF(bvtest::TempDir() + QStringLiteral("/pdfs"));
  d.ImprimirDANFEPDF(&n);
  EXPECT_EQ(d.ArquivoPDF(), bvtest::TempDir() + QStringLiteral("/pdfs/35x25-nfe.pdf"));
  EXPECT_TRUE(QFile::exists(d.ArquivoPDF()));
  // The receipt's PDF names its creator, file or stream alike.
  QBuffer fluxo;
  fluxo.open(QIODevice::WriteOnly);
  d.ImprimirDANFEResumidoPDF(fluxo, &n);
  QFile copia(bvtest::TempDir() + QStringLiteral("/pdfs/fluxo.pdf"));
  ASSERT_TRUE(copia.open(QIODevice::WriteOnly));
  copia.write(fluxo.data());
  copia.close();
  for (const QString& arquivo : {d.ArquivoPDF(), copia.fileName()}) {
    const QStringList info = danfe::Executa(QStringLiteral("pdfinfo"), {arquivo}).split(QLatin1Char('\n'));
    EXPECT_EQ(info.filter(QRegularExpression(QStringLiteral("^Creator:\\s+Projeto Kit$"))).size(), 1)
        << info.join(QLatin1Char('|')).toStdString();
  }
  try {
    d.ImprimirDANFEPDF(nullptr);
    FAIL() << "no failure";
  } catch (const EKitDANFE& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Componente KitNFe não atribuído"));
  }
}

// The total counts the services with the products; a sale printed as cancelled says so after its key, beside
// the QR code or below the consumer.
TEST(DanfceLayout, ServicosNoTotalEVendaImpressaComoCancelada)
{
  TNFe n;
  danfe::Autorizada(n);
  n.Total.ISSQNtot.vServ = Currency(2.5);
  for (const bool lateral : {true, false}) {
    SCOPED_TRACE(lateral);
    TKitNFeDANFCeFortes d = Layout(302, lateral);
    QString t = danfe::TextoDoPdf(Pdf(d, n));
    EXPECT_TRUE(t.contains(QStringLiteral("VALOR TOTAL R$ 55,90"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("NFC-e CANCELADA")));
    d.Cancelada = true;
    t = danfe::TextoDoPdf(Pdf(d, n));
    EXPECT_TRUE(danfe::NaOrdem(t, {Chave(n), QStringLiteral("NFC-e CANCELADA")})) << t.toStdString();
  }
}

// The number line whole: one line below the consumer, four lines in the side column, the copy text last
// while the document has no protocol.
TEST(DanfceLayout, ALinhaDoNumeroInteira)
{
  TNFe n;
  danfe::Autorizada(n);
  n.procNFe.nProt.clear();
  const QString data = bv::ToQDateTime(double(n.Ide.dEmi)).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
  const struct {
    bool lateral;
    const char* objeto;
    QString texto;
  } casos[] = {
      {false, "lNumeroSerie", QStringLiteral("NFC-e nº 000000102 Série 001 ") + data + QStringLiteral(" Via Empresa")},
      {true, "lNumeroSerie1",
       QStringLiteral("NFC-e nº 000000102 \nSérie 001 \n") + data + QStringLiteral("\n Via Empresa")},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.objeto);
    const TKitNFeDANFCeFortes d = Layout(302, c.lateral);
    bv::report::Relatorio r = d.MontarVenda(n, false);
    const bv::report::Objeto* o = r.ObjetoPorNome(QLatin1String(c.objeto));
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->Texto, c.texto);
  }
}

// The items' legend whole, its columns spread over the roll's width.
TEST(DanfceLayout, ALegendaDosItensInteira)
{
  TNFe n;
  danfe::Autorizada(n);
  const TKitNFeDANFCeFortes d = Layout(302, true);
  bv::report::Relatorio r = d.MontarVenda(n, false);
  const bv::report::Objeto* o = r.ObjetoPorNome(QStringLiteral("rlbLegenda"));
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->Texto.simplified(), QStringLiteral("# Cód Descrição Qtd Un Vl Unit. Vl Total"));
  EXPECT_GT(o->Texto.size(), QStringLiteral("# Cód Descrição Qtd Un Vl Unit. Vl Total").size()) << "spread";
}

// The cancellation receipt's own lines whole: its titles, the number, the consultation address and the
// protocol, with nothing after its blank when the protocol has no date.
TEST(DanfceLayout, AsLinhasDoReciboDeCancelamentoInteiras)
{
  TNFe n;
  danfe::Autorizada(n);
  n.procNFe.dhRecbto = 0;
  const TKitNFeDANFCeFortes d = Layout(302, true);
  bv::report::Relatorio r = d.MontarCancelamento(n);
  const std::pair<const char*, QString> linhas[] = {
      {"lTituloCanc", QStringLiteral("DANFE NFC-e - Documento Auxiliar\nda Nota Fiscal Eletrônica para Consumidor "
                                     "Final\nDOCUMENTO CANCELADO")},
      {"lNumeroSerieCanc", QStringLiteral("Número 000000102 - Série 001")},
      {"lTitConsulteChaveCanc", QStringLiteral("Consulte pela Chave de Acesso em ") + n.infNFeSupl.urlChave},
      {"lTitChaveCanc", QStringLiteral("CHAVE DE ACESSO")},
      {"lTitQRCanc", QStringLiteral("Consulta via leitor de QR Code")},
      {"lProtocoloCanc", QStringLiteral("Protocolo de Autorização: 333250000012345 ")},
  };
  for (const auto& [nome, texto] : linhas) {
    const bv::report::Objeto* o = r.ObjetoPorNome(QLatin1String(nome));
    ASSERT_NE(o, nullptr) << nome;
    EXPECT_EQ(o->Texto, texto) << nome;
  }
}

// The roll receipt is one page as long as its bands, past the 400 mm of a sheet too.
TEST(DanfceLayout, CupomLongoNumaSoPagina)
{
  TNFe n;
  danfe::Autorizada(n);
  for (int i = 0; i < 60; ++i) {
    auto* item = n.Det.New();
    item->Prod.nItem = 3 + i;
    item->Prod.cProd = QString::number(300 + i);
    item->Prod.xProd = QStringLiteral("Biscoito recheado %1").arg(i);
    item->Prod.uCom = QStringLiteral("UN");
    item->Prod.qCom = Currency(1);
    item->Prod.vUnCom = 2;
    item->Prod.vProd = Currency(2);
  }
  const TKitNFeDANFCeFortes d = Layout(302, true);
  bv::report::Relatorio r = d.MontarVenda(n, false);
  const auto p = bv::report::Prepara(r);
  ASSERT_EQ(p.Paginas.size(), 1u);
  EXPECT_GT(p.Paginas[0].Altura, 400);
}

// Without a document, one PDF per document of the linked NF-e component, in its order, each in the folder the
// component gives for it while the document index points at it; the index is back at 0 afterwards, also when
// a PDF cannot be written.
TEST(DanfceLayout, PdfDeCadaDocumentoDoComponente)
{
  struct Componente : TKitNFeVinculoDANFE {
    TNFe notas[2];
    QString bloqueada; // the number whose folder cannot be made
    int QuantidadeNFe() override { return 2; }
    const TNFe& NFeDaLista(int i) override { return notas[i]; }
    QString PathPDFDANFE(const QString& PastaInicial, const TNFe& n) override
    {
      const QString numero = QString::number(n.Ide.nNF);
      return PastaInicial + (numero == bloqueada ? QStringLiteral("arquivo/") : QString()) + numero;
    }
    TEventoNFe* EventoDANFE() override { return nullptr; }
    const TInutilizacaoDANFE* InutilizacaoDANFE() override { return nullptr; }
    QString URLConsultaNFCeDANFE(int, TKitTipoAmbiente, double) override { return {}; }
    QString URLQRCodeDANFE(const TNFe&) override { return {}; }
    QString ChaveContingenciaDANFE(const TNFe&) override { return {}; }
  } componente;
  danfe::Autorizada(componente.notas[0]);
  componente.notas[1] = componente.notas[0];
  componente.notas[1].Ide.nNF = 103;
  componente.notas[1].infNFe.ID = QStringLiteral("NFe35250311222333000181650070000001031123456780");
  const QString pasta = bvtest::TempDir() + QStringLiteral("/porDocumento/");
  ASSERT_TRUE(QDir().mkpath(pasta));
  QFile arquivo(pasta + QStringLiteral("arquivo"));
  ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
  arquivo.close();
  TKitNFeDANFCeFortes d = Layout(302, true);
  d.SetKitNFe(&componente);
  d.SetPathPDF(pasta);
  d.UsaSeparadorPathPDF = true;
  d.IndexImpressaoIndividual = 1;
  d.ImprimirDANFEPDF(nullptr);
  for (const TNFe& n : componente.notas) {
    const QString pdf = pasta + QString::number(n.Ide.nNF) + QLatin1Char('/') + TKitNFeDANFCeFortes::NomeArquivoPadrao(n);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(pdf);
    EXPECT_TRUE(danfe::TextoDoPdf(f.readAll()).contains(Chave(n))) << qPrintable(pdf);
  }
  EXPECT_EQ(d.ArquivoPDF(), pasta + QStringLiteral("103/") + TKitNFeDANFCeFortes::NomeArquivoPadrao(componente.notas[1]));
  EXPECT_EQ(d.IndexImpressaoIndividual, 0);

  componente.bloqueada = QStringLiteral("103");
  d.IndexImpressaoIndividual = 1;
  EXPECT_THROW(d.ImprimirDANFEPDF(nullptr), EKitDANFE);
  EXPECT_EQ(d.IndexImpressaoIndividual, 0);
}

// The PDF file's checks: a blank name, a name without folder, a folder that cannot be made.
TEST(DanfceLayout, ArquivoPdfRecusado)
{
  EXPECT_EQ(TDFeReportFortes::AjustarFiltroPDF(QStringLiteral("x.pdf")),
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("x.pdf")));
  const QString arquivo = bvtest::TempDir() + QStringLiteral("/um-arquivo");
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  const struct {
    QString nome, mensagem;
  } casos[] = {
      {QStringLiteral("  "), QStringLiteral("Erro ao gerar PDF. Arquivo não informado")},
      {arquivo + QStringLiteral("/sub/x.pdf"),
       QStringLiteral("Erro ao gerar PDF. Diretório: ") + arquivo + QStringLiteral("/sub não pode ser criado")},
  };
  for (const auto& c : casos) {
    try {
      TDFeReportFortes::AjustarFiltroPDF(c.nome);
      ADD_FAILURE() << "no failure for " << c.nome.toStdString();
    } catch (const EKitDANFE& e) {
      EXPECT_EQ(e.Message(), c.mensagem);
    }
  }
  // The receipt's own PDF meets the same refusal, and no file is named.
  TNFe n;
  danfe::Autorizada(n);
  TKitNFeDANFCeFortes d = Layout(302, true);
  d.SetPathPDF(arquivo + QStringLiteral("/pdfs"));
  EXPECT_THROW(d.ImprimirDANFEPDF(&n), EKitDANFE);
  EXPECT_TRUE(d.ArquivoPDF().isEmpty());
}

// The credit line: the system's name ending eight blanks before the margin; without one, the layout's own
// text ("Projeto Kit", two blanks before the margin on the sale receipt).
TEST(DanfceLayout, LinhaDoSistema)
{
  TNFe n;
  danfe::Autorizada(n);
  const struct {
    const char* sistema;
    QString venda, cancelamento;
  } casos[] = {{"TaliscopePDV", "TaliscopePDV        ", "TaliscopePDV        "}, {"Loja", "Loja        ", "Loja        "}, {"", "Projeto Kit  ", "Projeto Kit"}};
  for (const auto& k : casos) {
    TKitNFeDANFCeFortes d = Layout(302, true);
    d.Sistema = QString::fromUtf8(k.sistema);
    auto venda = d.MontarVenda(n, false);
    auto cancelamento = d.MontarCancelamento(n);
    const bv::report::Objeto* v = venda.ObjetoPorNome(QStringLiteral("lSistema"));
    const bv::report::Objeto* c = cancelamento.ObjetoPorNome(QStringLiteral("lSistemaCanc"));
    ASSERT_TRUE(v && c);
    EXPECT_EQ(v->Texto, k.venda);
    EXPECT_EQ(c->Texto, k.cancelamento);
    for (const bv::report::Objeto* o : {v, c})
      EXPECT_TRUE(o->Negrito && o->Italico) << o->Nome.toStdString() << ": bold italic";
  }
  // Drawn in that face: the receipt's PDF carries the bold italic font.
  TKitNFeDANFCeFortes d = Layout(302, true);
  QBuffer b;
  b.open(QIODevice::WriteOnly);
  d.ImprimirDANFEPDF(b, &n);
  const QString fontes =
      danfe::Executa(QStringLiteral("pdffonts"), {danfe::Grava(b.data(), QStringLiteral("credito.pdf"))});
  EXPECT_TRUE(fontes.contains(QStringLiteral("LiberationSans-BoldItalic"))) << fontes.toStdString();
}

TEST(DanfceLayout, TextosDeApoio)
{
  TKitNFeDANFCeFortes d;
  TNFe n;
  n.Emit.EnderEmit.xLgr = QStringLiteral("Rua A");
  n.Emit.EnderEmit.nro = QStringLiteral("10");
  n.Emit.EnderEmit.xCpl = QStringLiteral("Loja 2");
  n.Emit.EnderEmit.xBairro = QStringLiteral("Centro");
  n.Emit.EnderEmit.xMun = QStringLiteral("Santos");
  n.Emit.EnderEmit.UF = QStringLiteral("SP");
  n.Emit.EnderEmit.CEP = 1310100;
  n.Emit.EnderEmit.fone = QStringLiteral("1133334444");
  n.Emit.IE = QStringLiteral("123");
  EXPECT_EQ(TKitNFeDANFCeFortes::MontarEnderecoEmitente(n),
            QStringLiteral("Rua A, 10 Loja 2 Centro - Santos - SP 01310-100 Fone: (11)3333-4444 I.E.: 123"));
  // The state registration with its state's punctuation; one that does not fit that form as it stands.
  const struct {
    const char* uf;
    const char* ie;
    const char* impressa;
  } registros[] = {
      {"SP", "110042490114", "110.042.490.114"}, {"MG", "0623079040081", "062.307.904/0081"},
      {"RJ", "12.345.67-8", "12.345.67-8"},       {"RS", "2240005811", "224/0005811"},
      {"SP", "ISENTO", "ISENTO"},                 {"SP", "1100424901", "1100424901"},
      {"AL", "240000048", "240000048"},
  };
  for (const auto& r : registros) {
    n.Emit.EnderEmit.UF = QString::fromUtf8(r.uf);
    n.Emit.IE = QString::fromUtf8(r.ie);
    EXPECT_TRUE(TKitNFeDANFCeFortes::MontarEnderecoEmitente(n).endsWith(
        QStringLiteral(" I.E.: ") + QString::fromUtf8(r.impressa)))
        << r.uf << " " << r.ie << ": " << TKitNFeDANFCeFortes::MontarEnderecoEmitente(n).toStdString();
  }
  n.Emit.EnderEmit.UF = QStringLiteral("SP");
  n.Emit.IE = QStringLiteral("123");
  struct Caso {
    const char* cpf;
    const char* estrangeiro;
    const char* esperado;
  } casos[] = {
      {"", "", "CONSUMIDOR NÃO IDENTIFICADO"},
      {"12345678909", "", "CONSUMIDOR CPF: 123.456.789-09"},
      {"11222333000181", "", "CONSUMIDOR CNPJ: 11.222.333/0001-81"},
      {" 12345678909 ", "", "CONSUMIDOR CPF: 123.456.789-09"}, // measured after trimming
      {"112223330001", "", "CONSUMIDOR CNPJ: 112223330001"},   // 12 characters are no CPF
      {"", "AB123", "CONSUMIDOR Id. Estrangeiro: AB123"},
      {"12345678909", "AB123", "CONSUMIDOR Id. Estrangeiro: AB123"}, // the foreign id first
  };
  for (const auto& c : casos) {
    n.Dest.CNPJCPF = QString::fromUtf8(c.cpf);
    n.Dest.idEstrangeiro = QString::fromUtf8(c.estrangeiro);
    EXPECT_EQ(d.LinhaConsumidor(n), QString::fromUtf8(c.esperado));
  }
  n.Ide.nNF = 123;
  n.Ide.serie = 1;
  EXPECT_EQ(d.NumeroDocumento(n), QStringLiteral("000000123"));
  EXPECT_EQ(d.SerieDocumento(n), QStringLiteral("001"));
  d.FormatarNumeroDocumento = false;
  EXPECT_EQ(d.NumeroDocumento(n), QStringLiteral("123"));

  n.Total.ICMSTot.vTotTrib = Currency(7.5);
  EXPECT_EQ(d.TextoTributos(n), QStringLiteral("Tributos Totais Incidentes(Lei Federal 12.741/12): R$ 7,50"));
  d.ImprimeTributos = trbSeparadamente;
  d.vTribFed = 1;
  d.vTribEst = 2;
  EXPECT_EQ(d.TextoTributos(n), QStringLiteral("Tributos Incidentes Lei Federal 12.741/12 - Total R$ 3,00 Federal R$ 1,00 "
                                               "Estadual R$ 2,00 Municipal R$ 0,00"));
  // Asked for separately but without separate amounts: the document's total.
  d.vTribFed = d.vTribEst = 0;
  EXPECT_EQ(d.TextoTributos(n), QStringLiteral("Tributos Totais Incidentes(Lei Federal 12.741/12): R$ 7,50"));
  d.vTribFed = 1;
  d.vTribEst = 2;
  d.ImprimeTributos = trbNormal; // the separate amounts only when asked for
  EXPECT_EQ(d.TextoTributos(n), QStringLiteral("Tributos Totais Incidentes(Lei Federal 12.741/12): R$ 7,50"));
  d.ImprimeTributos = trbNenhum;
  EXPECT_EQ(d.TextoTributos(n), QString());

  auto* o = n.InfAdic.obsCont.New();
  o->xCampo = QStringLiteral("Caixa");
  o->xTexto = QStringLiteral("01|Ana");
  n.Entrega.xLgr = QStringLiteral(" Rua B ");
  n.Entrega.nro = QStringLiteral("5");
  n.Entrega.xMun = QStringLiteral("Santos");
  EXPECT_EQ(d.Observacoes(n), (QStringList{QStringLiteral("Caixa: 01\rAna"), QStringLiteral("INFORMAÇÕES SOBRE A ENTREGA"),
                                           QStringLiteral("Rua B 5 Santos")}));
  // The receiver's name on a line of its own, the complement, district and state in the address, and the
  // additional information after the taxpayer's fields.
  n.Entrega.xNome = QStringLiteral("Portaria");
  n.Entrega.xCpl = QStringLiteral(" fundos ");
  n.Entrega.xBairro = QStringLiteral("Centro");
  n.Entrega.UF = QStringLiteral("SP");
  n.InfAdic.infCpl = QStringLiteral("Pedido 9|Mesa 4");
  EXPECT_EQ(d.Observacoes(n), (QStringList{QStringLiteral("Caixa: 01\rAna"), QStringLiteral("Pedido 9\rMesa 4"),
                                           QStringLiteral("INFORMAÇÕES SOBRE A ENTREGA"), QStringLiteral("Portaria"),
                                           QStringLiteral("Rua B 5 fundos Centro Santos SP")}));
  // Without the street the delivery place is left out, its name too.
  n.Entrega.xLgr.clear();
  EXPECT_EQ(d.Observacoes(n), (QStringList{QStringLiteral("Caixa: 01\rAna"), QStringLiteral("Pedido 9\rMesa 4")}));
  // The taxpayer's fields only when they are asked for.
  d.ImprimeInfContr = false;
  EXPECT_EQ(d.Observacoes(n), QStringList{QStringLiteral("Pedido 9\rMesa 4")});

  const TFonteRelatorio f;
  const QString espalhado = TDFeReportFortes::EspacejarTextoGrafico(QStringLiteral("#|Cód|Vl"), 200, f);
  EXPECT_LT(TDFeReportFortes::LarguraTexto(espalhado, f), 200);
  EXPECT_GE(TDFeReportFortes::LarguraTexto(espalhado + QStringLiteral(" "), f), 200 - 6);
  EXPECT_TRUE(espalhado.startsWith(QLatin1Char('#')) && espalhado.endsWith(QStringLiteral("Vl")));
  // Texts of one size in turn narrow and wide, some already past the width: each spaced to the first count
  // of characters that reaches the width, as counting up from the text itself finds it, whatever the text
  // spaced before.
  for (const double largura : {60.0, 150.0}) {
    for (const QString& t : {QStringLiteral("|1 UN|ii|"), QStringLiteral("|9 WW|MM|"), QStringLiteral("|1 UN|ii|"),
                             QStringLiteral("|MMMMMMM|"), QStringLiteral("|2 UN|il|"), QStringLiteral("|9 WW|MM|")}) {
      int k = int(t.size());
      if (TDFeReportFortes::LarguraTexto(TDFeReportFortes::TextoEspacejado(t, k), f) < largura)
        while (TDFeReportFortes::LarguraTexto(TDFeReportFortes::TextoEspacejado(t, ++k), f) < largura) {
        }
      EXPECT_EQ(TDFeReportFortes::EspacejarTextoGrafico(t, largura, f), TDFeReportFortes::TextoEspacejado(t, k - 1))
          << qPrintable(t) << ' ' << largura;
    }
  }
  // Cut to the count first, then spread: a text wider than its count keeps a blank at each separator left.
  const struct {
    const char *texto, *espacejado;
    int n;
  } espacos[] = {{"a|b|c", "a  b   c", 8}, {"abc", "abc  ", 5},      {"|MMMMMMM|", " MMMMMMM", 8},
                 {"a|b|c", "a b ", 4},     {"ab|c", "ab", 2},         {"#|Cód|Vl", "# Cód V", 7}};
  for (const auto& e : espacos)
    EXPECT_EQ(TDFeReportFortes::TextoEspacejado(QString::fromUtf8(e.texto), e.n), QString::fromUtf8(e.espacejado))
        << e.texto << ' ' << e.n;
  EXPECT_LT(TDFeReportFortes::DiminuirFonteSeNecessario(QString(200, QLatin1Char('x')), 300, {QString(), 13, false}, 5), 13);
  EXPECT_EQ(TDFeReportFortes::DiminuirFonteSeNecessario(QString(200, QLatin1Char('x')), 300, {QString(), 13, false}, 5), 5);
  EXPECT_EQ(TDFeReportFortes::DiminuirFonteSeNecessario(QStringLiteral("x"), 300, {QString(), 13, false}, 5), 13);
  // The font goes down a point (4/3 of a pixel) at a time, and not below the minimum of five points.
  const QString linha(40, QLatin1Char('x'));
  const double cabe12 = TDFeReportFortes::LarguraTexto(linha, {QString(), 12, false}) + 0.01;
  EXPECT_DOUBLE_EQ(TDFeReportFortes::DiminuirFonteSeNecessario(linha, cabe12, {QString(), 13, false}, 5 / 0.75),
                   8.75 / 0.75);
  EXPECT_NEAR(TDFeReportFortes::DiminuirFonteSeNecessario(QString(200, QLatin1Char('x')), 300, {QString(), 13, false},
                                                          5 / 0.75),
              5 / 0.75, 1e-9);
  EXPECT_TRUE(TDFeReportFortes::CarregarLogo(QStringLiteral("não é imagem")).isEmpty());
}

TEST(DanfceLayout, ItemEmUmaLinha)
{
  const TFonteRelatorio f{QStringLiteral("Liberation Mono"), 9, false};
  const QString modelo = QStringLiteral("001 12 [DesProd] 2 UN X 4,50 9,00");
  const QString curto = TKitNFeDANFCeFortes::AjustarDescricaoProduto(modelo, QStringLiteral(" Sal "), 300, f);
  EXPECT_TRUE(curto.startsWith(QStringLiteral("001 12 Sal  ")));
  EXPECT_TRUE(curto.endsWith(QStringLiteral(" 2 UN X 4,50 9,00")));
  EXPECT_GE(TDFeReportFortes::LarguraTexto(curto, f), 260);
  const QString menos = QString(curto).replace(QStringLiteral("  2 UN"), QStringLiteral(" 2 UN"));
  EXPECT_LT(TDFeReportFortes::LarguraTexto(menos, f), 260);
  // A long description is cut; never less than ten characters.
  const QString longo = TKitNFeDANFCeFortes::AjustarDescricaoProduto(modelo, QString(300, QLatin1Char('A')), 100, f);
  EXPECT_EQ(longo, QStringLiteral("001 12 AAAAAAAAAA 2 UN X 4,50 9,00"));
  EXPECT_EQ(TKitNFeDANFCeFortes::AjustarDescricaoProduto(modelo, QStringLiteral("Sal"), 40, f), QString());

  // The length is found by estimate and steps: the same text as trying every length from ten up, for
  // descriptions narrower and wider than their first characters, short, long and none, in other fonts.
  auto umAUm = [](const QString& m, const QString& x, double w, const TFonteRelatorio& fo) {
    QString t;
    for (int n = 10; n <= 1000; ++n) {
      t = QString(m).replace(QStringLiteral("[DesProd]"), x.trimmed().left(n).leftJustified(n, QLatin1Char(' ')));
      if (TDFeReportFortes::LarguraTexto(t, fo) >= w - 40) break;
    }
    return t;
  };
  const TFonteRelatorio fontes[] = {f, {QStringLiteral("Liberation Sans"), 9, false}, {QStringLiteral("Liberation Sans"), 11, true}};
  const QString descricoes[] = {QString(), QStringLiteral("Sal"), QStringLiteral("Água de coco"),
                                QStringLiteral("WWWWWWWWWWiiiiiiiiiiiiiiiiiiiiiiiiiiiiii"),
                                QStringLiteral("iiiiiiiiiiWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"),
                                QStringLiteral("REFRIGERANTE COLA LATA 350ML ZERO AÇÚCAR"), QString(1200, QLatin1Char('m'))};
  for (const auto& fo : fontes)
    for (const auto& x : descricoes)
      for (const double w : {41.0, 90.0, 150.0, 302.0, 560.0})
        EXPECT_EQ(TKitNFeDANFCeFortes::AjustarDescricaoProduto(modelo, x, w, fo), umAUm(modelo, x, w, fo))
            << qPrintable(fo.Familia) << ' ' << qPrintable(x.left(20)) << ' ' << w;
  // never wide enough: the longest, 1000 characters
  EXPECT_EQ(TKitNFeDANFCeFortes::AjustarDescricaoProduto(modelo, QStringLiteral("Sal"), 20000, f),
            umAUm(modelo, QStringLiteral("Sal"), 20000, f));
  EXPECT_EQ(TKitNFeDANFCeFortes::AjustarDescricaoProduto(modelo, QString(1200, QLatin1Char('m')), 20000, f).size(),
            modelo.size() - 9 + 1000);

  TNFe n;
  danfe::Autorizada(n);
  TKitNFeDANFCeFortes d = Layout(302, true);
  d.SetImprimeEmUmaLinha(true);
  const QString t = danfe::TextoDoPdf(Pdf(d, n));
  // each item on one line that the description fills (cut when the line would be too wide)
  EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("002 200 Refrigerante[a-z0-9 ]* 3 UN X 4,50 13,50 QTD"))))
      << qPrintable(t);
  EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("001 100 NOTA FISCAL[A-Z ]* 1 UN X 39,90 39,90 002"))));

  // Two lines: the description alone on the first, cut to the width; the item's extra text left out.
  n.Det[1]->infAdProd = QStringLiteral("Lote 7");
  d.SetImprimeEmDuasLinhas(true);
  const QString duas = danfe::TextoDoPdf(Pdf(d, n));
  EXPECT_TRUE(duas.contains(QRegularExpression(QStringLiteral("002 200 Refrigerante[a-z0-9 ]* 3 UN X 4,50 13,50 QTD"))))
      << qPrintable(duas);
  EXPECT_FALSE(duas.contains(QStringLiteral("Lote 7")));
  d.SetImprimeEmDuasLinhas(false);
  EXPECT_TRUE(danfe::TextoDoPdf(Pdf(d, n)).contains(QStringLiteral("Refrigerante lata 350ml Lote 7")));
}

// Widths are remembered per font and for one receipt: receipts with another item font, size or weight, or
// another paper width, one after the other (each measured on its own or all together), lay out as each does
// alone on a thread that measured nothing before.
TEST(DanfceLayout, CupomComOutraFonteOuLarguraMedeDeNovo)
{
  TNFe n;
  danfe::Autorizada(n);
  struct Ajuste {
    int largura;
    TFonteRelatorio fonte;
  };
  const QString mono = QStringLiteral("Liberation Mono"), sans = QStringLiteral("Liberation Sans");
  const Ajuste ajustes[] = {{302, {mono, 7 / 0.75, false}}, {302, {mono, 9 / 0.75, false}}, {302, {mono, 7 / 0.75, true}},
                            {219, {mono, 7 / 0.75, false}}, {302, {sans, 7 / 0.75, false}}};
  auto disposicao = [&](const Ajuste& a) {
    TKitNFeDANFCeFortes d = Layout(a.largura, true);
    d.FonteLinhaItem = a.fonte;
    return Disposicao(d, n);
  };
  std::vector<QStringList> sozinho;
  for (const Ajuste& a : ajustes) {
    QStringList l;
    std::thread([&] {
      const bv::report::Medidas m;
      l = disposicao(a);
    }).join();
    sozinho.push_back(l);
  }
  EXPECT_EQ(std::set<QStringList>(sozinho.begin(), sozinho.end()).size(), std::size(ajustes)); // each lays out otherwise
  for (int volta = 0; volta < 2; ++volta)
    for (size_t i = 0; i < std::size(ajustes); ++i) {
      const bv::report::Medidas m;
      EXPECT_EQ(disposicao(ajustes[i]), sozinho[i]) << i;
    }
  const bv::report::Medidas todas;
  for (int volta = 0; volta < 2; ++volta)
    for (size_t i = 0; i < std::size(ajustes); ++i) EXPECT_EQ(disposicao(ajustes[i]), sozinho[i]) << i;
}

TEST(DanfceLayout, LogoDoArquivoOuDosBytes)
{
  QImage img(40, 20, QImage::Format_RGB32);
  img.fill(Qt::red);
  QByteArray png;
  QBuffer b(&png);
  b.open(QIODevice::WriteOnly);
  ASSERT_TRUE(img.save(&b, "PNG"));
  const QString arquivo = danfe::Grava(png, QStringLiteral("logo.png"));
  const QString comoTexto = QString::fromLatin1(png); // the picture held as text, one byte per character
  TNFe n;
  danfe::Autorizada(n);
  for (const QString& logo : {arquivo, comoTexto}) {
    EXPECT_EQ(TDFeReportFortes::CarregarLogo(logo), png);
    TKitNFeDANFCeFortes d = Layout(302, true);
    d.Logo = logo;
    bv::report::Relatorio r = d.MontarVenda(n, false);
    ASSERT_NE(r.ObjetoPorNome(QStringLiteral("imgLogo")), nullptr);
    const auto p = bv::report::Prepara(r);
    ASSERT_FALSE(p.Paginas.empty());
    EXPECT_EQ(p.Paginas[0].Itens.front().Tipo, bv::report::TipoObjeto::Imagem); // above the emitter texts
  }
  // A logo that does not decode leaves the receipt without one.
  TKitNFeDANFCeFortes d = Layout(302, true);
  d.Logo = QStringLiteral("/nao/existe.png");
  bv::report::Relatorio r = d.MontarVenda(n, false);
  EXPECT_EQ(r.ObjetoPorNome(QStringLiteral("imgLogo")), nullptr);
}

// The logo above the emitter's centred texts in its set size, or in the picture's own when it sizes itself
// to it; at the side, in its set size at the top left, the texts beside it left-justified.
TEST(DanfceLayout, LogoAcimaOuAoLadoDosTextosDoEmitente)
{
  QImage img(40, 20, QImage::Format_RGB32);
  img.fill(Qt::blue);
  QByteArray png;
  QBuffer b(&png);
  b.open(QIODevice::WriteOnly);
  ASSERT_TRUE(img.save(&b, "PNG"));
  TNFe n;
  danfe::Autorizada(n);
  const auto mm = [](double px) { return TDFeReportFortes::PxParaMm(px); };
  const struct {
    const char* caso;
    bool lateral, expande;
    double largura, altura; // the logo's box, px
    bool aoLado;            // the texts in the logo's band, beside it
    int tamanhoW = 77, tamanhoH = 50; // TamanhoLogoWidth and TamanhoLogoHeight
  } casos[] = {
      {"above", false, false, 77, 50, false},
      {"above, its set size", false, false, 90, 30, false, 90, 30},
      {"above, the picture's size", false, true, 40, 20, false, 90, 30},
      {"at the side", true, false, 77, 50, true},
      {"at the side, its set size", true, false, 60, 45, true, 60, 45},
      {"at the side whatever the picture's size", true, true, 77, 50, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    TKitNFeDANFCeFortes d = Layout(302, true);
    d.TamanhoLogoWidth = c.tamanhoW;
    d.TamanhoLogoHeight = c.tamanhoH;
    d.Logo = QString::fromLatin1(png);
    d.ImprimeLogoLateral = c.lateral;
    d.ExpandeLogoMarca = c.expande;
    bv::report::Relatorio r = d.MontarVenda(n, false);
    const bv::report::Objeto* logo = r.ObjetoPorNome(QStringLiteral("imgLogo"));
    ASSERT_NE(logo, nullptr);
    EXPECT_NEAR(logo->Area.width(), mm(c.largura), 1e-9);
    EXPECT_NEAR(logo->Area.height(), mm(c.altura), 1e-9);
    const bv::report::Banda* banda = nullptr;
    for (const bv::report::Banda* bd : r.TodasAsBandas())
      for (const auto& o : bd->Objetos)
        if (o.Nome == QLatin1String("imgLogo")) banda = bd;
    ASSERT_NE(banda, nullptr);
    for (const char* texto : {"lNomeFantasia", "lRazaoSocial", "lEndereco"}) {
      const bv::report::Objeto* t = r.ObjetoPorNome(QLatin1String(texto));
      ASSERT_NE(t, nullptr) << texto;
      const bool naBanda = std::any_of(banda->Objetos.begin(), banda->Objetos.end(),
                                       [&](const bv::report::Objeto& o) { return o.Nome == QLatin1String(texto); });
      EXPECT_EQ(naBanda, c.aoLado) << texto;
      EXPECT_EQ(bool(t->Alinhamento & Qt::AlignLeft), c.aoLado) << texto;
      EXPECT_EQ(bool(t->Alinhamento & Qt::AlignHCenter), !c.aoLado) << texto;
      if (c.aoLado) EXPECT_GE(t->Area.left(), logo->Area.right()) << texto;
    }
    if (c.aoLado) EXPECT_DOUBLE_EQ(logo->Area.left(), 0);
  }
}

// The receipt carries the document's texts as they stand, accents included.
TEST(DanfceLayout, TextosComAcentos)
{
  TNFe n;
  danfe::Autorizada(n);
  n.Emit.xFant = QStringLiteral("Padaria São João");
  n.Det[0]->Prod.xProd = QStringLiteral("Açúcar Cristal");
  n.Det[1]->Prod.xProd = QStringLiteral("Pão Francês");
  n.pag[0]->tPag = fpPagamentoInstantaneo;
  n.InfAdic.infCpl = QStringLiteral("Obrigado pela preferência");
  for (const bool umaLinha : {false, true}) {
    SCOPED_TRACE(umaLinha);
    TKitNFeDANFCeFortes d = Layout(302, true);
    d.SetImprimeEmUmaLinha(umaLinha);
    const QString t = danfe::TextoDoPdf(Pdf(d, n));
    for (const QString& texto : {QStringLiteral("Padaria São João"), QStringLiteral("Açúcar Cristal"),
                                 QStringLiteral("Pão Francês"), QStringLiteral("PIX - Dinâmico"),
                                 QStringLiteral("Obrigado pela preferência")})
      EXPECT_TRUE(t.contains(texto)) << texto.toStdString() << "\n" << t.toStdString();
  }
}

} // namespace test_layout
