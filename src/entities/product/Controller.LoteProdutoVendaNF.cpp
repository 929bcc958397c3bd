#include "entities/product/Controller.LoteProdutoVendaNF.h"

#include "persistence/bvConexao.h"
#include "platform/db/Query.h"

#include <algorithm>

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

ibvDAO<T> TController_LoteProdutoVendaNF::DaoLotesVenda(int32_t codvenda, db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->AddWhere(&T::Codvenda, codvenda).AddWhere(&T::Cancelado, false).Order(&T::Codloteprodutovendanf);
  return dao;
}

std::unique_ptr<TObjectList<T>> TController_LoteProdutoVendaNF::GetLotesVenda(int32_t codvenda, db::Connection* conn)
{
  auto dao = DaoLotesVenda(codvenda, conn);
  dao->Find(0);
  return dao->ItensCopia();
}

bool TController_LoteProdutoVendaNF::CancelaLoteProdutoVenda(int32_t codloteprodutovendanf,
                                                             db::Connection* conn)
{
  db::Query q(ConexaoOuPadrao(conn, QStringLiteral("TController_LoteProdutoVendaNF")));
  // The row is locked first, so a second till cancelling it at once sees its units already given back.
  q.SetSQL(QStringLiteral(
      "with a as (select codloteprodutovendanf, codloteproduto, qlote, coalesce(voltouestoque, false) as voltou "
      "from loteprodutovendanf where codloteprodutovendanf = :cod for update), "
      "b as (update loteproduto lp set quantidadelote = coalesce(lp.quantidadelote, 0) + coalesce(a.qlote, 0) "
      "from a where not a.voltou and lp.codloteproduto = a.codloteproduto returning 1), "
      "l as (update loteprodutovendanf lv set cancelado = true, voltouestoque = a.voltou or exists (select 1 from b) "
      "from a where lv.codloteprodutovendanf = a.codloteprodutovendanf returning 1) "
      "select (select count(*) from a where not voltou) as pendentes"));
  q.ParamByName(u"cod").SetAsInteger(codloteprodutovendanf);
  q.Open();
  return q.Fields(0).AsInteger() > 0;
}

int32_t TController_LoteProdutoVendaNF::GravaLoteVendido(int32_t codproduto, int32_t codvenda, int32_t codpedidovenda,
                                                         int32_t sequencia, int32_t codloteproduto, double qlote,
                                                         db::Connection* conn)
{
  db::Query q(ConexaoOuPadrao(conn, QStringLiteral("TController_LoteProdutoVendaNF")));
  // The balance may go below zero where the stock lags behind the shelf.
  q.SetSQL(QStringLiteral(
      "with b as (update loteproduto set quantidadelote = coalesce(quantidadelote, 0) - :qlote "
      "where codloteproduto = :codloteproduto returning codloteproduto, numerolote, datacompra, datavalidade) "
      "insert into loteprodutovendanf (codproduto, codvenda, codpedidovenda, sequenciaprodutovenda, codloteproduto, "
      "nlote, dfab, dval, qlote, cancelado) select :codproduto, nullif(:codvenda, 0), nullif(:codpedidovenda, 0), :sequencia, "
      "b.codloteproduto, b.numerolote, b.datacompra, b.datavalidade, :qlote, false from b "
      "returning codloteprodutovendanf"));
  q.ParamByName(u"qlote").SetAsFloat(qlote);
  q.ParamByName(u"codloteproduto").SetAsInteger(codloteproduto);
  q.ParamByName(u"codproduto").SetAsInteger(codproduto);
  q.ParamByName(u"codvenda").SetAsInteger(std::max(codvenda, 0));
  q.ParamByName(u"codpedidovenda").SetAsInteger(std::max(codpedidovenda, 0));
  q.ParamByName(u"sequencia").SetAsInteger(sequencia);
  q.Open();
  return q.IsEmpty() ? 0 : q.Fields(0).AsInteger();
}
