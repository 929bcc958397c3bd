#pragma once
// The till's windows on the till's ordinary screen, 1366x768, also offscreen (whose own screen is 800x600):
// a window sized to the screen, or kept within it, is measured as the operator sees it. Another platform
// than plain offscreen is left as it is. In one .cpp file of the binary, in place of
// BVTEST_USE_QAPPLICATION():
//
//   BVTEST_USE_QAPPLICATION_TELA_CAIXA();
#include <QApplication>
#include <QDir>
#include <QFile>

#include "support/bvTestDb.h"
#include "support/bvTestMain.h"

namespace bvtest {

inline QCoreApplication* AplicacaoNaTelaDoCaixa(int& argc, char** argv)
{
  if (qgetenv("QT_QPA_PLATFORM") == "offscreen") {
    const QString arquivo = QDir(TempDir()).filePath(QStringLiteral("tela-caixa.json"));
    QFile f(arquivo);
    if (f.open(QIODevice::WriteOnly))
      f.write(R"({"screens": [{"name": "caixa", "x": 0, "y": 0, "width": 1366, "height": 768, "logicalDpi": 96,
                 "logicalBaseDpi": 96, "dpr": 1}]})");
    f.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + arquivo.toLocal8Bit());
  }
  return new QApplication(argc, argv);
}

} // namespace bvtest

#define BVTEST_USE_QAPPLICATION_TELA_CAIXA()                                                                 \
  [[maybe_unused]] static const bool bvtestUsesQApplication_ = ::bvtest::SetAppFactory(&::bvtest::AplicacaoNaTelaDoCaixa)
