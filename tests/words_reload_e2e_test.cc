// Command '44' reads both dictionaries again for every typed line. Another program
// that cuts a dictionary, or rewrites it in place at the same length, while a line
// reads it: the line answers from the bytes it read, never from what an index made
// of the text before says (strace holds that read while the test changes the file).
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "e2e_util.h"

namespace {

namespace fs = std::filesystem;

const std::string kEnglishDict = "molk-dicts/english-nouns";
// 20 known English words: a line looks each up, and the 17th look-up of a text is
// where the command comes to index it.
const std::string kTwentyKnown =
    "ball service half lack class oxygen worker breath world problem voice school effect source operator crowd "
    "trip couple threat plot";

// The bytes of the line of text that holds the record of word ("(...)--'word'"), its
// line end left out; empty when there is none.
std::string line_of_word(const std::string& text, const std::string& word, size_t* at) {
  const size_t r = text.find(")--'" + word + "'\n");
  if (r == std::string::npos) return {};
  const size_t begin = text.rfind('\n', r) + 1, end = text.find('\n', r);
  *at = begin;
  return text.substr(begin, end - begin);
}

// True when the process is in a read of the file at path, or held by strace as it
// enters one.
bool reading(pid_t pid, const std::string& path) {
  std::ifstream call("/proc/" + std::to_string(pid) + "/syscall");
  long number = -1;
  std::string fd;
  if (!(call >> number >> fd) || number != SYS_read) return false;
  std::error_code ec;
  const fs::path file = fs::read_symlink("/proc/" + std::to_string(pid) + "/fd/" + std::to_string(std::stol(fd, nullptr, 16)), ec);
  return !ec && file == path;
}

// Waits until the system clock is past the file's last change by more than the
// file system's tick (and its own), so that a read from then on is not racy and the
// program vouches for the file by its identity.
void wait_past_the_last_change(const std::string& path) {
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  const auto changed = std::chrono::system_clock::time_point(std::chrono::seconds(st.st_ctim.tv_sec) +
                                                             std::chrono::nanoseconds(st.st_ctim.tv_nsec));
  while (std::chrono::system_clock::now() < changed + std::chrono::milliseconds(50))
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

// A session that types the 20 known words and then `second` in '44', with the
// read of the English dictionary by the second line held until change(text) has
// put its text in the file: its output, exit code and the file after it.
struct held_line {
  run_result r;
  std::string after;
};
held_line hold_the_second_line(program_folder& pf, const std::string& second,
                               const std::function<std::string(const std::string&)>& change) {
  held_line h;
  const std::string path = pf.path(kEnglishDict);
  const std::string log = pf.path(".reads");
  // The reads of the file up to the second line: those of a session that types the
  // first line only (the same start, the same first line, nothing written).
  const std::string first = "\n44\n" + kTwentyKnown + "\n";
  if (!trace_calls(pf, {}, "")) {
    ADD_FAILURE() << kNoStrace;
    return h;
  }
  pf.runner = "env ASAN_OPTIONS=detect_leaks=0 strace -f -qq -o '" + log + "' -P '" + path + "' -e trace=read";
  wait_past_the_last_change(path);
  const run_result counted = pf.run(first + "b\n0\n");
  EXPECT_EQ(counted.exit_code, 0) << counted.out;
  std::ifstream reads(log);
  int before = 0;
  for (std::string line; std::getline(reads, line);)
    if (line.find("read(") != std::string::npos) ++before;
  EXPECT_GT(before, 0);
  // The first read of the second line is held 3 seconds: the file changes meanwhile.
  pf.runner = "env ASAN_OPTIONS=detect_leaks=0 strace -f -qq -o /dev/null -P '" + path +
              "' -e trace=read -e inject=read:delay_enter=3000000:when=" + std::to_string(before + 1);
  const std::string text = pf.read(kEnglishDict);
  wait_past_the_last_change(path);
  running_instance session(pf, first + second + "\nb\n0\n");
  const pid_t pid = program_running_in(pf, 20);
  EXPECT_GT(pid, 0);
  // The first line's last word said: its reads are over, and the next read of the
  // file is the second line's.
  EXPECT_TRUE(session.wait_for("--'plot' is already in dictionary", 30));
  bool held = false;
  for (int i = 0; pid > 0 && i < 20'000 && !(held = reading(pid, path)); ++i) usleep(1000);
  EXPECT_TRUE(held) << "the second line never came to read the dictionary";
  // In place, as a program that opens the file and writes it over does.
  std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
  const std::string changed = change(text);
  f.write(changed.data(), static_cast<std::streamsize>(changed.size()));
  f.close();
  if (changed.size() < text.size()) fs::resize_file(path, changed.size());
  h.r = session.finish("");
  h.after = pf.read(kEnglishDict);
  return h;
}

// What the last notice of a word says of it: the text after the last "--'word' " up
// to its line end, as "is added to dictionary   ••• ∆" (the word's own line in the
// output, its key record alone, has no blank after it).
std::string said_last(const std::string& out, const std::string& word) {
  const std::string key = "--'" + word + "' ";
  const size_t at = out.rfind(key);
  if (at == std::string::npos) return {};
  const size_t from = at + key.size();
  std::string said = out.substr(from, out.find('\n', from) - from);
  while (!said.empty() && said.back() == ' ') said.pop_back();
  return said;
}

// The last bytes of a text, for a failure to show.
std::string tail_of(const std::string& text) { return text.substr(text.size() > 300 ? text.size() - 300 : 0); }

// Cut in the middle of a record after the stamp, while the line reads it: the word
// whose record went with the cut is added again, at the end of what is left.
TEST(WordsReload, ADictionaryCutWhileALineReadsItIsLookedUpAsCutAndTheWordGoneIsAddedAgain) {
  program_folder pf(MOLK_PLAIN_EXE);
  ASSERT_EQ(pf.run(kEnglishFirstRunWithSets + "0\n").exit_code, 0);
  const std::string text = pf.read(kEnglishDict);
  size_t plot_at = 0;
  const std::string plot = line_of_word(text, "plot", &plot_at);
  ASSERT_FALSE(plot.empty());
  // Past the stamp and one record, in the middle of the next.
  const size_t stamp_end = text.find("\n'=");
  ASSERT_NE(stamp_end, std::string::npos);
  const size_t cut = text.find('\n', text.find('\n', stamp_end + 1) + 1) + 6;
  ASSERT_LT(cut, plot_at);
  const held_line h = hold_the_second_line(pf, "plot", [&](const std::string& t) { return t.substr(0, cut); });
  EXPECT_EQ(h.r.exit_code, 0) << tail_of(h.r.out);
  EXPECT_FALSE(has(h.r.out, "terminate called")) << tail_of(h.r.out);
  EXPECT_EQ(said_last(h.r.out, "plot"), "is added to dictionary   ••• ∆") << tail_of(h.r.out);
  // The record goes on a line of its own after the cut.
  EXPECT_TRUE(h.after == text.substr(0, cut) + "\n" + plot + "\n") << tail_of(h.after);
}

// Rewritten in place at the same length while the line reads it: two records swap
// places (each word is still in the file, each at the other's place), or a line end
// before a record becomes a zero byte (look-ups end there: the record after it is
// not seen). The line answers by the text read: nothing is added that the file
// holds, and what lies past the zero byte is added again.
TEST(WordsReload, ADictionaryRewrittenAtItsLengthWhileALineReadsItIsLookedUpAsRewritten) {
  struct Case {
    const char* what;
    std::function<std::string(const std::string&)> change;
    const char* plot_said;  // what the line says of "plot"
    const char* trip_said;
    bool plot_added;
  };
  auto swapped = [](const std::string& t) {
    size_t plot_at = 0, trip_at = 0;
    const std::string plot = line_of_word(t, "plot", &plot_at), trip = line_of_word(t, "trip", &trip_at);
    EXPECT_EQ(plot.size(), trip.size());
    std::string s = t;
    s.replace(plot_at, plot.size(), trip);
    s.replace(trip_at, trip.size(), plot);
    return s;
  };
  auto zero_before_plot = [](const std::string& t) {
    size_t plot_at = 0;
    line_of_word(t, "plot", &plot_at);
    std::string s = t;
    s[plot_at - 1] = '\0';
    return s;
  };
  const Case cases[] = {
      {"two records swapped", swapped, "is already in dictionary", "is already in dictionary", false},
      {"a zero byte before a record", zero_before_plot, "is added to dictionary   ••• ∆", nullptr, true},
  };
  for (const Case& c : cases) {
    program_folder pf(MOLK_PLAIN_EXE);
    ASSERT_EQ(pf.run(kEnglishFirstRunWithSets + "0\n").exit_code, 0);
    const std::string text = pf.read(kEnglishDict);
    const std::string rewritten = c.change(text);
    ASSERT_EQ(rewritten.size(), text.size()) << c.what;
    const held_line h = hold_the_second_line(pf, c.trip_said ? "plot trip" : "plot", c.change);
    EXPECT_EQ(h.r.exit_code, 0) << c.what << ": " << tail_of(h.r.out);
    size_t at = 0;
    const std::string plot = line_of_word(text, "plot", &at);
    EXPECT_EQ(said_last(h.r.out, "plot"), c.plot_said) << c.what << ": " << tail_of(h.r.out);
    if (c.trip_said) {
      EXPECT_EQ(said_last(h.r.out, "trip"), c.trip_said) << c.what << ": " << tail_of(h.r.out);
    }
    EXPECT_TRUE(h.after == (c.plot_added ? rewritten + plot + "\n" : rewritten)) << c.what << ": " << tail_of(h.after);
  }
}

}  // namespace
