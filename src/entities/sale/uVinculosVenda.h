#pragma once
// The rows of other records a sale is tied to, read and written by their sale or payment line: cheques,
// the NFC-e status and the products an order-sale holds.
// Every value is bound; a key without rows changes nothing and reads as empty.
#include "entities/sale/DTO.PgtoVenda.h"

#include <QList>
#include <QString>

namespace bv::db {
class Connection;
}

namespace bv::venda::vinculos {

// Cheques of the payment line under its sale (both must match): deleted, or detached (both NULL).
void ExcluirChequesPorPagamento(const TPgtoVenda& Pagamento, db::Connection* conn);
void DesvincularCheques(const TPgtoVenda& Pagamento, db::Connection* conn);
// The cheques of the old line, whatever their sale, now belong to the new line and sale.
void TransferirCheques(int32_t CodPgtoNovo, int32_t CodPgtoAntigo, int32_t CodVendaNova, db::Connection* conn);

// The status of the sale's NFC-e row; empty when it has none.
QString StatusNFCe(int32_t codvenda, db::Connection* conn);

} // namespace bv::venda::vinculos
