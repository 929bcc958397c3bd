#pragma once
// The share of one table-order item that one payer takes when the bill is split by item (table
// pagamentoprodutopedido, PostgreSQL only). Written by the order-taking side; the till only moves the rows
// along with their items.
#include "persistence/bvEntidade.h"

class TPagamentoProdutoPedido final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Codpagamentoprodutopedido = 0;
  int32_t Codproduto = 0;
  int32_t Codpedido = 0;
  int32_t Sequencia = 0;           // the order item (produtopedido.sequencia)
  int32_t Codpagamentoparcial = 0; // 0 is written as null
  bool Pago = false;
  bool Divisao = false;
  double Quantidade = 0;
  double Valortotal = 0;
  QString Nomepagador;
};

using TListaPagamentoProdutoPedido = bv::TObjectList<TPagamentoProdutoPedido>;
