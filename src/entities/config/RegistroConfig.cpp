/*
 * Hands the registry the metadata functions of the settings entities under the area "config"; they
 * go as pointers, so none of them is called in this function's own code.
 */
#include "entities/config/RegistroConfig.h"

#include "entities/config/DTO.Config.h"
#include "entities/config/DTO.Configuracao.h"
#include "entities/config/DTO.Configuracao2.h"
#include "entities/config/DTO.ConfiguracaoNfce.h"
#include "entities/config/DTO.ConfiguracaoPix.h"
#include "persistence/bvRegistro.h"

namespace bv {

void RegistraEntidadesConfig()
{
  RegistraArea(QStringLiteral("config"),
               {&TConfig::Meta, &TConfiguracao::Meta, &TConfiguracao2::Meta, &TConfiguracaoNfce::Meta,
                &TConfiguracaoPix::Meta});
}

} // namespace bv
