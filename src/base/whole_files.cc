#include "base/whole_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "base/byte_buffer.h"
#include "base/file_door.h"
#include "base/file_locks.h"
#include "base/side_records.h"

namespace {
constexpr int kReadTries = 8;  // reads of a file that moved under the read, one after another

// True when another program holds the file of fd open for writing: one that rewrites
// it in place (cp, an editor: truncate, pause, write) takes no lock and, while it
// pauses, leaves the file's identity as read; its later bytes would go into the file
// replaced. A read lease on fd, open read-only, is refused then (EAGAIN). Where no
// lease can be taken (not the file's owner, a file system without them) nothing is
// known. Asked under the file's lock, a refusal is asked again within the bound: an
// instance that lost the lock may hold it open for writing for a moment.
bool written_elsewhere(int fd) { return file_lease(fd, F_RDLCK, true).refused(); }

// A file as a whole read found it: what the check before the rename compares with.
struct whole_read {
  platform_file_identity file;  // size -1: there was none
  long long read_ns = 0;        // when it was read
  file_state state;             // its state by its side record
  // For a racy read: the settled text as read (our bytes of state (b) left out of
  // it), compared with the file before the rename: the first `settled` bytes of text,
  // or, where the edit changes them in place, a copy made before it (as_read, apart).
  const byte_buffer* text = nullptr;
  size_t settled = 0;
  bool apart = false;
  std::string as_read;

  bool racy() const { return platform_racy_read(file, read_ns); }
  std::string_view settled_text() const {
    if (apart) return as_read;
    return text ? std::string_view(text->data(), settled) : std::string_view();
  }
  // Before an edit that changes text in place: a racy read keeps its text apart.
  void keep_apart() {
    if (apart || !racy()) return;
    as_read.assign(settled_text());
    apart = true;
  }
};

// The check before the rename of the file read (read), open on fd: the same file,
// and, for a racy read, the same bytes, compared with the text read itself where it
// is still as read (what a stopped append left is compared by its state).
bool unchanged_since(int fd, const whole_read& read) {
  const file_state& s = read.state;
  const bool gap = s.state == side_state::ours_among;
  return platform_unchanged_since_read(fd, read.file, read.read_ns, read.settled_text(), gap ? s.from : -1,
                                       gap ? s.n : 0);
}

// After a read of the file of fd (path, of identity file) whole into text, under its
// shared lock: notes what the check before the rename needs, and settles the text as
// settling would the file, in states (a) and (b).
void settled_read(int fd, const std::string& path, const platform_file_identity& file, byte_buffer& text,
                  whole_read* read) {
  read->file = file;
  read->read_ns = file_clock_ns();
  read->state = state_of(path, file, fd, {});
  read->as_read.clear();
  read->apart = false;
  read->text = &text;
  const file_state& s = read->state;
  const size_t size = text.size();
  const size_t from = static_cast<size_t>(std::min<long long>(s.from, static_cast<long long>(size)));
  if (s.state == side_state::ours_last) text.set_size(from);
  if (s.state == side_state::ours_among) {
    const size_t n = std::min(static_cast<size_t>(s.n), size - from);
    std::memmove(text.data() + from, text.data() + from + n, size - from - n);
    text.set_size(size - n);
  }
  read->settled = text.size();
}

// Reads the file of fd (path) whole for an edit: at most max_bytes, under its shared
// lock (held on fd, let go here), again while its identity moves under the read or (fd read_only) another
// program holds it open for writing; the text is settled (settled_read). None with
// what was read in *read, or the error (changed: it never stood still; held: at the
// last read another program held it open for writing). The text goes into the memory
// text holds, over its old bytes, never filled first, with room after it (kEditRoom).
file_error read_unmoved(int fd, bool read_only, const std::string& path, byte_buffer& text, size_t max_bytes,
                        whole_read* read) {
  file_error err = file_fault::changed;
  for (int tries = 0; tries < kReadTries; ++tries) {
    const platform_file_identity before = platform_identity_of_descriptor(fd);
    if (before.size < 0) {
      err = file_error::from_system(EIO);
      break;
    }
    const size_t n = std::min(static_cast<size_t>(before.size), max_bytes);
    text.reserve_discarding(n + kEditRoom);
    if (n > 0 && !platform_read_at(fd, 0, n, text)) {
      err = file_error::from_system(EIO);
      break;
    }
    const bool still = platform_identity_of_descriptor(fd) == before;
    const bool held = still && read_only && written_elsewhere(fd);
    if (still && !held) {
      settled_read(fd, path, before, text, read);
      err = {};
      break;
    }
    err = still ? file_fault::held : file_fault::changed;
    if (held) break;  // held past the bounded wait
  }
  flock(fd, LOCK_UN);
  return err;
}

// Puts data in the place of the file read (read.file.size -1: there was none): a new
// file beside it, written from the pieces of data, with the old one's owner, group
// and rights (owner: this user may not give them), then, under the exclusive lock and
// a read lease held to the end, the check that the file at the path is still the one
// read, in the same state, and that no other program holds it open for writing; the
// new file put in its place in one step (replace_checked); the side record goes (the
// text was settled as read). None, or the error (changed: it is not the one read;
// held: another program holds it open for writing, or opened it meanwhile).
file_error replace_if_unchanged(const std::string& path, const whole_read& read, const edit_pieces& data,
                                const std::string& rights_from) {
  const bool existed = read.file.size >= 0;
  // A file the user may not write is not replaced, as writing it in place would be
  // refused; one that may be keeps its owner and rights in the new file.
  struct stat old {};
  if (existed && (access(path.c_str(), W_OK) != 0 || stat(path.c_str(), &old) != 0)) return file_error::from_errno();
  // Every name of the file sees an edit, or none: a file with other names (hard links)
  // written anew would part from them.
  if (existed && old.st_nlink > 1) return file_fault::linked;
  // A file made in the place of one put aside keeps its rights, as far as this user may give them.
  struct stat aside {};
  const bool like_aside = !existed && !rights_from.empty() && stat(rights_from.c_str(), &aside) == 0;
  temporary_file made;
  if (file_error err = write_temporary(path, data, existed ? &old : like_aside ? &aside : nullptr, made, true, 0,
                                       like_aside))
    return err;
  if (!existed) {
    // There was no file: one made meanwhile is never replaced.
    if (platform_rename_bare(made.path(), path)) {
      made.placed();
      return {};
    }
    return errno == EEXIST ? file_error(file_fault::changed) : file_error::from_errno();
  }
  // Held read-only, so that a read lease tells whether another program holds the
  // file open for writing, and holds off one that would open it meanwhile.
  bool read_only = false;
  const auto open = [&](file_error* e) {
    file_descriptor fd = open_working_file(path, O_RDONLY, true, e);
    read_only = fd.is_open();
    if (!fd.is_open() && e->is(EACCES)) fd = open_for_writing(path, 0, e);
    return fd;
  };
  file_error err;
  file_descriptor fd = open_and_lock(path, open, LOCK_EX, true, &err);
  if (!fd.is_open()) return err.is(ENOENT) ? file_error(file_fault::changed) : err;
  err = replace_checked(made, path, fd.get(), F_RDLCK, read_only, file_fault::changed, [&] {
    return unchanged_since(fd.get(), read) && state_of(path, read.file, fd.get(), {}) == read.state;
  });
  if (!err && read.state.state != side_state::none) unlink(platform_side_record_path(path).c_str());
  return err;
}

// Reads the file at path whole as an edit reads it (see platform_read_whole).
file_error read_whole(const std::string& path, byte_buffer& text, size_t max_bytes, whole_read* read) {
  text.clear();
  *read = whole_read{};
  bool read_only = false;
  const auto open = [&](file_error* e) {
    // For reading where its rights allow: the locks need no more.
    file_descriptor fd = open_working_file(path, O_RDONLY, true, e);
    read_only = fd.is_open();
    if (!fd.is_open() && e->is(EACCES)) fd = open_working_file(path, O_WRONLY, true, e);
    return fd;
  };
  file_error err;
  file_descriptor fd = open_and_lock(path, open, LOCK_SH, true, &err);
  if (!fd.is_open()) return err.is(ENOTDIR) ? file_error::from_system(ENOENT) : err;  // no folder: no file either
  err = read_unmoved(fd.get(), read_only, path, text, max_bytes, read);
  fd.close();
  if (err) {
    text.clear();
    *read = whole_read{};
  }
  return err;
}

// platform_write_new_file, the new file taking the owner, group and rights of the file
// at original (empty: a new file's), and those it takes meanwhile.
file_error write_new_file(const std::string& path, std::string_view data, const std::string& original) {
  struct stat like {};
  if (!original.empty() && stat(original.c_str(), &like) != 0) return file_error::from_errno();
  if (platform_path_climbs(path)) return file_fault::outside;
  // Whatever stands at the path keeps it; a link is named as such.
  const path_kind kind = platform_path_kind(path);
  if (kind == path_kind::link) return file_fault::link;
  if (kind != path_kind::missing) return file_error::from_system(EEXIST);
  temporary_file made;
  if (file_error err = write_temporary(path, edit_pieces{data}, original.empty() ? nullptr : &like, made, true))
    return err;
  file_error why;
  if (!platform_rename_no_replace(made.path(), path, &why)) {
    made.discard();
    return why.is(EEXIST) && platform_path_kind(path) == path_kind::link ? file_error(file_fault::link) : why;
  }
  made.placed();
  // A copy is never readable by more users than its original: rights, group and owner
  // the original took while the copy was written are the copy's too, or it goes.
  for (int look = 0; !original.empty() && look < kReadTries; ++look) {
    struct stat now {}, copy {};
    if (stat(original.c_str(), &now) != 0 || fstat(made.fd(), &copy) != 0) break;
    if (now.st_uid == copy.st_uid && now.st_gid == copy.st_gid && (now.st_mode & 07777) == (copy.st_mode & 07777))
      break;
    if (const file_error err = give_rights(now, made.fd())) {
      if (names_path(made.fd(), path)) unlink(path.c_str());
      return err;
    }
  }
  return made.close();
}

// Before a file takes another name: settles it when it has a side record, which
// would not follow it. None, with the descriptor holding its lock in *held (-1 when
// nothing is held), to be closed after the rename; or, the file not to be renamed,
// what kept it from being settled: busy (its lock stayed held), the open's error,
// or settling's (held, owner, a write's or a read's error).
file_error settle_for_rename(const std::string& from, int* held) {
  *held = -1;
  struct stat st {};
  if (lstat(platform_side_record_path(from).c_str(), &st) != 0) return {};
  file_error err;
  file_descriptor locked = open_locked(from, lock_ask{}, &err);
  if (!locked.is_open()) return err;
  int fd = locked.release();
  // A record that cannot go yet would be left behind the file it names.
  if (err = settle_side_record(fd, from, nullptr); err && err != file_fault::lost) {
    close(fd);
    return err;
  }
  *held = fd;
  return {};
}
}  // namespace

file_error platform_read_whole(const std::string& path, byte_buffer& text, size_t max_bytes,
                               platform_file_identity* file) {
  platform_note_file_call();
  whole_read read;
  const file_error err = read_whole(path, text, max_bytes, &read);
  if (file) *file = read.file;
  return err;
}

file_error platform_read_whole(const std::string& path, std::string& text, size_t max_bytes,
                               platform_file_identity* file) {
  byte_buffer read;
  const file_error err = platform_read_whole(path, read, max_bytes, file);
  text.assign(read.view());
  return err;
}

edit_result platform_edit_file(const std::string& path, byte_buffer& text, const text_edit& edit, size_t max_bytes,
                               const std::string& rights_from) {
  platform_note_file_call();
  edit_result r;
  text.clear();
  if (platform_path_climbs(path)) {
    r.err = file_fault::outside;
    return r;
  }
  // Read, edit, check, replace; once more when the file changed meanwhile.
  edit_pieces pieces;
  for (int round = 0; round < 2; ++round) {
    whole_read read;
    const file_error err = read_whole(path, text, max_bytes, &read);
    if (err && !err.is(ENOENT)) {
      r.err = err;
      return r;
    }
    r.edited = true;
    pieces.clear();
    // The one edit that changes the text read in place drops the CRs before LFs.
    if (read.racy() && text.view().find("\r\n") != std::string_view::npos) read.keep_apart();
    if (!edit(text, pieces)) {
      r.err = {};
      return r;
    }
    r.err = replace_if_unchanged(path, read, pieces, rights_from);
    if (r.err != file_fault::changed) break;
  }
  // Lost: written, another program's bytes gone with the file replaced (named so).
  r.written = !r.err || r.err == file_fault::lost;
  return r;
}

edit_result platform_edit_file(const std::string& path, const whole_file_edit& edit, size_t max_bytes,
                               const std::string& rights_from) {
  // A small text (the settings) is edited as a string; the file is still read once.
  byte_buffer read;
  std::string text;
  return platform_edit_file(
      path, read,
      [&](byte_buffer& bytes, edit_pieces& pieces) {
        text.assign(bytes.view());
        if (!edit(text)) return false;
        pieces.push_back(text);
        return true;
      },
      max_bytes, rights_from);
}

file_error platform_write_new_file(const std::string& path, std::string_view data) {
  platform_note_file_call();
  return write_new_file(path, data, {});
}

file_error platform_write_copy(const std::string& path, std::string_view data, const std::string& original) {
  platform_note_file_call();
  return write_new_file(path, data, original);
}

int platform_remove_temporaries(const std::string& folder) {
  platform_note_file_call();
  std::vector<folder_entry> entries;
  if (!platform_list_folder(folder, entries)) return 0;
  int removed = 0;
  for (const folder_entry& e : entries) {
    if (!platform_is_temporary_name(e.name)) continue;
    const std::string path = folder + "/" + e.name;
    if (platform_path_kind(path) == path_kind::regular && unlink(path.c_str()) == 0) ++removed;
  }
  return removed;
}

bool platform_rename_no_replace(const std::string& from, const std::string& to, file_error* why) {
  int held = -1;
  if (const file_error err = settle_for_rename(from, &held)) {
    if (why) *why = err;
    return false;
  }
  const bool renamed = platform_rename_bare(from, to);
  const file_error err = renamed ? file_error{} : file_error::from_errno();
  if (held >= 0) close(held);
  if (why) *why = err;
  return renamed;
}
