#pragma once
// The payment functions of the till: opening the payment of a sale with its promotions, recording payment
// lines and the sale-level routines of the payment screen. Plain routines without state; every message
// goes through the frame's prompts.
#include "entities/sale/DTO.Venda.h"
#include "persistence/bvEntidade.h"

#include <QString>

#include <memory>
#include <vector>

class TFormaPagamento;

namespace bv::db {
class Connection;
}

// Who the consumer of a sale is, as the payment screen shows it.
struct TConsumidorVenda final : bv::TbvEntidade {
  BV_ENTIDADE
  int32_t Codcliente = 0;
  QString Nome;
  QString CnpjCpf;
};

// A form of payment as the till offers it.
struct TFormaPagamentoPDV final : bv::TbvEntidade {
  BV_ENTIDADE
  int32_t Codformapagamento = 0;
  QString Descricao;
  QString Tipotratamento;
};

// What a card charge answered.
struct TCobrancaCartao {
  int CodRespostaTef = 0; // the stored answer; below 1: no answer stored, nothing was charged
  bool Sucesso = false;
  QString TextoOperador;
};

class TFuncoesPagamentoPDV {
public:
  TFuncoesPagamentoPDV() = delete;

  // A card charge through the station's card-payment object (its Tef()); without one nothing is charged
  // and the line is stored as cancelled (a card line is never taken as paid without its interface). A
  // charge of a sale (CodVenda > 0) is tied to the sale at the TEF service.
  static TCobrancaCartao CobraCartao(const TFormaPagamento& Forma, double Valor, const QString& ObsComprovante,
                                     int CodVenda = 0);

  // ---- Opening ----
  // F3: refuses without an open sale or items, applies the promotions, brings the totals up to date,
  // loads the sale into DMPagamentoPDV and shows the payment screen until it is dismissed.
  static void ChamaPagamento(int codvenda);
  // The sale's items as the till lists them (its cancelled ones too, except on a kiosk).
  static int ItensVenda(int codvenda);
  // The forms the till offers (shown at the till, with an NFC-e name other than "Sem pagamento"), ordered
  // by their set position; without one "Dinheiro" comes at 0 and any other at its place in the order of
  // names; a till with a default form of payment (CodFormaCaixa above 0, caixa.codformapagamento) offers
  // only that one. On the station's connection unless another is given.
  static std::vector<TFormaPagamentoPDV> FormasPagamentoPDV(int CodFormaCaixa, bv::db::Connection* Conexao = nullptr);
  // Every promotion kind in its fixed order; the first failure ends the sequence (logged). Raises only a
  // lost or refused connection, so that the sale does not go on to payment with the kinds applied in part.
  static void AplicaPromocoeseDescontos(int codvenda);

  // ---- Payment lines ----
  // Records one payment line; its key, or 0 when refused, not stored or stored as cancelled. A form that
  // needs receivables or a cheque row is refused ("Função Não Disponível!") while that step is missing.
  static int InserePagamento(int codvenda, int codformapagamento, double valor, int codcupomdetroca = 0,
                             bool gerarfinanceiro = true, bool vinculadoprazo = false,
                             const QString& paytipooperacao = {}, int codpromocao = 0,
                             bool aplicaracrescimodesconto = true);
  // The change a new value gives: paid so far + valor - the sale's total, to 2 decimals; 0 when none.
  static double CalculaTrocoPagamento(const TVenda& venda, double valor);
  static bool ValidaClienteObrigatorio(const TFormaPagamento& forma, TVenda& venda);
  // An on-account form ("À Prazo" with contasreceber, neither cheque nor card) or a cheque form (without
  // vendasemcadastro): its lines need their receivables or cheque row.
  static bool GeraFinanceiro(const TFormaPagamento& forma);
  // Checks a new sale-level value (negative a discount) against the items' total and the discount limit,
  // showing the refusal; a zero base never divides.
  static bool ValidaDescontoAcrescimoVenda(const TVenda& venda, double valor);
  // Sets and saves the sale-level value after ValidaDescontoAcrescimoVenda; false when refused. A refused
  // surcharge leaves the sale as it was; a refused discount leaves it with none.
  static bool AplicaDescontoAcrescimoVenda(TVenda& venda, double valor);
  // Items still valid whose product is not in promotion.
  static double TotalItensSemPromocao(int codvenda);
  static TConsumidorVenda AtualizaConsumidorVenda(int codvenda);
  // The static PIX QR code of a stored line whose form shows one.
  static void GerarQRCodeEstatico(int codpgtomovimentoecf);

  // ---- Removing and exchanging lines ----
  // Cancels one line of the sale: its card or PIX transaction reversed first, then in one transaction the
  // surcharge or discount it brought given back to the sale, its promotion cleared, the line marked
  // cancelled, its cash-book rows, receivables and cheques deleted (or only unlinked, when the operator so
  // answers for a line of an imported order) and its exchange coupon freed. Refused or failed: nothing
  // changed, the reason shown; false. The sale object is reloaded after a removal.
  static bool ExcluiPagamento(int codpgtomovimentoecf, TVenda& venda);
  // ExcluiPagamento for every line not cancelled, first to last; a line that cannot be removed stays.
  static void ExcluiTodosPagamentos(TVenda& venda);
  // The payments that go with the sale's delivery data: ExcluiPagamento for every line not cancelled
  // except those that came with the imported order (a delivery's partial payments, a table's or an
  // order-sale's lines), which stay; then one notice lists the lines removed and the lines kept.
  static void ExcluiPagamentosDaEntrega(TVenda& venda);
  // The exchanged payment of an order-sale: no change, minimum, surcharge or charge. The new line's key,
  // or 0 when refused, not stored or stored as cancelled. Receivables and cheque forms as above.
  static int InserePagamentoTroca(int codvenda, int codformapagamento, double valor);
  // The same in two steps, so that a caller writing in a transaction of its own asks the operator first:
  // the line asked for (the form's checks, the customer, the POS number), nothing stored, null when
  // refused; then the line stored, as InserePagamentoTroca answers.
  struct TPagamentoTroca;
  static std::shared_ptr<TPagamentoTroca> PreparaPagamentoTroca(int codvenda, int codformapagamento, double valor);
  static int GravaPagamentoTroca(TPagamentoTroca& preparado);
  // Offers to donate part of the change; the donation is stored as a cash movement of the till together
  // with the campaign text appended to the sale's observation.
  static void TrocoSolidario(TVenda& venda, double troco);

  // ---- Sale-level routines of the payment screen ----
  static void ObservacaoVenda(TVenda& venda);
  static void RemoveClienteVenda(TVenda& venda);
  // The delivery fee, note and volumes of the sale; a sale already marked for delivery keeps them, or has
  // them cleared together with its payment lines (ExcluiPagamentosDaEntrega). Nothing changes once the NFC-e
  // transmission was tried.
  static void InformaEntregaVenda(TVenda& venda);
  // "total", "direto" or empty.
  static QString TipoDescontoFechamento();
  static bool ValidaPagamentosVenda(int codvenda);
  static bool PossuiPagamentoVenda(int codvenda);
  static void AlertaTroco(double troco);
};
