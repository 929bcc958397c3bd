/*
 * Loads one settings entity through a short-lived data-access object, which has to run its query
 * before it is asked for a result.
 */
#include "entities/config/Controller.ConfiguracaoNfce.h"

using namespace bv;
using T = TConfiguracaoNfce;

ibvDAO<T> TController_ConfiguracaoNfce::GetDao(db::Connection* conn)
{
  return NewDAO<T>(conn, true);
}

std::unique_ptr<T> TController_ConfiguracaoNfce::GetConfiguracao(db::Connection* conn)
{
  // A null conn goes straight on to NewDAO; the default connection is picked there, not here.
  auto dao = GetDao(conn);
  dao->Find(1);
  // The entity leaves in its own unique_ptr, so it stays valid after dao is destroyed on return.
  return dao->First();
}
