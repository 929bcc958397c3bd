#pragma once
// The shop's settings kept in the columns of its configuration rows (tables configuracao and
// configuracao2). Each is declared once below with its table, column, type and default, and read only
// through its key: a reader takes a TChave, which is made from the column's name while compiling, so a
// name not declared here, or declared with another type than the reader reads, does not compile.
// tests/entities/test_mapeamento.cpp checks every declared key against the schema the program's update
// builds. The key/value settings of the table config are declared in uHelperConfig.h.
#include <string_view>

namespace bv::db {
class Field;
class Query;
} // namespace bv::db

namespace bv::config {

enum class TTabelaConfig { Configuracao, Configuracao2 };
enum class TTipoConfig { Logico, Inteiro, Numero, Texto, Binario };

struct TChaveConfig {
  TTabelaConfig Tabela;
  const char* Nome; // the column, in lower case
  TTipoConfig Tipo;
  // What a reader answers without a row or for a null (Logico: 0 false, 1 true; Texto and Binario: empty).
  double Padrao = 0;
};

namespace chaves {
constexpr auto C1 = TTabelaConfig::Configuracao;
constexpr auto C2 = TTabelaConfig::Configuracao2;
constexpr auto L = TTipoConfig::Logico;
constexpr auto I = TTipoConfig::Inteiro;
constexpr auto N = TTipoConfig::Numero;
constexpr auto T = TTipoConfig::Texto;
constexpr auto B = TTipoConfig::Binario;

// In the order of the names.
inline constexpr TChaveConfig kTodas[] = {
    {C2, "aa_audiopersonalizado_iniciar", T},
    {C2, "aa_segundos_foto_iniciovenda", I, 3},
    {C2, "aa_solicitar_cpf_iniciovenda", L},
    {C2, "aa_solicitar_telefone_iniciovenda", L},
    {C2, "aa_tirar_foto_iniciovenda", L},
    {C1, "abrircupomcodigoitem", L},
    {C1, "abrirgaveta", L},
    {C1, "alertaquantidademaxima", L},
    {C2, "atualizartotalpagamentoportotalprodutos", L},
    {C2, "autoatendimentomodelo2", L},
    {C1, "baixarpedidoimportadolc", L, 1},
    {C1, "balancaintegrada", L},
    {C1, "bkpaofecharpdv", L, 1},
    {C1, "bloqueiavendasemvendedor", L},
    {C1, "cancelamentoitemsenha", L},
    {C1, "cancelamentosenha", L},
    {C2, "capturavideo_habilitado", L},
    {C1, "codformapagamentofp", I},
    {C2, "conferenciapdv", L},
    {C2, "conferenciaprodutosaofecharvenda", L},
    {C1, "contingenciaforcada", L},
    {C2, "criarcontasareceberaoinformarclientesangria", L},
    {C1, "descontoacrescimosenha", L},
    {C1, "descontoacrescitemcomsenha", L},
    {C1, "descontodiretonofechamento", L},
    {C1, "descontomaximovendapdv", N},
    {C1, "estoquenegativo", L},
    {C2, "exibiralertapromocaoporquantidade", L},
    {C1, "exibircodalternativoa", L},
    {C1, "exibircodalternativob", L},
    {C1, "exibircodalternativoc", L},
    {C2, "exibirprecorevendapmzf8pdv", L},
    {C2, "falarpdvtouch", L},
    {C2, "fecharsemprecomopedido", L},
    {C2, "gerarrelatorioprodutoscanceladosfechamento", L},
    {C1, "gravaultimaconfiguracaof8", L},
    {C1, "guiacontroleentrega", L},
    {C2, "guiaproducaopdv", T},
    {C1, "hambientefarmaciapopular", T},
    {C1, "importabalcaomultiplo", L},
    {C1, "importarcomandamesabalcao", L},
    {C1, "importardavretaguarda", L},
    {C2, "importaritempossuieentrada", L},
    {C1, "informavendedorcupomfiscal", L},
    {C1, "inserelivrocaixapedidobalcao", L},
    {C1, "linhacupomtroca01", T},
    {C1, "linhacupomtroca02", T},
    {C1, "linhacupomtroca03", T},
    {C1, "mostrarquantidadevalor", L},
    {C2, "naoexibir_usuario_inativo", L},
    {C2, "naoexibir_vendedor_inativo", L},
    {C1, "naoimprimipromissoriapdv", L},
    {C2, "naoimprimircomprovantetef", L},
    {C2, "naoimprimirfechamentooperador", L},
    {C2, "naoimprimirpedido", L},
    {C2, "naopedirparaatualizarprecocadastro", L},
    {C2, "pdv_adicionais_colunas", I, 3},
    {C2, "pdv_adicionais_linhas", I, 2},
    {C2, "pdv_adicionais_produto", L},
    {C2, "pdv_alerta_atualizacaooffline", I},
    {C2, "pdv_alterar_status_visor", L},
    {C2, "pdv_email_enviarao_finalizarvenda", T},
    {C2, "pdv_exibeitens_reciboquitacao", L},
    {C2, "pdv_motivocancelamentoitemobrigatorio", L},
    {C2, "pdv_naoxibir_saldo_caixa_sangria", L},
    {C2, "pdv_permitetefcontasreceber", L},
    {C2, "pdv_senha_adm_visualizarvendas", L, 1},
    {C2, "pdv_senhaadm_cancelaritem_importado", L, 1},
    {C2, "pdv_senhaadm_clientecrematraso", L},
    {C2, "pdv_tempoexibicaoalerta_autoatendimento", I},
    {C2, "pdv_tempoinatividadecancelarvenda_autoatendimento", I, 3},
    {C2, "pdv_valorficoaberturacaixa", N},
    {C2, "pdvabrirgavetacomsenha", L},
    {C1, "pdvabrirsomenteoperadoraberto", L},
    {C1, "pdvalertaclientebloqueado", T},
    {C1, "pdvalertaclientecompendencia", T},
    {C2, "pdvalertamoleveepagueefetivar", L, 1},
    {C2, "pdvalertapromoleveepague", L, 1},
    {C1, "pdvalertatroco", L},
    {C2, "pdvbaixaestoquesomenteaofinalizarvenda", L},
    {C1, "pdvbalcaoprimeiro", L},
    {C1, "pdvcadastrarclientecpfpdv", L},
    {C2, "pdvcodbalancaelgindt", L},
    {C2, "pdvcodbalancaelgindtcodigo5", L},
    {C1, "pdvcodbarrabalancapreco", L},
    {C1, "pdvcodbarrabalancaseisdigitospreco", L},
    {C1, "pdvcodplanocontasangria", I},
    {C1, "pdvcodplanocontasuprimento", I},
    {C2, "pdvcomandatouchfpcredito", I},
    {C2, "pdvcomandatouchfpdebito", I},
    {C2, "pdvcomandatouchfppix", I},
    {C2, "pdvconfirmaimpressaotef", L},
    {C1, "pdvcontasareceber", L},
    {C1, "pdvdescontoautomatico", L},
    {C1, "pdvdescontoitenspreconormal", L},
    {C1, "pdvdestacarclientebloqueadoaopesquisar", L},
    {C1, "pdvdigitarvalorsemformatacao", L},
    {C2, "pdvemaildestinatario", T},
    {C2, "pdvemailhost", T},
    {C2, "pdvemailpass", T},
    {C2, "pdvemailport", T},
    {C2, "pdvemailssl", L, 1},
    {C2, "pdvemailuser", T},
    {C1, "pdvenviaremailfechamentovenda", L},
    {C2, "pdvenviarfechamentoporemail", L},
    {C2, "pdvexibecodfichacliente", L},
    {C1, "pdvexibeprodutoinativo", L},
    {C1, "pdvexibeqtdeconsultacodigo", L},
    {C2, "pdvexibirclienteobservacaocupom", L},
    {C1, "pdvexibirdisponivelf7", L},
    {C1, "pdvexibirfiltroquantidadef8", L},
    {C1, "pdvexibirlimiteclientepromissoria", L},
    {C1, "pdvexibirsaldodevedorpromissoria", L},
    {C1, "pdvexibirsomentemesasfechadas", L},
    {C2, "pdvf4alterarpreco", L},
    {C2, "pdvfechamentoascegas", L},
    {C1, "pdvfiltroformapagamentopedido", L},
    {C1, "pdvgerencialtrocosolidario", L},
    {C1, "pdvgravasupsangrialivrocaixa", L},
    {C2, "pdvguiaretirada", L},
    {C1, "pdvimportacomandarapida", L},
    {C2, "pdvimportacomandarapidadireto", L},
    {C1, "pdvimportapagamentopedido", L, 1},
    {C1, "pdvimprimirguiacheque", L},
    {C2, "pdvimprimirguiaentrega", L, 1},
    {C1, "pdvimprimirsaldodisponivelcliente", L},
    {C1, "pdvinformacomprovantepos", L},
    {C1, "pdvinformaobservacaof3", L},
    {C2, "pdvinformavaloresproduto", L},
    {C2, "pdvjustificativacancelamentoautoatendimento", T},
    {C1, "pdvlogoprincipal", B},
    {C1, "pdvlogorelatorio", B},
    {C1, "pdvmsgtrocosolidario", T},
    {C2, "pdvnaoexibirclientebloqueado", L},
    {C2, "pdvnaoimportarpagamentocompromissoriapedido", L},
    {C2, "pdvnaopermitirinseriritemmultiplicando", L},
    {C1, "pdvobservacaoextendidapadrao", T},
    {C2, "pdvpedidoduasvidas", L},
    {C1, "pdvperguntaimprimircupom", L},
    {C1, "pdvperguntaimprimirdiretononao", L},
    {C2, "pdvpesquisaclientediretononome", L},
    {C2, "pdvpesquisaclientediretonotelefone", L},
    {C1, "pdvpesquisaf8avancadacodigobarrascomcampo1", L},
    {C1, "pdvprefixocartao", T},
    {C1, "pdvpromissoriaprazomod02", L},
    {C2, "pdvpromocaopagamentovalorporforma", L},
    {C2, "pdvqrcodetefnatela", L},
    {C1, "pdvquantidade4casasdecimais", L},
    {C2, "pdvreabrirparcelas", L},
    {C1, "pdvrecargacelular", L},
    {C2, "pdvreceberduasvias", L, 1},
    {C2, "pdvrelpedido_exibir_acrescimo", L, 1},
    {C2, "pdvrelpedido_exibir_desconto", L, 1},
    {C2, "pdvsaldorestantereciboquitacao", L},
    {C1, "pdvsenhaadmcontasareceber", L},
    {C2, "pdvsolicitaloteaoinserirproduto", L},
    {C1, "pdvsolicitaprecoproduto", L},
    {C1, "pdvsolicitarcpfvenda", L},
    {C1, "pdvsolicitarsenhapesquisaf8", L},
    {C1, "pdvsomentecomercializavel", L},
    {C1, "pdvtavaentrega", N},
    {C2, "pdvtaxaentregaporbairro", L},
    {C1, "pdvtotalizarconsultaf7", L},
    {C1, "pdvtouch", L},
    {C2, "pdvtouchcolunasgrupo", I, 3},
    {C2, "pdvtouchlinhasgrupo", I, 3},
    {C1, "pdvtrocosolidario", L},
    {C1, "pdvusacartaosenhaadm", L},
    {C1, "pdvusarsaldolivrocaixasangria", L},
    {C1, "pdvutilizadescontocodbarras", L},
    {C1, "pdvutilizaobservacaovendaextendida", L},
    {C1, "pdvutilizaprecorevenda", L},
    {C1, "pdvvalorrecebidovazio", L},
    {C1, "pdvvisualizarimpressoes", L},
    {C2, "perguntarcupomdetroca", L},
    {C2, "perguntarimprimircomprovantetef", L},
    {C2, "permitirdescontotransformarpdvpedidonfce", L},
    {C2, "permitirprodutozerado", L},
    {C1, "permitirvencimentoretroativoparcelaresto", L},
    {C1, "pesquisaf8codbarra", L},
    {C2, "produtosmovimentadosnofechamento", L},
    {C1, "rel_algutalogo", I, 100},
    {C1, "rel_larguralogo", I, 200},
    {C2, "rest_quitar_todas_contas_a_receber_no_suprimento", L},
    {C1, "restaurante", L},
    {C1, "restocomdataemissaooriginal", L},
    {C1, "restocomdatavencimentooriginal", L},
    {C1, "retiradadecaixaobrigatorio", L},
    {C1, "saircomesc", L},
    {C1, "sairdosistemacomsenha", L},
    {C2, "senhaadm_abriroperador", L},
    {C2, "senhaadm_fecharoperador", L},
    {C2, "senhaadm_reimprimirfechamento", L},
    {C2, "senhaadm_sangria", L},
    {C2, "senhaadm_suprimento", L},
    {C2, "senhaadm_verificarsaldo", L},
    {C2, "senhaadmalterarcadastrobairro", L},
    {C1, "senhafp", T},
    {C1, "senhaimportaritenspdv", L, 1},
    {C1, "supervisor", L},
    {C1, "suprimentosangria2vias", L},
    {C2, "tef_codigoloja", T},
    {C2, "tef_ip", T},
    {C1, "tefip", L},
    {C2, "tefsmartpos", L},
    {C1, "tipodepesquisaconsultaproduto", L},
    {C1, "tipomesa", L},
    {C1, "trocarcaractereespecialcodigobarra", L},
    {C2, "urldashboard", T},
    {C1, "usuariofp", T},
    {C1, "utilizacodbarraprodimportado", L},
    {C1, "utilizafarmaciapopular", L},
    {C1, "utilizatotaldivididoporpreco", L},
    {C2, "utlizarpermissaovendaaprazoclientepdv", L},
    {C1, "valormaximocaixa", N},
    {C1, "zerarsuprimentoaofecharoperador", L},
};
} // namespace chaves

// Every declared key.
inline constexpr const auto& ChavesConfig = chaves::kTodas;

// Never defined, and not constexpr: a key made from a name that is not declared, or of another type,
// reaches it while compiling and so does not compile.
void ChaveDeConfiguracaoNaoDeclarada();

// A declared key of one of the types Tipos (none: any type), made from its column's name.
template <TTipoConfig... Tipos>
class TChave {
public:
  consteval TChave(const char* nome) : chave_(Procura(nome)) {}
  // A key of a given type serves where any type is read.
  template <TTipoConfig... Outros>
    requires(sizeof...(Tipos) == 0 && sizeof...(Outros) > 0)
  constexpr TChave(const TChave<Outros...>& outra) : chave_(&*outra)
  {
  }
  const TChaveConfig& operator*() const { return *chave_; }
  const TChaveConfig* operator->() const { return chave_; }

private:
  static consteval const TChaveConfig* Procura(std::string_view nome)
  {
    for (const TChaveConfig& c : ChavesConfig)
      if (nome == c.Nome && (sizeof...(Tipos) == 0 || ((c.Tipo == Tipos) || ...))) return &c;
    ChaveDeConfiguracaoNaoDeclarada();
    return nullptr;
  }
  const TChaveConfig* chave_;
};

using TChaveLogica = TChave<TTipoConfig::Logico>;
using TChaveNumerica = TChave<TTipoConfig::Inteiro, TTipoConfig::Numero>;
using TChaveTexto = TChave<TTipoConfig::Texto>;
using TChaveCampo = TChave<>; // any type: the reader answers the field itself

// The key's field in the row open in q (a dataset of the key's table, or a join that selects the column);
// null when q is not open, has no row or does not select the column.
db::Field* Campo(db::Query& q, const TChaveConfig& chave);
// The flag or the number of the row open in q; the key's default for a null and when Campo is null.
bool Logico(db::Query& q, TChaveLogica chave);
double Numero(db::Query& q, TChaveNumerica chave);

} // namespace bv::config
