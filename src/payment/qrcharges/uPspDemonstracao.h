#pragma once
// The provider of the demo shop ("PSP Demonstração"): a PSP that speaks the Central Bank's PIX API at the
// address pix.ini beside the program names ([PSP Demonstração] Url, UrlToken, ArquivoCA and, optionally,
// ChavePublica: a PEM file with the key of its locations, else their key set is used), its token by OAuth2
// client credentials, its TLS certificate checked against ArquivoCA. scripts/run.sh writes that file for
// the PSP stand-in it starts.
#include "pix/KitPixCD.h"

#include <memory>

class TKitPSPDemonstracao final : public kit::pix::TKitPSPCertificate {
public:
  QString UrlBase, UrlToken;
  QString ObterURLAmbientePadrao(kit::pix::TKitPixCDAmbiente) override { return UrlBase; }
  void Autenticar() override;
};

// The driver set up from pix.ini in Pasta; raises when the file does not name the PSP's address.
std::unique_ptr<kit::pix::TKitPSP> CriaPspDemonstracao(const QString& Pasta);
