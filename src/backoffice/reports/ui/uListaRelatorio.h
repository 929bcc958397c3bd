#pragma once
// The user reports of a back-office list: the report list ("Lista Relatório") and search ("Pesquisa
// Relatório") of the list's module, on the base list and search windows; the report editor ("Cadastro
// Relatório") on the base register window, with its columns, filters and sort keys, each child row in a
// child dialog ("Cadastro Campo", "Cadastro Filtro", "Ordenação"); the filter window asked before printing
// ("Filtro Relatório") and the preview.
#include "backoffice/UFuncoesFormulariosPadrao.h"
#include "backoffice/reports/CFuncoesModuloRelatorio.h"
#include "backoffice/ui/uCadastroBasicoPadrao.h"
#include "backoffice/ui/uListaPadrao.h"
#include "backoffice/ui/uPesquisaPadrao.h"

#include <QDialog>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QDateEdit;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class QTableWidget;
class TDBCheckBoxC;
class TDBEditC;
class TDBLookupComboBoxC;
class TDBMemoC;
class TEditFiltroC;

namespace bv::db {
class Query;
}

// The list a report belongs to: its module, statement, columns and the binding of its parameters.
struct TListaDoRelatorio {
  bv::retaguarda::TContextoRetaguarda Contexto;
  QString Modulo;
  QString SqlLista;
  bv::retaguarda::TColunasLista Colunas;
  std::function<void(bv::db::Query&)> PreencherParametros;
  std::vector<bv::retaguarda::relatorio::TColunaGrade> Grade;
};

// The reports of the list's module: F1 new, F2 change, F3 delete, F4 search, F7 prints the current one.
class TFListaRelatorio final : public TFListaPadrao {
public:
  explicit TFListaRelatorio(TListaDoRelatorio lista, QWidget* parent = nullptr);
  QString ModuloRelatorio;
  const TListaDoRelatorio& Lista() const { return lista_; }

  void BtnNovoClick() override;
  void BtnAlterarClick() override;
  void BtnApagarClick() override;
  void BtnPesquisaClick() override;
  // The current report with its columns, filters, sort keys and history row, after "Sim"; a supplied one
  // refused.
  void RelatorioExcluir();
  void Imprime();

protected:
  TFCadastroPadrao* CriaCadastro(bv::retaguarda::TCadastroPadrao& regras) override;

private:
  TListaDoRelatorio lista_;
};

// The search of the module's reports: "Novo" and "Alterar" open the editor, "Imprimir" prints the current
// report.
class TFPesquisaRelatorio final : public TFPesquisaPadrao {
public:
  explicit TFPesquisaRelatorio(const TListaDoRelatorio& lista, QWidget* parent = nullptr);
  QString ModuloRelatorio;

private:
  const TListaDoRelatorio& lista_;
};

class TFCadastroRelatorio final : public TFCadastroPadrao {
public:
  // regras: the report row, new (its columns already stored) or in edit.
  TFCadastroRelatorio(bv::retaguarda::TCadastroPadrao& regras, const TListaDoRelatorio& lista,
                      QWidget* parent = nullptr);
  TDBEditC *edtCodigo, *edtNomeRelatorio, *edtTamanho;
  QRadioButton *rbRetrato, *rbPaisagem;
  TDBCheckBoxC* cbZebrar;
  QTabWidget* pcRelatorio;
  QTableWidget *DGCampos, *DGFiltro, *DGOrdenacao;
  // Under the columns' grid, bound to its current column: width, total, alignment and format.
  QLineEdit* edtLargura;
  QCheckBox* cbTotalizar;
  QGroupBox *rgAlinhamento, *rgFormatacao;
  QButtonGroup *bgAlinhamento, *bgFormatacao; // button ids: the index in Alinhamentos(), Formatos()
  QMenu* PopupCampos; // the columns' menu: unmark, mark, delete the unmarked, load the list's columns again

  int32_t Codigo();
  // The three tabs read again (the columns' pending edits stored first).
  void Carrega();
  // The tabs' columns, filters and sort keys read again for the report.
  void AbreListasRelatorio();

  // "Campos": a calculated column new or changed in its dialog, any column deleted, a column moved; the
  // menu's marks and the deletion of the unmarked.
  void CampoCalculadoNovo();
  void CampoCalculadoAlterar();
  void CampoCalculadoExcluir();
  void SobeCampo();
  void DesceCampo();
  void MarcarTodos();
  void DesmarcarTodos();
  void ExcluirNaoMarcados();
  // "Filtro" and "Ordenação".
  void FiltroNovo();
  void FiltroAlterar();
  void FiltroExcluir();
  void OrdenacaoRelatorioNovo();
  void OrdenacaoRelatorioAlterar();
  void OrdenacaoRelatorioExcluir();
  void SobeOrdenacao();
  void DesceOrdenacao();
  // The child dialog of a new row (codigo 0, novo filling its defaults) or of that row.
  void ChamaCadastroCampoCalculado(int32_t codigo,
                                   const std::function<void(bv::retaguarda::TCadastroPadrao&)>& novo = {});
  void ChamaCadastroFiltro(int32_t codigo);
  void ChamaCadastroOrdenacaoRelatorio(int32_t codigo,
                                       const std::function<void(bv::retaguarda::TCadastroPadrao&)>& novo = {});

  // Confirmar (F9): the checks, the report with its history row and its columns written, the editor shut.
  void RelatorioGravar();
  // Cancelar (F10): a new report's columns, filters and sort keys deleted and its number given back.
  void RelatorioCancelar();
  void BtnConfirmarClick() override;
  void BtnCancelarClick() override;

protected:
  void AntesDeGravar() override;

private:
  // The actions shared by the three tabs, on the tab's grid.
  void Novo(QTableWidget* grade);
  void Alterar(QTableWidget* grade);
  void ExcluiLinha(QTableWidget* grade);
  void Move(QTableWidget* grade, int delta);
  void Marca(const char* rotina, const std::function<void()>& f);
  // The column of that row stored when it differs from what was read; every column.
  void GravaLinha(int linha);
  void GravaCampos();
  // An edit on a column's row: that row made the current one (the row left is stored).
  void EditaLinha(int linha);
  // The controls under the grid on that column (none: -1); their edits kept for the current column.
  void MostraCampo(int linha);
  void EditaCampo();
  void CarregaGrades();
  // The child register of a tab's grid.
  bv::retaguarda::TDescricaoCadastro DescricaoDaGrade(const QTableWidget* grade) const;
  // The child dialog D of a new row (codigo 0) or of that row; the tabs read again afterwards.
  template <class D>
  void ChamaDialogo(const bv::retaguarda::TDescricaoCadastro& desc, int32_t codigo,
                    const std::function<void(bv::retaguarda::TCadastroPadrao&)>& novo);
  const TListaDoRelatorio& lista_;
  bv::retaguarda::relatorio::TModuloRelatorio mod_;
  bv::retaguarda::relatorio::TDefinicaoRelatorio def_;
  std::vector<bv::retaguarda::relatorio::TCampoRelatorio> edicao_; // the columns as edited, by row
  bool carregando_ = false;
  bool mostrando_ = false;
};

// A child row of a report (calculated column, filter, sort key): Confirmar checks it against the list's
// columns before the base checks and save; cancelling a new row gives its key back (the base register).
class TFCadastroItemRelatorio : public TFCadastroBasicoPadrao {
public:
  TFCadastroItemRelatorio(bv::retaguarda::TCadastroPadrao& regras,
                          const bv::retaguarda::relatorio::TModuloRelatorio& mod, QWidget* parent);

protected:
  // Confirmar's save and Cancelar's cancel shared by the three dialogs.
  void GravaItem();
  void CancelaItem();
  // The dialog's values checked and written into the row; false (its message shown) to stop. Raises with
  // the message to show.
  virtual bool Valida() = 0;
  const bv::retaguarda::relatorio::TModuloRelatorio& mod_;
  bv::retaguarda::relatorio::TDefinicaoRelatorio def_;
};

class TFCadastroCampoCalculado final : public TFCadastroItemRelatorio {
public:
  TFCadastroCampoCalculado(bv::retaguarda::TCadastroPadrao& regras,
                           const bv::retaguarda::relatorio::TModuloRelatorio& mod, QWidget* parent);
  TDBEditC* edtCampo;
  TDBMemoC* edtFormula;
  QComboBox* cbListaCampos;
  QPushButton* BtnAdicionaCampo;

  // The dialog's values checked and copied into the row, the row written, the tab read again on it.
  void CampoCalculadoGravar();
  // A new row's number given back; the row cancelled.
  void CampoCalculadoCancelar();
  void BtnConfirmarClick() override { CampoCalculadoGravar(); }
  void BtnCancelarClick() override { CampoCalculadoCancelar(); }

protected:
  bool Valida() override;
};

// The filter: its column, and the page of the column's kind with its conditions and default value (text,
// number or date).
class TFCadastroFiltro final : public TFCadastroItemRelatorio {
public:
  TFCadastroFiltro(bv::retaguarda::TCadastroPadrao& regras,
                   const bv::retaguarda::relatorio::TModuloRelatorio& mod, QWidget* parent);
  TDBLookupComboBoxC* cbCampo;
  QStackedWidget* pgFiltro; // pages tsTexto, tsNumero, tsData
  QWidget *tsTexto, *tsNumero, *tsData;
  QComboBox *cbFiltroTexto, *cbFiltroNumero, *cbFiltroData;
  QLineEdit *edtValorTexto, *edtValorNumero;
  QDateEdit* edtValorData;
  // The condition combo of the page shown.
  QComboBox* FiltroAtual() const;

  // The dialog's values checked and copied into the row, the row written, the tab read again on it.
  void FiltroGravar();
  // A new row's number given back; the row cancelled.
  void FiltroCancelar();
  void BtnConfirmarClick() override { FiltroGravar(); }
  void BtnCancelarClick() override { FiltroCancelar(); }

protected:
  bool Valida() override;

private:
  void EscolheCampo();
  QString TipoDoCampo(const QString& campo) const;
  void MostraPagina(const QString& tipo);
};

class TFCadastroOrdenacaoRelatorio final : public TFCadastroItemRelatorio {
public:
  TFCadastroOrdenacaoRelatorio(bv::retaguarda::TCadastroPadrao& regras,
                               const bv::retaguarda::relatorio::TModuloRelatorio& mod, QWidget* parent);
  TDBLookupComboBoxC* cbCampo;
  TDBCheckBoxC* cbDecrescente;

  // The dialog's values checked and copied into the row, the row written, the tab read again on it.
  void OrdenacaoRelatorioGravar();
  // A new row's number given back; the row cancelled.
  void OrdenacaoRelatorioCancelar();
  void BtnConfirmarClick() override { OrdenacaoRelatorioGravar(); }
  void BtnCancelarClick() override { OrdenacaoRelatorioCancelar(); }

protected:
  bool Valida() override;
};

// The filter window: one input per filter, taking the keys of its value kind (date filters show their
// label only).
class TFFiltroRelatorio final : public QDialog {
public:
  explicit TFFiltroRelatorio(const bv::retaguarda::relatorio::TDefinicaoRelatorio& d,
                             QWidget* parent = nullptr);
  bool Confirmou = false;
  std::vector<TEditFiltroC*> Edits; // by filter, null for a date filter
  QStringList Valores() const;
  QPushButton *BtnConfirmar, *BtnCancelar, *BtnSuporte;

protected:
  void showEvent(QShowEvent* e) override;
};

// The new report of the list's module (every column of its grid already stored) or the report of that
// number in the editor; the calling list read again and standing on it afterwards. A supplied report is
// refused with its message.
void RelatorioNovo(const TListaDoRelatorio& lista, bv::db::Query& chamada, QWidget* parent);
void RelatorioAlterar(const TListaDoRelatorio& lista, bv::db::Query& chamada, QWidget* parent);
// The report search; the calling list standing on the report chosen.
void PesquisaRelatorio(const TListaDoRelatorio& lista, bv::db::Query& chamada, QWidget* parent);
// The print of a report: its filters asked, its rows read, its preview shown. Nothing for 0 ("Não Existe
// Relatório Para Ser Impresso!").
void ImprimeRelatorioCadastrado(const TListaDoRelatorio& lista, int32_t codrelatorio,
                                QWidget* parent = nullptr);
// The reports of a list window's module for its grid, as its "Relatório" button (and F7) opens them.
void ChamaListaRelatorio(TFListaPadrao& lista);
