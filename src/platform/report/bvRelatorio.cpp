#include "platform/report/bvRelatorio.h"

#include "platform/report/bvQrCode.h"

#include <QBuffer>
#include <QFile>
#include <QFontMetricsF>
#include <QHash>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <limits>
#include <optional>

namespace bv::report {
namespace {

constexpr double kDpiMedida = 1200;

QFont FonteDe(const QString& familia, double tamanho, bool negrito)
{
  QFont f;
  f.setFamilies({familia, QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  f.setPointSizeF(tamanho);
  f.setBold(negrito);
  return f;
}

// The font of the last text drawn or measured and its metrics on one device, made again only when the next
// text asks for another face, size or weight (a page draws a few fonts over and over).
class FonteAtual {
public:
  explicit FonteAtual(QPaintDevice* dispositivo) : dispositivo_(dispositivo) {}
  // True when the font changed.
  bool Usa(const QString& familia, double tamanho, bool negrito, bool italico = false)
  {
    if (fm_ && negrito == negrito_ && italico == italico_ && tamanho == tamanho_ && familia == familia_) return false;
    familia_ = familia;
    tamanho_ = tamanho;
    negrito_ = negrito;
    italico_ = italico;
    fonte_ = FonteDe(familia, tamanho, negrito);
    fonte_.setItalic(italico);
    fm_.emplace(fonte_, dispositivo_);
    return true;
  }
  const QFont& Fonte() const { return fonte_; }
  const QFontMetricsF& Metricas() const { return *fm_; }

private:
  QPaintDevice* dispositivo_;
  QString familia_;
  double tamanho_ = 0;
  bool negrito_ = false, italico_ = false;
  QFont fonte_;
  std::optional<QFontMetricsF> fm_;
};

// The device the text is measured on: 1200 dpi, whatever the output.
const QImage& Referencia()
{
  static const QImage img = [] {
    QImage i(1, 1, QImage::Format_RGB32);
    i.setDotsPerMeterX(int(kDpiMedida / 0.0254 + 0.5));
    i.setDotsPerMeterY(int(kDpiMedida / 0.0254 + 0.5));
    return i;
  }();
  return img;
}

} // namespace

// The widths of the texts measured while one report (or one receipt's build and layout) is prepared, per
// font: a receipt measures the same texts again and again (the last word of each wrapped description, the
// captions of repeated rows, a spread line measured to fit and then laid out).
struct Medidas::Dados {
  Dados() : dispositivo_(&const_cast<QImage&>(Referencia())) {}
  void Usa(const QString& familia, double tamanho, bool negrito)
  {
    if (atual_ && atual_->negrito == negrito && atual_->tamanho == tamanho && atual_->familia == familia) return;
    for (PorFonte& f : fontes_)
      if (f.negrito == negrito && f.tamanho == tamanho && f.familia == familia) {
        atual_ = &f;
        return;
      }
    atual_ = &fontes_.emplace_back(familia, tamanho, negrito, dispositivo_);
  }
  const QFontMetricsF& Metricas() const { return atual_->fm; }
  // The text's width in device pixels, as the font's metrics give it.
  double Largura(const QString& texto)
  {
    PorFonte& f = *atual_;
    if (const auto it = f.larguras.constFind(texto); it != f.larguras.cend()) return *it;
    // A long report keeps a bounded memory of texts.
    if (f.larguras.size() >= 4096) f.larguras.clear();
    const double w = f.Mede(texto);
    f.larguras.insert(texto, w);
    return w;
  }

private:
  struct PorFonte {
    PorFonte(const QString& fam, double tam, bool neg, QPaintDevice* dispositivo)
        : familia(fam), tamanho(tam), negrito(neg), fonte(FonteDe(fam, tam, neg)), fm(fonte, dispositivo),
          primaria(QRawFont::fromFont(QFont(fonte, dispositivo)))
    {
      simples = primaria.isValid();
      // Tables that make a glyph's place depend on its neighbours (substitution, positioning, kerning).
      for (const char* t : {"GSUB", "GPOS", "kern", "morx", "mort", "kerx", "trak"})
        simples = simples && primaria.fontTable(t).isEmpty();
      avancos.fill(kNaoMedido);
    }

    // Measured by the font's shaping; in a font without contextual tables, a text of Latin-1 characters
    // that the font itself has (no fallback, no marks, no controls) is as wide as its characters one by
    // one. The first such text of two or more characters is measured both ways, and the shortcut is
    // dropped for the font should they differ.
    double Mede(const QString& texto)
    {
      if (simples && texto.size() > 0) {
        double soma = 0;
        bool cabe = true;
        for (const QChar c : texto) {
          const char16_t u = c.unicode();
          if (u < 0x20 || (u >= 0x7F && u < 0xA0) || u == 0xAD || u > 0xFF) {
            cabe = false;
            break;
          }
          double& a = avancos[u];
          if (a == kNaoMedido) a = primaria.supportsCharacter(c) ? fm.horizontalAdvance(QString(c)) : kForaDaFonte;
          if (a == kForaDaFonte) {
            cabe = false;
            break;
          }
          soma += a;
        }
        if (cabe && conferido) return soma;
        if (cabe && texto.size() > 1) {
          const double exata = fm.horizontalAdvance(texto);
          conferido = true;
          simples = exata == soma;
          return exata;
        }
      }
      return fm.horizontalAdvance(texto);
    }

    static constexpr double kNaoMedido = -1, kForaDaFonte = -2;
    QString familia;
    double tamanho;
    bool negrito;
    QFont fonte;
    QFontMetricsF fm;
    QRawFont primaria; // the face the text is shaped with first
    bool simples = false, conferido = false;
    std::array<double, 256> avancos; // each Latin-1 character's advance, once measured
    QHash<QString, double> larguras;
  };
  QPaintDevice* dispositivo_;
  std::deque<PorFonte> fontes_; // the addresses stay put as fonts are added
  PorFonte* atual_ = nullptr;
};

namespace {

using Medidor = Medidas::Dados;

double PxParaMm(double px) { return px / kDpiMedida * 25.4; }

thread_local Medidas* medidasAtuais = nullptr;


QString TextoDoValor(const QVariant& v)
{
  if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v.toDouble(), 'f', 2);
  return v.toString();
}

// [campo] from the current rows; [Pagina] and [TotalPaginas] stay for the drawing, as do names no row has.
QString ResolveCampos(const QString& texto, const LinhaAtual& linha)
{
  if (!texto.contains(QLatin1Char('['))) return texto;
  static const QRegularExpression re(QStringLiteral("\\[([A-Za-z_][A-Za-z0-9_.]*)\\]"));
  QString out;
  qsizetype pos = 0;
  for (auto it = re.globalMatch(texto); it.hasNext();) {
    const auto m = it.next();
    out += texto.mid(pos, m.capturedStart() - pos);
    const QVariant v = linha.Valor(m.captured(1));
    out += v.isValid() ? TextoDoValor(v) : m.captured(0);
    pos = m.capturedEnd();
  }
  return out + texto.mid(pos);
}

// Greedy word wrap at the width (mm); long words are broken by character. A line takes as many of the next
// words as fit, found from a guess, doubling steps and halving instead of measuring after every word (a
// text grows wider with every word it takes), so a long memo is measured a few times per line, and a text
// the report measured before is not measured again.
QStringList QuebraLinhas(const QString& texto, Medidor& medidor, double larguraMm, std::vector<double>& larguras,
                         bool mantemBrancos)
{
  const double largura = larguraMm / 25.4 * kDpiMedida;
  QStringList out;
  // No width to break at: the lines as given.
  if (largura <= 0) {
    out = texto.split(QLatin1Char('\n'));
    larguras.assign(size_t(out.size()), -1);
    return out;
  }
  // Each line's width in mm where it is measured whole here (a paragraph that fits), else -1.
  larguras.clear();
  auto sem = [&] {
    while (larguras.size() < size_t(out.size())) larguras.push_back(-1);
  };
  auto mede = [&](const QString& s) { return medidor.Largura(s); };
  auto cabe = [&](const QString& s) { return mede(s) <= largura; };
  // A word too wide alone is cut by character; what is left of it starts the next line.
  auto corta = [&](QString& linha) {
    while (!cabe(linha) && linha.size() > 1) {
      qsizetype n = linha.size() - 1;
      while (n > 1 && !cabe(linha.left(n))) --n;
      out << linha.left(n);
      linha = linha.mid(n);
    }
  };
  for (const QString& paragrafo : texto.split(QLatin1Char('\n'))) {
    // A paragraph that fits without its leading blanks is that one line, as the word loop below would
    // leave it (it drops leading blanks); a memo that keeps them keeps them where the line fits with them.
    qsizetype inicio = 0;
    while (inicio < paragrafo.size() && paragrafo[inicio] == QLatin1Char(' ')) ++inicio;
    // The paragraph's width per character: where a line ends is guessed from it.
    double porCaractere = 0;
    if (inicio == 0 || inicio < paragrafo.size()) {
      const QString resto = paragrafo.mid(inicio);
      const double w = mede(resto);
      if (w <= largura) {
        sem();
        const double comBrancos = mantemBrancos && inicio > 0 ? mede(paragrafo) : -1;
        const bool inteiro = comBrancos >= 0 && comBrancos <= largura;
        out << (inteiro ? paragrafo : resto);
        larguras.push_back(PxParaMm(inteiro ? comBrancos : w));
        continue;
      }
      porCaractere = w / double(resto.size());
    }
    const QStringList palavras = paragrafo.split(QLatin1Char(' '));
    const qsizetype total = palavras.size();
    auto com = [&](const QString& linha, qsizetype de, qsizetype quantas) {
      QString r = linha;
      for (qsizetype k = de; k < de + quantas; ++k)
        r += QLatin1Char(' ') + palavras[k];
      return r;
    };
    QString linha;
    qsizetype i = 0;
    // The line's first word is not known to fit alone yet. It is measured alone only when no word fits
    // beside it: a word with another beside it fits alone.
    bool cortar = false;
    while (i < total) {
      if (linha.isEmpty()) {
        // A leading blank is an empty word: dropped without measuring.
        linha = palavras[i++];
        cortar = true;
        continue;
      }
      // The most words after i that still fit beside the line: from a guess at the paragraph's width per
      // character, bracketed by steps that double, then halved.
      const qsizetype resta = total - i;
      auto cabeCom = [&](qsizetype k) { return cabe(com(linha, i, k)); };
      qsizetype palpite = 0;
      if (porCaractere > 0)
        for (double n = double(linha.size()); palpite < resta; ++palpite) {
          n += 1 + double(palavras[i + palpite].size());
          if (n * porCaractere > largura) break;
        }
      qsizetype cabem = 0, naoCabem = resta + 1; // none beside fits, by convention; all would be past the end
      if (palpite > 0 && !cabeCom(palpite)) {
        naoCabem = palpite;
        for (qsizetype passo = 1; naoCabem - passo > 0; passo *= 2) {
          if (cabeCom(naoCabem - passo)) {
            cabem = naoCabem - passo;
            break;
          }
          naoCabem -= passo;
        }
      } else {
        cabem = palpite;
        for (qsizetype passo = 1; cabem + passo < naoCabem; passo *= 2) {
          if (!cabeCom(cabem + passo)) {
            naoCabem = cabem + passo;
            break;
          }
          cabem += passo;
        }
      }
      while (naoCabem - cabem > 1) {
        const qsizetype meio = (cabem + naoCabem) / 2;
        if (cabeCom(meio))
          cabem = meio;
        else
          naoCabem = meio;
      }
      if (cabem == 0 && cortar) {
        // Nothing fits beside the word: it may be too wide alone, and what is left of it after the cut
        // may take words beside it.
        cortar = false;
        const qsizetype antes = linha.size();
        corta(linha);
        if (linha.size() != antes) continue;
      }
      cortar = false;
      linha = com(linha, i, cabem);
      i += cabem;
      if (i < total) {
        out << linha;
        linha = palavras[i++];
        cortar = true;
      }
    }
    if (cortar && !linha.isEmpty()) corta(linha);
    out << linha;
  }
  sem();
  return out;
}

bool Ean13Valido(QString& codigo)
{
  for (QChar c : codigo)
    if (c.unicode() < '0' || c.unicode() > '9') return false;
  if (codigo.size() != 12 && codigo.size() != 13) return false;
  int soma = 0;
  for (int i = 0; i < 12; ++i) soma += (codigo[i].unicode() - '0') * (i % 2 ? 3 : 1);
  const QChar dv = QChar('0' + (10 - soma % 10) % 10);
  if (codigo.size() == 12) codigo += dv;
  return codigo[12] == dv;
}

// The 95 modules of an EAN-13 symbol.
QString ModulosEan13(const QString& c)
{
  static const char* const L[10] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                                    "0110001", "0101111", "0111011", "0110111", "0001011"};
  static const char* const G[10] = {"0100111", "0110011", "0011011", "0100001", "0011101",
                                    "0111001", "0000101", "0010001", "0001001", "0010111"};
  static const char* const R[10] = {"1110010", "1100110", "1101100", "1000010", "1011100",
                                    "1001110", "1010000", "1000100", "1001000", "1110100"};
  static const char* const Paridade[10] = {"LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG",
                                           "LGGLLG", "LGGGLL", "LGLGLG", "LGLGGL", "LGGLGL"};
  const int primeiro = c[0].unicode() - '0';
  QString m = QStringLiteral("101");
  for (int i = 1; i <= 6; ++i) {
    const int d = c[i].unicode() - '0';
    m += QLatin1String(Paridade[primeiro][i - 1] == 'L' ? L[d] : G[d]);
  }
  m += QStringLiteral("01010");
  for (int i = 7; i <= 12; ++i) m += QLatin1String(R[c[i].unicode() - '0']);
  return m + QStringLiteral("101");
}

// The bar and space widths of the 107 Code 128 symbols (the last one, the stop, has seven).
const char* const kCode128[107] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232", "2331112"};

// The symbol values of a text (start, data, check digit and stop); empty when it cannot be encoded.
std::vector<int> SimbolosCode128(const QString& c)
{
  bool digitos = !c.isEmpty() && c.size() % 2 == 0;
  for (QChar ch : c) {
    if (ch.unicode() < 32 || ch.unicode() > 126) return {};
    if (!ch.isDigit() || ch.unicode() > '9') digitos = false;
  }
  if (c.isEmpty()) return {};
  std::vector<int> s;
  if (digitos) {
    s.push_back(105);
    for (qsizetype i = 0; i < c.size(); i += 2) s.push_back((c[i].unicode() - '0') * 10 + c[i + 1].unicode() - '0');
  } else {
    s.push_back(104);
    for (QChar ch : c) s.push_back(ch.unicode() - 32);
  }
  int soma = s[0];
  for (size_t i = 1; i < s.size(); ++i) soma += s[i] * int(i);
  s.push_back(soma % 103);
  s.push_back(106);
  return s;
}

struct Montagem {
  Relatorio& r;
  RelatorioPreparado out;
  std::function<void(const PaginaPreparada&, int)> entrega; // page by page: each closed page handed over
  int abertas = 0;
  std::vector<Banda*> cabecalhos, rodapes;
  double y = 0, limite = 0, alturaRodape = 0;
  bool paginaVazia = true;
  bool bobina = false;
  std::optional<Medidas> propria; // when the thread has none
  Medidor& medida;

  explicit Montagem(Relatorio& rel) : r(rel), medida((Medidas::Atual() ? *Medidas::Atual() : propria.emplace()).Interno()) {}

  double Inicio() const { return r.Formato.MargemSuperior; }

  // The first page puts the title bands above its page headers.
  void AbrePagina(const std::vector<Banda*>& titulos = {})
  {
    PaginaPreparada p;
    p.Largura = r.Formato.Largura;
    p.Altura = r.Formato.Altura;
    out.Paginas.push_back(std::move(p));
    ++abertas;
    y = Inicio();
    alturaRodape = 0;
    for (Banda* b : rodapes)
      if (b->Visivel && NestaPagina(*b)) alturaRodape += b->Altura;
    limite = bobina ? std::numeric_limits<double>::max() : r.Formato.Altura - r.Formato.MargemInferior - alturaRodape;
    const LinhaAtual nenhuma;
    bool comTitulo = false;
    for (Banda* b : titulos)
      comTitulo = Coloca(*b, nenhuma, false) || comTitulo;
    for (Banda* b : cabecalhos)
      if (NestaPagina(*b)) Coloca(*b, nenhuma, false);
    paginaVazia = !comTitulo;
  }

  bool NestaPagina(const Banda& b) const
  {
    const bool primeira = abertas == 1;
    return b.EmPaginas == Banda::Paginas::Todas || (b.EmPaginas == Banda::Paginas::Primeira) == primeira;
  }

  void FechaPagina()
  {
    const LinhaAtual nenhuma;
    if (bobina) {
      for (Banda* b : rodapes)
        if (NestaPagina(*b)) Coloca(*b, nenhuma, false);
      out.Paginas.back().Altura = y + r.Formato.MargemInferior;
      return;
    }
    y = r.Formato.Altura - r.Formato.MargemInferior - alturaRodape;
    for (Banda* b : rodapes)
      if (NestaPagina(*b)) Coloca(*b, nenhuma, false);
  }

  void Entrega()
  {
    if (!entrega) return;
    entrega(out.Paginas.back(), abertas - 1);
    out.Paginas.clear();
  }

  void NovaPagina()
  {
    FechaPagina();
    Entrega();
    AbrePagina();
  }

  // Places the band at y (breaking the page first when it does not fit); false when hidden.
  bool Coloca(Banda& b, const LinhaAtual& linha, bool quebra)
  {
    if (b.AntesDeImprimir) b.AntesDeImprimir(b, linha);
    if (!b.Visivel) return false;
    std::vector<ItemPreparado> itens;
    std::vector<std::pair<QRectF, double>> cresceu; // each item's area in the band and how much it grew
    std::vector<double> acompanha; // each item's distance to the band's bottom when it follows it, else -1
    double altura = b.Altura;
    for (const Objeto& o : b.Objetos) {
      if (!o.Visivel) continue;
      ItemPreparado it;
      it.Tipo = o.Tipo;
      it.Area = o.Area;
      it.Fonte = o.Fonte;
      it.TamanhoFonte = o.TamanhoFonte;
      it.Negrito = o.Negrito;
      it.Italico = o.Italico;
      it.Cor = o.Cor;
      it.Alinhamento = o.Alinhamento;
      it.Espessura = o.Espessura;
      it.Fundo = o.Fundo;
      switch (o.Tipo) {
      case TipoObjeto::Texto:
        it.Linhas = ResolveCampos(o.Texto, linha).split(QLatin1Char('\n'));
        medida.Usa(o.Fonte, o.TamanhoFonte, o.Negrito);
        it.PassoMm = PxParaMm(medida.Metricas().lineSpacing());
        break;
      case TipoObjeto::Memo: {
        medida.Usa(o.Fonte, o.TamanhoFonte, o.Negrito);
        it.PassoMm = PxParaMm(medida.Metricas().lineSpacing());
        it.Linhas = QuebraLinhas(ResolveCampos(o.Texto, linha), medida, o.Area.width(), it.Larguras, o.MantemBrancos);
        if (o.AjustaAltura) {
          const double necessaria = PxParaMm(medida.Metricas().lineSpacing()) * it.Linhas.size();
          if (necessaria > it.Area.height()) it.Area.setHeight(necessaria);
        }
        break;
      }
      case TipoObjeto::Imagem:
        if (o.ImagemBytes.isEmpty()) continue;
        it.Figura = QImage::fromData(o.ImagemBytes);
        if (it.Figura.isNull()) throw ERelatorio(QStringLiteral("Imagem inválida no objeto %1 do relatório %2").arg(o.Nome, r.Nome));
        break;
      case TipoObjeto::QrCode:
        it.Conteudo = ResolveCampos(o.Texto, linha);
        if (it.Conteudo.isEmpty()) continue;
        try {
          it.Qr = CodificaQr(it.Conteudo);
        } catch (const bv::Exception& e) {
          throw ERelatorio(e.Message());
        }
        break;
      case TipoObjeto::Ean13:
        it.Conteudo = ResolveCampos(o.Texto, linha).trimmed();
        if (it.Conteudo.isEmpty()) continue;
        if (!Ean13Valido(it.Conteudo)) throw ERelatorio(QStringLiteral("Código EAN-13 inválido: %1").arg(it.Conteudo));
        break;
      case TipoObjeto::Code128:
        it.Conteudo = ResolveCampos(o.Texto, linha).trimmed();
        if (it.Conteudo.isEmpty()) continue;
        if (SimbolosCode128(it.Conteudo).empty()) throw ERelatorio(QStringLiteral("Código de barras inválido: %1").arg(it.Conteudo));
        break;
      case TipoObjeto::Linha:
      case TipoObjeto::Retangulo:
        break;
      }
      cresceu.emplace_back(o.Area, it.Area.height() - o.Area.height());
      acompanha.push_back(o.AcompanhaBanda ? std::max(0.0, b.Altura - o.Area.bottom()) : -1);
      itens.push_back(std::move(it));
    }
    // What lies wholly below a memo that grew moves down with it, and with what moved it: memos stacked
    // one under another each push the rest by their own growth.
    std::vector<size_t> ordem(itens.size());
    for (size_t i = 0; i < ordem.size(); ++i) ordem[i] = i;
    std::stable_sort(ordem.begin(), ordem.end(),
                     [&](size_t a, size_t b) { return cresceu[a].first.top() < cresceu[b].first.top(); });
    std::vector<double> desce(itens.size(), 0);
    for (size_t k = 0; k < ordem.size(); ++k) {
      const size_t i = ordem[k];
      for (size_t j = 0; j < k; ++j) {
        const size_t m = ordem[j];
        if (cresceu[i].first.top() >= cresceu[m].first.bottom() - 0.01)
          desce[i] = std::max(desce[i], desce[m] + std::max(0.0, cresceu[m].second));
      }
      itens[i].Area.translate(0, desce[i]);
      altura = std::max(altura, itens[i].Area.bottom());
    }
    if (altura > b.Altura)
      for (size_t i = 0; i < itens.size(); ++i)
        if (acompanha[i] >= 0)
          itens[i].Area.setBottom(std::max(itens[i].Area.bottom(), altura - acompanha[i]));
    if (quebra && !paginaVazia && (b.NovaPaginaAntes || y + altura > limite)) NovaPagina();
    auto& pagina = out.Paginas.back();
    for (ItemPreparado& it : itens) {
      it.Area.translate(r.Formato.MargemEsquerda, y);
      pagina.Itens.push_back(std::move(it));
    }
    y += altura;
    if (quebra) paginaVazia = false;
    return true;
  }

  // A data band over its rows, with its children for each row.
  void Percorre(Banda& b, const LinhaAtual* mestre)
  {
    std::shared_ptr<Dados> dados = b.FontePorMestre && mestre ? b.FontePorMestre(*mestre) : b.Fonte;
    const int n = dados ? dados->Linhas() : 1;
    for (int i = 0; i < n; ++i) {
      LinhaAtual linha{dados.get(), dados ? i : -1, mestre};
      if (!Coloca(b, linha, true)) continue;
      for (Banda& filha : b.Filhas) Percorre(filha, &linha);
    }
  }

  void Executa()
  {
    bobina = r.Formato.Altura <= 0;
    out.Nome = r.Nome;
    out.Titulo = r.Titulo;
    std::vector<Banda*> titulos;
    for (Banda& b : r.Bandas) {
      if (b.Tipo == TipoBanda::CabecalhoPagina) cabecalhos.push_back(&b);
      if (b.Tipo == TipoBanda::RodapePagina) rodapes.push_back(&b);
      if (b.Tipo == TipoBanda::Titulo) titulos.push_back(&b);
    }
    AbrePagina(titulos);
    const LinhaAtual nenhuma;
    for (TipoBanda fase : {TipoBanda::DadosMestre, TipoBanda::Sumario})
      for (Banda& b : r.Bandas) {
        if (b.Tipo != fase) continue;
        if (fase == TipoBanda::DadosMestre) Percorre(b, nullptr);
        else Coloca(b, nenhuma, true);
      }
    FechaPagina();
    Entrega();
  }
};

QString ResolvePagina(QString s, int pagina, int total)
{
  return s.replace(QLatin1String("[Pagina]"), QString::number(pagina)).replace(QLatin1String("[TotalPaginas]"), QString::number(total));
}

void ColetaBandas(std::vector<Banda>& bandas, std::vector<Banda*>& out)
{
  for (Banda& b : bandas) {
    out.push_back(&b);
    ColetaBandas(b.Filhas, out);
  }
}

} // namespace

Medidas::Medidas() : d_(std::make_unique<Dados>()), anterior_(medidasAtuais) { medidasAtuais = this; }

Medidas::~Medidas()
{
  // Out of the thread's chain, wherever it stands in it (one made later may go on living).
  for (Medidas** p = &medidasAtuais; *p; p = &(*p)->anterior_)
    if (*p == this) {
      *p = anterior_;
      break;
    }
}

Medidas* Medidas::Atual() { return medidasAtuais; }

double Medidas::Largura(const QString& texto, const QString& familia, double pontos, bool negrito)
{
  d_->Usa(familia, pontos, negrito);
  return d_->Largura(texto);
}

qsizetype TabelaDados::IndiceCampo(const QString& campo) const
{
  const qsizetype c = campos_.indexOf(campo, 0);
  if (c >= 0) return c;
  for (qsizetype i = 0; i < campos_.size(); ++i)
    if (campos_[i].compare(campo, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

QVariant TabelaDados::Valor(int linha, const QString& campo) const
{
  const qsizetype ci = IndiceCampo(campo);
  if (ci < 0 || linha < 0 || linha >= Linhas() || ci >= linhas_[size_t(linha)].size()) return {};
  return linhas_[size_t(linha)][ci];
}

QVariant LinhaAtual::Valor(const QString& campo) const
{
  for (const LinhaAtual* l = this; l; l = l->Mestre)
    if (l->Conjunto && l->Linha >= 0) {
      const QVariant v = l->Conjunto->Valor(l->Linha, campo);
      if (v.isValid()) return v;
    }
  return {};
}

Objeto Objeto::NovoTexto(const QString& nome, QRectF area, const QString& texto, double tamanho, bool negrito)
{
  Objeto o;
  o.Nome = nome;
  o.Area = area;
  o.Texto = texto;
  o.TamanhoFonte = tamanho;
  o.Negrito = negrito;
  return o;
}

Objeto Objeto::NovoMemo(const QString& nome, QRectF area, const QString& texto, bool ajustaAltura, double tamanho)
{
  Objeto o = NovoTexto(nome, area, texto, tamanho);
  o.Tipo = TipoObjeto::Memo;
  o.AjustaAltura = ajustaAltura;
  return o;
}

Objeto Objeto::NovaImagem(const QString& nome, QRectF area, const QByteArray& bytes)
{
  Objeto o;
  o.Nome = nome;
  o.Tipo = TipoObjeto::Imagem;
  o.Area = area;
  o.ImagemBytes = bytes;
  return o;
}

Objeto Objeto::NovaLinha(const QString& nome, double x, double y, double largura)
{
  Objeto o;
  o.Nome = nome;
  o.Tipo = TipoObjeto::Linha;
  o.Area = QRectF(x, y, largura, 0);
  return o;
}

Objeto Objeto::NovoRetangulo(const QString& nome, QRectF area)
{
  Objeto o;
  o.Nome = nome;
  o.Tipo = TipoObjeto::Retangulo;
  o.Area = area;
  return o;
}

Objeto Objeto::NovoQrCode(const QString& nome, QRectF area, const QString& texto)
{
  Objeto o = NovoTexto(nome, area, texto);
  o.Tipo = TipoObjeto::QrCode;
  return o;
}

Objeto Objeto::NovoEan13(const QString& nome, QRectF area, const QString& codigo)
{
  Objeto o = NovoTexto(nome, area, codigo);
  o.Tipo = TipoObjeto::Ean13;
  return o;
}

Objeto Objeto::NovoCode128(const QString& nome, QRectF area, const QString& codigo)
{
  Objeto o = NovoTexto(nome, area, codigo);
  o.Tipo = TipoObjeto::Code128;
  return o;
}

Objeto* Banda::ObjetoPorNome(const QString& nome)
{
  for (Objeto& o : Objetos)
    if (o.Nome.compare(nome, Qt::CaseInsensitive) == 0) return &o;
  return nullptr;
}

std::vector<Banda*> Relatorio::TodasAsBandas()
{
  std::vector<Banda*> out;
  ColetaBandas(Bandas, out);
  return out;
}

Banda* Relatorio::BandaPorNome(const QString& nome)
{
  for (Banda* b : TodasAsBandas())
    if (b->Nome.compare(nome, Qt::CaseInsensitive) == 0) return b;
  return nullptr;
}

Objeto* Relatorio::ObjetoPorNome(const QString& nome)
{
  for (Banda* b : TodasAsBandas())
    if (Objeto* o = b->ObjetoPorNome(nome)) return o;
  return nullptr;
}

namespace {
void VerificaFormato(const Relatorio& relatorio)
{
  if (relatorio.Formato.Largura <= relatorio.Formato.MargemEsquerda + relatorio.Formato.MargemDireita)
    throw ERelatorio(QStringLiteral("Largura de página inválida no relatório %1").arg(relatorio.Nome));
}
} // namespace

RelatorioPreparado Prepara(Relatorio& relatorio)
{
  VerificaFormato(relatorio);
  Montagem m(relatorio);
  m.Executa();
  return std::move(m.out);
}

int PreparaPorPagina(Relatorio& relatorio, const std::function<void(const PaginaPreparada&, int)>& porPagina)
{
  VerificaFormato(relatorio);
  Montagem m(relatorio);
  m.entrega = porPagina ? porPagina : [](const PaginaPreparada&, int) {};
  m.Executa();
  return m.abertas;
}

void DesenhaPagina(const RelatorioPreparado& r, int pagina, QPainter& p, double k)
{
  DesenhaPagina(r.Paginas.at(size_t(pagina)), pagina, int(r.Paginas.size()), p, k);
}

void DesenhaPagina(const PaginaPreparada& pg, int pagina, int total, QPainter& p, double k)
{
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(Qt::black);
  FonteAtual fonte(p.device());
  const bool medidaValida = p.device() && p.device()->logicalDpiX() == int(kDpiMedida) && std::abs(k - kDpiMedida / 25.4) < 1e-9;
  for (const ItemPreparado& it : pg.Itens) {
    const QRectF a(it.Area.x() * k, it.Area.y() * k, it.Area.width() * k, it.Area.height() * k);
    switch (it.Tipo) {
    case TipoObjeto::Texto:
    case TipoObjeto::Memo: {
      if (fonte.Usa(it.Fonte, it.TamanhoFonte, it.Negrito, it.Italico)) p.setFont(fonte.Fonte());
      const QFontMetricsF& fm = fonte.Metricas();
      // The lines at the distance they were laid out with: a device whose font rounds its line spacing up (a
      // screen) would otherwise push the last lines of a grown memo over what stands below it.
      const double passo = it.PassoMm > 0 ? it.PassoMm * k : fm.lineSpacing(), acima = fm.ascent();
      const double altura = passo * it.Linhas.size();
      double y = a.top();
      if (it.Alinhamento & Qt::AlignVCenter) y += (a.height() - altura) / 2;
      else if (it.Alinhamento & Qt::AlignBottom) y += a.height() - altura;
      const bool centro = it.Alinhamento & Qt::AlignHCenter, direita = it.Alinhamento & Qt::AlignRight;
      const bool colorido = it.Cor.isValid() && it.Cor != QColor(Qt::black);
      if (colorido) p.setPen(it.Cor);
      for (qsizetype i = 0; i < it.Linhas.size(); ++i) {
        const QString& l = it.Linhas[i];
        const bool campos = l.contains(QLatin1Char('['));
        const QString s = campos ? ResolvePagina(l, pagina + 1, total) : l;
        double x = a.left();
        if (direita || centro) {
          // On a device of the layout's resolution the layout's width serves.
          const double medida = medidaValida && !campos && size_t(i) < it.Larguras.size() ? it.Larguras[size_t(i)] : -1;
          const double w = medida >= 0 ? medida * k : fm.horizontalAdvance(s);
          x = direita ? a.right() - w : a.left() + (a.width() - w) / 2;
        }
        p.drawText(QPointF(x, y + acima), s);
        y += passo;
      }
      if (colorido) p.setPen(Qt::black);
      break;
    }
    case TipoObjeto::Imagem: {
      const QSizeF s = QSizeF(it.Figura.size()).scaled(a.size(), Qt::KeepAspectRatio);
      p.drawImage(QRectF(a.left() + (a.width() - s.width()) / 2, a.top() + (a.height() - s.height()) / 2, s.width(), s.height()), it.Figura);
      break;
    }
    case TipoObjeto::Linha:
      p.setPen(QPen(Qt::black, std::max(1.0, it.Espessura * k)));
      p.drawLine(a.topLeft(), a.bottomRight());
      p.setPen(Qt::black);
      break;
    case TipoObjeto::Retangulo:
      if (it.Fundo.isValid()) p.fillRect(a, it.Fundo);
      if (it.Espessura <= 0) break;
      p.setPen(QPen(Qt::black, std::max(1.0, it.Espessura * k)));
      p.setBrush(Qt::NoBrush);
      p.drawRect(a);
      p.setPen(Qt::black);
      break;
    case TipoObjeto::QrCode: {
      const MatrizQr& m = it.Qr;
      const double lado = std::min(a.width(), a.height()), modulo = lado / m.Largura;
      // Each run of dark modules of a row is one rectangle.
      for (int yy = 0; yy < m.Largura; ++yy)
        for (int xx = 0; xx < m.Largura;) {
          if (!m.Escuro(xx, yy)) {
            ++xx;
            continue;
          }
          int fim = xx + 1;
          while (fim < m.Largura && m.Escuro(fim, yy)) ++fim;
          p.fillRect(QRectF(a.left() + xx * modulo, a.top() + yy * modulo, (fim - xx) * modulo, modulo), Qt::black);
          xx = fim;
        }
      break;
    }
    case TipoObjeto::Ean13: {
      const QString mods = ModulosEan13(it.Conteudo);
      const double modulo = a.width() / 95.0;
      if (fonte.Usa(it.Fonte, it.TamanhoFonte, false)) p.setFont(fonte.Fonte());
      const QFontMetricsF& fm = fonte.Metricas();
      const double barras = std::max(a.height() - fm.height(), a.height() * 0.5);
      for (int i = 0; i < 95; ++i)
        if (mods[i] == QLatin1Char('1')) p.fillRect(QRectF(a.left() + i * modulo, a.top(), modulo, barras), Qt::black);
      const double w = fm.horizontalAdvance(it.Conteudo);
      p.drawText(QPointF(a.left() + (a.width() - w) / 2, a.top() + barras + fm.ascent()), it.Conteudo);
      break;
    }
    case TipoObjeto::Code128: {
      // Bars only, with a quiet zone of ten modules at each side; the text is the layout's business.
      QString larguras;
      for (int s : SimbolosCode128(it.Conteudo)) larguras += QLatin1String(kCode128[s]);
      int modulos = 0;
      for (QChar c : larguras) modulos += c.unicode() - '0';
      const double modulo = a.width() / (modulos + 20);
      double x = a.left() + 10 * modulo;
      for (qsizetype i = 0; i < larguras.size(); ++i) {
        const double w = (larguras[i].unicode() - '0') * modulo;
        if (i % 2 == 0) p.fillRect(QRectF(x, a.top(), w, a.height()), Qt::black);
        x += w;
      }
      break;
    }
    }
  }
  p.restore();
}

QImage ImagemDaPagina(const RelatorioPreparado& r, int pagina, double dpi)
{
  const PaginaPreparada& pg = r.Paginas.at(size_t(pagina));
  const double k = dpi / 25.4;
  QImage img(std::max(1, int(pg.Largura * k + 0.5)), std::max(1, int(pg.Altura * k + 0.5)), QImage::Format_RGB32);
  img.setDotsPerMeterX(int(dpi / 0.0254 + 0.5));
  img.setDotsPerMeterY(int(dpi / 0.0254 + 0.5));
  img.fill(Qt::white);
  QPainter p(&img);
  DesenhaPagina(r, pagina, p, k);
  return img;
}

namespace {

QPageSize TamanhoPagina(const PaginaPreparada& p)
{
  return QPageSize(QSizeF(p.Largura, std::max(1.0, p.Altura)), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
}

// The document's metadata as an XMP packet: title, subject, keywords, author, creator and producer.
QByteArray MetadadosXmp(const QString& titulo, const RelatorioPreparado& r)
{
  const QString autor = r.Autor.toHtmlEscaped();
  const QString texto =
      QStringLiteral("<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>"
                     "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
                     "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/' "
                     "xmlns:pdf='http://ns.adobe.com/pdf/1.3/' xmlns:xmp='http://ns.adobe.com/xap/1.0/'>"
                     "<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>%1</rdf:li></rdf:Alt></dc:title>"
                     "<dc:description><rdf:Alt><rdf:li xml:lang='x-default'>%2</rdf:li></rdf:Alt></dc:description>"
                     "<dc:creator><rdf:Seq><rdf:li>%3</rdf:li></rdf:Seq></dc:creator>"
                     "<pdf:Keywords>%4</pdf:Keywords><pdf:Producer>%3</pdf:Producer><xmp:CreatorTool>%3</xmp:CreatorTool>"
                     "</rdf:Description></rdf:RDF></x:xmpmeta><?xpacket end='w'?>")
          .arg(titulo.toHtmlEscaped(), r.Assunto.toHtmlEscaped(), autor, r.PalavrasChave.toHtmlEscaped());
  return texto.toUtf8();
}

// A PDF drawn page after page into a device.
class EscritaPdf {
public:
  EscritaPdf(QIODevice* destino, const QString& nome, const RelatorioPreparado* dados = nullptr)
      : w_(destino), nome_(nome)
  {
    w_.setTitle(nome);
    w_.setCreator(dados && !dados->Autor.isEmpty() ? dados->Autor : QStringLiteral("TaliscopePDV"));
    if (dados && !(dados->Assunto.isEmpty() && dados->PalavrasChave.isEmpty() && dados->Autor.isEmpty()))
      w_.setDocumentXmpMetadata(MetadadosXmp(nome, *dados));
    w_.setPageMargins(QMarginsF(0, 0, 0, 0));
  }
  void Pagina(const PaginaPreparada& pg, int pagina, int total)
  {
    if (!p_.isActive()) {
      w_.setPageSize(TamanhoPagina(pg));
      if (!p_.begin(&w_)) throw ERelatorio(QStringLiteral("Não foi possível gerar o PDF do relatório %1").arg(nome_));
    } else {
      w_.setPageSize(TamanhoPagina(pg));
      w_.newPage();
    }
    DesenhaPagina(pg, pagina, total, p_, w_.resolution() / 25.4);
  }
  void Fim()
  {
    if (!p_.isActive() && !p_.begin(&w_))
      throw ERelatorio(QStringLiteral("Não foi possível gerar o PDF do relatório %1").arg(nome_));
    p_.end();
  }

private:
  QPdfWriter w_;
  QString nome_;
  QPainter p_;
};

} // namespace

QByteArray ParaPdf(const RelatorioPreparado& r)
{
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    EscritaPdf pdf(&buffer, r.Nome, &r);
    for (size_t i = 0; i < r.Paginas.size(); ++i) pdf.Pagina(r.Paginas[i], int(i), int(r.Paginas.size()));
    pdf.Fim();
  }
  return bytes;
}

int SalvaPdfPorPagina(Relatorio& relatorio, const QString& arquivo)
{
  const int total = PreparaPorPagina(relatorio, {});
  QFile f(arquivo);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw ERelatorio(QStringLiteral("Não foi possível gravar o PDF %1: %2").arg(arquivo, f.errorString()));
  {
    EscritaPdf pdf(&f, relatorio.Nome);
    PreparaPorPagina(relatorio, [&](const PaginaPreparada& pg, int i) { pdf.Pagina(pg, i, total); });
    pdf.Fim();
  }
  if (!f.flush() || f.error() != QFileDevice::NoError)
    throw ERelatorio(QStringLiteral("Não foi possível gravar o PDF %1: %2").arg(arquivo, f.errorString()));
  return total;
}

void SalvaPdf(const RelatorioPreparado& r, const QString& arquivo)
{
  const QByteArray pdf = ParaPdf(r);
  QFile f(arquivo);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(pdf) != pdf.size() || !f.flush())
    throw ERelatorio(QStringLiteral("Não foi possível gravar o PDF %1: %2").arg(arquivo, f.errorString()));
}

} // namespace bv::report
