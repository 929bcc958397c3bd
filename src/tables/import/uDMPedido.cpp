/*
 * Runs the selects behind the import lists and returns each result as a vector of rows. The lists
 * follow one path: the filter arguments choose fixed pieces of SQL, the values are bound, the
 * query opens on the station's connection, and bv::LeLinhas fills the row type named in the call.
 * Nothing is kept between calls, so a list shows the state at its own query and an order may be
 * taken by another till afterwards. Payments of table orders and of deliveries share one helper,
 * while sales orders have their own query because their payment lines are in another table.
 */
#include "tables/import/uDMPedido.h"

#include "frame/uDM1.h"
#include "persistence/bvLinha.h"
#include "platform/db/Query.h"
#include "till/bvEstacao.h"

// The members stand in the order of the columns in QListaMesaComanda's select, and each alias
// there, such as totaldescacresc, has its member here. A column added to one side needs its
// partner on the other.
const bv::EntityMeta& TLinhaMesaComanda::Meta()
{
  // The static reference is initialised on the first call only; later calls return the same
  // description without building it again.
  static const bv::EntityMeta& m = bv::entity<TLinhaMesaComanda>("uDMPedido.TLinhaMesaComanda")
                                   .prop(BV_MEMBRO(Codmesa))
                                   .prop(BV_MEMBRO(Codpedido))
                                   .prop(BV_MEMBRO(Statusmesa))
                                   .prop(BV_MEMBRO(Mesa))
                                   .prop(BV_MEMBRO(Razaosocialnome))
                                   .prop(BV_MEMBRO(Dataemisao))
                                   .prop(BV_MEMBRO(Horasaida))
                                   .prop(BV_MEMBRO(Valortotalproduto))
                                   .prop(BV_MEMBRO(Totaldescacresc))
                                   .prop(BV_MEMBRO(Acrescimo))
                                   .prop(BV_MEMBRO(Valortotalnf))
                                   .prop(BV_MEMBRO(Fechado))
                                   .prop(BV_MEMBRO(Codvenda))
                                   .prop(BV_MEMBRO(Status))
                                   .prop(BV_MEMBRO(Codvendedor))
                                   .prop(BV_MEMBRO(Tipo))
                                   .prop(BV_MEMBRO(Nome))
                                   .prop(BV_MEMBRO(Codformapagamento))
                                   .prop(BV_MEMBRO(Valortotalpago))
                                   .build();
  return m;
}

const bv::EntityMeta& TLinhaEntregaBalcao::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TLinhaEntregaBalcao>("uDMPedido.TLinhaEntregaBalcao")
                                   .prop(BV_MEMBRO(Codentrega))
                                   .prop(BV_MEMBRO(Sequencia))
                                   .prop(BV_MEMBRO(Datahorasolicitacao))
                                   .prop(BV_MEMBRO(Razaosocialnome))
                                   .prop(BV_MEMBRO(Tipo))
                                   .prop(BV_MEMBRO(Status))
                                   .prop(BV_MEMBRO(Totalprodutos))
                                   .prop(BV_MEMBRO(Taxaentrega))
                                   .prop(BV_MEMBRO(Descontoacrescimo))
                                   .prop(BV_MEMBRO(Taxatotalgeral))
                                   .build();
  return m;
}

// Serves both keys of Pagamentos, so table orders and deliveries give the same row and a screen
// can show either with the same columns.
const bv::EntityMeta& TLinhaPagamentoPedido::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TLinhaPagamentoPedido>("uDMPedido.TLinhaPagamentoPedido")
                                   .prop(BV_MEMBRO(Codpagamentoparcial))
                                   .prop(BV_MEMBRO(Descricao))
                                   .prop(BV_MEMBRO(Valorpago))
                                   .prop(BV_MEMBRO(Nomepagador))
                                   .prop(BV_MEMBRO(Horapagamento))
                                   .build();
  return m;
}

const bv::EntityMeta& TLinhaProdutoComanda::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TLinhaProdutoComanda>("uDMPedido.TLinhaProdutoComanda")
                                   .prop(BV_MEMBRO(Codproduto))
                                   .prop(BV_MEMBRO(Descricao))
                                   .prop(BV_MEMBRO(Quantidade))
                                   .prop(BV_MEMBRO(Valorunitario))
                                   .prop(BV_MEMBRO(Valortotal))
                                   .build();
  return m;
}

namespace {

// The shared select of partial payments. chave goes into the statement text as a column name, so
// it must be a literal from this code, here "codpedido" or "codentrega", and never input; only
// codigo is bound. With cancelados true the condition on the mark is left out altogether, so rows
// with a null mark appear as well.
std::vector<TLinhaPagamentoPedido> Pagamentos(const char* chave, int codigo, bool cancelados = false)
{
  // A code of 0 or below ends here without a query. The row-change methods rely on this when they
  // pass 0 for an empty list.
  if (codigo <= 0) return {};
  bv::db::Query q(&bv::pdv::Estacao().Conexao());
  // The amount is what stayed in the till: 50.00 handed over with 8.00 change gives 42.00, and a
  // null on either side counts as 0. The time is formatted in the database because the member that
  // receives it is text.
  q.SetSQL(QStringLiteral("select pg.codpagamentoparcial, fp.descricao, coalesce(pg.valorpago, 0) - "
                          "coalesce(pg.troco, 0) as valorpago, pg.nomepagador, "
                          "to_char(pg.horapagamento, 'HH24:MI:SS') as horapagamento "
                          "from pagamentoparcial pg join formapagamento fp on fp.codformapagamento = "
                          "pg.codformapagamento where pg.%1 = :codigo%2 order by pg.codpagamentoparcial")
               .arg(QLatin1String(chave), cancelados ? QString() : QStringLiteral(" and pg.cancelado = false")));
  q.ParamByName(u"codigo").SetAsInteger(codigo);
  q.Open();
  return bv::LeLinhas<TLinhaPagamentoPedido>(q);
}

} // namespace

TDMPedido* DMPedido = nullptr;

// The first instance takes the global; one created while another holds it leaves the global as it
// is.
TDMPedido::TDMPedido(QObject* parent) : QObject(parent)
{
  setObjectName(QStringLiteral("DMPedido"));
  if (!DMPedido) DMPedido = this;
}

// Only the instance that holds the global clears it, so destroying a second one does not take the
// pointer from the first.
TDMPedido::~TDMPedido()
{
  if (DMPedido == this) DMPedido = nullptr;
}

// This method does not work out the dates of "Dia Atual" or "Mês Atual": the four period names add
// the same clause, and the caller must pass the matching first and last day. An unknown name
// returns before the connection is used.
std::vector<TLinhaMesaComanda> TDMPedido::QListaMesaComanda(const QString& Exibicao, TDate DataInicial, TDate DataFinal,
                                                           int FormaPagamento)
{
  QString periodo;
  if (Exibicao == u"Dia Atual" || Exibicao == u"Mês Atual" || Exibicao == u"Ano Atual" || Exibicao == u"Periodo")
    periodo = QStringLiteral(" and p.dataemisao between cast(:datainicial as date) and cast(:datafinal as date)");
  else if (Exibicao != u"Todos")
    return {};
  // The left join keeps orders without a registered customer, whose name then comes from the text
  // typed on the order. A surcharge of 5.00 with a discount of 8.00 gives a totaldescacresc of
  // -3.00. In the ordering, "9" comes before "010": without leading zeros they have one and two
  // digits, while a plain text order would put "010" first.
  bv::db::Query q(&bv::pdv::Estacao().Conexao());
  // Names that are numbers come first by value (shorter digit strings first, leading zeros aside), then
  // every other name ("Varanda 2"): no name is ever cast to a number.
  q.SetSQL(QStringLiteral(
               "select m.codmesa, p.codpedido, case when coalesce(p.fechado, false) then 'LIVRE' else 'ABERTA' end "
               "as statusmesa, m.nome as mesa, case when coalesce(p.codcliente, 0) > 0 then c.razaosocialnome else "
               "p.nomemesacliente end as razaosocialnome, p.dataemisao, p.horasaida, p.valortotalproduto, "
               "coalesce(p.acrescimopedido, 0) - coalesce(p.descontopedido, 0) as totaldescacresc, p.acrescimo, "
               "p.valortotalnf, coalesce(p.fechado, false) as fechado, coalesce(p.codvenda, 0) as codvenda, "
               "m.status, p.codvendedor, "
               "case when (select tipomesa from configuracao limit 1) then 'Mesa' else 'Comanda' end as tipo, "
               "m.nome, coalesce(p.codformapagamento, 0) as codformapagamento, coalesce(p.valortotalpago, 0) as "
               "valortotalpago "
               "from pedido p join mesa m on m.codmesa = p.codmesa left join cliente c on c.codcliente = p.codcliente "
               "where p.codvenda is null and p.cancelado = false and p.fechado = true") +
           periodo +
           QStringLiteral(" and (cast(:codformapagamento as integer) <= 0 or exists (select 1 from pagamentoparcial pg "
                          "where pg.codpedido = p.codpedido and pg.codformapagamento = :codformapagamento and "
                          "pg.cancelado = false)) "
                          "order by (btrim(m.nome) ~ '^[0-9]+$') desc, length(ltrim(btrim(m.nome), '0')), "
                          "ltrim(btrim(m.nome), '0'), m.nome, p.dataemisao, p.horasaida, p.codpedido"));
  // The date parameters exist in the statement only when the period clause was added, so they are
  // bound under the same condition.
  if (!periodo.isEmpty()) {
    q.ParamByName(u"datainicial").SetAsDate(DataInicial);
    q.ParamByName(u"datafinal").SetAsDate(DataFinal);
  }
  // Bound in every case, because its clause is always in the text. A value of 0 or below makes the
  // first half of that clause true, which turns the filter off.
  q.ParamByName(u"codformapagamento").SetAsInteger(FormaPagamento);
  q.Open();
  return bv::LeLinhas<TLinhaMesaComanda>(q);
}

std::vector<TLinhaEntregaBalcao> TDMPedido::QListaEntregaBalcao(const QString& Exibicao, TDateTime DataInicial,
                                                               TDateTime DataFinal, int FormaPagamento)
{
  const bool todos = Exibicao == u"Todos";
  // With daily numbering on, a counter order with code 5120 and daily number 7 shows 7; with it
  // off, it shows 5120. The setting comes from a cross join with one row of configuracao, so an
  // empty configuracao would give an empty list. The inner join with cliente likewise drops an
  // entry whose customer has no row.
  bv::db::Query q(&bv::pdv::Estacao().Conexao());
  // The first two conditions are the predicate of idx_entrega_fechada_sem_venda: they stay equal.
  q.SetSQL(QStringLiteral(
               "select e.codentrega, case when co.sequenciadiaria and e.tipo = 'ENTREGA' then "
               "e.sequenciadiariaentrega when co.sequenciadiaria and e.tipo = 'BALCAO' then e.sequenciadiariabalcao "
               "else e.codentrega end as sequencia, e.datahorasolicitacao, c.razaosocialnome, e.tipo, e.status, "
               "e.totalprodutos, e.taxaentrega, coalesce(e.acrescimoentrega, 0) - coalesce(e.descontoentrega, 0) as "
               "descontoacrescimo, e.taxatotalgeral "
               "from entrega e join cliente c on c.codcliente = e.codcliente "
               "cross join (select coalesce(sequenciadiaria, false) as sequenciadiaria from configuracao limit 1) co "
               "where e.status = 'Fechada' and (e.codvenda is null or e.codvenda = 0)") +
           (todos ? QString()
                  : QStringLiteral(" and e.datahorasolicitacao >= cast(:datainicial as timestamp) and "
                                   "e.datahorasolicitacao < cast(:datafinal as timestamp)")) +
           QStringLiteral(" and (cast(:codformapagamento as integer) <= 0 or exists (select 1 from pagamentoparcial "
                          "pg where pg.codentrega = e.codentrega and pg.codformapagamento = :codformapagamento)) "
                          "order by e.codentrega"));
  if (!todos) {
    q.ParamByName(u"datainicial").SetAsDateTime(DataInicial);
    q.ParamByName(u"datafinal").SetAsDateTime(DataFinal);
  }
  q.ParamByName(u"codformapagamento").SetAsInteger(FormaPagamento);
  q.Open();
  return bv::LeLinhas<TLinhaEntregaBalcao>(q);
}

std::vector<TLinhaPagamentoPedido> TDMPedido::QListaPagamentosMesa(int CodPedido)
{
  return Pagamentos("codpedido", CodPedido);
}

// The clamp turns a negative code into 0, which Pagamentos answers with an empty list and no
// query.
std::vector<TLinhaPagamentoPedido> TDMPedido::DSListaMesaComandaDataChange(int CodPedido)
{
  return QListaPagamentosMesa(CodPedido > 0 ? CodPedido : 0);
}

std::vector<TLinhaPagamentoPedido> TDMPedido::DSListaEntregaBalcaoDataChange(int CodEntrega)
{
  return QListaPagamentoEntrega(CodEntrega > 0 ? CodEntrega : 0);
}

// The true argument is the whole difference from QListaPagamentosMesa: it lifts the condition on
// the cancelled mark.
std::vector<TLinhaPagamentoPedido> TDMPedido::QListaPagamentos(int CodPedido)
{
  return Pagamentos("codpedido", CodPedido, true);
}

std::vector<TLinhaPagamentoPedido> TDMPedido::QListaPagamentoEntrega(int CodEntrega)
{
  return Pagamentos("codentrega", CodEntrega);
}

// There is no early return for a code of 0 here: the query runs and an order without matching
// items gives an empty vector.
std::vector<TLinhaProdutoComanda> TDMPedido::QListaProdutos(int CodPedido)
{
  bv::db::Query q(&bv::pdv::Estacao().Conexao());
  // The coalesce keeps products whose type is null: a bare comparison with null is not true in SQL
  // and would drop them from the list.
  q.SetSQL(QStringLiteral("select pp.codproduto, p.descricao, pp.quantidade, pp.valorunitario, pp.valortotal "
                          "from produtopedido pp join produto p on p.codproduto = pp.codproduto "
                          "where pp.codpedido = :codpedido and pp.situacao = 'Válido' and "
                          "coalesce(p.tipo, '') <> 'Acréscimo' order by pp.codprodutopedido, pp.sequencia"));
  q.ParamByName(u"codpedido").SetAsInteger(CodPedido);
  q.Open();
  return bv::LeLinhas<TLinhaProdutoComanda>(q);
}

const bv::EntityMeta& TLinhaDavRetaguarda::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TLinhaDavRetaguarda>("uDMPedido.TLinhaDavRetaguarda")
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

// Filled by both halves of the union in QListaPagamentoDavRetagaurda, whose first half gives the
// column names.
const bv::EntityMeta& TLinhaPagamentoDav::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TLinhaPagamentoDav>("uDMPedido.TLinhaPagamentoDav")
                                   .prop(BV_MEMBRO(Descricao))
                                   .prop(BV_MEMBRO(Valorpago))
                                   .build();
  return m;
}

const bv::EntityMeta& TFormaPagamentoFiltro::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TFormaPagamentoFiltro>("uDMPedido.TFormaPagamentoFiltro")
                                   .prop(BV_MEMBRO(Codformapagamento))
                                   .prop(BV_MEMBRO(Descricao))
                                   .build();
  return m;
}

// Status and Exibicao are each matched against a fixed set before any query. "Ano Atual", which
// the table list accepts, is not in the set here and gives an empty result.
std::vector<TLinhaDavRetaguarda> TDMPedido::QListaDavRetaguarda(const QString& Status, const QString& Exibicao,
                                                            TDateTime DataInicial, TDateTime DataFinal,
                                                            int FormaPagamento)
{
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
  // This clause has no upper bound, so DataFinal plays no part in it and an order dated after
  // DataInicial is listed too.
  if (Exibicao == u"Dia Atual")
    periodo = QStringLiteral(" and pv.datapedido >= cast(:datainicial as date)");
  else if (Exibicao == u"Mês Atual" || Exibicao == u"Periodo")
    periodo = QStringLiteral(" and pv.datapedido between cast(:datainicial as date) and cast(:datafinal as date)");
  else if (Exibicao != u"Todos")
    return {};
  bv::db::Query q(&bv::pdv::Estacao().Conexao());
  // A descontoacrescimo other than 0 is taken as it stands; otherwise the adjustment is built from
  // its parts, so a surcharge of 2.00 and a discount of 5.00 give -3.00. Orders that already have
  // a fiscal number are left out, and ImportaPedidoVenda checks this again because another till
  // may bill the order after the list was read.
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
  // The letters travel as one array literal, for example {A,F,P} for "T", which the statement
  // casts to varchar[]. They need no quoting because they come from the fixed lists above.
  q.ParamByName(u"status").SetAsString(QLatin1Char('{') + status.join(QLatin1Char(',')) + QLatin1Char('}'));
  if (!periodo.isEmpty()) {
    // The statement casts the value to a date, so its time of day has no effect on which orders
    // match.
    q.ParamByName(u"datainicial").SetAsDateTime(DataInicial);
    // The text itself is searched because the "Dia Atual" clause does not name this parameter.
    if (periodo.contains(u":datafinal")) q.ParamByName(u"datafinal").SetAsDateTime(DataFinal);
  }
  q.ParamByName(u"formapagamento").SetAsInteger(FormaPagamento);
  q.Open();
  return bv::LeLinhas<TLinhaDavRetaguarda>(q);
}

// The two halves exclude each other: the first gives a row only when the order has no payment
// lines, the second gives just those lines. An order of 80.00 without lines shows one row of
// 80.00; with lines of 50.00 and 30.00 it shows these two. Union all matters because a plain union
// would merge two equal lines, such as 40.00 twice in the same form.
std::vector<TLinhaPagamentoDav> TDMPedido::QListaPagamentoDavRetagaurda(int CodPedidoVenda)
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

// Unlike the partial payments, a code of 0 still runs the query.
std::vector<TLinhaPagamentoDav> TDMPedido::DSQListaDavRetaguardaDataChange(int CodPedidoVenda)
{
  return QListaPagamentoDavRetagaurda(CodPedidoVenda > 0 ? CodPedidoVenda : 0);
}

std::vector<TFormaPagamentoFiltro> TDMPedido::QListaFormasPagamento()
{
  bv::db::Query q(&bv::pdv::Estacao().Conexao());
  q.SetSQL(QStringLiteral("select codformapagamento, descricao from formapagamento order by descricao"));
  q.Open();
  // The vector starts with one default row, whose code 0 is the value the lists above treat as no
  // filter on the form of payment. It is there even when the table has no forms.
  std::vector<TFormaPagamentoFiltro> r(1);
  r.front().Descricao = QStringLiteral("Todas");
  // The rows belong to a temporary vector that lives until the loop ends, so they can be moved out
  // instead of copied.
  for (TFormaPagamentoFiltro& f : bv::LeLinhas<TFormaPagamentoFiltro>(q))
    r.push_back(std::move(f));
  return r;
}
