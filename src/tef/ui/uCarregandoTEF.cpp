#include "tef/ui/uCarregandoTEF.h"

#include "frame/uFuncoesUteis.h"
#include "platform/report/bvQrCode.h"
#include "platform/ui/bvComponentes.h"

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

using bv::ui::Nomeado;

TFCarregandoTEF::TFCarregandoTEF(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
  setObjectName(QStringLiteral("FCarregandoTEF"));
  setWindowTitle(QStringLiteral("Carregando"));
  setModal(false);
  setStyleSheet(QStringLiteral("#FCarregandoTEF { background: rgb(102, 151, 216); } #Panel1 { background: white; }"));
  imgQRCode = Nomeado(new QLabel(this), "imgQRCode");
  imgQRCode->setFixedSize(280, 280);
  imgQRCode->setAlignment(Qt::AlignCenter);
  imgQRCode->hide();
  auto fonte = [](QLabel* l, int px, bool negrito) {
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(px);
    f.setBold(negrito);
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
  };
  lbTefCliente = Nomeado(new QLabel(QStringLiteral("Processando..."), this), "lbTefCliente");
  fonte(lbTefCliente, 21, true);
  lbTefCliente->setFixedHeight(50);
  lbTefCliente->hide();
  lbTefOperador = Nomeado(new QLabel(QStringLiteral("Processando..."), this), "lbTefOperador");
  fonte(lbTefOperador, 21, true);
  lbCancelar = Nomeado(new QLabel(QStringLiteral("Tecle \"ESC\" OU Click aqui para cancelar."), this), "lbCancelar");
  fonte(lbCancelar, 16, false);
  lbCancelar->hide();
  // The white panel fills the window inside a 3-pixel margin: the QR code at the top, the group box with
  // the three lines below it.
  auto* Panel1 = Nomeado(new QFrame(this), "Panel1");
  auto* GroupBox1 = Nomeado(new QGroupBox(Panel1), "GroupBox1");
  auto* g = new QVBoxLayout(GroupBox1);
  g->addWidget(lbTefCliente);
  g->addWidget(lbTefOperador, 1);
  g->addWidget(lbCancelar);
  auto* p = new QVBoxLayout(Panel1);
  p->addWidget(imgQRCode, 0, Qt::AlignHCenter);
  p->addWidget(GroupBox1, 1);
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(3, 3, 3, 3);
  l->addWidget(Panel1);
  for (QWidget* w : {static_cast<QWidget*>(Panel1), static_cast<QWidget*>(imgQRCode),
                     static_cast<QWidget*>(GroupBox1), static_cast<QWidget*>(lbTefCliente),
                     static_cast<QWidget*>(lbTefOperador), static_cast<QWidget*>(lbCancelar)})
    w->installEventFilter(this);
  setFixedSize(512, 515);
}

void TFCarregandoTEF::Mostrar()
{
  show();
  raise();
}

void TFCarregandoTEF::showEvent(QShowEvent* e)
{
  cancelado_ = false;
  QDialog::showEvent(e);
  bv::ui::CentraNaTela(this);
}

void TFCarregandoTEF::SetPodeCancelar(bool v)
{
  podeCancelar_ = v;
  lbCancelar->setVisible(v);
}

void TFCarregandoTEF::PedeCancelar()
{
  if (podeCancelar_) cancelado_ = true;
}

void TFCarregandoTEF::keyPressEvent(QKeyEvent* e)
{
  // Esc never closes the window: it asks to cancel, when allowed.
  if (e->key() == Qt::Key_Escape) {
    PedeCancelar();
    return;
  }
  QDialog::keyPressEvent(e);
}

void TFCarregandoTEF::mousePressEvent(QMouseEvent* e)
{
  PedeCancelar();
  QDialog::mousePressEvent(e);
}

bool TFCarregandoTEF::eventFilter(QObject* o, QEvent* e)
{
  if (e->type() == QEvent::MouseButtonPress) PedeCancelar();
  return QDialog::eventFilter(o, e);
}

void TFCarregandoTEF::SetQRCode(const QString& texto)
{
  qrcode_ = texto;
  if (texto.isEmpty()) {
    imgQRCode->clear();
    imgQRCode->hide();
    return;
  }
  try {
    // UTF-8 with its byte-order mark, one pixel per module and a quiet zone of two.
    const QImage img = bv::report::ImagemQr(QChar(0xFEFF) + texto, 1, 2);
    imgQRCode->setPixmap(QPixmap::fromImage(img.scaled(280, 280, Qt::KeepAspectRatio, Qt::FastTransformation)));
    imgQRCode->show();
  } catch (const std::exception& ex) {
    imgQRCode->hide();
    TFuncoesUteis::RegistraErro(QStringLiteral("TFCarregandoTEF.QRCode"), QString::fromUtf8(ex.what()));
  }
  ProcessarEventos();
}

void TFCarregandoTEF::SetLinhas(const QString& operador, const QString& cliente)
{
  lbTefOperador->setText(operador);
  lbTefOperador->setVisible(!operador.trimmed().isEmpty());
  lbTefCliente->setText(cliente);
  lbTefCliente->setVisible(!cliente.trimmed().isEmpty());
}

void TFCarregandoTEF::ProcessarEventos()
{
  QApplication::processEvents();
}
