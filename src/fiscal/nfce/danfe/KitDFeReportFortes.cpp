#include "fiscal/nfce/danfe/KitDFeReportFortes.h"

#include "fiscal/nfce/danfe/KitDFeDANFeReport.h"
#include "fiscal/nfce/danfe/KitDFeReport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>

#include <algorithm>
#include <vector>

namespace kit {

namespace {

constexpr double kDpi = 1200;

const QImage& Referencia()
{
  static const QImage img = [] {
    QImage i(1, 1, QImage::Format_RGB32);
    i.setDotsPerMeterX(int(kDpi / 0.0254 + 0.5));
    i.setDotsPerMeterY(int(kDpi / 0.0254 + 0.5));
    return i;
  }();
  return img;
}

} // namespace

double TDFeReportFortes::LarguraTexto(const QString& texto, const TFonteRelatorio& fonte)
{
  // Inside a receipt's measuring scope, its widths: each text measured once, shared with the layout.
  if (bv::report::Medidas* m = bv::report::Medidas::Atual())
    return m->Largura(texto, fonte.Familia, fonte.Pontos(), fonte.Negrito) * 96.0 / kDpi;
  // The metrics of the last fonts used, per thread: a receipt measures a few fonts many times, and a
  // blank's width once per font (spacing a line asks for it every time).
  struct Medida {
    TFonteRelatorio fonte;
    QFontMetricsF fm;
    double branco = -1;
  };
  thread_local std::vector<Medida> cache;
  auto igual = [&](const Medida& m) {
    return m.fonte.AlturaPx == fonte.AlturaPx && m.fonte.Negrito == fonte.Negrito && m.fonte.Familia == fonte.Familia;
  };
  auto it = std::find_if(cache.begin(), cache.end(), igual);
  if (it == cache.end()) {
    QFont f;
    f.setFamilies({fonte.Familia, QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    f.setPointSizeF(fonte.Pontos());
    f.setBold(fonte.Negrito);
    if (cache.size() >= 16) cache.erase(cache.begin());
    cache.push_back({fonte, QFontMetricsF(f, &const_cast<QImage&>(Referencia()))});
    it = cache.end() - 1;
  }
  if (texto.size() == 1 && texto.front() == QLatin1Char(' ')) {
    if (it->branco < 0) it->branco = it->fm.horizontalAdvance(texto) * 96.0 / kDpi;
    return it->branco;
  }
  return it->fm.horizontalAdvance(texto) * 96.0 / kDpi;
}

QString TDFeReportFortes::TextoEspacejado(const QString& texto, int n)
{
  if (n < 0) n = 0;
  // Cut to n first: a text too wide keeps a blank for each of its separators and loses its end.
  const QString cortado = texto.left(n);
  const int seps = int(cortado.count(QLatin1Char('|')));
  if (seps == 0) return cortado.leftJustified(n, QLatin1Char(' '));
  const QString t = cortado.trimmed();
  const int semSeps = int(t.size()) - seps;
  const int brancos = std::max(0, n - semSeps);
  const int cada = brancos / seps;
  const int resto = brancos % seps;
  QString r;
  int visto = 0;
  for (QChar c : t) {
    if (c != QLatin1Char('|')) {
      r += c;
      continue;
    }
    // the last `resto` separators take one blank more
    r += QString(cada + (visto >= seps - resto ? 1 : 0), QLatin1Char(' '));
    ++visto;
  }
  return r.left(n);
}

QString TDFeReportFortes::EspacejarTextoGrafico(const QString& texto, double larguraPx, const TFonteRelatorio& fonte)
{
  const int base = int(texto.size());
  int n = base;
  if (larguraPx > 0) {
    auto largura = [&](int k) { return LarguraTexto(TextoEspacejado(texto, k), fonte); };
    // The first count of characters that reaches the width (a text grows wider with every blank it takes).
    // The lines of a receipt's items are spaced alike: the count found for the last text of the same
    // size, font and width is tried first, and found by stepping from there.
    struct Ultimo {
      TFonteRelatorio fonte;
      double largura = 0;
      int base = -1, n = 0;
    };
    thread_local Ultimo ultimo;
    // From a count on, down while the count before still reaches the width, else up until one reaches it.
    auto procura = [&](int de) {
      n = de;
      if (n > base && largura(n) >= larguraPx) {
        while (n > base && largura(n - 1) >= larguraPx) --n;
      } else {
        while (n < 10000 && largura(++n) < larguraPx) {
        }
      }
    };
    if (ultimo.base == base && ultimo.largura == larguraPx && ultimo.fonte.AlturaPx == fonte.AlturaPx &&
        ultimo.fonte.Negrito == fonte.Negrito && ultimo.fonte.Familia == fonte.Familia && ultimo.n > base) {
      procura(ultimo.n);
    } else if (const double inicial = largura(base); inicial < larguraPx) {
      // Estimated from a blank's width.
      const double branco = LarguraTexto(QStringLiteral(" "), fonte);
      procura(branco > 0 ? std::min(10000, base + std::max(0, int((larguraPx - inicial) / branco))) : base);
    }
    ultimo = {fonte, larguraPx, base, n};
  }
  return TextoEspacejado(texto, n - 1);
}

double TDFeReportFortes::DiminuirFonteSeNecessario(const QString& texto, double larguraPx, TFonteRelatorio fonte,
                                                   double minimoPx)
{
  // One point at a time (a point is 4/3 of a pixel at 96 dpi), never below the minimum.
  const double minimo = std::max(1.0, minimoPx * 0.75);
  double pontos = fonte.AlturaPx * 0.75;
  while (pontos > minimo && LarguraTexto(texto, fonte) > larguraPx) {
    pontos = std::max(minimo, pontos - 1);
    fonte.AlturaPx = pontos / 0.75;
  }
  return fonte.AlturaPx;
}

QByteArray TDFeReportFortes::CarregarLogo(const QString& logo)
{
  if (logo.trimmed().isEmpty()) return {};
  QByteArray bytes;
  if (QFileInfo(logo).isFile()) {
    QFile f(logo);
    if (f.open(QIODevice::ReadOnly)) bytes = f.readAll();
  } else {
    bytes = logo.toLatin1();
  }
  if (QImage::fromData(bytes).isNull()) return {};
  return bytes;
}

QString TDFeReportFortes::AjustarFiltroPDF(const QString& Arquivo)
{
  if (Arquivo.trimmed().isEmpty()) throw EKitDANFE(QStringLiteral("Erro ao gerar PDF. Arquivo não informado"));
  const QFileInfo fi(Arquivo);
  const QString pasta = Arquivo.contains(QLatin1Char('/')) ? fi.path() : QCoreApplication::applicationDirPath();
  if (!QDir().mkpath(pasta))
    throw EKitDANFE(QStringLiteral("Erro ao gerar PDF. Diretório: ") + pasta + QStringLiteral(" não pode ser criado"));
  return QDir(pasta).filePath(fi.fileName());
}

TDFeReportFortes::AjusteImpressao TDFeReportFortes::AjustarReport(const TKitDFeReport& Componente)
{
  AjusteImpressao a;
  if (Componente.NumCopias() <= 0) return a;
  a.Impressora = Componente.Impressora;
  a.Copias = Componente.NumCopias();
  return a;
}

void TDFeReportFortes::AjustarMargem(bv::report::Relatorio& Report, const TKitDFeReport& Componente)
{
  Report.Formato.MargemSuperior = Componente.MargemSuperior;
  Report.Formato.MargemInferior = Componente.MargemInferior;
  Report.Formato.MargemEsquerda = Componente.MargemEsquerda;
  Report.Formato.MargemDireita = Componente.MargemDireita;
}

} // namespace kit
