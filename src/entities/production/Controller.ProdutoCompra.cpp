/*
 * Turns purchase items into stock-in operations and writes their stock outcome back. Colunas
 * limits what is read, Operacao copies it into the operation, and AtualizaDadosEstoque finds the
 * row again through Sequencia.
 */
#include "entities/production/Controller.ProdutoCompra.h"

using namespace bv;
using T = TProdutoCompra;

namespace {

// These are exactly the nine members Operacao copies; the two lists have to change together.
void Colunas(TbvDAO<T>& dao)
{
  dao.Campos({&T::Codcompra, &T::Codprodutocompra, &T::Codproduto, &T::Codcfop, &T::Quantidade,
              &T::Subiuestoque, &T::Codbaixarnoestoque, &T::Quantidadebaixar, &T::Codproducao});
}

TOperacaoEntrada Operacao(const T& i)
{
  TOperacaoEntrada op;
  op.CodOperacao = i.Codcompra;
  op.Sequencia = i.Codprodutocompra;
  op.CodProduto = i.Codproduto;
  op.CodCfop = i.Codcfop;
  op.Quantidade = i.Quantidade;
  op.SubiuEstoque = i.Subiuestoque;
  // The names differ on the two sides: AtualizaDadosEstoque puts CodBaixar back into
  // Codbaixarnoestoque.
  op.CodBaixar = i.Codbaixarnoestoque;
  op.QuantidadeBaixar = i.Quantidadebaixar;
  op.CodProducao = i.Codproducao;
  return op;
}

} // namespace

ibvDAO<T> TController_ProdutoCompra::GetDao(db::Connection* conn)
{
  return NewDAO<T>(conn, true);
}

TOperacaoEntrada TController_ProdutoCompra::GetOperacaoEntrada(int32_t codprodutocompra, db::Connection* conn)
{
  auto dao = GetDao(conn);
  Colunas(*dao);
  dao->AddWhere(&T::Codprodutocompra, codprodutocompra).Find(1);
  return Operacao(*dao->First());
}

TOperacoesEntrada TController_ProdutoCompra::GetOperacoesEntrada(int32_t codcompra, db::Connection* conn)
{
  TOperacoesEntrada r;
  if (codcompra == 0) return r;
  auto dao = GetDao(conn);
  Colunas(*dao);
  dao->AddWhere(&T::Codcompra, codcompra).Find(0);
  for (const auto& i : dao->Itens())
    r.push_back(Operacao(*i));
  return r;
}

// Product, CFOP and quantity are inputs of the stock-in and are not stored, so changing them in
// the operation has no effect on the purchase item.
void TController_ProdutoCompra::AtualizaDadosEstoque(const TOperacaoEntrada& op, db::Connection* conn)
{
  GetDao(conn)->Update(
      {CampoValor(&T::Subiuestoque, op.SubiuEstoque), CampoValor(&T::Codbaixarnoestoque, op.CodBaixar),
       CampoValor(&T::Quantidadebaixar, op.QuantidadeBaixar), CampoValor(&T::Codproducao, op.CodProducao)},
      {CampoValor(&T::Codprodutocompra, op.Sequencia)});
}
