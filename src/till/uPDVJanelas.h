#pragma once
// The windows the sale routines open through the presenter, with the fields they report back.
#include "platform/ui/bvPresenter.h"

// A window of the sale routines. Indisponivel: set by a presenter that has no such window.
class TPedidoJanelaPDV : public bv::ui::PedidoJanela {
public:
  bool Indisponivel = false;
};

// Shows a window of the sale routines; true when confirmed. A window the program lacks answers "Função Não
// Disponível!" and false (Indisponivel set).
bool MostraJanelaPDV(TPedidoJanelaPDV& janela);

// The seller choice; codvendedor 0 when none was chosen.
class TPedidoSelecionaVendedor final : public TPedidoJanelaPDV {
public:
  QString Janela() const override { return QStringLiteral("TFSelecionaVendedor"); }
  int codvendedor = 0;
};

// The price-list choice of a product; PrecoSelecionado receives the chosen price when confirmed.
class TPedidoSelecionaPrecoProduto final : public TPedidoJanelaPDV {
public:
  QString Janela() const override { return QStringLiteral("TFSelecionaPrecoProduto"); }
  int CodProduto = 0;
  double PrecoSelecionado = 0;
};

// The item-values window: the description shown, quantity and price edited when confirmed.
class TPedidoInformaValoresProduto final : public TPedidoJanelaPDV {
public:
  QString Janela() const override { return QStringLiteral("TFInformaValoresProduto"); }
  QString descricao;
  double quantidade = 0;
  double preco = 0;
};

// "Trocar Pagamento": the payment line of a finished order replaced by one in another form; confirmed when
// the window shut after its "Confirmar".
class TPedidoTrocarPagamentoPDVPedido final : public TPedidoJanelaPDV {
public:
  QString Janela() const override { return QStringLiteral("TFTrocarPagamentoPDVPedido"); }
  int codpgtomovimentoecf = 0;
};

// "Selecione o Responsável" for a sale: the chosen employee (0 none) is written to the sale when confirmed.
class TPedidoSelecionaResponsavel final : public TPedidoJanelaPDV {
public:
  QString Janela() const override { return QStringLiteral("TFSelecionaResponsavel"); }
  int CodVenda = 0;
  int CodFuncionario = -1; // -1: cancelled
};

class TVisualizarVendasRegras;

// "Selecionar Pedido": the sales viewer's list of the station's closed orders, whose rows the window ticks
// and turns into NFC-e.
class TPedidoSelecionarPDVPedido final : public TPedidoJanelaPDV {
public:
  QString Janela() const override { return QStringLiteral("TFSelecionarPDVPedido"); }
  TVisualizarVendasRegras* Lista = nullptr;
};

// A window of the till's commands that belongs to another part of the program (a look-up, an item dialog,
// the sales viewer, a configuration screen), asked by its name; without its handler the presenter
// answers "Função Não Disponível!".
class TPedidoJanelaComando final : public bv::ui::PedidoJanela {
public:
  explicit TPedidoJanelaComando(QString nome) : nome_(std::move(nome)) {}
  QString Janela() const override { return nome_; }
  int CodVenda = 0;   // the sale the window works on (price change, item discount, item check)
  int Sequencia = 0;  // the price change: the item changed, when confirmed
  bool Banco = false; // the configuration screen: the database is reachable

private:
  QString nome_;
};
