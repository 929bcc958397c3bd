#pragma once
// The operator shift windows: the operator selection, the supply and withdrawal window, the blind
// count-up and the supervisor menu. Each works on its rules (till/) and decides nothing of its own.
#include "till/uConferenciaFechamentoRegras.h"
#include "till/uSelecionaOperadorRegras.h"
#include "till/uSupervisorRegras.h"
#include "till/uSuprimentoSangriaRegras.h"

#include <QDialog>
#include <QList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QToolButton;
class QWidget;

class TFSelecionaOperador final : public QDialog {
  Q_OBJECT
public:
  explicit TFSelecionaOperador(TSelecionaOperadorRegras& Regras, QWidget* parent = nullptr);
  QComboBox* DBLookupComboBox1;
  QPushButton *BitBtn1, *BitBtn2;

  // The list afresh on the empty row, the keyboard on it.
  void FormShow();
  // "Confirmar": an inactive employee keeps the window open; otherwise the choice ends it.
  void BitBtn1Click();
  // "Cancelar": nobody chosen.
  void BitBtn2Click();

protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

private:
  TSelecionaOperadorRegras& regras_;
};

class TFSuprimentoSangria final : public QDialog {
  Q_OBJECT
public:
  explicit TFSuprimentoSangria(TSuprimentoSangriaRegras& Regras, QWidget* parent = nullptr);
  QLabel *Label1, *Label2, *Label3, *lbCliente, *Label4;
  QLineEdit *edtValorSupSang, *edtMotivo;
  QComboBox *dblPlanoConta, *dblCliente;
  QToolButton *BitBtn1, *BitBtn2;
  QWidget* pnTeclado;

protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

private:
  void FormShow();
  bool FormKeyDown(QKeyEvent* e);
  void BitBtn1Click(); // "Confirmar"
  void BitBtn2Click(); // "Cancelar"
  TSuprimentoSangriaRegras& regras_;
};

class TFConferenciaFechamento final : public QDialog {
  Q_OBJECT
public:
  explicit TFConferenciaFechamento(TConferenciaFechamentoRegras& Regras, QWidget* parent = nullptr);
  QScrollArea* ScrollBox1;
  QToolButton *btnGravar, *btnCancelar;
  // The amount boxes in list order and, at the same index, the codconferenciafechamento of each box's row.
  QList<QLineEdit*> FEdits;
  QList<int32_t> FCods;
  int QTDFormasPagamento = 0; // rows of the list when the window is shown

protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

private:
  void FormShow();
  void MontaCampos();
  void btnGravarClick();
  void btnCancelarClick();
  TConferenciaFechamentoRegras& regras_;
};

class TFSupervisor final : public QDialog {
  Q_OBJECT
public:
  explicit TFSupervisor(TSupervisorRegras& Regras, QWidget* parent = nullptr);
  QWidget* Panel1;
  QPushButton *btnAberturaOperador, *btnSuprimento, *btnSaldoOperador, *btnFechamentoOperador, *btnSangria,
      *btnReimpromirFechamento;
  void HabilitaBotoes();

protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

private:
  void FormShow();
  bool FormKeyDown(QKeyEvent* e);
  void btnAberturaOperadorClick();
  void btnSuprimentoClick();
  void btnSaldoOperadorClick();
  void btnFechamentoOperadorClick();
  void btnSangriaClick();
  void btnReimpromirFechamentoClick();
  // The frame of every button: the panel off while the action runs, the buttons recomputed after it.
  void Acao(TSupervisorRegras::TAcao a);
  void FocaPrimeiroBotao();
  TSupervisorRegras& regras_;
};

bool MostraSelecionaOperador(TSelecionaOperadorRegras& r);
bool MostraSuprimentoSangria(TSuprimentoSangriaRegras& r);
bool MostraConferenciaFechamento(TConferenciaFechamentoRegras& r);
bool MostraSupervisor(TSupervisorRegras& r);
