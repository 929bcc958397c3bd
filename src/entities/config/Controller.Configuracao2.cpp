#include "entities/config/Controller.Configuracao2.h"

#include "entities/config/ConfigFormas.h"
#include "platform/rtl/DateTime.h"
#include "frame/uDM1.h"

using namespace bv;
using namespace bv::config;
using T = TConfiguracao2;

ibvDAO<TConfiguracao2> TController_Configuracao2::GetDao()
{
  return NewDAO<TConfiguracao2>(DM1->GetConn(), true);
}

std::unique_ptr<TConfiguracao2> TController_Configuracao2::GetConfig2()
{
  auto dao = GetDao();
  dao->Find(1);
  return dao->First();
}

void TController_Configuracao2::AtualizaUltimaExportacaoApi(TConfiguracao2& Config2)
{
  auto dao = GetDao();
  const TDateTime agora = bv::Now();
  Config2.UltimaExportacaoImportacaoApi = agora;
  dao->Update({NovoCampoValorDateTime(QStringLiteral("ultimaexportacaoimportacaoapi"), agora, twIgual)},
              {NovoCampoValorInteger(QStringLiteral("codconfiguracao"), Config2.CodConfiguracao, twIgual)});
}

int32_t TController_Configuracao2::AppCodCaixa()
{
  return LePrimeiro(GetDao(), QStringLiteral("app_codcaixa"), &T::App_Codcaixa);
}

QString TController_Configuracao2::CaminhoCopiaXmlNfce()
{
  return LePrimeiro(GetDao(), QStringLiteral("caminhocopiaxmlnfce"), &T::CaminhoCopiaXmlNfce);
}

QString TController_Configuracao2::IdentificacaoAcrescimo()
{
  return LePrimeiro(GetDao(), QStringLiteral("identificacaoacrescimo"), &T::IdentificacaoAcrescimo);
}

bool TController_Configuracao2::PdvQrCodeTefNaTela()
{
  return LePrimeiro(GetDao(), QStringLiteral("pdvqrcodetefnatela"), &T::PdvQrCodeTefNaTela);
}

QString TController_Configuracao2::Tef_Codigoloja()
{
  return LePrimeiro(GetDao(), QStringLiteral("tef_codigoloja"), &T::Tef_Codigoloja);
}

void TController_Configuracao2::setTef_Codigoloja(const QString& aValue)
{
  GravaTodos(GetDao(), {NovoCampoValorString(QStringLiteral("tef_codigoloja"), aValue, twIgual)});
}

QString TController_Configuracao2::Tef_Ip()
{
  return LePrimeiro(GetDao(), QStringLiteral("tef_ip"), &T::Tef_Ip);
}

void TController_Configuracao2::setTef_Ip(const QString& aValue)
{
  GravaTodos(GetDao(), {NovoCampoValorString(QStringLiteral("tef_ip"), aValue, twIgual)});
}

bool TController_Configuracao2::ConferenciaPdv()
{
  return LePrimeiro(GetDao(), QStringLiteral("conferenciapdv"), &T::ConferenciaPdv);
}

bool TController_Configuracao2::NaoImprimirComprovanteTef()
{
  return LePrimeiro(GetDao(), QStringLiteral("naoimprimircomprovantetef"), &T::NaoImprimirComprovanteTef);
}

bool TController_Configuracao2::PdvConfirmaImpressaoTef()
{
  return LePrimeiro(GetDao(), QStringLiteral("pdvconfirmaimpressaotef"), &T::PdvConfirmaImpressaoTef);
}

bool TController_Configuracao2::PerguntarImprimirComprovanteTef()
{
  return LePrimeiro(GetDao(), QStringLiteral("perguntarimprimircomprovantetef"),
                    &T::PerguntarImprimirComprovanteTef);
}

QString TController_Configuracao2::GuiaProducaoPdv()
{
  return LePrimeiro(GetDao(), QStringLiteral("guiaproducaopdv"), &T::GuiaProducaoPdv);
}

bool TController_Configuracao2::PdvGuiaRetirada()
{
  return LePrimeiro(GetDao(), QStringLiteral("pdvguiaretirada"), &T::PdvGuiaRetirada);
}

int32_t TController_Configuracao2::PdvTamanhoFonteProdutoCupom()
{
  return LePrimeiro(GetDao(), QStringLiteral("pdvtamanhofonteprodutocupom"), &T::PdvTamanhoFonteProdutoCupom);
}

int32_t TController_Configuracao2::Getintegracao_online()
{
  return LePrimeiro(GetDao(), QStringLiteral("integracao_online"), &T::Integracao_Online);
}

int32_t TController_Configuracao2::GetIntegracao_Credito()
{
  return LePrimeiro(GetDao(), QStringLiteral("integracao_credito"), &T::Integracao_Credito);
}

int32_t TController_Configuracao2::GetIntegracao_Debito()
{
  return LePrimeiro(GetDao(), QStringLiteral("integracao_debito"), &T::Integracao_Debito);
}

int32_t TController_Configuracao2::GetIntegracaoPorCampo(const QString& ACampo)
{
  if (ACampo.trimmed().isEmpty()) return 0;
  auto dao = GetDao();
  dao->Campos({ACampo}).Find(1);
  if (dao->Itens().isEmpty())
    throw EConfiguracaoAusente(
        QStringLiteral("Configuração não encontrada: a tabela configuracao2 não tem registro (leitura de %1)")
            .arg(ACampo));
  const PropertyMeta* p = T::Meta().FindProperty(ACampo);
  if (!p) return 0;
  return p->GetValue(dao->Itens()[0]).ToInt32();
}

void TController_Configuracao2::SetIntegracao(const QString& ACampo, int32_t ACodFormaPagamento)
{
  GravaTodos(GetDao(), {NovoCampoValorInteger(ACampo, ACodFormaPagamento, twIgual)});
}

int32_t TController_Configuracao2::GetCodCaixaIntegracao()
{
  return LePrimeiro(GetDao(), QStringLiteral("codcaixaintegracao"), &T::Codcaixaintegracao);
}

void TController_Configuracao2::SetCodCaixaIntegracao(int32_t ACodCaixa)
{
  GravaTodos(GetDao(), {NovoCampoValorInteger(QStringLiteral("codcaixaintegracao"), ACodCaixa, twIgual)});
}

bool TController_Configuracao2::GetIntegracaoEtapaEmRota()
{
  return LePrimeiro(GetDao(), QStringLiteral("integracao_etapa_em_rota"), &T::Integracao_Etapa_Em_Rota);
}

void TController_Configuracao2::SetIntegracaoEtapaEmRota(bool AExibir)
{
  GravaTodos(GetDao(), {NovoCampoValorBoolean(QStringLiteral("integracao_etapa_em_rota"), AExibir, twIgual)});
}

bool TController_Configuracao2::GetIntegracaoSolicitarEntregador()
{
  return LePrimeiro(GetDao(), QStringLiteral("integracao_solicitar_entregador"),
                    &T::Integracao_Solicitar_Entregador);
}

void TController_Configuracao2::SetIntegracaoSolicitarEntregador(bool ASolicitar)
{
  GravaTodos(GetDao(),
             {NovoCampoValorBoolean(QStringLiteral("integracao_solicitar_entregador"), ASolicitar, twIgual)});
}

int32_t TController_Configuracao2::GetIntegracaoPainelRefreshSeg()
{
  return LePrimeiro(GetDao(), QStringLiteral("integracao_painel_refresh_seg"),
                    &T::Integracao_Painel_Refresh_Seg);
}

void TController_Configuracao2::SetIntegracaoPainelRefreshSeg(int32_t ASegundos)
{
  GravaTodos(GetDao(),
             {NovoCampoValorInteger(QStringLiteral("integracao_painel_refresh_seg"), ASegundos, twIgual)});
}

bool TController_Configuracao2::GetIntegracaoDescontoComoPagamento()
{
  return LePrimeiro(GetDao(), QStringLiteral("integracao_desconto_como_pagamento"),
                    &T::Integracao_Desconto_Como_Pagamento);
}

void TController_Configuracao2::SetIntegracaoDescontoComoPagamento(bool AAtivo)
{
  GravaTodos(GetDao(),
             {NovoCampoValorBoolean(QStringLiteral("integracao_desconto_como_pagamento"), AAtivo, twIgual)});
}

int32_t TController_Configuracao2::GetIntegracaoCodFormaDesconto()
{
  return LePrimeiro(GetDao(), QStringLiteral("integracao_codforma_desconto"),
                    &T::Integracao_CodForma_Desconto);
}

bool TController_Configuracao2::GetIntegracaoImpressaoLocalIntegrador()
{
  return LePrimeiro(GetDao(), QStringLiteral("integracao_impressao_local_integrador"),
                    &T::Integracao_Impressao_Local_Integrador);
}

bool TController_Configuracao2::GetIntegracaoImpressaoLocalPainel()
{
  return LePrimeiro(GetDao(), QStringLiteral("integracao_impressao_local_painel"),
                    &T::Integracao_Impressao_Local_Painel);
}

void TController_Configuracao2::SetIntegracaoImpressaoLocal(bool AOrigemIntegrador, bool ALocal)
{
  const QString coluna = AOrigemIntegrador ? QStringLiteral("integracao_impressao_local_integrador")
                                           : QStringLiteral("integracao_impressao_local_painel");
  GravaTodos(GetDao(), {NovoCampoValorBoolean(coluna, ALocal, twIgual)});
}

bool TController_Configuracao2::App_InformarTelefoneClienteAberturaMesa()
{
  return LePrimeiro(GetDao(), QStringLiteral("app_informartelefoneclienteaberturamesa"),
                    &T::App_InformarTelefoneClienteAberturaMesa);
}

QString TController_Configuracao2::App_PastaImagens()
{
  return LePrimeiro(GetDao(), QStringLiteral("app_pastaimagens"), &T::app_pastaimagens);
}

int32_t TController_Configuracao2::CashbackValidade()
{
  return LeCopia(GetDao(), QStringLiteral("cashbackvalidade"), &T::CashbackValidade);
}

bool TController_Configuracao2::cashback_mesa()
{
  return LeCopia(GetDao(), QStringLiteral("cashback_mesa"), &T::Cashback_Mesa);
}

bool TController_Configuracao2::cashback_entrega()
{
  return LeCopia(GetDao(), QStringLiteral("cashback_entrega"), &T::Cashback_Entrega);
}

bool TController_Configuracao2::cashback_balcao()
{
  return LeCopia(GetDao(), QStringLiteral("cashback_balcao"), &T::Cashback_Balcao);
}

bool TController_Configuracao2::cashback_pdv()
{
  return LeCopia(GetDao(), QStringLiteral("cashback_pdv"), &T::Cashback_Pdv);
}

bool TController_Configuracao2::cashback_pedido()
{
  return LeCopia(GetDao(), QStringLiteral("cashback_pedido"), &T::Cashback_Pedido);
}

double TController_Configuracao2::CashbackPorcentagemMaxima()
{
  return LeCopia(GetDao(), QStringLiteral("cashbackporcentagemmaxima"), &T::CashbackPorcentagemMaxima);
}

bool TController_Configuracao2::NaoImportarAcrescimoEntrega()
{
  return LePrimeiro(GetDao(), QStringLiteral("naoimportaracrescimoentrega"), &T::NaoImportarAcrescimoEntrega);
}

bool TController_Configuracao2::Rest_QuebrarLinhaObsItens()
{
  return LeCopia(GetDao(), QStringLiteral("rest_quebrarlinhaobsitens"), &T::Rest_QuebrarLinhaObsItens);
}

QString TController_Configuracao2::Entrega_Impressora_Promissoria()
{
  return LePrimeiro(GetDao(), QStringLiteral("entrega_impressora_promissoria"),
                    &T::entrega_impressora_promissoria);
}

bool TController_Configuracao2::Pdv_Alerta_Tela_Cheia()
{
  return LeProtegido(GetDao(), QStringLiteral("pdv_alerta_tela_cheia"), &T::Pdv_Alerta_Tela_Cheia);
}

bool TController_Configuracao2::AtivaRegrasReforma()
{
  return LePrimeiro(GetDao(), QStringLiteral("AtivaRegrasReforma"), &T::AtivaRegrasReforma);
}

bool TController_Configuracao2::TefSmartpos()
{
  return LeProtegido(GetDao(), QStringLiteral("tefsmartpos"), &T::tefsmartpos);
}

bool TController_Configuracao2::App_restaurante_nomeaberturamesa()
{
  return LePrimeiro(GetDao(), QStringLiteral("app_restaurante_nomeaberturamesa"),
                    &T::App_Restaurante_NomeAberturaMesa);
}
