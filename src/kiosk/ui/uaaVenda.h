#pragma once
// The kiosk's sale windows. TFaaVenda (first layout): scanned items with minus and plus, the total, the
// shop's logo or the camera's live picture, the sale recorded while it is open. TFaaVendaModelo2 (second
// layout): product tiles to tap beside the items. Both: "CANCELAR" and "PAGAR".
#include "kiosk/uFuncoesAutoAtendimento.h"
#include "kiosk/ui/uaaJanela.h"

#include <vector>

class QTableWidget;
class QWidget;

class TFaaVendaBase : public TFaaJanela {
  Q_OBJECT
public:
  TFaaVendaBase(const char* nome, QWidget* parent);
  QLabel* lbtitulo;
  QTableWidget* dgListaProduto;
  QLabel* lbTotal;
  QPushButton* btnCancelar;
  QPushButton* btnFinalizar;
  QPushButton* btnSobeLista;
  QPushButton* btnDesceLista;
  // The sale's items read again into the list (by item number), the cursor on codprodutovenda when it
  // is still there.
  void AtualizaItens(int codprodutovenda = 0);
  // The list drawn from the items given and the sale's total: a cancelled item in red, without its values
  // and buttons.
  void MostraItens(const std::vector<TItemAutoAtendimento>& itens, double total, int codprodutovenda = 0);

protected:
  virtual void ItensMudaram(bool vazio) { (void)vazio; }
  virtual bool ComQuantidade() const = 0;
  struct Item {
    int codprodutovenda, sequencia;
    double quantidade;
    bool cancelado;
  };
  Item ItemDaLinha(int linha) const;
  void Menos(int linha);
};

class TFaaVenda final : public TFaaVendaBase {
  Q_OBJECT
public:
  explicit TFaaVenda(QWidget* parent = nullptr);
  QLabel* imgLeiaCodigo;
  QWidget* pnDadosVenda;
  QLabel* imgLogoCliente;
  QWidget* pnCamera;
  QString CodigoBarra;

protected:
  void showEvent(QShowEvent* e) override;
  void done(int r) override;
  void keyPressEvent(QKeyEvent* e) override;
  void ItensMudaram(bool vazio) override;
  bool ComQuantidade() const override { return true; }

private:
  // The shop's logo from the settings row, else the till's own.
  void CarregaLogoCliente();
  bool gravando_ = false;
};

class TFaaVendaModelo2 final : public TFaaVendaBase {
  Q_OBJECT
public:
  explicit TFaaVendaModelo2(QWidget* parent = nullptr);
  QTableWidget* DBCtrlGrid1;
  // The arrows of the item list: the previous and the next item.
  QPushButton* PngSpeedButton1;
  QPushButton* PngSpeedButton2;
  void AtualizaProdutos();

protected:
  void showEvent(QShowEvent* e) override;
  bool ComQuantidade() const override { return false; }
};
