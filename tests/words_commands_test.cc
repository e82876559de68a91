// End-to-end tests of words deciphering ('44') and dictionary search ('45').
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e_util.h"
#include "numerology/alphabet.h"
#include "numerology/word_encyph.h"
#include "base/config.h"
#include "words/dict_files.h"
#include "base/config_test_util.h"

namespace fs = std::filesystem;

namespace {

const char* kRuDict = "molk-dicts/molk-russian-modern-dict";
const char* kEnDict = "molk-dicts/molk-latin-mod-dict";
// The English writable dictionary of kEnglishFirstRunWithSets.
const char* kEnglishNouns = "molk-dicts/english-nouns";

std::string record_of(const char* word, int alphabet) {
  word_encyph w{};
  std::strncpy(w.word, word, sizeof w.word - 1);
  w.alphabet_number = static_cast<uint16_t>(alphabet);
  fill_one_word_encyph(&test_c0, &w);
  return key_record_of(alphabet_by_number(alphabet), w.subj_sign, w.obj_sign, word);
}

// A fresh program folder with both writable dictionaries stamped (and the Latin one filled).
void stamped_dictionaries(const program_folder& pf, const std::string& latin_records = "") {
  pf.write(kRuDict, dictionarist__dict_header(1, alphabet_by_number(1), 1));
  pf.write(kEnDict, dictionarist__dict_header(1, alphabet_by_number(2), 2) + latin_records);
}

TEST(WordsDeciphering, WordsFileIsCleanedWorkedAndRecorded) {
  program_folder pf(MOLK_PLAIN_EXE);
  stamped_dictionaries(pf);
  pf.write("molk_to_read", "Привет, world! 123 don't (я.1|в.1)--'цветы'\n");
  run_result r = pf.run("2\n44\nfile\n>2\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  std::string ru = pf.read(kRuDict), en = pf.read(kEnDict);
  for (const char* w : {"привет", "цветы"}) EXPECT_NE(ru.find(record_of(w, 1) + "\n"), std::string::npos) << w;
  for (const char* w : {"world", "dont"}) EXPECT_NE(en.find(record_of(w, 2) + "\n"), std::string::npos) << w;
  EXPECT_EQ(count_of(ru, ")--'"), 2u);
  EXPECT_EQ(count_of(en, ")--'"), 2u);
  EXPECT_NE(r.out.find("original file for words extraction 'molk_to_read' is taken"), std::string::npos);
  EXPECT_NE(r.out.find("were read by alphabets"), std::string::npos);

  run_result again = pf.run("\n44\nцветы\nb\n0\n");
  EXPECT_NE(again.out.find("is already in dictionary"), std::string::npos);
  EXPECT_EQ(pf.read(kRuDict), ru);
}

// '44' on the words file of the options works it once and ends: worked words wait
// for ENTER; a file that gives none ends the run at once, an empty one with the
// success banner (the source stays the file), a missing one without (the source
// turns back to the console). The '44' prompt is never shown.
TEST(WordsDeciphering, TheWordsFileOfTheOptionsEndsTheRunWithItsOwnClosing) {
  struct Case {
    const char* what;
    const char* file;   // nullptr: no such file
    const char* after;  // typed after "44": ENTER where the run waits for it
    const char* notice;
    size_t banners, pauses;
    const char* source;
  } cases[] = {
      {"worked words", "роза tree\n", "\n", "' were read by alphabets", 0, 1, "words_input_source_flag: 2"},
      {"an empty file", "", "\n", "file is empty", 1, 1, "words_input_source_flag: 2"},
      {"no file", nullptr, "", "can't read a file", 0, 0, "words_input_source_flag: 1"},
  };
  for (const Case& c : cases) {
    program_folder pf(MOLK_PLAIN_EXE);
    stamped_dictionaries(pf);
    if (c.file) pf.write("w.txt", c.file);
    run_result r = pf.run(std::string("2\n11\nnis\n>w.txt\n0\n44\n") + c.after + "0\n");
    ASSERT_EQ(r.exit_code, 0) << c.what;
    EXPECT_EQ(count_of(r.out, c.notice), 1u) << c.what;
    EXPECT_EQ(count_of(r.out, "SUCCESS"), c.banners) << c.what;
    EXPECT_EQ(count_of(r.out, "press ENTER to continue"), c.pauses) << c.what;
    EXPECT_EQ(count_of(r.out, "rec O"), 0u) << c.what << ": the '44' prompt is not shown";
    // "0" in '11' and the end of '44' each go back to the main menu, drawn again after each.
    EXPECT_EQ(count_of(r.out, "> turning back <"), 2u) << c.what;
    EXPECT_EQ(count_of(r.out, "            .---------------------.  "), 3u) << c.what;
    EXPECT_EQ(count_of(r.out, "wrong input"), 0u) << c.what;
    EXPECT_EQ(saved_line(pf, "words_input_source_flag"), c.source) << c.what;
  }
}

TEST(WordsDeciphering, BadLetterDigitsAndNumberedFiles) {
  program_folder pf(MOLK_PLAIN_EXE);
  stamped_dictionaries(pf);
  run_result r = pf.run("2\n44\n12a\n305\nb\n44+\nрозы\nb\n44+\nрозы\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_NE(r.out.find("- - - bad bukva! - - -"), std::string::npos);
  EXPECT_NE(r.out.find("~~~~> 'взд'"), std::string::npos);
  std::string ru = pf.read(kRuDict);
  EXPECT_EQ(ru.find("'взд'"), std::string::npos);  // digits-to-letters is not recorded
  EXPECT_EQ(count_of(ru, "'розы'"), 1u);
  for (const char* f : {"molk-name-streams/molk-names-stream-1.txt", "molk-name-streams/molk-names-stream-2.txt"}) {
    ASSERT_TRUE(pf.exists(f)) << f;
    std::string text = pf.read(f);
    EXPECT_NE(text.find("'розы'"), std::string::npos);
    EXPECT_EQ(text.find('\033'), std::string::npos);
  }
}

TEST(WordsDeciphering, ALineLongerThanTheCommandTakesIsDroppedWhole) {
  program_folder pf(MOLK_PLAIN_EXE);
  stamped_dictionaries(pf);
  ASSERT_EQ(pf.run("2\n0\n").exit_code, 0);
  const std::string ru = pf.read(kRuDict);
  // Cut, the line would be "розы" alone: the word typed after the blanks would be lost.
  const std::string line = "розы" + std::string(2'399'999, ' ') + "цветы";
  run_result r = pf.run("\n44\n" + line + "\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out.substr(0, 4000);
  EXPECT_TRUE(has(r.out, "> a line longer than 2399999 bytes is dropped whole; nothing was done"));
  EXPECT_EQ(pf.read(kRuDict), ru);
}

// A words stream of 1,500 new Russian and 1,500 new Latin words, each new word
// followed by two drawn again from those before it; the new words of each
// alphabet in the order they first appear.
std::string mixed_words_stream(std::vector<std::string> (&first)[2]) {
  const std::string ru = "абвгдежзиклмнопрстуфхцчшщыэюя";
  std::vector<std::string> seen;
  std::string stream;
  for (size_t n = 0; n < 3000; ++n) {
    std::string w;
    if (n % 2 == 0) {
      for (size_t k = n / 2; w.size() < 6; k /= 29) w += ru.substr(2 * (k % 29), 2);
      w += "ка";
    } else {
      for (size_t k = n / 2; w.size() < 3; k /= 26) w += static_cast<char>('a' + k % 26);
      w += "ox";
    }
    first[n % 2].push_back(w);
    seen.push_back(w);
    stream += w + " " + seen[(n * 7919) % seen.size()] + " " + seen[(n * 104729) % seen.size()] + (n % 8 ? " " : "\n");
  }
  return stream;
}

TEST(WordsDeciphering, TwoInstancesRecordingOneWordsFileAtOnceAppendEachNewWordOnceInOrder) {
  program_folder pf(MOLK_PLAIN_EXE);
  stamped_dictionaries(pf);
  std::vector<std::string> first[2];
  pf.write("molk_to_read", mixed_words_stream(first));
  ASSERT_EQ(pf.run("2\n0\n").exit_code, 0);
  const std::string stamps[2] = {pf.read(kRuDict), pf.read(kEnDict)};
  const std::vector<run_result> runs = pf.run_together({"\n44\nfile\n>2\nb\n0\n", "\n44\nfile\n>2\nb\n0\n"});
  for (const run_result& r : runs) ASSERT_EQ(r.exit_code, 0) << r.out;
  // Each instance appends its new words in their order after reading what the
  // other appended: the file holds every new word once, each line whole, in order.
  const char* dicts[2] = {kRuDict, kEnDict};
  for (int d = 0; d < 2; ++d) {
    std::string expected = stamps[d];
    for (const std::string& w : first[d]) expected += record_of(w.c_str(), d + 1) + "\n";
    EXPECT_EQ(pf.read(dicts[d]), expected) << dicts[d];
  }
}

// The workings shown after the heading of a tail, up to the next prompt.
std::vector<std::string> tail_words(const std::string& out, const std::string& heading) {
  std::vector<std::string> words;
  const size_t from = out.find(heading);
  if (from == std::string::npos) return words;
  const size_t to = out.find("> > > :", from);
  for (size_t at = out.find(")--'", from); at < to; at = out.find(")--'", at + 1)) {
    const size_t end = out.find('\'', at + 4);
    words.push_back(out.substr(at + 4, end - at - 4));
  }
  return words;
}

TEST(WordsDeciphering, DumpAndDictionaryTailsWorkTheLast46Words) {
  program_folder pf(MOLK_PLAIN_EXE);
  // Sixty new English words, "tailaa" to "tailch".
  std::string typed;
  for (int i = 0; i < 60; ++i)
    typed += std::string("tail") + static_cast<char>('a' + i / 26) + static_cast<char>('a' + i % 26) + " ";
  const run_result r = pf.run(kEnglishFirstRunWithSets + "44\n" + typed + "\ndump\nend2\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  // The names dump holds the 60 words typed: the tail starts at the 15th.
  const std::vector<std::string> dumped = tail_words(r.out, "46 last words from 'molk-names-dump'");
  ASSERT_EQ(dumped.size(), 46u) << r.out;
  EXPECT_EQ(dumped.front(), "tailao");
  EXPECT_EQ(dumped.back(), "tailch");
  // The English dictionary ends with the same 60 words, appended as new.
  const std::vector<std::string> ended = tail_words(r.out, "46 last words from 'english-nouns'");
  ASSERT_EQ(ended.size(), 46u) << r.out;
  EXPECT_EQ(ended.front(), "tailao");
  EXPECT_EQ(ended.back(), "tailch");
}

// The heading of a tail says how many words it took, the noun agreeing with the
// number: the words of a short names dump (the guidebook's examples show 2, and the
// 45 records of a dictionary as the first run writes it).
TEST(WordsDeciphering, ATailsHeadingSaysHowManyWordsItTook) {
  auto words = [](const char* word, int n) {
    std::string typed;
    for (int i = 0; i < n; ++i) typed += std::string(word) + " ";
    return typed;
  };
  struct Case {
    std::string typed;
    std::string heading;
  } cases[] = {
      {kEnglishFirstRun + "44\nsolo\ndump\nb\n0\n", "1 last word from 'molk-names-dump'"},
      {"1\nb\n44\nроза\nсвал\nи\n0\n", "1 слово с конца из 'торп-свалка-имён'"},
      {"1\nb\n44\n" + words("сад", 11) + "\nсвал\nи\n0\n", "11 слов с конца из 'торп-свалка-имён'"},
      {"1\nb\n44\n" + words("сад", 21) + "\nсвал\nи\n0\n", "21 слово с конца из 'торп-свалка-имён'"},
  };
  for (const Case& c : cases) {
    program_folder pf(MOLK_PLAIN_EXE);
    const run_result r = pf.run(c.typed);
    ASSERT_EQ(r.exit_code, 0) << r.out;
    EXPECT_NE(r.out.find("\n\n  " + c.heading + " "), std::string::npos) << c.heading << "\n" << r.out;
  }
}

// The heading's noun agrees with every kind of count in both languages: the names
// dump grows line by line to each count of the table, and its tail is taken after
// each line (a tail is not dumped again: the dump holds only the words typed).
TEST(WordsDeciphering, ATailsHeadingAgreesWithEveryCountInBothLanguages) {
  struct Count {
    int n;
    const char* ru;
    const char* en;
  } counts[] = {{1, "1 слово", "1 last word"},    {2, "2 слова", "2 last words"},   {4, "4 слова", "4 last words"},
                {5, "5 слов", "5 last words"},    {11, "11 слов", "11 last words"}, {12, "12 слов", "12 last words"},
                {21, "21 слово", "21 last words"}, {22, "22 слова", "22 last words"}, {25, "25 слов", "25 last words"}};
  struct Language {
    std::string first_run, word, dump, from_dump;
    const char* Count::*heading;
  } languages[] = {{"1\nb\n", "сад", "свал", "с конца из 'торп-свалка-имён'", &Count::ru},
                   {kEnglishFirstRun, "sad", "dump", "from 'molk-names-dump'", &Count::en}};
  for (const Language& l : languages) {
    std::string typed = l.first_run + "44\n";
    int dumped = 0;
    for (const Count& c : counts) {
      for (; dumped < c.n; ++dumped) typed += l.word + " ";
      typed += "\n" + l.dump + "\n";
    }
    program_folder pf(MOLK_PLAIN_EXE);
    const run_result r = pf.run(typed + "b\n0\n");
    ASSERT_EQ(r.exit_code, 0) << r.out;
    size_t at = 0;
    for (const Count& c : counts) {
      const std::string heading = "\n\n  " + std::string(c.*l.heading) + " " + l.from_dump + " ";
      at = r.out.find(heading, at);
      ASSERT_NE(at, std::string::npos) << heading << "\n" << r.out;
    }
  }
}

// A first run that writes one English set with 'cmn' names the first writable
// dictionary after the Latin alphabet, as the second is named already (the writer
// leaves a slot it has no set for as it was): both slots name one file, and '44'
// works a new word against it once, added once and listed once.
TEST(WordsDeciphering, OneSetWrittenSharedLeavesBothSlotsOnOneFileAndAWordGoesToItOnce) {
  program_folder pf(MOLK_PLAIN_EXE);
  ASSERT_EQ(pf.run("2\ntk 3\ncmn\n+\nb\n\n0\n").exit_code, 0);
  EXPECT_EQ(saved_line(pf, "filename_dict_1"), "filename_dict_1: molk-latin-mod-dict");
  EXPECT_EQ(saved_line(pf, "filename_dict_2"), "filename_dict_2: molk-latin-mod-dict");
  const run_result r = pf.run("\n44\nquuxa quuxb\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  const std::string dict = pf.read(kEnDict);
  for (const char* w : {"quuxa", "quuxb"}) {
    const std::string record = record_of(w, 2);
    EXPECT_EQ(count_of(r.out, record + " is added to dictionary"), 1u) << w << "\n" << r.out;
    EXPECT_EQ(count_of(r.out, record), 2u) << "its notice and its working, once each: " << w;
    EXPECT_EQ(count_of(dict, record), 1u) << w;
  }
  EXPECT_EQ(count_of(r.out, "already in dictionary"), 0u) << r.out;
}

// '44' typed a line at a time: a dictionary another program changes between two
// lines gives the next line what the file holds then (whatever was read of it
// before): a record appended, a record's word changed in place to the same length,
// a file put in its place.
TEST(WordsDeciphering, ADictionaryChangedBetweenTwoTypedLinesIsReadAsItIsThen) {
  struct Case {
    const char* what;
    void (*change)(const program_folder& pf);
    const char* added;  // the word of the second line a changed file no longer holds
    const char* known;  // the one it holds now
  } cases[] = {
      {"a record appended",
       [](const program_folder& pf) {
         std::ofstream(pf.path(kEnglishNouns), std::ios::binary | std::ios::app) << record_of("tulip", 2) << "\n";
       },
       "quuxc", "tulip"},
      {"a word changed in place",
       [](const program_folder& pf) {
         std::string text = pf.read(kEnglishNouns);
         text.replace(text.find("'quuxa'"), 7, "'quuxz'");
         std::ofstream(pf.path(kEnglishNouns), std::ios::binary | std::ios::in | std::ios::out) << text;
       },
       "quuxa", "quuxb"},
      {"another file put in its place",
       [](const program_folder& pf) {
         pf.write("new-dict", dictionarist__dict_header(1, alphabet_by_number(2), 2) + record_of("tulip", 2) + "\n");
         fs::rename(pf.path("new-dict"), pf.path(kEnglishNouns));
       },
       "quuxa", "tulip"},
  };
  for (const Case& c : cases) {
    program_folder pf(MOLK_PLAIN_EXE);
    ASSERT_EQ(pf.run(kEnglishFirstRunWithSets + "0\n").exit_code, 0);
    live_instance run(pf, live_instance::console::pipes);
    run.type("\n44\nquuxa quuxb\n");
    ASSERT_TRUE(run.wait_for("'quuxb' is added to dictionary")) << c.what << run.out();
    ASSERT_TRUE(run.wait_for("> > > :")) << c.what << run.out();
    c.change(pf);
    run.type(std::string(c.added) + " " + c.known + "\nb\n0\n");
    ASSERT_EQ(run.wait_end(), 0) << c.what;
    const std::string second = run.out().substr(run.out().rfind("quuxb' is added"));
    EXPECT_EQ(count_of(second, record_of(c.added, 2) + " is added to dictionary"), 1u) << c.what << "\n" << second;
    EXPECT_EQ(count_of(second, record_of(c.known, 2) + " is already in dictionary"), 1u) << c.what << "\n" << second;
  }
}

// 'al12' typed in '22' gives the first dictionary an alphabet its file has no
// stamp of: '44' works no word until the next start takes the stamp's alphabet.
TEST(WordsDeciphering, TheFirstDictionaryTakesItsStampsAlphabetBackAtTheNextStart) {
  program_folder pf(MOLK_PLAIN_EXE);
  const run_result first = pf.run(kEnglishFirstRunWithSets + "22\nal12\nb\n44\nrose\nb\n0\n");
  ASSERT_EQ(first.exit_code, 0) << first.out;
  EXPECT_TRUE(has(first.out, "dict stamp 'latin modern alphabet' was not found")) << first.out;
  EXPECT_FALSE(has(first.out, "--'rose'")) << first.out;
  const run_result next = pf.run("\n44\nrose\nb\n0\n");
  ASSERT_EQ(next.exit_code, 0) << next.out;
  EXPECT_TRUE(has(next.out, "(i.3|s.8)--'rose' is added")) << next.out;
}

TEST(DictionarySearch, KeysLettersAndRefusals) {
  std::string records;
  for (const char* w : {"re", "ready", "emptyset", "empty", "tempty", "more", "fire", "tree"}) records += record_of(w, 2) + "\n";
  program_folder pf(MOLK_PLAIN_EXE);
  stamped_dictionaries(pf, records);
  std::string many;
  for (int i = 0; i < 82; ++i) many += "1-1,";
  run_result r = pf.run("2\n45\n2.\n()(4)\n'empty'\n('empty')\n" + many + "\n-1234\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  // "()(4)" walks the first keys 1..9: tree, emptyset and ready come in key order.
  size_t q1 = r.out.find("> ()(4)");
  size_t q2 = r.out.find("> 'empty'");
  size_t q3 = r.out.find("> ('empty')");
  ASSERT_TRUE(q1 != std::string::npos && q2 != std::string::npos && q3 != std::string::npos) << r.out;
  std::string keys = r.out.substr(q1, q2 - q1);
  size_t tree = keys.find("'tree'"), emptyset = keys.find("'emptyset'"), ready = keys.find("'ready'");
  ASSERT_NE(tree, std::string::npos) << keys;
  ASSERT_NE(emptyset, std::string::npos);
  ASSERT_NE(ready, std::string::npos);
  EXPECT_LT(tree, emptyset);
  EXPECT_LT(emptyset, ready);
  EXPECT_EQ(keys.find("'more'"), std::string::npos);
  std::string letters = r.out.substr(q2, q3 - q2);
  for (const char* w : {"'emptyset'", "'empty'", "'tempty'"}) EXPECT_NE(letters.find(w), std::string::npos) << w;
  EXPECT_EQ(letters.find("'ready'"), std::string::npos);
  std::string exact = r.out.substr(q3);
  EXPECT_NE(exact.find("--'empty'"), std::string::npos);
  EXPECT_EQ(exact.find("--'emptyset'"), std::string::npos);
  EXPECT_EQ(exact.find("--'tempty'"), std::string::npos);
  EXPECT_NE(r.out.find("No more than 81 lexems"), std::string::npos);
  EXPECT_NE(r.out.find("search in dict without a dict?"), std::string::npos);
}

// The main menu's code of '44' typed at the search prompt runs '44'; going back
// from it ends '45' as well.
TEST(DictionarySearch, TheCodeOf44RunsItAndEndsTheSearch) {
  program_folder pf(MOLK_PLAIN_EXE);
  stamped_dictionaries(pf);
  run_result r = pf.run("2\n45\n44\nrose\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  const size_t words = r.out.find("~ ~ ~  44  ~ ~ ~");
  ASSERT_NE(words, std::string::npos) << r.out;
  EXPECT_NE(r.out.find(record_of("rose", 2), words), std::string::npos) << r.out;
  EXPECT_EQ(count_of(r.out, "your input: "), 1u) << r.out;
  EXPECT_NE(pf.read(kEnDict).find(record_of("rose", 2) + "\n"), std::string::npos);
}

TEST(DictionarySearch, DictionaryNameOptionRefusesEmptyReadOnlyAndStampsANewWritable) {
  program_folder pf(MOLK_PLAIN_EXE);
  stamped_dictionaries(pf);
  pf.write("molk-dicts/empty", "");
  run_result r = pf.run("2\n45\nbk1\n>empty\ndt2\n>brand-new\n3\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_NE(r.out.find("empty dictionary can't be used as a dict"), std::string::npos);
  EXPECT_EQ(pf.read("molk-dicts/brand-new"), dictionarist__dict_header(1, alphabet_by_number(3), 3));
}

// The words found between two places of a run: the quoted words of their key records.
std::vector<std::string> found_words(const std::string& out, size_t from, size_t to) {
  std::vector<std::string> words;
  for (size_t at = out.find(")--'", from); at != std::string::npos && at < to; at = out.find(")--'", at + 4)) {
    size_t end = out.find('\'', at + 4);
    if (end == std::string::npos || end > to) break;
    words.push_back(out.substr(at + 4, end - at - 4));
  }
  return words;
}

TEST(DictionarySearch, ADictionaryRewrittenToTheSameLengthWhileRunningAnswersItsNewKey) {
  program_folder pf(MOLK_PLAIN_EXE);
  const alphabet_record* latin = alphabet_by_number(2);
  const std::string before = key_record_of(latin, '2', '3', "rose") + "\n";
  const std::string after = key_record_of(latin, '7', '5', "rose") + "\n";
  ASSERT_EQ(before.size(), after.size());
  stamped_dictionaries(pf, before);
  const std::string stamped = pf.read(kEnDict);
  run_result r;
  {
    running_instance searching(pf, "2\n45\n2.\n2-3\n");
    ASSERT_TRUE(searching.wait_for("--'rose'", 20));
    // Rewritten in place: the same file, the same length, most likely the same time stamp.
    std::string rewritten = stamped;
    rewritten.replace(rewritten.size() - before.size(), before.size(), after);
    ASSERT_EQ(rewritten.size(), stamped.size());
    {
      std::fstream f(pf.path(kEnDict), std::ios::in | std::ios::out | std::ios::binary);
      f << rewritten;
    }
    ASSERT_EQ(pf.read(kEnDict), rewritten);
    r = searching.finish("2-3\n7-5\nb\n0\n");
  }
  ASSERT_EQ(r.exit_code, 0) << r.out;
  const size_t first = r.out.find("> 2-3");
  const size_t again = r.out.find("> 2-3", first + 1);
  const size_t moved = r.out.find("> 7-5", first + 1);
  ASSERT_TRUE(first != std::string::npos && again != std::string::npos && moved != std::string::npos) << r.out;
  ASSERT_LT(again, moved) << r.out;
  EXPECT_EQ(found_words(r.out, first, again), std::vector<std::string>{"rose"}) << r.out;
  EXPECT_TRUE(found_words(r.out, again, moved).empty()) << r.out;
  EXPECT_EQ(found_words(r.out, moved, r.out.size()), std::vector<std::string>{"rose"}) << r.out;
}

TEST(DictionarySearch, ReadOnlySlotTakesItsDictionaryAlphabetAfterARestart) {
  program_folder pf(MOLK_PLAIN_EXE);
  run_result first = pf.run(kEnglishFirstRunWithSets +
                            "45\nwdd\ntk 4\n+\nb\ndt1\n>clean-russian-nouns\nbk1\n>greek-dict-new-testament\n3.\nb\n0\n");
  ASSERT_EQ(first.exit_code, 0) << first.out;
  run_result r = pf.run("\n45\n(λογος)\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(r.out.find("out off from alphabets"), std::string::npos);
  EXPECT_NE(r.out.find("--'λογος'"), std::string::npos);
}

TEST(DictionarySearch, ASlotNotSearchedTakesTheAlphabetOfAStampFarIntoItsFileAfterARestart) {
  program_folder pf(MOLK_PLAIN_EXE);
  run_result first = pf.run(kEnglishFirstRunWithSets +
                            "45\nwdd\ntk 4\n+\nb\ndt1\n>clean-russian-nouns\nbk1\n>greek-dict-new-testament\n1.\nb\n0\n");
  ASSERT_EQ(first.exit_code, 0) << first.out;
  // Notes ahead of the stamp, more than the head that is looked at first.
  std::string notes;
  while (notes.size() < 100'000) notes += "- a note before the stamp\n";
  pf.write("molk-dicts/greek-dict-new-testament", notes + pf.read("molk-dicts/greek-dict-new-testament"));
  // Greek letters fit a slot's alphabet only when the read-only slot follows its stamp.
  run_result r = pf.run("\n45\n(λογος)\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(r.out.find("out off from alphabets"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("> (λογος) \n"), std::string::npos) << r.out;
}

// A dictionary grown past the size limit by repeating its records, as a user's grows:
// the search cuts it at its last line end within the first 47,999,998 bytes, shows
// the last four lines from the line end before them, numbers the last line as the
// line ends before it and one, and searches nothing.
TEST(DictionarySearch, ADictionaryOverTheLimitShowsWhereItWasCutAndTheNumberOfItsLastLine) {
  program_folder pf(MOLK_PLAIN_EXE);
  ASSERT_EQ(pf.run(kEnglishFirstRunWithSets + "0\n").exit_code, 0);
  const std::string rel = "molk-dicts/english-nouns";
  const std::string set = pf.read(rel);
  const size_t body = set.find("'===============================================\n") + 49;
  ASSERT_LT(body, set.size());
  std::string grown = set;
  grown.reserve(kDictBufSize + set.size());
  while (grown.size() < kDictBufSize) grown.append(set, body);
  pf.write(rel, grown);
  const std::string cut = grown.substr(0, grown.rfind('\n', kDictBufSize - 3) + 1);
  size_t from = cut.size() - 1;
  for (int n = 0; n < 4; ++n) from = cut.rfind('\n', from - 1);
  std::string shown = "   ...";
  for (size_t i = from; i < cut.size(); ++i) {
    shown += cut[i];
    if (cut[i] == '\n') shown += "   ";
  }
  size_t lines = 0;
  for (char c : cut) lines += c == '\n';
  run_result r = pf.run("\n45\n2.\n4-5\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  const size_t at = r.out.find(shown);
  ASSERT_NE(at, std::string::npos) << r.out.substr(r.out.find("too large"), 2000);
  const size_t number = r.out.find_first_not_of(' ', at + shown.size());
  const std::string numbered = "<-- (line " + std::to_string(lines) + ") \n";
  EXPECT_EQ(r.out.substr(number, numbered.size()), numbered);
  EXPECT_EQ(r.out.find("   • "), std::string::npos) << "no dictionary is searched";
}

TEST(DictionarySearch, FormsShownByTheQueriesGuideWork) {
  program_folder pf(MOLK_PLAIN_EXE);
  run_result r = pf.run(kEnglishFirstRunWithSets + "45\n2.\nfm\n('re)\n(re')\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_NE(r.out.find("('re) — words beginning with «re»;   (re') — words ending with «re»;"), std::string::npos);
  size_t begins = r.out.find("> ('re) \n");
  size_t ends = r.out.find("> (re') \n");
  ASSERT_TRUE(begins != std::string::npos && ends != std::string::npos && begins < ends) << r.out;
  struct Case {
    std::vector<std::string> words;
    bool (*fits)(const std::string&);
  } cases[] = {
      {found_words(r.out, begins, ends), [](const std::string& w) { return w.starts_with("re"); }},
      {found_words(r.out, ends, r.out.size()), [](const std::string& w) { return w.ends_with("re"); }},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(c.words.empty());
    for (const std::string& w : c.words) EXPECT_TRUE(c.fits(w)) << w;
  }
}

}  // namespace
