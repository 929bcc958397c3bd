#pragma once
// The tax-reform rates in force, from the rate table; one query per call.
#include "fiscal/tax/DTO.RT_Aliquota.h"
#include "persistence/bvDAO.h"

#include <memory>

class TController_RT_Aliquota {
public:
  TController_RT_Aliquota() = delete;
  static bv::ibvDAO<TRT_Aliquota> GetDao(bv::db::Connection* conn = nullptr);
  // The four rates of the row in force on the day of AData for the state and municipality (the most
  // specific place first, then the latest start), or null when none is. A row's last day is inside it.
  static std::unique_ptr<TRT_Aliquota> ObterVigente(TDateTime AData, const QString& AUF, const QString& AMun,
                                                    bv::db::Connection* conn = nullptr);
};
