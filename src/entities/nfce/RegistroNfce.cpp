/*
 * Hands the Meta functions of both NFC-e entities to the registry as area "nfce".
 */
#include "entities/nfce/RegistroNfce.h"

#include "entities/nfce/DTO.NFce.h"
#include "entities/nfce/DTO.XmlVenda.h"
#include "persistence/bvRegistro.h"

namespace bv {

void RegistraEntidadesNfce()
{
  RegistraArea(QStringLiteral("nfce"), {&TNFce::Meta, &TXmlVenda::Meta});
}

} // namespace bv
