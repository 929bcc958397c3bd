#pragma once
// A sale of the till (table venda): document identification, parties, the sums of its items and their
// taxes, the signed sale-level adjustment (positive a surcharge, negative a discount), freight and
// insurance, contingency and pharmacy fields, the dashboard identifier and the tax-reform totals. Read with
// its CFOP, model/series and customer (the model/series join is inner: a sale without one is not found).
#include "persistence/bvEntidade.h"

class TVenda final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Codvenda = 0;
  int32_t Codcliente = 0;
  int32_t Codmodeloserie = 0;
  int32_t Codformapagamento = 0;
  int32_t Codvendedor = 0;
  int32_t Codcfop = 0;
  QString Finalidade;
  int32_t Numeronf = 0;
  bv::Nullable<QString> Ecf;
  TDate Dataemisao;
  QString Horaemissao;
  bv::Nullable<TDate> Datasaida;
  bv::Nullable<QString> Horasaida;
  QString Dashboard_uuid;
  QString Situacao;
  double Basecalculoicms = 0;
  double Valoricms = 0;
  double Basecalculost = 0;
  double Valorst = 0;
  double Valoriss = 0;
  double Valorfrete = 0;
  double Valorseguro = 0;
  double Valoripi = 0;
  double Valortotalnf = 0;
  double DescontoAcrescimoProduto = 0;
  double Valortotalproduto = 0;
  QString Pagopor;
  QString Presencacomprador;
  QString Informacaocomplementaradicional;
  QString Informacaocomplementarfisco;
  double AcrescimoItens = 0;
  double DescontoItens = 0;
  int32_t CodCaixa = 0;
  double ValorPis = 0;
  double ValorCofins = 0;
  double TotalIbpt = 0;
  int32_t Cnfe = 0;
  QString NomeCfop;
  QString Modelo;
  QString serie;
  QString CnpjCpf;
  QString Nome;
  bool Entrega = false;
  bool Sincronizado = false;
  QString Dfe_Status;
  QString JustificativaCancelamento;
  int32_t CodVendaOrigemContigencia = 0;
  bool VendaEmContigencia = false;
  TDateTime DataHoraEntradaContigencia;
  QString InAutorizacaoSolicitacao;
  QString Autorizacaofp;
  QString Retornoconfirmacaofp;
  QString Cupomvinculadofp;
  QString Nuautorizacao;
  QString Mensagemretornofp;
  int32_t Codfarmaciapopular = 0;
  int32_t CodMovimentoAcumulado = 0;
  int32_t CodOperador = 0;
  int32_t CodPedido = 0;
  bool TrocoSolidario = false;
  int32_t CodPedidoVenda = 0;
  int32_t SequenciaDiaria = 0;
  int32_t CodCupomDesconto = 0;
  double ValorCupomDesconto = 0;
  QString Capturavideo_arquivo;
  QString VersaoApp;
  bv::Nullable<int32_t> NumeroNfModelo0;
  QString Cli_RazaoSocialNome;
  QString Cli_CnpjCpf;
  QString Cli_Email;
  QString Cli_Telefone;
  double vICMSMono = 0;
  double vICMSMonoReten = 0;
  double vICMSMonoRet = 0;
  double qbcmono = 0;
  double qbcmonoret = 0;
  double ValorOutrasDespesas = 0;
  QString Entrega_Obs;
  QString Entrega_Volumes;
  double vFcp = 0;
  double Irrf = 0;
  bv::Nullable<double> vICMSDeson;
  bv::Nullable<double> vFUNTTEL;
  bv::Nullable<double> vFUST;
  bv::Nullable<double> vRetPIS;
  bv::Nullable<double> vRetCOFINS;
  bv::Nullable<double> vRetCSLL;
  int32_t TipoOperacao_Id = 0;
  double Istot_vis = 0;
  double Ibscbstot_vbcibscbs = 0;
  double Ibscbstot_gibs_gibsuftot_vdif = 0;
  double Ibscbstot_gibs_gibsuftot_vdevtrib = 0;
  double Ibscbstot_gibs_gibsuftot_vibsuf = 0;
  double Ibscbstot_gibs_gibsmuntot_vdif = 0;
  double Ibscbstot_gibs_gibsmuntot_vdevtrib = 0;
  double Ibscbstot_gibs_gibsmuntot_vibsmun = 0;
  double Ibscbstot_gibs_vibs = 0;
  double Ibscbstot_gibs_vcredpres = 0;
  double Ibscbstot_gibs_vcredprescondsus = 0;
  double Ibscbstot_gcbs_vdif = 0;
  double Ibscbstot_gcbs_vdevtrib = 0;
  double Ibscbstot_gcbs_vcbs = 0;
  double Ibscbstot_gcbs_vcredpres = 0;
  double Ibscbstot_gcbs_vcredprescondsus = 0;
  double Ibscbstot_gmono_vibsmono = 0;
  double Ibscbstot_gmono_vcbsmono = 0;
  double Ibscbstot_gmono_vibsmonoreten = 0;
  double Ibscbstot_gmono_vcbsmonoreten = 0;
  double Ibscbstot_gmono_vibsmonoret = 0;
  double Ibscbstot_gmono_vcbsmonoret = 0;
  double Ibscbstot_gestornocred_vibsestcred = 0;
  double Ibscbstot_gestornocred_vcbsestcred = 0;
  double Vnftot = 0;
  bool vendaestornocreditoregimeespecial = false;
  bv::Nullable<int32_t> CodEnderecoEntrega;

  // The sale-level surcharge (a positive adjustment) plus the items' own surcharges.
  double AcrescimoTotal() const;
  // The sale-level discount (a negative adjustment, as a positive amount) plus the items' own discounts.
  double DescontoTotal() const;
  // Valortotalnf = products + ST + IPI + freight + insurance + the signed adjustment, unrounded.
  void AjustaValorTotal();
};
