// The one place where the errors of the file layer become notices (and nothing else
// turns a file error into words the user reads): a refusal of the layer's guards, a
// failed write, an open refused. Part of the file layer (see base/shared_files.h).
#pragma once
#include <string>
#include <string_view>

#include "base/file_errors.h"

struct molk_config;

// The notice of a write that the file's guards refused, nothing written: its lock held
// by another instance (busy), no side record beside it (no_mark), the file replaced
// while it was written (replaced), changed by another program during a whole-file edit
// (changed), held open by another program (held), another user's file that cannot be
// written anew keeping its owner (owner), a symbolic link (link), a file with other
// names (linked), what another program did meanwhile kept beside it (kept); and of a
// file written whose old one took another program's line with it (lost). The one set
// of these notices, for appends, settling and edits alike. False for any other error.
bool file_refusal_notify(const molk_config* cfg, file_error err, std::string_view path);
// 1 when the file is open; otherwise the open-failure notice with the role text, and 0.
int file_stat_notify(const molk_config* cfg, bool open, std::string_view path, std::string_view role);
// 1 when err is none; otherwise a refusal as file_refusal_notify gives it, or the
// write-failure notice with the role text, the error's words and the path, and 0.
int file_write_notify(const molk_config* cfg, file_error err, std::string_view path, std::string_view role);
// The notice of a failed append: a refusal as above, the write-failure notice when the
// file took no more bytes (a full disk), else the open-failure notice. 1 when err is
// none, else 0.
int file_append_notify(const molk_config* cfg, file_error err, std::string_view path, std::string_view role);
// Says each read without waiting that the file layer has noted and not yet named:
// "> file '…' is busy in another MOLK; read without waiting", and each read another
// program kept from a file: "> file '…' is held by another program; it was not read".
void say_reads_without_waiting(const molk_config* cfg);
