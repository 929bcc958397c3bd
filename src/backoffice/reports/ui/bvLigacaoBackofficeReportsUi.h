#pragma once
// The user reports' windows: the report list of a back-office list's "Relatório" button.
namespace bv {
void LigaBackofficeReportsUi();
}
