#pragma once
// Mercado Pago: no Central Bank PIX API; the charge and received-PIX requests are sent to the
// provider's payments API ("/v1/payments") as its own records (payment, update, refund) and its answers,
// read into those records, turned back into the PIX schemas. The access token is the only credential;
// the API address comes from URLProducao / URLSandbox.
#include "pix/KitPIXJson.h"
#include "pix/KitPIXSchemasBase.h"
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

// ---- the provider's own records (payments API), each the root of its JSON text

enum class TMercadoPagoPayerEntityType { metNone, metIndividual, metAssociation };
enum class TMercadoPagoPayerType { mptNone, mptCustomer, mptGuest };
enum class TMercadoPagoPayerIdentificationType {
  mitNone, mitCPF, mitCNPJ, mitCUIT, mitCUIL, mitDNI, mitCURP, mitRFC, mitCC, mitRUT, mitCI
};
enum class TMercadoPagoRefundSourceType { mrtNone, mrtAdmin, mrtCollector, mrtBPP, mrtMarketplace };

// The provider's texts: writing gives the member's text (empty for None); reading trims and compares
// without case; a text not in the table reads as None.
QString MercadoPagoPayerEntityTypeToString(TMercadoPagoPayerEntityType t);
TMercadoPagoPayerEntityType StringToMercadoPagoPayerEntityType(const QString& s);
QString MercadoPagoPayerTypeToString(TMercadoPagoPayerType t);
TMercadoPagoPayerType StringToMercadoPagoPayerType(const QString& s);
QString MercadoPagoPayerIdentificationTypeToString(TMercadoPagoPayerIdentificationType t);
TMercadoPagoPayerIdentificationType StringToMercadoPagoPayerIdentificationType(const QString& s);
QString MercadoPagoRefundSourceTypeToString(TMercadoPagoRefundSourceType t);
TMercadoPagoRefundSourceType StringToMercadoPagoRefundSourceType(const QString& s);
QString MercadoPagoRefundStatusToString(TMercadoPagoRefundStatus s);

// A date-time as the provider's records keep it: the clock value and the zone it was read with (minutes
// west of UTC). Written as the clock value with milliseconds and "Z".
struct TMercadoPagoDataHora {
  TDateTime valor;
  int bias = 0;
  bool Vazio() const { return valor.Val == 0; }
};

class TMercadoPagoPaymentPayerIdentification : public TKitPIXSchema {
public:
  explicit TMercadoPagoPaymentPayerIdentification(const QString& nome = QStringLiteral("identification"))
      : TKitPIXSchema(nome) {}
  TMercadoPagoPayerIdentificationType type_ = TMercadoPagoPayerIdentificationType::mitNone;
  QString number;
  void Clear() override;
  bool IsEmpty() const override;
  void DoWriteToJSon(TKitJson& o) const override;
  void DoReadFromJSon(const TKitJson& o) override;
};

class TMercadoPagoPaymentPayer : public TKitPIXSchema {
public:
  explicit TMercadoPagoPaymentPayer(const QString& nome = QStringLiteral("payer")) : TKitPIXSchema(nome) {}
  QString email;
  TMercadoPagoPayerEntityType entity_type = TMercadoPagoPayerEntityType::metNone;
  TMercadoPagoPayerType type_ = TMercadoPagoPayerType::mptNone;
  QString id, firstName, lastName;
  TMercadoPagoPaymentPayerIdentification identification;
  void Clear() override;
  bool IsEmpty() const override;
  void DoWriteToJSon(TKitJson& o) const override;
  void DoReadFromJSon(const TKitJson& o) override;
};

// The body of a charge's creation.
class TMercadoPagoPaymentRequest : public TKitPIXSchema {
public:
  TMercadoPagoPaymentRequest() : TKitPIXSchema(QString()) {}
  Currency transactionAmount;
  QString description;
  QString paymentMethodID = QStringLiteral("pix"); // "pix" while nothing else is stored
  QString dateExpiration;                          // written as stored
  QString authorizationCode;
  TMercadoPagoPaymentPayer payer;
  void Clear() override;
  bool IsEmpty() const override;
  void DoWriteToJSon(TKitJson& o) const override;
  void DoReadFromJSon(const TKitJson& o) override;
};

class TMercadoPagoPaymentTransactionData : public TKitPIXSchema {
public:
  explicit TMercadoPagoPaymentTransactionData(const QString& nome = QStringLiteral("transaction_data"))
      : TKitPIXSchema(nome) {}
  QString qrcode;       // the PIX copy-and-paste text
  QString qrcodeBase64; // its picture
  QString ticketURL;
  void Clear() override;
  bool IsEmpty() const override;
  void DoWriteToJSon(TKitJson& o) const override;
  void DoReadFromJSon(const TKitJson& o) override;
};

class TMercadoPagoPointOfInteraction : public TKitPIXSchema {
public:
  explicit TMercadoPagoPointOfInteraction(const QString& nome = QStringLiteral("point_of_interaction"))
      : TKitPIXSchema(nome) {}
  QString type_;
  TMercadoPagoPaymentTransactionData transactionData;
  void Clear() override;
  bool IsEmpty() const override;
  void DoWriteToJSon(TKitJson& o) const override;
  void DoReadFromJSon(const TKitJson& o) override;
};

class TMercadoPagoRefundSource : public TKitPIXSchema {
public:
  explicit TMercadoPagoRefundSource(const QString& nome = QStringLiteral("source")) : TKitPIXSchema(nome) {}
  QString id, name;
  TMercadoPagoRefundSourceType type_ = TMercadoPagoRefundSourceType::mrtNone;
  void Clear() override;
  bool IsEmpty() const override;
  void DoWriteToJSon(TKitJson& o) const override;
  void DoReadFromJSon(const TKitJson& o) override;
};

// A refund's answer, and each item of a payment's refunds: every member always written.
class TMercadoPagoRefund : public TKitPIXSchema {
public:
  explicit TMercadoPagoRefund(const QString& nome = {}) : TKitPIXSchema(nome) {}
  int64_t id = 0, paymentId = 0;
  Currency amount;
  TMercadoPagoDataHora dataCreated;
  QString uniqueSequenceNumber, refundMode;
  Currency adjustmentAmount;
  TMercadoPagoRefundStatus status = TMercadoPagoRefundStatus::mrsNone;
  QString reason;
  TMercadoPagoRefundSource source;
  void AssignSchema(const TKitPIXSchema& o) override { AtribuiDoMesmoTipo<TMercadoPagoRefund>(o); }
  void Clear() override;
  bool IsEmpty() const override;
  void DoWriteToJSon(TKitJson& o) const override;
  void DoReadFromJSon(const TKitJson& o) override;
};
using TMercadoPagoRefundArray = TKitPIXSchemaArrayDe<TMercadoPagoRefund>;

// The answer of a creation, a revision and a query.
class TMercadoPagoPayment : public TKitPIXSchema {
public:
  explicit TMercadoPagoPayment(const QString& nome = {}) : TKitPIXSchema(nome) {}
  QString id;
  TMercadoPagoDataHora dateCreated, dateApproved, dateLastUpdate, dateExpiration;
  TMercadoPagoPaymentStatus status = TMercadoPagoPaymentStatus::mpsNone;
  QString statusDetail, currencyId, paymentMethodID;
  Currency transactionAmount, transactionAmountRefunded;
  TMercadoPagoPaymentPayer payer;
  TMercadoPagoPointOfInteraction pointOfInteraction;
  TMercadoPagoRefundArray refunds{QStringLiteral("refunds")};
  void AssignSchema(const TKitPIXSchema& o) override { AtribuiDoMesmoTipo<TMercadoPagoPayment>(o); }
  void Clear() override;
  bool IsEmpty() const override;
  void DoWriteToJSon(TKitJson& o) const override;
  void DoReadFromJSon(const TKitJson& o) override;
};
using TMercadoPagoPaymentArray = TKitPIXSchemaArrayDe<TMercadoPagoPayment>;

// The body of a charge's revision.
class TMercadoPagoPaymentUpdate : public TKitPIXSchema {
public:
  TMercadoPagoPaymentUpdate() : TKitPIXSchema(QString()) {}
  TMercadoPagoDataHora dateExpiration;
  TMercadoPagoPaymentStatus status = TMercadoPagoPaymentStatus::mpsNone;
  Currency transactionAmount;
  void Clear() override;
  bool IsEmpty() const override;
  void DoWriteToJSon(TKitJson& o) const override;
  void DoReadFromJSon(const TKitJson& o) override;
};

class TMercadoPagoConsultedPaymentsPaging : public TKitPIXSchema {
public:
  explicit TMercadoPagoConsultedPaymentsPaging(const QString& nome = QStringLiteral("paging")) : TKitPIXSchema(nome) {}
  int64_t total = 0, limit = 0, offset = 0;
  void Clear() override;
  bool IsEmpty() const override;
  void DoWriteToJSon(TKitJson& o) const override;
  void DoReadFromJSon(const TKitJson& o) override;
};

// The answer of a payment search.
class TMercadoPagoConsultedPayments : public TKitPIXSchema {
public:
  TMercadoPagoConsultedPayments() : TKitPIXSchema(QString()) {}
  TMercadoPagoConsultedPaymentsPaging paging;
  TMercadoPagoPaymentArray results{QStringLiteral("results")};
  void Clear() override;
  bool IsEmpty() const override;
  void DoWriteToJSon(TKitJson& o) const override;
  void DoReadFromJSon(const TKitJson& o) override;
};

// The body of a refund: an empty object for the whole payment.
class TMercadoPagoRefundRequest : public TKitPIXSchema {
public:
  TMercadoPagoRefundRequest() : TKitPIXSchema(QString()) {}
  Currency amount;
  void Clear() override { amount = Currency(); }
  bool IsEmpty() const override { return amount == Currency(); }
  void DoWriteToJSon(TKitJson& o) const override;
  void DoReadFromJSon(const TKitJson& o) override;
};

class TMercadoPagoErrorCause : public TKitPIXSchema {
public:
  explicit TMercadoPagoErrorCause(const QString& nome = {}) : TKitPIXSchema(nome) {}
  int64_t code = 0;
  QString description, data;
  void AssignSchema(const TKitPIXSchema& o) override { AtribuiDoMesmoTipo<TMercadoPagoErrorCause>(o); }
  void Clear() override;
  bool IsEmpty() const override;
  void DoWriteToJSon(TKitJson& o) const override;
  void DoReadFromJSon(const TKitJson& o) override;
};
using TMercadoPagoErrorCauseArray = TKitPIXSchemaArrayDe<TMercadoPagoErrorCause>;

// An error answer; never empty, every member always written.
class TMercadoPagoError : public TKitPIXSchema {
public:
  TMercadoPagoError() : TKitPIXSchema(QString()) {}
  QString message, error;
  int64_t status = 0;
  TMercadoPagoErrorCauseArray cause{QStringLiteral("cause")};
  void Clear() override;
  bool IsEmpty() const override { return false; }
  void DoWriteToJSon(TKitJson& o) const override;
  void DoReadFromJSon(const TKitJson& o) override;
};

class TKitPSPMercadoPago : public TKitPSP {
public:
  TKitPSPMercadoPago();

  QString AccessToken() const { return Token(); }
  void SetAccessToken(const QString& v);
  // The payer e-mail the provider requires on every payment.
  QString EmailPagador = QStringLiteral("pagador@taliscope.com.br");

  // The provider-side view of the last exchange, as sent or received.
  TMercadoPagoPaymentRequest PagamentoSolicitado;
  TMercadoPagoPayment PagamentoGerado;
  TMercadoPagoConsultedPayments PagamentosConsultados;
  TMercadoPagoPaymentUpdate PagamentoAtualizado;
  TMercadoPagoRefundRequest ReembolsoSolicitado;
  TMercadoPagoRefund ReembolsoGerado;
  TMercadoPagoError ResponseError;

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
