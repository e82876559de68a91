/*
 * Drives the dictionaries initializer tool end to end. Each test builds a tool_sandbox, feeds
 * typed command lines as console input and captures what the tool prints, with colours filtered
 * out. It then checks the files under the sandbox's dicts folder and the dictionary fields left in
 * test_c0. has and count_of search that output and file text, and kOpen and kClose are the lines
 * that open and close each group in a written dictionary.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "numerology/alphabet.h"
#include "base/buffers.h"
#include "base/config.h"
#include "options/config_test_util.h"
#include "base/output.h"
#include "base/prompts.h"
#include "words/dict_files.h"
#include "words/dict_stamp.h"
#include "words/dicts_initializer.h"
#include "base/config_test_util.h"

namespace {

// Points test_c0 at a "dicts" folder inside the sandbox directory and creates it, so every file
// the tool writes lands there.
struct tool_sandbox : config_sandbox {
  tool_sandbox() {
    test_c0.menu_lang_flag = 1;
    set_field(test_c0.dicts_folder, "dicts");
    std::filesystem::create_directory(dir / "dicts");
  }
  // Puts input back on the console so that lines fed in one test cannot reach later ones.
  ~tool_sandbox() { input_use_console(); }
  // Runs the tool on the typed lines; returns what it printed, without colours.
  std::string run(const std::string& typed) {
    input_feed(typed);
    testing::internal::CaptureStdout();
    // The callback given the config does nothing, so results are read straight from test_c0
    // afterwards.
    molktool__dicts_initializer(&test_c0, [](molk_config*) {});
    std::string out = testing::internal::GetCapturedStdout();
    filter_colors_out(out);
    return out;
  }
};

bool has(const std::string& out, const std::string& what) { return out.find(what) != std::string::npos; }

size_t count_of(const std::string& text, const std::string& what) {
  size_t n = 0;
  // Each search restarts one byte past the last match, so overlapping matches count:
  // count_of("aaa", "aa") is 2.
  for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

const std::string kOpen = ".-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.\n";
const std::string kClose = "`-`-`-`-`-`-`-`-`-`-`-`-`-`-`-`-`-`-`-`-`-`-`-`-`\n\n\n";

TEST(DictsInitializerTool, WritesAChosenSetAsAStampedDictionaryOf81Groups) {
  tool_sandbox sb;
  std::string out = sb.run("tk 1\n+\nb\n");
  ASSERT_TRUE(sb.exists("dicts/clean-russian-nouns"));
  std::string text = sb.read("dicts/clean-russian-nouns");
  const std::string stamp = dictionarist__dict_header(1, alphabet_by_number(1), 1);
  EXPECT_EQ(text.compare(0, stamp.size() + kOpen.size(), stamp + kOpen), 0);
  EXPECT_EQ(count_of(text, kOpen), 81u);
  EXPECT_EQ(count_of(text, kClose), 81u);
  EXPECT_EQ(count_of(text, ")--'"), 972u);
  EXPECT_NE(text.find("'\n" + kOpen), std::string::npos);
  EXPECT_TRUE(has(out, "972 words were written"));
  EXPECT_TRUE(has(out, "'clean russian nouns' set 1 was written"));
  EXPECT_STREQ(test_c0.filename_dict_1, "clean-russian-nouns");
  EXPECT_EQ(test_c0.alphabet_for_dict_1, 1);
  EXPECT_STREQ(test_c0.portrait_dicts, "1");
}

TEST(DictsInitializerTool, TwoSetsInTypedOrderBecomeTheActiveDictionaries) {
  tool_sandbox sb;
  sb.run("tk 3 1\n+\nb\n");
  EXPECT_STREQ(test_c0.filename_dict_1, "english-nouns");
  EXPECT_EQ(test_c0.alphabet_for_dict_1, 2);
  EXPECT_STREQ(test_c0.filename_dict_2, "clean-russian-nouns");
  EXPECT_EQ(test_c0.alphabet_for_dict_2, 1);
  EXPECT_STREQ(test_c0.portrait_dicts, "12");
  EXPECT_STREQ(test_c0.filename_portrait_dict_1, "english-nouns");
}

TEST(DictsInitializerTool, RefusalsPrintTheirMessages) {
  tool_sandbox sb;
  std::string out = sb.run("tk 2 2\n+\ntk 8\nnm\nxyz\nnm 3 ../up\nb\n");
  EXPECT_TRUE(has(out, "> repetitions not allowed"));
  EXPECT_TRUE(has(out, "> no sets were chosen"));
  EXPECT_TRUE(has(out, "> no a set by number 8"));
  EXPECT_EQ(count_of(out, "> does not fit"), 3u);
  EXPECT_FALSE(sb.exists("dicts/english-nouns"));
  EXPECT_FALSE(sb.exists("up"));
}

TEST(DictsInitializerTool, ATextFileWithoutStampIsLeftAndTheSetGoesBeside) {
  tool_sandbox sb;
  sb.write("dicts/english-nouns", "my own notes\n");
  std::string out = sb.run("tk 3\n+\nb\n");
  EXPECT_EQ(sb.read("dicts/english-nouns"), "my own notes\n");
  ASSERT_TRUE(sb.exists("dicts/english-nouns-(1)"));
  EXPECT_EQ(count_of(sb.read("dicts/english-nouns-(1)"), ")--'"), 972u);
  EXPECT_TRUE(has(out, "file is not empty, but has no stamp of a dict"));
  EXPECT_STREQ(test_c0.filename_dict_1, "english-nouns-(1)");
}

TEST(DictsInitializerTool, MergingAddsOnlyMissingRecordsAndCleanWritesReplace) {
  tool_sandbox sb;
  sb.run("tk 3\nsee\n+\nb\n");
  std::string first = sb.read("dicts/english-nouns");
  // The same set is written again into a dictionary that already holds it, so no record is missing
  // and the file stays byte for byte the same.
  std::string out = sb.run("tk 3\nsee\n+\nb\n");
  EXPECT_TRUE(has(out, "file has words"));
  EXPECT_TRUE(has(out, "0 words were written"));
  EXPECT_EQ(sb.read("dicts/english-nouns"), first);
  // A clean write with +! replaces the file, and since the set is the same the result equals the
  // first write.
  out = sb.run("tk 3\n+!\nb\n");
  EXPECT_TRUE(has(out, "set 3 will be written as clean"));
  EXPECT_EQ(sb.read("dicts/english-nouns"), first);
}

TEST(DictsInitializerTool, SharedDictionaryTakesTheSecondSetForAddition) {
  tool_sandbox sb;
  std::string out = sb.run("cmn\ntk 1 2\nsee\n+!\nb\n");
  EXPECT_TRUE(has(out, "all sets of one language will be written in one shared dict"));
  EXPECT_TRUE(has(out, "set 2 taken for addition"));
  std::string name = "dicts/" + std::string(test_c0.filename_dict_1);
  EXPECT_STREQ(test_c0.filename_dict_1, test_c0.filename_dict_2);
  // Both sets go into the one shared file: 2 × 972 = 1944 records.
  EXPECT_EQ(count_of(sb.read(name), ")--'"), 1944u);
}

TEST(DictsInitializerTool, FullEntrySetMergedIntoWordsIsAppended) {
  tool_sandbox sb;
  sb.run("cmn\ntk 4 5\nsee\n+\nb\n");
  std::string text = sb.read("dicts/" + std::string(test_c0.filename_dict_1));
  EXPECT_EQ(count_of(text, ")--'"), 2u * 5523u);
  // Appending set 5 to set 4's dictionary keeps a single stamp at the top.
  EXPECT_EQ(count_of(text, "DICTIONARY STAMP"), 1u);
}

TEST(DictsInitializerTool, AMergeStoppedByAFullDictionaryKeepsTheRecordsAddedBeforeIt) {
  tool_sandbox sb;
  sb.run("tk 1\n+\nb\n");
  const std::string path = "dicts/clean-russian-nouns";
  // The set-1 dictionary, filled by hand to some 4,000 bytes below the limit.
  std::string text = sb.read(path);
  const std::string filler = "(я.1|в.1)--'ъъъъъъъъъъъъъъъъъъъъъъъъъъъъъъъъъъъъъъъъъъъъъъъъъъъъ'\n";
  text.reserve(kDictBufSize);
  while (text.size() + filler.size() < kDictBufSize - 4000) text += filler;
  sb.write(path, text);
  // Set 2 merged into it: the room runs out part way.
  const std::string out = sb.run("nm 2 clean-russian-nouns\ntk 2\n+\nb\n");
  ASSERT_TRUE(has(out, "dict size is exceeded")) << out;
  EXPECT_TRUE(has(out, "writing was stopped unfinished"));
  const std::string merged = sb.read(path);
  // The text written by hand must survive unchanged as a prefix, with the records added before the
  // limit following it.
  ASSERT_EQ(merged.compare(0, text.size(), text), 0);
  const size_t added = count_of(merged.substr(text.size()), ")--'");
  EXPECT_GT(added, 0u);
  EXPECT_TRUE(has(out, std::to_string(added) + " words were written")) << out.substr(out.size() - 600);
}

TEST(DictsInitializerTool, EndOfInputLeavesTheTool) {
  tool_sandbox sb;
  // Input ends without a closing command, and the tool must still return on its own.
  std::string out = sb.run("tk 1\n");
  EXPECT_TRUE(has(out, "current sets:"));
  EXPECT_TRUE(input_at_end());
}

}  // namespace
