#pragma once
// Reads forms of payment by code; the till never writes them. A code without a row is no failure: Get
// answers an empty form (code 0), the flags false, the texts as told.
#include "payment/records/DTO.FormaPagamento.h"
#include "persistence/bvDAO.h"

#include <memory>

class TController_FormaPagamento {
public:
  TController_FormaPagamento() = delete;

  static bv::ibvDAO<TFormaPagamento> GetDao(bv::db::Connection* conn = nullptr);
  static std::unique_ptr<TFormaPagamento> Get(int32_t Codformapagamento, bv::db::Connection* conn = nullptr);
  // The exchange-coupon flag; false for a code without a row.
  static bool GetTroca(int32_t Codformapagamento, bv::db::Connection* conn = nullptr);
  // false for a code of 0 or below without a query.
  static bool GetFormaExcluisivaGrupoClientes(int32_t Codformapagamento, bv::db::Connection* conn = nullptr);
  static int32_t GetCodPlanoContaSaidaRetaguarda(int32_t Codformapagamento, bv::db::Connection* conn = nullptr);
  // Only Chavepix and ExibirQrcodeNaTela filled.
  static std::unique_ptr<TFormaPagamento> GetDadosPix(int32_t Codformapagamento, bv::db::Connection* conn = nullptr);
  // "Forma de Pagamento Não Localizada" for a code without a row.
  static QString GetDescricao(int32_t Codformapagamento, bv::db::Connection* conn = nullptr);
};
