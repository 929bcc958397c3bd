/*
 * Configures the module around DBPostgres, the working connection: the constructor gives it its
 * driver, defaults and error handler, then pairs each SQL text above with its query and parameter
 * types. The server, database, password, port and user come later, when PreparaDBPostgres copies
 * them from ZConnection1 before connecting. Ativa then rewrites the condition of
 * QFuncionarioLogado and opens it with QAtivaRegras, while ReabreConfiguracao reopens
 * QConfiguracao and TabEmitente. The queries share this one connection, so ReabreJuntas can send
 * several in one round trip. IdHTTP1 is independent of the database and serves as the template
 * that IdHTTP1Get copies.
 */
#include "frame/dbDMConexao.h"
#include "frame/uPreparaDataset.h"

#include "platform/rtl/Exceptions.h"
#include "frame/uFuncoesUteis.h"

// Null until a module is constructed and again after that module is destroyed, so callers test it
// first, as ConectaAoAlvo does, or go through a check that raises.
TDMConexao* DMConexao = nullptr;

// Stays outside the anonymous namespace because the header exports it; the same holds for the next
// statement.
extern const char* const kSqlQConfiguracaoFormulario =
    "SELECT codconfiguracaoformulario, codfuncionario, formulario, codigoultimaordenacao FROM "
    "configuracaoformulario where codfuncionario =:codfuncionario and formulario =:formulario";

// Keyed by the codconfiguracaoformulario that the statement above selects, plus the list's name,
// so the form's row has to be found first.
extern const char* const kSqlQListasFormulario =
    "SELECT configuracaoformulariolistas, codconfiguracaoformulario, nomelista, lista, "
    "tamanhofonte, ordenacao, negrito FROM configuracaoformulariolistas where "
    "codconfiguracaoformulario =:codconfiguracaoformulario and nomelista =:nomelista";

namespace {

// The joins are inner: an emitter lacking its city, its regime or its vcrtemitente row gives no
// row at all, not one with blanks. There is no condition, so each complete emitter gives a row.
// The country columns and iest are constants, present so that they can be read by name like the
// others.
const char* const kSqlTabEmitente =
    "select e.codemitente, e.codcidade, e.razaosocial, e.nomefantasia, e.responsavel, e.cep, "
    "e.logradouro, e.numero, e.complemento, e.bairro, e.telefone, e.fax, e.celular, e.cnpjcpf, "
    "e.inscricaoestadualrg, e.inscricaomunicipal, e.email, e.site, e.cnaeprimario, "
    "e.cnaesecundario, rg.nomeregime, c.nomecidade, c.uf, c.codigomunicipio, e.codregime, "
    "e.cpfresponsavel, e.cei, 1058 as codpais, 'BRASIL' as nomepais, '' as iest, e.farmacia, "
    "cr.crt, e.industria, e.atividadepreponderante, e.whatsapp from emitente e inner join "
    "vcrtemitente cr on cr.codemitente = e.codemitente inner join cidade c on "
    "c.codcidade=e.codcidade inner join regimetributario rg on rg.codregime=e.codregime";

// As written, this finds an employee by user and password. Ativa removes the condition and puts
// codfuncionario = N in its place, for example codfuncionario = 7, so :usuario and :senha are gone
// from the text after that. The column aliases are the names by which the fields are read.
const char* const kSqlQFuncionarioLogado =
    "select f.codfuncionario, f.codcidade, f.nome as nomefuncionario, f.cpf, f.rg, f.logradouro, "
    "f.numero, f.bairro, f.cep, f.telefone as telefone01, f.celular as telefone02, f.email, "
    "f.datanascimento, f.usuario, f.administrador, "
    "f.restauranteimprimirfechamentoembranco, f.alertacorrecaort FROM funcionario f where f.usuario "
    "= :usuario and f.senha = :senha";

// AtivaRegrasReformaAutomatico edits the row of this query and applies the update, so both flags
// have to stay in the select list.
const char* const kSqlQAtivaRegras =
    "select codconfiguracao,ativourtautomatico,ativaregrasreforma from configuracao2";

// The order by matters: posicao decides which sort field comes first and which ones only break
// ties.
const char* const kSqlQCamposOrdenacao =
    "SELECT codordenacaocampo, codordenacao, campo, caption, decrescente, posicao FROM "
    "ordenacaocampo where codordenacao =:codordenacao order by posicao";

// The eight markers are typed in the constructor; a column added here needs its marker and its
// entry there too.
const char* const kSqlQInsereHistoricoRegistro =
    "INSERT INTO historicoregistro( codfuncionario, datahora, modulo, tabelabanco, codregistro, "
    "sequenciaregistro, informacoes, tipoalteracao) VALUES (:codfuncionario, :datahora, :modulo, "
    ":tabelabanco, :codregistro, :sequenciaregistro, :informacoes, :tipoalteracao);";

const char* const kSqlTabConfiguracaoBackup =
    "select codconfiguracao, horabackup, emailusuariobackup, usuariobackup, senhabackup, "
    "portabackup, hostbackup, emaildestinatariobackup, enviacopiasegurancaporemail, "
    "copiasegurancaautomatica, naoefetuarcopia from configuracao";

const char* const kSqlQCopiaSeguranca =
    "insert into copiadeseguranca (CODUSUARIOLOGADO, MODULO) values (:CODUSUARIOLOGADO, :MODULO);";

const char* const kSqlQDadosPAF = "SELECT VERSAO FROM DADOSPAF";

// There is no where clause, so the value goes to every row of configuracao2; the next statement
// does the same.
const char* const kSqlQModeloCatraca = "UPDATE CONFIGURACAO2 SET modelocatraca=:modelo";

const char* const kSqlQCaminhoCatraca = "update configuracao2 set caminhoarquivocatraca=:caminho";

// An accountant without a matching city gives no row. With SELECT * the result holds CODCIDADE
// twice, with equal values because of the join.
const char* const kSqlQContador = "SELECT * FROM CONTADOR C INNER JOIN CIDADE CI ON C.CODCIDADE=CI.CODCIDADE";
// The two tables are joined without a condition, so the result is one row only while each holds
// exactly one: two rows in either would give two, and an empty one gives none. The prefix shows
// which table owns a setting. Since ativaregrasreforma is among the columns, Ativa reopens this
// query when the tax-reform switch has just been turned on; otherwise it would still show the old
// value.
const char* const kSqlQConfiguracao =
    "select c1.supervisor, c2.retaguardasupervisor, c1.pdvsenhafecharoperador, "
    "c2.retaguardasenhafecharoperador, c1.zerarsuprimentoaofecharoperador, "
    "c2.retaguardazerarsuprimentoaofecharoperador, c1.pdvgravasupsangrialivrocaixa, "
    "c2.retaguardagravasupsangrialivrocaixa, c1.pdvcodplanocontasangria, "
    "c2.retaguardacodplanocontasangria, c1.pdvcodplanocontasuprimento, "
    "c2.retaguardacodplanocontasuprimento, c1.pdvusarsaldolivrocaixasangria, "
    "c2.retaguardausarsaldolivrocaixasangria, c1.suprimentosangriacomsenha, "
    "c2.retaguardasuprimentosangriacomsenha, c1.senhaverificarsaldooperador, "
    "c2.retaguardasenhaverificarsaldooperador, c1.retiradadecaixaobrigatorio, "
    "c2.retaguardaretiradadecaixaobrigatorio, c1.valormaximocaixa, c2.retaguardavalormaximocaixa, "
    "c1.suprimentosangria2vias, c2.retaguardasuprimentosangria2vias, c1.pdvcontasareceber, "
    "c2.restcodplanocontasangria, c2.restcodplanocontasuprimento, c2.restgravasupsangrialivrocaixa, "
    "c1.operadorrestaurante, c2.restsuprimentosangria2vias, c1.pdvlogorelatorio, "
    "c1.linhacupomtroca01, c1.linhacupomtroca02, c1.linhacupomtroca03, c1.naoimprimipromissoriapdv, "
    "c1.pdvexibirlimiteclientepromissoria, c1.pdvexibirsaldodevedorpromissoria, "
    "c1.pdvpromissoriaprazomod02, c1.guiacontroleentrega, c1.pdvperguntaimprimircupom, "
    "c1.pdvperguntaimprimirdiretononao, c1.pdvgerencialtrocosolidario, c1.pdvtouch, "
    "c1.pdvusacartaosenhaadm, c2.retaguardausacartaosenhaadm, c1.pdvprefixocartao, "
    "c2.retaguardalogorelatorio, c1.pdvvisualizarimpressoes, c2.retaguardavisualizarimpressoes, "
    "c1.saircomesc, c1.pdvdatanascimentoclienteobrigatoria, c1.pdvtelefoneclienteobrigatorio, "
    "c2.pdvexibecodfichacliente, c1.pdvdestacarclientebloqueadoaopesquisar, "
    "c2.pdvnaoexibirclientebloqueado, c1.utilizarbaixaestoquerestaurante, c1.restaurante, "
    "c1.utilizabaixaautomaticacomposicao, c1.prodbaixardireto, c1.estoquenegativo, "
    "c1.alertaquantidademaxima, c2.restlogorelatorio, c1.reduziricmsbasepiscofins, "
    "c1.pdvexibirdescontoacrescimoitem, c1.pdvimprimiemumalinha, c1.rel_danfcasasdecimais, "
    "c2.rest_supsang_motivo_obrigatorio, c2.rest_supsang_informa_planoconta, "
    "c2.restvalorsangriazerado, c2.caminhocopiaxmlnfce, c2.senhaadmalterarcadastrobairro, "
    "c2.visualizarimpressaorestaurante, c2.restconferirfechamentobrigatorio, "
    "c2.rest_supsang_informa_cliente, c2.rest_quitar_todas_contas_a_receber_no_suprimento, "
    "c2.modelocatraca, c2.caminhoarquivocatraca, c2.criarcontasareceberaoinformarclientesangria, "
    "c2.pdvfechamentoascegas, c2.conferenciapdv, c2.pdvautoatendimento, "
    "c2.pdvjustificativacancelamentoautoatendimento, c2.pdvpesquisaclientediretonotelefone, "
    "c2.senhaadm_abriroperador, c2.senhaadm_suprimento, c2.senhaadm_verificarsaldo, "
    "c2.senhaadm_fecharoperador, c2.senhaadm_sangria, c2.senhaadm_reimprimirfechamento, "
    "c2.delivery_usar_restaurante, c2.produtosmovimentadosnofechamento, "
    "c2.perguntarimprimircomprovantetef, c2.perguntarcupomdetroca, "
    "c2.pdvpesquisaclientediretononome, c2.bloqueaverificarsaldooperador, "
    "c2.SALVARAPENASCHAVEACESSOXML, c1.salvarelatoriovendaspornfemovimentacao, "
    "c2.perguntarparaatualizar, c2.pdvimprimirguiaentrega, c2.spc_f111_num_proc, "
    "c2.spc_f111_ind_proc, c2.naoexibir_usuario_inativo, c2.naoexibir_vendedor_inativo, "
    "c2.pdv_naoxibir_saldo_caixa_sangria, c2.pdvreceberduasvias, c2.pdvreabrirparcelas, "
    "c2.pdvsaldorestantereciboquitacao, c2.pdv_exibeitens_reciboquitacao, "
    "c2.pdv_motivocancelamentoitemobrigatorio, c2.gerarrelatorioprodutoscanceladosfechamento, "
    "c2.pdv_valorficoaberturacaixa, c2.ativaregrasreforma, c2.rest_plano_de_contas_obrigatorio, "
    "c2.pdv_tempoexibicaoalerta_autoatendimento, c2.pdv_cadastrocliente_campos_facultativo, "
    "c2.corpdv, c2.naoimprimirfechamentooperador, c2.informadataficha, c1.restcancelarmesacomsenha, "
    "c2.naoinformarmotivocancelamentomesa, c1.motivocancelamentoobrigatorio, "
    "c2.restsenhainseriracrescimo, c2.restsenhainserirdesconto, "
    "c2.codformapagamentoutilizadescontoproduto, c2.rest_solicita_nome_pagante, "
    "c2.rest_senhaadmzerarcomissao, c2.rest_informarmotivozerarcomissao, "
    "c2.rest_informarmotivodescontoacrescimo, c2.tocarsomsequenciamentonovoproducaopedido, "
    "c2.logoetiquetamod7oferta from configuracao c1, configuracao2 c2";

} // namespace

using bv::frame::PreparaDataset;

// PreparaDBPostgres creates the module with a bare new and keeps no pointer: the parent QObject
// owns it, and the global assigned below is how other code reaches it.
TDMConexao::TDMConexao(QObject* parent) : QObject(parent)
{
  setObjectName(QStringLiteral("DMConexao"));
  if (!DMConexao) DMConexao = this;
  DBPostgres.SetProviderName(QStringLiteral("postgreSQL"));
  // Port and user are only starting values, since PreparaDBPostgres overwrites both. It leaves the
  // provider name and the specific options alone, so those set here stay in force.
  DBPostgres.SetPort(5432);
  DBPostgres.SetUsername(QStringLiteral("postgres"));
  // PostgreSQL lists this name with the session, for example in pg_stat_activity, which tells this
  // connection from others.
  DBPostgres.SetSpecificOptions({QStringLiteral("postgreSQL.ApplicationName=TaliscopeRetaguarda")});
  // The handler captures this module, so it must not outlive it. ConectaJuntas removes it while
  // its thread connects and then installs an equivalent one; a change here has to be made there as
  // well.
  DBPostgres.SetOnError([this](const std::exception& e) { DBPostgresError(e); });
  IdHTTP1.Redirecionamentos = 15;
  IdHTTP1.Cabecalhos = {{"Accept", "text/html, */*"}, {"User-Agent", "Mozilla/5.0 (compatible; Test)"}};
  // 120000 ms is two minutes.
  IdHTTP1.TempoLimiteMs = 120000;

  using namespace bv::db;
  // Where a parameter list follows, its names must match the markers in the SQL text and its types
  // decide how the values are sent.
  PreparaDataset(TabEmitente, kSqlTabEmitente, true);
  // These two parameters belong to the original condition, before Ativa replaces it.
  PreparaDataset(QFuncionarioLogado, kSqlQFuncionarioLogado, false,
                 {{"usuario", ftString}, {"senha", ftString}});
  PreparaDataset(QConfiguracao, kSqlQConfiguracao, false);
  PreparaDataset(QAtivaRegras, kSqlQAtivaRegras, true);
  PreparaDataset(QConfiguracaoFormulario, kSqlQConfiguracaoFormulario, true,
                 {{"codfuncionario", ftInteger}, {"formulario", ftString}});
  PreparaDataset(QListasFormulario, kSqlQListasFormulario, true,
                 {{"codconfiguracaoformulario", ftInteger}, {"nomelista", ftString}});
  PreparaDataset(QCamposOrdenacao, kSqlQCamposOrdenacao, false, {{"codordenacao", ftInteger}});
  PreparaDataset(QInsereHistoricoRegistro, kSqlQInsereHistoricoRegistro, false,
                 {{"codfuncionario", ftInteger},
                  {"datahora", ftDateTime},
                  {"modulo", ftString},
                  {"tabelabanco", ftString},
                  {"codregistro", ftInteger},
                  {"sequenciaregistro", ftInteger},
                  {"informacoes", ftString},
                  {"tipoalteracao", ftString}});
  PreparaDataset(TabConfiguracaoBackup, kSqlTabConfiguracaoBackup, true);
  // The upper-case names follow the spelling of the markers in this statement.
  PreparaDataset(QCopiaSeguranca, kSqlQCopiaSeguranca, true,
                 {{"CODUSUARIOLOGADO", ftInteger}, {"MODULO", ftString}});
  PreparaDataset(QDadosPAF, kSqlQDadosPAF, false);
  PreparaDataset(QModeloCatraca, kSqlQModeloCatraca, false, {{"modelo", ftString}});
  PreparaDataset(QCaminhoCatraca, kSqlQCaminhoCatraca, false, {{"caminho", ftString}});
  // QExecutaComando and UniQuery1 are given no statement here, so whoever uses them sets the SQL
  // first.
  PreparaDataset(QContador, kSqlQContador, true);
}

TDMConexao::~TDMConexao()
{
  // Members are destroyed after this body has run, the queries first and DBPostgres after them, as
  // it is declared before them. Without this line, an error raised while the connection closes
  // could call a handler on a module already half destroyed.
  DBPostgres.SetOnError(nullptr);
  // An additional module that never became the global must not clear the pointer to the one still
  // in use.
  if (DMConexao == this) DMConexao = nullptr;
}

QByteArray TDMConexao::IdHTTP1Get(const QString& Endereco) const
{
  // Works on a copy, so the method and address of one request do not remain in the shared settings
  // and the function can be const.
  bv::net::RequisicaoHttps req = IdHTTP1;
  req.Metodo = "GET";
  req.Url = Endereco.trimmed();
  const bv::net::RespostaHttps r = bv::net::ExecutaHttps(req);
  // Only 200 passes: even other success codes, such as 204 or 206, raise, so a caller never takes
  // an empty or partial body for the whole file.
  if (r.Status != 200)
    throw bv::Exception(QStringLiteral("o servidor respondeu %1 em %2").arg(r.Status).arg(req.Url));
  return r.Corpo;
}

// Runs as the event of a failing call on DBPostgres and only reports: it neither reconnects nor
// swallows the failure.
void TDMConexao::DBPostgresError(const std::exception& E)
{
  const QString texto = QStringLiteral("Erro de Conexão com o Banco de Dados");
  // Logging comes before the message, so the record exists even if the window cannot be shown, and
  // the screen is captured before the message covers it.
  TFuncoesUteis::RegistraLogSemFalha(QString(), QStringLiteral("Conexao Banco de Dados"),
                                     texto + QStringLiteral("\r\n") + bv::ExceptionMessage(E), true);
  // A failure to show the message ends as a console warning; letting it out would put a window
  // error in the way of the database error being reported.
  try {
    TFuncoesUteis::ExibeMensagem(texto, TAPressioneESC);
  } catch (const std::exception& e) {
    qWarning("%s", qUtf8Printable(bv::ExceptionMessage(e)));
  }
}
