#include "payment/promotions/uDMPromocoes.h"

#include "payment/promotions/uDMPromocaoPorQuantidade.h"
#include "persistence/bvLinha.h"

#include <QString>

namespace {

const char* const kProdutosAplicar =
    "select p.codpromocao, coalesce(pp.quantidadeatingir, 0) as quantidade, "
    "coalesce(pp.valordescontoaoatingir, 0) as valordesconto, pv.codproduto, sum(pv.quantidade) as qtdvendida "
    "from produtovenda pv join promocaoproduto pp on pp.codproduto = pv.codproduto "
    "join promocao p on p.codpromocao = pp.codpromocao "
    "where pv.codvenda = :codvenda and pv.statusatualizado is null and p.status = true "
    "and p.tipopromocao = 'Desconto em R$ A Cada Quantidade Atingida' "
    "group by p.codpromocao, pp.quantidadeatingir, pp.valordescontoaoatingir, pv.codproduto "
    "having sum(pv.quantidade) >= coalesce(pp.quantidadeatingir, 0) order by p.codpromocao, pv.codproduto";

const char* const kGrupoAplicar =
    "select p.codpromocao, coalesce(p.quantidadeatingir, 0) as quantidade, "
    "coalesce(p.descontoaoatingir, 0) as valordesconto, sum(pv.quantidade) as qtdvendida, "
    "string_agg(distinct pv.codproduto::text, ',') as produtos "
    "from produtovenda pv join promocao p on p.status = true "
    "and p.tipopromocao = 'Desconto em R$ A Cada Quantidade Atingida Agrupada' "
    "and pv.codproduto in (select pp.codproduto from promocaoproduto pp where pp.codpromocao = p.codpromocao) "
    "where pv.codvenda = :codvenda and pv.statusatualizado is null "
    "group by p.codpromocao, p.quantidadeatingir, p.descontoaoatingir "
    "having sum(pv.quantidade) >= coalesce(p.quantidadeatingir, 0) order by p.codpromocao";

// Per item and promotion: the promotional total and the discount, the promotion's whole discount
// counting only the items it lowers.
const char* const kVerificaPromocao =
    "select x.*, x.valortotal - x.totalpromocional as desconto, "
    "sum(greatest(x.valortotal - x.totalpromocional, 0)) over (partition by x.codpromocao) as descontototal "
    "from (select distinct pv.sequencia, p.codpromocao, pv.quantidade, pv.valorunitario, pv.valortotal, "
    "pp.precopromocao, pp.precopromocao * pv.quantidade as totalpromocional "
    "from produtovenda pv join promocaoproduto pp on pp.codproduto = pv.codproduto "
    "join promocao p on p.codpromocao = pp.codpromocao "
    "join promocaopagamento ppg on ppg.codpromocao = p.codpromocao "
    "where pv.codvenda = :codvenda and pv.statusatualizado is null and p.status = true "
    "and p.tipopromocao = 'Por Pagamento') x order by x.codpromocao, x.sequencia";

const char* const kItensAplicar =
    "select pv.sequencia, pv.valortotal, pv.valortotal - pp.precopromocao * pv.quantidade as desconto "
    "from produtovenda pv join promocaoproduto pp on pp.codproduto = pv.codproduto "
    "join promocao p on p.codpromocao = pp.codpromocao "
    "where pv.codvenda = :codvenda and pv.statusatualizado is null and p.status = true "
    "and p.tipopromocao = 'Por Pagamento' and p.codpromocao = :codpromocao order by pv.sequencia";

// The promotion's forms with their change rules and an amount of 0, in their rank: the form's position, else
// 0 for "Dinheiro", else its place by description.
const char* const kFormaPagamentoValores =
    "select fp.codformapagamento, fp.descricao, coalesce(fp.permitetroco, false) as permitetroco, "
    "coalesce(fp.tef, false) as tef, coalesce(fp.valorminimo, 0) as valorminimo, cast(0 as numeric(15,2)) as "
    "valor, case when fp.posicao is not null then fp.posicao when fp.descricao = 'Dinheiro' then 0 "
    "else row_number() over (order by fp.descricao) end as rank "
    "from promocaopagamento pp join formapagamento fp on fp.codformapagamento = pp.codpagamento "
    "where pp.codpromocao = :codpromocao order by rank, fp.descricao";

const char* const kPromocoes =
    "select id, titulo, descricao, tipo, autor, datainicio, datafim, jsonpromocao, quantidademaxima "
    "from promocaoscanntech where current_timestamp between cast(datainicio as timestamp) "
    "and cast(datafim as timestamp) order by id";

// The bar codes are bound as one JSON array, never written into the statement.
const char* const kItensFiltro =
    " from produtovenda where codvenda = :codvenda and statusatualizado is null and codigobarra = "
    "any(array(select jsonb_array_elements_text(cast(:codigos as jsonb))))";

} // namespace

TDMPromocaoDescQtd::TDMPromocaoDescQtd()
{
  QProdutosAplicar.SetSQL(QString::fromUtf8(kProdutosAplicar));
  QProdutosAplicar.SetAutoPrepare(true);
}

TDMPromocaoDescQtdGrupo::TDMPromocaoDescQtdGrupo()
{
  QProdutosAplicar.SetSQL(QString::fromUtf8(kGrupoAplicar));
  QProdutosAplicar.SetAutoPrepare(true);
}

TDmPromocaoPagamento::TDmPromocaoPagamento()
{
  QVerificaPromocao.SetSQL(QString::fromUtf8(kVerificaPromocao));
  QItensAplicar.SetSQL(QString::fromUtf8(kItensAplicar));
  QFormaPagamento.SetSQL(QString::fromUtf8(TDMPromocaoPorQuantidade::SqlFormaPagamento()));
  QFormaPagamentoValores.SetSQL(QString::fromUtf8(kFormaPagamentoValores));
  for (bv::db::Query* q : {&QVerificaPromocao, &QItensAplicar, &QFormaPagamento, &QFormaPagamentoValores})
    q->SetAutoPrepare(true);
}

void TDmPromocaoPagamento::CarregaFormasPagamentoValores(int CodPromocao)
{
  bv::db::Query& q = TDMPromocaoPorQuantidade::Reabre(QFormaPagamentoValores);
  q.ParamByName(u"codpromocao").SetAsInteger(CodPromocao);
  q.Open();
  VTFormaPagamentoValores = bv::LeLinhas<TFormaPromocao>(q);
  q.Close();
}

TDMScanntech::TDMScanntech()
{
  QPromocao.SetSQL(QString::fromUtf8(kPromocoes));
  // The sale's promotion columns: the mark always, the total only when one is given.
  QDadosVenda.SetSQL(QStringLiteral("update venda set scanntech_promocaoativa = true, scanntech_desconto = "
                                    "coalesce(cast(:desconto as double precision), scanntech_desconto) "
                                    "where codvenda = :codvenda"));
  QProdutoVenda.SetSQL(QStringLiteral("select coalesce(sum(quantidade), 0) as q, coalesce(sum(valortotal + "
                                      "coalesce(descontoitem, 0) - coalesce(acrescimoitem, 0)), 0) as v") +
                       QString::fromUtf8(kItensFiltro));
  QProdutosRatear.SetSQL(QStringLiteral("select sequencia, quantidade") + QString::fromUtf8(kItensFiltro) +
                         QStringLiteral(" order by quantidade desc, sequencia"));
  for (bv::db::Query* q : {&QPromocao, &QDadosVenda, &QProdutoVenda, &QProdutosRatear}) q->SetAutoPrepare(true);
}
