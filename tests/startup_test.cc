// End-to-end tests of start-up, the main loop, the router and renaming by language.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "e2e_util.h"
#include "base/colors.h"

namespace fs = std::filesystem;

namespace {

// Names in a folder of the program folder, without the executable and the harness files.
std::set<std::string> names_in(const program_folder& pf, const std::string& rel = "") {
  std::set<std::string> out;
  for (const auto& e : fs::directory_iterator(pf.path(rel))) {
    std::string n = e.path().filename().string();
    if (n.starts_with(".") || n == "molk" || n == "molk-plain") continue;
    out.insert(n);
  }
  return out;
}

long long file_size(const program_folder& pf, const std::string& rel) {
  return static_cast<long long>(fs::file_size(pf.path(rel)));
}

// A run whose input ends must end at once, not wait for input that never comes:
// a start takes a fraction of a second, and the bound leaves room for a machine
// busy with other builds (the sanitizer build runs several times slower).
#ifdef __SANITIZE_ADDRESS__
constexpr double kEndWithin = 10.0;
#else
constexpr double kEndWithin = 3.0;
#endif

const char* kSessionsEn =
    "------------------------------------------------- \n"
    "session started --- 12/12/2026 - [ 10:20:30 ]\n"
    "session finished --- 12/12/2026 - [ 10:20:30 ]\n";

TEST(Startup, FirstRunInEnglishCreatesTheWorkingEnvironment) {
  program_folder pf(MOLK_PLAIN_EXE);
  run_result r = pf.run("2\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(names_in(pf), (std::set<std::string>{"molk-logs", "molk-cartotheques", "molk-time-portraits",
                                                  "molk-name-streams", "molk-name-founds", "molk-dicts",
                                                  "molk-setups", "molk_to_read"}));
  EXPECT_EQ(names_in(pf, "molk-logs"), (std::set<std::string>{"molk-log-sessions", "molk-names-dump",
                                                               "molk-timelets-dump", "molk-log-2026-12-12"}));
  EXPECT_EQ(names_in(pf, "molk-setups"),
            (std::set<std::string>{"molk-base-config", "molk-user-config", "molk-kronal-names"}));
  EXPECT_EQ(names_in(pf, "molk-cartotheques"), (std::set<std::string>{"molk-examplary-cartotheque"}));
  EXPECT_EQ(names_in(pf, "molk-time-portraits"), (std::set<std::string>{"molk-all-portraits"}));
  for (const char* empty : {"molk-name-streams", "molk-name-founds", "molk-dicts"})
    EXPECT_TRUE(names_in(pf, empty).empty()) << empty;
  for (const char* empty : {"molk-logs/molk-names-dump", "molk-logs/molk-timelets-dump",
                            "molk-logs/molk-log-2026-12-12", "molk-time-portraits/molk-all-portraits"})
    EXPECT_EQ(file_size(pf, empty), 0) << empty;

  EXPECT_EQ(pf.read("molk-logs/molk-log-sessions"), kSessionsEn);
  EXPECT_EQ(file_size(pf, "molk-cartotheques/molk-examplary-cartotheque"), 6223);
  EXPECT_EQ(file_size(pf, "molk_to_read"), 732);
  const std::string kronal = pf.read("molk-setups/molk-kronal-names");
  EXPECT_TRUE(kronal.starts_with(".----------------------------------------------. \n"));
  EXPECT_NE(kronal.find("кварта  : [01]---'потвор времени мышления' \n"), std::string::npos);
  EXPECT_NE(kronal.find("кв-гд   : [36]---'потвор' \n"), std::string::npos);
  EXPECT_TRUE(kronal.ends_with("имена кроны будут считываться как изменённые. \n\n"
                               "'----------------------------------------------' \n"));
  const std::string cart = pf.read("molk-cartotheques/molk-examplary-cartotheque");
  EXPECT_EQ(count_of(cart, "\n- "), 34u);
  EXPECT_NE(cart.find("* перечень дат --- [пустой список]:\n~ ~ ~ ~ ~ ~ ~ \n---- ---- ----\n:::: :::: ::::\n"),
            std::string::npos);
  EXPECT_NE(cart.find("* dates schedule --- [empty list]:\n~ ~ ~ ~ ~ ~ ~ \n---- ---- ----\n:::: :::: ::::\n"),
            std::string::npos);
  EXPECT_TRUE(pf.read("molk_to_read").find("* ОБРАЗЦОВЫЙ ФАЙЛ ДЛЯ АВТОМАТИЧЕСКОГО СЧИТЫВАНИЯ СЛОВ *") !=
              std::string::npos);
  EXPECT_NE(pf.read("molk-setups/molk-user-config").find("menu_lang_flag: 1"), std::string::npos);

  // The first run shows the greeting, the language screen and the last dark quote.
  EXPECT_NE(r.out.find("Т О Р П"), std::string::npos);  // the greeting comes before the choice
  EXPECT_NE(r.out.find("choose language to operate MOLK / выбери наречие управления ТОРПом:"), std::string::npos);
  EXPECT_NE(r.out.find("[74/74] — Old Testament, Ecclesiastes 3:1-2"), std::string::npos);
  EXPECT_NE(r.out.find("heed speech names"), std::string::npos);
}

TEST(Startup, SecondRunKeepsTheSamplesAndShowsAQuote) {
  program_folder pf(MOLK_PLAIN_EXE);
  ASSERT_EQ(pf.run("2\n0\n").exit_code, 0);
  run_result r = pf.run("\n0\n", "2026-12-13 08:00:00");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_NE(r.out.find("/54] — "), std::string::npos);
  EXPECT_NE(r.out.find("molk-kronal-names' .. exists"), std::string::npos);
  EXPECT_EQ(count_of(pf.read("molk-logs/molk-log-sessions"), "session started"), 2u);
  EXPECT_TRUE(fs::exists(pf.path("molk-logs/molk-log-2026-12-13")));
}

// A session that changes no setting leaves both configuration files as they were
// (the same file, not a fresh copy of it); one that changes a setting still saves.
TEST(Startup, ASessionThatChangesNoSettingLeavesTheConfigurationFilesAlone) {
  program_folder pf(MOLK_PLAIN_EXE);
  ASSERT_EQ(pf.run("2\n0\n").exit_code, 0);
  const std::string files[] = {"molk-setups/molk-user-config", "molk-setups/molk-base-config"};
  struct held {
    std::string text;
    ino_t inode = 0;
  };
  auto hold = [&](const std::string& f) {
    struct stat st {};
    EXPECT_EQ(stat(pf.path(f).c_str(), &st), 0) << f;
    return held{pf.read(f), st.st_ino};
  };
  const held before[] = {hold(files[0]), hold(files[1])};
  ASSERT_EQ(pf.run("\n55\nb\n11\nb\n0\n").exit_code, 0);
  for (int i = 0; i < 2; ++i) {
    const held after = hold(files[i]);
    EXPECT_EQ(after.text, before[i].text) << files[i];
    EXPECT_EQ(after.inode, before[i].inode) << files[i];
  }
  ASSERT_EQ(pf.run("\nsw 3\n0\n").exit_code, 0);
  EXPECT_NE(pf.read(files[0]), before[0].text);
}

TEST(Startup, RussianFirstRunThenMlk2RenamesEverythingToEnglish) {
  program_folder pf(MOLK_PLAIN_EXE);
  // The writer puts the Russian nouns and the Hebrew words into the default
  // dictionaries of their alphabets ("cmn").
  ASSERT_EQ(pf.run("1\ntk 1 6\ncmn\n+\nb\n0\n").exit_code, 0);
  EXPECT_EQ(names_in(pf, "торп-словари"), (std::set<std::string>{"торп-русск-совр-словарь", "торп-еврейск-словарь"}));
  const std::set<std::string> russian{"торп-логи",      "торп-картотеки", "торп-облики-времени", "торп-потоки-имён",
                                      "торп-наиски-имён", "торп-словари",   "торп-настройки",      "торп_читает"};
  EXPECT_EQ(names_in(pf), russian);
  EXPECT_EQ(names_in(pf, "торп-настройки"), (std::set<std::string>{"торп-устой", "торп-настрой", "торп-имена-кроны"}));
  EXPECT_EQ(names_in(pf, "торп-логи"), (std::set<std::string>{"торп-лог-запусков", "торп-свалка-имён",
                                                               "торп-свалка-времок", "торп-лог-2026-12-12"}));

  // A file already present under a target name stays as it is.
  pf.write("торп-картотеки/molk-examplary-cartotheque", "my own list\n");
  // A dictionary of a third alphabet's default name goes with the setting that names it.
  pf.write("торп-словари/торп-греческ-словарь", "(i.1|s.1)--'ἀ'\n");
  run_result r = pf.run("\nmlk2\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(names_in(pf), (std::set<std::string>{"molk-logs", "molk-cartotheques", "molk-time-portraits",
                                                  "molk-name-streams", "molk-name-founds", "molk-dicts",
                                                  "molk-setups", "molk_to_read"}));
  EXPECT_EQ(names_in(pf, "molk-setups"),
            (std::set<std::string>{"molk-base-config", "molk-user-config", "molk-kronal-names"}));
  EXPECT_EQ(names_in(pf, "molk-logs"), (std::set<std::string>{"molk-log-sessions", "molk-names-dump",
                                                               "molk-timelets-dump", "molk-log-2026-12-12"}));
  EXPECT_EQ(names_in(pf, "molk-time-portraits"), (std::set<std::string>{"molk-all-portraits"}));
  EXPECT_EQ(names_in(pf, "molk-cartotheques"),
            (std::set<std::string>{"molk-examplary-cartotheque", "торп-образец-картотеки"}));
  EXPECT_EQ(pf.read("molk-cartotheques/molk-examplary-cartotheque"), "my own list\n");
  EXPECT_EQ(names_in(pf, "molk-dicts"),
            (std::set<std::string>{"molk-russian-modern-dict", "molk-hebrew-dict", "molk-greek-dict"}));
  // Each under the name the settings give it now.
  const std::string user = pf.read("molk-setups/molk-user-config");
  for (const char* line : {"filename_dict_1: molk-russian-modern-dict", "filename_dict_2: molk-hebrew-dict",
                           "filename_portrait_dict_1: molk-russian-modern-dict",
                           "filename_portrait_dict_2: molk-hebrew-dict", "filename_portrait_dict_3: molk-greek-dict",
                           "filename_portrait_dict_4: molk-hebrew-dict"})
    EXPECT_NE(user.find("\n" + std::string(line) + "\n"), std::string::npos) << line << "\n" << user;
  EXPECT_NE(r.out.find("can't be renamed"), std::string::npos);
  EXPECT_NE(r.out.find("chosen interface language: english"), std::string::npos);
  // The log moved with its entries: two starts, and the second finish written in English.
  const std::string sessions = pf.read("molk-logs/molk-log-sessions");
  EXPECT_EQ(count_of(sessions, "-------------------------------------------------"), 2u);
  EXPECT_NE(sessions.find("session finished ---"), std::string::npos);
  EXPECT_NE(pf.read("molk-setups/molk-user-config").find("menu_lang_flag: 1"), std::string::npos);
}

// A rename into Russian stopped after the words file and before the folders leaves
// the words file under its Russian name beside the English folders, the language
// still English: the next start names it in English again.
TEST(Startup, AWordsFileAStoppedRenameLeftInTheOtherLanguageIsNamedBackAtTheNextStart) {
  program_folder pf(MOLK_PLAIN_EXE);
  ASSERT_EQ(pf.run(kEnglishFirstRun + "0\n").exit_code, 0);
  const std::string words = pf.read("molk_to_read");
  std::filesystem::rename(pf.path("molk_to_read"), pf.path("торп_читает"));
  ASSERT_EQ(pf.run("\n0\n").exit_code, 0);
  EXPECT_EQ(names_in(pf), (std::set<std::string>{"molk-logs", "molk-cartotheques", "molk-time-portraits",
                                                  "molk-name-streams", "molk-name-founds", "molk-dicts",
                                                  "molk-setups", "molk_to_read"}));
  EXPECT_EQ(pf.read("molk_to_read"), words);
}

// The language changes by its setter at '11' and by its shortcut at every prompt
// that takes it; each place renames the working folders and files at once.
TEST(Startup, EveryPlaceThatChangesTheLanguageRenamesTheWorkingFolders) {
  struct Case {
    const char* place;
    const char* input;  // a first run in English
  };
  const Case cases[] = {
      // "b" leaves the initial dictionaries writer of the first run.
      {"the initial dictionaries writer", "2\nmlk1\nb\n0\n"},
      {"the setter of '11'", "2\nb\n11\nmlk\n1\n0\n0\n"},
      {"the main menu", "2\nb\nmlk1\n0\n"},
      {"'21'", "2\nb\n21\nmlk1\nb\n0\n"},
      {"'22'", "2\nb\n22\nmlk1\nb\n0\n"},
      {"'23'", "2\nb\n23\nmlk1\nb\n0\n"},
      {"'33'", "2\nb\n33\nmlk1\nb\n0\n"},
      {"'44'", "2\nb\n44\nmlk1\nb\n0\n"},
      {"'45'", "2\nb\n45\nmlk1\nb\n0\n"},
      {"the writer opened at '45'", "2\nb\n45\nwdd\nmlk1\nb\nb\n0\n"},
      {"the writer opened at '11'", "2\nb\n11\nwdd\nmlk1\nb\n0\n0\n"},
      {"'55'", "2\nb\n55\nmlk1\nb\n0\n"},
      {"'66'", "2\nb\n66\nmlk1\nb\n0\n"},
      {"'77'", "2\nb\n77\nmlk1\nb\n0\n"},
  };
  const std::set<std::string> russian{"торп-логи",      "торп-картотеки", "торп-облики-времени", "торп-потоки-имён",
                                      "торп-наиски-имён", "торп-словари",   "торп-настройки",      "торп_читает"};
  for (const Case& c : cases) {
    program_folder pf(MOLK_PLAIN_EXE);
    run_result r = pf.run(c.input);
    ASSERT_EQ(r.exit_code, 0) << c.place;
    EXPECT_TRUE(has(r.out, "выбрано наречие оболочки: русскoe") || has(r.out, "было переключено на: русскoe"))
        << c.place;
    ASSERT_EQ(names_in(pf), russian) << c.place;
    EXPECT_EQ(names_in(pf, "торп-логи"), (std::set<std::string>{"торп-лог-запусков", "торп-свалка-имён",
                                                                 "торп-свалка-времок", "торп-лог-2026-12-12"}))
        << c.place;
    EXPECT_NE(pf.read("торп-настройки/торп-настрой").find("menu_lang_flag: 0"), std::string::npos) << c.place;
    EXPECT_FALSE(has(r.out, "can't be renamed")) << c.place;
    EXPECT_FALSE(has(r.out, "переименование отменено")) << c.place;
  }
}

TEST(Startup, TypedCodesReachTheirCommands) {
  // One form of each command (every form of every code is matched in the router's
  // unit test); the input ends inside the command, which then returns to the router.
  program_folder pf(MOLK_PLAIN_EXE);
  // The first run writes a dictionary, so later starts skip the initial dictionaries writer.
  ASSERT_EQ(pf.run("2\ntk 3\n+\nb\n0\n").exit_code, 0);
  ASSERT_TRUE(pf.exists("molk-dicts/english-nouns"));
  for (const char* code : {"44", "+hn", "яи+", "45", "sl", "ро", "nv", "тм", ",d", "23", "еь", "55", "kx", "66",
                           "дд", "77", "cg", "7"}) {
    run_result r = pf.run(std::string("\n") + code + "\n");
    EXPECT_EQ(r.exit_code, 0) << code;
    EXPECT_EQ(count_of(r.out, "> turning back <"), 1u) << code;
    EXPECT_EQ(count_of(r.out, "wrong input. try again."), 0u) << code;
  }
}

TEST(Startup, OptionsQuotesAndHelpReturnToTheMenu) {
  program_folder pf(MOLK_PLAIN_EXE);
  // '11' reads option lines until going back; the quotation code and a help query wait for ENTER.
  run_result r = pf.run("2\nb\n11\nb\nvr\n\nh\n\n0\n");  // "b" leaves the initial dictionaries writer
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(count_of(r.out, "Need help? Type: h"), 4u);
  EXPECT_EQ(count_of(r.out, "wrong input. try again."), 0u);
  EXPECT_NE(r.out.find("press ENTER to continue"), std::string::npos);
  EXPECT_NE(r.out.find("] — "), std::string::npos);
}

TEST(Startup, WrongInputPrintsItsLineAndTheMenuIsNotRedrawn) {
  struct Case {
    const char* input;
    const char* line;
  };
  const Case cases[] = {
      // "b" and "и" leave the initial dictionaries writer of the first start.
      {"2\nb\nzzz\n0\n", "      - - - wrong input. try again. - - - \n"},
      {"2\nb\n\n0\n", "      - - - wrong input. try again. - - - \n"},
      {"2\nb\n44 \n0\n", "      - - - wrong input. try again. - - - \n"},
      {"1\nи\nzzz\n0\n", "      - - - это бред! пробуй иначе. - - - \n"},
  };
  for (const Case& c : cases) {
    program_folder pf(MOLK_PLAIN_EXE);
    run_result r = pf.run(c.input);
    EXPECT_EQ(r.exit_code, 0) << c.input;
    EXPECT_NE(r.out.find(c.line), std::string::npos) << c.input;
    EXPECT_EQ(count_of(r.out, "            .---------------------.  "), 1u) << c.input;
  }
}

TEST(Startup, QuitFormsEndTheProgram) {
  for (const char* q : {"0", "+0", "q", "Q", "й", "Й"}) {
    program_folder pf(MOLK_PLAIN_EXE);
    run_result r = pf.run(std::string("2\n") + q + "\n44\n");
    EXPECT_EQ(r.exit_code, 0) << q;
    EXPECT_EQ(count_of(r.out, "> turning back <"), 0u) << q;
    EXPECT_NE(r.out.find("Have a nice day, & a good night, bye !"), std::string::npos) << q;
    EXPECT_EQ(pf.read("molk-logs/molk-log-sessions"), kSessionsEn) << q;
  }
}

TEST(Startup, EndOfInputAtAnyPromptEndsTheProgramWithTheSettingsSaved) {
  struct Case {
    const char* first;   // run before, or null for a first run
    const char* input;
  };
  const Case cases[] = {
      {nullptr, "b\n"},        // the dictionaries writer, the Russian default kept
      {nullptr, "2\n"},        // the main menu
      {nullptr, "2\n11\n"},    // the options menu
      {nullptr, "2\nvr\n"},    // the wait after a quotation
      {nullptr, "2\nh\n"},     // the pause after a help query
      {nullptr, "2\n55\n"},    // a command
      {"2\n0\n", ""},          // the wait of the start-up decoration
      {"2\n0\n", "\nmlk1\n"},  // the menu, after a language change
  };
  for (const Case& c : cases) {
    program_folder pf(MOLK_PLAIN_EXE);
    if (c.first) {
      ASSERT_EQ(pf.run(c.first).exit_code, 0);
    }
    auto t0 = std::chrono::steady_clock::now();
    run_result r = pf.run(c.input);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_EQ(r.exit_code, 0) << c.input;
    EXPECT_LT(seconds, kEndWithin) << c.input;
    const bool russian = c.input == std::string("\nmlk1\n") || c.input == std::string("b\n");
    const char* user = russian ? "торп-настройки/торп-настрой" : "molk-setups/molk-user-config";
    const char* sessions = russian ? "торп-логи/торп-лог-запусков" : "molk-logs/molk-log-sessions";
    EXPECT_TRUE(pf.exists(user)) << c.input;
    const std::string log = pf.read(sessions);
    EXPECT_EQ(count_of(log, "---- \n"), count_of(log, "сеанс завершён") + count_of(log, "session finished"))
        << c.input;
  }
}

// Every name in the program folder, hidden ones too.
std::set<std::string> all_names_in(const program_folder& pf) {
  std::set<std::string> out;
  for (const auto& e : fs::directory_iterator(pf.dir)) out.insert(e.path().filename().string());
  return out;
}

const char* kNoLanguageChosen =
    "        > no language chosen: nothing was written; the next start asks again\n"
    "        > наречие не выбрано: ничего не записано; следующий запуск спросит снова\n";

// The end of input at the first run's language question, before a language was
// chosen, ends the run as a stop there does: nothing is written, and the next
// start asks again. A 'b' typed there keeps the Russian default.
TEST(Startup, EndOfInputAtTheLanguageQuestionWritesNothing) {
  for (const char* input : {"", "sw1\n", "?\n", "x\n", "sw3"}) {
    program_folder pf(MOLK_PLAIN_EXE);
    const run_result r = pf.run(input);
    EXPECT_EQ(r.exit_code, 0) << input;
    // The last lines, at the question's margin (exact on the classic page).
    EXPECT_TRUE(flat(r.out).ends_with(flat(kNoLanguageChosen))) << input << r.out;
    if (input[0] != 's') {
      EXPECT_TRUE(r.out.ends_with(kNoLanguageChosen)) << input << r.out;
    }
    EXPECT_EQ(all_names_in(pf), std::set<std::string>{"molk-plain"}) << input;
    if (input[0] == '\0') {
      EXPECT_TRUE(has(pf.run("").out, "choose language to operate MOLK"));  // asked again
    }
  }
  // On a terminal, Ctrl+D.
  program_folder pf(MOLK_EXE);
  {
    live_instance run(pf, live_instance::console::terminal);
    ASSERT_TRUE(run.wait_for("> > > ")) << run.out();
    run.type("\x04");
    EXPECT_EQ(run.wait_end(), 0) << run.out();
    EXPECT_TRUE(has(without_escapes(run.out()), "> no language chosen: nothing was written")) << run.out();
  }
  EXPECT_EQ(all_names_in(pf), std::set<std::string>{"molk"});

  // 'b' and then the end of input: the Russian set-up, kept for the next start.
  program_folder back(MOLK_PLAIN_EXE);
  const run_result r = back.run("b\n");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_FALSE(has(r.out, "no language chosen")) << r.out;
  EXPECT_EQ(all_names_in(back), (std::set<std::string>{"molk-plain", "торп-картотеки", "торп-логи", "торп-наиски-имён",
                                                         "торп-настройки", "торп-облики-времени", "торп-потоки-имён",
                                                         "торп-словари", "торп_читает"}));
  EXPECT_TRUE(has(back.read("торп-настройки/торп-настрой"), "\nmenu_lang_flag: 0\n"));
  EXPECT_FALSE(has(back.run("").out, "choose language to operate MOLK"));
}

TEST(Startup, ColourBuildPrintsTheSameWithEscapes) {
  program_folder pf(MOLK_EXE);
  run_result r = pf.run("2\n0\n");
  ASSERT_EQ(r.exit_code, 0);
  EXPECT_NE(r.out.find(C_BOLD_GREEN "M.O." C_BOLD_RED "L.K" C_BOLD_CYAN), std::string::npos);
}

}  // namespace

namespace {

TEST(Startup, LanguageScreenTakesTheScreenWidthAndTheFirstCharacter) {
  program_folder pf(MOLK_PLAIN_EXE);
  run_result r = pf.run("sw1\n?\nx\n12\n0\n");
  ASSERT_EQ(r.exit_code, 0);
  EXPECT_NE(r.out.find("                 |_____________|"), std::string::npos);  // the narrow picture
  EXPECT_NE(r.out.find("narrow panel, 50 signs"), std::string::npos);
  EXPECT_NE(r.out.find("> нет такой оболочки"), std::string::npos);
  EXPECT_TRUE(fs::exists(pf.path("торп-настройки/торп-настрой")));
  EXPECT_NE(pf.read("торп-настройки/торп-настрой").find("screen_mode: 1"), std::string::npos);
}

// Displayed signs of a line of plain text: UTF-8 lead bytes.
size_t signs_of(std::string_view line) {
  size_t n = 0;
  for (unsigned char c : line) n += (c & 0xC0) != 0x80;
  return n;
}

TEST(Startup, LanguageHelpFitsTheNarrowPanel) {
  program_folder pf(MOLK_PLAIN_EXE);
  run_result r = pf.run("sw1\n?\nb\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0);
  size_t from = r.out.find("> выбор наречия");
  size_t to = r.out.find("wide screen, 121 signs");
  ASSERT_TRUE(from != std::string::npos && to != std::string::npos && from < to) << r.out;
  from = r.out.rfind('\n', from) + 1;
  to = r.out.find('\n', to);
  std::string_view help = std::string_view(r.out).substr(from, to - from);
  size_t lines = 0;
  for (size_t at = 0; at <= help.size(); ++lines) {
    size_t end = help.find('\n', at);
    if (end == std::string_view::npos) end = help.size();
    EXPECT_LE(signs_of(help.substr(at, end - at)), 51u) << help.substr(at, end - at);
    at = end + 1;
  }
  EXPECT_GT(lines, 20u);
}

TEST(Startup, TurningBackIsIndentedOnceInTheColourBuild) {
  program_folder pf(MOLK_EXE);
  run_result r = pf.run("2\nb\n44\nb\n45\nb\n7\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0);
  const std::string once = std::string(36, ' ') + C_YELLOW "> turning back <";
  EXPECT_EQ(count_of(r.out, once), 3u);
  EXPECT_EQ(count_of(r.out, C_YELLOW + std::string(36, ' ') + "> turning back <"), 0u);
}

TEST(Startup, WorkModesDressTheStartAndTheExit) {
  program_folder pf(MOLK_PLAIN_EXE);
  ASSERT_EQ(pf.run("2\ntk 3\n+\nb\nmod1456\n0\n").exit_code, 0);  // a dictionary: no writer at later starts
  run_result r = pf.run("\n0\n");
  ASSERT_EQ(r.exit_code, 0);
  EXPECT_NE(r.out.find("/74] — "), std::string::npos);
  EXPECT_NE(r.out.find("/32] — "), std::string::npos);
  EXPECT_NE(r.out.find("/54] — "), std::string::npos);
  EXPECT_NE(r.out.find("˙-_-_-. + .-_-_-˙"), std::string::npos);  // the light figure
  EXPECT_NE(r.out.find("'-uuuuuuu-'"), std::string::npos);         // the dark exit face
  // Without any style digit the start neither decorates nor waits.
  ASSERT_EQ(pf.run("\nmod1\n0\n").exit_code, 0);
  r = pf.run("0\n");
  EXPECT_EQ(r.out.find("] — "), std::string::npos);
  EXPECT_EQ(count_of(r.out, "wrong input"), 0u);
}

}  // namespace
