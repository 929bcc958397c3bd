/*
 * Moves webhook registrations and the parameters of a webhook query to and from JSON, member by
 * member.
 */
#include "pix/KitPIXSchemasWebhook.h"

namespace kit::pix {

void TKitPIXWebhook::DoWriteToJSon(TKitJson& o) const
{
  EscreveTexto(o, QStringLiteral("webhookUrl"), webhookUrl);
  EscreveTexto(o, QStringLiteral("chave"), chave);
  // A zero date means that no creation time is known, so the member is left out rather than
  // written as a date.
  if (criacao.Val != 0) EscreveDataHora(o, QStringLiteral("criacao"), criacao, true);
}

void TKitPIXWebhook::DoReadFromJSon(const TKitJson& o)
{
  webhookUrl = o.Texto(QStringLiteral("webhookUrl"));
  chave = o.Texto(QStringLiteral("chave"));
  criacao = LeDataHoraSimples(o, QStringLiteral("criacao"));
}

void TKitPIXWebhookParametros::DoWriteToJSon(TKitJson& o) const
{
  // Unlike the creation time above, both ends of the period are written without a test for zero.
  o.Poe(QStringLiteral("inicio"), TKitJson::DeTexto(PIXDataHora(inicio)));
  o.Poe(QStringLiteral("fim"), TKitJson::DeTexto(PIXDataHora(fim)));
  paginacao.WriteToJSon(o);
}

void TKitPIXWebhookParametros::DoReadFromJSon(const TKitJson& o)
{
  inicio = LeDataHoraSimples(o, QStringLiteral("inicio"));
  fim = LeDataHoraSimples(o, QStringLiteral("fim"));
  paginacao.ReadFromJSon(o);
}

} // namespace kit::pix
