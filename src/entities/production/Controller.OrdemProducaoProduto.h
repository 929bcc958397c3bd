#pragma once
// Production-order items as stock-out operations, and their production written back.
#include "entities/production/DTO.OrdemProducaoProduto.h"
#include "persistence/bvDAO.h"

class TController_OrdemProducaoProduto {
public:
  TController_OrdemProducaoProduto() = delete;

  static bv::ibvDAO<TOrdemProducaoProduto> GetDao(bv::db::Connection* conn = nullptr);
  // Blank when no item has the key (or its product has no row).
  static TOperacaoSaida GetOperacaoSaida(int32_t codordemproducaoproduto, bv::db::Connection* conn = nullptr);
  static TOperacoesSaida GetOperacoesSaida(int32_t codordemproducao, bv::db::Connection* conn = nullptr);
  // baixouestoque, codproducao and voltouestoque of the one item.
  static void AtualizaDadosEstoque(const TOperacaoSaida& op, bv::db::Connection* conn = nullptr);
};
