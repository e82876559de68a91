// Prints 10 MB of composed, coloured text through the wrapping printer to the
// console (run with stdout on /dev/null), unbuffered as the program sets it, at delay 0, and `fold -s -w 92` on the
// same bytes (started without a shell); reports the medians of five runs and their ratio.
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench_folder.h"
#include "bench_process.h"
#include "bench_timing.h"
#include "base/colors.h"
#include "base/output.h"
#include "base/platform.h"

int main() {
  platform_unbuffer_std_streams();
  std::string block;
  while (block.size() < 10'000'000)
    block += C_GREEN "слово" C_RESET " word " C_BOLD_CYAN "(я.1|в.1)--'цветы'" C_RESET " и ещё немного текста\n";
  const std::filesystem::path dir = bench_temp_folder();
  const std::string file = (dir / "block.txt").string();
  if (!write_bench_file(file, block)) return 1;
  const double s = median_seconds([] {}, [&] { smooth_print_by_width_2(nullptr, 0, "   ", 92, 0.0f, "%s", block); });
  const double fold = median_process_seconds({{"fold", "-s", "-w", "92", file}, ".", "/dev/null", {}});
  std::filesystem::remove_all(dir);
  std::fprintf(stderr, "print_bench: %.1f MB in %.4f s = %.1f MB/s; fold -s -w 92: %.4f s; ratio to fold %.2f\n",
               block.size() / 1e6, s, block.size() / 1e6 / s, fold, fold > 0 ? s / fold : 0.0);
  return fold > 0 ? 0 : 1;
}
