#pragma once
// The data modules of the quantity-step, payment-form and ScannTech promotions: each one's statements,
// made once on first use and kept for the run of the program, each prepared on its first run and
// reopened with new parameters on every call (TDMPromocaoPorQuantidade::Reabre).
#include "platform/db/Query.h"

#include <memory>

namespace bv::promocao {

// The one module of its kind, made on first use.
template <class T>
T& ModuloPromocao()
{
  static const std::unique_ptr<T> dm(new T());
  return *dm;
}

} // namespace bv::promocao

// The sale's products whose sold quantity reaches their promotion's step (:codvenda).
class TDMPromocaoDescQtd {
public:
  static TDMPromocaoDescQtd& DM() { return bv::promocao::ModuloPromocao<TDMPromocaoDescQtd>(); }
  bv::db::Query QProdutosAplicar;
  TDMPromocaoDescQtd();
};

// The grouped promotions whose products' summed quantity reaches the step (:codvenda).
class TDMPromocaoDescQtdGrupo {
public:
  static TDMPromocaoDescQtdGrupo& DM() { return bv::promocao::ModuloPromocao<TDMPromocaoDescQtdGrupo>(); }
  bv::db::Query QProdutosAplicar;
  TDMPromocaoDescQtdGrupo();
};

// The payment-form promotions: what the sale's items earn with their forms (:codvenda) and the items one
// promotion lowers (:codvenda, :codpromocao).
class TDmPromocaoPagamento {
public:
  static TDmPromocaoPagamento& DM() { return bv::promocao::ModuloPromocao<TDmPromocaoPagamento>(); }
  bv::db::Query QVerificaPromocao;
  bv::db::Query QItensAplicar;
  TDmPromocaoPagamento();
};

// The ScannTech promotions in force, and the sale's items of a promotion's bar codes (:codvenda,
// :codigos, the codes as one JSON array): their quantity and price, and one by one.
class TDMScanntech {
public:
  static TDMScanntech& DM() { return bv::promocao::ModuloPromocao<TDMScanntech>(); }
  bv::db::Query QPromocao;
  bv::db::Query QProdutoVenda;
  bv::db::Query QProdutosRatear;
  TDMScanntech();
};
