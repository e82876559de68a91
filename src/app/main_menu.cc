#include "app/main_menu.h"

#include <cstring>
#include <string>
#include <string_view>

#include "base/bilingual.h"
#include "base/colors.h"
#include "base/output.h"

const std::array<menu_entry, kMenuRows> molk_menu = {{
    {"hn", "яи", "44", 1, "ять речевые имена", "heed speech names"},
    {"dp", "лч", "55", 1, "облечь времь", "draw time-portrait"},
    {"sl", "ро", "33", 0, "два облекания", "two symbolisations"},
    {"nv", "кл", "21", 0, "количественные числа", "quantitative noumers"},
    {"av", "бв", "22", 0, "буквосочетания", "alphabetic sequences"},
    {"tm", "вр", "23", 0, "времи годовода", "calendaric time-marks"},
    {"op", "оп", "11", 0, "настройки", "options"},
    {" q", " й", " 0", 0, "выход", "quit"},
}};

// '45' has no mnemonic, so its row shows dots where the others show theirs.
const std::array<menu_entry, kMenuMoreRows> molk_menu_more = {{
    {"..", "..", "45", 1, "наиск речевых имён", "search speech names"},
    {"ll", "дд", "66", 1, "облечь череду времён", "draw range portraits"},
    {"cg", "дл", "77", 1, "картотека времок", "time-marks cartotheque"},
}};

namespace {

int by_mode(const molk_config* cfg, int a, int b, int c) { return scm(cfg) == 1 ? a : scm(cfg) == 2 ? b : c; }
std::string blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }

void put(std::initializer_list<std::string_view> pieces) {
  std::string s;
  for (std::string_view p : pieces) s += p;
  console_write(composed(s));
}

void header(const molk_config* cfg, const std::string& I) {
  const std::string P = blanks(by_mode(cfg, 12, 37, 64));
  const own_text name =
      pick(cfg, " " C_BOLD_GREEN "Т." C_BOLD_RED "О." C_BOLD_CYAN "Р." C_BOLD_GREEN "П" C_CYAN " ",
           C_BOLD_GREEN "M.O." C_BOLD_RED "L.K" C_BOLD_CYAN);
  put({C_BOLD_GREEN, I, P, "       ", name, "       ", "\n"});
  if (scm(cfg) == 1)
    put({C_MAGENTA, I, P, C_YELLOW "' " C_BOLD_GREEN "—————————————————" C_YELLOW " ' \n"});
  else
    put({C_MAGENTA, I, P, C_YELLOW ". " C_BOLD_GREEN "_________________" C_YELLOW " . \n\n"});
  put({I, P, "    ", C_GREEN "0.99.1." C_BLUE "260107", "\n"});
  if (scm(cfg) == 1) console_write("\n\n");
}

void info_box(const molk_config* cfg) {
  const std::string Q = scm(cfg) == 3 ? blanks(8) : std::string();
  put({C_BLUE, Q, "            ",
       pick(cfg, "Нужна помощь" C_RED "? " C_CYAN "Пиши: " C_YELLOW "ч", "  Need help" C_RED "? " C_CYAN "Type: " C_YELLOW "h"),
       "    \n"});
  put({C_BLUE, Q, "            .---------------------.              \n" C_RESET, Q,
       "          | |" C_BLUE " ---  " C_YELLOW, pick(cfg, " сведения ", "informare "), C_BLUE " --- " C_RESET "| | \n" C_BLUE, Q,
       "            '---------------------'\n"});
  put({"\n", Q, "                " C_RESET "7. " C_MAGENTA, pick(cfg, "Общий обзор      ", "Common info      "), "\n"});
  console_write(C_RESET "\n\n\n\n");
}

void commands_heading(const molk_config* cfg, const std::string& I) {
  const std::string A = blanks(by_mode(cfg, 24, 34, 49));
  const char* B = scm(cfg) == 1 ? "                     *** " : scm(cfg) == 2 ? "           * * * " : "   * * * ";
  put({C_BLUE, I, A, ".---------------------. \n" C_BLUE, I, A, "| ----- " C_YELLOW, pick(cfg, "управки", "comande"),
       C_BLUE " ----- |\n" C_BLUE, I, A, "'---------------------' \n", I, "   ................ ", I, B, "\n"});
}

void sub_heading(const molk_config* cfg, const std::string& I, int n) {
  const std::string label =
      n == 0 ? std::string(pick(cfg, "   лат / рус / чис  ", "   lat / rus / num  ")) : blanks(20);
  const own_text title = n == 0   ? pick(cfg, "для речевых имён", "for speech names")
                         : n == 1 ? pick(cfg, "для повременья", "for time marks")
                                  : pick(cfg, "для порядков инеи", "for «ennoia» orders");
  put({C_BLUE, I, label, "| \n", I, "*\\.................. " C_YELLOW " ", title, "\n" C_BLUE, I,
       "                    ' - - - - - - - - - - - - - -\n"});
}

void closing_sub_heading(const std::string& I) {
  put({I, " .                  | " C_YELLOW " ", " ", "\n" C_BLUE, I,
       "* ``````````````````. - - - - - - - - - - - - - -\n"});
}

void row(const molk_config* cfg, const menu_entry& e) {
  const screen_profile& p = active_profile(cfg);
  std::string text = std::string(C_MAGENTA) + e.latin + "  " C_BLUE "/" C_MAGENTA " " + e.cyrillic +
                     "  " C_BLUE "/  " C_YELLOW + e.digit + ". " C_BLUE "|  " +
                     (e.file_flag ? C_BOLD_RED "+" : C_BLUE ">") + C_CYAN " " +
                     std::string(pick_view(cfg, e.title_ru, e.title_en)) + " \n";
  smooth_print_by_width(0, p.menu_indent, p.main_width, composed(text), 0.007f);
}

}  // namespace

void display_menu(molk_config* cfg) {
  console_write("\n\n");
  const screen_profile& p = active_profile(cfg);
  const std::string I = p.menu_rows_indent;
  header(cfg, I);
  info_box(cfg);
  commands_heading(cfg, I);
  for (int i = 0; i < kMenuRows; ++i) {
    if (i <= 2) sub_heading(cfg, I, i);
    if (i == 6) closing_sub_heading(I);
    row(cfg, molk_menu[static_cast<size_t>(i)]);
    // The search follows the words command, the range and the lists follow '55'.
    if (i == 0) row(cfg, molk_menu_more[0]);
    if (i == 1) row(cfg, molk_menu_more[1]), row(cfg, molk_menu_more[2]);
  }
  smooth_print_by_width(0, p.menu_rows_indent, p.main_width, "               .....  \n                  . ' ' ' ' ' \n",
                        0.007f);
}
