#include "base/stops.h"

#include <exception>

#include "base/output.h"
#include "base/platform.h"

namespace {
struct stop_state {
  bool taken = false;  // thrown once, or the exit path has begun
};
stop_state g_stops;
}  // namespace

void stop_point(console_look look) {
  // A console closed while nothing is printed is found here too.
  const int signal = platform_console_looked_at(look == console_look::now);
  if (signal == 0 || g_stops.taken || console_held() || std::uncaught_exceptions() > 0) return;
  g_stops.taken = true;
  throw stop_asked{signal};
}

bool stop_noted() { return platform_stop_noted() != 0; }

void stop_taking_ends() { g_stops.taken = true; }
