#include "entities/config/Controller.ConfiguracaoNfce.h"

#include "frame/uDM1.h"

using namespace bv;

ibvDAO<TConfiguracaoNfce> TController_ConfiguracaoNfce::GetDao()
{
  return NewDAO<TConfiguracaoNfce>(DM1->GetConn(), true);
}

std::unique_ptr<TConfiguracaoNfce> TController_ConfiguracaoNfce::GetConfiguracao()
{
  auto dao = GetDao();
  dao->Find(1);
  return dao->First();
}
