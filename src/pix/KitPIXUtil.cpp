/*
 * Classifies, checks and formats the texts exchanged with the PIX API, and does the byte-level
 * work for BR Codes and signatures. ASCII-only character tests feed the key and identifier checks,
 * and PIXValidarChave turns the answer of PIXDetectarTipoChave into a message. Checks that return
 * a message leave the refusal to the caller, while PIXTxIdAceito and PIXIdRecAceito trim, run such
 * a check and throw. Amounts pass through Currency both ways, but writing rounds halves away from
 * zero and reading rounds them to even.
 */
#include "pix/KitPIXUtil.h"

#include "platform/rtl/BrFormat.h"
#include "platform/rtl/DecimalDigits.h"
#include "platform/xml/KitValidador.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUuid>

#include <array>
#include <cmath>
#include <cstring>

namespace kit::pix {
namespace {

bool SoDigitos(const QString& s)
{
  // Digits of other scripts are refused. An empty text passes, so callers test for emptiness or
  // length themselves.
  for (QChar c : s)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  return true;
}

bool AlfaNumericoAscii(QChar c)
{
  const char16_t u = c.unicode();
  return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

bool SoAlfaNumericos(const QString& s)
{
  for (QChar c : s)
    if (!AlfaNumericoAscii(c)) return false;
  return true;
}

bool EmailValido(const QString& s)
{
  static const QRegularExpression re(QStringLiteral(
      R"(^[A-Za-z0-9.!#$%&'*+/=?^_`{|}~-]+@[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?(?:\.[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?)+$)"));
  return s.size() <= 254 && re.match(s).hasMatch();
}

// The code points of Windows-1252 in 0x80..0x9F; 0 where the code page has none.
constexpr char16_t kAlto1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char ByteWindows1252(char32_t c)
{
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return char(c);
  // The position in the table gives the byte: U+20AC is entry 0 and becomes 0x80.
  for (int i = 0; i < 32; ++i)
    if (kAlto1252[i] == c) return char(0x80 + i);
  return '?';
}

} // namespace

QByteArray ParaWindows1252(const QString& texto)
{
  QByteArray out;
  out.reserve(texto.size());
  // Going through UCS-4 makes a surrogate pair one code point, so it yields one "?" instead of
  // two.
  for (char32_t c : texto.toUcs4()) out += ByteWindows1252(c);
  return out;
}

QString DeWindows1252(const QByteArray& bytes)
{
  QString out;
  out.reserve(bytes.size());
  for (const char ch : bytes) {
    // Plain char may be signed; without the cast, bytes from 0x80 up could be negative and miss
    // the table range.
    const auto b = uint8_t(ch);
    out += b >= 0x80 && b < 0xA0 ? QChar(char16_t(kAlto1252[b - 0x80])) : QChar(char16_t(b));
  }
  return out;
}

TKitPIXTipoChave PIXDetectarTipoChave(const QString& chave)
{
  const QString k = chave.trimmed();
  const qsizetype n = k.size();
  if (!k.isEmpty() && SoDigitos(k)) {
    // A text of digits only is settled in this block: 11 digits that fail the CPF check are no key
    // at all and are not tried as another kind.
    if (n == 11) return kit::TKitValidador::ValidarCPF(k).isEmpty() ? TKitPIXTipoChave::tchCPF : TKitPIXTipoChave::tchNenhuma;
    if (n == 14) return kit::TKitValidador::ValidarCNPJ(k).isEmpty() ? TKitPIXTipoChave::tchCNPJ : TKitPIXTipoChave::tchNenhuma;
    return TKitPIXTipoChave::tchNenhuma;
  }
  // Three characters of prefix and 11 digits make the 14. The plus sign keeps such a key out of
  // the digits-only block above.
  if (k.startsWith(QLatin1String("+55")) && n == 14 && SoDigitos(k.mid(3))) return TKitPIXTipoChave::tchCelular;
  if (!k.contains(QLatin1Char('@')))
    return PIXValidarChaveAleatoria(k) ? TKitPIXTipoChave::tchAleatoria : TKitPIXTipoChave::tchNenhuma;
  return EmailValido(k) ? TKitPIXTipoChave::tchEmail : TKitPIXTipoChave::tchNenhuma;
}

QString PIXValidarChave(const QString& chave)
{
  if (PIXDetectarTipoChave(chave) != TKitPIXTipoChave::tchNenhuma) return {};
  return QStringLiteral("Chave Inválida: %1").arg(chave);
}

bool PIXValidarChaveAleatoria(const QString& chave)
{
  const QString k = chave.trimmed();
  // Must come first: the dash positions below are read without a bounds check of their own.
  if (k.size() != 36) return false;
  for (int p : {8, 13, 18, 23})
    if (k[p] != QLatin1Char('-')) return false;
  QString sem = k;
  sem.remove(QLatin1Char('-'));
  return SoAlfaNumericos(sem);
}

QString PIXValidarTxId(const QString& txid, int maximo, int minimo)
{
  const QString t = txid.trimmed();
  // The maximum comes before the minimum in the parameters, and swapping them would still compile.
  // Lengths are those of the trimmed text.
  if (t.size() < minimo) return QStringLiteral("Chave TxId inferior a %1 Caracteres").arg(minimo);
  if (t.size() > maximo) return QStringLiteral("Chave TxId excede %1 Caracteres").arg(maximo);
  if (!SoAlfaNumericos(t)) return QStringLiteral("Caracteres inválidos no TxId");
  return {};
}

QString PIXValidarEndToEndId(const QString& e2eid)
{
  const QString t = e2eid.trimmed();
  if (t.isEmpty() || (t.size() == 32 && SoAlfaNumericos(t))) return {};
  return QStringLiteral("EndToEndIdentification deve ser 32 caracteres alfanuméricos");
}

namespace {
QString ValidaIdRecorrencia(const QString& id, const QString& campo, QChar primeiro, const QString& segundos)
{
  // Also guarantees that the first two characters exist before they are read. Spaces count here,
  // so callers trim beforehand.
  if (id.size() != 29) return QStringLiteral("Campo %1 deve conter %2 caracteres").arg(campo).arg(29);
  const QString msg = QStringLiteral("O %1 caractere do %2 deve ser %3");
  if (id[0] != primeiro) return msg.arg(QStringLiteral("primeiro"), campo, QString(primeiro));
  // The list of allowed letters is also the text shown in the message. In "R/N" the slash only
  // separates, so it has to be refused explicitly.
  if (!segundos.contains(id[1]) || id[1] == QLatin1Char('/'))
    return msg.arg(QStringLiteral("segundo"), campo, segundos);
  return {};
}
} // namespace

QString PIXValidarIdRec(const QString& idRec)
{
  return ValidaIdRecorrencia(idRec, QStringLiteral("idRec"), QLatin1Char('R'), QStringLiteral("R/N"));
}

QString PIXTxIdAceito(const QString& v, bool checar, int minimo)
{
  const QString t = v.trimmed();
  // A blank id is let through even when checking is on, which lets a setter clear its field.
  if (checar && !t.isEmpty()) {
    const QString erro = PIXValidarTxId(t, 35, minimo);
    if (!erro.isEmpty()) throw EKitPixException(erro);
  }
  return t;
}

QString PIXIdRecAceito(const QString& v, bool checar)
{
  const QString t = v.trimmed();
  if (checar && !t.isEmpty()) {
    const QString erro = PIXValidarIdRec(t);
    if (!erro.isEmpty()) throw EKitPixException(erro);
  }
  return t;
}

QString PIXValidarIdSolicRec(const QString& idSolicRec)
{
  return ValidaIdRecorrencia(idSolicRec, QStringLiteral("idSolicRec"), QLatin1Char('S'), QStringLiteral("C"));
}

QString PIXValidarISPB(int32_t ispb)
{
  return ispb >= 100000000 ? QStringLiteral("Código ISPB fora da Faixa, 0-99999999") : QString();
}

QString PIXFormatarValor(Currency valor)
{
  // Two decimals, half away from zero, on the exact fixed-point value.
  const int64_t raw = valor.Raw();
  const int64_t absRaw = raw < 0 ? -raw : raw;
  // Raw counts ten-thousandths, so adding 50 before dividing rounds to cents: 1.005 is 10050,
  // gives 101 and prints as "1.01".
  const int64_t centavos = (absRaw + 50) / 100;
  const QString txt = QStringLiteral("%1.%2").arg(centavos / 100).arg(int(centavos % 100), 2, 10, QLatin1Char('0'));
  // The sign depends on the rounded cents too: -0.004 gives 0 cents and prints "0.00", not
  // "-0.00".
  return raw < 0 && centavos != 0 ? QLatin1Char('-') + txt : txt;
}

QString PIXFormatarValor(double valor)
{
  // Rounded once, to two decimals, from the decimal the double stands for (never first to four).
  if (!std::isfinite(valor)) throw bv::EInvalidOp();
  // Rounding twice would go wrong: 1.00499 would become 1.0050 and then 1.01, while a single
  // rounding gives 1.00. The Currency formatter called at the end then has nothing left to round.
  bv::detail::Decimal d = bv::detail::DecimalOfDouble(valor, 2);
  bv::detail::RoundDecimals(d, 2, bv::detail::RoundMode::HalfAwayFromZero);
  int64_t raw = 0;
  if (!bv::detail::DecimalToCurrencyRaw(d, raw)) throw bv::EOverflow();
  return PIXFormatarValor(Currency::FromRaw(raw));
}

QString PIXGerarUUID()
{
  const QUuid u = QUuid::createUuid();
  if (u.isNull()) return {};
  return QString::fromLatin1(u.toByteArray(QUuid::Id128)).toUpper();
}

QString PIXFormatarUUID(const QString& uuid)
{
  QString s = uuid;
  // Positions ascend and count the dashes already inserted: 8, 12 + 1, 16 + 2, 20 + 3. The limit
  // to the current size keeps a short text from being padded with spaces.
  for (int p : {8, 13, 18, 23})
    s.insert(std::min<qsizetype>(p, s.size()), QLatin1Char('-'));
  return s;
}

QString PIXCRC16(const QString& texto)
{
  // CRC-16/CCITT-FALSE, a byte at a time.
  static constexpr auto tabela = [] {
    std::array<uint16_t, 256> t{};
    for (int b = 0; b < 256; ++b) {
      uint16_t c = uint16_t(b << 8);
      // Each entry holds the effect of eight single-bit steps on one byte, so the main loop needs
      // one lookup per byte.
      for (int i = 0; i < 8; ++i) c = (c & 0x8000) ? uint16_t((c << 1) ^ 0x1021) : uint16_t(c << 1);
      t[size_t(b)] = c;
    }
    return t;
  }();
  uint16_t crc = 0xFFFF;
  // The register's high byte, combined with the next text byte, selects the entry. With no bytes
  // the start value stays and the result is "FFFF".
  for (char b : texto.toUtf8()) crc = uint16_t((crc << 8) ^ tabela[((crc >> 8) ^ uint8_t(b)) & 0xFF]);
  static constexpr char hex[] = "0123456789ABCDEF";
  const char16_t r[4] = {char16_t(hex[crc >> 12]), char16_t(hex[(crc >> 8) & 0xF]), char16_t(hex[(crc >> 4) & 0xF]),
                         char16_t(hex[crc & 0xF])};
  return QString(reinterpret_cast<const QChar*>(r), 4);
}

QByteArray PIXAssinaturaEcdsaDer(const QByteArray& rs)
{
  if (rs.size() != 64) return {};
  // Each integer without its leading zero bytes, one zero byte put back before a high first bit.
  unsigned char der[2 + 2 * (2 + 33)];
  int n = 2;
  for (int k = 0; k < 2; ++k) {
    const auto* v = reinterpret_cast<const unsigned char*>(rs.constData()) + 32 * k;
    int i = 0;
    // Stops at the last byte, so a zero integer still keeps one byte, as DER requires.
    while (i < 31 && v[i] == 0)
      ++i;
    // DER integers are signed, so a set top bit would read as negative. For bytes 00 8F ..., one
    // zero is skipped and one put back, giving length 32 - 1 + 1 = 32.
    const bool alto = (v[i] & 0x80) != 0;
    der[n++] = 0x02;
    der[n++] = static_cast<unsigned char>(32 - i + (alto ? 1 : 0));
    if (alto) der[n++] = 0;
    std::memcpy(der + n, v + i, size_t(32 - i));
    n += 32 - i;
  }
  // The header is filled in last because the length is known only now. It is at most 70, below
  // 128, so a single length byte is enough.
  der[0] = 0x30;
  der[1] = static_cast<unsigned char>(n - 2);
  return QByteArray(reinterpret_cast<const char*>(der), n);
}

QString PIXValidarEmail(const QString& email)
{
  return EmailValido(email) ? QString() : QStringLiteral("E-mail inválido: %1").arg(email);
}

QString PIXValidarUF(const QString& uf)
{
  static const QStringList ufs = QStringLiteral(
      "AC AL AP AM BA CE DF ES GO MA MT MS MG PA PB PR PE PI RJ RN RS RO RR SC SP SE TO").split(QLatin1Char(' '));
  // Case and surrounding spaces do not matter: " sp " passes. The caller's text itself is not
  // normalised.
  return ufs.contains(uf.trimmed().toUpper()) ? QString() : QStringLiteral("UF inválida: %1").arg(uf);
}

Currency LeValorPIX(const QString& texto)
{
  QString t = texto.trimmed();
  // The last separator is taken as the decimal one: "1.234,56" becomes "1234.56", but "1.234" is
  // read as 1.234, not as a thousand.
  const qsizetype ultimo = std::max(t.lastIndexOf(QLatin1Char('.')), t.lastIndexOf(QLatin1Char(',')));
  if (ultimo >= 0) {
    QString antes = t.left(ultimo);
    antes.remove(QLatin1Char('.')).remove(QLatin1Char(','));
    t = antes + QLatin1Char('.') + t.mid(ultimo + 1);
  }
  // Four decimals, an exact half going to the even unit.
  const qsizetype ponto = t.indexOf(QLatin1Char('.'));
  bool sobe = false;
  if (ponto >= 0 && t.size() - ponto - 1 > 4) {
    const QString resto = t.mid(ponto + 5);
    // The tail is cut off before parsing, so stray characters in it must be caught here: "1.2345x"
    // gives 0.
    for (QChar ch : resto)
      if (!bv::IsAsciiDigit(ch)) return Currency();
    // True only for a 5 followed by nothing but zeros. The last kept digit then decides: "0.00005"
    // gives 0, "0.00015" gives 0.0002, while "0.000051" is above half and gives 0.0001.
    const bool metade = resto[0] == QLatin1Char('5') && resto.mid(1).count(QLatin1Char('0')) == resto.size() - 1;
    t.truncate(ponto + 5);
    sobe = resto[0] > QLatin1Char('5') || (resto[0] == QLatin1Char('5') && !metade) ||
           (metade && t.back().digitValue() % 2 == 1);
  }
  Currency c;
  try {
    if (!Currency::TryParse(t, c)) return Currency();
    // The sign comes from the text because the cut value may be zero: "-0.00006" is parsed as
    // "-0.0000" and must still move to -0.0001.
    if (sobe) c = Currency::FromRaw(c.Raw() + (t.startsWith(QLatin1Char('-')) ? -1 : 1));
    return c;
  } catch (const bv::Exception&) {
  }
  return Currency();
}

} // namespace kit::pix
