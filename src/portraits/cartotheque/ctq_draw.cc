/*
 * Draws portraits of cartotheque records through the portrait building of command '77'. A record
 * text is cut to kCtqRecordSize and split at its first " : " into units and a name. The units are
 * parsed while a scoped guard forces name order 1, and the parsed chronomark is drawn by
 * decyphrate_one_chronomark. decyph_one_list, decyph_all_lists_subcmd and decyph_query_subcmd wrap
 * this with rules and headings whose layout depends on view_flag, and call stop_point before each
 * portrait. The drawings of all lists and of a query hold a one_file_name_guard for their whole
 * run, and they load the portrait dictionaries before their first portrait.
 */
#include "portraits/cartotheque/ctq_draw.h"

#include <algorithm>

#include "base/bilingual.h"
#include "numerology/calendaric_name.h"
#include "portraits/cartotheque/ctq_file.h"
#include "portraits/cartotheque/ctq_query.h"
#include "portraits/cartotheque/ctq_screens.h"
#include "portraits/portrait_draw.h"
#include "portraits/portrait_output.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/messages.h"
#include "base/output.h"
#include "base/stops.h"
#include "words/portrait_dicts.h"

namespace {

// The split is made at the first mark, so " 14-07-1789 : взятие : Бастилии " gets the name "взятие
// : Бастилии".
constexpr std::string_view kNameMark = " : ";  // the name of a record follows it
constexpr own_text kColonsLine = C_RED ":::: :::: ::::   :::: :::: ::::   :::: :::: ::::\n";
constexpr own_text kListColonsLine = C_RED " :::: :::: ::::   :::: :::: ::::   :::: :::: ::::\n";

// Only spaces are trimmed: " a b " becomes "a b".
std::string_view trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return text.substr(text.size());  // empty, never a null view
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Puts the active name order back after a record was read in the first one.
class first_order_reading {
 public:
  // The constructor forces order 1 for the parse, and the destructor puts the saved order back on
  // every return of the parse, including the failure at the parse_calendaric_name check.
  explicit first_order_reading(molk_config* cfg) : cfg_(cfg), saved_(cfg->clndr_name_order_fmt_flag) {
    cfg->clndr_name_order_fmt_flag = 1;
  }
  ~first_order_reading() { cfg_->clndr_name_order_fmt_flag = saved_; }
  first_order_reading(const first_order_reading&) = delete;
  first_order_reading& operator=(const first_order_reading&) = delete;

 private:
  molk_config* cfg_;
  int32_t saved_;
};

// View 1 and view 3 draw no record headings; view 2 puts its blank line after the heading instead
// of two before it.
bool skips_record_heading(const molk_config& cfg) { return cfg.view_flag == 1 || cfg.view_flag == 3; }

void cancel_notice(const molk_config* cfg, own_text en) {
  fine_notify(cfg, C_CYAN "> облекание времени отменено\n", en);
}

// The banner around a drawing of all lists, at its start or at its end.
#define ALL_LISTS_BANNER(lead, word)                                                                                 \
  C_CYAN "       :::: :::: ::::   :::: :::: ::::   :::: :::: ::::   :::: :::: ::::\n\n" C_BOLD_GREEN lead C_BOLD_RED \
         "%s" C_BLUE "' :: :: ::  " C_YELLOW word "\n\n" C_CYAN                                                      \
         "       :::: :::: ::::   :::: :::: ::::   :::: :::: ::::   :::: :::: ::::\n\n"

// The same layout serves the start and the end; only the closing word differs, and filename_list
// fills the %s.
void all_lists_banner(const molk_config& cfg, bool start) {
  const screen_profile& p = active_profile(&cfg);
  const own_text format = start ? pick(&cfg, ALL_LISTS_BANNER("       облекание всех списков из файла '", "НАЧАЛО"),
                                       ALL_LISTS_BANNER("       portraiting all lists for file '", "START"))
                                : pick(&cfg, ALL_LISTS_BANNER("       облекание всех списков из файла '", "КОНЕЦ"),
                                       ALL_LISTS_BANNER("       portraiting all lists for file '", "DONE"));
  smooth_print_by_width_2(nullptr, 0, p.portrait_indent, p.portrait_width, 0.0f, format, cfg.filename_list);
}

#undef ALL_LISTS_BANNER

}  // namespace

one_file_name_guard::one_file_name_guard(molk_config* cfg, std::string_view label) : cfg_(cfg) {
  // Whether the name is set is decided here, from write_to_file_flag and writing_style, and the
  // destructor reads only set_, so a later change of style cannot stop the name from coming back.
  if (!cfg->write_to_file_flag || cfg->writing_style != 1) return;
  const std::string name = one_file_name_of_now(label);
  // saved_ is a std::string, so a shared name of any length comes back whole; list_output_name is
  // not saved, and the destructor sets it back to "-".
  saved_ = cfg->filename_decyph_1by1;
  set_field(cfg->list_output_name, name);
  set_field(cfg->filename_decyph_1by1, name);
  set_ = true;
}

one_file_name_guard::~one_file_name_guard() {
  if (!set_) return;
  set_field(cfg_->filename_decyph_1by1, saved_);
  set_field(cfg_->list_output_name, "-");
}

int parse_one_date_from_list(std::string_view record, chronomark* cm, molk_config* cfg) {
  // The text is cut before the mark is searched for, so a " : " beyond kCtqRecordSize is not seen.
  record = record.substr(0, std::min(record.size(), kCtqRecordSize));
  const size_t mark = record.find(kNameMark);
  // Without a mark, substr(0, npos) passes the whole text to the parser; in the tests, "
  // 05.03.1990 anna " still ends with the name "anna", which the parser itself sets.
  const std::string_view units = trimmed(record.substr(0, mark));
  first_order_reading first_order(cfg);
  *cm = chronomark{};
  if (!parse_calendaric_name(units, cm, cfg)) return 0;
  // A mark followed only by spaces, as in " 01.01.2000 : ", leaves an empty name.
  if (mark != std::string_view::npos) set_field(cm->name, trimmed(record.substr(mark + kNameMark.size())));
  return 1;
}

int decyph_one_date_from_list(molk_config* cfg, std::string_view record) {
  chronomark cm{};
  if (!parse_one_date_from_list(record, &cm, cfg)) return 0;
  if (cm.name[0] == '\0') set_field(cm.name, pick(cfg, "(без-имени)", "(non-named)"));
  // A dropped portrait is only reported; the record still counts as parsed, so a list or a query
  // goes on after it.
  if (decyphrate_one_chronomark(cfg, cm, portrait_command::cmd77) == portrait_result::dropped)
    fine_notify(cfg, C_RED "> временная метка не развёрнута.", C_RED "> chronomark was not decyphered.");
  return 1;
}

void decyph_one_list(int n, const ctq_lists& lists, molk_config* cfg) {
  const ctq_list* list = lists.list(n);
  // A list number that names no list draws nothing, not even rules.
  if (!list) return;
  const screen_profile& p = active_profile(cfg);
  console_write("\n");
  ctq_rule(cfg, C_CYAN " ______________ . —————————————— . ______________\n");
  ctq_rule(cfg, kListColonsLine);
  ctq_variable_line(cfg,
                    pick(cfg,
                         "  " C_CYAN "облечения списка ном." C_BOLD_YELLOW "%d" C_BLUE " :: " C_MAGENTA "«" C_BOLD_CYAN
                         "%s" C_MAGENTA "»\n",
                         "  " C_CYAN "portraits of list No." C_BOLD_YELLOW "%d" C_BLUE " :: " C_MAGENTA "«" C_BOLD_CYAN
                         "%s" C_MAGENTA "»\n"),
                    n, list->name);
  ctq_rule(cfg, kListColonsLine);
  if (list->records.empty()) fine_notify_no_nl(cfg, "\n  - (пустой список)\n\n", "\n  - (empty list)\n\n");
  // r counts from 1 for the heading, and the record is taken at r - 1.
  for (size_t r = 1; r <= list->records.size(); ++r) {
    stop_point(console_look::now);  // between portraits: each is written and said whole
    if (!skips_record_heading(*cfg)) {
      if (cfg->view_flag != 2) console_write("\n\n");
      smooth_print_by_width_2(nullptr, 0, p.portrait_indent, p.portrait_width, 0.0f,
                              pick(cfg,
                                   C_BLUE " :::: :::: список " C_YELLOW "%d" C_BLUE ": « " C_RESET "%s" C_BLUE
                                          " » " C_BLUE ":::: запись " C_BOLD_CYAN "%d\n",
                                   C_BLUE " :::: :::: list " C_YELLOW "%d" C_BLUE ": « " C_RESET "%s" C_BLUE
                                          " » " C_BLUE ":::: record " C_BOLD_CYAN "%d\n"),
                              n, list->name, static_cast<int>(r));
      if (cfg->view_flag == 2) console_write("\n");
    }
    // A record that does not parse ends this list only; decyph_all_lists_subcmd goes on with the
    // next list.
    if (!decyph_one_date_from_list(cfg, list->records[r - 1])) {
      cancel_notice(cfg, C_CYAN "> portrait drawing canceled\n");
      break;
    }
  }
  ctq_rule(cfg, kListColonsLine);
  ctq_rule(cfg, kListColonsLine);
  ctq_rule(cfg, C_BLUE " ```` ```` ```` ' ———— ———— ———— ' ```` ```` ````\n\n");
}

void decyph_all_lists_subcmd(const ctq_lists& lists, molk_config* cfg) {
  // The guard spans every list, so with writing style 1 all lists go into one file.
  one_file_name_guard one_file(cfg, pick(cfg, "ЦЕЛ-СПИСОК", "FULL-LIST"));
  upload_portrait_dicts(cfg);
  console_write("\n\n");
  all_lists_banner(*cfg, true);
  // Lists are drawn in file order, from 1 to count.
  for (int n = 1; n <= lists.count(); ++n) decyph_one_list(n, lists, cfg);
  all_lists_banner(*cfg, false);
}

void decyph_query_subcmd(std::string_view input, const ctq_lists& lists, molk_config* cfg) {
  one_file_name_guard one_file(cfg, pick(cfg, "ВЫБОРКА_ОТ", "SELECTION"));
  ctq_query_table query;
  parse_all_lexems(input, query, lists, cfg);
  // An empty query returns before the dictionaries are loaded; the guard still sets the name and
  // puts it back.
  if (query.empty()) return;
  upload_portrait_dicts(cfg);
  for (const ctq_query_entry& e : query) {
    const int n = static_cast<int>(e.list);
    const ctq_list* list = lists.list(n);
    console_write("\n");
    ctq_rule(cfg, kColonsLine);
    ctq_rule(cfg, kColonsLine);
    if (cfg->view_flag == 1 || cfg->view_flag == 2) console_write("\n");
    for (uint32_t r : e.records) {
      stop_point(console_look::now);  // between portraits: each is written and said whole
      const std::string_view* record = lists.record(n, static_cast<int>(r));
      // A number that names no record, such as 0 or one past the end, is reported and passed over,
      // and the rest of the entry goes on.
      if (!record) {
        fine_notify(cfg, C_RED "> в списке %d нет записи %d", C_RED "> list %d holds no record %d", n, r);
        continue;
      }
      if (!skips_record_heading(*cfg)) {
        if (cfg->view_flag != 2) console_write("\n\n");
        ctq_variable_line(cfg,
                          C_BLUE "%s-" C_YELLOW "%d" C_MAGENTA " «" C_RESET "%s" C_MAGENTA "»" C_BLUE
                                 " :: %s-" C_BOLD_CYAN "%d\n",
                          pick(cfg, "список", "list"), n, list->name, pick(cfg, "запись", "record"), r);
        if (cfg->view_flag == 2) console_write("\n");
      }
      if (!decyph_one_date_from_list(cfg, *record)) {
        cancel_notice(cfg, C_CYAN "> portrait drawing was canceled\n");
        // Unlike the break in decyph_one_list, this return ends the whole query, and the closing
        // rules of the current entry are not printed.
        return;
      }
    }
    ctq_rule(cfg, kColonsLine);
    ctq_rule(cfg, kColonsLine);
  }
}
