#pragma once
// A counter scale for tests: every setting taken and dropped, active between Ativar and Desativar, reading 0.
// A test derives from it and overrides only what it needs.
#include "platform/device/KitDevicesIntf.h"

#include <QString>

namespace bvtest {

class BalancaFalsa : public IKitBAL {
public:
  bool ativo = false;
  bool Ativo() const override { return ativo; }
  int Modelo() const override { return 0; }
  void SetModelo(int) override {}
  QString Porta() const override { return {}; }
  void SetPorta(const QString&) override {}
  void SetHandShake(int) override {}
  void SetParity(int) override {}
  void SetStop(int) override {}
  void SetData(int) override {}
  void SetBaud(int) override {}
  void Ativar() override { ativo = true; }
  void Desativar() override { ativo = false; }
  double LePeso(int) override { return 0; }
  double UltimoPesoLido() const override { return 0; }
  void SetOnLePeso(TLePeso) override {}
};

} // namespace bvtest
