/*
 * Hands the six record descriptions of this area to the registry under the name "product".
 */
#include "entities/product/RegistroProduct.h"

#include "entities/product/DTO.Cfop.h"
#include "entities/product/DTO.CodigoBarra.h"
#include "entities/product/DTO.LoteProdutoVendaNF.h"
#include "entities/product/DTO.Produto.h"
#include "entities/product/DTO.ProdutoGrupoAdicionais.h"
#include "entities/product/DTO.SaldoProduto.h"
#include "persistence/bvRegistro.h"

namespace bv {

void RegistraEntidadesProduct()
{
  // The addresses of the Meta functions are passed, not their results; a new record of this area
  // needs its own entry here.
  RegistraArea(QStringLiteral("product"), {&TProduto::Meta, &TCodigoBarra::Meta, &TSaldoProduto::Meta, &TCfop::Meta,
                                            &TLoteProdutoVendaNF::Meta, &TProdutoGrupoAdicionais::Meta});
}

} // namespace bv
