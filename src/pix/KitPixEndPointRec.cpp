#include "pix/KitPixEndPointRec.h"

#include "pix/KitPixEndPointComum.h"

namespace kit::pix {

namespace {

void ExigeId(const QString& id, const char* nome)
{
  if (id.trimmed().isEmpty()) throw EKitPixException(PIXParametroInvalido(QLatin1String(nome)));
}

} // namespace

// ---- /cobr

TKitPixEndPointCobR::TKitPixEndPointCobR(TKitPSP* psp) : TKitPixEndPoint(psp) { endPoint_ = QStringLiteral("/cobr"); }

void TKitPixEndPointCobR::Clear()
{
  TKitPixEndPoint::Clear();
  CobRGerada.Clear();
  CobRRevisada.Clear();
  CobRCompleta.Clear();
  CobRSolicitada.Clear();
  CobsRConsultadas.Clear();
}

bool TKitPixEndPointCobR::CriarCobranca(const QString& txid)
{
  if (NivelLog() > 1) RegistrarLog(QStringLiteral("CriarCobrancaRecorrente(txid: %1)").arg(txid));
  if (CobRSolicitada.IsEmpty())
    throw EKitPixException(PIXObjetoNaoPreenchido(QStringLiteral("CobRSolicitada")));
  const QString corpo = CobRSolicitada.AsJSON().trimmed();
  Clear();
  PSP()->PrepararHTTP();
  const QString metodo = txid.isEmpty() ? QStringLiteral("POST") : QStringLiteral("PUT");
  if (!txid.isEmpty()) PSP()->URLPathParams << txid;
  PIXCorpoEndPoint(PSP(), metodo, EndPoint(), corpo);
  return PIXEnviarEndPoint(*this, metodo, 201, &CobRGerada);
}

bool TKitPixEndPointCobR::RevisarCobranca(const QString& txid)
{
  if (NivelLog() > 1) RegistrarLog(QStringLiteral("RevisarCobrancaRecorrente(txId: %1)").arg(txid));
  ExigeId(txid, "txid");
  if (CobRRevisada.IsEmpty()) throw EKitPixException(PIXObjetoNaoPreenchido(QStringLiteral("CobRRevisada")));
  const QString corpo = CobRRevisada.AsJSON().trimmed();
  return PIXPedir(*this, QStringLiteral("PATCH"), 200, &CobRGerada, {txid}, corpo);
}

bool TKitPixEndPointCobR::ConsultarCobranca(const QString& txid)
{
  if (NivelLog() > 1) RegistrarLog(QStringLiteral("ConsultarCobrancaRecorrente(txId: %1)").arg(txid));
  ExigeId(txid, "txid");
  return PIXPedir(*this, QStringLiteral("GET"), 200, &CobRCompleta, {txid});
}

bool TKitPixEndPointCobR::SolicitarRetentativa(const QString& txid, TDateTime dataLiquidacao)
{
  if (NivelLog() > 1)
    RegistrarLog(QStringLiteral("SolicitarRetentativa(txId: %1; data: %2)")
                     .arg(txid, bv::ToQDateTime(dataLiquidacao).toString(QStringLiteral("dd/MM/yyyy"))));
  ExigeId(txid, "txid");
  if (dataLiquidacao.Val == 0) throw EKitPixException(PIXParametroInvalido(QStringLiteral("DataLiquidacao")));
  return PIXPedir(*this, QStringLiteral("POST"), 201, &CobRCompleta,
                  {txid, QStringLiteral("retentativa"), PIXData(dataLiquidacao)});
}

bool TKitPixEndPointCobR::ConsultarCobrancas(TDateTime inicio, TDateTime fim, const QString& idRec, const QString& cpfCnpj,
                                             TKitPIXStatusRegistroCobranca status, const QString& convenio, int pagAtual,
                                             int itensPorPagina)
{
  if (NivelLog() > 1)
    RegistrarLog(
        QStringLiteral("ConsultarCobrancasRecorrentes(%1, %2, %3, %4, %5, %6, %7, %8)")
            .arg(PIXDataLog(inicio), PIXDataLog(fim), idRec, cpfCnpj, PIXEnumToString(status), convenio)
            .arg(pagAtual)
            .arg(itensPorPagina));
  Clear();
  PSP()->PrepararHTTP();
  TKitQueryParams& q = PSP()->URLQueryParams;
  PIXAdicionaPeriodo(q, inicio, fim);
  if (!idRec.isEmpty()) q.Add(QStringLiteral("idRec"), idRec);
  PIXAdicionaDocumento(q, cpfCnpj);
  if (!convenio.isEmpty()) q.Add(QStringLiteral("convenio"), convenio);
  if (status != TKitPIXStatusRegistroCobranca::srcNENHUM) q.Add(QStringLiteral("status"), PIXEnumToString(status));
  PIXAdicionaPaginacao(q, pagAtual, itensPorPagina);
  return PIXEnviarEndPoint(*this, QStringLiteral("GET"), 200, &CobsRConsultadas);
}

// ---- /solicrec

TKitPixEndPointSolicRec::TKitPixEndPointSolicRec(TKitPSP* psp) : TKitPixEndPoint(psp)
{
  endPoint_ = QStringLiteral("/solicrec");
}

void TKitPixEndPointSolicRec::Clear()
{
  SolicitacaoSolicitada.Clear();
  SolicitacaoRevisada.Clear();
  SolicitacaoGerada.Clear();
  SolicitacaoCompleta.Clear();
}

bool TKitPixEndPointSolicRec::CriarSolicitacaoConfirmacao()
{
  if (NivelLog() > 1) RegistrarLog(QStringLiteral("CriarSolicitacaoConfirmacao"));
  if (SolicitacaoSolicitada.IsEmpty())
    throw EKitPixException(PIXObjetoNaoPreenchido(QStringLiteral("SolicitacaoSolicitada")));
  const QString corpo = SolicitacaoSolicitada.AsJSON().trimmed();
  return PIXPedir(*this, QStringLiteral("POST"), 201, &SolicitacaoGerada, {}, corpo);
}

bool TKitPixEndPointSolicRec::RevisarSolicitacao(const QString& idSolicRec)
{
  if (NivelLog() > 1) RegistrarLog(QStringLiteral("RevisarSolicitacao(idSolicRec: %1)").arg(idSolicRec));
  ExigeId(idSolicRec, "idSolicRec");
  if (SolicitacaoRevisada.IsEmpty())
    throw EKitPixException(PIXObjetoNaoPreenchido(QStringLiteral("SolicitacaoRevisada")));
  const QString corpo = SolicitacaoRevisada.AsJSON().trimmed();
  return PIXPedir(*this, QStringLiteral("PATCH"), 201, &SolicitacaoGerada, {idSolicRec}, corpo);
}

bool TKitPixEndPointSolicRec::ConsultarSolicitacao(const QString& idSolicRec)
{
  if (NivelLog() > 1) RegistrarLog(QStringLiteral("ConsultarSolicitacao(%1)").arg(idSolicRec));
  ExigeId(idSolicRec, "idSolicRec");
  return PIXPedir(*this, QStringLiteral("GET"), 200, &SolicitacaoCompleta, {idSolicRec});
}

// ---- /rec

TKitPixEndPointRec::TKitPixEndPointRec(TKitPSP* psp) : TKitPixEndPoint(psp) { endPoint_ = QStringLiteral("/rec"); }

void TKitPixEndPointRec::Clear()
{
  RecorrenciaSolicitada.Clear();
  RecorrenciaRevisada.Clear();
  RecorrenciaGerada.Clear();
  RecorrenciaCompleta.Clear();
  RecorrenciasConsultadas.Clear();
}

bool TKitPixEndPointRec::CriarRecorrencia()
{
  if (NivelLog() > 1) RegistrarLog(QStringLiteral("CriarRecorrencia"));
  if (RecorrenciaSolicitada.IsEmpty())
    throw EKitPixException(PIXObjetoNaoPreenchido(QStringLiteral("RecorrenciaSolicitada")));
  const QString corpo = RecorrenciaSolicitada.AsJSON().trimmed();
  return PIXPedir(*this, QStringLiteral("POST"), 201, &RecorrenciaGerada, {}, corpo);
}

bool TKitPixEndPointRec::RevisarRecorrencia(const QString& idRec)
{
  if (NivelLog() > 1) RegistrarLog(QStringLiteral("RevisarRecorrencia(idRec: %1)").arg(idRec));
  ExigeId(idRec, "idRec");
  const QString corpo = RecorrenciaRevisada.IsEmpty() ? QString() : RecorrenciaRevisada.AsJSON().trimmed();
  if (corpo.isEmpty()) throw EKitPixException(PIXObjetoNaoPreenchido(QStringLiteral("RecorrenciaRevisada")));
  return PIXPedir(*this, QStringLiteral("PATCH"), 200, &RecorrenciaGerada, {idRec}, corpo);
}

bool TKitPixEndPointRec::ConsultarRecorrencia(const QString& idRec, const QString& txid)
{
  if (NivelLog() > 1) RegistrarLog(QStringLiteral("ConsultarRecorrencia(%1)").arg(idRec));
  ExigeId(idRec, "idRec");
  Clear();
  PSP()->PrepararHTTP();
  PSP()->URLPathParams << idRec;
  if (!txid.isEmpty()) PSP()->URLQueryParams.Add(QStringLiteral("txid"), txid);
  return PIXEnviarEndPoint(*this, QStringLiteral("GET"), 200, &RecorrenciaCompleta);
}

bool TKitPixEndPointRec::ConsultarRecorrencias(TDateTime inicio, TDateTime fim, const QString& cpfCnpj, bool locationPresente,
                                               TKitPIXStatusRecorrencia status, const QString& convenio, int pagAtual,
                                               int itensPorPagina)
{
  if (NivelLog() > 1)
    RegistrarLog(QStringLiteral("ConsultarRecorrencias(%1, %2, %3, %4, %5, %6, %7, %8)")
                     .arg(PIXDataLog(inicio), PIXDataLog(fim), cpfCnpj,
                          locationPresente ? QStringLiteral("True") : QStringLiteral("False"),
                          PIXEnumToString(status), convenio)
                     .arg(pagAtual)
                     .arg(itensPorPagina));
  Clear();
  PSP()->PrepararHTTP();
  TKitQueryParams& q = PSP()->URLQueryParams;
  // Its own format for both dates, also a zero one.
  q.Add(QStringLiteral("inicio"), PIXDataHora(inicio));
  q.Add(QStringLiteral("fim"), PIXDataHora(fim));
  PIXAdicionaDocumento(q, cpfCnpj);
  q.Add(QStringLiteral("locationPresente"), locationPresente ? QStringLiteral("true") : QStringLiteral("false"));
  if (status != TKitPIXStatusRecorrencia::strNENHUM) q.Add(QStringLiteral("status"), PIXEnumToString(status));
  PIXAdicionaPaginacao(q, pagAtual, itensPorPagina);
  return PIXEnviarEndPoint(*this, QStringLiteral("GET"), 200, &RecorrenciasConsultadas);
}

} // namespace kit::pix
