#pragma once
// The orders of the comandas one customer read at a touch comanda till, without duplicates, and their
// joining into the newest one with the card payment stored on it.
#include "entities/order/DTO.Pedido.h"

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
  // The sum of the orders' totals as read.
  double Total() const;
  // The other comandas joined into the one of MaxCodPedido (their items and payments moved, the comandas
  // set free, the orders closed as joined), the order's totals stored again; one transaction.
  void Juntar(int MaxCodPedido);
  // The card payment stored as a partial payment of the order (TEF, linked to its stored result).
  static void GravaPagamento(int codpedido, int codformapagamento, const QString& descricao, double valor,
                             int codrespostatef);
};
