// The tritrix figure of the symbolisation view: on the right the pyramid of the
// chain of row signs, on the left the pyramid of the krone sum, and under them
// the two krone words. The panel is the narrow form, the page the wide one.
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "base/bilingual.h"
#include "numerology/signs.h"
#include "portraits/planes/timename.h"
#include "portraits/portrait_record.h"
#include "base/colors.h"
#include "base/output.h"

namespace {

// Rows of the row-sign block; pyramid_of keeps at most 95 signs.
constexpr int kSignRowWidth = 96;   // rows of the row-sign pyramid
// Rows of the krone-sum block, with room for a sum of up to 15 digits.
constexpr int kKroneRowWidth = 16;  // rows of the krone-sum pyramid

// A pyramid of a digit string, row i one digit shorter than row i-1.
struct pyramid {
  // rows[0] is the input digits and the last row is the apex; an empty pyramid has apex -1.
  std::vector<std::string> rows;
  int apex() const { return static_cast<int>(rows.size()) - 1; }
};

// Copies the digits into a zeroed width-by-width block and lets create_tritrix work on it. It then
// reads one row per input digit, each up to its first zero or the full width. For the sample chain
// 9947444 that gives seven rows, from 9947444 down to the apex 9.
pyramid pyramid_of(std::string_view digits, int width) {
  pyramid p;
  if (digits.empty()) return p;
  // Cuts the digits to width - 1, so row 0 never fills its whole row of the block.
  if (digits.size() > static_cast<size_t>(width - 1)) digits = digits.substr(0, static_cast<size_t>(width - 1));
  std::vector<char> block(static_cast<size_t>(width) * static_cast<size_t>(width), 0);
  std::memcpy(block.data(), digits.data(), digits.size());
  create_tritrix(block.data(), static_cast<uint16_t>(width));
  for (size_t r = 0; r < digits.size(); ++r) {
    const char* row = block.data() + r * static_cast<size_t>(width);
    p.rows.emplace_back(row, strnlen(row, static_cast<size_t>(width)));
  }
  return p;
}

// Cap and pyramid pads come from the 46-blank run, and word pads from the 77-blank run; a negative
// count gives the whole run.
own_text blanks(int n) { return tnm_blanks(n, kTnmCapBlankRun); }
own_text word_blanks(int n) { return tnm_blanks(n, kTnmWordsBlankRun); }

// A digit with its blank, or the zi sign in place of a zero.
void digit_with_blank(formatted& dst, char d, bool zi) {
  if (d == '0' && zi) {
    dst += C_BLUE "ᴪ " C_GREEN;
    return;
  }
  dst.append_sign(d) += " ";
}

// The working values both forms share.
struct figure {
  std::string_view signs;  // the chain of row signs
  int L = 0;               // digits of the time-name
  int K = 0;               // krone sum
  int m = 0;               // digits of K
  pyramid T, U;
  int a = 0;  // apex row of T
};

figure figure_of(const time_portrait& tp) {
  figure f;
  const vremen_record& v = tp.vremen;
  f.signs = std::string_view(v.row_signs, strnlen(v.row_signs, sizeof v.row_signs));
  const std::string_view name(tp.mark.time_name_digits, strnlen(tp.mark.time_name_digits, sizeof tp.mark.time_name_digits));
  f.L = static_cast<int>(name.size());
  // K comes from the time-name digits, not from the row signs, and U is the pyramid of its decimal
  // form.
  f.K = sum_of_krone(name);
  const std::string k = std::to_string(f.K);
  f.m = static_cast<int>(k.size());
  f.T = pyramid_of(f.signs, kSignRowWidth);
  f.U = pyramid_of(k, kKroneRowWidth);
  f.a = f.T.apex();
  return f;
}

// Each sign is followed by a quote; the caller writes the opening one. The closing backspace stays
// on the console and is gone from file text.
void signs_in_quotes(formatted& dst, std::string_view signs) {
  for (char c : signs) {
    dst += C_GREEN;
    dst.append_sign(c);
    dst += C_MAGENTA "'";
  }
  dst += "\b\n";
}

}  // namespace

void prtrt_constr___vremen__vremia_panel(formatted& dst, const time_portrait& tp, const tnm_layout& l) {
  const figure f = figure_of(tp);
  // A one-digit time-name has no row signs, so the whole figure is left out.
  if (f.T.rows.empty()) return;  // no row signs: nothing to draw
  const bool zi = l.zi;
  // For the sample below precision 6: X = 6, H = 4 and S = 27 - 16 = 11. From precision 6 on, S is
  // 0. A 14-digit name gives S = -1, so blanks writes the whole 46 run.
  const int X = f.L - 2, H = f.L / 2, S = tp.mark.precision < 6 ? 27 - 2 * f.L : 0;
  const int a = f.a, m = f.m;
  const own_text x = blanks(X);

  dst += C_BLUE + x + "'-.-'              \"\n" + x + "  ;                '\n";
  dst += x + molk_strf(C_BLUE "(" C_RESET "%3d" C_BLUE ")  ", f.K) + blanks(S) + C_MAGENTA "'";
  signs_in_quotes(dst, f.signs);
  // The bar spans S + 2H - 2 blanks between its pipes, 17 for the sample.
  const formatted bar = C_MAGENTA + x + "  |    " + blanks(S + 2 * H - 2) + "|\n";
  dst += bar;
  dst += x + molk_strf(C_RESET "\"" C_YELLOW "%3d" C_RESET "\"", f.K) + blanks(S + H) +
         C_RESET "\"" C_YELLOW + shown(f.signs) + C_RESET "\"\n";
  dst += bar;

  // Rows 0 to a - 1 pair a left column with row i of T. The left column shows the rows of U while
  // i < m, a '---' mark at i == m, and ':' below. When U has more rows than a, its lower rows,
  // apex included, are never drawn, as with a krone sum of 20 over two signs.
  for (int i = 0; i < a; ++i) {
    dst += C_GREEN + x;
    if (i < m) {
      const std::string& u = f.U.rows[static_cast<size_t>(i)];
      // U's rows step right one blank per row: 0, 1 and 2 blanks for the sample's three rows.
      dst += blanks(i + 3 - m);
      const bool apex = u.size() == 1;
      if (!apex) {
        for (char d : u) digit_with_blank(dst, d, zi);
      } else {
        // The braced apex takes the place of the two blanks before it.
        for (int n = 0; n < 2 && !dst.empty() && dst.view().back() == ' '; ++n) dst.truncate(dst.size() - 1);
        dst += C_BLUE "{" C_BOLD_RED " ";
        dst.append_sign(u[0]);
        dst += " " C_BLUE "}" C_GREEN;
      }
      // On the sample's apex row the pad is 11 + 4 + 3 - 3 = 15 blanks. The backspace after it
      // steps back one, leaving the 14 the file shows.
      dst += blanks(S + 2 * i + 3 - m);
      if (apex) dst += "\b";
    } else if (i == m) {
      dst += C_RED " ---" + blanks(S + i) + "  ";
    } else {
      dst += C_RED "  :" + blanks(S + i) + "   ";
    }
    dst += "  " C_GREEN;
    const std::string& t = f.T.rows[static_cast<size_t>(i)];
    // Unlike digit_with_blank, a digit drawn as itself gets no blank after the last one, while a
    // zi sign always keeps its blank.
    for (size_t j = 0; j < t.size(); ++j) {
      if (t[j] == '0' && zi) {
        dst += C_BLUE "ᴪ " C_GREEN;
        continue;
      }
      dst.append_sign(t[j]);
      if (j + 1 < t.size()) dst += " ";
    }
    dst += "\n";
  }
  // The braced apex takes the place of the two blanks after the left column.
  dst += x + C_RED "  :" + blanks(S + a) + "   " C_BLUE "{ " C_BOLD_GREEN;
  // The apex of T is its only digit, and it is drawn as a digit even under zi.
  dst.append_sign(f.T.rows[static_cast<size_t>(a)][0]);
  dst += " " C_BLUE "}\n";

  const vremen_record& v = tp.vremen;
  // For the sample, F = 11 + 6 + 7 = 24 and N = 11 + 6 + 6 + 7 = 30.
  const int F = S + a + 7, N = S + X + a + 7;
  const int s = signs_in_multibyte_s(v.subjective_krone_word);
  formatted P;
  // A subjective word of F signs or more is left out, and its line keeps only blanks and the '---'
  // mark. A shorter word is padded so that it and its quotes take F signs.
  if (s < F) {
    P = C_RESET "'" C_MAGENTA + v.subjective_krone_word + C_RESET "'";
    if (s + 2 < F) P.append_blanks(static_cast<size_t>(F - s - 2));
  }
  dst += C_RED + word_blanks(X - 2) + " " + P + " " C_RED + word_blanks(0) + "---\n";
  dst += C_BOLD_CYAN + word_blanks(X + 2) + "'` " C_RED + word_blanks(S + a + 2) + " : \n";
  dst += C_BOLD_YELLOW + word_blanks(X - 2) +
         own_text(pick(l.lang, "явный потвор вещей", "instantial symbol of")) + C_RED +
         word_blanks(S + a - 9) + " : \n";
  dst += C_BOLD_YELLOW + word_blanks(X - 2) + own_text(pick(l.lang, "времени", "time-name stances")) +
         C_RED + word_blanks(S + a + 2) + " : \n";
  dst += word_blanks(N - 2) + C_RESET "'" C_MAGENTA + v.objective_krone_word + C_RESET "' \n";
  dst += C_RED + word_blanks(X + 2) + "   " C_BOLD_CYAN + word_blanks(S + a + 2) + "'` \n";
  // The lower labels are placed by half the subjective word's width, not by their own width.
  dst += word_blanks(N - s / 2) + C_BOLD_YELLOW +
         own_text(pick(l.lang, "вещный потвор явей", "stantial symbol of")) + " \n";
  dst += word_blanks(N - s / 2) + C_BOLD_YELLOW +
         own_text(pick(l.lang, "времени", "time-name instances")) + " \n";
}

void prtrt_constr___vremen__vremia_page(formatted& dst, const time_portrait& tp, const tnm_layout& l) {
  const figure f = figure_of(tp);
  if (f.T.rows.empty()) return;  // no row signs: nothing to draw
  const bool zi = l.zi;
  // The page shifts the whole figure by X = L + 1 (9 for the sample) and gaps the chain by G = L/2
  // + 6 (10 for the sample).
  const int X = f.L + 1, G = f.L / 2 + 6;
  const int a = f.a, m = f.m;
  const own_text x = blanks(X);

  dst += C_BLUE + x + "'-.-'                   '--.\n" + x + "  `--.                    \"\n";
  dst += x + molk_strf("   " C_BLUE "(" C_RESET "%3d" C_BLUE ")                  '---- " C_MAGENTA "'", f.K);
  signs_in_quotes(dst, f.signs);
  const formatted bar = C_MAGENTA + x + "     |                   " + blanks(G + f.L / 2) + "|\n";
  dst += bar;
  dst += x + molk_strf("   " C_RESET "\"" C_YELLOW "%3d" C_RESET "\"                 ", f.K) + blanks(G) +
         C_RESET "\"" C_YELLOW + shown(f.signs) + C_RESET "\"\n";
  dst += bar;

  for (int i = 0; i < a; ++i) {
    dst += C_GREEN + x;
    if (i < m) {
      const std::string& u = f.U.rows[static_cast<size_t>(i)];
      dst += blanks(i + 3 - m) + "   ";
      const bool apex = u.size() == 1;
      if (!apex) {
        for (char d : u) digit_with_blank(dst, d, zi);
      } else {
        // Where the panel truncates two trailing blanks, the page writes two backspaces over them
        // instead.
        dst += "\b\b" C_BLUE "{" C_BOLD_RED " ";
        dst.append_sign(u[0]);
        dst += " " C_BLUE "}" C_GREEN;
      }
      dst += blanks(2 * i + 3 - m);
      if (apex) dst += "\b";
    } else if (i == m) {
      dst += C_RED "    ---" + blanks(i) + "  ";
    } else {
      dst += C_RED "     :" + blanks(i) + "   ";
    }
    dst += "                        " C_GREEN;
    for (char d : f.T.rows[static_cast<size_t>(i)]) digit_with_blank(dst, d, zi);
    dst += "\n";
  }
  dst += x + C_RED "     :" + blanks(a) + "   " + "                        " +
         "\b\b" C_BLUE "{ " C_BOLD_GREEN;
  dst.append_sign(f.T.rows[static_cast<size_t>(a)][0]);
  dst += " " C_BLUE "}\n";

  const vremen_record& v = tp.vremen;
  // E = X + 4 indents the upper words, and the labels are centred on their own width t.
  const int E = X + 4;
  const int s = signs_in_multibyte_s(v.subjective_krone_word);
  const own_text upper = pick(l.lang, "явный потвор вещей времени", "instantial symbol of time-name stances");
  const own_text lower = pick(l.lang, "вещный потвор явей времени", "stantial symbol of time-name instances");
  const int t = signs_in_multibyte_s(lower);
  // The subjective word is shown whatever its length. For the 24-sign test word with a = 6, the
  // pad is 6 + 21 - 24 = 3 blanks; a longer word drives the pad negative and takes the whole 77
  // run.
  dst += C_RED + word_blanks(E) + " :`-" C_RESET "'" C_MAGENTA + v.subjective_krone_word + C_RESET "' " C_RED +
         word_blanks(a + 21 - s) + "---\n";
  dst += C_BOLD_CYAN + word_blanks(E) + "'` " C_RED + word_blanks(a + 25) + " : \n";
  dst += C_BOLD_YELLOW + word_blanks(E + 6 - t / 2) + upper + C_RED + word_blanks(a + 22 - t / 2) +
         " : \n";
  dst += word_blanks(X + a + 32) + C_RED " :`-" C_RESET "'" C_MAGENTA + v.objective_krone_word + C_RESET "' \n";
  dst += C_RED + word_blanks(E) + "   " C_BOLD_CYAN + word_blanks(a + 25) + "'` \n";
  dst += word_blanks(X + a + 37 - t / 2) + C_BOLD_YELLOW + lower + " \n";
}
