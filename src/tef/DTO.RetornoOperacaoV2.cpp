/*
 * Maps the result of a terminal operation to the table retorno_operacao_v2; the description is
 * built on the first call to Meta() and shared afterwards, with TransacaoPagamentoId naming its
 * column by hand because of the underscores.
 */
#include "tef/DTO.RetornoOperacaoV2.h"

using namespace bv;

const EntityMeta& TRetornoOperacaoV2::Meta()
{
  static const EntityMeta& m =
      entity<TRetornoOperacaoV2>("DTO.RetornoOperacaoV2.TRetornoOperacaoV2")
          .tabela("retorno_operacao_v2", "retorno_operacao_v2", "")
          .prop(BV_MEMBRO(Resultado), formatField(20, 0))
          .prop(BV_MEMBRO(Codigo), formatField(40, 0))
          .prop(BV_MEMBRO(Mensagem))
          .prop<&TRetornoOperacaoV2::TransacaoPagamentoId>(
              "TransacaoPagamentoId", campo("transacao_pagamento_id", "transacao_pagamento_id"))
          .prop(BV_MEMBRO(Nsu), formatField(40, 0))
          .prop(BV_MEMBRO(Autorizacao), formatField(40, 0))
          .build();
  return m;
}
