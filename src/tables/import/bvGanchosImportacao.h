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

// The table and delivery selection screen (TFSelecionaMesaEntrega), modal.
// Filled by: tables/import/ui (bv::LigaTablesImportUi)
inline bv::ui::JanelaPedida JanelaSelecionaMesaEntrega{"TFSelecionaMesaEntrega"};

class TPedidoSelecionaMesaEntrega final : public bv::ui::PedidoJanela {
public:
  QString Janela() const override { return QStringLiteral("TFSelecionaMesaEntrega"); }
};

} // namespace bv::importacao
