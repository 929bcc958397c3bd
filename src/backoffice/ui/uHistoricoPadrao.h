#pragma once
// The change history of a register: by period, by employee ("Logado", or "Todos" with an administrator's
// consent) and by record ("Selecionado" or "Todos"), with a quick search; a double click shows the whole
// description of a change.
#include "backoffice/uHistoricoPadraoRegras.h"
#include "platform/db/Query.h"

#include <QDialog>

#include <memory>

class QDateEdit;
class QLineEdit;
class QRadioButton;
class QPushButton;
class QTabWidget;
class TDBGridC;
namespace bv::retaguarda {
class TModeloTabela;
}

class TFHistoricoPadrao final : public QDialog {
public:
  TFHistoricoPadrao(bv::retaguarda::TContextoRetaguarda ctx, bv::retaguarda::TDescricaoHistorico d,
                    int32_t CodigoSelecionado, QWidget* parent = nullptr);
  ~TFHistoricoPadrao() override;

  bv::db::Query QHistorico;
  QTabWidget* PageControl1; // its one page "Registros" holds the grid
  TDBGridC* DGLista;
  QDateEdit *dtInicial, *dtFinal;
  QPushButton* btnFiltroData;
  QRadioButton *rgUsuarioLogado, *rgUsuarioTodos, *rgRegistroSelecionado, *rgRegistroTodos;
  QLineEdit* edtFiltro;
  int32_t CodigoSelecionado;

  void FiltrarHistoricoRegistro();
  void btnFiltroDataClick();
  void rgUsuarioClick();
  void rgFiltroRegistroClick();
  void edtFiltroChange(const QString& texto);
  void DGListaDblClick();
  // The viewer of the current row's description (TFVisualizaHistoricoRegistro).
  void VisualizaHistorico();

protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

private:
  bv::retaguarda::THistoricoRegras regras_;
  std::unique_ptr<bv::retaguarda::TModeloTabela> modelo_;
};
