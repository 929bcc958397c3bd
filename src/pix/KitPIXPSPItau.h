#pragma once
// Itaú: its own token form, the charge API and the Pix Automático API on two bases, correlation and
// API-key headers, and the request and renewal of the client certificate it needs.
#include "pix/KitPixCD.h"

#include <functional>

namespace kit::pix {

class TKitPSPItau : public TKitPSPCertificate {
public:
  TKitPSPItau();

  QString xCorrelationID;
  QString SandboxStatusCode;
  // Asked for the private key (PEM) when neither a key file nor a key in memory is given.
  TKitQuandoNecessitarCredencial QuandoNecessitarCredenciais;

  QString URLSegurancaProducao = QStringLiteral("https://sts.itau.com.br");
  QString URLApiProducao = QStringLiteral("https://secure.api.itau");
  QString URLSandboxPortal = QStringLiteral("https://devportal.itau.com.br");
  QString URLPixAutomaticoProducao = QStringLiteral("https://pix-automatico.api.itau");
  QString URLPixAutomaticoHomologacao = QStringLiteral("https://pix-automatico.hom.api.itau");

  // A PKCS#10 request in PEM, signed with SHA-512 by the private key.
  QString GerarCertificadoCSR();
  // Sends a new request; the issued certificate (the answer body).
  QString SolicitarCertificado(const QString& tokenTemporario);
  QString RenovarCertificado();

  void Autenticar() override;
  QString ObterURLAmbientePadrao(TKitPixCDAmbiente ambiente) override;
  void ConfigurarHeaders(const QString& metodo, const QString& url) override;
  void ConfigurarParametrosURL(const QString& metodo, const QString& endPoint) override;
  QString CalcularURLEndPoint(const QString& metodo, const QString& endPoint) override;
  bool UsaCertificado() const override;
  bool UsaChavePrivada() const override;

private:
  TKitPixCDAmbiente Ambiente() const;
  QString EnviaCsr(const QString& url, const QString& token, bool renovacao);
  QString urlAtual_;
};

} // namespace kit::pix
