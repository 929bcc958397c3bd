#pragma once
// The user reports of a back-office list ("Lista Relatório"): new, change, delete and print; the report
// editor ("Cadastro Relatório") with its columns, filters and sort keys; the filter window asked before
// printing ("Filtro Relatório") and the preview.
#include "backoffice/UFuncoesFormulariosPadrao.h"
#include "backoffice/reports/CFuncoesModuloRelatorio.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class TFListaPadrao;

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

class TFListaRelatorio final : public QDialog {
public:
  explicit TFListaRelatorio(TListaDoRelatorio lista, QWidget* parent = nullptr);
  QString ModuloRelatorio;
  QTableWidget* DGLista;
  QPushButton *BtnNovo, *BtnAlterar, *BtnApagar, *BtnRelatorio, *BtnSair;
  void Recarrega();
  int32_t CodigoAtual() const;
  void RelatorioNovo();
  void RelatorioAlterar();
  void RelatorioExcluir();
  void Imprime();

private:
  TListaDoRelatorio lista_;
  bv::retaguarda::relatorio::TModuloRelatorio mod_;
};

class TFCadastroRelatorio final : public QDialog {
public:
  // Codigo: the report (its columns already stored); Novo: a report the editor's cancel removes.
  TFCadastroRelatorio(bv::retaguarda::relatorio::TModuloRelatorio& mod, const TListaDoRelatorio& lista,
                      int32_t Codigo, bool Novo, QWidget* parent = nullptr);
  QLineEdit *edtNomeRelatorio, *edtTamanho;
  QRadioButton *rbRetrato, *rbPaisagem;
  QCheckBox* cbZebrar;
  QTabWidget* pcRelatorio;
  QTableWidget *DGCampos, *DGFiltro, *DGOrdenacao;
  QMenu* PopupCampos; // the columns' menu: unmark, mark, delete the unmarked, load the list's columns again
  QPushButton *BtnConfirmar, *BtnCancelar;
  void Carrega();
  void Confirma();
  void Cancela();
  void NovoCampoCalculado();
  void NovoFiltro();
  void NovaOrdenacao();
  void ExcluiLinha(QTableWidget* grade);
  void Move(QTableWidget* grade, int delta);

private:
  void GravaCampos();
  bv::retaguarda::relatorio::TModuloRelatorio& mod_;
  const TListaDoRelatorio& lista_;
  int32_t codigo_;
  bool novo_;
  bv::retaguarda::relatorio::TDefinicaoRelatorio def_;
};

// The filter window: one input per filter (date filters show their label only).
class TFFiltroRelatorio final : public QDialog {
public:
  explicit TFFiltroRelatorio(const bv::retaguarda::relatorio::TDefinicaoRelatorio& d,
                             QWidget* parent = nullptr);
  bool Confirmou = false;
  std::vector<QLineEdit*> Edits; // by filter, null for a date filter
  QStringList Valores() const;
  QPushButton *BtnConfirmar, *BtnCancelar, *BtnSuporte;
};

// The print of a report: its filters asked, its rows read, its preview shown. Nothing for 0 ("Não Existe
// Relatório Para Ser Impresso!").
void ImprimeRelatorioCadastrado(const TListaDoRelatorio& lista, int32_t codrelatorio,
                                QWidget* parent = nullptr);
// The list window's "Relatório" button (and F7) opening its module's reports.
void LigaRelatoriosNaLista(TFListaPadrao& lista);
