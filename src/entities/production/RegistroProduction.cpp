/*
 * Registers the mappings of five production and purchase records under the area name "production";
 * a new record needs its Meta in this list to be registered with them.
 */
#include "entities/production/RegistroProduction.h"

#include "entities/production/DTO.OrdemProducaoProduto.h"
#include "entities/production/DTO.Producao.h"
#include "entities/production/DTO.ProducaoProduto.h"
#include "entities/production/DTO.ProdutoCompra.h"
#include "entities/production/DTO.ProdutoOrigemFinal.h"
#include "persistence/bvRegistro.h"

namespace bv {

void RegistraEntidadesProduction()
{
  RegistraArea(QStringLiteral("production"),
               {&TProdutoOrigemFinal::Meta, &TProducao::Meta, &TProducaoProduto::Meta, &TProdutoCompra::Meta,
                &TOrdemProducaoProduto::Meta});
}

} // namespace bv
