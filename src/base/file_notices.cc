/*
 * Turns file-layer errors into user notices through fine_notify, each written once in Russian and
 * once in English. file_refusal_notify covers the layer's own refusals. The write and append
 * variants try it first and otherwise fall back to a general failure notice. Every int-returning
 * function gives 1 when there was no error and 0 once a notice has been given.
 * say_reads_without_waiting reports, path by path, the reads that another instance's lock or
 * another program's open affected.
 */
#include "base/file_notices.h"

#include "base/colors.h"
#include "base/file_waits.h"
#include "base/messages.h"

namespace {
// role names the caller's task and details holds the error's words. The path goes on the next
// line, between quotes, in the default color.
void write_failed_notice(const molk_config* cfg, const std::string& details, std::string_view path,
                         std::string_view role) {
  fine_notify(cfg, C_RED "> %s: сбой записи файла: %s\n'" C_RESET "%s" C_RED "'",
              C_RED "> %s: error writing file: %s\n'" C_RESET "%s" C_RED "'", role, details, path);
}
}  // namespace

// Returns true once a notice is given. Returns false, saying nothing, for none, outside,
// not_regular and system, which the callers turn into their own notices.
bool file_refusal_notify(const molk_config* cfg, file_error err, std::string_view path) {
  switch (err.fault()) {
    // busy: another instance held the exclusive lock through the whole bounded wait.
    case file_fault::busy:
      fine_notify(cfg, C_RED "> файл '" C_YELLOW "%s" C_RED "' занят другим ТОРПом; запись не сделана",
                  C_RED "> file '" C_YELLOW "%s" C_RED "' is busy in another MOLK; nothing was written", path);
      return true;
    case file_fault::no_mark:
      fine_notify(cfg, C_RED "> у файла '" C_YELLOW "%s" C_RED "' нельзя оставить метку дописи; ничего не записано",
                  C_RED "> no append mark can be left beside '" C_YELLOW "%s" C_RED "'; nothing was written", path);
      return true;
    case file_fault::replaced:
      fine_notify(cfg, C_RED "> файл '" C_YELLOW "%s" C_RED "' заменён во время записи; запись не сделана",
                  C_RED "> file '" C_YELLOW "%s" C_RED "' was replaced while it was written; nothing was written",
                  path);
      return true;
    case file_fault::changed:
      fine_notify(cfg,
                  C_RED "> файл '" C_YELLOW "%s" C_RED "' изменён другой программой во время правки; правка не сделана",
                  C_RED "> file '" C_YELLOW "%s" C_RED
                        "' was changed by another program during the edit; nothing was changed",
                  path);
      return true;
    // held also comes from a system EAGAIN or EWOULDBLOCK, because from_system maps those to it.
    case file_fault::held:
      fine_notify(cfg, C_RED "> файл '" C_YELLOW "%s" C_RED "' открыт другой программой; запись не сделана",
                  C_RED "> file '" C_YELLOW "%s" C_RED "' is held open by another program; nothing was written", path);
      return true;
    case file_fault::owner:
      fine_notify(cfg,
                  C_RED "> файл '" C_YELLOW "%s" C_RED
                        "' принадлежит другому пользователю; переписать его, сохранив владельца, "
                        "нельзя; ничего не записано",
                  C_RED "> file '" C_YELLOW "%s" C_RED
                        "' belongs to another user; it cannot be written anew keeping its owner; "
                        "nothing was written",
                  path);
      return true;
    case file_fault::link:
      fine_notify(cfg,
                  C_RED "> файл '" C_YELLOW "%s" C_RED "' — символическая ссылка; через ссылки ничего не записывается",
                  C_RED "> file '" C_YELLOW "%s" C_RED "' is a symbolic link; nothing is written through a link", path);
      return true;
    case file_fault::stopped:
      fine_notify(cfg, C_RED "> файл '" C_YELLOW "%s" C_RED "' не записан: остановка дольше не ждёт записи на диск",
                  C_RED "> file '" C_YELLOW "%s" C_RED "' was not written: a stop waits no longer for the disk", path);
      return true;
    case file_fault::linked:
      fine_notify(cfg,
                  C_RED "> у файла '" C_YELLOW "%s" C_RED
                        "' есть другие имена (жёсткие ссылки); переписанный заново, он отделился бы от них: ничего "
                        "не записано",
                  C_RED "> file '" C_YELLOW "%s" C_RED
                        "' has other names (hard links); written anew, it would part from them: nothing was written",
                  path);
      return true;
    case file_fault::kept:
      fine_notify(cfg,
                  C_RED "> файл '" C_YELLOW "%s" C_RED
                        "' не записан, как задумано: то, что другая программа положила или записала туда тем временем, "
                        "сохранено рядом под именем, оканчивающимся на '-(kept)'",
                  C_RED "> file '" C_YELLOW "%s" C_RED
                        "' was not written as meant: what another program put or wrote there meanwhile is kept beside "
                        "it, under a name that ends in '-(kept)'",
                  path);
      return true;
    // lost returns true like the others, so file_write_notify gives 0 for it even though the new
    // text is in place.
    case file_fault::lost:
      fine_notify(cfg,
                  C_RED "> файл '" C_YELLOW "%s" C_RED
                        "' записан, но другая программа открыла его прямо перед заменой: то, что она пишет туда "
                        "теперь, потеряно",
                  C_RED "> file '" C_YELLOW "%s" C_RED
                        "' is written, but another program opened it just before it was replaced: what it writes "
                        "there now is lost",
                  path);
      return true;
    // Covers none, outside, not_regular and system.
    default:
      return false;
  }
}

// open tells whether the open succeeded. If it did, the result is 1 and there is no notice.
// Otherwise one notice covers every cause, with no error value to tell a forbidden path from
// missing rights.
int file_stat_notify(const molk_config* cfg, bool open, std::string_view path, std::string_view role) {
  if (open) return 1;
  fine_notify(cfg,
              C_RED "> %s: сбой открытия или создания файла: недопустимый путь или нет прав доступа\n'" C_RESET
                    "%s" C_RED "'",
              C_RED "> %s: error creating or opening file: forbidden path or no access rights\n'" C_RESET "%s" C_RED
                    "'",
              role, path);
  return 0;
}

// No error gives 1. ENOSPC, for example, is not a refusal, so it goes to write_failed_notice as
// "error writing file: " followed by the C library's text for ENOSPC. outside and not_regular take
// the same path, with file_error_text's English words.
int file_write_notify(const molk_config* cfg, file_error err, std::string_view path, std::string_view role) {
  if (!err) return 1;
  if (file_refusal_notify(cfg, err, path)) return 0;
  write_failed_notice(cfg, file_error_text(err), path, role);
  return 0;
}

// Unlike file_write_notify, a system error that file_write_error does not accept is treated as a
// failed open. EACCES or ENOENT give the forbidden-path notice, while ENOSPC, EFBIG, EDQUOT or EIO
// give the write-failure one. outside and not_regular also end in the open notice here.
int file_append_notify(const molk_config* cfg, file_error err, std::string_view path, std::string_view role) {
  if (!err) return 1;
  if (file_refusal_notify(cfg, err, path)) return 0;
  if (file_write_error(err)) return file_write_notify(cfg, err, path, role);
  return file_stat_notify(cfg, false, path, role);
}

// Busy reads were still made, without waiting for the lock; held reads were not made at all. Each
// path in either list gets its own notice.
void say_reads_without_waiting(const molk_config* cfg) {
  for (const std::string& path : platform_busy_reads_to_say())
    fine_notify(cfg, C_RED "> файл '" C_YELLOW "%s" C_RED "' занят другим ТОРПом; прочитан без ожидания",
                C_RED "> file '" C_YELLOW "%s" C_RED "' is busy in another MOLK; read without waiting", path);
  for (const std::string& path : platform_held_reads_to_say())
    fine_notify(cfg, C_RED "> файл '" C_YELLOW "%s" C_RED "' удерживается другой программой; он не прочитан",
                C_RED "> file '" C_YELLOW "%s" C_RED "' is held by another program; it was not read", path);
}
