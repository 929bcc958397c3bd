#pragma once
// The base list window of a register: its rows in the grid one page at a time (the paging bar below it),
// F1 new, F2 change, F3 delete, F4 search,
// F5 reload, F6 history, F7 the module's user reports, F8 support, F9 exit; the saved orderings of its module
// in a lookup; each employee's layout and last ordering restored when it opens and stored when it closes. A
// derived list only says how its register window is built (CriaCadastro).
#include "backoffice/UFuncoesFormulariosPadrao.h"
#include "backoffice/bvModeloTabela.h"
#include "backoffice/ui/uFormularioLista.h"
#include "platform/db/Query.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>

class QLabel;
class QMenu;
class QPushButton;
class TDBGridC;
class TBarraPaginacao;
class TDBLookupComboBoxC;
class TFCadastroPadrao;

namespace bv::retaguarda {
class TPaginacao;
}

// The register window cria makes on regras, opened from the list lista and shown modally; afterwards the
// list is read again and stands on the row the register saved (or had open).
void ExibeCadastroDaLista(bv::retaguarda::TCadastroPadrao& regras, bv::retaguarda::TModeloTabela& lista,
                          const std::function<TFCadastroPadrao*(bv::retaguarda::TCadastroPadrao&)>& cria);

// What every list of a register does with its rows: the register window of a new row or of the current
// one, and the current row deleted, the list read again afterwards and standing on the row.
class TListaCadastro {
public:
  TListaCadastro(bv::retaguarda::TContextoRetaguarda ctx, bv::retaguarda::TModuloRegistro modulo);
  virtual ~TListaCadastro();

  const bv::retaguarda::TModuloRegistro& Modulo() const { return modulo_; }
  const bv::retaguarda::TContextoRetaguarda& Contexto() const { return ctx_; }

private:
  bv::retaguarda::TContextoRetaguarda ctx_;
  bv::retaguarda::TModuloRegistro modulo_;

public:
  bv::db::Query QLista;
  bv::retaguarda::TModeloTabela* Modelo() const { return modelo_.get(); }
  int32_t CodigoAtual() const;
  virtual void PreencheStatusBar() {}

protected:
  // The register window of one row, on the given rules; shown modally by the list.
  virtual TFCadastroPadrao* CriaCadastro(bv::retaguarda::TCadastroPadrao& regras) = 0;
  // The rules of a row of this list before they open it (a child list names its parent).
  virtual void PreparaRegras(bv::retaguarda::TCadastroPadrao&) {}
  // The values a new row starts with beyond the table's defaults.
  virtual void AoNovo(bv::retaguarda::TCadastroPadrao&) {}
  void ChamaCadastro(bool novo);
  void ExcluiAtual();
  // The rows read again after a row was saved or deleted (a paged list counts them again).
  virtual void ListaMudou() {}
  // An error of a button's routine logged under the module and the routine, and shown.
  void Guarda(const QString& funcao, const std::function<void()>& f);

private:
  std::unique_ptr<bv::retaguarda::TModeloTabela> modelo_;
};

class TFListaPadrao : public QDialog, public TListaCadastro {
public:
  TFListaPadrao(bv::retaguarda::TContextoRetaguarda ctx, bv::retaguarda::TModuloRegistro modulo,
                QWidget* parent = nullptr);
  ~TFListaPadrao() override;

  TParametros Parametros;
  int32_t CodigoUltimaOrdenacao = 0;

  TDBGridC* DGLista;
  QPushButton *BtnNovo, *BtnAlterar, *BtnApagar, *BtnPesquisa, *BtnHistorico, *BtnRelatorio, *BtnSuporte,
      *BtnContato, *BtnSair;
  QPushButton *BtnPrimeiro, *BtnAnterior, *BtnProximo, *BtnUltimo;
  TDBLookupComboBoxC* dblOrdenacao;
  std::array<QLabel*, 4> StatusBar;
  QMenu* PopupLayout;
  // The pages of the list and their bar: the list's query holds one page.
  std::unique_ptr<bv::retaguarda::TPaginacao> Paginacao;
  TBarraPaginacao* PainelPaginacao;

  // (Re)opens the list with its parameters and applies the remembered ordering.
  void IniciaLista();
  void PreencheStatusBar() override;

  virtual void BtnNovoClick();
  virtual void BtnAlterarClick();
  virtual void BtnApagarClick();
  virtual void BtnPesquisaClick();
  virtual void BtnHistoricoClick();
  // The user reports of the module for this grid (bv::retaguarda::ganchos::ChamaListaRelatorio).
  virtual void BtnRelatorioClick();
  void CarregaOrdenacao();
  void AplicaOrdenacao();

protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void done(int r) override;
  void ListaMudou() override;
  bool eventFilter(QObject* o, QEvent* e) override;

private:
  // The page opened shown at once; a total still to count follows the grid's next paint.
  void MostraPagina();
  void MostraTotal();
  std::unique_ptr<TOrdenacoesSalvas> ordenacoes_;
  bool totalPendente_ = false;
};
