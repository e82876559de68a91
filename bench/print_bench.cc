// Prints 10 MB of composed, coloured text through the wrapping printer to the
// console (run with stdout on /dev/null) at delay 0 and reports MB/s.
#include <chrono>
#include <cstdio>
#include <string>

#include "shell/colors.h"
#include "shell/output.h"

int main() {
  std::string block;
  while (block.size() < 10'000'000)
    block += C_GREEN "слово" C_RESET " word " C_BOLD_CYAN "(я.1|в.1)--'цветы'" C_RESET " и ещё немного текста\n";
  auto t0 = std::chrono::steady_clock::now();
  smooth_print_by_width_2(nullptr, 0, "   ", 92, 0.0f, "%s", block);
  auto t1 = std::chrono::steady_clock::now();
  double s = std::chrono::duration<double>(t1 - t0).count();
  std::fprintf(stderr, "print_bench: %.1f MB in %.3f s = %.1f MB/s\n", block.size() / 1e6, s, block.size() / 1e6 / s);
  return 0;
}
