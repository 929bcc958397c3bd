#include "till/uNFCe.h"

#include "entities/company/Controller.EmitenteDFe.h"
#include "entities/config/Controller.Configuracao.h"
#include "entities/config/Controller.ConfiguracaoNfce.h"
#include "entities/nfce/Controller.NFce.h"
#include "entities/till/Controller.Caixa.h"
#include "fiscal/nfce/bvNFe.h"
#include "fiscal/nfce/ubvNFeSessao.h"
#include "frame/bvGuarda.h"
#include "frame/uFuncoesDocumentos.h"
#include "frame/uFuncoesUteis.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/os/uInstanciaUnica.h"
#include "till/UPDV.h"
#include "till/bvEstacao.h"
#include "till/bvGanchosPDV.h"
#include "till/uPDVInterno.h"
#include "till/uTelaPrincipal.h"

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
  if (!bv::pdv::Estacao().Caixa().EmContigencia || !TController_Configuracao::EmContingenciaForcada() ||
      ConfiguracaoNfce().Naoatualizarnotascontingencia)
    return;
  if (!TFuncoesUteis::ExibeMensagem(
          QStringLiteral("O Caixa Encontra-se em Contingência, Deseja Tentar Sair de Contingência Agora?"), TASimNao))
    return;
  TController_Caixa::SairContingencia(caixa);
  AtualizaCaixa();
}

bool TNFCe::CFOPAliquotasInvalidas()
{
  auto conta = [](int codigo) {
    bv::db::Query q(&bv::pdv::Estacao().Conexao());
    q.SetSQL(QStringLiteral("select count(*) from aliquotaecf a join cfop c on c.codcfop = a.codcfopsaida "
                            "where c.codigo = :codigo"));
    q.ParamByName(QStringLiteral("codigo")).SetAsInteger(codigo);
    q.Open();
    return q.Fields(0).AsInteger();
  };
  if (conta(5403) == 0 && conta(5405) > 0) return false;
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

void TNFCe::SairContingencia()
{
  if (TFuncoesUteis::FuncaoIndisponivelOffline()) return;
  TController_Caixa::SairContingencia(CodCaixa());
  bv::pdv::Estacao().RelerConfiguracao("contingenciaforcada");
  AtualizaCaixa();
}

bool TNFCe::InutilizarNFCe(int32_t codvenda)
{
  const QString status = TController_NFce::GetStatus(codvenda);
  if (!status.isEmpty() && status != u"Contingência") {
    TFuncoesUteis::ExibeMensagem(QStringLiteral("Impossível Inutilizar NFC-e ") + status, TAPressioneESC);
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
