// Quantity steps: a fixed amount off for every completed step of quantity, per product or over the
// summed quantity of all the promotion's products.
#include "entities/sale/Controller.Venda.h"
#include "payment/promotions/uPromocoes.h"
#include "payment/promotions/uPromocoesInterno.h"
#include "platform/rtl/BrFormat.h"
#include "platform/rtl/bvLog.h"

using namespace bv::promocao;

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

// The steps, the discount and the quantity they cover; false (the reason logged) for a step of 0.
bool Passos(bv::db::Query& q, double& D, double& N)
{
  const int promocao = q.FieldByName(u"codpromocao").AsInteger();
  const double passo = q.FieldByName(u"quantidade").AsFloat();
  if (!(passo > 0)) {
    bv::LogErro(QStringLiteral("PromocaoDescQtd"),
                QStringLiteral("promoção %1 ignorada: quantidade a atingir %2 deve ser acima de 0")
                    .arg(promocao)
                    .arg(bv::FloatToStr(passo)));
    return false;
  }
  const int S = Quantas(q.FieldByName(u"qtdvendida").AsFloat(), passo);
  if (S <= 0) return false;
  D = bv::RoundABNT(S * q.FieldByName(u"valordesconto").AsFloat(), 2);
  N = passo * S;
  return D > 0;
}

} // namespace

void TFuncoesPromocaoDescQtd::AplicarDesconto(int codvenda)
{
  auto q = Consulta(kProdutosAplicar, codvenda);
  std::vector<TController_Venda::TDescontoPromocao> descontos;
  for (q->First(); !q->Eof(); q->Next()) {
    double D = 0, N = 0;
    if (!Passos(*q, D, N)) continue;
    descontos.push_back(
        {N, {q->FieldByName(u"codproduto").AsInteger()}, D, q->FieldByName(u"codpromocao").AsInteger()});
  }
  TController_Venda::AplicaDescontosPromocao(codvenda, descontos);
}

void TFuncoesPromocaoDescQtd::AplicarDescontoGrupo(int codvenda)
{
  auto q = Consulta(kGrupoAplicar, codvenda);
  std::vector<TController_Venda::TDescontoPromocao> descontos;
  for (q->First(); !q->Eof(); q->Next()) {
    double D = 0, N = 0;
    if (!Passos(*q, D, N)) continue;
    QList<int32_t> produtos;
    for (const QString& t : q->FieldByName(u"produtos").AsString().split(u',', Qt::SkipEmptyParts)) {
      bool ok = false;
      const int c = t.trimmed().toInt(&ok);
      if (ok && c > 0) produtos << c;
    }
    descontos.push_back({N, produtos, D, q->FieldByName(u"codpromocao").AsInteger()});
  }
  TController_Venda::AplicaDescontosPromocao(codvenda, descontos);
}
