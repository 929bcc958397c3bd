#pragma once
// The windows of the receivables: instalments of an on-account line ("Gerar Financeiro"), the cheque
// ("Cheque"), the settlement ("Quitar Contas A Receber"), the remaining instalment ("Parcela Resto") and
// the reopening ("Reabrir Parcelas"). Each maps its controls to the rules it is given and decides
// nothing itself.
#include "payment/receivables/uGerarParcelasRegras.h"
#include "payment/receivables/uReceber.h"
#include "payment/receivables/uReceberPagamento.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QWidget;

class TFGerarParcelas final : public QDialog {
  Q_OBJECT
public:
  explicit TFGerarParcelas(TGerarParcelasRegras& Regras, QWidget* parent = nullptr);
  ~TFGerarParcelas() override;
  QLineEdit* edtvalor;
  QLineEdit* edtparcelas;
  QLineEdit* edtintervalo;
  QLineEdit* edtdata;
  QPushButton* BitBtn1;
  QTableWidget* StringGrid1;
  QPushButton* BitBtn2;
  QPushButton* BitBtn3;

protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

private:
  void Gerar();
  void Gravar();
  void LeGrade();
  void MostraGrade();
  TGerarParcelasRegras& r_;
  QMetaObject::Connection saidaDaGrade_;
};

class TFCheque final : public QDialog {
  Q_OBJECT
public:
  explicit TFCheque(TChequeRegras& Regras, QWidget* parent = nullptr);
  QLineEdit* DBEdit5; // Emissão
  QLineEdit* DBEdit4; // Bom Para
  QLineEdit* CurrencyEdit1;
  QLineEdit* DBEdit6;
  QLineEdit* DBEdit1;
  QLineEdit* DBEdit2;
  QLineEdit* DBEdit3;
  QLineEdit* DBEdit7;
  QPlainTextEdit* DBMemo1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;

protected:
  void keyPressEvent(QKeyEvent* e) override;

private:
  void BitBtn1Click(); // "Gravar"
  void BitBtn2Click(); // "Cancelar"
  TChequeRegras& r_;
};

class TFQuitaContaAReceber final : public QDialog {
  Q_OBJECT
public:
  explicit TFQuitaContaAReceber(TQuitaContaReceberRegras& Regras, QWidget* parent = nullptr);
  QLineEdit* edtCodCliente;
  QLineEdit* edtRazaoSocial;
  QLineEdit* edtCnpjCpf;
  QTableWidget* DBGridC1;
  QStackedWidget* pcItens;
  QLabel* lbTituloItensVenda;
  QLabel* lbTituloItensPedido;
  QTableWidget* dgItensVenda;
  QTableWidget* dgItensPedido;
  QLineEdit* edtDataPagamento;
  QLineEdit* edtTotalPagar;
  QLineEdit* edtValorRecebido;
  QComboBox* dblFormaPagamento;
  QLineEdit* edtTotalJuros;
  QLineEdit* edtTotalMulta;
  QLineEdit* edtTotalDesconto;
  QPushButton* btnQuitar;
  QPushButton* btnCancelar;
  QLabel* lbReabrir;

  void MarcaParcelas(bool Marcado);

protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

private:
  void FormShow();
  bool FormKeyDown(QKeyEvent* e);
  void MostraLista();
  void MostraTotais();
  void ExibeItensParcela();
  void btnQuitarClick();
  void btnCancelarClick();
  void MarcarTodos1Click();
  void DesmarcarTodos1Click();
  // After a mark of the grid changed (the rules worked the totals out again).
  void DBGridC1_OnDepoisExecutarMarcador();
  TQuitaContaReceberRegras& r_;
};

class TFParcelaResto final : public QDialog {
  Q_OBJECT
public:
  explicit TFParcelaResto(TParcelaRestoRegras& Regras, QWidget* parent = nullptr);
  QLineEdit* edittotalselecionado;
  QLineEdit* edittotalnopagamento;
  QLineEdit* edtrestante;
  QLineEdit* EditDataVencimento;
  QLineEdit* EditDataEmissao;
  QPushButton* BitBtnConfirmar;

public slots:
  void reject() override {} // only "Confirmar" ends the window

private:
  // The due date checked; the window ends with OK only when it is accepted.
  void BitBtnConfirmarClick();
  TParcelaRestoRegras& r_;
};

class TFReabrirParcelaQuitada final : public QDialog {
  Q_OBJECT
public:
  explicit TFReabrirParcelaQuitada(TReabrirParcelasRegras& Regras, QWidget* parent = nullptr);
  QLineEdit* edtCodCliente;
  QLineEdit* edtRazaoSocial;
  QLineEdit* edtCnpjCpf;
  QLineEdit* dtDataFiltro;
  QPushButton* btnFiltrar;
  QTableWidget* DBGridC1;
  QPushButton* btnReabrir;
  QPushButton* btnCancelar;

protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

private:
  void FormShow();
  bool FormKeyDown(QKeyEvent* e);
  void btnFiltrarClick();
  void btnReabrirClick();
  void btnCancelarClick();
  void MarcarTodos1Click();
  void DesmarcarTodos1Click();
  void MarcaParcelas(bool Marcado);
  void Mostra();
  TReabrirParcelasRegras& r_;
};
