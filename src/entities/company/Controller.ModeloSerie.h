#pragma once
// Numbering of the fiscal series and of the order series. Every number is taken or given back in one
// statement on the series row, so tills sharing a series never get the same number. A sale inserted with
// a series takes its number from the database as it is inserted; GetNumeroInicioNF only shows the next
// one.
#include "entities/company/DTO.ModeloSerie.h"
#include "persistence/bvDAO.h"

#include <memory>

class TController_ModeloSerie {
public:
  TController_ModeloSerie() = delete;

  static bv::ibvDAO<TModeloSerie> GetDao(bv::db::Connection* conn = nullptr);
  // The number the next document of the series takes; raises when the series does not exist.
  static int32_t GetNumeroInicioNF(int32_t codModeloSerie, bv::db::Connection* conn = nullptr);
  // Takes the next number of the series and returns it (the series then holds it plus one); raises and
  // writes nothing when the series does not exist.
  static int32_t IncrementaNumero(int32_t codModeloSerie, bv::db::Connection* conn = nullptr);
  // Gives `numero` back to the series when it is still the last number taken there and is at least 1
  // (the series then holds `numero` again); false when another number was taken since. Raises and writes
  // nothing when the series does not exist.
  static bool DecrementaNumero(int32_t codModeloSerie, int32_t numero, bv::db::Connection* conn = nullptr);
  // The key of the order series, created (numbered from 1) when there is none; the lowest key when there
  // are several.
  static int32_t GetCodModelo0(bv::db::Connection* conn = nullptr);
  // Takes the next number of the order series and returns it.
  static int32_t ProximoNumeroModelo0(bv::db::Connection* conn = nullptr);
  // The series row, or a blank one (key 0) when there is none. Owned by the caller.
  static std::unique_ptr<TModeloSerie> GetModeloSerie(int32_t codModeloSerie,
                                                      bv::db::Connection* conn = nullptr);
};
