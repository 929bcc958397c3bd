#include "payment/qrcharges/ui/uCobrancaPixCD.h"

#include "frame/uFuncoesUteis.h"
#include "payment/qrcharges/ui/uJanelaCobranca.h"
#include "platform/report/bvQrCode.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/bvComponentes.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QVBoxLayout>

using bv::ui::Nomeado;

TFCobrancaPixCD::TFCobrancaPixCD(TCobrancaPixCD& Fluxo, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), fluxo_(Fluxo)
{
  QVBoxLayout* grupo = MontaJanelaCobranca(*this, QStringLiteral("FCobrancaPixCD"), QStringLiteral("rgb(102, 151, 216)"),
                                           "lbTefOperador", {Panel1, imgQRCode, GroupBox1, lbTefOperador, lbCancelar});
  pbConsulta = Nomeado(new QProgressBar(GroupBox1), "pbConsulta");
  pbConsulta->setFixedHeight(10);
  pbConsulta->setTextVisible(false);
  pbConsulta->hide();
  grupo->addWidget(pbConsulta);

  tmIniciaFluxo.setInterval(2000);
  tmConsultarPagto.setInterval(5000);
  tmConsultarDevolucao.setInterval(5000);
  tmEncerrar.setInterval(2000);
  for (QTimer* t : {&tmIniciaFluxo, &tmConsultarPagto, &tmConsultarDevolucao, &tmEncerrar})
    t->setSingleShot(true);
  connect(&tmIniciaFluxo, &QTimer::timeout, this, [this] { Passo("IniciaFluxo", [this] { fluxo_.IniciaFluxo(); }); });
  connect(&tmConsultarPagto, &QTimer::timeout, this,
          [this] { Passo("tmConsultarPagto", [this] { fluxo_.ConsultaPagtoTimer(); }); });
  connect(&tmConsultarDevolucao, &QTimer::timeout, this,
          [this] { Passo("tmConsultarDevolucao", [this] { fluxo_.ConsultaDevolucaoTimer(); }); });
  connect(&tmEncerrar, &QTimer::timeout, this, [this] { accept(); });
  // The pauses of the flow keep the window painted and its keys queued.
  fluxo_.Espera = [](int ms) {
    QEventLoop laco;
    QTimer::singleShot(ms, &laco, &QEventLoop::quit);
    laco.exec(QEventLoop::ExcludeUserInputEvents);
  };
  // A status set in the middle of a step shows at once (before a message or a pause), without running the
  // queued keys and timers inside the step.
  fluxo_.AoMostrarStatus = [this] { PintaStatus(); };
  // The customer sees the code while the first query runs.
  fluxo_.AoMostrarQr = [this] {
    PintaQr();
    if (!isVisible()) return;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest); // the picture in its place first
    repaint();
  };
}

TFCobrancaPixCD::~TFCobrancaPixCD()
{
  fluxo_.AoMostrarStatus = nullptr;
  fluxo_.AoMostrarQr = nullptr;
}

bool TFCobrancaPixCD::Exibe(TCobrancaPixCD& Fluxo)
{
  TFCobrancaPixCD janela(Fluxo, QApplication::activeWindow());
  janela.exec();
  Fluxo.Espera = nullptr;
  return true;
}

template <class F> void TFCobrancaPixCD::Passo(const char* Nome, F&& f)
{
  try {
    f();
  } catch (const std::exception& e) {
    TFuncoesUteis::RegistraErroExibe(QStringLiteral("TFCobrancaPixCD.") + QString::fromLatin1(Nome),
                                     bv::ExceptionMessage(e));
  }
  Atualiza();
}

void TFCobrancaPixCD::showEvent(QShowEvent* e)
{
  QDialog::showEvent(e);
  Atualiza();
  tmIniciaFluxo.start();
}

void TFCobrancaPixCD::PintaStatus()
{
  QPalette p = lbTefOperador->palette();
  const QColor cor = fluxo_.CorStatus == TCobrancaPixCD::kCorRealce ? palette().color(QPalette::Highlight)
                                                                     : QColor(QRgb(fluxo_.CorStatus));
  p.setColor(QPalette::WindowText, cor);
  lbTefOperador->setPalette(p);
  lbTefOperador->setText(fluxo_.Status);
  if (lbTefOperador->isVisible()) lbTefOperador->repaint();
}

void TFCobrancaPixCD::PintaQr()
{
  lbCancelar->setVisible(fluxo_.FPodeCancelar);
  if (fluxo_.QrVisivel && fluxo_.fFluxoDados.QRCode != qrTexto_) {
    qrTexto_ = fluxo_.fFluxoDados.QRCode;
    try {
      qr_ = bv::report::ImagemQr(QChar(0xFEFF) + qrTexto_, 1, 1); // UTF-8 after the byte-order mark
    } catch (const std::exception& ex) {
      qr_ = QImage();
      TFuncoesUteis::RegistraErroExibe(QStringLiteral("TFCobrancaPixCD.QRCode"), bv::ExceptionMessage(ex));
    }
    imgQRCode->setPixmap(
        QPixmap::fromImage(qr_.scaled(imgQRCode->size(), Qt::KeepAspectRatio, Qt::FastTransformation)));
  }
  imgQRCode->setVisible(fluxo_.QrVisivel);
}

void TFCobrancaPixCD::Atualiza()
{
  PintaStatus();
  if (fluxo_.Progresso > 0) {
    pbConsulta->setMaximum(TCobrancaPixCD::kMaxConsultas);
    pbConsulta->setValue(fluxo_.Progresso);
    pbConsulta->show();
  } else {
    pbConsulta->hide();
  }
  PintaQr();
  if (fluxo_.IniciarTimerPagto) {
    fluxo_.IniciarTimerPagto = false;
    tmConsultarPagto.start();
  }
  if (fluxo_.IniciarTimerDevolucao) {
    fluxo_.IniciarTimerDevolucao = false;
    tmConsultarDevolucao.start();
  }
  if (fluxo_.Encerrar) {
    fluxo_.Encerrar = false;
    tmConsultarPagto.stop();
    tmConsultarDevolucao.stop();
    tmEncerrar.start();
  }
}

void TFCobrancaPixCD::Cancelar()
{
  if (!fluxo_.CancelamentoPossivel()) return;
  tmConsultarPagto.stop();
  Passo("Cancelar", [this] { fluxo_.Cancelar(); });
}

void TFCobrancaPixCD::keyPressEvent(QKeyEvent* e)
{
  if (e->key() == Qt::Key_Escape) {
    Cancelar();
    return; // Esc never closes the window by itself
  }
  QDialog::keyPressEvent(e);
}

void TFCobrancaPixCD::mousePressEvent(QMouseEvent* e)
{
  QDialog::mousePressEvent(e);
  Cancelar();
}

bool TFCobrancaPixCD::eventFilter(QObject* o, QEvent* e)
{
  if (e->type() == QEvent::MouseButtonPress) {
    Cancelar();
    return true;
  }
  return QDialog::eventFilter(o, e);
}
