#include "base/molk_time.h"

#include <cstdio>
#include <cstdlib>

#include "base/platform.h"

namespace {
struct time_state {
  bool checked_env = false;
  bool fixed = false;
  std::tm local{};
  long clock_count = 0;
};
time_state g_time;
uint32_t g_rand_state = 1;

void check_env() {
  if (g_time.checked_env) return;
  g_time.checked_env = true;
  const char* now = std::getenv("MOLK_FAKE_NOW");
  if (!now) return;
  std::tm t{};
  if (std::sscanf(now, "%d-%d-%d %d:%d:%d", &t.tm_year, &t.tm_mon, &t.tm_mday, &t.tm_hour, &t.tm_min,
                  &t.tm_sec) != 6)
    return;
  t.tm_year -= 1900;
  t.tm_mon -= 1;
  t.tm_isdst = -1;
  std::tm norm = t;
  mktime(&norm);  // fills the weekday and the day of the year
  long clk = 0;
  if (const char* c = std::getenv("MOLK_FAKE_CLOCK")) clk = std::strtol(c, nullptr, 10);
  molk_time_fix(norm, clk);
}
}  // namespace

std::tm molk_local_now() {
  check_env();
  if (g_time.fixed) return g_time.local;
  return platform_local_time(platform_time_now());
}

time_t molk_time_now() {
  check_env();
  if (g_time.fixed) {
    std::tm t = g_time.local;
    return mktime(&t);
  }
  return platform_time_now();
}

long molk_clock() {
  check_env();
  return g_time.fixed ? g_time.clock_count : platform_clock();
}

namespace {
// n followed by the decimal digits of magnitude, at least min_digits of them.
uint32_t fold_digits(uint32_t n, unsigned long long magnitude, int min_digits) {
  char digits[24];
  int k = 0;
  do {
    digits[k++] = static_cast<char>(magnitude % 10);
    magnitude /= 10;
  } while (magnitude > 0);
  while (k < min_digits) digits[k++] = 0;
  while (k > 0) n = n * 10u + static_cast<uint32_t>(digits[--k]);
  return n;
}

// n followed by the digits printf's "%0<width>d" writes for v (its sign skipped).
uint32_t fold_int(uint32_t n, long long v, int width) {
  if (v < 0) return fold_digits(n, 0ull - static_cast<unsigned long long>(v), width - 1);
  return fold_digits(n, static_cast<unsigned long long>(v), width);
}
}  // namespace

uint32_t seed_ymd_hms() {
  // The digits of "%d%02d%02d%02d%02d%02d%02u" of the date, time and clock, folded;
  // made without printf, as it is drawn many times for each portrait.
  const std::tm t = molk_local_now();
  uint32_t n = fold_int(0, static_cast<long long>(t.tm_year) + 1900, 1);
  for (int part : {t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec}) n = fold_int(n, part, 2);
  return fold_digits(n, static_cast<unsigned>(molk_clock() % 100), 2);
}

void molk_srand(uint32_t seed) { g_rand_state = seed; }

int molk_rand() {
  g_rand_state = g_rand_state * 214013u + 2531011u;
  return static_cast<int>((g_rand_state >> 16) & 0x7fff);
}

void molk_time_fix(const std::tm& local, long clock_count) {
  g_time.checked_env = true;
  g_time.fixed = true;
  g_time.local = local;
  g_time.clock_count = clock_count;
}

void molk_time_unfix() {
  g_time.checked_env = true;
  g_time.fixed = false;
}
