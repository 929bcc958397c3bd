#include "entities/order/Controller.Mesa.h"
#include "entities/product/stock/bvEstoque.h"
#include "entities/sale/Controller.ProdutoVenda.h"
#include "entities/sale/Controller.Venda.h"
#include "entities/sale/DTO.VTribProdutoPdv.h"
#include "frame/bvAviso.h"
#include "frame/uFuncoesUteis.h"
#include "persistence/bvTransacao.h"
#include "platform/db/Query.h"
#include "platform/rtl/BrFormat.h"
#include "platform/rtl/bvLog.h"
#include "till/UPDV.h"
#include "till/bvEstacao.h"
#include "till/bvGanchosPDV.h"
#include "till/uPDVInterno.h"

#include <QList>

#include <optional>

namespace {

// A comanda with no valid line: the claim is undone and nothing is imported.
struct TComandaSemLinhas {};

} // namespace

TPDV::TImportacaoComanda TPDV::ImportaComandaKiosk(const QString& codigo)
{
  try {
    // The table-or-comanda row named by the number typed.
    const std::unique_ptr<TMesa> lida = TController_Mesa::GetMesa(0, codigo.trimmed(), false, false, false, false);
    const TMesa& mesa = *lida;
    if (mesa.Codmesa <= 0 || mesa.Codpedido <= 0 || mesa.Status.trimmed().toUpper() != QLatin1String("ABERTA")) return TImportacaoComanda::Nenhuma;
    bv::db::Query& venda = bv::pdv::Estacao().TelaVenda().Venda;
    if (!venda.Active()) venda.Open();
    if (venda.IsEmpty()) return TImportacaoComanda::Nenhuma;
    const TVenda naTela = bv::pdv::Estacao().VendaNaTela({&TVenda::Codvenda, &TVenda::Dataemisao});
    const int codvenda = naTela.Codvenda;
    const int codcaixa = bv::pdv::Estacao().Caixa().Codcaixa;
    const std::unique_ptr<TListaProdutoVenda> atuais = TController_ProdutoVenda::GetProdutos(codvenda, true);
    for (int i = 0; i < atuais->Count(); ++i)
      if ((*atuais)[i].Codpedidocomanda.GetValueOrDefault() == mesa.Codpedido) return TImportacaoComanda::Nenhuma;

    // The claim and every line, or none: a failure half-way leaves no part of the comanda in the sale and
    // the order free. Of two tills importing it at once, the second waits for the first and is refused.
    bool tomada = false;
    bv::db::Connection* conn = &bv::pdv::Estacao().Conexao();
    bv::EmTransacao(conn, [&] {
      if (!TController_Mesa::ReservaComanda(mesa.Codpedido, codvenda, conn)) {
        tomada = true;
        return;
      }
      // The order's valid lines in order of insertion, add-on lines included, read under the claim.
      const std::unique_ptr<TListaProdutoPedido> linhas =
          TController_Mesa::GetProdutos(mesa.Codpedido, false, true, conn);
      if (linhas->isEmpty()) throw TComandaSemLinhas{};
      for (const auto& linha : *linhas) {
        const TProdutoPedido& l = *linha;
        std::unique_ptr<TVTribProdutoPdv> tributacao;
        QString motivo;
        // Only the product's own tax data is wanted here: the order-only data is the item entry's.
        TController_Venda::ValidaFiscalProduto(codcaixa, l.Codproduto, false, false, false, tributacao, motivo);
        TProdutoVenda item;
        item.Codvenda = codvenda;
        item.Codproduto = l.Codproduto;
        item.Quantidade = l.Quantidade;
        item.SequenciaPedido = l.Sequencia;
        item.Codpedidocomanda = mesa.Codpedido;
        const bool acrescimo = l.Sequenciaacrescimo >= 1;
        item.Valorunitario = acrescimo ? 0 : l.Valorunitario;
        item.Valortotal = acrescimo ? 0 : l.Valortotal;
        item.DataVenda = naTela.Dataemisao;
        if (tributacao) item.SetTributacao(*tributacao);
        TController_ProdutoVenda::Salvar(item);
      }
      TController_Venda::RecalculaTotais(codvenda);
    });
    if (tomada) {
      // Another sale is named only when one holds it.
      const std::unique_ptr<TPedido> pedido = TController_Mesa::GetPedido(mesa.Codpedido, conn);
      const bool outra = pedido->CodVenda > 0 && pedido->CodVenda != codvenda &&
                         TController_Venda::GetVenda(pedido->CodVenda, conn)->Codvenda > 0;
      TFuncoesUteis::ExibeMensagem(
          outra ? QStringLiteral("Comanda %1 Já Importada em Outra Venda!").arg(mesa.Nome)
                : QStringLiteral("Comanda %1 Não Está Aberta Para Importação!").arg(mesa.Nome),
          TAPressioneESC);
      return TImportacaoComanda::Recusada;
    }
    AtualizaTotalVendaAberta(codvenda);
    return TImportacaoComanda::Importada;
  } catch (const TComandaSemLinhas&) {
    return TImportacaoComanda::Nenhuma;
  } catch (const std::exception& e) {
    // A lost link goes on to the caller's guard, which tells the operator at once: the number is then no
    // product looked up on the next connection. Any other failure is logged and the number is looked up.
    if (TFuncoesUteis::FalhaConexao(e)) throw;
    TFuncoesUteis::RegistraLogSemFalha(QString(), QStringLiteral("ImportaComandaKiosk"), bv::ExceptionMessage(e));
    return TImportacaoComanda::Nenhuma;
  }
}

void TPDV::ConsolidarComandasDaVenda(int codvenda, std::optional<bool> ItemComanda)
{
  if (!(ItemComanda ? *ItemComanda : TController_ProdutoVenda::PossuiItemComanda(codvenda))) {
    FuncoesUteis::MarcaDesempenho(
        QStringLiteral("    ConsolidarComandas: venda sem item de comanda (nada a fazer)"));
    return;
  }
  const std::unique_ptr<TListaProdutoVenda> itens = TController_ProdutoVenda::GetProdutos(codvenda, false);
  FuncoesUteis::MarcaDesempenho(QStringLiteral("    ConsolidarComandas: GetProdutos (%1 itens)").arg(itens->Count()));
  if (itens->Count() == 0) return;

  // The order movements given back, the sale movements taken and the comandas finished together: a
  // failure leaves the comandas as they were, and a second run moves nothing twice.
  bv::db::Connection* conn = &bv::pdv::Estacao().Conexao();
  QList<int> comandas;
  bv::EmTransacao(conn, [&] {
    const std::shared_ptr<ibvEstoqueSaida> saida = TbvEstoque::New(conn)->Saida();
    for (int i = 0; i < itens->Count(); ++i) {
      const TProdutoVenda& item = (*itens)[i];
      if (!item.Codpedidocomanda.HasValue()) continue;
      saida->VoltaItem(TTipoMovimentacao::tmPedido, item.SequenciaPedido, false);
      saida->BaixaItem(TTipoMovimentacao::tmVenda, item.Sequencia);
      if (!comandas.contains(item.Codpedidocomanda.Value())) comandas << item.Codpedidocomanda.Value();
    }
    FuncoesUteis::MarcaDesempenho(
        QStringLiteral("    ConsolidarComandas: estoque diferido (%1 comandas)").arg(comandas.size()));
    // Each comanda's order still this sale's finished with the sale's number, its table freed; one that
    // another sale holds or finished is left to it.
    for (int codpedido : comandas) {
      const bool nossa = TController_Mesa::ReservaComanda(codpedido, codvenda, conn);
      const std::unique_ptr<TPedido> pedido = TController_Mesa::GetPedido(codpedido, conn);
      if (nossa || pedido->CodPedido <= 0) {
        TController_Mesa::FinalizaPedido(*pedido, codvenda, conn); // an order without its row raises
      } else if (pedido->CodVenda != codvenda) {
        bv::LogErro(QStringLiteral("ConsolidarComandasDaVenda"),
                    QStringLiteral("Pedido %1 da venda %2 é de outra venda ou foi fechado: não finalizado")
                        .arg(codpedido)
                        .arg(codvenda));
      }
    }
  });
  if (!comandas.isEmpty())
    FuncoesUteis::MarcaDesempenho(QStringLiteral("    ConsolidarComandas: fecha %1 comanda(s)").arg(comandas.size()));
}

void TPDV::ConfereComandasRecuperadas(int codvenda)
{
  if (!TController_ProdutoVenda::PossuiItemComanda(codvenda)) return;
  const std::unique_ptr<TListaProdutoVenda> itens = TController_ProdutoVenda::GetProdutos(codvenda, false);
  QList<int> comandas;
  for (int i = 0; i < itens->Count(); ++i) {
    const int codpedido = (*itens)[i].Codpedidocomanda.GetValueOrDefault();
    if (codpedido > 0 && !comandas.contains(codpedido)) comandas << codpedido;
  }
  if (comandas.isEmpty()) return;
  // Each comanda claimed for this sale again, or its lines cancelled in it when another sale has taken or
  // finished it since; together with the sale's totals. A comanda line carries no stock movement yet.
  bv::db::Connection* conn = &bv::pdv::Estacao().Conexao();
  QStringList retiradas;
  bv::EmTransacao(conn, [&] {
    for (int codpedido : comandas) {
      if (TController_Mesa::ReservaComanda(codpedido, codvenda, conn)) continue;
      // Finished with this sale already (a table imported whole), or closed without a sale: left as it is.
      const std::unique_ptr<TPedido> pedido = TController_Mesa::GetPedido(codpedido, conn);
      if (pedido->CodVenda <= 0 || pedido->CodVenda == codvenda) continue;
      bv::db::Query q(conn);
      q.SetSQL(QStringLiteral("update produtovenda set statusatualizado = true where codvenda = :codvenda and "
                              "codpedidocomanda = :codpedido and statusatualizado is null"));
      q.ParamByName(u"codvenda").SetAsInteger(codvenda);
      q.ParamByName(u"codpedido").SetAsInteger(codpedido);
      q.ExecSQL();
      const std::unique_ptr<TMesa> mesa = TController_Mesa::GetMesa(pedido->Codmesa, conn);
      retiradas << (mesa->Codmesa > 0 ? mesa->Nome : QString::number(codpedido));
    }
    if (!retiradas.isEmpty()) TController_Venda::RecalculaTotais(codvenda, conn);
  });
  if (retiradas.isEmpty()) return;
  TFuncoesUteis::ExibeMensagem(
      (retiradas.size() == 1 ? QStringLiteral("Os Itens da Comanda %1 Foram Retirados da Venda: a Comanda Já Foi "
                                              "Importada em Outra Venda.")
                             : QStringLiteral("Os Itens das Comandas %1 Foram Retirados da Venda: as Comandas Já "
                                              "Foram Importadas em Outra Venda."))
          .arg(retiradas.join(QStringLiteral(", "))),
      TAPressioneESC);
}

void TPDV::TransformaUltimoPedidoEmNFCe()
{
  const int ultima =
      TController_Venda::GetUltimaVenda(bv::pdv::Estacao().Caixa().Codcaixa, QStringLiteral("0"));
  if (ultima <= 0) return;
  const std::unique_ptr<TVenda> venda = TController_Venda::GetVenda(ultima);
  const QString pergunta = QString::fromUtf8("Deseja Transformar o Pedido Nº %1 De R$ %2 em uma NFC-e:")
                               .arg(venda->Numeronf)
                               .arg(bv::FormatFloat(QStringLiteral("#,##0.00"), venda->Valortotalnf));
  if (!TFuncoesUteis::ExibeMensagem(pergunta, TASimNao)) return;
  if (bv::pdv::ganchos::TransformaPedidoEmNFCe) bv::pdv::ganchos::TransformaPedidoEmNFCe(ultima, false, false);
  else bv::Indisponivel();
}
