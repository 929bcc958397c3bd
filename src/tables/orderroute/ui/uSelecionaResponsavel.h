#pragma once
// "Selecione o Responsável", the sales viewer's window for a sale's responsible employee. The rules live in
// tables/orderroute.
#include "tables/orderroute/uTrocarPagamentoPDVPedidoRegras.h"

#include <QDialog>

class QComboBox;
class QPushButton;

class TFSelecionaResponsavel final : public QDialog {
  Q_OBJECT
public:
  explicit TFSelecionaResponsavel(QWidget* parent = nullptr);
  QComboBox* DBLookupComboBox1;
  QPushButton* BitBtn1; // "Confirmar"
  QPushButton* BitBtn2; // "Cancelar"
  TSelecionaResponsavelRegras Regras;

protected:
  void showEvent(QShowEvent* e) override;

private:
  bool aberto_ = false;
};
