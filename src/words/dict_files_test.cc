/*
 * Tests for the dictionary file code, run on scratch files in a config_sandbox with the shared
 * test config test_c0. They cover how stamps are built and recognised, what the loader and its
 * reloading variant return and leave loaded, how a too-large file is cut and announced, whether
 * two paths name one file, the writers of stamped files and records, the size past which appends
 * stop, and the start-up stamp check. Notices are checked by capturing standard output.
 * platform_reads counts the bytes the code reads from files, so a test can bound how much of a
 * file was touched.
 */
#include "words/dict_files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

#include "numerology/word_encyph.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/platform.h"
#include "base/shared_files.h"
#include "options/config_test_util.h"
#include "base/config_test_util.h"

namespace {

// The exact stamp that dictionarist__dict_header must give for alphabet 1 in language 1. Any
// change to the stamp's layout has to be made here too, byte for byte.
const char* kEnglishStampOfAlphabet1 =
    ".===============================================.\n"
    ".-----------------------------------------------.\n"
    "| == / MOLK | 0.99.1  / ====== DICTIONARY STAMP |\n"
    "|-----------------------------------------------|\n"
    ": --- russian modern alphabet\n"
    "|-----------------------------------------------|\n"
    ": --- letters amount: 33\n"
    "|-----------------------------------------------|\n"
    "|   1    2    3    4    5    6    7    8    9 \n"
    "|   .    .    .    .    .    .    .    .    . \n"
    "|   а    б    в    г    д    е    ё    ж    з    \n"
    "|\n"
    "|   и    й    к    л    м    н    о    п    р    \n"
    "|\n"
    "|   с    т    у    ф    х    ц    ч    ш    щ    \n"
    "|\n"
    "|   ъ    ы    ь    э    ю    я    \n"
    "|-----------------------------------------------|\n"
    "|-----------------------------------------------|\n"
    ": --- extra signs: (--/--)\n"
    ": --- key naming: явь --> вещь\n"
    ": --- key format: [я._/в._]\n"
    "|-----------------------------------------------|\n"
    "'-----------------------------------------------'\n"
    "'==============================================='\n";

TEST(DictStamp, EnglishStampOfModernRussianByteForByte) {
  EXPECT_EQ(dictionarist__dict_header(1, alphabet_by_number(1), 1), kEnglishStampOfAlphabet1);
}

// Numbers with no alphabet record are skipped. For every other alphabet, both languages must give
// a stamp shorter than kStampBufSize, and stamp_alphabet_of_text must read the same number back
// from it, so no two alphabets share a recognisable stamp.
TEST(DictStamp, EveryStampFitsItsBufferAndKeysAreUnique) {
  for (int n = 1; n <= kAlphabetCount; ++n) {
    const alphabet_record* a = alphabet_by_number(n);
    if (!a) continue;
    for (int lang = 0; lang < 2; ++lang) {
      std::string s = dictionarist__dict_header(lang, a, n);
      EXPECT_LT(s.size(), kStampBufSize) << n;
      EXPECT_EQ(stamp_alphabet_of_text(s), n) << "alphabet " << n << " lang " << lang;
    }
  }
}

// A stamp is recognised whatever the menu language and whatever the stamp's own language. The
// version and program name in its first line are ignored, but a changed alphabet letter is not.
TEST(DictStamp, RecognisedAcrossLanguagesAndVersions) {
  config_sandbox sb;
  const alphabet_record* a1 = alphabet_by_number(1);
  std::string ru = dictionarist__dict_header(0, a1, 1);
  std::string en = dictionarist__dict_header(1, a1, 1);
  // The menu language is set opposite to each stamp's language, so recognition cannot depend on
  // the stamp matching the menu.
  test_c0.menu_lang_flag = 1;
  EXPECT_EQ(dictionarist__find_one_header_in_dict(ru, "p", a1, 1, &test_c0), 1);
  test_c0.menu_lang_flag = 0;
  EXPECT_EQ(dictionarist__find_one_header_in_dict(en, "p", a1, 1, &test_c0), 1);
  std::string other_version = en;
  other_version.replace(other_version.find("0.99.1"), 6, "1.00.0");
  other_version.replace(other_version.find("MOLK"), 4, "KLOM");
  EXPECT_EQ(dictionarist__find_one_header_in_dict(other_version, "p", a1, 1, &test_c0), 1);
  std::string changed_letter = en;
  // std::strlen gives the byte length of the UTF-8 letter, so its whole multibyte sequence is
  // replaced by the single byte 'z'.
  changed_letter.replace(changed_letter.find("ж"), std::strlen("ж"), 1, 'z');
  testing::internal::CaptureStdout();
  EXPECT_EQ(dictionarist__find_one_header_in_dict(changed_letter, "p", a1, 1, &test_c0), 0);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("не найдена в файле"), std::string::npos);
  // Another alphabet's stamp comes first, and dictionarist__find_any_header_in_dict still finds
  // the stamp after it.
  std::string two = dictionarist__dict_header(1, alphabet_by_number(2), 2) + ru;
  EXPECT_EQ(dictionarist__find_any_header_in_dict(two, "p", &test_c0), 1);
}

// Trailing NULs, line ends and 0xFF bytes are trimmed before one line end is added. So
// "a\nb\n\n\n" keeps "a\nb\n", and "\n\n" trims to nothing but still gets its one line end,
// loading as "\n" with kUploadLoaded. A text that is empty or starts with NUL gives kUploadEmpty
// and loads nothing.
TEST(DictUpload, ResultsAndTheSingleFinalLineEnd) {
  config_sandbox sb;
  struct Case {
    std::string content;
    int result;
    std::string loaded;
  } cases[] = {
      {"", kUploadEmpty, ""},
      {std::string("\0abc", 4), kUploadEmpty, ""},
      {"a\nb\n\n\n", kUploadLoaded, "a\nb\n"},
      {"a\r\nb\r\n", kUploadLoaded, "a\nb\n"},
      // A last line without its line end is whole (what a stop of ours cut is not read).
      {"a\r\nb", kUploadLoaded, "a\nb\n"},
      {"(i.9|s.3)--'zqwxg'", kUploadLoaded, "(i.9|s.3)--'zqwxg'\n"},
      {"\n\n", kUploadLoaded, "\n"},
  };
  // Each case rewrites the same file and loads it into a fresh loaded_dict, so no case sees
  // another's text.
  for (const Case& c : cases) {
    sb.write("d", c.content);
    loaded_dict buf;
    testing::internal::CaptureStdout();
    // With kDictBufSize as the limit, no case comes near the cut, which applies only to texts of
    // kDictBufSize - 2 bytes or more.
    EXPECT_EQ(upload_a_dictionary(&test_c0, buf, (sb.dir / "d").string(), kDictBufSize), c.result);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(buf.text(), c.loaded);
  }
  loaded_dict buf;
  testing::internal::CaptureStdout();
  // A missing file gives kUploadNoFile, and its notice is looked for in the language test_c0 gives
  // the notices here.
  EXPECT_EQ(upload_a_dictionary(&test_c0, buf, (sb.dir / "missing").string(), kDictBufSize), kUploadNoFile);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("нет файла"), std::string::npos);
}

TEST(DictUpload, TooLargeFileIsCutAtItsLastFullLine) {
  config_sandbox sb;
  std::string text;
  for (int i = 0; i < 20; ++i) text += "line" + std::to_string(i) + "\n";
  sb.write("d", text);
  loaded_dict buf;
  testing::internal::CaptureStdout();
  // A limit of 40 leaves room for 38 bytes. The lines are six bytes each, so the read stops at 38
  // bytes, the last line end inside them is at offset 35, and 36 bytes, line0 to line5, stay
  // loaded.
  EXPECT_EQ(upload_a_dictionary(&test_c0, buf, (sb.dir / "d").string(), 40), kUploadTooLarge);
  std::string shown = testing::internal::GetCapturedStdout();
  EXPECT_EQ(buf.text(), text.substr(0, text.rfind('\n', 37) + 1));
  EXPECT_NE(shown.find("line5"), std::string::npos);
}

// A dictionary over the limit is read no further than the most text the loader takes
// (the limit less two bytes), CRs before line ends aside, and cut at its last line end
// there; the notice shows its last four lines from the line end before them, and the
// number of the last line.
TEST(DictUpload, ATooLargeFileIsReadToTheLimitAndShownByItsLastLines) {
  config_sandbox sb;
  struct Case {
    const char* line_end;
    uint64_t read;
  } cases[] = {{"\n", 38}, {"\r\n", 44}};
  for (const Case& c : cases) {
    std::string text;
    // With "\n", the read stops at the 38 bytes of room. With "\r\n", 38 bytes of text once the
    // CRs are dropped take six lines of seven file bytes plus two more bytes, which is 44 bytes of
    // the file.
    for (int i = 0; i < 2000; ++i) text += "line" + std::to_string(i) + c.line_end;
    sb.write("d", text);
    loaded_dict buf;
    testing::internal::CaptureStdout();
    const platform_read_count before = platform_reads();
    EXPECT_EQ(upload_a_dictionary(&test_c0, buf, (sb.dir / "d").string(), 40), kUploadTooLarge);
    const platform_read_count after = platform_reads();
    const std::string shown = testing::internal::GetCapturedStdout();
    // The bytes counted between the two snapshots are everything the upload read, so this pins
    // down how far into the 2000-line file it went.
    EXPECT_EQ(after.bytes - before.bytes, c.read) << c.line_end;
    // Both line-end styles load the same text, with the CRs gone.
    EXPECT_EQ(buf.text(), "line0\nline1\nline2\nline3\nline4\nline5\n");
    // From the line end after line1, each line end followed by three blanks; line5 is the sixth.
    EXPECT_NE(shown.find(C_YELLOW "   ..." C_GREEN "\n   line2\n   line3\n   line4\n   line5\n   "), std::string::npos)
        << shown;
    // The cut text without its final line end holds five line ends, so its last line is number 6.
    // Counting back from that end, the fourth line end is the one after line1, which is where the
    // shown fragment starts.
    EXPECT_NE(shown.find(C_MAGENTA "     <-- (строка 6) \n"), std::string::npos) << shown;
  }
}

// A dictionary read again gives the loader's result and notices every time, also
// when its file is unchanged and what was made from the text is kept: a file too
// large (cut, its last lines shown), an empty one, a whole one; and the notices of
// a file that changed since.
TEST(DictUpload, AReloadGivesTheResultAndNoticesOfAReadEveryTime) {
  config_sandbox sb;
  std::string text;
  for (int i = 0; i < 20; ++i) text += "line" + std::to_string(i) + "\n";
  struct Case {
    const char* what;
    std::string content;
    int result;
    const char* notice;
  } cases[] = {
      {"too large", text, kUploadTooLarge, "line5"},
      {"too large, no line end in it", std::string(60, 'x'), kUploadTooLarge, nullptr},
      {"empty", "", kUploadEmpty, "словарь пуст"},
      {"whole", "line0\n", kUploadLoaded, nullptr},
  };
  // In the case with no line end, 60 bytes pass the 38 bytes of room with no line end among them.
  // The whole read is cut away, only a single line end is loaded, and the notice has no line to
  // show.
  for (const Case& c : cases) {
    sb.write("d", c.content);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));  // past the tick of the change: kept
    loaded_dict buf;
    std::string first;
    // Three reloads go into one loaded_dict. The later ones may keep what the first built, yet
    // each must give the same result and print the same notices as the first.
    for (int n = 0; n < 3; ++n) {
      testing::internal::CaptureStdout();
      const platform_read_count before = platform_reads();
      EXPECT_EQ(reload_a_dictionary(&test_c0, buf, (sb.dir / "d").string(), 40), c.result) << c.what << " " << n;
      const uint64_t read = platform_reads().bytes - before.bytes;
      const std::string shown = testing::internal::GetCapturedStdout();
      if (n == 0) first = shown;
      EXPECT_EQ(shown, first) << c.what << " " << n;
      if (c.notice) {
        EXPECT_NE(shown.find(c.notice), std::string::npos) << c.what << " " << n << "\n" << shown;
      }
      // A non-empty file is read on every pass, whether or not its indexes are kept, so reads
      // after the first still count bytes.
      if (!c.content.empty()) {
        EXPECT_GT(read, 0u) << c.what << " " << n;
      }
    }
  }
  // The file gone: read again, and said so.
  std::filesystem::remove(sb.dir / "d");
  loaded_dict buf;
  testing::internal::CaptureStdout();
  // A fresh loaded_dict on a removed file gives kUploadNoFile and its notice.
  EXPECT_EQ(reload_a_dictionary(&test_c0, buf, (sb.dir / "d").string(), 40), kUploadNoFile);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("нет файла"), std::string::npos);
}

// Equal strings count as one file before any lookup. Otherwise both paths must exist and share
// device and inode, as a hard link and a path through "." do; two separate files with the same
// bytes do not.
TEST(DictFiles, TwoPathsAreOneFileWhenTheyNameItTwiceOrAreItsTwoNames) {
  config_sandbox sb;
  sb.write("a", "x\n");
  sb.write("b", "x\n");
  std::filesystem::create_hard_link(sb.dir / "a", sb.dir / "link");
  const std::string a = (sb.dir / "a").string();
  EXPECT_TRUE(dict_files_are_one(a, a));
  EXPECT_TRUE(dict_files_are_one(a, (sb.dir / "link").string()));
  EXPECT_TRUE(dict_files_are_one(a, (sb.dir / "." / "a").string()));
  EXPECT_FALSE(dict_files_are_one(a, (sb.dir / "b").string()));
  // Two missing paths are not one file, because the identity check requires both sizes to be zero
  // or more.
  EXPECT_FALSE(dict_files_are_one((sb.dir / "none").string(), (sb.dir / "other").string()));
  EXPECT_FALSE(dict_files_are_one(a, (sb.dir / "none").string()));
}

// Writing to a missing path creates the stamped file. The stamp expected is the language-0 one,
// which is the language yaz picks for test_c0 here.
TEST(DictWriters, StampedFileAndMergedRecords) {
  config_sandbox sb;
  std::string path = (sb.dir / "dict").string();
  testing::internal::CaptureStdout();
  EXPECT_EQ(dictionarist__write_empty_stamped_dict(&test_c0, path, 1, 0), 1);
  std::string stamp = sb.read("dict");
  EXPECT_EQ(stamp, dictionarist__dict_header(0, alphabet_by_number(1), 1));
  sb.write("dict", stamp + "keep\n");
  // The file exists and rewrite is 0, so nothing is written, 0 comes back and the extra line
  // stays.
  EXPECT_EQ(dictionarist__write_empty_stamped_dict(&test_c0, path, 1, 0), 0);
  EXPECT_EQ(sb.read("dict"), stamp + "keep\n");
  // With rewrite set to 1, the whole file is replaced and the extra line is gone.
  EXPECT_EQ(dictionarist__write_empty_stamped_dict(&test_c0, path, 1, 1), 1);
  EXPECT_EQ(sb.read("dict"), stamp);

  // The loaded text holds only the stamp, so the record is absent at first.
  loaded_dict d;
  d.append(stamp);
  std::string pending, shown;
  // The first call adds the record both to pending and to d. The second call finds it in d and
  // returns 0, so pending holds the record once.
  EXPECT_EQ(dictionarist__write_dd__new_w_entry(&test_c0, &pending, &shown, d, "(я.1|в.1)--'цветы'", 1), 1);
  EXPECT_EQ(dictionarist__write_dd__new_w_entry(&test_c0, &pending, &shown, d, "(я.1|в.1)--'цветы'", 1), 0);
  // file_error tests false when there is no error.
  EXPECT_FALSE(dict_append_line(path, pending));
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(sb.read("dict"), stamp + "(я.1|в.1)--'цветы'\n");
  // The notices wait for the caller, who shows them once the records are written.
  EXPECT_EQ(out.find("'цветы'"), std::string::npos);
  EXPECT_NE(shown.find("добавлено"), std::string::npos);
  EXPECT_NE(shown.find("'цветы' есть"), std::string::npos);
}

// With fragment_flag set to 1, the dictionary counts as a fragment: the word is only looked up,
// never written, and its absence is reported. The record of "цвет" differs from the record of
// "цветы" already in the file.
TEST(DictWriters, WorkedWordIsAppendedOnceAndNotIntoAFragment) {
  config_sandbox sb;
  std::string path = (sb.dir / "dict").string();
  sb.write("dict", "(я.1|в.1)--'цветы'\n");
  loaded_dict d;
  testing::internal::CaptureStdout();
  ASSERT_EQ(upload_a_dictionary(&test_c0, d, path, kDictBufSize), kUploadLoaded);
  // fill_one_word_encyph works out subj_sign and obj_sign, which key_record_of needs below.
  word_encyph w{};
  std::strcpy(w.word, "цвет");
  w.alphabet_number = 1;
  fill_one_word_encyph(&test_c0, &w);
  const alphabet_record* a = alphabet_by_number(1);
  dictionarist__add_one_word_to_dict(&test_c0, &w, a, d, path, 1);
  EXPECT_EQ(sb.read("dict"), "(я.1|в.1)--'цветы'\n");
  // Two adds of the same word write it only once, because the second add finds the record the
  // first one put into the loaded text.
  dictionarist__add_one_word_to_dict(&test_c0, &w, a, d, path, 0);
  dictionarist__add_one_word_to_dict(&test_c0, &w, a, d, path, 0);
  std::string out = testing::internal::GetCapturedStdout();
  std::string rec = key_record_of(a, w.subj_sign, w.obj_sign, "цвет");
  EXPECT_EQ(sb.read("dict"), "(я.1|в.1)--'цветы'\n" + rec + "\n");
  EXPECT_NE(out.find("во фрагменте не найдено"), std::string::npos);
  EXPECT_NE(out.find("добавлено в словарь"), std::string::npos);
  EXPECT_NE(out.find("уже есть в словаре"), std::string::npos);
}

TEST(DictWriters, WordsAnotherInstanceAppendedAreTakenInAndNotWrittenAgain) {
  config_sandbox sb;
  std::string path = (sb.dir / "dict").string();
  sb.write("dict", "(я.1|в.1)--'цветы'\n");
  loaded_dict d;
  testing::internal::CaptureStdout();
  ASSERT_EQ(upload_a_dictionary(&test_c0, d, path, kDictBufSize), kUploadLoaded);
  const alphabet_record* a = alphabet_by_number(1);
  auto worked = [](const char* word) {
    word_encyph w{};
    std::strcpy(w.word, word);
    w.alphabet_number = 1;
    fill_one_word_encyph(&test_c0, &w);
    return w;
  };
  const word_encyph tsvet = worked("цвет"), roza = worked("роза");
  const std::string tsvet_rec = key_record_of(a, tsvet.subj_sign, tsvet.obj_sign, "цвет");
  const std::string roza_rec = key_record_of(a, roza.subj_sign, roza.obj_sign, "роза");
  // Another instance records "цвет" after this one loaded the dictionary.
  ASSERT_TRUE(platform_append_file(path, tsvet_rec + "\n"));
  // The file gained this record after d was loaded. The add must find it in the file rather than
  // write it again, and take it into d.
  dictionarist__add_one_word_to_dict(&test_c0, &tsvet, a, d, path, 0);
  dictionarist__add_one_word_to_dict(&test_c0, &roza, a, d, path, 0);
  std::string out = testing::internal::GetCapturedStdout();
  const std::string file = "(я.1|в.1)--'цветы'\n" + tsvet_rec + "\n" + roza_rec + "\n";
  EXPECT_EQ(sb.read("dict"), file);
  EXPECT_EQ(d.text(), file);
  // file_length follows every append, including the one made outside d.
  EXPECT_EQ(d.file_length(), static_cast<long long>(file.size()));
  EXPECT_TRUE(d.contains_record(tsvet_rec));
  EXPECT_TRUE(d.contains_record(roza_rec));
  EXPECT_NE(out.find("уже есть в словаре"), std::string::npos);
  EXPECT_NE(out.find("добавлено в словарь"), std::string::npos);
}

// A dictionary text of exactly length bytes: whole lines of no record.
std::string lines_of_length(size_t length) {
  // For example, a length of 250 gives 'x' bytes with line ends at offsets 99, 199 and 249.
  std::string text(length, 'x');
  for (size_t at = 99; at < length; at += 100) text[at] = '\n';
  text.back() = '\n';
  return text;
}

// With over at 0, the file plus the record and its line end comes to exactly kDictFileMax, which
// dict_room_for allows. With over at 1 it passes that by one byte, so the append is refused with
// EFBIG and the file keeps its earlier size.
TEST(DictWriters, AppendsStopWhereEveryReaderStillLoadsTheWholeFile) {
  config_sandbox sb;
  const std::string path = (sb.dir / "dict").string();
  word_encyph w{};
  std::strcpy(w.word, "цвет");
  w.alphabet_number = 1;
  fill_one_word_encyph(&test_c0, &w);
  const alphabet_record* a = alphabet_by_number(1);
  const std::string rec = key_record_of(a, w.subj_sign, w.obj_sign, "цвет");
  struct Case {
    size_t over;  // bytes the file would pass the longest whole load by with the record
    bool added;
  };
  for (const Case c : {Case{0, true}, Case{1, false}}) {
    const size_t before = kDictFileMax - rec.size() - 1 + c.over;
    sb.write("dict", lines_of_length(before));
    loaded_dict d;
    testing::internal::CaptureStdout();
    // kDictFileMax is kDictBufSize - 3, which is below the kDictBufSize - 2 bytes at which the
    // loader cuts, so the files of both cases load whole.
    ASSERT_EQ(upload_a_dictionary(&test_c0, d, path, kDictBufSize), kUploadLoaded) << c.over;
    dictionarist__add_one_word_to_dict(&test_c0, &w, a, d, path, 0);
    // The next run loads the whole file, the record with it when it was added.
    loaded_dict next;
    EXPECT_EQ(upload_a_dictionary(&test_c0, next, path, kDictBufSize), kUploadLoaded) << c.over;
    testing::internal::GetCapturedStdout();
    // If the record was added, the file is exactly kDictFileMax bytes; if it was refused, the file
    // keeps its earlier size.
    EXPECT_EQ(platform_file_size(path), static_cast<long long>(c.added ? kDictFileMax : before)) << c.over;
    EXPECT_EQ(next.contains_record(rec), c.added) << c.over;
    // The merge of a ready record stops at the same length, with its notice.
    loaded_dict merged;
    merged.replace(lines_of_length(before));
    std::string pending, notices;
    const std::string shown = captured([&] {
      // The merge checks the same room against the loaded text's length and the record plus its
      // line end, so it refuses at the same byte.
      const int r = dictionarist__write_dd__new_w_entry(&test_c0, &pending, &notices, merged, rec, 0);
      EXPECT_EQ(r, c.added ? 1 : -1) << c.over;
      if (r < 0) dict_entry_too_large_notify(&test_c0, rec);
    });
    // The notice may appear in either language.
    EXPECT_EQ(shown.find("dict size is exceeded") != std::string::npos || shown.find("превышен размер словаря") != std::string::npos,
              !c.added)
        << shown;
  }
}

}  // namespace

namespace {

// init_check_one_dict returns 1 for a missing or empty file. For a stamped file it returns 0 and
// sets the alphabet number to the stamp's, which is 3 in the second stamped case. A file with no
// stamp returns 0 and turns dict_flag off.
TEST(DictStartupCheck, MissingEmptyStampedAndOtherStamp) {
  config_sandbox sb;
  std::filesystem::create_directories(sb.dir / test_c0.dicts_folder);
  std::string rel = std::string(test_c0.dicts_folder) + "/d";
  int32_t alphabet = 1;
  testing::internal::CaptureStdout();
  EXPECT_EQ(init_check_one_dict("d", &alphabet, &test_c0), 1);
  sb.write(rel, "");
  EXPECT_EQ(init_check_one_dict("d", &alphabet, &test_c0), 1);
  sb.write(rel, dictionarist__dict_header(1, alphabet_by_number(1), 1));
  EXPECT_EQ(init_check_one_dict("d", &alphabet, &test_c0), 0);
  EXPECT_EQ(alphabet, 1);
  sb.write(rel, dictionarist__dict_header(0, alphabet_by_number(3), 3));
  EXPECT_EQ(init_check_one_dict("d", &alphabet, &test_c0), 0);
  EXPECT_EQ(alphabet, 3);
  // dict_flag is set first, so clearing it for the unstamped file can be seen.
  test_c0.dict_flag = 1;
  sb.write(rel, "no stamp at all\n");
  EXPECT_EQ(init_check_one_dict("d", &alphabet, &test_c0), 0);
  EXPECT_EQ(test_c0.dict_flag, 0);
  testing::internal::GetCapturedStdout();
}

// A dictionary whose size reaches the limit is refused by its size, with the notice of
// the start-up load, and read no further than the head its stamp is looked for in:
// a stamped one keeps the dictionarist on, and slot 0 keeps nothing of it. One byte
// smaller, it is settled by its head with no notice.
TEST(DictStartupCheck, ADictionaryOverTheLimitIsRefusedByItsSizeAndReadOnlyToItsHead) {
  config_sandbox sb;
  std::filesystem::create_directories(sb.dir / test_c0.dicts_folder);
  const std::string rel = std::string(test_c0.dicts_folder) + "/d";
  struct Case {
    const char* what;
    std::string head;
    uintmax_t size;  // the rest of the file a hole of zero bytes
    int32_t alphabet;
    int dict_flag;
    bool refused;
  } cases[] = {
      {"named stamp", dictionarist__dict_header(1, alphabet_by_number(1), 1), kDictBufSize, 1, 1, true},
      {"another stamp", dictionarist__dict_header(0, alphabet_by_number(3), 3), kDictBufSize + 5'000'000, 3, 1, true},
      {"no stamp", "(я.1|в.1)--'цветы'\n", kDictBufSize, 1, 0, true},
      {"named stamp, one byte under", dictionarist__dict_header(1, alphabet_by_number(1), 1), kDictBufSize - 1, 1, 1,
       false},
  };
  for (const Case& c : cases) {
    sb.write(rel, c.head);
    // resize_file fills the space past the head with zero bytes, so each file reaches its size
    // without that many bytes of text being written.
    std::filesystem::resize_file(sb.dir / rel, c.size);
    int32_t alphabet = 1;
    test_c0.dict_flag = 1;
    // Slot 0 is given a text first, so a refused file emptying it can be seen.
    dict_slot(0).replace("a text of an earlier check\n");
    testing::internal::CaptureStdout();
    const platform_read_count before = platform_reads();
    EXPECT_EQ(init_check_one_dict("d", &alphabet, &test_c0), 0) << c.what;
    const platform_read_count after = platform_reads();
    const std::string shown = testing::internal::GetCapturedStdout();
    // Its head, and the first byte that tells it is not empty.
    EXPECT_LE(after.bytes - before.bytes, kStampHeadBytes + 1) << c.what;
    // The stamp is still read from the head. A refused file with a stamp leaves dict_flag on and
    // sets the alphabet number.
    EXPECT_EQ(alphabet, c.alphabet) << c.what;
    EXPECT_EQ(test_c0.dict_flag, c.dict_flag) << c.what;
    EXPECT_EQ(shown.find("размер файла больше выделенной памяти") != std::string::npos, c.refused) << c.what << shown;
    // The size refusal has its own notice. The loader's cut notice never appears, because the body
    // is never loaded.
    EXPECT_EQ(shown.find("слишком большой"), std::string::npos) << c.what << shown;
    if (c.refused) {
      EXPECT_EQ(dict_slot(0).memory(), 0u) << c.what;
    }
  }
}

// The body holds at least 200000 bytes of one repeated record. Each case's large file must give
// the same notices, alphabet and dict_flag as its small one, wherever the stamp stands.
TEST(DictStartupCheck, ALargeDictionaryGivesTheNoticesOfASmallOneWhereverItsStampStands) {
  config_sandbox sb;
  std::filesystem::create_directories(sb.dir / test_c0.dicts_folder);
  const std::string rel = std::string(test_c0.dicts_folder) + "/d";
  const std::string stamp1 = dictionarist__dict_header(1, alphabet_by_number(1), 1);
  const std::string stamp3 = dictionarist__dict_header(0, alphabet_by_number(3), 3);
  std::string body;
  while (body.size() < 200'000) body += "(я.1|в.1)--'цветы'\n";
  struct Case {
    const char* what;
    std::string small, large;  // the same stamps, the large one past the head that is read first
    int32_t alphabet;          // found in the end
    int dict_flag;
  } cases[] = {
      {"named stamp first", stamp1 + "(я.1|в.1)--'цветы'\n", stamp1 + body, 1, 1},
      {"named stamp after the head", "(я.1|в.1)--'цветы'\n" + stamp1, body + stamp1, 1, 1},
      {"another stamp first", stamp3 + "(я.1|в.1)--'цветы'\n", stamp3 + body, 3, 1},
      {"another stamp first, the named one later", stamp3 + stamp1, stamp3 + body + stamp1, 1, 1},
      {"no stamp", "(я.1|в.1)--'цветы'\n", body, 1, 0},
  };
  for (const Case& c : cases) {
    std::string out[2];
    for (int large = 0; large < 2; ++large) {
      sb.write(rel, large ? c.large : c.small);
      int32_t alphabet = 1;
      test_c0.dict_flag = 1;
      testing::internal::CaptureStdout();
      EXPECT_EQ(init_check_one_dict("d", &alphabet, &test_c0), 0) << c.what;
      out[large] = testing::internal::GetCapturedStdout();
      EXPECT_EQ(alphabet, c.alphabet) << c.what;
      EXPECT_EQ(test_c0.dict_flag, c.dict_flag) << c.what;
    }
    // The outputs are compared whole, so a large file may add no notice of its own.
    EXPECT_EQ(out[1], out[0]) << c.what;
  }
  // A large dictionary whose stamp stands at its head is not held in memory after the check.
  dict_slot(0).replace(std::string());
  sb.write(rel, stamp1 + body);
  int32_t alphabet = 1;
  testing::internal::CaptureStdout();
  init_check_one_dict("d", &alphabet, &test_c0);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(dict_slot(0).len(), 0u);
}

}  // namespace
