#pragma once
// "Cupom De Troca": the items of a finished sale, ticked and printed as exchange coupons.
#include "till/uCupomDeTrocaRegras.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TFCupomDeTroca final : public QDialog {
  Q_OBJECT
public:
  explicit TFCupomDeTroca(TCupomDeTrocaRegras& regras, QWidget* parent = nullptr);

  QComboBox* cbCaixa;
  QLineEdit* edtNumeroNF;
  QPushButton *btnLocalizar, *btnImprimir, *btnCancelar;
  QLineEdit* edtTotalVenda;
  QLineEdit *edtRazaoSocial, *edtCnpjCpf, *edtEndereco, *edtNumero, *edtComplemento, *edtBairro, *edtCep,
      *edtCidade, *edtUf, *edtTelefone, *edtEmail;
  QTableWidget* DBGrid1;

  void Localiza();
  void Imprime();
  void VaiParaLista();

protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

private:
  void Preenche();
  // The tick of line l and, for part of its item, the units ticked.
  void MostraMarca(int l);
  // Flips the tick of line l (Marca of the rules).
  void Marca(int l);
  TCupomDeTrocaRegras& regras_;
  bool mostrado_ = false, preenchendo_ = false;
};

bool MostraCupomDeTroca(TCupomDeTrocaRegras& regras);
