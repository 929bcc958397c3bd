#pragma once
// The process's time zone set to another while the object lives, and put back as it was.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <ctime>
#include <stdexcept>
#include <string>

namespace bvtest {

class Fuso final {
public:
  explicit Fuso(const char* tz) : antigo_(qgetenv("TZ")), tinha_(qEnvironmentVariableIsSet("TZ"))
  {
    if (!QFile::exists(QStringLiteral("/usr/share/zoneinfo/") + QString::fromLatin1(tz)))
      throw std::runtime_error("tzdata is needed: no zone " + std::string(tz));
    qputenv("TZ", tz);
    tzset();
  }
  ~Fuso()
  {
    if (tinha_)
      qputenv("TZ", antigo_);
    else
      qunsetenv("TZ");
    tzset();
  }
  Fuso(const Fuso&) = delete;
  Fuso& operator=(const Fuso&) = delete;

private:
  QByteArray antigo_;
  bool tinha_;
};

} // namespace bvtest
