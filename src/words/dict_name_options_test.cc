/*
 * Feeds console answers to opt__set_name_of_a_dict over a sandbox dictionary folder. It checks
 * that a stamped file sets its name and alphabet, that a new name is trimmed and stamped with the
 * alphabet typed next, and that an empty file is refused with a notice.
 */
#include "words/dict_name_options.h"

#include <gtest/gtest.h>

#include "base/config.h"
#include "options/config_test_util.h"
#include "base/prompts.h"
#include "words/dict_files.h"
#include "base/config_test_util.h"

namespace {

TEST(DictNameOption, ExistingDictionaryGivesItsAlphabetAndNewOneGetsAStamp) {
  config_sandbox sb;
  std::filesystem::create_directories(sb.dir / test_c0.dicts_folder);
  std::string dicts = std::string(test_c0.dicts_folder) + "/";
  // The Russian stamp of alphabet 3 followed by one word line.
  sb.write(dicts + "greek", dictionarist__dict_header(1, alphabet_by_number(3), 3) + "(ε.1|π.1)--'α'\n");
  testing::internal::CaptureStdout();
  input_feed(">greek\n");
  opt__set_name_of_a_dict("writable", 1, &test_c0);
  EXPECT_STREQ(test_c0.filename_dict_1, "greek");
  EXPECT_EQ(test_c0.alphabet_for_dict_1, 3);
  // The spaces around the name are dropped, and the second answer, 4, is the alphabet the new file
  // is stamped with.
  input_feed(">  new one  \n4\n");
  opt__set_name_of_a_dict("readonly", 2, &test_c0);
  EXPECT_STREQ(test_c0.filename_readonly_dict_2, "new one");
  EXPECT_EQ(test_c0.alphabet_for_readonly_dict_2, 4);
  EXPECT_EQ(sb.read(dicts + "new one"), dictionarist__dict_header(0, alphabet_by_number(4), 4));
  sb.write(dicts + "empty", "");
  input_feed(">empty\n");
  opt__set_name_of_a_dict("readonly", 1, &test_c0);
  std::string out = testing::internal::GetCapturedStdout();
  // The refused name must not replace the one already set.
  EXPECT_STRNE(test_c0.filename_readonly_dict_1, "empty");
  EXPECT_NE(out.find("пустой словарь не может быть установлен"), std::string::npos);
  input_use_console();
}

}  // namespace
