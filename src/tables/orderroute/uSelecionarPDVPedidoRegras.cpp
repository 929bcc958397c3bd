/*
 * Works in place on the sales viewer's own rows: the marks, their order and the ticked total all
 * come from Lista.Linhas, so nothing has to be copied back when the window closes. Mostrado sets
 * the starting options, the marking and sorting methods then change the rows click by click, and
 * Confirmar asks its questions before it touches a sale. After that it hands the qualifying rows
 * one at a time to TPDVPedido and has the list read again.
 */
#include "tables/orderroute/uSelecionarPDVPedidoRegras.h"

#include "frame/uFuncoesUteis.h"
#include "platform/rtl/BrFormat.h"
#include "platform/rtl/Currency.h"
#include "tables/orderroute/uPDVPedido.h"
#include "till/uPDVInterno.h"

#include <algorithm>


void TSelecionarPDVPedidoRegras::Mostrado()
{
  ManterData = true;
  Total = QStringLiteral("R$ 0.00");
}

void TSelecionarPDVPedidoRegras::Totaliza()
{
  Currency soma;
  // Summed as Currency, not double, so that many amounts add up without binary rounding error; the
  // double is made only for the text.
  for (const auto& l : Lista.Linhas)
    if (l.Marcador) soma = soma + Currency(l.Valortotalnf);
  Total = QStringLiteral("R$ ") + bv::FormatFloat(QStringLiteral("#,##0.00"), soma.ToDouble());
}

void TSelecionarPDVPedidoRegras::AlternaMarcador(int linha)
{
  // An index outside the list is ignored: with 3 rows, only 0 to 2 get through.
  if (linha < 0 || linha >= int(Lista.Linhas.size())) return;
  Lista.Linhas[size_t(linha)].Marcador = !Lista.Linhas[size_t(linha)].Marcador;
  Totaliza();
}

void TSelecionarPDVPedidoRegras::MarcaTodos(bool marca)
{
  if (Lista.Linhas.empty()) return;
  const TCarregandoAberto carregando;
  for (auto& l : Lista.Linhas) l.Marcador = marca;
}

void TSelecionarPDVPedidoRegras::OrdenaPorColuna(int Coluna)
{
  const auto menor = [Coluna](const TLinhaVendaLista& a, const TLinhaVendaLista& b) {
    switch (Coluna) {
    case 0: return a.Marcador < b.Marcador;
    case 2: return double(a.Dataemisao) < double(b.Dataemisao);
    case 3: return a.Descontoacrescimo < b.Descontoacrescimo;
    case 4: return a.Valortotalnf < b.Valortotalnf;
    case 5: return a.Status < b.Status;
    default: return a.Numeronf < b.Numeronf;
    }
  };
  // A stable sort leaves rows with equal keys in their former order, so sorting by number and then
  // by status keeps each status in number order.
  std::stable_sort(Lista.Linhas.begin(), Lista.Linhas.end(), menor);
}

void TSelecionarPDVPedidoRegras::Confirmar()
{
  if (!TFuncoesUteis::ExibeMensagem(QStringLiteral("Deseja Transformar os Pedidos Fechados e Selecionados em NFC-e?"),
                                    TASimNao))
    return;
  int percentual = 0;
  if (bv::pdv::Configuracao("permitirdescontotransformarpdvpedidonfce")) {
    QString texto = QStringLiteral("0");
    if (TFuncoesUteis::ObterCampo(QStringLiteral("% de Desconto"), QStringLiteral("Informe a % de Desconto"), texto, 2,
                                  1, tcInteger)) {
      // Text that is no number gives 0 and a negative is raised to 0, so "-5" means no discount.
      // Leaving the prompt also keeps 0 and the run goes on, whereas a refusal of either check
      // below ends it.
      percentual = std::max(0, bv::StrToIntDef(texto.trimmed(), 0));
      if (percentual > 0) {
        if (!TFuncoesUteis::ExibeMensagem(QStringLiteral("Será Aplicado %1% de Desconto nas Vendas que ainda não "
                                                         "possuem desconto, Deseja Continuar?")
                                              .arg(percentual),
                                          TASimNao))
          return;
        // A discount changes the money of finished sales: the consent the till's cancel key asks.
        if (bv::pdv::Configuracao("cancelamentosenha") &&
            !TFuncoesUteis::AutorizaAdministrador(0, QStringLiteral("Desconto em Pedidos"), QStringLiteral("TFSelecionarPDVPedido")))
          return;
      }
    }
  }
  const int estacao = Lista.CaixaEstacao();
  // The rows are copied: turning an order does not touch the list, which is read again at the end.
  const std::vector<TLinhaVendaLista> linhas = Lista.Linhas;
  {
    TCarregandoAberto carregando;
    for (const auto& l : linhas) {
      if (!l.Marcador || l.Status != u"Fechado" || l.Codcaixa != estacao) continue;
      // The discount is applied before the order is turned. With 10% asked, a row at 0.00 gets it
      // and a row at 5.00 keeps what it has.
      if (percentual > 0 && Currency(l.Descontoacrescimo) == Currency(0))
        TPDVPedido::AplicaDescontoPedido(l.Codvenda, percentual);
      TPDVPedido::TransformaPedidoEmNFCe(l.Codvenda, ManterData, true);
    }
  }
  Lista.AbreListaVendas();
  Totaliza();
}
