#include "payment/qrcharges/ui/uCobrancaMercadoPago.h"

#include "frame/uFuncoesUteis.h"
#include "payment/qrcharges/cFuncoesImagens.h"
#include "payment/qrcharges/ui/uJanelaCobranca.h"
#include "platform/rtl/Exceptions.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>


void CarregarBase64Png(QLabel* Imagem, const QString& Texto)
{
  const QImage img = bv::qrcharges::Base64ParaPng(Texto);
  if (img.isNull()) return;
  Imagem->setPixmap(QPixmap::fromImage(img.scaled(Imagem->size(), Qt::KeepAspectRatio, Qt::FastTransformation)));
}

TFCobrancaMercadoPago::TFCobrancaMercadoPago(TCobrancaMercadoPago& Fluxo, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), fluxo_(Fluxo)
{
  MontaJanelaCobranca(*this, QStringLiteral("FCobrancaMercadoPago"), QStringLiteral("rgb(102, 153, 216)"),
                      "lbOperador", {Panel1, imgQRCode, GroupBox1, lbOperador, lbCancelar});

  tmIniciaFluxo.setInterval(2000);
  tmConsultarPagto.setInterval(5000);
  tmConsultaCancelamento.setInterval(5000);
  tmEncerrar.setInterval(2000);
  for (QTimer* t : {&tmIniciaFluxo, &tmConsultarPagto, &tmConsultaCancelamento, &tmEncerrar})
    t->setSingleShot(true);
  connect(&tmIniciaFluxo, &QTimer::timeout, this, [this] { Passo("IniciaFluxo", [this] { fluxo_.IniciaFluxo(); }); });
  connect(&tmConsultarPagto, &QTimer::timeout, this,
          [this] { Passo("tmConsultarPagto", [this] { fluxo_.ConsultaPagtoTimer(); }); });
  connect(&tmConsultaCancelamento, &QTimer::timeout, this,
          [this] { Passo("tmConsultaCancelamento", [this] { fluxo_.ConsultaCancelamentoTimer(); }); });
  connect(&tmEncerrar, &QTimer::timeout, this, [this] { fluxo_.Sucesso ? accept() : reject(); });
}

bool TFCobrancaMercadoPago::Exibe(TCobrancaMercadoPago& Fluxo)
{
  TFCobrancaMercadoPago janela(Fluxo, QApplication::activeWindow());
  janela.exec();
  return true;
}

template <class F> void TFCobrancaMercadoPago::Passo(const char* Nome, F&& f)
{
  try {
    f();
  } catch (const std::exception& e) {
    // Never left waiting: the error shown and the window ended unpaid.
    TFuncoesUteis::RegistraErroExibe(QStringLiteral("TFCobrancaMercadoPago.") + QString::fromLatin1(Nome),
                                     bv::ExceptionMessage(e));
    fluxo_.Sucesso = false;
    fluxo_.Status = bv::ExceptionMessage(e);
    fluxo_.CorStatus = TCobrancaMercadoPago::kVermelho;
    fluxo_.PodeCancelar = false;
    fluxo_.Encerrar = true;
  }
  Atualiza();
}

void TFCobrancaMercadoPago::PararTimers()
{
  for (QTimer* t : {&tmIniciaFluxo, &tmConsultarPagto, &tmConsultaCancelamento, &tmEncerrar})
    t->stop();
}

void TFCobrancaMercadoPago::showEvent(QShowEvent* e)
{
  QDialog::showEvent(e);
  PararTimers();
  Passo("FormShow", [this] { fluxo_.Mostra(); });
  if (!fluxo_.Encerrar) tmIniciaFluxo.start();
}

void TFCobrancaMercadoPago::Atualiza()
{
  QPalette p = lbOperador->palette();
  p.setColor(QPalette::WindowText, QColor(QRgb(fluxo_.CorStatus)));
  lbOperador->setPalette(p);
  lbOperador->setText(fluxo_.Status);
  lbCancelar->setVisible(fluxo_.PodeCancelar);
  if (fluxo_.QrVisivel && !qrCarregado_) {
    qrCarregado_ = true;
    CarregarBase64Png(imgQRCode, fluxo_.bvMercadoPago.GetQrCode());
  }
  imgQRCode->setVisible(fluxo_.QrVisivel);
  if (fluxo_.IniciarTimerPagto) {
    fluxo_.IniciarTimerPagto = false;
    tmConsultarPagto.start();
  }
  if (fluxo_.IniciarTimerCancelamento) {
    fluxo_.IniciarTimerCancelamento = false;
    tmConsultaCancelamento.start();
  }
  if (fluxo_.Encerrar) {
    fluxo_.Encerrar = false;
    PararTimers();
    tmEncerrar.start();
  }
}

void TFCobrancaMercadoPago::Cancelar()
{
  if (!fluxo_.PodeCancelar) return;
  PararTimers();
  Passo("Cancelar", [this] { fluxo_.Cancelar(); });
}

void TFCobrancaMercadoPago::keyPressEvent(QKeyEvent* e)
{
  if (e->key() == Qt::Key_Escape) {
    Cancelar();
    return;
  }
  QDialog::keyPressEvent(e);
}

void TFCobrancaMercadoPago::mousePressEvent(QMouseEvent* e)
{
  QDialog::mousePressEvent(e);
  Cancelar();
}

bool TFCobrancaMercadoPago::eventFilter(QObject* o, QEvent* e)
{
  if (e->type() == QEvent::MouseButtonPress) {
    Cancelar();
    return true;
  }
  return QDialog::eventFilter(o, e);
}
