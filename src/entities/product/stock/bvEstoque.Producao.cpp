/*
 * Creates production runs from a product's recipe and reverses them. The three creating methods
 * load the recipe, fill in the document the run belongs to and leave the rest to Produz, which
 * stores the run and its lines and moves the components up or down. The reversals work from the
 * stored lines, not from the recipe, so a recipe changed in between does no harm to the balances.
 * Apart from the loose run, the finished product's own balance is left to the caller.
 */
#include "entities/product/stock/bvEstoque.Producao.h"

#include "entities/product/Controller.SaldoProduto.h"
#include "entities/production/Controller.Producao.h"
#include "entities/production/Controller.ProducaoProduto.h"
#include "entities/production/Controller.ProdutoOrigemFinal.h"
#include "entities/production/bvTransacaoEstoque.h"
#include "persistence/bvTransacao.h"
#include "persistence/bvConexao.h"
#include "platform/rtl/BrFormat.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"

using namespace bv;

namespace {

using Saldo = TController_SaldoProduto;

class TbvEstoqueProducao final : public ibvEstoqueProducao {
public:
  explicit TbvEstoqueProducao(db::Connection* conn) : FConn(conn) {}

  int32_t CriarProducaoEntrada(TTipoMovimentacao Tipo, TOperacaoEntrada& Operacao) override
  {
    return EmTransacao(Conn(), [&] {
      auto receita = Receita(Operacao.CodProduto);
      if (Tipo != TTipoMovimentacao::tmCompra) throw Exception(QStringLiteral("Operação Não Suportada"));
      TProducao p;
      p.Codcompra = Operacao.CodOperacao;
      p.Sequenciaitem = Operacao.Sequencia;
      p.TipoEntrada = true;
      // Buying a composite product raises its components, hence the positive direction; the
      // product's own balance is not touched.
      const int32_t cod = Produz(p, *receita, Operacao.CodProduto, Operacao.Quantidade, +1);
      Operacao.CodProducao = cod;
      return cod;
    });
  }

  int32_t CriarProducaoSaida(TTipoMovimentacao Tipo, const TOperacaoSaida& Operacao) override
  {
    return EmTransacao(Conn(), [&] {
      auto receita = Receita(Operacao.CodProduto);
      TProducao p;
      // Just one document column is filled, according to the movement type; an unlisted type
      // throws before anything is stored.
      switch (Tipo) {
      case TTipoMovimentacao::tmVenda: p.Codvenda = Operacao.CodOperacao; break;
      case TTipoMovimentacao::tmPedido: p.Codpedido = Operacao.CodOperacao; break;
      case TTipoMovimentacao::tmEntrega: p.Codentrega = Operacao.CodOperacao; break;
      case TTipoMovimentacao::tmOrdemProducao: p.CodOrdemProducao = Operacao.CodOperacao; break;
      default: throw Exception(QStringLiteral("Operação Não Suportada"));
      }
      p.Sequenciaitem = Operacao.Sequencia;
      return Produz(p, *receita, Operacao.CodProduto, Operacao.Quantidade, -1);
    });
  }

  int32_t CriarProducaoAvulsa(int32_t CodprodutoFinal, double Quantidade) override
  {
    return EmTransacao(Conn(), [&] {
      auto receita = Receita(CodprodutoFinal);
      TProducao p;
      const int32_t cod = Produz(p, *receita, CodprodutoFinal, Quantidade, -1);
      // A loose run has no document and no caller to raise the product, so it is done here in the
      // same transaction.
      Saldo::SobeQuantidade(CodprodutoFinal, Quantidade, Conn());
      return cod;
    });
  }

  void VoltaProducaoSaida(int32_t CodProducao) override
  {
    EmTransacao(Conn(), [&] {
      // A run that could not be marked as undone ends here, which keeps its components from being
      // raised a second time. The run and its lines stay stored.
      if (!TController_Producao::MarcaDesfeito(CodProducao, Conn())) return;
      auto linhas = TController_ProducaoProduto::GetItens(CodProducao, Conn());
      for (const auto& l : *linhas)
        Saldo::SobeQuantidade(l->Codprodutoproducao, l->Quantidadetot, Conn());
    });
  }

  void VoltaProducaoEntrada(int32_t CodProducao) override
  {
    EmTransacao(Conn(), [&] {
      // No row locked means the run is already gone, so there is nothing to lower.
      if (TravaLinhas(Conn(), "producao", "codproducao", CodProducao) == 0) return;
      auto linhas = TController_ProducaoProduto::GetItens(CodProducao, Conn());
      for (const auto& l : *linhas)
        Saldo::BaixaQuantidade(l->Codprodutoproducao, l->Quantidadetot, Conn());
      // The lines are deleted after their totals were used and before their run, so none is left
      // pointing to a missing run.
      TController_ProducaoProduto::ExcluirPorProducao(CodProducao, Conn());
      TController_Producao::Excluir(CodProducao, Conn());
    });
  }

  bool VerificaQuantidade(int32_t CodprodutoFinal, double Quantidade) override
  {
    // A product without a recipe throws here; it does not answer false.
    auto receita = Receita(CodprodutoFinal);
    for (const auto& l : *receita) {
      if (l->Permitivendernegativo) continue;
      // Rounding both sides to 4 places keeps binary noise from refusing an exact fit: 0.1 * 3
      // gives slightly more than 0.3, yet a balance of 0.3 is enough.
      if (RoundABNT(l->QtdOrigem, 4) < RoundABNT(l->Quantidade * Quantidade, 4)) return false;
    }
    return true;
  }

  bool PossuiReceita(int32_t CodProdutoFinal) override
  {
    return TController_ProdutoOrigemFinal::PossuiComposicao(CodProdutoFinal, Conn());
  }

private:
  db::Connection* Conn() const { return ConexaoOuPadrao(FConn, QStringLiteral("TbvEstoqueProducao")); }

  std::unique_ptr<TObjectList<TProdutoOrigemFinal>> Receita(int32_t codproduto) const
  {
    auto r = TController_ProdutoOrigemFinal::GetComposicao(codproduto, Conn());
    // Throwing on an empty recipe keeps a run without lines from being stored.
    if (r->Count() == 0) throw Exception(QStringLiteral("Sem Itens na Composição"));
    return r;
  }

  // Stores the run and its lines and moves each component by its line total in `sentido`.
  int32_t Produz(TProducao& p, const TObjectList<TProdutoOrigemFinal>& receita, int32_t codproduto,
                 double quantidade, int sentido) const
  {
    p.Codprodutogerado = codproduto;
    p.Qtdproducao = quantidade;
    p.Status = QStringLiteral("Produzido");
    p.Data = Date();
    // The run is saved before its lines because each line carries p.Codproducao, the key of the
    // saved run.
    TController_Producao::Salvar(p, Conn());
    for (const auto& l : receita) {
      TProducaoProduto item;
      item.Codproducao = p.Codproducao;
      item.Codprodutoproducao = l->Codprodutoorigem;
      item.Quantidadeunt = l->Quantidade;
      // The rounded total is both stored and moved, so a reversal matches it exactly: 0.125 *
      // 0.333 = 0.041625 is kept as 0.0416.
      item.Quantidadetot = RoundABNT(l->Quantidade * quantidade, 4);
      TController_ProducaoProduto::Salvar(item, Conn());
      if (sentido > 0)
        Saldo::SobeQuantidade(item.Codprodutoproducao, item.Quantidadetot, Conn());
      else
        Saldo::BaixaQuantidade(item.Codprodutoproducao, item.Quantidadetot, Conn());
    }
    return p.Codproducao;
  }

  db::Connection* FConn;
};

} // namespace

std::shared_ptr<ibvEstoqueProducao> NovoEstoqueProducao(db::Connection* conn)
{
  return std::make_shared<TbvEstoqueProducao>(conn);
}
