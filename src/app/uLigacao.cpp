#include "app/uLigacao.h"

#include "devices/posprinter/KitPosPrinter.h"
#include "devices/scale/KitBAL.h"
#include "devices/ui/UConfiguraBalanca.h"
#include "entities/company/bvGanchosEmpresa.h"
#include "entities/company/RegistroCompany.h"
#include "entities/config/RegistroConfig.h"
#include "entities/nfce/RegistroNfce.h"
#include "entities/order/Controller.Mesa.h"
#include "entities/order/RegistroOrder.h"
#include "entities/product/RegistroProduct.h"
#include "entities/sale/Controller.Venda.h"
#include "entities/sale/RegistroSale.h"
#include "entities/sale/bvGanchosCaixaVenda.h"
#include "entities/sale/bvGanchosVenda.h"
#include "entities/till/RegistroTill.h"
#include "entities/till/bvLigacaoVenda.h"
#include "entities/till/bvGanchosCaixa.h"
#include "entities/production/RegistroProduction.h"
#include "fiscal/nfce/ubvNFeSessao.h"
#include "fiscal/tax/RegistroFiscalTax.h"
#include "fiscal/tax/bvGanchosFiscais.h"
#include "frame/bvGanchos.h"
#include "frame/uDM1.h"
#include "frame/uFuncoesUteis.h"
#include "maintenance/bvGanchosAtualizacao.h"
#include "maintenance/uAtualizacao.h"
#include "maintenance/ui/uStatusAtualizacao.h"
#include "payment/records/Controller.FormaPagamento.h"
#include "payment/records/DTO.FormaPagamento.h"
#include "payment/records/RegistroPaymentRecords.h"
#include "payment/road/bvGanchosPagamento.h"
#include "payment/road/uFuncoesPagamentoPDV.h"
#include "payment/road/ui/uObservacaoExtendida.h"
#include "payment/road/ui/uPagamento.h"
#include "tef/DTO.RespostaTEF.h"
#include "tef/RegistroTef.h"
#include "till/UPDV.h"
#include "till/bvGanchosPDV.h"
#include "till/ui/uPrincipal.h"

#ifndef BV_VERSAO
#define BV_VERSAO "0"
#endif

namespace bv::app {

void LigaSubsistemas()
{
  bv::RegistraEntidadesConfig();
  bv::RegistraEntidadesCompany();
  bv::RegistraEntidadesProduct();
  bv::RegistraEntidadesProduction();
  bv::RegistraEntidadesFiscalTax();
  bv::RegistraEntidadesOrder();
  bv::RegistraEntidadesSale();
  bv::RegistraEntidadesTill();
  bv::RegistraEntidadesPaymentRecords();
  bv::RegistraEntidadesNfce();
  bv::RegistraEntidadesTef();

  namespace g = bv::ganchos;
  g::VerificaAtualizacao = [] { ::VerificaAtualizacao(); };
  g::VersaoPrograma = [] { return QStringLiteral("TaliscopePDV : ") + QStringLiteral(BV_VERSAO); };
  g::NewBalanca = [] { return std::make_shared<kit::TKitBAL>(); };
  g::NewPosPrinter = [] { return std::make_shared<kit::TKitPosPrinter>(); };
  g::ConfiguraBalanca = [] {
    // The set-up window, unseen: balanca.ini applied to DM1's scale, which is activated.
    TFConfiguraBalanca janela;
    FConfiguraBalanca = &janela;
    janela.LerIni();
    janela.carregacomponente();
    FConfiguraBalanca = nullptr;
  };
  g::CriaPrincipal = []() -> QWidget* { return new TFPrincipal(); };
  g::AtualizaListaProdutos = [] { PDV::AtualizaListaProdutos(); };
  g::EnviarFechamentoEmail = &PDV::EnviarFechamentoEmail;
  bv::maint::ganchos::NovoStatusAtualizacao = [] { return bv::maint::ui::NovaJanelaStatusAtualizacao(); };
  bv::fiscal::ganchos::LogRegrasRT = [](const QString& Linha) {
    TFuncoesUteis::RegistraLogSemFalha(QString(), QStringLiteral("ObterAliquotasVigentes"), Linha);
  };
  bv::venda::ganchos::VersaoApp = [] { return DM1 ? DM1->VersaoApp : QString(); };
  bv::empresa::ganchos::BancoUnificado = [] { return DM1 && DM1->BancoUnificado; };
  bv::venda::ganchos::MarcaDesempenho = [](const QString& Etapa) { TFuncoesUteis::MarcaDesempenho(Etapa); };
  bv::venda::ganchos::DescricaoFormaPagamento = &TController_FormaPagamento::GetDescricao;
  bv::caixa::ganchos::RegistraErro = [](const QString& Rotina, const QString& Mensagem) {
    TFuncoesUteis::RegistraErro(Rotina, Mensagem, false);
  };
  bv::LigaVendaAoCaixa();
  {
    // The sale's NFC-e through the run's one issuing object; the receipt mail renders with one of its own.
    namespace d = bv::pdv::ganchos;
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
  }
  {
    // Comandas imported into a kiosk sale: the table-or-comanda row by its name, its order's lines, and
    // the order settled by the sale.
    namespace d = bv::pdv::ganchos;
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
  {
    namespace p = bv::pagamento::ganchos;
    p::ExibeTelaPagamento = &TFPagamento::Exibe;
    p::EditaObservacaoExtendida = &TFObservacaoExtendida::Edita;
    p::FechaVenda = &TPDV::FechaVenda;
    p::IdentificaClienteVenda = &TPDV::IdentificaClienteVenda;
    bv::pdv::ganchos::ChamaPagamento = &TFuncoesPagamentoPDV::ChamaPagamento;
    // The card charge through the login's card-payment object; without one nothing is charged.
    p::CobraCartao = [](const TFormaPagamento& forma, double valor, const QString& obs) {
      p::TCobranca c;
      if (!DM1 || !DM1->bvTef) return c;
      if (const auto r = DM1->bvTef->EfetuaPagamento(forma, valor, obs)) {
        c.CodRespostaTef = r->Codrespostatef;
        c.Sucesso = r->Sucesso;
        c.TextoOperador = r->Textoespecialoperador;
      }
      return c;
    };
    p::SelecionaClienteVenda = &TPDV::SelecionaClienteVenda;
  }
}

QStringList VerificaGanchos()
{
  const QStringList vazios = bv::GanchosVazios();
  for (const QString& nome : vazios) {
    const QString texto = QStringLiteral("Gancho não preenchido pelo programa: ") + nome;
    qCritical("%s", qUtf8Printable(texto));
    TFuncoesUteis::RegistraLogSemFalha(QString(), QStringLiteral("VerificaGanchos"), texto);
  }
  return vazios;
}

} // namespace bv::app
