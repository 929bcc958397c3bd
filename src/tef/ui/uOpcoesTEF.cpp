/*
 * Shows a list of options and leaves the chosen one as the list's current row, which the caller
 * reads with ItemSelecionado after the window closes. eventFilter takes typed characters before
 * the list does and moves to the next line that begins with them. numeroPressionado_ remembers
 * whether the last typed character was a digit; with UsaTeclasDeAtalho on, a row change or a click
 * then confirms at once. Without the shortcuts, typing only moves the selection.
 */
#include "tef/ui/uOpcoesTEF.h"

#include "platform/ui/bvComponentes.h"
#include "tef/ui/uPaineisTEF.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

using bv::ui::Nomeado;

TFOpcoesTEF::TFOpcoesTEF(QWidget* parent) : QDialog(parent, Qt::Tool)
{
  setObjectName(QStringLiteral("FOpcoesTEF"));
  setWindowTitle(QStringLiteral("TEF Brivant"));
  setModal(true);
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
  const TBotoesTEF botoes = CriarBotoesTEF(this, mrRetry);
  btnConfirmar = botoes.Confirmar;
  btnCancelar = botoes.Cancelar;
  btnVoltar = botoes.Voltar;
  connect(btnConfirmar, &QToolButton::clicked, this, &QDialog::accept);
  // The key filter only has to move the row: this handler does the confirming when a digit caused
  // the move.
  connect(lbOpcoes, &QListWidget::currentRowChanged, this, [this](int) {
    if (UsaTeclasDeAtalho && numeroPressionado_) accept();
  });
  // A click on a line, the current one too, after a digit was typed picks it as well.
  connect(lbOpcoes, &QListWidget::itemClicked, this, [this] {
    if (UsaTeclasDeAtalho && numeroPressionado_) accept();
  });
  // The platform's activation gesture, such as a double click, confirms with the shortcuts off
  // too.
  connect(lbOpcoes, &QListWidget::itemActivated, this, [this] { accept(); });
  DisporPaineisTEF(
      this,
      [&](QVBoxLayout* t) {
        t->addWidget(pTitulo);
        t->addWidget(lbOpcoes, 1, Qt::AlignHCenter);
      },
      botoes, QSize(508, 477));
}

void TFOpcoesTEF::SetTitulo(const QString& t)
{
  pTitulo->setText(t);
}

// Replaces the former options. At 23 pixels a line, 15 lines take 345 of the list's 348.
void TFOpcoesTEF::SetOpcoes(const QStringList& o)
{
  lbOpcoes->clear();
  lbOpcoes->addItems(o);
  for (int i = 0; i < lbOpcoes->count(); ++i)
    lbOpcoes->item(i)->setSizeHint(QSize(0, 23));
}

// Zero-based, in the order given to SetOpcoes; -1 when no line is current.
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
  // Cleared before the row is set below: that change fires currentRowChanged, and a digit left
  // from an earlier showing would confirm the first line at once.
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
      // Starts after the current row and wraps, reaching the current row last: with 5 lines and
      // row 3 current it tries 4, 0, 1, 2, 3. With no current row (-1) it starts at 0.
      for (int d = 1; d <= n; ++d) {
        const int i = (lbOpcoes->currentRow() + d) % n;
        if (lbOpcoes->item(i)->text().startsWith(t, Qt::CaseInsensitive)) {
          // The current line is the only match. Setting the same row again would emit no signal,
          // so the confirmation is made here.
          if (i == lbOpcoes->currentRow()) {
            if (UsaTeclasDeAtalho && numeroPressionado_) accept();
          } else {
            lbOpcoes->setCurrentRow(i);
          }
          break;
        }
      }
      // Swallowed even without a match, or the list's own keyboard search would act on the same
      // key.
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}
