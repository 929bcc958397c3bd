#pragma once
#include "fiscal/nfe/model/KitXmlWriter.h"
#include "support/bvTestPrint.h"

#include <ostream>

// The smallest concrete writer: the base options and an empty build.
class TTestWriter : public kit::TKitXmlWriter {
public:
  bool GerarXml() override { return true; }

protected:
  std::unique_ptr<kit::TKitXmlWriterOptions> CreateOptions() override
  {
    return std::make_unique<kit::TKitXmlWriterOptions>();
  }
};

// An alert line of the default template.
inline QString Alerta(const QString& id, const QString& tag, const QString& descr, const QString& msg)
{
  return QStringLiteral("TAG: ID:%1/%2(%3) - %4.").arg(id, tag, descr, msg);
}

