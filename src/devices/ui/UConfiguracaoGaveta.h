#pragma once
// The drawer set-up: the make and the port of the printer that carries this till's cash drawer, tried
// and saved into the station's till row.
#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

class TFConfiguracaoGaveta final : public QDialog {
public:
  explicit TFConfiguracaoGaveta(QWidget* parent = nullptr);

  QLabel* Label2;
  QComboBox* cbModelo;
  QLabel* Label1;
  QComboBox* cbPorta;
  QPushButton* BitBtn3; // "Testar Gaveta"
  QPushButton* BitBtn1; // "Confirmar"
  QPushButton* BitBtn2; // "Cancelar"

  void FormShow();
  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn3Click();

protected:
  void showEvent(QShowEvent* e) override;
};
