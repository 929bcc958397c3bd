#pragma once
// The due-date charge endpoint ("/cobv") and the three webhook endpoints ("/webhook", "/webhookrec",
// "/webhookcobr") every PSP carries. Each operation returns true on the operation's success status;
// otherwise false with Problema filled. Arguments that break the API's rules are refused before
// anything is sent.
#include "pix/KitPIXSchemasCobV.h"
#include "pix/KitPIXSchemasWebhook.h"
#include "pix/KitPixCD.h"

namespace kit::pix {

class TKitPixEndPointCobV : public TKitPixEndPoint {
public:
  explicit TKitPixEndPointCobV(TKitPSP* psp);
  TKitPIXCobVSolicitada CobVSolicitada;
  TKitPIXCobVRevisada CobVRevisada;
  TKitPIXCobVGerada CobVGerada;
  TKitPIXCobVCompleta CobVCompleta;
  TKitPIXCobsVConsultadas CobsVConsultadas;

  bool CriarCobranca(const QString& txid);                 // PUT /cobv/txid; 201
  bool RevisarCobranca(const QString& txid);               // PATCH /cobv/txid; 200
  bool ConsultarCobranca(const QString& txid, int revisao = 0); // GET /cobv/txid[?revisao=n]; 200
  bool ConsultarCobrancas(TDateTime inicio, TDateTime fim, const QString& cpfCnpj = {}, bool locationPresente = false,
                          TKitPIXStatusCobranca status = TKitPIXStatusCobranca::stcNENHUM, int pagAtual = 0,
                          int itensPorPagina = 0);
  void Clear() override;
};

class TKitPixEndPointWebhook : public TKitPixEndPoint {
public:
  explicit TKitPixEndPointWebhook(TKitPSP* psp);
  TKitPIXWebhookRequest WebhookSolicitado;
  TKitPIXWebhookCobResponse WebhookConsultado;
  TKitPIXWebhookConsultados WebhooksConsultados;

  bool ConfigurarWebhook(const QString& chave); // PUT /webhook/chave; 200
  bool ConsultarWebhook(const QString& chave);  // GET /webhook/chave; 200
  bool CancelarWebhook(const QString& chave);   // DELETE /webhook/chave; 204
  bool ConsultarWebhooks(TDateTime inicio, TDateTime fim, int pagAtual = 0, int itensPorPagina = 0);
  void Clear() override;
};

class TKitPixEndPointWebhookRec : public TKitPixEndPoint {
public:
  explicit TKitPixEndPointWebhookRec(TKitPSP* psp);
  TKitPIXWebhookRequest WebhookRecSolicitado;
  TKitPIXWebhookResponse WebhookRecConsultado;

  bool ConfigurarWebhookRec(); // PUT /webhookrec/<the PSP's key>; 200
  bool ConsultarWebhookRec();  // GET /webhookrec; 200
  bool CancelarWebhookRec();   // DELETE /webhookrec; 204
  void Clear() override;
};

class TKitPixEndPointWebhookCobR : public TKitPixEndPoint {
public:
  explicit TKitPixEndPointWebhookCobR(TKitPSP* psp);
  TKitPIXWebhookRequest WebhookCobRSolicitado;
  TKitPIXWebhookResponse WebhookCobRConsultado;

  // All on /webhookcobr/<the PSP's key>: PUT 200, GET 200, DELETE 204.
  bool ConfigurarWebhookCobR();
  bool ConsultarWebhookCobR();
  bool CancelarWebhookCobR();
  void Clear() override;
};

} // namespace kit::pix
