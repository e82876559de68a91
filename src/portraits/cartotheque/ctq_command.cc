/*
 * Runs the '77' prompt. decyph_lists_command loads the lists and their position map from the
 * cartotheque file, then calls the one-pass handler until it returns leave. Each pass reads one
 * typed line and tries the keywords in a fixed order; the first check that takes the line hands it
 * to a display, drawing or editing subcommand and ends the pass. The returned ctq_pass tells the
 * loop whether to go on with the tables in memory or to load them from the file again. The tables
 * are shared by reference between the loop and every subcommand, so an edit that reads the file
 * over them must be followed by a reload.
 */
#include "portraits/cartotheque/ctq_command.h"

#include <string>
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

// Prints the current setup values for the portrait side keys, between rules.
void show_settings(molk_config* cfg) {
  console_write("\n\n");
  ctq_rule(cfg, C_RESET " ---------------------------------------------\n");
  ctq_rule(cfg, C_BLUE " ' ' ' ' ' ' ' ' ' ' ' ' ' ' ' ' ' ' ' ' ' ' '\n\n");
  display_opt__show_setup_vals_cmd_55_77(cfg, portrait_side_keys());
  ctq_rule(cfg, C_CYAN " . . . . . . . . . . . . . . . . . . . . . . .\n");
  ctq_rule(cfg, C_BOLD_GREEN " ---------------------------------------------\n\n");
}

// The cartotheque file option; the tables are reloaded unless it was cancelled.
ctq_pass choose_file(molk_config* cfg) {
  const setter_outcome chosen = opt__filename__dates_cartotheque(cfg);
  console_write(C_RESET);
  // Every outcome except canceled reloads, because the chosen file may now be another one; the
  // test shows that the end of input during the choice counts as cancelled.
  return chosen == setter_outcome::canceled ? ctq_pass::stay : ctq_pass::reload;
}

// Only a leading digit 1 to 9 starts a query, so "0..." falls through to the wrong-input notice,
// while "3: 1 2" is a query.
bool is_query_start(std::string_view line) { return !line.empty() && line[0] >= '1' && line[0] <= '9'; }

}  // namespace

ctq_pass decyph_lists_command_input_processing(ctq_lists& lists, ctq_position_map& map, molk_config* cfg,
                                               language_follower follow) {
  show_lists_command_line(cfg);
  std::string input;
  const typed_line got = read_whole_typed_line(input, kCtqInputSize);
  // The end of input is checked before anything else, so an empty feed ends the command instead of
  // looping on the prompt.
  if (got == typed_line::at_end) {
    // The end of input leaves the command as going back does.
    console_write(C_RESET "\n");
    return ctq_pass::leave;
  }
  console_write(C_RESET);
  // A cut query could name other records than those typed: "del" would delete them.
  if (got == typed_line::too_long) {
    long_line_notice(cfg, kCtqInputSize);
    return ctq_pass::stay;
  }
  // Spaces are trimmed before any match, so " b " leaves like "b".
  cut_starting_ending_spaces(input);
  const std::string_view line = input;

  // Going back is tried first, then the shortcuts of every prompt, then those of this one, so no
  // subcommand keyword can hide them.
  if (go_back(line)) return ctq_pass::leave;
  if (opts__shortcuts_check__allover(line, cfg, follow)) return ctq_pass::stay;
  if (opts__shortcuts_check__at(key_prompt::cmd77, line, cfg)) return ctq_pass::stay;
  if (in_x_match(4, line, "h", "р", "п", "g")) {
    show_lists_help_msg(cfg);
    return ctq_pass::stay;
  }
  if (in_x_match(4, line, "so", "ыщ", "св", "cd")) {
    show_settings(cfg);
    return ctq_pass::stay;
  }
  if (draw_portrait__run_portrait_key(line, cfg, portrait_command::cmd77)) return ctq_pass::stay;
  if (in_x_match(4, line, "lh", "др", "зс", "pc")) {
    sh_list_headers_subcmd(lists, cfg);
    return ctq_pass::stay;
  }
  if (in_x_match(4, line, "alc", "фдс", "свс", "cdc") || in_x_match_len2(4, line, "lc", "дс", "сс", "cc")) {
    show_lists_subcmd(line, lists, cfg);
    return ctq_pass::stay;
  }
  if (option_key_typed_as(line, option_key::cartotheque_file, key_prompt::cmd77)) return choose_file(cfg);
  if (match(line, "++")) {
    decyph_all_lists_subcmd(lists, cfg);
    return ctq_pass::stay;
  }
  // The filling loop reloads the tables itself after each change.
  if (in_x_match_len2(4, line, "ad", "фв", "дб", "l,"))
    return add_date_to_list_subcmd(line, lists, map, cfg) == filling_end::leave_command ? ctq_pass::leave
                                                                                         : ctq_pass::stay;
  // This returns reload even when nothing was deleted: the edit reads the file into the tables'
  // memory (lists.source and map), so they must be loaded again before the next pass uses them.
  if (in_x_match_len2(4, line, "del ", "вуд ", "отм ", "jnv ")) {
    delete_from_list_subcmd(line, lists, map, cfg);
    return ctq_pass::reload;
  }
  // This reloads for the same reason as a deletion: the edit overwrote the tables with the file as
  // it read it.
  if (in_x_match_len2(4, line, "nl:", "тд:", "нс:", "yc:")) {
    add_new_list_to_file_subcmd(line, lists, map, cfg);
    return ctq_pass::reload;
  }
  if (is_query_start(line)) {
    decyph_query_subcmd(line, lists, cfg);
    return ctq_pass::stay;
  }
  // Any line that no check took gets this notice and leaves the tables as they are.
  fine_notify(cfg, C_RED "> ясно; " C_BOLD_MAGENTA "это " C_RED "ерунда", C_RED "> wrong input, " C_BOLD_MAGENTA "petal");
  return ctq_pass::stay;
}

void decyph_lists_command(molk_config* cfg, language_follower follow) {
  ctq_lists lists;
  ctq_position_map map;
  load_all_lists_from_file(lists, map, cfg);
  // The tables live across passes; only a reload result replaces them, and a stay result keeps the
  // ones already loaded.
  while (true) {
    const ctq_pass pass = decyph_lists_command_input_processing(lists, map, cfg, follow);
    if (pass == ctq_pass::leave) return;
    if (pass == ctq_pass::reload) load_all_lists_from_file(lists, map, cfg);
  }
}
