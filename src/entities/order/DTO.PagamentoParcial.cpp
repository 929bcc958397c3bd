#include "entities/order/DTO.PagamentoParcial.h"

using namespace bv;
using T = TPagamentoParcial;

namespace {
Campo C(const char* pg, const char* my, const char* alias = "p")
{
  return campo(QString::fromLatin1(pg), QString::fromLatin1(my), QString::fromLatin1(alias),
               QString::fromLatin1(alias));
}
// The same column name on both sides.
Campo C(const char* nome)
{
  return C(nome, nome);
}
} // namespace

const EntityMeta& TPagamentoParcial::Meta()
{
  static const EntityMeta& m =
      entity<T>("DTO.PagamentoParcial.TPagamentoParcial")
          .tabela("pagamentoparcial", "pagamentos", "p")
          .relacionamentoPg(" inner join formapagamento fp on fp.codformapagamento = p.codformapagamento ")
          .prop<&T::Codpagamentoparcial>("Codpagamentoparcial", C("codpagamentoparcial", "id"),
                                         PKPg | PKMy | AutoIncMy)
          .prop<&T::Codpedido>("Codpedido", C("codpedido", ""), FKPg | IgnoreMy)
          .prop<&T::Codformapagamento>("Codformapagamento", C("codformapagamento", "forma_pagamento_app_id"),
                                       FKPg | FKMy)
          .prop<&T::Valorpago>("Valorpago", C("valorpago", "valor"), formatField(10, 4))
          .prop<&T::Nomepagador>("Nomepagador", C("nomepagador"), formatField(15, 0))
          .prop<&T::Descformapgto>("Descformapgto", C("descformapgto", "descricao"), formatField(50, 0))
          .prop<&T::Horapagamento>("Horapagamento", C("horapagamento"))
          .prop<&T::Troco>("Troco", C("troco"), formatField(10, 4))
          .prop<&T::Codentrega>("Codentrega", C("codentrega", "venda_caixa_id"), FKPg)
          .prop<&T::Datahorainsercao>("Datahorainsercao", C("datahorainsercao", "created_at"))
          .prop<&T::Cancelado>("Cancelado", C("cancelado"))
          .prop<&T::Codmovimentoacumulado>("Codmovimentoacumulado", C("codmovimentoacumulado", "abertura_id"),
                                           FKPg | FKMy)
          .prop<&T::Codcaixa>("Codcaixa", C("codcaixa", ""), FKPg | IgnoreMy)
          .prop<&T::Imei>("Imei", C("imei"), formatField(200, 0))
          .prop<&T::Codapp>("Codapp", C("codapp"), FKPg | FKMy)
          .prop<&T::Uuid>("Uuid", C("uuid"), formatField(36, 0))
          .prop<&T::Codmovimentoapp>("Codmovimentoapp", C("codmovimentoapp"), FKPg | FKMy)
          .prop<&T::Pay_cnpj>("Pay_cnpj", C("pay_cnpj"))
          .prop<&T::Pay_bandeira>("Pay_bandeira", C("pay_bandeira"))
          .prop<&T::Pay_cartao>("Pay_cartao", C("pay_cartao"))
          .prop<&T::Pay_operacao>("Pay_operacao", C("pay_operacao"))
          .prop<&T::Pay_valor>("Pay_valor", C("pay_valor"))
          .prop<&T::Pay_tipo>("Pay_tipo", C("pay_tipo"))
          .prop<&T::Pay_data>("Pay_data", C("pay_data"))
          .prop<&T::Pay_hora>("Pay_hora", C("pay_hora"))
          .prop<&T::Pay_nsu>("Pay_nsu", C("pay_nsu"))
          .prop<&T::Pay_aid>("Pay_aid", C("pay_aid"))
          .prop<&T::Pay_ns>("Pay_ns", C("pay_ns"))
          .prop<&T::Pay_parcelas>("Pay_parcelas", C("pay_parcelas"))
          .prop<&T::Pay_tipo_operacao>("Pay_tipo_operacao", C("pay_tipo_operacao"))
          .prop<&T::Brivantpay_tipo>("Brivantpay_tipo", C("brivantpay_tipo"), formatField(20, 0))
          .prop<&T::Pix_psp>("Pix_psp", C("pix_psp"), formatField(150, 0))
          .prop<&T::Pix_chave>("Pix_chave", C("pix_chave"), formatField(150, 0))
          .prop<&T::Pix_pagador>("Pix_pagador", C("pix_pagador"), formatField(150, 0))
          .prop<&T::Pix_pagador_documento>("Pix_pagador_documento", C("pix_pagador_documento"), formatField(30, 0))
          .prop<&T::Pix_endtoendid>("Pix_endtoendid", C("pix_endtoendid"), formatField(150, 0))
          .prop<&T::Pix_txid>("Pix_txid", C("pix_txid"), formatField(150, 0))
          .prop<&T::Sequenciaapp>("Sequenciaapp", C("sequenciaapp"), FKPg | FKMy)
          .prop<&T::Pay_atk>("Pay_atk", C("pay_atk"))
          .prop<&T::RestLivroCaixa>("RestLivroCaixa", C("restlivrocaixa", "restlivrocaixa", "fp"),
                                    CampoJoinPg | IgnoreMy)
          .prop<&T::CodPlanoDeContasCaixa>("CodPlanoDeContasCaixa",
                                           C("codplanodecontascaixa", "codplanodecontascaixa", "fp"),
                                           CampoJoinPg | IgnoreMy)
          .prop<&T::CodRespostaTef>("CodRespostaTef", C("codrespostatef"), FKPg | FKMy)
          .prop<&T::Tef>("Tef", C("tef"))
          .prop<&T::Vinculado>("Vinculado", C("vinculado"))
          .prop<&T::Pay_DocumentoVinculado>("Pay_DocumentoVinculado", C("pay_documentovinculado"))
          .prop<&T::RespostaSipag>("RespostaSipag", C("respostasipag"))
          .prop<&T::CanceladoPos>("CanceladoPos", C("canceladopos"))
          .prop<&T::CanceladoPos_Data>("CanceladoPos_Data", C("canceladopos_data"))
          .prop<&T::ArqBackup>("ArqBackup", C("arqbackup"))
          .prop<&T::Codtransacaopagamento>("Codtransacaopagamento", C("codtransacaopagamento"), FKPg | FKMy)
          .prop<&T::Forma_Pagamento>("Forma_Pagamento", C("forma_pagamento"), IgnorePg)
          .prop<&T::desconto>("desconto", C("desconto"))
          .prop<&T::acrescimo>("acrescimo", C("acrescimo"))
          .build();
  return m;
}
