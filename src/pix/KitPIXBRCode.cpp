/*
 * Builds and reads PIX BR Code text, a run of objects made of a two-digit id, a two-digit length
 * and a value. Setters normalise their input and store it by id, either in the top-level list or
 * in one of four nested lists. Writing checks the required fields, folds the nested lists into ids
 * 26, 27, 62 and 80, and computes the CRC last, because it covers everything before it. Reading
 * fills the top level first and then unfolds those same four ids. The static and dynamic codes add
 * their own required field and transaction id limits.
 */
#include "pix/KitPIXBRCode.h"

#include <algorithm>
#include <charconv>

namespace kit::pix {
namespace {

// The length field has two digits, so a longer value could not be described.
constexpr int kMaxConteudo = 99;

// The number's decimal digits padded with zeros on the left to n, or its first n digits.
QString NumeroFixo(qint64 v, int n)
{
  char digitos[24];
  // to_chars writes no terminator, so the digit count comes from the end pointer it returns.
  const int k = int(std::to_chars(digitos, digitos + sizeof digitos, v).ptr - digitos);
  QString s(std::max(n, 0), QLatin1Char('0'));
  // For 7 in width 2, k is 1 and writing starts at index 1, giving "07". When k exceeds n, writing
  // starts at 0 and the last digits are dropped.
  for (int i = std::max(n - k, 0), j = 0; i < n; ++i, ++j) s[i] = QLatin1Char(digitos[j]);
  return s;
}

// Two decimal digits at i, or -1.
int DoisDigitos(const QString& s, qsizetype i)
{
  if (i < 0 || i + 1 >= s.size()) return -1;
  const char16_t a = s[i].unicode(), b = s[i + 1].unicode();
  // Only ASCII digits count; digits of other scripts are refused.
  if (a < '0' || a > '9' || b < '0' || b > '9') return -1;
  return (a - '0') * 10 + (b - '0');
}

// Returns 0 for empty, non-numeric or overflowing text, so a caller can't tell a missing number
// from a stored zero.
int LeNumero(const QString& s)
{
  bool ok = false;
  const int v = s.trimmed().toInt(&ok);
  return ok ? v : 0;
}

// Keeps ASCII digits only: "12345-678" becomes "12345678".
QString SoDigitosDe(const QString& s)
{
  QString r;
  for (QChar c : s)
    if (c.unicode() >= '0' && c.unicode() <= '9') r += c;
  return r;
}

// Windows-1252 bytes 192..255 to plain letters.
constexpr char kSemAcento[65] = "AAAAAAACEEEEIIIIDNOOOOOx0UUUUYbBaaaaaaaceeeeiiiionooooo/0uuuuyby";

} // namespace

QString RemoveAcentosBRCode(const QString& texto)
{
  QString out;
  const QByteArray bytes = ParaWindows1252(texto);
  out.reserve(bytes.size());
  for (char ch : bytes) {
    // Plain char may be signed, and bytes above 127 would then be negative and miss the table
    // range below.
    const uint8_t b = uint8_t(ch);
    if (b >= 192) out += QLatin1Char(kSemAcento[b - 192]);
    else if (b >= 32 && b <= 126) out += QLatin1Char(char(b));
    else out += QLatin1Char(' '); // control characters (line breaks too) and 127..191
  }
  return out;
}

// TKitTLV

void TKitTLV::SetV(const QString& v)
{
  // Longer text is cut silently here, whereas TKitEMVList::SetValueID throws for it.
  if (v != v_) v_ = v.left(kMaxConteudo);
}

void TKitTLV::Clear()
{
  T = 0;
  v_.clear();
}

void TKitTLV::Assign(const TKitTLV& o)
{
  T = o.T;
  v_ = o.v_;
}

QString TKitTLV::AsString() const
{
  return NumeroFixo(T, 2) + NumeroFixo(L(), 2) + v_;
}

void TKitTLV::SetAsString(const QString& s)
{
  // Clearing first means that text which fails to parse leaves the object empty, not holding its
  // earlier content.
  Clear();
  const int id = s.size() >= 2 ? DoisDigitos(s, 0) : -1;
  const int len = s.size() >= 4 ? DoisDigitos(s, 2) : -1;
  const QString v = s.mid(4);
  // The declared length must equal the rest of the text exactly. "0503abc" gives id 5, length 3
  // and three remaining characters; one character more or less throws.
  if (id < 0 || len < 0 || len != v.size()) throw EKitPixException(QStringLiteral("String TLV inválida"));
  T = uint8_t(id);
  v_ = v;
}

// TKitEMVList

void TKitEMVList::ChecaId(int id)
{
  if (id < 0 || id > 99) throw EKitPixException(QStringLiteral("O ID máximo para EMV é 99"));
}

// An absent id gives empty text. This agrees with SetValueID, which erases the entry when given an
// empty value.
QString TKitEMVList::GetValueID(int id) const
{
  ChecaId(id);
  const auto it = itens_.find(id);
  return it == itens_.end() ? QString() : it->second;
}

void TKitEMVList::SetValueID(int id, const QString& valor)
{
  ChecaId(id);
  if (valor.size() > kMaxConteudo) throw EKitPixException(QStringLiteral("O tamanho máximo para conteúdo EMV é 99"));
  if (valor.isEmpty()) itens_.erase(id);
  else itens_[id] = valor;
}

QString TKitEMVList::AsString()
{
  QString out;
  for (const auto& [id, valor] : itens_) {
    // The length is counted after trimming, so it matches what is written. A value of blanks alone
    // produces no object.
    const QString v = valor.trimmed().left(kMaxConteudo);
    if (v.isEmpty()) continue;
    out += NumeroFixo(id, 2) + NumeroFixo(v.size(), 2) + v;
  }
  return out;
}

void TKitEMVList::SetAsString(const QString& texto)
{
  Clear();
  const QString t = texto.trimmed();
  const qsizetype n = t.size();
  qsizetype p = 0; // 0-based: "before the last character"
  while (p < n - 1) {
    const int id = DoisDigitos(t, p);
    const int len = p + 3 < n ? DoisDigitos(t, p + 2) : -1;
    // A zero length is refused as well. A failure midway leaves the objects already read in the
    // list.
    if (id < 0 || len <= 0) throw EKitPixException(QStringLiteral("String EMV inválida"));
    SetValueID(id, t.mid(p + 4, len));
    // In "000201", id 0 has length 2 and value "01", so p moves by 2 + 4 to 6, the end of the
    // text.
    p += len + 4;
  }
}

// TKitBRCode

TKitBRCode::TKitBRCode()
{
  // During construction a virtual call can't reach a derived class, so this sets only the defaults
  // of TKitBRCode itself.
  TKitBRCode::Clear();
}

// With IgnoreErrors set this returns, and the caller goes on with the value it reported.
// Exceptions thrown directly, such as those for ids and lengths, are not silenced.
void TKitBRCode::Reporta(const QString& mensagem) const
{
  if (!IgnoreErrors) throw EKitPixException(mensagem);
}

void TKitBRCode::Clear()
{
  TKitEMVList::Clear();
  MerchantAccountInformation.Clear();
  MerchantAccountOtherInformation.Clear();
  AdditionalDataField.Clear();
  UnreservedTemplates.Clear();
  // Must follow the clearing, because the default transaction id is stored in AdditionalDataField.
  AddDefaultValues();
}

void TKitBRCode::AddDefaultValues()
{
  SetPayloadFormatIndicator(1);
  SetMerchantCategoryCode(0);
  SetTransactionCurrency(986);
  SetCountryCode(QStringLiteral("BR"));
  SetTxId(QStringLiteral("***"));
}

void TKitBRCode::ValidateTxID(const QString&) {}

void TKitBRCode::Assign(const TKitBRCode& o)
{
  AssignList(o);
  IgnoreErrors = o.IgnoreErrors;
  MerchantAccountInformation.AssignList(o.MerchantAccountInformation);
  MerchantAccountOtherInformation.AssignList(o.MerchantAccountOtherInformation);
  AdditionalDataField.AssignList(o.AdditionalDataField);
  UnreservedTemplates.AssignList(o.UnreservedTemplates);
}

int TKitBRCode::PayloadFormatIndicator() const { return LeNumero(GetValueID(0)); }
void TKitBRCode::SetPayloadFormatIndicator(int v) { SetValueID(0, NumeroFixo(v, 2)); }
int TKitBRCode::PointOfInformationMethod() const { return LeNumero(GetValueID(1)); }
// Zero or a negative number removes the object.
void TKitBRCode::SetPointOfInformationMethod(int v) { SetValueID(1, v > 0 ? NumeroFixo(v, 2) : QString()); }
void TKitBRCode::SetMerchantAccountInformationCards(const QString& v) { SetValueID(14, v.left(14)); }

void TKitBRCode::SetPixKey(const QString& v)
{
  if (PIXDetectarTipoChave(v) == TKitPIXTipoChave::tchNenhuma) Reporta(QStringLiteral("Chave Inválida: %1").arg(v));
  // The key shares one nested list with the additional information, the pss number and the URL, so
  // together they must fit in the 99 characters of object 26.
  MerchantAccountInformation.SetValueID(1, v.trimmed());
}

// Written in the characters a BR Code carries, as the name and the city are, so that it reads back the same.
void TKitBRCode::SetAdditionalInfo(const QString& v)
{
  // The second trim removes blanks that the conversion itself put at the ends in place of
  // characters it can't carry.
  MerchantAccountInformation.SetValueID(2, RemoveAcentosBRCode(v.trimmed()).trimmed());
}

int TKitBRCode::pss() const { return LeNumero(MerchantAccountInformation.GetValueID(3)); }
void TKitBRCode::Setpss(int v)
{
  if (v <= 0) {
    MerchantAccountInformation.SetValueID(3, {});
    return;
  }
  const QString erro = PIXValidarISPB(v);
  if (!erro.isEmpty()) Reporta(erro);
  // Padded to eight digits: 123 is stored as "00000123".
  MerchantAccountInformation.SetValueID(3, NumeroFixo(v, 8));
}

void TKitBRCode::SetURL(const QString& v)
{
  QString u = v.trimmed();
  // Drops the eight characters of the scheme, in upper or lower case; other schemes stay.
  if (u.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) u.remove(0, 8);
  MerchantAccountInformation.SetValueID(25, u);
}

int TKitBRCode::MerchantCategoryCode() const { return LeNumero(GetValueID(52)); }
void TKitBRCode::SetMerchantCategoryCode(int v)
{
  // Zero is accepted and stored as "0000", while 1 to 99 throws even with IgnoreErrors set. 742 is
  // stored as "0742".
  if (v != 0 && (v < 100 || v > 9999)) throw EKitPixException(QStringLiteral("MCC fora da Faixa, 0100-9999"));
  SetValueID(52, NumeroFixo(v, 4));
}

int TKitBRCode::TransactionCurrency() const { return LeNumero(GetValueID(53)); }
void TKitBRCode::SetTransactionCurrency(int v) { SetValueID(53, NumeroFixo(v, 3)); }

Currency TKitBRCode::TransactionAmount() const { return LeValorPIX(GetValueID(54)); }
void TKitBRCode::SetTransactionAmount(Currency v)
{
  // An amount that rounds to no cent is no amount: the object is left out, never written as 0.00.
  const QString texto = v > Currency() ? PIXFormatarValor(v) : QString();
  SetValueID(54, texto == QLatin1String("0.00") ? QString() : texto);
}

void TKitBRCode::SetCountryCode(const QString& v)
{
  QString c = v.left(2);
  if (c.size() < 2) c += QString(2 - c.size(), QLatin1Char(' '));
  SetValueID(58, c.toUpper());
}

void TKitBRCode::SetMerchantName(const QString& v) { SetValueID(59, RemoveAcentosBRCode(v.trimmed().left(25))); }
void TKitBRCode::SetMerchantCity(const QString& v) { SetValueID(60, RemoveAcentosBRCode(v.trimmed().left(15))); }
void TKitBRCode::SetPostalCode(const QString& v) { SetValueID(61, SoDigitosDe(v)); }

void TKitBRCode::SetTxId(const QString& v)
{
  const QString t = v.trimmed();
  // Empty text and the placeholder itself both store "***" and skip ValidateTxID, so the limits of
  // the derived classes don't apply to them.
  if (t.isEmpty() || t == QLatin1String("***")) {
    AdditionalDataField.SetValueID(5, QStringLiteral("***"));
    return;
  }
  ValidateTxID(t);
  AdditionalDataField.SetValueID(5, t);
}

void TKitBRCode::SetArbitraryInformation(const QString& v) { UnreservedTemplates.SetValueID(1, v.trimmed()); }

void TKitBRCode::SetCRC16(const QString& v)
{
  QString c = v.left(4);
  // Pads on the left to four characters: "1AB" becomes "01AB".
  if (c.size() < 4) c = QString(4 - c.size(), QLatin1Char('0')) + c;
  SetValueID(63, c);
}

QString TKitBRCode::ComputeCRC()
{
  // The old CRC must go first, or it would be included in its own calculation.
  SetValueID(63, {});
  // The CRC also covers its own id and length, "6304". Appending it by hand keeps it at the end
  // even when object 80 is present.
  const QString texto = TKitEMVList::AsString() + QStringLiteral("6304");
  const QString crc = PIXCRC16(texto);
  SetValueID(63, crc);
  return texto + crc;
}

void TKitBRCode::ValidateCRC()
{
  // Read before ComputeCRC, which replaces object 63; read afterwards, the value would be compared
  // with itself.
  const QString lido = GetValueID(63).trimmed();
  ComputeCRC();
  if (lido != GetValueID(63)) Reporta(QStringLiteral("CRC inválido"));
}

QString TKitBRCode::AsString()
{
  const QString obrigatorio = QStringLiteral("Campo obrigatório, não informado: %1");
  if (PayloadFormatIndicator() == 0) Reporta(obrigatorio.arg(QStringLiteral("PayloadFormatIndicator")));
  // Tests the text and not the number, because the default "0000" reads as 0 and still counts as
  // informed.
  if (GetValueID(52).isEmpty()) Reporta(obrigatorio.arg(QStringLiteral("MerchantCategoryCode")));
  if (TransactionCurrency() == 0) Reporta(obrigatorio.arg(QStringLiteral("TransactionCurrency")));
  if (GetValueID(58).isEmpty()) Reporta(obrigatorio.arg(QStringLiteral("CountryCode")));
  if (GetValueID(59).isEmpty()) Reporta(obrigatorio.arg(QStringLiteral("MerchantName")));
  if (GetValueID(60).isEmpty()) Reporta(obrigatorio.arg(QStringLiteral("MerchantCity")));

  if (!MerchantAccountInformation.IsEmpty()) {
    // Set only when the list already has content; otherwise the identifier alone would create a
    // template.
    MerchantAccountInformation.SetValueID(0, QStringLiteral("br.gov.bcb.pix"));
    QString mai = MerchantAccountInformation.AsString();
    if (mai.size() > kMaxConteudo) {
      const QString info = AdditionalInfo();
      // Shortens the additional information by the excess: with 110 characters in all and 30 of
      // information, 11 are over and 19 remain. The floor of 0 matters because left() with a
      // negative count returns the whole string. The shortened text stays stored in the list.
      MerchantAccountInformation.SetValueID(2, info.left(std::max<qsizetype>(0, info.size() - (mai.size() - kMaxConteudo))).trimmed());
      mai = MerchantAccountInformation.AsString();
    }
    // Throws if the template is still over 99 characters once the information has been cut.
    SetValueID(26, mai);
  } else {
    // Removes a template left by an earlier read or write.
    SetValueID(26, {});
  }
  if (!MerchantAccountOtherInformation.IsEmpty()) {
    MerchantAccountOtherInformation.SetValueID(0, QStringLiteral("br.com.other"));
    SetValueID(27, MerchantAccountOtherInformation.AsString());
  } else {
    SetValueID(27, {});
  }
  SetValueID(62, AdditionalDataField.IsEmpty() ? QString() : AdditionalDataField.AsString());
  if (!UnreservedTemplates.IsEmpty()) {
    UnreservedTemplates.SetValueID(0, QStringLiteral("br.com.other"));
    SetValueID(80, UnreservedTemplates.AsString());
  } else {
    SetValueID(80, {});
  }
  return ComputeCRC();
}

void TKitBRCode::SetAsString(const QString& texto)
{
  TKitEMVList::SetAsString(texto);
  const std::pair<int, TKitEMVList*> aninhadas[] = {{26, &MerchantAccountInformation},
                                                     {27, &MerchantAccountOtherInformation},
                                                     {62, &AdditionalDataField},
                                                     {80, &UnreservedTemplates}};
  for (const auto& [id, lista] : aninhadas) {
    // Cleared even when the id is absent from the new text, so that nothing from an earlier code
    // survives.
    lista->Clear();
    const QString v = GetValueID(id);
    if (!v.isEmpty()) lista->SetAsString(v);
  }
}

// Static and dynamic codes

QString TKitPIXQRCodeEstatico::AsString()
{
  if (PixKey().isEmpty()) Reporta(QStringLiteral("Campo obrigatório, não informado: %1").arg(QStringLiteral("PixKey")));
  return TKitBRCode::AsString();
}

void TKitPIXQRCodeEstatico::ValidateTxID(const QString& txid)
{
  // Passes 25 and 0 as limits where the dynamic code passes 35 and 26, so an id accepted for one
  // kind may be refused for the other.
  const QString erro = PIXValidarTxId(txid, 25, 0);
  if (!erro.isEmpty()) Reporta(erro);
}

QString TKitPIXQRCodeDinamico::AsString()
{
  if (URL().isEmpty()) Reporta(QStringLiteral("Campo obrigatório, não informado: %1").arg(QStringLiteral("URL")));
  return TKitBRCode::AsString();
}

void TKitPIXQRCodeDinamico::AddDefaultValues()
{
  // The common defaults come first, then the entry that only the dynamic code adds, stored as "12"
  // under id 1.
  TKitBRCode::AddDefaultValues();
  SetPointOfInformationMethod(12);
}

void TKitPIXQRCodeDinamico::ValidateTxID(const QString& txid)
{
  const QString erro = PIXValidarTxId(txid, 35, 26);
  if (!erro.isEmpty()) Reporta(erro);
}

} // namespace kit::pix
