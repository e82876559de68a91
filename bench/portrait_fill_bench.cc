// Fills the cipher part of 100,000 time portraits of consecutive days, each in
// a fresh record as command '55' makes them, and reports portraits per second,
// with the simple trines set (the default) and with all 120 trines. Then fills
// 1,000 whole portraits (cipher and speech) with the embedded word sets 1, 3, 4
// and 6 as the four portrait dictionaries, loaded once.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "bench_dicts.h"
#include "bench_folder.h"

#include "numerology/calendar.h"
#include "numerology/calendaric_name.h"
#include "portraits/cipher_fill.h"
#include "portraits/portrait_record.h"
#include "base/config.h"
#include "words/portrait_dicts.h"

namespace {

constexpr int kPortraits = 100'000;

// Next day of the Gregorian calendar.
void next_day(long long* y, long long* m, long long* d) {
  if (++*d <= days_in_month(gregorian_calendar, *m, *y)) return;
  *d = 1;
  if (++*m <= 12) return;
  *m = 1;
  ++*y;
}

// Writes a value 0..99 as two digits.
void two_digits(char (&field)[3], long long v) {
  field[0] = static_cast<char>('0' + v / 10 % 10);
  field[1] = static_cast<char>('0' + v % 10);
  field[2] = 0;
}

// The time mark "minute:hour/day.month.year" of one day, as the parser leaves it.
chronomark day_mark(long long y, long long m, long long d, int n) {
  chronomark cm{};
  set_field(cm.year_text, std::to_string(y));
  two_digits(cm.month_text, m);
  two_digits(cm.day_text, d);
  two_digits(cm.hour_text, 1 + n % 23);
  two_digits(cm.prima_text, 1 + n % 59);
  set_field(cm.name, "bench");
  cm.last_part_text = cm.msec_text;
  cm.precision = 5;
  return cm;
}

constexpr int kWholePortraits = 1'000;

// Writes the embedded sets 1, 3, 4 and 6 as portrait dictionaries 1 to 4 and loads them.
void load_embedded_sets() {
  write_embedded_portrait_dicts();
  quietly([] { upload_portrait_dicts(&molk_c0); });
}

// Whole portraits of consecutive days, cipher and speech, with the dictionaries loaded once.
double run_whole(int trines_flag, long long* checksum) {
  molk_c0.portrait_trines_set__flag = trines_flag;
  long long y = 1990, m = 3, d = 5;
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < kWholePortraits; ++i) {
    auto tp = new_time_portrait(day_mark(y, m, d, i), &molk_c0);
    fill_time_portrait(tp.get(), &molk_c0);
    *checksum += static_cast<long long>(tp->inns[1].chosen_words[0].size() + tp->trines.back().chosen[2].words[2].size());
    next_day(&y, &m, &d);
  }
  const auto t1 = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(t1 - t0).count();
}

double run(int trines_flag, long long* checksum) {
  molk_c0.portrait_trines_set__flag = trines_flag;
  long long y = 1800, m = 1, d = 1;
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < kPortraits; ++i) {
    auto tp = new_time_portrait(day_mark(y, m, d, i), &molk_c0);
    fill_cipher_pass(tp.get(), &molk_c0);
    *checksum += tp->inns[9].total_with_charges + (tp->trines.empty() ? 0 : tp->trines.back().force);
    next_day(&y, &m, &d);
  }
  const auto t1 = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(t1 - t0).count();
}

}  // namespace

int main() {
  const std::filesystem::path folder = bench_program_folder();
  long long checksum = 0;
  const double simple = run(1, &checksum);
  const double all = run(2, &checksum);
  std::fprintf(stderr, "portrait_fill_bench: %d cipher fills, simple trines: %.3f s = %.0f portraits/s\n", kPortraits,
               simple, kPortraits / simple);
  std::fprintf(stderr, "portrait_fill_bench: %d cipher fills, all 120 trines: %.3f s = %.0f portraits/s (checksum %lld)\n",
               kPortraits, all, kPortraits / all, checksum);

  load_embedded_sets();
  for (int i = 1; i <= 4; ++i)
    if (molk_c0.portrait_dict_alphabets[i] == 0) std::fprintf(stderr, "portrait_fill_bench: dictionary %d did not load\n", i);
  long long words = 0;
  const double whole = run_whole(1, &words);
  const double whole_all = run_whole(2, &words);
  std::fprintf(stderr, "portrait_fill_bench: %d whole portraits (sets 1, 3, 4, 6), simple trines: %.3f s = %.0f portraits/s\n",
               kWholePortraits, whole, kWholePortraits / whole);
  std::fprintf(stderr, "portrait_fill_bench: %d whole portraits (sets 1, 3, 4, 6), all 120 trines: %.3f s = %.0f portraits/s (checksum %lld)\n",
               kWholePortraits, whole_all, kWholePortraits / whole_all, words);
  std::filesystem::remove_all(folder);
  return 0;
}
