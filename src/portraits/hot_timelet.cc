/*
 * Builds and rewrites time-name texts of a chronomark in three unit orders. Order 1 writes the
 * time smallest unit first, then "/" and the date; order 2 writes the date, then "|" and the time
 * largest unit first; order 3 starts from the year. Every parse here runs with
 * cfg->clndr_name_order_fmt_flag switched to another order and restored right after the parse,
 * before any return. The rendering that follows then uses the caller's order. create_hot_timelet
 * and dumped_mark_in_order_in_force both parse a line into a chronomark and render it back through
 * timename_from_clndr_name.
 */
#include "portraits/hot_timelet.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "numerology/calendar.h"
#include "numerology/calendaric_name.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/messages.h"
#include "base/output.h"

namespace {

// snprintf with "%s" copies at most size - 1 bytes and always ends the field with a NUL when size
// is above zero.
void set_text(char* field, size_t size, const char* text) { std::snprintf(field, size, "%s", text); }

}  // namespace

void timename_from_clndr_name(int n, std::string* out, const chronomark& cm, const molk_config* cfg) {
  const int order = cfg->clndr_name_order_fmt_flag;
  const int type = cfg->calendaric_name_type_flag;
  // On a rejected width or order, *out is left as it was rather than cleared, so callers start
  // from an empty string.
  if (n < 1 || n > 8 || order < 1 || order > 3) return;
  // Width 7 exists only for the moderno and antiqua types; any other type returns here without
  // writing.
  if (n == 7 && type != kNameTypeModerno && type != kNameTypeAntiqua) return;
  const char* Y = cm.year_text;
  const char* Mo = cm.month_text;
  const char* D = cm.day_text;
  const char* H = cm.hour_text;
  const char* P = cm.prima_text;
  const char* S = cm.secunda_text;
  // Under moderno the seventh unit is the millisecond text; under antiqua it is the tertia.
  const char* last7 = type == kNameTypeModerno ? cm.msec_text : cm.tertia_text;
  std::string r;
  // With the full mark of the tests, width 8 gives "2024.07.22-10:06:40.11.12".
  if (order == 3) {
    r = Y;
    if (n >= 2) r += std::string(".") + Mo;
    if (n >= 3) r += std::string(".") + D;
    if (n >= 4) r += std::string("-") + H;
    if (n >= 5) r += std::string(":") + P;
    if (n >= 6) r += std::string(":") + S;
    if (n == 7) r += std::string(".") + last7;
    if (n == 8) r += std::string(".") + cm.tertia_text + "." + cm.quarta_text;
  } else {
    // The date part, smallest unit first.
    std::string date = n >= 3 ? std::string(D) + "." + Mo + "." + Y : n == 2 ? std::string(Mo) + "." + Y : Y;
    // In orders 1 and 2, widths 1 to 3 are the date alone: for example, width 2 gives "07.2024".
    if (n <= 3) {
      r = date;
    } else if (order == 2) {
      // For example, width 7 under antiqua gives "22.07.2024|10:06:40.11".
      r = date + "|" + H;
      if (n >= 5) r += std::string(":") + P;
      if (n >= 6) r += std::string(":") + S;
      if (n == 7) r += std::string(".") + last7;
      if (n == 8) r += std::string(".") + cm.tertia_text + "." + cm.quarta_text;
    } else {
      // Each smaller unit is put in front, so width 8 gives "12.11.40:06:10/22.07.2024" with the
      // quarta first.
      std::string time = H;
      if (n >= 5) time = std::string(P) + ":" + time;
      if (n >= 6) time = std::string(S) + ":" + time;
      if (n == 7) time = std::string(last7) + "." + time;
      if (n == 8) time = std::string(cm.quarta_text) + "." + cm.tertia_text + "." + time;
      r = time + "/" + date;
    }
  }
  *out = r;
}

std::string dumped_mark_text(const chronomark& cm, const molk_config* cfg) {
  // strnlen stops at the array's size, so a name text that fills the array without a NUL is not
  // read past its end.
  std::string text(cm.calendaric_name_text, strnlen(cm.calendaric_name_text, sizeof cm.calendaric_name_text));
  // For example, the typed "12.11.40:06:10/22.07.2024" is dumped as "0.11.40:06:10/22.07.2024".
  if (cm.precision == 8 && cfg->calendaric_name_type_flag == kNameTypeModerno) text.insert(0, "0.");
  return text;
}

bool dumped_mark_in_order_in_force(std::string* line, molk_config* cfg) {
  // Order 1 reads the smallest unit first as it stands.
  if (cfg->clndr_name_order_fmt_flag == 1) return true;
  // The dump is parsed smallest unit first and the caller's order is put back at once, so the
  // order survives even when the parse fails.
  const int32_t saved = cfg->clndr_name_order_fmt_flag;
  cfg->clndr_name_order_fmt_flag = 1;
  auto cm = std::make_unique<chronomark>();
  const int width = parse_calendaric_name(*line, cm.get(), cfg);
  cfg->clndr_name_order_fmt_flag = saved;
  if (!width) return false;
  std::string mark;
  // For example, "12.11.40 06 10/22.07.2024 z" under order 2 renders width 7 as
  // "22.07.2024|10:06:40.11" and then appends ".0".
  if (width == 8 && cfg->calendaric_name_type_flag == kNameTypeModerno) {
    // Eight parts under the millisecond type: the first typed part was dropped
    // (no quarta), and in the other orders the eighth part is dropped likewise.
    timename_from_clndr_name(7, &mark, *cm, cfg);
    mark += ".0";
  } else {
    timename_from_clndr_name(width, &mark, *cm, cfg);
  }
  if (mark.empty()) return true;  // no form in this order: the line is left to the parser
  *line = cm->name[0] ? mark + " " + cm->name : mark;
  return true;
}

int create_hot_timelet(int n, std::string* out, molk_config* cfg) {
  // The stored date is parsed in the order it was stored in (molk_udate_order_flag), not the order
  // in force.
  const int32_t saved = cfg->clndr_name_order_fmt_flag;
  cfg->clndr_name_order_fmt_flag = cfg->molk_udate_order_flag;
  // The stored date and name as they are: the line is parsed, not shown.
  out->assign(cfg->molk_userdate, strnlen(cfg->molk_userdate, sizeof cfg->molk_userdate));
  out->push_back(' ');
  out->append(cfg->molk_username, strnlen(cfg->molk_username, sizeof cfg->molk_username));
  auto cm = std::make_unique<chronomark>();
  // Zeroing every field makes any unit the parser did not fill read as empty, which is what the
  // defaults below test.
  std::memset(cm.get(), 0, sizeof *cm);
  const int width = parse_calendaric_name(*out, cm.get(), cfg);
  // Restored before the failure check, so both paths return with the caller's order. The rendering
  // below uses that order: a date stored in order 2 as "22.07.2024|10:06:40" comes out at width 6
  // in order 1 as "40:06:10/22.07.2024".
  cfg->clndr_name_order_fmt_flag = saved;
  if (!width) {
    fine_notify(cfg, C_RED "горячая метка времени не установлена", C_RED "hot timemark is not set");
    return 0;
  }
  // A width with no time-name form (0 or 9 from '33') keeps the whole hot date as stored.
  if (n < 1 || n > 8) return 1;
  const calendar_record& cal = active_calendar_of(cfg);
  // Each missing unit gets a default so that any width up to 8 has text. Day and month get two
  // digits only when month 1 of the active calendar has more than 9 days, or the year more than 9
  // months: a 30-day month gives "01".
  if (!cm->msec_text[0]) set_text(cm->msec_text, sizeof cm->msec_text, "0001");
  if (!cm->quarta_text[0]) set_text(cm->quarta_text, sizeof cm->quarta_text, "01");
  if (!cm->tertia_text[0]) set_text(cm->tertia_text, sizeof cm->tertia_text, "01");
  if (!cm->secunda_text[0]) set_text(cm->secunda_text, sizeof cm->secunda_text, "01");
  if (!cm->prima_text[0]) set_text(cm->prima_text, sizeof cm->prima_text, "01");
  if (!cm->hour_text[0]) set_text(cm->hour_text, sizeof cm->hour_text, "01");
  if (!cm->day_text[0]) set_text(cm->day_text, sizeof cm->day_text, cal.months[1].days > 9 ? "01" : "1");
  if (!cm->month_text[0]) set_text(cm->month_text, sizeof cm->month_text, cal.months_per_year > 9 ? "01" : "1");
  if (!cm->year_text[0]) set_text(cm->year_text, sizeof cm->year_text, "1");
  std::string name;
  timename_from_clndr_name(n, &name, *cm, cfg);
  *out = name + " " + cm->name;
  return 1;
}
