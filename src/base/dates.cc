#include "base/dates.h"

#include <cstdio>

#include "base/bilingual.h"
#include "base/config.h"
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

void create_today_date_string(std::string& out) {
  ymd_hms n = now();
  char buf[64];
  std::snprintf(buf, sizeof buf, "-%02d-%02d-%01d", n.day, n.month, n.year);
  out = buf;
}

void create_today_date_separate_dmy_strings(std::string& day, std::string& month, std::string& year) {
  ymd_hms n = now();
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d", n.day);
  day = buf;
  std::snprintf(buf, sizeof buf, "%02d", n.month);
  month = buf;
  std::snprintf(buf, sizeof buf, "%01d", n.year);
  year = buf;
}

void create_today_date_separate_dmy_ints(int32_t* day, int32_t* month, int32_t* year) {
  ymd_hms n = now();
  *day = n.day;
  *month = n.month;
  *year = n.year;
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

std::string time_line(const molk_config* cfg, int with_label) {
  ymd_hms n = now();
  char buf[128];
  std::snprintf(buf, sizeof buf, " %02d/%02d/%02d - [ %02d:%02d:%02d ]\n", n.day, n.month, n.year, n.hour,
                n.minute, n.second);
  std::string out;
  if (with_label) out = pick(cfg, {"время запроса:", "query time:"});
  return out + buf;
}

void fprintf_time(const molk_config* cfg, int with_label, std::FILE* file) {
  if (!file) return;
  std::string line = time_line(cfg, with_label);
  std::fwrite(line.data(), 1, line.size(), file);
}

void custom_flush() {}
