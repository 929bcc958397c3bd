/*
 * Binds the members of the general settings entity to their columns in two databases, through a
 * single chain of builder calls. Each property joins a member pointer, a property name and a pair
 * of column names, PostgreSQL first and MySQL second, with flags that leave it out of one database
 * or make it a key. Many settings are PostgreSQL only, and a smaller group is read and written on
 * both. The finished description is built on first use and kept for the rest of the run, so the
 * mapping can't vary between connections; what varies is which flags apply.
 */
#include "entities/config/DTO.Configuracao.h"

using namespace bv;

// The member pointers are checked by the compiler, but the property and column names are plain
// text. Renaming a member in the header breaks the build here, while a mistyped column name
// compiles and shows up only when the database is used. Column names follow the spelling of the
// tables, odd ones included, such as ultilizarestoquenegativodispositovos, rel_algutalogo and
// perquisarporreferencia; correcting the text here without changing the table would bind the
// property to a column that isn't there.
const EntityMeta& TConfiguracao::Meta()
{
  // The key depends on the database. On PostgreSQL it is CodConfiguracao, which is auto-increment;
  // on MySQL it is Empresa_id, with no auto-increment flag, so the company has to be set before a
  // row is written. The flag, not the column text, decides whether a setting takes part:
  // AbreMesaRapida names a column for both databases yet carries IgnoreMy, so it is PostgreSQL
  // only, whereas MotivoCancelamentoObrigatorio has two names and no flag and is stored on both.
  // To add a setting, declare the member with a default, add its property at the same position,
  // and give it IgnoreMy if config_empresas has no such column.
  static const EntityMeta& m =
      entity<TConfiguracao>("DTO.Configuracao.TConfiguracao")
          .tabela("configuracao", "config_empresas", "c")
          .prop<&TConfiguracao::Empresa_id>("Empresa_id", campo("empresa_id", "empresa_id"), IgnorePg | PKMy)
          .prop<&TConfiguracao::CodConfiguracao>(
              "CodConfiguracao", campo("codconfiguracao", "codconfiguracao"), IgnoreMy | PKPg | AutoIncPG)
          .prop<&TConfiguracao::Cancelamentotablet>("Cancelamentotablet", campo("cancelamentotablet", ""),
                                                    IgnoreMy)
          .prop<&TConfiguracao::Calculacomissao>("Calculacomissao", campo("calculacomissao", ""), IgnoreMy)
          .prop<&TConfiguracao::Utilizarlocalizacaorestaurante>(
              "Utilizarlocalizacaorestaurante", campo("utilizarlocalizacaorestaurante", ""), IgnoreMy)
          .prop<&TConfiguracao::Localizacaoobrigatoria>("Localizacaoobrigatoria",
                                                        campo("localizacaoobrigatoria", ""), IgnoreMy)
          .prop<&TConfiguracao::Limitelocalizacao>("Limitelocalizacao", campo("limitelocalizacao", ""),
                                                   IgnoreMy)
          .prop<&TConfiguracao::Utilizarentregatablet>("Utilizarentregatablet",
                                                       campo("utilizarentregatablet", ""), IgnoreMy)
          .prop<&TConfiguracao::Perguntaenviaproducao>(
              "Perguntaenviaproducao", campo("perguntaenviaproducao", "perguntaenviaproducao"))
          .prop<&TConfiguracao::Permitegarcomalterarmesa>("Permitegarcomalterarmesa",
                                                          campo("permitegarcomalterarmesa", ""), IgnoreMy)
          .prop<&TConfiguracao::Taxaentrega>("Taxaentrega", campo("taxaentrega", ""), IgnoreMy)
          .prop<&TConfiguracao::Tipomesa>("Tipomesa", campo("tipomesa", ""), IgnoreMy)
          .prop<&TConfiguracao::Informaqtdpessoasmesa>("Informaqtdpessoasmesa",
                                                       campo("informaqtdpessoasmesa", ""), IgnoreMy)
          .prop<&TConfiguracao::Fechamentoautomaticobalcao>("Fechamentoautomaticobalcao",
                                                            campo("fechamentoautomaticobalcao", ""), IgnoreMy)
          .prop<&TConfiguracao::Utilizarmultiplosprecospedidovenda>(
              "Utilizarmultiplosprecospedidovenda",
              campo("utilizarmultiplosprecospedidovenda", "utilizarmultiplosprecospedidovenda"))
          .prop<&TConfiguracao::Alteracaoprecobalcao>("Alteracaoprecobalcao",
                                                      campo("alteracaoprecobalcao", "alteracaoprecobalcao"))
          .prop<&TConfiguracao::Exibirestoquedispositivo>(
              "Exibirestoquedispositivo", campo("exibirestoquedispositivo", "exibirestoquedispositivo"))
          .prop<&TConfiguracao::Clienteporvendedor>("Clienteporvendedor",
                                                    campo("clienteporvendedor", "clienteporvendedor"))
          .prop<&TConfiguracao::Alterarprecoprodutodispositivo>(
              "Alterarprecoprodutodispositivo",
              campo("alterarprecoprodutodispositivo", "alterarprecoprodutodispositivo"))
          .prop<&TConfiguracao::Utilizarvalormaxdescontoporvendedorapppedido>(
              "Utilizarvalormaxdescontoporvendedorapppedido",
              campo("utilizarvalormaxdescontoporvendedorapppedido",
                    "utilizarvalormaxdescontoporvendedorapppedido"))
          .prop<&TConfiguracao::Ultilizarestoquenegativodispositovos>(
              "Ultilizarestoquenegativodispositovos",
              campo("ultilizarestoquenegativodispositovos", "ultilizarestoquenegativodispositovos"))
          .prop<&TConfiguracao::AbreMesaRapida>("AbreMesaRapida", campo("abremesarapida", "abremesarapida"),
                                                IgnoreMy)
          .prop<&TConfiguracao::RestCancelarMesaComSenha>(
              "RestCancelarMesaComSenha", campo("restcancelarmesacomsenha", "restcancelarmesacomsenha"),
              IgnoreMy)
          .prop<&TConfiguracao::MotivoCancelamentoObrigatorio>(
              "MotivoCancelamentoObrigatorio",
              campo("motivocancelamentoobrigatorio", "motivocancelamentoobrigatorio"))
          .prop<&TConfiguracao::ContingenciaForcada>(
              "ContingenciaForcada", campo("contingenciaforcada", "contingenciaforcada"), IgnoreMy)
          .prop<&TConfiguracao::UtilizarBaixaEstoqueRestaurante>(
              "UtilizarBaixaEstoqueRestaurante",
              campo("utilizarbaixaestoquerestaurante", "utilizarbaixaestoquerestaurante"), IgnoreMy)
          .prop<&TConfiguracao::UtilizaBaixaAutomaticaComposicao>(
              "UtilizaBaixaAutomaticaComposicao",
              campo("utilizabaixaautomaticacomposicao", "utilizabaixaautomaticacomposicao"), IgnoreMy)
          .prop<&TConfiguracao::EstoqueNegativo>("EstoqueNegativo",
                                                 campo("estoquenegativo", "estoquenegativo"), IgnoreMy)
          .prop<&TConfiguracao::ProdBaixarDireto>("ProdBaixarDireto",
                                                  campo("prodbaixardireto", "prodbaixardireto"), IgnoreMy)
          .prop<&TConfiguracao::PdvVisualizarImpressoes>(
              "PdvVisualizarImpressoes", campo("pdvvisualizarimpressoes", "pdvvisualizarimpressoes"),
              IgnoreMy)
          .prop<&TConfiguracao::PdvExibirDescontoAcrescimoItem>(
              "PdvExibirDescontoAcrescimoItem", campo("pdvexibirdescontoacrescimoitem", ""), IgnoreMy)
          .prop<&TConfiguracao::PdvImprimiEmUmaLinha>("PdvImprimiEmUmaLinha",
                                                      campo("pdvimprimiemumalinha", ""), IgnoreMy)
          .prop<&TConfiguracao::ReduzirIcmsBasePisCofins>("ReduzirIcmsBasePisCofins",
                                                          campo("reduziricmsbasepiscofins", ""), IgnoreMy)
          .prop<&TConfiguracao::Rel_DanfCasasDecimais>("Rel_DanfCasasDecimais",
                                                       campo("rel_danfcasasdecimais", ""), IgnoreMy)
          .prop<&TConfiguracao::VenderReceitaProduto>("VenderReceitaProduto",
                                                      campo("venderreceitaproduto", ""), IgnoreMy)
          .prop<&TConfiguracao::ComissaoPedido>("ComissaoPedido", campo("comissaopedido", ""), IgnoreMy)
          .prop<&TConfiguracao::ImprimirGuiaCancelamento>("ImprimirGuiaCancelamento",
                                                          campo("imprimirguiacancelamento", ""), IgnoreMy)
          .prop<&TConfiguracao::PermitirLancarItensMesaConta>(
              "PermitirLancarItensMesaConta", campo("permitirlancaritensmesaconta", ""), IgnoreMy)
          .prop<&TConfiguracao::MesaFuncionario>("MesaFuncionario", campo("mesafuncionario", ""), IgnoreMy)
          .prop<&TConfiguracao::GravarObsPedidoComandaMobile>(
              "GravarObsPedidoComandaMobile", campo("gravarobspedidocomandamobile", ""), IgnoreMy)
          .prop<&TConfiguracao::ImprimeGuiaTransfMesa>("ImprimeGuiaTransfMesa",
                                                       campo("imprimeguiatransfmesa", ""), IgnoreMy)
          .prop<&TConfiguracao::TefIp>("TefIp", campo("tefip", ""), IgnoreMy)
          .prop<&TConfiguracao::PdvRecargaCelular>("PdvRecargaCelular", campo("pdvrecargacelular", ""),
                                                   IgnoreMy)
          .prop<&TConfiguracao::CodigoFreteAutomatico>("CodigoFreteAutomatico",
                                                       campo("codigofreteautomatico", ""), IgnoreMy)
          .prop<&TConfiguracao::InformacoesAdicionais>("InformacoesAdicionais",
                                                       campo("informacoesadicionais", ""), IgnoreMy)
          .prop<&TConfiguracao::InformacoesFisco>("InformacoesFisco", campo("informacoesfisco", ""), IgnoreMy)
          .prop<&TConfiguracao::ProdutoAgrupadoTablet>("ProdutoAgrupadoTablet",
                                                       campo("produtoagrupadotablet", ""), IgnoreMy)
          .prop<&TConfiguracao::ExibirCodAlternativoA>(
              "ExibirCodAlternativoA", campo("exibircodalternativoa", "exibircodalternativoa"), IgnoreMy)
          .prop<&TConfiguracao::ExibirCodAlternativoB>(
              "ExibirCodAlternativoB", campo("exibircodalternativob", "exibircodalternativob"), IgnoreMy)
          .prop<&TConfiguracao::ExibirCodAlternativoC>(
              "ExibirCodAlternativoC", campo("exibircodalternativoc", "exibircodalternativoc"), IgnoreMy)
          .prop<&TConfiguracao::PerquisarPorReferencia>(
              "PerquisarPorReferencia", campo("perquisarporreferencia", "perquisarporreferencia"), IgnoreMy)
          .prop<&TConfiguracao::TrocarCaractereEspecialCodigobarra>(
              "TrocarCaractereEspecialCodigobarra",
              campo("trocarcaractereespecialcodigobarra", "trocarcaractereespecialcodigobarra"), IgnoreMy)
          .prop<&TConfiguracao::InsereLivroCaixaPedidoBalcao>(
              "InsereLivroCaixaPedidoBalcao", campo("inserelivrocaixapedidobalcao", ""), IgnoreMy)
          .prop<&TConfiguracao::BaixarPedidoImportadoLc>("BaixarPedidoImportadoLc",
                                                         campo("baixarpedidoimportadolc", ""), IgnoreMy)
          .prop<&TConfiguracao::Rel_largura>("Rel_largura", campo("rel_largura", ""), IgnoreMy)
          .prop<&TConfiguracao::Rel_margemtopo>("Rel_margemtopo", campo("rel_margemtopo", ""), IgnoreMy)
          .prop<&TConfiguracao::Rel_margemfundo>("Rel_margemfundo", campo("rel_margemfundo", ""), IgnoreMy)
          .prop<&TConfiguracao::Rel_margemesquerda>("Rel_margemesquerda", campo("rel_margemesquerda", ""),
                                                    IgnoreMy)
          .prop<&TConfiguracao::Rel_margemdireita>("Rel_margemdireita", campo("rel_margemdireita", ""),
                                                   IgnoreMy)
          .prop<&TConfiguracao::Rel_LarguraLogo>("Rel_LarguraLogo", campo("rel_larguralogo", ""), IgnoreMy)
          .prop<&TConfiguracao::Rel_AlgutaLogo>("Rel_AlgutaLogo", campo("rel_algutalogo", ""), IgnoreMy)
          .prop<&TConfiguracao::SequenciaUnificada>("SequenciaUnificada", campo("sequenciaunificada", ""),
                                                    IgnoreMy)
          .prop<&TConfiguracao::ZerarSequenciaDiaria>("ZerarSequenciaDiaria",
                                                      campo("zerarsequenciadiaria", ""), IgnoreMy)
          .prop<&TConfiguracao::Zerarsequenciadiariabalcao>("Zerarsequenciadiariabalcao",
                                                            campo("zerarsequenciadiariabalcao", ""), IgnoreMy)
          .prop<&TConfiguracao::UtilizarCampo1>("UtilizarCampo1", campo("utilizarcampo1", "utilizarcampo1"))
          .prop<&TConfiguracao::UtilizarCampo2>("UtilizarCampo2", campo("utilizarcampo2", "utilizarcampo2"))
          .prop<&TConfiguracao::NomeCampo1>("NomeCampo1", campo("nomecampo1", "nomecampo1"))
          .prop<&TConfiguracao::NomeCampo2>("NomeCampo2", campo("nomecampo2", "nomecampo2"))
          .prop<&TConfiguracao::PdvUtilizaDescontoCodBarras>(
              "PdvUtilizaDescontoCodBarras",
              campo("pdvutilizadescontocodbarras", "pdvutilizadescontocodbarras"))
          .prop<&TConfiguracao::pdvcodbarrabalancapreco>(
              "pdvcodbarrabalancapreco", campo("pdvcodbarrabalancapreco", "pdvcodbarrabalancapreco"))
          .prop<&TConfiguracao::pdvcodbarrabalancaseisdigitospreco>(
              "pdvcodbarrabalancaseisdigitospreco",
              campo("pdvcodbarrabalancaseisdigitospreco", "pdvcodbarrabalancaseisdigitospreco"))
          .build();
  // Later calls come straight here: a function-local static is initialized once, and C++ makes
  // other threads wait while the first one is still building it. Because the chain doesn't run
  // again, nothing that changes at run time, such as the connection in use, may be consulted
  // inside it.
  return m;
}
