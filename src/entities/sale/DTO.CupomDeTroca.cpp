#include "entities/sale/DTO.CupomDeTroca.h"

#include "platform/rtl/BrFormat.h"

using namespace bv;
using T = TCupomDeTroca;

namespace {
Campo C(const char* pg, const char* alias)
{
  return campo(QString::fromLatin1(pg), QString(), QString::fromLatin1(alias));
}
} // namespace

const EntityMeta& TCupomDeTroca::Meta()
{
  static const EntityMeta& m =
      entity<T>("DTO.CupomDeTroca.TCupomDeTroca")
          .tabela("cupomdetroca", "", "c")
          .relacionamentoPg(" inner join produtovenda pv on pv.sequencia = c.sequencia and pv.codvenda = "
                            "c.codvenda  inner join produto p on p.codproduto = pv.codproduto ")
          .prop<&T::Codcupomdetroca>("Codcupomdetroca", C("codcupomdetroca", "c"), PKPg)
          .prop<&T::Codvenda>("Codvenda", C("codvenda", "c"))
          .prop<&T::Cpfcupomdetroca>("Cpfcupomdetroca", C("cpfcupomdetroca", "c"), formatField(18, 0))
          .prop<&T::Data>("Data", C("data", "c"))
          .prop<&T::Status>("Status", C("status", "c"), formatField(40, 0))
          .prop<&T::Codpgtomovimentoecf>("Codpgtomovimentoecf", C("codpgtomovimentoecf", "c"))
          .prop<&T::Codproduto>("Codproduto", C("codproduto", "c"))
          .prop<&T::Sequencia>("Sequencia", C("sequencia", "c"))
          .prop<&T::Descricao>("Descricao", C("descricao", "p"), CampoJoinPg)
          .prop<&T::ValorTotal>("ValorTotal", C("valortotal", "pv"), CampoJoinPg)
          .prop<&T::Desconto>("Desconto", C("desconto", "pv"), CampoJoinPg)
          .prop<&T::Acrescimo>("Acrescimo", C("acrescimo", "pv"), CampoJoinPg)
          .build();
  return m;
}

double TCupomDeTroca::ValorLiquido() const
{
  // In the exact money type, so 10.00 - 1.50 + 0.25 is 8.75 and never 8.7499...
  return RoundABNT(Currency(ValorTotal) - Currency(Desconto) + Currency(Acrescimo), 2).ToDouble();
}
