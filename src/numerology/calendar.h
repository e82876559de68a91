// The four calendars that bound the parts of a calendaric name: their texts,
// leap-year rules, month tables, drift and leap month.
#pragma once
#include <cstdint>

#include "base/text_args.h"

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
  own_text name_ru;
  own_text name_en;
  own_text who_ru;  // who introduced it, with the dates of that person's life
  own_text who_en;
  own_text when_ru;
  own_text when_en;
  own_text rules_ru;  // the leap-year rule in words
  own_text rules_en;
  own_text nuances_ru;  // the drift of its units against the sky
  own_text nuances_en;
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
int is_year_leap__coptic_calendar(int64_t year);

// The calendar of calendar_flag (1 Julian, 2 Gregorian, 3 Milutinian, 4 Coptic);
// Gregorian for any other value.
const calendar_record* calendar_by_flag(int flag);
// Days of a month in a year: the table's days, plus the leap day in the leap
// month of a leap year; 0 for month 0 or a month past the year's end.
int days_in_month(const calendar_record& cal, int64_t month, int64_t year);
