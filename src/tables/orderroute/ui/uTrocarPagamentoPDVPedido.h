#pragma once
// "Trocar Pagamento", the sales viewer's window for a finished order's payment line. The rules live in
// tables/orderroute.
#include "tables/orderroute/uTrocarPagamentoPDVPedidoRegras.h"

#include <QDialog>

class QToolButton;
class TDBLookupComboBoxC;

class TFTrocarPagamentoPDVPedido final : public QDialog {
  Q_OBJECT
public:
  explicit TFTrocarPagamentoPDVPedido(QWidget* parent = nullptr);
  TDBLookupComboBoxC* dblFormaPagamento; // the forms of payment (bv::retaguarda::formapagamento::Lista)
  QToolButton* BtnConfirmar;
  QToolButton* PngBitBtn1; // "Cancelar"
  TTrocarPagamentoPDVPedidoRegras Regras;

protected:
  void showEvent(QShowEvent* e) override;

private:
  bool aberto_ = false;
};
