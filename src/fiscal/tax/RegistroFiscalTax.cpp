#include "fiscal/tax/RegistroFiscalTax.h"

#include "fiscal/tax/DTO.RT_Aliquota.h"
#include "fiscal/tax/DTO.RT_CClasstrib.h"
#include "fiscal/tax/DTO.RT_CST.h"
#include "persistence/bvRegistro.h"

namespace bv {

void RegistraEntidadesFiscalTax()
{
  RegistraArea(QStringLiteral("fiscal/tax"), {&TRT_CST::Meta, &TRT_CClasstrib::Meta, &TRT_Aliquota::Meta});
}

} // namespace bv
