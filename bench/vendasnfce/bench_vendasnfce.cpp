// The heap a sale leaves behind on the NFC-e road: cash sales of two items, each started, scanned, paid
// and finished on the till's station (its own connection, headless) with its NFC-e authorised by the fake
// SEFAZ on loopback, as F2, two bar codes, F3 and "Fechar" do it. The heap in use (mallinfo2) is read
// before the first sale, after the first ten, after the first run of N sales and after N sales more:
// bytes_dez_primeiras is what they load once (schemas, certificate, statements, the pool's queries),
// bytes_por_venda_primeiras the growth per sale of the rest of the first run (the allocator's own
// bookkeeping, which mallinfo2 counts as in use, still grows there; the live allocations do not) and
// bytes_por_venda that of the second run, which stays at zero while every cache keeps its bound. What the
// fake, the recording presenter and the screen keep of each sale (the requests, each holding its body) is
// cleared after it, so the figures are the program's own.
#include "support/bvBench.h"
#include "support/bvBenchQt.h"
#include "support/bvTestEstacaoFiscal.h"
#include "till/ambiente_caixa.h"

#include <QDir>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <malloc.h>

namespace {

size_t HeapEmUso()
{
  malloc_trim(0);
  return mallinfo2().uordblks;
}

// The shop of the till's tests issuing online on the fake SEFAZ, a cash payment form without a drawer.
class Loja final : public bvtest::AmbienteCaixa {
public:
  explicit Loja(const QString& pasta) : pasta_(pasta) {}
  void TestBody() override {}
  void Abre()
  {
    QDir().mkpath(pasta_);
    bv::app::SetArquivoPrograma(pasta_ + QStringLiteral("/pdv"));
    AmbienteCaixa::SetUp();
    Executa("delete from livrocaixa; delete from pgtomovimentoecf; delete from formapagamento; "
            "insert into formapagamento (codformapagamento, descricao, pdvlivrocaixa, abrirgaveta) values "
            "(1, 'Dinheiro', true, false); update produto set quantidade = 1000000000");
    fiscal_ = std::make_unique<bvtest::EstacaoFiscal>(pasta_);
    RelerConfiguracao();
    RelerCaixa();
  }
  void Fecha()
  {
    fiscal_.reset();
    AmbienteCaixa::TearDown();
    bv::app::SetArquivoPrograma(QString());
  }
  // One sale on the road; false when a step refused it.
  bool Venda()
  {
    const int v = PDV::IniciaVenda();
    if (v <= 0 || !PDV::PesquisaProduto(QStringLiteral("7890000000017"), QStringLiteral("ENTER")) ||
        !PDV::PesquisaProduto(QStringLiteral("7890000000024"), QStringLiteral("ENTER")))
      return false;
    Executa("insert into pgtomovimentoecf (codvenda, codformapagamento, formapagamento, valorpago, troco, "
            "ecf, cancelado) values (:v, 1, 'Dinheiro', 30, 5.61, '007', false)",
            {{"v", v}});
    const bool fechou = PDV::FechaVenda(v, true);
    fiscal_->Sefaz().requisicoes.Clear();
    fiscal_->Sefaz().Https().requisicoes.Clear();
    fiscal_->Sefaz().chaves.Clear();
    presenter->vistos.clear();
    tela.passos.clear();
    return fechou && bvtest::caixa::Primeiro("select status from nfce where codvenda = :v", {}, {{"v", v}}) ==
                         QLatin1String("Transmitida");
  }

private:
  QString pasta_;
  std::unique_ptr<bvtest::EstacaoFiscal> fiscal_;
};

void BM_MemoriaPorVendaNFCe(benchmark::State& state)
{
  const int vendas = int(state.range(0));
  Loja loja(bvtest::TempDir() + QStringLiteral("/vendasnfce"));
  loja.Abre();
  const int carga = std::min(10, vendas);
  double porVenda = 0, primeiras = 0, dez = 0;
  for (auto _ : state) {
    const size_t inicio = HeapEmUso();
    bool ok = true;
    for (int i = 0; ok && i < carga; ++i) ok = loja.Venda();
    const size_t carregado = HeapEmUso();
    for (int i = carga; ok && i < vendas; ++i) ok = loja.Venda();
    const size_t antes = HeapEmUso();
    for (int i = 0; ok && i < vendas; ++i) ok = loja.Venda();
    const size_t depois = HeapEmUso();
    if (!ok) {
      state.SkipWithError("a sale was not finished with its NFC-e");
      break;
    }
    dez = double(carregado) - double(inicio);
    primeiras = vendas > carga ? (double(antes) - double(carregado)) / (vendas - carga) : 0;
    porVenda = (double(depois) - double(antes)) / vendas;
  }
  state.counters["bytes_dez_primeiras"] = dez;
  state.counters["bytes_por_venda_primeiras"] = primeiras;
  state.counters["bytes_por_venda"] = porVenda;
  loja.Fecha();
}
BENCHMARK(BM_MemoriaPorVendaNFCe)
    ->Arg(bvbench::Iteracoes(300, 3))
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
  return bvbench::RodaComQt(argc, argv);
}
