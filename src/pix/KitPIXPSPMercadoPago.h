#pragma once
// Mercado Pago: no Central Bank PIX API; the charge and received-PIX requests are sent to the
// provider's payments API ("/v1/payments") and its answers turned back into the PIX schemas. The
// access token is the only credential; the API address comes from URLProducao / URLSandbox.
#include "pix/KitPIXJson.h"
#include "pix/KitPixCD.h"

namespace kit::pix {

enum class TMercadoPagoPaymentStatus {
  mpsNone, mpsPending, mpsApproved, mpsAuthorized, mpsInProcess, mpsInMediation, mpsRejected, mpsCancelled,
  mpsRefunded, mpsChargedBack
};
enum class TMercadoPagoRefundStatus { mrsNone, mrsApproved, mrsInProcess, mrsRejected, mrsCancelled, mrsAuthorized };

TMercadoPagoPaymentStatus StringToMercadoPagoPaymentStatus(const QString& s);
QString MercadoPagoPaymentStatusToString(TMercadoPagoPaymentStatus s);
TMercadoPagoRefundStatus StringToMercadoPagoRefundStatus(const QString& s);
// The charge status of a payment status, and the PIX refund status of a refund status.
TKitPIXStatusCobranca MercadoPagoStatusCobranca(TMercadoPagoPaymentStatus s);
TKitPIXStatusDevolucao MercadoPagoStatusDevolucao(TMercadoPagoRefundStatus s);

class TKitPSPMercadoPago : public TKitPSP {
public:
  TKitPSPMercadoPago();

  QString AccessToken() const { return Token(); }
  void SetAccessToken(const QString& v);
  // The payer e-mail the provider requires on every payment.
  QString EmailPagador = QStringLiteral("pagador@taliscope.com.br");

  // The provider-side view of the last exchange (JSON objects as sent or received).
  TKitJson PagamentoSolicitado, PagamentoGerado, PagamentosConsultados, PagamentoAtualizado, ReembolsoSolicitado,
      ReembolsoGerado, ResponseError;

  void Clear() override;
  QString ObterURLAmbientePadrao(TKitPixCDAmbiente ambiente) override;
  void ConfigurarHeaders(const QString& metodo, const QString& url) override;
  void ConfigurarParametrosPath(const QString& metodo, const QString& endPoint) override;
  void ConfigurarParametrosURL(const QString& metodo, const QString& endPoint) override;
  void ConfigurarBody(const QString& metodo, const QString& endPoint, QString& corpo) override;
  QString CalcularEndPointPath(const QString& metodo, const QString& endPoint) override;
  void TratarRetornoComErro(int codigo, const QByteArray& corpo, TKitPIXProblema& problema) override;

private:
  void AoReceber(const QString& endPoint, const QString& url, const QString& metodo, int& codigo, QByteArray& corpo);
};

} // namespace kit::pix
