#pragma once
// The batches sold with a sale item: listed for the NFC-e's traceability entries, and cancelled with
// their quantity given back to the batch when the item's stock is given back.
#include "entities/product/DTO.LoteProdutoVendaNF.h"
#include "persistence/bvDAO.h"

#include <memory>

class TController_LoteProdutoVendaNF {
public:
  TController_LoteProdutoVendaNF() = delete;

  static bv::ibvDAO<TLoteProdutoVendaNF> GetDao(bv::db::Connection* conn = nullptr);
  // The live batches of item `sequencia` of sale `codvenda`, in the order recorded. Sale and sales-order
  // items are keyed in different tables, so the item key alone could name a batch of another document.
  static std::unique_ptr<bv::TObjectList<TLoteProdutoVendaNF>>
  GetLotesItem(int32_t codvenda, int32_t sequencia, bv::db::Connection* conn = nullptr);
  // The live batches of every item of sale `codvenda`, in the order recorded.
  // The find of GetLotesVenda, not run yet (for a TFindJunto).
  static bv::ibvDAO<TLoteProdutoVendaNF> DaoLotesVenda(int32_t codvenda, bv::db::Connection* conn = nullptr);
  static std::unique_ptr<bv::TObjectList<TLoteProdutoVendaNF>> GetLotesVenda(int32_t codvenda,
                                                                          bv::db::Connection* conn = nullptr);
  // Cancels the sold batch (its row locked first, so two tills cancelling it at once give back once) and,
  // unless its units went back before (voltouestoque), gives its quantity back to its batch
  // (VoltaQuantidadeLote); the row says it gave back only when it has a batch and the give-back ran. True
  // when the row's units had not gone back before this call.
  static bool CancelaLoteProdutoVenda(int32_t codloteprodutovendanf, bv::db::Connection* conn = nullptr);
  // The batch's balance lowered by `quantidade` in one relative statement (it may go below zero; a batch
  // without a balance counts from 0), so tills taking the same batch at once never overwrite each other. Database errors reach the caller.
  static void BaixaQuantidadeLote(int32_t codloteproduto, double quantidade, bv::db::Connection* conn = nullptr);
  // The batch's balance raised by `quantidade` in one relative statement; false when the statement failed
  // (its work undone, the error not raised).
  static bool VoltaQuantidadeLote(int32_t codloteproduto, double quantidade, bv::db::Connection* conn = nullptr);
  // Records `qlote` of batch `codloteproduto` sold with item `sequencia` of sale `codvenda` (or of the sales
  // order `codpedidovenda`, codvenda 0) after lowering the batch's balance by it (BaixaQuantidadeLote), in
  // one unit of work; the row carries the batch's number, date of manufacture (its purchase date, as the
  // NFC-e takes it) and expiry. The new row's key, 0 when the batch does not exist.
  static int32_t GravaLoteVendido(int32_t codproduto, int32_t codvenda, int32_t codpedidovenda, int32_t sequencia,
                                  int32_t codloteproduto, double qlote, bv::db::Connection* conn = nullptr);
};
