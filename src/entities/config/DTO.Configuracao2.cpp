/*
 * Maps a second, larger set of settings that has its own table on PostgreSQL but shares the
 * config_empresas row with TConfiguracao on MySQL. Each property ties a member to a PostgreSQL and
 * a MySQL column name, and flags leave out the ones that MySQL doesn't use. Apart from the company
 * key, the two entities name different columns on MySQL, so each one covers its own part of the
 * same row. The whole description is built on the first request and reused from then on.
 */
#include "entities/config/DTO.Configuracao2.h"

using namespace bv;

// On MySQL this entity and TConfiguracao address the same row by the same Empresa_id, so they
// can't be treated as independent records there: deleting through one removes the settings of the
// other, and inserting through both aims at one key twice. On PostgreSQL the tables are separate
// and those operations don't meet. A column added for MySQL should belong to just one of the two
// entities, or each could overwrite the other's value with an older copy.
const EntityMeta& TConfiguracao2::Meta()
{
  // CodConfiguracao is the PostgreSQL key but has no auto-increment flag, unlike in TConfiguracao,
  // so its value isn't declared as generated. Column text can't be derived from the member name:
  // PdvEmailEnviaraoFinalizarVenda is stored in pdv_email_enviarao_finalizarvenda.
  // app_terminal_img_aguardando_pdv and app_terminal_img_aguardadno_pdv are two properties with
  // two columns, so one can't stand in for the other. App_Logo_Relatorio alone has FotoBytea,
  // besides IgnoreMy, as bytea is PostgreSQL's binary type. Related settings mostly share flags:
  // the Integracao_, Cashback and aa_ groups are PostgreSQL only, while the app_fechamento_ group
  // is on both.
  static const EntityMeta& m =
      entity<TConfiguracao2>("DTO.Configuracao2.TConfiguracao2")
          .tabela("configuracao2", "config_empresas", "")
          .prop<&TConfiguracao2::CodConfiguracao>(
              "CodConfiguracao", campo("codconfiguracao", "codconfiguracao"), IgnoreMy | PKPg)
          .prop<&TConfiguracao2::Empresa_id>("Empresa_id", campo("empresa_id", "empresa_id"), IgnorePg | PKMy)
          .prop<&TConfiguracao2::Informarnomeaoabrirmesa>("Informarnomeaoabrirmesa",
                                                          campo("informarnomeaoabrirmesa", ""), IgnoreMy)
          .prop<&TConfiguracao2::Restaurantealteratotalmobile>(
              "Restaurantealteratotalmobile", campo("restaurantealteratotalmobile", ""), IgnoreMy)
          .prop<&TConfiguracao2::Rest_supsang_motivo_obrigatorio>(
              "Rest_supsang_motivo_obrigatorio", campo("rest_supsang_motivo_obrigatorio", ""), IgnoreMy)
          .prop<&TConfiguracao2::Permitirgarcomjuntarmesa>("Permitirgarcomjuntarmesa",
                                                           campo("permitirgarcomjuntarmesa", ""), IgnoreMy)
          .prop<&TConfiguracao2::Appprodutocomfoto>("Appprodutocomfoto",
                                                    campo("appprodutocomfoto", "appprodutocomfoto"))
          .prop<&TConfiguracao2::Localizacaoficha>("Localizacaoficha",
                                                   campo("localizacaoficha", "localizacaoficha"))
          .prop<&TConfiguracao2::FicaSomenteQtdPositiva>(
              "FicaSomenteQtdPositiva", campo("ficasomenteqtdpositiva", "ficasomenteqtdpositiva"))
          .prop<&TConfiguracao2::App_naosaidamesaaosalvaritens>(
              "App_naosaidamesaaosalvaritens", campo("app_naosaidamesaaosalvaritens", ""), IgnoreMy)
          .prop<&TConfiguracao2::Casasdecimaisquantidadeapp>(
              "Casasdecimaisquantidadeapp", campo("casasdecimaisquantidadeapp", "casasdecimaisquantidadeapp"))
          .prop<&TConfiguracao2::AppPedidoExibeOutroseSt>(
              "AppPedidoExibeOutroseSt", campo("apppedidoexibeoutrosest", "apppedidoexibeoutrosest"))
          .prop<&TConfiguracao2::AppUsaPedidoContagem>("AppUsaPedidoContagem",
                                                       campo("appusapedidocontagem", "appusapedidocontagem"))
          .prop<&TConfiguracao2::AppExibirEnviarParaSt>(
              "AppExibirEnviarParaSt", campo("appexibirenviarparast", "appexibirenviarparast"))
          .prop<&TConfiguracao2::AppColetorUsaLeitorManual>(
              "AppColetorUsaLeitorManual", campo("appcoletorusaleitormanual", "appcoletorusaleitormanual"))
          .prop<&TConfiguracao2::AppColetorNaoDigitarQuantidadeAoLerCodigo>(
              "AppColetorNaoDigitarQuantidadeAoLerCodigo",
              campo("appcoletornaodigitarquantidadeaolercodigo", "appcoletornaodigitarquantidadeaolercodigo"))
          .prop<&TConfiguracao2::App_Logo_Relatorio>(
              "App_Logo_Relatorio", campo("app_logo_relatorio", "app_logo_relatorio"), IgnoreMy | FotoBytea)
          .prop<&TConfiguracao2::AppAlternativoPesquisaNumerica>(
              "AppAlternativoPesquisaNumerica",
              campo("appalternativopesquisanumerica", "appalternativopesquisanumerica"))
          .prop<&TConfiguracao2::SegundosExportarImportarApi>(
              "SegundosExportarImportarApi",
              campo("segundosexportarimportarapi", "segundosexportarimportarapi"), IgnoreMy)
          .prop<&TConfiguracao2::UltimaExportacaoImportacaoApi>(
              "UltimaExportacaoImportacaoApi",
              campo("ultimaexportacaoimportacaoapi", "ultimaexportacaoimportacaoapi"), IgnoreMy)
          .prop<&TConfiguracao2::App_Pedido_Nao_Valida_Preco_Alterado>(
              "App_Pedido_Nao_Valida_Preco_Alterado",
              campo("app_pedido_nao_valida_preco_alterado", "app_pedido_nao_valida_preco_alterado"))
          .prop<&TConfiguracao2::App_Pedido_Excluir_Ao_Cancelar>(
              "App_Pedido_Excluir_Ao_Cancelar",
              campo("app_pedido_excluir_ao_cancelar", "app_pedido_excluir_ao_cancelar"))
          .prop<&TConfiguracao2::App_Pedido_Permite_Excluir_Nao_Exportado>(
              "App_Pedido_Permite_Excluir_Nao_Exportado",
              campo("app_pedido_permite_excluir_nao_exportado", "app_pedido_permite_excluir_nao_exportado"))
          .prop<&TConfiguracao2::App_Pedido_Permite_Liberar_Para_Importar_Novamente>(
              "App_Pedido_Permite_Liberar_Para_Importar_Novamente",
              campo("app_pedido_permite_liberar_para_importar_novamente",
                    "app_pedido_permite_liberar_para_importar_novamente"))
          .prop<&TConfiguracao2::App_Pedido_Exibir_Marca>(
              "App_Pedido_Exibir_Marca", campo("app_pedido_exibir_marca", "app_pedido_exibir_marca"))
          .prop<&TConfiguracao2::App_Pedido_Produto_Com_Foto>(
              "App_Pedido_Produto_Com_Foto",
              campo("app_pedido_produto_com_foto", "app_pedido_produto_com_foto"))
          .prop<&TConfiguracao2::App_CodModeloserie_Nfe>(
              "App_CodModeloserie_Nfe", campo("app_codmodeloserie_nfe", "app_codmodeloserie_nfe"))
          .prop<&TConfiguracao2::App_Codcaixa>("App_Codcaixa", campo("app_codcaixa", "app_codcaixa"))
          .prop<&TConfiguracao2::Codcaixaintegracao>(
              "Codcaixaintegracao", campo("codcaixaintegracao", "codcaixaintegracao"), IgnoreMy)
          .prop<&TConfiguracao2::Integracao_Etapa_Em_Rota>(
              "Integracao_Etapa_Em_Rota", campo("integracao_etapa_em_rota", "integracao_etapa_em_rota"),
              IgnoreMy)
          .prop<&TConfiguracao2::Integracao_Solicitar_Entregador>(
              "Integracao_Solicitar_Entregador",
              campo("integracao_solicitar_entregador", "integracao_solicitar_entregador"), IgnoreMy)
          .prop<&TConfiguracao2::Integracao_Painel_Refresh_Seg>(
              "Integracao_Painel_Refresh_Seg",
              campo("integracao_painel_refresh_seg", "integracao_painel_refresh_seg"), IgnoreMy)
          .prop<&TConfiguracao2::Integracao_Desconto_Como_Pagamento>(
              "Integracao_Desconto_Como_Pagamento",
              campo("integracao_desconto_como_pagamento", "integracao_desconto_como_pagamento"), IgnoreMy)
          .prop<&TConfiguracao2::Integracao_CodForma_Desconto>(
              "Integracao_CodForma_Desconto",
              campo("integracao_codforma_desconto", "integracao_codforma_desconto"), IgnoreMy)
          .prop<&TConfiguracao2::Integracao_Impressao_Local_Integrador>(
              "Integracao_Impressao_Local_Integrador",
              campo("integracao_impressao_local_integrador", "integracao_impressao_local_integrador"),
              IgnoreMy)
          .prop<&TConfiguracao2::Integracao_Impressao_Local_Painel>(
              "Integracao_Impressao_Local_Painel",
              campo("integracao_impressao_local_painel", "integracao_impressao_local_painel"), IgnoreMy)
          .prop<&TConfiguracao2::App_Codcliente_Padrao>(
              "App_Codcliente_Padrao", campo("app_codcliente_padrao", "app_codcliente_padrao"))
          .prop<&TConfiguracao2::App_Pedido_Exporta_Fiscal>(
              "App_Pedido_Exporta_Fiscal", campo("app_pedido_exporta_fiscal", "app_pedido_exporta_fiscal"))
          .prop<&TConfiguracao2::App_Pedido_Exibir_Preco>(
              "App_Pedido_Exibir_Preco", campo("app_pedido_exibir_preco", "app_pedido_exibir_preco"))
          .prop<&TConfiguracao2::App_Pedido_Exibir_Preco_Revenda>(
              "App_Pedido_Exibir_Preco_Revenda",
              campo("app_pedido_exibir_preco_revenda", "app_pedido_exibir_preco_revenda"))
          .prop<&TConfiguracao2::App_Pedido_Exibir_Preco_Pmc>(
              "App_Pedido_Exibir_Preco_Pmc",
              campo("app_pedido_exibir_preco_pmc", "app_pedido_exibir_preco_pmc"))
          .prop<&TConfiguracao2::AppExibirApenasMesapesquisada>(
              "AppExibirApenasMesapesquisada",
              campo("appexibirapenasmesapesquisada", "appexibirapenasmesapesquisada"), IgnoreMy)
          .prop<&TConfiguracao2::App_Habilita_Cancelar_Mesa>(
              "App_Habilita_Cancelar_Mesa", campo("app_habilita_cancelar_mesa", "app_habilita_cancelar_mesa"),
              IgnoreMy)
          .prop<&TConfiguracao2::BaixarEstoquePedidoVenda>(
              "BaixarEstoquePedidoVenda", campo("baixarestoquepedidovenda", "baixarestoquepedidovenda"),
              IgnoreMy)
          .prop<&TConfiguracao2::CaminhoCopiaXmlNfce>(
              "CaminhoCopiaXmlNfce", campo("caminhocopiaxmlnfce", "caminhocopiaxmlnfce"), IgnoreMy)
          .prop<&TConfiguracao2::PdvEmailEnviaraoFinalizarVenda>(
              "PdvEmailEnviaraoFinalizarVenda",
              campo("pdv_email_enviarao_finalizarvenda", "pdv_email_enviarao_finalizarvenda"), IgnoreMy)
          .prop<&TConfiguracao2::IdentificacaoAcrescimo>(
              "IdentificacaoAcrescimo", campo("identificacaoacrescimo", "identificacaoacrescimo"), IgnoreMy)
          .prop<&TConfiguracao2::ExibirAlertaPromocaoPorQuantidade>(
              "ExibirAlertaPromocaoPorQuantidade",
              campo("exibiralertapromocaoporquantidade", "exibiralertapromocaoporquantidade"), IgnoreMy)
          .prop<&TConfiguracao2::PdvQrCodeTefNaTela>(
              "PdvQrCodeTefNaTela", campo("pdvqrcodetefnatela", "pdvqrcodetefnatela"), IgnoreMy)
          .prop<&TConfiguracao2::Tef_Codigoloja>("Tef_Codigoloja", campo("tef_codigoloja", "tef_codigoloja"))
          .prop<&TConfiguracao2::Tef_Ip>("Tef_Ip", campo("tef_ip", "tef_ip"))
          .prop<&TConfiguracao2::Mp_Token>("Mp_Token", campo("mp_token", "mp_token"), IgnoreMy)
          .prop<&TConfiguracao2::Mp_User_Id>("Mp_User_Id", campo("mp_user_id", "mp_user_id"), IgnoreMy)
          .prop<&TConfiguracao2::Mp_External_Id>("Mp_External_Id", campo("mp_external_id", "mp_external_id"),
                                                 IgnoreMy)
          .prop<&TConfiguracao2::Mp_Loja>("Mp_Loja", campo("mp_loja", "mp_loja"), IgnoreMy)
          .prop<&TConfiguracao2::ConferenciaPdv>("ConferenciaPdv", campo("conferenciapdv", "conferenciapdv"),
                                                 IgnoreMy)
          .prop<&TConfiguracao2::NaoImprimirComprovanteTef>(
              "NaoImprimirComprovanteTef", campo("naoimprimircomprovantetef", "naoimprimircomprovantetef"),
              IgnoreMy)
          .prop<&TConfiguracao2::PdvConfirmaImpressaoTef>(
              "PdvConfirmaImpressaoTef", campo("pdvconfirmaimpressaotef", "pdvconfirmaimpressaotef"),
              IgnoreMy)
          .prop<&TConfiguracao2::PerguntarImprimirComprovanteTef>(
              "PerguntarImprimirComprovanteTef",
              campo("perguntarimprimircomprovantetef", "perguntarimprimircomprovantetef"), IgnoreMy)
          .prop<&TConfiguracao2::GuiaProducaoPdv>("GuiaProducaoPdv",
                                                  campo("guiaproducaopdv", "guiaproducaopdv"), IgnoreMy)
          .prop<&TConfiguracao2::PdvGuiaRetirada>("PdvGuiaRetirada",
                                                  campo("pdvguiaretirada", "pdvguiaretirada"), IgnoreMy)
          .prop<&TConfiguracao2::App_Pedido_Formapagamento_Inicio>(
              "App_Pedido_Formapagamento_Inicio",
              campo("app_pedido_formapagamento_inicio", "app_pedido_formapagamento_inicio"))
          .prop<&TConfiguracao2::App_Restaurante_NomeAberturaMesa>(
              "App_Restaurante_NomeAberturaMesa",
              campo("app_restaurante_nomeaberturamesa", "app_restaurante_nomeaberturamesa"), IgnoreMy)
          .prop<&TConfiguracao2::PdvTamanhoFonteProdutoCupom>(
              "PdvTamanhoFonteProdutoCupom",
              campo("pdvtamanhofonteprodutocupom", "pdvtamanhofonteprodutocupom"), IgnoreMy)
          .prop<&TConfiguracao2::App_Pedido_ExibirCodAlternativo_Rel>(
              "App_Pedido_ExibirCodAlternativo_Rel",
              campo("app_pedido_exibircodalternativo_rel", "app_pedido_exibircodalternativo_rel"))
          .prop<&TConfiguracao2::App_Pedido_Exibir_Bonificacao_Item>(
              "App_Pedido_Exibir_Bonificacao_Item",
              campo("app_pedido_exibir_bonificacao_item", "app_pedido_exibir_bonificacao_item"))
          .prop<&TConfiguracao2::FecharSempreComoPedido>(
              "FecharSempreComoPedido", campo("fecharsemprecomopedido", "fecharsemprecomopedido"), IgnoreMy)
          .prop<&TConfiguracao2::Integracao_Online>("Integracao_Online",
                                                    campo("integracao_online", "integracao_online"), IgnoreMy)
          .prop<&TConfiguracao2::Integracao_Credito>(
              "Integracao_Credito", campo("integracao_credito", "integracao_credito"), IgnoreMy)
          .prop<&TConfiguracao2::Integracao_Debito>("Integracao_Debito",
                                                    campo("integracao_debito", "integracao_debito"), IgnoreMy)
          .prop<&TConfiguracao2::Integracao_Dinheiro>(
              "Integracao_Dinheiro", campo("integracao_dinheiro", "integracao_dinheiro"), IgnoreMy)
          .prop<&TConfiguracao2::Integracao_Refeicao>(
              "Integracao_Refeicao", campo("integracao_refeicao", "integracao_refeicao"), IgnoreMy)
          .prop<&TConfiguracao2::Integracao_Alimentacao>(
              "Integracao_Alimentacao", campo("integracao_alimentacao", "integracao_alimentacao"), IgnoreMy)
          .prop<&TConfiguracao2::Integracao_Giftcard>(
              "Integracao_Giftcard", campo("integracao_giftcard", "integracao_giftcard"), IgnoreMy)
          .prop<&TConfiguracao2::Integracao_Carteiradigital>(
              "Integracao_Carteiradigital", campo("integracao_carteiradigital", "integracao_carteiradigital"),
              IgnoreMy)
          .prop<&TConfiguracao2::Integracao_Pix>("Integracao_Pix", campo("integracao_pix", "integracao_pix"),
                                                 IgnoreMy)
          .prop<&TConfiguracao2::Integracao_Outros>("Integracao_Outros",
                                                    campo("integracao_outros", "integracao_outros"), IgnoreMy)
          .prop<&TConfiguracao2::App_ValorMinimoPedido>(
              "App_ValorMinimoPedido", campo("app_valorminimopedido", "app_valorminimopedido"))
          .prop<&TConfiguracao2::App_ExportarPedidoAutomaticamente>(
              "App_ExportarPedidoAutomaticamente",
              campo("app_exportarpedidoautomaticamente", "app_exportarpedidoautomaticamente"))
          .prop<&TConfiguracao2::App_MinutosDestacarMesaUltimoPedido>(
              "App_MinutosDestacarMesaUltimoPedido",
              campo("app_minutosdestacarmesaultimopedido", "app_minutosdestacarmesaultimopedido"), IgnoreMy)
          .prop<&TConfiguracao2::App_InformarTelefoneClienteAberturaMesa>(
              "App_InformarTelefoneClienteAberturaMesa",
              campo("app_informartelefoneclienteaberturamesa", "app_informartelefoneclienteaberturamesa"),
              IgnoreMy)
          .prop<&TConfiguracao2::App_PerguntarEtiquetaFundoPreto>(
              "App_PerguntarEtiquetaFundoPreto",
              campo("app_perguntaretiquetafundopreto", "app_perguntaretiquetafundopreto"), IgnoreMy)
          .prop<&TConfiguracao2::app_pastaimagens>("app_pastaimagens",
                                                   campo("app_pastaimagens", "app_pastaimagens"), IgnoreMy)
          .prop<&TConfiguracao2::app_terminal_img_aguardando_pdv>(
              "app_terminal_img_aguardando_pdv",
              campo("app_terminal_img_aguardando_pdv", "app_terminal_img_aguardando_pdv"), IgnoreMy)
          .prop<&TConfiguracao2::app_terminal_img_aguardando_pos>(
              "app_terminal_img_aguardando_pos",
              campo("app_terminal_img_aguardando_pos", "app_terminal_img_aguardando_pos"), IgnoreMy)
          .prop<&TConfiguracao2::app_terminal_img_pagamento_iniciado>(
              "app_terminal_img_pagamento_iniciado",
              campo("app_terminal_img_pagamento_iniciado", "app_terminal_img_pagamento_iniciado"), IgnoreMy)
          .prop<&TConfiguracao2::app_cardapiodigital_img_carrossel>(
              "app_cardapiodigital_img_carrossel",
              campo("app_cardapiodigital_img_carrossel", "app_cardapiodigital_img_carrossel"), IgnoreMy)
          .prop<&TConfiguracao2::app_cardapiodigital_obrigarnomecliente>(
              "app_cardapiodigital_obrigarnomecliente",
              campo("app_cardapiodigital_obrigarnomecliente", "app_cardapiodigital_obrigarnomecliente"),
              IgnoreMy)
          .prop<&TConfiguracao2::app_cardapiodigital_segundosretornoidle>(
              "app_cardapiodigital_segundosretornoidle",
              campo("app_cardapiodigital_segundosretornoidle", "app_cardapiodigital_segundosretornoidle"),
              IgnoreMy)
          .prop<&TConfiguracao2::app_cardapiodigital_minutosinatividade>(
              "app_cardapiodigital_minutosinatividade",
              campo("app_cardapiodigital_minutosinatividade", "app_cardapiodigital_minutosinatividade"),
              IgnoreMy)
          .prop<&TConfiguracao2::app_autoatendimento_scan_img_carrossel>(
              "app_autoatendimento_scan_img_carrossel",
              campo("app_autoatendimento_scan_img_carrossel", "app_autoatendimento_scan_img_carrossel"))
          .prop<&TConfiguracao2::app_autoatendimento_touch_img_carrossel>(
              "app_autoatendimento_touch_img_carrossel",
              campo("app_autoatendimento_touch_img_carrossel", "app_autoatendimento_touch_img_carrossel"))
          .prop<&TConfiguracao2::app_autoatendimento_comanda_img_carrossel>(
              "app_autoatendimento_comanda_img_carrossel",
              campo("app_autoatendimento_comanda_img_carrossel", "app_autoatendimento_comanda_img_carrossel"))
          .prop<&TConfiguracao2::app_autoatendimento_minutos_inatividade>(
              "app_autoatendimento_minutos_inatividade",
              campo("app_autoatendimento_minutos_inatividade", "app_autoatendimento_minutos_inatividade"))
          .prop<&TConfiguracao2::app_autoatendimento_segundos_retorno_idle>(
              "app_autoatendimento_segundos_retorno_idle",
              campo("app_autoatendimento_segundos_retorno_idle", "app_autoatendimento_segundos_retorno_idle"))
          .prop<&TConfiguracao2::aa_solicitar_cpf_iniciovenda>(
              "aa_solicitar_cpf_iniciovenda",
              campo("aa_solicitar_cpf_iniciovenda", "aa_solicitar_cpf_iniciovenda"), IgnoreMy)
          .prop<&TConfiguracao2::aa_solicitar_telefone_iniciovenda>(
              "aa_solicitar_telefone_iniciovenda",
              campo("aa_solicitar_telefone_iniciovenda", "aa_solicitar_telefone_iniciovenda"), IgnoreMy)
          .prop<&TConfiguracao2::aa_tirar_foto_iniciovenda>(
              "aa_tirar_foto_iniciovenda", campo("aa_tirar_foto_iniciovenda", "aa_tirar_foto_iniciovenda"),
              IgnoreMy)
          .prop<&TConfiguracao2::aa_segundos_foto_iniciovenda>(
              "aa_segundos_foto_iniciovenda",
              campo("aa_segundos_foto_iniciovenda", "aa_segundos_foto_iniciovenda"), IgnoreMy)
          .prop<&TConfiguracao2::aa_audiopersonalizado_iniciar>(
              "aa_audiopersonalizado_iniciar",
              campo("aa_audiopersonalizado_iniciar", "aa_audiopersonalizado_iniciar"), IgnoreMy)
          .prop<&TConfiguracao2::capturavideo_habilitado>(
              "capturavideo_habilitado", campo("capturavideo_habilitado", "capturavideo_habilitado"),
              IgnoreMy)
          .prop<&TConfiguracao2::app_terminal_img_aguardadno_pdv>(
              "app_terminal_img_aguardadno_pdv",
              campo("app_terminal_img_aguardadno_pdv", "app_terminal_img_aguardadno_pdv"), IgnoreMy)
          .prop<&TConfiguracao2::CashbackValidade>("CashbackValidade",
                                                   campo("cashbackvalidade", "cashbackvalidade"), IgnoreMy)
          .prop<&TConfiguracao2::Cashback_Mesa>("Cashback_Mesa", campo("cashback_mesa", "cashback_mesa"),
                                                IgnoreMy)
          .prop<&TConfiguracao2::Cashback_Entrega>("Cashback_Entrega",
                                                   campo("cashback_entrega", "cashback_entrega"), IgnoreMy)
          .prop<&TConfiguracao2::Cashback_Balcao>("Cashback_Balcao",
                                                  campo("cashback_balcao", "cashback_balcao"), IgnoreMy)
          .prop<&TConfiguracao2::Cashback_Pdv>("Cashback_Pdv", campo("cashback_pdv", "cashback_pdv"),
                                               IgnoreMy)
          .prop<&TConfiguracao2::Cashback_Pedido>("Cashback_Pedido",
                                                  campo("cashback_pedido", "cashback_pedido"), IgnoreMy)
          .prop<&TConfiguracao2::CashbackPorcentagemMaxima>(
              "CashbackPorcentagemMaxima", campo("cashbackporcentagemmaxima", "cashbackporcentagemmaxima"),
              IgnoreMy)
          .prop<&TConfiguracao2::App_Usa_Acrescimofp_Pedido>(
              "App_Usa_Acrescimofp_Pedido", campo("app_usa_acrescimofp_pedido", "app_usa_acrescimofp_pedido"))
          .prop<&TConfiguracao2::NaoImportarAcrescimoEntrega>(
              "NaoImportarAcrescimoEntrega",
              campo("naoimportaracrescimoentrega", "naoimportaracrescimoentrega"), IgnoreMy)
          .prop<&TConfiguracao2::App_Pedido_NaoExibirCodigo_Rel>(
              "App_Pedido_NaoExibirCodigo_Rel",
              campo("app_pedido_naoexibircodigo_rel", "app_pedido_naoexibircodigo_rel"))
          .prop<&TConfiguracao2::Rest_QuebrarLinhaObsItens>(
              "Rest_QuebrarLinhaObsItens", campo("rest_quebrarlinhaobsitens", "rest_quebrarlinhaobsitens"),
              IgnoreMy)
          .prop<&TConfiguracao2::App_Ficha_IniciaSelecionadoPrimeiroGrupo>(
              "App_Ficha_IniciaSelecionadoPrimeiroGrupo",
              campo("app_ficha_iniciaselecionadoprimeirogrupo", "app_ficha_iniciaselecionadoprimeirogrupo"))
          .prop<&TConfiguracao2::App_ps_Dinheiro>("App_ps_Dinheiro",
                                                  campo("app_ps_dinheiro", "app_ps_dinheiro"), IgnoreMy)
          .prop<&TConfiguracao2::App_ps_Credito>("App_ps_Credito", campo("app_ps_credito", "app_ps_credito"),
                                                 IgnoreMy)
          .prop<&TConfiguracao2::App_ps_Debito>("App_ps_Debito", campo("app_ps_debito", "app_ps_debito"),
                                                IgnoreMy)
          .prop<&TConfiguracao2::App_ps_Pix>("App_ps_Pix", campo("app_ps_pix", "app_ps_pix"), IgnoreMy)
          .prop<&TConfiguracao2::app_pedido_sincronizaprodutoiniciopedido>(
              "app_pedido_sincronizaprodutoiniciopedido",
              campo("app_pedido_sincronizaprodutoiniciopedido", "app_pedido_sincronizaprodutoiniciopedido"))
          .prop<&TConfiguracao2::app_pedido_validaquantidade>(
              "app_pedido_validaquantidade",
              campo("app_pedido_validaquantidade", "app_pedido_validaquantidade"))
          .prop<&TConfiguracao2::app_pedido_validaquantidade_antesdeexportarpedido>(
              "app_pedido_validaquantidade_antesdeexportarpedido",
              campo("app_pedido_validaquantidade_antesdeexportarpedido",
                    "app_pedido_validaquantidade_antesdeexportarpedido"))
          .prop<&TConfiguracao2::App_Horas_Validade_Ficha>(
              "App_Horas_Validade_Ficha", campo("app_horas_validade_ficha", "app_horas_validade_ficha"))
          .prop<&TConfiguracao2::App_Imprimir_QrCode_Fichar>(
              "App_Imprimir_QrCode_Fichar", campo("app_imprimir_qrcode_fichar", "app_imprimir_qrcode_fichar"))
          .prop<&TConfiguracao2::App_Imprimir_QrCode_Ingresso>(
              "App_Imprimir_QrCode_Ingresso",
              campo("app_imprimir_qrcode_ingresso", "app_imprimir_qrcode_ingresso"))
          .prop<&TConfiguracao2::App_PedidoVenda_ExibeObsItem_pdf>(
              "App_PedidoVenda_ExibeObsItem_pdf",
              campo("app_pedidovenda_exibeobsitem_pdf", "app_pedidovenda_exibeobsitem_pdf"))
          .prop<&TConfiguracao2::entrega_impressora_promissoria>(
              "entrega_impressora_promissoria",
              campo("entrega_impressora_promissoria", "entrega_impressora_promissoria"), IgnoreMy)
          .prop<&TConfiguracao2::Pdv_Alerta_Tela_Cheia>(
              "Pdv_Alerta_Tela_Cheia", campo("pdv_alerta_tela_cheia", "pdv_alerta_tela_cheia"), IgnoreMy)
          .prop<&TConfiguracao2::AtivaRegrasReforma>(
              "AtivaRegrasReforma", campo("ativaregrasreforma", "ativaregrasreforma"), IgnoreMy)
          .prop<&TConfiguracao2::App_Pdv_IniciarGrupoAberto>(
              "App_Pdv_IniciarGrupoAberto", campo("app_pdv_iniciargrupoaberto", "app_pdv_iniciargrupoaberto"),
              IgnoreMy)
          .prop<&TConfiguracao2::App_Pdv_ImportarComanda>(
              "App_Pdv_ImportarComanda", campo("app_pdv_importarcomanda", "app_pdv_importarcomanda"),
              IgnoreMy)
          .prop<&TConfiguracao2::app_pedido_exibirparcelas_abertas_iniciopedido>(
              "app_pedido_exibirparcelas_abertas_iniciopedido",
              campo("app_pedido_exibirparcelas_abertas_iniciopedido",
                    "app_pedido_exibirparcelas_abertas_iniciopedido"))
          .prop<&TConfiguracao2::app_pedido_diasbloquear_parcelasvencidas>(
              "app_pedido_diasbloquear_parcelasvencidas",
              campo("app_pedido_diasbloquear_parcelasvencidas", "app_pedido_diasbloquear_parcelasvencidas"))
          .prop<&TConfiguracao2::app_codformapagamento_destaquedesconto_addprodutopedido>(
              "app_codformapagamento_destaquedesconto_addprodutopedido",
              campo("app_codformapagamento_destaquedesconto_addprodutopedido",
                    "app_codformapagamento_destaquedesconto_addprodutopedido"))
          .prop<&TConfiguracao2::app_pedido_usar_debito_credito>(
              "app_pedido_usar_debito_credito",
              campo("app_pedido_usar_debito_credito", "app_pedido_usar_debito_credito"))
          .prop<&TConfiguracao2::app_ingresso_solicitaobs>(
              "app_ingresso_solicitaobs", campo("app_ingresso_solicitaobs", "app_ingresso_solicitaobs"))
          .prop<&TConfiguracao2::app_ingresso_filtrardata_ficha>(
              "app_ingresso_filtrardata_ficha",
              campo("app_ingresso_filtrardata_ficha", "app_ingresso_filtrardata_ficha"))
          .prop<&TConfiguracao2::app_ingresso_vender_umaunidade>(
              "app_ingresso_vender_umaunidade",
              campo("app_ingresso_vender_umaunidade", "app_ingresso_vender_umaunidade"))
          .prop<&TConfiguracao2::app_solicita_troca_bobina_apos_cm>(
              "app_solicita_troca_bobina_apos_cm",
              campo("app_solicita_troca_bobina_apos_cm", "app_solicita_troca_bobina_apos_cm"))
          .prop<&TConfiguracao2::app_senhaadm_erroimpressao>(
              "app_senhaadm_erroimpressao", campo("app_senhaadm_erroimpressao", "app_senhaadm_erroimpressao"))
          .prop<&TConfiguracao2::ApiKeyDashboard>("ApiKeyDashboard",
                                                  campo("apikeydashboard", "apikeydashboard"))
          .prop<&TConfiguracao2::App_Msitef_Logico>("App_Msitef_Logico",
                                                    campo("app_msitef_logico", "app_msitef_logico"))
          .prop<&TConfiguracao2::App_Msitef_Cnpj_Lojista>(
              "App_Msitef_Cnpj_Lojista", campo("app_msitef_cnpj_lojista", "app_msitef_cnpj_lojista"))
          .prop<&TConfiguracao2::tefsmartpos>("tefsmartpos", campo("tefsmartpos", "tefsmartpos"), IgnoreMy)
          .prop<&TConfiguracao2::app_fotoproduto_ficha_ingresso>(
              "app_fotoproduto_ficha_ingresso",
              campo("app_fotoproduto_ficha_ingresso", "app_fotoproduto_ficha_ingresso"))
          .prop<&TConfiguracao2::app_ficha_ingresso_descontoacrescimo_formapagamento>(
              "app_ficha_ingresso_descontoacrescimo_formapagamento",
              campo("app_ficha_ingresso_descontoacrescimo_formapagamento",
                    "app_ficha_ingresso_descontoacrescimo_formapagamento"))
          .prop<&TConfiguracao2::app_pagamento_preencher_valor_restante>(
              "app_pagamento_preencher_valor_restante",
              campo("app_pagamento_preencher_valor_restante", "app_pagamento_preencher_valor_restante"))
          .prop<&TConfiguracao2::pdvcodbalancaelgindt>("pdvcodbalancaelgindt",
                                                       campo("pdvcodbalancaelgindt", "pdvcodbalancaelgindt"))
          .prop<&TConfiguracao2::pdvcodbalancaelgindtcodigo5>(
              "pdvcodbalancaelgindtcodigo5",
              campo("pdvcodbalancaelgindtcodigo5", "pdvcodbalancaelgindtcodigo5"))
          .prop<&TConfiguracao2::app_inserir_item_direto>(
              "app_inserir_item_direto", campo("app_inserir_item_direto", "app_inserir_item_direto"))
          .prop<&TConfiguracao2::app_pagamento_direto>("app_pagamento_direto",
                                                       campo("app_pagamento_direto", "app_pagamento_direto"))
          .prop<&TConfiguracao2::app_ficha_obsproduto>("app_ficha_obsproduto",
                                                       campo("app_ficha_obsproduto", "app_ficha_obsproduto"))
          .prop<&TConfiguracao2::app_ficha_imprimir_producao>(
              "app_ficha_imprimir_producao",
              campo("app_ficha_imprimir_producao", "app_ficha_imprimir_producao"))
          .prop<&TConfiguracao2::app_fechamento_exibir_recebimentos>(
              "app_fechamento_exibir_recebimentos",
              campo("app_fechamento_exibir_recebimentos", "app_fechamento_exibir_recebimentos"))
          .prop<&TConfiguracao2::app_fechamento_exibir_transacoes>(
              "app_fechamento_exibir_transacoes",
              campo("app_fechamento_exibir_transacoes", "app_fechamento_exibir_transacoes"))
          .prop<&TConfiguracao2::app_fechamento_exibir_transacoes_canceladas>(
              "app_fechamento_exibir_transacoes_canceladas",
              campo("app_fechamento_exibir_transacoes_canceladas",
                    "app_fechamento_exibir_transacoes_canceladas"))
          .prop<&TConfiguracao2::app_fechamento_exibir_totais_ficha>(
              "app_fechamento_exibir_totais_ficha",
              campo("app_fechamento_exibir_totais_ficha", "app_fechamento_exibir_totais_ficha"))
          .prop<&TConfiguracao2::app_fechamento_exibir_totais_ingresso>(
              "app_fechamento_exibir_totais_ingresso",
              campo("app_fechamento_exibir_totais_ingresso", "app_fechamento_exibir_totais_ingresso"))
          .prop<&TConfiguracao2::app_fechamento_exibir_totais_mesa>(
              "app_fechamento_exibir_totais_mesa",
              campo("app_fechamento_exibir_totais_mesa", "app_fechamento_exibir_totais_mesa"))
          .prop<&TConfiguracao2::app_fechamento_exibir_totais_pdv>(
              "app_fechamento_exibir_totais_pdv",
              campo("app_fechamento_exibir_totais_pdv", "app_fechamento_exibir_totais_pdv"))
          .prop<&TConfiguracao2::app_fechamento_exibir_totais_pedido>(
              "app_fechamento_exibir_totais_pedido",
              campo("app_fechamento_exibir_totais_pedido", "app_fechamento_exibir_totais_pedido"))
          .prop<&TConfiguracao2::app_fechamento_exibir_pagamento_avulso>(
              "app_fechamento_exibir_pagamento_avulso",
              campo("app_fechamento_exibir_pagamento_avulso", "app_fechamento_exibir_pagamento_avulso"))
          .prop<&TConfiguracao2::app_fechamento_exibir_produtos>(
              "app_fechamento_exibir_produtos",
              campo("app_fechamento_exibir_produtos", "app_fechamento_exibir_produtos"))
          .prop<&TConfiguracao2::app_mesa_conta_naoexibir_obsitem>(
              "app_mesa_conta_naoexibir_obsitem",
              campo("app_mesa_conta_naoexibir_obsitem", "app_mesa_conta_naoexibir_obsitem"), IgnoreMy)
          .prop<&TConfiguracao2::app_mesa_pagamento_solicitarpagando>(
              "app_mesa_pagamento_solicitarpagando",
              campo("app_mesa_pagamento_solicitarpagando", "app_mesa_pagamento_solicitarpagando"), IgnoreMy)
          .prop<&TConfiguracao2::Importaritempossuieentrada>(
              "Importaritempossuieentrada", campo("importaritempossuieentrada", "importaritempossuieentrada"),
              IgnoreMy)
          .prop<&TConfiguracao2::Atualizartotalpagamentoportotalprodutos>(
              "Atualizartotalpagamentoportotalprodutos",
              campo("atualizartotalpagamentoportotalprodutos", "atualizartotalpagamentoportotalprodutos"),
              IgnoreMy)
          .build();
  // The reference is bound once and the chain is never run again, so a caller may keep the result
  // instead of asking for it each time. With a mapping this long, that also spares the cost of
  // rebuilding it for each data-access object.
  return m;
}
