#pragma once
// The add-ons' data module: the add-on groups of a main product and the options of one group, made once on
// first use (CriaDMAdicionaisProduto) and kept for the run of the program, each statement prepared on its
// first run and reopened for each window.
#include "platform/db/Query.h"

class TDMAdicionaisProduto {
public:
  TDMAdicionaisProduto();
  TDMAdicionaisProduto(const TDMAdicionaisProduto&) = delete;
  TDMAdicionaisProduto& operator=(const TDMAdicionaisProduto&) = delete;

  // The main product's add-on groups with at least one active product, by position then group name
  // (:codproduto).
  bv::db::Query QGrupos;
  // The active products of one group row, by position then description; free groups' at price 0
  // (:codprodutogrupoadicionais).
  bv::db::Query QItens;
};

// The program's module; null until CriaDMAdicionaisProduto (uFuncoesModuloAdicionaisProduto.h).
extern TDMAdicionaisProduto* DMAdicionaisProduto;
