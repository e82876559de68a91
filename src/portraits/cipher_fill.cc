#include "portraits/cipher_fill.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "numerology/age.h"
#include "numerology/calendaric_name.h"
#include "numerology/signs.h"
#include "base/bilingual.h"
#include "options/trines_parser.h"
#include "portraits/portrait_record.h"
#include "portraits/speech_fill.h"
#include "base/config.h"
#include "base/output.h"
#include "base/shown_text.h"

namespace {

// The unit letters under the initials line, smallest unit first.
constexpr bi_text kInitialsLabels = {"к  т    с  м  ч       д  м  г", "q  t    s  m  h       d  m  y"};

int digit_of(char c) { return c - '0'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
char sign_cell(int sign) { return sign == kNoSign ? kNoSignCell : static_cast<char>('0' + sign); }

// Length of a fixed text field, never reading past it.
template <size_t N>
size_t field_len(const char (&field)[N]) {
  return strnlen(field, N);
}

// A count of a row table, with the -1 end mark counting as nothing.
int32_t count_or_zero(int32_t v) { return v < 0 ? 0 : v; }

// True when part i of the time mark (quarta first, year last) lies within precision p.
bool part_within_precision(int i, int p) { return i == kTimeMarkParts - 1 || p >= kTimeMarkParts - i; }

// A digit pair a < b of an inn twine.
struct digit_pair {
  int a = -1, b = -1;  // none: a place no pair reached stays an empty twine
  bool holds(int digit) const { return a >= 0 && (a == digit || b == digit); }
  int distance() const { return a >= 0 ? b - a - 1 : 0; }
};
using inn_pairs = std::array<std::array<digit_pair, kInnTwineCount>, kInnCount>;

// The pairs a < b whose root is d, for each inn d from 1 on, in the fixed inn order:
// the pair with 0 first, the pair with 9 second, then by distance.
inn_pairs inn_twine_pairs() {
  inn_pairs pairs;
  int n[kInnCount] = {};
  for (int a = 0; a <= 8; ++a)
    for (int b = a + 1; b <= 9; ++b) {
      const int d = pair_reduct(a, b);
      if (d >= 1 && d < kInnCount && n[d] < kInnTwineCount) pairs[d][n[d]++] = {a, b};
    }
  for (int d = 1; d < kInnCount; ++d) {
    std::array<digit_pair, kInnTwineCount>& p = pairs[d];
    for (int k = 0; k < kInnTwineCount; ++k) {
      if (p[k].holds(0) && k != 0) std::swap(p[k], p[0]);
      if (p[k].holds(9) && k != 1) std::swap(p[k], p[1]);
      if ((k == 3 || k == 4) && p[k].distance() < p[2].distance()) std::swap(p[k], p[2]);
      if (k == 4 && p[4].distance() < p[3].distance()) std::swap(p[4], p[3]);
      if (k == 3 && p[3].distance() < p[4].distance()) std::swap(p[3], p[4]);
    }
  }
  return pairs;
}

// The trine texts of the set in force: 20 simple ones, all 120, or the manual
// set. A manual list is read up to its count and never past a slot that does
// not hold three digits.
struct trine_texts {
  char text[kTrineCap][4] = {};
  int count = 0;
};

trine_texts trines_in_force(const molk_config* cfg) {
  trine_texts texts;
  const auto take = [&](const char (*list)[4], int count) {
    for (int t = 0; t < count; ++t) {
      const char* e = list[t];
      if (!is_digit(e[0]) || !is_digit(e[1]) || !is_digit(e[2])) break;
      std::memcpy(texts.text[texts.count++], e, 3);
    }
  };
  switch (cfg->portrait_trines_set__flag) {
    case 1: {
      char list[kTrineCap][4] = {};
      load_trines_structure(kSimpleTrinesText, list, kTrineCap);
      take(list, kSimpleTrineCount);
      break;
    }
    case 2:
      for (char i = '0'; i <= '9'; ++i)
        for (char j = static_cast<char>(i + 1); j <= '9'; ++j)
          for (char k = static_cast<char>(j + 1); k <= '9'; ++k) {
            char* t = texts.text[texts.count++];
            t[0] = i, t[1] = j, t[2] = k;
          }
      break;
    case 3: take(cfg->trines_manual_set, std::clamp(cfg->trines_manual_count, 0, kTrineCap)); break;
    default: break;
  }
  return texts;
}

}  // namespace

std::string time_name_digits_of(std::string_view calendaric_name_text) {
  std::string text(calendaric_name_text);
  filter_colors_out(text);
  std::string digits;
  for (char c : text)
    if (is_digit(c)) digits += c;
  return digits;
}

void fill_portrait__cndrc_name(time_portrait* tp, const molk_config* cfg) {
  chronomark& cm = tp->mark;
  tp->ints = chronomark_to_ints(cm);
  tp->last_value_part = cfg->calendaric_name_type_flag == kNameTypeModerno ? CP_MSEC : CP_TERTIA;
  cal_name_from_ints(cm.precision, cm.calendaric_name_text, sizeof cm.calendaric_name_text, tp->ints, cfg);
  const std::string_view text(cm.calendaric_name_text, field_len(cm.calendaric_name_text));
  set_field(cm.time_name_digits, time_name_digits_of(text));
}

void fill_portrait__vrem(time_portrait* tp) {
  vrem_record& v = tp->vrem;
  const cal_part value_parts[kTimeMarkParts] = {CP_QUARTA, tp->last_value_part, CP_SECUNDA, CP_PRIMA,
                                                CP_HOUR,   CP_DAY,              CP_MONTH,   CP_YEAR};
  const cal_part text_parts[kTimeMarkParts] = {CP_QUARTA, tp->last_text_part, CP_SECUNDA, CP_PRIMA,
                                               CP_HOUR,   CP_DAY,             CP_MONTH,   CP_YEAR};
  const int p = tp->mark.precision;
  for (int i = 0; i < kTimeMarkParts; ++i) {
    set_field(v.part_texts[i], chronomark_part_text(tp->mark, text_parts[i]));
    // An empty part text (a quarta under name type 7 with eight parts typed) has no sign: not given.
    const bool given =
        i == kTimeMarkParts - 1 || (part_within_precision(i, p) && v.part_texts[i][0] != 0);
    v.part_values[i] = given ? tp->ints.part[value_parts[i]] : -1;
    v.krona[0][i] = given ? sign_cell(obj_sign_of_str(std::string_view(v.part_texts[i], field_len(v.part_texts[i]))))
                          : kNoSignCell;
  }
  for (int layer = 1; layer < kKronaLayers; ++layer)
    for (int c = 0; c + layer < kKronaLayers; ++c) {
      const char* above = &v.krona[layer - 1][c];
      v.krona[layer][c] = above[0] == kNoSignCell || above[1] == kNoSignCell
                              ? kNoSignCell
                              : sign_cell(obj_sign_of_str(std::string_view(above, 2)));
    }
}

void fill_portrait__vremen(time_portrait* tp) {
  vremen_record& v = tp->vremen;
  const std::string_view name(tp->mark.time_name_digits, field_len(tp->mark.time_name_digits));
  const int n = static_cast<int>(std::min<size_t>(name.size(), kTimeNameMaxDigits));
  v.row_count = n;
  std::memcpy(v.tritrix[0], name.data(), n);
  create_tritrix(&v.tritrix[0][0], kTritrixRows);
  int signs = 0;
  for (int k = 0; k < n; ++k) {
    const std::string_view row(v.tritrix[k], n - k);
    for (char c : row) ++v.digit_counts[k][digit_of(c)];
    if (row.size() >= 2) v.row_signs[signs++] = sign_char(obj_sign_of_int(sum_sfrs_of_str(row)));
  }
  v.digit_counts[n][0] = -1;
  v.row_signs[signs] = 0;
  if (n > 0) {
    v.subjective_sign = subj_sign_of_str(name);
    v.objective_sign = obj_sign_of_str(name);
    v.krone_subjective_sign = subj_sign_of_krone(name);
    v.krone_objective_sign = obj_sign_of_krone(name);
  }
  v.row_words.resize_fresh(signs);
}

void fill_portrait__initials(time_portrait* tp, const molk_config* cfg) {
  initials_record& in = tp->portrait_initials;
  const vrem_record& v = tp->vrem;
  // Every view and file shows the name as outside text.
  in.name.assign(std::string_view(tp->mark.name, field_len(tp->mark.name)));
  const char* t[kTimeMarkParts];
  for (int i = 0; i < kTimeMarkParts; ++i) t[i] = v.part_values[i] == -1 ? "xx" : v.part_texts[i];
  std::snprintf(in.initials_line, sizeof in.initials_line, " %s'%s' [%s:%s:%s] --- %s.%s.%s ", t[0], t[1], t[2],
                t[3], t[4], t[5], t[6], t[7]);
  // The unit letters and a blank under each sign of the year, as far as the field holds them.
  const size_t letters = set_field(in.initials_labels, pick(cfg, kInitialsLabels));
  const size_t blanks = std::min(field_len(v.part_texts[kTimeMarkParts - 1]), sizeof in.initials_labels - 1 - letters);
  std::memset(in.initials_labels + letters, ' ', blanks);
}

void fill_portrait__current_age(time_portrait* tp) {
  const calendaric_name_ints& i = tp->ints;
  tp->portrait_initials.current_age = current_age_from_today(i.part[CP_YEAR], i.part[CP_MONTH], i.part[CP_DAY]);
}

void cyph_fill__one_inn(int d, const vremen_record& vremen, const_qualt* inns) {
  const_qualt& inn = inns[d];
  inn.p_sign = static_cast<char>('0' + d);
  inn.complement_sign = static_cast<char>('0' + (d == 0 || d == 9 ? d : 9 - d));
  inn.total = 0;
  int k = 0;
  for (; k < kTritrixRows - 1 && vremen.digit_counts[k][0] != -1; ++k) {
    inn.row_counts[k] = vremen.digit_counts[k][d];
    inn.total += inn.row_counts[k];
  }
  inn.row_counts[k] = -1;
}

void cyph_fill__one_twine(int a, int b, const const_qualt* inns, compen_qualt* twine) {
  const char pair[] = {static_cast<char>('0' + a), '-', static_cast<char>('0' + b), 0};
  std::memcpy(twine->pair_text, pair, sizeof pair);
  twine->distance = static_cast<int16_t>(std::abs(a - b) - 1);
  const int r = pair_reduct(a, b);
  twine->root_sign = static_cast<int16_t>('0' + r);
  twine->root_total = static_cast<int16_t>(inns[r].total);
  twine->charge = static_cast<int16_t>(a == 0 ? inns[0].total : std::min(inns[a].total, inns[b].total));
  twine->charge_with_root = static_cast<int16_t>(twine->charge + inns[r].total);
}

void cyph_fill__one_trine(std::string_view text, const time_portrait& tp, triqualt* trine) {
  const char dc[3] = {text[0], text[1], text[2]};
  const int dg[3] = {digit_of(dc[0]), digit_of(dc[1]), digit_of(dc[2])};
  std::memcpy(trine->trine_text, dc, 3);
  static constexpr int kOrders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
  // A permutation and its reverse (abc and cba, acb and bca, bac and cab) have one
  // sign: the apex adds the digits in pairs, and a pair adds the same either way round.
  static constexpr int kReverse[6] = {5, 3, 4, 1, 2, 0};
  for (int i = 0; i < 6; ++i) {
    trine_permutation& pm = trine->permutations[i];
    for (int j = 0; j < 3; ++j) pm.text[j] = dc[kOrders[i][j]];
    pm.sign[0] = i < kReverse[i] ? sign_char(obj_sign_of_str(std::string_view(pm.text, 3)))
                                 : trine->permutations[kReverse[i]].sign[0];
  }
  const trine_permutation* pm = trine->permutations;
  // "[abc]--acb--bac--bca--cab--cba", laid byte by byte: this runs for up to 120 trines per portrait.
  char* line = trine->permutations_line;
  size_t at = 0;
  line[at++] = '[';
  for (int i = 0; i < 6; ++i) {
    if (i == 1) line[at++] = ']';
    if (i >= 1) line[at++] = '-', line[at++] = '-';
    std::memcpy(line + at, pm[i].text, 3);
    at += 3;
  }
  line[at] = 0;
  int s = dg[0] + dg[1] + dg[2];
  while (s > 9) s = s / 10 + s % 10;
  trine->subjective_key = static_cast<char>('0' + s);
  for (int k = 0; k < 3; ++k) trine->objective_keys[k] = pm[k].sign[0];

  const const_qualt* inn[3] = {&tp.inns[dg[0]], &tp.inns[dg[1]], &tp.inns[dg[2]]};
  const auto row_sum = [&](int k) {
    return count_or_zero(inn[0]->row_counts[k]) + count_or_zero(inn[1]->row_counts[k]) +
           count_or_zero(inn[2]->row_counts[k]);
  };
  trine->first_row_sum = row_sum(0);
  for (int k = 0; k <= tp.vremen.row_count && k < kTritrixRows; ++k) trine->row_sums[k] = row_sum(k);
  trine->force = inn[0]->total + inn[1]->total + inn[2]->total;

  for (int k = 0; k < 3; ++k) {
    trine_choice& ch = trine->chosen[k];
    ch.key[0] = trine->subjective_key;
    ch.key[1] = trine->objective_keys[k];
    const char digits[] = {pm[k].text[0], '-', pm[k].text[1], '-', pm[k].text[2], 0};
    std::memcpy(ch.digits, digits, sizeof digits);
  }
}

void fill_cyph_portrait(time_portrait* tp, const molk_config* cfg) {
  for (int d = 0; d < kInnCount; ++d) cyph_fill__one_inn(d, tp->vremen, tp->inns);
  // Each twine is written once, in its place.
  const inn_pairs pairs = inn_twine_pairs();
  for (int d = 1; d < kInnCount; ++d)
    for (int k = 0; k < kInnTwineCount; ++k) {
      const digit_pair& p = pairs[d][k];
      if (p.a >= 0) cyph_fill__one_twine(p.a, p.b, tp->inns, &tp->inns[d].inn_twines[k]);
    }
  // Inn 0 has no twines: its five records stay zero and charge nothing.
  for (const_qualt& inn : tp->inns) {
    inn.total_with_charges = inn.total;
    for (const compen_qualt& tw : inn.inn_twines) inn.total_with_charges += tw.charge;
  }
  int n = 0;
  for (int a = 0; a <= 8; ++a)
    for (int b = a + 1; b <= 9; ++b) cyph_fill__one_twine(a, b, tp->inns, &tp->twines[n++]);

  const trine_texts texts = trines_in_force(cfg);
  tp->trines.resize_fresh(static_cast<size_t>(texts.count));
  for (int t = 0; t < texts.count; ++t) cyph_fill__one_trine(std::string_view(texts.text[t], 3), *tp, &tp->trines[t]);
}

void fill_cipher_pass(time_portrait* tp, const molk_config* cfg) {
  fill_portrait__cndrc_name(tp, cfg);
  fill_portrait__vrem(tp);
  fill_portrait__vremen(tp);
  fill_portrait__initials(tp, cfg);
  fill_portrait__current_age(tp);
  fill_cyph_portrait(tp, cfg);
}

int fill_time_portrait(time_portrait* tp, molk_config* cfg) {
  speech_scratch scratch;
  return fill_time_portrait(tp, cfg, scratch);
}

int fill_time_portrait(time_portrait* tp, molk_config* cfg, speech_scratch& scratch) {
  fill_cipher_pass(tp, cfg);
  // The words come last: every key is a sign written above.
  fill_speech_portrait(tp, cfg, scratch);
  return 1;
}
