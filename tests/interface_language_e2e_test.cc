// End-to-end tests of screens that once showed Russian in the English
// interface: each shows its text in the interface language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_util.h"

namespace {

const std::string kRussianFirstRun = "1\nb\n";

// What a run printed after the first main-menu prompt.
std::string after_menu(const std::string& out) {
  const size_t at = out.find("* * * ");
  return at == std::string::npos ? std::string() : out.substr(at);
}

struct screen_case {
  const char* screen;
  std::string typed;           // after the first run, before the quit
  std::vector<const char*> en;  // shown in the English interface
  std::vector<const char*> ru;  // shown in the Russian interface in their stead
};

const screen_case kScreens[] = {
    {"the back hint of '7'", "7\nb\n", {":  'b' back    :"}, {":  'и' назад   :"}},
    {"the alphabet shortcut of '22'", "22\nal12\nb\n", {"chosen alphabet: "}, {"выбран алфавит: "}},
    {"the recall list of '55'", "55\n40.13-22.07.2024 Anna\nd\nb\nb\n", {"  ..mm? : "}, {"  ..мм? : "}},
    {"the dt1 setter", "11\ndt1\nb\nb\n", {"to set a new file by name"}, {"для установки нового файла по имени"}},
    {"the dt2 setter", "11\ndt2\nb\nb\n", {"to set a new file by name"}, {"для установки нового файла по имени"}},
    {"the bk1 setter", "11\nbk1\nb\nb\n", {"to set a new file by name"}, {"для установки нового файла по имени"}},
    {"the bk2 setter", "11\nbk2\nb\nb\n", {"to set a new file by name"}, {"для установки нового файла по имени"}},
    {"the ctq setter", "11\nctq\nb\nb\n", {"to set a new file by name"}, {"для установки нового файла по имени"}},
};

TEST(InterfaceLanguage, EveryScreenSpeaksTheInterfaceLanguage) {
  for (const screen_case& c : kScreens) {
    program_folder en(MOLK_PLAIN_EXE);
    const run_result e = en.run(kEnglishFirstRun + c.typed + "0\n");
    ASSERT_EQ(e.exit_code, 0) << c.screen;
    const std::string shown_en = after_menu(e.out);
    program_folder ru(MOLK_PLAIN_EXE);
    const run_result r = ru.run(kRussianFirstRun + c.typed + "0\n");
    ASSERT_EQ(r.exit_code, 0) << c.screen;
    const std::string shown_ru = after_menu(r.out);
    for (size_t k = 0; k < c.en.size(); ++k) {
      EXPECT_TRUE(has(shown_en, c.en[k])) << c.screen << ": " << c.en[k];
      EXPECT_FALSE(has(shown_en, c.ru[k])) << c.screen << ": " << c.ru[k];
      EXPECT_TRUE(has(shown_ru, c.ru[k])) << c.screen << ": " << c.ru[k];
      EXPECT_FALSE(has(shown_ru, c.en[k])) << c.screen << ": " << c.en[k];
    }
  }
}

}  // namespace
