// The main-menu command router: decides what a typed line asks for, runs it
// and prints the closing notice.
#pragma once
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/bilingual.h"
#include "base/config.h"

// What a typed line asks for.
enum class menu_command {
  none, quote, words_44, search_45, close_look_33, numeric_21, alphabetic_22, calendaric_23,
  portrait_55, range_66, lists_77, options_11, info_7, quit, help
};

// What the router printed after the command.
// What the router printed after the command (nothing, the going-back notice, the
// pause, the wrong-input notice), or quit: nothing printed, the main loop ends.
enum class route_outcome { silent, going_back, pause, wrong_input, quit };

// The heading a command's menu row stands under; hidden commands have no row.
enum class menu_group { hidden, speech_names, time_marks, ennoia_orders, closing };

// One main-menu command: its codes, what runs it, its menu row's labels and
// heading, and whether '+' writes its result to a file. The router and the menu
// rows both walk the one table of these.
struct main_command {
  menu_command cmd;
  std::string_view digits;    // "44"; empty when it has none
  std::string_view latin;     // the mnemonics its row shows; empty when it has none
  std::string_view cyrillic;
  std::array<std::string_view, 2> capitals;  // the mnemonics in capitals, where they are taken too
  route_outcome (*run)(std::string_view typed, molk_config* cfg);
  bi_text title;
  menu_group group;
  bool writes_file;
};

// Every main-menu command; the rows of the menu in their order.
std::span<const main_command> main_commands();
// The row of a command, or null (help and none have none).
const main_command* main_command_of(menu_command cmd);
// Every code of a command: its digits, its two mnemonics, each mnemonic struck on
// the other keyboard layout (as option keys take theirs) and its capitals, without
// empty ones or repeats.
std::vector<std::string> main_command_codes(const main_command& c);
// The command whose code is the whole line, or null.
const main_command* find_main_command(std::string_view line);
// The command of a line (after the '+' is taken out): codes match the whole
// line exactly; a line that is no code but begins with a help key is a help query.
menu_command find_menu_command(std::string_view line);

// Routes a typed main-menu line (in practice cfg->menu_input): takes its '+' out,
// so that the line then holds the code as the commands see it, and runs the command.
// The command (or shortcut) is one span (command_span).
route_outcome menu_command_router(char* line, molk_config* cfg);

// One command's span, from entering it to leaving it (and the start, which is one
// too): a file whose lock another process held past the wait is not waited for again
// in it, and a read without the lock is said once (the memo of busy files,
// base/shared_files.h).
class command_span {
 public:
  command_span();
  ~command_span();
  command_span(const command_span&) = delete;
  command_span& operator=(const command_span&) = delete;
};
