// End-to-end tests of appends under stops: a program stopped at any byte of an
// append to a dictionary, to the shared portrait file or to a dump leaves, by the
// next start, the file as an unbroken run left it at the end of a whole record,
// portrait or entry. A failed or stopped append takes back only its own bytes,
// whatever their length and wherever another program's bytes stand beside them: a
// record someone added after a stop is kept and found, no cut record of ours stays
// glued to another line, and a file that fails a block of words is named once.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "base/config_test_util.h"
#include "e2e_util.h"
#include "numerology/alphabet.h"
#include "numerology/word_encyph.h"
#include "words/dict_files.h"

namespace fs = std::filesystem;

namespace {

const std::string kAgain = "\n";  // a later run after a first run with the word sets
const std::string kAgainNoDicts = "b\n\n";  // a later run after a first run without dictionaries
const std::string kEnDict = "molk-dicts/english-nouns";
const std::string kShared = "molk-time-portraits/molk-all-portraits";

long long size_of(const program_folder& pf, const std::string& rel) {
  struct stat st {};
  return stat(pf.path(rel).c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

// The hidden names in a folder of the program folder: what an append left beside its file.
std::vector<std::string> hidden_in(const program_folder& pf, const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(pf.path(folder)))
    if (e.path().filename().string()[0] == '.') names.push_back(e.path().filename().string());
  return names;
}

std::string record_of(const std::string& word, int alphabet) {
  word_encyph w{};
  std::strncpy(w.word, word.c_str(), sizeof w.word - 1);
  w.alphabet_number = static_cast<uint16_t>(alphabet);
  fill_one_word_encyph(&test_c0, &w);
  return key_record_of(alphabet_by_number(alphabet), w.subj_sign, w.obj_sign, word);
}

// 40,000 Latin words none of the word sets has: "zq" and four letters.
std::vector<std::string> new_words() {
  std::vector<std::string> words;
  for (int n = 0; words.size() < 40'000; ++n) {
    std::string w = "zq";
    for (int k = n, i = 0; i < 4; ++i, k /= 26) w += static_cast<char>('a' + k % 26);
    words.push_back(w);
  }
  return words;
}

// The dictionary records the words make in the English alphabet, in their order.
std::vector<std::string> records_of(const std::vector<std::string>& words) {
  std::vector<std::string> records;
  for (const std::string& w : words) records.push_back(record_of(w, 2));
  return records;
}

std::string one_line(const std::vector<std::string>& words) {
  std::string line;
  for (const std::string& w : words) line += (line.empty() ? "" : " ") + w;
  return line;
}

// True when text is before and then the first k of the lines, whole, for some k.
bool whole_lines_after(const std::string& text, const std::string& before, const std::vector<std::string>& lines,
                       size_t* k = nullptr) {
  if (text.compare(0, before.size(), before) != 0) return false;
  size_t at = before.size(), n = 0;
  for (; at < text.size() && n < lines.size(); ++n) {
    if (text.compare(at, lines[n].size(), lines[n]) != 0 || text.size() < at + lines[n].size() + 1 ||
        text[at + lines[n].size()] != '\n')
      return false;
    at += lines[n].size() + 1;
  }
  if (k) *k = n;
  return at == text.size();
}

// After a stopped '44' append and the next start: the dictionary is what it was and
// then whole records, no fewer than after the stop before (kept, moved on), and no
// side record is left. `stop` names the stop in the messages.
void expect_whole_records_after_stop(const program_folder& pf, const std::string& before,
                                     const std::vector<std::string>& records, size_t& kept, long long stop) {
  ASSERT_EQ(pf.run(kAgain + "0\n").exit_code, 0);
  size_t k = 0;
  EXPECT_TRUE(whole_lines_after(pf.read(kEnDict), before, records, &k)) << stop;
  EXPECT_GE(k, kept) << stop;
  kept = k;
  EXPECT_TRUE(hidden_in(pf, "molk-dicts").empty()) << stop;
}

// ---- a dictionary append ----

TEST(WholeAppends, ADictionaryLineWithoutItsLineEndIsKeptAndTheNextAppendStartsANewLine) {
  struct Case {
    const char* name;
    std::string typed;  // what a person left at the end of the dictionary, without a line end
    bool record;        // a whole record: found, and not added again
  };
  const Case cases[] = {{"a whole record", record_of("zqwxg", 2), true},
                        {"an unfinished line", "(i.9|s.3)--'zqwxg", false}};
  for (const Case& c : cases) {
    program_folder pf(MOLK_PLAIN_EXE);
    ASSERT_EQ(pf.run(kEnglishFirstRunWithSets + "0\n").exit_code, 0);
    const std::string before = pf.read(kEnDict);
    pf.write(kEnDict, before + c.typed);
    run_result r = pf.run(kAgain + "45\n+2\n'zqwxg'\nb\n44\nzqnew zqwxg\nb\n0\n");
    ASSERT_EQ(r.exit_code, 0) << r.out;
    const std::string added = c.record ? "" : record_of("zqwxg", 2) + "\n";
    EXPECT_EQ(pf.read(kEnDict), before + c.typed + "\n" + record_of("zqnew", 2) + "\n" + added) << c.name;
    const size_t search = r.out.find("> 'zqwxg'");
    ASSERT_NE(search, std::string::npos) << r.out;
    // Found by the search before '44' runs: up to the words '44' is given.
    EXPECT_EQ(has(r.out.substr(search, r.out.find("zqnew", search) - search), "--'zqwxg'"), c.record) << c.name;
    EXPECT_EQ(has(r.out, "'zqwxg' is already in dictionary"), c.record) << c.name;
  }
}

TEST(WholeAppends, AStopAtAnyByteOfALargeDictionaryAppendLeavesWholeRecordsByTheNextStart) {
  program_folder pf(MOLK_PLAIN_EXE);
  ASSERT_EQ(pf.run(kEnglishFirstRunWithSets + "0\n").exit_code, 0);
  const std::vector<std::string> words = new_words();
  const std::vector<std::string> records = records_of(words);
  // One line of 40,000 new words in a words file: nothing else the run writes grows.
  pf.write("molk_to_read", one_line(words) + "\n");
  const std::string before = pf.read(kEnDict);
  const std::string input = kAgain + "44\nfile\n>2\nb\n0\n";
  size_t kept = 0;
  // Bytes past the last whole record at which the dictionary stops growing: inside
  // the first record, inside a word, right before a line end, in a later block.
  for (long long past : {1LL, 13LL, 19LL, 5'000LL, 33'333LL}) {
    const long long cap = size_of(pf, kEnDict) + past;
    ASSERT_TRUE(stopped_by_cap(pf, input, cap)) << past;
    ASSERT_EQ(size_of(pf, kEnDict), cap) << past;  // cut inside the append
    ASSERT_NO_FATAL_FAILURE(expect_whole_records_after_stop(pf, before, records, kept, past));
  }
  // A later append and search are sound.
  run_result r = pf.run(kAgain + "44\nzqnew\nb\n45\n+2\n'zqnew'\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  std::vector<std::string> with_new(records.begin(), records.begin() + static_cast<long>(kept));
  with_new.push_back(record_of("zqnew", 2));
  EXPECT_TRUE(whole_lines_after(pf.read(kEnDict), before, with_new));
  EXPECT_TRUE(has(r.out.substr(r.out.rfind("> 'zqnew'")), "--'zqnew'")) << r.out;
}

TEST(WholeAppends, KilledAtAnyMomentOfALargeDictionaryAppendTheDictionaryHoldsWholeRecords) {
  program_folder pf(MOLK_PLAIN_EXE);
  ASSERT_EQ(pf.run(kEnglishFirstRunWithSets + "0\n").exit_code, 0);
  const std::vector<std::string> words = new_words();
  const std::vector<std::string> records = records_of(words);
  const std::string before = pf.read(kEnDict);
  const std::string dump_before = pf.read("molk-logs/molk-names-dump");
  pf.write(".stdin-line", kAgain + "44\n" + one_line(words) + "\nb\n0\n");
  size_t kept = 0;
  // Killed once the dictionary has grown by so many bytes, wherever the write stands.
  for (long long grown : {1LL, 20'000LL, 60'000LL, 150'000LL}) {
    const long long from = size_of(pf, kEnDict);
    const pid_t pid = start_program(pf, ".stdin-line", 0);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
      if (size_of(pf, kEnDict) >= from + grown) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        break;
      }
      usleep(200);
    }
    ASSERT_NO_FATAL_FAILURE(expect_whole_records_after_stop(pf, before, records, kept, grown));
    // The line went to the names dump before the words were recorded: whole, or not at all.
    const std::string dump = pf.read("molk-logs/molk-names-dump");
    ASSERT_EQ(dump.compare(0, dump_before.size(), dump_before), 0);
    for (size_t at = dump_before.size(); at < dump.size(); at += one_line(words).size() + 1)
      EXPECT_EQ(dump.compare(at, one_line(words).size() + 1, one_line(words) + "\n"), 0) << grown;
  }
  fs::remove(pf.path(".stdin-line"));
}

// ---- the shared portrait file and the dumps ----

TEST(WholeAppends, AStopInsideAPortraitLeavesTheSharedFileWithWholePortraitsByTheNextStart) {
  const std::string together = kEnglishFirstRun + "11\nppm\n1\n0\n";
  const std::string first = "55+\n05.03.1990 anna\nb\n0\n", second = kAgainNoDicts + "55+\n21.12.2012 bob\nb\n0\n";
  program_folder unbroken(MOLK_PLAIN_EXE), pf(MOLK_PLAIN_EXE);
  ASSERT_EQ(unbroken.run(together + first).exit_code, 0);
  ASSERT_EQ(unbroken.run(second).exit_code, 0);
  ASSERT_EQ(pf.run(together + first).exit_code, 0);
  const std::string one = pf.read(kShared);
  const std::string both = unbroken.read(kShared);
  ASSERT_EQ(both.compare(0, one.size(), one), 0);
  ASSERT_GT(both.size(), one.size() + 4096 + 1);
  // Stopped inside the second portrait: a page into it, and a byte before its end.
  for (long long cap : {static_cast<long long>(one.size()) + 4096, static_cast<long long>(both.size()) - 1}) {
    ASSERT_TRUE(stopped_by_cap(pf, second, cap)) << cap;
    ASSERT_EQ(size_of(pf, kShared), cap);
    ASSERT_EQ(pf.run(kAgainNoDicts + "0\n").exit_code, 0);
    EXPECT_EQ(pf.read(kShared), one) << cap;
    EXPECT_TRUE(hidden_in(pf, "molk-time-portraits").empty()) << cap;
  }
  ASSERT_EQ(pf.run(second).exit_code, 0);
  EXPECT_EQ(pf.read(kShared), both);
}

TEST(WholeAppends, AStopInsideADumpEntryLeavesWholeEntriesByTheNextStart) {
  struct Case {
    const char* dump;
    std::string first_day;  // typed on the first day: the dump grows past the day's log of the next
    std::string stopped;    // typed on the next day, stopped inside its entry
  };
  std::string words, dates;
  for (int n = 0; n < 600; ++n) words += "word" + std::string(1, static_cast<char>('a' + n % 26)) + " ";
  for (int n = 1; n <= 28; ++n) dates += std::to_string(10 + n % 18) + ".03.1990 " + std::string(150, 'a') + "\n";
  const Case cases[] = {
      {"molk-logs/molk-names-dump", "44\n" + words + "\n" + words + "\nb\n0\n", kAgainNoDicts + "44\n" + words + "\nb\n0\n"},
      {"molk-logs/molk-timelets-dump", "55\nvid\n1\n" + dates + "b\n0\n", kAgainNoDicts + "55\n05.03.1990 " + std::string(200, 'x') + "\nb\n0\n"},
  };
  for (const Case& c : cases) {
    program_folder pf(MOLK_PLAIN_EXE);
    ASSERT_EQ(pf.run(kEnglishFirstRun + c.first_day, "2026-12-11 10:20:30").exit_code, 0);
    const std::string before = pf.read(c.dump);
    ASSERT_GT(before.size(), 4000u) << c.dump;  // past the settings written at every start
    ASSERT_TRUE(stopped_by_cap(pf, c.stopped, static_cast<long long>(before.size()) + 100)) << c.dump;
    ASSERT_EQ(size_of(pf, c.dump), static_cast<long long>(before.size()) + 100) << c.dump;
    ASSERT_EQ(pf.run(kAgainNoDicts + "0\n").exit_code, 0);
    EXPECT_EQ(pf.read(c.dump), before) << c.dump;
    EXPECT_TRUE(hidden_in(pf, "molk-logs").empty()) << c.dump;
  }
}

// ---- only our own bytes are taken back ----

const std::string kHandRecord = "(i.9|s.1)--'handadded'\n";  // a record a person adds with printf >>

// Makes later runs go under strace, which stops the program (SIGKILL) as it is about
// to cut the file at the path (relative to the program folder): a stop in the middle
// of taking back what a failed write left. False when strace cannot trace here.
bool stop_when_cutting(program_folder& pf, const std::string& rel) {
  if (std::system("strace -f -qq -o /dev/null true > /dev/null 2>&1") != 0) return false;
  pf.runner = "strace -f -qq -o /dev/null -P '" + pf.path(rel) +
              "' -e trace=ftruncate -e inject=ftruncate:signal=SIGKILL";
  return true;
}

void append_by_hand(const program_folder& pf, const std::string& rel, const std::string& text) {
  std::ofstream(pf.path(rel), std::ios::binary | std::ios::app) << text;
}

// 300 of the new words on one line.
std::string new_words_line() {
  std::vector<std::string> words = new_words();
  words.resize(300);
  return one_line(words);
}

// A long append (over 4 KB) that a full disk cut, the program stopped as it cut it
// back, then a record or a note added by hand: the next start keeps what was added,
// byte for byte, and takes out only what the append wrote.
TEST(WholeAppends, ARecordAddedAfterAStoppedLongAppendIsKeptByTheNextStart) {
  struct Case {
    const char* name;
    std::string first;   // the first runs: the file holds whole appends
    std::string file;    // appended to
    std::string typed;   // the run whose append is stopped
    long long room;      // bytes the full disk leaves for it
    std::string added;   // appended by hand after the stop
    std::string again;   // a later start
    std::string check;   // typed after it: finds what was added (or "")
    std::string found;   // in what that shows
  };
  const Case cases[] = {
      {"'44' into a dictionary", kEnglishFirstRunWithSets + "0\n", kEnDict, kAgain + "44\n" + new_words_line() + "\nb\n0\n",
       5'000, kHandRecord, kAgain, "45\n+2\n'handadded'\nb\n0\n", "--'handadded'"},
      {"'55+' into the shared portrait file", kEnglishFirstRun + "11\nppm\n1\n0\n55+\n05.03.1990 anna\nb\n0\n", kShared,
       kAgainNoDicts + "55+\n21.12.2012 bob\nb\n0\n", 5'000, "a note added by hand\n", kAgainNoDicts, "", ""},
      {"'66+' into the shared portrait file", kEnglishFirstRun + "11\nppm\n1\n0\n66+\n01.01.2000--02.01.2000\nb\n0\n",
       "", kAgainNoDicts + "66+\n01.01.2000--02.01.2000\nb\n0\n", 5'000, "a note added by hand\n", kAgainNoDicts, "", ""},
  };
  for (const Case& c : cases) {
    program_folder pf(MOLK_PLAIN_EXE);
    ASSERT_EQ(pf.run(c.first).exit_code, 0) << c.name;
    std::string file = c.file;
    if (file.empty()) {  // the range's file, named by the time of its run
      for (const auto& e : fs::directory_iterator(pf.path("molk-time-portraits")))
        if (e.path().filename().string().starts_with("RANGE")) file = "molk-time-portraits/" + e.path().filename().string();
      ASSERT_FALSE(file.empty()) << c.name;
    }
    const std::string before = pf.read(file);
    pf.env = "MOLK_FAKE_FILE_LIMIT=" + std::to_string(before.size() + static_cast<size_t>(c.room));
    ASSERT_TRUE(stop_when_cutting(pf, file)) << "strace cannot trace here (scripts/install-deps installs it)";
    ASSERT_NE(pf.run(c.typed).exit_code, 0) << c.name;
    pf.runner.clear();
    pf.env.clear();
    // The append went over 4 KB into the file, and its side record stands.
    ASSERT_EQ(pf.read(file).size(), before.size() + static_cast<size_t>(c.room)) << c.name;
    ASSERT_FALSE(hidden_in(pf, fs::path(file).parent_path().string()).empty()) << c.name;
    append_by_hand(pf, file, c.added);
    ASSERT_EQ(pf.run(c.again + "0\n").exit_code, 0) << c.name;
    EXPECT_TRUE(pf.read(file) == before + c.added) << c.name;
    if (!c.check.empty()) {
      const run_result r = pf.run(c.again + c.check);
      ASSERT_EQ(r.exit_code, 0) << c.name;
      const size_t query = r.out.find("> 'handadded'");
      ASSERT_NE(query, std::string::npos) << c.name << r.out;
      EXPECT_TRUE(has(r.out.substr(query), c.found)) << c.name << r.out;
    }
  }
}

// A short append cut inside its record by a full disk, the program stopped as it cut
// it back, then a record added by hand: the next start leaves no line that joins a
// piece of ours to another's record.
TEST(WholeAppends, ACutRecordOfOursNeverStaysGluedToAnotherLine) {
  program_folder pf(MOLK_PLAIN_EXE);
  ASSERT_EQ(pf.run(kEnglishFirstRunWithSets + "0\n").exit_code, 0);
  const std::string before = pf.read(kEnDict);
  pf.env = "MOLK_FAKE_FILE_LIMIT=" + std::to_string(before.size() + 6);  // "(i.3|s" of a record
  ASSERT_TRUE(stop_when_cutting(pf, kEnDict)) << "strace cannot trace here (scripts/install-deps installs it)";
  ASSERT_NE(pf.run(kAgain + "44\nzqglued\nb\n0\n").exit_code, 0);
  pf.runner.clear();
  pf.env.clear();
  ASSERT_EQ(pf.read(kEnDict).size(), before.size() + 6);
  append_by_hand(pf, kEnDict, kHandRecord);
  ASSERT_EQ(pf.run(kAgain + "0\n").exit_code, 0);
  // The hand record on a line of its own, as it was written, and nothing of ours.
  const std::string after = pf.read(kEnDict);
  EXPECT_TRUE(after == before + kHandRecord) << after.substr(before.size());
}

// The first write held back by strace while a record is added by hand; the disk then
// has room for a few bytes of the word only: the hand record stays, and the word is
// said to have failed, never to have been added.
TEST(WholeAppends, AFailedWriteKeepsTheRecordAddedBeforeItAndAddsNoWord) {
  program_folder pf(MOLK_PLAIN_EXE);
  ASSERT_EQ(pf.run(kEnglishFirstRunWithSets + "0\n").exit_code, 0);
  const std::string before = pf.read(kEnDict);
  pf.env = "MOLK_FAKE_FILE_LIMIT=" + std::to_string(before.size() + kHandRecord.size() + 5);
  ASSERT_TRUE(delay_when_writing(pf, kEnDict, 1500)) << kNoStrace;
  running_instance writer(pf, kAgain + "44\nzqgamma\n");
  // The side record appears right before the write, which strace holds.
  bool marked = false;
  for (int i = 0; i < 20'000 && !(marked = pf.exists("molk-dicts/.english-nouns.appending")); ++i) usleep(1000);
  ASSERT_TRUE(marked);
  append_by_hand(pf, kEnDict, kHandRecord);
  const run_result r = writer.finish("b\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_FALSE(has(r.out, "is added to dictionary")) << r.out;
  EXPECT_TRUE(has(unwrapped(r.out), unwrapped("> writing to dictionary '" + pf.path(kEnDict) + "' failed: File too large")))
      << r.out;
  EXPECT_TRUE(pf.read(kEnDict) == before + kHandRecord);
  EXPECT_FALSE(pf.exists("molk-dicts/.english-nouns.appending"));
}

// The side record of the file rel: beside it, "." + its name + ".appending".
std::string side_record_of(const std::string& rel) {
  const size_t slash = rel.rfind('/');
  return rel.substr(0, slash + 1) + "." + rel.substr(slash + 1) + ".appending";
}

// A stop at the first data write of a '44' append, then, a while later, the first of
// its records added by hand as the screen shows it: nothing tells those bytes from
// ours but the time, and the next start keeps them.
TEST(WholeAppends, HandBytesEqualToTheStartOfAStoppedAppendAreKept) {
  program_folder pf(MOLK_PLAIN_EXE);
  ASSERT_EQ(pf.run(kEnglishFirstRunWithSets + "0\n").exit_code, 0);
  const std::string before = pf.read(kEnDict);
  ASSERT_TRUE(stop_when_writing(pf, kEnDict, "KILL")) << kNoStrace;
  ASSERT_NE(pf.run(kAgain + "44\nzqalpha zqbeta\nb\n0\n").exit_code, 0);
  pf.runner.clear();
  ASSERT_EQ(pf.read(kEnDict), before);
  ASSERT_TRUE(pf.exists(side_record_of(kEnDict)));  // the stop came at the write
  usleep(1'500'000);  // later than our own write could follow its record
  const std::string hand = record_of("zqalpha", 2) + "\n";
  append_by_hand(pf, kEnDict, hand);
  ASSERT_EQ(pf.run(kAgain + "0\n").exit_code, 0);
  EXPECT_TRUE(pf.read(kEnDict) == before + hand) << pf.read(kEnDict).substr(before.size());
  EXPECT_TRUE(hidden_in(pf, "molk-dicts").empty());
}

// A write of ours cut short by a full disk (6 bytes at the old end of the English
// dictionary), another program's line after it, and the record of the short write as
// the program before this one wrote it: a file in state (b). The dictionary before.
const std::string kOursCut = "[zz.x/zz.y] zzzq\n", kOtherLine = "[by.other] line-of-another-program\n",
                  kLaterLine = "[by.other] written-after-molk-started\n";
std::string dictionary_in_state_b(program_folder& pf) {
  EXPECT_EQ(pf.run(kEnglishFirstRunWithSets + "0\n").exit_code, 0);
  const std::string before = pf.read(kEnDict);
  append_by_hand(pf, kEnDict, kOursCut.substr(0, 6) + kOtherLine);
  char note[64];
  std::snprintf(note, sizeof note, "%020zu %020d\n", before.size(), 6);
  pf.write(side_record_of(kEnDict), "molk append 3\n" + std::string(note) + std::to_string(before.size()) + " " +
                                        std::to_string(kOursCut.size()) + " 0\nenglish-nouns\n" + kOursCut);
  return before;
}

// The other program, holding the file open on held, writes its later line and lets
// go: the line follows the unsettled file, whose record stays.
void expect_later_line_kept_unsettled(const program_folder& pf, const std::string& before, int held) {
  ASSERT_EQ(write(held, kLaterLine.data(), kLaterLine.size()), static_cast<ssize_t>(kLaterLine.size()));
  close(held);
  EXPECT_TRUE(pf.read(kEnDict) == before + kOursCut.substr(0, 6) + kOtherLine + kLaterLine)
      << pf.read(kEnDict).substr(before.size());
  EXPECT_TRUE(pf.exists(side_record_of(kEnDict)));
}

// A write of ours cut short by a full disk, another program's line after it, and that
// program holding the file open (a shell's `exec 3>>`) across a start, a '44' and the
// exit: nothing is written anew or cut under it (the '44' says so and writes nothing),
// so the line it writes later stays. Once it lets go, the next start takes out our
// bytes alone.
TEST(WholeAppends, AFileAnotherProgramHoldsOpenKeepsWhatItWritesLater) {
  program_folder pf(MOLK_PLAIN_EXE);
  const std::string before = dictionary_in_state_b(pf);
  const int held = open(pf.path(kEnDict).c_str(), O_WRONLY | O_APPEND);
  ASSERT_GE(held, 0);
  const run_result r = pf.run(kAgain + "44\nzqheld\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_TRUE(has(unwrapped(r.out),
                  unwrapped("> file '" + pf.path(kEnDict) + "' is held open by another program; nothing was written")))
      << r.out;
  EXPECT_FALSE(has(r.out, "is added to dictionary")) << r.out;
  expect_later_line_kept_unsettled(pf, before, held);
  ASSERT_EQ(pf.run(kAgain + "0\n").exit_code, 0);
  EXPECT_TRUE(pf.read(kEnDict) == before + kOtherLine + kLaterLine) << pf.read(kEnDict).substr(before.size());
  EXPECT_TRUE(hidden_in(pf, "molk-dicts").empty());
}

// The same file in state (b), but the other program opens it for writing only once
// settling has written the new text beside it: the check before the rename finds it
// held, and settling leaves the file and its record as they were; the line that
// program writes after the start is kept, and a later start settles the file.
TEST(WholeAppends, AFileAnotherProgramOpensWhileSettlingWritesItAnewKeepsWhatItWritesLater) {
  program_folder pf(MOLK_PLAIN_EXE);
  const std::string before = dictionary_in_state_b(pf);
  const std::string path = pf.path(kEnDict);
  // The new text stands beside the file a while before the check.
  ASSERT_TRUE(delay_when_syncing(pf, 1500)) << kNoStrace;
  running_instance start(pf, kAgain + "0\n");
  const int held = open_once_a_new_file_stands_beside(path, 30);
  ASSERT_GE(held, 0) << "settling wrote no new text";
  const run_result r = start.finish("");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  expect_later_line_kept_unsettled(pf, before, held);
  EXPECT_TRUE(temporaries_beside(path).empty());
  pf.runner.clear();
  ASSERT_EQ(pf.run(kAgain + "0\n").exit_code, 0);
  EXPECT_TRUE(pf.read(kEnDict) == before + kOtherLine + kLaterLine) << pf.read(kEnDict).substr(before.size());
  EXPECT_TRUE(hidden_in(pf, "molk-dicts").empty());
}

// True once the side record of rel notes a write that fell short (waits at most seconds).
bool short_write_noted(const program_folder& pf, const std::string& rel, double seconds) {
  const std::string head = "molk append ";  // then the form's digit and a line end
  for (int i = 0; i < seconds * 1000; ++i) {
    const std::string record = pf.read(side_record_of(rel));
    if (record.size() > head.size() + 44 && record.compare(0, head.size(), head) == 0 &&
        record[head.size() + 23] != '-')
      return true;
    usleep(1000);
  }
  return false;
}

// A full disk cuts a write of ours short; while settling cuts it back (the cut held up
// by strace), another program appends a record: its append waits for the cut, and the
// record stays whole after it.
TEST(WholeAppends, ARecordAppendedWhileAFailedWriteIsCutBackIsKept) {
  program_folder pf(MOLK_PLAIN_EXE);
  ASSERT_EQ(pf.run(kEnglishFirstRunWithSets + "0\n").exit_code, 0);
  const std::string before = pf.read(kEnDict);
  pf.env = "MOLK_FAKE_FILE_LIMIT=" + std::to_string(before.size() + 28);
  ASSERT_TRUE(delay_when_cutting(pf, kEnDict, 1000)) << kNoStrace;
  running_instance writer(pf, kAgain + "44\nzqalpha zqbeta\n");
  ASSERT_TRUE(short_write_noted(pf, kEnDict, 20));
  usleep(300'000);
  const pid_t hand = fork();
  if (hand == 0) {
    const int fd = open(pf.path(kEnDict).c_str(), O_WRONLY | O_APPEND);
    _exit(fd >= 0 && write(fd, kHandRecord.data(), kHandRecord.size()) == static_cast<ssize_t>(kHandRecord.size()) ? 0
                                                                                                                 : 1);
  }
  const run_result r = writer.finish("b\n0\n");
  int status = 0;
  waitpid(hand, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_EQ(r.exit_code, 0) << r.out;
  // What a later failed write left while the hand append still held the file open is
  // settled by the next start.
  pf.runner.clear();
  pf.env.clear();
  ASSERT_EQ(pf.run(kAgain + "0\n").exit_code, 0);
  // The hand record, and whole records of ours that fitted before or after it.
  const std::string after = pf.read(kEnDict);
  ASSERT_EQ(after.compare(0, before.size(), before), 0);
  std::vector<std::string> lines;
  for (size_t at = before.size(); at < after.size();) {
    const size_t end = after.find('\n', at);
    ASSERT_NE(end, std::string::npos) << after.substr(before.size());
    lines.push_back(after.substr(at, end + 1 - at));
    at = end + 1;
  }
  EXPECT_EQ(std::count(lines.begin(), lines.end(), kHandRecord), 1) << after.substr(before.size());
  for (const std::string& line : lines)
    EXPECT_TRUE(line == kHandRecord || line == record_of("zqalpha", 2) + "\n" || line == record_of("zqbeta", 2) + "\n")
        << line;
  EXPECT_FALSE(pf.exists(side_record_of(kEnDict)));
}

// A '44' append cut short by a full disk, the program stopped (SIGKILL) as it was to
// note the short write: its side record notes none, and the bytes after the append's
// start are told ours by the times. A chmod, a chown or a new link of the dictionary a
// while later moves its change time and writes nothing: the next start still cuts our
// bytes, and only ours.
TEST(WholeAppends, ARightsOwnerOrLinkChangeAfterAStoppedAppendWritesNothingAndOurBytesAreCut) {
  struct Case {
    const char* name;
    std::function<int(const program_folder& pf, const std::string& path)> change;
  };
  const Case cases[] = {
      {"chmod", [](const program_folder&, const std::string& path) { return chmod(path.c_str(), 0600); }},
      {"chown", [](const program_folder&, const std::string& path) { return chown(path.c_str(), 65534, 65534); }},
      {"a link", [](const program_folder& pf, const std::string& path) {
         return link(path.c_str(), pf.path("english-nouns-link").c_str());
       }},
  };
  for (const Case& c : cases) {
    program_folder pf(MOLK_PLAIN_EXE);
    ASSERT_EQ(pf.run(kEnglishFirstRunWithSets + "0\n").exit_code, 0) << c.name;
    const std::string before = pf.read(kEnDict);
    pf.env = "MOLK_FAKE_FILE_LIMIT=" + std::to_string(before.size() + 10);
    ASSERT_TRUE(
        trace_calls(pf, {side_record_of(kEnDict)}, "-e trace=pwrite64 -e inject=pwrite64:error=EIO:signal=KILL"))
        << kNoStrace;
    ASSERT_NE(pf.run(kAgain + "44\nzqalpha zqbeta\nb\n0\n").exit_code, 0) << c.name;
    pf.runner.clear();
    pf.env.clear();
    ASSERT_EQ(size_of(pf, kEnDict), static_cast<long long>(before.size()) + 10) << c.name;
    ASSERT_TRUE(pf.exists(side_record_of(kEnDict))) << c.name;
    usleep(1'500'000);  // later than our own write could follow its record
    ASSERT_EQ(c.change(pf, pf.path(kEnDict)), 0) << c.name;
    ASSERT_EQ(pf.run(kAgain + "0\n").exit_code, 0) << c.name;
    EXPECT_TRUE(pf.read(kEnDict) == before) << c.name << ": " << pf.read(kEnDict).substr(before.size());
    EXPECT_TRUE(hidden_in(pf, "molk-dicts").empty()) << c.name;
  }
}

// A '44' append whose write falls short (a full disk), then completes once room is
// freed, the program stopped (SIGKILL) as it removes its side record: the note of the
// short write, kept up to date after every write call, tells every byte that went in,
// and the next start leaves no piece of a record, only whole ones.
TEST(WholeAppends, AShortWriteCompletedThenStoppedLeavesNoPieceOfARecord) {
  program_folder pf(MOLK_PLAIN_EXE);
  ASSERT_EQ(pf.run(kEnglishFirstRunWithSets + "0\n").exit_code, 0);
  const std::string before = pf.read(kEnDict);
  pf.env = "MOLK_FAKE_FILE_LIMIT=" + std::to_string(before.size() + 10);
  // Every write into the dictionary and its record held a while; the record's removal stops the program.
  ASSERT_TRUE(trace_calls(pf, {kEnDict, side_record_of(kEnDict)},
                          "-e trace=write,unlink,unlinkat -e inject=write:delay_enter=1500000 "
                          "-e inject=unlink,unlinkat:error=EIO:signal=KILL"))
      << kNoStrace;
  running_instance writer(pf, kAgain + "44\nzqalpha zqbeta zqgamma\n");
  const pid_t pid = program_running_in(pf, 20);
  ASSERT_GT(pid, 0);
  // The short write is noted; the next write call is held: room is freed meanwhile.
  ASSERT_TRUE(short_write_noted(pf, kEnDict, 60));
  rlimit cap{};
  ASSERT_EQ(prlimit(pid, RLIMIT_FSIZE, nullptr, &cap), 0);
  const rlimit room{cap.rlim_max, cap.rlim_max};
  ASSERT_EQ(prlimit(pid, RLIMIT_FSIZE, &room, nullptr), 0);
  const run_result r = writer.finish("b\n0\n");
  EXPECT_NE(r.exit_code, 0) << r.out;
  pf.runner.clear();
  pf.env.clear();
  const std::string stopped = pf.read(kEnDict);
  ASSERT_GT(stopped.size(), before.size() + 10) << "the write did not complete";
  ASSERT_TRUE(pf.exists(side_record_of(kEnDict)));
  ASSERT_EQ(pf.run(kAgain + "0\n").exit_code, 0);
  const std::string after = pf.read(kEnDict);
  EXPECT_TRUE(whole_lines_after(after, before, records_of({"zqalpha", "zqbeta", "zqgamma"})))
      << after.substr(before.size());
  EXPECT_TRUE(hidden_in(pf, "molk-dicts").empty());
}

// True when the process is held at a read at an offset (pread64) of the file at path:
// strace keeps it stopped at the call's entry.
bool reading_at(pid_t pid, const std::string& path) {
  std::ifstream call("/proc/" + std::to_string(pid) + "/syscall");
  long number = -1, fd = -1;
  std::string fd_text;
  if (!(call >> number >> fd_text) || number != SYS_pread64) return false;
  fd = std::stol(fd_text, nullptr, 16);
  std::error_code ec;
  return fs::read_symlink("/proc/" + std::to_string(pid) + "/fd/" + std::to_string(fd), ec) == path;
}

// A user who may write the dictionary but not take a lease on it (not its owner)
// settles a write that fell short by a cut made after one more look: a record another
// program appends after settling first read the file (held there by strace) is not
// cut with ours. The file is left with its record, and the next start takes out ours.
TEST(WholeAppends, ACutWithoutALeaseLeavesAFileThatGrewAfterItsLook) {
  program_folder pf(MOLK_PLAIN_EXE);
  ASSERT_EQ(pf.run(kEnglishFirstRunWithSets + "0\n").exit_code, 0);
  const std::string before = pf.read(kEnDict);
  ASSERT_TRUE(stopped_by_cap(pf, kAgain + "44\nzqalpha zqbeta\nb\n0\n", static_cast<long long>(before.size()) + 6));
  const std::string stopped = pf.read(kEnDict);
  ASSERT_EQ(stopped.size(), before.size() + 6);
  ASSERT_TRUE(pf.exists(side_record_of(kEnDict)));
  fs::permissions(pf.path(kEnDict), fs::perms::all & ~(fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec));
  fs::permissions(pf.path("molk-dicts"), fs::perms::all);
  ASSERT_TRUE(run_unprivileged(pf)) << "setpriv could not run the program as the user nobody";
  ASSERT_TRUE(delay_when_reading_at(pf, kEnDict, 1500)) << kNoStrace;
  running_instance start(pf, kAgain);
  const pid_t pid = program_running_in(pf, 20);
  ASSERT_GT(pid, 0);
  bool held = false;
  for (int i = 0; i < 20'000 && !(held = reading_at(pid, pf.path(kEnDict))); ++i) usleep(1000);
  ASSERT_TRUE(held);
  append_by_hand(pf, kEnDict, kHandRecord);
  ASSERT_EQ(start.finish("0\n").exit_code, 0);
  EXPECT_TRUE(pf.read(kEnDict) == stopped + kHandRecord) << pf.read(kEnDict).substr(before.size());
  EXPECT_TRUE(pf.exists(side_record_of(kEnDict)));
  pf.runner.clear();
  ASSERT_EQ(pf.run(kAgain + "0\n").exit_code, 0);
  EXPECT_TRUE(pf.read(kEnDict) == before + kHandRecord) << pf.read(kEnDict).substr(before.size());
  EXPECT_TRUE(hidden_in(pf, "molk-dicts").empty());
}

// Five new words on a full disk: the dictionary that failed them is named once.
TEST(WholeAppends, AFileThatFailsABlockOfWordsIsNamedOnce) {
  program_folder pf(MOLK_PLAIN_EXE);
  ASSERT_EQ(pf.run(kEnglishFirstRunWithSets + "0\n").exit_code, 0);
  const std::string before = pf.read(kEnDict);
  pf.env = "MOLK_FAKE_FILE_LIMIT=" + std::to_string(before.size() + 10);
  const run_result r = pf.run(kAgain + "44\nzqone zqtwo zqthree zqfour zqfive\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(count_of(unwrapped(r.out), unwrapped("> writing to dictionary '" + pf.path(kEnDict) + "' failed: File too large")),
            1u)
      << r.out;
  EXPECT_FALSE(has(r.out, "is added to dictionary")) << r.out;
  EXPECT_TRUE(pf.read(kEnDict) == before);
}

}  // namespace
