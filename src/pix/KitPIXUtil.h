#pragma once
// The PIX shared routines: the kind of a PIX key, checks of the identifiers of the PIX API, the amount
// text of the API, random identifiers and the CRC of a BR Code. Stateless, safe on any thread.
//
// Every check returns an empty text when the value is acceptable, otherwise the message of the first
// rule that fails; callers that refuse the value raise EKitPixException with it.
#include "platform/rtl/Currency.h"
#include "platform/rtl/Exceptions.h"
#include "platform/xml/KitExceptions.h"

#include <QString>

#include <cstdint>

namespace kit::pix {

// Every failure of the PIX units; a Kit error like those of the other components.
class EKitPixException : public kit::EKitException {
public:
  using kit::EKitException::EKitException;
};

enum class TKitPIXTipoChave { tchNenhuma, tchEmail, tchCPF, tchCNPJ, tchCelular, tchAleatoria };

// The kind of a (trimmed) key: 11 digits a valid CPF, 14 digits a valid CNPJ, "+55" and 11 digits a
// mobile number, a UUID-shaped text a random key, a text with "@" an e-mail address; tchNenhuma else.
TKitPIXTipoChave PIXDetectarTipoChave(const QString& chave);
// Empty, or "Chave Inválida: <key as given>".
QString PIXValidarChave(const QString& chave);
// 36 characters, "-" at 9, 14, 19 and 24 (from 1), ASCII letters or digits elsewhere.
bool PIXValidarChaveAleatoria(const QString& chave);
// The trimmed txid between the lengths, ASCII letters and digits only.
QString PIXValidarTxId(const QString& txid, int maximo, int minimo);
// Empty, or 32 ASCII letters or digits (trimmed).
QString PIXValidarEndToEndId(const QString& e2eid);
// 29 characters, "R" then "R" or "N".
QString PIXValidarIdRec(const QString& idRec);
// 29 characters, "SC".
QString PIXValidarIdSolicRec(const QString& idSolicRec);
// The trimmed id a schema keeps; with checar and not empty, first checked as a txid of minimo to 35
// characters or as a recurrence id, raising EKitPixException with the error.
QString PIXTxIdAceito(const QString& v, bool checar, int minimo = 26);
QString PIXIdRecAceito(const QString& v, bool checar);
// Below 100000000 (negative values stand for "not set" and pass).
QString PIXValidarISPB(int32_t ispb);
// Two decimals, "." as separator, no grouping: 1234.5 gives "1234.50", 0 gives "0.00".
QString PIXFormatarValor(double valor);
QString PIXFormatarValor(Currency valor);
// 32 upper-case hexadecimal digits of a new random UUID; empty when none can be made.
QString PIXGerarUUID();
// 32 characters in the 8-4-4-4-12 layout.
QString PIXFormatarUUID(const QString& uuid);
// CRC-16/CCITT-FALSE of the text's UTF-8 bytes (the bytes a BR Code's QR image carries), as four
// upper-case hexadecimal digits.
QString PIXCRC16(const QString& texto);
// The DER form (a SEQUENCE of two INTEGERs, as OpenSSL's verification takes it) of an ECDSA signature of
// P-256 given as r and s of 32 bytes each (a JWS's ES256 signature); empty for another size.
QByteArray PIXAssinaturaEcdsaDer(const QByteArray& rs);

// The document checks the schemas apply: empty when valid, else why not.
QString PIXValidarEmail(const QString& email);
QString PIXValidarUF(const QString& uf);

// The Windows-1252 bytes of a text (characters outside the code page become "?"), and back.
QByteArray ParaWindows1252(const QString& texto);
QString DeWindows1252(const QByteArray& bytes);
// An amount text with "." or "," as decimal separator (all separators but the last dropped), rounded
// to four decimals; 0 when unreadable.
Currency LeValorPIX(const QString& texto);

} // namespace kit::pix
