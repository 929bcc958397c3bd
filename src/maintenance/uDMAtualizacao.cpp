#include "maintenance/uDMAtualizacao.h"

#include "frame/uFuncoesUteis.h"

namespace bv::maint {

TConfigAtualizacao& ConfigAtualizacao()
{
  static TConfigAtualizacao c;
  return c;
}

} // namespace bv::maint

TDMAtualizacao::TDMAtualizacao() : QVersaoBanco(&ConnectLocal)
{
  ConnectLocal.SetProviderName(QStringLiteral("PostgreSQL"));
  // A schema step may run for long on a big database (an index, a rewritten table): no wait limit.
  ConnectLocal.SetCommandTimeout(0);
  ConnectNuvem.SetProviderName(QStringLiteral("MySQL"));
  QVersaoBanco.SetSQL(QStringLiteral("select codconfiguracao, versaobanco from configuracao"));
  QExecutaComando.SetConnection(&ConnectLocal);
  QExecutaComando.Carregadores = &bv::maint::CarregadoresEtapas();
  QExecutaComando.OnError = [this](const QString& statement, const QString& message) {
    return QExecutaComandoError(statement, message);
  };
  AtualizacaoBanco1.CarregaEtapasEmbutidas();
}

TDMAtualizacao::~TDMAtualizacao() = default;

bv::maint::TErrorAction TDMAtualizacao::QExecutaComandoError(const QString& statement, const QString& message)
{
  ++ComandosComFalha;
  QString etapa = QStringLiteral("AtualizaBancoDados: etapa %1").arg(EtapaEmExecucao);
  if (EtapaEmExecucao >= 0 && EtapaEmExecucao < AtualizacaoBanco1.ListaAtualizacoes.Count())
    etapa += QStringLiteral(" (%1)").arg(AtualizacaoBanco1.ListaAtualizacoes[EtapaEmExecucao].Nome);
  QString trecho = statement.simplified();
  if (trecho.size() > 200) trecho = trecho.left(200) + QStringLiteral("...");
  try {
    TFuncoesUteis::RegistraLog(QStringLiteral("Atualizacao"), QString(), etapa,
                               message.trimmed() + QStringLiteral(" | Comando: ") + trecho);
  } catch (...) {
    // A log that cannot be written does not stop the update.
  }
  return bv::maint::TErrorAction::eaContinue;
}
