/*
 * Defines an empty wiring function, so calling it changes nothing.
 */
#include "backoffice/reports/bvLigacaoBackofficeReports.h"

namespace bv {

void LigaBackofficeReports() {}

} // namespace bv
