#include "entities/config/Controller.Configuracao2.h"

#include "entities/config/ConfigFormas.h"
#include "platform/rtl/DateTime.h"

using namespace bv;
using namespace bv::config;
using T = TConfiguracao2;

ibvDAO<TConfiguracao2> TController_Configuracao2::GetDao(db::Connection* conn)
{
  return NewDAO<TConfiguracao2>(conn, true);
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
  dao->Update({CampoValor(&T::UltimaExportacaoImportacaoApi, agora)},
              {CampoValor(&T::CodConfiguracao, Config2.CodConfiguracao)});
}

int32_t TController_Configuracao2::AppCodCaixa()
{
  return LePrimeiro(GetDao(), &T::App_Codcaixa);
}

QString TController_Configuracao2::CaminhoCopiaXmlNfce()
{
  return LePrimeiro(GetDao(), &T::CaminhoCopiaXmlNfce);
}

QString TController_Configuracao2::IdentificacaoAcrescimo()
{
  return LePrimeiro(GetDao(), &T::IdentificacaoAcrescimo);
}

bool TController_Configuracao2::PdvQrCodeTefNaTela(db::Connection* conn)
{
  return LePrimeiro(GetDao(conn), &T::PdvQrCodeTefNaTela);
}

QString TController_Configuracao2::Tef_Codigoloja(db::Connection* conn)
{
  return LePrimeiro(GetDao(conn), &T::Tef_Codigoloja);
}

void TController_Configuracao2::setTef_Codigoloja(const QString& aValue, db::Connection* conn)
{
  GravaTodos(GetDao(conn), {CampoValor(&T::Tef_Codigoloja, aValue)});
}

QString TController_Configuracao2::Tef_Ip(db::Connection* conn)
{
  return LePrimeiro(GetDao(conn), &T::Tef_Ip);
}

void TController_Configuracao2::setTef_Ip(const QString& aValue, db::Connection* conn)
{
  GravaTodos(GetDao(conn), {CampoValor(&T::Tef_Ip, aValue)});
}

bool TController_Configuracao2::ConferenciaPdv()
{
  return LePrimeiro(GetDao(), &T::ConferenciaPdv);
}

bool TController_Configuracao2::NaoImprimirComprovanteTef()
{
  return LePrimeiro(GetDao(), &T::NaoImprimirComprovanteTef);
}

bool TController_Configuracao2::PdvConfirmaImpressaoTef()
{
  return LePrimeiro(GetDao(), &T::PdvConfirmaImpressaoTef);
}

bool TController_Configuracao2::PerguntarImprimirComprovanteTef()
{
  return LePrimeiro(GetDao(), &T::PerguntarImprimirComprovanteTef);
}

QString TController_Configuracao2::GuiaProducaoPdv()
{
  return LePrimeiro(GetDao(), &T::GuiaProducaoPdv);
}

bool TController_Configuracao2::PdvGuiaRetirada()
{
  return LePrimeiro(GetDao(), &T::PdvGuiaRetirada);
}

int32_t TController_Configuracao2::PdvTamanhoFonteProdutoCupom()
{
  return LePrimeiro(GetDao(), &T::PdvTamanhoFonteProdutoCupom);
}

int32_t TController_Configuracao2::Getintegracao_online()
{
  return LePrimeiro(GetDao(), &T::Integracao_Online);
}

int32_t TController_Configuracao2::GetIntegracao_Credito()
{
  return LePrimeiro(GetDao(), &T::Integracao_Credito);
}

int32_t TController_Configuracao2::GetIntegracao_Debito()
{
  return LePrimeiro(GetDao(), &T::Integracao_Debito);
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
  return LePrimeiro(GetDao(), &T::Codcaixaintegracao);
}

void TController_Configuracao2::SetCodCaixaIntegracao(int32_t ACodCaixa)
{
  GravaTodos(GetDao(), {CampoValor(&T::Codcaixaintegracao, ACodCaixa)});
}

bool TController_Configuracao2::GetIntegracaoEtapaEmRota()
{
  return LePrimeiro(GetDao(), &T::Integracao_Etapa_Em_Rota);
}

void TController_Configuracao2::SetIntegracaoEtapaEmRota(bool AExibir)
{
  GravaTodos(GetDao(), {CampoValor(&T::Integracao_Etapa_Em_Rota, AExibir)});
}

bool TController_Configuracao2::GetIntegracaoSolicitarEntregador()
{
  return LePrimeiro(GetDao(), &T::Integracao_Solicitar_Entregador);
}

void TController_Configuracao2::SetIntegracaoSolicitarEntregador(bool ASolicitar)
{
  GravaTodos(GetDao(),
             {CampoValor(&T::Integracao_Solicitar_Entregador, ASolicitar)});
}

int32_t TController_Configuracao2::GetIntegracaoPainelRefreshSeg()
{
  return LePrimeiro(GetDao(), &T::Integracao_Painel_Refresh_Seg);
}

void TController_Configuracao2::SetIntegracaoPainelRefreshSeg(int32_t ASegundos)
{
  GravaTodos(GetDao(),
             {CampoValor(&T::Integracao_Painel_Refresh_Seg, ASegundos)});
}

bool TController_Configuracao2::GetIntegracaoDescontoComoPagamento()
{
  return LePrimeiro(GetDao(), &T::Integracao_Desconto_Como_Pagamento);
}

void TController_Configuracao2::SetIntegracaoDescontoComoPagamento(bool AAtivo)
{
  GravaTodos(GetDao(),
             {CampoValor(&T::Integracao_Desconto_Como_Pagamento, AAtivo)});
}

int32_t TController_Configuracao2::GetIntegracaoCodFormaDesconto()
{
  return LePrimeiro(GetDao(), &T::Integracao_CodForma_Desconto);
}

bool TController_Configuracao2::GetIntegracaoImpressaoLocalIntegrador()
{
  return LePrimeiro(GetDao(), &T::Integracao_Impressao_Local_Integrador);
}

bool TController_Configuracao2::GetIntegracaoImpressaoLocalPainel()
{
  return LePrimeiro(GetDao(), &T::Integracao_Impressao_Local_Painel);
}

void TController_Configuracao2::SetIntegracaoImpressaoLocal(bool AOrigemIntegrador, bool ALocal)
{
  GravaTodos(GetDao(), {CampoValor(AOrigemIntegrador ? &T::Integracao_Impressao_Local_Integrador
                                                     : &T::Integracao_Impressao_Local_Painel,
                                   ALocal)});
}

bool TController_Configuracao2::App_InformarTelefoneClienteAberturaMesa()
{
  return LePrimeiro(GetDao(), &T::App_InformarTelefoneClienteAberturaMesa);
}

QString TController_Configuracao2::App_PastaImagens()
{
  return LePrimeiro(GetDao(), &T::app_pastaimagens);
}

int32_t TController_Configuracao2::CashbackValidade()
{
  return LeCopia(GetDao(), &T::CashbackValidade);
}

bool TController_Configuracao2::cashback_mesa()
{
  return LeCopia(GetDao(), &T::Cashback_Mesa);
}

bool TController_Configuracao2::cashback_entrega()
{
  return LeCopia(GetDao(), &T::Cashback_Entrega);
}

bool TController_Configuracao2::cashback_balcao()
{
  return LeCopia(GetDao(), &T::Cashback_Balcao);
}

bool TController_Configuracao2::cashback_pdv()
{
  return LeCopia(GetDao(), &T::Cashback_Pdv);
}

bool TController_Configuracao2::cashback_pedido()
{
  return LeCopia(GetDao(), &T::Cashback_Pedido);
}

double TController_Configuracao2::CashbackPorcentagemMaxima()
{
  return LeCopia(GetDao(), &T::CashbackPorcentagemMaxima);
}

bool TController_Configuracao2::NaoImportarAcrescimoEntrega()
{
  return LePrimeiro(GetDao(), &T::NaoImportarAcrescimoEntrega);
}

bool TController_Configuracao2::Rest_QuebrarLinhaObsItens()
{
  return LeCopia(GetDao(), &T::Rest_QuebrarLinhaObsItens);
}

QString TController_Configuracao2::Entrega_Impressora_Promissoria()
{
  return LePrimeiro(GetDao(), &T::entrega_impressora_promissoria);
}

bool TController_Configuracao2::Pdv_Alerta_Tela_Cheia()
{
  return LeProtegido(GetDao(), &T::Pdv_Alerta_Tela_Cheia);
}

bool TController_Configuracao2::AtivaRegrasReforma()
{
  return LePrimeiro(GetDao(), &T::AtivaRegrasReforma);
}

bool TController_Configuracao2::TefSmartpos()
{
  return LeProtegido(GetDao(), &T::tefsmartpos);
}

bool TController_Configuracao2::App_restaurante_nomeaberturamesa()
{
  return LePrimeiro(GetDao(), &T::App_Restaurante_NomeAberturaMesa);
}
