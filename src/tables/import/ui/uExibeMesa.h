#pragma once
// "Informações Gerais": a table order's payments (cancelled ones too) and its valid items; Esc shuts it.
#include <QDialog>

class QLabel;
class QTableWidget;

class TFExibeMesa final : public QDialog {
  Q_OBJECT
public:
  explicit TFExibeMesa(int Codpedido, QWidget* parent = nullptr);

  QTableWidget* DBGridPagamentos;
  QTableWidget* DBGridProdutos;

protected:
  void keyPressEvent(QKeyEvent* e) override;
};
