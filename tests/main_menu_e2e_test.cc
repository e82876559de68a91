// End-to-end tests of the main menu screen.
#include <gtest/gtest.h>

#include <string>

#include "base/colors.h"
#include "e2e_util.h"

namespace {

// The last main menu a run printed: from its last commands heading on.
std::string last_menu(const std::string& out) {
  size_t p = out.rfind("comande");
  if (p == std::string::npos) p = out.rfind("управки");
  return p == std::string::npos ? std::string() : out.substr(p);
}

// One menu row as the colour build prints it (the plain build prints it without escapes).
std::string row(bool colour, const std::string& indent, const char* latin, const char* cyrillic, const char* digit,
                const char* title) {
  const std::string magenta = colour ? C_MAGENTA : "", blue = colour ? C_BLUE : "", yellow = colour ? C_YELLOW : "",
                    red = colour ? C_BOLD_RED : "", cyan = colour ? C_CYAN : "";
  return indent + magenta + latin + "  " + blue + "/" + magenta + " " + cyrillic + "  " + blue + "/  " + yellow +
         digit + ". " + blue + "|  " + red + "+" + cyan + " " + title + " \n";
}

TEST(MainMenu, ListsTheSearchTheRangesAndTheCartothequeBesideTheirKinInEveryModeAndLanguage) {
  struct language {
    const char* key;
    const char* t44;
    const char* t45;
    const char* t55;
    const char* t66;
    const char* t77;
  };
  const language languages[] = {
      {"1", "ять речевые имена", "наиск речевых имён", "облечь времь", "облечь череду времён", "картотека времок"},
      {"2", "heed speech names", "search speech names", "draw time-portrait", "draw range portraits",
       "time-marks cartotheque"},
  };
  const int indents[] = {4, 22, 44};  // the menu rows' indent of screen modes 1, 2, 3
  for (const char* exe : {MOLK_EXE, MOLK_PLAIN_EXE}) {
    const bool colour = std::string(exe) == MOLK_EXE;
    for (const language& l : languages)
      for (int mode = 1; mode <= 3; ++mode) {
        program_folder pf(exe);
        run_result r = pf.run(std::string(l.key) + "\nb\nsw" + std::to_string(mode) + "\n0\n");
        ASSERT_EQ(r.exit_code, 0);
        const std::string menu = last_menu(r.out);
        const std::string I(static_cast<size_t>(indents[mode - 1]), ' ');
        const std::string what = std::string(exe) + " language " + l.key + " mode " + std::to_string(mode);
        EXPECT_NE(menu.find(row(colour, I, "hn", "яи", "44", l.t44) + row(colour, I, "..", "..", "45", l.t45)),
                  std::string::npos)
            << what << "\n" << menu;
        EXPECT_NE(menu.find(row(colour, I, "dp", "лч", "55", l.t55) + row(colour, I, "ll", "дд", "66", l.t66) +
                            row(colour, I, "cg", "дл", "77", l.t77)),
                  std::string::npos)
            << what << "\n" << menu;
      }
  }
}

}  // namespace
