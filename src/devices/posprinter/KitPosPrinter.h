#pragma once
// The POS printer component, as far as the cash drawer goes: a make (the dialect) and a port;
// activation opens the port (with USB identification of the printer behind it), the drawer pulse is
// the dialect's command preceded, after each activation, by its initialisation bytes.
#include "devices/posprinter/KitPosPrinterClass.h"
#include "platform/device/KitDevice.h"
#include "platform/device/KitDevicesIntf.h"

#include <functional>
#include <memory>

namespace kit {

class TKitPosPrinterHook;

class EPosPrinterException : public bv::Exception {
public:
  using bv::Exception::Exception;
};

struct TKitConfigGaveta {
  bool SinalInvertido = false;
  quint8 TempoON = 50;
  quint8 TempoOFF = 200;
};

class TKitPosPrinter final : public IKitPosPrinter {
public:
  TKitPosPrinter();
  ~TKitPosPrinter() override;

  // --- IKitPosPrinter ---
  int Modelo() const override { return FModelo; }
  void SetModelo(int modelo) override;
  QString Porta() const override { return FDevice.Porta(); }
  void SetPorta(const QString& porta) override { FDevice.SetPorta(porta); }
  bool Ativo() const override { return FAtivo; }
  void Ativar() override;
  void Desativar() override;
  // Sends the pulse of the dialect, then waits 500 ms.
  void AbrirGaveta(int NumGaveta = 1) override;
  void SetLinhasEntreCupons(int linhas) override { LinhasEntreCupons = linhas; }
  void SetCortaPapel(bool corta) override { CortaPapel = corta; }
  void SetConfigBarras(const TKitConfigBarras& c) override { ConfigBarras = c; }
  void SetConfigQRCode(const TKitConfigQRCode& c) override { ConfigQRCode = c; }
  void PortasDisponiveis(QStringList& seriais, QStringList& usb, QStringList& filas) override;

  void SetAtivo(bool ativo);
  void ImprimirCmd(const QByteArray& AString);
  // Request and reply within TempoTxRx(ATimeOut).
  QByteArray TxRx(const QByteArray& ACmd, int BytesToRead = 1, int ATimeOut = 0, bool WaitForTerminator = false);
  void GravarLog(const QString& AString, bool Traduz = false, bool AdicionaTempo = true);
  // The time-out of a request: ATimeOut, 0 for the device's; at least 1500 ms on a network port.
  int TempoTxRx(int ATimeOut) const;

  TKitDevice& Device() { return FDevice; }
  TKitPosPrinterClass& PosPrinterClass() { return *FPosPrinterClass; }
  TKitPosPrinterHook* Hook() { return FHook.get(); }
  // The object ppExterno selects (not owned).
  TKitPosPrinterClass* ModeloExterno = nullptr;

  TKitConfigGaveta ConfigGaveta;
  quint8 EspacoEntreLinhas = 0;
  TKitPosPaginaCodigo PaginaDeCodigo = pc850;
  int ColunasFonteNormal = 48;
  bool ControlePorta = false;
  int LinhasEntreCupons = 21;
  bool CortaPapel = true;
  TKitConfigBarras ConfigBarras;
  TKitConfigQRCode ConfigQRCode;
  QString ArqLOG;
  std::function<void(const QString& linha, bool& Tratado)> OnGravarLog;
  // Sees every byte string before it goes out; setting Tratado keeps it from the device.
  std::function<void(const QByteArray& cmd, bool& Tratado)> OnEnviarStringDevice;
  // The owner has set the component up: its send handler is the one put back when the external model
  // is dropped.
  void Loaded() { FOnEnviarStringDeviceDefault = OnEnviarStringDevice; }

private:
  void EnviarStringDevice(QByteArray cmd);
  void ConfigurarHook();
  void LiberarHook();
  void Banner(const QString& titulo);

  TKitDevice FDevice;
  std::unique_ptr<TKitPosPrinterClass> FDialetoProprio; // null while the external model is in use
  TKitPosPrinterClass* FPosPrinterClass = nullptr;
  std::function<void(const QByteArray& cmd, bool& Tratado)> FOnEnviarStringDeviceDefault;
  TKitPosPrinterModelo FModelo = ppTexto;
  bool FAtivo = false;
  bool FInicializada = false;
  std::unique_ptr<TKitPosPrinterHook> FHook;
  int FTemGuilhotina = -2, FTemCheque = -2, FTemAutenticacao = -2, FTemMICR = -2;
};

} // namespace kit
