#pragma once
// The touch comanda's data module: the orders of the comandas the current customer read, and its four
// statements on the till's connection: an open comanda by name, the list of the read comandas, their
// totals and their items. The routines of the mode are TComandaTouch's (uFuncoesComandaTouch.h).
#include "persistence/bvEntidade.h"
#include "platform/rtl/DateTime.h"
#include "tables/touch/Dto.ListaPedido.h"

#include <QString>

#include <optional>
#include <vector>

// One read comanda as the list shows it.
struct TComandaLida final : bv::TbvEntidade {
  BV_ENTIDADE
  QString Nome;
  int CodPedido = 0, Codmesa = 0;
  double Valortotalnf = 0;
};

// One item of the consumption: its comanda, product, quantity, prices, description and the time of day
// it was entered.
struct TItemConsumo final : bv::TbvEntidade {
  BV_ENTIDADE
  QString Nome;
  int Codproduto = 0;
  double Quantidade = 0, Valorunitario = 0, Valortotal = 0;
  QString Descricao;
  TDateTime Lancamento;
};

struct TTotaisConsumo final : bv::TbvEntidade {
  BV_ENTIDADE
  int MaxCodPedido = 0;
  double Valortotalproduto = 0, Acrescimo = 0, Descontoacrescimo = 0, Valortotalnf = 0;
};

// An open comanda's order and table, and the order's total.
struct TLinhaComandaAberta final : bv::TbvEntidade {
  BV_ENTIDADE
  int Codpedido = 0, Codmesa = 0;
  double Valortotalnf = 0;
};

class TDMComandaTouch {
public:
  // The orders of the comandas read for the current customer.
  TListaPedido Pedidos;

  // The open comanda of that name ("ABERTA", with its order), the first when several; none when there is
  // none.
  static std::optional<TLinhaComandaAberta> QLocalizaComanda(const QString& nome);
  // The read comandas, in the order they were read.
  std::vector<TComandaLida> QListaPedidos() const;
  // One row of totals over the read orders.
  TTotaisConsumo QPedido() const;
  // The read orders' items, add-on products and cancelled items apart, by comanda and time of entry.
  std::vector<TItemConsumo> QProdutos() const;
};
