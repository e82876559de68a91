/*
 * Turns a typed calendaric name into a chronomark and writes names back from integer parts.
 * parse_calendaric_name splits the text into up to eight digit tokens and a trailing free text,
 * then shifts the tokens into slots by the name order. fit_up_calendaric_tokens copies the slots
 * into the part fields and composes the name text. is_calendaric_name_in_boundaries checks the
 * parts against the active calendar, widens one-digit parts and applies the zero rule.
 * chronomark_to_ints reads fields back as integers for comparison, and cal_name_from_ints prints
 * integers through a format chosen by width, order and type.
 */
#include "numerology/calendaric_name.h"

#include <cstdio>
#include <cstring>

#include "numerology/calendar.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/messages.h"

// Stops the build if a field change alters the record's size from 448 bytes.
static_assert(sizeof(chronomark) == 448, "chronomark keeps its 448-byte layout");

// Indexed by cal_part, so these names must keep the enum's order; the notices of fit_part and
// is_calendaric_name_in_boundaries print them.
const own_text kCalUnitNames[CP_COUNT] = {"year",    "month",  "day",    "hour", "prima",
                                             "secunda", "tertia", "quarta", "msec"};

namespace {

// Signs that may stand between tokens. A separator counts only when a digit follows it, so a
// trailing separator ends the tokens.
constexpr std::string_view kSeparators = "-/| .,:'";
constexpr std::string_view kEnDash = "\u2013";

bool is_digit(char c) { return c >= '0' && c <= '9'; }
// The zero that the parser's lookahead returns past the end is never a separator.
bool is_separator(char c) { return c != 0 && kSeparators.find(c) != std::string_view::npos; }

// Copies text into a fixed field, cut to fit at a whole sign: a typed name
// longer than its field must stay valid UTF-8 in every view, file and log.
template <size_t N>
void set_text(char (&field)[N], std::string_view text) {
  copy_to_field(field, N, text);
}

// Reads a field as a number with no check for other signs, since fields hold only the digits the
// parser copied. An empty field gives 0, and a 15-digit year stays within int64_t.
int64_t digits_value(const char* text) {
  int64_t v = 0;
  for (; *text; ++text) v = v * 10 + (*text - '0');
  return v;
}

// True for a non-empty text of zeros only.
bool all_zeros(const char* text) {
  // An empty field is not zero, so a part that was not typed never trips the zero rule.
  if (!*text) return false;
  for (; *text; ++text)
    if (*text != '0') return false;
  return true;
}

int name_order(const molk_config* cfg) { return cfg->clndr_name_order_fmt_flag; }
int name_type(const molk_config* cfg) { return cfg->calendaric_name_type_flag; }

// The text field of part p.
char* part_field(chronomark* cm, int p) {
  // Any index after CP_QUARTA, CP_MSEC included, gives the millisecond field.
  switch (p) {
    case CP_YEAR: return cm->year_text;
    case CP_MONTH: return cm->month_text;
    case CP_DAY: return cm->day_text;
    case CP_HOUR: return cm->hour_text;
    case CP_PRIMA: return cm->prima_text;
    case CP_SECUNDA: return cm->secunda_text;
    case CP_TERTIA: return cm->tertia_text;
    case CP_QUARTA: return cm->quarta_text;
    default: return cm->msec_text;
  }
}

const char* part_field(const chronomark& cm, int p) { return part_field(const_cast<chronomark*>(&cm), p); }

// Each limit is its field's size less the terminator: 15 for year_text[16], 4 for msec_text[5], 2
// for the three-byte fields.
int part_limit(int p) { return p == CP_YEAR ? kYearWidth : p == CP_MSEC ? kMsecWidth : kPartWidth; }

// Copies one slot into part p; refuses with both notices when it is too wide.
bool fit_part(const molk_config* cfg, chronomark* cm, int p, const char* slot) {
  const size_t len = std::strlen(slot);
  // A part that is too wide leaves its field untouched. Callers chain fit_part with &&, so nothing
  // after the first refusal is copied.
  if (len > static_cast<size_t>(part_limit(p))) {
    fine_notify_no_nl(cfg, C_RED "  > превышен размер звена '" C_GREEN "%s" C_RED "' в календарном имени\n\n",
                      C_RED "  > too large width of calendaric name token '" C_GREEN "%s" C_RED "'\n\n",
                      kCalUnitNames[p]);
    char limit[4];
    std::snprintf(limit, sizeof limit, "%d", part_limit(p));
    fine_notify(cfg, C_RED "    ширина поля этого звена не более " C_YELLOW "%s" C_RED " знаков",
                C_RED "    width of this field can't be more than " C_YELLOW "%s" C_RED " signs", limit);
    return false;
  }
  char* field = part_field(cm, p);
  // An empty slot leaves an empty field, which later steps treat as a part that was not typed.
  std::memcpy(field, slot, len);
  field[len] = 0;
  return true;
}

bool refuse_name_type(const molk_config* cfg) {
  fine_notify(cfg, C_RED "  > число единиц времи не совпадает с типом времи '%s'",
              C_RED "  > amount of elements in typed calendaric name does not match chosen name type '%s'",
              cfg->calendaric_name_type_name);
  return false;
}

// Fills the parts below the secunda for orders 2 and 3 from slots 7 and 8.
bool fit_lower_parts(chronomark* cm, const char slots[][kCalTokenSize], const molk_config* cfg) {
  // Slot 7 comes right after the six upper parts. Under moderno it is the millisecond and slot 8
  // is not read; under antiqua slots 7 and 8 are tertia and quarta. The other type's fields are
  // emptied whatever they held.
  if (name_type(cfg) == kNameTypeModerno) {
    cm->tertia_text[0] = cm->quarta_text[0] = 0;
    return fit_part(cfg, cm, CP_MSEC, slots[7]);
  }
  if (name_type(cfg) == kNameTypeAntiqua) {
    cm->msec_text[0] = 0;
    return fit_part(cfg, cm, CP_TERTIA, slots[7]) && fit_part(cfg, cm, CP_QUARTA, slots[8]);
  }
  // A type that is neither moderno nor antiqua is refused here.
  return refuse_name_type(cfg);
}

// The name text from the non-empty parts, smallest first.
void compose_name_text(chronomark* cm) {
  // Pieces run from the millisecond up to the year, each with the sign printed after it, and empty
  // parts are skipped with their signs. Example: day 5, month 9, year 1996 gives "5.9.1996": the
  // parts stay as typed because widening comes later.
  struct piece {
    int part;
    const char* after;
  } static constexpr kPieces[] = {{CP_MSEC, "."},    {CP_QUARTA, "."}, {CP_TERTIA, "."},
                                  {CP_SECUNDA, ":"}, {CP_PRIMA, ":"},  {CP_HOUR, "/"},
                                  {CP_DAY, "."},     {CP_MONTH, "."},  {CP_YEAR, ""}};
  std::string text;
  for (const piece& p : kPieces) {
    const char* field = part_field(cm, p.part);
    if (!*field) continue;
    text += field;
    text += p.after;
  }
  // set_text cuts the result to the 64-byte field.
  set_text(cm->calendaric_name_text, text);
}

// Writes a one-character part as two digits.
void widen(char* field) {
  // Only a one-sign field changes: "5" becomes "05". Empty and two-sign fields stay as they are,
  // and three bytes hold both signs and the terminator.
  if (field[0] && !field[1]) {
    field[1] = field[0];
    field[0] = '0';
    field[2] = 0;
  }
}

bool refuse_zero_rule(const molk_config* cfg) {
  fine_notify_no_nl(cfg, C_RED "  > знаки '00' слева от знаков не имеют места в ремах годовода;\n    '" C_GREEN
                          "60.24.14.00.000" C_RED "' - времь; '" C_YELLOW "00.00.15.09.1996" C_RED
                          "' - ерунда.\n\n",
                    C_RED "  > signs '00' on the left side from signs do not have place in calendaric names\n    '" C_GREEN
                          "60.24.14.00.0" C_RED "' is a calendaric name; '" C_YELLOW "00.00.15.09.1996" C_RED
                          "' is a garbage.\n\n");
  return false;
}

}  // namespace

const calendar_record& active_calendar_of(const molk_config* cfg) {
  // A calendar set directly in the configuration overrides calendar_flag.
  if (cfg->active_calendar) return *cfg->active_calendar;
  return *calendar_by_flag(cfg->calendar_flag);
}

void chronomark_repoint(chronomark* cm, int type) {
  // Every type other than moderno points at tertia_text.
  cm->last_part_text = type == kNameTypeModerno ? cm->msec_text : cm->tertia_text;
}

int fit_up_calendaric_tokens(const char slots[kMaxCalTokens + 1][kCalTokenSize], int, chronomark* cm,
                             molk_config* cfg) {
  bool ok = true;
  // Order 1 runs smallest first. Under antiqua slot 1 is quarta and slot 2 tertia; under moderno
  // slot 2 is the millisecond. Slots 3 to 8 are secunda up to the year, and parse_calendaric_name
  // right-aligns shorter names so the year lands in slot 8.
  if (name_order(cfg) == 1) {
    if (name_type(cfg) == kNameTypeAntiqua) {
      ok = fit_part(cfg, cm, CP_QUARTA, slots[1]) && fit_part(cfg, cm, CP_TERTIA, slots[2]);
      cm->msec_text[0] = 0;
    } else if (name_type(cfg) == kNameTypeModerno) {
      ok = fit_part(cfg, cm, CP_MSEC, slots[2]);
      cm->tertia_text[0] = cm->quarta_text[0] = 0;
    } else {
      return refuse_name_type(cfg);
    }
    static constexpr int kUpper[] = {CP_SECUNDA, CP_PRIMA, CP_HOUR, CP_DAY, CP_MONTH, CP_YEAR};
    // Stops at the first part that does not fit, leaving ok false.
    for (int i = 0; ok && i < 6; ++i) ok = fit_part(cfg, cm, kUpper[i], slots[3 + i]);
  } else {
    // Orders 2 and 3 differ only in where day, month and year stand.
    static constexpr int kOrder2[] = {CP_DAY, CP_MONTH, CP_YEAR, CP_HOUR, CP_PRIMA, CP_SECUNDA};
    static constexpr int kOrder3[] = {CP_YEAR, CP_MONTH, CP_DAY, CP_HOUR, CP_PRIMA, CP_SECUNDA};
    // Every order other than 1 and 2 takes the year-first layout of order 3.
    const int* parts = name_order(cfg) == 2 ? kOrder2 : kOrder3;
    for (int i = 0; ok && i < 6; ++i) ok = fit_part(cfg, cm, parts[i], slots[1 + i]);
    // The lower parts are tried only after all six upper ones fit.
    ok = ok && fit_lower_parts(cm, slots, cfg);
  }
  // On a refusal calendaric_name_text is left unwritten.
  if (!ok) return 0;
  compose_name_text(cm);
  return 1;
}

int calendaric_part_of_level(int level, int type) {
  static constexpr int kParts[9] = {CP_YEAR, CP_YEAR,    CP_MONTH,  CP_DAY,   CP_HOUR,
                                    CP_PRIMA, CP_SECUNDA, CP_TERTIA, CP_QUARTA};
  // Levels outside 1..8 give the year; kParts[0] only pads the table so a level indexes it
  // directly.
  if (level < 1 || level > 8) return CP_YEAR;
  // Level 7 is the millisecond under moderno and tertia otherwise; level 8 is always quarta.
  if (level == 7 && type == kNameTypeModerno) return CP_MSEC;
  return kParts[level];
}

int64_t calendaric_part_top(const calendar_record& cal, int part, int64_t month, int64_t year) {
  switch (part) {
    // A year field holds at most 15 digits, so a typed year can reach this top but never pass it.
    case CP_YEAR: return kYearBound - 1;
    case CP_MONTH: return cal.months_per_year;
    // Month and year come from the name itself. A month outside 1..months_per_year gives 0, so any
    // non-zero day is refused. Example: day 29 of month 2 in 1900 is refused under the Gregorian
    // rule (top 28) and kept under the Julian rule (top 29).
    case CP_DAY: return days_in_month(cal, month, year);
    case CP_HOUR: return 24;
    case CP_MSEC: return 1000;
    // Tops are inclusive, so 24 hours and 60 of each sexagesimal unit pass this check.
    default: return 60;
  }
}

int is_calendaric_name_in_boundaries(const molk_config* cfg, chronomark* cm, const calendar_record& cal) {
  // Empty year and month fields read as 0.
  const int64_t year = digits_value(cm->year_text);
  const int64_t month = digits_value(cm->month_text);
  for (int p = 0; p < CP_COUNT; ++p) {
    const char* field = part_field(cm, p);
    if (!*field) continue;
    // Parts are checked on the digits as typed, before any widening, and the first part over its
    // top refuses the name.
    if (digits_value(field) > calendaric_part_top(cal, p, month, year)) {
      fine_notify_no_nl(cfg, C_RED "  > превышена величина числа в поле '" C_GREEN "%s" C_RED "' времи годовода\n\n",
                        C_RED "  > too large quantity of calendaric name field '" C_GREEN "%s" C_RED "'\n\n",
                        kCalUnitNames[p]);
      return 0;
    }
  }

  // Month and day are widened only when their top needs two signs. Both month tables exceed 9
  // rows, while a month whose days_in_month is 0 keeps a one-sign day. Year and millisecond are
  // never widened.
  if (cal.months_per_year > 9) widen(cm->month_text);
  if (days_in_month(cal, month, year) > 9) widen(cm->day_text);
  for (int p = CP_HOUR; p <= CP_QUARTA; ++p) widen(part_field(cm, p));

  // Zero parts may only run unbroken downward from a zero year.
  bool run = all_zeros(cm->year_text);
  const bool zero_year = run;
  bool all_upper_zero = zero_year;
  // run holds only while each part from the year down is all zeros. The first non-zero or empty
  // part ends it, and any zero part after that refuses. Example: 1996.09.15-00 in order 3 has a
  // zero hour after a non-zero year and is refused.
  for (int p = CP_MONTH; p <= CP_TERTIA; ++p) {
    const bool zero = all_zeros(part_field(cm, p));
    if (!zero) all_upper_zero = false;
    if (run && zero) continue;
    run = false;
    if (zero) return refuse_zero_rule(cfg);
  }
  // Also refused: a zero year with month through tertia all zeros, or an all-zero quarta or
  // millisecond.
  if (all_upper_zero || all_zeros(cm->quarta_text) || all_zeros(cm->msec_text)) return refuse_zero_rule(cfg);
  return 1;
}

int parse_calendaric_name(std::string_view typed, chronomark* cm, molk_config* cfg) {
  // Working on a copy keeps the dash replacement and the appended hyphen out of the caller's text.
  std::string text(typed);
  // The order names show an en dash between the day and the hour: typed between digits it
  // separates as a hyphen does.
  for (size_t at = text.find(kEnDash); at != std::string::npos; at = text.find(kEnDash, at + 1))
    if (at > 0 && is_digit(text[at - 1]) && at + kEnDash.size() < text.size() && is_digit(text[at + kEnDash.size()]))
      text.replace(at, kEnDash.size(), 1, '-');
  bool marker = false;
  const size_t n = text.size();
  // A hyphen is appended after a final digit, or a final digit and a space. It is stripped again
  // from the free text below, so it never reaches cm->name.
  if ((n >= 1 && is_digit(text[n - 1])) || (n >= 2 && is_digit(text[n - 2]) && text[n - 1] == ' ')) {
    text += '-';
    marker = true;
  }

  // Slot 0 is never a token. Tokens fill slots 1..8, and zero-filled slots read as empty parts.
  char slots[kMaxCalTokens + 1][kCalTokenSize] = {};
  set_text(slots[0], "(cntrl-token)");
  size_t i = 0;
  int t = 1;
  // Reads past the end as the terminating zero, so looking one sign ahead never leaves the text.
  const auto at = [&](size_t k) { return k < text.size() ? text[k] : '\0'; };
  // At most eight tokens are read. The loop also stops at the first sign that is neither a digit
  // nor a separator before a digit, and the text from there on is free text.
  while (at(i) && t <= kMaxCalTokens) {
    if (is_separator(at(i)) && is_digit(at(i + 1))) {
      ++i;
    } else if (!is_digit(at(i))) {
      // Text that opens with neither a digit nor a separator then a digit is refused outright.
      if (i == 0) {
        fine_notify(cfg, C_RED "  > нет", C_RED "  > nonsense");
        return 0;
      }
      break;
    }
    int len = 0;
    // A digit joins the token only when a separator, a digit or the end follows it, so a digit
    // just before a letter ends the run and is refused below. Example: "12a" copies "1" as a
    // token, then finds "2" before "a" with nothing to copy.
    while (is_digit(at(i)) && (is_separator(at(i + 1)) || !at(i + 1) || is_digit(at(i + 1)))) {
      // Tokens stop at 15 digits, one less than a slot, so the zero-filled slot keeps its
      // terminator; a sixteenth digit refuses the whole name.
      if (len == kCalTokenSize - 1) {
        fine_notify(cfg, C_RED "  > звено '%s..' бессмысленно длинное, отмена",
                    C_RED "  > length of token '%s..' has no sense, canceled", slots[t]);
        return 0;
      }
      slots[t][len++] = at(i++);
    }
    if (len == 0) {
      // Digits run straight into a letter: no well-formed name.
      fine_notify(cfg, C_RED "  > нет", C_RED "  > nonsense");
      return 0;
    }
    ++t;
  }
  // Empty input reads no token and gives a count of 0.
  const int count = t - 1;

  std::string rest = i < text.size() ? text.substr(i) : std::string();
  // Only the appended hyphen is removed; every other trailing sign stays in the free text.
  if (marker && !rest.empty()) rest.pop_back();
  const size_t first = rest.find_first_not_of(' ');
  const size_t last = rest.find_last_not_of(' ');
  // Spaces are trimmed at both ends, and a rest of spaces only leaves name empty.
  set_text(cm->name, first == std::string::npos ? std::string_view() : std::string_view(rest).substr(first, last - first + 1));

  const int order = name_order(cfg);
  // Order 1 is smallest first, so the missing small parts are the leading slots. The count tokens
  // move to slots 9-count..8, and the slots before them are emptied. Example: 15.09.1996 gives
  // three tokens in slots 6, 7 and 8: day, month and year. Under moderno, an eight-token name has
  // slot 1 emptied; fit_up_calendaric_tokens does not read that slot under moderno.
  if (order == 1) {
    if (name_type(cfg) == kNameTypeModerno && count == kMaxCalTokens) slots[1][0] = 0;
    if (count < kMaxCalTokens) {
      // Copying from the last token down means a moved token never overwrites one that is still to
      // move.
      for (int k = count; k >= 1; --k) std::memcpy(slots[kMaxCalTokens - count + k], slots[k], kCalTokenSize);
      for (int k = 1; k <= kMaxCalTokens - count; ++k) slots[k][0] = 0;
    }
  } else if (order == 2 && count < 3) {
    for (int k = count; k >= 1; --k) std::memcpy(slots[3 - count + k], slots[k], kCalTokenSize);
    for (int k = 1; k <= 3 - count; ++k) slots[k][0] = 0;
  }

  if (!fit_up_calendaric_tokens(slots, count, cm, cfg)) return 0;
  // Bounds are checked only after the parts are placed, because the day's top depends on the
  // placed month and year.
  if (!is_calendaric_name_in_boundaries(cfg, cm, active_calendar_of(cfg))) {
    fine_notify(cfg, C_RED "  > времь " C_YELLOW "%s" C_RED " вне ремов годовода",
                C_RED "  > calendaric name " C_YELLOW "%s" C_RED " is out of time boundaries",
                cm->calendaric_name_text);
    return 0;
  }
  // The pointer is set last, on the record as finally filled.
  chronomark_repoint(cm, name_type(cfg));
  cm->precision = static_cast<uint16_t>(count);
  return count;
}

// Compares from the year down to the millisecond and stops at the first part that differs. Equal
// names give 1, so the last may equal the first.
int is_last_cldr_name_greater_than_first(const chronomark& last, const chronomark& first) {
  const calendaric_name_ints a = chronomark_to_ints(last), b = chronomark_to_ints(first);
  for (int p = 0; p < CP_COUNT; ++p)
    if (a.part[p] != b.part[p]) return a.part[p] > b.part[p] ? 1 : 0;
  return 1;
}

calendaric_name_ints chronomark_to_ints(const chronomark& cm) {
  calendaric_name_ints v{};
  // Empty fields give 0 through digits_value.
  for (int p = 0; p < CP_COUNT; ++p) v.part[p] = digits_value(part_field(cm, p));
  return v;
}

namespace {

// The format of a name of width w (1..8) in an order and type, with the parts
// in the order they fill it; null when nothing is written.
struct name_format {
  const char* fmt;
  int parts[8];
  int count;
};

// Each format lists its parts in print order. The year and millisecond print unpadded; the other
// parts print with two digits.
name_format format_of(uint16_t w, int order, int type) {
  if (w < 1 || w > 8) return {nullptr, {}, 0};
  // Width 7 needs one of the two types to choose between millisecond and tertia; width 8 prints
  // tertia and quarta under either type.
  if (w == 7 && type != kNameTypeModerno && type != kNameTypeAntiqua) return {nullptr, {}, 0};
  const bool moderno = type == kNameTypeModerno;
  // Order 1 prints smallest first; order 2 prints day.month.year and then the time after '|';
  // order 3 prints year first with '-' before the time. Example: order 3, width 3, year 1996,
  // month 9, day 15 gives "1996.09.15".
  if (order == 1) {
    switch (w) {
      case 8: return {"%02lld.%02lld.%02lld:%02lld:%02lld/%02lld.%02lld.%lld",
                      {CP_QUARTA, CP_TERTIA, CP_SECUNDA, CP_PRIMA, CP_HOUR, CP_DAY, CP_MONTH, CP_YEAR}, 8};
      case 7:
        if (moderno)
          return {"%lld.%02lld:%02lld:%02lld/%02lld.%02lld.%lld",
                  {CP_MSEC, CP_SECUNDA, CP_PRIMA, CP_HOUR, CP_DAY, CP_MONTH, CP_YEAR}, 7};
        return {"%02lld.%02lld:%02lld:%02lld/%02lld.%02lld.%lld",
                {CP_TERTIA, CP_SECUNDA, CP_PRIMA, CP_HOUR, CP_DAY, CP_MONTH, CP_YEAR}, 7};
      case 6: return {"%02lld:%02lld:%02lld/%02lld.%02lld.%lld", {CP_SECUNDA, CP_PRIMA, CP_HOUR, CP_DAY, CP_MONTH, CP_YEAR}, 6};
      case 5: return {"%02lld:%02lld/%02lld.%02lld.%lld", {CP_PRIMA, CP_HOUR, CP_DAY, CP_MONTH, CP_YEAR}, 5};
      case 4: return {"%02lld/%02lld.%02lld.%lld", {CP_HOUR, CP_DAY, CP_MONTH, CP_YEAR}, 4};
      case 3: return {"%02lld.%02lld.%lld", {CP_DAY, CP_MONTH, CP_YEAR}, 3};
      case 2: return {"%02lld.%lld", {CP_MONTH, CP_YEAR}, 2};
      default: return {"%lld", {CP_YEAR}, 1};
    }
  }
  if (order == 2) {
    switch (w) {
      case 8: return {"%02lld.%02lld.%lld|%02lld:%02lld:%02lld.%02lld.%02lld",
                      {CP_DAY, CP_MONTH, CP_YEAR, CP_HOUR, CP_PRIMA, CP_SECUNDA, CP_TERTIA, CP_QUARTA}, 8};
      case 7:
        if (moderno)
          return {"%02lld.%02lld.%lld|%02lld:%02lld:%02lld.%lld",
                  {CP_DAY, CP_MONTH, CP_YEAR, CP_HOUR, CP_PRIMA, CP_SECUNDA, CP_MSEC}, 7};
        return {"%02lld.%02lld.%lld|%02lld:%02lld:%02lld.%02lld",
                {CP_DAY, CP_MONTH, CP_YEAR, CP_HOUR, CP_PRIMA, CP_SECUNDA, CP_TERTIA}, 7};
      case 6: return {"%02lld.%02lld.%lld|%02lld:%02lld:%02lld", {CP_DAY, CP_MONTH, CP_YEAR, CP_HOUR, CP_PRIMA, CP_SECUNDA}, 6};
      case 5: return {"%02lld.%02lld.%lld|%02lld:%02lld", {CP_DAY, CP_MONTH, CP_YEAR, CP_HOUR, CP_PRIMA}, 5};
      case 4: return {"%02lld.%02lld.%lld|%02lld", {CP_DAY, CP_MONTH, CP_YEAR, CP_HOUR}, 4};
      case 3: return {"%02lld.%02lld.%lld", {CP_DAY, CP_MONTH, CP_YEAR}, 3};
      case 2: return {"%02lld.%lld", {CP_MONTH, CP_YEAR}, 2};
      default: return {"%lld", {CP_YEAR}, 1};
    }
  }
  if (order == 3) {
    switch (w) {
      case 8: return {"%lld.%02lld.%02lld-%02lld:%02lld:%02lld.%02lld.%02lld",
                      {CP_YEAR, CP_MONTH, CP_DAY, CP_HOUR, CP_PRIMA, CP_SECUNDA, CP_TERTIA, CP_QUARTA}, 8};
      case 7:
        if (moderno)
          return {"%lld.%02lld.%02lld-%02lld:%02lld:%02lld.%lld",
                  {CP_YEAR, CP_MONTH, CP_DAY, CP_HOUR, CP_PRIMA, CP_SECUNDA, CP_MSEC}, 7};
        return {"%lld.%02lld.%02lld-%02lld:%02lld:%02lld.%02lld",
                {CP_YEAR, CP_MONTH, CP_DAY, CP_HOUR, CP_PRIMA, CP_SECUNDA, CP_TERTIA}, 7};
      case 6: return {"%lld.%02lld.%02lld-%02lld:%02lld:%02lld", {CP_YEAR, CP_MONTH, CP_DAY, CP_HOUR, CP_PRIMA, CP_SECUNDA}, 6};
      case 5: return {"%lld.%02lld.%02lld-%02lld:%02lld", {CP_YEAR, CP_MONTH, CP_DAY, CP_HOUR, CP_PRIMA}, 5};
      case 4: return {"%lld.%02lld.%02lld-%02lld", {CP_YEAR, CP_MONTH, CP_DAY, CP_HOUR}, 4};
      case 3: return {"%lld.%02lld.%02lld", {CP_YEAR, CP_MONTH, CP_DAY}, 3};
      case 2: return {"%lld.%02lld", {CP_YEAR, CP_MONTH}, 2};
      default: return {"%lld", {CP_YEAR}, 1};
    }
  }
  // An order other than 1, 2 or 3 yields no format, so nothing is written.
  return {nullptr, {}, 0};
}

}  // namespace

void cal_name_from_ints(uint16_t width, char* out, size_t out_size, const calendaric_name_ints& parts,
                        const molk_config* cfg) {
  const name_format f = format_of(width, name_order(cfg), name_type(cfg));
  // With an empty buffer or no format, out is left untouched. Otherwise snprintf cuts the text to
  // out_size and terminates it.
  if (!f.fmt || out_size == 0) return;
  long long v[8] = {};
  // v always holds eight values so one call serves every format; slots past the format's count
  // stay 0.
  for (int k = 0; k < f.count; ++k) v[k] = parts.part[f.parts[k]];
  // Every format takes its parts in order; unused trailing values are ignored.
  std::snprintf(out, out_size, f.fmt, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
}

void cal_name_from_ints(uint16_t width, std::string* out, const calendaric_name_ints& parts,
                        const molk_config* cfg) {
  char text[256];
  text[0] = 0;
  const name_format f = format_of(width, name_order(cfg), name_type(cfg));
  // With no format *out keeps its previous value and is not emptied.
  if (!f.fmt) return;
  cal_name_from_ints(width, text, sizeof text, parts, cfg);
  *out = text;
}
