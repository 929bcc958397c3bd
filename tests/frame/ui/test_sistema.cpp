#include "FrameTeste.h"

#include "frame/bvInstalacao.h"
#include "frame/uCadastroClienteUtilOffline.h"
#include "frame/uCarregando.h"
#include "frame/ui/UCarregando.h"
#include "frame/ui/uPresenterJanelas.h"
#include "platform/os/bvProcessos.h"
#include "platform/os/bvSom.h"
#include "platform/ui/bvComponentes.h"
#include "support/fakes/bvCertificadosTeste.h"
#include "support/fakes/bvFakeHttps.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QProcess>
#include <QDeadlineTimer>
#include <QEvent>
#include <QObject>
#include <QFile>
#include <QBoxLayout>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QThread>
#include <QWidget>

namespace test_sistema {

using frameteste::Linhas;
using frameteste::PastaPrograma;

namespace {

QByteArray LeArquivo(const QString& arquivo)
{
  QFile f(arquivo);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Grava(const QString& arquivo, const QByteArray& dados)
{
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(dados);
}

// Records what the loading routines ask of the indicator.
class IndicadorTeste final : public bv::app::IndicadorCarregando {
public:
  QStringList chamadas;
  bool existe = false;
  bool falhaAoMostrar = false;
  bool falhaAoFechar = false;
  void Cria() override
  {
    chamadas << (existe ? "Cria (já existe)" : "Cria");
    existe = true;
  }
  void Mostra() override
  {
    if (falhaAoMostrar) throw bv::Exception("janela indisponível");
    chamadas << "Mostra";
  }
  void Fecha() override
  {
    if (falhaAoFechar) throw bv::Exception("janela presa");
    chamadas << "Fecha";
    existe = false;
  }
  bool Existe() const override { return existe; }
  void DefineTexto(const QString& t) override { chamadas << "Texto " + t; }
};

TEST(Carregando, StartsEndsAndLogsWithoutPassingFailuresOn)
{
  PastaPrograma programa("carregando");
  auto ind = std::make_shared<IndicadorTeste>();
  auto antigo = bv::app::SetIndicadorCarregando(ind);

  TFuncoesUteis::TextoCarregando("Antes"); // no window: nothing
  TFuncoesUteis::Carregando(TCInicio);
  TFuncoesUteis::Carregando(TCInicio); // reuses the window
  TFuncoesUteis::TextoCarregando("");
  TFuncoesUteis::TextoCarregando("Gravando venda");
  TFuncoesUteis::Carregando(TCFim);
  TFuncoesUteis::Carregando(TCFim); // without a window: created, then freed
  EXPECT_EQ(ind->chamadas,
            QStringList({"Cria", "Mostra", "Cria (já existe)", "Mostra", "Texto Gravando venda",
                         "Cria (já existe)", "Fecha", "Cria", "Fecha"}));

  ind->falhaAoMostrar = true;
  EXPECT_NO_THROW(TFuncoesUteis::Carregando(TCInicio));
  const QString log = QString::fromUtf8(LeArquivo(TFuncoesUteis::ArquivoLog()));
  EXPECT_TRUE(log.contains("Função      : Carregando.TCInicio")) << log.toStdString();
  EXPECT_TRUE(log.contains("Erro        : janela indisponível"));
  EXPECT_FALSE(log.contains("Foto"));
  ind->falhaAoFechar = true;
  EXPECT_NO_THROW(TFuncoesUteis::Carregando(TCFim));
  const QString logFim = QString::fromUtf8(LeArquivo(TFuncoesUteis::ArquivoLog()));
  EXPECT_TRUE(logFim.contains("Função      : Carregando.TCFim")) << logFim.toStdString();
  EXPECT_TRUE(logFim.contains("Erro        : janela presa"));

  // Even a log that cannot be written stops nothing.
  QFile::remove(TFuncoesUteis::ArquivoLog());
  ASSERT_TRUE(QDir().mkpath(TFuncoesUteis::ArquivoLog()));
  EXPECT_NO_THROW(TFuncoesUteis::Carregando(TCInicio));
  EXPECT_NO_THROW(TFuncoesUteis::Carregando(TCInicio));
  bv::app::SetIndicadorCarregando(antigo);
}

TEST(Carregando, TheWindowIsModelessAndItsBarLoops)
{
  auto antigo = bv::app::SetIndicadorCarregando(std::make_shared<bv::app::ui::TIndicadorCarregandoJanela>());
  bool pintado = false; // waiting when the window opens: its show lets it run
  QMetaObject::invokeMethod(qApp, [&pintado] { pintado = true; }, Qt::QueuedConnection);
  TFuncoesUteis::Carregando(TCInicio);
  ASSERT_NE(FCarregando, nullptr);
  EXPECT_TRUE(pintado);
  EXPECT_TRUE(FCarregando->isVisible());
  EXPECT_FALSE(FCarregando->isModal());
  EXPECT_EQ(FCarregando->size(), QSize(512, 159));
  // Centred on the screen, whatever window is in front.
  const QRect tela = QGuiApplication::primaryScreen()->geometry();
  EXPECT_LE((FCarregando->geometry().center() - tela.center()).manhattanLength(), 1)
      << FCarregando->geometry().x() << "," << FCarregando->geometry().y();
  EXPECT_EQ(FCarregando->Label1->text(), "Processando...");
  EXPECT_TRUE(FCarregando->Timer1.isActive());
  EXPECT_EQ(FCarregando->Timer1.interval(), 1);
  // No border, the colour 14194534, a white panel, the label in Arial 21 px bold, centred and wrapped.
  EXPECT_TRUE(FCarregando->windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_EQ(FCarregando->palette().color(QPalette::Window), QColor(102, 151, 216));
  const auto* painel = FCarregando->findChild<QFrame*>("Panel1");
  ASSERT_NE(painel, nullptr);
  EXPECT_EQ(painel->palette().color(QPalette::Window), QColor(Qt::white));
  // The white shows as a 3-pixel border around the group box.
  const auto* grupo = FCarregando->findChild<QGroupBox*>("GroupBox1");
  ASSERT_NE(grupo, nullptr);
  EXPECT_EQ(grupo->geometry(), painel->rect().adjusted(3, 3, -3, -3));
  const QFont fonte = FCarregando->Label1->font();
  EXPECT_EQ(fonte.family(), "Arial");
  EXPECT_EQ(fonte.pixelSize(), 21);
  EXPECT_TRUE(fonte.bold());
  EXPECT_EQ(FCarregando->Label1->alignment(), Qt::AlignCenter);
  EXPECT_TRUE(FCarregando->Label1->wordWrap());
  EXPECT_EQ(FCarregando->Label1->height(), 70);
  bool atendido = false; // waiting when the text changes: shown at once, it runs
  QMetaObject::invokeMethod(qApp, [&atendido] { atendido = true; }, Qt::QueuedConnection);
  TFuncoesUteis::TextoCarregando("Conectando ao banco");
  EXPECT_EQ(FCarregando->Label1->text(), "Conectando ao banco");
  EXPECT_TRUE(atendido);

  {
    // A window never shown has not ticked: its first round reaches 100 exactly, which restarts it too.
    TFCarregando nova;
    QList<int> primeira;
    for (int i = 0; i < 21; ++i) {
      nova.Timer1Timer();
      primeira << nova.Posicao();
    }
    EXPECT_EQ(primeira.mid(18), QList<int>({95, 1, 6}));
  }

  FCarregando->Timer1.stop();
  // 5 more at every tick; once it reaches 100 it starts again at 1: ... 96, (101 →) 1, 6 ...
  int esperado = FCarregando->Posicao();
  QList<int> posicoes;
  // Waiting through the ticks: the restart, and only it, lets it run.
  bool reiniciou = false, atendidoNoLaco = false;
  QMetaObject::invokeMethod(qApp, [&atendidoNoLaco] { atendidoNoLaco = true; }, Qt::QueuedConnection);
  for (int i = 0; i < 60; ++i) {
    FCarregando->Timer1Timer();
    esperado += 5;
    if (esperado >= 100) esperado = 1;
    reiniciou = reiniciou || esperado == 1;
    ASSERT_EQ(FCarregando->Posicao(), esperado);
    ASSERT_EQ(FCarregando->ProgressBar1->value(), esperado);
    ASSERT_EQ(atendidoNoLaco, reiniciou) << "tick " << i;
    posicoes << esperado;
  }
  const auto i96 = posicoes.indexOf(96);
  ASSERT_GE(i96, 0);
  EXPECT_EQ(posicoes.mid(i96, 3), QList<int>({96, 1, 6}));

  // Its end stops the bar.
  FCarregando->Timer1.start();
  const QPointer<TFCarregando> janela = FCarregando;
  TFuncoesUteis::Carregando(TCFim);
  EXPECT_EQ(FCarregando, nullptr);
  ASSERT_FALSE(janela.isNull());
  EXPECT_FALSE(janela->Timer1.isActive());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(janela.isNull());
  TFuncoesUteis::TextoCarregando("depois"); // no window any more: nothing
  EXPECT_EQ(FCarregando, nullptr);
  bv::app::SetIndicadorCarregando(antigo);
}

// A start while the window is shown reuses it and brings it in front of a window opened meanwhile.
TEST(Carregando, AStartWhileShownBringsTheWindowToTheFront)
{
  auto antigo = bv::app::SetIndicadorCarregando(std::make_shared<bv::app::ui::TIndicadorCarregandoJanela>());
  TFuncoesUteis::Carregando(TCInicio);
  const QPointer<TFCarregando> janela = FCarregando;
  ASSERT_FALSE(janela.isNull());
  // Qt tells a window of every raise by a z-order change.
  struct Frente final : QObject {
    int vezes = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
      if (e->type() == QEvent::ZOrderChange) ++vezes;
      return false;
    }
  } frente;
  janela->installEventFilter(&frente);
  QWidget outra;
  outra.show();
  TFuncoesUteis::Carregando(TCInicio);
  EXPECT_EQ(FCarregando, janela.data());
  EXPECT_TRUE(janela->isVisible());
  EXPECT_GE(frente.vezes, 1);
  janela->removeEventFilter(&frente);
  TFuncoesUteis::Carregando(TCFim);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(janela.isNull());
  bv::app::SetIndicadorCarregando(antigo);
}

// A handler run inside the show's pump (a queued key, say) may end the window, or end it and open another:
// the show goes on without touching a window it no longer holds, and an ended window is freed once the
// loop runs again.
TEST(Carregando, AShutArrivingWhileTheWindowIsShown)
{
  auto antigo = bv::app::SetIndicadorCarregando(std::make_shared<bv::app::ui::TIndicadorCarregandoJanela>());
  for (bool reabre : {false, true}) {
    SCOPED_TRACE(reabre ? "ended and opened again" : "ended");
    QPointer<TFCarregando> primeira;
    QPointer<TFCarregando> segunda;
    QTimer::singleShot(0, [&] {
      primeira = FCarregando;
      TFuncoesUteis::Carregando(TCFim);
      if (reabre) {
        TFuncoesUteis::Carregando(TCInicio);
        segunda = FCarregando;
      }
    });
    TFuncoesUteis::Carregando(TCInicio);
    ASSERT_FALSE(primeira.isNull()) << "the handler ran inside the show";
    EXPECT_FALSE(primeira->isVisible());
    EXPECT_EQ(FCarregando, segunda.data());
    if (reabre) {
      ASSERT_FALSE(segunda.isNull());
      EXPECT_TRUE(segunda->isVisible());
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(primeira.isNull()) << "freed";
    TFuncoesUteis::Carregando(TCFim);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(FCarregando, nullptr);
  }
  bv::app::SetIndicadorCarregando(antigo);
}

class SomTeste final : public bv::os::TocadorSom {
public:
  QStringList chamadas;
  void Toca(const QString& a, bool r) override { chamadas << QStringLiteral("Toca %1 %2").arg(a).arg(r); }
  void Para() override { chamadas << "Para"; }
};

TEST(TocaSom, FilesBesideTheProgramAndInSons)
{
  PastaPrograma programa("som");
  QDir().mkpath(programa.pasta + "Sons/sub");
  Grava(programa.pasta + "campainha.wav", "RIFF");
  Grava(programa.pasta + "Sons/alerta.wav", "RIFF");
  Grava(programa.pasta + "Sons/sub/fim.wav", "RIFF");
  Grava(programa.pasta + "Sons/campainha.wav", "RIFF");
  auto som = std::make_shared<SomTeste>();
  auto antigo = bv::os::SetTocadorSom(som);

  const struct {
    const char* arquivo;
    bool repetir;
    QString toca; // empty: nothing plays
  } casos[] = {
      {"", false, programa.pasta + "campainha.wav"},
      {"alerta.wav", true, programa.pasta + "Sons/alerta.wav"},
      {"sub\\fim.wav", false, programa.pasta + "Sons/sub/fim.wav"},
      {"naoexiste.wav", false, {}},
      {"sub/../alerta.wav", false, programa.pasta + "Sons/alerta.wav"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.arquivo);
    som->chamadas.clear();
    TFuncoesUteis::TocaSom(QString::fromUtf8(c.arquivo), c.repetir);
    QStringList esperado{"Para"};
    if (!c.toca.isEmpty()) esperado << QStringLiteral("Toca %1 %2").arg(c.toca).arg(c.repetir);
    EXPECT_EQ(som->chamadas, esperado);
  }
  som->chamadas.clear();
  TFuncoesUteis::TocaSom(programa.pasta + "Sons/alerta.wav"); // an absolute name as it stands
  EXPECT_EQ(som->chamadas, QStringList({"Para", "Toca " + programa.pasta + "Sons/alerta.wav 0"}));

  for (const char* fora : {"../campainha.wav", "sub/../../campainha.wav"}) {
    SCOPED_TRACE(fora);
    som->chamadas.clear();
    EXPECT_THROW(TFuncoesUteis::TocaSom(QString::fromUtf8(fora)), bv::Exception);
    EXPECT_TRUE(som->chamadas.isEmpty());
  }
  EXPECT_THROW(TFuncoesUteis::TocaSom(QString("a") + QChar(0) + "b.wav"), bv::Exception);
  bv::os::SetTocadorSom(antigo);
}

TEST(SuporteRemoto, StartsOnlyAToolThatMatchesItsDigest)
{
  PastaPrograma programa("suporte");
  const QString alvo = programa.pasta + "bvDesk.exe";
  const QString marca = programa.pasta + "iniciado";
  const QString solta = programa.pasta + "solta";
  // The tool marks its start with the count of its parameters (whole once the mark is there) and runs until
  // it is let go (a minute at most): a copy started by mistake is still running when the call returns.
  const QByteArray ferramenta = "#!/bin/sh\necho \"$#\" > '" + marca.toUtf8() + ".novo' && mv '" +
                                marca.toUtf8() + ".novo' '" + marca.toUtf8() +
                                "'\nfor i in $(seq 3000); do [ -e '" + solta.toUtf8() +
                                "' ] && exit 0; sleep 0.02; done\n";
  const QString resumo = QCryptographicHash::hash(ferramenta, QCryptographicHash::Sha256).toHex();
  auto& cfg = bv::app::ConfigInstalacao();
  const bv::app::TConfigInstalacao guardada = cfg;
  // The copies of the tool running now: a script, its path on their command line. startDetached returns
  // once the program runs, so a copy it started is counted at once.
  auto rodando = [&] {
    int n = 0;
    for (pid_t pid : bv::os::ListaProcessos()) {
      QFile f(QStringLiteral("/proc/%1/cmdline").arg(pid));
      n += f.open(QIODevice::ReadOnly) && f.readAll().split('\0').contains(QFile::encodeName(alvo));
    }
    return n;
  };
  auto espera = [](auto&& condicao) {
    QDeadlineTimer prazo(60000);
    while (!condicao() && !prazo.hasExpired())
      QThread::msleep(20);
    return condicao();
  };
  auto iniciou = [&] { return espera([&] { return QFile::exists(marca); }); };
  // The distribution server, on loopback: its address of the tool moved to another one (a redirection).
  bvtest::fakes::FakeHttps servidor(bvtest::fakes::CertificadosDoBinario());
  bvtest::fakes::RespostaHttp mudou;
  mudou.Status = 302;
  mudou.Cabecalhos = {{"Location", "/arquivos/bvDesk.exe"}};
  servidor.Responde("GET", "/bvDesk.exe", mudou);
  bvtest::fakes::RespostaHttp arquivo;
  arquivo.Corpo = ferramenta;
  servidor.Responde("GET", "/arquivos/bvDesk.exe", arquivo);
  std::unique_ptr<TDMConexao> modulo;
  if (!DMConexao) modulo = std::make_unique<TDMConexao>();
  const QString caGuardada = DMConexao->IdHTTP1.CaCertificados;
  DMConexao->IdHTTP1.CaCertificados = bvtest::fakes::CertificadosDoBinario().Ca;
  auto baixados = [&] { return servidor.requisicoes.Count() / 2; };

  // Missing: downloaded by the connection module's HTTP client (the redirection followed), checked and
  // started.
  cfg.SuporteRemotoEndereco = servidor.Url() + "/bvDesk.exe";
  cfg.SuporteRemotoSha256 = resumo.toUpper();
  TFuncoesUteis::AbreSuporteRemoto();
  const auto pedidos = servidor.requisicoes.Todos();
  ASSERT_EQ(pedidos.size(), 2u);
  EXPECT_EQ(pedidos[0].Caminho, "/bvDesk.exe");
  EXPECT_EQ(pedidos[1].Caminho, "/arquivos/bvDesk.exe");
  for (const auto& p : pedidos) {
    EXPECT_EQ(p.Metodo, "GET");
    EXPECT_EQ(p.Cabecalho("Accept"), "text/html, */*");
    EXPECT_EQ(p.Cabecalho("User-Agent"), "Mozilla/5.0 (compatible; Test)");
  }
  EXPECT_TRUE(iniciou());
  EXPECT_EQ(LeArquivo(marca), "0\n") << "started without parameters";
  EXPECT_EQ(LeArquivo(alvo), ferramenta);
  Grava(solta, "");
  EXPECT_TRUE(espera([&] { return rodando() == 0; }));
  QFile::remove(solta);

  // A tool that does not match: deleted and not started.
  QFile::remove(marca);
  Grava(alvo, ferramenta + "# alterado\n");
  QFile::setPermissions(alvo, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  TFuncoesUteis::AbreSuporteRemoto();
  EXPECT_FALSE(QFile::exists(alvo));
  EXPECT_EQ(rodando(), 0);
  EXPECT_EQ(baixados(), 1u);

  // No digest configured: nothing is started.
  cfg.SuporteRemotoSha256.clear();
  TFuncoesUteis::AbreSuporteRemoto();
  EXPECT_EQ(baixados(), 2u);
  EXPECT_TRUE(QFile::exists(alvo));
  EXPECT_EQ(rodando(), 0);
  EXPECT_FALSE(QFile::exists(marca));
  Grava(solta, ""); // lets go of a copy started by mistake
  EXPECT_TRUE(QString::fromUtf8(LeArquivo(TFuncoesUteis::ArquivoLog())).contains("não configurado"));

  cfg = guardada;
  DMConexao->IdHTTP1.CaCertificados = caGuardada;
}

// A copy of the tool still running is ended before the tool starts again.
TEST(SuporteRemoto, ARunningCopyIsEndedBeforeTheToolStarts)
{
  PastaPrograma programa("suporte-em-uso");
  const QString alvo = programa.pasta + "bvDesk.exe";
  ASSERT_TRUE(QFile::copy("/usr/bin/sleep", alvo)); // a program that runs until it is ended
  QFile::setPermissions(alvo, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  QFile f(alvo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  auto& cfg = bv::app::ConfigInstalacao();
  const bv::app::TConfigInstalacao guardada = cfg;
  cfg.SuporteRemotoSha256 = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex();
  QProcess aberta;
  aberta.start(alvo, {"600"});
  ASSERT_TRUE(aberta.waitForStarted(10000));
  TFuncoesUteis::AbreSuporteRemoto();
  EXPECT_TRUE(aberta.waitForFinished(10000)) << "the running copy was left";
  EXPECT_EQ(aberta.exitStatus(), QProcess::CrashExit); // ended by a signal
  cfg = guardada;
}

// A distribution server that refuses the tool: the failure is logged, the tool stays missing and nothing starts.
TEST(SuporteRemoto, AFailedDownloadLeavesTheToolMissing)
{
  PastaPrograma programa("suporte-recusado");
  const QString alvo = programa.pasta + "bvDesk.exe";
  auto& cfg = bv::app::ConfigInstalacao();
  const bv::app::TConfigInstalacao guardada = cfg;
  bvtest::fakes::FakeHttps servidor(bvtest::fakes::CertificadosDoBinario()); // no answer set: 404
  std::unique_ptr<TDMConexao> modulo;
  if (!DMConexao) modulo = std::make_unique<TDMConexao>();
  const QString caGuardada = DMConexao->IdHTTP1.CaCertificados;
  DMConexao->IdHTTP1.CaCertificados = bvtest::fakes::CertificadosDoBinario().Ca;
  cfg.SuporteRemotoEndereco = servidor.Url() + "/bvDesk.exe";
  cfg.SuporteRemotoSha256 = QString(64, u'a');
  EXPECT_NO_THROW(TFuncoesUteis::AbreSuporteRemoto());
  ASSERT_GE(servidor.requisicoes.Count(), 1u);
  EXPECT_EQ(servidor.requisicoes.Todos()[0].Caminho, "/bvDesk.exe");
  EXPECT_FALSE(QFile::exists(alvo));
  const QString log = QString::fromUtf8(LeArquivo(TFuncoesUteis::ArquivoLog()));
  EXPECT_TRUE(log.contains("Download do suporte remoto")) << log.toStdString();
  cfg = guardada;
  DMConexao->IdHTTP1.CaCertificados = caGuardada;
}

// Without the connection module the download makes it, owned by the application, and goes on through it.
TEST(SuporteRemoto, TheDownloadMakesTheConnectionModuleWhenThereIsNone)
{
  PastaPrograma programa("suporte-sem-modulo");
  auto& cfg = bv::app::ConfigInstalacao();
  const bv::app::TConfigInstalacao guardada = cfg;
  delete DMConexao;
  ASSERT_EQ(DMConexao, nullptr);
  cfg.SuporteRemotoEndereco = QStringLiteral("https://127.0.0.1:1/bvDesk.exe"); // refused at once
  cfg.SuporteRemotoSha256 = QString(64, u'a');
  EXPECT_NO_THROW(TFuncoesUteis::AbreSuporteRemoto());
  ASSERT_NE(DMConexao, nullptr);
  EXPECT_EQ(DMConexao->parent(), QCoreApplication::instance());
  EXPECT_FALSE(QFile::exists(programa.pasta + "bvDesk.exe"));
  EXPECT_TRUE(QString::fromUtf8(LeArquivo(TFuncoesUteis::ArquivoLog())).contains("Download do suporte remoto"));
  delete DMConexao;
  cfg = guardada;
}

TEST(OcultaTeclado, HidesTheKeypadOutsideTouchMode)
{
  Linhas linhas;
  auto formulario = [](bool comTeclado) {
    auto f = std::make_unique<QWidget>();
    f->resize(800, 600);
    if (comTeclado) {
      auto* p = new QFrame(f.get());
      p->setObjectName("pnTeclado");
      p->setGeometry(600, 0, 200, 150);
    }
    return f;
  };
  auto f = formulario(true);
  TFuncoesUteis::OcultaTeclado(f.get(), true);
  EXPECT_TRUE(f->findChild<QWidget*>("pnTeclado")->isHidden());
  EXPECT_EQ(f->size(), QSize(597, 600));
  TFuncoesUteis::OcultaTeclado(f.get(), true); // already hidden: no second shrink
  EXPECT_EQ(f->size(), QSize(597, 600));

  f = formulario(true);
  TFuncoesUteis::OcultaTeclado(f.get(), false);
  EXPECT_EQ(f->size(), QSize(800, 447));

  f = formulario(false);
  TFuncoesUteis::OcultaTeclado(f.get(), true);
  EXPECT_EQ(f->size(), QSize(800, 600));

  // Every panel of that name goes, each taking its own width and 3 pixels.
  f = formulario(true);
  auto* outro = new QFrame(f.get());
  outro->setObjectName("pnTeclado");
  outro->setGeometry(0, 0, 100, 150);
  TFuncoesUteis::OcultaTeclado(f.get(), true);
  EXPECT_TRUE(outro->isHidden());
  EXPECT_EQ(f->size(), QSize(800 - 203 - 103, 600));

  // A keypad in the layout of a form not shown yet has never been laid out: the form loses the size the
  // keypad asks for, not a widget's default size.
  for (const bool largura : {true, false}) {
    SCOPED_TRACE(largura ? "by the width" : "by the height");
    f = formulario(false);
    auto* caixa = largura ? static_cast<QBoxLayout*>(new QHBoxLayout(f.get())) : new QVBoxLayout(f.get());
    caixa->addWidget(new QLabel(QStringLiteral("campos")), 1);
    auto* teclado = new bv::ui::TTouchKeyboard;
    teclado->setObjectName("pnTeclado");
    caixa->addWidget(teclado);
    const QSize pedido = teclado->sizeHint();
    ASSERT_NE(largura ? teclado->width() : teclado->height(), largura ? pedido.width() : pedido.height());
    TFuncoesUteis::OcultaTeclado(f.get(), largura);
    EXPECT_EQ(f->size(), largura ? QSize(800 - (pedido.width() + 3), 600) : QSize(800, 600 - (pedido.height() + 3)));
  }

  // Shown centred on the screen, it stays centred; shown elsewhere, it keeps its left and top.
  for (const bool centrada : {true, false}) {
    f = formulario(true);
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    const QRect area = f->screen()->availableGeometry();
    if (centrada)
      bv::ui::CentraNaTela(f.get());
    else
      f->move(area.topLeft() + QPoint(10, 20));
    QApplication::processEvents();
    const QPoint antes = f->frameGeometry().topLeft();
    TFuncoesUteis::OcultaTeclado(f.get(), centrada);
    QApplication::processEvents();
    if (centrada)
      EXPECT_LE((f->frameGeometry().center() - area.center()).manhattanLength(), 2) << f->frameGeometry().x();
    else
      EXPECT_EQ(f->frameGeometry().topLeft(), antes);
  }

  linhas.Caixa("false as pdvoffline, true as pdvcomandatouch, false as autoatendimento");
  f = formulario(true);
  TFuncoesUteis::OcultaTeclado(f.get(), true);
  EXPECT_FALSE(f->findChild<QWidget*>("pnTeclado")->isHidden());
  EXPECT_EQ(f->size(), QSize(800, 600));
}

TEST(ConectaServidorOffline, SetsUpTheServerConnectionOfTheOfflineWindow)
{
  PastaPrograma programa("offline");
  auto& cfg = bv::app::ConfigInstalacao();
  const bv::app::TConfigInstalacao guardada = cfg;
  cfg.SenhaBancoPadrao = "senha-da-instalacao";
  TFuncoesUteis::GravaIni("offline", "hostoffline", "256.0.0.1");
  TFuncoesUteis::GravaIni("offline", "nomeoffline", "central");
  EXPECT_FALSE(TFuncoesUteis::ConectaServidorOffline());
  ASSERT_NE(FCadastroClienteUtilOffline, nullptr);
  const bv::db::Connection& c = FCadastroClienteUtilOffline->ConnServidor;
  EXPECT_EQ(c.Server(), "256.0.0.1");
  EXPECT_EQ(c.Database(), "central");
  EXPECT_EQ(c.Username(), "postgres");
  EXPECT_EQ(c.Port(), 5432);
  EXPECT_EQ(c.Password(), "senha-da-instalacao");
  EXPECT_FALSE(c.Connected());
  EXPECT_FALSE(FCadastroClienteUtilOffline->confirmou);
  EXPECT_EQ(FCadastroClienteUtilOffline->CodCliente, 0);
  // The installation's own login, as the main connection takes it.
  TFuncoesUteis::GravaIni("dadosbanco", "login", "caixa");
  TFuncoesUteis::GravaIni("dadosbanco", "senha", "outra");
  TFuncoesUteis::GravaIni("dadosbanco", "porta", "5544");
  EXPECT_FALSE(TFuncoesUteis::ConectaServidorOffline());
  EXPECT_EQ(c.Username(), "caixa");
  EXPECT_EQ(c.Password(), "outra");
  EXPECT_EQ(c.Port(), 5544);
  // A server that answers: the window's connection is open.
  const bvtest::DbInfo& srv = bvtest::Pg();
  TFuncoesUteis::GravaIni("offline", "hostoffline", srv.host);
  TFuncoesUteis::GravaIni("offline", "nomeoffline", srv.database);
  TFuncoesUteis::GravaIni("dadosbanco", "login", srv.user);
  TFuncoesUteis::GravaIni("dadosbanco", "senha", srv.password);
  TFuncoesUteis::GravaIni("dadosbanco", "porta", QString::number(srv.port));
  EXPECT_TRUE(TFuncoesUteis::ConectaServidorOffline());
  EXPECT_TRUE(c.Connected());
  EXPECT_EQ(c.Database(), srv.database);
  // The window is made once; each call drops the open connection before it takes the new server.
  const TFCadastroClienteUtilOffline* janela = FCadastroClienteUtilOffline;
  TFuncoesUteis::GravaIni("offline", "hostoffline", "256.0.0.1");
  EXPECT_FALSE(TFuncoesUteis::ConectaServidorOffline());
  EXPECT_EQ(FCadastroClienteUtilOffline, janela);
  EXPECT_FALSE(c.Connected());
  EXPECT_EQ(c.Server(), "256.0.0.1");
  delete FCadastroClienteUtilOffline;
  FCadastroClienteUtilOffline = nullptr;
  cfg = guardada;
}

TEST(LiberaMemoria, GivesMemoryBackAndCarriesOn)
{
  PastaPrograma programa("memoria");
  bool atendido = false; // waiting when the call starts: the call lets it run
  QMetaObject::invokeMethod(qApp, [&atendido] { atendido = true; }, Qt::QueuedConnection);
  EXPECT_NO_THROW(TFuncoesUteis::LiberaMemoria());
  EXPECT_TRUE(atendido);
  EXPECT_FALSE(QFile::exists(TFuncoesUteis::ArquivoLog()));
}

} // namespace

} // namespace test_sistema
