#pragma once
// The links and recipes of final products, read only.
#include "entities/production/DTO.ProdutoOrigemFinal.h"
#include "persistence/bvDAO.h"

#include <memory>

class TController_ProdutoOrigemFinal {
public:
  TController_ProdutoOrigemFinal() = delete;

  static bv::ibvDAO<TProdutoOrigemFinal> GetDao(bv::db::Connection* conn = nullptr);
  // The product's first link (lowest key); a record with Codprodutoorigem 0 when it has none.
  static std::unique_ptr<TProdutoOrigemFinal> GetVinculo(int32_t codprodutofinal,
                                                         bv::db::Connection* conn = nullptr);
  // Every link of the product, by key: its recipe.
  static std::unique_ptr<bv::TObjectList<TProdutoOrigemFinal>>
  GetComposicao(int32_t codprodutofinal, bv::db::Connection* conn = nullptr);
  static bool PossuiComposicao(int32_t codprodutofinal, bv::db::Connection* conn = nullptr);
};
