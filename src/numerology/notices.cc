/*
 * Both notices share one printer, which picks the English format when yaz() returns 1 and the
 * Russian one otherwise.
 */
#include "numerology/notices.h"

#include "shell/colors.h"
#include "shell/config.h"
#include "shell/output.h"

namespace {

void notice(bool own_breaks, std::string_view ru, std::string_view en, std::string_view arg) {
  const std::string_view fmt = yaz() == 1 ? en : ru;
  // Without its own breaks, a notice gets a colour reset and a newline before it and two after.
  if (!own_breaks) console_write(C_RESET "\n");
  smooth_print_by_width_2(nullptr, 0, " ", 47, 0.0f, fmt, arg);
  console_write(own_breaks ? "" : C_RESET "\n\n");
}

}  // namespace

void num_notify(std::string_view ru, std::string_view en, std::string_view arg) { notice(false, ru, en, arg); }

void num_notify_no_nl(std::string_view ru, std::string_view en, std::string_view arg) { notice(true, ru, en, arg); }
