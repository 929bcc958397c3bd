#pragma once
// The receivables and the cheque of a stored payment line: an on-account line becomes one receivable per
// instalment (the instalment window, or its direct run), a cheque line one cheque row (the cheque window).
// Both first check the sale's customer. What is asked (the customer, the instalments, the cheque) is asked
// before the line's transaction; a refused check, a declined authorisation or an instalment or cheque not
// confirmed refuses the line, which the caller stores cancelled. The rows are stored inside the caller's
// transaction of the line.
#include "payment/records/DTO.Cheque.h"
#include "payment/road/bvGanchosPagamento.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/bvPresenter.h"

class TFormaPagamento;
class TVenda;
class TPgtoVenda;

namespace bv::db {
class Connection;
}

// The rules of the cheque window (TFCheque, "Cheque"): the cheque row prepared by the caller, edited by
// the operator; the value is the payment line's and cannot be changed. The caller stores it with the line.
class TChequeRegras final : public bv::ui::PedidoJanela {
public:
  QString Janela() const override { return QStringLiteral("TFCheque"); }
  TCheque Cheque;
  double Valor = 0; // CurrencyEdit1
  // The typed texts of "Emissão" and "Bom Para": an empty one leaves its date as prepared.
  QString Emissao, BomPara;
  bool Gravado = false;

  // "Gravar": reads the two dates and confirms the row with the line's value (stored with the line); true
  // on success. An error (a date that does not read) is shown and the window answers Cancel.
  bool Gravar();
  // "Cancelar" (and Esc): the cancellation message once; nothing is kept.
  void Cancelar();
  // What "CNPJ / CPF" keeps of a typed text: the digits.
  static QString FiltraDocumento(const QString& Texto);
};

class TReceberPagamento {
public:
  TReceberPagamento() = delete;

  // The payment road's side step (PreparaFinanceiroPagamento): the instalments of an on-account line or the
  // cheque of a cheque line asked for; empty when refused.
  static TGravaFinanceiro PreparaFinanceiro(const TFormaPagamento& Forma, TVenda& Venda, const TPgtoVenda& Pagamento,
                                            bool SomenteCliente);
  static bool ValidaClienteFinanceiro(const TFormaPagamento& Forma, TVenda& Venda, const TPgtoVenda& Pagamento,
                                      bool SomenteCliente);
  // The customer's on-account password, when asked for: compared, never logged or shown.
  static bool ValidaSenhaCliente(int32_t Codcliente);
  // The due date of a customer's fixed day: the day in the next month when asked so or when it is today,
  // the last day of the next month when that month is shorter; otherwise the next time the day comes.
  static TDate CalculaVencimentoDiaFixo(int Dia, bool ProximoMes, TDate Hoje);
  // The customer's available credit: its limit less its open receivables (the stored computed limit on a
  // till working offline against its server).
  static double SaldoCreditoCliente(int32_t Codcliente);
  static void AlertaClienteBloqueado();
  static void AlertaClienteComPendencia();
};
