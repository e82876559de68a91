// Command '33': the close look at one row of digits, step by step through its
// stantial, instantial and false symbolisations.
#include <cstring>
#include <memory>
#include <string>

#include "base/bilingual.h"
#include "explain/explain.h"
#include "numerology/signs.h"
#include "options/option_keys.h"
#include "options/shortcuts.h"
#include "portraits/hot_timelet.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/keywords.h"
#include "base/output.h"

namespace {

// Runs command '33', which turns a row of up to 94 digits into three tables and prints each under
// its own header and closing banner. The tables are the stantial one (create_tritrix), the
// instantial one (create_sumsint) and the false one (create_archain). All three live in one
// buffer, each as 96 rows of 96 chars, and each starts with the digit row copied into row 0. A
// look carries the gathered text, the indent, the digit count L and the padding Q. The section
// printers append to look::out, and flush sends the text out before every header and closing, so
// sections appear in order. The view flag chooses between simple_section and the three detailed
// printers.
constexpr int kRows = 96;
// Caps both the input line and the digit row. At 94 digits, the terminating zero still fits inside
// a 96-char row.
constexpr size_t kMaxDigits = 94;

constexpr own_text kDescrRu =
    C_RESET "    сопоставление первичных облеканий знаков \n" C_BOLD_BLUE
    "- - - - - - - - - - - - - - - - - - - - - - - - -\n" C_MAGENTA " > " C_BLUE
    "здесь приводится сравнительное сопоставление \n двух облеканий, производимых над знаками первой \n «инеи» - над "
    "т.н. «юками»; кроме двух первичных \n облеканий, приведено ошибочное облекание, \n заключающееся в осуществлении "
    "вторичного \n явного облекания после первичного явного, что \n исключает исходный действительный смысл, \n "
    "выраженный облекаемыми знаками. \n" C_RED "- - - - - - - - - - - - - - - - - - - - - - - - -\n\n" C_CYAN " '" C_GREEN
    "13799999999999" C_CYAN "' -- знаковый ряд юков, \n все облекания коего, первичные и ошибочное, \n производят разные "
    "потворы относительно друг \n друга. \n\n" C_CYAN " '" C_GREEN "124875.." C_CYAN
    "' -- знаковый узор из юков, \n многократное повторение коего в ряду неизменно \n порождает: \n > вещным "
    "облеканием - один и тот же потвор, \n даже при неполном повторении узора; \n > явным облеканием - один и тот же "
    "потвор, но \n только при полном повторении узора в ряду; \n > кроме этого, вещное облекание этого узора, \n кой "
    "содержит 6 юков из 10-ти, производит 3 \n других юка в первых двух облечениях, и никогда \n не производит 10-го. \n";

constexpr own_text kDescrEn =
    C_RESET "  comparison of primary symbolisations of yukes \n" C_BOLD_BLUE
    "- - - - - - - - - - - - - - - - - - - - - - - - -\n" C_MAGENTA " > " C_BLUE
    "here is a comparing command that shows \n two symbolisations, made on signs of so-called \n «ennoia» - i.e. on "
    "so-called «yukes»; aside two \n primal symbolisations, here is also given a \n false symbolisation, which is by "
    "making two \n consecutive «instantial» symbolisations, what \n excludes initial actual sense, which is expressed \n "
    "by signs on which symbolisation that is made. \n" C_RED "- - - - - - - - - - - - - - - - - - - - - - - - -\n\n"
    C_CYAN " '" C_GREEN "13799999999999" C_CYAN "' -- signal sequence of \n primal ennoial yukes, for which all, primary "
    "and \n false symbolisations, produce distinct symbols \n among each other. \n\n" C_CYAN " '" C_GREEN "124875.."
    C_CYAN "' -- signal pattern of ennoial \n yukes, which multiple repeatition in sequence: \n > always produces the same "
    "symbol by «stantial» \n symbolisation, no matter if pattern repeatance is \n complete or not; \n > produces the "
    "same symbol, but only when pattern \n is repeated in fullness, by «instantial» \n symbolisation; \n > aside that, "
    "«stantial» symbolisation of this \n pattern, which holds six yukes of all ten, \n produces 3 missing yukes in "
    "first two iterations, \n and never gets to tenth yuk. \n";

constexpr own_text kMenuRu =
    "\n" C_BLUE "- - - - - - - - - - - - - - - - - - - - - - - - -\n\n" C_RED " > " C_GREEN "управление: \n\n" C_GREEN
    "   ряд знаков первой инеи " C_RED ":: " C_CYAN "вводить ряд юков, \n" C_CYAN
    "   последовательно, без пробелов, в виде '12345'; \n   предельный размер ряда - 94 знака. \n\n" C_BLUE
    "- - - - - - - - - - - - - - - - - - - - - - - - -\n" C_CYAN "   '" C_YELLOW "в" C_CYAN "' %s\n" C_BOLD_MAGENTA
    "-_______________________________________________-\n" C_BLUE "`````````````````````````````````````````````````\n"
    C_YELLOW " ∆" C_BLUE " твой ввод: " C_BOLD_RED;

constexpr own_text kMenuEn =
    "\n" C_BLUE "- - - - - - - - - - - - - - - - - - - - - - - - -\n\n" C_RED " > " C_GREEN "control: \n\n" C_GREEN
    "   signal yuk sequence " C_RED ":: " C_CYAN "to type in a row of \n" C_CYAN
    "   yukes, consecutively, no spaces, e.g. '12345'; \n   signs quantity limit in a row - 94 signs. \n\n" C_BLUE
    "- - - - - - - - - - - - - - - - - - - - - - - - -\n" C_CYAN "   '" C_YELLOW "m" C_CYAN "' %s\n" C_BOLD_MAGENTA
    "-_______________________________________________-\n" C_BLUE "`````````````````````````````````````````````````\n"
    C_YELLOW " ∆" C_BLUE " your input: " C_BOLD_RED;

// Each header format takes one %s, the localized title; the three differ only in colours and
// leading spaces.
constexpr own_text kHeadStantial = C_BLUE ". - - - - - - - - - - - - - - - - - - - - - - - .\n            %s \n"
                                          "-------------------------------------------------\n";
constexpr own_text kHeadInstantial = C_BLUE ". - - - - - - - - - - - - - - - - - - - - - - - .\n             %s \n"
                                            "-------------------------------------------------\n";
constexpr own_text kHeadFalse = C_RED ". - - - - - - - - - - - - - - - - - - - - - - - .\n" C_BLUE "            %s \n" C_RED
                                      "-------------------------------------------------\n";
constexpr own_text kClose1 = C_BLUE "' - - - - - - - - - - - - - - - - - - - - - - - '\n" C_GREEN
                                    "                     ———————                     \n\n";
constexpr own_text kClose2 = C_RED "' - - - - - - - - - - - - - - - - - - - - - - - '\n" C_RED
                                   "                     ———————                     \n\n";

// Unlike accept_23, this filter does not accept the apostrophe or '+'.
bool accept_33(unsigned char c) {
  return explain_letter_or_digit(c) || c == '-' || c == ':' || c == '/' || c == '|' || c == '.' || c == ' ';
}

struct look {
  const molk_config* cfg = nullptr;  // language and screen mode of the walk
  std::string out;
  std::string I;
  int L = 0;
  int Q = 0;
  char* T;
  char* S;
  char* A;
};

const char* row(const char* table, int i) { return table + i * kRows; }
// Counts rows up to the first empty one, at most kRows; the buffer is zeroed at 469 so that this
// works. For example, a table with 5 rows filled has a NUL at the start of row 5, giving 5.
int rows_of(const char* table) {
  int n = 0;
  while (n < kRows && row(table, n)[0]) ++n;
  return n;
}
// strnlen bounds the scan at kRows, so even an unterminated row is read no further than its own 96
// chars.
int digits(const char* r) { return static_cast<int>(strnlen(r, kRows)); }

// A zero or negative count appends nothing. Callers such as spaces(k, k.L - digits(r)) rely on
// this when a row is as long as the input.
void spaces(look& k, int n) {
  if (n > 0) k.out.append(static_cast<size_t>(n), ' ');
}
// "%*s" of " ": at least one space.
void pad(look& k, int width) { spaces(k, width < 1 ? 1 : width); }
// Indent, then Q spaces, and at least one because pad has a minimum of 1.
void lead(look& k) {
  k.out += k.I;
  pad(k, k.Q);
}
// Writes each digit followed by a space, so a row of L digits takes 2L columns. A one-digit row
// gets the apex colour first, which highlights a final single symbol.
void spaced(look& k, const char* r, const char* apex) {
  if (digits(r) == 1) k.out += apex;
  for (const char* p = r; *p; ++p) {
    k.out += *p;
    k.out += ' ';
  }
}
// Pads by half the digit count; for example, L = 6 gives 3 spaces, then the row and the localized
// stance label.
void stance_line(look& k, const char* r) {
  k.out += C_YELLOW;
  pad(k, k.L / 2);
  k.out += molk_strf("%s " C_RED "————: " C_CYAN "%s\n", std::string_view(r), pick(k.cfg, "вещь", "stance"));
}
// The offset Q - 2 + L after the indent puts the arrow near the middle of a spaced row, which is
// 2L columns wide and starts at Q.
void desymb_line(look& k) {
  k.out += k.I;
  pad(k, k.Q - 2 + k.L);
  k.out += molk_strf(C_BLUE " ↓ " C_BLUE "————: " C_BLUE "%s\n", pick(k.cfg, "разоблечение", "desymbolisation"));
}
void instance_label(look& k) { k.out += molk_strf(C_RED " ————: " C_CYAN "%s\n", pick(k.cfg, "явь", "instance")); }
// green picks bold green or magenta for the arrow; stantial picks the stantial or the instantial
// label.
void arrow(look& k, bool green, bool stantial) {
  k.out += green ? C_BOLD_GREEN : C_MAGENTA;
  k.out += k.I;
  pad(k, k.Q - 2 + k.L);
  k.out += green ? " ↓ " C_GREEN "————: " C_CYAN : " ↓ " C_MAGENTA "————: " C_CYAN;
  k.out += stantial ? pick(k.cfg, "вещное облекание", "stantial symbolisation") : pick(k.cfg, "явное облекание", "instantial symbolisation");
  k.out += "\n";
}
// N strokes "1" in lines of 2L; centre_last pads a last short line.
void strokes(look& k, int n, bool centre_last) {
  // Lines hold 2L strokes, and each starts with a newline and lead. For example, L = 3 and n = 14
  // start lines at j = 0, 6 and 12. The last line has 2 strokes, so centre_last pads it by (6 - 2)
  // / 2 = 2. A count of zero writes nothing at all, not even a newline.
  const int line = 2 * k.L;
  for (int j = 0; j < n; ++j) {
    if (j % line == 0) {
      k.out += "\n";
      lead(k);
      if (centre_last && n - j < line) pad(k, (line - n % line) / 2);
    }
    k.out += '1';
  }
}

// What the look gathered goes out.
void flush(look& k) {
  // out is cleared after writing, so the next section starts empty.
  console_write(trusted_composed(k.out, "the digits this command worked out, in own colours and blanks"));
  k.out.clear();
}

// Flushes first, so that rows already gathered come out before this header; then prints the format
// with the localized title at the profile's indent and width.
void header(look& k, own_text fmt, own_text ru, own_text en) {
  flush(k);
  const screen_profile& p = active_profile(k.cfg);
  smooth_print_by_width_2(nullptr, 0, p.algo_indent, p.main_width + 1, 0.02f, fmt, pick(k.cfg, ru, en));
}
// The banner is passed through "%s" so that its text is never read as a format.
void closing(look& k, own_text text) {
  flush(k);
  const screen_profile& p = active_profile(k.cfg);
  smooth_print_by_width_2(nullptr, 0, p.algo_indent, p.main_width + 1, 0.02f, "%s", text);
}

// kind selects the table's look. Kind 0 is stantial: each row is shifted right by i, making a
// triangle, and the colour resets after each line. Kind 1 is instantial: row 1 is magenta and
// later rows blue. Kind 2 is false: every row after the first is magenta. In kinds 1 and 2, rows
// after the first are right-aligned to L digits.
void simple_section(look& k, const char* table, int kind, const char* apex) {
  const int n = rows_of(table);
  for (int i = 0; i < n; ++i) {
    const char* r = row(table, i);
    if (i == 0)
      k.out += C_BOLD_CYAN;
    else if (kind == 1 && i == 1)
      k.out += C_MAGENTA;
    else
      k.out += kind == 2 ? C_MAGENTA : C_BLUE;
    lead(k);
    if (kind == 0)
      spaces(k, i);
    else if (i > 0)
      spaces(k, k.L - digits(r));
    spaced(k, r, apex);
    k.out += kind == 0 ? C_RESET "\n" : "\n";
  }
}

// Each row is shown as its stance line shifted by i/2, then a desymbolisation arrow, then the
// spaced row shifted by i with the instance label. A stantial arrow leads to the next row but is
// not printed after the last one.
void detailed_stantial(look& k) {
  const int n = rows_of(k.T);
  for (int i = 0; i < n; ++i) {
    const char* r = row(k.T, i);
    lead(k);
    spaces(k, i / 2);
    stance_line(k, r);
    desymb_line(k);
    k.out += i == 0 ? C_BOLD_CYAN : C_BLUE;
    lead(k);
    spaces(k, i);
    spaced(k, r, C_BOLD_MAGENTA);
    instance_label(k);
    if (i + 1 < n) arrow(k, false, true);
  }
}

// Row 0 is drawn as sum_sfrs_of_str(d) strokes instead of digits. The strokes are centred, and the
// label is padded after them; when the sum fills whole lines, that pad is line / 2. A green
// instantial arrow always follows row 0. Later rows are right-aligned digits, with magenta arrows
// between them.
void detailed_instantial(look& k, const char* d) {
  const int n = rows_of(k.S);
  const int line = 2 * k.L;
  for (int i = 0; i < n; ++i) {
    const char* r = row(k.S, i);
    lead(k);
    if (i > 0) spaces(k, (k.L - digits(r)) / 2);
    stance_line(k, r);
    desymb_line(k);
    k.out += i == 0 ? C_BOLD_CYAN : C_BLUE;
    lead(k);
    if (i == 0) {
      const int sum = sum_sfrs_of_str(d);
      strokes(k, sum, true);
      pad(k, (line - sum % line) / 2);
      instance_label(k);
      k.out += "\n";
      arrow(k, true, false);
    } else {
      spaces(k, k.L - digits(r));
      spaced(k, r, C_BOLD_BLUE);
      instance_label(k);
      if (i + 1 < n) arrow(k, false, false);
    }
  }
}

// For every row, the value sum_sfrs_of_str returns for that row is drawn as strokes. A sum below
// 2L becomes one centred line. A larger sum is wrapped, and its last line is centred only when the
// row has two or more digits. A green arrow follows every row, and the last row also gets a red
// '...' line at the arrow's offset.
void detailed_false(look& k) {
  const int n = rows_of(k.A);
  const int line = 2 * k.L;
  for (int i = 0; i < n; ++i) {
    const char* r = row(k.A, i);
    const int sum = sum_sfrs_of_str(r);
    lead(k);
    if (i > 0) spaces(k, (k.L - digits(r)) / 2);
    stance_line(k, r);
    desymb_line(k);
    k.out += i == 0 ? C_BOLD_CYAN : i == 1 ? C_BLUE : C_MAGENTA;
    if (sum >= line) {
      strokes(k, sum, digits(r) >= 2);
    } else {
      k.out += "\n";
      lead(k);
      pad(k, (line - sum) / 2);
      k.out.append(static_cast<size_t>(sum), '1');
    }
    if (i + 1 < n) {
      if (sum >= line) pad(k, (line - sum % line) / 2);
      instance_label(k);
      k.out += "\n";
      arrow(k, true, false);
    } else {
      instance_label(k);
      k.out += "\n";
      arrow(k, true, false);
      k.out += C_RED + k.I;
      pad(k, k.Q - 2 + k.L);
      k.out += "...\n";
    }
  }
}

}  // namespace

// algo_close_look__display_menu calls this on every pass, so the description comes before each
// menu.
void algo_close_look__display_descr_once(molk_config* cfg) {
  explain_screen(cfg, kExplainRule);
  explain_screen(cfg, pick(cfg, kDescrRu, kDescrEn));
}

// Flag 1 means the detailed view, and any other value the simple view; the chosen name fills the
// menu's %s.
void algo_close_look__display_menu(molk_config* cfg) {
  algo_close_look__display_descr_once(cfg);
  const bool detailed = cfg->close_look_view_flag == 1;
  explain_screen(cfg, pick(cfg, kMenuRu, kMenuEn),
                 detailed ? pick(cfg, "подробный вид", "detailed view") : pick(cfg, "простой вид", "simple view"));
}

void do_algo__close_look(molk_config* cfg, language_follower follow) {
  // One zeroed buffer holds all three tables. It is allocated once, owned by the unique_ptr and
  // cleared again for each input.
  auto tables = std::make_unique<char[]>(3 * kRows * kRows);
  while (true) {
    algo_close_look__display_menu(cfg);
    std::string line;
    if (!explain_read_line(cfg, line, kMaxDigits, accept_33, true)) return;
    // Unlike command '23', go-back is checked here before the shortcuts.
    if (go_back(line)) return;
    if (opts__shortcuts_check__allover(line, cfg, follow)) continue;
    // Its result is not checked, so the line still goes on to the toggle and digit handling below.
    opts__shortcuts_check__at(key_prompt::cmd33, line, cfg);
    // Any of the four toggle spellings flips the view. A flag of 0 becomes 1, and any other value
    // becomes 0.
    if (in_x_match(4, line, "m", "ь", "в", "d")) {
      cfg->close_look_view_flag = cfg->close_look_view_flag == 0 ? 1 : 0;
      continue;
    }
    // pre is the matched prefix length, used as the byte index of the digit that follows. For
    // example, "v3" gives pre = 1 and asks create_hot_timelet for timelet 3, whose text replaces
    // the line. If that call fails, the menu is shown again.
    const int pre = in_x_match_len2(4, line, "m", "ь", "м", "v");
    if (pre && line.size() > static_cast<size_t>(pre) && is_n(static_cast<unsigned char>(line[pre]))) {
      std::string timelet;
      if (!create_hot_timelet(line[pre] - '0', &timelet, cfg)) continue;
      line = timelet;
    }
    std::string d;
    // Only digits are kept, taken from the first 95 chars and at most 94 of them, so separators
    // are dropped: "12-34" becomes "1234".
    for (size_t i = 0; i < line.size() && i < 95 && d.size() < kMaxDigits; ++i)
      if (is_n(static_cast<unsigned char>(line[i]))) d += line[i];
    // Zeroing is needed because rows_of and digits stop at NUL. Without it, rows left over from a
    // longer earlier input would be counted.
    std::memset(tables.get(), 0, 3 * kRows * kRows);
    look k;
    k.cfg = cfg;
    k.T = tables.get();
    k.S = k.T + kRows * kRows;
    k.A = k.S + kRows * kRows;
    // The digit row goes into row 0 of each table, and the zero after it, left by the memset,
    // terminates it.
    std::memcpy(k.T, d.data(), d.size());
    std::memcpy(k.S, d.data(), d.size());
    std::memcpy(k.A, d.data(), d.size());
    // With no digits, the tables stay zero and are not filled. Headers and closings are still
    // printed, but the sections are empty.
    if (!d.empty()) {
      create_tritrix(k.T, kRows);
      create_sumsint(k.S, kRows);
      create_archain(k.A, kRows);
    }
    k.I = active_profile(cfg).algo_indent;
    k.L = static_cast<int>(d.size());
    // Left padding is 25 - L up to 25 digits and 0 beyond; the detailed view halves it. For
    // example, L = 5 gives Q = 20 in the simple view and 10 in the detailed view.
    const int P = k.L <= 25 ? 25 - k.L : 0;
    const bool detailed = cfg->close_look_view_flag == 1;
    k.Q = detailed ? P / 2 : P;
    // The false section's apex colour is bold blue when the last rows of the false and instantial
    // tables start with the same digit, and red otherwise. The simple view is the only one that
    // uses it.
    const char* false_colour = C_RED;
    if (!d.empty()) {
      const int na = rows_of(k.A), ns = rows_of(k.S);
      // With d non-empty, row 0 holds the digits, so na and ns are at least 1 and na - 1 is a
      // valid row.
      if (row(k.A, na - 1)[0] == row(k.S, ns - 1)[0]) false_colour = C_BOLD_BLUE;
    }
    header(k, kHeadStantial, "«вещное» облекание знаков", "«stantial» symbolisation");
    if (!d.empty()) detailed ? detailed_stantial(k) : simple_section(k, k.T, 0, C_BOLD_MAGENTA);
    closing(k, kClose1);
    header(k, kHeadInstantial, "«явное» облекание знаков", "«instantial» symbolisation");
    if (!d.empty()) detailed ? detailed_instantial(k, d.c_str()) : simple_section(k, k.S, 1, C_BOLD_BLUE);
    closing(k, kClose1);
    header(k, kHeadFalse, "ошибочное облекание знаков", "false symbolisation of signs");
    if (!d.empty()) detailed ? detailed_false(k) : simple_section(k, k.A, 2, false_colour);
    closing(k, kClose2);
  }
}
