#include "words/word_recorder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/colors.h"
#include "base/config.h"
#include "base/held_calls_test_util.h"
#include "base/platform.h"
#include "base/stops.h"
#include "numerology/word_encyph.h"
#include "options/config_test_util.h"
#include "words/dict_files.h"
#include "base/config_test_util.h"

namespace {

word_encyph worked(const char* word) {
  word_encyph w{};
  std::strcpy(w.word, word);
  w.alphabet_number = 1;
  fill_one_word_encyph(&test_c0, &w);
  return w;
}

std::string record_of(const word_encyph& w) {
  return key_record_of(alphabet_by_number(1), w.subj_sign, w.obj_sign, w.word);
}

// The end of a word's notice: added to the dictionary, or found in it.
std::string added(const char* word) { return std::string("'") + word + "'" C_BLUE " добавлено в словарь"; }
std::string found(const char* word) { return std::string("'") + word + "'" C_GREEN " уже есть в словаре"; }

// Where each text stands in out, in the order given; npos for a missing one.
std::vector<size_t> places(const std::string& out, const std::vector<std::string>& texts) {
  std::vector<size_t> at;
  size_t from = 0;
  for (const std::string& t : texts) {
    const size_t p = out.find(t, from);
    at.push_back(p);
    if (p != std::string::npos) from = p + t.size();
  }
  return at;
}

TEST(WordRecorder, TwoInstancesOnOneDictionaryAppendEachNewWordOnceInTheOrderOfTheirWords) {
  config_sandbox sb;
  const std::string path = (sb.dir / "dict").string();
  const std::string start = "(я.1|в.1)--'цветы'\n";
  sb.write("dict", start);
  testing::internal::CaptureStdout();
  loaded_dict mine, theirs;
  ASSERT_EQ(upload_a_dictionary(&test_c0, mine, path, kDictBufSize), kUploadLoaded);
  ASSERT_EQ(upload_a_dictionary(&test_c0, theirs, path, kDictBufSize), kUploadLoaded);
  const word_encyph roza = worked("роза"), mak = worked("мак"), lilia = worked("лилия"), tsvety = worked("цветы");
  const alphabet_record* a = alphabet_by_number(1);
  std::string mine_out, theirs_out;
  {
    word_recorder me(&test_c0, {{&mine, path, a, false}});
    word_recorder other(&test_c0, {{&theirs, path, a, false}});
    // Both work the same words; this one's block is still waiting when the other's is written.
    me.record(0, roza);
    me.record(0, tsvety);
    me.record(0, mak);
    other.record(0, roza);
    other.record(0, mak);
    other.flush();
    theirs_out = testing::internal::GetCapturedStdout();
    testing::internal::CaptureStdout();
    me.record(0, lilia);
    me.flush();
    mine_out = testing::internal::GetCapturedStdout();
  }
  const std::string file = start + record_of(roza) + "\n" + record_of(mak) + "\n" + record_of(lilia) + "\n";
  EXPECT_EQ(sb.read("dict"), file);
  // What the other appended was read before the waiting words were checked.
  EXPECT_EQ(mine.text(), file);
  EXPECT_EQ(mine.file_length(), static_cast<long long>(file.size()));
  EXPECT_EQ(theirs.text(), start + record_of(roza) + "\n" + record_of(mak) + "\n");
  const std::vector<size_t> theirs_at = places(theirs_out, {added("роза"), added("мак")});
  for (size_t p : theirs_at) EXPECT_NE(p, std::string::npos) << theirs_out;
  const std::vector<size_t> mine_at =
      places(mine_out, {found("роза"), found("цветы"), found("мак"), added("лилия")});
  for (size_t p : mine_at) EXPECT_NE(p, std::string::npos) << mine_out;
  EXPECT_EQ(mine_out.find("добавлено"), mine_out.rfind("добавлено"));  // only "лилия" was added
}

// A block, with words said again recorded as known (as the stream does, by their
// key signs or by a notice made once), prints and writes what one recorder per word
// does: in both languages, and for a dictionary loaded in part, whose words are
// looked up only.
TEST(WordRecorder, NoticesOfABlockAreTheSameTextAsOneWordAtATime) {
  const std::string start = "(я.1|в.1)--'цветы'\n";
  const alphabet_record* a = alphabet_by_number(1);
  const std::vector<const char*> words = {"роза", "цветы", "мак", "роза", "лилия", "мак", "цветы", "роза"};
  auto compare = [&](config_sandbox& sb, bool fragment) {
    SCOPED_TRACE(fragment ? "a fragment" : "a whole dictionary");
    const std::string path = (sb.dir / "dict").string();
    std::string out[3], file[3];
    for (int block = 0; block < 3; ++block) {
      sb.write("dict", start);
      loaded_dict d;
      testing::internal::CaptureStdout();
      EXPECT_EQ(upload_a_dictionary(&test_c0, d, path, kDictBufSize), kUploadLoaded);
      testing::internal::GetCapturedStdout();
      testing::internal::CaptureStdout();
      if (block) {
        word_recorder r(&test_c0, {{&d, path, a, fragment}});
        std::map<std::string, bool> known;
        for (const char* w : words) {
          const word_encyph e = worked(w);
          if (known[w] && block == 2)
            r.record_known(r.known_notice(0, e.subj_sign, e.obj_sign, e.word));
          else if (known[w])
            r.record_known(0, e.subj_sign, e.obj_sign, e.word);
          else
            known[w] = r.record(0, e);
        }
        r.flush();
      } else {
        for (const char* w : words) {
          const word_encyph e = worked(w);
          dictionarist__add_one_word_to_dict(&test_c0, &e, a, d, path, fragment);
        }
      }
      out[block] = testing::internal::GetCapturedStdout();
      file[block] = sb.read("dict");
    }
    for (int block = 1; block < 3; ++block) {
      EXPECT_EQ(out[block], out[0]) << block;
      EXPECT_EQ(file[block], file[0]) << block;
    }
    if (fragment)
      EXPECT_EQ(file[0], start);
    else
      EXPECT_EQ(file[0], start + record_of(worked("роза")) + "\n" + record_of(worked("мак")) + "\n" +
                             record_of(worked("лилия")) + "\n");
  };
  for (bool fragment : {false, true}) {
    {
      config_sandbox sb;
      compare(sb, fragment);
    }
    english_sandbox sb;
    compare(sb, fragment);
  }
}

// A recorder that ends with words waiting (a stop unwinding the stream) writes none
// of them and shows nothing of what it gathered: its notices go out only with a
// block written.
TEST(WordRecorder, WordsStillWaitingWhenItEndsAreNeitherWrittenNorShown) {
  config_sandbox sb;
  const std::string path = (sb.dir / "dict").string();
  const std::string start = "(я.1|в.1)--'цветы'\n";
  sb.write("dict", start);
  testing::internal::CaptureStdout();
  loaded_dict d;
  ASSERT_EQ(upload_a_dictionary(&test_c0, d, path, kDictBufSize), kUploadLoaded);
  testing::internal::GetCapturedStdout();
  testing::internal::CaptureStdout();
  {
    word_recorder r(&test_c0, {{&d, path, alphabet_by_number(1), false}});
    r.record(0, worked("роза"));
    r.record(0, worked("цветы"));
  }
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(sb.read("dict"), start);
}

// Words given up at a stop are named, a line for the dictionary, as not written:
// those waiting when the block would be written (its flush takes the stop), and those
// waiting as a stop taken elsewhere unwinds the stream; none of them is written.
TEST(WordRecorder, WordsGivenUpAtAStopAreNamedAsNotWritten) {
  for (const bool by_flush : {true, false}) {
    config_sandbox sb;
    const std::string path = (sb.dir / "dict").string();
    const std::string start = "(я.1|в.1)--'цветы'\n";
    sb.write("dict", start);
    const pid_t pid = fork();
    if (pid == 0) {
      testing::internal::CaptureStdout();
      loaded_dict d;
      if (upload_a_dictionary(&test_c0, d, path, kDictBufSize) != kUploadLoaded) end_child(2);
      platform_catch_stops();
      {
        word_recorder r(&test_c0, {{&d, path, alphabet_by_number(1), false}});
        r.record(0, worked("роза"));
        r.record(0, worked("цветы"));
        r.record(0, worked("мак"));
        std::raise(SIGTERM);  // noted
        if (by_flush) {
          try {
            r.flush();
            end_child(3);
          } catch (const stop_asked&) {
          }
        }
      }
      const std::string out = testing::internal::GetCapturedStdout();
      const std::string line = "' не записано: роза мак";
      end_child(out.find("> остановка дольше не ждёт: в словарь '") != std::string::npos &&
                        out.find(line) != std::string::npos && out.find("добавлено") == std::string::npos
                    ? 0
                    : 4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << by_flush << " " << status;
    EXPECT_EQ(sb.read("dict"), start) << by_flush;
  }
}

}  // namespace
