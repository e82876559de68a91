// Command '66' over 1,000 days (01.01.2000 to 26.09.2002) with the embedded word
// sets 1, 3, 4 and 6 as the four portrait dictionaries, the default view, planes
// and sides, and the console on /dev/null. Reports portraits per second for the
// whole command (one dictionary load for the range) and for the walk alone with
// the dictionaries already loaded (median of five runs each).
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "bench_dicts.h"
#include "bench_folder.h"
#include "bench_timing.h"
#include "numerology/calendaric_name.h"
#include "base/config.h"
#include "portraits/cmd66.h"
#include "base/prompts.h"
#include "words/portrait_dicts.h"

namespace {

constexpr int kDays = 1'000;
constexpr const char* kRange = "01.01.2000--26.09.2002";

}  // namespace

int main() {
  const std::filesystem::path folder = bench_program_folder();
  molk_c0.log_flag = 0;  // the bench folder has no logs folder
  write_embedded_portrait_dicts();

  const double command =
      median_seconds([] { input_feed(std::string(kRange) + "\nb\n"); },
                     [] { quietly([] { draw_portrait_sequence_command(&molk_c0, [](molk_config*) {}); }); });
  input_use_console();

  auto first = std::make_unique<chronomark>();
  auto last = std::make_unique<chronomark>();
  const std::string range = kRange;
  quietly([&] {
    parse_calendaric_name(range.substr(0, range.find("--")), first.get(), &molk_c0);
    parse_calendaric_name(range.substr(range.find("--") + 2), last.get(), &molk_c0);
    upload_portrait_dicts(&molk_c0);
  });
  for (int i = 1; i <= 4; ++i)
    if (molk_c0.portrait_dict_alphabets[i] == 0) std::fprintf(stderr, "cmd66_bench: dictionary %d did not load\n", i);
  uint64_t names = 0;
  const double walk = median_seconds([] {}, [&] {
    quietly([&] { names = draw_all_clndr_names(*first, *last, 3, &molk_c0); });
  });

  std::fprintf(stderr, "cmd66_bench: view %d, planes '%s', sides '%s'\n", molk_c0.view_flag, molk_c0.portrait_planes,
               molk_c0.portrait_sides);
  std::fprintf(stderr, "cmd66_bench: command '66', %d days with one dictionary load: %.3f s = %.0f portraits/s\n", kDays,
               command, kDays / command);
  std::fprintf(stderr, "cmd66_bench: the walk alone, %llu days: %.3f s = %.0f portraits/s (median of %d)\n",
               static_cast<unsigned long long>(names), walk, static_cast<double>(names) / walk, kBenchRuns);
  std::filesystem::remove_all(folder);
  return 0;
}
