#pragma once
// Reads of the tax-reform CST table; one query per call, the code compared exactly as passed.
#include "fiscal/tax/DTO.RT_CST.h"
#include "persistence/bvDAO.h"

#include <memory>

class TController_RT_CST {
public:
  TController_RT_CST() = delete;
  static bv::ibvDAO<TRT_CST> GetDao(bv::db::Connection* conn = nullptr);
  // The row of the code, or a new empty entity; never null.
  static std::unique_ptr<TRT_CST> Get(const QString& CST, bv::db::Connection* conn = nullptr);
};
