#include "base/logs.h"

#include <cstdio>
#include <cstring>

#include "base/bilingual.h"
#include "base/colors.h"
#include "base/files.h"
#include "base/paths.h"
#include "base/molk_time.h"
#include "base/platform.h"

namespace {
constexpr std::string_view kRule = "------------------------------------------------- \n";
constexpr std::string_view kDottedRule = "- - - - - - - - - - - - - - - - - - - - - - - - - \n";

std::string log_path(const molk_config* cfg, std::string_view name) {
  std::string p;
  create_path_l(p, kPathSize, {std::string_view(cfg->exec_path), std::string_view(cfg->logs_folder), name});
  return p;
}

// Appends one entry; on failure the open-failure notice names the file's role. The
// dumps are read back a line at a time: they are files of lines.
bool append_entry(const molk_config* cfg, std::string_view name, std::string_view role, std::string_view entry,
                  append_unit unit = append_unit::text) {
  std::string path = log_path(cfg, name);
  int err = 0;
  platform_append_file(path, entry, &err, unit);
  return file_append_notify(cfg, err, path, role) == 1;
}

// Head of a daily-log entry: rule, title, time line, dotted rule.
std::string daily_head(const molk_config* cfg, bi_text title) {
  std::string s(kRule);
  s += pick(cfg, title);
  s += log_time_line();
  s += kDottedRule;
  return s;
}
}  // namespace

std::string log_time_line() {
  std::tm t = molk_local_now();
  char line[96];
  std::snprintf(line, sizeof line, " %02d/%02d/%02d - [ %02d:%02d:%02d ]\n", t.tm_mday, t.tm_mon + 1,
                t.tm_year + 1900, t.tm_hour, t.tm_min, t.tm_sec);
  return line;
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
  std::string entry;
  if (kind == 1) {
    entry = kRule;
    entry += pick(cfg, {"начало работы ---", "session started ---"});
  } else if (kind == 2) {
    entry = pick(cfg, {"сеанс завершён ---", "session finished ---"});
  } else {
    return;
  }
  entry += log_time_line();
  append_entry(cfg, cfg->sessions_log_name, "log sessions", entry);
}

void write_log_cmd_44(molk_config* cfg, std::string_view words) {
  if (cfg->log_flag == 1 && cfg->words_from_file_flag != 1) {
    refresh_today_log_date(cfg);
    std::string entry = daily_head(cfg, {"'команда 44' ---", "'command 44' ---"});
    entry.append(words);
    entry += '\n';
    entry += kRule;
    entry += '\n';
    if (!append_entry(cfg, cfg->log_name, "command 44, daily log", entry)) return;
    std::string line(words);
    line += '\n';
    if (!append_entry(cfg, cfg->names_dump_name, "command 44, words dump log", line, append_unit::lines)) return;
  }
  cfg->words_from_file_flag = 0;
}

void write_log_cmd_55(molk_config* cfg, std::string_view mark_text, std::string_view name, std::string_view dump_mark) {
  if (cfg->log_flag == 0) return;
  refresh_today_log_date(cfg);
  std::string entry = daily_head(cfg, {"'команда 55' ---", "'command 55' ---"});
  entry += mark_text;
  entry += ' ';
  entry += name;
  entry += '\n';
  entry += kRule;
  entry += '\n';
  if (!append_entry(cfg, cfg->log_name, "command 55, daily dates log", entry)) return;
  std::string line = "- ";
  line += dump_mark;
  line += " : ";
  line += name;
  line += '\n';
  append_entry(cfg, cfg->timelets_dump_name, "command 55, dates dump log", line, append_unit::lines);
}

void write_log_cmd_66(molk_config* cfg, std::string_view first_text, std::string_view last_text) {
  if (cfg->log_flag == 0) return;
  refresh_today_log_date(cfg);
  std::string entry = daily_head(cfg, {"'команда 66' ---", "'command 66' ---"});
  entry += first_text;
  entry += ' ';
  entry += pick(cfg, {" [НАЧАЛО ДИАПАЗОНА]\n", " [RANGE START DATE]\n"});
  entry += last_text;
  entry += ' ';
  entry += pick(cfg, {" [КОНЕЦ ДИАПАЗОНА]\n", " [RANGE END DATE]\n"});
  entry += kRule;
  entry += '\n';
  append_entry(cfg, cfg->log_name, "command 66, daily dates log", entry);
}
