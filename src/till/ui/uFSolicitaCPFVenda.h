#pragma once
// The consumer window "Dados do Consumidor": the CPF or CNPJ (numeric or alphanumeric) and the name the
// consumer wants on the receipt, over its rules (till/uSolicitaCPFVendaRegras.h).
#include "till/uSolicitaCPFVendaRegras.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

class TFSolicitaCPFVenda final : public QDialog {
  Q_OBJECT
public:
  explicit TFSolicitaCPFVenda(TSolicitaCPFVendaRegras& regras, QWidget* parent = nullptr);

  QLineEdit *edtCpfCnpj, *edtNome;
  QPushButton *btnConfirmar, *btnCancelar;

  void accept() override;

protected:
  bool eventFilter(QObject* o, QEvent* e) override;

private:
  // The document leaves its field: checked by the rules, the fields shown as they left them; false when
  // the rules refused a typed document (its field emptied).
  bool SaiDocumento();

  TSolicitaCPFVendaRegras& regras_;
  QString verificado_; // the document text last checked
  bool verificando_ = false;
  bool verificadoNaTecla_ = false; // Enter or Tab checked the document before moving on
};

// Shows the window for the rules; true when confirmed.
bool MostraSolicitaCPFVenda(TSolicitaCPFVendaRegras& regras);
