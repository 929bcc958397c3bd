// Start-up: from process start to the login window shown (offscreen), against bare Qt programs that show
// one window, in the same run: an empty window, and one with a caption, two labelled edits and a button
// (text needs the fonts loaded, as every login window does). All report the moment through a Qt logging
// line on their error output; each copy is ended once it has reported.
//
// The program runs as a copy under another file name, with a runtime folder of its own, so that its
// single-instance guard never meets a till of the user.
#include "support/bvBench.h"
#include <QApplication>
#include <QDir>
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

#include <cstring>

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

QString Programa()
{
  static const QString exe = [] {
    const QString alvo = Pasta().path() + "/TaliscopePDV-bench";
    QFile::copy(BV_TALISCOPEPDV, alvo);
    QDir().mkpath(Pasta().path() + "/run");
    QFile::setPermissions(Pasta().path() + "/run", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return alvo;
  }();
  return exe;
}

// Starts the program and waits for its report; false when it never came.
bool AteAJanela(const QString& exe, const QStringList& args)
{
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("QT_LOGGING_RULES", "bv.login.info=true");
  env.insert("XDG_RUNTIME_DIR", Pasta().path() + "/run");
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::SeparateChannels);
  p.setReadChannel(QProcess::StandardError);
  p.start(exe, args);
  QByteArray erro;
  bool viu = false;
  while (!viu && p.waitForReadyRead(30000)) {
    erro += p.readAllStandardError();
    viu = erro.contains("janela de login exibida");
  }
  p.kill();
  p.waitForFinished(10000);
  return viu;
}

void BM_InicioAteJanelaDeLogin(benchmark::State& st)
{
  const QString exe = Programa();
  for (auto _ : st)
    if (!AteAJanela(exe, {})) st.SkipWithError("the login window was not shown");
}
BENCHMARK(BM_InicioAteJanelaDeLogin)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(bvbench::Iteracoes(10));

void BM_ProgramaQtDeUmaJanela(benchmark::State& st)
{
  const QString exe = QFile::decodeName(QByteArray("/proc/self/exe"));
  const QString alvo = QFile::symLinkTarget(exe);
  for (auto _ : st)
    if (!AteAJanela(alvo, {"--janela-simples"})) st.SkipWithError("the window was not shown");
}
BENCHMARK(BM_ProgramaQtDeUmaJanela)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(bvbench::Iteracoes(10));

void BM_ProgramaQtDeUmaJanelaComTexto(benchmark::State& st)
{
  const QString alvo = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
  for (auto _ : st)
    if (!AteAJanela(alvo, {"--janela-com-texto"})) st.SkipWithError("the window was not shown");
}
BENCHMARK(BM_ProgramaQtDeUmaJanelaComTexto)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(bvbench::Iteracoes(10));

} // namespace

int main(int argc, char** argv)
{
  if (argc > 1 && std::strcmp(argv[1], "--janela-simples") == 0) return JanelaSimples(argc, argv, false);
  if (argc > 1 && std::strcmp(argv[1], "--janela-com-texto") == 0) return JanelaSimples(argc, argv, true);
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
