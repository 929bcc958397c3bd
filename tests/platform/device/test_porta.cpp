// The port layer: the kind a port text names, and reads by count, terminator and burst on a serial line.
#include "platform/device/KitDevice.h"
#include "platform/device/KitUSBID.h"
#include "platform/os/bvCaminhos.h"
#include "support/fakes/bvFakeSerial.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <termios.h>
#include <unistd.h>

namespace test_porta {

namespace {

using namespace kit;

// Covers the port text first, as a plain classification, and then what a device does with it: how
// it is stored, which device path it leads to, and how activation fails when there is nothing to
// open.
TEST(Porta, TheTextNamesTheKind)
{
  // Order matters where a text fits two kinds. "com1.txt" ends as a text file and is dtFile
  // although it begins like a serial port, while "TCP:impressora.txt" stays dtTCP because its
  // prefix is tested earlier. "null.txt" likewise stays dtNenhum.
  const struct {
    const char* porta;
    TKitDeviceType tipo;
  } casos[] = {
      {"*", dtRawPrinter},         {"", dtNenhum},          {"NULL", dtNenhum},
      {"TCP:10.0.0.5:9100", dtTCP}, {"tcp:impressora", dtTCP}, {"RAW:Caixa1", dtRawPrinter},
      {"BTH:00:11", dtBlueTooth},  {"cupom.txt", dtFile},   {"FILE:gaveta.prn", dtFile},
      {"LPT1", dtParallel},        {"com2", dtSerial},      {"\\\\.\\COM12", dtSerial},
      {"DLL", dtHook},             {"DLL:EPSON", dtHook},   {"USB", dtUSB},
      {"USB:Epson, TM-T20", dtUSB}, {"/dev/usb/lp0", dtUSB}, {"/dev/ttyACM0", dtSerial},
      {"pasta\\arquivo", dtFile},  {"qualquer-coisa-sem-fila", dtNenhum},
      {"\\\\?\\usb#vid_04b8&pid_0e03", dtUSB}, {"\\\\?\\USB#VID_0B1B", dtUSB}, {"null.txt", dtNenhum},
      // The tests in their order: a text file is a file whatever port name it begins with.
      {"com1.txt", dtFile},        {"LPT2.TXT", dtFile},
      // ...but the prefixes tested before it keep their kind.
      {"TCP:impressora.txt", dtTCP}, {"RAW:Fila.txt", dtRawPrinter}, {"BTH:cupom.txt", dtBlueTooth},
  };
  // Classification is a static call on the text, so none of these devices has to exist.
  for (const auto& c : casos)
    EXPECT_EQ(TKitDevice::TipoDaPorta(c.porta), c.tipo) << c.porta;

  TKitDevice d;
  // Trimmed; upper-cased only when it names a serial or parallel port.
  for (const auto& [dada, guardada] : {std::pair{" lpt2", "LPT2"}, std::pair{" RAW:Fila Cupom ", "RAW:Fila Cupom"},
                                       std::pair{"Cupom.txt", "Cupom.txt"}, std::pair{"  com4 ", "COM4"}}) {
    d.SetPorta(dada);
    EXPECT_EQ(d.Porta(), guardada) << dada;
  }
  // With no mapping, COM numbers count from 1 and the ttyS devices from 0, so COM4 leads to ttyS3.
  EXPECT_EQ(TKitDevice::CaminhoSerial("COM4"), "/dev/ttyS3");
  // The map is static and shared by every device in the process. Its key is given in lower case
  // here and still found as COM4.
  TKitDevice::SetMapaSerial({{"com4", "/dev/ttyUSB1"}});
  EXPECT_EQ(TKitDevice::CaminhoSerial("COM4"), "/dev/ttyUSB1");
  // Each test that sets the map clears it again, because a leftover entry would change the default
  // paths other tests rely on.
  TKitDevice::SetMapaSerial({});

  // A text that names no kind is accepted by SetPorta and refused only by Ativar.
  for (const char* p : {"", "qualquer-coisa-sem-fila"}) {
    d.SetPorta(p);
    try {
      d.Ativar();
      FAIL() << p;
    } catch (const EKitDeviceException& e) {
      EXPECT_EQ(e.Message(), "Porta não definida");
    }
  }
  // "NULL" has the same kind as an empty port, dtNenhum, yet it activates and accepts data that
  // goes nowhere. Code that checks only the kind cannot tell the two apart.
  d.SetPorta("NULL");
  d.Ativar();
  d.EnviaString("descartado");
  EXPECT_THROW(d.SetPorta("COM1"), EKitDeviceException) << "no port change while open";
  // The port has to be closed before the next SetPorta, which throws while it is open.
  d.Desativar();
  // The same map serves parallel names, here pointing LPT1 at a path that does not exist so that
  // opening must fail.
  TKitDevice::SetMapaSerial({{"LPT1", "/nao/existe/lp9"}});
  d.SetPorta("LPT1");
  EXPECT_THROW(d.Ativar(), EKitDeviceException);
  TKitDevice::SetMapaSerial({});
}

TEST(Porta, ANetworkPortNamesItsHostAndNumber)
{
  // A missing or empty number means 9100. Of "0910199" only the first five characters count,
  // "09101", which reads as 9101. The host is taken as text and not checked as an address.
  const struct {
    const char* porta;
    const char* host;
    int numero;
  } casos[] = {
      {"TCP:impressora", "impressora", 9100},
      {"TCP:10.0.0.5:", "10.0.0.5", 9100},
      {"TCP:10.0.0.5:9101", "10.0.0.5", 9101},
      {"TCP:10.0.0.5:0910199", "10.0.0.5", 9101}, // five characters of the number
      {"TCP:192.168.X.XX:9100", "192.168.X.XX", 9100},
  };
  for (const auto& c : casos) {
    const auto [host, numero] = TKitDevice::EnderecoTcp(c.porta);
    EXPECT_EQ(host, c.host) << c.porta;
    EXPECT_EQ(numero, c.numero) << c.porta;
  }
  // 99999 is above 65535, the highest TCP port, 0 cannot be connected to, and "91a" is not a
  // number. Each is refused with the whole port text in the message, not replaced by the default.
  for (const char* ruim : {"TCP:10.0.0.5:99999", "TCP:10.0.0.5:0", "TCP:10.0.0.5:91a"}) {
    try {
      TKitDevice::EnderecoTcp(ruim);
      ADD_FAILURE() << ruim;
    } catch (const EKitDeviceException& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Porta TCP inválida [%1]").arg(ruim));
    }
  }
}

// A network port whose peer refuses fails at activation with the socket layer's own text; the port
// stays shut.
TEST(Porta, ANetworkPortThatCannotConnectFailsAtActivation)
{
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(s, 0);
  // The zeroed structure leaves the port number at 0, which asks the system to choose a free one
  // at bind.
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t n = sizeof a;
  ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  // Reads back the number the system chose. The socket never listens and is closed next, so a
  // connection to that number is refused at once instead of timing out.
  ASSERT_EQ(::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n), 0);
  ::close(s); // nobody listens there
  // The number is stored in network byte order, so it is converted before it goes into the text.
  const QString porta = QStringLiteral("TCP:127.0.0.1:%1").arg(ntohs(a.sin_port));
  TKitDevice d;
  d.SetPorta(porta);
  try {
    d.Ativar();
    FAIL() << "connected to a port nobody listens on";
  } catch (const EKitDeviceException& e) {
    const QString inicio = QStringLiteral("Erro ao conectar em ") + porta + QStringLiteral(": ");
    EXPECT_TRUE(e.Message().startsWith(inicio)) << e.Message().toStdString();
    // The message has to go on past the fixed prefix, which shows that the reason was added; its
    // wording depends on the system and is not compared.
    EXPECT_GT(e.Message().size(), inicio.size()) << "the socket layer's text";
  }
  // After the failed Ativar the object must not count as open, and sending must throw instead of
  // losing the data quietly.
  EXPECT_FALSE(d.Ativo());
  EXPECT_THROW(d.EnviaString("x"), EKitDeviceException);
}

// The set-up screen's serial list: COM1 up to the last number, each port that is there.
// A port is left out when opening it finds no device (COM2 missing, COM4 a socket) or is denied (COM5 a
// directory); one that fails otherwise (COM6, the running program: busy) is there.
TEST(Porta, TheSerialListNamesThePortsThatAreThereUpToTheLastNumber)
{
  // Two separate fake lines stand behind COM1 and COM3, with a missing port between them, so the
  // list has to continue past a gap.
  bvtest::fakes::FakeSerial um, tres;
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  // The path of a Unix socket has to fit the small fixed array in sockaddr_un, hence the
  // one-letter file name.
  const QString soquete = pasta.filePath("s");
  const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(s, 0);
  sockaddr_un endereco{};
  endereco.sun_family = AF_UNIX;
  const QByteArray nome = QFile::encodeName(soquete);
  // Strictly less, so that at least one zero byte of the cleared array remains after the copy as
  // the terminator.
  ASSERT_LT(size_t(nome.size()), sizeof endereco.sun_path);
  std::copy(nome.cbegin(), nome.cend(), endereco.sun_path);
  // Binding creates the socket file. A plain open of such a file fails, which gives the test a
  // path that exists but is no device.
  ASSERT_EQ(::bind(s, reinterpret_cast<const sockaddr*>(&endereco), sizeof endereco), 0);
  TKitDevice::SetMapaSerial({{"COM1", um.Dispositivo()},
                             {"COM2", "/nao/existe/ttyX"},
                             {"COM3", tres.Dispositivo()},
                             {"COM4", soquete},
                             {"COM5", pasta.path()},
                             {"COM6", "/proc/self/exe"}});
  QStringList ate2, ate6;
  TKitDevice d;
  // The limit is inclusive, and the ports beyond it are not reported: up to 2 gives only COM1,
  // though COM3 would also open.
  d.AcharPortasSeriais(ate2, 2);
  d.AcharPortasSeriais(ate6, 6);
  // The lists are already filled, so the map can be cleared before the checks.
  TKitDevice::SetMapaSerial({});
  ::close(s);
  EXPECT_EQ(ate2, QStringList{"COM1"});
  EXPECT_EQ(ate6, (QStringList{"COM1", "COM3", "COM6"}));
}

// A COM name typed in lower case is the station's serial line, opened at 9600 baud, 8 data bits, no
// parity, 1 stop bit and no flow control.
TEST(Porta, ASerialPortOpensAt9600EightNoneOne)
{
  // Follows a COM name from its lower-case form to the mapped device, and then reads the settings
  // from the line itself instead of trusting what the port reports.
  bvtest::fakes::FakeSerial linha;
  TKitDevice::SetMapaSerial({{"COM7", linha.Dispositivo()}});
  TKitDevice d;
  d.SetPorta("com7");
  EXPECT_EQ(d.Porta(), "COM7");
  EXPECT_EQ(d.DeviceType(), dtSerial);
  d.Ativar();
  // Terminal settings belong to the line, not to a descriptor, so a second open sees what Ativar
  // set; this has to happen before Desativar. O_NOCTTY keeps the line from becoming the test's
  // controlling terminal, and O_NONBLOCK keeps the open from waiting for a carrier.
  const int fd = ::open(QFile::encodeName(linha.Dispositivo()).constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(fd, 0);
  termios t{};
  ASSERT_EQ(::tcgetattr(fd, &t), 0);
  ::close(fd);
  d.Desativar();
  TKitDevice::SetMapaSerial({});
  EXPECT_EQ(::cfgetospeed(&t), speed_t(B9600));
  EXPECT_EQ(::cfgetispeed(&t), speed_t(B9600));
  // The character size is a field of several bits, so it is masked with CSIZE and compared whole.
  EXPECT_EQ(t.c_cflag & CSIZE, tcflag_t(CS8));
  // All three bits clear means no parity, one stop bit and no hardware flow control; the next
  // check covers software flow control.
  EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB | CRTSCTS), tcflag_t(0));
  EXPECT_EQ(t.c_iflag & (IXON | IXOFF), tcflag_t(0));

  // Written as a device path, the same COM name is the same line.
  TKitDevice::SetMapaSerial({{"COM7", linha.Dispositivo()}});
  // The map was cleared above and had to be set again, since this form also reaches the line
  // through the COM7 entry.
  d.SetPorta("\\\\.\\COM7");
  ASSERT_EQ(d.DeviceType(), dtSerial);
  d.Ativar();
  d.EnviaString("\x05");
  // Waits for the byte to arrive at the far end before the port is closed, so that the comparison
  // below does not race with delivery.
  ASSERT_TRUE(linha.Espera(1));
  d.Desativar();
  TKitDevice::SetMapaSerial({});
  EXPECT_EQ(linha.Recebido(), "\x05");
}

// An LPT name is the station's parallel printer: its device opened and the bytes written to it; a device
// that is not there is told by its port.
TEST(Porta, AParallelPortWritesToItsDevice)
{
  // Parallel names count from 1 and the lp devices from 0, and the case of the letters does not
  // matter.
  EXPECT_EQ(TKitDevice::CaminhoParalela("LPT1"), "/dev/lp0");
  EXPECT_EQ(TKitDevice::CaminhoParalela("lpt3"), "/dev/lp2");
  QTemporaryDir dir;
  const QString impressora = dir.filePath("lp0");
  // An empty file plays the printer. It has to exist beforehand because a parallel port opens its
  // device and does not create it, as the LPT3 part below confirms.
  ASSERT_TRUE(QFile(impressora).open(QIODevice::WriteOnly)); // the device, there before the port opens
  TKitDevice::SetMapaSerial({{"LPT2", impressora}, {"LPT3", dir.filePath("lp9")}});
  TKitDevice d;
  d.SetPorta("lpt2");
  ASSERT_EQ(d.DeviceType(), dtParallel);
  // The length is given because the third byte is zero; without it the array would end after two
  // bytes, and a truncated write could pass unnoticed.
  const QByteArray pulso("\x1B\x70\x00\x32\xC8", 5);
  d.Ativar();
  d.EnviaString(pulso);
  d.Desativar();
  d.SetPorta("LPT3");
  try {
    d.Ativar();
    ADD_FAILURE() << "a device that is not there opened";
  } catch (const EKitDeviceException& e) {
    // The message names the port as the user knows it, not the device path behind it.
    EXPECT_EQ(e.Message(), QString::fromUtf8("Porta LPT3 não acessível"));
  }
  TKitDevice::SetMapaSerial({});
  QFile f(impressora);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), pulso);
}

// Reads one stream in several ways in a row. Each read takes its part from the front and leaves
// the rest, so the order of these calls matters.
TEST(Porta, ReadsByCountTerminatorAndBurst)
{
  bvtest::fakes::FakeSerial linha;
  TKitDevice d;
  // A device path can be the port text itself, so no map is needed here.
  d.SetPorta(linha.Dispositivo());
  d.SetTimeOutMilissegundos(500);
  d.Ativar();
  EXPECT_EQ(d.DeviceToString(), linha.Dispositivo() + " 9600,8,N,1");

  // The reads below split this as "AB", "CD", "EF" and "GH". The terminators are consumed but not
  // returned, otherwise the second read would begin with a carriage return.
  linha.Envia("AB\rCD\rEFGH");
  EXPECT_EQ(d.LeString(0, 0, "\r"), "AB");
  EXPECT_EQ(d.LeString(0, 0, "\r"), "CD") << "bytes past a terminator wait for the next read";
  // Asks for two characters and no terminator, so "GH" has to stay behind for the next call.
  EXPECT_EQ(d.LeString(0, 2), "EF");
  EXPECT_EQ(d.LeString(), "GH") << "one burst";
  // Everything sent has been read by now, so this read runs into its time-out, which raises an
  // exception instead of returning an empty string.
  EXPECT_THROW(d.LeString(200), EKitDeviceException) << "nothing within the time-out";

  linha.Envia("lixo");
  // The bytes reach the port when the system delivers them: awaited, at most 30 s.
  for (QDeadlineTimer prazo(30000); d.BytesParaLer() == 0 && !prazo.hasExpired();)
    QThread::msleep(5);
  EXPECT_GT(d.BytesParaLer(), 0);
  // Drops what has arrived but not been read. The byte sent afterwards shows that the line still
  // works for output.
  d.Limpar();
  EXPECT_EQ(d.BytesParaLer(), 0);
  d.EnviaString("\x05");
  ASSERT_TRUE(linha.Espera(1));
  EXPECT_EQ(linha.Recebido(), "\x05");
}

TEST(Porta, TheUsbTableReadsItsIniForm)
{
  // Builds a separate table from the built-in text, leaving the shared one returned by Tabela()
  // untouched, which a later test depends on.
  const TKitUSBID t(TKitUSBID::TabelaInterna());
  TKitUSBProduto p;
  // Ids are found whatever their case: "20D1" here, while the built-in list below uses "20d1".
  ASSERT_TRUE(t.Produto("20D1", "7007", p));
  EXPECT_EQ(p.Modelo, "Elgin, I7");
  EXPECT_EQ(p.Tipo, 1);
  EXPECT_EQ(p.Protocolo, 1);
  EXPECT_EQ(t.NomeVendor("0b1b"), "Bematech");
  EXPECT_FALSE(t.Produto("ffff", "0001", p));

  // A [Vendors] section gives each vendor id its name, and a section named after the id lists
  // products as model;kind;protocol. "0001=Modelo X;1" therefore has kind 1 and protocol 0, and a
  // line beginning with a semicolon is skipped wherever it stands.
  const TKitUSBID propria(
      "; a station's own table\n[Vendors]\nabcd=Loja\n[abcd]\n;0002=Modelo antigo;1;1\n0001=Modelo X;1\n0003=Modelo Y\n");
  ASSERT_TRUE(propria.Produto("abcd", "0001", p));
  EXPECT_EQ(p.Protocolo, 0) << "a missing protocol reads as 0";
  ASSERT_TRUE(propria.Produto("abcd", "0003", p));
  EXPECT_EQ(p.Tipo, 0) << "a missing kind reads as 0";
  EXPECT_FALSE(propria.Produto("abcd", "0002", p)) << "a comment line inside a section";
  try {
    // Ids are hexadecimal, and a bad one makes the constructor throw, with the section's brackets
    // in the message, instead of skipping the section.
    TKitUSBID("[xyz]\n0001=A;1;1\n");
    FAIL();
  } catch (const EKitDeviceException& e) {
    EXPECT_EQ(e.Message(), "VendorID inválido [xyz]");
  }
  try {
    // The g is not a hexadecimal digit, so the product id is refused even though its vendor
    // section is valid.
    TKitUSBID("[abcd]\n00g1=A;1;1\n");
    FAIL();
  } catch (const EKitDeviceException& e) {
    EXPECT_EQ(e.Message(), "ProductID inválido [00g1]");
  }
}

// The built-in table whole: every vendor's name and every product's model, kind and protocol, and
// nothing more.
TEST(Porta, TheBuiltInUsbTableHoldsEachRowAsListed)
{
  // This list repeats the table by hand, so a change to the built-in text has to be made here too.
  // The ids are in lower case, matching what Pares() returns, since the final comparison is by
  // exact text.
  const struct {
    const char *vendor, *nome, *produto, *modelo;
    int tipo, protocolo;
  } linhas[] = {
      {"0483", "STMicroelectronics", "5742", "Tec Toy,Q4", 1, 10},
      {"0483", "STMicroelectronics", "5743", "Tanca,TP-550", 1, 10},
      {"04b8", "Epson", "0202", "USB Controller", 0, 1},
      {"04b8", "Epson", "0e03", "TM-T20", 1, 1},
      {"04b8", "Epson", "0e27", "TM-T20X", 1, 1},
      {"0525", "PLX Technology", "a4a7", "Tanca, TS-1000", 3, 2},
      {"067b", "Prolific", "2303", "USB-to-Serial Comm Port", 0, 0},
      {"0a5f", "Zebra", "00d3", "GC420t", 2, 0},
      {"0b1b", "Bematech", "0003", "MP-4200 TH", 1, 0},
      {"0b1b", "Bematech", "0006", "MP-5100 TH", 1, 2},
      {"0b1b", "Bematech", "0007", "MP-2800 TH", 1, 1},
      {"0dd4", "Custom", "018e", "Q3X", 1, 7},
      {"0dd4", "Custom", "818e", "Q3X", 1, 7},
      {"0fe6", "Sospita", "811e", "Tanca, TP-650", 1, 10},
      {"154f", "Shandong New", "1000", "Elgin, L42", 2, 0},
      {"154f", "Shandong New", "1300", "Sunmi, NT210", 1, 0},
      {"1cbe", "Texas Instruments", "0002", "Dimep, D-Print 250", 1, 1},
      {"1c8a", "Shin Heung", "3001", "Sweda, SI-300S", 1, 1},
      {"1c8a", "Shin Heung", "3002", "Sweda, SI-300S", 1, 1},
      {"1753", "Gertec", "0b00", "G250", 0, 0},
      {"20d1", "Dascom", "0700", "Elgin, L42 PRO", 2, 0},
      {"20d1", "Dascom", "7007", "Elgin, I7", 1, 1},
      {"20d1", "Dascom", "7008", "Elgin, I9", 1, 1},
      {"2d84", "Zhuhai J-Speed", "7589", "Elgin, L42DT", 2, 0},
      {"2d84", "Zhuhai J-Speed", "71a9", "Tanca, TLP-300", 2, 0},
      {"23b8", "Daruma", "0005", "DR800", 1, 3},
      {"3036", "Control iD", "0001", "Print iD", 1, 1},
      {"324f", "Sunmi", "00d2", "NT312", 1, 12},
  };
  const TKitUSBID t(TKitUSBID::TabelaInterna());
  QList<QPair<QString, QString>> esperados;
  for (const auto& l : linhas) {
    SCOPED_TRACE(std::string(l.vendor) + ":" + l.produto);
    esperados.append(qMakePair(QString(l.vendor), QString(l.produto)));
    EXPECT_EQ(t.NomeVendor(l.vendor), l.nome);
    TKitUSBProduto p;
    // Stops the test when a row is absent, because the checks below would otherwise read a product
    // that was not filled in.
    ASSERT_TRUE(t.Produto(l.vendor, l.produto, p));
    EXPECT_EQ(p.Modelo, l.modelo);
    EXPECT_EQ(p.Tipo, l.tipo);
    EXPECT_EQ(p.Protocolo, l.protocolo);
  }
  // The loop finds rows that are missing or wrong, but not extra ones; comparing all the pairs
  // does that. Both lists are sorted first, so the order of the rows does not matter, while a
  // repeated pair would still show.
  auto pares = t.Pares();
  std::sort(pares.begin(), pares.end());
  std::sort(esperados.begin(), esperados.end());
  EXPECT_EQ(pares, esperados) << "no row beyond the list";
}

// "KitUSBID.ini" beside the program replaces the built-in table when the table is first used.
TEST(Porta, TheStationsOwnUsbTableBesideTheProgramReplacesTheBuiltInOne)
{
  const QString arquivo = bv::os::PastaExecutavel() + "/KitUSBID.ini";
  {
    QFile f(arquivo);
    // NewOnly makes the open fail if the file already exists, so the test never overwrites a table
    // that was placed there. The surrounding block closes the file, which puts its contents on
    // disk before the table is read.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) << arquivo.toStdString();
    f.write("[Vendors]\nabcd=Loja\n[abcd]\n0001=Modelo X;1;4\n");
  }
  // The shared table is loaded at its first use, so nothing earlier in the same process may have
  // called Tabela(), or this file would not be read.
  const TKitUSBID& t = TKitUSBID::Tabela();
  // Removed right after loading and before any check can end the test, so a failure does not leave
  // it behind for the next run.
  QFile::remove(arquivo);
  TKitUSBProduto p;
  ASSERT_TRUE(t.Produto("ABCD", "0001", p));
  EXPECT_EQ(p.Modelo, "Modelo X");
  EXPECT_EQ(p.Protocolo, 4);
  EXPECT_FALSE(t.Produto("20d1", "7007", p)) << "the built-in rows are not added";
  // The shared table outlives this test, so the built-in rows are put back for whatever runs next,
  // and the last line confirms that Tabela() serves them.
  TKitUSBID::Carrega(TKitUSBID::TabelaInterna());
  EXPECT_TRUE(TKitUSBID::Tabela().Produto("20d1", "7007", p));
}

} // namespace

} // namespace test_porta
