/*
 * Asks for one typed answer and lets Regras decide at each stage what is acceptable. A key passes
 * eventFilter first, the text that results passes the textChanged handler, and confirming passes
 * accept, which may keep the window open. Resposta then converts the text for the caller. Regras
 * has to be set up before the window is shown, because showEvent already runs the initial text
 * through it. While ajustando_ is on, the text is being set by the code itself and the handler
 * stays out.
 */
#include "tef/ui/uObterCampoTEF.h"

#include "frame/uFuncoesUteis.h"
#include "platform/ui/bvComponentes.h"
#include "platform/ui/bvSenhaAsteriscos.h"
#include "tef/ui/uPaineisTEF.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

using bv::ui::Nomeado;

TFObterCampoTEF::TFObterCampoTEF(QWidget* parent) : QDialog(parent, Qt::Tool)
{
  setObjectName(QStringLiteral("FObterCampoTEF"));
  setWindowTitle(QStringLiteral("TEF Brivant"));
  setModal(true);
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
  // Cancelar and Voltar come already connected to their closing codes. mrRetry differs from
  // Accepted (1) and Rejected (0), so the result tells the three buttons apart.
  const TBotoesTEF botoes = CriarBotoesTEF(this, mrRetry);
  btnConfirmar = botoes.Confirmar;
  btnCancelar = botoes.Cancelar;
  btnVoltar = botoes.Voltar;
  connect(btnConfirmar, &QToolButton::clicked, this, &TFObterCampoTEF::accept);
  // Catches text that did not come through the key filter, such as a paste. setText fires this
  // signal again, hence the flag; when the rules change nothing the text is left alone, so the
  // cursor stays where the user put it.
  connect(edtResposta, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (ajustando_) return;
    const QString novo = Regras.AposMudanca(t);
    if (novo == t) return;
    ajustando_ = true;
    edtResposta->setText(novo);
    edtResposta->setCursorPosition(int(novo.size()));
    ajustando_ = false;
  });
  DisporPaineisTEF(
      this,
      [&](QVBoxLayout* t) {
        t->addWidget(lTitulo, 0, Qt::AlignHCenter);
        t->addWidget(edtResposta, 0, Qt::AlignHCenter);
      },
      botoes, QSize(508, 163));
}

QString TFObterCampoTEF::Resposta() const
{
  return Regras.Resposta(edtResposta->text());
}

// Each carriage return adds one font height to both the label and the window, so "a\rb\rc" adds
// two and the field and buttons keep their room.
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

// The field's echo mode is the only record of this choice; Ocultar reads it back from there.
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
  // Set under the flag, so AposMudanca does not rework what AoMostrar returned.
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
      // Backspace, Enter and Esc also carry a one-character text, so they must go past the rules
      // or the field could not be edited, confirmed or left.
      if (c == QChar(8) || c == QChar(13) || c == QChar(27)) return QDialog::eventFilter(o, e);
      // The rules see the text as it was before the key. No value swallows the key, a different
      // character is inserted in its place, and the same one goes on to the field as usual.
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

// An empty message means the answer is valid. Otherwise the window stays open with the typed text;
// Cancelar and Voltar do not come through here, so they close without validation.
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
