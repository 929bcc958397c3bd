#include "payment/qrcharges/ui/uCobrancaMercadoPago.h"

#include "frame/uFuncoesUteis.h"
#include "payment/qrcharges/cFuncoesImagens.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/bvComponentes.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

using bv::ui::Nomeado;

void CarregarBase64Png(QLabel* Imagem, const QString& Texto)
{
  const QImage img = bv::qrcharges::Base64ParaPng(Texto);
  if (img.isNull()) return;
  Imagem->setPixmap(QPixmap::fromImage(img.scaled(Imagem->size(), Qt::KeepAspectRatio, Qt::FastTransformation)));
}

TFCobrancaMercadoPago::TFCobrancaMercadoPago(TCobrancaMercadoPago& Fluxo, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), fluxo_(Fluxo)
{
  setObjectName(QStringLiteral("FCobrancaMercadoPago"));
  setModal(true);
  setFixedSize(512, 391);
  setStyleSheet(QStringLiteral("#FCobrancaMercadoPago { background: rgb(102, 153, 216); }"));
  Panel1 = Nomeado(new QFrame(this), "Panel1");
  Panel1->setStyleSheet(QStringLiteral("#Panel1 { background: white; }"));
  imgQRCode = Nomeado(new QLabel(Panel1), "imgQRCode");
  imgQRCode->setFixedSize(280, 280);
  imgQRCode->setAlignment(Qt::AlignCenter);
  imgQRCode->hide();
  GroupBox1 = Nomeado(new QGroupBox(Panel1), "GroupBox1");
  lbOperador = Nomeado(new QLabel(QStringLiteral("AGUARDANDO..."), GroupBox1), "lbOperador");
  lbOperador->setAlignment(Qt::AlignCenter);
  lbOperador->setWordWrap(true);
  QFont f(QStringLiteral("Arial"));
  f.setPixelSize(21);
  f.setBold(true);
  lbOperador->setFont(f);
  lbCancelar = Nomeado(new QLabel(QStringLiteral("Tecle \"ESC\" OU Click aqui para cancelar."), GroupBox1), "lbCancelar");
  lbCancelar->setAlignment(Qt::AlignCenter);
  QFont fc(QStringLiteral("Arial"));
  fc.setPixelSize(16);
  lbCancelar->setFont(fc);
  lbCancelar->hide();
  auto* grupo = new QVBoxLayout(GroupBox1);
  grupo->addWidget(lbOperador, 1);
  grupo->addWidget(lbCancelar);
  auto* painel = new QVBoxLayout(Panel1);
  painel->setContentsMargins(110, 3, 110, 3);
  painel->addWidget(imgQRCode, 0, Qt::AlignHCenter);
  painel->addWidget(GroupBox1, 1);
  auto* janela = new QVBoxLayout(this);
  janela->setContentsMargins(3, 3, 3, 3);
  janela->addWidget(Panel1);
  for (QObject* o : std::initializer_list<QObject*>{Panel1, imgQRCode, GroupBox1, lbOperador, lbCancelar})
    o->installEventFilter(this);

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
