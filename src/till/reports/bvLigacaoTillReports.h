#pragma once

namespace bv {
// Fills the till's hooks of the sale printouts, the on-demand documents and the shift reports.
void LigaTillReports();
} // namespace bv
