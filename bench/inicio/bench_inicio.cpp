// Start-up: from process start to the login window shown, against bare Qt programs that show
// one window, in the same run: an empty window, and one with a caption, two labelled edits and a button
// (text needs the fonts loaded, as every login window does). All report the moment through a Qt logging
// line on their error output; each copy is ended once it has reported.
//
// The program runs as a copy under another file name, with a runtime folder of its own, so that its
// single-instance guard never meets a till of the user.
//
// On a loaded machine the times drift during the run; BM_InicioEmPares starts the program and the empty
// window one after the other in each iteration and reports the median of the pairs' ratios. With
// BV_BENCH_INICIO_ANTES naming another build of the program, that build takes its turn in each pair too,
// so that a change's before and after are measured in the same run.
//
// The programs run on the platform of QT_QPA_PLATFORM (offscreen when unset; scripts/bench.sh sets it so):
// QT_QPA_PLATFORM=xcb DISPLAY=:n measures them on an X server.
#include "support/bvBench.h"
#include "support/bvBenchQt.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

Q_LOGGING_CATEGORY(lcJanela, "bv.login", QtWarningMsg)

// The bare program: one window; reports when it is shown.
class Janela final : public QWidget {
protected:
  void showEvent(QShowEvent* e) override
  {
    QWidget::showEvent(e);
    qCInfo(lcJanela, "janela de login exibida");
  }
};

int JanelaSimples(int argc, char** argv, bool comTexto)
{
  QApplication app(argc, argv);
  Janela w;
  w.resize(560, 260);
  if (comTexto) {
    w.setWindowTitle(QStringLiteral("Janela de teste"));
    auto* grade = new QFormLayout(&w);
    grade->addRow(new QLabel(QStringLiteral("Bem-vindo")));
    grade->addRow(QStringLiteral("Usuário:"), new QLineEdit(&w));
    auto* senha = new QLineEdit(&w);
    senha->setEchoMode(QLineEdit::Password);
    grade->addRow(QStringLiteral("Senha:"), senha);
    grade->addRow(new QPushButton(QStringLiteral("Entrar"), &w));
  }
  w.show();
  return app.exec();
}

QTemporaryDir& Pasta()
{
  static QTemporaryDir d;
  return d;
}

// A copy of the program file in a folder of its own (the program reads and writes beside itself).
QString Copia(const QString& origem, const QString& nome)
{
  const QString pasta = Pasta().path() + u'/' + nome;
  QDir().mkpath(pasta);
  const QString alvo = pasta + "/TaliscopePDV-bench";
  QFile::copy(origem, alvo);
  QDir().mkpath(Pasta().path() + "/run");
  QFile::setPermissions(Pasta().path() + "/run", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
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

QString ProprioPrograma() { return QFile::symLinkTarget(QStringLiteral("/proc/self/exe")); }

// Starts the program and waits for its report: the milliseconds from the start to it, negative when it
// never came. The clock stops at the report: the end of the copy afterwards is no part of its start.
double Cronometra(const QString& exe, const QStringList& args)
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
  double ms = -1;
  while (ms < 0 && p.waitForReadyRead(30000)) {
    erro += p.readAllStandardError();
    if (erro.contains("janela de login exibida")) ms = double(t.nsecsElapsed()) / 1e6;
  }
  p.kill();
  p.waitForFinished(10000);
  return ms;
}

double Mediana(std::vector<double> v)
{
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t m = v.size() / 2;
  return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

void BM_InicioEmPares(benchmark::State& st)
{
  const QString exe = Programa();
  const QString antes = ProgramaAntes();
  const QString janela = ProprioPrograma();
  std::vector<double> tPrograma, tAntes, tJanela, razao, razaoAntes;
  for (auto _ : st) {
    const double p = Cronometra(exe, {});
    const double a = antes.isEmpty() ? 0 : Cronometra(antes, {});
    const double j = Cronometra(janela, {"--janela-simples"});
    if (p < 0 || a < 0 || j <= 0) {
      st.SkipWithError("a window was not shown");
      break;
    }
    tPrograma.push_back(p);
    tJanela.push_back(j);
    razao.push_back(p / j);
    if (!antes.isEmpty()) {
      tAntes.push_back(a);
      razaoAntes.push_back(a / j);
    }
  }
  st.counters["programa_ms"] = Mediana(tPrograma);
  st.counters["janela_ms"] = Mediana(tJanela);
  st.counters["razao"] = Mediana(razao);
  if (!antes.isEmpty()) {
    st.counters["antes_ms"] = Mediana(tAntes);
    st.counters["razao_antes"] = Mediana(razaoAntes);
  }
}
BENCHMARK(BM_InicioEmPares)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(bvbench::Iteracoes(20));

// One start per iteration, timed as in the pairs.
void Inicios(benchmark::State& st, const QString& exe, const QStringList& args)
{
  for (auto _ : st) {
    const double ms = Cronometra(exe, args);
    if (ms < 0) {
      st.SkipWithError("the window was not shown");
      break;
    }
    st.SetIterationTime(ms / 1000);
  }
}

void BM_InicioAteJanelaDeLogin(benchmark::State& st)
{
  Inicios(st, Programa(), {});
}
BENCHMARK(BM_InicioAteJanelaDeLogin)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bvbench::Iteracoes(10));

void BM_ProgramaQtDeUmaJanela(benchmark::State& st)
{
  Inicios(st, ProprioPrograma(), {"--janela-simples"});
}
BENCHMARK(BM_ProgramaQtDeUmaJanela)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bvbench::Iteracoes(10));

void BM_ProgramaQtDeUmaJanelaComTexto(benchmark::State& st)
{
  Inicios(st, ProprioPrograma(), {"--janela-com-texto"});
}
BENCHMARK(BM_ProgramaQtDeUmaJanelaComTexto)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bvbench::Iteracoes(10));

} // namespace

int main(int argc, char** argv)
{
  if (argc > 1 && std::strcmp(argv[1], "--janela-simples") == 0) return JanelaSimples(argc, argv, false);
  if (argc > 1 && std::strcmp(argv[1], "--janela-com-texto") == 0) return JanelaSimples(argc, argv, true);
  return bvbench::RodaComQt(argc, argv);
}
