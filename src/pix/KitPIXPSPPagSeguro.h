#pragma once
// PagSeguro: mutual TLS only towards its "secure" hosts, immediate charges always created under a
// txid of the driver's choice, and the account API (payment simulation and onboarding) with TokenPay.
#include "pix/KitPixCD.h"

namespace kit::pix {

class TKitPSPPagSeguro : public TKitPSPCertificate {
public:
  TKitPSPPagSeguro();
  QString TokenPay;

  QString URLSeguraProducao = QStringLiteral("https://secure.api.pagseguro.com");
  QString URLSeguraSandbox = QStringLiteral("https://secure.sandbox.api.pagseguro.com");
  QString URLContaProducao = QStringLiteral("https://api.pagseguro.com");
  QString URLContaSandbox = QStringLiteral("https://sandbox.api.pagseguro.com");

  bool SimularPagamentoPIX(const QString& txid);
  bool SolicitarCredenciais(const QString& nomeAplicacao, QString& clientId, QString& clientSecret);
  bool SolicitarDesafioCertificado(QString& challenge, QString& tokenChallenge);
  bool SolicitarCertificado(const QString& token, const QString& challenge, QString& idCertificado,
                            QByteArray& certificado, QByteArray& chavePrivada);

  void Autenticar() override;
  QString ObterURLAmbientePadrao(TKitPixCDAmbiente ambiente) override;
  void ConfigurarHeaders(const QString& metodo, const QString& url) override;
  void ConfigurarAutenticacao(const QString& metodo, const QString& endPoint) override;
  QString ObterURLAmbienteConta(TKitPixCDAmbiente ambiente) const;

private:
  void ExigeTokenPay(const QString& token) const;
  QByteArray PostaConta(const QString& url, const QString& bearer, const QByteArray& corpo, int sucesso1, int sucesso2);
};

} // namespace kit::pix
