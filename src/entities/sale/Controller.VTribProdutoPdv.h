#pragma once
// Reads of the product tax view.
#include "entities/sale/DTO.VTribProdutoPdv.h"
#include "persistence/bvDAO.h"

#include <memory>

class TController_VTribProdutoPdv {
public:
  TController_VTribProdutoPdv() = delete;

  static bv::ibvDAO<TVTribProdutoPdv> GetDao(bv::db::Connection* conn = nullptr);
  // The product's row; a default one (Codcfopsaida 0) when the view has none for it.
  static std::unique_ptr<TVTribProdutoPdv> GetPorProduto(int32_t codproduto,
                                                         bv::db::Connection* conn = nullptr);
  // Whether the tax-rate table (aliquotaecf) has the row of the product's CTI and ICMS rate: the sale's
  // finishing takes the item's unit, NCM and tax codes from it. Cti and Aliquota receive the product's.
  static bool TemAliquotaEcf(int32_t codproduto, QString& Cti, double& Aliquota, bv::db::Connection* conn = nullptr);
};
