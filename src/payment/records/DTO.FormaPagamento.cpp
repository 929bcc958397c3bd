#include "payment/records/DTO.FormaPagamento.h"

using namespace bv;
using T = TFormaPagamento;

const EntityMeta& TFormaPagamento::Meta()
{
  static const EntityMeta& m =
      entity<T>("DTO.FormaPagamento.TFormaPagamento")
          .tabela("formapagamento", "forma_pagamento_apps", "f")
          .prop(BV_MEMBRO(ID), IgnorePg | PKMy | AutoIncMy)
          .prop(BV_MEMBRO(Codformapagamento), PKPg | PKMy)
          .prop(BV_MEMBRO(Empresa_id), IgnorePg | PKMy)
          .prop(BV_MEMBRO(Posicao))
          .prop(BV_MEMBRO(Descricao), formatField(40, 0))
          .prop(BV_MEMBRO(Permitetroco))
          .prop(BV_MEMBRO(App_Restrita))
          .prop(BV_MEMBRO(NaoInfluenciarBI), IgnoreMy)
          .prop(BV_MEMBRO(Tipotratamento), formatField(20, 0))
          .prop(BV_MEMBRO(Tef))
          .prop(BV_MEMBRO(Brivantpaytipo), formatField(20, 0))
          .prop(BV_MEMBRO(Chavepix), formatField(100, 0))
          .prop(BV_MEMBRO(Updated_at))
          .prop(BV_MEMBRO(Created_at))
          .prop(BV_MEMBRO(NomePagamentoNfce), formatField(60, 0))
          .prop(BV_MEMBRO(ExibirNoApp))
          .prop(BV_MEMBRO(App_Autoatendimento))
          .prop(BV_MEMBRO(Intervalo))
          .prop(BV_MEMBRO(Parcelas))
          .prop(BV_MEMBRO(Qtdparcelasaprazo), IgnoreMy)
          .prop(BV_MEMBRO(Tipo_Pagamento), IgnorePg, formatField(2, 0))
          .prop(BV_MEMBRO(PorcentagemAcrescimo))
          .prop(BV_MEMBRO(PorcentagemDesconto))
          .prop(BV_MEMBRO(Cheque), IgnoreMy)
          .prop(BV_MEMBRO(ContasReceber), IgnoreMy)
          .prop(BV_MEMBRO(VendaComImpedimento), IgnoreMy)
          .prop(BV_MEMBRO(BaixarLimite), IgnoreMy)
          .prop(BV_MEMBRO(PdvContasAReceberDireto), IgnoreMy)
          .prop(BV_MEMBRO(CodPlanodeContasCaixa), IgnoreMy | FKPg)
          .prop(BV_MEMBRO(VendaSemCadastro), IgnoreMy)
          .prop(BV_MEMBRO(ObrigatorioSelecionarCliente), IgnoreMy)
          .prop(BV_MEMBRO(Formaexcluisivagrupoclientes), IgnoreMy)
          .prop(BV_MEMBRO(CartaoPos), IgnoreMy)
          .prop(BV_MEMBRO(ExibirQrcodeNaTela), IgnoreMy)
          .prop(BV_MEMBRO(ValorMinimo), IgnoreMy)
          .prop(BV_MEMBRO(Tef_Tipo))
          .prop(BV_MEMBRO(Tef_Tipo_Parcelamento))
          .prop(BV_MEMBRO(Tef_Parcelas))
          .prop(BV_MEMBRO(Troca), IgnoreMy)
          .prop(BV_MEMBRO(TipoPreco))
          .prop(BV_MEMBRO(Cashback), IgnoreMy)
          .prop(BV_MEMBRO(UtilizarCashback), IgnoreMy)
          .prop(BV_MEMBRO(codplanocontasaidaretaguarda), IgnoreMy | FKPg)
          .prop(BV_MEMBRO(abrirgaveta), IgnoreMy)
          .prop(BV_MEMBRO(App_Valor_Minimo_Pedido))
          .prop(BV_MEMBRO(tipo_picpay))
          .prop(BV_MEMBRO(Modo), formatField(16, 0))
          .prop<&T::ParcelasMaximas>("ParcelasMaximas", campo("parcelas_maximas", "parcelas_maximas", "f"))
          .prop<&T::ModalidadeCreditoPadrao>(
              "ModalidadeCreditoPadrao", campo("modalidade_credito_padrao", "modalidade_credito_padrao", "f"),
              formatField(32, 0))
          .prop<&T::SubtipoVoucher>("SubtipoVoucher", campo("subtipo_voucher", "subtipo_voucher", "f"),
                                    formatField(16, 0))
          .build();
  return m;
}

uint8_t TFormaPagamento::GetModalidadeFinanciamento() const
{
  const QString t = Tef_Tipo_Parcelamento.trimmed();
  if (t == QStringLiteral("À Vista") || t == QStringLiteral("Á Vista")) return 1;
  if (t == QStringLiteral("Parcelado Emissor")) return 2;
  if (t == QStringLiteral("Parcelado Estabelecimento")) return 3;
  return 0;
}
