/*
 * Produces the items of production orders and undoes it. Item and Documento open the transaction,
 * lock the item rows, read the operations and apply Produzir or Volta to each. The components are
 * moved by the shared production object, while the finished product's balance is moved here. The
 * run code saved on the item links the two directions: Volta needs it to find what to undo.
 */
#include "entities/product/stock/bvEstoque.OrdemProducao.h"

#include "entities/product/Controller.SaldoProduto.h"
#include "entities/production/Controller.OrdemProducaoProduto.h"
#include "entities/production/Controller.Producao.h"
#include "entities/production/bvTransacaoEstoque.h"
#include "persistence/bvTransacao.h"
#include "persistence/bvConexao.h"
#include "platform/rtl/Exceptions.h"

using namespace bv;

namespace {

using Saldo = TController_SaldoProduto;
using ItensOrdem = TController_OrdemProducaoProduto;

class TbvEstoqueOrdemProducao final : public ibvEstoqueOrdemProducao {
public:
  TbvEstoqueOrdemProducao(std::shared_ptr<ibvEstoqueProducao> producao, db::Connection* conn)
      : FProducao(std::move(producao)), FConn(conn)
  {
  }

  void ProduzirItem(int32_t Sequencia) override
  {
    Item(Sequencia, [&](TOperacaoSaida& op) { Produzir(op); });
  }
  void VoltaItem(int32_t Sequencia) override
  {
    Item(Sequencia, [&](TOperacaoSaida& op) { Volta(op); });
  }
  void ProduzirOperacao(int32_t CodOperacao) override
  {
    Documento(CodOperacao, [&](TOperacaoSaida& op) { Produzir(op); });
  }
  void VoltaOperacao(int32_t CodOperacao) override
  {
    Documento(CodOperacao, [&](TOperacaoSaida& op) { Volta(op); });
  }

private:
  db::Connection* Conn() const { return ConexaoOuPadrao(FConn, QStringLiteral("TbvEstoqueOrdemProducao")); }

  template <typename F>
  void Item(int32_t Sequencia, F&& f)
  {
    EmTransacao(Conn(), [&] {
      // Locked before reading, so the flags tested in Produzir and Volta are those of a row held
      // by this transaction.
      TravaLinhas(Conn(), "ordemproducaoproduto", "codordemproducaoproduto", Sequencia);
      TOperacaoSaida op = ItensOrdem::GetOperacaoSaida(Sequencia, Conn());
      f(op);
    });
  }

  template <typename F>
  void Documento(int32_t CodOperacao, F&& f)
  {
    if (CodOperacao == 0) return;
    EmTransacao(Conn(), [&] {
      TravaLinhas(Conn(), "ordemproducaoproduto", "codordemproducao", CodOperacao);
      for (TOperacaoSaida& op : ItensOrdem::GetOperacoesSaida(CodOperacao, Conn()))
        f(op);
    });
  }

  void Produzir(TOperacaoSaida& op)
  {
    if (op.BaixouEstoque) return;
    auto saldo = Saldo::GetSaldo(op.CodProduto, Conn());
    // Other kinds are refused with an error, not skipped, so one such item in an order rolls back
    // the whole operation.
    if (saldo->TipoProduto() != TTipoProduto::pComposto)
      throw Exception(QStringLiteral("Somente produtos do tipo composto podem ser produzidos."));
    // Creating the run would also reject an empty recipe, but with a message that does not speak
    // of the product.
    if (!FProducao->PossuiReceita(op.CodProduto))
      throw Exception(QStringLiteral("O produto não possui receita."));
    // Producing 3 of a product that takes 0.5 of a component lowers that component by 1.5 here,
    // and the next line raises the product by 3.
    const int32_t run = FProducao->CriarProducaoSaida(TTipoMovimentacao::tmOrdemProducao, op);
    Saldo::SobeQuantidade(saldo->Codproduto, op.Quantidade, Conn());
    // The clearing has to precede the two assignments, which are what Volta tests later.
    op.LimpaDadosEstoque();
    op.BaixouEstoque = true;
    op.CodProducao = run;
    ItensOrdem::AtualizaDadosEstoque(op, Conn());
  }

  void Volta(TOperacaoSaida& op)
  {
    if (!op.BaixouEstoque || op.VoltouEstoque) return;
    if (op.CodProducao <= 0)
      throw Exception(QStringLiteral("Não existe produção registrada para este item."));
    // The product goes down by what the run produced, whatever the item says now.
    auto dao = TController_Producao::GetDao(Conn());
    dao->AddWhere(&TProducao::Codproducao, op.CodProducao).Find(1);
    auto run = dao->First();
    // If the run recorded 10 and the item now says 8, the product goes down by 10. The item's own
    // quantity serves only when the run's row is not found.
    const double produzido = run->Codproducao > 0 ? run->Qtdproducao : op.Quantidade;
    FProducao->VoltaProducaoSaida(op.CodProducao);
    Saldo::BaixaQuantidade(op.CodProduto, produzido, Conn());
    op.LimpaDadosEstoque();
    ItensOrdem::AtualizaDadosEstoque(op, Conn());
  }

  std::shared_ptr<ibvEstoqueProducao> FProducao;
  db::Connection* FConn;
};

} // namespace

std::shared_ptr<ibvEstoqueOrdemProducao>
NovoEstoqueOrdemProducao(std::shared_ptr<ibvEstoqueProducao> producao, db::Connection* conn)
{
  return std::make_shared<TbvEstoqueOrdemProducao>(std::move(producao), conn);
}
