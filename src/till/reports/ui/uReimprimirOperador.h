#pragma once
// "Reimprimir Operador": the shifts of a day, of every till; the chosen one's report printed again.
#include "till/reports/uJanelasRelatorios.h"

#include <QDialog>

class QCalendarWidget;
class QLineEdit;
class QTableWidget;
class QToolButton;

class TFReimprimirOperador final : public QDialog {
  Q_OBJECT
public:
  explicit TFReimprimirOperador(bv::relatorios::TReimprimirOperadorRegras& regras, QWidget* parent = nullptr);
  QLineEdit* edtData;
  QToolButton* btnCalendario; // the date box's calendar
  QTableWidget* DBGridC1;
  QToolButton *BitBtn1, *BitBtn2;
  void AbreLista();
  // The calendar under the date box.
  void AbreCalendario();

protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  // Enter in the list moves on to "Confirmar", as in the date box.
  bool eventFilter(QObject* o, QEvent* e) override;

private:
  void FormShow();
  bool FormKeyDown(QKeyEvent* e);
  void edtDataChange();
  void BitBtn1Click(); // "Confirmar"
  void BitBtn2Click(); // "Cancelar"
  int LinhaAtual() const; // the current row's place in the rules' list, -1 without one
  bv::relatorios::TReimprimirOperadorRegras& regras_;
  QCalendarWidget* calendario_ = nullptr;
  bool mostrado_ = false;
};

bool MostraReimprimirOperador(bv::relatorios::TReimprimirOperadorRegras& regras);
