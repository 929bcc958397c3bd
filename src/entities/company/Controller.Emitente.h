#pragma once
// The issuing company, read on every use (no cache). The emitter is the first row joined with its city,
// in order of key, so every till picks the same one when the table holds several.
#include "entities/company/DTO.Emitente.h"
#include "persistence/bvDAO.h"

#include <memory>

class TController_Emitente {
public:
  TController_Emitente() = delete;

  static bv::ibvDAO<TEmitente> GetDao(bv::db::Connection* conn = nullptr);
  // The CNPJ or CPF as stored (punctuation kept); raises a clear error when no emitter with a city is
  // registered.
  static QString GetCnpjCpf(bv::db::Connection* conn = nullptr);
  // The legal name as stored; raises like GetCnpjCpf.
  static QString GetRazaoSocial(bv::db::Connection* conn = nullptr);
  // The whole record, or a blank one when no emitter with a city is registered. Owned by the caller.
  static std::unique_ptr<TEmitente> GetEmitente(bv::db::Connection* conn = nullptr);
};
