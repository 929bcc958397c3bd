#pragma once
// The cheques of payment lines, stored when the cheque window confirms. Deleting, unlinking and moving
// them with their line's financial rows belongs to the sale records (entities/sale/uVinculosVenda.h).
#include "payment/records/DTO.Cheque.h"
#include "persistence/bvDAO.h"

class TController_Cheque {
public:
  TController_Cheque() = delete;

  static bv::ibvDAO<TCheque> GetDao(bv::db::Connection* conn = nullptr);
  // Inserts (a new key from the sequence) or updates; the entity carries the stored row after.
  static void Salvar(TCheque& Cheque, bv::db::Connection* conn = nullptr);
};
