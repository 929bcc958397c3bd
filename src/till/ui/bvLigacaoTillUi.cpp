#include "till/ui/bvLigacaoTillUi.h"

#include "frame/bvGanchos.h"
#include "platform/ui/bvComponentes.h"
#include "till/bvGanchosOperador.h"
#include "till/bvGanchosPDV.h"
#include "till/ui/uPresenterPDV.h"
#include "till/ui/UReimprimirGerencial.h"
#include "till/ui/uConsultaClienteLimite.h"
#include "till/ui/uCupomDeTroca.h"
#include "till/ui/uInformarItemNaListaDePresentes.h"
#include "till/ui/uItensCupomAnteriorImportacao.h"
#include "till/ui/uOperadorJanelas.h"
#include "till/ui/uOpcoesTouch.h"
#include "till/ui/uPrincipal.h"
#include "till/ui/uVisualizarVendas.h"

namespace {

// The windows of the sale screen's presenter, reached from any presenter; a request of another kind
// under the same name is cancelled.
bool JanelaPDV(bv::ui::PedidoJanela& p)
{
  static TPresenterPDV pdv(std::make_shared<bv::ui::detail::PresenterPadrao>());
  return pdv.MostrarJanela(p);
}

// The handler of a window over its rules: a request of another kind under the same name is cancelled.
template <class Regras, bool (*Mostra)(Regras&)>
bool Tratador(bv::ui::PedidoJanela& p)
{
  auto* r = dynamic_cast<Regras*>(&p);
  return r && Mostra(*r);
}

} // namespace

void bv::LigaTillUi()
{
  bv::ui::DevolveTecladoAoFechar();
  bv::ui::MarcaFocoBotoes();
  bv::ganchos::CriaPrincipal = []() -> QWidget* { return new TFPrincipal(); };
  namespace d = bv::pdv::ganchos;
  bv::ui::InstalaTratadorJanela(d::JanelaSolicitaCPFVenda.Nome(), &JanelaPDV);
  bv::ui::InstalaTratadorJanela(d::JanelaAbrirImagem.Nome(), &JanelaPDV);
  bv::ui::InstalaTratadorJanela(d::JanelaReimprimirGerencial.Nome(),
                                &Tratador<TReimprimirGerencialRegras, &MostraReimprimirGerencial>);
  bv::ui::InstalaTratadorJanela(d::JanelaCupomDeTroca.Nome(), &Tratador<TCupomDeTrocaRegras, &MostraCupomDeTroca>);
  bv::ui::InstalaTratadorJanela(d::JanelaItensImportarCupomAnterior.Nome(),
                                &Tratador<TItensCupomAnteriorRegras, &MostraItensImportarCupomAnterior>);
  bv::ui::InstalaTratadorJanela(d::JanelaConsultaCliente.Nome(),
                                &Tratador<TConsultaClienteLimiteRegras, &MostraConsultaCliente>);
  bv::ui::InstalaTratadorJanela(d::JanelaVisualizarVendas.Nome(),
                                &Tratador<TVisualizarVendasRegras, &MostraVisualizarVendas>);
  bv::ui::InstalaTratadorJanela(d::JanelaInformarItensPresente.Nome(),
                                &Tratador<TListaPresentesRegras, &MostraInformarItensPresente>);
  bv::ui::InstalaTratadorJanela(d::JanelaSelecionaOperador.Nome(),
                                &Tratador<TSelecionaOperadorRegras, &MostraSelecionaOperador>);
  bv::ui::InstalaTratadorJanela(d::JanelaSuprimentoSangria.Nome(),
                                &Tratador<TSuprimentoSangriaRegras, &MostraSuprimentoSangria>);
  bv::ui::InstalaTratadorJanela(d::JanelaConferenciaFechamento.Nome(),
                                &Tratador<TConferenciaFechamentoRegras, &MostraConferenciaFechamento>);
  bv::ui::InstalaTratadorJanela(d::JanelaSupervisor.Nome(), &Tratador<TSupervisorRegras, &MostraSupervisor>);
  bv::ui::InstalaTratadorJanela(d::JanelaOpcoesTouch.Nome(), &Tratador<TPedidoOpcoesTouch, &MostraOpcoesTouch>);
  for (const bv::ui::JanelaPedida* j :
       {&d::JanelaSelecionaVendedor, &d::JanelaSelecionaPrecoProduto, &d::JanelaInformaValoresProduto,
        &d::JanelaCancelamentoProduto, &d::JanelaSelecionaItemCancelar, &d::JanelaDescAcrescProduto,
        &d::JanelaAlteraPrecoProdutoVendido, &d::JanelaConferenciaItensVenda, &d::JanelaConsultaCodigo,
        &d::JanelaConsulta, &d::JanelaConsultaProduto2, &d::JanelaSelecionaAdicionais,
        &d::JanelaListaLoteProduto, &d::JanelaLoteProdutoVenda, &d::JanelaPesquisaLoteReceituario})
    bv::ui::InstalaTratadorJanela(j->Nome(), &JanelaPDV);
}
