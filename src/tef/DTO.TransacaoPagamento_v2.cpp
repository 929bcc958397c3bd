/*
 * Maps the payment transaction record to the table transacao_pagamento, under the alias t, for two
 * databases at once. Each campo call gives the column name for the Pg side, then for the My side,
 * and the flags say how a column behaves on each of them. Most columns carry the same name on both
 * sides, so the few that differ are the ones to watch when either schema changes. The description
 * is built once and then shared by its callers.
 */
#include "tef/DTO.TransacaoPagamento_v2.h"

using namespace bv;

// The key differs by side: ID alone on Pg, ID together with Empresa_id on My, where Empresa_id is
// ignored on Pg. Codcaixa exists only on Pg, hence its empty second name and IgnoreMy.
// Codmovimentoacumulado is stored as abertura_id on My. A new column that one side lacks needs the
// matching Ignore flag as well as its name, as these two members show.
const EntityMeta& TTransacaoPagamentoV2DTO::Meta()
{
  // Built on the first call and kept for the life of the program, with thread-safe initialisation
  // by the language. The sizes in formatField belong to the columns: 36 fits a UUID in its usual
  // text form with hyphens, and 15, 2 gives Valor two decimals. The two receipt texts carry
  // VazioNull, which the raw payload does not.
  static const EntityMeta& m =
      entity<TTransacaoPagamentoV2DTO>("DTO.TransacaoPagamento_v2.TTransacaoPagamentoV2DTO")
          .tabela("transacao_pagamento", "transacao_pagamento", "t")
          .prop<&TTransacaoPagamentoV2DTO::ID>("ID", campo("id", "id", "t"),
                                               PKPg | PKMy | AutoIncPG | AutoIncMy)
          .prop<&TTransacaoPagamentoV2DTO::Empresa_id>("Empresa_id", campo("empresa_id", "empresa_id", "t"),
                                                       IgnorePg | PKMy)
          .prop<&TTransacaoPagamentoV2DTO::Idapp>("Idapp", campo("idapp", "idapp", "t"))
          .prop<&TTransacaoPagamentoV2DTO::Codapp>("Codapp", campo("codapp", "codapp", "t"))
          .prop<&TTransacaoPagamentoV2DTO::Uuid>("Uuid", campo("uuid", "uuid", "t"), formatField(36, 0))
          .prop<&TTransacaoPagamentoV2DTO::Sequenciaapp>("Sequenciaapp",
                                                         campo("sequenciaapp", "sequenciaapp", "t"))
          .prop<&TTransacaoPagamentoV2DTO::Imei>("Imei", campo("imei", "imei", "t"), formatField(32, 0))
          .prop<&TTransacaoPagamentoV2DTO::Provider>("Provider", campo("provider", "provider", "t"),
                                                     formatField(16, 0))
          .prop<&TTransacaoPagamentoV2DTO::Modo>("Modo", campo("modo", "modo", "t"), formatField(16, 0))
          .prop<&TTransacaoPagamentoV2DTO::Status>("Status", campo("status", "status", "t"),
                                                   formatField(16, 0))
          .prop<&TTransacaoPagamentoV2DTO::Valor>("Valor", campo("valor", "valor", "t"), formatField(15, 2))
          .prop<&TTransacaoPagamentoV2DTO::Instante>("Instante", campo("instante", "instante", "t"))
          .prop<&TTransacaoPagamentoV2DTO::Parcelas>("Parcelas", campo("parcelas", "parcelas", "t"))
          .prop<&TTransacaoPagamentoV2DTO::ModalidadeCredito>(
              "ModalidadeCredito", campo("modalidade_credito", "modalidade_credito", "t"), formatField(32, 0))
          .prop<&TTransacaoPagamentoV2DTO::SubtipoVoucher>(
              "SubtipoVoucher", campo("subtipo_voucher", "subtipo_voucher", "t"), formatField(16, 0))
          .prop<&TTransacaoPagamentoV2DTO::Bandeira>("Bandeira", campo("bandeira", "bandeira", "t"),
                                                     formatField(32, 0))
          .prop<&TTransacaoPagamentoV2DTO::Identificacao>(
              "Identificacao", campo("identificacao", "identificacao", "t"), formatField(64, 0))
          .prop<&TTransacaoPagamentoV2DTO::Nsu>("Nsu", campo("nsu", "nsu", "t"), formatField(64, 0))
          .prop<&TTransacaoPagamentoV2DTO::Autorizacao>(
              "Autorizacao", campo("autorizacao", "autorizacao", "t"), formatField(32, 0))
          .prop<&TTransacaoPagamentoV2DTO::Endtoendid>("Endtoendid", campo("endtoendid", "endtoendid", "t"),
                                                       formatField(64, 0))
          .prop<&TTransacaoPagamentoV2DTO::Codtransacaoestornada>(
              "Codtransacaoestornada", campo("codtransacaoestornada", "codtransacaoestornada", "t"),
              FKPg | FKMy)
          .prop<&TTransacaoPagamentoV2DTO::UuidEstornada>(
              "UuidEstornada", campo("uuid_estornada", "uuid_estornada", "t"), formatField(36, 0))
          .prop<&TTransacaoPagamentoV2DTO::ComprovanteCliente>(
              "ComprovanteCliente", campo("comprovante_cliente", "comprovante_cliente", "t"), VazioNull)
          .prop<&TTransacaoPagamentoV2DTO::ComprovanteEstabelecimento>(
              "ComprovanteEstabelecimento",
              campo("comprovante_estabelecimento", "comprovante_estabelecimento", "t"), VazioNull)
          .prop<&TTransacaoPagamentoV2DTO::PayloadRaw>("PayloadRaw", campo("payload_raw", "payload_raw", "t"))
          .prop<&TTransacaoPagamentoV2DTO::Datahorainsercao>(
              "Datahorainsercao", campo("datahorainsercao", "datahorainsercao", "t"))
          .prop<&TTransacaoPagamentoV2DTO::Created_at>("Created_at", campo("created_at", "created_at", "t"))
          .prop<&TTransacaoPagamentoV2DTO::Updated_at>("Updated_at", campo("updated_at", "updated_at", "t"))
          .prop<&TTransacaoPagamentoV2DTO::Codcaixa>("Codcaixa", campo("codcaixa", "", "t"), FKPg | IgnoreMy)
          .prop<&TTransacaoPagamentoV2DTO::Codmovimentoacumulado>(
              "Codmovimentoacumulado", campo("codmovimentoacumulado", "abertura_id", "t"), FKPg | FKMy)
          .prop<&TTransacaoPagamentoV2DTO::Codmovimentoapp>(
              "Codmovimentoapp", campo("codmovimentoapp", "codmovimentoapp", "t"), FKPg | FKMy)
          .prop<&TTransacaoPagamentoV2DTO::Pagamento_avulso>(
              "Pagamento_avulso", campo("pagamento_avulso", "pagamento_avulso", "t"))
          .build();
  return m;
}
