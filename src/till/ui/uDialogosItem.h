#pragma once
// The till's small windows around one sale item, over their rules (till/uDialogosItemRegras.h): the
// price-list choice, the item cancellation and its item choice, the item discount and surcharge, the
// seller choice, the item values, the sold-item price change and the item check.
#include "till/uDialogosItemRegras.h"

#include <QDialog>
#include <QStyle>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

// What the till's windows share: the look, Enter moving on, a handler's error caught and shown.
class TJanelaItem : public QDialog {
  Q_OBJECT
public:
  // enterTab: Enter in a line edit moves on as Tab does (off where Enter runs the window's step).
  explicit TJanelaItem(const char* nome, const QString& titulo, QWidget* parent = nullptr, bool enterTab = true);

protected:
  // Enter on the focused button presses it, as Space does.
  void keyPressEvent(QKeyEvent* e) override;
  // With EscAoSoltar, Esc on the window or any of its controls shuts it as the key comes up, not as it
  // goes down (a list that Esc closes keeps its key).
  void EscAoSoltar() { escAoSoltar_ = true; }
  void keyReleaseEvent(QKeyEvent* e) override;
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  // Runs an event's work; an error is logged and shown, never raised out of the handler.
  void Protegido(const std::function<void()>& f);
  // The same, a database failure read as TextoBanco.
  void Protegido(const QString& TextoBanco, const std::function<void()>& f);
  // The on-screen keypad hidden outside touch mode: one on the right edge narrows the window, one under
  // the list (PelaLargura false) shortens it.
  void OcultaTeclado(QWidget* teclado, bool PelaLargura = true);

private:
  bool escAoSoltar_ = false;
  bool escDescido_ = false; // Esc went down here (not in a list it closed)
};

class TFSelecionaPrecoProduto final : public TJanelaItem {
  Q_OBJECT
public:
  explicit TFSelecionaPrecoProduto(TPedidoSelecionaPrecoProduto& pedido, QWidget* parent = nullptr);
  QLabel* lbNomeProduto;
  QLabel* lbLegendas[3];
  QPushButton *btnPreco, *btnRevenda, *btnPMC;
  void reject() override; // Esc chooses nothing while a price can be chosen

protected:
  void keyPressEvent(QKeyEvent* e) override;

private:
  void Escolhe(int i);
  TSelecionaPrecoProdutoRegras regras_;
};

class TFCancelamentoProduto final : public TJanelaItem {
  Q_OBJECT
public:
  explicit TFCancelamentoProduto(TPedidoCancelamentoProduto& pedido, QWidget* parent = nullptr);
  QLineEdit *edtItem, *edtDescricao;
  QLabel* lbMotivo;
  QPlainTextEdit* mmMotivo;
  QPushButton *btnGravar, *btnCancelar;
  QWidget* pnTeclado;

protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

private:
  void SaiItem();
  void Gravar();
  TCancelamentoProdutoRegras regras_;
  bool saindo_ = false;
};

class TFSelecionaItemProdutoVendaCancelar final : public TJanelaItem {
  Q_OBJECT
public:
  explicit TFSelecionaItemProdutoVendaCancelar(TPedidoSelecionaItemCancelar& pedido, QWidget* parent = nullptr);
  QTableWidget* grdItens;
  QPushButton *btnGravar, *btnCancelar;

protected:
  bool eventFilter(QObject* o, QEvent* e) override;

private:
  TPedidoSelecionaItemCancelar& pedido_;
};

class TFDescAcrescProduto final : public TJanelaItem {
  Q_OBJECT
public:
  explicit TFDescAcrescProduto(TDescAcrescProdutoRegras& regras, QWidget* parent = nullptr);
  QLineEdit *edtItem, *edtDescricao, *edtTotal, *edtAcrescimoValor, *edtAcrescimoPerc, *edtDescontoValor,
      *edtDescontoPerc, *edtValorFinal;
  QPushButton *btnGravar, *btnCancelar;
  QWidget* pnTeclado;

protected:
  bool eventFilter(QObject* o, QEvent* e) override;

private:
  void Le();     // the edits into the rules
  void Mostra(); // the rules into the edits
  TDescAcrescProdutoRegras& regras_;
};

class TFSelecionaVendedor final : public TJanelaItem {
  Q_OBJECT
public:
  explicit TFSelecionaVendedor(TPedidoSelecionaVendedor& pedido, QWidget* parent = nullptr);
  QComboBox* cbVendedor;
  QPushButton *btnConfirmar, *btnCancelar;
  void reject() override;

private:
  TSelecionaVendedorRegras regras_;
};

class TFInformaValoresProduto final : public TJanelaItem {
  Q_OBJECT
public:
  explicit TFInformaValoresProduto(TPedidoInformaValoresProduto& pedido, QWidget* parent = nullptr);
  QLabel* lbDescricao;
  QLineEdit *edtQuantidade, *edtPreco, *edtTotal;
  QPushButton *btnConfirmar, *btnCancelar;
  void accept() override;

private:
  TPedidoInformaValoresProduto& pedido_;
};

class TFAlteraPrecoProdutoVendido final : public TJanelaItem {
  Q_OBJECT
public:
  explicit TFAlteraPrecoProdutoVendido(TAlteraPrecoRegras& regras, QWidget* parent = nullptr);
  QLineEdit *edtItem, *edtDescricao, *edtTotal, *edtPreco;
  QPushButton *btnGravar, *btnCancelar;

protected:
  bool eventFilter(QObject* o, QEvent* e) override;

private:
  void Mostra();
  TAlteraPrecoRegras& regras_;
};

class TFConferenciaItensVenda final : public TJanelaItem {
  Q_OBJECT
public:
  explicit TFConferenciaItensVenda(TConferenciaItensRegras& regras, QWidget* parent = nullptr);
  QLineEdit* edtPesquisa;
  QTableWidget* grdItens;

protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

private:
  void Mostra();
  TConferenciaItensRegras& regras_;
};

// Numbers as the till shows them ("1.234,50") and reads them back (0 for a text that is none).
QString TextoNumero(double v, int casas = 2);
double NumeroTexto(const QString& t);

// A button that Enter does not press by itself; Return or the keypad's Enter.
QPushButton* BotaoJanela(const QString& texto, const char* nome);
// The same button with its picture (one of the style's standard ones) above the caption.
QToolButton* BotaoJanelaFigura(const QString& texto, QStyle::StandardPixmap figura, const char* nome);
bool TeclaEnter(QEvent* e);

// The window of one of these requests, shown modally; false for a request of another kind (tratada
// false).
bool MostraDialogoItem(bv::ui::PedidoJanela& p, bool& tratada);
