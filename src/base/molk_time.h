// The one source of "now", the processor clock and random numbers. Tests fix
// them here; for the executable, the environment variables MOLK_FAKE_NOW
// ("YYYY-MM-DD HH:MM:SS") and MOLK_FAKE_CLOCK fix them the same way.
#pragma once
#include <cstdint>
#include <ctime>

inline constexpr int kMolkRandMax = 32767;  // rand() range as on the first platform

// Local date and time now (month 0..11 and year-1900, as std::tm has them).
std::tm molk_local_now();
// Seconds since the epoch now.
time_t molk_time_now();
// Processor-clock count.
long molk_clock();
// Seed built from local date, time and clock count (folded decimal digits).
uint32_t seed_ymd_hms();
// Seeds and draws the one random generator (0..kMolkRandMax).
void molk_srand(uint32_t seed);
int molk_rand();

// Test hooks: fix "now" and the clock; clear returns to the system clock.
void molk_time_fix(const std::tm& local, long clock_count);
void molk_time_unfix();
