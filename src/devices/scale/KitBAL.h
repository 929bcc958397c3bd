#pragma once
// The counter scale component: one port, one driver chosen by the model, and an optional monitoring
// timer. A reading blocks the calling thread for the 200 ms pause plus the read time-out.
#include "devices/scale/KitBALClass.h"
#include "platform/device/KitDevicesIntf.h"

#include <QTimer>
#include <memory>

namespace kit {

enum TKitBALModelo {
  balNenhum = 0,
  balFilizola,
  balToledo,
  balToledo2090,
  balToledo2180,
  balUrano,
  balLucasTec,
};

using TKitBALLePeso = std::function<void(double Peso, const QByteArray& Resposta)>;

class TKitBAL final : public IKitBAL {
public:
  TKitBAL();
  ~TKitBAL() override;

  // --- IKitBAL ---
  bool Ativo() const override { return fsAtivo; }
  int Modelo() const override { return fsModelo; }
  // Any value but 1 to 6 gives the generic driver. Refused while active:
  // "Não é possível mudar o Modelo com KitBAL Ativo".
  void SetModelo(int modelo) override;
  QString Porta() const override { return fsDevice.Porta(); }
  void SetPorta(const QString& porta) override { fsDevice.SetPorta(porta); }
  void SetHandShake(int indice) override { fsDevice.HandShake = indice; }
  void SetParity(int indice) override { fsDevice.Parity = indice; }
  void SetStop(int indice) override { fsDevice.Stop = indice; }
  void SetData(int bits) override { fsDevice.Data = bits; }
  void SetBaud(int baud) override { fsDevice.Baud = baud; }
  void Ativar() override;
  void Desativar() override;
  // Activates for the reading when inactive and leaves the component as it found it; raises the
  // weight event. Only a port that cannot be opened raises.
  double LePeso(int MillisecTimeOut = 3000) override;
  double UltimoPesoLido() const override { return fsBAL->UltimoPesoLido(); }
  void SetOnLePeso(TLePeso evento) override { fsOnLePeso = std::move(evento); }

  void SetAtivo(bool ativo) { ativo ? Ativar() : Desativar(); }
  void SolicitarPeso() { fsBAL->SolicitarPeso(); }
  double InterpretarRepostaPeso(const QByteArray& aResposta) { return fsBAL->InterpretarRepostaPeso(aResposta); }
  bool EnviarPrecoKg(Currency aValor, int aMillisecTimeOut = 3000);

  int Intervalo() const { return fsIntervalo; }
  void SetIntervalo(int ms);
  bool MonitorarBalanca() const { return fsMonitorarBalanca; }
  void SetMonitorarBalanca(bool monitorar);
  bool Monitorando() const { return fsTimer.isActive(); }

  QString ArqLOG() const { return fsBAL->ArqLOG; }
  void SetArqLOG(const QString& arq) { fsBAL->ArqLOG = arq; }
  void SetOnGravarLog(TKitGravarLog ev) { fsBAL->OnGravarLog = std::move(ev); }
  int PosIni() const { return fsBAL->PosIni; }
  void SetPosIni(int p) { fsBAL->PosIni = p; }
  int PosFim() const { return fsBAL->PosFim; }
  void SetPosFim(int p) { fsBAL->PosFim = p; }

  QByteArray UltimaResposta() const { return fsBAL->UltimaResposta(); }
  QString ModeloStr() const { return fsBAL->ModeloStr(); }
  TKitBALClass& BAL() { return *fsBAL; }
  TKitDevice& Device() { return fsDevice; }

protected:
  virtual void TimerMonitoramento();

private:
  TKitDevice fsDevice;
  QTimer fsTimer;
  bool fsAtivo = false;
  int fsModelo = balNenhum;
  std::unique_ptr<TKitBALClass> fsBAL;
  TKitBALLePeso fsOnLePeso;
  bool fsMonitorarBalanca = false;
  int fsIntervalo = 200;
};

} // namespace kit
