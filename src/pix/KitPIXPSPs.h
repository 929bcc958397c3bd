#pragma once
// The provider drivers the till can select, one of each, and the choice by the provider's name in the
// PIX settings. Choose() is cheap and is meant to be called before every charge, so a provider changed
// in the settings is the one the next charge goes through.
//
//   kit::pix::TKitPSPsDoCaixa psps;
//   psps.Escolhe(pix, configuracao); // links the driver named by configuracao.Psp, with its credentials
#include "pix/KitPIXPSPBancoDoBrasil.h"
#include "pix/KitPIXPSPBradesco.h"
#include "pix/KitPIXPSPInter.h"
#include "pix/KitPIXPSPItau.h"
#include "pix/KitPIXPSPMercadoPago.h"
#include "pix/KitPIXPSPPagSeguro.h"
#include "pix/KitPIXPSPSantander.h"
#include "pix/KitPIXPSPSicoob.h"
#include "pix/KitPIXPSPSicredi.h"

namespace kit::pix {

// What the PIX settings give a driver. The file paths are full paths; a named file that is missing or
// unreadable is refused with its path when the driver first needs it.
struct TKitPSPConfiguracao {
  QString Psp;
  QString ChavePix;
  QString ClientId, ClientSecret;
  QString ConsumerKey, ConsumerSecret;
  QString DeveloperApplicationKey;
  QString AccessToken;
  QString ArquivoPFX;
  QByteArray SenhaPFX;
  QString ArquivoCertificado, ArquivoChavePrivada;
};

// The provider names of the settings, in the order the settings list them.
const QStringList& PIXNomesPSP();

class TKitPSPsDoCaixa {
public:
  TKitPSPsDoCaixa();

  TKitPSPBancoDoBrasil BancoDoBrasil;
  TKitPSPItau Itau;
  TKitPSPSantander Santander;
  TKitPSPSicredi Sicredi;
  TKitPSPSicoob Sicoob;
  TKitPSPPagSeguro PagSeguro;
  TKitPSPBradesco Bradesco;
  TKitPSPInter Inter;
  TKitPSPMercadoPago MercadoPago;

  // The driver of that name (compared without case and accents); nullptr for an unknown name.
  TKitPSP* Driver(const QString& nome);
  // Fills the named driver from the settings and links it to the component; raises EKitPSPException
  // "PSP não suportado: <name>" for an unknown name. The credentials given are set only when they
  // changed, so a token already held stays valid.
  TKitPSP& Escolhe(TKitPixCD& pix, const TKitPSPConfiguracao& c);
};

} // namespace kit::pix
