#pragma once
// What the promotion kinds share inside this folder.
#include "persistence/bvConexao.h"
#include "platform/db/Query.h"
#include "platform/ui/bvPresenter.h"

#include <memory>

namespace bv::promocao {

// The statement opened on the default connection, with :codvenda bound when not 0.
std::unique_ptr<db::Query> Consulta(const char* sql, int codvenda);
// A quantity as the grids show it: up to 4 decimals, no trailing zeros.
QString Numero(double v);
// The window asked of the presenter; true when confirmed.
bool Mostra(bv::ui::PedidoJanela& janela);

} // namespace bv::promocao
