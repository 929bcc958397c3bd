#pragma once
// Reads of the product record; nothing here writes a product. Every look-up returns a record owned by the
// caller: the first row the database returns, or a record with Codproduto 0 when none matches.
#include "entities/product/DTO.Produto.h"
#include "persistence/DTO.CampoValor.h"
#include "persistence/bvDAO.h"

#include <QHash>

#include <memory>

// A product's tax-reform classification codes, trimmed; empty where the column is null.
struct TCClassTribProduto {
  QString Nfe;
  QString Nfce;
};

class TController_Produto {
public:
  TController_Produto() = delete;

  // A data-access object on `conn`, or on the default connection when it is null.
  static bv::ibvDAO<TProduto> GetDao(bv::db::Connection* conn = nullptr);
  // By product code; on the cloud side within the company (0: any).
  static std::unique_ptr<TProduto> GetProduto(int32_t codproduto, int32_t empresaId = 0,
                                              bv::db::Connection* conn = nullptr);
  static std::unique_ptr<TProduto> GetPorCodAlternativoA(const QString& codigo, bv::db::Connection* conn = nullptr);
  static std::unique_ptr<TProduto> GetPorCodAlternativoB(const QString& codigo, bv::db::Connection* conn = nullptr);
  static std::unique_ptr<TProduto> GetPorCodAlternativoC(const QString& codigo, bv::db::Connection* conn = nullptr);
  static std::unique_ptr<TProduto> GetPorDescricao(const QString& texto, bv::TCVWhere w,
                                                   bv::db::Connection* conn = nullptr);
  // A typed or scanned text to a product, trying in turn, as the settings row enables them: the
  // description, the product code (CodigoDoTexto), the bar code and the alternative codes A, B, C.
  static std::unique_ptr<TProduto> LocalizaProduto(const QString& texto, bv::db::Connection* conn = nullptr);
  // The classification codes of every product of a sale, by product code.
  static QHash<int32_t, TCClassTribProduto> GetCClassTribVenda(int32_t codvenda, bv::db::Connection* conn = nullptr);
  // The same codes from the rows of q, a statement that selects codproduto, cclasstrib_nfe and
  // cclasstrib_nfce as GetCClassTribVenda's does.
  static QHash<int32_t, TCClassTribProduto> CClassTribDasLinhas(bv::db::Query& q);

  // The product code a typed text stands for: optional blanks, an optional sign, then decimal digits or
  // hexadecimal ones after "$", "x", "X", "0x" or "0X", within 32 bits; 0 for anything else.
  static int32_t CodigoDoTexto(const QString& texto);
};
