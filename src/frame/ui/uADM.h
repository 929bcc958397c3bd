#pragma once
// The administrator's consent window: an employee picked from the list and his password, or his card.
// It only asks; the frame checks the answer (TFuncoesUteis::AutorizaAdministrador).
#include "platform/ui/bvPresenter.h"

#include <QDialog>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

class TFADM final : public QDialog {
  Q_OBJECT
public:
  explicit TFADM(QWidget* parent = nullptr);

  QStackedWidget* pcPrincipal;
  QWidget* TabSenha;
  QLabel* Label1; // "Administrador" or "Usuário"
  QLabel* Label2;
  QComboBox* DBLookupComboBox1; // the employees, by name; data: codfuncionario
  QLineEdit* edtSenha;
  QWidget* TabCartao;
  QLabel* Label3;
  QLabel* lbMenuFiscal;
  QLineEdit* edtCartao;
  QPushButton* BitBtn1; // "Confirmar"
  QPushButton* BitBtn2; // "Cancelar"
  QFrame* pnTeclado;

  void Prepara(const bv::ui::PedidoAutorizacao& p);
  bool SolicitaCartao() const { return FSolicitaCartao; }
  void SetSolicitaCartao(bool v);
  // The answer after an OK: the card typed, or the employee picked and the password.
  bv::ui::RespostaAutorizacao Resposta() const;

  QString CartaoDigitado; // the text read from the card

  void FormShow();
  void FormKeyDown(QKeyEvent* e);
  void BitBtn1Click();
  void BitBtn2Click();
  void edtCartaoChange();

protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

private:
  bool FSolicitaCartao = false;
};

extern TFADM* FADM;
