#pragma once
// The issuing company's fiscal view, read on every use (no cache): the first emitter by key that has a
// city and a registered tax regime.
#include "entities/company/DTO.EmitenteDFe.h"
#include "persistence/bvDAO.h"

#include <memory>

class TController_EmitenteDFe {
public:
  TController_EmitenteDFe() = delete;

  static bv::ibvDAO<TEmitenteDFe> GetDao(bv::db::Connection* conn = nullptr);
  // The tax-regime code (1 Simples Nacional, 2 over the sub-limit, 3 normal, 4 MEI); 0 without an emitter
  // and on MySQL, whose company rows carry no regime code. The company restricts the rows on MySQL only.
  static int32_t GetCrt(int32_t empresa = 0, bv::db::Connection* conn = nullptr);
  // The record, blank without an emitter. Owned by the caller.
  static std::unique_ptr<TEmitenteDFe> GetEmitente(int32_t empresa = 0, bv::db::Connection* conn = nullptr);
};
