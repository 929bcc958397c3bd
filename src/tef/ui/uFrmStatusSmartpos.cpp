#include "tef/ui/uFrmStatusSmartpos.h"

#include "platform/rtl/BrFormat.h"
#include "platform/ui/bvComponentes.h"

#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

using bv::ui::Nomeado;

namespace {
QFont Fonte(const char* familia, int px, bool negrito = false)
{
  QFont f(QString::fromLatin1(familia));
  f.setPixelSize(px);
  f.setBold(negrito);
  return f;
}
} // namespace

TFrmStatusSmartpos::TFrmStatusSmartpos(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint)
{
  setObjectName(QStringLiteral("FrmStatusSmartpos"));
  setWindowTitle(QStringLiteral("Aguardando smartpos"));
  setModal(true);
  setFixedSize(480, 260);
  setStyleSheet(QStringLiteral(
      "#FrmStatusSmartpos { background: #FAFAFA; } #lblTitulo { background: #3F3F3F; color: white; }"
      " #lblMensagem, #lblTempo { color: grey; }"));
  lblTitulo = Nomeado(new QLabel(QStringLiteral("Aguardando smartpos"), this), "lblTitulo");
  lblTitulo->setAlignment(Qt::AlignCenter);
  lblTitulo->setFixedHeight(60);
  lblTitulo->setFont(Fonte("Segoe UI Semibold", 24));
  lblValor = Nomeado(new QLabel(this), "lblValor");
  lblValor->setAlignment(Qt::AlignCenter);
  lblValor->setFont(Fonte("Segoe UI Semibold", 24));
  lblMensagem = Nomeado(new QLabel(QStringLiteral("Operador deve concluir a cobranca no terminal."), this),
                        "lblMensagem");
  lblMensagem->setAlignment(Qt::AlignCenter);
  lblMensagem->setWordWrap(true);
  lblMensagem->setFont(Fonte("Segoe UI", 16));
  pgbProcessando = Nomeado(new QProgressBar(this), "pgbProcessando");
  pgbProcessando->setRange(0, 0); // marquee
  pgbProcessando->setTextVisible(false);
  pgbProcessando->setFixedHeight(18);
  lblTempo = Nomeado(new QLabel(QStringLiteral("00:00"), this), "lblTempo");
  lblTempo->setAlignment(Qt::AlignCenter);
  lblTempo->setFont(Fonte("Consolas", 19, true));
  tmrAtualiza = new QTimer(this);
  tmrAtualiza->setObjectName(QStringLiteral("tmrAtualiza"));
  tmrAtualiza->setInterval(1000);
  connect(tmrAtualiza, &QTimer::timeout, this, &TFrmStatusSmartpos::tmrAtualizaTimer);

  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(lblTitulo);
  auto* c = new QVBoxLayout();
  c->setContentsMargins(16, 16, 16, 16);
  c->addWidget(lblValor);
  c->addWidget(lblMensagem);
  c->addWidget(pgbProcessando);
  c->addWidget(lblTempo);
  l->addLayout(c, 1);
  FInicio = QDateTime::currentDateTime();
}

QString TFrmStatusSmartpos::TextoValor(double valor)
{
  return QStringLiteral("Valor: R$ ") + bv::FormatFloat(QStringLiteral("#,##0.00"), valor);
}

QString TFrmStatusSmartpos::TextoTempo(qint64 segundos)
{
  return QStringLiteral("%1:%2")
      .arg(segundos / 60, 2, 10, QLatin1Char('0'))
      .arg(segundos % 60, 2, 10, QLatin1Char('0'));
}

void TFrmStatusSmartpos::DefinirPagamento(double Valor, const QString& Mensagem)
{
  lblValor->setText(TextoValor(Valor));
  if (!Mensagem.trimmed().isEmpty()) lblMensagem->setText(Mensagem);
}

void TFrmStatusSmartpos::FinalizarComSucesso()
{
  if (FFinalizado) return;
  FFinalizado = true;
  tmrAtualiza->stop();
  done(QDialog::Accepted);
}

void TFrmStatusSmartpos::showEvent(QShowEvent* e)
{
  QDialog::showEvent(e);
  FInicio = QDateTime::currentDateTime();
  lblTempo->setText(TextoTempo(0));
  if (!FFinalizado) tmrAtualiza->start();
}

void TFrmStatusSmartpos::tmrAtualizaTimer()
{
  lblTempo->setText(TextoTempo(FInicio.secsTo(QDateTime::currentDateTime())));
}
