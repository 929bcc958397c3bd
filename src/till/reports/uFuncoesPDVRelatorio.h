#pragma once
// The paper documents that follow a sale (end-of-sale printing step and the per-payment reprints), the
// documents printed on demand (promotion coupon, cancellation guide, non-fiscal order) and the general
// movement summary of a till, on the station's roll printer.
#include "platform/report/bvRelatorio.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <QString>

#include <functional>
#include <vector>

namespace bv::db {
class Connection;
}

namespace bv::relatorios {

// The end-of-sale printing step: per payment line (in ascending valorpago) its guides, promissory notes,
// cheque vouchers and card receipts (an approval's slip once, ComprovanteTEFUmaVez; a cancelled line's
// cancellation slip), then the delivery tickets, the change-donation ticket, the Farmácia
// Popular receipt and, when configured, the pick-up and production guides. Nothing at all with
// configuracao2.naoimprimircomprovantetef. A failure is logged under "ImprimeRelatoriosVenda" and raised
// again; what was printed before it stays printed.
void ImprimeRelatoriosVenda(int codvenda, bool ImprimirComprovanteTEF);

// The card receipts of one payment line, through ImprimeViasComprovanteTEF; nothing when TEF is off or the
// shop does not print TEF receipts.
void ImprimeComprovanteTEF(int codpgtomovimentoecf);
// The copies of a card answer as the shop's TEF receipt settings ask: the question "Deseja Imprimir o
// Comprovante do TEF?" first when configured, then the customer copy and (outside the touch comanda and the
// kiosk) the shop copy, each asked first when configured. A cancelled payment prints the cancellation's
// two copies, without questions. A copy blank after trimming is not printed.
void ImprimeViasComprovanteTEF(const QString& ViaCliente, const QString& ViaEstabelecimento, bool Cancelado = false,
                               const QString& CancelamentoViaCliente = {},
                               const QString& CancelamentoViaEstabelecimento = {});
// A TEF answer's card slip as marked for its one print: the payment line it paid (0 for a settlement of
// receivables) and its two copies.
struct TComprovanteMarcado {
  int Codpgtomovimentoecf = 0;
  QString ViaCliente, ViaEstabelecimento;
};
// The card slip of a TEF answer printed once, whichever road prints it as part of finishing what it paid
// (the sale's finishing, the touch comanda's, the settlement of receivables, the start that confirms a
// card the till left pending): `imprime` runs only when this call marks the answer
// (respostatef.comprovanteimpresso) and the answer paid a payment line that is not cancelled or a settled
// receivable; when it raises, the mark is given back and the failure raised again. False when the mark
// was taken already or the answer paid nothing stored. A reprint the operator asks for takes no mark.
bool ComprovanteTEFUmaVez(int codrespostatef, const std::function<void(const TComprovanteMarcado&)>& imprime,
                          bv::db::Connection* conn = nullptr);
// The same, printed as what the answer paid prints it: its payment line's slip (ImprimeComprovanteTEF), or
// a settlement's two copies (ImprimeViasComprovanteTEF).
bool ImprimeComprovanteTEFUmaVez(int codrespostatef, bv::db::Connection* conn = nullptr);
// The station's settings rows (configuracao and configuracao2) read again, so that what is read next is
// current.
void ReabreConfiguracaoConexao();
void ImprimeGuiaPagamento(int codpgtomovimentoecf);
void ImprimePromissoria(int codpgtomovimentoecf);
void ImprimeCheque(int codpgtomovimentoecf);
void ImprimeGuiaCheque(int codpgtomovimentoecf);
void ImprimeGuiaPOS(int codpgtomovimentoecf);
void ImprimeEntrega(int codvenda);
void ImprimeTrocoSolidario(int codvenda);
void ImprimeComprovanteFarmaciaPopular(int codvenda);
void ImprimeGuiaRetiradaProducao(int codvenda);

// On demand.
void ImprimeCupomDeTroca(int codcupomdetroca);
void ImprimeCupomPromocional(int codvenda);
void ImprimeGuiaCancelamento(int codvenda);
void ImprimePedidoVenda(int codvenda, bool DuasVias);
// A sale finished as a non-fiscal order, as the till prints it: nothing under "Não Imprimir Pedido" (reprints
// too), "Imprimir Pedido?" asked first when so configured, two copies when configured.
void ImprimePedidoPDV(int codvenda);

// A receivable settled in one operation at the receivables screen, with the sale or order behind it.
struct TContaRecebida {
  int32_t Codcontasarecebeer = 0, Codvenda = 0, Codpedidovenda = 0;
};
// The receipt of the settlement: the settled lines, what is left open, the total paid and its form, and,
// when configured, the items of the sales and orders behind them. No line settled: the receipt carries
// the customer only.
void ImprimeComprovanteRecebimento(int codcliente, const std::vector<TContaRecebida>& recebidas);

// The general movement summary of a till over a range of dates: one row per NFC-e status and form of
// payment, with the grand total. Every sale is its own row before grouping, so two sales of equal values
// both count.
struct TLinhaResumo {
  QString Status, Descricao, Numerocaixa;
  Currency Soma;
};
std::vector<TLinhaResumo> ResumoMovimentacao(TDate D1, TDate D2, int CodCaixa, bv::db::Connection* conexao = nullptr);
bv::report::Relatorio RelatorioResumoMovimentacao(const std::vector<TLinhaResumo>& linhas, const QString& DataInicial,
                                                  const QString& DataFinal);
// "Gerar": the summary printed or previewed.
void ImprimeResumoMovimentacao(TDate D1, TDate D2, int CodCaixa, const QString& DataInicial, const QString& DataFinal);
// The sales viewer's "Relatórios": the movement summary window for the till, shown modally.
void AbreRelMovimentacaoGeral(int codcaixa);

} // namespace bv::relatorios
