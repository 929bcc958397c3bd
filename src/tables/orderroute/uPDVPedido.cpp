/*
 * Finishes a till sale as an order, cancels it, or turns the order into an NFC-e. Finishing and
 * cancelling each run their database steps in one transaction and print only after it; both go
 * through VoltaNumeracaoModelo0, which trades the number of another series for one of model 0, and
 * through AtualizaStatusNFCe. TransformaPedidoEmNFCe goes the other way: it takes a number from
 * the series of the sale's till, removes the sale's NFC-e record and transmits. The discount
 * routines stand apart and rewrite the sale's discount and payments.
 */
#include "tables/orderroute/uPDVPedido.h"

#include "entities/company/Controller.ModeloSerie.h"
#include "entities/nfce/Controller.NFce.h"
#include "entities/product/stock/bvEstoque.h"
#include "entities/sale/Controller.PgtoVenda.h"
#include "entities/sale/Controller.Venda.h"
#include "entities/sale/DTO.PgtoVenda.h"
#include "entities/sale/DTO.Venda.h"
#include "entities/sale/bvGanchosVenda.h"
#include "entities/till/Controller.Caixa.h"
#include "entities/till/Controller.LivroCaixa.h"
#include "fiscal/nfce/ubvNFeSessao.h"
#include "frame/uCarregando.h"
#include "frame/uDM1.h"
#include "frame/uFuncoesUteis.h"
#include "persistence/bvTransacao.h"
#include "platform/db/Query.h"
#include "platform/rtl/BrFormat.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/bvLog.h"
#include "tables/import/uFuncoesImportaPedido.h"
#include "tables/orderroute/uDMPDVPedido.h"
#include "till/UPDV.h"
#include "till/bvEstacao.h"
#include "till/reports/uFuncoesPDVRelatorio.h"
#include "till/uPDVInterno.h"

namespace {

using bv::pdv::Configuracao;

constexpr int kTamanhoJustificativa = 100; // venda.justificativacancelamento

// The hook may be unset, and then nothing is queued. A std::exception from it is logged and goes
// no further, so it does not reach the transaction in FinalizaPedido or CancelaPedido that makes
// this call.
void Enfileira(int codvenda, const QString& operacao)
{
  namespace GV = bv::venda::ganchos;
  if (!GV::EnfileirarVendaPdvDashboard) return;
  try {
    GV::EnfileirarVendaPdvDashboard(codvenda, operacao, QStringLiteral("PEDIDO"));
  } catch (const std::exception& e) {
    bv::LogErro(QStringLiteral("EnfileirarVendaPdv"), bv::ExceptionMessage(e));
  }
}

QString Moeda(double v)
{
  return QStringLiteral("R$ ") + bv::FormatFloat(QStringLiteral("#,##0.00"), v);
}

} // namespace

// True means the sale was finished as an order; false means it was not finished here. The
// fecharsemprecomopedido setting is tested early and so skips both the check for fiscal payments
// and the question to the operator.
bool TPDVPedido::FinalizarComoPedido(int codvenda)
{
  // The sales-order batch started as NFC-e: no sale becomes an order meanwhile.
  if (TFuncoesImportaPedido::ImportarTodasComoNFCe) return false;
  if (Configuracao("fecharsemprecomopedido")) {
    FinalizaPedido(codvenda);
    return true;
  }
  if (TDMPDVPedido::QQtdPGFiscal(codvenda) > 0) return false;
  TPedidoSelecionaTipoVenda janela;
  const double troco = TDMPDVPedido::QTotalTroco(codvenda);
  janela.Troco = QStringLiteral("Troco: ") + (troco > 0 ? Moeda(troco) : QStringLiteral("R$ 0,00"));
  // The choice is the operator's: the loading window leaves the screen while it is asked.
  const bool carregando = bv::app::GetIndicadorCarregando()->Existe();
  if (carregando) TFuncoesUteis::Carregando(TCFim);
  const bool pedido = MostraJanelaPDV(janela);
  if (carregando) TFuncoesUteis::Carregando(TCInicio);
  if (!pedido) return false;
  FinalizaPedido(codvenda);
  return true;
}

void TPDVPedido::FinalizaPedido(int codvenda)
{
  // Totals, numbering, receivables, status and the dashboard's movement together: a failure half-way
  // leaves the sale as it was, its NFC-e number still its own and no order number taken.
  bv::EmTransacao(&bv::pdv::Estacao().Conexao(), [&] {
    TController_Venda::RateiaETotaliza(codvenda, false, 55);
    const std::unique_ptr<TVenda> venda = TController_Venda::GetVenda(codvenda);
    // VoltaNumeracaoModelo0 overwrites Numeronf, so the old number is kept first: the receivables
    // are found by it. For a sale already in model 0 both numbers are equal and the update leaves
    // the documents as they read.
    const int antiga = venda->Numeronf;
    VoltaNumeracaoModelo0(*venda);
    TDMPDVPedido::QAtualizaDocumentoContaReceber(antiga, venda->Numeronf, codvenda);
    AtualizaStatusNFCe(codvenda, QStringLiteral("Fechado"));
    Enfileira(codvenda, QStringLiteral("FINALIZACAO"));
  });
  // Printing waits until the transaction is over, so a printing failure does not undo the order.
  if (!Configuracao("naoimprimirpedido")) ImprimePedidoPDV(codvenda);
}

void TPDVPedido::ImprimePedidoPDV(int codvenda)
{
  bv::relatorios::ImprimePedidoPDV(codvenda);
}

// A sale already in model 0 keeps its number and takes no new one. Otherwise DecrementaNumero must
// run before Codmodeloserie and Numeronf are overwritten, since it needs the old pair; a sale with
// no series (code 0) has no number to give back.
void TPDVPedido::VoltaNumeracaoModelo0(TVenda& venda)
{
  const int32_t modelo0 = TController_ModeloSerie::GetCodModelo0();
  if (venda.Codmodeloserie == modelo0) return;
  if (venda.Codmodeloserie > 0) TController_ModeloSerie::DecrementaNumero(venda.Codmodeloserie, venda.Numeronf);
  venda.Codmodeloserie = modelo0;
  venda.Numeronf = TController_ModeloSerie::ProximoNumeroModelo0();
  venda.SequenciaDiaria = TController_Caixa::ProximaSequenciaDiaria(venda.CodCaixa);
  TController_Venda::SalvaVenda(venda);
}

void TPDVPedido::AtualizaStatusNFCe(int codvenda, const QString& status)
{
  std::unique_ptr<TNFce> nfce = TController_NFce::GetNFce(codvenda);
  nfce->Codvenda = codvenda;
  nfce->Status = status;
  nfce->Dhrecibo = bv::Now();
  TController_NFce::Salvar(*nfce);
  TController_PgtoVenda::AtualizaVendaAposNFCe(codvenda);
}

void TPDVPedido::CancelaPedido(int codvenda)
{
  const bool quiosque = TFuncoesUteis::ModoAutoAtendimento();
  QString justificativa;
  // In self-service mode the reason comes from the configuration and stays empty when the field is
  // missing. Otherwise the operator is asked, and a false from ObterCampo ends the routine before
  // the sale is touched.
  if (quiosque) {
    if (auto* f = bv::pdv::CampoConfiguracao("pdvjustificativacancelamentoautoatendimento"))
      justificativa = f->AsString();
  } else if (!TFuncoesUteis::ObterCampo(QStringLiteral("Cancelamento Pedido"), QStringLiteral(" Justificativa:"),
                                        justificativa, 0, 15)) {
    TFuncoesUteis::Carregando(TCFim);
    return;
  }
  const std::unique_ptr<TVenda> venda = TController_Venda::GetVenda(codvenda);
  if (!venda || venda->Codvenda == 0) return;
  // The order and its money leave together: a failure leaves the sale as it was.
  bv::EmTransacao(&bv::pdv::Estacao().Conexao(), [&] {
    VoltaNumeracaoModelo0(*venda);
    TController_Venda::SetJustificativaCancelamento(codvenda, justificativa.left(kTamanhoJustificativa));
    AtualizaStatusNFCe(codvenda, QStringLiteral("Cancelado"));
    TbvEstoque::New()->Saida()->VoltaOperacao(TTipoMovimentacao::tmVenda, codvenda, false);
    TController_Venda::DesvinculaVenda(codvenda);
    TController_Venda::EstornaFinanceiroVenda(codvenda);
    Enfileira(codvenda, QStringLiteral("CANCELAMENTO"));
  });
  // An older order cancelled from the sales viewer leaves the sale open on this till where it is.
  if (bv::pdv::CodVendaAberta() == codvenda) TPDV::LiberaCaixa();
  if (!quiosque) bv::relatorios::ImprimeGuiaCancelamento(codvenda);
}

void TPDVPedido::TransformaPedidoEmNFCe(int codvenda, bool ManterData, bool NaoImprimir)
{
  const std::unique_ptr<TVenda> venda = TController_Venda::GetVenda(codvenda);
  if (!venda || venda->Codvenda == 0) return;
  if (!TPDV::ReceituarioPermiteEmissao(codvenda)) return;
  if (!TController_Caixa::CaixaLivre(venda->CodCaixa)) {
    TFuncoesUteis::ExibeMensagem(QStringLiteral("Impossível continuar. Existe uma venda em aberto no caixa de "
                                                "origem da venda selecionada."),
                                 TAPressioneESC);
    return;
  }
  // The order number is copied before Numeronf is replaced, or the sale would lose it. The checks
  // above come first, so a refusal takes no number from the series.
  venda->NumeroNfModelo0 = venda->Numeronf;
  venda->Codmodeloserie = TController_Caixa::GetCodModeloSerie(venda->CodCaixa);
  // The number is taken from the series in one statement, so two tills never issue the same one.
  venda->Numeronf = TController_ModeloSerie::IncrementaNumero(venda->Codmodeloserie);
  TController_Venda::SalvaVenda(*venda);
  TController_NFce::ExcluirPorVenda(codvenda);
  // An issuing object of its own for each order turned, apart from the one the till keeps between sales.
  TbvNFe nfe(nullptr, false);
  nfe.NaoAtualizarDataHora = ManterData;
  int32_t cod = codvenda;
  if (!nfe.TransmitirOuEmitida(cod, false)) {
    // The order keeps its new number and what SEFAZ answered; the operator is told, as at the sale's end.
    TPDV::AvisaNFCeNaoTransmitida(QStringLiteral("TPDVPedido.TransformaPedidoEmNFCe"), codvenda);
    return;
  }
  // Reached only after TransmitirOuEmitida returned true, so a failed transmission leaves the cash
  // book entry under the order's name.
  TController_LivroCaixa::RenomeiaPedidoEmNFCe(codvenda);
  if (NaoImprimir) return;
  if (Configuracao("pdvperguntaimprimircupom") &&
      !TFuncoesUteis::ExibeMensagem(QStringLiteral("Imprimir NFC-e?"),
                                    Configuracao("pdvperguntaimprimirdiretononao") ? TANaoSim : TASimNao))
    return;
  NFeSessao().Imprimir80C(codvenda);
}

double TPDVPedido::Desconto(double valor, int percentual)
{
  // Rounded to two decimals: 7 percent of 47.35 is 3.3145, which gives 3.31.
  return bv::RoundBankers(valor * percentual / 100.0, 2);
}

void TPDVPedido::AplicaDescontoPedido(int codvenda, int percentual)
{
  const std::unique_ptr<TVenda> venda = TController_Venda::GetVenda(codvenda);
  // A discount counts as a negative amount in DescontoAcrescimoProduto, hence the subtraction.
  venda->DescontoAcrescimoProduto -= Desconto(venda->Valortotalnf, percentual);
  TController_Venda::SalvaVenda(*venda);
  const auto linhas = TController_PgtoVenda::GetPagamentos(codvenda, false);
  if (linhas->Count() == 1) {
    TPgtoVenda& l = (*linhas)[0];
    l.Valorpago = venda->Valortotalnf;
    l.Troco = 0;
    TController_PgtoVenda::Salvar(l);
    return;
  }
  for (auto& l : *linhas) {
    // With several lines, each bears the percentage on what it brought in after change: 50.00 paid
    // with 5.00 change is 45.00, 10 percent off leaves 40.50, and the change is set to zero.
    const double liquido = l->Valorpago - l->Troco;
    l->Valorpago = liquido - Desconto(liquido, percentual);
    l->Troco = 0;
    TController_PgtoVenda::Salvar(*l);
  }
}
