#pragma once
// A form of payment: how a payment line behaves at the till (change, card charge, receivables, cheque,
// customer, surcharge or discount, minimum value, static PIX code). The till only reads these rows.
#include "persistence/bvEntidade.h"

class TFormaPagamento final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t ID = 0;
  int32_t Codformapagamento = 0;
  int32_t Empresa_id = 0;
  int32_t Posicao = 0;
  QString Descricao;
  bool Permitetroco = false;
  bool App_Restrita = false;
  bool NaoInfluenciarBI = false;
  QString Tipotratamento;
  bool Tef = false;
  QString Brivantpaytipo;
  QString Chavepix;
  TDateTime Updated_at;
  TDateTime Created_at;
  QString NomePagamentoNfce;
  bool ExibirNoApp = false;
  bool App_Autoatendimento = false;
  int32_t Intervalo = 0;
  int32_t Parcelas = 0;
  int32_t Qtdparcelasaprazo = 0;
  QString Tipo_Pagamento;
  double PorcentagemAcrescimo = 0;
  double PorcentagemDesconto = 0;
  bool Cheque = false;
  bool ContasReceber = false;
  bool VendaComImpedimento = false;
  bool BaixarLimite = false;
  bool PdvContasAReceberDireto = false;
  int32_t CodPlanodeContasCaixa = 0;
  bool VendaSemCadastro = false;
  bool ObrigatorioSelecionarCliente = false;
  bool Formaexcluisivagrupoclientes = false;
  bool CartaoPos = false;
  bool ExibirQrcodeNaTela = false;
  double ValorMinimo = 0;
  QString Tef_Tipo;
  QString Tef_Tipo_Parcelamento;
  int32_t Tef_Parcelas = 0;
  bool Troca = false;
  QString TipoPreco;
  double Cashback = 0;
  bool UtilizarCashback = false;
  int32_t codplanocontasaidaretaguarda = 0;
  bool abrirgaveta = false;
  double App_Valor_Minimo_Pedido = 0;
  QString tipo_picpay;
  QString Modo;
  int32_t ParcelasMaximas = 0;
  QString ModalidadeCreditoPadrao;
  QString SubtipoVoucher;

  // The financing mode of a credit card charge, from the trimmed Tef_Tipo_Parcelamento: 1 cash
  // ("À Vista", "Á Vista"), 2 issuer instalments, 3 shop instalments, 0 anything else. Exact texts.
  uint8_t GetModalidadeFinanciamento() const;
};
