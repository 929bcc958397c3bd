#include "entities/product/DTO.LoteProdutoVendaNF.h"

using namespace bv;
using T = TLoteProdutoVendaNF;

namespace {
Campo C(const char* pg, const char* alias = "lpv")
{
  return campo(QString::fromLatin1(pg), {}, QString::fromLatin1(alias));
}
} // namespace

// The batch register's columns are joined, so they are never written to the sold-batch row.
const EntityMeta& TLoteProdutoVendaNF::Meta()
{
  static const EntityMeta& m =
      entity<T>("DTO.LoteProdutoVendaNF.TLoteProdutoVendaNF")
          .tabela("loteprodutovendanf", "", "lpv")
          .relacionamentoPg(" inner join loteproduto lp on lp.codloteproduto=lpv.codloteproduto ")
          .prop<&T::Codloteprodutovendanf>("Codloteprodutovendanf", C("codloteprodutovendanf"),
                                           PKPg | AutoIncPG)
          .prop<&T::Codproduto>("Codproduto", C("codproduto"), FKPg)
          .prop<&T::Codloteproduto>("Codloteproduto", C("codloteproduto"), FKPg)
          .prop<&T::Sequenciaprodutovenda>("Sequenciaprodutovenda", C("sequenciaprodutovenda"), FKPg)
          .prop<&T::Codvenda>("Codvenda", C("codvenda"), FKPg)
          .prop<&T::Qlote>("Qlote", C("qlote"))
          .prop<&T::Cancelado>("Cancelado", C("cancelado"))
          .prop<&T::Numerolote>("Numerolote", C("numerolote", "lp"), formatField(30, 0), CampoJoinPg)
          .prop<&T::Datacompra>("Datacompra", C("datacompra", "lp"), CampoJoinPg)
          .prop<&T::Datavalidade>("Datavalidade", C("datavalidade", "lp"), CampoJoinPg)
          .prop<&T::Codigoagregacao>("Codigoagregacao", C("codigoagregacao", "lp"), formatField(20, 0),
                                     CampoJoinPg)
          .build();
  return m;
}
