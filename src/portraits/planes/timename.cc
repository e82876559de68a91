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

constexpr std::string_view kBlankRun =
    "                                                                             ";
constexpr std::string_view kHyphenRun = "--------------------------------------------------";
static_assert(kBlankRun.size() >= kTnmWordsBlankRun && kBlankRun.size() >= kTnmCapBlankRun);
static_assert(kHyphenRun.size() >= kTnmNameRuleRun && kHyphenRun.size() >= kTnmPartRuleRun);

std::string_view run_of(std::string_view run, int n, int run_len) {
  const size_t len = static_cast<size_t>(run_len);
  if (n < 0 || static_cast<size_t>(n) > len) return run.substr(0, len);
  return run.substr(0, static_cast<size_t>(n));
}


std::string repeat(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

constexpr const char* kPictureNarrow =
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

constexpr const char* kPictureWide =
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
  return std::string_view(tp.mark.time_name_digits, strnlen(tp.mark.time_name_digits, sizeof tp.mark.time_name_digits));
}

// Index of the tritrix apex: the first row whose successor is empty; -1 for an empty tritrix.
int apex_row(const vremen_record& v) {
  if (v.tritrix[0][0] == 0) return -1;
  int r = 0;
  while (r + 1 < kTritrixRows && v.tritrix[r + 1][0] != 0) ++r;
  return r;
}

std::string_view row_text(const vremen_record& v, int r) {
  return std::string_view(v.tritrix[r], strnlen(v.tritrix[r], kTritrixRows));
}

std::string_view first_row_word(const vremen_record& v, int r) {
  return r >= 0 && static_cast<size_t>(r) < v.row_words.size() ? std::string_view(v.row_words[r][0]) : std::string_view();
}

// The two key letters of the interface language's alphabet.
struct key_letters {
  std::string_view first;
  std::string_view second;
};

key_letters key_letters_of(const molk_config& cfg, int lang) {
  const int n = lang == 1 ? 2 : 1;
  const alphabet_record* a = alphabet_of(&cfg, n);
  if (!a) return {};
  return {std::string_view(a->subj_key, strnlen(a->subj_key, sizeof a->subj_key)),
          std::string_view(a->obj_key, strnlen(a->obj_key, sizeof a->obj_key))};
}

// A part of the time mark is shown when its value is above 0.
bool part_shown(const vrem_record& v, int i) { return v.part_values[i] > 0; }

std::string_view part_text(const vrem_record& v, int i) {
  return std::string_view(v.part_texts[i], strnlen(v.part_texts[i], sizeof v.part_texts[i]));
}

void names_block(std::string& dst, const time_portrait& tp, const molk_config& cfg, const tnm_layout& l) {
  const vremen_record& v = tp.vremen;
  const key_letters k = key_letters_of(cfg, l.lang);
  // A one-digit time-name has no row sign; a missing sign writes nothing, never a NUL or -48.
  const std::string_view s = v.row_signs[0] ? std::string_view(v.row_signs, 1) : std::string_view();
  const std::string lead = C_MAGENTA + std::string(l.narrow ? 13 : 44, ' ') + "` ";
  const std::string lead2 = C_MAGENTA + std::string(l.narrow ? 13 : 9, ' ') + "` ";
  if (!l.narrow) dst += "\n";
  dst += lead + C_BLUE + std::string(pick(l.lang, "имя времени", "name of time-name")) + "\n";
  dst += lead + "—————————\n";
  dst += lead + C_BLUE "(" + std::string(k.first) + "." C_YELLOW + std::string(s) + C_BLUE "|" +
         std::string(k.second) + "." C_BOLD_BLUE + std::string(sign_text(v.objective_sign)) + C_BLUE ")-'" C_GREEN +
         v.random_name_word + C_BLUE "'\n";
  dst += "\n";
  dst += lead2 + C_BLUE + std::string(pick(l.lang, "имя кроны времени", "name of krone of time-name")) + "\n";
  dst += lead2 + "—————————\n";
  dst += lead2 + C_BLUE "(" + std::string(k.first) + "." C_BOLD_RED +
         std::string(sign_text(v.krone_subjective_sign)) + C_BLUE "|" + std::string(k.second) + "." C_BOLD_GREEN +
         std::string(sign_text(v.krone_objective_sign)) + C_BLUE ")-'" C_GREEN + v.random_krone_word + C_BLUE "'\n";
}

}  // namespace

tnm_layout tnm_layout_of(const molk_config& cfg) {
  tnm_layout l;
  const int mode = cfg.screen_mode == 2 || cfg.screen_mode == 3 ? cfg.screen_mode : 1;
  l.narrow = mode == 1;
  l.lang = yaz(&cfg);
  l.zi = cfg.zi_flag == 1;
  l.notify_width = cfg.screen_profiles[mode].notify_width;
  if (l.notify_width <= 0) l.notify_width = l.narrow ? 51 : 85;
  return l;
}

std::string_view tnm_blanks(int n, int run_len) { return run_of(kBlankRun, n, run_len); }
std::string_view tnm_hyphens(int n, int run_len) { return run_of(kHyphenRun, n, run_len); }

void constr___vremen__header(std::string& dst, composed title, int breaks, const tnm_layout& l) {
  constr___inns__hi_border(dst, title, breaks, l.narrow);
}

void constr___vremen__footer(std::string& dst, int breaks, const tnm_layout& l) {
  constr___inns__lo_border(dst, breaks, l.narrow);
}

void print_constr___vremen__risunok(std::string& dst, const tnm_layout& l) {
  dst += l.narrow ? kPictureNarrow : kPictureWide;
}

void prtrt_constr___vremen__shapka(std::string& dst, const time_portrait& tp, const tnm_layout& l) {
  const vrem_record& v = tp.vrem;
  const std::string_view digits = name_digits(tp);
  const int L = static_cast<int>(digits.size());
  std::string name(digits);
  if (l.zi) create_zistr_from_zerostr(name, digits, kZiSign);
  int k = 0;
  std::string parts, rules;
  for (int i = 0; i < kTimeMarkParts; ++i) {
    if (!part_shown(v, i)) continue;
    ++k;
    const std::string_view t = part_text(v, i);
    parts.append(C_BLUE "(" C_RESET).append(t).append(C_BLUE ")" C_YELLOW ".");
    rules.append("-").append(tnm_hyphens(static_cast<int>(t.size()), kTnmPartRuleRun)).append("- ");
  }
  const auto blanks = [](int n) { return std::string(tnm_blanks(n, kTnmCapBlankRun)); };
  if (!l.narrow) {
    const int a = 2 + 2 * k;
    const int h = (L + 2) / 2;
    dst += "    " + parts + C_RED "\b   --- " C_BOLD_YELLOW ": " C_CYAN +
           std::string(pick(l.lang, "времь, порядок появления по годоводу", "calendarial time-mark of birth moment")) +
           "\n";
    dst += "    " C_RESET + rules + "\n";
    dst += C_MAGENTA + blanks(a) + "\\  |  /\n";
    dst += C_MAGENTA + blanks(a) + " \\ | /\n";
    dst += C_RESET + blanks(h - 1) + "  \"" C_YELLOW + name +
           C_RESET "\"       " C_RED "--- " C_BOLD_YELLOW ": " C_CYAN +
           std::string(pick(l.lang, "времень новорождённого", "time-name of newborn")) + "\n" C_RESET + blanks(h - 1);
    dst += "---" + std::string(tnm_hyphens(L, kTnmNameRuleRun)) + "---\n";
    dst +=
        C_BLUE + blanks(a - 1) + "   /\\" + blanks(h) + "     " C_RED ".-- " C_BOLD_YELLOW ": " C_CYAN +
        std::string(pick(l.lang, "начало вещного облекания времени", "start of stantial symbolisation of time-name")) +
        "\n";
    dst += C_BLUE + blanks(a - 1) + "  /  \\" + blanks(h) + "   " C_RED "/ \n";
    dst += C_BLUE + blanks(a - 1) + " /    \\" + blanks(h) + " " C_RED "/ " C_RED "                  " +
           blanks(tp.mark.precision) + ".--- " C_BOLD_YELLOW ": " C_BOLD_CYAN +
           std::string(pick(l.lang, "потвор первой яви времени", "first instantiation of time-name")) + "\n";
    return;
  }
  const int a = 2 + k;
  int h = L / 2;
  dst += parts + C_RED "\b --- " C_BOLD_YELLOW ": " C_CYAN +
         std::string(pick(l.lang, "времь, по годоводу", "calendarial time-mark")) + "\n";
  dst += C_RESET + rules + "\n";
  dst += C_MAGENTA + blanks(a) + "\\  |  /\n";
  dst += C_MAGENTA + blanks(a) + " \\ | /\n";
  dst += C_RESET + blanks(h - 1) + "\"" C_YELLOW + name + C_RESET "\" " C_RED "--- " C_BOLD_YELLOW ": " C_CYAN +
         std::string(pick(l.lang, "времень новорождённого", "time-name of newborn")) + "\n" C_RESET + blanks(h - 1);
  dst.append(" ").append(tnm_hyphens(L, kTnmNameRuleRun)).append("\n");
  h = (L + 2) / 2;
  dst += C_BLUE + blanks(a - 1) + "   /\\" + blanks(h) + "  " C_RED ".-- " C_BOLD_YELLOW ": " C_CYAN +
         std::string(pick(l.lang, "начало вещного облекания", "start of stantial sym-tion")) + "\n";
  dst += C_BLUE + blanks(a - 1) + "  /  \\" + blanks(h) + " " C_RED "| \n";
  dst += C_BLUE + blanks(a - 1) + " /    \\" + blanks(h) + C_RED "| " C_RED "   \n";
}

void prtrt_constr___vremen__telo(std::string& dst, const time_portrait& tp, const tnm_layout& l) {
  const vremen_record& v = tp.vremen;
  const int apex = apex_row(v);
  if (apex < 0) return;
  const std::string_view indent = l.narrow ? " " : "    ";
  if (apex > 0) {
    dst += std::string(indent) + C_RESET + repeat("- ", static_cast<int>(row_text(v, 0).size()));
    dst += l.narrow ? "             ---\n" : "                     ---\n";
  }
  for (int r = 0; r < apex; ++r) {
    const std::string_view row = row_text(v, r);
    dst += indent;
    dst.append(static_cast<size_t>(r), ' ');
    dst += C_GREEN;
    for (char d : row) {
      if (d == '0' && l.zi)
        dst += C_BLUE "ᴪ " C_GREEN;
      else
        (dst += d) += ' ';
    }
    dst += l.narrow ? C_MAGENTA " --> " : C_MAGENTA "  -->  ";
    const int sum = sum_sfrs_of_str(row);
    if (sum < 10) dst += ' ';
    const char* colour = r == apex - 1 ? C_BOLD_BLUE : r == 0 ? C_YELLOW : C_GREEN;
    const std::string_view sign = v.row_signs[r] ? std::string_view(&v.row_signs[r], 1) : std::string_view();
    if (l.narrow) {
      dst += molk_strf(C_BLUE "(" C_CYAN "%d" C_BLUE ")" C_GREEN " —> " C_MAGENTA "'", sum);
      dst += colour + std::string(sign) + C_MAGENTA "'\n";
    } else {
      dst += molk_strf(C_BLUE "(" C_CYAN "%d" C_BLUE ")" C_GREEN "    —>    " C_MAGENTA "'", sum);
      dst += colour + std::string(sign) + C_MAGENTA "'" C_RESET "  : '" C_MAGENTA + std::string(first_row_word(v, r)) +
             C_RESET "' \n";
    }
    if (r == apex - 1) {
      dst += indent;
      dst.append(static_cast<size_t>(r + 3), ' ');
      dst += l.narrow ? "              ---" : "                      ---";
    }
    dst += "\n";
  }
  const char d = v.tritrix[apex][0];
  dst += indent;
  dst += C_GREEN;
  dst.append(static_cast<size_t>(apex), ' ');
  if (l.narrow) {
    dst += std::string(1, d) + " " C_MAGENTA " --> " C_BLUE "(" C_CYAN + std::string(1, d) + C_BLUE ")" C_GREEN C_RED " —x ";
  } else {
    dst += std::string(1, d) + " " C_MAGENTA "  -->   " C_BLUE "(" C_CYAN + std::string(1, d) +
           C_BLUE ")" C_GREEN C_RED
                  "    —x    "
                  "  '--- " C_BOLD_YELLOW ": " C_BOLD_CYAN +
           std::string(pick(l.lang, "вещный потвор времени", "symbol of time-name stance"));
  }
  dst += "\n";
}

void prtrt_constr___vremen__complete_symbolisation(const time_portrait& tp, const molk_config& cfg, out_buf& out) {
  const tnm_layout l = tnm_layout_of(cfg);
  std::string s = "\n\n";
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
