/*
 * Binds the name of a pharmacy window to a handler that builds its dialog over the caller's rules
 * object, runs it modally and answers true only when it was accepted. LigaPharmacyUi has to run
 * before one of these windows is asked for.
 */
#include "pharmacy/ui/bvLigacaoPharmacyUi.h"

#include "pharmacy/bvGanchosFarmacia.h"
#include "pharmacy/ui/uJanelasFarmacia.h"

namespace bv {

namespace {

template <class Regras, class Janela>
void Instala(const bv::ui::JanelaPedida& j)
{
  bv::ui::InstalaTratadorJanela(j.Nome(), [](bv::ui::PedidoJanela& p) {
    // The cast is unchecked, so the request under a name must be of the Regras type paired with it
    // below.
    Janela w(static_cast<Regras&>(p));
    return w.exec() == QDialog::Accepted;
  });
}

} // namespace

void LigaPharmacyUi()
{
  namespace f = farmacia;
  namespace g = farmacia::ganchos;
  Instala<f::TListaMedicamentosRegras, f::ui::TFListaMedicamentos>(g::JanelaListaMedicamentos);
  Instala<f::TReceitaRegras, f::ui::TFReceita>(g::JanelaReceita);
  Instala<f::TPesquisaPrescritorRegras, f::ui::TFPesquisaPrescritor>(g::JanelaPesquisaPrescritor);
  Instala<f::TCadastroPrescritorRegras, f::ui::TFCadastroPrescritor>(g::JanelaCadastroPrescritor);
  Instala<f::TListaFPRegras, f::ui::TFListaFP>(g::JanelaListaFP);
  Instala<f::TSolicitacaoFPRegras, f::ui::TFSolicitacaoFP>(g::JanelaSolicitacaoFP);
  Instala<f::TLocalizaProdutoFPRegras, f::ui::TFLocalizaProdutoFP>(g::JanelaLocalizaProdutoFP);
  Instala<f::TAlterarDadosProdutoFPRegras, f::ui::TFAlterarDadosProdutoFP>(g::JanelaAlterarDadosProdutoFP);
  Instala<f::TEstornoFPRegras, f::ui::TFEstornoFP>(g::JanelaEstornoFP);
}

} // namespace bv
