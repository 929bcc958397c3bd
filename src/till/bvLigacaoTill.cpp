#include "till/bvLigacaoTill.h"

#include "entities/order/Controller.Mesa.h"
#include "fiscal/nfce/ubvNFeSessao.h"
#include "frame/bvGanchos.h"
#include "till/UPDV.h"
#include "till/bvGanchosPDV.h"
#include "till/uFuncoesTouch.h"
#include "till/uListaPresentesRegras.h"
#include "till/uNFCe.h"
#include "till/uOperador.h"

void bv::LigaTill()
{
  bv::ganchos::AtualizaListaProdutos = [] { PDV::AtualizaListaProdutos(); };
  bv::ganchos::EnviarFechamentoEmail = &PDV::EnviarFechamentoEmail;
  namespace d = bv::pdv::ganchos;
  {
    // The touch till: tiles, button band and options panel.
    d::ConfiguraTelaTouch = &TFuncoesTouch::ConfiguraTelaTouch;
    d::ListaProdutosGrupo = &TFuncoesTouch::ListaProdutosGrupo;
    d::LancaProdutoTouch = &TFuncoesTouch::LancaProdutoTouch;
    d::LocalizaProdutoTouch = &TFuncoesTouch::LocalizaProdutoTouch;
    d::AbreOpcoesTouch = &TFuncoesTouch::AbreOpcoesTouch;
    d::VoltaParaGrupos = &TFuncoesTouch::VoltaParaGrupos;
    d::AvancaListaTouch = &TFuncoesTouch::AvancaListaTouch;
    d::VoltaListaTouch = &TFuncoesTouch::VoltaListaTouch;
  }
  {
    // The main window's commands and their printouts.
    bv::ganchos::AbreConfiguracaoMinima = &PDV::AbreConfiguracaoMinima;
    d::AbreAlteracaoPreco = &PDV::AbreAlteracaoPreco;
    d::AbreDescontoAcrescimoItem = &PDV::AbreDescontoAcrescimoItem;
    d::AbreImportacaoItensCupomAnterior = &PDV::AbreImportacaoItensCupomAnterior;
    d::AbreConfiguracaoCor = &PDV::AbreConfiguracaoCor;
    d::AbreConsultaCodigo = &PDV::AbreConsultaCodigo;
    d::AbreConsultaProduto = &PDV::AbreConsultaProduto;
    d::AbreConsultaCliente = &PDV::AbreConsultaCliente;
    d::VisualizarVendas = &PDV::VisualizarVendas;
    d::ReimprimirGerencial = &PDV::ReimprimirGerencial;
    d::AbreCupomDeTroca = &PDV::AbreCupomDeTroca;
    d::EfetuaRecargaCelular = &PDV::EfetuaRecargaCelular;
    d::ImprimeUltimaVenda = &PDV::ImprimeUltimaVenda;
    d::CarregaLogoPrincipal = &PDV::CarregaLogoPrincipal;
    d::MostraListaPresentes = [] {
      TListaPresentesRegras janela;
      bv::ui::GetPresenter()->MostrarJanela(janela);
    };
  }
  {
    // The operator's shift: the supervisor menu and the guards before a sale.
    d::AbreSupervisor = &bv::pdv::AbreSupervisor;
    d::VerificaOperadorAberto = &bv::pdv::VerificaOperadorAberto;
    d::VerificaLimiteSangria = &bv::pdv::VerificaLimiteSangria;
  }
  {
    // The sale's NFC-e through the run's one issuing object; the receipt mail renders with one of its own.
    d::NFeSessao = [] { ::NFeSessao(); };
    d::Transmitir = [](int& codvenda) {
      int32_t cod = codvenda;
      const bool r = ::NFeSessao().Transmitir(cod, true);
      codvenda = cod;
      return r;
    };
    d::Imprimir80C = [](int codvenda) { ::NFeSessao().Imprimir80C(codvenda); };
    d::EnviarEmailNFCe = [](int codvenda) { ::NFeSessao().EnviarEmail(codvenda, QString()); };
    d::PDFCupomNormal = [](int codvenda) { return TbvNFe(nullptr, false).getPDFCupomNormal(codvenda); };
    // F6 on a sale whose NFC-e was not authorised: its number voided at SEFAZ, the justification asked.
    d::InutilizaVenda = [](int codvenda) { return TbvNFe(nullptr, true).InutilizaVenda(codvenda, QString(), true); };
  }
  {
    // The NFC-e checks of the main window's first showing, and the offline contingency of a kiosk or an
    // offline till.
    d::VerificaAmbienteNFCe = &TNFCe::VerificaAmbienteNFCe;
    d::VerificaSaidaContingencia = &TNFCe::VerificaSaidaContingencia;
    d::VerificaCFOPAliquotas = &TNFCe::VerificaCFOPAliquotas;
    d::VerificaCertificadoDigital = [] { TNFCe::VerificaCertificadoDigital(); };
    d::EntrarContingenciaPDV = &TNFCe::EntrarContingenciaPDV;
  }
  {
    // Voiding a sale issued in contingency.
    d::InutilizarNFCe = [](int codvenda) { TNFCe::InutilizarNFCe(codvenda); };
  }
  {
    // Comandas imported into a kiosk sale: the table-or-comanda row by its name, its order's lines, and
    // the order settled by the sale.
    d::GetComanda = [](const QString& nome) {
      auto dao = TController_Mesa::GetDao();
      dao->AddWhere(&TMesa::Nome, nome).Find();
      bv::pdv::TComandaMesa c;
      if (dao->Itens().Count() == 0) return c;
      const TMesa& m = dao->Itens()[0];
      c.Existe = true;
      c.Status = m.Status;
      c.Codpedido = m.Codpedido;
      return c;
    };
    d::GetItensComanda = [](int codpedido) {
      std::vector<bv::pdv::TItemComanda> itens;
      const auto linhas = TController_Mesa::GetProdutos(codpedido, false, true);
      for (const auto& i : *linhas)
        itens.push_back({i->Sequencia, i->Codproduto, i->Quantidade, i->Valorunitario, i->Valortotal,
                         i->Sequenciaacrescimo});
      return itens;
    };
    d::FinalizaPedidoComanda = [](int codpedido, int codvenda) {
      auto pedido = TController_Mesa::GetPedido(codpedido);
      TController_Mesa::FinalizaPedido(*pedido, codvenda);
    };
  }
}
