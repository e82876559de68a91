// A stop asked from outside (Ctrl+C, a closed terminal, SIGTERM): the platform
// notes its signal, and the program takes it at its next console output or input
// by throwing stop_asked, which the entry catches to leave through its exit path
// as on "0" (settings saved, the finish logged). A stop is taken once, and never
// where leaving would cut something short: while console output is held (a file
// lock is held then), while another exception unwinds, or while a stop_deferred
// lives (a destructor that prints holds one).
#pragma once

// What taking a stop throws: the signal that asked for it.
struct stop_asked {
  int signal;
};

// Throws stop_asked when a stop is noted and may be taken here.
void take_stop_if_asked();
// True once a stop was noted, taken or not: the console readers then report the
// end of input, so that nothing waits where the stop could not be taken.
bool stop_noted();
// From here on no stop is taken: the exit path runs to its end.
void stop_taking_ends();

// While one lives, a stop is not taken here.
class stop_deferred {
 public:
  stop_deferred();
  ~stop_deferred();
  stop_deferred(const stop_deferred&) = delete;
  stop_deferred& operator=(const stop_deferred&) = delete;
};
