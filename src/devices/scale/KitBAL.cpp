/*
 * Runs a scale through one device, a driver that is replaced when the model changes, and a timer
 * that picks up weights arriving unasked. Readings and price transmissions open the port if needed
 * and put the earlier state back on leaving, even after an exception. Activation and the
 * monitoring switch change their flag first and then call SetIntervalo, which decides from the
 * flags whether the timer runs.
 */
#include "devices/scale/KitBAL.h"

#include "devices/scale/KitBALModelos.h"

namespace kit {

TKitBAL::TKitBAL()
{
  fsDevice.SetPorta(QStringLiteral("COM1"));
  fsDevice.SetTimeOut(1);
  fsTimer.setInterval(fsIntervalo);
  QObject::connect(&fsTimer, &QTimer::timeout, [this] { TimerMonitoramento(); });
  // A driver must exist from the start, since the accessors dereference fsBAL without a check.
  fsBAL = std::make_unique<TKitBALClass>(this);
}

TKitBAL::~TKitBAL()
{
  Desativar();
  fsTimer.stop();
}

void TKitBAL::SetModelo(int modelo)
{
  if (modelo == fsModelo) return;
  if (fsAtivo) throw EKitDeviceException(QStringLiteral("Não é possível mudar o Modelo com KitBAL Ativo"));
  // The log settings and the weight field's position live in the driver, so they are saved before
  // it is destroyed and handed to its successor.
  const QString arq = fsBAL ? fsBAL->ArqLOG : QString();
  TKitGravarLog log = fsBAL ? fsBAL->OnGravarLog : TKitGravarLog();
  const int ini = fsBAL ? fsBAL->PosIni : 0;
  const int fim = fsBAL ? fsBAL->PosFim : 0;
  fsBAL.reset();
  switch (modelo) {
  case balFilizola: fsBAL = std::make_unique<TKitBALFilizola>(this); break;
  case balToledo: fsBAL = std::make_unique<TKitBALToledo>(this); break;
  case balToledo2090: fsBAL = std::make_unique<TKitBALToledo2090>(this); break;
  case balToledo2180: fsBAL = std::make_unique<TKitBALToledo2180>(this); break;
  case balUrano: fsBAL = std::make_unique<TKitBALUrano>(this); break;
  case balLucasTec: fsBAL = std::make_unique<TKitBALLucasTec>(this); break;
  default: fsBAL = std::make_unique<TKitBALClass>(this); break;
  }
  fsBAL->PosIni = ini;
  fsBAL->PosFim = fim;
  fsBAL->ArqLOG = arq;
  fsBAL->OnGravarLog = std::move(log);
  fsModelo = modelo;
}

void TKitBAL::Ativar()
{
  if (fsAtivo) return;
  fsBAL->Ativar();
  fsAtivo = true;
  // Has to follow the flag above, which SetIntervalo tests before starting the timer.
  SetIntervalo(fsIntervalo);
}

void TKitBAL::Desativar()
{
  if (!fsAtivo) return;
  fsTimer.stop();
  fsBAL->Desativar();
  fsAtivo = false;
}

double TKitBAL::LePeso(int MillisecTimeOut)
{
  const bool ativo = fsAtivo;
  const bool monitorar = fsMonitorarBalanca;
  // Its destructor runs on every way out. Errors are swallowed because an exception leaving a
  // destructor would end the program; monitoring is restored last, once the active state is
  // settled.
  struct Restaura {
    TKitBAL& b;
    bool ativo, monitorar;
    ~Restaura()
    {
      try {
        b.SetAtivo(ativo);
      } catch (...) {
      }
      b.SetMonitorarBalanca(monitorar);
    }
  } restaura{*this, ativo, monitorar};
  SetMonitorarBalanca(false);
  if (!fsAtivo) Ativar();
  const double resultado = fsBAL->LePeso(MillisecTimeOut);
  // Runs before the guard, so the handler finds the component still active and monitoring switched
  // off.
  if (fsOnLePeso) fsOnLePeso(fsBAL->UltimoPesoLido(), fsBAL->UltimaResposta());
  return resultado;
}

bool TKitBAL::EnviarPrecoKg(Currency aValor, int aMillisecTimeOut)
{
  const bool ativo = fsAtivo;
  struct Restaura {
    TKitBAL& b;
    bool ativo;
    ~Restaura()
    {
      try {
        b.SetAtivo(ativo);
      } catch (...) {
      }
    }
  } restaura{*this, ativo};
  if (!fsAtivo) Ativar();
  return fsBAL->EnviarPrecoKg(aValor, aMillisecTimeOut);
}

void TKitBAL::SetIntervalo(int ms)
{
  fsTimer.setInterval(ms);
  fsIntervalo = fsTimer.interval();
  // An interval of 0 turns monitoring off; a QTimer started with 0 would fire on every pass of the
  // event loop.
  if (fsMonitorarBalanca && fsAtivo && fsIntervalo > 0)
    fsTimer.start();
  else
    fsTimer.stop();
}

void TKitBAL::SetMonitorarBalanca(bool monitorar)
{
  fsMonitorarBalanca = monitorar;
  SetIntervalo(fsIntervalo);
}

void TKitBAL::TimerMonitoramento()
{
  fsTimer.stop();
  // Reads only when bytes are already waiting, so an idle scale does not block the thread for the
  // 500 ms.
  if (fsDevice.Ativo() && fsDevice.BytesParaLer() > 0) {
    fsBAL->LeSerial(500);
    if (fsOnLePeso) fsOnLePeso(fsBAL->UltimoPesoLido(), fsBAL->UltimaResposta());
  }
  fsTimer.start();
}

} // namespace kit
