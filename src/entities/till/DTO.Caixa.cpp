#include "entities/till/DTO.Caixa.h"

using namespace bv;

const EntityMeta& TCaixa::Meta()
{
  static const EntityMeta& m = entity<TCaixa>("DTO.Caixa.TCaixa")
                                   .tabela("Caixa", "", "")
                                   .prop(BV_MEMBRO(Codcaixa))
                                   .prop(BV_MEMBRO(EmContigencia))
                                   .prop(BV_MEMBRO(DataHoraEntradaContigencia))
                                   .prop(BV_MEMBRO(QtdEmContigencia))
                                   .prop(BV_MEMBRO(AtualizarContigencia))
                                   .prop(BV_MEMBRO(Codmodeloserie), FKPg)
                                   .prop(BV_MEMBRO(Codvenda), formatField(15, 0))
                                   .prop(BV_MEMBRO(Status), formatField(50, 0))
                                   .prop(BV_MEMBRO(Numerocaixa), formatField(4, 0))
                                   .prop(BV_MEMBRO(Codmovimentoacumulado), FKPg)
                                   .prop(BV_MEMBRO(CodFuncionarioAberturaDia), FKPg)
                                   .prop(BV_MEMBRO(PdvComandaTouch))
                                   .prop(BV_MEMBRO(PortaPinPad))
                                   .prop(BV_MEMBRO(ImprimirComprovanteTef))
                                   .prop(BV_MEMBRO(SequenciaDiaria))
                                   .prop(BV_MEMBRO(Mp_Ativo))
                                   .prop(BV_MEMBRO(Mp_Caixa))
                                   .prop(BV_MEMBRO(Mp_Qrcode))
                                   .prop(BV_MEMBRO(AutoAtendimento))
                                   .prop(BV_MEMBRO(OperadorAberto))
                                   .prop(BV_MEMBRO(DataDiaAberto))
                                   .prop(BV_MEMBRO(ControlaCaixa))
                                   .prop(BV_MEMBRO(Restaurante))
                                   .build();
  return m;
}
