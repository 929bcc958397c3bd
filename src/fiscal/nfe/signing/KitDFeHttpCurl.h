#pragma once
// The HTTP object over libcurl: the facade's certificate as client certificate, its TLS version, time-out,
// proxy and CA file; the server is always verified.
#include "fiscal/nfe/signing/KitDFeSSL.h"

namespace kit {

class TDFeHttpCurl : public TDFeSSLHttpClass {
public:
  using TDFeSSLHttpClass::TDFeSSLHttpClass;

  QString GetLastErrorDesc() override { return lastError_; }
  void Execute() override;
  void Abortar() override { cancelar_ = true; }

private:
  QString lastError_;
  std::atomic<bool> cancelar_{false};
};

} // namespace kit
