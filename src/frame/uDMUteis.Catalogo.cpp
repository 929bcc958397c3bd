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

const char* const kSqlqInsereOperacoes =
    "insert into operacaoadm( formulario, codusuario, dataoperacao, tipooperacao ) values ( "
    ":formulario, :codusuario, :dataoperacao, :tipooperacao);";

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
  PreparaDataset(QAtualizaTotalVenda, bv::venda::QAtualizaTotalVenda, false, {{"CODVENDA", ftInteger}});
  PreparaDataset(QAjustanItem, bv::venda::QAjustanItem, false, {{"codvenda", ftInteger}});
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
