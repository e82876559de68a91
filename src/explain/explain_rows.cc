// The rows of the explanatory commands: a row number, the subjective,
// objective and false signs of a digit string and the same three of its krone.
#include <charconv>
#include <cstdio>
#include <cstring>

#include "base/bilingual.h"
#include "numerology/alphabet.h"
#include "explain/explain.h"
#include "numerology/signs.h"
#include "numerology/word_encyph.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/output.h"

namespace {

// Holds the subjective, objective and false signs of a digit string, then the same three for its
// krone.
struct row_signs {
  int subj, obj, fals, k_subj, k_obj, k_fals;
};

// The krone's false sign is taken from the decimal text of sum_of_krone, because the false-sign
// function reads a string.
row_signs signs_of(std::string_view d) {
  row_signs s;
  s.subj = subj_sign_of_str(d);
  s.obj = obj_sign_of_str(d);
  s.fals = false_symbolisation_sign_of_str(d);
  s.k_subj = subj_sign_of_krone(d);
  s.k_obj = obj_sign_of_krone(d);
  char sum[16];
  // Sixteen bytes hold any unsigned value in decimal.
  const auto r = std::to_chars(sum, sum + sizeof sum, static_cast<unsigned>(sum_of_krone(d)));
  s.k_fals = false_symbolisation_sign_of_str(std::string_view(sum, static_cast<size_t>(r.ptr - sum)));
  return s;
}

// The key letters of the interface language's alphabet.
void key_letters(const molk_config* cfg, const char** k1, const char** k2) {
  // Interface language 1 picks alphabet 2 and any other language picks alphabet 1; with no
  // alphabet record both keys are empty.
  const alphabet_record* a = alphabet_by_number(yaz(cfg) == 1 ? 2 : 1);
  *k1 = a ? a->subj_key : "";
  *k2 = a ? a->obj_key : "";
}

// Rows of '22' and '23' stand further left than the other screens in the wide modes.
const char* row_indent(const molk_config* cfg) {
  // In every mode but 1, up to 18 leading bytes of the indent are dropped: an indent of 19 keeps
  // one blank, while one of 17 or 18 keeps none.
  const char* ind = active_profile(cfg).algo_indent;
  if (scm(cfg) != 1) {
    size_t n = std::strlen(ind);
    ind += n < 18 ? n : 18;
  }
  return ind;
}

// n is snprintf's result, the length it would have written; when it reaches cap only cap − 1 bytes
// are in buf, so the row is clipped to those, and a result of zero or less appends nothing.
void append_formatted(formatted& out, const char* buf, int n, size_t cap) {
  if (n > 0)
    out += trusted_composed(std::string_view(buf, static_cast<size_t>(n) < cap ? static_cast<size_t>(n) : cap - 1),
                            "a row of own colours and indent, digits and the alphabet's keys");
}

// The text of a sign: its digit, or nothing for the "no sign" value.
const char* sg(int v) {
  // Any value outside 0..9 prints as nothing, which shows "no sign".
  static const char* const kTexts[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  return v >= 0 && v <= 9 ? kTexts[v] : "";
}

// A text as "%s" prints it: up to its first zero byte.
std::string_view as_printed(std::string_view s) { return s.substr(0, s.find('\0')); }

// A sign character of a record ('\0' for no sign) as text.
std::string_view char_text(const char& c) { return c ? std::string_view(&c, 1) : std::string_view(); }

}  // namespace

void append_numeric_row(formatted& out, long long n, const molk_config* cfg) {
  char d[24];
  // 24 bytes hold every long long in decimal, sign included.
  std::snprintf(d, sizeof d, "%lld", n);
  const row_signs s = signs_of(d);
  const char* c_subj = C_YELLOW;
  const char* c_obj = C_BOLD_BLUE;
  // When the subjective and objective signs agree, both are coloured bold green.
  if (s.subj == s.obj) c_subj = c_obj = C_BOLD_GREEN;
  const char* c_fals = s.fals != s.subj ? C_RED : C_BLUE;
  const char* c_kfals = s.k_fals != s.k_subj ? C_RED : C_BLUE;
  const char *k1, *k2;
  key_letters(cfg, &k1, &k2);
  char buf[512];
  // The number fills eight columns after four blanks, and a longer one pushes the rest of the row
  // right.
  int len = std::snprintf(buf, sizeof buf,
                          "%s" C_GREEN "    %8lld " C_MAGENTA " --  " C_BLUE "%s.%s%s" C_BLUE "|%s.%s%s" C_BLUE
                          "  /" C_RED "-.%s%s   " C_MAGENTA "|| " C_BLUE "_." C_MAGENTA "%s" C_BLUE "|_." C_CYAN
                          "%s  /" C_RED "-.%s%s \n",
                          active_profile(cfg).command_indent.c_str(), n, k1, c_subj, sg(s.subj), k2, c_obj,
                          sg(s.obj), c_fals, sg(s.fals), sg(s.k_subj),
                          sg(s.k_obj), c_kfals, sg(s.k_fals));
  append_formatted(out, buf, len, sizeof buf);
}

void append_alphabetic_row(formatted& out, const word_encyph& w, long long row, const molk_config* cfg) {
  // sifers may fill its array with no zero byte, so strnlen bounds the view.
  std::string_view d(w.sifers, strnlen(w.sifers, sizeof w.sifers));
  const row_signs s = signs_of(d);
  own_text c_subj = C_YELLOW;
  own_text c_obj = C_BOLD_BLUE;
  // The string's own three signs come from the record's characters, and only the krone's three
  // come from signs_of.
  if (w.subj_sign == w.obj_sign) c_subj = c_obj = C_BOLD_GREEN;
  const own_text c_fals = w.false_sign != w.subj_sign ? own_text(C_RED) : own_text(C_BLUE);
  const own_text c_kfals = s.k_fals != s.k_subj ? own_text(C_RED) : own_text(C_BLUE);
  const char *k1, *k2;
  key_letters(cfg, &k1, &k2);
  // The first word of a walk is typed: the formatter shows it.
  const std::string_view word(w.word, strnlen(w.word, sizeof w.word));
  out += molk_strf("%s" C_RED " %10lld" C_BLUE "th " C_MAGENTA "seq. " C_BLUE "'%s'" C_BOLD_CYAN "  ||" C_GREEN
                   "  %s " C_MAGENTA " --  " C_BLUE "%s.%s%s" C_BLUE "|%s.%s%s" C_BLUE "  /" C_RED
                   "-.%s%s   " C_MAGENTA "|| " C_BLUE "_." C_MAGENTA "%s" C_BLUE "|_." C_CYAN "%s  /" C_RED
                   "-.%s%s \n",
                   std::string_view(row_indent(cfg)), row, d, word, std::string_view(k1), c_subj,
                   char_text(w.subj_sign), std::string_view(k2), c_obj, char_text(w.obj_sign), c_fals,
                   char_text(w.false_sign), std::string_view(sg(s.k_subj)), std::string_view(sg(s.k_obj)), c_kfals,
                   std::string_view(sg(s.k_fals)));
}

void append_calendaric_row(formatted& whole, uint64_t row, composed label_text, composed name_text,
                           const molk_config* cfg) {
  const std::string_view label = label_text.view();
  const std::string_view name = name_text.view();
  // The digits of the name, colour escapes and separators left out.
  char d[72];
  size_t dn = 0;
  // Only the first 64 bytes of the name are read, so digits past that are neither shown nor
  // worked; d holds up to 64 digits plus the zero byte.
  const size_t take = name.size() < 64 ? name.size() : 64;
  for (size_t i = 0; i < take; ++i) {
    const char c = name[i];
    // i stops on the 'm' and the loop's ++i steps past it; with no 'm' the scan ends at take.
    if (c == kEsc) {  // an escape: skip to its final letter
      while (i < take && name[i] != 'm') ++i;
      continue;
    }
    if (c >= '0' && c <= '9') d[dn++] = c;
  }
  d[dn] = '\0';
  const row_signs s = signs_of(std::string_view(d, dn));
  const char* c_subj = C_YELLOW;
  const char* c_obj = C_BOLD_BLUE;
  // In this row a matching subjective and objective pair is bold yellow instead of bold green.
  if (s.subj == s.obj) c_subj = c_obj = C_BOLD_YELLOW;
  const char* c_fals = s.fals != s.subj ? C_RED : C_BLUE;
  const char* c_ksubj = C_MAGENTA;
  const char* c_kobj = C_CYAN;
  // The krone's subjective and objective signs get their own colours, and they turn bold magenta
  // together when they match.
  if (s.k_subj == s.k_obj) c_ksubj = c_kobj = C_BOLD_MAGENTA;
  const char* c_kfals = s.k_fals != s.k_subj ? C_RED : C_BLUE;
  const char *k1, *k2;
  key_letters(cfg, &k1, &k2);
  // A million rows a walk: the row is put together by appends, byte for byte what
  // a bounded printf into 768 bytes gives.
  constexpr size_t kRowLimit = 767;
  // Being static, the string keeps its capacity from row to row, so repeated rows do not allocate
  // again.
  static std::string out;  // the row, its room kept between rows
  out.clear();
  char num[24];
  const size_t num_len =
      static_cast<size_t>(std::to_chars(num, num + sizeof num, static_cast<unsigned long long>(row)).ptr - num);
  out.append(row_indent(cfg));
  out.append(C_RED);
  // Pads like %8llu: the 7-digit row 9999999 gets one blank, and a 9-digit number gets none and
  // pushes the row right.
  if (num_len < 8) out.append(8 - num_len, ' ');
  out.append(num, num_len);
  // Label and name stop at their first zero byte, as %s would print them.
  out.append(C_BLUE "th" C_MAGENTA " ").append(as_printed(label));
  out.append(C_BLUE ". " C_BLUE "'").append(d, dn);
  out.append("'" C_BOLD_CYAN " ||" C_GREEN " ").append(as_printed(name.substr(0, take)));
  out.append("  " C_MAGENTA "--  " C_BLUE).append(k1).append(".").append(c_subj).append(sg(s.subj));
  out.append(C_BLUE "|").append(k2).append(".").append(c_obj).append(sg(s.obj));
  out.append(C_BLUE "  /" C_RED "-.").append(c_fals).append(sg(s.fals));
  out.append("   " C_MAGENTA "|| " C_BLUE).append(k1).append(".").append(c_ksubj).append(sg(s.k_subj));
  out.append(C_BLUE "|").append(k2).append(".").append(c_kobj).append(sg(s.k_obj));
  out.append(C_BLUE "  /" C_RED "-.").append(c_kfals).append(sg(s.k_fals));
  out.append(" \n");
  // snprintf into 768 bytes keeps 767 bytes plus the terminator, so the row is cut to the same
  // length.
  if (out.size() > kRowLimit) out.resize(kRowLimit);
  whole += trusted_composed(out, "a row of own colours, indent and digits, the alphabet's keys and the typed label and name");
}

// ---- shared input and screens ----

#include "base/prompts.h"

// Takes ASCII letters and digits, the lead bytes 0xD0 and 0xD1, and any continuation byte
// 0x80–0xBF.
bool explain_letter_or_digit(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == 0xD0 || c == 0xD1 ||
         (c >= 0x80 && c <= 0xBF);
}

int explain_read_line(molk_config* cfg, std::string& out, size_t max, bool (*accept)(unsigned char), bool skip_blank) {
  out.clear();
  std::string line;
  while (true) {
    line.clear();
    // A failed read ends the call with 0 before anything is kept.
    if (!simple_input_handler(kMaxInputLimit, line, cfg)) return 0;
    if (!skip_blank) break;
    size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    line.erase(0, i);
    if (!line.empty()) break;
    // An empty line at end of input returns 0 instead of waiting for more input.
    if (input_at_end()) return 0;
  }
  // Copying stops at the first byte accept refuses or once max bytes are kept; the rest of the
  // line is dropped.
  for (unsigned char c : line) {
    if (out.size() >= max || !accept(c)) break;
    out.push_back(static_cast<char>(c));
  }
  // Never keep half a sign at the cut.
  size_t n = out.size();
  size_t lead = n;
  while (lead > 0 && (static_cast<unsigned char>(out[lead - 1]) & 0xC0) == 0x80) --lead;
  if (lead > 0 && lead < n + 1) {
    const unsigned char b = static_cast<unsigned char>(out[lead - 1]);
    // The lead byte gives the sign's length; for example, a lone 0xD0 at the end needs 2 bytes but
    // has 1, so it is removed.
    const size_t need = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    if (n - (lead - 1) < need) out.resize(lead - 1);
  }
  return 1;
}

void explain_screen(const molk_config* cfg, own_text format, const pr_arg& arg, const pr_arg& arg2) {
  const screen_profile& p = active_profile(cfg);
  smooth_print_by_width_2(nullptr, 0, p.algo_indent, p.main_width + 1, 0.02f, format, arg, arg2);
}

void explain_flush(formatted& block, bool force) {
  // Nothing is written while the block is empty, or while it is below kConsoleBlock unless force
  // is set.
  if (block.empty() || (!force && block.size() < kConsoleBlock)) return;
  console_write(block);
  // The block is replaced with an empty one, so rows written out are not written again.
  block = formatted();
}
