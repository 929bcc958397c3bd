#pragma once
// The shop's cash book. GravaVendaPDV posts a finished sale: one entry of kind "E" per payment line whose
// form of payment posts to the cash book, at most once per line, each with the running balance of the
// whole book after it. The newest balance is read and the entry written under the table's lock, so two
// stations posting at once never build on the same balance.
#include "entities/sale/DTO.PgtoVenda.h"
#include "entities/till/DTO.LivroCaixa.h"
#include "persistence/bvDAO.h"
#include "platform/rtl/Currency.h"

#include <memory>
#include <vector>

class TController_LivroCaixa {
public:
  TController_LivroCaixa() = delete;

  static bv::ibvDAO<TLivroCaixa> GetDao(bv::db::Connection* conn = nullptr);
  // The entry of the payment line; an empty one (key 0) when there is none. Owned by the caller.
  static std::unique_ptr<TLivroCaixa> GetByPgtoVenda(int32_t Codpgtomovimentoecf, bv::db::Connection* conn = nullptr);
  // The balance of the newest entry; 0 for an empty book.
  static double GetSaldoAcumulado(bv::db::Connection* conn = nullptr);
  // Stores a new entry of a cash movement (its movement, date, amount, text, account, shift, origin) whose
  // running balance is the newest balance plus Movimento (negative for money out), read and written under
  // the table's lock in one unit of work; Entrada carries its key after.
  static void Lanca(TLivroCaixa& Entrada, Currency Movimento, bv::db::Connection* conn = nullptr);
  // Posts the sale's payment lines; a failure is logged and raised, the entries already posted stay.
  // Queries given in `depois` (of the same connection) are opened after the entries are committed, in the
  // same round trip.
  static void GravaVendaPDV(int32_t codvenda, bv::db::Connection* conn = nullptr,
                            const std::vector<bv::db::Query*>& depois = {});
  // An order turned into an NFC-e: its posted entries name the document's number as an NFC-e's ("Nº NF:").
  static void RenomeiaPedidoEmNFCe(int32_t codvenda, bv::db::Connection* conn = nullptr);
  static void ExcluirPorPagamento(int32_t Codpgtomovimentoecf, bv::db::Connection* conn = nullptr);
  static void ExcluirPorPedidoVenda(int32_t CodPedidoVenda, bv::db::Connection* conn = nullptr);
  static void ExcluirPorPedido(int32_t Codpedido, bv::db::Connection* conn = nullptr);
  static void ExcluirPorContasaReceber(int32_t CodContasaReceber, bv::db::Connection* conn = nullptr);
  // The entries of the old payment line now point to the new line and sale.
  static void TransferirPagamento(int32_t CodPgtoNovo, int32_t CodPgtoAntigo, int32_t CodVendaNova,
                                  bv::db::Connection* conn = nullptr);
  // The entries of the line under its sale lose both references.
  static void DesvincularPagamento(const TPgtoVenda& Pagamento, bv::db::Connection* conn = nullptr);
};
