#include "tef/DTO.ParcelasTef.h"

#include "tef/KitTEFComum.h"

using namespace bv;

const EntityMeta& TParcelasTef::Meta()
{
  static const EntityMeta& m = entity<TParcelasTef>("DTO.ParcelasTef.TParcelasTef")
                                   .tabela("parcelastef", "", "p")
                                   .prop(BV_MEMBRO(Codparcelastef), PKPg)
                                   .prop(BV_MEMBRO(Codrespostatef), FKPg)
                                   .prop(BV_MEMBRO(Vencimento))
                                   .prop(BV_MEMBRO(Valor))
                                   .prop(BV_MEMBRO(Nsuparcela))
                                   .build();
  return m;
}

void TParcelasTef::FromKitTEFRespParcela(const tef::TKitTEFRespParcela& p)
{
  Vencimento = p.Vencimento;
  Valor = p.Valor;
  Nsuparcela = p.NSUParcela;
}
