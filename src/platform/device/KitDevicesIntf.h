#pragma once
// What the main data module and the till's set-up screens use of the station's devices: the scale, the
// POS printer that opens the cash drawer and the speech component, created through the frame's hooks
// (bvGanchos.h).
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// The counter scale (TKitBAL).
class IKitBAL {
public:
  virtual ~IKitBAL() = default;
  virtual bool Ativo() const = 0;
  // Model number, in the order of the component's models (0 balNenhum, 1 balFilizola, 2 balToledo ...).
  virtual int Modelo() const = 0;
  virtual void SetModelo(int modelo) = 0;
  virtual QString Porta() const = 0;
  virtual void SetPorta(const QString& porta) = 0;
  // Serial settings of the device: handshake, parity and stop bits by index, data bits and baud rate.
  virtual void SetHandShake(int indice) = 0;
  virtual void SetParity(int indice) = 0;
  virtual void SetStop(int indice) = 0;
  virtual void SetData(int bits) = 0;
  virtual void SetBaud(int baud) = 0;
  virtual void Ativar() = 0;
  virtual void Desativar() = 0;
  // Reads one weight, waiting at most the time-out; raises the reading event.
  virtual double LePeso(int milissegundos) = 0;
  virtual double UltimoPesoLido() const = 0;
  using TLePeso = std::function<void(double Peso, const QByteArray& Resposta)>;
  virtual void SetOnLePeso(TLePeso evento) = 0;
};

// Bar-code and QR-code settings of the POS printer.
struct TKitConfigBarras {
  bool MostrarCodigo = true;
  int LarguraLinha = 0;
  int Altura = 0;
  int Margem = 0;
};
struct TKitConfigQRCode {
  int Tipo = 2;
  int LarguraModulo = 4;
  int ErrorLevel = 0;
};

// The POS printer used for the cash drawer (TKitPosPrinter).
class IKitPosPrinter {
public:
  virtual ~IKitPosPrinter() = default;
  virtual int Modelo() const = 0; // TKitPosPrinterModelo, 0 ppTexto ... 13 ppExterno
  virtual void SetModelo(int modelo) = 0;
  virtual QString Porta() const = 0;
  virtual void SetPorta(const QString& porta) = 0;
  virtual bool Ativo() const = 0;
  virtual void Ativar() = 0;
  virtual void Desativar() = 0;
  virtual void AbrirGaveta(int NumGaveta = 1) = 0;
  virtual void SetLinhasEntreCupons(int linhas) = 0;
  virtual void SetCortaPapel(bool corta) = 0;
  virtual void SetConfigBarras(const TKitConfigBarras& c) = 0;
  virtual void SetConfigQRCode(const TKitConfigQRCode& c) = 0;
  // The ports the drawer set-up offers: serial ("COMn"), USB ("USB:" + name) and queues ("RAW:" + name).
  virtual void PortasDisponiveis(QStringList& seriais, QStringList& usb, QStringList& filas) = 0;
};

// The speech component (TKitFala): plays one sound file per word of a text.
class IKitFala {
public:
  virtual ~IKitFala() = default;
  virtual void SetExtensaoArquivo(const QString& extensao) = 0; // ".wav"
  virtual void SetSeparadores(const QString& separadores) = 0;  // " ,;|"
  virtual void SetComandoPlayer(const QString& comando) = 0;    // external player, "play"
  virtual void SetOrigemArquivos(const QString& pasta) = 0;
  virtual void SetStrFalar(const QString& texto) = 0;
  virtual void Falar() = 0;
};
