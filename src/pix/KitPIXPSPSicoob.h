#pragma once
// Sicoob: the client id as a header on every request and no client secret; a given token outside
// production; "brcode" in the bank's charge answers.
#include "pix/KitPixCD.h"

namespace kit::pix {

class TKitPSPSicoob : public TKitPSPCertificate {
public:
  TKitPSPSicoob();
  QString TokenSandbox;
  QString SandboxStatusCode;
  // Kept for the set-up; the driver never asks it (Clear empties it).
  TKitQuandoNecessitarCredencial QuandoNecessitarCredenciais;
  QString URLProducaoSicoob = QStringLiteral("https://api.sicoob.com.br");
  QString URLAutenticacaoSicoob = QStringLiteral("https://auth.sicoob.com.br");
  QString URLSandboxSicoob = QStringLiteral("https://sandbox.sicoob.com.br");

  void Clear() override;
  void Autenticar() override;
  QString ObterURLAmbientePadrao(TKitPixCDAmbiente ambiente) override;
  void ConfigurarHeaders(const QString& metodo, const QString& url) override;
  void ConfigurarParametrosURL(const QString& metodo, const QString& endPoint) override;
};

} // namespace kit::pix
