#pragma once
// One payment line of a sales order as the view rel_pagamento_pedidovenda lays it out (an order without
// payments gives one line from its header), with the order's total and the sum of its net payments.
// Read only.
#include "persistence/bvEntidade.h"
#include "platform/rtl/DateTime.h"

class TRelPagamentoPedidoVenda final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Codpedidovenda = 0;
  TDate Datapedido;
  TDate Dataentrega;
  QString Status;
  double Valortotalpedido = 0;
  QString Descricao;
  int32_t Codformapagamento = 0;
  double Valorpagamento = 0;
  double Troco = 0;
  double Pagamentoliquido = 0;
  double Total_pago = 0;
  QString Nomepagamentonfce;
};
