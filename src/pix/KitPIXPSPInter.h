#pragma once
// Inter: client credentials and scopes in the token form, a PEM certificate and key on every request.
#include "pix/KitPixCD.h"

namespace kit::pix {

class TKitPSPInter : public TKitPSPCertificate {
public:
  TKitPSPInter() { NomeComponente = QStringLiteral("Inter"); }
  QString URLProducaoInter = QStringLiteral("https://cdpj.partners.bancointer.com.br");
  QString URLSandboxInter = QStringLiteral("https://cdpj-sandbox.partners.uatinter.co");

  void Autenticar() override;
  QString ObterURLAmbientePadrao(TKitPixCDAmbiente ambiente) override;
};

} // namespace kit::pix
