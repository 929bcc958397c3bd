#pragma once
// Pictures kept in blob fields (the shop's logos): a chosen file decoded, smoothed, stretched to the size
// the field asks for and stored as a 24-bit BMP; and the field cleared.
#include "platform/db/Field.h"
#include "platform/ui/bvPresenter.h"

#include <QImage>
#include <QString>

// The open-picture dialog: the file chosen, true when one was.
class TPedidoAbrirImagem final : public bv::ui::PedidoJanela {
public:
  QString Janela() const override { return QStringLiteral("opdCarregarImagem"); }
  const QString Filtro = QStringLiteral(
      "All (*.png;*.jpg;*.jpeg;*.bmp)|*.png;*.jpg;*.jpeg;*.bmp|Portable Network Graphics (*.png)|*.png|"
      "JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp");
  QString Arquivo;
};

namespace bv::pdv {

// The field emptied (its dataset put into edit when it was browsing); an error is shown.
void Limpar(bv::db::Field& campo);
// Asks for a picture file and stores it in the field at largura x altura, leaving the dataset in edit.
// Nothing when no file is chosen; an error is shown and the field keeps its value.
void CarregarImagem(bv::db::Field& campo, int largura, int altura);
// The steps: the file decoded, resized, written as BMP into the field. Errors reach the caller.
void GravaImagemNoCampo(bv::db::Field& campo, const QString& arquivo, int largura, int altura);
// By the extension as written (".jpg", ".jpeg", ".png", ".bmp"); any other, upper case included, gives
// an empty picture. The picture comes back as 24-bit blue-green-red.
QImage CarregaBitmapArquivo(const QString& arquivo);
// Smoothed, then stretched over largura x altura.
void RedimensionaBitmap(QImage& bitmap, int largura, int altura);
// Each inner pixel the truncated mean of its 3 x 3 block, channel by channel; the border keeps the
// source's pixels. Fewer than 3 rows or columns raise, and destino is left alone.
void SuavizaBitmap(const QImage& origem, QImage& destino);

} // namespace bv::pdv
