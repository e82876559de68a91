#include "words/loaded_dict.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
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

// Reads the file at path as the portrait dictionaries do: its bytes as read, the
// CRs dropped in the pass that marks the text.
long long read_as_is(const std::string& path, byte_buffer& text, platform_file_identity& file, dict_text_marks& marks) {
  if (!platform_read_file_bytes(path, text, kDictBufSize, &file)) return -1;
  marks = mark_dict_text(text);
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
      d.load(dict_reading::as_read, [&](byte_buffer& text, platform_file_identity& file, dict_text_marks& marks) {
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
      d.load(dict_reading::as_read, [&](byte_buffer& text, platform_file_identity& file, dict_text_marks& marks) {
        EXPECT_EQ(text.size(), big.size());  // room to read over, not filled again
        EXPECT_EQ(d.file().size, -1);
        EXPECT_NE(d.generation(), old_generation);
        return read_as_is(path, text, file, marks);
      }));
  EXPECT_EQ(d.text(), other);
  EXPECT_EQ(d.text().data(), memory);
  EXPECT_EQ(words_of(d, 1, 1).back(), "last");
  // Nothing read: empty, from no file, its memory given back.
  EXPECT_FALSE(d.load(dict_reading::as_read, [](byte_buffer& text, platform_file_identity&, dict_text_marks&) {
    text.append("part");
    return -1LL;
  }));
  EXPECT_EQ(d.text(), "");
  EXPECT_LT(d.memory(), 1000u);
  EXPECT_EQ(d.file().size, -1);
  // A much smaller text does not keep the memory of a large one.
  ASSERT_TRUE(
      d.load(dict_reading::as_read, [&](byte_buffer& text, platform_file_identity& file, dict_text_marks& marks) {
        return read_as_is(path, text, file, marks);
      }));
  sb.write("d", "(i.1|s.1)--'a'\n");
  ASSERT_TRUE(
      d.load(dict_reading::as_read, [&](byte_buffer& text, platform_file_identity& file, dict_text_marks& marks) {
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
    return d.load(how, [&](byte_buffer& text, platform_file_identity& file, dict_text_marks& marks) {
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

TEST(LoadedDict, AReloadReadsTheFileEveryTimeAndKeepsWhatItStillHolds) {
  config_sandbox sb;
  const std::string path = (sb.dir / "d").string();
  sb.write("d", records_text(1000));
  past_the_tick();
  loaded_dict d;
  auto read_path = [&](byte_buffer& text, platform_file_identity& file, dict_text_marks& marks) {
    return read_as_is(path, text, file, marks);
  };
  auto reload = [&] { return d.reload(dict_reading::as_read, platform_file_identity_of(path), read_path); };
  EXPECT_EQ(reload(), dict_reload::anew);
  EXPECT_TRUE(d.contains_record("(i.1|s.1)--'w7'"));
  // Unchanged: read again over the text held, which keeps everything made from it.
  const char* memory = d.text().data();
  const uint64_t generation = d.generation();
  const platform_read_count before = platform_reads();
  EXPECT_EQ(reload(), dict_reload::kept);
  EXPECT_GE(platform_reads().bytes, before.bytes + records_text(1000).size());
  EXPECT_EQ(d.text().data(), memory);
  EXPECT_EQ(d.generation(), generation);
  EXPECT_EQ(d.text(), records_text(1000));
  // Changed between the look at its identity and the read: what the read gave is
  // made anew; gone by then: nothing read.
  const platform_file_identity seen = d.file();
  sb.write("d", records_text(999) + "(i.1|s.1)--'between'\n");
  EXPECT_EQ(d.reload(dict_reading::as_read, seen, read_path), dict_reload::anew);
  EXPECT_TRUE(d.contains_record("(i.1|s.1)--'between'"));
  EXPECT_NE(d.generation(), generation);
  past_the_tick();
  EXPECT_EQ(reload(), dict_reload::extended) << "read within the tick of its change: compared";
  const platform_file_identity before_gone = d.file();
  std::filesystem::rename(path, path + ".away");
  EXPECT_EQ(d.reload(dict_reading::as_read, before_gone, read_path), dict_reload::failed);
  EXPECT_EQ(d.text(), "");
  std::filesystem::rename(path + ".away", path);
  // An empty file read, then written: nothing held to keep.
  sb.write("d", "");
  EXPECT_EQ(reload(), dict_reload::anew);
  EXPECT_EQ(d.text(), "");
  sb.write("d", records_text(1000));
  past_the_tick();
  EXPECT_EQ(reload(), dict_reload::anew);
  // Appended to by another program: read again, the text kept and the rest taken in.
  ASSERT_TRUE(platform_append_file(path, "(i.1|s.1)--'added'\n"));
  EXPECT_EQ(reload(), dict_reload::extended);
  EXPECT_EQ(d.text(), records_text(1000) + "(i.1|s.1)--'added'\n");
  EXPECT_TRUE(d.contains_record("(i.1|s.1)--'added'"));
  EXPECT_TRUE(d.contains_record("(i.1|s.1)--'w7'"));
  // Appended to in the text as in the file (the words this instance adds): read
  // again to see that the file holds what the text holds, which stays.
  past_the_tick();
  ASSERT_TRUE(platform_append_file(path, "(i.1|s.1)--'ours'\n"));
  d.append("(i.1|s.1)--'ours'\n");
  const uint64_t appended = d.generation();
  EXPECT_EQ(reload(), dict_reload::extended);
  EXPECT_EQ(d.generation(), appended);
  // Rewritten in place to the same length, or put in place of by another file: read anew.
  std::string rewritten = records_text(1000) + "(i.1|s.1)--'added'\n(i.1|s.1)--'ourz'\n";
  sb.write("d", rewritten);
  EXPECT_EQ(reload(), dict_reload::anew);
  EXPECT_TRUE(d.contains_record("(i.1|s.1)--'ourz'"));
  EXPECT_FALSE(d.contains_record("(i.1|s.1)--'ours'"));
  ASSERT_EQ(replace_whole_dictionary(path, "(i.1|s.1)--'other'\n"), 0);
  EXPECT_EQ(reload(), dict_reload::anew);
  EXPECT_EQ(d.text(), "(i.1|s.1)--'other'\n");
  EXPECT_FALSE(d.contains_record("(i.1|s.1)--'w7'"));
  // Read another way, or no way named: read anew, whatever the file.
  auto read = [&](byte_buffer& text, platform_file_identity& file, dict_text_marks& marks) {
    return read_as_is(path, text, file, marks);
  };
  past_the_tick();
  EXPECT_EQ(reload(), dict_reload::extended);
  EXPECT_EQ(reload(), dict_reload::kept);
  EXPECT_EQ(d.reload(dict_reading::tidied, platform_file_identity_of(path), read), dict_reload::anew);
  EXPECT_EQ(d.reload(dict_reading::none, platform_file_identity_of(path), read), dict_reload::anew);
  EXPECT_EQ(d.reload(dict_reading::none, platform_file_identity_of(path), read), dict_reload::anew);
  EXPECT_EQ(d.text(), "(i.1|s.1)--'other'\n");
  // Gone: nothing read, the dictionary empty.
  std::filesystem::remove(path);
  EXPECT_EQ(reload(), dict_reload::failed);
  EXPECT_EQ(d.text(), "");
  EXPECT_EQ(d.file().size, -1);
  // A file grown past what the dictionary may hold: nothing kept.
  loaded_dict small(64);
  sb.write("d", records_text(1));
  auto reload_small = [&] { return small.reload(dict_reading::as_read, platform_file_identity_of(path), read); };
  EXPECT_EQ(reload_small(), dict_reload::anew);
  sb.write("d", records_text(10));
  EXPECT_EQ(reload_small(), dict_reload::failed);
  EXPECT_EQ(small.text(), "");
  EXPECT_EQ(small.file().size, -1);
  EXPECT_EQ(reload_small(), dict_reload::failed);
}

// A file read within the tick of its last change (racy: a change in that tick may
// leave its identity as it was) is not vouched for by its identity: it is read again
// each time, until a read falls after the tick. The file's times lie ahead here, so
// that every read is within the tick however slowly the test runs.
TEST(LoadedDict, AReloadComparesARacyFileWithTheTextHeldThoughItsIdentityStaysTheSame) {
  config_sandbox sb;
  const std::string path = (sb.dir / "d").string();
  sb.write("d", records_text(10));
  std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() + std::chrono::minutes(10));
  loaded_dict d;
  auto reload = [&] {
    return d.reload(dict_reading::as_read, platform_file_identity_of(path),
                    [&](byte_buffer& text, platform_file_identity& file, dict_text_marks& marks) {
                      return read_as_is(path, text, file, marks);
                    });
  };
  EXPECT_EQ(reload(), dict_reload::anew);
  const platform_file_identity now = platform_file_identity_of(path);
  EXPECT_EQ(d.file(), now);
  EXPECT_FALSE(d.stands_for(now, dict_reading::as_read));
  const platform_read_count before = platform_reads();
  EXPECT_EQ(reload(), dict_reload::extended);
  EXPECT_GT(platform_reads().bytes, before.bytes);
  EXPECT_EQ(reload(), dict_reload::extended);
  // Its times back in the past, and a read after the tick: kept from then on.
  std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - std::chrono::minutes(10));
  past_the_tick();
  EXPECT_EQ(reload(), dict_reload::extended);
  EXPECT_EQ(reload(), dict_reload::kept);
  EXPECT_EQ(d.text(), records_text(10));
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
        d.load(dict_reading::as_read, [&](byte_buffer& text, platform_file_identity& file, dict_text_marks& marks) {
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
