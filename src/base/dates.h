// Date and time strings of local time now (through molk_time, so tests can fix it).
#pragma once
#include <cstdint>
#include <string>

// "-YYYY-MM-DD": the suffix of the daily log name.
void create_today_date_qtt_string(std::string& out);
// Local time now: month 1..12, four-digit year.
void create_current_timestamp(int32_t* second, int32_t* minute, int32_t* hour, int32_t* day, int32_t* month,
                              int32_t* year);
