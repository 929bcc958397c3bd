#include "entities/company/RegistroCompany.h"

#include "entities/company/DTO.Cliente.h"
#include "entities/company/DTO.Dispositivos.h"
#include "entities/company/DTO.Emitente.h"
#include "entities/company/DTO.EmitenteDFe.h"
#include "entities/company/DTO.Funcionario.h"
#include "entities/company/DTO.ModeloSerie.h"
#include "persistence/bvRegistro.h"

namespace bv {

void RegistraEntidadesCompany()
{
  RegistraArea(QStringLiteral("company"), {&TModeloSerie::Meta, &TEmitente::Meta, &TEmitenteDFe::Meta,
                                           &TFuncionario::Meta, &TCliente::Meta, &TDispositivos::Meta});
}

} // namespace bv
