/*
 * Builds the promotion dialogs over rules objects passed in by reference. The alert copies its
 * texts at construction and only displays them, the offer hands the chosen row back to its rules,
 * and the values window writes each typed amount into the rules' Formas and shows the totals they
 * work out. Grid row i stands for Formas[i], so rows must not be sorted, added or removed on one
 * side only. The offer and the values window keep the reference, so their rules must outlive them.
 */
#include "payment/promotions/ui/uJanelasPromocao.h"

#include "frame/bvGuarda.h"
#include "frame/ui/uCorJanela.h"
#include "platform/rtl/BrFormat.h"
#include "platform/ui/bvComponentes.h"

#include <QAbstractItemDelegate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using bv::ui::Nomeado;

namespace {

// The label belongs to d and is added to raiz at once, so the order of the calls is the order on
// screen; the caller sets the text.
QLabel* PainelBranco(QDialog* d, QVBoxLayout* raiz, const char* nome, bool negrito)
{
  auto* l = Nomeado(new QLabel(d), nome);
  l->setAlignment(Qt::AlignCenter);
  l->setWordWrap(true);
  l->setAutoFillBackground(true);
  l->setStyleSheet(negrito ? QStringLiteral("background: white; font-weight: bold; padding: 8px;")
                           : QStringLiteral("background: white; padding: 8px;"));
  raiz->addWidget(l);
  return l;
}

// Returns a read-only grid with no rows. The caller sets the row count, fills the cells and adds
// the grid to its layout; the values window also turns editing back on.
QTableWidget* Grade(QDialog* d, const QStringList& titulos, bool linhaInteira)
{
  auto* g = Nomeado(new QTableWidget(d), "DBGridC1");
  g->setColumnCount(int(titulos.size()));
  g->setHorizontalHeaderLabels(titulos);
  g->verticalHeader()->hide();
  g->setSelectionBehavior(linhaInteira ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->horizontalHeader()->setStretchLastSection(true);
  bv::ui::ColunasCabem(g, true); // every title and value in view whole, the window as wide as they need
  // The system's data grid: rows alternately white and light grey, the selected row white on the highlight.
  g->setAlternatingRowColors(true);
  // palette() gives a copy to work on, so the colours take effect only with setPalette below.
  QPalette p = g->palette();
  p.setColor(QPalette::Base, Qt::white);
  p.setColor(QPalette::AlternateBase, QColor(233, 233, 233));
  g->setPalette(p);
  bv::frame::ui::PintaSelecaoLista(*g);
  return g;
}

// Without ItemIsEditable a cell stays read-only whatever the grid's edit triggers are; this keeps
// the description column fixed in the values window. The table owns the item once setItem has
// taken it.
QTableWidgetItem* Celula(const QString& t, bool editavel = false)
{
  auto* i = new QTableWidgetItem(t);
  if (!editavel) i->setFlags(i->flags() & ~Qt::ItemIsEditable);
  return i;
}

// LeValores reads this text back, so a change of format here must be matched there.
QString ComoValor(double v)
{
  return bv::FormatFloat(QStringLiteral("#,##0.00"), v);
}

// Borderless and centred on the screen, as the promotion windows are.
void SemBorda(QDialog* d, const char* nome)
{
  d->setObjectName(QString::fromUtf8(nome));
  d->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  d->resize(760, 420);
  bv::ui::CentraAoMostrar(d);
}

} // namespace

TFAlertaPromocao::TFAlertaPromocao(TAlertaPromocaoRegras& r, QWidget* parent) : QDialog(parent)
{
  // mid(1) drops the first letter of the window's name: "TFAlertaPromoLevePague" becomes
  // "FAlertaPromoLevePague". The temporary byte array lives until the call ends, and SemBorda
  // makes its own string from it.
  SemBorda(this, r.Janela().mid(1).toUtf8().constData());
  auto* raiz = new QVBoxLayout(this);
  lbAlerta = PainelBranco(this, raiz, "lbAlerta", true);
  // The replacement works on a copy, so the rules keep their text; each carriage return becomes a
  // line break.
  lbAlerta->setText(QString(r.Alerta).replace(u'\r', u'\n'));
  DBGridC1 = Grade(this, r.Titulos, true);
  DBGridC1->setRowCount(int(r.Linhas.size()));
  // Values beyond the last title are dropped, and a line shorter than the titles leaves its last
  // cells empty.
  for (int i = 0; i < int(r.Linhas.size()); ++i)
    for (int j = 0; j < int(r.Linhas[size_t(i)].size()) && j < int(r.Titulos.size()); ++j)
      DBGridC1->setItem(i, j, Celula(r.Linhas[size_t(i)][j]));
  raiz->addWidget(DBGridC1, 1);
  auto* rodape = PainelBranco(this, raiz, "pnRodape", false);
  rodape->setText(QStringLiteral("Pressione ESC para Sair"));
}

TFOfertaPromocao::TFOfertaPromocao(TOfertaPromocaoRegras& r, QWidget* parent) : QDialog(parent), r_(r)
{
  SemBorda(this, r.Janela().mid(1).toUtf8().constData());
  auto* raiz = new QVBoxLayout(this);
  lbMensagem = PainelBranco(this, raiz, "lbMensagem", false);
  // Changes a copy, so r.Mensagem keeps its own line ends.
  lbMensagem->setText(QString(r.Mensagem).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  DBGridC1 = Grade(this, {QStringLiteral("Forma de Pagamento")}, false);
  DBGridC1->setRowCount(int(r.Formas.size()));
  for (int i = 0; i < int(r.Formas.size()); ++i)
    DBGridC1->setItem(i, 0, Celula(r.Formas[size_t(i)].Descricao));
  // Starts on the first form, so Confirm has a row to pass on at once.
  if (!r.Formas.empty()) DBGridC1->setCurrentCell(0, 0);
  raiz->addWidget(DBGridC1, 1);
  auto* botoes = new QHBoxLayout();
  BitBtn1 = Nomeado(new QPushButton(QStringLiteral("&Confirmar"), this), "BitBtn1");
  BitBtn2 = Nomeado(new QPushButton(QStringLiteral("C&ancelar"), this), "BitBtn2");
  botoes->addWidget(BitBtn1);
  botoes->addWidget(BitBtn2);
  raiz->addLayout(botoes);
  auto* dica = Nomeado(new QLabel(QStringLiteral("Pressione ESC para sair."), this), "lbEsc");
  dica->setAlignment(Qt::AlignCenter);
  raiz->addWidget(dica);
  // A failure closes the window and goes on to whoever showed the offer.
  connect(BitBtn1, &QPushButton::clicked, this, [this] {
    // The row is an index into r_.Formas, and is -1 when there are no forms.
    r_.ConfirmarNaJanela(DBGridC1->currentRow());
    accept();
  });
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  // A key event goes to the widget that has the focus, so the filter has to sit on the grid and on
  // both buttons.
  DBGridC1->installEventFilter(this);
  BitBtn1->installEventFilter(this);
  BitBtn2->installEventFilter(this);
}

// Enter moves on as Tab does; on a button it presses the button.
bool TFOfertaPromocao::eventFilter(QObject* o, QEvent* e)
{
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    // The Enter of the numeric keypad carries KeypadModifier, which is masked out; Enter with
    // Shift, Ctrl or Alt keeps its usual handling.
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !(k->modifiers() & ~Qt::KeypadModifier)) {
      if (auto* b = qobject_cast<QPushButton*>(o))
        b->click();
      else
        focusNextChild();
      // Stops the key here, or the dialog would also press its default button.
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

TFPromocaoPagamentoValores::TFPromocaoPagamentoValores(TPromocaoPagamentoValoresRegras& r, QWidget* parent)
    : QDialog(parent), r_(r)
{
  SemBorda(this, "FPromocaoPagamentoValores");
  auto* raiz = new QVBoxLayout(this);
  lbMensagem = PainelBranco(this, raiz, "lbMensagem", false);
  lbMensagem->setText(QString(r.Mensagem).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  DBGridC1 = Grade(this, {QStringLiteral("Forma de Pagamento"), QStringLiteral("Valor")}, false);
  // Undoes the NoEditTriggers set by Grade; only the amount cells, created as editable, respond to
  // it.
  DBGridC1->setEditTriggers(QAbstractItemView::AllEditTriggers);
  DBGridC1->setRowCount(int(r.Formas.size()));
  for (int i = 0; i < int(r.Formas.size()); ++i) {
    DBGridC1->setItem(i, 0, Celula(r.Formas[size_t(i)].Descricao));
    DBGridC1->setItem(i, 1, Celula(ComoValor(r.Formas[size_t(i)].Valor), true));
  }
  DBGridC1->installEventFilter(this);
  raiz->addWidget(DBGridC1, 1);
  lbTotais = PainelBranco(this, raiz, "lbTotais", false);
  auto* botoes = new QHBoxLayout();
  BitBtn1 = Nomeado(new QPushButton(QStringLiteral("&Confirmar"), this), "BitBtn1");
  BitBtn2 = Nomeado(new QPushButton(QStringLiteral("C&ancelar"), this), "BitBtn2");
  // With autoDefault on, QDialog would turn Enter anywhere in the window into a click on a button.
  // With it off, Enter on Confirm needs the handling in keyPressEvent.
  BitBtn1->setAutoDefault(false);
  BitBtn2->setAutoDefault(false);
  botoes->addWidget(BitBtn1);
  botoes->addWidget(BitBtn2);
  raiz->addLayout(botoes);
  auto* dica = Nomeado(new QLabel(QStringLiteral("Digite o Valor de Cada Forma  -  Enter Avança  -  ESC Sai"), this),
                       "lbDica");
  dica->setAlignment(Qt::AlignCenter);
  raiz->addWidget(dica);
  // Connected after the cells are filled, so filling them doesn't recompute the totals, and after
  // lbTotais exists, which the slot writes to. AtualizaTotais changes no cell, so the signal can't
  // feed itself.
  connect(DBGridC1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) {
    if (i->column() == 1) AtualizaTotais();
  });
  // Enter in the amount's editor commits it and then moves on as Enter on the grid does.
  connect(DBGridC1->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
          [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
            // The delegate gives this hint for Enter; Tab, Esc and loss of focus give others and
            // don't advance. The move waits for the next turn of the event loop, when the old
            // editor has finished closing.
            if (hint == QAbstractItemDelegate::SubmitModelCache) QTimer::singleShot(0, this, [this] { Enter(); });
          });
  connect(BitBtn1, &QPushButton::clicked, this, &TFPromocaoPagamentoValores::Confirmar);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  AtualizaTotais();
}

// Copies the amounts of the grid into r_.Formas. Dots are thousands separators and are taken out
// first, so "1.234,50" is converted as "1234,50"; text that can't be converted counts as 0.
void TFPromocaoPagamentoValores::LeValores()
{
  for (int i = 0; i < int(r_.Formas.size()); ++i)
    if (auto* c = DBGridC1->item(i, 1)) r_.Formas[size_t(i)].Valor = bv::StrToFloatDef(c->text().remove(u'.'), 0);
}

// The grid is read first, so the rules add up what is on screen and not the amounts of an earlier
// edit.
void TFPromocaoPagamentoValores::AtualizaTotais()
{
  LeValores();
  r_.AtualizaTotais();
  lbTotais->setText(r_.Totais());
}

// Opens the editor on the amount of the current row, or of the first when no row is current. An
// empty grid gives row 0 against a count of 0 and returns.
void TFPromocaoPagamentoValores::EditaValor()
{
  const int linha = std::max(0, DBGridC1->currentRow());
  if (linha >= DBGridC1->rowCount()) return;
  DBGridC1->setCurrentCell(linha, 1);
  DBGridC1->editItem(DBGridC1->item(linha, 1));
  // The amount typed goes into the editor, over the whole amount shown.
  if (auto* editor = qobject_cast<QLineEdit*>(DBGridC1->indexWidget(DBGridC1->model()->index(linha, 1)))) {
    editor->setFocus();
    editor->selectAll();
  }
}

void TFPromocaoPagamentoValores::showEvent(QShowEvent* e)
{
  QDialog::showEvent(e);
  if (DBGridC1->rowCount() > 0) DBGridC1->setCurrentCell(0, 1);
  DBGridC1->setFocus();
  // Deferred so that the editor opens and takes the focus once the showing of the window is done.
  QTimer::singleShot(0, this, [this] { EditaValor(); });
  AtualizaTotais();
}

// Accepts the current amount and moves on. With three rows, Enter on row 0 opens row 1, and Enter
// on row 2 goes to Confirm. It is reached from the grid's event filter and from the closing of an
// editor.
void TFPromocaoPagamentoValores::Enter()
{
  AtualizaTotais();
  const int linha = DBGridC1->currentRow();
  // A refused amount opens the same row again, so the cursor can't move past it.
  if (!r_.ValidaTroco(linha)) {
    QTimer::singleShot(0, this, [this] { EditaValor(); });
    return;
  }
  // An empty grid also ends here, as -1 >= -1.
  if (linha >= DBGridC1->rowCount() - 1) {
    BitBtn1->setFocus();
    return;
  }
  DBGridC1->setCurrentCell(linha + 1, 1);
  QTimer::singleShot(0, this, [this] { EditaValor(); });
}

// Covers Enter while the grid itself has the focus; with an editor open the key goes to the
// editor, and closeEditor leads to Enter() instead.
bool TFPromocaoPagamentoValores::eventFilter(QObject* o, QEvent* e)
{
  if (o == DBGridC1 && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      Enter();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

// A button without autoDefault ignores Enter, so the key reaches the dialog and is turned into a
// click here.
void TFPromocaoPagamentoValores::keyPressEvent(QKeyEvent* e)
{
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && BitBtn1->hasFocus()) {
    BitBtn1->click();
    return;
  }
  QDialog::keyPressEvent(e);
}

// Reads the grid once more before the rules apply the promotion. fecha becomes true only if
// r_.Confirmar() returns true, so a refusal or an exception inside the guarded call doesn't accept
// the dialog.
void TFPromocaoPagamentoValores::Confirmar()
{
  AtualizaTotais();
  bool fecha = false;
  bv::TGuarda guarda(QStringLiteral("TFPromocaoPagamentoValores.BitBtn1Click"),
                     QStringLiteral("Erro ao Aplicar a Promoção"));
  guarda.Executa([&] { fecha = r_.Confirmar(); });
  if (fecha) accept();
}
