#pragma once
// What the promotion kinds share inside this folder.
#include "persistence/bvConexao.h"
#include "platform/db/Query.h"
#include "platform/ui/bvPresenter.h"


namespace bv::promocao {

// A data module's statement reopened on the default connection, with :codvenda bound when not 0.
db::Query& Consulta(db::Query& q, int codvenda);
// A quantity as the grids show it: up to 4 decimals, no trailing zeros.
QString Numero(double v);
// The window asked of the presenter; true when confirmed.
bool Mostra(bv::ui::PedidoJanela& janela);

} // namespace bv::promocao
