#include "entities/sale/DTO.VTribProdutoPdv.h"

using namespace bv;

const EntityMeta& TVTribProdutoPdv::Meta()
{
  static const EntityMeta& m = entity<TVTribProdutoPdv>("DTO.VTribProdutoPdv.TVTribProdutoPdv")
                                   .tabela("vtribprodutopdv", "", "tp")
                                   .relacionamentoPg(" left join lateral (select i.codibpt, i.aliqnacional from "
                                                     "ibpt i where i.ncm = tp.ncm limit 1) ib on true ")
                                   .prop(BV_MEMBRO(Codproduto))
                                   .prop(BV_MEMBRO(Cstcsosn))
                                   .prop(BV_MEMBRO(Aliquotaicms))
                                   .prop(BV_MEMBRO(Codcfopsaida))
                                   .prop(BV_MEMBRO(Ncm))
                                   .prop(BV_MEMBRO(Cti))
                                   .prop(BV_MEMBRO(Cest))
                                   .prop(BV_MEMBRO(Ncmcorreto))
                                   .prop(BV_MEMBRO(ContingenciaForcada))
                                   .prop(BV_MEMBRO(UnidadeMedida))
                                   .prop(BV_MEMBRO(CClassTrib_Nfce))
                                   .prop<&TVTribProdutoPdv::Codibpt>(
                                       "Codibpt", campo(QStringLiteral("codibpt"), QString(), QStringLiteral("ib")),
                                       CampoJoinPg)
                                   .prop<&TVTribProdutoPdv::AliqNacionalIbpt>(
                                       "AliqNacionalIbpt",
                                       campo(QStringLiteral("aliqnacional"), QString(), QStringLiteral("ib")),
                                       CampoJoinPg)
                                   .build();
  return m;
}
