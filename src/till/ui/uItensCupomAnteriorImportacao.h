#pragma once
// "Itens Cupom Anterior": a finished sale's items registered again on the open sale.
#include "till/uItensCupomAnteriorRegras.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

class TFItensImportarCupomAnterior final : public QDialog {
  Q_OBJECT
public:
  explicit TFItensImportarCupomAnterior(TItensCupomAnteriorRegras& regras, QWidget* parent = nullptr);

  QTableWidget* DBGrid1;
  QComboBox* cbCaixa;
  QLineEdit* edtNumeroNF;
  QPushButton *btnLocalizar, *btnConfirmar, *btnCancelar;
  QGroupBox* rgTipo;
  QRadioButton *rbNFCe, *rbPedido;

protected:
  void showEvent(QShowEvent* e) override;

private:
  void Preenche();
  TItensCupomAnteriorRegras& regras_;
  bool mostrado_ = false;
};

bool MostraItensImportarCupomAnterior(TItensCupomAnteriorRegras& regras);
