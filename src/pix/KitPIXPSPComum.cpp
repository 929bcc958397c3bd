/*
 * Holds the steps the provider drivers repeat: building a Basic credential, requesting a token,
 * turning its lifetime into a moment, and rewriting dates and addresses. Errors leave through the
 * driver's RegistrarErroERelancar.
 */
#include "pix/KitPIXPSPComum.h"

#include <QUuid>

namespace kit::pix {

QByteArray PIXCredencialBasic(const QString& clientId, const QString& clientSecret)
{
  // For "a" and "b" the encoded text is "a:b", giving "Basic YTpi".
  return "Basic " + ParaWindows1252(clientId + QLatin1Char(':') + clientSecret).toBase64();
}

void PIXErroHttp(const TKitPSP& psp, int codigo, const QString& metodo, const QString& url)
{
  psp.RegistrarErroERelancar(EKitPixHttpException(psp.DescreverFalhaHttp(codigo, metodo, url)));
}

TKitJson PIXPedirToken(TKitPSP& psp, const QString& url)
{
  int codigo = 0;
  QByteArray corpo;
  const bool ok = psp.TransmitirHttp(QStringLiteral("POST"), url, codigo, corpo);
  if (!ok || codigo != 200) PIXErroHttp(psp, codigo, QStringLiteral("POST"), url);
  // An empty answer reads as an empty object: no token in it.
  const TKitJson o = corpo.trimmed().isEmpty() ? TKitJson::Objeto() : psp.LerRespostaJson(corpo);
  if (o.Texto(QStringLiteral("access_token")).trimmed().isEmpty())
    psp.RegistrarErroERelancar(EKitPixHttpException(QStringLiteral("Erro de Autenticação")));
  return o;
}

TDateTime PIXValidadeToken(int64_t segundos) { return TDateTime(bv::Now().Val + double(segundos) / 86400.0); }

QString PIXReescreveDataHora(const QString& texto, bool paraUTC, bool comMilissegundos)
{
  const QString t = texto.trimmed();
  // Nineteen characters is the length of "2024-03-10T08:15:30"; anything shorter cannot hold a
  // full date-time.
  if (t.size() < 19) return texto;
  TDateTime local;
  try {
    local = PIXLeDataHora(t.left(19));
  } catch (const bv::Exception&) {
    return texto;
  }
  // The bias is in minutes, 1440 to a day: 180 adds 0.125, so 08:15:30 becomes 11:15:30.
  const TDateTime d = paraUTC ? TDateTime(local.Val + double(PIXBiasLocal(local)) / 1440.0) : local;
  const QString r = PIXDataHora(d); // digits with milliseconds and "Z"
  return comMilissegundos ? r : r.left(19) + QLatin1Char('Z');
}

QString PIXIncluirBarraFinal(const QString& url)
{
  const QString t = url.trimmed();
  return t.endsWith(QLatin1Char('/')) ? t : t + QLatin1Char('/');
}

QString PIXRemoverBarraFinal(const QString& url)
{
  // Removes every trailing slash, so callers can append a path that begins with one.
  QString t = url.trimmed();
  while (t.endsWith(QLatin1Char('/'))) t.chop(1);
  return t;
}

QString PIXGuidRegistro(bool chaves)
{
  const QString g = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
  return chaves ? QLatin1Char('{') + g + QLatin1Char('}') : g;
}

} // namespace kit::pix
