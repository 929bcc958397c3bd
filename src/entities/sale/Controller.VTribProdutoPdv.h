#pragma once
// Reads of the product tax view.
#include "entities/sale/DTO.VTribProdutoPdv.h"
#include "persistence/bvDAO.h"

#include <memory>

namespace bv::db {
class Query;
}

// What the fiscal check of a product for the till reads: its tax row (a default one, Codcfopsaida 0, when
// the view has none) and whether the tax-rate table has the row of its CTI and ICMS rate (with those two).
struct TFiscalProdutoPdv {
  std::unique_ptr<TVTribProdutoPdv> Tributacao = std::make_unique<TVTribProdutoPdv>();
  bool TemAliquotaEcf = false;
  QString Cti;
  double Aliquota = 0;
  // The product's description and value-added margin (PostgreSQL; 0 elsewhere).
  QString Descricao;
  double Mva = 0;
};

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
  // Both reads above in one statement.
  static TFiscalProdutoPdv LeFiscal(int32_t codproduto, bv::db::Connection* conn = nullptr);
  // That statement as part of a caller's own (PostgreSQL): a relation of one row for the product of the
  // parameter :codproduto_fiscal, to be joined as "cross join lateral (<text>) alias"; its columns are the
  // view's and those named "fiscal_*". FiscalDe reads them back from the caller's current row.
  static QString SqlFiscal();
  static TFiscalProdutoPdv FiscalDe(bv::db::Query& q);
};
