// What the program start connects.
#include "app/uLigacao.h"
#include "platform/rtl/bvGancho.h"
#include "support/bvTestBanco.h"
#include "till/bvGanchosPDV.h"

#include <gtest/gtest.h>

namespace test_ligacao {

namespace {

namespace G = bv::pdv::ganchos;
using namespace bvtest::banco;

// F6's voiding at SEFAZ is the program's own.
TEST(Ligacao, TheTillsVoidingIsConnected)
{
  bv::EsvaziaGanchos();
  bv::app::LigaSubsistemas();
  EXPECT_TRUE(G::InutilizaVenda);
  bv::EsvaziaGanchos();
}

} // namespace

} // namespace test_ligacao
