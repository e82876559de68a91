#include "base/logs.h"

#include <cstdio>
#include <cstring>

#include "base/bilingual.h"
#include "base/colors.h"
#include "base/files.h"
#include "base/paths.h"
#include "base/molk_time.h"
#include "base/output.h"
#include "base/shared_files.h"

namespace {
constexpr own_text kRule = "------------------------------------------------- \n";
constexpr own_text kDottedRule = "- - - - - - - - - - - - - - - - - - - - - - - - - \n";

std::string log_path(const molk_config* cfg, std::string_view name) {
  std::string p;
  create_path_l(p, kPathSize, {std::string_view(cfg->exec_path), std::string_view(cfg->logs_folder), name});
  return p;
}

// Appends one entry; on failure the open-failure notice names the file's role. The
// dumps are read back a line at a time: they are files of lines. An entry is what
// the formatter made, so the words, names and marks in it are written as the screen
// shows them: no log or dump holds a byte that drives the terminal it is shown on.
bool append_entry(const molk_config* cfg, std::string_view name, std::string_view role, const formatted& entry,
                  append_unit unit = append_unit::text) {
  std::string path = log_path(cfg, name);
  file_error err;
  platform_append_file(path, entry, &err, unit);
  return file_append_notify(cfg, err, path, role) == 1;
}

// Head of a daily-log entry: rule, title, time line, dotted rule.
formatted daily_head(const molk_config* cfg, bi_text title) {
  return molk_strf("%s%s%s%s", kRule, pick(cfg, title), log_time_line(), kDottedRule);
}
}  // namespace

formatted log_time_line() {
  std::tm t = molk_local_now();
  return molk_strf(" %02d/%02d/%02d - [ %02d:%02d:%02d ]\n", t.tm_mday, t.tm_mon + 1, t.tm_year + 1900, t.tm_hour,
                   t.tm_min, t.tm_sec);
}

void refresh_today_log_date(molk_config* cfg) {
  std::tm t = molk_local_now();
  char suffix[48];
  std::snprintf(suffix, sizeof suffix, "-%01d-%02d-%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
  std::string name(pick(cfg, {"торп-лог", "molk-log"}));
  name += suffix;
  set_field(cfg->log_name, name);
}

void write_log_launch_or_finish(int kind, molk_config* cfg) {
  if (kind == 1)
    append_entry(cfg, cfg->sessions_log_name, "log sessions",
                 molk_strf("%s%s%s", kRule, pick(cfg, {"начало работы ---", "session started ---"}), log_time_line()));
  else if (kind == 2)
    append_entry(cfg, cfg->sessions_log_name, "log sessions",
                 molk_strf("%s%s", pick(cfg, {"сеанс завершён ---", "session finished ---"}), log_time_line()));
}

void write_log_cmd_44(molk_config* cfg, std::string_view words) {
  if (cfg->log_flag == 1 && cfg->words_from_file_flag != 1) {
    refresh_today_log_date(cfg);
    const formatted entry = molk_strf("%s%s\n%s\n", daily_head(cfg, {"'команда 44' ---", "'command 44' ---"}), words, kRule);
    if (!append_entry(cfg, cfg->log_name, "command 44, daily log", entry)) return;
    if (!append_entry(cfg, cfg->names_dump_name, "command 44, words dump log", molk_strf("%s\n", words), append_unit::lines))
      return;
  }
  cfg->words_from_file_flag = 0;
}

void write_log_cmd_55(molk_config* cfg, std::string_view mark_text, std::string_view name, std::string_view dump_mark) {
  if (cfg->log_flag == 0) return;
  refresh_today_log_date(cfg);
  const formatted entry =
      molk_strf("%s%s %s\n%s\n", daily_head(cfg, {"'команда 55' ---", "'command 55' ---"}), mark_text, name, kRule);
  if (!append_entry(cfg, cfg->log_name, "command 55, daily dates log", entry)) return;
  append_entry(cfg, cfg->timelets_dump_name, "command 55, dates dump log", molk_strf("- %s : %s\n", dump_mark, name),
               append_unit::lines);
}

void write_log_cmd_66(molk_config* cfg, std::string_view first_text, std::string_view last_text) {
  if (cfg->log_flag == 0) return;
  refresh_today_log_date(cfg);
  const formatted entry = molk_strf("%s%s %s%s %s%s\n", daily_head(cfg, {"'команда 66' ---", "'command 66' ---"}),
                                    first_text, pick(cfg, {" [НАЧАЛО ДИАПАЗОНА]\n", " [RANGE START DATE]\n"}), last_text,
                                    pick(cfg, {" [КОНЕЦ ДИАПАЗОНА]\n", " [RANGE END DATE]\n"}), kRule);
  append_entry(cfg, cfg->log_name, "command 66, daily dates log", entry);
}
