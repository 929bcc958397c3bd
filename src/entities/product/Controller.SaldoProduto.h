#pragma once
// The stock balance of a product, kept in produto.quantidade at 4 places (ABNT rounding). A raise or a
// lowering is one update of the row, so two tills moving the same product never lose a movement.
#include "entities/product/DTO.SaldoProduto.h"
#include "persistence/bvDAO.h"

#include <memory>

class TController_SaldoProduto {
public:
  TController_SaldoProduto() = delete;

  static bv::ibvDAO<TSaldoProduto> GetDao(bv::db::Connection* conn = nullptr);
  // The product's balance row; a record with Codproduto 0 when there is none. Owned by the caller.
  static std::unique_ptr<TSaldoProduto> GetSaldo(int32_t codproduto, bv::db::Connection* conn = nullptr);
  // Raises bv::Exception when there is no such product.
  static TTipoProduto GetTipoProduto(int32_t codproduto, bv::db::Connection* conn = nullptr);
  // Move the balance by the quantity rounded to 4 places and return the new balance; a missing product
  // raises bv::Exception and writes nothing. Neither checks the result: a balance may go negative.
  static double SobeQuantidade(int32_t codproduto, double quantidade, bv::db::Connection* conn = nullptr);
  static double BaixaQuantidade(int32_t codproduto, double quantidade, bv::db::Connection* conn = nullptr);
};
