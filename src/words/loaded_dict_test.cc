#include "words/loaded_dict.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "options/config_test_util.h"
#include "base/platform.h"
#include "base/shared_files.h"
#include "words/dict_files.h"
#include "base/config_test_util.h"

namespace {

std::vector<std::string> words_of(const loaded_dict& d, int s, int o) {
  std::vector<std::string> out;
  for (const key_word& w : d.key_words("i", "s", s, o)) out.emplace_back(d.text().substr(w.pos, w.len));
  return out;
}

// A dictionary text whose first record is "(i.s|s.o)--'rose'", followed by more
// than a screenful of other records, so that the two texts differ only far from
// their ends.
std::string text_with_rose_at(int s, int o) {
  std::string t = "(i." + std::to_string(s) + "|s." + std::to_string(o) + ")--'rose'\n";
  for (int i = 0; i < 20; ++i) t += "(i.9|s.9)--'w" + std::to_string(10 + i) + "'\n";
  return t;
}

// Waits out the file system's tick after a file's last change: a read from then on
// is not racy (shared_files.h).
void past_the_tick() { std::this_thread::sleep_for(std::chrono::milliseconds(30)); }

TEST(LoadedDict, AnotherTextOfTheSameLengthIsLookedUpAnew) {
  config_sandbox sb;
  const std::string before = text_with_rose_at(2, 3), after = text_with_rose_at(3, 2);
  ASSERT_EQ(before.size(), after.size());
  const std::string path = (sb.dir / "d").string();
  struct Case {
    const char* how;
    void (*put)(loaded_dict& d, const std::string& text, const std::string& path);
  } cases[] = {
      {"replace", [](loaded_dict& d, const std::string& text, const std::string&) { d.replace(text); }},
      {"load from the file rewritten",
       [](loaded_dict& d, const std::string& text, const std::string& path) {
         ASSERT_EQ(replace_whole_dictionary(path, text), 0);
         testing::internal::CaptureStdout();
         EXPECT_EQ(upload_a_dictionary(&test_c0, d, path, kDictBufSize), kUploadLoaded);
         testing::internal::GetCapturedStdout();
       }},
  };
  for (const Case& c : cases) {
    loaded_dict d;
    c.put(d, before, path);
    EXPECT_EQ(words_of(d, 2, 3), std::vector<std::string>{"rose"}) << c.how;
    EXPECT_TRUE(d.contains_record("(i.2|s.3)--'rose'")) << c.how;
    c.put(d, after, path);
    ASSERT_EQ(d.text(), after) << c.how;
    EXPECT_EQ(words_of(d, 3, 2), std::vector<std::string>{"rose"}) << c.how;
    EXPECT_TRUE(words_of(d, 2, 3).empty()) << c.how;
    EXPECT_TRUE(d.contains_record("(i.3|s.2)--'rose'")) << c.how;
    EXPECT_FALSE(d.contains_record("(i.2|s.3)--'rose'")) << c.how;
  }
}

TEST(LoadedDict, EveryChangeGivesANewGeneration) {
  loaded_dict a(64), b;
  std::set<uint64_t> seen{a.generation(), b.generation()};
  EXPECT_EQ(seen.size(), 2u);
  auto changed = [&](const loaded_dict& d) { return seen.insert(d.generation()).second; };
  a.replace("(i.1|s.1)--'a'\n");
  EXPECT_TRUE(changed(a));
  b.replace("(i.1|s.1)--'a'\n");  // the same text in another dictionary
  EXPECT_TRUE(changed(b));
  a.replace("(i.1|s.1)--'a'\n");  // the same text again
  EXPECT_TRUE(changed(a));
  a.append("(i.1|s.1)--'b'\n");
  EXPECT_TRUE(changed(a));
  a.load("(i.1|s.1)--'c'\n", platform_file_identity{}, 15);
  EXPECT_TRUE(changed(a));
  const uint64_t now = a.generation();
  a.append("");  // nothing appended: nothing changed
  EXPECT_EQ(a.generation(), now);
  EXPECT_FALSE(a.append(std::string(50, 'x')));  // refused whole
  EXPECT_EQ(a.generation(), now);
  EXPECT_EQ(a.text(), "(i.1|s.1)--'c'\n");
}

TEST(LoadedDict, AppendsBeyondTheCapacityAreRefusedWhole) {
  loaded_dict d(20);
  EXPECT_TRUE(d.append("(i.1|s.1)--'ab'\n"));  // 16 bytes
  EXPECT_FALSE(d.append("(i.1|s.1)--'c'\n"));
  EXPECT_TRUE(d.append("1234"));
  EXPECT_FALSE(d.append("5"));
  EXPECT_EQ(d.text(), "(i.1|s.1)--'ab'\n1234");
  EXPECT_FALSE(d.replace(std::string(21, 'x')));
  EXPECT_EQ(d.text(), "");
}

TEST(LoadedDict, LookUpsEndAtTheFirstZeroByteAlsoWhenItIsAppended) {
  using namespace std::string_literals;
  loaded_dict d;
  d.replace("(i.1|s.1)--'a'\n");
  EXPECT_TRUE(d.contains_record("(i.1|s.1)--'a'"));
  EXPECT_EQ(words_of(d, 1, 1), std::vector<std::string>{"a"});
  d.append("(i.1|s.1)--'b'\0(i.1|s.1)--'c'\n"s);
  d.append("(i.1|s.1)--'d'\n");
  EXPECT_TRUE(d.contains_record("(i.1|s.1)--'b'"));
  EXPECT_FALSE(d.contains_record("(i.1|s.1)--'c'"));
  EXPECT_FALSE(d.contains_record("(i.1|s.1)--'d'"));
  EXPECT_EQ(words_of(d, 1, 1), (std::vector<std::string>{"a", "b"}));
}

TEST(LoadedDict, TheFileItCameFromIsRecordedAtLoad) {
  config_sandbox sb;
  const std::string path = (sb.dir / "d").string();
  sb.write("d", "(i.1|s.1)--'a'\r\n");
  loaded_dict d;
  EXPECT_EQ(d.file().size, -1);
  testing::internal::CaptureStdout();
  ASSERT_EQ(upload_a_dictionary(&test_c0, d, path, kDictBufSize), kUploadLoaded);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(d.text(), "(i.1|s.1)--'a'\n");
  EXPECT_EQ(d.file().size, 16);
  EXPECT_EQ(d.file_length(), 16);
  EXPECT_NE(d.file().inode, 0u);
  EXPECT_EQ(d.file().mtime_ns, platform_file_mtime_ns(path));
  // The same file read again is the same file; a file written over is another.
  std::string bytes;
  platform_file_identity again;
  ASSERT_TRUE(platform_read_file_bytes(path, bytes, SIZE_MAX, &again));
  EXPECT_EQ(again, d.file());
  ASSERT_EQ(replace_whole_dictionary(path, "(i.1|s.1)--'b'\r\n"), 0);
  ASSERT_TRUE(platform_read_file_bytes(path, bytes, SIZE_MAX, &again));
  EXPECT_NE(again, d.file());
  // Appending keeps the identity of the load; a text from no file has none.
  d.append("(i.1|s.1)--'c'\n");
  EXPECT_EQ(d.file().size, 16);
  d.replace("(i.1|s.1)--'a'\n");
  EXPECT_EQ(d.file(), platform_file_identity{});
  EXPECT_EQ(d.file_length(), 0);
}

// Reads the file at path as the portrait dictionaries do: its bytes as read (a piece
// at a time, seen after each), the CRs dropped in the pass that marks the text.
long long read_as_is(const std::string& path, byte_buffer& text, platform_file_identity& file, dict_text_marks& marks,
                     const dict_piece_seen& seen = {}) {
  if (!platform_read_file_bytes(path, text, kDictBufSize, &file, seen)) return -1;
  const size_t cr = text.view().find('\r');
  marks = mark_dict_text(text);
  marks.as_read_to = std::min(cr, text.size());
  return file.size;
}

TEST(LoadedDict, ALoadReadsIntoTheMemoryOfTheOldTextAfterLettingItGo) {
  config_sandbox sb;
  const std::string path = (sb.dir / "d").string();
  std::string big;
  for (int i = 0; big.size() < 3'000'000; ++i) big += "(i.1|s.1)--'w" + std::to_string(i) + "'\n";
  sb.write("d", big);
  loaded_dict d;
  ASSERT_TRUE(
      d.load(dict_reading::as_read, [&](byte_buffer& text, platform_file_identity& file, dict_text_marks& marks, const dict_piece_seen&) {
        return read_as_is(path, text, file, marks);
      }));
  EXPECT_EQ(d.text(), big);
  const char* memory = d.text().data();
  // The file changed: the new text is read over the old one's bytes, which are no
  // text by then: the dictionary stands for no file while it reads.
  const std::string other = big.substr(0, big.size() - 100) + "(i.1|s.1)--'last'\n";
  sb.write("d", other);
  const uint64_t old_generation = d.generation();
  ASSERT_TRUE(
      d.load(dict_reading::as_read, [&](byte_buffer& text, platform_file_identity& file, dict_text_marks& marks, const dict_piece_seen&) {
        EXPECT_EQ(text.size(), big.size());  // room to read over, not filled again
        EXPECT_EQ(d.file().size, -1);
        EXPECT_NE(d.generation(), old_generation);
        return read_as_is(path, text, file, marks);
      }));
  EXPECT_EQ(d.text(), other);
  EXPECT_EQ(d.text().data(), memory);
  EXPECT_EQ(words_of(d, 1, 1).back(), "last");
  // Nothing read: empty, from no file, its memory given back.
  EXPECT_FALSE(d.load(dict_reading::as_read, [](byte_buffer& text, platform_file_identity&, dict_text_marks&, const dict_piece_seen&) {
    text.append("part");
    return -1LL;
  }));
  EXPECT_EQ(d.text(), "");
  EXPECT_LT(d.memory(), 1000u);
  EXPECT_EQ(d.file().size, -1);
  // A much smaller text does not keep the memory of a large one.
  ASSERT_TRUE(
      d.load(dict_reading::as_read, [&](byte_buffer& text, platform_file_identity& file, dict_text_marks& marks, const dict_piece_seen&) {
        return read_as_is(path, text, file, marks);
      }));
  sb.write("d", "(i.1|s.1)--'a'\n");
  ASSERT_TRUE(
      d.load(dict_reading::as_read, [&](byte_buffer& text, platform_file_identity& file, dict_text_marks& marks, const dict_piece_seen&) {
        return read_as_is(path, text, file, marks);
      }));
  EXPECT_EQ(d.text(), "(i.1|s.1)--'a'\n");
  EXPECT_LT(d.memory(), 1u << 20);
}

TEST(LoadedDict, ItStandsForItsFileUntilTheFileOrTheTextChanges) {
  config_sandbox sb;
  const std::string path = (sb.dir / "d").string();
  sb.write("d", "(i.1|s.1)--'a'\n");
  loaded_dict d;
  auto load = [&](dict_reading how) {
    return d.load(how, [&](byte_buffer& text, platform_file_identity& file, dict_text_marks& marks, const dict_piece_seen&) {
      return read_as_is(path, text, file, marks);
    });
  };
  EXPECT_FALSE(d.stands_for(platform_file_identity_of(path), dict_reading::as_read));
  past_the_tick();  // read within the tick of its last change, it would stand for nothing
  ASSERT_TRUE(load(dict_reading::as_read));
  const uint64_t generation = d.generation();
  EXPECT_TRUE(d.stands_for(platform_file_identity_of(path), dict_reading::as_read));
  // Read another way, the same file makes another text.
  EXPECT_FALSE(d.stands_for(platform_file_identity_of(path), dict_reading::tidied));
  EXPECT_EQ(d.generation(), generation);
  // Appended to, in the file or in the text only.
  ASSERT_TRUE(platform_append_file(path, "(i.1|s.1)--'b'\n"));
  EXPECT_FALSE(d.stands_for(platform_file_identity_of(path), dict_reading::as_read));
  past_the_tick();
  ASSERT_TRUE(load(dict_reading::as_read));
  EXPECT_TRUE(d.stands_for(platform_file_identity_of(path), dict_reading::as_read));
  d.append("(i.1|s.1)--'c'\n");
  EXPECT_FALSE(d.stands_for(platform_file_identity_of(path), dict_reading::as_read));
  // Written over, put in place of by rename, gone.
  ASSERT_TRUE(load(dict_reading::as_read));
  ASSERT_EQ(replace_whole_dictionary(path, "(i.1|s.1)--'d'\n"), 0);
  EXPECT_FALSE(d.stands_for(platform_file_identity_of(path), dict_reading::as_read));
  ASSERT_TRUE(load(dict_reading::as_read));
  std::filesystem::remove(path);
  EXPECT_FALSE(d.stands_for(platform_file_identity_of(path), dict_reading::as_read));
  // A text put in place stands for no file.
  d.replace("(i.1|s.1)--'d'\n");
  EXPECT_FALSE(d.stands_for(platform_file_identity{}, dict_reading::none));
}

// A dictionary text of n records "(i.1|s.1)--'wK'".
std::string records_text(int n) {
  std::string t;
  for (int i = 0; i < n; ++i) t += "(i.1|s.1)--'w" + std::to_string(i) + "'\n";
  return t;
}

// The file's times ten minutes ahead: every read of it falls within the tick of its
// last change (a change in that tick may leave its identity as it was), however
// slowly the test runs.
void racy(const std::string& path) {
  std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() + std::chrono::minutes(10));
}
// The file's times in the past, and the clock past the tick of its last change (the
// change of its times itself, by its change time): no read of it from now on is racy.
void settled(const std::string& path) {
  std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - std::chrono::minutes(10));
  const long long changed = platform_file_identity_of(path).ctime_ns;
  auto clock_ns = [] {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
  };
  while (clock_ns() < changed + 30'000'000LL) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

// Looks up records often enough for the text to be indexed (a small text whole, in
// one slice; a large one in part).
void look_up_often(const loaded_dict& d) {
  for (int i = 0; i < 12; ++i) d.contains_record("(i.9|s.9)--'none'");
}

TEST(LoadedDict, AReloadReadsTheFileEveryTimeAndKeepsWhatItStillHolds) {
  config_sandbox sb;
  const std::string path = (sb.dir / "d").string();
  sb.write("d", records_text(1000));
  settled(path);
  loaded_dict d;
  auto read_path = [&](byte_buffer& text, platform_file_identity& file, dict_text_marks& marks,
                       const dict_piece_seen& seen) { return read_as_is(path, text, file, marks, seen); };
  auto file_now = [&] { return platform_file_identity_of(path); };
  auto reload = [&] { return d.reload(dict_reading::as_read, file_now, read_path); };
  EXPECT_EQ(reload(), dict_reload::anew);
  EXPECT_TRUE(d.contains_record("(i.1|s.1)--'w7'"));
  // Unchanged: read again over the text held, which keeps everything made from it.
  const char* memory = d.text().data();
  const uint64_t generation = d.generation();
  platform_read_count before = platform_reads();
  EXPECT_EQ(reload(), dict_reload::kept);
  EXPECT_GE(platform_reads().bytes, before.bytes + records_text(1000).size());
  EXPECT_EQ(d.text().data(), memory);
  EXPECT_EQ(d.generation(), generation);
  EXPECT_EQ(d.text(), records_text(1000));
  // Appended to by another program: read again over the text held (given more
  // memory, its bytes kept, where it has no room for the file), compared with it as
  // it comes; the text kept, and the rest taken in.
  ASSERT_TRUE(platform_append_file(path, "(i.1|s.1)--'added'\n"));
  EXPECT_EQ(reload(), dict_reload::extended);
  EXPECT_NE(d.generation(), generation);
  memory = d.text().data();
  EXPECT_EQ(d.text(), records_text(1000) + "(i.1|s.1)--'added'\n");
  EXPECT_TRUE(d.contains_record("(i.1|s.1)--'added'"));
  EXPECT_TRUE(d.contains_record("(i.1|s.1)--'w7'"));
  // Appended to in the text as in the file (the words this instance adds): read
  // again to see that the file holds what the text holds, which stays.
  ASSERT_TRUE(platform_append_file(path, "(i.1|s.1)--'ours'\n"));
  d.append("(i.1|s.1)--'ours'\n");
  const uint64_t appended = d.generation();
  EXPECT_EQ(reload(), dict_reload::extended);
  EXPECT_EQ(d.generation(), appended);
  EXPECT_EQ(d.text().data(), memory);
  // Its times moved: compared, the same bytes; then vouched for by its identity.
  settled(path);
  EXPECT_EQ(reload(), dict_reload::extended);
  EXPECT_EQ(d.generation(), appended);
  EXPECT_EQ(reload(), dict_reload::kept);
  // Rewritten in place to the same length, or put in place of by another file: read anew.
  const std::string rewritten = records_text(1000) + "(i.1|s.1)--'added'\n(i.1|s.1)--'ourz'\n";
  sb.write("d", rewritten);
  EXPECT_EQ(reload(), dict_reload::anew);
  EXPECT_EQ(d.text(), rewritten);
  EXPECT_TRUE(d.contains_record("(i.1|s.1)--'ourz'"));
  EXPECT_FALSE(d.contains_record("(i.1|s.1)--'ours'"));
  ASSERT_EQ(replace_whole_dictionary(path, "(i.1|s.1)--'other'\n"), 0);
  EXPECT_EQ(reload(), dict_reload::anew);
  EXPECT_EQ(d.text(), "(i.1|s.1)--'other'\n");
  EXPECT_FALSE(d.contains_record("(i.1|s.1)--'w7'"));
  // Read within the tick of its last change: not vouched for by its identity, which
  // may stay the same through a change; compared every time, until a read falls
  // after the tick.
  racy(path);
  EXPECT_EQ(reload(), dict_reload::extended);
  EXPECT_FALSE(d.stands_for(file_now(), dict_reading::as_read));
  before = platform_reads();
  EXPECT_EQ(reload(), dict_reload::extended);
  EXPECT_GT(platform_reads().bytes, before.bytes);
  settled(path);
  EXPECT_EQ(reload(), dict_reload::extended);
  EXPECT_EQ(reload(), dict_reload::kept);
  EXPECT_EQ(d.text(), "(i.1|s.1)--'other'\n");
  // Read another way, or no way named: read anew, whatever the file.
  EXPECT_EQ(d.reload(dict_reading::tidied, file_now, read_path), dict_reload::anew);
  EXPECT_EQ(d.reload(dict_reading::none, file_now, read_path), dict_reload::anew);
  EXPECT_EQ(d.reload(dict_reading::none, file_now, read_path), dict_reload::anew);
  EXPECT_EQ(d.text(), "(i.1|s.1)--'other'\n");
  // Gone: nothing read, the dictionary empty.
  EXPECT_EQ(d.reload(dict_reading::as_read, file_now, read_path), dict_reload::anew);
  std::filesystem::remove(path);
  EXPECT_EQ(reload(), dict_reload::failed);
  EXPECT_EQ(d.text(), "");
  EXPECT_EQ(d.file().size, -1);
  // An empty file read, then written: nothing held to keep.
  sb.write("d", "");
  EXPECT_EQ(reload(), dict_reload::anew);
  EXPECT_EQ(d.text(), "");
  sb.write("d", records_text(10));
  EXPECT_EQ(reload(), dict_reload::anew);
  EXPECT_EQ(d.text(), records_text(10));
  // A file grown past what the dictionary may hold: nothing kept.
  loaded_dict small(64);
  sb.write("d", records_text(1));
  auto reload_small = [&] { return small.reload(dict_reading::as_read, file_now, read_path); };
  EXPECT_EQ(reload_small(), dict_reload::anew);
  sb.write("d", records_text(10));
  EXPECT_EQ(reload_small(), dict_reload::failed);
  EXPECT_EQ(small.text(), "");
  EXPECT_EQ(small.file().size, -1);
  EXPECT_EQ(reload_small(), dict_reload::failed);
}

// Another program acts on the file between the look at its identity and the read,
// or while it is read: the identity the last read left would vouch for the text
// held, but the file did not stand still, or was not read whole. The indexes are
// made anew of the text read, and every look-up answers from it: none reads past it.
TEST(LoadedDict, AReloadKeepsItsIndexesOnlyWhenTheFileStoodStillWhileItWasRead) {
  const std::string text = records_text(1000);
  struct Case {
    const char* what;
    std::function<void(const std::string& path)> before_read, after_read;
    long long short_by;     // the reader says it read this many bytes fewer than the file holds
    std::string text_read;  // the text the reload holds
  };
  auto cut = [](const std::string& path) { std::filesystem::resize_file(path, 100); };
  const Case cases[] = {
      {"cut before the read", cut, {}, 0, text.substr(0, 100)},
      {"appended to before the read",
       [](const std::string& path) { ASSERT_TRUE(platform_append_file(path, "(i.1|s.1)--'between'\n")); },
       {}, 0, text + "(i.1|s.1)--'between'\n"},
      {"rewritten at its length before the read",
       [&](const std::string& path) {
         std::ofstream(path, std::ios::binary) << "(i.1|s.1)--'x7'\n" + text.substr(15);
       },
       {}, 0, "(i.1|s.1)--'x7'\n" + text.substr(15)},
      {"appended to once read", {},
       [](const std::string& path) { ASSERT_TRUE(platform_append_file(path, "(i.1|s.1)--'after'\n")); }, 0, text},
      {"read short of its length", {}, {}, 1, text},
  };
  for (const Case& c : cases) {
    config_sandbox sb;
    const std::string path = (sb.dir / "d").string();
    sb.write("d", text);
    settled(path);
    loaded_dict d;
    bool act = false;
    auto reload = [&] {
      return d.reload(
          dict_reading::as_read, [&] { return platform_file_identity_of(path); },
          [&](byte_buffer& t, platform_file_identity& file, dict_text_marks& marks, const dict_piece_seen& seen) {
            if (act && c.before_read) c.before_read(path);
            const long long length = read_as_is(path, t, file, marks, seen);
            if (act && c.after_read) c.after_read(path);
            return act ? length - c.short_by : length;
          });
    };
    ASSERT_EQ(reload(), dict_reload::anew) << c.what;
    ASSERT_TRUE(d.contains_record("(i.1|s.1)--'w999'")) << c.what;
    look_up_often(d);
    act = true;
    EXPECT_EQ(reload(), dict_reload::anew) << c.what;
    EXPECT_EQ(d.text(), c.text_read) << c.what;
    for (const char* word : {"w7", "x7", "w999", "between", "after"}) {
      const std::string record = std::string("(i.1|s.1)--'") + word + "'";
      EXPECT_EQ(d.contains_record(record), c.text_read.find(record) != std::string::npos) << c.what << ": " << word;
    }
  }
}

// A text read again that begins with the text held takes in what follows it as an
// append does: a zero byte there ends what look-ups see, a stamp there is the text's,
// and the generation other caches go by moves.
TEST(LoadedDict, AReloadThatKeepsTheTextHeldTakesInWhatFollowsIt) {
  using namespace std::string_literals;
  const std::string stamp = dictionarist__dict_header(1, alphabet_by_number(2), 2);
  struct Case {
    const char* what;
    std::string more;                                 // what another program appends
    std::vector<std::pair<std::string, bool>> found;  // records looked up, and whether they are seen
    int stamp;
  };
  const Case cases[] = {
      {"a record", "(i.1|s.1)--'b'\n", {{"(i.1|s.1)--'b'", true}}, 0},
      {"a zero byte between two records", "(i.1|s.1)--'b'\n\0(i.1|s.1)--'c'\n"s,
       {{"(i.1|s.1)--'b'", true}, {"(i.1|s.1)--'c'", false}}, 0},
      {"a stamp", stamp, {}, 2},
  };
  for (const Case& c : cases) {
    config_sandbox sb;
    const std::string path = (sb.dir / "d").string();
    sb.write("d", records_text(100));
    settled(path);
    loaded_dict d;
    auto reload = [&] {
      return d.reload(
          dict_reading::as_read, [&] { return platform_file_identity_of(path); },
          [&](byte_buffer& text, platform_file_identity& file, dict_text_marks& marks, const dict_piece_seen& seen) {
            return read_as_is(path, text, file, marks, seen);
          });
    };
    ASSERT_EQ(reload(), dict_reload::anew) << c.what;
    ASSERT_TRUE(d.contains_record("(i.1|s.1)--'w7'")) << c.what;
    ASSERT_EQ(d.stamp_alphabet(), 0) << c.what;
    const uint64_t generation = d.generation();
    ASSERT_TRUE(platform_append_file(path, c.more)) << c.what;
    racy(path);
    EXPECT_EQ(reload(), dict_reload::extended) << c.what;
    EXPECT_NE(d.generation(), generation) << c.what;
    for (const auto& [record, seen] : c.found) EXPECT_EQ(d.contains_record(record), seen) << c.what << ": " << record;
    EXPECT_EQ(d.stamp_alphabet(), c.stamp) << c.what;
    EXPECT_TRUE(d.contains_record("(i.1|s.1)--'w7'")) << c.what;
  }
}

// Reads the file at path into the memory of text a piece at a time, as a reader of
// the file layer does, the pieces of the given sizes (the last one repeated): each
// piece is put after the one before and then seen. Before the read, the reader may
// move the text to other memory (to_other_memory), and at the piece `again` (from
// 1) it tells the bytes read from the start once more.
struct piece_reader {
  std::string path;
  std::vector<size_t> pieces;
  bool to_other_memory = false;
  bool grow_unseen = false;  // memory grown, its bytes kept, no piece told
  size_t again = 0;
  long long operator()(byte_buffer& text, platform_file_identity& file, dict_text_marks& marks,
                       const dict_piece_seen& seen) const {
    std::string bytes;
    if (!platform_read_file_bytes(path, bytes, SIZE_MAX, &file)) return -1;
    if (to_other_memory) text.reserve_discarding(text.capacity() + (size_t{4} << 20));
    if (grow_unseen) text.reserve(text.capacity() + (size_t{4} << 20));
    text.reserve(bytes.size() + 1);
    size_t len = 0;
    for (size_t k = 0; len < bytes.size(); ++k) {
      const size_t n = std::min(pieces[std::min(k, pieces.size() - 1)], bytes.size() - len);
      std::memcpy(text.data() + len, bytes.data() + len, n);
      len += n;
      text.set_size(len);
      if (grow_unseen || !seen) continue;
      if (k + 1 == again) seen(std::string_view(text.data(), n / 2));
      seen(text.view());
    }
    marks.as_read_to = len;
    return static_cast<long long>(len);
  }
};

// A file that is not vouched for by its identity is read over the text held and
// compared with it piece by piece as it comes, the old bytes a piece may land on kept
// aside just before: the text held is kept only where every byte of it came back.
TEST(LoadedDict, AReloadComparesTheTextReadWithTheTextHeldPieceByPiece) {
  const std::string text = records_text(150'000);  // more than the bytes kept aside at a time
  ASSERT_GT(text.size(), size_t{2} << 20);
  const std::string more = "(i.1|s.1)--'added'\n";
  std::string changed_late = text + more;
  changed_late[text.size() - 5] = 'x';
  const std::vector<size_t> small = {64 << 10};
  // The held text's last line end made part of a longer line, read in pieces of which
  // one ends right before that byte: every byte held came back but the last.
  const std::string last_changed = text.substr(0, text.size() - 1) + "x" + more;
  const size_t to_last = (text.size() - 1) % small[0];
  const std::vector<size_t> up_to_last = {to_last == 0 ? small[0] : to_last, small[0]};
  struct Case {
    const char* what;
    std::string file;  // what the file holds at the reload
    piece_reader reader;
    dict_reload expected;
  };
  const Case cases[] = {
      {"appended to, read in pieces", text + more, {"", small}, dict_reload::extended},
      {"appended to, read in pieces of every size", text + more, {"", {1, 7, 4096, 100'000, 999'999, 64 << 10}},
       dict_reload::extended},
      {"the same bytes, its times moved", text, {"", small}, dict_reload::extended},
      {"one byte changed far into the text", changed_late, {"", small}, dict_reload::anew},
      {"its last line end made part of a longer line", last_changed, {"", up_to_last}, dict_reload::anew},
      {"cut", text.substr(0, text.size() / 2), {"", small}, dict_reload::anew},
      {"a piece longer than the bytes kept aside", text + more, {"", {size_t{2} << 20}}, dict_reload::anew},
      {"read into other memory", text + more, {"", small, true}, dict_reload::anew},
      {"its memory grown, no piece told", text + more, {"", small, false, true}, dict_reload::anew},
      {"read from the start again", text + more, {"", small, false, false, 3}, dict_reload::anew},
      {"grown past the memory held", text + std::string(size_t{3} << 20, '\n'), {"", small},
       dict_reload::extended},
  };
  for (const Case& c : cases) {
    config_sandbox sb;
    const std::string path = (sb.dir / "d").string();
    sb.write("d", text);
    settled(path);
    loaded_dict d;
    piece_reader reader = c.reader;
    reader.path = path;
    auto file_now = [&] { return platform_file_identity_of(path); };
    ASSERT_EQ(d.reload(dict_reading::as_read, file_now, reader), dict_reload::anew) << c.what;
    ASSERT_TRUE(d.contains_record("(i.1|s.1)--'w149999'")) << c.what;
    look_up_often(d);
    const char* memory = d.text().data();
    const size_t held_memory = d.memory();
    sb.write("d", c.file);
    racy(path);
    EXPECT_EQ(d.reload(dict_reading::as_read, file_now, reader), c.expected) << c.what;
    EXPECT_EQ(d.text(), c.file) << c.what;
    // Read over the text held where it had room for the file (and the reader did not move it).
    if (c.file.size() + 2 <= held_memory && !reader.to_other_memory && !reader.grow_unseen) {
      EXPECT_EQ(d.text().data(), memory) << c.what;
    }
    for (const char* word : {"w7", "w149999", "added", "w75000"}) {
      const std::string record = std::string("(i.1|s.1)--'") + word + "'";
      EXPECT_EQ(d.contains_record(record), c.file.find(record) != std::string::npos) << c.what << ": " << word;
    }
  }
}

// The dictionaries of '44' are read as the loader takes them (the end tidied to one
// line end, the CRs before line ends dropped): a file whose last record has no line
// end is held with one, and read again unchanged it is kept; a CR is no byte as
// read to be compared, so such a text is read anew.
TEST(LoadedDict, ADictionaryOf44ReadAgainKeepsWhatTheLoaderMadeOfItsBytes) {
  config_sandbox sb;
  const std::string path = (sb.dir / "d").string();
  loaded_dict d;
  auto reload = [&](dict_reload* how) {
    testing::internal::CaptureStdout();
    const int r = reload_a_dictionary(&test_c0, d, path, kDictBufSize, how);
    testing::internal::GetCapturedStdout();
    return r;
  };
  struct Case {
    const char* what;
    std::string file, then;  // the file at the first read and at the second
    dict_reload expected;
  };
  const std::string records = records_text(100);
  const std::string last = records + "(i.1|s.1)--'last'";
  const Case cases[] = {
      {"no line end at its end, read again", last, last, dict_reload::extended},
      {"no line end at its end, then a record appended", last, last + "\n(i.1|s.1)--'next'\n", dict_reload::extended},
      {"no line end at its end, then bytes after it", last, last + "x\n", dict_reload::anew},
      {"line ends after its end, read again", records + "\n\n", records + "\n\n", dict_reload::extended},
      {"a CR before a line end, read again", "(i.1|s.1)--'a'\r\n" + records, "(i.1|s.1)--'a'\r\n" + records,
       dict_reload::anew},
      {"a CR alone, read again", "(i.1|s.1)--'a'\r" + records, "(i.1|s.1)--'a'\r" + records, dict_reload::anew},
  };
  for (const Case& c : cases) {
    sb.write("d", c.file);
    settled(path);
    dict_reload how = dict_reload::failed;
    ASSERT_EQ(reload(&how), kUploadLoaded) << c.what;
    EXPECT_EQ(how, dict_reload::anew) << c.what;
    look_up_often(d);
    sb.write("d", c.then);
    racy(path);
    ASSERT_EQ(reload(&how), kUploadLoaded) << c.what;
    EXPECT_EQ(how, c.expected) << c.what;
    std::string expected = c.then;
    for (size_t at; (at = expected.find("\r\n")) != std::string::npos;) expected.erase(at, 1);
    while (expected.back() == '\n') expected.pop_back();
    expected += '\n';
    EXPECT_EQ(d.text(), expected) << c.what;
    for (const char* word : {"w99", "last", "next", "lastx"}) {
      const std::string record = std::string("(i.1|s.1)--'") + word + "'";
      EXPECT_EQ(d.contains_record(record), expected.find(record) != std::string::npos) << c.what << ": " << word;
    }
    d.replace("");
  }
  // Gone when it is to be read again: nothing read, the dictionary empty.
  sb.write("d", records);
  ASSERT_EQ(reload(nullptr), kUploadLoaded);
  std::filesystem::remove(path);
  dict_reload how = dict_reload::kept;
  EXPECT_EQ(reload(&how), kUploadNoFile);
  EXPECT_EQ(how, dict_reload::failed);
  EXPECT_EQ(d.text(), "");
}

// A text whose CRs before line ends take it to the limit as read is read again as
// text, which holds more of the file within the limit: read again or loaded, the
// same text and the same result.
TEST(LoadedDict, ADictionaryOf44WithCRsAtTheLimitIsReadAsTheLoaderReadsIt) {
  config_sandbox sb;
  const std::string path = (sb.dir / "d").string();
  constexpr size_t kLimit = 1000;
  std::string crlf, text;
  for (int i = 0; crlf.size() < kLimit + 40; ++i) {
    const std::string record = "(i.1|s.1)--'w" + std::to_string(i) + "'";
    if (text.size() + record.size() + 1 >= kLimit - 2) break;
    crlf += record + "\r\n";
    text += record + "\n";
  }
  ASSERT_GE(crlf.size(), kLimit - 2);
  ASSERT_LT(text.size(), kLimit - 2);
  const std::string over = crlf + "(i.1|s.1)--'over'\r\n(i.1|s.1)--'more'\r\n";
  for (const std::string& file : {crlf, over}) {
    loaded_dict reloaded, loaded;
    // Read again after another text, compared as its bytes come (within the tick of its change).
    sb.write("d", "(i.1|s.1)--'before'\n");
    testing::internal::CaptureStdout();
    ASSERT_EQ(reload_a_dictionary(&test_c0, reloaded, path, kLimit), kUploadLoaded);
    testing::internal::GetCapturedStdout();
    sb.write("d", file);
    racy(path);
    dict_reload how = dict_reload::failed;
    testing::internal::CaptureStdout();
    const int r = reload_a_dictionary(&test_c0, reloaded, path, kLimit, &how);
    const std::string said = testing::internal::GetCapturedStdout();
    testing::internal::CaptureStdout();
    EXPECT_EQ(upload_a_dictionary(&test_c0, loaded, path, kLimit), r);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), said);
    EXPECT_EQ(r, file == crlf ? kUploadLoaded : kUploadTooLarge);
    EXPECT_EQ(how, dict_reload::anew);
    EXPECT_EQ(reloaded.text(), loaded.text());
    EXPECT_EQ(reloaded.text(), text);
  }
}

// A text read and marked in one pass tells its stamp by the anchors found; one with
// more anchors than the pass keeps is searched whole.
TEST(LoadedDict, ALoadedTextTellsTheStampItHolds) {
  config_sandbox sb;
  const std::string path = (sb.dir / "d").string();
  const std::string en = dictionarist__dict_header(1, alphabet_by_number(2), 2);
  std::string many;
  for (size_t i = 0; i <= kMostStampAnchors; ++i) many += ": --- x\n";
  const std::string ru = dictionarist__dict_header(0, alphabet_by_number(1), 1);
  struct Case {
    std::string text;
    int alphabet;
  } cases[] = {{en, 2}, {"(i.1|s.1)--'a'\r\n" + en, 2}, {many + en, 2}, {en + many + ru, 1}, {many, 0}, {"", 0}};
  for (const Case& c : cases) {
    sb.write("d", c.text);
    loaded_dict d;
    ASSERT_TRUE(
        d.load(dict_reading::as_read, [&](byte_buffer& text, platform_file_identity& file, dict_text_marks& marks, const dict_piece_seen&) {
          return read_as_is(path, text, file, marks);
        }));
    EXPECT_EQ(d.stamp_alphabet(), c.alphabet) << c.text.size();
  }
}

TEST(LoadedDict, TheStampIsLookedForOncePerText) {
  const std::string stamp = dictionarist__dict_header(1, alphabet_by_number(2), 2);
  loaded_dict d;
  EXPECT_EQ(d.stamp_alphabet(), 0);
  d.replace("(i.1|s.1)--'a'\n");
  EXPECT_EQ(d.stamp_alphabet(), 0);
  d.append(stamp);
  EXPECT_EQ(d.stamp_alphabet(), 2);
  d.replace(dictionarist__dict_header(0, alphabet_by_number(3), 3));
  EXPECT_EQ(d.stamp_alphabet(), 3);
  d.append(dictionarist__dict_header(0, alphabet_by_number(1), 1));
  EXPECT_EQ(d.stamp_alphabet(), 1);  // the first alphabet whose stamp the text holds
}

}  // namespace
