#pragma once
// The payment screen "Pagamentos": the form of payment and the amount of each line, the sale's values and
// lines, the sale-level discount, the customer and observation keys, "Fechar" and "Cancelar". Its rules
// are TPagamentoRegras; the window maps fields to them.
#include "payment/road/uPagamentoRegras.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QAction;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;
class QTimer;
class QWidget;

class TFPagamento final : public QDialog {
  Q_OBJECT
public:
  // The sale is finished through venda (the till's own unless another is given).
  explicit TFPagamento(IVendaPagamento& venda = VendaPagamentoPDV(), QWidget* parent = nullptr);

  // Shows the payment of the sale loaded by the opening modally until it is dismissed.
  static void Exibe();

  QLineEdit* edtFrete;
  QLineEdit* edtDescAcresc;
  QLineEdit* edtValorTotal;
  QComboBox* dblFormaPagamento;
  QLineEdit* edtValorPago;
  QTableWidget* DBGrid1;
  QLineEdit* edtRecebido;
  QLineEdit* edtRestante;
  QLineEdit* edtTroco;
  QLabel* DBText1;
  QLabel* DBText2;
  QLabel* lbBairros;
  QLabel* lbFormaPagamento; // "Formas De Pagamentos"
  QLabel* lbValorRecebido;  // "Valor Recebido"
  QLineEdit* edtObservacao;
  QWidget* pnDadosPagamento;
  QWidget* pobservacao;
  QWidget* pBotoes;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QWidget* pnTeclado;
  QWidget* pnOpcoes;
  QMenu* PopupMenuPagamento;
  QAction* menuExcluirPagamentoSelecionado;
  QAction* menuExcluirTodosPagamentos;
  QTimer* tmChamaPgAutoAtendimento;

  TPagamentoRegras Regras;
  // Whether leaving the amount field runs its exit; false while an Enter there is handled.
  bool PodeExitValorPago = true;

protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void reject() override;
  void done(int r) override;

private:
  // The window's state when shown: title, enabled panels, legend, observation and discount fields.
  void PreparaTela();
  void ExibeValores();
  // The forms and lines read anew; the form preselected is `forma` when given and offered, else the default.
  void AtualizaListas(int forma = 0);
  void AtualizaAposPagamento(int forma = 0);
  void SelecionaPagamento();
  void EnterForma();
  // The form picked from its list or left for another control: a form reserved to one customer sets that
  // customer on the sale (its promotions applied again); a customer the sale cannot take falls back as Enter.
  void SaiForma();
  void EnterValor();
  // Leaving the amount field: an empty amount reads 0, then the keyboard goes to the form while
  // something remains, else to the observation or "Fechar".
  void SaiValorPago();
  // The keyboard where the payment goes on: the forms while something remains, else the observation or
  // "Fechar".
  void SegueAposValor();
  // "Fechar": the checks and the finishing; "Cancelar" (and Esc): leaves when the rules allow it.
  void BitBtn1Click();
  void BitBtn2Click();
  void SaiDesconto();
  void SaiTotal();
  void ChamaDescontoAcrescimo();
  void ExibeMenuExcluirPagamento();
  // The action of a function key, shared with the buttons of pnOpcoes; false for a key without one.
  bool Acao(int tecla, bool ctrl);
  void MarcaFoco(QObject* o, bool focado);
  QStringList NomesFormas() const;
  // The line of the grid's current row; 0 without one.
  int PagamentoSelecionado() const;
  int FormaEscolhida() const;
  // Runs a handler: an error is logged and shown, never raised out of the event.
  template <class F>
  void Protegido(const char* nome, F&& f);
  // True while "Fechar" finishes the sale: the window's keys and buttons are not acted upon then (the
  // finishing lets the window messages run while the document is sent).
  bool fechando_ = false;
};
