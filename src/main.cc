// Entry point of molk and molk-plain.
#include "shell/colors.h"
#include "shell/output.h"
#include "shell/platform.h"

int main() {
  platform_unbuffer_std_streams();
  platform_set_locale();
  console_write(C_CYAN "molk" C_RESET "\n");
  return 0;
}
