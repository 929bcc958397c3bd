#pragma once
// The quantity promotions' data module: its four statements, made once on first use and kept for the run
// of the program, each prepared on its first run and reopened with new parameters on every call.
#include "platform/db/Query.h"

class TDMPromocaoPorQuantidade {
public:
  // The program's module, made on first use.
  static TDMPromocaoPorQuantidade& DM();
  TDMPromocaoPorQuantidade(const TDMPromocaoPorQuantidade&) = delete;
  TDMPromocaoPorQuantidade& operator=(const TDMPromocaoPorQuantidade&) = delete;

  // The sale's products in quantity promotions in force for its customer (:codvenda, :porfp).
  bv::db::Query QProdutos;
  // Per payment-tied promotion, the discount its products make available (:codvenda).
  bv::db::Query QDisponivelPorFormaPagamento;
  // The alert's rows: the products of the promotions not tied to forms of payment (:codvenda).
  bv::db::Query QAlertaPromocaoPorQuantidade;
  // A promotion's forms of payment (:codpromocao).
  bv::db::Query QFormaPagamento;

  // q closed and on the working connection, ready for its parameters.
  static bv::db::Query& Reabre(bv::db::Query& q);
  // The statement of a promotion's forms of payment (codpagamento, descricao, by name), for each module that
  // lists them.
  static const char* SqlFormaPagamento();

private:
  TDMPromocaoPorQuantidade();
};
