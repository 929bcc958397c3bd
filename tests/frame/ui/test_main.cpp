#include <QApplication>

#include "backoffice/ui/bvLigacaoBackofficeUi.h"
#include "frame/ui/bvLigacaoFrameUi.h"
#include "support/bvTestMain.h"

#include <gtest/gtest.h>

namespace test_main {

BVTEST_USE_QAPPLICATION();

namespace {

// The frame's windows wired as the program wires them, with the customer registration the back office
// shows for the frame; a test that empties the hooks wires them again.
class LigacaoFrameUi : public ::testing::Environment {
public:
  void SetUp() override
  {
    bv::LigaFrameUi();
    bv::LigaBackofficeUi();
  }
};
[[maybe_unused]] ::testing::Environment* const ligacao = ::testing::AddGlobalTestEnvironment(new LigacaoFrameUi);

} // namespace

} // namespace test_main
