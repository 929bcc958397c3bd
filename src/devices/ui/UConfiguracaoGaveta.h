#pragma once
// The drawer set-up: the make and the port of the printer that carries this till's cash drawer, tried
// and saved into the station's till row.
#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;
class QWidget;

class TFConfiguracaoGaveta final : public QDialog {
public:
  explicit TFConfiguracaoGaveta(QWidget* parent = nullptr);

  QWidget* Panel1; // upper, white: make, port and the test
  QWidget* Panel2; // lower, white: confirm and cancel
  QLabel* Label2;
  QComboBox* cbModelo;
  QLabel* Label1;
  QComboBox* cbPorta;
  QPushButton* BitBtn3; // "Testar Gaveta"
  QToolButton* BitBtn1; // "Confirmar", its picture above the caption
  QToolButton* BitBtn2; // "Cancelar", likewise

  void FormShow();
  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn3Click();

protected:
  void showEvent(QShowEvent* e) override;
};
