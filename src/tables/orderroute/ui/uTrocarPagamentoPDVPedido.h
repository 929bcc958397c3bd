#pragma once
// "Trocar Pagamento" and "Selecione o Responsável", the sales viewer's windows for a finished order's
// payment line and a sale's responsible employee. The rules live in tables/orderroute.
#include "tables/orderroute/uTrocarPagamentoPDVPedidoRegras.h"

#include <QDialog>

class QComboBox;
class QPushButton;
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
