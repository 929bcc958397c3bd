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

protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

private:
  TSelecionaMesaEntregaRegras::TFiltros Filtros() const;
  void MostraLista();
  void MostraAtual();
  void MostraPagamentos();
  bool aberto_ = false;
};
