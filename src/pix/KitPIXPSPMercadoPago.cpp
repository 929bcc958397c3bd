/*
 * Lets code that speaks the PIX charge and refund endpoints, /cob and /pix, work against the
 * Mercado Pago payments API. On the way out, the Configurar methods rewrite path, query, body and
 * headers, and a hook set in the constructor swaps the HTTP verb. On the way back, AoReceber reads
 * the answer into the provider's records and replaces the body with JSON in the PIX shape, so the
 * endpoint can read it as its own. The records convert themselves to and from JSON, with text
 * tables whose positions are the enum values. The component keeps the last request, answer and
 * error in its record members, which are cleared or overwritten from one request to the next.
 */
#include "pix/KitPIXPSPMercadoPago.h"

#include "pix/KitPIXBRCode.h"
#include "pix/KitPIXPSPComum.h"
#include "pix/KitPixEndPoints.h"

#include <cmath>

namespace kit::pix {

namespace {

// The position of each text is the numeric value of its enum constant, because the conversions
// below cast between the two. A new status needs the same position in both, and position 0 stays
// the empty text for no status.
const QStringList& TextosStatusMp()
{
  static const QStringList t{"", "pending", "approved", "authorized", "in_process", "in_mediation", "rejected",
                             "cancelled", "refunded", "charged_back"};
  return t;
}

// Seconds from one date-time of the provider to another, each with its own zone.
int64_t SegundosEntre(const TMercadoPagoDataHora& de, const TMercadoPagoDataHora& ate)
{
  // Zero here means unknown, not simultaneous; CobDePagamento leaves the expiry out for anything
  // not above zero.
  if (de.Vazio() || ate.Vazio()) return 0;
  // The bias is in minutes and is added to the local time to reach a common zone. For example,
  // 10:00 with bias 180 is 13:00, so up to 14:00 with bias 0 there is one hour, not four.
  const double dias = (ate.valor.Val + ate.bias / 1440.0) - (de.valor.Val + de.bias / 1440.0);
  // One hour as a fraction of a day has no exact binary form, so the product may come out a hair
  // under 3600. Rounding gives 3600 where plain truncation could give 3599.
  return int64_t(std::llround(dias * 86400.0));
}

QString TextoZonado(const TMercadoPagoDataHora& d) { return d.Vazio() ? QString() : PIXDataHoraZonada(d.valor, d.bias); }

// A list-query date-time of the endpoint (the local clock) with the zone the till really has.
QString ComZonaLocal(const QString& texto)
{
  // Text that cannot be read as a date-time goes back unchanged, so a caller's odd filter value
  // reaches the provider as it was typed instead of stopping the query.
  try {
    // Date, time and milliseconds (yyyy-mm-ddThh:nn:ss.zzz) take 23 characters, so the cut drops a
    // zone suffix that follows them. The clock reading is kept and only its zone is replaced.
    const TDateTime dt = PIXLeDataHora(texto.trimmed().left(23));
    // The bias is asked for this very date, not for now, since the local offset may differ between
    // the two under daylight saving.
    return PIXDataHoraZonada(dt, PIXBiasLocal(dt));
  } catch (const bv::Exception&) {
    return texto;
  }
}

TKitJson TextoMp(const QString& s) { return TKitJson::DeTexto(s); }

QString StatusDevolucaoTexto(TKitPIXStatusDevolucao s) { return PIXStatusDevolucaoToString(s); }

// Turns one provider refund into the PIX refund object. The time and the status are left out when
// the provider gave none that can be translated, while the id and the value are present even when
// zero.
TKitJson DevolucaoDeReembolso(const TMercadoPagoRefund& r)
{
  TKitJson d = TKitJson::Objeto();
  d.Poe(QStringLiteral("id"), TextoMp(QString::number(r.id)));
  d.Poe(QStringLiteral("valor"), TextoMp(PIXFormatarValor(r.amount)));
  if (!r.dataCreated.Vazio()) {
    TKitJson h = TKitJson::Objeto();
    h.Poe(QStringLiteral("solicitacao"), TextoMp(TextoZonado(r.dataCreated)));
    d.Poe(QStringLiteral("horario"), h);
  }
  // The provider's status goes through two steps, first to the PIX enum and then to its text. A
  // status with an empty text adds no member.
  const QString st = StatusDevolucaoTexto(MercadoPagoStatusDevolucao(r.status));
  if (!st.isEmpty()) d.Poe(QStringLiteral("status"), TextoMp(st));
  return d;
}

// The received PIX of a paid payment; empty when the payment is not paid.
TKitJson PixDePagamento(const TMercadoPagoPayment& p)
{
  TKitJson pix = TKitJson::Objeto();
  // A refunded payment still counts as received, because its refunds can only be reported inside
  // the received PIX. Callers tell the unpaid case by the object having no members.
  if (p.status != TMercadoPagoPaymentStatus::mpsApproved && p.status != TMercadoPagoPaymentStatus::mpsRefunded) return pix;
  // The txid given to the caller is the provider's payment id, here and in CobDePagamento. Later
  // queries by txid rely on that, since the value ends up in the payments path.
  pix.Poe(QStringLiteral("txid"), TextoMp(p.id));
  // This is the full amount of the payment; refunds are listed beside it and not subtracted.
  pix.Poe(QStringLiteral("valor"), TextoMp(PIXFormatarValor(p.transactionAmount)));
  if (p.refunds.Count() > 0) {
    TKitJson devs = TKitJson::Lista();
    for (int i = 0; i < p.refunds.Count(); ++i) devs.Adiciona(DevolucaoDeReembolso(p.refunds.Items(i)));
    pix.Poe(QStringLiteral("devolucoes"), devs);
  }
  return pix;
}

// A created (or full) charge of a payment.
TKitJson CobDePagamento(const TMercadoPagoPayment& p, bool completa)
{
  // Builds the PIX charge from a payment, for one charge as well as for each item of a list. With
  // completa set, the received PIX is added when there is one.
  TKitJson c = TKitJson::Objeto();
  TKitJson cal = TKitJson::Objeto();
  if (!p.dateCreated.Vazio()) cal.Poe(QStringLiteral("criacao"), TextoMp(TextoZonado(p.dateCreated)));
  // The provider gives an instant of expiry while the PIX charge wants a duration in seconds from
  // its creation. Created at 10:00 and expiring at 10:30 in the same zone gives 1800.
  const int64_t exp = SegundosEntre(p.dateCreated, p.dateExpiration);
  if (exp > 0) cal.Poe(QStringLiteral("expiracao"), TKitJson::DeInteiro(exp));
  c.Poe(QStringLiteral("calendario"), cal);
  c.Poe(QStringLiteral("txid"), TextoMp(p.id));
  const QString st = PIXStatusCobrancaToString(MercadoPagoStatusCobranca(p.status));
  if (!st.isEmpty()) c.Poe(QStringLiteral("status"), TextoMp(st));
  const QString copia = p.pointOfInteraction.transactionData.qrcode;
  QString url;
  // The payment record has no location of its own, so it is taken from inside the copy-and-paste
  // code. If the code cannot be decoded, url stays empty and both location members are left out,
  // but the code itself is still passed on.
  if (!copia.isEmpty()) {
    TKitPIXQRCodeDinamico qr;
    qr.IgnoreErrors = true;
    try {
      qr.SetAsString(copia);
      url = qr.URL();
    } catch (const bv::Exception&) {
    }
  }
  // Written even without a location, because the charge type is known in any case.
  TKitJson loc = TKitJson::Objeto();
  if (!url.isEmpty()) loc.Poe(QStringLiteral("location"), TextoMp(url));
  loc.Poe(QStringLiteral("tipoCob"), TextoMp(QStringLiteral("cob")));
  c.Poe(QStringLiteral("loc"), loc);
  if (!url.isEmpty()) c.Poe(QStringLiteral("location"), TextoMp(url));
  TKitJson valor = TKitJson::Objeto();
  valor.Poe(QStringLiteral("original"), TextoMp(PIXFormatarValor(p.transactionAmount)));
  c.Poe(QStringLiteral("valor"), valor);
  if (!copia.isEmpty()) c.Poe(QStringLiteral("pixCopiaECola"), TextoMp(copia));
  if (completa) {
    // Asking for the object first and testing its count keeps an unpaid charge free of a list
    // holding one empty PIX.
    const TKitJson pix = PixDePagamento(p);
    if (pix.Count() > 0) {
      TKitJson lista = TKitJson::Lista();
      lista.Adiciona(pix);
      c.Poe(QStringLiteral("pix"), lista);
    }
  }
  return c;
}

// A provider's answer read into its record; an empty body reads as an empty object, anything but a JSON
// object raises.
void Le(TKitPIXSchema& registro, const QByteArray& corpo)
{
  registro.SetAsJSON(corpo.trimmed().isEmpty() ? QStringLiteral("{}") : QString::fromUtf8(corpo));
}

} // namespace

TMercadoPagoPaymentStatus StringToMercadoPagoPaymentStatus(const QString& s)
{
  // The index is -1 for unknown text and 0 for empty text, and both read as no status. " Approved
  // " is trimmed and lowered, found at 2, and becomes the constant with value 2.
  const qsizetype i = TextosStatusMp().indexOf(s.trimmed().toLower());
  return i <= 0 ? TMercadoPagoPaymentStatus::mpsNone : TMercadoPagoPaymentStatus(i);
}

// An enum value outside the table yields an empty text, since value() checks the range.
QString MercadoPagoPaymentStatusToString(TMercadoPagoPaymentStatus s) { return TextosStatusMp().value(int(s)); }

TMercadoPagoRefundStatus StringToMercadoPagoRefundStatus(const QString& s)
{
  // Reading uses this list and writing uses kRefundStatus further down. The two must hold the same
  // texts in the same order, or a status would change when written and read again.
  static const QStringList t{"", "approved", "in_process", "rejected", "cancelled", "authorized"};
  const qsizetype i = t.indexOf(s.trimmed().toLower());
  return i <= 0 ? TMercadoPagoRefundStatus::mrsNone : TMercadoPagoRefundStatus(i);
}

TKitPIXStatusCobranca MercadoPagoStatusCobranca(TMercadoPagoPaymentStatus s)
{
  using S = TMercadoPagoPaymentStatus;
  // Several provider states fold into one PIX state, so the mapping cannot be undone: pending,
  // authorized, in process and in mediation all read as an active charge.
  switch (s) {
  case S::mpsPending:
  case S::mpsAuthorized:
  case S::mpsInProcess:
  case S::mpsInMediation: return TKitPIXStatusCobranca::stcATIVA;
  case S::mpsApproved: return TKitPIXStatusCobranca::stcCONCLUIDA;
  case S::mpsRejected: return TKitPIXStatusCobranca::stcREMOVIDA_PELO_PSP;
  // A refunded payment is reported as removed by the receiver, although PixDePagamento still lists
  // its received PIX and the refunds under it.
  case S::mpsCancelled:
  case S::mpsRefunded: return TKitPIXStatusCobranca::stcREMOVIDA_PELO_USUARIO_RECEBEDOR;
  // No status and charged_back both end up here, as neither has a PIX charge state in this
  // mapping.
  default: return TKitPIXStatusCobranca::stcNENHUM;
  }
}

TKitPIXStatusDevolucao MercadoPagoStatusDevolucao(TMercadoPagoRefundStatus s)
{
  using S = TMercadoPagoRefundStatus;
  // An authorized refund has no case and falls to the default along with an unknown one, so it is
  // not reported as returned.
  switch (s) {
  case S::mrsApproved: return TKitPIXStatusDevolucao::stdDEVOLVIDO;
  case S::mrsInProcess: return TKitPIXStatusDevolucao::stdEM_PROCESSAMENTO;
  case S::mrsRejected:
  case S::mrsCancelled: return TKitPIXStatusDevolucao::stdNAO_REALIZADO;
  default: return TKitPIXStatusDevolucao::stdNENHUM;
  }
}

// ---- the provider's records

namespace {

template <class E>
QString TextoDe(const QStringList& textos, E e)
{
  return textos.value(int(e));
}

template <class E>
E DeTexto(const QStringList& textos, const QString& s, bool maiusculas)
{
  // The table's own letter case decides this flag: indexOf compares exactly, so an upper-case
  // table needs maiusculas set and a lower-case one needs it clear.
  const QString t = maiusculas ? s.trimmed().toUpper() : s.trimmed().toLower();
  const qsizetype i = t.isEmpty() ? -1 : textos.indexOf(t);
  // Unknown, empty and missing texts all give the constant with value 0, so new values from the
  // provider never raise here.
  return i <= 0 ? E(0) : E(i);
}

// In these tables too the position is the enum value. Inserting a text in the middle shifts those
// after it, so the enum must change in the same way.
const QStringList kEntityType{"", "individual", "association"};
const QStringList kPayerType{"", "customer", "guest"};
const QStringList kIdentificationType{"", "CPF", "CNPJ", "CUIT", "CUIL", "DNI", "CURP", "RFC", "CC", "RUT", "CI"};
const QStringList kRefundSourceType{"", "admin", "collector", "bpp", "marketplace"};
const QStringList kRefundStatus{"", "approved", "in_process", "rejected", "cancelled", "authorized"};

// An amount as the provider writes it: a JSON number.
void EscreveNumero(TKitJson& o, const QString& nome, Currency v, bool sempre = false)
{
  // A zero amount counts as not given and adds no member, unless sempre asks for it.
  if (!sempre && v == Currency()) return;
  // The formatted amount is parsed inside a small object and the member taken out, which gives a
  // JSON number instead of a quoted text. The digits come from PIXFormatarValor, the same function
  // that writes the PIX amounts.
  const TKitJson n = TKitJson::LeObjeto(QStringLiteral("{\"v\":%1}").arg(PIXFormatarValor(v)));
  o.Poe(nome, *n.Membro(QStringLiteral("v")));
}

void EscreveDataHoraMp(TKitJson& o, const QString& nome, const TMercadoPagoDataHora& d, bool sempre = false)
{
  // An empty date-time, or one with a negative day number, is handed on as the empty TDateTime;
  // sempre is passed through unchanged.
  EscreveDataHora(o, nome, d.Vazio() || d.valor.Val < 0 ? TDateTime() : d.valor, sempre);
}

// A date-time member; an unreadable one reads as empty.
TMercadoPagoDataHora LeDataHoraMp(const TKitJson& o, const QString& nome)
{
  TMercadoPagoDataHora d;
  try {
    LeDataHoraZonada(o, nome, d.valor, d.bias);
  } catch (const bv::Exception&) {
    // The whole value is reset because the read may have filled one of the two fields before it
    // raised. One bad date thus does not lose the rest of the payment.
    d = {};
  }
  return d;
}

} // namespace

QString MercadoPagoPayerEntityTypeToString(TMercadoPagoPayerEntityType t) { return TextoDe(kEntityType, t); }
TMercadoPagoPayerEntityType StringToMercadoPagoPayerEntityType(const QString& s)
{
  return DeTexto<TMercadoPagoPayerEntityType>(kEntityType, s, false);
}
QString MercadoPagoPayerTypeToString(TMercadoPagoPayerType t) { return TextoDe(kPayerType, t); }
TMercadoPagoPayerType StringToMercadoPagoPayerType(const QString& s) { return DeTexto<TMercadoPagoPayerType>(kPayerType, s, false); }
QString MercadoPagoPayerIdentificationTypeToString(TMercadoPagoPayerIdentificationType t) { return TextoDe(kIdentificationType, t); }
TMercadoPagoPayerIdentificationType StringToMercadoPagoPayerIdentificationType(const QString& s)
{
  // This is the one table in upper case, hence the true: "cpf" becomes "CPF" and is found at 1.
  return DeTexto<TMercadoPagoPayerIdentificationType>(kIdentificationType, s, true);
}
QString MercadoPagoRefundSourceTypeToString(TMercadoPagoRefundSourceType t) { return TextoDe(kRefundSourceType, t); }
TMercadoPagoRefundSourceType StringToMercadoPagoRefundSourceType(const QString& s)
{
  return DeTexto<TMercadoPagoRefundSourceType>(kRefundSourceType, s, false);
}
QString MercadoPagoRefundStatusToString(TMercadoPagoRefundStatus s) { return TextoDe(kRefundStatus, s); }

void TMercadoPagoPaymentPayerIdentification::Clear()
{
  type_ = TMercadoPagoPayerIdentificationType::mitNone;
  number.clear();
}
// A type without a number, or a number without a type, still counts as filled.
bool TMercadoPagoPaymentPayerIdentification::IsEmpty() const
{
  return type_ == TMercadoPagoPayerIdentificationType::mitNone && number.isEmpty();
}
void TMercadoPagoPaymentPayerIdentification::DoWriteToJSon(TKitJson& o) const
{
  EscreveTexto(o, QStringLiteral("type"), MercadoPagoPayerIdentificationTypeToString(type_));
  EscreveTexto(o, QStringLiteral("number"), number, true);
}
void TMercadoPagoPaymentPayerIdentification::DoReadFromJSon(const TKitJson& o)
{
  type_ = StringToMercadoPagoPayerIdentificationType(o.Texto(QStringLiteral("type")));
  number = o.Texto(QStringLiteral("number"));
}

void TMercadoPagoPaymentPayer::Clear()
{
  email.clear();
  entity_type = TMercadoPagoPayerEntityType::metNone;
  type_ = TMercadoPagoPayerType::mptNone;
  id.clear();
  firstName.clear();
  lastName.clear();
  identification.Clear();
}
bool TMercadoPagoPaymentPayer::IsEmpty() const
{
  return email.isEmpty() && entity_type == TMercadoPagoPayerEntityType::metNone && type_ == TMercadoPagoPayerType::mptNone &&
         id.isEmpty() && firstName.isEmpty() && lastName.isEmpty() && identification.IsEmpty();
}
// Nested records are handed the parent object and add themselves to it; reading follows the same
// pattern. A new field has to be added to Clear, IsEmpty, the writer and the reader alike.
void TMercadoPagoPaymentPayer::DoWriteToJSon(TKitJson& o) const
{
  EscreveTexto(o, QStringLiteral("email"), email, true);
  EscreveTexto(o, QStringLiteral("entity_type"), MercadoPagoPayerEntityTypeToString(entity_type));
  EscreveTexto(o, QStringLiteral("type"), MercadoPagoPayerTypeToString(type_));
  EscreveTexto(o, QStringLiteral("id"), id);
  EscreveTexto(o, QStringLiteral("first_name"), firstName);
  EscreveTexto(o, QStringLiteral("last_name"), lastName);
  identification.WriteToJSon(o);
}
void TMercadoPagoPaymentPayer::DoReadFromJSon(const TKitJson& o)
{
  email = o.Texto(QStringLiteral("email"));
  entity_type = StringToMercadoPagoPayerEntityType(o.Texto(QStringLiteral("entity_type")));
  type_ = StringToMercadoPagoPayerType(o.Texto(QStringLiteral("type")));
  id = o.Texto(QStringLiteral("id"));
  firstName = o.Texto(QStringLiteral("first_name"));
  lastName = o.Texto(QStringLiteral("last_name"));
  identification.ReadFromJSon(o);
}

void TMercadoPagoPaymentRequest::Clear()
{
  transactionAmount = Currency();
  description.clear();
  // A cleared request is not blank: the payment method goes back to pix, the one kind of payment
  // this component asks for.
  paymentMethodID = QStringLiteral("pix");
  dateExpiration.clear();
  authorizationCode.clear();
  payer.Clear();
}
bool TMercadoPagoPaymentRequest::IsEmpty() const
{
  // The payment method is left out of the test, since Clear fills it and a freshly cleared request
  // would otherwise never be empty.
  return transactionAmount == Currency() && description.isEmpty() && dateExpiration.isEmpty() &&
         authorizationCode.isEmpty() && payer.IsEmpty();
}
void TMercadoPagoPaymentRequest::DoWriteToJSon(TKitJson& o) const
{
  EscreveNumero(o, QStringLiteral("transaction_amount"), transactionAmount);
  EscreveTexto(o, QStringLiteral("description"), description);
  // Covers a caller that blanked the field after Clear, so the method still goes out as pix. The
  // reader applies the same default.
  EscreveTexto(o, QStringLiteral("payment_method_id"), paymentMethodID.isEmpty() ? QStringLiteral("pix") : paymentMethodID, true);
  // Unlike the dates of the other records this one is a text, already formatted with its zone by
  // ConfigurarBody.
  EscreveTexto(o, QStringLiteral("date_of_expiration"), dateExpiration);
  EscreveTexto(o, QStringLiteral("authorization_code"), authorizationCode);
  payer.WriteToJSon(o);
}
void TMercadoPagoPaymentRequest::DoReadFromJSon(const TKitJson& o)
{
  transactionAmount = LeValor(o, QStringLiteral("transaction_amount"));
  description = o.Texto(QStringLiteral("description"));
  paymentMethodID = o.Texto(QStringLiteral("payment_method_id"));
  if (paymentMethodID.isEmpty()) paymentMethodID = QStringLiteral("pix");
  dateExpiration = o.Texto(QStringLiteral("date_of_expiration"));
  authorizationCode = o.Texto(QStringLiteral("authorization_code"));
  payer.ReadFromJSon(o);
}

void TMercadoPagoPaymentTransactionData::Clear()
{
  qrcode.clear();
  qrcodeBase64.clear();
  ticketURL.clear();
}
bool TMercadoPagoPaymentTransactionData::IsEmpty() const
{
  return qrcode.isEmpty() && qrcodeBase64.isEmpty() && ticketURL.isEmpty();
}
void TMercadoPagoPaymentTransactionData::DoWriteToJSon(TKitJson& o) const
{
  EscreveTexto(o, QStringLiteral("qr_code"), qrcode);
  EscreveTexto(o, QStringLiteral("qr_code_base64"), qrcodeBase64);
  EscreveTexto(o, QStringLiteral("ticket_url"), ticketURL);
}
void TMercadoPagoPaymentTransactionData::DoReadFromJSon(const TKitJson& o)
{
  qrcode = o.Texto(QStringLiteral("qr_code"));
  qrcodeBase64 = o.Texto(QStringLiteral("qr_code_base64"));
  ticketURL = o.Texto(QStringLiteral("ticket_url"));
}

void TMercadoPagoPointOfInteraction::Clear()
{
  type_.clear();
  transactionData.Clear();
}
bool TMercadoPagoPointOfInteraction::IsEmpty() const { return type_.isEmpty() && transactionData.IsEmpty(); }
void TMercadoPagoPointOfInteraction::DoWriteToJSon(TKitJson& o) const
{
  EscreveTexto(o, QStringLiteral("type"), type_, true);
  transactionData.WriteToJSon(o);
}
void TMercadoPagoPointOfInteraction::DoReadFromJSon(const TKitJson& o)
{
  type_ = o.Texto(QStringLiteral("type"));
  transactionData.ReadFromJSon(o);
}

void TMercadoPagoRefundSource::Clear()
{
  id.clear();
  name.clear();
  type_ = TMercadoPagoRefundSourceType::mrtNone;
}
bool TMercadoPagoRefundSource::IsEmpty() const
{
  return id.isEmpty() && name.isEmpty() && type_ == TMercadoPagoRefundSourceType::mrtNone;
}
void TMercadoPagoRefundSource::DoWriteToJSon(TKitJson& o) const
{
  EscreveTexto(o, QStringLiteral("id"), id);
  EscreveTexto(o, QStringLiteral("name"), name);
  EscreveTexto(o, QStringLiteral("type"), MercadoPagoRefundSourceTypeToString(type_), true);
}
void TMercadoPagoRefundSource::DoReadFromJSon(const TKitJson& o)
{
  id = o.Texto(QStringLiteral("id"));
  name = o.Texto(QStringLiteral("name"));
  type_ = StringToMercadoPagoRefundSourceType(o.Texto(QStringLiteral("type")));
}

void TMercadoPagoRefund::Clear()
{
  id = paymentId = 0;
  amount = adjustmentAmount = Currency();
  dataCreated = {};
  uniqueSequenceNumber.clear();
  refundMode.clear();
  status = TMercadoPagoRefundStatus::mrsNone;
  reason.clear();
  source.Clear();
}
bool TMercadoPagoRefund::IsEmpty() const
{
  return id == 0 && paymentId == 0 && amount == Currency() && dataCreated.Vazio() && uniqueSequenceNumber.isEmpty() &&
         refundMode.isEmpty() && adjustmentAmount == Currency() && status == TMercadoPagoRefundStatus::mrsNone &&
         reason.isEmpty() && source.IsEmpty();
}
// Every member is requested here even when empty or zero, unlike in the payment record, where most
// unset members are left out.
void TMercadoPagoRefund::DoWriteToJSon(TKitJson& o) const
{
  EscreveInteiro(o, QStringLiteral("id"), id, true);
  EscreveInteiro(o, QStringLiteral("payment_id"), paymentId, true);
  EscreveNumero(o, QStringLiteral("amount"), amount, true);
  EscreveDataHoraMp(o, QStringLiteral("date_created"), dataCreated, true);
  EscreveTexto(o, QStringLiteral("unique_sequence_number"), uniqueSequenceNumber, true);
  EscreveTexto(o, QStringLiteral("refund_mode"), refundMode, true);
  EscreveNumero(o, QStringLiteral("adjustment_amount"), adjustmentAmount, true);
  EscreveTexto(o, QStringLiteral("status"), MercadoPagoRefundStatusToString(status), true);
  EscreveTexto(o, QStringLiteral("reason"), reason, true);
  // An empty source is built by hand and placed under its name, so the member is there in both
  // cases. The call goes straight to DoWriteToJSon, which fills the given object without a test
  // for emptiness.
  if (source.IsEmpty()) {
    TKitJson s = TKitJson::Objeto();
    source.DoWriteToJSon(s);
    o.Poe(QStringLiteral("source"), s);
  } else {
    source.WriteToJSon(o);
  }
}
void TMercadoPagoRefund::DoReadFromJSon(const TKitJson& o)
{
  // A refund's ids are integers while a payment's id is text; DevolucaoDeReembolso turns the
  // refund id into text for the PIX side.
  id = o.Inteiro(QStringLiteral("id"));
  paymentId = o.Inteiro(QStringLiteral("payment_id"));
  amount = LeValor(o, QStringLiteral("amount"));
  dataCreated = LeDataHoraMp(o, QStringLiteral("date_created"));
  uniqueSequenceNumber = o.Texto(QStringLiteral("unique_sequence_number"));
  refundMode = o.Texto(QStringLiteral("refund_mode"));
  adjustmentAmount = LeValor(o, QStringLiteral("adjustment_amount"));
  status = StringToMercadoPagoRefundStatus(o.Texto(QStringLiteral("status")));
  reason = o.Texto(QStringLiteral("reason"));
  source.ReadFromJSon(o);
}

void TMercadoPagoPayment::Clear()
{
  id.clear();
  dateCreated = dateApproved = dateLastUpdate = dateExpiration = {};
  status = TMercadoPagoPaymentStatus::mpsNone;
  statusDetail.clear();
  currencyId.clear();
  paymentMethodID.clear();
  transactionAmount = transactionAmountRefunded = Currency();
  payer.Clear();
  pointOfInteraction.Clear();
  refunds.Clear();
}
// The date-times are tested with Vazio and the amounts against a zero Currency, so a payment
// holding nothing but zero amounts is still empty.
bool TMercadoPagoPayment::IsEmpty() const
{
  return id.isEmpty() && dateCreated.Vazio() && dateApproved.Vazio() && dateLastUpdate.Vazio() && dateExpiration.Vazio() &&
         status == TMercadoPagoPaymentStatus::mpsNone && statusDetail.isEmpty() && currencyId.isEmpty() &&
         paymentMethodID.isEmpty() && transactionAmount == Currency() && transactionAmountRefunded == Currency() &&
         payer.IsEmpty() && pointOfInteraction.IsEmpty() && refunds.IsEmpty();
}
void TMercadoPagoPayment::DoWriteToJSon(TKitJson& o) const
{
  EscreveTexto(o, QStringLiteral("id"), id);
  EscreveDataHoraMp(o, QStringLiteral("date_created"), dateCreated);
  EscreveDataHoraMp(o, QStringLiteral("date_approved"), dateApproved);
  EscreveDataHoraMp(o, QStringLiteral("date_last_update"), dateLastUpdate);
  EscreveDataHoraMp(o, QStringLiteral("date_of_expiration"), dateExpiration);
  EscreveTexto(o, QStringLiteral("status"), MercadoPagoPaymentStatusToString(status));
  EscreveTexto(o, QStringLiteral("status_detail"), statusDetail);
  EscreveTexto(o, QStringLiteral("currency_id"), currencyId);
  EscreveTexto(o, QStringLiteral("payment_method_id"), paymentMethodID);
  EscreveNumero(o, QStringLiteral("transaction_amount"), transactionAmount);
  // Written even at zero, so an untouched payment states that nothing was refunded, while a zero
  // transaction amount above is simply left out.
  EscreveNumero(o, QStringLiteral("transaction_amount_refunded"), transactionAmountRefunded, true);
  payer.WriteToJSon(o);
  pointOfInteraction.WriteToJSon(o);
  refunds.WriteToJSon(o);
}
void TMercadoPagoPayment::DoReadFromJSon(const TKitJson& o)
{
  id = o.Texto(QStringLiteral("id"));
  // The four dates go through LeDataHoraMp, which turns an unreadable one into an empty one; code
  // that uses them has to allow for that, as SegundosEntre does.
  dateCreated = LeDataHoraMp(o, QStringLiteral("date_created"));
  dateApproved = LeDataHoraMp(o, QStringLiteral("date_approved"));
  dateLastUpdate = LeDataHoraMp(o, QStringLiteral("date_last_update"));
  dateExpiration = LeDataHoraMp(o, QStringLiteral("date_of_expiration"));
  status = StringToMercadoPagoPaymentStatus(o.Texto(QStringLiteral("status")));
  statusDetail = o.Texto(QStringLiteral("status_detail"));
  currencyId = o.Texto(QStringLiteral("currency_id"));
  paymentMethodID = o.Texto(QStringLiteral("payment_method_id"));
  transactionAmount = LeValor(o, QStringLiteral("transaction_amount"));
  transactionAmountRefunded = LeValor(o, QStringLiteral("transaction_amount_refunded"));
  payer.ReadFromJSon(o);
  pointOfInteraction.ReadFromJSon(o);
  refunds.ReadFromJSon(o);
}

void TMercadoPagoPaymentUpdate::Clear()
{
  dateExpiration = {};
  status = TMercadoPagoPaymentStatus::mpsNone;
  transactionAmount = Currency();
}
bool TMercadoPagoPaymentUpdate::IsEmpty() const
{
  // ConfigurarBody relies on this to send an empty object when a revision changes nothing the
  // provider knows.
  return dateExpiration.Vazio() && status == TMercadoPagoPaymentStatus::mpsNone && transactionAmount == Currency();
}
void TMercadoPagoPaymentUpdate::DoWriteToJSon(TKitJson& o) const
{
  EscreveDataHoraMp(o, QStringLiteral("date_of_expiration"), dateExpiration);
  EscreveTexto(o, QStringLiteral("status"), MercadoPagoPaymentStatusToString(status));
  EscreveNumero(o, QStringLiteral("transaction_amount"), transactionAmount);
}
void TMercadoPagoPaymentUpdate::DoReadFromJSon(const TKitJson& o)
{
  dateExpiration = LeDataHoraMp(o, QStringLiteral("date_of_expiration"));
  status = StringToMercadoPagoPaymentStatus(o.Texto(QStringLiteral("status")));
  transactionAmount = LeValor(o, QStringLiteral("transaction_amount"));
}

void TMercadoPagoConsultedPaymentsPaging::Clear() { total = limit = offset = 0; }
bool TMercadoPagoConsultedPaymentsPaging::IsEmpty() const { return total == 0 && limit == 0 && offset == 0; }
void TMercadoPagoConsultedPaymentsPaging::DoWriteToJSon(TKitJson& o) const
{
  EscreveInteiro(o, QStringLiteral("total"), total);
  EscreveInteiro(o, QStringLiteral("limit"), limit);
  EscreveInteiro(o, QStringLiteral("offset"), offset);
}
void TMercadoPagoConsultedPaymentsPaging::DoReadFromJSon(const TKitJson& o)
{
  total = o.Inteiro(QStringLiteral("total"));
  limit = o.Inteiro(QStringLiteral("limit"));
  offset = o.Inteiro(QStringLiteral("offset"));
}

void TMercadoPagoConsultedPayments::Clear()
{
  paging.Clear();
  results.Clear();
}
bool TMercadoPagoConsultedPayments::IsEmpty() const { return paging.IsEmpty() && results.IsEmpty(); }
void TMercadoPagoConsultedPayments::DoWriteToJSon(TKitJson& o) const
{
  paging.WriteToJSon(o);
  results.WriteToJSon(o);
}
void TMercadoPagoConsultedPayments::DoReadFromJSon(const TKitJson& o)
{
  paging.ReadFromJSon(o);
  results.ReadFromJSon(o);
}

// A zero amount adds no member, so the request then names no amount at all.
void TMercadoPagoRefundRequest::DoWriteToJSon(TKitJson& o) const { EscreveNumero(o, QStringLiteral("amount"), amount); }
void TMercadoPagoRefundRequest::DoReadFromJSon(const TKitJson& o) { amount = LeValor(o, QStringLiteral("amount")); }

void TMercadoPagoErrorCause::Clear()
{
  code = 0;
  description.clear();
  data.clear();
}
bool TMercadoPagoErrorCause::IsEmpty() const { return code == 0 && description.isEmpty() && data.isEmpty(); }
void TMercadoPagoErrorCause::DoWriteToJSon(TKitJson& o) const
{
  EscreveInteiro(o, QStringLiteral("code"), code, true);
  EscreveTexto(o, QStringLiteral("description"), description, true);
  EscreveTexto(o, QStringLiteral("data"), data, true);
}
void TMercadoPagoErrorCause::DoReadFromJSon(const TKitJson& o)
{
  code = o.Inteiro(QStringLiteral("code"));
  description = o.Texto(QStringLiteral("description"));
  data = o.Texto(QStringLiteral("data"));
}

void TMercadoPagoError::Clear()
{
  message.clear();
  error.clear();
  status = 0;
  cause.Clear();
}
void TMercadoPagoError::DoWriteToJSon(TKitJson& o) const
{
  EscreveTexto(o, QStringLiteral("message"), message, true);
  EscreveTexto(o, QStringLiteral("error"), error, true);
  EscreveInteiro(o, QStringLiteral("status"), status, true);
  // With no cause the member is written as an empty list, so it is present either way.
  if (cause.IsEmpty())
    o.Poe(QStringLiteral("cause"), TKitJson::Lista());
  else
    cause.WriteToJSon(o);
}
void TMercadoPagoError::DoReadFromJSon(const TKitJson& o)
{
  message = o.Texto(QStringLiteral("message"));
  error = o.Texto(QStringLiteral("error"));
  status = o.Inteiro(QStringLiteral("status"));
  cause.ReadFromJSon(o);
}

TKitPSPMercadoPago::TKitPSPMercadoPago()
{
  NomeComponente = QStringLiteral("Mercado Pago");
  SetIsBacen(false);
  // The flag is held by each record, so setting it on the component is not relied on for the
  // charge records the endpoint already owns.
  for (TKitPIXSchema* s : std::initializer_list<TKitPIXSchema*>{&epCob->CobsConsultadas, &epCob->CobSolicitada, &epCob->CobGerada,
                                                                &epCob->CobRevisada, &epCob->CobCompleta})
    s->SetIsBacen(false);
  // Creation is a PUT on the PIX side and a POST at the provider; revision is a PATCH and becomes
  // a PUT. The else keeps each request to one step, so a revision cannot go on to become a POST.
  // ConfigurarBody still tests for PATCH, while AoReceber takes PUT on /cob as the answer to a
  // revision.
  QuandoAcessarEndPoint = [](const QString& e, QString&, QString& metodo, QByteArray&) {
    if (e != QLatin1String("/pix") && e != QLatin1String("/cob")) return;
    if (metodo == QLatin1String("PUT"))
      metodo = QStringLiteral("POST");
    else if (metodo == QLatin1String("PATCH"))
      metodo = QStringLiteral("PUT");
  };
  // The handler holds a plain pointer to this object, so it must not be called after the object is
  // gone nor be carried over to another instance.
  QuandoReceberRespostaEndPoint = [this](const QString& e, const QString& u, const QString& m, int& c, QByteArray& b) {
    AoReceber(e, u, m, c, b);
  };
}

void TKitPSPMercadoPago::SetAccessToken(const QString& v) { DefineToken(v, TDateTime()); }

// The payer's email is not among the records cleared here; it is a setting that ConfigurarBody
// reads for each new charge.
void TKitPSPMercadoPago::Clear()
{
  TKitPSP::Clear();
  for (TKitPIXSchema* s : std::initializer_list<TKitPIXSchema*>{&PagamentoSolicitado, &PagamentoGerado, &PagamentosConsultados,
                                                                &PagamentoAtualizado, &ReembolsoSolicitado, &ReembolsoGerado,
                                                                &ResponseError})
    s->Clear();
}

QString TKitPSPMercadoPago::ObterURLAmbientePadrao(TKitPixCDAmbiente) { return {}; }

QString TKitPSPMercadoPago::CalcularEndPointPath(const QString&, const QString& endPoint)
{
  // Charges and received PIX are the same resource at the provider, so both share one path; the
  // verb and the path parameters tell them apart. Other endpoints get an empty path.
  return endPoint == QLatin1String("/cob") || endPoint == QLatin1String("/pix") ? QStringLiteral("/v1/payments") : QString();
}

void TKitPSPMercadoPago::ConfigurarParametrosPath(const QString& metodo, const QString& endPoint)
{
  // A creation goes to the collection itself: the provider assigns the id, so a txid chosen by the
  // caller has no place in the path.
  if (metodo == QLatin1String("PUT") && endPoint == QLatin1String("/cob")) URLPathParams.clear();
  // Keeps the payment id and drops what follows it, the caller's own refund id included.
  // Parameters 123, devolucao, 7 become 123, refunds.
  if (metodo == QLatin1String("PUT") && endPoint == QLatin1String("/pix"))
    URLPathParams = QStringList{URLPathParams.value(0), QStringLiteral("refunds")};
  if (metodo == QLatin1String("GET")) {
    for (QString& p : URLPathParams)
      if (p == QLatin1String("devolucao")) p = QStringLiteral("refunds");
    // More than one query parameter is the sign of a list query. ConfigurarParametrosURL and
    // AoReceber use the same limit, so the three must change together.
    if (URLQueryParams.Count() > 1) URLPathParams << QStringLiteral("search");
  }
}

void TKitPSPMercadoPago::ConfigurarParametrosURL(const QString& metodo, const QString& endPoint)
{
  // The count test also guarantees that the two items read below exist.
  if (metodo != QLatin1String("GET") || endPoint != QLatin1String("/cob") || URLQueryParams.Count() <= 1) return;
  TKitQueryParams q;
  q.Add(QStringLiteral("sort"), QStringLiteral("date_created"));
  q.Add(QStringLiteral("criteria"), QStringLiteral("asc"));
  // The first two parameters are carried over, with inicio and fim renamed in either order;
  // further ones are not. With sort and criteria the new query has four, so AoReceber still
  // recognises a list.
  for (int i = 0; i < 2; ++i) {
    const auto& [n, v] = URLQueryParams.Itens()[i];
    if (n == QLatin1String("inicio"))
      q.Add(QStringLiteral("begin_date"), ComZonaLocal(v));
    else if (n == QLatin1String("fim"))
      q.Add(QStringLiteral("end_date"), ComZonaLocal(v));
    else
      q.Add(n, v);
  }
  // Assigned after the loop because n and v refer to items of the old list while it runs.
  URLQueryParams = q;
}

void TKitPSPMercadoPago::ConfigurarBody(const QString& metodo, const QString& endPoint, QString& corpo)
{
  if (metodo == QLatin1String("PUT") && endPoint == QLatin1String("/pix")) {
    // From the body the endpoint sends: its request objects are cleared before the request goes.
    ReembolsoGerado.Clear();
    ReembolsoSolicitado.Clear();
    TKitPIXDevolucaoSolicitada pedido;
    // The flag is set before the body is read, so that it is already in force while the text is
    // parsed.
    pedido.SetIsBacen(false);
    pedido.SetAsJSON(corpo);
    ReembolsoSolicitado.amount = pedido.valor;
    corpo = ReembolsoSolicitado.IsEmpty() ? QStringLiteral("{}") : ReembolsoSolicitado.AsJSON();
    return;
  }
  if (endPoint != QLatin1String("/cob")) return;
  // All four records are emptied first, so nothing of an earlier charge remains beside the new
  // request or its answer.
  PagamentoGerado.Clear();
  PagamentoSolicitado.Clear();
  PagamentoAtualizado.Clear();
  PagamentosConsultados.Clear();
  if (metodo == QLatin1String("PUT") || metodo == QLatin1String("POST")) {
    // A creation is built from the endpoint's record and not from corpo, whereas a revision and a
    // refund are read back from the text of the body.
    const TKitPIXCobSolicitada& s = epCob->CobSolicitada;
    TMercadoPagoPaymentRequest& p = PagamentoSolicitado;
    p.transactionAmount = s.valor.original;
    // Without a positive duration no expiry is sent. Otherwise seconds become a fraction of a day:
    // 3600 adds 1/24 to the current time.
    if (s.calendario.expiracao > 0) {
      // The expiry carries the offset the machine really has at that moment.
      const TDateTime exp(bv::Now().Val + double(s.calendario.expiracao) / 86400.0);
      p.dateExpiration = PIXDataHoraZonada(exp, PIXBiasLocal(exp));
    }
    p.payer.email = EmailPagador;
    p.payer.firstName = s.devedor.nome();
    // The CPF wins if both documents are filled; with neither, the identification stays empty.
    if (!s.devedor.cpf().isEmpty()) {
      p.payer.identification.type_ = TMercadoPagoPayerIdentificationType::mitCPF;
      p.payer.identification.number = s.devedor.cpf();
    } else if (!s.devedor.cnpj().isEmpty()) {
      p.payer.identification.type_ = TMercadoPagoPayerIdentificationType::mitCNPJ;
      p.payer.identification.number = s.devedor.cnpj();
    }
    corpo = p.AsJSON();
  } else if (metodo == QLatin1String("PATCH")) {
    TKitPIXCobRevisada r;
    r.SetIsBacen(false);
    r.SetAsJSON(corpo);
    TMercadoPagoPaymentUpdate& u = PagamentoAtualizado;
    // Both kinds of removal become a cancellation, which MercadoPagoStatusCobranca later reads
    // back as removed by the receiver. Any other status leaves the field unset, so a change of
    // value alone does not touch the state.
    switch (r.status) {
    case TKitPIXStatusCobranca::stcATIVA: u.status = TMercadoPagoPaymentStatus::mpsPending; break;
    case TKitPIXStatusCobranca::stcCONCLUIDA: u.status = TMercadoPagoPaymentStatus::mpsApproved; break;
    case TKitPIXStatusCobranca::stcREMOVIDA_PELO_USUARIO_RECEBEDOR:
    case TKitPIXStatusCobranca::stcREMOVIDA_PELO_PSP: u.status = TMercadoPagoPaymentStatus::mpsCancelled; break;
    default: break;
    }
    u.transactionAmount = r.valor.original;
    corpo = u.IsEmpty() ? QStringLiteral("{}") : u.AsJSON();
  }
}

void TKitPSPMercadoPago::ConfigurarHeaders(const QString& metodo, const QString& url)
{
  TKitPSP::ConfigurarHeaders(metodo, url);
  // The verb tested is the one after the swap, so creations and refunds get a key and revisions,
  // sent as PUT, do not. Each call makes a new key, so sending the same body twice counts as two
  // separate requests for the provider.
  if (metodo == QLatin1String("POST") && url.contains(QLatin1String("/v1/payments")))
    Http.Cabecalhos.append(qMakePair(QByteArray("X-Idempotency-Key"), PIXGuidRegistro(false).toLatin1()));
}

void TKitPSPMercadoPago::AoReceber(const QString& endPoint, const QString& url, const QString& metodo, int& codigo,
                                   QByteArray& corpo)
{
  const QString m = metodo.toUpper();
  // The body of a failed request is left as it came, because TratarRetornoComErro reads it again
  // to fill the problem.
  if (codigo != 200 && codigo != 201 && codigo != 202) {
    Le(ResponseError, corpo);
    return;
  }
  TKitJson pix;
  if (endPoint == QLatin1String("/pix")) {
    if (m == QLatin1String("GET")) {
      Le(PagamentoGerado, corpo);
      // For an unpaid payment this is an empty object, so the endpoint receives {} and not the
      // provider's record.
      pix = PixDePagamento(PagamentoGerado);
    } else if (url.contains(QLatin1String("/refunds"))) {
      Le(ReembolsoGerado, corpo);
      pix = DevolucaoDeReembolso(ReembolsoGerado);
    } else {
      return;
    }
  } else if (endPoint == QLatin1String("/cob")) {
    // After the verb swap PUT is a revision, and its answer carries just the status and the value.
    if (m == QLatin1String("PUT")) {
      Le(PagamentoGerado, corpo);
      pix = TKitJson::Objeto();
      const QString st = PIXStatusCobrancaToString(MercadoPagoStatusCobranca(PagamentoGerado.status));
      if (!st.isEmpty()) pix.Poe(QStringLiteral("status"), TextoMp(st));
      TKitJson valor = TKitJson::Objeto();
      valor.Poe(QStringLiteral("original"), TextoMp(PIXFormatarValor(PagamentoGerado.transactionAmount)));
      pix.Poe(QStringLiteral("valor"), valor);
    } else if (m == QLatin1String("POST")) {
      Le(PagamentoGerado, corpo);
      pix = CobDePagamento(PagamentoGerado, false);
      // A created charge is reported as 201 whichever of the three accepted codes arrived, as the
      // PIX API does for a creation.
      codigo = 201;
    } else if (m == QLatin1String("GET") && URLQueryParams.Count() < 2) {
      Le(PagamentoGerado, corpo);
      pix = CobDePagamento(PagamentoGerado, true);
    } else if (m == QLatin1String("GET")) {
      Le(PagamentosConsultados, corpo);
      pix = TKitJson::Objeto();
      TKitJson cobs = TKitJson::Lista();
      // The provider's paging stays available in PagamentosConsultados but is not part of the
      // translated list.
      for (int i = 0; i < PagamentosConsultados.results.Count(); ++i)
        cobs.Adiciona(CobDePagamento(PagamentosConsultados.results.Items(i), true));
      pix.Poe(QStringLiteral("cobs"), cobs);
    } else {
      return;
    }
  } else {
    return;
  }
  // Reached only when a translation was built; the cases without one returned earlier and leave
  // the body untouched.
  corpo = pix.Compacto().toUtf8();
}

void TKitPSPMercadoPago::TratarRetornoComErro(int codigo, const QByteArray& corpo, TKitPIXProblema& problema)
{
  // The base, for a 401, clears the flag and writes the line itself.
  if (codigo == 401)
    TKitPSP::TratarRetornoComErro(codigo, {}, problema);
  else if (NivelLog() > 2)
    RegistrarLog(QStringLiteral("TratarRetornoComErro( %1 )").arg(codigo));
  // Comes after the base call, which is handed this same object for a 401, so that only the
  // provider's own data or the HTTP fallback remains in it.
  problema.Clear();
  // With no body there is nothing to translate, so the problem is filled from the HTTP result.
  if (corpo.trimmed().isEmpty()) {
    AtribuirErroHTTPProblema(problema);
    return;
  }
  try {
    // The parse comes before any assignment: a body that is not JSON, such as an HTML page, raises
    // here and leaves the problem cleared instead of half filled.
    ResponseError.SetAsJSON(QString::fromUtf8(corpo));
    problema.title = ResponseError.error;
    problema.status = int(ResponseError.status);
    problema.detail = ResponseError.message;
  } catch (const bv::Exception&) {
  }
}

} // namespace kit::pix
