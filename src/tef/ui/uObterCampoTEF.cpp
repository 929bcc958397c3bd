#include "tef/ui/uObterCampoTEF.h"

#include "frame/uFuncoesUteis.h"
#include "platform/ui/bvComponentes.h"
#include "platform/ui/bvSenhaAsteriscos.h"

#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using bv::ui::Nomeado;

TFObterCampoTEF::TFObterCampoTEF(QWidget* parent) : QDialog(parent, Qt::Tool)
{
  setObjectName(QStringLiteral("FObterCampoTEF"));
  setWindowTitle(QStringLiteral("TEF Brivant"));
  setModal(true);
  setStyleSheet(QStringLiteral("#FObterCampoTEF { background: rgb(102, 151, 216); } #pnTitulo, #pnBotoes { background: white; }"));
  lTitulo = Nomeado(new QLabel(QStringLiteral("lTitulo"), this), "lTitulo");
  QFont ft(QStringLiteral("Tahoma"));
  ft.setPixelSize(19);
  lTitulo->setFont(ft);
  lTitulo->setAlignment(Qt::AlignCenter);
  lTitulo->setWordWrap(true);
  lTitulo->setFixedSize(489, 49);
  edtResposta = Nomeado(new QLineEdit(this), "edtResposta");
  ft.setPixelSize(21);
  edtResposta->setFont(ft);
  edtResposta->setFixedSize(481, 33);
  bv::ui::SenhaComAsteriscos(edtResposta);
  edtResposta->installEventFilter(this);
  btnConfirmar = bv::ui::BotaoComFigura(QStringLiteral("&Confirmar"), QStyle::SP_DialogApplyButton,
                                        "btnConfirmar", this);
  btnCancelar =
      bv::ui::BotaoComFigura(QStringLiteral("C&ancelar"), QStyle::SP_DialogCancelButton, "btnCancelar", this);
  btnVoltar = bv::ui::BotaoComFigura(QStringLiteral("&Voltar"), QStyle::SP_ArrowBack, "btnVoltar", this);
  connect(btnConfirmar, &QToolButton::clicked, this, &TFObterCampoTEF::accept);
  connect(btnCancelar, &QToolButton::clicked, this, &QDialog::reject);
  connect(btnVoltar, &QToolButton::clicked, this, [this] { done(mrRetry); });
  connect(edtResposta, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (ajustando_) return;
    const QString novo = Regras.AposMudanca(t);
    if (novo == t) return;
    ajustando_ = true;
    edtResposta->setText(novo);
    edtResposta->setCursorPosition(int(novo.size()));
    ajustando_ = false;
  });
  // A white panel with the title above the answer, and a white one with the buttons below.
  auto* pnTitulo = Nomeado(new QFrame(this), "pnTitulo");
  auto* t = new QVBoxLayout(pnTitulo);
  t->setContentsMargins(4, 4, 4, 4);
  t->setSpacing(4);
  t->addWidget(lTitulo, 0, Qt::AlignHCenter);
  t->addWidget(edtResposta, 0, Qt::AlignHCenter);
  auto* pnBotoes = Nomeado(new QFrame(this), "pnBotoes");
  auto* botoes = new QHBoxLayout(pnBotoes);
  botoes->setContentsMargins(4, 2, 4, 2);
  botoes->addStretch();
  for (QToolButton* b : {btnConfirmar, btnCancelar, btnVoltar}) {
    b->setFixedSize(57, 49);
    b->setIconSize(QSize(24, 24));
    botoes->addWidget(b);
  }
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(3, 3, 3, 3);
  l->setSpacing(3);
  l->addWidget(pnTitulo, 1);
  l->addWidget(pnBotoes);
  setFixedSize(508, 163);
}

QString TFObterCampoTEF::Resposta() const
{
  return Regras.Resposta(edtResposta->text());
}

void TFObterCampoTEF::SetTitulo(const QString& t)
{
  lTitulo->setText(t);
  const int cr = int(t.count(u'\r'));
  if (cr > 0) {
    // The title takes the added lines.
    const int mais = cr * QFontMetrics(lTitulo->font()).height();
    lTitulo->setFixedHeight(lTitulo->height() + mais);
    setFixedSize(width(), height() + mais);
  }
}

void TFObterCampoTEF::SetOcultar(bool v)
{
  edtResposta->setEchoMode(v ? QLineEdit::Password : QLineEdit::Normal);
}

bool TFObterCampoTEF::Ocultar() const
{
  return edtResposta->echoMode() == QLineEdit::Password;
}

void TFObterCampoTEF::keyPressEvent(QKeyEvent* e)
{
  if (bv::ui::PressionaBotaoFocadoOuPadrao(this, e, btnConfirmar)) return;
  QDialog::keyPressEvent(e);
}

void TFObterCampoTEF::showEvent(QShowEvent* e)
{
  QDialog::showEvent(e);
  bv::ui::CentraNaTela(this);
  ajustando_ = true;
  edtResposta->setText(Regras.AoMostrar(edtResposta->text()));
  edtResposta->setCursorPosition(int(edtResposta->text().size()));
  ajustando_ = false;
  edtResposta->setFocus();
}

bool TFObterCampoTEF::eventFilter(QObject* o, QEvent* e)
{
  if (o == edtResposta && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    const QString t = k->text();
    if (t.size() == 1 && !edtResposta->isReadOnly()) {
      const QChar c = t[0];
      if (c == QChar(8) || c == QChar(13) || c == QChar(27)) return QDialog::eventFilter(o, e);
      const auto aceito = Regras.Filtra(c, edtResposta->text());
      if (!aceito) return true;
      if (*aceito != c) {
        edtResposta->insert(QString(*aceito));
        return true;
      }
    }
  }
  return QDialog::eventFilter(o, e);
}

void TFObterCampoTEF::accept()
{
  const QString msg = Regras.ValidaConfirmacao(edtResposta->text());
  if (!msg.isEmpty()) {
    TFuncoesUteis::ExibeMensagem(msg, TAPressioneESC);
    edtResposta->setFocus();
    return;
  }
  QDialog::accept();
}
