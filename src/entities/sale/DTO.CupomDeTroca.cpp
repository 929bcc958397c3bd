/*
 * Maps the exchange coupon to its table and works out what it is worth. Meta() takes the
 * description and the item's amounts from the joined produto and produtovenda rows, found by
 * codvenda and sequencia together. ValorLiquido() asks QuantidadeTrocada() for the units and
 * scales the item's net value by them, so both need a coupon whose joined members are filled.
 */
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
          .prop(BV_MEMBRO(Quantidadetroca))
          .prop(BV_MEMBRO(Voltouestoque))
          .prop<&T::Descricao>("Descricao", campo("descricao", "", "p"), CampoJoinPg)
          .prop<&T::ValorTotal>("ValorTotal", campo("valortotal", "", "pv"), CampoJoinPg)
          .prop<&T::Desconto>("Desconto", campo("desconto", "", "pv"), CampoJoinPg)
          .prop<&T::Acrescimo>("Acrescimo", campo("acrescimo", "", "pv"), CampoJoinPg)
          .prop<&T::QuantidadeItem>("QuantidadeItem", campo("quantidade", "", "pv"), CampoJoinPg)
          .build();
  return m;
}

double TCupomDeTroca::QuantidadeTrocada() const
{
  // Both sides are rounded to four places, so a tiny binary difference still counts as the whole
  // item. QuantidadeItem itself is returned, which lets ValorLiquido() compare with ==.
  if (Quantidadetroca <= 0 || RoundABNT(Quantidadetroca, 4) >= RoundABNT(QuantidadeItem, 4))
    return QuantidadeItem;
  return Quantidadetroca;
}

double TCupomDeTroca::ValorLiquido() const
{
  // In the exact money type, so 10.00 - 1.50 + 0.25 is 8.75 and never 8.7499...
  const Currency liquido = Currency(ValorTotal) - Currency(Desconto) + Currency(Acrescimo);
  const double q = QuantidadeTrocada();
  // The whole item needs no division, and an item quantity of zero or less also leaves here, so it
  // never becomes the divisor below.
  if (q == QuantidadeItem || QuantidadeItem <= 0) return RoundABNT(liquido, 2).ToDouble();
  // Part of the item: its share of the net value, so one of three sugars of 16,47 is 5,49.
  return RoundABNT(liquido.ToDouble() * q / QuantidadeItem, 2);
}
