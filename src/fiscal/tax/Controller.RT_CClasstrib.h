#pragma once
// Reads of the tax-reform classification table; one query per call, the code compared exactly as passed.
#include "fiscal/tax/DTO.RT_CClasstrib.h"
#include "persistence/bvDAO.h"

#include <memory>

class TController_RT_CClasstrib {
public:
  TController_RT_CClasstrib() = delete;
  static bv::ibvDAO<TRT_CClasstrib> GetDao(bv::db::Connection* conn = nullptr);
  static std::unique_ptr<TRT_CClasstrib> Get(const QString& cclasstrib, bv::db::Connection* conn = nullptr);
  // Reads the one column; false when the code has no row.
  static bool ExigeTribRegular(const QString& cclasstrib, bv::db::Connection* conn = nullptr);
};
