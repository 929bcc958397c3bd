#pragma once
// The fiscal operation codes: a code's key, created when missing, and whether it moves stock.
#include "entities/product/DTO.Cfop.h"
#include "persistence/bvDAO.h"

class TController_CFOP {
public:
  TController_CFOP() = delete;

  static bv::ibvDAO<TCfop> GetDao(bv::db::Connection* conn = nullptr);
  // The key of the row of a four-digit CFOP ("5102", also "05102"), inserted when there is none; two
  // tills asking at once get the same row. Raises bv::Exception for any other text, inserting nothing.
  static int32_t GetCodCfop(const QString& codigo, bv::db::Connection* conn = nullptr);
  // False for the key 0 without a query; raises bv::Exception for a key without a row.
  static bool NaoAlteraEstoque(int32_t codcfop, bv::db::Connection* conn = nullptr);
  // The message of that error.
  static QString SemCfop(int32_t codcfop);
};
