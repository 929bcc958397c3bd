#pragma once
// The NFC-e settings row, read whole on every use (no cache).
//
// The model of a controller: static members only, GetDao on the connection given or the default one, and
// each read or write naming its columns by member, never by a column text.
#include "entities/config/DTO.ConfiguracaoNfce.h"
#include "persistence/bvDAO.h"

#include <memory>

class TController_ConfiguracaoNfce {
public:
  TController_ConfiguracaoNfce() = delete;

  // A data-access object on `conn`, or on the default connection when it is null.
  static bv::ibvDAO<TConfiguracaoNfce> GetDao(bv::db::Connection* conn = nullptr);
  // Every mapped column of the first row; a new entity with defaults when the table is empty. Owned by
  // the caller.
  static std::unique_ptr<TConfiguracaoNfce> GetConfiguracao(bv::db::Connection* conn = nullptr);
};
