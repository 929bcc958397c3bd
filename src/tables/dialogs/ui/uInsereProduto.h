#pragma once
// "Insere Produto": the quantity of a touched product, with plus and minus buttons, the item total and
// a numeric keypad. The rules live in tables/dialogs.
#include "tables/dialogs/uInsereProdutoRegras.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class TFInsereProduto final : public QDialog {
  Q_OBJECT
public:
  explicit TFInsereProduto(QWidget* parent = nullptr);
  // The price, then the start quantity.
  void Inicia(const QString& descricao, double preco, double quantidade);
  double Quantidade() const { return Regras.Quantidade; }

  QLabel* DBText1;
  QLineEdit* edtQuantidade;
  QLabel* lbTotalItem;
  QPushButton *btnAumentar, *btnDiminuir;
  // Picture above the caption.
  QToolButton *Confirmar, *btnVoltar;
  TInsereProdutoRegras Regras;

protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

private:
  void edtQuantidadeChange();
  void btnAumentarClick();
  void btnDiminuirClick();
  void ConfirmarClick(); // sells at least 0.0001, else ends as Cancel
  void btnVoltarClick();
  void Mostra();
};
