#include "till/uNFCe.h"

#include "entities/company/Controller.EmitenteDFe.h"
#include "entities/config/Controller.Configuracao.h"
#include "entities/config/Controller.ConfiguracaoNfce.h"
#include "entities/nfce/Controller.NFce.h"
#include "entities/sale/Controller.Venda.h"
#include "entities/sale/bvStatusNFCe.h"
#include "entities/till/Controller.Caixa.h"
#include "fiscal/nfce/bvNFe.h"
#include "fiscal/nfce/ubvNFeSessao.h"
#include "frame/bvGuarda.h"
#include "frame/uFuncoesDocumentos.h"
#include "frame/uDM1Sql.h"
#include "frame/uFuncoesUteis.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/os/uInstanciaUnica.h"
#include "till/UPDV.h"
#include "till/bvEstacao.h"
#include "till/bvGanchosPDV.h"
#include "till/uPDVInterno.h"
#include "till/uTelaPrincipal.h"

#include <QStringList>

#include <cmath>

namespace {

TConfiguracaoNfce ConfiguracaoNfce()
{
  auto c = TController_ConfiguracaoNfce::GetConfiguracao();
  return c ? *c : TConfiguracaoNfce();
}

int32_t CodCaixa()
{
  return bv::pdv::CaixaLido().Codcaixa;
}

// The till row read again, and the main window's contingency label with it.
void AtualizaCaixa()
{
  bv::pdv::Estacao().Caixa(true);
  TPDV::CarregaConfiguracaoCores();
}

// Out of contingency: the forced mark read again, the till row and label, the documents issued offline
// sent and the numbers waiting for SEFAZ settled.
TbvNFe::TEnvioContingencia SaiDeContingencia(int32_t caixa)
{
  TController_Caixa::SairContingencia(caixa);
  bv::pdv::Estacao().RelerConfiguracao("contingenciaforcada");
  AtualizaCaixa();
  TNFCe::AvisaAcertosAoFazer(NFeSessao());
  const TbvNFe::TEnvioContingencia envio = NFeSessao().SaiuDeContingencia(caixa);
  TNFCe::AvisaAcertos(NFeSessao());
  return envio;
}

// Leaving at start is told, with the documents sent.
void AvisaSaida(const TbvNFe::TEnvioContingencia& envio)
{
  TFuncoesUteis::ExibeMensagem(TNFCe::TextoSaidaContingencia(envio.Enviadas, envio.Total), TAPressioneESC);
}

} // namespace

void TNFCe::VerificaAmbienteNFCe()
{
  const QString ambiente = ConfiguracaoNfce().Webservicesambiente;
  if (ambiente == u"Homologação") {
    TFuncoesUteis::ExibeMensagem(QStringLiteral("Atenção: o Sistema Encontra-se em Ambiente de Homologação, As "
                                                "Vendas Não Terão Validade Fiscal!"),
                                 TAPressioneESC);
    if (TelaPrincipal) TelaPrincipal->ExibeHomologacao();
  }
  if (ambiente.isEmpty())
    TFuncoesUteis::ExibeMensagem(QStringLiteral("Atenção - Não Foi Informado o Tipo de Ambiente, Favor Defini-lo!"),
                                 TAPressioneESC);
}

void TNFCe::VerificaSaidaContingencia()
{
  const int32_t caixa = CodCaixa();
  const bool emContingencia = bv::pdv::Estacao().Caixa().EmContigencia;
  const bool forcada = TController_Configuracao::EmContingenciaForcada();
  if (emContingencia && forcada && !ConfiguracaoNfce().Naoatualizarnotascontingencia) {
    if (TFuncoesUteis::ExibeMensagem(
            QStringLiteral("O Caixa Encontra-se em Contingência, Deseja Tentar Sair de Contingência Agora?"),
            TASimNao))
      AvisaSaida(SaiDeContingencia(caixa));
  } else if (emContingencia && !forcada) {
    // Entered on a failure: ended once due and SEFAZ answers, as the next sale would end it.
    try {
      if (TController_Caixa::DeveSairContingencia(caixa) && NFeSessao().StatusServico())
        AvisaSaida(SaiDeContingencia(caixa));
    } catch (const std::exception& e) {
      TFuncoesUteis::RegistraLogSemFalha(QString(), QStringLiteral("TNFCe.VerificaSaidaContingencia"),
                                         bv::ExceptionMessage(e));
    }
  } else if (!emContingencia) {
    return AcertaPendenciasSefaz();
  }
  AvisaNumerosAInutilizar();
}

void TNFCe::AcertaPendenciasSefaz()
{
  const int32_t caixa = CodCaixa();
  auto& conn = bv::pdv::Estacao().Conexao();
  const auto pendente = [&] {
    if (!TController_Venda::GetNumerosAInutilizar(caixa, &conn).empty()) return true;
    return !ConfiguracaoNfce().Naoatualizarnotascontingencia &&
           TController_Venda::GetVendasPorStatus(caixa, nfcestatus::Contingencia, &conn)->Count() > 0;
  };
  if (!bv::pdv::Estacao().Caixa().EmContigencia && pendente()) {
    try {
      AvisaAcertosAoFazer(NFeSessao());
      NFeSessao().SaiuDeContingencia(caixa);
      AvisaAcertos(NFeSessao());
    } catch (const std::exception& e) {
      TFuncoesUteis::RegistraLogSemFalha(QString(), QStringLiteral("TNFCe.AcertaPendenciasSefaz"),
                                         bv::ExceptionMessage(e));
    }
  }
  AvisaNumerosAInutilizar();
}

QString TNFCe::TextoNumerosAInutilizar(const QList<int32_t>& Numeros)
{
  if (Numeros.isEmpty()) return {};
  QStringList n;
  for (const int32_t numero : Numeros) n << QString::number(numero);
  return QStringLiteral("Atenção: NFC-e Nº %1 Aguardando a SEFAZ. Quando a SEFAZ Responder, Cada Uma Será "
                        "Consultada: Cancelada Se a SEFAZ a Tiver Autorizado, Inutilizada Caso Contrário.")
      .arg(n.join(QStringLiteral(", ")));
}

QString TNFCe::TextoSaidaContingencia(int Enviadas, int Total)
{
  QString t = QStringLiteral("Saída de Contingência Realizada!");
  if (Total > 0)
    t += QStringLiteral(" %1 de %2 NFC-e Emitida(s) em Contingência Transmitida(s) à SEFAZ.").arg(Enviadas).arg(Total);
  if (Enviadas < Total) t += QStringLiteral(" As Demais Aguardam Transmissão em Movimentações (Ctrl+M).");
  return t;
}

QString TNFCe::TextoEntradaContingencia(const QString& Motivo, int32_t NumeroOrigem, int32_t NumeroEmitido)
{
  QString t = QStringLiteral("Falha na Comunicação com a SEFAZ (%1): o Caixa Entrou em Contingência.").arg(Motivo);
  if (NumeroEmitido != NumeroOrigem)
    t += QStringLiteral(" A NFC-e %1 Foi Emitida em Contingência no Lugar da NFC-e %2, Que Aguarda a SEFAZ: "
                            "Cancelada Se a SEFAZ a Tiver Autorizado, Inutilizada Caso Contrário.")
             .arg(NumeroEmitido)
             .arg(NumeroOrigem);
  return t;
}

void TNFCe::AvisaAcertos(const TbvNFe& Nfe)
{
  if (TFuncoesUteis::ModoAutoAtendimento()) return;
  for (const QString& texto : Nfe.Acertos.mid(Nfe.AcertosAvisados)) TFuncoesUteis::ExibeMensagem(texto, TAPressioneESC);
}

void TNFCe::AvisaAcertosAoFazer(TbvNFe& Nfe)
{
  Nfe.AvisaAcerto = [](const QString& texto) {
    if (!TFuncoesUteis::ModoAutoAtendimento()) TFuncoesUteis::ExibeMensagem(texto, TAPressioneESC);
  };
}

bool TNFCe::AvisaNumerosAInutilizar(bool Exibe)
{
  QList<int32_t> numeros;
  for (const TVenda& v : TController_Venda::GetNumerosAInutilizar(CodCaixa(), &bv::pdv::Estacao().Conexao()))
    numeros << v.Numeronf;
  const QString texto = TextoNumerosAInutilizar(numeros);
  if (texto.isEmpty()) return false;
  if (Exibe) TFuncoesUteis::ExibeMensagem(texto, TAPressioneESC);
  else TFuncoesUteis::RegistraLogSemFalha(QString(), QStringLiteral("TNFCe.AvisaNumerosAInutilizar"), texto);
  return true;
}

bool TNFCe::CFOPAliquotasInvalidas()
{
  // The data module's two checks, opened again: a rate under 5403, or none under 5405 for goods under tax
  // substitution.
  auto reabre = [](bv::dm1sql::TComando C) -> bv::db::Query& {
    bv::db::Query& q = bv::pdv::Estacao().Comando(C);
    q.Close();
    q.Open();
    return q;
  };
  const bool em5403 = !reabre(bv::dm1sql::TComando::AlertaAliquotaInvalida).IsEmpty();
  const bool em5405 = !reabre(bv::dm1sql::TComando::AlertaNaoConfiguradoST).IsEmpty();
  if (!em5403 && em5405) return false;
  TFuncoesUteis::ExibeMensagem(QStringLiteral("CFOP Inválido Configurado nas Alíquotas!"), TAPressioneESC);
  return true;
}

void TNFCe::VerificaCFOPAliquotas()
{
  if (!CFOPAliquotasInvalidas()) return;
  TPDV::SairSistema(true);
  TInstanciaUnica::EncerrarProcessoAtual();
}

TAvaliacaoCertificado TNFCe::AvaliaCertificado(TDateTime Agora, TDateTime Validade, const QString& CnpjCertificado,
                                               const QString& CnpjEmitente)
{
  const int dias = int(std::fabs(double(Validade) - double(Agora)));
  if (double(Agora) > double(Validade))
    return {QStringLiteral("Atenção Certificado Digital Selecionado Excedeu a Data de Validade!"), false};
  if (LimpaDocumento(CnpjCertificado).left(8) != LimpaDocumento(CnpjEmitente).left(8))
    return {QStringLiteral("Atenção CNPJ Do Certificado Digital Selecionado Diverge do CNPJ Configurado!"), false};
  if (dias <= 5)
    return {QStringLiteral("Atenção Certificado Digital Vence em %1 Dias!").arg(dias), true};
  return {QString(), true};
}

bool TNFCe::VerificaCertificadoDigital()
{
  if (bv::pdv::Configuracao("fecharsemprecomopedido") && bv::pdv::Configuracao("conferenciapdv")) return true;
  TDateTime validade;
  QString cnpj;
  try {
    TbvNFe nfe(nullptr, true);
    validade = nfe.Certificado_Date();
    cnpj = nfe.Certificado_CnpjCpf();
  } catch (const std::exception& e) {
    TFuncoesUteis::RegistraLogSemFalha(QString(), QStringLiteral("TNFCe.VerificaCertificadoDigital"),
                                       bv::TGuarda::Causa(e, QString()));
    TFuncoesUteis::ExibeMensagem(QStringLiteral("Certificado Digital Não Configurado ou Não Conectado!"),
                                 TAPressioneESC);
    return false;
  }
  const auto emitente = TController_EmitenteDFe::GetEmitente();
  const auto r = AvaliaCertificado(bv::Now(), validade, cnpj, emitente ? emitente->Cnpjcpf : QString());
  if (!r.Mensagem.isEmpty()) TFuncoesUteis::ExibeMensagem(r.Mensagem, TAPressioneESC);
  return r.Valido;
}

void TNFCe::EntrarContingencia()
{
  if (ConfiguracaoNfce().Naoentraremcontingencia) return;
  TController_Caixa::EntrarContingencia(CodCaixa());
  AtualizaCaixa();
}

void TNFCe::EntrarContingenciaPDV()
{
  if (ConfiguracaoNfce().Naoentraremcontingencia) return;
  TController_Caixa::EntrarContingencia(CodCaixa());
  TController_Configuracao::SetContingenciaForcada(true);
  bv::pdv::Estacao().RelerConfiguracao("contingenciaforcada");
  LiberaNFeSessao();
  AtualizaCaixa();
}

bool TNFCe::SairContingencia()
{
  if (TFuncoesUteis::FuncaoIndisponivelOffline()) return false;
  const TbvNFe::TEnvioContingencia envio = SaiDeContingencia(CodCaixa());
  if (!bv::pdv::Estacao().Caixa().EmContigencia) AvisaSaida(envio);
  AvisaNumerosAInutilizar();
  return true;
}

bool TNFCe::InutilizarNFCe(int32_t codvenda)
{
  const QString status = TController_NFce::GetStatus(codvenda);
  if (!status.isEmpty() && status != u"Contingência") {
    TFuncoesUteis::ExibeMensagem(QStringLiteral("Impossível Inutilizar NFC-e ") + status, TAPressioneESC);
    return false;
  }
  // A document sent without an answer may be at SEFAZ: only SEFAZ says what becomes of it.
  if (status.isEmpty() && !TController_NFce::GetChave(codvenda).trimmed().isEmpty()) {
    TFuncoesUteis::ExibeMensagem(QStringLiteral("Impossível Inutilizar NFC-e: Ela Foi Enviada à SEFAZ Sem Resposta "
                                                "e Será Consultada Quando a SEFAZ Responder."),
                                 TAPressioneESC);
    return false;
  }
  QString just;
  if (TFuncoesUteis::ModoAutoAtendimento()) {
    // The kiosk's fixed text, as configured (it asks no one).
    if (bv::db::Field* f = bv::pdv::CampoConfiguracao("pdvjustificativacancelamentoautoatendimento"))
      just = f->AsString();
  } else if (!TFuncoesUteis::ObterCampo(QStringLiteral("Inutilizar NFC-e"), QStringLiteral(" Justificativa:"), just, 0,
                                        15)) {
    TFuncoesUteis::Carregando(TCFim);
    return false;
  }
  {
    TCarregandoAberto carregando;
    TbvNFe(nullptr, false).InutilizaContingencia(codvenda, just);
    TPDV::LiberaCaixa();
  }
  namespace g = bv::pdv::ganchos;
  if (!TFuncoesUteis::ModoAutoAtendimento() && g::ImprimeGuiaCancelamento)
    g::ImprimeGuiaCancelamento(codvenda);
  return true;
}
