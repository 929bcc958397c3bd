/*
 * Runs the back-office sales-order queries of the import screen: the order list, the payments of
 * one order and the forms offered by the payment filter. Each call opens its own query on the
 * till's connection and keeps nothing afterwards, so the calls need no particular order and a
 * later call sees the database as it then is. The Meta functions register the members of the row
 * structs, and bv::LeLinhas turns the open query into a vector of them. The column names in the
 * SQL therefore follow the member names, and a renamed member or alias has to change on both
 * sides.
 */
#include "tables/import/uListaDavRetaguarda.h"

#include "frame/uDM1.h"
#include "persistence/bvLinha.h"
#include "platform/db/Query.h"
#include "till/bvEstacao.h"

// The function-local static runs the builder once, on the first call; later calls return the same
// reference. A new member of the struct needs its own prop line here to be registered.
const bv::EntityMeta& TLinhaDavRetaguarda::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TLinhaDavRetaguarda>("uListaDavRetaguarda.TLinhaDavRetaguarda")
                                   .prop(BV_MEMBRO(Codpedidovenda))
                                   .prop(BV_MEMBRO(Razaosocialnome))
                                   .prop(BV_MEMBRO(Cnpjcpf))
                                   .prop(BV_MEMBRO(Valortotalprodutos))
                                   .prop(BV_MEMBRO(Descontoacrescimo))
                                   .prop(BV_MEMBRO(Valortotalpedido))
                                   .prop(BV_MEMBRO(Datapedido))
                                   .prop(BV_MEMBRO(Nome))
                                   .prop(BV_MEMBRO(Codvendedor))
                                   .prop(BV_MEMBRO(Codformapagamento))
                                   .prop(BV_MEMBRO(Descricao))
                                   .prop(BV_MEMBRO(Codcliente))
                                   .prop(BV_MEMBRO(Entrega))
                                   .build();
  return m;
}

const bv::EntityMeta& TLinhaPagamentoDav::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TLinhaPagamentoDav>("uListaDavRetaguarda.TLinhaPagamentoDav")
                                   .prop(BV_MEMBRO(Descricao))
                                   .prop(BV_MEMBRO(Valorpago))
                                   .build();
  return m;
}

const bv::EntityMeta& TFormaPagamentoFiltro::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TFormaPagamentoFiltro>("uListaDavRetaguarda.TFormaPagamentoFiltro")
                                   .prop(BV_MEMBRO(Codformapagamento))
                                   .prop(BV_MEMBRO(Descricao))
                                   .build();
  return m;
}

std::vector<TLinhaDavRetaguarda> TListaDavRetaguarda::Lista(const QString& Status, const QString& Exibicao,
                                                            TDateTime DataInicial, TDateTime DataFinal,
                                                            int FormaPagamento)
{
  // The texts only choose among fixed SQL pieces, and an unknown one returns before a query is
  // opened. "F" widens to two stored codes, F and P. "T" is a closed list as well, so an order in
  // some fourth status stays out even there.
  QStringList status;
  if (Status == u"T")
    status = {QStringLiteral("A"), QStringLiteral("F"), QStringLiteral("P")};
  else if (Status == u"A")
    status = {QStringLiteral("A")};
  else if (Status == u"F")
    status = {QStringLiteral("F"), QStringLiteral("P")};
  else
    return {};
  QString periodo;
  if (Exibicao == u"Dia Atual")
    periodo = QStringLiteral(" and pv.datapedido >= cast(:datainicial as date)");
  else if (Exibicao == u"Mês Atual" || Exibicao == u"Periodo")
    periodo = QStringLiteral(" and pv.datapedido between cast(:datainicial as date) and cast(:datafinal as date)");
  else if (Exibicao != u"Todos")
    return {};
  bv::db::Query q(&bv::pdv::Estacao().Conexao());
  // A stored descontoacrescimo other than zero wins; otherwise the value is surcharge minus
  // discount, so 5.00 and 2.00 give 3.00, and nulls give 0. The left joins keep orders that lack a
  // customer, seller or form. The payment filter uses exists instead of a join, so an order with
  // two payment lines in the chosen form still appears once.
  q.SetSQL(QStringLiteral(
               "select pv.codpedidovenda, c.razaosocialnome, c.cnpjcpf, pv.valortotalprodutos, "
               "case when coalesce(pv.descontoacrescimo, 0) <> 0 then pv.descontoacrescimo "
               "else coalesce(pv.acrescimo, 0) - coalesce(pv.desconto, 0) end as descontoacrescimo, "
               "pv.valortotalpedido, pv.datapedido, v.nome, pv.codvendedor, pv.codformapagamento, fp.descricao, "
               "pv.codcliente, coalesce(pv.entrega, false) as entrega "
               "from pedidovenda pv left join cliente c on c.codcliente = pv.codcliente "
               "left join vendedor v on v.codvendedor = pv.codvendedor "
               "left join formapagamento fp on fp.codformapagamento = pv.codformapagamento "
               "where pv.status = any(cast(:status as varchar[])) and coalesce(pv.numeronfecf, '') = '' "
               "and coalesce(pv.estadoordemservico, '') = ''") +
           periodo +
           QStringLiteral(" and (:formapagamento <= 0 or pv.codformapagamento = :formapagamento or exists "
                          "(select 1 from pgtopedidovenda pg where pg.codpedidovenda = pv.codpedidovenda "
                          "and pg.codformapagamento = :formapagamento))"));
  // Builds a PostgreSQL array literal such as {A,F,P}, so one parameter carries one, two or three
  // codes. The codes are fixed single letters and need no quoting inside the braces.
  q.ParamByName(u"status").SetAsString(QLatin1Char('{') + status.join(QLatin1Char(',')) + QLatin1Char('}'));
  // Binds just the date parameters that the chosen period put into the SQL.
  if (!periodo.isEmpty()) {
    q.ParamByName(u"datainicial").SetAsDateTime(DataInicial);
    if (periodo.contains(u":datafinal")) q.ParamByName(u"datafinal").SetAsDateTime(DataFinal);
  }
  q.ParamByName(u"formapagamento").SetAsInteger(FormaPagamento);
  q.Open();
  return bv::LeLinhas<TLinhaDavRetaguarda>(q);
}

std::vector<TLinhaPagamentoDav> TListaDavRetaguarda::Pagamentos(int CodPedidoVenda)
{
  bv::db::Query q(&bv::pdv::Estacao().Conexao());
  q.SetSQL(QStringLiteral(
      "select fp.descricao, pv.valortotalpedido as valorpago from pedidovenda pv "
      "left join formapagamento fp on fp.codformapagamento = pv.codformapagamento "
      "where pv.codpedidovenda = :codpedido and not exists "
      "(select 1 from pgtopedidovenda pg where pg.codpedidovenda = pv.codpedidovenda) "
      "union all "
      "select fp.descricao, pg.valorpagamento from pgtopedidovenda pg "
      "left join formapagamento fp on fp.codformapagamento = pg.codformapagamento "
      "where pg.codpedidovenda = :codpedido"));
  q.ParamByName(u"codpedido").SetAsInteger(CodPedidoVenda);
  q.Open();
  return bv::LeLinhas<TLinhaPagamentoDav>(q);
}

std::vector<TLinhaPagamentoDav> TListaDavRetaguarda::DSQListaDavRetaguardaDataChange(int CodPedidoVenda)
{
  return Pagamentos(CodPedidoVenda > 0 ? CodPedidoVenda : 0);
}

std::vector<TFormaPagamentoFiltro> TListaDavRetaguarda::FormasPagamento()
{
  bv::db::Query q(&bv::pdv::Estacao().Conexao());
  q.SetSQL(QStringLiteral("select codformapagamento, descricao from formapagamento order by descricao"));
  q.Open();
  // The vector starts with one default row, whose code 0 is what the condition in Lista takes as
  // "no filter".
  std::vector<TFormaPagamentoFiltro> r(1);
  r.front().Descricao = QStringLiteral("Todas");
  for (TFormaPagamentoFiltro& f : bv::LeLinhas<TFormaPagamentoFiltro>(q))
    r.push_back(std::move(f));
  return r;
}
