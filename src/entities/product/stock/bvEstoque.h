#pragma once
// The one entry to the stock operations: a fresh facade per operation, whose four parts share one
// production part. Nothing is kept between calls; every operation reads the database afresh.
#include "entities/product/stock/bvEstoque.Entrada.h"
#include "entities/product/stock/bvEstoque.OrdemProducao.h"
#include "entities/product/stock/bvEstoque.Saida.h"

class ibvEstoque {
public:
  virtual ~ibvEstoque() = default;
  virtual std::shared_ptr<ibvEstoqueEntrada> Entrada() = 0;
  virtual std::shared_ptr<ibvEstoqueSaida> Saida() = 0;
  virtual std::shared_ptr<ibvEstoqueOrdemProducao> OrdemProducao() = 0;
  virtual std::shared_ptr<ibvEstoqueProducao> Producao() = 0;
};

class TbvEstoque {
public:
  TbvEstoque() = delete;
  // A new facade working on the connection given, or on the default one.
  static std::shared_ptr<ibvEstoque> New(bv::db::Connection* conn = nullptr);
};
