/*
 * Lists the metadata of the sale area's five entities under the name "sale"; an entity left out of
 * this list is not registered here.
 */
#include "entities/sale/RegistroSale.h"

#include "entities/sale/DTO.CupomDeTroca.h"
#include "entities/sale/DTO.PgtoVenda.h"
#include "entities/sale/DTO.ProdutoVenda.h"
#include "entities/sale/DTO.VTribProdutoPdv.h"
#include "entities/sale/DTO.Venda.h"
#include "persistence/bvRegistro.h"

namespace bv {

void RegistraEntidadesSale()
{
  RegistraArea(QStringLiteral("sale"),
               {&TVenda::Meta, &TProdutoVenda::Meta, &TVTribProdutoPdv::Meta, &TPgtoVenda::Meta, &TCupomDeTroca::Meta});
}

} // namespace bv
