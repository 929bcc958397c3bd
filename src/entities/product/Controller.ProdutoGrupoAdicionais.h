#pragma once
// Whether a product offers add-ons, asked after a sale item is registered.
#include "entities/product/DTO.ProdutoGrupoAdicionais.h"
#include "persistence/bvDAO.h"

class TController_ProdutoGrupoAdicionais {
public:
  TController_ProdutoGrupoAdicionais() = delete;

  static bv::ibvDAO<TProdutoGrupoAdicionais> GetDao(bv::db::Connection* conn = nullptr);
  // True when the product has a group, inactive ones included.
  static bool PossuiAdicionais(int32_t codproduto, bv::db::Connection* conn = nullptr);
};
