#pragma once
// Purchase items as stock-in operations, and their stock outcome written back.
#include "entities/production/DTO.OperacaoEntrada.h"
#include "entities/production/DTO.OperacaoSaida.h"
#include "entities/production/DTO.ProdutoCompra.h"
#include "persistence/bvDAO.h"

class TController_ProdutoCompra {
public:
  TController_ProdutoCompra() = delete;

  static bv::ibvDAO<TProdutoCompra> GetDao(bv::db::Connection* conn = nullptr);
  // Every field zero when no item has the key.
  static TOperacaoEntrada GetOperacaoEntrada(int32_t codprodutocompra, bv::db::Connection* conn = nullptr);
  // The purchase's items by key; none for the key 0.
  static TOperacoesEntrada GetOperacoesEntrada(int32_t codcompra, bv::db::Connection* conn = nullptr);
  // subiuestoque, codbaixarnoestoque, quantidadebaixar and codproducao of the one item.
  static void AtualizaDadosEstoque(const TOperacaoEntrada& op, bv::db::Connection* conn = nullptr);
};
