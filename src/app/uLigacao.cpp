#include "app/uLigacao.h"

#include "backoffice/reports/bvLigacaoBackofficeReports.h"
#include "backoffice/reports/ui/bvLigacaoBackofficeReportsUi.h"
#include "backoffice/ui/bvLigacaoBackofficeUi.h"
#include "dashboard/bvLigacaoDashboard.h"
#include "devices/ui/bvLigacaoDevicesUi.h"
#include "entities/company/RegistroCompany.h"
#include "entities/config/RegistroConfig.h"
#include "entities/nfce/RegistroNfce.h"
#include "entities/order/RegistroOrder.h"
#include "entities/product/RegistroProduct.h"
#include "entities/production/RegistroProduction.h"
#include "entities/sale/RegistroSale.h"
#include "entities/till/bvLigacaoVenda.h"
#include "fiscal/tax/RegistroFiscalTax.h"
#include "frame/bvGanchos.h"
#include "frame/bvLigacaoFrame.h"
#include "frame/uFuncoesUteis.h"
#include "frame/ui/bvLigacaoFrameUi.h"
#include "kiosk/bvLigacaoKiosk.h"
#include "kiosk/ui/bvLigacaoKioskUi.h"
#include "maintenance/bvLigacaoMaintenance.h"
#include "maintenance/ui/bvLigacaoMaintenanceUi.h"
#include "payment/promotions/ui/bvLigacaoPromotionsUi.h"
#include "payment/qrcharges/bvLigacaoQrCharges.h"
#include "payment/qrcharges/ui/bvLigacaoQrChargesUi.h"
#include "payment/receivables/bvLigacaoReceivables.h"
#include "payment/receivables/ui/bvLigacaoReceivablesUi.h"
#include "payment/records/bvLigacaoPaymentRecords.h"
#include "payment/road/bvLigacaoPaymentRoad.h"
#include "payment/road/ui/bvLigacaoPaymentRoadUi.h"
#include "pharmacy/bvLigacaoPharmacy.h"
#include "pharmacy/ui/bvLigacaoPharmacyUi.h"
#include "platform/os/bvRecursoVersao.h"
#include "platform/ui/bvJanelasPedidas.h"
#include "tables/dialogs/ui/bvLigacaoTablesDialogsUi.h"
#include "tables/import/bvLigacaoTablesImport.h"
#include "tables/import/ui/bvLigacaoTablesImportUi.h"
#include "tables/orderroute/bvLigacaoTablesOrderRoute.h"
#include "tables/orderroute/ui/bvLigacaoTablesOrderRouteUi.h"
#include "tables/touch/ui/bvLigacaoTablesTouchUi.h"
#include "tef/RegistroTef.h"
#include "tef/pdv/bvLigacaoTefPdv.h"
#include "tef/ui/bvLigacaoTefUi.h"
#include "till/bvLigacaoTill.h"
#include "till/reports/bvLigacaoTillReports.h"
#include "till/reports/ui/bvLigacaoTillReportsUi.h"
#include "till/ui/bvLigacaoTillUi.h"

#ifndef BV_VERSAO
#define BV_VERSAO "0"
#endif

// The program's version resource: what the update service is asked about and what the sales carry.
BV_RECURSO_VERSAO("Brivant", "TaliscopePDV", BV_VERSAO, "TaliscopePDV", "TaliscopePDV");

namespace bv::app {

void LigaSubsistemas()
{
  // Lower subsystems first; a records-only folder's wiring routine is its registration.
  bv::RegistraEntidadesConfig();
  bv::RegistraEntidadesCompany();
  bv::RegistraEntidadesProduct();
  bv::RegistraEntidadesProduction();
  bv::RegistraEntidadesFiscalTax();
  bv::RegistraEntidadesOrder();
  bv::RegistraEntidadesSale();
  bv::LigaVendaAoCaixa();
  bv::LigaPaymentRecords();
  bv::RegistraEntidadesNfce();
  bv::RegistraEntidadesTef();
  bv::LigaFrame();
  bv::LigaDashboard();
  bv::LigaFrameUi();
  bv::LigaMaintenance();
  bv::LigaMaintenanceUi();
  bv::LigaTill();
  bv::LigaTefPdv();
  bv::LigaTefUi();
  bv::LigaTillUi();
  bv::LigaPromotionsUi();
  bv::LigaTillReports();
  bv::LigaTillReportsUi();
  bv::LigaPaymentRoad();
  bv::LigaPaymentRoadUi();
  bv::LigaBackofficeUi();
  bv::LigaBackofficeReports();
  bv::LigaBackofficeReportsUi();
  bv::LigaPharmacy();
  bv::LigaPharmacyUi();
  bv::LigaReceivables();
  bv::LigaReceivablesUi();
  bv::LigaQrCharges();
  bv::LigaQrChargesUi();
  bv::LigaTablesImport();
  bv::LigaTablesImportUi();
  bv::LigaTablesOrderRoute();
  bv::LigaTablesOrderRouteUi();
  bv::LigaTablesDialogsUi();
  bv::LigaTablesTouchUi();
  bv::LigaDevicesUi();
  bv::LigaKiosk();
  bv::LigaKioskUi();

}

namespace {

QStringList Relata(const QStringList& nomes, const QString& prefixo)
{
  for (const QString& nome : nomes) {
    const QString texto = prefixo + nome;
    qCritical("%s", qUtf8Printable(texto));
    TFuncoesUteis::RegistraLogSemFalha(QString(), QStringLiteral("VerificaGanchos"), texto);
  }
  return nomes;
}

} // namespace

QStringList VerificaGanchos()
{
  return Relata(bv::GanchosVazios(), QStringLiteral("Gancho não preenchido pelo programa: "));
}

QStringList VerificaJanelas()
{
  return Relata(bv::ui::JanelasSemTratador(), QStringLiteral("Janela sem tratador no programa: "));
}

} // namespace bv::app
