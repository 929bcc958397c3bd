#pragma once
// The window "Desconto / Acréscimo": one sale-level discount or surcharge as an amount or a percentage.
#include "payment/road/uDescAcrescVendaRegras.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QWidget;

class TFDescAcrescVenda final : public QDialog {
  Q_OBJECT
public:
  // The sale the value is applied to; Disponivel set by the caller before showing.
  explicit TFDescAcrescVenda(TVenda& venda, QWidget* parent = nullptr);

  QLineEdit* edtAcrescimo;
  QLineEdit* edtAcrescimoPerc;
  QLineEdit* edtDesconto;
  QLineEdit* edtDescontoPerc;
  QLineEdit* edtBaseDesconto;
  QLineEdit* edtBaseAcrescimo;
  QWidget* GroupBox2;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  // The on-screen keypad, kept only on touch tills.
  QWidget* pnTeclado;
  TDescAcrescVendaRegras Regras;

protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

private:
  void Le();
  void Sai(QObject* campo);
  void Mostra();
  void Gravar();
  TVenda& venda_;
  // The percentages as their fields were entered.
  double OldPercAcres = 0, OldPercDesc = 0;
};
