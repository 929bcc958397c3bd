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

// F6 on a sale finished as an order cancels it through the order route.
TEST(Ligacao, TheTillsOrderCancellationIsConnected)
{
  bv::EsvaziaGanchos();
  bv::app::LigaSubsistemas();
  EXPECT_TRUE(G::CancelaPedido);
  bv::EsvaziaGanchos();
}

} // namespace

} // namespace test_ligacao
