// File and folder services with their bilingual notices and fatal stops.
// Paths are built from the program folder (ending in '/'), a folder name and a
// file name, joined like create_path and bounded at kLongPathSize.
#pragma once
#include <cstdint>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "base/buffers.h"
#include "base/file_notices.h"

struct molk_config;
struct platform_file_identity;
class byte_buffer;

// 1 when the joined path is an existing regular file that opens for reading, or that
// another program holds (its lease) past the bounded wait: it is there all the same.
int file_exist_l(std::initializer_list<std::string_view> pieces);
template <class... S>
int file_exist(const S&... pieces) {
  return file_exist_l({std::string_view(pieces)...});
}
// 1 when the joined path is missing, empty, or its first byte is 0x00 or 0xFF; a file
// another program holds past the bounded wait is not known to be empty (0).
int file_empty_l(std::initializer_list<std::string_view> pieces);
template <class... S>
int file_empty(const S&... pieces) {
  return file_empty_l({std::string_view(pieces)...});
}
// True when a file, readable or not, or a folder stands at the path: a writer of a new
// file steps past its name to the next index. A link is no name to step past: every
// writer refuses one.
bool file_name_taken(const std::string& path);

// Reads the whole file into buf (a CR right before an LF is dropped) and
// returns the bytes kept; -1 when it cannot be read, 0 when it is empty or its
// size reaches limit (each with its notice); buf then holds nothing, and a file
// refused by its size is not read at all. The bytes go
// into the memory buf holds, over its old bytes. The identity of the file read goes
// to *file (when given), and why it could not be read to *why: held (named so by the
// reader, and by no notice of its own) when another program kept the file's lease.
long long load_file_to_buf(const molk_config* cfg, std::string_view path, std::string& buf, long long limit,
                           platform_file_identity* file = nullptr, file_error* why = nullptr);
// The same into a byte buffer, its bytes as the file holds them: CRs are left for
// the caller's own pass over the text to drop, which seen makes as the bytes come
// (see platform_read_file_bytes).
long long load_file_to_buf(const molk_config* cfg, std::string_view path, byte_buffer& buf, long long limit,
                           platform_file_identity* file, const std::function<void(std::string_view)>& seen);

// Read a file others share as platform_read_file_bytes and platform_read_text_file do
// (base/file_reads.h), say once per command that one whose lock another process held
// past the wait was read without waiting for it, and name a file another program held
// (its lease) past the wait: the readers above base read shared files through these.
// Why a file was not read goes to *why (when given).
bool read_shared_bytes(const molk_config* cfg, const std::string& path, std::string& out,
                       size_t max_bytes = SIZE_MAX, platform_file_identity* file = nullptr, file_error* why = nullptr);
bool read_shared_bytes(const molk_config* cfg, const std::string& path, byte_buffer& out, size_t max_bytes,
                       platform_file_identity* file, const std::function<void(std::string_view)>& seen,
                       file_error* why = nullptr);
bool read_shared_text(const molk_config* cfg, const std::string& path, std::string& out,
                      size_t max_bytes = SIZE_MAX, platform_file_identity* file = nullptr,
                      long long* bytes_read = nullptr, file_error* why = nullptr);
bool read_shared_text(const molk_config* cfg, const std::string& path, byte_buffer& out,
                      size_t max_bytes = SIZE_MAX, platform_file_identity* file = nullptr,
                      long long* bytes_read = nullptr, file_error* why = nullptr);
// Renames a file inside folder ("file") or a folder of the program folder
// ("dir") of the program folder of cfg; never replaces an existing target. A
// refusal prints its notice.
void rename_dir_or_file(std::string_view kind, std::string_view new_name, std::string_view old_name,
                        std::string_view folder, const molk_config* cfg);

// 1 when the folder exists in the program folder, 0 when not; a failed probe
// ends the process (exit code 1).
int is_dir_exist_in_path(std::string_view folder_name, const molk_config* cfg);

// Creates the folder in the program folder and prints a service line; work goes on.
// True when the folder is there afterwards (a file standing at its name is no folder).
bool make_dir_in_exec_folder(std::string_view folder_name, const molk_config* cfg);
// The same for a working folder made at start: one that is not there afterwards ends
// the process (exit code 1).
void make_working_dir_or_stop(std::string_view folder_name, const molk_config* cfg);

// Creates the file when missing, with a service line; ends the process (exit
// code 1) when it cannot. Something at the path that is no readable regular file
// (a folder, a pipe, a file without read rights) gets a notice and is left alone.
void create_empty_file(const molk_config* cfg, std::string_view folder, std::string_view name);
// The notice for a path that holds something other than a readable regular file.
void not_usable_file_notice(const molk_config* cfg, std::string_view path);
inline constexpr int kMaxBackupIndex = 9999;  // backups of one name beyond this are refused (the cartotheque makes one per edit)

// The backup path of program folder, folder and name with the suffix: a name
// ending in ".txt" keeps ".txt" at the very end, and a long name is cut at a whole
// sign so that the backup's name fits.
std::string bkup_path_of(std::string_view program_folder, std::string_view folder, std::string_view name,
                         std::string_view suffix);
// Copies the file byte for byte to its backup path and confirms it. A backup never
// replaces another: a taken name gets "-2", "-3" ... after the suffix. The copy has the
// file's owner, group and rights; where this user may not give them no copy is made,
// with a notice, and false. The file is read whole as an edit reads it
// (platform_read_whole). When the source cannot be read or the copy written, the
// bkup_error message and false.
bool bkup_txt_file(const molk_config* cfg, std::string_view folder, std::string_view name, std::string_view suffix);
// The same with the file's bytes as its caller read them (whole, and checked whole).
bool bkup_txt_bytes(const molk_config* cfg, std::string_view folder, std::string_view name, std::string_view suffix,
                    std::string_view bytes);
