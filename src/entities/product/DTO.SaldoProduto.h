#pragma once
// A product's stock balance and kind (table produto, PostgreSQL only). The balance moves only through
// TController_SaldoProduto, in one statement.
#include "persistence/bvEntidade.h"

// The kind of a product as stock sees it, from the text of produto.tipo.
enum class TTipoProduto : uint8_t { pNormal, pGrade, pBaixar, pComposto, pAcrescimo };

class TSaldoProduto final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Codproduto = 0;
  QString Tipo;
  bool Permitivendernegativo = false;
  double Quantidade = 0;

  // Exact texts only ("Acréscimo" with its accent); anything else is pNormal.
  TTipoProduto TipoProduto() const;
};
