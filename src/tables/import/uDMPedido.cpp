#include "tables/import/uDMPedido.h"

#include "frame/uDM1.h"
#include "platform/db/Query.h"
#include "till/bvEstacao.h"

#include <cmath>

namespace {

std::vector<TLinhaPagamentoPedido> Pagamentos(const char* chave, int codigo, bool cancelados = false)
{
  std::vector<TLinhaPagamentoPedido> r;
  if (codigo <= 0) return r;
  bv::db::Query q(&bv::pdv::Estacao().Conexao());
  q.SetSQL(QStringLiteral("select pg.codpagamentoparcial, fp.descricao, coalesce(pg.valorpago, 0) - "
                          "coalesce(pg.troco, 0), pg.nomepagador, to_char(pg.horapagamento, 'HH24:MI:SS') "
                          "from pagamentoparcial pg left join formapagamento fp on fp.codformapagamento = "
                          "pg.codformapagamento where pg.%1 = :codigo%2 order by pg.codpagamentoparcial")
               .arg(QLatin1String(chave),
                    cancelados ? QString() : QStringLiteral(" and coalesce(pg.cancelado, false) = false")));
  q.ParamByName(u"codigo").SetAsInteger(codigo);
  q.Open();
  for (q.First(); !q.Eof(); q.Next())
    r.push_back({q.Fields(0).AsInteger(), q.Fields(1).AsString(), q.Fields(2).AsFloat(), q.Fields(3).AsString(),
                 q.Fields(4).AsString()});
  return r;
}

} // namespace

TDMPedido* DMPedido = nullptr;

TDMPedido::TDMPedido(QObject* parent) : QObject(parent)
{
  setObjectName(QStringLiteral("DMPedido"));
  if (!DMPedido) DMPedido = this;
}

TDMPedido::~TDMPedido()
{
  if (DMPedido == this) DMPedido = nullptr;
}

std::vector<TLinhaMesaComanda> TDMPedido::ListaMesaComanda(const QString& Exibicao, TDate DataInicial, TDate DataFinal,
                                                           int FormaPagamento)
{
  std::vector<TLinhaMesaComanda> r;
  QString periodo;
  if (Exibicao == u"Dia Atual" || Exibicao == u"Mês Atual" || Exibicao == u"Ano Atual" || Exibicao == u"Periodo")
    periodo = QStringLiteral(" and p.dataemisao between cast(:datainicial as date) and cast(:datafinal as date)");
  else if (Exibicao != u"Todos")
    return r;
  bv::db::Query q(&bv::pdv::Estacao().Conexao());
  // Names that are numbers come first by value (shorter digit strings first, leading zeros aside), then
  // every other name ("Varanda 2"): no name is ever cast to a number.
  q.SetSQL(QStringLiteral(
               "select m.codmesa, p.codpedido, case when coalesce(p.fechado, false) then 'LIVRE' else 'ABERTA' end, "
               "m.nome, case when coalesce(p.codcliente, 0) > 0 then c.razaosocialnome else p.nomemesacliente end, "
               "p.dataemisao, p.horasaida, p.valortotalproduto, coalesce(p.acrescimopedido, 0) - "
               "coalesce(p.descontopedido, 0), p.acrescimo, p.valortotalnf, p.codvendedor, "
               "case when (select tipomesa from configuracao limit 1) then 'Mesa' else 'Comanda' end, "
               "(select coalesce(sum(coalesce(pg.valorpago, 0) - coalesce(pg.troco, 0)), 0) from pagamentoparcial pg "
               "where pg.codpedido = p.codpedido and coalesce(pg.cancelado, false) = false) "
               "from pedido p join mesa m on m.codmesa = p.codmesa left join cliente c on c.codcliente = p.codcliente "
               "where p.codvenda is null and coalesce(p.cancelado, false) = false and p.fechado = true") +
           periodo +
           QStringLiteral(" and (cast(:codformapagamento as integer) <= 0 or exists (select 1 from pagamentoparcial pg "
                          "where pg.codpedido = p.codpedido and pg.codformapagamento = :codformapagamento and "
                          "coalesce(pg.cancelado, false) = false)) "
                          "order by (btrim(m.nome) ~ '^[0-9]+$') desc, length(ltrim(btrim(m.nome), '0')), "
                          "ltrim(btrim(m.nome), '0'), m.nome, p.dataemisao, p.horasaida, p.codpedido"));
  if (!periodo.isEmpty()) {
    q.ParamByName(u"datainicial").SetAsDate(DataInicial);
    q.ParamByName(u"datafinal").SetAsDate(DataFinal);
  }
  q.ParamByName(u"codformapagamento").SetAsInteger(FormaPagamento);
  q.Open();
  for (q.First(); !q.Eof(); q.Next()) {
    TLinhaMesaComanda l;
    l.Codmesa = q.Fields(0).AsInteger();
    l.Codpedido = q.Fields(1).AsInteger();
    l.Statusmesa = q.Fields(2).AsString();
    l.Mesa = q.Fields(3).AsString();
    l.Razaosocialnome = q.Fields(4).AsString();
    l.Dataemisao = TDate(std::floor(q.Fields(5).AsDateTime().Val));
    l.Horasaida = q.Fields(6).AsString();
    l.Valortotalproduto = q.Fields(7).AsFloat();
    l.Totaldescacresc = q.Fields(8).AsFloat();
    l.Acrescimo = q.Fields(9).AsFloat();
    l.Valortotalnf = q.Fields(10).AsFloat();
    l.Codvendedor = q.Fields(11).AsInteger();
    l.Tipo = q.Fields(12).AsString();
    l.Valortotalpago = q.Fields(13).AsFloat();
    r.push_back(l);
  }
  return r;
}

std::vector<TLinhaEntregaBalcao> TDMPedido::ListaEntregaBalcao(const QString& Exibicao, TDateTime DataInicial,
                                                               TDateTime DataFinal, int FormaPagamento)
{
  std::vector<TLinhaEntregaBalcao> r;
  const bool todos = Exibicao == u"Todos";
  bv::db::Query q(&bv::pdv::Estacao().Conexao());
  // The first two conditions are the predicate of idx_entrega_fechada_sem_venda: they stay equal.
  q.SetSQL(QStringLiteral(
               "select e.codentrega, case when co.sequenciadiaria and e.tipo = 'ENTREGA' then "
               "e.sequenciadiariaentrega when co.sequenciadiaria and e.tipo = 'BALCAO' then e.sequenciadiariabalcao "
               "else e.codentrega end, e.datahorasolicitacao, c.razaosocialnome, e.tipo, e.status, e.totalprodutos, "
               "e.taxaentrega, coalesce(e.acrescimoentrega, 0) - coalesce(e.descontoentrega, 0), e.taxatotalgeral "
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
  for (q.First(); !q.Eof(); q.Next()) {
    TLinhaEntregaBalcao l;
    l.Codentrega = q.Fields(0).AsInteger();
    l.Sequencia = q.Fields(1).AsInteger();
    l.Datahorasolicitacao = q.Fields(2).AsDateTime();
    l.Razaosocialnome = q.Fields(3).AsString();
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

std::vector<TLinhaPagamentoPedido> TDMPedido::PagamentosMesa(int CodPedido)
{
  return Pagamentos("codpedido", CodPedido);
}

std::vector<TLinhaPagamentoPedido> TDMPedido::TodosPagamentosMesa(int CodPedido)
{
  return Pagamentos("codpedido", CodPedido, true);
}

std::vector<TLinhaPagamentoPedido> TDMPedido::PagamentosEntrega(int CodEntrega)
{
  return Pagamentos("codentrega", CodEntrega);
}

std::vector<TLinhaProdutoComanda> TDMPedido::ProdutosComanda(int CodPedido)
{
  bv::db::Query q(&bv::pdv::Estacao().Conexao());
  q.SetSQL(QStringLiteral("select pp.codproduto, p.descricao, pp.quantidade, pp.valorunitario, pp.valortotal "
                          "from produtopedido pp join produto p on p.codproduto = pp.codproduto "
                          "where pp.codpedido = :codpedido and pp.situacao = 'Válido' and "
                          "coalesce(p.tipo, '') <> 'Acréscimo' order by pp.codprodutopedido, pp.sequencia"));
  q.ParamByName(u"codpedido").SetAsInteger(CodPedido);
  q.Open();
  std::vector<TLinhaProdutoComanda> r;
  for (q.First(); !q.Eof(); q.Next())
    r.push_back({q.Fields(0).AsInteger(), q.Fields(1).AsString(), q.Fields(2).AsFloat(), q.Fields(3).AsFloat(),
                 q.Fields(4).AsFloat()});
  return r;
}
