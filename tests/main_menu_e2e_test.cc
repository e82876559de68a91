// End-to-end tests of the main menu screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <regex>
#include <string>
#include <vector>

#include "app/router.h"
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

// What each command's own screen shows and what leaves it again.
struct command_screen {
  menu_command cmd;
  const char* marker;  // a pattern found on its screen only, neither on the menu nor on another's screen
  const char* leave;   // the lines that take it back to the main menu
};
const command_screen kScreens[] = {
    {menu_command::words_44, "'b' back 'd' dump 'file'", "b\n"},
    {menu_command::search_45, "'sg' helper 'fm' forms", "b\n"},
    {menu_command::portrait_55, "'rl' repeat last", "b\n"},
    {menu_command::range_66, "> portraits of a range of time-names", "b\n"},
    {menu_command::lists_77, "cartotheque : molk-examplary-cartotheque", "b\n"},
    {menu_command::close_look_33, "comparison of primary symbolisations of yukes", "b\n"},
    {menu_command::numeric_21, "of yuk sequences that express quantities", "b\n"},
    {menu_command::alphabetic_22, "of yuk representations of speech sequences", "b\n"},
    {menu_command::calendaric_23, "of yuk sequences of consecutive time-names", "b\n"},
    {menu_command::options_11, "reupload custom setup from", "0\n"},
    {menu_command::quit, "Have a nice day", ""},
    {menu_command::quote, "\\[[0-9]+/[0-9]+\\] — ", "\n"},
    {menu_command::info_7, "1- first steps", "b\n"},
};
const command_screen* screen_of(menu_command cmd) {
  for (const command_screen& s : kScreens)
    if (s.cmd == cmd) return &s;
  return nullptr;
}
bool shows(const std::string& text, const command_screen& s) { return std::regex_search(text, std::regex(s.marker)); }

// The capitals of the Latin and Russian letters of a code; other signs stay.
std::string capitals(std::string_view code, bool first_only) {
  std::string out;
  bool done = false;
  for (size_t i = 0; i < code.size(); ++i) {
    const unsigned char c = code[i];
    const unsigned char n = i + 1 < code.size() ? code[i + 1] : 0;
    if (!done && c >= 'a' && c <= 'z') {
      out += static_cast<char>(c - 'a' + 'A');
    } else if (!done && c == 0xD0 && n >= 0xB0 && n <= 0xBF) {  // а..п
      out += {'\xD0', static_cast<char>(n - 0x20)};
      ++i;
    } else if (!done && c == 0xD1 && n >= 0x80 && n <= 0x8F) {  // р..я
      out += {'\xD0', static_cast<char>(n + 0x20)};
      ++i;
    } else if (c >= 0xC0) {  // another sign of two bytes
      out += {static_cast<char>(c), static_cast<char>(n)};
      ++i;
      continue;
    } else {
      out += static_cast<char>(c);
      continue;
    }
    done = first_only;
  }
  return out;
}

// Every code of every main-menu command in every form the program takes, written
// out here and not taken from the command table under test: a form the table drops
// fails. The mnemonics struck on the other keyboard layout are worked by hand.
struct command_codes {
  menu_command cmd;
  std::vector<std::string> codes;
};
const command_codes kCodes[] = {
    {menu_command::words_44, {"44", "hn", "яи", "рт", "zb"}},
    {menu_command::search_45, {"45"}},
    {menu_command::portrait_55, {"55", "dp", "лч", "вз", "kx"}},
    {menu_command::range_66, {"66", "ll", "дд"}},
    {menu_command::lists_77, {"77", "cg", "дл", "сп", "lk"}},
    {menu_command::close_look_33, {"33", "sl", "ро", "ыд", "hj"}},
    {menu_command::numeric_21, {"21", "nv", "кл", "тм", "rk"}},
    {menu_command::alphabetic_22, {"22", "av", "бв", "фм", ",d"}},
    {menu_command::calendaric_23, {"23", "tm", "вр", "еь", "dh"}},
    {menu_command::options_11, {"11", "op", "оп", "щз", "jg"}},
    {menu_command::quit, {"0", "q", "й", "Q", "Й"}},
    {menu_command::quote, {"vr", "ст", "мк", "cn"}},
    {menu_command::info_7, {"7"}},
};

// A typed line and the command whose screen it must open; none for wrong input.
struct typed_code {
  std::string line;
  menu_command expected;
};

// Every code of every command, each in its capitals too: a form the list holds
// runs its own command, any other is wrong input.
std::vector<typed_code> typed_codes() {
  auto owner = [](std::string_view line) {
    for (const command_codes& c : kCodes)
      for (const std::string& code : c.codes)
        if (code == line) return c.cmd;
    return menu_command::none;
  };
  std::vector<typed_code> out;
  auto add = [&](const std::string& line, menu_command expected) {
    for (const typed_code& t : out)
      if (t.line == line) return;
    out.push_back({line, expected});
  };
  for (const command_codes& c : kCodes)
    for (const std::string& code : c.codes) {
      add(code, c.cmd);
      for (bool first_only : {false, true}) {
        const std::string capital = capitals(code, first_only);
        add(capital, owner(capital));
      }
    }
  return out;
}

// The command table gives each command exactly the codes written out above.
TEST(MainMenu, EveryCommandTakesExactlyTheCodesWrittenOutForIt) {
  for (const main_command& c : main_commands()) {
    const command_codes* listed = nullptr;
    for (const command_codes& l : kCodes)
      if (l.cmd == c.cmd) listed = &l;
    ASSERT_NE(listed, nullptr) << c.digits << c.latin << " has no codes written out";
    std::vector<std::string> taken = main_command_codes(c), expected = listed->codes;
    std::sort(taken.begin(), taken.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(taken, expected) << c.digits << c.latin;
  }
  EXPECT_EQ(std::size(kCodes), main_commands().size());
}

// Each main-menu code in every form written out above, and its capitals, through
// the real router: the line opens its own command's screen and no other's (a row
// that runs another command fails), or is wrong input. The codes that are no quit
// run in one session, each taking its own stretch between two menus; each quitting
// form in a session of its own.
TEST(MainMenu, EveryCodeInEveryFormOpensItsOwnCommandsScreen) {
  for (const command_codes& c : kCodes) ASSERT_NE(screen_of(c.cmd), nullptr) << c.codes[0];
  const std::vector<typed_code> codes = typed_codes();
  std::vector<const typed_code*> running, wrong, quitting;
  for (const typed_code& t : codes) {
    if (t.expected == menu_command::none)
      wrong.push_back(&t);
    else
      (t.expected == menu_command::quit ? quitting : running).push_back(&t);
  }
  // The stretches: one per running code, then the wrong ones and the quit. The
  // operative work mode alone first, so that the menu shows no quotation of its own.
  std::string input = kEnglishFirstRun + "mod1\n";
  for (const typed_code* t : running) input += t->line + "\n" + screen_of(t->expected)->leave;
  for (const typed_code* t : wrong) input += t->line + "\n";
  input += "0\n";
  std::vector<std::string> quit_inputs;
  for (const typed_code* t : quitting) quit_inputs.push_back(kEnglishFirstRun + t->line + "\n44\nb\n0\n");
  auto run_one = [](const std::string& in) {
    program_folder pf(MOLK_PLAIN_EXE);
    return pf.run(in);
  };
  std::vector<std::future<run_result>> quits;
  for (const std::string& in : quit_inputs) quits.push_back(std::async(std::launch::async, run_one, std::cref(in)));
  const run_result r = run_one(input);
  ASSERT_EQ(r.exit_code, 0) << r.out;
  const std::string screen = flat(r.out);
  // The menu's own banner opens each stretch.
  const std::string banner = "Need help? Type: h";
  std::vector<std::string> stretches;
  for (size_t at = screen.find(banner, screen.find(banner) + 1); at != std::string::npos;) {
    const size_t next = screen.find(banner, at + banner.size());
    stretches.push_back(screen.substr(at, next == std::string::npos ? std::string::npos : next - at));
    at = next;
  }
  ASSERT_EQ(stretches.size(), running.size() + 1) << "a code went to wrong input or a wrong one ran a command:\n"
                                                  << r.out;
  for (size_t i = 0; i < running.size(); ++i) {
    const typed_code& t = *running[i];
    for (const command_screen& s : kScreens)
      EXPECT_EQ(shows(stretches[i], s), s.cmd == t.expected)
          << "'" << t.line << "' " << (s.cmd == t.expected ? "does not show" : "shows") << " " << s.marker
          << ":\n" << stretches[i];
    EXPECT_FALSE(has(stretches[i], "wrong input")) << "'" << t.line << "'";
  }
  const std::string& last = stretches.back();
  size_t refused = 0;
  for (size_t at = last.find("wrong input. try again."); at != std::string::npos; at = last.find("wrong input", at + 1))
    ++refused;
  EXPECT_EQ(refused, wrong.size()) << last;
  for (const command_screen& s : kScreens)
    EXPECT_EQ(shows(last, s), s.cmd == menu_command::quit) << s.marker << ":\n" << last;
  for (size_t i = 0; i < quitting.size(); ++i) {
    const run_result q = quits[i].get();
    ASSERT_EQ(q.exit_code, 0) << q.out;
    const std::string after = flat(q.out).substr(flat(q.out).rfind(banner));
    for (const command_screen& s : kScreens)
      EXPECT_EQ(shows(after, s), s.cmd == menu_command::quit) << "'" << quitting[i]->line << "' " << s.marker;
  }
  // The capitals of codes that have none in the table are refused: at least one of them.
  EXPECT_FALSE(wrong.empty());
}

}  // namespace
