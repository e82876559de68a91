#include "options/options_overview.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "options/option_keys.h"
#include "options/option_names.h"
#include "options/option_services.h"
#include "base/config.h"
#include "options/config_test_util.h"
#include "base/output.h"
#include "base/config_test_util.h"

namespace {

bool has(const std::string& out, const std::string& what) { return out.find(what) != std::string::npos; }

TEST(OptionsOverview, EveryScreenModeShowsEverySection) {
  english_sandbox sb;
  for (int mode : {1, 2, 3}) {
    test_c0.screen_mode = mode;
    std::string out = captured([] { display_all_options(&test_c0, {}); });
    for (const char* row : {"  OPTIONS  ", "mlk. language / наречие", "sw. screen width", "vid. view configuration",
                            "psd. portrait plane sides", "ssn. sources for speech names", "trn. trines set",
                            "cdr. calendar", "vi. names reading view", "al1. alphabet for 1st dict language",
                            "ctq. cartotheque file", "rcs. reupload custom setup from", "back to menu"})
      EXPECT_TRUE(has(out, row)) << mode << " " << row;
    EXPECT_EQ(has(out, "\n    ---\n     : - [ english ]"), mode == 1) << mode;
    EXPECT_EQ(has(out, "- -`-`-`"), mode != 1) << mode;
  }
  test_c0.screen_mode = 2;
  std::string out = captured([] { display_all_options(&test_c0, {}); });
  EXPECT_TRUE(has(out, "sw. screen width                    : - [ classic-page ]"));
  EXPECT_TRUE(has(out, "al1. alphabet for 1st dict language  : - [ russian modern alphabet ]"));
  EXPECT_TRUE(has(out, "wxm. words extraction method         : - [ by precise noumer: (0) ]"));
  test_c0.portrait_dict_meth_flag = 2;
  opt__translate_opt_names_to_locale(&test_c0);
  out = captured([] { display_all_options(&test_c0, {}); });
  EXPECT_FALSE(has(out, "wn. word number"));
}

TEST(OptionsOverview, DictionariesInOrderAndSummary) {
  english_sandbox sb;
  set_field(test_c0.portrait_dicts, "31");
  std::string out = captured([] { display_opt__all_options__portrait_dicts(&test_c0, "options-menu"); });
  size_t one = out.find("1: '");
  size_t three = out.find("3: '");
  ASSERT_NE(one, std::string::npos);
  ASSERT_NE(three, std::string::npos);
  EXPECT_LT(one, three);
  EXPECT_FALSE(has(out, "2: '"));
  out = captured([] { EXPECT_EQ(display_opt__show_setup_vals_cmd_55_77(&test_c0, {}), 0); });
  EXPECT_TRUE(has(out, "'vid' overall view    : whole optional view"));
  EXPECT_TRUE(has(out, "'wn' word number : «0»"));
}

// The keys the overview has no row for: the ones added last, which its screen
// never listed (they are typed at '11' all the same).
const option_key kNotInOverview[] = {option_key::hotshot_timename, option_key::writing_format,
                                     option_key::pdf_colors, option_key::pdf_cover, option_key::pdf_contents};

// The codes that open the rows of a screen without colours: first on its line, before ". ".
std::vector<std::string> row_codes(const std::string& screen) {
  std::vector<std::string> codes;
  std::istringstream in(screen);
  for (std::string line; std::getline(in, line);) {
    const size_t a = line.find_first_not_of(' ');
    const size_t dot = a == std::string::npos ? a : line.find(". ", a);
    if (dot == std::string::npos || dot == a) continue;
    const std::string code = line.substr(a, dot - a);
    if (code.find_first_of(" :[") == std::string::npos) codes.push_back(code);
  }
  return codes;
}

// The codes the portrait summary quotes at the start of its lines: ": 'vid' ..." or ":  '--> 'wn' ...".
std::vector<std::string> quoted_codes(const std::string& screen) {
  std::vector<std::string> codes;
  std::istringstream in(screen);
  for (std::string line; std::getline(in, line);) {
    const size_t a = line.find_first_not_of(' ');
    if (a == std::string::npos) continue;
    const std::string_view rest = std::string_view(line).substr(a);
    size_t from = rest.starts_with(": '") ? 3 : rest.starts_with(":  '--> '") ? 9 : 0;
    if (from == 0) continue;
    const size_t end = rest.find('\'', from);
    if (end != std::string_view::npos) codes.emplace_back(rest.substr(from, end - from));
  }
  return codes;
}

// The form a screen in the interface language shows for key: the Latin one in
// English; in Russian the Cyrillic one or the overview's label.
bool in_interface_form(const std::string& code, const option_key_row& row, bool english) {
  return english ? code == row.forms[kLatin] : code == row.forms[kCyrillic] || code == row.menu_label;
}

// Every key of the option-key table has its row in the overview, under the code
// that opens it at '11', and the overview names no key the table lacks; so a key
// added to the table, renamed or dropped cannot leave the overview behind.
TEST(OptionsOverview, EveryKeyOfTheTableHasItsRowAndNoOther) {
  english_sandbox sb;
  for (int english : {1, 0})
    for (int mode : {1, 2, 3}) {
      test_c0.menu_lang_flag = english;
      test_c0.screen_mode = mode;
      test_c0.portrait_dict_meth_flag = 1;  // the word number has its row only then
      opt__translate_opt_names_to_locale(&test_c0);
      const std::string prompt = captured([] { molk_opts_promp_ofor(&test_c0); });
      std::string screen = captured([] { display_all_options(&test_c0, {}); });
      ASSERT_TRUE(screen.ends_with(prompt)) << english << " " << mode;
      screen.resize(screen.size() - prompt.size());
      const std::string label = std::string(english ? "English" : "Russian") + ", mode " + std::to_string(mode);
      std::set<option_key> shown;
      for (const std::string& code : row_codes(screen)) {
        const option_key_row* row = option_key_typed(code, key_prompt::options_menu);
        ASSERT_NE(row, nullptr) << label << ": '" << code << "' opens no key of the table";
        EXPECT_TRUE(in_interface_form(code, *row, english)) << label << ": " << code;
        EXPECT_TRUE(shown.insert(row->key).second) << label << ": " << code << " twice";
      }
      const std::set<option_key> hidden(std::begin(kNotInOverview), std::end(kNotInOverview));
      for (const option_key_row& r : option_key_table())
        EXPECT_EQ(shown.count(r.key), hidden.count(r.key) ? 0u : 1u) << label << ": " << r.forms[kLatin];
    }
}

// The portrait summary quotes the keys of its settings as the portrait prompts take them.
TEST(OptionsOverview, SummaryQuotesTheKeysThePortraitPromptsTake) {
  english_sandbox sb;
  for (int english : {1, 0}) {
    test_c0.menu_lang_flag = english;
    test_c0.portrait_dict_meth_flag = 1;
    opt__translate_opt_names_to_locale(&test_c0);
    std::vector<option_key> quoted;
    for (const std::string& code : quoted_codes(captured([] { display_opt__show_setup_vals_cmd_55_77(&test_c0, {}); }))) {
      const option_key_row* row = option_key_typed(code, key_prompt::cmd55);
      ASSERT_NE(row, nullptr) << code;
      EXPECT_TRUE(option_key_typed_as(code, row->key, key_prompt::cmd77)) << code;
      EXPECT_TRUE(in_interface_form(code, *row, english)) << code;
      quoted.push_back(row->key);
    }
    EXPECT_EQ(quoted, (std::vector<option_key>{option_key::overall_view, option_key::portrait_planes,
                                               option_key::plane_sides, option_key::portrait_dicts,
                                               option_key::extraction_method, option_key::extraction_number}))
        << english;
  }
}

}  // namespace
