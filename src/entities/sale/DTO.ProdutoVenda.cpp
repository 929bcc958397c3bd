/*
 * Maps a sold item to its table and fills in its tax data. Meta() ties members to columns of
 * produtovenda and of the joined product, group and CFOP rows. SetTributacao() copies the
 * product's tax set-up onto the item and derives the ICMS and IBPT amounts from Valortotal, so the
 * total has to be in place first. The IBS/CBS figures are calculated elsewhere:
 * CarregaTributosRtCalculado() flattens a finished kit::TIBSCBS into the Ibscbs_ members, and
 * LimparDadosRT() blanks figures left by an earlier calculation. UnitarioNFE() and
 * LimpaDadosEstoque() stand apart from the tax work.
 */
#include "entities/sale/DTO.ProdutoVenda.h"

#include "entities/sale/DTO.VTribProdutoPdv.h"
#include "entities/sale/uComandosVenda.h"
#include "fiscal/nfe/model/KitDFe.RTC.Classes.h"
#include "platform/rtl/BrFormat.h"

using namespace bv;
using T = TProdutoVenda;

// The product is an inner join, so an item whose product row is gone is not returned. CFOP and
// group are left joins, so an item without them still comes back. The CFOP row is found through
// the item's own codcfop, but the group through the product's codgrupo, so Grupo follows the
// product's present group and not the one it had on the day of the sale.
const EntityMeta& TProdutoVenda::Meta()
{
  // Built on the first call and shared afterwards. Entries with the alias p, such as CodigoAnp or
  // UnidadeMedidaTrib, show the product as it is when the item is read, while NcmVenda, CestVenda,
  // UnidadeMedidaVenda and the tax columns belong to the item and do not follow later edits of the
  // product. Moving an entry from one kind to the other changes what old sales show. CFOP reads
  // the column codigo of cf, so it is given the alias cfop.
  static const EntityMeta& m =
      entity<T>("DTO.ProdutoVenda.TProdutoVenda")
          .tabela("produtovenda", "", "pv")
          .relacionamentoPg(
              "  inner join produto p on p.codproduto = pv.codproduto   left join cfop    cf on "
              "cf.codcfop   = pv.codcfop       left join grupo   g  on g.codgrupo    = p.codgrupo "
              "    ")
          .prop(BV_MEMBRO(Sequencia), PKPg)
          .prop(BV_MEMBRO(Codproduto), FKPg)
          .prop(BV_MEMBRO(Codvenda), FKPg)
          .prop(BV_MEMBRO(Codcfop), FKPg)
          .prop(BV_MEMBRO(Quantidade))
          .prop(BV_MEMBRO(Valorunitario))
          .prop(BV_MEMBRO(Valortotal))
          .prop(BV_MEMBRO(Cst), formatField(3, 0))
          .prop(BV_MEMBRO(Cti), formatField(3, 0))
          .prop(BV_MEMBRO(Reducao))
          .prop(BV_MEMBRO(Aliquotaicms))
          .prop(BV_MEMBRO(Baseicms))
          .prop(BV_MEMBRO(Valoricms))
          .prop(BV_MEMBRO(Mva))
          .prop(BV_MEMBRO(Basest))
          .prop(BV_MEMBRO(Aliquotaicmsst))
          .prop(BV_MEMBRO(Valorst))
          .prop(BV_MEMBRO(Aliquotaipi))
          .prop(BV_MEMBRO(Valoripi))
          .prop(BV_MEMBRO(Desconto))
          .prop(BV_MEMBRO(Descontoitem))
          .prop(BV_MEMBRO(Acrescimo))
          .prop(BV_MEMBRO(Acrescimoitem))
          .prop(BV_MEMBRO(StatusAtualizado), BooleanFalseNull)
          .prop<&T::Valorfrete>("Valorfrete", campo("valorfrete", "valorfrete", "pv"))
          .prop<&T::Valorseguro>("Valorseguro", campo("valorseguro", "valorseguro", "pv"))
          .prop(BV_MEMBRO(ValorPis))
          .prop(BV_MEMBRO(ValorCofins))
          .prop(BV_MEMBRO(ValorImpostoIbpt))
          .prop(BV_MEMBRO(CodigoBarra), formatField(14, 0))
          .prop(BV_MEMBRO(NcmVenda), formatField(8, 0))
          .prop<&T::Descricao>("Descricao", campo("descricao", "", "p"), CampoJoinPg)
          .prop<&T::Codgrupo>("Codgrupo", campo("codgrupo", "", "p"), IgnoreMy | CampoJoinPg)
          .prop<&T::Codproduto_fachada>("Codproduto_fachada", campo("codproduto_fachada", "", "p"),
                                        CampoJoinPg | IgnoreMy)
          .prop<&T::Grupo>("Grupo", campo("nomegrupo", "", "g"), formatField(120, 0), IgnoreMy | CampoJoinPg)
          .prop<&T::CFOP>("CFOP", campo("codigo", "", "cf"), aliasCampo("cfop"), CampoJoinPg)
          .prop(BV_MEMBRO(UnidadeMedidaVenda), formatField(3, 0))
          .prop<&T::UnidadeMedidaTrib>("UnidadeMedidaTrib", campo("unidademedidatrib", "", "p"), CampoJoinPg)
          .prop(BV_MEMBRO(CestVenda), formatField(7, 0))
          .prop(BV_MEMBRO(InfAdProd), formatField(500, 0))
          .prop<&T::CodigoAnp>("CodigoAnp", campo("codigoanp", "", "p"), CampoJoinPg)
          .prop<&T::DescAnp>("DescAnp", campo("descanp", "", "p"), CampoJoinPg)
          .prop<&T::PercentualGlpDerivadoPetroleo>(
              "PercentualGlpDerivadoPetroleo", campo("percentualglpderivadopetroleo", "", "p"), CampoJoinPg)
          .prop<&T::PercentualGasNatual>("PercentualGasNatual", campo("percentualgasnatual", "", "p"),
                                         CampoJoinPg)
          .prop<&T::PercentualGastNaturalImportado>(
              "PercentualGastNaturalImportado", campo("percentualgastnaturalimportado", "", "p"), CampoJoinPg)
          .prop<&T::ValorPartilhaGlp>("ValorPartilhaGlp", campo("valorpartilhaglp", "", "p"), CampoJoinPg)
          .prop(BV_MEMBRO(CstPisVenda), formatField(2, 0))
          .prop(BV_MEMBRO(CstCofinsVenda), formatField(2, 0))
          .prop(BV_MEMBRO(BasePis))
          .prop(BV_MEMBRO(BaseCofins))
          .prop(BV_MEMBRO(AliquotaPis))
          .prop(BV_MEMBRO(AliquotaCofins))
          .prop<&T::RegistroMs>("RegistroMs", campo("registroms", "", "p"), CampoJoinPg)
          .prop<&T::MotivoIsencao>("MotivoIsencao", campo("motivoisencao", "", "p"), CampoJoinPg)
          .prop<&T::PrecoRevista>("PrecoRevista", campo("precorevista", "", "p"), CampoJoinPg)
          .prop(BV_MEMBRO(BaixouEstoque))
          .prop(BV_MEMBRO(CodProdutoVenda))
          .prop(BV_MEMBRO(CodBaixar), FKPg)
          .prop(BV_MEMBRO(QuantidadeBaixar), DoubleZeroNull)
          .prop<&T::Scanntech_Desconto>("Scanntech_Desconto", campo("scanntech_desconto", "scanntech_desconto", "pv"),
                                        IgnoreMy)
          .prop<&T::Scanntech_Codpromo>("Scanntech_Codpromo", campo("scanntech_codpromo", "scanntech_codpromo", "pv"),
                                        IgnoreMy | FKPg)
          .prop<&T::DataVenda>("DataVenda", campo("datavenda", "datavenda", "pv"), IgnoreMy)
          .prop(BV_MEMBRO(nItemNfe), IgnoreMy)
          .prop(BV_MEMBRO(QtdConferido), IgnoreMy)
          .prop(BV_MEMBRO(CodProducao), FKPg | IgnoreMy)
          .prop(BV_MEMBRO(VoltouEstoque), BooleanFalseNull)
          .prop(BV_MEMBRO(Scanntech_Unitario_Anterior))
          .prop(BV_MEMBRO(Scanntech_Valor_Total_Anterior))
          .prop(BV_MEMBRO(Scanntech_Desconto_Item_Anterior))
          .prop<&T::QuantidadeProduto>("QuantidadeProduto", campo("quantidadeproduto", ""), DoubleZeroNull)
          .prop<&T::CodBaixarNoEstoque>("CodBaixarNoEstoque", campo("codbaixarnoestoque", ""), FKPg)
          .prop<&T::TipoProduto>("TipoProduto", campo("tipoproduto", ""), VazioNull)
          .prop<&T::VersaoApp>("VersaoApp", campo("versaoapp", ""))
          .prop<&T::Imei>("Imei", campo("imei", "imei", "pv"))
          .prop<&T::Sequenciaapp>("Sequenciaapp", campo("sequenciaapp", "sequenciaapp", "pv"))
          .prop<&T::Nomeimagemapi>("Nomeimagemapi", campo("nomeimagemapi", "imagem", "p"), CampoJoinPg | IgnoreMy)
          .prop(BV_MEMBRO(QTrib), IgnoreMy)
          .prop(BV_MEMBRO(adremicms), IgnoreMy)
          .prop(BV_MEMBRO(vicmsmono), IgnoreMy)
          .prop(BV_MEMBRO(adremicmsreten), IgnoreMy)
          .prop(BV_MEMBRO(vicmsmonoreten), IgnoreMy)
          .prop(BV_MEMBRO(adremicmsdif), IgnoreMy)
          .prop(BV_MEMBRO(vicmsmonodif), IgnoreMy)
          .prop(BV_MEMBRO(adremicmsret), IgnoreMy)
          .prop(BV_MEMBRO(vicmsmonoret), IgnoreMy)
          .prop(BV_MEMBRO(qbcmono), IgnoreMy)
          .prop(BV_MEMBRO(qbcmonoret), IgnoreMy)
          .prop(BV_MEMBRO(OutrasDespesas), IgnoreMy)
          .prop<&T::SequenciaPedido>("SequenciaPedido", campo("sequenciapedido", "sequenciapedido", "pv"), IgnoreMy | FKPg)
          .prop<&T::SequenciaEntrega>("SequenciaEntrega", campo("sequenciaentrega", "sequenciaentrega", "pv"),
                                      IgnoreMy | FKPg)
          .prop(BV_MEMBRO(FUST_vBc), IgnoreMy)
          .prop(BV_MEMBRO(FUST_pFUST), IgnoreMy)
          .prop(BV_MEMBRO(FUST_vFUST), IgnoreMy)
          .prop(BV_MEMBRO(FUNTTEL_vBC), IgnoreMy)
          .prop(BV_MEMBRO(FUNTTEL_pFUNTTEL), IgnoreMy)
          .prop(BV_MEMBRO(FUNTTEL_vFUNTTEL), IgnoreMy)
          .prop(BV_MEMBRO(retTrib_vRetPIS), IgnoreMy)
          .prop(BV_MEMBRO(retTrib_vRetCOFINS), IgnoreMy)
          .prop(BV_MEMBRO(retTrib_vRetCSLL), IgnoreMy)
          .prop(BV_MEMBRO(retTrib_vBCIRRF), IgnoreMy)
          .prop(BV_MEMBRO(retTrib_vIRRF), IgnoreMy)
          .prop<&T::Ibscbs_cst>("Ibscbs_cst", campo("ibscbs_cst", ""))
          .prop<&T::Ibscbs_cclasstrib>("Ibscbs_cclasstrib", campo("ibscbs_cclasstrib", ""))
          .prop<&T::Ibscbs_inddoacao>("Ibscbs_inddoacao", campo("ibscbs_inddoacao", ""))
          .prop<&T::Indbemmovelusado>("Indbemmovelusado", campo("indbemmovelusado", ""))
          .prop<&T::Ibscbs_gibscbs_vbc>("Ibscbs_gibscbs_vbc", campo("ibscbs_gibscbs_vbc", ""))
          .prop<&T::Ibscbs_gibscbs_gibsuf_pibsuf>("Ibscbs_gibscbs_gibsuf_pibsuf",
                                                  campo("ibscbs_gibscbs_gibsuf_pibsuf", ""))
          .prop<&T::Ibscbs_gibscbs_gibsuf_gdif_pdif>("Ibscbs_gibscbs_gibsuf_gdif_pdif",
                                                     campo("ibscbs_gibscbs_gibsuf_gdif_pdif", ""))
          .prop<&T::Ibscbs_gibscbs_gibsuf_gdif_vdif>("Ibscbs_gibscbs_gibsuf_gdif_vdif",
                                                     campo("ibscbs_gibscbs_gibsuf_gdif_vdif", ""))
          .prop<&T::Ibscbs_gibscbs_gibsuf_gdevtrib_vdevtrib>(
              "Ibscbs_gibscbs_gibsuf_gdevtrib_vdevtrib", campo("ibscbs_gibscbs_gibsuf_gdevtrib_vdevtrib", ""))
          .prop<&T::Ibscbs_gibscbs_gibsuf_gred_predaliq>("Ibscbs_gibscbs_gibsuf_gred_predaliq",
                                                         campo("ibscbs_gibscbs_gibsuf_gred_predaliq", ""))
          .prop<&T::Ibscbs_gibscbs_gibsuf_gred_paliqefet>("Ibscbs_gibscbs_gibsuf_gred_paliqefet",
                                                          campo("ibscbs_gibscbs_gibsuf_gred_paliqefet", ""))
          .prop<&T::Ibscbs_gibscbs_gibsuf_vibsuf>("Ibscbs_gibscbs_gibsuf_vibsuf",
                                                  campo("ibscbs_gibscbs_gibsuf_vibsuf", ""))
          .prop<&T::Ibscbs_gibscbs_gibsmun_pibsmun>("Ibscbs_gibscbs_gibsmun_pibsmun",
                                                    campo("ibscbs_gibscbs_gibsmun_pibsmun", ""))
          .prop<&T::Ibscbs_gibscbs_gibsmun_gdif_pdif>("Ibscbs_gibscbs_gibsmun_gdif_pdif",
                                                      campo("ibscbs_gibscbs_gibsmun_gdif_pdif", ""))
          .prop<&T::Ibscbs_gibscbs_gibsmun_gdif_vdif>("Ibscbs_gibscbs_gibsmun_gdif_vdif",
                                                      campo("ibscbs_gibscbs_gibsmun_gdif_vdif", ""))
          .prop<&T::Ibscbs_gibscbs_gibsmun_gdevtrib_vdevtrib>(
              "Ibscbs_gibscbs_gibsmun_gdevtrib_vdevtrib",
              campo("ibscbs_gibscbs_gibsmun_gdevtrib_vdevtrib", ""))
          .prop<&T::Ibscbs_gibscbs_gibsmun_gred_predaliq>("Ibscbs_gibscbs_gibsmun_gred_predaliq",
                                                          campo("ibscbs_gibscbs_gibsmun_gred_predaliq", ""))
          .prop<&T::Ibscbs_gibscbs_gibsmun_gred_paliqefet>("Ibscbs_gibscbs_gibsmun_gred_paliqefet",
                                                           campo("ibscbs_gibscbs_gibsmun_gred_paliqefet", ""))
          .prop<&T::Ibscbs_gibscbs_gibsmun_vibsmun>("Ibscbs_gibscbs_gibsmun_vibsmun",
                                                    campo("ibscbs_gibscbs_gibsmun_vibsmun", ""))
          .prop<&T::Ibscbs_gibscbs_vibs>("Ibscbs_gibscbs_vibs", campo("ibscbs_gibscbs_vibs", ""))
          .prop<&T::Ibscbs_gibscbs_gcbs_pcbs>("Ibscbs_gibscbs_gcbs_pcbs",
                                              campo("ibscbs_gibscbs_gcbs_pcbs", ""))
          .prop<&T::Ibscbs_gibscbs_gcbs_gdif_pdif>("Ibscbs_gibscbs_gcbs_gdif_pdif",
                                                   campo("ibscbs_gibscbs_gcbs_gdif_pdif", ""))
          .prop<&T::Ibscbs_gibscbs_gcbs_gdif_vdif>("Ibscbs_gibscbs_gcbs_gdif_vdif",
                                                   campo("ibscbs_gibscbs_gcbs_gdif_vdif", ""))
          .prop<&T::Ibscbs_gibscbs_gcbs_gdevtrib_vdevtrib>("Ibscbs_gibscbs_gcbs_gdevtrib_vdevtrib",
                                                           campo("ibscbs_gibscbs_gcbs_gdevtrib_vdevtrib", ""))
          .prop<&T::Ibscbs_gibscbs_gcbs_gred_predaliq>("Ibscbs_gibscbs_gcbs_gred_predaliq",
                                                       campo("ibscbs_gibscbs_gcbs_gred_predaliq", ""))
          .prop<&T::Ibscbs_gibscbs_gcbs_gred_paliqefet>("Ibscbs_gibscbs_gcbs_gred_paliqefet",
                                                        campo("ibscbs_gibscbs_gcbs_gred_paliqefet", ""))
          .prop<&T::Ibscbs_gibscbs_gcbs_vcbs>("Ibscbs_gibscbs_gcbs_vcbs",
                                              campo("ibscbs_gibscbs_gcbs_vcbs", ""))
          .prop<&T::Ibscbs_gibscbs_gtribregular_cstreg>("Ibscbs_gibscbs_gtribregular_cstreg",
                                                        campo("ibscbs_gibscbs_gtribregular_cstreg", ""))
          .prop<&T::Ibscbs_gibscbs_gtribregular_cclasstribreg>(
              "Ibscbs_gibscbs_gtribregular_cclasstribreg",
              campo("ibscbs_gibscbs_gtribregular_cclasstribreg", ""))
          .prop<&T::Ibscbs_gibscbs_gtribregular_paliqefetregibsuf>(
              "Ibscbs_gibscbs_gtribregular_paliqefetregibsuf",
              campo("ibscbs_gibscbs_gtribregular_paliqefetregibsuf", ""))
          .prop<&T::Ibscbs_gibscbs_gtribregular_vtribregibsuf>(
              "Ibscbs_gibscbs_gtribregular_vtribregibsuf",
              campo("ibscbs_gibscbs_gtribregular_vtribregibsuf", ""))
          .prop<&T::Ibscbs_gibscbs_gtribregular_paliqefetregibsmun>(
              "Ibscbs_gibscbs_gtribregular_paliqefetregibsmun",
              campo("ibscbs_gibscbs_gtribregular_paliqefetregibsmun", ""))
          .prop<&T::Ibscbs_gibscbs_gtribregular_vtribregibsmun>(
              "Ibscbs_gibscbs_gtribregular_vtribregibsmun",
              campo("ibscbs_gibscbs_gtribregular_vtribregibsmun", ""))
          .prop<&T::Ibscbs_gibscbs_gtribregular_paliqefetregcbs>(
              "Ibscbs_gibscbs_gtribregular_paliqefetregcbs",
              campo("ibscbs_gibscbs_gtribregular_paliqefetregcbs", ""))
          .prop<&T::Ibscbs_gibscbs_gtribregular_vtribregcbs>(
              "Ibscbs_gibscbs_gtribregular_vtribregcbs", campo("ibscbs_gibscbs_gtribregular_vtribregcbs", ""))
          .prop<&T::Ibscbs_gibscbs_gtribcompragov_paliqibsuf>(
              "Ibscbs_gibscbs_gtribcompragov_paliqibsuf",
              campo("ibscbs_gibscbs_gtribcompragov_paliqibsuf", ""))
          .prop<&T::Ibscbs_gibscbs_gtribcompragov_vtribibsuf>(
              "Ibscbs_gibscbs_gtribcompragov_vtribibsuf",
              campo("ibscbs_gibscbs_gtribcompragov_vtribibsuf", ""))
          .prop<&T::Ibscbs_gibscbs_gtribcompragov_paliqibsmun>(
              "Ibscbs_gibscbs_gtribcompragov_paliqibsmun",
              campo("ibscbs_gibscbs_gtribcompragov_paliqibsmun", ""))
          .prop<&T::Ibscbs_gibscbs_gtribcompragov_vtribibsmun>(
              "Ibscbs_gibscbs_gtribcompragov_vtribibsmun",
              campo("ibscbs_gibscbs_gtribcompragov_vtribibsmun", ""))
          .prop<&T::Ibscbs_gibscbs_gtribcompragov_paliqcbs>(
              "Ibscbs_gibscbs_gtribcompragov_paliqcbs", campo("ibscbs_gibscbs_gtribcompragov_paliqcbs", ""))
          .prop<&T::Ibscbs_gibscbs_gtribcompragov_vtribcbs>(
              "Ibscbs_gibscbs_gtribcompragov_vtribcbs", campo("ibscbs_gibscbs_gtribcompragov_vtribcbs", ""))
          .prop<&T::Ibscbs_gibscbsmono_gmonopadrao_qbcmono>(
              "Ibscbs_gibscbsmono_gmonopadrao_qbcmono", campo("ibscbs_gibscbsmono_gmonopadrao_qbcmono", ""))
          .prop<&T::Ibscbs_gibscbsmono_gmonopadrao_adremibs>(
              "Ibscbs_gibscbsmono_gmonopadrao_adremibs", campo("ibscbs_gibscbsmono_gmonopadrao_adremibs", ""))
          .prop<&T::Ibscbs_gibscbsmono_gmonopadrao_adremcbs>(
              "Ibscbs_gibscbsmono_gmonopadrao_adremcbs", campo("ibscbs_gibscbsmono_gmonopadrao_adremcbs", ""))
          .prop<&T::Ibscbs_gibscbsmono_gmonopadrao_vibsmono>(
              "Ibscbs_gibscbsmono_gmonopadrao_vibsmono", campo("ibscbs_gibscbsmono_gmonopadrao_vibsmono", ""))
          .prop<&T::Ibscbs_gibscbsmono_gmonopadrao_vcbsmono>(
              "Ibscbs_gibscbsmono_gmonopadrao_vcbsmono", campo("ibscbs_gibscbsmono_gmonopadrao_vcbsmono", ""))
          .prop<&T::Ibscbs_gibscbsmono_gmonoreten_qbcmonoreten>(
              "Ibscbs_gibscbsmono_gmonoreten_qbcmonoreten",
              campo("ibscbs_gibscbsmono_gmonoreten_qbcmonoreten", ""))
          .prop<&T::Ibscbs_gibscbsmono_gmonoreten_adremibsreten>(
              "Ibscbs_gibscbsmono_gmonoreten_adremibsreten",
              campo("ibscbs_gibscbsmono_gmonoreten_adremibsreten", ""))
          .prop<&T::Ibscbs_gibscbsmono_gmonoreten_vibsmonoreten>(
              "Ibscbs_gibscbsmono_gmonoreten_vibsmonoreten",
              campo("ibscbs_gibscbsmono_gmonoreten_vibsmonoreten", ""))
          .prop<&T::Ibscbs_gibscbsmono_gmonoreten_adremcbsreten>(
              "Ibscbs_gibscbsmono_gmonoreten_adremcbsreten",
              campo("ibscbs_gibscbsmono_gmonoreten_adremcbsreten", ""))
          .prop<&T::Ibscbs_gibscbsmono_gmonoreten_vcbsmonoreten>(
              "Ibscbs_gibscbsmono_gmonoreten_vcbsmonoreten",
              campo("ibscbs_gibscbsmono_gmonoreten_vcbsmonoreten", ""))
          .prop<&T::Ibscbs_gibscbsmono_gmonoret_qbcmonoret>(
              "Ibscbs_gibscbsmono_gmonoret_qbcmonoret", campo("ibscbs_gibscbsmono_gmonoret_qbcmonoret", ""))
          .prop<&T::Ibscbs_gibscbsmono_gmonoret_adremibsret>(
              "Ibscbs_gibscbsmono_gmonoret_adremibsret", campo("ibscbs_gibscbsmono_gmonoret_adremibsret", ""))
          .prop<&T::Ibscbs_gibscbsmono_gmonoret_vibsmonoret>(
              "Ibscbs_gibscbsmono_gmonoret_vibsmonoret", campo("ibscbs_gibscbsmono_gmonoret_vibsmonoret", ""))
          .prop<&T::Ibscbs_gibscbsmono_gmonoret_adremcbsret>(
              "Ibscbs_gibscbsmono_gmonoret_adremcbsret", campo("ibscbs_gibscbsmono_gmonoret_adremcbsret", ""))
          .prop<&T::Ibscbs_gibscbsmono_gmonoret_vcbsmonoret>(
              "Ibscbs_gibscbsmono_gmonoret_vcbsmonoret", campo("ibscbs_gibscbsmono_gmonoret_vcbsmonoret", ""))
          .prop<&T::Ibscbs_gibscbsmono_gmonodif_pdifibs>("Ibscbs_gibscbsmono_gmonodif_pdifibs",
                                                         campo("ibscbs_gibscbsmono_gmonodif_pdifibs", ""))
          .prop<&T::Ibscbs_gibscbsmono_gmonodif_vibsmonodif>(
              "Ibscbs_gibscbsmono_gmonodif_vibsmonodif", campo("ibscbs_gibscbsmono_gmonodif_vibsmonodif", ""))
          .prop<&T::Ibscbs_gibscbsmono_gmonodif_pdifcbs>("Ibscbs_gibscbsmono_gmonodif_pdifcbs",
                                                         campo("ibscbs_gibscbsmono_gmonodif_pdifcbs", ""))
          .prop<&T::Ibscbs_gibscbsmono_gmonodif_vcbsmonodif>(
              "Ibscbs_gibscbsmono_gmonodif_vcbsmonodif", campo("ibscbs_gibscbsmono_gmonodif_vcbsmonodif", ""))
          .prop<&T::Ibscbs_gibscbsmono_vtotibsmonoitem>("Ibscbs_gibscbsmono_vtotibsmonoitem",
                                                        campo("ibscbs_gibscbsmono_vtotibsmonoitem", ""))
          .prop<&T::Ibscbs_gibscbsmono_vtotcbsmonoitem>("Ibscbs_gibscbsmono_vtotcbsmonoitem",
                                                        campo("ibscbs_gibscbsmono_vtotcbsmonoitem", ""))
          .prop<&T::Ibscbs_gtransfcred_vibs>("Ibscbs_gtransfcred_vibs", campo("ibscbs_gtransfcred_vibs", ""))
          .prop<&T::Ibscbs_gtransfcred_vcbs>("Ibscbs_gtransfcred_vcbs", campo("ibscbs_gtransfcred_vcbs", ""))
          .prop<&T::Ibscbs_gajustecompet_competapur>("Ibscbs_gajustecompet_competapur",
                                                     campo("ibscbs_gajustecompet_competapur", ""))
          .prop<&T::Ibscbs_gajustecompet_vibs>("Ibscbs_gajustecompet_vibs",
                                               campo("ibscbs_gajustecompet_vibs", ""))
          .prop<&T::Ibscbs_gajustecompet_vcbs>("Ibscbs_gajustecompet_vcbs",
                                               campo("ibscbs_gajustecompet_vcbs", ""))
          .prop<&T::Ibscbs_gestornocred_vibsestcred>("Ibscbs_gestornocred_vibsestcred",
                                                     campo("ibscbs_gestornocred_vibsestcred", ""))
          .prop<&T::Ibscbs_gestornocred_vcbsestcred>("Ibscbs_gestornocred_vcbsestcred",
                                                     campo("ibscbs_gestornocred_vcbsestcred", ""))
          .prop<&T::Ibscbs_gcredpresoper_vbccredpres>("Ibscbs_gcredpresoper_vbccredpres",
                                                      campo("ibscbs_gcredpresoper_vbccredpres", ""))
          .prop<&T::Ibscbs_gcredpresoper_ccredpres>("Ibscbs_gcredpresoper_ccredpres",
                                                    campo("ibscbs_gcredpresoper_ccredpres", ""))
          .prop<&T::Ibscbs_gcredpresoper_gibscredpres_pcredpres>(
              "Ibscbs_gcredpresoper_gibscredpres_pcredpres",
              campo("ibscbs_gcredpresoper_gibscredpres_pcredpres", ""))
          .prop<&T::Ibscbs_gcredpresoper_gibscredpres_vcredpres>(
              "Ibscbs_gcredpresoper_gibscredpres_vcredpres",
              campo("ibscbs_gcredpresoper_gibscredpres_vcredpres", ""))
          .prop<&T::Ibscbs_gcredpresoper_gibscredpres_vcredprescondsus>(
              "Ibscbs_gcredpresoper_gibscredpres_vcredprescondsus",
              campo("ibscbs_gcredpresoper_gibscredpres_vcredprescondsus", ""))
          .prop<&T::Ibscbs_gcredpresoper_gcbscredpres_pcredpres>(
              "Ibscbs_gcredpresoper_gcbscredpres_pcredpres",
              campo("ibscbs_gcredpresoper_gcbscredpres_pcredpres", ""))
          .prop<&T::Ibscbs_gcredpresoper_gcbscredpres_vcredpres>(
              "Ibscbs_gcredpresoper_gcbscredpres_vcredpres",
              campo("ibscbs_gcredpresoper_gcbscredpres_vcredpres", ""))
          .prop<&T::Ibscbs_gcredpresoper_gcbscredpres_vcredprescondsus>(
              "Ibscbs_gcredpresoper_gcbscredpres_vcredprescondsus",
              campo("ibscbs_gcredpresoper_gcbscredpres_vcredprescondsus", ""))
          .prop<&T::Ibscbs_gcredpresibszfm_competapur>("Ibscbs_gcredpresibszfm_competapur",
                                                       campo("ibscbs_gcredpresibszfm_competapur", ""))
          .prop<&T::Ibscbs_gcredpresibszfm_tpcredpresibszfm>(
              "Ibscbs_gcredpresibszfm_tpcredpresibszfm", campo("ibscbs_gcredpresibszfm_tpcredpresibszfm", ""))
          .prop<&T::Ibscbs_gcredpresibszfm_vcredpresibszfm>(
              "Ibscbs_gcredpresibszfm_vcredpresibszfm", campo("ibscbs_gcredpresibszfm_vcredpresibszfm", ""))
          .prop<&T::Vitem>("Vitem", campo("vitem", ""))
          .prop<&T::Dfereferenciado_chaveacesso>("Dfereferenciado_chaveacesso",
                                                 campo("dfereferenciado_chaveacesso", ""))
          .prop<&T::Dfereferenciado_nitem>("Dfereferenciado_nitem", campo("dfereferenciado_nitem", ""))
          .prop<&T::SequenciaPrincipal>("SequenciaPrincipal", campo("sequenciaprincipal", ""), FKPg)
          .prop<&T::Codprodutogrupoadicionais>("Codprodutogrupoadicionais", campo("codprodutogrupoadicionais", ""),
                                               FKPg | IgnoreMy)
          .prop<&T::statusvisor>("statusvisor", campo("statusvisor", ""), IgnoreMy)
          .prop<&T::Codpedidocomanda>("Codpedidocomanda", campo("codpedidocomanda", ""), IgnoreMy)
          .build();
  // An added Ibscbs_ amount needs more than an entry in this chain. LimparDadosRT() and
  // CarregaTributosRtCalculado() name their members by hand and do not walk this metadata, so an
  // amount left out there would keep its old value without any compiler message.
  return m;
}

// Gives the unit price as it was before the item's own discount and surcharge, by undoing both on
// the total. With Valortotal 18.00, Descontoitem 2.00, Acrescimoitem 0 and Quantidade 2 it is
// (18.00 + 2.00 - 0) / 2 = 10.00. Desconto and Acrescimo are not read here. The result is not
// rounded: 10.00 over 3 units gives 3.3333..., so the caller has to choose the number of places.
double TProdutoVenda::UnitarioNFE() const
{
  // The discount lowered Valortotal, so it is added back; the surcharge raised it, so it is taken
  // off. A total of 21.00 with a surcharge of 1.00 and 4 units gives 5.00. The quantity test keeps
  // zero from becoming the divisor.
  if ((Descontoitem > 0 || Acrescimoitem > 0) && Quantidade != 0)
    return ((Valortotal + Descontoitem) - Acrescimoitem) / Quantidade;
  // A discount or surcharge gets this far only when Quantidade is 0. No price can be derived from
  // the total then, so the answer is 0 and not the stored unit price.
  if (Descontoitem > 0 || Acrescimoitem > 0) return 0;
  // Without a discount or surcharge the stored price stands and Quantidade plays no part, so an
  // item with quantity 0 still returns its price here.
  return Valorunitario;
}

// Puts the item's stock bookkeeping back to blank, as on an item that has not touched stock.
// Product, quantity and amounts stay as they are. It changes members only and moves no goods, so
// calling it on an item that has already moved stock loses the item's record of that movement.
void TProdutoVenda::LimpaDadosEstoque()
{
  // This flag and VoltouEstoque below are reset together; clearing one alone would leave the item
  // telling half of a stock movement.
  BaixouEstoque = false;
  CodProducao = 0;
  // Zero is the blank value here: Meta() maps QuantidadeBaixar and QuantidadeProduto with
  // DoubleZeroNull, and TipoProduto, which is emptied below, with VazioNull.
  QuantidadeBaixar = 0;
  CodBaixar = 0;
  VoltouEstoque = false;
  QuantidadeProduto = 0;
  CodBaixarNoEstoque = 0;
  TipoProduto.clear();
}

// Valortotal must be final before this call. The ICMS base, the ICMS value and the IBPT amount are
// worked out from it once and do not follow it afterwards, so a later change of quantity, price or
// discount calls for another run. The connection is used only when aTrib does not bring its IBPT
// data along. PIS, COFINS and ST members are not touched, and neither are the calculated IBS/CBS
// amounts.
void TProdutoVenda::SetTributacao(const TVTribProdutoPdv& aTrib, db::Connection* conn)
{
  Cst = aTrib.Cstcsosn;
  Aliquotaicms = aTrib.Aliquotaicms;
  // The class has to be stored before the next call, which derives Ibscbs_cst from it. In the
  // reverse order the item would carry the CST of its previous class.
  Ibscbs_cclasstrib = aTrib.CClassTrib_Nfce;
  AjustaIbsCbs_CSTbyCclassTrib();
  // Reads the rate stored on the item just above. For a rate above zero the base is the whole
  // total: 50.00 at 18 gives a base of 50.00 and 50.00 * 18 / 100 = 9.00. The value is rounded to
  // cents, so 16.47 at 18 is 2.9646 and becomes 2.96.
  if (Aliquotaicms > 0) {
    Baseicms = Valortotal;
    Valoricms = RoundABNT(Valortotal * Aliquotaicms / 100, 2);
  } else {
    // Both are set to zero and not merely skipped, because the item may still hold amounts from an
    // earlier set-up that had a rate.
    Baseicms = 0;
    Valoricms = 0;
  }
  // These codes are copied into the item's own columns, so the sale keeps what applied when it was
  // made even if the product's set-up changes later.
  Codcfop = aTrib.Codcfopsaida;
  NcmVenda = aTrib.Ncm;
  Cti = aTrib.Cti;
  CestVenda = aTrib.Cest;
  // With IbptLido set, the amount comes from the code and national rate that aTrib already
  // carries, and no connection is passed. Otherwise the other helper gets the NCM and the
  // connection, so conn matters on that path alone. Both work from Valortotal.
  ValorImpostoIbpt = aTrib.IbptLido ? venda::TributoIBPT(aTrib.Codibpt, aTrib.AliqNacionalIbpt, Valortotal)
                                    : venda::CalculaTributoIBPT(aTrib.Ncm, Valortotal, conn);
}

// Keeps the CST in step with the class code, whose first three characters are the CST: class
// 200034 gives 200. A class that is empty or holds only spaces clears the CST, so none is left
// over from a previous class. Code that changes Ibscbs_cclasstrib has to call this afterwards, as
// SetTributacao() does.
void TProdutoVenda::AjustaIbsCbs_CSTbyCclassTrib()
{
  // The trimmed copy serves only the blank test. For a class shorter than three characters left(3)
  // returns the whole text, so the CST is then just as short.
  Ibscbs_cst = Ibscbs_cclasstrib.trimmed().isEmpty() ? QString() : Ibscbs_cclasstrib.left(3);
}

// Blanks the calculated IBS/CBS figures listed below, so that amounts from an earlier calculation
// do not stay on an item that is about to change. The classification in Ibscbs_cst and
// Ibscbs_cclasstrib is left alone: it is an input set by SetTributacao(), not a result, and a new
// calculation can still start from it. The members are plain fields, which is why they are reset
// by name.
void TProdutoVenda::LimparDadosRT()
{
  // The gibsuf, gibsmun and gcbs runs that follow have the same shape: the rate, then gdif,
  // gdevtrib and gred, then the tax value. A rate left behind next to a zero value would describe
  // a calculation that no longer exists, so rates go along with amounts.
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
  // This figure belongs to neither gibsuf nor gibsmun and is stored in its own right, so clearing
  // those two does not clear it.
  Ibscbs_gibscbs_vibs = 0;
  Ibscbs_gibscbs_gcbs_pcbs = 0;
  Ibscbs_gibscbs_gcbs_gdif_pdif = 0;
  Ibscbs_gibscbs_gcbs_gdif_vdif = 0;
  Ibscbs_gibscbs_gcbs_gdevtrib_vdevtrib = 0;
  Ibscbs_gibscbs_gcbs_gred_predaliq = 0;
  Ibscbs_gibscbs_gcbs_gred_paliqefet = 0;
  Ibscbs_gibscbs_gcbs_vcbs = 0;
  // The numbers of gtribregular are cleared here; its two text codes follow near the end, with the
  // other members that are not numbers.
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
  // The gibscbsmono figures are stored apart from the gibscbs ones above. Both sets are handled in
  // the same call, whichever of them the last calculation filled, so the caller need not know
  // which applied.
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
  // From here on come the transfer, adjustment, reversal and credit amounts. They lie outside both
  // gibscbs and gibscbsmono, so resetting those sets would not reach them.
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
  // The codes are text, and a default QString tests as empty, which makes "no code" different from
  // a code made of zeros such as 000.
  Ibscbs_gibscbs_gtribregular_cstreg = QString();
  Ibscbs_gibscbs_gtribregular_cclasstribreg = QString();
  // Clear() leaves these dates without a value at all, where assigning zero would still leave a
  // date in place. It is the same state that Competencia() gives for a date that is not set.
  Ibscbs_gajustecompet_competapur.Clear();
  Ibscbs_gcredpresibszfm_competapur.Clear();
}

namespace {
// Turns a date of the calculated group into a nullable one for the item. The group holds a plain
// TDateTime, which cannot say "no date" except by its number, so a value of 0 or less is read as
// not set: 45000 becomes a date, 0 becomes an empty result. Without this step an absent period
// would be stored as a real date with the value 0.
Nullable<TDate> Competencia(const TDateTime& d)
{
  if (d.Val > 0) return TDate(d.Val);
  // The empty braces build a Nullable that holds nothing, not a date of zero.
  return {};
}
} // namespace

// Copies a finished calculation into the item's flat members, one assignment for each value.
// Nothing is recalculated, rounded or checked, so the item ends up with the figures as the
// calculation left them. The members named here are overwritten whatever they held before.
// Ibscbs_cst and Ibscbs_cclasstrib are not among them and keep what SetTributacao() stored, so the
// caller must have calculated with that same classification.
void TProdutoVenda::CarregaTributosRtCalculado(const kit::TIBSCBS& IBSCBS)
{
  // This and the other short names below are references into the argument: they shorten the paths
  // without copying the groups, and they are used only while the call runs.
  const auto& g = IBSCBS.gIBSCBS;
  Ibscbs_gibscbs_vbc = g.vBC;
  // The member name spells out the path it comes from: gIBSUF.gDif.pDif goes to gibsuf_gdif_pdif.
  // Compare the two when editing, because names such as pDif, vDif and pRedAliq occur under
  // gIBSUF, gIBSMun and gCBS alike, and taking one from the wrong parent still compiles.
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
  // Taken as given and not added up here from the gIBSUF and gIBSMun values, so the item agrees
  // with the calculation even where rounding makes the parts differ from the whole.
  Ibscbs_gibscbs_vibs = g.vIBS;
  Ibscbs_gibscbs_gcbs_pcbs = g.gCBS.pCBS;
  Ibscbs_gibscbs_gcbs_gdif_pdif = g.gCBS.gDif.pDif;
  Ibscbs_gibscbs_gcbs_gdif_vdif = g.gCBS.gDif.vDif;
  Ibscbs_gibscbs_gcbs_gdevtrib_vdevtrib = g.gCBS.gDevTrib.vDevTrib;
  Ibscbs_gibscbs_gcbs_gred_predaliq = g.gCBS.gRed.pRedAliq;
  Ibscbs_gibscbs_gcbs_gred_paliqefet = g.gCBS.gRed.pAliqEfet;
  Ibscbs_gibscbs_gcbs_vcbs = g.gCBS.vCBS;
  // The item keeps this code as text, so the group's value goes through the conversion helper; the
  // class code on the next line is assigned directly.
  Ibscbs_gibscbs_gtribregular_cstreg = kit::CSTIBSCBSToStr(g.gTribRegular.CSTReg);
  Ibscbs_gibscbs_gtribregular_cclasstribreg = g.gTribRegular.cClassTribReg;
  Ibscbs_gibscbs_gtribregular_paliqefetregibsuf = g.gTribRegular.pAliqEfetRegIBSUF;
  Ibscbs_gibscbs_gtribregular_vtribregibsuf = g.gTribRegular.vTribRegIBSUF;
  Ibscbs_gibscbs_gtribregular_paliqefetregibsmun = g.gTribRegular.pAliqEfetRegIBSMun;
  Ibscbs_gibscbs_gtribregular_vtribregibsmun = g.gTribRegular.vTribRegIBSMun;
  Ibscbs_gibscbs_gtribregular_paliqefetregcbs = g.gTribRegular.pAliqEfetRegCBS;
  Ibscbs_gibscbs_gtribregular_vtribregcbs = g.gTribRegular.vTribRegCBS;
  // Copied without asking whether the group applies to this sale. What an item outside it receives
  // is whatever the calculation left in these fields.
  Ibscbs_gibscbs_gtribcompragov_paliqibsuf = g.gTribCompraGov.pAliqIBSUF;
  Ibscbs_gibscbs_gtribcompragov_vtribibsuf = g.gTribCompraGov.vTribIBSUF;
  Ibscbs_gibscbs_gtribcompragov_paliqibsmun = g.gTribCompraGov.pAliqIBSMun;
  Ibscbs_gibscbs_gtribcompragov_vtribibsmun = g.gTribCompraGov.vTribIBSMun;
  Ibscbs_gibscbs_gtribcompragov_paliqcbs = g.gTribCompraGov.pAliqCBS;
  Ibscbs_gibscbs_gtribcompragov_vtribcbs = g.gTribCompraGov.vTribCBS;

  // The source splits these figures by tax, one branch for IBS and one for CBS, each with its own
  // gMonoPadrao, gMonoReten and gMonoRet. The item has a single set of members for both taxes, so
  // the assignments below switch between the two references: names with ibs read from the first,
  // names with cbs from the second.
  const auto& ibs = IBSCBS.gIBSCBSMono.gIBSMonoAdRem;
  const auto& cbs = IBSCBS.gIBSCBSMono.gCBSMonoAdRem;
  // There is one quantity member for both taxes, and it is filled from the IBS branch; the CBS
  // branch supplies only its rate and its value. The gmonoreten quantity below is handled in the
  // same way.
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
  // For gmonoret only the tax value is taken from each branch. The quantity and the two rates are
  // written as 0, so that figures from an earlier load cannot stand beside the new values.
  Ibscbs_gibscbsmono_gmonoret_qbcmonoret = 0;
  Ibscbs_gibscbsmono_gmonoret_adremibsret = 0;
  Ibscbs_gibscbsmono_gmonoret_vibsmonoret = ibs.gMonoRet.vIBSMonoRet;
  Ibscbs_gibscbsmono_gmonoret_adremcbsret = 0;
  Ibscbs_gibscbsmono_gmonoret_vcbsmonoret = cbs.gMonoRet.vCBSMonoRet;
  // The gmonodif members get no figure from the calculation in this method. Writing 0 instead of
  // skipping them keeps a reloaded item from showing old deferral amounts.
  Ibscbs_gibscbsmono_gmonodif_pdifibs = 0;
  Ibscbs_gibscbsmono_gmonodif_vibsmonodif = 0;
  Ibscbs_gibscbsmono_gmonodif_pdifcbs = 0;
  Ibscbs_gibscbsmono_gmonodif_vcbsmonodif = 0;
  // The two item totals sit on gIBSCBSMono itself, above the split by tax, and are copied rather
  // than summed from the members filled above.
  Ibscbs_gibscbsmono_vtotibsmonoitem = IBSCBS.gIBSCBSMono.vTotIBSMonoItem;
  Ibscbs_gibscbsmono_vtotcbsmonoitem = IBSCBS.gIBSCBSMono.vTotCBSMonoItem;

  // The transfer, adjustment and reversal groups hang directly from IBSCBS, beside the two main
  // groups, so they are read from the argument and not through g, ibs or cbs.
  Ibscbs_gtransfcred_vibs = IBSCBS.gTransfCred.vIBS;
  Ibscbs_gtransfcred_vcbs = IBSCBS.gTransfCred.vCBS;
  // The period passes through Competencia() because the group always holds some date value; an
  // adjustment that has no period thus becomes an empty date on the item.
  Ibscbs_gajustecompet_competapur = Competencia(IBSCBS.gAjusteCompet.competApur);
  Ibscbs_gajustecompet_vibs = IBSCBS.gAjusteCompet.vIBS;
  Ibscbs_gajustecompet_vcbs = IBSCBS.gAjusteCompet.vCBS;
  Ibscbs_gestornocred_vibsestcred = IBSCBS.gEstornoCred.vIBSEstCred;
  Ibscbs_gestornocred_vcbsestcred = IBSCBS.gEstornoCred.vCBSEstCred;
  // One base, vBCCredPres, is stored for both taxes. The IBS and CBS parts then carry the same
  // three field names, pCredPres, vCredPres and vCredPresCondSus, so the parent group is all that
  // tells them apart.
  const auto& cp = IBSCBS.gCredPresOper;
  Ibscbs_gcredpresoper_vbccredpres = cp.vBCCredPres;
  Ibscbs_gcredpresoper_gibscredpres_pcredpres = cp.gIBSCredPres.pCredPres;
  Ibscbs_gcredpresoper_gibscredpres_vcredpres = cp.gIBSCredPres.vCredPres;
  Ibscbs_gcredpresoper_gibscredpres_vcredprescondsus = cp.gIBSCredPres.vCredPresCondSus;
  Ibscbs_gcredpresoper_gcbscredpres_pcredpres = cp.gCBSCredPres.pCredPres;
  Ibscbs_gcredpresoper_gcbscredpres_vcredpres = cp.gCBSCredPres.vCredPres;
  Ibscbs_gcredpresoper_gcbscredpres_vcredprescondsus = cp.gCBSCredPres.vCredPresCondSus;
  // Handled like the adjustment period above: an unset date gives an empty member, and a date from
  // an earlier load is replaced either way.
  Ibscbs_gcredpresibszfm_competapur = Competencia(IBSCBS.gCredPresIBSZFM.competApur);
  Ibscbs_gcredpresibszfm_vcredpresibszfm = IBSCBS.gCredPresIBSZFM.vCredPresIBSZFM;
}
