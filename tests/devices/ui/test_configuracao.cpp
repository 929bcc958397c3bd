// The drawer at the till (bind, pulse with its checks and log) and the two set-up windows, driven
// offscreen on the program's schema, with the devices played by a network printer on loopback and a
// scale on a pseudo-terminal.
#include "devices/posprinter/KitPosPrinter.h"
#include "devices/scale/KitBAL.h"
#include "devices/ui/UConfiguraBalanca.h"
#include "devices/ui/UConfiguracaoGaveta.h"
#include "devices/ui/bvLigacaoDevicesUi.h"
#include "frame/bvGanchos.h"
#include "platform/device/KitDevice.h"
#include "platform/device/KitDevicesIntf.h"
#include "frame/bvPrograma.h"
#include "frame/uDM1.h"
#include "frame/uFuncoesUteis.h"
#include "frame/uVerificaCaixa.h"
#include "platform/ini/IniFiles.h"
#include "support/bvTestBalanca.h"
#include "support/bvTestCaixa.h"
#include "support/bvTestConnection.h"
#include "support/bvTestFalhaBanco.h"
#include "support/bvTestMain.h"
#include "support/bvTestPresenter.h"
#include "support/bvTestSchema.h"
#include "support/fakes/bvFakeSerial.h"
#include "support/fakes/bvFakeServer.h"
#include "till/AnonThread.h"
#include "till/UPDV.h"
#include "till/bvEstacao.h"
#include "till/bvLigacaoTill.h"
#include "till/uFuncoesTouch.h"
#include "till/uPrincipalRegras.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace test_configuracao {

BVTEST_USE_QAPPLICATION();

namespace {

using namespace bvtest::fakes;

class FakeImpressora final : public FakeServer {
public:
  FakeImpressora() { Start(); }
  ~FakeImpressora() override { Stop(); }
  Registro<QByteArray> Conexoes;

protected:
  void Serve(int fd) override
  {
    CanalSocket c(fd);
    QByteArray tudo;
    char b[256];
    for (int n; (n = c.Read(b, sizeof b)) > 0;)
      tudo.append(b, n);
    Conexoes.Add(tudo);
  }
};

const QByteArray kPulsoEpson = QByteArray::fromHex("1b321b74021b700032c8");

// The till's station on the program's schema (the test's own), with real devices and a program folder of
// its own.
class Estacao : public bvtest::Caixa {
protected:
  QString pasta;

  void SetUp() override
  {
    pasta = bvtest::TempDir() + "/estacao/";
    QDir(pasta).removeRecursively();
    QDir().mkpath(pasta);
    bv::app::SetArquivoPrograma(pasta + "TaliscopePDV");
    bv::ui::SetPresenter(presenter);
    Executa("delete from pgtomovimentoecf; delete from formapagamento; delete from caixa; delete from configuracao;"
            "insert into configuracao (abrirgaveta) values (true);"
            "insert into caixa (codcaixa, modeloimpressoragaveta, portaimpressoragaveta) values (1, 'Bematech', 'COM7');"
            "insert into formapagamento (codformapagamento, descricao, abrirgaveta) values "
            "  (1, 'DINHEIRO', true), (2, 'CARTAO', false);"
            "insert into pgtomovimentoecf (codvenda, codformapagamento) values (10, 2), (11, 2), (11, 1);");
    // The devices as the program creates them: through the frame's hooks, the scale's event wired.
    bv::LigaDevicesUi();
    AbreCaixa();
    // The test's station holds the devices the hooks make, as the data module does.
    estacao->ImpressoraTeste = bv::ganchos::NewPosPrinter();
    estacao->LigaBalanca(bv::ganchos::NewBalanca());
  }
  void TearDown() override
  {
    TAnonymousThreadBase::AguardaTodas();
    Caixa::TearDown();
    bv::app::SetArquivoPrograma({});
    TFuncoesUteis::RedefineLogDesempenho();
  }
  // The performance log switched on in the program folder.
  void LigaDesempenho()
  {
    QFile f(pasta + "arquivo.ini");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[parametros]\nlogdesempenho=1\n");
    f.close();
    TFuncoesUteis::RedefineLogDesempenho();
  }
  QString Desempenho()
  {
    QFile f(pasta + "LOG/desempenho.txt");
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }
  // The station's drawer printer.
  static std::shared_ptr<IKitPosPrinter> Impressora() { return bv::pdv::Estacao().ImpressoraPos(); }
  QString LogErros()
  {
    QFile f(pasta + "TaliscopePDV.log");
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }
};

TEST_F(Estacao, TheMakeNameSelectsTheDialect)
{
  {
    kit::TKitPosPrinter nova; // as the till starts: the text model and no port
    EXPECT_EQ(nova.Modelo(), kit::ppTexto);
    EXPECT_TRUE(nova.Porta().isEmpty());
    bv::app::ConfiguraImpressoraGaveta(nova, "epson", "NULL");
    EXPECT_EQ(nova.Modelo(), kit::ppTexto) << "an unknown name at start-up keeps the text model";
  }
  const struct {
    const char* marca;
    int modelo;
  } casos[] = {{"Epson", kit::ppEscPosEpson}, {"Elgin", kit::ppEscPosEpson}, {"Bematech", kit::ppEscBematech},
               {"Diebold", kit::ppEscDiebold}, {"Daruma", kit::ppEscDaruma},  {"epson", kit::ppEscDaruma},
               {"", kit::ppEscDaruma},        {"Texto", kit::ppTexto}};
  for (const auto& c : casos) {
    PDV::ConfiguraImpressoraGaveta(c.marca, "NULL");
    EXPECT_EQ(Impressora()->Modelo(), c.modelo) << c.marca << ": an unknown name keeps the model set before";
    EXPECT_FALSE(Impressora()->Ativo());
  }
}

TEST_F(Estacao, ThePulseFollowsTheSwitchThePaymentsAndThePort)
{
  LigaDesempenho();
  FakeImpressora impressora;
  const QString porta = QStringLiteral("TCP:127.0.0.1:%1").arg(impressora.Port());
  PDV::ConfiguraImpressoraGaveta("Epson", porta);
  Executa("insert into pgtomovimentoecf (codvenda, codformapagamento) values (1, 2)");

  const struct {
    const char* nome;
    int codvenda;
    bool pulsa;
  } casos[] = {
      {"sale paid without a drawer-opening form", 10, false},
      {"the first sale, paid without a drawer-opening form: its payments are looked at too", 1, false},
      {"one drawer-opening line among others", 11, true},
      {"on demand, no sale looked at", 0, true},
      {"a sale without payment lines", 99, false},
  };
  size_t pulsos = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    PDV::AbreGaveta(c.codvenda);
    if (c.pulsa) {
      ASSERT_TRUE(impressora.Conexoes.Espera(++pulsos));
      EXPECT_EQ(impressora.Conexoes.Todos().back().toHex(' '), kPulsoEpson.toHex(' '));
    }
    EXPECT_FALSE(Impressora()->Ativo()) << "the port is shut between pulses";
  }
  impressora.Stop();
  EXPECT_EQ(impressora.Conexoes.Count(), 2u) << "no connection was made for the sales that open nothing";
  // On demand the pulse's course is written under its measurement.
  const QString d = Desempenho();
  const int inicio = d.indexOf("Abertura da gaveta de dinheiro (venda 0)");
  ASSERT_GE(inicio, 0) << d.toStdString();
  const QString bloco = d.mid(inicio, d.indexOf("Abertura da gaveta", inicio + 1) - inicio);
  qsizetype depois = 0; // each step after the one before it
  for (const QString& passo : {QStringLiteral("    AbreGaveta: Sleep(300) FIXO antes de acionar a gaveta"),
                               QStringLiteral("    AbreGaveta: Desativar porta (1o)"),
                               QStringLiteral("    AbreGaveta: Ativar porta"),
                               QStringLiteral("    AbreGaveta: AbrirGaveta (comando + Sleep(500) interno do Kit)"),
                               QStringLiteral("    AbreGaveta: Desativar porta (2o) \u2014 porta ") + porta}) {
    const qsizetype em = bloco.indexOf(passo, depois);
    EXPECT_GE(em, 0) << passo.toStdString() << "\n" << bloco.toStdString();
    if (em >= 0) depois = em + passo.size();
  }

  Executa("update configuracao set abrirgaveta = false");
  RelerConfiguracao();
  FakeImpressora outra;
  PDV::ConfiguraImpressoraGaveta("Epson", QStringLiteral("TCP:127.0.0.1:%1").arg(outra.Port()));
  PDV::AbreGaveta(11);
  PDV::AbreGaveta(0);
  outra.Stop();
  EXPECT_EQ(outra.Conexoes.Count(), 0u) << "the master switch off: never, not even on demand";
  // Where the course stopped is written under the measurement of that pulse.
  const QString todas = Desempenho();
  const auto medicao = [&todas](int codvenda) {
    const QString titulo = QStringLiteral("Abertura da gaveta de dinheiro (venda %1)").arg(codvenda);
    const int i = int(todas.lastIndexOf(titulo));
    if (i < 0) return QString();
    const int fim = int(todas.indexOf(QStringLiteral("Abertura da gaveta"), i + 1));
    return todas.mid(i, fim < 0 ? -1 : fim - i);
  };
  const QString semForma = medicao(10);
  EXPECT_TRUE(semForma.contains(QStringLiteral("    AbreGaveta: consulta QAbrirGaveta")) &&
              semForma.contains(QStringLiteral("    AbreGaveta: forma de pagamento nao abre gaveta")) &&
              !semForma.contains(QStringLiteral("Ativar porta")))
      << semForma.toStdString();
  const QString desligada = medicao(11);
  EXPECT_TRUE(desligada.contains(QStringLiteral("    AbreGaveta: desligada na configuracao (nao abre)")) &&
              !desligada.contains(QStringLiteral("consulta QAbrirGaveta")))
      << desligada.toStdString();
}

// A port left open (as a failed pulse leaves it) is shut before the next pulse, which opens it afresh and
// sends the initialisation again, and before the printer is bound to another port.
TEST_F(Estacao, APortLeftOpenIsShutBeforeTheNextPulseAndTheNextBinding)
{
  FakeImpressora impressora;
  const QString porta = QStringLiteral("TCP:127.0.0.1:%1").arg(impressora.Port());
  PDV::ConfiguraImpressoraGaveta("Epson", porta);
  Impressora()->Ativar();
  ASSERT_TRUE(Impressora()->Ativo());
  PDV::AbreGaveta(0);
  ASSERT_TRUE(impressora.Conexoes.Espera(2)) << "the open port shut, then opened for the pulse";
  EXPECT_EQ(impressora.Conexoes.Todos().front(), QByteArray());
  EXPECT_EQ(impressora.Conexoes.Todos().back().toHex(' '), kPulsoEpson.toHex(' '));

  Impressora()->Ativar();
  const QString outra = "NULL";
  EXPECT_NO_THROW(PDV::ConfiguraImpressoraGaveta("Epson", outra));
  EXPECT_FALSE(Impressora()->Ativo());
  EXPECT_EQ(Impressora()->Porta(), outra);
  EXPECT_TRUE(impressora.Conexoes.Espera(3)) << "the old port's connection ended";
}

// The text make has no pulse: the port is opened and shut for it and nothing is sent.
TEST_F(Estacao, TheTextMakeOpensAndShutsThePortAndSendsNothing)
{
  FakeImpressora impressora;
  PDV::ConfiguraImpressoraGaveta("Texto", QStringLiteral("TCP:127.0.0.1:%1").arg(impressora.Port()));
  PDV::AbreGaveta(0);
  ASSERT_TRUE(impressora.Conexoes.Espera(1));
  impressora.Stop();
  EXPECT_EQ(impressora.Conexoes.Count(), 1u);
  EXPECT_EQ(impressora.Conexoes.Todos().back(), QByteArray());
  EXPECT_FALSE(Impressora()->Ativo());
}

// On demand a failed pulse reaches the caller with its message, logged and written under its measurement;
// finishing a sale pulses on a thread of its own, so its failure comes back on the main thread: logged
// and shown.
TEST_F(Estacao, AFailedPulseIsLoggedAndRaisedAndAnEmptyPortDoesNothing)
{
  LigaDesempenho();
  PDV::ConfiguraImpressoraGaveta("Epson", "");
  EXPECT_NO_THROW(PDV::AbreGaveta(0));
  EXPECT_TRUE(presenter->Textos().isEmpty());
  EXPECT_TRUE(Desempenho().contains(QStringLiteral("    AbreGaveta: sem porta configurada (nao aciona)")))
      << Desempenho().toStdString();

  const QString falha = QString::fromUtf8("Porta /dev/pts/no-such-printer não encontrada");
  PDV::ConfiguraImpressoraGaveta("Epson", "/dev/pts/no-such-printer");
  QStringList capturas; // the error record takes no screenshot
  TFuncoesUteis::SetCapturaTela([&capturas](const QString& arquivo) {
    capturas << arquivo;
    return true;
  });
  try {
    PDV::AbreGaveta(0);
    ADD_FAILURE() << "a failed pulse on demand is raised";
  } catch (const bv::Exception& e) {
    EXPECT_EQ(e.Message(), falha);
  }
  TFuncoesUteis::SetCapturaTela(nullptr);
  EXPECT_EQ(capturas, QStringList{});
  EXPECT_TRUE(presenter->Textos().isEmpty()) << "the caller shows it";
  EXPECT_TRUE(LogErros().contains(QString::fromUtf8("Função      : AbreGaveta\r\n"))) << LogErros().toStdString();
  EXPECT_TRUE(LogErros().contains(falha));
  EXPECT_TRUE(Desempenho().contains("    AbreGaveta: ERRO - " + falha)) << Desempenho().toStdString();
  // Through Ctrl+G nothing is left raised: the operator reads the port's message.
  presenter->vistos.clear();
  EXPECT_EQ(TPrincipalRegras::TeclaPressionada(Qt::Key_G, Qt::ControlModifier), TPrincipalRegras::Resultado::Nada);
  EXPECT_EQ(presenter->Textos(), QStringList{falha});
  presenter->vistos.clear();

  EXPECT_NO_THROW(PDV::AbreGaveta(11, nullptr, true));
  TAnonymousThreadBase::AguardaTodas();
  EXPECT_EQ(presenter->Textos(), QStringList{falha});
  EXPECT_EQ(presenter->Tipos(), std::vector<bv::TTipoAlerta>{bv::TAPressioneESC}) << "one OK button";
}

// Ctrl+G and the touch panel's "Abrir Gaveta" pulse on demand; with the drawer's password setting on an
// administrator must consent first, and a refusal pulses nothing.
TEST_F(Estacao, OnDemandTheDrawerWaitsForAnAdministratorWhenTheSettingAsks)
{
  bv::LigaTill(); // the administrator's consent is checked on the station
  FakeImpressora impressora;
  PDV::ConfiguraImpressoraGaveta("Epson", QStringLiteral("TCP:127.0.0.1:%1").arg(impressora.Port()));
  Executa("delete from funcionario where codfuncionario = 5; insert into funcionario (codfuncionario, usuario, "
          "senha, nome, administrador, inativo) values (5, 'ana', 'x', 'Ana Gerente', true, false);"
          "delete from configuracao2; insert into configuracao2 (pdvabrirgavetacomsenha) values (false)");
  bvtest::SenhasComoHash(*Conexao()); // stored as the schema update leaves it
  const struct {
    const char* nome;
    bool senha;
    std::optional<bv::ui::RespostaAutorizacao> resposta;
    bool pulsa;
  } casos[] = {
      {"no consent asked", false, std::nullopt, true},
      {"consent refused", true, std::nullopt, false},
      {"consent given", true, bv::ui::RespostaAutorizacao{false, 5, "x", {}}, true},
  };
  const std::pair<const char*, std::function<void()>> vias[] = {
      {"Ctrl+G", [] { TPrincipalRegras::TeclaPressionada(Qt::Key_G, Qt::ControlModifier); }},
      {"touch button",
       [] {
         bool sair = false;
         TOpcoesTouchRegras::Executa(QStringLiteral("Abrir Gaveta"), sair);
       }},
  };
  size_t pulsos = 0;
  for (const auto& c : casos)
    for (const auto& [via, aciona] : vias) {
      SCOPED_TRACE(testing::Message() << c.nome << ", " << via);
      Liga("configuracao2", "pdvabrirgavetacomsenha", c.senha ? "true" : "false");
      presenter->autorizacoes = {c.resposta};
      presenter->autorizacoesVistas.clear();
      aciona();
      EXPECT_EQ(presenter->autorizacoesVistas.size(), c.senha ? 1u : 0u);
      if (c.pulsa) {
        ASSERT_TRUE(impressora.Conexoes.Espera(++pulsos));
        EXPECT_EQ(impressora.Conexoes.Todos().back().toHex(' '), kPulsoEpson.toHex(' '));
      }
    }
  impressora.Stop();
  EXPECT_EQ(impressora.Conexoes.Count(), pulsos) << "a refused consent pulses nothing";
}

TEST_F(Estacao, DrawerWindowSavesTheMakeAndPortOfTheTill)
{
  FakeImpressora impressora;
  const QString porta = QStringLiteral("TCP:127.0.0.1:%1").arg(impressora.Port());
  {
    TFConfiguracaoGaveta w;
    w.show();
    // A tool window of white panels on the till's blue; its two buttons carry their pictures above the
    // captions.
    EXPECT_TRUE(w.windowFlags() & Qt::Tool);
    for (auto botao : {Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
                       Qt::WindowSystemMenuHint})
      EXPECT_FALSE(w.windowFlags().testFlag(botao)) << "no buttons on the title bar: " << botao;
    EXPECT_EQ(w.windowTitle(), "Configuração Gaveta");
    EXPECT_EQ(w.minimumSize(), w.maximumSize()) << "a fixed-size window";
    EXPECT_EQ(w.size(), QSize(366, 140)) << "its client area";
    for (QWidget* c : std::initializer_list<QWidget*>{w.Label2, w.Label1, w.cbModelo, w.cbPorta, w.BitBtn3, w.BitBtn1,
                                                      w.BitBtn2})
      EXPECT_TRUE(w.rect().contains(QRect(c->mapTo(&w, QPoint(0, 0)), c->size())))
          << "whole inside the window: " << c->objectName().toStdString();
    EXPECT_EQ(w.font().family(), "Tahoma");
    EXPECT_EQ(w.Label2->text(), "Modelo Impressora");
    EXPECT_EQ(w.Label1->text(), "Porta Impressora");
    QStringList marcas;
    for (int i = 0; i < w.cbModelo->count(); ++i)
      marcas << w.cbModelo->itemText(i);
    EXPECT_EQ(marcas, (QStringList{"Texto", "Epson", "Bematech", "Daruma", "Elgin", "Diebold"}));
    EXPECT_FALSE(w.cbModelo->isEditable());
    EXPECT_TRUE(w.cbPorta->isEditable());
    EXPECT_EQ(w.cbModelo->width(), 106);
    EXPECT_EQ(w.cbPorta->width(), 236);
    EXPECT_EQ(w.BitBtn3->text(), "Testar Gaveta");
    EXPECT_EQ(w.BitBtn1->text(), "Confirmar");
    EXPECT_EQ(w.BitBtn2->text(), "Cancelar");
    EXPECT_EQ(w.palette().color(QPalette::Window), QColor(102, 151, 216));
    for (const QWidget* p : {w.Panel1, w.Panel2})
      EXPECT_EQ(p->palette().color(QPalette::Window), QColor(Qt::white)) << p->objectName().toStdString();
    EXPECT_TRUE(w.Panel1->isAncestorOf(w.cbPorta) && w.Panel1->isAncestorOf(w.BitBtn3) &&
                w.Panel2->isAncestorOf(w.BitBtn1) && w.Panel2->isAncestorOf(w.BitBtn2));
    for (const QToolButton* b : {w.BitBtn1, w.BitBtn2}) {
      EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonTextUnderIcon) << b->text().toStdString();
      EXPECT_FALSE(b->icon().isNull()) << b->text().toStdString();
    }
    // Tab goes make, port, the test, Confirmar, Cancelar.
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.cbModelo->setFocus();
    for (QWidget* proximo : std::initializer_list<QWidget*>{w.cbPorta, w.BitBtn3, w.BitBtn1, w.BitBtn2}) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QWidget* foco = QApplication::focusWidget();
      EXPECT_TRUE(foco == proximo || proximo->isAncestorOf(foco))
          << proximo->objectName().toStdString() << " <- " << (foco ? foco->objectName().toStdString() : "");
    }
    EXPECT_EQ(w.cbPorta->itemText(0), "COM7") << "the stored port comes first";
    EXPECT_EQ(w.cbPorta->itemText(w.cbPorta->count() - 1), "TCP:192.168.X.XX:9100");
    EXPECT_EQ(w.cbModelo->currentText(), "Bematech");
    w.cbModelo->setCurrentText("Elgin");
    w.cbPorta->setCurrentText(porta);
    w.BitBtn3->click(); // test with the unsaved values
    EXPECT_TRUE(w.isVisible());
    ASSERT_TRUE(impressora.Conexoes.Espera(1));
    EXPECT_EQ(impressora.Conexoes.Todos().front().toHex(' '), kPulsoEpson.toHex(' ')) << "Elgin pulses as Epson";
    // A port that does not open: told to the operator and logged, and the window stays for another try.
    presenter->vistos.clear();
    w.cbPorta->setCurrentText("/dev/pts/no-such-printer");
    w.BitBtn3->click();
    const QString falha = QString::fromUtf8("Porta /dev/pts/no-such-printer não encontrada");
    EXPECT_EQ(presenter->Textos(), QStringList{falha});
    EXPECT_TRUE(LogErros().contains(falha)) << LogErros().toStdString();
    EXPECT_TRUE(w.isVisible());
    w.BitBtn2->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Rejected);
  }
  EXPECT_EQ(bvtest::sql::Texto("select modeloimpressoragaveta || ' ' || portaimpressoragaveta from caixa"),
            "Bematech COM7")
      << "a test and a cancel leave the till row as it was";
  EXPECT_EQ(Impressora()->Modelo(), kit::ppEscPosEpson) << "the drawer stays bound to what was tried";
  EXPECT_EQ(Impressora()->Porta(), "/dev/pts/no-such-printer");

  QWidget dono; // the opener in a corner: the window is centred on the screen all the same
  dono.setGeometry(0, 0, 200, 100);
  dono.show();
  TFConfiguracaoGaveta w(&dono);
  w.show();
  EXPECT_LE((w.frameGeometry().center() - w.screen()->availableGeometry().center()).manhattanLength(), 2);
  w.cbModelo->setCurrentText("Elgin");
  w.cbPorta->setCurrentText("DLL:EPSON");
  w.BitBtn1->click();
  EXPECT_EQ(bvtest::sql::Texto("select modeloimpressoragaveta || ' ' || portaimpressoragaveta from caixa"),
            "Elgin DLL:EPSON")
      << "a typed port is stored as typed";
  EXPECT_EQ(Impressora()->Modelo(), kit::ppEscPosEpson);
  EXPECT_EQ(Impressora()->Porta(), "DLL:EPSON");
  ASSERT_FALSE(presenter->vistos.empty());
  EXPECT_EQ(presenter->vistos.back().Texto, "Configuração gravada\r\ncom sucesso!");
  EXPECT_EQ(presenter->vistos.back().Tipo, bv::TAPressioneESC) << "one OK button";
  EXPECT_FALSE(w.isVisible());
}

// The port list: the stored port, then the serial ports, the USB printers, the print queues and the network
// sample, each group as detected; the stored port is listed again where it is detected.
TEST_F(Estacao, DrawerWindowListsTheDetectedPortsInTheirGroups)
{
  FakeSerial serial;
  QTemporaryDir raiz;
  ASSERT_TRUE(raiz.isValid());
  const QString usb = raiz.filePath("bus/usb/devices/1-1");
  ASSERT_TRUE(QDir().mkpath(usb + "/1-1:1.0") && QDir().mkpath(raiz.filePath("class/usbmisc/lp0")));
  for (const auto& [arquivo, texto] : {std::pair{"/idVendor", "0483"}, std::pair{"/idProduct", "5742"}}) {
    QFile f(usb + arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(texto) + "\n");
  }
  ASSERT_TRUE(QFile::link(usb + "/1-1:1.0", raiz.filePath("class/usbmisc/lp0/device")));
  // The print spooler's listing, played by a script ahead on the path.
  QFile lpstat(raiz.filePath("bin/lpstat"));
  ASSERT_TRUE(QDir().mkpath(raiz.filePath("bin")) && lpstat.open(QIODevice::WriteOnly));
  lpstat.write("#!/bin/sh\n[ \"$1\" = -e ] && echo FilaCupom\n");
  lpstat.close();
  lpstat.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  const QByteArray caminho = qgetenv("PATH");
  qputenv("PATH", QFile::encodeName(raiz.filePath("bin")) + ":" + caminho);
  kit::TKitDevice::SetMapaSerial({{"COM7", serial.Dispositivo()}, {"COM64", serial.Dispositivo()}});
  kit::TKitDevice::SetRaizSysfs(raiz.path());
  QStringList lista;
  {
    TFConfiguracaoGaveta w;
    w.show();
    for (int i = 0; i < w.cbPorta->count(); ++i)
      lista << w.cbPorta->itemText(i);
  }
  qputenv("PATH", caminho);
  kit::TKitDevice::SetMapaSerial({});
  kit::TKitDevice::SetRaizSysfs({});
  const qsizetype com = lista.indexOf("COM64"), imp = lista.indexOf("USB:Tec Toy,Q4"),
                  fila = lista.indexOf("RAW:FilaCupom");
  EXPECT_EQ(lista.value(0), "COM7") << lista.join(' ').toStdString();
  const qsizetype outraVez = lista.indexOf("COM7", 1);
  EXPECT_TRUE(outraVez > 0 && outraVez < com) << "the stored port again among the serial ports: "
                                              << lista.join(' ').toStdString();
  EXPECT_TRUE(com > 1 && imp > com && fila > imp) << lista.join(' ').toStdString();
  EXPECT_EQ(lista.last(), "TCP:192.168.X.XX:9100");
  EXPECT_EQ(lista.size(), fila + 2) << "the queues come last before the sample";
}

// A till without a port lists the detected ports first; a save that fails says so in one message and closes.
TEST_F(Estacao, DrawerWindowWithoutAPortAndAFailedSave)
{
  int comPorta = 0;
  {
    TFConfiguracaoGaveta w;
    w.show();
    comPorta = w.cbPorta->count();
  }
  Executa("update caixa set portaimpressoragaveta = ''");
  bv::pdv::Estacao().Caixa(true);
  TFConfiguracaoGaveta w;
  w.show();
  EXPECT_EQ(w.cbPorta->count(), comPorta - 1) << "no stored port in front of the detected ones";
  EXPECT_NE(w.cbPorta->itemText(0), "");
  EXPECT_EQ(w.cbPorta->currentText(), "") << "the field shows the row's empty port, no detected one";
  w.cbModelo->setCurrentText("Epson");
  w.cbPorta->setCurrentText("COM3");
  presenter->vistos.clear();
  {
    const auto falha = bvtest::FalhaBanco::SemRelacao(QStringLiteral("caixa"), QStringLiteral("table"));
    w.BitBtn1->click();
  }
  ASSERT_EQ(presenter->vistos.size(), 1u);
  EXPECT_EQ(presenter->vistos.front().Texto, "Não Foi Possível Gravar a Configuração");
  EXPECT_EQ(presenter->vistos.front().Tipo, bv::TAPressioneESC) << "one OK button";
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(bvtest::sql::Texto("select modeloimpressoragaveta || ' ' || portaimpressoragaveta from caixa"),
            "Bematech ");
}

// A stored make the list does not hold shows none, and a save that leaves the make unchosen keeps it.
TEST_F(Estacao, DrawerWindowKeepsAStoredMakeItDoesNotList)
{
  Executa("update caixa set modeloimpressoragaveta = 'EPSON'");
  bv::pdv::Estacao().Caixa(true);
  TFConfiguracaoGaveta w;
  w.show();
  EXPECT_EQ(w.cbModelo->currentIndex(), -1);
  w.cbPorta->setCurrentText("COM3");
  w.BitBtn1->click();
  EXPECT_EQ(bvtest::sql::Texto("select modeloimpressoragaveta || ' ' || portaimpressoragaveta from caixa"),
            "EPSON COM3");
  // Blanks typed around a port are not kept: with them the port would never open.
  TFConfiguracaoGaveta outra;
  outra.show();
  outra.cbPorta->setCurrentText("  COM4 ");
  outra.BitBtn1->click();
  EXPECT_EQ(bvtest::sql::Texto("select portaimpressoragaveta from caixa"), "COM4");
  EXPECT_EQ(Impressora()->Porta(), "COM4");
  // The first make of the list is stored like any other.
  TFConfiguracaoGaveta texto;
  texto.show();
  texto.cbModelo->setCurrentText("Texto");
  texto.BitBtn1->click();
  EXPECT_EQ(bvtest::sql::Texto("select modeloimpressoragaveta from caixa"), "Texto");
}

// On a station of the shop's second till the window shows and stores that till's row; the other till keeps
// its own make and port.
TEST_F(Estacao, DrawerWindowShowsAndStoresTheStationsOwnTill)
{
  Executa("insert into caixa (codcaixa, modeloimpressoragaveta, portaimpressoragaveta) values (2, 'Daruma', 'COM9')");
  AbreCaixa(2);
  estacao->ImpressoraTeste = bv::ganchos::NewPosPrinter();
  TFConfiguracaoGaveta w;
  w.show();
  EXPECT_EQ(w.cbModelo->currentText(), "Daruma");
  EXPECT_EQ(w.cbPorta->itemText(0), "COM9");
  w.cbModelo->setCurrentText("Elgin");
  w.cbPorta->setCurrentText("COM3");
  w.BitBtn1->click();
  EXPECT_EQ(bvtest::sql::Texto("select string_agg(codcaixa || ' ' || modeloimpressoragaveta || ' ' || "
                               "portaimpressoragaveta, ',' order by codcaixa) from caixa"),
            "1 Bematech COM7,2 Elgin COM3");
  EXPECT_EQ(Impressora()->Porta(), "COM3");
}

TEST_F(Estacao, ScaleWindowStoresTriesAndReadsBack)
{
  FakeSerial escala;
  escala.Responde("\x05", QByteArray("\x02") + "01.250" + QByteArray("\x03"));
  escala.Responde("\x05", QByteArray("\x02") + "02.000" + QByteArray("\x03"));
  {
    TFConfiguraBalanca w;
    w.show(); // no balanca.ini: the first entries
    EXPECT_EQ(w.cmbBalanca->currentText(), "Nenhuma");
    EXPECT_EQ(w.cmbPortaSerial->currentText(), "COM1");
    EXPECT_EQ(w.cmbBaudRate->currentText(), "110");
    EXPECT_EQ(w.cmbDataBits->currentText(), "5");
    EXPECT_EQ(w.cmbParity->currentIndex(), -1);
    EXPECT_EQ(w.cmbStopBits->currentText(), "");
    EXPECT_EQ(w.cmbHandShaking->currentText(), "");

    w.btnDesconectar->click();
    w.cmbBalanca->setCurrentIndex(kit::balToledo2090);
    EXPECT_EQ(w.cmbBalanca->currentText(), "Toledo 2090") << "the label names the model its index selects";
    w.cmbPortaSerial->setCurrentText("/dev/pts/no-such-scale");
    w.btnConectar->click();
    EXPECT_FALSE(w.btnLerPeso->isEnabled()) << "a scale that did not activate is not shown as connected";
    EXPECT_TRUE(w.btnConectar->isEnabled());

    w.cmbBalanca->setCurrentIndex(kit::balFilizola);
    w.cmbBaudRate->setCurrentText("9600");
    w.cmbDataBits->setCurrentText("8");
    w.cmbParity->setCurrentText("none");
    w.cmbStopBits->setCurrentText("s1");
    w.cmbHandShaking->setCurrentText("Nenhum");
    w.cmbPortaSerial->setCurrentText(escala.Dispositivo());
    w.btnConectar->click();
    ASSERT_TRUE(w.btnLerPeso->isEnabled());
    EXPECT_FALSE(w.GroupBox1->isEnabled());
    w.edtTimeOut->setText("abc"); // not a number: 2000 ms
    w.btnLerPeso->click();
    EXPECT_EQ(w.sttPeso->text(), "2") << "the second of the two readings is shown";
    EXPECT_EQ(estacao->PesoLido, 2.0) << "each reading reaches the data module's weight event";
    escala.Responde("\x05", QByteArray("\x02") + "SSSSS" + QByteArray("\x03"));
    w.btnLerPeso->click();
    EXPECT_EQ(w.sttPeso->text(), "-10") << "a result code is shown as such";
    // A reading that cannot reach the scale is told, and shows no weight.
    estacao->BalancaTeste->Desativar();
    estacao->BalancaTeste->SetPorta("/dev/pts/no-such-scale");
    presenter->vistos.clear();
    w.btnLerPeso->click();
    EXPECT_EQ(presenter->vistos.size(), 1u) << presenter->Textos().join('|').toStdString();
    EXPECT_EQ(w.sttPeso->text(), "");
    // "Desativar" on a connected scale: the scale off, the parameters and "Ativar" back.
    w.cmbPortaSerial->setCurrentText(escala.Dispositivo());
    w.carregacomponente();
    ASSERT_TRUE(estacao->BalancaTeste->Ativo());
    w.btnDesconectar->click();
    EXPECT_FALSE(estacao->BalancaTeste->Ativo());
    EXPECT_EQ((std::vector<bool>{w.btnConectar->isEnabled(), w.GroupBox1->isEnabled(), w.btnDesconectar->isEnabled(),
                                 w.btnLerPeso->isEnabled()}),
              (std::vector<bool>{true, true, false, false}));
    presenter->vistos.clear();
    // The scale is set up anew before the confirmation is shown.
    std::optional<bool> ativaAoConfirmar;
    presenter->aoMostrar = [&](const bv::ui::Prompt&) { ativaAoConfirmar = estacao->BalancaTeste->Ativo(); };
    w.BitBtn1->click();
    presenter->aoMostrar = nullptr;
    EXPECT_EQ(ativaAoConfirmar, std::optional<bool>(true)) << "saving sets the scale up anew";
    EXPECT_TRUE(estacao->BalancaTeste->Ativo());
    ASSERT_EQ(presenter->vistos.size(), 1u);
    EXPECT_EQ(presenter->vistos.front().Texto, "Configuração gravada\r\ncom sucesso!");
    EXPECT_EQ(presenter->vistos.front().Tipo, bv::TAPressioneESC);
    EXPECT_EQ(w.result(), QDialog::Accepted);
  }
  const bv::ini::TIniFile ini(TFConfiguraBalanca::ArquivoBalanca());
  EXPECT_EQ(ini.ReadInteger("balanca", "modelo", -5), kit::balFilizola);
  EXPECT_EQ(ini.ReadInteger("balanca", "serial", -5), -1) << "a typed port is no entry of the list";
  EXPECT_EQ(ini.ReadInteger("balanca", "baud", -5), 6);
  EXPECT_EQ(ini.ReadInteger("balanca", "data", -5), 3);
  EXPECT_EQ(ini.ReadString("balanca", "parity"), "none");
  EXPECT_EQ(ini.ReadString("balanca", "stop"), "s1");
  EXPECT_EQ(ini.ReadString("balanca", "handshaking"), "Nenhum");

  // The login's hidden use: the file applied to the scale, which is active afterwards.
  estacao->BalancaTeste->Desativar();
  TFConfiguraBalanca oculto;
  oculto.LerIni();
  EXPECT_EQ(oculto.cmbBalanca->currentText(), "Filizola");
  EXPECT_EQ(estacao->BalancaTeste->Modelo(), kit::balFilizola);
  EXPECT_EQ(oculto.cmbPortaSerial->currentIndex(), -1);

  oculto.cmbBalanca->setCurrentIndex(kit::balUrano);
  QTest::keyClick(&oculto, Qt::Key_Escape);
  EXPECT_EQ(oculto.result(), QDialog::Rejected);
  EXPECT_EQ(ini.ReadInteger("balanca", "modelo", -5), kit::balFilizola) << "cancelling writes nothing";
  // The login's own hook does the same on the window it keeps hidden in the global, made once.
  estacao->BalancaTeste->Desativar();
  estacao->BalancaTeste->SetModelo(kit::balToledo);
  bv::ganchos::ConfiguraBalanca();
  EXPECT_EQ(estacao->BalancaTeste->Modelo(), kit::balFilizola);
  const QPointer<TFConfiguraBalanca> guardada = FConfiguraBalanca;
  ASSERT_NE(guardada, nullptr);
  EXPECT_FALSE(guardada->isVisible());
  bv::ganchos::ConfiguraBalanca();
  EXPECT_EQ(FConfiguraBalanca, guardada) << "a second login keeps the same window";
  // A configuration screen shows that very window modally, then frees it and clears the global; with none
  // kept it shows one of its own.
  for (const bool kept : {true, false}) {
    SCOPED_TRACE(kept ? "kept by the login" : "none kept");
    const TFConfiguraBalanca* vista = nullptr;
    QTimer::singleShot(0, [&] {
      if (auto* d = dynamic_cast<TFConfiguraBalanca*>(QApplication::activeModalWidget())) {
        vista = FConfiguraBalanca == d ? d : nullptr;
        d->reject();
      }
    });
    TFConfiguraBalanca::MostraModal(nullptr);
    ASSERT_NE(vista, nullptr) << "shown modally as the global";
    if (kept) EXPECT_TRUE(guardada.isNull()) << "the kept window is the one shown, and it is freed";
    EXPECT_EQ(FConfiguraBalanca, nullptr);
  }

  // Each stored setting back in its list, and onto the scale's device: the handshake, the parity and the
  // stop bits by their entries' places (three different ones, so that no list passes for another), the data
  // bits and the speed by the numbers written, the port's text.
  estacao->BalancaTeste->Desativar();
  {
    bv::ini::TIniFile escrita(TFConfiguraBalanca::ArquivoBalanca());
    escrita.WriteInteger("balanca", "modelo", kit::balToledo);
    escrita.WriteInteger("balanca", "serial", 2);
    escrita.WriteInteger("balanca", "baud", 5);
    escrita.WriteInteger("balanca", "data", 2);
    escrita.WriteString("balanca", "parity", "odd");
    escrita.WriteString("balanca", "stop", "s2");
    escrita.WriteString("balanca", "handshaking", "DTR/DSR");
  }
  TFConfiguraBalanca lida;
  lida.LerIni();
  EXPECT_EQ((QStringList{lida.cmbBalanca->currentText(), lida.cmbPortaSerial->currentText(),
                         lida.cmbBaudRate->currentText(), lida.cmbDataBits->currentText(),
                         lida.cmbParity->currentText(), lida.cmbStopBits->currentText(),
                         lida.cmbHandShaking->currentText()}),
            (QStringList{"Toledo", "COM3", "4800", "7", "odd", "s2", "DTR/DSR"}));
  auto* kitBal = dynamic_cast<kit::TKitBAL*>(estacao->BalancaTeste.get());
  ASSERT_NE(kitBal, nullptr);
  const kit::TKitDevice& d = kitBal->Device();
  EXPECT_EQ(kitBal->Modelo(), kit::balToledo);
  EXPECT_EQ((std::vector<int>{d.HandShake, d.Parity, d.Stop, d.Data, d.Baud}),
            (std::vector<int>{kit::hsDTR_DSR, kit::pOdd, kit::s2, 7, 4800}));
  EXPECT_EQ(d.Porta(), "COM3");

  // A stored model beyond the list selects nothing and is passed on as -1 (the generic driver).
  estacao->BalancaTeste->Desativar();
  {
    bv::ini::TIniFile escrita(TFConfiguraBalanca::ArquivoBalanca());
    escrita.WriteInteger("balanca", "modelo", 7);
  }
  TFConfiguraBalanca alem;
  alem.LerIni();
  EXPECT_EQ(alem.cmbBalanca->currentIndex(), -1);
  EXPECT_EQ(estacao->BalancaTeste->Modelo(), -1);
}

// A scale that answers every reading at once and keeps the time-out each reading was given.
class BalancaEspia final : public bvtest::BalancaFalsa {
public:
  std::vector<int> tempos;
  int Modelo() const override { return modelo_; }
  void SetModelo(int modelo) override { modelo_ = modelo; }
  QString Porta() const override { return porta_; }
  void SetPorta(const QString& porta) override { porta_ = porta; }
  double LePeso(int milissegundos) override
  {
    tempos.push_back(milissegundos);
    if (evento_) evento_(1.5, QByteArray());
    return 1.5;
  }
  double UltimoPesoLido() const override { return 1.5; }
  void SetOnLePeso(TLePeso evento) override { evento_ = std::move(evento); }

private:
  int modelo_ = 0;
  QString porta_;
  TLePeso evento_;
};

// "Testar" reads twice with the time-out typed, or 2000 ms when the text is no whole number.
TEST_F(Estacao, ScaleTestReadsWithTheTypedTimeOutOrTwoSeconds)
{
  auto espia = std::make_shared<BalancaEspia>();
  estacao->LigaBalanca(espia);
  TFConfiguraBalanca w;
  w.show();
  ASSERT_TRUE(w.btnLerPeso->isEnabled());
  const struct {
    const char* texto;
    int tempo;
  } casos[] = {{"1500", 1500}, {"abc", 2000}, {"", 2000}, {"2,5", 2000}, {"300", 300}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    espia->tempos.clear();
    w.edtTimeOut->setText(QString::fromLatin1(c.texto));
    w.btnLerPeso->click();
    EXPECT_EQ(espia->tempos, (std::vector<int>{c.tempo, c.tempo}));
    EXPECT_EQ(w.sttPeso->text(), QStringLiteral("1,5")) << "in the system's number format";
  }
}

// A balanca.ini that cannot be read or written: opening tells it and opens on the lists as they are;
// "Gravar" tells it, records it, never calls it saved, and the window stays open.
TEST_F(Estacao, ScaleSettingsThatCannotBeWrittenAreToldAndTheWindowStays)
{
  const QString ini = TFConfiguraBalanca::ArquivoBalanca();
  QFile::remove(ini);
  ASSERT_TRUE(QDir().mkpath(ini)); // a folder in its place
  QFile::remove(TFuncoesUteis::ArquivoLog());
  {
    TFConfiguraBalanca w;
    presenter->vistos.clear();
    w.show();
    EXPECT_TRUE(w.isVisible());
    ASSERT_EQ(presenter->vistos.size(), 1u);
    EXPECT_TRUE(presenter->vistos.front().Texto.contains(ini)) << presenter->Textos().join('|').toStdString();
    EXPECT_EQ(w.cmbBalanca->currentText(), QStringLiteral("Nenhuma"));
    presenter->vistos.clear();
    w.BitBtn1->click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_NE(w.result(), QDialog::Accepted);
    ASSERT_EQ(presenter->vistos.size(), 1u);
    EXPECT_NE(presenter->vistos.front().Texto, QStringLiteral("Configuração gravada\r\ncom sucesso!"));
    EXPECT_TRUE(presenter->vistos.front().Texto.contains(ini)) << presenter->Textos().join('|').toStdString();
  }
  EXPECT_TRUE(bvtest::LogDeErros().contains(QStringLiteral("TFConfiguraBalanca"))) << bvtest::LogDeErros().toStdString();
  QDir(ini).removeRecursively();
}

// The scale window as built, before it shows: a tool window without title-bar buttons, every list's
// entries in their order and its first text, each control after its caption in its group, the buttons'
// captions and states, the weight in a bold larger font, the time-out of 2000 and the three controls
// nothing reads.
TEST_F(Estacao, TheScaleWindowAsItIsBuilt)
{
  TFConfiguraBalanca w;
  EXPECT_EQ(w.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
  for (auto botao : {Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
                     Qt::WindowSystemMenuHint})
    EXPECT_FALSE(w.windowFlags().testFlag(botao)) << botao;
  EXPECT_TRUE(w.autoFillBackground());
  EXPECT_EQ(w.palette().color(QPalette::Window), QColor(102, 151, 216)); // the colour 14194534
  const auto itens = [](const QComboBox* c) {
    QStringList r;
    for (int i = 0; i < c->count(); ++i) r << c->itemText(i);
    return r;
  };
  const struct {
    QComboBox* lista;
    const char* rotulo;
    QStringList entradas;
    const char* inicial;
    bool editavel;
  } listas[] = {
      {w.cmbBalanca, "Balanca", {"Nenhuma", "Filizola", "Toledo", "Toledo 2090", "Toledo 2180", "Urano", "LucasTec"},
       "Nenhuma", false},
      {w.cmbPortaSerial, "Porta Serial", {"COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8"}, "COM1",
       true},
      {w.cmbBaudRate, "Velocidade",
       {"110", "300", "600", "1200", "2400", "4800", "9600", "14400", "19200", "38400", "56000", "57600"}, "9600",
       false},
      {w.cmbDataBits, "Bit de Dados", {"5", "6", "7", "8"}, "8", false},
      {w.cmbParity, "Paridade", {"none", "odd", "even", "mark", "space"}, "none", false},
      {w.cmbStopBits, "Bit de Parada", {"s1", "s1,5", "s2", ""}, "s1", false},
      {w.cmbHandShaking, "Tipo de Comunicação", {"Nenhum", "XON/XOFF", "RTS/CTS", "DTR/DSR"}, "Nenhum", false},
  };
  EXPECT_EQ(w.GroupBox1->title(), QStringLiteral(" Parâmetros "));
  // A control's caption: the label that names it as its buddy, in the control's group.
  const auto rotuloDe = [](QWidget* campo) {
    for (auto* l : campo->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
      if (l->buddy() == campo) return l->text();
    return QStringLiteral("<none>");
  };
  auto* parametros = w.GroupBox1->layout();
  ASSERT_NE(parametros, nullptr);
  int ordem = -1;
  for (const auto& k : listas) {
    SCOPED_TRACE(k.rotulo);
    EXPECT_EQ(itens(k.lista), k.entradas);
    EXPECT_EQ(k.lista->currentText(), QString::fromUtf8(k.inicial));
    EXPECT_EQ(k.lista->isEditable(), k.editavel);
    EXPECT_EQ(k.lista->parentWidget(), w.GroupBox1);
    EXPECT_EQ(rotuloDe(k.lista), QString::fromUtf8(k.rotulo));
    const int aqui = parametros->indexOf(k.lista);
    EXPECT_GT(aqui, ordem) << "the lists in their order";
    ordem = aqui;
  }
  EXPECT_EQ(w.GroupBox2->title(), QStringLiteral(" Resposta Balança "));
  EXPECT_EQ((QStringList{w.btnDesconectar->text(), w.btnConectar->text(), w.btnLerPeso->text()}),
            (QStringList{"Desativar", "Ativar", "Testar"}));
  EXPECT_FALSE(w.btnDesconectar->isEnabled());
  EXPECT_TRUE(w.btnConectar->isEnabled());
  EXPECT_FALSE(w.btnLerPeso->isEnabled());
  EXPECT_TRUE(w.sttPeso->font().bold());
  EXPECT_GT(w.sttPeso->font().pointSizeF(), w.font().pointSizeF());
  EXPECT_EQ(w.edtTimeOut->text(), QStringLiteral("2000"));
  EXPECT_EQ(w.chkMonitorar->text(), QStringLiteral("Monitorar a Balança"));
  EXPECT_TRUE(w.chkMonitorar->isChecked());
  EXPECT_EQ((QStringList{rotuloDe(w.sttPeso), rotuloDe(w.edtTimeOut), rotuloDe(w.sttResposta), rotuloDe(w.mmMensagem)}),
            (QStringList{"Ultimo Peso Lido:", "Tempo De Espera", "Ultima Resposta", "Mensagem"}));
  EXPECT_EQ(w.BitBtn1->text() + u'|' + w.BitBtn2->text(), QStringLiteral("Gravar|Cancelar"));
  EXPECT_EQ(w.BitBtn1->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
  EXPECT_EQ(w.BitBtn2->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);

  // The window sees Esc before its controls: typed in the port box, it cancels as "Cancelar" does.
  w.show();
  w.cmbPortaSerial->setFocus();
  QTest::keyClick(w.cmbPortaSerial, Qt::Key_Escape);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.result(), QDialog::Rejected);
}

TEST_F(Estacao, ScaleWindowIsAFixedSizeWindowCentredOnTheScreen)
{
  QWidget dono; // the opener in a corner
  dono.setGeometry(0, 0, 200, 100);
  dono.show();
  TFConfiguraBalanca w(&dono);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w)); // placed as the platform shows it
  QApplication::processEvents();
  EXPECT_LE((w.frameGeometry().center() - w.screen()->availableGeometry().center()).manhattanLength(), 2);
  EXPECT_EQ(w.minimumSize(), w.maximumSize()) << "a fixed-size window";
  EXPECT_EQ(w.size(), QSize(387, 369));
  // Every control whole within it: none squeezed below its own least size, none beyond the window.
  for (QWidget* k : w.findChildren<QWidget*>()) {
    if (!k->isVisible() || !k->parentWidget() || k->parentWidget()->inherits("QComboBox")) continue;
    SCOPED_TRACE(k->objectName().toStdString() + " " + k->metaObject()->className());
    EXPECT_GE(k->width(), k->minimumSizeHint().width());
    EXPECT_GE(k->height(), k->minimumSizeHint().height());
    EXPECT_TRUE(QRect(QPoint(0, 0), w.size()).contains(QRect(k->mapTo(&w, QPoint(0, 0)), k->size())));
  }
  EXPECT_EQ(w.windowTitle(), "Configuração Balança ");
}

} // namespace

} // namespace test_configuracao
