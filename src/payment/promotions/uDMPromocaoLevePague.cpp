#include "payment/promotions/uDMPromocaoLevePague.h"

#include "persistence/bvConexao.h"

#include <QString>
#include <memory>

namespace {

const char* const kPromoLevePague =
    "select p.codpromocao, pv.codproduto, pr.descricao, sum(pv.quantidade) as qtdproduto, "
    "coalesce(pp.leve, 0) as leve, coalesce(pp.pague, 0) as pague, coalesce(pp.maximo, 0) as maximo, "
    "coalesce(pr.preco, 0) as preco "
    "from produtovenda pv join promocaoproduto pp on pp.codproduto = pv.codproduto "
    "join promocao p on p.codpromocao = pp.codpromocao join produto pr on pr.codproduto = pv.codproduto "
    "where pv.codvenda = :codvenda and pv.statusatualizado is null and p.status is true "
    "and p.tipopromocao = 'Leve e Pague' "
    "group by p.codpromocao, pv.codproduto, pr.descricao, pp.leve, pp.pague, pp.maximo, pr.preco "
    "order by p.codpromocao, pv.codproduto";

} // namespace

TDMPromocaoLevePague& TDMPromocaoLevePague::DM()
{
  static const std::unique_ptr<TDMPromocaoLevePague> dm(new TDMPromocaoLevePague());
  return *dm;
}

TDMPromocaoLevePague::TDMPromocaoLevePague()
{
  QPromoLevePague.SetSQL(QString::fromUtf8(kPromoLevePague));
  QPromoLevePague.SetAutoPrepare(true);
}

bv::db::Query& TDMPromocaoLevePague::Reabre(int codvenda)
{
  bv::db::Query& q = DM().QPromoLevePague;
  q.Close();
  q.SetConnection(bv::ConexaoOuPadrao(nullptr, QStringLiteral("Promoções")));
  q.ParamByName(u"codvenda").SetAsInteger(codvenda);
  q.Open();
  return q;
}
