#pragma once
// The PIX settings row, read whole once at login by the PIX client.
#include "entities/config/DTO.ConfiguracaoPix.h"
#include "persistence/bvDAO.h"

#include <memory>

class TController_ConfiguracaoPix {
public:
  TController_ConfiguracaoPix() = delete;

  static bv::ibvDAO<TConfiguracaoPix> GetDao(bv::db::Connection* conn = nullptr);
  // The first row the database returns (no condition, no ordering), or a blank one (PIX off) when there is
  // none. Owned by the caller.
  static std::unique_ptr<TConfiguracaoPix> GetConfiguracao(bv::db::Connection* conn = nullptr);
};
