#include "payment/qrcharges/bvLigacaoQrCharges.h"

#include "frame/bvGanchos.h"
#include "payment/qrcharges/uPixCD.h"

void bv::LigaQrCharges()
{
  bv::ganchos::NewPixCD = &NewPixCD;
}
