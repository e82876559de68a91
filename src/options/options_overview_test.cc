#include "options/options_overview.h"

#include <gtest/gtest.h>

#include <string>

#include "options/option_names.h"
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

}  // namespace
