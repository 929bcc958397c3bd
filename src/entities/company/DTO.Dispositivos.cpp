#include "entities/company/DTO.Dispositivos.h"

using namespace bv;
using T = TDispositivos;

const EntityMeta& TDispositivos::Meta()
{
  static const EntityMeta& m =
      entity<T>("DTO.Dispositivos.TDispositivos")
          .tabela("dispositivos", "dispositivos", "")
          .prop(BV_MEMBRO(ID), IgnorePg | PKMy | AutoIncMy)
          .prop(BV_MEMBRO(Coddispositivos), PKPg | PKMy)
          .prop(BV_MEMBRO(Imei), formatField(200, 0))
          .prop(BV_MEMBRO(Ativo))
          .prop<&T::Codmovimentoacumulado>("Codmovimentoacumulado",
                                           campo("codmovimentoacumulado", "abertura_id"), FKPg | FKMy)
          .prop(BV_MEMBRO(Controlacaixa))
          .prop(BV_MEMBRO(Ns), formatField(100, 0))
          .prop(BV_MEMBRO(Created_at))
          .prop(BV_MEMBRO(Updated_at))
          .prop(BV_MEMBRO(Empresa_Id), IgnorePg | PKMy)
          .prop(BV_MEMBRO(ModalidadeApp))
          .prop(BV_MEMBRO(CodCaixa), IgnoreMy | FKPg)
          .prop(BV_MEMBRO(Online), IgnoreMy)
          .prop(BV_MEMBRO(UsaTerminalRecebimento), IgnoreMy)
          .prop(BV_MEMBRO(ImprimirNoTerminalRecebimento), IgnoreMy)
          .prop(BV_MEMBRO(CodDispositivoTr), IgnoreMy | FKPg)
          .prop(BV_MEMBRO(Wsv2), IgnoreMy)
          .prop<&T::ImeiTerminalRecebimento>("ImeiTerminalRecebimento",
                                             campo("imei_terminal_recebimento", "imei_terminal_recebimento"),
                                             IgnorePg | IgnoreMy)
          .prop<&T::AutoatendimentoModalidade>(
              "AutoatendimentoModalidade", campo("autoatendimento_modalidade", "autoatendimento_modalidade"),
              formatField(20, 0))
          .prop<&T::AutoatendimentoDestino>("AutoatendimentoDestino",
                                            campo("autoatendimento_destino", "autoatendimento_destino"),
                                            formatField(20, 0))
          .prop<&T::AutoatendimentoPerguntaConsumo>(
              "AutoatendimentoPerguntaConsumo",
              campo("autoatendimento_pergunta_consumo", "autoatendimento_pergunta_consumo"))
          .prop<&T::AutoatendimentoPedeCpf>("AutoatendimentoPedeCpf",
                                            campo("autoatendimento_pede_cpf", "autoatendimento_pede_cpf"))
          .prop<&T::AppCardapiodigitalModalidade>(
              "AppCardapiodigitalModalidade",
              campo("app_cardapiodigital_modalidade", "app_cardapiodigital_modalidade"), IgnoreMy,
              formatField(30, 0))
          .build();
  return m;
}
