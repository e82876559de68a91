/*
 * Turns a date and a later date into fractional years: the whole-year difference, adjusted by the
 * month gap at 30 days plus the absolute day gap, over 365.
 */
#include "numerology/age.h"

#include <cstdlib>

#include "base/molk_time.h"

float age_in_years(long long y, long long m, long long d, int Y, int M, int D) {
  const double years = static_cast<double>(Y - y);
  const double day_term = static_cast<double>(std::llabs(d - D));
  if (m > M) return static_cast<float>(years - ((m - M) * 30 + day_term) / 365.0);
  if (m < M) return static_cast<float>(years + ((M - m) * 30 + day_term) / 365.0);
  if (d >= D) return static_cast<float>(years - (d - D) / 365.0);
  return static_cast<float>(years + (D - d) / 365.0);
}

float current_age_from_today(long long y, long long m, long long d) {
  const std::tm now = molk_local_now();
  // std::tm counts years from 1900 and months from 0, hence the offsets.
  return age_in_years(y, m, d, now.tm_year + 1900, now.tm_mon + 1, now.tm_mday);
}
