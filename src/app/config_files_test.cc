/*
 * Tests the configuration-file functions end to end, each inside a config_sandbox that is built
 * before any file is touched and whose folder holds the files the tests write and read. A test
 * composes or saves a settings text, often edits one line of it, runs the loader, saver, backup,
 * early-read or existence function, and then checks three things: the bytes on disk, the shared
 * record test_c0, and the captured stdout. The tests expect test_c0 to start from the defaults the
 * composed text shows, such as log_flag 1 and menu_lang_flag 0. The helpers flatten wrapped
 * notices, silence the loader, and predict how a language save renames default file names.
 */
#include "app/config_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "options/trines_parser.h"
#include "base/colors.h"
#include "base/paths.h"
#include "options/config_defaults.h"
#include "options/config_test_util.h"
#include "base/config_test_util.h"
#include "base/lease_holder_test_util.h"
#include "base/text_args_test_util.h"

namespace {
// Setups folder relative to the sandbox directory, with its slash, so a bare file name appended to
// it gives the path of a settings file.
const char* kSetups = "торп-настройки/";

// The text with its line breaks gone and each run of blanks as one: a notice wraps
// wherever its path puts it.
std::string flat(const std::string& text) {
  // Newlines are dropped outright and a blank is kept only when the output does not already end in
  // one. So "held\n   by" becomes "held by". A break with no blank beside it joins the words, as
  // in "a\nb" to "ab".
  std::string out;
  for (char c : text)
    if (c != '\n' && (c != ' ' || out.empty() || out.back() != ' ')) out += c;
  return out;
}

// Runs load_molk_config_from_file with stdout captured, so its notices stay off the test log yet
// can be searched. It returns the printed text and optionally hands back the loader's result and a
// copy of that text.
std::string quiet_load(std::string_view name, molk_config* cfg, int* result = nullptr, std::string* out = nullptr) {
  // The capture must start before the load and be ended by GetCapturedStdout every time, even when
  // the text is not wanted, so that the next capture can begin.
  testing::internal::CaptureStdout();
  int r = load_molk_config_from_file(name, cfg);
  std::string printed = testing::internal::GetCapturedStdout();
  if (result) *result = r;
  if (out) *out = printed;
  return printed;
}

// The stored file names that follow the language while they hold a default.
struct default_file_name {
  // Settings key as it appears in the file, without its colon.
  const char* key;
  // Default name while the language is Russian.
  const char* ru;
  // Default name while the language is English.
  const char* en;
};
// Several keys share one default, such as the first dictionary and the first read-only dictionary.
// Each key gets its own entry because each line is renamed on its own.
const default_file_name kDefaultFileNames[] = {
    {"filename_portrait_dict_1", "торп-русск-совр-словарь", "molk-russian-modern-dict"},
    {"filename_portrait_dict_2", "торп-латинск-совр-словарь", "molk-latin-mod-dict"},
    {"filename_portrait_dict_3", "торп-греческ-словарь", "molk-greek-dict"},
    {"filename_portrait_dict_4", "торп-еврейск-словарь", "molk-hebrew-dict"},
    {"filename_kronal_names", "торп-имена-кроны", "molk-kronal-names"},
    {"filename_words_to_read", "торп_читает", "molk_to_read"},
    {"filename_dict_1", "торп-русск-совр-словарь", "molk-russian-modern-dict"},
    {"filename_dict_2", "торп-латинск-совр-словарь", "molk-latin-mod-dict"},
    {"filename_readonly_dict_1", "торп-русск-совр-словарь", "molk-russian-modern-dict"},
    {"filename_readonly_dict_2", "торп-латинск-совр-словарь", "molk-latin-mod-dict"},
    {"filename_words_stream", "торп-поток-имён", "molk-names-stream"},
    {"filename_words_found", "торп-наиск-имён", "molk-names-found"},
    {"filename_decyph_1by1", "торп-все-облики", "molk-all-portraits"},
    {"filename_list", "торп-образец-картотеки", "molk-examplary-cartotheque"},
};

// The settings text with every file name that holds the other language's default
// given the default of lang (0 Russian, 1 English).
std::string with_file_names_in(std::string text, int lang) {
  // Only a whole line "\nkey: other-default\n" matches, so a name of the user's own is left alone.
  // With lang 1, the line "filename_list: торп-образец-картотеки" becomes "filename_list:
  // molk-examplary-cartotheque".
  for (const default_file_name& d : kDefaultFileNames) {
    const std::string from = std::string("\n") + d.key + ": " + (lang ? d.ru : d.en) + "\n";
    const std::string to = std::string("\n") + d.key + ": " + (lang ? d.en : d.ru) + "\n";
    const size_t at = text.find(from);
    // Only the first match is replaced; a composed text holds each key once.
    if (at != std::string::npos) text.replace(at, from.size(), to);
  }
  return text;
}
}  // namespace

TEST(ConfigFiles, BaseConfigFromDefaultsStartsWithTheExactLayout) {
  config_sandbox sb;
  // Writes the built-in defaults under the base name. The checks below then hold whatever test_c0
  // contains, because the record is not used for the values.
  create_molk_default_config_as("торп-устой", &test_c0);
  std::string text = sb.read(std::string(kSetups) + "торп-устой");
  // Header, blank line, version line, then the overall-setup section with its title framed by
  // dashed lines, each section ending in two blank lines before the next title.
  const std::string start =
      "[molk-configuration-file]\n------------------------\n\nmolk_version: 0.99.1\n\n"
      "--- ------------- --- \n--- overall-setup --- \n--- ------------- --- \n\n"
      "menu_lang_flag: 0\nmenu_lang_name: русскoe\nscreen_mode: 2\nscreen_mode_name: classic-page\n"
      "molk_workmods: 16\nmolk_workmods_name:  operative  common \nlog_flag: 1\n\n\n"
      "--- -------------- --- \n--- portrait-setup --- \n--- -------------- --- \n\n";
  // Only the opening part is compared exactly; later sections are checked by search.
  EXPECT_EQ(text.substr(0, start.size()), start);
  EXPECT_NE(text.find("\ntrines_manual_set: '147, 258, 369, 357, 123, 456, 789, 159, 234, 345, 678, 579, 135, "
                      "246, 468, 567, 012, 024, 036, 048'\n"),
            std::string::npos);
  EXPECT_NE(text.find("\nview_name: настраиваемый полный\n"), std::string::npos);
  EXPECT_NE(text.find("--- miscellaneous --- \n--- ------------- --- \n\nwords_counter_flag: 0\n"
                      "dicts_to_search: dict-1\n\n\n"),
            std::string::npos);
  // The file's last nine bytes are "dict-1" and three newlines, so the miscellaneous section
  // closes the file with the same two blank lines as every other section.
  EXPECT_EQ(text.substr(text.size() - 9), "dict-1\n\n\n");
}

TEST(ConfigFiles, WrittenAndReadBackGivesTheSameRecord) {
  config_sandbox sb;
  molk_config& c = test_c0;
  c.menu_lang_flag = 1;
  set_field(c.menu_lang_name, "english");
  c.screen_mode = 3;
  set_field(c.screen_mode_name, "extended-screen");
  c.log_flag = 0;
  set_field(c.view_name, "whole optional view");
  c.view_flag = 4;
  c.words_output_view_flag = 3;
  set_field(c.words_output_view_name, "krone, two keys");
  set_field(c.portrait_sides, "тр-1  тр-1с  ");
  // Parses three trines into the record's set and stores their count; the later checks show the
  // order is kept, with "789" first.
  c.trines_manual_count = load_trines_structure("789 123 456", c.trines_manual_set);
  c.alphabet_for_dict_2 = 54;
  c.calendar_flag = 4;
  set_field(c.filename_list, "мой список");
  c.pdf__cover_flag = 0;
  set_field(c.dicts_to_search, "dict-2");
  save_molk_active_config_as("торп-настрой", &c);
  // What the file should hold, composed from the record that was just saved.
  std::string written = compose_molk_config(&c);

  // A copy reset to the defaults, so every field compared afterwards must have come from the file.
  // The language and screen mode are set to values other than the file's 1 and 3.
  auto fresh = std::make_unique<molk_config>(c);
  init_molk_config_to_default(fresh.get());
  fresh->menu_lang_flag = 0;
  fresh->screen_mode = 2;
  int result = 0;
  std::string printed;
  quiet_load("торп-настрой", fresh.get(), &result, &printed);
  EXPECT_EQ(result, 1);
  // A file written by this code draws no missing-key or range notice.
  EXPECT_EQ(printed, "");
  // Recomposing the loaded record gives the written text, so every stored field survives the round
  // trip.
  EXPECT_EQ(compose_molk_config(fresh.get()), written);
  EXPECT_EQ(fresh->trines_manual_count, 3);
  EXPECT_STREQ(fresh->trines_manual_set[0], "789");
  EXPECT_EQ(fresh->view_flag, 4);
  EXPECT_EQ(fresh->words_output_view_flag, 3);
  EXPECT_STREQ(fresh->view_name, "whole optional view");
}

TEST(ConfigFiles, MissingKeysKeepTheirValuesWithTwoRedNotices) {
  config_sandbox sb;
  std::string text = compose_molk_config(&test_c0);
  // Removes from the newline before the key up to the next newline, so the whole line goes and the
  // lines around it stay separate. ASSERT_NE only leaves the lambda.
  auto cut = [&](std::string key_line) {
    size_t at = text.find(key_line);
    ASSERT_NE(at, std::string::npos);
    text.erase(at, text.find('\n', at + 1) - at);
  };
  cut("\nlog_flag: 1");
  // The leading newline keeps this from matching words_output_view_flag, whose line also ends in
  // "view_flag: ".
  cut("\nview_flag: 6");
  sb.write(std::string(kSetups) + "торп-устой", text);
  // Values that neither the file nor the defaults hold, so keeping them proves that a missing key
  // leaves its field untouched.
  test_c0.log_flag = 7;
  test_c0.view_flag = 5;
  std::string printed = quiet_load("торп-устой", &test_c0);
  EXPECT_EQ(test_c0.log_flag, 7);
  EXPECT_EQ(test_c0.view_flag, 5);
  EXPECT_NE(printed.find("настройка 'log_flag:' не найдена в файле настроек"), std::string::npos);
  // The notice wraps before the key with a newline and three blanks.
  EXPECT_NE(printed.find("настройка '\n   view_flag:' не найдена"), std::string::npos);
  EXPECT_NE(printed.find("файл настроек будет дополнен настройкой с исходной установкой"), std::string::npos);
  // words_output_view_flag is still present and draws no notice. view_flag kept 5 rather than
  // taking that line's value, so a key is not found inside the tail of another key.
  EXPECT_EQ(printed.find("words_output_view_flag"), std::string::npos);
}

TEST(ConfigFiles, IntegerValuesAreReadAsTheWrappingDecimalSum) {
  struct Case {
    std::string line;
    int32_t expected;
  };
  // Each character adds its code minus '0' to ten times the sum so far, wrapping at 32 bits. "1a"
  // gives 1*10+49=59. "-1" gives (-3)*10+1=-29. "4294967297" is 2^32+1 and wraps to 1. An empty
  // value gives 0, and the end of the text also ends a value.
  const Case cases[] = {
      {"screen_mode: 3\n", 3},  {"screen_mode: 03\n", 3}, {"log_flag: \n", 0},
      {"log_flag:\n", 0},       {"log_flag: 12", 12},     {"log_flag: 1a\n", 59},
      {"log_flag: -1\n", -29},  {"log_flag: 4294967297\n", 1},
  };
  for (const Case& c : cases) {
    // Starts at 99 so that a result of 0 shows the loader wrote the field.
    int32_t v = 99;
    // The key with its colon, as the program passes it, e.g. "log_flag:".
    std::string key = c.line.substr(0, c.line.find(':') + 1);
    testing::internal::CaptureStdout();
    load_one_conf_param(&test_c0, c.line, test_composed(key), &v);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(v, c.expected) << c.line;
  }
}

TEST(ConfigFiles, OutOfRangeNumbersKeepTheDefault) {
  config_sandbox sb;
  struct Case {
    const char* key;
    const char* value;
  };
  // One past the last alphabet; with "0" for the second dictionary below, a value is refused on
  // both sides of the alphabet range.
  const std::string past_last_alphabet = std::to_string(kAlphabetCount + 1);
  for (Case c : {Case{"screen_mode", "7"}, Case{"menu_lang_flag", "2"},
                 Case{"alphabet_for_dict_1", past_last_alphabet.c_str()},
                 Case{"alphabet_for_dict_2", "0"}}) {
    std::string text = compose_molk_config(&test_c0);
    std::string key = std::string("\n") + c.key + ": ";
    // Offset just past "key: "; the replace that follows puts the value in place of the rest of
    // that line.
    size_t at = text.find(key) + key.size();
    text.replace(at, text.find('\n', at) - at, c.value);
    sb.write(std::string(kSetups) + "торп-устой", text);
    auto before = compose_molk_config(&test_c0);
    std::string printed = quiet_load("торп-устой", &test_c0);
    // Apart from the one edited value, the file equals the record, so an unchanged recomposition
    // means the bad value was not taken and nothing else moved.
    EXPECT_EQ(compose_molk_config(&test_c0), before) << c.key;
    EXPECT_NE(printed.find(std::string("'") + c.key + ":' в файле настроек вне"),
              std::string::npos)
        << printed;
  }
}

TEST(ConfigFiles, TextValuesLongerThanTheirFieldAreCut) {
  config_sandbox sb;
  std::string text = compose_molk_config(&test_c0);
  std::string key = "\nwrite_fmt: ";
  size_t at = text.find(key) + key.size();
  // Overwrites three characters right after the key, so the value begins with nine characters of
  // repeated "pdf".
  text.replace(at, 3, "pdfpdfpdf");
  sb.write(std::string(kSetups) + "торп-устой", text);
  quiet_load("торп-устой", &test_c0);
  // Only the first five characters are kept: the field holds five characters and its terminator.
  EXPECT_STREQ(test_c0.write_fmt, "pdfpd");
}

// A file name is never cut by its field: one the field cannot hold whole (a path of
// 384 bytes where the words file keeps 383, the second reading dictionary's 768)
// keeps the name in force, and the longest one is taken whole, a sign at its end too.
TEST(ConfigFiles, FileNamesLongerThanTheirFieldAreRefusedNotCut) {
  struct Case {
    const char* key;
    std::string value;
    bool taken;
  };
  // 255 + 1 + 125 bytes plus the two-byte "ж" is 383 bytes. The two-path value built from it is
  // 383 + 1 + 383 = 767.
  const std::string path_383 = std::string(255, 'a') + "/" + std::string(125, 'b') + "ж";
  const std::string path_767 = path_383 + "/" + path_383;
  // Each field's limit is tried whole and one byte past it. The third case is 384 bytes ending
  // inside nothing but a whole "ж", so it is refused rather than cut before the sign. The
  // crown-names field takes 253 + 2 = 255 bytes and refuses 256.
  const Case cases[] = {
      {"filename_words_to_read", path_383, true},
      {"filename_words_to_read", path_383 + "c", false},
      {"filename_words_to_read", path_383.substr(0, 382) + "ж", false},
      {"filename_readonly_dict_2", path_767, true},
      {"filename_readonly_dict_2", path_767 + "c", false},
      {"filename_kronal_names", std::string(253, 'k') + "ж", true},
      {"filename_kronal_names", std::string(256, 'k'), false},
  };
  for (const Case& c : cases) {
    // A fresh sandbox for each case; test_c0 keeps any name a previous case took, which is why the
    // expected text is recomposed here.
    config_sandbox sb;
    std::string text = compose_molk_config(&test_c0);
    const std::string key = std::string("\n") + c.key + ": ";
    const size_t at = text.find(key) + key.size();
    text.replace(at, text.find('\n', at) - at, c.value);
    sb.write(std::string(kSetups) + "торп-устой", text);
    const std::string before = compose_molk_config(&test_c0);
    const std::string printed = quiet_load("торп-устой", &test_c0);
    const std::string after = compose_molk_config(&test_c0);
    if (c.taken) {
      // The value appears whole in the recomposed text, followed by a newline.
      EXPECT_NE(after.find(key + c.value + "\n"), std::string::npos) << c.key << " " << c.value.size();
      EXPECT_EQ(printed.find("вне"), std::string::npos) << printed;
    } else {
      EXPECT_EQ(after, before) << c.key << " " << c.value.size();
      EXPECT_NE(printed.find(std::string("'") + c.key + ":' в файле настроек вне"), std::string::npos) << printed;
    }
  }
}

TEST(ConfigFiles, FileWithoutVersionIsBackedUpByteForByte) {
  config_sandbox sb;
  std::string text = compose_molk_config(&test_c0);
  // Removes the header and the version line, so the file has no version and reads as the old
  // version name.
  text.erase(0, text.find("--- ---"));
  // A carriage return and a line the writer never produces: the backup must be an exact copy, not
  // a rewrite.
  text += "\r\nextra old line\n";
  sb.write(std::string(kSetups) + "торп-устой", text);
  char version[10];
  testing::internal::CaptureStdout();
  get_molk_version_value_from_config(&test_c0, "торп-устой", version);
  EXPECT_STREQ(version, "0.98x-old");
  uint16_t made = 0;
  EXPECT_EQ(init_molk_bkup_config_file(&test_c0, "торп-устой", &made), 1);
  std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(made, 1);
  // A backup name is the file name, "-(bkup)_" and the version text.
  EXPECT_EQ(sb.read(std::string(kSetups) + "торп-устой-(bkup)_0.98x-old"), text);
  EXPECT_NE(printed.find("версии " C_MAGENTA "0.98x-old" C_BLUE " найден; создаю копию"), std::string::npos);

  // Loaded and rewritten, it carries the current version.
  quiet_load("торп-устой", &test_c0);
  // The record is given the current version before saving, so the rewritten file matches and no
  // second backup is needed.
  set_field(test_c0.molk_version, kMolkVersion);
  save_molk_active_config_as("торп-устой", &test_c0);
  made = 0;
  EXPECT_EQ(init_molk_bkup_config_file(&test_c0, "торп-устой", &made), 0);
  EXPECT_EQ(made, 0);
  // The header line (26 bytes), the dashed line (25) and one blank line put the version line at
  // byte 52.
  EXPECT_EQ(sb.read(std::string(kSetups) + "торп-устой").substr(0, 80).find("molk_version: 0.99.1"), 52u);
}

TEST(ConfigFiles, VersionFromTheFileCannotLeadTheBackupElsewhere) {
  config_sandbox sb;
  sb.write(std::string(kSetups) + "торп-устой", "molk_version: ../x\n");
  uint16_t made = 0;
  testing::internal::CaptureStdout();
  EXPECT_EQ(init_molk_bkup_config_file(&test_c0, "торп-устой", &made), 1);
  testing::internal::GetCapturedStdout();
  // The slash of the version becomes '_', so the copy stays in the setups folder; the dots are
  // kept.
  EXPECT_TRUE(sb.exists(std::string(kSetups) + "торп-устой-(bkup)_.._x"));
}

TEST(ConfigFiles, BackupNameHoldsNoControlSignOfTheVersion) {
  struct Case {
    const char* version;  // as the file says it
    const char* backup;   // the copy's name
  } cases[] = {
      {"0.9\x7f", "торп-устой-(bkup)_0.9_"},             // DEL
      {"0.9\xc2\x85x", "торп-устой-(bkup)_0.9_x"},       // C1 NEL
      {"0.9\xc2\x9b" "1", "торп-устой-(bkup)_0.9_1"},       // C1 CSI
      {"0.\xff\xfe" "9", "торп-устой-(bkup)_0.__9"},        // bytes never in UTF-8
      {"0.9\x80", "торп-устой-(bkup)_0.9_"},             // a stray continuation byte
      {"a\tb/c\x1b", "торп-устой-(bkup)_a_b_c_"},
      {"0.9é", "торп-устой-(bkup)_0.9é"},                // a whole sign stays
  };
  for (const Case& c : cases) {
    config_sandbox sb;
    sb.write(std::string(kSetups) + "торп-устой", std::string("molk_version: ") + c.version + "\n");
    uint16_t made = 0;
    testing::internal::CaptureStdout();
    EXPECT_EQ(init_molk_bkup_config_file(&test_c0, "торп-устой", &made), 1) << c.backup;
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(sb.exists(std::string(kSetups) + c.backup)) << c.backup;
    // Every entry in the folder, original included, must pass is_plain_file_name.
    for (const auto& e : std::filesystem::directory_iterator(sb.dir / kSetups))
      EXPECT_TRUE(is_plain_file_name(e.path().filename().string())) << e.path().filename().string();
  }
}

TEST(ConfigFiles, FileTooLargeIsNotReadAndNeverLostWhenSaved) {
  config_sandbox sb;
  std::string big = compose_molk_config(&test_c0);
  size_t at = big.find("log_flag: 1");
  // Set to 0 in the file, so a read of any part would show in the record's 1.
  big.replace(at, 11, "log_flag: 0");
  // Ten thousand extra bytes put the file past kConfBufSize.
  big += std::string(10000, '#');
  sb.write(std::string(kSetups) + "торп-устой", big);
  int result = 1;
  std::string printed;
  quiet_load("торп-устой", &test_c0, &result, &printed);
  // Result 0 and an untouched record: nothing is taken from a file that is too large.
  EXPECT_EQ(result, 0);
  EXPECT_EQ(test_c0.log_flag, 1);
  EXPECT_NE(printed.find("размер файла больше выделенной памяти"), std::string::npos);

  testing::internal::CaptureStdout();
  save_molk_active_config_as("торп-устой", &test_c0);
  testing::internal::GetCapturedStdout();
  // Saving first moves the unread file aside under the "-(bkup)_unread" name, byte for byte, and
  // then writes the record under the original name.
  EXPECT_EQ(sb.read(std::string(kSetups) + "торп-устой-(bkup)_unread"), big);
  EXPECT_EQ(sb.read(std::string(kSetups) + "торп-устой"), compose_molk_config(&test_c0));
}

// Settings another program held when they were read (its lease, never let go) are not
// what this session holds: saving them is refused with a notice, and the file is left
// as it was, not put aside as unreadable; read again once let go, they are saved.
TEST(ConfigFiles, SettingsHeldByAnotherProgramWhenReadAreNeverWrittenOver) {
  // Taking a lease on a file held by another program needs root or the file's owner, so the test
  // stops here otherwise.
  ASSERT_EQ(geteuid(), 0u) << "a lease on a file of another program's takes root or the file's owner";
  config_sandbox sb;
  const std::string rel = std::string(kSetups) + "торп-настрой";
  std::string mine = compose_molk_config(&test_c0);
  mine.replace(mine.find("log_flag: 1"), 11, "log_flag: 0");
  sb.write(rel, mine);
  {
    // A write lease on the file itself that is never given back, ending only when holder leaves
    // this block.
    const lease_holder holder(config_file_path(&test_c0, "торп-настрой"), F_WRLCK, lease_holder::gives_back::never);
    ASSERT_TRUE(holder.holding());
    int result = 1;
    std::string printed;
    quiet_load("торп-настрой", &test_c0, &result, &printed);
    EXPECT_EQ(result, 0);
    // The loader returns 0 and the record keeps 1 although the file says 0.
    EXPECT_EQ(test_c0.log_flag, 1);
    EXPECT_NE(flat(printed).find("удерживается другой программой; он не прочитан"), std::string::npos) << printed;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(save_molk_active_config_as("торп-настрой", &test_c0));
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_NE(flat(said).find("установки этого сеанса в него не сохранены"), std::string::npos) << said;
  }
  // Once the lease is gone the file is still the one written before, and no unread backup was
  // made.
  EXPECT_EQ(sb.read(rel), mine);
  EXPECT_FALSE(sb.exists(rel + "-(bkup)_unread"));
  // With the lease released, the same file reads normally.
  quiet_load("торп-настрой", &test_c0);
  EXPECT_EQ(test_c0.log_flag, 0);
  testing::internal::CaptureStdout();
  test_c0.log_flag = 1;
  EXPECT_TRUE(save_molk_active_config_as("торп-настрой", &test_c0));
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(sb.read(rel), compose_molk_config(&test_c0));
}

TEST(ConfigFiles, EarlyReadTakesOnlyLanguageAndScreenMode) {
  config_sandbox sb;
  test_c0.menu_lang_flag = 1;
  test_c0.screen_mode = 1;
  test_c0.log_flag = 0;
  // The user configuration gets screen mode 1; the base configuration below gets 3, both with
  // language 1 and log_flag 0.
  save_molk_active_config_as("торп-настрой", &test_c0);
  test_c0.screen_mode = 3;
  save_molk_active_config_as("торп-устой", &test_c0);
  // Record values that differ from both files, so each early read shows what it set.
  test_c0.menu_lang_flag = 0;
  test_c0.screen_mode = 2;
  test_c0.log_flag = 1;
  // "base-config" reads the file saved as торп-устой and "user-config" reads торп-настрой.
  load_scr_and_lang__from_file("base-config", &test_c0);
  EXPECT_EQ(test_c0.screen_mode, 3);
  load_scr_and_lang__from_file("user-config", &test_c0);
  EXPECT_EQ(test_c0.screen_mode, 1);
  EXPECT_EQ(test_c0.menu_lang_flag, 1);
  // log_flag keeps the record's 1: only language and screen mode are read.
  EXPECT_EQ(test_c0.log_flag, 1);
  // An unknown role reads nothing.
  load_scr_and_lang__from_file("other", &test_c0);
  EXPECT_EQ(test_c0.screen_mode, 1);
}

TEST(ConfigFiles, ExistenceInEitherSetupsFolder) {
  config_sandbox sb;
  // An empty sandbox holds none of the default names.
  EXPECT_EQ(any_def_conf_exist(&test_c0), 0);
  // A default name in the English folder counts for both config_exist and any_def_conf_exist.
  sb.write("molk-setups/molk-user-config", "x");
  EXPECT_EQ(config_exist(&test_c0, "molk-user-config"), 1);
  EXPECT_EQ(config_exist(&test_c0, "торп-настрой"), 0);
  EXPECT_EQ(any_def_conf_exist(&test_c0), 1);
  sb.write("торп-настройки/other", "x");
  EXPECT_EQ(config_exist(&test_c0, "other"), 1);
  std::filesystem::create_directory(sb.dir / "molk-setups/folder");
  // A directory under the name does not count as a configuration.
  EXPECT_EQ(config_exist(&test_c0, "folder"), 0);
}

// The language is saved at once as an edit of its two lines and of the file names
// that held the other language's defaults (the files were renamed with it): every
// other setting stays as the file holds it, whatever the record holds; a file that
// holds no whole configuration gets the whole record.
TEST(ConfigFiles, TheLanguageIsSavedAloneInTheSettingsAsLastSaved) {
  config_sandbox sb;
  const std::string file = std::string(kSetups) + "торп-настрой";
  test_c0.log_flag = 0;
  // A name that is no language's default, so the language save must leave it.
  set_field(test_c0.filename_decyph_1by1, "my-portraits");  // a name of the user's own
  save_molk_active_config_as("торп-настрой", &test_c0);
  const std::string saved = sb.read(file);
  test_c0.log_flag = 1;  // changed in the session, saved only at exit
  test_c0.menu_lang_flag = 1;
  set_field(test_c0.menu_lang_name, "english");
  EXPECT_TRUE(save_interface_language(&test_c0));
  // The expected file is the one saved before, its default file names turned to English and its
  // two language lines edited; the record's log_flag 1 does not appear.
  std::string expected = with_file_names_in(saved, 1);
  const std::string russian = "menu_lang_flag: 0\nmenu_lang_name: русскoe\n";
  expected.replace(expected.find(russian), russian.size(), "menu_lang_flag: 1\nmenu_lang_name: english\n");
  const std::string edited = sb.read(file);
  EXPECT_EQ(edited, expected);
  EXPECT_NE(edited.find("\nfilename_list: molk-examplary-cartotheque\n"), std::string::npos) << edited;
  EXPECT_NE(edited.find("\nfilename_dict_1: molk-russian-modern-dict\n"), std::string::npos) << edited;
  EXPECT_NE(edited.find("\nfilename_decyph_1by1: my-portraits\n"), std::string::npos) << edited;
  EXPECT_NE(edited.find("\nlog_flag: 0\n"), std::string::npos) << edited;

  struct Case {
    const char* name;
    std::string text;  // the file before; the whole record is written over it
  };
  const Case cases[] = {
      {"none", ""},
      {"cut short inside its last line", saved.substr(0, saved.rfind("dict-1"))},
      {"a key missing", saved.substr(0, saved.find("log_flag")) + saved.substr(saved.find("log_flag: 0\n") + 12)},
  };
  for (const Case& c : cases) {
    // An empty text stands for no file at all.
    if (c.text.empty())
      std::filesystem::remove(sb.dir / file);
    else
      sb.write(file, c.text);
    EXPECT_TRUE(save_interface_language(&test_c0)) << c.name;
    EXPECT_EQ(sb.read(file), compose_molk_config(&test_c0)) << c.name;
  }
}

// The loader reads a file of up to kConfBufSize - 2 bytes. A language edit keeps a
// longer file's other lines only while the text, before and after the edit, stays
// within that; the longer name of one language can carry it past.
TEST(ConfigFiles, ALanguageEditThatWouldGrowPastWhatTheLoaderReadsWritesTheWholeRecord) {
  config_sandbox sb;
  const std::string file = std::string(kSetups) + "торп-настрой";
  const std::string russian(test_c0.menu_lang_name);
  ASSERT_EQ(test_c0.menu_lang_flag, 0);
  save_molk_active_config_as("торп-настрой", &test_c0);
  const std::string in_russian = sb.read(file);
  test_c0.menu_lang_flag = 1;
  set_field(test_c0.menu_lang_name, "english");
  save_molk_active_config_as("торп-настрой", &test_c0);
  const std::string in_english = sb.read(file);
  // The most the loader reads: 9,998 bytes.
  const size_t most = kConfBufSize - 2;
  // The number of bytes by which the record's Russian name is longer than "english".
  const size_t longer = russian.size() - std::string("english").size();
  ASSERT_GT(longer, 0u);
  // A saved file made n bytes long by a line of the user's own at its end.
  auto padded = [](const std::string& text, size_t n) { return text + std::string(n - text.size() - 1, 'x') + "\n"; };

  struct Case {
    bool to_russian;  // the record's language; the file holds the other
    size_t bytes;     // the file's length before the edit
    bool edited;      // else the whole record is written over it
  } cases[] = {
      {true, most - longer, true},       // grows to the most the loader reads
      {true, most - longer + 1, false},  // would grow one past it
      {false, most, true},               // shrinks
      {false, most + 1, false},          // the loader could not have read it
  };
  for (const Case& c : cases) {
    test_c0.menu_lang_flag = c.to_russian ? 0 : 1;
    set_field(test_c0.menu_lang_name, c.to_russian ? russian.c_str() : "english");
    const std::string before = padded(c.to_russian ? in_english : in_russian, c.bytes);
    sb.write(file, before);
    EXPECT_TRUE(save_interface_language(&test_c0)) << c.bytes;
    const std::string after = sb.read(file);
    if (c.edited) {
      const std::string ru = "menu_lang_flag: 0\nmenu_lang_name: " + russian + "\n";
      const std::string en = "menu_lang_flag: 1\nmenu_lang_name: english\n";
      std::string expected = with_file_names_in(before, c.to_russian ? 0 : 1);
      const std::string& from = c.to_russian ? en : ru;
      expected.replace(expected.find(from), from.size(), c.to_russian ? ru : en);
      EXPECT_EQ(after, expected) << c.bytes;
      // An edited file never passes what the loader can read back.
      EXPECT_LE(after.size(), most) << c.bytes;
    } else {
      EXPECT_EQ(after, compose_molk_config(&test_c0)) << c.bytes;
    }
  }
}
