/*
 * Reads the touch comanda till's data from PostgreSQL: one open comanda by its name, and the list,
 * items and totals of the orders held in Pedidos. The Meta functions register the members that
 * LeLinha and LeLinhas fill from an open query. The three reads over Pedidos share one condition
 * and one bound parameter, so kEmPedidos needs LigaPedidos before Open. Their methods keep no
 * result between calls: each runs its own query and answers for the list as it stands then.
 */
#include "tables/touch/uDMComandaTouch.h"

#include "persistence/bvLinha.h"
#include "platform/db/Query.h"
#include "platform/rtl/BrFormat.h"
#include "till/bvEstacao.h"

namespace {

// The read orders' condition: the codes go as one bound array value, never as statement text.
const QString kEmPedidos = QStringLiteral("= any(cast(:pedidos as integer[]))");

// Builds a PostgreSQL array literal for the parameter: orders 12 and 15 give {12,15}. An empty
// list gives {}, which matches no order, so the list and the items come back empty. The codes are
// integers and need no quoting.
void LigaPedidos(bv::db::Query& q, const TListaPedido& l)
{
  QStringList cods;
  for (const auto& p : l.Items)
    cods << QString::number(p->CodPedido);
  q.ParamByName(QStringLiteral("pedidos")).SetAsString(u'{' + cods.join(u',') + u'}');
}

} // namespace

// Built on the first call and shared by later ones. The registered names are those of the columns
// QListaPedidos selects, letter case aside, so the two change together.
const bv::EntityMeta& TComandaLida::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TComandaLida>("uDMComandaTouch.TComandaLida")
                                   .prop(BV_MEMBRO(Nome))
                                   .prop(BV_MEMBRO(CodPedido))
                                   .prop(BV_MEMBRO(Codmesa))
                                   .prop(BV_MEMBRO(Valortotalnf))
                                   .build();
  return m;
}

// Lancamento has no column of that name: it is the alias QProdutos gives to the time cut from
// datahorainsercao.
const bv::EntityMeta& TItemConsumo::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TItemConsumo>("uDMComandaTouch.TItemConsumo")
                                   .prop(BV_MEMBRO(Nome))
                                   .prop(BV_MEMBRO(Codproduto))
                                   .prop(BV_MEMBRO(Quantidade))
                                   .prop(BV_MEMBRO(Valorunitario))
                                   .prop(BV_MEMBRO(Valortotal))
                                   .prop(BV_MEMBRO(Descricao))
                                   .prop(BV_MEMBRO(Lancamento))
                                   .build();
  return m;
}

// These names are the aliases of QPedido's aggregates, so renaming one means changing the
// statement too.
const bv::EntityMeta& TTotaisConsumo::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TTotaisConsumo>("uDMComandaTouch.TTotaisConsumo")
                                   .prop(BV_MEMBRO(MaxCodPedido))
                                   .prop(BV_MEMBRO(Valortotalproduto))
                                   .prop(BV_MEMBRO(Acrescimo))
                                   .prop(BV_MEMBRO(Descontoacrescimo))
                                   .prop(BV_MEMBRO(Valortotalnf))
                                   .build();
  return m;
}

// QLocalizaComanda also selects nome and status, which have no member here.
const bv::EntityMeta& TLinhaComandaAberta::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TLinhaComandaAberta>("uDMComandaTouch.TLinhaComandaAberta")
                                   .prop(BV_MEMBRO(Codpedido))
                                   .prop(BV_MEMBRO(Codmesa))
                                   .prop(BV_MEMBRO(Valortotalnf))
                                   .build();
  return m;
}

// The inner join leaves out a comanda marked open whose order does not exist. It does not use
// Pedidos, so AdicionaComanda can call it before the order is listed, and again after storing the
// totals.
std::optional<TLinhaComandaAberta> TDMComandaTouch::QLocalizaComanda(const QString& nome)
{
  bv::db::Query q(&bv::pdv::Estacao().Conexao());
  q.SetSQL(QStringLiteral("select m.nome, m.status, pe.codpedido, m.codmesa, pe.valortotalnf from mesa m inner join "
                          "pedido pe on pe.codpedido = m.codpedido where m.nome = :nome and m.status = 'ABERTA'"));
  q.ParamByName(QStringLiteral("nome")).SetAsString(nome);
  q.Open();
  if (q.IsEmpty()) return std::nullopt;
  return bv::LeLinha<TLinhaComandaAberta>(q);
}

// Joins through the order's own codmesa, not mesa.codpedido as QLocalizaComanda does, so a row
// does not depend on the comanda still being open. With {15,12} order 15 comes first.
std::vector<TComandaLida> TDMComandaTouch::QListaPedidos() const
{
  bv::db::Query q(&bv::pdv::Estacao().Conexao());
  q.SetSQL(QStringLiteral("select m.nome, p.codpedido, p.codmesa, p.valortotalnf from pedido p inner join mesa m on "
                          "m.codmesa = p.codmesa where p.codpedido ") + kEmPedidos +
           // In the order they were read: an update of the orders' totals moves their rows.
           QStringLiteral(" order by array_position(cast(:pedidos as integer[]), p.codpedido)"));
  LigaPedidos(q, Pedidos);
  q.Open();
  return bv::LeLinhas<TComandaLida>(q);
}

// Items left out here still count in the order totals QPedido sums, so the rows need not add up to
// them.
std::vector<TItemConsumo> TDMComandaTouch::QProdutos() const
{
  bv::db::Query q(&bv::pdv::Estacao().Conexao());
  // In the timestamp's text the date takes ten characters and a space follows, so the time is the
  // eight from the twelfth. The coalesce calls keep rows whose tipo or situacao is null, which a
  // bare <> would drop.
  q.SetSQL(QStringLiteral("select m.nome, ppe.codproduto, ppe.quantidade, ppe.valorunitario, ppe.valortotal, p.descricao, "
                          "cast(substr(ppe.datahorainsercao::text, 12, 8) as time) as lancamento from pedido ped "
                          "inner join mesa m "
                          "on m.codmesa = ped.codmesa inner join produtopedido ppe on ppe.codpedido = ped.codpedido "
                          "inner join produto p on p.codproduto = ppe.codproduto where ped.codpedido %1 and "
                          "coalesce(p.tipo, '') <> 'Acréscimo' and coalesce(ppe.situacao, '') <> 'Cancelado' "
                          "order by m.nome, "
                          "ppe.datahorainsercao")
               .arg(kEmPedidos));
  LigaPedidos(q, Pedidos);
  q.Open();
  return bv::LeLinhas<TItemConsumo>(q);
}

// An aggregate without group by gives one row even for no orders, so no empty check is needed and
// an empty list gives zeros. Discounts count as positive and surcharges as negative: 5.00 off and
// 2.00 added give 3.00.
TTotaisConsumo TDMComandaTouch::QPedido() const
{
  bv::db::Query q(&bv::pdv::Estacao().Conexao());
  q.SetSQL(QStringLiteral("select coalesce(max(p.codpedido), 0) as maxcodpedido, coalesce(sum(p.valortotalproduto), "
                          "0)::float8 as valortotalproduto, coalesce(sum(p.acrescimo), 0)::float8 as acrescimo, "
                          "coalesce(sum(coalesce(p.descontopedido, 0) + coalesce(p.acrescimopedido * -1, 0)), "
                          "0)::float8 as descontoacrescimo, coalesce(sum(p.valortotalnf), 0)::float8 as valortotalnf "
                          "from pedido p where p.codpedido ") + kEmPedidos);
  LigaPedidos(q, Pedidos);
  q.Open();
  auto t = bv::LeLinha<TTotaisConsumo>(q);
  // Rounds the finished sums in place, through pointers to t's members, not order by order.
  for (double* v : {&t.Valortotalproduto, &t.Acrescimo, &t.Descontoacrescimo, &t.Valortotalnf})
    *v = bv::RoundABNT(*v, 2);
  return t;
}
