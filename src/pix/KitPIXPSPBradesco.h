#pragma once
// Bradesco: two API generations, the recurrence endpoints on a second host, a PFX on every request.
#include "pix/KitPixCD.h"

namespace kit::pix {

enum class TKitBradescoAPIVersao { braVersao1, braVersao2 };

class TKitPSPBradesco : public TKitPSPCertificate {
public:
  TKitPSPBradesco();
  TKitBradescoAPIVersao APIVersao = TKitBradescoAPIVersao::braVersao1;

  QString URLApiQRCode = QStringLiteral("https://qrpix.bradesco.com.br");
  QString URLApiPix = QStringLiteral("https://openapi.bradesco.com.br");
  QString URLHomologacaoQRCode = QStringLiteral("https://qrpix-h.bradesco.com.br");
  QString URLHomologacaoPix = QStringLiteral("https://openapisandbox.prebanco.com.br");
  QString URLSandboxV2 = QStringLiteral("https://openapisandbox.bradesco.com.br");

  void Autenticar() override;
  QString ObterURLAmbientePadrao(TKitPixCDAmbiente ambiente) override;
  QString CalcularURLEndPoint(const QString& metodo, const QString& endPoint) override;
  QString ObterURLAutenticacao(TKitPixCDAmbiente ambiente) const;
  QString ObterURLAmbienteRecorrencia(TKitPixCDAmbiente ambiente) const;

private:
  // The recurrence host for the recurrence endpoints, else the API base (a custom address included).
  QString ObterURLBaseEndPoint(const QString& metodo, const QString& endPoint);
};

} // namespace kit::pix
