#pragma once
// "Reimprimir Cupom Gerencial": the day's payment lines with a management printout, one reprinted.
#include "till/uReimprimirGerencialRegras.h"

#include <QDialog>

class QDateEdit;
class QPushButton;
class QTableWidget;

class TFReimprimirGerencial final : public QDialog {
  Q_OBJECT
public:
  explicit TFReimprimirGerencial(TReimprimirGerencialRegras& regras, QWidget* parent = nullptr);

  QDateEdit* edtData;
  QPushButton *btnPesquisar, *btnConfirmar, *btnCancelar;
  QTableWidget* DBGrid1;

  void Pesquisa();
  void Confirma();

protected:
  void showEvent(QShowEvent* e) override;

private:
  void Mostra();
  void Preenche();
  TReimprimirGerencialRegras& regras_;
  bool mostrado_ = false;
};

bool MostraReimprimirGerencial(TReimprimirGerencialRegras& regras);
