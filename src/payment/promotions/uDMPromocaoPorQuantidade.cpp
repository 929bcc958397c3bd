#include "payment/promotions/uDMPromocaoPorQuantidade.h"

#include "persistence/bvConexao.h"

#include <QString>
#include <memory>

namespace {

// The sale's items (not cancelled) in active quantity promotions that are in force for the sale's
// customer: the reseller rule, the link rule and the product's last valid day.
const char* const kItensPromocao =
    " from produtovenda pv"
    " join venda v on v.codvenda = pv.codvenda"
    " left join cliente c on c.codcliente = v.codcliente"
    " join promocaoproduto pp on pp.codproduto = pv.codproduto"
    " join promocao p on p.codpromocao = pp.codpromocao"
    " where pv.codvenda = :codvenda and pv.statusatualizado is null and p.status = true"
    " and p.tipopromocao = 'Por Quantidade'"
    " and (pp.validade is null or current_date <= pp.validade)";
const char* const kRegrasCliente =
    " and (coalesce(p.clienteprecorevenda, false) = false or coalesce(c.tiporevenda, false) = true)"
    " and (case when coalesce(p.promocaovinculadaaocliente, false) then c.codpromocao = p.codpromocao"
    " else coalesce(c.codpromocao, 0) = 0 end)";

// The discount earned: 0 below the minimum; up to the maximum at the item's price less the promotional
// price.
const char* const kDescontoAcumulado =
    "case when sum(pv.quantidade) < pp.quantidademinima then 0"
    " when coalesce(pp.qtdmaximaporquantidade, 0) = 0 or sum(pv.quantidade) <= pp.qtdmaximaporquantidade"
    " then sum(pv.valortotal - pv.quantidade * pp.precopromocao)"
    " else pv.valorunitario * pp.qtdmaximaporquantidade - pp.qtdmaximaporquantidade * pp.precopromocao end";

QString SqlProdutos()
{
  return QStringLiteral(
             "select pv.codproduto, pp.quantidademinima, coalesce(pp.qtdmaximaporquantidade, 0) as "
             "qtdmaximaporquantidade, pp.precopromocao, v.codcliente, p.codpromocao, p.promocaovinculadaaocliente, "
             "sum(pv.quantidade) as quantidade, sum(pv.valortotal) / nullif(sum(pv.quantidade), 0) as "
             "unitariocalculado") +
         QString::fromUtf8(kItensPromocao) + QString::fromUtf8(kRegrasCliente) +
         QStringLiteral(" and p.utilizarformapagamentopromocao = :porfp"
                        " group by pv.codproduto, pp.quantidademinima, pp.qtdmaximaporquantidade, pp.precopromocao,"
                        " v.codcliente, p.codpromocao, p.promocaovinculadaaocliente order by p.codpromocao, pv.codproduto");
}

QString SqlAlerta()
{
  return QStringLiteral("select pv.codproduto, p.descricao, pr.descricao as descricaoproduto, sum(pv.quantidade) as qtd, "
                        "pp.quantidademinima, greatest(pp.quantidademinima - sum(pv.quantidade), 0) as falta, ") +
         QString::fromUtf8(kDescontoAcumulado) +
         QStringLiteral(" as descontoacumulado, coalesce(pp.qtdmaximaporquantidade, 0) as qtdmaximaporquantidade, "
                        "v.ecf, v.numeronf") +
         QString::fromUtf8(kItensPromocao).replace(QStringLiteral(" join promocaoproduto"),
                                                   QStringLiteral(" join produto pr on pr.codproduto = pv.codproduto"
                                                                  " join promocaoproduto")) +
         QString::fromUtf8(kRegrasCliente) +
         QStringLiteral(" and p.utilizarformapagamentopromocao = false"
                        " group by p.descricao, pv.codproduto, pr.descricao, pp.quantidademinima, v.ecf, v.numeronf,"
                        " pp.qtdmaximaporquantidade, pv.valorunitario, pp.precopromocao order by pv.codproduto");
}

// The discount the payment-tied promotions make available, per promotion (no customer rules).
QString SqlDisponivel()
{
  return QStringLiteral("select d.codpromocao, coalesce(sum(d.descontoacumulado), 0) as descontoacumulado from "
                        "(select p.codpromocao, ") +
         QString::fromUtf8(kDescontoAcumulado) + QStringLiteral(" as descontoacumulado") +
         QString::fromUtf8(kItensPromocao) +
         QStringLiteral(" and coalesce(p.utilizarformapagamentopromocao, false) = true"
                        " group by pp.quantidademinima, pp.qtdmaximaporquantidade, pv.valorunitario, pp.precopromocao,"
                        " p.codpromocao) d group by d.codpromocao order by d.codpromocao");
}

// A promotion's forms of payment, by name.
const char* const kFormaPagamento =
    "select pp.codpagamento, fp.descricao from promocaopagamento pp join formapagamento fp on "
    "fp.codformapagamento = pp.codpagamento where pp.codpromocao = :codpromocao order by fp.descricao";

} // namespace

TDMPromocaoPorQuantidade& TDMPromocaoPorQuantidade::DM()
{
  static const std::unique_ptr<TDMPromocaoPorQuantidade> dm(new TDMPromocaoPorQuantidade());
  return *dm;
}

const char* TDMPromocaoPorQuantidade::SqlFormaPagamento()
{
  return kFormaPagamento;
}

TDMPromocaoPorQuantidade::TDMPromocaoPorQuantidade()
{
  QProdutos.SetSQL(SqlProdutos());
  QDisponivelPorFormaPagamento.SetSQL(SqlDisponivel());
  QAlertaPromocaoPorQuantidade.SetSQL(SqlAlerta());
  QFormaPagamento.SetSQL(QString::fromUtf8(kFormaPagamento));
  for (bv::db::Query* q : {&QProdutos, &QDisponivelPorFormaPagamento, &QAlertaPromocaoPorQuantidade, &QFormaPagamento})
    q->SetAutoPrepare(true);
}

bv::db::Query& TDMPromocaoPorQuantidade::Reabre(bv::db::Query& q)
{
  q.Close();
  q.SetConnection(bv::ConexaoOuPadrao(nullptr, QStringLiteral("Promoções")));
  return q;
}
