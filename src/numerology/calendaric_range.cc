#include "numerology/calendaric_range.h"

#include "base/colors.h"
#include "base/config.h"
#include "base/messages.h"

namespace {

// First and last allowed names by name order (1..3) and width (1..8).
const char* const kFirstAllowed[4][9] = {
    {},
    {"", "1", "1.0", "1.0.0", "1.0.0.0", "1.0.0.0.0", "1.0.0.0.0.0", "1.0.0.0.0.0.0", "1.0.0.0.0.0.0.0"},
    {"", "1", "1.0", "1.0.0", "0.0.0.1", "0.0.0.0.1", "0.0.0.0.0.1", "0.0.0.0.0.0.1", "0.0.0.0.0.0.0.1"},
    {"", "1", "0.1", "0.0.1", "0.0.0.1", "0.0.0.0.1", "0.0.0.0.0.1", "0.0.0.0.0.0.1", "0.0.0.0.0.0.0.1"},
};
const char* const kLastAllowed[4][9] = {
    {},
    {"", "999999", "12.999999", "31.12.999999", "24.31.12.999999", "60.24.31.12.999999", "60.60.24.31.12.999999",
     "1000.60.60.24.31.12.999999", "60.60.60.60.24.31.12.999999"},
    {"", "999999", "12.999999", "31.12.999999", "31.12.999999|24", "31.12.999999|24.60", "31.12.999999|24.60.60",
     "31.12.999999|24.60.60.1000", "31.12.999999|24.60.60.60.60"},
    {"", "999999", "999999.12", "999999.12.31", "999999.12.31.24", "999999.12.31.24.60", "999999.12.31.24.60.60",
     "999999.12.31.24.60.60.1000", "999999.12.31.24.60.60.60.60"},
};

int order_of(const molk_config* cfg) {
  const int o = cfg->clndr_name_order_fmt_flag;
  return o >= 1 && o <= 3 ? o : 1;
}

int width_in_table(int width) { return width >= 1 && width <= 8 ? width : 0; }

void cancel(const molk_config* cfg) { fine_notify(cfg, C_RED "  > действие отменено", C_RED "  > query canceled"); }

int parse_into(std::string_view text, chronomark* cm, molk_config* cfg) {
  *cm = chronomark{};
  return parse_calendaric_name(text, cm, cfg);
}

}  // namespace

std::string_view first_allowed_calendaric_name(int width, const molk_config* cfg) {
  return kFirstAllowed[order_of(cfg)][width_in_table(width)];
}

std::string_view last_allowed_calendaric_name(int width, const molk_config* cfg) {
  return kLastAllowed[order_of(cfg)][width_in_table(width)];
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
    // The table's own notices are shown; its parts stand even when refused.
    parse_into(last_allowed_calendaric_name(w, cfg), last, cfg);
  } else if (!in.empty() && (in.back() == '.' || in.back() == '|')) {
    w = parse_into(in.back() == '.' ? in.substr(0, in.size() - 1) : in, last, cfg);
    if (!w) {
      cancel(cfg);
      return range_reading::canceled;
    }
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
