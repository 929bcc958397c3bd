#include "entities/sale/Controller.VTribProdutoPdv.h"

#include "persistence/bvConexao.h"
#include "platform/db/Query.h"

using namespace bv;
using T = TVTribProdutoPdv;

ibvDAO<T> TController_VTribProdutoPdv::GetDao(db::Connection* conn)
{
  return NewDAO<T>(conn, true);
}

std::unique_ptr<T> TController_VTribProdutoPdv::GetPorProduto(int32_t codproduto, db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->AddWhere(&T::Codproduto, codproduto).Find();
  auto r = dao->First();
  r->IbptLido = dao->IsPg() && dao->Itens().Count() > 0;
  return r;
}

bool TController_VTribProdutoPdv::TemAliquotaEcf(int32_t codproduto, QString& Cti, double& Aliquota,
                                                db::Connection* conn)
{
  db::Query q(ConexaoOuPadrao(conn, QStringLiteral("TController_VTribProdutoPdv.TemAliquotaEcf")));
  q.SetSQL(QStringLiteral("select p.cti, coalesce(p.aliquotaicms, 0), (select count(*) from aliquotaecf a where "
                          "a.cti = p.cti and a.aliquota = coalesce(p.aliquotaicms, 0)) from produto p "
                          "where p.codproduto = :codproduto"));
  q.ParamByName(QStringLiteral("codproduto")).SetAsInteger(codproduto);
  q.Open();
  if (q.IsEmpty()) {
    Cti.clear();
    Aliquota = 0;
    return false;
  }
  Cti = q.Fields(0).AsString();
  Aliquota = q.Fields(1).AsFloat();
  return q.Fields(2).AsInteger() > 0;
}
