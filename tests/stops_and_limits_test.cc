// End-to-end tests of files surviving stops, long names and huge files: a program
// stopped while it writes leaves no empty or cut file, the next start clears the
// temporary files it left, names of the longest length still give every derived
// name, and a huge file costs no more memory than its limit.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <utility>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e_util.h"

namespace fs = std::filesystem;

namespace {

const std::string kAgain = "b\n\n";  // a later run after a first run without dictionaries
const std::string kCtqFolder = "molk-cartotheques";
const std::string kCtq = kCtqFolder + "/molk-examplary-cartotheque";
const std::string kPortraits = "molk-time-portraits";

std::string repeated(const std::string& sign, size_t n) {
  std::string out;
  for (size_t i = 0; i < n; ++i) out += sign;
  return out;
}

// The names in a folder of the program folder, with their sizes.
struct entry {
  std::string name;
  uintmax_t size;
};
std::vector<entry> entries_of(const program_folder& pf, const std::string& folder) {
  std::vector<entry> out;
  for (const auto& e : fs::directory_iterator(pf.path(folder)))
    out.push_back({e.path().filename().string(), e.is_regular_file() ? e.file_size() : 0});
  return out;
}

bool is_temporary(const std::string& name) {
  const size_t at = name.rfind(".tmp-");
  return at != std::string::npos && at + 11 == name.size();
}

// Runs the program in a process of its own and gives the largest resident size
// its run reached (kB): the rusage of children counts only what this process waited for.
run_result run_measuring_memory(const program_folder& pf, const std::string& input, long* max_rss_kb) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    run_result r = pf.run(input);
    rusage use{};
    getrusage(RUSAGE_CHILDREN, &use);
    const std::string report = std::to_string(use.ru_maxrss) + " " + std::to_string(r.exit_code) + "\n" + r.out;
    for (size_t done = 0; done < report.size();) {
      ssize_t n = write(fds[1], report.data() + done, report.size() - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    _exit(0);  // the folder belongs to the parent
  }
  close(fds[1]);
  std::string report;
  char chunk[1 << 16];
  for (ssize_t n; (n = read(fds[0], chunk, sizeof chunk)) > 0;) report.append(chunk, static_cast<size_t>(n));
  close(fds[0]);
  waitpid(pid, nullptr, 0);
  run_result r;
  const size_t line = report.find('\n');
  if (line == std::string::npos) return r;
  *max_rss_kb = std::atol(report.c_str());
  r.exit_code = std::atoi(report.c_str() + report.find(' ') + 1);
  r.out = report.substr(line + 1);
  return r;
}

// A sparse file of the given size holding text at its start.
void grow_sparse(const program_folder& pf, const std::string& rel, const std::string& text, uintmax_t size) {
  pf.write(rel, text);
  fs::resize_file(pf.path(rel), size);
}

// ---- stops ----

TEST(Stops, AStopWhileRangePortraitsAreWrittenLeavesNoEmptyPortrait) {
  for (const char* signal : {"KILL", "TERM"}) {
    program_folder pf(MOLK_PLAIN_EXE);
    ASSERT_EQ(pf.run(kEnglishFirstRun + "0\n").exit_code, 0);
    const std::string range = "66+\nvid\n1\n01.01.2000--03.01.2000\nb\n0\n";
    ASSERT_TRUE(stop_when_writing(pf, kPortraits + "/02-01-2000-.txt", signal)) << kNoStrace;
    run_result stopped = pf.run(kAgain + range);
    ASSERT_NE(stopped.exit_code, 0) << signal << stopped.out;  // it was stopped midway
    EXPECT_TRUE(pf.exists(kPortraits + "/01-01-2000-.txt")) << signal;
    for (const entry& e : entries_of(pf, kPortraits))
      if (e.name != "molk-all-portraits") {
        EXPECT_GT(e.size, 0u) << signal << " " << e.name;
      }
    EXPECT_FALSE(pf.exists(kPortraits + "/02-01-2000-.txt")) << signal;

    // The next start clears what the stop left; the day gets its own name again.
    pf.runner.clear();
    ASSERT_EQ(pf.run(kAgain + range).exit_code, 0);
    EXPECT_TRUE(pf.exists(kPortraits + "/02-01-2000-.txt")) << signal;
    EXPECT_FALSE(pf.exists(kPortraits + "/02-01-2000--(1).txt")) << signal;
    for (const entry& e : entries_of(pf, kPortraits)) EXPECT_FALSE(is_temporary(e.name)) << signal << " " << e.name;
  }
}

TEST(Stops, AStopWhileADeletionBacksUpALargeCartothequeLeavesNoPartialBackup) {
  for (const char* signal : {"KILL", "TERM"}) {
    program_folder pf(MOLK_PLAIN_EXE);
    ASSERT_EQ(pf.run(kEnglishFirstRun + "0\n").exit_code, 0);
    // Some megabytes of comment after the lists: a copy of it takes a while.
    std::string large = pf.read(kCtq);
    for (std::string line(120, '#'); large.size() < 8'000'000;) large += line + "\n";
    pf.write(kCtq, large);
    ASSERT_TRUE(stop_when_writing(pf, kCtq + "-(bkup)", signal)) << kNoStrace;
    run_result stopped = pf.run(kAgain + "77\ndel 1: 4\nb\n0\n");
    ASSERT_NE(stopped.exit_code, 0) << signal << stopped.out;
    EXPECT_EQ(pf.read(kCtq), large) << signal;
    EXPECT_FALSE(pf.exists(kCtq + "-(bkup)")) << signal;  // the copy to restore from is whole or absent

    pf.runner.clear();
    run_result r = pf.run(kAgain + "77\ndel 1: 4\nb\n0\n");
    ASSERT_EQ(r.exit_code, 0) << r.out;
    EXPECT_EQ(pf.read(kCtq + "-(bkup)"), large) << signal;
    EXPECT_TRUE(has(r.out, "--- was deleted")) << signal;
    for (const entry& e : entries_of(pf, kCtqFolder)) EXPECT_FALSE(is_temporary(e.name)) << signal << " " << e.name;
  }
}

TEST(Stops, TheNextStartRemovesTemporaryFilesOfAnEndedInstanceOnly) {
  program_folder pf(MOLK_PLAIN_EXE);
  ASSERT_EQ(pf.run(kEnglishFirstRun + "0\n").exit_code, 0);
  const std::vector<std::string> left = {kPortraits + "/05-03-1990-anna.txt.tmp-AbC123",
                                         kCtq + ".tmp-zZ09zz", "molk-setups/molk-user-config.tmp-Q1w2E3",
                                         "molk_to_read.tmp-x8x8x8"};
  // Names of the user's own that only look alike.
  const std::vector<std::string> kept = {kPortraits + "/notes.tmp-ab12", kPortraits + "/notes.tmp-AbC123.txt",
                                         kPortraits + "/notes.tmp-Ab-123"};
  for (const std::string& f : kept) pf.write(f, "mine");
  {
    running_instance other(pf, kAgain);
    ASSERT_TRUE(other.wait_for("Choose", 20));
    // Written after the other started: they could be files it is writing.
    for (const std::string& f : left) pf.write(f, "part of a file");
    // The folder is not this start's alone: what looks left behind may be the other's.
    ASSERT_EQ(pf.run(kAgain + "0\n").exit_code, 0);
    for (const std::string& f : left) EXPECT_TRUE(pf.exists(f)) << f;
    EXPECT_EQ(other.finish("0\n").exit_code, 0);
  }
  ASSERT_EQ(pf.run(kAgain + "0\n").exit_code, 0);
  for (const std::string& f : left) EXPECT_FALSE(pf.exists(f)) << f;
  for (const std::string& f : kept) EXPECT_EQ(pf.read(f), "mine") << f;
}

// ---- a full disk and unreadable files ----

TEST(FullDisk, APortraitTextFileThatCannotBeWrittenSaysTheWriteFailed) {
  struct Case {
    const char* style;  // typed to the output style option: together or separately
    const char* file;
  };
  const Case cases[] = {{"3", "05-03-1990-anna.txt"}, {"1", "molk-all-portraits"}};
  for (const Case& c : cases) {
    program_folder pf(MOLK_PLAIN_EXE);
    ASSERT_EQ(pf.run(kEnglishFirstRun + "11\nppm\n" + c.style + "\n0\n0\n").exit_code, 0);
    pf.env = "MOLK_FAKE_FILE_LIMIT=6000";  // room for the settings and the logs, not for a portrait
    run_result r = pf.run(kAgain + "55+\n05.03.1990 anna\nb\n0\n");
    ASSERT_EQ(r.exit_code, 0) << r.out;
    EXPECT_TRUE(has(r.out, "> time portrait output: error writing file: File too large")) << c.style << r.out;
    EXPECT_FALSE(has(r.out, "error creating or opening file")) << c.style;
    EXPECT_FALSE(has(r.out, "file is written successfully")) << c.style;
    EXPECT_EQ(pf.read(kPortraits + "/" + c.file), "") << c.style;
    for (const entry& e : entries_of(pf, kPortraits)) EXPECT_FALSE(is_temporary(e.name)) << e.name;
  }
}

TEST(Unreadable, AnUnreadableConfigurationIsSaidToBeUnreadableAndNotCopied) {
  program_folder pf(MOLK_PLAIN_EXE);
  ASSERT_TRUE(run_unprivileged(pf)) << "setpriv could not run the program as the user nobody";
  ASSERT_EQ(pf.run(kEnglishFirstRun + "0\n").exit_code, 0);
  const std::string user = pf.read("molk-setups/molk-user-config");
  fs::permissions(pf.path("molk-setups/molk-user-config"), fs::perms::none);
  run_result r = pf.run(kAgain + "0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_TRUE(has(r.out, "> 'molk-user-config' can't be read; no copy is made")) << r.out;
  EXPECT_FALSE(has(r.out, "was found; making copy")) << r.out;
  EXPECT_FALSE(has(r.out, "bkup_error")) << r.out;
  // As before: put aside by a rename, and the settings saved anew.
  EXPECT_EQ(pf.read("molk-setups/molk-user-config-(bkup)_unread"), user);
  EXPECT_TRUE(has(pf.read("molk-setups/molk-user-config"), "molk_version: 0.99.1\n"));
}

// ---- a configuration that ends right after a key's colon ----

TEST(ConfigEnd, AKeyWithNothingAfterItsColonReadsAsAnEmptyValue) {
  struct Case {
    const char* file;
    const char* key;
    const char* saved;     // the line saved in that file afterwards
    const char* backup;    // a version backup made of it, or ""
  };
  const Case cases[] = {
      {"molk-user-config", "molk_username", "molk_username: \n", ""},
      {"molk-user-config", "dicts_to_search", "dicts_to_search: \n", ""},
      {"molk-user-config", "molk_version", "molk_version: 0.99.1\n", "molk-user-config-(bkup)_"},
      {"molk-base-config", "molk_username", "molk_username: \n", ""},
      {"molk-base-config", "dicts_to_search", "dicts_to_search: \n", ""},
      {"molk-base-config", "molk_version", "molk_version: 0.99.1\n", "molk-base-config-(bkup)_"},
  };
  for (const Case& c : cases) {
    program_folder pf(MOLK_PLAIN_EXE);
    ASSERT_EQ(pf.run(kEnglishFirstRun + "0\n").exit_code, 0);
    const std::string rel = std::string("molk-setups/") + c.file;
    std::string text = pf.read(rel);
    const std::string key = std::string(c.key) + ": ";
    const size_t at = text.find(key);
    ASSERT_NE(at, std::string::npos) << c.key;
    text.erase(at, text.find('\n', at) + 1 - at);
    pf.write(rel, text + c.key + ":");  // the key moved to the very end, with no value and no line end
    run_result r = pf.run(kAgain + "0\n");
    ASSERT_EQ(r.exit_code, 0) << c.file << " " << c.key << "\n" << r.out;
    EXPECT_FALSE(has(r.out, "runtime error")) << c.file << " " << c.key;
    EXPECT_TRUE(has(pf.read(rel), std::string("\n") + c.saved)) << c.file << " " << c.key << "\n" << pf.read(rel);
    if (*c.backup) {
      EXPECT_EQ(pf.read(std::string("molk-setups/") + c.backup), text + c.key + ":") << c.file;
    }
  }
}

// ---- huge files ----

constexpr long kBoundedKb = 700 * 1024;  // far below the huge file, above what a run needs

TEST(HugeFiles, AHugeKronalNamesFileIsReadOnlyAsFarAsItsLimit) {
  program_folder pf(MOLK_PLAIN_EXE);
  ASSERT_EQ(pf.run(kEnglishFirstRun + "0\n").exit_code, 0);
  const std::string names = pf.read("molk-setups/molk-kronal-names");
  grow_sparse(pf, "molk-setups/molk-kronal-names", names, uintmax_t{2} << 30);
  long rss = 0;
  run_result r = run_measuring_memory(
      pf, kAgain + "55\nppl\n4\npsd\n>tmrk-named \nb\n05.03.1990 anna\n06.03.1990 anna\nb\n0\n", &rss);
  ASSERT_EQ(r.exit_code, 0) << r.out.substr(r.out.size() > 3000 ? r.out.size() - 3000 : 0);
  EXPECT_EQ(count_of(r.out, "kronal deias of time name, described"), 2u);  // the names were read
  EXPECT_GT(rss, 0);
  EXPECT_LT(rss, kBoundedKb);
  EXPECT_EQ(fs::file_size(pf.path("molk-setups/molk-kronal-names")), uintmax_t{2} << 30);
}

TEST(HugeFiles, AHugeUserConfigurationIsNeitherLoadedNorCopied) {
  program_folder pf(MOLK_PLAIN_EXE);
  ASSERT_EQ(pf.run(kEnglishFirstRun + "0\n").exit_code, 0);
  const uintmax_t huge = uintmax_t{1} << 30;
  grow_sparse(pf, "molk-setups/molk-user-config", pf.read("molk-setups/molk-user-config"), huge);
  long rss = 0;
  run_result r = run_measuring_memory(pf, kAgain + "0\n", &rss);
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_TRUE(has(r.out, "file size is more than allocated memory")) << r.out;
  EXPECT_TRUE(has(r.out, "> 'molk-user-config' can't be read; no copy is made")) << r.out;
  EXPECT_LT(rss, kBoundedKb);
  for (const entry& e : entries_of(pf, "molk-setups")) {
    EXPECT_EQ(e.name.find("_0.98x-old"), std::string::npos) << e.name;  // no version backup
    EXPECT_FALSE(is_temporary(e.name)) << e.name;
  }
  // Put aside by a rename, which takes no room, and the settings saved anew.
  EXPECT_EQ(fs::file_size(pf.path("molk-setups/molk-user-config-(bkup)_unread")), huge);
  EXPECT_LT(fs::file_size(pf.path("molk-setups/molk-user-config")), 10000u);
}

// ---- long names ----

TEST(LongNames, PortraitPdfsOfTheLongestNamesAreWritten) {
  const std::vector<std::string> names = {std::string(230, 'a'), std::string(244, 'b'), std::string(255, 'c'),
                                          repeated("ж", 127), "z" + repeated("ж", 127)};
  program_folder pf(MOLK_PLAIN_EXE);
  std::string input = kEnglishFirstRun + "11\nfmt\n2\n0\n55+\n";
  for (const std::string& n : names) input += "05.03.1990 " + n + "\n";
  run_result r = pf.run(input + "b\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_FALSE(has(r.out, "file was not written")) << r.out;
  EXPECT_EQ(count_of(r.out, "file is written successfully"), names.size()) << r.out;
  size_t pdfs = 0;
  for (const entry& e : entries_of(pf, kPortraits)) {
    EXPECT_LE(e.name.size(), 255u) << e.name;
    EXPECT_FALSE(is_temporary(e.name)) << e.name;
    if (e.name.ends_with(".pdf")) {
      ++pdfs;
      EXPECT_TRUE(pf.read(kPortraits + "/" + e.name).starts_with("%PDF-")) << e.name;
    }
  }
  EXPECT_EQ(pdfs, names.size());
}

TEST(LongNames, EveryEditOfACartothequeWithTheLongestNamesWorks) {
  const std::vector<std::string> names = {std::string(245, 'k'), std::string(250, 'l'), std::string(255, 'm'),
                                          repeated("ж", 127), "z" + repeated("ж", 127)};
  for (const std::string& name : names) {
    program_folder pf(MOLK_PLAIN_EXE);
    ASSERT_EQ(pf.run(kEnglishFirstRun + "0\n").exit_code, 0);
    const std::string sample = pf.read(kCtq);
    const std::string file = kCtqFolder + "/" + name;
    pf.write(file, sample);
    run_result r = pf.run(kAgain + "77\nctq\n>" + name + "\nnl: Test\nad 4\n03 11 1987 Anna\nb\nb\n0\n");
    ASSERT_EQ(r.exit_code, 0) << r.out;
    const std::string with_list =
        sample + "\n* dates schedule --- [Test]:\n~ ~ ~ ~ ~ ~ ~ \n---- ---- ----\n:::: :::: ::::\n\n";
    const std::string with_record =
        sample + "\n* dates schedule --- [Test]:\n~ ~ ~ ~ ~ ~ ~ \n- 03.11.1987 : Anna \n---- ---- ----\n:::: :::: ::::\n\n";
    EXPECT_EQ(pf.read(file), with_record) << name.size();
    r = pf.run(kAgain + "77\ndel 4: 1\nb\n0\n");
    ASSERT_EQ(r.exit_code, 0) << r.out;
    EXPECT_EQ(pf.read(file), with_list) << name.size();
    EXPECT_TRUE(has(r.out, "--- was deleted")) << name.size();
    // Both reserve copies, each under a name that fits, cut at a whole sign.
    std::vector<std::string> backups;
    for (const entry& e : entries_of(pf, kCtqFolder)) {
      EXPECT_LE(e.name.size(), 255u) << e.name;
      EXPECT_FALSE(is_temporary(e.name)) << e.name;
      if (e.name.find("-(bkup)") != std::string::npos) {
        backups.push_back(e.name);
        const std::string base = e.name.substr(0, e.name.find("-(bkup)"));
        EXPECT_TRUE(name.starts_with(base)) << e.name;
        EXPECT_NE(static_cast<unsigned char>(name[base.size()]) & 0xC0, 0x80u) << e.name;  // not inside a sign
      }
    }
    ASSERT_EQ(backups.size(), 2u) << name.size();
    // The second copy carries the index "-2" after its mark.
    if (backups[0].ends_with("-2")) std::swap(backups[0], backups[1]);
    EXPECT_TRUE(backups[0].ends_with("-(bkup)")) << backups[0];
    EXPECT_TRUE(backups[1].ends_with("-(bkup)-2")) << backups[1];
    EXPECT_EQ(pf.read(kCtqFolder + "/" + backups[0]), with_list) << backups[0];    // before the record
    EXPECT_EQ(pf.read(kCtqFolder + "/" + backups[1]), with_record) << backups[1];  // before the deletion
  }
}

}  // namespace
