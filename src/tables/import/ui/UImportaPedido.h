#pragma once
// "Importa DAV": the sales orders waiting for the till, filtered and searched, imported one ("Selecionada",
// F3, F5) or all ("Todas"). The rules live in TImportaPedidoRegras (tables/import/uImportaPedidoRegras.h).
#include "tables/import/uImportaPedidoRegras.h"

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QTableWidget;
class QToolButton;

class TFImportaPedido final : public QDialog {
  Q_OBJECT
public:
  explicit TFImportaPedido(QWidget* parent = nullptr);

  QTableWidget* dgListaPedido;
  QTableWidget* dgListaPagamento;
  QButtonGroup* rgOrdenacao;
  QButtonGroup* rgExibicao;
  QButtonGroup* rgStatus;
  QLineEdit* edtDataInicial;
  QLineEdit* edtDataFinal;
  QLineEdit* edtCodigo;
  QLineEdit* edtNome;
  QToolButton* btnImportar; // "Selecionada"
  QToolButton* BitBtn1;     // "Todas"
  QGroupBox* gbFiltroFormaPagamento;
  QComboBox* dblFormaPagamento;

  TImportaPedidoRegras Regras;

  void FormShow();
  void FormataLista();
  void btnImportarClick();
  void BitBtn1Click();
  void rgOrdenacaoClick();
  void rgStatusClick();
  void rgExibicaoClick();
  void dblFormaPagamento_OnChange();
  void edtDataInicialExit();
  void edtDataFinalExit();
  void edtCodigoChange();
  void edtCodigoExit();
  void edtNomeChange();
  // F3 or F5: "Selecionada"; Esc: shuts the window. True when the key was handled.
  bool FormKeyDown(QKeyEvent* e);
  // Shuts the window, unless an import runs.
  void reject() override;

protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

private:
  // The list formed again under the handler's name.
  void Refaz(const char* rotina);
  TImportaPedidoRegras::TFiltros Filtros() const;
  void MostraFiltros(const TImportaPedidoRegras::TFiltros& f);
  void MostraLista();
  void MostraAtual();
  void MostraPagamentos();
  bool aberto_ = false;
  // True while "Selecionada" or "Todas" imports (a sale may be finished and its document sent, which lets
  // the window messages run): the window's keys, buttons and Esc are not acted upon then.
  bool importando_ = false;
};
