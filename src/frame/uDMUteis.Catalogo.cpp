// The statements of the utility data module.
#include "frame/uDMUteis.h"

#include "entities/sale/uComandosVenda.h"
#include "entities/till/Controller.ContasaReceber.h"
#include "frame/uPreparaDataset.h"

namespace {

const char* const kSqlTabCliente =
    "SELECT c.codcliente, c.codcidade, c.razaosocialnome, c.nomefantasia, c.contato, c.cep, "
    "c.logradouro, c.numero, c.complemento, c.bairro, c.telefone, c.celular, "
    "c.inscricaoestadualrg, c.email, c.observacao, c.datacadastro, c.cnpjcpf, c.inativo, "
    "c.nascimento, c.pontoreferencia, c.codigoficha, c.orgaoemissor, c.ufexpeditor, c.limite, "
    "c.diafixoareceber, c.codestilocliente, c.codtipocliente FROM cliente c where c.codcliente "
    "=:codcliente";

// The customer picker's list; disponivel is the limit less what the customer owes.
QString SqlQListaCliente()
{
  return QStringLiteral(
             "SELECT c.codcliente, c.codcidade, c.razaosocialnome, c.nomefantasia, c.contato, c.cep, "
             "c.logradouro, c.numero, c.complemento, c.bairro, c.telefone, regexp_replace(telefone, "
             "'[^0-9]', '', 'g') as telefonesemmascara, c.celular, c.inscricaoestadualrg, c.email, "
             "c.observacao, c.datacadastro, c.cnpjcpf, c.inativo, c.nascimento, c.pontoreferencia, "
             "c.codigoficha, c.limite - greatest(%1, 0) AS disponivel FROM cliente c")
      .arg(TController_ContasaReceber::SqlEmAberto(QStringLiteral("c.codcliente")));
}

const char* const kSqlQListaCidade =
    "SELECT codcidade, cast(nomecidade || ' - ' || uf as varchar(50)) as nomecidade, uf, "
    "codigomunicipio, exterior FROM cidade order by nomecidade,uf";

// The empty choice is selected from no table, so an empty register still offers it.
const char* const kSqlqListaEstiloCliente =
    "select codestilocliente, cast(descricao as varchar(100)) as descricao from estilocliente "
    "union select 0 as codestilocliente, cast('' as varchar(100)) as descricao order by descricao";

const char* const kSqlqListaTipoCliente =
    "select codtipocliente, cast(descricao as varchar(100)) as descricao from tipocliente union "
    "select 0 as codtipocliente, cast('' as varchar(100)) as descricao order by descricao";

const char* const kSqlQListaUsuario =
    "SELECT f.codfuncionario, f.administrador, f.inativo FROM funcionario f WHERE "
    "f.codfuncionario=:CODFUNCIONARIO AND f.senha=:SENHA";

const char* const kSqlQFuncionarioCartao =
    "select codfuncionario, usuario, senha, nome, administrador, inativo from funcionario where "
    "codfuncionario=:codfuncionario";

const char* const kSqlQAjustaCidadeCliente =
    "update cliente set codcidade=e.codcidade from emitente e where cliente.codcidade is null;";

const char* const kSqlqInsereOperacoes =
    "insert into operacaoadm( formulario, codusuario, dataoperacao, tipooperacao ) values ( "
    ":formulario, :codusuario, :dataoperacao, :tipooperacao);";

const char* const kSqlQAtualizaTotalVenda =
    "UPDATE VENDA SET valortotalproduto = COALESCE(Q1.valortotal,0), descontoitens = "
    "COALESCE(q1.descontoitem,0), acrescimoitens = COALESCE(q1.acrescimoitem,0), basecalculoicms "
    "= COALESCE(Q1.baseicms,0), valoricms = COALESCE(Q1.valoricms,0), valorpis = "
    "COALESCE(Q1.valorpis,0), valorcofins = COALESCE(Q1.valorcofins,0), totalibpt = "
    "COALESCE(Q1.valorimpostoibpt,0), vICMSMono = Q1.vICMSMono, vICMSMonoReten = "
    "Q1.vICMSMonoReten, vICMSMonoRet = Q1.vICMSMonoRet, qbcmono = q1.qbcmono, qbcmonoret = "
    "q1.qbcmonoret, valortotalnf = COALESCE(Q1.valortotal,0) + COALESCE(valorst,0) + "
    "COALESCE(valoripi,0) + COALESCE(valorfrete,0) + COALESCE(valorseguro,0) + "
    "COALESCE(descontoacrescimoproduto,0), /* totais reforma tributaria*/ istot_vis = "
    "q1.istot_vis, ibscbstot_vbcibscbs = q1.ibscbstot_vbcibscbs, ibscbstot_gibs_gibsuftot_vdif = "
    "q1.IBSCBSTot_gIBS_gIBSUFTot_vDif, ibscbstot_gibs_gibsuftot_vdevtrib = "
    "q1.ibscbstot_gibs_gibsuftot_vdevtrib, ibscbstot_gibs_gibsuftot_vibsuf = "
    "q1.IBSCBSTot_gIBS_gIBSUFTot_vIBSUF, ibscbstot_gibs_gibsmuntot_vdif = "
    "q1.ibscbstot_gibs_gibsmuntot_vdif, ibscbstot_gibs_gibsmuntot_vdevtrib = "
    "q1.ibscbstot_gibs_gibsmuntot_vdevtrib, ibscbstot_gibs_gibsmuntot_vibsmun = "
    "q1.ibscbstot_gibs_gibsmuntot_vibsmun, ibscbstot_gibs_vibs = q1.ibscbstot_gibs_vibs, "
    "ibscbstot_gibs_vcredpres = q1.ibscbstot_gibs_vcredpres, ibscbstot_gibs_vcredprescondsus = "
    "q1.ibscbstot_gibs_vcredprescondsus, ibscbstot_gcbs_vdif = q1.ibscbstot_gcbs_vdif , "
    "ibscbstot_gcbs_vdevtrib = q1.ibscbstot_gcbs_vdevtrib , ibscbstot_gcbs_vcbs = "
    "q1.ibscbstot_gcbs_vcbs, ibscbstot_gcbs_vcredpres = q1.ibscbstot_gcbs_vcredpres, "
    "ibscbstot_gcbs_vcredprescondsus = q1.ibscbstot_gcbs_vcredprescondsus, "
    "ibscbstot_gmono_vibsmono = q1.ibscbstot_gmono_vibsmono, ibscbstot_gmono_vcbsmono = "
    "q1.ibscbstot_gmono_vcbsmono, ibscbstot_gmono_vibsmonoreten = "
    "q1.ibscbstot_gmono_vibsmonoreten, ibscbstot_gmono_vcbsmonoreten = "
    "q1.ibscbstot_gmono_vcbsmonoreten, ibscbstot_gmono_vibsmonoret = "
    "q1.ibscbstot_gmono_vibsmonoret, ibscbstot_gmono_vcbsmonoret = "
    "q1.ibscbstot_gmono_vcbsmonoret, ibscbstot_gestornocred_vibsestcred = "
    "q1.ibscbstot_gestornocred_vibsestcred, ibscbstot_gestornocred_vcbsestcred = "
    "q1.ibscbstot_gestornocred_vcbsestcred, /* vNFTot = vNF + tributos POR FORA (IBS+CBS+IS). A "
    "expressao do valortotalnf e REPETIDA aqui de proposito: ele esta no mesmo SET e, em SQL, o "
    "lado direito leria o valor ANTIGO da linha. */ vNFTot = COALESCE(Q1.valortotal,0) + "
    "COALESCE(valorst,0) + COALESCE(valoripi,0) + COALESCE(valorfrete,0) + "
    "COALESCE(valorseguro,0) + COALESCE(descontoacrescimoproduto,0) + "
    "COALESCE(q1.ibscbstot_gibs_vibs, 0) + COALESCE(q1.ibscbstot_gcbs_vcbs, 0) + "
    "COALESCE(q1.istot_vis, 0) FROM (SELECT SUM(PV.valortotal) AS valortotal, "
    "SUM(COALESCE(PV.valorimpostoibpt,0)) AS valorimpostoibpt, SUM(PV.baseicms) AS baseicms, "
    "SUM(PV.valoricms) AS valoricms, SUM(COALESCE(PV.valorpis,0)) AS valorpis, "
    "SUM(COALESCE(PV.valorcofins,0)) AS valorcofins, SUM(PV.descontoitem) AS descontoitem, "
    "SUM(PV.acrescimoitem) AS acrescimoitem, sum(COALESCE(pv.vICMSMono,0)) as vICMSMono, "
    "sum(COALESCE(pv.vICMSMonoReten,0)) as vICMSMonoReten, sum(COALESCE(pv.vICMSMonoRet,0)) as "
    "vICMSMonoRet, sum(COALESCE(pv.qbcmono,0)) as qbcmono, sum(COALESCE(pv.qbcmonoret,0)) as "
    "qbcmonoret, /* totais reforma tributaria*/ 0 as istot_vis, "
    "sum(COALESCE(pv.ibscbs_gibscbs_vbc,0)) as ibscbstot_vbcibscbs, "
    "sum(COALESCE(pv.ibscbs_gibscbs_gibsuf_gdif_vdif,0)) as ibscbstot_gibs_gibsuftot_vdif, "
    "sum(COALESCE(pv.ibscbs_gibscbs_gibsuf_gdevtrib_vdevtrib,0)) as "
    "ibscbstot_gibs_gibsuftot_vdevtrib, sum(COALESCE(pv.ibscbs_gibscbs_gibsuf_vibsuf,0)) as "
    "IBSCBSTot_gIBS_gIBSUFTot_vIBSUF, sum(COALESCE(pv.ibscbs_gibscbs_gibsmun_gdif_vdif,0)) as "
    "ibscbstot_gibs_gibsmuntot_vdif, sum(COALESCE(pv.ibscbs_gibscbs_gibsmun_gdevtrib_vdevtrib,0)) "
    "as ibscbstot_gibs_gibsmuntot_vdevtrib, sum(COALESCE(pv.ibscbs_gibscbs_gibsmun_vibsmun,0)) as "
    "ibscbstot_gibs_gibsmuntot_vibsmun, sum(COALESCE(pv.ibscbs_gibscbs_vibs,0)) as "
    "ibscbstot_gibs_vibs, sum(COALESCE(pv.ibscbs_gcredpresoper_gibscredpres_vcredpres,0)) as "
    "ibscbstot_gibs_vcredpres, "
    "sum(COALESCE(pv.ibscbs_gcredpresoper_gibscredpres_vcredprescondsus,0)) as "
    "ibscbstot_gibs_vcredprescondsus, sum(COALESCE(pv.ibscbs_gibscbs_gcbs_gdif_vdif,0)) as "
    "ibscbstot_gcbs_vdif, sum(COALESCE(pv.ibscbs_gibscbs_gcbs_gdevtrib_vdevtrib,0)) as "
    "ibscbstot_gcbs_vdevtrib, sum(COALESCE(pv.ibscbs_gibscbs_gcbs_vcbs,0)) as "
    "ibscbstot_gcbs_vcbs, sum(COALESCE(pv.ibscbs_gcredpresoper_gcbscredpres_vcredpres,0)) as "
    "ibscbstot_gcbs_vcredpres, "
    "sum(COALESCE(pv.ibscbs_gcredpresoper_gcbscredpres_vcredprescondsus,0)) as "
    "ibscbstot_gcbs_vcredprescondsus, sum(COALESCE(pv.ibscbs_gibscbsmono_gmonopadrao_vibsmono,0)) "
    "as ibscbstot_gmono_vibsmono, sum(COALESCE(pv.ibscbs_gibscbsmono_gmonopadrao_vcbsmono,0)) as "
    "ibscbstot_gmono_vcbsmono, sum(COALESCE(pv.ibscbs_gibscbsmono_gmonoreten_vibsmonoreten,0)) as "
    "ibscbstot_gmono_vibsmonoreten, "
    "sum(COALESCE(pv.ibscbs_gibscbsmono_gmonoreten_vcbsmonoreten,0)) as "
    "ibscbstot_gmono_vcbsmonoreten, sum(COALESCE(pv.ibscbs_gibscbsmono_gmonoret_vibsmonoret,0)) "
    "as ibscbstot_gmono_vibsmonoret, sum(COALESCE(pv.ibscbs_gibscbsmono_gmonoret_vcbsmonoret,0)) "
    "as ibscbstot_gmono_vcbsmonoret, sum(COALESCE(pv.ibscbs_gestornocred_vibsestcred,0)) as "
    "ibscbstot_gestornocred_vibsestcred, sum(COALESCE(pv.ibscbs_gestornocred_vcbsestcred,0)) as "
    "ibscbstot_gestornocred_vcbsestcred FROM PRODUTOVENDA PV WHERE PV.CODVENDA =:CODVENDA AND "
    "PV.statusatualizado is null ) AS Q1 WHERE VENDA.CODVENDA=:CODVENDA";

const char* const kSqlQAjustanItem =
    "update produtovenda set nitemnfe = q1.nitemnfe from ( select RANK () OVER ( oRDER BY "
    "pv.sequencia ) nitemnfe, pv.sequencia from produtovenda pv where pv.codvenda =:codvenda and "
    "pv.statusatualizado is null order by pv.sequencia ) q1 where "
    "produtovenda.sequencia=q1.sequencia";

const char* const kSqlQListaIBPT =
    "select codibpt, aliqnacional from ibpt where ncm = :ncm";

const char* const kSqlQDeletaMovimentoPlanoConta =
    "delete from movimentoplanoconta where codcontasareceber=:codcontasareceber";

const char* const kSqlQDeletaLivroCaixaBanco =
    "delete from livrocaixabanco where codcontasareceber=:codcontasareceber";

const char* const kSqlQDeletaPGTOContasAreceber =
    "delete from PGTOCONTASARECEBER where codcontasareceber=:codcontasareceber";

const char* const kSqlQDeletaReciboQuitacao =
    "delete from reciboquitacao where codcontasareceber=:codcontasareceber";


} // namespace

using bv::frame::PreparaDataset;

void TDMUteis::PreparaCatalogo()
{
  using namespace bv::db;
  PreparaDataset(TabCliente, kSqlTabCliente, true, {{"codcliente", ftInteger}});
  PreparaDataset(QListaCliente, SqlQListaCliente().toUtf8().constData(), true);
  PreparaDataset(QListaCidade, kSqlQListaCidade, true);
  PreparaDataset(qListaEstiloCliente, kSqlqListaEstiloCliente, false);
  PreparaDataset(qListaTipoCliente, kSqlqListaTipoCliente, false);
  PreparaDataset(QListaUsuario, kSqlQListaUsuario, true,
                 {{"CODFUNCIONARIO", ftInteger}, {"SENHA", ftString}});
  PreparaDataset(QFuncionarioCartao, kSqlQFuncionarioCartao, true, {{"codfuncionario", ftInteger}});
  PreparaDataset(QAjustaCidadeCliente, kSqlQAjustaCidadeCliente, false);
  PreparaDataset(qInsereOperacoes, kSqlqInsereOperacoes, false,
                 {{"formulario", ftString},
                  {"codusuario", ftInteger},
                  {"dataoperacao", ftDateTime},
                  {"tipooperacao", ftString}});
  PreparaDataset(QAtualizaTotalVenda, kSqlQAtualizaTotalVenda, false, {{"CODVENDA", ftInteger}});
  PreparaDataset(QAjustanItem, kSqlQAjustanItem, false, {{"codvenda", ftInteger}});
  PreparaDataset(QLimpaDescontoPromocao, bv::venda::QLimpaDescontoPromocao, false,
                 {{"codvenda", ftInteger}, {"codpromocao", ftInteger}});
  PreparaDataset(QAtualizaTributacaoSimples, bv::venda::QAtualizaTributacaoSimples, true, {{"codvenda", ftInteger}});
  PreparaDataset(QAtualizaTributacaoICMS, bv::venda::QAtualizaTributacaoICMS, true, {{"codvenda", ftInteger}});
  PreparaDataset(QAtualizaTributacaoBaseIcms, bv::venda::QAtualizaTributacaoBaseIcms, true,
                 {{"codvenda", ftInteger}});
  PreparaDataset(QAtualizaTributacaoValorIcms, bv::venda::QAtualizaTributacaoValorIcms, true,
                 {{"codvenda", ftInteger}});
  PreparaDataset(QAtualizaTributacaoBasePISCOFINS, bv::venda::QAtualizaTributacaoBasePISCOFINS, true,
                 {{"codvenda", ftInteger}});
  PreparaDataset(QAtualizaTributacaoReduzBaseICMSPISCOFINS, bv::venda::QAtualizaTributacaoReduzBaseICMSPISCOFINS,
                 true, {{"codvenda", ftInteger}});
  PreparaDataset(QAtualizaTributacaoValoresPISCOFINS, bv::venda::QAtualizaTributacaoValoresPISCOFINS, true,
                 {{"codvenda", ftInteger}});
  PreparaDataset(QAtualizaTributacaoPisCofins, bv::venda::QAtualizaTributacaoPisCofins, true,
                 {{"codvenda", ftInteger}});
  PreparaDataset(QAtualizaTribCombustivel, bv::venda::QAtualizaTribCombustivel, false, {{"codvenda", ftInteger}});
  PreparaDataset(QAtualizaDadosRTProdutoVendaPDV, bv::venda::QAtualizaDadosRTProdutoVendaPDV, false,
                 {{"codvenda", ftInteger}});
  PreparaDataset(QListaIBPT, kSqlQListaIBPT, true, {{"ncm", ftString}});
  PreparaDataset(QDeletaMovimentoPlanoConta, kSqlQDeletaMovimentoPlanoConta, false,
                 {{"codcontasareceber", ftInteger}});
  PreparaDataset(QDeletaLivroCaixaBanco, kSqlQDeletaLivroCaixaBanco, false,
                 {{"codcontasareceber", ftInteger}});
  PreparaDataset(QDeletaPGTOContasAreceber, kSqlQDeletaPGTOContasAreceber, false,
                 {{"codcontasareceber", ftInteger}});
  PreparaDataset(QDeletaReciboQuitacao, kSqlQDeletaReciboQuitacao, false, {{"codcontasareceber", ftInteger}});
}

std::vector<bv::db::Query*> TDMUteis::Catalogo()
{
  return {
      &TabCliente,
      &QListaCliente,
      &QListaCidade,
      &qListaEstiloCliente,
      &qListaTipoCliente,
      &QListaUsuario,
      &QFuncionarioCartao,
      &QAjustaCidadeCliente,
      &qInsereOperacoes,
      &QAtualizaTotalVenda,
      &QAjustanItem,
      &QLimpaDescontoPromocao,
      &QAtualizaTributacaoSimples,
      &QAtualizaTributacaoICMS,
      &QAtualizaTributacaoBaseIcms,
      &QAtualizaTributacaoValorIcms,
      &QAtualizaTributacaoBasePISCOFINS,
      &QAtualizaTributacaoReduzBaseICMSPISCOFINS,
      &QAtualizaTributacaoValoresPISCOFINS,
      &QAtualizaTributacaoPisCofins,
      &QAtualizaTribCombustivel,
      &QAtualizaDadosRTProdutoVendaPDV,
      &QListaIBPT,
      &QDeletaMovimentoPlanoConta,
      &QDeletaLivroCaixaBanco,
      &QDeletaPGTOContasAreceber,
      &QDeletaReciboQuitacao,
  };
}
