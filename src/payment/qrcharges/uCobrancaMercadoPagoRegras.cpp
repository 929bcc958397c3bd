/*
 * Runs one charge as a chain of short steps that leave their outcome in public state for a window
 * to act on. Mostra comes first, because it loads the stored set-up before IniciaFluxo sends the
 * order. From then on, each query that finds the order still at the point of sale asks for another
 * through an IniciarTimer flag. Verdicts end in Termina, and an exception from the API calls of
 * the later steps gets there through FalhaComunicacao.
 */
#include "payment/qrcharges/uCobrancaMercadoPagoRegras.h"

#include "payment/qrcharges/bvGanchosQrCharges.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/bvLog.h"

void TCobrancaMercadoPago::Termina(bool Pago, const QString& Texto, uint32_t Cor)
{
  MostraStatus(Texto, Cor);
  Sucesso = Pago;
  PodeCancelar = false;
  // Clears both timer requests, so that no further query is asked for once the verdict stands.
  IniciarTimerPagto = IniciarTimerCancelamento = false;
  Encerrar = true;
}

void TCobrancaMercadoPago::FalhaComunicacao(const std::exception& e)
{
  // Taken before the cancellation attempt, whose own failure is swallowed, so the operator reads
  // the first cause.
  const QString motivo = bv::ExceptionMessage(e);
  bv::LogErro(QStringLiteral("TFCobrancaMercadoPago"), motivo);
  // The order is taken off the point of sale where that still works, so that it is not paid afterwards.
  try {
    bvMercadoPago.CancelarOrdem();
  } catch (const std::exception&) {
  }
  Termina(false, QStringLiteral("Falha de comunicação com o Mercado Pago:\n") + motivo, kVermelho);
}

void TCobrancaMercadoPago::Recusado(const QString& Padrao)
{
  const QString m = bvMercadoPago.UltimaMensagem.trimmed();
  Termina(false, m.isEmpty() ? Padrao : m, kVermelho);
}

void TCobrancaMercadoPago::Mostra()
{
  // Starts as unpaid, so a window closed before any verdict reports no payment.
  Sucesso = false;
  MostraStatus(QStringLiteral("AGUARDANDO..."), kPreto);
  PodeCancelar = false;
  OcultarQrCode();
  IniciarTimerPagto = IniciarTimerCancelamento = Encerrar = false;
  bvMercadoPago.CarregaDadosBasicos();
  bvMercadoPago.CarregaDadosCaixa(CodCaixa);
}

void TCobrancaMercadoPago::MontarOrdem()
{
  OrdemEnviar = TMP_Ordem();
  // The key of the whole flow: PagamentoAprovado is later asked for this same text, so both must
  // keep the same form.
  OrdemEnviar.External_Reference = QString::number(CodPgto);
  OrdemEnviar.Title = QStringLiteral("VENDA");
  OrdemEnviar.Description = QStringLiteral("VENDA PDV");
  OrdemEnviar.Total_Amount = ValorReceber;
  TMP_Item item;
  item.Sku_Number = QStringLiteral("1");
  item.Category = QStringLiteral("Geral");
  item.Title = QStringLiteral("Venda");
  item.Description = QStringLiteral("Venda");
  // One item of quantity 1 carries the full amount: for 25.90, unit price, item total and order
  // total are all 25.90.
  item.Unit_Price = ValorReceber;
  item.Quantity = 1;
  item.Unit_Measure = QStringLiteral("UN");
  item.Total_Amount = ValorReceber;
  OrdemEnviar.Items = {item};
}

void TCobrancaMercadoPago::IniciaFluxo()
{
  MontarOrdem();
  try {
    if (!bvMercadoPago.EnviarOrdem(OrdemEnviar)) {
      Recusado(QStringLiteral("Ordem não aceita pelo Mercado Pago"));
      return;
    }
  } catch (const std::exception& e) {
    FalhaComunicacao(e);
    return;
  }
  ExibirQrCode();
  IniciarTimerPagto = true;
  PodeCancelar = true;
  MostraStatus(QStringLiteral("AGUARDANDO PAGAMENTO"), 0xE3DA1Au);
}

void TCobrancaMercadoPago::ConsultaPagtoTimer()
{
  try {
    if (bvMercadoPago.CaixaPossuiOrdemAtiva()) {
      // Asks for one more query. No count limits this wait.
      IniciarTimerPagto = true;
      return;
    }
    // The order left the point of sale: paid only when its payment is found approved.
    if (bvMercadoPago.PagamentoAprovado(QString::number(CodPgto)))
      Termina(true, QStringLiteral("PAGAMENTO FINALIZADO"), 0x1FE309u);
    else
      Termina(false, QStringLiteral("PAGAMENTO NÃO LOCALIZADO NO MERCADO PAGO"), kVermelho);
  } catch (const std::exception& e) {
    FalhaComunicacao(e);
  }
}

void TCobrancaMercadoPago::Cancelar()
{
  if (PodeCancelar) SolicitarCancelamento();
}

void TCobrancaMercadoPago::SolicitarCancelamento()
{
  // Drops a pending payment query, which would read an order removed by the cancellation as a
  // payment not located.
  IniciarTimerPagto = false;
  try {
    if (bvMercadoPago.CancelarOrdem()) {
      OcultarQrCode();
      // Acceptance is not yet the end: the verdict waits until the order has left the point of
      // sale.
      IniciarTimerCancelamento = true;
      PodeCancelar = false;
      MostraStatus(QStringLiteral("AGUARDANDO CANCELAMENTO"), kVermelho);
      return;
    }
    // Refused: the order may have been paid meanwhile.
    const QString motivo = bvMercadoPago.UltimaMensagem;
    if (bvMercadoPago.PagamentoAprovado(QString::number(CodPgto))) {
      Termina(true, QStringLiteral("PAGAMENTO FINALIZADO"), 0x1FE309u);
      return;
    }
    // Recusado reads UltimaMensagem, which the payment query may have replaced, so the refusal's
    // own message is put back.
    bvMercadoPago.UltimaMensagem = motivo;
    Recusado(QStringLiteral("Cancelamento não aceito pelo Mercado Pago"));
  } catch (const std::exception& e) {
    FalhaComunicacao(e);
  }
}

void TCobrancaMercadoPago::ConsultaCancelamentoTimer()
{
  try {
    if (bvMercadoPago.CaixaPossuiOrdemAtiva()) {
      IniciarTimerCancelamento = true;
      return;
    }
    // A payment can arrive before the cancellation takes effect, so an approved one wins over it.
    if (bvMercadoPago.PagamentoAprovado(QString::number(CodPgto)))
      Termina(true, QStringLiteral("PAGAMENTO FINALIZADO"), 0x1FE309u);
    else
      Termina(false, QStringLiteral("ORDEM CANCELADA"), 0x1FE309u);
  } catch (const std::exception& e) {
    FalhaComunicacao(e);
  }
}

bool CobrarMercadoPago(int CodCaixa, int CodPgto, double ValorReceber)
{
  TCobrancaMercadoPago fluxo;
  fluxo.CodCaixa = CodCaixa;
  fluxo.CodPgto = CodPgto;
  fluxo.ValorReceber = ValorReceber;
  bv::qrcharges::TPedidoCobrancaMercadoPago pedido(fluxo);
  if (!bv::ui::GetPresenter()->MostrarJanela(pedido)) return false;
  return fluxo.Sucesso;
}
