/*
 * Builds the table of PIX providers, pairing each name with a factory for its driver, finds an
 * entry by name, and writes one settings record into a driver of whatever kind. The kind is found
 * by dynamic_cast, so a caller can hold just the base type. No state is kept here: each call
 * builds a new table, and each factory call hands over ownership of a new driver.
 */
#include "pix/KitPIXPSPs.h"

namespace kit::pix {

void ConfiguraPSP(TKitPSP& psp, const TKitPSPConfiguracao& c)
{
  psp.SetChavePIX(c.ChavePix);
  auto* santander = dynamic_cast<TKitPSPSantander*>(&psp);
  auto* mercadoPago = dynamic_cast<TKitPSPMercadoPago*>(&psp);
  // Santander's client pair is its consumer pair; Mercado Pago takes its access token alone.
  if (!mercadoPago) {
    const QString id = santander ? c.ConsumerKey : c.ClientId;
    if (psp.ClientID() != id) psp.SetClientID(id);
    const QString segredo = santander ? c.ConsumerSecret : c.ClientSecret;
    // Santander gets its secret even when ComSegredo is false; for the others, false leaves the
    // driver's present secret as it is.
    if ((c.ComSegredo || santander) && psp.ClientSecret() != segredo) psp.SetClientSecret(segredo);
  }
  if (auto* cert = dynamic_cast<TKitPSPCertificate*>(&psp)) {
    if (c.PFX) {
      if (!c.ArquivoPFX.trimmed().isEmpty()) {
        if (cert->ArquivoPFX() != c.ArquivoPFX.trimmed()) cert->SetArquivoPFX(c.ArquivoPFX);
        // Reached only with a named PFX: a name of blanks trims to empty and leaves both file and
        // password untouched.
        cert->SetSenhaPFX(c.SenhaPFX);
      }
    } else {
      if (!c.ArquivoChavePrivada.trimmed().isEmpty() && cert->ArquivoChavePrivada() != c.ArquivoChavePrivada.trimmed())
        cert->SetArquivoChavePrivada(c.ArquivoChavePrivada);
      if (!c.ArquivoCertificado.trimmed().isEmpty() && cert->ArquivoCertificado() != c.ArquivoCertificado.trimmed())
        cert->SetArquivoCertificado(c.ArquivoCertificado);
    }
  }
  if (auto* bb = dynamic_cast<TKitPSPBancoDoBrasil*>(&psp)) bb->DeveloperApplicationKey = c.DeveloperApplicationKey;
  if (mercadoPago && mercadoPago->AccessToken() != c.AccessToken) mercadoPago->SetAccessToken(c.AccessToken);
}

namespace {
template <class P>
std::function<std::unique_ptr<TKitPSP>()> Cria()
{
  return [] { return std::unique_ptr<TKitPSP>(std::make_unique<P>()); };
}
} // namespace

std::vector<TKitPSPProvedor> ProvedoresPSP()
{
  return {
      // The till speaks the bank's API version 2.
      {QStringLiteral("Banco do Brasil"),
       [] {
         // The version belongs to the concrete driver, so it is set before the pointer becomes a
         // base one.
         auto bb = std::make_unique<TKitPSPBancoDoBrasil>();
         bb->BBAPIVersao = TKitBBAPIVersao::apiVersao2;
         return std::unique_ptr<TKitPSP>(std::move(bb));
       },
       true, true},
      {QStringLiteral("Itaú"), Cria<TKitPSPItau>(), true, false},
      {QStringLiteral("Santander"), Cria<TKitPSPSantander>(), false, true},
      {QStringLiteral("Sicredi"), Cria<TKitPSPSicredi>(), true, false},
      {QStringLiteral("Sicoob"), Cria<TKitPSPSicoob>(), false, false},
      {QStringLiteral("PagSeguro"), Cria<TKitPSPPagSeguro>(), true, false},
      {QStringLiteral("Bradesco"), Cria<TKitPSPBradesco>(), true, true},
      {QStringLiteral("Inter"), Cria<TKitPSPInter>(), true, false},
      {QStringLiteral("Mercado Pago"), Cria<TKitPSPMercadoPago>(), false, false},
  };
}

// The result points into the caller's vector, so that vector must outlive it and stay unmodified.
// Names must match exactly, case and accents included; otherwise the result is null.
const TKitPSPProvedor* ProvedorPSP(const std::vector<TKitPSPProvedor>& Provedores, const QString& Nome)
{
  for (const TKitPSPProvedor& p : Provedores)
    if (p.Nome == Nome) return &p;
  return nullptr;
}

} // namespace kit::pix
