#include "tef/ui/uOpcoesTEF.h"

#include "platform/ui/bvComponentes.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using bv::ui::Nomeado;

TFOpcoesTEF::TFOpcoesTEF(QWidget* parent) : QDialog(parent, Qt::Tool)
{
  setObjectName(QStringLiteral("FOpcoesTEF"));
  setWindowTitle(QStringLiteral("TEF Brivant"));
  setModal(true);
  setStyleSheet(QStringLiteral("#FOpcoesTEF { background: rgb(102, 151, 216); } #pnTitulo, #pnBotoes { background: white; }"));
  pTitulo = Nomeado(new QLabel(this), "pTitulo");
  QFont ft(QStringLiteral("Tahoma"));
  ft.setPixelSize(19);
  pTitulo->setFont(ft);
  pTitulo->setAlignment(Qt::AlignCenter);
  pTitulo->setWordWrap(true);
  pTitulo->setFixedHeight(49);
  lbOpcoes = Nomeado(new QListWidget(this), "lbOpcoes");
  ft.setBold(true);
  lbOpcoes->setFont(ft);
  lbOpcoes->setFixedSize(483, 348);
  lbOpcoes->setUniformItemSizes(true);
  lbOpcoes->installEventFilter(this);
  btnConfirmar = bv::ui::BotaoComFigura(QStringLiteral("&Confirmar"), QStyle::SP_DialogApplyButton,
                                        "btnConfirmar", this);
  btnCancelar =
      bv::ui::BotaoComFigura(QStringLiteral("C&ancelar"), QStyle::SP_DialogCancelButton, "btnCancelar", this);
  btnVoltar = bv::ui::BotaoComFigura(QStringLiteral("&Voltar"), QStyle::SP_ArrowBack, "btnVoltar", this);
  connect(btnConfirmar, &QToolButton::clicked, this, &QDialog::accept);
  connect(btnCancelar, &QToolButton::clicked, this, &QDialog::reject);
  connect(btnVoltar, &QToolButton::clicked, this, [this] { done(mrRetry); });
  connect(lbOpcoes, &QListWidget::currentRowChanged, this, [this](int) {
    if (UsaTeclasDeAtalho && numeroPressionado_) accept();
  });
  // A click on a line, the current one too, after a digit was typed picks it as well.
  connect(lbOpcoes, &QListWidget::itemClicked, this, [this] {
    if (UsaTeclasDeAtalho && numeroPressionado_) accept();
  });
  connect(lbOpcoes, &QListWidget::itemActivated, this, [this] { accept(); });
  // A white panel with the title above the list, and a white one with the buttons below.
  auto* pnTitulo = Nomeado(new QFrame(this), "pnTitulo");
  auto* t = new QVBoxLayout(pnTitulo);
  t->setContentsMargins(4, 4, 4, 4);
  t->setSpacing(4);
  t->addWidget(pTitulo);
  t->addWidget(lbOpcoes, 1, Qt::AlignHCenter);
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
  setFixedSize(508, 477);
}

void TFOpcoesTEF::SetTitulo(const QString& t)
{
  pTitulo->setText(t);
}

void TFOpcoesTEF::SetOpcoes(const QStringList& o)
{
  lbOpcoes->clear();
  lbOpcoes->addItems(o);
  for (int i = 0; i < lbOpcoes->count(); ++i)
    lbOpcoes->item(i)->setSizeHint(QSize(0, 23));
}

int TFOpcoesTEF::ItemSelecionado() const
{
  return lbOpcoes->currentRow();
}

void TFOpcoesTEF::SetItemSelecionado(int i)
{
  lbOpcoes->setCurrentRow(i);
}

void TFOpcoesTEF::keyPressEvent(QKeyEvent* e)
{
  if (bv::ui::PressionaBotaoFocadoOuPadrao(this, e, btnConfirmar)) return;
  QDialog::keyPressEvent(e);
}

void TFOpcoesTEF::showEvent(QShowEvent* e)
{
  QDialog::showEvent(e);
  bv::ui::CentraNaTela(this);
  lbOpcoes->setFocus();
  numeroPressionado_ = false;
  if (lbOpcoes->count() > 0) lbOpcoes->setCurrentRow(0);
}

bool TFOpcoesTEF::eventFilter(QObject* o, QEvent* e)
{
  if (o == lbOpcoes && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    const QString t = k->text();
    // Only a key that types a character counts; arrows and the like leave the flag as it was.
    if (!t.isEmpty()) numeroPressionado_ = t.size() == 1 && t[0] >= u'0' && t[0] <= u'9';
    if (!t.isEmpty() && t[0].isPrint()) {
      // The next line that begins with the typed character, as a list box does.
      const int n = lbOpcoes->count();
      for (int d = 1; d <= n; ++d) {
        const int i = (lbOpcoes->currentRow() + d) % n;
        if (lbOpcoes->item(i)->text().startsWith(t, Qt::CaseInsensitive)) {
          if (i == lbOpcoes->currentRow()) {
            if (UsaTeclasDeAtalho && numeroPressionado_) accept();
          } else {
            lbOpcoes->setCurrentRow(i);
          }
          break;
        }
      }
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}
