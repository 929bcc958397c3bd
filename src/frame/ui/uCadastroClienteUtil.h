#pragma once
// The quick customer registration on the row it is handed (a new row or one in edit mode): name,
// document, phones, e-mail, address and city. The rules are TCadastroClienteRegras.
#include "frame/uPedidosJanela.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

class TFCadastroClienteUtil final : public QDialog {
  Q_OBJECT
public:
  explicit TFCadastroClienteUtil(TPedidoCadastroCliente& Pedido, QWidget* parent = nullptr);

  TPedidoCadastroCliente& Pedido;
  QLineEdit* DBRAZAOSOCIALNOME;
  QLineEdit* DBCNPJCPF;
  QLineEdit* DBTELEFONE;
  QLineEdit* DBCELULAR;
  QLineEdit* DBEMAIL;
  QLineEdit* DBCEP;
  QLineEdit* DBLOGRADOURO;
  QLineEdit* DBNUMERO;
  QLineEdit* DBBAIRRO;
  QComboBox* DBCIDADE; // the city list; its data is codcidade
  QPushButton* btnLocalizaCidade;
  QPushButton* btnConfirmar;
  QPushButton* btnCancelar;

protected:
  void showEvent(QShowEvent* e) override;

private:
  void MostraCidade();
  void LocalizaCidade();
  void Confirma();
  std::vector<std::pair<const char*, QLineEdit*>> campos_;
};
