/*
 * Maps TNFce to the table nfce through one metadata object: Meta() names the table, its key, the
 * link to the sale and each column. Building is chained and ends in build(), whose result is kept
 * for the rest of the run. RegistraEntidadesNfce passes the address of Meta to the registry, so
 * the mapping is stated here alone.
 */
#include "entities/nfce/DTO.NFce.h"

using namespace bv;

// The static local is built on the first call, once even with several threads, and later calls
// return the same object. A member added to the class needs its own prop line here to be mapped.
const EntityMeta& TNFce::Meta()
{
  static const EntityMeta& m = entity<TNFce>("DTO.NFce.TNFce")
                                   .tabela("nfce", "", "n")
                                   .prop(BV_MEMBRO(Codnfce), PKPg | AutoIncPG)
                                   .prop(BV_MEMBRO(Codvenda), FKPg)
                                   .prop(BV_MEMBRO(Nprot), formatField(20, 0))
                                   .prop(BV_MEMBRO(Recibo), formatField(20, 0))
                                   .prop(BV_MEMBRO(Chnfe), formatField(44, 0))
                                   .prop(BV_MEMBRO(Status), formatField(20, 0))
                                   .prop(BV_MEMBRO(Cstat), formatField(5, 0))
                                   .prop(BV_MEMBRO(Xmotivo), formatField(255, 0))
                                   .prop(BV_MEMBRO(Dhrecibo))
                                   .prop(BV_MEMBRO(Dthoraretransmissao))
                                   .prop(BV_MEMBRO(Datanfce))
                                   .prop(BV_MEMBRO(Statusanterior), formatField(20, 0))
                                   .prop(BV_MEMBRO(Naoconfirmada))
                                   .prop(BV_MEMBRO(Xmotivoanterior), formatField(255, 0))
                                   .prop(BV_MEMBRO(Cont_dhcont))
                                   .prop(BV_MEMBRO(Cont_xjust), formatField(50, 0))
                                   .prop(BV_MEMBRO(Cont_iddest), formatField(15, 0))
                                   .prop(BV_MEMBRO(Cont_tpemis), formatField(15, 0))
                                   .prop(BV_MEMBRO(Cont_finnfe), formatField(13, 0))
                                   .prop(BV_MEMBRO(Cont_indfinal), formatField(20, 0))
                                   .prop(BV_MEMBRO(Cont_indpres), formatField(12, 0))
                                   .build();
  return m;
}
