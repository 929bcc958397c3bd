#pragma once
// The orders of the comandas one customer read at a touch comanda till, without duplicates, and their
// joining into the newest one.
#include "entities/order/DTO.Pedido.h"
#include "payment/records/DTO.FormaPagamento.h"
#include "tef/DTO.RespostaTEF.h"

#include <QString>

#include <memory>
#include <vector>

class TListaPedido {
public:
  std::vector<std::unique_ptr<TPedido>> Items;

  // Takes Pedido unless an order with its CodPedido is in the list (then it is dropped).
  void Adicionar(std::unique_ptr<TPedido> Pedido);
  void Apagar(int codpedido);
  // "'12', '15'"; empty for an empty list.
  QString GetCodigos() const;
  // The highest CodPedido; 0 for an empty list.
  int MaxCodPedido() const;
  // The other comandas joined, in list order, into the one of MaxCodPedido by the table controller (items,
  // payments and stock moved, the comandas set free), and that order's totals stored again with its
  // service charge; one unit of work. Empty when done; otherwise why the join was refused, with nothing
  // changed.
  QString JuntarComandas(int MaxCodPedido);
  // The join above, then the approved card payment stored as a partial payment of the joined order (the
  // sale made from the order takes it as its card line). The payment is stored whatever the join answers:
  // the caller's unit of work decides what stays.
  QString Juntar(int MaxCodPedido, const TFormaPagamento& FormaPagamento, double ValorPago, const TRespostaTEF& Resp);
};
