// End-to-end tests of whole-file edits and of the program folder shared by several
// instances: an edit never writes back a text another program was rewriting in place;
// the interface language and the folders named in it change together across
// instances; a lock another process holds is waited for once per command.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "e2e_util.h"
#include "stop_timing.h"

namespace fs = std::filesystem;

namespace {

const std::string kAgainNoDicts = "b\n\n";  // a later run after a first run without dictionaries
const std::string kAgain = "\n";            // a later run after a first run with the word sets
const std::string kCartotheque = "molk-cartotheques/molk-examplary-cartotheque";

// The text without its blanks and line breaks: a notice wraps wherever the temporary
// folder's length puts it, inside a path too.
std::string unwrapped(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c != ' ' && c != '\n') out.push_back(c);
  return out;
}

bool says(const std::string& out, const std::string& notice) { return has(unwrapped(out), unwrapped(notice)); }

// ---- an edit while another program rewrites the file in place ----

// A cartotheque of lists lists of ten records each, as a user keeps one.
std::string cartotheque_of(int lists) {
  std::string text = "my dates\n";
  for (int l = 1; l <= lists; ++l) {
    text += "\n* dates schedule --- [L" + std::to_string(l) + "]:\n~ ~ ~ ~ ~ ~ ~ \n";
    for (int r = 1; r <= 10; ++r)
      text += "- 0" + std::to_string(r % 9 + 1) + ".11.19" + std::to_string(10 + l) + " : n" + std::to_string(l) + "-" +
              std::to_string(r) + " \n";
    text += "---- ---- ----\n:::: :::: ::::\n\n";
  }
  return text;
}

// A process of the test's own beside the program: forked to run body in a process
// group of its own, ended with everything it started; it says by a flag file in the
// program folder when it reached its point.
class other_process {
 public:
  other_process(const program_folder& pf, const std::function<void()>& body) : pf_(pf) {
    pid_ = fork();
    if (pid_ == 0) {
      setpgid(0, 0);
      body();
      _exit(0);
    }
    if (pid_ > 0) setpgid(pid_, pid_);
  }
  ~other_process() {
    if (pid_ <= 0) return;
    kill(-pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  other_process(const other_process&) = delete;
  other_process& operator=(const other_process&) = delete;
  // True once the flag stands (waits at most seconds).
  bool flagged(const std::string& flag, double seconds) const {
    for (int i = 0; i < seconds * 1000 && pid_ > 0; ++i) {
      if (pf_.exists(flag)) return true;
      usleep(1000);
    }
    return false;
  }
  // Waits at most seconds for its end; true when it ended well.
  bool ended(double seconds) {
    int status = 0;
    for (int i = 0; i < seconds * 1000 && pid_ > 0; ++i) {
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
      }
      usleep(1000);
    }
    return false;
  }

 private:
  const program_folder& pf_;
  pid_t pid_ = -1;
};

// Another program rewriting a file in place, as cp or an editor saving in place does,
// and pausing on the way: it opens the file for writing, cut at cut bytes (emptied by
// the open itself, when truncating), says so (the flag ".writer-paused"), and holds it
// open until the test lets it go (".writer-go"); then it writes the rest of whole.
std::function<void()> paused_writer(const program_folder& pf, const std::string& rel, const std::string& whole,
                                    size_t cut, bool truncating) {
  return [&pf, rel, whole, cut, truncating] {
    const std::string path = pf.path(rel);
    const int fd = open(path.c_str(), truncating ? O_WRONLY | O_TRUNC : O_RDWR);
    if (fd < 0 || (!truncating && ftruncate(fd, static_cast<off_t>(cut)) != 0)) _exit(1);
    pf.write(".writer-paused", "");
    while (!pf.exists(".writer-go")) usleep(500);
    const size_t rest = whole.size() - cut;
    if (pwrite(fd, whole.data() + cut, rest, static_cast<off_t>(cut)) != static_cast<ssize_t>(rest)) _exit(1);
    close(fd);
  };
}

// Another program that rewrites the file whole in place, without a pause, each time the
// program reaches its write (a whole file of the program's stands beside the path
// under a temporary name; a delayed flush holds it there), texts[0], then texts[1] ...
// It says when it is ready (".writer-paused").
std::function<void()> quick_writer(const program_folder& pf, const std::string& rel,
                                   const std::vector<std::string>& texts) {
  return [&pf, rel, texts] {
    const std::string path = pf.path(rel);
    std::vector<std::string> met;  // the program's files met so far: each is written at once
    auto new_file_beside = [&] {
      for (const std::string& name : temporaries_beside(path))
        if (std::find(met.begin(), met.end(), name) == met.end()) {
          met.push_back(name);
          return true;
        }
      return false;
    };
    pf.write(".writer-paused", "");
    for (const std::string& text : texts) {
      while (!new_file_beside() && !pf.exists(".writer-go")) usleep(500);
      if (pf.exists(".writer-go")) break;
      const int fd = open(path.c_str(), O_WRONLY | O_TRUNC);
      if (fd < 0 || write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) _exit(1);
      close(fd);
    }
  };
}

TEST(SharedEdits, ACartothequeRewrittenInPlaceDuringAnEditEndsWholeWithTheEditOrWithNothingChanged) {
  const std::string whole = cartotheque_of(30);  // 300 records
  const std::string more = cartotheque_of(31), most = cartotheque_of(32);
  const std::string record = "\n- 03.11.1987 : Qzrepro ";
  auto with_record = [&](std::string text) { return text.insert(text.find("\n---- ---- ----"), record); };
  const std::string add = kAgainNoDicts + "77\nad 1\n03 11 1987 Qzrepro\nb\nb\n0\n";
  const std::string new_list = kAgainNoDicts + "77\nnl: Fresh\nb\n0\n";
  const std::string changed_notice = "was changed by another program during the edit; nothing was changed";
  // A writer paused with the file open is named as what it is: it holds the file open.
  const std::string held_notice = "is held open by another program; nothing was written";
  struct Row {
    const char* name;
    bool quick;       // the writer rewrites the file whole at each write of ours, else it pauses
    size_t cut;       // where a paused writer cuts the file
    bool truncating;  // a paused writer empties the file at its open
    std::vector<std::string> texts;  // what a quick writer writes, one text at each write of ours
    std::string typed;
    std::string ends;    // the file at the end
    std::string notice;  // what the program says, or ""
    bool copied;         // a reserve copy was made
  };
  const Row rows[] = {
      {"paused inside a list: nothing changed", false, whole.find("n15-5"), false, {}, add, whole, held_notice, false},
      {"paused between two lists, where the text looks whole: nothing changed", false,
       whole.find("\n* dates schedule --- [L16]"), false, {}, add, whole, held_notice, false},
      {"emptied at the open and paused: no new list over the emptied file", false, 0, true, {}, new_list, whole,
       held_notice, false},
      {"written anew at our write: the record added to the text read again", true, 0, false, {more}, add,
       with_record(more), "", true},
      {"written anew at our write and again at the next: nothing changed", true, 0, false, {more, most}, add, most,
       changed_notice, true},
  };
  for (const Row& c : rows) {
    program_folder pf(MOLK_PLAIN_EXE);
    ASSERT_EQ(pf.run(kEnglishFirstRun + "0\n").exit_code, 0) << c.name;
    pf.write(kCartotheque, whole);
    other_process writer(pf, c.quick ? quick_writer(pf, kCartotheque, c.texts)
                                     : paused_writer(pf, kCartotheque, whole, c.cut, c.truncating));
    ASSERT_TRUE(writer.flagged(".writer-paused", 20)) << c.name;
    // The program's whole new file stands beside the path a while before the check,
    // long enough for a quick writer on a busy machine.
    if (c.quick) {
      ASSERT_TRUE(delay_when_syncing(pf, 2000)) << kNoStrace;
    }
    const run_result r = pf.run(c.typed);
    ASSERT_EQ(r.exit_code, 0) << c.name << r.out;
    pf.write(".writer-go", "");
    ASSERT_TRUE(writer.ended(10)) << c.name;
    EXPECT_EQ(pf.read(kCartotheque), c.ends) << c.name;
    if (c.notice.empty()) {
      EXPECT_FALSE(has(r.out, "left as it was")) << c.name << r.out;
      EXPECT_FALSE(has(r.out, "nothing was changed")) << c.name << r.out;
    } else {
      EXPECT_TRUE(says(r.out, c.notice)) << c.name << r.out;
    }
    EXPECT_EQ(pf.exists(kCartotheque + "-(bkup)"), c.copied) << c.name;
    for (const auto& e : fs::directory_iterator(pf.path("molk-cartotheques")))
      EXPECT_FALSE(has(e.path().filename().string(), ".tmp-")) << c.name << " " << e.path();
  }
}

// ---- the language and its folders across instances ----

// The working folders as they stand: their names in each language.
struct folder_sets {
  std::vector<std::string> russian, english;
};
folder_sets working_folders(const program_folder& pf) {
  const char* const names[][2] = {{"торп-логи", "molk-logs"},
                                  {"торп-картотеки", "molk-cartotheques"},
                                  {"торп-облики-времени", "molk-time-portraits"},
                                  {"торп-потоки-имён", "molk-name-streams"},
                                  {"торп-наиски-имён", "molk-name-founds"},
                                  {"торп-словари", "molk-dicts"},
                                  {"торп-настройки", "molk-setups"}};
  folder_sets sets;
  for (const auto& pair : names) {
    if (pf.exists(pair[0])) sets.russian.push_back(pair[0]);
    if (pf.exists(pair[1])) sets.english.push_back(pair[1]);
  }
  return sets;
}

// The line of a key of the user settings in Russian, the language the tests change to.
std::string saved_russian_line(const program_folder& pf, const std::string& key) {
  const std::string saved = pf.read("торп-настройки/торп-настрой");
  const size_t at = saved.find("\n" + key + ": ");
  return at == std::string::npos ? "" : saved.substr(at + 1, saved.find('\n', at + 1) - at - 1);
}
std::string saved_language(const program_folder& pf) { return saved_russian_line(pf, "menu_lang_flag"); }

TEST(SharedEdits, ALanguageChangedInOneInstanceGoesWithItsFoldersToEveryStartWhileItRuns) {
  struct Case {
    const char* name;
    // What is done to the settings while the changing instance runs, before the other starts.
    void (*meanwhile)(const program_folder& pf);
  };
  const Case cases[] = {
      {"the language saved with the rename", [](const program_folder&) {}},
      {"the settings set back to English by hand: the start keeps to the folders",
       [](const program_folder& pf) {
         std::string settings = pf.read("торп-настройки/торп-настрой");
         const size_t at = settings.find("menu_lang_flag: 0");
         ASSERT_NE(at, std::string::npos);
         settings.replace(at, 17, "menu_lang_flag: 1");
         pf.write("торп-настройки/торп-настрой", settings);
       }},
  };
  for (const Case& c : cases) {
    program_folder pf(MOLK_PLAIN_EXE);
    ASSERT_EQ(pf.run(kEnglishFirstRunWithSets + "0\n").exit_code, 0) << c.name;
    {
      running_instance changing(pf, kAgain + "mlk1\n");
      ASSERT_TRUE(changing.wait_for("выбрано наречие оболочки", 20)) << c.name;
      EXPECT_EQ(saved_language(pf), "menu_lang_flag: 0") << c.name;
      c.meanwhile(pf);
      const run_result started = pf.run("\nb\n0\n");
      ASSERT_EQ(started.exit_code, 0) << c.name << started.out;
      EXPECT_EQ(count_of(started.out, "> искомая печать найдена"), 2u) << c.name << started.out;
      EXPECT_FALSE(has(started.out, "файл не найден")) << c.name << started.out;
      EXPECT_FALSE(has(started.out, "file not found")) << c.name << started.out;
      ASSERT_EQ(changing.finish("0\n").exit_code, 0) << c.name;
    }
    const folder_sets sets = working_folders(pf);
    EXPECT_EQ(sets.russian.size(), 7u) << c.name;
    EXPECT_TRUE(sets.english.empty()) << c.name << " " << sets.english.front();
    // Alone now, a start finds its dictionaries where they are and renames nothing.
    const run_result next = pf.run("\n0\n");
    ASSERT_EQ(next.exit_code, 0) << c.name;
    EXPECT_EQ(count_of(next.out, "> искомая печать найдена"), 2u) << c.name << next.out;
    EXPECT_FALSE(has(next.out, "переименование отменено")) << c.name << next.out;
    EXPECT_EQ(saved_language(pf), "menu_lang_flag: 0") << c.name;
  }
}

// The working files of the Russian folders in each language's name.
const std::string kRuCartotheque = "торп-картотеки/торп-образец-картотеки";
const std::string kRuCartothequeEn = "торп-картотеки/molk-examplary-cartotheque";
const std::string kRuPortraits = "торп-облики-времени/торп-все-облики";
const std::string kRuPortraitsEn = "торп-облики-времени/molk-all-portraits";

// An instance that starts while another has just changed the language finds the
// working files under their new names: the settings saved with the language name them.
TEST(SharedEdits, WhatAnInstanceStartedAfterAnotherChangedTheLanguageWritesGoesIntoTheRenamedFiles) {
  struct Case {
    const char* name;
    std::string before;  // a session alone before, setting up as a user does
    std::string typed;   // the instance started meanwhile
    std::string file;    // where its writing lands
    std::string holds;
    std::string not_made;  // the file of the old name it must not make
  };
  const Case cases[] = {
      {"'77' a new list and a record", "", kAgain + "77\nnl: Mine\nad 1\n03 11 1987 QzHidden\nb\nb\n0\n",
       kRuCartotheque, "QzHidden", kRuCartothequeEn},
      {"'55+' into the shared portraits file", kAgain + "11\nppm\n1\nb\n0\n",
       kAgain + "55+\n40.13-22.07.2024 Anna\nb\n0\n", kRuPortraits, "Anna", kRuPortraitsEn},
  };
  for (const Case& c : cases) {
    program_folder pf(MOLK_PLAIN_EXE);
    ASSERT_EQ(pf.run(kEnglishFirstRunWithSets + "0\n").exit_code, 0) << c.name;
    if (!c.before.empty()) {
      ASSERT_EQ(pf.run(c.before).exit_code, 0) << c.name;
    }
    {
      running_instance changing(pf, kAgain + "mlk1\n");
      ASSERT_TRUE(changing.wait_for("выбрано наречие оболочки", 20)) << c.name;
      const run_result started = pf.run(c.typed);
      ASSERT_EQ(started.exit_code, 0) << c.name << started.out;
      EXPECT_TRUE(has(pf.read(c.file), c.holds)) << c.name << started.out;
      EXPECT_FALSE(pf.exists(c.not_made)) << c.name << started.out;
      ASSERT_EQ(changing.finish("0\n").exit_code, 0) << c.name;
    }
    EXPECT_FALSE(pf.exists(c.not_made)) << c.name;
    const folder_sets sets = working_folders(pf);
    EXPECT_EQ(sets.russian.size(), 7u) << c.name;
    EXPECT_TRUE(sets.english.empty()) << c.name << " " << sets.english.front();
    // The settings both left name the file that holds the writing.
    EXPECT_EQ(saved_russian_line(pf, "filename_list"), "filename_list: торп-образец-картотеки") << c.name;
    EXPECT_EQ(saved_russian_line(pf, "filename_decyph_1by1"), "filename_decyph_1by1: торп-все-облики")
        << c.name;
  }
}

// A working file missing under the name the settings give it while its twin of the
// other language lies in the same folder: a start works in the twin and makes no file
// beside it. Set up after a first run in English and a change to Russian.
TEST(SharedEdits, AStartWhoseSettingsNameAMissingWorkingFileWorksInItsTwinOfTheOtherLanguage) {
  struct Case {
    const char* name;
    void (*change)(const program_folder& pf);  // what a user or a stopped rename left, with the instance running
    bool beside_another;  // another instance runs in the folder, started before the change
    std::string file;     // where the record lands
    std::vector<std::string> not_made;
    std::vector<std::string> notices;  // "" none of the twin notice
  };
  const Case cases[] = {
      {"the settings name the English files (as an edit of the language alone left them)",
       [](const program_folder& pf) {
         std::string settings = pf.read("торп-настройки/торп-настрой");
         using line = std::pair<std::string, std::string>;
         for (const auto& [key, name] : {line{"filename_list: ", "molk-examplary-cartotheque"},
                                         line{"filename_decyph_1by1: ", "molk-all-portraits"}}) {
           const size_t at = settings.find(key);
           settings.replace(at + key.size(), settings.find('\n', at) - at - key.size(), name);
         }
         pf.write("торп-настройки/торп-настрой", settings);
       },
       false, kRuCartotheque, {kRuCartothequeEn, kRuPortraitsEn},
       {"> 'торп-картотеки/molk-examplary-cartotheque' нет; взят его двойник 'торп-образец-картотеки'",
        "> 'торп-облики-времени/molk-all-portraits' нет; взят его двойник 'торп-все-облики'"}},
      {"the files carry their English names in the Russian folders: a start alone renames them",
       [](const program_folder& pf) {
         fs::rename(pf.path(kRuCartotheque), pf.path(kRuCartothequeEn));
         fs::rename(pf.path(kRuPortraits), pf.path(kRuPortraitsEn));
       },
       false, kRuCartotheque, {kRuCartothequeEn, kRuPortraitsEn}, {}},
      {"the same beside another instance, which keeps them from being renamed: the twins are used",
       [](const program_folder& pf) {
         fs::rename(pf.path(kRuCartotheque), pf.path(kRuCartothequeEn));
         fs::rename(pf.path(kRuPortraits), pf.path(kRuPortraitsEn));
       },
       true, kRuCartothequeEn, {kRuCartotheque, kRuPortraits},
       {"> в этой ветке работает ещё один ТОРП: ветки и файлы не переименованы",
        "> 'торп-картотеки/торп-образец-картотеки' нет; взят его двойник 'molk-examplary-cartotheque'",
        "> 'торп-облики-времени/торп-все-облики' нет; взят его двойник 'molk-all-portraits'"}},
  };
  for (const Case& c : cases) {
    program_folder pf(MOLK_PLAIN_EXE);
    ASSERT_EQ(pf.run(kEnglishFirstRunWithSets + "0\n").exit_code, 0) << c.name;
    ASSERT_EQ(pf.run(kAgain + "mlk1\n0\n").exit_code, 0) << c.name;
    std::unique_ptr<running_instance> other;
    if (c.beside_another) {
      other = std::make_unique<running_instance>(pf, kAgain);
      ASSERT_TRUE(other->wait_for("Выбирай", 20)) << c.name;
    }
    c.change(pf);
    const run_result r = pf.run(kAgain + "77\nad 1\n03 11 1987 QzTwin\nb\nb\n0\n");
    ASSERT_EQ(r.exit_code, 0) << c.name << r.out;
    EXPECT_TRUE(has(pf.read(c.file), "QzTwin")) << c.name << r.out;
    for (const std::string& rel : c.not_made) EXPECT_FALSE(pf.exists(rel)) << c.name << " " << rel << r.out;
    for (const std::string& notice : c.notices) EXPECT_TRUE(says(r.out, notice)) << c.name << " " << notice << r.out;
    if (c.notices.empty()) {
      EXPECT_FALSE(has(r.out, "двойник")) << c.name << r.out;
    }
    EXPECT_FALSE(has(r.out, "переименование отменено")) << c.name << r.out;
    if (other) {
      ASSERT_EQ(other->finish("0\n").exit_code, 0) << c.name;
    }
    const folder_sets sets = working_folders(pf);
    EXPECT_EQ(sets.russian.size(), 7u) << c.name;
    EXPECT_TRUE(sets.english.empty()) << c.name << " " << sets.english.front();
  }
}

// A second instance whose own language's folders exist works in them beside a first,
// though a folder of the other language's name stands there too (a user's copy): it
// says that nothing is renamed, keeps its language and makes no second set.
TEST(SharedEdits, ASecondInstanceBesideAFirstWorksInTheFoldersOfItsOwnLanguageWhereTheyExist) {
  program_folder pf(MOLK_PLAIN_EXE);
  ASSERT_EQ(pf.run(kEnglishFirstRunWithSets + "0\n").exit_code, 0);
  ASSERT_EQ(pf.run(kAgain + "mlk1\n0\n").exit_code, 0);
  pf.write("molk-dicts/a-copied-dict", "(i.5|s.5)--'zqcopied'\n");
  running_instance first(pf, kAgain);
  ASSERT_TRUE(first.wait_for("Выбирай", 20));
  const run_result second = pf.run(kAgain + "0\n");
  ASSERT_EQ(second.exit_code, 0) << second.out;
  EXPECT_TRUE(says(second.out, "> в этой ветке работает ещё один ТОРП: ветки и файлы не переименованы")) << second.out;
  EXPECT_FALSE(has(flat(second.out), "наречие оболочки остаётся")) << second.out;
  EXPECT_EQ(count_of(second.out, "> искомая печать найдена"), 2u) << second.out;
  ASSERT_EQ(first.finish("0\n").exit_code, 0);
  const folder_sets sets = working_folders(pf);
  EXPECT_EQ(sets.russian.size(), 7u);
  EXPECT_EQ(sets.english, std::vector<std::string>{"molk-dicts"});
  EXPECT_EQ(saved_language(pf), "menu_lang_flag: 0");
}

// ---- a lock held elsewhere through a start and one command ----

// A shell holding the locks of files, as the flock command of util-linux takes them,
// until it is ended; it says so (".locks-held") once it holds them all.
std::function<void()> flock_holder(const program_folder& pf, const std::vector<std::string>& rels) {
  std::string command;
  int fd = 3;
  for (const std::string& rel : rels) {
    command += "exec " + std::to_string(fd) + "<'" + pf.path(rel) + "'; flock -x " + std::to_string(fd) + "; ";
    ++fd;
  }
  command += "touch '" + pf.path(".locks-held") + "'; sleep 120";
  return [command] { execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr)); };
}

TEST(SharedEdits, AStartAndOneCommandWhoseFilesAnotherProcessHoldsLockedEndWithinNineSeconds) {
  const std::string dict = "molk-dicts/english-nouns";
  struct Case {
    const char* name;
    std::string typed;
    std::string read_busy;  // the file the command reads without waiting
    std::string not_written;  // the file it says it wrote nothing into, or ""
  };
  const Case cases[] = {
      {"'44' of one word", kAgain + "44\nzqone\nb\n0\n", dict, dict},
      {"'45' of four query lines", kAgain + "45\n+2\n'zqa'\n'zqb'\n'zqc'\n'zqd'\nb\n0\n", dict, ""},
      {"'77' adding a record", kAgain + "77\nad 1\n03 11 1987 Qzbusy\nb\nb\n0\n", kCartotheque, kCartotheque},
  };
  for (const Case& c : cases) {
    program_folder pf(MOLK_PLAIN_EXE);
    ASSERT_EQ(pf.run(kEnglishFirstRunWithSets + "0\n").exit_code, 0) << c.name;
    // A start and an exit with nothing held, for the bound below.
    const double start_and_exit = seconds_of([&] { pf.run(kAgain + "0\n"); });
    const std::string cartotheque = pf.read(kCartotheque);
    other_process holder(pf, flock_holder(pf, {dict, kCartotheque}));
    ASSERT_TRUE(holder.flagged(".locks-held", 20)) << c.name;
    run_result r;
    const double took = seconds_of([&] { r = pf.run(c.typed); });
    ASSERT_EQ(r.exit_code, 0) << c.name << r.out;
    // Two bounded waits of three seconds at most (the start's, the command's), never
    // one for each read of a file held.
    EXPECT_LT(took, 9.0 + 3.0 * start_and_exit) << c.name;
    // Said once at the start (the dictionaries' stamps) and once in the command.
    const std::string read = "> file '" + pf.path(c.read_busy) + "' is busy in another MOLK; read without waiting";
    EXPECT_EQ(count_of(unwrapped(r.out), unwrapped(read)), c.read_busy == dict ? 2u : 1u) << c.name << r.out;
    const std::string refused = "' is busy in another MOLK; nothing was written";
    EXPECT_EQ(count_of(unwrapped(r.out), unwrapped(refused)), c.not_written.empty() ? 0u : 1u) << c.name << r.out;
    // No stop came: nothing is said given up to one.
    EXPECT_FALSE(has(r.out, "a stop waits no longer")) << c.name << r.out;
    if (!c.not_written.empty()) {
      EXPECT_TRUE(says(r.out, "> file '" + pf.path(c.not_written) + refused)) << c.name << r.out;
    }
    EXPECT_EQ(pf.read(kCartotheque), cartotheque) << c.name;
  }
}


// ---- a whole-file replacement beside a lock held elsewhere ----

// A process holding the exclusive lock of a file once a whole new file of the
// program's stands beside it under a temporary name (a delayed flush holds it there),
// so that the program's read is done and only its replacement meets the lock; it
// says so (".lock-taken").
std::function<void()> lock_taker_at_replacement(const program_folder& pf, const std::string& rel) {
  return [&pf, rel] {
    const std::string path = pf.path(rel);
    while (temporaries_beside(path).empty()) usleep(500);
    const int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0 || flock(fd, LOCK_EX) != 0) _exit(1);
    pf.write(".lock-taken", "");
    sleep(120);
  };
}

// 'wdd' '+!' writes a set clean over its dictionary only under the dictionary's lock:
// held by another process, before the command or from the moment the new text stands
// beside the file, the wait for it ends, nothing is written and the dictionary stays.
TEST(SharedEdits, ADictionaryWrittenCleanWhileAnotherProcessHoldsItsLockStaysAsItWas) {
  const std::string dict = "molk-dicts/english-nouns";
  struct Case {
    const char* name;
    bool from_the_start;  // the lock is held before the command, else taken at the replacement
  };
  const Case cases[] = {{"held before the command", true}, {"taken once the new text stands beside it", false}};
  for (const Case& c : cases) {
    program_folder pf(MOLK_PLAIN_EXE);
    ASSERT_EQ(pf.run(kEnglishFirstRunWithSets + "0\n").exit_code, 0) << c.name;
    // A word added by hand, which the clean text lacks: a replaced file would lose it.
    const std::string before = pf.read(dict) + "(i.5|s.5)--'zqkept'\n";
    pf.write(dict, before);
    std::unique_ptr<other_process> holder;
    if (c.from_the_start) {
      holder = std::make_unique<other_process>(pf, flock_holder(pf, {dict}));
      ASSERT_TRUE(holder->flagged(".locks-held", 20)) << c.name;
    } else {
      holder = std::make_unique<other_process>(pf, lock_taker_at_replacement(pf, dict));
      ASSERT_TRUE(delay_when_syncing(pf, 1000)) << kNoStrace;
    }
    const run_result r = pf.run(kAgain + "11\nwdd\ntk 3\n+!\nb\nb\n0\n");
    ASSERT_EQ(r.exit_code, 0) << c.name << r.out;
    if (!c.from_the_start) {
      EXPECT_TRUE(pf.exists(".lock-taken")) << c.name;
    }
    EXPECT_TRUE(says(r.out, "> file '" + pf.path(dict) + "' is busy in another MOLK; nothing was written"))
        << c.name << r.out;
    EXPECT_TRUE(has(r.out, "writing was stopped unfinished")) << c.name << r.out;
    // The count the writer ends with is of words written: none.
    EXPECT_TRUE(says(r.out, pf.path(dict) + "'\n0 words were written")) << c.name << r.out;
    EXPECT_FALSE(has(r.out, "972 words were written")) << c.name << r.out;
    EXPECT_EQ(pf.read(dict), before) << c.name;
    EXPECT_TRUE(temporaries_beside(pf.path(dict)).empty()) << c.name;
  }
}

}  // namespace
