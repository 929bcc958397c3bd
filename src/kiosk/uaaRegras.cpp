#include "kiosk/uaaRegras.h"

#include "frame/bvEncerramento.h"
#include "frame/uFuncoesDocumentos.h"
#include "frame/uFuncoesUteis.h"
#include "till/UPDV.h"
#include "till/bvGanchosPDV.h"

#include <QtCore/qnamespace.h>

void TTecladoAutoAtendimento::Digito(int d)
{
  const int maximo = tipo_ == TTipo::Cpf ? 14 : 11;
  if (d >= 0 && d <= 9 && digitos_.size() < maximo) digitos_ += QChar(u'0' + d);
  mensagem_.clear();
}

void TTecladoAutoAtendimento::Apaga()
{
  if (!digitos_.isEmpty()) digitos_.chop(1);
  mensagem_.clear();
}

void TTecladoAutoAtendimento::Limpa()
{
  digitos_.clear();
  mensagem_.clear();
}

std::optional<QString> TTecladoAutoAtendimento::Confirma()
{
  if (tipo_ == TTipo::Telefone) {
    if (!digitos_.trimmed().isEmpty()) return digitos_;
    mensagem_ = QStringLiteral("Informe seu telefone!");
    return std::nullopt;
  }
  const QString texto = LimpaDocumento(digitos_);
  if (!texto.isEmpty() && ValidaCPFCNPJ(texto)) return texto;
  mensagem_ = QStringLiteral("CPF/CNPJ inválido!");
  return std::nullopt;
}

QString TTecladoAutoAtendimento::Visor() const
{
  if (!digitos_.isEmpty()) return digitos_;
  return tipo_ == TTipo::Cpf ? QStringLiteral("___.___.___-__") : QStringLiteral("(__) _____-____");
}

TBotoesPagamento TBotoesPagamento::DaConfiguracao(bv::pdv::IEstacao& Estacao)
{
  auto codigo = [&Estacao](bv::config::TChaveNumerica chave) {
    const int c = int(Estacao.ConfiguracaoNumero(chave));
    return c > 0 ? c : 0;
  };
  return {codigo("pdvcomandatouchfpcredito"), codigo("pdvcomandatouchfpdebito"), codigo("pdvcomandatouchfppix")};
}

bool TaaPrincipalRegras::PrecisaToque(bv::pdv::IEstacao& Estacao)
{
  return Estacao.Configuracao("autoatendimentomodelo2") ||
         Estacao.Configuracao("aa_solicitar_cpf_iniciovenda") ||
         Estacao.Configuracao("aa_tirar_foto_iniciovenda") ||
         Estacao.Configuracao("aa_solicitar_telefone_iniciovenda");
}

TaaPrincipalRegras::TTecla TaaPrincipalRegras::TeclaOperador(int tecla, bool ctrl)
{
  if (!ctrl && tecla == Qt::Key_F10) return TTecla::Configuracao;
  if (!ctrl && tecla == Qt::Key_Escape) return TTecla::Sair;
  if (ctrl && tecla == Qt::Key_M) return TTecla::VisualizarVendas;
  if (ctrl && tecla == Qt::Key_U) return TTecla::ImprimeUltimaVenda;
  if (ctrl && tecla == Qt::Key_R) return TTecla::ReimprimirGerencial;
  return TTecla::Nenhuma;
}

bool TaaPrincipalRegras::Executa(TTecla tecla)
{
  switch (tecla) {
  case TTecla::Nenhuma: return false;
  case TTecla::Configuracao:
    // The configuration asks its own administrator consent first.
    TPDV::AbreConfiguracaoMinima(true);
    return false;
  default: break;
  }
  if (!TFuncoesUteis::AutorizaAdministrador(0, QStringLiteral("Comando do Autoatendimento"), QStringLiteral("TFaaPrincipal"))) return false;
  switch (tecla) {
  case TTecla::Sair:
    // Left from the start screen, the program ends: no operator's screen is ever left to a customer.
    if (!TPDV::SairSistema(false)) return false;
    bv::app::SolicitaEncerramento();
    return true;
  case TTecla::VisualizarVendas: TPDV::VisualizarVendas(); break;
  case TTecla::ImprimeUltimaVenda: TPDV::ImprimeUltimaVenda(); break;
  case TTecla::ReimprimirGerencial: TPDV::ReimprimirGerencial(); break;
  default: break;
  }
  return false;
}
