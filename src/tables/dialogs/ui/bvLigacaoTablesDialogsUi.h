#pragma once

namespace bv {

// The order dialogs the payment screen opens: the delivery data of a sale.
void LigaTablesDialogsUi();

} // namespace bv
