/*
 * Holds the statements that recompute a stored sale in the database, the helpers that run them for
 * one sale, the IBPT tax estimate and a batch update of entity rows. The tax statements feed each
 * other through columns of produtovenda: product data comes first, then the ICMS base and value,
 * then the PIS/COFINS rates, bases and values, and the sale's totals last, since they only sum
 * what the items hold. The batch update turns each written column into one array parameter and can
 * read the stored values back into the caller's entities.
 */
#include "entities/sale/uComandosVenda.h"

#include "persistence/bvConexao.h"
#include "persistence/bvEntidade.h"
#include "persistence/bvLinha.h"
#include "persistence/bvRTTI.h"
#include "persistence/bvTransacao.h"
#include "platform/db/ArrayText.h"
#include "platform/db/Query.h"
#include "platform/rtl/BrFormat.h"

#include <QHash>

namespace bv::venda {

// The sale's totals from its items that are not cancelled.
const char* const QAtualizaTotalVenda = R"sql(
  update venda v set valortotalproduto = coalesce(t.valortotalproduto, 0),
    descontoitens = coalesce(t.descontoitens, 0),
    acrescimoitens = coalesce(t.acrescimoitens, 0),
    basecalculoicms = coalesce(t.basecalculoicms, 0),
    valoricms = coalesce(t.valoricms, 0),
    valorpis = coalesce(t.valorpis, 0),
    valorcofins = coalesce(t.valorcofins, 0),
    totalibpt = coalesce(t.totalibpt, 0),
    vicmsmono = t.vicmsmono,
    vicmsmonoreten = t.vicmsmonoreten,
    vicmsmonoret = t.vicmsmonoret,
    qbcmono = t.qbcmono,
    qbcmonoret = t.qbcmonoret,
    valortotalnf = coalesce(t.valortotalproduto, 0) + coalesce(v.valorst, 0) + coalesce(v.valoripi, 0) +
      coalesce(v.valorfrete, 0) + coalesce(v.valorseguro, 0) + coalesce(v.descontoacrescimoproduto, 0),
    istot_vis = 0,
    ibscbstot_vbcibscbs = t.vbc,
    ibscbstot_gibs_gibsuftot_vdif = t.ufvdif,
    ibscbstot_gibs_gibsuftot_vdevtrib = t.ufvdevtrib,
    ibscbstot_gibs_gibsuftot_vibsuf = t.vibsuf,
    ibscbstot_gibs_gibsmuntot_vdif = t.munvdif,
    ibscbstot_gibs_gibsmuntot_vdevtrib = t.munvdevtrib,
    ibscbstot_gibs_gibsmuntot_vibsmun = t.vibsmun,
    ibscbstot_gibs_vibs = t.vibs,
    ibscbstot_gibs_vcredpres = t.ibsvcredpres,
    ibscbstot_gibs_vcredprescondsus = t.ibsvcredprescondsus,
    ibscbstot_gcbs_vdif = t.cbsvdif,
    ibscbstot_gcbs_vdevtrib = t.cbsvdevtrib,
    ibscbstot_gcbs_vcbs = t.vcbs,
    ibscbstot_gcbs_vcredpres = t.cbsvcredpres,
    ibscbstot_gcbs_vcredprescondsus = t.cbsvcredprescondsus,
    ibscbstot_gmono_vibsmono = t.vibsmono,
    ibscbstot_gmono_vcbsmono = t.vcbsmono,
    ibscbstot_gmono_vibsmonoreten = t.vibsmonoreten,
    ibscbstot_gmono_vcbsmonoreten = t.vcbsmonoreten,
    ibscbstot_gmono_vibsmonoret = t.vibsmonoret,
    ibscbstot_gmono_vcbsmonoret = t.vcbsmonoret,
    ibscbstot_gestornocred_vibsestcred = t.vibsestcred,
    ibscbstot_gestornocred_vcbsestcred = t.vcbsestcred,
    vnftot = coalesce(t.valortotalproduto, 0) + coalesce(v.valorst, 0) + coalesce(v.valoripi, 0) +
      coalesce(v.valorfrete, 0) + coalesce(v.valorseguro, 0) + coalesce(v.descontoacrescimoproduto, 0) +
      coalesce(t.vibs, 0) + coalesce(t.vcbs, 0) + 0
  from (select sum(pv.valortotal) as valortotalproduto,
      sum(pv.descontoitem) as descontoitens,
      sum(pv.acrescimoitem) as acrescimoitens,
      sum(pv.baseicms) as basecalculoicms,
      sum(pv.valoricms) as valoricms,
      sum(coalesce(pv.valorpis, 0)) as valorpis,
      sum(coalesce(pv.valorcofins, 0)) as valorcofins,
      sum(coalesce(pv.valorimpostoibpt, 0)) as totalibpt,
      sum(coalesce(pv.vicmsmono, 0)) as vicmsmono,
      sum(coalesce(pv.vicmsmonoreten, 0)) as vicmsmonoreten,
      sum(coalesce(pv.vicmsmonoret, 0)) as vicmsmonoret,
      sum(coalesce(pv.qbcmono, 0)) as qbcmono,
      sum(coalesce(pv.qbcmonoret, 0)) as qbcmonoret,
      sum(coalesce(pv.ibscbs_gibscbs_vbc, 0)) as vbc,
      sum(coalesce(pv.ibscbs_gibscbs_gibsuf_gdif_vdif, 0)) as ufvdif,
      sum(coalesce(pv.ibscbs_gibscbs_gibsuf_gdevtrib_vdevtrib, 0)) as ufvdevtrib,
      sum(coalesce(pv.ibscbs_gibscbs_gibsuf_vibsuf, 0)) as vibsuf,
      sum(coalesce(pv.ibscbs_gibscbs_gibsmun_gdif_vdif, 0)) as munvdif,
      sum(coalesce(pv.ibscbs_gibscbs_gibsmun_gdevtrib_vdevtrib, 0)) as munvdevtrib,
      sum(coalesce(pv.ibscbs_gibscbs_gibsmun_vibsmun, 0)) as vibsmun,
      sum(coalesce(pv.ibscbs_gibscbs_vibs, 0)) as vibs,
      sum(coalesce(pv.ibscbs_gcredpresoper_gibscredpres_vcredpres, 0)) as ibsvcredpres,
      sum(coalesce(pv.ibscbs_gcredpresoper_gibscredpres_vcredprescondsus, 0)) as ibsvcredprescondsus,
      sum(coalesce(pv.ibscbs_gibscbs_gcbs_gdif_vdif, 0)) as cbsvdif,
      sum(coalesce(pv.ibscbs_gibscbs_gcbs_gdevtrib_vdevtrib, 0)) as cbsvdevtrib,
      sum(coalesce(pv.ibscbs_gibscbs_gcbs_vcbs, 0)) as vcbs,
      sum(coalesce(pv.ibscbs_gcredpresoper_gcbscredpres_vcredpres, 0)) as cbsvcredpres,
      sum(coalesce(pv.ibscbs_gcredpresoper_gcbscredpres_vcredprescondsus, 0)) as cbsvcredprescondsus,
      sum(coalesce(pv.ibscbs_gibscbsmono_gmonopadrao_vibsmono, 0)) as vibsmono,
      sum(coalesce(pv.ibscbs_gibscbsmono_gmonopadrao_vcbsmono, 0)) as vcbsmono,
      sum(coalesce(pv.ibscbs_gibscbsmono_gmonoreten_vibsmonoreten, 0)) as vibsmonoreten,
      sum(coalesce(pv.ibscbs_gibscbsmono_gmonoreten_vcbsmonoreten, 0)) as vcbsmonoreten,
      sum(coalesce(pv.ibscbs_gibscbsmono_gmonoret_vibsmonoret, 0)) as vibsmonoret,
      sum(coalesce(pv.ibscbs_gibscbsmono_gmonoret_vcbsmonoret, 0)) as vcbsmonoret,
      sum(coalesce(pv.ibscbs_gestornocred_vibsestcred, 0)) as vibsestcred,
      sum(coalesce(pv.ibscbs_gestornocred_vcbsestcred, 0)) as vcbsestcred
    from produtovenda pv
    where pv.codvenda = :codvenda and pv.statusatualizado is null) t
  where v.codvenda = :codvenda
)sql";

// Simples Nacional variant: the product's CSOSN goes into cst and the ICMS figures are zeroed. The
// join with aliquotaecf is inner, so an item whose product has no row for its cti and rate is left
// as it was. The product's own CFOP wins when above 0, otherwise the rate row's codcfopsaida is
// used. A quantity of 3 with 0.5 taxable units each gives qtrib 1.5; without a factor qtrib is 3.
const char* const QAtualizaTributacaoSimples = R"sql(
  update produtovenda pv set ncmvenda = left(p.ncm, 8),
    cestvenda = p.cest,
    cst = left(p.csosn, 3),
    aliquotaicms = 0,
    baseicms = 0,
    valoricms = 0,
    cti = p.cti,
    codcfop = case when coalesce(p.codcfop, 0) > 0 then p.codcfop else a.codcfopsaida end,
    unidademedidavenda = left(p.unidademedida, 3),
    qtrib = case when coalesce(p.qtdtribporunitario, 0) > 0 then pv.quantidade * p.qtdtribporunitario else
      pv.quantidade end
  from produto p inner join aliquotaecf a on a.cti = p.cti and a.aliquota = coalesce(p.aliquotaicms, 0)
  where p.codproduto = pv.codproduto and pv.codvenda = :codvenda and pv.statusatualizado is null
)sql";

// Counterpart of the Simples statement that brings the product's CST, rate and reduction. It
// leaves baseicms and valoricms untouched, so both still hold their earlier figures until
// QAtualizaTributacaoBaseIcms and then QAtualizaTributacaoValorIcms have run.
const char* const QAtualizaTributacaoICMS = R"sql(
  update produtovenda pv set ncmvenda = left(p.ncm, 8),
    cestvenda = p.cest,
    cst = p.cst,
    aliquotaicms = p.aliquotaicms,
    reducao = p.reducaoicms,
    cti = p.cti,
    codcfop = case when coalesce(p.codcfop, 0) > 0 then p.codcfop else a.codcfopsaida end,
    unidademedidavenda = left(p.unidademedida, 3),
    qtrib = case when coalesce(p.qtdtribporunitario, 0) > 0 then pv.quantidade * p.qtdtribporunitario else
      pv.quantidade end
  from produto p inner join aliquotaecf a on a.cti = p.cti and a.aliquota = coalesce(p.aliquotaicms, 0)
  where p.codproduto = pv.codproduto and pv.codvenda = :codvenda and pv.statusatualizado is null
)sql";

// An item's gross value: its total plus its freight share, less its discount share, plus its surcharge
// share. The CSTs whose group declares a reduction of the base (20, 51, 70, 90) charge on the reduced base.
const char* const QAtualizaTributacaoBaseIcms = R"sql(
  update produtovenda pv set baseicms = case when coalesce(pv.aliquotaicms, 0) <= 0 then 0 when
    right(trim(pv.cst), 2) in ('20', '51', '70', '90') and coalesce(pv.reducao, 0) > 0 then ((pv.valortotal +
    coalesce(pv.valorfrete, 0) - coalesce(pv.desconto, 0) + coalesce(pv.acrescimo, 0)) * (1 - pv.reducao /
    100))::numeric(10,2) else ((pv.valortotal + coalesce(pv.valorfrete, 0) - coalesce(pv.desconto, 0) +
    coalesce(pv.acrescimo, 0)))::numeric(10,2) end
  where pv.codvenda = :codvenda and pv.statusatualizado is null
)sql";

// Reads the base just stored, so it must follow QAtualizaTributacaoBaseIcms. A base of 105.00 at
// 18 gives 18.90; a null, zero or negative base or rate gives 0 rather than null. The cast rounds
// each item to cents, so the sale's sum matches its items.
const char* const QAtualizaTributacaoValorIcms = R"sql(
  update produtovenda pv set valoricms = case when coalesce(pv.baseicms, 0) > 0 and coalesce(pv.aliquotaicms,
    0) > 0 then (pv.baseicms * pv.aliquotaicms / 100)::numeric(10,2) else 0 end
  where pv.codvenda = :codvenda and pv.statusatualizado is null
)sql";

// Monophase ICMS of fuels by the item's CST (02, 15, 53, 61). Every group states the quantity it taxes; under
// 53 the operation's ICMS (quantity x ad rem rate) less the deferred part (quantity x deferred rate) is the
// ICMS owed, both in cents so that the group's values add up.
const char* const QAtualizaTribCombustivel = R"sql(
  update produtovenda pv set adremicms = case when substr(pv.cst, 2, 2) in ('02', '15', '53') then
    coalesce(p.adremicms, 0) else 0 end,
    vicmsmono = case when substr(pv.cst, 2, 2) in ('02', '15') then coalesce(p.adremicms, 0) *
      coalesce(pv.qtrib, 0) when substr(pv.cst, 2, 2) = '53' then round(coalesce(p.adremicms, 0) *
      coalesce(pv.qtrib, 0), 2) - round(coalesce(p.adremicmsdif, 0) * coalesce(pv.qtrib, 0), 2) else 0 end,
    adremicmsreten = case when substr(pv.cst, 2, 2) = '15' then coalesce(p.adremicmsreten, 0) else 0 end,
    vicmsmonoreten = case when substr(pv.cst, 2, 2) = '15' then coalesce(p.adremicmsreten, 0) *
      coalesce(pv.qtrib, 0) else 0 end,
    adremicmsdif = case when substr(pv.cst, 2, 2) = '53' then coalesce(p.adremicmsdif, 0) else 0 end,
    vicmsmonodif = case when substr(pv.cst, 2, 2) = '53' then round(coalesce(p.adremicmsdif, 0) *
      coalesce(pv.qtrib, 0), 2) else 0 end,
    adremicmsret = case when substr(pv.cst, 2, 2) = '61' then coalesce(p.adremicmsret, 0) else 0 end,
    vicmsmonoret = case when substr(pv.cst, 2, 2) = '61' then coalesce(p.adremicmsret, 0) * coalesce(pv.qtrib,
      0) else 0 end,
    qbcmono = case when substr(pv.cst, 2, 2) in ('02', '15', '53') then coalesce(pv.qtrib, 0) else 0 end,
    qbcmonoret = case when substr(pv.cst, 2, 2) = '61' then coalesce(pv.qtrib, 0) else 0 end
  from produto p
  where p.codproduto = pv.codproduto and pv.codvenda = :codvenda and pv.statusatualizado is null
)sql";

// The CST chooses where the rate comes from: 01 and 49 take the general rate of the first
// configuracao row, 02 and 03 the product's own, 05 a fixed one, and the others 0. The left join
// on true keeps the items updated even when configuracao is empty; the general rates are then 0.
// The CSTs stored here drive the base and value statements that follow.
const char* const QAtualizaTributacaoPisCofins = R"sql(
  update produtovenda pv set cstpisvenda = left(p.cstpis, 2),
    cstcofinsvenda = left(p.cstcofins, 2),
    aliquotapis = case left(p.cstpis, 2) when '01' then coalesce(c.pis, 0) when '49' then coalesce(c.pis, 0)
      when '02' then coalesce(p.aliquotadiferenciadapis, 0) when '03' then coalesce(p.aliquotaporunidadepis, 0)
      when '05' then 0.65 else 0 end,
    aliquotacofins = case left(p.cstcofins, 2) when '01' then coalesce(c.cofins, 0) when '49' then
      coalesce(c.cofins, 0) when '02' then coalesce(p.aliquotadiferenciadacofins, 0) when '03' then
      coalesce(p.aliquotaporunidadecofisn, 0) when '05' then 3.0 else 0 end
  from produto p left join (select pis,
      cofins
    from configuracao order by codconfiguracao limit 1) c on true
  where p.codproduto = pv.codproduto and pv.codvenda = :codvenda and pv.statusatualizado is null
)sql";

// Depends on the CSTs stored by QAtualizaTributacaoPisCofins. The base is the item's gross value,
// so 100.00 plus 10.00 of freight less 5.00 of discount gives 105.00. CST 04 and 06 also get a
// base although their rate is 0, and CST 03 takes the quantity as its base.
const char* const QAtualizaTributacaoBasePISCOFINS = R"sql(
  update produtovenda pv set basepis = case when pv.cstpisvenda in ('01', '02', '04', '06', '49') then
    (pv.valortotal + coalesce(pv.valorfrete, 0) - coalesce(pv.desconto, 0) + coalesce(pv.acrescimo, 0)) when
    pv.cstpisvenda = '03' then pv.quantidade else 0 end,
    basecofins = case when pv.cstcofinsvenda in ('01', '02', '04', '06', '49') then (pv.valortotal +
      coalesce(pv.valorfrete, 0) - coalesce(pv.desconto, 0) + coalesce(pv.acrescimo, 0)) when pv.cstcofinsvenda
      = '03' then pv.quantidade else 0 end
  where pv.codvenda = :codvenda and pv.statusatualizado is null
)sql";

// Takes the item's ICMS out of the PIS and COFINS bases: 105.00 with 18.90 of ICMS becomes 86.10.
// It needs valoricms already computed and belongs between the base and value statements. It
// subtracts from the stored base, so a second run without rebuilding the base first would take the
// ICMS out twice.
const char* const QAtualizaTributacaoReduzBaseICMSPISCOFINS = R"sql(
  update produtovenda pv set basepis = case when pv.basepis > 0 and pv.valoricms > 0 then pv.basepis -
    pv.valoricms else pv.basepis end,
    basecofins = case when pv.basecofins > 0 and pv.valoricms > 0 then pv.basecofins - pv.valoricms else
      pv.basecofins end
  where pv.codvenda = :codvenda and pv.statusatualizado is null
)sql";

// Last step of the PIS/COFINS chain, reading the rates and the possibly reduced bases. A base of
// 86.10 at 0.65 gives 0.55965, stored as 0.56. CST 03 works from quantidade instead of the base,
// so the ICMS reduction does not reach it.
const char* const QAtualizaTributacaoValoresPISCOFINS = R"sql(
  update produtovenda pv set valorpis = (case when pv.cstpisvenda in ('01', '49', '02') then
    coalesce(pv.basepis, 0) * coalesce(pv.aliquotapis, 0) / 100 when pv.cstpisvenda = '03' then pv.quantidade *
    coalesce(pv.aliquotapis, 0) / 100 else 0 end)::numeric(10,2),
    valorcofins = (case when pv.cstcofinsvenda in ('01', '49', '02') then coalesce(pv.basecofins, 0) *
      coalesce(pv.aliquotacofins, 0) / 100 when pv.cstcofinsvenda = '03' then pv.quantidade *
      coalesce(pv.aliquotacofins, 0) / 100 else 0 end)::numeric(10,2)
  where pv.codvenda = :codvenda and pv.statusatualizado is null
)sql";

// Clears the amounts left by an earlier IBS/CBS calculation and stores the classification of the
// product's cclasstrib_nfce. The join is left, so an item whose class is not in rt_cclasstrib is
// still cleared and gets empty text as class and CST. The zeroed amounts enter the sale's totals
// if QAtualizaTotalVenda runs before they are calculated again.
const char* const QAtualizaDadosRTProdutoVendaPDV = R"sql(
  update produtovenda pv set ibscbs_gibscbs_vbc = 0,
    ibscbs_gibscbs_gibsuf_pibsuf = 0,
    ibscbs_gibscbs_gibsuf_gdif_pdif = 0,
    ibscbs_gibscbs_gibsuf_gdif_vdif = 0,
    ibscbs_gibscbs_gibsuf_gdevtrib_vdevtrib = 0,
    ibscbs_gibscbs_gibsuf_gred_predaliq = 0,
    ibscbs_gibscbs_gibsuf_gred_paliqefet = 0,
    ibscbs_gibscbs_gibsuf_vibsuf = 0,
    ibscbs_gibscbs_gibsmun_pibsmun = 0,
    ibscbs_gibscbs_gibsmun_gdif_pdif = 0,
    ibscbs_gibscbs_gibsmun_gdif_vdif = 0,
    ibscbs_gibscbs_gibsmun_gdevtrib_vdevtrib = 0,
    ibscbs_gibscbs_gibsmun_gred_predaliq = 0,
    ibscbs_gibscbs_gibsmun_gred_paliqefet = 0,
    ibscbs_gibscbs_gibsmun_vibsmun = 0,
    ibscbs_gibscbs_vibs = 0,
    ibscbs_gibscbs_gcbs_pcbs = 0,
    ibscbs_gibscbs_gcbs_gdif_pdif = 0,
    ibscbs_gibscbs_gcbs_gdif_vdif = 0,
    ibscbs_gibscbs_gcbs_gdevtrib_vdevtrib = 0,
    ibscbs_gibscbs_gcbs_gred_predaliq = 0,
    ibscbs_gibscbs_gcbs_gred_paliqefet = 0,
    ibscbs_gibscbs_gcbs_vcbs = 0,
    ibscbs_gibscbs_gtribregular_paliqefetregibsuf = 0,
    ibscbs_gibscbs_gtribregular_vtribregibsuf = 0,
    ibscbs_gibscbs_gtribregular_paliqefetregibsmun = 0,
    ibscbs_gibscbs_gtribregular_vtribregibsmun = 0,
    ibscbs_gibscbs_gtribregular_paliqefetregcbs = 0,
    ibscbs_gibscbs_gtribregular_vtribregcbs = 0,
    ibscbs_gibscbs_gtribcompragov_paliqibsuf = 0,
    ibscbs_gibscbs_gtribcompragov_vtribibsuf = 0,
    ibscbs_gibscbs_gtribcompragov_paliqibsmun = 0,
    ibscbs_gibscbs_gtribcompragov_vtribibsmun = 0,
    ibscbs_gibscbs_gtribcompragov_paliqcbs = 0,
    ibscbs_gibscbs_gtribcompragov_vtribcbs = 0,
    ibscbs_gibscbsmono_gmonopadrao_qbcmono = 0,
    ibscbs_gibscbsmono_gmonopadrao_adremibs = 0,
    ibscbs_gibscbsmono_gmonopadrao_adremcbs = 0,
    ibscbs_gibscbsmono_gmonopadrao_vibsmono = 0,
    ibscbs_gibscbsmono_gmonopadrao_vcbsmono = 0,
    ibscbs_gibscbsmono_gmonoreten_qbcmonoreten = 0,
    ibscbs_gibscbsmono_gmonoreten_adremibsreten = 0,
    ibscbs_gibscbsmono_gmonoreten_vibsmonoreten = 0,
    ibscbs_gibscbsmono_gmonoreten_vcbsmonoreten = 0,
    ibscbs_gibscbsmono_gmonoret_qbcmonoret = 0,
    ibscbs_gibscbsmono_gmonoret_adremibsret = 0,
    ibscbs_gibscbsmono_gmonoret_vibsmonoret = 0,
    ibscbs_gibscbsmono_gmonoret_vcbsmonoret = 0,
    ibscbs_gibscbsmono_gmonodif_pdifibs = 0,
    ibscbs_gibscbsmono_gmonodif_vibsmonodif = 0,
    ibscbs_gibscbsmono_gmonodif_pdifcbs = 0,
    ibscbs_gibscbsmono_gmonodif_vcbsmonodif = 0,
    ibscbs_gibscbsmono_vtotibsmonoitem = 0,
    ibscbs_gibscbsmono_vtotcbsmonoitem = 0,
    ibscbs_gtransfcred_vibs = 0,
    ibscbs_gtransfcred_vcbs = 0,
    ibscbs_gajustecompet_vcbs = 0,
    ibscbs_gestornocred_vibsestcred = 0,
    ibscbs_gestornocred_vcbsestcred = 0,
    ibscbs_gcredpresoper_vbccredpres = 0,
    ibscbs_gcredpresoper_gibscredpres_pcredpres = 0,
    ibscbs_gcredpresoper_gibscredpres_vcredpres = 0,
    ibscbs_gcredpresoper_gibscredpres_vcredprescondsus = 0,
    ibscbs_gcredpresoper_gcbscredpres_pcredpres = 0,
    ibscbs_gcredpresoper_gcbscredpres_vcredpres = 0,
    ibscbs_gcredpresoper_gcbscredpres_vcredprescondsus = 0,
    ibscbs_gcredpresibszfm_vcredpresibszfm = 0,
    ibscbs_gibscbs_gtribregular_cstreg = '',
    ibscbs_gibscbs_gtribregular_cclasstribreg = '',
    ibscbs_gajustecompet_competapur = null,
    ibscbs_gcredpresibszfm_competapur = null,
    ibscbs_cclasstrib = coalesce(rc.cclasstrib, ''),
    ibscbs_cst = coalesce(rc.cst, '')
  from produto p left join rt_cclasstrib rc on rc.cclasstrib = p.cclasstrib_nfce
  where p.codproduto = pv.codproduto and pv.codvenda = :codvenda and pv.statusatualizado is null
)sql";

// Puts back the price, total and discount saved before a promotion. The right-hand sides read the
// row as it was before the update, which is why the saved columns can be restored and set to null
// in one statement. An item with nothing saved keeps its current values, so running it again
// changes no price. A codpromocao above 0 limits it to that promotion, and otherwise the whole
// sale is restored, cancelled items included. The sale's totals are not touched here.
const char* const QLimpaDescontoPromocao = R"sql(
  update produtovenda set valorunitario = coalesce(scanntech_unitario_anterior, valorunitario),
    valortotal = coalesce(scanntech_valor_total_anterior, valortotal),
    descontoitem = coalesce(scanntech_desconto_item_anterior, descontoitem),
    scanntech_unitario_anterior = null, scanntech_valor_total_anterior = null,
    scanntech_desconto_item_anterior = null, scanntech_codpromo = null, scanntech_desconto = 0
  where codvenda =:codvenda
  and case when :codpromocao > 0 then scanntech_codpromo =:codpromocao else true end
)sql";

// Numbers the items that are not cancelled from 1 in order of sequencia: with items 10, 11 and 12
// and 11 cancelled, 10 becomes 1 and 12 becomes 2. A cancelled item keeps the number it had. Rows
// are matched by sequencia alone, so it has to identify an item across sales.
const char* const QAjustanItem =
    "update produtovenda set nitemnfe = q1.nitemnfe from ( select RANK () OVER ( oRDER BY "
    "pv.sequencia ) nitemnfe, pv.sequencia from produtovenda pv where pv.codvenda =:codvenda and "
    "pv.statusatualizado is null order by pv.sequencia ) q1 where "
    "produtovenda.sequencia=q1.sequencia";

// Builds the totals statement over another source of items, such as a subquery in parentheses, by
// replacing the table name in QAtualizaTotalVenda. The source takes the alias pv, so it must offer
// every column the sums and the filter read, codvenda and statusatualizado among them.
QString AtualizaTotalVendaDe(const QString& itens)
{
  // Must match the statement's text exactly, line break included; reformatting that line of the
  // SQL breaks the replacement.
  static const QString fonte = QStringLiteral("from produtovenda pv\n");
  QString sql = QString::fromUtf8(QAtualizaTotalVenda);
  const qsizetype i = sql.indexOf(fonte);
  // The source has to occur exactly once, or another part of the statement could be replaced.
  // Q_ASSERT checks this only in builds with assertions enabled.
  Q_ASSERT(i >= 0 && sql.indexOf(fonte, i + 1) < 0);
  return sql.replace(i, fonte.size(), QStringLiteral("from ") + itens + QStringLiteral(" pv\n"));
}

// Runs one statement and returns the count that ExecSQL reports. Only codvenda is filled, so a
// statement with a further parameter, such as QLimpaDescontoPromocao, needs its own call.
int64_t ExecutaComVenda(const char* sql, int32_t codvenda, db::Connection* conn)
{
  db::Query q(ConexaoOuPadrao(conn, QStringLiteral("ExecutaComVenda")));
  q.SetSQL(QString::fromUtf8(sql));
  q.ParamByName(u"codvenda").SetAsInteger(codvenda);
  return q.ExecSQL();
}

// Joins several statements into one text with the sale's number written in, because PostgreSQL
// does not accept parameters in a text of several statements. The number comes from an int32_t, so
// it needs no quoting. For sale 42, "codvenda = :codvenda" becomes "codvenda = 42". The
// replacement is plain text: a longer name such as :codvendanova would turn into 42nova, and other
// parameters stay unfilled.
QString TextoComVenda(const QStringList& sqls, int32_t codvenda)
{
  const QString codigo = QString::number(codvenda);
  QStringList textos;
  for (const QString& sql : sqls)
    textos << sql.trimmed().replace(QStringLiteral(":codvenda"), codigo);
  return textos.join(QStringLiteral(";\n"));
}

// Sends the whole list in one call. The statements keep the list's order, so the caller must place
// each one after those whose columns it reads. Unlike the single-statement overload, it gives no
// row count.
void ExecutaComVenda(const QStringList& sqls, int32_t codvenda, db::Connection* conn)
{
  ConexaoOuPadrao(conn, QStringLiteral("ExecutaComVenda"))->ExecSQL(TextoComVenda(sqls, codvenda));
}

namespace {

// The IBPT row of a NCM.
struct TLinhaIbptVenda final : TbvEntidade {
  BV_ENTIDADE
  int32_t Codibpt = 0;
  // A percentage: TributoIBPT divides it by 100.
  double Aliqnacional = 0;
};

} // namespace

// Built on the first call and kept for the life of the program. The members registered here
// correspond to the two columns CalculaTributoIBPT selects.
const EntityMeta& TLinhaIbptVenda::Meta()
{
  static const EntityMeta& m = entity<TLinhaIbptVenda>("uComandosVenda.TLinhaIbptVenda")
                                   .prop(BV_MEMBRO(Codibpt))
                                   .prop(BV_MEMBRO(Aliqnacional))
                                   .build();
  return m;
}

// Looks up the NCM's national rate and leaves the arithmetic to TributoIBPT. An NCM absent from
// the table yields 0 instead of an error.
double CalculaTributoIBPT(const QString& ncm, double valor, db::Connection* conn)
{
  db::Query q(ConexaoOuPadrao(conn, QStringLiteral("CalculaTributoIBPT")));
  q.SetSQL(QStringLiteral("select codibpt, aliqnacional from ibpt where ncm = :ncm"));
  q.ParamByName(u"ncm").SetAsString(ncm);
  q.Open();
  if (q.IsEmpty()) return 0;
  const auto l = LeLinha<TLinhaIbptVenda>(q);
  return TributoIBPT(l.Codibpt, l.Aliqnacional, valor);
}

// Takes a row already read, so a caller that holds the rate needs no query. A codibpt below 1
// stands for no IBPT row and gives 0. A rate of 31.45 on 9.99 is 3.141855, returned as 3.14.
double TributoIBPT(int32_t codibpt, double aliqnacional, double valor)
{
  return codibpt < 1 ? 0 : RoundABNT(aliqnacional * valor / 100, 2);
}

namespace {
// Names the PostgreSQL element type to which GravaLinhas casts a column's array. The parameters
// travel as text, so without the cast unnest would not know the types of its columns. Kinds not
// listed fall back to text.
const char* TipoSQL(PropKind k)
{
  // A nullable kind is reduced to its base first, since an array element may be null whatever its
  // type.
  switch (NullableBaseKind(k)) {
  case PropKind::Integer:
  case PropKind::Enumeration: return "integer";
  case PropKind::Int64: return "bigint";
  case PropKind::Boolean: return "boolean";
  case PropKind::Double: return "double precision";
  case PropKind::Currency: return "numeric";
  case PropKind::Date: return "date";
  case PropKind::Time: return "time";
  case PropKind::DateTime: return "timestamp";
  default: return "text";
  }
}

} // namespace

namespace {

// AtualizaLinhas; with `destino` (the same entities), the stored values are read back into them.
void GravaLinhas(db::Connection* conn, const std::vector<const TbvEntidade*>& linhas,
                 const QStringList& props, const std::vector<TbvEntidade*>* destino,
                 const std::function<void(db::Pipeline&)>& junto = {})
{
  // With no rows nothing is sent, and junto is not called either: statements a caller adds through
  // it do not run for an empty list.
  if (linhas.empty()) return;
  // The first row's metadata describes the whole batch, so all rows must be of the same class.
  const EntityMeta& meta = linhas.front()->ClassMeta();
  const TbvRTTI rtti(meta, true);
  const PropertyMeta* chave = nullptr;
  for (const PropertyMeta& p : meta.Props)
    if (p.IsPKPg()) chave = &p;
  // Rows are matched on a single key column; without one the update would have nothing to join on.
  if (!chave) throw Exception("Sem chave primária: " + meta.QualifiedName());
  // The key takes position 0, which makes it v.c0 in the join and keeps it out of the set list.
  std::vector<const PropertyMeta*> ps{chave};
  for (const QString& n : props) {
    const PropertyMeta* p = meta.GetPropriedadePorCampo(n);
    // An unknown or non-updatable field is refused before any statement is sent. At least one
    // field is expected, because an empty list would leave the update without a set clause.
    if (!p || !p->IsCampoUpdate(true))
      throw Exception("Campo [" + n + "] não pode ser gravado em " + meta.ClassName);
    ps.push_back(p);
  }
  // One array parameter per column, unnested into rows: the statement's size does not grow with the rows.
  QString sets, arrays, nomes, retorno;
  // Each column's position ties its pieces together. For the fields cst and qtrib, sets becomes
  // "cst = v.c1, qtrib = v.c2", nomes becomes "c0, c1, c2", and the arrays are :p0, :p1 and :p2.
  for (size_t i = 0; i < ps.size(); ++i) {
    const QString campo = ps[i]->GetNomeCampoPg().toLower();
    if (i > 0)
      sets +=
          (i > 1 ? QStringLiteral(", ") : QString()) + campo + QStringLiteral(" = v.c") + QString::number(i);
    arrays += (i ? QStringLiteral(", ") : QString()) +
              QStringLiteral("cast(:p%1 as %2[])").arg(i).arg(QString::fromLatin1(TipoSQL(ps[i]->Kind)));
    nomes += (i ? QStringLiteral(", c") : QStringLiteral("c")) + QString::number(i);
    // The stored columns come back under their result names, by which the key field is looked up
    // further down.
    retorno += (i ? QStringLiteral(", t.") : QStringLiteral(" returning t.")) + campo +
               QStringLiteral(" as ") + ps[i]->GetNomeResultado(true);
  }
  // Each column grows as a PostgreSQL array literal, such as {1,2,3}; the closing brace is added
  // when the parameter is set.
  std::vector<std::string> colunas(ps.size(), std::string(1, '{'));
  for (std::string& c : colunas)
    c.reserve(16 * linhas.size() + 2);
  // Every column receives its elements in the same row order, because unnest pairs the arrays by
  // position: the third element of each makes the third row. A skipped element would shift the
  // values onto other keys.
  for (size_t r = 0; r < linhas.size(); ++r)
    for (size_t i = 0; i < ps.size(); ++i) {
      const auto [valor, tipo] = rtti.ValorDataSet(*ps[i], *linhas[r]);
      if (r) colunas[i] += ',';
      db::AppendArrayElement(colunas[i], valor, tipo);
    }
  db::Query q(conn);
  // The set list names its columns without the alias t, as PostgreSQL requires for the target of
  // an assignment.
  q.SetSQL(QStringLiteral("update ") + meta.GetTableName(true, false) + QStringLiteral(" as t set ") + sets +
           QStringLiteral(" from unnest(") + arrays + QStringLiteral(") as v(") + nomes +
           QStringLiteral(") where t.") + chave->GetNomeCampoPg().toLower() + QStringLiteral(" = v.c0") +
           (destino ? retorno : QString()));
  auto& lista = q.GetParams();
  // The arrays are assigned by position below, so the parameters found in the text must be exactly
  // one per column.
  if (lista.Count() != int(ps.size())) throw Exception("Parâmetros da gravação em lote não conferem");
  for (size_t i = 0; i < ps.size(); ++i)
    lista[int(i)].SetAsString(QString::fromUtf8(colunas[i] += '}'));
  // A shortfall means that a key was not found, or that the same key came twice: PostgreSQL
  // updates a row once per statement, so two entries for one key count as 1 of 2 and raise.
  const auto faltam = [&](int64_t n) {
    if (n != int64_t(linhas.size()))
      throw Exception(QStringLiteral("%1 de %2 registros de %3 encontrados: nada foi gravado")
                          .arg(n)
                          .arg(linhas.size())
                          .arg(meta.ClassName));
  };
  // The count is checked inside the transaction, so the exception leaves through EmTransacao
  // instead of coming after the work has ended; the message's "nada foi gravado" relies on that.
  EmTransacao(conn, [&] {
    if (!destino) {
      faltam(q.ExecSQL());
      return;
    }
    // The update is queued first and the caller's statements after it. The result of q is read
    // only after Run, so junto must not expect the returned rows.
    if (junto) {
      db::Pipeline p;
      p.Open(q);
      junto(p);
      p.Run();
    } else {
      q.Open();
    }
    faltam(q.RecordCount());
    // The update may return its rows in any order, so they are matched to the entities by the
    // key's text and not by position.
    QHash<QString, TbvEntidade*> porChave;
    for (TbvEntidade* e : *destino)
      porChave.insert(rtti.ValorDataSet(*chave, *e).first.ToString(), e);
    const db::Field& k = q.FieldByName(chave->GetNomeResultado(true));
    // The result's fields are resolved once for the batch instead of once per row.
    const TbvRTTI::TCamposResultado campos = rtti.CamposResultado(q);
    for (q.First(); !q.Eof(); q.Next())
      if (TbvEntidade* e = porChave.value(k.AsString())) rtti.DataSetToEntity(campos, *e);
  });
}

} // namespace

// Writes the named fields of all rows in one update and leaves the entities as they are. Raises if
// any row is not found.
void AtualizaLinhas(db::Connection* conn, const std::vector<const TbvEntidade*>& linhas,
                    const QStringList& props)
{
  GravaLinhas(conn, linhas, props, nullptr);
}

// Passes the same entities as source and as destination, so after the call they hold the named
// fields as the database stored them, with any rounding by the column's type. Fields not named in
// props are not read back.
void AtualizaLinhasLendo(db::Connection* conn, const std::vector<TbvEntidade*>& linhas,
                         const QStringList& props, const std::function<void(db::Pipeline&)>& junto)
{
  GravaLinhas(conn, std::vector<const TbvEntidade*>(linhas.begin(), linhas.end()), props, &linhas, junto);
}

} // namespace bv::venda
