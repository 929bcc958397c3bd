#pragma once
// The rows of other records a sale is tied to, read by the sale: the NFC-e status.
// Every value is bound; a key without rows reads as empty.
#include <QString>

#include <cstdint>

namespace bv::db {
class Connection;
}

namespace bv::venda::vinculos {

// The status of the sale's NFC-e row; empty when it has none.
QString StatusNFCe(int32_t codvenda, db::Connection* conn);

} // namespace bv::venda::vinculos
