/*
 * Checks the option services by capturing what they print to standard output for a config in a
 * sandbox. The tests cover the success banner's width in each screen mode, the value in force, the
 * on/off switch and the closing rule of command 44. They also check that text from the settings
 * prints as outside text, and that each part of the file-name rule has its own refusal notice in
 * both interface languages.
 */
#include "options/option_services.h"

#include <gtest/gtest.h>

#include "base/colors.h"
#include "base/config.h"
#include "options/config_test_util.h"
#include "base/output.h"
#include "base/config_test_util.h"

namespace {

TEST(OptionServices, SuccessBannerWidthFollowsTheScreenMode) {
  config_sandbox sb;
  // Mode 1 draws 36 underscores, mode 2 draws 69 and mode 3 draws 119. The banner comes out twice,
  // the same line both times.
  for (auto [mode, underscores] : {std::pair{1, 36}, {2, 69}, {3, 119}}) {
    test_c0.screen_mode = mode;
    testing::internal::CaptureStdout();
    opt__fine_optmenu_optsuccess(&test_c0);
    std::string line = "\n .\\\\" + std::string(static_cast<size_t>(underscores), '_') + " * >>>\n\n";
    EXPECT_EQ(plain(testing::internal::GetCapturedStdout()), line + line) << mode;
  }
}

TEST(OptionServices, ValueInForceAndSwitch) {
  config_sandbox sb;
  test_c0.screen_mode = 2;
  testing::internal::CaptureStdout();
  // With both flags set, the number shows in brackets and the text in quotes. The second call,
  // with neither flag, adds neither its number nor its text, only the spacing at the end of the
  // expected output.
  show_current_opt(&test_c0, 1, 1, 3, "крона");
  show_current_opt(&test_c0, 0, 0, 3, "x");
  EXPECT_EQ(plain(testing::internal::GetCapturedStdout()), "\n\n     сейчас: [3] 'крона'\n\n\n   ");
  // 7 is neither 0 nor 1, yet the first flip gives 1 and the second gives 0. A null screen is
  // taken, so no explanation is needed before the flip.
  int32_t flag = 7;
  testing::internal::CaptureStdout();
  opt__switch(&flag, &test_c0, nullptr);
  EXPECT_EQ(flag, 1);
  opt__switch(&flag, &test_c0, nullptr);
  EXPECT_EQ(flag, 0);
  std::string out = plain(testing::internal::GetCapturedStdout());
  EXPECT_NE(out.find("[ включил ]"), std::string::npos);
  EXPECT_NE(out.find("[ отключил ]"), std::string::npos);
}

TEST(OptionServices, CommandClosingRules) {
  config_sandbox sb;
  test_c0.screen_mode = 2;
  testing::internal::CaptureStdout();
  // At screen mode 2 an empty colour gives a line break and ten blanks, then a rule of 69
  // underscores between blanks, then two line breaks.
  opt__fine_cmd44menu_optsuccess(&test_c0, "");
  EXPECT_EQ(plain(testing::internal::GetCapturedStdout()),
            "\n         " " " + std::string(69, '_') + " \n\n");
}

TEST(OptionServices, ASettingsTextShowsAsOutsideText) {
  config_sandbox sb;
  test_c0.screen_mode = 2;
  // Between 'a' and 'b' the text carries an escape byte, a bell and the byte 0x9B.
  const std::string hostile = std::string("a") + kEsc + "]52;c;SGk=\a\x9B" "b";
  testing::internal::CaptureStdout();
  // The confirmation prints the text, and so does the name check's refusal notice. Each of the
  // three control bytes must show as a blank, so neither the bell nor 0x9B reaches the raw output.
  // No escape byte is left once plain has taken out the output's own colour codes.
  fine_option(&test_c0, "%s", "%s", hostile);
  opt__file_name_fits(&test_c0, hostile, name_form::plain, 256);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("a ]52;c;SGk=  b"), std::string::npos) << out;
  EXPECT_EQ(out.find("]52;c;SGk=\a"), std::string::npos);
  EXPECT_EQ(out.find('\x9B'), std::string::npos);
  EXPECT_EQ(plain(out).find(kEsc), std::string::npos);
}

// Each refusal of a name says, in the interface language, the part of the rule the
// name breaks, a length with its limit.
TEST(OptionServices, ARefusedNameSaysThePartOfTheRuleItBreaks) {
  struct Case {
    std::string name;
    name_form form;
    size_t field;
    const char* ru;
    const char* en;
  };
  // 200 + 1 + 182 = 383 bytes, the longest path a 384-byte field holds. One more byte is refused,
  // and this one is taken at the end of the test.
  const std::string path_383 = std::string(200, 'p') + "/" + std::string(182, 'q');
  // Each case breaks one part of the rule. The 256-byte plain name in a 384-byte field shows that
  // the 255-byte name limit holds even where the field is larger.
  const Case cases[] = {
      {"", name_form::path, 384, "имя файла не может быть пустым", "a file name is never empty"},
      {"/x", name_form::path, 384, "путь файла ведёт внутрь своей ветки: без '/' в начале",
       "a file's path leads inside its folder: no leading '/'"},
      {"/x", name_form::plain, 256, "имя файла - простое имя внутри своей ветки, без '/'",
       "a file name is a plain name inside its folder, without '/'"},
      {"a/b", name_form::plain, 256, "имя файла - простое имя внутри своей ветки, без '/'",
       "a file name is a plain name inside its folder, without '/'"},
      {"a//b", name_form::path, 384, "путь файла - простые имена через одну '/', без '/' в конце",
       "a file's path is plain names joined by single '/', no '/' at the end"},
      {"a/", name_form::path, 384, "путь файла - простые имена через одну '/', без '/' в конце",
       "a file's path is plain names joined by single '/', no '/' at the end"},
      {"a/../b", name_form::path, 384, "путь файла ведёт внутрь своей ветки: без '.' и '..'",
       "a file's path leads inside its folder: no '.' or '..'"},
      {".", name_form::plain, 256, "имя файла - простое имя внутри своей ветки, не '.' и не '..'",
       "a file name is a plain name inside its folder, not '.' or '..'"},
      {"a\tb", name_form::plain, 256, "в имени файла не бывает управляющих знаков и байтов вне UTF-8",
       "a file name holds no control sign and no byte outside UTF-8"},
      {std::string(256, 'n'), name_form::plain, 384, "длина имени в байтах: 256; имя файла - не длиннее 255",
       "a name of 256 bytes; a file name holds at most 255"},
      {path_383 + "r", name_form::path, 384, "длина в байтах: 384; настройка вмещает не больше 383",
       "it is 384 bytes long; the setting holds at most 383"},
  };
  config_sandbox sb;
  test_c0.screen_mode = 3;
  for (const Case& c : cases) {
    // 0 asks for the Russian notice and 1 for the English one.
    for (int lang : {0, 1}) {
      test_c0.menu_lang_flag = lang;
      testing::internal::CaptureStdout();
      EXPECT_EQ(opt__file_name_fits(&test_c0, c.name, c.form, c.field), 0) << c.name;
      // The notice wraps where the layout puts it: its lines as one, blanks as one.
      std::string out;
      // Newlines become blanks, and a blank is dropped at the start or after another blank. For
      // example, "\n  a \n b" becomes "a b".
      for (char ch : plain(testing::internal::GetCapturedStdout()))
        if (!((ch == ' ' || ch == '\n') && (out.empty() || out.back() == ' '))) out += ch == '\n' ? ' ' : ch;
      const std::string head = lang == 1 ? "> does not fit: '" : "> не подходит: '";
      // The head, in the chosen language, must start at the very first character.
      EXPECT_EQ(out.find(head), 0u) << out;
      // The reason must follow the name's closing quote and a blank, and be followed by a blank,
      // so only the whole reason matches.
      EXPECT_NE(out.find(std::string("' ") + (lang == 1 ? c.en : c.ru) + " "), std::string::npos) << c.name << "\n" << out;
    }
  }
  // A name that keeps the rule is taken silently.
  testing::internal::CaptureStdout();
  // path_383 keeps the rule: the check returns 1 and prints nothing.
  EXPECT_EQ(opt__file_name_fits(&test_c0, path_383, name_form::path, 384), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

}  // namespace
