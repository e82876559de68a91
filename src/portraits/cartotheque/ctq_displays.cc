/*
 * Prints the lists of command '77' through a ctq_lines_block: either the number and name of every
 * list, or lists together with their records. show_lists_subcmd chooses between them: input with
 * no digit 1 to 9 shows every list with all its records, numbered from 1. Otherwise the input from
 * that first digit, cut to kShownQuerySize bytes, is parsed by parse_all_lexems into a query
 * table, and each entry's list is shown with the records it asks for, in the table's order.
 */
#include "portraits/cartotheque/ctq_displays.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/bilingual.h"
#include "portraits/cartotheque/ctq_file.h"
#include "portraits/cartotheque/ctq_query.h"
#include "portraits/cartotheque/ctq_screens.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/messages.h"
#include "base/output.h"

namespace {

// For example, a 150-byte query is parsed only up to its 99th byte.
constexpr size_t kShownQuerySize = 99;  // the lists display reads at most this much of its query

// One list with the records asked for; chosen selects the header of a query's list.
void show_one_list(ctq_lines_block& out, const molk_config* cfg, const ctq_lists& lists, uint32_t n,
                   const std::vector<uint32_t>& records, bool chosen) {
  // A list number the file does not hold gives a null list, which is shown with an empty name.
  const ctq_list* list = lists.list(static_cast<int>(n));
  const std::string_view name = list ? std::string_view(list->name) : std::string_view();
  out.text("\n");
  // A chosen list takes the bilingual word through %s; an unchosen one picks a whole format with
  // its own padding.
  if (chosen)
    out.line(C_CYAN "       %s" C_BOLD_YELLOW "%d" C_RED " :: " C_BOLD_YELLOW "\"" C_MAGENTA "%s" C_BOLD_YELLOW "\" \n",
             pick(cfg, "список н.", " list No."), n, name);
  else
    out.line(pick(cfg, C_CYAN "       список н." C_BOLD_YELLOW "%d" C_RED " :: " C_BOLD_YELLOW "\"" C_MAGENTA
                                "%s" C_BOLD_YELLOW "\" \n",
                  C_CYAN "        list No." C_BOLD_YELLOW "%d" C_RED " :: " C_BOLD_YELLOW "\"" C_MAGENTA
                         "%s" C_BOLD_YELLOW "\" \n"),
             n, name);
  out.rule("        ~ ~ ~ ~ ~ ~ ~ \n");
  for (uint32_t r : records) {
    // A record number the list does not name gives a null text, shown as empty; "%3u" right-aligns
    // the number, so record 7 prints as "  7".
    const std::string_view* text = lists.record(static_cast<int>(n), static_cast<int>(r));
    out.line(C_BOLD_GREEN "%s" C_RED " -- " C_CYAN "%s\n", molk_strf("%3u", r), text ? *text : std::string_view());
  }
  out.rule(C_YELLOW "        ---- ---- ----\n        :::: :::: ::::\n\n");
}

// Numbers every record from 1: three records give {1, 2, 3}, and an empty list gives no numbers,
// so only its header and rules are shown.
std::vector<uint32_t> all_records(const ctq_list& list) {
  std::vector<uint32_t> out(list.records.size());
  for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<uint32_t>(i + 1);
  return out;
}

}  // namespace

void sh_list_headers_subcmd(const ctq_lists& lists, molk_config* cfg) {
  ctq_lines_block out(cfg);
  out.rule(C_RED "\n  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  ");
  out.rule(C_CYAN "\n-----------------------------------------------\n\n\n");
  // n runs from 1 to count, the range in which lists.list(n) is used here without a null check.
  for (int n = 1; n <= lists.count(); ++n)
    out.line(C_CYAN "  %s" C_BOLD_YELLOW "%d" C_CYAN " :: " C_YELLOW "\"" C_MAGENTA "%s" C_YELLOW "\" \n\n",
             pick(cfg, "список н.", "list No."), n, lists.list(n)->name);
  out.rule(C_CYAN "\n-----------------------------------------------");
  out.rule(C_RED "\n  '  '  '  '  '  '  '  '  '  '  '  '  '  '  '  \n");
}

void show_lists_subcmd(std::string_view input, const ctq_lists& lists, molk_config* cfg) {
  // "lc" holds no such digit and so shows every list; "lc 2: 1 3" makes "2: 1 3" the query. A lone
  // "0" does not start one.
  const size_t first = input.find_first_of("123456789");
  ctq_query_table chosen;
  if (first != std::string_view::npos) {
    std::string_view query = input.substr(first);
    parse_all_lexems(query.substr(0, std::min(query.size(), kShownQuerySize)), chosen, lists, cfg);
  }
  ctq_lines_block out(cfg);
  out.rule(C_BOLD_CYAN "\n-----------------------------------------------");
  out.rule(C_RED "\n  '  '  '  '  '  '  '  '  '  '  '  '  '  '  '  \n\n\n");
  if (first == std::string_view::npos) {
    for (int n = 1; n <= lists.count(); ++n)
      show_one_list(out, cfg, lists, static_cast<uint32_t>(n), all_records(*lists.list(n)), false);
  } else {
    for (const ctq_query_entry& e : chosen) show_one_list(out, cfg, lists, e.list, e.records, true);
  }
  out.rule(C_RED "\n  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  ");
  out.rule(C_BOLD_CYAN "\n-----------------------------------------------\n");
}
