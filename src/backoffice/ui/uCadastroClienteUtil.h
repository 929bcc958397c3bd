#pragma once
// The quick customer registration ("Cadastrar Cliente") on the row it is handed (a new row or one in edit
// mode): TFCadastroClienteUtil on the till's own database, and the same window as
// TFCadastroClienteUtilOffline on the shop's server while the till works offline, without the limit, the
// fixed day, the style and type, the neighbourhood search and the keyboard, and with only the code marked
// mandatory as laid out. The controls edit the row's fields as they are typed; the rules are
// TCadastroClienteRegras. Only "Confirmar" and "Cancelar" leave the window.
#include "frame/uCadastroClienteRegras.h"
#include "frame/uPedidosJanela.h"

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;
class TDBComboBoxC;
class TDBDateEditC;
class TDBEditC;
class TDBLookupComboBoxC;

class TFCadastroClienteUtil final : public QDialog {
  Q_OBJECT
public:
  explicit TFCadastroClienteUtil(TPedidoCadastroCliente& Pedido, QWidget* parent = nullptr);

  TPedidoCadastroCliente& Pedido;
  // Only the name is required (pdv_cadastrocliente_campos_facultativo, online); read when shown.
  bool CamposFacultativos = false;
  // The settings read when shown; "Confirmar" checks by them.
  TConfigCadastroCliente Config;

  QLabel* lbCodigo; // "Código", or "Cód. Ficha" with the card number shown
  TDBEditC* DBCODIGO;
  TDBEditC* DBRAZAOSOCIALNOME;
  TDBEditC* DBCNPJCPF;
  TDBEditC* DBINSCRICAOESTADUALRG; // its caption is no label of its own: its mark shows nothing
  TDBEditC* DBORGAOEMISSOR;
  TDBComboBoxC* DBUFEXPEDITOR;
  TDBEditC* DBLOGRADOURO;
  TDBEditC* DBNUMERO;
  TDBEditC* DBCOMPLEMENTO;
  TDBEditC* DBBAIRRO;
  QPushButton* btnPesquisaBairro; // online only
  TDBLookupComboBoxC* DBCIDADE;
  QPushButton* btnLocalizaCidade;
  TDBEditC* DBCEP;
  TDBEditC* DBTELEFONE;
  TDBEditC* DBCELULAR;
  TDBEditC* DBCONTATO;
  TDBEditC* DBEMAIL;
  TDBDateEditC* DBNASCIMENTO;
  TDBEditC* DBPONTOREFERENCIA;
  TDBEditC* DBLIMITE;                  // online only
  TDBEditC* DBDIAFIXOARECEBER;         // online only
  TDBLookupComboBoxC* DBESTILOCLIENTE; // online only
  TDBLookupComboBoxC* DBTIPOCLIENTE;   // online only
  QFrame* pnTeclado;                   // online only; hidden outside the touch modes
  QPushButton* btnConfirmar;
  QPushButton* btnCancelar;

  // The UF choices: empty, then the states and "EX".
  static QStringList UFs();

protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

private:
  void Mostra();
  void SaiDocumento();
  void LocalizaCidade();
  void PesquisaBairro();
  void Confirma();
  void Cancela();
  bool mostrado_ = false;
};
