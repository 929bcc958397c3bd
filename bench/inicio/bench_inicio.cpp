// Start-up: from process start to the login window shown and to the login ready (its opening done: the
// database, the till, the devices, the lamps lit), in the demo shop, against a bare Qt program in the same
// run that shows a window with the login's controls and no database (janela/janela_de_login.cpp). Both report the two moments through a Qt
// logging line on their error output; each copy is ended once it has reported.
//
// The program runs as a copy under another file name, with a runtime folder and an arquivo.ini of its own
// (the demo shop of the benchmark's schema database), so that its single-instance guard never meets a till
// of the user.
//
// On a loaded machine the times drift during the run; BM_InicioEmPares starts the program and the bare
// window one after the other in each iteration and reports the medians of the pairs' ratios. With
// BV_BENCH_INICIO_ANTES naming another build of the program, that build takes its turn in each pair too,
// so that a change's before and after are measured in the same run.
//
// The programs run on the platform of QT_QPA_PLATFORM (offscreen when unset; scripts/bench.sh sets it so):
// QT_QPA_PLATFORM=xcb DISPLAY=:n measures them on an X server (CTest's xcb run: under xvfb-run).
#include "maintenance/tool/bvLojaDemo.h"
#include "platform/db/Connection.h"
#include "support/bvBench.h"
#include "support/bvBenchQt.h"
#include "support/bvTestConnection.h"
#include "support/bvTestSchema.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// The demo shop in the benchmark's schema database, the coordinates of its till for arquivo.ini; empty
// with the reason when it could not be loaded.
struct Loja {
  bvtest::DbInfo banco;
  int codcaixa = 0;
  QString erro;
};

const Loja& LojaDemo()
{
  static const Loja loja = [] {
    Loja l;
    try {
      l.banco = bvtest::PgSchema();
      const auto conn = bvtest::OpenConnection(l.banco);
      l.codcaixa = bv::maint::CarregaLojaDemo(*conn, QStringLiteral("senha-bench-1")).CodCaixa;
    } catch (const std::exception& e) {
      l.erro = QString::fromUtf8(e.what());
    }
    return l;
  }();
  return loja;
}

// Until the till row is free of the station lock a copy just ended held (its server session ends a moment
// after the process): the next copy would be refused the till.
bool CaixaLiberado()
{
  const Loja& l = LojaDemo();
  const auto conn = bvtest::OpenConnection(l.banco);
  for (int i = 0; i < 100000; ++i)
    if (bvtest::Scalar(*conn, QStringLiteral("select count(*) from pg_locks where locktype = 'advisory' and "
                                             "objid = %1 and granted and database = (select oid from "
                                             "pg_database where datname = current_database())")
                                  .arg(l.codcaixa)) == 0)
      return true;
  return false;
}

QTemporaryDir& Pasta()
{
  static QTemporaryDir d;
  return d;
}

// A copy of the program file in a folder of its own (the program reads and writes beside itself), with the
// arquivo.ini of the demo shop's till.
QString Copia(const QString& origem, const QString& nome)
{
  const QString pasta = Pasta().path() + u'/' + nome;
  QDir().mkpath(pasta);
  const QString alvo = pasta + "/TaliscopePDV-bench";
  QFile::copy(origem, alvo);
  QDir().mkpath(Pasta().path() + "/run");
  QFile::setPermissions(Pasta().path() + "/run", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  const Loja& l = LojaDemo();
  QFile ini(pasta + "/arquivo.ini");
  if (ini.open(QIODevice::WriteOnly))
    ini.write(QStringLiteral("[bd]\r\nhost=%1\r\nnome=%2\r\n[dadosbanco]\r\nlogin=%3\r\nsenha=%4\r\nporta=%5\r\n"
                             "[nfce]\r\ncodcaixa=%6\r\n")
                  .arg(l.banco.host, l.banco.database, l.banco.user, l.banco.password)
                  .arg(l.banco.port)
                  .arg(l.codcaixa)
                  .toUtf8());
  return alvo;
}

QString Programa()
{
  static const QString exe = Copia(QStringLiteral(BV_TALISCOPEPDV), QStringLiteral("programa"));
  return exe;
}

// The earlier build named by BV_BENCH_INICIO_ANTES; empty without one.
QString ProgramaAntes()
{
  static const QString exe = [] {
    const char* antes = std::getenv("BV_BENCH_INICIO_ANTES");
    return antes && *antes ? Copia(QFile::decodeName(antes), QStringLiteral("antes")) : QString();
  }();
  return exe;
}

// The milliseconds from a start to the window shown and to the login ready; negative when it never came.
struct Tempos {
  double exibida = -1, pronta = -1;
  bool Ok() const { return exibida > 0 && pronta > 0; }
};

// Starts the program and waits for its two reports. The clock stops at the second: the end of the copy
// afterwards is no part of its start.
Tempos Cronometra(const QString& exe, const QStringList& args)
{
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  if (env.value("QT_QPA_PLATFORM").isEmpty()) env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("QT_LOGGING_RULES", "bv.login.info=true");
  env.insert("XDG_RUNTIME_DIR", Pasta().path() + "/run");
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::SeparateChannels);
  p.setReadChannel(QProcess::StandardError);
  QElapsedTimer t;
  t.start();
  p.start(exe, args);
  QByteArray erro;
  Tempos r;
  while (r.pronta < 0 && p.waitForReadyRead(30000)) {
    erro += p.readAllStandardError();
    const double ms = double(t.nsecsElapsed()) / 1e6;
    if (r.exibida < 0 && erro.contains("janela de login exibida")) r.exibida = ms;
    if (erro.contains("janela de login pronta")) r.pronta = ms;
  }
  p.kill();
  p.waitForFinished(10000);
  if (!r.Ok()) fprintf(stderr, "%s\n", erro.constData());
  return r;
}

double Mediana(std::vector<double> v)
{
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t m = v.size() / 2;
  return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// One start of the program: the till row free first, then the start timed.
Tempos InicioDoPrograma(const QString& exe)
{
  if (!CaixaLiberado()) {
    fprintf(stderr, "the till row stayed locked by an earlier copy\n");
    return {};
  }
  return Cronometra(exe, {});
}

void BM_InicioEmPares(benchmark::State& st)
{
  if (!LojaDemo().erro.isEmpty()) {
    st.SkipWithError(qPrintable(LojaDemo().erro));
    return;
  }
  const QString exe = Programa();
  const QString antes = ProgramaAntes();
  const QString janela = QStringLiteral(BV_JANELA_DE_LOGIN);
  std::vector<double> pronto, exibido, janelaPronta, janelaExibida, razao, razaoExibida, pronto0, razao0;
  for (auto _ : st) {
    const Tempos p = InicioDoPrograma(exe);
    const Tempos a = antes.isEmpty() ? Tempos{1, 1} : InicioDoPrograma(antes);
    const Tempos j = Cronometra(janela, {});
    if (!p.Ok() || !a.Ok() || !j.Ok()) {
      st.SkipWithError("a window was not shown or never ready");
      break;
    }
    pronto.push_back(p.pronta);
    exibido.push_back(p.exibida);
    janelaPronta.push_back(j.pronta);
    janelaExibida.push_back(j.exibida);
    razao.push_back(p.pronta / j.pronta);
    razaoExibida.push_back(p.exibida / j.exibida);
    if (!antes.isEmpty()) {
      pronto0.push_back(a.pronta);
      razao0.push_back(a.pronta / j.pronta);
    }
  }
  st.counters["programa_pronto_ms"] = Mediana(pronto);
  st.counters["programa_exibido_ms"] = Mediana(exibido);
  st.counters["janela_pronta_ms"] = Mediana(janelaPronta);
  st.counters["janela_exibida_ms"] = Mediana(janelaExibida);
  st.counters["razao_pronto"] = Mediana(razao);
  st.counters["razao_exibido"] = Mediana(razaoExibida);
  if (!antes.isEmpty()) {
    st.counters["antes_pronto_ms"] = Mediana(pronto0);
    st.counters["razao_pronto_antes"] = Mediana(razao0);
  }
}
BENCHMARK(BM_InicioEmPares)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(bvbench::Iteracoes(20));

} // namespace

int main(int argc, char** argv)
{
  return bvbench::RodaComQt(argc, argv);
}
