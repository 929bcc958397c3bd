#include "pix/KitPIXPSPs.h"

#include "platform/xml/KitStrings.h"

namespace kit::pix {

const QStringList& PIXNomesPSP()
{
  static const QStringList nomes{"Banco do Brasil", "Itaú", "Santander", "Sicredi", "Sicoob",
                                 "PagSeguro", "Bradesco", "Inter", "Mercado Pago"};
  return nomes;
}

TKitPSPsDoCaixa::TKitPSPsDoCaixa()
{
  BancoDoBrasil.BBAPIVersao = TKitBBAPIVersao::apiVersao2;
}

TKitPSP* TKitPSPsDoCaixa::Driver(const QString& nome)
{
  const QString n = TiraAcentos(nome).trimmed().toLower();
  TKitPSP* drivers[] = {&BancoDoBrasil, &Itau, &Santander, &Sicredi, &Sicoob, &PagSeguro, &Bradesco, &Inter, &MercadoPago};
  for (int i = 0; i < PIXNomesPSP().size(); ++i)
    if (TiraAcentos(PIXNomesPSP()[i]).toLower() == n) return drivers[i];
  return nullptr;
}

TKitPSP& TKitPSPsDoCaixa::Escolhe(TKitPixCD& pix, const TKitPSPConfiguracao& c)
{
  TKitPSP* psp = Driver(c.Psp);
  if (!psp) throw EKitPSPException(QStringLiteral("PSP não suportado: %1").arg(c.Psp));
  if (!c.ChavePix.trimmed().isEmpty()) psp->SetChavePIX(c.ChavePix);
  if (psp == &MercadoPago) {
    if (MercadoPago.AccessToken() != c.AccessToken) MercadoPago.SetAccessToken(c.AccessToken);
  } else if (psp == &Santander) {
    Santander.SetConsumerKey(c.ConsumerKey.isEmpty() ? c.ClientId : c.ConsumerKey);
    Santander.SetConsumerSecret(c.ConsumerSecret.isEmpty() ? c.ClientSecret : c.ConsumerSecret);
  } else {
    psp->SetClientID(c.ClientId);
    if (psp != &Sicoob) psp->SetClientSecret(c.ClientSecret);
  }
  if (auto* cert = dynamic_cast<TKitPSPCertificate*>(psp)) {
    // Banco do Brasil, Santander and Bradesco take the PFX; the others the PEM pair.
    if (psp == &BancoDoBrasil || psp == &Santander || psp == &Bradesco) {
      if (cert->ArquivoPFX() != c.ArquivoPFX.trimmed()) cert->SetArquivoPFX(c.ArquivoPFX);
      cert->SetSenhaPFX(c.SenhaPFX);
    } else {
      if (cert->ArquivoCertificado() != c.ArquivoCertificado.trimmed()) cert->SetArquivoCertificado(c.ArquivoCertificado);
      if (cert->ArquivoChavePrivada() != c.ArquivoChavePrivada.trimmed()) cert->SetArquivoChavePrivada(c.ArquivoChavePrivada);
    }
  }
  if (psp == &BancoDoBrasil) BancoDoBrasil.DeveloperApplicationKey = c.DeveloperApplicationKey;
  pix.SetPSP(psp);
  return *psp;
}

} // namespace kit::pix
