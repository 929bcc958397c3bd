#include "frame/ui/uAlertaTelaCheia.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QScreen>

TFAlertaTelaCheia* FAlertaTelaCheia = nullptr;

TFAlertaTelaCheia::TFAlertaTelaCheia(QWidget* parent) : TFAlertaBase(parent)
{
  setObjectName(QStringLiteral("FAlertaTelaCheia"));
  MontaComponentes();
  QFont base(QStringLiteral("Segoe UI"));
  setFont(base);
  QFont grande = base;
  grande.setPixelSize(32);
  grande.setBold(true);
  texto->setFont(grande);
  texto->setContentsMargins(0, 20, 0, 0);
  GridPanel1->setFixedHeight(76 + 10);
  GridPanel1->setContentsMargins(0, 0, 0, 10);
  auto* grade = static_cast<QGridLayout*>(GridPanel1->layout());
  grade->setHorizontalSpacing(60); // 30 pixels on each button's side towards the other
  QFont botoes = base;
  botoes.setPixelSize(32);
  BtnConfirmar->setFont(botoes);
  BtnCancelar->setFont(botoes);
  BtnConfirmar->setFixedSize(201, 76);
  BtnCancelar->setFixedSize(238, 76);
  Label2->setFont(grande);
  Label2->setFixedHeight(40);

  tmFechaAlerta.setObjectName(QStringLiteral("tmFechaAlerta"));
  tmFechaAlerta.setInterval(10000);
  tmFechaAlerta.setSingleShot(false);
  connect(&tmFechaAlerta, &QTimer::timeout, this, &TFAlertaTelaCheia::tmFechaAlertaTimer);

  if (const QScreen* tela = QGuiApplication::primaryScreen()) setGeometry(tela->geometry());
  setWindowState(Qt::WindowMaximized);
}

QString TFAlertaTelaCheia::DicaToque() const
{
  return QStringLiteral("Toque Na Tela Para Continuar.");
}

void TFAlertaTelaCheia::FormShow()
{
  tmFechaAlerta.stop();
  TFAlertaBase::FormShow();
  if (!TFuncoesUteis::ModoToque()) return;
  try {
    const int32_t segundos = TFuncoesUteis::TempoExibicaoAlertaAutoAtendimento();
    if (segundos > 0) {
      tmFechaAlerta.setInterval(int(std::min<int64_t>(int64_t(segundos) * 1000, INT32_MAX)));
      tmFechaAlerta.start();
    }
  } catch (const std::exception&) {
    tmFechaAlerta.stop();
  }
}

void TFAlertaTelaCheia::tmFechaAlertaTimer()
{
  tmFechaAlerta.stop();
  Dispensa();
}
