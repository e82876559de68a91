/*
 * Prints the main menu screen from top to bottom: a header with the program's name and version, a
 * box pointing to help and to the info command, the commands heading, one row for each command of
 * the router's table that is not hidden, grouped under sub-headings, and a closing ornament. Each
 * part picks its text by interface language through pick, and its indents by screen mode through
 * scm and the active screen profile. The command rows and the ornament go through
 * smooth_print_by_width at the profile's main width; every other line is written straight with
 * console_write.
 */
#include "app/main_menu.h"

#include <cstring>
#include <string>
#include <string_view>

#include "app/router.h"
#include "base/bilingual.h"
#include "base/colors.h"
#include "base/output.h"

namespace {

// Picks a value by screen mode: a for mode 1, b for mode 2, c for any other mode. The header
// passes 12, 37 and 64, so in mode 2 its lines get 37 extra blanks after the rows indent.
int by_mode(const molk_config* cfg, int a, int b, int c) { return scm(cfg) == 1 ? a : scm(cfg) == 2 ? b : c; }
own_text blanks(int n) { return own_text::blanks(static_cast<size_t>(n)); }

void put(std::initializer_list<composed> pieces) {
  formatted s;
  for (composed p : pieces) s += p;
  console_write(s);
}

void header(const molk_config* cfg, own_text I) {
  const own_text P = blanks(by_mode(cfg, 12, 37, 64));
  const own_text name =
      pick(cfg, " " C_BOLD_GREEN "Т." C_BOLD_RED "О." C_BOLD_CYAN "Р." C_BOLD_GREEN "П" C_CYAN " ",
           C_BOLD_GREEN "M.O." C_BOLD_RED "L.K" C_BOLD_CYAN);
  put({C_BOLD_GREEN, I, P, "       ", name, "       ", "\n"});
  // Mode 1 draws the rule with a single newline and adds two blank lines after the version at the
  // end. The other modes put their blank line into the rule itself.
  if (scm(cfg) == 1)
    put({C_MAGENTA, I, P, C_YELLOW "' " C_BOLD_GREEN "—————————————————" C_YELLOW " ' \n"});
  else
    put({C_MAGENTA, I, P, C_YELLOW ". " C_BOLD_GREEN "_________________" C_YELLOW " . \n\n"});
  put({I, P, "    ", C_GREEN MOLK_VERSION "." C_BLUE MOLK_BUILD, "\n"});
  if (scm(cfg) == 1) console_write("\n\n");
}

void info_box(const molk_config* cfg) {
  // Only mode 3 shifts the whole box 8 blanks to the right; the other modes add nothing.
  const own_text Q = scm(cfg) == 3 ? blanks(8) : own_text();
  put({C_BLUE, Q, "            ",
       pick(cfg, "Нужна помощь" C_RED "? " C_CYAN "Пиши: " C_YELLOW "ч", "  Need help" C_RED "? " C_CYAN "Type: " C_YELLOW "h"),
       "    \n"});
  put({C_BLUE, Q, "            .---------------------.              \n" C_RESET, Q,
       "          | |" C_BLUE " ---  " C_YELLOW, pick(cfg, " сведения ", "informare "), C_BLUE " --- " C_RESET "| | \n" C_BLUE, Q,
       "            '---------------------'\n"});
  // The box's last line takes its digits and title from the router's table entry for the info
  // command, so it follows that table.
  const main_command& info = *main_command_of(menu_command::info_7);
  console_write(molk_strf("\n%s                " C_RESET "%s. " C_MAGENTA "%s      \n", Q, info.digits, pick(cfg, info.title)));
  console_write(C_RESET "\n\n\n\n");
}

void commands_heading(const molk_config* cfg, own_text I) {
  const own_text A = blanks(by_mode(cfg, 24, 34, 49));
  const own_text B = scm(cfg) == 1   ? own_text("                     *** ")
                     : scm(cfg) == 2 ? own_text("           * * * ")
                                     : own_text("   * * * ");
  put({C_BLUE, I, A, ".---------------------. \n" C_BLUE, I, A, "| ----- " C_YELLOW, pick(cfg, "управки", "comande"),
       C_BLUE " ----- |\n" C_BLUE, I, A, "'---------------------' \n", I, "   ................ ", I, B, "\n"});
}

void sub_heading(const molk_config* cfg, own_text I, menu_group g) {
  const own_text label =
      g == menu_group::speech_names ? pick(cfg, "   лат / рус / чис  ", "   lat / rus / num  ") : blanks(20);
  const own_text title = g == menu_group::speech_names ? pick(cfg, "для речевых имён", "for speech names")
                         : g == menu_group::time_marks ? pick(cfg, "для повременья", "for time marks")
                                                       : pick(cfg, "для порядков инеи", "for «ennoia» orders");
  put({C_BLUE, I, label, "| \n", I, "*\\.................. " C_YELLOW " ", title, "\n" C_BLUE, I,
       "                    ' - - - - - - - - - - - - - -\n"});
}

void closing_sub_heading(own_text I) {
  put({I, " .                  | " C_YELLOW " ", " ", "\n" C_BLUE, I,
       "* ``````````````````. - - - - - - - - - - - - - -\n"});
}

// A code as its column shows it: two signs wide, dots when the command has none.
std::string shown_code(std::string_view code) {
  if (code.empty()) return "..";
  size_t signs = 0;
  // Counts UTF-8 lead bytes: every byte whose top two bits are not 10 starts a sign, so a Cyrillic
  // letter of two bytes counts once.
  for (char c : code) signs += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  // A code of one sign gets a leading blank to fill the two-sign column: "h" shows as " h", while
  // "44" stays as it is.
  std::string shown(signs == 1 ? 1 : 0, ' ');
  return shown.append(code);
}

void row(const molk_config* cfg, const main_command& c) {
  const screen_profile& p = active_profile(cfg);
  const formatted text =
      molk_strf(C_MAGENTA "%s  " C_BLUE "/" C_MAGENTA " %s  " C_BLUE "/  " C_YELLOW "%s. " C_BLUE "|  %s" C_CYAN " %s \n",
                shown_code(c.latin), shown_code(c.cyrillic), shown_code(c.digits),
                c.writes_file ? own_text(C_BOLD_RED "+") : own_text(C_BLUE ">"), pick(cfg, c.title));
  smooth_print_by_width(0, p.menu_indent, p.main_width, text, 0.007f);
}

}  // namespace

void display_menu(molk_config* cfg) {
  console_write("\n\n");
  const screen_profile& p = active_profile(cfg);
  const own_text I = p.menu_rows_indent;
  header(cfg, I);
  info_box(cfg);
  commands_heading(cfg, I);
  // Starts at hidden, a group that no printed row has, so the first shown row always gets a
  // sub-heading. After that, a heading comes each time the group changes between consecutive shown
  // rows.
  menu_group shown = menu_group::hidden;
  for (const main_command& c : main_commands()) {
    if (c.group == menu_group::hidden) continue;
    if (c.group != shown) {
      // The closing group has a heading of its own, with no title text.
      if (c.group == menu_group::closing)
        closing_sub_heading(I);
      else
        sub_heading(cfg, I, c.group);
      shown = c.group;
    }
    row(cfg, c);
  }
  smooth_print_by_width(0, p.menu_rows_indent, p.main_width, "               .....  \n                  . ' ' ' ' ' \n",
                        0.007f);
}
