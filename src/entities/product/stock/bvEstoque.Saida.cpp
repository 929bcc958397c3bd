/*
 * Checks whether stock allows an outgoing item, takes its stock out and gives it back. The check
 * reads balance and shop settings as one row, then tries own balance, linked product and recipe in
 * turn. A stock-out first tries the single statement of Itens::BaixaPropria; what that leaves open
 * goes to Baixa, which chooses the source in the same order and records it on the item. Volta
 * follows that record, so the fields Baixa writes decide where the quantity returns. Both save the
 * item after the balances moved, within the transaction that locked its row.
 */
#include "entities/product/stock/bvEstoque.Saida.h"

#include "entities/config/ConfigFormas.h"
#include "entities/config/Controller.Configuracao.h"
#include "entities/product/Controller.Cfop.h"
#include "entities/product/Controller.LoteProdutoVendaNF.h"
#include "entities/product/Controller.SaldoProduto.h"
#include "entities/production/Controller.ItensSaida.h"
#include "entities/production/Controller.ProdutoOrigemFinal.h"
#include "entities/production/bvTransacaoEstoque.h"
#include "persistence/bvConexao.h"
#include "persistence/bvLinha.h"
#include "persistence/bvTransacao.h"
#include "platform/db/Query.h"
#include "platform/rtl/BrFormat.h"

using namespace bv;

namespace {

using Saldo = TController_SaldoProduto;
using Itens = TController_ItensSaida;

// Brings quantities to four places before they are compared, so binary noise cannot refuse a sale:
// 0.1 + 0.2 is 0.30000000000000004 as a double and would exceed a balance of 0.3, yet both round
// to 0.3.
double R4(double v)
{
  return RoundABNT(v, 4);
}

class TbvEstoqueSaida final : public ibvEstoqueSaida {
public:
  TbvEstoqueSaida(std::shared_ptr<ibvEstoqueProducao> producao, db::Connection* conn)
      : FProducao(std::move(producao)), FConn(conn)
  {
  }

  bool VerificarQuantidade(TTipoMovimentacao Tipo, int32_t CodProduto, double Quantidade) override
  {
    db::Query q(Conn());
    q.SetSQL(SqlSaldoEConfigEstoque());
    q.ParamByName(u"codproduto_estoque").SetAsInteger(CodProduto);
    q.Open();
    return VerificarQuantidade(Tipo, CodProduto, Quantidade, SaldoEConfigEstoqueDe(q));
  }

  // The first answer that applies wins, and only linked products and recipes query the database
  // again. SqlSaldoEConfigEstoque takes no lock, so the balance can change before BaixaItem, which
  // compares it anew.
  bool VerificarQuantidade(TTipoMovimentacao Tipo, int32_t CodProduto, double Quantidade,
                           const TSaldoEConfigEstoque& lido) override
  {
    // The settings reader's own error for a table without its row.
    if (!lido.Configuracao)
      throw config::ConfiguracaoAusente(QStringLiteral("configuracao"),
                                        Membro<TConfiguracao>(&TConfiguracao::EstoqueNegativo).Nome());
    if (lido.EstoqueNegativo) return true;
    // These kinds move no stock unless the shop asks for it, so a low balance must not hold them
    // back; ControlaEstoque applies the same condition to the stock-out.
    if ((Tipo == TTipoMovimentacao::tmPedido || Tipo == TTipoMovimentacao::tmEntrega) && !lido.BaixaRestaurante)
      return true;
    const TSaldoProduto* saldo = &lido.Saldo;
    if (R4(saldo->Quantidade) >= R4(Quantidade)) return true;
    switch (saldo->TipoProduto()) {
    case TTipoProduto::pBaixar:
    case TTipoProduto::pAcrescimo: {
      auto v = TController_ProdutoOrigemFinal::GetVinculo(CodProduto, Conn());
      // Without a link Baixa would draw on the own balance, so the product's own flag decides.
      if (v->Codprodutoorigem <= 0) return saldo->Permitivendernegativo;
      if (v->Permitivendernegativo) return true;
      // The link's quantity is per unit sold: at 0.5 per unit, selling 3 asks the linked product
      // for 1.5.
      return R4(v->QtdOrigem) >= R4(v->Quantidade * Quantidade);
    }
    case TTipoProduto::pComposto:
      // The same two conditions as in Baixa, so a composite is judged by its components only when
      // it would also be produced from them.
      if (lido.BaixaComposicao && FProducao->PossuiReceita(CodProduto))
        return FProducao->VerificaQuantidade(CodProduto, Quantidade);
      return saldo->Permitivendernegativo;
    default: return saldo->Permitivendernegativo;
    }
  }

  // The item's own product giving is one statement, a transaction of its own (a savepoint inside the
  // caller's); whatever it leaves open goes the general way.
  void BaixaItem(TTipoMovimentacao Tipo, int32_t Sequencia) override
  {
    const auto propria = [&] { return Itens::BaixaPropria(Tipo, Sequencia, Conn()); };
    if ((Conn()->InTransaction() ? EmTransacao(Conn(), propria) : propria()).Resolvida()) return;
    // Starts over from the database with the item read again under a lock. If another till moved
    // it since the first attempt, Baixa finds BaixouEstoque set and leaves it alone.
    EmTransacao(Conn(), [&] {
      TItemSaidaEstoque lido = Itens::GetItemSaidaEstoque(Tipo, Sequencia, Conn());
      Baixa(Tipo, lido.Op, &lido);
    });
  }

  void VoltaItem(TTipoMovimentacao Tipo, int32_t Sequencia, bool LimpaDadosEstoque) override
  {
    // The read locks the item row, so a second give-back waits, then finds the item already
    // returned or cleared and changes nothing.
    EmTransacao(Conn(), [&] {
      TOperacaoSaida op = GetOperacao(Tipo, Sequencia);
      Volta(Tipo, op, LimpaDadosEstoque);
    });
  }

  void VoltaOperacao(TTipoMovimentacao Tipo, int32_t CodOperacao, bool LimpaDadosEstoque) override
  {
    if (CodOperacao == 0) return;
    EmTransacao(Conn(), [&] {
      for (TOperacaoSaida& op : GetOperacoes(Tipo, CodOperacao))
        Volta(Tipo, op, LimpaDadosEstoque);
    });
  }

  void BaixaOperacaoQueJaVoltouEstoque(TTipoMovimentacao Tipo, int32_t CodOperacao, bool) override
  {
    if (CodOperacao == 0) return;
    EmTransacao(Conn(), [&] {
      for (TOperacaoSaida& op : GetOperacoes(Tipo, CodOperacao)) {
        if (!op.BaixouEstoque || !op.VoltouEstoque) continue;
        // Baixa stops at once on a set BaixouEstoque, so the old record is cleared first. The
        // source is then chosen anew and may differ from the first time.
        op.LimpaDadosEstoque();
        Baixa(Tipo, op);
      }
    });
  }

private:
  db::Connection* Conn() const { return ConexaoOuPadrao(FConn, QStringLiteral("TbvEstoqueSaida")); }

  bool ControlaEstoque(TTipoMovimentacao Tipo) const
  {
    if (Tipo == TTipoMovimentacao::tmPedido || Tipo == TTipoMovimentacao::tmEntrega)
      return TController_Configuracao::BaixaEstoqueRestaurante(Conn());
    return true;
  }

  // The flags are written only once the balances moved. `lido` holds the item's CFOP flag and balance row
  // when they were read with the item; otherwise they are read here.
  void Baixa(TTipoMovimentacao Tipo, TOperacaoSaida& op, const TItemSaidaEstoque* lido = nullptr)
  {
    // Also stops an item already given back, since Volta leaves BaixouEstoque set unless asked to
    // clear it.
    if (op.BaixouEstoque) return;
    if (!ControlaEstoque(Tipo)) return;
    // An empty flag means the item names a CFOP that has no row, which is an error and not a
    // permission to move. It also guarantees the value dereferenced next.
    if (lido && !lido->NaoAlteraEstoque) throw Exception(TController_CFOP::SemCfop(op.CodCfop));
    if (lido ? *lido->NaoAlteraEstoque : TController_CFOP::NaoAlteraEstoque(op.CodCfop, Conn())) return;
    std::unique_ptr<TSaldoProduto> saldo;
    if (lido) {
      saldo = std::make_unique<TSaldoProduto>();
      saldo->Codproduto = lido->ProdutoCodigo;
      saldo->Tipo = lido->ProdutoTipo;
      saldo->Permitivendernegativo = lido->ProdutoPermiteNegativo;
      saldo->Quantidade = lido->ProdutoSaldo;
    } else {
      saldo = Saldo::GetSaldo(op.CodProduto, Conn());
    }
    bool proprio = R4(saldo->Quantidade) >= R4(op.Quantidade);
    // A covering balance settles it whatever the kind, so a composite with finished units gives
    // those first. Sources are not mixed: with 2 in stock and 3 sold, all 3 come from the link or
    // the recipe.
    if (!proprio) {
      switch (saldo->TipoProduto()) {
      case TTipoProduto::pBaixar:
      case TTipoProduto::pAcrescimo: {
        auto v = TController_ProdutoOrigemFinal::GetVinculo(op.CodProduto, Conn());
        if (v->Codprodutoorigem <= 0) {
          proprio = true;
          break;
        }
        // Rounded once for both the movement and the record, so Volta returns exactly what left:
        // 0.3333 per unit times 1.25 is 0.416625, and 0.4166 is taken and recorded.
        const double qtd = R4(v->Quantidade * op.Quantidade);
        Saldo::BaixaQuantidade(v->Codprodutoorigem, qtd, Conn());
        op.LimpaDadosEstoque();
        op.BaixouEstoque = true;
        op.QuantidadeBaixar = qtd;
        op.CodBaixar = v->Codprodutoorigem;
        op.CodBaixarNoEstoque = v->Codprodutoorigem;
        op.QuantidadeProduto = v->Quantidade;
        op.TipoProduto = QStringLiteral("Produto Baixar");
        // Zero says that the own product gave nothing; an empty value would mean that the amount
        // was not recorded.
        op.QuantidadeBaixada = 0.0;
        break;
      }
      case TTipoProduto::pComposto:
        if (TController_Configuracao::BaixaComposicao(Conn()) &&
            FProducao->PossuiReceita(op.CodProduto)) {
          // The run is created from the operation as read, before its stock fields are cleared.
          // The item keeps only the run's code, because the run's lines record the component
          // movements.
          const int32_t run = FProducao->CriarProducaoSaida(Tipo, op);
          op.LimpaDadosEstoque();
          op.BaixouEstoque = true;
          op.CodProducao = run;
          op.QuantidadeBaixada = 0.0;
        } else {
          proprio = true;
        }
        break;
      default: proprio = true;
      }
    }
    if (proprio) {
      Saldo::BaixaQuantidade(op.CodProduto, op.Quantidade, Conn());
      op.LimpaDadosEstoque();
      op.BaixouEstoque = true;
      // Volta returns this amount, so a later change of the item's quantity does not alter the
      // give-back.
      op.QuantidadeBaixada = R4(op.Quantidade);
    }
    SalvaOperacao(Tipo, op);
  }

  // Gives back what was taken: from the linked product, by undoing the run, or to the own product by the
  // quantity it gave (the item's quantity on rows moved before that was recorded).
  void Volta(TTipoMovimentacao Tipo, TOperacaoSaida& op, bool limpa)
  {
    if (!op.BaixouEstoque || op.VoltouEstoque) return;
    // Baixa clears the record before filling in one source, so it sets at most one of these two
    // codes.
    if (op.CodBaixar > 0)
      Saldo::SobeQuantidade(op.CodBaixar, op.QuantidadeBaixar, Conn());
    else if (op.CodProducao > 0)
      FProducao->VoltaProducaoSaida(op.CodProducao);
    else
      Saldo::SobeQuantidade(op.CodProduto, op.QuantidadeBaixada.value_or(op.Quantidade), Conn());
    op.VoltouEstoque = true;
    // Clearing must follow the give-back, which needs the source fields. Afterwards BaixaItem can
    // take the item out again; without clearing, BaixouEstoque stays set and prevents that.
    if (limpa) op.LimpaDadosEstoque();
    SalvaOperacao(Tipo, op);
    CancelaLotes(Tipo, op);
  }

  TOperacaoSaida GetOperacao(TTipoMovimentacao Tipo, int32_t Sequencia)
  {
    return Itens::GetOperacaoSaida(Tipo, Sequencia, Conn());
  }
  TOperacoesSaida GetOperacoes(TTipoMovimentacao Tipo, int32_t CodOperacao)
  {
    return Itens::GetOperacoesSaida(Tipo, CodOperacao, Conn());
  }
  void SalvaOperacao(TTipoMovimentacao Tipo, const TOperacaoSaida& op)
  {
    Itens::AtualizaDadosEstoque(Tipo, op, Conn());
  }
  // The sold batches of a sale item cancelled; other kinds keep none.
  void CancelaLotes(TTipoMovimentacao Tipo, const TOperacaoSaida& op)
  {
    if (Tipo != TTipoMovimentacao::tmVenda) return;
    auto lotes = TController_LoteProdutoVendaNF::GetLotesItem(op.CodOperacao, op.Sequencia, Conn());
    for (const auto& l : *lotes)
      TController_LoteProdutoVendaNF::CancelaLoteProdutoVenda(l->Codloteprodutovendanf, Conn());
  }

  std::shared_ptr<ibvEstoqueProducao> FProducao;
  db::Connection* FConn;
};

} // namespace

namespace {

// SqlSaldoEConfigEstoque's columns, named "estoque_*" beside the caller's.
struct TLinhaSaldoEConfigEstoque final : TbvEntidade {
  BV_ENTIDADE
  bool Configuracao = false;
  bool Estoquenegativo = false;
  bool Baixarestaurante = false;
  bool Baixacomposicao = false;
  int32_t Codproduto = 0;
  QString Tipo;
  bool Permitivendernegativo = false;
  double Quantidade = 0;
};

} // namespace

// The campo names must equal the aliases in SqlSaldoEConfigEstoque; a new column has to be added
// in both places and in SaldoEConfigEstoqueDe.
const EntityMeta& TLinhaSaldoEConfigEstoque::Meta()
{
  using L = TLinhaSaldoEConfigEstoque;
  static const EntityMeta& m =
      entity<L>("bvEstoque.Saida.TLinhaSaldoEConfigEstoque")
          .prop<&L::Configuracao>("Configuracao", campo("estoque_configuracao", ""))
          .prop<&L::Estoquenegativo>("Estoquenegativo", campo("estoque_estoquenegativo", ""))
          .prop<&L::Baixarestaurante>("Baixarestaurante", campo("estoque_baixarestaurante", ""))
          .prop<&L::Baixacomposicao>("Baixacomposicao", campo("estoque_baixacomposicao", ""))
          .prop<&L::Codproduto>("Codproduto", campo("estoque_codproduto", ""))
          .prop<&L::Tipo>("Tipo", campo("estoque_tipo", ""))
          .prop<&L::Permitivendernegativo>("Permitivendernegativo",
                                           campo("estoque_permitivendernegativo", ""))
          .prop<&L::Quantidade>("Quantidade", campo("estoque_quantidade", ""))
          .build();
  return m;
}

QString SqlSaldoEConfigEstoque()
{
  // The one-row estoque_u keeps the result alive when the settings or the product are missing: the
  // left joins then yield nulls, and coalesce turns the null existe into false. The limit keeps
  // further settings rows from multiplying the result.
  return QStringLiteral(
      "select coalesce(c.existe, false) as estoque_configuracao, c.estoquenegativo as estoque_estoquenegativo, "
      "c.utilizarbaixaestoquerestaurante as estoque_baixarestaurante, c.utilizabaixaautomaticacomposicao as "
      "estoque_baixacomposicao, p.codproduto as estoque_codproduto, p.tipo as estoque_tipo, "
      "p.permitivendernegativo as estoque_permitivendernegativo, p.quantidade as estoque_quantidade from (select "
      "1) estoque_u left join (select true as existe, estoquenegativo, utilizarbaixaestoquerestaurante, "
      "utilizabaixaautomaticacomposicao from configuracao limit 1) c on true left join produto p on p.codproduto "
      "= :codproduto_estoque");
}

TSaldoEConfigEstoque SaldoEConfigEstoqueDe(db::Query& q)
{
  const auto l = LeLinha<TLinhaSaldoEConfigEstoque>(q);
  TSaldoEConfigEstoque r;
  r.Configuracao = l.Configuracao;
  r.EstoqueNegativo = l.Estoquenegativo;
  r.BaixaRestaurante = l.Baixarestaurante;
  r.BaixaComposicao = l.Baixacomposicao;
  r.Saldo.Codproduto = l.Codproduto;
  r.Saldo.Tipo = l.Tipo;
  r.Saldo.Permitivendernegativo = l.Permitivendernegativo;
  r.Saldo.Quantidade = l.Quantidade;
  return r;
}

std::shared_ptr<ibvEstoqueSaida> NovoEstoqueSaida(std::shared_ptr<ibvEstoqueProducao> producao,
                                                  db::Connection* conn)
{
  return std::make_shared<TbvEstoqueSaida>(std::move(producao), conn);
}
