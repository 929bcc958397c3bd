/*
 * Reads production-order items as stock-out operations and writes their stock outcome back to the
 * same row. Both reads select the same short column list and let the item's own ToOperacaoSaida
 * build the operation. The operation's Sequencia carries the item key, so an operation obtained
 * here can go straight to AtualizaDadosEstoque.
 */
#include "entities/production/Controller.OrdemProducaoProduto.h"

using namespace bv;
using T = TOrdemProducaoProduto;

namespace {
// ToOperacaoSaida uses every column listed here except Produto, so a member newly used there has
// to be added here too.
void Colunas(TbvDAO<T>& dao)
{
  dao.Campos({&T::Codordemproducaoproduto, &T::Codordemproducao, &T::Codproducao, &T::Codproduto,
              &T::Produzido, &T::Baixouestoque, &T::Voltouestoque, &T::Produto});
}
} // namespace

ibvDAO<T> TController_OrdemProducaoProduto::GetDao(db::Connection* conn)
{
  return NewDAO<T>(conn, true);
}

TOperacaoSaida TController_OrdemProducaoProduto::GetOperacaoSaida(int32_t codordemproducaoproduto,
                                                                  db::Connection* conn)
{
  auto dao = GetDao(conn);
  Colunas(*dao);
  dao->AddWhere(&T::Codordemproducaoproduto, codordemproducaoproduto).Find(1);
  return dao->First()->ToOperacaoSaida();
}

TOperacoesSaida TController_OrdemProducaoProduto::GetOperacoesSaida(int32_t codordemproducao,
                                                                    db::Connection* conn)
{
  TOperacoesSaida r;
  // The key 0 stands for no order, so it gives an empty list without a query.
  if (codordemproducao == 0) return r;
  auto dao = GetDao(conn);
  Colunas(*dao);
  dao->AddWhere(&T::Codordemproducao, codordemproducao).Find(0);
  for (const auto& i : dao->Itens())
    r.push_back(i->ToOperacaoSaida());
  return r;
}

// Only these three columns are stored; a changed quantity or product in the operation is not
// written.
void TController_OrdemProducaoProduto::AtualizaDadosEstoque(const TOperacaoSaida& op, db::Connection* conn)
{
  GetDao(conn)->Update({CampoValor(&T::Baixouestoque, op.BaixouEstoque),
                        CampoValor(&T::Codproducao, op.CodProducao),
                        CampoValor(&T::Voltouestoque, op.VoltouEstoque)},
                       {CampoValor(&T::Codordemproducaoproduto, op.Sequencia)});
}
