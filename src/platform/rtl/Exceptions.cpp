#include "platform/rtl/Exceptions.h"

namespace bv {

QString ExceptionMessage(const std::exception& e)
{
  if (auto* b = dynamic_cast<const Exception*>(&e)) return b->Message();
  return QString::fromUtf8(e.what());
}

} // namespace bv
