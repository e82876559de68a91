// The four calendars that bound the parts of a calendaric name: their texts,
// leap-year rules, month tables, drift and leap month.
#pragma once
#include <cstdint>

// One month of a calendar's months table; row 0 of every table is empty.
struct month_record {
  char name_ru[32];
  char name_en[64];
  uint16_t days;
};

// A leap-year rule: 1 for a leap year, else 0.
using leap_rule = int (*)(int64_t year);

// One calendar with its information texts (Russian, English) and its numbers.
struct calendar_record {
  const char* name_ru;
  const char* name_en;
  const char* who_ru;  // who introduced it, with the dates of that person's life
  const char* who_en;
  const char* when_ru;
  const char* when_en;
  const char* rules_ru;  // the leap-year rule in words
  const char* rules_en;
  const char* nuances_ru;  // the drift of its units against the sky
  const char* nuances_en;
  leap_rule is_year_leap;
  uint16_t months_per_year;
  uint16_t days_per_year;
  uint16_t drift_seconds;  // backward drift of its year against the heavens
  uint16_t leap_month;     // the month that receives the leap day
  const month_record* months;  // months_per_year + 1 rows
};

inline constexpr int kCommonMonths = 12;
inline constexpr int kCopticMonths = 13;

extern const month_record common_months[kCommonMonths + 1];
extern const month_record coptic_months[kCopticMonths + 1];

extern const calendar_record julian_calendar;
extern const calendar_record gregorian_calendar;
extern const calendar_record milutinian_calendar;
extern const calendar_record coptic_calendar;

// Leap-year rules.
int is_year_leap__julian_calendar(int64_t year);
int is_year_leap__gregorian_calendar(int64_t year);
int is_year_leap__militinian_calendar(int64_t year);

// The calendar of calendar_flag (1 Julian, 2 Gregorian, 3 Milutinian, 4 Coptic);
// Gregorian for any other value.
const calendar_record* calendar_by_flag(int flag);
// Days of a month in a year: the table's days, plus the leap day in the leap
// month of a leap year; 0 for month 0 or a month past the year's end.
int days_in_month(const calendar_record& cal, int64_t month, int64_t year);
