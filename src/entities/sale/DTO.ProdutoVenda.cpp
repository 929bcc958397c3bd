#include "entities/sale/DTO.ProdutoVenda.h"

#include "entities/sale/DTO.VTribProdutoPdv.h"
#include "entities/sale/uComandosVenda.h"
#include "fiscal/nfe/model/KitDFe.RTC.Classes.h"
#include "platform/rtl/BrFormat.h"

using namespace bv;
using T = TProdutoVenda;

namespace {
// Every column names its relation, so that the product's columns of the same name never clash.
Campo C(const char* pg, const char* alias)
{
  return campo(QString::fromLatin1(pg), QString(), QString::fromLatin1(alias));
}
} // namespace

const EntityMeta& TProdutoVenda::Meta()
{
  static const EntityMeta& m =
      entity<T>("DTO.ProdutoVenda.TProdutoVenda")
          .tabela("produtovenda", "", "pv")
          .relacionamentoPg(
              "  inner join produto p on p.codproduto = pv.codproduto   left join cfop    cf on "
              "cf.codcfop   = pv.codcfop       left join grupo   g  on g.codgrupo    = p.codgrupo "
              "    ")
          .prop<&T::Sequencia>("Sequencia", C("sequencia", "pv"), PKPg)
          .prop<&T::Codproduto>("Codproduto", C("codproduto", "pv"), FKPg)
          .prop<&T::Codvenda>("Codvenda", C("codvenda", "pv"), FKPg)
          .prop<&T::Codcfop>("Codcfop", C("codcfop", "pv"), FKPg)
          .prop<&T::Quantidade>("Quantidade", C("quantidade", "pv"))
          .prop<&T::Valorunitario>("Valorunitario", C("valorunitario", "pv"))
          .prop<&T::Valortotal>("Valortotal", C("valortotal", "pv"))
          .prop<&T::Cst>("Cst", C("cst", "pv"), formatField(3, 0))
          .prop<&T::Cti>("Cti", C("cti", "pv"), formatField(3, 0))
          .prop<&T::Reducao>("Reducao", C("reducao", "pv"))
          .prop<&T::Aliquotaicms>("Aliquotaicms", C("aliquotaicms", "pv"))
          .prop<&T::Baseicms>("Baseicms", C("baseicms", "pv"))
          .prop<&T::Valoricms>("Valoricms", C("valoricms", "pv"))
          .prop<&T::Mva>("Mva", C("mva", "pv"))
          .prop<&T::Basest>("Basest", C("basest", "pv"))
          .prop<&T::Aliquotaicmsst>("Aliquotaicmsst", C("aliquotaicmsst", "pv"))
          .prop<&T::Valorst>("Valorst", C("valorst", "pv"))
          .prop<&T::Aliquotaipi>("Aliquotaipi", C("aliquotaipi", "pv"))
          .prop<&T::Valoripi>("Valoripi", C("valoripi", "pv"))
          .prop<&T::Desconto>("Desconto", C("desconto", "pv"))
          .prop<&T::Descontoitem>("Descontoitem", C("descontoitem", "pv"))
          .prop<&T::Acrescimo>("Acrescimo", C("acrescimo", "pv"))
          .prop<&T::Acrescimoitem>("Acrescimoitem", C("acrescimoitem", "pv"))
          .prop<&T::StatusAtualizado>("StatusAtualizado", C("statusatualizado", "pv"), BooleanFalseNull)
          .prop<&T::Valorfrete>("Valorfrete", C("valorfrete", "pv"))
          .prop<&T::Valorseguro>("Valorseguro", C("valorseguro", "pv"))
          .prop<&T::ValorPis>("ValorPis", C("valorpis", "pv"))
          .prop<&T::ValorCofins>("ValorCofins", C("valorcofins", "pv"))
          .prop<&T::ValorImpostoIbpt>("ValorImpostoIbpt", C("valorimpostoibpt", "pv"))
          .prop<&T::CodigoBarra>("CodigoBarra", C("codigobarra", "pv"), formatField(14, 0))
          .prop<&T::NcmVenda>("NcmVenda", C("ncmvenda", "pv"), formatField(8, 0))
          .prop<&T::Descricao>("Descricao", C("descricao", "p"), CampoJoinPg)
          .prop<&T::Codgrupo>("Codgrupo", C("codgrupo", "p"), IgnoreMy | CampoJoinPg)
          .prop<&T::Codproduto_fachada>("Codproduto_fachada", C("codproduto_fachada", "p"),
                                        CampoJoinPg | IgnoreMy)
          .prop<&T::Grupo>("Grupo", C("nomegrupo", "g"), formatField(120, 0), IgnoreMy | CampoJoinPg)
          .prop<&T::CFOP>("CFOP", C("codigo", "cf"), aliasCampo("cfop"), CampoJoinPg)
          .prop<&T::UnidadeMedidaVenda>("UnidadeMedidaVenda", C("unidademedidavenda", "pv"),
                                        formatField(3, 0))
          .prop<&T::UnidadeMedidaTrib>("UnidadeMedidaTrib", C("unidademedidatrib", "p"), CampoJoinPg)
          .prop<&T::CestVenda>("CestVenda", C("cestvenda", "pv"), formatField(7, 0))
          .prop<&T::InfAdProd>("InfAdProd", C("infadprod", "pv"), formatField(500, 0))
          .prop<&T::CodigoAnp>("CodigoAnp", C("codigoanp", "p"), CampoJoinPg)
          .prop<&T::DescAnp>("DescAnp", C("descanp", "p"), CampoJoinPg)
          .prop<&T::PercentualGlpDerivadoPetroleo>("PercentualGlpDerivadoPetroleo",
                                                   C("percentualglpderivadopetroleo", "p"), CampoJoinPg)
          .prop<&T::PercentualGasNatual>("PercentualGasNatual", C("percentualgasnatual", "p"), CampoJoinPg)
          .prop<&T::PercentualGastNaturalImportado>("PercentualGastNaturalImportado",
                                                    C("percentualgastnaturalimportado", "p"), CampoJoinPg)
          .prop<&T::ValorPartilhaGlp>("ValorPartilhaGlp", C("valorpartilhaglp", "p"), CampoJoinPg)
          .prop<&T::CstPisVenda>("CstPisVenda", C("cstpisvenda", "pv"), formatField(2, 0))
          .prop<&T::CstCofinsVenda>("CstCofinsVenda", C("cstcofinsvenda", "pv"), formatField(2, 0))
          .prop<&T::BasePis>("BasePis", C("basepis", "pv"))
          .prop<&T::BaseCofins>("BaseCofins", C("basecofins", "pv"))
          .prop<&T::AliquotaPis>("AliquotaPis", C("aliquotapis", "pv"))
          .prop<&T::AliquotaCofins>("AliquotaCofins", C("aliquotacofins", "pv"))
          .prop<&T::RegistroMs>("RegistroMs", C("registroms", "p"), CampoJoinPg)
          .prop<&T::MotivoIsencao>("MotivoIsencao", C("motivoisencao", "p"), CampoJoinPg)
          .prop<&T::PrecoRevista>("PrecoRevista", C("precorevista", "p"), CampoJoinPg)
          .prop<&T::BaixouEstoque>("BaixouEstoque", C("baixouestoque", "pv"))
          .prop<&T::CodProdutoVenda>("CodProdutoVenda", C("codprodutovenda", "pv"))
          .prop<&T::CodBaixar>("CodBaixar", C("codbaixar", "pv"), FKPg)
          .prop<&T::QuantidadeBaixar>("QuantidadeBaixar", C("quantidadebaixar", "pv"), DoubleZeroNull)
          .prop<&T::Scanntech_Desconto>("Scanntech_Desconto", C("scanntech_desconto", "pv"), IgnoreMy)
          .prop<&T::Scanntech_Codpromo>("Scanntech_Codpromo", C("scanntech_codpromo", "pv"), IgnoreMy | FKPg)
          .prop<&T::DataVenda>("DataVenda", C("datavenda", "pv"), IgnoreMy)
          .prop<&T::nItemNfe>("nItemNfe", C("nitemnfe", "pv"), IgnoreMy)
          .prop<&T::QtdConferido>("QtdConferido", C("qtdconferido", "pv"), IgnoreMy)
          .prop<&T::CodProducao>("CodProducao", C("codproducao", "pv"), FKPg | IgnoreMy)
          .prop<&T::VoltouEstoque>("VoltouEstoque", C("voltouestoque", "pv"), BooleanFalseNull)
          .prop<&T::Scanntech_Unitario_Anterior>("Scanntech_Unitario_Anterior",
                                                 C("scanntech_unitario_anterior", "pv"))
          .prop<&T::Scanntech_Valor_Total_Anterior>("Scanntech_Valor_Total_Anterior",
                                                    C("scanntech_valor_total_anterior", "pv"))
          .prop<&T::Scanntech_Desconto_Item_Anterior>("Scanntech_Desconto_Item_Anterior",
                                                      C("scanntech_desconto_item_anterior", "pv"))
          .prop<&T::QuantidadeProduto>("QuantidadeProduto", C("quantidadeproduto", "pv"), DoubleZeroNull)
          .prop<&T::CodBaixarNoEstoque>("CodBaixarNoEstoque", C("codbaixarnoestoque", "pv"), FKPg)
          .prop<&T::TipoProduto>("TipoProduto", C("tipoproduto", "pv"), VazioNull)
          .prop<&T::VersaoApp>("VersaoApp", C("versaoapp", "pv"))
          .prop<&T::Imei>("Imei", C("imei", "pv"))
          .prop<&T::Sequenciaapp>("Sequenciaapp", C("sequenciaapp", "pv"))
          .prop<&T::Nomeimagemapi>("Nomeimagemapi", C("nomeimagemapi", "p"), CampoJoinPg | IgnoreMy)
          .prop<&T::QTrib>("QTrib", C("qtrib", "pv"), IgnoreMy)
          .prop<&T::adremicms>("adremicms", C("adremicms", "pv"), IgnoreMy)
          .prop<&T::vicmsmono>("vicmsmono", C("vicmsmono", "pv"), IgnoreMy)
          .prop<&T::adremicmsreten>("adremicmsreten", C("adremicmsreten", "pv"), IgnoreMy)
          .prop<&T::vicmsmonoreten>("vicmsmonoreten", C("vicmsmonoreten", "pv"), IgnoreMy)
          .prop<&T::adremicmsdif>("adremicmsdif", C("adremicmsdif", "pv"), IgnoreMy)
          .prop<&T::vicmsmonodif>("vicmsmonodif", C("vicmsmonodif", "pv"), IgnoreMy)
          .prop<&T::adremicmsret>("adremicmsret", C("adremicmsret", "pv"), IgnoreMy)
          .prop<&T::vicmsmonoret>("vicmsmonoret", C("vicmsmonoret", "pv"), IgnoreMy)
          .prop<&T::qbcmono>("qbcmono", C("qbcmono", "pv"), IgnoreMy)
          .prop<&T::qbcmonoret>("qbcmonoret", C("qbcmonoret", "pv"), IgnoreMy)
          .prop<&T::OutrasDespesas>("OutrasDespesas", C("outrasdespesas", "pv"), IgnoreMy)
          .prop<&T::SequenciaPedido>("SequenciaPedido", C("sequenciapedido", "pv"), IgnoreMy | FKPg)
          .prop<&T::SequenciaEntrega>("SequenciaEntrega", C("sequenciaentrega", "pv"), IgnoreMy | FKPg)
          .prop<&T::FUST_vBc>("FUST_vBc", C("fust_vbc", "pv"), IgnoreMy)
          .prop<&T::FUST_pFUST>("FUST_pFUST", C("fust_pfust", "pv"), IgnoreMy)
          .prop<&T::FUST_vFUST>("FUST_vFUST", C("fust_vfust", "pv"), IgnoreMy)
          .prop<&T::FUNTTEL_vBC>("FUNTTEL_vBC", C("funttel_vbc", "pv"), IgnoreMy)
          .prop<&T::FUNTTEL_pFUNTTEL>("FUNTTEL_pFUNTTEL", C("funttel_pfunttel", "pv"), IgnoreMy)
          .prop<&T::FUNTTEL_vFUNTTEL>("FUNTTEL_vFUNTTEL", C("funttel_vfunttel", "pv"), IgnoreMy)
          .prop<&T::retTrib_vRetPIS>("retTrib_vRetPIS", C("rettrib_vretpis", "pv"), IgnoreMy)
          .prop<&T::retTrib_vRetCOFINS>("retTrib_vRetCOFINS", C("rettrib_vretcofins", "pv"), IgnoreMy)
          .prop<&T::retTrib_vRetCSLL>("retTrib_vRetCSLL", C("rettrib_vretcsll", "pv"), IgnoreMy)
          .prop<&T::retTrib_vBCIRRF>("retTrib_vBCIRRF", C("rettrib_vbcirrf", "pv"), IgnoreMy)
          .prop<&T::retTrib_vIRRF>("retTrib_vIRRF", C("rettrib_virrf", "pv"), IgnoreMy)
          .prop<&T::Ibscbs_cst>("Ibscbs_cst", C("ibscbs_cst", "pv"))
          .prop<&T::Ibscbs_cclasstrib>("Ibscbs_cclasstrib", C("ibscbs_cclasstrib", "pv"))
          .prop<&T::Ibscbs_inddoacao>("Ibscbs_inddoacao", C("ibscbs_inddoacao", "pv"))
          .prop<&T::Indbemmovelusado>("Indbemmovelusado", C("indbemmovelusado", "pv"))
          .prop<&T::Ibscbs_gibscbs_vbc>("Ibscbs_gibscbs_vbc", C("ibscbs_gibscbs_vbc", "pv"))
          .prop<&T::Ibscbs_gibscbs_gibsuf_pibsuf>("Ibscbs_gibscbs_gibsuf_pibsuf",
                                                  C("ibscbs_gibscbs_gibsuf_pibsuf", "pv"))
          .prop<&T::Ibscbs_gibscbs_gibsuf_gdif_pdif>("Ibscbs_gibscbs_gibsuf_gdif_pdif",
                                                     C("ibscbs_gibscbs_gibsuf_gdif_pdif", "pv"))
          .prop<&T::Ibscbs_gibscbs_gibsuf_gdif_vdif>("Ibscbs_gibscbs_gibsuf_gdif_vdif",
                                                     C("ibscbs_gibscbs_gibsuf_gdif_vdif", "pv"))
          .prop<&T::Ibscbs_gibscbs_gibsuf_gdevtrib_vdevtrib>(
              "Ibscbs_gibscbs_gibsuf_gdevtrib_vdevtrib", C("ibscbs_gibscbs_gibsuf_gdevtrib_vdevtrib", "pv"))
          .prop<&T::Ibscbs_gibscbs_gibsuf_gred_predaliq>("Ibscbs_gibscbs_gibsuf_gred_predaliq",
                                                         C("ibscbs_gibscbs_gibsuf_gred_predaliq", "pv"))
          .prop<&T::Ibscbs_gibscbs_gibsuf_gred_paliqefet>("Ibscbs_gibscbs_gibsuf_gred_paliqefet",
                                                          C("ibscbs_gibscbs_gibsuf_gred_paliqefet", "pv"))
          .prop<&T::Ibscbs_gibscbs_gibsuf_vibsuf>("Ibscbs_gibscbs_gibsuf_vibsuf",
                                                  C("ibscbs_gibscbs_gibsuf_vibsuf", "pv"))
          .prop<&T::Ibscbs_gibscbs_gibsmun_pibsmun>("Ibscbs_gibscbs_gibsmun_pibsmun",
                                                    C("ibscbs_gibscbs_gibsmun_pibsmun", "pv"))
          .prop<&T::Ibscbs_gibscbs_gibsmun_gdif_pdif>("Ibscbs_gibscbs_gibsmun_gdif_pdif",
                                                      C("ibscbs_gibscbs_gibsmun_gdif_pdif", "pv"))
          .prop<&T::Ibscbs_gibscbs_gibsmun_gdif_vdif>("Ibscbs_gibscbs_gibsmun_gdif_vdif",
                                                      C("ibscbs_gibscbs_gibsmun_gdif_vdif", "pv"))
          .prop<&T::Ibscbs_gibscbs_gibsmun_gdevtrib_vdevtrib>(
              "Ibscbs_gibscbs_gibsmun_gdevtrib_vdevtrib", C("ibscbs_gibscbs_gibsmun_gdevtrib_vdevtrib", "pv"))
          .prop<&T::Ibscbs_gibscbs_gibsmun_gred_predaliq>("Ibscbs_gibscbs_gibsmun_gred_predaliq",
                                                          C("ibscbs_gibscbs_gibsmun_gred_predaliq", "pv"))
          .prop<&T::Ibscbs_gibscbs_gibsmun_gred_paliqefet>("Ibscbs_gibscbs_gibsmun_gred_paliqefet",
                                                           C("ibscbs_gibscbs_gibsmun_gred_paliqefet", "pv"))
          .prop<&T::Ibscbs_gibscbs_gibsmun_vibsmun>("Ibscbs_gibscbs_gibsmun_vibsmun",
                                                    C("ibscbs_gibscbs_gibsmun_vibsmun", "pv"))
          .prop<&T::Ibscbs_gibscbs_vibs>("Ibscbs_gibscbs_vibs", C("ibscbs_gibscbs_vibs", "pv"))
          .prop<&T::Ibscbs_gibscbs_gcbs_pcbs>("Ibscbs_gibscbs_gcbs_pcbs", C("ibscbs_gibscbs_gcbs_pcbs", "pv"))
          .prop<&T::Ibscbs_gibscbs_gcbs_gdif_pdif>("Ibscbs_gibscbs_gcbs_gdif_pdif",
                                                   C("ibscbs_gibscbs_gcbs_gdif_pdif", "pv"))
          .prop<&T::Ibscbs_gibscbs_gcbs_gdif_vdif>("Ibscbs_gibscbs_gcbs_gdif_vdif",
                                                   C("ibscbs_gibscbs_gcbs_gdif_vdif", "pv"))
          .prop<&T::Ibscbs_gibscbs_gcbs_gdevtrib_vdevtrib>("Ibscbs_gibscbs_gcbs_gdevtrib_vdevtrib",
                                                           C("ibscbs_gibscbs_gcbs_gdevtrib_vdevtrib", "pv"))
          .prop<&T::Ibscbs_gibscbs_gcbs_gred_predaliq>("Ibscbs_gibscbs_gcbs_gred_predaliq",
                                                       C("ibscbs_gibscbs_gcbs_gred_predaliq", "pv"))
          .prop<&T::Ibscbs_gibscbs_gcbs_gred_paliqefet>("Ibscbs_gibscbs_gcbs_gred_paliqefet",
                                                        C("ibscbs_gibscbs_gcbs_gred_paliqefet", "pv"))
          .prop<&T::Ibscbs_gibscbs_gcbs_vcbs>("Ibscbs_gibscbs_gcbs_vcbs", C("ibscbs_gibscbs_gcbs_vcbs", "pv"))
          .prop<&T::Ibscbs_gibscbs_gtribregular_cstreg>("Ibscbs_gibscbs_gtribregular_cstreg",
                                                        C("ibscbs_gibscbs_gtribregular_cstreg", "pv"))
          .prop<&T::Ibscbs_gibscbs_gtribregular_cclasstribreg>(
              "Ibscbs_gibscbs_gtribregular_cclasstribreg",
              C("ibscbs_gibscbs_gtribregular_cclasstribreg", "pv"))
          .prop<&T::Ibscbs_gibscbs_gtribregular_paliqefetregibsuf>(
              "Ibscbs_gibscbs_gtribregular_paliqefetregibsuf",
              C("ibscbs_gibscbs_gtribregular_paliqefetregibsuf", "pv"))
          .prop<&T::Ibscbs_gibscbs_gtribregular_vtribregibsuf>(
              "Ibscbs_gibscbs_gtribregular_vtribregibsuf",
              C("ibscbs_gibscbs_gtribregular_vtribregibsuf", "pv"))
          .prop<&T::Ibscbs_gibscbs_gtribregular_paliqefetregibsmun>(
              "Ibscbs_gibscbs_gtribregular_paliqefetregibsmun",
              C("ibscbs_gibscbs_gtribregular_paliqefetregibsmun", "pv"))
          .prop<&T::Ibscbs_gibscbs_gtribregular_vtribregibsmun>(
              "Ibscbs_gibscbs_gtribregular_vtribregibsmun",
              C("ibscbs_gibscbs_gtribregular_vtribregibsmun", "pv"))
          .prop<&T::Ibscbs_gibscbs_gtribregular_paliqefetregcbs>(
              "Ibscbs_gibscbs_gtribregular_paliqefetregcbs",
              C("ibscbs_gibscbs_gtribregular_paliqefetregcbs", "pv"))
          .prop<&T::Ibscbs_gibscbs_gtribregular_vtribregcbs>(
              "Ibscbs_gibscbs_gtribregular_vtribregcbs", C("ibscbs_gibscbs_gtribregular_vtribregcbs", "pv"))
          .prop<&T::Ibscbs_gibscbs_gtribcompragov_paliqibsuf>(
              "Ibscbs_gibscbs_gtribcompragov_paliqibsuf", C("ibscbs_gibscbs_gtribcompragov_paliqibsuf", "pv"))
          .prop<&T::Ibscbs_gibscbs_gtribcompragov_vtribibsuf>(
              "Ibscbs_gibscbs_gtribcompragov_vtribibsuf", C("ibscbs_gibscbs_gtribcompragov_vtribibsuf", "pv"))
          .prop<&T::Ibscbs_gibscbs_gtribcompragov_paliqibsmun>(
              "Ibscbs_gibscbs_gtribcompragov_paliqibsmun",
              C("ibscbs_gibscbs_gtribcompragov_paliqibsmun", "pv"))
          .prop<&T::Ibscbs_gibscbs_gtribcompragov_vtribibsmun>(
              "Ibscbs_gibscbs_gtribcompragov_vtribibsmun",
              C("ibscbs_gibscbs_gtribcompragov_vtribibsmun", "pv"))
          .prop<&T::Ibscbs_gibscbs_gtribcompragov_paliqcbs>("Ibscbs_gibscbs_gtribcompragov_paliqcbs",
                                                            C("ibscbs_gibscbs_gtribcompragov_paliqcbs", "pv"))
          .prop<&T::Ibscbs_gibscbs_gtribcompragov_vtribcbs>("Ibscbs_gibscbs_gtribcompragov_vtribcbs",
                                                            C("ibscbs_gibscbs_gtribcompragov_vtribcbs", "pv"))
          .prop<&T::Ibscbs_gibscbsmono_gmonopadrao_qbcmono>("Ibscbs_gibscbsmono_gmonopadrao_qbcmono",
                                                            C("ibscbs_gibscbsmono_gmonopadrao_qbcmono", "pv"))
          .prop<&T::Ibscbs_gibscbsmono_gmonopadrao_adremibs>(
              "Ibscbs_gibscbsmono_gmonopadrao_adremibs", C("ibscbs_gibscbsmono_gmonopadrao_adremibs", "pv"))
          .prop<&T::Ibscbs_gibscbsmono_gmonopadrao_adremcbs>(
              "Ibscbs_gibscbsmono_gmonopadrao_adremcbs", C("ibscbs_gibscbsmono_gmonopadrao_adremcbs", "pv"))
          .prop<&T::Ibscbs_gibscbsmono_gmonopadrao_vibsmono>(
              "Ibscbs_gibscbsmono_gmonopadrao_vibsmono", C("ibscbs_gibscbsmono_gmonopadrao_vibsmono", "pv"))
          .prop<&T::Ibscbs_gibscbsmono_gmonopadrao_vcbsmono>(
              "Ibscbs_gibscbsmono_gmonopadrao_vcbsmono", C("ibscbs_gibscbsmono_gmonopadrao_vcbsmono", "pv"))
          .prop<&T::Ibscbs_gibscbsmono_gmonoreten_qbcmonoreten>(
              "Ibscbs_gibscbsmono_gmonoreten_qbcmonoreten",
              C("ibscbs_gibscbsmono_gmonoreten_qbcmonoreten", "pv"))
          .prop<&T::Ibscbs_gibscbsmono_gmonoreten_adremibsreten>(
              "Ibscbs_gibscbsmono_gmonoreten_adremibsreten",
              C("ibscbs_gibscbsmono_gmonoreten_adremibsreten", "pv"))
          .prop<&T::Ibscbs_gibscbsmono_gmonoreten_vibsmonoreten>(
              "Ibscbs_gibscbsmono_gmonoreten_vibsmonoreten",
              C("ibscbs_gibscbsmono_gmonoreten_vibsmonoreten", "pv"))
          .prop<&T::Ibscbs_gibscbsmono_gmonoreten_adremcbsreten>(
              "Ibscbs_gibscbsmono_gmonoreten_adremcbsreten",
              C("ibscbs_gibscbsmono_gmonoreten_adremcbsreten", "pv"))
          .prop<&T::Ibscbs_gibscbsmono_gmonoreten_vcbsmonoreten>(
              "Ibscbs_gibscbsmono_gmonoreten_vcbsmonoreten",
              C("ibscbs_gibscbsmono_gmonoreten_vcbsmonoreten", "pv"))
          .prop<&T::Ibscbs_gibscbsmono_gmonoret_qbcmonoret>("Ibscbs_gibscbsmono_gmonoret_qbcmonoret",
                                                            C("ibscbs_gibscbsmono_gmonoret_qbcmonoret", "pv"))
          .prop<&T::Ibscbs_gibscbsmono_gmonoret_adremibsret>(
              "Ibscbs_gibscbsmono_gmonoret_adremibsret", C("ibscbs_gibscbsmono_gmonoret_adremibsret", "pv"))
          .prop<&T::Ibscbs_gibscbsmono_gmonoret_vibsmonoret>(
              "Ibscbs_gibscbsmono_gmonoret_vibsmonoret", C("ibscbs_gibscbsmono_gmonoret_vibsmonoret", "pv"))
          .prop<&T::Ibscbs_gibscbsmono_gmonoret_adremcbsret>(
              "Ibscbs_gibscbsmono_gmonoret_adremcbsret", C("ibscbs_gibscbsmono_gmonoret_adremcbsret", "pv"))
          .prop<&T::Ibscbs_gibscbsmono_gmonoret_vcbsmonoret>(
              "Ibscbs_gibscbsmono_gmonoret_vcbsmonoret", C("ibscbs_gibscbsmono_gmonoret_vcbsmonoret", "pv"))
          .prop<&T::Ibscbs_gibscbsmono_gmonodif_pdifibs>("Ibscbs_gibscbsmono_gmonodif_pdifibs",
                                                         C("ibscbs_gibscbsmono_gmonodif_pdifibs", "pv"))
          .prop<&T::Ibscbs_gibscbsmono_gmonodif_vibsmonodif>(
              "Ibscbs_gibscbsmono_gmonodif_vibsmonodif", C("ibscbs_gibscbsmono_gmonodif_vibsmonodif", "pv"))
          .prop<&T::Ibscbs_gibscbsmono_gmonodif_pdifcbs>("Ibscbs_gibscbsmono_gmonodif_pdifcbs",
                                                         C("ibscbs_gibscbsmono_gmonodif_pdifcbs", "pv"))
          .prop<&T::Ibscbs_gibscbsmono_gmonodif_vcbsmonodif>(
              "Ibscbs_gibscbsmono_gmonodif_vcbsmonodif", C("ibscbs_gibscbsmono_gmonodif_vcbsmonodif", "pv"))
          .prop<&T::Ibscbs_gibscbsmono_vtotibsmonoitem>("Ibscbs_gibscbsmono_vtotibsmonoitem",
                                                        C("ibscbs_gibscbsmono_vtotibsmonoitem", "pv"))
          .prop<&T::Ibscbs_gibscbsmono_vtotcbsmonoitem>("Ibscbs_gibscbsmono_vtotcbsmonoitem",
                                                        C("ibscbs_gibscbsmono_vtotcbsmonoitem", "pv"))
          .prop<&T::Ibscbs_gtransfcred_vibs>("Ibscbs_gtransfcred_vibs", C("ibscbs_gtransfcred_vibs", "pv"))
          .prop<&T::Ibscbs_gtransfcred_vcbs>("Ibscbs_gtransfcred_vcbs", C("ibscbs_gtransfcred_vcbs", "pv"))
          .prop<&T::Ibscbs_gajustecompet_competapur>("Ibscbs_gajustecompet_competapur",
                                                     C("ibscbs_gajustecompet_competapur", "pv"))
          .prop<&T::Ibscbs_gajustecompet_vibs>("Ibscbs_gajustecompet_vibs",
                                               C("ibscbs_gajustecompet_vibs", "pv"))
          .prop<&T::Ibscbs_gajustecompet_vcbs>("Ibscbs_gajustecompet_vcbs",
                                               C("ibscbs_gajustecompet_vcbs", "pv"))
          .prop<&T::Ibscbs_gestornocred_vibsestcred>("Ibscbs_gestornocred_vibsestcred",
                                                     C("ibscbs_gestornocred_vibsestcred", "pv"))
          .prop<&T::Ibscbs_gestornocred_vcbsestcred>("Ibscbs_gestornocred_vcbsestcred",
                                                     C("ibscbs_gestornocred_vcbsestcred", "pv"))
          .prop<&T::Ibscbs_gcredpresoper_vbccredpres>("Ibscbs_gcredpresoper_vbccredpres",
                                                      C("ibscbs_gcredpresoper_vbccredpres", "pv"))
          .prop<&T::Ibscbs_gcredpresoper_ccredpres>("Ibscbs_gcredpresoper_ccredpres",
                                                    C("ibscbs_gcredpresoper_ccredpres", "pv"))
          .prop<&T::Ibscbs_gcredpresoper_gibscredpres_pcredpres>(
              "Ibscbs_gcredpresoper_gibscredpres_pcredpres",
              C("ibscbs_gcredpresoper_gibscredpres_pcredpres", "pv"))
          .prop<&T::Ibscbs_gcredpresoper_gibscredpres_vcredpres>(
              "Ibscbs_gcredpresoper_gibscredpres_vcredpres",
              C("ibscbs_gcredpresoper_gibscredpres_vcredpres", "pv"))
          .prop<&T::Ibscbs_gcredpresoper_gibscredpres_vcredprescondsus>(
              "Ibscbs_gcredpresoper_gibscredpres_vcredprescondsus",
              C("ibscbs_gcredpresoper_gibscredpres_vcredprescondsus", "pv"))
          .prop<&T::Ibscbs_gcredpresoper_gcbscredpres_pcredpres>(
              "Ibscbs_gcredpresoper_gcbscredpres_pcredpres",
              C("ibscbs_gcredpresoper_gcbscredpres_pcredpres", "pv"))
          .prop<&T::Ibscbs_gcredpresoper_gcbscredpres_vcredpres>(
              "Ibscbs_gcredpresoper_gcbscredpres_vcredpres",
              C("ibscbs_gcredpresoper_gcbscredpres_vcredpres", "pv"))
          .prop<&T::Ibscbs_gcredpresoper_gcbscredpres_vcredprescondsus>(
              "Ibscbs_gcredpresoper_gcbscredpres_vcredprescondsus",
              C("ibscbs_gcredpresoper_gcbscredpres_vcredprescondsus", "pv"))
          .prop<&T::Ibscbs_gcredpresibszfm_competapur>("Ibscbs_gcredpresibszfm_competapur",
                                                       C("ibscbs_gcredpresibszfm_competapur", "pv"))
          .prop<&T::Ibscbs_gcredpresibszfm_tpcredpresibszfm>(
              "Ibscbs_gcredpresibszfm_tpcredpresibszfm", C("ibscbs_gcredpresibszfm_tpcredpresibszfm", "pv"))
          .prop<&T::Ibscbs_gcredpresibszfm_vcredpresibszfm>("Ibscbs_gcredpresibszfm_vcredpresibszfm",
                                                            C("ibscbs_gcredpresibszfm_vcredpresibszfm", "pv"))
          .prop<&T::Vitem>("Vitem", C("vitem", "pv"))
          .prop<&T::Dfereferenciado_chaveacesso>("Dfereferenciado_chaveacesso",
                                                 C("dfereferenciado_chaveacesso", "pv"))
          .prop<&T::Dfereferenciado_nitem>("Dfereferenciado_nitem", C("dfereferenciado_nitem", "pv"))
          .prop<&T::SequenciaPrincipal>("SequenciaPrincipal", C("sequenciaprincipal", "pv"), FKPg)
          .prop<&T::Codprodutogrupoadicionais>("Codprodutogrupoadicionais",
                                               C("codprodutogrupoadicionais", "pv"), FKPg | IgnoreMy)
          .prop<&T::statusvisor>("statusvisor", C("statusvisor", "pv"), IgnoreMy)
          .prop<&T::Codpedidocomanda>("Codpedidocomanda", C("codpedidocomanda", "pv"), IgnoreMy)
          .build();
  return m;
}

double TProdutoVenda::UnitarioNFE() const
{
  if ((Descontoitem > 0 || Acrescimoitem > 0) && Quantidade != 0)
    return ((Valortotal + Descontoitem) - Acrescimoitem) / Quantidade;
  if (Descontoitem > 0 || Acrescimoitem > 0) return 0;
  return Valorunitario;
}

void TProdutoVenda::LimpaDadosEstoque()
{
  BaixouEstoque = false;
  CodProducao = 0;
  QuantidadeBaixar = 0;
  CodBaixar = 0;
  VoltouEstoque = false;
  QuantidadeProduto = 0;
  CodBaixarNoEstoque = 0;
  TipoProduto.clear();
}

void TProdutoVenda::SetTributacao(const TVTribProdutoPdv& aTrib, db::Connection* conn)
{
  Cst = aTrib.Cstcsosn;
  Aliquotaicms = aTrib.Aliquotaicms;
  Ibscbs_cclasstrib = aTrib.CClassTrib_Nfce;
  AjustaIbsCbs_CSTbyCclassTrib();
  if (Aliquotaicms > 0) {
    Baseicms = Valortotal;
    Valoricms = RoundABNT(Valortotal * Aliquotaicms / 100, 2);
  } else {
    Baseicms = 0;
    Valoricms = 0;
  }
  Codcfop = aTrib.Codcfopsaida;
  NcmVenda = aTrib.Ncm;
  Cti = aTrib.Cti;
  CestVenda = aTrib.Cest;
  ValorImpostoIbpt = aTrib.IbptLido ? venda::TributoIBPT(aTrib.Codibpt, aTrib.AliqNacionalIbpt, Valortotal)
                                    : venda::CalculaTributoIBPT(aTrib.Ncm, Valortotal, conn);
}

void TProdutoVenda::AjustaIbsCbs_CSTbyCclassTrib()
{
  Ibscbs_cst = Ibscbs_cclasstrib.trimmed().isEmpty() ? QString() : Ibscbs_cclasstrib.left(3);
}

void TProdutoVenda::LimparDadosRT()
{
  Ibscbs_gibscbs_vbc = 0;
  Ibscbs_gibscbs_gibsuf_pibsuf = 0;
  Ibscbs_gibscbs_gibsuf_gdif_pdif = 0;
  Ibscbs_gibscbs_gibsuf_gdif_vdif = 0;
  Ibscbs_gibscbs_gibsuf_gdevtrib_vdevtrib = 0;
  Ibscbs_gibscbs_gibsuf_gred_predaliq = 0;
  Ibscbs_gibscbs_gibsuf_gred_paliqefet = 0;
  Ibscbs_gibscbs_gibsuf_vibsuf = 0;
  Ibscbs_gibscbs_gibsmun_pibsmun = 0;
  Ibscbs_gibscbs_gibsmun_gdif_pdif = 0;
  Ibscbs_gibscbs_gibsmun_gdif_vdif = 0;
  Ibscbs_gibscbs_gibsmun_gdevtrib_vdevtrib = 0;
  Ibscbs_gibscbs_gibsmun_gred_predaliq = 0;
  Ibscbs_gibscbs_gibsmun_gred_paliqefet = 0;
  Ibscbs_gibscbs_gibsmun_vibsmun = 0;
  Ibscbs_gibscbs_vibs = 0;
  Ibscbs_gibscbs_gcbs_pcbs = 0;
  Ibscbs_gibscbs_gcbs_gdif_pdif = 0;
  Ibscbs_gibscbs_gcbs_gdif_vdif = 0;
  Ibscbs_gibscbs_gcbs_gdevtrib_vdevtrib = 0;
  Ibscbs_gibscbs_gcbs_gred_predaliq = 0;
  Ibscbs_gibscbs_gcbs_gred_paliqefet = 0;
  Ibscbs_gibscbs_gcbs_vcbs = 0;
  Ibscbs_gibscbs_gtribregular_paliqefetregibsuf = 0;
  Ibscbs_gibscbs_gtribregular_vtribregibsuf = 0;
  Ibscbs_gibscbs_gtribregular_paliqefetregibsmun = 0;
  Ibscbs_gibscbs_gtribregular_vtribregibsmun = 0;
  Ibscbs_gibscbs_gtribregular_paliqefetregcbs = 0;
  Ibscbs_gibscbs_gtribregular_vtribregcbs = 0;
  Ibscbs_gibscbs_gtribcompragov_paliqibsuf = 0;
  Ibscbs_gibscbs_gtribcompragov_vtribibsuf = 0;
  Ibscbs_gibscbs_gtribcompragov_paliqibsmun = 0;
  Ibscbs_gibscbs_gtribcompragov_vtribibsmun = 0;
  Ibscbs_gibscbs_gtribcompragov_paliqcbs = 0;
  Ibscbs_gibscbs_gtribcompragov_vtribcbs = 0;
  Ibscbs_gibscbsmono_gmonopadrao_qbcmono = 0;
  Ibscbs_gibscbsmono_gmonopadrao_adremibs = 0;
  Ibscbs_gibscbsmono_gmonopadrao_adremcbs = 0;
  Ibscbs_gibscbsmono_gmonopadrao_vibsmono = 0;
  Ibscbs_gibscbsmono_gmonopadrao_vcbsmono = 0;
  Ibscbs_gibscbsmono_gmonoreten_qbcmonoreten = 0;
  Ibscbs_gibscbsmono_gmonoreten_adremibsreten = 0;
  Ibscbs_gibscbsmono_gmonoreten_vibsmonoreten = 0;
  Ibscbs_gibscbsmono_gmonoreten_vcbsmonoreten = 0;
  Ibscbs_gibscbsmono_gmonoret_qbcmonoret = 0;
  Ibscbs_gibscbsmono_gmonoret_adremibsret = 0;
  Ibscbs_gibscbsmono_gmonoret_vibsmonoret = 0;
  Ibscbs_gibscbsmono_gmonoret_vcbsmonoret = 0;
  Ibscbs_gibscbsmono_gmonodif_pdifibs = 0;
  Ibscbs_gibscbsmono_gmonodif_vibsmonodif = 0;
  Ibscbs_gibscbsmono_gmonodif_pdifcbs = 0;
  Ibscbs_gibscbsmono_gmonodif_vcbsmonodif = 0;
  Ibscbs_gibscbsmono_vtotibsmonoitem = 0;
  Ibscbs_gibscbsmono_vtotcbsmonoitem = 0;
  Ibscbs_gtransfcred_vibs = 0;
  Ibscbs_gtransfcred_vcbs = 0;
  Ibscbs_gajustecompet_vibs = 0;
  Ibscbs_gajustecompet_vcbs = 0;
  Ibscbs_gestornocred_vibsestcred = 0;
  Ibscbs_gestornocred_vcbsestcred = 0;
  Ibscbs_gcredpresoper_vbccredpres = 0;
  Ibscbs_gcredpresoper_gibscredpres_pcredpres = 0;
  Ibscbs_gcredpresoper_gibscredpres_vcredpres = 0;
  Ibscbs_gcredpresoper_gibscredpres_vcredprescondsus = 0;
  Ibscbs_gcredpresoper_gcbscredpres_pcredpres = 0;
  Ibscbs_gcredpresoper_gcbscredpres_vcredpres = 0;
  Ibscbs_gcredpresoper_gcbscredpres_vcredprescondsus = 0;
  Ibscbs_gcredpresibszfm_vcredpresibszfm = 0;
  Ibscbs_gibscbs_gtribregular_cstreg = QString();
  Ibscbs_gibscbs_gtribregular_cclasstribreg = QString();
  Ibscbs_gajustecompet_competapur.Clear();
  Ibscbs_gcredpresibszfm_competapur.Clear();
}

namespace {
Nullable<TDate> Competencia(const TDateTime& d)
{
  if (d.Val > 0) return TDate(d.Val);
  return {};
}
} // namespace

void TProdutoVenda::CarregaTributosRtCalculado(const kit::TIBSCBS& IBSCBS)
{
  const auto& g = IBSCBS.gIBSCBS;
  Ibscbs_gibscbs_vbc = g.vBC;
  Ibscbs_gibscbs_gibsuf_pibsuf = g.gIBSUF.pIBSUF;
  Ibscbs_gibscbs_gibsuf_gdif_pdif = g.gIBSUF.gDif.pDif;
  Ibscbs_gibscbs_gibsuf_gdif_vdif = g.gIBSUF.gDif.vDif;
  Ibscbs_gibscbs_gibsuf_gdevtrib_vdevtrib = g.gIBSUF.gDevTrib.vDevTrib;
  Ibscbs_gibscbs_gibsuf_gred_predaliq = g.gIBSUF.gRed.pRedAliq;
  Ibscbs_gibscbs_gibsuf_gred_paliqefet = g.gIBSUF.gRed.pAliqEfet;
  Ibscbs_gibscbs_gibsuf_vibsuf = g.gIBSUF.vIBSUF;
  Ibscbs_gibscbs_gibsmun_pibsmun = g.gIBSMun.pIBSMun;
  Ibscbs_gibscbs_gibsmun_gdif_pdif = g.gIBSMun.gDif.pDif;
  Ibscbs_gibscbs_gibsmun_gdif_vdif = g.gIBSMun.gDif.vDif;
  Ibscbs_gibscbs_gibsmun_gdevtrib_vdevtrib = g.gIBSMun.gDevTrib.vDevTrib;
  Ibscbs_gibscbs_gibsmun_gred_predaliq = g.gIBSMun.gRed.pRedAliq;
  Ibscbs_gibscbs_gibsmun_gred_paliqefet = g.gIBSMun.gRed.pAliqEfet;
  Ibscbs_gibscbs_gibsmun_vibsmun = g.gIBSMun.vIBSMun;
  Ibscbs_gibscbs_vibs = g.vIBS;
  Ibscbs_gibscbs_gcbs_pcbs = g.gCBS.pCBS;
  Ibscbs_gibscbs_gcbs_gdif_pdif = g.gCBS.gDif.pDif;
  Ibscbs_gibscbs_gcbs_gdif_vdif = g.gCBS.gDif.vDif;
  Ibscbs_gibscbs_gcbs_gdevtrib_vdevtrib = g.gCBS.gDevTrib.vDevTrib;
  Ibscbs_gibscbs_gcbs_gred_predaliq = g.gCBS.gRed.pRedAliq;
  Ibscbs_gibscbs_gcbs_gred_paliqefet = g.gCBS.gRed.pAliqEfet;
  Ibscbs_gibscbs_gcbs_vcbs = g.gCBS.vCBS;
  Ibscbs_gibscbs_gtribregular_cstreg = kit::CSTIBSCBSToStr(g.gTribRegular.CSTReg);
  Ibscbs_gibscbs_gtribregular_cclasstribreg = g.gTribRegular.cClassTribReg;
  Ibscbs_gibscbs_gtribregular_paliqefetregibsuf = g.gTribRegular.pAliqEfetRegIBSUF;
  Ibscbs_gibscbs_gtribregular_vtribregibsuf = g.gTribRegular.vTribRegIBSUF;
  Ibscbs_gibscbs_gtribregular_paliqefetregibsmun = g.gTribRegular.pAliqEfetRegIBSMun;
  Ibscbs_gibscbs_gtribregular_vtribregibsmun = g.gTribRegular.vTribRegIBSMun;
  Ibscbs_gibscbs_gtribregular_paliqefetregcbs = g.gTribRegular.pAliqEfetRegCBS;
  Ibscbs_gibscbs_gtribregular_vtribregcbs = g.gTribRegular.vTribRegCBS;
  Ibscbs_gibscbs_gtribcompragov_paliqibsuf = g.gTribCompraGov.pAliqIBSUF;
  Ibscbs_gibscbs_gtribcompragov_vtribibsuf = g.gTribCompraGov.vTribIBSUF;
  Ibscbs_gibscbs_gtribcompragov_paliqibsmun = g.gTribCompraGov.pAliqIBSMun;
  Ibscbs_gibscbs_gtribcompragov_vtribibsmun = g.gTribCompraGov.vTribIBSMun;
  Ibscbs_gibscbs_gtribcompragov_paliqcbs = g.gTribCompraGov.pAliqCBS;
  Ibscbs_gibscbs_gtribcompragov_vtribcbs = g.gTribCompraGov.vTribCBS;

  const auto& ibs = IBSCBS.gIBSCBSMono.gIBSMonoAdRem;
  const auto& cbs = IBSCBS.gIBSCBSMono.gCBSMonoAdRem;
  Ibscbs_gibscbsmono_gmonopadrao_qbcmono = ibs.gMonoPadrao.qBCMono;
  Ibscbs_gibscbsmono_gmonopadrao_adremibs = ibs.gMonoPadrao.adRemIBS;
  Ibscbs_gibscbsmono_gmonopadrao_adremcbs = cbs.gMonoPadrao.adRemCBS;
  Ibscbs_gibscbsmono_gmonopadrao_vibsmono = ibs.gMonoPadrao.vIBSMono;
  Ibscbs_gibscbsmono_gmonopadrao_vcbsmono = cbs.gMonoPadrao.vCBSMono;
  Ibscbs_gibscbsmono_gmonoreten_qbcmonoreten = ibs.gMonoReten.qBCMonoReten;
  Ibscbs_gibscbsmono_gmonoreten_adremibsreten = ibs.gMonoReten.adRemIBSReten;
  Ibscbs_gibscbsmono_gmonoreten_vibsmonoreten = ibs.gMonoReten.vIBSMonoReten;
  Ibscbs_gibscbsmono_gmonoreten_adremcbsreten = cbs.gMonoReten.adRemCBSReten;
  Ibscbs_gibscbsmono_gmonoreten_vcbsmonoreten = cbs.gMonoReten.vCBSMonoReten;
  Ibscbs_gibscbsmono_gmonoret_qbcmonoret = 0;
  Ibscbs_gibscbsmono_gmonoret_adremibsret = 0;
  Ibscbs_gibscbsmono_gmonoret_vibsmonoret = ibs.gMonoRet.vIBSMonoRet;
  Ibscbs_gibscbsmono_gmonoret_adremcbsret = 0;
  Ibscbs_gibscbsmono_gmonoret_vcbsmonoret = cbs.gMonoRet.vCBSMonoRet;
  Ibscbs_gibscbsmono_gmonodif_pdifibs = 0;
  Ibscbs_gibscbsmono_gmonodif_vibsmonodif = 0;
  Ibscbs_gibscbsmono_gmonodif_pdifcbs = 0;
  Ibscbs_gibscbsmono_gmonodif_vcbsmonodif = 0;
  Ibscbs_gibscbsmono_vtotibsmonoitem = IBSCBS.gIBSCBSMono.vTotIBSMonoItem;
  Ibscbs_gibscbsmono_vtotcbsmonoitem = IBSCBS.gIBSCBSMono.vTotCBSMonoItem;

  Ibscbs_gtransfcred_vibs = IBSCBS.gTransfCred.vIBS;
  Ibscbs_gtransfcred_vcbs = IBSCBS.gTransfCred.vCBS;
  Ibscbs_gajustecompet_competapur = Competencia(IBSCBS.gAjusteCompet.competApur);
  Ibscbs_gajustecompet_vibs = IBSCBS.gAjusteCompet.vIBS;
  Ibscbs_gajustecompet_vcbs = IBSCBS.gAjusteCompet.vCBS;
  Ibscbs_gestornocred_vibsestcred = IBSCBS.gEstornoCred.vIBSEstCred;
  Ibscbs_gestornocred_vcbsestcred = IBSCBS.gEstornoCred.vCBSEstCred;
  const auto& cp = IBSCBS.gCredPresOper;
  Ibscbs_gcredpresoper_vbccredpres = cp.vBCCredPres;
  Ibscbs_gcredpresoper_gibscredpres_pcredpres = cp.gIBSCredPres.pCredPres;
  Ibscbs_gcredpresoper_gibscredpres_vcredpres = cp.gIBSCredPres.vCredPres;
  Ibscbs_gcredpresoper_gibscredpres_vcredprescondsus = cp.gIBSCredPres.vCredPresCondSus;
  Ibscbs_gcredpresoper_gcbscredpres_pcredpres = cp.gCBSCredPres.pCredPres;
  Ibscbs_gcredpresoper_gcbscredpres_vcredpres = cp.gCBSCredPres.vCredPres;
  Ibscbs_gcredpresoper_gcbscredpres_vcredprescondsus = cp.gCBSCredPres.vCredPresCondSus;
  Ibscbs_gcredpresibszfm_competapur = Competencia(IBSCBS.gCredPresIBSZFM.competApur);
  Ibscbs_gcredpresibszfm_vcredpresibszfm = IBSCBS.gCredPresIBSZFM.vCredPresIBSZFM;
}
