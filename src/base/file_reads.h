// Reads of files others share, as their last whole append left them. Part of the file
// layer (see base/shared_files.h).
//
// The protocol.
// - A reader takes the file's shared lock, waiting kLockWaitMs at most, and reads all
//   the same when it stayed held (said once per command: platform_busy_reads_to_say).
// - A reader reads a file in state (a) (base/side_records.h) only up to where our bytes
//   start; every other byte counts (in state (b) ours too, until it is settled).
// - A file is read only as far as its limit needs: a huge file costs no more memory
//   than the limit.
//
// What breaks these guarantees:
// - A reader that goes on without the lock (held past the wait) may read an append in
//   flight whole or in part: what it read is what the file held then.
// - A program that takes no lock and rewrites the file while it is read: the reader
//   gives what it read, which the identity it notes (taken before the read) never
//   matches later.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "base/file_errors.h"
#include "base/platform.h"

class byte_buffer;

// Reads a file as bytes, unchanged, at most max_bytes of them (a huge file is never
// taken into memory whole); false when it cannot be opened or read. The bytes go into
// the memory out holds, over its old bytes, which are not filled first: a file read
// again into the same string costs no fresh memory and no filling. The identity of
// the file opened goes to *file (when given), taken before reading: a file changed
// while it was read never matches it later. A file appended to is read as its last
// whole append left it: an append in flight is waited for (kLockWaitMs at most),
// and what one a stop cut left is not read. Why it was not read goes to *why (when
// given): held when another program kept the file's lease past the wait.
bool platform_read_file_bytes(const std::string& path, std::string& out, size_t max_bytes = SIZE_MAX,
                              platform_file_identity* file = nullptr, file_error* why = nullptr);
// The same into memory that is never filled first, fresh or not: a text of tens of
// megabytes read once costs the read and nothing more. Given seen, the file is read
// a piece at a time and seen(the bytes read so far) is called after each piece,
// while its bytes are still in the cache: a caller's own pass over the text costs no
// second trip through memory. What a stopped append left is cut after the last call.
bool platform_read_file_bytes(const std::string& path, byte_buffer& out, size_t max_bytes = SIZE_MAX,
                              platform_file_identity* file = nullptr,
                              const std::function<void(std::string_view)>& seen = {}, file_error* why = nullptr);
// Reads a file as text: its bytes with every CR right before an LF dropped, at most
// max_bytes of them; false when it cannot be opened or read. The file is read only
// as far as that text needs (the CRs dropped on the way, and one byte past a CR that
// ends it), so a reader with a limit of L asks for L + 1 to tell a larger file, and
// a huge file costs no more: the CRs are dropped as they arrive, so that a text takes
// no memory for them. The file's identity goes to *file (when given), taken
// before reading, the file's bytes the text stands for to *bytes_read, and why it was
// not read to *why.
bool platform_read_text_file(const std::string& path, std::string& out, size_t max_bytes = SIZE_MAX,
                             platform_file_identity* file = nullptr, long long* bytes_read = nullptr,
                             file_error* why = nullptr);
// The same into memory that is never filled first (see above): a text read again
// and again, as a cartotheque at each entry, costs no pass that only writes zeros.
bool platform_read_text_file(const std::string& path, byte_buffer& out, size_t max_bytes = SIZE_MAX,
                             platform_file_identity* file = nullptr, long long* bytes_read = nullptr,
                             file_error* why = nullptr);
