#include "base/side_records.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/file_door.h"
#include "base/file_locks.h"
#include "base/file_replacement.h"
#include "base/paths.h"

namespace {
// A side record: its head, then the bytes of the append. The head is the mark of
// the record's form; a line of where a failed write's bytes went and how many,
// written as the record is made (-1 -1) and noted again in place after a write that
// fell short; a line of where the append starts, its length and whether its open made
// the file; a line of the file's identity as the append began (device, inode, size,
// modification and change times); the file's name. The record's own modification
// time is set last, right before the data is written: the moment of our write.
constexpr std::string_view kSideHead = "molk append 4\n";
constexpr size_t kNoteDigits = 20;  // each number of the note line, signed and zero-filled
constexpr size_t kNoteLine = 2 * kNoteDigits + 2;
// Older programs' records. Form 3: the same without the identity line. Form 2: the
// bytes of an append of up to a block, then a digest of them (a longer append was
// noted by digests alone, which cannot tell our bytes), and no note line.
constexpr std::string_view kSideHead3 = "molk append 3\n";
constexpr std::string_view kOldSideHead = "molk append 2\n";
constexpr long long kOldWholeMax = 4096;
constexpr long long kOldDigestDigits = 16;
constexpr size_t kSideHeadMax = 4096;        // more than any head: three lines of numbers and a name
constexpr long long kNotedMax = 1LL << 40;   // no append is longer
// How long after its record our own write may change the file: it follows at once,
// but a busy machine may hold the process back for a while in between. A change
// later than that (and a file system's tick) is another writer's.
constexpr long long kOwnWriteNs = 1'000'000'000;

std::string_view name_of_path(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string note_line(long long at, long long written) {
  char line[kNoteLine + 1];
  std::snprintf(line, sizeof line, "%0*lld %0*lld\n", static_cast<int>(kNoteDigits), at, static_cast<int>(kNoteDigits),
                written);
  return std::string(line, kNoteLine);
}

// A side record read back: what its head notes, and its bytes to compare with, read
// a piece at a time from the record file it keeps open.
class side_record {
 public:
  // Opens the record at path, never through a link; false when there is none to read.
  // A record that is not whole (cut while it was written, so its append had not begun)
  // or not ours opens as no note (whole() false).
  bool open(const std::string& path) {
    file_error err;
    fd_ = open_working_file(path, O_RDONLY, true, &err);
    if (!fd_.is_open()) return false;
    const platform_file_identity id = platform_identity_of_descriptor(fd_.get());
    stamp_ns = id.mtime_ns;
    std::string head;
    if (id.size >= 0 && platform_read_at(fd_.get(), 0, kSideHeadMax, head)) whole_ = parse(head, id.size);
    return true;
  }
  bool whole() const { return whole_; }

  long long start = -1;     // where the append starts in the file
  long long length = 0;     // its length
  bool created = false;     // its open made the file
  long long at = -1;        // a write that fell short: where its bytes went
  long long written = -1;   // and how many (-1: no write fell short)
  std::string name;         // the file's name
  bool noted_file = false;  // the record notes the file as the append began (began)
  platform_file_identity began;
  long long stamp_ns = 0;   // the record's modification time: right before our write

  // True when the n bytes of fd from `from` on are the append's first n bytes.
  bool holds(int fd, long long from, long long n) const {
    return compare(n, [&](long long done, size_t piece, std::string& out) {
      return platform_read_at(fd, from + done, piece, out) && out.size() == piece;
    });
  }
  // True when bytes are the append's first bytes.
  bool holds(std::string_view bytes) const {
    return compare(static_cast<long long>(bytes.size()), [&](long long done, size_t piece, std::string& out) {
      out.assign(bytes.substr(static_cast<size_t>(done), piece));
      return true;
    });
  }

 private:
  // Compares the append's first n bytes with those read(done, piece, out) gives, a
  // piece at a time.
  template <class Read>
  bool compare(long long n, Read&& read) const {
    if (!whole_ || n < 0 || n > length) return false;
    std::string ours, got;
    for (long long done = 0; done < n; done += static_cast<long long>(kComparePiece)) {
      const size_t piece = static_cast<size_t>(std::min(n - done, static_cast<long long>(kComparePiece)));
      if (!read(done, piece, got) || !platform_read_at(fd_.get(), data_at_ + done, piece, ours) || ours != got)
        return false;
    }
    return true;
  }

  // Takes the first line of rest; false when there is none.
  static bool line_of(std::string_view& rest, std::string& line) {
    const size_t nl = rest.find('\n');
    if (nl == std::string_view::npos) return false;
    line = rest.substr(0, nl);
    rest.remove_prefix(nl + 1);
    return true;
  }

  bool parse(std::string_view head, long long size) {
    const bool old = head.starts_with(kOldSideHead);
    noted_file = head.starts_with(kSideHead);
    if (!old && !noted_file && !head.starts_with(kSideHead3)) return false;
    std::string_view rest = head.substr(kSideHead.size());
    if (!old) {
      if (rest.size() < kNoteLine || rest[kNoteLine - 1] != '\n') return false;
      const std::string note(rest.substr(0, kNoteLine - 1));
      char extra = 0;
      if (std::sscanf(note.c_str(), "%lld %lld%c", &at, &written, &extra) != 2) at = written = -1;
      rest.remove_prefix(kNoteLine);
    }
    std::string numbers;
    if (!line_of(rest, numbers)) return false;
    int made = -1;
    char extra = 0;
    if (std::sscanf(numbers.c_str(), "%lld %lld %d%c", &start, &length, &made, &extra) != 3) return false;
    if (start < 0 || length < 1 || length > kNotedMax || (made != 0 && made != 1)) return false;
    if (noted_file) {
      unsigned long long device = 0, inode = 0;
      if (!line_of(rest, numbers) ||
          std::sscanf(numbers.c_str(), "%llu %llu %lld %lld %lld%c", &device, &inode, &began.size, &began.mtime_ns,
                      &began.ctime_ns, &extra) != 5)
        return false;
      began.device = device;
      began.inode = inode;
    }
    const size_t end = rest.find('\n');
    if (end == 0 || end == std::string_view::npos || rest.substr(0, end).find('/') != std::string_view::npos) return false;
    name = rest.substr(0, end);
    created = made == 1;
    data_at_ = static_cast<long long>(head.size() - rest.size() + end + 1);
    if (written < 0 || at < 0 || written > length) at = written = -1;
    if (old) return length <= kOldWholeMax && size == data_at_ + length + kOldDigestDigits;
    return size == data_at_ + length;
  }

  file_descriptor fd_;
  bool whole_ = false;
  long long data_at_ = 0;  // where the append's bytes start in the record
};

// The one classifier: what the record r (opened: there is one) tells of the file at
// path, of identity file. fd reads the file, or text holds it from its start (a text
// read only in part is compared as far as it goes).
file_state state_by(const side_record& r, bool opened, const std::string& path, const platform_file_identity& file,
                    int fd, std::string_view text) {
  file_state s;
  if (!opened) return s;
  s.state = side_state::kept;
  const long long size = file.size;
  if (!r.whole() || r.name != name_of_path(path) || size < 0) return s;
  // Another file put at the path since the append began holds nothing of ours.
  if (r.noted_file && (r.began.device != file.device || r.began.inode != file.inode)) return s;
  s.created = r.created;
  auto held = [&](long long at, long long n) {
    if (fd >= 0) return r.holds(fd, at, n);
    const long long known = static_cast<long long>(text.size());
    return at <= known && r.holds(text.substr(static_cast<size_t>(at), static_cast<size_t>(std::min(n, known - at))));
  };
  if (r.written >= 0) {
    // A write that fell short noted where its bytes went: they are ours wherever they stand.
    if (!held(r.at, r.written)) return s;
    if (r.at + r.written == size) s.state = side_state::ours_last;
    else if (r.written > 0 && r.at + r.written < size) s.state = side_state::ours_among;
    else return s;
    s.from = r.at;
    s.n = r.written;
    return s;
  }
  // Else what follows the start counts while it is a proper prefix of the append, and
  // the file was written no later than our write could have: a later write is another
  // writer's, whose bytes may equal ours. Its modification time tells, not its change
  // time, which a chmod, a chown or a link moves without a byte written.
  if (size <= r.start || size - r.start >= r.length || !held(r.start, size - r.start)) return s;
  if (r.noted_file && file.mtime_ns > r.stamp_ns + kOwnWriteNs + tick_ns(file)) return s;
  s.state = side_state::ours_last;
  s.from = r.start;
  s.n = size - r.start;
  return s;
}

file_error cut_to(int fd, long long size) {
  while (ftruncate(fd, static_cast<off_t>(size)) != 0)
    if (errno != EINTR) return file_error::from_errno();
  return {};
}

// Writes the file at path anew without our bytes s names (state (b)), every other
// byte as it stands, under the lock fd holds: a new file beside it with the old one's
// owner, group and rights, locked before it is put in the old one's place
// (replace_checked), so that fd becomes the new file's descriptor, its lock held. Just
// before, under a write lease held to the end, the old file is still the one at the
// path, as read and in the same state, and no other program holds it open (its later
// bytes would go to the file replaced); else nothing is changed (held: another program
// holds it open, settled later; changed: cut, written or another file put at the path
// meanwhile; linked: a file with other names). None, lost (written anew, fd the new
// file's: see put_in_place), or the error.
file_error take_out(int& fd, const std::string& path, const file_state& s) {
  const platform_file_identity read = platform_identity_of_descriptor(fd);
  struct stat st {};
  if (fstat(fd, &st) != 0) return file_error::from_errno();
  // Cut by another program since its state was told: changed.
  if (read.size < s.from + s.n) return file_fault::changed;
  // A file with other names keeps its bytes: written anew, it would part from them.
  if (st.st_nlink > 1) return file_fault::linked;
  std::string text;
  if (!platform_read_at(fd, 0, static_cast<size_t>(read.size), text)) return file_error::from_system(EIO);
  if (static_cast<long long>(text.size()) != read.size) return file_fault::changed;
  const long long read_ns = file_clock_ns();
  const std::string as_read = platform_racy_read(read, read_ns) ? text : std::string();
  text.erase(static_cast<size_t>(s.from), static_cast<size_t>(s.n));
  temporary_file made;
  // Written by appends from here on.
  if (file_error err = write_temporary(path, edit_pieces{text}, &st, made, true, O_APPEND)) return err;
  const file_error err = replace_checked(made, path, fd, F_WRLCK, true, file_fault::changed, [&] {
    return platform_unchanged_since_read(fd, read, read_ns, as_read) && state_of(path, read, fd, {}) == s;
  });
  if (err && err != file_fault::lost) return err;
  close(fd);  // the lease goes with it
  fd = made.take_descriptor().release();
  return err;
}

// Cuts the file of fd back to s.from, our bytes being its last (state (a)). Under a
// write lease nobody else writes it meanwhile; without one, the file is looked at
// once more right before the cut, and one that grew is left (held).
file_error cut_back(int fd, const file_state& s, const file_lease& lease) {
  if (!lease.held() && platform_identity_of_descriptor(fd).size != s.from + s.n) return file_fault::held;
  return cut_to(fd, s.from);
}
}  // namespace

file_state state_of(const std::string& path, const platform_file_identity& file, int fd, std::string_view text) {
  side_record r;
  const bool opened = r.open(platform_side_record_path(path));
  return state_by(r, opened, path, file, fd, text);
}

size_t counted_length(const std::string& path, const platform_file_identity& file, std::string_view text) {
  const file_state s = state_of(path, file, -1, text);
  if (s.state != side_state::ours_last || s.from >= static_cast<long long>(text.size())) return text.size();
  return static_cast<size_t>(s.from);
}

file_error settle_side_record(int& fd, const std::string& path, bool* emptied_new) {
  if (emptied_new) *emptied_new = false;
  const std::string side = platform_side_record_path(path);
  struct stat st {};
  if (lstat(side.c_str(), &st) != 0) return {};
  file_state s;
  platform_file_identity file;
  file_error err;
  {
    // Another program's open of the file waits while it is looked at and cut.
    file_lease lease(fd, F_WRLCK, true);
    file = platform_identity_of_descriptor(fd);
    s = state_of(path, file, fd, {});
    if (s.state == side_state::none) return {};  // nothing of ours there: left alone
    const bool cuts = s.state == side_state::ours_last || s.state == side_state::ours_among;
    if (cuts && lease.refused())
      err = file_fault::held;
    else if (s.state == side_state::ours_last)
      err = cut_back(fd, s, lease);
  }
  if (!err && s.state == side_state::ours_among) err = take_out(fd, path, s);
  if (err && err != file_fault::lost) return err;
  if (emptied_new) *emptied_new = s.created && file.size - s.n == 0;
  unlink(side.c_str());
  return err;
}

file_error write_side_record(int fd, const std::string& path, bool created, long long start, std::string_view bytes) {
  const platform_file_identity began = platform_identity_of_descriptor(fd);
  std::string head(kSideHead);
  head += note_line(-1, -1);
  head += std::to_string(start) + " " + std::to_string(bytes.size()) + " " + (created && start == 0 ? "1" : "0") + "\n";
  head += std::to_string(began.device) + " " + std::to_string(began.inode) + " " + std::to_string(began.size) + " " +
          std::to_string(began.mtime_ns) + " " + std::to_string(began.ctime_ns) + "\n";
  head += name_of_path(path);
  head += '\n';
  const std::string side = platform_side_record_path(path);
  auto full_disk = [](file_error e) { return e.is(ENOSPC) || e.is(EFBIG) || e.is(EDQUOT); };
  file_error err;
  file_descriptor record = open_working_file(side, O_WRONLY | O_CREAT | O_EXCL, true, &err);
  if (!record.is_open()) return err.is(ENOSPC) || err.is(EDQUOT) ? err : file_error(file_fault::no_mark);
  int werr = 0;
  bool written = platform_write_all(record.get(), head, &werr) && platform_write_all(record.get(), bytes, &werr);
  err = written ? file_error{} : file_error::from_system(werr);
  // Its modification time now: our write follows at once (see state_by).
  if (written && futimens(record.get(), nullptr) != 0) {
    written = false;
    err = file_error::from_errno();
  }
  if (file_error closed = record.close(); closed && written) err = closed;
  if (!written || err) {
    unlink(side.c_str());
    return full_disk(err) ? err : file_error(file_fault::no_mark);
  }
  return {};
}

void note_short_write(const std::string& path, long long at, long long written) {
  file_error err;
  const file_descriptor fd = open_working_file(platform_side_record_path(path), O_WRONLY, true, &err);
  if (!fd.is_open()) return;
  const std::string note = note_line(at, written);
  while (pwrite(fd.get(), note.data(), note.size(), static_cast<off_t>(kSideHead.size())) < 0 && errno == EINTR) {
  }
}

void take_back_append(int fd, const std::string& path, long long at, long long done) {
  const std::string side = platform_side_record_path(path);
  {
    side_record r;
    // Cut as settling cuts: not while another program holds that file open.
    const file_lease lease(fd, F_WRLCK, true);
    if (!lease.refused() && r.open(side) && platform_identity_of_descriptor(fd).size == at + done &&
        r.holds(fd, at, done))
      cut_to(fd, at);
  }
  unlink(side.c_str());
}

int platform_settle_appends(const std::string& folder) {
  platform_note_file_call();
  std::vector<folder_entry> entries;
  if (!platform_list_folder(folder, entries)) return 0;
  int settled = 0;
  for (const folder_entry& e : entries) {
    const std::string_view name = e.name;
    if (name.size() <= 1 + kSideTail.size() || name[0] != '.' || !name.ends_with(kSideTail)) continue;
    const std::string side = folder + "/" + e.name;
    // The file it stands for: named inside, or by the record's own name when the
    // record was cut before its name was written.
    side_record r;
    std::string target = folder + "/";
    if (r.open(side) && r.whole())
      target += r.name;
    else
      target += name.substr(1, name.size() - 1 - kSideTail.size());
    if (platform_side_record_path(target) != side) continue;
    // A file locked is being appended to: its record is the running append's own.
    file_error err;
    file_descriptor locked = open_locked(target, lock_ask{0, false, false}, &err);
    if (!locked.is_open()) {
      if (err.is(ENOENT)) unlink(side.c_str());  // nothing left to cut
      continue;
    }
    int fd = locked.release();
    bool emptied_new = false;
    if (const file_error err = settle_side_record(fd, target, &emptied_new); !err || err == file_fault::lost) ++settled;
    // Still locked, nobody wrote into it since; and only while the path names it.
    if (emptied_new && names_path(fd, target)) unlink(target.c_str());
    close(fd);
  }
  return settled;
}

std::string platform_side_record_path(std::string_view path) {
  const std::string_view name = name_of_path(path);
  std::string dotted(path.substr(0, path.size() - name.size()));
  dotted += '.';
  dotted += name;
  if (1 + name.size() + kSideTail.size() <= kFileNameMax) return dotted + std::string(kSideTail);
  // Long names alike in their first bytes still get records of their own.
  uint32_t hash = 2166136261u;
  for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
  char mark[16];
  std::snprintf(mark, sizeof mark, "-%08x", hash);
  return path_with_tail(dotted, std::string(mark) + std::string(kSideTail));
}
