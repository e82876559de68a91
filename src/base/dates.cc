/*
 * Both functions read local time once through molk_local_now and convert std::tm's years since
 * 1900 and months 0..11 into a four-digit year and month 1..12, so every field comes from the same
 * moment.
 */
#include "base/dates.h"

#include <cstdio>

#include "base/molk_time.h"

namespace {
struct ymd_hms {
  int year, month, day, hour, minute, second;
};
ymd_hms now() {
  std::tm t = molk_local_now();
  return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}
}  // namespace

void create_today_date_qtt_string(std::string& out) {
  ymd_hms n = now();
  char buf[64];
  std::snprintf(buf, sizeof buf, "-%01d-%02d-%02d", n.year, n.month, n.day);
  out = buf;
}

void create_current_timestamp(int32_t* second, int32_t* minute, int32_t* hour, int32_t* day, int32_t* month,
                              int32_t* year) {
  ymd_hms n = now();
  *second = n.second;
  *minute = n.minute;
  *hour = n.hour;
  *day = n.day;
  *month = n.month;
  *year = n.year;
}
