#pragma once
// The banded report engine of the till: receipts, shift reports, reprints and user reports.
//
// A report (Relatorio) is a page format and a list of bands. Each band has a kind, a height in
// millimetres and objects placed inside it (text, memo with word wrap, picture from bytes, line,
// rectangle, QR code, EAN-13 bar code), also in millimetres from the band's top left corner.
//
//   CabecalhoPagina  at the top of every page            RodapePagina  at the bottom of every page
//   Titulo           once, at the top of the first page   Sumario       once, after the data
//                    (above its page headers)
//   DadosMestre      once per row of its data set (once when it has none), in list order
//   Detalhe          a child of a master band: once per row of its data set for each master row
//   SubDetalhe       a child of a detail band, the same one level further down
//
// A memo breaks its lines at its width; with AjustaAltura it grows with them and its band with it, and an
// object marked AcompanhaBanda grows with the band (the other cells and the shading of a table row).
//
// Texts may name fields of the current rows as [campo] (the innermost band's row first, then its
// masters'), and [Pagina] / [TotalPaginas]. Before a band is printed its AntesDeImprimir hook runs
// with the band and its row: it may change texts, pictures and the band's or an object's visibility.
// A hidden band takes no room and hides its children for that row.
//
// Prepara() lays the pages out once (the hooks run there); preview, printing and PDF all draw that
// same prepared result. Pages are A4 or any size; roll paper (80 mm, 58 mm) has the height 0: one
// page as long as its content. Text is measured at 1200 dpi with the named font (Liberation Sans by
// default, DejaVu Sans where it is missing), so every output breaks lines in the same places.
//
// Example: a product list with a logo band shown only when there is a logo.
//
//   using namespace bv::report;
//   auto produtos = std::make_shared<TabelaDados>(QStringList{"codigo", "descricao", "preco"});
//   produtos->Adiciona({1, "Arroz 5 kg", 24.9});
//   Relatorio r("ListaProdutos", Pagina::A4());
//   Banda& logo = r.Adiciona({"MDLogo", TipoBanda::DadosMestre, 20});
//   logo.Objetos.push_back(Objeto::NovaImagem("Logo", {0, 0, 40, 20}, bytesDoLogo));
//   logo.Visivel = !bytesDoLogo.isEmpty();
//   Banda& cab = r.Adiciona({"Cabecalho", TipoBanda::CabecalhoPagina, 8});
//   cab.Objetos.push_back(Objeto::NovoTexto("Titulo", {0, 0, 190, 8}, "Produtos", 12, true));
//   Banda& linha = r.Adiciona({"Itens", TipoBanda::DadosMestre, 5});
//   linha.Fonte = produtos;
//   linha.Objetos.push_back(Objeto::NovoTexto("Cod", {0, 0, 20, 5}, "[codigo]"));
//   linha.Objetos.push_back(Objeto::NovoTexto("Desc", {20, 0, 140, 5}, "[descricao]"));
//   Banda& rod = r.Adiciona({"Rodape", TipoBanda::RodapePagina, 6});
//   rod.Objetos.push_back(Objeto::NovoTexto("Pag", {0, 0, 190, 6}, "Página [Pagina] de [TotalPaginas]"));
//   SalvaPdf(Prepara(r), "produtos.pdf");
//
// Errors (a picture that does not decode, an invalid EAN-13 or Code 128, a text too long for a QR code, a PDF
// that cannot be written, no printer) raise ERelatorio; nothing is shown to the operator here.
#include "platform/report/bvQrCode.h"
#include "platform/rtl/Exceptions.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QRectF>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class QPainter;

namespace bv::report {

class ERelatorio : public Exception {
public:
  using Exception::Exception;
};

// The rows of a band.
class Dados {
public:
  virtual ~Dados() = default;
  virtual int Linhas() const = 0;
  // The field's value in the row; an invalid QVariant when the set has no such field.
  virtual QVariant Valor(int linha, const QString& campo) const = 0;
};

// Rows kept in memory.
class TabelaDados final : public Dados {
public:
  explicit TabelaDados(QStringList campos) : campos_(std::move(campos)) {}
  void Adiciona(QVariantList valores) { linhas_.push_back(std::move(valores)); }
  void Limpa() { linhas_.clear(); }
  const QStringList& Campos() const { return campos_; }
  // The column of a field, matched exactly first and then ignoring case; -1 for none.
  qsizetype IndiceCampo(const QString& campo) const;
  int Linhas() const override { return int(linhas_.size()); }
  QVariant Valor(int linha, const QString& campo) const override;

private:
  QStringList campos_;
  std::vector<QVariantList> linhas_;
};

enum class TipoObjeto { Texto, Memo, Imagem, Linha, Retangulo, QrCode, Ean13, Code128 };

struct Objeto {
  QString Nome;
  TipoObjeto Tipo = TipoObjeto::Texto;
  QRectF Area;                 // mm, from the band's top left corner
  QString Texto;               // text, memo, QR code and EAN-13 contents
  QByteArray ImagemBytes;      // picture (PNG, JPEG, BMP)
  QString Fonte = QStringLiteral("Liberation Sans");
  double TamanhoFonte = 9;     // points
  bool Negrito = false;
  bool Italico = false;        // drawn slanted; laid out with the upright face's widths
  QColor Cor = Qt::black;      // texts and memos
  Qt::Alignment Alinhamento = Qt::AlignLeft | Qt::AlignTop;
  bool AjustaAltura = false;   // memo: grows with its lines, and its band with it (what lies below moves down)
  bool MantemBrancos = false;  // memo: a line that fits keeps its leading blanks (a text laid out by blanks)
  bool AcompanhaBanda =
      false; // its bottom follows the band's when a memo makes the band grow (row cells, shading)
  double Espessura = 0.2;      // mm, lines and rectangles (0: a rectangle without frame)
  QColor Fundo;                // rectangles: filled with this colour when valid
  bool Visivel = true;

  static Objeto NovoTexto(const QString& nome, QRectF area, const QString& texto, double tamanho = 9, bool negrito = false);
  static Objeto NovoMemo(const QString& nome, QRectF area, const QString& texto, bool ajustaAltura = true, double tamanho = 9);
  static Objeto NovaImagem(const QString& nome, QRectF area, const QByteArray& bytes);
  static Objeto NovaLinha(const QString& nome, double x, double y, double largura);
  static Objeto NovoRetangulo(const QString& nome, QRectF area);
  static Objeto NovoQrCode(const QString& nome, QRectF area, const QString& texto);
  static Objeto NovoEan13(const QString& nome, QRectF area, const QString& codigo);
  // Code 128: set C for an even number of digits (access keys), set B for any other printable ASCII text.
  static Objeto NovoCode128(const QString& nome, QRectF area, const QString& codigo);
};

enum class TipoBanda { CabecalhoPagina, Titulo, DadosMestre, Detalhe, SubDetalhe, Sumario, RodapePagina };

struct LinhaAtual;

struct Banda {
  Banda() = default;
  Banda(QString nome, TipoBanda tipo, double altura) : Nome(std::move(nome)), Tipo(tipo), Altura(altura) {}

  QString Nome;
  TipoBanda Tipo = TipoBanda::DadosMestre;
  double Altura = 5; // mm
  bool Visivel = true;
  bool NovaPaginaAntes = false; // starts a new page (unless the page is still empty)
  // Page headers and footers: on every page, on the first page only, or on every page but the first.
  enum class Paginas { Todas, Primeira, Demais } EmPaginas = Paginas::Todas;
  std::shared_ptr<Dados> Fonte; // data bands: one print per row; none: printed once
  // Detail bands: the rows for the current master row (takes precedence over Fonte).
  std::function<std::shared_ptr<Dados>(const LinhaAtual&)> FontePorMestre;
  std::function<void(Banda&, const LinhaAtual&)> AntesDeImprimir;
  std::vector<Objeto> Objetos;
  std::vector<Banda> Filhas; // Detalhe under DadosMestre, SubDetalhe under Detalhe

  Objeto* ObjetoPorNome(const QString& nome);
  Banda& AdicionaFilha(Banda b)
  {
    Filhas.push_back(std::move(b));
    return Filhas.back();
  }
};

// The rows being printed, innermost first.
struct LinhaAtual {
  const Dados* Conjunto = nullptr;
  int Linha = -1;
  const LinhaAtual* Mestre = nullptr;
  // The field in this row or the masters' rows; invalid when none has it.
  QVariant Valor(const QString& campo) const;
};

struct Pagina {
  double Largura = 210, Altura = 297; // mm; Altura 0: roll paper, one page as long as its content
  double MargemEsquerda = 10, MargemDireita = 10, MargemSuperior = 10, MargemInferior = 10;
  static Pagina A4() { return {}; }
  static Pagina Bobina(double largura) { return {largura, 0, 2, 2, 2, 2}; }
  static Pagina Bobina80() { return Bobina(80); }
  static Pagina Bobina58() { return Bobina(58); }
};

class Relatorio {
public:
  Relatorio() = default;
  Relatorio(QString nome, Pagina pagina) : Nome(std::move(nome)), Formato(pagina) {}
  QString Nome;
  QString Titulo; // what the preview's window says; empty: the name
  Pagina Formato;
  std::vector<Banda> Bandas;

  Banda& Adiciona(Banda b)
  {
    Bandas.push_back(std::move(b));
    return Bandas.back();
  }
  // Every band, children included, in order.
  std::vector<Banda*> TodasAsBandas();
  Banda* BandaPorNome(const QString& nome);
  Objeto* ObjetoPorNome(const QString& nome);
};

// What one page draws, in mm from the page's top left corner.
struct ItemPreparado {
  TipoObjeto Tipo = TipoObjeto::Texto;
  QRectF Area;
  QStringList Linhas;  // texts and memos, already broken; [Pagina]/[TotalPaginas] resolved at drawing
  std::vector<double> Larguras; // memos: each line's width in mm as laid out (-1: not measured whole)
  double PassoMm = 0;  // texts and memos: the distance of their lines in mm as laid out
  QString Conteudo;    // QR code and EAN-13
  MatrizQr Qr;         // the QR code's modules, encoded once at the layout
  QImage Figura;
  QString Fonte;
  double TamanhoFonte = 9;
  bool Negrito = false, Italico = false;
  QColor Cor = Qt::black; // texts and memos
  Qt::Alignment Alinhamento;
  double Espessura = 0.2;
  QColor Fundo;
};

struct PaginaPreparada {
  double Largura = 0, Altura = 0; // mm
  std::vector<ItemPreparado> Itens;
};

struct RelatorioPreparado {
  QString Nome; // also the PDF's title
  QString Titulo; // the preview window's caption; empty: the name
  // The PDF's subject, keywords and author (who also stands as its creator and producer); none set: the
  // writer's own metadata.
  QString Assunto, PalavrasChave, Autor;
  std::vector<PaginaPreparada> Paginas;
};

// Text widths as the layout measures them (1200 dpi, the named font), each distinct text measured once per
// font while the object lives. While one is alive it is its thread's current one (the innermost), and the
// layouts of that thread measure through it: a receipt built and laid out inside one measures each text
// once. Nothing outlives it, so a font changed or installed later is measured afresh. Used on the thread
// that made it.
class Medidas {
public:
  Medidas();
  ~Medidas();
  Medidas(const Medidas&) = delete;
  Medidas& operator=(const Medidas&) = delete;
  // The text's width in pixels at 1200 dpi in the font (family, points, weight), as QFontMetricsF gives it.
  double Largura(const QString& texto, const QString& familia, double pontos, bool negrito);
  // The innermost one alive on this thread; none: nullptr.
  static Medidas* Atual();

  struct Dados;
  Dados& Interno() { return *d_; }

private:
  std::unique_ptr<Dados> d_;
  Medidas* anterior_;
};

// Lays the report out (running the bands' hooks).
RelatorioPreparado Prepara(Relatorio& relatorio);
// Lays the report out one page at a time: each page goes to porPagina (numbered from 0) as soon as it is
// complete and is dropped after it, so only one page's drawing is held. Returns the page count.
int PreparaPorPagina(Relatorio& relatorio, const std::function<void(const PaginaPreparada&, int)>& porPagina);

// Draws one page with PixelsPorMm device pixels per millimetre, from the painter's origin.
void DesenhaPagina(const RelatorioPreparado& r, int pagina, QPainter& p, double PixelsPorMm);
// Draws one page of a report of total pages.
void DesenhaPagina(const PaginaPreparada& pg, int pagina, int total, QPainter& p, double PixelsPorMm);
// One page as an image at the given resolution, white background.
QImage ImagemDaPagina(const RelatorioPreparado& r, int pagina, double dpi);

QByteArray ParaPdf(const RelatorioPreparado& r);
void SalvaPdf(const RelatorioPreparado& r, const QString& arquivo);
// The PDF written page by page into the file: the layout runs twice (the page count first, for
// [TotalPaginas]; then each page drawn as it is laid out), the hooks with it. Returns the page count.
int SalvaPdfPorPagina(Relatorio& relatorio, const QString& arquivo);

} // namespace bv::report
