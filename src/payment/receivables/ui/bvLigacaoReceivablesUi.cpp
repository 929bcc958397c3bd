#include "payment/receivables/ui/bvLigacaoReceivablesUi.h"

#include "payment/receivables/bvGanchosReceber.h"
#include "payment/receivables/ui/uJanelasReceber.h"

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

void bv::LigaReceivablesUi()
{
  namespace g = bv::receber::ganchos;
  using bv::ui::InstalaTratadorJanela;
  InstalaTratadorJanela(g::JanelaGerarParcelas.Nome(), &Modal<TFGerarParcelas, TGerarParcelasRegras>);
  InstalaTratadorJanela(g::JanelaCheque.Nome(), &Modal<TFCheque, TChequeRegras>);
  InstalaTratadorJanela(g::JanelaQuitaContaAReceber.Nome(), &Modal<TFQuitaContaAReceber, TQuitaContaReceberRegras>);
  InstalaTratadorJanela(g::JanelaParcelaResto.Nome(), &Modal<TFParcelaResto, TParcelaRestoRegras>);
  InstalaTratadorJanela(g::JanelaReabrirParcelaQuitada.Nome(),
                        &Modal<TFReabrirParcelaQuitada, TReabrirParcelasRegras>);
}
