#pragma once
// The sale records' hooks.
#include "platform/rtl/bvGancho.h"

#include <QString>

namespace bv::db {
class Connection;
}

namespace bv::venda::ganchos {

// The running program's version text, stamped into venda.versaoapp and produtovenda.versaoapp of a row
// stored without one. Filled by the program start with the main data module's version.
// Filled by: frame (bv::LigaFrame)
inline Gancho<QString()> VersaoApp{"VersaoAppVenda", TUsoGancho::Necessario};

// The employee logged in at the station (0: none), the operator of every sale it makes, whoever's shift
// the sale goes into. Empty or 0: the operator who opened the till's shift.
// Filled by: till (bv::LigaTill)
inline Gancho<int32_t()> OperadorLogado{"OperadorLogadoVenda", TUsoGancho::Opcional};

// The description of a form of payment, for a payment line made from an order's partial payment. Filled by
// the program start with the form-of-payment records. Empty: the partial payment's own description
// (Descformapgto, the form's description when it was taken) is used.
// Filled by: payment/records (bv::LigaPaymentRecords)
inline Gancho<QString(int32_t codformapagamento, db::Connection*)> DescricaoFormaPagamento{
    "DescricaoFormaPagamentoVenda", TUsoGancho::Opcional};

// Queues a dashboard event ("FINALIZACAO", "CANCELAMENTO") for a sale finished or cancelled as a
// non-fiscal order (kind "PEDIDO"). Empty: no event is queued. A failure never reaches the caller.
// Filled by: dashboard (bv::LigaDashboard)
inline Gancho<void(int32_t codvenda, const QString& operacao, const QString& tipo)> EnfileirarVendaPdvDashboard{
    "EnfileirarVendaPdvDashboard", TUsoGancho::Opcional};

} // namespace bv::venda::ganchos
