#include "portraits/cartotheque/ctq_command.h"

#include <string_view>

#include "options/option_keys.h"
#include "options/options_overview.h"
#include "options/output_options.h"
#include "options/shortcuts.h"
#include "portraits/cartotheque/ctq_displays.h"
#include "portraits/cartotheque/ctq_draw.h"
#include "portraits/cartotheque/ctq_edit.h"
#include "portraits/cartotheque/ctq_file.h"
#include "portraits/cartotheque/ctq_screens.h"
#include "portraits/cmd55.h"
#include "portraits/side_table.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/keywords.h"
#include "base/messages.h"
#include "base/output.h"
#include "base/prompts.h"
#include "base/strnum.h"

namespace {

void show_settings(molk_config* cfg) {
  console_write("\n\n");
  ctq_rule(C_RESET " ---------------------------------------------\n");
  ctq_rule(C_BLUE " ' ' ' ' ' ' ' ' ' ' ' ' ' ' ' ' ' ' ' ' ' ' '\n\n");
  display_opt__show_setup_vals_cmd_55_77(cfg, portrait_side_keys());
  ctq_rule(C_CYAN " . . . . . . . . . . . . . . . . . . . . . . .\n");
  ctq_rule(C_BOLD_GREEN " ---------------------------------------------\n\n");
}

// The cartotheque file option; the tables are reloaded unless it was cancelled.
char choose_file(molk_config* cfg) {
  opt__filename__dates_cartotheque(cfg);
  console_write(C_RESET);
  if (match(cfg->menu_input, "op-canceled")) {
    cfg->menu_input[0] = '\0';
    return kCtqStay;
  }
  return kCtqReload;
}

bool is_query_start(std::string_view line) { return !line.empty() && line[0] >= '1' && line[0] <= '9'; }

}  // namespace

void decyph_lists_command_input_processing(char& status, std::string& input, ctq_lists& lists, ctq_position_map& map,
                                           molk_config* cfg, language_follower follow) {
  status = kCtqStay;
  show_lists_command_line(cfg);
  const typed_line got = read_whole_typed_line(input, kCtqInputSize);
  if (got == typed_line::at_end) {
    // The end of input leaves the command as going back does.
    console_write(C_RESET "\n");
    input.assign(1, 'b');  // not = "b": GCC 12 warns falsely on that
    return;
  }
  console_write(C_RESET);
  // A cut query could name other records than those typed: "del" would delete them.
  if (got == typed_line::too_long) return long_line_notice(kCtqInputSize);
  cut_starting_ending_spaces(input);
  const std::string_view line = input;

  if (go_back(line)) return;
  if (opts__shortcuts_check__allover(line, cfg, follow)) return;
  if (opts__shortcuts_check__at(key_prompt::cmd77, line, cfg)) return;
  if (in_x_match(4, line, "h", "р", "п", "g")) return show_lists_help_msg(cfg);
  if (in_x_match(4, line, "so", "ыщ", "св", "cd")) return show_settings(cfg);
  if (draw_portrait__run_portrait_key(line, cfg, portrait_command::cmd77)) return;
  if (in_x_match(4, line, "lh", "др", "зс", "pc")) return sh_list_headers_subcmd(lists, cfg);
  if (in_x_match(4, line, "alc", "фдс", "свс", "cdc") || in_x_match_len2(4, line, "lc", "дс", "сс", "cc"))
    return show_lists_subcmd(line, lists, cfg);
  if (option_key_typed_as(line, option_key::cartotheque_file, key_prompt::cmd77)) {
    status = choose_file(cfg);
    return;
  }
  if (match(line, "++")) return decyph_all_lists_subcmd(lists, cfg);
  if (in_x_match_len2(4, line, "ad", "фв", "дб", "l,")) return add_date_to_list_subcmd(input, lists, map, cfg);
  if (in_x_match_len2(4, line, "del ", "вуд ", "отм ", "jnv ")) {
    delete_from_list_subcmd(line, lists, map, cfg);
    status = kCtqReload;
    return;
  }
  if (in_x_match_len2(4, line, "nl:", "тд:", "нс:", "yc:")) {
    add_new_list_to_file_subcmd(line, cfg);
    status = kCtqReload;
    return;
  }
  if (is_query_start(line)) return decyph_query_subcmd(line, lists, cfg);
  fine_notify(C_RED "> ясно; " C_BOLD_MAGENTA "это " C_RED "ерунда", C_RED "> wrong input, " C_BOLD_MAGENTA "petal");
}

void decyph_lists_command(molk_config* cfg, language_follower follow) {
  ctq_lists lists;
  ctq_position_map map;
  load_all_lists_from_file(lists, map, cfg);
  std::string input;
  char status = kCtqStay;
  while (true) {
    decyph_lists_command_input_processing(status, input, lists, map, cfg, follow);
    if (go_back(input)) break;
    if (status == kCtqReload) load_all_lists_from_file(lists, map, cfg);
  }
}
