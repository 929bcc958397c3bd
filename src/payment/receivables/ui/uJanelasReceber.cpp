/*
 * Builds the dialogs in which the operator generates instalments, enters a cheque, settles
 * receivables, dates the remainder of a payment and reopens settled instalments. Each dialog keeps
 * a reference, r_, to a rules object that belongs to the caller and must outlive it; the decisions
 * and the data stay there. Data goes one way at a time: texts are copied from the widgets into r_,
 * a method of the rules runs, and the widgets are drawn again from r_. A grid row is the index of
 * the same element in the rules' list, so a list that changes has to be redrawn before its rows
 * are used again. Confirming closes a window as accepted when the rules return true; on false the
 * cheque window closes as rejected and the others stay open.
 */
#include "payment/receivables/ui/uJanelasReceber.h"

#include "frame/bvGuarda.h"
#include "frame/uFuncoesUteis.h"
#include "platform/rtl/BrFormat.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/bvComponentes.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

using bv::ui::Nomeado;

namespace {

// A field's text and its caption bold while the field has the focus. The captions keep room for their bold
// width, so nothing moves.
class TNegritoNoFoco final : public QObject {
public:
  // Walks the form's rows once, so it must be built after the last addRow; a field added later is
  // not watched unless it is given to Tambem.
  explicit TNegritoNoFoco(QFormLayout* Campos, QObject* parent) : QObject(parent)
  {
    for (int i = 0; i < Campos->rowCount(); ++i) {
      // A row can lack a field item, or hold a layout there instead of a widget; both end as null
      // and the row is skipped.
      QWidget* campo = Campos->itemAt(i, QFormLayout::FieldRole) ? Campos->itemAt(i, QFormLayout::FieldRole)->widget()
                                                                   : nullptr;
      if (!campo) continue;
      auto* rotulo = qobject_cast<QLabel*>(Campos->labelForField(campo));
      if (rotulo) bv::ui::ReservaNegrito(rotulo);
      // The caption may be null here, when the field has no label or the label is not a QLabel;
      // the event filter then changes the field alone.
      rotulos_.insert(campo, rotulo);
      campo->installEventFilter(this);
    }
  }
  // A control without a caption of its own (a button): its text alone.
  void Tambem(QWidget* Controle)
  {
    bv::ui::ReservaNegrito(Controle);
    rotulos_.insert(Controle, nullptr);
    Controle->installEventFilter(this);
  }

protected:
  // Reacts to focus coming and going but consumes nothing: it returns false, so the field and the
  // other filters on it still get the event.
  bool eventFilter(QObject* o, QEvent* e) override
  {
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
      const bool negrito = e->type() == QEvent::FocusIn;
      auto* campo = static_cast<QWidget*>(o);
      // The control and its caption get the same weight. For a button the caption is null and is
      // passed over.
      for (QWidget* w : {campo, static_cast<QWidget*>(rotulos_.value(campo))}) {
        if (!w) continue;
        // The font is copied and only its weight changed, so a size or family set elsewhere on the
        // widget survives.
        QFont f = w->font();
        f.setBold(negrito);
        w->setFont(f);
      }
    }
    return false;
  }

private:
  // Watched control to its caption, null when it has none. The widgets belong to the dialog, not
  // to this map.
  QHash<QWidget*, QLabel*> rotulos_;
};

QString Moeda(Currency v)
{
  return bv::FormatMoney(v);
}

// Reads back an amount as Moeda writes it. The thousands dots go first, so "1.234,56" is parsed as
// "1234,56"; a text that does not parse, an empty one included, counts as zero and raises no
// error.
Currency LeMoeda(const QLineEdit* e)
{
  QString t = e->text().trimmed();
  t.remove(QLatin1Char('.'));
  Currency c;
  return bv::TryStrToCurr(t, c) ? c : Currency(0);
}

// Besides refusing input, the field is taken off the way of Tab and of the mouse. A caller that
// wants it reachable must set the focus policy again after this call.
QLineEdit* SoLeitura(QLineEdit* e)
{
  e->setReadOnly(true);
  e->setFocusPolicy(Qt::NoFocus);
  return e;
}

QLineEdit* Data(QLineEdit* e)
{
  // With a mask the slashes are part of the text even when nothing is typed: an untouched field
  // reads "//", not an empty string. Code that tests for "no date" has to allow for that.
  e->setInputMask(QStringLiteral("99/99/9999"));
  return e;
}

// The customer's code, name and document, read-only, each after its caption, on one line.
QHBoxLayout* LinhaCliente(QWidget* janela, QLineEdit*& codigo, QLineEdit*& razaoSocial, QLineEdit*& cnpjCpf)
{
  // The three boxes go back to the dialog through the reference parameters, still empty; the
  // dialog fills them from its rules.
  codigo = SoLeitura(Nomeado(new QLineEdit(janela), "edtCodCliente"));
  razaoSocial = SoLeitura(Nomeado(new QLineEdit(janela), "edtRazaoSocial"));
  cnpjCpf = SoLeitura(Nomeado(new QLineEdit(janela), "edtCnpjCpf"));
  auto* linha = new QHBoxLayout();
  linha->addWidget(new QLabel(QStringLiteral("Cód."), janela));
  linha->addWidget(codigo);
  linha->addWidget(new QLabel(QStringLiteral("Razão Social"), janela));
  // The name takes the spare width; the code and the document keep their natural size.
  linha->addWidget(razaoSocial, 1);
  linha->addWidget(new QLabel(QStringLiteral("CNPJ / CPF"), janela));
  linha->addWidget(cnpjCpf);
  return linha;
}

// Common set-up of the grids: titles, one selected row at a time, no row numbers. It also sets the
// column sizing and the selection mode, so a window that wants something else must change it after
// this call. Whether cells can be edited is left to the caller and to Celula.
QTableWidget* Grade(QTableWidget* g, const QStringList& titulos)
{
  g->setColumnCount(int(titulos.size()));
  g->setHorizontalHeaderLabels(titulos);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->verticalHeader()->hide();
  bv::ui::ColunasCabem(g, true); // every title and value in view whole, every column in sight
  return g;
}

// Puts a new item in the cell; the table owns it and deletes the one it replaces. Setting an item
// raises cellChanged just as typing does, so a grid that listens to that signal must be drawn with
// its signals blocked.
void Celula(QTableWidget* g, int l, int c, const QString& t, bool editavel = false)
{
  auto* i = new QTableWidgetItem(t);
  // A new table item is editable by default, so the flag has to be taken away for a read-only
  // cell.
  if (!editavel) i->setFlags(i->flags() & ~Qt::ItemIsEditable);
  g->setItem(l, c, i);
}

// The mark column's cell: a ticked or an empty box, drawn as a picture; the window's own click and
// Space toggle it, never the cell by itself.
void CelulaMarca(QTableWidget* g, int l, bool m)
{
  auto* i = new QTableWidgetItem();
  // Without the user-checkable flag the view leaves the box alone, so the tick shown is the mark
  // the row was last drawn with.
  i->setFlags(i->flags() & ~(Qt::ItemIsEditable | Qt::ItemIsUserCheckable));
  i->setCheckState(m ? Qt::Checked : Qt::Unchecked);
  g->setItem(l, 0, i);
}

// Runs a handler's work under the error guard: an error is logged and shown, never raised out of the
// handler.
template <class F>
void Protegido(const char* rotina, F&& f)
{
  bv::TGuarda(QString::fromLatin1(rotina), QStringLiteral("Erro nas contas a receber")).Executa(f);
}

// The mark column by keys: Space ticks or unticks the current row; Enter and Tab leave the grid for the
// next control, as everywhere in these windows.
class TMarcaPorTeclado final : public QObject {
public:
  TMarcaPorTeclado(QTableWidget* g, std::function<void(int)> alterna)
      : QObject(g), g_(g), alterna_(std::move(alterna))
  {
    // By default Tab walks through the cells of a table; switched off, it moves to the next
    // control instead.
    g->setTabKeyNavigation(false);
    g->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* e) override
  {
    if (e->type() != QEvent::KeyPress) return false;
    const auto* k = static_cast<QKeyEvent*>(e);
    // Keys with Ctrl, Alt or Shift are left to the grid. The keypad's Enter carries a modifier of
    // its own, which must not count, or that key would be ignored.
    if (k->modifiers() & ~Qt::KeypadModifier) return false;
    if (k->key() == Qt::Key_Space) {
      // An empty grid has current row -1: nothing is toggled, yet the key is still consumed.
      if (g_->currentRow() >= 0) alterna_(g_->currentRow());
      return true;
    }
    if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) return false;
    // Enter is sent again as Tab. The new event passes through this same filter, which lets Tab
    // by, so there is no loop. It can live on the stack because sendEvent delivers it before
    // returning and does not take ownership.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(g_, &tab);
    return true;
  }

private:
  QTableWidget* g_;
  std::function<void(int)> alterna_;
};

// A cell's editor opens with its value selected: the key that opened it replaces the value, as in any grid,
// instead of being added to its end ("33,33" and 40 typed read 33,3340). Enter or Tab in the editor keeps
// the value and goes on as Enter on the grid does (the next cell, or out of the grid from the last one),
// never into the next cell's editor round and round.
class TEditorSubstitui final : public QStyledItemDelegate {
public:
  TEditorSubstitui(QTableWidget* Grade, int ColunaData) : QStyledItemDelegate(Grade), grade_(Grade), data_(ColunaData) {}
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
  {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    // The view creates the editor before it calls setEditorData, so the mask is in place when the
    // cell's date is written into it. The cast fails for an editor that is not a line edit, which
    // is then left as it is.
    if (auto* e = qobject_cast<QLineEdit*>(editor); e && index.column() == data_) Data(e);
    return editor;
  }
  void setEditorData(QWidget* editor, const QModelIndex& index) const override
  {
    QStyledItemDelegate::setEditorData(editor, index);
    if (auto* e = qobject_cast<QLineEdit*>(editor)) e->selectAll();
  }

protected:
  bool eventFilter(QObject* o, QEvent* e) override
  {
    auto* editor = qobject_cast<QWidget*>(o);
    if (editor && e->type() == QEvent::KeyPress) {
      const auto* k = static_cast<QKeyEvent*>(e);
      // Tab counts only without modifiers, so going backwards stays with the base class, as does
      // Esc, which drops the edit.
      const bool segue = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter ||
                         (k->key() == Qt::Key_Tab && k->modifiers() == Qt::NoModifier);
      if (segue) {
        // The order matters: the text is first stored in the cell, then the editor is closed, and
        // only then does the grid get its Enter. Sent earlier, the Enter would move the current
        // cell while the value was still in the editor. NoHint keeps the view from opening the
        // next cell by itself.
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // Goes to the grid, not to the editor, so it meets the window's filter on StringGrid1 and
        // not this one; that filter picks the next cell or leaves the grid.
        QApplication::sendEvent(grade_, &enter);
        return true;
      }
    }
    return QStyledItemDelegate::eventFilter(o, e);
  }

private:
  QTableWidget* grade_;
  int data_; // the column of dates, edited under the date mask
};

// Gives a grid its context menu for marking or unmarking the whole list. The callback is copied
// into both actions and gets true or false; the actions are children of the grid and go with it.
void MenuMarcar(QWidget* grade, std::function<void(bool)> marca)
{
  grade->setContextMenuPolicy(Qt::ActionsContextMenu);
  auto* todos = new QAction(QStringLiteral("Marcar Todos"), grade);
  todos->setObjectName(QStringLiteral("MarcarTodos1"));
  auto* nenhum = new QAction(QStringLiteral("Desmarcar Todos"), grade);
  nenhum->setObjectName(QStringLiteral("DesmarcarTodos1"));
  QObject::connect(todos, &QAction::triggered, grade, [marca] { marca(true); });
  QObject::connect(nenhum, &QAction::triggered, grade, [marca] { marca(false); });
  grade->addAction(todos);
  grade->addAction(nenhum);
}

} // namespace

// ---- Gerar Financeiro ----

TFGerarParcelas::TFGerarParcelas(TGerarParcelasRegras& Regras, QWidget* parent) : QDialog(parent), r_(Regras)
{
  // The widgets are built first, then filled from the rules, and the signals are connected last,
  // so the filling does not reach the handlers.
  bv::ui::CentraAoMostrar(this);
  setObjectName(QStringLiteral("FGerarParcelas"));
  setWindowTitle(QStringLiteral("Gerar Financeiro"));
  // With the hints customised and no close button asked for, the title bar offers no way out; the
  // operator leaves by "Gravar", "Cancelar" or Esc.
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* raiz = new QVBoxLayout(this);
  auto* campos = new QFormLayout();
  edtvalor = SoLeitura(Nomeado(new QLineEdit(this), "edtvalor"));
  edtparcelas = Nomeado(new QLineEdit(this), "edtparcelas");
  // Takes up to three digits and also an empty text, so the rules can be handed an empty count.
  edtparcelas->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,3}")), edtparcelas));
  edtintervalo = Nomeado(new QLineEdit(this), "edtintervalo");
  edtdata = Data(Nomeado(new QLineEdit(this), "edtdata"));
  campos->addRow(QStringLiteral("Valor"), edtvalor);
  campos->addRow(QStringLiteral("Parcelas"), edtparcelas);
  campos->addRow(QStringLiteral("Intervalo"), edtintervalo);
  campos->addRow(QStringLiteral("Data 1° Parcela"), edtdata);
  raiz->addLayout(campos);
  BitBtn1 = Nomeado(new QPushButton(QStringLiteral("Gerar"), this), "BitBtn1");
  raiz->addWidget(BitBtn1);
  // Starts with no rows and with blank titles, which showEvent replaces. The column order is
  // value, instalment, date, document; LeGrade, MostraGrade and the date column given to the
  // delegate below all depend on it.
  StringGrid1 = Grade(Nomeado(new QTableWidget(0, 4, this), "StringGrid1"), {QString(), QString(), QString(), QString()});
  // Grade selects whole rows; here the operator works cell by cell, so this has to follow it.
  StringGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
  StringGrid1->setItemDelegate(new TEditorSubstitui(StringGrid1, 2));
  // Every column read whole: the dates and the document numbers are never cut.
  StringGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  setMinimumWidth(480);
  raiz->addWidget(StringGrid1);
  auto* botoes = new QHBoxLayout();
  BitBtn2 = Nomeado(new QPushButton(QStringLiteral("Gravar"), this), "BitBtn2");
  BitBtn3 = Nomeado(new QPushButton(QStringLiteral("Cancelar"), this), "BitBtn3");
  // Nothing can be stored before a generation; Gerar sets this again from the rules'
  // GravarHabilitado.
  BitBtn2->setEnabled(false);
  // Buttons in a dialog are auto-default, so Enter in a field could press one of them; with this
  // off, Enter stays free for moving between the fields.
  for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3}) b->setAutoDefault(false);
  botoes->addWidget(BitBtn2);
  botoes->addWidget(BitBtn3);
  raiz->addLayout(botoes);
  new bv::ui::TKitEnterTab(this);
  edtparcelas->installEventFilter(this);
  StringGrid1->installEventFilter(this);
  edtvalor->setText(bv::FormatCurr(QStringLiteral("#,##0.00"), r_.Valor));
  edtparcelas->setText(r_.Parcelas);
  edtintervalo->setText(r_.Intervalo);
  edtdata->setText(bv::DateToStr(r_.Data));
  connect(BitBtn1, &QPushButton::clicked, this, [this] { Protegido("TFGerarParcelas.Gerar", [this] { Gerar(); }); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { Protegido("TFGerarParcelas.Gravar", [this] { Gravar(); }); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] {
    // The caller takes the instalments only when the window was accepted and gerar is set, so
    // cancelling clears it even after rows were generated.
    r_.gerar = false;
    reject();
  });
  // A row counts as selected when the operator moves to it or types into it; the grid's own placement of
  // its current cell after a generation does not (signals are blocked there).
  connect(StringGrid1, &QTableWidget::currentCellChanged, this,
          [this](int linha, int, int, int) { r_.SelecionaLinha(linha + 1); });
  // The rules get row numbers counted from 1: grid row 0 is passed as 1, and no current cell (-1)
  // as 0.
  connect(StringGrid1, &QTableWidget::cellChanged, this, [this](int linha, int) { r_.SelecionaLinha(linha + 1); });
  // Leaving the grid, from a cell or from the editor of one (a click on "Gravar" among them, before it is
  // handled), recomputes the rows; moving between the grid and its editor does not.
  saidaDaGrade_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* antes, QWidget* agora) {
    // Focus lost to another application or window arrives with a null or foreign widget and is
    // ignored, so switching away halfway through an edit does not recompute the rows.
    if (!antes || !agora || agora->window() != this) return;
    const auto naGrade = [this](const QWidget* w) { return w == StringGrid1 || StringGrid1->isAncestorOf(w); };
    // A cell's editor is a descendant of the grid, so going from grid to editor or back is still
    // "in the grid". Only a move from inside to outside goes on.
    if (!naGrade(antes) || naGrade(agora)) return;
    // What was typed must be read before the recomputation: Recalcula works on the rules' rows,
    // and MostraGrade then writes those rows over the cells.
    LeGrade();
    r_.Recalcula();
    MostraGrade();
  });
}

TFGerarParcelas::~TFGerarParcelas()
{
  // The grid goes with the window: no focus change while it is taken down recomputes anything.
  disconnect(saidaDaGrade_);
}

// Prepares the window at the moment it appears, after the constructor has filled it, so what is
// set here replaces the values shown there.
void TFGerarParcelas::showEvent(QShowEvent* e)
{
  QDialog::showEvent(e);
  // The routine that asks for this window starts Carregando beforehand; it is ended here so that
  // it does not last while the operator works, and that routine ends it once more on its way out.
  TFuncoesUteis::Carregando(TCFim);
  StringGrid1->setHorizontalHeaderLabels(
      {QStringLiteral("Valor"), QStringLiteral("Parcela"), QStringLiteral("Data"), QStringLiteral("N° Documento")});
  // The first due date is today plus the interval in days, whatever date the rules came with: an
  // interval of 30 gives the day 30 days from now. An interval that is not a number counts as 0,
  // which is today.
  r_.Data = TDate(bv::Date().Val + bv::StrToIntDef(edtintervalo->text(), 0));
  edtdata->setText(bv::DateToStr(r_.Data));
  r_.gerar = false;
  edtparcelas->selectAll();
  edtparcelas->setFocus();
}

// Serves two widgets: keys pressed in the grid, where it decides the next cell, and the loss of
// focus of the instalment count, where the rules adjust the other fields. Other events go on to
// the base class.
bool TFGerarParcelas::eventFilter(QObject* o, QEvent* e)
{
  if (o == StringGrid1 && e->type() == QEvent::KeyPress) {
    // Enter acts as Tab here too: the next cell, and from the last cell on to "Gravar", so the grid
    // never keeps the keyboard.
    const auto* k = static_cast<QKeyEvent*>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (enter || (k->key() == Qt::Key_Tab && k->modifiers() == Qt::NoModifier)) {
      const int linha = StringGrid1->currentRow(), coluna = StringGrid1->currentColumn();
      const int colunas = StringGrid1->columnCount();
      // Without a current cell, or on the last cell of the last row, the keyboard leaves the grid.
      // A plain Tab elsewhere is not handled here and falls through to the table's own navigation.
      if (linha < 0 || (linha == StringGrid1->rowCount() - 1 && coluna == colunas - 1)) {
        focusNextChild();
        return true;
      }
      if (enter) {
        // Moves along the row and wraps to the next one. With 4 columns, row 0 column 1 goes to
        // row 0 column 2, and row 0 column 3 to row 1 column 0; the test above has already taken
        // out the last cell, so the row stays in range.
        StringGrid1->setCurrentCell(coluna + 1 < colunas ? linha : linha + 1, (coluna + 1) % colunas);
        return true;
      }
    }
  }
  if (e->type() == QEvent::FocusOut) {
    if (o == edtparcelas) {
      // Both texts go to the rules before SaiParcelas runs, as it may change the count and decides
      // whether the interval applies; the count is then shown again as the rules left it.
      r_.Parcelas = edtparcelas->text();
      r_.Intervalo = edtintervalo->text();
      r_.SaiParcelas();
      edtparcelas->setText(r_.Parcelas);
      edtintervalo->setEnabled(r_.IntervaloHabilitado);
      // One instalment: its date is what the operator fills next.
      if (!r_.IntervaloHabilitado && !r_.ParcelaDireto) {
        edtdata->selectAll();
        edtdata->setFocus();
      }
    }
  }
  return QDialog::eventFilter(o, e);
}

void TFGerarParcelas::Gerar()
{
  r_.Parcelas = edtparcelas->text();
  r_.Intervalo = edtintervalo->text();
  TDate d;
  // A date that does not read is passed on as an empty TDate, so the rules do not work with the
  // date of an earlier attempt.
  r_.Data = TGerarParcelasRegras::LeData(edtdata->text(), d) ? d : TDate();
  // On a refusal the keyboard returns to the count, and the grid and "Gravar" stay as they were.
  if (!r_.Gerar()) {
    edtparcelas->selectAll();
    edtparcelas->setFocus();
    return;
  }
  MostraGrade();
  BitBtn2->setEnabled(r_.GravarHabilitado);
  {
    // The blocker inside MostraGrade ended with that call, so placing the current cell needs its
    // own; otherwise the first row would count as selected by the operator.
    const QSignalBlocker semSelecao(StringGrid1);
    StringGrid1->setCurrentCell(0, 0);
  }
  StringGrid1->setFocus();
}

// Copies the cells into the rules' rows by position. The loop stops at the shorter of the two, and
// a cell without an item leaves its field as it was.
void TFGerarParcelas::LeGrade()
{
  for (int i = 0; i < int(r_.Grade.size()) && i < StringGrid1->rowCount(); ++i) {
    TLinhaParcela& l = r_.Grade[size_t(i)];
    // Pointers to the fields in column order, so that column c writes straight into its field;
    // MostraGrade lists the same four in the same order.
    QString* campos[] = {&l.Valor, &l.Parcela, &l.Data, &l.Documento};
    for (int c = 0; c < 4; ++c)
      if (auto* it = StringGrid1->item(i, c)) *campos[c] = it->text();
  }
}

void TFGerarParcelas::MostraGrade()
{
  // Each Celula call would raise cellChanged and mark its row as touched by the operator; blocking
  // also covers the change of the row count.
  const QSignalBlocker semSelecao(StringGrid1);
  StringGrid1->setRowCount(int(r_.Grade.size()));
  for (int i = 0; i < int(r_.Grade.size()); ++i) {
    const TLinhaParcela& l = r_.Grade[size_t(i)];
    const QString campos[] = {l.Valor, l.Parcela, l.Data, l.Documento};
    for (int c = 0; c < 4; ++c) Celula(StringGrid1, i, c, campos[c], true);
  }
}

void TFGerarParcelas::Gravar()
{
  // The cells are read once more so that the rules store what the grid shows now. If they refuse,
  // the window stays open with the rows as typed.
  LeGrade();
  if (r_.Gravar()) accept();
}

// ---- Cheque ----

TFCheque::TFCheque(TChequeRegras& Regras, QWidget* parent) : QDialog(parent), r_(Regras)
{
  bv::ui::CentraAoMostrar(this);
  setObjectName(QStringLiteral("FCheque"));
  setWindowTitle(QStringLiteral("Cheque"));
  // This window keeps its close button. Closing it that way leaves Gravado false, and the caller
  // stores a cheque only when it is true.
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  auto* raiz = new QVBoxLayout(this);
  auto* campos = new QFormLayout();
  // The cheque's dates: day and month may be left blank, the year not ("_" marks what is still to type).
  DBEdit5 = Nomeado(new QLineEdit(this), "DBEdit5");
  DBEdit4 = Nomeado(new QLineEdit(this), "DBEdit4");
  // The two dates start blank and are not filled from the prepared cheque. The slashes of the mask
  // stay in the text, so the rules strip them before deciding that nothing was typed and keeping
  // the prepared date.
  for (QLineEdit* e : {DBEdit5, DBEdit4}) e->setInputMask(QStringLiteral("00/00/9999;_"));
  // Read-only, yet on the way of Tab and Enter as every field of the cheque.
  CurrencyEdit1 = SoLeitura(Nomeado(new QLineEdit(this), "CurrencyEdit1"));
  // Has to come after SoLeitura, which has just taken the focus away from the field.
  CurrencyEdit1->setFocusPolicy(Qt::StrongFocus);
  DBEdit6 = Nomeado(new QLineEdit(this), "DBEdit6");
  DBEdit1 = Nomeado(new QLineEdit(this), "DBEdit1");
  DBEdit2 = Nomeado(new QLineEdit(this), "DBEdit2");
  DBEdit3 = Nomeado(new QLineEdit(this), "DBEdit3");
  DBEdit7 = Nomeado(new QLineEdit(this), "DBEdit7");
  DBMemo1 = Nomeado(new QPlainTextEdit(this), "DBMemo1");
  // In a multi-line editor Tab would otherwise be typed into the text and the keyboard would stay
  // there.
  DBMemo1->setTabChangesFocus(true);
  DBEdit6->setMaxLength(10);
  DBEdit1->setMaxLength(34);
  DBEdit2->setMaxLength(41);
  DBEdit3->setMaxLength(18);
  DBEdit3->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), DBEdit3));
  // At most nine digits, so the largest number, 999999999, still fits the 32-bit integer it is
  // read into.
  DBEdit7->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), DBEdit7));
  campos->addRow(QStringLiteral("Emissão"), DBEdit5);
  campos->addRow(QStringLiteral("Bom Para"), DBEdit4);
  campos->addRow(QStringLiteral("Valor"), CurrencyEdit1);
  campos->addRow(QStringLiteral("Nº Cheque"), DBEdit6);
  campos->addRow(QStringLiteral("Banda Magnética"), DBEdit1);
  campos->addRow(QStringLiteral("Proprietário"), DBEdit2);
  campos->addRow(QStringLiteral("CNPJ / CPF"), DBEdit3);
  campos->addRow(QStringLiteral("Cheque"), DBEdit7);
  campos->addRow(QStringLiteral("Observação"), DBMemo1);
  raiz->addLayout(campos);
  // Built once the rows above are in the form, because it looks for the fields and captions there.
  // The buttons are not part of the form and are added one by one.
  auto* negrito = new TNegritoNoFoco(campos, this);
  auto* botoes = new QHBoxLayout();
  BitBtn1 = Nomeado(new QPushButton(QStringLiteral("Gravar"), this), "BitBtn1");
  BitBtn2 = Nomeado(new QPushButton(QStringLiteral("Cancelar"), this), "BitBtn2");
  negrito->Tambem(BitBtn1);
  negrito->Tambem(BitBtn2);
  botoes->addWidget(BitBtn1);
  botoes->addWidget(BitBtn2);
  raiz->addLayout(botoes);
  new bv::ui::TKitEnterTab(this);
  CurrencyEdit1->setText(Moeda(Currency(r_.Valor)));
  connect(BitBtn1, &QPushButton::clicked, this, [this] { Protegido("TFCheque.Gravar", [this] { BitBtn1Click(); }); });
  connect(BitBtn2, &QPushButton::clicked, this, &TFCheque::BitBtn2Click);
}

// Tells the rules first, which show the cancellation message and clear Gravado, and then closes.
// Esc comes here as well.
void TFCheque::BitBtn2Click()
{
  r_.Cancelar();
  reject();
}

void TFCheque::keyPressEvent(QKeyEvent* e)
{
  // The base class would reject on Esc directly, without the message of Cancelar; clicking the
  // button keeps one way out for both.
  if (e->key() == Qt::Key_Escape) {
    BitBtn2->click();
    return;
  }
  QDialog::keyPressEvent(e);
}

// Takes the typed fields into the rules' cheque and confirms it. The fields are written straight
// into that object, before the dates are checked, so it is Gravado that tells the caller whether
// they count.
void TFCheque::BitBtn1Click()
{
  TCheque& c = r_.Cheque;
  r_.Emissao = DBEdit5->text();
  r_.BomPara = DBEdit4->text();
  c.Numerocheque = DBEdit6->text().trimmed();
  c.Bandamagnetica = DBEdit1->text().trimmed();
  c.Proprietario = DBEdit2->text().trimmed();
  c.Cnpjcpfproprietario = TChequeRegras::FiltraDocumento(DBEdit3->text());
  // An empty field gives 0, which is left out when the cheque row is written.
  c.Numerosequenciacheque = bv::StrToIntDef(DBEdit7->text(), 0);
  // Keeps the first 255 characters; the editor itself sets no limit, so anything longer is cut
  // here without a message.
  c.Observacoes = DBMemo1->toPlainText().left(255);
  // A date that does not read makes Gravar show the error and return false; the window then closes
  // as rejected, so the cheque is not confirmed, and it does not stay open for a correction.
  if (r_.Gravar())
    accept();
  else
    reject();
}

// ---- Quitar Contas A Receber ----

TFQuitaContaAReceber::TFQuitaContaAReceber(TQuitaContaReceberRegras& Regras, QWidget* parent)
    : QDialog(parent), r_(Regras)
{
  bv::ui::CentraAoMostrar(this);
  setObjectName(QStringLiteral("FQuitaContaAReceber"));
  setWindowTitle(QStringLiteral("Quitar Contas A Receber"));
  auto* raiz = new QVBoxLayout(this);
  raiz->addLayout(LinhaCliente(this, edtCodCliente, edtRazaoSocial, edtCnpjCpf));

  auto* meio = new QHBoxLayout();
  // Column 0 is the mark; the click handler and MostraLista both count on it being there.
  DBGridC1 = Grade(Nomeado(new QTableWidget(this), "DBGridC1"),
                   {QStringLiteral("."), QStringLiteral("Documento"), QStringLiteral("Data Emissão"),
                    QStringLiteral("Data Vencimento"), QStringLiteral("Valor")});
  DBGridC1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  MenuMarcar(DBGridC1, [this](bool m) { m ? MarcarTodos1Click() : DesmarcarTodos1Click(); });
  meio->addWidget(DBGridC1, 3);
  pcItens = Nomeado(new QStackedWidget(this), "pcItens");
  const QStringList colunas{QStringLiteral("Cód."), QStringLiteral("Produto"), QStringLiteral("Qtd."), QStringLiteral("Total")};
  // Builds one page with its title and items grid and appends it to the stack. The widgets come
  // back through the reference parameters. The order of the calls fixes the page indexes that
  // ExibeItensParcela uses: sale 0, order 1, and the blank page added after them 2.
  auto pagina = [&](const char* nome, QLabel*& titulo, const char* nomeTitulo, QTableWidget*& grade, const char* nomeGrade) {
    auto* p = Nomeado(new QWidget(pcItens), nome);
    auto* l = new QVBoxLayout(p);
    titulo = Nomeado(new QLabel(p), nomeTitulo);
    grade = Grade(Nomeado(new QTableWidget(p), nomeGrade), colunas);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l->addWidget(titulo);
    l->addWidget(grade);
    pcItens->addWidget(p);
  };
  pagina("TSItensVenda", lbTituloItensVenda, "lbTituloItensVenda", dgItensVenda, "dgItensVenda");
  pagina("TSItensPedidoVenda", lbTituloItensPedido, "lbTituloItensPedido", dgItensPedido, "dgItensPedido");
  pcItens->addWidget(Nomeado(new QWidget(pcItens), "TSSemVinculo"));
  meio->addWidget(pcItens, 2);
  raiz->addLayout(meio, 1);

  auto* baixo = new QFormLayout();
  edtDataPagamento = Nomeado(new QLineEdit(this), "edtDataPagamento");
  edtTotalPagar = Nomeado(new QLineEdit(this), "edtTotalPagar");
  edtValorRecebido = Nomeado(new QLineEdit(this), "edtValorRecebido");
  dblFormaPagamento = Nomeado(new QComboBox(this), "dblFormaPagamento");
  edtTotalJuros = Nomeado(new QLineEdit(this), "edtTotalJuros");
  edtTotalMulta = Nomeado(new QLineEdit(this), "edtTotalMulta");
  edtTotalDesconto = Nomeado(new QLineEdit(this), "edtTotalDesconto");
  // Results of the rules, shown but not typed; the received amount and the form of payment are
  // left for the operator.
  for (QLineEdit* e : {edtDataPagamento, edtTotalPagar, edtTotalJuros, edtTotalMulta, edtTotalDesconto}) e->setEnabled(false);
  QFont negrito = edtTotalPagar->font();
  negrito.setBold(true);
  edtTotalPagar->setFont(negrito);
  baixo->addRow(QStringLiteral("Data Pagamento"), edtDataPagamento);
  baixo->addRow(QStringLiteral("Total Selecionado"), edtTotalPagar);
  baixo->addRow(QStringLiteral("Valor Recebido"), edtValorRecebido);
  baixo->addRow(QStringLiteral("Forma de Pagamento"), dblFormaPagamento);
  baixo->addRow(QStringLiteral("Juros (R$)"), edtTotalJuros);
  baixo->addRow(QStringLiteral("Multa (R$)"), edtTotalMulta);
  baixo->addRow(QStringLiteral("Desconto (R$)"), edtTotalDesconto);
  raiz->addLayout(baixo);
  auto* botoes = new QHBoxLayout();
  lbReabrir = Nomeado(new QLabel(QStringLiteral("F1 - Reabrir Parcela Quitada"), this), "lbReabrir");
  lbReabrir->setStyleSheet(QStringLiteral("color: grey"));
  btnQuitar = Nomeado(new QPushButton(QStringLiteral("Quitar"), this), "btnQuitar");
  btnCancelar = Nomeado(new QPushButton(QStringLiteral("Cancelar"), this), "btnCancelar");
  btnQuitar->setAutoDefault(false);
  btnCancelar->setAutoDefault(false);
  botoes->addWidget(lbReabrir);
  botoes->addStretch(1);
  botoes->addWidget(btnQuitar);
  botoes->addWidget(btnCancelar);
  raiz->addLayout(botoes);
  new bv::ui::TKitEnterTab(this);

  for (const TFormaReceber& f : r_.Formas) dblFormaPagamento->addItem(f.Descricao, f.Codformapagamento);
  // When the rules' form is not in the list findData gives -1 and nothing is selected;
  // btnQuitarClick then passes 0.
  dblFormaPagamento->setCurrentIndex(dblFormaPagamento->findData(r_.Codformapagamento));
  // Toggles one row for both the mouse and the Space key. The mark goes through the rules, and
  // list and totals are redrawn from them afterwards. The index is checked because it comes from
  // the grid, while the element it names is in the rules' list.
  const auto alterna = [this](int l) {
    Protegido("TFQuitaContaAReceber.DBGridC1", [&] {
      if (l >= 0 && l < int(r_.Parcelas.size())) {
        r_.Marca(l, !r_.Parcelas[size_t(l)].Marcado);
        DBGridC1_OnDepoisExecutarMarcador();
      }
    });
  };
  // A click outside the mark column just makes the row current, which shows its items.
  connect(DBGridC1, &QTableWidget::cellClicked, this, [alterna](int l, int c) {
    if (c == 0) alterna(l);
  });
  // Not kept in a variable: the object makes itself a child of the grid, which deletes it.
  new TMarcaPorTeclado(DBGridC1, alterna);
  // The sale's items are shown, never the keyboard's place.
  dgItensVenda->setFocusPolicy(Qt::NoFocus);
  dgItensPedido->setFocusPolicy(Qt::NoFocus);
  connect(DBGridC1, &QTableWidget::currentCellChanged, this, [this](int l, int, int, int) {
    // The grid reports -1 when no row is current; the rules then keep their last Atual.
    if (l < 0) return;
    r_.Atual = l;
    Protegido("TFQuitaContaAReceber.ExibeItensParcela", [this] { ExibeItensParcela(); });
  });
  connect(btnQuitar, &QPushButton::clicked, this, [this] { Protegido("TFQuitaContaAReceber.Quitar", [this] { btnQuitarClick(); }); });
  connect(btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
}

void TFQuitaContaAReceber::showEvent(QShowEvent* e)
{
  QDialog::showEvent(e);
  FormShow();
}

// Draws the whole window from the rules. The list comes before the items, since making a row
// current sets Atual, which tells which instalment the items belong to.
void TFQuitaContaAReceber::FormShow()
{
  edtCodCliente->setText(QString::number(r_.Codcliente));
  edtRazaoSocial->setText(r_.RazaoSocial);
  edtCnpjCpf->setText(r_.CnpjCpf);
  edtDataPagamento->setText(bv::DateToStr(r_.DataPagamento));
  lbReabrir->setVisible(r_.ExibeReabrir);
  MostraLista();
  MostraTotais();
  // Called directly as well: when the current cell does not change, as with an empty list, no
  // signal comes to draw the items.
  ExibeItensParcela();
  DBGridC1->setFocus();
}

void TFQuitaContaAReceber::MarcarTodos1Click()
{
  MarcaParcelas(true);
}

void TFQuitaContaAReceber::DesmarcarTodos1Click()
{
  MarcaParcelas(false);
}

void TFQuitaContaAReceber::DBGridC1_OnDepoisExecutarMarcador()
{
  MostraLista();
  MostraTotais();
}

// Shared by the two menu commands: the rules change the marks, then list and totals are redrawn
// under the same guard.
void TFQuitaContaAReceber::MarcaParcelas(bool Marcado)
{
  Protegido("TFQuitaContaAReceber.MarcaParcelas", [&] {
    r_.MarcaParcelas(Marcado);
    DBGridC1_OnDepoisExecutarMarcador();
  });
}

void TFQuitaContaAReceber::MostraLista()
{
  // Copied before the grid is touched: changing the row count or the current cell can raise
  // currentCellChanged, whose handler writes r_.Atual.
  const int atual = r_.Atual;
  DBGridC1->setRowCount(int(r_.Parcelas.size()));
  for (int i = 0; i < int(r_.Parcelas.size()); ++i) {
    const TParcelaReceber& p = r_.Parcelas[size_t(i)];
    CelulaMarca(DBGridC1, i, p.Marcado);
    Celula(DBGridC1, i, 1, p.Documento);
    Celula(DBGridC1, i, 2, bv::DateToStr(p.Dataemissao));
    Celula(DBGridC1, i, 3, bv::DateToStr(p.Datavencimento));
    Celula(DBGridC1, i, 4, Moeda(p.Valor));
  }
  // The list may be shorter than before, so the old position is checked first. Column 1 is used to
  // keep the current cell off the mark.
  if (atual >= 0 && atual < DBGridC1->rowCount()) DBGridC1->setCurrentCell(atual, 1);
}

void TFQuitaContaAReceber::MostraTotais()
{
  edtTotalJuros->setText(Moeda(r_.TotalJuros));
  edtTotalMulta->setText(Moeda(r_.TotalMulta));
  edtTotalDesconto->setText(Moeda(r_.TotalDesconto));
  edtTotalPagar->setText(Moeda(r_.TotalPagar));
  // The one amount here that the operator can type. The rules get it when "Quitar" is pressed, so
  // a redraw before that puts their own figure over the typed text.
  edtValorRecebido->setText(Moeda(r_.ValorRecebido));
}

// Shows what the current instalment was sold for: the items of its sale, those of its order, or a
// blank page when it is linked to neither.
void TFQuitaContaAReceber::ExibeItensParcela()
{
  lbTituloItensVenda->clear();
  lbTituloItensPedido->clear();
  // The blank page comes first, so if reading the items fails the previous instalment's items are
  // not left in view.
  pcItens->setCurrentIndex(2);
  const TItensParcela itens = r_.ItensParcela();
  if (itens.Exibe == TItensParcela::SemVinculo) return;
  QTableWidget* g = itens.Exibe == TItensParcela::Venda ? dgItensVenda : dgItensPedido;
  (itens.Exibe == TItensParcela::Venda ? lbTituloItensVenda : lbTituloItensPedido)->setText(itens.Titulo);
  g->setRowCount(int(itens.Itens.size()));
  for (int i = 0; i < int(itens.Itens.size()); ++i) {
    const auto& it = itens.Itens[size_t(i)];
    Celula(g, i, 0, QString::number(it.Codproduto));
    Celula(g, i, 1, it.Descricao);
    Celula(g, i, 2, bv::FloatToStr(it.Quantidade));
    Celula(g, i, 3, Moeda(it.Total));
  }
  // The page is turned only after its grid is filled; the numbers follow the order in which the
  // constructor added the pages.
  pcItens->setCurrentIndex(itens.Exibe == TItensParcela::Venda ? 0 : 1);
}

void TFQuitaContaAReceber::btnQuitarClick()
{
  // What is on screen must reach the rules before QuitaContas. An amount that does not read
  // arrives as zero, and no chosen form as 0.
  r_.ValorRecebido = LeMoeda(edtValorRecebido);
  r_.Codformapagamento = dblFormaPagamento->currentIndex() >= 0 ? dblFormaPagamento->currentData().toInt() : 0;
  if (r_.QuitaContas()) {
    accept();
    return;
  }
  // Not settled: the window stays open and shows the list and totals as the rules now hold them,
  // which also replaces the typed amount.
  MostraLista();
  MostraTotais();
}

void TFQuitaContaAReceber::btnCancelarClick()
{
  reject();
}

void TFQuitaContaAReceber::keyPressEvent(QKeyEvent* e)
{
  if (!FormKeyDown(e)) QDialog::keyPressEvent(e);
}

// Returns true for a key it has dealt with, so that keyPressEvent does not hand it to the base
// class as well.
bool TFQuitaContaAReceber::FormKeyDown(QKeyEvent* e)
{
  if (e->key() == Qt::Key_Escape) {
    btnCancelar->click();
    return true;
  }
  if (e->key() == Qt::Key_F1) {
    // The reopening can change what is owed, so list and totals are drawn again after it, still
    // under the guard.
    Protegido("TFQuitaContaAReceber.ReabrirParcelas", [this] {
      r_.ReabrirParcelas();
      MostraLista();
      MostraTotais();
    });
    return true;
  }
  return false;
}

// ---- Parcela Resto ----

TFParcelaResto::TFParcelaResto(TParcelaRestoRegras& Regras, QWidget* parent) : QDialog(parent), r_(Regras)
{
  bv::ui::CentraAoMostrar(this);
  setObjectName(QStringLiteral("FParcelaResto"));
  setWindowTitle(QStringLiteral("Parcela Resto"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* raiz = new QVBoxLayout(this);
  // The dialog takes exactly the size its contents need and cannot be resized.
  raiz->setSizeConstraint(QLayout::SetFixedSize);
  auto* operacao = Nomeado(new QGroupBox(QStringLiteral(" Dados da Operação "), this), "GroupBox1");
  auto* grupo = new QFormLayout(operacao);
  edittotalselecionado = SoLeitura(Nomeado(new QLineEdit(operacao), "edittotalselecionado"));
  edittotalnopagamento = SoLeitura(Nomeado(new QLineEdit(operacao), "edittotalnopagamento"));
  edtrestante = SoLeitura(Nomeado(new QLineEdit(operacao), "edtrestante"));
  edtrestante->setStyleSheet(QStringLiteral("color: red"));
  EditDataVencimento = Data(Nomeado(new QLineEdit(operacao), "EditDataVencimento"));
  // Hidden: the emission date only bounds the due date.
  auto* dadosResto = new QGroupBox(QStringLiteral(" Dados Da Parcela Resto "), this);
  auto* emissao = new QFormLayout(dadosResto);
  // Filled further down but not shown: its group is hidden and is not added to the window's
  // layout.
  EditDataEmissao = SoLeitura(Data(Nomeado(new QLineEdit(dadosResto), "EditDataEmissao")));
  emissao->addRow(QStringLiteral("Emissao"), EditDataEmissao);
  dadosResto->hide();
  grupo->addRow(QStringLiteral("Valor Total Parcelas Selecionadas"), edittotalselecionado);
  grupo->addRow(QStringLiteral("Valor Total Informado No Pagamento  "), edittotalnopagamento);
  grupo->addRow(QStringLiteral("Valor Total Restante Selecionadas"), edtrestante);
  grupo->addRow(QStringLiteral("Data Vencimento parcela restante"), EditDataVencimento);
  raiz->addWidget(operacao);
  // Left auto-default, unlike the buttons of the instalment window, so Enter in the date field
  // confirms.
  BitBtnConfirmar = Nomeado(new QPushButton(QStringLiteral("Confirmar"), this), "BitBtnConfirmar");
  raiz->addWidget(BitBtnConfirmar);
  edittotalselecionado->setText(Moeda(r_.TotalSelecionado));
  edittotalnopagamento->setText(Moeda(r_.TotalPagamento));
  edtrestante->setText(Moeda(r_.Restante));
  // The due date travels as text in both directions; reading and checking it is up to the rules.
  EditDataVencimento->setText(r_.DataVencimento);
  EditDataEmissao->setText(bv::DateToStr(r_.DataEmissao));
  connect(BitBtnConfirmar, &QPushButton::clicked, this, &TFParcelaResto::BitBtnConfirmarClick);
}

void TFParcelaResto::BitBtnConfirmarClick()
{
  r_.DataVencimento = EditDataVencimento->text();
  // A refusal leaves the window open with the typed date, ready to be corrected.
  if (r_.Confirmar()) accept();
}

// ---- Reabrir Parcelas ----

TFReabrirParcelaQuitada::TFReabrirParcelaQuitada(TReabrirParcelasRegras& Regras, QWidget* parent)
    : QDialog(parent), r_(Regras)
{
  bv::ui::CentraAoMostrar(this);
  setObjectName(QStringLiteral("FReabrirParcelaQuitada"));
  setWindowTitle(QStringLiteral("Reabrir Parcelas"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* raiz = new QVBoxLayout(this);
  raiz->addLayout(LinhaCliente(this, edtCodCliente, edtRazaoSocial, edtCnpjCpf));
  edtCodCliente->setText(QString::number(r_.Codcliente));
  edtRazaoSocial->setText(r_.RazaoSocial);
  edtCnpjCpf->setText(r_.CnpjCpf);
  auto* filtro = new QHBoxLayout();
  dtDataFiltro = Data(Nomeado(new QLineEdit(this), "dtDataFiltro"));
  btnFiltrar = Nomeado(new QPushButton(this), "btnFiltrar");
  btnFiltrar->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
  filtro->addWidget(new QLabel(QStringLiteral("Data Quitação"), this));
  filtro->addWidget(dtDataFiltro);
  filtro->addWidget(btnFiltrar);
  filtro->addStretch(1);
  raiz->addLayout(filtro);
  DBGridC1 = Grade(Nomeado(new QTableWidget(this), "DBGridC1"),
                   {QStringLiteral("."), QStringLiteral("Documento"), QStringLiteral("Data Emissão"),
                    QStringLiteral("Data Vencimento"), QStringLiteral("Data Quitação"), QStringLiteral("Valor")});
  DBGridC1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  MenuMarcar(DBGridC1, [this](bool m) { m ? MarcarTodos1Click() : DesmarcarTodos1Click(); });
  raiz->addWidget(DBGridC1, 1);
  auto* botoes = new QHBoxLayout();
  btnReabrir = Nomeado(new QPushButton(QStringLiteral("Reabrir"), this), "btnReabrir");
  btnCancelar = Nomeado(new QPushButton(QStringLiteral("Cancelar"), this), "btnCancelar");
  btnReabrir->setAutoDefault(false);
  btnCancelar->setAutoDefault(false);
  botoes->addStretch(1);
  botoes->addWidget(btnReabrir);
  botoes->addWidget(btnCancelar);
  raiz->addLayout(botoes);
  new bv::ui::TKitEnterTab(this);
  connect(btnFiltrar, &QPushButton::clicked, this,
          [this] { Protegido("TFReabrirParcelaQuitada.btnFiltrarClick", [this] { btnFiltrarClick(); }); });
  // The mark is flipped directly in the rules' row, as this window has no totals to recompute; the
  // grid is then redrawn from the list. A row outside the list is ignored.
  const auto alterna = [this](int l) {
    if (l < 0 || l >= int(r_.Parcelas.size())) return;
    r_.Parcelas[size_t(l)].Marcado = !r_.Parcelas[size_t(l)].Marcado;
    Mostra();
  };
  connect(DBGridC1, &QTableWidget::cellClicked, this, [alterna](int l, int c) {
    if (c == 0) alterna(l);
  });
  // Space uses the same toggle as a click in column 0, and the helper belongs to the grid.
  new TMarcaPorTeclado(DBGridC1, alterna);
  connect(btnReabrir, &QPushButton::clicked, this,
          [this] { Protegido("TFReabrirParcelaQuitada.btnReabrirClick", [this] { btnReabrirClick(); }); });
  connect(btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
}

void TFReabrirParcelaQuitada::showEvent(QShowEvent* e)
{
  QDialog::showEvent(e);
  FormShow();
}

void TFReabrirParcelaQuitada::keyPressEvent(QKeyEvent* e)
{
  if (!FormKeyDown(e)) QDialog::keyPressEvent(e);
}

// Starts each showing afresh: the old list is emptied and drawn empty, the filter is set to today
// and the search is run.
void TFReabrirParcelaQuitada::FormShow()
{
  r_.Parcelas.clear();
  Mostra();
  dtDataFiltro->setText(bv::DateToStr(bv::Date()));
  // Pressing the button instead of calling the method runs the search under the guard of its click
  // handler.
  btnFiltrar->click();
}

// Esc closes without changing anything; for other keys it returns false and the base class takes
// over.
bool TFReabrirParcelaQuitada::FormKeyDown(QKeyEvent* e)
{
  if (e->key() != Qt::Key_Escape) return false;
  reject();
  return true;
}

void TFReabrirParcelaQuitada::btnFiltrarClick()
{
  r_.DataFiltro = dtDataFiltro->text();
  // When the filter is refused the date is cleared and gets the keyboard. The grid is redrawn in
  // both cases, so it shows whatever list the rules hold after the attempt.
  if (!r_.Filtra()) {
    dtDataFiltro->clear();
    dtDataFiltro->setFocus();
  }
  Mostra();
}

void TFReabrirParcelaQuitada::btnReabrirClick()
{
  // A refusal or failure, already shown, keeps the window open on the list read again.
  if (r_.ReabreParcelasMarcadas()) accept();
  else Mostra();
}

void TFReabrirParcelaQuitada::btnCancelarClick()
{
  reject();
}

void TFReabrirParcelaQuitada::MarcarTodos1Click()
{
  MarcaParcelas(true);
}

void TFReabrirParcelaQuitada::DesmarcarTodos1Click()
{
  MarcaParcelas(false);
}

void TFReabrirParcelaQuitada::MarcaParcelas(bool Marcado)
{
  // Every row marked with the screen held still; the current row found again by its instalment.
  const int atual = DBGridC1->currentRow();
  // The row is remembered by the instalment's key, not by its position, so it can still be found
  // if the list changes while it is marked. Without a current row the key is 0.
  const int32_t chave = atual >= 0 && atual < int(r_.Parcelas.size()) ? r_.Parcelas[size_t(atual)].Codcontasarecebeer : 0;
  // Redrawing replaces the items of the rows one after another; holding the painting back until
  // the end avoids flicker.
  DBGridC1->setUpdatesEnabled(false);
  r_.MarcaParcelas(Marcado);
  Mostra();
  // Searched only after Mostra, when the grid has its final rows. The column is kept, and -1, for
  // no current column, becomes 0.
  for (int i = 0; i < int(r_.Parcelas.size()); ++i)
    if (r_.Parcelas[size_t(i)].Codcontasarecebeer == chave) DBGridC1->setCurrentCell(i, std::max(DBGridC1->currentColumn(), 0));
  DBGridC1->setUpdatesEnabled(true);
}

// Makes the grid match the rules' list: surplus rows are dropped, missing ones added and the cells
// replaced. It does not choose a current row, so a caller that needs one sets it afterwards.
void TFReabrirParcelaQuitada::Mostra()
{
  DBGridC1->setRowCount(int(r_.Parcelas.size()));
  for (int i = 0; i < int(r_.Parcelas.size()); ++i) {
    const TParcelaQuitada& p = r_.Parcelas[size_t(i)];
    CelulaMarca(DBGridC1, i, p.Marcado);
    Celula(DBGridC1, i, 1, p.Documento);
    Celula(DBGridC1, i, 2, bv::DateToStr(p.Dataemissao));
    Celula(DBGridC1, i, 3, bv::DateToStr(p.Datavencimento));
    Celula(DBGridC1, i, 4, bv::DateToStr(p.Dataquitacao));
    Celula(DBGridC1, i, 5, Moeda(p.Valor));
  }
}
