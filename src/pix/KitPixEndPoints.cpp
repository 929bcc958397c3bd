#include "pix/KitPixEndPoints.h"

#include "pix/KitPixEndPointComum.h"

namespace kit::pix {

namespace {

[[noreturn]] void Recusa(const QString& mensagem) { throw EKitPixException(mensagem); }

// A txid that goes into a path: 26 to 35 letters and digits (1 to 35 for a provider outside the Central
// Bank API, whose ids are its own).
void ChecaTxIdCaminho(const QString& txid, bool bacen)
{
  const QString erro = PIXValidarTxId(txid, 35, bacen ? 26 : 1);
  if (!erro.isEmpty() || txid != txid.trimmed()) Recusa(erro.isEmpty() ? QStringLiteral("Caracteres inválidos no TxId") : erro);
}

// An end-to-end id: 32 letters and digits for a provider of the Central Bank API, up to 35 otherwise.
void ChecaEndToEnd(const QString& e2eid, bool bacen)
{
  const QString t = e2eid.trimmed();
  if (t.isEmpty()) Recusa(PIXParametroInvalido(QStringLiteral("e2eid")));
  const bool ok = bacen ? PIXValidarEndToEndId(e2eid).isEmpty() && e2eid.size() == 32
                        : PIXValidarTxId(e2eid, 35, 1).isEmpty() && e2eid == t;
  if (!ok) Recusa(QStringLiteral("EndToEndIdentification deve ser 32 caracteres alfanuméricos"));
}

// A refund id: 1 to 35 letters and digits.
void ChecaIdDevolucao(const QString& id, bool bacen)
{
  if (id.trimmed().isEmpty()) {
    if (bacen) Recusa(PIXParametroInvalido(QStringLiteral("idDevolucao")));
    return;
  }
  const QString erro = PIXValidarTxId(id, 35, 1);
  if (!erro.isEmpty() || id != id.trimmed()) Recusa(QStringLiteral("idDevolucao inválido: ") + (erro.isEmpty() ? id.trimmed() : erro));
}

} // namespace

// ---- /cob

TKitPixEndPointCob::TKitPixEndPointCob(TKitPSP* psp) : TKitPixEndPoint(psp)
{
  endPoint_ = QStringLiteral("/cob");
  for (TKitPIXSchema* s : std::initializer_list<TKitPIXSchema*>{&CobsConsultadas, &CobSolicitada, &CobGerada, &CobRevisada, &CobCompleta})
    s->SetIsBacen(psp->IsBacen());
}

void TKitPixEndPointCob::Clear()
{
  TKitPixEndPoint::Clear();
  CobsConsultadas.Clear();
  CobSolicitada.Clear();
  CobGerada.Clear();
  CobRevisada.Clear();
  CobCompleta.Clear();
}

bool TKitPixEndPointCob::CriarCobrancaImediata(const QString& txid)
{
  if (NivelLog() > 1) RegistrarLog(QStringLiteral("CriarCobrancaImediata( %1 )").arg(txid));
  if (CobSolicitada.IsEmpty()) Recusa(PIXObjetoNaoPreenchido(QStringLiteral("CobSolicitada")));
  if (!txid.isEmpty()) ChecaTxIdCaminho(txid, PSP()->IsBacen());
  const QString corpo = CobSolicitada.AsJSON().trimmed();
  TKitPSP* psp = PSP();
  psp->PrepararHTTP();
  QString metodo = QStringLiteral("POST");
  if (!txid.isEmpty()) {
    psp->URLPathParams << txid;
    metodo = QStringLiteral("PUT");
  }
  PIXCorpoEndPoint(psp, metodo, EndPoint(), corpo);
  Clear();
  if (!PIXEnviarEndPoint(*this, metodo, 201, &CobGerada)) return false;
  PIXPreencheCopiaECola(psp, CobGerada.pixCopiaECola, CobGerada.location);
  TKitPixCD* pixcd = psp->KitPixCD();
  if (psp->IsBacen() && pixcd && pixcd->ValidarCopiaECola) {
    if (CobGerada.location.isEmpty())
      Recusa(QStringLiteral("Falha de seguranca: resposta sem \"location\". Verifique se a resposta foi adulterada"));
    psp->ValidarSegurancaCopiaECola(CobGerada.pixCopiaECola, CobGerada.location, txid);
  }
  return true;
}

bool TKitPixEndPointCob::RevisarCobrancaImediata(const QString& txid)
{
  if (NivelLog() > 1) RegistrarLog(QStringLiteral("RevisarCobrancaImediata( %1 )").arg(txid));
  if (txid.trimmed().isEmpty()) Recusa(PIXParametroInvalido(QStringLiteral("txid")));
  ChecaTxIdCaminho(txid, PSP()->IsBacen());
  if (CobRevisada.IsEmpty()) Recusa(PIXObjetoNaoPreenchido(QStringLiteral("CobRevisada")));
  const QString corpo = CobRevisada.AsJSON().trimmed();
  // The request is emptied only once the exchange is ready: a failed authentication leaves it to be sent again.
  TKitPSP* psp = PSP();
  psp->PrepararHTTP();
  psp->URLPathParams << txid;
  PIXCorpoEndPoint(psp, QStringLiteral("PATCH"), EndPoint(), corpo);
  Clear();
  return PIXEnviarEndPoint(*this, QStringLiteral("PATCH"), 200, &CobGerada);
}

bool TKitPixEndPointCob::ConsultarCobrancaImediata(const QString& txid, int revisao)
{
  if (NivelLog() > 1) RegistrarLog(QStringLiteral("ConsultarCobrancaImediata( %1, %2 )").arg(txid).arg(revisao));
  if (txid.trimmed().isEmpty()) Recusa(PIXParametroInvalido(QStringLiteral("txid")));
  ChecaTxIdCaminho(txid, PSP()->IsBacen());
  Clear();
  TKitPSP* psp = PSP();
  psp->PrepararHTTP();
  psp->URLPathParams << txid;
  if (revisao != 0) psp->URLQueryParams.Add(QStringLiteral("revisao"), QString::number(revisao));
  return PIXEnviarEndPoint(*this, QStringLiteral("GET"), 200, &CobCompleta);
}

bool TKitPixEndPointCob::ConsultarCobrancas(TDateTime inicio, TDateTime fim, const QString& cpfCnpj,
                                            bool locationPresente, TKitPIXStatusCobranca status, int pagAtual,
                                            int itensPorPagina)
{
  if (NivelLog() > 1)
    RegistrarLog(QStringLiteral("ConsultarCobrancas( %1, %2, %3, %4, %5, %6, %7 )")
                     .arg(PIXDataLog(inicio), PIXDataLog(fim), cpfCnpj,
                          locationPresente ? QStringLiteral("true") : QStringLiteral("false"),
                          PIXStatusCobrancaToString(status))
                     .arg(pagAtual)
                     .arg(itensPorPagina));
  return PIXConsultarCobrancas(*this, CobsConsultadas, inicio, fim, cpfCnpj, locationPresente, status,
                               pagAtual, itensPorPagina);
}

// ---- /pix

TKitPixEndPointPix::TKitPixEndPointPix(TKitPSP* psp) : TKitPixEndPoint(psp) { endPoint_ = QStringLiteral("/pix"); }

void TKitPixEndPointPix::Clear()
{
  TKitPixEndPoint::Clear();
  PixConsultados.Clear();
  Pix.Clear();
  Devolucao.Clear();
  DevolucaoSolicitada.Clear();
}

bool TKitPixEndPointPix::ConsultarPix(const QString& e2eid)
{
  if (NivelLog() > 1) RegistrarLog(QStringLiteral("ConsultarPix( %1 )").arg(e2eid));
  ChecaEndToEnd(e2eid, PSP()->IsBacen());
  return PIXPedir(*this, QStringLiteral("GET"), 200, &Pix, {e2eid});
}

bool TKitPixEndPointPix::ConsultarPixRecebidos(TDateTime inicio, TDateTime fim, const QString& txid,
                                               const QString& cpfCnpj, int pagAtual, int itensPorPagina)
{
  if (NivelLog() > 1)
    RegistrarLog(QStringLiteral("ConsultarPixRecebidos( %1, %2, %3, %4, %5, %6 )")
                     .arg(PIXDataLog(inicio), PIXDataLog(fim), txid, cpfCnpj)
                     .arg(pagAtual)
                     .arg(itensPorPagina));
  Clear();
  TKitPSP* psp = PSP();
  psp->PrepararHTTP();
  TKitQueryParams& q = psp->URLQueryParams;
  PIXAdicionaPeriodo(q, inicio, fim);
  if (!txid.trimmed().isEmpty()) {
    q.Add(QStringLiteral("txid"), txid.trimmed());
    q.Add(QStringLiteral("txIdPresente"), QStringLiteral("true"));
  }
  PIXAdicionaDocumento(q, cpfCnpj);
  PIXAdicionaPaginacao(q, pagAtual, itensPorPagina);
  return PIXEnviarEndPoint(*this, QStringLiteral("GET"), 200, &PixConsultados);
}

bool TKitPixEndPointPix::SolicitarDevolucaoPix(const QString& e2eid, const QString& idDevolucao)
{
  if (NivelLog() > 1) RegistrarLog(QStringLiteral("SolicitarDevolucaoPix( %1, %2 )").arg(e2eid, idDevolucao));
  TKitPSP* psp = PSP();
  ChecaEndToEnd(e2eid, psp->IsBacen());
  ChecaIdDevolucao(idDevolucao, psp->IsBacen());
  if (DevolucaoSolicitada.IsEmpty()) Recusa(PIXObjetoNaoPreenchido(QStringLiteral("DevolucaoSolicitada")));
  const QString corpo = DevolucaoSolicitada.AsJSON().trimmed();
  // The request is emptied only once the exchange is ready: a failed authentication leaves it to be sent again.
  psp->PrepararHTTP();
  psp->URLPathParams << e2eid << QStringLiteral("devolucao") << idDevolucao;
  PIXCorpoEndPoint(psp, QStringLiteral("PUT"), EndPoint(), corpo);
  Clear();
  return PIXEnviarEndPoint(*this, QStringLiteral("PUT"), 201, &Devolucao);
}

bool TKitPixEndPointPix::ConsultarDevolucaoPix(const QString& e2eid, const QString& idDevolucao)
{
  if (NivelLog() > 1) RegistrarLog(QStringLiteral("ConsultarDevolucaoPix( %1, %2 )").arg(e2eid, idDevolucao));
  TKitPSP* psp = PSP();
  ChecaEndToEnd(e2eid, psp->IsBacen());
  ChecaIdDevolucao(idDevolucao, psp->IsBacen());
  return PIXPedir(*this, QStringLiteral("GET"), 200, &Devolucao,
                  {e2eid, QStringLiteral("devolucao"), idDevolucao});
}

// ---- /locrec

TKitPixEndPointLocRec::TKitPixEndPointLocRec(TKitPSP* psp) : TKitPixEndPoint(psp)
{
  endPoint_ = QStringLiteral("/locrec");
}

void TKitPixEndPointLocRec::Clear()
{
  LocationGerada.Clear();
  LocationCompleta.Clear();
  LocationsConsultadas.Clear();
}

bool TKitPixEndPointLocRec::CriarLocation()
{
  if (NivelLog() > 1) RegistrarLog(QStringLiteral("CriarLocation"));
  return PIXPedir(*this, QStringLiteral("POST"), 201, &LocationGerada);
}

bool TKitPixEndPointLocRec::DesvincularLocation(int64_t id)
{
  if (id == 0) Recusa(PIXParametroInvalido(QStringLiteral("Id")));
  Clear();
  if (NivelLog() > 1) RegistrarLog(QStringLiteral("DesvincularLocation(Id: %1)").arg(id));
  PSP()->PrepararHTTP();
  PSP()->URLPathParams << QString::number(id) << QStringLiteral("idRec");
  return PIXEnviarEndPoint(*this, QStringLiteral("DELETE"), 200, &LocationCompleta);
}

bool TKitPixEndPointLocRec::ConsultarLocation(int64_t id)
{
  if (id == 0) Recusa(PIXParametroInvalido(QStringLiteral("Id")));
  Clear();
  if (NivelLog() > 1) RegistrarLog(QStringLiteral("ConsultarLocation(%1)").arg(id));
  PSP()->PrepararHTTP();
  PSP()->URLPathParams << QString::number(id);
  return PIXEnviarEndPoint(*this, QStringLiteral("GET"), 200, &LocationCompleta);
}

bool TKitPixEndPointLocRec::ConsultarLocations(TDateTime inicio, TDateTime fim, bool idRecPresente,
                                               const QString& convenio, int pagAtual, int itensPorPagina)
{
  if (NivelLog() > 1)
    RegistrarLog(QStringLiteral("ConsultarLocations(%1, %2, %3, %4, %5, %6)")
                     .arg(PIXDataLog(inicio), PIXDataLog(fim),
                          idRecPresente ? QStringLiteral("-1") : QStringLiteral("0"), convenio)
                     .arg(pagAtual)
                     .arg(itensPorPagina));
  Clear();
  TKitPSP* psp = PSP();
  psp->PrepararHTTP();
  TKitQueryParams& q = psp->URLQueryParams;
  PIXAdicionaPeriodo(q, inicio, fim);
  if (!convenio.isEmpty()) q.Add(QStringLiteral("convenio"), convenio);
  PIXAdicionaPaginacao(q, pagAtual, itensPorPagina);
  return PIXEnviarEndPoint(*this, QStringLiteral("GET"), 200, &LocationsConsultadas);
}

} // namespace kit::pix
