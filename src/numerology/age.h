// Age in years, with a fraction, from a date to today: the one formula that the
// time portraits and the date encyphrage share.
#pragma once

// Years from day d, month m, year y to day D, month M, year Y. A month counts
// as 30 days, a year as 365; the day term is an absolute difference.
float age_in_years(long long y, long long m, long long d, int Y, int M, int D);

// The same, to today's local date from the time module.
float current_age_from_today(long long y, long long m, long long d);
