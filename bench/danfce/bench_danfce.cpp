// The DANFCe of a 50-item NFC-e rendered to PDF bytes (layout, text measuring, QR code, PDF), beside drawing
// the same text lines with a bare QPdfWriter loop. Times are per receipt.
#include "fiscal/nfce/danfe/KitDANFCeFortesFr.h"
#include "platform/rtl/DateTime.h"

#include <QBuffer>
#include <QFont>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <benchmark/benchmark.h>

using namespace kit;
using namespace kit::nfe;

namespace {

constexpr int kItens = 50;

void PreencherNFCe(TNFe& n)
{
  n.infNFe.Versao = 4.0;
  n.infNFe.ID = QStringLiteral("NFe35250311222333000181650010000010011123456780");
  n.Ide.modelo = 65;
  n.Ide.serie = 1;
  n.Ide.nNF = 1001;
  n.Ide.tpAmb = taProducao;
  n.Ide.dEmi = TDateTime(double(bv::EncodeDate(2025, 3, 10)) + double(bv::EncodeTime(14, 30, 0)));
  n.Emit.CNPJCPF = QStringLiteral("11222333000181");
  n.Emit.xNome = QString::fromUtf8("Mercado São João Ltda");
  n.Emit.xFant = QString::fromUtf8("Mercado São João");
  n.Emit.IE = QStringLiteral("111222333444");
  n.Emit.EnderEmit.xLgr = QStringLiteral("Avenida Paulista");
  n.Emit.EnderEmit.nro = QStringLiteral("1000");
  n.Emit.EnderEmit.xMun = QString::fromUtf8("São Paulo");
  n.Emit.EnderEmit.UF = QStringLiteral("SP");
  n.Emit.EnderEmit.CEP = 1310100;
  double total = 0;
  for (int i = 1; i <= kItens; ++i) {
    auto* d = n.Det.New();
    d->Prod.nItem = i;
    d->Prod.cProd = QString::number(1000 + i);
    d->Prod.xProd = QStringLiteral("Produto de teste número %1 com descrição longa").arg(i);
    d->Prod.uCom = QStringLiteral("UN");
    d->Prod.qCom = Currency(i % 3 + 1);
    d->Prod.vUnCom = 2.5 + i;
    d->Prod.vProd = Currency((i % 3 + 1) * (2.5 + i));
    total += (i % 3 + 1) * (2.5 + i);
  }
  n.Total.ICMSTot.vProd = Currency(total);
  n.Total.ICMSTot.vNF = Currency(total);
  auto* p = n.pag.New();
  p->tPag = fpDinheiro;
  p->vPag = Currency(total + 10);
  n.pag.vTroco = Currency(10);
  n.procNFe.cStat = 100;
  n.procNFe.nProt = QStringLiteral("135250000012345");
  n.infNFeSupl.urlChave = QStringLiteral("https://www.nfce.fazenda.sp.gov.br/consulta");
  n.infNFeSupl.qrCode = QStringLiteral("https://www.nfce.fazenda.sp.gov.br/qrcode?p=35250311222333000181650010000010011123456780|"
                                       "2|1|1|0123456789ABCDEF0123456789ABCDEF01234567");
}

TKitNFeDANFCeFortes Layout()
{
  TKitNFeDANFCeFortes d;
  d.MargemEsquerda = d.MargemDireita = 1;
  d.MargemSuperior = d.MargemInferior = 2;
  d.ImprimeQRCodeLateral = true;
  d.ImprimeNomeFantasia = true;
  return d;
}

void BM_DanfcePdf(benchmark::State& st)
{
  TNFe n;
  PreencherNFCe(n);
  TKitNFeDANFCeFortes d = Layout();
  for (auto _ : st) {
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    d.ImprimirDANFEPDF(b, &n);
    benchmark::DoNotOptimize(b.data().size());
  }
}
BENCHMARK(BM_DanfcePdf)->Unit(benchmark::kMillisecond);

// Baseline: the receipt's own text lines, already broken, drawn one under the other on an 80 mm page.
void BM_QPdfWriterLinhas(benchmark::State& st)
{
  TNFe n;
  PreencherNFCe(n);
  TKitNFeDANFCeFortes d = Layout();
  bv::report::Relatorio r = d.MontarVenda(n, false);
  const bv::report::RelatorioPreparado p = bv::report::Prepara(r);
  QStringList linhas;
  for (const auto& it : p.Paginas.front().Itens) linhas += it.Linhas;
  const double alturaMm = p.Paginas.front().Altura;
  for (auto _ : st) {
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    {
      QPdfWriter w(&b);
      w.setResolution(1200);
      w.setPageSize(QPageSize(QSizeF(80, alturaMm), QPageSize::Millimeter));
      w.setPageMargins(QMarginsF(0, 0, 0, 0));
      QPainter pt(&w);
      QFont f(QStringLiteral("Liberation Sans"));
      f.setPointSizeF(6.75);
      pt.setFont(f);
      const double passo = pt.fontMetrics().lineSpacing();
      double y = passo;
      for (const QString& l : linhas) {
        pt.drawText(QPointF(40, y), l);
        y += passo;
      }
    }
    benchmark::DoNotOptimize(b.data().size());
  }
  st.counters["linhas"] = double(linhas.size());
}
BENCHMARK(BM_QPdfWriterLinhas)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
