#pragma once
// Santander: consumer key and secret, a token answer that must name the configured client, charges
// always created under a txid of the client's choice, and the bank's own forms in its sandbox.
#include "pix/KitPixCD.h"

namespace kit::pix {

class TKitPSPSantander : public TKitPSPCertificate {
public:
  TKitPSPSantander();

  QString ConsumerKey() const { return ClientID(); }
  void SetConsumerKey(const QString& v) { SetClientID(v); }
  QString ConsumerSecret() const { return ClientSecret(); }
  void SetConsumerSecret(const QString& v) { SetClientSecret(v); }

  QString URLProducaoSantander = QStringLiteral("https://trust-pix.santander.com.br");
  QString URLPreProducaoSantander = QStringLiteral("https://trust-pix-h.santander.com.br");
  QString URLSandboxSantander = QStringLiteral("https://pix.santander.com.br");

  void Autenticar() override;
  QString ObterURLAmbientePadrao(TKitPixCDAmbiente ambiente) override;
  void ConfigurarParametrosURL(const QString& metodo, const QString& endPoint) override;
  bool UsaPFX() const override;

private:
  TKitPixCDAmbiente Ambiente() const;
  void AoAcessar(const QString& endPoint, QString& url, QString& metodo);
  void AoReceber(const QString& endPoint, const QString& url, const QString& metodo, int& codigo, QByteArray& corpo);
};

} // namespace kit::pix
