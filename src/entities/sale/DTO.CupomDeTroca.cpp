#include "entities/sale/DTO.CupomDeTroca.h"

#include "platform/rtl/BrFormat.h"

using namespace bv;
using T = TCupomDeTroca;

const EntityMeta& TCupomDeTroca::Meta()
{
  static const EntityMeta& m =
      entity<T>("DTO.CupomDeTroca.TCupomDeTroca")
          .tabela("cupomdetroca", "", "c")
          .relacionamentoPg(" inner join produtovenda pv on pv.sequencia = c.sequencia and pv.codvenda = "
                            "c.codvenda  inner join produto p on p.codproduto = pv.codproduto ")
          .prop(BV_MEMBRO(Codcupomdetroca), PKPg)
          .prop(BV_MEMBRO(Codvenda))
          .prop(BV_MEMBRO(Cpfcupomdetroca), formatField(18, 0))
          .prop(BV_MEMBRO(Data))
          .prop(BV_MEMBRO(Status), formatField(40, 0))
          .prop(BV_MEMBRO(Codpgtomovimentoecf))
          .prop(BV_MEMBRO(Codproduto))
          .prop(BV_MEMBRO(Sequencia))
          .prop<&T::Descricao>("Descricao", campo("descricao", "", "p"), CampoJoinPg)
          .prop<&T::ValorTotal>("ValorTotal", campo("valortotal", "", "pv"), CampoJoinPg)
          .prop<&T::Desconto>("Desconto", campo("desconto", "", "pv"), CampoJoinPg)
          .prop<&T::Acrescimo>("Acrescimo", campo("acrescimo", "", "pv"), CampoJoinPg)
          .build();
  return m;
}

double TCupomDeTroca::ValorLiquido() const
{
  // In the exact money type, so 10.00 - 1.50 + 0.25 is 8.75 and never 8.7499...
  return RoundABNT(Currency(ValorTotal) - Currency(Desconto) + Currency(Acrescimo), 2).ToDouble();
}
