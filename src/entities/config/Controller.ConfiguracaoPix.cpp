/*
 * Fetches one settings entity by making a data-access object, running its query and handing over
 * the first result.
 */
#include "entities/config/Controller.ConfiguracaoPix.h"

using namespace bv;
using T = TConfiguracaoPix;

ibvDAO<T> TController_ConfiguracaoPix::GetDao(db::Connection* conn)
{
  return NewDAO<T>(conn, true);
}

std::unique_ptr<T> TController_ConfiguracaoPix::GetConfiguracao(db::Connection* conn)
{
  auto dao = GetDao(conn);
  // Find has to come before First, which takes its row from this query. No company or key is
  // passed, so the table is expected to hold a single meaningful row.
  dao->Find(1);
  // Ownership moves to the caller here, while dao itself ends with this function.
  return dao->First();
}
