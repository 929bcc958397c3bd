#include "frame/ui/bvLigacaoFrameUi.h"

#include "frame/bvGanchos.h"
#include "frame/uFuncoesUteis.h"
#include "frame/uPedidosJanela.h"
#include "frame/ui/uQrCode.h"
#include "frame/ui/uSelecionaCaixa.h"
#include "frame/ui/uSelecionaCliente.h"
#include "frame/ui/uSelecioneacidade.h"
#include "platform/report/ui/bvVisualizador.h"
#include "platform/ui/bvComponentes.h"
#include "platform/ui/bvJanelaModal.h"
#include "platform/ui/bvJanelasPedidas.h"

#include <QLayout>
#include <QScreen>
#include <QWidget>

#include <exception>

namespace {

// The frame's windows stand on their own, over no other window.
template <class W, class R>
constexpr auto Modal = &bv::ui::JanelaModal<W, R, false>;

} // namespace

void bv::LigaFrameUi()
{
  namespace g = bv::ganchos;
  bv::ui::DevolveTecladoAoFechar();
  bv::ui::MarcaFocoBotoes();
  // Before the settings are read (the login) no prefix is known.
  bv::ui::DescartaCartoes([] {
    try {
      return TFuncoesUteis::PrefixoCartao();
    } catch (const std::exception&) {
      return QString();
    }
  });
  g::OcultaTeclado = [](QWidget* Form, bool PelaLargura) {
    const auto paineis = Form->findChildren<QWidget*>(QStringLiteral("pnTeclado"));
    // A window already shown centred on the screen stays centred once it is smaller.
    const QScreen* tela = Form->isVisible() ? Form->screen() : nullptr;
    const bool centrada =
        tela && (Form->frameGeometry().center() - tela->availableGeometry().center()).manhattanLength() <= 2;
    for (QWidget* p : paineis) {
      if (p->isHidden()) continue; // already hidden: the form was shrunk then
      // A panel of a form not shown yet was never laid out: it measures what it asks for, within its limits,
      // not a widget's default size.
      QSize medida = p->size();
      if (!Form->isVisible() && p->sizeHint().isValid())
        medida = p->sizeHint().expandedTo(p->minimumSize()).boundedTo(p->maximumSize());
      p->hide();
      // The form's least size still counts the panel until its layout runs again; it would hold the form
      // wider than what is left.
      if (QLayout* l = Form->layout()) l->activate();
      if (PelaLargura)
        Form->resize(Form->width() - (medida.width() + 3), Form->height());
      else
        Form->resize(Form->width(), Form->height() - (medida.height() + 3));
    }
    if (centrada) bv::ui::CentraNaTela(Form);
  };
  g::VisualizaRelatorio = [](const bv::report::RelatorioPreparado& Relatorio, const std::function<void()>& Imprime) {
    bv::report::VisualizaRelatorio(Relatorio, Imprime);
  };

  using bv::ui::InstalaTratadorJanela;
  InstalaTratadorJanela(g::JanelaSelecionaCliente.Nome(), Modal<TFSelecionaCliente, TSelecionaClienteRegras>);
  InstalaTratadorJanela(g::JanelaSelecaoCidade.Nome(), Modal<TFSelecaoCidade, TSelecaoCidadeRegras>);
  InstalaTratadorJanela(g::JanelaSelecaoCidadeOffline.Nome(), Modal<TFSelecaoCidade, TSelecaoCidadeRegras>);
  InstalaTratadorJanela(g::JanelaSelecionaCaixa.Nome(), Modal<TFSelecionaCaixa, TSelecionaCaixaRegras>);
  InstalaTratadorJanela(g::JanelaQrCode.Nome(), [](bv::ui::PedidoJanela& p) {
    auto* r = dynamic_cast<TPedidoQrCode*>(&p);
    if (!r) return false;
    TFQrCode w;
    w.strQrCode = r->strQrCode;
    w.exec();
    return true;
  });
}
