#pragma once
// The wiring below the till as the program runs it, for tests of the sale routines and the till's
// windows: the frame's hooks and the till and payment records with the sale hooks they answer; with LigaRegistros,
// every record below the till; with LigaCaixa, the till's sale routines too. The log sink stays the tests'.
#include "entities/company/RegistroCompany.h"
#include "entities/config/RegistroConfig.h"
#include "entities/nfce/RegistroNfce.h"
#include "entities/order/RegistroOrder.h"
#include "entities/product/RegistroProduct.h"
#include "entities/production/RegistroProduction.h"
#include "entities/sale/RegistroSale.h"
#include "entities/till/bvLigacaoVenda.h"
#include "fiscal/tax/RegistroFiscalTax.h"
#include "frame/bvLigacaoFrame.h"
#include "payment/records/bvLigacaoPaymentRecords.h"
#include "platform/rtl/bvLog.h"
#include "till/bvLigacaoTill.h"

namespace bvtest {

inline void LigaVendaAoCaixa()
{
  bv::TDestinoLog* destino = bv::DestinoLog();
  bv::LigaFrame();
  bv::LigaVendaAoCaixa();
  bv::LigaPaymentRecords();
  bv::InstalaDestinoLog(destino);
}

// The program start's wiring of the records below the till, in its order.
inline void LigaRegistros()
{
  bv::RegistraEntidadesConfig();
  bv::RegistraEntidadesCompany();
  bv::RegistraEntidadesProduct();
  bv::RegistraEntidadesProduction();
  bv::RegistraEntidadesFiscalTax();
  bv::RegistraEntidadesOrder();
  bv::RegistraEntidadesSale();
  LigaVendaAoCaixa();
  bv::LigaPaymentRecords();
  bv::RegistraEntidadesNfce();
}

// ... and the till's sale routines.
inline void LigaCaixa()
{
  LigaRegistros();
  bv::LigaTill();
}

} // namespace bvtest
