#pragma once
// The payment road's hooks: the routines of the receivables, the QR charges and the windows above that
// the payment routines call. The program start fills them.
#include "platform/rtl/bvGancho.h"

#include <QString>

#include <functional>

class TFormaPagamento;
class TVenda;
class TPgtoVenda;

// Stores what a line's side step asked for, once the line has its key; false when the line ends cancelled.
using TGravaFinanceiro = std::function<bool(TPgtoVenda& Pagamento)>;

namespace bv::pagamento::ganchos {

using U = TUsoGancho;

// ---- Side steps of a payment line ----
// The receivables and cheque rows of a line, in two steps: what they ask (the customer and its checks, the
// instalments, the cheque's data) runs before the line's transaction and any charge, and answers empty
// when refused (its message shown; the line is stored cancelled); the answer stores the rows inside the
// line's transaction once the line has its key, false when the line ends cancelled. Empty: lines that
// need them are refused ("Função Não Disponível!").
// Filled by: payment/receivables (bv::LigaReceivables)
inline Gancho<TGravaFinanceiro(const TFormaPagamento& Forma, TVenda& Venda, const TPgtoVenda& Pagamento,
                               bool SoValidaCliente)>
    PreparaFinanceiroPagamento{"PreparaFinanceiroPagamento", U::Opcional};

// ---- Charges, made before the line's transaction (they cannot be undone) ----
// A Mercado Pago QR charge of the line; true when paid. Empty: not paid, the line is stored as cancelled.
// Filled by: payment/qrcharges (bv::LigaQrCharges)
inline Gancho<bool(int codcaixa, int codpgtomovimentoecf, double Valor)> CobrarMercadoPago{"CobrarMercadoPago",
                                                                                           U::Opcional};

// ---- Sale core ----
// The long observation window "Observação" with the text; true with the edited text on OK. Empty: the
// one-line observation prompt is used.
// Filled by: payment/road/ui (bv::LigaPaymentRoadUi)
inline Gancho<bool(QString& Texto)> EditaObservacaoExtendida{"EditaObservacaoExtendida", U::Opcional};
// The delivery window "Dados Entrega" opened with the fee; true with the fee, note and volumes edited on
// OK. Empty: a new delivery is refused with "Função Não Disponível!" (clearing one needs no window).
// Filled by: tables/dialogs/ui (bv::LigaTablesDialogsUi)
inline Gancho<bool(double& Taxa, QString& Observacao, QString& Volumes)> EditaDadosEntrega{"EditaDadosEntrega",
                                                                                         U::Opcional};
// The list of neighbourhoods with their delivery fees ("Bairros", F7 of the payment screen). Empty: the key
// answers "Função Não Disponível!".
// Filled by: backoffice/ui (bv::LigaBackofficeUi)
inline Gancho<void()> ExibeBairro{"ExibeBairro", U::Opcional};
// The delivery fee of the customer's neighbourhood, 0 when none. Empty: no neighbourhood fee, the till's
// default fee applies.
// Filled by: tables/import (bv::LigaTablesImport)
inline Gancho<double(int codcliente)> TaxaBairroCliente{"TaxaBairroCliente", U::Opcional};
// The delivery fee a sale imported from a delivery carries in its surcharge, 0 when none. Empty: no sale
// carries one.
// Filled by: tables/import (bv::LigaTablesImport)
inline Gancho<double(int codvenda)> TaxaEntregaImportada{"TaxaEntregaImportada", U::Opcional};
// The self-service kiosk's payment choice, shown once after the payment screen appears in kiosk mode; it
// records the payment, finishes the sale and dismisses the screen itself. Empty: nothing is shown.
// Filled by: kiosk (bv::LigaKiosk)
inline Gancho<void()> ChamaSelecionaFPAutoAtendimento{"ChamaSelecionaFPAutoAtendimento", U::Opcional};
// Shows the payment screen of DadosPagamentoPDV().Venda modally until it is dismissed. Empty: the payment
// answers "Função Não Disponível!".
// Filled by: payment/road/ui (bv::LigaPaymentRoadUi)
inline Gancho<void()> ExibeTelaPagamento{"ExibeTelaPagamento", U::Opcional};

} // namespace bv::pagamento::ganchos
