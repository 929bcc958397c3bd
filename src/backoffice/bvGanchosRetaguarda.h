#pragma once
// The windows of higher layers that the back-office lists ask of the presenter.
#include "platform/ui/bvJanelasPedidas.h"

namespace bv::retaguarda::ganchos {

// The suggestion and contact window ("Contato" of a list). Shown by maintenance/ui
// (bv::LigaMaintenanceUi); without it the button answers "Função Não Disponível!".
inline bv::ui::JanelaPedida JanelaSugestao{"TFSugestao"};

// The request of a window by its declared name.
class TPedidoJanelaRetaguarda final : public bv::ui::PedidoJanela {
public:
  explicit TPedidoJanelaRetaguarda(const bv::ui::JanelaPedida& j) : nome_(j.Nome()) {}
  QString Janela() const override { return nome_; }

private:
  QString nome_;
};

} // namespace bv::retaguarda::ganchos
