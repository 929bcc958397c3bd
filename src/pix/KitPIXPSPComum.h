#pragma once
// What the provider drivers share: the OAuth token request of client credentials, the Basic credential,
// the date-time rewrites of list queries and a few URL helpers.
#include "pix/KitPIXJson.h"
#include "pix/KitPixCD.h"

namespace kit::pix {

// "Basic " and the Base64 of "id:secret" in Windows-1252.
QByteArray PIXCredencialBasic(const QString& clientId, const QString& clientSecret);

// Posts the token request the caller prepared in psp.Http (body, content type, headers) to `url` and
// reads the answer. No answer raises "Certificado do servidor recusado: <url>" or "Servidor não
// responde: <url>", a status other than 200 "Erro HTTP: %d, Metodo: %s, URL: %s" and a summary of the
// provider's error, an answer that is no JSON "Resposta inválida do provedor", an empty access_token
// "Erro de Autenticação" (all logged). Returns the answer object.
TKitJson PIXPedirToken(TKitPSP& psp, const QString& url);

// The validity of a token that lives `segundos` from now.
TDateTime PIXValidadeToken(int64_t segundos);

// The wall-clock date-time at the start of an ISO 8601 text (what follows the seconds is ignored),
// written again with "Z", with or without milliseconds: turned from the machine's local time at that
// moment into UTC when paraUTC, else as it stands. A text that does not start with a date-time is
// returned unchanged.
QString PIXReescreveDataHora(const QString& texto, bool paraUTC, bool comMilissegundos);

// The text with one "/" at its end.
QString PIXIncluirBarraFinal(const QString& url);
QString PIXRemoverBarraFinal(const QString& url);

// A new GUID as 32 upper-case hexadecimal digits in the 8-4-4-4-12 layout, with or without braces.
QString PIXGuidRegistro(bool chaves);

// Raised by the drivers through the component's log.
[[noreturn]] void PIXErroHttp(const TKitPSP& psp, int codigo, const QString& metodo, const QString& url);

} // namespace kit::pix
