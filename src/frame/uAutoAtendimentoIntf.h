#pragma once
// What the main data module calls of the self-service kiosk.
#include <functional>

namespace bv::kiosk {

// CancelaAtendimentoPorInatividade of the kiosk: stops the inactivity timer, cancels the open sale and
// dismisses the kiosk windows. The kiosk subsystem sets it at start-up; empty until then.
inline std::function<void()>& CancelaAtendimentoPorInatividade()
{
  static std::function<void()> f;
  return f;
}

} // namespace bv::kiosk
