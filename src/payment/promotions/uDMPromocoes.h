#pragma once
// The data modules of the quantity-step, payment-form and ScannTech promotions: each one's statements,
// made once on first use and kept for the run of the program, each prepared on its first run and
// reopened with new parameters on every call (TDMPromocaoPorQuantidade::Reabre).
#include "payment/promotions/uPromocoes.h"
#include "platform/db/Query.h"

#include <memory>
#include <vector>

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

// The payment-form promotions: what the sale's items earn with their forms (:codvenda), the items one
// promotion lowers (:codvenda, :codpromocao), and the promotion's forms (:codpromocao) for the message
// window and, with their change rules and an amount each, for the values window.
class TDmPromocaoPagamento {
public:
  static TDmPromocaoPagamento& DM() { return bv::promocao::ModuloPromocao<TDmPromocaoPagamento>(); }
  bv::db::Query QVerificaPromocao;
  bv::db::Query QItensAplicar;
  bv::db::Query QFormaPagamento;
  bv::db::Query QFormaPagamentoValores;
  // The values window's rows: the promotion's forms in their rank, each amount 0 until typed.
  std::vector<TFormaPromocao> VTFormaPagamentoValores;
  // VTFormaPagamentoValores filled afresh for the promotion.
  void CarregaFormasPagamentoValores(int CodPromocao);
  TDmPromocaoPagamento();
};

// The ScannTech promotions in force, and the sale's items of a promotion's bar codes (:codvenda,
// :codigos, the codes as one JSON array): their quantity and price, and one by one.
class TDMScanntech {
public:
  static TDMScanntech& DM() { return bv::promocao::ModuloPromocao<TDMScanntech>(); }
  bv::db::Query QPromocao;
  bv::db::Query QDadosVenda;
  bv::db::Query QProdutoVenda;
  bv::db::Query QProdutosRatear;
  TDMScanntech();
};
