/*
 * Builds three quote sets from embedded text and prints their quotes in the interface language
 * through the fine printer. Each set is parsed once, on its first request, and kept in a
 * function-local static. Every printer ends in print_certain_quote, which clamps the index and
 * picks Russian or English text by yaz. print_quote dispatches on a mode string: a random mix of
 * sets, the one set the work modes name, or the quotes a selection text names.
 */
#include "app/quotes.h"

#include "base/bilingual.h"
#include "base/colors.h"
#include "base/embedded.h"
#include "base/fine_printer.h"
#include "base/molk_time.h"
#include "base/messages.h"
#include "base/output.h"
#include "base/prompts.h"

namespace {

const char* kCreditRu = "Синодальный перевод Библии";
const char* kCreditEn = "King James Version of the Bible";

// Cuts the first line off text and moves text past its newline; a last line without a newline
// empties text. A trailing carriage return is dropped, so CRLF files parse the same.
std::string_view next_line(std::string_view& text) {
  size_t nl = text.find('\n');
  std::string_view line = text.substr(0, nl);
  text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

quote_set make_set(std::string_view symbol) {
  return quote_set{kCreditRu, kCreditEn, parse_quote_set(embedded_file(symbol))};
}

// Gives a for scm 1, b for scm 2 and c for any other value.
int16_t profile_by_mode(const molk_config* cfg, int16_t a, int16_t b, int16_t c) {
  return scm(cfg) == 1 ? a : scm(cfg) == 2 ? b : c;
}

}  // namespace

std::vector<quote_entry> parse_quote_set(std::string_view text) {
  std::vector<quote_entry> out;
  while (!text.empty()) {
    std::string_view head = next_line(text);
    // Only a header of the form "V|ru|en" or "N|ru|en" starts an entry; blank lines, comment lines
    // and other prefixes use up one line and are skipped.
    if (head.size() < 2 || head[1] != '|' || (head[0] != 'V' && head[0] != 'N')) continue;
    std::string_view refs = head.substr(2);
    size_t bar = refs.find('|');
    if (bar == std::string_view::npos) continue;
    // If either text line is empty, the header and both lines are dropped and the scan resumes
    // after them.
    std::string_view ru_text = next_line(text);
    std::string_view en_text = next_line(text);
    if (ru_text.empty() || en_text.empty()) continue;
    // V marks the Old Testament, N the New, so "V|Бытие 1:1|Genesis 1:1" gives "Old Testament,
    // Genesis 1:1".
    bool old = head[0] == 'V';
    quote_entry q;
    q.ru_source = std::string(old ? "Ветхий Завет, " : "Новый Завет, ") + std::string(refs.substr(0, bar));
    q.en_source = std::string(old ? "Old Testament, " : "New Testament, ") + std::string(refs.substr(bar + 1));
    q.ru_text = ru_text;
    q.en_text = en_text;
    out.push_back(std::move(q));
  }
  return out;
}

const quote_set& quoteset_1__dark() {
  static const quote_set set = make_set("quotes_dark");
  return set;
}
const quote_set& quoteset_2__light() {
  static const quote_set set = make_set("quotes_light");
  return set;
}
const quote_set& quoteset_3__neutral() {
  static const quote_set set = make_set("quotes_neutral");
  return set;
}

void print_certain_quote(const molk_config* cfg, const quote_set& set, int16_t index) {
  int16_t count = set.count();
  // An empty set prints nothing; otherwise the index is clamped to 0..count-1, so with 74 quotes
  // index 80 prints the 74th.
  if (count <= 0) return;
  if (index < 0) index = 0;
  if (index >= count) index = static_cast<int16_t>(count - 1);
  const quote_entry& q = set.quotes[static_cast<size_t>(index)];
  const std::string& source = yaz(cfg) == 1 ? q.en_source : q.ru_source;
  const std::string& text = yaz(cfg) == 1 ? q.en_text : q.ru_text;

  pr_args a;
  pr_args_init(&a);
  // Margin is the decor indent width plus 7 in modes 2 and 3; the width is 46, 58 or 60 by mode.
  a.margin = static_cast<int16_t>(std::string_view(active_profile(cfg).decor_indent).size() + profile_by_mode(cfg, 0, 7, 7));
  a.width = profile_by_mode(cfg, 46, 58, 60);
  a.delay = 0.015f;

  // The footer shows the one-based position over the count, e.g. index 4 of 32 gives "[05/32]".
  const formatted line =
      molk_strf(C_RESET " [" C_BLUE "%02d" C_BOLD_BLUE "/" C_BLUE "%02d" C_RESET "] — %s", index + 1, count, source);
  molk_fine_printer(nullptr, &a, "\n");
  molk_fine_printer(nullptr, &a, "%s\n\n", trusted_composed(text, "a quote of the embedded quote set"));
  // Set only after the text is printed, so the extra indent applies to the footer alone.
  a.other_indent = 12;
  molk_fine_printer(nullptr, &a, "%s\n", line);
  molk_fine_printer(nullptr, &a, "\n\n\n");
}

void print_random_quote(const molk_config* cfg, const quote_set& set) {
  if (set.count() <= 0) return;
  print_certain_quote(cfg, set, static_cast<int16_t>(molk_rand() % set.count()));
}

void print_random_style_random_quote(molk_config* cfg, const quote_set& dark, const quote_set& light,
                                     const quote_set& neutral) {
  console_write("\n\n");
  // k 0 prints all three sets, 1 to 3 print dark, light or neutral alone, and 4 to 6 print pairs:
  // dark and light, dark and neutral, light and neutral.
  int k = molk_rand() % 7;
  if (k == 0 || k == 1 || k == 4 || k == 5) {
    console_write(C_RED);
    print_random_quote(cfg, dark);
  }
  if (k == 0 || k == 2 || k == 4 || k == 6) {
    console_write(C_BOLD_BLUE);
    print_random_quote(cfg, light);
  }
  if (k == 0 || k == 3 || k == 5 || k == 6) {
    console_write(C_RESET);
    print_random_quote(cfg, neutral);
  }
  console_write(C_RESET " ");
  input_wait_enter();
}

void print_random_styled_one_quote(molk_config* cfg, const quote_set& dark, const quote_set& light,
                                   const quote_set& neutral) {
  // Work mode 4 wins over 5 and 5 over 6; with none of them nothing is printed.
  std::string_view modes(cfg->molk_workmods);
  if (modes.find('4') != std::string_view::npos)
    print_random_quote(cfg, dark);
  else if (modes.find('5') != std::string_view::npos)
    print_random_quote(cfg, light);
  else if (modes.find('6') != std::string_view::npos)
    print_random_quote(cfg, neutral);
}

bool parse_quote_selection(std::string_view sel, int* set_number, std::vector<int>* numbers) {
  numbers->clear();
  size_t space = sel.find(' ');
  size_t digit = sel.find_first_of("0123456789");
  // The set digit must come no later than the first space and be followed by one.
  if (space == std::string_view::npos || digit == std::string_view::npos || digit > space ||
      digit + 1 >= sel.size() || sel[digit + 1] != ' ' || sel[digit] < '1' || sel[digit] > '3')
    return false;
  *set_number = sel[digit] - '0';
  // A number counts only where it starts right after a space with a digit 1 to 9, so "0" and "07"
  // are dropped.
  for (size_t i = digit + 1; i < sel.size() && numbers->size() < kMaxQuoteSelection; ++i) {
    if (sel[i - 1] != ' ' || sel[i] < '1' || sel[i] > '9') continue;
    size_t j = i;
    while (j < sel.size() && sel[j] >= '0' && sel[j] <= '9') ++j;
    size_t len = j - i;
    // A lone digit must end at a space or the end, so "7x" is dropped; runs of two to five digits
    // are kept whatever follows, and longer runs are dropped whole.
    bool single = len == 1 && (j == sel.size() || sel[j] == ' ');
    if (single || (len >= 2 && len <= 5)) numbers->push_back(std::stoi(std::string(sel.substr(i, len))));
    // Jumps past the run so its inner digits are not read as new numbers.
    i = j - 1;
  }
  return true;
}

void print_certain_style_certain_quote(molk_config* cfg, const quote_set& dark, const quote_set& light,
                                       const quote_set& neutral, std::string_view sel) {
  console_write("\n");
  int set_number = 0;
  std::vector<int> numbers;
  if (!parse_quote_selection(sel, &set_number, &numbers)) {
    fine_wrong_input_msg(cfg);
    return;
  }
  const quote_set& set = set_number == 1 ? dark : set_number == 2 ? light : neutral;
  for (int n : numbers) {
    // Numbers past the set's count are skipped, not clamped.
    if (n - 1 < set.count()) {
      console_write(C_RED);
      print_certain_quote(cfg, set, static_cast<int16_t>(n - 1));
    }
  }
}

void print_quote(std::string_view mode, std::string_view selection, molk_config* cfg) {
  const quote_set& dark = quoteset_1__dark();
  const quote_set& light = quoteset_2__light();
  const quote_set& neutral = quoteset_3__neutral();
  if (mode == "not-styled")
    print_random_style_random_quote(cfg, dark, light, neutral);
  else if (mode == "styled")
    print_random_styled_one_quote(cfg, dark, light, neutral);
  else if (mode == "certain")
    print_certain_style_certain_quote(cfg, dark, light, neutral, selection);
}

void display_first_time_quote(const molk_config* cfg) { print_certain_quote(cfg, quoteset_1__dark(), 73); }
