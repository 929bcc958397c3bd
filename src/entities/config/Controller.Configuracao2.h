#pragma once
// The second settings row, read one column at a time on every use (no cache). Forms: readers of one column
// raise EConfiguracaoAusente on a table without its row, except the cashback readers and
// Rest_QuebrarLinhaObsItens (defaults) and Pdv_Alerta_Tela_Cheia and TefSmartpos (false on any failure).
// Writers change every row.
#include "entities/config/DTO.Configuracao2.h"
#include "persistence/bvDAO.h"

#include <memory>

class TController_Configuracao2 {
public:
  TController_Configuracao2() = delete;

  // On the connection given, or the default one.
  static bv::ibvDAO<TConfiguracao2> GetDao(bv::db::Connection* conn = nullptr);
  // Every mapped column of the first row (defaults when there is none); owned by the caller.
  static std::unique_ptr<TConfiguracao2> GetConfig2();
  // Stamps the entity and the row with its codconfiguracao with the current date and time.
  static void AtualizaUltimaExportacaoApi(TConfiguracao2& Config2);
  static int32_t AppCodCaixa();
  static QString CaminhoCopiaXmlNfce();
  static QString IdentificacaoAcrescimo();
  static bool PdvQrCodeTefNaTela(bv::db::Connection* conn = nullptr);
  static QString Tef_Codigoloja(bv::db::Connection* conn = nullptr);
  static void setTef_Codigoloja(const QString& aValue, bv::db::Connection* conn = nullptr);
  static QString Tef_Ip(bv::db::Connection* conn = nullptr);
  static void setTef_Ip(const QString& aValue, bv::db::Connection* conn = nullptr);
  static bool ConferenciaPdv();
  static bool NaoImprimirComprovanteTef();
  static bool PdvConfirmaImpressaoTef();
  static bool PerguntarImprimirComprovanteTef();
  static QString GuiaProducaoPdv();
  static bool PdvGuiaRetirada();
  static int32_t PdvTamanhoFonteProdutoCupom();
  static int32_t Getintegracao_online();
  static int32_t GetIntegracao_Credito();
  static int32_t GetIntegracao_Debito();
  // The integer column named by ACampo (0 for a blank name, without a query).
  static int32_t GetIntegracaoPorCampo(const QString& ACampo);
  static void SetIntegracao(const QString& ACampo, int32_t ACodFormaPagamento);
  static int32_t GetCodCaixaIntegracao();
  static void SetCodCaixaIntegracao(int32_t ACodCaixa);
  static bool GetIntegracaoEtapaEmRota();
  static void SetIntegracaoEtapaEmRota(bool AExibir);
  static bool GetIntegracaoSolicitarEntregador();
  static void SetIntegracaoSolicitarEntregador(bool ASolicitar);
  static int32_t GetIntegracaoPainelRefreshSeg();
  static void SetIntegracaoPainelRefreshSeg(int32_t ASegundos);
  static bool GetIntegracaoDescontoComoPagamento();
  static void SetIntegracaoDescontoComoPagamento(bool AAtivo);
  static int32_t GetIntegracaoCodFormaDesconto();
  static bool GetIntegracaoImpressaoLocalIntegrador();
  static bool GetIntegracaoImpressaoLocalPainel();
  static void SetIntegracaoImpressaoLocal(bool AOrigemIntegrador, bool ALocal);
  static bool App_InformarTelefoneClienteAberturaMesa();
  static QString App_PastaImagens();
  static int32_t CashbackValidade();
  static bool cashback_mesa();
  static bool cashback_entrega();
  static bool cashback_balcao();
  static bool cashback_pdv();
  static bool cashback_pedido();
  static double CashbackPorcentagemMaxima();
  static bool NaoImportarAcrescimoEntrega();
  static bool Rest_QuebrarLinhaObsItens();
  static QString Entrega_Impressora_Promissoria();
  static bool Pdv_Alerta_Tela_Cheia();
  static bool AtivaRegrasReforma();
  static bool TefSmartpos();
  static bool App_restaurante_nomeaberturamesa();
};
