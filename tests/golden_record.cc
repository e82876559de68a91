/*
 * Runs a scripted session of an executable in a fresh mkdtemp folder and turns each run into named
 * artifacts: the console with the folder's random part masked, the exit code, a listing of the
 * folder, and each file whose recorded form changed, with PDFs read through the poppler tools.
 * check_golden_session frames the artifacts with pack_artifacts and reads a gzip recording. In
 * update mode it rewrites that recording. Otherwise it unpacks the recording, compares it with
 * compare_artifacts and, on a difference, writes both sides under golden-diff. Every temporary
 * file lives under the one mkdtemp folder, which golden_folder removes when record_session
 * returns.
 */
#include "golden_record.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string_view>
#include <system_error>

#include "e2e_util.h"

namespace fs = std::filesystem;

namespace {

// Every session's program folder is "/tmp/molk-golden-XXXXXX/program-folder",
// XXXXXX made by mkdtemp: whatever TMPDIR holds, the path has one length and
// the program wraps the lines that show it at the same places.
constexpr const char* kFolderTemplate = "/tmp/molk-golden-XXXXXX";
// Joined to the mkdtemp result, this gives a path of fixed length, so with_folder_hidden can
// overwrite each matched character with the character at the same index of the template path.
constexpr const char* kFolderName = "/program-folder";

// A program folder of its own, removed with everything in it afterwards.
struct golden_folder {
  // Stays empty until mkdtemp succeeds, so the destructor removes nothing when no folder was made.
  std::string root;
  ~golden_folder() {
    std::error_code ec;
    // The error_code overload keeps a failing removal from throwing out of a destructor.
    if (!root.empty()) fs::remove_all(root, ec);
  }
};

// Puts the executable into a fresh golden folder, which becomes the program folder of pf.
bool put_into_golden_folder(const char* executable, program_folder& pf, golden_folder& g, std::string* why) {
  // mkdtemp replaces the trailing XXXXXX in place in root's writable buffer, so the length does
  // not change.
  std::string root = kFolderTemplate;
  if (mkdtemp(root.data()) == nullptr) {
    *why = "cannot make a folder " + std::string(kFolderTemplate);
    return false;
  }
  // Set before the checks below, so the folder is removed even when one of them fails.
  g.root = root;
  std::error_code ec;
  // canonical resolves every link. A different string means some component of root is a link, and
  // with_folder_hidden only masks root's literal text.
  if (fs::canonical(root, ec).string() != root) {
    *why = root + " is reached through a link; the recordings need /tmp to be a folder";
    return false;
  }
  const std::string dir = root + kFolderName;
  // This overload has no error_code, so it throws on failure instead of returning.
  fs::create_directory(dir);
  const std::string exe = dir + "/" + fs::path(executable).filename().string();
  // A hard link is tried first. When link fails, for example across file systems, copy_file with
  // an error code returns false instead of throwing.
  if (link(executable, exe.c_str()) != 0 && !fs::copy_file(executable, exe, ec)) {
    *why = "cannot put " + std::string(executable) + " into " + dir;
    return false;
  }
  pf.dir = dir;
  pf.exe = exe;
  return true;
}

// How many bytes at text[at] are a line break the program put into a long word:
// colour escapes, line ends and the next line's indent, with one line end at least.
size_t break_length(const std::string& text, size_t at) {
  // Example: text "ab\n  cd" with at 2. The line end sets line_end, the two spaces follow, and 'c'
  // stops the loop at 5, so the result is 3. Spaces alone give 0.
  size_t i = at;
  bool line_end = false;
  while (i < text.size()) {
    if (text[i] == '\n') {
      line_end = true;
      ++i;
    } else if (text[i] == ' ') {
      ++i;
    } else if (text[i] == '\033' && i + 1 < text.size() && text[i + 1] == '[') {
      // An escape such as "\033[0;31m" is skipped whole. One that does not end in 'm' stops the
      // scan before its ESC.
      size_t j = i + 2;
      while (j < text.size() && (std::isdigit(static_cast<unsigned char>(text[j])) || text[j] == ';')) ++j;
      if (j >= text.size() || text[j] != 'm') break;
      i = j + 1;
    } else {
      break;
    }
  }
  // Without a line end nothing counts as a break, so plain spaces never join two parts of a match.
  return line_end ? i - at : 0;
}

// The text with the random part of the program folder's path written as in the
// template, also where the program broke the path over lines.
std::string with_folder_hidden(std::string text, const std::string& folder) {
  const std::string fixed = std::string(kFolderTemplate) + kFolderName;
  // Each occurrence of the folder's first character is a candidate start, so folder must not be
  // empty. Overwriting a match keeps text's length, so the scan goes on from at + 1.
  for (size_t at = text.find(folder[0]); at != std::string::npos; at = text.find(folder[0], at + 1)) {
    std::vector<size_t> where;
    size_t i = at;
    // where collects the positions of the matched characters. Break bytes between them are skipped
    // but left in text, so a path wrapped as ".../molk-gol\n   den-..." is masked character by
    // character around the wrap.
    while (where.size() < folder.size() && i < text.size()) {
      if (text[i] == folder[where.size()]) {
        where.push_back(i++);
      } else if (const size_t skip = where.empty() ? 0 : break_length(text, i)) {
        i += skip;
      } else {
        break;
      }
    }
    // A partial match, including one cut off by the end of text, leaves the text as it was.
    if (where.size() < folder.size()) continue;
    for (size_t k = 0; k < folder.size(); ++k) text[where[k]] = fixed[k];
  }
  return text;
}

std::string read_bytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

bool write_bytes(const std::string& path, const std::string& bytes) {
  std::error_code ec;
  // Creates the folders of a path-like name such as now/1/files/... and ignores errors there, so a
  // failure surfaces when the file is opened.
  fs::create_directories(fs::path(path).parent_path(), ec);
  std::ofstream f(path, std::ios::binary);
  f << bytes;
  f.close();
  return static_cast<bool>(f);
}

std::string quoted(const std::string& s) {
  std::string q = "'";
  // Makes one shell word. Each quote becomes '\'' (close, escaped quote, reopen), so it's becomes
  // 'it'\''s'.
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// What a shell command printed, its errors included; a failure is noted at the end.
std::string command_output(const std::string& command, const std::string& scratch) {
  const std::string out = scratch + "/command-output";
  const int status = std::system((command + " > " + quoted(out) + " 2>&1").c_str());
  std::string text = read_bytes(out);
  fs::remove(out);
  // The number is std::system's raw result. On POSIX that is a wait status, so exit code 1 shows
  // as 256.
  if (status != 0) text += "\n[exit status " + std::to_string(status) + "]\n";
  return text;
}

// Digests of the pages drawn at a few dots per inch: they change with any text,
// colour or placement on a page.
std::string page_digests(const std::string& pdf, const std::string& scratch) {
  const std::string pages = scratch + "/pages";
  fs::create_directories(pages);
  // pdftoppm's own messages, if any, start the returned text, and the digest lines follow them.
  std::string text = command_output("pdftoppm -r 6 " + quoted(pdf) + " " + quoted(pages + "/p"), scratch);
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(pages)) names.push_back(e.path().string());
  std::sort(names.begin(), names.end());  // the page numbers are padded to one width
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string image = read_bytes(names[i]);
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(image.data()),
                            static_cast<uInt>(image.size()));
    char line[64];
    std::snprintf(line, sizeof line, "page %zu: crc32 %08lx, %zu bytes\n", i + 1, crc, image.size());
    text += line;
  }
  // Cleared so the next PDF's pages do not mix with these in the sorted list.
  fs::remove_all(pages);
  return text;
}

// The recorded forms of one file: its bytes, or what the poppler tools read from a PDF.
golden_artifacts recorded_forms(const std::string& rel, const std::string& bytes, const program_folder& pf,
                                const std::string& scratch) {
  // Only bytes that begin with the PDF header go through the poppler tools. Any other file is kept
  // as it is, with the folder masked, under files/.
  if (!bytes.starts_with("%PDF-")) return {{"files/" + rel, with_folder_hidden(bytes, pf.dir)}};
  const std::string path = quoted(pf.path(rel));
  const std::string text = command_output("pdftotext -layout -enc UTF-8 " + path + " -", scratch);
  // The three forms are built in this fixed order, which same_forms depends on. pdfinfo runs in
  // UTC and the C locale, so its dates and number formats do not follow the machine's settings.
  return {
      {"pdftotext/" + rel, with_folder_hidden(text, pf.dir)},
      {"pdfinfo/" + rel, command_output("TZ=UTC LC_ALL=C pdfinfo " + path, scratch)},
      {"pdf-pages/" + rel, page_digests(pf.path(rel), scratch)},
  };
}

struct entry {
  // For a file, bytes holds its content and for a link its target. For anything else it is empty.
  char kind;  // 'd' folder, 'f' file, 'l' link, '?' anything else
  std::string bytes;
};

// Everything under the program folder but the executable, by relative path.
std::map<std::string, entry> snapshot(const program_folder& pf) {
  std::map<std::string, entry> out;
  // symlink_status lists links as links instead of following them. The map orders entries by
  // relative path, so the tree does not depend on directory order.
  for (auto it = fs::recursive_directory_iterator(pf.dir); it != fs::recursive_directory_iterator(); ++it) {
    const std::string path = it->path().string();
    if (path == pf.exe) continue;
    const std::string rel = path.substr(pf.dir.size() + 1);
    const fs::file_status st = it->symlink_status();
    if (fs::is_symlink(st))
      out[rel] = {'l', fs::read_symlink(it->path()).string()};
    else if (fs::is_directory(st))
      out[rel] = {'d', ""};
    else if (fs::is_regular_file(st))
      out[rel] = {'f', read_bytes(path)};
    else
      out[rel] = {'?', ""};
  }
  return out;
}

bool same_forms(const golden_artifacts& a, const golden_artifacts& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].name != b[i].name || a[i].bytes != b[i].bytes) return false;
  return true;
}

bool read_gzip(const std::string& path, std::string* bytes) {
  gzFile f = gzopen(path.c_str(), "rb");
  if (!f) return false;
  bytes->clear();
  char buf[1 << 16];
  int n = 0;
  while ((n = gzread(f, buf, sizeof buf)) > 0) bytes->append(buf, static_cast<size_t>(n));
  // gzread returns 0 at the end and a negative value on error, so only a loop that stopped at 0
  // read the whole file.
  const bool ok = n == 0;
  return gzclose(f) == Z_OK && ok;
}

bool write_gzip(const std::string& path, const std::string& bytes) {
  // Written beside the target and renamed over it only after gzclose succeeds, so a failed write
  // never leaves a partial recording. The temporary file is removed on any failure.
  const std::string temporary = path + ".new";
  gzFile f = gzopen(temporary.c_str(), "wb9");
  if (!f) return false;
  bool ok = true;
  // Chunks of 1 MiB keep each length within gzwrite's unsigned parameter and int result.
  for (size_t at = 0; ok && at < bytes.size(); at += 1 << 20) {
    const unsigned n = static_cast<unsigned>(std::min<size_t>(1 << 20, bytes.size() - at));
    ok = gzwrite(f, bytes.data() + at, n) == static_cast<int>(n);
  }
  ok = gzclose(f) == Z_OK && ok;
  std::error_code ec;
  if (ok) fs::rename(temporary, path, ec);
  if (!ok || ec) fs::remove(temporary, ec);
  return ok && !ec;
}

// Each view keeps its '\n', and a last line without one is kept as it is. Empty text gives no
// lines. The views point into text, which must outlive them.
std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t from = 0;
  while (from < text.size()) {
    const size_t nl = text.find('\n', from);
    const size_t end = nl == std::string_view::npos ? text.size() : nl + 1;
    lines.push_back(text.substr(from, end - from));
    from = end;
  }
  return lines;
}

// A line as a terminal cannot misread it: control bytes written out, long lines cut.
std::string visible(std::string_view line) {
  std::string out;
  // Only the first 400 bytes are shown. Bytes from 0x80 up pass through unchanged, so UTF-8 stays
  // readable, and a tab becomes \x09.
  for (unsigned char c : line.substr(0, 400)) {
    if (c == '\n')
      out += "\\n";
    else if (c == '\033')
      out += "\\e";
    else if (c == '\b')
      out += "\\b";
    else if (c < 0x20 || c == 0x7F) {
      char b[8];
      std::snprintf(b, sizeof b, "\\x%02x", c);
      out += b;
    } else {
      out += static_cast<char>(c);
    }
  }
  if (line.size() > 400) out += " ...";
  return out;
}

std::string first_difference(const std::string& name, const std::string& expected, const std::string& actual) {
  const std::vector<std::string_view> e = lines_of(expected), a = lines_of(actual);
  size_t at = 0;
  while (at < e.size() && at < a.size() && e[at] == a[at]) ++at;
  const size_t from = at >= 3 ? at - 3 : 0;
  std::ostringstream out;
  out << "  '" << name << "' differs at line " << at + 1 << " (recorded " << e.size() << " lines, " << expected.size()
      << " bytes; now " << a.size() << " lines, " << actual.size() << " bytes)\n";
  for (const auto& [label, side] : {std::pair{"recorded", &e}, std::pair{"now", &a}}) {
    out << "    " << label << ":\n";
    for (size_t i = from; i < std::min(side->size(), at + 4); ++i)
      out << (i == at ? "    > " : "      ") << i + 1 << ": " << visible((*side)[i]) << "\n";
    // A side that ends before the differing line shows (end) in its place.
    if (at >= side->size()) out << "    > " << at + 1 << ": (end)\n";
  }
  return out.str();
}

const golden_artifact* find_named(const golden_artifacts& in, const std::string& name) {
  for (const golden_artifact& a : in)
    if (a.name == name) return &a;
  return nullptr;
}

void write_artifacts(const std::string& folder, const golden_artifacts& artifacts) {
  for (const golden_artifact& a : artifacts) write_bytes(folder + "/" + a.name, a.bytes);
}

const char* kUpdateHint = "MOLK_GOLDEN_UPDATE=1 ./molk_e2e_tests --gtest_filter='GoldenSessions.*' in the build folder";

}  // namespace

golden_artifacts record_session(const golden_session& s, golden_artifacts* extras) {
  golden_artifacts out;
  // The recordings hold the program's own defaults, whatever the environment of the tests says.
  unsetenv("MOLK_PDF_OWNER_PASSWORD");
  unsetenv("MOLK_FAKE_FILE_LIMIT");
  program_folder pf(s.executable);
  pf.timeout_seconds = 300;  // the sanitizer build on a busy machine draws many portraits slowly
  golden_folder g;
  std::string why;
  // Nothing was run. The empty result goes back, and HasFailure then stops check_golden_session.
  if (!put_into_golden_folder(s.executable, pf, g, &why)) {
    ADD_FAILURE() << why;
    return out;
  }
  // Keeping this out of the program folder keeps command outputs and page images out of every
  // snapshot.
  const std::string scratch = g.root + "/scratch";  // beside the program folder, not in it
  fs::create_directories(scratch);
  // Kept across runs: a file is recorded only when its bytes changed and its recorded forms differ
  // from the last ones kept. Example: a PDF rewritten in run 2 with a new identifier but the same
  // text, information and pages adds nothing under 2/.
  std::map<std::string, std::string> last_bytes;
  std::map<std::string, golden_artifacts> last_forms;
  for (size_t i = 0; i < s.runs.size(); ++i) {
    const std::string run = std::to_string(i + 1) + "/";
    const run_result r = pf.run(s.runs[i].input, s.runs[i].now);
    // The snapshot is taken after the run ends, so a file written several times within one run is
    // recorded once.
    out.push_back({run + "console", with_folder_hidden(r.out, pf.dir)});
    out.push_back({run + "exit-code", std::to_string(r.exit_code) + "\n"});
    std::string tree;
    const std::map<std::string, entry> now = snapshot(pf);
    for (const auto& [rel, e] : now)
      tree += rel + (e.kind == 'd' ? "/" : e.kind == 'l' ? " -> " + e.bytes : e.kind == '?' ? " (special)" : "") + "\n";
    out.push_back({run + "tree", tree});
    for (const auto& [rel, e] : now) {
      if (e.kind != 'f' || (last_bytes.count(rel) && last_bytes[rel] == e.bytes)) continue;
      golden_artifacts forms = recorded_forms(rel, e.bytes, pf, scratch);
      last_bytes[rel] = e.bytes;
      if (last_forms.count(rel) && same_forms(last_forms[rel], forms)) continue;  // written again, the same
      for (const golden_artifact& f : forms) out.push_back({run + f.name, f.bytes});
      // The raw PDF goes only to extras, so it is written out on failure but never compared.
      if (e.bytes.starts_with("%PDF-") && extras) extras->push_back({run + "files/" + rel, e.bytes});
      last_forms[rel] = std::move(forms);
    }
  }
  return out;
}

std::string pack_artifacts(const golden_artifacts& artifacts) {
  std::string out;
  for (const golden_artifact& a : artifacts)
    out += "@@ " + a.name + " " + std::to_string(a.bytes.size()) + "\n" + a.bytes + "\n";
  return out;
}

bool unpack_artifacts(const std::string& packed, golden_artifacts* artifacts) {
  artifacts->clear();
  size_t at = 0;
  while (at < packed.size()) {
    const size_t nl = packed.find('\n', at);
    if (nl == std::string::npos || packed.compare(at, 3, "@@ ") != 0) return false;
    const std::string head = packed.substr(at + 3, nl - at - 3);
    // The last space splits the header, so a name may itself contain spaces.
    const size_t blank = head.rfind(' ');
    if (blank == std::string::npos) return false;
    const size_t size = std::strtoull(head.c_str() + blank + 1, nullptr, 10);
    // Tracing "@@ 1/exit-code 2\n0\n\n": nl is 16, the bytes sit at 17 and 18, byte 19 must be the
    // closing newline, and the next header starts at 20.
    if (nl + 1 + size + 1 > packed.size() || packed[nl + 1 + size] != '\n') return false;
    artifacts->push_back({head.substr(0, blank), packed.substr(nl + 1, size)});
    at = nl + 1 + size + 1;
  }
  return true;
}

std::string compare_artifacts(const golden_artifacts& expected, const golden_artifacts& actual) {
  constexpr int kShown = 5;  // differences shown in full; the rest are only named
  std::ostringstream out;
  int shown = 0;
  for (const golden_artifact& e : expected) {
    const golden_artifact* a = find_named(actual, e.name);
    if (!a)
      out << "  '" << e.name << "' is recorded but was not made now\n";
    else if (a->bytes != e.bytes)
      out << (shown++ < kShown ? first_difference(e.name, e.bytes, a->bytes) : "  '" + e.name + "' differs\n");
  }
  // Artifacts found only in actual are reported after all recorded ones, in actual's order.
  for (const golden_artifact& a : actual)
    if (!find_named(expected, a.name)) out << "  '" << a.name << "' was made now but is not recorded\n";
  return out.str();
}

void check_golden_session(const golden_session& s) {
  golden_artifacts extras;
  const golden_artifacts actual = record_session(s, &extras);
  // Stops on any failure the current test already has, including a program folder that could not
  // be made.
  if (::testing::Test::HasFailure()) return;
  const std::string recording = std::string(MOLK_GOLDEN_DIR) + "/" + s.name + ".gz";
  const std::string packed = pack_artifacts(actual);
  std::string recorded;
  const bool have = read_gzip(recording, &recorded);
  const char* update = std::getenv("MOLK_GOLDEN_UPDATE");
  // Only the exact value 1 records. Any other value compares.
  if (update && std::string(update) == "1") {
    // An unchanged recording is left as it is, not written again.
    if (have && recorded == packed) return;
    ASSERT_TRUE(write_gzip(recording, packed)) << "could not write " << recording;
    std::printf("session '%s' recorded anew in %s\n", s.name.c_str(), recording.c_str());
    return;
  }
  // Stays empty when the recording is missing or damaged, so then only the now side gets files.
  golden_artifacts expected;
  std::string report;
  if (!have)
    report = "  there is no recording " + recording + "\n";
  else if (!unpack_artifacts(recorded, &expected))
    report = "  the recording " + recording + " is damaged\n";
  else
    report = compare_artifacts(expected, actual);
  const std::string folder = (fs::current_path() / "golden-diff" / s.name).string();
  std::error_code ec;
  fs::remove_all(folder, ec);  // what an earlier failure left
  // The old diff folder was removed even on success, so golden-diff only holds sessions that
  // failed in their latest check.
  if (report.empty()) return;
  write_artifacts(folder + "/recorded", expected);
  write_artifacts(folder + "/now", actual);
  // The raw PDFs join the now side under their N/files/ names, beside their text forms.
  write_artifacts(folder + "/now", extras);
  ADD_FAILURE() << "session '" << s.name << "' differs from its recording:\n"
                << report << "both are written out for diffing: diff -r " << folder << "/recorded " << folder
                << "/now\nwhen the change is intended, record again: " << kUpdateHint;
}
