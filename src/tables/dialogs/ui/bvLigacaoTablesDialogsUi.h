#pragma once

namespace bv {

// The order dialogs: the delivery data of a sale (payment screen) and the quantity window of the touch till.
void LigaTablesDialogsUi();

} // namespace bv
