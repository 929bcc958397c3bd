#include "entities/order/DTO.PagamentoParcial.h"

using namespace bv;
using T = TPagamentoParcial;

const EntityMeta& TPagamentoParcial::Meta()
{
  static const EntityMeta& m =
      entity<T>("DTO.PagamentoParcial.TPagamentoParcial")
          .tabela("pagamentoparcial", "pagamentos", "p")
          .relacionamentoPg(" inner join formapagamento fp on fp.codformapagamento = p.codformapagamento ")
          .prop<&T::Codpagamentoparcial>("Codpagamentoparcial", campo("codpagamentoparcial", "id"),
                                         PKPg | PKMy | AutoIncMy)
          .prop<&T::Codpedido>("Codpedido", campo("codpedido", "", "p"), FKPg | IgnoreMy)
          .prop<&T::Codformapagamento>("Codformapagamento",
                                       campo("codformapagamento", "forma_pagamento_app_id", "p"), FKPg | FKMy)
          .prop<&T::Valorpago>("Valorpago", campo("valorpago", "valor", "p"), formatField(10, 4))
          .prop(BV_MEMBRO(Nomepagador), formatField(15, 0))
          .prop<&T::Descformapgto>("Descformapgto", campo("descformapgto", "descricao", "p"),
                                   formatField(50, 0))
          .prop(BV_MEMBRO(Horapagamento))
          .prop(BV_MEMBRO(Troco), formatField(10, 4))
          .prop<&T::Codentrega>("Codentrega", campo("codentrega", "venda_caixa_id", "p"), FKPg)
          .prop<&T::Datahorainsercao>("Datahorainsercao", campo("datahorainsercao", "created_at", "p"))
          .prop(BV_MEMBRO(Cancelado))
          .prop<&T::Codmovimentoacumulado>("Codmovimentoacumulado",
                                           campo("codmovimentoacumulado", "abertura_id", "p"), FKPg | FKMy)
          .prop<&T::Codcaixa>("Codcaixa", campo("codcaixa", "", "p"), FKPg | IgnoreMy)
          .prop(BV_MEMBRO(Imei), formatField(200, 0))
          .prop(BV_MEMBRO(Codapp), FKPg | FKMy)
          .prop(BV_MEMBRO(Uuid), formatField(36, 0))
          .prop(BV_MEMBRO(Codmovimentoapp), FKPg | FKMy)
          .prop(BV_MEMBRO(Pay_cnpj))
          .prop(BV_MEMBRO(Pay_bandeira))
          .prop(BV_MEMBRO(Pay_cartao))
          .prop(BV_MEMBRO(Pay_operacao))
          .prop(BV_MEMBRO(Pay_valor))
          .prop(BV_MEMBRO(Pay_tipo))
          .prop(BV_MEMBRO(Pay_data))
          .prop(BV_MEMBRO(Pay_hora))
          .prop(BV_MEMBRO(Pay_nsu))
          .prop(BV_MEMBRO(Pay_aid))
          .prop(BV_MEMBRO(Pay_ns))
          .prop(BV_MEMBRO(Pay_parcelas))
          .prop(BV_MEMBRO(Pay_tipo_operacao))
          .prop(BV_MEMBRO(Brivantpay_tipo), formatField(20, 0))
          .prop(BV_MEMBRO(Pix_psp), formatField(150, 0))
          .prop(BV_MEMBRO(Pix_chave), formatField(150, 0))
          .prop(BV_MEMBRO(Pix_pagador), formatField(150, 0))
          .prop(BV_MEMBRO(Pix_pagador_documento), formatField(30, 0))
          .prop(BV_MEMBRO(Pix_endtoendid), formatField(150, 0))
          .prop(BV_MEMBRO(Pix_txid), formatField(150, 0))
          .prop(BV_MEMBRO(Sequenciaapp), FKPg | FKMy)
          .prop(BV_MEMBRO(Pay_atk))
          .prop<&T::RestLivroCaixa>("RestLivroCaixa", campo("restlivrocaixa", "restlivrocaixa", "fp"),
                                    CampoJoinPg | IgnoreMy)
          .prop<&T::CodPlanoDeContasCaixa>("CodPlanoDeContasCaixa",
                                           campo("codplanodecontascaixa", "codplanodecontascaixa", "fp"),
                                           CampoJoinPg | IgnoreMy)
          .prop(BV_MEMBRO(CodRespostaTef), FKPg | FKMy)
          .prop(BV_MEMBRO(Tef))
          .prop(BV_MEMBRO(Vinculado))
          .prop(BV_MEMBRO(Pay_DocumentoVinculado))
          .prop(BV_MEMBRO(RespostaSipag))
          .prop(BV_MEMBRO(CanceladoPos))
          .prop(BV_MEMBRO(CanceladoPos_Data))
          .prop(BV_MEMBRO(ArqBackup))
          .prop(BV_MEMBRO(Codtransacaopagamento), FKPg | FKMy)
          .prop(BV_MEMBRO(Forma_Pagamento), IgnorePg)
          .prop(BV_MEMBRO(desconto))
          .prop(BV_MEMBRO(acrescimo))
          .build();
  return m;
}
