#pragma once
// The rules of the Mercado Pago charge window (TFCobrancaMercadoPago): an order of the line's amount placed
// on the till's point of sale, polled until it leaves the point of sale, cancelled on Esc. Paid only when
// the order left while the payment was awaited and a payment of it (by its external reference) was
// approved. The window maps the state below to its controls and starts the timers it asks for.
#include "payment/qrcharges/ubvMercadoPago.h"

#include <cstdint>

class TCobrancaMercadoPago {
public:
  static constexpr uint32_t kPreto = 0x000000u;
  static constexpr uint32_t kVermelho = 0xFF0000u;

  TbvMercadoPago bvMercadoPago;
  TMP_Ordem OrdemEnviar;
  int CodCaixa = 0;
  int CodPgto = 0;
  double ValorReceber = 0;

  bool Sucesso = false;
  QString Status;
  uint32_t CorStatus = kPreto;
  bool PodeCancelar = false;
  bool QrVisivel = false;
  // What the window must start; it clears them once started.
  bool IniciarTimerPagto = false;
  bool IniciarTimerCancelamento = false;
  bool Encerrar = false;

  // The window is shown: the stored set-up of the shop and the till read.
  void Mostra();
  // The start timer: the order sent.
  void IniciaFluxo();
  void ConsultaPagtoTimer();
  void ConsultaCancelamentoTimer();
  // Esc or a click while the payment is awaited: the order deleted.
  void Cancelar();

  void MontarOrdem();

private:
  // The till's QR picture shown or hidden (the window loads it once).
  void ExibirQrCode() { QrVisivel = true; }
  void OcultarQrCode() { QrVisivel = false; }
  void SolicitarCancelamento();
  void MostraStatus(const QString& Texto, uint32_t Cor)
  {
    Status = Texto;
    CorStatus = Cor;
  }
  void Termina(bool Pago, const QString& Texto, uint32_t Cor);
  void FalhaComunicacao(const std::exception& e);
  // The API's message; Padrao when it came empty (a refusal is never shown without a word).
  void Recusado(const QString& Padrao);
};

// Shows the charge window for one payment line; true only when it ended paid.
bool CobrarMercadoPago(int CodCaixa, int CodPgto, double ValorReceber);
