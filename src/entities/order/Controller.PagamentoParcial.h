#pragma once
// Storing a partial payment of a table order or a delivery.
#include "entities/order/DTO.PagamentoParcial.h"
#include "persistence/bvDAO.h"

class TController_PagamentoParcial {
public:
  TController_PagamentoParcial() = delete;

  static bv::ibvDAO<TPagamentoParcial> GetDao(bv::db::Connection* conn = nullptr);
  // Updates the row of the payment's key, or inserts a new one (key from the table's sequence); the record
  // is reloaded from the stored row, so a new payment carries its key afterwards.
  static void Salvar(TPagamentoParcial& PagamentoParcial, bv::db::Connection* conn = nullptr);
};
