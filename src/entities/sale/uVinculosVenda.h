#pragma once
// The rows of other records a sale is tied to, read and written by their sale or payment line: cheques,
// the NFC-e status, deliveries, table and comanda orders, order-sales, and the products an order holds.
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

// The delivery, order-sale (also numeronfecf) and table orders of the sale no longer point at it.
void DesvinculaEntrega(int32_t codvenda, db::Connection* conn);
void DesvinculaPedidoVenda(int32_t codvenda, db::Connection* conn);
void DesvinculaMesa(int32_t codvenda, db::Connection* conn);

// The distinct products of an order's valid items ("Válido"), of a delivery's items not cancelled, and of
// an order-sale's items, in product order.
QList<int32_t> CodProdutosPedido(int32_t codpedido, db::Connection* conn);
QList<int32_t> CodProdutosEntrega(int32_t codentrega, db::Connection* conn);
QList<int32_t> CodProdutosPedidoVenda(int32_t codpedidovenda, db::Connection* conn);

} // namespace bv::venda::vinculos
