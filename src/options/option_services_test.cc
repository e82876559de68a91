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
  show_current_opt(&test_c0, 1, 1, 3, "крона");
  show_current_opt(&test_c0, 0, 0, 3, "x");
  EXPECT_EQ(plain(testing::internal::GetCapturedStdout()), "\n\n     сейчас: [3] 'крона'\n\n\n   ");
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
  opt__fine_cmd44menu_optsuccess(&test_c0, "");
  EXPECT_EQ(plain(testing::internal::GetCapturedStdout()),
            "\n         " " " + std::string(69, '_') + " \n\n");
}

TEST(OptionServices, ASettingsTextShowsAsOutsideText) {
  config_sandbox sb;
  test_c0.screen_mode = 2;
  const std::string hostile = std::string("a") + kEsc + "]52;c;SGk=\a\x9B" "b";
  testing::internal::CaptureStdout();
  fine_option(&test_c0, "%s", "%s", hostile);
  opt__file_name_fits(&test_c0, hostile);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("a ]52;c;SGk=  b"), std::string::npos) << out;
  EXPECT_EQ(out.find("]52;c;SGk=\a"), std::string::npos);
  EXPECT_EQ(out.find('\x9B'), std::string::npos);
  EXPECT_EQ(plain(out).find(kEsc), std::string::npos);
}

}  // namespace
