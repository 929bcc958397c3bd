// The configuration rows and the catalogue of small look-ups and updates of the main data module.
#include "entities/till/Controller.ContasaReceber.h"
#include "frame/uPreparaDataset.h"
#include "frame/uDM1.h"
#include "frame/uDM1Sql.h"
#include "platform/rtl/Exceptions.h"

namespace {

const char* const kSqlCaixa =
    "select c.codcaixa, c.codmodeloserie, c.numerocaixa, c.modelo, c.marca, c.codvenda, c.status, "
    "c.modeloimpressoragaveta, c.portaimpressoragaveta, c.tamanhofontelistaprodutos, "
    "c.negritofontelistaprodutos, "
    "c.DiaAberto, c.DataDiaAberto, c.OperadorAberto, c.codfuncionarioaberturadia, c.dataultimaabertura, "
    "c.numeroloja, c.numeroserieimpressora, c.emcontigencia, c.datahoraentradacontigencia, "
    "c.qtdemcontigencia, "
    "c.atualizarcontigencia, c.codmovimentoacumulado, c.ip, c.pdvoffline, c.nomedb, c.restaurante, "
    "c.pdvcomandatouch, c.pdvusuariopadrao, c.largura_item, c.largura_codigo, c.largura_descricao, "
    "c.largura_quantidade, c.largura_un, c.largura_unitario, c.largura_total, c.sequenciadiaria, "
    "c.autoatendimento, c.largura_desconto, c.largura_acrescimo, c.codformapagamento, c.retaguarda, "
    "c.ultimaatualizacao, c.imprimircomprovantetef, c.portapinpad, c.mp_ativo, c.mp_caixa, c.mp_qrcode, "
    "c.controlacaixa\n"
    "from caixa c\n"
    "where c.codcaixa =:codcaixa";

// The logged user, by key once the login checked the password; the password itself is never selected.
const char* const kSqlFuncionario =
    "select f.codfuncionario, f.usuario, f.nome, f.pdvf8ultimapesquisa, f.pdvf8ultimaordenacao, "
    "f.administrador, f.inativo, F.tipousuario from funcionario f where f.codfuncionario =:codfuncionario";

const char* const kSqlEmitente =
    "select e.codemitente, e.cnpjcpf, e.inscricaoestadualrg, e.razaosocial, e.nomefantasia, e.telefone, "
    "e.cep, "
    "e.logradouro, e.numero, e.complemento, e.bairro, c.codigomunicipio, c.nomecidade, c.uf, 1058 as "
    "codpais, "
    "'BRASIL' as nomepais, '' as iest, e.inscricaomunicipal, case when (rg.nomeregime like '%Simples%') then "
    "1 "
    "else 3 end as regimetrib, e.codcidade, e.farmacia from emitente e inner join cidade c on "
    "c.codcidade=e.codcidade inner join regimetributario rg on rg.codregime=e.codregime";

const char* const kSqlCores = "select * from configuracaocorcaixa";

const char* const kSqlMesaImportada =
    "select p.codpedido, m.nome, p.datahorafechamento, p.datahoraabertura from pedido p inner join mesa m on "
    "m.codmesa = p.codmesa where codvenda =:codvenda";

const char* const kSqlTabConfiguracao =
    "select c.codconfiguracao, c.mostrarquantidadevalor, c.desconsiderarcasascodigo, "
    "c.utilizatotaldivididoporpreco, c.balancaintegrada, c.pdvexibeprodutoinativo, "
    "c.pdvexibeqtdeconsultacodigo, c.naoexibirprodutosbloqueadospdv, c.pesquisaf8codbarra, "
    "c.abrircupomcodigoitem, c.estoquenegativo, c.cancelamentosenha, c.cancelamentoitemsenha, "
    "c.descontoacrescimosenha, c.sairdosistemacomsenha, c.abrirgaveta, c.supervisor, "
    "c.fechamentododiacomsenha, c.suprimentosangriacomsenha, c.informavendedorsuprimentosangria, "
    "c.zerarsuprimentoaofecharoperador, c.tefip, c.bkpaofecharpdv, c.codcestncmdescricaoitem, "
    "c.descontodiretonofechamento, c.pdvdescontoautomatico, c.pdvformapagamentonofechamento, "
    "c.suprimentosangria2vias, c.senhaverificarsaldooperador, c.senhaimportaritenspdv, "
    "c.descontoacrescitemcomsenha, c.pdvlivrocaixadia, c.pdvlivrocaixavenda, "
    "c.importardavretaguarda, c.restaurante, c.informavendedorcupomfiscal, c.exibircodalternativoa, "
    "c.exibircodalternativob, c.exibircodalternativoc, c.alertaquantidademaxima, c.saircomesc, "
    "c.linhacupomtroca01, c.linhacupomtroca02, c.linhacupomtroca03, c.descontomaximovendapdv, "
    "c.tipomesa, c.utilizacodbarraprodimportado, c.importarcomandamesabalcao, "
    "c.utilizabaixaautomaticacomposicao, c.pdvsomentecomercializavel, "
    "c.pdvexibirsomentemesasfechadas, c.venderreceitaproduto, c.trocarcaractereespecialcodigobarra, "
    "c.zeradescontovenda, c.retiradadecaixaobrigatorio, c.valormaximocaixa, "
    "c.tipodepesquisaconsultaproduto, c.supsangriarzlivrocaixa, c.bloqueiavendasemvendedor, "
    "c.pdvarredontavalortotalitem, c.prodbaixardireto, c.pdvdescontoitenspreconormal, "
    "c.pdvdigitarvalorsemformatacao, c.naoimprimipromissoriapdv, c.gravaultimaconfiguracaof8, "
    "c.pdvbalcaoprimeiro, c.pdvimportarpedidofechado, c.importabalcaomultiplo, "
    "c.pdvimprimirguiacheque, c.pdvvisualizarimpressoes, c.pdvexibirdescontoacrescimoitem, "
    "c.pdvlogoprincipal, c.pdvlogodanfe, c.pdvlogorelatorio, c.pdvinformaobservacaof3, "
    "c.contingenciaforcada, c.rel_largura, c.rel_margemtopo, c.rel_margemfundo, "
    "c.rel_margemesquerda, c.rel_margemdireita, c.pdvgravasupsangrialivrocaixa, "
    "c.pdvcodplanocontasuprimento, c.pdvcodplanocontasangria, c.pdvimprimiemumalinha, "
    "c.pdvenviaremailfechamentovenda, c.exibirmsgalertaexcecao, c.pdvsolicitaprecoproduto, "
    "c.pdvtotalizarconsultaf7, c.pdvfiltroctif8, c.pdvrecargacelular, c.pdvprefixocartao, "
    "c.pdvusacartaosenhaadm, c.pdvexibirlimiteclientepromissoria, c.pdvsolicitarcpfvenda, "
    "c.pdvcadastrarclientecpfpdv, c.rel_larguralogo, c.rel_algutalogo, "
    "c.pdvsolicitarsenhapesquisaf8, c.pdvusarsaldolivrocaixasangria, c.pdvimportacomandarapida, "
    "c.pdvliberarvendanofechamento, c.pdvcodbarrabalancapreco, c.pdvperguntaimprimircupom, "
    "c.pdvexibirdisponivelf7, c.pdvinformacomprovantepos, c.pdvdestacarclientebloqueadoaopesquisar, "
    "c.pdvquantidade4casasdecimais, c.pdvexibirfiltroquantidadef8, c.pdvutilizaprecorevenda, "
    "c.pdvusataxaentrega, c.pdvtavaentrega, c.pdvtrocosolidario, c.pdvgerencialtrocosolidario, "
    "c.pdvmsgtrocosolidario, c.guiacontroleentrega, c.pdvcodbarrabalancaseisdigitospreco, "
    "c.pdvtouch, c.pdvalertatroco, c.pdvexibirsaldodevedorpromissoria, c.pdvvalorrecebidovazio, "
    "c.rel_danfcasasdecimais, c.pdvimprimirsaldodisponivelcliente, c.PDVSENHAFECHAROPERADOR, "
    "c.pdvimportapagamentopedido, c.clientepadraobalcao, c.inserelivrocaixapedidobalcao, "
    "c.baixarpedidoimportadolc, c.pdvutilizadescontocodbarras, "
    "c.pdvpesquisaf8avancadacodigobarrascomcampo1, c.pdvsenhaadmcontasareceber, "
    "c.utilizarbaixaestoquerestaurante, c.pdvutilizaobservacaovendaextendida, "
    "c.pdvobservacaoextendidapadrao, c.pdvcontasareceber, c.pdvusaacrescimoformadepagamento, "
    "c.enviarplanocontarecebimentolivrocaixa, c.restocomdocumento, "
    "c.restocomdatavencimentooriginal, c.restocomdataemissaooriginal, "
    "c.permitirvencimentoretroativoparcelaresto, c.pdvpromissoriaprazomod02, "
    "c.pdvperguntaimprimirdiretononao, c.reduziricmsbasepiscofins, c.pdvabrirsomenteoperadoraberto, "
    "c.pdvdatanascimentoclienteobrigatoria, c.pdvtelefoneclienteobrigatorio, "
    "c.pdvfiltroformapagamentopedido, c.pdvalertaclientebloqueado, c.pdvalertaclientecomPendencia, "
    "c.utilizafarmaciapopular, c.tipomovimentacaoformapagamentopedido, c.calculacomissao, "
    "c.comissaopedido, c.imprimirguiacancelamento, c.permitirlancaritensmesaconta, "
    "c.mesafuncionario, c.gravarobspedidocomandamobile, c.imprimeguiatransfmesa, c.codformapagamentofp, "
    "c.hambientefarmaciapopular, c.usuariofp, c.senhafp from configuracao c";

const char* const kSqlTabConfiguracao2 =
    "select c.codconfiguracao, c.pdvexibirclienteobservacaocupom, c.pdvexibecodfichacliente, "
    "c.pdvsolicitaloteaoinserirproduto, c.pdvpermitelotenegativo, c.pdvabrirgavetacomsenha, "
    "c.pdvcodbalancaelgindt, c.pdvnaoexibirclientebloqueado, c.pdvalertapromoleveepague, "
    "c.pdvalertamoleveepagueefetivar, c.conferenciapdv, c.pdvqrcodetefnatela, "
    "c.pdvenviarfechamentoporemail, c.pdvemailhost, c.pdvemailport, c.pdvemailuser, c.pdvemailpass, "
    "c.pdvemailssl, c.pdvemaildestinatario, c.pdv_email_enviarao_finalizarvenda, "
    "c.pdvcomandatouchfpcredito, c.pdvcomandatouchfpdebito, c.pdvcomandatouchfppix, "
    "c.pdvnaopermitirinseriritemmultiplicando, c.pdvguiaretirada, c.permitirprodutozerado, "
    "c.exibiralertapromocaoporquantidade, c.pdvtaxaentregaporbairro, "
    "c.naopedirparaatualizarprecocadastro, c.pdvnaoimportarpagamentocompromissoriapedido, "
    "c.utlizarpermissaovendaaprazoclientepdv, c.pdvconfirmaimpressaotef, c.falarpdvtouch, "
    "c.criarcontasareceberaoinformarclientesangria, c.pdvfechamentoascegas, c.pdvautoatendimento, "
    "c.pdvjustificativacancelamentoautoatendimento, c.fecharsemprecomopedido, c.naoimprimirpedido, "
    "c.naoimprimircomprovantetef, c.apagarlivrocaixaaoimprotarpedido, "
    "c.pdvpesquisaclientediretonotelefone, c.senhaadm_abriroperador, c.senhaadm_suprimento, "
    "c.senhaadm_verificarsaldo, c.senhaadm_fecharoperador, c.senhaadm_sangria, "
    "c.senhaadm_reimprimirfechamento, c.pdvcodbalancaelgindtcodigo5, "
    "c.pdvbaixaestoquesomenteaofinalizarvenda, c.guiaproducaopdv, "
    "c.permitirdescontotransformarpdvpedidonfce, c.EXIBIRPRECOREVENDAPMZF8PDV, "
    "c.produtosmovimentadosnofechamento, c.rest_quitar_todas_contas_a_receber_no_suprimento, "
    "c.pdvinformavaloresproduto, c.perguntarimprimircomprovantetef, c.perguntarcupomdetroca, "
    "c.autoatendimentomodelo2, c.pdvpesquisaclientediretononome, c.pdvimportacomandarapidadireto, "
    "c.pdvf4alterarpreco, c.conferenciaprodutosaofecharvenda, c.pdvimprimirguiaentrega, "
    "c.pdvtamanhofonteprodutocupom, c.pdvrelpedido_exibir_desconto, "
    "c.pdvrelpedido_exibir_acrescimo, c.pdvpedidoduasvidas, c.pdv_naoxibir_saldo_caixa_sangria, "
    "c.pdvreceberduasvias, c.pdvreabrirparcelas, c.pdvsaldorestantereciboquitacao, "
    "c.NAOIMPORTARACRESCIMOENTREGA, c.pdv_exibeitens_reciboquitacao, "
    "c.pdv_senhaadm_clientecrematraso, c.pdv_permitetefcontasreceber, "
    "c.pdv_motivocancelamentoitemobrigatorio, c.gerarrelatorioprodutoscanceladosfechamento, "
    "c.pdv_valorficoaberturacaixa, c.pdv_senha_adm_visualizarvendas, "
    "c.pdv_alerta_atualizacaooffline, c.pdv_tempoinatividadecancelarvenda_autoatendimento, "
    "c.pdv_alerta_tela_cheia, c.pdv_tempoexibicaoalerta_autoatendimento, c.pdv_adicionais_produto, "
    "c.pdvtouchcolunasgrupo, c.pdvtouchlinhasgrupo, c.pdv_adicionais_colunas, "
    "c.pdv_adicionais_linhas, c.pdv_cadastrocliente_campos_facultativo, c.tefsmartpos, "
    "c.pdv_alterar_status_visor, c.naoimprimirfechamentooperador, c.aa_solicitar_cpf_iniciovenda, "
    "c.aa_tirar_foto_iniciovenda, c.aa_solicitar_telefone_iniciovenda, "
    "c.aa_segundos_foto_iniciovenda, c.aa_audiopersonalizado_iniciar, c.capturavideo_habilitado, "
    "c.pdvpromocaopagamentovalorporforma, c.pdv_senhaadm_cancelaritem_Importado, "
    "c.importaritempossuieentrada, c.atualizartotalpagamentoportotalprodutos, "
    "c.naoexibir_usuario_inativo, c.naoexibir_vendedor_inativo, c.tef_codigoloja, c.tef_ip, c.urldashboard, "
    "c.senhaadmalterarcadastrobairro from configuracao2 c";


const char* const kSqlQListaFormasPagamento =
    "SELECT case when fp.posicao is not null then fp.posicao when fp.descricao='Dinheiro' then '0' "
    "else row_number() over (order by fp.descricao) end AS RANK, fp.codformapagamento, "
    "fp.descricao, fp.intervalo, fp.parcelas, fp.diasprimeiracobranca, fp.valoracrescimo, "
    "fp.porcentagemacrescimo, fp.valordesconto, fp.porcentagemdesconto, fp.viaadicional, "
    "fp.baixarlimite, fp.vendasemcadastro, fp.vendacomimpedimento, fp.ecf, fp.contasreceber, "
    "fp.cheque, fp.cartao, fp.vinculado, fp.tef, fp.comissao, fp.codplanodecontascaixa, "
    "fp.contasapagar, fp.pdvfpzlivrocaixa, fp.cartaopos, fp.pdvlivrocaixa, "
    "fp.codplanocontasaidaretaguarda, fp.codplanocontaentradaretaguarda, fp.tipotratamento, "
    "fp.codplanocontoreducaoz, fp.qtdparcelasaprazo, fp.geramovimentacaocartaoavista, "
    "fp.geramovimentacaocartaoaprazo, fp.vinculopgtocheque, fp.taxaadm, fp.intervaloextenso, "
    "fp.permitetroco, fp.naopermiteprecopromocao, fp.naofecharpedidoautomaticamente, "
    "fp.nomepagamentonfce, fp.troca, fp.numerodocartao, fp.pdvcontasareceberdireto, "
    "fp.enviarquitacaolivrocaixa, fp.crttef, fp.chavepix, fp.exibirqrcodenatela FROM formapagamento "
    "fp where nomepagamentonfce <> 'Sem pagamento' and nomepagamentonfce is not null and exibirpdv "
    "is TRUE order by rank";

const char* const kSqlQVerificaVendaAberta =
    "select v.codvenda, n.status from venda v left join nfce n on n.codvenda=v.codvenda where "
    "v.codvenda=:codvenda";

const char* const kSqlQListaCaixa =
    "select c.codcaixa, c.codmodeloserie, c.numerocaixa from caixa c where c.codmodeloserie > 0";

const char* const kSqlVenda =
    "select v.codvenda, v.codmodeloserie, v.codvendedor, v.numeronf, v.codcaixa, v.codcfop, v.dataemisao, "
    "v.datasaida, v.horasaida, v.tipo, v.ecf, v.valortotalproduto, v.valortotalnf, "
    "v.descontoacrescimoproduto, "
    "v.trocovenda as troco, v.codcliente, v.informacaocomplementaradicional, v.totalibpt, v.ccf, v.loja, "
    "v.situacao, v.codpedido, v.entrega, v.CupomVinculadoFP, v.nuautorizacao, v.inAutorizacaoSolicitacao, "
    "v.autorizacaofp, v.retornoconfirmacaofp, v.mensagemRetornofp, v.codfarmaciapopular, v.cnfe, "
    "v.codoperador, "
    "v.cnpjcpf, v.nome, v.valorfrete, v.trocosolidario, v.codmovimentoacumulado, v.sequenciadiaria, "
    "v.VersaoApp, v.CodPedidoVenda\n"
    "from venda v\n"
    "where v.codvenda =:codvenda";

// codigobarratela is the column on screen: an item stored without a bar code (label, look-up, DAV) shows
// its product's first bar code, and the product code only when the product has none.
const char* const kSqlListaProdutoVenda =
    "SELECT CAST((CASE WHEN LENGTH(pv.codigobarra)>0 THEN pv.codigobarra ELSE cast(p.codproduto as varchar) "
    "END) AS VARCHAR(20)) as codigobarra, p.codproduto, pv.codprodutovenda, pv.codvenda, pv.sequencia, "
    "p.descricao, pv.quantidade, p.unidademedida, pv.valorunitario, pv.valortotal, pv.statusatualizado, "
    "CAST(coalesce(nullif(pv.codigobarra, ''), cb.codigobarra, cast(p.codproduto as varchar)) "
    "AS VARCHAR(20)) as codigobarratela FROM produto p\n"
    "INNER JOIN produtovenda pv ON pv.codproduto=p.codproduto\n"
    "LEFT JOIN LATERAL (select c.codigobarra from codigobarra c where c.codproduto = p.codproduto and "
    "length(c.codigobarra) > 0 order by c.codcodigobarra limit 1) cb ON true\n"
    "WHERE pv.codvenda = :codvenda and case when :autoatendimento = true then pv.statusatualizado is null "
    "else "
    "true end";

const char* const kSqlQLocalizaProduto =
    "SELECT p.codproduto, p.descricao, p.unidademedida, case when :quatrocasas is true then "
    "cast(p.quantidade as numeric(20,4)) else cast(p.quantidade as numeric(20,2)) end as "
    "quantidade, p.comissao, p.preco, p.precorevenda, p.precorevista, cast (:texto1 || ': R$ ' || "
    "coalesce((p.preco::NUMERIC(20,2)),0) || '       ' || :texto2 || ': R$ ' || "
    "coalesce((p.precorevenda::NUMERIC(20,2)),0) || '       ' || :texto3 || ': R$ ' || "
    "coalesce((p.precorevista::NUMERIC(20,2)),0) as varchar(150)) AS PRECOS, p.ipi, p.peso, p.cst, "
    "p.cti, p.cf, p.iat, p.ippt, p.ncm, p.aliquotaicms, p.hash, p.inativo, (CASE WHEN "
    "LENGTH(cb.codigobarra)>0 THEN cb.codigobarra ELSE cast(p.codproduto as varchar) END) as "
    "codigobarra, p.codalternativoa, p.codalternativob, p.codalternativoc FROM produto p LEFT JOIN "
    "(SELECT DISTINCT ON(codproduto) codproduto, codigobarra FROM codigobarra) cb ON "
    "cb.codproduto=p.codproduto WHERE (p.descricao ILIKE :p1 or case when :codalternativoa = 'sim' "
    "then p.codalternativoa ILIKE :p1 end or case when :codalternativob = 'sim' then "
    "p.codalternativob ILIKE :p1 end or case when :codalternativoc = 'sim' then p.codalternativoc "
    "ILIKE :p1 end) and case when (select pdvsomentecomercializavel from configuracao) is true then "
    "p.classe = 'Comercializável' else true end";

const char* const kSqlQListaProduto =
    "SELECT p.codproduto, p.descricao, p.unidademedida, p.quantidade, p.comissao, p.preco, "
    "cb.codigobarra, p.tipo, p.inativo, u.vendafracionada, p.codalternativoa, p.codalternativob, "
    "p.codalternativoc, p.solicitarprecovendapdv, p.registraritenscompostoindividualmente, "
    "p.precorevenda, (select versao from versaolistaproduto) as versaolista FROM produto p LEFT JOIN "
    "codigobarra cb ON cb.codproduto=p.codproduto left join "
    "unidademedida u on u.nomenclatura = p.unidademedida where case when (select "
    "pdvsomentecomercializavel from configuracao) is true then p.classe = 'Comercializável' else "
    "true end";

const char* const kSqlQListaProduto1 =
    "select distinct on (p.codproduto) p.codproduto, cb.codigobarra, p.descricao, p.unidademedida, "
    "case when :quatrocasas is true then cast(p.quantidade as numeric(20,4)) else cast(p.quantidade "
    "as numeric(20,2)) end as quantidade, p.preco, p.inativo, p.codalternativoa, p.codalternativob, "
    "p.codalternativoc, p.precorevenda, p.Precorevista from produto p left join codigobarra cb on "
    "p.codproduto = cb.codproduto where case when (select pdvsomentecomercializavel from "
    "configuracao) is true then p.classe = 'Comercializável' else true end and case when "
    ":codigobarra <> '' then upper(cb.codigobarra) = upper(:codigobarra) else true end and case "
    "when :descricao <> '' then p.descricao ilike :descricao else true end and case when "
    ":codproduto > 0 then p.codproduto = :codproduto else true end and case when :codalternativoa "
    "<> '' then p.codalternativoa ilike :codalternativoa else true end and case when "
    ":codalternativob <> '' then p.codalternativob ilike :codalternativob else true end and case "
    "when :codalternativoc <> '' then p.codalternativoc ilike :codalternativoc else true end";

const char* const kSqlQLocalizaCodigoBarraConsulta =
    "SELECT p.codproduto, p.descricao, p.quantidade, preco, cb.codigobarra, cb.fatorbaixa FROM "
    "produto p LEFT JOIN ( SELECT DISTINCT (codproduto) codproduto, codigobarra, fatorbaixa FROM "
    "codigobarra ) cb ON cb.codproduto = p.codproduto WHERE UPPER(cb.codigobarra) "
    "=UPPER(:codigobarra)";

const char* const kSqlQLocalizaCodigoConsulta =
    "SELECT p.codproduto, p.descricao, p.quantidade, preco, cb.codigobarra FROM produto p LEFT JOIN "
    "(SELECT DISTINCT ON(codproduto) codproduto, codigobarra FROM codigobarra) cb ON "
    "cb.codproduto=p.codproduto WHERE p.codproduto =:codproduto";

const char* const kSqlQFatorBaixaCodBarras =
    "select CB.fatorbaixa, cb.indicedesconto, cb.campo1 from codigobarra cb where "
    "upper(cb.codigobarra)= upper(:codigobarra)";

const char* const kSqlQVerificaQuantidadeMaxima =
    "select COALESCE(p.quantidademaxima,0) as quantidademaxima from produto p where p.codproduto "
    "=:codproduto";

const char* const kSqlQLocalizaItemVendaPorCodigoBarra =
    "select pv.codprodutovenda, pv.codigobarra, pv.codproduto, p.descricao, pv.quantidade, "
    "pv.statusatualizado from produtovenda pv inner join produto p on p.codproduto = pv.codproduto "
    "where pv.codvenda =:codvenda and pv.codigobarra = :codigobarra and pv.statusatualizado is null";

const char* const kSqlQProdutosReceita =
    "SELECT pof.codprodutoorigem, pof.quantidade, pof.precoreceita, p.unidademedida, p.descricao "
    "from produtoorigemfinal pof inner join produto p on p.codproduto = pof.codprodutoorigem where "
    "pof.codprodutofinal =:codproduto order by pof.codprodutoorigemfinal";

const char* const kSqlQListaProdutoAutoAtendimentoMod2 =
    "select p.codproduto, cast(('Cód.: ' || cast(p.codproduto as varchar(7))) as varchar(16)) as "
    "codigodoproduto, p.descricao, p.unidademedida, p.preco, p.fotonobanco, cast(p.quantidade as "
    "numeric(10,2)) as quantidade, p.posicao from produto p where exibirautoatendimento = true "
    "order by case when coalesce(posicao,0)>=0 then posicao else codproduto end";

const char* const kSqlQCliente =
    "select c.codcliente, c.cnpjcpf, CAST('' AS VARCHAR(10)) as isuf, c.razaosocialnome, "
    "c.telefone, c.cep, c.logradouro, c.numero, c.complemento, c.bairro, cid.codigomunicipio, "
    "cid.nomecidade, cid.uf, 1058 as codpais, CAST('BRASIL' AS varchar(10)) as nomepais from "
    "cliente c left join cidade cid on cid.codcidade=c.codcidade where c.codcliente =:codcliente";

const char* const kSqlQVerificaCliente =
    "select codcliente, inativo, EMAIL, cnpjcpf, razaosocialnome, codcidade, permitirvenderaprazo, "
    "verificalimitepdv, (select count(*) from contasareceber e where e.codcliente=:codcliente and "
    "e.datavencimento < current_date and e.datarecebido is null) as qtdemaberto from cliente where "
    "codcliente=:codcliente";

// A customer's credit: the limit less what he owes, what he owes, the computed limit.
QString SqlQSaldoDisponivelCliente()
{
  const QString aberto = TController_ContasaReceber::SqlEmAberto(QStringLiteral("c.codcliente"));
  return QStringLiteral("select c.limite - %1 as disponivel, %1 as emaberto, c.limitecalculado from cliente c where "
                        "c.codcliente = :codcliente")
      .arg(aberto);
}

const char* const kSqlQValidaSenhaCliente =
    "select codcliente, solicitasenhaprazo, senhaprazo from cliente where codcliente =:codcliente";

const char* const kSqlQVendedor =
    "select v.codvendedor, v.nome from vendedor v where v.codvendedor=:codvendedor";

const char* const kSqlQAtualizaTrocoVenda =
    "UPDATE VENDA SET trocovenda = ( select sum(troco) from pgtomovimentoecf where cancelado is "
    "false and codvenda =:CODVENDA ) WHERE CODVENDA =:CODVENDA";

const char* const kSqlQAtualizaQTDProdutoVenda =
    "update produtovenda set quantidade=:quantidade, valortotal = "
    "(:quantidade*valorunitario)::NUMERIC(10,2) where sequencia =:sequencia";

const char* const kSqlQCancelaProdutoVenda =
    "update produtovenda set statusatualizado=true, motivocancelamento=:motivo, "
    "datahoracancelamento = now() where sequencia=:sequencia and statusatualizado is not true";

const char* const kSqlQAtualizaClienteObservacaovenda =
    "update venda set informacaocomplementaradicional =COALESCE(informacaocomplementaradicional,'') "
    "|| ' Código Cliente : ' || cast(c.codcliente as VARCHAR(10)) || ' Nome Cliente: ' || "
    "c.razaosocialnome from cliente c where c.codcliente =venda.codcliente and "
    "venda.codvenda=:codvenda";

const char* const kSqlQAtualizaPrecoProduto = "update produto set preco =:preco where codproduto=:codproduto";

const char* const kSqlQAbrirGaveta =
    "select fp.abrirgaveta from pgtomovimentoecf pg inner join formapagamento fp on "
    "fp.codformapagamento=pg.codformapagamento where pg.codvenda=:codvenda and fp.abrirgaveta is "
    "TRUE group by fp.abrirgaveta";

const char* const kSqlQPromoRecibo =
    "select pr.codpromocao, pr.descricao, pr.utilizavalorminimocupom, pr.utilizaqtdminimaitem, "
    "pr.valorminimocupom, pr.qtdminimaitem, pr.promoreciboumcupomparacadavalorminimo, "
    "pr.imprimircupomacadaitem from promocao pr where pr.tipopromocao = 'Imp. Recibo S/ Troca de "
    "Preço' and pr.status is TRUE";

const char* const kSqlQPromoValorVenda =
    "select v.codvenda, v.valortotalnf from venda v where v.codvenda =:codvenda";

const char* const kSqlQPromoQtdProdutos =
    "select sum(pv.quantidade) as qtdprodutos from produtovenda pv inner join promocaoproduto pp on "
    "pp.codproduto=pv.codproduto where pv.codvenda =:codvenda and pv.statusatualizado is null and "
    "pp.codpromocao =:codpromocao";

const char* const kSqlQAplicaPromoCupomVenda =
    "update venda set codpromocao =:codpromocao, qtdcupompromocao =:qtdcupompromocao, "
    "qtdimpressaocupompromorecibo =:qtdimpressaocupompromorecibo where codvenda =:codvenda";

const char* const kSqlQValidaNumeroCaixa =
    "select * from caixa c where c.codcaixa <> :codcaixa and (c.codmodeloserie = :codmodeloserie or "
    "c.numerocaixa = :numerocaixa)";

const char* const kSqlQMovimentoEmail =
    "select m.*, f.nome, c.numerocaixa from movimentoacumulado m inner join funcionario f on "
    "f.codfuncionario=m.codfuncionario inner join caixa c on c.codcaixa = m.codcaixa where "
    "m.codmovimentoacumulado =:codmovimento";

const char* const kSqlQConfiguracaoFormularioDM1 =
    "SELECT * FROM configuracaoformulario WHERE CODFUNCIONARIO=:CODFUNCIONARIO";

const char* const kSqlQListaPlanoConta = "select codplanoconta,descicao from planoconta";

const char* const kSqlQAlertaAliquotaInvalida =
    "select c.codigo from aliquotaecf a inner JOIN cfop c on c.codcfop=a.codcfopsaida where "
    "c.codigo = 5403";

const char* const kSqlQAlertaNaoConfiguradoST =
    "select c.codigo from aliquotaecf a inner JOIN cfop c on c.codcfop=a.codcfopsaida where "
    "c.codigo = 5405";

} // namespace

namespace bv::dm1sql {

const char* const ConfiguracaoNFCe =
    "select codconfiguracao, certificadocaminho, certificadosenha, certificadonumerodeserie, "
    "certificadotipoemissao, geralatualizarxml, geralexibirerroschemas, geralformatoalerta, "
    "geralmodelodf, geralversaodf, geralidtoken, geraltoken, geralsalvar, geralretiraracentos, "
    "geralpathsalvar, geralpathschemas, webservicesuf, webservicesambiente, webservicesvisualizar, "
    "webservicessalvarsoap, webservicesajustaraut, webservicesaguardar, webservicestentativas, "
    "webservicesintervalo, arquivossalvar, arquivospastamensal, arquivosaddliteral, "
    "arquivosemissaopathnfe, arquivossalvarpathevento, arquivossepararporcnpj, arquivospathnfe, "
    "arquivospathcan, arquivospathinul, arquivospathdpec, arquivospathcce, arquivospathevento, "
    "emailhost, emailport, emailuser, emailpass, emailassunto, emailssl, emailmsg, CAST(danftipo AS "
    "VARCHAR(30)) AS danftipo, arquivosepararpormodelo, senhacertificado, qtdemcontigencia, "
    "temposaidacontigencia, naoentraremcontingencia, viascontingencia, exibirmsgalertaexcecao, "
    "naoatualizarnotascontingencia, motivopadraocancelamento, certificadopfx, senhapfx, sincrono, "
    "zipado FROM configuracaonfce";

} // namespace bv::dm1sql

using bv::frame::PreparaDataset;

namespace {

// A row of the station's state: cached updates, the table's defaults on a new row.
void PreparaLinha(bv::db::Query& q, const char* sql,
                  std::initializer_list<std::pair<const char*, bv::db::TFieldType>> parametros)
{
  PreparaDataset(q, sql, true, parametros);
  q.SetDefaultValues(true);
}

} // namespace

void bv::dm1sql::Prepara(bv::db::Query& q, TComando Comando)
{
  using namespace bv::db;
  using C = TComando;
  switch (Comando) {
  case C::Caixa:
    PreparaLinha(q, kSqlCaixa, {{"codcaixa", ftInteger}});
    return;
  case C::Funcionario:
    PreparaLinha(q, kSqlFuncionario, {{"codfuncionario", ftInteger}});
    return;
  case C::Emitente:
    PreparaLinha(q, kSqlEmitente, {});
    return;
  case C::Cores:
    PreparaLinha(q, kSqlCores, {});
    return;
  case C::ConfiguracaoNFCe:
    PreparaDataset(q, bv::dm1sql::ConfiguracaoNFCe, true);
    return;
  case C::VerificaVendaAberta:
    PreparaDataset(q, kSqlQVerificaVendaAberta, true, {{"codvenda", ftInteger}});
    return;
  case C::AtualizaClienteObservacaoVenda:
    PreparaDataset(q, kSqlQAtualizaClienteObservacaovenda, false,
                   {{"codvenda", ftInteger}});
    return;
  case C::SaldoDisponivelCliente:
    PreparaDataset(q, SqlQSaldoDisponivelCliente().toUtf8().constData(), false, {{"codcliente", ftInteger}});
    return;
  case C::AtualizaTrocoVenda:
    PreparaDataset(q, kSqlQAtualizaTrocoVenda, false, {{"CODVENDA", ftInteger}});
    return;
  case C::PromoRecibo:
    PreparaDataset(q, kSqlQPromoRecibo, false);
    return;
  case C::PromoValorVenda:
    PreparaDataset(q, kSqlQPromoValorVenda, false, {{"codvenda", ftInteger}});
    return;
  case C::PromoQtdProdutos:
    PreparaDataset(q, kSqlQPromoQtdProdutos, false,
                   {{"codvenda", ftInteger}, {"codpromocao", ftInteger}});
    return;
  case C::AplicaPromoCupomVenda:
    PreparaDataset(q, kSqlQAplicaPromoCupomVenda, false,
                   {{"codpromocao", ftInteger},
                    {"qtdcupompromocao", ftInteger},
                    {"qtdimpressaocupompromorecibo", ftInteger},
                    {"codvenda", ftInteger}});
    return;
  case C::AbrirGaveta:
    PreparaDataset(q, kSqlQAbrirGaveta, false, {{"codvenda", ftInteger}});
    bv::frame::CamposSomenteLeitura(q, {"abrirgaveta"});
    return;
  case C::MovimentoEmail:
    PreparaDataset(q, kSqlQMovimentoEmail, false, {{"codmovimento", ftInteger}});
    return;
  case C::ListaCaixa:
    PreparaDataset(q, kSqlQListaCaixa, false);
    return;
  case C::MesaImportada:
    PreparaDataset(q, kSqlMesaImportada, false, {{"codvenda", ftInteger}});
    return;
  case C::VerificaCliente:
    PreparaLinha(q, kSqlQVerificaCliente, {{"codcliente", ftInteger}});
    return;
  case C::LocalizaCodigoBarraConsulta:
    PreparaDataset(q, kSqlQLocalizaCodigoBarraConsulta, true, {{"codigobarra", ftString}});
    return;
  case C::LocalizaCodigoConsulta:
    PreparaDataset(q, kSqlQLocalizaCodigoConsulta, true, {{"codproduto", ftInteger}});
    return;
  case C::ValidaSenhaCliente:
    PreparaDataset(q, kSqlQValidaSenhaCliente, false, {{"codcliente", ftInteger}});
    return;
  case C::ListaPlanoConta:
    PreparaDataset(q, kSqlQListaPlanoConta, false);
    return;
  case C::AlertaAliquotaInvalida:
    PreparaDataset(q, kSqlQAlertaAliquotaInvalida, false);
    bv::frame::CamposSomenteLeitura(q, {"codigo"});
    return;
  case C::AlertaNaoConfiguradoST:
    PreparaDataset(q, kSqlQAlertaNaoConfiguradoST, false);
    bv::frame::CamposSomenteLeitura(q, {"codigo"});
    return;
  case C::Venda:
    PreparaLinha(q, kSqlVenda, {{"codvenda", ftInteger}});
    q.SetAutoPrepare(true);
    return;
  case C::ItensVenda:
    PreparaLinha(q, kSqlListaProdutoVenda, {{"codvenda", ftInteger}, {"autoatendimento", ftBoolean}});
    q.SetIndexFieldNames(QStringLiteral("codprodutovenda"));
    q.SetAutoPrepare(true);
    return;
  case C::LocalizaProduto:
    PreparaDataset(q, kSqlQLocalizaProduto, true,
                   {{"quatrocasas", ftBoolean},
                    {"texto1", ftString},
                    {"texto2", ftString},
                    {"texto3", ftString},
                    {"p1", ftString},
                    {"codalternativoa", ftString},
                    {"codalternativob", ftString},
                    {"codalternativoc", ftString}});
    q.SetIndexFieldNames(QStringLiteral("descricao"));
    return;
  case C::ListaProduto:
    PreparaDataset(q, kSqlQListaProduto, true);
    return;
  case C::ListaProduto1:
    PreparaDataset(q, kSqlQListaProduto1, true,
                   {{"quatrocasas", ftBoolean},
                    {"codigobarra", ftString},
                    {"descricao", ftString},
                    {"codproduto", ftInteger},
                    {"codalternativoa", ftString},
                    {"codalternativob", ftString},
                    {"codalternativoc", ftString}});
    bv::frame::CamposSomenteLeitura(q, {"codproduto", "codalternativoa", "codalternativob", "codalternativoc"});
    q.SetFiltered(true);
    return;
  case C::VerificaQuantidadeMaxima:
    PreparaDataset(q, kSqlQVerificaQuantidadeMaxima, true, {{"codproduto", ftInteger}});
    return;
  case C::ProdutosReceita:
    PreparaDataset(q, kSqlQProdutosReceita, false, {{"Codproduto", ftInteger}});
    return;
  case C::AtualizaPrecoProduto:
    PreparaDataset(q, kSqlQAtualizaPrecoProduto, false, {{"preco", ftFloat}, {"codproduto", ftInteger}});
    return;
  case C::CancelaProdutoVenda:
    PreparaDataset(q, kSqlQCancelaProdutoVenda, true, {{"motivo", ftString}, {"sequencia", ftInteger}});
    q.SetFiltered(true);
    return;
  }
  throw bv::Exception(QStringLiteral("Comando do módulo de dados desconhecido: %1").arg(int(Comando)));
}

bv::db::Query& TDM1::Comando(bv::dm1sql::TComando Comando)
{
  using C = bv::dm1sql::TComando;
  switch (Comando) {
  case C::Caixa: return QCaixa;
  case C::Funcionario: return QFuncionario;
  case C::Emitente: return TabEmitente;
  case C::Cores: return TabCores;
  case C::ConfiguracaoNFCe: return QConfiguracaoNFCe;
  case C::VerificaVendaAberta: return QVerificaVendaAberta;
  case C::AtualizaClienteObservacaoVenda: return QAtualizaClienteObservacaovenda;
  case C::SaldoDisponivelCliente: return QSaldoDisponivelCliente;
  case C::AtualizaTrocoVenda: return QAtualizaTrocoVenda;
  case C::PromoRecibo: return QPromoRecibo;
  case C::PromoValorVenda: return QPromoValorVenda;
  case C::PromoQtdProdutos: return QPromoQtdProdutos;
  case C::AplicaPromoCupomVenda: return QAplicaPromoCupomVenda;
  case C::AbrirGaveta: return QAbrirGaveta;
  case C::MovimentoEmail: return QMovimentoEmail;
  case C::ListaCaixa: return QListaCaixa;
  case C::MesaImportada: return QMesaImportada;
  case C::VerificaCliente: return QVerificaCliente;
  case C::LocalizaCodigoBarraConsulta: return QLocalizaCodigoBarraConsulta;
  case C::LocalizaCodigoConsulta: return QLocalizaCodigoConsulta;
  case C::ValidaSenhaCliente: return QValidaSenhaCliente;
  case C::ListaPlanoConta: return QListaPlanoConta;
  case C::AlertaAliquotaInvalida: return QAlertaAliquotaInvalida;
  case C::AlertaNaoConfiguradoST: return QAlertaNaoConfiguradoST;
  case C::Venda: return TabVenda;
  case C::ItensVenda: return QListaProdutoVenda;
  case C::LocalizaProduto: return QLocalizaProduto;
  case C::ListaProduto: return QListaProduto;
  case C::ListaProduto1: return QListaProduto1;
  case C::VerificaQuantidadeMaxima: return QVerificaQuantidadeMaxima;
  case C::ProdutosReceita: return QProdutosReceita;
  case C::AtualizaPrecoProduto: return QAtualizaPrecoProduto;
  case C::CancelaProdutoVenda: return QCancelaProdutoVenda;
  }
  throw bv::Exception(QStringLiteral("Comando do módulo de dados desconhecido: %1").arg(int(Comando)));
}

void TDM1::PreparaCatalogo()
{
  using namespace bv::db;
  for (int c = 0; c < bv::dm1sql::QtdComandos; ++c)
    bv::dm1sql::Prepara(Comando(bv::dm1sql::TComando(c)), bv::dm1sql::TComando(c));
  PreparaDataset(TabConfiguracao, kSqlTabConfiguracao, true);
  PreparaDataset(TabConfiguracao2, kSqlTabConfiguracao2, true);
  PreparaDataset(QListaFormasPagamento, kSqlQListaFormasPagamento, true);
  PreparaDataset(QFatorBaixaCodBarras, kSqlQFatorBaixaCodBarras, false, {{"codigobarra", ftString}});
  PreparaDataset(QLocalizaItemVendaPorCodigoBarra, kSqlQLocalizaItemVendaPorCodigoBarra, false,
                 {{"codvenda", ftInteger}, {"codigobarra", ftString}});
  PreparaDataset(QListaProdutoAutoAtendimentoMod2, kSqlQListaProdutoAutoAtendimentoMod2, false);
  PreparaDataset(QCliente, kSqlQCliente, true, {{"codcliente", ftInteger}});
  PreparaDataset(QVendedor, kSqlQVendedor, false, {{"codvendedor", ftInteger}});
  PreparaDataset(QAtualizaQTDProdutoVenda, kSqlQAtualizaQTDProdutoVenda, false,
                 {{"quantidade", ftFloat}, {"sequencia", ftInteger}});
  PreparaDataset(QValidaNumeroCaixa, kSqlQValidaNumeroCaixa, false,
                 {{"codcaixa", ftInteger}, {"codmodeloserie", ftInteger}, {"numerocaixa", ftString}});
  PreparaDataset(QConfiguracaoFormulario, kSqlQConfiguracaoFormularioDM1, true, {{"CODFUNCIONARIO", ftInteger}});
}
