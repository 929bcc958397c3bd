#pragma once
// A pharmacy on the test server: the emitter a pharmacy, one fiscal series, a free till with its
// operator, a seller with a login at the Farmácia Popular service, a programme medicine (with bar code,
// tablets per package and price), two controlled medicines with stock batches, an ordinary product, the
// cash and the ministry's forms of payment; the test's station on the till row (bvTestCaixa.h) with the
// operator logged in; a recording presenter. The service is
// the loopback fake with its test CA, the station tool a stand-in script; arquivo.ini points at both.
// The till's, the payment road's and the pharmacy's routines are wired as the program wires them. Its
// statements and reads go through bvTestConnection.h (bvtest::sql).
#include "support/bvTestCaixa.h"
#include "support/fakes/bvFakeFarmaciaPopular.h"

#include <gtest/gtest.h>

namespace bvtest {

// The fake service and its certificates, one for the binary.
fakes::CertificadosTeste& CertificadosFP();
fakes::FakeFarmaciaPopular& ServicoFP();
// The stand-in of the station tool: writes its arguments, one a line, to <its folder>/dna-args.txt and
// prints the identity the fake expects (with blanks and a line break around it).
QString FerramentaDNA(const QString& pasta);

class AmbienteFarmacia : public Caixa {
protected:
  QString pasta;

  void SetUp() override;
  // A new station, as a new start of the program, on the till row as the database holds it.
  void NovoModulo() { AbreCaixa(); }
  // A sale started on the till with the items given as (codproduto, quantidade); its codvenda.
  int VendaCom(const std::vector<std::pair<int, double>>& itens);
};

} // namespace bvtest
