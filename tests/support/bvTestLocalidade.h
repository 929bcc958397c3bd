#pragma once
// A Brazilian numeric locale for the calling thread while it lives, built once per test binary with
// localedef in the binary's temporary folder (the machine need not have it installed).
#include "support/bvTestDb.h"

#include <QDir>
#include <QProcess>

#include <gtest/gtest.h>

#include <cstdlib>
#include <locale.h>
#include <stdexcept>

namespace bvtest {

class LocalidadeBrasileira final {
public:
  LocalidadeBrasileira()
  {
    static const QString pasta = Gera();
    setenv("LOCPATH", pasta.toLocal8Bit().constData(), 1);
    br_ = newlocale(LC_NUMERIC_MASK, "pt_BR.UTF-8", locale_t(nullptr));
    unsetenv("LOCPATH");
    if (!br_) throw std::runtime_error("pt_BR.UTF-8 could not be loaded");
    antes_ = uselocale(br_);
  }
  ~LocalidadeBrasileira()
  {
    uselocale(antes_);
    freelocale(br_);
  }
  LocalidadeBrasileira(const LocalidadeBrasileira&) = delete;
  LocalidadeBrasileira& operator=(const LocalidadeBrasileira&) = delete;

private:
  static QString Gera()
  {
    const QString pasta = TempDir() + QStringLiteral("/localidades");
    if (!QDir().mkpath(pasta)) throw std::runtime_error("no folder for the locale");
    QProcess gera;
    gera.start(QStringLiteral("localedef"),
               {QStringLiteral("-i"), QStringLiteral("pt_BR"), QStringLiteral("-f"), QStringLiteral("UTF-8"),
                pasta + QStringLiteral("/pt_BR.UTF-8")});
    if (!gera.waitForFinished(-1) || gera.exitCode() != 0)
      throw std::runtime_error("localedef: " + gera.readAllStandardError().toStdString());
    return pasta;
  }

  locale_t br_ = nullptr;
  locale_t antes_ = nullptr;
};

} // namespace bvtest
