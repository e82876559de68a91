/*
 * Draws the program's start-up, greeting, menu and exit decorations through the smooth and fine
 * printers, which write with a delay between signs. Margins and indents come from the active
 * screen profile plus an offset that by_mode picks for each screen mode.
 * display_startup_styled_finery briefly narrows cfg->molk_workmods to one style so print_quote
 * sees only that style, and restores it afterwards.
 */
#include "app/welcome.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "base/bilingual.h"
#include "base/colors.h"
#include "base/embedded.h"
#include "base/fine_printer.h"
#include "base/output.h"
#include "base/prompts.h"
#include "app/quotes.h"

namespace {

// Returns a for screen mode 1, b for mode 2, and c for any other mode. For example, by_mode(cfg,
// -13, -1, -1) gives -13 in mode 1.
int by_mode(const molk_config* cfg, int a, int b, int c) { return scm(cfg) == 1 ? a : scm(cfg) == 2 ? b : c; }

// Byte length of the active profile's header indent, narrowed to int16_t for the pr_args margins.
int16_t header_len(const molk_config* cfg) { return static_cast<int16_t>(std::strlen(active_profile(cfg).header_indent)); }

// True when the digit appears anywhere in the work-mode text, in any position.
bool has_mode(const molk_config* cfg, char digit) { return std::strchr(cfg->molk_workmods, digit) != nullptr; }

// A negative count gives no blanks, so a title wider than its width never turns into a huge
// size_t.
own_text blanks(int n) { return own_text::blanks(n > 0 ? static_cast<size_t>(n) : 0); }

// Centres title for width (leading blanks as the information headers have them).
formatted centred(own_text title, int width) {
  // Half of what the title leaves of the width, less one. For example, width 32 and a 10-sign
  // title give (32-10)/2-1 = 10 blanks.
  int pad = (width - signs_in_multibyte_s(title)) / 2 - 1;
  formatted out;
  out += blanks(pad);
  out += title;
  return out;
}

formatted underline(own_text mark, own_text title, int width) {
  // Uses the same pad as centred and repeats the mark once per sign, so the rule sits under a
  // title centred at the same width.
  int pad = (width - signs_in_multibyte_s(title)) / 2 - 1;
  return blanks(pad) + repeated(mark, signs_in_multibyte_s(title));
}

// These fixed drawings are passed as the single argument of a "%s" format, so nothing in them is
// read as a format.
constexpr own_text kDarkFigure =
    C_BOLD_MAGENTA "         -" C_RED "=" C_BOLD_MAGENTA "-\n" C_RED "          |\n" C_BOLD_MAGENTA
    "          |\n" C_RED "          '\n" C_MAGENTA "|" C_RED "--" C_MAGENTA "--" C_BOLD_MAGENTA "---" C_RED
    "› " C_BOLD_RED "·" C_RED " ‹" C_BOLD_MAGENTA "---" C_MAGENTA "--" C_RED "--" C_MAGENTA "|\n" C_RED
    "          .\n          |\n" C_BOLD_MAGENTA "          |\n" C_BOLD_MAGENTA "         -" C_RED "=" C_BOLD_MAGENTA
    "-\n" C_RESET "\n";

constexpr own_text kLightFigure =
    C_BOLD_BLUE "          .\n         |" C_RED "'" C_BOLD_BLUE "|\n    . . .!" C_RED "'" C_BOLD_BLUE
    "!. . . \n  ˙-_-_-. " C_BOLD_YELLOW "+" C_BOLD_BLUE " .-_-_-˙\n         |" C_RED "." C_BOLD_BLUE "| \n         |" C_RED
    "." C_BOLD_BLUE "|\n         |" C_RED "." C_BOLD_BLUE "|\n         |" C_RED "." C_BOLD_BLUE "|\n          '\n";

constexpr own_text kLightExitFigure =
    "\n" C_RED "            +   +        " C_MAGENTA "+   " C_BOLD_MAGENTA "+    \n" C_MAGENTA "         +          +          " C_YELLOW
    "+  \n" C_YELLOW "         +                     " C_BOLD_MAGENTA "+  \n" C_BOLD_MAGENTA "          +                   " C_BOLD_GREEN
    "+   \n" C_BOLD_GREEN "            +               " C_GREEN "+     \n" C_GREEN "               +         " C_BOLD_YELLOW
    "+        \n" C_BOLD_YELLOW "                 +     " C_GREEN "+          \n" C_GREEN "                    +             \n" C_RESET
    "                                  \n";

}  // namespace

void molk_ascii_photo(molk_config* cfg) {
  // Mode 1 gets the narrow picture and every other mode the wide one.
  const composed drawing = embedded_text(scm(cfg) == 1 ? "picture_startup_narrow" : "picture_startup_wide");
  const screen_profile& p = active_profile(cfg);
  smooth_print_by_width_2(nullptr, 0, p.header_indent, p.main_width + 1, 0.009f, "%s%s%s",
                          own_text(C_GREEN "\n\n"), drawing, own_text("\n\n"));
}

void display_welcome_message(molk_config* cfg) { the_first_welcome(cfg); }

void the_first_welcome(molk_config* cfg) {
  const own_text version = C_BOLD_GREEN MOLK_VERSION;
  // Both the version line and its rule are centred at width 32.
  const formatted version_line = centred(version, 32);
  const formatted rule = underline("—", version, 32);
  const screen_profile& p = active_profile(cfg);

  pr_args a;
  pr_args_init(&a);
  a.width = static_cast<int16_t>(p.main_width + 1);
  a.delay = 0.009f;
  // The margin grows with the header indent. For example, a 4-byte indent in mode 1 gives
  // 4+17+7-13 = 15, and 27 in other modes.
  a.margin = static_cast<int16_t>(header_len(cfg) + 17 + 7 + by_mode(cfg, -13, -1, -1));
  const formatted text = molk_strf(C_BOLD_MAGENTA "             %s\n\n" C_BLUE " %s   \n %s   \n\n\n",
                                     pick(cfg, " Т О Р П ", "M O L K"), rule, version_line);
  molk_fine_printer(nullptr, &a, "%s", text);

  // Only the margin is reset, so this second block keeps the width and delay of the first.
  a.margin = static_cast<int16_t>(header_len(cfg) + 17 + 7 + by_mode(cfg, -9, 7, 7));
  molk_fine_printer(nullptr, &a,
                    C_BLUE "\n-----------------\n" C_GREEN "\n    %s    \n" C_BLUE "\n-----------------\n",
                    pick(cfg, " привет! ", "hi there!"));
  init_fine_slow_loading(cfg);
  console_write("\n");
  molk_sleep(700000);
}

void init_fine_slow_loading(molk_config* cfg) {
  console_write("\n");
  const screen_profile& p = active_profile(cfg);
  pr_args a;
  pr_args_init(&a);
  // Uses its own pr_args with a far longer delay than the greeting's 0.009, so the stars appear
  // one by one.
  a.margin = static_cast<int16_t>(header_len(cfg) + 17 + 7 + by_mode(cfg, -7, 9, 9));
  a.width = static_cast<int16_t>(p.main_width + 1);
  a.delay = 45.0f;
  molk_fine_printer(nullptr, &a,
                    C_BOLD_MAGENTA "*  " C_BOLD_RED "*  " C_BOLD_YELLOW "*  " C_BOLD_GREEN "*  " C_BOLD_BLUE "* " C_RESET
                                   "\n\n");
}

void display_startup_styled_finery(molk_config* cfg) {
  // A copy of the work modes: each digit test below reads this copy, so narrowing the live field
  // cannot hide a later style.
  char saved[sizeof cfg->molk_workmods];
  std::memcpy(saved, cfg->molk_workmods, sizeof saved);
  own_text closing = "";
  bool shown = false;
  if (std::strchr(saved, '4')) {
    print_molk_menu_dark_finery(cfg);
    // The live field holds only "1" plus the style digit while print_quote runs, and is bounded by
    // the field's size.
    std::snprintf(cfg->molk_workmods, sizeof cfg->molk_workmods, "14");
    console_write(C_RED);
    print_quote("styled", "", cfg);
    std::memcpy(cfg->molk_workmods, saved, sizeof saved);
    // The closing colour ends up as that of the last style shown, with 6 taking precedence over 5
    // and 5 over 4.
    closing = C_RED;
    shown = true;
  }
  if (std::strchr(saved, '5')) {
    print_molk_menu_light_finery(cfg);
    std::snprintf(cfg->molk_workmods, sizeof cfg->molk_workmods, "15");
    console_write("\n");
    print_quote("styled", "", cfg);
    std::memcpy(cfg->molk_workmods, saved, sizeof saved);
    closing = C_GREEN;
    shown = true;
  }
  if (std::strchr(saved, '6')) {
    // Style 6 has no figure; it prints only blank lines before its quotation.
    std::snprintf(cfg->molk_workmods, sizeof cfg->molk_workmods, "16");
    console_write("\n\n\n");
    console_write("\n");
    print_quote("styled", "", cfg);
    std::memcpy(cfg->molk_workmods, saved, sizeof saved);
    closing = C_BOLD_MAGENTA;
    shown = true;
  }
  // With no style digit, the closing strip and the wait for Enter are skipped, and only the reset
  // and newlines are written.
  if (shown) {
    console_write("\n\n");
    smooth_print(blanks(by_mode(cfg, 19, 30, 32)), 0.369f);
    console_write(active_profile(cfg).decor_indent);
    console_write(closing);
    console_write("___" C_GREEN);
    smooth_print(blanks(by_mode(cfg, 19, 32, 35)), 0.369f);
    console_write(C_RESET " ");
    input_wait_enter();
  }
  console_write(C_RESET "\n\n\n");
}

void print_molk_menu_dark_finery(molk_config* cfg) {
  console_write("\n\n\n\n");
  // Both menu figures are printed at width 128, indented 13, 32 or 52 blanks by mode.
  smooth_print_by_width_2(nullptr, 0, blanks(by_mode(cfg, 13, 32, 52)), 128, 0.009f, "%s", kDarkFigure);
}

void print_molk_menu_light_finery(molk_config* cfg) {
  console_write("\n\n");
  smooth_print_by_width_2(nullptr, 0, blanks(by_mode(cfg, 13, 32, 52)), 128, 0.009f, "%s", kLightFigure);
}

void display_menu_styled_finery(molk_config* cfg) {
  // The light figure is drawn before the dark one here, the reverse of the start-up order.
  if (has_mode(cfg, '5')) print_molk_menu_light_finery(cfg);
  if (has_mode(cfg, '4')) print_molk_menu_dark_finery(cfg);
}

void display_endover_styled_finery(molk_config* cfg) {
  // One indent serves both exit figures.
  const own_text indent = blanks(by_mode(cfg, 5, 33, 42));
  if (has_mode(cfg, '5'))
    smooth_print_by_width_2(nullptr, 0, indent, 128, 0.025f, "%s", kLightExitFigure);
  if (has_mode(cfg, '4')) {
    formatted face;
    face += C_RED;
    // The embedded face is wrapped in red and a reset, then padded with 37 blanks.
    face += embedded_text("picture_exit_face");
    face += C_RESET;
    face += blanks(37);
    face += "\n";
    smooth_print_by_width_2(nullptr, 0, indent, 128, 0.025f, "%s", face);
  }
  console_write("\n\n");
}
