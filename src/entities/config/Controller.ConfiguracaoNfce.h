#pragma once
// The NFC-e settings row, read whole on every use (no cache).
#include "entities/config/DTO.ConfiguracaoNfce.h"
#include "persistence/bvDAO.h"

#include <memory>

class TController_ConfiguracaoNfce {
public:
  TController_ConfiguracaoNfce() = delete;

  static bv::ibvDAO<TConfiguracaoNfce> GetDao();
  // Every mapped column of the first row; a new entity with defaults when the table is empty. Owned by
  // the caller.
  static std::unique_ptr<TConfiguracaoNfce> GetConfiguracao();
};
