#pragma once
// The windows the order import asks of the presenter.
#include "platform/ui/bvJanelasPedidas.h"

namespace bv::importacao {

// The sales-order import screen (TFImportaPedido), modal.
// Filled by: tables/import/ui (bv::LigaTablesImportUi)
inline bv::ui::JanelaPedida JanelaImportaPedido{"TFImportaPedido"};

class TPedidoImportaPedido final : public bv::ui::PedidoJanela {
public:
  QString Janela() const override { return QStringLiteral("TFImportaPedido"); }
};

// The quick comanda import (TFImportaComanda), modal: a number typed, imported, shown or released.
// Filled by: tables/import/ui (bv::LigaTablesImportUi)
inline bv::ui::JanelaPedida JanelaImportaComanda{"TFImportaComanda"};

class TPedidoImportaComanda final : public bv::ui::PedidoJanela {
public:
  QString Janela() const override { return QStringLiteral("TFImportaComanda"); }
};

// The table and delivery selection screen (TFSelecionaMesaEntrega), modal.
// Filled by: tables/import/ui (bv::LigaTablesImportUi)
inline bv::ui::JanelaPedida JanelaSelecionaMesaEntrega{"TFSelecionaMesaEntrega"};

class TPedidoSelecionaMesaEntrega final : public bv::ui::PedidoJanela {
public:
  QString Janela() const override { return QStringLiteral("TFSelecionaMesaEntrega"); }
};

// A comanda's valid items (TFVisualizarComanda), modal, under its title and total.
// Filled by: tables/import/ui (bv::LigaTablesImportUi)
inline bv::ui::JanelaPedida JanelaVisualizarComanda{"TFVisualizarComanda"};

class TPedidoVisualizarComanda final : public bv::ui::PedidoJanela {
public:
  QString Janela() const override { return QStringLiteral("TFVisualizarComanda"); }
  QString Titulo; // "Produtos da Comanda Nº <typed>"
  QString Total;  // " Total R$ <0.00>"
  int Codpedido = 0;
};

// A table order's items and payments (TFExibeMesa, "Informações Gerais"), modal.
// Filled by: tables/import/ui (bv::LigaTablesImportUi)
inline bv::ui::JanelaPedida JanelaExibeMesa{"TFExibeMesa"};

class TPedidoExibeMesa final : public bv::ui::PedidoJanela {
public:
  QString Janela() const override { return QStringLiteral("TFExibeMesa"); }
  int Codpedido = 0;
};

} // namespace bv::importacao
