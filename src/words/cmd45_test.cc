#include "words/cmd45.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "base/buffers.h"
#include "base/config.h"
#include "options/config_test_util.h"
#include "base/output.h"
#include "base/platform.h"
#include "base/prompts.h"
#include "words/dict_files.h"
#include "words/loaded_dict.h"
#include "words/words_display.h"
#include "numerology/alphabet.h"
#include "numerology/word_encyph.h"
#include "base/config_test_util.h"

namespace {

struct parsed {
  query_ask result;
  std::vector<query_entry> entries;
};

parsed parse(const std::string& line) {
  parsed p;
  testing::internal::CaptureStdout();
  p.result = search_in_dict__parse_query(line, p.entries, &test_c0);
  testing::internal::GetCapturedStdout();
  return p;
}

TEST(Cmd45Parser, QueryForms) {
  config_sandbox sb;
  parsed p = parse("4-5");
  ASSERT_EQ(p.entries.size(), 1u);
  EXPECT_EQ(p.entries[0].first_keys, "4");
  EXPECT_EQ(p.entries[0].second_keys, "5");
  p = parse("*");
  ASSERT_EQ(p.entries.size(), 81u);
  EXPECT_EQ(p.entries[80].first_keys + p.entries[80].second_keys, "99");
  p = parse("0");
  ASSERT_EQ(p.entries.size(), 9u);
  EXPECT_EQ(p.entries[8].first_keys + p.entries[8].second_keys, "99");
  p = parse("(0)(nis)");
  ASSERT_EQ(p.entries.size(), 9u);
  EXPECT_EQ(p.entries[3].letters, "nis");
  p = parse("(321)(3)");
  EXPECT_EQ(p.entries[0].first_keys, "321");
  p = parse("'re");
  EXPECT_EQ(p.entries[0].letters, "");
  p = parse("'empty'");
  EXPECT_EQ(p.entries[0].letters, "empty");
  p = parse("(rose)");
  ASSERT_EQ(p.entries.size(), 1u);
  EXPECT_EQ(p.entries[0].letters, "rose");
  p = parse("()");
  EXPECT_EQ(p.result, query_ask::show_dicts);
}

TEST(Cmd45Parser, Refusals) {
  config_sandbox sb;
  EXPECT_EQ(parse("((4)").result, query_ask::nothing);
  EXPECT_EQ(parse("abc").result, query_ask::nothing);
  std::string many;
  for (int i = 0; i < 82; ++i) many += "1-1,";
  EXPECT_EQ(parse(many).result, query_ask::nothing);
  EXPECT_EQ(parse(")4(").result, query_ask::nothing);
  EXPECT_EQ(parse("()()(zzж)").result, query_ask::nothing);  // letters out of the slots' alphabets
}

// What a line typed at the search prompt comes to; nothing is left for the
// next line to find.
TEST(Cmd45Prompt, EachLineSaysWhatItAsksFor) {
  struct Case {
    const char* typed;
    query_ask asked;
    size_t entries;
  } cases[] = {
      {"b\n", query_ask::back, 0},     {"И\n", query_ask::back, 0},        {"", query_ask::back, 0},
      {"4-5\n", query_ask::search, 1}, {"()\n", query_ask::show_dicts, 0}, {"abc\n", query_ask::nothing, 0},
      {"  \n()\n", query_ask::show_dicts, 0}, {"sg\n()\n", query_ask::show_dicts, 0},
  };
  for (const Case& c : cases) {
    config_sandbox sb;
    input_feed(c.typed);
    std::vector<query_entry> entries;
    testing::internal::CaptureStdout();
    const query_ask asked = search_in_dict_command_input(entries, &test_c0, [](molk_config*) {}, "44");
    testing::internal::GetCapturedStdout();
    input_use_console();
    EXPECT_EQ(asked, c.asked) << c.typed;
    EXPECT_EQ(entries.size(), c.entries) << c.typed;
    EXPECT_STREQ(test_c0.menu_input, "") << c.typed;
  }
}

TEST(Cmd45Search, KeysAndLettersFindOnlyQuotedWords) {
  config_sandbox sb;
  const alphabet_record* en = alphabet_by_number(2);
  std::string text = dictionarist__dict_header(1, en, 2) + "(i.3|s.4)--'return'\n(i.3|s.4)--'ire'-«<note ire>»-\n(i.1|s.1)--'stone'\n";
  test_c0.words_output_view_flag = 1;
  test_c0.words_counter_flag = 0;
  testing::internal::CaptureStdout();
  int counts[6] = {find_lexem_in_dict("", "", "re", text, en, 2, &test_c0),
                   find_lexem_in_dict("", "", "re'", text, en, 2, &test_c0),
                   find_lexem_in_dict("3", "4", "", text, en, 2, &test_c0),
                   find_lexem_in_dict("3", "4", "'re", text, en, 2, &test_c0),
                   find_lexem_in_dict("1", "", "", text, en, 2, &test_c0),
                   find_lexem_in_dict("", "", "i", text, en, 2, &test_c0)};
  testing::internal::GetCapturedStdout();
  // "i" is inside 'ire' only: the key letter and the annotation never match
  EXPECT_EQ(std::vector<int>(counts, counts + 6), (std::vector<int>{2, 1, 2, 1, 1, 1}));
}

// A found word shows in every view as the whole working of the word shows it: the
// search works a word's rows only for the views that show them.
TEST(Cmd45Search, FoundWordsShowInEveryViewAsTheirWholeWorking) {
  config_sandbox sb;
  const alphabet_record* en = alphabet_by_number(2);
  const std::string text = dictionarist__dict_header(1, en, 2) + "(i.3|s.4)--'return'\n(i.3|s.4)--'abcdefghij'\n";
  test_c0.words_counter_flag = 0;
  for (int view = 1; view <= 4; ++view) {
    test_c0.words_output_view_flag = view;
    testing::internal::CaptureStdout();
    ASSERT_EQ(find_lexem_in_dict("3", "4", "", text, en, 2, &test_c0), 2);
    const std::string searched = testing::internal::GetCapturedStdout();
    global_buf.clear();
    for (const char* word : {"return", "abcdefghij"}) {
      word_encyph w{};
      set_field(w.word, word);
      w.alphabet_number = 2;
      ASSERT_EQ(fill_one_word_encyph(&test_c0, &w), 1);
      decyph_words__word_encyphrage_constructor(&test_c0, &w);
    }
    const std::string whole = global_buf.str();
    global_buf.clear();
    ASSERT_FALSE(whole.empty());
    // Every line the whole working shows (the krone's rows in views 3 and 4) the search shows.
    for (size_t line = 0, next = 0; line < whole.size(); line = next + 1) {
      next = std::min(whole.find('\n', line), whole.size());
      const std::string row = whole.substr(line, next - line);
      const size_t shown = row.find_first_not_of(' ');
      if (shown == std::string::npos) continue;
      EXPECT_NE(searched.find(row.substr(shown)), std::string::npos) << "view " << view << " line '" << row << "'";
    }
  }
}

// A dictionary the loader cuts ends the search with the loader's notice: it is read
// no further than the loader takes, and its slot keeps no memory after it.
TEST(Cmd45Search, ADictionaryOverTheLimitEndsTheSearchAndKeepsNoMemory) {
  config_sandbox sb;
  const std::string rel = std::string(test_c0.dicts_folder) + "/big";
  sb.write(rel, dictionarist__dict_header(1, alphabet_by_number(2), 2) + "(i.4|s.5)--'water'\n");
  std::filesystem::resize_file(sb.dir / rel, kDictBufSize + 1'000'000);  // a hole of zero bytes after it
  set_field(test_c0.filename_dict_1, "big");
  test_c0.alphabet_for_dict_1 = 2;
  set_field(test_c0.dicts_to_search, "1 ");
  test_c0.write_to_file_flag = 0;
  dict_slot(1).replace("a text of an earlier line\n");
  testing::internal::CaptureStdout();
  const platform_read_count before = platform_reads();
  search_in_dictionaries(query_ask::search, {{"4", "5", ""}}, &test_c0);
  const platform_read_count after = platform_reads();
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("слишком большой"), std::string::npos) << out;
  EXPECT_EQ(out.find("•"), std::string::npos) << out;  // no dictionary is searched
  EXPECT_EQ(after.bytes - before.bytes, kDictBufSize - 2);
  EXPECT_EQ(dict_slot(1).memory(), 0u);
}

// A dictionary without its alphabet's stamp is not searched, and its slot keeps no
// memory after the search either.
TEST(Cmd45Search, ADictionaryWithoutItsStampIsNotSearchedAndKeepsNoMemory) {
  config_sandbox sb;
  const std::string rel = std::string(test_c0.dicts_folder) + "/unstamped";
  sb.write(rel, "(i.4|s.5)--'water'\n");
  set_field(test_c0.filename_dict_1, "unstamped");
  test_c0.alphabet_for_dict_1 = 2;
  set_field(test_c0.dicts_to_search, "1 ");
  test_c0.write_to_file_flag = 0;
  testing::internal::CaptureStdout();
  search_in_dictionaries(query_ask::search, {{"4", "5", ""}}, &test_c0);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out.find("water"), std::string::npos) << out;
  EXPECT_EQ(dict_slot(1).memory(), 0u);
}

TEST(Cmd45Search, EveryEntryAndSlotWritesItsOwnFile) {
  config_sandbox sb;
  std::filesystem::create_directories(sb.dir / test_c0.dicts_folder);
  testing::internal::CaptureStdout();
  for (const char* name : {test_c0.filename_dict_1, test_c0.filename_dict_2}) {
    std::string path = (sb.dir / test_c0.dicts_folder / name).string();
    int an = std::string_view(name) == test_c0.filename_dict_1 ? test_c0.alphabet_for_dict_1 : test_c0.alphabet_for_dict_2;
    ASSERT_EQ(dictionarist__write_empty_stamped_dict(&test_c0, path, an, 1), 1);
  }
  set_field(test_c0.dicts_to_search, "1 2 ");
  test_c0.write_to_file_flag = 1;
  std::vector<query_entry> entries{{"4", "5", ""}, {"1", "1", ""}};
  search_in_dictionaries(query_ask::search, entries, &test_c0);
  testing::internal::GetCapturedStdout();
  for (int n = 1; n <= 4; ++n)
    EXPECT_TRUE(sb.exists(std::string(test_c0.name_founds_folder) + "/" + test_c0.filename_words_found + "-" +
                          std::to_string(n) + ".txt"))
        << n;
  test_c0.write_to_file_flag = 0;
}

// A query line reads the dictionary it searches whole, once, and of the others no
// more than the head that holds their stamps (looked at when the command starts).
TEST(Cmd45Search, AQueryLineReadsItsDictionaryOnceAndOfTheOthersOnlyTheStamp) {
  english_sandbox sb;
  const alphabet_record* en = alphabet_by_number(2);
  const char* names[4] = {"d1", "d2", "d3", "d4"};
  size_t sizes[4] = {};
  for (int n = 0; n < 4; ++n) {
    std::string text = dictionarist__dict_header(1, en, 2);
    while (text.size() < 300'000) text += "(i.1|s.1)--'stone'\n(i.2|s.7)--'rose'\n";
    if (n == 0) text += "(i.4|s.5)--'water'\n";
    sb.write(std::string(test_c0.dicts_folder) + "/" + names[n], text);
    sizes[n] = text.size();
  }
  ASSERT_GT(sizes[0], 4 * kStampHeadBytes);  // a whole read more of any of them shows
  auto run = [](const std::string& typed) {
    input_feed(typed);
    return captured([] { search_in_dict_command(&test_c0, [](molk_config*) {}, "44"); });
  };
  // The four slots named and the first chosen at the prompt, as a user does.
  run("dt1\n>d1\ndt2\n>d2\nbk1\n>d3\nbk2\n>d4\n1.\nb\n");
  ASSERT_EQ(std::string_view(test_c0.dicts_to_search), "1 ");
  const platform_read_count before = platform_reads();
  const std::string out = run("4-5\n4-5\nb\n");
  const platform_read_count after = platform_reads();
  size_t found = 0;
  for (size_t at = out.find("--'water'"); at != std::string::npos; at = out.find("--'water'", at + 1)) ++found;
  EXPECT_EQ(found, 2u) << out;
  const uint64_t read = after.bytes - before.bytes;
  EXPECT_GE(read, 2 * sizes[0]);
  EXPECT_LE(read - 2 * sizes[0], 4 * kStampHeadBytes);
}

}  // namespace

namespace {

// Files of every shape the loader tidies (CR line ends, a last line end of its own
// after trailing zero and 0xFF bytes, extra line ends) give the screens of the tidy
// file: the same words found and the same text shown whole. Read one after another
// into the memory the slot keeps from line to line, longer and shorter than the
// text before, each gives exactly the screen it gives read into fresh memory.
TEST(Cmd45Search, ADictionaryIsSearchedAsItsLoaderWouldMakeIt) {
  const alphabet_record* en = alphabet_by_number(2);
  const std::string body = "(i.4|s.5)--'water'\n(i.1|s.1)--'stone'\n(i.4|s.5)--'wave'";
  std::string long_body;
  for (int i = 0; long_body.size() < 20'000; ++i) long_body += "(i.1|s.2)--'w" + std::to_string(i) + "'\n";
  const std::string tails[] = {
      body + "\n",
      long_body + body + "\n",
      body + "\n\n\n",
      body + "\n\n" + std::string(1, '\0') + "\xFF",
      long_body + body + "\n" + std::string(1, '\0') + "\n",
      body + "\n" + std::string(1, '\0') + "\n",
      "(i.4|s.5)--'water'\r\n(i.1|s.1)--'stone'\r\n(i.4|s.5)--'wave'\r\n",
  };
  english_sandbox sb;
  const std::string folder = test_c0.exec_path;
  const std::string file = std::string(test_c0.dicts_folder) + "/d1";
  sb.write(file, dictionarist__dict_header(1, en, 2) + tails[0]);
  input_feed("dt1\n>d1\n1.\nb\n");
  captured([] { search_in_dict_command(&test_c0, [](molk_config*) {}, "44"); });
  auto line = [&](std::string_view entry) {
    std::vector<query_entry> entries;
    if (!entry.empty()) entries.push_back({std::string(entry.substr(0, 1)), std::string(entry.substr(2, 1)), ""});
    const query_ask ask = entry.empty() ? query_ask::show_dicts : query_ask::search;
    std::string out = captured([&] { search_in_dictionaries(ask, entries, &test_c0); });
    for (size_t at = out.find(folder); at != std::string::npos; at = out.find(folder, at)) out.replace(at, folder.size(), "/");
    return out;
  };
  auto fresh = [](const std::function<std::string()>& f) {
    dict_slot(1).replace(std::string());
    return f();
  };
  line("4-5");  // the first line makes the found-names folder, and says so
  const std::string tidy_found = fresh([&] { return line("4-5"); });
  const std::string tidy_shown = line("");
  EXPECT_NE(tidy_found.find("--'wave'"), std::string::npos) << tidy_found;
  for (const std::string& tail : tails) {
    const bool long_one = tail.size() > 10'000;
    sb.write(file, dictionarist__dict_header(1, en, 2) + tail);
    // In the memory of the line before.
    const std::string found = line("4-5"), shown = line("");
    EXPECT_TRUE(found == fresh([&] { return line("4-5"); })) << tail.size();
    EXPECT_TRUE(shown == fresh([&] { return line(""); })) << tail.size();
    if (!long_one) {
      EXPECT_TRUE(found == tidy_found) << tail.substr(tail.size() - 8);
      EXPECT_TRUE(shown == tidy_shown) << tail.substr(tail.size() - 8);
    }
  }
  dict_slot(1).replace(std::string());
}

}  // namespace
