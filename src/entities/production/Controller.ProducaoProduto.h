#pragma once
// The component lines of production runs.
#include "entities/production/DTO.ProducaoProduto.h"
#include "persistence/bvDAO.h"

#include <memory>

class TController_ProducaoProduto {
public:
  TController_ProducaoProduto() = delete;

  static bv::ibvDAO<TProducaoProduto> GetDao(bv::db::Connection* conn = nullptr);
  // A new line (Sequencia 0) receives its key.
  static void Salvar(TProducaoProduto& item, bv::db::Connection* conn = nullptr);
  // The run's lines, in the order the database gives them.
  static std::unique_ptr<bv::TObjectList<TProducaoProduto>> GetItens(int32_t codproducao,
                                                                     bv::db::Connection* conn = nullptr);
  static void ExcluirPorProducao(int32_t codproducao, bv::db::Connection* conn = nullptr);
};
