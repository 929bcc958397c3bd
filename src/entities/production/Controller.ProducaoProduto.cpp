/*
 * Stores, lists and deletes the component lines of a production run, which are tied to it by
 * Codproducao.
 */
#include "entities/production/Controller.ProducaoProduto.h"

using namespace bv;
using T = TProducaoProduto;

ibvDAO<T> TController_ProducaoProduto::GetDao(db::Connection* conn)
{
  return NewDAO<T>(conn, true);
}

void TController_ProducaoProduto::Salvar(T& item, db::Connection* conn)
{
  GetDao(conn)->InsertOrUpdate(item, 0);
}

// The caller owns the returned list, which outlives the DAO created here. A run without lines
// matches no row.
std::unique_ptr<TObjectList<T>> TController_ProducaoProduto::GetItens(int32_t codproducao,
                                                                      db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->AddWhere(&T::Codproducao, codproducao).Find(0);
  return dao->ItensCopia();
}

void TController_ProducaoProduto::ExcluirPorProducao(int32_t codproducao, db::Connection* conn)
{
  GetDao(conn)->Delete({CampoValor(&T::Codproducao, codproducao)}, 0);
}
