// Whole sessions of the real executables recorded as they are and compared with
// the recordings kept in tests/golden/: the screen of every run and every file
// the program created or changed, so that any change of behaviour shows.
#pragma once
#include <string>
#include <vector>

// One start of the program in a session: what is typed, and "now".
struct golden_run {
  std::string input;
  std::string now = "2026-12-12 10:20:30";
};

// Runs in one fresh program folder, recorded under the session's name.
struct golden_session {
  std::string name;
  const char* executable;
  std::vector<golden_run> runs;
};

// One recorded item: a path-like name ("1/console", "2/files/molk-logs/...") and its bytes.
struct golden_artifact {
  std::string name;
  std::string bytes;
};
using golden_artifacts = std::vector<golden_artifact>;

// Runs the session and collects, for every run: the console bytes, the exit
// code, the list of the program folder, and every file that run created or
// changed (a PDF as its text, its information and digests of its pages drawn
// small, since its bytes hold a file identifier made from the wall clock).
// extras receives the PDFs themselves, for a developer to look at.
golden_artifacts record_session(const golden_session& s, golden_artifacts* extras);

// The artifacts framed into one byte string, and back; false when damaged.
std::string pack_artifacts(const golden_artifacts& a);
bool unpack_artifacts(const std::string& packed, golden_artifacts* a);

// What differs between two sets of artifacts, the first differing line of each
// shown with a few lines around it; empty when they are equal.
std::string compare_artifacts(const golden_artifacts& expected, const golden_artifacts& actual);

// Runs the session and fails the current test when it differs from its
// recording; with MOLK_GOLDEN_UPDATE=1 in the environment it records it instead.
void check_golden_session(const golden_session& s);
