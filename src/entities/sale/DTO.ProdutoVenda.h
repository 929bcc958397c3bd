#pragma once
// One item of a sale (table produtovenda, key sequencia). Valortotal and Valorunitario are net of the
// item's own discount and surcharge (Descontoitem, Acrescimoitem); Desconto, Acrescimo, Valorfrete and
// Valorseguro are its shares of the sale-level amounts. An item is active while statusatualizado is null
// (false is stored as null); true marks it cancelled. Read with its product, CFOP and group.
#include "persistence/bvEntidade.h"

namespace bv::db {
class Connection;
}
namespace kit {
class TIBSCBS;
}
class TVTribProdutoPdv;

class TProdutoVenda final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Sequencia = 0;
  int32_t Codproduto = 0;
  int32_t Codvenda = 0;
  int32_t Codcfop = 0;
  double Quantidade = 0;
  double Valorunitario = 0;
  double Valortotal = 0;
  QString Cst;
  QString Cti;
  double Reducao = 0;
  double Aliquotaicms = 0;
  double Baseicms = 0;
  double Valoricms = 0;
  double Mva = 0;
  double Basest = 0;
  double Aliquotaicmsst = 0;
  double Valorst = 0;
  double Aliquotaipi = 0;
  double Valoripi = 0;
  double Desconto = 0;
  double Descontoitem = 0;
  double Acrescimo = 0;
  double Acrescimoitem = 0;
  bool StatusAtualizado = false;
  double Valorfrete = 0;
  double Valorseguro = 0;
  double ValorPis = 0;
  double ValorCofins = 0;
  double ValorImpostoIbpt = 0;
  QString CodigoBarra;
  QString NcmVenda;
  QString Descricao;
  int32_t Codgrupo = 0;
  bv::Nullable<int32_t> Codproduto_fachada;
  QString Grupo;
  int32_t CFOP = 0;
  QString UnidadeMedidaVenda;
  QString UnidadeMedidaTrib;
  QString CestVenda;
  QString InfAdProd;
  QString CodigoAnp;
  QString DescAnp;
  double PercentualGlpDerivadoPetroleo = 0;
  double PercentualGasNatual = 0;
  double PercentualGastNaturalImportado = 0;
  double ValorPartilhaGlp = 0;
  QString CstPisVenda;
  QString CstCofinsVenda;
  double BasePis = 0;
  double BaseCofins = 0;
  double AliquotaPis = 0;
  double AliquotaCofins = 0;
  QString RegistroMs;
  QString MotivoIsencao;
  double PrecoRevista = 0;
  bool BaixouEstoque = false;
  int32_t CodProdutoVenda = 0;
  int32_t CodBaixar = 0;
  double QuantidadeBaixar = 0;
  double Scanntech_Desconto = 0;
  int32_t Scanntech_Codpromo = 0;
  TDate DataVenda;
  int32_t nItemNfe = 0;
  double QtdConferido = 0;
  int32_t CodProducao = 0;
  bool VoltouEstoque = false;
  bv::Nullable<double> Scanntech_Unitario_Anterior;
  bv::Nullable<double> Scanntech_Valor_Total_Anterior;
  bv::Nullable<double> Scanntech_Desconto_Item_Anterior;
  double QuantidadeProduto = 0;
  int32_t CodBaixarNoEstoque = 0;
  QString TipoProduto;
  QString VersaoApp;
  bv::Nullable<QString> Imei;
  bv::Nullable<int32_t> Sequenciaapp;
  QString Nomeimagemapi;
  double QTrib = 0;
  double adremicms = 0;
  double vicmsmono = 0;
  double adremicmsreten = 0;
  double vicmsmonoreten = 0;
  double adremicmsdif = 0;
  double vicmsmonodif = 0;
  double adremicmsret = 0;
  double vicmsmonoret = 0;
  double qbcmono = 0;
  double qbcmonoret = 0;
  double OutrasDespesas = 0;
  int32_t SequenciaPedido = 0;
  int32_t SequenciaEntrega = 0;
  bv::Nullable<double> FUST_vBc;
  bv::Nullable<double> FUST_pFUST;
  bv::Nullable<double> FUST_vFUST;
  bv::Nullable<double> FUNTTEL_vBC;
  bv::Nullable<double> FUNTTEL_pFUNTTEL;
  bv::Nullable<double> FUNTTEL_vFUNTTEL;
  bv::Nullable<double> retTrib_vRetPIS;
  bv::Nullable<double> retTrib_vRetCOFINS;
  bv::Nullable<double> retTrib_vRetCSLL;
  bv::Nullable<double> retTrib_vBCIRRF;
  bv::Nullable<double> retTrib_vIRRF;
  QString Ibscbs_cst;
  QString Ibscbs_cclasstrib;
  bv::Nullable<int32_t> Ibscbs_inddoacao;
  bv::Nullable<int32_t> Indbemmovelusado;
  double Ibscbs_gibscbs_vbc = 0;
  double Ibscbs_gibscbs_gibsuf_pibsuf = 0;
  double Ibscbs_gibscbs_gibsuf_gdif_pdif = 0;
  double Ibscbs_gibscbs_gibsuf_gdif_vdif = 0;
  double Ibscbs_gibscbs_gibsuf_gdevtrib_vdevtrib = 0;
  double Ibscbs_gibscbs_gibsuf_gred_predaliq = 0;
  double Ibscbs_gibscbs_gibsuf_gred_paliqefet = 0;
  double Ibscbs_gibscbs_gibsuf_vibsuf = 0;
  double Ibscbs_gibscbs_gibsmun_pibsmun = 0;
  double Ibscbs_gibscbs_gibsmun_gdif_pdif = 0;
  double Ibscbs_gibscbs_gibsmun_gdif_vdif = 0;
  double Ibscbs_gibscbs_gibsmun_gdevtrib_vdevtrib = 0;
  double Ibscbs_gibscbs_gibsmun_gred_predaliq = 0;
  double Ibscbs_gibscbs_gibsmun_gred_paliqefet = 0;
  double Ibscbs_gibscbs_gibsmun_vibsmun = 0;
  double Ibscbs_gibscbs_vibs = 0;
  double Ibscbs_gibscbs_gcbs_pcbs = 0;
  double Ibscbs_gibscbs_gcbs_gdif_pdif = 0;
  double Ibscbs_gibscbs_gcbs_gdif_vdif = 0;
  double Ibscbs_gibscbs_gcbs_gdevtrib_vdevtrib = 0;
  double Ibscbs_gibscbs_gcbs_gred_predaliq = 0;
  double Ibscbs_gibscbs_gcbs_gred_paliqefet = 0;
  double Ibscbs_gibscbs_gcbs_vcbs = 0;
  bv::Nullable<QString> Ibscbs_gibscbs_gtribregular_cstreg;
  bv::Nullable<QString> Ibscbs_gibscbs_gtribregular_cclasstribreg;
  double Ibscbs_gibscbs_gtribregular_paliqefetregibsuf = 0;
  double Ibscbs_gibscbs_gtribregular_vtribregibsuf = 0;
  double Ibscbs_gibscbs_gtribregular_paliqefetregibsmun = 0;
  double Ibscbs_gibscbs_gtribregular_vtribregibsmun = 0;
  double Ibscbs_gibscbs_gtribregular_paliqefetregcbs = 0;
  double Ibscbs_gibscbs_gtribregular_vtribregcbs = 0;
  double Ibscbs_gibscbs_gtribcompragov_paliqibsuf = 0;
  double Ibscbs_gibscbs_gtribcompragov_vtribibsuf = 0;
  double Ibscbs_gibscbs_gtribcompragov_paliqibsmun = 0;
  double Ibscbs_gibscbs_gtribcompragov_vtribibsmun = 0;
  double Ibscbs_gibscbs_gtribcompragov_paliqcbs = 0;
  double Ibscbs_gibscbs_gtribcompragov_vtribcbs = 0;
  double Ibscbs_gibscbsmono_gmonopadrao_qbcmono = 0;
  double Ibscbs_gibscbsmono_gmonopadrao_adremibs = 0;
  double Ibscbs_gibscbsmono_gmonopadrao_adremcbs = 0;
  double Ibscbs_gibscbsmono_gmonopadrao_vibsmono = 0;
  double Ibscbs_gibscbsmono_gmonopadrao_vcbsmono = 0;
  double Ibscbs_gibscbsmono_gmonoreten_qbcmonoreten = 0;
  double Ibscbs_gibscbsmono_gmonoreten_adremibsreten = 0;
  double Ibscbs_gibscbsmono_gmonoreten_vibsmonoreten = 0;
  double Ibscbs_gibscbsmono_gmonoreten_adremcbsreten = 0;
  double Ibscbs_gibscbsmono_gmonoreten_vcbsmonoreten = 0;
  double Ibscbs_gibscbsmono_gmonoret_qbcmonoret = 0;
  double Ibscbs_gibscbsmono_gmonoret_adremibsret = 0;
  double Ibscbs_gibscbsmono_gmonoret_vibsmonoret = 0;
  double Ibscbs_gibscbsmono_gmonoret_adremcbsret = 0;
  double Ibscbs_gibscbsmono_gmonoret_vcbsmonoret = 0;
  double Ibscbs_gibscbsmono_gmonodif_pdifibs = 0;
  double Ibscbs_gibscbsmono_gmonodif_vibsmonodif = 0;
  double Ibscbs_gibscbsmono_gmonodif_pdifcbs = 0;
  double Ibscbs_gibscbsmono_gmonodif_vcbsmonodif = 0;
  double Ibscbs_gibscbsmono_vtotibsmonoitem = 0;
  double Ibscbs_gibscbsmono_vtotcbsmonoitem = 0;
  double Ibscbs_gtransfcred_vibs = 0;
  double Ibscbs_gtransfcred_vcbs = 0;
  bv::Nullable<TDate> Ibscbs_gajustecompet_competapur;
  double Ibscbs_gajustecompet_vibs = 0;
  double Ibscbs_gajustecompet_vcbs = 0;
  double Ibscbs_gestornocred_vibsestcred = 0;
  double Ibscbs_gestornocred_vcbsestcred = 0;
  double Ibscbs_gcredpresoper_vbccredpres = 0;
  bv::Nullable<int32_t> Ibscbs_gcredpresoper_ccredpres;
  double Ibscbs_gcredpresoper_gibscredpres_pcredpres = 0;
  double Ibscbs_gcredpresoper_gibscredpres_vcredpres = 0;
  double Ibscbs_gcredpresoper_gibscredpres_vcredprescondsus = 0;
  double Ibscbs_gcredpresoper_gcbscredpres_pcredpres = 0;
  double Ibscbs_gcredpresoper_gcbscredpres_vcredpres = 0;
  double Ibscbs_gcredpresoper_gcbscredpres_vcredprescondsus = 0;
  bv::Nullable<TDate> Ibscbs_gcredpresibszfm_competapur;
  bv::Nullable<int32_t> Ibscbs_gcredpresibszfm_tpcredpresibszfm;
  double Ibscbs_gcredpresibszfm_vcredpresibszfm = 0;
  double Vitem = 0;
  bv::Nullable<QString> Dfereferenciado_chaveacesso;
  bv::Nullable<int32_t> Dfereferenciado_nitem;
  int32_t SequenciaPrincipal = 0;
  bv::Nullable<int32_t> Codprodutogrupoadicionais;
  bv::Nullable<QString> statusvisor;
  bv::Nullable<int32_t> Codpedidocomanda;

  // The document's values: other charges, discount, gross product value and gross unit value.
  double AcrescimoTotal() const { return Acrescimo + Acrescimoitem; }
  double DescontoTotal() const { return Desconto + Descontoitem; }
  double TotalNFE() const { return (Valortotal + Descontoitem) - Acrescimoitem; }
  // The gross value over the quantity when the item has an own discount or surcharge above 0, otherwise
  // Valorunitario; 0 for a quantity of 0.
  double UnitarioNFE() const;
  // Clears the eight stock fields, as an item whose stock was never moved; nothing is stored.
  void LimpaDadosEstoque();

  // Copies the product's tax view into the item (Valortotal set before): CST/CSOSN, ICMS rate, base and
  // value, CFOP, NCM, CTI, CEST, the NFC-e classification code with its CST, and the approximate national
  // tax of the IBPT table (read on `conn` or the default connection). Nothing is stored.
  void SetTributacao(const TVTribProdutoPdv& aTrib, bv::db::Connection* conn = nullptr);
  // Ibscbs_cst = the first three characters of Ibscbs_cclasstrib as stored; empty when it is blank.
  void AjustaIbsCbs_CSTbyCclassTrib();
  // Clears the IBS/CBS values (the two regular-taxation codes become empty text, the competence dates
  // null); the codes, indicators, Vitem, the referenced document and the two CBS ad-rem amounts of the
  // withheld monophase groups stay.
  void LimparDadosRT();
  // Takes the values of an NF-e item's IBS/CBS group; the codes Ibscbs_cst and Ibscbs_cclasstrib stay.
  void CarregaTributosRtCalculado(const kit::TIBSCBS& IBSCBS);
};
