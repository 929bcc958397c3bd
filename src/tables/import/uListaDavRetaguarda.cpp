#include "tables/import/uListaDavRetaguarda.h"

#include "frame/uDM1.h"
#include "platform/db/Query.h"
#include "till/bvEstacao.h"

#include <cmath>

std::vector<TLinhaDavRetaguarda> TListaDavRetaguarda::Lista(const QString& Status, const QString& Exibicao,
                                                            TDateTime DataInicial, TDateTime DataFinal,
                                                            int FormaPagamento)
{
  std::vector<TLinhaDavRetaguarda> r;
  QStringList status;
  if (Status == u"T")
    status = {QStringLiteral("A"), QStringLiteral("F"), QStringLiteral("P")};
  else if (Status == u"A")
    status = {QStringLiteral("A")};
  else if (Status == u"F")
    status = {QStringLiteral("F"), QStringLiteral("P")};
  else
    return r;
  QString periodo;
  if (Exibicao == u"Dia Atual")
    periodo = QStringLiteral(" and pv.datapedido >= cast(:datainicial as date)");
  else if (Exibicao == u"Mês Atual" || Exibicao == u"Periodo")
    periodo = QStringLiteral(" and pv.datapedido between cast(:datainicial as date) and cast(:datafinal as date)");
  else if (Exibicao != u"Todos")
    return r;
  bv::db::Query q(&bv::pdv::Estacao().Conexao());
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
  q.ParamByName(u"status").SetAsString(QLatin1Char('{') + status.join(QLatin1Char(',')) + QLatin1Char('}'));
  if (!periodo.isEmpty()) {
    q.ParamByName(u"datainicial").SetAsDateTime(DataInicial);
    if (periodo.contains(u":datafinal")) q.ParamByName(u"datafinal").SetAsDateTime(DataFinal);
  }
  q.ParamByName(u"formapagamento").SetAsInteger(FormaPagamento);
  q.Open();
  for (q.First(); !q.Eof(); q.Next()) {
    TLinhaDavRetaguarda l;
    l.Codpedidovenda = q.Fields(0).AsInteger();
    l.Razaosocialnome = q.Fields(1).AsString();
    l.Cnpjcpf = q.Fields(2).AsString();
    l.Valortotalprodutos = q.Fields(3).AsFloat();
    l.Descontoacrescimo = q.Fields(4).AsFloat();
    l.Valortotalpedido = q.Fields(5).AsFloat();
    l.Datapedido = TDate(std::floor(q.Fields(6).AsDateTime().Val));
    l.Nome = q.Fields(7).AsString();
    l.Codvendedor = q.Fields(8).AsInteger();
    l.Codformapagamento = q.Fields(9).AsInteger();
    l.Descricao = q.Fields(10).AsString();
    l.Codcliente = q.Fields(11).AsInteger();
    l.Entrega = q.Fields(12).AsBoolean();
    r.push_back(l);
  }
  return r;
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
  std::vector<TLinhaPagamentoDav> r;
  for (q.First(); !q.Eof(); q.Next())
    r.push_back({q.Fields(0).AsString(), q.Fields(1).AsFloat()});
  return r;
}

std::vector<TFormaPagamentoFiltro> TListaDavRetaguarda::FormasPagamento()
{
  bv::db::Query q(&bv::pdv::Estacao().Conexao());
  q.SetSQL(QStringLiteral("select codformapagamento, descricao from formapagamento order by descricao"));
  q.Open();
  std::vector<TFormaPagamentoFiltro> r{{0, QStringLiteral("Todas")}};
  for (q.First(); !q.Eof(); q.Next())
    r.push_back({q.Fields(0).AsInteger(), q.Fields(1).AsString()});
  return r;
}
