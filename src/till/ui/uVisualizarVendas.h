#pragma once
// "Movimentações": the till's sales with the NFC-e bar, the period, order, status and type choices, the
// list menu of contingency, and the chosen sale's payments and items with their menus.
#include "till/uVisualizarVendasRegras.h"

#include <QDialog>

#include <functional>

class QAction;
class QComboBox;
class QMenu;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TFVisualizarVendas final : public QDialog {
  Q_OBJECT
public:
  explicit TFVisualizarVendas(TVisualizarVendasRegras& regras, QWidget* parent = nullptr);

  QTableWidget *DBGrid1, *DBGridC1, *DBGridC2; // sales, items, payments
  QPushButton *btnTransmitir, *btnImprimir, *btnConsultar, *btnEMail, *btnCancelar, *btnInutilizar,
      *btnRecuperar, *btnEntrarContingencia, *btnSairContingencia;
  QComboBox *cbStatus, *cbExibicao, *cbOrdem, *cbTipo;
  QMenu *menuPagamentos, *menuProdutos;
  QAction *acTrocarPagamento, *acAlterarStatusVisor, *acInformarResponsavel;
  QLineEdit* edtNumeroNF;

protected:
  void showEvent(QShowEvent* e) override;

private:
  void Exibe(int linha);
  void ExibeDetalhes();
  void AjustaOpcoes();
  int Atual() const;
  void Comando(const std::function<void(int)>& c);
  TVisualizarVendasRegras& regras_;
  bool mostrado_ = false;
  std::vector<TPagamentoVendaLista> pagamentos_;
  std::vector<TItemVendaLista> itens_;
};

bool MostraVisualizarVendas(TVisualizarVendasRegras& regras);
