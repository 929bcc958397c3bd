#pragma once
// "Consulta Cliente": a customer found by name or document, with its limit and available credit.
#include "till/uConsultaClienteLimiteRegras.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTableWidget;

class TFConsultaCliente final : public QDialog {
  Q_OBJECT
public:
  explicit TFConsultaCliente(TConsultaClienteLimiteRegras& regras, QWidget* parent = nullptr);

  QLineEdit *edtNome, *edtCnpjCpf, *edtLimite, *edtDisponivel;
  QLabel *lbNome, *lbCnpjCpf;
  QTableWidget* DBGrid1;
  QPlainTextEdit* mmObservacao;
  QWidget* pnTeclado;

protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

private:
  void Exibe();
  TConsultaClienteLimiteRegras& regras_;
  bool mostrado_ = false, exibindo_ = false;
};

bool MostraConsultaCliente(TConsultaClienteLimiteRegras& regras);
