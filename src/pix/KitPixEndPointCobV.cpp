#include "pix/KitPixEndPointCobV.h"

#include "pix/KitPixEndPointComum.h"

namespace kit::pix {

// ---- /cobv

// Only the immediate charges take the provider's strict mode; these schemas keep the relaxed rules
// unless a caller sets it.
TKitPixEndPointCobV::TKitPixEndPointCobV(TKitPSP* psp) : TKitPixEndPoint(psp) { endPoint_ = QStringLiteral("/cobv"); }

void TKitPixEndPointCobV::Clear()
{
  TKitPixEndPoint::Clear();
  CobVGerada.Clear();
  CobVRevisada.Clear();
  CobVCompleta.Clear();
  CobVSolicitada.Clear();
  CobsVConsultadas.Clear();
}

bool TKitPixEndPointCobV::CriarCobranca(const QString& txid)
{
  if (NivelLog() > 1) RegistrarLog(QStringLiteral("CriarCobrancaVencimento( %1 )").arg(txid));
  if (txid.trimmed().isEmpty()) throw EKitPixException(PIXParametroInvalido(QStringLiteral("txid")));
  if (CobVSolicitada.IsEmpty())
    throw EKitPixException(PIXObjetoNaoPreenchido(QStringLiteral("CobVSolicitada")));
  const QString corpo = CobVSolicitada.AsJSON().trimmed();
  Clear();
  TKitPSP* psp = PSP();
  psp->PrepararHTTP();
  psp->URLPathParams << txid;
  PIXCorpoEndPoint(psp, QStringLiteral("PUT"), EndPoint(), corpo);
  if (!PIXEnviarEndPoint(*this, QStringLiteral("PUT"), 201, &CobVGerada)) return false;
  PIXPreencheCopiaECola(psp, CobVGerada.pixCopiaECola, CobVGerada.loc.location);
  TKitPixCD* pixcd = psp->KitPixCD();
  if (psp->IsBacen() && pixcd && pixcd->ValidarCopiaECola)
    psp->ValidarSegurancaCopiaECola(CobVGerada.pixCopiaECola, CobVGerada.loc.location, txid);
  return true;
}

bool TKitPixEndPointCobV::RevisarCobranca(const QString& txid)
{
  if (NivelLog() > 1) RegistrarLog(QStringLiteral("RevisarCobranca(%1)").arg(txid));
  if (txid.trimmed().isEmpty()) throw EKitPixException(PIXParametroInvalido(QStringLiteral("txid")));
  if (CobVRevisada.IsEmpty()) throw EKitPixException(PIXObjetoNaoPreenchido(QStringLiteral("CobVRevisada")));
  const QString corpo = CobVRevisada.AsJSON().trimmed();
  return PIXPedir(*this, QStringLiteral("PATCH"), 200, &CobVGerada, {txid}, corpo);
}

bool TKitPixEndPointCobV::ConsultarCobranca(const QString& txid, int revisao)
{
  if (NivelLog() > 1) RegistrarLog(QStringLiteral("ConsultarCobrancaVencimento( %1, %2 )").arg(txid).arg(revisao));
  if (txid.trimmed().isEmpty()) throw EKitPixException(PIXParametroInvalido(QStringLiteral("txid")));
  Clear();
  TKitPSP* psp = PSP();
  psp->PrepararHTTP();
  psp->URLPathParams << txid;
  if (revisao != 0) psp->URLQueryParams.Add(QStringLiteral("revisao"), QString::number(revisao));
  return PIXEnviarEndPoint(*this, QStringLiteral("GET"), 200, &CobVCompleta);
}

bool TKitPixEndPointCobV::ConsultarCobrancas(TDateTime inicio, TDateTime fim, const QString& cpfCnpj, bool locationPresente,
                                             TKitPIXStatusCobranca status, int pagAtual, int itensPorPagina)
{
  if (NivelLog() > 1)
    RegistrarLog(QStringLiteral("ConsultarCobrancas(%1, %2, %3, %4, %5, %6, %7)")
                     .arg(PIXDataLog(inicio), PIXDataLog(fim), cpfCnpj,
                          locationPresente ? QStringLiteral("True") : QStringLiteral("False"),
                          PIXStatusCobrancaToString(status))
                     .arg(pagAtual)
                     .arg(itensPorPagina));
  return PIXConsultarCobrancas(*this, CobsVConsultadas, inicio, fim, cpfCnpj, locationPresente, status,
                               pagAtual, itensPorPagina);
}

// ---- /webhook

TKitPixEndPointWebhook::TKitPixEndPointWebhook(TKitPSP* psp) : TKitPixEndPoint(psp) { endPoint_ = QStringLiteral("/webhook"); }

void TKitPixEndPointWebhook::Clear()
{
  TKitPixEndPoint::Clear();
  WebhookSolicitado.Clear();
  WebhookConsultado.Clear();
  WebhooksConsultados.Clear();
}

bool TKitPixEndPointWebhook::ConfigurarWebhook(const QString& chave)
{
  if (NivelLog() > 1) RegistrarLog(QStringLiteral("ConfigurarWebhook(aChave: %1)").arg(chave));
  if (chave.isEmpty()) throw EKitPixException(PIXParametroInvalido(QStringLiteral("Chave")));
  if (WebhookSolicitado.IsEmpty())
    throw EKitPixException(PIXObjetoNaoPreenchido(QStringLiteral("WebhookSolicitado")));
  const QString corpo = WebhookSolicitado.AsJSON().trimmed();
  return PIXPedir(*this, QStringLiteral("PUT"), 200, nullptr, {chave}, corpo);
}

bool TKitPixEndPointWebhook::ConsultarWebhook(const QString& chave)
{
  if (NivelLog() > 1) RegistrarLog(QStringLiteral("ConsultarWebhook(aChave: %1)").arg(chave));
  if (chave.isEmpty()) throw EKitPixException(PIXParametroInvalido(QStringLiteral("Chave")));
  return PIXPedir(*this, QStringLiteral("GET"), 200, &WebhookConsultado, {chave});
}

bool TKitPixEndPointWebhook::CancelarWebhook(const QString& chave)
{
  if (NivelLog() > 1) RegistrarLog(QStringLiteral("CancelarWebhook(aChave: %1)").arg(chave));
  if (chave.isEmpty()) throw EKitPixException(PIXParametroInvalido(QStringLiteral("Chave")));
  return PIXPedir(*this, QStringLiteral("DELETE"), 204, nullptr, {chave});
}

bool TKitPixEndPointWebhook::ConsultarWebhooks(TDateTime inicio, TDateTime fim, int pagAtual, int itensPorPagina)
{
  if (NivelLog() > 1)
    RegistrarLog(QStringLiteral("ConsultarWebhooks(Inicio: %1, Fim: %2, PagAtual: %3, ItensPorPag: %4)")
                     .arg(PIXDataLog(inicio), PIXDataLog(fim))
                     .arg(pagAtual)
                     .arg(itensPorPagina));
  Clear();
  PSP()->PrepararHTTP();
  TKitQueryParams& q = PSP()->URLQueryParams;
  // Its own format for both dates, also a zero one.
  q.Add(QStringLiteral("inicio"), PIXDataHora(inicio));
  q.Add(QStringLiteral("fim"), PIXDataHora(fim));
  PIXAdicionaPaginacao(q, pagAtual, itensPorPagina, true);
  return PIXEnviarEndPoint(*this, QStringLiteral("GET"), 200, &WebhooksConsultados);
}

// ---- /webhookrec

TKitPixEndPointWebhookRec::TKitPixEndPointWebhookRec(TKitPSP* psp) : TKitPixEndPoint(psp)
{
  endPoint_ = QStringLiteral("/webhookrec");
}

void TKitPixEndPointWebhookRec::Clear()
{
  TKitPixEndPoint::Clear();
  WebhookRecSolicitado.Clear();
  WebhookRecConsultado.Clear();
}

bool TKitPixEndPointWebhookRec::ConfigurarWebhookRec()
{
  if (NivelLog() > 1) RegistrarLog(QStringLiteral("ConfigurarWebhookRec"));
  if (WebhookRecSolicitado.IsEmpty())
    throw EKitPixException(PIXObjetoNaoPreenchido(QStringLiteral("WebhookRecSolicitado")));
  const QString corpo = WebhookRecSolicitado.AsJSON().trimmed();
  return PIXPedir(*this, QStringLiteral("PUT"), 200, nullptr, {PSP()->ChavePIX()}, corpo);
}

bool TKitPixEndPointWebhookRec::ConsultarWebhookRec()
{
  if (NivelLog() > 1) RegistrarLog(QStringLiteral("ConsultarWebhookRec"));
  return PIXPedir(*this, QStringLiteral("GET"), 200, &WebhookRecConsultado);
}

bool TKitPixEndPointWebhookRec::CancelarWebhookRec()
{
  if (NivelLog() > 1) RegistrarLog(QStringLiteral("CancelarWebhookRec"));
  return PIXPedir(*this, QStringLiteral("DELETE"), 204, nullptr);
}

// ---- /webhookcobr

TKitPixEndPointWebhookCobR::TKitPixEndPointWebhookCobR(TKitPSP* psp) : TKitPixEndPoint(psp)
{
  endPoint_ = QStringLiteral("/webhookcobr");
}

void TKitPixEndPointWebhookCobR::Clear()
{
  TKitPixEndPoint::Clear();
  WebhookCobRSolicitado.Clear();
  WebhookCobRConsultado.Clear();
}

namespace {

void ExigeChavePsp(const TKitPSP* psp)
{
  if (psp->ChavePIX().isEmpty()) throw EKitPixException(QStringLiteral("Chave Pix não informada"));
}

} // namespace

bool TKitPixEndPointWebhookCobR::ConfigurarWebhookCobR()
{
  if (NivelLog() > 1) RegistrarLog(QStringLiteral("ConfigurarWebhookCobR"));
  ExigeChavePsp(PSP());
  const QString corpo = WebhookCobRSolicitado.IsEmpty() ? QString() : WebhookCobRSolicitado.AsJSON().trimmed();
  if (corpo.isEmpty())
    throw EKitPixException(PIXObjetoNaoPreenchido(QStringLiteral("WebhookCobRSolicitado")));
  return PIXPedir(*this, QStringLiteral("PUT"), 200, nullptr, {PSP()->ChavePIX()}, corpo);
}

bool TKitPixEndPointWebhookCobR::ConsultarWebhookCobR()
{
  if (NivelLog() > 1) RegistrarLog(QStringLiteral("ConsultarWebhookCobR"));
  ExigeChavePsp(PSP());
  return PIXPedir(*this, QStringLiteral("GET"), 200, &WebhookCobRConsultado, {PSP()->ChavePIX()});
}

bool TKitPixEndPointWebhookCobR::CancelarWebhookCobR()
{
  if (NivelLog() > 1) RegistrarLog(QStringLiteral("CancelarWebhookCobR"));
  ExigeChavePsp(PSP());
  return PIXPedir(*this, QStringLiteral("DELETE"), 204, nullptr, {PSP()->ChavePIX()});
}

} // namespace kit::pix
