#pragma once
// The PIX data module: the charge component and the providers it can be given, chosen by the name stored
// in configuracaopix.psp.
#include "entities/config/DTO.ConfiguracaoPix.h"
#include "pix/KitPIXProvedores.h"
#include "pix/KitPixCD.h"

#include <memory>
#include <vector>

// One provider the settings can select (kit::pix::ProvedoresPSP).
using TProvedorPix = kit::pix::TKitPSPProvedor;

// The providers of the till, in the order the name is compared.
std::vector<TProvedorPix> ProvedoresPix();

class TDMPixCD {
public:
  explicit TDMPixCD(std::vector<TProvedorPix> Provedores = ProvedoresPix());
  ~TDMPixCD();
  TDMPixCD(const TDMPixCD&) = delete;
  TDMPixCD& operator=(const TDMPixCD&) = delete;

  kit::pix::TKitPixCD KitPixCD1;

  // Makes the provider named by Config.Psp, writes its settings and gives it to KitPixCD1; nullptr (and
  // KitPixCD1 without a provider) when no provider has that name, its driver is missing or a certificate
  // file the settings name cannot be read: the reason is in UltimoErro.
  kit::pix::TKitPSP* ConfiguraPSP(const TConfiguracaoPix& Config,
                                  const QString& PastaCertificados = TConfiguracaoPix::PastaCertificados());
  kit::pix::TKitPSP* PSP() const { return KitPixCD1.PSP(); }
  const QString& UltimoErro() const { return erro_; }

private:
  std::vector<TProvedorPix> provedores_;
  std::unique_ptr<kit::pix::TKitPSP> psp_;
  QString erro_;
};
