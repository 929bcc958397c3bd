#pragma once
// The generic search of a register: its rows in a grid, narrowed by a simple search (in the ordered
// columns), an advanced one (every word in some shown column) or column filters (typed conditions added
// to the list query's own); the module's saved orderings and each employee's layout of the grid; Enter or
// F9 confirms the current row's key, Esc leaves with 0. The caller sets the public fields before showing.
#include "backoffice/UFuncoesFormulariosPadrao.h"
#include "backoffice/uFuncoesModuloFiltro.h"
#include "backoffice/ui/uFormularioLista.h"
#include "platform/db/Query.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TDBGridC;
class TDBLookupComboBoxC;
namespace bv::retaguarda {
class TModeloTabela;
}

class TFPesquisaPadrao : public QDialog {
public:
  TFPesquisaPadrao(bv::retaguarda::TContextoRetaguarda ctx, bv::retaguarda::TModuloRegistro modulo,
                   QWidget* parent = nullptr);
  ~TFPesquisaPadrao() override;

  int32_t codigo = 0;
  QString Campo;      // a further field whose value is returned
  QString ValorCampo; // its text in the chosen row
  bv::db::Query* ListaChamada = nullptr; // refreshed on leaving when the row counts differ
  TParametros Parametros;                // values of the list query's parameters
  int32_t CodigoUltimaOrdenacao = 0;     // the saved ordering last applied (kept per employee)

  bv::db::Query QPesquisa;
  TDBGridC* DGLista;
  QTabWidget* PcTipoPesquisa;
  QLabel* lbPesquisaSimples;
  QLineEdit *edtPesquisaSimples, *edtPesquisaAvancada;
  QComboBox* DBLookupComboBoxC1; // the list's shown columns
  QPushButton *BtnAdicionar, *BtnLimpar, *BtnConfirma, *BtnAlterar, *BtnNovo, *BtnImprimir, *BtnPesquisar;
  QPlainTextEdit* mFiltroAplicado;
  TDBLookupComboBoxC* dblOrdenacao;
  QMenu* PopupMenu; // "Colunas", "Ordenação"

  bv::retaguarda::TModeloTabela* Modelo() const { return modelo_.get(); }
  const bv::retaguarda::TContextoRetaguarda& Contexto() const { return ctx_; }

  void BtnConfirmaClick();
  void MudaLabelPesquisar();
  bv::retaguarda::TFiltrosLista& Filtros() { return filtros_; }
  void AplicaFiltros();

protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  // Enter confirms when the grid has it; an edit's Enter that reaches the window after moving the focus to
  // the grid confirms nothing.
  bool eventFilter(QObject* o, QEvent* e) override;
  void done(int r) override;

private:
  void IniciaLista();
  void PreencheListaColunas();
  bv::retaguarda::TContextoRetaguarda ctx_;
  bv::retaguarda::TModuloRegistro modulo_;
  bv::retaguarda::TFiltrosLista filtros_;
  std::unique_ptr<bv::retaguarda::TModeloTabela> modelo_;
  std::unique_ptr<TOrdenacoesSalvas> ordenacoes_;
};
