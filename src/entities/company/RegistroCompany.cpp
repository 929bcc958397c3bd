#include "entities/company/RegistroCompany.h"

#include "entities/company/DTO.ModeloSerie.h"
#include "persistence/bvRegistro.h"

namespace bv {

void RegistraEntidadesCompany()
{
  RegistraArea(QStringLiteral("company"), {&TModeloSerie::Meta});
}

} // namespace bv
