#pragma once
// Sicredi: client credentials as a Basic header of the token request, a PEM certificate and key.
#include "pix/KitPixCD.h"

namespace kit::pix {

class TKitPSPSicredi : public TKitPSPCertificate {
public:
  TKitPSPSicredi();
  QString SandboxStatusCode;
  // Kept for the set-up; the driver never asks it (Clear empties it).
  TKitQuandoNecessitarCredencial QuandoNecessitarCredenciais;
  QString URLProducaoSicredi = QStringLiteral("https://api-pix.sicredi.com.br");
  QString URLHomologacaoSicredi = QStringLiteral("https://api-pix-h.sicredi.com.br");

  void Clear() override;
  void Autenticar() override;
  QString ObterURLAmbientePadrao(TKitPixCDAmbiente ambiente) override;
  void ConfigurarParametrosURL(const QString& metodo, const QString& endPoint) override;
};

} // namespace kit::pix
