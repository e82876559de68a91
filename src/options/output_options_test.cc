/*
 * Checks the output setters by feeding their answers to the input and capturing what they print,
 * each test working on the shared test_c0 inside a lang_sandbox. The name templates, the
 * cartotheque file with its outcome and file tree, the writing style and format pair and the PDF
 * colour scheme are driven through typed values, def, back keywords, the end of input, over-long
 * lines and refused codes. Each case then checks both the stored field and whether the banner
 * appeared, because a cancel must leave both untouched.
 */
#include "options/output_options.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "options/option_names.h"
#include "options/option_services.h"
#include "base/colors.h"
#include "base/config.h"
#include "options/config_test_util.h"
#include "base/prompts.h"
#include "base/config_test_util.h"

namespace {

// Sets the interface language (1 English, 0 Russian) and translates the option names, so banners
// and stored names such as separately or отдельно come out in that language; the destructor puts
// the input back on the console so fed answers reach no later test.
struct lang_sandbox : config_sandbox {
  explicit lang_sandbox(int lang = 1) {
    test_c0.menu_lang_flag = lang;
    opt__translate_opt_names_to_locale(&test_c0);
  }
  ~lang_sandbox() { input_use_console(); }
};

// Runs a setter with the answers waiting on the input; returns what it printed.
std::string run(void (*setter)(molk_config*), const std::string& answers) {
  // The answers are fed before capture starts so the setter's reads find them; feeding an empty
  // string leaves the setter at the end of input.
  input_feed(answers);
  testing::internal::CaptureStdout();
  setter(&test_c0);
  return testing::internal::GetCapturedStdout();
}

bool has(const std::string& out, const std::string& what) { return out.find(what) != std::string::npos; }

const std::string kNoSuch = "no such option";

TEST(OutputOptions, NameTemplatesStoreTheAnswerAsTyped) {
  lang_sandbox sb;
  // field points into test_c0, so after each run it reads the value the setter left.
  struct Case {
    void (*setter)(molk_config*);
    char* field;
    const char* default_name;
    const char* banner;
  } cases[] = {
      {opt__filename__words_stream, test_c0.filename_words_stream, "molk-names-stream",
       C_CYAN "filename to write out words stream now is: " C_YELLOW},
      {opt__filename__words_found, test_c0.filename_words_found, "molk-names-found",
       C_CYAN "filename to write out words found now is: " C_YELLOW},
      {opt__filename__output_of_single_portraits, test_c0.filename_decyph_1by1, "molk-all-portraits",
       C_CYAN "filename to write out single portraits now is: " C_BOLD_CYAN},
  };
  for (const Case& c : cases) {
    // The leading blanks are dropped, but the '>' stays part of the name here.
    std::string out = run(c.setter, "  >my stream\n");
    EXPECT_STREQ(c.field, ">my stream") << "only the cartotheque treats '>' specially";
    EXPECT_TRUE(has(out, std::string(c.banner) + ">my stream")) << out;
    EXPECT_TRUE(has(out, C_RED ": " C_YELLOW "def" C_RED " : " C_CYAN "to choose '" C_BOLD_CYAN +
                             std::string(c.default_name) + C_CYAN "'"))
        << out;
    // The current-set line shows the value held before the answer; in the fresh sandbox that is
    // the default, hence the molk- prefix.
    EXPECT_TRUE(has(out, "current set: '" C_BOLD_GREEN "molk-")) << out;

    // DEF in capitals restores the default as def does for the cartotheque.
    run(c.setter, "DEF\n");
    EXPECT_STREQ(c.field, c.default_name);

    // B goes back: the default stays and no banner is printed.
    out = run(c.setter, "B\n");
    EXPECT_STREQ(c.field, c.default_name);
    EXPECT_FALSE(has(out, c.banner));

    run(c.setter, "");  // end of input changes nothing
    EXPECT_STREQ(c.field, c.default_name);
  }
}

TEST(OutputOptions, NameAnswerIsCutAtTheLimit) {
  lang_sandbox sb;
  // 150 characters are cut to kFileNameAnswerWidth (100), and the next line, rest, does not join
  // the name.
  run(opt__filename__words_found, std::string(150, 'x') + "\nrest\n");
  EXPECT_EQ(std::string(test_c0.filename_words_found), std::string(100, 'x'));
}

TEST(OutputOptions, RussianBanner) {
  lang_sandbox sb(0);
  std::string out = run(opt__filename__words_stream, "поток-\n");
  EXPECT_STREQ(test_c0.filename_words_stream, "поток-");
  EXPECT_TRUE(has(out, C_CYAN "имя файла для записи потока слов теперь: " C_YELLOW "поток-")) << out;
  // The Russian default line carries the Russian default name.
  EXPECT_TRUE(has(out, C_RED ": " C_YELLOW "исх" C_RED " : " C_CYAN "выбрать '" C_BOLD_CYAN "торп-поток-имён" C_CYAN "'"));
}

// Runs the cartotheque setter with the answers waiting on the input; returns what
// it printed and, in outcome, what it returned.
std::string choose_cartotheque(const std::string& answers, setter_outcome& outcome) {
  input_feed(answers);
  testing::internal::CaptureStdout();
  outcome = opt__filename__dates_cartotheque(&test_c0);
  return testing::internal::GetCapturedStdout();
}

TEST(OutputOptions, CartothequeFile) {
  lang_sandbox sb;
  std::string folder = test_c0.cartotheques_folder;
  ASSERT_FALSE(folder.empty());
  // A single file in the folder, so the tree numbers it 1 and 7 names no entry.
  sb.write(folder + "/b-list", "y\n");
  const std::string banner = C_CYAN "list for read from and write dates to: " C_BOLD_YELLOW;
  // got starts as canceled so that finished proves the setter returned it.
  setter_outcome got = setter_outcome::canceled;

  std::string out = choose_cartotheque("1\n", got);
  EXPECT_EQ(got, setter_outcome::finished);
  EXPECT_STREQ(test_c0.filename_list, "b-list");
  EXPECT_TRUE(has(out, "molk-cartotheques")) << "the tree of the cartotheques folder is shown";
  EXPECT_TRUE(has(out, banner + "b-list")) << out;

  got = setter_outcome::canceled;
  out = choose_cartotheque("7\n", got);
  EXPECT_EQ(got, setter_outcome::finished) << "a failed pick is no cancelling";
  EXPECT_STREQ(test_c0.filename_list, "b-list") << "a failed pick keeps the file";
  EXPECT_TRUE(has(out, "no such entry in shown files tree!"));

  // Blanks after the '>' and after the name are both dropped.
  choose_cartotheque(">  new list  \n", got);
  EXPECT_STREQ(test_c0.filename_list, "new list");

  got = setter_outcome::canceled;
  out = choose_cartotheque(">\n", got);
  EXPECT_EQ(got, setter_outcome::finished);
  EXPECT_STREQ(test_c0.filename_list, "new list") << "a bare '>' names no file";

  // def restores the sample cartotheque.
  choose_cartotheque("def\n", got);
  EXPECT_STREQ(test_c0.filename_list, "molk-examplary-cartotheque");
}

TEST(OutputOptions, CartothequeChoiceIsCancelledByGoingBackAndTheEndOfInput) {
  lang_sandbox sb;
  const std::string banner = C_CYAN "list for read from and write dates to: " C_BOLD_YELLOW;
  struct Case {
    const char* what;
    std::string answers;
  } cases[] = {
      {"a back keyword", "b\n"},
      {"a Cyrillic back keyword", "И\n"},
      {"the end of input", ""},
      {"a line too long to take", std::string(300, 'n') + "\n"},
  };
  for (const Case& c : cases) {
    // Both fields are reset each round so a change in either shows up.
    set_field(test_c0.filename_list, "kept");
    set_field(test_c0.menu_input, "77");
    // got starts as finished so that canceled proves the setter returned it.
    setter_outcome got = setter_outcome::finished;
    const std::string out = choose_cartotheque(c.answers, got);
    EXPECT_EQ(got, setter_outcome::canceled) << c.what;
    EXPECT_STREQ(test_c0.filename_list, "kept") << c.what;
    EXPECT_FALSE(has(out, banner)) << c.what;
    EXPECT_STREQ(test_c0.menu_input, "77") << c.what << ": the typed line is left alone";
  }
}

// The steps build on each other's state, so their order matters.
TEST(OutputOptions, WritingStyleAndFormatKeepTogether) {
  lang_sandbox sb;
  const std::string style_banner = C_CYAN "style of writing portraits is set to: " C_BOLD_GREEN;
  const std::string fmt_banner = C_CYAN "format of portraits writing is set to: " C_BOLD_GREEN;

  // pdf first, so choosing together shows it forcing txt.
  set_field(test_c0.write_fmt, "pdf");
  std::string out = run(opt__writing_style, "1\n");
  EXPECT_EQ(test_c0.writing_style, 1);
  EXPECT_STREQ(test_c0.write_fmt, "txt");
  EXPECT_TRUE(has(out, style_banner + "together")) << out;

  out = run(opt__writing_format, "2\n");
  EXPECT_STREQ(test_c0.write_fmt, "pdf");
  EXPECT_EQ(test_c0.writing_style, 3);
  EXPECT_STREQ(test_c0.writing_style_name, "separately");
  EXPECT_TRUE(has(out, fmt_banner + "pdf")) << out;

  out = run(opt__writing_style, "3\n");
  EXPECT_EQ(test_c0.writing_style, 3);
  EXPECT_STREQ(test_c0.write_fmt, "pdf") << "the separate style goes with either format";

  // The style is put back to 1 so the refused 2 is seen turning it to 3.
  test_c0.writing_style = 1;
  out = run(opt__writing_style, "2\n");
  EXPECT_TRUE(has(out, kNoSuch));
  EXPECT_EQ(test_c0.writing_style, 3);
  EXPECT_TRUE(has(out, style_banner + "separately")) << out;

  // The word pdf is not the code 2: refused, and txt is set.
  out = run(opt__writing_format, "pdf\n");
  EXPECT_TRUE(has(out, kNoSuch));
  EXPECT_STREQ(test_c0.write_fmt, "txt");

  // Back keywords, Latin or Cyrillic, change nothing and print no banner.
  out = run(opt__writing_format, "b\n");
  EXPECT_STREQ(test_c0.write_fmt, "txt");
  EXPECT_FALSE(has(out, fmt_banner));
  out = run(opt__writing_style, "И\n");
  EXPECT_FALSE(has(out, style_banner));
}

TEST(OutputOptions, RussianStyleNameOnRefusal) {
  lang_sandbox sb(0);
  test_c0.writing_style = 1;
  // 7 is refused; the Russian name stays отдельно through the translation.
  std::string out = run(opt__writing_style, "7\n");
  EXPECT_EQ(test_c0.writing_style, 3);
  EXPECT_STREQ(test_c0.writing_style_name, "отдельно");
  EXPECT_TRUE(has(out, C_CYAN "способ записи портретов теперь: " C_BOLD_GREEN "отдельно")) << out;
}

TEST(OutputOptions, PdfColorScheme) {
  lang_sandbox sb;
  struct Case {
    const char* answer;
    int flag;
    const char* name;
    bool refused;
  } cases[] = {
      {"2", 2, "black on white", false},
      {"3", 3, "white on black", false},
      {"1", 1, "in full colors", false},
      {"4", 1, "in full colors", true},
  };
  for (const Case& c : cases) {
    // Reset to 2 each round, so the answer 1 must change it and the fallback of 4 is seen as 1,
    // not a leftover.
    test_c0.pdf__color_scheme_flag = 2;
    std::string out = run(opt__pdf_color_scheme, std::string(c.answer) + "\n");
    EXPECT_EQ(test_c0.pdf__color_scheme_flag, c.flag) << c.answer;
    EXPECT_STREQ(test_c0.pdf__color_scheme_name, c.name);
    EXPECT_EQ(has(out, kNoSuch), c.refused) << c.answer;
    EXPECT_TRUE(has(out, C_CYAN "chosen color scheme: " C_BOLD_GREEN + std::string(c.name))) << out;
  }
  // Set to 3 before going back, so the kept value differs from the fallback 1.
  test_c0.pdf__color_scheme_flag = 3;
  run(opt__pdf_color_scheme, "b\n");
  EXPECT_EQ(test_c0.pdf__color_scheme_flag, 3);
}

}  // namespace
