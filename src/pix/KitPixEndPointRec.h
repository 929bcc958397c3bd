#pragma once
// The recurring-charge ("/cobr"), recurrence-request ("/solicrec") and recurrence ("/rec") endpoints
// every PSP carries.
#include "pix/KitPIXSchemasCobR.h"
#include "pix/KitPIXSchemasRec.h"
#include "pix/KitPIXSchemasSolicRec.h"
#include "pix/KitPixCD.h"

namespace kit::pix {

class TKitPixEndPointCobR : public TKitPixEndPoint {
public:
  explicit TKitPixEndPointCobR(TKitPSP* psp);
  TKitPIXCobRSolicitada CobRSolicitada;
  TKitPIXCobRRevisada CobRRevisada;
  TKitPIXCobRGerada CobRGerada;
  TKitPIXCobRCompleta CobRCompleta;
  TKitPIXCobsRConsultadas CobsRConsultadas;

  // PUT /cobr/txid, or POST /cobr without a txid; 201.
  bool CriarCobranca(const QString& txid);
  bool RevisarCobranca(const QString& txid);   // PATCH /cobr/txid; 200
  bool ConsultarCobranca(const QString& txid); // GET /cobr/txid; 200
  // A new attempt on the settlement date: POST /cobr/txid/retentativa/yyyy-mm-dd; 201.
  bool SolicitarRetentativa(const QString& txid, TDateTime dataLiquidacao);
  bool ConsultarCobrancas(TDateTime inicio, TDateTime fim, const QString& idRec = {}, const QString& cpfCnpj = {},
                          TKitPIXStatusRegistroCobranca status = TKitPIXStatusRegistroCobranca::srcNENHUM,
                          const QString& convenio = {}, int pagAtual = 0, int itensPorPagina = 0);
  void Clear() override;
};

class TKitPixEndPointSolicRec : public TKitPixEndPoint {
public:
  explicit TKitPixEndPointSolicRec(TKitPSP* psp);
  TKitPIXSolicitacaoRecSolicitada SolicitacaoSolicitada;
  TKitPIXSolicitacaoRecRevisada SolicitacaoRevisada;
  TKitPIXSolicitacaoRecCompleta SolicitacaoGerada;
  TKitPIXSolicitacaoRecCompleta SolicitacaoCompleta;

  bool CriarSolicitacaoConfirmacao();                   // POST /solicrec; 201
  bool RevisarSolicitacao(const QString& idSolicRec);   // PATCH /solicrec/id; 201
  bool ConsultarSolicitacao(const QString& idSolicRec); // GET /solicrec/id; 200
  // Clears the schemas; Problema stays.
  void Clear() override;
};

class TKitPixEndPointRec : public TKitPixEndPoint {
public:
  explicit TKitPixEndPointRec(TKitPSP* psp);
  TKitPIXRecSolicitada RecorrenciaSolicitada;
  TKitPIXRecRevisada RecorrenciaRevisada;
  TKitPIXRecGerada RecorrenciaGerada;
  TKitPIXRecCompleta RecorrenciaCompleta;
  TKitPIXRecsConsultadas RecorrenciasConsultadas;

  bool CriarRecorrencia();                                          // POST /rec; 201
  bool RevisarRecorrencia(const QString& idRec);                    // PATCH /rec/id; 200
  bool ConsultarRecorrencia(const QString& idRec, const QString& txid = {}); // GET /rec/id[?txid=]; 200
  // GET /rec with the list query; the agreement goes to the log only.
  bool ConsultarRecorrencias(TDateTime inicio, TDateTime fim, const QString& cpfCnpj = {}, bool locationPresente = false,
                             TKitPIXStatusRecorrencia status = TKitPIXStatusRecorrencia::strNENHUM,
                             const QString& convenio = {}, int pagAtual = 0, int itensPorPagina = 0);
  // Clears the schemas; Problema stays.
  void Clear() override;
};

} // namespace kit::pix
