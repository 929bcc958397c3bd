#pragma once
// "Lista Presentes": a gift list chosen, and the bought quantity of one of its products recorded or
// taken back.
#include "till/uListaPresentesRegras.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TFInformarItensPresente final : public QDialog {
  Q_OBJECT
public:
  explicit TFInformarItensPresente(TListaPresentesRegras& regras, QWidget* parent = nullptr);

  QComboBox* cbPresenteados;
  QPushButton *btnPesquisar, *btnConfirmar, *btnCancelar;
  QTableWidget* DBGrid1;
  QLineEdit *edtCodigo, *edtQuantidade;

  void Pesquisa();
  void Estorna();

protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

private:
  void CarregaItens();
  void Preenche();
  TListaPresentesRegras& regras_;
  bool mostrado_ = false;
};

bool MostraInformarItensPresente(TListaPresentesRegras& regras);
