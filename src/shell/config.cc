/*
 * Holds the single global configuration record and derives the interface language and the screen
 * mode from it, clamping the mode so that profile lookups stay within modes 1 to 3.
 * init_molk_screen_sizing_to_default fills the profiles of those modes from a fixed table. Each
 * indent count becomes a run of blanks in a fixed char array, each width is copied as a number,
 * and each frame text is copied with truncation. active_profile goes through scm, so it only ever
 * reads profiles that the init function writes, and it gives their values only after init has run.
 */
#include "shell/config.h"

#include <cstdio>
#include <cstring>

molk_config molk_c0;

// Any flag value other than 1, including unset ones, gives 0.
int yaz() { return molk_c0.menu_lang_flag == 1 ? 1 : 0; }

int scm() {
  int m = molk_c0.screen_mode;
  // Out-of-range modes such as 0 or 4 fall back to 1, so slots 0 and 4 of screen_profiles are
  // never reached through active_profile.
  return m >= 1 && m <= 3 ? m : 1;
}

const screen_profile& active_profile() { return molk_c0.screen_profiles[scm()]; }

namespace {
template <size_t N>
void blanks(char (&field)[N], int n) {
  // Zeroing the whole array first leaves the text terminated for any n. An n of 0 or less gives an
  // empty string, and n is capped at N-1 blanks; for example, N=50 with n=60 gives 49 blanks.
  std::memset(field, 0, N);
  for (int i = 0; i < n && i < static_cast<int>(N) - 1; ++i) field[i] = ' ';
}

template <size_t N>
void text(char (&field)[N], const char* s) {
  // snprintf cuts a longer text to N-1 characters and terminates it.
  std::snprintf(field, N, "%s", s);
}

const char* kNarrowTop =
    ". --- --- --- --- --- --- --- --- --- --- --- --.\n_________________________________________ . . . _\n";
const char* kWideTop =
    " . --- --- --- --- --- --- --- --- --- --- --- --- --- --- --- --- --- --- --- --- --- .\n"
    "________________________________________________________________________________ . . . _\n";
const char* kNarrowBottom =
    "----------------------------------------- ` ` ` -\n. ___ ___ ___ ___ ___ ___ ___ ___ ___ ___ ___ __`\n";
const char* kWideBottom =
    "-------------------------------------------------------------------------------- ` ` ` -\n"
    " . ___ ___ ___ ___ ___ ___ ___ ___ ___ ___ ___ ___ ___ ___ ___ ___ ___ ___ ___ ___ ___ `\n";
}  // namespace

void init_molk_screen_sizing_to_default(molk_config* cfg) {
  struct row {
    int decor, menu, menu_rows, menu_prompt, info_prompt, options, options_prompt, main_width, header,
        command, notice, guide, portrait, portrait_width, notify_width, algo;
    const char* top;
    const char* bottom;
  };
  // Row 0 is zero-filled and the loop never reads it; the other rows give their values in the
  // order of the row fields.
  static const row rows[4] = {
      {},
      {3, 4, 1, 1, 1, 1, 2, 50, 1, 1, 1, 1, 1, 50, 51, 0, kNarrowTop, kNarrowBottom},
      {11, 22, 19, 19, 19, 3, 10, 85, 1, 22, 19, 3, 1, 92, 85, 19, kWideTop, kWideBottom},
      {29, 44, 41, 41, 41, 20, 36, 121, 25, 43, 41, 27, 27, 121, 85, 41, kWideTop, kWideBottom},
  };
  // Only modes 1 to 3 are written, so profiles 0 and 4 keep whatever they held before.
  for (int m = 1; m <= 3; ++m) {
    const row& r = rows[m];
    screen_profile& p = cfg->screen_profiles[m];
    blanks(p.decor_indent, r.decor);
    blanks(p.menu_indent, r.menu);
    blanks(p.menu_rows_indent, r.menu_rows);
    blanks(p.menu_prompt_indent, r.menu_prompt);
    blanks(p.info_prompt_indent, r.info_prompt);
    blanks(p.options_indent, r.options);
    blanks(p.options_prompt_indent, r.options_prompt);
    p.main_width = r.main_width;
    blanks(p.header_indent, r.header);
    blanks(p.command_indent, r.command);
    blanks(p.notice_indent, r.notice);
    blanks(p.guide_indent, r.guide);
    blanks(p.portrait_indent, r.portrait);
    p.portrait_width = r.portrait_width;
    text(p.frame_top, r.top);
    text(p.frame_bottom, r.bottom);
    p.notify_width = r.notify_width;
    blanks(p.algo_indent, r.algo);
  }
}
