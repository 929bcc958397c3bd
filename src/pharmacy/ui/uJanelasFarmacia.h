/*
 * Declares nine Qt windows that share one shape: the constructor takes the rules object for that
 * window, and the class keeps a reference to it instead of a copy. The controls are public raw
 * pointers without initialisers, so they hold nothing usable until the constructor has set them.
 * Because a reference can't be rebound, each rules object must outlive its window.
 */
#pragma once
// The pharmacy's windows: the prescription book's (TFListaMedicamentos, TFReceita, TFPesquisaPrescritor,
// TFCadastroPrescritor) and Farmácia Popular's (TFListaFP, TFSolicitacaoFP, TFLocalizaProdutoFP,
// TFAlterarDadosProdutoFP, TFEstornoFP). Each maps its controls to its rule class.
#include "pharmacy/UFuncoesFP.h"
#include "pharmacy/uReceituario.h"
#include "till/ui/uDialogosItem.h"

// Forward declarations are enough because the windows hold only pointers to these controls. Code
// that calls a control's methods must include its Qt header itself.
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QToolButton;

namespace bv::farmacia::ui {

class TFListaMedicamentos final : public TJanelaItem {
public:
  explicit TFListaMedicamentos(TListaMedicamentosRegras& r, QWidget* parent = nullptr);
  QTableWidget* grdMedicamentos;
  QToolButton *btnReceita, *btnAlterar, *btnApagar, *btnSair;
  // Escape and the window's close box reach a Qt dialog through reject, so the override covers
  // those ways out as well as a button.
  void reject() override;

private:
  void Mostra();
  TListaMedicamentosRegras& r_;
};

class TFReceita final : public TJanelaItem {
public:
  explicit TFReceita(TReceitaRegras& r, QWidget* parent = nullptr);
  QComboBox *cbbPrescritor, *cbbSexo, *cbbUso, *cbbTipoReceituario, *cbbUF, *cbbComprador;
  QLineEdit *edtConselho, *edtInscricao, *edtUFPrescritor, *edtPacienteNome, *edtNumero, *edtCID, *edtDocumento;
  QLineEdit *edtMedicamento, *edtRegistroMS, *edtQuantidade; // read-only
  QLineEdit *edtNascimento, *edtDataPrescricao; // "dd/mm/yyyy"
  QCheckBox* chkPaciente;
  QLabel* lbDataVenda;
  QTableWidget* grdLotes;
  QToolButton *btnPesquisaPrescritor, *btnPesquisaComprador, *btnInserirLote, *btnApagarLote, *btnGravar,
      *btnCancelar;

protected:
  bool eventFilter(QObject* o, QEvent* e) override; // F5 on the prescriber: the search

private:
  void Le();
  void Mostra();
  TReceitaRegras& r_;
  bool pacienteAberto_ = false; // the patient's fields: shut as the window opens, then as its box says
};

class TFPesquisaPrescritor final : public TJanelaItem {
public:
  explicit TFPesquisaPrescritor(TPesquisaPrescritorRegras& r, QWidget* parent = nullptr);
  QLineEdit* edtPesquisa;
  QTableWidget* grdPrescritores;
  QToolButton *btnConfirmar, *btnCancelar, *btnNovo;

protected:
  // Qt calls this only for objects on which the window was installed as event filter. Returning
  // true stops the event before the watched control receives it.
  bool eventFilter(QObject* o, QEvent* e) override;

private:
  void Mostra();
  TPesquisaPrescritorRegras& r_;
};

class TFCadastroPrescritor final : public TJanelaItem {
public:
  explicit TFCadastroPrescritor(TCadastroPrescritorRegras& r, QWidget* parent = nullptr);
  QLineEdit *edtCodigo, *edtNome, *edtInscricao, *edtTelefone01, *edtTelefone02, *edtTelefone03, *edtDataCadastro;
  QComboBox *cbbConselho, *cbbUF;
  QToolButton *btnConfirmar, *btnCancelar;
  void reject() override;

private:
  TCadastroPrescritorRegras& r_;
};

class TFListaFP final : public TJanelaItem {
public:
  explicit TFListaFP(TListaFPRegras& r, QWidget* parent = nullptr);
  QTableWidget* grdLista;
  QPushButton *btnNovo, *btnEstornar, *btnFiltrar;
  QLineEdit *edtAutorizacao, *edtCliente, *edtDataInicial, *edtDataFinal;
  // Valid indexes run from 0 to 3. Qt makes radio buttons under one parent exclude each other by
  // default, so checking one clears the others that share it.
  QRadioButton* rbExibir[4];

protected:
  bool eventFilter(QObject* o, QEvent* e) override;

private:
  void Mostra();
  TListaFPRegras& r_;
};

class TFSolicitacaoFP final : public TJanelaItem {
public:
  explicit TFSolicitacaoFP(TSolicitacaoFPRegras& r, QWidget* parent = nullptr);
  // Dates, quantities and the unit price are held as text in these edits, so they need converting
  // before any arithmetic.
  QLineEdit *edtCPF, *edtCRM, *edtDataReceita, *edtUltimaAutorizacao, *edtCodigo, *edtMedicamento, *edtQtd, *edtQtdDia,
      *edtValorUnit;
  QComboBox* cbbUFCRM;
  QTableWidget* grdItens;
  QLabel *lbNsu, *lbNsuValor, *lbPaciente, *lbPacienteValor;
  QPushButton *btnPesquisaCliente, *btnPesquisaProduto, *btnInserir, *btnVender, *btnExcluirItem, *btnPreAutorizar;

protected:
  bool eventFilter(QObject* o, QEvent* e) override;

private:
  void LeCabecalho();
  void Mostra();
  TSolicitacaoFPRegras& r_;
};

class TFLocalizaProdutoFP final : public TJanelaItem {
public:
  explicit TFLocalizaProdutoFP(TLocalizaProdutoFPRegras& r, QWidget* parent = nullptr);
  QLineEdit* edtPesquisa;
  // By Qt's default, radio buttons with the same parent form one exclusive group. Two independent
  // choices among these four need separate parents or button groups, or picking one would clear
  // the other.
  QRadioButton *rbCodBarras, *rbMedicamento, *rbTodos, *rbComEstoque;
  QTableWidget* grdProdutos;
  QPushButton *btnConfirmar, *btnCancelar;

private:
  void Mostra();
  TLocalizaProdutoFPRegras& r_;
};

class TFAlterarDadosProdutoFP final : public TJanelaItem {
public:
  explicit TFAlterarDadosProdutoFP(TAlterarDadosProdutoFPRegras& r, QWidget* parent = nullptr);
  QLineEdit *edtCod, *edtCodBarras, *edtMedicamento, *edtQtdFP, *edtPrecoFP;
  QPushButton *btnConfirmar, *btnCancelar;

private:
  TAlterarDadosProdutoFPRegras& r_;
};

class TFEstornoFP final : public TJanelaItem {
public:
  explicit TFEstornoFP(TEstornoFPRegras& r, QWidget* parent = nullptr);
  QTableWidget* grdItens;
  QPushButton *btnEstornar, *btnSair;

private:
  void Mostra();
  TEstornoFPRegras& r_;
};

} // namespace bv::farmacia::ui
