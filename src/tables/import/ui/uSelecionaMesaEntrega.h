#pragma once
// "Seleciona Mesa Entrega": the finished tables and comandas, or the finished deliveries and counter
// orders, waiting to become a sale; one imported ("Selecionada") or every one with its NFC-e ("Todas").
// The rules live in TSelecionaMesaEntregaRegras (tables/import/uSelecionaMesaEntregaRegras.h).
#include "tables/import/uSelecionaMesaEntregaRegras.h"

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;

class TFSelecionaMesaEntrega final : public QDialog {
  Q_OBJECT
public:
  explicit TFSelecionaMesaEntrega(QWidget* parent = nullptr);

  QTableWidget* dlListaMesaEntrega;
  QWidget* pnPagamentos;
  QTableWidget* dgListaPagamento;
  QButtonGroup* rgTipo;
  QButtonGroup* rgExibicao;
  QLineEdit* DateEdit1;
  QLineEdit* DateEdit2;
  QPushButton* BitBtn7;
  QLineEdit* Edit1;
  QPushButton* btnImportar;      // "Selecionada"
  QPushButton* btnImportarTodas; // "Todas"
  QPushButton* btnAtualizar;
  QPushButton* btnSair;
  QGroupBox* gbFiltroFormaPagamento;
  QComboBox* dblFormaPagamento;

  TSelecionaMesaEntregaRegras Regras;

  void FormShow();
  void AbreLista();
  void btnImportarClick();
  void btnImportarTodasClick();
  void rgTipoClick();
  void btnAtualizarClick();
  void dblFormaPagamento_OnChange();
  void rgExibicaoClick();
  void BitBtn7Click();
  void Edit1Change();
  void Edit1KeyDown();             // Enter in the number: the list
  void dlListaMesaEntregaKeyDown(); // Enter in the list: "Selecionada"
  void dlListaMesaEntregaDblClick();
  void btnSairClick();
  // F5: the list read again; Esc: shuts the window. True when the key was handled.
  bool FormKeyDown(QKeyEvent* e);
  // Shuts the window, unless an import runs.
  void reject() override;

protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

private:
  // The list opened again under the handler's name.
  void Abre(const char* rotina);
  TSelecionaMesaEntregaRegras::TFiltros Filtros() const;
  void MostraLista();
  void MostraAtual();
  void MostraPagamentos();
  bool aberto_ = false;
  // True while "Selecionada" or "Todas" imports (the loading window and a sale's document let the window
  // messages run): the window's keys, its import and refresh buttons and Esc are not acted upon then.
  bool importando_ = false;
};
