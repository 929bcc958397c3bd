#pragma once
// Banco do Brasil: the bank's PIX API in its two versions, over a client certificate (required in
// production with version 2), with the developer application key as a query parameter and the software
// house's CNPJ as a header; answers bent to the Central Bank API where the bank differs.
#include "pix/KitPixCD.h"

namespace kit::pix {

enum class TKitBBAPIVersao { apiVersao1, apiVersao2 };

class TKitPSPBancoDoBrasil : public TKitPSPCertificate {
public:
  TKitPSPBancoDoBrasil();

  TKitBBAPIVersao BBAPIVersao = TKitBBAPIVersao::apiVersao1;
  QString DeveloperApplicationKey;

  // The bank's addresses (hosts, without paths).
  QString URLProducaoV1 = QStringLiteral("https://api.bb.com.br");
  QString URLProducaoV2 = QStringLiteral("https://api-pix.bb.com.br");
  QString URLSandboxBB = QStringLiteral("https://api.hm.bb.com.br");
  QString URLTokenProducao = QStringLiteral("https://oauth.bb.com.br");
  QString URLTokenSandbox = QStringLiteral("https://oauth.sandbox.bb.com.br");
  QString ChaveAplicacaoTeste = QStringLiteral("95cad3f03fd9013a9d15005056825665");

  // Asks the homologation environment to pay a copy-and-paste text (a test operation).
  void SimularPagamentoPIX(const QString& pixCopiaECola, int& code, QString& texto);

  void Autenticar() override;
  QString ObterURLAmbientePadrao(TKitPixCDAmbiente ambiente) override;
  void ConfigurarHeaders(const QString& metodo, const QString& url) override;
  void ConfigurarParametrosURL(const QString& metodo, const QString& endPoint) override;
  QString CalcularEndPointPath(const QString& metodo, const QString& endPoint) override;
  void TratarRetornoComErro(int codigo, const QByteArray& corpo, TKitPIXProblema& problema) override;

private:
  TKitPixCDAmbiente Ambiente() const;
  void AoAcessar(const QString& endPoint, QString& url, QString& metodo);
  void AoReceber(const QString& endPoint, const QString& url, const QString& metodo, int& codigo, QByteArray& corpo);
};

} // namespace kit::pix
