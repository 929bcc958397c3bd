#pragma once
// The data-aware controls of the register windows, each bound to one field of a dataset: a caption label
// drawn bold and underlined for a mandatory field and bold while the control has the focus, the flags the
// register's checks read (mandatory, duplicate), digits-only typing, and _OnEnter/_OnExit fired after the
// control's own handling.
#include "frame/ui/bvTituloFoco.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <functional>
#include <utility>
#include <vector>

class QLabel;
class QMenu;

namespace bv::db {
class Query;
class Field;
} // namespace bv::db

// What the five controls share: the label, the flags and the binding to the field.
class TDadosControleC {
public:
  virtual ~TDadosControleC();

  bool _01Obrigatorio() const { return obrigatorio_; }
  // Styles the bound label at once: bold and underlined for true, plain for false.
  void Set_01Obrigatorio(bool v);
  QLabel* _02Titulo = nullptr;
  bool _03SomenteNumeros = false;
  bool _04VerificaDuplicado = false;
  std::function<void(QObject*)> _OnEnter;
  std::function<void(QObject*)> _OnExit;

  // The field the control shows and edits; typing puts a browsing dataset into edit state.
  void SetCampo(bv::db::Query* q, const QString& campo);
  bv::db::Query* DataSet() const { return q_; }
  const QString& DataField() const { return campo_; }
  bv::db::Field* Campo() const;
  // The text the control shows (the checks read it).
  virtual QString TextoExibido() const = 0;

protected:
  virtual void MostraCampo() = 0;
  void GravaCampo(const QString& texto);
  void Entrou(QObject* self);
  void Saiu(QObject* self);
  bool atualizando_ = false;

private:
  bv::db::Query* q_ = nullptr;
  QString campo_;
  int ouvinte_ = -1;
  bool obrigatorio_ = false;
  TTituloFoco titulo_;
};

// Whether a typed character passes the digits-only filter: backspace, ",", "0".."9", and "." unless
// SemPonto.
bool CaractereNumerico(QChar c, bool SemPonto);

class TDBEditC : public QLineEdit, public TDadosControleC {
public:
  explicit TDBEditC(QWidget* parent = nullptr);
  QString TextoExibido() const override { return text(); }

protected:
  void MostraCampo() override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  virtual bool SemPonto() const { return false; }
};

// A date typed as dd/mm/yyyy; a text that is no date is cleared on leaving, the focus comes back and the
// operator reads "'<text>' não é uma data válida".
class TDBDateEditC final : public TDBEditC {
public:
  explicit TDBDateEditC(QWidget* parent = nullptr);
  QDate Data() const;

protected:
  void MostraCampo() override;
  void focusOutEvent(QFocusEvent* e) override;
  bool SemPonto() const override { return true; }

private:
  // The date into the bound field; an invalid date clears it.
  void GravaData(const QDate& d);
};

class TDBComboBoxC final : public QComboBox, public TDadosControleC {
public:
  explicit TDBComboBoxC(QWidget* parent = nullptr);
  QString TextoExibido() const override { return currentText(); }

protected:
  void MostraCampo() override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
};

class TDBMemoC final : public QPlainTextEdit, public TDadosControleC {
public:
  explicit TDBMemoC(QWidget* parent = nullptr);
  QString TextoExibido() const override { return toPlainText(); }

protected:
  void MostraCampo() override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
};

// A choice from a list of (key, text) rows that stores the key in the field. _OnChange fires on every
// change of the key; the pop-up menu "pm"+name has the item "mi"+name "Limpar".
class TDBLookupComboBoxC final : public QComboBox, public TDadosControleC {
public:
  explicit TDBLookupComboBoxC(QWidget* parent = nullptr, const QString& nome = {});
  QString TextoExibido() const override { return currentIndex() >= 0 ? currentText() : QString(); }

  void SetLista(std::vector<std::pair<QVariant, QString>> itens);
  QVariant KeyValue() const { return chave_; }
  // A key that is not in the list shows nothing.
  void SetKeyValue(const QVariant& chave);
  // Key 0, then the bound field cleared (the dataset must be editing).
  void Limpar();
  std::function<void(QObject*)> _OnChange;
  QMenu* pm = nullptr;

protected:
  void MostraCampo() override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

private:
  int Indice(const QVariant& chave) const;
  std::vector<std::pair<QVariant, QString>> itens_;
  QVariant chave_ = 0;
};

// A yes/no field.
class TDBCheckBoxC final : public QCheckBox, public TDadosControleC {
public:
  explicit TDBCheckBoxC(const QString& texto, QWidget* parent = nullptr);
  QString TextoExibido() const override { return isChecked() ? QStringLiteral("True") : QStringLiteral("False"); }

protected:
  void MostraCampo() override;
};

// Enter moves to the next control of the window, or clicks a focused button when AllowDefault; the
// window's own key handling (PreviousKeyPress) still sees every key, Enter included, and may drop it (0).
class TEnterTabC final : public QObject {
public:
  explicit TEnterTabC(QWidget* owner);
  bool EnterAsTab() const { return ativo_; }
  void SetEnterAsTab(bool v);
  bool AllowDefault = true;
  std::function<void(QObject*, int&)> PreviousKeyPress;
  // The window's key handler: on Enter from a window, the click or the move; then the previous handler;
  // an Enter still there becomes 0, so no control receives it.
  void DoEnterAsTab(QObject* Sender, int& Key);

protected:
  bool eventFilter(QObject* o, QEvent* e) override;

private:
  QWidget* owner_;
  bool ativo_ = false;
};
