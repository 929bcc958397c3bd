#pragma once
// main() of every test binary (from bv_testsupport): sets QT_QPA_PLATFORM=offscreen unless it is already
// set, initialises GoogleTest, creates a QCoreApplication (when no Q*Application exists yet), runs every
// test, then drops the test databases and the temporary folder (bvTestDb.h).
//
// A binary whose tests need widgets links Qt6::Widgets and puts, in one of its .cpp files:
//
//   #include <QApplication>
//   #include "bvTestMain.h"
//   BVTEST_USE_QAPPLICATION();
//
// which makes main() create a QApplication instead.
#include <QCoreApplication>

namespace bvtest {

using AppFactory = QCoreApplication* (*)(int& argc, char** argv);

// Replaces the QCoreApplication that main() creates; meant for static initialisers. Returns true.
bool SetAppFactory(AppFactory factory);

} // namespace bvtest

#define BVTEST_USE_QAPPLICATION()                                                                            \
  [[maybe_unused]] static const bool bvtestUsesQApplication_ = ::bvtest::SetAppFactory(                      \
      [](int& argc, char** argv) -> QCoreApplication* { return new QApplication(argc, argv); })
