#include <QApplication>
#include <QDir>
#include <QFile>

#include "support/bvTestDb.h"
#include "support/bvTestMain.h"

namespace test_main {

// The till's windows on the till's ordinary screen, 1366x768, also offscreen (whose own screen is 800x600):
// a window sized to the screen, or kept within it, is measured as the operator sees it.
[[maybe_unused]] static const bool usaTelaDoCaixa = bvtest::SetAppFactory([](int& argc, char** argv) -> QCoreApplication* {
  if (qgetenv("QT_QPA_PLATFORM") == "offscreen") {
    const QString arquivo = QDir(bvtest::TempDir()).filePath(QStringLiteral("tela-caixa.json"));
    QFile f(arquivo);
    if (f.open(QIODevice::WriteOnly))
      f.write(R"({"screens": [{"name": "caixa", "x": 0, "y": 0, "width": 1366, "height": 768, "logicalDpi": 96,
                 "logicalBaseDpi": 96, "dpr": 1}]})");
    f.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + arquivo.toLocal8Bit());
  }
  return new QApplication(argc, argv);
});

} // namespace test_main
