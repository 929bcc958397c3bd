#include "payment/promotions/ui/bvLigacaoPromotionsUi.h"

#include "payment/promotions/bvGanchosPromocao.h"
#include "payment/promotions/ui/uJanelasPromocao.h"

#include <QApplication>

namespace {

// The modal window W over the request's rules R; true when confirmed. A request of another kind under
// the same name is cancelled.
template <class W, class R>
bool Modal(bv::ui::PedidoJanela& p)
{
  auto* r = dynamic_cast<R*>(&p);
  if (!r) return false;
  W w(*r, QApplication::activeWindow());
  return w.exec() == QDialog::Accepted;
}

} // namespace

void bv::LigaPromotionsUi()
{
  namespace g = bv::promocao::ganchos;
  using bv::ui::InstalaTratadorJanela;
  InstalaTratadorJanela(g::JanelaAlertaPromocaoPorQuantidade.Nome(), &Modal<TFAlertaPromocao, TAlertaPromocaoRegras>);
  InstalaTratadorJanela(g::JanelaAlertaPromoLevePague.Nome(), &Modal<TFAlertaPromocao, TAlertaPromocaoRegras>);
  InstalaTratadorJanela(g::JanelaMensagemPromocaoPagamento.Nome(), &Modal<TFOfertaPromocao, TOfertaPromocaoRegras>);
  InstalaTratadorJanela(g::JanelaAlertaPromocaoPorQuantidadeEFPagamento.Nome(),
                        &Modal<TFOfertaPromocao, TOfertaPromocaoRegras>);
  InstalaTratadorJanela(g::JanelaPromocaoPagamentoValores.Nome(),
                        &Modal<TFPromocaoPagamentoValores, TPromocaoPagamentoValoresRegras>);
}
