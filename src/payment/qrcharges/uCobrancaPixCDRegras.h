#pragma once
// The rules of the PIX charge window (TFCobrancaPixCD): one flow at a time, a charge (create, show the QR
// code, query until paid, cancelled, removed or out of queries) or a refund (request, query until done or
// refused). The window maps the state below to its controls and starts the timers it asks for.
#include "entities/config/DTO.ConfiguracaoPix.h"
#include "payment/qrcharges/uDMPixCD.h"
#include "pix/KitPIXSchemasBase.h"
#include "tef/DTO.RespostaTEF.h"

#include <cstdint>
#include <functional>
#include <memory>

struct TFluxoPgtoPixCD {
  QString TxID;
  QString E2E;
  QString QRCode;
  double Total = 0;
  kit::pix::TKitPIXStatusCobranca StatusCobranca = kit::pix::TKitPIXStatusCobranca::stcNENHUM;
  kit::pix::TKitPIXStatusDevolucao StatusDevolucao = kit::pix::TKitPIXStatusDevolucao::stdNENHUM;
  bool EmErro = false;
  int QtdConsultas = 0;
};

class TCobrancaPixCD {
public:
  // Colours of the status line (0xRRGGBB); kCorRealce: the system's highlight colour.
  static constexpr uint32_t kCorRealce = 0xFF000000u;
  static constexpr uint32_t kVermelho = 0xFF0000u;
  static constexpr int kMaxConsultas = 36;

  explicit TCobrancaPixCD(TDMPixCD& DM);

  // Set by the caller before each flow.
  const TConfiguracaoPix* Config = nullptr;
  double ValorOperacao = 0;
  bool Devolucao = false;
  QString E2EDevolucao;
  // The window's pause of a second after a cancellation or a refund request; empty: no pause.
  std::function<void(int Ms)> Espera;
  // The window's painting of the status line, at once, each time the flow sets it; empty: none.
  std::function<void()> AoMostrarStatus;
  // The window's painting of the charge's QR code and the cancel hint, at once, before the first query;
  // empty: none.
  std::function<void()> AoMostrarQr;

  // What the window shows.
  TFluxoPgtoPixCD fFluxoDados;
  QString Status;
  uint32_t CorStatus = kCorRealce;
  bool FPodeCancelar = false;
  bool QrVisivel = false;
  int Progresso = -1; // the bar of the timed queries: -1 hidden, else 1..36 of 36
  // What the window must start; it clears them once started.
  bool IniciarTimerPagto = false;
  bool IniciarTimerDevolucao = false;
  bool Encerrar = false;

  // What the operator reads of a provider's problem: its title and detail as sentences, one a line, any
  // secret masked (the status alone when it gave neither).
  static QString TextoProblema(const kit::pix::TKitPIXProblema& p);

  void ReiniciarFluxo();
  // The start timer: a new result record, then the charge or the refund.
  void IniciaFluxo();
  // The timed charge query and the timed refund query.
  void ConsultaPagtoTimer();
  void ConsultaDevolucaoTimer();
  // Esc or a click: cancels the charge while that is offered (never during a refund).
  void Cancelar();
  // Whether Esc cancels now: a charge whose QR code is shown and not yet ended.
  bool CancelamentoPossivel() const;

  TRespostaTEF* RespostaTEF() const { return resposta_.get(); }
  // The result record of the flow, handed over (empty when no flow started).
  std::unique_ptr<TRespostaTEF> TomaResposta() { return std::move(resposta_); }

private:
  void IniciarCobranca();
  void IniciarDevolucao();
  void ConsultarCobranca();
  void ConsultarDevolucao();
  void CancelarCobranca();
  void AtualizaStatus(kit::pix::TKitPIXStatusCobranca c, kit::pix::TKitPIXStatusDevolucao d);
  void MostraStatus(const QString& Texto, uint32_t Cor);
  void HabilitaCancelamento(bool v) { FPodeCancelar = v; }
  // The bar at query n of 36; a later query leaves it full.
  void MostraProgresso(int n)
  {
    if (n <= kMaxConsultas) Progresso = n;
  }
  void AgendarEncerramento() { Encerrar = true; }
  void Falha(const QString& Texto);
  void Pausa(int ms) const
  {
    if (Espera) Espera(ms);
  }
  kit::pix::TKitPSP& Psp() const;

  TDMPixCD& dm_;
  std::unique_ptr<TRespostaTEF> resposta_;
};
