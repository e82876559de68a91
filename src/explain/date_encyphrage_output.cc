// Date encyphrage: printing the report and appending it to its text file.
#include <cstring>
#include <string>

#include "explain/date_encyphrage.h"
#include "base/buffers.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/files.h"
#include "base/messages.h"
#include "base/output.h"
#include "base/paths.h"
#include "base/shared_files.h"
#include "base/strnum.h"

namespace {

// Reads a fixed char field up to its first NUL, or all N bytes when the field is full, so a field
// without a terminator is still read within bounds.
template <size_t N>
std::string txt(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

// A piece of a file name: path-safe, and without control signs.
std::string name_piece(std::string_view text) {
  std::string safe;
  // Each piece of the stem goes through the path formatter, limited to `kEncShortNameSize`.
  format_namestring_to_suit_path(text, safe, static_cast<int>(kEncShortNameSize));
  return safe;
}

}  // namespace

// The path is cleared first, so every early return leaves it empty, and the caller reads an empty
// path as "no file for this command and style". Style 1 uses the shared file of the running
// command, style 3 a file of this record, and any other style nothing.
void decyph_one_date__encyphrage__prep_path(std::string& path, const date_encyphrage* r, molk_config* cfg,
                                            std::optional<portrait_command> running) {
  path.clear();
  if (!cfg->write_to_file_flag) return;
  if (cfg->writing_style == 1) {
    if (!running) return;
    // An empty shared name, as for no drawing command or for '66' without a range name, leaves the
    // path empty.
    const std::string_view name = portrait_shared_file_name(*cfg, *running);
    if (!name.empty()) create_path(path, cfg->exec_path, cfg->time_portraits_folder, name);
    return;
  }
  if (cfg->writing_style != 3) return;
  // The extension is always ".txt": a report is a text file whatever the planes say.
  const std::string stem = name_piece(txt(r->day)) + "-" + name_piece(txt(r->month)) + "-" + name_piece(txt(r->year)) +
                           "-" + name_piece(txt(r->short_name));
  // The first try has no suffix. Each taken name is reported, and the next try gets "-(1)", "-(2)"
  // and so on. For example, with "1-2-1990-Анна-Мария.txt" and its "-(1)" taken, the third report
  // is written as "-(2)". The loop has no upper bound and ends only on a free name.
  std::string suffix;
  for (int n = 1;; ++n) {
    create_path(path, cfg->exec_path, cfg->time_portraits_folder, stem + suffix + ".txt");
    if (!file_name_taken(path)) return;
    fine_notify_no_nl(cfg, C_RED "> файл '" C_RESET "%s" C_RED "' уже существует\n" C_GREEN
                                 "имя нового файла будет означено числом\n",
                      C_RED "> file '" C_RESET "%s" C_RED "' already exists\n" C_GREEN "new file name will be indexed\n",
                      path);
    // The suffix is built after the notice, so the notice names the taken path, not the new one.
    suffix = molk_strf("-(%d)", n);
  }
}

void decyph_one_date__output_encyphrage(const date_encyphrage* r, molk_config* cfg,
                                        std::optional<portrait_command> running) {
  // The chosen view is built into the shared buffer. View 3 then gets a closing rule of 70 "- "
  // pairs and a final "-".
  decyph_one_date__encyph_constructor(r, cfg->view_flag, cfg->portrait_planes, cfg);
  if (cfg->view_flag == 3) {
    global_buf.append(C_GREEN "\n" + repeated("- ", 70) + "-\n" C_RESET);
  }
  // The overflow is checked before anything is printed. An overflowed report is dropped from both
  // console and file, and the buffer is emptied for the next report.
  if (global_buf.overflow || global_buf.len() >= kGlobalBufSize) {
    fine_notify(cfg, C_RED "> вычислительная память переполнена", C_RED "> processing memory overflowed");
    global_buf.clear();
    return;
  }
  formatted composed_report;
  // The report is taken out of the shared buffer before any output, so the buffer is empty
  // whichever branch follows.
  composed_report += global_buf;
  global_buf.clear();
  console_write(composed_report);
  // Only a non-empty report is saved, and only when the write flag is set. The console copy keeps
  // its colours.
  if (!cfg->write_to_file_flag || composed_report.empty()) return;
  std::string report = composed_report.release();
  std::string path;
  decyph_one_date__encyphrage__prep_path(path, r, cfg, running);
  if (path.empty()) {
    fine_notify(cfg, C_RED "> энцифраж не записан: для этой команды и способа записи нет имени файла",
                C_RED "> encyphrage was not written: no file name for this command and writing style");
    return;
  }
  // The folder is made on first use, before the append needs it.
  if (!is_dir_exist_in_path(cfg->time_portraits_folder, cfg))
    make_dir_in_exec_folder(cfg->time_portraits_folder, cfg);
  // Colours are removed from the file copy only.
  filter_colors_out(report);
  // On failure the notice is tagged with the caller's name and the success message is skipped.
  if (file_error err; !platform_append_file(path, report, &err)) {
    file_append_notify(cfg, err, path, "time encyphrage output");
    return;
  }
  fine_notify_no_nl(cfg, C_GREEN "> '" C_YELLOW "%s" C_GREEN "'\nфайл успешно записан\n",
                    C_GREEN "> '" C_YELLOW "%s" C_GREEN "'\nfile was written successfully\n", path);
}
