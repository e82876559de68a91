#include "words/portrait_dicts.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "numerology/alphabet.h"
#include "options/option_names.h"
#include "portraits/portrait_dict_options.h"
#include "base/config.h"
#include "options/config_test_util.h"
#include "base/output.h"
#include "base/prompts.h"
#include "words/dict_stamp.h"
#include "words/loaded_dict.h"
#include "base/config_test_util.h"

namespace {

// A program folder in English whose dictionaries are files in its dictionaries
// folder, named and chosen through the portrait dictionary options.
struct dicts_sandbox : config_sandbox {
  dicts_sandbox() {
    test_c0.menu_lang_flag = 1;
    run("", [] { opt__translate_opt_names_to_locale(&test_c0); });
    std::filesystem::create_directory(dir / test_c0.dicts_folder);
  }
  ~dicts_sandbox() {
    input_use_console();
    for (int i = 1; i <= 4; ++i) dict_slot(i).replace(std::string());
  }
  // Runs f on the typed lines; returns what it printed, without colours.
  template <class F>
  std::string run(const std::string& lines, F&& f) {
    input_feed(lines);
    testing::internal::CaptureStdout();
    f();
    std::string out = testing::internal::GetCapturedStdout();
    filter_colors_out(out);
    return out;
  }
  std::string path_of(const std::string& name) const {
    return dir.string() + "/" + test_c0.dicts_folder + "/" + name;
  }
  void write_dict(const std::string& name, int alphabet, const std::string& body) {
    write(std::string(test_c0.dicts_folder) + "/" + name,
          (alphabet ? dictionarist__dict_header(0, alphabet_by_number(alphabet), alphabet) + "\n" : "") + body);
  }
  // Names portrait dictionary n and chooses the dictionaries in use, as typed at the option.
  void choose(int n, const std::string& name, const std::string& in_use) {
    run(std::to_string(n) + ":>" + name + "\n+" + in_use + "\nb\n", [] { opt__portrait_dicts(&test_c0); });
  }
  std::string upload() {
    return run("", [] { upload_portrait_dicts(&test_c0); });
  }
};

TEST(PortraitDicts, LoadsTheChosenDictionariesWithTheAlphabetsOfTheirStamps) {
  dicts_sandbox sb;
  sb.write_dict("ru", 1, "(я.1|в.1)--'цветы'\n");
  sb.write_dict("en", 2, "(i.1|s.1)--'rose'\n");
  sb.write_dict("gr", 3, "(ε.1|π.1)--'Α'\n");
  sb.write_dict("he", 4, "(מ.1|ד.1)--'א'\n");
  sb.choose(1, "ru", "1234");
  sb.choose(2, "en", "1234");
  sb.choose(3, "gr", "1234");
  sb.choose(4, "he", "1234");
  EXPECT_EQ(sb.upload(), "");
  for (int i = 0; i <= 4; ++i) EXPECT_EQ(test_c0.portrait_dict_alphabets[i], i) << i;
  EXPECT_NE(dict_slot(2).text().find("(i.1|s.1)--'rose'"), std::string::npos);

  // "13": only 1 and 3 are loaded; 2 and 4 stay at alphabet 0 and are not read.
  sb.choose(1, "ru", "13");
  sb.upload();
  const uint16_t expected[5] = {0, 1, 0, 3, 0};
  for (int i = 0; i <= 4; ++i) EXPECT_EQ(test_c0.portrait_dict_alphabets[i], expected[i]) << i;
}

TEST(PortraitDicts, MissingAndUnstampedFilesAreReportedAndLeaveAlphabetZero) {
  dicts_sandbox sb;
  sb.write_dict("plain", 0, "just a text (i.1|s.1)--'rose'\n");
  sb.write_dict("en", 2, "(i.1|s.1)--'rose'\n");
  sb.choose(1, "missing", "123");
  sb.choose(2, "plain", "123");
  sb.choose(3, "en", "123");
  const std::string out = sb.upload();
  EXPECT_NE(out.find("> '" + sb.path_of("missing") + "' dict was"), std::string::npos) << out;
  EXPECT_NE(out.find("> no any alphabetic stamp was found in dictionary"), std::string::npos) << out;
  EXPECT_NE(out.find("> '" + sb.path_of("plain") + "' does not have"), std::string::npos) << out;
  EXPECT_TRUE(dict_slot(1).text().empty());
  const uint16_t expected[5] = {0, 0, 0, 2, 0};
  for (int i = 0; i <= 4; ++i) EXPECT_EQ(test_c0.portrait_dict_alphabets[i], expected[i]) << i;

  // A name that would leave the dictionaries folder is not loaded.
  sb.choose(1, "../" + std::string(test_c0.dicts_folder) + "/en", "1");
  EXPECT_NE(sb.upload().find("dict was"), std::string::npos);
  EXPECT_EQ(test_c0.portrait_dict_alphabets[1], 0);
  EXPECT_TRUE(dict_slot(1).text().empty());
}

TEST(PortraitDicts, AReloadedFileGivesItsNewWords) {
  dicts_sandbox sb;
  sb.write_dict("en", 2, "(i.4|s.4)--'rose'\n");
  sb.choose(1, "en", "1");
  sb.upload();
  auto word = [] {
    auto w = dict_slot(1).key_words("i", "s", 4, 4);
    return w.size() == 1 ? dict_slot(1).text().substr(w[0].pos, w[0].len) : std::string("?");
  };
  EXPECT_EQ(word(), "rose");
  // The same length, other words: the index of the old text is not used again.
  sb.write_dict("en", 2, "(i.4|s.4)--'lily'\n");
  sb.upload();
  EXPECT_EQ(word(), "lily");
}

TEST(PortraitDicts, AnUnchangedFileIsKeptAndItsNoticesComeEveryTime) {
  dicts_sandbox sb;
  sb.write_dict("en", 2, "(i.4|s.4)--'rose'\n");
  sb.write_dict("plain", 0, "just a text (i.1|s.1)--'rose'\n");
  sb.choose(1, "en", "123");
  sb.choose(2, "plain", "123");
  sb.choose(3, "missing", "123");
  // Read within the tick of their last change, the files could change unseen (racy):
  // only a read after it is kept.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  const std::string first = sb.upload();
  EXPECT_NE(first.find("does not have"), std::string::npos) << first;
  EXPECT_NE(first.find("dict was"), std::string::npos) << first;
  const uint64_t en = dict_slot(1).generation(), plain = dict_slot(2).generation();
  auto word = [] {
    auto w = dict_slot(1).key_words("i", "s", 4, 4);
    return w.empty() ? std::string("?") : dict_slot(1).text().substr(w.back().pos, w.back().len);
  };
  EXPECT_EQ(word(), "rose");
  // Before every date: the same notices at the same places, the unchanged texts kept.
  for (int date = 0; date < 3; ++date) {
    EXPECT_EQ(sb.upload(), first);
    EXPECT_EQ(dict_slot(1).generation(), en);
    EXPECT_EQ(dict_slot(2).generation(), plain);
    const uint16_t expected[5] = {0, 2, 0, 0, 0};
    for (int i = 0; i <= 4; ++i) EXPECT_EQ(test_c0.portrait_dict_alphabets[i], expected[i]) << i;
  }
  // A word added to the file is there at the next date.
  std::ofstream(sb.path_of("en"), std::ios::binary | std::ios::app) << "(i.4|s.4)--'tulip'\n";
  EXPECT_EQ(sb.upload(), first);
  EXPECT_NE(dict_slot(1).generation(), en);
  EXPECT_EQ(word(), "tulip");
  // Another slot's file in use gives its own text.
  sb.choose(1, "plain", "1");
  sb.upload();
  EXPECT_EQ(dict_slot(1).text(), "just a text (i.1|s.1)--'rose'\n");
}

// A file read within the tick of its last change could change again unseen, its
// identity as it was (racy): it is read again before the next date, until a read
// falls after the tick. Its times lie ahead here, so every read is within the tick.
TEST(PortraitDicts, AFileReadWithinTheTickOfItsLastChangeIsReadAgain) {
  dicts_sandbox sb;
  sb.write_dict("en", 2, "(i.4|s.4)--'rose'\n");
  sb.choose(1, "en", "1");
  std::filesystem::last_write_time(sb.path_of("en"),
                                   std::filesystem::file_time_type::clock::now() + std::chrono::minutes(10));
  sb.upload();
  const uint64_t first = dict_slot(1).generation();
  sb.upload();
  EXPECT_NE(dict_slot(1).generation(), first);
  EXPECT_EQ(test_c0.portrait_dict_alphabets[1], 2);
  // Its times in the past and a read after the tick: kept from then on.
  std::filesystem::last_write_time(sb.path_of("en"),
                                   std::filesystem::file_time_type::clock::now() - std::chrono::minutes(10));
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  sb.upload();
  const uint64_t settled = dict_slot(1).generation();
  sb.upload();
  EXPECT_EQ(dict_slot(1).generation(), settled);
}

}  // namespace
