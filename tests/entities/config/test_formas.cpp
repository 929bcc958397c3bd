// The declared shape of the settings entities: kinds, markers and sizes of their properties.
#include "entities/config/DTO.Configuracao.h"
#include "entities/config/DTO.Configuracao2.h"
#include "entities/config/DTO.ConfiguracaoNfce.h"

#include <gtest/gtest.h>
#include <map>

namespace test_formas {

using namespace bv;

namespace {

struct Forma {
  std::map<PropKind, int> tipos;
  int ignoreMy = 0, ignorePg = 0, ambos = 0;
};

Forma FormaDe(const EntityMeta& m)
{
  Forma f;
  for (const auto& p : m.Props) {
    ++f.tipos[p.Kind];
    if (p.IsIgnoreMy()) ++f.ignoreMy;
    if (p.IsIgnorePg()) ++f.ignorePg;
    if (!p.IsIgnoreMy() && !p.IsIgnorePg()) ++f.ambos;
  }
  return f;
}

TEST(Mapeamento, DeclaredShapeOfTheThreeEntities)
{
  const EntityMeta& c1 = TConfiguracao::Meta();
  EXPECT_EQ(c1.QualifiedName(), QStringLiteral("DTO.Configuracao.TConfiguracao"));
  EXPECT_EQ(c1.GetTableName(true, true), QStringLiteral("configuracao c"));
  EXPECT_EQ(c1.GetTableName(false, false), QStringLiteral("config_empresas"));
  ASSERT_EQ(c1.Props.size(), 71u);
  Forma f = FormaDe(c1);
  EXPECT_EQ(f.tipos[PropKind::Boolean], 53);
  EXPECT_EQ(f.tipos[PropKind::Integer], 11);
  EXPECT_EQ(f.tipos[PropKind::String], 5);
  EXPECT_EQ(f.tipos[PropKind::Double], 2);
  EXPECT_EQ(f.ignoreMy, 54);
  EXPECT_EQ(f.ignorePg, 1);
  EXPECT_EQ(f.ambos, 16);
  EXPECT_TRUE(c1.Props[1].IsPKPg() && c1.Props[1].IsAutoIncPG() && c1.Props[1].IsIgnoreMy());
  EXPECT_TRUE(c1.Props[0].IsPKMy() && c1.Props[0].IsIgnorePg());

  const EntityMeta& c2 = TConfiguracao2::Meta();
  EXPECT_EQ(c2.GetTableName(true, true), QStringLiteral("configuracao2"));
  ASSERT_EQ(c2.Props.size(), 166u);
  f = FormaDe(c2);
  EXPECT_EQ(f.tipos[PropKind::Boolean], 102);
  EXPECT_EQ(f.tipos[PropKind::Integer], 31);
  EXPECT_EQ(f.tipos[PropKind::String], 24);
  EXPECT_EQ(f.tipos[PropKind::NullableInteger], 5);
  EXPECT_EQ(f.tipos[PropKind::Double], 2);
  EXPECT_EQ(f.tipos[PropKind::DateTime], 1);
  EXPECT_EQ(f.tipos[PropKind::AnsiString], 1);
  EXPECT_EQ(f.ignoreMy, 89);
  EXPECT_EQ(f.ignorePg, 1);
  EXPECT_EQ(f.ambos, 76);
  EXPECT_TRUE(c2.FindProperty(QStringLiteral("App_Logo_Relatorio"))->IsFotoBytea());
  // The cloud's row is the company's row of the shared table; each dialect has its own key.
  EXPECT_EQ(c2.GetTableName(false, false), QStringLiteral("config_empresas"));
  EXPECT_EQ(c2.Props[0].GetNomeCampoPg(), QStringLiteral("codconfiguracao"));
  EXPECT_TRUE(c2.Props[0].IsPKPg() && c2.Props[0].IsIgnoreMy() && !c2.Props[0].IsPKMy());
  EXPECT_EQ(c2.Props[1].GetNomeCampoMy(), QStringLiteral("empresa_id"));
  EXPECT_TRUE(c2.Props[1].IsPKMy() && c2.Props[1].IsIgnorePg() && !c2.Props[1].IsPKPg());
  // The MySQL column is the PostgreSQL one, except for the four table settings and the one of the
  // app's table exit, which have none; no property turns empty or zero values into nulls.
  for (size_t i = 0; i < c2.Props.size(); ++i) {
    const auto& p = c2.Props[i];
    SCOPED_TRACE(p.Name.toStdString());
    const bool semMy = i == 2 || i == 3 || i == 4 || i == 5 || i == 9;
    EXPECT_EQ(p.GetNomeCampoMy(), semMy ? QString() : p.GetNomeCampoPg());
    if (semMy) EXPECT_TRUE(p.IsIgnoreMy());
    EXPECT_FALSE(p.IsVazioNull() || p.IsDoubleZeroNull() || p.IsBooleanFalseNull() || p.IsAutoIncPG() ||
                 p.IsAutoIncMy() || p.IsFKPg() || p.IsFKMy());
  }

  const EntityMeta& c3 = TConfiguracaoNfce::Meta();
  EXPECT_EQ(c3.GetTableName(true, true), QStringLiteral("configuracaonfce c"));
  ASSERT_EQ(c3.Props.size(), 64u);
  f = FormaDe(c3);
  EXPECT_EQ(f.tipos[PropKind::String], 37);
  EXPECT_EQ(f.tipos[PropKind::Boolean], 21);
  EXPECT_EQ(f.tipos[PropKind::Integer], 6);
  EXPECT_EQ(f.ignoreMy + f.ignorePg, 0);
  const struct {
    const char* prop;
    int tamanho;
  } tamanhos[] = {{"Certificadocaminho", 250},
                  {"Senhacertificado", 30},
                  {"Justificativavendasempagamento", 100},
                  {"Senhapfx", 20},
                  {"TokenApiWhatsApp", 255},
                  {"Danftipo", 0},
                  {"Motivopadraocancelamento", 0},
                  {"CertificadoPfx", 0}};
  for (const auto& t : tamanhos)
    EXPECT_EQ(c3.FindProperty(QString::fromLatin1(t.prop))->GetFormatSize(), t.tamanho) << t.prop;
  EXPECT_TRUE(c3.FindProperty(QStringLiteral("CertificadoPfx"))->IsPfxPg());
  for (const auto& p : c3.Props)
    EXPECT_TRUE(p.GetNomeCampoMy().isEmpty()) << p.Name.toStdString();
}


// The general record, property by property in its declared order: kind, columns of both dialects and
// whether MySQL leaves it out; no other marker but the two keys'.
TEST(Mapeamento, GeneralRecordEveryPropertyInOrder)
{
  constexpr PropKind B = PropKind::Boolean, I = PropKind::Integer, S = PropKind::String, D = PropKind::Double;
  const struct {
    const char* prop;
    PropKind tipo;
    const char* pg;
    const char* my;
    bool ignoreMy;
  } linhas[] = {
      {"Empresa_id", I, "empresa_id", "empresa_id", false},
      {"CodConfiguracao", I, "codconfiguracao", "codconfiguracao", true},
      {"Cancelamentotablet", B, "cancelamentotablet", "", true},
      {"Calculacomissao", B, "calculacomissao", "", true},
      {"Utilizarlocalizacaorestaurante", B, "utilizarlocalizacaorestaurante", "", true},
      {"Localizacaoobrigatoria", B, "localizacaoobrigatoria", "", true},
      {"Limitelocalizacao", I, "limitelocalizacao", "", true},
      {"Utilizarentregatablet", B, "utilizarentregatablet", "", true},
      {"Perguntaenviaproducao", B, "perguntaenviaproducao", "perguntaenviaproducao", false},
      {"Permitegarcomalterarmesa", B, "permitegarcomalterarmesa", "", true},
      {"Taxaentrega", D, "taxaentrega", "", true},
      {"Tipomesa", B, "tipomesa", "", true},
      {"Informaqtdpessoasmesa", B, "informaqtdpessoasmesa", "", true},
      {"Fechamentoautomaticobalcao", B, "fechamentoautomaticobalcao", "", true},
      {"Utilizarmultiplosprecospedidovenda", B, "utilizarmultiplosprecospedidovenda", "utilizarmultiplosprecospedidovenda", false},
      {"Alteracaoprecobalcao", B, "alteracaoprecobalcao", "alteracaoprecobalcao", false},
      {"Exibirestoquedispositivo", B, "exibirestoquedispositivo", "exibirestoquedispositivo", false},
      {"Clienteporvendedor", B, "clienteporvendedor", "clienteporvendedor", false},
      {"Alterarprecoprodutodispositivo", B, "alterarprecoprodutodispositivo", "alterarprecoprodutodispositivo", false},
      {"Utilizarvalormaxdescontoporvendedorapppedido", B, "utilizarvalormaxdescontoporvendedorapppedido", "utilizarvalormaxdescontoporvendedorapppedido", false},
      {"Ultilizarestoquenegativodispositovos", B, "ultilizarestoquenegativodispositovos", "ultilizarestoquenegativodispositovos", false},
      {"AbreMesaRapida", B, "abremesarapida", "abremesarapida", true},
      {"RestCancelarMesaComSenha", B, "restcancelarmesacomsenha", "restcancelarmesacomsenha", true},
      {"MotivoCancelamentoObrigatorio", B, "motivocancelamentoobrigatorio", "motivocancelamentoobrigatorio", false},
      {"ContingenciaForcada", B, "contingenciaforcada", "contingenciaforcada", true},
      {"UtilizarBaixaEstoqueRestaurante", B, "utilizarbaixaestoquerestaurante", "utilizarbaixaestoquerestaurante", true},
      {"UtilizaBaixaAutomaticaComposicao", B, "utilizabaixaautomaticacomposicao", "utilizabaixaautomaticacomposicao", true},
      {"EstoqueNegativo", B, "estoquenegativo", "estoquenegativo", true},
      {"ProdBaixarDireto", B, "prodbaixardireto", "prodbaixardireto", true},
      {"PdvVisualizarImpressoes", B, "pdvvisualizarimpressoes", "pdvvisualizarimpressoes", true},
      {"PdvExibirDescontoAcrescimoItem", B, "pdvexibirdescontoacrescimoitem", "", true},
      {"PdvImprimiEmUmaLinha", B, "pdvimprimiemumalinha", "", true},
      {"ReduzirIcmsBasePisCofins", B, "reduziricmsbasepiscofins", "", true},
      {"Rel_DanfCasasDecimais", I, "rel_danfcasasdecimais", "", true},
      {"VenderReceitaProduto", B, "venderreceitaproduto", "", true},
      {"ComissaoPedido", D, "comissaopedido", "", true},
      {"ImprimirGuiaCancelamento", B, "imprimirguiacancelamento", "", true},
      {"PermitirLancarItensMesaConta", B, "permitirlancaritensmesaconta", "", true},
      {"MesaFuncionario", B, "mesafuncionario", "", true},
      {"GravarObsPedidoComandaMobile", B, "gravarobspedidocomandamobile", "", true},
      {"ImprimeGuiaTransfMesa", B, "imprimeguiatransfmesa", "", true},
      {"TefIp", B, "tefip", "", true},
      {"PdvRecargaCelular", B, "pdvrecargacelular", "", true},
      {"CodigoFreteAutomatico", S, "codigofreteautomatico", "", true},
      {"InformacoesAdicionais", S, "informacoesadicionais", "", true},
      {"InformacoesFisco", S, "informacoesfisco", "", true},
      {"ProdutoAgrupadoTablet", B, "produtoagrupadotablet", "", true},
      {"ExibirCodAlternativoA", B, "exibircodalternativoa", "exibircodalternativoa", true},
      {"ExibirCodAlternativoB", B, "exibircodalternativob", "exibircodalternativob", true},
      {"ExibirCodAlternativoC", B, "exibircodalternativoc", "exibircodalternativoc", true},
      {"PerquisarPorReferencia", B, "perquisarporreferencia", "perquisarporreferencia", true},
      {"TrocarCaractereEspecialCodigobarra", B, "trocarcaractereespecialcodigobarra", "trocarcaractereespecialcodigobarra", true},
      {"InsereLivroCaixaPedidoBalcao", B, "inserelivrocaixapedidobalcao", "", true},
      {"BaixarPedidoImportadoLc", B, "baixarpedidoimportadolc", "", true},
      {"Rel_largura", I, "rel_largura", "", true},
      {"Rel_margemtopo", I, "rel_margemtopo", "", true},
      {"Rel_margemfundo", I, "rel_margemfundo", "", true},
      {"Rel_margemesquerda", I, "rel_margemesquerda", "", true},
      {"Rel_margemdireita", I, "rel_margemdireita", "", true},
      {"Rel_LarguraLogo", I, "rel_larguralogo", "", true},
      {"Rel_AlgutaLogo", I, "rel_algutalogo", "", true},
      {"SequenciaUnificada", B, "sequenciaunificada", "", true},
      {"ZerarSequenciaDiaria", B, "zerarsequenciadiaria", "", true},
      {"Zerarsequenciadiariabalcao", B, "zerarsequenciadiariabalcao", "", true},
      {"UtilizarCampo1", B, "utilizarcampo1", "utilizarcampo1", false},
      {"UtilizarCampo2", B, "utilizarcampo2", "utilizarcampo2", false},
      {"NomeCampo1", S, "nomecampo1", "nomecampo1", false},
      {"NomeCampo2", S, "nomecampo2", "nomecampo2", false},
      {"PdvUtilizaDescontoCodBarras", B, "pdvutilizadescontocodbarras", "pdvutilizadescontocodbarras", false},
      {"pdvcodbarrabalancapreco", B, "pdvcodbarrabalancapreco", "pdvcodbarrabalancapreco", false},
      {"pdvcodbarrabalancaseisdigitospreco", B, "pdvcodbarrabalancaseisdigitospreco", "pdvcodbarrabalancaseisdigitospreco", false},
  };
  const EntityMeta& m = TConfiguracao::Meta();
  ASSERT_EQ(m.Props.size(), std::size(linhas));
  for (size_t i = 0; i < m.Props.size(); ++i) {
    const auto& p = m.Props[i];
    const auto& l = linhas[i];
    SCOPED_TRACE(l.prop);
    EXPECT_EQ(p.Name, QLatin1String(l.prop));
    EXPECT_EQ(p.Kind, l.tipo);
    EXPECT_EQ(p.GetNomeCampoPg(), QLatin1String(l.pg));
    EXPECT_EQ(p.GetNomeCampoMy(), QLatin1String(l.my));
    EXPECT_EQ(p.IsIgnoreMy(), l.ignoreMy);
    EXPECT_EQ(p.IsIgnorePg(), i == 0);
    EXPECT_EQ(p.IsPKMy(), i == 0);
    EXPECT_EQ(p.IsPKPg(), i == 1);
    EXPECT_EQ(p.IsAutoIncPG(), i == 1);
    EXPECT_FALSE(p.IsVazioNull() || p.IsDoubleZeroNull() || p.IsBooleanFalseNull() || p.IsAutoIncMy() ||
                 p.IsFKPg() || p.IsFKMy() || p.IsFotoBytea() || p.GetFormatSize() != 0);
    // No column alias, no JSON name of its own, no join: each column read and written by its own name.
    EXPECT_EQ(p.GetAliasCampo(), QString());
    EXPECT_EQ(p.GetNomeJson(), QLatin1String(l.pg));
    EXPECT_FALSE(p.IsCampoJoin(true) || p.IsCampoJoin(false));
  }
}


// The second record the same way: the picture and the two keys are its only other markers.
TEST(Mapeamento, SecondRecordEveryPropertyInOrder)
{
  constexpr PropKind B = PropKind::Boolean, I = PropKind::Integer, S = PropKind::String, D = PropKind::Double,
                     N = PropKind::NullableInteger, T = PropKind::DateTime, A = PropKind::AnsiString;
  const struct {
    const char* prop;
    PropKind tipo;
    const char* pg;
    const char* my;
    bool ignoreMy;
  } linhas[] = {
      {"CodConfiguracao", I, "codconfiguracao", "codconfiguracao", true},
      {"Empresa_id", I, "empresa_id", "empresa_id", false},
      {"Informarnomeaoabrirmesa", B, "informarnomeaoabrirmesa", "", true},
      {"Restaurantealteratotalmobile", B, "restaurantealteratotalmobile", "", true},
      {"Rest_supsang_motivo_obrigatorio", B, "rest_supsang_motivo_obrigatorio", "", true},
      {"Permitirgarcomjuntarmesa", B, "permitirgarcomjuntarmesa", "", true},
      {"Appprodutocomfoto", B, "appprodutocomfoto", "appprodutocomfoto", false},
      {"Localizacaoficha", B, "localizacaoficha", "localizacaoficha", false},
      {"FicaSomenteQtdPositiva", B, "ficasomenteqtdpositiva", "ficasomenteqtdpositiva", false},
      {"App_naosaidamesaaosalvaritens", B, "app_naosaidamesaaosalvaritens", "", true},
      {"Casasdecimaisquantidadeapp", I, "casasdecimaisquantidadeapp", "casasdecimaisquantidadeapp", false},
      {"AppPedidoExibeOutroseSt", B, "apppedidoexibeoutrosest", "apppedidoexibeoutrosest", false},
      {"AppUsaPedidoContagem", B, "appusapedidocontagem", "appusapedidocontagem", false},
      {"AppExibirEnviarParaSt", B, "appexibirenviarparast", "appexibirenviarparast", false},
      {"AppColetorUsaLeitorManual", B, "appcoletorusaleitormanual", "appcoletorusaleitormanual", false},
      {"AppColetorNaoDigitarQuantidadeAoLerCodigo", B, "appcoletornaodigitarquantidadeaolercodigo", "appcoletornaodigitarquantidadeaolercodigo", false},
      {"App_Logo_Relatorio", A, "app_logo_relatorio", "app_logo_relatorio", true},
      {"AppAlternativoPesquisaNumerica", B, "appalternativopesquisanumerica", "appalternativopesquisanumerica", false},
      {"SegundosExportarImportarApi", I, "segundosexportarimportarapi", "segundosexportarimportarapi", true},
      {"UltimaExportacaoImportacaoApi", T, "ultimaexportacaoimportacaoapi", "ultimaexportacaoimportacaoapi", true},
      {"App_Pedido_Nao_Valida_Preco_Alterado", B, "app_pedido_nao_valida_preco_alterado", "app_pedido_nao_valida_preco_alterado", false},
      {"App_Pedido_Excluir_Ao_Cancelar", B, "app_pedido_excluir_ao_cancelar", "app_pedido_excluir_ao_cancelar", false},
      {"App_Pedido_Permite_Excluir_Nao_Exportado", B, "app_pedido_permite_excluir_nao_exportado", "app_pedido_permite_excluir_nao_exportado", false},
      {"App_Pedido_Permite_Liberar_Para_Importar_Novamente", B, "app_pedido_permite_liberar_para_importar_novamente", "app_pedido_permite_liberar_para_importar_novamente", false},
      {"App_Pedido_Exibir_Marca", B, "app_pedido_exibir_marca", "app_pedido_exibir_marca", false},
      {"App_Pedido_Produto_Com_Foto", B, "app_pedido_produto_com_foto", "app_pedido_produto_com_foto", false},
      {"App_CodModeloserie_Nfe", I, "app_codmodeloserie_nfe", "app_codmodeloserie_nfe", false},
      {"App_Codcaixa", I, "app_codcaixa", "app_codcaixa", false},
      {"Codcaixaintegracao", I, "codcaixaintegracao", "codcaixaintegracao", true},
      {"Integracao_Etapa_Em_Rota", B, "integracao_etapa_em_rota", "integracao_etapa_em_rota", true},
      {"Integracao_Solicitar_Entregador", B, "integracao_solicitar_entregador", "integracao_solicitar_entregador", true},
      {"Integracao_Painel_Refresh_Seg", I, "integracao_painel_refresh_seg", "integracao_painel_refresh_seg", true},
      {"Integracao_Desconto_Como_Pagamento", B, "integracao_desconto_como_pagamento", "integracao_desconto_como_pagamento", true},
      {"Integracao_CodForma_Desconto", I, "integracao_codforma_desconto", "integracao_codforma_desconto", true},
      {"Integracao_Impressao_Local_Integrador", B, "integracao_impressao_local_integrador", "integracao_impressao_local_integrador", true},
      {"Integracao_Impressao_Local_Painel", B, "integracao_impressao_local_painel", "integracao_impressao_local_painel", true},
      {"App_Codcliente_Padrao", I, "app_codcliente_padrao", "app_codcliente_padrao", false},
      {"App_Pedido_Exporta_Fiscal", B, "app_pedido_exporta_fiscal", "app_pedido_exporta_fiscal", false},
      {"App_Pedido_Exibir_Preco", B, "app_pedido_exibir_preco", "app_pedido_exibir_preco", false},
      {"App_Pedido_Exibir_Preco_Revenda", B, "app_pedido_exibir_preco_revenda", "app_pedido_exibir_preco_revenda", false},
      {"App_Pedido_Exibir_Preco_Pmc", B, "app_pedido_exibir_preco_pmc", "app_pedido_exibir_preco_pmc", false},
      {"AppExibirApenasMesapesquisada", B, "appexibirapenasmesapesquisada", "appexibirapenasmesapesquisada", true},
      {"App_Habilita_Cancelar_Mesa", B, "app_habilita_cancelar_mesa", "app_habilita_cancelar_mesa", true},
      {"BaixarEstoquePedidoVenda", B, "baixarestoquepedidovenda", "baixarestoquepedidovenda", true},
      {"CaminhoCopiaXmlNfce", S, "caminhocopiaxmlnfce", "caminhocopiaxmlnfce", true},
      {"PdvEmailEnviaraoFinalizarVenda", S, "pdv_email_enviarao_finalizarvenda", "pdv_email_enviarao_finalizarvenda", true},
      {"IdentificacaoAcrescimo", S, "identificacaoacrescimo", "identificacaoacrescimo", true},
      {"ExibirAlertaPromocaoPorQuantidade", B, "exibiralertapromocaoporquantidade", "exibiralertapromocaoporquantidade", true},
      {"PdvQrCodeTefNaTela", B, "pdvqrcodetefnatela", "pdvqrcodetefnatela", true},
      {"Tef_Codigoloja", S, "tef_codigoloja", "tef_codigoloja", false},
      {"Tef_Ip", S, "tef_ip", "tef_ip", false},
      {"Mp_Token", S, "mp_token", "mp_token", true},
      {"Mp_User_Id", S, "mp_user_id", "mp_user_id", true},
      {"Mp_External_Id", S, "mp_external_id", "mp_external_id", true},
      {"Mp_Loja", S, "mp_loja", "mp_loja", true},
      {"ConferenciaPdv", B, "conferenciapdv", "conferenciapdv", true},
      {"NaoImprimirComprovanteTef", B, "naoimprimircomprovantetef", "naoimprimircomprovantetef", true},
      {"PdvConfirmaImpressaoTef", B, "pdvconfirmaimpressaotef", "pdvconfirmaimpressaotef", true},
      {"PerguntarImprimirComprovanteTef", B, "perguntarimprimircomprovantetef", "perguntarimprimircomprovantetef", true},
      {"GuiaProducaoPdv", S, "guiaproducaopdv", "guiaproducaopdv", true},
      {"PdvGuiaRetirada", B, "pdvguiaretirada", "pdvguiaretirada", true},
      {"App_Pedido_Formapagamento_Inicio", B, "app_pedido_formapagamento_inicio", "app_pedido_formapagamento_inicio", false},
      {"App_Restaurante_NomeAberturaMesa", B, "app_restaurante_nomeaberturamesa", "app_restaurante_nomeaberturamesa", true},
      {"PdvTamanhoFonteProdutoCupom", I, "pdvtamanhofonteprodutocupom", "pdvtamanhofonteprodutocupom", true},
      {"App_Pedido_ExibirCodAlternativo_Rel", B, "app_pedido_exibircodalternativo_rel", "app_pedido_exibircodalternativo_rel", false},
      {"App_Pedido_Exibir_Bonificacao_Item", B, "app_pedido_exibir_bonificacao_item", "app_pedido_exibir_bonificacao_item", false},
      {"FecharSempreComoPedido", B, "fecharsemprecomopedido", "fecharsemprecomopedido", true},
      {"Integracao_Online", I, "integracao_online", "integracao_online", true},
      {"Integracao_Credito", I, "integracao_credito", "integracao_credito", true},
      {"Integracao_Debito", I, "integracao_debito", "integracao_debito", true},
      {"Integracao_Dinheiro", I, "integracao_dinheiro", "integracao_dinheiro", true},
      {"Integracao_Refeicao", I, "integracao_refeicao", "integracao_refeicao", true},
      {"Integracao_Alimentacao", I, "integracao_alimentacao", "integracao_alimentacao", true},
      {"Integracao_Giftcard", I, "integracao_giftcard", "integracao_giftcard", true},
      {"Integracao_Carteiradigital", I, "integracao_carteiradigital", "integracao_carteiradigital", true},
      {"Integracao_Pix", I, "integracao_pix", "integracao_pix", true},
      {"Integracao_Outros", I, "integracao_outros", "integracao_outros", true},
      {"App_ValorMinimoPedido", D, "app_valorminimopedido", "app_valorminimopedido", false},
      {"App_ExportarPedidoAutomaticamente", B, "app_exportarpedidoautomaticamente", "app_exportarpedidoautomaticamente", false},
      {"App_MinutosDestacarMesaUltimoPedido", I, "app_minutosdestacarmesaultimopedido", "app_minutosdestacarmesaultimopedido", true},
      {"App_InformarTelefoneClienteAberturaMesa", B, "app_informartelefoneclienteaberturamesa", "app_informartelefoneclienteaberturamesa", true},
      {"App_PerguntarEtiquetaFundoPreto", B, "app_perguntaretiquetafundopreto", "app_perguntaretiquetafundopreto", true},
      {"app_pastaimagens", S, "app_pastaimagens", "app_pastaimagens", true},
      {"app_terminal_img_aguardando_pdv", S, "app_terminal_img_aguardando_pdv", "app_terminal_img_aguardando_pdv", true},
      {"app_terminal_img_aguardando_pos", S, "app_terminal_img_aguardando_pos", "app_terminal_img_aguardando_pos", true},
      {"app_terminal_img_pagamento_iniciado", S, "app_terminal_img_pagamento_iniciado", "app_terminal_img_pagamento_iniciado", true},
      {"app_cardapiodigital_img_carrossel", S, "app_cardapiodigital_img_carrossel", "app_cardapiodigital_img_carrossel", true},
      {"app_cardapiodigital_obrigarnomecliente", B, "app_cardapiodigital_obrigarnomecliente", "app_cardapiodigital_obrigarnomecliente", true},
      {"app_cardapiodigital_segundosretornoidle", I, "app_cardapiodigital_segundosretornoidle", "app_cardapiodigital_segundosretornoidle", true},
      {"app_cardapiodigital_minutosinatividade", I, "app_cardapiodigital_minutosinatividade", "app_cardapiodigital_minutosinatividade", true},
      {"app_autoatendimento_scan_img_carrossel", S, "app_autoatendimento_scan_img_carrossel", "app_autoatendimento_scan_img_carrossel", false},
      {"app_autoatendimento_touch_img_carrossel", S, "app_autoatendimento_touch_img_carrossel", "app_autoatendimento_touch_img_carrossel", false},
      {"app_autoatendimento_comanda_img_carrossel", S, "app_autoatendimento_comanda_img_carrossel", "app_autoatendimento_comanda_img_carrossel", false},
      {"app_autoatendimento_minutos_inatividade", I, "app_autoatendimento_minutos_inatividade", "app_autoatendimento_minutos_inatividade", false},
      {"app_autoatendimento_segundos_retorno_idle", I, "app_autoatendimento_segundos_retorno_idle", "app_autoatendimento_segundos_retorno_idle", false},
      {"aa_solicitar_cpf_iniciovenda", B, "aa_solicitar_cpf_iniciovenda", "aa_solicitar_cpf_iniciovenda", true},
      {"aa_solicitar_telefone_iniciovenda", B, "aa_solicitar_telefone_iniciovenda", "aa_solicitar_telefone_iniciovenda", true},
      {"aa_tirar_foto_iniciovenda", B, "aa_tirar_foto_iniciovenda", "aa_tirar_foto_iniciovenda", true},
      {"aa_segundos_foto_iniciovenda", I, "aa_segundos_foto_iniciovenda", "aa_segundos_foto_iniciovenda", true},
      {"aa_audiopersonalizado_iniciar", S, "aa_audiopersonalizado_iniciar", "aa_audiopersonalizado_iniciar", true},
      {"capturavideo_habilitado", B, "capturavideo_habilitado", "capturavideo_habilitado", true},
      {"app_terminal_img_aguardadno_pdv", S, "app_terminal_img_aguardadno_pdv", "app_terminal_img_aguardadno_pdv", true},
      {"CashbackValidade", I, "cashbackvalidade", "cashbackvalidade", true},
      {"Cashback_Mesa", B, "cashback_mesa", "cashback_mesa", true},
      {"Cashback_Entrega", B, "cashback_entrega", "cashback_entrega", true},
      {"Cashback_Balcao", B, "cashback_balcao", "cashback_balcao", true},
      {"Cashback_Pdv", B, "cashback_pdv", "cashback_pdv", true},
      {"Cashback_Pedido", B, "cashback_pedido", "cashback_pedido", true},
      {"CashbackPorcentagemMaxima", D, "cashbackporcentagemmaxima", "cashbackporcentagemmaxima", true},
      {"App_Usa_Acrescimofp_Pedido", B, "app_usa_acrescimofp_pedido", "app_usa_acrescimofp_pedido", false},
      {"NaoImportarAcrescimoEntrega", B, "naoimportaracrescimoentrega", "naoimportaracrescimoentrega", true},
      {"App_Pedido_NaoExibirCodigo_Rel", B, "app_pedido_naoexibircodigo_rel", "app_pedido_naoexibircodigo_rel", false},
      {"Rest_QuebrarLinhaObsItens", B, "rest_quebrarlinhaobsitens", "rest_quebrarlinhaobsitens", true},
      {"App_Ficha_IniciaSelecionadoPrimeiroGrupo", B, "app_ficha_iniciaselecionadoprimeirogrupo", "app_ficha_iniciaselecionadoprimeirogrupo", false},
      {"App_ps_Dinheiro", N, "app_ps_dinheiro", "app_ps_dinheiro", true},
      {"App_ps_Credito", N, "app_ps_credito", "app_ps_credito", true},
      {"App_ps_Debito", N, "app_ps_debito", "app_ps_debito", true},
      {"App_ps_Pix", N, "app_ps_pix", "app_ps_pix", true},
      {"app_pedido_sincronizaprodutoiniciopedido", B, "app_pedido_sincronizaprodutoiniciopedido", "app_pedido_sincronizaprodutoiniciopedido", false},
      {"app_pedido_validaquantidade", B, "app_pedido_validaquantidade", "app_pedido_validaquantidade", false},
      {"app_pedido_validaquantidade_antesdeexportarpedido", B, "app_pedido_validaquantidade_antesdeexportarpedido", "app_pedido_validaquantidade_antesdeexportarpedido", false},
      {"App_Horas_Validade_Ficha", I, "app_horas_validade_ficha", "app_horas_validade_ficha", false},
      {"App_Imprimir_QrCode_Fichar", B, "app_imprimir_qrcode_fichar", "app_imprimir_qrcode_fichar", false},
      {"App_Imprimir_QrCode_Ingresso", B, "app_imprimir_qrcode_ingresso", "app_imprimir_qrcode_ingresso", false},
      {"App_PedidoVenda_ExibeObsItem_pdf", B, "app_pedidovenda_exibeobsitem_pdf", "app_pedidovenda_exibeobsitem_pdf", false},
      {"entrega_impressora_promissoria", S, "entrega_impressora_promissoria", "entrega_impressora_promissoria", true},
      {"Pdv_Alerta_Tela_Cheia", B, "pdv_alerta_tela_cheia", "pdv_alerta_tela_cheia", true},
      {"AtivaRegrasReforma", B, "ativaregrasreforma", "ativaregrasreforma", true},
      {"App_Pdv_IniciarGrupoAberto", B, "app_pdv_iniciargrupoaberto", "app_pdv_iniciargrupoaberto", true},
      {"App_Pdv_ImportarComanda", B, "app_pdv_importarcomanda", "app_pdv_importarcomanda", true},
      {"app_pedido_exibirparcelas_abertas_iniciopedido", B, "app_pedido_exibirparcelas_abertas_iniciopedido", "app_pedido_exibirparcelas_abertas_iniciopedido", false},
      {"app_pedido_diasbloquear_parcelasvencidas", I, "app_pedido_diasbloquear_parcelasvencidas", "app_pedido_diasbloquear_parcelasvencidas", false},
      {"app_codformapagamento_destaquedesconto_addprodutopedido", N, "app_codformapagamento_destaquedesconto_addprodutopedido", "app_codformapagamento_destaquedesconto_addprodutopedido", false},
      {"app_pedido_usar_debito_credito", B, "app_pedido_usar_debito_credito", "app_pedido_usar_debito_credito", false},
      {"app_ingresso_solicitaobs", B, "app_ingresso_solicitaobs", "app_ingresso_solicitaobs", false},
      {"app_ingresso_filtrardata_ficha", B, "app_ingresso_filtrardata_ficha", "app_ingresso_filtrardata_ficha", false},
      {"app_ingresso_vender_umaunidade", B, "app_ingresso_vender_umaunidade", "app_ingresso_vender_umaunidade", false},
      {"app_solicita_troca_bobina_apos_cm", I, "app_solicita_troca_bobina_apos_cm", "app_solicita_troca_bobina_apos_cm", false},
      {"app_senhaadm_erroimpressao", B, "app_senhaadm_erroimpressao", "app_senhaadm_erroimpressao", false},
      {"ApiKeyDashboard", S, "apikeydashboard", "apikeydashboard", false},
      {"App_Msitef_Logico", S, "app_msitef_logico", "app_msitef_logico", false},
      {"App_Msitef_Cnpj_Lojista", S, "app_msitef_cnpj_lojista", "app_msitef_cnpj_lojista", false},
      {"tefsmartpos", B, "tefsmartpos", "tefsmartpos", true},
      {"app_fotoproduto_ficha_ingresso", B, "app_fotoproduto_ficha_ingresso", "app_fotoproduto_ficha_ingresso", false},
      {"app_ficha_ingresso_descontoacrescimo_formapagamento", B, "app_ficha_ingresso_descontoacrescimo_formapagamento", "app_ficha_ingresso_descontoacrescimo_formapagamento", false},
      {"app_pagamento_preencher_valor_restante", B, "app_pagamento_preencher_valor_restante", "app_pagamento_preencher_valor_restante", false},
      {"pdvcodbalancaelgindt", B, "pdvcodbalancaelgindt", "pdvcodbalancaelgindt", false},
      {"pdvcodbalancaelgindtcodigo5", B, "pdvcodbalancaelgindtcodigo5", "pdvcodbalancaelgindtcodigo5", false},
      {"app_inserir_item_direto", B, "app_inserir_item_direto", "app_inserir_item_direto", false},
      {"app_pagamento_direto", B, "app_pagamento_direto", "app_pagamento_direto", false},
      {"app_ficha_obsproduto", B, "app_ficha_obsproduto", "app_ficha_obsproduto", false},
      {"app_ficha_imprimir_producao", B, "app_ficha_imprimir_producao", "app_ficha_imprimir_producao", false},
      {"app_fechamento_exibir_recebimentos", B, "app_fechamento_exibir_recebimentos", "app_fechamento_exibir_recebimentos", false},
      {"app_fechamento_exibir_transacoes", B, "app_fechamento_exibir_transacoes", "app_fechamento_exibir_transacoes", false},
      {"app_fechamento_exibir_transacoes_canceladas", B, "app_fechamento_exibir_transacoes_canceladas", "app_fechamento_exibir_transacoes_canceladas", false},
      {"app_fechamento_exibir_totais_ficha", B, "app_fechamento_exibir_totais_ficha", "app_fechamento_exibir_totais_ficha", false},
      {"app_fechamento_exibir_totais_ingresso", B, "app_fechamento_exibir_totais_ingresso", "app_fechamento_exibir_totais_ingresso", false},
      {"app_fechamento_exibir_totais_mesa", B, "app_fechamento_exibir_totais_mesa", "app_fechamento_exibir_totais_mesa", false},
      {"app_fechamento_exibir_totais_pdv", B, "app_fechamento_exibir_totais_pdv", "app_fechamento_exibir_totais_pdv", false},
      {"app_fechamento_exibir_totais_pedido", B, "app_fechamento_exibir_totais_pedido", "app_fechamento_exibir_totais_pedido", false},
      {"app_fechamento_exibir_pagamento_avulso", B, "app_fechamento_exibir_pagamento_avulso", "app_fechamento_exibir_pagamento_avulso", false},
      {"app_fechamento_exibir_produtos", B, "app_fechamento_exibir_produtos", "app_fechamento_exibir_produtos", false},
      {"app_mesa_conta_naoexibir_obsitem", B, "app_mesa_conta_naoexibir_obsitem", "app_mesa_conta_naoexibir_obsitem", true},
      {"app_mesa_pagamento_solicitarpagando", B, "app_mesa_pagamento_solicitarpagando", "app_mesa_pagamento_solicitarpagando", true},
      {"Importaritempossuieentrada", B, "importaritempossuieentrada", "importaritempossuieentrada", true},
      {"Atualizartotalpagamentoportotalprodutos", B, "atualizartotalpagamentoportotalprodutos", "atualizartotalpagamentoportotalprodutos", true},
  };
  const EntityMeta& m = TConfiguracao2::Meta();
  ASSERT_EQ(m.Props.size(), std::size(linhas));
  for (size_t i = 0; i < m.Props.size(); ++i) {
    const auto& p = m.Props[i];
    const auto& l = linhas[i];
    SCOPED_TRACE(l.prop);
    EXPECT_EQ(p.Name, QLatin1String(l.prop));
    EXPECT_EQ(p.Kind, l.tipo);
    EXPECT_EQ(p.GetNomeCampoPg(), QLatin1String(l.pg));
    EXPECT_EQ(p.GetNomeCampoMy(), QLatin1String(l.my));
    EXPECT_EQ(p.IsIgnoreMy(), l.ignoreMy);
    EXPECT_EQ(p.IsIgnorePg(), i == 1);
    EXPECT_EQ(p.IsPKPg(), i == 0);
    EXPECT_EQ(p.IsPKMy(), i == 1);
    // No column alias for either dialect and no JSON name of its own.
    ASSERT_TRUE(p.campo);
    EXPECT_EQ(p.campo->AliasPg + p.campo->AliasMy + p.campo->JsonName, QString());
    EXPECT_EQ(p.IsFotoBytea(), p.Name == u"App_Logo_Relatorio");
    EXPECT_EQ(p.GetFormatSize(), 0);
  }
}

} // namespace

} // namespace test_formas
