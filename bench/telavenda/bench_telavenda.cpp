// The sale screen: a bar code typed into the focused search edit of the till's main window, then Enter,
// timed from the Enter key to the paint of the item list that shows the new row; on the program's own
// wiring, data modules, loading window and login, in the demo shop (its settings, 2,000 more products),
// on the platform of QT_QPA_PLATFORM (offscreen when unset). Beside it in the same run: the same item
// without the window (PesquisaProduto, as bench_till), and a bare QTableWidget of the same size and
// columns that appends one row and paints it. Each holds 2 items or 200 before the timed ones; the
// window's statements per item are counted (comandos_por_item), and the paints of all the program's
// widgets per item until the events it left are handled (pinturas_por_item).
#include "app/uLigacao.h"
#include "app/uPrograma.h"
#include "frame/bvPrograma.h"
#include "frame/uDM1.h"
#include "frame/uLoginRegras.h"
#include "frame/ui/uPresenterJanelas.h"
#include "maintenance/tool/bvLojaDemo.h"
#include "platform/db/Connection.h"
#include "support/bvBench.h"
#include "support/bvTestConnection.h"
#include "support/bvTestPresenter.h"
#include "support/bvTestSchema.h"
#include "till/UPDV.h"
#include "till/ui/passos_teste.h"
#include "till/ui/uPrincipal.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>

namespace {

constexpr int kProdutos = 2000;
// The timed items' product, and the one the sales are filled with.
const QString kCodigo = QStringLiteral("7891000001234");
const QString kCodigoEnchimento = QStringLiteral("7891000000077");

// The demo shop in the schema database, its till's station as the program makes it: the data modules,
// the database connected from arquivo.ini, the demo operator logged in and his shift open. Null with the
// reason in `erro` when something failed.
struct Loja {
  QTemporaryDir pasta;
  std::shared_ptr<bvtest::PresenterTeste> presenter;
  QString erro;
};

Loja* Prepara()
{
  static Loja* loja = [] {
    auto* l = new Loja;
    try {
      // The demo's modes as scripts/run.sh chooses them by default.
      for (const char* v : {"BV_DEMO_FARMACIA", "BV_DEMO_MESAS", "BV_DEMO_ENTREGAS", "BV_DEMO_COMANDA",
                            "BV_DEMO_KIOSK", "BV_DEMO_TOQUE", "BV_DEMO_SEFAZ"})
        qputenv(v, "0");
      qputenv("BV_DEMO_TEF", "1");
      qputenv("BV_DEMO_PIX", "1");
      const bvtest::DbInfo& d = bvtest::PgSchema();
      const auto conn = bvtest::OpenConnection(d);
      const bv::maint::TLojaDemo demo = bv::maint::CarregaLojaDemo(*conn, QStringLiteral("senha-bench-1"));
      conn->ExecSQL(QStringLiteral(
          "insert into produto (descricao, unidademedida, quantidade, preco, precorevenda, ncm, cst, cti, inativo) "
          "select 'Produto ' || g, 'UN', 1000000000, 1 + g % 50, 1 + g % 50, '09012100', '102', 'TTT', false "
          "from generate_series(1, %1) g order by g; "
          "insert into codigobarra (codproduto, codigobarra, fatorbaixa) select codproduto, "
          "(7891000000000 + substr(descricao, 9)::bigint)::text, 1 from produto where descricao like 'Produto %'")
                           .arg(kProdutos));
      // The operator's shift of today, as F12 leaves it in a shop with supervisor control.
      conn->ExecSQL(QStringLiteral(
                        "insert into movimentoacumulado (codcaixa, codfuncionario, datainicial, saldofinal, "
                        "supervisor, retaguarda) values (%1, %2, now(), 0, true, false); update caixa set "
                        "operadoraberto = true, codmovimentoacumulado = currval("
                        "'movimentoacumulado_codmovimentoacumulado_seq') where codcaixa = %1")
                        .arg(demo.CodCaixa)
                        .arg(demo.CodFuncionario));
      bv::app::SetArquivoPrograma(l->pasta.path() + QStringLiteral("/TaliscopePDV"));
      QFile ini(bv::app::ArquivoIni());
      if (!ini.open(QIODevice::WriteOnly)) throw std::runtime_error("arquivo.ini");
      ini.write(QStringLiteral("[bd]\r\nhost=%1\r\nnome=%2\r\n[dadosbanco]\r\nlogin=%3\r\nsenha=%4\r\nporta=%5\r\n"
                               "[nfce]\r\ncodcaixa=%6\r\n")
                    .arg(d.host, d.database, d.user, d.password)
                    .arg(d.port)
                    .arg(demo.CodCaixa)
                    .toUtf8());
      ini.close();
      bv::app::LigaSubsistemas();
      bv::app::ui::InstalaJanelas();
      // Every prompt recorded and answered, never a dialog waiting: the timed items show none.
      l->presenter = bvtest::PresenterTeste::Instala();
      bv::app::ui::CriaModulos(QCoreApplication::instance());
      // The login's opening (the database, the till row, the devices), then the login by key.
      const TAberturaLogin a = TLoginRegras::Abre();
      if (!a.Banco || !a.NFCe)
        throw std::runtime_error(qPrintable(QStringLiteral("no database or till: ") + l->presenter->Textos().join(u'|')));
      const TResultadoLogin r = TLoginRegras::LogarFuncionario(demo.CodFuncionario);
      if (!r.Prossegue) throw std::runtime_error(qPrintable(r.Mensagem));
    } catch (const std::exception& e) {
      l->erro = QString::fromUtf8(e.what());
    }
    return l;
  }();
  return loja;
}

// The till free again, a new sale with `itens` items.
bool NovaVenda(int64_t itens)
{
  PDV::LiberaCaixa();
  if (PDV::IniciaVenda() <= 0) return false;
  for (int64_t i = 0; i < itens; ++i)
    if (!PDV::PesquisaProduto(kCodigoEnchimento, QStringLiteral("ENTER"))) return false;
  return true;
}

// Events processed until `pronto` holds; false when it never did (a bound that only turns a hang into an
// error). No sleep: the loop returns as soon as the events it waits for were handled.
template <class F>
bool Processa(F&& pronto)
{
  QElapsedTimer limite;
  limite.start();
  while (!pronto()) {
    if (limite.elapsed() > 30000) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
  return true;
}

// What the event loop does between two scans: the events still pending handled (a list's delayed layout
// and repaint among them), so that none of them is counted in the next item.
void Ocioso()
{
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
}

// Whether the viewport painted a list of `linhas` rows since it was armed.
class PinturaDaGrade final : public QObject {
public:
  explicit PinturaDaGrade(QTableWidget* g) : grade_(g) { g->viewport()->installEventFilter(this); }
  void Arma(int linhas)
  {
    linhas_ = linhas;
    pintou_ = false;
  }
  bool Pintou() const { return pintou_; }

protected:
  bool eventFilter(QObject* o, QEvent* e) override
  {
    if (e->type() == QEvent::Paint && grade_->rowCount() == linhas_) pintou_ = true;
    return QObject::eventFilter(o, e);
  }

private:
  QTableWidget* grade_;
  int linhas_ = -1;
  bool pintou_ = false;
};

// The paints of every widget of the program (the loading window's among them) while it is armed.
class ContaPinturas final : public QObject {
public:
  ContaPinturas() { qApp->installEventFilter(this); }
  ~ContaPinturas() override { qApp->removeEventFilter(this); }
  bool armado = false;
  int64_t pinturas = 0;

protected:
  bool eventFilter(QObject* o, QEvent* e) override
  {
    if (armado && e->type() == QEvent::Paint && o->isWidgetType()) ++pinturas;
    return QObject::eventFilter(o, e);
  }
};

bool Exibida(QWidget& w)
{
  w.show();
  if (!QTest::qWaitForWindowExposed(&w)) return false;
  w.activateWindow();
  return QTest::qWaitForWindowActive(&w);
}

std::atomic<int64_t> g_comandos{0};

// The timed parts, each a function of its own, so that an instruction count can be limited to them:
// valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*Cronometrado*'.
// Enter to the new row painted.
[[gnu::noinline]] bool CronometradoEnter(QWindow* teclado, const PinturaDaGrade& pintura)
{
  QTest::keyClick(teclado, Qt::Key_Return);
  return Processa([&] { return pintura.Pintou(); });
}

void BM_ItemNaTelaDeVenda(benchmark::State& state)
{
  Loja* loja = Prepara();
  if (!loja->erro.isEmpty()) {
    state.SkipWithError(qPrintable(loja->erro));
    return;
  }
  bvtest::PassosSemNFCe passos; // the first showing's NFC-e checks are the start's, not the item's
  TFPrincipal janela(nullptr, passos);
  if (!Exibida(janela) || !Processa([] { return true; })) {
    state.SkipWithError("the sale screen was not shown");
    return;
  }
  auto* busca = janela.findChild<QLineEdit*>(QStringLiteral("edtpesquisaproduto"));
  if (!NovaVenda(state.range(0)) || !Processa([&] { return janela.DBGrid1->rowCount() == state.range(0); })) {
    state.SkipWithError(qPrintable(QStringLiteral("no sale started: ") + loja->presenter->Textos().join(u'|')));
    return;
  }
  loja->presenter->vistos.clear();
  busca->setFocus();
  PinturaDaGrade pintura(janela.DBGrid1);
  bv::db::Connection::SetMonitor([](const QString&, bv::db::TTraceFlag f) {
    if (f == bv::db::tfQExecute || f == bv::db::tfQPrepare || f == bv::db::tfTransact) ++g_comandos;
  });
  g_comandos = 0;
  int64_t itens = 0;
  ContaPinturas pinturas;
  for (auto _ : state) {
    state.PauseTiming();
    QWindow* teclado = QGuiApplication::focusWindow();
    if (!teclado || QApplication::focusWidget() != busca) {
      state.SkipWithError("the search edit lost the keyboard");
      break;
    }
    for (const QChar c : kCodigo)
      QTest::keyClick(teclado, Qt::Key(Qt::Key_0 + c.digitValue()));
    Ocioso();
    pintura.Arma(janela.DBGrid1->rowCount() + 1);
    pinturas.armado = true;
    state.ResumeTiming();
    if (!CronometradoEnter(teclado, pintura)) {
      state.SkipWithError("the new row was never painted");
      break;
    }
    state.PauseTiming();
    Ocioso(); // the paints the item left pending counted too
    pinturas.armado = false;
    state.ResumeTiming();
    ++itens;
  }
  bv::db::Connection::SetMonitor(nullptr);
  if (!loja->presenter->vistos.empty())
    state.SkipWithError(qPrintable(QStringLiteral("shown: ") + loja->presenter->Textos().join(QStringLiteral(" | "))));
  state.counters["comandos_por_item"] = itens ? double(g_comandos) / double(itens) : 0;
  state.counters["pinturas_por_item"] = itens ? double(pinturas.pinturas) / double(itens) : 0;
  PDV::LiberaCaixa();
}
BENCHMARK(BM_ItemNaTelaDeVenda)
    ->Arg(2)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(bvbench::Iteracoes(50, 2));

// The same item through the sale routine alone, no window.
[[gnu::noinline]] bool CronometradoItem()
{
  return PDV::PesquisaProduto(kCodigo, QStringLiteral("ENTER"));
}

void BM_ItemSemJanela(benchmark::State& state)
{
  Loja* loja = Prepara();
  if (!loja->erro.isEmpty()) {
    state.SkipWithError(qPrintable(loja->erro));
    return;
  }
  if (!NovaVenda(state.range(0))) {
    state.SkipWithError(qPrintable(QStringLiteral("no sale started: ") + loja->presenter->Textos().join(u'|')));
    return;
  }
  for (auto _ : state)
    if (!CronometradoItem()) {
      state.SkipWithError("item refused");
      break;
    }
  PDV::LiberaCaixa();
}
BENCHMARK(BM_ItemSemJanela)
    ->Arg(2)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(bvbench::Iteracoes(50, 2));

template <class F>
[[gnu::noinline]] bool CronometradoLinha(F& acrescenta, const PinturaDaGrade& pintura)
{
  acrescenta();
  return Processa([&] { return pintura.Pintou(); });
}

// The floor of the screen: a bare window of the screen's size with a list of the same columns, one row of
// seven texts appended and selected, until it is painted.
void BM_LinhaEmGradeSimples(benchmark::State& state)
{
  QWidget w;
  auto* grade = new QTableWidget(0, 7, &w);
  grade->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
  grade->setSelectionBehavior(QAbstractItemView::SelectRows);
  grade->verticalHeader()->hide();
  if (QScreen* tela = QGuiApplication::primaryScreen()) w.resize(tela->geometry().size());
  grade->resize(w.size() * 3 / 4);
  auto acrescenta = [grade] {
    const int l = grade->rowCount();
    grade->insertRow(l);
    const QString textos[] = {QString::number(l + 1), kCodigo,  QStringLiteral("Produto 1234"), QStringLiteral("1,00"),
                              QStringLiteral("UN"),   QStringLiteral("R$ 35,00"), QStringLiteral("R$ 35,00")};
    for (int c = 0; c < 7; ++c)
      grade->setItem(l, c, new QTableWidgetItem(textos[c]));
    grade->selectRow(l);
  };
  for (int64_t i = 0; i < state.range(0); ++i)
    acrescenta();
  if (!Exibida(w)) {
    state.SkipWithError("the window was not shown");
    return;
  }
  PinturaDaGrade pintura(grade);
  for (auto _ : state) {
    state.PauseTiming();
    Ocioso();
    pintura.Arma(grade->rowCount() + 1);
    state.ResumeTiming();
    if (!CronometradoLinha(acrescenta, pintura)) {
      state.SkipWithError("the new row was never painted");
      break;
    }
  }
}
BENCHMARK(BM_LinhaEmGradeSimples)
    ->Arg(2)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(bvbench::Iteracoes(50, 2));

} // namespace

int main(int argc, char** argv)
{
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
