// The DANFCe of a 50-item NFC-e rendered to PDF bytes (layout, text measuring, QR code, PDF), beside drawing
// the same lines, fonts, rules and QR modules with a bare QPdfWriter. Times are per receipt.
#include "fiscal/nfce/danfe/KitDANFCeFortesFr.h"
#include "platform/report/bvQrCode.h"
#include "platform/rtl/DateTime.h"

#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QLineF>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

using namespace kit;
using namespace kit::nfe;

namespace {

// The same count feeds both benchmarks through PreencherNFCe, so their times stay comparable only
// while both use the one value.
constexpr int kItens = 50;

// Fixed values throughout, so both benchmarks work on an identical receipt. It expects a freshly
// made note, because the items and the payment are appended with New.
void PreencherNFCe(TNFe& n)
{
  n.infNFe.Versao = 4.0;
  n.infNFe.ID = QStringLiteral("NFe35250311222333000181650010000010011123456780");
  n.Ide.modelo = 65;
  n.Ide.serie = 1;
  n.Ide.nNF = 1001;
  n.Ide.tpAmb = taProducao;
  // The date is a whole day count and the time a fraction of a day, so the two are added: 14:30
  // adds 14.5 / 24, about 0.604.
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
    // The quantity cycles through 2, 3 and 1 while the price grows with the item. Item 1 is 2 x
    // 3.50 = 7.00 and item 2 is 3 x 4.50 = 13.50.
    d->Prod.qCom = Currency(i % 3 + 1);
    d->Prod.vUnCom = 2.5 + i;
    d->Prod.vProd = Currency((i % 3 + 1) * (2.5 + i));
    // Same expression as vProd above, so the total equals the sum of the items. Multiples of one
    // half are exact in a double, so no rounding creeps in.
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

// Shared by both benchmarks: the baseline takes its positions from a receipt laid out with these
// same margins and options.
TKitNFeDANFCeFortes Layout()
{
  TKitNFeDANFCeFortes d;
  d.MargemEsquerda = d.MargemDireita = 1;
  d.MargemSuperior = d.MargemInferior = 2;
  d.ImprimeQRCodeLateral = true;
  d.ImprimeNomeFantasia = true;
  return d;
}

// The note and the layout object are made once, outside the timing; each pass renders into a new
// buffer, so no pass inherits the bytes or the storage of another.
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
  // The receipt's PDF, to compare two builds' output.
  if (const char* f = getenv("BV_DANFCE_SAIDA")) {
    QFile o(QString::fromLocal8Bit(f));
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    d.ImprimirDANFEPDF(b, &n);
    // A file that cannot be opened or a short write marks the benchmark as failed instead of
    // leaving a truncated PDF to be compared.
    if (!o.open(QIODevice::WriteOnly) || o.write(b.data()) != b.data().size()) st.SkipWithError("BV_DANFCE_SAIDA");
  }
}
BENCHMARK(BM_DanfcePdf)->Unit(benchmark::kMillisecond);

// Baseline: what the receipt draws, laid out beforehand: each text line at its place in its own font (face,
// size, weight), the rules and the QR code's dark runs, drawn with a bare QPdfWriter on a page of the same
// size. What it leaves out is the report engine itself: building the bands, measuring and breaking the
// texts, encoding the QR code and walking the prepared page.
struct Traco {
  // Index into Desenho::fontes.
  int fonte;
  // Left end of the text's baseline, in dots at 1200 dpi.
  QPointF onde;
  QString texto;
};

// Everything DesenhaBase needs, already computed. Fonts are held once each and positions are in
// dots at 1200 dpi, while the page size stays in millimetres.
struct Desenho {
  std::vector<QFont> fontes;
  std::vector<Traco> tracos;
  std::vector<QRectF> blocos;
  std::vector<QLineF> linhas;
  double larguraMm = 80, alturaMm = 0;
};

// Turns the prepared report into plain drawing data. It reads the first page alone, so there must
// be one, and passes over item types other than text, memo, QR code and line.
Desenho Prever(const bv::report::RelatorioPreparado& p)
{
  // Dots per millimetre, about 47.24: an item 10 mm from the edge lands at dot 472.4.
  constexpr double kDpi = 1200, k = kDpi / 25.4;
  // The image is never drawn on. It gives QFontMetricsF a 1200 dpi device, so that widths and
  // heights come out in the same dots as the positions.
  QImage ref(1, 1, QImage::Format_RGB32);
  ref.setDotsPerMeterX(int(kDpi / 0.0254 + 0.5));
  ref.setDotsPerMeterY(int(kDpi / 0.0254 + 0.5));
  Desenho d;
  const auto& pg = p.Paginas.front();
  d.larguraMm = pg.Largura;
  d.alturaMm = pg.Altura;
  for (const auto& it : pg.Itens) {
    const QRectF a(it.Area.x() * k, it.Area.y() * k, it.Area.width() * k, it.Area.height() * k);
    switch (it.Tipo) {
    case bv::report::TipoObjeto::Texto:
    case bv::report::TipoObjeto::Memo: {
      QFont f;
      f.setFamilies({it.Fonte, QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
      f.setPointSizeF(it.TamanhoFonte);
      f.setBold(it.Negrito);
      // Looks for an equal font already stored. If none matches, fi ends at the old size, which is
      // the index the new font gets from push_back.
      int fi = 0;
      while (fi < int(d.fontes.size()) && !(d.fontes[size_t(fi)] == f)) ++fi;
      if (fi == int(d.fontes.size())) d.fontes.push_back(f);
      const QFontMetricsF fm(f, &ref);
      double y = a.top();
      for (const QString& l : it.Linhas) {
        double x = a.left();
        const double w = fm.horizontalAdvance(l);
        // A right-aligned line whose area ends at dot 3000 and whose text is 400 wide starts at
        // 2600.
        if (it.Alinhamento & Qt::AlignRight) x = a.right() - w;
        else if (it.Alinhamento & Qt::AlignHCenter) x = a.left() + (a.width() - w) / 2;
        // drawText places text by its baseline, hence the ascent added to y, which itself stays at
        // the top of the line.
        d.tracos.push_back({fi, QPointF(x, y + fm.ascent()), l});
        y += fm.lineSpacing();
      }
      break;
    }
    case bv::report::TipoObjeto::QrCode: {
      const bv::report::MatrizQr m = bv::report::CodificaQr(it.Conteudo);
      // The shorter side decides, which keeps the modules square when the area is not.
      const double modulo = std::min(a.width(), a.height()) / m.Largura;
      for (int yy = 0; yy < m.Largura; ++yy)
        for (int xx = 0; xx < m.Largura;) {
          if (!m.Escuro(xx, yy)) {
            ++xx;
            continue;
          }
          int fim = xx + 1;
          while (fim < m.Largura && m.Escuro(fim, yy)) ++fim;
          // One rectangle covers a whole dark run: modules 3 to 6 of a row become a single block
          // four modules wide, and the scan resumes at module 7.
          d.blocos.emplace_back(a.left() + xx * modulo, a.top() + yy * modulo, (fim - xx) * modulo, modulo);
          xx = fim;
        }
      break;
    }
    case bv::report::TipoObjeto::Linha:
      d.linhas.emplace_back(a.topLeft(), a.bottomRight());
      break;
    default:
      break;
    }
  }
  return d;
}

// One receipt of the baseline (apart, so a profile can find it).
[[gnu::noinline]] qsizetype DesenhaBase(const Desenho& des)
{
  QBuffer b;
  b.open(QIODevice::WriteOnly);
  {
    // The inner block ends the painter and then the writer before the buffer's size is read, since
    // the PDF is completed only when painting ends.
    QPdfWriter w(&b);
    // Must equal kDpi in Prever, because the stored positions are dots at that resolution.
    w.setResolution(1200);
    // ExactMatch keeps the receipt's own size instead of letting a close standard paper size
    // replace it.
    w.setPageSize(QPageSize(QSizeF(des.larguraMm, des.alturaMm), QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
    w.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter pt(&w);
    pt.setPen(Qt::black);
    // No font has index -1, so the first line sets its font; after that setFont runs only when the
    // font changes.
    int atual = -1;
    for (const Traco& t : des.tracos) {
      if (t.fonte != atual) pt.setFont(des.fontes[size_t(atual = t.fonte)]);
      pt.drawText(t.onde, t.texto);
    }
    for (const QLineF& l : des.linhas) pt.drawLine(l);
    for (const QRectF& q : des.blocos) pt.fillRect(q, Qt::black);
  }
  return b.data().size();
}

// Building the report and Prever run before the loop, so only the drawing is timed. The counters
// show how many lines and distinct fonts the baseline draws.
void BM_QPdfWriterLinhas(benchmark::State& st)
{
  TNFe n;
  PreencherNFCe(n);
  TKitNFeDANFCeFortes d = Layout();
  bv::report::Relatorio r = d.MontarVenda(n, false);
  const Desenho des = Prever(bv::report::Prepara(r));
  for (auto _ : st) benchmark::DoNotOptimize(DesenhaBase(des));
  st.counters["linhas"] = double(des.tracos.size());
  st.counters["fontes"] = double(des.fontes.size());
}
BENCHMARK(BM_QPdfWriterLinhas)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
  // Qt chooses its platform plugin while the application object is built, so this has to come
  // first. With it no display is needed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
