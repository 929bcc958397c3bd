/*
 * Lists the shifts of a chosen day and passes the selected one to the rules object for confirming.
 * The date box drives the window: each change of its text, typed or set from the calendar, makes
 * the rules refill Linhas and the grid is rebuilt from it. Each grid row carries its index into
 * Linhas, so the list and the grid must be refreshed together, as AbreLista does. The first
 * showing puts today in the box.
 */
#include "till/reports/ui/uReimprimirOperador.h"

#include "platform/rtl/BrFormat.h"
#include "platform/ui/bvComponentes.h"
#include "till/ui/uGradeComandos.h"

#include <QCalendarWidget>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

using bv::ui::Nomeado;
namespace u = bv::pdv::ui;

TFReimprimirOperador::TFReimprimirOperador(bv::relatorios::TReimprimirOperadorRegras& regras, QWidget* parent)
    : QDialog(parent, Qt::Tool), regras_(regras)
{
  bv::ui::CentraAoMostrar(this);
  setObjectName(QStringLiteral("FReimprimirOperador"));
  setWindowTitle(QStringLiteral("Reimprimir Operador"));
  auto* raiz = new QVBoxLayout(this);
  raiz->addWidget(new QLabel(QStringLiteral("Data")));
  auto* data = new QHBoxLayout;
  edtData = u::CampoData("edtData");
  btnCalendario = Nomeado(new QToolButton, "btnCalendario");
  btnCalendario->setText(QStringLiteral("..."));
  // Without focus of its own the button stays out of the Tab order, and a click on it does not
  // take the focus from the date box.
  btnCalendario->setFocusPolicy(Qt::NoFocus);
  data->addWidget(edtData);
  data->addWidget(btnCalendario);
  data->addStretch();
  raiz->addLayout(data);
  DBGridC1 = u::NovaGrade("DBGridC1", {QStringLiteral("Caixa"), QStringLiteral("Início"), QStringLiteral("Fim"),
                                       QStringLiteral("Operador")});
  // Read-only over the day's list: no ordering by a title click.
  DBGridC1->setSortingEnabled(false);
  DBGridC1->horizontalHeader()->setSectionsClickable(false);
  raiz->addWidget(DBGridC1, 1);
  auto* botoes = new QHBoxLayout;
  BitBtn1 =
      bv::ui::BotaoComFigura(QStringLiteral("Confirmar"), QStyle::SP_DialogApplyButton, "BitBtn1", nullptr);
  BitBtn2 =
      bv::ui::BotaoComFigura(QStringLiteral("Cancelar"), QStyle::SP_DialogCancelButton, "BitBtn2", nullptr);
  botoes->addStretch();
  botoes->addWidget(BitBtn1);
  botoes->addWidget(BitBtn2);
  raiz->addLayout(botoes);
  new bv::ui::TKitEnterTab(this);
  DBGridC1->installEventFilter(this);
  // textChanged, unlike textEdited, also fires when the code sets the text, which is how a day
  // picked in the calendar reloads the list.
  connect(edtData, &QLineEdit::textChanged, this, [this] { u::Protegido(this, [this] { edtDataChange(); }); });
  connect(BitBtn1, &QToolButton::clicked, this, [this] { u::Protegido(this, [this] { BitBtn1Click(); }); });
  connect(BitBtn2, &QToolButton::clicked, this, [this] { BitBtn2Click(); });
  connect(btnCalendario, &QToolButton::clicked, this, &TFReimprimirOperador::AbreCalendario);
  resize(640, 420);
}

void TFReimprimirOperador::AbreCalendario()
{
  // The day in the box, or today while the box holds no date; the day picked is written into the box.
  if (!calendario_) {
    // Made at the first opening and reused afterwards; the dialog is its parent and deletes it.
    calendario_ = Nomeado(new QCalendarWidget(this), "calendario");
    calendario_->setWindowFlags(Qt::Popup);
    connect(calendario_, &QCalendarWidget::clicked, this, [this](QDate d) {
      calendario_->hide();
      edtData->setText(d.toString(QStringLiteral("dd/MM/yyyy")));
      edtData->setFocus();
    });
    // Enter or a double click in the calendar is relayed as a click, so the keyboard follows the
    // same path. A repeated pick of the same day leaves the text unchanged and reloads nothing.
    connect(calendario_, &QCalendarWidget::activated, calendario_, &QCalendarWidget::clicked);
  }
  const QDate d = QDate::fromString(u::TextoData(edtData), QStringLiteral("dd/MM/yyyy"));
  calendario_->setSelectedDate(d.isValid() ? d : QDate::currentDate());
  // A popup is placed in screen coordinates, hence the mapping of the box's lower left corner.
  calendario_->move(edtData->mapToGlobal(QPoint(0, edtData->height())));
  calendario_->show();
  calendario_->setFocus();
}

void TFReimprimirOperador::edtDataChange()
{
  AbreLista();
}

void TFReimprimirOperador::BitBtn1Click()
{
  // Without a current row the rules receive -1. Nothing here closes the window, so another shift
  // can be chosen after this one.
  regras_.Confirmar(LinhaAtual());
}

void TFReimprimirOperador::BitBtn2Click()
{
  reject();
}

void TFReimprimirOperador::keyPressEvent(QKeyEvent* e)
{
  if (!FormKeyDown(e)) QDialog::keyPressEvent(e);
}

bool TFReimprimirOperador::FormKeyDown(QKeyEvent* e)
{
  if (e->key() != Qt::Key_Escape) return false;
  BitBtn2Click();
  return true;
}

void TFReimprimirOperador::showEvent(QShowEvent* e)
{
  QDialog::showEvent(e);
  // Qt sends a show event each time the window is shown again, and the flag keeps a later one from
  // putting today back over the chosen date.
  if (mostrado_) return;
  mostrado_ = true;
  FormShow();
}

void TFReimprimirOperador::FormShow()
{
  edtData->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
  u::Protegido(this, [this] { AbreLista(); });
  edtData->selectAll();
  edtData->setFocus();
  // The focus the dialog gives on showing puts a masked box's cursor at its start: select again after it.
  QMetaObject::invokeMethod(edtData, &QLineEdit::selectAll, Qt::QueuedConnection);
}

bool TFReimprimirOperador::eventFilter(QObject* o, QEvent* e)
{
  if (o == DBGridC1 && e->type() == QEvent::KeyPress) {
    const auto* k = static_cast<QKeyEvent*>(e);
    // The keypad's Enter arrives with KeypadModifier set, so that flag is masked out before
    // testing for modifiers. Enter with Shift, Ctrl or Alt goes on to the normal handling.
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !(k->modifiers() & ~Qt::KeypadModifier)) {
      BitBtn1->setFocus(Qt::TabFocusReason);
      // Consuming the key keeps the grid from acting on it as well.
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

void TFReimprimirOperador::AbreLista()
{
  // The rules must refill Linhas first, since the row count and the cells below are read from it.
  regras_.AbreLista(u::TextoData(edtData));
  // In the list's own order; each row knows its shift.
  DBGridC1->setRowCount(int(regras_.Linhas.size()));
  for (int l = 0; l < int(regras_.Linhas.size()); ++l) {
    const auto& t = regras_.Linhas[size_t(l)];
    // This formatter takes mm as the month and nn as the minutes, whereas the QDate formats in
    // this window write the month as MM. A running shift has its end column left blank.
    const QStringList textos{t.Numerocaixa, bv::FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), t.Datainicial),
                             t.Encerrado ? bv::FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), t.Datafinal) : QString(),
                             t.Nome};
    for (int c = 0; c < DBGridC1->columnCount(); ++c) {
      auto* item = new QTableWidgetItem(textos.value(c));
      // Only column 0 holds the index, and LinhaAtual reads it from there. setItem gives the item
      // to the table, which deletes the one it replaces.
      if (c == 0) item->setData(Qt::UserRole, l);
      DBGridC1->setItem(l, c, item);
    }
  }
  // Selecting the first row also makes it current, so confirming works without touching the list.
  if (DBGridC1->rowCount() > 0) DBGridC1->selectRow(0);
}

int TFReimprimirOperador::LinhaAtual() const
{
  // An empty grid has current row -1, for which item() returns null, and that becomes the -1
  // result.
  const QTableWidgetItem* item = DBGridC1->item(DBGridC1->currentRow(), 0);
  return item ? item->data(Qt::UserRole).toInt() : -1;
}

bool MostraReimprimirOperador(bv::relatorios::TReimprimirOperadorRegras& regras)
{
  // exec blocks until the window closes, so the borrowed rules need only outlive this call. The
  // result is true however the user leaves the window.
  TFReimprimirOperador janela(regras);
  janela.exec();
  return true;
}
