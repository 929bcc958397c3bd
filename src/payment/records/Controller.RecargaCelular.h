#pragma once
// Mobile top-up records; the till only stores them.
#include "payment/records/DTO.RecargaCelular.h"
#include "persistence/bvDAO.h"

class TController_RecargaCelular {
public:
  TController_RecargaCelular() = delete;

  static bv::ibvDAO<TRecargaCelular> GetDao(bv::db::Connection* conn = nullptr);
  // Inserts (a new key from the sequence) or updates; the entity carries the stored row after.
  static void Salvar(TRecargaCelular& Recarga, bv::db::Connection* conn = nullptr);
};
