// "Fechar" of a cash sale of one item with its document step: the NFC-e written, signed, sent to the fake
// SEFAZ on loopback (which answers at once) and its answer stored, the receipt printed to the fake queue,
// the cash book and the till released; on loopback and through a relay that adds 10 or 20 ms of round trip
// between the till and its database (the argument), with the database round trips per sale
// (idas_por_venda: statements, their first preparation and the transaction commands), the time of the
// send to SEFAZ and back (ms_sefaz: from the step before it to its own step mark) and "Fechar" without it
// (ms_sem_sefaz), as the link's share does not include SEFAZ's own time. The sale is
// started, its item scanned and its payment stored outside the timing. BV_BENCH_DESEMPENHO=1 turns the
// program's performance log on and prints the last sale's steps with their times on the error output.
#include "support/bvBench.h"
#include "support/bvBenchRele.h"
#include "frame/bvGanchos.h"
#include "support/bvTestEstacaoFiscal.h"
#include "till/ambiente_caixa.h"

#include <QDir>
#include <QFile>

#include <atomic>
#include <chrono>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using Relogio = std::chrono::steady_clock;

std::atomic<int64_t> g_idas{0};
Relogio::time_point g_marca;  // the last step marked
Relogio::duration g_sefaz{};  // the sends to SEFAZ and back of the timed sales

// The till's test shop issuing online on the fake SEFAZ, its station's connection through `ligacao`.
class LojaFecha final : public bvtest::AmbienteCaixa {
public:
  explicit LojaFecha(const QString& pasta) : pasta_(pasta) {}
  void TestBody() override {}
  void Abre(const bvtest::DbInfo& ligacao)
  {
    QDir().mkpath(pasta_);
    bv::app::SetArquivoPrograma(pasta_ + QStringLiteral("/pdv"));
    AmbienteCaixa::SetUp();
    Executa("delete from livrocaixa; delete from pgtomovimentoecf; delete from formapagamento; "
            "insert into formapagamento (codformapagamento, descricao, pdvlivrocaixa, abrirgaveta) values "
            "(1, 'Dinheiro', true, false); update produto set quantidade = 1000000000");
    fiscal_ = std::make_unique<bvtest::EstacaoFiscal>(pasta_);
    if (qEnvironmentVariableIsSet("BV_BENCH_DESEMPENHO")) {
      TFuncoesUteis::GravaIni(QStringLiteral("parametros"), QStringLiteral("logdesempenho"), QStringLiteral("1"));
      TFuncoesUteis::RedefineLogDesempenho();
    }
    // The station again, on the link given.
    estacao.reset();
    estacao = std::make_unique<bvtest::EstacaoTeste>(1, ligacao);
    EntraOperador(QStringLiteral("ana"));
    RelerConfiguracao();
    RelerCaixa();
  }
  void Fecha()
  {
    QFile log(bv::app::PastaPrograma() + QStringLiteral("LOG/desempenho.txt"));
    if (qEnvironmentVariableIsSet("BV_BENCH_DESEMPENHO") && log.open(QIODevice::ReadOnly)) {
      // The blocks from the last sale's finishing on.
      const QByteArray texto = log.readAll();
      const qsizetype inicio = texto.lastIndexOf("Fechar (venda");
      const QByteArray ultimo = texto.mid(inicio < 0 ? 0 : texto.lastIndexOf('\n', inicio) + 1);
      fprintf(stderr, "%s", ultimo.constData());
    }
    fiscal_.reset();
    AmbienteCaixa::TearDown();
    bv::app::SetArquivoPrograma(QString());
  }
  // A sale started, scanned and paid; its number, 0 when a step refused it.
  int VendaPaga()
  {
    const int v = PDV::IniciaVenda();
    if (v <= 0 || !PDV::PesquisaProduto(QStringLiteral("7890000000017"), QStringLiteral("ENTER"))) return 0;
    Executa("insert into pgtomovimentoecf (codvenda, codformapagamento, formapagamento, valorpago, troco, "
            "ecf, cancelado) values (:v, 1, 'Dinheiro', 20, 1.10, '007', false)",
            {{"v", v}});
    return v;
  }
  // Whether the sale's NFC-e was authorised; what the fakes and the screen kept of it is cleared.
  bool Transmitida(int v)
  {
    fiscal_->Sefaz().requisicoes.Clear();
    fiscal_->Sefaz().Https().requisicoes.Clear();
    fiscal_->Sefaz().chaves.Clear();
    presenter->vistos.clear();
    tela.passos.clear();
    return bvtest::caixa::Primeiro("select status from nfce where codvenda = :v", {}, {{"v", v}}) ==
           QLatin1String("Transmitida");
  }

private:
  QString pasta_;
  std::unique_ptr<bvtest::EstacaoFiscal> fiscal_;
};

void BM_FechaVendaNFCe(benchmark::State& state)
{
  const bvtest::DbInfo& d = bvtest::PgSchema();
  std::unique_ptr<bvbench::Rele> rele;
  bvtest::DbInfo ligacao = d;
  if (state.range(0) > 0) {
    rele = std::make_unique<bvbench::Rele>(d.port, std::chrono::milliseconds(state.range(0)));
    ligacao.host = QStringLiteral("127.0.0.1");
    ligacao.port = rele->Porta();
  }
  LojaFecha loja(bvtest::TempDir() + QStringLiteral("/fechanfce"));
  loja.Abre(ligacao);
  // The first sale prepares the station's statements and loads the certificate, as after a till's first
  // sale; it is not timed.
  const int primeira = loja.VendaPaga();
  if (!primeira || !PDV::FechaVenda(primeira, true) || !loja.Transmitida(primeira)) {
    state.SkipWithError("the first sale was not finished with its NFC-e");
    loja.Fecha();
    return;
  }
  bv::db::Connection::SetMonitor([](const QString&, bv::db::TTraceFlag f) {
    if (f == bv::db::tfQExecute || f == bv::db::tfQPrepare || f == bv::db::tfTransact) ++g_idas;
  });
  bv::ganchos::EtapaMarcada = [](const QString& etapa) {
    const Relogio::time_point agora = Relogio::now();
    if (etapa.startsWith(QLatin1String("TransmitirOnline: Enviar"))) g_sefaz += agora - g_marca;
    g_marca = agora;
  };
  g_sefaz = {};
  Relogio::duration fechar{};
  int64_t vendas = 0, idas = 0;
  const bool desempenho = qEnvironmentVariableIsSet("BV_BENCH_DESEMPENHO");
  for (auto _ : state) {
    state.PauseTiming();
    const int v = loja.VendaPaga();
    if (!v) {
      state.SkipWithError("no sale started");
      break;
    }
    g_idas = 0;
    if (desempenho) TFuncoesUteis::IniciaDesempenho(QStringLiteral("Fechar (venda %1)").arg(v));
    state.ResumeTiming();
    const Relogio::time_point inicio = g_marca = Relogio::now();
    const bool fechou = PDV::FechaVenda(v, true);
    fechar += Relogio::now() - inicio;
    state.PauseTiming();
    if (desempenho) TFuncoesUteis::FinalizaDesempenho();
    idas += g_idas;
    if (!fechou || !loja.Transmitida(v)) {
      state.SkipWithError("the sale was not finished with its NFC-e");
      break;
    }
    ++vendas;
    state.ResumeTiming();
  }
  bv::db::Connection::SetMonitor(nullptr);
  bv::ganchos::EtapaMarcada.Esvazia();
  const auto ms = [&](Relogio::duration d) {
    return vendas ? std::chrono::duration<double, std::milli>(d).count() / double(vendas) : 0;
  };
  state.counters["idas_por_venda"] = vendas ? double(idas) / double(vendas) : 0;
  state.counters["ms_sefaz"] = ms(g_sefaz);
  state.counters["ms_sem_sefaz"] = ms(fechar - g_sefaz);
  loja.Fecha();
}
BENCHMARK(BM_FechaVendaNFCe)
    ->Arg(0)
    ->Arg(10)
    ->Arg(20)
    ->ArgName("ms_de_ida_e_volta")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(bvbench::Iteracoes(10));

} // namespace
