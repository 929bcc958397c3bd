#include "tef/DTO.Pagamento.h"

using namespace bv;

const EntityMeta& TPagamento::Meta()
{
  static const EntityMeta& m =
      entity<TPagamento>("DTO.Pagamento.TPagamento")
          .tabela("pagamento", "pagamento", "")
          .prop(BV_MEMBRO(CodPagamento))
          .prop(BV_MEMBRO(DataHora))
          .prop(BV_MEMBRO(Valor))
          .prop(BV_MEMBRO(Imei))
          .prop(BV_MEMBRO(SequenciaApp))
          .prop(BV_MEMBRO(Cancelado))
          .prop(BV_MEMBRO(Pay_Cnpj))
          .prop(BV_MEMBRO(Pay_Bandeira))
          .prop(BV_MEMBRO(Pay_Cartao))
          .prop(BV_MEMBRO(Pay_Operacao))
          .prop(BV_MEMBRO(Pay_Valor))
          .prop(BV_MEMBRO(Pay_Tipo))
          .prop<&TPagamento::Pay_Data>("Pay_Data", campo("pay_datahora", "pay_datahora"))
          .prop(BV_MEMBRO(Pay_Hora))
          .prop(BV_MEMBRO(Pay_Nsu))
          .prop(BV_MEMBRO(Pay_Aid))
          .prop(BV_MEMBRO(Pay_Ns))
          .prop(BV_MEMBRO(Pay_Parcelas))
          .prop(BV_MEMBRO(Pay_Tipo_Operacao))
          .prop(BV_MEMBRO(Pix_Psp))
          .prop(BV_MEMBRO(Pix_Chave))
          .prop(BV_MEMBRO(Pix_Pagador))
          .prop(BV_MEMBRO(Pix_Pagador_Documento))
          .prop(BV_MEMBRO(Pix_EndToEndId))
          .prop(BV_MEMBRO(Pix_TxId))
          .prop(BV_MEMBRO(CodMovimentoApp))
          .prop(BV_MEMBRO(CodMovimentoAcumulado))
          .prop(BV_MEMBRO(BrivantPay_Tipo))
          .prop(BV_MEMBRO(Pay_Atk))
          .prop(BV_MEMBRO(CodRespostaTef))
          .prop(BV_MEMBRO(RespostaTef))
          .prop(BV_MEMBRO(Pay_DocumentoVinculado))
          .prop(BV_MEMBRO(RespostaSipag))
          .prop(BV_MEMBRO(CanceladoPos))
          .prop(BV_MEMBRO(CanceladoPos_Data))
          .build();
  return m;
}
