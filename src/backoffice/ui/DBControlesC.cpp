/*
 * Ties Qt input widgets to a field of a query in both directions. TDadosControleC listens to the
 * query and has the control show the field when the data changes, while the widgets' signals carry
 * the user's input back to the field. atualizando_ is shared by both directions and breaks the
 * loop between them, since showing a value can raise widget signals and storing one can raise
 * FieldChange. TEnterTabC is separate: it watches the key presses of one window and makes Enter
 * move the focus as Tab does.
 */
#include "backoffice/ui/DBControlesC.h"

#include "frame/bvGuarda.h"
#include "frame/uFuncoesUteis.h"
#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FloatText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>

namespace {

// The date texts the date edit shows and reads.
const QString kFormatoData = QStringLiteral("dd/MM/yyyy");
// QLineEdit's length when none is set.
constexpr int kSemLimite = 32767;

} // namespace

TDadosControleC::~TDadosControleC()
{
  // The listener captures this, so it has to go before the control does; a later event would
  // otherwise reach a destroyed object.
  if (q_ && ouvinte_ >= 0) q_->RemoveListener(ouvinte_);
}

void TDadosControleC::Set_01Obrigatorio(bool v)
{
  obrigatorio_ = v;
  // Without a title label only the flag is kept, so the label must be assigned first for the style
  // to show.
  if (!_02Titulo) return;
  QFont f = _02Titulo->font();
  f.setBold(v);
  f.setUnderline(v);
  _02Titulo->setFont(f);
}

void TDadosControleC::SetCampo(bv::db::Query* q, const QString& campo)
{
  // The old query's listener is removed while q_ still points to that query.
  if (q_ && ouvinte_ >= 0) q_->RemoveListener(ouvinte_);
  q_ = q;
  campo_ = campo;
  ouvinte_ = -1;
  if (q_)
    ouvinte_ = q_->AddListener([this](bv::db::TDataEvent e) {
      // A FieldChange caused by the control's own write is ignored. Otherwise "4,0", typed on the
      // way to "4,05", would be stored as 4 and shown again as "4".
      if (e != bv::db::TDataEvent::FieldChange || !atualizando_) MostraCampo();
    });
  MostraCampo();
}

bv::db::Field* TDadosControleC::Campo() const
{
  // The result is null while the query is closed or lacks the field, so callers test it before
  // use.
  return q_ && q_->Active() ? q_->FindField(campo_) : nullptr;
}

void TDadosControleC::GravaCampo(const QString& texto)
{
  // This also stops the signals raised while MostraCampo fills the widget from being written back.
  if (atualizando_ || !q_ || !q_->Active()) return;
  bv::db::Field* f = q_->FindField(campo_);
  if (!f) return;
  atualizando_ = true;
  try {
    if (q_->State() == bv::db::dsBrowse) q_->Edit();
    const bv::db::TFieldType t = f->DataType();
    double v = 0;
    // Emptying a number or date field stores null, while a text field gets an empty string.
    if (texto.isEmpty() && !bv::db::IsTextType(t))
      f->Clear();
    else if (bv::db::IsFloatType(t) || bv::db::IsIntegerType(t)) {
      // A number being typed ("4," on the way to "4,5") is stored once it reads as one.
      if (bv::TryStrToFloatAny(texto, v)) {
        // The conversion cuts the fraction, so 4,7 in an integer field is stored as 4. Text that
        // is no number leaves the last stored value in place.
        if (bv::db::IsIntegerType(t))
          f->SetAsLargeInt(int64_t(v));
        else
          f->SetAsFloat(v);
      }
    } else
      f->SetAsString(texto);
  } catch (const std::exception& E) {
    // The flag has to be lowered on failure too; left raised, it would block further writes from
    // the control. The error goes to the log and not to the caller.
    atualizando_ = false;
    TFuncoesUteis::RegistraLog(QStringLiteral("DBControlesC"), {}, campo_, QString::fromUtf8(E.what()), true);
    return;
  }
  atualizando_ = false;
}

void TDadosControleC::Entrou(QObject* self)
{
  titulo_.Entrou(_02Titulo);
  if (_OnEnter) _OnEnter(self);
}

void TDadosControleC::Saiu(QObject* self)
{
  titulo_.Saiu(_02Titulo);
  if (_OnExit) _OnExit(self);
}

bool CaractereNumerico(QChar c, bool SemPonto)
{
  // Character 8 is Backspace. A minus sign is refused, and the dot passes only when SemPonto is
  // false.
  return c == QChar(8) || c == u',' || (c == u'.' && !SemPonto) || (c >= u'0' && c <= u'9');
}

// --- TDBEditC ---

TDBEditC::TDBEditC(QWidget* parent) : QLineEdit(parent)
{
  // textEdited comes from the user's editing and not from setText, so showing a field does not
  // write it back.
  QObject::connect(this, &QLineEdit::textEdited, this, [this](const QString& t) { GravaCampo(t); });
}

void TDBEditC::MostraCampo()
{
  atualizando_ = true;
  bv::db::Field* f = Campo();
  QString t = f ? f->AsString() : QString();
  if (f && bv::db::IsFloatType(f->DataType())) t.replace(u'.', u',');
  // setText moves the cursor to the end, so it is skipped when the text is already right.
  if (text() != t) setText(t);
  atualizando_ = false;
}

void TDBEditC::focusInEvent(QFocusEvent* e)
{
  QLineEdit::focusInEvent(e);
  Entrou(this);
}

void TDBEditC::focusOutEvent(QFocusEvent* e)
{
  QLineEdit::focusOutEvent(e);
  Saiu(this);
}

void TDBEditC::keyPressEvent(QKeyEvent* e)
{
  if (_03SomenteNumeros) {
    // A paste would bring in text that the check by character below does not see, so it is refused
    // whole.
    if (e->matches(QKeySequence::Paste)) return;
    const QString t = e->text();
    if (!t.isEmpty() && t.at(0).isPrint() && !CaractereNumerico(t.at(0), SemPonto())) return;
    // Ctrl with a letter arrives as a character below 32 and is held back; Backspace and Enter
    // without Ctrl pass on.
    if (!t.isEmpty() && t.at(0).unicode() < 32 && e->modifiers() & Qt::ControlModifier) return;
  }
  // The edit cuts what does not fit its length: the operator is told, never left to find it out.
  QString entra;
  if (e->matches(QKeySequence::Paste)) {
    if (const QClipboard* c = QGuiApplication::clipboard()) entra = c->text();
  } else if (!e->text().isEmpty() && e->text().at(0).isPrint()) {
    entra = e->text();
  }
  // This is worked out before the key is handled, because afterwards the text is already cut. With
  // a limit of 10, 8 characters of which 3 are selected and 6 pasted make 8 - 3 + 6 = 11, so the
  // warning follows.
  const bool corta = maxLength() < kSemLimite && !entra.isEmpty() &&
                     text().size() - selectedText().size() + entra.size() > maxLength();
  QLineEdit::keyPressEvent(e);
  if (corta)
    TFuncoesUteis::ExibeMensagem(QStringLiteral("%1 Aceita no Máximo %2 Caracteres: o Texto Foi Cortado!")
                                     .arg(_02Titulo ? _02Titulo->text().trimmed() : QStringLiteral("O Campo"))
                                     .arg(maxLength()),
                                 TAPressioneESC);
}

// --- TDBDateEditC ---

TDBDateEditC::TDBDateEditC(QWidget* parent) : TDBEditC(parent)
{
  setPlaceholderText(QStringLiteral("dd/mm/aaaa"));
  setMaxLength(10);
  // The base class has already connected its own writer, which would store the raw text. It must
  // be dropped before the new connection is made, as this call removes whatever links the signal
  // to this object.
  QObject::disconnect(this, &QLineEdit::textEdited, this, nullptr);
  QObject::connect(this, &QLineEdit::textEdited, this, [this](const QString& t) {
    const QDate d = QDate::fromString(t, kFormatoData);
    // A half-typed date such as "01/0" leaves the field as it was. An empty text gives an invalid
    // date, which GravaData stores as null.
    if (t.isEmpty() || d.isValid()) GravaData(d);
  });
}

void TDBDateEditC::GravaData(const QDate& d)
{
  bv::db::Field* f = Campo();
  if (!f) return;
  atualizando_ = true;
  try {
    if (DataSet()->State() == bv::db::dsBrowse) DataSet()->Edit();
    if (!d.isValid())
      f->Clear();
    else
      f->SetAsDateTime(TDateTime(bv::FromQDate(d)));
  } catch (...) {
  }
  atualizando_ = false;
}

QDate TDBDateEditC::Data() const
{
  return QDate::fromString(text(), kFormatoData);
}

void TDBDateEditC::MostraCampo()
{
  atualizando_ = true;
  bv::db::Field* f = Campo();
  // A null field is shown as an empty edit and not as the date of a zero value.
  const QString t = f && !f->IsNull() ? bv::ToQDate(f->AsDateTime()).toString(kFormatoData) : QString();
  if (text() != t) setText(t);
  atualizando_ = false;
}

void TDBDateEditC::focusOutEvent(QFocusEvent* e)
{
  // The text is copied first because the message quotes it after the edit has been cleared.
  const QString t = text();
  if (!t.isEmpty() && !Data().isValid()) {
    // The row's date goes with the text: nothing is kept that the edit no longer shows.
    clear();
    // clear() raises no textEdited, so the field has to be emptied explicitly.
    GravaData({});
    setFocus();
    TFuncoesUteis::ExibeMensagem(QStringLiteral("'%1' não é uma data válida").arg(t), TAPressioneESC);
    // The base handler is skipped, so _OnExit does not run for a date that was refused.
    return;
  }
  TDBEditC::focusOutEvent(e);
}

// --- TDBComboBoxC ---

TDBComboBoxC::TDBComboBoxC(QWidget* parent) : QComboBox(parent)
{
  // textActivated comes only from a choice by the user, so setCurrentIndex in MostraCampo does not
  // write back.
  QObject::connect(this, &QComboBox::textActivated, this, [this](const QString& t) { GravaCampo(t); });
}

void TDBComboBoxC::MostraCampo()
{
  atualizando_ = true;
  bv::db::Field* f = Campo();
  // A value missing from the list gives -1: the combo shows nothing and the field keeps its value.
  setCurrentIndex(f ? findText(f->AsString()) : -1);
  atualizando_ = false;
}

void TDBComboBoxC::focusInEvent(QFocusEvent* e)
{
  QComboBox::focusInEvent(e);
  Entrou(this);
}

void TDBComboBoxC::focusOutEvent(QFocusEvent* e)
{
  QComboBox::focusOutEvent(e);
  Saiu(this);
}

// --- TDBMemoC ---

TDBMemoC::TDBMemoC(QWidget* parent) : QPlainTextEdit(parent)
{
  setTabChangesFocus(true); // Tab leaves the memo as it leaves any field
  // Unlike textEdited, textChanged also fires for setPlainText, so here only atualizando_ keeps a
  // shown value from being written back.
  QObject::connect(this, &QPlainTextEdit::textChanged, this, [this] { GravaCampo(toPlainText()); });
}

void TDBMemoC::MostraCampo()
{
  atualizando_ = true;
  bv::db::Field* f = Campo();
  const QString t = f ? f->AsString() : QString();
  if (toPlainText() != t) setPlainText(t);
  atualizando_ = false;
}

void TDBMemoC::focusInEvent(QFocusEvent* e)
{
  QPlainTextEdit::focusInEvent(e);
  Entrou(this);
}

void TDBMemoC::focusOutEvent(QFocusEvent* e)
{
  QPlainTextEdit::focusOutEvent(e);
  Saiu(this);
}

// --- TDBLookupComboBoxC ---

TDBLookupComboBoxC::TDBLookupComboBoxC(QWidget* parent, const QString& nome) : QComboBox(parent)
{
  setObjectName(nome);
  pm = new QMenu(this);
  pm->setObjectName(QStringLiteral("pm") + nome);
  QAction* mi = pm->addAction(QStringLiteral("Limpar"));
  mi->setObjectName(QStringLiteral("mi") + nome);
  // A row that is not being edited cannot be cleared: the operator is told and the log keeps it.
  QObject::connect(mi, &QAction::triggered, this, [this] {
    bv::TGuarda::Protege(QStringLiteral("TDBLookupComboBoxC.Limpar"), bv::TGuarda::ErroBanco(), [this] { Limpar(); });
  });
  setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(this, &QWidget::customContextMenuRequested, this,
                   [this](const QPoint& p) { pm->popup(mapToGlobal(p)); });
  QObject::connect(this, &QComboBox::activated, this, [this](int i) {
    if (i < 0 || size_t(i) >= itens_.size()) return;
    // _OnChange runs inside this call, before the field is written, so a handler that reads the
    // field still finds the old value.
    SetKeyValue(itens_[size_t(i)].first);
    if (bv::db::Field* f = Campo(); f && !atualizando_) {
      atualizando_ = true;
      try {
        if (DataSet()->State() == bv::db::dsBrowse) DataSet()->Edit();
        f->SetAsString(itens_[size_t(i)].first.toString());
      } catch (const std::exception& E) {
        TFuncoesUteis::RegistraLog(QStringLiteral("DBLookupComboBoxC"), {}, DataField(), QString::fromUtf8(E.what()), true);
      }
      atualizando_ = false;
    }
  });
}

void TDBLookupComboBoxC::SetLista(std::vector<std::pair<QVariant, QString>> itens)
{
  itens_ = std::move(itens);
  // Refilling would otherwise raise index signals. The key outlives the old list and is looked up
  // again in the new one.
  const QSignalBlocker b(this);
  clear();
  for (const auto& [k, t] : itens_) addItem(t, k);
  setCurrentIndex(Indice(chave_));
}

int TDBLookupComboBoxC::Indice(const QVariant& chave) const
{
  // A key read from a field comes as text: compared as text with the list's keys.
  for (size_t i = 0; i < itens_.size(); ++i)
    if (itens_[i].first.toString() == chave.toString()) return int(i);
  return -1;
}

void TDBLookupComboBoxC::SetKeyValue(const QVariant& chave)
{
  // The comparison must come before chave_ is replaced. The key is kept even when the list lacks
  // it, and _OnChange also runs when moving to another row changes the key.
  const bool mudou = chave.toString() != chave_.toString();
  chave_ = chave;
  {
    const QSignalBlocker b(this);
    setCurrentIndex(Indice(chave));
  }
  if (mudou && _OnChange) _OnChange(this);
}

void TDBLookupComboBoxC::Limpar()
{
  SetKeyValue(0);
  bv::db::Field* f = Campo();
  if (!f) return;
  if (DataSet()->State() == bv::db::dsBrowse) throw bv::Exception(QStringLiteral("O registro não está em edição"));
  f->Clear();
}

void TDBLookupComboBoxC::MostraCampo()
{
  bv::db::Field* f = Campo();
  // Without a field the key stays as it is, so a combo without a field keeps what SetKeyValue gave
  // it.
  if (!f) return;
  atualizando_ = true;
  // A null field becomes key 0, the same key Limpar sets; the combo then looks empty unless the
  // list has an item 0.
  SetKeyValue(f->IsNull() ? QVariant(0) : QVariant(f->AsString()));
  atualizando_ = false;
}

void TDBLookupComboBoxC::focusInEvent(QFocusEvent* e)
{
  QComboBox::focusInEvent(e);
  Entrou(this);
}

void TDBLookupComboBoxC::focusOutEvent(QFocusEvent* e)
{
  QComboBox::focusOutEvent(e);
  Saiu(this);
}

// --- TDBCheckBoxC ---

TDBCheckBoxC::TDBCheckBoxC(const QString& texto, QWidget* parent) : QCheckBox(texto, parent)
{
  // clicked is not raised by setChecked, so only the user's click reaches the field.
  QObject::connect(this, &QCheckBox::clicked, this, [this](bool v) {
    if (bv::db::Field* f = Campo(); f && !atualizando_) {
      atualizando_ = true;
      if (DataSet()->State() == bv::db::dsBrowse) DataSet()->Edit();
      f->SetAsBoolean(v);
      atualizando_ = false;
    }
  });
}

void TDBCheckBoxC::MostraCampo()
{
  atualizando_ = true;
  bv::db::Field* f = Campo();
  setChecked(f && f->AsBoolean());
  atualizando_ = false;
}

// --- TEnterTabC ---

namespace {

// The next control in tab order that takes the focus by Tab.
void ProximoControle(QWidget* w)
{
  // The focus chain is a ring, so coming back to w ends the search and leaves the focus where it
  // was.
  for (QWidget* n = w->nextInFocusChain(); n && n != w; n = n->nextInFocusChain())
    if ((n->focusPolicy() & Qt::TabFocus) && n->isVisible() && n->isEnabled() && n->window() == w->window()) {
      n->setFocus(Qt::TabFocusReason);
      return;
    }
}

} // namespace

TEnterTabC::TEnterTabC(QWidget* owner) : QObject(owner), owner_(owner)
{
  // eventFilter compares this owner with the window of the focused control, a test that only a
  // window can meet.
  if (!owner || !owner->isWindow())
    throw bv::Exception(QStringLiteral("\"Owner\" do componente KitEnterTab deve ser do tipo TForm"));
}

void TEnterTabC::SetEnterAsTab(bool v)
{
  // Repeating the current state does nothing. The filter sits on the application, so it sees the
  // keys of all the windows, and eventFilter narrows them to the owner.
  if (v == ativo_) return;
  ativo_ = v;
  if (v)
    QApplication::instance()->installEventFilter(this);
  else
    QApplication::instance()->removeEventFilter(this);
}

namespace {

bool TeclaEnter(int k)
{
  return k == Qt::Key_Return || k == Qt::Key_Enter;
}

} // namespace

void TEnterTabC::DoEnterAsTab(QObject* Sender, int& Key)
{
  auto* janela = qobject_cast<QWidget*>(Sender);
  if (janela && janela->isWindow() && TeclaEnter(Key)) {
    if (QWidget* ativo = janela->focusWidget()) {
      // With AllowDefault, Enter presses a focused button instead of leaving it.
      if (auto* b = qobject_cast<QAbstractButton*>(ativo); b && AllowDefault)
        b->click();
      else
        ProximoControle(ativo);
    }
  }
  // The handler runs after the focus has moved and can set Key to 0 to drop the key. Enter is
  // dropped afterwards in any case, so the control does not act on it a second time.
  if (PreviousKeyPress) PreviousKeyPress(Sender, Key);
  if (TeclaEnter(Key)) Key = 0;
}

bool TEnterTabC::eventFilter(QObject* o, QEvent* e)
{
  if (e->type() != QEvent::KeyPress) return false;
  auto* w = qobject_cast<QWidget*>(o);
  // A key the focused control ignores is offered to its parents too; the focus test lets it
  // through once, so one Enter moves one step.
  if (!w || w->window() != owner_ || !w->hasFocus()) return false;
  auto* k = static_cast<QKeyEvent*>(e);
  int tecla = k->key();
  DoEnterAsTab(owner_, tecla);
  // A key the handlers dropped never reaches the control.
  return tecla == 0;
}
