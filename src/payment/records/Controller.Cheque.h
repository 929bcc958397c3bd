#pragma once
// The cheques of payment lines (stored through the payment module's cheque dataset), deleted, unlinked or moved
// with their line's financial rows: the sale controller's cheque steps (its hooks, filled by
// bv::LigaPaymentRecords), run on its connection in the same transaction as the line's other rows.
#include "entities/sale/DTO.PgtoVenda.h"
#include "payment/records/DTO.Cheque.h"
#include "persistence/bvDAO.h"

class TController_Cheque {
public:
  TController_Cheque() = delete;

  static bv::ibvDAO<TCheque> GetDao(bv::db::Connection* conn = nullptr);
  // The cheques of the line under its sale (both must match): deleted, or both links set to null.
  static void ExcluirPorPagamento(const TPgtoVenda& Pagamento, bv::db::Connection* conn = nullptr);
  static void DesvincularPagamento(const TPgtoVenda& Pagamento, bv::db::Connection* conn = nullptr);
  // The cheques of the old line, whatever sale they are on, moved to the new line and sale.
  static void TransferirPagamento(int32_t CodPgtoNovo, int32_t CodPgtoAntigo, int32_t CodVendaNova,
                                  bv::db::Connection* conn = nullptr);
};
