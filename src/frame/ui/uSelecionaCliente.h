#pragma once
// The customer picker: four searches over the customer list, its order, and the registration of a new
// customer or the edit of the current one. The rules are TSelecionaClienteRegras.
#include "frame/uSelecionaClienteRegras.h"

#include <QDialog>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TGradeConsulta;

class TFSelecionaCliente final : public QDialog {
  Q_OBJECT
public:
  explicit TFSelecionaCliente(TSelecionaClienteRegras& Regras, QWidget* parent = nullptr);

  TSelecionaClienteRegras& Regras;
  QLabel* lbCodigo;
  QLineEdit* edtPesquisaCodigo;
  QLabel* Label1;
  QLineEdit* edtpesquisa;
  QLabel* Label2;
  QLineEdit* edtCPFCNPJ;
  QLabel* Label3;
  QLineEdit* edtTelefone;
  QGroupBox* rgordernar;
  QRadioButton* rbOrdem[3];
  TGradeConsulta* DBGrid1;
  QPushButton* SpeedButton1;
  QLabel* lbHintCadastrar;
  QLabel* lbHintAlterar;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QFrame* pnTeclado;

  // Reloads the list into the grid.
  void AtivaListaCliente();

protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

private:
  void Carrega();
  void Foca(TFocoCliente f);
  void Novo();
  void Altera();
  // Runs a handler; a failure is logged and shown, never raised out of the event.
  template <class F>
  void Protegido(const char* Funcao, F&& f);
};
