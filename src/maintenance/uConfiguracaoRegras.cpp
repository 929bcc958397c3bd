/*
 * Supplies the till's settings window with its option table, reads and seals the camera settings,
 * checks the entries and carries out opening, confirming and cancelling. The configuracao and
 * configuracao2 rows belong to the station, while the NFC-e row lives in this object's own query
 * with cached updates, so its edits stay local until they are applied. Abrir has to run first: it
 * puts the rows into editing and remembers the two switches that Confirmar compares. Confirmar
 * checks before it stores and then has the till read its settings again. Cancelar drops the
 * pending edits. A certificate file takes its own path and is stored at once, without waiting for
 * Confirmar.
 */
#include "maintenance/uConfiguracaoRegras.h"

#include "entities/config/uHelperConfig.h"
#include "entities/till/Controller.Caixa.h"
#include "fiscal/nfce/ubvNFeSessao.h"
#include "frame/bvPrograma.h"
#include "frame/uDM1Sql.h"
#include "frame/uFuncoesUteis.h"
#include "frame/uTEfApiIntf.h"
#include "persistence/bvLinha.h"
#include "platform/db/Query.h"
#include "platform/rtl/bvLog.h"
#include "till/UPDV.h"
#include "till/uNFCe.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSysInfo>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/rand.h>

namespace {

using T = TTipoOpcao;

// One row for each entry of the window: page, group box, caption, table, column, kind of control,
// two sizes, a sub-key, the choices of a list and, in some rows, a hint. Choices are divided by a
// bar, so "2|3|4" offers three. Table "pdv" goes with the Conf kinds, whose fifth text is a key
// instead of a column: selecionaprecoproduto appears four times, once as a switch and three times
// as texts told apart by texto_1, texto_2 and texto_3. Column texts are names, so respelling one
// addresses a different column.
const std::vector<TOpcaoConfiguracao> kOpcoes = {
    {"Configurações NFC-e", "", "Token ", "configuracaonfce", "geralidtoken", T::Texto, 250, 0, "", ""},
    {"Configurações NFC-e", "", "CSC", "configuracaonfce", "geraltoken", T::Texto, 250, 0, "", ""},
    {"Configurações NFC-e", "", "UF ", "configuracaonfce", "webservicesuf", T::Lista, 0, 0, "", "UF"},
    {"Configurações NFC-e", " Contingência ", "Sair após / NFC-e Emitidas", "configuracaonfce", "qtdemcontigencia", T::Inteiro, 0, 0, "", ""},
    {"Configurações NFC-e", " Contingência ", "Sair após / Minutos em Contingência", "configuracaonfce", "temposaidacontigencia", T::Inteiro, 0, 0, "", ""},
    {"Configurações NFC-e", " Contingência ", "Entrar Em Contingência Forçada", "configuracao", "contingenciaforcada", T::Logico, 0, 0, "", ""},
    {"Configurações NFC-e", " Contingência ", "Não Tentar Entrar em Contingência ", "configuracaonfce", "naoentraremcontingencia", T::Logico, 0, 0, "", ""},
    {"Configurações NFC-e", " Contingência ", "Imprimir / Vias em Contingência", "configuracaonfce", "viascontingencia", T::Inteiro, 0, 0, "", ""},
    {"Configurações NFC-e", " Contingência ", "Não Atualizar NFC-e - Somente Retaguarda", "configuracaonfce", "naoatualizarnotascontingencia", T::Logico, 0, 0, "", ""},
    {"Configurações NFC-e", " Certificado Digital Via Navegador ", "Número de Série", "configuracaonfce", "certificadonumerodeserie", T::Texto, 250, 0, "", ""},
    {"Configurações NFC-e", " Certificado Digital Via Navegador ", "Senha", "configuracaonfce", "senhacertificado", T::Senha, 30, 0, "", ""},
    {"Configurações NFC-e", " Envio ", "Aguardar / Segundos Para Tentar Receber Retorno do Servidor", "configuracaonfce", "webservicesaguardar", T::Texto, 250, 0, "", "", "Sugestão: 5 Segundos"},
    {"Configurações NFC-e", " Envio ", "Tentar / Vezes Para Obter Retorno  do Servidor ", "configuracaonfce", "webservicestentativas", T::Texto, 250, 0, "", "", "Sugestão: 3 Vezes"},
    {"Configurações NFC-e", " Envio ", "Intervalo De / Segundos Entre Tentativas de Receber Retorno", "configuracaonfce", "webservicesintervalo", T::Texto, 250, 0, "", "", "Sugestão: 5 Segundos"},
    {"Configurações NFC-e", " Ambiente Destino ", "Ambiente", "configuracaonfce", "webservicesambiente", T::Opcoes, 0, 0, "", "Produção|Homologação"},
    {"Configurações NFC-e", " Certigicado Digital Via Arquivo ", "Senha", "configuracaonfce", "senhapfx", T::Senha, 0, 0, "", ""},
    {"Configurações NFC-e", "Arquivos", "Pasta Arquivos NFC-e", "configuracaonfce", "arquivospathnfe", T::Texto, 250, 0, "", ""},
    {"Configurações NFC-e", "Arquivos", "Pasta Arquivos Cancelamentos ", "configuracaonfce", "arquivospathcan", T::Texto, 250, 0, "", ""},
    {"Configurações NFC-e", "Arquivos", "Pasta Arquivos Inutilização", "configuracaonfce", "arquivospathinul", T::Texto, 250, 0, "", ""},
    {"Configurações NFC-e", "Arquivos", "Pasta Arquivos Evento", "configuracaonfce", "arquivospathevento", T::Texto, 250, 0, "", ""},
    {"Configurações NFC-e", "Arquivos", "Caminho Arquivos  de Envio/Respostas", "configuracaonfce", "geralpathsalvar", T::Texto, 250, 0, "", ""},
    // The inner page "Debug", never shown: the check boxes are set each time by PreencheConfiguracaoNFCePadrao.
    {"Configurações NFC-e", "Debug", "Pasta Arquivos DPEC", "configuracaonfce", "arquivospathdpec", T::Texto, 250, 0, "", ""},
    {"Configurações NFC-e", "Debug", "Atualizar XML", "configuracaonfce", "geralatualizarxml", T::Logico, 0, 0, "", ""},
    {"Configurações NFC-e", "Debug", "Exibir Erro Schema", "configuracaonfce", "geralexibirerroschemas", T::Logico, 0, 0, "", ""},
    {"Configurações NFC-e", "Debug", "Salvar", "configuracaonfce", "geralsalvar", T::Logico, 0, 0, "", ""},
    {"Configurações NFC-e", "Debug", "Salvar Arquivos", "configuracaonfce", "arquivossalvar", T::Logico, 0, 0, "", ""},
    {"Configurações NFC-e", "Debug", "Pasta Mensal", "configuracaonfce", "arquivospastamensal", T::Logico, 0, 0, "", ""},
    {"Configurações NFC-e", "Debug", "Visualizar Mensagens", "configuracaonfce", "webservicesvisualizar", T::Logico, 0, 0, "", ""},
    {"Configurações NFC-e", "Debug", "Salvar SOAP", "configuracaonfce", "webservicessalvarsoap", T::Logico, 0, 0, "", ""},
    {"Configurações NFC-e", "Debug", "Ajustar Aguardar Consulta Retorno", "configuracaonfce", "webservicesajustaraut", T::Logico, 0, 0, "", ""},
    {"Configurações NFC-e", "Debug", "Adicionar Literal", "configuracaonfce", "arquivosaddliteral", T::Logico, 0, 0, "", ""},
    {"Configurações NFC-e", "Debug", "Salvar NFC-e Pela Emissão", "configuracaonfce", "arquivosemissaopathnfe", T::Logico, 0, 0, "", ""},
    {"Configurações NFC-e", "Debug", "Salvar Evento na Pasta do Evento", "configuracaonfce", "arquivossalvarpathevento", T::Logico, 0, 0, "", ""},
    {"Configurações NFC-e", "Debug", "Separar Por CNPJ", "configuracaonfce", "arquivossepararporcnpj", T::Logico, 0, 0, "", ""},
    {"Configurações NFC-e", "Debug", "Exibir Mensagem de Alerta de Exceção", "configuracaonfce", "exibirmsgalertaexcecao", T::Logico, 0, 0, "", ""},
    {"Configurações E-Mail", "", "Servidor SMTP", "configuracaonfce", "emailhost", T::Texto, 250, 0, "", ""},
    {"Configurações E-Mail", "", "Porta", "configuracaonfce", "emailport", T::Texto, 250, 0, "", ""},
    {"Configurações E-Mail", "", "Conexão Segura SSL", "configuracaonfce", "emailssl", T::Logico, 0, 0, "", ""},
    {"Configurações E-Mail", "", "Usuário", "configuracaonfce", "emailuser", T::Texto, 250, 0, "", ""},
    {"Configurações E-Mail", "", "Senha", "configuracaonfce", "emailpass", T::Senha, 250, 0, "", ""},
    {"Configurações E-Mail", "", "Assunto", "configuracaonfce", "emailassunto", T::Texto, 250, 0, "", ""},
    {"Configurações E-Mail", "", "Mensagem", "configuracaonfce", "emailmsg", T::Memo, 250, 0, "", ""},
    {"Configurações E-Mail", "", "Solicitar Envio de E-Mail No Fechamento da Venda", "configuracao", "pdvenviaremailfechamentovenda", T::Logico, 0, 0, "", ""},
    {"Configurações E-Mail", "", "E-mail Automático ao Finalizar Venda", "configuracao2", "pdv_email_enviarao_finalizarvenda", T::Texto, 250, 0, "", ""},
    {"Opções - 01", " Principal 01 ", "Sair do Sistema Com Senha", "configuracao", "sairdosistemacomsenha", T::Logico, 0, 0, "", ""},
    {"Opções - 01", " Principal 01 ", "Cancelar Item com Senha", "configuracao", "cancelamentoitemsenha", T::Logico, 0, 0, "", ""},
    {"Opções - 01", " Principal 01 ", "Permitir Estoque Negativo", "configuracao", "estoquenegativo", T::Logico, 0, 0, "", ""},
    {"Opções - 01", " Principal 01 ", "Abre Cupom Com Código Item", "configuracao", "abrircupomcodigoitem", T::Logico, 0, 0, "", ""},
    {"Opções - 01", " Principal 01 ", "Exibe Produto Inativo ", "configuracao", "pdvexibeprodutoinativo", T::Logico, 0, 0, "", ""},
    {"Opções - 01", " Principal 01 ", "Utilizar Total Dividido Por Preço", "configuracao", "utilizatotaldivididoporpreco", T::Logico, 0, 0, "", ""},
    {"Opções - 01", " Principal 01 ", "Mostrar Quantidade/Preço ao Pesquisar Item ", "configuracao", "mostrarquantidadevalor", T::Logico, 0, 0, "", ""},
    {"Opções - 01", " Principal 01 ", "Cópia de Segurança Ao Fechar o Sistema", "configuracao", "bkpaofecharpdv", T::Logico, 0, 0, "", ""},
    {"Opções - 01", " Principal 01 ", "Importar DAV  Retaguarda", "configuracao", "importardavretaguarda", T::Logico, 0, 0, "", ""},
    {"Opções - 01", " Principal 01 ", "Importar Itens Com Senha", "configuracao", "senhaimportaritenspdv", T::Logico, 0, 0, "", ""},
    {"Opções - 01", " Principal 01 ", "Desc./Acresc. Item com Senha", "configuracao", "descontoacrescitemcomsenha", T::Logico, 0, 0, "", ""},
    {"Opções - 01", " Principal 01 ", "Cancelar Venda com Senha", "configuracao", "cancelamentosenha", T::Logico, 0, 0, "", ""},
    {"Opções - 01", " Principal 01 ", "Importar Comanda Rápida", "configuracao", "pdvimportacomandarapida", T::Logico, 0, 0, "", ""},
    {"Opções - 01", " Principal 01 ", "Informar Vendedor na Venda", "configuracao", "informavendedorcupomfiscal", T::Logico, 0, 0, "", ""},
    {"Opções - 01", " Principal 01 ", "Importar Comanda / Mesa / Balcão", "configuracao", "importarcomandamesabalcao", T::Logico, 0, 0, "", ""},
    {"Opções - 01", " Principal 01 ", "Exibir Somente Mesas Fechadas", "configuracao", "pdvexibirsomentemesasfechadas", T::Logico, 0, 0, "", ""},
    {"Opções - 01", " Principal 01 ", "Não Permite Venda Sem Vendedor", "configuracao", "bloqueiavendasemvendedor", T::Logico, 0, 0, "", ""},
    {"Opções - 01", " Principal 01 ", "ESC Para Sair Do Alerta", "configuracao", "saircomesc", T::Logico, 0, 0, "", ""},
    {"Opções - 01", " Principal 01 ", "Utiliza Código de Barras Importado", "configuracao", "utilizacodbarraprodimportado", T::Logico, 0, 0, "", ""},
    {"Opções - 01", " Principal 01 ", "Senha ADM Pesquisa F8", "configuracao", "pdvsolicitarsenhapesquisaf8", T::Logico, 0, 0, "", ""},
    {"Opções - 01", " Principal 01 ", "Exibe Apenas Produto Classe Comercializável", "configuracao", "pdvsomentecomercializavel", T::Logico, 0, 0, "", ""},
    {"Opções - 01", " Principal 01 ", "Vender Receita Produto Composto", "configuracao", "venderreceitaproduto", T::Logico, 0, 0, "", ""},
    {"Opções - 01", " Principal 01 ", "Pesquisa Avancada no F8", "configuracao", "tipodepesquisaconsultaproduto", T::Logico, 0, 0, "", ""},
    {"Opções - 01", " Principal 01 ", "Cadastro Cliente com Campos Facultativos", "configuracao2", "pdv_cadastrocliente_campos_facultativo", T::Logico, 0, 0, "", ""},
    {"Opções - 02", " Principal 02 ", "Grava Ultima Pesquisa F8", "configuracao", "gravaultimaconfiguracaof8", T::Logico, 0, 0, "", ""},
    {"Opções - 02", " Principal 02 ", "Não Imprimir Promissória", "configuracao", "naoimprimipromissoriapdv", T::Logico, 0, 0, "", ""},
    {"Opções - 02", " Principal 02 ", "Baixa Automática Composição", "configuracao", "utilizabaixaautomaticacomposicao", T::Logico, 0, 0, "", ""},
    {"Opções - 02", " Principal 02 ", "Importar Multiplos Pedidos", "configuracao", "importabalcaomultiplo", T::Logico, 0, 0, "", ""},
    {"Opções - 02", " Principal 02 ", "Exibir Pedidos Balcão Primeiramente", "configuracao", "pdvbalcaoprimeiro", T::Logico, 0, 0, "", ""},
    {"Opções - 02", " Principal 02 ", "Exibir Cód. Produto e Quantidade na Consulta Código ", "configuracao", "pdvexibeqtdeconsultacodigo", T::Logico, 0, 0, "", ""},
    {"Opções - 02", " Principal 02 ", "Observação No F3", "configuracao", "pdvinformaobservacaof3", T::Logico, 0, 0, "", ""},
    {"Opções - 02", " Principal 02 ", "Solicitar Preço Produto", "configuracao", "pdvsolicitaprecoproduto", T::Logico, 0, 0, "", ""},
    {"Opções - 02", " Principal 02 ", "Usa Cartão Senha ADM", "configuracao", "pdvusacartaosenhaadm", T::Logico, 0, 0, "", ""},
    {"Opções - 02", " Principal 02 ", "Exibir Saldo Disponível Após Devolução e Em Transito no F7", "configuracao", "pdvexibirdisponivelf7", T::Logico, 0, 0, "", ""},
    {"Opções - 02", " Principal 02 ", "Informar Comprovante Cartão POS", "configuracao", "pdvinformacomprovantepos", T::Logico, 0, 0, "", ""},
    {"Opções - 02", " Principal 02 ", "Alerta Quantidade Maxima Vendida", "configuracao", "alertaquantidademaxima", T::Logico, 0, 0, "", ""},
    {"Opções - 02", " Principal 02 ", "Imprimir Pormissórias Em Guia Única", "configuracao", "pdvpromissoriaprazomod02", T::Logico, 0, 0, "", ""},
    {"Opções - 02", " Principal 02 ", "Etiqueta Balanca Elgin GT", "configuracao2", "pdvcodbalancaelgindt", T::Logico, 0, 0, "", ""},
    {"Opções - 02", " Principal 02 ", "Não Exibir Cliente Bloqueado", "configuracao2", "pdvnaoexibirclientebloqueado", T::Logico, 0, 0, "", ""},
    {"Opções - 02", " Principal 02 ", "Não Permitir Inserir Produto Multiplicando Quantidade", "configuracao2", "pdvnaopermitirinseriritemmultiplicando", T::Logico, 0, 0, "", ""},
    {"Opções - 02", " Principal 02 ", "Guia de Produção e Senha", "configuracao2", "pdvguiaretirada", T::Logico, 0, 0, "", ""},
    {"Opções - 02", " Principal 02 ", "Permitir Vender Produto Valor Total Zerado", "configuracao2", "permitirprodutozerado", T::Logico, 0, 0, "", ""},
    {"Opções - 02", " Principal 02 ", "Não Atualizar Cadastro e Não Pedir Senha ADM Ao Solicitar Preço", "configuracao2", "naopedirparaatualizarprecocadastro", T::Logico, 0, 0, "", ""},
    {"Opções - 02", " Principal 02 ", "Taxa de Entrega Por Bairro", "configuracao2", "pdvtaxaentregaporbairro", T::Logico, 0, 0, "", ""},
    {"Opções - 02", " Principal 02 ", "Importar Pagamento Na Importação Do Pedido", "configuracao", "pdvimportapagamentopedido", T::Logico, 0, 0, "", ""},
    {"Opções - 02", " Principal 02 ", "Não Importar Pagamento de Pedido com Promissória", "configuracao2", "pdvnaoimportarpagamentocompromissoriapedido", T::Logico, 0, 0, "", ""},
    {"Opções - 03", " Fechamento Venda ", "Desc./Acresc. com Senha", "configuracao", "descontoacrescimosenha", T::Logico, 0, 0, "", ""},
    {"Opções - 03", " Fechamento Venda ", "Desconto Direto no Fechamento", "configuracao", "descontodiretonofechamento", T::Logico, 0, 0, "", ""},
    {"Opções - 03", " Fechamento Venda ", "Desc/Acres ao Alterar Total", "configuracao", "pdvdescontoautomatico", T::Logico, 0, 0, "", ""},
    {"Opções - 03", " Fechamento Venda ", "% Maxíma de Desconto", "configuracao", "descontomaximovendapdv", T::Numero, 0, 0, "", ""},
    {"Opções - 03", " Fechamento Venda ", "Desconto Produto C/ Preço Normal", "configuracao", "pdvdescontoitenspreconormal", T::Logico, 0, 0, "", ""},
    {"Opções - 03", " Fechamento Venda ", "Imprimir Guia Cheque", "configuracao", "pdvimprimirguiacheque", T::Logico, 0, 0, "", ""},
    {"Opções - 03", " Fechamento Venda ", "Digitar Valores Sem Vírgula", "configuracao", "pdvdigitarvalorsemformatacao", T::Logico, 0, 0, "", ""},
    {"Opções - 03", " Logotipo Principal ", "Logotipo Principal", "configuracao", "pdvlogoprincipal", T::Imagem, 275, 232, "", ""},
    {"Opções - 03", " Mensagem Cupom De Troca ", "L.01", "configuracao", "linhacupomtroca01", T::Texto, 40, 0, "", ""},
    {"Opções - 03", " Mensagem Cupom De Troca ", "L.02", "configuracao", "linhacupomtroca02", T::Texto, 40, 0, "", ""},
    {"Opções - 03", " Mensagem Cupom De Troca ", "L.03", "configuracao", "linhacupomtroca03", T::Texto, 40, 0, "", ""},
    {"Opções - 03", " Balança ", "Balança Integrada", "configuracao", "balancaintegrada", T::Logico, 0, 0, "", ""},
    {"Opções - 03", " Gaveta de Dinheiro ", "Abrir Gaveta", "configuracao", "abrirgaveta", T::Logico, 0, 0, "", ""},
    {"Opções - 03", " T E F ", "Ativar", "configuracao", "tefip", T::Logico, 0, 0, "", ""},
    {"Opções - 03", " T E F ", "QrCode na Tela", "configuracao2", "pdvqrcodetefnatela", T::Logico, 0, 0, "", ""},
    {"Opções - 03", " T E F ", "Confirma Impressão", "configuracao2", "pdvconfirmaimpressaotef", T::Logico, 0, 0, "", ""},
    {"Opções - 03", " T E F ", "Confirma Vias ", "configuracao2", "perguntarimprimircomprovantetef", T::Logico, 0, 0, "", ""},
    {"Opções - 03", " T E F ", "Não Imp. Comprov.", "configuracao2", "naoimprimircomprovantetef", T::Logico, 0, 0, "", ""},
    {"Opções - 03", " T E F ", "Recarga Celular TEF", "configuracao", "pdvrecargacelular", T::Logico, 0, 0, "", ""},
    {"Opções - 03", " T E F ", "Permitir Tef Contas Receber", "configuracao2", "pdv_permitetefcontasreceber", T::Logico, 0, 0, "", ""},
    {"Opções - 03", " T E F ", "Tef Smart POS", "configuracao2", "tefsmartpos", T::Logico, 0, 0, "", ""},
    {"Opções - 04", "", "Funcionar com Operador", "configuracao", "supervisor", T::Logico, 0, 0, "", ""},
    {"Opções - 04", "", "Zerar Suprimento ao Fechar OP.", "configuracao", "zerarsuprimentoaofecharoperador", T::Logico, 0, 0, "", ""},
    {"Opções - 04", "", "Suprimento / Sangria em 2 Vias", "configuracao", "suprimentosangria2vias", T::Logico, 0, 0, "", ""},
    {"Opções - 04", "", "Retirada de Caixa Obrigatória", "configuracao", "retiradadecaixaobrigatorio", T::Logico, 0, 0, "", ""},
    {"Opções - 04", "", "Valor Máximo em Caixa", "configuracao", "valormaximocaixa", T::Numero, 0, 0, "", ""},
    {"Opções - 04", "", "Gravar Suprimento / Sangria Livro Caixa", "configuracao", "pdvgravasupsangrialivrocaixa", T::Logico, 0, 0, "", ""},
    {"Opções - 04", "", "Vínculo Plano de Contas Suprimento", "configuracao", "pdvcodplanocontasuprimento", T::PlanoConta, 0, 0, "", ""},
    {"Opções - 04", "", "Vínculo Plano de Contas Sangria", "configuracao", "pdvcodplanocontasangria", T::PlanoConta, 0, 0, "", ""},
    {"Opções - 04", "", "Imprimir Limite Restante Promissória", "configuracao", "pdvexibirlimiteclientepromissoria", T::Logico, 0, 0, "", ""},
    {"Opções - 04", "", "Solicitar CPF Cliente", "configuracao", "pdvsolicitarcpfvenda", T::Logico, 0, 0, "", ""},
    {"Opções - 04", "", "Cadastrar Cliente ao Informar CPF", "configuracao", "pdvcadastrarclientecpfpdv", T::Logico, 0, 0, "", ""},
    {"Opções - 04", "", "Usar Saldo Livro Caixa na Sangria", "configuracao", "pdvusarsaldolivrocaixasangria", T::Logico, 0, 0, "", ""},
    {"Opções - 04", "", "Imprimir Saldo Devedor Promissória", "configuracao", "pdvexibirsaldodevedorpromissoria", T::Logico, 0, 0, "", ""},
    {"Opções - 04", "", "Exibir Troco Após Fechar Venda", "configuracao", "pdvalertatroco", T::Logico, 0, 0, "", ""},
    {"Opções - 04", "", "Exibir Alerta Ao Alcançar Promoção Tipo Leve e Pague", "configuracao2", "pdvalertamoleveepagueefetivar", T::Logico, 0, 0, "", ""},
    {"Opções - 04", "", "Exibir Alerta Promoção Tipo Leve e Pague  Para Alcançar Desconto", "configuracao2", "pdvalertapromoleveepague", T::Logico, 0, 0, "", ""},
    {"Opções - 04", "", "Exibir Alerta Promoção Por Quantidade", "configuracao2", "exibiralertapromocaoporquantidade", T::Logico, 0, 0, "", ""},
    {"Opções - 04", "", "Selecionar Campo Telefone ao Pesquisar Cliente", "configuracao2", "pdvpesquisaclientediretonotelefone", T::Logico, 0, 0, "", ""},
    {"Opções - 04", "", "Etiqueta Balanca Elgin GT Código com 5 Digitos", "configuracao2", "pdvcodbalancaelgindtcodigo5", T::Logico, 0, 0, "", ""},
    {"Opções - 04", "", "Exibir Preço Revenda/PMZ F8", "configuracao2", "exibirprecorevendapmzf8pdv", T::Logico, 0, 0, "", ""},
    {"Opções - 04", "", "Não Exibir Saldo Caixa Ao Fazer Sangria", "configuracao2", "pdv_naoxibir_saldo_caixa_sangria", T::Logico, 0, 0, "", ""},
    {"Opções - 04", "", "Promoção Por Pagamento Informar Valor Por Forma", "configuracao2", "pdvpromocaopagamentovalorporforma", T::Logico, 0, 0, "", ""},
    {"Opções - 05", "", "Exibir Quantidade Com 4 Casas Decimais ", "configuracao", "pdvquantidade4casasdecimais", T::Logico, 0, 0, "", ""},
    {"Opções - 05", "", "Exibir Filtro de Quantidade no F8", "configuracao", "pdvexibirfiltroquantidadef8", T::Logico, 0, 0, "", ""},
    {"Opções - 05", "", "Utilizar Preço Revenda", "configuracao", "pdvutilizaprecorevenda", T::Logico, 0, 0, "", ""},
    {"Opções - 05", "", "Destacar De Vermelho Cliente Bloqueado", "configuracao", "pdvdestacarclientebloqueadoaopesquisar", T::Logico, 0, 0, "", ""},
    {"Opções - 05", "", "Cód. Barras Balanca Cód. 4 Digitos e Preço", "configuracao", "pdvcodbarrabalancapreco", T::Logico, 0, 0, "", ""},
    {"Opções - 05", "", "Taxa de Entrega", "configuracao", "pdvtavaentrega", T::Numero, 0, 0, "", ""},
    {"Opções - 05", "", "Troco Solidário", "configuracao", "pdvtrocosolidario", T::Logico, 0, 0, "", ""},
    {"Opções - 05", "", "Imprimir Guia Troco Solidário", "configuracao", "pdvgerencialtrocosolidario", T::Logico, 0, 0, "", ""},
    {"Opções - 05", "", "Mensagem Rodape Cupom Troco Solidário", "configuracao", "pdvmsgtrocosolidario", T::Texto, 255, 0, "", ""},
    {"Opções - 05", "", "Imprimir Guia Controle Entrega", "configuracao", "guiacontroleentrega", T::Logico, 0, 0, "", ""},
    {"Opções - 05", "", "Cód. Barras Balanca Cód. 6 Digitos e Preço", "configuracao", "pdvcodbarrabalancaseisdigitospreco", T::Logico, 0, 0, "", ""},
    {"Opções - 05", "", "Utilizar Monitor Touch", "configuracao", "pdvtouch", T::Logico, 0, 0, "", ""},
    {"Opções - 05", "", "Obrigatório Digitar Valor Recebido", "configuracao", "pdvvalorrecebidovazio", T::Logico, 0, 0, "", ""},
    {"Opções - 05", "", "Exibir Saldo Disponível Cliente na NFC-e", "configuracao", "pdvimprimirsaldodisponivelcliente", T::Logico, 0, 0, "", ""},
    {"Opções - 05", "", "Utiliza Indice Desconto Cód. Barras", "configuracao", "pdvutilizadescontocodbarras", T::Logico, 0, 0, "", ""},
    {"Opções - 05", "", "F8 PesquisaAvançada Com Campo 1 e 2 do Cód. Barras", "configuracao", "pdvpesquisaf8avancadacodigobarrascomcampo1", T::Logico, 0, 0, "", ""},
    {"Opções - 05", "", "Senha ADM Quitar Contas a Receber", "configuracao", "pdvsenhaadmcontasareceber", T::Logico, 0, 0, "", ""},
    {"Opções - 05", "", "Contas A Receber", "configuracao", "pdvcontasareceber", T::Logico, 0, 0, "", ""},
    {"Opções - 05", "", "Utilizar Permissão Venda Tipo Tratamento a Prazo", "configuracao2", "utlizarpermissaovendaaprazoclientepdv", T::Logico, 0, 0, "", ""},
    {"Opções - 05", "", "Imprimir Guia Entrega", "configuracao2", "pdvimprimirguiaentrega", T::Logico, 0, 0, "", ""},
    {"Opções - 06", "", "Observação Extendida", "configuracao", "pdvutilizaobservacaovendaextendida", T::Logico, 0, 0, "", ""},
    {"Opções - 06", "", "Observação Padrao", "configuracao", "pdvobservacaoextendidapadrao", T::Memo, 5000, 0, "", ""},
    {"Opções - 06", "", "Permitir Abrir PDV Somente Com Operador Aberto Para o Caixa", "configuracao", "pdvabrirsomenteoperadoraberto", T::Logico, 0, 0, "", ""},
    {"Opções - 06", "", "Data de Nascimento Obrigatória No Cadastro de Cliente", "configuracao", "pdvdatanascimentoclienteobrigatoria", T::Logico, 0, 0, "", ""},
    {"Opções - 06", "", "Telefone Obrigatório No Cadastro de Cliente", "configuracao", "pdvtelefoneclienteobrigatorio", T::Logico, 0, 0, "", ""},
    {"Opções - 06", "", "Filtro de Forma de Pagamento ao Importar Pedido", "configuracao", "pdvfiltroformapagamentopedido", T::Logico, 0, 0, "", ""},
    {"Opções - 06", "", "Alerta Cliente Bloqueado", "configuracao", "pdvalertaclientebloqueado", T::Texto, 200, 0, "", ""},
    {"Opções - 06", "", "Alerta Cliente Com Pendências", "configuracao", "pdvalertaclientecompendencia", T::Texto, 200, 0, "", ""},
    {"Opções - 06", "", "Utilizar Código Ficha Cliente", "configuracao2", "pdvexibecodfichacliente", T::Logico, 0, 0, "", ""},
    {"Opções - 06", "", "Solicitar Lote ao Inserir Produto", "configuracao2", "pdvsolicitaloteaoinserirproduto", T::Logico, 0, 0, "", ""},
    {"Opções - 06", "", "Permite Lote Negativo", "configuracao2", "pdvpermitelotenegativo", T::Logico, 0, 0, "", ""},
    {"Opções - 06", "", "Exibid Cód. e Nome Cliente na Observação do Cupom", "configuracao2", "pdvexibirclienteobservacaocupom", T::Logico, 0, 0, "", ""},
    {"Opções - 06", "", "Abrir Gaveta Com Senha", "configuracao2", "pdvabrirgavetacomsenha", T::Logico, 0, 0, "", ""},
    {"Opções - 06", "", "Criar Contas a  Receber Ao Informar Cliente Sangria", "configuracao2", "criarcontasareceberaoinformarclientesangria", T::Logico, 0, 0, "", ""},
    {"Opções - 06", "", "Informar Valores do Caixa Antes de Fechar ", "configuracao2", "pdvfechamentoascegas", T::Logico, 0, 0, "", ""},
    {"Opções - 06", "", "Aplicar Desconto ao Transformar PDV Pedido em NFC-e", "configuracao2", "permitirdescontotransformarpdvpedidonfce", T::Logico, 0, 0, "", ""},
    {"Opções - 06", "", "Importar Item Pedido Possui Entrada", "configuracao2", "importaritempossuieentrada", T::Logico, 0, 0, "", ""},
    {"Opções - 06", "", "Atualizar Total Pagamento por Total Produtos", "configuracao2", "atualizartotalpagamentoportotalprodutos", T::Logico, 0, 0, "", ""},
    {"Opções - 07", "", "Senha ADM Para Abrir Operador", "configuracao2", "senhaadm_abriroperador", T::Logico, 0, 0, "", ""},
    {"Opções - 07", "", "Senha ADM Para Suprimento", "configuracao2", "senhaadm_suprimento", T::Logico, 0, 0, "", ""},
    {"Opções - 07", "", "Senha ADM Para Verificar Saldo", "configuracao2", "senhaadm_verificarsaldo", T::Logico, 0, 0, "", ""},
    {"Opções - 07", "", "Senha ADM Para Fechar Operador", "configuracao2", "senhaadm_fecharoperador", T::Logico, 0, 0, "", ""},
    {"Opções - 07", "", "Senha ADM Para Sangria", "configuracao2", "senhaadm_sangria", T::Logico, 0, 0, "", ""},
    {"Opções - 07", "", "Senha ADM Para Reimprimir Fechamento", "configuracao2", "senhaadm_reimprimirfechamento", T::Logico, 0, 0, "", ""},
    {"Opções - 07", "", "Produtos Movimentados no Fechamento do Operador", "configuracao2", "produtosmovimentadosnofechamento", T::Logico, 0, 0, "", ""},
    {"Opções - 07", "", "Quitar Contas a Receber Ao Informar Suprimento e Cliente", "configuracao2", "rest_quitar_todas_contas_a_receber_no_suprimento", T::Logico, 0, 0, "", ""},
    {"Opções - 07", "", "Informar Valores Produto ao Lançar", "configuracao2", "pdvinformavaloresproduto", T::Logico, 0, 0, "", ""},
    {"Opções - 07", "", "Pesquisa Cliente Posicionar no Nome", "configuracao2", "pdvpesquisaclientediretononome", T::Logico, 0, 0, "", ""},
    {"Opções - 07", "", "Importar Comanda Rapida Sem Apertar Confirmar", "configuracao2", "pdvimportacomandarapidadireto", T::Logico, 0, 0, "", ""},
    {"Opções - 07", "", "Habilitar Alteração do Preço de Produto Vendido ao Pressionar F4", "configuracao2", "pdvf4alterarpreco", T::Logico, 0, 0, "", ""},
    {"Opções - 07", "", "Conferir Itens Venda", "configuracao2", "conferenciaprodutosaofecharvenda", T::Logico, 0, 0, "", ""},
    {"Opções - 07", "", "Exibir Desconto Item Pedido", "configuracao2", "pdvrelpedido_exibir_desconto", T::Logico, 0, 0, "", ""},
    {"Opções - 07", "", "Exibir Acréscimo Item Pedido", "configuracao2", "pdvrelpedido_exibir_acrescimo", T::Logico, 0, 0, "", ""},
    {"Opções - 07", "", "Selecionar Preço Produto", "pdv", "selecionaprecoproduto", T::ConfLogico, 0, 0, "", ""},
    {"Opções - 07", "", "Texto 1º Valor", "pdv", "selecionaprecoproduto", T::ConfTexto, 0, 0, "texto_1", ""},
    {"Opções - 07", "", "Texto 2º Valor", "pdv", "selecionaprecoproduto", T::ConfTexto, 0, 0, "texto_2", ""},
    {"Opções - 07", "", "", "pdv", "selecionaprecoproduto", T::ConfTexto, 0, 0, "texto_3", ""},
    {"Opções - 07", "", "Exibir 3 Valores Pesquisa Item Lista Principal", "pdv", "principal_pesquisa_produto_3_precos", T::ConfLogico, 0, 0, "", ""},
    {"Opções - 07", "", "Exibir 3 Valores Com Título Pesquisa Item Lista Principal", "pdv", "principal_pesquisa_produto_3_precos_com_titulo", T::ConfLogico, 0, 0, "", ""},
    {"Opções - 07", "", "Exibir 3 Preços Consulta F8", "pdv", "produto_3_precos_f8", T::ConfLogico, 0, 0, "", ""},
    {"Opções - 07", "", "Imprimir Duas Vias do Pedido", "configuracao2", "pdvpedidoduasvidas", T::Logico, 0, 0, "", ""},
    {"Opções - 08", "", "Recibo Quitação em Duas Vias", "configuracao2", "pdvreceberduasvias", T::Logico, 0, 0, "", ""},
    {"Opções - 08", "", "Habilita Reabrir Contas a Receber", "configuracao2", "pdvreabrirparcelas", T::Logico, 0, 0, "", ""},
    {"Opções - 08", "", "Exibir Saldo Restante no Recibo de Quitação", "configuracao2", "pdvsaldorestantereciboquitacao", T::Logico, 0, 0, "", ""},
    {"Opções - 08", "", "Não Importar Acréscimo Entrega Item ", "configuracao2", "naoimportaracrescimoentrega", T::Logico, 0, 0, "", ""},
    {"Opções - 08", "", "Exibir Itens Recibo Quitação", "configuracao2", "pdv_exibeitens_reciboquitacao", T::Logico, 0, 0, "", ""},
    {"Opções - 08", "", "Senha Adm Gerar Promissória Cliente Em Atraso", "configuracao2", "pdv_senhaadm_clientecrematraso", T::Logico, 0, 0, "", ""},
    {"Opções - 08", "", "Motivo Cancelamento Produto Obrigatório", "configuracao2", "pdv_motivocancelamentoitemobrigatorio", T::Logico, 0, 0, "", ""},
    {"Opções - 08", "", "Gerar Relatório de Produtos Cancelados no Fechamento de Caixa", "configuracao2", "gerarrelatorioprodutoscanceladosfechamento", T::Logico, 0, 0, "", ""},
    {"Opções - 08", "", "Valor Fixo Abertura de Caixa", "configuracao2", "pdv_valorficoaberturacaixa", T::Numero, 0, 0, "", ""},
    {"Opções - 08", "", "Senha ADM Visualizar Vendas", "configuracao2", "pdv_senha_adm_visualizarvendas", T::Logico, 0, 0, "", ""},
    {"Opções - 08", "", "Alerta Tela Cheia", "configuracao2", "pdv_alerta_tela_cheia", T::Logico, 0, 0, "", ""},
    {"Opções - 08", "", "Informar Adicionais Produto", "configuracao2", "pdv_adicionais_produto", T::Logico, 0, 0, "", ""},
    {"Opções - 08", " Lista Adicionais Item ", "Colunas", "configuracao2", "pdv_adicionais_colunas", T::Inteiro, 0, 0, "", ""},
    {"Opções - 08", " Lista Adicionais Item ", "Linhas", "configuracao2", "pdv_adicionais_linhas", T::Inteiro, 0, 0, "", ""},
    {"Opções - 08", " Lista Adicionais Item ", "Atualziar Status Visor", "configuracao2", "pdv_alterar_status_visor", T::Logico, 0, 0, "", ""},
    {"Opções - 08", " Lista Adicionais Item ", "Digitar Valores Promoção Por Forma de Pagamento", "configuracao2", "pdvpromocaopagamentovalorporforma", T::Logico, 0, 0, "", ""},
    {"Opções - 08", " Lista Adicionais Item ", "Senha ADM Cancelar Item Importado", "configuracao2", "pdv_senhaadm_cancelaritem_importado", T::Logico, 0, 0, "", ""},
    {"Relatório", "", "Visualizar Documento", "configuracao", "pdvvisualizarimpressoes", T::Logico, 0, 0, "", ""},
    {"Relatório", "", "Exibir Desconto/Acréscimo Por  Item", "configuracao", "pdvexibirdescontoacrescimoitem", T::Logico, 0, 0, "", ""},
    {"Relatório", " Logotipo Danfe ", "Logotipo Danfe", "configuracao", "pdvlogodanfe", T::Imagem, 0, 0, "", ""},
    {"Relatório", " Logotipo Danfe ", "Largura", "configuracao", "rel_larguralogo", T::Inteiro, 0, 0, "", ""},
    {"Relatório", " Logotipo Danfe ", "Altura", "configuracao", "rel_algutalogo", T::Inteiro, 0, 0, "", ""},
    {"Relatório", " Logotipo Relatorios ", "Logotipo Relatorios", "configuracao", "pdvlogorelatorio", T::Imagem, 275, 232, "", ""},
    {"Relatório", " Logotipo Relatorios ", "Imprimir Item em Uma Linha", "configuracao", "pdvimprimiemumalinha", T::Logico, 0, 0, "", ""},
    {"Relatório", " Logotipo Relatorios ", "Confirma Impressão da Venda", "configuracao", "pdvperguntaimprimircupom", T::Logico, 0, 0, "", ""},
    {"Relatório", " Logotipo Relatorios ", "Casas Decimais Quantidade", "configuracao", "rel_danfcasasdecimais", T::Lista, 0, 0, "", "2|3|4"},
    {"Relatório", " Logotipo Relatorios ", "Pergunta Imprimir Padrão no Não", "configuracao", "pdvperguntaimprimirdiretononao", T::Logico, 0, 0, "", ""},
    {"Relatório", " Margens DANFE ", "Largura", "configuracao", "rel_largura", T::Inteiro, 0, 0, "", ""},
    {"Relatório", " Margens DANFE ", "Topo", "configuracao", "rel_margemtopo", T::Inteiro, 0, 0, "", ""},
    {"Relatório", " Margens DANFE ", "Fundo", "configuracao", "rel_margemfundo", T::Inteiro, 0, 0, "", ""},
    {"Relatório", " Margens DANFE ", "Esquerda", "configuracao", "rel_margemesquerda", T::Inteiro, 0, 0, "", ""},
    {"Relatório", " Margens DANFE ", "Direita", "configuracao", "rel_margemdireita", T::Inteiro, 0, 0, "", ""},
    {"Relatório", " Margens DANFE ", "Tam. Fonte Prod.", "configuracao2", "pdvtamanhofonteprodutocupom", T::Inteiro, 0, 0, "", ""},
    {"Relatório", " Margens DANFE ", "Não Imprimir Fechamento Operador", "configuracao2", "naoimprimirfechamentooperador", T::Logico, 0, 0, "", ""},
    {"E-mail Operador", "", "Enviar Fechamento Por Email", "configuracao2", "pdvenviarfechamentoporemail", T::Logico, 0, 0, "", ""},
    {"E-mail Operador", "", "Servidor SMTP", "configuracao2", "pdvemailhost", T::Texto, 250, 0, "", ""},
    {"E-mail Operador", "", "Porta", "configuracao2", "pdvemailport", T::Texto, 250, 0, "", ""},
    {"E-mail Operador", "", "SSL", "configuracao2", "pdvemailssl", T::Logico, 0, 0, "", ""},
    {"E-mail Operador", "", "Usuário", "configuracao2", "pdvemailuser", T::Texto, 250, 0, "", ""},
    {"E-mail Operador", "", "Senha", "configuracao2", "pdvemailpass", T::Senha, 250, 0, "", ""},
    {"E-mail Operador", "", "Destinatarios", "configuracao2", "pdvemaildestinatario", T::Texto, 500, 0, "", ""},
    {"Auto / Comanda / Touch - 01", "", "Credito", "configuracao2", "pdvcomandatouchfpcredito", T::FormaPgto, 0, 0, "", ""},
    {"Auto / Comanda / Touch - 01", "", "Debito", "configuracao2", "pdvcomandatouchfpdebito", T::FormaPgto, 0, 0, "", ""},
    {"Auto / Comanda / Touch - 01", "", "Pix", "configuracao2", "pdvcomandatouchfppix", T::FormaPgto, 0, 0, "", ""},
    {"Auto / Comanda / Touch - 01", "", "Menssagem de Agradecimento Após Finalizar Venda", "configuracao2", "falarpdvtouch", T::Logico, 0, 0, "", ""},
    {"Auto / Comanda / Touch - 01", "Auto Atendimento ", "Justificativa Cancelamento", "configuracao2", "pdvjustificativacancelamentoautoatendimento", T::Texto, 60, 0, "", ""},
    {"Auto / Comanda / Touch - 01", "Auto Atendimento ", "Fechar Sempre Como Pedido", "configuracao2", "fecharsemprecomopedido", T::Logico, 0, 0, "", ""},
    {"Auto / Comanda / Touch - 01", "Auto Atendimento ", "Não Imprimir Pedido", "configuracao2", "naoimprimirpedido", T::Logico, 0, 0, "", ""},
    {"Auto / Comanda / Touch - 01", "Auto Atendimento ", "Baixar Estoque ao Finalizar Venda", "configuracao2", "pdvbaixaestoquesomenteaofinalizarvenda", T::Logico, 0, 0, "", "",
     "Com essa opção Habilitada o sistema poderá vender com estoque negativo tendo em vista que o teste de quantidade só ocorrerar ao finalizar o cupom"},
    {"Auto / Comanda / Touch - 01", "Auto Atendimento ", "Auto Atendimento Selecionando Item na Tela", "configuracao2", "autoatendimentomodelo2", T::Logico, 0, 0, "", ""},
    {"Auto / Comanda / Touch - 01", "Auto Atendimento ", "Cancelar Venda Após / Minutos de Inatividade", "configuracao2", "pdv_tempoinatividadecancelarvenda_autoatendimento", T::Inteiro, 0, 0, "", ""},
    {"Auto / Comanda / Touch - 01", "Auto Atendimento ", "Exibir Mensagem de Alerta por / Segundos", "configuracao2", "pdv_tempoexibicaoalerta_autoatendimento", T::Inteiro, 0, 0, "", ""},
    {"Auto / Comanda / Touch - 01", "Touch ", "Guia Produção", "configuracao2", "guiaproducaopdv", T::Impressora, 255, 0, "", ""},
    {"Auto / Comanda / Touch - 01", "Touch ", "Logotipo Danfe", "configuracao", "pdvlogodanfe", T::Imagem, 0, 0, "", ""},
    {"Auto / Comanda / Touch - 02", "", "Colunas Lista Grupo", "configuracao2", "pdvtouchcolunasgrupo", T::Inteiro, 0, 0, "", ""},
    {"Auto / Comanda / Touch - 02", "", "Linhas Lista Grupo", "configuracao2", "pdvtouchlinhasgrupo", T::Inteiro, 0, 0, "", ""},
    {"Auto / Comanda / Touch - 02", "", "Solicitar CPF", "configuracao2", "aa_solicitar_cpf_iniciovenda", T::Logico, 0, 0, "", ""},
    {"Auto / Comanda / Touch - 02", "", "Tirar Foto ao Iniciar Venda", "configuracao2", "aa_tirar_foto_iniciovenda", T::Logico, 0, 0, "", ""},
    {"Auto / Comanda / Touch - 02", "", "Solicitar Telefone", "configuracao2", "aa_solicitar_telefone_iniciovenda", T::Logico, 0, 0, "", ""},
    {"Auto / Comanda / Touch - 02", "", "Segundos de Espera Para Capturar Foto", "configuracao2", "aa_segundos_foto_iniciovenda", T::Inteiro, 0, 0, "", ""},
    {"Auto / Comanda / Touch - 02", "", "Audio Personalizado ao Iniciar a Venda", "configuracao2", "aa_audiopersonalizado_iniciar", T::Texto, 100, 0, "", ""},
    {"Captura de Vídeo", "", "Habilitar captura de vídeo da câmera IP na venda", "configuracao2", "capturavideo_habilitado", T::Logico, 0, 0, "", ""},
};

// Shows the text and hands it back, so that a caller could show and return it in one expression.
// The methods below call it for the display alone and return their own result.
QString Mensagem(const QString& texto)
{
  TFuncoesUteis::ExibeMensagem(texto, TAPressioneESC);
  return texto;
}

} // namespace

// The page titles in the order of the window. A title ties a page to its rows in kOpcoes by equal
// text, accents and blanks included, so renaming a page means changing the title here and in the
// rows that carry it.
const QStringList& PaginasConfiguracao()
{
  // Built on the first call and kept until the program ends, so callers may hold on to the
  // reference. The other lists handed out by reference from functions in this code are made the
  // same way.
  static const QStringList p{
      QStringLiteral("Configurações NFC-e"), QStringLiteral("Configurações E-Mail"), QStringLiteral("Opções - 01"),
      QStringLiteral("Opções - 02"), QStringLiteral("Opções - 03"), QStringLiteral("Opções - 04"),
      QStringLiteral("Opções - 05"), QStringLiteral("Opções - 06"), QStringLiteral("Opções - 07"),
      QStringLiteral("Opções - 08"), QStringLiteral("Relatório"), QStringLiteral("E-mail Operador"),
      QStringLiteral("Auto / Comanda / Touch - 01"), QStringLiteral("Auto / Comanda / Touch - 02"),
      QStringLiteral("Captura de Vídeo")};
  return p;
}

// Gives out the table itself, without a copy. Unlike the lists built inside their functions,
// kOpcoes is filled during the program's static initialisation, so code that runs in another
// unit's static initialiser must not count on it being filled yet.
const std::vector<TOpcaoConfiguracao>& OpcoesConfiguracao() { return kOpcoes; }

// The 27 codes offered where a row of kOpcoes names "UF" as its choices, as the webservicesuf row
// does.
const QStringList& UFsConfiguracao()
{
  // The split is made at single blanks and keeps empty parts, so a doubled blank in this text
  // would add an empty entry to the list.
  static const QStringList u = QStringLiteral(
      "AC AL AP AM BA CE DF ES GO MA MT MS MG PA PB PR PE PI RJ RN RS RO RR SC SP SE TO").split(u' ');
  return u;
}

// ---- Camera ----
namespace bv::maint::capturavideo {

// The first entry is also the default: Le falls back to it when the stored model is not in this
// list, so putting another model in front changes what an empty setting means.
const QStringList& Modelos()
{
  static const QStringList l{QStringLiteral("Intelbras"), QStringLiteral("Dahua")};
  return l;
}
// The number in brackets is the entry's position in the list and also the value that is stored, so
// the order must stay. Indice accepts just 0 and 1; a third entry here would need that check
// widened, or its choice would be read back as the default.
const QStringList& Subtypes()
{
  static const QStringList l{QStringLiteral("Principal (0)"), QStringLiteral("Secundário (1)")};
  return l;
}
// Follows the same rule as Subtypes, with position equal to stored value, but Le gives the
// recording 0 as its default where the other stream gets 1.
const QStringList& SubtypesGravacao()
{
  static const QStringList l{QStringLiteral("Principal - melhor qualidade (0)"), QStringLiteral("Secundário (1)")};
  return l;
}
// Kept as texts, because both the stored setting and the choice are compared as texts. The first
// entry has to stay the one without zoom, since QualidadeHabilitada measures against it.
const QStringList& Zooms()
{
  static const QStringList l = QStringLiteral("1 1.1 1.2 1.3 1.5 2").split(u' ');
  return l;
}
const QStringList& Resolucoes()
{
  static const QStringList l = QStringLiteral("1920x1080 1280x720 640x480").split(u' ');
  return l;
}
// The default that Le uses is veryfast, which stands third here, so reordering the list leaves the
// default alone; removing that entry would let Le return a value the list no longer offers.
const QStringList& Presets()
{
  static const QStringList l = QStringLiteral("ultrafast superfast veryfast faster fast medium").split(u' ');
  return l;
}
// Le falls back to 18 by its text and not by its position, so the two places have to be changed
// together.
const QStringList& Crfs()
{
  static const QStringList l = QStringLiteral("18 20 23 26 28").split(u' ');
  return l;
}

namespace {

// Keeps a stored text if, once trimmed, it equals an entry of the list, and otherwise gives the
// default. The comparison is exact: with Zooms, " 1.5 " gives "1.5", while "1,5" and an empty text
// give the default "1".
QString DaLista(const QString& v, const QStringList& lista, const QString& padrao)
{
  return lista.contains(v.trimmed()) ? v.trimmed() : padrao;
}

// Reads a stream number that may be 0 or 1. "1" gives 1, while "2", "-1", "abc" and an empty text
// give the default.
int Indice(const QString& v, int padrao)
{
  bool ok = false;
  const int i = v.trimmed().toInt(&ok);
  // The conditional binds more weakly than the && before it, so the whole test decides between i
  // and the default. The flag is needed because toInt also gives 0 for text that is no number,
  // which would otherwise pass as a valid 0.
  return ok && (i == 0 || i == 1) ? i : padrao;
}

// The machine's own key: what identifies this installation of the system, hashed.
QByteArray ChaveMaquina()
{
  // The sealed camera password depends on this identifier. When the settings are copied to another
  // machine, or the identifier changes, LeSenha can no longer open the password and returns an
  // empty one, and it has to be typed again.
  QByteArray id = QSysInfo::machineUniqueId();
  if (id.isEmpty()) {
    QFile f(QStringLiteral("/etc/machine-id"));
    // Trimmed because the file ends with a line break; hashing it as well would tie the key to how
    // the file happens to be written.
    if (f.open(QIODevice::ReadOnly)) id = f.readAll().trimmed();
  }
  // SHA-256 yields 32 bytes, exactly the key length AES-256 takes, so the result is used without
  // cutting or padding. The text in front gives this purpose a key of its own; changing it makes
  // the passwords already stored unreadable.
  return QCryptographicHash::hash("capturavideo:" + id, QCryptographicHash::Sha256);
}

// Marks a stored password as sealed. LeSenha decides by this mark alone whether to decrypt or to
// take the text as it is, so the mark must stay the same as long as values written with it exist.
const QLatin1StringView kPrefixo("maq1:");

} // namespace

// Builds the settings from whatever store the caller's function reads, asking for one key at a
// time. The key names are those that Valores writes, so a key has to be added or renamed in both.
// Texts are trimmed, and missing or unknown values are replaced, so the result can be used without
// another check of the lists.
TCapturaVideo Le(const std::function<QString(const QString& chave)>& le)
{
  TCapturaVideo c;
  c.Modelo = DaLista(le(QStringLiteral("modelo")), Modelos(), Modelos().first());
  c.Ip = le(QStringLiteral("ip")).trimmed();
  c.Porta = le(QStringLiteral("porta")).trimmed();
  // The port stays a text and is replaced just when empty; a port that is no number passes through
  // unchanged. The channel below is treated the same way, with "1" as its default.
  if (c.Porta.isEmpty()) c.Porta = QStringLiteral("554");
  c.Usuario = le(QStringLiteral("usuario")).trimmed();
  // LeSenha takes both a sealed and a plain value. A sealed one that this machine cannot open
  // arrives here as an empty password, without an error.
  c.Senha = LeSenha(le(QStringLiteral("senha")));
  c.Canal = le(QStringLiteral("canal")).trimmed();
  if (c.Canal.isEmpty()) c.Canal = QStringLiteral("1");
  // A missing or unusable value selects stream 1 here, but stream 0 for the recording below; the
  // two defaults differ, so the calls cannot share one.
  c.Subtype = Indice(le(QStringLiteral("subtype")), 1);
  c.Pasta = le(QStringLiteral("pasta")).trimmed();
  c.SubtypeGravacao = Indice(le(QStringLiteral("subtype_gravacao")), 0);
  c.Zoom = DaLista(le(QStringLiteral("zoom")), Zooms(), QStringLiteral("1"));
  c.Resolucao = DaLista(le(QStringLiteral("resolucao")), Resolucoes(), QStringLiteral("1920x1080"));
  c.Preset = DaLista(le(QStringLiteral("preset")), Presets(), QStringLiteral("veryfast"));
  c.Crf = DaLista(le(QStringLiteral("crf")), Crfs(), QStringLiteral("18"));
  return c;
}

// The counterpart of Le: the same thirteen keys, as texts ready to be stored. The password leaves
// sealed, and as a fresh nonce is drawn on each call, an unchanged password gives a different text
// every time; comparing two results therefore does not tell whether the settings changed. List
// values are passed on unchecked, since Le checks them on reading.
QList<QPair<QString, QString>> Valores(const TCapturaVideo& c)
{
  return {{QStringLiteral("modelo"), c.Modelo.trimmed()},
          {QStringLiteral("ip"), c.Ip.trimmed()},
          {QStringLiteral("porta"), c.Porta.trimmed()},
          {QStringLiteral("usuario"), c.Usuario.trimmed()},
          {QStringLiteral("senha"), ProtegeSenha(c.Senha.trimmed())},
          {QStringLiteral("canal"), c.Canal.trimmed()},
          {QStringLiteral("subtype"), QString::number(c.Subtype)},
          {QStringLiteral("pasta"), c.Pasta.trimmed()},
          {QStringLiteral("subtype_gravacao"), QString::number(c.SubtypeGravacao)},
          {QStringLiteral("zoom"), c.Zoom},
          {QStringLiteral("resolucao"), c.Resolucao},
          {QStringLiteral("preset"), c.Preset},
          {QStringLiteral("crf"), c.Crf}};
}

// Compares texts and not numbers: "1" gives false and "1.1" gives true, but so would "1.0" or an
// empty text. Values from Le come out of the Zooms list, so those two do not arise there.
bool QualidadeHabilitada(const QString& zoom) { return zoom != Zooms().first(); }

// AES-256-GCM under the machine key: "maq1:" + base64(nonce 12 | tag 16 | cipher text).
QString ProtegeSenha(const QString& senha)
{
  // An empty password is stored as an empty text without the mark, so clearing the field really
  // clears the setting, and LeSenha returns it as empty again.
  if (senha.isEmpty()) return {};
  const QByteArray chave = ChaveMaquina();
  const QByteArray claro = senha.toUtf8();
  unsigned char nonce[12];
  // GCM must not use the same nonce twice under one key, and the key here stays the same for the
  // machine, so a new random nonce is drawn for each sealing. Without random bytes nothing is
  // sealed and the call throws.
  if (RAND_bytes(nonce, sizeof nonce) != 1) throw std::runtime_error("RAND_bytes");
  // GCM does not pad: the cipher text is as long as the UTF-8 text, which can be longer than the
  // number of characters when the password has accents.
  QByteArray cifrado(claro.size(), '\0');
  unsigned char tag[16];
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  int n = 0, fim = 0;
  // The chain stops at the first step that fails, and its order matters. The cipher is chosen
  // first, then the nonce length is set, and only then are key and nonce given. The tag exists
  // only after the final step, so it is fetched last.
  const bool ok = ctx && EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
                  EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, sizeof nonce, nullptr) == 1 &&
                  EVP_EncryptInit_ex(ctx, nullptr, nullptr,
                                     reinterpret_cast<const unsigned char*>(chave.constData()), nonce) == 1 &&
                  EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(cifrado.data()), &n,
                                    reinterpret_cast<const unsigned char*>(claro.constData()), int(claro.size())) == 1 &&
                  EVP_EncryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(cifrado.data()) + n, &fim) == 1 &&
                  EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, sizeof tag, tag) == 1;
  // Released before the result is looked at, so the throw below leaks nothing. The call accepts a
  // null context, which is what remains when the allocation failed.
  EVP_CIPHER_CTX_free(ctx);
  if (!ok) throw std::runtime_error("Falha ao proteger a senha da câmera");
  // Nonce and tag go in front because their lengths are fixed, so LeSenha can cut the parts apart
  // without a stored length. A password of 4 bytes gives 12 + 16 + 4 = 32 bytes, 44 characters in
  // Base64 and 49 with the mark.
  QByteArray tudo(reinterpret_cast<const char*>(nonce), sizeof nonce);
  tudo += QByteArray(reinterpret_cast<const char*>(tag), sizeof tag);
  tudo += cifrado;
  return kPrefixo + QString::fromLatin1(tudo.toBase64());
}

QString LeSenha(const QString& armazenada)
{
  // A value without the mark counts as a plain password, so one written into the settings by hand
  // works. Valores puts it out sealed the next time the settings are stored.
  if (!armazenada.startsWith(kPrefixo)) return armazenada;
  const QByteArray tudo = QByteArray::fromBase64(armazenada.mid(kPrefixo.size()).toLatin1());
  // Nonce and tag together take 12 + 16 = 28 bytes, so anything shorter cannot be a sealed value.
  // The check also keeps the cuts below and the pointer to the nonce within the data.
  if (tudo.size() < 28) return {};
  const QByteArray chave = ChaveMaquina();
  const QByteArray cifrado = tudo.mid(28);
  QByteArray claro(cifrado.size(), '\0');
  // Bytes 12 to 27, copied into an array of their own because the call that sets the tag takes a
  // pointer to data that is not constant.
  QByteArray tag = tudo.mid(12, 16);
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  int n = 0, fim = 0;
  // Mirrors the steps of ProtegeSenha, with the tag handed over before the final step, since that
  // is where it is compared. A different machine key, a changed byte or a damaged tag makes the
  // final step fail, although the decryption before it has already written bytes into claro.
  const bool ok =
      ctx && EVP_DecryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
      EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, 12, nullptr) == 1 &&
      EVP_DecryptInit_ex(ctx, nullptr, nullptr, reinterpret_cast<const unsigned char*>(chave.constData()),
                         reinterpret_cast<const unsigned char*>(tudo.constData())) == 1 &&
      EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char*>(claro.data()), &n,
                        reinterpret_cast<const unsigned char*>(cifrado.constData()), int(cifrado.size())) == 1 &&
      EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, 16, tag.data()) == 1 &&
      EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(claro.data()) + n, &fim) == 1;
  EVP_CIPHER_CTX_free(ctx);
  // The decrypted bytes are passed on only when the tag matched; otherwise the caller gets an
  // empty text, the same as for no password. The two counts together give the length of the plain
  // text, and the final step adds nothing in GCM.
  return ok ? QString::fromUtf8(claro.left(n + fim)) : QString();
}

} // namespace bv::maint::capturavideo

// ---- Checks ----

QString ValidaConfiguracao(const TValidacaoConfiguracao& v)
{
  // The rules are tested in turn and the first one broken gives its message, so the operator sees
  // one problem at a time. The two imports exclude each other; having neither is accepted.
  if (v.ImportarDav && v.ImportarComanda)
    return QStringLiteral("Impossível Gravar, Escolha Somente Uma Opção de Importação");
  if (v.TresValores && v.TresValoresComTitulo)
    return QStringLiteral("Impossível Gravar, Selecione Somente uma Forma de Exibir 3 Preços!");
  // Titles are needed only with the titled display. They are trimmed for the test, so a title made
  // of blanks counts as missing, and one missing title out of the three is enough to refuse.
  if (v.TresValoresComTitulo &&
      (v.Titulo1.trimmed().isEmpty() || v.Titulo2.trimmed().isEmpty() || v.Titulo3.trimmed().isEmpty()))
    return QStringLiteral("Impossível Gravar, Ao Utilizar Exibir Valores Com Título é necessário preencher o "
                          "título dos 3 valores!");
  // With stock lowered only when the sale ends, the quantity is tested that late, as the option's
  // hint in kOpcoes explains, so items can be sold beyond the stock. That is why the option
  // requires negative stock to be allowed.
  if (!v.EstoqueNegativo && v.BaixaEstoqueAoFinalizar)
    return QStringLiteral("Impossível Gravar, Quando Selecionado Baixar Estoque ao Finalizar a Venda é "
                          "necessário permitir vender com estoque negativo!");
  // An empty text means accepted; Confirmar takes anything else as the message to show and stops.
  return {};
}

bool ReiniciaTefConfiguracao(bool tefAtivo, const QString& porta, const QString& portaAntiga)
{
  // Blanks around the port do not count as a change, but upper and lower case do: " COM3" against
  // "COM3" gives false, "com3" against "COM3" gives true. With TEF off the answer is false
  // whatever the ports are.
  return tefAtivo && porta.trimmed() != portaAntiga.trimmed();
}

QString VerificaCertificadoPFX(const QByteArray& pfx, const QString& senha)
{
  // The BIO reads straight from the caller's bytes without copying them, so pfx has to stay alive
  // and unchanged until the file has been parsed.
  BIO* bio = BIO_new_mem_buf(pfx.constData(), int(pfx.size()));
  // Reading the outer structure needs no password. That is what lets the two failures be told
  // apart: bytes that are no PKCS#12 file fail here, a password that does not fit fails at the
  // parse below.
  PKCS12* p12 = bio ? d2i_PKCS12_bio(bio, nullptr) : nullptr;
  BIO_free(bio);
  if (!p12) return QStringLiteral("Arquivo de Certificado Inválido!");
  EVP_PKEY* chave = nullptr;
  X509* cert = nullptr;
  const QByteArray s = senha.toUtf8();
  // Both a private key and a certificate are required, so a file that opens but lacks one of them
  // is refused with the password message too. The last argument is null because further
  // certificates in the file are not wanted.
  const bool ok = PKCS12_parse(p12, s.constData(), &chave, &cert, nullptr) == 1 && chave && cert;
  // Key and certificate were parsed just to prove that the file opens, so they are released at
  // once. Both pointers start as null, and the release calls accept null, which covers a failed
  // parse without a separate branch.
  EVP_PKEY_free(chave);
  X509_free(cert);
  PKCS12_free(p12);
  return ok ? QString() : QStringLiteral("Senha do Certificado Inválida!");
}

namespace {

// The installation's mail server and the signature of its default message.
constexpr const char* kServidorEmailPadrao = "smtp.gmail.com";
// Read as UTF-8 where it is used, so it may hold accents, while the server name above is read as
// Latin-1 and should stay plain ASCII.
constexpr const char* kAssinaturaEmailPadrao = "Enviado pelo TaliscopePDV";

} // namespace

// Brings the NFC-e row to a usable state: some switches are set on each call, while the state, the
// folders and the e-mail block are filled in only where they are blank. The values remain in the
// query being edited; posting and applying them is left to GravaNFCe. Abrir runs it so that the
// window shows the values, Confirmar so that fields cleared in the window are filled again before
// storing.
void PreencheConfiguracaoNFCePadrao(bv::db::Query& q)
{
  // Without a row nothing is filled in and none is created; the callers have to cope with an empty
  // table themselves.
  if (q.IsEmpty()) return;
  // A row already being edited or inserted is left in that state, so entries made in the window
  // are kept and filled up instead of being started afresh.
  if (q.State() == bv::db::dsBrowse) q.Edit();
  auto define = [&q](const char* campo, bool v) {
    // Switches are looked up leniently: a column the query does not have is passed over, so these
    // lists may name more columns than the table holds.
    if (bv::db::Field* f = q.FindField(QLatin1StringView(campo))) f->SetAsBoolean(v);
  };
  // These switches and those of the next list are written whatever the row holds, so a value set
  // elsewhere lasts only until the next opening or confirming of the window.
  for (const char* c : {"geralatualizarxml", "geralexibirerroschemas", "geralsalvar", "arquivossalvar",
                        "arquivospastamensal"})
    define(c, true);
  for (const char* c : {"webservicesvisualizar", "webservicessalvarsoap", "webservicesajustaraut",
                        "arquivosaddliteral", "arquivosemissaopathnfe", "arquivossalvarpathevento",
                        "arquivossepararporcnpj", "exibirmsgalertaexcecao"})
    define(c, false);
  q.FieldByName(u"webservicesambiente").SetAsString(QStringLiteral("Produção"));
  // A state already chosen is kept. Otherwise it comes from the city of the issuer with the lowest
  // codemitente, and without an issuer that has a city the field stays blank.
  if (q.FieldByName(u"webservicesuf").AsString().trimmed().isEmpty()) {
    bv::db::Query e(q.GetConnection());
    e.SetSQL(QStringLiteral("select c.uf from emitente e join cidade c on c.codcidade = e.codcidade "
                            "order by e.codemitente"));
    e.Open();
    if (!e.IsEmpty()) q.FieldByName(u"webservicesuf").SetAsString(e.Fields(0).AsString());
  }
  // The folder names are appended to this text without a separator, so it has to end in one for
  // the paths to lie inside the folder.
  const QString base = bv::app::PastaPrograma();
  // Three columns share the XML folder, so it is created once and found existing by the others.
  const std::pair<const char*, const char*> pastas[] = {{"geralpathsalvar", "RESPOSTAS"},
                                                        {"arquivospathnfe", "XML"},
                                                        {"arquivospathcan", "XML"},
                                                        {"arquivospathinul", "XML"},
                                                        {"arquivospathevento", "EVENTOS"}};
  for (const auto& [campo, pasta] : pastas) {
    bv::db::Field& f = q.FieldByName(QLatin1StringView(campo));
    // A path the operator has set is kept, and its folder is neither created nor tested here.
    if (!f.AsString().trimmed().isEmpty()) continue;
    const QString caminho = base + QLatin1StringView(pasta);
    // mkpath also succeeds when the folder exists already. A failure is logged and the path is
    // stored all the same, so the window still opens and shows where the files are meant to go.
    if (!QDir().mkpath(caminho)) bv::LogErro(QStringLiteral("PreencheConfiguracaoNFCePadrao"), QStringLiteral("Pasta não criada: ") + caminho);
    f.SetAsString(caminho);
  }
  // No mail server yet: the whole e-mail block at once, the account left to the operator.
  if (q.FieldByName(u"emailhost").AsString().trimmed().isEmpty()) {
    // The server's field decides for the whole block: once it holds a text, the other fields are
    // left alone even when blank, and once it is cleared, port, SSL, subject and message are
    // overwritten too.
    q.FieldByName(u"emailhost").SetAsString(QString::fromLatin1(kServidorEmailPadrao));
    // Port and SSL belong together: 465 is the port for mail over a connection encrypted from the
    // start, so changing one default calls for a look at the other.
    q.FieldByName(u"emailport").SetAsString(QStringLiteral("465"));
    q.FieldByName(u"emailssl").SetAsBoolean(true);
    q.FieldByName(u"emailassunto").SetAsString(QStringLiteral("XML / PDF NFC-e Número: [n]"));
    // A carriage return alone separates the two lines of the message.
    q.FieldByName(u"emailmsg").SetAsString(QStringLiteral("Segue Em Anexo Documento Fiscal") + QChar(13) +
                                           QString::fromUtf8(kAssinaturaEmailPadrao));
  }
}

// ---- The window's steps ----

namespace {

// An account of the look-ups.
struct TLinhaPlanoContaConfiguracao final : bv::TbvEntidade {
  BV_ENTIDADE
  int32_t Codplanoconta = 0;
  QString Descicao;
};

// The station's settings row of a table (the one its keys are read from).
bv::db::Query& LinhaDaTabela(bv::pdv::IEstacao& e, bv::config::TTabelaConfig tabela)
{
  // The key carries the table alone; its column is left empty because the whole row is wanted and
  // not one setting. Dataset uses this to hand out the rows the station itself reads from, so an
  // edit made through them is seen by the station's Configuracao calls.
  return e.LinhaConfiguracao(bv::config::TChaveConfig{tabela, "", bv::config::TTipoConfig::Texto});
}

} // namespace

// Describes which members LeLinhas fills from the accounts query in Abrir. A member added to the
// struct has to be added here as well, or it keeps its initial value.
const bv::EntityMeta& TLinhaPlanoContaConfiguracao::Meta()
{
  // Registered on the first call and bound by reference, so later calls return the same
  // description without building it again.
  static const bv::EntityMeta& m =
      bv::entity<TLinhaPlanoContaConfiguracao>("uConfiguracaoRegras.TLinhaPlanoContaConfiguracao")
          .prop(BV_MEMBRO(Codplanoconta))
          .prop(BV_MEMBRO(Descicao))
          .build();
  return m;
}

// Gives the till's code from the row the station holds and has the row read again only when that
// code is 0. The result can still be 0 when the second reading finds no till either.
int CodCaixaConfiguracao(bv::pdv::IEstacao& Estacao)
{
  const int cod = Estacao.Caixa().Codcaixa;
  return cod ? cod : Estacao.Caixa(true).Codcaixa;
}

// Keeps the station for later use by the methods, so the station has to outlive this object. No
// query is made or opened until Dataset or Abrir is called.
TConfiguracaoRegras::TConfiguracaoRegras(bv::pdv::IEstacao& Estacao) : estacao_(Estacao) {}

// Written here, where bv::db::Query is a complete type, because destroying the query held by nfce_
// needs its full definition.
TConfiguracaoRegras::~TConfiguracaoRegras() = default;

// Turns a table name from kOpcoes into the query its controls work on. Two names lead to the
// station's rows; any other text gives the NFC-e query, so a mistyped name does not fail here but
// lands in the wrong table.
bv::db::Query& TConfiguracaoRegras::Dataset(const char* tabela)
{
  const QLatin1StringView t(tabela);
  if (t == QLatin1StringView("configuracao")) return LinhaDaTabela(estacao_, bv::config::TTabelaConfig::Configuracao);
  if (t == QLatin1StringView("configuracao2")) return LinhaDaTabela(estacao_, bv::config::TTabelaConfig::Configuracao2);
  // Made on first use and returned closed, still without a connection. ReabreNFCe supplies the
  // connection, so callers that may come first test Active or go through EditaNFCe.
  if (!nfce_) {
    nfce_ = std::make_unique<bv::db::Query>();
    nfce_->SetSQL(QString::fromLatin1(bv::dm1sql::ConfiguracaoNFCe));
    // With cached updates a Post stays in memory until ApplyUpdates. That is what allows Cancelar
    // to take back changes that were already posted.
    nfce_->SetCachedUpdates(true);
  }
  return *nfce_;
}

// Reads the row afresh from the database; edits not applied by then are lost, so GravaNFCe applies
// first. The connection is taken from the station each time, so a connection replaced in the
// meantime is followed.
void TConfiguracaoRegras::ReabreNFCe()
{
  bv::db::Query& q = Dataset("configuracaonfce");
  q.Close();
  q.SetConnection(&estacao_.Conexao());
  q.Open();
}

// Makes sure the NFC-e row is open and being edited, and may be called repeatedly: a row already
// in editing keeps its entries. An empty table is opened but not put into editing, so callers that
// write fields without a row must check for that.
void TConfiguracaoRegras::EditaNFCe()
{
  bv::db::Query& q = Dataset("configuracaonfce");
  if (!q.Active()) ReabreNFCe();
  if (!q.IsEmpty() && q.State() == bv::db::dsBrowse) q.Edit();
}

// Stores the NFC-e row in three steps that depend on their order: Post moves the edit into the
// cache, ApplyUpdates sends the cache to the database, and the reopening shows what was stored.
// The query must be open, which both callers ensure through EditaNFCe. Afterwards the row is in
// browsing, not in editing.
void TConfiguracaoRegras::GravaNFCe()
{
  bv::db::Query& q = Dataset("configuracaonfce");
  // A row in browsing has nothing left to post, but changes posted earlier may still wait in the
  // cache, so ApplyUpdates runs in both cases.
  if (q.State() != bv::db::dsBrowse) q.Post();
  q.ApplyUpdates();
  ReabreNFCe();
  // The till's own copy (the screen's homologation notice) shows what was stored.
  estacao_.RelerConfiguracaoNFCe();
}

// Prepares everything the window shows and returns the stored PIN pad port, which is kept with the
// till and not in the settings rows. Nothing is written to the database by the code here, although
// blank folder settings already have their folders created by the filling at the end.
QString TConfiguracaoRegras::Abrir()
{
  const QString porta = TController_Caixa::GetPortaPinPad(CodCaixaConfiguracao(estacao_), &estacao_.Conexao());
  // The settings are read again before editing starts, so the window begins with the stored values
  // and not with what the station last held.
  TPDV::AtualizaConfiguracao();
  TPDV::EditaConfiguracao();
  // Remembered before the operator can change anything. As the controls work on the station's own
  // row, the earlier values would be gone by the time Confirmar needs them.
  inativoAntes_ = estacao_.Configuracao("pdvexibeprodutoinativo");
  contingenciaAntes_ = estacao_.Configuracao("contingenciaforcada");
  // The data module's chart of accounts, read again.
  bv::db::Query& planos = estacao_.Comando(bv::dm1sql::TComando::ListaPlanoConta);
  planos.Close();
  planos.Open();
  // Emptied first, since the window may be opened again with the same object and the accounts
  // would otherwise be listed twice.
  planosConta_.clear();
  for (const auto& p : bv::LeLinhas<TLinhaPlanoContaConfiguracao>(planos))
    planosConta_.append({p.Codplanoconta, p.Descicao});
  ReabreNFCe();
  // Editing starts before the filling so that the controls can change the row. Whatever is filled
  // in belongs to the same pending edit and goes away with Cancelar.
  EditaNFCe();
  PreencheConfiguracaoNFCePadrao(*nfce_);
  return porta;
}

// Checks the entries, stores them and puts them into effect. False means that something was
// refused and the entries remain as they are for correction. True is also returned when there is
// no database, although nothing has been stored then, so it does not prove that the settings were
// saved.
bool TConfiguracaoRegras::Confirmar(const TDadosConfiguracao& d)
{
  if (!Banco) {
    Mensagem(QStringLiteral("Sem comunicação com o Banco de Dados!"));
    return true;
  }
  // Works on a copy because four of the switches are not taken from the window's data: they are
  // edited in the station's rows and read from there. The values for the three prices and their
  // titles stay as the window passed them.
  TValidacaoConfiguracao v = d.Conf;
  v.ImportarDav = estacao_.Configuracao("importardavretaguarda");
  v.ImportarComanda = estacao_.Configuracao("importarcomandamesabalcao");
  v.EstoqueNegativo = estacao_.Configuracao("estoquenegativo");
  v.BaixaEstoqueAoFinalizar = estacao_.Configuracao("pdvbaixaestoquesomenteaofinalizarvenda");
  // Up to the end of the certificate check nothing has been written or switched, so a refusal
  // leaves no half-done change behind. New checks belong before the first step with an effect.
  if (const QString m = ValidaConfiguracao(v); !m.isEmpty()) {
    Mensagem(m);
    return false;
  }
  // A certificate file whose password was changed in the window must still open.
  bv::db::Query& nfce = Dataset("configuracaonfce");
  // The certificate is tested only when the query is open, has the column and holds bytes in it. A
  // till that uses no certificate file passes without a password.
  if (bv::db::Field* pfx = nfce.Active() ? nfce.FindField(u"certificadopfx") : nullptr;
      pfx && !pfx->IsNull() && !pfx->AsBytes().isEmpty())
    if (const QString m = VerificaCertificadoPFX(pfx->AsBytes(), nfce.FieldByName(u"senhapfx").AsString());
        !m.isEmpty()) {
      Mensagem(m);
      return false;
    }

  // The product list depends on whether inactive products are shown, so it is loaded again when
  // that switch differs from the value kept by Abrir, and left alone otherwise.
  if (estacao_.Configuracao("pdvexibeprodutoinativo") != inativoAntes_) TPDV::AtualizaListaProdutos();
  // Entering is called whenever the switch is on, even if it was on before; leaving is called only
  // when it went from on to off. With the switch off before and after, neither runs, so a
  // contingency that began for another reason is not ended by storing settings.
  const bool contingencia = estacao_.Configuracao("contingenciaforcada");
  if (contingencia)
    TNFCe::EntrarContingencia();
  else if (contingenciaAntes_)
    TNFCe::SairContingencia();
  // An empty printer name leaves the stored one in place, so the choice cannot be cleared from
  // here.
  if (!d.Impressora.isEmpty())
    TFuncoesUteis::GravaIni(QStringLiteral("NFCE"), QStringLiteral("IMPRESSORA"), d.Impressora);
  // The camera settings go into the ini file of this station and not into the database, one entry
  // for each key from Valores. They are therefore not part of what Cancelar takes back.
  for (const auto& [chave, valor] : bv::maint::capturavideo::Valores(d.Captura))
    TFuncoesUteis::GravaIni(QStringLiteral("capturavideo"), chave, valor);
  // Stored first and then read again, so the Configuracao calls further down, such as the one for
  // tefip, see the stored values.
  TPDV::GravaConfiguracao();
  TPDV::AtualizaConfiguracao();
  // Opens the NFC-e query and starts editing if that is not already so, as the lines below write
  // into the row.
  EditaNFCe();
  if (!nfce.IsEmpty()) {
    // A copy count of 0, which is also what a blank field gives, is stored as 1, so at least one
    // copy is printed in contingency.
    if (nfce.FieldByName(u"viascontingencia").AsInteger() == 0) nfce.FieldByName(u"viascontingencia").SetAsInteger(1);
    // Runs a second time because the operator may have blanked a folder or the mail server since
    // the window opened.
    PreencheConfiguracaoNFCePadrao(nfce);
  }
  GravaNFCe();
  // Comes after the row is stored and read again, so that whatever uses the session next starts
  // from the new settings. GravaCertificadoArquivo keeps the same order.
  LiberaNFeSessao();
  const int codcaixa = CodCaixaConfiguracao(estacao_);
  // Stored before TEF is initialised below, so that a start that reads the port from the till
  // finds the new one.
  TController_Caixa::SetPortaPinPad(codcaixa, d.PortaPinPad.trimmed(), &estacao_.Conexao());
  // The window may hand over a step of its own for settings it keeps itself; without one this is
  // skipped. It runs after the database settings were stored.
  if (d.GravaConfiguracoesFormulario) d.GravaConfiguracoesFormulario();
  // TEF is started again only if it is switched on and the port really changed. The station may
  // have no TEF object, hence the test of the pointer.
  if (estacao_.Configuracao("tefip") && ReiniciaTefConfiguracao(true, d.PortaPinPad, old_Porta_PinPad))
    if (const auto tef = estacao_.Tef()) tef->Inicializa();
  // The main logo is one of the options of the window, so the picture on the screen is loaded
  // again from the stored settings.
  TPDV::CarregaLogoPrincipal();
  Mensagem(QStringLiteral("Operação Realizada Com Sucesso!"));
  return true;
}

// Takes back what was edited since the last storing, first in the NFC-e row and then in the
// station's rows. A certificate stored through GravaCertificadoArquivo stays, because it was
// applied at that time.
void TConfiguracaoRegras::Cancelar()
{
  if (!Banco) {
    Mensagem(QStringLiteral("Sem comunicação com o Banco de Dados!"));
    return;
  }
  bv::db::Query& q = Dataset("configuracaonfce");
  // Cancel ends the edit in progress and CancelUpdates then drops what was posted but not applied;
  // neither does the work of the other. Both are skipped for a query that was not opened.
  if (q.Active() && q.State() != bv::db::dsBrowse) q.Cancel();
  if (q.Active()) q.CancelUpdates();
  // Leaves the row freshly read and in browsing. Editing begins again with the next Abrir or
  // EditaNFCe.
  ReabreNFCe();
  TPDV::CancelaConfiguracao();
  // Read again after the cancelling, so the station goes on with the stored values.
  TPDV::AtualizaConfiguracao();
  Mensagem(QStringLiteral("Operação Cancelada Com Sucesso!"));
}

// Tells whether both a certificate file and its password are in the row, without testing that they
// fit together. The answer follows the row as it is being edited, so a password cleared in the
// window counts even before it is stored. A closed query or an empty table gives false.
bool TConfiguracaoRegras::CertificadoArquivoInformado()
{
  bv::db::Query& nfce = Dataset("configuracaonfce");
  if (!nfce.Active() || nfce.IsEmpty()) return false;
  const bv::db::Field* pfx = nfce.FindField(u"certificadopfx");
  const bv::db::Field* senha = nfce.FindField(u"senhapfx");
  return pfx && senha && !pfx->IsNull() && !pfx->AsBytes().isEmpty() && !senha->AsString().isEmpty();
}

// Takes a certificate file chosen by the operator, checks it and stores it at once. False means
// that the password was not given or the file was refused; in both cases the certificate fields
// are unchanged.
bool TConfiguracaoRegras::GravaCertificadoArquivo(const QByteArray& pfx)
{
  EditaNFCe();
  bv::db::Query& q = Dataset("configuracaonfce");
  // A password already in the row is used without asking. If it belongs to a previous file, the
  // check below refuses the new one until the password field is corrected or emptied.
  QString senha = q.FieldByName(u"senhapfx").AsString();
  if (senha.isEmpty() &&
      !TFuncoesUteis::ObterCampo(QStringLiteral("Senha"), QStringLiteral("Informe a Senha Do CERTIFICADO"), senha))
    return false;
  // A file that does not open with its password is refused before anything is stored.
  if (const QString m = VerificaCertificadoPFX(pfx, senha); !m.isEmpty()) {
    Mensagem(m);
    return false;
  }
  q.FieldByName(u"certificadopfx").SetAsBytes(pfx);
  q.FieldByName(u"senhapfx").SetAsString(senha);
  // The row describes one certificate, either by serial number or as a file. Storing a file
  // empties the serial number and its password, so that no leftover of the other way remains
  // beside it.
  q.FieldByName(u"certificadonumerodeserie").SetAsString(QString());
  q.FieldByName(u"senhacertificado").SetAsString(QString());
  // This applies the whole NFC-e row, so other entries pending in it are stored along with the
  // certificate and can no longer be taken back by Cancelar.
  GravaNFCe();
  LiberaNFeSessao();
  // GravaNFCe leaves the row in browsing, while the window is still open and its controls go on
  // changing it, so editing is started again.
  EditaNFCe();
  return true;
}
