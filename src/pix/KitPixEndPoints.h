#pragma once
// The endpoints of the PIX API families a PSP carries: immediate charges ("/cob"), received PIX and
// refunds ("/pix") and recurrence locations ("/locrec"). Each operation returns true on the operation's
// success status; otherwise false with Problema filled. Arguments that break the API's patterns are
// refused before anything is sent.
#include "pix/KitPIXSchemasCob.h"
#include "pix/KitPixCD.h"

namespace kit::pix {

class TKitPixEndPointCob : public TKitPixEndPoint {
public:
  explicit TKitPixEndPointCob(TKitPSP* psp);
  TKitPIXCobsConsultadas CobsConsultadas;
  TKitPIXCobSolicitada CobSolicitada;
  TKitPIXCobGerada CobGerada;
  TKitPIXCobRevisada CobRevisada;
  TKitPIXCobCompleta CobCompleta;

  // PUT /cob/txid, or POST /cob without a txid; 201.
  bool CriarCobrancaImediata(const QString& txid);
  // PATCH /cob/txid; 200.
  bool RevisarCobrancaImediata(const QString& txid);
  // GET /cob/txid[?revisao=n]; 200.
  bool ConsultarCobrancaImediata(const QString& txid, int revisao = 0);
  // GET /cob with the list query; 200.
  bool ConsultarCobrancas(TDateTime inicio, TDateTime fim, const QString& cpfCnpj = {}, bool locationPresente = false,
                          TKitPIXStatusCobranca status = TKitPIXStatusCobranca::stcNENHUM, int pagAtual = 0,
                          int itensPorPagina = 0);
  void Clear() override;
};

class TKitPixEndPointPix : public TKitPixEndPoint {
public:
  explicit TKitPixEndPointPix(TKitPSP* psp);
  TKitPIXConsultados PixConsultados;
  TKitPIX Pix;
  TKitPIXDevolucao Devolucao;
  TKitPIXDevolucaoSolicitada DevolucaoSolicitada;

  // GET /pix/e2eid; 200.
  bool ConsultarPix(const QString& e2eid);
  // GET /pix with the list query; 200.
  bool ConsultarPixRecebidos(TDateTime inicio, TDateTime fim, const QString& txid = {}, const QString& cpfCnpj = {},
                             int pagAtual = 0, int itensPorPagina = 0);
  // PUT /pix/e2eid/devolucao/id; 201.
  bool SolicitarDevolucaoPix(const QString& e2eid, const QString& idDevolucao);
  // GET /pix/e2eid/devolucao/id; 200.
  bool ConsultarDevolucaoPix(const QString& e2eid, const QString& idDevolucao);
  void Clear() override;
};

class TKitPixEndPointLocRec : public TKitPixEndPoint {
public:
  explicit TKitPixEndPointLocRec(TKitPSP* psp);
  TKitPIXRecLocationGerada LocationGerada;
  TKitPIXRecLocation LocationCompleta;
  TKitPIXRecLocConsultadas LocationsConsultadas;

  bool CriarLocation();                 // POST /locrec; 201
  bool DesvincularLocation(int64_t id); // DELETE /locrec/id/idRec; 200
  bool ConsultarLocation(int64_t id);   // GET /locrec/id; 200
  bool ConsultarLocations(TDateTime inicio, TDateTime fim, bool idRecPresente = false, const QString& convenio = {},
                          int pagAtual = 0, int itensPorPagina = 0);
  // Clears the answers; Problema stays.
  void Clear() override;
};

} // namespace kit::pix
