/*
 * Sets up the UI test binary's start, choosing a QApplication through a support macro.
 */
#include <QApplication>

#include "support/bvTestMain.h"

namespace test_main {

BVTEST_USE_QAPPLICATION();

} // namespace test_main
