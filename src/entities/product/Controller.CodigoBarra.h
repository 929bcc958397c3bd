#pragma once
// Reads of the bar codes.
#include "entities/product/DTO.CodigoBarra.h"
#include "persistence/bvDAO.h"

#include <memory>

class TController_CodigoBarra {
public:
  TController_CodigoBarra() = delete;

  // A data-access object on `conn`, or on the default connection when it is null.
  static bv::ibvDAO<TCodigoBarra> GetDao(bv::db::Connection* conn = nullptr);
  // The row whose code is exactly `codigo` (no trimming, case counts) and that names a product; of
  // several, the one the database returns first. A record with Codproduto 0 when none matches. Owned by
  // the caller.
  static std::unique_ptr<TCodigoBarra> GetPorCodigoBarra(const QString& codigo,
                                                         bv::db::Connection* conn = nullptr);
};
