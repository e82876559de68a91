/*
 * Prints the program's notices and fixed screens. fine_notice_v looks up a layout for the notice
 * kind, with margins and widths per screen mode 1 to 3. It picks the text by interface language
 * and hands it to the fine printer between the layout's opening and closing strings. Fixed screens
 * go through print_fixed, using a per-mode blank indent and a width from the active profile (or
 * from kDarkWidth for the dark warnings). molk_fatal prints its message and ends the process.
 */
#include "base/messages.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/bilingual.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/fine_printer.h"
#include "base/molk_time.h"
#include "base/output.h"
#include "base/prompts.h"
#include "base/stops.h"

namespace {
// Per screen mode 1, 2, 3.
struct by_mode {
  // scm(cfg) of 1, 2 or 3 selects v[0], v[1] or v[2].
  int v[3];
  int operator()(const molk_config* cfg) const { return v[scm(cfg) - 1]; }
};

// One layout of the notice family: margin, width, indent of the first and of later lines, delay
// for the printer, and the strings printed before and after the text.
struct notice_layout {
  by_mode margin;
  by_mode width;  // for fine_notify: subtracted from notify_width
  int16_t first_indent;
  int16_t other_indent;
  float delay;
  // before and after are printed even when no text is chosen, which is all an unknown language
  // gets.
  own_text before;
  own_text after;
};

// The tables are function-local statics; the return after the switch covers values outside the
// enum.
const notice_layout& layout_of(notice_kind k) {
  // In mode 1 a notify notice has margin 1 and width notify_width minus 4, which the test expects
  // to come to 47.
  static const notice_layout notify{{1, 6, 31}, {4, 15, 16}, 0, 2, 0.001f, C_RESET "\n", C_RESET "\n\n"};
  static const notice_layout no_nl{{1, 22, 43}, {79, 79, 79}, 0, 0, 0.009f, "", ""};
  static const notice_layout initlz{{1, 1, 25}, {50, 79, 79}, 0, 2, 0.009f, "", C_RESET "\n"};
  // Service lines start 3 blanks past the margin and continue 6 past it; in mode 3 the first line
  // begins after 25 + 3 blanks.
  static const notice_layout servcz{{1, 1, 25}, {45, 79, 79}, 3, 6, 0.009f, "", C_RESET "\n"};
  switch (k) {
    case notice_kind::notify:
      return notify;
    case notice_kind::notify_no_nl:
      return no_nl;
    case notice_kind::initlz:
      return initlz;
    case notice_kind::servcz:
      return servcz;
  }
  return notify;
}

// Negative counts give no blanks rather than a wrapped size.
own_text blanks(int n) { return own_text::blanks(static_cast<size_t>(n > 0 ? n : 0)); }

// Indents of the fixed messages, modes 1, 2, 3.
constexpr by_mode kEnterIndent{{7, 25, 48}};
constexpr by_mode kReturnIndent{{16, 36, 55}};
constexpr by_mode kFarewellIndent{{6, 34, 72}};
constexpr by_mode kDarkIndent{{8, 36, 74}};
// The dark warnings take this width directly instead of the profile's main_width.
constexpr by_mode kDarkWidth{{43, 74, 111}};

// Fixed screens pass no target and 0 as the first two printer arguments, unlike notices, which
// fill a pr_args.
void print_fixed(own_text indent, int width, float delay, own_text fmt) {
  smooth_print_by_width_2(nullptr, 0, indent, width, delay, fmt);
}

template <class A>
void print_fixed(own_text indent, int width, float delay, own_text fmt, const A& arg) {
  smooth_print_by_width_2(nullptr, 0, indent, width, delay, fmt, arg);
}

}  // namespace

void fine_notice_v(const molk_config* cfg, notice_kind kind, own_text ru, opt_text en,
                   std::span<const pr_arg> args) {
  const notice_layout& l = layout_of(kind);
  console_write(l.before);
  // A language setting other than the two prints the framing alone.
  const bool known = known_language(cfg);
  const opt_text russian(ru);
  // English is chosen only when the language is 1 and an English format was given; otherwise the
  // Russian one is used, including when English was asked for but is absent.
  const opt_text* chosen = !known ? nullptr : yaz(cfg) == 1 && en.given ? &en : &russian;
  if (chosen && chosen->given) {
    pr_args a;
    pr_args_init(&a);
    a.margin = static_cast<int16_t>(l.margin(cfg));
    // Only notify subtracts from the profile's notify_width. The other kinds take their width as
    // an absolute value, for example 79 for notify_no_nl in every mode.
    int width = kind == notice_kind::notify ? active_profile(cfg).notify_width - l.width(cfg) : l.width(cfg);
    a.width = static_cast<int16_t>(width);
    a.first_indent = l.first_indent;
    a.other_indent = l.other_indent;
    a.delay = l.delay;
    molk_fine_printer_v(nullptr, &a, chosen->s, args);
  }
  console_write(l.after);
  // Flushed so the notice is on screen before whatever waits or sleeps next.
  std::fflush(stdout);
}

void fine_press_ENTER(const molk_config* cfg) {
  const own_text ind = blanks(kEnterIndent(cfg));
  const int w = active_profile(cfg).main_width;
  print_fixed(ind, w, 0.0f, "\n");
  print_fixed(ind, w, 0.01f, pick(cfg, {"  [  нажми ENTER и продолжим  ]  ", "  [  press ENTER to continue  ]  "}));
  print_fixed(ind, w, 0.0f, "\n\n");
  // Consumes one input line, or returns at end of input, as the tests show.
  input_wait_enter();
  print_fixed(ind, w, 0.0f, "\n\n");
}

void fine_success(molk_config* cfg) {
  const own_text ind = blanks(kEnterIndent(cfg));
  const int w = active_profile(cfg).main_width;
  print_fixed(ind, w, 0.0f, "\n");
  // The blank line is flushed before the pause so it appears before the banner rather than with
  // it.
  std::fflush(stdout);
  molk_sleep(200000);
  print_fixed(ind, w, 0.01f,
              C_MAGENTA "^ - - - - - - - - - - - - - - - ^ \n%s\n^ - - - - - - - - - - - - - - - ^ " C_RESET
                        "\n\n\n\n",
              pick(cfg, {"^ ------ >  " C_GREEN " УСПЕШНО " C_MAGENTA "  < ------ ^",
                         "^ ------ >  " C_GREEN " SUCCESS " C_MAGENTA "  < ------ ^"}));
}

void fine_command_completion(molk_config* cfg) {
  fine_success(cfg);
  fine_press_ENTER(cfg);
}

// The indent comes from the profile's notice_indent and is repeated after every line break of the
// text.
void fine_wrong_input_msg(molk_config* cfg) {
  print_fixed(active_profile(cfg).notice_indent, active_profile(cfg).main_width, 0.2f,
              pick(cfg, {C_RED "      - - - это бред! пробуй иначе. - - - " C_RESET "\n\n\n",
                         C_RED "      - - - wrong input. try again. - - - " C_RESET "\n\n\n"}));
}

void fine_return_back_msg(molk_config* cfg) {
  const own_text ind = blanks(kReturnIndent(cfg));
  const int w = active_profile(cfg).main_width;
  // The colour opens the second part: after a line end it would earn an indent of its own.
  print_fixed(ind, w, 0.01f, "\n\n");
  print_fixed(ind, w, 0.01f,
              C_YELLOW "%s\n\n" C_CYAN "     ' , '   \n" C_CYAN "      . .   \n" C_CYAN "       '   \n" C_RESET "\n\n",
              pick(cfg, {"> возвращаемся <", "> turning back <"}));
}

// The same index r picks from both arrays, so they must keep the same count and order.
void fine_exitance_pt1(molk_config* cfg) {
  static constexpr own_text kWarnRu[6] = {
      C_RED "гнев человека не творит правды Божией \n\n",
      C_RED "не обманывайтесь, возлюбленные \n\n",
      C_RED "не знаете, что неправедные Царства Божия не наследуют? \n\n",
      C_RED "каждый искушается, увлекаясь и обольщаясь собственною похотью \n\n",
      C_RED "похоть, зачав, - рождает грех, а сделанный грех рождает смерть \n\n",
      C_RED "Господь ненавидит шесть, даже семь вещей \n\n",
  };
  static constexpr own_text kWarnEn[6] = {
      C_RED "man's wrath worketh not the righteousness of God \n\n",
      C_RED "do not err, my beloved brethren \n\n",
      C_RED "Know ye not that the unrighteous shall not inherit the kingdom of God? \n\n",
      C_RED "every man is tempted, when he is drawn away of his own lust, and enticed \n\n",
      C_RED "when lust hath conceived, it bringeth forth sin: sin, when it is finished, bringeth forth death \n\n",
      C_RED "six things doth the LORD hate: yea, seven are an abomination unto him \n\n",
  };
  const own_text ind = blanks(kFarewellIndent(cfg));
  const int w = active_profile(cfg).main_width;
  console_write("\n");
  // Drawn from the shared molk_rand state, so the warning follows whatever seed molk_srand last
  // set.
  const int r = molk_rand() % 6;
  // Dark mode is a '4' anywhere in molk_workmods; "16" gives the friendly line and "4" a warning.
  if (std::string_view(cfg->molk_workmods).find('4') != std::string_view::npos) {
    print_fixed(blanks(kDarkIndent(cfg)), kDarkWidth(cfg), 1.5f, pick(cfg, {kWarnRu[r], kWarnEn[r]}));
  } else {
    print_fixed(ind, w, 1.5f,
                pick(cfg, {C_RESET "   Доброго дня и хорошей ночи, пока ! \n\n",
                           C_RESET " Have a nice day, & a good night, bye ! \n\n"}));
  }
  print_fixed(ind, w, 0.1f,
              C_MAGENTA " ." C_BLUE "---" C_MAGENTA "'" C_BLUE "---" C_MAGENTA "'" C_BLUE "---" C_MAGENTA
                        "'" C_BLUE "---" C_MAGENTA "'" C_BLUE "---" C_MAGENTA "'" C_BLUE "---" C_MAGENTA
                        "'" C_BLUE "---" C_MAGENTA "'" C_BLUE "---" C_MAGENTA "'" C_BLUE "---" C_MAGENTA
                        ". " C_RESET "\n\n");
  molk_sleep(21000);
}

void fine_exitance_pt2(molk_config* cfg, bool saved) {
  const own_text ind = blanks(kFarewellIndent(cfg));
  const int w = active_profile(cfg).main_width;
  // The name goes in as a string_view, so the printer treats it as outside text.
  if (saved)
    print_fixed(ind, w, 0.5f,
                pick(cfg, {C_GREEN "установки сохранены в '" C_BLUE "%s" C_GREEN "'  \n\n",
                           C_GREEN " parameters saved to '" C_BLUE "%s" C_GREEN "' \n\n"}),
                std::string_view(cfg->user_config_name));
  print_fixed(ind, w, 0.0f,
              C_MAGENTA " `" C_MAGENTA " " C_BLUE "-" C_MAGENTA "-" C_BLUE " " C_BLUE "-" C_MAGENTA "-" C_BLUE
                        "-" C_MAGENTA " " C_BLUE "-" C_MAGENTA "-" C_BLUE "-" C_MAGENTA " " C_BLUE "-" C_MAGENTA
                        "-" C_BLUE "-" C_MAGENTA " " C_BLUE "-" C_MAGENTA "-" C_BLUE "-" C_MAGENTA " " C_BLUE
                        "-" C_MAGENTA "-" C_BLUE "-" C_MAGENTA " " C_BLUE "-" C_MAGENTA "-" C_BLUE "-" C_MAGENTA
                        " " C_BLUE "-" C_MAGENTA "-" C_BLUE "-" C_MAGENTA " " C_MAGENTA "-" C_BLUE "-" C_MAGENTA
                        " " C_MAGENTA "` " C_RESET "\n\n\n");
}

void fine_down_arrow(const molk_config* cfg) {
  print_fixed(active_profile(cfg).notice_indent, active_profile(cfg).main_width, 0.02f,
              C_GREEN "                    |\n"
                      "                    |\n"
                      "                  \\ | /\n"
                      "                   \\|/\n" C_RESET);
}

// The message is composed text; it is written after console_end_holding and flushed before
// std::exit ends the process with code.
void molk_fatal(composed message, int code) {
  stop_taking_ends();  // the process ends here, saying why
  console_end_holding();
  console_write(message);
  std::fflush(stdout);
  std::exit(code);
}
