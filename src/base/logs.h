// The logs and dumps in the logs folder: sessions log, daily log, names dump and
// time-marks dump. Each entry is appended whole or not at all, and the words, names
// and marks it is given are written as the screen shows outside text.
#pragma once
#include <string>
#include <string_view>

#include "base/config.h"
#include "base/text_args.h"

// The time line of every log entry: " dd/mm/yyyy - [ hh:mm:ss ]\n", local time now.
formatted log_time_line();
// Rebuilds log_name for today in the interface language ("торп-лог" / "molk-log" and "-Y-MM-DD").
void refresh_today_log_date(molk_config* cfg);
// kind 1: the start entry, kind 2: the finish entry of the sessions log; whatever log_flag.
void write_log_launch_or_finish(int kind, molk_config* cfg);
// The words line of one input of command '44': daily log and names dump.
void write_log_cmd_44(molk_config* cfg, std::string_view words);
// The time-mark of one input of command '55' (its calendaric name text and its
// name): daily log and time-marks dump; the dump takes dump_mark in place of the
// name text, a form its recall reads back at the mark's width.
void write_log_cmd_55(molk_config* cfg, std::string_view mark_text, std::string_view name, std::string_view dump_mark);
// The same with the name text in the dump too.
inline void write_log_cmd_55(molk_config* cfg, std::string_view mark_text, std::string_view name) {
  write_log_cmd_55(cfg, mark_text, name, mark_text);
}
// The calendaric name texts of the first and last time-marks of one range of
// command '66': daily log.
void write_log_cmd_66(molk_config* cfg, std::string_view first_text, std::string_view last_text);
