#include "frame/ui/uQrCode.h"

#include "frame/uFuncoesUteis.h"
#include "platform/report/bvQrCode.h"
#include "platform/ui/bvComponentes.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

using bv::ui::Nomeado;

TFQrCode::TFQrCode(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
{
  setObjectName(QStringLiteral("FQrCode"));
  setWindowTitle(QStringLiteral("QrCode"));
  setModal(true);
  Image2 = Nomeado(new QLabel(this), "Image2");
  Image2->setAlignment(Qt::AlignCenter);
  Image2->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored); // the picture follows the window
  Label2 = Nomeado(new QLabel(QStringLiteral("Tecle \"ESC\" para Fechar."), this), "Label2");
  Label2->setAlignment(Qt::AlignCenter);
  auto* janela = new QVBoxLayout(this);
  janela->addWidget(Image2, 1);
  janela->addWidget(Label2);
  resize(420, 460);
}

void TFQrCode::showEvent(QShowEvent* e)
{
  QDialog::showEvent(e);
  try {
    // UTF-8 with its byte-order mark, one pixel per module with a quiet zone of one module, stretched
    // to the window.
    imagem_ = bv::report::ImagemQr(QChar(0xFEFF) + strQrCode, 1, 1);
  } catch (const std::exception& ex) {
    imagem_ = QImage();
    TFuncoesUteis::RegistraErroExibe(QStringLiteral("TFQrCode.FormShow"), QString::fromUtf8(ex.what()));
  }
  Desenha();
}

void TFQrCode::resizeEvent(QResizeEvent* e)
{
  QDialog::resizeEvent(e);
  Desenha();
}

void TFQrCode::Desenha()
{
  if (imagem_.isNull()) {
    Image2->clear();
    return;
  }
  // Nearest-neighbour scaling keeps every module square and sharp.
  const QSize alvo = Image2->size();
  Image2->setPixmap(QPixmap::fromImage(imagem_.scaled(alvo, Qt::KeepAspectRatio, Qt::FastTransformation)));
}
