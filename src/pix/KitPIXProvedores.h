#pragma once
// The providers a shop's PIX settings can name, without their drivers' headers (kit::pix::ProvedoresPSP
// is in KitPIXPSPs.cpp).
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace kit::pix {

class TKitPSP;

// One provider the PIX settings can name (configuracaopix.psp, compared whole and case-sensitive): how its
// driver is made and which credentials it takes.
struct TKitPSPProvedor {
  QString Nome;
  std::function<std::unique_ptr<TKitPSP>()> Cria; // empty: no driver for it in this program
  bool ClientSecret =
      true;         // takes the client secret (Santander takes its consumer pair, Sicoob the id alone)
  bool PFX = false; // a PFX file and its password; otherwise a PEM certificate and key
};

// The drivers of this component, in the order the name is compared.
std::vector<TKitPSPProvedor> ProvedoresPSP();
// The provider of that name in the list, or nullptr.
const TKitPSPProvedor* ProvedorPSP(const std::vector<TKitPSPProvedor>& Provedores, const QString& Nome);

} // namespace kit::pix
