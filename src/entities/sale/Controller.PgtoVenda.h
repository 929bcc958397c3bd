#pragma once
// The payment lines of a sale: read, counted, summed and stored. A missing line or sale is no failure:
// Get answers a blank line (key 0), counts and sums 0, lists are empty. Cancelled lines count nowhere.
#include "entities/sale/DTO.PgtoVenda.h"
#include "persistence/bvDAO.h"

#include <memory>

class TController_PgtoVenda {
public:
  TController_PgtoVenda() = delete;

  static bv::ibvDAO<TPgtoVenda> GetDao(bv::db::Connection* conn = nullptr);
  static std::unique_ptr<TPgtoVenda> Get(int32_t Codpgtomovimentoecf, bv::db::Connection* conn = nullptr);
  // Lines of the sale paid on account or by cheque.
  static int PossuiPrazoOuCheque(int32_t codvenda, bv::db::Connection* conn = nullptr);
  static int PossuiPagamento(int32_t codvenda, bv::db::Connection* conn = nullptr);
  // The find of GetPagamentos, not run yet (for a TFindJunto).
  static bv::ibvDAO<TPgtoVenda> DaoPagamentos(int32_t codvenda, bool IncluirCancelados, bv::db::Connection* conn = nullptr);
  static std::unique_ptr<bv::TObjectList<TPgtoVenda>> GetPagamentos(int32_t codvenda, bool IncluirCancelados,
                                                                    bv::db::Connection* conn = nullptr);
  // Sum of the amounts handed over, not rounded.
  static double GetTotalPago(int32_t codvenda, bv::db::Connection* conn = nullptr);
  // Amounts handed over less the change, to 2 decimals (ABNT), summed exactly.
  static double GetTotalLiquido(int32_t codvenda, bv::db::Connection* conn = nullptr);
  // Inserts or updates the line; a new line (key 0) takes its key from the sequence and carries it after.
  static void Salvar(TPgtoVenda& Pagamento, bv::db::Connection* conn = nullptr);
  // After a change of the sale's NFC-e status: the sale marked not synchronised, then its stock taken
  // out when the status is final. Nothing for 0 or less. Status: the NFC-e row's status as the caller
  // has just stored it in its transaction; null reads it. EstoqueMovido: every active item was seen
  // moved out of stock during this issue, so none is read.
  static void AtualizaVendaAposNFCe(int32_t codvenda, bv::db::Connection* conn = nullptr,
                                    const QString* Status = nullptr, bool EstoqueMovido = false);
};
