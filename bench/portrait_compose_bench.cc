// Composes time portraits in planes 6, 1 and 2 with every side ("put-all") in
// the wide layout through the portrait constructor, prints each as command '55'
// does with standard output on /dev/null, and reports portraits per second.
// The records are filled beforehand (365 dates with a time of day, words from
// the embedded English nouns as the one portrait dictionary), so only
// composing and printing are timed.
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "bench_folder.h"
#include "numerology/calendaric_name.h"
#include "portraits/cipher_fill.h"
#include "portraits/portrait_constructor.h"
#include "portraits/portrait_record.h"
#include "base/buffers.h"
#include "base/config.h"
#include "base/molk_time.h"
#include "base/output.h"
#include "words/dicts_initializer.h"
#include "words/portrait_dicts.h"
#include "words/word_sets.h"

namespace {

constexpr int kRecords = 365;
constexpr int kRounds = 20;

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
  molk_c0.menu_lang_flag = 1;

  // Everything the program prints goes to /dev/null, the portraits included.
  if (!std::freopen("/dev/null", "w", stdout)) return 1;
  const ddset_record* english = ddset_by_number(3);
  set_field(molk_c0.filename_portrait_dict_1, english->file_name_en);
  dictionarist__def_dict__full_write(std::string(molk_c0.exec_path) + molk_c0.dicts_folder + "/" + english->file_name_en,
                                     ddset_text(english), english->lang_id, &molk_c0);
  set_field(molk_c0.portrait_dicts, "1");
  upload_portrait_dicts(&molk_c0);
  if (molk_c0.portrait_dict_alphabets[1] == 0) std::fprintf(stderr, "portrait_compose_bench: no dictionary loaded\n");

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

  const screen_profile& prof = molk_c0.screen_profiles[molk_c0.screen_mode];
  size_t bytes = 0;
  long portraits = 0;
  const auto t0 = std::chrono::steady_clock::now();
  for (int round = 0; round < kRounds; ++round)
    for (const auto& tp : records) {
      const composed_portrait c = decyph_one_date__portrait_constructor(*tp, molk_c0, kGlobalBufSize);
      smooth_print_by_width_2(nullptr, 0, prof.portrait_indent, prof.portrait_width, 0.0f, "%s", c.text.str());
      bytes += c.text.len();
      ++portraits;
    }
  const auto t1 = std::chrono::steady_clock::now();
  global_buf.clear();
  const double s = std::chrono::duration<double>(t1 - t0).count();
  std::fprintf(stderr,
               "portrait_compose_bench: %ld portraits, planes 6 1 2, put-all, wide: %.3f s = %.0f portraits/s "
               "(%.1f KB a portrait)\n",
               portraits, s, portraits / s, portraits ? bytes / 1024.0 / portraits : 0.0);
  std::filesystem::remove_all(dir);
  return 0;
}
