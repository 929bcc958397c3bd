#pragma once
// The main window's first showing without the NFC-e start checks and the contingency, which are the till
// tests' (a CFOP the checks refuse ends the program); its other steps are the till's own.
#include "till/uPrincipalRegras.h"

namespace bvtest {

class PassosSemNFCe final : public TPassosAbertura {
public:
  void VerificaAmbienteNFCe() override {}
  void VerificaSaidaContingencia() override {}
  void VerificaCFOPAliquotas() override {}
  void VerificaCertificadoDigital() override {}
  void EntrarContingenciaPDV() override {}
};

} // namespace bvtest
