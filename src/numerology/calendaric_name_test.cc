/*
 * Checks parse_calendaric_name, cal_name_from_ints and the calendar records against fixed cases
 * and a seeded round trip. The CalName fixture copies the shared config test_c0 in SetUp and
 * restores it in TearDown, so use() can set order, name type, calendar and language for one test
 * without the next test seeing them. parse() clears the chronomark, captures everything printed
 * during the parse into said, and returns the parser's result, which the tests read as the count
 * of parts taken, with 0 meaning refused. said_text matches a notice after squeeze has removed
 * blanks and newlines on both sides, so screen wrapping cannot break a match.
 */
#include "numerology/calendaric_name.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "numerology/calendar.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/config_test_util.h"

namespace {

// Appends s n times; an n of 0 or less gives an empty string. Used to build names of an exact byte
// length for the cut tests.
std::string rep(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Sets order, type, calendar and language for one test and puts them back after.
class CalName : public ::testing::Test {
 protected:
  // Copies the whole config so that TearDown restores every field a test changes, including the
  // type name that WrongNameType writes directly.
  void SetUp() override { saved_ = test_c0; }
  void TearDown() override { test_c0 = saved_; }

  // Language 1 gives the English notices the tests expect; the Russian cases pass 0. The calendar
  // defaults to Gregorian.
  void use(int order, int type, const calendar_record* cal = &gregorian_calendar, int lang = 1) {
    test_c0.clndr_name_order_fmt_flag = order;
    test_c0.calendaric_name_type_flag = type;
    test_c0.active_calendar = cal;
    test_c0.menu_lang_flag = lang;
  }

  // Parses text; keeps the printed notices in `said`.
  int parse(const std::string& text) {
    // Cleared before every parse so that fields left by an earlier call cannot satisfy an
    // assertion about a later one.
    cm = chronomark{};
    ::testing::internal::CaptureStdout();
    const int r = parse_calendaric_name(text, &cm, &test_c0);
    // Ends the capture, so said holds only what this one parse printed.
    said = ::testing::internal::GetCapturedStdout();
    return r;
  }

  // True when the notices hold msg, line breaks and wrapping blanks aside.
  bool said_text(const std::string& msg) const { return squeeze(said).find(squeeze(msg)) != std::string::npos; }

  // Drops every blank and newline, not only those added by wrapping, so both sides are compared
  // with all spaces removed; colour codes are compared as they stand.
  static std::string squeeze(const std::string& s) {
    std::string r;
    for (char c : s)
      if (c != ' ' && c != '\n') r += c;
    return r;
  }

  // Filled by parse() and copied out by tests that need two parsed names at once.
  chronomark cm{};
  std::string said;
  molk_config saved_{};
};

// Order 2 takes day, month and year; text after a blank goes to name. One-digit parts are padded,
// so "5.2020" yields month_text "05". A trailing blank leaves name empty, and an accepted name
// prints nothing.
TEST_F(CalName, OrderTwoDateThenTime) {
  use(2, 7);
  EXPECT_EQ(parse("12.05.2020"), 3);
  EXPECT_STREQ(cm.day_text, "12");
  EXPECT_STREQ(cm.month_text, "05");
  EXPECT_STREQ(cm.year_text, "2020");
  EXPECT_STREQ(cm.name, "");
  EXPECT_EQ(cm.precision, 3);
  EXPECT_EQ(said, "");

  EXPECT_EQ(parse("12.05.2020 Иван"), 3);
  EXPECT_STREQ(cm.year_text, "2020");
  EXPECT_STREQ(cm.name, "Иван");

  EXPECT_EQ(parse("2020"), 1);
  EXPECT_STREQ(cm.year_text, "2020");
  EXPECT_STREQ(cm.month_text, "");

  EXPECT_EQ(parse("5.2020"), 2);
  EXPECT_STREQ(cm.month_text, "05");
  EXPECT_STREQ(cm.year_text, "2020");

  EXPECT_EQ(parse("12.05.2020 "), 3);
  EXPECT_STREQ(cm.name, "");
}

// Order 1 types the smallest part first. ".", ":" and "/" are all accepted as separators. Under
// type 7 the seventh part is a millisecond, so "989" fits.
TEST_F(CalName, OrderOneSmallestFirst) {
  use(1, 7);
  EXPECT_EQ(parse("989.59:59:19/29.09.1799"), 7);
  EXPECT_STREQ(cm.msec_text, "989");
  EXPECT_STREQ(cm.secunda_text, "59");
  EXPECT_STREQ(cm.prima_text, "59");
  EXPECT_STREQ(cm.hour_text, "19");
  EXPECT_STREQ(cm.day_text, "29");
  EXPECT_STREQ(cm.month_text, "09");
  EXPECT_STREQ(cm.year_text, "1799");
  EXPECT_STREQ(cm.calendaric_name_text, "989.59:59:19/29.09.1799");
  // The pointers are compared, not the strings: last_part_text must point into this chronomark's
  // own msec buffer.
  EXPECT_EQ(cm.last_part_text, cm.msec_text);

  // The same text under type 8 reads the seventh part as a tertia, which may have at most 2 signs,
  // so 989 is refused with a width notice.
  use(1, 8);
  EXPECT_EQ(parse("989.59:59:19/29.09.1799"), 0);
  EXPECT_TRUE(said_text(C_RED "  > too large width of calendaric name token '" C_GREEN "tertia" C_RED "'\n\n"));
  EXPECT_TRUE(said_text(C_RED "    width of this field can't be more than " C_YELLOW "2" C_RED " signs"));
}

// With language 0 the same refusals print their Russian texts. An input with no digits gets the
// Russian nonsense notice.
TEST_F(CalName, RussianRefusalTexts) {
  use(1, 8, &gregorian_calendar, 0);
  EXPECT_EQ(parse("989.59:59:19/29.09.1799"), 0);
  EXPECT_TRUE(said_text(C_RED "  > превышен размер звена '" C_GREEN "tertia" C_RED "' в календарном имени\n\n"));
  EXPECT_TRUE(said_text(C_RED "    ширина поля этого звена не более " C_YELLOW "2" C_RED " знаков"));
  EXPECT_EQ(parse("abc"), 0);
  EXPECT_TRUE(said_text(C_RED "  > нет"));
}

// Each case is parsed under order 2 in its calendar. An accepted case returns 3 parts; a refused
// one returns 0 and prints the out-of-boundaries notice. For example, 1900 is refused in the
// Gregorian and Milutinian calendars but taken in the Julian one. 2800 passes in the Gregorian
// calendar and fails in the Milutinian one, where 2900 passes.
TEST_F(CalName, LeapDaysInEachCalendar) {
  struct Case {
    const char* text;
    const calendar_record* cal;
    bool accepted;
  } cases[] = {
      {"29.02.2023", &gregorian_calendar, false},  {"29.02.2024", &gregorian_calendar, true},
      {"29.02.1900", &gregorian_calendar, false},  {"29.02.1900", &milutinian_calendar, false},
      {"29.02.1900", &julian_calendar, true},      {"29.02.2000", &gregorian_calendar, true},
      {"29.02.2000", &milutinian_calendar, true},  {"29.02.2000", &julian_calendar, true},
      {"29.02.2800", &gregorian_calendar, true},   {"29.02.2800", &milutinian_calendar, false},
      {"29.02.2900", &milutinian_calendar, true},  {"30.02.2000", &julian_calendar, false},
      {"31.04.2000", &gregorian_calendar, false},  {"6.13.2023", &coptic_calendar, true},
      {"6.13.2024", &coptic_calendar, false},      {"5.13.2024", &coptic_calendar, true},
      {"30.12.2023", &coptic_calendar, true},      {"31.01.2024", &coptic_calendar, false},
      {"1.14.2024", &coptic_calendar, false},      {"1.13.2024", &gregorian_calendar, false},
  };
  for (const Case& c : cases) {
    use(2, 7, c.cal);
    const int r = parse(c.text);
    // The message names the calendar so that a failure shows which rule refused the date.
    EXPECT_EQ(r, c.accepted ? 3 : 0) << c.text << " in " << c.cal->name_en;
    if (!c.accepted) {
      EXPECT_TRUE(said_text(std::string(C_RED "  > calendaric name " C_YELLOW) + c.text +
                            C_RED " is out of time boundaries"))
          << said;
    }
  }
  // The refusal also names the field that overflowed: the day for 29.02.2023, and the month for
  // month 13 outside the Coptic calendar.
  use(2, 7);
  parse("29.02.2023");
  EXPECT_TRUE(said_text(C_RED "  > too large quantity of calendaric name field '" C_GREEN "day" C_RED "'\n\n"));
  parse("1.13.2024");
  EXPECT_TRUE(said_text(C_RED "  > too large quantity of calendaric name field '" C_GREEN "month" C_RED "'\n\n"));
}

// The Coptic sixth epagomenal day stands in the years whose remainder by 4 is 3,
// the year before a Julian leap year; below year 0 by the mathematical remainder.
TEST_F(CalName, CopticLeapYearIsTheYearBeforeTheJulianOne) {
  // Both -1 and -5 leave a mathematical remainder of 3, so they get 6 days, while 0 and -4 get 5.
  struct Case {
    int64_t year;
    int epagomenal_days;
  } cases[] = {
      {-5, 6}, {-4, 5}, {-3, 5}, {-2, 5}, {-1, 6}, {0, 5},  {1, 5},    {2, 5},    {3, 6},    {4, 5},
      {5, 5},  {6, 5},  {7, 6},  {8, 5},  {9, 5},  {10, 5}, {11, 6},   {12, 5},   {1739, 6}, {1740, 5},
      {9999, 6},
  };
  use(2, 7, &coptic_calendar);
  for (const Case& c : cases) {
    // days_in_month and the leap function must agree year by year, so a change to one rule cannot
    // drift from the other.
    EXPECT_EQ(days_in_month(coptic_calendar, 13, c.year), c.epagomenal_days) << c.year;
    EXPECT_EQ(is_year_leap__coptic_calendar(c.year), c.epagomenal_days == 6) << c.year;
    if (c.year < 0) continue;  // a typed year has digits only
    const std::string sixth = "06.13." + std::to_string(c.year);
    // Day 6 of month 13 is taken only in a 6-day year. Otherwise the notice names the day field as
    // too large.
    EXPECT_EQ(parse(sixth), c.epagomenal_days == 6 ? 3 : 0) << sixth << said;
    if (c.epagomenal_days == 5) {
      EXPECT_TRUE(said_text(C_RED "  > too large quantity of calendaric name field '" C_GREEN "day" C_RED "'\n\n"))
          << sixth << said;
    }
    // Day 5 of month 13 exists in every Coptic year.
    EXPECT_EQ(parse("05.13." + std::to_string(c.year)), 3) << c.year << said;
  }
  // The other calendars keep the leap day in February by their own rules.
  EXPECT_EQ(is_year_leap__julian_calendar(1740), 1);
  EXPECT_EQ(is_year_leap__julian_calendar(1739), 0);
}

// Month 13 keeps a one-digit day as typed ("5"), while in month 1 the same day is padded to "05".
TEST_F(CalName, CopticShortMonthKeepsOneDigitDay) {
  use(2, 7, &coptic_calendar);
  EXPECT_EQ(parse("5.13.2023"), 3);
  EXPECT_STREQ(cm.day_text, "5");
  EXPECT_STREQ(cm.month_text, "13");
  EXPECT_EQ(parse("5.1.2023"), 3);
  EXPECT_STREQ(cm.day_text, "05");
  EXPECT_STREQ(cm.month_text, "01");
}

TEST_F(CalName, ZeroRule) {
  use(1, 7);
  EXPECT_EQ(parse("30:00/12.05.2020"), 0);
  EXPECT_TRUE(said_text(C_RED "  > signs '00' on the left side from signs do not have place in calendaric names\n    '" C_GREEN
                              "60.24.14.00.0" C_RED "' is a calendaric name; '" C_YELLOW "00.00.15.09.1996" C_RED
                              "' is a garbage.\n\n"));
  EXPECT_EQ(parse("24.00.00.0"), 4);
  EXPECT_STREQ(cm.hour_text, "24");
  EXPECT_STREQ(cm.day_text, "00");
  EXPECT_EQ(parse("0.0.00.00.00.00.0"), 0);  // a zero millisecond
  EXPECT_EQ(parse("00.00.15.09.1996"), 0);
  EXPECT_EQ(parse("0.5/00.00.0"), 0);  // a zero prima below the first non-zero part
  EXPECT_TRUE(said_text(C_RED "  > signs '00' on the left side"));
  EXPECT_EQ(parse("5.00.00.00.0"), 5);  // prima 5 under a zero hour, day, month and year

  // The Russian run must print both the zero-rule explanation and the out-of-boundaries notice for
  // the same text.
  use(1, 7, &gregorian_calendar, 0);
  EXPECT_EQ(parse("30:00/12.05.2020"), 0);
  EXPECT_TRUE(said_text(C_RED "  > знаки '00' слева от знаков не имеют места в ремах годовода;\n    '" C_GREEN
                              "60.24.14.00.000" C_RED "' - времь; '" C_YELLOW "00.00.15.09.1996" C_RED
                              "' - ерунда.\n\n"));
  EXPECT_TRUE(said_text(C_RED "  > времь " C_YELLOW "30:00/12.05.2020" C_RED " вне ремов годовода"));
}

// An all-zero name of seven parts is refused under type 8 and order 3 as well.
TEST_F(CalName, AllZeroAntiquaNameIsRefused) {
  use(3, 8);
  EXPECT_EQ(parse("0.0.0.0.0.0.0"), 0);
}

// Under type 7 an eighth typed part is counted, so the result and the precision are 8, but one
// part is dropped. In order 1 the first token goes, so msec holds "2". In order 3 the last token
// goes, so quarta stays empty. Under type 8 both the tertia and the quarta are kept and padded.
TEST_F(CalName, EighthPartUnderModerno) {
  use(1, 7);
  EXPECT_EQ(parse("1.2.3.4.5.6.7.2020"), 8);
  EXPECT_STREQ(cm.msec_text, "2");
  EXPECT_STREQ(cm.year_text, "2020");
  EXPECT_EQ(cm.precision, 8);
  use(3, 7);
  EXPECT_EQ(parse("2020.7.6.5.4.3.2.1"), 8);
  EXPECT_STREQ(cm.msec_text, "2");
  EXPECT_STREQ(cm.quarta_text, "");
  use(3, 8);
  EXPECT_EQ(parse("2020.7.6.5.4.3.2.1"), 8);
  EXPECT_STREQ(cm.tertia_text, "02");
  EXPECT_STREQ(cm.quarta_text, "01");
  // Under type 8 at width 8, last_part_text points at the tertia buffer, not the quarta one.
  EXPECT_EQ(cm.last_part_text, cm.tertia_text);
}

// A token of 16 digits is refused, and the notice shows the first 15 followed by "..". One of 15
// digits is kept whole as a year. Under order 3 the same 15 digits in the month slot fail the
// width check instead.
TEST_F(CalName, TokenLengths) {
  use(2, 7);
  EXPECT_EQ(parse("1234567890123456"), 0);
  EXPECT_TRUE(said_text(C_RED "  > length of token '123456789012345..' has no sense, canceled"));
  EXPECT_EQ(parse("123456789012345"), 1);
  EXPECT_STREQ(cm.year_text, "123456789012345");
  use(3, 7);
  EXPECT_EQ(parse("2020.123456789012345"), 0);
  EXPECT_TRUE(said_text(C_RED "  > too large width of calendaric name token '" C_GREEN "month" C_RED "'\n\n"));
  use(2, 7, &gregorian_calendar, 0);
  EXPECT_EQ(parse("1234567890123456"), 0);
  EXPECT_TRUE(said_text(C_RED "  > звено '123456789012345..' бессмысленно длинное, отмена"));
}

// A leading blank, a leading dot and digits followed by letters all count as nonsense. The empty
// string returns 0 silently.
TEST_F(CalName, NonsenseAndEmpty) {
  use(2, 7);
  for (const char* t : {"abc", ".x", " a", "5abc"}) {
    EXPECT_EQ(parse(t), 0) << t;
    EXPECT_TRUE(said_text(C_RED "  > nonsense")) << t;
  }
  EXPECT_EQ(parse(""), 0);
  EXPECT_EQ(said, "");
}

// After eight parts the rest of the text, leading dot included, becomes the free-text name.
TEST_F(CalName, NinthTokenBecomesFreeText) {
  use(3, 8);
  EXPECT_EQ(parse("1.2.3.4.5.6.7.8.9"), 8);
  EXPECT_STREQ(cm.name, ".9");
}

// Names are cut to at most 255 bytes at a whole UTF-8 sign. 128 two-byte signs take 256 bytes; a
// cut at 255 would split a sign, so 127 signs (254 bytes) stay. "ab" plus 90 three-byte signs is
// 272 bytes; 84 signs give 254 bytes, and the next sign would reach 257.
TEST_F(CalName, LongNameIsCutAtAWholeSign) {
  use(1, 7);
  struct {
    std::string typed, kept;
  } cases[] = {
      {rep("ж", 128), rep("ж", 127)},             // 256 bytes: the 255th is half a letter
      // 255 bytes fit whole
      {std::string("a").append(rep("ж", 127)), std::string("a").append(rep("ж", 127))},
      {rep("n", 300), rep("n", 255)},
      // three-byte signs: 254 bytes kept
      {std::string("ab").append(rep("€", 90)), std::string("ab").append(rep("€", 84))},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parse("05.03.1990 " + c.typed), 3);
    EXPECT_EQ(std::string(cm.name), c.kept) << c.typed.size();
  }
}

// Type 5 is neither 7 nor 8, so any typed name is refused. The notice quotes
// calendaric_name_type_name, which is set to "x" here.
TEST_F(CalName, WrongNameType) {
  use(2, 5);
  snprintf(test_c0.calendaric_name_type_name, sizeof test_c0.calendaric_name_type_name, "%s", "x");
  EXPECT_EQ(parse("12.05.2020"), 0);
  EXPECT_TRUE(said_text(C_RED "  > amount of elements in typed calendaric name does not match chosen name type 'x'"));
}

// The comparison returns 1 when the second argument is not later than the first, so equal names
// also give 1.
TEST_F(CalName, Comparison) {
  use(2, 7);
  parse("12.05.2020");
  const chronomark a = cm;
  parse("13.05.2020");
  const chronomark b = cm;
  EXPECT_EQ(is_last_cldr_name_greater_than_first(b, a), 1);
  EXPECT_EQ(is_last_cldr_name_greater_than_first(a, b), 0);
  EXPECT_EQ(is_last_cldr_name_greater_than_first(a, a), 1);
}

// The nine values are written in each order. Order 1 joins time and date with "/", order 2 with
// "|", order 3 with "-". At width 7, type 7 ends with the millisecond 345 and type 8 with the
// tertia 10. Width 8 adds the quarta 11. Lower widths drop parts from the small end.
TEST_F(CalName, NameFromInts) {
  const calendaric_name_ints v{{2020, 5, 12, 7, 8, 9, 10, 11, 345}};
  struct Case {
    int order, type, width;
    const char* text;
  } cases[] = {
      {1, 7, 8, "11.10.09:08:07/12.05.2020"}, {1, 7, 7, "345.09:08:07/12.05.2020"},
      {1, 8, 7, "10.09:08:07/12.05.2020"},    {1, 7, 6, "09:08:07/12.05.2020"},
      {1, 7, 5, "08:07/12.05.2020"},          {1, 7, 4, "07/12.05.2020"},
      {1, 7, 3, "12.05.2020"},                {1, 7, 2, "05.2020"},
      {1, 7, 1, "2020"},                      {2, 7, 8, "12.05.2020|07:08:09.10.11"},
      {2, 7, 7, "12.05.2020|07:08:09.345"},   {2, 8, 7, "12.05.2020|07:08:09.10"},
      {2, 7, 6, "12.05.2020|07:08:09"},       {2, 7, 5, "12.05.2020|07:08"},
      {2, 7, 4, "12.05.2020|07"},             {2, 7, 3, "12.05.2020"},
      {2, 7, 2, "05.2020"},                   {2, 7, 1, "2020"},
      {3, 7, 8, "2020.05.12-07:08:09.10.11"}, {3, 7, 7, "2020.05.12-07:08:09.345"},
      {3, 8, 7, "2020.05.12-07:08:09.10"},    {3, 7, 6, "2020.05.12-07:08:09"},
      {3, 7, 5, "2020.05.12-07:08"},          {3, 7, 4, "2020.05.12-07"},
      {3, 7, 3, "2020.05.12"},                {3, 7, 2, "2020.05"},
      {3, 7, 1, "2020"},
  };
  for (const Case& c : cases) {
    use(c.order, c.type);
    std::string out = "untouched";
    cal_name_from_ints(static_cast<uint16_t>(c.width), &out, v, &test_c0);
    EXPECT_EQ(out, c.text) << c.order << "/" << c.type << "/" << c.width;
  }
  use(2, 7);
  // Widths 0 and 9 are outside 1..8 and leave the output string as it was.
  for (int w : {0, 9}) {
    std::string out = "untouched";
    cal_name_from_ints(static_cast<uint16_t>(w), &out, v, &test_c0);
    EXPECT_EQ(out, "untouched");
  }
  // An unknown name type writes nothing.
  use(2, 5);
  std::string out = "untouched";
  cal_name_from_ints(7, &out, v, &test_c0);
  EXPECT_EQ(out, "untouched");
  // The char-buffer form cuts "12.05.2020" to 5 signs plus the terminator, giving "12.05".
  char small[6];
  use(2, 7);
  cal_name_from_ints(3, small, sizeof small, v, &test_c0);
  EXPECT_STREQ(small, "12.05");
}

// Pins the record constants and the leap rules. Every descriptive text of each of the four
// calendars must be present and non-empty. Month 0 has 0 days, and flag 4 selects the Coptic
// record.
TEST(Calendars, RecordsAndRules) {
  EXPECT_EQ(julian_calendar.drift_seconds, 660);
  EXPECT_EQ(gregorian_calendar.drift_seconds, 27);
  EXPECT_EQ(milutinian_calendar.drift_seconds, 2);
  EXPECT_EQ(coptic_calendar.leap_month, 13);
  EXPECT_EQ(coptic_calendar.months_per_year, 13);
  EXPECT_STREQ(coptic_calendar.months[13].name_en, "Epagomenei");
  EXPECT_STREQ(gregorian_calendar.when_en, "when: october.1582 AC by GC");
  EXPECT_EQ(days_in_month(coptic_calendar, 13, 2023), 6);
  EXPECT_EQ(days_in_month(coptic_calendar, 13, 2024), 5);
  EXPECT_EQ(days_in_month(gregorian_calendar, 0, 2024), 0);
  EXPECT_EQ(is_year_leap__militinian_calendar(2000), 1);
  EXPECT_EQ(is_year_leap__militinian_calendar(2400), 1);
  EXPECT_EQ(is_year_leap__militinian_calendar(2800), 0);
  EXPECT_EQ(is_year_leap__gregorian_calendar(2100), 0);
  EXPECT_EQ(calendar_by_flag(4), &coptic_calendar);
  for (const calendar_record* c : {&julian_calendar, &gregorian_calendar, &milutinian_calendar, &coptic_calendar}) {
    for (const char* t : {c->who_ru, c->who_en, c->when_ru, c->rules_ru, c->rules_en, c->nuances_ru, c->nuances_en})
      EXPECT_TRUE(t && *t) << c->name_en;
  }
}

}  // namespace

namespace {

// Every order, type and width is written from random parts and parsed back. The fixed seed 77
// makes each run draw the same names. Days stop at 28, so every drawn date exists in any month.
TEST_F(CalName, WrittenNamesParseBackToTheirParts) {
  std::mt19937 gen(77);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
  for (int order = 1; order <= 3; ++order) {
    for (int type : {7, 8}) {
      use(order, type);
      for (int width = 1; width <= 8; ++width) {
        if (type == 7 && width == 8) continue;  // type 7 has no eighth part of its own
        for (int n = 0; n < 15; ++n) {
          calendaric_name_ints v{{pick(1, 3000), pick(1, 12), pick(1, 28), pick(1, 24), pick(1, 60), pick(1, 60),
                                  pick(1, 60), pick(1, 60), pick(1, 999)}};
          std::string text;
          cal_name_from_ints(static_cast<uint16_t>(width), &text, v, &test_c0);
          // The parse must return exactly the width written; ASSERT stops at the first mismatch so
          // the loop does not flood the log.
          ASSERT_EQ(parse(text), width) << text << " " << said;
          const calendaric_name_ints back = chronomark_to_ints(cm);
          // Below width 7 the first width part indexes are compared. From width 7 all CP_COUNT
          // indexes are considered, and the skips below drop the ones this type and width do not
          // carry.
          const int parts = width < 7 ? width : CP_COUNT;
          for (int p = 0; p < parts; ++p) {
            // The tertia exists only under type 8 from width 7, the quarta only under type 8 at
            // width 8, and the millisecond only under type 7 from width 7.
            if (p == CP_TERTIA && (type == 7 || width < 7)) continue;
            if (p == CP_QUARTA && (type == 7 || width < 8)) continue;
            if (p == CP_MSEC && (type == 8 || width < 7)) continue;
            ASSERT_EQ(back.part[p], v.part[p]) << text << " part " << kCalUnitNames[p];
          }
        }
      }
    }
  }
}

}  // namespace
