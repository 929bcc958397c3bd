/*
 * Opens the cash drawer with a pulse through the till's receipt printer, if the setting is on and,
 * for a sale, if its payments call for it. FechaVenda gets the prepared query from ConsultaGaveta,
 * lets it be read along with its own statements and hands it to AbreGaveta, which runs the query
 * itself when it was not read. The pulse runs in the call or on its own thread, so one mutex
 * covers pulses, rebinding and reads of the port name.
 */
#include "till/UPDV.h"

#include "frame/uFuncoesUteis.h"
#include "frame/uVerificaCaixa.h"
#include "till/AnonThread.h"
#include "till/bvEstacao.h"
#include "till/uPDVInterno.h"

#include <QThread>

#include <mutex>

namespace {

// One pulse at a time, and no new binding while one runs.
std::mutex& GavetaOcupada()
{
  static std::mutex m;
  return m;
}

// Waits for a running pulse to end. The mutex is not recursive, so Pulsa, which already holds it,
// asks the printer directly.
QString Porta(const IKitPosPrinter& imp)
{
  std::lock_guard lock(GavetaOcupada());
  return imp.Porta();
}

void FalhaGaveta(const QString& m)
{
  FuncoesUteis::MarcaDesempenho(QStringLiteral("    AbreGaveta: ERRO - ") + m);
  FuncoesUteis::RegistraErro(QStringLiteral("AbreGaveta"), m, false);
}

void Pulsa(IKitPosPrinter& imp)
{
  std::lock_guard lock(GavetaOcupada());
  // The wait happens under the lock: with the 500 ms inside AbrirGaveta, a second pulse can be
  // held back about 0.8 s.
  QThread::msleep(300);
  FuncoesUteis::MarcaDesempenho(QStringLiteral("    AbreGaveta: Sleep(300) FIXO antes de acionar a gaveta"));
  imp.Desativar();
  FuncoesUteis::MarcaDesempenho(QStringLiteral("    AbreGaveta: Desativar porta (1o)"));
  imp.Ativar();
  FuncoesUteis::MarcaDesempenho(QStringLiteral("    AbreGaveta: Ativar porta"));
  imp.AbrirGaveta(1);
  FuncoesUteis::MarcaDesempenho(QStringLiteral("    AbreGaveta: AbrirGaveta (comando + Sleep(500) interno do Kit)"));
  imp.Desativar();
  FuncoesUteis::MarcaDesempenho(QStringLiteral("    AbreGaveta: Desativar porta (2o) \u2014 porta ") + imp.Porta());
}

} // namespace

void TPDV::ConfiguraImpressoraGaveta(const QString& modelo, const QString& porta)
{
  const std::shared_ptr<IKitPosPrinter> imp = bv::pdv::Estacao().ImpressoraPos();
  // An error here, while AbreGaveta takes a missing printer as nothing to do.
  if (!imp) throw bv::Exception(QStringLiteral("Impressora da gaveta não configurada"));
  std::lock_guard lock(GavetaOcupada());
  bv::app::ConfiguraImpressoraGaveta(*imp, modelo, porta);
}

// Returns the station's query closed, with its parameter set, for the caller to open; null means
// there is nothing to ask.
bv::db::Query* TPDV::ConsultaGaveta(int codvenda)
{
  if (codvenda < 1 || !bv::pdv::Configuracao("abrirgaveta")) return nullptr;
  bv::db::Query& q = bv::pdv::Estacao().Comando(bv::dm1sql::TComando::AbrirGaveta);
  q.Close();
  q.ParamByName("codvenda").SetValue(codvenda);
  return &q;
}

// A codvenda of zero or less skips the payment check. Only with EmSegundoPlano false does a failed
// pulse reach the caller.
void TPDV::AbreGaveta(int codvenda, bv::db::Query* lida, bool EmSegundoPlano)
{
  FuncoesUteis::IniciaDesempenho(QStringLiteral("Abertura da gaveta de dinheiro (venda %1)").arg(codvenda));
  struct Fim {
    ~Fim() { FuncoesUteis::FinalizaDesempenho(); }
  } fim;
  std::shared_ptr<IKitPosPrinter> imp;
  try {
    if (!bv::pdv::Configuracao("abrirgaveta")) {
      FuncoesUteis::MarcaDesempenho(QStringLiteral("    AbreGaveta: desligada na configuracao (nao abre)"));
      return;
    }
    if (codvenda > 0) {
      // ConsultaGaveta's two reasons for returning null were ruled out just above.
      bv::db::Query& q = lida && lida->Active() ? *lida : *ConsultaGaveta(codvenda);
      if (!q.Active()) q.Open();
      FuncoesUteis::MarcaDesempenho(QStringLiteral("    AbreGaveta: consulta QAbrirGaveta"));
      if (q.IsEmpty() || !q.FieldByName("abrirgaveta").AsBoolean()) {
        FuncoesUteis::MarcaDesempenho(QStringLiteral("    AbreGaveta: forma de pagamento nao abre gaveta"));
        return;
      }
    }
    imp = bv::pdv::Estacao().ImpressoraPos();
    if (!imp || Porta(*imp).isEmpty()) {
      FuncoesUteis::MarcaDesempenho(QStringLiteral("    AbreGaveta: sem porta configurada (nao aciona)"));
      return;
    }
    if (!EmSegundoPlano) {
      Pulsa(*imp);
      return;
    }
  } catch (const bv::Exception& e) {
    FalhaGaveta(e.Message());
    throw;
  }
  // The sale being finished does not wait on the device: the pulse with its fixed waits (0.8 s) runs on a
  // thread of its own, and a failure there is logged and shown once it is back on the main thread.
  TAnonymousThread<bool>::Create(
      [imp] {
        // The captured shared_ptr keeps the printer alive until the pulse is over.
        Pulsa(*imp);
        return true;
      },
      nullptr,
      [](const std::exception& e) {
        const QString m = bv::ExceptionMessage(e);
        FalhaGaveta(m);
        TFuncoesUteis::ExibeMensagem(m, TAPressioneESC);
      });
}
