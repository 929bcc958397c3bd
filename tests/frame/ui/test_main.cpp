#include <QApplication>

#include "frame/ui/bvLigacaoFrameUi.h"
#include "support/bvTestMain.h"

#include <gtest/gtest.h>

namespace test_main {

BVTEST_USE_QAPPLICATION();

namespace {

// The frame's windows wired as the program wires them; a test that empties the hooks wires them again.
class LigacaoFrameUi : public ::testing::Environment {
public:
  void SetUp() override { bv::LigaFrameUi(); }
};
[[maybe_unused]] ::testing::Environment* const ligacao = ::testing::AddGlobalTestEnvironment(new LigacaoFrameUi);

} // namespace

} // namespace test_main
