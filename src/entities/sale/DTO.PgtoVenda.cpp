/*
 * Describes how a payment line of a sale is stored, and does nothing else. Meta() builds a single
 * chain that names the table, joins the form of payment and then ties members of the class to
 * columns one by one. The alias pg stands for the line itself and fp for the joined formapagamento
 * row; the campo() entries use the same two aliases as the join text, so renaming one means
 * renaming it everywhere in the chain.
 */
#include "entities/sale/DTO.PgtoVenda.h"

using namespace bv;
using T = TPgtoVenda;

// A new stored member needs a field in the class and a prop entry in this chain, since the chain
// is written by hand. A value that belongs to the form of payment, such as TipoTratamento or
// PdvLivroCaixa, names the alias fp and carries a join option; a value of the line's own table
// names pg or no alias and carries none.
const EntityMeta& TPgtoVenda::Meta()
{
  // The static reference is set on the first call, so the chain runs once, and C++ lets one thread
  // do it while others wait. Some members look alike but are separate entries: PixPsp is a bool
  // while pix_psp is text, and Codvenda (FKPg) stands beside Venda_Id (FKMy with IgnorePg), as
  // Codformapagamento does beside FormaPagamentoApp_Id. Swapping one for the other would still
  // compile where the types agree.
  static const EntityMeta& m =
      entity<T>("DTO.PgtoVenda.TPgtoVenda")
          .tabela("pgtomovimentoecf", "", "pg")
          .relacionamentoPg(" inner join formapagamento fp on fp.codformapagamento = pg.codformapagamento ")
          .prop<&T::Empresa_id>("Empresa_id", campo("empresa_id", "empresa_id", "pg"), IgnorePg | PKMy)
          .prop(BV_MEMBRO(Codpgtomovimentoecf), PKPg)
          .prop(BV_MEMBRO(Codvenda), FKPg)
          .prop(BV_MEMBRO(Venda_Id), FKMy | IgnorePg)
          .prop(BV_MEMBRO(Codformapagamento), FKPg)
          .prop(BV_MEMBRO(FormaPagamentoApp_Id), IgnorePg | FKMy)
          .prop<&T::FormaPagamento>("FormaPagamento", campo("formapagamento", "formapagamento", "pg"),
                                    formatField(40, 0))
          .prop<&T::NomePagamentoNfce>("NomePagamentoNfce", campo("nomepagamentonfce", "", "fp"),
                                       CampoJoinPg | CampoJoinMy)
          .prop(BV_MEMBRO(Valorpago))
          .prop(BV_MEMBRO(Troco))
          .prop(BV_MEMBRO(Ecf), formatField(4, 0))
          .prop(BV_MEMBRO(Vinculado))
          .prop(BV_MEMBRO(Cancelado))
          .prop(BV_MEMBRO(Datahora))
          .prop(BV_MEMBRO(Nsu), formatField(20, 0))
          .prop(BV_MEMBRO(Codcaixa))
          .prop(BV_MEMBRO(Prazo))
          .prop(BV_MEMBRO(Cheque))
          .prop(BV_MEMBRO(Tef))
          .prop(BV_MEMBRO(Guiacheque))
          .prop(BV_MEMBRO(Cartaopos))
          .prop(BV_MEMBRO(Codmovimentoacumulado))
          .prop(BV_MEMBRO(Status), formatField(20, 0))
          .prop(BV_MEMBRO(Pay_tipo_operacao))
          .prop(BV_MEMBRO(ValorDescontoCupom))
          .prop(BV_MEMBRO(ValorAcrescimoCupom))
          .prop(BV_MEMBRO(CodPromocao), FKPg)
          .prop(BV_MEMBRO(CodRespostaTef), FKPg)
          .prop(BV_MEMBRO(CodRespostaTefCancelamento), FKPg)
          .prop(BV_MEMBRO(PixPsp))
          .prop(BV_MEMBRO(CodPedidoVenda), FKPg)
          .prop(BV_MEMBRO(CodPgtoPedidoVenda), FKPg)
          .prop<&T::PdvLivroCaixa>("PdvLivroCaixa", campo("pdvlivrocaixa", "", "fp"), CampoJoinPg)
          .prop<&T::CodPlanoDeContasCaixa>("CodPlanoDeContasCaixa", campo("codplanodecontascaixa", "", "fp"),
                                           CampoJoinPg)
          .prop<&T::TipoTratamento>("TipoTratamento", campo("tipotratamento", "", "fp"), CampoJoinPg)
          .prop<&T::Sequenciaapp>("Sequenciaapp", campo("sequenciaapp", "sequenciaapp", "pg"), FKPg | FKMy)
          .prop<&T::Imei>("Imei", campo("imei", "imei", "pg"), formatField(200, 0))
          .prop<&T::pay_cnpj>("pay_cnpj", campo("pay_cnpj", "pay_cnpj", "pg"))
          .prop<&T::pay_bandeira>("pay_bandeira", campo("pay_bandeira", "pay_bandeira", "pg"))
          .prop<&T::pay_cartao>("pay_cartao", campo("pay_cartao", "pay_cartao", "pg"))
          .prop<&T::pay_operacao>("pay_operacao", campo("pay_operacao", "pay_operacao", "pg"))
          .prop<&T::pay_valor>("pay_valor", campo("pay_valor", "pay_valor", "pg"))
          .prop<&T::pay_tipo>("pay_tipo", campo("pay_tipo", "pay_tipo", "pg"))
          .prop<&T::pay_data>("pay_data", campo("pay_data", "pay_data", "pg"))
          .prop<&T::pay_hora>("pay_hora", campo("pay_hora", "pay_hora", "pg"))
          .prop<&T::pay_nsu>("pay_nsu", campo("pay_nsu", "pay_nsu", "pg"))
          .prop<&T::pay_aid>("pay_aid", campo("pay_aid", "pay_aid", "pg"))
          .prop<&T::pay_ns>("pay_ns", campo("pay_ns", "pay_ns", "pg"))
          .prop<&T::pay_parcelas>("pay_parcelas", campo("pay_parcelas", "pay_parcelas", "pg"))
          .prop<&T::pay_atk>("pay_atk", campo("pay_atk", "pay_atk", "pg"))
          .prop<&T::pay_documentovinculado>("pay_documentovinculado",
                                            campo("pay_documentovinculado", "pay_documentovinculado", "pg"))
          .prop<&T::pix_psp>("pix_psp", campo("pix_psp", "pix_psp", "pg"))
          .prop<&T::pix_chave>("pix_chave", campo("pix_chave", "pix_chave", "pg"))
          .prop<&T::pix_pagador>("pix_pagador", campo("pix_pagador", "pix_pagador", "pg"))
          .prop<&T::pix_pagador_documento>("pix_pagador_documento",
                                           campo("pix_pagador_documento", "pix_pagador_documento", "pg"))
          .prop<&T::pix_endtoendid>("pix_endtoendid", campo("pix_endtoendid", "pix_endtoendid", "pg"))
          .prop<&T::pix_txid>("pix_txid", campo("pix_txid", "pix_txid", "pg"))
          .prop<&T::RespostaSipag>("RespostaSipag", campo("respostasipag", "respostasipag", "pg"))
          .prop<&T::CanceladoPos>("CanceladoPos", campo("canceladopos", "canceladopos", "pg"))
          .prop<&T::CanceladoPos_Data>("CanceladoPos_Data",
                                       campo("canceladopos_data", "canceladopos_data", "pg"))
          .prop<&T::ArqBackup>("ArqBackup", campo("arqbackup", "arqbackup", "pg"))
          .prop(BV_MEMBRO(Codtransacaopagamento), FKPg)
          .prop<&T::Codpedidocomanda>("Codpedidocomanda",
                                      campo(QStringLiteral("codpedidocomanda"), QString()), IgnoreMy)
          .build();
  // Callers get a const reference to the one shared description, not a copy, and it stays alive
  // until the program ends.
  return m;
}
