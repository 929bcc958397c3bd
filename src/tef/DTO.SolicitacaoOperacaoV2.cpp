/*
 * Tells the persistence layer how a request to the terminal maps to the table
 * solicitacao_operacao_v2, pairing members with columns and giving each text member a field size.
 */
#include "tef/DTO.SolicitacaoOperacaoV2.h"

using namespace bv;

// Columns with underscores are spelled out through campo, once for each side, while Descricao and
// Parcelas go through BV_MEMBRO alone. A member added to the class stays unknown to this
// description until it gets its own prop line here.
const EntityMeta& TSolicitacaoOperacaoV2::Meta()
{
  // A function-local static: the builder chain runs once, on the first call, and C++ makes that
  // initialisation thread-safe. Later calls return the same object.
  static const EntityMeta& m =
      entity<TSolicitacaoOperacaoV2>("DTO.SolicitacaoOperacaoV2.TSolicitacaoOperacaoV2")
          .tabela("solicitacao_operacao_v2", "solicitacao_operacao_v2", "")
          .prop<&TSolicitacaoOperacaoV2::ReferenciaTipo>(
              "ReferenciaTipo", campo("referencia_tipo", "referencia_tipo"), formatField(40, 0))
          .prop<&TSolicitacaoOperacaoV2::ReferenciaId>("ReferenciaId",
                                                       campo("referencia_id", "referencia_id"))
          .prop<&TSolicitacaoOperacaoV2::TipoDocumento>(
              "TipoDocumento", campo("tipo_documento", "tipo_documento"), formatField(20, 0))
          .prop<&TSolicitacaoOperacaoV2::ValorEsperado>("ValorEsperado",
                                                        campo("valor_esperado", "valor_esperado"))
          .prop<&TSolicitacaoOperacaoV2::OperadorId>("OperadorId", campo("operador_id", "operador_id"))
          .prop(BV_MEMBRO(Descricao), formatField(120, 0))
          .prop<&TSolicitacaoOperacaoV2::CnpjEmitente>(
              "CnpjEmitente", campo("cnpj_emitente", "cnpj_emitente"), formatField(20, 0))
          .prop<&TSolicitacaoOperacaoV2::ImeiOrigem>("ImeiOrigem", campo("imei_origem", "imei_origem"),
                                                     formatField(200, 0))
          .prop<&TSolicitacaoOperacaoV2::ModoPagamento>(
              "ModoPagamento", campo("modo_pagamento", "modo_pagamento"), formatField(20, 0))
          .prop<&TSolicitacaoOperacaoV2::ImprimirComprovanteRemoto>(
              "ImprimirComprovanteRemoto",
              campo("imprimir_comprovante_remoto", "imprimir_comprovante_remoto"))
          .prop(BV_MEMBRO(Parcelas))
          .prop<&TSolicitacaoOperacaoV2::ModalidadeCredito>(
              "ModalidadeCredito", campo("modalidade_credito", "modalidade_credito"), formatField(30, 0))
          .build();
  return m;
}
