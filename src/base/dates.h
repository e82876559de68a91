// Date and time strings of local time now (through molk_time, so tests can fix it).
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

struct molk_config;

// "-YYYY-MM-DD": the suffix of the daily log name.
void create_today_date_qtt_string(std::string& out);
// "-DD-MM-YYYY".
void create_today_date_string(std::string& out);
// "DD", "MM", "YYYY" into three texts.
void create_today_date_separate_dmy_strings(std::string& day, std::string& month, std::string& year);
// The same as integers.
void create_today_date_separate_dmy_ints(int32_t* day, int32_t* month, int32_t* year);
// Local time now: month 1..12, four-digit year.
void create_current_timestamp(int32_t* second, int32_t* minute, int32_t* hour, int32_t* day, int32_t* month,
                              int32_t* year);
// " DD/MM/YYYY - [ HH:MM:SS ]\n", after "query time:" / "время запроса:" when with_label.
std::string time_line(const molk_config* cfg, int with_label);
// Writes time_line(with_label) to the file.
void fprintf_time(const molk_config* cfg, int with_label, std::FILE* file);
// Does nothing (the console is unbuffered).
void custom_flush();
