// Composes time portraits in planes 6, 1 and 2 with every side ("put-all") in
// the wide layout, writes each to /dev/null as command '55' prints it, and
// reports portraits per second. The records are filled beforehand (one per day
// of a year, with a time of day), so only composing and writing are timed.
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "bench_folder.h"
#include "numerology/calendaric_name.h"
#include "portraits/cipher_fill.h"
#include "portraits/planes/express.h"
#include "portraits/portrait_record.h"
#include "portraits/side_table.h"
#include "shell/buffers.h"
#include "shell/config.h"
#include "shell/molk_time.h"

namespace {

constexpr int kRecords = 365;
constexpr int kRounds = 20;

// Planes 6, 1 and 2, every side, as the portrait constructor draws them.
void compose(const time_portrait& tp, out_buf& out) {
  for (const portrait_side& s : portrait_side_table()) {
    if (s.plane != 6 && s.plane != 1 && s.plane != 2) continue;
    if (s.short_initials_first) short_initials(tp, molk_c0, out);
    if (s.compose)
      s.compose(tp, molk_c0, out);
    else
      out.append(s.message);
  }
}

}  // namespace

int main() {
  std::filesystem::path dir = bench_program_folder();
  std::tm now{};
  now.tm_year = 2026 - 1900;
  now.tm_mon = 11;
  now.tm_mday = 12;
  molk_time_fix(now, 7);
  set_field(molk_c0.portrait_planes, "0612");
  set_field(molk_c0.portrait_sides, "put-all");

  std::vector<std::unique_ptr<time_portrait>> records;
  for (int i = 0; i < kRecords; ++i) {
    char typed[64];
    std::snprintf(typed, sizeof typed, "%02d:%02d/%02d.%02d.19%02d person", 1 + i % 59, 1 + i % 23, 1 + i % 28,
                  1 + i % 12, 30 + i % 70);
    chronomark cm{};
    if (parse_calendaric_name(typed, &cm, &molk_c0) <= 0) continue;
    records.push_back(new_time_portrait(cm, &molk_c0));
    fill_time_portrait(records.back().get(), &molk_c0);
  }

  std::FILE* sink = std::fopen("/dev/null", "wb");
  size_t bytes = 0;
  long portraits = 0;
  const auto t0 = std::chrono::steady_clock::now();
  for (int round = 0; round < kRounds; ++round)
    for (const auto& tp : records) {
      global_buf.clear();
      compose(*tp, global_buf);
      if (sink) std::fwrite(global_buf.text.data(), 1, global_buf.len(), sink);
      bytes += global_buf.len();
      ++portraits;
    }
  const auto t1 = std::chrono::steady_clock::now();
  global_buf.clear();
  if (sink) std::fclose(sink);
  const double s = std::chrono::duration<double>(t1 - t0).count();
  std::fprintf(stderr,
               "portrait_compose_bench: %ld portraits, planes 6 1 2, put-all, wide: %.3f s = %.0f portraits/s "
               "(%.1f KB a portrait)\n",
               portraits, s, portraits / s, portraits ? bytes / 1024.0 / portraits : 0.0);
  std::filesystem::remove_all(dir);
  return 0;
}
