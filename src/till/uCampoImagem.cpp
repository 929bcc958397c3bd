/*
 * Turns a picture file into BMP bytes of a fixed size inside a dataset field. CarregarImagem asks
 * for the file and puts the dataset into edit, then GravaImagemNoCampo decodes, smooths, stretches
 * and encodes before it touches the field. The working functions throw, while Limpar and
 * CarregarImagem catch and show the message. Nothing here posts the record.
 */
#include "till/uCampoImagem.h"

#include "frame/uFuncoesUteis.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPainter>

namespace bv::pdv {

namespace {

void Edita(bv::db::Field& campo)
{
  bv::db::Query& q = campo.DataSet();
  // Only a browsing dataset is switched; one already in edit or insert keeps its state and its
  // pending changes.
  if (q.State() == bv::db::dsBrowse) q.Edit();
}

void ExibeErro(const std::exception& e)
{
  TFuncoesUteis::ExibeMensagem(bv::ExceptionMessage(e), TAPressioneESC);
}

} // namespace

void Limpar(bv::db::Field& campo)
{
  try {
    Edita(campo);
    campo.Clear();
  } catch (const std::exception& e) {
    ExibeErro(e);
  }
}

void CarregarImagem(bv::db::Field& campo, int largura, int altura)
{
  TPedidoAbrirImagem dialogo;
  if (!bv::ui::GetPresenter()->MostrarJanela(dialogo) || dialogo.Arquivo.isEmpty()) return;
  try {
    Edita(campo);
    GravaImagemNoCampo(campo, dialogo.Arquivo, largura, altura);
  } catch (const std::exception& e) {
    ExibeErro(e);
  }
}

void GravaImagemNoCampo(bv::db::Field& campo, const QString& arquivo, int largura, int altura)
{
  QImage bitmap = CarregaBitmapArquivo(arquivo);
  // A file that could not be decoded arrives here as an empty 0 x 0 picture and is refused by the
  // 3 x 3 minimum in SuavizaBitmap, so the field is not written.
  RedimensionaBitmap(bitmap, largura, altura);
  QByteArray bmp;
  QBuffer fluxo(&bmp);
  fluxo.open(QIODevice::WriteOnly);
  if (!bitmap.save(&fluxo, "BMP")) throw bv::Exception(QStringLiteral("Não foi possível gravar a imagem."));
  campo.SetAsBytes(bmp);
}

QImage CarregaBitmapArquivo(const QString& arquivo)
{
  const QString nome = QFileInfo(arquivo).fileName();
  const qsizetype ponto = nome.lastIndexOf(u'.');
  // The extension starts at the last dot and includes it: "logo.v2.png" gives ".png".
  const QString extensao = ponto < 0 ? QString() : nome.mid(ponto);
  const char* formato = nullptr;
  if (extensao == u".jpg" || extensao == u".jpeg")
    formato = "JPEG";
  else if (extensao == u".png")
    formato = "PNG";
  else if (extensao == u".bmp")
    formato = "BMP";
  if (!formato) return {};
  QImage imagem;
  if (!imagem.load(arquivo, formato)) return {};
  // Transparent pixels over white, then 3 bytes a pixel.
  if (imagem.hasAlphaChannel()) {
    QImage fundo(imagem.size(), QImage::Format_RGB32);
    fundo.fill(Qt::white);
    QPainter p(&fundo);
    p.drawImage(0, 0, imagem);
    p.end();
    return fundo.convertToFormat(QImage::Format_BGR888);
  }
  return imagem.convertToFormat(QImage::Format_BGR888);
}

void SuavizaBitmap(const QImage& origem, QImage& destino)
{
  if (origem.height() < 3 || origem.width() < 3)
    throw bv::Exception(QStringLiteral("Imagem inválida: a imagem precisa de ao menos 3 x 3 pixels."));
  const QImage fonte = origem.convertToFormat(QImage::Format_BGR888);
  // The means are written to a copy, because reading pixels already smoothed would carry the blur
  // along the rows.
  QImage alvo = fonte.copy();
  const int w = fonte.width(), h = fonte.height();
  for (int y = 1; y <= h - 2; ++y) {
    uchar* saida = alvo.scanLine(y);
    for (int x = 1; x <= w - 2; ++x)
      for (int c = 0; c < 3; ++c) {
        int soma = 0;
        for (int dy = -1; dy <= 1; ++dy) {
          const uchar* linha = fonte.constScanLine(y + dy);
          for (int dx = -1; dx <= 1; ++dx)
            soma += linha[(x + dx) * 3 + c];
        }
        // Nine channel values add up to at most 2295, so the mean fits a byte. One 255 among eight
        // zeros gives 255 / 9 = 28.
        saida[x * 3 + c] = uchar(soma / 9);
      }
  }
  destino = alvo;
}

void RedimensionaBitmap(QImage& bitmap, int largura, int altura)
{
  QImage suave;
  SuavizaBitmap(bitmap, suave);
  if (largura < 1 || altura < 1) throw bv::Exception(QStringLiteral("Tamanho de imagem inválido."));
  // Both sides are forced to the requested size without keeping the proportions: 200 x 100 into
  // 100 x 100 is squeezed to half its width.
  QImage novo(largura, altura, QImage::Format_RGB32);
  novo.fill(Qt::white);
  QPainter p(&novo);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawImage(QRect(0, 0, largura, altura), suave);
  p.end();
  // The caller's picture is replaced only here, so an exception raised above leaves it as it was.
  bitmap = novo.convertToFormat(QImage::Format_BGR888);
}

} // namespace bv::pdv
