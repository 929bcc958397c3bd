#include "tables/import/ui/bvLigacaoTablesImportUi.h"

#include "tables/import/bvGanchosImportacao.h"
#include "tables/import/ui/UImportaPedido.h"
#include "tables/import/ui/uSelecionaMesaEntrega.h"

namespace bv {

void LigaTablesImportUi()
{
  bv::ui::InstalaTratadorJanela(importacao::JanelaImportaPedido.Nome(), [](bv::ui::PedidoJanela&) {
    TFImportaPedido w;
    return w.exec() == QDialog::Accepted;
  });
  bv::ui::InstalaTratadorJanela(importacao::JanelaSelecionaMesaEntrega.Nome(), [](bv::ui::PedidoJanela&) {
    TFSelecionaMesaEntrega w;
    return w.exec() == QDialog::Accepted;
  });
}

} // namespace bv
