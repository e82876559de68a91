/*
 * Program-level file chores built on the platform and shared-file layers: checking whether a file
 * is there or empty, loading a whole file into a buffer under a size limit, reading shared files,
 * renaming, making working folders and empty files, and writing numbered backups. Each
 * read_shared_* call ends in say_reads_without_waiting, so reads that went on without their lock
 * are reported right after the read that made them. Failures are reported on the console in the
 * configured language. The start-up helpers end the program through work_stopped or molk_fatal
 * instead of returning an error.
 */
#include "base/files.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "base/bilingual.h"
#include "base/byte_buffer.h"
#include "base/colors.h"
#include "base/file_door.h"
#include "base/config.h"
#include "base/messages.h"
#include "base/output.h"
#include "base/paths.h"
#include "base/platform.h"
#include "base/shared_files.h"

namespace {
// Files this size or larger are refused by load_file_with even when the caller's limit is larger.
constexpr uint64_t k2GB = 0x80000000ull;  // sizes from here on did not fit the old 32-bit size

// The path is built by create_path_l and bounded by kLongPathSize.
std::string joined(std::initializer_list<std::string_view> pieces) {
  std::string p;
  create_path_l(p, kLongPathSize, pieces);
  return p;
}

std::string error_text(int err) { return std::strerror(err); }

// The end of a start that cannot make what the program works in.
[[noreturn]] void work_stopped(const molk_config* cfg) {
  fine_servcz(cfg, C_GREEN "> работа прервана " C_RESET "\n", C_GREEN "> work stopped " C_RESET "\n");
  // The program ends here with exit code 1; nothing after a call to this function runs.
  molk_fatal("\n" C_RESET, 1);
}

// Reads every byte of a regular file as an edit reads it; false when it cannot be
// opened or read whole.
bool read_raw(const std::string& path, std::string& out) { return !platform_read_whole(path, out); }

}  // namespace

// Returns 1 when the file opens or is held by another program past the wait. It returns 0 when the
// path is no file, or when the open fails for any other reason.
int file_exist_l(std::initializer_list<std::string_view> pieces) {
  const std::string p = joined(pieces);
  if (!platform_is_file(p)) return 0;
  // Opened through the door, which never waits out another program's lease: a file
  // held past the bounded wait is there all the same.
  file_error err;
  const bool opened = open_working_file(p, O_RDONLY, false, &err).is_open();
  return opened || err == file_fault::held ? 1 : 0;
}

// Returns 1 for a missing file, one that fails to open for a reason other than being held, one
// whose first byte cannot be read or which has no bytes, and one whose first byte is 0x00 or 0xFF.
// Any other first byte, or a held file, gives 0.
int file_empty_l(std::initializer_list<std::string_view> pieces) {
  const std::string p = joined(pieces);
  if (!platform_is_file(p)) return 1;
  file_error err;
  const file_descriptor fd = open_working_file(p, O_RDONLY, false, &err);
  // A file held by another program past the wait is not known to be empty.
  if (!fd.is_open()) return err == file_fault::held ? 0 : 1;
  std::string first;
  // Only the first byte is read.
  if (!platform_read_at(fd.get(), 0, 1, first) || first.empty()) return 1;
  const unsigned char c = static_cast<unsigned char>(first[0]);
  return c == 0x00 || c == 0xFF;
}

bool file_name_taken(const std::string& path) { return platform_is_file(path) || platform_is_folder(path); }

namespace {
// load_file_to_buf with read(path, buf, max_bytes, file) doing the reading.
template <class Text, class Read>
long long load_file_with(const molk_config* cfg, std::string_view path_v, Text& buf, long long limit,
                         platform_file_identity* file, file_error* why, Read&& read) {
  const std::string path(path_v);
  // A negative size fails the condition below, so such a path skips the read and is reported as
  // missing.
  const long long size = platform_file_size(path);
  // A file refused below by its size is only opened, to tell that it can be read;
  // another is read no further than the limit.
  const bool refused = size >= limit || static_cast<uint64_t>(size) >= k2GB;
  // ENOENT is set first so that a negative size, which skips the read, gives why the code for no
  // such file.
  file_error err = file_error::from_system(ENOENT);
  // why is cleared so that a successful load reports no error.
  if (why) *why = {};
  if (size < 0 || !read(path, buf, refused ? 0 : static_cast<size_t>(limit > 0 ? limit : 0), file, &err)) {
    buf.clear();
    if (why) *why = err;
    // A file held by another program is named so by the reader.
    if (err == file_fault::held) return -1;
    fine_notify(cfg, C_RED "> сбой подгрузки файла: нет файла или нет прав на чтение\n'" C_RESET "%s" C_RED "'",
                C_RED "> file uploading error: no file or no rights to read it\n'" C_RESET "%s" C_RED "'", path);
    return -1;
  }
  // The 2 GB check comes before the limit check, so a file over both gets only the 2 GB notice.
  if (static_cast<uint64_t>(size) >= k2GB) {
    buf.clear();
    fine_notify(cfg, C_RED "> сбой подгрузки файла: размер файла больше 2 ГБ, зачем..\n'" C_RESET "%s" C_RED "'",
                C_RED "> file uploading error: file size is more than 2 GB, why..\n'" C_RESET "%s" C_RED "'", path);
    return 0;
  }
  if (size >= limit) {
    buf.clear();
    fine_notify(cfg, 
        C_RED "> сбой подгрузки файла: размер файла больше выделенной памяти\n'" C_RESET "%s" C_RED "'",
        C_RED "> file uploading error: file size is more than allocated memory\n'" C_RESET "%s" C_RED "'", path);
    return 0;
  }
  // All three returns of 0 leave buf empty; only the notice shown tells them apart.
  if (buf.empty()) {
    fine_notify(cfg, C_BLUE "> подгрузка файла: файл пуст\n'" C_RESET "%s" C_BLUE "'",
                C_BLUE "> uploading error: file is empty\n'" C_RESET "%s" C_BLUE "'", path);
    return 0;
  }
  return static_cast<long long>(buf.size());
}
}  // namespace

// Text overload: reads through read_shared_text without counting bytes, and passes the error out
// through why.
long long load_file_to_buf(const molk_config* cfg, std::string_view path, std::string& buf, long long limit,
                           platform_file_identity* file, file_error* why) {
  return load_file_with(
      cfg, path, buf, limit, file, why,
      [cfg](const std::string& p, std::string& b, size_t max, platform_file_identity* f, file_error* e) {
        return read_shared_text(cfg, p, b, max, f, nullptr, e);
      });
}

// Byte overload: it passes seen to the reader and takes no why. Its caller gets -1 both for a held
// file, with no notice, and for a missing one, with a notice.
long long load_file_to_buf(const molk_config* cfg, std::string_view path, byte_buffer& buf, long long limit,
                           platform_file_identity* file, const std::function<void(std::string_view)>& seen) {
  return load_file_with(
      cfg, path, buf, limit, file, nullptr,
      [&](const std::string& p, byte_buffer& b, size_t max, platform_file_identity* f, file_error* e) {
        return read_shared_bytes(cfg, p, b, max, f, seen, e);
      });
}

namespace {
// After a read of a file others share: the reads made without waiting for a lock, and
// those another program kept from a file, are said.
bool said_after_read(const molk_config* cfg, bool read, file_error err, file_error* why) {
  // Runs after every read, whether it succeeded or failed, so nothing stays queued until a later
  // read.
  say_reads_without_waiting(cfg);
  if (why) *why = err;
  return read;
}
}  // namespace

// The four readers differ only in platform call and buffer type. Each fills a local err and copies
// it to why, when given, whether the read succeeded or not.
bool read_shared_bytes(const molk_config* cfg, const std::string& path, std::string& out, size_t max_bytes,
                       platform_file_identity* file, file_error* why) {
  file_error err;
  const bool read = platform_read_file_bytes(path, out, max_bytes, file, &err);
  return said_after_read(cfg, read, err, why);
}

bool read_shared_bytes(const molk_config* cfg, const std::string& path, byte_buffer& out, size_t max_bytes,
                       platform_file_identity* file, const std::function<void(std::string_view)>& seen,
                       file_error* why) {
  file_error err;
  const bool read = platform_read_file_bytes(path, out, max_bytes, file, seen, &err);
  return said_after_read(cfg, read, err, why);
}

bool read_shared_text(const molk_config* cfg, const std::string& path, std::string& out, size_t max_bytes,
                      platform_file_identity* file, long long* bytes_read, file_error* why) {
  file_error err;
  const bool read = platform_read_text_file(path, out, max_bytes, file, bytes_read, &err);
  return said_after_read(cfg, read, err, why);
}

bool read_shared_text(const molk_config* cfg, const std::string& path, byte_buffer& out, size_t max_bytes,
                      platform_file_identity* file, long long* bytes_read, file_error* why) {
  file_error err;
  const bool read = platform_read_text_file(path, out, max_bytes, file, bytes_read, &err);
  return said_after_read(cfg, read, err, why);
}

// A kind of "dir" renames within the program folder; any other kind renames within folder under
// it. The rename never replaces an existing name, and a failure is only printed, never returned.
void rename_dir_or_file(std::string_view kind, std::string_view new_name, std::string_view old_name,
                        std::string_view folder, const molk_config* cfg) {
  const std::string_view program_folder(cfg->exec_path);
  std::string from, to;
  if (kind == "dir") {
    from = joined({program_folder, old_name});
    to = joined({program_folder, new_name});
  } else {
    from = joined({program_folder, folder, old_name});
    to = joined({program_folder, folder, new_name});
  }
  file_error why;
  if (platform_rename_no_replace(from, to, &why)) return;
  // What kept it: the system's reason, or the guards' (a lock held, the file held open).
  const std::string details = file_error_text(why);
  console_write(molk_strf(pick(cfg, C_RED "> старое имя \"" C_RESET "%s" C_RED "\" : новое имя(%s) : переименование отменено. \n"
                                          "ошибка: %s\n" C_RESET,
                               C_RED "> old__path \"" C_RESET "%s" C_RED "\" : new__path(%s) : can't be renamed. \n"
                                     "rename error: %s\n" C_RESET),
                          from, to, details));
}

int is_dir_exist_in_path(std::string_view folder_name, const molk_config* cfg) {
  std::string path = joined({std::string_view(cfg->exec_path), folder_name});
  int err = 0;
  int r = platform_probe_folder(path, &err);
  // A negative probe result ends the program, printing the error code and its text.
  if (r >= 0) return r;
  molk_fatal(molk_strf(pick(cfg,
                            C_RED "> проверка существования ветки..\n"
                                  "> (\"" C_RESET "%s/" C_RED "\", 0777) -> код исхода(%d) : не могу создать тестовую ветку.  \n"
                                  "> подробности об ошибке: %s\n" C_RESET,
                            C_RED "> is_dir_exist_in_path(): creating testing directory..\n"
                                  "> mkdir(\"" C_RESET "%s/" C_RED "\", 0777) : errno(%d) : can't create testing folder. \n"
                                  "> error details: %s\n" C_RESET),
                       path, err, error_text(err)),
             1);
}

bool make_dir_in_exec_folder(std::string_view folder_name, const molk_config* cfg) {
  // The trailing slash makes mkdir and the folder test below treat the path as a folder.
  std::string path = joined({std::string_view(cfg->exec_path), folder_name}) + "/";
  int err = platform_mkdir(path);
  // A file (or anything else) standing at the name is no folder that exists.
  if (err == EEXIST && !platform_is_folder(path)) err = ENOTDIR;
  if (err == 0) {
    fine_servcz(cfg, C_GREEN "> '" C_RESET "%s" C_GREEN "' .. создана \n" C_RESET,
                C_GREEN "> '" C_RESET "%s" C_GREEN "' .. created \n" C_RESET, path);
  } else if (err == EEXIST) {
    fine_servcz(cfg, C_BLUE "> '" C_RESET "%s" C_BLUE "' .. есть \n" C_RESET,
                C_BLUE "> '" C_RESET "%s" C_BLUE "' .. exists \n" C_RESET, path);
  } else if (err == EACCES) {
    fine_servcz(cfg, C_RED "> ('" C_RESET "%s" C_RED "'%s : отказано в доступе на создание ветки -> код исхода(%d) \n" C_RESET,
                C_RED "> ('" C_RESET "%s" C_RED "'%s) : write permission denied : errno(%d) \n" C_RESET, path, "",
                err);
  } else {
    fine_servcz(cfg, C_RED "> ('" C_RESET "%s" C_RED "'%s) : ветка не создана! -> код исхода(%d) \n" C_RESET,
                C_RED "> (\"" C_RESET "%s" C_RED "\"%s) : things went wrong.. : errno(%d) \n" C_RESET, path, "",
                err);
    console_write(molk_strf(pick(cfg, "> подробности об ошибке: %s\n", "> error details: %s\n"), error_text(err)));
  }
  // True for a folder made or already there; false for every other error, which has been printed.
  return err == 0 || err == EEXIST;
}

// Used at start-up only: a folder that cannot be made ends the program.
void make_working_dir_or_stop(std::string_view folder_name, const molk_config* cfg) {
  if (!make_dir_in_exec_folder(folder_name, cfg)) work_stopped(cfg);
}

void not_usable_file_notice(const molk_config* cfg, std::string_view path) {
  fine_servcz(cfg, C_RED "> '" C_RESET "%s" C_RED "' .. есть, но это не читаемый обычный файл: оставлен как есть " C_RESET "\n",
              C_RED "> '" C_RESET "%s" C_RED "' .. exists, but is no readable regular file: left as it is " C_RESET "\n", path);
}

// The order matters. file_exist comes first, so an existing file, even one held by another
// program, is kept as it is. Then anything else at the path is left with a notice, and only a
// missing path is created.
void create_empty_file(const molk_config* cfg, std::string_view folder, std::string_view name) {
  std::string path = joined({std::string_view(cfg->exec_path), folder, name});
  if (file_exist(path)) {
    fine_servcz(cfg, C_BLUE "> '" C_RESET "%s" C_BLUE "' .. есть " C_RESET "\n",
                C_BLUE "> '" C_RESET "%s" C_BLUE "' .. exists " C_RESET "\n", path);
    return;
  }
  // Something that cannot be read is not missing: it is never replaced, nor opened
  // (a named pipe would block), and work goes on.
  if (platform_path_kind(path) != path_kind::missing) {
    not_usable_file_notice(cfg, path);
    return;
  }
  const file_error err = platform_write_new_file(path, "");
  if (!err) {
    fine_servcz(cfg, C_GREEN "> '" C_RESET "%s" C_GREEN "' .. создан " C_RESET "\n",
                C_GREEN "> '" C_RESET "%s" C_GREEN "' .. created " C_RESET "\n", path);
    return;
  }
  console_write(molk_strf(pick(cfg,
                               C_RED "> файл '%s' невозможно создать, код исхода(%d) \n"
                                     "      | подробности об ошибке: %s\n",
                               C_RED "> file '%s' can't be created, errno(%d) \n"
                                     "      | error details: %s\n"),
                          path, err.system_error(), file_error_text(err)));
  // A file that cannot be created ends the program after its error is printed.
  work_stopped(cfg);
}

// For name "notes.txt" and suffix "x", the path is cut to ".../notes" and gets the tail
// "-(bkup)x.txt" through path_with_tail. A name without ".txt" keeps its whole name and gets
// "-(bkup)x".
std::string bkup_path_of(std::string_view program_folder, std::string_view folder, std::string_view name,
                         std::string_view suffix) {
  std::string path = joined({program_folder, folder, name});
  const bool txt = name.ends_with(".txt");
  if (txt) path.resize(path.size() - 4);
  std::string tail = "-(bkup)";
  // strcat_l keeps the tail within kLongPathSize.
  strcat_l(tail, suffix, kLongPathSize);
  if (txt) tail += ".txt";
  return path_with_tail(path, tail);
}

// Reads the whole file raw and hands the bytes to bkup_txt_bytes; the read failure message is in
// English only.
bool bkup_txt_file(const molk_config* cfg, std::string_view folder, std::string_view name, std::string_view suffix) {
  std::string bytes;
  if (!read_raw(joined({std::string_view(cfg->exec_path), folder, name}), bytes)) {
    console_write(molk_strf(C_RED "\n> bkup_error: can't open file '" C_YELLOW "%s" C_RED "' to read from it \n\n" C_RESET,
                            name));
    return false;
  }
  return bkup_txt_bytes(cfg, folder, name, suffix, bytes);
}

bool bkup_txt_bytes(const molk_config* cfg, std::string_view folder, std::string_view name, std::string_view suffix,
                    std::string_view bytes) {
  const std::string_view program_folder(cfg->exec_path);
  const std::string source = joined({program_folder, folder, name});
  // A backup never replaces an earlier one: a taken name gets the next free index.
  std::string target = bkup_path_of(program_folder, folder, name, suffix);
  // The first try uses the plain suffix, and each taken name moves on to suffix-2, suffix-3 and so
  // on. With kMaxBackupIndex 3, the tries are the plain suffix, -2 and -3; a fourth failure ends
  // the loop when i is 4.
  for (int i = 2; i <= kMaxBackupIndex + 1; ++i) {
    // The source path is passed along with the bytes. An owner fault from this call means the copy
    // could not be given the source's owner and group.
    const file_error err = platform_write_copy(target, bytes, source);
    if (!err) {
      fine_notify(cfg, C_CYAN "\n\n  > файл '" C_YELLOW "%s" C_CYAN "' на случай дублирован",
                  C_CYAN "\n\n  > file '" C_YELLOW "%s" C_CYAN "' backuped for whatever case", name);
      return true;
    }
    if (err == file_fault::owner) {
      // A copy of its own would be readable by whom the file keeps out.
      fine_notify(cfg, C_RED "> копии файла '" C_YELLOW "%s" C_RED "' нельзя дать его владельца и группу; копия не сделана",
                  C_RED "> a copy of file '" C_YELLOW "%s" C_RED "' cannot be given its owner and group; no copy was made",
                  name);
      return false;
    }
    // Only a taken name (EEXIST) or a link fault moves on to the next index; any other error stops
    // trying at once.
    if (!err.is(EEXIST) && err != file_fault::link) break;
    if (i > kMaxBackupIndex) break;
    target = bkup_path_of(program_folder, folder, name, std::string(suffix) + "-" + std::to_string(i));
  }
  // The path named is the last one tried, which after a run of taken names is the highest index.
  console_write(
      molk_strf(C_RED "\n> bkup_error: can't reach path '" C_YELLOW "%s" C_RED "' to write there \n\n" C_RESET, target));
  return false;
}
