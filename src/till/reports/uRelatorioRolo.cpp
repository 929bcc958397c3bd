/*
 * Builds a roll printout by appending one band per line, so the order of the calls is the order of
 * the lines. The line methods take a fresh band from NovaBanda and push their objects into it,
 * while Logo adds its own band directly. The counter raised by NovaBanda also numbers the default
 * object names, so those names are formed only after the band has been taken.
 */
#include "till/reports/uRelatorioRolo.h"

#include "platform/rtl/BrFormat.h"

using namespace bv::report;

namespace bv::relatorios {

// Lines are laid out over the paper width less 4 mm: 77 leaves 73 and 72 leaves 68. The page
// itself keeps the full width.
TRolo::TRolo(const QString& nome, double largura, double altura) : largura_(largura - 4)
{
  Pagina p = Pagina::Bobina(largura);
  p.Altura = altura;
  p.MargemEsquerda = 2.1;
  Relatorio = bv::report::Relatorio(nome, p);
}

QString TRolo::Moeda(Currency v)
{
  return bv::FormatMoneyRS(v);
}

Banda& TRolo::NovaBanda(double altura)
{
  return Relatorio.Adiciona({QStringLiteral("B%1").arg(++bandas_), TipoBanda::Titulo, altura});
}

void TRolo::Logo(const QByteArray& imagem)
{
  Banda& b = Relatorio.Adiciona({QStringLiteral("MDLogo"), TipoBanda::DadosMestre, 22});
  // Centred by its left edge: with 73 mm usable, (73 - 40) / 2 puts the picture at 16.5 mm.
  // Without a picture the band is still added, but hidden.
  if (!imagem.isEmpty()) b.Objetos.push_back(Objeto::NovaImagem(QStringLiteral("Logo"), {(largura_ - 40) / 2, 1, 40, 20}, imagem));
  b.Visivel = !imagem.isEmpty();
}

void TRolo::Corte()
{
  Texto(QStringLiteral("✂ ") + QString(44, u'-'), false, false, 8);
}

void TRolo::Texto(const QString& texto, bool centro, bool negrito, double tamanho, const QString& nome, double recuo)
{
  // Heights follow the font size: size 8 gives a 4 mm band with a 3.6 mm text box, size 6 gives 3
  // mm and 2.7 mm.
  Banda& b = NovaBanda(tamanho * 0.5);
  // The indent is also taken off the width, so the right edge stays put for an indented line.
  Objeto o = Objeto::NovoMemo(nome.isEmpty() ? QStringLiteral("T%1").arg(bandas_) : nome,
                              {recuo, 0, largura_ - recuo, tamanho * 0.45}, texto, true, tamanho);
  o.Negrito = negrito;
  o.Alinhamento = (centro ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop;
  b.Objetos.push_back(o);
}

void TRolo::Par(const QString& rotulo, const QString& valor, bool negrito, const QString& nomeRotulo)
{
  Banda& b = NovaBanda(4);
  Objeto r = Objeto::NovoTexto(nomeRotulo.isEmpty() ? QStringLiteral("R%1").arg(bandas_) : nomeRotulo,
                               {0, 0, largura_ * 0.6, 4}, rotulo, 8, negrito);
  Objeto v = Objeto::NovoTexto(QStringLiteral("V%1").arg(bandas_), {largura_ * 0.6, 0, largura_ * 0.4, 4}, valor, 8, negrito);
  v.Alinhamento = Qt::AlignRight | Qt::AlignTop;
  b.Objetos.push_back(r);
  b.Objetos.push_back(v);
}

void TRolo::Colunas(const QStringList& colunas, bool negrito)
{
  Banda& b = NovaBanda(4);
  const int n = int(colunas.size());
  // An empty list leaves its 4 mm band blank, and returning here also avoids the column arithmetic
  // without columns.
  if (n == 0) return;
  // The first column takes half the width, the others share the rest.
  const double primeira = n == 1 ? largura_ : largura_ * 0.5;
  // Four columns over 73 mm: the first takes 36.5 and the others about 12.17 each, so the third
  // starts near 48.67. A single column gets the whole width, which keeps n - 1 from dividing by
  // zero.
  const double resto = n == 1 ? 0 : (largura_ - primeira) / (n - 1);
  for (int i = 0; i < n; ++i) {
    const double x = i == 0 ? 0 : primeira + resto * (i - 1);
    Objeto o = Objeto::NovoTexto(QStringLiteral("C%1_%2").arg(bandas_).arg(i), {x, 0, i == 0 ? primeira : resto, 4},
                                 colunas[i], 7.5, negrito);
    if (i > 0) o.Alinhamento = Qt::AlignRight | Qt::AlignTop;
    b.Objetos.push_back(o);
  }
}

void TRolo::Separador()
{
  Banda& b = NovaBanda(2);
  b.Objetos.push_back(Objeto::NovaLinha(QStringLiteral("S%1").arg(bandas_), 0, 1, largura_));
}

void TRolo::Espaco(double mm)
{
  NovaBanda(mm);
}

void TRolo::Rodape()
{
  Separador();
  Texto(TextoCredito(), true, false, 6);
}

} // namespace bv::relatorios
