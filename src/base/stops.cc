#include "base/stops.h"

#include <exception>

#include "base/output.h"
#include "base/platform.h"

namespace {
struct stop_state {
  bool taken = false;  // thrown once, or no longer to be thrown
  int deferred = 0;    // stop_deferred alive
};
stop_state g_stops;
}  // namespace

void take_stop_if_asked() {
  const int signal = platform_stop_noted();
  if (signal == 0 || g_stops.taken || g_stops.deferred > 0 || console_held() || std::uncaught_exceptions() > 0)
    return;
  g_stops.taken = true;
  throw stop_asked{signal};
}

bool stop_noted() { return platform_stop_noted() != 0; }

void stop_taking_ends() { g_stops.taken = true; }

stop_deferred::stop_deferred() { ++g_stops.deferred; }

stop_deferred::~stop_deferred() { --g_stops.deferred; }
