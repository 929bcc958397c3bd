#pragma once
// "Movimentações": the till's sales with the NFC-e bar and the order bar, the period, order, status, date, till and
// type choices, the list menu of contingency, and the chosen sale's data, imported table, payments and items with
// their menus.
#include "till/uVisualizarVendasRegras.h"

#include <QDialog>

#include <functional>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TFVisualizarVendas final : public QDialog {
  Q_OBJECT
public:
  explicit TFVisualizarVendas(TVisualizarVendasRegras& regras, QWidget* parent = nullptr);

  QTableWidget *DBGrid1, *DBGridC1, *DBGridC2; // sales, items, payments
  QWidget *pnOPNFCE, *pnOPPedido; // the NFC-e bar and the order bar, one shown at a time
  QPushButton *btnTransmitir, *btnImprimir, *btnConsultar, *btnEMail, *btnCancelar, *btnInutilizar,
      *btnRecuperar, *btnRelatorios;
  QPushButton *btnNFCePedido, *btnImprimirPedido, *btnCancelarPedido, *btnRecuperarPedido;
  QComboBox *cbStatus, *cbExibicao, *cbOrdem, *cbTipo;
  // The list's menu (contingency in and out, the order selection), the payments' and the items'.
  QMenu *menuLista, *menuPagamentos, *menuProdutos;
  QAction *acEntrarContingencia, *acSairContingencia, *acSelecionarPedido;
  QAction *acTrocarPagamento, *acCancelarTransacaoTEF, *acCancelarItem, *acAlterarQuantidade, *acAlterarStatusVisor,
      *acInformarResponsavel;
  QLineEdit* edtNumeroNF;
  // " Dados da Venda " of the chosen sale, and the " Mesa/Comanda Importada " box, shown only for a sale
  // imported from a table order.
  QGroupBox *gbDadosVenda, *gpMesaImportada;
  QLabel *lbNumeronf, *lbStatusVenda, *lbHorasaida, *lbValortotalnf, *lbCliente, *lbXmotivo;
  QLabel *lbMesaNome, *lbCodPedido, *lbDataAbertura;
  // " Filtro por Data " and " Caixa ".
  QLineEdit *edtDataInicial, *edtDataFinal;
  QPushButton* btnPesquisarData;
  QComboBox* cbCaixa;

protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

private:
  void Exibe(int linha);
  void ExibeDetalhes();
  void AjustaOpcoes();
  void AjustaOpcoesProdutos();
  void LimpaDatas();
  int Atual() const;
  void Comando(const std::function<void(int)>& c);
  // An item command on the chosen item; the list and the items read again, the item chosen again.
  void ComandoItem(const std::function<void(int linha, int sequencia)>& c);
  TVisualizarVendasRegras& regras_;
  bool mostrado_ = false;
  std::vector<TPagamentoVendaLista> pagamentos_;
  std::vector<TItemVendaLista> itens_;
};

bool MostraVisualizarVendas(TVisualizarVendasRegras& regras);
