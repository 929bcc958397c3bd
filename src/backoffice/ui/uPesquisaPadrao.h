#pragma once
// The generic search of a register: its rows in a grid, narrowed by a simple search (in the ordered
// columns), an advanced one (every word in some shown column) or column filters (typed conditions added
// to the list query's own); Enter or F9 confirms the current row's key, Esc leaves with 0.
#include "backoffice/UFuncoesFormulariosPadrao.h"
#include "backoffice/uFuncoesModuloFiltro.h"
#include "platform/db/Query.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TDBGridC;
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

  bv::db::Query QPesquisa;
  TDBGridC* DGLista;
  QTabWidget* PcTipoPesquisa;
  QLabel* lbPesquisaSimples;
  QLineEdit *edtPesquisaSimples, *edtPesquisaAvancada;
  QComboBox* DBLookupComboBoxC1; // the list's shown columns
  QPushButton *BtnAdicionar, *BtnLimpar, *BtnConfirma, *BtnAlterar, *BtnNovo, *BtnImprimir, *BtnPesquisar;
  QPlainTextEdit* mFiltroAplicado;

  void BtnConfirmaClick();
  void MudaLabelPesquisar();
  bv::retaguarda::TFiltrosLista& Filtros() { return filtros_; }
  void AplicaFiltros();

protected:
  void keyPressEvent(QKeyEvent* e) override;
  void done(int r) override;

private:
  void PreencheListaColunas();
  bv::retaguarda::TContextoRetaguarda ctx_;
  bv::retaguarda::TModuloRegistro modulo_;
  bv::retaguarda::TFiltrosLista filtros_;
  std::unique_ptr<bv::retaguarda::TModeloTabela> modelo_;
};
