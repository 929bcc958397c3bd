#pragma once
// The till's product look-ups over their rules (till/uConsultasRegras.h): the code look-up (F7), the
// product and price look-up and the second product look-up (F8); and the add-on and batch windows
// (till/uSelecionaAdicionaisRegras.h).
#include "till/uConsultasRegras.h"
#include "till/uSelecionaAdicionaisRegras.h"
#include "till/ui/uDialogosItem.h"

#include <QAbstractTableModel>
#include <functional>

class QButtonGroup;
class QComboBox;
class QFrame;
class QGridLayout;
class QRadioButton;
class QScrollArea;
class QTableView;
class QToolButton;
class QGroupBox;

// A read-only table over rows the rules hold.
class TModeloLinhas final : public QAbstractTableModel {
public:
  using Dado = std::function<QVariant(int linha, int coluna, int papel)>;
  TModeloLinhas(QStringList titulos, std::function<int()> linhas, Dado dado, QObject* parent = nullptr);
  int rowCount(const QModelIndex& = {}) const override { return linhas_(); }
  int columnCount(const QModelIndex& = {}) const override { return int(titulos_.size()); }
  QVariant data(const QModelIndex& i, int papel) const override { return dado_(i.row(), i.column(), papel); }
  QVariant headerData(int s, Qt::Orientation o, int papel) const override;
  void Recarrega();
  QStringList titulos_;
  // A list read a page at a time: whether rows remain unread, and how to read more of them (the next page,
  // or all, when tudo), announcing the rows it appends.
  using TLeMais = std::function<int(bool tudo, const std::function<void(int)>& antes)>;
  void LeSobDemanda(std::function<bool()> haMais, TLeMais leMais);
  bool canFetchMore(const QModelIndex& pai) const override;
  void fetchMore(const QModelIndex& pai) override;
  void LeTudo();

private:
  void Le(bool tudo);
  std::function<int()> linhas_;
  Dado dado_;
  std::function<bool()> haMais_;
  TLeMais leMais_;
};

class TFConsultaCodigo final : public TJanelaItem {
  Q_OBJECT
public:
  explicit TFConsultaCodigo(TConsultaCodigoRegras& regras, QWidget* parent = nullptr);
  QLineEdit* Edit1;
  QLabel *lbDescricao, *lbPreco, *lbCodQuantidade_, *lbQuantidade, *lbDevolucao, *lbEmTransito, *lbDisponivel;
  QWidget* Panel2;
  QFrame* Panel1; // the line between the code and the description
  void done(int r) override; // the code and every label emptied

protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

private:
  void Consulta();
  void Limpa();
  TConsultaCodigoRegras& regras_;
};

class TFConsulta final : public TJanelaItem {
  Q_OBJECT
public:
  explicit TFConsulta(TConsultaProdutoRegras& regras, QWidget* parent = nullptr);
  ~TFConsulta() override;
  QLabel* Label1;
  QLineEdit* Edit1;
  QGroupBox *RadioGroup1, *RadioGroup2, *rgFiltroQuantidade;
  QButtonGroup *modos, *ordens, *filtro;
  QTableView* DBGrid1;
  QPushButton *BitBtn1, *BitBtn2;
  TModeloLinhas* modelo;

protected:
  bool eventFilter(QObject* o, QEvent* e) override;

private:
  void Mostra();
  TConsultaProdutoRegras& regras_;
};

class TFConsultaProduto2 final : public TJanelaItem {
  Q_OBJECT
public:
  explicit TFConsultaProduto2(TConsultaProduto2Regras& regras, QWidget* parent = nullptr);
  QLabel* lbTituloPesquisa;
  QLineEdit* edtPesquisa;
  QComboBox* dblMarca;
  QButtonGroup *rgTipoPesquisa, *RadioGroup2;
  QTableView* DBGridC1;
  QPushButton *BitBtn1, *BitBtn2;
  TModeloLinhas* modelo;

protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

private:
  void Mostra();
  void Tipo(int t);
  TConsultaProduto2Regras& regras_;
};

class TFSelecionaAdicionais final : public TJanelaItem {
  Q_OBJECT
public:
  explicit TFSelecionaAdicionais(TSelecionaAdicionaisRegras& regras, QWidget* parent = nullptr);
  QLabel *lbTituloGrupo, *lbQtdOpcoes;
  QScrollArea* sbListaItens; // shows pdv_adicionais_linhas rows of tiles; the others scroll
  QWidget* dgListaItens;
  QScrollArea* sbSelecionados; // six chosen tiles in view; the others scroll
  QWidget* dgSelecionados;
  QPushButton *btnVoltar, *btnFinalizar, *btnAvancar;
  void reject() override {} // no key handling: the window ends by "Finalizar"

private:
  void Mostra();
  TSelecionaAdicionaisRegras& regras_;
};

class TFListaLoteProduto final : public TJanelaItem {
  Q_OBJECT
public:
  explicit TFListaLoteProduto(TListaLoteProdutoRegras& regras, QWidget* parent = nullptr);
  QLineEdit *edtCodigo, *edtDescricao, *edtQtdVendida;
  QTableWidget* grdLotes;
  QPushButton *btnInserirLote, *btnApagarLote;

private:
  void Mostra();
  TListaLoteProdutoRegras& regras_;
};

// The batch entry: the batch chosen in a look-up over every batch of the product (the blank entry first),
// its expiry date and balance shown, and the quantity sold from it. Enter moves on, Esc cancels.
class TFLoteProdutoVenda final : public TJanelaItem {
  Q_OBJECT
public:
  explicit TFLoteProdutoVenda(TPedidoLoteProdutoVenda& pedido, QWidget* parent = nullptr);
  QComboBox* cbbLote;
  QLineEdit *edtDataValidade, *edtQtdDisponivel, *edtQtdVenda;
  QToolButton *btnPesquisaLote, *btnGravar, *btnCancelar;

protected:
  bool eventFilter(QObject* o, QEvent* e) override; // on the batch: Enter moves on, F5 the batch search

private:
  void Mostra();
  void MostraLote();
  void Pesquisa();
  TPedidoLoteProdutoVenda& pedido_;
};

class TFPesquisaLoteReceituario final : public TJanelaItem {
  Q_OBJECT
public:
  explicit TFPesquisaLoteReceituario(TPesquisaLoteRegras& regras, QWidget* parent = nullptr);
  QTableWidget* grdLotes;
  QLineEdit* edtPesquisa;
  QToolButton *btnConfirmar, *btnCancelar;

protected:
  bool eventFilter(QObject* o, QEvent* e) override; // Enter in the grid: on to "Confirmar"

private:
  void Mostra();
  TPesquisaLoteRegras& regras_;
};

// The window of one of these requests, shown modally; tratada false for a request of another kind.
bool MostraConsulta(bv::ui::PedidoJanela& p, bool& tratada);
