#pragma once
// A link from a final product to a source product (table produtoorigemfinal, PostgreSQL only): the first
// link of a linked product names whose stock moves in its place; the links of a composite product are its
// recipe. Read with the source product joined, so a link to a product that no longer exists is not seen.
#include "persistence/bvEntidade.h"

class TProdutoOrigemFinal final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Empresa_id = 0;
  int32_t Id = 0;
  int32_t Codprodutoorigem = 0;
  int32_t Codprodutofinal = 0;
  double Quantidade = 0; // of the source product per unit of the final one
  QString Tipo;
  bool Registraritem = false;
  bool Descontarpreco = false;
  double Precoreceita = 0;
  double QtdOrigem = 0;               // the source product's balance
  bool Permitivendernegativo = false; // of the source product
  double CustoDeCompra = 0;
  double CustoReal = 0;
  double PercentualPreco = 0;
};
