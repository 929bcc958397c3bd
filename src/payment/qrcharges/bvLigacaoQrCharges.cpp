/*
 * Points two hooks at NewPixCD and CobrarMercadoPago, so callers reach them without including
 * their headers.
 */
#include "payment/qrcharges/bvLigacaoQrCharges.h"

#include "frame/bvGanchos.h"
#include "payment/qrcharges/uCobrancaMercadoPagoRegras.h"
#include "payment/qrcharges/uPixCD.h"
#include "payment/road/bvGanchosPagamento.h"

void bv::LigaQrCharges()
{
  bv::ganchos::NewPixCD = &NewPixCD;
  bv::pagamento::ganchos::CobrarMercadoPago = &CobrarMercadoPago;
}
