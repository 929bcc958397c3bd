#include "bvTestMain.h"
#include "bvTestDb.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
// Constant-initialised, so a factory set from any static initialiser is seen by main().
constinit bvtest::AppFactory g_factory = nullptr;
} // namespace

bool bvtest::SetAppFactory(AppFactory factory)
{
  g_factory = factory;
  return true;
}

int main(int argc, char** argv)
{
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  testing::InitGoogleTest(&argc, argv);

  std::unique_ptr<QCoreApplication> app;
  if (!QCoreApplication::instance())
    app.reset(g_factory ? g_factory(argc, argv) : new QCoreApplication(argc, argv));

  const int rc = RUN_ALL_TESTS();
  bvtest::internal::Cleanup();
  app.reset();
  return rc;
}
