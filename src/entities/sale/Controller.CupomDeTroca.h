#pragma once
// Exchange coupons: read with their item's net value, stored, marked used by a payment line and freed
// again. A coupon is marked used only from a free state, once. The goods a coupon stands for follow it:
// handed in with a used coupon they are back in stock, and a freed coupon takes them out again.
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
  // Every coupon the payment line used is free again, and the goods its use gave back go out of stock
  // again; the line's key stays on it. One transaction (joining the caller's).
  static void LiberarPorPagamento(int32_t Codpgtomovimentoecf, bv::db::Connection* conn = nullptr);
  // Marks the coupon used by the payment line when it is not used yet, and gives its units of the item
  // back to the stock the item took them from (only when the item's stock went out and has not come back):
  // true when it was marked, false when it was already used or has no row. A coupon key of 0 or less marks
  // nothing (false). One transaction (joining the caller's).
  static bool MarcarUtilizado(int32_t Codcupomdetroca, int32_t Codpgtomovimentoecf,
                              bv::db::Connection* conn = nullptr);
};
