/*
 * Prints bilingual configuration notices through the fine printer, choosing the text by interface
 * language and the layout by screen mode. Each public function packs its arguments into a local
 * array, builds a layout and hands both to print_notice, which writes a prefix, the formatted text
 * and a suffix in that order. The start-up layout takes its margin and width from fixed per-mode
 * tables. The notify layout takes its width from the active profile's notify_width, so it depends
 * on the profiles having been initialised.
 */
#include "shell/config_msgs.h"

#include "shell/colors.h"
#include "shell/config.h"
#include "shell/fine_printer.h"

namespace {
// English is chosen only when the language is English and the English text is non-empty; otherwise
// the Russian text is used.
std::string_view pick(std::string_view ru, std::string_view en) { return yaz() == 1 && !en.empty() ? en : ru; }

void print_notice(const pr_args& layout, std::string_view before, std::string_view after, std::string_view format,
                  std::span<const pr_arg> args) {
  // The layout is copied because the printer takes a non-const pointer, which leaves the caller's
  // value unchanged.
  pr_args a = layout;
  console_write(before);
  molk_fine_printer_v(nullptr, &a, format, args);
  console_write(after);
}

pr_args initlz_layout() {
  static const int16_t margin[4] = {1, 1, 1, 25};
  static const int16_t width[4] = {50, 50, 79, 79};
  pr_args a;
  pr_args_init(&a);
  // scm returns 1 to 3, so entry 0 of these tables is never read.
  a.margin = margin[scm()];
  a.width = width[scm()];
  a.first_indent = 0;
  a.other_indent = 2;
  a.delay = 0.009f;
  return a;
}

pr_args notify_layout() {
  static const int16_t margin[4] = {1, 1, 6, 31};
  static const int16_t less[4] = {4, 4, 15, 16};
  pr_args a;
  pr_args_init(&a);
  a.margin = margin[scm()];
  // The width is the profile width less a per-mode amount; with the default profiles, mode 1 gives
  // 51-4=47 and mode 2 gives 85-15=70.
  a.width = static_cast<int16_t>(active_profile().notify_width - less[scm()]);
  a.first_indent = 0;
  a.other_indent = 2;
  a.delay = 0.001f;
  return a;
}
}  // namespace

void cfg_initlz(std::string_view ru, std::string_view en, const pr_arg& arg) {
  const pr_arg args[1] = {arg};
  print_notice(initlz_layout(), "", C_RESET "\n", pick(ru, en), args);
}

void cfg_initlz(std::string_view ru, std::string_view en, const pr_arg& a1, const pr_arg& a2) {
  const pr_arg args[2] = {a1, a2};
  print_notice(initlz_layout(), "", C_RESET "\n", pick(ru, en), args);
}

void cfg_notify(std::string_view ru, std::string_view en, const pr_arg& arg) {
  const pr_arg args[1] = {arg};
  // Notify notices start on a fresh line after a colour reset and end with a blank line, unlike
  // start-up notices.
  print_notice(notify_layout(), C_RESET "\n", C_RESET "\n\n", pick(ru, en), args);
}

void cfg_notify2(std::string_view ru, std::string_view en, const pr_arg& a1, const pr_arg& a2) {
  const pr_arg args[2] = {a1, a2};
  print_notice(notify_layout(), C_RESET "\n", C_RESET "\n\n", pick(ru, en), args);
}
