#include "entities/sale/DTO.PgtoVenda.h"

using namespace bv;
using T = TPgtoVenda;

namespace {
// The payment table's columns carry "pg", the form of payment's "fp"; the MySQL-side name where there is
// one.
Campo C(const char* pg, const char* my = "", const char* alias = "pg")
{
  return campo(QString::fromLatin1(pg), QString::fromLatin1(my), QString::fromLatin1(alias));
}
} // namespace

const EntityMeta& TPgtoVenda::Meta()
{
  static const EntityMeta& m =
      entity<T>("DTO.PgtoVenda.TPgtoVenda")
          .tabela("pgtomovimentoecf", "", "pg")
          .relacionamentoPg(" inner join formapagamento fp on fp.codformapagamento = pg.codformapagamento ")
          .prop<&T::Empresa_id>("Empresa_id", C("empresa_id", "empresa_id"), IgnorePg | PKMy)
          .prop<&T::Codpgtomovimentoecf>("Codpgtomovimentoecf", C("codpgtomovimentoecf"), PKPg)
          .prop<&T::Codvenda>("Codvenda", C("codvenda"), FKPg)
          .prop<&T::Venda_Id>("Venda_Id", C("venda_id"), FKMy | IgnorePg)
          .prop<&T::Codformapagamento>("Codformapagamento", C("codformapagamento"), FKPg)
          .prop<&T::FormaPagamentoApp_Id>("FormaPagamentoApp_Id", C("formapagamentoapp_id"), IgnorePg | FKMy)
          .prop<&T::FormaPagamento>("FormaPagamento", C("formapagamento", "formapagamento"), formatField(40, 0))
          .prop<&T::NomePagamentoNfce>("NomePagamentoNfce", C("nomepagamentonfce", "", "fp"), CampoJoinPg | CampoJoinMy)
          .prop<&T::Valorpago>("Valorpago", C("valorpago"))
          .prop<&T::Troco>("Troco", C("troco"))
          .prop<&T::Ecf>("Ecf", C("ecf"), formatField(4, 0))
          .prop<&T::Vinculado>("Vinculado", C("vinculado"))
          .prop<&T::Cancelado>("Cancelado", C("cancelado"))
          .prop<&T::Datahora>("Datahora", C("datahora"))
          .prop<&T::Nsu>("Nsu", C("nsu"), formatField(20, 0))
          .prop<&T::Codcaixa>("Codcaixa", C("codcaixa"))
          .prop<&T::Prazo>("Prazo", C("prazo"))
          .prop<&T::Cheque>("Cheque", C("cheque"))
          .prop<&T::Tef>("Tef", C("tef"))
          .prop<&T::Guiacheque>("Guiacheque", C("guiacheque"))
          .prop<&T::Cartaopos>("Cartaopos", C("cartaopos"))
          .prop<&T::Codmovimentoacumulado>("Codmovimentoacumulado", C("codmovimentoacumulado"))
          .prop<&T::Status>("Status", C("status"), formatField(20, 0))
          .prop<&T::Pay_tipo_operacao>("Pay_tipo_operacao", C("pay_tipo_operacao"))
          .prop<&T::ValorDescontoCupom>("ValorDescontoCupom", C("valordescontocupom"))
          .prop<&T::ValorAcrescimoCupom>("ValorAcrescimoCupom", C("valoracrescimocupom"))
          .prop<&T::CodPromocao>("CodPromocao", C("codpromocao"), FKPg)
          .prop<&T::CodRespostaTef>("CodRespostaTef", C("codrespostatef"), FKPg)
          .prop<&T::CodRespostaTefCancelamento>("CodRespostaTefCancelamento", C("codrespostatefcancelamento"), FKPg)
          .prop<&T::PixPsp>("PixPsp", C("pixpsp"))
          .prop<&T::CodPedidoVenda>("CodPedidoVenda", C("codpedidovenda"), FKPg)
          .prop<&T::CodPgtoPedidoVenda>("CodPgtoPedidoVenda", C("codpgtopedidovenda"), FKPg)
          .prop<&T::PdvLivroCaixa>("PdvLivroCaixa", C("pdvlivrocaixa", "", "fp"), CampoJoinPg)
          .prop<&T::CodPlanoDeContasCaixa>("CodPlanoDeContasCaixa", C("codplanodecontascaixa", "", "fp"), CampoJoinPg)
          .prop<&T::TipoTratamento>("TipoTratamento", C("tipotratamento", "", "fp"), CampoJoinPg)
          .prop<&T::Sequenciaapp>("Sequenciaapp", C("sequenciaapp", "sequenciaapp"), FKPg | FKMy)
          .prop<&T::Imei>("Imei", C("imei", "imei"), formatField(200, 0))
          .prop<&T::pay_cnpj>("pay_cnpj", C("pay_cnpj", "pay_cnpj"))
          .prop<&T::pay_bandeira>("pay_bandeira", C("pay_bandeira", "pay_bandeira"))
          .prop<&T::pay_cartao>("pay_cartao", C("pay_cartao", "pay_cartao"))
          .prop<&T::pay_operacao>("pay_operacao", C("pay_operacao", "pay_operacao"))
          .prop<&T::pay_valor>("pay_valor", C("pay_valor", "pay_valor"))
          .prop<&T::pay_tipo>("pay_tipo", C("pay_tipo", "pay_tipo"))
          .prop<&T::pay_data>("pay_data", C("pay_data", "pay_data"))
          .prop<&T::pay_hora>("pay_hora", C("pay_hora", "pay_hora"))
          .prop<&T::pay_nsu>("pay_nsu", C("pay_nsu", "pay_nsu"))
          .prop<&T::pay_aid>("pay_aid", C("pay_aid", "pay_aid"))
          .prop<&T::pay_ns>("pay_ns", C("pay_ns", "pay_ns"))
          .prop<&T::pay_parcelas>("pay_parcelas", C("pay_parcelas", "pay_parcelas"))
          .prop<&T::pay_atk>("pay_atk", C("pay_atk", "pay_atk"))
          .prop<&T::pay_documentovinculado>("pay_documentovinculado", C("pay_documentovinculado", "pay_documentovinculado"))
          .prop<&T::pix_psp>("pix_psp", C("pix_psp", "pix_psp"))
          .prop<&T::pix_chave>("pix_chave", C("pix_chave", "pix_chave"))
          .prop<&T::pix_pagador>("pix_pagador", C("pix_pagador", "pix_pagador"))
          .prop<&T::pix_pagador_documento>("pix_pagador_documento", C("pix_pagador_documento", "pix_pagador_documento"))
          .prop<&T::pix_endtoendid>("pix_endtoendid", C("pix_endtoendid", "pix_endtoendid"))
          .prop<&T::pix_txid>("pix_txid", C("pix_txid", "pix_txid"))
          .prop<&T::RespostaSipag>("RespostaSipag", C("respostasipag", "respostasipag"))
          .prop<&T::CanceladoPos>("CanceladoPos", C("canceladopos", "canceladopos"))
          .prop<&T::CanceladoPos_Data>("CanceladoPos_Data", C("canceladopos_data", "canceladopos_data"))
          .prop<&T::ArqBackup>("ArqBackup", C("arqbackup", "arqbackup"))
          .prop<&T::Codtransacaopagamento>("Codtransacaopagamento", C("codtransacaopagamento"), FKPg)
          .prop<&T::Codpedidocomanda>("Codpedidocomanda", campo(QStringLiteral("codpedidocomanda"), QString()), IgnoreMy)
          .build();
  return m;
}
