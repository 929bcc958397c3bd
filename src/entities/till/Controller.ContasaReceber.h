#pragma once
// Receivable instalments: stored, deleted, followed by their payment line and sale, and reopened. Each
// operation that writes several rows runs in one transaction.
#include "entities/sale/DTO.PgtoVenda.h"
#include "entities/till/DTO.ContasaReceber.h"
#include "persistence/bvDAO.h"
#include "platform/rtl/Exceptions.h"

#include <QList>

#include <memory>

// A reopening refused, with the sentence that tells the operator why (another till changed the
// instalment, a later settlement took what this one left, or its settlement cannot be told apart);
// nothing of it was written.
class EReaberturaRecusada : public bv::Exception {
public:
  using Exception::Exception;
};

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
  // Opens a settled instalment again ("0", everything its settlement linked removed); Tipo "1" marks it
  // reopened by itself, "2" within its settlement group. A settlement that left a remainder is undone
  // whole, its remainder removed; a settlement in full reopens instalment by instalment. Refused
  // (EReaberturaRecusada) when the instalment is no longer settled, when a later settlement took the
  // remainder (the sentence names the settlement to reopen first), or when it was settled with a
  // remainder before settlements were grouped and its settlement cannot be told apart. All or nothing;
  // the keys reopened, none for a key without a row.
  static QList<int32_t> ReabrirParcela(int32_t Codcontasarecebeer, const QString& Tipo,
                                       bv::db::Connection* conn = nullptr);
  // Every settlement or reopening of a customer's instalments at the till takes this lock first in its
  // transaction, so two tills on one customer's instalments run one after the other and the second reads
  // what the first left.
  static void TravaCliente(int32_t Codcliente, bv::db::Connection* conn = nullptr);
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
