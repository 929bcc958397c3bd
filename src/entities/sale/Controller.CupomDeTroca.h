#pragma once
// Exchange coupons: read with their item's net value, stored, marked used by a payment line and freed
// again. A coupon is marked used only from a free state, once.
#include "entities/sale/DTO.CupomDeTroca.h"
#include "persistence/bvDAO.h"

#include <memory>

class TController_CupomDeTroca {
public:
  TController_CupomDeTroca() = delete;

  static bv::ibvDAO<TCupomDeTroca> GetDao(bv::db::Connection* conn = nullptr);
  // The coupon with its item and product; a blank one (key 0) when none is found. Owned by the caller.
  static std::unique_ptr<TCupomDeTroca> Get(int32_t Codcupomdetroca, bv::db::Connection* conn = nullptr);
  // Inserts (a new key from the sequence) or updates; the coupon carries the stored row after.
  static void Salvar(TCupomDeTroca& Cupom, bv::db::Connection* conn = nullptr);
  // Every coupon the payment line used is free again; the line's key stays on it.
  static void LiberarPorPagamento(int32_t Codpgtomovimentoecf, bv::db::Connection* conn = nullptr);
  // Marks the coupon used by the payment line when it is not used yet: true when it was marked, false
  // when it was already used or has no row. A coupon key of 0 or less marks nothing (false).
  static bool MarcarUtilizado(int32_t Codcupomdetroca, int32_t Codpgtomovimentoecf,
                              bv::db::Connection* conn = nullptr);
};
