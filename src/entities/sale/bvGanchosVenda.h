#pragma once
// The sale records' hooks.
#include "platform/rtl/bvGancho.h"

#include <QString>
#include <cstdint>

namespace bv::db {
class Connection;
}

namespace bv::venda::ganchos {

// The running program's version text, stamped into venda.versaoapp and produtovenda.versaoapp of a row
// stored without one. Filled by the program start with the main data module's version.
inline Gancho<QString()> VersaoApp{"VersaoAppVenda", TUsoGancho::Necessario};

// A step line of the performance measurement an outer caller opened. Empty: no line is written.
inline Gancho<void(const QString& Etapa)> MarcaDesempenho{"MarcaDesempenhoVenda", TUsoGancho::Opcional};

// Gives back the stock of one sale item that was taken out and not given back yet (the stock facade's
// VoltaItem of a sale item, on the connection given). Empty: an item whose stock was taken out cannot be
// cancelled with its main item (the cancellation raises and changes nothing).
inline Gancho<void(int32_t Sequencia, bool LimpaDadosEstoque, db::Connection* conn)> VoltaItemEstoque{
    "VoltaItemEstoqueVenda", TUsoGancho::Opcional};

} // namespace bv::venda::ganchos
