/*
 * Raises and reverses the stock of purchase items. The public calls pass Sobe or Volta to Item,
 * for one item, or to Documento, for a whole purchase; these open the transaction, lock the rows
 * and then read the operations. Sobe chooses the balance to move by the product's kind and notes
 * the choice in the operation, which SalvaOperacao stores. Volta follows that note and does not
 * ask for the kind again.
 */
#include "entities/product/stock/bvEstoque.Entrada.h"

#include "entities/product/Controller.Cfop.h"
#include "entities/product/Controller.SaldoProduto.h"
#include "entities/production/Controller.ProdutoCompra.h"
#include "entities/production/Controller.ProdutoOrigemFinal.h"
#include "entities/production/bvTransacaoEstoque.h"
#include "persistence/bvTransacao.h"
#include "persistence/bvConexao.h"
#include "platform/rtl/Exceptions.h"

using namespace bv;

namespace {

using Saldo = TController_SaldoProduto;
using Compra = TController_ProdutoCompra;

class TbvEstoqueEntrada final : public ibvEstoqueEntrada {
public:
  TbvEstoqueEntrada(std::shared_ptr<ibvEstoqueProducao> producao, db::Connection* conn)
      : FProducao(std::move(producao)), FConn(conn)
  {
  }

  void SobeItem(TTipoMovimentacao Tipo, int32_t Sequencia) override
  {
    Item(Tipo, Sequencia, [&](TOperacaoEntrada& op) { Sobe(Tipo, op); });
  }
  void VoltaItem(TTipoMovimentacao Tipo, int32_t Sequencia) override
  {
    Item(Tipo, Sequencia, [&](TOperacaoEntrada& op) { Volta(op); });
  }
  void SobeOperacao(TTipoMovimentacao Tipo, int32_t CodOperacao) override
  {
    Documento(Tipo, CodOperacao, [&](TOperacaoEntrada& op) { Sobe(Tipo, op); });
  }
  void VoltaOperacao(TTipoMovimentacao Tipo, int32_t CodOperacao) override
  {
    Documento(Tipo, CodOperacao, [&](TOperacaoEntrada& op) { Volta(op); });
  }

private:
  db::Connection* Conn() const { return ConexaoOuPadrao(FConn, QStringLiteral("TbvEstoqueEntrada")); }

  static void SoCompra(TTipoMovimentacao Tipo)
  {
    if (Tipo != TTipoMovimentacao::tmCompra) throw Exception(QStringLiteral("Operação Não Suportada"));
  }

  TOperacaoEntrada GetOperacao(TTipoMovimentacao Tipo, int32_t Sequencia)
  {
    SoCompra(Tipo);
    return Compra::GetOperacaoEntrada(Sequencia, Conn());
  }
  TOperacoesEntrada GetOperacoes(TTipoMovimentacao Tipo, int32_t CodOperacao)
  {
    SoCompra(Tipo);
    return Compra::GetOperacoesEntrada(CodOperacao, Conn());
  }
  bool AlteraEstoque(TTipoMovimentacao, const TOperacaoEntrada& op)
  {
    return !TController_CFOP::NaoAlteraEstoque(op.CodCfop, Conn());
  }
  void SalvaOperacao(TTipoMovimentacao Tipo, const TOperacaoEntrada& op)
  {
    if (Tipo == TTipoMovimentacao::tmCompra) Compra::AtualizaDadosEstoque(op, Conn());
  }

  template <typename F>
  void Item(TTipoMovimentacao Tipo, int32_t Sequencia, F&& f)
  {
    SoCompra(Tipo);
    EmTransacao(Conn(), [&] {
      // The lock comes before the read, so SubiuEstoque is judged on a row that no other
      // transaction is changing.
      TravaLinhas(Conn(), "produtocompra", "codprodutocompra", Sequencia);
      TOperacaoEntrada op = GetOperacao(Tipo, Sequencia);
      f(op);
    });
  }

  template <typename F>
  void Documento(TTipoMovimentacao Tipo, int32_t CodOperacao, F&& f)
  {
    // Code 0 returns before the type check, so it raises no error even for an unsupported type.
    if (CodOperacao == 0) return;
    SoCompra(Tipo);
    EmTransacao(Conn(), [&] {
      TravaLinhas(Conn(), "produtocompra", "codcompra", CodOperacao);
      for (TOperacaoEntrada& op : GetOperacoes(Tipo, CodOperacao))
        f(op);
    });
  }

  void Sobe(TTipoMovimentacao Tipo, TOperacaoEntrada& op)
  {
    if (op.SubiuEstoque) return;
    // Leaves SubiuEstoque false and saves nothing, so a later Volta skips the item as well.
    if (!AlteraEstoque(Tipo, op)) return;
    // Old links must go first, since Volta picks its branch by CodBaixar and CodProducao.
    op.CodProducao = 0;
    op.QuantidadeBaixar = 0;
    op.CodBaixar = 0;
    switch (Saldo::GetTipoProduto(op.CodProduto, Conn())) {
    case TTipoProduto::pBaixar:
    case TTipoProduto::pAcrescimo: {
      auto v = TController_ProdutoOrigemFinal::GetVinculo(op.CodProduto, Conn());
      if (v->Codprodutoorigem == 0) throw Exception(QStringLiteral("Sem Produto Baixar Vínculado!"));
      op.CodBaixar = v->Codprodutoorigem;
      // With a link quantity of 12, buying 5 raises the linked product by 60. The 60 is stored, so
      // the reversal takes back the same amount even if the link has changed since.
      op.QuantidadeBaixar = v->Quantidade * op.Quantidade;
      Saldo::SobeQuantidade(op.CodBaixar, op.QuantidadeBaixar, Conn());
      break;
    }
    // The call writes the new run's code into op.CodProducao, which Volta needs to find the run.
    case TTipoProduto::pComposto: FProducao->CriarProducaoEntrada(Tipo, op); break;
    default: Saldo::SobeQuantidade(op.CodProduto, op.Quantidade, Conn());
    }
    op.SubiuEstoque = true;
    SalvaOperacao(Tipo, op);
  }

  void Volta(TOperacaoEntrada& op)
  {
    if (!op.SubiuEstoque) return;
    // At most one of the two links is set by Sobe; with neither, the product's own balance was
    // raised.
    if (op.CodBaixar > 0)
      Saldo::BaixaQuantidade(op.CodBaixar, op.QuantidadeBaixar, Conn());
    else if (op.CodProducao > 0)
      FProducao->VoltaProducaoEntrada(op.CodProducao);
    else
      Saldo::BaixaQuantidade(op.CodProduto, op.Quantidade, Conn());
    // With the links and the flag cleared and saved, the item can be raised again and a second
    // reversal does nothing.
    op.CodProducao = 0;
    op.QuantidadeBaixar = 0;
    op.CodBaixar = 0;
    op.SubiuEstoque = false;
    SalvaOperacao(TTipoMovimentacao::tmCompra, op);
  }

  std::shared_ptr<ibvEstoqueProducao> FProducao;
  db::Connection* FConn;
};

} // namespace

std::shared_ptr<ibvEstoqueEntrada> NovoEstoqueEntrada(std::shared_ptr<ibvEstoqueProducao> producao,
                                                      db::Connection* conn)
{
  return std::make_shared<TbvEstoqueEntrada>(std::move(producao), conn);
}
