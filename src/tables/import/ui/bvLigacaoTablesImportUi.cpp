/*
 * Ties five window requests to the dialogs that serve them, so that the code asking for a window
 * needs only the request and not the dialog class. Each handler builds its dialog on the stack,
 * runs it modally and answers whether it was accepted. Requests find these handlers only after
 * LigaTablesImportUi has run.
 */
#include "tables/import/ui/bvLigacaoTablesImportUi.h"

#include "tables/import/bvGanchosImportacao.h"
#include "tables/import/ui/UImportaPedido.h"
#include "tables/import/ui/uExibeMesa.h"
#include "tables/import/ui/uImportaComanda.h"
#include "tables/import/ui/uSelecionaMesaEntrega.h"

namespace bv {

void LigaTablesImportUi()
{
  bv::ui::InstalaTratadorJanela(importacao::JanelaImportaPedido.Nome(), [](bv::ui::PedidoJanela&) {
    TFImportaPedido w;
    return w.exec() == QDialog::Accepted;
  });
  bv::ui::InstalaTratadorJanela(importacao::JanelaImportaComanda.Nome(), [](bv::ui::PedidoJanela&) {
    TFImportaComanda w;
    return w.exec() == QDialog::Accepted;
  });
  bv::ui::InstalaTratadorJanela(importacao::JanelaVisualizarComanda.Nome(), [](bv::ui::PedidoJanela& p) {
    // The cast is unchecked: whoever asks for this window must pass a TPedidoVisualizarComanda.
    auto& pedido = static_cast<importacao::TPedidoVisualizarComanda&>(p);
    TFVisualizarComanda w(pedido.Titulo, pedido.Total, pedido.Codpedido);
    return w.exec() == QDialog::Accepted;
  });
  bv::ui::InstalaTratadorJanela(importacao::JanelaSelecionaMesaEntrega.Nome(), [](bv::ui::PedidoJanela&) {
    TFSelecionaMesaEntrega w;
    return w.exec() == QDialog::Accepted;
  });
  bv::ui::InstalaTratadorJanela(importacao::JanelaExibeMesa.Nome(), [](bv::ui::PedidoJanela& p) {
    TFExibeMesa w(static_cast<importacao::TPedidoExibeMesa&>(p).Codpedido);
    w.exec();
    // A window for viewing only, so the answer does not depend on how it was shut.
    return true;
  });
}

} // namespace bv
