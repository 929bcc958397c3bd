#pragma once
// The user reports' windows: the report list of every back-office list's "Relatório" button, and the
// printing of a search window's grid.
namespace bv {
void LigaBackofficeReportsUi();
}
