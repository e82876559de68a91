#include "base/file_reads.h"

#include <fcntl.h>
#include <sys/file.h>

#include <algorithm>
#include <cerrno>

#include "base/byte_buffer.h"
#include "base/file_door.h"
#include "base/file_locks.h"
#include "base/side_records.h"

namespace {
void cut_to_length(std::string& out, size_t n) { out.resize(n); }
void cut_to_length(byte_buffer& out, size_t n) { out.set_size(n); }
// A string is read whole; a byte buffer may be looked at piece by piece.
bool read_descriptor(int fd, size_t known, std::string& out, size_t max_bytes,
                     const std::function<void(std::string_view)>&) {
  return platform_read_descriptor(fd, known, out, max_bytes);
}
bool read_descriptor(int fd, size_t known, byte_buffer& out, size_t max_bytes,
                     const std::function<void(std::string_view)>& seen) {
  return platform_read_descriptor(fd, known, out, max_bytes, seen);
}

// A read of the bytes, or of the text: every CR right before an LF dropped as it is
// read (see platform_read_descriptor_text), the file's bytes it stands for going to
// *bytes_read (given for a text).
enum class read_count : uint8_t { bytes, text };

template <class Text>
bool read_file_into(const std::string& path, Text& out, size_t max_bytes, platform_file_identity* file,
                    const std::function<void(std::string_view)>& seen, file_error* why,
                    read_count count = read_count::bytes, size_t* bytes_read = nullptr) {
  platform_note_file_call();
  if (file) *file = platform_file_identity{};
  file_error err;
  const auto open = [&](file_error* e) { return open_working_file(path, O_RDONLY, false, e); };
  // No append of ours goes on while the file is read (one held up longer is read
  // around, and that is said), and what a stopped one left is not read (below).
  file_descriptor opened = open_and_lock(path, open, LOCK_SH, true, &err);
  const bool busy = err == file_fault::busy;
  if (busy) opened = open(&err);
  if (why) *why = err;
  if (!opened.is_open()) {
    if (err == file_fault::held) read_held(path);
    cut_to_length(out, 0);
    return false;
  }
  const int fd = opened.get();
  if (busy) read_without_lock(fd, path);
  const platform_file_identity id = platform_identity_of_descriptor(fd);
  const bool stated = id.size >= 0;
  if (stated && file) *file = id;
  const size_t known = id.size > 0 ? static_cast<size_t>(id.size) : 0;
  bool ok = false;
  if (count == read_count::text) {
    // A text holds no CRs to count the file's bytes by: what a stopped append left is
    // told from the file itself, and its bytes are never read.
    const file_state s = state_of(path, id, fd, {});
    const size_t most = s.state == side_state::ours_last ? static_cast<size_t>(s.from) : SIZE_MAX;
    ok = platform_read_descriptor_text(fd, known, out, max_bytes, most, *bytes_read);
  } else {
    ok = read_descriptor(fd, known, out, max_bytes, seen);
    if (ok && stated) {
      platform_file_identity grown = id;  // a file that grew while it was read is as long as its text
      grown.size = std::max(id.size, static_cast<long long>(out.size()));
      cut_to_length(out, counted_length(path, grown, std::string_view(out.data(), out.size())));
    }
  }
  if (!ok && file) *file = platform_file_identity{};
  if (!ok && why) *why = file_error::from_system(EIO);
  return ok;
}

// The bytes read as text with the CRs before line ends dropped, at most max_text of
// them (the byte read to tell a last CR from one before an LF is not kept); the
// file's bytes they stand for go to *bytes_read (when given).
template <class Text>
bool read_text_into(const std::string& path, Text& out, size_t max_text, platform_file_identity* file,
                    long long* bytes_read, file_error* why) {
  if (bytes_read) *bytes_read = 0;
  size_t raw = 0;
  if (!read_file_into(path, out, max_text, file, {}, why, read_count::text, &raw)) return false;
  if (bytes_read) *bytes_read = static_cast<long long>(raw);
  return true;
}
}  // namespace

bool platform_read_file_bytes(const std::string& path, std::string& out, size_t max_bytes,
                              platform_file_identity* file, file_error* why) {
  return read_file_into(path, out, max_bytes, file, {}, why);
}

bool platform_read_file_bytes(const std::string& path, byte_buffer& out, size_t max_bytes, platform_file_identity* file,
                              const std::function<void(std::string_view)>& seen, file_error* why) {
  return read_file_into(path, out, max_bytes, file, seen, why);
}

bool platform_read_text_file(const std::string& path, std::string& out, size_t max_bytes,
                             platform_file_identity* file, long long* bytes_read, file_error* why) {
  return read_text_into(path, out, max_bytes, file, bytes_read, why);
}

bool platform_read_text_file(const std::string& path, byte_buffer& out, size_t max_bytes,
                             platform_file_identity* file, long long* bytes_read, file_error* why) {
  return read_text_into(path, out, max_bytes, file, bytes_read, why);
}
