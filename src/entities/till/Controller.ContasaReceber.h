#pragma once
// Receivable instalments: stored, deleted, followed by their payment line and sale, and reopened. Each
// operation that writes several rows runs in one transaction.
#include "entities/sale/DTO.PgtoVenda.h"
#include "entities/till/DTO.ContasaReceber.h"
#include "persistence/bvDAO.h"

#include <memory>

class TController_ContasaReceber {
public:
  TController_ContasaReceber() = delete;

  static bv::ibvDAO<TContasaReceber> GetDao(bv::db::Connection* conn = nullptr);
  // Inserts (a new key from the sequence) or updates; the entity carries the stored row after.
  static void Salvar(TContasaReceber& Conta, bv::db::Connection* conn = nullptr);
  static void Excluir(int32_t Codcontasarecebeer, bv::db::Connection* conn = nullptr);
  // The instalment, or an empty one (key 0). Owned by the caller.
  static std::unique_ptr<TContasaReceber> GetContaReceber(int32_t Codcontasarecebeer, bv::db::Connection* conn = nullptr);
  // The remainder rows a partial settlement of the instalment created.
  static std::unique_ptr<bv::TObjectList<TContasaReceber>> GetRestos(int32_t Codcontasarecebeer,
                                                                     bv::db::Connection* conn = nullptr);
  static void ExcluirMovimentoPlanoConta(int32_t Codcontasarecebeer, bv::db::Connection* conn = nullptr);
  static void ExcluirLivroCaixaBanco(int32_t Codcontasarecebeer, bv::db::Connection* conn = nullptr);
  static void ExcluirPgtoContasAReceber(int32_t Codcontasarecebeer, bv::db::Connection* conn = nullptr);
  static void ExcluirReciboQuitacao(int32_t Codcontasarecebeer, bv::db::Connection* conn = nullptr);
  // Opens a settled instalment again ("0", remainder rows and everything the settlement linked removed);
  // Tipo "1" marks it reopened by itself, "2" within its settlement group. All or nothing.
  static void ReabrirParcela(int32_t Codcontasarecebeer, const QString& Tipo, bv::db::Connection* conn = nullptr);
  // The rows of the payment line under its sale (both must match).
  static void ExcluirPorPagamento(const TPgtoVenda& Pagamento, bv::db::Connection* conn = nullptr);
  static void DesvincularPagamento(const TPgtoVenda& Pagamento, bv::db::Connection* conn = nullptr);
  static void TransferirPagamento(int32_t CodPgtoNovo, int32_t CodPgtoAntigo, int32_t CodVendaNova,
                                  bv::db::Connection* conn = nullptr);
  static bool ExistePorPedidoVenda(int32_t Codpedidovenda, bv::db::Connection* conn = nullptr);
  static bool ExistePorPgtoPedidoVenda(int32_t CodPgtoPedidoVenda, bv::db::Connection* conn = nullptr);
  // Moves the order-sale's rows (only its payment's when that key is above 0) onto the sale's line.
  static void VincularVenda(int32_t Codpedidovenda, int32_t CodPgtoPedidoVenda, int32_t Codpgtomovimentoecf,
                            int32_t Codvenda, bv::db::Connection* conn = nullptr);
  // What a customer owes, as an SQL expression of one value (0 when nothing) for the customer whose key is
  // the outer query's column `Cliente` ("c.codcliente"): the value of each of his instalments still open
  // (a row of before the open state was kept counts as open) with nothing received, once. An instalment a
  // partial settlement closed is owed through its remainder row, so it no longer counts itself; a reopened
  // one counts again.
  static QString SqlEmAberto(const QString& Cliente);
};
