#include "entities/product/Controller.LoteProdutoVendaNF.h"

#include "persistence/bvConexao.h"
#include "platform/db/Query.h"

using namespace bv;
using T = TLoteProdutoVendaNF;

ibvDAO<T> TController_LoteProdutoVendaNF::GetDao(db::Connection* conn)
{
  return NewDAO<T>(conn, true);
}

std::unique_ptr<TObjectList<T>>
TController_LoteProdutoVendaNF::GetLotesItem(int32_t codvenda, int32_t sequencia, db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->AddWhere(&T::Sequenciaprodutovenda, sequencia)
      .AddWhere(&T::Codvenda, codvenda)
      .AddWhere(&T::Cancelado, false)
      .Order(&T::Codloteprodutovendanf)
      .Find(0);
  return dao->ItensCopia();
}

std::unique_ptr<TObjectList<T>> TController_LoteProdutoVendaNF::GetLotesVenda(int32_t codvenda, db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->AddWhere(&T::Codvenda, codvenda)
      .AddWhere(&T::Cancelado, false)
      .Order(&T::Codloteprodutovendanf)
      .Find(0);
  return dao->ItensCopia();
}

bool TController_LoteProdutoVendaNF::CancelaLoteProdutoVenda(int32_t codloteprodutovendanf,
                                                             db::Connection* conn)
{
  db::Query q(ConexaoOuPadrao(conn, QStringLiteral("TController_LoteProdutoVendaNF")));
  q.SetSQL(
      QStringLiteral("with l as (update loteprodutovendanf lv set cancelado = true, voltouestoque = exists "
                     "(select 1 from loteproduto lp where lp.codloteproduto = lv.codloteproduto) "
                     "where codloteprodutovendanf = :cod and not cancelado returning codloteproduto, qlote), "
                     "b as (update loteproduto lp set quantidadelote = coalesce(lp.quantidadelote, 0) + "
                     "coalesce(l.qlote, 0) "
                     "from l where lp.codloteproduto = l.codloteproduto returning 1) "
                     "select (select count(*) from l) as cancelados"));
  q.ParamByName(u"cod").SetAsInteger(codloteprodutovendanf);
  q.Open();
  return q.Fields(0).AsInteger() > 0;
}
