// One table over every writer of a file and the ways its write fails: a file
// standing where its folder should be, a folder standing where its file should be,
// a full disk and a read-only folder. Each row runs the real program on a program
// folder that already holds what earlier sessions wrote, and checks the notice it
// gives, that nothing is reported as written, and that no earlier file changed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "e2e_util.h"

namespace fs = std::filesystem;

namespace {

enum class failure { file_for_folder, folder_for_file, full_disk, read_only };

const char* failure_name(failure f) {
  switch (f) {
    case failure::file_for_folder: return "a file where its folder should be";
    case failure::folder_for_file: return "a folder where its file should be";
    case failure::full_disk: return "a full disk";
    case failure::read_only: return "a read-only folder";
  }
  return "";
}

// ---- what each writer is typed with, and what a write it made says ----

struct writer {
  const char* name;
  std::string typed;    // typed at the main menu; settings it changes are set back
  std::string target;   // the file it writes, relative to the program folder
  std::string success;  // what it says when it wrote
  // A hand edit that makes the program write at start: in this file, this line for
  // that; with neither, the file is removed.
  std::string edited, line, edit;
  writer(const char* n, std::string t, std::string tg, std::string s, std::string ed = "", std::string l = "",
         std::string e = "")
      : name(n), typed(std::move(t)), target(std::move(tg)), success(std::move(s)), edited(std::move(ed)),
        line(std::move(l)), edit(std::move(e)) {}
};

const std::string kDate = "06.03.1990 anna\n";
const writer kPortrait{"'55+' text file", "55+\n" + kDate + "b\n", "molk-time-portraits/06-03-1990-anna.txt",
                       "file is written successfully"};
const writer kShared{"'55+' shared file", "11\nppm\n1\n0\n55+\n" + kDate + "b\n11\nppm\n3\n0\n",
                     "molk-time-portraits/molk-all-portraits", "file is written successfully"};
const writer kRange{"'66+' text files", "66+\n01.01.2000--02.01.2000\nb\n", "molk-time-portraits/01-01-2000-.txt",
                    "file is written successfully"};
const writer kPortraitPdf{"'55+' PDF", "11\nfmt\n2\n0\n55+\n" + kDate + "b\n11\nfmt\n1\n0\n",
                          "molk-time-portraits/06-03-1990-anna.pdf", "file is written successfully"};
const writer kRecord{"'77' record added", "77\nad 1\n03 11 1987 Anna\nb\nb\n",
                     "molk-cartotheques/molk-examplary-cartotheque", "03.11.1987 : Anna"};
const writer kDeletion{"'77' record deleted", "77\ndel 1: 1\nb\n", "molk-cartotheques/molk-examplary-cartotheque",
                       "--- was deleted"};
const writer kNewList{"'77' new list", "77\nnl: Test\nb\n", "molk-cartotheques/molk-examplary-cartotheque",
                      "new empty list with name"};
const writer kBackup{"'77' reserve copy", "77\nad 1\nb\nb\n",
                     "molk-cartotheques/molk-examplary-cartotheque-(bkup)", "backuped for whatever case"};
const writer kNewCartotheque{"cartotheque creation", "77\nctq\n>fresh-lists\nctq\n>molk-examplary-cartotheque\nb\n",
                             "molk-cartotheques/fresh-lists", "new lists-file created"};
const writer kInfoPdf{"'7' \"2+\"", "7\n2+\nb\n", "molk-texts/molk-text-72.pdf", "file was written successfully"};
const writer kStream{"'44+' text file", "44+\nрозы tree\nb\n", "molk-name-streams/molk-names-stream-2.txt",
                     "is written successfully"};
const writer kStreamPdf{"'44+' PDF", "11\nfmt\n2\n0\n44+\nрозы tree\nb\n11\nfmt\n1\n0\n",
                        "molk-name-streams/molk-names-stream-1.pdf", "file was written successfully"};
const writer kFound{"'45+' text file", "45+\n4-5\nb\n", "molk-name-founds/molk-names-found-2.txt",
                    "file was written successfully"};
const writer kFoundPdf{"'45+' PDF", "11\nfmt\n2\n0\n45+\n4-5\nb\n11\nfmt\n1\n0\n",
                       "molk-name-founds/molk-names-found-1.pdf", "file was written successfully"};
const writer kDictWriter{"dictionaries writer 'wdd'", "45\nwdd\ntk 4\n+\nb\nb\n", "molk-dicts/greek-dict-new-testament",
                         "set 4 was written"};
const writer kNewWord{"'44' word into a dictionary", "44\nzqnewword\nb\n", "molk-dicts/english-nouns",
                      "is added to dictionary"};
const writer kNewDict{"new dictionary ('dt1')", "11\ndt1\n>fresh-dict\n2\nb\n", "molk-dicts/fresh-dict",
                      "- 'fresh-dict'"};
const writer kUserConfig{"user configuration", "11\nzi\nb\n", "molk-setups/molk-user-config",
                         "parameters saved to"};
const writer kBaseConfig{"base configuration (rewritten at start)", "", "molk-setups/molk-base-config",
                         "'molk-base-config' loaded and updated", "molk-setups/molk-base-config", "zi_flag: 1\n", ""};
const writer kConfigBackup{"configuration version backup", "", "molk-setups/molk-base-config-(bkup)_0.98.0",
                           "backuped for whatever case", "molk-setups/molk-base-config", "molk_version: 0.99.1",
                           "molk_version: 0.98.0"};
const writer kSessionsLog{"sessions log", "", "molk-logs/molk-log-sessions", ""};
const writer kDailyLog{"daily log", "44\nрозы tree\nb\n55\n" + kDate + "b\n66\n01.01.2000--02.01.2000\nb\n",
                       "molk-logs/molk-log-2026-12-12", ""};
const writer kNamesDump{"names dump", "44\nрозы tree\nb\n", "molk-logs/molk-names-dump", ""};
const writer kMarksDump{"time-marks dump", "55\n" + kDate + "b\n", "molk-logs/molk-timelets-dump", ""};
// Start-up: its working folders (a first run without the setups folder, in English),
// the empty files it makes, and the samples it writes.
const writer kLogsFolder{"start-up folder 'molk-logs'", "", "molk-logs/", "' .. created"};
const writer kCartothequesFolder{"start-up folder 'molk-cartotheques'", "", "molk-cartotheques/", "' .. created"};
const writer kPortraitsFolder{"start-up folder 'molk-time-portraits'", "", "molk-time-portraits/", "' .. created"};
const writer kStreamsFolder{"start-up folder 'molk-name-streams'", "", "molk-name-streams/", "' .. created"};
const writer kFoundsFolder{"start-up folder 'molk-name-founds'", "", "molk-name-founds/", "' .. created"};
const writer kDictsFolder{"start-up folder 'molk-dicts'", "", "molk-dicts/", "' .. created"};
const writer kSetupsFolder{"start-up folder 'molk-setups'", "2\n", "molk-setups/", "' .. created"};
const writer kStartFile{"start-up empty file", "", "molk-logs/molk-names-dump", "' .. created",
                        "molk-logs/molk-names-dump"};
const writer kSample{"start-up sample", "", "molk-setups/molk-kronal-names", "' was written",
                     "molk-setups/molk-kronal-names"};

// ---- the table ----

struct row {
  const writer* w;
  failure kind;
  std::vector<std::string> says;  // pieces of the notices, as flat text
  long long limit;                // a full disk: the size no file may pass
  int exit_code;
  std::string written;            // a file written all the same (a taken name is stepped past)
  std::string kept_as;            // where the folder put in the file's place is kept
  row(const writer* w_, failure k, std::vector<std::string> s, long long l = 0, int e = 0, std::string wr = "",
      std::string kept = "")
      : w(w_), kind(k), says(std::move(s)), limit(l), exit_code(e), written(std::move(wr)), kept_as(std::move(kept)) {}
  // A folder start-up makes: a file in its place is there before the start.
  bool at_start() const { return w->target.ends_with("/"); }
};

const std::string kNoMark = "> no append mark can be left beside";
const std::string kNothingWritten = "; nothing was written";
const std::string kForbidden = "error creating or opening file: forbidden path or no access rights";
const std::string kTooLarge = "error writing file: File too large";
const std::string kNotWritten = "file was not written";
const std::string kIndexed = "new file name will be indexed";
const std::string kNoCopy = "> no reserve copy could be made; the cartotheque is left as it was";
const std::string kCantReach = "bkup_error: can't reach path";
const std::string kNotRegular = "exists, but is no readable regular file: left as it is";
const std::string kNotAFolder = "things went wrong.. : errno(20)";
const std::string kConfigLost = "> save_molk_config_to_file(): error";
const std::string kNoCleanFile = "clean file creation is not allowed";
const std::string kStoppedWriting = "writing was stopped unfinished";

// The size of the smallest file a row writes lies above the cap, and every file the
// rest of the session writes below it.
constexpr long long kCap = 8000;

const std::vector<std::string> kStopped = {kNotAFolder, "error details: Not a directory", "> work stopped"};

const std::vector<row> kTable = {
    // start-up
    {&kLogsFolder, failure::file_for_folder, kStopped, 0, 1},
    {&kCartothequesFolder, failure::file_for_folder, kStopped, 0, 1},
    {&kPortraitsFolder, failure::file_for_folder, kStopped, 0, 1},
    {&kStreamsFolder, failure::file_for_folder, kStopped, 0, 1},
    {&kFoundsFolder, failure::file_for_folder, kStopped, 0, 1},
    {&kDictsFolder, failure::file_for_folder, kStopped, 0, 1},
    {&kSetupsFolder, failure::file_for_folder, kStopped, 0, 1},
    {&kStartFile, failure::folder_for_file, {kNotRegular}},
    {&kStartFile, failure::read_only, {"can't be created, errno(13)", "error details: Permission denied",
                                      "> work stopped"}, 0, 1},
    {&kSample, failure::folder_for_file, {kNotRegular}},
    {&kSample, failure::full_disk, {"can't create sample list"}, 2000, 1},
    {&kSample, failure::read_only, {"can't create sample list"}, 0, 1},
    // time portraits
    {&kPortrait, failure::file_for_folder, {"time portrait output: " + kForbidden}},
    {&kPortrait, failure::folder_for_file, {"file already exists", kIndexed}, 0, 0,
     "molk-time-portraits/06-03-1990-anna-(1).txt"},
    {&kPortrait, failure::full_disk, {"time portrait output: " + kTooLarge}, kCap},
    {&kPortrait, failure::read_only, {"time portrait output: " + kForbidden}},
    {&kShared, failure::file_for_folder, {"time portrait output: " + kForbidden}},
    {&kShared, failure::folder_for_file, {kNotRegular, "time portrait output: " + kForbidden}},
    {&kShared, failure::full_disk, {"time portrait output: " + kTooLarge}, kCap},
    {&kShared, failure::read_only, {kNoMark, kNothingWritten}},
    {&kRange, failure::file_for_folder, {"time portrait output: " + kForbidden}},
    {&kRange, failure::folder_for_file, {"file already exists", kIndexed}, 0, 0,
     "molk-time-portraits/01-01-2000--(1).txt"},
    {&kRange, failure::full_disk, {"time portrait output: " + kTooLarge}, kCap},
    {&kRange, failure::read_only, {"time portrait output: " + kForbidden}},
    {&kPortraitPdf, failure::file_for_folder, {kNotWritten}},
    {&kPortraitPdf, failure::folder_for_file, {"file already exists", kIndexed}, 0, 0,
     "molk-time-portraits/06-03-1990-anna-(1).pdf"},
    {&kPortraitPdf, failure::full_disk, {kNotWritten}, 200000},
    {&kPortraitPdf, failure::read_only, {kNotWritten}},
    // the cartotheque
    {&kRecord, failure::file_for_folder, {"can't create new list file by path", kNoCopy}},
    {&kRecord, failure::folder_for_file, {kNotRegular, "can't read the chosen lists file"}},
    {&kRecord, failure::full_disk, {"lists, write buffer to: " + kTooLarge}, 6233},
    {&kRecord, failure::read_only, {kCantReach, kNoCopy}},
    {&kDeletion, failure::file_for_folder, {"can't create new list file by path", "> nothing was deleted"}},
    {&kDeletion, failure::folder_for_file, {kNotRegular, "can't read the chosen lists file"}},
    {&kDeletion, failure::full_disk, {kCantReach, kNoCopy}, 6000},
    {&kDeletion, failure::read_only, {kCantReach, kNoCopy}},
    {&kNewList, failure::file_for_folder, {"> error creating or opening the file with lists"}},
    {&kNewList, failure::folder_for_file, {kNotRegular, "can't read the chosen lists file"}},
    {&kNewList, failure::full_disk, {"lists, write buffer to: " + kTooLarge}, 6233},
    {&kNewList, failure::read_only, {"> error creating or opening the file with lists"}},
    {&kBackup, failure::folder_for_file, {}, 0, 0, "molk-cartotheques/molk-examplary-cartotheque-(bkup)-2"},
    {&kNewCartotheque, failure::file_for_folder, {"can't create new list file by path"}},
    {&kNewCartotheque, failure::folder_for_file, {kNotRegular, "can't read the chosen lists file"}},
    // A new cartotheque is an empty file: it takes no bytes a full disk could refuse.
    {&kNewCartotheque, failure::read_only, {"can't create new list file by path"}},
    // information texts, words streams and words found
    {&kInfoPdf, failure::file_for_folder, {kNotWritten}},
    {&kInfoPdf, failure::folder_for_file, {kNotWritten}},
    {&kInfoPdf, failure::full_disk, {kNotWritten}, 200000},
    {&kInfoPdf, failure::read_only, {kNotWritten}},
    {&kStream, failure::file_for_folder, {kNotAFolder, "words output stream: " + kForbidden}},
    {&kStream, failure::folder_for_file, {}, 0, 0, "molk-name-streams/molk-names-stream-3.txt"},
    {&kStream, failure::full_disk, {"words output stream: " + kTooLarge}, 500},
    {&kStream, failure::read_only, {"words output stream: " + kForbidden}},
    {&kStreamPdf, failure::file_for_folder, {kNotAFolder, kNotWritten}},
    {&kStreamPdf, failure::folder_for_file, {}, 0, 0, "molk-name-streams/molk-names-stream-2.pdf"},
    {&kStreamPdf, failure::full_disk, {kNotWritten}, 200000},
    {&kStreamPdf, failure::read_only, {kNotWritten}},
    {&kFound, failure::file_for_folder, {kNotAFolder, "search words output stream: " + kForbidden}},
    {&kFound, failure::folder_for_file, {}, 0, 0, "molk-name-founds/molk-names-found-3.txt"},
    {&kFound, failure::full_disk, {"search words output stream: " + kTooLarge}, 300},
    {&kFound, failure::read_only, {"search words output stream: " + kForbidden}},
    {&kFoundPdf, failure::file_for_folder, {kNotAFolder, kNotWritten}},
    {&kFoundPdf, failure::folder_for_file, {}, 0, 0, "molk-name-founds/molk-names-found-2.pdf"},
    {&kFoundPdf, failure::full_disk, {kNotWritten}, 200000},
    {&kFoundPdf, failure::read_only, {kNotWritten}},
    // dictionaries
    {&kDictWriter, failure::file_for_folder, {kNoCleanFile, kStoppedWriting}},
    {&kDictWriter, failure::folder_for_file, {kNoCleanFile, kStoppedWriting}},
    {&kDictWriter, failure::full_disk, {"> dictionary: " + kTooLarge, kStoppedWriting}, kCap},
    {&kDictWriter, failure::read_only, {kNoCleanFile, kStoppedWriting}},
    {&kNewWord, failure::file_for_folder, {"can't be opened"}},
    {&kNewWord, failure::folder_for_file, {kNotRegular, "can't be opened"}},
    {&kNewWord, failure::full_disk, {"> writing to dictionary", "failed: File too large"}, kCap},
    {&kNewWord, failure::read_only, {kNoMark, kNothingWritten}},
    {&kNewDict, failure::file_for_folder, {"could not be created; the name stays"}},
    {&kNewDict, failure::folder_for_file, {"could not be created; the name stays"}},
    {&kNewDict, failure::full_disk, {"could not be created; the name stays"}, 50},
    {&kNewDict, failure::read_only, {"could not be created; the name stays"}},
    // configuration
    {&kUserConfig, failure::file_for_folder, {kConfigLost, "error details: Not a directory"}, 0, 1},
    {&kUserConfig, failure::folder_for_file, {"'molk-user-config' can't be read; no copy is made",
     "the former config-file is kept as"}, 0, 0, "molk-setups/molk-user-config",
     "molk-setups/molk-user-config-(bkup)_unread"},
    {&kUserConfig, failure::full_disk, {kConfigLost, "error details: File too large"}, 2000, 1},
    {&kUserConfig, failure::read_only, {kConfigLost, "error details: Permission denied"}, 0, 1},
    {&kBaseConfig, failure::folder_for_file, {"'molk-base-config' can't be read; no copy is made"}},
    {&kBaseConfig, failure::full_disk, {kConfigLost, "error details: File too large"}, 2000, 1},
    {&kBaseConfig, failure::read_only, {kConfigLost, "error details: Permission denied"}, 0, 1},
    {&kConfigBackup, failure::folder_for_file, {"was found; making copy"}, 0, 0,
     "molk-setups/molk-base-config-(bkup)_0.98.0-2"},
    {&kConfigBackup, failure::full_disk, {"was found; making copy", kCantReach}, 2000},
    {&kConfigBackup, failure::read_only, {"was found; making copy", kCantReach}},
    // logs and dumps
    {&kSessionsLog, failure::file_for_folder, {"log sessions: " + kForbidden}},
    {&kSessionsLog, failure::folder_for_file, {kNotRegular, "log sessions: " + kForbidden}},
    {&kSessionsLog, failure::full_disk, {"log sessions: " + kTooLarge}, 300},
    {&kSessionsLog, failure::read_only, {kNoMark, kNothingWritten}},
    {&kDailyLog, failure::file_for_folder,
     {"command 44, daily log: " + kForbidden, "command 55, daily dates log: " + kForbidden,
      "command 66, daily dates log: " + kForbidden}},
    {&kDailyLog, failure::folder_for_file,
     {kNotRegular, "command 44, daily log: " + kForbidden, "command 55, daily dates log: " + kForbidden,
      "command 66, daily dates log: " + kForbidden}},
    {&kDailyLog, failure::full_disk,
     {"command 44, daily log: " + kTooLarge, "command 55, daily dates log: " + kTooLarge,
      "command 66, daily dates log: " + kTooLarge}, 700},
    {&kDailyLog, failure::read_only, {kNoMark, kNothingWritten}},
    // A dump takes its entry after the daily log: where the logs folder fails, the daily
    // log's notice is the one given (rows above), and the dump is not tried.
    {&kNamesDump, failure::folder_for_file, {"command 44, words dump log: " + kForbidden}},
    {&kMarksDump, failure::folder_for_file, {kNotRegular, "command 55, dates dump log: " + kForbidden}},
};

// ---- the program folder every session starts from ----

const char* const kExe = MOLK_PLAIN_EXE;

// What earlier sessions left: both word sets as dictionaries, a portrait in its own
// file and in the shared one, a words stream, words found, an information text, and
// the logs and dumps of them.
const program_folder& earlier() {
  static const program_folder* pf = [] {
    auto* f = new program_folder(kExe);
    f->run(kEnglishFirstRunWithSets + "0\n");
    f->run("\n11\nppm\n1\n0\n55+\n05.03.1990 anna\nb\n11\nppm\n3\n0\n55+\n05.03.1990 anna\nb\n"
           "44+\nрозы tree\nb\n45+\n4-5\nb\n7\n2+\nb\n0\n");
    return f;
  }();
  return *pf;
}

// Every regular file of the program folder but the program, with its bytes.
std::map<std::string, std::string> files_of(const program_folder& pf) {
  std::map<std::string, std::string> out;
  const std::string exe = fs::path(pf.exe).filename().string();
  for (const auto& e : fs::recursive_directory_iterator(pf.dir)) {
    const std::string rel = fs::relative(e.path(), pf.dir).string();
    if (rel == exe || rel.starts_with(".") || !e.is_regular_file()) continue;
    out[rel] = pf.read(rel);
  }
  return out;
}

void copy_earlier_into(const program_folder& pf) {
  const program_folder& from = earlier();
  const std::string exe = fs::path(from.exe).filename().string();
  for (const auto& e : fs::directory_iterator(from.dir)) {
    const std::string name = e.path().filename().string();
    if (name == exe) continue;
    fs::copy(e.path(), pf.dir + "/" + name, fs::copy_options::recursive);
  }
}

// Hands the program folder but the program (a link to the built one) to the user nobody,
// who runs it when the tests run as root.
void give_to_nobody(const program_folder& pf) {
  if (geteuid() != 0) return;
  const std::string exe = fs::path(pf.exe).filename().string();
  for (const auto& e : fs::recursive_directory_iterator(pf.dir)) {
    if (fs::relative(e.path(), pf.dir).string() == exe) continue;
    ASSERT_EQ(lchown(e.path().c_str(), 65534, 65534), 0) << e.path();
  }
}

std::string folder_of(const std::string& rel) { return rel.substr(0, rel.find('/')); }

bool is_temporary(const std::string& name) {
  const size_t at = name.rfind(".tmp-");
  return at != std::string::npos && at + 11 == name.size();
}

// Rows that can share one session: same failure at the same place, and all of them
// failing or all of them writing. A row that ends the program has a session of its own.
std::string session_key(const row& r, size_t index) {
  std::string key = std::to_string(static_cast<int>(r.kind)) + "|" + (r.written.empty() ? "fails" : "writes");
  if (r.exit_code != 0) return key + "|alone " + std::to_string(index);
  if (r.kind == failure::full_disk) return key + "|" + std::to_string(r.limit);
  // Without both configuration files a start is a first run; without the daily log
  // no dump is written.
  const std::string folder = folder_of(r.w->target);
  if (r.kind == failure::folder_for_file && (folder == "molk-setups" || folder == "molk-logs"))
    return key + "|" + r.w->target;
  return key + "|" + folder_of(r.w->target);
}

// Moves the folder aside and puts a file of the user's own in its place; before gets
// the files as they were, under their names in the folder.
void put_file_for_folder(program_folder& pf, const std::string& folder, std::map<std::string, std::string>& before) {
  fs::rename(pf.path(folder), pf.path(folder + ".aside"));
  pf.write(folder, "a file of the user's own\n");
  for (const auto& [rel, bytes] : files_of(pf)) {
    if (rel == folder) continue;
    before[folder_of(rel) == folder + ".aside" ? folder + rel.substr(folder.size() + 6) : rel] = bytes;
  }
}

// Puts the failure in place for the rows of one session, and runs it; before gets
// the files as they were when the failure was put in place.
run_result run_session(program_folder& pf, failure kind, const std::vector<const row*>& rows, const std::string& typed,
                       std::map<std::string, std::string>& before) {
  const std::string folder = folder_of(rows.front()->w->target);
  if (kind != failure::file_for_folder) before = files_of(pf);
  switch (kind) {
    case failure::file_for_folder: {
      if (rows.front()->at_start()) {
        put_file_for_folder(pf, folder, before);
        return pf.run(typed);
      }
      // After start-up, which ends the program on a file in a folder's place.
      running_instance program(pf, "\n");
      if (!program.wait_for("Choose :", 60)) return {};
      put_file_for_folder(pf, folder, before);
      return program.finish(typed.substr(1));
    }
    case failure::folder_for_file:
      for (const row* r : rows) {
        fs::remove(pf.path(r->w->target));
        fs::create_directories(pf.path(r->w->target));
      }
      return pf.run(typed);
    case failure::full_disk:
      pf.env = "MOLK_FAKE_FILE_LIMIT=" + std::to_string(rows.front()->limit);
      return pf.run(typed);
    case failure::read_only: {
      if (!run_unprivileged(pf)) {
        ADD_FAILURE() << "setpriv could not run the program as the user nobody";
        return {};
      }
      give_to_nobody(pf);
      const fs::perms write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
      fs::permissions(pf.path(folder), write, fs::perm_options::remove);
      run_result r = pf.run(typed);
      fs::permissions(pf.path(folder), fs::perms::owner_write, fs::perm_options::add);
      return r;
    }
  }
  return {};
}

// Runs the rows of one failure, session by session, and checks each.
void run_table(failure kind) {
  std::map<std::string, std::vector<const row*>> sessions;
  std::vector<std::string> order;
  for (size_t i = 0; i < kTable.size(); ++i) {
    if (kTable[i].kind != kind) continue;
    const std::string key = session_key(kTable[i], i);
    if (!sessions.count(key)) order.push_back(key);
    sessions[key].push_back(&kTable[i]);
  }
  for (const std::string& key : order) {
    const std::vector<const row*>& rows = sessions[key];
    std::string who, typed = "\n";
    for (const row* r : rows) {
      who += std::string(r->w->name) + "; ";
      typed += r->w->typed;
    }
    typed += "0\n";
    SCOPED_TRACE(std::string(failure_name(kind)) + ": " + who);

    program_folder pf(kExe);
    copy_earlier_into(pf);
    for (const row* r : rows) {
      const writer& w = *r->w;
      if (w.edited.empty()) continue;
      if (w.line.empty() && w.edit.empty()) {
        ASSERT_TRUE(fs::remove(pf.path(w.edited))) << w.edited;
        continue;
      }
      const std::string text = pf.read(w.edited);
      ASSERT_TRUE(has(text, w.line)) << w.edited;
      pf.write(w.edited, without(text, w.line) + w.edit);
    }
    std::map<std::string, std::string> before;
    const std::string folder = folder_of(rows.front()->w->target);
    const run_result r = run_session(pf, kind, rows, typed, before);
    ASSERT_FALSE(r.out.empty()) << "the session did not run";
    const std::string out = flat(r.out);
    // Where a file of the failing folder is now.
    auto now_at = [&](const std::string& rel) {
      return kind == failure::file_for_folder && folder_of(rel) == folder ? folder + ".aside" + rel.substr(folder.size())
                                                                          : rel;
    };

    EXPECT_EQ(r.exit_code, rows.front()->exit_code) << r.out;
    // Each row's notices: rows of one session saying the same piece each add a stand of it.
    std::map<std::string, size_t> says;
    for (const row* row : rows)
      for (const std::string& piece : row->says) ++says[piece];
    for (const auto& [piece, n] : says) EXPECT_GE(count_of(out, piece), n) << piece << "\n" << r.out;
    // The fake full disk never reaches the font, which is written to memory.
    EXPECT_FALSE(has(out, "cannot load the PDF font"));
    std::set<std::string> targets, rewritten;
    for (const row* row : rows) {
      const writer& w = *row->w;
      targets.insert(w.target);
      if (!row->written.empty() && !w.edited.empty()) rewritten.insert(w.edited);  // the edit is what it writes for

      if (!row->written.empty()) {
        EXPECT_TRUE(fs::is_regular_file(pf.path(row->written))) << w.name << ": " << row->written << "\n" << r.out;
      } else {
        if (!w.success.empty()) {
          EXPECT_FALSE(has(out, w.success)) << w.name << "\n" << r.out;
        }
        // Nothing written: an earlier file holds its bytes, and no new one is there (a
        // folder put in the file's place is checked below; one start-up makes holds none).
        const bool a_file = kind != failure::folder_for_file && !row->at_start();
        if (a_file && before.count(w.target)) {
          EXPECT_EQ(pf.read(now_at(w.target)), before.at(w.target)) << w.name << ": " << w.target;
        } else if (a_file) {
          EXPECT_FALSE(fs::exists(pf.path(now_at(w.target)))) << w.name << ": " << w.target;
        }
      }
      // The folder put in the file's place is left as it is, or kept aside whole.
      if (kind == failure::folder_for_file) {
        const std::string& kept = row->kept_as.empty() ? w.target : row->kept_as;
        EXPECT_TRUE(fs::is_directory(pf.path(kept)) && fs::is_empty(pf.path(kept))) << w.name << ": " << kept;
      }
    }
    // Every earlier file holds its bytes; the logs of a session that can write them grow.
    const bool logs_fail = (kind == failure::file_for_folder || kind == failure::read_only) && folder == "molk-logs";
    for (const auto& [rel, bytes] : before) {
      if (kind == failure::folder_for_file && targets.count(rel)) continue;
      if (rewritten.count(rel)) continue;
      const std::string now = pf.read(now_at(rel));
      if (folder_of(rel) == "molk-logs" && !logs_fail) {
        EXPECT_TRUE(now.starts_with(bytes)) << rel << " changed";
      } else {
        EXPECT_TRUE(now == bytes) << rel << " changed";
      }
    }
    if (kind == failure::file_for_folder) {
      EXPECT_EQ(pf.read(folder), "a file of the user's own\n");
    }
    for (const auto& e : fs::recursive_directory_iterator(pf.dir)) {
      EXPECT_FALSE(is_temporary(e.path().filename().string())) << e.path();
    }
  }
}

TEST(WriterFailures, AFileWhereTheFolderShouldBe) { run_table(failure::file_for_folder); }
TEST(WriterFailures, AFolderWhereTheFileShouldBe) { run_table(failure::folder_for_file); }
TEST(WriterFailures, AFullDisk) { run_table(failure::full_disk); }
TEST(WriterFailures, AReadOnlyFolder) { run_table(failure::read_only); }

}  // namespace
