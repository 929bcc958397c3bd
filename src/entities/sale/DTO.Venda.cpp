#include "entities/sale/DTO.Venda.h"

using namespace bv;
using T = TVenda;

const EntityMeta& TVenda::Meta()
{
  static const EntityMeta& m =
      entity<T>("DTO.Venda.TVenda")
          .tabela("venda", "", "v")
          .relacionamentoPg(" left join cfop cf on cf.codcfop=v.codcfop  inner join modeloserie ms on "
                            "ms.codmodeloserie = v.codmodeloserie  left join cliente cli on cli.codcliente = "
                            "v.codcliente ")
          .prop(BV_MEMBRO(Codvenda), PKPg | AutoIncPG)
          .prop(BV_MEMBRO(Codcliente), FKPg)
          .prop(BV_MEMBRO(Codmodeloserie), FKPg)
          .prop(BV_MEMBRO(Codformapagamento), FKPg)
          .prop(BV_MEMBRO(Codvendedor), FKPg)
          .prop(BV_MEMBRO(Codcfop), FKPg)
          .prop(BV_MEMBRO(Finalidade), formatField(18, 0))
          .prop(BV_MEMBRO(Numeronf))
          .prop(BV_MEMBRO(Ecf), formatField(4, 0))
          .prop(BV_MEMBRO(Dataemisao))
          .prop(BV_MEMBRO(Horaemissao), formatField(8, 0))
          .prop(BV_MEMBRO(Datasaida))
          .prop(BV_MEMBRO(Horasaida), formatField(8, 0))
          .prop(BV_MEMBRO(Dashboard_uuid), formatField(36, 0))
          .prop(BV_MEMBRO(Situacao), formatField(10, 0), VazioNull)
          .prop(BV_MEMBRO(Basecalculoicms))
          .prop(BV_MEMBRO(Valoricms))
          .prop(BV_MEMBRO(Basecalculost))
          .prop(BV_MEMBRO(Valorst))
          .prop(BV_MEMBRO(Valoriss))
          .prop(BV_MEMBRO(Valorfrete))
          .prop(BV_MEMBRO(Valorseguro))
          .prop(BV_MEMBRO(Valoripi))
          .prop(BV_MEMBRO(Valortotalnf))
          .prop(BV_MEMBRO(DescontoAcrescimoProduto))
          .prop(BV_MEMBRO(Valortotalproduto))
          .prop(BV_MEMBRO(Pagopor), formatField(1, 0))
          .prop(BV_MEMBRO(Presencacomprador), formatField(35, 0))
          .prop(BV_MEMBRO(Informacaocomplementaradicional), formatField(5000, 0))
          .prop(BV_MEMBRO(Informacaocomplementarfisco), formatField(2000, 0))
          .prop(BV_MEMBRO(AcrescimoItens), formatField(13, 2))
          .prop(BV_MEMBRO(DescontoItens), formatField(13, 2))
          .prop(BV_MEMBRO(CodCaixa), FKPg)
          .prop(BV_MEMBRO(ValorPis), formatField(13, 2))
          .prop(BV_MEMBRO(ValorCofins), formatField(13, 2))
          .prop(BV_MEMBRO(TotalIbpt), formatField(13, 2))
          .prop(BV_MEMBRO(Cnfe), FKPg)
          .prop<&T::NomeCfop>("NomeCfop", campo("nomecfop", "", "cf"), CampoJoinPg)
          .prop<&T::Modelo>("Modelo", campo("modelo", "", "ms"), CampoJoinPg)
          .prop<&T::serie>("serie", campo("serie", "", "ms"), CampoJoinPg)
          .prop(BV_MEMBRO(CnpjCpf))
          .prop(BV_MEMBRO(Nome))
          .prop(BV_MEMBRO(Entrega))
          .prop(BV_MEMBRO(Sincronizado))
          .prop(BV_MEMBRO(Dfe_Status), formatField(20, 0))
          .prop(BV_MEMBRO(JustificativaCancelamento), formatField(255, 0))
          .prop(BV_MEMBRO(CodVendaOrigemContigencia), FKPg)
          .prop(BV_MEMBRO(VendaEmContigencia))
          .prop(BV_MEMBRO(DataHoraEntradaContigencia))
          .prop(BV_MEMBRO(InAutorizacaoSolicitacao), formatField(30, 0))
          .prop(BV_MEMBRO(Autorizacaofp), campo("autorizacaofp", ""), formatField(15, 0))
          .prop(BV_MEMBRO(Retornoconfirmacaofp), campo("retornoconfirmacaofp", ""), formatField(30, 0))
          .prop(BV_MEMBRO(Cupomvinculadofp), campo("cupomvinculadofp", ""))
          .prop(BV_MEMBRO(Nuautorizacao), campo("nuautorizacao", ""), formatField(20, 0))
          .prop(BV_MEMBRO(Mensagemretornofp), campo("mensagemretornofp", ""))
          .prop(BV_MEMBRO(Codfarmaciapopular), campo("codfarmaciapopular", ""))
          .prop(BV_MEMBRO(CodMovimentoAcumulado), campo("codmovimentoacumulado", ""), FKPg)
          .prop(BV_MEMBRO(CodOperador), campo("codoperador", ""), FKPg)
          .prop(BV_MEMBRO(CodPedido), campo("codpedido", ""), FKPg)
          .prop(BV_MEMBRO(TrocoSolidario))
          .prop(BV_MEMBRO(CodPedidoVenda), FKPg)
          .prop(BV_MEMBRO(SequenciaDiaria), FKPg)
          .prop(BV_MEMBRO(CodCupomDesconto), FKPg | IgnoreMy)
          .prop(BV_MEMBRO(ValorCupomDesconto), IgnoreMy)
          .prop(BV_MEMBRO(Capturavideo_arquivo), formatField(1000, 0), VazioNull | IgnoreMy)
          .prop(BV_MEMBRO(VersaoApp), campo("versaoapp", ""))
          .prop(BV_MEMBRO(NumeroNfModelo0), campo("numeronfmodelo0", ""))
          .prop<&T::Cli_RazaoSocialNome>("Cli_RazaoSocialNome", campo("razaosocialnome", "", "cli"),
                                         aliasCampo("cli_razaosocialnome"), CampoJoinPg | CampoJoinMy)
          .prop<&T::Cli_CnpjCpf>("Cli_CnpjCpf", campo("cnpjcpf", "", "cli"), aliasCampo("cli_cnpjcpf"),
                                 CampoJoinPg | CampoJoinMy)
          .prop<&T::Cli_Email>("Cli_Email", campo("email", "", "cli"), aliasCampo("cli_email"),
                               CampoJoinPg | CampoJoinMy)
          .prop<&T::Cli_Telefone>("Cli_Telefone", campo("telefone", "", "cli"), aliasCampo("cli_telefone"),
                                  CampoJoinPg | CampoJoinMy)
          .prop(BV_MEMBRO(vICMSMono), IgnoreMy)
          .prop(BV_MEMBRO(vICMSMonoReten), IgnoreMy)
          .prop(BV_MEMBRO(vICMSMonoRet), IgnoreMy)
          .prop(BV_MEMBRO(qbcmono), IgnoreMy)
          .prop(BV_MEMBRO(qbcmonoret), IgnoreMy)
          .prop(BV_MEMBRO(ValorOutrasDespesas), IgnoreMy)
          .prop<&T::Entrega_Obs>("Entrega_Obs", campo("entrega_obs", "entrega_obs", "v"), IgnoreMy)
          .prop<&T::Entrega_Volumes>("Entrega_Volumes", campo("entrega_volumes", "entrega_volumes", "v"),
                                     IgnoreMy)
          .prop(BV_MEMBRO(vFcp), IgnoreMy)
          .prop(BV_MEMBRO(Irrf), IgnoreMy)
          .prop(BV_MEMBRO(vICMSDeson), IgnoreMy)
          .prop(BV_MEMBRO(vFUNTTEL), IgnoreMy)
          .prop(BV_MEMBRO(vFUST), IgnoreMy)
          .prop(BV_MEMBRO(vRetPIS), IgnoreMy)
          .prop(BV_MEMBRO(vRetCOFINS), IgnoreMy)
          .prop(BV_MEMBRO(vRetCSLL), IgnoreMy)
          .prop(BV_MEMBRO(TipoOperacao_Id), campo("tipooperacao_id", ""), FKPg)
          .prop(BV_MEMBRO(Istot_vis), campo("istot_vis", ""))
          .prop(BV_MEMBRO(Ibscbstot_vbcibscbs), campo("ibscbstot_vbcibscbs", ""))
          .prop(BV_MEMBRO(Ibscbstot_gibs_gibsuftot_vdif), campo("ibscbstot_gibs_gibsuftot_vdif", ""))
          .prop(BV_MEMBRO(Ibscbstot_gibs_gibsuftot_vdevtrib), campo("ibscbstot_gibs_gibsuftot_vdevtrib", ""))
          .prop(BV_MEMBRO(Ibscbstot_gibs_gibsuftot_vibsuf), campo("ibscbstot_gibs_gibsuftot_vibsuf", ""))
          .prop(BV_MEMBRO(Ibscbstot_gibs_gibsmuntot_vdif), campo("ibscbstot_gibs_gibsmuntot_vdif", ""))
          .prop(BV_MEMBRO(Ibscbstot_gibs_gibsmuntot_vdevtrib),
                campo("ibscbstot_gibs_gibsmuntot_vdevtrib", ""))
          .prop(BV_MEMBRO(Ibscbstot_gibs_gibsmuntot_vibsmun), campo("ibscbstot_gibs_gibsmuntot_vibsmun", ""))
          .prop(BV_MEMBRO(Ibscbstot_gibs_vibs), campo("ibscbstot_gibs_vibs", ""))
          .prop(BV_MEMBRO(Ibscbstot_gibs_vcredpres), campo("ibscbstot_gibs_vcredpres", ""))
          .prop(BV_MEMBRO(Ibscbstot_gibs_vcredprescondsus), campo("ibscbstot_gibs_vcredprescondsus", ""))
          .prop(BV_MEMBRO(Ibscbstot_gcbs_vdif), campo("ibscbstot_gcbs_vdif", ""))
          .prop(BV_MEMBRO(Ibscbstot_gcbs_vdevtrib), campo("ibscbstot_gcbs_vdevtrib", ""))
          .prop(BV_MEMBRO(Ibscbstot_gcbs_vcbs), campo("ibscbstot_gcbs_vcbs", ""))
          .prop(BV_MEMBRO(Ibscbstot_gcbs_vcredpres), campo("ibscbstot_gcbs_vcredpres", ""))
          .prop(BV_MEMBRO(Ibscbstot_gcbs_vcredprescondsus), campo("ibscbstot_gcbs_vcredprescondsus", ""))
          .prop(BV_MEMBRO(Ibscbstot_gmono_vibsmono), campo("ibscbstot_gmono_vibsmono", ""))
          .prop(BV_MEMBRO(Ibscbstot_gmono_vcbsmono), campo("ibscbstot_gmono_vcbsmono", ""))
          .prop(BV_MEMBRO(Ibscbstot_gmono_vibsmonoreten), campo("ibscbstot_gmono_vibsmonoreten", ""))
          .prop(BV_MEMBRO(Ibscbstot_gmono_vcbsmonoreten), campo("ibscbstot_gmono_vcbsmonoreten", ""))
          .prop(BV_MEMBRO(Ibscbstot_gmono_vibsmonoret), campo("ibscbstot_gmono_vibsmonoret", ""))
          .prop(BV_MEMBRO(Ibscbstot_gmono_vcbsmonoret), campo("ibscbstot_gmono_vcbsmonoret", ""))
          .prop(BV_MEMBRO(Ibscbstot_gestornocred_vibsestcred),
                campo("ibscbstot_gestornocred_vibsestcred", ""))
          .prop(BV_MEMBRO(Ibscbstot_gestornocred_vcbsestcred),
                campo("ibscbstot_gestornocred_vcbsestcred", ""))
          .prop(BV_MEMBRO(Vnftot), campo("vnftot", ""))
          .prop(BV_MEMBRO(vendaestornocreditoregimeespecial), campo("vendaestornocreditoregimeespecial", ""))
          .prop(BV_MEMBRO(CodEnderecoEntrega), FKPg | IgnoreMy)
          .build();
  return m;
}

double TVenda::AcrescimoTotal() const
{
  return DescontoAcrescimoProduto > 0 ? AcrescimoItens + DescontoAcrescimoProduto : AcrescimoItens;
}

double TVenda::DescontoTotal() const
{
  return DescontoAcrescimoProduto < 0 ? DescontoItens + (-1 * DescontoAcrescimoProduto) : DescontoItens;
}

void TVenda::AjustaValorTotal()
{
  Valortotalnf = Valortotalproduto + Valorst + Valoripi + Valorfrete + Valorseguro + DescontoAcrescimoProduto;
}
