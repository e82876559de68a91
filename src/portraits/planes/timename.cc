// The time-name plane: its header and footer, and the symbolisation view
// ("tnm-1") with its picture, cap, body and names block.
#include "base/bilingual.h"
#include "portraits/planes/timename.h"

#include <algorithm>
#include <cstring>

#include "numerology/alphabet.h"
#include "numerology/signs.h"
#include "portraits/planes/express.h"
#include "portraits/planes/inns.h"
#include "portraits/portrait_record.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/output.h"

namespace {

constexpr own_text kBlankRun = "                                                                             ";
constexpr own_text kHyphenRun = "--------------------------------------------------";
// run_of cuts its signs from the tail of a run, so each run must be at least as long as the
// longest run length asked of it; these checks tie both runs to the blank and hyphen lengths the
// time-name views use.
static_assert(kBlankRun.size() >= kTnmWordsBlankRun && kBlankRun.size() >= kTnmCapBlankRun);
static_assert(kHyphenRun.size() >= kTnmNameRuleRun && kHyphenRun.size() >= kTnmPartRuleRun);

// n signs of a run, at most run_len; all run_len of them for n below 0. The run is
// of one sign, so its tail serves.
own_text run_of(own_text run, int n, int run_len) {
  const size_t len = static_cast<size_t>(run_len);
  // n is clamped to 0..run_len, and a negative n gives the whole run_len. With run_len 20, n of 5
  // gives the last 5 signs, n of 30 gives 20, and n of -1 (as blanks(h - 1) gives when h is 0)
  // gives all 20.
  const size_t want = n < 0 || static_cast<size_t>(n) > len ? len : static_cast<size_t>(n);
  return run.past(run.size() - want);
}

// The narrow picture. Its lines switch colour inside the line and it ends with blank lines, so the
// cap starts on a fresh line.
constexpr own_text kPictureNarrow =
    C_BLUE "     .        \n"
    "   \\ | /                           ,       _ .\n"
    " '-.,~,.-'       ,-,-.          .  -+-     ,`- \n"
    "-== ~@~ ==-  " C_YELLOW "." C_BLUE "  /(. +.\\  " C_YELLOW "." C_BLUE "  `_*,`   '   ,     ,\n"
    " .-'`~`'-.      \\ o. */     '  `'     x    , * \n"
    "   / | \\         `-`-'               `      ' \n"
    C_BLUE "     '                           \n"
    "\n"
    C_CYAN "      -_:|/.   .+|:_-    " C_BLUE " -_;|:.    .\\|:_+\n"
    C_CYAN "        `'`     `'`   " C_GREEN ".  " C_BLUE "    `'`      `'`   \n"
    C_CYAN "        `        `       " C_BLUE "    `          `   \n"
    "\n";

constexpr own_text kPictureWide =
    C_BLUE "             .            \n"
    "           \\ | /                                         ,          _ .    \n"
    "         '-.,~,.-'              ,-,-.               .    -+-        ,`-    \n"
    "        -== ~@~ ==-      " C_YELLOW "." C_BLUE "     /(. +.\\    " C_YELLOW "." C_BLUE
    "     `_*,`      '   ,         ,   \n"
    "         .-'`~`'-.             \\ o. */          '  `'         x       , * '  \n"
    "           / | \\                `-`-'                        `         '     \n"
    C_BLUE "             '                               \n"
    "\n"
    C_CYAN "                   -_:|/.   .+|:_-         " C_BLUE "    -_;|:.    .\\|:_+\n"
    C_CYAN "                     `'`     `'`        " C_GREEN ".  " C_BLUE "       `'`      `'`   \n"
    C_CYAN "                     `        `            " C_BLUE "       `          `   \n"
    "\n"
    "\n";

std::string_view name_digits(const time_portrait& tp) {
  // Bounded by the field size, so a digits field that fills its array without a NUL is still read
  // only up to its end.
  return std::string_view(tp.mark.time_name_digits, strnlen(tp.mark.time_name_digits, sizeof tp.mark.time_name_digits));
}

// Index of the tritrix apex: the first row whose successor is empty; -1 for an empty tritrix.
int apex_row(const vremen_record& v) {
  // A NUL in the first cell of row 0 marks a tritrix with no rows.
  if (v.tritrix[0][0] == 0) return -1;
  int r = 0;
  while (r + 1 < kTritrixRows && v.tritrix[r + 1][0] != 0) ++r;
  return r;
}

std::string_view row_text(const vremen_record& v, int r) {
  return std::string_view(v.tritrix[r], strnlen(v.tritrix[r], kTritrixRows));
}

composed first_row_word(const vremen_record& v, int r) {
  // Rows past the word table get an empty word, so the wide body prints '' for them.
  return r >= 0 && static_cast<size_t>(r) < v.row_words.size() ? composed(v.row_words[r][0]) : composed("");
}

// The two key letters of the interface language's alphabet.
struct key_letters {
  std::string_view first;
  std::string_view second;
};

key_letters key_letters_of(const molk_config& cfg, int lang) {
  // Language 1 takes alphabet 2, and any other language takes alphabet 1.
  const int n = lang == 1 ? 2 : 1;
  const alphabet_record* a = alphabet_of(&cfg, n);
  // Without that alphabet both key letters are empty views, and the names block prints the key
  // positions as nothing.
  if (!a) return {};
  return {std::string_view(a->subj_key, strnlen(a->subj_key, sizeof a->subj_key)),
          std::string_view(a->obj_key, strnlen(a->obj_key, sizeof a->obj_key))};
}

// A part of the time mark is shown when its value is above 0.
bool part_shown(const vrem_record& v, int i) { return v.part_values[i] > 0; }

std::string_view part_text(const vrem_record& v, int i) {
  return std::string_view(v.part_texts[i], strnlen(v.part_texts[i], sizeof v.part_texts[i]));
}

// Writes two entries in the same pattern, the time-name word and the krone word. Each entry is the
// subjective key letter with a sign, the objective key letter with a sign, then the random word.
void names_block(formatted& dst, const time_portrait& tp, const molk_config& cfg, const tnm_layout& l) {
  const vremen_record& v = tp.vremen;
  const key_letters k = key_letters_of(cfg, l.lang);
  // A one-digit time-name has no row sign; a missing sign writes nothing, never a NUL or -48.
  const formatted s = sign_str(v.row_signs[0]);
  // The first entry is indented 44 blanks on wide screens, and the krone entry only 9. Both are
  // indented 13 on narrow screens.
  const formatted lead = C_MAGENTA + formatted().append_blanks(l.narrow ? 13 : 44) + "` ";
  const formatted lead2 = C_MAGENTA + formatted().append_blanks(l.narrow ? 13 : 9) + "` ";
  if (!l.narrow) dst += "\n";
  dst += lead + C_BLUE + pick(l.lang, "имя времени", "name of time-name") + "\n";
  dst += lead + "—————————\n";
  dst += lead + molk_strf(C_BLUE "(%s." C_YELLOW "%s" C_BLUE "|%s." C_BOLD_BLUE "%s" C_BLUE ")-'" C_GREEN "%s" C_BLUE "'\n",
                          k.first, s, k.second, sign_str_of(v.objective_sign), v.random_name_word);
  dst += "\n";
  dst += lead2 + C_BLUE + pick(l.lang, "имя кроны времени", "name of krone of time-name") + "\n";
  dst += lead2 + "—————————\n";
  dst += lead2 + molk_strf(C_BLUE "(%s." C_BOLD_RED "%s" C_BLUE "|%s." C_BOLD_GREEN "%s" C_BLUE ")-'" C_GREEN "%s" C_BLUE
                                  "'\n",
                           k.first, sign_str_of(v.krone_subjective_sign), k.second,
                           sign_str_of(v.krone_objective_sign), v.random_krone_word);
}

}  // namespace

tnm_layout tnm_layout_of(const molk_config& cfg) {
  tnm_layout l;
  // Any screen mode other than 2 or 3 is treated as narrow mode 1, so the profile lookup only ever
  // uses index 1, 2 or 3.
  const int mode = cfg.screen_mode == 2 || cfg.screen_mode == 3 ? cfg.screen_mode : 1;
  l.narrow = mode == 1;
  l.lang = yaz(&cfg);
  l.zi = cfg.zi_flag == 1;
  l.notify_width = cfg.screen_profiles[mode].notify_width;
  // A profile with no positive notify width falls back to 51 on narrow screens and 85 on wide
  // ones.
  if (l.notify_width <= 0) l.notify_width = l.narrow ? 51 : 85;
  return l;
}

own_text tnm_blanks(int n, int run_len) { return run_of(kBlankRun, n, run_len); }
own_text tnm_hyphens(int n, int run_len) { return run_of(kHyphenRun, n, run_len); }

void constr___vremen__header(formatted& dst, composed title, int breaks, const tnm_layout& l) {
  constr___inns__hi_border(dst, title, breaks, l.narrow);
}

void constr___vremen__footer(formatted& dst, int breaks, const tnm_layout& l) {
  constr___inns__lo_border(dst, breaks, l.narrow);
}

void print_constr___vremen__risunok(formatted& dst, const tnm_layout& l) {
  dst += l.narrow ? kPictureNarrow : kPictureWide;
}

void prtrt_constr___vremen__shapka(formatted& dst, const time_portrait& tp, const tnm_layout& l) {
  const vrem_record& v = tp.vrem;
  const std::string_view digits = name_digits(tp);
  const int L = static_cast<int>(digits.size());
  formatted name;
  // Each 0 digit becomes kZiSign when the zi sign is on. Otherwise it stays "0".
  create_zistr_from_zerostr(name, digits, l.zi ? kZiSign : own_text("0"));
  int k = 0;
  formatted parts, rules;
  // Only parts with a value above 0 are shown, and k counts them. Each part writes "(text)." and
  // its rule writes "-", a hyphen per byte of text, then "- ". For text "12" that is "(12)." over
  // "---- ", five signs each, so every rule sits under its part.
  for (int i = 0; i < kTimeMarkParts; ++i) {
    if (!part_shown(v, i)) continue;
    ++k;
    const std::string_view t = part_text(v, i);
    parts += C_BLUE "(" C_RESET + molk_strf("%s", t) + C_BLUE ")" C_YELLOW ".";
    rules += "-";
    rules += tnm_hyphens(static_cast<int>(t.size()), kTnmPartRuleRun);
    rules += "- ";
  }
  const auto blanks = [](int n) { return formatted() + tnm_blanks(n, kTnmCapBlankRun); };
  if (!l.narrow) {
    // The marks under the parts are indented two blanks per shown part, and the name is centred by
    // half its length. With k 3 and 10 digits, a is 8 and h is 6.
    const int a = 2 + 2 * k;
    const int h = (L + 2) / 2;
    // The backspace steps back over the last part's "." so the blanks after it overwrite that dot
    // on a console.
    dst += "    " + parts + C_RED "\b   --- " C_BOLD_YELLOW ": " C_CYAN +
           own_text(pick(l.lang, "времь, порядок появления по годоводу", "calendarial time-mark of birth moment")) +
           "\n";
    dst += "    " C_RESET + rules + "\n";
    dst += C_MAGENTA + blanks(a) + "\\  |  /\n";
    dst += C_MAGENTA + blanks(a) + " \\ | /\n";
    // The line ends with blanks(h - 1) after its line end, which starts the indent of the next
    // line. The rule under the quoted name then follows as "---", one hyphen per digit, and "---".
    dst += C_RESET + blanks(h - 1) + "  \"" C_YELLOW + name +
           C_RESET "\"       " C_RED "--- " C_BOLD_YELLOW ": " C_CYAN +
           own_text(pick(l.lang, "времень новорождённого", "time-name of newborn")) + "\n" C_RESET + blanks(h - 1);
    dst += "---";
    dst += tnm_hyphens(L, kTnmNameRuleRun);
    dst += "---\n";
    dst +=
        C_BLUE + blanks(a - 1) + "   /\\" + blanks(h) + "     " C_RED ".-- " C_BOLD_YELLOW ": " C_CYAN +
        own_text(pick(l.lang, "начало вещного облекания времени", "start of stantial symbolisation of time-name")) +
        "\n";
    dst += C_BLUE + blanks(a - 1) + "  /  \\" + blanks(h) + "   " C_RED "/ \n";
    // tp.mark.precision blanks push the first-instantiation label further right as the mark gets
    // more precise.
    dst += C_BLUE + blanks(a - 1) + " /    \\" + blanks(h) + " " C_RED "/ " C_RED "                  " +
           blanks(tp.mark.precision) + ".--- " C_BOLD_YELLOW ": " C_BOLD_CYAN +
           own_text(pick(l.lang, "потвор первой яви времени", "first instantiation of time-name")) + "\n";
    return;
  }
  // The narrow cap indents one blank per shown part. It centres the name line with L / 2, then
  // uses (L + 2) / 2 for the triangle below it.
  const int a = 2 + k;
  int h = L / 2;
  dst += parts + C_RED "\b --- " C_BOLD_YELLOW ": " C_CYAN +
         own_text(pick(l.lang, "времь, по годоводу", "calendarial time-mark")) + "\n";
  dst += C_RESET + rules + "\n";
  dst += C_MAGENTA + blanks(a) + "\\  |  /\n";
  dst += C_MAGENTA + blanks(a) + " \\ | /\n";
  dst += C_RESET + blanks(h - 1) + "\"" C_YELLOW + name + C_RESET "\" " C_RED "--- " C_BOLD_YELLOW ": " C_CYAN +
         own_text(pick(l.lang, "времень новорождённого", "time-name of newborn")) + "\n" C_RESET + blanks(h - 1);
  dst += " ";
  dst += tnm_hyphens(L, kTnmNameRuleRun);
  dst += "\n";
  h = (L + 2) / 2;
  dst += C_BLUE + blanks(a - 1) + "   /\\" + blanks(h) + "  " C_RED ".-- " C_BOLD_YELLOW ": " C_CYAN +
         own_text(pick(l.lang, "начало вещного облекания", "start of stantial sym-tion")) + "\n";
  dst += C_BLUE + blanks(a - 1) + "  /  \\" + blanks(h) + " " C_RED "| \n";
  dst += C_BLUE + blanks(a - 1) + " /    \\" + blanks(h) + C_RED "| " C_RED "   \n";
}

void prtrt_constr___vremen__telo(formatted& dst, const time_portrait& tp, const tnm_layout& l) {
  const vremen_record& v = tp.vremen;
  const int apex = apex_row(v);
  // An empty tritrix writes no body at all.
  if (apex < 0) return;
  const own_text indent = l.narrow ? own_text(" ") : own_text("    ");
  if (apex > 0) {
    dst += indent;
    // The top rule writes "- " once per digit of row 0, matching the "d " cells of the rows below
    // it.
    dst += C_RESET + repeated("- ", static_cast<int>(row_text(v, 0).size()));
    dst += l.narrow ? own_text("             ---\n") : own_text("                     ---\n");
  }
  for (int r = 0; r < apex; ++r) {
    const std::string_view row = row_text(v, r);
    dst += indent;
    // Row r is shifted by r blanks. Each row has one digit fewer than the row above and each digit
    // takes two columns, so the rows form a centred triangle.
    dst.append_blanks(static_cast<size_t>(r));
    dst += C_GREEN;
    for (char d : row) {
      if (d == '0' && l.zi)
        dst += C_BLUE "ᴪ " C_GREEN;
      else
        dst.append_sign(d) += " ";
    }
    dst += l.narrow ? own_text(C_MAGENTA " --> ") : own_text(C_MAGENTA "  -->  ");
    const int sum = sum_sfrs_of_str(row);
    // Sums below 10 get a leading blank, so one-digit and two-digit sums line up in the same
    // column.
    if (sum < 10) dst += " ";
    // The row just above the apex is bold blue, row 0 is yellow and all other rows are green. When
    // the apex is row 1, row 0 is the row above the apex, so it takes bold blue.
    const own_text colour = r == apex - 1 ? own_text(C_BOLD_BLUE) : r == 0 ? own_text(C_YELLOW) : own_text(C_GREEN);
    const formatted sign = sign_str(v.row_signs[r]);
    if (l.narrow) {
      dst += molk_strf(C_BLUE "(" C_CYAN "%d" C_BLUE ")" C_GREEN " —> " C_MAGENTA "'", sum);
      dst += colour;
      dst += sign + C_MAGENTA "'\n";
    } else {
      dst += molk_strf(C_BLUE "(" C_CYAN "%d" C_BLUE ")" C_GREEN "    —>    " C_MAGENTA "'", sum);
      dst += colour;
      dst += sign + C_MAGENTA "'" C_RESET "  : '" C_MAGENTA + first_row_word(v, r) + C_RESET "' \n";
    }
    // After the row above the apex, the "---" marker line is written before that row's closing
    // line end.
    if (r == apex - 1) {
      dst += indent;
      dst.append_blanks(static_cast<size_t>(r + 3));
      dst += l.narrow ? own_text("              ---") : own_text("                      ---");
    }
    dst += "\n";
  }
  // The apex row holds one sign. It is shown both as the cell and as its own bracketed value, with
  // no sum, since there is nothing left to reduce.
  const formatted d = sign_str(v.tritrix[apex][0]);
  dst += indent;
  dst += C_GREEN;
  dst.append_blanks(static_cast<size_t>(apex));
  if (l.narrow) {
    dst += d + " " C_MAGENTA " --> " C_BLUE "(" C_CYAN + d + C_BLUE ")" C_GREEN C_RED " —x ";
  } else {
    dst += d + " " C_MAGENTA "  -->   " C_BLUE "(" C_CYAN + d + C_BLUE ")" C_GREEN C_RED
                  "    —x    "
                  "  '--- " C_BOLD_YELLOW ": " C_BOLD_CYAN +
           pick(l.lang, "вещный потвор времени", "symbol of time-name stance");
  }
  dst += "\n";
}

// Composes the whole "tnm-1" side into a local text in a fixed order: header, picture, cap,
// tritrix body, a time panel (narrow) or page (wide), names block, footer. It then hands that text
// to out in a single append.
void prtrt_constr___vremen__complete_symbolisation(const time_portrait& tp, const molk_config& cfg, out_buf& out) {
  const tnm_layout l = tnm_layout_of(cfg);
  formatted s;
  s += "\n\n";
  // The header takes 0 breaks and the footer 1. The title is chosen by language and already
  // carries its own colour escapes.
  constr___vremen__header(s,
                          pick(l.lang, C_RESET "  -- " C_BOLD_GREEN "крона потворов времени" C_RESET " --  ",
                               C_RESET "  -- " C_BOLD_GREEN "krone signs of time-name " C_RESET "--  "),
                          0, l);
  print_constr___vremen__risunok(s, l);
  prtrt_constr___vremen__shapka(s, tp, l);
  prtrt_constr___vremen__telo(s, tp, l);
  if (l.narrow)
    prtrt_constr___vremen__vremia_panel(s, tp, l);
  else
    prtrt_constr___vremen__vremia_page(s, tp, l);
  s += "\n";
  names_block(s, tp, cfg, l);
  s += "\n";
  constr___vremen__footer(s, 1, l);
  out.append(s);
}
