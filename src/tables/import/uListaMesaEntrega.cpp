#include "tables/import/uListaMesaEntrega.h"

#include "frame/uDM1.h"
#include "platform/db/Query.h"

#include <cmath>

namespace {

const QStringList kPeriodos = {QStringLiteral("Dia Atual"), QStringLiteral("Mês Atual"),
                               QStringLiteral("Ano Atual"), QStringLiteral("Periodo")};

std::vector<TLinhaPagamentoParcial> Pagamentos(const char* coluna, int codigo)
{
  std::vector<TLinhaPagamentoParcial> r;
  if (codigo <= 0) return r;
  bv::db::Query q(DM1->GetConn());
  q.SetSQL(QStringLiteral("select pp.codpagamentoparcial, fp.descricao, coalesce(pp.valorpago, 0) - "
                          "coalesce(pp.troco, 0) from pagamentoparcial pp join formapagamento fp on "
                          "fp.codformapagamento = pp.codformapagamento where pp.%1 = :codigo and "
                          "coalesce(pp.cancelado, false) = false order by pp.codpagamentoparcial")
               .arg(QLatin1String(coluna)));
  q.ParamByName(u"codigo").SetAsInteger(codigo);
  q.Open();
  for (q.First(); !q.Eof(); q.Next())
    r.push_back({q.Fields(0).AsInteger(), q.Fields(1).AsString(), q.Fields(2).AsFloat()});
  return r;
}

} // namespace

std::vector<TLinhaMesaComanda> TListaMesaEntrega::Mesas(const QString& Exibicao, TDate DataInicial,
                                                        TDate DataFinal, int FormaPagamento)
{
  std::vector<TLinhaMesaComanda> r;
  const bool todos = Exibicao == u"Todos";
  if (!todos && !kPeriodos.contains(Exibicao)) return r;
  // The customer's name comes from cliente when the order has a customer code, else from the name
  // typed on the order. The inner join leaves out an order whose table no longer exists, while the
  // left join keeps one without a customer. The pattern stops at 18 digits because any such number
  // fits a bigint; a longer one would make the cast fail, so it is sorted as a name.
  bv::db::Query q(DM1->GetConn());
  // A table name that is not a number sorts after the numbered ones instead of failing the list.
  q.SetSQL(
      QStringLiteral(
          "select p.codmesa, p.codpedido, m.nome, case when coalesce(p.codcliente, 0) > 0 then "
          "c.razaosocialnome else p.nomemesacliente end, p.dataemisao, p.horasaida, p.valortotalproduto, "
          "coalesce(p.acrescimopedido, 0) - coalesce(p.descontopedido, 0), p.acrescimo, p.valortotalnf, "
          "p.codvendedor from pedido p join mesa m on m.codmesa = p.codmesa left join cliente c on "
          "c.codcliente = p.codcliente where p.codvenda is null and coalesce(p.cancelado, false) = false "
          "and p.fechado = true") +
      (todos ? QString() : QStringLiteral(" and p.dataemisao between :datainicial and :datafinal")) +
      QStringLiteral(
          " and (:forma <= 0 or exists (select 1 from pagamentoparcial pp where pp.codpedido = "
          "p.codpedido and pp.codformapagamento = :forma and coalesce(pp.cancelado, false) = false)) "
          "order by case when trim(m.nome) ~ '^[0-9]{1,18}$' then cast(trim(m.nome) as bigint) end "
          "nulls last, m.nome, p.dataemisao, p.horasaida"));
  if (!todos) {
    q.ParamByName(u"datainicial").SetAsDate(DataInicial);
    q.ParamByName(u"datafinal").SetAsDate(DataFinal);
  }
  // Zero or less makes the payment condition true for every row, so the same SQL serves with and
  // without the filter.
  q.ParamByName(u"forma").SetAsInteger(FormaPagamento);
  q.Open();
  for (q.First(); !q.Eof(); q.Next()) {
    TLinhaMesaComanda l;
    l.Codmesa = q.Fields(0).AsInteger();
    l.Codpedido = q.Fields(1).AsInteger();
    l.Mesa = q.Fields(2).AsString();
    l.Razaosocialnome = q.Fields(3).AsString().left(100);
    // The whole part of the value is the day and the fraction the time; floor drops the time, so
    // 45000.75 becomes 45000.
    l.Dataemisao = TDate(std::floor(q.Fields(4).AsDateTime().Val));
    // Keeps hours and minutes: "18:45:30" becomes "18:45".
    l.Horasaida = q.Fields(5).AsString().left(5);
    l.Valortotalproduto = q.Fields(6).AsFloat();
    l.Totaldescacresc = q.Fields(7).AsFloat();
    l.Acrescimo = q.Fields(8).AsFloat();
    l.Valortotalnf = q.Fields(9).AsFloat();
    l.Codvendedor = q.Fields(10).AsInteger();
    r.push_back(l);
  }
  return r;
}

std::vector<TLinhaEntregaBalcao> TListaMesaEntrega::Entregas(const QString& Exibicao, TDateTime DataInicial,
                                                             TDateTime DataFinal, int FormaPagamento)
{
  std::vector<TLinhaEntregaBalcao> r;
  const bool todos = Exibicao == u"Todos";
  if (!todos && !kPeriodos.contains(Exibicao)) return r;
  // The settings are joined as at most one row, "on true": limit 1 keeps them from multiplying the
  // deliveries, and the left join still lists these when configuracao is empty, numbered by their
  // code. PostgreSQL uses a partial index only when the query's conditions imply its predicate, so
  // rewording those two conditions can lose the index.
  bv::db::Query q(DM1->GetConn());
  // The first two conditions are the predicate of idx_entrega_fechada_sem_venda.
  q.SetSQL(
      QStringLiteral(
          "select e.codentrega, case when coalesce(co.sequenciadiaria, false) and e.tipo = 'ENTREGA' then "
          "e.sequenciadiariaentrega when coalesce(co.sequenciadiaria, false) and e.tipo = 'BALCAO' then "
          "e.sequenciadiariabalcao else e.codentrega end, e.datahorasolicitacao, c.razaosocialnome, e.tipo, "
          "e.status, e.totalprodutos, e.taxaentrega, coalesce(e.acrescimoentrega, 0) - "
          "coalesce(e.descontoentrega, 0), e.taxatotalgeral from entrega e join cliente c on c.codcliente = "
          "e.codcliente left join (select sequenciadiaria from configuracao limit 1) co on true "
          "where e.status = 'Fechada' and (e.codvenda is null or e.codvenda = 0)") +
      (todos ? QString()
             : QStringLiteral(
                   " and e.datahorasolicitacao >= :datainicial and e.datahorasolicitacao < :datafinal")) +
      QStringLiteral(" and (:forma <= 0 or exists (select 1 from pagamentoparcial pp where pp.codentrega = "
                     "e.codentrega and pp.codformapagamento = :forma)) order by e.codentrega"));
  if (!todos) {
    q.ParamByName(u"datainicial").SetAsDateTime(DataInicial);
    // The upper bound is exclusive: to include all of 5 March the caller passes 6 March at 00:00,
    // and a request at 23:59:59 on the 5th is still in.
    q.ParamByName(u"datafinal").SetAsDateTime(DataFinal);
  }
  q.ParamByName(u"forma").SetAsInteger(FormaPagamento);
  q.Open();
  for (q.First(); !q.Eof(); q.Next()) {
    TLinhaEntregaBalcao l;
    l.Codentrega = q.Fields(0).AsInteger();
    l.Sequencia = q.Fields(1).AsInteger();
    l.Datahorasolicitacao = q.Fields(2).AsDateTime();
    l.Razaosocialnome = q.Fields(3).AsString().left(65);
    l.Tipo = q.Fields(4).AsString();
    l.Status = q.Fields(5).AsString();
    l.Totalprodutos = q.Fields(6).AsFloat();
    l.Taxaentrega = q.Fields(7).AsFloat();
    l.Descontoacrescimo = q.Fields(8).AsFloat();
    l.Taxatotalgeral = q.Fields(9).AsFloat();
    r.push_back(l);
  }
  return r;
}

std::vector<TLinhaPagamentoParcial> TListaMesaEntrega::PagamentosMesa(int CodPedido)
{
  return Pagamentos("codpedido", CodPedido);
}

std::vector<TLinhaPagamentoParcial> TListaMesaEntrega::PagamentosEntrega(int CodEntrega)
{
  return Pagamentos("codentrega", CodEntrega);
}
