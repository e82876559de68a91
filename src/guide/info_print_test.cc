/*
 * Checks the console branch of molk_info__fine_print_molk_text_to by capturing stdout, under the
 * sizing set by setup, for an ordinary key and for the wide key "54".
 */
#include "guide/info_print.h"

#include <gtest/gtest.h>

#include <string>

#include "base/colors.h"
#include "base/config.h"
#include "base/output.h"
#include "base/config_test_util.h"

namespace {

void setup(int lang, int mode) {
  init_molk_screen_sizing_to_default(&test_c0);
  test_c0.menu_lang_flag = lang;
  test_c0.screen_mode = mode;
}

std::string info_print(std::string_view code) {
  testing::internal::CaptureStdout();
  // A null target selects the console branch.
  molk_info__fine_print_molk_text_to(nullptr, code, "Title", "last edited", "01", "02", "2026", "body text", &test_c0);
  return testing::internal::GetCapturedStdout();
}

TEST(Frames, InformationTextOnTheConsole) {
  setup(1, 2);  // guide indent 3 blanks, notify width 85, k = 3
  // This leftover shows that the print empties global_buf on its way out.
  global_buf.append("leftover");
  std::string out = info_print("71");
  EXPECT_EQ(global_buf.len(), 0u);
  EXPECT_NE(out.find("   body text"), std::string::npos) << out;
  EXPECT_NE(out.find(std::string(active_profile(&test_c0).frame_top).substr(0, 20)), std::string::npos);
  EXPECT_NE(out.find(C_YELLOW + std::string(39, ' ') + "Title" C_MAGENTA), std::string::npos) << out;
  std::string wide = info_print("54");
  // Key "54" drops the 3-blank indent, so the body follows a newline directly.
  EXPECT_NE(wide.find("\nbody text"), std::string::npos) << wide;  // 3 fewer indent blanks
  EXPECT_EQ(wide.find("   body text"), std::string::npos);
}

}  // namespace
