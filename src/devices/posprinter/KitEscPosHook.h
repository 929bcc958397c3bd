#pragma once
// The vendor-library route of "DLL" ports: the bytes go through a printer maker's USB library,
// loaded from the program's library folder, instead of the port layer.
#include "devices/posprinter/KitPosPrinterClass.h"
#include "platform/rtl/Exceptions.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace kit {

class EKitPosPrinterHook : public bv::Exception {
public:
  using bv::Exception::Exception;
};

class TKitPosPrinterHook {
public:
  TKitPosPrinterHook();
  virtual ~TKitPosPrinterHook();
  TKitPosPrinterHook(const TKitPosPrinterHook&) = delete;
  TKitPosPrinterHook& operator=(const TKitPosPrinterHook&) = delete;

  virtual bool Initialized() const { return fpInitialized; }
  virtual bool Connected() const { return fpConnected; }
  virtual void VerificarInicializada();
  virtual void VerificarConectada();
  virtual void CarregarFuncoes() {}
  virtual void DescarregarFuncoes();
  virtual void Init();
  virtual void Shutdown();
  virtual void Open(const QString& APort);
  virtual void Close();
  virtual void WriteData(const QByteArray& AData);
  virtual QByteArray ReadData(int NumBytes, int ATimeOut);
  virtual QString Brand() const { return QStringLiteral("NONE"); }

  TKitPosPrinterModelo PosPrinterModel() const { return fpPosPrinterModel; }
  const QString& PrinterName() const { return fpPrinterName; }
  const QString& LibName() const { return fpLibName; }
  const QString& Port() const { return fpPort; }

  // The folder the libraries are looked for in; empty: the program's folder.
  static void SetPastaBibliotecas(const QString& pasta);
  static QString PastaBibliotecas();

protected:
  // Loads one function of the library; raises "Erro ao carregar a função: %s na Biblioteca: %s".
  void* CarregarFuncao(const char* nome);
  virtual QString NomeClasse() const { return QStringLiteral("TKitPosPrinterHook"); }

  bool fpInitialized = false;
  bool fpConnected = false;
  QString fpPrinterName = QStringLiteral("NONE");
  QString fpLibName;
  TKitPosPrinterModelo fpPosPrinterModel = ppEscPosEpson;
  QString fpPort;
  void* fpHandle = nullptr;
};

class TElginUSBPrinter final : public TKitPosPrinterHook {
public:
  TElginUSBPrinter();
  ~TElginUSBPrinter() override;
  bool Initialized() const override { return fpPrinter != nullptr; }
  void CarregarFuncoes() override;
  void DescarregarFuncoes() override;
  void Init() override;
  void Shutdown() override;
  void Open(const QString& APort) override;
  void Close() override;
  void WriteData(const QByteArray& AData) override;
  QString Brand() const override { return QStringLiteral("ELGIN"); }

protected:
  QString NomeClasse() const override { return QStringLiteral("TElginUSBPrinter"); }

private:
  using TCreator = int (*)(void**, const wchar_t*);
  using TOpen = int (*)(void*, const wchar_t*);
  using TClose = int (*)(void*);
  using TDirectIO = int (*)(void*, const unsigned char*, unsigned int, unsigned char*, unsigned int, unsigned int*);
  TCreator xPrtPrinterCreatorW = nullptr;
  TOpen xPrtPortOpenW = nullptr;
  TClose xPrtPortClose = nullptr;
  TDirectIO xPrtDirectIO = nullptr;
  void* fpPrinter = nullptr;
};

class TEpsonUSBPrinter final : public TKitPosPrinterHook {
public:
  TEpsonUSBPrinter();
  ~TEpsonUSBPrinter() override;
  void CarregarFuncoes() override;
  void DescarregarFuncoes() override;
  void Init() override;
  void Open(const QString& APort) override;
  void Close() override;
  void WriteData(const QByteArray& AData) override;
  QString Brand() const override { return QStringLiteral("EPSON"); }

protected:
  QString NomeClasse() const override { return QStringLiteral("TEpsonUSBPrinter"); }

private:
  using TIniciaPorta = int (*)(const char*);
  using TFechaPorta = int (*)();
  using TComandoTX = int (*)(const char*, int);
  TIniciaPorta xIniciaPorta = nullptr;
  TFechaPorta xFechaPorta = nullptr;
  TComandoTX xComandoTX = nullptr;
  QByteArray fpPedidoPendente; // a status or identification request, answered by the next read
};

// The registered hook classes, in registration order (Elgin, then Epson).
struct TKitPosPrinterHookClass {
  QString Brand;
  QString LibName;
  std::function<std::unique_ptr<TKitPosPrinterHook>()> Cria;
  // The library file is in the library folder.
  bool CanInitilize() const;
};
// The registered hook classes, the built-in Elgin and Epson ones first.
std::vector<TKitPosPrinterHookClass> HooksRegistrados();
// Adds a hook class unless one of its brand is registered already.
void RegistrarPosPrinterHook(TKitPosPrinterHookClass Classe);

} // namespace kit
