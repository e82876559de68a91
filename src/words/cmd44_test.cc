#include "words/cmd44.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "base/buffers.h"
#include "base/config.h"
#include "options/config_test_util.h"
#include "base/output.h"
#include "base/platform.h"
#include "base/prompts.h"
#include "numerology/alphabet.h"
#include "numerology/word_encyph.h"
#include "words/dict_files.h"
#include "words/words_display.h"
#include "base/config_test_util.h"

namespace {

TEST(Cmd44, DigitsBecomeLettersOfTheFirstAlphabet) {
  config_sandbox sb;
  struct Case {
    std::string in, out;
  } cases[] = {{"305", "взд"}, {"09", "зз"}, {"1 2-3", "абв"}, {"", ""}};
  for (Case c : cases) {
    translate_nums_to_letters(c.in, &test_c0);
    EXPECT_EQ(c.in, c.out);
  }
}

TEST(Cmd44, NextFreeFileIndex) {
  config_sandbox sb;
  std::string base = (sb.dir / "stream").string();
  std::string index = "-1";
  EXPECT_EQ(fill_file_index(index, base, ".txt", 1), base + "-1.txt");
  sb.write("stream-1.txt", "x");
  index = "-1";
  EXPECT_EQ(fill_file_index(index, base, ".txt", 1), base + "-2.txt");
  EXPECT_EQ(index, "-2");
}

TEST(Cmd44, StreamIsWorkedRecordedAndWrittenWithPlus) {
  config_sandbox sb;
  std::filesystem::create_directories(sb.dir / test_c0.dicts_folder);
  std::string d1 = (sb.dir / test_c0.dicts_folder / test_c0.filename_dict_1).string();
  std::string d2 = (sb.dir / test_c0.dicts_folder / test_c0.filename_dict_2).string();
  testing::internal::CaptureStdout();
  ASSERT_EQ(dictionarist__write_empty_stamped_dict(&test_c0, d1, 1, 1), 1);
  ASSERT_EQ(dictionarist__write_empty_stamped_dict(&test_c0, d2, 2, 1), 1);
  test_c0.dict_flag = 1;
  test_c0.words_output_view_flag = 1;
  test_c0.write_to_file_flag = 1;
  std::string words = "Абв rose абв";
  EXPECT_EQ(decyphrate_one_words_stream(&test_c0, words), 1);
  std::string out = testing::internal::GetCapturedStdout();
  std::string dict1 = sb.read(std::string(test_c0.dicts_folder) + "/" + test_c0.filename_dict_1);
  EXPECT_NE(dict1.find("(я.6|в.8)--'абв'\n"), std::string::npos);
  EXPECT_EQ(dict1.find("'абв'"), dict1.rfind("'абв'"));  // recorded once
  EXPECT_NE(out.find("уже есть в словаре"), std::string::npos);
  std::string file = sb.read(std::string(test_c0.name_streams_folder) + "/" + test_c0.filename_words_stream + "-1.txt");
  EXPECT_NE(file.find("(я.6|в.8)--'абв'"), std::string::npos);
  EXPECT_EQ(file.find('\033'), std::string::npos);
  EXPECT_EQ(global_buf.len(), 0u);
  test_c0.write_to_file_flag = 0;
}

TEST(Cmd44, MissingStampStopsTheStream) {
  config_sandbox sb;
  std::filesystem::create_directories(sb.dir / test_c0.dicts_folder);
  sb.write(std::string(test_c0.dicts_folder) + "/" + test_c0.filename_dict_1, "no stamp\n");
  sb.write(std::string(test_c0.dicts_folder) + "/" + test_c0.filename_dict_2, "no stamp\n");
  test_c0.dict_flag = 1;
  std::string words = "абв";
  testing::internal::CaptureStdout();
  EXPECT_EQ(decyphrate_one_words_stream(&test_c0, words), 0);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("не найдена в файле"), std::string::npos);
}

TEST(Cmd44, WordsFileLoadsAndTooLargeIsRefused) {
  config_sandbox sb;
  sb.write("w", "раз два\r\nтри");
  std::string words;
  testing::internal::CaptureStdout();
  decyph_words__load_words_from_file((sb.dir / "w").string(), words, &test_c0);
  EXPECT_EQ(words, "раз два\nтри");
  EXPECT_EQ(test_c0.words_from_file_flag, 1);
  decyph_words__load_words_from_file((sb.dir / "none").string(), words, &test_c0);
  EXPECT_TRUE(words.empty());
  EXPECT_EQ(test_c0.words_input_source_flag, 1);
  // A file past the limit is read no further than the limit.
  sb.write("w", "раз два\n");
  std::filesystem::resize_file(sb.dir / "w", kWordsFileLimit + 1'000'000);  // a hole of zero bytes after them
  const platform_read_count before = platform_reads();
  decyph_words__load_words_from_file((sb.dir / "w").string(), words, &test_c0);
  const platform_read_count after = platform_reads();
  EXPECT_EQ(words, "раз два\n");
  EXPECT_EQ(after.bytes - before.bytes, kWordsFileLimit);
  testing::internal::GetCapturedStdout();
}

TEST(Cmd44, InputCycleKeysAndTestLines) {
  config_sandbox sb;
  test_c0.dict_flag = 1;
  test_c0.log_flag = 1;
  std::string words;
  testing::internal::CaptureStdout();
  input_feed("12a\nn2\n");
  decyph_words_command_input(words, &test_c0, [](molk_config*) {});
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("нет такой буквы!"), std::string::npos);
  EXPECT_EQ(words, "zero three seven ten two eight null five four twelve nine one six nil eleven");
  EXPECT_EQ(test_c0.dict_flag, 0);
  EXPECT_EQ(test_c0.dictionarist_suspended, 1);
  testing::internal::CaptureStdout();
  input_feed("и\n");
  decyph_words_command_input(words, &test_c0, [](molk_config*) {});
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(words, "и");
  EXPECT_EQ(test_c0.dict_flag, 1);  // switched back at the next console cycle
  input_use_console();
}

size_t count_of(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

// The key record of a word in an alphabet, as '44' records it.
std::string record_of(const char* word, int alphabet) {
  word_encyph w{};
  set_field(w.word, word);
  w.alphabet_number = static_cast<uint16_t>(alphabet);
  fill_one_word_encyph(&test_c0, &w);
  return key_record_of(alphabet_by_number(alphabet), w.subj_sign, w.obj_sign, word);
}

// Both writable dictionaries of one alphabet: the second named as the first, a link to
// its file, or a file of its own. A word goes to one file once, added and listed
// once; to two files once each.
TEST(Cmd44, TwoSlotsNamingOneFileWorkAWordAgainstItOnce) {
  struct Case {
    const char* what;
    const char* second;  // the second dictionary's name; "link": a hard link to the first
    size_t added, listed;
  } cases[] = {
      {"one name twice", "en", 1, 1},
      {"two names of one file", "link", 1, 1},
      {"two files", "other", 2, 2},
  };
  for (const Case& c : cases) {
    english_sandbox sb;
    const std::filesystem::path dicts = sb.dir / test_c0.dicts_folder;
    std::filesystem::create_directories(dicts);
    testing::internal::CaptureStdout();
    ASSERT_EQ(dictionarist__write_empty_stamped_dict(&test_c0, (dicts / "en").string(), 2, 1), 1);
    if (std::string_view(c.second) == "link") {
      std::filesystem::create_hard_link(dicts / "en", dicts / c.second);
    } else if (std::string_view(c.second) != "en") {
      ASSERT_EQ(dictionarist__write_empty_stamped_dict(&test_c0, (dicts / c.second).string(), 2, 1), 1);
    }
    set_field(test_c0.filename_dict_1, "en");
    set_field(test_c0.filename_dict_2, c.second);
    test_c0.alphabet_for_dict_1 = test_c0.alphabet_for_dict_2 = 2;
    test_c0.dict_flag = 1;
    test_c0.words_output_view_flag = 1;
    std::string words = "rose tulip";
    EXPECT_EQ(decyphrate_one_words_stream(&test_c0, words), 1) << c.what;
    const std::string out = plain(testing::internal::GetCapturedStdout());
    for (const char* w : {"'rose'", "'tulip'"}) {
      EXPECT_EQ(count_of(out, std::string(w) + " is added to dictionary"), c.added) << c.what << " " << w << "\n" << out;
      EXPECT_EQ(count_of(out, "already in dictionary"), 0u) << c.what;
      // Each notice names the record once; the rest are the word's workings listed.
      EXPECT_EQ(count_of(out, std::string(")--") + w), c.added + c.listed) << c.what << " " << w;
      EXPECT_EQ(count_of(sb.read(std::string(test_c0.dicts_folder) + "/en"), w), 1u) << c.what << " " << w;
    }
  }
}

// The key signs of a word in an alphabet.
std::pair<char, char> signs_of(const std::string& word, int alphabet) {
  word_encyph w{};
  set_field(w.word, word);
  w.alphabet_number = static_cast<uint16_t>(alphabet);
  fill_one_word_encyph(&test_c0, &w);
  return {w.subj_sign, w.obj_sign};
}

// One file stamped for two alphabets as both writable dictionaries, Italian and
// Spanish (their keys alike), Russian and Ukrainian (the subject key alike, the
// object key not), then Russian and Latin (keys unlike). A word goes to the file
// once for each record its workings make: once and listed once where the two make
// one record; twice, each added and listed, where its signs differ (the first, or
// only the second) or a key does; once where it fits one alphabet only. The two
// slots are one dictionary: its one text holds what either adds.
TEST(Cmd44, OneFileOfTwoAlphabetsTakesAWordOncePerRecord) {
  const int italian = 11, spanish = 9;
  ASSERT_STREQ(alphabet_by_number(spanish)->subj_key, alphabet_by_number(italian)->subj_key);
  ASSERT_STREQ(alphabet_by_number(spanish)->obj_key, alphabet_by_number(italian)->obj_key);
  // Words of letters both alphabets have, of each kind: one record; the first sign
  // differs; only the second differs.
  std::string same, first_differs, second_differs;
  const std::string letters = "aeilnorstuv";
  for (char x : letters)
    for (char y : letters)
      for (char z : letters) {
        const std::string w = {x, y, z};
        const auto it = signs_of(w, italian), sp = signs_of(w, spanish);
        std::string& kind = it == sp ? same : it.first != sp.first ? first_differs : second_differs;
        if (kind.empty()) kind = w;
      }
  ASSERT_FALSE(same.empty());
  ASSERT_FALSE(first_differs.empty());
  ASSERT_FALSE(second_differs.empty());
  // A word of letters Russian and Ukrainian share, of the same signs in both.
  const int russian = 1, ukrainian = 18;
  ASSERT_STREQ(alphabet_by_number(ukrainian)->subj_key, alphabet_by_number(russian)->subj_key);
  ASSERT_STRNE(alphabet_by_number(ukrainian)->obj_key, alphabet_by_number(russian)->obj_key);
  std::string cyrillic_same;
  const std::vector<std::string> shared = {"а", "б", "в", "г", "д", "к", "л", "м", "о"};
  for (const std::string& x : shared)
    for (const std::string& y : shared)
      for (const std::string& z : shared)
        if (cyrillic_same.empty() && signs_of(x + y + z, russian) == signs_of(x + y + z, ukrainian))
          cyrillic_same = x + y + z;
  ASSERT_FALSE(cyrillic_same.empty());
  struct Case {
    const char* what;
    int alphabets[2];
    std::string words;
    std::vector<std::pair<std::string, int>> records;  // word and alphabet of each record made
  } cases[] = {
      {"keys alike",
       {italian, spanish},
       same + " " + first_differs + " " + second_differs + " jota",
       {{same, italian},
        {first_differs, italian},
        {first_differs, spanish},
        {second_differs, italian},
        {second_differs, spanish},
        {"jota", spanish}}},
      {"the subject key alike, the object key unlike",
       {russian, ukrainian},
       cyrillic_same,
       {{cyrillic_same, russian}, {cyrillic_same, ukrainian}}},
      {"keys unlike", {1, 2}, "роза rose", {{"роза", 1}, {"rose", 2}}},
  };
  for (const Case& c : cases) {
    english_sandbox sb;
    std::filesystem::create_directories(sb.dir / test_c0.dicts_folder);
    const std::string name = std::string(test_c0.dicts_folder) + "/both";
    sb.write(name, dictionarist__dict_header(1, alphabet_by_number(c.alphabets[0]), c.alphabets[0]) +
                       dictionarist__dict_header(1, alphabet_by_number(c.alphabets[1]), c.alphabets[1]));
    set_field(test_c0.filename_dict_1, "both");
    set_field(test_c0.filename_dict_2, "both");
    test_c0.alphabet_for_dict_1 = c.alphabets[0];
    test_c0.alphabet_for_dict_2 = c.alphabets[1];
    test_c0.dict_flag = 1;
    test_c0.words_output_view_flag = 1;
    std::string words = c.words;
    testing::internal::CaptureStdout();
    EXPECT_EQ(decyphrate_one_words_stream(&test_c0, words), 1) << c.what;
    const std::string out = plain(testing::internal::GetCapturedStdout());
    const std::string dict = sb.read(name);
    EXPECT_EQ(count_of(out, "already in dictionary"), 0u) << c.what << "\n" << out;
    EXPECT_EQ(count_of(out, " is added to dictionary"), c.records.size()) << c.what << "\n" << out;
    EXPECT_EQ(count_of(dict, ")--'"), c.records.size()) << c.what << "\n" << dict;
    for (const auto& [word, alphabet] : c.records) {
      const std::string record = record_of(word.c_str(), alphabet);
      EXPECT_EQ(count_of(out, record + " is added to dictionary"), 1u) << c.what << " " << record;
      EXPECT_EQ(count_of(out, record), 2u) << c.what << " " << record << ": its notice and its working, once each";
      EXPECT_EQ(count_of(dict, record + "\n"), 1u) << c.what << " " << record;
      EXPECT_EQ(count_of(std::string(dict_slot(1).text()), record + "\n"), 1u) << c.what << " " << record << ": in the one text";
    }
    test_c0.dict_flag = 0;
  }
}

// Waits out the file system's tick after a file's last change: a read from then on
// is not racy (shared_files.h).
void past_the_tick() { std::this_thread::sleep_for(std::chrono::milliseconds(30)); }

// Streams typed one after another against two dictionaries: each stream reads both
// again, and gives what reading both anew gives, whatever changed between them (a
// word added there, or another program's change).
TEST(Cmd44, AStreamReadsBothDictionariesAgainAndSeesEveryChange) {
  english_sandbox sb;
  const std::string names[2] = {std::string(test_c0.dicts_folder) + "/" + test_c0.filename_dict_1,
                                std::string(test_c0.dicts_folder) + "/" + test_c0.filename_dict_2};
  std::filesystem::create_directories(sb.dir / test_c0.dicts_folder);
  const std::string ru = (sb.dir / names[0]).string(), en = (sb.dir / names[1]).string();
  std::string records[2];
  for (int i = 0; i < 300; ++i) {
    records[0] += "(я.1|в.1)--'слово" + std::to_string(i) + "'\n";
    records[1] += "(i.1|s.1)--'word" + std::to_string(i) + "'\n";
  }
  sb.write(names[0], dictionarist__dict_header(1, alphabet_by_number(1), 1) + records[0]);
  sb.write(names[1], dictionarist__dict_header(1, alphabet_by_number(2), 2) + records[1] + record_of("rose", 2) + "\n");
  test_c0.dict_flag = 1;
  test_c0.words_output_view_flag = 1;
  auto size = [](const std::string& path) { return static_cast<uint64_t>(std::filesystem::file_size(path)); };
  // The bytes the stream read, and what it printed.
  auto stream = [&](std::string words, std::string* out = nullptr) {
    past_the_tick();
    const platform_read_count before = platform_reads();
    testing::internal::CaptureStdout();
    EXPECT_EQ(decyphrate_one_words_stream(&test_c0, words), 1) << words;
    const std::string printed = plain(testing::internal::GetCapturedStdout());
    if (out) *out = printed;
    return platform_reads().bytes - before.bytes;
  };
  // Each file a stream appends to is looked at too: its last byte, whether a line ends there.
  const uint64_t both = size(ru) + size(en);
  EXPECT_EQ(stream("роза tree"), both + 2) << "both added to";
  std::string out;
  EXPECT_EQ(stream("роза"), size(ru) + size(en)) << "neither added to";
  EXPECT_EQ(stream("мак tree"), size(ru) + size(en) + 1);
  EXPECT_EQ(stream("мак tree"), size(ru) + size(en));
  EXPECT_EQ(stream("мак tree rose", &out), size(ru) + size(en));
  for (const char* known : {"'мак' is already in dictionary", "'tree' is already in dictionary", "'rose' is already in"})
    EXPECT_NE(out.find(known), std::string::npos) << known << "\n" << out;
  // Changed by another program between streams: in place to the same length (a
  // record's word changed), or appended to: read and indexed anew.
  std::string text = sb.read(names[1]);
  const size_t rose = text.find("'rose'");
  ASSERT_NE(rose, std::string::npos);
  text.replace(rose, 6, "'rosy'");
  sb.write(names[1], text);
  std::ofstream(ru, std::ios::binary | std::ios::app) << record_of("чужое", 1) << "\n";
  EXPECT_EQ(stream("rose tree чужое мак", &out), size(ru) + text.size() + 1);
  for (const char* seen : {"'rose' is added to dictionary", "'tree' is already in dictionary",
                           "'чужое' is already in dictionary", "'мак' is already in dictionary"})
    EXPECT_NE(out.find(seen), std::string::npos) << seen << "\n" << out;
  test_c0.dict_flag = 0;
}

// What an input cycle and a run say they gave: the router's closing notice after
// '44' and the end of the run turn on these.
struct cycle_case {
  const char* what;
  int source;         // words_input_source_flag
  const char* file;   // the words file of the options; nullptr: none
  const char* typed;  // at the prompt
};

TEST(Cmd44, AnInputCycleSaysWhereItsStreamCameFrom) {
  struct Case {
    cycle_case c;
    words_cycle gave;
    const char* words;
  } cases[] = {
      {{"a back keyword", 1, nullptr, "b\n"}, words_cycle::back, nullptr},
      {{"a Cyrillic back keyword", 1, nullptr, "И\n"}, words_cycle::back, nullptr},
      {{"the end of input", 1, nullptr, ""}, words_cycle::back, nullptr},
      {{"typed words", 1, nullptr, "роза tree\n"}, words_cycle::stream, "роза tree"},
      {{"a test line", 1, nullptr, "n2\n"}, words_cycle::stream, nullptr},
      {{"the names dump, missing", 1, nullptr, "d\n"}, words_cycle::stream, ""},
      {{"the words file of the options", 2, "раз два", ""}, words_cycle::options_file, "раз два"},
      {{"a missing words file of the options", 2, nullptr, ""}, words_cycle::options_file, ""},
  };
  for (const Case& k : cases) {
    config_sandbox sb;
    test_c0.words_input_source_flag = k.c.source;
    set_field(test_c0.filename_words_to_read, "w.txt");
    if (k.c.file) sb.write("w.txt", k.c.file);
    input_feed(k.c.typed);
    std::string words;
    testing::internal::CaptureStdout();
    EXPECT_EQ(decyph_words_command_input(words, &test_c0, [](molk_config*) {}), k.gave) << k.c.what;
    testing::internal::GetCapturedStdout();
    input_use_console();
    if (k.words) {
      EXPECT_EQ(words, k.words) << k.c.what;
    }
    EXPECT_STREQ(test_c0.menu_input, "") << k.c.what << ": nothing is left in the typed line";
  }
}

TEST(Cmd44, ARunSaysHowItEnded) {
  struct Case {
    cycle_case c;
    words_run_end end;
    int source_after;
  } cases[] = {
      {{"a back keyword", 1, nullptr, "b\n"}, words_run_end::left, 1},
      {{"the end of input", 1, nullptr, ""}, words_run_end::left, 1},
      {{"words, then back", 1, nullptr, "роза\nb\n"}, words_run_end::left, 1},
      {{"the words file of the options", 2, "роза tree", ""}, words_run_end::options_file_taken, 2},
      {{"a words file holding a back keyword", 2, "b", ""}, words_run_end::options_file_taken, 2},
      {{"an empty words file", 2, "", ""}, words_run_end::options_file_refused, 2},
      {{"a missing words file", 2, nullptr, ""}, words_run_end::options_file_refused, 1},
  };
  for (const Case& k : cases) {
    config_sandbox sb;
    test_c0.dict_flag = 0;
    test_c0.words_input_source_flag = k.c.source;
    set_field(test_c0.filename_words_to_read, "w.txt");
    if (k.c.file) sb.write("w.txt", k.c.file);
    input_feed(k.c.typed);
    testing::internal::CaptureStdout();
    EXPECT_EQ(decyph_words_command(&test_c0, [](molk_config*) {}), k.end) << k.c.what;
    testing::internal::GetCapturedStdout();
    input_use_console();
    EXPECT_EQ(test_c0.words_input_source_flag, k.source_after) << k.c.what;
  }
}

// What one sandbox gives for a run of streams: the console's notices of words (those
// of mixed words apart: they are printed while the stream is cleaned, before any other),
// the middle of each words file (its head and foot cut off) and both dictionaries.
struct stream_result {
  std::vector<std::string> mixed, notices;
  std::string middles, dicts;
};

stream_result work_streams(const std::vector<std::string>& streams, int view) {
  config_sandbox sb;
  std::filesystem::create_directories(sb.dir / test_c0.dicts_folder);
  const std::string dict[2] = {std::string(test_c0.dicts_folder) + "/" + test_c0.filename_dict_1,
                               std::string(test_c0.dicts_folder) + "/" + test_c0.filename_dict_2};
  stream_result r;
  testing::internal::CaptureStdout();
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(dictionarist__write_empty_stamped_dict(&test_c0, (sb.dir / dict[i]).string(), i + 1, 1), 1);
  test_c0.dict_flag = 1;
  test_c0.words_output_view_flag = view;
  test_c0.write_to_file_flag = 1;
  decyph_words__word_encyph_starter(&test_c0);
  const std::string head = plain(global_buf.str());
  global_buf.clear();
  decyph_words__word_encyph_finaler(&test_c0);
  const std::string foot = plain(global_buf.str());
  global_buf.clear();
  std::string out;
  for (std::string words : streams) EXPECT_EQ(decyphrate_one_words_stream(&test_c0, words), 1);
  out = plain(testing::internal::GetCapturedStdout());
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    if (line.find("mixed letters") != std::string::npos || line.find("смесь букв") != std::string::npos)
      r.mixed.push_back(line);
    else if (const size_t at = line.find_first_not_of(' ');
             at != std::string::npos && ((line.compare(at, 3, "> (") == 0 && line.find(")--'") != std::string::npos) ||
                                      line.find("слишком длинн") != std::string::npos))
      r.notices.push_back(line);
  }
  for (size_t n = 1; n <= streams.size(); ++n) {
    const std::string file =
        sb.read(std::string(test_c0.name_streams_folder) + "/" + test_c0.filename_words_stream + "-" + std::to_string(n) + ".txt");
    EXPECT_EQ(file.substr(0, head.size()), head);
    EXPECT_GE(file.size(), head.size() + foot.size());
    EXPECT_EQ(file.substr(file.size() - foot.size()), foot);
    r.middles += file.substr(head.size(), file.size() - head.size() - foot.size());
  }
  r.dicts = sb.read(dict[0]) + sb.read(dict[1]);
  test_c0.write_to_file_flag = 0;
  return r;
}

// A stream that says its words again gives, word for word, what one stream per word
// gives: the same notices in the same order, the same output, the same dictionaries.
// Words said again in both alphabets, with capitals, mixed (left out), long enough to
// be cut, and new ones said again before their block is written.
TEST(Cmd44, AWordSaidAgainGivesWhatItGaveFirst) {
  const std::string longer(70 * 2, 'a');
  std::string very_long;
  for (int i = 0; i < 40; ++i) very_long += "щ";
  const std::vector<std::string> words = {"роза", "Роза", "rose", "ROSE", "роза", "абcd",   "rose",   "абcd",
                                          longer, longer, "мак",  "мак",  "Мак",  very_long, very_long, "роза"};
  std::string stream;
  for (const std::string& w : words) stream += w + " ";
  for (int view = 1; view <= 4; ++view) {
    SCOPED_TRACE("view " + std::to_string(view));
    const stream_result whole = work_streams({stream}, view);
    const stream_result each = work_streams(words, view);
    EXPECT_EQ(whole.dicts, each.dicts);
    EXPECT_EQ(whole.middles, each.middles);
    EXPECT_EQ(whole.mixed, each.mixed);
    EXPECT_EQ(whole.mixed.size(), 2u);
    EXPECT_FALSE(whole.notices.empty());
    EXPECT_EQ(whole.notices, each.notices);
  }
}

}  // namespace
