#pragma once
// The till picker of a station whose till is not defined. The rules are TSelecionaCaixaRegras.
#include "frame/uSelecionaCaixaRegras.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

class TFSelecionaCaixa final : public QDialog {
  Q_OBJECT
public:
  explicit TFSelecionaCaixa(TSelecionaCaixaRegras& Regras, QWidget* parent = nullptr);

  TSelecionaCaixaRegras& Regras;
  QLabel* Label1;
  QComboBox* DBLookupComboBox1; // the tills by number; each item's data is its codcaixa
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;

protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

private:
  void FormShow();     // the list read again, its first till current
  void BitBtn1Click(); // "Confirmar"
  void BitBtn2Click(); // "Cancelar"
};
