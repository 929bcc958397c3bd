// The drawer pulse of every printer make, received byte for byte by a network printer on loopback, a
// printer on a pseudo-terminal, a spool file and a stand-in of the makers' USB libraries; USB
// identification over a fake device tree.
#include "devices/posprinter/KitEscPosHook.h"
#include "devices/posprinter/KitPosPrinter.h"
#include "platform/device/KitUSBID.h"
#include "support/fakes/bvFakeCups.h"
#include "support/fakes/bvFakeImpressoraRede.h"
#include "support/fakes/bvFakeSerial.h"
#include "support/fakes/bvFakeServer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <functional>
#include <memory>
#include <unistd.h>
#include <utility>

namespace test_gaveta {

namespace {

using namespace kit;
using namespace bvtest::fakes;

QByteArray H(const char* hex)
{
  return QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
}

QByteArray PulsoPelaRede(int modelo, std::vector<std::pair<QByteArray, QByteArray>> respostas = {})
{
  FakeImpressoraRede rede;
  rede.Respostas = std::move(respostas);
  TKitPosPrinter imp;
  imp.SetModelo(modelo);
  imp.SetPorta(QStringLiteral("TCP:127.0.0.1:%1").arg(rede.Port()));
  imp.Ativar();
  imp.AbrirGaveta();
  imp.Desativar();
  EXPECT_TRUE(rede.Conexoes.Espera(1));
  const auto c = rede.Conexoes.Todos();
  return c.empty() ? QByteArray() : c.front();
}

TEST(Gaveta, EachMakeSendsItsPulse)
{
  const QByteArray epson = H("1B32 1B7402 1B7000 32C8");
  const struct {
    const char* nome;
    TKitPosPrinterModelo modelo;
    QByteArray bytes;
  } casos[] = {
      {"Texto", ppTexto, {}},
      {"Epson", ppEscPosEpson, epson},
      {"Diebold", ppEscDiebold, epson},
      {"CustomPos", ppCustomPos, epson},
      {"GPrinter", ppEscGPrinter, epson},
      {"Sunmi", ppEscSunmi, H("1B32 1C2E 1B7402 1B7000 32C8")},
      {"Bematech", ppEscBematech, H("1DF92000 1B32 1B7402 1B76 C8")},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(PulsoPelaRede(c.modelo).toHex(' '), c.bytes.toHex(' '));
  }
}

TEST(Gaveta, DarumaOnANetworkPortIsConfiguredFromItsOwnAnswers)
{
  QByteArray e5(45, '0');
  e5[11] = '1'; // 52 columns
  const QByteArray bytes = PulsoPelaRede(
      ppEscDaruma, {{H("1BC7"), "FW 1.0\r"}, {H("1BC3"), ":20001\r"}, {H("1BE5"), e5 + "\r"}});
  const QByteArray esperado =
      H("1BC7") + H("1BC3") + H("1BE5") + TKitEscDaruma::ComandoConfiguracao('0') + H("1B32 1B70");
  EXPECT_EQ(bytes.toHex(' '), esperado.toHex(' ')) << "model 20001: selector 0";

  TKitPosPrinter imp;
  FakeImpressoraRede rede;
  rede.Respostas = {{H("1BC7"), "FW\r"}, {H("1BC3"), "20000\r"}, {H("1BE5"), e5 + "\r"}};
  imp.SetModelo(ppEscDaruma);
  imp.SetPorta(QStringLiteral("TCP:127.0.0.1:%1").arg(rede.Port()));
  imp.Ativar();
  EXPECT_EQ(imp.ColunasFonteNormal, 52);
  EXPECT_DOUBLE_EQ(imp.PosPrinterClass().RazaoColunaFonte.Condensada, 0.8421) << "model 20000: selector 1";
  imp.Desativar();

  // The self-description: values trimmed and without one leading ":" or "_", empty ones left out.
  QByteArray e5b(45, ' ');
  e5b[8] = 'S';
  e5b[11] = '2'; // 34 columns
  e5b[39] = '3';
  FakeImpressoraRede info;
  info.Respostas = {{H("1BC7"), " \r"}, {H("1BC3"), " _20000 \r"}, {H("1BE5"), e5b + "\r"}};
  imp.SetPorta(info.Porta());
  imp.Ativar();
  EXPECT_EQ(imp.ColunasFonteNormal, 34);
  EXPECT_EQ(imp.PosPrinterClass().LerInfo(),
            "Fabricante=Daruma\nModelo=20000\nGuilhotina=S\nColunas=34\nCodPage=3");
  imp.Desativar();

  // A model that is no number counts as 0: selector 1. Only one leading mark goes, so "::20001" is none.
  for (const char* resposta : {"DR700", "::20001"}) {
    SCOPED_TRACE(resposta);
    FakeImpressoraRede semNumero;
    semNumero.Respostas = {
        {H("1BC7"), "FW\r"}, {H("1BC3"), QByteArray(resposta) + "\r"}, {H("1BE5"), e5 + "\r"}};
    imp.SetPorta(semNumero.Porta());
    imp.Ativar();
    imp.Desativar();
    EXPECT_DOUBLE_EQ(imp.PosPrinterClass().RazaoColunaFonte.Condensada, 0.8421);
    ASSERT_TRUE(semNumero.Conexoes.Espera(1));
    EXPECT_TRUE(semNumero.Conexoes.Todos().front().endsWith(TKitEscDaruma::ComandoConfiguracao('1')))
        << semNumero.Conexoes.Todos().front().toHex(' ').constData();
  }

  // A Daruma that does not answer is configured with selector 1 and 48 columns.
  FakeImpressoraRede muda;
  imp.SetPorta(muda.Porta());
  imp.ColunasFonteNormal = 52;
  imp.Ativar();
  imp.AbrirGaveta();
  imp.Desativar();
  EXPECT_EQ(imp.ColunasFonteNormal, 48);
  ASSERT_TRUE(muda.Conexoes.Espera(1));
  EXPECT_EQ(muda.Conexoes.Todos().front().toHex(' '),
            (H("1BC7 1BC3 1BE5") + TKitEscDaruma::ComandoConfiguracao('1') + H("1B32 1B70")).toHex(' '));
}

// On a serial port too Daruma asks for its self-description at activation and is configured from it.
TEST(Gaveta, DarumaOnASerialPortIsConfiguredAtActivation)
{
  FakeSerial serial;
  serial.Responde(H("1BC7"), "FW\r");
  serial.Responde(H("1BC3"), "20001\r");
  serial.Responde(H("1BE5"), QByteArray(45, '0') + "\r");
  TKitPosPrinter imp;
  imp.SetModelo(ppEscDaruma);
  imp.SetPorta(serial.Dispositivo());
  imp.Ativar();
  imp.AbrirGaveta();
  const QByteArray esperado = H("1BC7 1BC3 1BE5") + TKitEscDaruma::ComandoConfiguracao('0') + H("1B32 1B70");
  ASSERT_TRUE(serial.Espera(esperado.size()));
  EXPECT_EQ(serial.Recebido().toHex(' '), esperado.toHex(' '));
  EXPECT_EQ(imp.ColunasFonteNormal, 48);
  EXPECT_DOUBLE_EQ(imp.PosPrinterClass().RazaoColunaFonte.Condensada, 0.75) << "model 20001: selector 0";
  EXPECT_EQ(imp.PosPrinterClass().LerInfo(),
            "Fabricante=Daruma\nFirmware=FW\nModelo=20001\nGuilhotina=0\nColunas=48\nCodPage=0");
  imp.Desativar();
}

// A Daruma configured at a network activation and then activated on a file port starts unconfigured again:
// its configuration with "1" travels in front of the next pulse. A 1B E5 reply of exactly 40 characters
// still gives the code page, its last character.
TEST(Gaveta, ADarumaActivatedAgainOnAFilePortIsConfiguredInFrontOfItsPulse)
{
  QByteArray e5(40, '0');
  e5[39] = '7';
  FakeImpressoraRede rede;
  rede.Respostas = {{H("1BC7"), "FW\r"}, {H("1BC3"), "20001\r"}, {H("1BE5"), e5 + "\r"}};
  TKitPosPrinter imp;
  imp.SetModelo(ppEscDaruma);
  imp.SetPorta(rede.Porta());
  imp.Ativar();
  EXPECT_TRUE(dynamic_cast<TKitEscDaruma&>(imp.PosPrinterClass()).Configurado());
  EXPECT_EQ(imp.PosPrinterClass().LerInfo(),
            "Fabricante=Daruma\nFirmware=FW\nModelo=20001\nGuilhotina=0\nColunas=48\nCodPage=7");
  imp.Desativar();

  QTemporaryDir spool;
  TKitDevice::SetPastaSpool(spool.path());
  imp.SetPorta(QStringLiteral("FILE:daruma.prn"));
  imp.Ativar();
  imp.AbrirGaveta();
  imp.Desativar();
  TKitDevice::SetPastaSpool({});
  QFile f(spool.filePath("daruma.prn"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll().toHex(' '), (TKitEscDaruma::ComandoConfiguracao('1') + H("1B32 1B70")).toHex(' '));
}

// A Daruma unplugged while it tells who it is: its configuration cannot be written, and the activation
// fails with the port's error.
TEST(Gaveta, ADarumaThatCannotTakeItsConfigurationFailsTheActivation)
{
  FakeSerial serial;
  serial.Responde(H("1BC7"), "FW\r");
  serial.DesligaAo(H("1BC3"));
  TKitPosPrinter imp;
  imp.SetModelo(ppEscDaruma);
  imp.SetPorta(serial.Dispositivo());
  try {
    imp.Ativar();
    ADD_FAILURE() << "activated";
  } catch (const bv::Exception& e) {
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Erro ao enviar dados"))) << e.Message().toStdString();
  }
  EXPECT_FALSE(dynamic_cast<TKitEscDaruma&>(imp.PosPrinterClass()).Configurado());
  EXPECT_EQ(serial.Recebido().toHex(' '), H("1BC7 1BC3").toHex(' ')) << "nothing after the line went";
  imp.Desativar();
}

TEST(Gaveta, PulseDetailsOfTheDialects)
{
  TKitPosPrinter imp;
  imp.SetModelo(ppEscBematech);
  imp.ConfigGaveta.TempoON = 200;
  imp.ConfigGaveta.TempoOFF = 50;
  EXPECT_EQ(imp.PosPrinterClass().ComandoGaveta(1), H("1B76C8")) << "the larger time";
  EXPECT_EQ(imp.PosPrinterClass().ComandoGaveta(2), H("1B80C8"));
  EXPECT_EQ(imp.PosPrinterClass().ComandoGaveta(0), H("1B76C8")) << "0 and below: drawer 1";
  EXPECT_EQ(imp.PosPrinterClass().ComandoGaveta(-1), H("1B76C8")) << "0 and below: drawer 1";
  EXPECT_EQ(imp.PosPrinterClass().ComandoGaveta(3), H("1B80C8")) << "above 1: drawer 2";
  EXPECT_EQ(imp.PosPrinterClass().ComandoPaginaCodigo(pcUTF8), H("1B7408"));

  imp.SetModelo(ppEscPosEpson);
  EXPECT_EQ(imp.PosPrinterClass().ComandoGaveta(0), H("1B7000C832")) << "0 and below: drawer 1";
  EXPECT_EQ(imp.PosPrinterClass().ComandoGaveta(-1), H("1B7000C832")) << "0 and below: drawer 1";
  EXPECT_EQ(imp.PosPrinterClass().ComandoGaveta(2), H("1B7001C832")) << "above 1: drawer 2";
  EXPECT_EQ(imp.PosPrinterClass().ComandoGaveta(3), H("1B7001C832")) << "above 1: drawer 2";
  EXPECT_TRUE(imp.PosPrinterClass().ComandoPaginaCodigo(pcUTF8).isEmpty());
  imp.SetModelo(ppEscSunmi);
  EXPECT_EQ(imp.PosPrinterClass().ComandoPaginaCodigo(pcUTF8), H("1C2E"));

  // Daruma: one pulse command for both drawers; its configuration command is 1B C6, 30 "X", the selector and
  // 9 "X", 42 bytes in all.
  imp.SetModelo(ppEscDaruma);
  EXPECT_EQ(imp.PosPrinterClass().ComandoGaveta(1), H("1B70"));
  EXPECT_EQ(imp.PosPrinterClass().ComandoGaveta(2), H("1B70"));
  for (const auto& [seletor, hex] : {std::pair{'1', "31"}, std::pair{'0', "30"}}) {
    const QByteArray esperado = H("1BC6") + H(QByteArray("58").repeated(30).constData()) + H(hex) + H(QByteArray("58").repeated(9).constData());
    ASSERT_EQ(esperado.size(), 42);
    EXPECT_EQ(TKitEscDaruma::ComandoConfiguracao(seletor).toHex(' '), esperado.toHex(' ')) << seletor;
  }

  imp.SetModelo(ppEscSunmi);
  TKitPosPrinterClass* antes = &imp.PosPrinterClass();
  imp.SetModelo(ppEscSunmi);
  EXPECT_EQ(&imp.PosPrinterClass(), antes) << "the same model keeps its dialect";
}

TEST(Gaveta, EachDialectSelectsItsCodePagesLineSpacingAndReset)
{
  const TKitPosPaginaCodigo paginas[] = {pcNone, pc437, pc850, pc852, pc860, pcUTF8, pc1252};
  const struct {
    const char* nome;
    TKitPosPrinterModelo modelo;
    const char* bytes[7]; // in the order of `paginas`
    const char* zera;     // the reset that the initialisation rule recognises
    const char* modeloStr;
  } casos[] = {
      {"Epson", ppEscPosEpson, {"", "1B7400", "1B7402", "1B7412", "1B7403", "", "1B7410"}, "1B40", "EscPosEpson"},
      {"Diebold", ppEscDiebold, {"", "1B7400", "1B7402", "1B7412", "1B7403", "", "1B7410"}, "1B40", "EscDiebold"},
      {"CustomPos", ppCustomPos, {"", "1B7400", "1B7402", "1B7412", "1B7403", "", "1B7410"}, "1B40", "EscCustomPos"},
      {"GPrinter", ppEscGPrinter, {"", "1B7400", "1B7402", "1B7412", "1B7403", "", "1B7410"}, "1B40", "EscGPrinter"},
      {"Sunmi", ppEscSunmi, {"1C2E", "1C2E1B7400", "1C2E1B7402", "1C2E1B7412", "1C2E1B7403", "1C2E", "1C2E1B7410"},
       "1B401B4D00", "EscSunmi"},
      {"Bematech", ppEscBematech, {"", "1B7403", "1B7402", "", "1B7404", "1B7408", ""}, "1B40", "EscBematech"},
      {"Daruma", ppEscDaruma, {"", "", "", "", "", "", ""}, "1B40", "EscDaruma"},
      {"Texto", ppTexto, {"", "", "", "", "", "", ""}, "", "Texto"},
  };
  TKitPosPrinter imp;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    imp.SetModelo(c.modelo);
    for (int i = 0; i < 7; ++i)
      EXPECT_EQ(imp.PosPrinterClass().ComandoPaginaCodigo(paginas[i]).toHex(), H(c.bytes[i]).toHex()) << i;
    EXPECT_EQ(imp.PosPrinterClass().Cmd().Zera.toHex(), H(c.zera).toHex());
    EXPECT_EQ(imp.PosPrinterClass().ModeloStr(), QString::fromLatin1(c.modeloStr));
    const bool texto = c.modelo == ppTexto;
    EXPECT_EQ(imp.PosPrinterClass().ComandoEspacoEntreLinhas(0), texto ? QByteArray() : H("1B32"));
    EXPECT_EQ(imp.PosPrinterClass().ComandoEspacoEntreLinhas(30), texto ? QByteArray() : H("1B331E"));
  }
}

// The initialisation is built from the component's spacing and code page, each dialect with its own
// additions, and every member of the Epson family pulses drawer 2 with the component's times.
TEST(Gaveta, TheInitialisationFollowsTheSpacingAndCodePageSetAndEachFamilyPulsesDrawerTwo)
{
  const struct {
    const char* nome;
    TKitPosPrinterModelo modelo;
    const char* inicializa; // spacing 30, code page 437
    const char* gaveta2;    // ON 10, OFF 20
  } casos[] = {
      {"Texto", ppTexto, "", ""},
      {"Epson", ppEscPosEpson, "1B331E 1B7400", "1B7001 0A14"},
      {"Diebold", ppEscDiebold, "1B331E 1B7400", "1B7001 0A14"},
      {"CustomPos", ppCustomPos, "1B331E 1B7400", "1B7001 0A14"},
      {"GPrinter", ppEscGPrinter, "1B331E 1B7400", "1B7001 0A14"},
      {"Sunmi", ppEscSunmi, "1B331E 1C2E1B7400", "1B7001 0A14"},
      {"Bematech", ppEscBematech, "1DF92000 1B331E 1B7403", "1B80 14"},
  };
  TKitPosPrinter imp;
  imp.EspacoEntreLinhas = 30;
  imp.PaginaDeCodigo = pc437;
  imp.ConfigGaveta.TempoON = 10;
  imp.ConfigGaveta.TempoOFF = 20;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    imp.SetModelo(c.modelo);
    EXPECT_EQ(imp.PosPrinterClass().ComandoInicializa().toHex(' '), H(c.inicializa).toHex(' '));
    EXPECT_EQ(imp.PosPrinterClass().ComandoGaveta(2).toHex(' '), H(c.gaveta2).toHex(' '));
  }
  imp.SetModelo(ppEscDaruma);
  EXPECT_EQ(imp.PosPrinterClass().ComandoInicializa().toHex(' '),
            (TKitEscDaruma::ComandoConfiguracao('1') + H("1B331E")).toHex(' '))
      << "not configured yet; no code page of its own";
}

TEST(Gaveta, EveryActivationSendsTheInitialisationAgain)
{
  FakeSerial serial;
  TKitPosPrinter imp;
  imp.SetModelo(ppEscPosEpson);
  imp.SetPorta(serial.Dispositivo());
  for (int i = 0; i < 2; ++i) {
    imp.Desativar();
    imp.Ativar();
    imp.AbrirGaveta();
  }
  imp.Desativar();
  const QByteArray pulso = H("1B32 1B7402 1B7000 32C8");
  ASSERT_TRUE(serial.Espera(2 * pulso.size()));
  EXPECT_EQ(serial.Recebido().toHex(' '), (pulso + pulso).toHex(' '));

  // Setting the model already set keeps its dialect and the open port and sends nothing: the next pulse
  // goes out as after a fresh activation.
  FakeSerial mesma;
  imp.SetPorta(mesma.Dispositivo());
  imp.Ativar();
  const TKitPosPrinterClass* dialeto = &imp.PosPrinterClass();
  imp.SetModelo(ppEscPosEpson);
  EXPECT_EQ(&imp.PosPrinterClass(), dialeto);
  EXPECT_TRUE(imp.Ativo());
  imp.AbrirGaveta();
  imp.Desativar();
  ASSERT_TRUE(mesma.Espera(pulso.size()));
  EXPECT_EQ(mesma.Recebido().toHex(' '), pulso.toHex(' '));

  // A command that already carries the initialisation, at its start or inside it, goes out once, without a
  // second copy, and the printer counts as initialised for the next one.
  for (const QByteArray& uma : {H("1B32 1B7402 0A"), H("0A 1B32 1B7402 0A")}) {
    FakeSerial outra;
    imp.SetPorta(outra.Dispositivo());
    imp.Ativar();
    imp.ImprimirCmd(uma);
    imp.ImprimirCmd(H("0C"));
    imp.Desativar();
    ASSERT_TRUE(outra.Espera(uma.size() + 1));
    EXPECT_EQ(outra.Recebido().toHex(' '), (uma + H("0C")).toHex(' '));
  }

  // The reset alone goes out bare, and the next command still carries the initialisation.
  FakeSerial terceira;
  imp.SetPorta(terceira.Dispositivo());
  imp.Ativar();
  imp.ImprimirCmd(H("1B40"));
  imp.ImprimirCmd(H("0A"));
  imp.ImprimirCmd(H("0A"));
  imp.Desativar();
  const QByteArray nua = H("1B40 1B32 1B7402 0A 0A");
  ASSERT_TRUE(terceira.Espera(nua.size()));
  EXPECT_EQ(terceira.Recebido().toHex(' '), nua.toHex(' '));

  // Another model while active shuts the port first, so the port may then be changed.
  FakeSerial quarta, quinta;
  imp.SetPorta(quarta.Dispositivo());
  imp.Ativar();
  imp.SetModelo(ppEscBematech);
  EXPECT_FALSE(imp.Ativo());
  EXPECT_NO_THROW(imp.SetPorta(quinta.Dispositivo()));
  // Writing Ativo opens and shuts the port, the first pulse after it with the initialisation in front.
  imp.SetAtivo(true);
  EXPECT_TRUE(imp.Ativo());
  imp.AbrirGaveta();
  imp.SetAtivo(false);
  EXPECT_FALSE(imp.Ativo());
  const QByteArray bematech = H("1DF92000 1B32 1B7402 1B76 C8");
  ASSERT_TRUE(quinta.Espera(bematech.size()));
  EXPECT_EQ(quinta.Recebido().toHex(' '), bematech.toHex(' '));

  // A pulse on a shut component opens the port itself; an activation after it still puts the
  // initialisation in front of the next pulse.
  FakeSerial sexta;
  imp.SetModelo(ppEscPosEpson);
  imp.SetPorta(sexta.Dispositivo());
  imp.AbrirGaveta();
  imp.Ativar();
  imp.AbrirGaveta();
  imp.Desativar();
  ASSERT_TRUE(sexta.Espera(2 * pulso.size()));
  EXPECT_EQ(sexta.Recebido().toHex(' '), (pulso + pulso).toHex(' '));

  // Activating a component already active changes nothing: the second pulse goes out bare.
  FakeSerial setima;
  imp.SetPorta(setima.Dispositivo());
  imp.Ativar();
  imp.AbrirGaveta();
  imp.Ativar();
  imp.AbrirGaveta();
  imp.Desativar();
  const QByteArray ativo = pulso + H("1B7000 32C8");
  ASSERT_TRUE(setima.Espera(ativo.size()));
  EXPECT_EQ(setima.Recebido().toHex(' '), ativo.toHex(' '));
}

// The trace file with its activation banner and time prefix, a send handler that takes the bytes itself,
// and the port shut after every send (a network port then sends the initialisation again).
TEST(Gaveta, TheTraceTheSendHandlerAndThePortShutAfterEachSend)
{
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  FakeImpressoraRede rede;
  TKitPosPrinter imp;
  imp.ArqLOG = pasta.filePath(QStringLiteral("pos.log"));
  imp.SetModelo(ppEscPosEpson);
  imp.ControlePorta = true;
  imp.SetPorta(rede.Porta());
  imp.Ativar();
  imp.ImprimirCmd(H("0A"));
  imp.ImprimirCmd(H("0A"));
  QByteArray tomado;
  imp.OnEnviarStringDevice = [&tomado](const QByteArray& b, bool& tratado) {
    tomado = b;
    tratado = true;
  };
  imp.ImprimirCmd(H("0C"));
  imp.Desativar();
  EXPECT_EQ(tomado.toHex(' '), H("1B32 1B7402 0C").toHex(' '));
  ASSERT_TRUE(rede.Conexoes.Espera(3));
  const auto conexoes = rede.Conexoes.Todos();
  EXPECT_EQ(std::count(conexoes.begin(), conexoes.end(), H("1B32 1B7402 0A")), 2) << "one connection per send";
  EXPECT_EQ(std::count(conexoes.begin(), conexoes.end(), QByteArray()), 1) << "the handled bytes never reach it";
  // A pulse traces itself before its bytes; on a shut component it opens the port for the send.
  imp.AbrirGaveta();
  EXPECT_EQ(tomado.toHex(' '), H("1B32 1B7402 1B7000 32C8").toHex(' '));

  QFile f(imp.ArqLOG);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString log = QString::fromLatin1(f.readAll());
  for (const QString& trecho :
       {QStringLiteral("ATIVAR - "), QStringLiteral("  - Modelo.: EscPosEpson"), QStringLiteral("  - TimeOut: 300 milissegundos"),
        QStringLiteral("  - Tipo...: TCP"), QStringLiteral("EnviarStringDevice([ESC]2[ESC]t[STX][LF])"),
        QStringLiteral("Desativando a porta: ") + rede.Porta(), QStringLiteral("Ativando a porta: ") + rede.Porta(),
        QStringLiteral("OnEnviarStringDevice([ESC]2[ESC]t[STX][FF])"), QStringLiteral("DESATIVAR - ")})
    EXPECT_TRUE(log.contains(trecho)) << trecho.toStdString() << "\n" << log.toStdString();
  // Each banner whole, in its frame, without the time prefix of the other lines.
  const QString porta = QRegularExpression::escape(rede.Porta());
  for (const char* titulo : {"ATIVAR - ", "DESATIVAR - "})
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^-{80}\r\n%1\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d:\\d{3}\r\n"
                                                  "  - Modelo\\.: EscPosEpson\r\n  - TimeOut: 300 milissegundos\r\n"
                                                  "  - Porta\\.\\.: %2\r\n  - Tipo\\.\\.\\.: TCP\r\n-{80}\r\n")
                                       .arg(QLatin1String(titulo), porta),
                                   QRegularExpression::MultilineOption)
                    .match(log)
                    .hasMatch())
        << titulo << "\n" << log.toStdString();
  for (const char* linha : {"SetModelo(ppEscPosEpson)", "EnviarStringDevice - Inicializando: [ESC]2[ESC]t[STX]"})
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^-- \\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d:\\d{3} - %1\r$")
                                       .arg(QRegularExpression::escape(QLatin1String(linha))),
                                   QRegularExpression::MultilineOption)
                    .match(log)
                    .hasMatch())
        << linha << "\n" << log.toStdString();
  EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^-- \d\d/\d\d \d\d:\d\d:\d\d:\d{3} - AbrirGaveta\r\n)"
                                                R"(-- \d\d/\d\d \d\d:\d\d:\d\d:\d{3} - Ativando a porta: )"),
                                 QRegularExpression::MultilineOption)
                  .match(log)
                  .hasMatch())
      << log.toStdString();

  // A trace handler sees each line, control bytes by name and others by number, and keeps from the file
  // the lines it takes.
  QStringList vistas;
  imp.OnGravarLog = [&vistas](const QString& linha, bool& tratado) {
    vistas << linha;
    tratado = linha == u"tomada";
  };
  imp.GravarLog(QString::fromLatin1(QByteArray("\x1bp\x00" "2\xc8~\x7f", 7)), true);
  imp.GravarLog(QStringLiteral("tomada"));
  EXPECT_EQ(vistas, (QStringList{QStringLiteral("[ESC]p[NUL]2[200]~[127]"), QStringLiteral("tomada")}));
  QFile depois(imp.ArqLOG);
  ASSERT_TRUE(depois.open(QIODevice::ReadOnly));
  const QString fim = QString::fromLatin1(depois.readAll()).mid(log.size());
  EXPECT_TRUE(QRegularExpression(QStringLiteral(
                                     R"(^-- \d\d/\d\d \d\d:\d\d:\d\d:\d{3} - \[ESC\]p\[NUL\]2\[200\]~\[127\]\r\n$)"))
                  .match(fim)
                  .hasMatch())
      << fim.toStdString();
}

// A request and a reply by count, and the device's own time-out put back after the call, after a reply
// that never comes and after a port that is not open; the banner of a serial port.
TEST(Gaveta, ARequestReadsItsCountAndPutsTheTimeOutBack)
{
  FakeSerial serial;
  serial.Responde(H("1BC1"), "ABCDE");
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  TKitPosPrinter imp;
  imp.ArqLOG = pasta.filePath(QStringLiteral("pos.log"));
  imp.SetPorta(serial.Dispositivo());
  imp.Ativar();
  {
    // A serial port's banner names its parameters.
    QFile f(imp.ArqLOG);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString log = QString::fromLatin1(f.readAll());
    EXPECT_TRUE(log.contains(QStringLiteral("  - Tipo...: Serial\r\n  - Params.: ") + imp.Device().DeviceToString() +
                             QStringLiteral("\r\n") + QString(80, u'-')))
        << log.toStdString();
  }
  EXPECT_EQ(imp.TxRx(H("1BC1"), 3, 700), QByteArray("ABC"));
  EXPECT_EQ(imp.Device().TimeOutMilissegundos(), 300);
  EXPECT_THROW(imp.TxRx(H("1BC2"), 4, 50), bv::Exception) << "no reply within its time-out";
  EXPECT_EQ(imp.Device().TimeOutMilissegundos(), 300);
  imp.Desativar();
  EXPECT_THROW(imp.TxRx(H("1BC1"), 3, 700), bv::Exception) << "the port is shut";
  EXPECT_EQ(imp.Device().TimeOutMilissegundos(), 300);
  ASSERT_TRUE(serial.Espera(4));
  EXPECT_EQ(serial.Recebido().toHex(' '), H("1BC1 1BC2").toHex(' '));
  // A request's time-out: its own or the device's, never below 1500 ms on a network port.
  const struct {
    QString porta;
    int pedido, usado;
  } tempos[] = {{serial.Dispositivo(), 0, 300},  {serial.Dispositivo(), 50, 50},  {"TCP:127.0.0.1:9100", 0, 1500},
                {"TCP:127.0.0.1:9100", 700, 1500}, {"TCP:127.0.0.1:9100", 1500, 1500}, {"TCP:127.0.0.1:9100", 2000, 2000}};
  for (const auto& t : tempos) {
    SCOPED_TRACE(t.porta.toStdString() + " " + std::to_string(t.pedido));
    imp.SetPorta(t.porta);
    EXPECT_EQ(imp.TempoTxRx(t.pedido), t.usado);
  }
}

// A serial port shut after every send keeps the printer initialised: the next command goes out bare.
TEST(Gaveta, ASerialPortShutAfterEachSendKeepsTheInitialisation)
{
  FakeSerial serial;
  TKitPosPrinter imp;
  imp.SetModelo(ppEscPosEpson);
  imp.ControlePorta = true;
  imp.SetPorta(serial.Dispositivo());
  imp.Ativar();
  imp.ImprimirCmd(H("0A"));
  EXPECT_FALSE(imp.Device().Ativo()) << "shut after the send";
  imp.ImprimirCmd(H("0C"));
  imp.Desativar();
  const QByteArray esperado = H("1B32 1B7402 0A 0C");
  ASSERT_TRUE(serial.Espera(esperado.size()));
  EXPECT_EQ(serial.Recebido().toHex(' '), esperado.toHex(' '));
}

// A request drops what waits on the line before it goes, so a stale byte is never read as the reply, and
// traces what went and what came, control and high bytes by name and number.
TEST(Gaveta, ARequestPurgesWhatWaitsAndTracesBothWays)
{
  FakeSerial serial;
  TKitPosPrinter imp;
  QStringList linhas;
  imp.OnGravarLog = [&linhas](const QString& linha, bool& tratado) {
    linhas << linha;
    tratado = true;
  };
  imp.SetPorta(serial.Dispositivo());
  imp.Ativar();
  serial.Envia("Z");
  const QDeadlineTimer limite(10000);
  while (imp.Device().BytesParaLer() < 1 && !limite.hasExpired())
    QThread::yieldCurrentThread();
  ASSERT_EQ(imp.Device().BytesParaLer(), 1) << "the stale byte waits at the open port";
  serial.Responde(H("1BC1"), "ABCDE");
  linhas.clear();
  EXPECT_EQ(imp.TxRx(H("1BC1"), 3, 700), QByteArray("ABC"));
  EXPECT_EQ(linhas, (QStringList{QStringLiteral("TX -> [ESC][193]"), QStringLiteral("RX <- ABC")}));
  imp.Desativar();
}

// The models keep their numbers (the USB table names them by number) and their names in the trace.
TEST(Gaveta, EachModelKeepsItsNumberAndName)
{
  const char* const nomes[] = {"ppTexto",      "ppEscPosEpson", "ppEscBematech", "ppEscDaruma",   "ppEscVox",
                               "ppEscDiebold", "ppEscEpsonP2",  "ppCustomPos",   "ppEscPosStar",  "ppEscZJiang",
                               "ppEscGPrinter", "ppEscDatecs",  "ppEscSunmi",    "ppExterno"};
  const TKitPosPrinterModelo modelos[] = {ppTexto,      ppEscPosEpson, ppEscBematech, ppEscDaruma, ppEscVox,
                                          ppEscDiebold, ppEscEpsonP2,  ppCustomPos,   ppEscPosStar, ppEscZJiang,
                                          ppEscGPrinter, ppEscDatecs,  ppEscSunmi,    ppExterno};
  for (int i = 0; i < int(std::size(modelos)); ++i) {
    EXPECT_EQ(int(modelos[i]), i) << nomes[i];
    EXPECT_EQ(NomeModelo(modelos[i]), QLatin1String(nomes[i]));
  }
}

// An external model without its object is refused and the model stays; the port of an open device stays.
TEST(Gaveta, AMissingExternalModelAndAPortChangeWhileOpenAreRefused)
{
  FakeSerial serial, outra;
  TKitPosPrinter imp;
  imp.SetModelo(ppEscBematech);
  try {
    imp.SetModelo(ppExterno);
    ADD_FAILURE() << "no error";
  } catch (const EPosPrinterException& e) {
    EXPECT_EQ(e.Message(), QString::fromUtf8("Nenhum Modelo Externo atribuído"));
  }
  EXPECT_EQ(imp.Modelo(), ppEscBematech);
  imp.SetPorta(serial.Dispositivo());
  imp.Ativar();
  try {
    imp.SetPorta(outra.Dispositivo());
    ADD_FAILURE() << "no error";
  } catch (const bv::Exception& e) {
    EXPECT_EQ(e.Message(), QString::fromUtf8("Não é possível mudar a Porta com o Dispositivo Ativo"));
  }
  EXPECT_EQ(imp.Porta(), serial.Dispositivo());
  imp.Desativar();
}

// The external model may take the send handler over; dropping it puts back the one set up by the owner.
TEST(Gaveta, DroppingTheExternalModelPutsBackTheOwnersSendHandler)
{
  TKitPosPrinter imp;
  QStringList vistos;
  imp.OnEnviarStringDevice = [&vistos](const QByteArray&, bool& tratado) {
    vistos << QStringLiteral("dono");
    tratado = true;
  };
  imp.Loaded();
  TKitEscPosEpson externo(&imp);
  imp.ModeloExterno = &externo;
  imp.SetModelo(ppExterno);
  EXPECT_EQ(&imp.PosPrinterClass(), &externo);
  imp.OnEnviarStringDevice = [&vistos](const QByteArray&, bool& tratado) {
    vistos << QStringLiteral("externo");
    tratado = true;
  };
  imp.SetModelo(ppEscBematech);
  imp.SetPorta(QStringLiteral("NULL"));
  imp.Ativar();
  imp.ImprimirCmd(H("0A"));
  imp.Desativar();
  EXPECT_EQ(vistos, QStringList{QStringLiteral("dono")});
}

TEST(Gaveta, FilePortsWriteOnlyInsideTheSpoolFolder)
{
  QTemporaryDir spool;
  TKitDevice::SetPastaSpool(spool.path());
  TKitPosPrinter imp;
  imp.SetModelo(ppEscDaruma);
  imp.SetPorta(QStringLiteral("FILE:gaveta.prn"));
  imp.Ativar();
  imp.AbrirGaveta();
  imp.Desativar();
  QFile f(spool.filePath("gaveta.prn"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll().toHex(' '), (TKitEscDaruma::ComandoConfiguracao('1') + H("1B32 1B70")).toHex(' '))
      << "on a file port Daruma's configuration travels before the pulse";
  // What the till printed is readable by its user alone, also in a file an older run left open.
  const auto soDono = [&] {
    return f.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
  };
  EXPECT_EQ(soDono(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  ASSERT_TRUE(f.setPermissions(f.permissions() | QFileDevice::ReadGroup | QFileDevice::ReadOther));
  imp.Ativar();
  imp.Desativar();
  EXPECT_EQ(soDono(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  // Each activation starts the file afresh: a make that sends nothing leaves it empty.
  f.close();
  imp.SetModelo(ppTexto);
  imp.Ativar();
  imp.AbrirGaveta();
  imp.Desativar();
  EXPECT_EQ(QFileInfo(f).size(), 0);
  imp.SetModelo(ppEscDaruma);

  const QString fora = QDir::tempPath() + "/bv-fora-do-spool.txt";
  for (const QString& porta : {QStringLiteral("FILE:../fora.prn"), QStringLiteral("FILE:") + fora, fora,
                               QStringLiteral("..\\..\\fora.txt")}) {
    SCOPED_TRACE(porta.toStdString());
    imp.SetPorta(porta);
    try {
      imp.Ativar();
      FAIL() << "a path outside the spool folder is refused";
    } catch (const bv::Exception& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Porta %1 não acessível").arg(porta));
    }
    EXPECT_FALSE(imp.Ativo());
  }
  EXPECT_FALSE(QFile::exists(fora));
  TKitDevice::SetPastaSpool({});
}

TEST(Gaveta, APrinterQueueTakesEachPulseAsOneRawJob)
{
  FakeCups cups("Gaveta");
  TKitPosPrinter imp;
  imp.SetModelo(ppEscBematech);
  for (const char* porta : {"RAW:Gaveta", "*", "Gaveta"}) {
    SCOPED_TRACE(porta);
    imp.SetPorta(porta);
    EXPECT_EQ(imp.Device().DeviceType(), dtRawPrinter);
    imp.Ativar();
    imp.AbrirGaveta();
    imp.Desativar();
  }
  const auto jobs = cups.Trabalhos(3);
  ASSERT_EQ(jobs.size(), 3) << cups.Log().constData();
  for (const QByteArray& j : jobs)
    EXPECT_EQ(j.toHex(' '), H("1DF92000 1B32 1B7402 1B76 C8").toHex(' '));

  imp.SetPorta("RAW:Outra");
  imp.Ativar();
  try {
    imp.AbrirGaveta();
    FAIL();
  } catch (const bv::Exception& e) {
    EXPECT_EQ(e.Message(), "Impressora não encontrada [Outra]");
  }
  EXPECT_TRUE(imp.Ativo()) << "a failed send leaves the component active until it is shut";
  imp.Desativar();

  // The set-up screen's queue list: every installed queue, each as "RAW:" and its name.
  cups.AdicionaFila("Cozinha");
  QStringList seriais, usb, filas;
  imp.PortasDisponiveis(seriais, usb, filas);
  filas.sort();
  EXPECT_EQ(filas, (QStringList{"RAW:Cozinha", "RAW:Gaveta"}));
}

TEST(Gaveta, TheDefaultQueueWithoutAnyPrinterSaysSo)
{
  FakeCups cups("Gaveta");
  ASSERT_EQ(QProcess::execute(QStringLiteral("lpadmin"), {QStringLiteral("-x"), QStringLiteral("Gaveta")}), 0);
  TKitPosPrinter imp;
  imp.SetModelo(ppEscBematech);
  imp.SetPorta("*");
  imp.Ativar();
  try {
    imp.AbrirGaveta();
    ADD_FAILURE() << "sent without a default printer";
  } catch (const bv::Exception& e) {
    EXPECT_EQ(e.Message(), "Erro Nenhuma impressora Padrão foi detectada");
  }
  imp.Desativar();
}

// --- The makers' USB libraries --------------------------------------------------------------------

class Biblioteca : public ::testing::Test {
protected:
  QTemporaryDir dir;
  QString log;
  void SetUp() override
  {
    log = dir.filePath("chamadas.log");
    qputenv("BV_HOOK_LOG", log.toLocal8Bit());
    TKitPosPrinterHook::SetPastaBibliotecas(QCoreApplication::applicationDirPath() + "/bibliotecas");
  }
  void TearDown() override
  {
    TKitPosPrinterHook::SetPastaBibliotecas({});
    qunsetenv("BV_HOOK_LOG");
  }
  QStringList Chamadas()
  {
    QFile f(log);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(f.readAll()).split('\n', Qt::SkipEmptyParts);
  }
};

TEST_F(Biblioteca, TheMakesLibraryReceivesItsCallsInOrder)
{
  TKitPosPrinter imp;
  imp.SetModelo(ppEscBematech);
  imp.SetPorta("DLL:EPSON");
  imp.Ativar();
  EXPECT_EQ(imp.Modelo(), ppEscPosEpson) << "the library route forces the Epson dialect";
  imp.AbrirGaveta();
  imp.Desativar();
  EXPECT_EQ(Chamadas(), QStringList({"IniciaPorta USB", "ComandoTX 1B 32 1B 74 02 1B 70 00 32 C8", "FechaPorta"}));

  QFile::remove(log);
  TKitPosPrinter elgin;
  elgin.SetPorta("DLL"); // the first library present: Elgin's
  elgin.Ativar();
  elgin.AbrirGaveta();
  elgin.Desativar();
  EXPECT_EQ(Chamadas(), QStringList({"PrtPrinterCreatorW i7", "PrtPortOpenW USB",
                                     "PrtDirectIO 1B 32 1B 74 02 1B 70 00 32 C8", "PrtPortClose"}));
}

TEST_F(Biblioteca, ABrandIsRegisteredOnceAfterTheBuiltInOnes)
{
  bool criada = false;
  RegistrarPosPrinterHook({"ELGIN", "libOutra.so", [&] {
                             criada = true;
                             return std::unique_ptr<TKitPosPrinterHook>();
                           }});
  RegistrarPosPrinterHook({"TESTE", "libTeste.so", [] { return std::unique_ptr<TKitPosPrinterHook>(); }});
  QStringList marcas;
  for (const auto& c : HooksRegistrados())
    marcas << c.Brand;
  EXPECT_EQ(marcas, QStringList({"ELGIN", "EPSON", "TESTE"}));

  TKitPosPrinter elgin;
  elgin.SetPorta("DLL:ELGIN");
  elgin.Ativar();
  elgin.AbrirGaveta();
  elgin.Desativar();
  EXPECT_FALSE(criada) << "the second ELGIN class was not taken";
  EXPECT_TRUE(Chamadas().contains("PrtPortOpenW USB"));
}

// A make's library whose printer speaks Daruma: asked who it is at activation, as on a serial port.
class HookDaruma final : public TKitPosPrinterHook {
public:
  explicit HookDaruma(QByteArray& escrito) : escrito_(escrito) { fpPosPrinterModel = ppEscDaruma; }
  QString Brand() const override { return QStringLiteral("DARUMA"); }
  void WriteData(const QByteArray& AData) override
  {
    TKitPosPrinterHook::WriteData(AData);
    escrito_ += AData;
    resposta_ = AData == H("1BC3") ? "20001" : AData == H("1BE5") ? QByteArray(45, '0') : "FW";
  }
  QByteArray ReadData(int, int) override { return std::exchange(resposta_, {}); }

private:
  QByteArray& escrito_;
  QByteArray resposta_;
};

TEST_F(Biblioteca, ADarumaBehindItsLibraryIsConfiguredAtActivation)
{
  QByteArray escrito;
  RegistrarPosPrinterHook({"DARUMA", "libDaruma.so", [&] { return std::make_unique<HookDaruma>(escrito); }});
  TKitPosPrinter imp;
  imp.SetPorta("DLL:DARUMA");
  imp.Ativar();
  EXPECT_EQ(imp.Modelo(), ppEscDaruma);
  imp.AbrirGaveta();
  imp.Desativar();
  EXPECT_EQ(escrito.toHex(' '),
            (H("1BC7 1BC3 1BE5") + TKitEscDaruma::ComandoConfiguracao('0') + H("1B32 1B70")).toHex(' '));
}

TEST_F(Biblioteca, MissingLibrariesAndUnknownMakesAreRefused)
{
  TKitPosPrinter imp;
  // The make is all the text after the first colon.
  for (const auto& [porta, marca] : {std::pair{"DLL:STAR", "STAR"}, std::pair{"DLL:EPSON:1", "EPSON:1"}}) {
    imp.SetPorta(porta);
    try {
      imp.Ativar();
      ADD_FAILURE() << porta;
    } catch (const bv::Exception& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Marca %1, não tem suporte em modo USB").arg(marca)) << porta;
    }
  }
  TKitPosPrinterHook::SetPastaBibliotecas(dir.path());
  imp.Desativar();
  imp.SetPorta("DLL");
  try {
    imp.Ativar();
    FAIL();
  } catch (const bv::Exception& e) {
    EXPECT_EQ(e.Message(), "Nenhuma biblioteca de modo USB encontrada");
  }
  imp.SetPorta("DLL:ELGIN");
  try {
    imp.Ativar();
    FAIL();
  } catch (const bv::Exception& e) {
    EXPECT_EQ(e.Message(), "Erro ao carregar a função: PrtPrinterCreatorW na Biblioteca: libHprtPrinter.so");
  }
  EXPECT_FALSE(imp.Ativo());
  // Only the second make's library there, but without its functions: "DLL" takes that make, and the
  // missing function is told.
  ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + "/bibliotecas/libHprtPrinter.so",
                          dir.filePath("libInterfaceEpsonNF.so")));
  imp.SetPorta("DLL");
  try {
    imp.Ativar();
    FAIL();
  } catch (const bv::Exception& e) {
    EXPECT_EQ(e.Message(), "Erro ao carregar a função: IniciaPorta na Biblioteca: libInterfaceEpsonNF.so");
  }
  EXPECT_FALSE(imp.Ativo());
  // An Epson library that has the port's functions but lacks one of the others is refused all the same.
  QTemporaryDir semMicr;
  ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + "/bibliotecas/libInterfaceEpsonNFSemMICR.so",
                          semMicr.filePath("libInterfaceEpsonNF.so")));
  TKitPosPrinterHook::SetPastaBibliotecas(semMicr.path());
  imp.SetPorta("DLL:EPSON");
  try {
    imp.Ativar();
    FAIL();
  } catch (const bv::Exception& e) {
    EXPECT_EQ(e.Message(), "Erro ao carregar a função: LeMICR na Biblioteca: libInterfaceEpsonNF.so");
  }
  EXPECT_FALSE(imp.Ativo());
}

TEST_F(Biblioteca, ALibraryThatRefusesIsToldWithThePortAndMake)
{
  const struct {
    const char* porta;
    const char* recusa;
    bool naGaveta; // refused when the pulse is written, not at activation
    const char* mensagem;
  } casos[] = {
      {"DLL:ELGIN", "PrtPrinterCreatorW", false, "Erro ao criar instância do Objeto da impressora ELGIN: 5"},
      {"DLL:ELGIN", "PrtPortOpenW", false, "Erro ao Abrir porta USB da impressora ELGIN"},
      {"DLL:EPSON", "IniciaPorta", false, "Erro ao Abrir porta USB da impressora EPSON"},
      {"DLL:EPSON", "ComandoTX", true, "Erro ao Enviar Dados para porta USB da impressora EPSON"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.recusa);
    qputenv("BV_HOOK_RECUSA", c.recusa);
    TKitPosPrinter imp;
    imp.SetPorta(c.porta);
    try {
      imp.Ativar();
      if (c.naGaveta) imp.AbrirGaveta();
      ADD_FAILURE() << "no error";
    } catch (const bv::Exception& e) {
      EXPECT_EQ(e.Message(), QString::fromUtf8(c.mensagem));
    }
    EXPECT_EQ(imp.Ativo(), c.naGaveta);
    imp.Desativar();
  }
  qunsetenv("BV_HOOK_RECUSA");
}

// One printer whose port changes: the same make keeps its library object, another make replaces it, and
// a port off the library route lets it go (a later library port makes a new one).
TEST_F(Biblioteca, AChangedPortKeepsReplacesOrLetsGoTheLibraryObject)
{
  TKitPosPrinter imp;
  const auto gaveta = [&](const char* porta) {
    imp.SetPorta(porta);
    imp.Ativar();
    imp.AbrirGaveta();
    imp.Desativar();
  };
  gaveta("DLL:ELGIN");
  gaveta("DLL:ELGIN");
  gaveta("DLL:EPSON");
  gaveta("dll: Epson "); // the make read trimmed and in capitals
  gaveta("NULL");
  gaveta("DLL:ELGIN");
  const QString pulso = QStringLiteral("1B 32 1B 74 02 1B 70 00 32 C8");
  EXPECT_EQ(Chamadas(), QStringList({"PrtPrinterCreatorW i7", "PrtPortOpenW USB", "PrtDirectIO " + pulso, "PrtPortClose",
                                     "PrtPortOpenW USB", "PrtDirectIO " + pulso, "PrtPortClose",
                                     "IniciaPorta USB", "ComandoTX " + pulso, "FechaPorta",
                                     "IniciaPorta USB", "ComandoTX " + pulso, "FechaPorta",
                                     "PrtPrinterCreatorW i7", "PrtPortOpenW USB", "PrtDirectIO " + pulso, "PrtPortClose"}));
}

// The hook objects on their own: opening before the library is loaded, writing before the port is
// open, Epson's status and identification requests kept back from the library, and a close the library
// refuses, told with the port and make (the port stays open, so a second close is tried again).
TEST_F(Biblioteca, TheHooksOwnChecksAndRefusedCloses)
{
  const auto mensagem = [](const std::function<void()>& f) {
    try {
      f();
    } catch (const bv::Exception& e) {
      return e.Message();
    }
    return QStringLiteral("nenhum erro");
  };
  TEpsonUSBPrinter epson;
  EXPECT_EQ(mensagem([&] { epson.Open("USB"); }), "TEpsonUSBPrinter não foi inicializada");
  epson.Init();
  EXPECT_EQ(mensagem([&] { epson.WriteData("\x1B\x70"); }), "Não conectado a impressora EPSON");
  EXPECT_EQ(mensagem([&] { epson.ReadData(1, 10); }), "Não conectado a impressora EPSON");
  epson.Open("DLL:EPSON");
  epson.WriteData(QByteArray("\x10\x04\x01", 3));
  epson.WriteData(QByteArray("\x1D\x49\x42", 3));
  epson.WriteData(QByteArray("\x1C\x62\x01", 3));
  epson.WriteData(QByteArray("\x1B\x70\x00\x32\xC8", 5));
  qputenv("BV_HOOK_RECUSA", "FechaPorta");
  EXPECT_EQ(mensagem([&] { epson.Close(); }), "Erro ao Fechar a porta USB da impressora EPSON");
  qunsetenv("BV_HOOK_RECUSA");
  EXPECT_TRUE(epson.Connected());
  epson.Close();
  EXPECT_FALSE(epson.Connected());
  EXPECT_EQ(Chamadas(), QStringList({"IniciaPorta USB", "ComandoTX 1B 70 00 32 C8", "FechaPorta", "FechaPorta"}));

  TElginUSBPrinter elgin;
  elgin.Init();
  qputenv("BV_HOOK_RECUSA", "PrtPortOpenW");
  EXPECT_EQ(mensagem([&] { elgin.Open("USB:Elgin, I9"); }), "Erro ao Abrir porta USB da impressora ELGIN");
  EXPECT_FALSE(elgin.Connected());
  EXPECT_EQ(elgin.Port(), QString());
  qunsetenv("BV_HOOK_RECUSA");
  elgin.Open("USB:Elgin, I9");
  EXPECT_EQ(elgin.Connected(), true);
  qputenv("BV_HOOK_RECUSA", "PrtDirectIO");
  EXPECT_EQ(mensagem([&] { elgin.WriteData("\x1B\x70"); }), "nenhum erro") << "the library's answer to a write is not read";
  qunsetenv("BV_HOOK_RECUSA");
  qputenv("BV_HOOK_RECUSA", "PrtPortClose");
  EXPECT_EQ(mensagem([&] { elgin.Close(); }), "Erro ao Fechar a porta USB da impressora ELGIN");
  qunsetenv("BV_HOOK_RECUSA");
  elgin.Close();
  EXPECT_FALSE(elgin.Connected());

  // A port that names neither the USB nor the library route reaches the library as given.
  QFile::remove(log);
  TEpsonUSBPrinter serial;
  serial.Init();
  serial.Open("COM3");
  serial.Close();
  EXPECT_EQ(Chamadas(), QStringList({"IniciaPorta COM3", "FechaPorta"}));

  // Shutting the printer's port never fails, even when the library refuses the close.
  TKitPosPrinter imp;
  imp.SetPorta("DLL:EPSON");
  imp.Ativar();
  qputenv("BV_HOOK_RECUSA", "FechaPorta");
  EXPECT_EQ(mensagem([&] { imp.Desativar(); }), "nenhum erro");
  qunsetenv("BV_HOOK_RECUSA");
  EXPECT_FALSE(imp.Ativo());
}

// --- USB identification ---------------------------------------------------------------------------

class ArvoreUSB : public ::testing::Test {
protected:
  QTemporaryDir raiz;
  void SetUp() override { TKitDevice::SetRaizSysfs(raiz.path()); }
  void TearDown() override
  {
    TKitDevice::SetRaizSysfs({});
    TKitDevice::SetMapaSerial({});
  }
  // A USB device with one interface, and a class entry whose "device" link points at the interface.
  void Dispositivo(const QString& barramento, const char* vendor, const char* produto, const QString& classe,
                   const QString& entrada)
  {
    const QString usb = raiz.filePath("bus/usb/devices/" + barramento);
    QDir().mkpath(usb + "/" + barramento + ":1.0");
    Grava(usb + "/idVendor", vendor);
    Grava(usb + "/idProduct", produto);
    const QString e = raiz.filePath("class/" + classe + "/" + entrada);
    QDir().mkpath(e);
    ASSERT_EQ(::symlink(QFile::encodeName(usb + "/" + barramento + ":1.0").constData(),
                        QFile::encodeName(e + "/device").constData()),
              0);
  }
  static void Grava(const QString& arq, const char* texto)
  {
    QFile f(arq);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(texto) + "\n");
  }
};

TEST_F(ArvoreUSB, ThePrinterBehindAUsbPortSetsTheModel)
{
  Dispositivo("1-1", "0483", "5742", "usbmisc", "lp0"); // Tec Toy Q4: protocol 10
  TKitPosPrinter imp;
  imp.SetModelo(ppEscPosEpson);
  imp.SetPorta("USB");
  QStringList s, u, f;
  imp.PortasDisponiveis(s, u, f);
  EXPECT_EQ(u, QStringList{"USB:Tec Toy,Q4"});
  EXPECT_THROW(imp.Ativar(), bv::Exception) << "the fake tree has no device file to open";
  EXPECT_FALSE(imp.Ativo()) << "a port that does not open leaves it inactive";
  EXPECT_EQ(imp.Modelo(), ppEscGPrinter) << "protocol 10 of the table";
}

// A port written as a device interface path finds the device whose path begins with it, in any case.
TEST_F(ArvoreUSB, AnInterfacePathPortFindsTheDeviceWhosePathBeginsWithIt)
{
  Dispositivo("1-1", "0483", "5742", "usbmisc", "lp0"); // Tec Toy Q4: protocol 10
  const struct {
    const char* porta;
    int protocolo; // 10: the device found; 0: none
  } casos[] = {
      {"\\\\?\\usb#vid_0483&pid_5742", 10},
      {"\\\\?\\USB#VID_0483", 10},
      {"\\\\?\\usb#vid_0483&pid_5742#/dev/usb/lp0", 10},
      {"\\\\?\\usb#vid_0483&pid_5742#/dev/usb/lp1", 0},
      {"\\\\?\\usb#vid_04b8&pid_0e03", 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.porta);
    TKitDevice d;
    d.SetPorta(c.porta);
    ASSERT_EQ(d.DeviceType(), dtUSB);
    TKitUSBHardwareType tipo = htPOSPrinter;
    int protocolo = 5;
    d.DetectarTipoEProtocoloDispositivoUSB(tipo, protocolo);
    EXPECT_EQ(protocolo, c.protocolo);
    EXPECT_EQ(tipo, htPOSPrinter);
  }
}

// A port that several devices match is answered by the first of the list (by device file, not by bus).
TEST_F(ArvoreUSB, ThePortThatSeveralDevicesMatchTakesTheFirstListed)
{
  Dispositivo("1-2", "04b8", "0e03", "usbmisc", "lp0"); // Epson TM-T20: protocol 1
  Dispositivo("1-1", "0483", "5742", "usbmisc", "lp1"); // Tec Toy Q4: protocol 10
  const struct {
    const char* porta;
    int protocolo;
  } casos[] = {{"USB", 1}, {"USB:", 1}, {"USB:Tec Toy", 10}, {"USB:Epson", 1}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.porta);
    TKitDevice d;
    d.SetPorta(c.porta);
    TKitUSBHardwareType tipo = htUnknown;
    int protocolo = 5;
    d.DetectarTipoEProtocoloDispositivoUSB(tipo, protocolo);
    EXPECT_EQ(protocolo, c.protocolo);
    EXPECT_EQ(tipo, htPOSPrinter);
  }
}

// A device's name: the table's vendor and model (the model alone when it names its maker), or its numbers;
// the system's own product name takes its place when it begins with the table's maker or when only the
// numbers are known.
TEST_F(ArvoreUSB, EachDeviceIsNamedByTheTableOrBySystemsName)
{
  const struct {
    const char *barramento, *vendor, *produto, *sistema, *nome;
  } casos[] = {
      {"1-1", "0b1b", "0003", nullptr, "Bematech, MP-4200 TH"},
      {"1-2", "0b1b", "0006", "MP-5100 TH", "Bematech, MP-5100 TH"},
      {"1-3", "0b1b", "0007", "Bematech MP-2800 TH Printer", "Bematech MP-2800 TH Printer"},
      {"1-4", "0483", "5742", "Tec Toy Q4 USB", "Tec Toy Q4 USB"},
      {"1-5", "0483", "5743", "STMicroelectronics Printer", "Tanca,TP-550"},
      {"1-6", "abcd", "1234", nullptr, "abcd, 1234"},
      {"1-7", "abce", "1234", "Impressora X", "Impressora X"},
  };
  for (int i = 0; i < int(std::size(casos)); ++i) {
    const auto& c = casos[i];
    Dispositivo(c.barramento, c.vendor, c.produto, "usbmisc", QStringLiteral("lp%1").arg(i));
    if (c.sistema) Grava(raiz.filePath(QStringLiteral("bus/usb/devices/") + c.barramento + "/product"), c.sistema);
  }
  QStringList nomes;
  for (const auto& d : TKitDevice::DispositivosUSB())
    nomes << d.Nome;
  QStringList esperados;
  for (const auto& c : casos)
    esperados << QString::fromUtf8(c.nome);
  EXPECT_EQ(nomes, esperados);
}

// A device the system lists under no printer or port class is listed only when the table knows it as a
// POS printer of a vendor it names.
TEST_F(ArvoreUSB, ADeviceOfNoClassIsListedOnlyAsAPosPrinterOfANamedVendor)
{
  const auto soNoBarramento = [&](const QString& barramento, const char* vendor, const char* produto) {
    const QString usb = raiz.filePath("bus/usb/devices/" + barramento);
    QDir().mkpath(usb);
    Grava(usb + "/idVendor", vendor);
    Grava(usb + "/idProduct", produto);
  };
  soNoBarramento("1-1", "0b1b", "0003"); // Bematech MP-4200 TH: a POS printer
  soNoBarramento("1-2", "0a5f", "00d3"); // Zebra GC420t: a label printer
  soNoBarramento("1-3", "04b8", "0202"); // Epson USB Controller: kind 0
  soNoBarramento("1-4", "abcd", "0001"); // a POS printer of a vendor the table does not name
  TKitUSBID::Carrega(TKitUSBID::TabelaInterna() + "[abcd]\n0001=Impressora X;1;1\n");
  QStringList nomes;
  for (const auto& d : TKitDevice::DispositivosUSB())
    nomes << d.Nome;
  TKitUSBID::Carrega(TKitUSBID::TabelaInterna());
  EXPECT_EQ(nomes, QStringList{"Bematech, MP-4200 TH"});
}

TEST_F(ArvoreUSB, ALabelPrinterIsNoDrawerPrinter)
{
  Dispositivo("1-1", "0a5f", "00d3", "usbmisc", "lp0"); // Zebra GC420t, kind 2
  TKitPosPrinter imp;
  imp.SetPorta("USB:Zebra");
  try {
    imp.Ativar();
    FAIL();
  } catch (const bv::Exception& e) {
    EXPECT_EQ(e.Message(), "Porta: USB:Zebra não está conectada a uma Impressora");
  }
  EXPECT_FALSE(imp.Ativo());
}

// Only a device the table calls a label printer or a fiscal one is refused; a device of no kind goes on
// to be opened, in the model of its protocol.
TEST_F(ArvoreUSB, OnlyLabelAndFiscalDevicesAreRefusedAtActivation)
{
  const struct {
    const char *barramento, *vendor, *produto, *porta;
    bool recusada;
    int modelo;
  } casos[] = {
      {"1-1", "0525", "a4a7", "USB:Tanca", true, ppTexto},        // Tanca TS-1000: SAT/MFE, kind 3
      {"1-2", "04b8", "0202", "USB:Epson", false, ppEscPosEpson}, // USB Controller: kind 0, protocol 1
  };
  for (int i = 0; i < int(std::size(casos)); ++i) {
    const auto& c = casos[i];
    SCOPED_TRACE(c.porta);
    Dispositivo(c.barramento, c.vendor, c.produto, "usbmisc", QStringLiteral("lp%1").arg(i));
    TKitPosPrinter imp;
    imp.SetPorta(c.porta);
    try {
      imp.Ativar();
      ADD_FAILURE() << "the fake tree has no device file to open";
    } catch (const bv::Exception& e) {
      EXPECT_EQ(e.Message() == QStringLiteral("Porta: %1 não está conectada a uma Impressora").arg(c.porta),
                c.recusada)
          << e.Message().toStdString();
    }
    EXPECT_FALSE(imp.Ativo());
    EXPECT_EQ(imp.Modelo(), c.modelo);
  }
}

// Printers are listed before serial adapters, so a bare "USB" port is the printer; the name after "USB:"
// is compared in capitals, whatever letters the port was typed in.
TEST_F(ArvoreUSB, PrintersComeBeforeSerialAdaptersAndTheNameIsComparedInCapitals)
{
  TKitDevice::SetMapaSerial({{"COM3", "/dev/ttyUSB0"}});
  Dispositivo("1-1", "067b", "2303", "tty", "ttyUSB0"); // Prolific adapter: kind 0, protocol 0
  Dispositivo("1-2", "04b8", "0e03", "usbmisc", "lp0");  // Epson TM-T20: protocol 1
  Dispositivo("1-3", "0483", "5742", "usbmisc", "lp1");  // Tec Toy Q4: protocol 10
  const struct {
    const char *porta, *depois;
    int protocolo;
  } casos[] = {
      {"USB", "USB", 1},
      {"usb:tec toy,q4", "usb:tec toy,q4", 10},
      {"usb:prolific, usb-to-serial comm port (com9)", "COM3", 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.porta);
    TKitDevice d;
    d.SetPorta(c.porta);
    TKitUSBHardwareType tipo = htPOSPrinter;
    int protocolo = 5;
    d.DetectarTipoEProtocoloDispositivoUSB(tipo, protocolo);
    EXPECT_EQ(d.Porta(), c.depois);
    EXPECT_EQ(protocolo, c.protocolo);
    EXPECT_EQ(tipo, c.protocolo ? htPOSPrinter : htUnknown);
  }
}

TEST_F(ArvoreUSB, AUsbSerialAdapterBecomesItsComPort)
{
  TKitDevice::SetMapaSerial({{"COM3", "/dev/ttyUSB0"}});
  Dispositivo("1-2", "067b", "2303", "tty", "ttyUSB0");
  const auto lista = TKitDevice::DispositivosUSB();
  ASSERT_EQ(lista.size(), 1);
  EXPECT_EQ(lista[0].Nome, "Prolific, USB-to-Serial Comm Port (COM3)");
  TKitDevice d;
  d.SetPorta("USB:Prolific, USB-to-Serial Comm Port (COM9)");
  TKitUSBHardwareType tipo = htPOSPrinter;
  int protocolo = 5;
  d.DetectarTipoEProtocoloDispositivoUSB(tipo, protocolo);
  EXPECT_EQ(d.Porta(), "COM3") << "the COM number in the port text does not matter";
  EXPECT_EQ(d.DeviceType(), dtSerial);
  EXPECT_EQ(tipo, htUnknown);
  EXPECT_EQ(protocolo, 0);

  TKitDevice com;
  com.SetPorta("com3");
  tipo = htPOSPrinter;
  com.DetectarTipoEProtocoloDispositivoUSB(tipo, protocolo);
  EXPECT_EQ(com.Porta(), "COM3");
  EXPECT_EQ(tipo, htUnknown) << "found by its COM name";

  // The COM name whole, in its parentheses: COM1 is not the adapter at COM13.
  TKitDevice::SetMapaSerial({{"COM13", "/dev/ttyUSB0"}});
  for (const auto& [porta, achado] : {std::pair{"COM1", false}, std::pair{"COM13", true}}) {
    TKitDevice d;
    d.SetPorta(porta);
    tipo = htPOSPrinter;
    d.DetectarTipoEProtocoloDispositivoUSB(tipo, protocolo);
    EXPECT_EQ(tipo, achado ? htUnknown : htPOSPrinter) << porta;
  }
}

} // namespace

} // namespace test_gaveta
