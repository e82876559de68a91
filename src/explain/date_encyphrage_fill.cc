// Date encyphrage: preparing and filling the record.
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "base/bilingual.h"
#include "numerology/age.h"
#include "numerology/alphabet.h"
#include "explain/date_encyphrage.h"
#include "numerology/signs.h"
#include "numerology/word_encyph.h"
#include "base/buffers.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/messages.h"
#include "base/output.h"
#include "base/strnum.h"
#include "words/stream_filters.h"
#include "words/words_display.h"

namespace {

template <size_t N>
std::string_view view_of(const char (&field)[N]) {
  // Stops at the first NUL or at the field's end, so a field filled to the brim without a
  // terminator still gives a bounded view.
  return std::string_view(field, strnlen(field, N));
}

// Bounded copy of value into a field, cut at a byte (the texts here are ASCII).
template <size_t N>
void put_ascii(char (&field)[N], std::string_view value) {
  // At most N - 1 bytes are kept so the terminator always fits; a 40-digit text put into a 20-byte
  // unit field keeps 19 digits.
  const size_t n = value.size() < N - 1 ? value.size() : N - 1;
  std::memcpy(field, value.data(), n);
  field[n] = '\0';
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Apex of the pyramid of a digit text of any length; 0 for an empty one.
int apex_of_any(std::string_view digits) {
  if (digits.empty()) return 0;
  std::vector<int> v(digits.size());
  // Bytes become digit values by subtracting '0'; nothing here checks that they are digits.
  for (size_t j = 0; j < digits.size(); ++j) v[j] = static_cast<unsigned char>(digits[j]) - '0';
  // Each pass reduces neighbours in place and shortens the live length by one. v[j] is overwritten
  // only after v[j + 1] of the same pass has been read, so no second buffer is needed. For "68"
  // one pass leaves pair_reduct(6, 8), which the tests expect to be 5.
  for (size_t n = v.size(); n > 1; --n)
    for (size_t j = 0; j + 1 < n; ++j) v[j] = pair_reduct(v[j], v[j + 1]);
  return v[0];
}

// A key counts wherever it stands in the selection, so "A", "12A" and "7A" all select everything.
bool selected(std::string_view sections, char key) { return sections.find(key) != std::string_view::npos; }

// The unit text as it enters the time sequence: one digit gets a leading "0".
std::string padded_unit(std::string_view text) {
  // Only a text of exactly one digit is padded: "5" becomes "05", while "" stays empty and "30"
  // stays as it is.
  std::string unit(text.size() == 1 && is_digit(text[0]) ? 1 : 0, '0');
  return unit.append(text);
}

// Blanks counted from the start; the byte after the n-th blank, or npos.
size_t after_nth_blank(std::string_view text, int n) {
  // For n = 6 and "a b c d e f g h" the sixth blank is at index 11, so 12 is returned and the
  // short name keeps "a b c d e f " with its trailing blank.
  int seen = 0;
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] == ' ' && ++seen == n) return i + 1;
  return std::string_view::npos;
}

}  // namespace

// 1 and 8, 2 and 7, 3 and 6, 4 and 5 map to each other; the negative texts and cells are built
// from this mapping.
int encyph_complement(int d) { return (d == 0 || d == 9) ? d : 9 - d; }

void date_encyphrage__prepare(date_encyphrage* r, std::string_view name, std::string_view second,
                              std::string_view minute, std::string_view hour, std::string_view day,
                              std::string_view month, std::string_view year) {
  *r = date_encyphrage{};
  // The whole record is reset first, so counts, stages and texts of an earlier encyphrage cannot
  // leak in. name and name_text start equal; only name is later replaced by a no-name mark.
  set_field(r->name, name);
  set_field(r->name_text, name);
  set_field(r->second, second);
  set_field(r->minute, minute);
  set_field(r->hour, hour);
  set_field(r->day, day);
  set_field(r->month, month);
  set_field(r->year, year);
}

void shortenize_p_name(date_encyphrage* r, const molk_config* cfg) {
  const std::string_view name = view_of(r->name);
  // A name of fewer than two signs is no name, whatever its byte length.
  if (signs_in_multibyte_s(name) < 2) {
    // The mark follows the configured language and overwrites the name itself, which later makes
    // fill_name_encyphrage skip the record; name_text keeps the input.
    const char* mark = pick(cfg, "(без-имени)", "(non-named)");
    set_field(r->name, mark);
    set_field(r->short_name, mark);
    return;
  }
  // With fewer than six blanks the whole name is taken, and only the field size cuts it.
  const size_t end = after_nth_blank(name, 6);
  set_field(r->short_name, end == std::string_view::npos ? name : name.substr(0, end));
}

// The cap is the largest int32_t, so a 19-digit unit text cannot overflow the cast.
void fill_one_date_int_elm_from_s(const char (&text)[kEncUnitSize], int32_t* value) {
  *value = static_cast<int32_t>(capped_digits_value(view_of(text), INT32_MAX));
}

// These values feed only fill_current_age; the time sequence is built from the texts.
void fill_all_date_int_elms_from_s(date_encyphrage* r) {
  fill_one_date_int_elm_from_s(r->second, &r->second_val);
  fill_one_date_int_elm_from_s(r->minute, &r->minute_val);
  fill_one_date_int_elm_from_s(r->hour, &r->hour_val);
  fill_one_date_int_elm_from_s(r->day, &r->day_val);
  fill_one_date_int_elm_from_s(r->month, &r->month_val);
  fill_one_date_int_elm_from_s(r->year, &r->year_val);
}

int prep_personal_time_seq_str(date_encyphrage* r) {
  // The year is taken as written and is never padded: 5, 7, 9, 1, 2, 1990 give "05070901021990".
  std::string seq = padded_unit(view_of(r->second)) + padded_unit(view_of(r->minute)) + padded_unit(view_of(r->hour)) +
                    padded_unit(view_of(r->day)) + padded_unit(view_of(r->month)) + std::string(view_of(r->year));
  // Emptied before the check, so a refused sequence leaves the field empty rather than holding an
  // older one.
  r->time_seq[0] = '\0';
  // Six unit texts of 17 digits make 102 and are refused, as are six empty texts. Non-digit bytes
  // pass here and are reported only while counting.
  if (seq.empty() || seq.size() >= kEncRowSize) return 0;
  put_ascii(r->time_seq, seq);
  return 1;
}

void fill_sequence_of_mtrx_stages(date_encyphrage* r) {
  // Each row after row 0 is one digit shorter; its digit j is pair_reduct of digits j and j + 1 of
  // the row above.
  put_ascii(r->pyramid[0], view_of(r->time_seq));
  int rows = 0;
  for (int k = 0; k < kEncMaxRows; ++k) {
    const std::string_view row = view_of(r->pyramid[k]);
    if (row.empty()) break;
    rows = k + 1;
    // The loop ends at a one-digit row, the apex, or at the last row the array holds, so row k + 1
    // is never written past it. A 14-digit sequence gives 14 rows.
    if (row.size() == 1 || k + 1 == kEncMaxRows) break;
    for (size_t j = 0; j + 1 < row.size(); ++j) {
      const int a = static_cast<unsigned char>(row[j]) - '0';
      const int b = static_cast<unsigned char>(row[j + 1]) - '0';
      r->pyramid[k + 1][j] = static_cast<char>('0' + pair_reduct(a, b));
    }
    // Ending the new row one byte short is what makes the next pass see a shorter row.
    r->pyramid[k + 1][row.size() - 1] = '\0';
  }
  r->row_count = rows;
  const std::string_view apex = rows > 0 ? view_of(r->pyramid[rows - 1]) : std::string_view();
  r->general_quality = apex.empty() ? 0 : static_cast<unsigned char>(apex[0]) - '0';
  r->row_sums_total = 0;
  for (int k = 0; k < rows; ++k) {
    const std::string_view row = view_of(r->pyramid[k]);
    // For "05070901021990" the sum is 43, whose sign the tests expect to be 7.
    const int32_t sum = sum_sfrs_of_str(row);
    r->row_sums[k][0] = sum;
    r->row_sums[k][1] = simple_sinduct_integer(static_cast<uint32_t>(sum));
    r->row_sums_total += sum;
    // Each row's counts are reset before counting. A byte that is not a digit is reported on the
    // console and left out of every count.
    for (int d = 0; d < 10; ++d) r->counts[k][d] = 0;
    for (size_t j = 0; j < row.size(); ++j) {
      if (is_digit(row[j])) {
        ++r->counts[k][row[j] - '0'];
      } else {
        console_write(molk_strf("error: raw_out_p[%d][%d] -'%c'- is not a digit\n", k, static_cast<int>(j), row[j]));
      }
    }
  }
  r->row_sums_total_sign = simple_sinduct_integer(static_cast<uint32_t>(r->row_sums_total));
  // Behind the last row, counts get kEncCountsEnd in digit 0 and row_sums gets a zero sum; readers
  // stop at these marks. Under the 99-digit limit rows never exceeds 99, so the marks always fit.
  if (rows < kEncMaxRows) {
    r->counts[rows][0] = kEncCountsEnd;
    r->row_sums[rows][0] = 0;
    r->row_sums[rows][1] = 0;
  }
}

void fill_general_quanted_matrix(date_encyphrage* r) {
  for (int d = 0; d < 10; ++d) {
    int32_t total = 0;
    for (int k = 0; k < r->row_count; ++k) total += static_cast<int32_t>(r->counts[k][d]);
    r->totals[d] = total;
    // The stroke texts hold what fits their field; the totals keep the true count.
    const size_t n = static_cast<size_t>(total);
    // The length is capped at 50 before the string is built, and put_ascii keeps 49 bytes. A total
    // of 12 for digit 1 gives twelve 1s, and "- " followed by twelve 8s.
    put_ascii(r->digit_texts[d], std::string(n < kEncTextSize ? n : kEncTextSize, static_cast<char>('0' + d)));
    put_ascii(r->neg_digit_texts[d],
              "- " + std::string(n < kEncTextSize ? n : kEncTextSize, static_cast<char>('0' + encyph_complement(d))));
  }
}

void fill_current_age(date_encyphrage* r) { r->current_age = current_age_from_today(r->year_val, r->month_val, r->day_val); }

void fill_onelined_encyph(date_encyphrage* r) {
  std::string cipher;
  // The digits run from 1 to 9 and end with 0, since 10 % 10 is 0. Ten texts of at most 49 bytes
  // and nine dashes make at most 499 bytes, which fits the cipher field.
  for (int i = 1; i <= 10; ++i) {
    if (i > 1) cipher += '-';
    cipher += view_of(r->digit_texts[i % 10]);
  }
  put_ascii(r->onelined_cipher, cipher);
}

void fill_one_abil(int32_t count, char (&dst)[kEncAbilitySize]) {
  // Fifty strokes of two bytes fill 100 bytes, the field less its terminator. A count of 0 or
  // below gives an empty text.
  if (count > kEncAbilityLimit) {
    put_ascii(dst, " error: digits amount exceeds limit of 50! ");
    return;
  }
  std::string text;
  for (int32_t i = 0; i < count; ++i) text += "+ ";
  put_ascii(dst, text);
}

void fill_gmx_abils(date_encyphrage* r) {
  for (int d = 0; d < 10; ++d) fill_one_abil(r->totals[d], r->abilities[d]);
}

void fill_one_cell(const date_encyphrage* r, int digit, char (&dst)[kEncTextSize]) {
  std::string cell;
  // A row adds '.' when the digit is absent, else the digit as often as it occurs. Rows stop being
  // added once 50 bytes are reached. For rows "123", "35", "8", digit 3 gives "33.".
  for (int k = 0; k < r->row_count && cell.size() < kEncTextSize; ++k) {
    const uint32_t n = r->counts[k][digit];
    if (n == 0)
      cell += '.';
    else
      cell.append(n, static_cast<char>('0' + digit));
  }
  put_ascii(dst, cell);
}

void fill_one_neg_cell(const char (&cell)[kEncTextSize], int complement, char (&dst)[kEncTextSize]) {
  // "¬" takes two bytes in UTF-8, so the prefix is three bytes, and a long negative cell loses up
  // to three bytes at its end. Dots stay; every other byte becomes the complement, so "33." gives
  // "¬ 66.".
  std::string neg = "¬ ";
  for (char c : view_of(cell)) neg += c == '.' ? '.' : static_cast<char>('0' + complement);
  put_ascii(dst, neg);
}

void fill_gmx_cells(date_encyphrage* r) {
  for (int d = 0; d < 10; ++d) {
    fill_one_cell(r, d, r->cells[d]);
    fill_one_neg_cell(r->cells[d], encyph_complement(d), r->neg_cells[d]);
  }
}

void fill_stages_of_a_line_enhancement(int32_t (&stages)[kEncStages], int a, int b, int c, const date_encyphrage* r) {
  int32_t stage = 0;
  int k = 0;
  // Stage k is the running total of the three digits' counts through row k, so stages never fall.
  // The bound leaves room for the -1 mark. Digits 1, 2, 3 over "123", "35", "8" give 3, 4, 4, then
  // -1.
  for (; k < r->row_count && k + 1 < kEncStages; ++k) {
    stage += static_cast<int32_t>(r->counts[k][a] + r->counts[k][b] + r->counts[k][c]);
    stages[k] = stage;
  }
  stages[k] = -1;
}

void fill_matrix_lines_intensity(date_encyphrage* r) {
  for (int l = 0; l < kEncLines; ++l)
    fill_stages_of_a_line_enhancement(r->line_stages[l], kEncQualityLines[l][0], kEncQualityLines[l][1],
                                      kEncQualityLines[l][2], r);
}

void fill_paired_cyphras_intensity(date_encyphrage* r) {
  int32_t sums[kEncPairs];
  int i = 0;
  // Pairs are numbered in a < b order: index 0 is 0-1, 8 is 0-9, 9 is 1-2 and 44 is 8-9.
  for (int a = 0; a < 10; ++a)
    for (int b = a + 1; b < 10; ++b, ++i) {
      sums[i] = r->totals[a] + r->totals[b];
      put_ascii(r->pair_texts[i], molk_strf("[ %d-%d : %2d ]    ", a, b, sums[i]));
    }
  // Ordered by intensity; pairs of equal intensity keep the order this exchange leaves them in.
  for (i = 0; i < kEncPairs; ++i)
    for (int j = i; j < kEncPairs; ++j)
      if (sums[i] > sums[j]) {
        // Swapping with every later, smaller sum sorts in ascending order, so index 0 ends with
        // the weakest pair and 44 with the strongest. Each text moves with its sum.
        std::swap(sums[i], sums[j]);
        char tmp[kEncPairTextSize];
        std::memcpy(tmp, r->pair_texts[i], kEncPairTextSize);
        std::memcpy(r->pair_texts[i], r->pair_texts[j], kEncPairTextSize);
        std::memcpy(r->pair_texts[j], tmp, kEncPairTextSize);
      }
  std::string table;
  for (int line = 0; line < kEncTableLines; ++line) {
    // Column col holds sorted positions col * 9 to col * 9 + 8, falling from the top down, so the
    // strongest pair stands top right. Each cell keeps 14 of a text's 16 bytes, dropping two
    // trailing blanks. Nine lines of 71 bytes fill the table field, leaving only its terminator.
    for (int col = 0; col < 5; ++col) table += view_of(r->pair_texts[col * 9 + 8 - line]).substr(0, kEncPairCell);
    table += '\n';
  }
  put_ascii(r->pairs_table, table);
}

void fill_positioning_signs(date_encyphrage* r) {
  // The signs are taken from the unit texts as written, not from the parsed values.
  r->day_sign = simple_sinduct_digital_string(view_of(r->day));
  r->month_sign = simple_sinduct_digital_string(view_of(r->month));
  r->year_sign = simple_sinduct_digital_string(view_of(r->year));
  // The two signs are written side by side as one digit text and reduced again: day sign 1 and
  // month sign 2 give "12", which the tests expect to give 3.
  r->day_month_sign = simple_sinduct_digital_string(molk_strf("%d%d", r->day_sign, r->month_sign));
  r->month_year_sign = simple_sinduct_digital_string(molk_strf("%d%d", r->month_sign, r->year_sign));
  r->social_sign = simple_sinduct_digital_string(molk_strf("%d%d", r->day_month_sign, r->month_year_sign));
}

void fill_personal_path_outer_view(date_encyphrage* r) {
  std::string path;
  // The signs are joined in row order until row_count is reached or the first zero sum is met.
  for (int k = 0; k < r->row_count && r->row_sums[k][0] != 0; ++k) path += std::to_string(r->row_sums[k][1]);
  // The apex row's sign is dropped before the apex of the rest is taken; an empty path gives 0.
  if (!path.empty()) path.pop_back();
  r->outer_path_sign = apex_of_any(path);
}

int fill_name_encyphrage(date_encyphrage* r, molk_config* cfg) {
  const std::string_view name = view_of(r->name);
  // Both marks are checked whatever the language, so a name replaced by either mark is not worked.
  if (name.empty() || name.starts_with("(non-named)") || name.starts_with("(без-имени)")) return 0;
  const alphabet_record* a1 = alphabet_by_number(cfg->alphabet_for_dict_1);
  const alphabet_record* a2 = alphabet_by_number(cfg->alphabet_for_dict_2);
  // The old workings are cleared before the alphabets are checked, so a missing alphabet leaves
  // them empty.
  r->name_workings.clear();
  if (!a1 || !a2) return 0;
  std::string stream(view_of(r->name_text));
  // A closing blank is added before the filters, and the stream's last byte is dropped again after
  // them.
  stream += ' ';
  filter_out__all_nonletter_signs(stream, a1, a2);
  // For "Анна Ли, Rose 7", only "Анна" and "Rose" stay, as the tests check.
  filter_out__all_words_of_only_x_letters(1, stream);
  filter_out__all_words_of_only_x_letters(2, stream);
  filter_out__all_words_with_mixed_alphabets_x_manage_caps(cfg, stream, a1, a2);
  stream.pop_back();
  // From here on, name_text holds the cleaned words rather than the input.
  set_field(r->name_text, stream);
  // The words view appends to the output buffer; its text is kept for the end of
  // the report and the buffer is left as it was.
  const size_t mark = global_buf.len();
  size_t p = 0;
  // Runs of blanks are skipped. Each word goes into a fresh word_encyph record, and its view is
  // composed only when fill_one_word_encyph returns 1.
  while (p < stream.size()) {
    while (p < stream.size() && stream[p] == ' ') ++p;
    if (p >= stream.size()) break;
    size_t q = stream.find(' ', p);
    if (q == std::string::npos) q = stream.size();
    word_encyph w{};
    set_field(w.word, std::string_view(stream).substr(p, q - p));
    if (fill_one_word_encyph(cfg, &w) == 1) decyph_words__word_encyphrage_constructor(cfg, &w);
    p = q;
  }
  // Everything appended since the mark is copied, then the buffer is cut back to it, so earlier
  // output in the buffer stays in place.
  r->name_workings.append_since(global_buf, mark);
  global_buf.truncate(mark);
  return 1;
}

int fill_date_encyphrage(date_encyphrage* r, int view, std::string_view sections, molk_config* cfg) {
  // An unknown view is refused before anything in the record is touched.
  if (view < 1 || view > 6) {
    fine_notify(cfg, C_RED "> неверная установка; энцифраж работает с установками видов '1' '2' '3' и '6'. \n",
                C_RED "> bad view_flag; encyphrage scheme works only with view settings '1' '2' '3' and '6'. \n");
    return 0;
  }
  shortenize_p_name(r, cfg);
  fill_all_date_int_elms_from_s(r);
  // By now the short name and the unit values are already set; a refused sequence leaves the
  // pyramid unbuilt and row_count at 0.
  if (!prep_personal_time_seq_str(r)) {
    fine_notify(cfg, C_RED "> хроно-метка энцифража должна содержать от 1 до 99 цифр\n",
                C_RED "> encyphrage time-mark must hold from 1 to 99 digits\n");
    return 0;
  }
  // These two run before any section step, because every later step reads counts, row sums or
  // totals.
  fill_sequence_of_mtrx_stages(r);
  fill_general_quanted_matrix(r);
  if (view <= 3) return 1;
  const bool all = selected(sections, 'A');
  // Keys: '0' for age and cipher, '1' abilities, '2' or 'S' cells, '3' lines, '4' pairs, '5'
  // signs, '7' outer path, 'N' name.
  if (all || selected(sections, '0')) {
    fill_current_age(r);
    fill_onelined_encyph(r);
  }
  if (all || selected(sections, '1')) fill_gmx_abils(r);
  // The sequenced view shows the cells too, so it fills them when chosen alone.
  if (all || selected(sections, '2') || selected(sections, 'S')) fill_gmx_cells(r);
  if (all || selected(sections, '3')) fill_matrix_lines_intensity(r);
  if (all || selected(sections, '4')) fill_paired_cyphras_intensity(r);
  if (all || selected(sections, '5')) fill_positioning_signs(r);
  if (all || selected(sections, '7')) fill_personal_path_outer_view(r);
  // Its result is not checked; for a no-name mark the workings simply stay empty.
  if (all || selected(sections, 'N')) fill_name_encyphrage(r, cfg);
  return 1;
}
