#include "numerology/calendaric_range.h"

#include "base/colors.h"
#include "base/config.h"
#include "base/messages.h"

namespace {

int order_of(const molk_config* cfg) {
  const int o = cfg->clndr_name_order_fmt_flag;
  return o >= 1 && o <= 3 ? o : 1;
}

// The last year a ray reaches.
constexpr int64_t kLastAllowedYear = 999999;

// A name of the width as the active order types it, from its values by width level
// (1 year .. 8): order 1 from the smallest part up, order 2 day, month and year
// before the time, order 3 from the year down. Under moderno the eighth part is
// typed too and dropped by the parser.
std::string typed_name(const int64_t (&v)[9], int width, int order) {
  int levels[8], n = 0;
  if (order == 1) {
    for (int l = width; l >= 1; --l) levels[n++] = l;
  } else if (order == 2 && width >= 2) {
    for (int l = width < 3 ? 2 : 3; l >= 1; --l) levels[n++] = l;
    for (int l = 4; l <= width; ++l) levels[n++] = l;
  } else {
    for (int l = 1; l <= width; ++l) levels[n++] = l;
  }
  std::string text;
  for (int i = 0; i < n; ++i) {
    if (i) text += '.';
    text += std::to_string(v[levels[i]]);
  }
  return text;
}

void cancel(const molk_config* cfg) { fine_notify(cfg, C_RED "  > действие отменено", C_RED "  > query canceled"); }

int parse_into(std::string_view text, chronomark* cm, molk_config* cfg) {
  *cm = chronomark{};
  return parse_calendaric_name(text, cm, cfg);
}

}  // namespace

std::string first_allowed_calendaric_name(int width, const molk_config* cfg) {
  if (width < 1 || width > 8) return {};
  int64_t v[9] = {};
  // The smallest part the name type keeps is 1, the others 0 (a year alone is 1);
  // a quarta needs a tertia above it that is not 0 (the zero rule).
  const bool moderno = cfg->calendaric_name_type_flag == kNameTypeModerno;
  v[width == 8 && moderno ? 7 : width] = 1;
  if (width == 8 && !moderno) v[7] = 1;
  return typed_name(v, width, order_of(cfg));
}

std::string last_allowed_calendaric_name(int width, const molk_config* cfg) {
  if (width < 1 || width > 8) return {};
  const calendar_record& cal = active_calendar_of(cfg);
  int64_t v[9] = {0, kLastAllowedYear};
  for (int level = 2; level <= width; ++level)
    v[level] = calendaric_part_top(cal, calendaric_part_of_level(level, cfg->calendaric_name_type_flag), v[2],
                                   kLastAllowedYear);
  return typed_name(v, width, order_of(cfg));
}

range_reading read_calendaric_range(std::string_view in, chronomark* first, chronomark* last, uint16_t* width,
                                    molk_config* cfg) {
  *width = 0;
  const size_t range = in.find("--"), plus = in.find('+');
  if (range != std::string_view::npos && plus != std::string_view::npos) {
    fine_notify(cfg, "  > что-то не то введено", "  > something is typed incorrectly");
    return range_reading::mixed;
  }
  int w = 0;
  if (range != std::string_view::npos) {
    w = parse_into(in.substr(0, range), first, cfg);
    const int w_last = w ? parse_into(in.substr(range + 2), last, cfg) : 0;
    if (!w || !w_last) {
      cancel(cfg);
      return range_reading::canceled;
    }
    if (w != w_last) {
      fine_notify(cfg, C_RED "  > ширины имён не совпадают\n\n", C_RED "  > names sizes do not match\n\n");
      cancel(cfg);
      return range_reading::canceled;
    }
  } else if (plus != std::string_view::npos) {
    w = parse_into(in.substr(0, plus), first, cfg);
    if (!w) {
      cancel(cfg);
      return range_reading::canceled;
    }
    parse_into(last_allowed_calendaric_name(w, cfg), last, cfg);
  } else if (!in.empty() && (in.back() == '.' || in.back() == '|')) {
    w = parse_into(in.back() == '.' ? in.substr(0, in.size() - 1) : in, last, cfg);
    if (!w) {
      cancel(cfg);
      return range_reading::canceled;
    }
    // Day 1 of month 0, the first name of width 3, is refused with its notice; its
    // parts stand, and the walk begins at the first day of month 1.
    parse_into(first_allowed_calendaric_name(w, cfg), first, cfg);
  } else {
    w = parse_into(in, first, cfg);
    if (!w) {
      cancel(cfg);
      return range_reading::canceled;
    }
    parse_into(in, last, cfg);
  }
  *width = static_cast<uint16_t>(w);
  return range_reading::read;
}

int calendaric_range_in_order(const molk_config* cfg, const chronomark& first, const chronomark& last) {
  if (is_last_cldr_name_greater_than_first(last, first)) return 1;
  fine_notify(cfg, C_RED "  > конечное имя не превосходит в числе начальное",
              C_RED "  > the last calendaric name is not higner than the first");
  cancel(cfg);
  return 0;
}
