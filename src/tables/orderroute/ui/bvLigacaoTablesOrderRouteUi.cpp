/*
 * Ties four named window requests to the dialogs that answer them. Each handler casts the request
 * to the type it expects, builds its dialog on the stack and runs it modally, then reports through
 * the returned bool and, for the employee, through a field of the request. A request of another
 * type is answered false without showing a window.
 */
#include "tables/orderroute/ui/bvLigacaoTablesOrderRouteUi.h"

#include "tables/orderroute/uPDVPedido.h"
#include "tables/orderroute/ui/uSelecionaResponsavel.h"
#include "tables/orderroute/ui/uSelecionaTipoVenda.h"
#include "tables/orderroute/ui/uSelecionarPDVPedido.h"
#include "tables/orderroute/ui/uTrocarPagamentoPDVPedido.h"
#include "till/bvGanchosPDV.h"
#include "till/uPDVJanelas.h"

#include <QLabel>

namespace bv {

void LigaTablesOrderRouteUi()
{
  namespace g = bv::pdv::ganchos;
  bv::ui::InstalaTratadorJanela(g::JanelaTrocarPagamentoPDVPedido.Nome(), [](bv::ui::PedidoJanela& p) {
    auto* r = dynamic_cast<TPedidoTrocarPagamentoPDVPedido*>(&p);
    if (!r) return false;
    TFTrocarPagamentoPDVPedido w;
    // Set before exec, because the window loads the payment line by this code when it is first
    // shown.
    w.Regras.codpgtomovimentoecf = r->codpgtomovimentoecf;
    return w.exec() == QDialog::Accepted;
  });
  bv::ui::InstalaTratadorJanela(g::JanelaSelecionaResponsavel.Nome(), [](bv::ui::PedidoJanela& p) {
    auto* r = dynamic_cast<TPedidoSelecionaResponsavel*>(&p);
    if (!r) return false;
    TFSelecionaResponsavel w;
    w.exec();
    // Copied out on a cancel too, so the request then holds -1. A 0 is a real choice and goes on
    // to Grava.
    r->CodFuncionario = w.Regras.CodFuncionario;
    if (r->CodFuncionario < 0) return false;
    w.Regras.Grava(r->CodVenda);
    return true;
  });
  bv::ui::InstalaTratadorJanela(g::JanelaSelecionarPDVPedido.Nome(), [](bv::ui::PedidoJanela& p) {
    auto* r = dynamic_cast<TPedidoSelecionarPDVPedido*>(&p);
    if (!r || !r->Lista) return false;
    TFSelecionarPDVPedido w(*r->Lista);
    w.exec();
    // True says only that the window was shown, not that an order was turned.
    return true;
  });
  bv::ui::InstalaTratadorJanela(bv::pdvpedido::ganchos::JanelaSelecionaTipoVenda.Nome(), [](bv::ui::PedidoJanela& p) {
    auto* r = dynamic_cast<TPedidoSelecionaTipoVenda*>(&p);
    if (!r) return false;
    TFSelecionaTipoVenda w;
    w.lbTroco->setText(r->Troco);
    return w.exec() == QDialog::Accepted;
  });
}

} // namespace bv
