#include "entities/sale/DTO.Venda.h"

using namespace bv;
using T = TVenda;

namespace {
// Every column names its relation, so that the joined tables' columns of the same name never clash.
Campo C(const char* pg, const char* alias)
{
  return campo(QString::fromLatin1(pg), QString(), QString::fromLatin1(alias));
}
} // namespace

const EntityMeta& TVenda::Meta()
{
  static const EntityMeta& m =
      entity<T>("DTO.Venda.TVenda")
          .tabela("venda", "", "v")
          .relacionamentoPg(" left join cfop cf on cf.codcfop=v.codcfop  inner join modeloserie ms on "
                            "ms.codmodeloserie = v.codmodeloserie  left join cliente cli on cli.codcliente = "
                            "v.codcliente ")
          .prop<&T::Codvenda>("Codvenda", C("codvenda", "v"), PKPg | AutoIncPG)
          .prop<&T::Codcliente>("Codcliente", C("codcliente", "v"), FKPg)
          .prop<&T::Codmodeloserie>("Codmodeloserie", C("codmodeloserie", "v"), FKPg)
          .prop<&T::Codformapagamento>("Codformapagamento", C("codformapagamento", "v"), FKPg)
          .prop<&T::Codvendedor>("Codvendedor", C("codvendedor", "v"), FKPg)
          .prop<&T::Codcfop>("Codcfop", C("codcfop", "v"), FKPg)
          .prop<&T::Finalidade>("Finalidade", C("finalidade", "v"), formatField(18, 0))
          .prop<&T::Numeronf>("Numeronf", C("numeronf", "v"))
          .prop<&T::Ecf>("Ecf", C("ecf", "v"), formatField(4, 0))
          .prop<&T::Dataemisao>("Dataemisao", C("dataemisao", "v"))
          .prop<&T::Horaemissao>("Horaemissao", C("horaemissao", "v"), formatField(8, 0))
          .prop<&T::Datasaida>("Datasaida", C("datasaida", "v"))
          .prop<&T::Horasaida>("Horasaida", C("horasaida", "v"), formatField(8, 0))
          .prop<&T::Dashboard_uuid>("Dashboard_uuid", C("dashboard_uuid", "v"), formatField(36, 0))
          .prop<&T::Situacao>("Situacao", C("situacao", "v"), formatField(10, 0), VazioNull)
          .prop<&T::Basecalculoicms>("Basecalculoicms", C("basecalculoicms", "v"))
          .prop<&T::Valoricms>("Valoricms", C("valoricms", "v"))
          .prop<&T::Basecalculost>("Basecalculost", C("basecalculost", "v"))
          .prop<&T::Valorst>("Valorst", C("valorst", "v"))
          .prop<&T::Valoriss>("Valoriss", C("valoriss", "v"))
          .prop<&T::Valorfrete>("Valorfrete", C("valorfrete", "v"))
          .prop<&T::Valorseguro>("Valorseguro", C("valorseguro", "v"))
          .prop<&T::Valoripi>("Valoripi", C("valoripi", "v"))
          .prop<&T::Valortotalnf>("Valortotalnf", C("valortotalnf", "v"))
          .prop<&T::DescontoAcrescimoProduto>("DescontoAcrescimoProduto", C("descontoacrescimoproduto", "v"))
          .prop<&T::Valortotalproduto>("Valortotalproduto", C("valortotalproduto", "v"))
          .prop<&T::Pagopor>("Pagopor", C("pagopor", "v"), formatField(1, 0))
          .prop<&T::Presencacomprador>("Presencacomprador", C("presencacomprador", "v"), formatField(35, 0))
          .prop<&T::Informacaocomplementaradicional>("Informacaocomplementaradicional",
                                                     C("informacaocomplementaradicional", "v"),
                                                     formatField(5000, 0))
          .prop<&T::Informacaocomplementarfisco>("Informacaocomplementarfisco",
                                                 C("informacaocomplementarfisco", "v"), formatField(2000, 0))
          .prop<&T::AcrescimoItens>("AcrescimoItens", C("acrescimoitens", "v"), formatField(13, 2))
          .prop<&T::DescontoItens>("DescontoItens", C("descontoitens", "v"), formatField(13, 2))
          .prop<&T::CodCaixa>("CodCaixa", C("codcaixa", "v"), FKPg)
          .prop<&T::ValorPis>("ValorPis", C("valorpis", "v"), formatField(13, 2))
          .prop<&T::ValorCofins>("ValorCofins", C("valorcofins", "v"), formatField(13, 2))
          .prop<&T::TotalIbpt>("TotalIbpt", C("totalibpt", "v"), formatField(13, 2))
          .prop<&T::Cnfe>("Cnfe", C("cnfe", "v"), FKPg)
          .prop<&T::NomeCfop>("NomeCfop", C("nomecfop", "cf"), CampoJoinPg)
          .prop<&T::Modelo>("Modelo", C("modelo", "ms"), CampoJoinPg)
          .prop<&T::serie>("serie", C("serie", "ms"), CampoJoinPg)
          .prop<&T::CnpjCpf>("CnpjCpf", C("cnpjcpf", "v"))
          .prop<&T::Nome>("Nome", C("nome", "v"))
          .prop<&T::Entrega>("Entrega", C("entrega", "v"))
          .prop<&T::Sincronizado>("Sincronizado", C("sincronizado", "v"))
          .prop<&T::Dfe_Status>("Dfe_Status", C("dfe_status", "v"), formatField(20, 0))
          .prop<&T::JustificativaCancelamento>("JustificativaCancelamento",
                                               C("justificativacancelamento", "v"), formatField(100, 0))
          .prop<&T::CodVendaOrigemContigencia>("CodVendaOrigemContigencia",
                                               C("codvendaorigemcontigencia", "v"), FKPg)
          .prop<&T::VendaEmContigencia>("VendaEmContigencia", C("vendaemcontigencia", "v"))
          .prop<&T::DataHoraEntradaContigencia>("DataHoraEntradaContigencia",
                                                C("datahoraentradacontigencia", "v"))
          .prop<&T::InAutorizacaoSolicitacao>("InAutorizacaoSolicitacao", C("inautorizacaosolicitacao", "v"),
                                              formatField(30, 0))
          .prop<&T::Autorizacaofp>("Autorizacaofp", C("autorizacaofp", "v"), formatField(15, 0))
          .prop<&T::Retornoconfirmacaofp>("Retornoconfirmacaofp", C("retornoconfirmacaofp", "v"),
                                          formatField(30, 0))
          .prop<&T::Cupomvinculadofp>("Cupomvinculadofp", C("cupomvinculadofp", "v"))
          .prop<&T::Nuautorizacao>("Nuautorizacao", C("nuautorizacao", "v"), formatField(20, 0))
          .prop<&T::Mensagemretornofp>("Mensagemretornofp", C("mensagemretornofp", "v"))
          .prop<&T::Codfarmaciapopular>("Codfarmaciapopular", C("codfarmaciapopular", "v"))
          .prop<&T::CodMovimentoAcumulado>("CodMovimentoAcumulado", C("codmovimentoacumulado", "v"), FKPg)
          .prop<&T::CodOperador>("CodOperador", C("codoperador", "v"), FKPg)
          .prop<&T::CodPedido>("CodPedido", C("codpedido", "v"), FKPg)
          .prop<&T::TrocoSolidario>("TrocoSolidario", C("trocosolidario", "v"))
          .prop<&T::CodPedidoVenda>("CodPedidoVenda", C("codpedidovenda", "v"), FKPg)
          .prop<&T::SequenciaDiaria>("SequenciaDiaria", C("sequenciadiaria", "v"), FKPg)
          .prop<&T::CodCupomDesconto>("CodCupomDesconto", C("codcupomdesconto", "v"), FKPg | IgnoreMy)
          .prop<&T::ValorCupomDesconto>("ValorCupomDesconto", C("valorcupomdesconto", "v"), IgnoreMy)
          .prop<&T::Capturavideo_arquivo>("Capturavideo_arquivo", C("capturavideo_arquivo", "v"),
                                          formatField(1000, 0), VazioNull | IgnoreMy)
          .prop<&T::VersaoApp>("VersaoApp", C("versaoapp", "v"))
          .prop<&T::NumeroNfModelo0>("NumeroNfModelo0", C("numeronfmodelo0", "v"))
          .prop<&T::Cli_RazaoSocialNome>("Cli_RazaoSocialNome", C("razaosocialnome", "cli"),
                                         aliasCampo("cli_razaosocialnome"), CampoJoinPg | CampoJoinMy)
          .prop<&T::Cli_CnpjCpf>("Cli_CnpjCpf", C("cnpjcpf", "cli"), aliasCampo("cli_cnpjcpf"),
                                 CampoJoinPg | CampoJoinMy)
          .prop<&T::Cli_Email>("Cli_Email", C("email", "cli"), aliasCampo("cli_email"),
                               CampoJoinPg | CampoJoinMy)
          .prop<&T::Cli_Telefone>("Cli_Telefone", C("telefone", "cli"), aliasCampo("cli_telefone"),
                                  CampoJoinPg | CampoJoinMy)
          .prop<&T::vICMSMono>("vICMSMono", C("vicmsmono", "v"), IgnoreMy)
          .prop<&T::vICMSMonoReten>("vICMSMonoReten", C("vicmsmonoreten", "v"), IgnoreMy)
          .prop<&T::vICMSMonoRet>("vICMSMonoRet", C("vicmsmonoret", "v"), IgnoreMy)
          .prop<&T::qbcmono>("qbcmono", C("qbcmono", "v"), IgnoreMy)
          .prop<&T::qbcmonoret>("qbcmonoret", C("qbcmonoret", "v"), IgnoreMy)
          .prop<&T::ValorOutrasDespesas>("ValorOutrasDespesas", C("valoroutrasdespesas", "v"), IgnoreMy)
          .prop<&T::Entrega_Obs>("Entrega_Obs", C("entrega_obs", "v"), IgnoreMy)
          .prop<&T::Entrega_Volumes>("Entrega_Volumes", C("entrega_volumes", "v"), IgnoreMy)
          .prop<&T::vFcp>("vFcp", C("vfcp", "v"), IgnoreMy)
          .prop<&T::Irrf>("Irrf", C("irrf", "v"), IgnoreMy)
          .prop<&T::vICMSDeson>("vICMSDeson", C("vicmsdeson", "v"), IgnoreMy)
          .prop<&T::vFUNTTEL>("vFUNTTEL", C("vfunttel", "v"), IgnoreMy)
          .prop<&T::vFUST>("vFUST", C("vfust", "v"), IgnoreMy)
          .prop<&T::vRetPIS>("vRetPIS", C("vretpis", "v"), IgnoreMy)
          .prop<&T::vRetCOFINS>("vRetCOFINS", C("vretcofins", "v"), IgnoreMy)
          .prop<&T::vRetCSLL>("vRetCSLL", C("vretcsll", "v"), IgnoreMy)
          .prop<&T::TipoOperacao_Id>("TipoOperacao_Id", C("tipooperacao_id", "v"), FKPg)
          .prop<&T::Istot_vis>("Istot_vis", C("istot_vis", "v"))
          .prop<&T::Ibscbstot_vbcibscbs>("Ibscbstot_vbcibscbs", C("ibscbstot_vbcibscbs", "v"))
          .prop<&T::Ibscbstot_gibs_gibsuftot_vdif>("Ibscbstot_gibs_gibsuftot_vdif",
                                                   C("ibscbstot_gibs_gibsuftot_vdif", "v"))
          .prop<&T::Ibscbstot_gibs_gibsuftot_vdevtrib>("Ibscbstot_gibs_gibsuftot_vdevtrib",
                                                       C("ibscbstot_gibs_gibsuftot_vdevtrib", "v"))
          .prop<&T::Ibscbstot_gibs_gibsuftot_vibsuf>("Ibscbstot_gibs_gibsuftot_vibsuf",
                                                     C("ibscbstot_gibs_gibsuftot_vibsuf", "v"))
          .prop<&T::Ibscbstot_gibs_gibsmuntot_vdif>("Ibscbstot_gibs_gibsmuntot_vdif",
                                                    C("ibscbstot_gibs_gibsmuntot_vdif", "v"))
          .prop<&T::Ibscbstot_gibs_gibsmuntot_vdevtrib>("Ibscbstot_gibs_gibsmuntot_vdevtrib",
                                                        C("ibscbstot_gibs_gibsmuntot_vdevtrib", "v"))
          .prop<&T::Ibscbstot_gibs_gibsmuntot_vibsmun>("Ibscbstot_gibs_gibsmuntot_vibsmun",
                                                       C("ibscbstot_gibs_gibsmuntot_vibsmun", "v"))
          .prop<&T::Ibscbstot_gibs_vibs>("Ibscbstot_gibs_vibs", C("ibscbstot_gibs_vibs", "v"))
          .prop<&T::Ibscbstot_gibs_vcredpres>("Ibscbstot_gibs_vcredpres", C("ibscbstot_gibs_vcredpres", "v"))
          .prop<&T::Ibscbstot_gibs_vcredprescondsus>("Ibscbstot_gibs_vcredprescondsus",
                                                     C("ibscbstot_gibs_vcredprescondsus", "v"))
          .prop<&T::Ibscbstot_gcbs_vdif>("Ibscbstot_gcbs_vdif", C("ibscbstot_gcbs_vdif", "v"))
          .prop<&T::Ibscbstot_gcbs_vdevtrib>("Ibscbstot_gcbs_vdevtrib", C("ibscbstot_gcbs_vdevtrib", "v"))
          .prop<&T::Ibscbstot_gcbs_vcbs>("Ibscbstot_gcbs_vcbs", C("ibscbstot_gcbs_vcbs", "v"))
          .prop<&T::Ibscbstot_gcbs_vcredpres>("Ibscbstot_gcbs_vcredpres", C("ibscbstot_gcbs_vcredpres", "v"))
          .prop<&T::Ibscbstot_gcbs_vcredprescondsus>("Ibscbstot_gcbs_vcredprescondsus",
                                                     C("ibscbstot_gcbs_vcredprescondsus", "v"))
          .prop<&T::Ibscbstot_gmono_vibsmono>("Ibscbstot_gmono_vibsmono", C("ibscbstot_gmono_vibsmono", "v"))
          .prop<&T::Ibscbstot_gmono_vcbsmono>("Ibscbstot_gmono_vcbsmono", C("ibscbstot_gmono_vcbsmono", "v"))
          .prop<&T::Ibscbstot_gmono_vibsmonoreten>("Ibscbstot_gmono_vibsmonoreten",
                                                   C("ibscbstot_gmono_vibsmonoreten", "v"))
          .prop<&T::Ibscbstot_gmono_vcbsmonoreten>("Ibscbstot_gmono_vcbsmonoreten",
                                                   C("ibscbstot_gmono_vcbsmonoreten", "v"))
          .prop<&T::Ibscbstot_gmono_vibsmonoret>("Ibscbstot_gmono_vibsmonoret",
                                                 C("ibscbstot_gmono_vibsmonoret", "v"))
          .prop<&T::Ibscbstot_gmono_vcbsmonoret>("Ibscbstot_gmono_vcbsmonoret",
                                                 C("ibscbstot_gmono_vcbsmonoret", "v"))
          .prop<&T::Ibscbstot_gestornocred_vibsestcred>("Ibscbstot_gestornocred_vibsestcred",
                                                        C("ibscbstot_gestornocred_vibsestcred", "v"))
          .prop<&T::Ibscbstot_gestornocred_vcbsestcred>("Ibscbstot_gestornocred_vcbsestcred",
                                                        C("ibscbstot_gestornocred_vcbsestcred", "v"))
          .prop<&T::Vnftot>("Vnftot", C("vnftot", "v"))
          .prop<&T::vendaestornocreditoregimeespecial>("vendaestornocreditoregimeespecial",
                                                       C("vendaestornocreditoregimeespecial", "v"))
          .prop<&T::CodEnderecoEntrega>("CodEnderecoEntrega", C("codenderecoentrega", "v"), FKPg | IgnoreMy)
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
