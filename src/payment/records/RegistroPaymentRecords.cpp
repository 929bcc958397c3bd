#include "payment/records/RegistroPaymentRecords.h"

#include "payment/records/DTO.FormaPagamento.h"
#include "persistence/bvRegistro.h"

namespace bv {

void RegistraEntidadesPaymentRecords()
{
  RegistraArea(QStringLiteral("payment/records"), {&TFormaPagamento::Meta});
}

} // namespace bv
