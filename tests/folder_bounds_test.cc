// End-to-end tests that the program keeps to its own folder: typed and hand-edited
// file names, symbolic links in place of its files, and two instances at once.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_util.h"

namespace fs = std::filesystem;

namespace {

// A program folder three folders below the temporary folder.
constexpr int kDepth = 3;

// Everything in the temporary folder that is not inside the program folder.
std::vector<std::string> outside_entries(const program_folder& pf) {
  std::vector<std::string> out;
  for (auto it = fs::recursive_directory_iterator(pf.root); it != fs::recursive_directory_iterator(); ++it) {
    const std::string p = it->path().string();
    if (pf.dir.starts_with(p + "/") || p == pf.dir) continue;  // the folders that hold the program folder
    if (p.starts_with(pf.dir + "/")) {
      it.disable_recursion_pending();
      continue;
    }
    out.push_back(p);
  }
  return out;
}

void own_dictionaries(const program_folder& pf) {
  ASSERT_EQ(pf.run("2\nb\n11\ndt1\n>my-ru\n1\ndt2\n>my-en\n2\nb\n0\n").exit_code, 0);
  ASSERT_TRUE(pf.exists("molk-dicts/my-en"));
}

TEST(FolderBounds, TypedFileNamesNeverLeadOutOfTheProgramFolder) {
  struct Setter {
    const char* key;
    const char* prefix;  // what the setter wants before a typed name
    const char* after;   // a line that leaves a setter which goes on asking
  };
  const Setter setters[] = {
      {"dt1", ">", ""}, {"dt2", ">", ""}, {"bk1", ">", ""}, {"bk2", ">", ""}, {"wst", "", ""}, {"wfi", "", ""},
      {"pts", "", ""},  {"ctq", ">", ""}, {"fnk", "", ""},  {"nis", ">", ""}, {"ssn", "1:>", "b\n"},
  };
  program_folder pf(MOLK_PLAIN_EXE, kDepth);
  own_dictionaries(pf);
  const std::string config_before = pf.read("molk-setups/molk-user-config");
  std::string input = "\n11\n";
  for (const Setter& s : setters) {
    const std::string bad[] = {"../../../evil-" + std::string(s.key), pf.root + "/abs-evil-" + s.key,
                               "evil\t" + std::string(s.key)};
    // "1" answers the stamp question a new dictionary would ask.
    for (const std::string& name : bad) input += std::string(s.key) + "\n" + s.prefix + name + "\n1\n" + s.after;
  }
  input += "b\n44+\nслово word\nb\n45+\n'слово'\nb\n0\n";
  run_result r = pf.run(input);
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(count_of(r.out, "> does not fit: '"), 3 * std::size(setters)) << r.out;
  EXPECT_EQ(r.out.find("> source '1' is chosen"), std::string::npos);  // a refused name is not confirmed
  EXPECT_EQ(outside_entries(pf), std::vector<std::string>{});
  const std::string config = pf.read("molk-setups/molk-user-config");
  EXPECT_EQ(config.find("evil"), std::string::npos) << config;
  EXPECT_NE(r.out.find("file was written successfully"), std::string::npos);  // '45+' wrote inside
}

// The number a file tree shown in out gives the file shown as name; -1 when none.
int tree_number_of(const std::string& out, const std::string& name) {
  const size_t at = out.rfind(name);
  const size_t dot = at == std::string::npos ? std::string::npos : out.rfind(". :", at);
  if (dot == std::string::npos) return -1;
  size_t from = dot;
  while (from > 0 && std::isdigit(static_cast<unsigned char>(out[from - 1]))) --from;
  return from == dot ? -1 : std::stoi(out.substr(from, dot - from));
}

// A file picked by its number from a shown tree is checked as a typed name: one
// whose name the settings could not give back at the next start (a control sign) is
// refused with a notice that says so, and the name in force stays.
TEST(FolderBounds, AFilePickedFromATreeIsCheckedAsATypedName) {
  struct Setter {
    const char* key;
    const char* prefix;  // what the setter wants before a number
    const char* folder;  // where the odd file lies, in the tree the setter shows
    const char* after;   // a line that leaves a setter which goes on asking
    const char* key_saved;
  };
  const Setter setters[] = {
      {"nis", "", "", "", "filename_words_to_read"},
      {"dt1", "", "molk-dicts/", "", "filename_dict_1"},
      {"ctq", "", "molk-cartotheques/", "", "filename_list"},
      {"ssn", "1:", "molk-dicts/", "b\n", "filename_portrait_dict_1"},
  };
  program_folder pf(MOLK_PLAIN_EXE);
  own_dictionaries(pf);
  for (const Setter& s : setters) {
    const std::string odd = std::string(s.folder) + "odd\x01name";
    pf.write(odd, "");
    const std::string before = saved_line(pf, s.key_saved);
    const run_result shown = pf.run("\n11\n" + std::string(s.key) + "\nb\n" + s.after + "b\n0\n");
    const int n = tree_number_of(shown.out, "odd?name");
    ASSERT_GT(n, 0) << s.key << shown.out;
    const run_result r =
        pf.run("\n11\n" + std::string(s.key) + "\n" + s.prefix + std::to_string(n) + "\n" + s.after + "b\n0\n");
    ASSERT_EQ(r.exit_code, 0) << r.out;
    const std::string notice = "> does not fit: 'odd?name' a file name holds no control sign and no byte outside UTF-8";
    EXPECT_TRUE(has(unwrapped(r.out), unwrapped(notice))) << s.key << r.out;
    EXPECT_EQ(saved_line(pf, s.key_saved), before) << s.key;
    fs::remove(pf.path(odd));
  }
  const run_result r = pf.run("\n0\n");
  EXPECT_FALSE(has(r.out, "out of its range")) << r.out;
}

// A file picked from a shown tree whose path the setting cannot hold whole (nine
// folders of 47 letters and a file: 437 bytes, where the field keeps 383) is
// refused, saying the length and the limit, and the name in force stays: it is not
// cut to a path that names no file. A setting whose field holds it takes it whole.
TEST(FolderBounds, AFilePickedFromATreeWhosePathTheSettingCannotHoldIsRefused) {
  struct Setter {
    const char* key;
    const char* prefix;  // what the setter wants before a number
    const char* folder;  // the folder the setter's tree shows
    const char* after;   // a line that leaves a setter which goes on asking
    const char* key_saved;
  };
  const Setter setters[] = {
      {"nis", "", "", "", "filename_words_to_read"},
      {"dt1", "", "molk-dicts/", "", "filename_dict_1"},
      {"ctq", "", "molk-cartotheques/", "", "filename_list"},
      {"ssn", "1:", "molk-dicts/", "b\n", "filename_portrait_dict_1"},
  };
  std::string deep;
  for (char c = 'a'; c < 'a' + 9; ++c) deep += std::string(47, c) + "/";
  deep += "w.txt";
  ASSERT_EQ(deep.size(), 437u);
  program_folder pf(MOLK_PLAIN_EXE);
  own_dictionaries(pf);
  for (const Setter& s : setters) {
    const std::string file = std::string(s.folder) + deep;
    pf.write(file, "");
    const std::string before = saved_line(pf, s.key_saved);
    const run_result shown = pf.run("\n11\n" + std::string(s.key) + "\nb\n" + s.after + "b\n0\n");
    const int n = tree_number_of(shown.out, "w.txt");
    ASSERT_GT(n, 0) << s.key << shown.out;
    const run_result r =
        pf.run("\n11\n" + std::string(s.key) + "\n" + s.prefix + std::to_string(n) + "\n" + s.after + "b\n0\n");
    ASSERT_EQ(r.exit_code, 0) << r.out;
    const std::string notice = "> does not fit: '" + deep + "' it is 437 bytes long; the setting holds at most 383";
    EXPECT_TRUE(has(unwrapped(r.out), unwrapped(notice))) << s.key << r.out;
    EXPECT_EQ(saved_line(pf, s.key_saved), before) << s.key;
    fs::remove_all(pf.path(std::string(s.folder) + deep.substr(0, 47)));
  }
  // The second dictionary for reading keeps 767 bytes: it takes the same path whole,
  // and the next start reads it back.
  pf.write("molk-dicts/" + deep, pf.read("molk-dicts/my-en"));
  const run_result shown = pf.run("\n11\nbk2\nb\nb\n0\n");
  const int n = tree_number_of(shown.out, "w.txt");
  ASSERT_GT(n, 0) << shown.out;
  run_result r = pf.run("\n11\nbk2\n" + std::to_string(n) + "\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_FALSE(has(r.out, "does not fit")) << r.out;
  EXPECT_TRUE(has(unwrapped(r.out), unwrapped("'2' dict is chosen: > " + deep))) << r.out;
  r = pf.run("\n0\n");
  EXPECT_FALSE(has(flat(r.out), "out of its range")) << r.out;
  EXPECT_EQ(saved_line(pf, "filename_readonly_dict_2"), "filename_readonly_dict_2: " + deep);
}

// A portrait dictionary picked from a folder inside the dictionaries folder is a path
// the settings keep: the portraits read their words from it, as from any other.
TEST(FolderBounds, APortraitDictionaryPickedFromAFolderInsideIsRead) {
  program_folder pf(MOLK_PLAIN_EXE);
  ASSERT_EQ(pf.run(kEnglishFirstRunWithSets + "0\n").exit_code, 0);
  fs::create_directories(pf.path("molk-dicts/mine"));
  fs::rename(pf.path("molk-dicts/english-nouns"), pf.path("molk-dicts/mine/english-nouns"));
  const run_result shown = pf.run("\n11\nssn\nb\n0\n0\n");
  const int n = tree_number_of(shown.out, "|——— english-nouns");  // not its name in the current setup
  ASSERT_GT(n, 0) << shown.out;
  const run_result r = pf.run("\n11\nssn\n+1\n1:" + std::to_string(n) + "\nb\n0\n55\n01.02.2003 Ivan\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(saved_line(pf, "filename_portrait_dict_1"), "filename_portrait_dict_1: mine/english-nouns");
  EXPECT_TRUE(has(flat(r.out), "(i.3|s.7) :| 1--4--7 |`6 - 'question'")) << r.out;  // a word of the set
}

TEST(FolderBounds, HandEditedNamesInTheConfigurationStayInside) {
  program_folder pf(MOLK_PLAIN_EXE, kDepth);
  own_dictionaries(pf);
  // A configuration edited by hand: nothing but a text editor sets these.
  std::string config = pf.read("molk-setups/molk-user-config");
  config = std::regex_replace(config, std::regex("filename_words_stream: [^\n]*"), "filename_words_stream: ../../../evil-stream");
  config = std::regex_replace(config, std::regex("filename_dict_2: [^\n]*"), "filename_dict_2: ../../../evil-dict");
  std::ofstream(pf.path("molk-setups/molk-user-config"), std::ios::binary) << config;
  fs::copy_file(pf.path("molk-dicts/my-en"), pf.root + "/evil-dict");
  const std::string outside_dict = pf.read("../../../evil-dict");
  run_result r = pf.run("\n44+\nword\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_NE(r.out.find("parameter 'filename_words_stream:' in configuration file"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("parameter 'filename_dict_2:' in configuration file"), std::string::npos);
  EXPECT_EQ(pf.read("../../../evil-dict"), outside_dict);
  EXPECT_EQ(outside_entries(pf), std::vector<std::string>{pf.root + "/evil-dict"});
  EXPECT_EQ(pf.read("molk-setups/molk-user-config").find("evil"), std::string::npos);
}

TEST(FolderBounds, LinksInPlaceOfTheProgramsFilesAreNotFollowed) {
  program_folder pf(MOLK_PLAIN_EXE, kDepth);
  own_dictionaries(pf);
  // Dangling links at an output file and at a dump: their targets are never made.
  fs::create_symlink(pf.root + "/outside-stream", pf.path("molk-name-streams/molk-names-stream-1.txt"));
  fs::remove(pf.path("molk-logs/molk-names-dump"));
  fs::create_symlink(pf.root + "/outside-dump", pf.path("molk-logs/molk-names-dump"));
  run_result r = pf.run("\n44+\nслово word\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_NE(unwrapped(r.out).find(unwrapped("molk-names-stream-1.txt' is a symbolic link; nothing is written through a link")),
            std::string::npos)
      << r.out;
  EXPECT_NE(unwrapped(r.out).find(unwrapped("molk-names-dump' is a symbolic link; nothing is written through a link")),
            std::string::npos)
      << r.out;
  EXPECT_EQ(outside_entries(pf), std::vector<std::string>{});

  // A dictionary that is a link to one outside is named as a link, read through it for
  // its stamp and its words, and not written: a new word is refused, and said to be.
  fs::rename(pf.path("molk-dicts/my-en"), pf.root + "/outside-dict");
  fs::create_symlink(pf.root + "/outside-dict", pf.path("molk-dicts/my-en"));
  const std::string outside_dict = pf.read("../../../outside-dict");
  r = pf.run("\n44\nqqzzx\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_NE(unwrapped(r.out).find(unwrapped("my-en' .. is a link: a dictionary is read through a link, but words "
                                             "are not written through links")),
            std::string::npos)
      << r.out;
  EXPECT_EQ(r.out.find("no user-access-rights"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("was not found in file"), std::string::npos) << r.out;
  EXPECT_NE(unwrapped(r.out).find(unwrapped("my-en' is a symbolic link; nothing is written through a link")), std::string::npos)
      << r.out;
  EXPECT_EQ(pf.read("../../../outside-dict"), outside_dict);
  EXPECT_EQ(outside_entries(pf), std::vector<std::string>{pf.root + "/outside-dict"});
  EXPECT_TRUE(fs::is_symlink(pf.path("molk-dicts/my-en")));
}

TEST(FolderBounds, AUserConfigurationThatIsALinkIsReadThroughItButNeverWrittenThroughIt) {
  struct Case {
    std::string first_run, config, portraits, says, saved;
  };
  const Case cases[] = {
      {kEnglishFirstRun, "molk-setups/molk-user-config", "molk-time-portraits",
       "' .. is a link: settings are read through a link, but not written through links; left as it is",
       "parameters saved to"},
      {"1\nb\n", "торп-настройки/торп-настрой", "торп-облики-времени",
       "' .. это ссылка: настройки по ссылке читаются, но через ссылки не записываются; оставлена как есть",
       "установки сохранены в"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.config);
    program_folder pf(MOLK_PLAIN_EXE, kDepth);
    // The user's settings: units ordered year first.
    ASSERT_EQ(pf.run(c.first_run + "55\nord\n3\nb\n0\n").exit_code, 0);
    const std::string target = pf.root + "/elsewhere/user-config";
    fs::create_directories(pf.root + "/elsewhere");
    fs::rename(pf.path(c.config), target);
    fs::create_symlink(target, pf.path(c.config));
    const std::string settings = pf.read("../../../elsewhere/user-config");
    ASSERT_TRUE(has(settings, "\nclndr_name_order_fmt_flag: 3\n"));
    // A mark in the order the link's file holds, then the order changed back.
    run_result r = pf.run("b\n\n55+\n2012.03.05 x\nord\n1\nb\n0\n");
    ASSERT_EQ(r.exit_code, 0) << r.out;
    EXPECT_TRUE(pf.exists(c.portraits + "/05-03-2012-x.txt")) << r.out;  // read through the link
    // Said at the start-up rewrite and at the save on exit, which claims no save.
    EXPECT_EQ(count_of(flat(r.out), c.says), 2u) << r.out;
    EXPECT_FALSE(has(r.out, c.saved));
    ASSERT_TRUE(fs::is_symlink(pf.path(c.config)));
    EXPECT_EQ(fs::read_symlink(pf.path(c.config)).string(), target);
    EXPECT_EQ(pf.read("../../../elsewhere/user-config"), settings);
    EXPECT_EQ(outside_entries(pf), (std::vector<std::string>{pf.root + "/elsewhere", target}));
  }
}

TEST(FolderBounds, AConfigurationLinkToAnotherVersionGetsNoCopyAtEachStart) {
  // A copy keeps a file that is about to be rewritten; a link's file never is.
  program_folder pf(MOLK_PLAIN_EXE, kDepth);
  ASSERT_EQ(pf.run(kEnglishFirstRun + "0\n").exit_code, 0);
  const std::string target = pf.root + "/old-config";
  std::string old = pf.read("molk-setups/molk-user-config");
  const size_t version = old.find("molk_version: ");
  ASSERT_NE(version, std::string::npos);
  old.erase(version, old.find('\n', version) - version + 1);  // as a file of an older build
  std::ofstream(target, std::ios::binary) << old;
  fs::remove(pf.path("molk-setups/molk-user-config"));
  fs::create_symlink(target, pf.path("molk-setups/molk-user-config"));
  for (int run = 0; run < 2; ++run) {
    run_result r = pf.run("b\n\n0\n");
    ASSERT_EQ(r.exit_code, 0) << r.out;
    EXPECT_FALSE(has(r.out, "making copy")) << r.out;
  }
  for (const auto& e : fs::directory_iterator(pf.path("molk-setups")))
    EXPECT_FALSE(has(e.path().filename().string(), "(bkup)")) << e.path();
  EXPECT_TRUE(fs::is_symlink(pf.path("molk-setups/molk-user-config")));
  EXPECT_EQ(pf.read("../../../old-config"), old);
}

TEST(FolderBounds, TwoInstancesWorkingTheSameWordsRecordEachOnce) {
  program_folder pf(MOLK_PLAIN_EXE);
  own_dictionaries(pf);
  const std::string input = "\n44\n" + numbered_words(800) + "\nb\n0\n";  // 1,600 words
  std::vector<run_result> rs = pf.run_together({input, input});
  for (const run_result& r : rs) ASSERT_EQ(r.exit_code, 0) << r.out.substr(0, 4000);
  for (const char* d : {"molk-dicts/my-ru", "molk-dicts/my-en"}) {
    const std::string text = pf.read(d);
    EXPECT_EQ(count_of(text, ")--'"), 800u) << d;
    std::map<std::string, int> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
      if (line.find(")--'") != std::string::npos) ++lines[line];
    for (const auto& [line, n] : lines) EXPECT_EQ(n, 1) << d << " " << line;
  }
}

TEST(FolderBounds, RenamingByLanguageWaitsWhileAnotherInstanceWorks) {
  program_folder pf(MOLK_PLAIN_EXE);
  own_dictionaries(pf);
  {
    running_instance other(pf, "\n");
    ASSERT_TRUE(other.wait_for("Choose", 20));
    run_result r = pf.run("\nmlk1\n0\n");
    ASSERT_EQ(r.exit_code, 0) << r.out;
    EXPECT_NE(r.out.find("в этой ветке работает ещё один ТОРП"), std::string::npos) << r.out;
    EXPECT_TRUE(pf.exists("molk-logs"));
    EXPECT_FALSE(pf.exists("торп-логи"));
    EXPECT_EQ(other.finish("0\n").exit_code, 0);
  }
  // The lock of an instance that ended holds nothing.
  run_result r = pf.run("\nmlk1\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_TRUE(pf.exists("торп-логи"));
  EXPECT_FALSE(pf.exists("molk-logs"));
}

}  // namespace
