#pragma once
// The provider drivers of every PIX provider, and how the PIX settings are written into any of them.
#include "pix/KitPIXPSPBancoDoBrasil.h"
#include "pix/KitPIXPSPBradesco.h"
#include "pix/KitPIXPSPInter.h"
#include "pix/KitPIXPSPItau.h"
#include "pix/KitPIXPSPMercadoPago.h"
#include "pix/KitPIXPSPPagSeguro.h"
#include "pix/KitPIXPSPSantander.h"
#include "pix/KitPIXPSPSicoob.h"
#include "pix/KitPIXPSPSicredi.h"
#include "pix/KitPIXProvedores.h"

namespace kit::pix {

// What the PIX settings give a driver. The file paths are full paths; a named file that is missing or
// unreadable is refused with its path when the driver first needs it; an empty one is not set.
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
  bool ComSegredo = true; // the provider takes the client secret (Sicoob and Mercado Pago do not)
  bool PFX = false;       // its client certificate is a PFX; otherwise the PEM pair
};

// Writes the settings into a driver of any provider: the key (an invalid one raises "Chave Inválida:
// ..."), the client id, the secret when the provider takes one, its certificate files (the PFX and its
// password, or the PEM pair), and the settings of the provider's own kind (Banco do Brasil's developer
// key, Santander's consumer pair, the client's own unless given, Mercado Pago's access token). A
// credential or file is set only when it changed, so a token already held stays valid; an empty file
// name is not set.
void ConfiguraPSP(TKitPSP& psp, const TKitPSPConfiguracao& c);

} // namespace kit::pix
