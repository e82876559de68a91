// End-to-end tests of the user's data surviving odd states of the program folder:
// two setups folders, old-version configurations, files that cannot be read,
// named pipes, a full disk, hand-edited dictionaries and oversized ones.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "e2e_util.h"

namespace fs = std::filesystem;

namespace {

// The text with its "molk_version: ..." line set to version (or dropped when empty),
// as a file left by an older version of the program reads.
std::string with_version(const std::string& config, const std::string& version) {
  std::string out = std::regex_replace(config, std::regex("molk_version: [^\n]*\n"),
                                       version.empty() ? std::string() : "molk_version: " + version + "\n");
  return out;
}

// A first run in English (or Russian) that makes both writable dictionaries through
// the dictionary name options, so that later starts skip the initial dictionaries writer.
void own_dictionaries(const program_folder& pf, bool russian = false) {
  if (russian) {
    ASSERT_EQ(pf.run("1\nи\n11\nсл1\n>my-ru\n1\nсл2\n>my-en\n2\nи\n0\n").exit_code, 0);
    ASSERT_TRUE(pf.exists("торп-словари/my-en"));
    return;
  }
  ASSERT_EQ(pf.run("2\nb\n11\ndt1\n>my-ru\n1\ndt2\n>my-en\n2\nb\n0\n").exit_code, 0);
  ASSERT_TRUE(pf.exists("molk-dicts/my-ru"));
  ASSERT_TRUE(pf.exists("molk-dicts/my-en"));
}

// True when every line after the stamp is one whole key record and the file ends with a line end.
bool whole_records_only(const std::string& dict) {
  if (dict.empty() || dict.back() != '\n') return false;
  size_t from = dict.rfind("'===============================================");
  if (from == std::string::npos) return false;
  from = dict.find('\n', from) + 1;
  static const std::regex record("\\([^|]+\\.[1-9]\\|[^)]+\\.[1-9]\\)--'[^']+'");
  for (size_t at = from; at < dict.size();) {
    size_t end = dict.find('\n', at);
    if (!std::regex_match(dict.substr(at, end - at), record)) return false;
    at = end + 1;
  }
  return true;
}

TEST(NothingLost, SettingsAreReadAfterALanguageSwitchWithBothSetupsFolders) {
  program_folder pf(MOLK_PLAIN_EXE);
  own_dictionaries(pf, true);
  fs::create_directory(pf.path("molk-setups"));  // another setups folder, as an older copy leaves
  // The switch cannot rename the setups folder; the logger goes off in the same session.
  ASSERT_EQ(pf.run("\nmlk2\n11\nlog\nb\n0\n").exit_code, 0);
  run_result r = pf.run("\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_NE(r.out.find("initialising MOLK"), std::string::npos);  // the English settings were read
  EXPECT_NE(r.out.find("both setups folders exist; settings are read from 'торп-настройки'"), std::string::npos);
  EXPECT_EQ(r.out.find("bkup_error"), std::string::npos);
  EXPECT_NE(pf.read("торп-настройки/molk-user-config").find("\nlog_flag: 0\n"), std::string::npos);
  // Once more: the settings stay where they are read.
  run_result again = pf.run("\n0\n");
  EXPECT_EQ(again.exit_code, 0);
  EXPECT_NE(again.out.find("initialising MOLK"), std::string::npos);
}

TEST(NothingLost, EveryVersionBackupIsKept) {
  program_folder pf(MOLK_PLAIN_EXE);
  own_dictionaries(pf);
  std::vector<std::string> users, bases;
  for (int i = 0; i < 2; ++i) {
    // Files as an older version leaves them: one with its version, one from before versions.
    users.push_back(with_version(pf.read("molk-setups/molk-user-config"), "0.98.7") + "# run " + std::to_string(i) + "\n");
    bases.push_back(with_version(pf.read("molk-setups/molk-base-config"), "") + "# run " + std::to_string(i) + "\n");
    pf.write("molk-setups/molk-user-config", users.back());
    pf.write("molk-setups/molk-base-config", bases.back());
    run_result r = pf.run("\n0\n");
    ASSERT_EQ(r.exit_code, 0) << r.out;
  }
  EXPECT_EQ(pf.read("molk-setups/molk-user-config-(bkup)_0.98.7"), users[0]);
  EXPECT_EQ(pf.read("molk-setups/molk-user-config-(bkup)_0.98.7-2"), users[1]);
  EXPECT_EQ(pf.read("molk-setups/molk-base-config-(bkup)_0.98x-old"), bases[0]);
  EXPECT_EQ(pf.read("molk-setups/molk-base-config-(bkup)_0.98x-old-2"), bases[1]);
  EXPECT_NE(pf.read("molk-setups/molk-user-config").find("molk_version: 0.99.1\n"), std::string::npos);
}

// A version backup holds the settings as they were: it has the file's owner, group
// and rights (never readable by more users than the file), or it is not made, and the
// file is then kept aside by a rename, which keeps them, before it is written anew.
TEST(NothingLost, AVersionBackupHasTheSettingsOwnerGroupAndRights) {
  program_folder pf(MOLK_PLAIN_EXE);
  own_dictionaries(pf);
  const std::string file = "molk-setups/molk-user-config";
  const std::string copy = file + "-(bkup)_0.98.7";
  struct Case {
    unsigned uid, gid, mode;
    bool by_nobody;  // who may not give the copy the file's owner
  };
  const Case cases[] = {{0, 0, 0600, false}, {0, 65534, 0640, false}, {0, 0, 0666, true}};
  for (const Case& c : cases) {
    const std::string old = with_version(pf.read(file), "0.98.7");
    pf.write(file, old);
    ASSERT_EQ(chown(pf.path(file).c_str(), c.uid, c.gid), 0);
    ASSERT_EQ(chmod(pf.path(file).c_str(), c.mode), 0);
    const std::string owner = owner_of(pf.path(file));
    pf.runner.clear();
    if (c.by_nobody) {
      ASSERT_TRUE(run_unprivileged(pf)) << "setpriv could not run the program as the user nobody";
      ASSERT_EQ(chmod(pf.path("molk-setups").c_str(), 0777), 0);
    }
    const run_result r = pf.run("\n0\n");
    ASSERT_EQ(r.exit_code, 0) << r.out;
    EXPECT_EQ(pf.read(copy), old) << c.mode;
    EXPECT_EQ(owner_of(pf.path(copy)), owner) << c.mode;
    EXPECT_EQ(has(unwrapped(r.out), unwrapped("> a copy of file 'molk-user-config' cannot be given its owner and "
                                              "group; no copy was made")),
              c.by_nobody)
        << r.out;
    EXPECT_EQ(has(r.out, "> the former config-file is kept as"), c.by_nobody) << r.out;
    EXPECT_NE(pf.read(file).find("molk_version: 0.99.1\n"), std::string::npos) << c.mode;
    fs::remove(pf.path(copy));
  }
}

TEST(NothingLost, FailedBackupKeepsTheFileAndTheStartGoesOn) {
  program_folder pf(MOLK_PLAIN_EXE);
  own_dictionaries(pf);
  const std::string user = with_version(pf.read("molk-setups/molk-user-config"), "0.98.7");
  const std::string base = with_version(pf.read("molk-setups/molk-base-config"), "0.98.7");
  pf.write("molk-setups/molk-user-config", user);
  pf.write("molk-setups/molk-base-config", base);
  pf.env = "MOLK_FAKE_FILE_LIMIT=2000";  // no room for a copy of either file
  run_result r = pf.run("\n0\n");
  EXPECT_EQ(count_of(r.out, "bkup_error: can't reach path"), 2u) << r.out;
  EXPECT_NE(r.out.find("Choose"), std::string::npos) << r.out;  // the start went on to the menu
  EXPECT_EQ(pf.read("molk-setups/molk-base-config"), base);     // not rewritten at the start
  // Saving at the exit cannot write either: the old text is kept beside it first.
  EXPECT_EQ(pf.read("molk-setups/molk-user-config-(bkup)_0.98.7"), user);
  EXPECT_FALSE(pf.exists("molk-setups/molk-user-config"));
}

struct odd_file {
  const char* name;
  void (*make)(const std::string& path);
  bool (*still_there)(const std::string& path);
};

const odd_file kOddFiles[] = {
    {"a folder",
     [](const std::string& p) {
       fs::create_directory(p);
       std::ofstream(p + "/mine") << "my own";
     },
     [](const std::string& p) { return fs::is_directory(p) && fs::exists(p + "/mine"); }},
    {"a named pipe", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0666), 0); },
     [](const std::string& p) { return fs::is_fifo(p); }},
};

const char* kUserFiles[] = {"molk_to_read", "molk-cartotheques/molk-examplary-cartotheque",
                            "molk-setups/molk-kronal-names"};

TEST(NothingLost, FoldersAndPipesInPlaceOfUserFilesAreLeftAlone) {
  for (const odd_file& odd : kOddFiles) {
    program_folder pf(MOLK_PLAIN_EXE);
    pf.timeout_seconds = 20;
    own_dictionaries(pf);
    for (const char* f : kUserFiles) {
      fs::remove(pf.path(f));
      odd.make(pf.path(f));
    }
    run_result r = pf.run("\n0\n");
    EXPECT_EQ(r.exit_code, 0) << odd.name << r.out;
    EXPECT_EQ(count_of(r.out, "left as it is"), 3u) << odd.name;
    for (const char* f : kUserFiles) EXPECT_TRUE(odd.still_there(pf.path(f))) << odd.name << " " << f;
  }
}

TEST(NothingLost, UnreadableUserFilesAreLeftAloneAndAnUnreadableConfigIsKeptAside) {
  program_folder pf(MOLK_PLAIN_EXE);
  ASSERT_TRUE(run_unprivileged(pf)) << "setpriv could not run the program as the user nobody";
  own_dictionaries(pf);
  std::vector<std::string> texts;
  for (const char* f : kUserFiles) {
    texts.push_back(std::string("my own text of ") + f + "\n");
    pf.write(f, texts.back());
    fs::permissions(pf.path(f), fs::perms::none);
  }
  const std::string user = pf.read("molk-setups/molk-user-config");
  fs::permissions(pf.path("molk-setups/molk-user-config"), fs::perms::none);
  run_result r = pf.run("\n0\n");
  EXPECT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(count_of(r.out, "left as it is"), 3u) << r.out;
  for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(pf.read(kUserFiles[i]), texts[i]) << kUserFiles[i];
  // The configuration that could not be read is written anew beside its old text.
  EXPECT_EQ(pf.read("molk-setups/molk-user-config-(bkup)_unread"), user);
  EXPECT_TRUE(pf.exists("molk-setups/molk-user-config"));
}

TEST(NothingLost, PipesInPlaceOfLogsGiveANoticeNotAHang) {
  program_folder pf(MOLK_PLAIN_EXE);
  pf.timeout_seconds = 20;
  own_dictionaries(pf);
  for (const char* log : {"molk-logs/molk-log-sessions", "molk-logs/molk-names-dump"}) {
    fs::remove(pf.path(log));
    ASSERT_EQ(mkfifo(pf.path(log).c_str(), 0666), 0);
  }
  run_result r = pf.run("\n44\nслово\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(count_of(r.out, "log sessions: error creating or opening file"), 2u) << r.out;
  EXPECT_EQ(count_of(r.out, "command 44, words dump log: error creating or opening file"), 1u);
  EXPECT_NE(pf.read("molk-logs/molk-log-2026-12-12").find("слово\n"), std::string::npos);
}

TEST(NothingLost, FullDiskDuringWordsDecipheringLeavesWholeRecords) {
  program_folder pf(MOLK_PLAIN_EXE);
  own_dictionaries(pf);
  pf.env = "MOLK_FAKE_FILE_LIMIT=6000";  // room for some records after the stamps, not for all
  run_result r = pf.run("\n44+\n" + numbered_words(300) + "\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_NE(r.out.find("writing to dictionary"), std::string::npos);
  EXPECT_NE(r.out.find("failed: File too large"), std::string::npos);
  EXPECT_NE(r.out.find("words output stream: error writing file: File too large"), std::string::npos);
  EXPECT_FALSE(pf.exists("molk-name-streams/molk-names-stream-1.txt"));  // no empty file left behind
  for (const char* d : {"molk-dicts/my-ru", "molk-dicts/my-en"}) {
    std::string text = pf.read(d);
    EXPECT_GT(count_of(text, ")--'"), 50u) << d;
    EXPECT_TRUE(whole_records_only(text)) << d << "\n" << text.substr(text.size() - 200);
  }
  // With room again, a new word goes on its own line and the search finds it.
  pf.env.clear();
  run_result later = pf.run("\n44\nзюзюка\nb\n45\n'зюзюка'\nb\n0\n");
  ASSERT_EQ(later.exit_code, 0) << later.out;
  EXPECT_TRUE(whole_records_only(pf.read("molk-dicts/my-ru")));
  const size_t search = later.out.find("> 'зюзюка'");
  ASSERT_NE(search, std::string::npos) << later.out;
  EXPECT_NE(later.out.find("--'зюзюка'", search), std::string::npos) << later.out.substr(search);
}

TEST(NothingLost, AppendAfterALastRecordWithoutItsLineEndKeepsItAndStartsANewLine) {
  program_folder pf(MOLK_PLAIN_EXE);
  own_dictionaries(pf);
  ASSERT_EQ(pf.run("\n44\nfirst\nb\n0\n").exit_code, 0);
  std::string dict = pf.read("molk-dicts/my-en");
  ASSERT_EQ(dict.back(), '\n');
  dict.pop_back();  // as an editor that drops the last line end leaves it
  pf.write("molk-dicts/my-en", dict);
  // The record is whole: known, kept, and the next record goes on a line of its own.
  run_result r = pf.run("\n44\nfirst second\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_TRUE(has(r.out, "'first' is already in dictionary")) << r.out;
  const std::string after = pf.read("molk-dicts/my-en");
  EXPECT_TRUE(whole_records_only(after)) << after;
  ASSERT_EQ(after.substr(0, dict.size() + 1), dict + "\n");
  EXPECT_NE(after.find("--'second'\n", dict.size()), std::string::npos) << after;
}

TEST(NothingLost, OversizedStampedDictionaryKeepsTheDictionaristOn) {
  program_folder pf(MOLK_PLAIN_EXE);
  own_dictionaries(pf);
  {
    std::ofstream f(pf.path("molk-dicts/my-ru"), std::ios::binary | std::ios::app);
    const std::string line = "(я.1|в.1)--'ааааааааааааааааааааааааааааааааааааааа'\n";
    for (size_t n = 0; n * line.size() < 48'100'000; ++n) f << line;
  }
  run_result r = pf.run("\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  // Refused by its size at the start and found stamped by its head.
  EXPECT_NE(r.out.find("file size is more than allocated memory\n        '" + pf.path("molk-dicts/my-ru") +
                       "'\n\n    > named stamp is found"),
            std::string::npos)
      << r.out.substr(0, 8000);
  EXPECT_EQ(r.out.find("does not have proper dict stamp"), std::string::npos);
  EXPECT_NE(pf.read("molk-setups/molk-user-config").find("\ndict_flag: 1\n"), std::string::npos);
}

TEST(NothingLost, AHugeFileNamedForListsWordsOrADictionaryIsReadInPart) {
  struct Case {
    const char* file;   // grown huge (and sparse) before the run, its own text first
    const char* typed;  // names it, when the user has to, and uses it
    const char* says;
  };
  const Case cases[] = {
      {"molk-cartotheques/huge", "\n77\nctq\n>huge\nlh\nad\nb\n0\n",
       "> the lists file is larger than 11999998 bytes; it is left as it was"},
      {"huge-words", "\n11\nnis\n>huge-words\nb\n44\nb\n0\n", "file is empty"},
      {"molk-dicts/my-en", "\n0\n", "file size is more than 2 GB"},
      {"molk-dicts/my-en", "\n45\n2.\n4-5\nb\n0\n", "the dictionary is too large"},
  };
  constexpr uintmax_t kHuge = uintmax_t{64} << 30;  // far more than the memory
  for (const Case& c : cases) {
    program_folder pf(MOLK_PLAIN_EXE);
    own_dictionaries(pf);
    { std::ofstream(pf.path(c.file), std::ios::binary | std::ios::app); }
    fs::resize_file(pf.path(c.file), kHuge);
    run_result r = pf.run(c.typed);
    EXPECT_EQ(r.exit_code, 0) << c.file << "\n" << r.out.substr(r.out.size() > 3000 ? r.out.size() - 3000 : 0);
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.file;
    EXPECT_EQ(fs::file_size(pf.path(c.file)), kHuge) << c.file;
  }
}

TEST(NothingLost, HotTimeMarkSetInAnyOrderIsUsedByTheCloseLook) {
  struct Case {
    const char* order_at_33;
    const char* row;
  };
  const Case cases[] = {
      {"1", "3 0 2 0 1 0 2 5 0 8 2 0 2 5  ————: instance"},
      {"2", "2 5 0 8 2 0 2 5 1 0 2 0 3 0  ————: instance"},
      {"3", "2 0 2 5 0 8 2 5 1 0 2 0 3 0  ————: instance"},
  };
  for (const Case& c : cases) {
    program_folder pf(MOLK_PLAIN_EXE);
    run_result r = pf.run(std::string("2\nb\n11\nord\n2\nmeta\n25.08.2025|10:20:30 Ivan\nord\n") + c.order_at_33 +
                          "\nb\n33\nm6\nb\n0\n");
    ASSERT_EQ(r.exit_code, 0) << r.out;
    EXPECT_EQ(r.out.find("hot timemark is not set"), std::string::npos) << c.order_at_33;
    EXPECT_NE(r.out.find(c.row), std::string::npos) << c.order_at_33;
  }
}

}  // namespace
