#pragma once
// The port layer of the station's devices (scale, drawer printer): one object per port, opened by the
// kind its text names.
//
// Port texts, tested in this order on the trimmed text ("COM..." and "LPT..." are upper-cased):
//   "*"               the default printer queue (CUPS)
//   ""                nothing; activation fails with "Porta não definida"
//   "NULL..."         a null port that takes and drops every byte
//   "TCP:host[:port]" a network socket, port 9100 when omitted
//   "RAW:queue"       the named printer queue, each write one raw job
//   "BTH:..."         Bluetooth (not on this system: activation says so)
//   "... .TXT", "FILE:name", a text with "\"   a file inside the spool folder (PastaSpool)
//   "LPTn"            a parallel port; LPTn maps to a device path (MapaSerial), /dev/lp<n-1> by default
//   "COMn", "\\.\COMn" a serial port; COMn maps to a device path (MapaSerial), a "/dev/..." text is a
//                     path as it stands (/dev/usb/lp* a USB printer, anything else a serial line)
//   "DLL[:make]"      the vendor-library route: the four hook handlers do the work
//   "USB[:name]"      a USB printer (/dev/usb/lp*), found in the USB device list
//   an installed queue's name            that printer queue
// Everything blocks the calling thread; nothing here is shared between threads.
#include "platform/rtl/Exceptions.h"

#include <QByteArray>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace kit {

enum TKitDeviceType { dtNenhum, dtFile, dtSerial, dtParallel, dtTCP, dtRawPrinter, dtHook, dtUSB, dtBlueTooth };
enum TKitUSBHardwareType { htUnknown, htPOSPrinter, htLabelPrinter, htFiscal };
enum TKitSerialParity { pNone, pOdd, pEven, pMark, pSpace };
enum TKitSerialStop { s1, s1eMeio, s2 };
enum TKitHandShake { hsNenhum, hsXON_XOFF, hsRTS_CTS, hsDTR_DSR };

// For log lines: the name of a control character (below 32) in brackets ("[ESC]"); empty for any other.
QString NomeControle(unsigned c);

// Errors of the port layer: the message says which port and why.
class EKitDeviceException : public bv::Exception {
public:
  using bv::Exception::Exception;
};

// One USB device of the station, as the identification table names it.
struct TKitUSBDispositivo {
  QString Nome;       // vendor and model ("Epson, TM-T20"), with " (COMn)" for a serial adapter
  QString Vendor;     // 4 hex digits, lower case
  QString Produto;    // 4 hex digits, lower case
  QString Caminho;    // device file: /dev/usb/lp0, /dev/ttyUSB0
  int Tipo = 0;       // TKitUSBHardwareType of the table (0 unknown)
  int Protocolo = 0;  // TKitPosPrinterModelo number for POS printers
};

class TKitDevice final {
public:
  TKitDevice();
  ~TKitDevice();
  TKitDevice(const TKitDevice&) = delete;
  TKitDevice& operator=(const TKitDevice&) = delete;

  QString Porta() const { return porta_; }
  // Refused while the port is open: "Não é possível mudar a Porta com o Dispositivo Ativo".
  void SetPorta(const QString& porta);
  TKitDeviceType DeviceType() const { return tipo_; }
  bool IsSerialPort() const { return tipo_ == dtSerial; }
  bool IsTCPPort() const { return tipo_ == dtTCP; }
  bool IsDLLPort() const { return tipo_ == dtHook; }
  // The kind a port text names, by the rules above (no port is opened).
  static TKitDeviceType TipoDaPorta(const QString& porta);
  // Host and port number of a "TCP:host[:port]" port: 9100 when omitted; at most 5 characters of the
  // number are read. A number that is no TCP port is refused.
  static QPair<QString, quint16> EnderecoTcp(const QString& porta);

  // Read and connect time-out.
  int TimeOutMilissegundos() const { return timeoutMs_; }
  void SetTimeOutMilissegundos(int ms) { timeoutMs_ = ms > 0 ? ms : 1; }
  int TimeOut() const { return timeoutMs_ / 1000; } // seconds
  void SetTimeOut(int segundos) { SetTimeOutMilissegundos(segundos * 1000); }

  // Serial settings (used when a serial port opens).
  int Baud = 9600;
  int Data = 8;
  int Parity = pNone;   // TKitSerialParity
  int Stop = s1;        // TKitSerialStop
  int HandShake = hsNenhum;
  // 9600 baud, 8 data bits, no parity, 1 stop bit, no flow control.
  void SetDefaultValues();

  bool Ativo() const { return ativo_; }
  // Opens the port; raises EKitDeviceException with the port's message.
  void Ativar();
  // Shuts the port; errors while shutting are ignored.
  void Desativar();
  // Drops pending input.
  void Limpar();
  void EnviaString(const QByteArray& dados);
  // NumBytes > 0: exactly that many bytes; else with a terminator: up to it (not returned); else one
  // burst, waiting at most the time-out for its first byte. A time-out of 0 or less uses the device's.
  // A time-out or a port error raises.
  QByteArray LeString(int ATimeOutMilissegundos = 0, int NumBytes = 0, const QByteArray& Terminador = {});
  int BytesParaLer();
  // The settings as text, for logs: "COM1 9600,8,N,1" and the like.
  QString DeviceToString() const;

  // The vendor-library route ("DLL" ports): activation, deactivation, writes and reads go to these.
  std::function<void(const QString& porta)> HookAtivar;
  std::function<void()> HookDesativar;
  std::function<void(const QByteArray& dados)> HookEnviaString;
  std::function<QByteArray(int numBytes, int timeoutMs)> HookLeString;

  // Port listings of the set-up screens.
  void AcharPortasSeriais(QStringList& lista, int ultima = 64);
  void AcharPortasUSB(QStringList& lista);
  void AcharPortasRAW(QStringList& lista);

  // The kind and protocol of the device behind a serial or USB port (other kinds are left as they
  // are). A USB port behind which the list finds a serial adapter becomes that COM port.
  void DetectarTipoEProtocoloDispositivoUSB(TKitUSBHardwareType& TipoHardware, int& ProtocoloKit);

  // --- Station settings (process-wide) ---
  // COM or LPT name to device path ("COM1" -> "/dev/ttyUSB0"); a COM name the map lacks is /dev/ttyS<n-1>,
  // an LPT name /dev/lp<n-1>.
  static void SetMapaSerial(const QMap<QString, QString>& mapa);
  static QString CaminhoSerial(const QString& com);
  static QString CaminhoParalela(const QString& lpt);
  // The folder that file ports write into; empty: "spool" beside the program.
  static void SetPastaSpool(const QString& pasta);
  static QString PastaSpool();
  // The root of the kernel's device tree that USB identification reads ("/sys"; tests give a fake).
  static void SetRaizSysfs(const QString& raiz);
  static QString RaizSysfs();
  // The USB devices of the station, rebuilt from the device tree.
  static QList<TKitUSBDispositivo> DispositivosUSB();
  // Installed printer queues and the default one (empty when there is none).
  static QStringList ImpressorasInstaladas();
  static QString ImpressoraPadrao();

private:
public:
  class Transporte; // one per port kind, in the source

private:
  QString porta_;
  TKitDeviceType tipo_ = dtNenhum;
  int timeoutMs_ = 3000;
  bool ativo_ = false;
  QByteArray pendente_; // bytes read past a terminator or a count, for the next read
  std::unique_ptr<Transporte> t_;
};

} // namespace kit
