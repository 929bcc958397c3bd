#include "payment/records/RegistroPaymentRecords.h"

#include "payment/records/DTO.Cheque.h"
#include "payment/records/DTO.FormaPagamento.h"
#include "payment/records/DTO.RecargaCelular.h"
#include "persistence/bvRegistro.h"

namespace bv {

void RegistraEntidadesPaymentRecords()
{
  RegistraArea(QStringLiteral("payment/records"), {&TFormaPagamento::Meta, &TCheque::Meta, &TRecargaCelular::Meta});
}

} // namespace bv
